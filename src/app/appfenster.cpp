#include "app/appfenster.h"

#include "app/fensterarten.h"
#include "app/frmProtokoll.h"

void AppFensterEintragen()
{
    FensterartEintragen<frmProtokoll>();
}
