// The template-user picker listing the users of a domain: the time its load
// takes to fill the list, for 10,000 users of the embedded domain and, when
// the test script's Samba DC runs (KAV_LDAP_URI set), of that domain too.
//   bench_musteruser [users]
#include "app/fenster.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "users/frmMusteruser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kZielMs = 2000; // the wait window should not stand longer

// Creates the users below the container; the number of failures.
int userAnlegen(AdsObjekt container, int anzahl, const QString& vorsilbe)
{
    int fehler = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo())
            ++fehler;
    }
    return fehler;
}

// Loads the picker afresh and reports how long filling the list took.
void messen(const char* domaene, int erwartet)
{
    Modul.Domaene = AngemeldeteDomaene();
    FensterRegister::entladen(QStringLiteral("frmMusteruser"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer t;
    t.start();
    frmMusteruser& p = Form<frmMusteruser>();
    const qint64 ms = t.elapsed();
    std::printf(
        "%s: Musteruser-Auswahl mit %d Usern gefüllt (%d erwartet und mehr): %lld ms (Ziel: unter %lld ms)\n",
        domaene, p.lstGefunden->count(), erwartet, static_cast<long long>(ms),
        static_cast<long long>(kZielMs));
    FensterRegister::alleEntladen();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
    AdsBackendSetzen(nullptr);
    const QString domaene = AdsNamespaceLdap().value(0);
    if (domaene.isEmpty()) {
        std::fprintf(stderr, "Domäne nicht erreichbar: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    AdsObjekt ou =
        AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    ou.SetInfo();
    QElapsedTimer t;
    t.start();
    const int fehler = userAnlegen(AdsBinden(ou.ADsPath()), anzahl, QStringLiteral("s"));
    std::printf("Eingebettet: %d User angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), fehler);
    messen("Eingebettet", anzahl);

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        return 0;
    }
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    // Removing the users' OU at the end takes the server a while.
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    // An OU of its own, removed with its users at the end.
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt sambaOu =
        AdsBinden(QStringLiteral("LDAP://") + e.basis)
            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-mu-") + kennung);
    if (!sambaOu.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(sambaOu.Fehlertext()));
        return 1;
    }
    t.restart();
    const int sambaFehler = userAnlegen(AdsBinden(sambaOu.ADsPath()), anzahl, QStringLiteral("b") + kennung);
    std::printf("Samba-DC: %d User angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), sambaFehler);
    messen("Samba-DC", anzahl);
    AdsObjekt weg = AdsBinden(sambaOu.ADsPath());
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
    return 0;
}
