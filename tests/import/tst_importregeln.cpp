// The rules of the import settings that need no window: the password length,
// German whole numbers as the quota check reads them, German dates, the quota
// check, the Office 365 pairs and the folders a row may name as its own.
#include "directory/eigenerordner.h"
#include "import/importkonfiguration.h"
#include "import/importlauf_rechte.h"
#include "import/importregeln.h"
#include "app/office365muster.h"

#include <QTest>

// Checks the rule functions of the import with tables of input and expected result, without a
// window or a domain. Qt Test runs a slot once for each row that the slot of the same name ending
// in _data has added, and the row name appears in a failure. The folder and share names and the
// Office 365 pairs are checked directly, without a table. The slots share no state, so they may
// run singly and in any order.
class TstImportregeln : public QObject {
    Q_OBJECT

private slots:
    // A row's own folder lies strictly below a base (one with placeholders up
    // to the first of them); the login names the user's own folder and share.
    void eigeneOrdner_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QStringList>("basen");
        QTest::addColumn<bool>("erlaubt");
        // The empty second entry is a base that is not set; it must neither allow nor disturb
        // anything.
        const QStringList homes{QStringLiteral("\\\\DC01\\Homes\\"), QString()};
        QTest::newRow("darunter") << "\\\\DC01\\Homes\\7a\\mayer" << homes << true;
        // Neither upper and lower case nor a closing backslash makes a difference.
        QTest::newRow("andere Schreibung") << "\\\\dc01\\HOMES\\mayer\\" << homes << true;
        QTest::newRow("die Basis selbst") << "\\\\DC01\\Homes" << homes << false;
        QTest::newRow("NETLOGON") << "\\\\DC01\\NETLOGON" << homes << false;
        // Homes2 begins with the same letters as Homes, so a plain comparison of beginnings would
        // wrongly let it pass.
        QTest::newRow("ähnlicher Name") << "\\\\DC01\\Homes2\\mayer" << homes << false;
        QTest::newRow("anderer Server") << "\\\\FS2\\Homes\\mayer" << homes << false;
        // Without any base set, a row may not name a folder at all.
        QTest::newRow("keine Basis") << "\\\\DC01\\Homes\\mayer" << QStringList{QString()} << false;
        // The base counts up to \\DC01\Homes\, and 7a\mayer lies below that.
        QTest::newRow("Platzhalter") << "\\\\DC01\\Homes\\7a\\mayer"
                                     << QStringList{QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\")} << true;
        // One fitting base among several is enough.
        QTest::newRow("zweite Basis") << "\\\\DC01\\Profile$\\mayer"
                                      << QStringList{QStringLiteral("\\\\X\\Y"), QStringLiteral("\\\\DC01\\Profile$")}
                                      << true;
    }

    void eigeneOrdner()
    {
        QFETCH(QString, ordner);
        QFETCH(QStringList, basen);
        QFETCH(bool, erlaubt);
        // An empty result means allowed; otherwise it is the reason, which begins with the folder
        // as the row wrote it.
        const QString grund = ImportOrdnerVerweigert(ordner, basen, QStringLiteral("mayer"));
        QCOMPARE(grund.isEmpty(), erlaubt);
        if (!erlaubt)
            QVERIFY(grund.startsWith(ordner + QStringLiteral(" liegt nicht unter dem Basisverzeichnis")));
    }

    void eigenerName()
    {
        // The last part of the path decides, whatever its case and with or without a closing
        // backslash.
        QVERIFY(OrdnerGehoertUser(QStringLiteral("\\\\DC01\\Homes\\7a\\Mayer\\"), QStringLiteral("mayer")));
        // Windows appends a version such as .V6 to the folder of a roaming profile; it still
        // belongs to the login.
        QVERIFY(OrdnerGehoertUser(QStringLiteral("\\\\DC01\\Profile\\mayer.V6"), QStringLiteral("mayer")));
        QVERIFY(!OrdnerGehoertUser(QStringLiteral("\\\\DC01\\Homes\\7a"), QStringLiteral("mayer")));
        // The login in the middle of the path does not make the folder below it the user's own.
        QVERIFY(!OrdnerGehoertUser(QStringLiteral("\\\\DC01\\mayer\\scripts"), QStringLiteral("mayer")));
        // The share name may carry the $ of a hidden share or not.
        QVERIFY(FreigabeDesUsers(QStringLiteral("Mayer$"), QStringLiteral("mayer")));
        QVERIFY(FreigabeDesUsers(QStringLiteral("mayer"), QStringLiteral("mayer")));
        QVERIFY(!FreigabeDesUsers(QStringLiteral("NETLOGON"), QStringLiteral("mayer")));
        // A longer name that only begins with the login belongs to somebody else.
        QVERIFY(!FreigabeDesUsers(QStringLiteral("mayer2"), QStringLiteral("mayer")));
    }

