// The rights table filled from rights options: user, administrator accounts,
// access groups, the four ways an item without a right word is taken, and the
// split at the first or the last "\\".
#include "core/state.h"
#include "directory/rechtetabelle.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Flattens the global table into "Trustee|Recht" strings, so that a single comparison covers
// number, order and content of the entries.
QStringList tabelle()
{
    QStringList t;
    // The table counts from 1: ACLEintraegeAnzahl is the last index in use, and slot 0 is not
    // read.
    for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
        t << Modul.ACLEintraege[size_t(i)].Trustee + QLatin1Char('|') + Modul.ACLEintraege[size_t(i)].Recht;
    return t;
}

} // namespace

class TestRechtetabelle : public QObject {
    Q_OBJECT
private slots:
    // Each test writes into a fresh program folder with a debug log.
    void init()
    {
        // The folder has to exist first, because the log path below is taken from it.
        m_ordner = std::make_unique<TestProgrammordner>();
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        // The domain goes in front of the names, so "max" is expected as "SCHULE\max".
        Modul.Domaene = QStringLiteral("SCHULE");
    }
    // Removes the folder before the next init(). An assignment there alone would build the new
    // folder while the old one still existed.
    void cleanup() { m_ordner.reset(); }

    // The arguments rank full, read, change: with all three set full wins, and read beats change.
    // The blanks around the word belong to the result.
    void rechtDerOptionen()
    {
        QCOMPARE(ACLRechtDerOptionen(true, true, true), QStringLiteral(" /full "));
        QCOMPARE(ACLRechtDerOptionen(false, true, true), QStringLiteral(" /read "));
        QCOMPARE(ACLRechtDerOptionen(false, false, true), QStringLiteral(" /change "));
        QCOMPARE(ACLRechtDerOptionen(false, false, false), QString());
    }

    void fuellen_data()
    {
        QTest::addColumn<int>("ohneWort");
        QTest::addColumn<bool>("bisZumEnde");
        QTest::addColumn<bool>("amLetzten");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QStringList>("log");
        // Start of the table in each row: user, both administrator entries, then the first group,
        // whose word "read" has become " /read ".
        const QStringList kopf = {
            QStringLiteral("SCHULE\\max| /change "), QStringLiteral("SCHULE\\Administrator| /full "),
            QStringLiteral("SCHULE\\Administratoren| /read "), QStringLiteral("SCHULE\\Lehrer| /read ")};
        // "Gast" has no separator and takes " /read " from "Lehrer" before it. "Eltern\Full\x" is
        // split at the first separator, and "Full\x", being no known word, is entered unchanged.
        QTest::newRow("Recht davor, Wort bis zum Ende")
            << int(OhneRechtswort::RechtDavor) << true << false
            << kopf + QStringList{QStringLiteral("SCHULE\\Gast| /read "),
                                  QStringLiteral("SCHULE\\Eltern|Full\\x")}
            << QStringList{};
        // Here the word ends at the second separator, so "Full\x" yields "Full" and thus " /full
        // ".
        QTest::newRow("auslassen") << int(OhneRechtswort::Auslassen) << false << false
                                   << kopf + QStringList{QStringLiteral("SCHULE\\Eltern| /full ")}
                                   << QStringList{QStringLiteral("ohne Recht: Gast")};
        // The entries made before the abort stay. "Eltern" is not reached, although it has a right
        // word.
        QTest::newRow("abbrechen") << int(OhneRechtswort::Abbrechen) << false << false << kopf
                                   << QStringList{QStringLiteral("ohne Recht: Gast -> Abbruch")};
        // Split at the last separator, "Eltern\Full\x" gives the name "Eltern\Full" and the word
        // "x".
        QTest::newRow("leeres Wort, am letzten Trenner")
            << int(OhneRechtswort::LeeresWort) << false << true
            << kopf + QStringList{QStringLiteral("SCHULE\\Gast|"), QStringLiteral("SCHULE\\Eltern\\Full|x")}
            << QStringList{};
    }
    void fuellen()
    {
        QFETCH(int, ohneWort);
        QFETCH(bool, bisZumEnde);
        QFETCH(bool, amLetzten);
        QFETCH(QStringList, erwartet);
        QFETCH(QStringList, log);
        Rechtetabelle t;
        t.login = QStringLiteral("max");
        t.userRecht = QStringLiteral(" /change ");
        t.administrator = true;
        t.administratorRecht = QStringLiteral(" /full ");
        t.administratoren = true;
        t.administratorenRecht = QStringLiteral(" /read ");
        t.gruppen = {QStringLiteral("Lehrer\\read"), QStringLiteral("Gast"),
                     QStringLiteral("Eltern\\Full\\x")};
        Zugriffsgruppenregel regel;
        // The enum travels through the data table as int and is turned back here.
        regel.ohneWort = OhneRechtswort(ohneWort);
        regel.meldung = QStringLiteral("ohne Recht: ");
        regel.wortBisZumEnde = bisZumEnde;
        regel.amLetztenTrenner = amLetzten;
        RechtetabelleFuellen(t, regel);
        QCOMPARE(tabelle(), erwartet);
        QCOMPARE(DebuglogTexte(), log);
    }

    // A function in the rule replaces the built-in translation, so "Full" gives "FULL" and not "
    // /full ". The user's right is left unset and shows up as an empty right.
    void eigenesRechtwort()
    {
        Zugriffsgruppenregel regel;
        regel.rechtDesWortes = [](const QString& wort) { return wort.toUpper(); };
        Rechtetabelle t;
        t.login = QStringLiteral("max");
        t.gruppen = {QStringLiteral("Lehrer\\Full")};
        RechtetabelleFuellen(t, regel);
        QCOMPARE(tabelle(),
                 (QStringList{QStringLiteral("SCHULE\\max|"), QStringLiteral("SCHULE\\Lehrer|FULL")}));
    }

    // One user, nine groups and "Gast" make eleven candidates for eight places: the user and G1 to
    // G7 get in.
    void hoechstensAcht()
    {
        Rechtetabelle t;
        t.login = QStringLiteral("max");
        for (int i = 1; i <= 9; ++i)
            t.gruppen << QStringLiteral("G%1\\Read").arg(i);
        // Once the table is full an item without a right word no longer ends the fill.
        t.gruppen << QStringLiteral("Gast");
        Zugriffsgruppenregel regel;
        regel.ohneWort = OhneRechtswort::Abbrechen;
        RechtetabelleFuellen(t, regel);
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        // G8, G9 and "Gast" are reported once each. "Gast" gets the message about the limit and
        // not the one about an abort.
        QCOMPARE(DebuglogTexte(),
                 QStringList(3, QStringLiteral("Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! "
                                               "Beschränkt auf 8 Gruppeneinträge")));
    }

private:
    std::unique_ptr<TestProgrammordner> m_ordner;
};

QTEST_GUILESS_MAIN(TestRechtetabelle)
#include "tst_rechtetabelle.moc"
