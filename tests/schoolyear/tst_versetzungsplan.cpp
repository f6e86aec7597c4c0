// Promotion plan files: reading into the shared plan and writing back, as one
// table of file contents; values with ";" and quotes; the bound of 10,000.
#include "core/ansi.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "schoolyear/feldsaetze.h"
#include "schoolyear/versetzungsplan.h"
#include "support/fremdedatei.h"
#include "support/testsupport.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The 14 column names in file order, with the line end included, since the tests compare whole
// files byte by byte. Geboren is a field of the record but not a column here, so it never comes
// from a file.
const QByteArray kKopf = "ADsPath;Loginname;Vorname;Nachname;KlasseAlt;KlasseNeu;HomeAlt;HomeNeu;ProfilAlt;"
                         "ProfilNeu;OUAlt;OUNeu;Status;ProfilArt\r\n";

// One full row as bytes in the ANSI encoding, needed because of the umlauts in the name. The class
// goes into ADsPath, KlasseAlt, HomeAlt and OUAlt, while the new class is fixed at 6a. ProfilAlt
// and ProfilNeu are left empty, so each row also covers empty columns in the middle.
QByteArray zeile(const QString& login, const QString& klasse = QStringLiteral("5a"))
{
    // Both values go in through one arg() call, which replaces in a single pass, so a login
    // holding a percent sign and a digit would not be expanded again.
    return AnsiKodieren(
        QStringLiteral("LDAP://CN=%1,OU=%2,OU=Schule,DC=schule,DC=local;%1;Jörg;Müller;%2;6a;"
                       "\\\\dc01\\homes\\%2\\%1;\\\\dc01\\homes\\6a\\%1;;;"
                       "LDAP://OU=%2,OU=Schule,DC=schule,DC=local;LDAP://OU=6a,OU=Neu,DC=schule,"
                       "DC=local;verplant;Eigenes Profil\r\n")
            .arg(login, klasse));
}

// Field of a record by its column name in the file.
QString feld(const PlanEintrag& e, const QString& name)
{
    const QMap<QString, QString> f = {
        {"ADsPath", e.ADsPath},     {"Loginname", e.Loginname}, {"Vorname", e.Vorname},
        {"Nachname", e.Nachname},   {"KlasseAlt", e.KlasseAlt}, {"KlasseNeu", e.KlasseNeu},
        {"HomeAlt", e.HomeAlt},     {"HomeNeu", e.HomeNeu},     {"ProfilAlt", e.ProfilAlt},
        {"ProfilNeu", e.ProfilNeu}, {"OUAlt", e.OUAlt},         {"OUNeu", e.OUNeu},
        {"Status", e.Status},       {"ProfilArt", e.ProfilArt}, {"Geboren", e.Geboren},
    };
    // An unknown name yields a marker instead of an empty string. Otherwise a misspelt column in a
    // table row that expects an empty value would pass unnoticed.
    return f.value(name, QStringLiteral("<unbekannt>"));
}

