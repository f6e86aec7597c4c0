// Users into local groups: 30 users on 100 embedded workstations through the
// window's run (rows in the result window and lines in the log), pairs of
// workstation and user per second.
//   QT_QPA_PLATFORM=offscreen bench_lokalegruppen [users] [workstations]
#include "benchumgebung.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/userauswahl.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/eingebettet.h"
#include "schritt.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/workstations.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

namespace {
// Printed beside the result for comparison; falling short of it does not change the exit code.
constexpr double kRichtwert = 500; // pairs per second: 3,000 pairs within six seconds
} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    // Line buffering lets each line appear at once even when the output goes into a pipe or file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int user = zahl(argc, argv, 1, 30, 3);
    const int rechner = zahl(argc, argv, 2, 100, 5);
    AppFensterEintragen();
    WorkstationsFensterEintragen();
    ImmerJa antworten;
    MeldungsAnzeigeSetzen(&antworten);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    // Only the embedded file server can be given workstations here; with another one active the
    // cast yields null and the run stops below.
    auto* fs = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv());
    const QString ou = SchuelerOuAnlegen();
    if (!fs || ou.isEmpty() ||
        KontenAnlegen(AdsBinden(ou), QStringLiteral("user"), user, QStringLiteral("sl")) > 0)
        return 1;
    QStringList logins;
    // These names must match the accounts just made: "sl00000", "sl00001" and so on.
    for (int i = 0; i < user; ++i)
        logins << QStringLiteral("sl%1").arg(i, 5, 10, QChar(u'0'));
    QStringList namen;
    for (int i = 1; i <= rechner; ++i) {
        // The room changes after every 25 numbers: 1 gives R101-PC01, 24 gives R101-PC24, 25 gives
        // R102-PC00 and 100 gives R105-PC00.
        namen << QStringLiteral("R%1-PC%2").arg(101 + i / 25).arg(i % 25, 2, 10, QChar(u'0'));
        SCHRITT(fs->rechnerAnlegen(namen.last(), Rechnerart::Arbeitsstation));
    }
    // The user selection is handed over as the picker would leave it, and it must be in place
    // before Form_Activate is called.
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;

    auto& f = Form<frmSammel_Hauptbenutzer>();
    f.Form_Activate();
    f.lstWorkstations->addItems(namen);
    QElapsedTimer t;
    t.start();
    f.cmdStart_Click();
    const double s = t.elapsed() / 1000.0;
    const int zeilen = int(Form<frmProtokoll>().zeilenWerte().size());
    QFile log(SammelaenderungLogPfad());
    // Stays 0 if the log cannot be opened, which then fails the comparison at the end.
    int logzeilen = 0;
    if (log.open(QIODevice::ReadOnly))
        logzeilen = int(log.readAll().count('\n'));
    const int paare = user * rechner;
    std::printf(
        "Lokale Gruppen: %d User auf %d Workstations: %d Zeilen, %d Logzeilen in %.2f s: %.0f Paare/s "
        "(Richtwert: mindestens %.0f Paare/s)\n",
        user, rechner, zeilen, logzeilen, s, s > 0 ? paare / s : 0.0, kRichtwert);
    FensterRegister::alleEntladen();
    // Each pair must have left one row in the window and one line in the log, so 30 users on 100
    // workstations need 3,000 of both.
    return zeilen == paare && logzeilen == paare ? 0 : 1;
}
