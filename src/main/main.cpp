#include "app/appfenster.h"
#include "app/auswahl_qt.h"
#include "app/dialoge.h"
#include "app/fortschritt_qt.h"
#include "app/frmMain.h"
#include "app/ldapanmeldung_qt.h"
#include "core/plattform.h"
#include "core/state.h"
#include "settings/settings.h"
#include "users/users.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavrilon"));
    QApplication::setApplicationVersion(QStringLiteral(KAV_VERSION));
    ProgrammpfadSetzen(QCoreApplication::applicationDirPath());
    // The platform may ask for the server's password and report a failed connection.
    DialogeInstallieren();
    LdapAnmeldungInstallieren();
    PlattformEinrichten();
    UserAuswahlInstallieren();
    FortschrittsAnzeigeInstallieren();
    AppFensterEintragen();
    UsersFensterEintragen();
    SettingsFensterEintragen();
    Form<frmMain>().zeigen();
    return QApplication::exec();
}