    void passwortlaenge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fehlt");
        QTest::newRow("12") << QStringLiteral("12") << false;
        // The digits at the beginning count, so 12abc is a length of 12.
        QTest::newRow("12abc") << QStringLiteral("12abc") << false;
        QTest::newRow("Blank davor") << QStringLiteral("  9") << false;
        // A negative number counts as given; only what reads as zero counts as missing.
        QTest::newRow("negativ") << QStringLiteral("-3") << false;
        QTest::newRow("leer") << QString() << true;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("Wort") << QStringLiteral("acht") << true;
        // Reading stops at the comma, which leaves 0.
        QTest::newRow("Komma") << QStringLiteral("0,5") << true;
    }

    void passwortlaenge()
    {
        QFETCH(QString, text);
        // QTEST fetches the expected value from the named column itself, so that column needs no
        // QFETCH.
        QTEST(PasswortlaengeFehlt(text), "fehlt");
    }

    void ganzzahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<int>("wert");
        QTest::newRow("20") << QStringLiteral("20") << true << 20;
        QTest::newRow("Blanks") << QStringLiteral(" 20 ") << true << 20;
        // A half goes to the even neighbour: 20,5 gives 20, but 21,5 gives 22.
        QTest::newRow("halb zur geraden 20") << QStringLiteral("20,5") << true << 20;
        QTest::newRow("halb zur geraden 22") << QStringLiteral("21,5") << true << 22;
        QTest::newRow("Bruch") << QStringLiteral("20,7") << true << 21;
        // The point groups thousands and the comma is the decimal sign.
        QTest::newRow("Tausender") << QStringLiteral("1.000") << true << 1000;
        QTest::newRow("negativ") << QStringLiteral("-5") << true << -5;
        QTest::newRow("groesste") << QStringLiteral("2147483647") << true << 2147483647;
        // One more than an int can hold is refused, not wrapped round or cut.
        QTest::newRow("zu gross") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("leer") << QString() << false << 0;
        QTest::newRow("Wort") << QStringLiteral("viel") << false << 0;
        QTest::newRow("Zahl mit Wort") << QStringLiteral("20 MB") << false << 0;
        // A point before a single digit is neither a group of thousands nor a decimal sign: 2.5
        // must give neither 25 nor 3.
        QTest::newRow("Punkt als Komma") << QStringLiteral("2.5") << false << 0;
    }

    void ganzzahl()
    {
        QFETCH(QString, text);
        QFETCH(bool, gelesen);
        const auto w = GanzzahlAusText(text);
        QCOMPARE(w.has_value(), gelesen);
        // The 0 in the rows that are refused only fills the column and is not compared.
        if (gelesen)
            QTEST(int(*w), "wert");
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("vierstellig") << QStringLiteral("31.07.2025") << QDate(2025, 7, 31);
        QTest::newRow("zweistellig") << QStringLiteral("05.03.24") << QDate(2024, 3, 5);
        QTest::newRow("ohne Nullen") << QStringLiteral("5.3.2024") << QDate(2024, 3, 5);
        // Two-digit years turn between 29 and 30: 30 is 1930, while 29 in the next row is 2029.
        QTest::newRow("1930") << QStringLiteral("01.01.30") << QDate(1930, 1, 1);
        QTest::newRow("2029") << QStringLiteral("31.12.29") << QDate(2029, 12, 31);
        QTest::newRow("Schalttag") << QStringLiteral("29.02.2024") << QDate(2024, 2, 29);
        QTest::newRow("Blanks") << QStringLiteral(" 31.07.2025 ") << QDate(2025, 7, 31);
        // A day the calendar does not have is refused, not moved on into March.
        QTest::newRow("31. Februar") << QStringLiteral("31.02.2024") << QDate();
        QTest::newRow("kein Schalttag") << QStringLiteral("29.02.2023") << QDate();
        QTest::newRow("Wort") << QStringLiteral("Schuljahresende") << QDate();
        QTest::newRow("ISO") << QStringLiteral("2024-03-05") << QDate();
        QTest::newRow("dreistelliges Jahr") << QStringLiteral("05.03.224") << QDate();
        QTest::newRow("leer") << QString() << QDate();
    }

    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        const auto d = DatumDeutsch(text);
        // An invalid QDate in the table stands for a text that must be refused.
        QCOMPARE(d.has_value(), datum.isValid());
        if (d)
            QCOMPARE(*d, datum);
    }

    void quota_data()
    {
        QTest::addColumn<bool>("limitVerlassen");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<int>("befund");
        const int ok = int(QuotaBefund::InOrdnung), positiv = int(QuotaBefund::KeinePositiveZahl),
                  gross = int(QuotaBefund::WarnschwelleZuGross);
        QTest::newRow("20/15") << true << QStringLiteral("20") << QStringLiteral("15") << ok;
        QTest::newRow("20/20") << true << QStringLiteral("20") << QStringLiteral("20") << ok;
        QTest::newRow("20/25") << true << QStringLiteral("20") << QStringLiteral("25") << gross;
        QTest::newRow("Limit 0") << true << QStringLiteral("0") << QStringLiteral("15") << positiv;
        QTest::newRow("Limit Wort") << true << QStringLiteral("viel") << QStringLiteral("15") << positiv;
        // Only the field being left is tested for a positive number. The limit is left here, so
        // the unreadable warning level is reported as too large.
        QTest::newRow("Warnung Wort, Limit verlassen") << true << QStringLiteral("20") << QStringLiteral("x") << gross;
        // The same fault in the field being left is reported as not positive.
        QTest::newRow("Warnung 0") << false << QStringLiteral("20") << QStringLiteral("0") << positiv;
        QTest::newRow("Limit Wort, Warnung verlassen") << false << QStringLiteral("viel") << QStringLiteral("15")
                                                       << gross;
        // 20,5 is rounded to the even 20 before the comparison, so 20 is not above it, but 21 in
        // the next row is.
        QTest::newRow("20,5/20") << true << QStringLiteral("20,5") << QStringLiteral("20") << ok;
        QTest::newRow("20,5/21") << false << QStringLiteral("20,5") << QStringLiteral("21") << gross;
    }

    void quota()
    {
        QFETCH(bool, limitVerlassen);
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        // The first argument is the text of the field being left, the other two are always limit
        // and warning level.
        QTEST(int(QuotaPruefen(limitVerlassen ? limit : warnung, limit, warnung)), "befund");
    }

    void office365Paare()
    {
        const QList<Office365Paar>& p = Office365Paare();
        QCOMPARE(p.size(), 5);
        // Each pair takes two configuration lines, first the box and then its pattern: 121 and 122
        // for the first, 129 and 130 for the fifth. The counter therefore moves on twice per pair.
        int zeile = 121;
        for (const Office365Paar& paar : p) {
            QCOMPARE(paar.kastenZeile, zeile++);
            QCOMPARE(paar.feldZeile, zeile++);
        }
        // vorgabe is the text the default button puts into the field; entwurf is what the field
        // shows when the window opens without a configuration. They differ for the first, fourth
        // and fifth pair.
        QCOMPARE(p[0].vorgabe, QStringLiteral("SMTP:%givenName%.%sn%@<domainname>"));
        QCOMPARE(p[1].vorgabe, QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.mail.schule.de"));
        QCOMPARE(p[1].entwurf, p[1].vorgabe);
        QCOMPARE(p[2].vorgabe, QStringLiteral("%givenName%.%sn%"));
        QCOMPARE(p[3].vorgabe, QStringLiteral("%Loginname%@<domainname>"));
        QCOMPARE(p[4].vorgabe, QStringLiteral("%Loginname%@<domainname>"));
        QCOMPARE(p[0].entwurf, QStringLiteral("SMTP:%givenName%.%sn%@"));
        QCOMPARE(p[3].entwurf, QStringLiteral("%givenName%.%sn%@<domain>.de"));
        QCOMPARE(p[4].entwurf, QStringLiteral("%Loginname%@<domain>.de"));
        QVERIFY(p[0].hilfeText.endsWith(
            QStringLiteral("verifiziert ist. @schule.local geht nicht, @schule.de geht, muss aber vom "
                           "Hosting-Administrator der Internetdomäne mit DNS-MX-Einträgen bei Microsoft "
                           "angemeldet werden.")));
    }
};

// Nothing here needs a widget, so the program runs without a GUI application.
QTEST_GUILESS_MAIN(TstImportregeln)
#include "tst_importregeln.moc"
