// The page "&Anmeldezeiten" of the import settings window. The grid, the
// switch and the template buttons are the shared logon-hours grid, set up
// with this window's choices (a missing template is created on switching
// on, looked up before reading); here are the window's own members.
#include "import/frmImport.h"

#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QLineEdit>

void frmImport::LoginzeitenBeschraenken(bool ja)
{
    Anmeldezeiten->LoginzeitenBeschraenken(ja);
    AktivierungAnpassen();
}

void frmImport::PullUserLogonHourRestriction(const QString& domaene, const QString& name)
{
    Anmeldezeiten->PullUserLogonHourRestriction(domaene, name);
}

void frmImport::AnmeldezeitenAusMuster()
{
    AktivierungAnpassen();
    if (!chkLoginzeiten->isChecked())
        return;
    // The run takes the hours the grid shows: those of the template, not an
    // unset grid. A missing template is left for the switch to create.
    const QString name = txtMusteruser->text();
    if (MusteruserSuchen(name) == UserNichtGefunden)
        return;
    PullUserLogonHourRestriction(Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene, name);
}
