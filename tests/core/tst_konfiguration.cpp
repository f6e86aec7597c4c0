// Configuration array and files: defaults, reading by line number, the
// first-line test, whole-file saves and the secret lines.
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

// A program folder with Config and Logs/Debug and its own secret store.
struct Umgebung {
    // Declared first, so it is built before meldungen and destroyed after it; the constructor body
    // and the helpers below take their paths from it.
    TestProgrammordner ordner;
    // Records the message boxes raised while the configuration code runs. No answers are queued
    // here; the tests only read what was shown.
    MeldungsSkript meldungen;
    Umgebung()
    {
        // Saving does not create Config itself: without this folder the defaults cannot be
        // written, which one test uses on purpose.
        QDir().mkpath(ordner.datei("Config"));
        QDir().mkpath(ordner.datei("Logs/Debug"));
        // Secret entries are kept outside the configuration file, so each test gets a store inside
        // its own folder.
        GeheimnisDateiSetzen(ordner.datei("geheim/g.ini"));
    }
    // The destructor body runs before the members are destroyed, so the store path is taken back
    // while ordner still exists.
    ~Umgebung() { GeheimnisDateiSetzen(QString()); }
    // The list counts from 0 and Modul.Konfiguration from 1: entry n is element n - 1, so entry 18
    // is element 17.
    QStringList dateizeilen() const { return AnsiDateiLesen(DefaultKonfigurationPfad()); }
    QString debuglog() const { return AnsiDekodieren(ordner.lesen("Logs/Debug/Kavrilon_Debuglog.txt")); }
};

// Plays the import window for the code that creates the defaults. It supplies entries 24 and 25
// and two group lists, which end up comma-joined in entries 48 and 50.
class FensterWerte : public ImportFensterWerte {
public:
    std::optional<QString> zeile(int nummer) override
    {
        if (nummer == 25)
            return QStringLiteral("K:");
        if (nummer == 24)
            return QStringLiteral("0");
        // No value means the window has nothing for this entry, and the built-in default is kept.
        // An empty string would be a value.
        return std::nullopt;
    }
    QStringList zugriffGruppen() override { return {"A\\Read", "B\\Full"}; }
    QStringList exportGruppen() override { return {"G1", "G2"}; }
};

const QRegularExpression kDatum(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

} // namespace

