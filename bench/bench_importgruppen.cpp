// The refresh of the found groups on the group page of the import settings
// window: the time it takes to list a domain with 2,000 groups of its own,
// for the embedded domain and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), for that domain too.
//   bench_importgruppen [groups]
#include "schule.h"

#include "app/fenster.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kZielMs = 2000; // the page should answer within this

// Creates the groups below the container; the number of failures.
int gruppenAnlegen(AdsObjekt container, int anzahl, const QString& vorsilbe)
{
    int fehler = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QString name = vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        if (!g.SetInfo())
            ++fehler;
    }
    return fehler;
}

// Refreshes the found groups three times and reports the best run.
void messen(const char* domaene, int erwartet)
{
    Modul.Domaene = AngemeldeteDomaene();
    frmImport& f = Form<frmImport>();
    f.txtRechner->setText(AdsSystemInformation().DomainShortName);
    qint64 besteMs = -1;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QElapsedTimer t;
        t.start();
        f.cmdAktualisieren_Click();
        const qint64 ms = t.elapsed();
        if (besteMs < 0 || ms < besteMs)
            besteMs = ms;
    }
    const int anzahl = f.lstGruppen->count();
    const double proSekunde = besteMs > 0 ? anzahl * 1000.0 / double(besteMs) : 0.0;
    std::printf("%s: lstGruppen mit %d Gruppen gefüllt (%d eigene und die der Domäne): %lld ms, "
                "%.0f Gruppen/s (Ziel: unter %lld ms)\n",
                domaene, anzahl, erwartet, static_cast<long long>(besteMs), proSekunde,
                static_cast<long long>(kZielMs));
    FensterRegister::alleEntladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
    AdsBackendSetzen(nullptr);
    ImportFensterEintragen();
    const QString domaene = AdsNamespaceLdap().value(0);
    if (domaene.isEmpty()) {
        std::fprintf(stderr, "Domäne nicht erreichbar: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    AdsObjekt ou =
        AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
    ou.SetInfo();
    QElapsedTimer t;
    t.start();
    const int fehler = gruppenAnlegen(AdsBinden(ou.ADsPath()), anzahl, QStringLiteral("Kurs-"));
    std::printf("Eingebettet: %d Gruppen angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), fehler);
    messen("Eingebettet", anzahl);

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    // Removing the groups' OU at the end takes the server a while.
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    // An OU of its own, removed with its groups at the end.
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt sambaOu =
        AdsBinden(QStringLiteral("LDAP://") + e.basis)
            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-gr-") + kennung);
    if (!sambaOu.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(sambaOu.Fehlertext()));
        MeldungsAnzeigeSetzen(nullptr);
        return 1;
    }
    t.restart();
    const int sambaFehler =
        gruppenAnlegen(AdsBinden(sambaOu.ADsPath()), anzahl, QStringLiteral("g") + kennung + u'-');
    std::printf("Samba-DC: %d Gruppen angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), sambaFehler);
    messen("Samba-DC", anzahl);
    AdsObjekt weg = AdsBinden(sambaOu.ADsPath());
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
