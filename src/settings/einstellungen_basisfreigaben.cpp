// The settings window's two buttons beside the base paths: each opens its
// base-share window modeless, or brings an open one to the front.
#include "settings/frmEinstellungen.h"

#include "app/fensterarten.h"

#include <QToolButton>

void frmEinstellungen::basisfreigabenVerbinden()
{
    const QString home = QStringLiteral("frmFreigabeHomeAnlegen");
    const QString profil = QStringLiteral("frmFreigabeProfilAnlegen");
    cmdHome_Anlegen->setEnabled(FensterartBekannt(home));
    cmdProfil_Anlegen->setEnabled(FensterartBekannt(profil));
    connect(cmdHome_Anlegen, &QToolButton::clicked, this, [home] { FensterZeigen(home); });
    connect(cmdProfil_Anlegen, &QToolButton::clicked, this, [profil] { FensterZeigen(profil); });
}
