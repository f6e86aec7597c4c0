/*
 * Registers the eight step classes of the import wizard as window kinds.
 */
#include "wizard/wizard.h"

#include "app/fensterarten.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent02.h"
#include "wizard/frmImportAssistent03.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/frmImportAssistent05.h"
#include "wizard/frmImportAssistent06.h"
#include "wizard/frmImportAssistent07.h"
#include "wizard/frmImportAssistent08.h"

// Must have run before a step is looked up by its name. A further step needs its include above and
// its own line here.
void WizardFensterEintragen()
{
    FensterartEintragen<frmImportAssistent01>();
    FensterartEintragen<frmImportAssistent02>();
    FensterartEintragen<frmImportAssistent03>();
    FensterartEintragen<frmImportAssistent04>();
    FensterartEintragen<frmImportAssistent05>();
    FensterartEintragen<frmImportAssistent06>();
    FensterartEintragen<frmImportAssistent07>();
    FensterartEintragen<frmImportAssistent08>();
}
