#include "wizard/wizard.h"

#include "app/fensterarten.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent02.h"
#include "wizard/frmImportAssistent03.h"
#include "wizard/frmImportAssistent04.h"

void WizardFensterEintragen()
{
    FensterartEintragen<frmImportAssistent01>();
    FensterartEintragen<frmImportAssistent02>();
    FensterartEintragen<frmImportAssistent03>();
    FensterartEintragen<frmImportAssistent04>();
}
