// Loading a user into the user editor: a pupil in 30 groups, in a domain of
// 10,000 users and 1,000 groups, on a volume with 10,000 quota entries
// (embedded domain), and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), in an OU of that domain.
//   bench_usereditor [users] [groups] [ldap-users] [ldap-groups]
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
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "schritt.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills a container with users and groups, opens the user editor on the first user five times and
// prints the mean load time. The creating step returns that user's path, and the measuring step
// puts it into the main window's container field before the editor is opened. The sequence runs on
// the embedded domain first and is repeated in a temporary OU when the Samba DC is available. Both
// rounds share the global Modul.Domaene, which is set again for the domain in use before each
// measurement.
constexpr int kLaeufe = 5;
// Printed beside the result for comparison; a slower load does not change the exit code.
constexpr qint64 kZielMs = 2000; // the wait window should not stand longer

// Users and groups below the container, the first user in `mitglied` groups.
// Returns the first user's ADsPath, empty on failure.
QString anlegen(AdsObjekt container, int user, int gruppen, int mitglied, const QString& vorsilbe, bool quota)
{
    QString erster;
    Dateiserver& fs = DateiserverAktiv();
    for (int i = 0; i < user; ++i) {
        // The index is padded to five digits: with an empty prefix, user 7 becomes s00007. The
        // groups below use four digits, as in g0007.
        const QString login = vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("givenName"), QStringLiteral("Vorname"));
        u.Put(QStringLiteral("sn"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\homes$\\") + login);
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\") + login);
        // Create and Put only prepare the object; SetInfo writes it to the directory. The first
        // failure ends the whole run with an empty path, which the caller takes as the error sign.
        if (!u.SetInfo())
            return {};
        if (erster.isEmpty())
            erster = AdsBinden(u.ADsPath()).ADsPath();
        if (quota)
            SCHRITT(fs.quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                           Modul.Domaene + QLatin1Char('\\') + login));
    }
    AdsObjekt erst = AdsBinden(erster);
    for (int g = 0; g < gruppen; ++g) {
        const QString name = vorsilbe + QStringLiteral("g%1").arg(g, 4, 10, QChar(u'0'));
        AdsObjekt grp = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        grp.Put(QStringLiteral("sAMAccountName"), name);
        if (!grp.SetInfo())
            return {};
        // The first user joins the first `mitglied` groups, or all of them if there are fewer:
        // with 10 groups and a limit of 30 the user ends up in 10.
        if (g < mitglied)
            SCHRITT(AdsBinden(grp.ADsPath()).Add(erster));
    }
    return erster;
}

void messen(const char* domaene, const QString& pfad, int user, int gruppen)
{
    Modul.Domaene = AngemeldeteDomaene();
    Form<frmMain>().txtContainer->setText(pfad);
    qint64 summe = 0;
    int mitglied = 0;
    for (int i = 0; i < kLaeufe; ++i) {
        QElapsedTimer t;
        t.start();
        auto* f = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
        // The clock is read straight after the window is fetched, so the check, the count and the
        // unloading stay out of the sum.
        summe += t.elapsed();
        if (!f) {
            std::fprintf(stderr, "%s: Editor nicht geladen\n", domaene);
            return;
        }
        // Taken from the editor's own list, so the output shows how many groups were really loaded
        // and not how many were asked for.
        mitglied = f->lstExportGruppen->count();
        FensterRegister::entladen(f);
        // No event loop runs in this program, so deletions requested with deleteLater would stay
        // queued. Sending them here clears them before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The mean is a whole-number division: 1234 ms over 5 runs prints as 246.
    std::printf(
        "%s: Editor lädt einen User in %d Gruppen (Domäne mit %d Usern, %d Gruppen): %lld ms je Laden "
        "(Mittel aus %d; Ziel: unter %lld ms)\n",
        domaene, mitglied, user, gruppen, static_cast<long long>(summe / kLaeufe), kLaeufe,
        static_cast<long long>(kZielMs));
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int user = zahl(argc, argv, 1, 10000, 20);
    const int gruppen = zahl(argc, argv, 2, 1000, 10);
    const int ldapUser = zahl(argc, argv, 3, 1000, 10);
    const int ldapGruppen = zahl(argc, argv, 4, 100, 5);

    // The destructor deletes the folder, so the object has to live as long as the embedded
    // platform works in it.
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    // Registered by address, so it must outlive its registration; nullptr withdraws it before the
    // normal returns.
    ImmerOk ok;
    MeldungsAnzeigeSetzen(&ok);
    UsersFensterEintragen();
    const QString ou = SchuelerOuAnlegen();
    QElapsedTimer t;
    t.start();
    const QString pfad = anlegen(AdsBinden(ou), user, gruppen, 30, QString(), true);
    if (pfad.isEmpty()) {
        std::fprintf(stderr, "Eingebettet: Anlegen gescheitert: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    std::printf("Eingebettet: %d User mit Quota-Eintrag und %d Gruppen angelegt in %lld ms\n", user, gruppen,
                static_cast<long long>(t.elapsed()));
    messen("Eingebettet", pfad, user, gruppen);

    // Without the Samba DC the embedded result alone counts as a complete run and ends with 0.
    if (!SambaGestartet()) {
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("ue-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    Modul.Domaene = AngemeldeteDomaene();
    t.restart();
    // The prefix keeps these names apart from accounts already in the domain: a kennung of 1a2b
    // would give e1a2bs00000. No quota entries are made in this round.
    const QString sambaPfad =
        anlegen(AdsBinden(sambaOu), ldapUser, ldapGruppen, 30, QStringLiteral("e") + kennung, false);
    std::printf("Samba-DC: %d User und %d Gruppen angelegt in %lld ms\n", ldapUser, ldapGruppen,
                static_cast<long long>(t.elapsed()));
    // An empty path skips the measurement, but the OU is still removed afterwards.
    if (!sambaPfad.isEmpty())
        messen("Samba-DC", sambaPfad, ldapUser, ldapGruppen);
    SambaOuEntfernen(sambaOu);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
