#include "settings/settings.h"

#include "app/fensterarten.h"
#include "settings/frmEinstellungen.h"

void SettingsFensterEintragen()
{
    FensterartEintragen<frmEinstellungen>();
}
