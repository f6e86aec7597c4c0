// The profile clean-up and the local administrator password on 500 embedded
// workstations (50 switched off, 40 profiles each), through the windows'
// runs: workstations per second of each run.
//   QT_QPA_PLATFORM=offscreen bench_arbeitsstationen [workstations] [profiles]
#include "benchumgebung.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "platform/adsi/adskennwort.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/eingebettet.h"
#include "schritt.h"
#include "workstations/frmSammel_AdminPasswort.h"
#include "workstations/frmSammel_ProfileLoeschen.h"
#include "workstations/workstations.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

namespace {
constexpr double kRichtwert = 50; // workstations per second: 500 within ten seconds
} // namespace

// Builds the workstations in the embedded domain first, then sends the same list of names through
// both windows with one shared lambda. The exit code is 0 only if both runs logged one row per
// workstation.
int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rechner = zahl(argc, argv, 1, 500, 10);
    const int profile = zahl(argc, argv, 2, 40, 2);
    AppFensterEintragen();
    WorkstationsFensterEintragen();
    ImmerJa antworten;
    MeldungsAnzeigeSetzen(&antworten);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    // Creating computers, dating folders and switching machines off goes through the embedded
    // class, so another active file server ends the bench here.
    auto* fs = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv());
    if (!fs)
        return 1;
    QStringList namen;
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (int i = 0; i < rechner; ++i) {
        namen << QStringLiteral("PC%1").arg(i, 4, 10, QChar(u'0'));
        SCHRITT(fs->rechnerAnlegen(namen.last(), Rechnerart::Arbeitsstation));
        for (int p = 0; p < profile; ++p) {
            const QString pfad = QStringLiteral("C:\\Users\\schueler%1").arg(p, 3, 10, QChar(u'0'));
            SCHRITT(fs->ordnerErstellen(pfad, namen.last()));
            // The profiles get older in steps of five days: the first dates from now, the fortieth
            // from 195 days ago.
            SCHRITT(fs->geaendertSetzen(pfad, jetzt.addDays(-5 * p), namen.last()));
        }
        // Every tenth workstation, PC0009, PC0019 and so on, is switched off once its profiles
        // exist. That makes 50 of 500, the same number as rechner / 10 in the output.
        if (i % 10 == 9)
            SCHRITT(fs->rechnerOnlineSetzen(namen.last(), false));
    }

    // The lambda is generic because the windows are different types; it needs only lstWorkstations
    // and cmdStart_Click from them. The list is filled before the clock starts.
    auto messen = [&](auto& fenster, const char* was) {
        fenster.lstWorkstations->addItems(namen);
        QElapsedTimer t;
        t.start();
        fenster.cmdStart_Click();
        const double s = t.elapsed() / 1000.0;
        // The rows are counted before alleEntladen unloads the windows. Switched-off workstations
        // must have a row too, or the comparison with rechner fails.
        const int zeilen = int(Form<frmProtokoll>().zeilenWerte().size());
        std::printf("%s: %d Workstations (%d ausgeschaltet), %d Zeilen in %.2f s: %.0f Workstations/s "
                    "(Richtwert: mindestens %.0f Workstations/s)\n",
                    was, rechner, rechner / 10, zeilen, s, s > 0 ? rechner / s : 0.0, kRichtwert);
        FensterRegister::alleEntladen();
        return zeilen == rechner;
    };
    bool ok = messen(Form<frmSammel_ProfileLoeschen>(), "Profile löschen");
    auto& pw = Form<frmSammel_AdminPasswort>();
    pw.txtPasswort->setText(QStringLiteral("Lokal-Admin-2025!"));
    // messen stands left of the && so that the password run takes place even if the first run
    // failed.
    ok = messen(pw, "Admin-Passwort") && ok;
    // The embedded workstation keeps each new password as an Argon2id hash at
    // the program's cost; that hash alone bounds the password run.
    QElapsedTimer h;
    h.start();
    for (int i = 0; i < 10; ++i)
        AdsKennwortHashErzeugen(QStringLiteral("Lokal-Admin-2025!"));
    // Ten hashes are timed, so 500 ms in all means 50 ms per hash and at most 10000 / 500 = 20
    // workstations per second.
    std::printf("davon je erreichbare Workstation das Speichern als Argon2id-Hash: %.0f ms (höchstens %.0f "
                "Workstations/s)\n",
                h.elapsed() / 10.0, h.elapsed() > 0 ? 10000.0 / h.elapsed() : 0.0);
    return ok ? 0 : 1;
}
