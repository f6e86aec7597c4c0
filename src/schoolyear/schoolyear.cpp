#include "schoolyear/schoolyear.h"

#include "app/fensterarten.h"
#include "schoolyear/frmVersetzungSchritt01.h"

void SchoolyearFensterEintragen()
{
    FensterartEintragen<frmVersetzungSchritt01>();
}
