#include "schoolyear/schoolyear.h"

#include "app/fensterarten.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmVersetzungSchritt01.h"

void SchoolyearFensterEintragen()
{
    FensterartEintragen<frmAbgleichSchritt01>();
    FensterartEintragen<frmAbgleichSchritt02>();
    FensterartEintragen<frmAbgleichSchritt03>();
    FensterartEintragen<frmAbgleichSchritt04>();
    FensterartEintragen<frmAbgleichSchritt05>();
    FensterartEintragen<frmVersetzungSchritt01>();
}