// A plan of three records whose every field reads "alt".
void altePlanung()
{
    PlanEintrag alt;
    // Geboren is filled too, although no file has it, so a load that replaces only the file's
    // columns would leave "alt" behind and be noticed.
    for (QString* f : {&alt.Nachname, &alt.Vorname, &alt.Loginname, &alt.ADsPath, &alt.KlasseAlt,
                       &alt.KlasseNeu, &alt.HomeAlt, &alt.HomeNeu, &alt.ProfilAlt, &alt.ProfilNeu,
                       &alt.Geboren, &alt.OUAlt, &alt.OUNeu, &alt.Status, &alt.ProfilArt})
        *f = QStringLiteral("alt");
    PlanEintraegeSetzen({alt, alt, alt});
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds. The rows share the global plan
// in Modul, so a test must set up whatever old content it relies on.
class TestVersetzungsplan : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row, not just once per test function, so no row sees the plan a former one
    // loaded.
    void init() { ModulZuruecksetzen(); }

    // Each file is read into a plan that held other records before, then the
    // plan is written again: the fields read, the count and the bytes written.
    void lesenUndSchreiben_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("felder");     // "record:column=value"
        QTest::addColumn<QByteArray>("geschrieben"); // empty: the same bytes as read

        const QByteArray zwei = kKopf + zeile("mueller.j") + zeile("meier.k", "5b");
        QTest::newRow("Rundlauf byteweise")
            << zwei << 2 << QStringList{"1:Vorname=Jörg",    "1:Nachname=Müller",          "2:KlasseAlt=5b",
                                        "2:Status=verplant", "2:ProfilArt=Eigenes Profil", "1:ProfilAlt="}
            << QByteArray();
        // With no records in the file the count drops to 0, yet record 1 still reads "alt":
        // loading lowers the count and does not wipe what lies above it.
        QTest::newRow("nur Kopf") << kKopf << 0 << QStringList{"1:Loginname=alt"} << QByteArray();
        // An empty file loads successfully as a plan of no records. The expected bytes must be
        // spelled out, because writing adds the header and the result differs from the input.
        QTest::newRow("leere Datei") << QByteArray() << 0 << QStringList{} << kKopf;
        QByteArray kopf13 = kKopf;
        // Only the header loses its last name; the row keeps 14 fields. The 14th still arrives in
        // ProfilArt, so fields go by position, and writing restores the full header.
        kopf13.replace(";ProfilArt", "");
        QTest::newRow("Kopf mit 13 Spalten")
            << kopf13 + zeile("a.b") << 1 << QStringList{"1:Loginname=a.b", "1:ProfilArt=Eigenes Profil"}
            << kKopf + zeile("a.b");
        // Three fields are given, so writing adds 11 separators to the two present, which makes 13
        // for 14 columns. Geboren must turn empty too: the whole record is replaced, not merged
        // with the old one.
        QTest::newRow("kurze Zeile: fehlende Spalten leer")
            << kKopf + "LDAP://CN=x;x.y;Xaver\r\n"
            << 1 << QStringList{"1:Loginname=x.y", "1:Vorname=Xaver", "1:Nachname=",
                                "1:OUNeu=",        "1:Status=",       "1:Geboren="}
            << kKopf + "LDAP://CN=x;x.y;Xaver;;;;;;;;;;;\r\n";
        // Neither the empty line nor the one with two blanks takes a number, so c.d becomes record
        // 2.
        QTest::newRow("Leerzeile ohne Datensatz")
            << kKopf + zeile("a.b") + "\r\n  \r\n" + zeile("c.d") << 2 << QStringList{"2:Loginname=c.d"}
            << kKopf + zeile("a.b") + zeile("c.d");
        // Fields 15 and 16 are dropped on reading and so do not come back when the plan is
        // written.
        QTest::newRow("mehr als 14 Felder") << kKopf + "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16\r\n"
                                            << 1 << QStringList{"1:ADsPath=1", "1:ProfilArt=14"}
                                            << kKopf + "1;2;3;4;5;6;7;8;9;10;11;12;13;14\r\n";
        // A quote counts as closing only before a separator or line end, so "z"q and "offen keep
        // their quotes as text. On writing, such values are enclosed and their quotes doubled:
        // "z"q becomes """z""q".
        QTest::newRow("Anführungszeichen gelesen")
            << kKopf + "\"a;b\";\"x\"\"y\";\"z\"q;\"offen\r\n"
            << 1 << QStringList{"1:ADsPath=a;b", "1:Loginname=x\"y", "1:Vorname=\"z\"q", "1:Nachname=\"offen"}
            << kKopf + "\"a;b\";\"x\"\"y\";\"\"\"z\"\"q\";\"\"\"offen\";;;;;;;;;;\r\n";
        // Reading accepts bare LF, but writing uses CR LF throughout, so this file does not come
        // back unchanged.
        QTest::newRow("nur LF als Zeilenende")
            << QByteArray(kKopf).replace("\r\n", "\n") + "a;b\n"
            << 1 << QStringList{"1:Loginname=b"} << kKopf + "a;b;;;;;;;;;;;;\r\n";
    }
    void lesenUndSchreiben()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, anzahl);
        QFETCH(QStringList, felder);
        QFETCH(QByteArray, geschrieben);
        TestProgrammordner ordner;
        ordner.schreiben(QStringLiteral("Config/plan.csv"), inhalt);
        // Must come before the load, so that fields or records the load fails to replace show up
        // as "alt".
        altePlanung();

        QVERIFY(VersetzungsplanLaden(ordner.datei(QStringLiteral("Config/plan.csv"))));
        QCOMPARE(int(Modul.PlanAnzahl), anzahl);
        for (const QString& f : felder) {
            const int nr = f.section(u':', 0, 0).toInt();
            const QString name = f.section(u':', 1).section(u'=', 0, 0);
            // The expected text is rebuilt with the value actually read and compared as a whole,
            // so a failure shows record and column as well. For "1:Loginname=b" that is record 1,
            // column Loginname.
            QCOMPARE(f.section(u'=', 0, 0) + QLatin1Char('=') + feld(PlanEintragLesen(nr), name), f);
        }
        // Records above the count stay as they were.
        if (anzahl < 3)
            QCOMPARE(PlanEintragLesen(3).Loginname, QStringLiteral("alt"));

        QVERIFY(VersetzungsplanSpeichern(ordner.datei(QStringLiteral("Config/zurueck.csv"))));
        QCOMPARE(ordner.lesen(QStringLiteral("Config/zurueck.csv")),
                 geschrieben.isEmpty() ? inhalt : geschrieben);
    }

    // A value with ";" or a quote comes back as it was, the other columns in
    // place; a line break inside a value becomes a blank.
    void sonderzeichen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("gelesen");
        QTest::newRow("Semikolon im Home-Pfad") << "\\\\dc01\\homes;alt\\5a"
                                                << "\\\\dc01\\homes;alt\\5a";
        QTest::newRow("Anführungszeichen") << "Meier \"Kalle\""
                                           << "Meier \"Kalle\"";
        QTest::newRow("beides, am Anfang") << "\";\""
                                           << "\";\"";
        QTest::newRow("nur ein Anführungszeichen") << "\""
                                                   << "\"";
        // CR and LF are replaced one by one, which is why two blanks stand between a and b.
        QTest::newRow("Zeilenumbruch") << "a\r\nb"
                                       << "a  b";
    }
    void sonderzeichen()
    {
        QFETCH(QString, wert);
        QFETCH(QString, gelesen);
        TestProgrammordner ordner;
        PlanEintrag e;
        e.ADsPath = QStringLiteral("LDAP://CN=a");
        e.Loginname = QStringLiteral("a");
        e.HomeAlt = wert;
        // The value sits in the 4th and the 7th column. An unescaped separator would push OUAlt
        // and Status, which follow, out of place, and a stray line end would change the number of
        // records.
        e.Nachname = wert;
        e.OUAlt = QStringLiteral("LDAP://OU=5a");
        e.Status = QStringLiteral("verplant");
        const QString pfad = ordner.datei(QStringLiteral("plan.csv"));
        QVERIFY(VersetzungsplanSchreiben(pfad, {e, e}));
        bool ok = false;
        const QList<PlanEintrag> zurueck = VersetzungsplanLesen(pfad, &ok);
        QVERIFY(ok);
        QCOMPARE(zurueck.size(), 2);
        for (const PlanEintrag& z : zurueck) {
            QCOMPARE(z.HomeAlt, gelesen);
            QCOMPARE(z.Nachname, gelesen);
            QCOMPARE(z.OUAlt, e.OUAlt);
            QCOMPARE(z.Status, e.Status);
        }
    }

    // The one splitter of the plan files and both undo files: records end at
    // CR LF, CR or LF outside quotes; a quote that does not close stays text.
    void feldsaetze_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("saetze"); // fields joined by "|", "$" when the line had no end
        // The last record has no line end and so carries "$"; the three before it end at CR LF, CR
        // and LF in turn.
        QTest::newRow("CR LF, CR, LF") << "a;b\r\nc\rd;e\nf" << QStringList{"a|b", "c", "d|e", "f$"};
        QTest::newRow("Anführung") << "\"a;b\";\"x\"\"y\";\"z\"q;\n" << QStringList{"a;b|x\"y|\"z\"q|"};
        QTest::newRow("offene Anführung endet mit der Zeile") << "\"a;b\r\n\"c\";d\r\n"
                                                              << QStringList{"\"a|b", "c|d"};
        QTest::newRow("Zeilenende in Anführung") << "\"a\rb\";c\n" << QStringList{"a\rb|c"};
        // The splitter does report an empty line as a record of its own; leaving it out is up to
        // the plan reader.
        QTest::newRow("Leerzeile") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    }
    void feldsaetze()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, saetze);
        QStringList ist;
        for (const Feldsatz& f : FeldsaetzeZerlegen(text))
            ist << f.felder.join(u'|') + (f.beendet ? QString() : QStringLiteral("$"));
        QCOMPARE(ist, saetze);
    }

    // Each record names the line of the text it begins on; line ends inside
    // a quoted value count as lines.
    void feldsatzZeilen()
    {
        QList<int> zeilen;
        for (const Feldsatz& f : FeldsaetzeZerlegen(QStringLiteral("a\r\n\"b\r\nc\rd\ne\";f\r\ng\n\nh")))
            zeilen << f.zeile;
        QCOMPARE(zeilen, (QList<int>{1, 2, 6, 7, 8}));
    }

    // Lines past the 10,000th record are ignored.
    void zehntausendEins()
    {
        TestProgrammordner ordner;
        QByteArray inhalt = kKopf;
        for (int i = 1; i <= 10001; ++i)
            inhalt += "LDAP://CN=s" + QByteArray::number(i) + ";s" + QByteArray::number(i) + "\r\n";
        ordner.schreiben(QStringLiteral("plan.csv"), inhalt);
        QVERIFY(VersetzungsplanLaden(ordner.datei(QStringLiteral("plan.csv"))));
        QCOMPARE(int(Modul.PlanAnzahl), 10000);
        QCOMPARE(PlanEintragLesen(10000).Loginname, QStringLiteral("s10000"));
    }

    void fehlendeDatei()
    {
        TestProgrammordner ordner;
        altePlanung();
        // A failed load returns false and leaves the old plan of three records in force.
        QVERIFY(!VersetzungsplanLaden(ordner.datei(QStringLiteral("gibt-es-nicht.csv"))));
        QCOMPARE(int(Modul.PlanAnzahl), 3);
    }

    void dateinamen()
    {
        TestProgrammordner ordner;
        // Seconds are cut off, not rounded: 9:03:59 gives 09_03. Month, day, hour and minute are
        // padded to two digits, which keeps the names in time order when sorted.
        QCOMPARE(VersetzungsplanDateiname(QDateTime(QDate(2024, 7, 5), QTime(9, 3, 59))),
                 QStringLiteral("Versetzungsplanung_2024_07_05__09_03_Uhr.csv"));
        QCOMPARE(VersetzungsplanDateiname(QDateTime(QDate(2024, 12, 31), QTime(23, 59))),
                 QStringLiteral("Versetzungsplanung_2024_12_31__23_59_Uhr.csv"));
        QCOMPARE(StartplanPfad(2024), ordner.datei(QStringLiteral("Config/Versetzung2024.csv")));
        QCOMPARE(VersetzungsplanOrdner(), ordner.datei(QStringLiteral("Config/Versetzungsplanung")));
    }

    // The yearly start plan names whom the promotion moves. Another tool
    // may place it (owned by root or the program's user); it is read only
    // when nobody but its owner may change it or the folders down to it,
    // and a refusal names the file, the reason and the mend.
    void startplanGeprueft_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("eigene Datei 0644") << QString() << true;
        QTest::newRow("Datei von root 0644") << "root" << true;
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art << false;
        QTest::newRow("Config für alle schreibbar") << "Config 0777" << false;
    }
    void startplanGeprueft()
    {
        QFETCH(QString, art);
        QFETCH(bool, gelesen);
        // The plain file, "root" and "Config 0777" are set up by this test itself; only the other
        // kinds come from the helper, so only they are put to moeglich().
        if (!art.isEmpty() && art != u"root" && art != u"Config 0777" && !fremd::moeglich(art))
            QSKIP("the case cannot be made here");
        if (art == u"root" && ::geteuid() != 0)
            QSKIP("a file of root needs root");
        TestProgrammordner ordner;
        const QByteArray inhalt = kKopf + zeile(QStringLiteral("admin"));
        ordner.schreiben(QStringLiteral("Config/Versetzung2024.csv"), inhalt);
        const QString pfad = StartplanPfad(2024);
        if (art == u"root")
            QCOMPARE(::chown(QFile::encodeName(pfad).constData(), 0, 0), 0);
        else if (art == u"Config 0777")
            QCOMPARE(::chmod(QFile::encodeName(ordner.datei(QStringLiteral("Config"))).constData(), 0777), 0);
        else if (!art.isEmpty())
            QVERIFY(fremd::pflanzen(pfad, art, ordner.datei(QStringLiteral("anderes.csv")), inhalt));
        bool ok = false;
        QString verweigert;
        const QList<PlanEintrag> e = VersetzungsplanLesen(pfad, &ok, &verweigert);
        QCOMPARE(ok, gelesen);
        // The file holds one valid record in every case, so an empty list here comes from the
        // refusal and not from the content.
        QCOMPARE(e.size(), gelesen ? 1 : 0);
        QCOMPARE(verweigert.isEmpty(), gelesen);
        if (!gelesen) {
            QVERIFY2(verweigert.startsWith(QStringLiteral("Datei ") + pfad + QStringLiteral(" wird nicht gelesen: ")),
                     qPrintable(verweigert));
            // The text stops at "ch" so that chmod and chown both match. Kinds whose name starts
            // with "Verweis" are held only to the opening words.
            if (!art.startsWith(u"Verweis"))
                QVERIFY2(verweigert.contains(QStringLiteral(" - Abhilfe: ch")), qPrintable(verweigert));
            // Starting from 0 makes it visible if the load into the shared plan took the record
            // despite returning false.
            Modul.PlanAnzahl = 0;
            QVERIFY(!VersetzungsplanLaden(pfad));
            QCOMPARE(int(Modul.PlanAnzahl), 0);
        }
    }

};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestVersetzungsplan)
#include "tst_versetzungsplan.moc"