// Follows the configuration between Modul.Konfiguration, its file and the secret store. Array
// index and line number are the same, with index 0 left over, so most tests set entries in memory,
// save or read, and compare line by line. Entries 65 and 118 are secrets: the file carries them as
// empty lines and their values come back from the store when the file is read. Most tests that
// touch files begin with an Umgebung, which prepares folders, store and message recording before
// the first call.
class TestKonfiguration : public QObject {
    Q_OBJECT
private slots:
    void defaultsWerdenAngelegt()
    {
        Umgebung u;
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.Konfiguration[11] = QStringLiteral("alt"); // every entry is emptied first
        DefaultKonfigurationAnlegen();

        const QByteArray roh = u.ordner.lesen("Config/default.cfg");
        // One break for each entry, the last included. Empty entries keep their line, because a
        // dropped one would move all later entries to wrong numbers.
        QCOMPARE(roh.count("\r\n"), 150);
        QVERIFY(!roh.contains("\n\n") && roh.endsWith("\r\n"));
        const QStringList z = u.dateizeilen();
        QCOMPARE(z.size(), 150);
        // Creating the defaults fills memory and file alike; no separate read is needed
        // afterwards.
        for (int n = 1; n <= 150; ++n)
            QCOMPARE(Modul.Konfiguration[n], z[n - 1]);

        QVERIFY(z[0].startsWith("Default-Konfigurationsdatei Kavrilon 2023 neu angelegt am "));
        QVERIFY(kDatum.match(z[0]).hasMatch());
        // Keys are line numbers, so key 18 is checked against z[17]. Entry 18 contains the domain
        // controller set above.
        const QMap<int, QString> erwartet{
            {2, ";"},
            {3, "0"},
            {4, "True"},
            {5, "False"},
            {6, "18"},
            {7, "4"},
            {8, QString("0;").repeated(18)},
            {18, "\\\\DC01\\Klassentauschverzeichnisse\\"},
            {22, "SCHULE"},
            {24, "True"},
            {25, "H:"},
            {27, "1"},
            {28, "0"},
            {44, "1"},
            {48, "Administratoren\\Full"},
            {50, ""},
            {59, "7"},
            {63, "1"},
            {64, "0"},
            {89, "True"},
            {90, "True"},
            {91, "True"},
            {92, "True"},
            {100, "1"},
            {120, "False"},
        };
        for (auto it = erwartet.begin(); it != erwartet.end(); ++it)
            QCOMPARE(z[it.key() - 1], it.value());
        // These lines have to exist and be empty. The number is passed as the message, since the
        // check alone would not tell which line failed.
        for (int n : {9, 10, 11, 12, 17, 19, 21, 65, 70, 99, 101, 105, 112, 116, 117, 118, 119, 146, 150})
            QVERIFY2(z[n - 1].isEmpty(), qPrintable(QString::number(n)));

        QCOMPARE(u.meldungen.gezeigt.size(), 1);
        QCOMPARE(u.meldungen.gezeigt[0].text,
                 QStringLiteral("Neue Default-Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(u.meldungen.gezeigt[0].stil, 64);
        QCOMPARE(u.meldungen.gezeigt[0].titel,
                 QStringLiteral("Default-Einstellungen fehlten und wurden angelegt"));
    }

    void defaultsNehmenImportFensterWerte()
    {
        Umgebung u;
        FensterWerte werte;
        // Hands over the address of a local object. It is withdrawn right after the call, before
        // the checks, because a failing check returns early and would leave the pointer behind.
        ImportFensterWerteSetzen(&werte);
        DefaultKonfigurationAnlegen();
        ImportFensterWerteSetzen(nullptr);
        const QStringList z = u.dateizeilen();
        // The groups of a list are joined by commas without spaces, in the order the window gives
        // them.
        QCOMPARE(z[47], QStringLiteral("A\\Read,B\\Full"));
        QCOMPARE(z[49], QStringLiteral("G1,G2"));
        QCOMPARE(z[24], QStringLiteral("K:"));
        QCOMPARE(z[23], QStringLiteral("0"));
        QCOMPARE(z[26], QStringLiteral("1")); // not given by the window: the default stays
        QVERIFY(z[17].isEmpty()); // no domain controller known: no path without a server
    }

    // The class exchange folders' base (entry 18) as the windows show it:
    // made without a domain controller it is built from the one known now.
    void klassentauschBasisordner_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("gezeigt");
        // The function has two results: the text it returns (gezeigt) and what entry 18 contains
        // afterwards (danach). They differ when no server can be filled in.
        QTest::addColumn<QString>("danach");
        const QString vorgabe = QStringLiteral("\\\\DC01\\Klassentauschverzeichnisse\\");
        // A path whose server name is empty: two backslashes, nothing, then the separator. It
        // counts as unset, like an empty entry.
        const QString ohneServer = QStringLiteral("\\\\\\Klassentauschverzeichnisse\\");
        QTest::newRow("leer") << QString() << "DC01" << vorgabe << vorgabe;
        QTest::newRow("ohne Server") << ohneServer << "DC01" << vorgabe << vorgabe;
        QTest::newRow("nur \\\\") << QStringLiteral("\\\\") << "DC01" << vorgabe << vorgabe;
        // Without a domain controller nothing usable can be shown, so the result is empty while
        // the stored entry stays as it is.
        QTest::newRow("ohne Server, kein DC") << ohneServer << "" << QString() << ohneServer;
        QTest::newRow("eigener Server") << QStringLiteral("\\\\FS02\\Tausch\\") << "DC01"
                                        << QStringLiteral("\\\\FS02\\Tausch\\")
                                        << QStringLiteral("\\\\FS02\\Tausch\\");
        // A path without a leading double backslash is a choice of the user as well and is kept,
        // even with a domain controller known.
        QTest::newRow("lokaler Ordner") << QStringLiteral("D:\\Tausch") << "DC01" << QStringLiteral("D:\\Tausch")
                                        << QStringLiteral("D:\\Tausch");
    }
    void klassentauschBasisordner()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, dc);
        QFETCH(QString, gezeigt);
        QFETCH(QString, danach);
        Modul.Konfiguration[18] = eintrag;
        Modul.Domaenencontroller = dc;
        QCOMPARE(KlassentauschBasisordner(), gezeigt);
        // Asking for the folder also writes the completed path back to entry 18 in memory, so a
        // call is not a mere query.
        QCOMPARE(Modul.Konfiguration[18], danach);
    }

    // First start: the defaults are written before the setup names the
    // domain controller; afterwards entry 18 names it.
    void ersterStartOhneDomaenencontroller()
    {
        Umgebung u;
        Modul.Domaenencontroller.clear();
        DefaultKonfigurationAnlegen();
        QVERIFY(u.dateizeilen().value(17).isEmpty());
        // Setting the controller is enough: the next call completes the empty entry from memory,
        // with no new read of the file.
        Modul.Domaenencontroller = QStringLiteral("DC01");
        QCOMPARE(KlassentauschBasisordner(), QStringLiteral("\\\\DC01\\Klassentauschverzeichnisse\\"));
        QCOMPARE(Modul.Konfiguration[18], QStringLiteral("\\\\DC01\\Klassentauschverzeichnisse\\"));
    }

    // An existing file, even one with a wrong header, is left alone.
    void vorhandeneDateiBleibtUnveraendert()
    {
        Umgebung u;
        const QByteArray alt = "kein Kopf\r\nx\r\n";
        u.ordner.schreiben("Config/default.cfg", alt);
        // A value the file does not contain. If it survives, the call neither read the file nor
        // emptied the entries.
        Modul.Konfiguration[2] = QStringLiteral("bleibt");
        DefaultKonfigurationAnlegen();
        QCOMPARE(u.ordner.lesen("Config/default.cfg"), alt);
        QCOMPARE(Modul.Konfiguration[2], QStringLiteral("bleibt"));
        // The defaults would put True here, so an empty entry shows that none were applied.
        QVERIFY(Modul.Konfiguration[89].isEmpty());
        QVERIFY(u.meldungen.gezeigt.isEmpty());
    }

    // A failed write is not reported as success.
    void anlegenOhneConfigOrdnerMeldetFehler()
    {
        Umgebung u;
        // Only Config goes; Logs/Debug stays, so the failure can still be logged and checked
        // below.
        QDir(u.ordner.datei("Config")).removeRecursively();
        DefaultKonfigurationAnlegen();
        QVERIFY(!QFileInfo::exists(DefaultKonfigurationPfad()));
        QCOMPARE(u.meldungen.gezeigt.size(), 1);
        // Success shows its box with style 64, a failure with 16.
        QCOMPARE(u.meldungen.gezeigt[0].stil, 16);
        QVERIFY(u.debuglog().contains(" - Fehler beim Speichern der Konfiguration aufgetreten!\r\n"));
    }

    void rundreiseAller150Eintraege()
    {
        Umgebung u;
        // 151 elements, so that the index equals the line number; element 0 has no line in the
        // file.
        std::array<QString, 151> werte;
        // Starts at 2 because saving writes its own header into entry 1. Every seventh entry is
        // empty, to show that gaps do not shift later lines; the others mix umlauts, the euro
        // sign, backslashes and separators. The secret entries 65 and 118 are set separately
        // below.
        for (int n = 2; n <= 150; ++n)
            werte[n] = n % 7 == 0 ? QString() : QStringLiteral("Wert %1 äöüß € \\\\srv\\x;y,z").arg(n);
        werte[65] = QStringLiteral("Fest!Pass1");
        werte[118] = QStringLiteral("DbGeheim");
        Modul.Konfiguration = werte;
        bool aktion = false;
        // The action runs as part of the save and captures a local variable by reference. It is
        // removed straight after, before a failing check can leave the function.
        KonfigurationGespeichertAktionSetzen([&aktion] { aktion = true; });
        DefaultKonfigurationSpeichern();
        KonfigurationGespeichertAktionSetzen({});
        QVERIFY(aktion);

        // The save puts the new header with its time into memory too, so it can be compared with
        // the first line of the file.
        QVERIFY(
            Modul.Konfiguration[1].startsWith("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am "));
        const QStringList z = u.dateizeilen();
        QCOMPARE(z.size(), 150);
        QCOMPARE(z[0], Modul.Konfiguration[1]);
        // The secrets never reach the file or the log.
        QVERIFY(z[64].isEmpty() && z[117].isEmpty());
        const QByteArray roh = u.ordner.lesen("Config/default.cfg");
        QVERIFY(!roh.contains("Fest!Pass1") && !roh.contains("DbGeheim"));
        QVERIFY(roh.contains("Wert 2 \xE4\xF6\xFC\xDF \x80 \\\\srv\\x;y,z\r\n"));
        QVERIFY(u.debuglog().contains(" - Default-Konfiguration erfolgreich gespeichert!\r\n"));
        QVERIFY(!u.debuglog().contains("Geheim") && !u.debuglog().contains("Pass1"));

        const QString kopf = Modul.Konfiguration[1];
        // Everything is emptied, so each value compared below must come from the file or, for the
        // two secrets, from the store.
        Modul.Konfiguration = {};
        QVERIFY(KonfigurationsdateiLesen(DefaultKonfigurationPfad()));
        werte[1] = kopf;
        for (int n = 1; n <= 150; ++n)
            QCOMPARE(Modul.Konfiguration[n], werte[n]);

        // Emptied secrets stay empty after the next save.
        Modul.Konfiguration[65].clear();
        DefaultKonfigurationSpeichern();
        // A leftover value the read must replace. If reading skipped empty secrets, the x would
        // remain and look like a stored password.
        Modul.Konfiguration[65] = QStringLiteral("x");
        KonfigurationsdateiLesen(DefaultKonfigurationPfad());
        QVERIFY(Modul.Konfiguration[65].isEmpty());
        // Clearing one secret leaves the other stored.
        QCOMPARE(Modul.Konfiguration[118], QStringLiteral("DbGeheim"));
    }

    // Secrets of one file do not leak into another configuration file.
    void geheimnisseGeltenJeDatei()
    {
        Umgebung u;
        Modul.Konfiguration[65] = QStringLiteral("nurA");
        QVERIFY(KonfigurationsdateiSchreiben(u.ordner.datei("Config/a.cfg"), KonfigKopf::Import));
        // The second file is saved with an empty secret, while the store already knows one for the
        // first file.
        Modul.Konfiguration[65].clear();
        QVERIFY(KonfigurationsdateiSchreiben(u.ordner.datei("Config/b.cfg"), KonfigKopf::Import));
        KonfigurationsdateiLesen(u.ordner.datei("Config/a.cfg"));
        QCOMPARE(Modul.Konfiguration[65], QStringLiteral("nurA"));
        // Reading the second file must also clear the value loaded from the first; the store tells
        // the files apart.
        KonfigurationsdateiLesen(u.ordner.datei("Config/b.cfg"));
        QVERIFY(Modul.Konfiguration[65].isEmpty());
        QVERIFY(Modul.Konfiguration[1].startsWith(KonfigKopf::Import));
    }

    // A file of an earlier installation with a password in clear still reads;
    // the next save moves the password out of the file.
    void klartextPasswortWirdUebernommen()
    {
        Umgebung u;
        QByteArray datei = "Default-Konfigurationsdatei alt\r\n";
        // All lines are empty but 118, which holds the password as plain text the way a file
        // without a secret store would.
        for (int n = 2; n <= 150; ++n)
            datei += (n == 118 ? QByteArray("altesDbPw") : QByteArray()) + "\r\n";
        u.ordner.schreiben("Config/default.cfg", datei);
        KonfigurationsdateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(Modul.Konfiguration[118], QStringLiteral("altesDbPw"));
        DefaultKonfigurationSpeichern();
        QVERIFY(!u.ordner.lesen("Config/default.cfg").contains("altesDbPw"));
        // With memory emptied and the password gone from the file, only the secret store can
        // supply it in the next read.
        Modul.Konfiguration = {};
        KonfigurationsdateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(Modul.Konfiguration[118], QStringLiteral("altesDbPw"));
    }

    // When the secret cannot be kept, the file on disk stays as it was.
    void speichernOhneGeheimnisablageLaesstDateiStehen()
    {
        Umgebung u;
        const QByteArray alt = "Default-Konfigurationsdatei x\r\nalt\r\n";
        u.ordner.schreiben("Config/default.cfg", alt);
        // A regular file takes the place where a folder would be needed, so the store path below
        // it cannot be created, whatever rights the user has.
        u.ordner.schreiben("blockiert", "eine Datei, kein Ordner");
        GeheimnisDateiSetzen(u.ordner.datei("blockiert/g.ini"));
        Modul.Konfiguration[65] = QStringLiteral("pw");
        DefaultKonfigurationSpeichern();
        QCOMPARE(u.ordner.lesen("Config/default.cfg"), alt);
        QVERIFY(u.debuglog().contains(" - Fehler beim Speichern der Konfiguration aufgetreten!\r\n"));
        QVERIFY(!u.debuglog().contains("pw\r\n"));
    }

    void ersteZeile_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // null: no file
        QTest::addColumn<bool>("gueltig");
        for (const QString& kopf :
             {KonfigKopf::NeuAngelegt, KonfigKopf::Gespeichert, KonfigKopf::Grundeinstellungen,
              KonfigKopf::Import, KonfigKopf::Uebernommen + "V2019" + KonfigKopf::UebernommenAm})
            QTest::newRow(qPrintable(kopf.left(40)))
                << AnsiKodieren(kopf + "01.02.2024 09:05:03\r\n;\r\n") << true;
        // A default QByteArray is null and means that no file is written; the next row uses an
        // empty but non-null one, which creates a file of zero bytes. The test tells them apart
        // with isNull.
        QTest::newRow("keine Datei") << QByteArray() << false;
        QTest::newRow("leere Datei") << QByteArray("") << false;
        // Only the first line counts; the right word in the second does not help.
        QTest::newRow("leere erste Zeile") << QByteArray("\r\nKonfigurationsdatei\r\n") << false;
        // The comparison is case-sensitive: with a small k the word is not recognised.
        QTest::newRow("Kleinschreibung") << QByteArray("konfigurationsdatei\r\n") << false;
        // The word may stand anywhere in the line, even inside a longer one, and a bare line feed
        // ends the line.
        QTest::newRow("nur LF") << QByteArray("xKonfigurationsdateiy\n;\n") << true;
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBFImport Konfigurationsdatei\r\n") << true;
    }

    void ersteZeile()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gueltig);
        Umgebung u;
        if (!inhalt.isNull())
            u.ordner.schreiben("Config/default.cfg", inhalt);
        QCOMPARE(IstKonfigurationsdatei(DefaultKonfigurationPfad()), gueltig);
    }

    // Reading fills the entries the file has and never more than 150.
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // null: no file
        QTest::addColumn<int>("ersteZeile");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("erwartet"); // entries 1..5; "-" keeps the old value

        QTest::newRow("kurz") << QByteArray("k\r\na\r\nb") << 1 << true
                              << QStringList{"k", "a", "b", "-", "-"};
        QTest::newRow("ab Zeile 2") << QByteArray("k\r\na\r\nb\r\n") << 2 << true
                                    << QStringList{"-", "a", "b", "-", "-"};
        // The empty fourth line clears its entry. That differs from a line the file does not have,
        // which leaves the entry alone.
        QTest::newRow("gemischte Zeilenenden")
            << QByteArray("k\na\rb\r\n\r\nc") << 1 << true << QStringList{"k", "a", "b", "", "c"};
        QTest::newRow("Windows-1252") << QByteArray("k\r\n\x80\x81\xFF\r\n") << 1 << true
                                      << QStringList{"k", AnsiDekodieren("\x80\x81\xFF"), "-", "-", "-"};
        // An empty file is read successfully and changes nothing; a missing one changes nothing
        // either but returns false.
        QTest::newRow("leer") << QByteArray("") << 1 << true << QStringList{"-", "-", "-", "-", "-"};
        QTest::newRow("fehlt") << QByteArray() << 1 << false << QStringList{"-", "-", "-", "-", "-"};
    }

    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, ersteZeile);
        QFETCH(bool, ok);
        QFETCH(QStringList, erwartet);
        Umgebung u;
        if (!inhalt.isNull())
            u.ordner.schreiben("Config/x.cfg", inhalt);
        // The dash marks entries the read does not touch.
        for (int n = 1; n <= 150; ++n)
            Modul.Konfiguration[n] = QStringLiteral("-");
        QCOMPARE(KonfigurationsdateiLesen(u.ordner.datei("Config/x.cfg"), ersteZeile), ok);
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(Modul.Konfiguration[n], erwartet[n - 1]);
        QCOMPARE(Modul.Konfiguration[150], QStringLiteral("-"));
    }

    void zuLangeDateiFuelltNur150()
    {
        Umgebung u;
        QByteArray inhalt;
        for (int n = 1; n <= 200; ++n)
            inhalt += QByteArray::number(n) + "\r\n";
        u.ordner.schreiben("Config/x.cfg", inhalt);
        QVERIFY(KonfigurationsdateiLesen(u.ordner.datei("Config/x.cfg")));
        QCOMPARE(Modul.Konfiguration[150], QStringLiteral("150"));
        QCOMPARE(Modul.Konfiguration[0], QString());
    }

    void einlesenBeimStart_data()
    {
        QTest::addColumn<QByteArray>("zeile1"); // null: no file
        QTest::addColumn<QByteArray>("zeile116");
        QTest::addColumn<bool>("erster");
        QTest::addColumn<int>("useranzahl");
        QTest::newRow("keine Datei") << QByteArray() << QByteArray() << true << 77;
        QTest::newRow("gueltig") << QByteArray("Default-Konfigurationsdatei x") << QByteArray("1234") << false
                                 << 1234;
        // Text that is no number leaves the user count at its former value, 77, rather than
        // setting it to 0.
        QTest::newRow("Zahl unlesbar")
            << QByteArray("Default-Konfigurationsdatei x") << QByteArray("viele") << false << 77;
        QTest::newRow("falscher Kopf") << QByteArray("Konfiguration") << QByteArray("5") << true << 5;
    }

    void einlesenBeimStart()
    {
        QFETCH(QByteArray, zeile1);
        QFETCH(QByteArray, zeile116);
        QFETCH(bool, erster);
        QFETCH(int, useranzahl);
        Umgebung u;
        if (!zeile1.isNull()) {
            QByteArray inhalt = zeile1 + "\r\n";
            for (int n = 2; n <= 150; ++n)
                inhalt += (n == 116 ? zeile116 : QByteArray()) + "\r\n";
            u.ordner.schreiben("Config/default.cfg", inhalt);
        }
        // 77 is neither of the numbers in the files, so it shows whether the count was touched.
        Modul.Useranzahl = 77;
        // Set to true beforehand, because a first start has to clear the flag, not merely leave it
        // unset.
        Modul.KonfigurationGeladen = true;
        QCOMPARE(DefaultKonfigurationEinlesen(), erster);
        QCOMPARE(Modul.ErsterStart, erster);
        QCOMPARE(Modul.KonfigurationGeladen, !erster);
        QCOMPARE(Modul.Useranzahl, useranzahl);
        // The note is expected on a first start only. It also appears for the wrong header, where
        // a file does exist.
        QCOMPARE(u.debuglog().contains(
                     " - Noch keine Default-Konfigurationsdatei vorhanden!\r\nLege sie an...\r\n"),
                 erster);
        if (zeile1.isNull()) // created with its defaults
            QCOMPARE(Modul.Konfiguration[89], QStringLiteral("True"));
    }

    void wahrheitswerte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flag");   // -1: not a truth value
        QTest::addColumn<int>("kasten"); // -1: not a check box value
        QTest::newRow("True") << "True" << 1 << 1;
        QTest::newRow("true") << "true" << 1 << 1;
        QTest::newRow("Wahr") << "Wahr" << 1 << 1;
        QTest::newRow("FALSCH") << "FALSCH" << 0 << 0;
        QTest::newRow("False") << "False" << 0 << 0;
        QTest::newRow("1") << "1" << 1 << 1;
        QTest::newRow("0") << "0" << 0 << 0;
        // As a flag, -1 is true just like 1. The two functions are therefore not interchangeable:
        // the check box column expects no value here.
        QTest::newRow("-1") << "-1" << 1 << -1;
        QTest::newRow("leer") << "" << -1 << -1;
        QTest::newRow("Text") << "ja" << -1 << -1;
    }

    void wahrheitswerte()
    {
        QFETCH(QString, text);
        QFETCH(int, flag);
        QFETCH(int, kasten);
        const auto f = WahrheitswertLesen(text);
        // An optional without a value becomes -1, so one int column can describe true, false and
        // not readable.
        QCOMPARE(f.has_value() ? int(*f) : -1, flag);
        const auto k = KontrollkaestchenLesen(text);
        QCOMPARE(k.value_or(-1), kasten);
        QCOMPARE(FlagText(true), QStringLiteral("True"));
        QCOMPARE(FlagText(false), QStringLiteral("False"));
    }

    // Config/default.cfg sets the bases, prefixes and servers the runs and
    // undos use: planted by another (or reached through a folder another
    // may write) it is neither read nor replaced, the defaults hold, it is
    // no first start, and the refusal names file, reason and mend.
    void fremdeDatei_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art;
        // Here the file stays as written and only its folder is opened to everyone, since whoever
        // may write the folder could exchange the file.
        QTest::newRow("Config für alle schreibbar") << "Config 0777";
    }
    void fremdeDatei()
    {
        QFETCH(QString, art);
        // Some kinds cannot be set up in every environment; those rows are skipped instead of
        // failing.
        if (!fremd::moeglich(art))
            QSKIP("the case cannot be made here");
        Umgebung u;
        Modul.ErsterStart = false;
        QStringList zeilen(KonfigurationZeilen, QString());
        // The header is a valid one, so the refusal further down cannot come from the first-line
        // test.
        zeilen[0] = KonfigKopf::Gespeichert + QStringLiteral("01.01.2026 08:00:00");
        zeilen[1] = QStringLiteral("fremd");
        // Element 139 is entry 140. The defaults leave that entry empty, so a value taken from
        // this file would be noticed.
        zeilen[139] = QStringLiteral("LDAP://OU=Lehrer,DC=schule");
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), zeilen));
        // Kept both as the content to plant and for the comparison at the end.
        const QByteArray vorher = u.ordner.lesen("Config/default.cfg");
        if (art == u"Config 0777")
            QCOMPARE(::chmod(QFile::encodeName(u.ordner.datei("Config")).constData(), 0777), 0);
        else
            QVERIFY(fremd::pflanzen(DefaultKonfigurationPfad(), art, u.ordner.datei("anderes.cfg"), vorher));
        Modul.Konfiguration[2] = QStringLiteral("alt");
        QVERIFY(!KonfigurationsdateiLesen(DefaultKonfigurationPfad()));
        // A refused read must leave memory as it was, not half filled or emptied.
        QCOMPARE(Modul.Konfiguration[2], QStringLiteral("alt"));
        QVERIFY(!IstKonfigurationsdatei(DefaultKonfigurationPfad()));

        // False means no first start, although the first-line test just failed as it does for a
        // missing file. A refused file has to be told apart from a missing one, or the program
        // would treat an existing installation as new.
        QVERIFY(!DefaultKonfigurationEinlesen());
        QVERIFY(!Modul.ErsterStart);
        // The semicolon is the default of entry 2. It replaces alt from above, so the defaults
        // were loaded into memory without the file being used.
        QCOMPARE(Modul.Konfiguration[2], QStringLiteral(";"));
        QVERIFY(Modul.Konfiguration[140].isEmpty());
        const QString grund = KonfigurationVerweigert();
        QVERIFY2(grund.startsWith(QStringLiteral("Datei ") + DefaultKonfigurationPfad() +
                                  QStringLiteral(" wird nicht gelesen: ")),
                 qPrintable(grund));
        // The remedy starts with ch, a command to run, and is expected for all kinds except those
        // whose name begins with Verweis.
        if (!art.startsWith(u"Verweis"))
            QVERIFY2(grund.contains(QStringLiteral(" - Abhilfe: ch")), qPrintable(grund));
        if (!art.startsWith(u"Verweis"))
            QCOMPARE(u.ordner.lesen("Config/default.cfg"), vorher);
    }

};

QTEST_GUILESS_MAIN(TestKonfiguration)
#include "tst_konfiguration.moc"
