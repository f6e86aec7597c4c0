#include "app/appfenster.h"
#include "app/auswahl_qt.h"
#include "app/dateizeigen.h"
#include "app/dialoge.h"
#include "app/einzelinstanz.h"
#include "app/fortschritt_qt.h"
#include "app/ldapanmeldung_qt.h"
#include "app/start.h"
#include "bulk/bulk.h"
#include "cleanup/cleanup.h"
#include "export/export.h"
#include "core/state.h"
#include "groups/groups.h"
#include "import/import.h"
#include "logonscripts/logonscripts.h"
#include "quota/quota.h"
#include "schoolyear/schoolyear.h"
#include "settings/settings.h"
#include "users/users.h"
#include "wizard/wizard.h"
#include "workstations/workstations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavrilon"));
    QApplication::setApplicationVersion(QStringLiteral(KAV_VERSION));
    ProgrammpfadSetzen(QCoreApplication::applicationDirPath());
    // A second start brings the running program to the front and ends.
    if (!EinzigeInstanzSichern())
        return 0;
    DialogtexteDeutschLaden();
    // The platform may ask for the server's password and report a failed connection.
    DialogeInstallieren();
    LdapAnmeldungInstallieren();
    UserAuswahlInstallieren();
    FortschrittsAnzeigeInstallieren();
    // Exported workbooks stay in Export and open with the desktop's program, or are shown where they are.
    DesktopTabellenInstallieren();
    AppFensterEintragen();
    UsersFensterEintragen();
    SettingsFensterEintragen();
    QuotaFensterEintragen();
    ImportFensterEintragen();
    GroupsFensterEintragen();
    WizardFensterEintragen();
    BulkFensterEintragen();
    WorkstationsFensterEintragen();
    SchoolyearFensterEintragen();
    LogonscriptsFensterEintragen();
    CleanupFensterEintragen();
    ExportFensterEintragen();
    Main();
    const int ende = QApplication::exec();
    EinzigeInstanzFreigeben();
    return ende;
}
