// The user editor's quota save: one user's limit and warning level written
// on a volume that holds 10,000 quota entries and as many home folders (the
// embedded file server counts the used space at every look-up).
//   bench_usereditor_quota [users] [saves]   (KAV_BENCH_KLEIN=1: 3 users, 3 saves)
#include "benchumgebung.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "schritt.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds users with a home folder, a file and a quota entry on the embedded file server, opens the
// editor once and times a series of Save_Diskquota calls. The form fields are filled once, so
// every save writes the same limit and warning level, each to another user. At the end the entry
// of the first user is read back from the file server, so that a fast save that stored nothing
// does not pass as a result.
constexpr double kZielMs = 100; // a save should feel immediate

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int user = qMax(1, zahl(argc, argv, 1, 10000, 3));
    // Each save takes a different user, so there cannot be more saves than users: 5 users and 1000
    // requested saves give 5. The lower bound of 1 keeps s00000, which is checked at the end,
    // among them.
    const int speichern = qMax(1, std::min(zahl(argc, argv, 2, 1000, 3), user));

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerOk ok;
    MeldungsAnzeigeSetzen(&ok);
    UsersFensterEintragen();
    const QString ou = SchuelerOuAnlegen();
    AdsObjekt container = AdsBinden(ou);
    Dateiserver& fs = DateiserverAktiv();
    const QString server = fs.lokalerRechner();
    // The homes' base folder, where a school keeps them.
    OrdnerDa(fs, QStringLiteral("C:\\Homes"), server);
    QStringList pfade;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < user; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "Anlegen gescheitert: %s\n", qPrintable(u.Fehlertext()));
            return 1;
        }
        // Only the users that will be saved need their path; the others just fill the volume.
        if (i < speichern)
            pfade << AdsBinden(u.ADsPath()).ADsPath();
        const QString konto = Modul.Domaene + QLatin1Char('\\') + login;
        const QString home = QStringLiteral("C:\\Homes\\") + login;
        SCHRITT(fs.ordnerErstellen(home, server));
        // Gives each home 4,096 bytes of content, so the used-space count has something to add up.
        SCHRITT(
            fs.dateiSchreiben(home + QStringLiteral("\\Hausaufgaben.txt"), QByteArray(4096, 'x'), server));
        SCHRITT(fs.besitzerSetzen(home, konto, true, server));
        SCHRITT(fs.quotaEintragAnlegen(server, QStringLiteral("C:\\"), konto));
    }
    std::printf("Eingebettet: %d User mit Home-Ordner und Quota-Eintrag angelegt in %lld ms\n", user,
                static_cast<long long>(t.elapsed()));

    // Loading the editor on the first user lies outside the measurement; the timer restarts only
    // after the fields are filled.
    Form<frmMain>().txtContainer->setText(pfade.value(0));
    auto* f = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
    if (!f) {
        std::fprintf(stderr, "Editor nicht geladen\n");
        return 1;
    }
    f->chkDiskquota->setChecked(true);
    // Limit and warning level are typed in megabytes, while the file server's entry holds bytes:
    // 500 becomes 524,288,000.
    f->txtKontingent->setText(QStringLiteral("500"));
    f->txtWarnschwelle->setText(QStringLiteral("450"));
    t.restart();
    // Each save writes the user the editor shows in lblADsPath.
    for (const QString& pfad : std::as_const(pfade)) {
        f->lblADsPath->setText(pfad);
        f->Save_Diskquota();
    }
    // Divides as floating point to keep fractions of a millisecond: 1000 saves in 1234 ms give
    // 1.23 ms each.
    const double ms = double(t.elapsed()) / std::max<qsizetype>(1, pfade.size());
    // s00000 is the first path in the list, so it has been saved whatever the arguments were.
    const auto e =
        fs.quotaEintrag(server, QStringLiteral("C:\\"), Modul.Domaene + QStringLiteral("\\s00000"));
    std::printf(
        "Eingebettet: Save_Diskquota für %lld User auf einem Volume mit %d Einträgen: %.2f ms je Speichern "
        "(Ziel: unter %.0f ms)%s\n",
        static_cast<long long>(pfade.size()), user, ms, kZielMs,
        e && e->limit == 500.0 * 1048576.0 ? "" : " - Limit nicht gesetzt!");
    // The windows have to go while the QApplication still exists.
    FensterRegister::alleEntladen();
    MeldungsAnzeigeSetzen(nullptr);
    // Comparing doubles for equality works here because 524,288,000 and 471,859,200 are whole
    // numbers that a double holds exactly. The warning level is checked only here; the printed
    // line looks at the limit alone.
    Gemessen(e && e->limit == 500.0 * 1048576.0 && e->warnung == 450.0 * 1048576.0,
             QStringLiteral("Save_Diskquota hat Limit und Warnstufe von s00000 nicht gesetzt"));
    return 0;
}
