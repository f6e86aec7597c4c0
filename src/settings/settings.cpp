/*
 * Registers the seven window classes of the settings folder, one template call for each, so that
 * code calling this single function needs none of the windows' headers itself.
 */
#include "settings/settings.h"

#include "app/fensterarten.h"
#include "settings/basisfreigabe.h"
#include "settings/frmEinrichtungSchritt1.h"
#include "settings/frmEinrichtungSchritt2.h"
#include "settings/frmEinstellungen.h"

void SettingsFensterEintragen()
{
    FensterartEintragen<frmEinstellungen>();
    FensterartEintragen<frmEinrichtungSchritt1>();
    FensterartEintragen<frmEinrichtungSchritt2>();
    FensterartEintragen<frmEinrichtungSchritt3>();
    FensterartEintragen<frmEinrichtungSchritt4>();
    FensterartEintragen<frmFreigabeHomeAnlegen>();
    FensterartEintragen<frmFreigabeProfilAnlegen>();
}
