// Directory figures on the embedded domain: 10,000 users in 300 class OUs
// created through the directory interface, the whole tree read, and 10,000
// searches by login name.
#include "benchumgebung.h"

#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Builds, reads and searches one domain in a temporary folder, timing each phase with the same
// restarted timer. The phases depend on their order: the tree walk, the searches and the final
// reload work on what the creation loops stored. A failed OU ends the run with code 1, while
// failed users are only counted and printed. The recursive walk returns the number of objects and
// adds users to a counter passed by reference, which the caller sets to zero first.
int baumLesen(AdsObjekt o, int& user)
{
    // Counts the object itself, so a leaf gives 1 and an OU with two childless users gives 3.
    int n = 1;
    for (const AdsObjekt& k : o.Kinder()) {
        AdsObjekt kind = k;
        if (kind.Class() == QStringLiteral("user")) {
            ++user;
            // The value is dropped; the call is there so that the tree time includes one attribute
            // read per user.
            kind.Get(QStringLiteral("sAMAccountName"));
        }
        n += baumLesen(kind, user);
    }
    return n;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahlUser = zahl(argc, argv, 1, 10000, 20);
    const int anzahlOus = 300;
    QTemporaryDir ordner;
    // The folder is set before the first directory access, so that the domain file is created in
    // the temporary folder.
    AdsProgrammordnerSetzen(ordner.path());
    AdsBackendSetzen(nullptr);

    QElapsedTimer t;
    t.start();
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    std::printf("Domäne angelegt/geöffnet: %lld ms\n", static_cast<long long>(t.elapsed()));

    t.restart();
    AdsObjekt schueler =
        AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    SCHRITT(schueler.SetInfo());
    QList<AdsObjekt> klassen;
    for (int k = 0; k < anzahlOus; ++k) {
        AdsObjekt ou = schueler.Create(QStringLiteral("organizationalUnit"),
                                       QStringLiteral("OU=K%1").arg(k, 3, 10, QChar(u'0')));
        if (!ou.SetInfo()) {
            std::fprintf(stderr, "OU: %s\n", qPrintable(ou.Fehlertext()));
            return 1;
        }
        // List position equals the OU number, which the user loop relies on when it picks a class
        // by index.
        klassen << AdsBinden(ou.ADsPath());
    }
    const qint64 msOus = t.elapsed();
    t.restart();
    int fehler = 0;
    for (int i = 0; i < anzahlUser; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        // Deals the users out in turn: user 299 goes to K299, user 300 to K000 again. With 10000
        // users the first 100 OUs get 34 each, the others 33.
        AdsObjekt u = klassen[i % anzahlOus].Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("givenName"), QStringLiteral("Vorname%1").arg(i));
        u.Put(QStringLiteral("sn"), QStringLiteral("Nachname%1").arg(i));
        u.Put(QStringLiteral("userPrincipalName"), login + QStringLiteral("@schule.local"));
        if (!u.SetInfo()) {
            ++fehler;
            // Skips the second commit, so a user adds at most one to the failures.
            continue;
        }
        u.setAccountDisabled(false);
        if (!u.SetInfo())
            ++fehler;
    }
    const qint64 msUser = t.elapsed();
    std::printf("%d OUs angelegt: %lld ms\n", anzahlOus, static_cast<long long>(msOus));
    std::printf("%d User angelegt (je 2 Commits): %lld ms = %.0f User/s, Fehler: %d (Ziel bei 10000 Usern: "
                "höchstens 5000 ms)\n",
                anzahlUser, static_cast<long long>(msUser), anzahlUser * 1000.0 / qMax<qint64>(1, msUser),
                fehler);

    t.restart();
    int user = 0;
    const int knoten = baumLesen(AdsBinden(domaene), user);
    std::printf("Baum gelesen: %d Objekte, %d User: %lld ms\n", knoten, user,
                static_cast<long long>(t.elapsed()));

    t.restart();
    int gefunden = 0;
    for (int i = 0; i < anzahlUser; ++i) {
        // Scatters the searches instead of following creation order: with 10000 users, i = 1 looks
        // for s07919 and i = 2 for s05838. As 7919 is prime and does not divide 10000, each login
        // comes up exactly once.
        const QString login = QStringLiteral("s%1").arg((i * 7919) % anzahlUser, 5, 10, QChar(u'0'));
        const AdsErgebnis e = AdsSuchen(
            u'<' + domaene + QStringLiteral(">;(&(objectClass=user)(objectCategory=person)(samaccountName=") +
            login + QStringLiteral("));ADsPath,userPrincipalName,cn,distinguishedName;subtree"));
        // Sums hits, not successful searches; one hit per login makes the total equal the number
        // of users.
        gefunden += int(e.datensaetze.size());
    }
    const qint64 msSuche = t.elapsed();
    std::printf("%d Suchen nach sAMAccountName: %lld ms = %.0f Suchen/s, Treffer: %d\n", anzahlUser,
                static_cast<long long>(msSuche), anzahlUser * 1000.0 / qMax<qint64>(1, msSuche), gefunden);

    t.restart();
    const AdsErgebnis alle =
        AdsSuchen(u'<' + domaene + QStringLiteral(">;(objectCategory=person);ADsPath;subtree"));
    std::printf("Eine Suche über alle Personen: %lld Treffer, %lld ms\n",
                static_cast<long long>(alle.datensaetze.size()), static_cast<long long>(t.elapsed()));
    std::printf("Domänendatei: %lld KB\n",
                static_cast<long long>(
                    QFileInfo(ordner.path() + QStringLiteral("/Domaene/domaene.sqlite")).size() / 1024));

    // Reopening reads the file back.
    AdsBackendSetzen(nullptr);
    // Started after the backend is replaced, so the figure covers only the reload.
    t.restart();
    const QStringList ns = AdsNamespaceLdap();
    std::printf("Domäne neu geladen: %lld ms (Ziel bei 10000 Usern: höchstens 300 ms)\n",
                static_cast<long long>(t.elapsed()));
    return ns.isEmpty() ? 1 : 0;
}
