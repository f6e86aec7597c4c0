// The quota windows' rules without a window: volume state from the two
// boxes, MiB and percent texts in German format, reading MiB fields, the state
// of an entry, what the one-user window shows, the remote version check and
// the one-user routines on the embedded file servers.
#include "directory/quotabenutzer.h"
#include "quota/quotabilder.h"
#include "quota/quotafern.h"
#include "core/quotaregeln.h"
#include "quotaschule.h"

#include <QTest>

using namespace quotaschule;

// A slot with a partner ending in _data runs once for each row of that partner. QFETCH finds its
// value by the column name and checks the type, so a renamed or retyped column must be changed in
// both functions.
class TestQuotaregeln : public QObject {
    Q_OBJECT

private slots:
    void statusAusHaken_data()
    {
        QTest::addColumn<bool>("aktivieren");
        QTest::addColumn<bool>("verweigern");
        QTest::addColumn<int>("status");
        // Status 2 needs both boxes. Refusing space has no effect while quotas are off, so the
        // second box alone gives 0, the same as no box at all.
        QTest::newRow("beide") << true << true << 2;
        QTest::newRow("nur aktivieren") << true << false << 1;
        QTest::newRow("keiner") << false << false << 0;
        QTest::newRow("nur verweigern") << false << true << 0;
    }
    void statusAusHaken()
    {
        QFETCH(bool, aktivieren);
        QFETCH(bool, verweigern);
        QFETCH(int, status);
        QCOMPARE(QuotaStatusAusHaken(aktivieren, verweigern), status);
    }

