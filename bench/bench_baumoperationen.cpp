// The main window's tree operations on a school of 1,000 pupils in 30 class
// OUs (the number of pupils may be given as the first argument): moving the
// content of that OU into another one, and deleting the OU with everything
// below it. Embedded domain always; the Samba domain controller as well when
// its settings are in the environment (source /tmp/kav-dienste/samba.env).
#include "benchumgebung.h"

#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/containerinhalt.h"
#include "directory/containerloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapverbindung.h"
#include "schritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds a source OU with class OUs and pupils beside an empty target OU, times the move of the
// content and then the deletion of the filled target, and prints objects per second. main calls
// messen once per directory, and the backend and default naming context have to be set before each
// call, because messen only receives the base path. Failures come back as bool and decide the exit
// code.
constexpr int kKlassen = 30;

// The OU "name" below the container with 30 class OUs and the pupils spread
// over them; the ADsPath of the OU, empty on failure.
QString schuleAnlegen(const QString& eltern, const QString& name, int anzahl, const QString& kennung)
{
    AdsObjekt basis = AdsBinden(eltern);
    AdsObjekt ou = basis.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name);
    if (!ou.SetInfo()) {
        std::fprintf(stderr, "OU %s: %s\n", qPrintable(name), qPrintable(ou.Fehlertext()));
        return {};
    }
    ou = AdsBinden(ou.ADsPath());
    QList<AdsObjekt> klassen;
    for (int k = 0; k < kKlassen; ++k) {
        // Four classes to a year: k = 0 gives 5a, k = 3 gives 5d, k = 29 gives 12b, so no name
        // repeats.
        AdsObjekt kl = ou.Create(QStringLiteral("organizationalUnit"),
                                 QStringLiteral("OU=%1%2").arg(5 + k / 4).arg(QChar(u'a' + k % 4)));
        SCHRITT(kl.SetInfo());
        klassen << AdsBinden(kl.ADsPath());
    }
    for (int i = 0; i < anzahl; ++i) {
        // Pupils go round the classes in turn; pupil 31 lands in 5b. The backslash escapes the
        // comma, which would otherwise end the CN part of the name.
        AdsObjekt u = klassen[i % kKlassen].Create(QStringLiteral("user"),
                                                   QStringLiteral("CN=Nachname%1\\, Vorname").arg(i));
        // Account names must be unique in the whole domain, not just in the OU, hence the kennung;
        // the x keeps it apart from the index, as in b34567x12.
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("b%1x%2").arg(kennung).arg(i));
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %d: %s\n", i, qPrintable(u.Fehlertext()));
            return {};
        }
    }
    return ou.ADsPath();
}

void zeile(const char* was, int objekte, qint64 ms)
{
    // A time below one millisecond counts as one, so the rate never divides by zero; 1031 objects
    // in 500 ms give 2062.0.
    ms = qMax<qint64>(1, ms);
    std::printf("  %-44s %5d Objekte in %7lld ms = %8.1f Objekte/s (Ziel: keines vorgegeben)\n", was, objekte,
                static_cast<long long>(ms), objekte * 1000.0 / ms);
}

bool messen(const char* name, const QString& basis, int anzahl, const QString& kennung)
{
    std::printf("%s: %d User in %d Klassen-OUs\n", name, anzahl, kKlassen);
    // Pupils, class OUs and the OU around them: 1000 + 30 + 1 = 1031.
    const int objekte = anzahl + kKlassen + 1;
    QElapsedTimer t;
    t.start();
    const QString quelle = schuleAnlegen(basis, QStringLiteral("Jahrgang-") + kennung, anzahl, kennung);
    AdsObjekt zielOu =
        AdsBinden(basis).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Ziel-") + kennung);
    if (quelle.isEmpty() || !zielOu.SetInfo())
        return false;
    std::printf("  angelegt in %lld ms\n", static_cast<long long>(t.elapsed()));
    const QString ziel = zielOu.ADsPath();

    t.restart();
    const QStringList uebrig = ContainerinhaltVerschieben(quelle, ziel);
    // The source OU itself stays behind, so one object fewer counts: 1030.
    zeile("Containerinhalt verschieben (30 Klassen-OUs)", objekte - 1, t.elapsed());
    if (!uebrig.isEmpty())
        std::printf("  nicht verschoben: %lld\n", static_cast<long long>(uebrig.size()));

    t.restart();
    // The target now holds the moved content, which makes 1031 objects with the target itself. The
    // source is removed only after this time has been printed.
    const bool geloescht = ContainerLoeschen(ziel);
    zeile("OU mit allem darunter löschen", objekte, t.elapsed());
    SCHRITT(ContainerLoeschen(quelle));
    return geloescht && uebrig.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = qMax(1, zahl(argc, argv, 1, 1000, 30));
    bool ok = true;
    {
        QTemporaryDir ordner;
        ProgrammpfadSetzen(ordner.path());
        AdsProgrammordnerSetzen(ordner.path());
        if (!PlattformEinrichten()) {
            std::fprintf(stderr, "Plattform nicht eingerichtet\n");
            return 1;
        }
        Modul.DefaultNamingContext = AdsNamespaceLdap().value(0);
        ok = messen("Eingebettete Domäne", AdsNamespaceLdap().value(0), anzahl, QStringLiteral("e")) && ok;
        // Backend and folder setting are reset while the temporary folder still exists; the
        // closing brace deletes it.
        AdsBackendSetzen(nullptr);
        AdsProgrammordnerSetzen(QString());
    }

    LdapEinstellung e = SambaEinstellungAusUmgebung();
    const QString kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
    if (e.server.isEmpty() || kennwort.isEmpty()) {
        std::printf("Samba-DC: nicht gemessen (source /tmp/kav-dienste/samba.env)\n");
        return ok ? 0 : 1;
    }
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, kennwort));
    Modul.DefaultNamingContext = QStringLiteral("LDAP://") + e.basis;
    // At most five digits, so process 1234567 gives 34567; this keeps OU and account names of
    // different runs apart and the account names short.
    const QString kennung = QString::number(QCoreApplication::applicationPid() % 100000);
    ok = messen("Samba-DC", QStringLiteral("LDAP://") + e.basis, anzahl, kennung) && ok;
    AdsBackendSetzen(nullptr);
    return ok ? 0 : 1;
}
