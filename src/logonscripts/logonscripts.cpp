#include "logonscripts/logonscripts.h"

#include "app/fensterarten.h"

void LogonscriptsFensterEintragen()
{
}