    // Two notations mean "no limit": a negative number, and a value from 1.8E19 upwards. The bound
    // lies a little below 2^64-1 (about 1.845E19), so that value is caught even after rounding to
    // double. Zero is a real limit and must not count as unlimited.
    void unbegrenzt_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<bool>("unbegrenzt");
        QTest::newRow("-1") << -1.0 << true;
        QTest::newRow("negativ") << -0.5 << true;
        QTest::newRow("0") << 0.0 << false;
        QTest::newRow("500 MB") << 500 * MiB << false;
        QTest::newRow("knapp unter 1.8E19") << 1.79e19 << false;
        QTest::newRow("1.8E19") << 1.8e19 << true;
        QTest::newRow("2^64-1") << QuotaUnbegrenztFern << true;
    }
    void unbegrenzt()
    {
        QFETCH(double, bytes);
        QFETCH(bool, unbegrenzt);
        QCOMPARE(QuotaUnbegrenzt(bytes), unbegrenzt);
    }

    void texte()
    {
        // QuotaMBText gives whole MB with dots between the thousands and rounds to the nearest:
        // 0.4 becomes 0 and 2.5 becomes 3.
        QCOMPARE(QuotaMBText(0), QStringLiteral("0 MB"));
        QCOMPARE(QuotaMBText(1000 * MiB), QStringLiteral("1.000 MB"));
        QCOMPARE(QuotaMBText(1234567 * MiB), QStringLiteral("1.234.567 MB"));
        QCOMPARE(QuotaMBText(0.4 * MiB), QStringLiteral("0 MB"));
        QCOMPARE(QuotaMBText(2.5 * MiB), QStringLiteral("3 MB"));
        QCOMPARE(QuotaMBFeld(1000 * MiB), QStringLiteral("1.000"));
        // The decimal form has one place after the comma and no thousands dots, unlike QuotaMBFeld
        // above: 2500.25 becomes 2500,3.
        QCOMPARE(QuotaMBDezimal(500 * MiB), QStringLiteral("500,0"));
        QCOMPARE(QuotaMBDezimal(2500.25 * MiB), QStringLiteral("2500,3"));
        // The percentage is used space over limit, 125 / 1000 = 12,5 %, and may pass 100. Without
        // a limit there is a dash, and a limit of 0 gives an empty text, since nothing can be
        // divided by it.
        QCOMPARE(QuotaProzentText(125 * MiB, 1000 * MiB), QStringLiteral("12,5 %"));
        QCOMPARE(QuotaProzentText(2000 * MiB, 100 * MiB), QStringLiteral("2.000,0 %"));
        QCOMPARE(QuotaProzentText(5 * MiB, KeinQuotaLimit), QStringLiteral(" - "));
        QCOMPARE(QuotaProzentText(5 * MiB, 0), QString());
        QCOMPARE(QuotaStatusTitel(2), QStringLiteral(" - Quotas: Aktiv und zwingend"));
        QCOMPARE(QuotaStatusTitel(1), QStringLiteral(" - Quotas: Aktiv,  aber nicht zwingend"));
        QCOMPARE(QuotaStatusTitel(0), QStringLiteral(" - Quotas: DEAKTIVIERT"));
    }

    // An empty or blank field counts as the number 0, not as an error. Dots are thousands
    // separators and the comma is the decimal sign, so "1.000" is one thousand. Text that holds
    // more than a number, such as a unit, gives no value.
    void zahlLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("wert");
        QTest::newRow("leer") << "" << true << 0.0;
        QTest::newRow("Leerzeichen") << "  " << true << 0.0;
        QTest::newRow("ganz") << "500" << true << 500.0;
        QTest::newRow("Gruppe") << "1.000" << true << 1000.0;
        QTest::newRow("Gruppe und Komma") << "1.000,5" << true << 1000.5;
        QTest::newRow("eine Stelle") << "500,0" << true << 500.0;
        QTest::newRow("mit Blanks") << " 250 " << true << 250.0;
        QTest::newRow("Wort") << "viel" << false << 0.0;
        QTest::newRow("Einheit") << "500 MB" << false << 0.0;
    }
    void zahlLesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        const std::optional<double> gelesen = QuotaZahlLesen(text);
        // Whether there is a value is checked first, because an empty optional must not be
        // dereferenced. In the rows without a number the column wert is only a filler.
        QCOMPARE(gelesen.has_value(), zahl);
        if (zahl)
            QCOMPARE(*gelesen, wert);
    }

    void zahlenImKreis()
    {
        // What a field shows reads back as the same number.
        for (double mb : {0.0, 1.0, 999.0, 1000.0, 25000.0, 1234567.0})
            QCOMPARE(*QuotaZahlLesen(QuotaMBFeld(mb * MiB)), mb);
        // 1500.5 survives the way there and back because it has a single decimal place; a second
        // one would be lost to rounding in QuotaMBDezimal.
        QCOMPARE(*QuotaZahlLesen(QuotaMBDezimal(1500.5 * MiB)), 1500.5);
    }

    // Fixes the order in which the cases are decided. A missing limit comes first, then use above
    // the limit, then use above the warning. Picture 1 is over the limit, 2 is the warning, 3 is
    // in order, and 0 with an empty text is left for the equal cases at the edge.
    void zustand_data()
    {
        QTest::addColumn<double>("belegt");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        QTest::addColumn<int>("bild");
        QTest::addColumn<QString>("text");
        const double K = KeinQuotaLimit;
        QTest::newRow("im Rahmen") << 100 * MiB << 500 * MiB << 400 * MiB << 3 << "OK";
        QTest::newRow("über der Warnschwelle") << 450 * MiB << 500 * MiB << 400 * MiB << 2 << "Warnschwelle erreicht!";
        QTest::newRow("über dem Limit") << 600 * MiB << 500 * MiB << 400 * MiB << 1 << "QUOTA ÜBERSCHRITTEN!";
        QTest::newRow("Limit 0, etwas belegt") << 1.0 << 0.0 << 0.0 << 1 << "QUOTA ÜBERSCHRITTEN!";
        // Nothing used under a limit of 0 is neither above nor below it, so there is no picture
        // and no text. One byte, as in the row before, is already over.
        QTest::newRow("Limit 0, nichts belegt") << 0.0 << 0.0 << 0.0 << 0 << "";
        QTest::newRow("unbegrenzt") << 9000 * MiB << K << K << 3 << "unbegrenzt";
        // An unlimited account stays green even with 9000 MB used against a warning at 100 MB: the
        // missing limit is decided before the warning is looked at.
        QTest::newRow("unbegrenzt mit Warnschwelle") << 9000 * MiB << K << 100 * MiB << 3 << "unbegrenzt";
        QTest::newRow("unbegrenzt fern") << 1.0 << QuotaUnbegrenztFern << QuotaUnbegrenztFern << 3 << "unbegrenzt";
        // KeinQuotaLimit as a warning means there is none. A comparison with the bare negative
        // number would make even an empty account exceed it.
        QTest::newRow("ohne Warnschwelle, leer") << 0.0 << 500 * MiB << K << 3 << "OK";
        QTest::newRow("ohne Warnschwelle") << 450 * MiB << 500 * MiB << K << 3 << "OK";
        QTest::newRow("ohne Warnschwelle, darüber") << 600 * MiB << 500 * MiB << K << 1 << "QUOTA ÜBERSCHRITTEN!";
        // Use equal to the limit is not over it, and not below it either. Only a warning that lies
        // under the used amount still gives a result, as in the last row: 500 used, warning at
        // 400, picture 2.
        QTest::newRow("gleich Limit, Warnung darüber") << 500 * MiB << 500 * MiB << 600 * MiB << 0 << "";
        QTest::newRow("gleich Limit, Warnung gleich") << 500 * MiB << 500 * MiB << 500 * MiB << 0 << "";
        QTest::newRow("gleich Limit, Warnung darunter")
            << 500 * MiB << 500 * MiB << 400 * MiB << 2 << "Warnschwelle erreicht!";
    }
    void zustand()
    {
        QFETCH(double, belegt);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        QFETCH(int, bild);
        QFETCH(QString, text);
        const QuotaZustand z = QuotaZustandBestimmen(belegt, limit, warnung);
        QCOMPARE(z.bild, bild);
        QCOMPARE(z.text, text);
    }

    // The remainder is limit minus used space, given in MB and as a share of the limit: 1000 - 250
    // = 750 MB = 75 %. It goes negative when the limit is passed, so 1200 of 1000 MB shows -200 MB
    // = -20 %.
    void benutzerAnzeige_data()
    {
        QTest::addColumn<double>("belegt");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        QTest::addColumn<QString>("verbraucht");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("limitFeld");
        QTest::addColumn<QString>("warnungFeld");
        QTest::addColumn<int>("bild");
        const double K = KeinQuotaLimit;
        QTest::newRow("im Rahmen") << 250 * MiB << 1000 * MiB << 800 * MiB << "250 MB" << "750,0 MB = 75,0 %"
                                   << "1.000" << "800" << 3;
        QTest::newRow("über der Warnschwelle") << 900 * MiB << 1000 * MiB << 800 * MiB << "900 MB"
                                               << "100,0 MB = 10,0 %" << "1.000" << "800" << 2;
        QTest::newRow("über dem Limit") << 1200 * MiB << 1000 * MiB << 800 * MiB << "1.200 MB"
                                        << "-200,0 MB = -20,0 %" << "1.000" << "800" << 1;
        // A missing warning leaves its field empty instead of showing 0, because 0 is a threshold
        // of its own.
        QTest::newRow("ohne Warnschwelle") << 10 * MiB << 100 * MiB << K << "10 MB" << "90,0 MB = 90,0 %" << "100"
                                           << "" << 3;
        QTest::newRow("unbegrenzt") << 5000 * MiB << K << K << "5.000 MB" << "unbegrenzt! " << "" << "" << 3;
        // With a limit of 0 there is no percentage, so the remainder stays empty. The picture is 3
        // here, while QuotaZustandBestimmen gives 0 for the same numbers; the two functions are
        // not interchangeable in this case.
        QTest::newRow("Limit 0") << 0.0 << 0.0 << 0.0 << "0 MB" << "" << "0" << "0" << 3;
    }
    void benutzerAnzeige()
    {
        QFETCH(double, belegt);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        QFETCH(QString, verbraucht);
        QFETCH(QString, rest);
        QFETCH(QString, limitFeld);
        QFETCH(QString, warnungFeld);
        QFETCH(int, bild);
        const QuotaBenutzerAnzeige a = QuotaBenutzerAnzeigeBerechnen(belegt, limit, warnung);
        QCOMPARE(a.verbraucht, verbraucht);
        QCOMPARE(a.rest, rest);
        QCOMPARE(a.limitFeld, limitFeld);
        QCOMPARE(a.warnungFeld, warnungFeld);
        QCOMPARE(a.bild, bild);
        // The flag follows the limit alone: an account with a limit but no warning is not
        // unlimited.
        QCOMPARE(a.unbegrenzt, QuotaUnbegrenzt(limit));
    }

    void laufwerke()
    {
        // The root is built from drive letter and colon, and a volume label after them is dropped.
        // The letter keeps its case. Text that does not start with a drive gives an empty root, so
        // callers have to expect one.
        QCOMPARE(QuotaVolumeWurzel(QStringLiteral("c: [System]")), QStringLiteral("c:\\"));
        QCOMPARE(QuotaVolumeWurzel(QStringLiteral("D:")), QStringLiteral("D:\\"));
        QCOMPARE(QuotaVolumeWurzel(QString()), QString());
        QCOMPARE(QuotaVolumeWurzel(QStringLiteral("\\\\x")), QString());
        QVERIFY(QuotaLaufwerkGueltig(QStringLiteral("C:")));
        QVERIFY(QuotaLaufwerkGueltig(QStringLiteral("d:")));
        // A valid drive is exactly one letter and a colon. A trailing backslash or blank, a second
        // letter, a digit or a share path makes it invalid; nothing is trimmed or cut to fit.
        for (const char* t : {"", "C", "C:\\", "CD:", "1:", "C:' OR '1'='1", "C: ", "\\\\FS01\\D$"})
            QVERIFY2(!QuotaLaufwerkGueltig(QString::fromUtf8(t)), t);
        // One MB is 1048576 bytes here: 500 * 1048576 = 524288000.
        QCOMPARE(QuotaBytesAusMB(500), 524288000.0);
        QCOMPARE(QuotaBytesAusMB(400), 419430400.0);
    }

    // Quotas can be set remotely from version 5.1 on. The build number in brackets plays no part,
    // and a version that cannot be read gives no answer instead of a no.
    void fernVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("ergebnis"); // 1 yes, 0 no, -1 unreadable
        QTest::newRow("2019") << "10.0 (17763)" << 1;
        QTest::newRow("2003") << "5.2 (3790)" << 1;
        QTest::newRow("XP") << "5.1" << 1;
        QTest::newRow("2000") << "5.0 (2195)" << 0;
        QTest::newRow("NT4") << "4.0" << 0;
        QTest::newRow("leer") << "" << -1;
        QTest::newRow("Text") << "unbekannt" << -1;
    }
    void fernVersion()
    {
        QFETCH(QString, version);
        QFETCH(int, ergebnis);
        const std::optional<bool> m = QuotaFernSetzenMoeglich(version);
        // Folds the three outcomes into one number, so that "unreadable" stays distinct from "not
        // possible" in the comparison.
        QCOMPARE(m.has_value() ? int(*m) : -1, ergebnis);
    }

    void rechnerSystem()
    {
        Schule s;
        // Adds a computer with an old version next to those the school already has, so the values
        // read below must belong to the name asked for.
        s.server(QStringLiteral("ALT01"), QStringLiteral("Windows 2000 Server"), QStringLiteral("5.0 (2195)"));
        const RechnerSystem fs01 = RechnerSystemLesen(FS01);
        QVERIFY(fs01.gelesen);
        QCOMPARE(fs01.system, QStringLiteral("Windows Server 2019 Standard"));
        QCOMPARE(fs01.version, QStringLiteral("10.0 (17763)"));
        QCOMPARE(RechnerSystemLesen(QStringLiteral("ALT01")).version, QStringLiteral("5.0 (2195)"));
        // An unknown computer is reported by gelesen being false together with an error text, so
        // callers can tell it from a computer whose version is empty.
        const RechnerSystem fehlt = RechnerSystemLesen(QStringLiteral("FS99"));
        QVERIFY(!fehlt.gelesen);
        QVERIFY(!fehlt.fehler.isEmpty());
        // A name that is no computer name reaches no directory path.
        QVERIFY(!RechnerSystemLesen(QStringLiteral("FS01,user")).gelesen);
        // Comma and slash separate the parts of a directory path. A name holding one must fail
        // before it is used to build such a path.
        QVERIFY(!RechnerSystemLesen(QStringLiteral("SCHULE/FS01")).gelesen);
    }

    void einBenutzer()
    {
        Schule s;
        // mmeier gets used space, a limit and a warning; lkrause gets 0 bytes and nothing else,
        // and so has no entry on the volume. The steps below need this difference.
        s.schueler(QStringLiteral("mmeier"), 3 * 1048576, 500 * MiB, 400 * MiB);
        s.schueler(QStringLiteral("lkrause"), 0);
        DateiErgebnis f;
        const auto e = QuotaBenutzerLesen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\mmeier"), &f);
        QVERIFY(e);
        QCOMPARE(e->limit, 500 * MiB);
        QCOMPARE(e->warnung, 400 * MiB);
        QCOMPARE(e->belegt, qint64(3 * 1048576));
        QVERIFY(!QuotaBenutzerLesen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\lkrause"), &f));
        // A missing entry has its own error number, so callers can tell it from a failed access.
        QCOMPARE(f.nummer, VBFehler::KeinEintrag);

        // Blanks around the account are trimmed, and the drive may be given as a root with a
        // backslash. The result is then read from the file server itself, so the check does not
        // rest on QuotaBenutzerLesen.
        QVERIFY(QuotaBenutzerSetzen(QStringLiteral("d:\\"), QStringLiteral(" SCHULE\\mmeier "), 1000 * MiB,
                                    KeinQuotaLimit)
                    .ok());
        QCOMPARE(s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto("mmeier"))->limit, 1000 * MiB);
        // Without `anlegen` an account without an entry keeps having none.
        QVERIFY(!QuotaBenutzerSetzen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\lkrause"), MiB, MiB).ok());
        QVERIFY(!s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto("lkrause")));
        // With the last argument true a missing entry is created and then given its values. The
        // drive works without the backslash as well.
        QVERIFY(QuotaBenutzerSetzen(QStringLiteral("d:"), QStringLiteral("SCHULE\\lkrause"), 500 * MiB, 400 * MiB, true)
                    .ok());
        const auto neu = s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto("lkrause"));
        QVERIFY(neu);
        QCOMPARE(neu->limit, 524288000.0);
        QCOMPARE(neu->warnung, 419430400.0);
        // The routines work on the computer the program runs on.
        s.fs->lokalerRechnerSetzen(FS01);
        // The entry of mmeier lies on DC01. Once FS01 is the local computer, the same call looks
        // there and finds nothing.
        QVERIFY(!QuotaBenutzerLesen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\mmeier")));
    }

    void bilder()
    {
        // Keins means no picture at all, not an empty square, so callers can test for null.
        QVERIFY(QuotaMarke(QuotaBild::Keins, 16).isNull());
        QVERIFY(QuotaSymbol(QuotaBild::Keins).isNull());
        for (int b : {QuotaBild::Rot, QuotaBild::Gelb, QuotaBild::Gruen}) {
            const QImage bild = QuotaMarke(b, 16).toImage();
            QCOMPARE(bild.size(), QSize(16, 16));
            QVERIFY(!QuotaSymbol(b).isNull());
        }
        // Red, yellow and green differ where the lamp is.
        const QColor rot = QuotaMarke(QuotaBild::Rot, 16).toImage().pixelColor(8, 8);
        const QColor gruen = QuotaMarke(QuotaBild::Gruen, 16).toImage().pixelColor(8, 8);
        // Compares the colour channels with each other instead of with fixed values, so another
        // shade of red or green still passes.
        QVERIFY(rot.red() > rot.green());
        QVERIFY(gruen.green() > gruen.red());
    }
};

// The pictures need a GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestQuotaregeln)
#include "tst_quotaregeln.moc"
