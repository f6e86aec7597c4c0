#include "logonscripts/logonscripts.h"

#include "app/fensterarten.h"
#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/frmLoginskriptSchritt04.h"
#include "logonscripts/frmLoginskriptSchritt05.h"
#include "logonscripts/frmLoginskriptSchritt06.h"

void LogonscriptsFensterEintragen()
{
    FensterartEintragen<frmLoginskriptSchritt01>();
    FensterartEintragen<frmLoginskriptSchritt04>();
    FensterartEintragen<frmLoginskriptSchritt05>();
    FensterartEintragen<frmLoginskriptSchritt06>();
}
