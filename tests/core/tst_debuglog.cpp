// Debug log and run logs: exact bytes of header, lines and error block, and
// what happens when the folder or file cannot be written.
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/logdatei.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// Month, day, hour, minute and second all have one digit, so a missing leading zero shows up in
// every comparison.
const QDateTime kZeit(QDate(2024, 2, 1), QTime(9, 5, 3));
const QByteArray kStempel = "2024_02_01__09:05:03";

QByteArray kopf()
{
    return "Logfile Kavrilon angelegt 01.02.2024 09:05:03\r\n" +
           AnsiKodieren(Rechnername() + "  - " + Betriebssystem()) + "\r\n";
}

// Selects the function under test in the data tables, where it travels as an int; a switch in each
// test turns it back into the call.
enum Aufruf { AufrufDebuglog, AufrufLogSchreiben, AufrufZeile, AufrufFehler };

// A run log beside the debug log.
const QString kRunlog = QStringLiteral("Logs/Import_log.txt");

} // namespace

// With the clock fixed, whole files can be compared byte for byte. The data-driven tests send the
// four writing functions through the same steps: prepare folder and file, make one call, then
// check the file and the messages shown. Debuglog, DebuglogZeile and DebuglogFehlerzeile share one
// file below the program folder, while LogSchreiben takes its path from the caller.
class TestDebuglog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        LogUhrSetzen([] { return kZeit; });
    }
    // Takes the fixed clock away again, so it does not outlast the test that needed it.
    void cleanup() { LogUhrSetzen({}); }

    void zeitstempel()
    {
        QCOMPARE(LogZeitstempel(kZeit), QString::fromLatin1(kStempel));
        // The stamp uses a 24-hour clock and two underscores between date and time; the next case
        // adds midnight as 00:00:00 and May as 05.
        QCOMPARE(LogZeitstempel(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))),
                 QStringLiteral("2023_12_31__23:59:59"));
        QCOMPARE(LogZeitstempel(QDateTime(QDate(2023, 5, 7), QTime(0, 0, 0))),
                 QStringLiteral("2023_05_07__00:00:00"));
    }

    void formate_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::addColumn<QString>("ordner");    // folder created before the call
        QTest::addColumn<QByteArray>("vorher"); // existing file content (null: no file)
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mitKopf");
        QTest::addColumn<QByteArray>("zeilen");
        const QString debug = QStringLiteral("Logs/Debug");
        // A null array means that no file exists beforehand. QByteArray("") is empty but not null
        // and stands for an existing file of zero bytes; the two lead to different results.
        const QByteArray keine;
        const QByteArray s = kStempel;

        QTest::newRow("Debuglog legt mit Kopf an")
            << int(AufrufDebuglog) << debug << keine << 0 << "OK Start" << true << s + " - OK Start\r\n";
        // Empty text writes no line, yet the file is still created with its header.
        QTest::newRow("Debuglog leerer Text legt nur Kopf an")
            << int(AufrufDebuglog) << debug << keine << 0 << "" << true << QByteArray();
        QTest::newRow("Debuglog haengt an") << int(AufrufDebuglog) << debug << QByteArray("alt\r\n") << 0
                                            << "neu" << false << "alt\r\n" + s + " - neu\r\n";
        QTest::newRow("Debuglog leerer Text an vorhandene Datei")
            << int(AufrufDebuglog) << debug << QByteArray("alt\r\n") << 0 << "" << false
            << QByteArray("alt\r\n");
        // The literal is split after \xDF because the following "e" is a hex digit and would be
        // read as part of the escape. The bytes F6, DF, 80 and FC are ö, ß, € and ü in
        // Windows-1252.
        QTest::newRow("Debuglog Windows-1252")
            << int(AufrufDebuglog) << debug << keine << 0 << QStringLiteral("Größe € Müller") << true
            << s + " - Gr\xF6\xDF"
                   "e \x80 M\xFCller\r\n";
        // The file exists with zero bytes and gets no header: what counts is whether the file is
        // there, not whether it is empty.
        QTest::newRow("Debuglog Zeilenumbruch bleibt") << int(AufrufDebuglog) << debug << QByteArray("") << 0
                                                       << "a\r\nb" << false << s + " - a\r\nb\r\n";
        // Unlike Debuglog, LogSchreiben writes a line for empty text too, made of the stamp and
        // the separator alone.
        QTest::newRow("LogSchreiben leerer Text")
            << int(AufrufLogSchreiben) << debug << keine << 0 << "" << true << s + " - \r\n";
        QTest::newRow("LogSchreiben haengt an")
            << int(AufrufLogSchreiben) << debug << QByteArray("x\r\n") << 0 << "FEHLER! y" << false
            << "x\r\n" + s + " - FEHLER! y\r\n";
        // DebuglogZeile puts its number in brackets after the text and writes no header, even into
        // a new file.
        QTest::newRow("Zeile ohne Kopf") << int(AufrufZeile) << debug << keine << 310 << "OK Freigabe"
                                         << false << s + " - OK Freigabe (310)\r\n";
        // Only "Logs" exists here, so the call has to create "Debug" itself. Debuglog does not do
        // that, as the rows of nichtSchreibbar show.
        QTest::newRow("Zeile legt Debug-Ordner an")
            << int(AufrufZeile) << "Logs" << keine << -7 << "x" << false << s + " - x (-7)\r\n";
        // The two spaces are right: one ends " - ", the other begins " (0)", with the empty text
        // between them.
        QTest::newRow("Zeile leerer Text")
            << int(AufrufZeile) << debug << keine << 0 << "" << false << s + " -  (0)\r\n";
        // The separator line has a single space after the stamp instead of " - ", followed by 69
        // dashes.
        const QByteArray trenn = s + " " + QByteArray(69, '-') + "\r\n";
        // The block is five stamped lines: separator, line number, text with the error number,
        // user, separator. The error number follows the text without a space, "verweigert(5)",
        // unlike the number of DebuglogZeile.
        QTest::newRow("Fehlerblock") << int(AufrufFehler) << debug << QByteArray("alt\r\n") << 293
                                     << "Zugriff verweigert" << false
                                     << "alt\r\n" + trenn + s + " - !!!FEHLER!!! in Zeile 293\r\n" + s +
                                            " - Zugriff verweigert(5)\r\n" + s + " - User: mmeier\r\n" +
                                            trenn;
        // -32768 is the smallest qint16, so it passes the cast in formate() unchanged and must
        // appear with its sign.
        QTest::newRow("Fehlerblock ohne Kopf, Ordner angelegt")
            << int(AufrufFehler) << "Logs" << keine << -32768 << "" << false
            << trenn + s + " - !!!FEHLER!!! in Zeile -32768\r\n" + s + " - (5)\r\n" + s +
                   " - User: mmeier\r\n" + trenn;
    }

    void formate()
    {
        QFETCH(int, aufruf);
        QFETCH(QString, ordner);
        QFETCH(QByteArray, vorher);
        QFETCH(int, nummer);
        QFETCH(QString, text);
        QFETCH(bool, mitKopf);
        QFETCH(QByteArray, zeilen);

        TestProgrammordner p;
        MeldungsSkript meldungen;
        QVERIFY(QDir().mkpath(p.datei(ordner)));
        const bool runlog = aufruf == AufrufLogSchreiben;
        const QString relativ = runlog ? kRunlog : QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt");
        // Tests for null and not for empty, so that QByteArray("") does create a file of zero
        // bytes.
        if (!vorher.isNull())
            p.schreiben(relativ, vorher);

        switch (aufruf) {
        case AufrufDebuglog: Debuglog(text); break;
        case AufrufLogSchreiben: LogSchreiben(p.datei(kRunlog), text); break;
        case AufrufZeile: DebuglogZeile(qint16(nummer), text); break;
        // The 5 is the error number that the expected block shows as "(5)".
        case AufrufFehler: DebuglogFehlerzeile(qint16(nummer), 5, text, QStringLiteral("mmeier")); break;
        }

        // Compares the whole file, so a header too many, a lost old line or a wrong line end fails
        // as well.
        QCOMPARE(p.lesen(relativ), (mitKopf ? kopf() : QByteArray()) + zeilen);
        QVERIFY(meldungen.gezeigt.isEmpty());
    }

    // A name outside Windows-1252 reaches the log whole: the file turns into
    // UTF-8 with byte-order mark, its old lines kept, and stays so.
    void fremdeZeichenGanz_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::newRow("Debuglog") << int(AufrufDebuglog);
        QTest::newRow("LogSchreiben") << int(AufrufLogSchreiben);
        QTest::newRow("Zeile") << int(AufrufZeile);
        QTest::newRow("Fehlerblock") << int(AufrufFehler);
    }
    void fremdeZeichenGanz()
    {
        QFETCH(int, aufruf);
        TestProgrammordner p;
        MeldungsSkript meldungen;
        QVERIFY(QDir().mkpath(p.datei("Logs/Debug")));
        const bool runlog = aufruf == AufrufLogSchreiben;
        const QString relativ = runlog ? kRunlog : QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt");
        // The old line holds ü as the single byte FC, which is not valid UTF-8. It must be
        // converted along with the rest when the file changes its encoding.
        p.schreiben(relativ, "M\xFCller\r\n");
        const QString name = QStringLiteral("\u0141ukasz Nguy\u1EC5n \u015Eahin");
        switch (aufruf) {
        case AufrufDebuglog: Debuglog(name); break;
        case AufrufLogSchreiben: LogSchreiben(p.datei(kRunlog), name); break;
        case AufrufZeile: DebuglogZeile(1, name); break;
        case AufrufFehler: DebuglogFehlerzeile(1, 5, name, QStringLiteral("mmeier")); break;
        }
        QVERIFY(p.lesen(relativ).startsWith(Utf8Marke()));
        QStringList zeilen = AnsiDateiLesen(p.datei(relativ));
        // Reads as "Müller" only if the old byte FC was rewritten as C3 BC; putting a mark in
        // front of the old bytes would not be enough.
        QCOMPARE(zeilen.first(), QStringLiteral("Müller"));
        // Searches the joined lines because each function surrounds the name differently, and the
        // error block spreads over several lines.
        QVERIFY2(zeilen.join(u'|').contains(name), qPrintable(zeilen.join(u'|')));
        // Later lines follow in UTF-8, without a second mark.
        if (runlog)
            LogSchreiben(p.datei(kRunlog), QStringLiteral("Größe"));
        else
            Debuglog(QStringLiteral("Größe"));
        QCOMPARE(p.lesen(relativ).count(Utf8Marke()), 1);
        zeilen = AnsiDateiLesen(p.datei(relativ));
        // "Größe" would fit Windows-1252, but the line has to follow the encoding the file already
        // has. Written as single bytes it would not read back correctly from a file with the UTF-8
        // mark.
        QCOMPARE(zeilen.last(), QString::fromLatin1(kStempel) + QStringLiteral(" - Größe"));
        QVERIFY(meldungen.gezeigt.isEmpty());
    }

    void spaeterKeinKopfNachZeile()
    {
        TestProgrammordner p;
        QDir().mkpath(p.datei("Logs"));
        // This call creates the file without a header. Debuglog then finds an existing file and
        // adds none either, so the log stays without one.
        DebuglogZeile(1, QStringLiteral("a"));
        Debuglog(QStringLiteral("b"));
        QCOMPARE(p.lesen("Logs/Debug/Kavrilon_Debuglog.txt"),
                 kStempel + " - a (1)\r\n" + kStempel + " - b\r\n");
    }

    // New logs are no one else's to read: 0640 at most.
    void neueLogsNichtFuerAlle()
    {
        TestProgrammordner p;
        QDir().mkpath(p.datei("Logs/Debug"));
        // Returns the permission bits including the set-id and sticky bits, or -1 if the file
        // cannot be examined, so a missing file fails the comparison.
        const auto modus = [&p](const char* relativ) {
            struct stat st {};
            return ::stat(QFile::encodeName(p.datei(QString::fromLatin1(relativ))).constData(), &st) == 0
                       ? int(st.st_mode & 07777)
                       : -1;
        };
        Debuglog(QStringLiteral("a"));
        QCOMPARE(modus("Logs/Debug/Kavrilon_Debuglog.txt"), 0640);
        LogSchreiben(p.datei(kRunlog), QStringLiteral("b"));
        QCOMPARE(modus("Logs/Import_log.txt"), 0640);
        // The file already exists with mode 0640 from the call before. The mode has to drop to
        // 0600 while the content stays, which the last check of this test confirms.
        QVERIFY(LogdateiAnlegen(p.datei(kRunlog), true));
        QCOMPARE(modus("Logs/Import_log.txt"), 0600);
        QVERIFY(p.lesen(kRunlog).endsWith(kStempel + " - b\r\n"));
    }

    void logSchreibenOhneDateiNimmtDebuglog()
    {
        TestProgrammordner p;
        QDir().mkpath(p.datei("Logs/Debug"));
        // An empty path sends the line to the debug log, header included, and fills the unset
        // configuration entry 117 with the "Logs" folder of the program.
        LogSchreiben(QString(), QStringLiteral("OK x"));
        QCOMPARE(Modul.Konfiguration[117], p.pfad() + "Logs");
        QCOMPARE(p.lesen("Logs/Debug/Kavrilon_Debuglog.txt"), kopf() + kStempel + " - OK x\r\n");

        // A set entry 117 stays as it is and gives no path.
        Modul.Konfiguration[117] = QStringLiteral("/anderswo");
        LogSchreiben(QString(), QStringLiteral("y"));
        QCOMPARE(Modul.Konfiguration[117], QStringLiteral("/anderswo"));
        QVERIFY(p.lesen("Logs/Debug/Kavrilon_Debuglog.txt").endsWith(kStempel + " - y\r\n"));
    }

    // Debuglog and LogSchreiben report a failed write; the numbered line and
    // the error block lose it silently. Nothing is written either way.
    void nichtSchreibbar_data()
    {
        // ordner is the folder made beforehand, empty for none. dateiIstOrdner puts a folder where
        // the log file should be. An empty titel means that no exact title is expected; for the
        // calls that report, only its beginning is then checked.
        QTest::addColumn<int>("aufruf");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("dateiIstOrdner");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Debuglog ohne Debug-Ordner")
            << int(AufrufDebuglog) << "Logs" << false << "Fehler: 76 - Pfad nicht gefunden";
        QTest::newRow("LogSchreiben ohne Ordner")
            << int(AufrufLogSchreiben) << "" << false << "Fehler: 76 - Pfad nicht gefunden";
        QTest::newRow("Debuglog Datei gesperrt") << int(AufrufDebuglog) << "Logs/Debug" << true << "";
        // DebuglogZeile can add a missing "Debug" folder but not "Logs" above it, so with neither
        // present nothing is written.
        QTest::newRow("Zeile ohne Logs-Ordner") << int(AufrufZeile) << "" << false << "";
        QTest::newRow("Fehlerblock ohne Logs-Ordner") << int(AufrufFehler) << "" << false << "";
        QTest::newRow("Zeile Datei gesperrt") << int(AufrufZeile) << "Logs/Debug" << true << "";
    }

    void nichtSchreibbar()
    {
        QFETCH(int, aufruf);
        QFETCH(QString, ordner);
        QFETCH(bool, dateiIstOrdner);
        QFETCH(QString, titel);

        TestProgrammordner p;
        MeldungsSkript meldungen;
        if (!ordner.isEmpty())
            QVERIFY(QDir().mkpath(p.datei(ordner)));
        // Asked for only after TestProgrammordner has been set up, because the debug log lies
        // below the program folder. No row creates "fehlt", so LogSchreiben has no folder to write
        // into.
        const QString ziel = aufruf == AufrufLogSchreiben ? p.datei("fehlt/run.txt") : DebuglogPfad();
        if (dateiIstOrdner)
            QVERIFY(QDir().mkpath(ziel)); // a folder in the file's place cannot be opened

        switch (aufruf) {
        case AufrufDebuglog: Debuglog(QStringLiteral("x")); break;
        case AufrufLogSchreiben: LogSchreiben(ziel, QStringLiteral("x")); break;
        case AufrufZeile: DebuglogZeile(1, QStringLiteral("x")); break;
        case AufrufFehler: DebuglogFehlerzeile(1, 2, QStringLiteral("x"), QStringLiteral("u")); break;
        }

        // Holds in both situations, with nothing at the path and with the folder put there on
        // purpose.
        QVERIFY(!QFileInfo(ziel).isFile());
        const bool meldet = aufruf == AufrufDebuglog || aufruf == AufrufLogSchreiben;
        // For the two silent functions the count must be exactly 0, so a message from them fails
        // the test just as a missing one does for the others.
        QCOMPARE(meldungen.gezeigt.size(), meldet ? 1 : 0);
        if (meldet) {
            QCOMPARE(meldungen.gezeigt[0].text, "Fehler beim Schreiben des Logfiles " + ziel);
            QCOMPARE(meldungen.gezeigt[0].stil, 16);
            if (!titel.isEmpty())
                QCOMPARE(meldungen.gezeigt[0].titel, titel);
            else
                QVERIFY(meldungen.gezeigt[0].titel.startsWith("Fehler: "));
        }
    }

    // Every call tries again: once the folder exists the next call writes.
    void naechsterAufrufVersuchtErneut()
    {
        TestProgrammordner p;
        MeldungsSkript meldungen;
        Debuglog(QStringLiteral("a"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QDir().mkpath(p.datei("Logs/Debug"));
        Debuglog(QStringLiteral("b"));
        // The line "a" is lost, not kept for later. The header appears now because the second call
        // is the one that creates the file.
        QCOMPARE(p.lesen("Logs/Debug/Kavrilon_Debuglog.txt"), kopf() + kStempel + " - b\r\n");
    }
};

QTEST_GUILESS_MAIN(TestDebuglog)
#include "tst_debuglog.moc"
