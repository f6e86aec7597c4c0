// Numbered logins and computer accounts: 10,000 logins generated and exported
// (text file and workbook, in ms), and computer accounts created per second in
// the embedded domain and, when the test script's Samba DC runs (KAV_LDAP_URI
// set), on that domain too.
//   bench_autogenerierung [computers]
#include "benchumgebung.h"
#include "schritt.h"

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
    const int fehler =
        RechnerAnlegen(container, praefix, QStringLiteral("Bench"), QStringLiteral("Raum 1"), {});
    const double s = t.elapsed() / 1000.0;
    std::printf(
        "%s: %d Computerkonten in %.2f s angelegt (%d Fehler): %.0f Konten/s (Richtwert: mindestens %.0f "
        "Konten/s)\n",
        domaene, anzahl, s, fehler, s > 0 ? anzahl / s : 0.0, kRichtwertRechner);
    Gemessen(fehler == 0 && anzahl > 0,
             QString::fromUtf8(domaene) +
                 QStringLiteral(": %1 Fehler beim Anlegen von %2 Computerkonten").arg(fehler).arg(anzahl));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rechner = zahl(argc, argv, 1, 500, 5);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());

    // 10,000 logins with complex passwords, as the exports make them.
    AutoLauf lauf;
    lauf.praefix = QStringLiteral("Platz");
    lauf.beschreibung = QStringLiteral("Kavrilon  - Autogeneriert");
    lauf.anzahl = 8;
    lauf.sonderzeichen = QStringLiteral("§$%&/()=?*#!+-");
    Modul.NummerVon = 1;
    Modul.NummerBis = groesse(10000, 20);
    QElapsedTimer t;
    t.start();
    LoginsGenerieren(lauf);
    const qint64 erzeugt = t.elapsed();
    const QString fehler = AutogenerierungslisteSchreiben(ordner.filePath(QStringLiteral("logins.txt")),
                                                          QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
    const qint64 text = t.elapsed();
    const QString mappe =
        TabelleSpeichern(AutogenerierungsTabelle(QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local")),
                         ordner.filePath(QStringLiteral("logins.xlsx")));
    const qint64 tabelle = t.elapsed();
    std::printf("10.000 Logins: erzeugt in %lld ms, Textdatei nach %lld ms%s, Arbeitsmappe nach %lld ms%s "
                "(Richtwert: höchstens %.0f ms bis zur Textdatei)\n",
                erzeugt, text, fehler.isEmpty() ? "" : " (Fehler)", tabelle,
                mappe.isEmpty() ? "" : " (Fehler)", kRichtwertLogins);
    Gemessen(fehler.isEmpty() && mappe.isEmpty(),
             QStringLiteral("Loginliste: ") + fehler + QStringLiteral(" / Arbeitsmappe: ") + mappe);

    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    const QString ou = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Rechner")));
    rechnerMessen("Eingebettet", ou, QStringLiteral("PC"), rechner);

    if (!SambaGestartet())
        return 0;
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("pc-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    rechnerMessen("Samba-DC", sambaOu, QStringLiteral("b") + kennung + u'-', qMin(rechner, 200));
    SambaOuEntfernen(sambaOu);
    return 0;
}
