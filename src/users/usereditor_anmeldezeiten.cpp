// Page 3 "Anmelde&zeiten" of the user editor: the shared logon-hours grid.

#include "app/Anmeldezeitenraster.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QVBoxLayout>

using namespace editor;

QWidget* frmUserEditieren::seiteAnmeldezeiten()
{
    auto* seite = Benannt(new QWidget, "SeiteAnmeldezeiten");
    raster = new Anmeldezeitenraster(AnmeldezeitenOptionen::fuerFenster(QStringLiteral("frmUserEditieren")), seite);
    raster->setObjectName(QStringLiteral("Anmeldezeitenraster"));
    chkLoginzeiten = raster->chkLoginzeiten;
    txtMusteruser = raster->txtMusteruser;
    cmdUserSuchen = raster->cmdUserSuchen;
    cmdUserSuchen->setToolTip(QStringLiteral("Musteruser auswählen"));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(raster);
    s->addStretch();
    return seite;
}

void frmUserEditieren::PullUserLogonHourRestriction(const QString& domaene, const QString& name)
{
    raster->PullUserLogonHourRestriction(domaene, name);
}

void frmUserEditieren::LoginzeitenBeschraenken(bool ja)
{
    raster->LoginzeitenBeschraenken(ja);
}

void frmUserEditieren::Save_Anmeldezeiten()
{
    SpeicherRahmen(3, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        // Every one of the 21 bytes is replaced from the grid, so an account
        // without stored hours gets its value from the grid alone; a cell
        // without a state counts as allowed.
        ldap.Get(QStringLiteral("logonHours"));
        const QByteArray stunden = raster->Anmeldezeiten();
        ldap.FehlerLoeschen();
        AdsFehlerLoeschen();
        if (!ldap.Put(QStringLiteral("logonHours"), stunden) || !ldap.SetInfo())
            lauf.pruefen(ldap);
    }, 1);
}
