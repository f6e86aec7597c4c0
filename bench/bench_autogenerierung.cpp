// Numbered logins and computer accounts: 10,000 logins generated and exported
// (text file and workbook, in ms), and computer accounts created per second in
// the embedded domain and, when the test script's Samba DC runs (KAV_LDAP_URI
// set), on that domain too.
//   bench_autogenerierung [computers]
#include "core/state.h"
#include "import/autogenerierung.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "platform/tabelle/tabelle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kRichtwertLogins = 2000; // ms for generating and writing 10,000 logins
constexpr double kRichtwertRechner = 20;  // computer accounts per second

void rechnerMessen(const char* domaene, const QString& container, const QString& praefix, int anzahl)
{
    Modul.NummerVon = 1;
    Modul.NummerBis = qint16(anzahl);
    QElapsedTimer t;
    t.start();
    const int fehler = RechnerAnlegen(container, praefix, QStringLiteral("Bench"), QStringLiteral("Raum 1"), {});
    const double s = t.elapsed() / 1000.0;
    std::printf("%s: %d Computerkonten in %.2f s angelegt (%d Fehler): %.0f Konten/s (Richtwert: mindestens %.0f "
                "Konten/s)\n",
                domaene, anzahl, s, fehler, s > 0 ? anzahl / s : 0.0, kRichtwertRechner);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rechner = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
    AdsBackendSetzen(nullptr);

    // 10,000 logins with complex passwords, as the exports make them.
    AutoLauf lauf;
    lauf.praefix = QStringLiteral("Platz");
    lauf.beschreibung = QStringLiteral("Kavrilon  - Autogeneriert");
    lauf.anzahl = 8;
    lauf.sonderzeichen = QStringLiteral("§$%&/()=?*#!+-");
    Modul.NummerVon = 1;
    Modul.NummerBis = 10000;
    QElapsedTimer t;
    t.start();
    LoginsGenerieren(lauf);
    const qint64 erzeugt = t.elapsed();
    const QString fehler = AutogenerierungslisteSchreiben(ordner.filePath(QStringLiteral("logins.txt")),
                                                          QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
    const qint64 text = t.elapsed();
    const QString mappe = TabelleSpeichern(AutogenerierungsTabelle(QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local")),
                                           ordner.filePath(QStringLiteral("logins.xlsx")));
    const qint64 tabelle = t.elapsed();
    std::printf("10.000 Logins: erzeugt in %lld ms, Textdatei nach %lld ms%s, Arbeitsmappe nach %lld ms%s "
                "(Richtwert: höchstens %.0f ms bis zur Textdatei)\n",
                erzeugt, text, fehler.isEmpty() ? "" : " (Fehler)", tabelle, mappe.isEmpty() ? "" : " (Fehler)",
                kRichtwertLogins);

    const QString domaene = AdsNamespaceLdap().value(0);
    if (domaene.isEmpty()) {
        std::fprintf(stderr, "Domäne nicht erreichbar: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    AdsObjekt ou = AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Rechner"));
    ou.SetInfo();
    rechnerMessen("Eingebettet", ou.ADsPath(), QStringLiteral("PC"), rechner);

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        return 0;
    }
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt sambaOu = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-pc-") + kennung);
    if (!sambaOu.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(sambaOu.Fehlertext()));
        return 1;
    }
    rechnerMessen("Samba-DC", sambaOu.ADsPath(), QStringLiteral("b") + kennung + u'-', qMin(rechner, 200));
    AdsObjekt weg = AdsBinden(sambaOu.ADsPath());
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
    return 0;
}
