// The comparison file without windows: one class list in three encodings,
// a hostile file with the text qualifier on and off, quoting rules, the
// column-number checks, the comparison file table and the table's limit.
#include "core/ansi.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "schoolyear/abgleichsdatei.h"
#include "support/testsupport.h"

#include <QTest>

namespace {

// A class list of the school office that Windows-1252 can hold.
const QStringList kKlasse = {
    QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum"),
    QStringLiteral("Müller;Lena;7a;01.02.2010"),
    QStringLiteral("Weiß;Jonas;7a;12.11.2009"),
    QStringLiteral("Özdemir;Renée;7b;30.06.2010"),
    QStringLiteral("Großmann;José;7b;05.05.2010"),
};
// Pupils whose names need UTF-8: beyond Windows-1252, and beyond U+FFFF.
const QStringList kNurUtf8 = {
    QStringLiteral("Nguyễn;Minh;7c;14.03.2010"),
    QStringLiteral("Łukasz-Kowalski;Łukasz;7c;21.09.2009"),
    QStringLiteral("Lin𠀋;Mei;7c;02.01.2010"),
};

// Builds the bytes of a file with CRLF after each line, the last included. Any name other than
// "ansi" and "utf8bom" gives UTF-8 without a mark.
QByteArray kodiert(const QStringList& zeilen, const QString& kodierung)
{
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (kodierung == QLatin1String("ansi"))
        return AnsiKodieren(text);
    if (kodierung == QLatin1String("utf8bom"))
        return Utf8Marke() + text.toUtf8();
    return text.toUtf8();
}

// Lines 1 to 14 of a hostile export, with mixed line ends.
QByteArray feindlicheDatei()
{
    QStringList felder51;
    for (int i = 1; i <= 51; ++i)
        felder51 << QStringLiteral("f%1").arg(i);
    QByteArray d;
    // The number behind each line is the one the expected faults and records refer to. A lone CR,
    // a lone LF and CRLF each end one line, so adding or removing a line here shifts the numbers
    // in feindlich_data().
    d += "Nachname,Vorname,Klasse,Geburtsdatum\r\n";                          // 1
    d += QStringLiteral("Müller,Lena,7a,01.02.2010\n").toUtf8();              // 2
    d += "\"Schmidt, Jr.\",Paul,7a,02.03.2010\r";                             // 3 quoted comma, CR only
    d += "\"Meier \"\"Mo\"\"\",Anna,7b,03.04.2010\r\n";                       // 4 doubled quotes
    d += "O'Brien,Sean,7b,04.05.2010\n";                                      // 5 apostrophe
    d += "\r\n";                                                              // 6 empty
    d += QStringLiteral("\"Nguyễn\r\nVan\",Minh,8a,05.06.2010\r\n").toUtf8(); // 7-8 quoted line break
    d += QStringLiteral("Weiß,\"Jonas,8a,06.07.2010\r").toUtf8();             // 9 open quote
    d += QStringLiteral("Łukasz-Kowalski,Łukasz,8b,07.08.2010\n").toUtf8();   // 10
    // The literal is split because "e" is a hexadecimal digit: written in one piece, the escape
    // \xDF would run on into it. The two bytes are ü and ß in Windows-1252 and form no valid
    // UTF-8.
    d += "Gr\xFC\xDF"
         "e,Tom,8b,08.09.2010\r\n";                           // 11 no UTF-8
    d += felder51.join(QLatin1Char(',')).toUtf8() + "\r\n";   // 12 51 fields
    d += "Nur,Drei,Felder\r";                                 // 13 wrong count
    // The missing line end checks that the last record is still delivered when the file simply
    // stops.
    d += QStringLiteral("Schulz,Zoé,9a,09.10.2010").toUtf8(); // 14 no line end
    return d;
}

QList<QStringList> felderVon(const AbgleichLesung& l)
{
    QList<QStringList> f;
    for (const AbgleichSatz& s : l.datensaetze)
        f << s.felder;
    return f;
}

// A record that spans several lines counts with the line it starts on.
QList<int> zeilenVon(const AbgleichLesung& l)
{
    QList<int> z;
    for (const AbgleichSatz& s : l.datensaetze)
        z << s.zeile;
    return z;
}

} // namespace

// The tests share the global state in Modul and the plan entries, while the files live in a folder
// that is made anew around each test.
class TstAbgleichsdatei : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;

    // Writes under a name relative to the program folder and returns the full path, which is what
    // the reading functions are given.
    QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("Import/abgleich.csv"))
    {
        m_ordner->schreiben(name, inhalt);
        return m_ordner->datei(name);
    }

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each test function, so no
    // row finds the files of the one before.
    void init() { m_ordner = std::make_unique<TestProgrammordner>(); }
    void cleanup() { m_ordner.reset(); }

    void kodierungen_data()
    {
        QTest::addColumn<QString>("kodierung");
        QTest::newRow("Windows-1252") << "ansi";
        QTest::newRow("UTF-8") << "utf8";
        QTest::newRow("UTF-8 mit Marke") << "utf8bom";
    }

    // The same list in each encoding gives the same records and keys; the
    // names beyond Windows-1252 come through whole from UTF-8.
    void kodierungen()
    {
        QFETCH(QString, kodierung);
        const bool ansi = kodierung == QLatin1String("ansi");
        // The extra names would turn into "?" in Windows-1252 and could not compare equal, so only
        // the UTF-8 rows carry them.
        const QStringList zeilen = ansi ? kKlasse : kKlasse + kNurUtf8;
        const QString pfad = datei(kodiert(zeilen, kodierung));

        const AbgleichdateiArt art = AbgleichdateiUntersuchen(pfad);
        QCOMPARE(int(art.zustand), int(AbgleichdateiZustand::Lesbar));
        // UTF-8 has to be recognised both with and without the mark in front.
        QCOMPARE(art.utf8, !ansi);
        QCOMPARE(art.ersteZeile, kKlasse.first()); // no mark in front

        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(";");
        // The reader is told the encoding that the examination found, so a wrong finding would
        // also show in the fields compared below.
        o.utf8 = art.utf8;
        o.feldnamen = true;
        QCOMPARE(AbgleichErsterSatz(pfad, o), kKlasse.first().split(u';'));
        const AbgleichLesung l = AbgleichdateiLesen(pfad, o, 4);
        QVERIFY(l.gelesen);
        QCOMPARE(l.fehler, QStringList());
        // The header line is no record: five lines give four records, and with the UTF-8 names
        // eight lines give seven.
        QCOMPARE(l.datensaetze.size(), zeilen.size() - 1);
        // Starts at 1 to pass over the header, so line r of the list is record r - 1.
        for (int r = 1; r < zeilen.size(); ++r) {
            const QStringList f = zeilen.at(r).split(u';');
            QCOMPARE(l.datensaetze.at(r - 1).felder, f);
            const auto zeile = AbgleichZeileBilden(l.datensaetze.at(r - 1).felder, {1, 2, 3, 4});
            // The key joins surname, first name and birth date, for example
            // "MüllerLena01.02.2010". The class stays out of it, since that is what changes from
            // one year to the next.
            QCOMPARE(zeile[4], f.at(0) + f.at(1) + f.at(3));
        }
        // Read without header line, the header is the first record.
        o.feldnamen = false;
        QCOMPARE(AbgleichdateiLesen(pfad, o, 4).datensaetze.first().felder, kKlasse.first().split(u';'));
    }

    void feindlich_data()
    {
        QTest::addColumn<bool>("textbegrenzung");
        QTest::addColumn<QList<int>>("zeilen");
        QTest::addColumn<QStringList>("nachnamen");
        QTest::addColumn<QStringList>("fehler");
        QTest::newRow("mit Textbegrenzung")
            << true << QList<int>{2, 3, 4, 5, 7, 10, 14}
            << QStringList{"Müller",     "Schmidt, Jr.",    "Meier Mo", "O'Brien",
                           "Nguyễn Van", "Łukasz-Kowalski", "Schulz"}
            << QStringList{"Leere Zeile in Importdatei! (Zeile 6)",
                           "Anführungszeichen nicht geschlossen in Zeile 9",
                           "Zeile 11 ist kein gültiges UTF-8", "Mehr als 50 Datenfelder in Zeile 12",
                           "Falsche Anzahl der Datenfelder in Zeile 13"};
        // Without it every quote is plain text: a quoted comma splits, the
        // quoted line break is two lines, the open quote is no fault.
        QTest::newRow("ohne Textbegrenzung")
            << false << QList<int>{2, 4, 5, 8, 9, 10, 14}
            << QStringList{"Müller", "Meier Mo", "O'Brien", "Van", "Weiß", "Łukasz-Kowalski", "Schulz"}
            << QStringList{
                   "Falsche Anzahl der Datenfelder in Zeile 3", "Leere Zeile in Importdatei! (Zeile 6)",
                   "Falsche Anzahl der Datenfelder in Zeile 7", "Zeile 11 ist kein gültiges UTF-8",
                   "Mehr als 50 Datenfelder in Zeile 12",       "Falsche Anzahl der Datenfelder in Zeile 13"};
    }

    // Every sound record is read, every bad line named by its number.
    void feindlich()
    {
        QFETCH(bool, textbegrenzung);
        QFETCH(QList<int>, zeilen);
        QFETCH(QStringList, nachnamen);
        QFETCH(QStringList, fehler);
        const QString pfad = datei(feindlicheDatei());
        const AbgleichdateiArt art = AbgleichdateiUntersuchen(pfad);
        QVERIFY(art.utf8); // one broken line does not make it Windows-1252
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(",");
        o.utf8 = art.utf8;
        o.feldnamen = true;
        o.textbegrenzung = textbegrenzung;
        const AbgleichLesung l = AbgleichdateiLesen(pfad, o, 4);
        // Checking line numbers and not just a count shows that a fault neither shifts the
        // numbering nor takes a neighbouring record with it.
        QCOMPARE(zeilenVon(l), zeilen);
        QStringList erste;
        for (const QStringList& f : felderVon(l)) {
            QCOMPARE(f.size(), 4);
            erste << f.first();
        }
        QCOMPARE(erste, nachnamen);
        // The faults are expected in the order of their lines, whatever their kind.
        QCOMPARE(l.fehler, fehler);
        QCOMPARE(felderVon(l).last(), (QStringList{"Schulz", "Zoé", "9a", "09.10.2010"}));
    }

    void zerlegen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trennzeichen");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<bool>("offen");
        // Two separators in a row give an empty field, so the positions of the later columns hold.
        QTest::newRow("schlicht") << "a;b;;c"
                                  << ";" << QStringList{"a", "b", "", "c"} << false;
        QTest::newRow("Trennzeichen in Anführung") << "\"a;b\";c"
                                                   << ";" << QStringList{"a;b", "c"} << false;
        // Within a quoted field a doubled quote stands for one quote character, which the splitter
        // keeps.
        QTest::newRow("verdoppelt") << "\"a\"\"b\";c"
                                    << ";" << QStringList{"a\"b", "c"} << false;
        // Blanks around the quotes stay in the field and do not stop the quoting: the quotes go,
        // the separator between them is protected, and " a;b " keeps a blank at each end.
        QTest::newRow("Blanks vor der Anführung") << " \"a;b\" ;c"
                                                  << ";" << QStringList{" a;b ", "c"} << false;
        // A quote opens a quoted field only at its start, blanks aside; after other text it is an
        // ordinary character, so the separator behind it still splits.
        QTest::newRow("Anführung mitten im Feld") << "O\"Neil;c"
                                                  << ";" << QStringList{"O\"Neil", "c"} << false;
        // With no closing quote the rest of the text, separators included, becomes one field, and
        // the flag reports it.
        QTest::newRow("offen") << "\"a;b"
                               << ";" << QStringList{"a;b"} << true;
        // The separator is compared as a whole string, not character by character.
        QTest::newRow("mehrstelliges Trennzeichen") << "a||\"b||c\"||d"
                                                    << "||" << QStringList{"a", "b||c", "d"} << false;
        // Empty text gives no field at all, not one empty field.
        QTest::newRow("leer") << ""
                              << ";" << QStringList{} << false;
    }

    void zerlegen()
    {
        QFETCH(QString, text);
        QFETCH(QString, trennzeichen);
        QFETCH(QStringList, felder);
        QFETCH(bool, offen);
        // Set to the opposite of what is expected, so the test fails if the splitter leaves the
        // flag untouched in either case.
        bool istOffen = !offen;
        QCOMPARE(AbgleichzeileZerlegen(text, trennzeichen, true, &istOffen), felder);
        QCOMPARE(istOffen, offen);
    }

    // The numbers stand for surname, first name, class and birth date, counted from 1. Rows with
    // two faults at once fix which one is reported: a number beyond the last column first, then a
    // repeated number, then 0.
    void feldnummern_data()
    {
        QTest::addColumn<QList<int>>("nummern");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<QString>("grund");
        const QString gleich = QStringLiteral("Gleiche Datenfeldnummern bei Feldzuweisung");
        const QString falsch = QStringLiteral("Falsche Spaltenzahl bei Feldzuweisung");
        const QString null = QStringLiteral("Spaltenzahl 0 bei Feldzuweisung");
        QTest::newRow("richtig") << QList<int>{1, 2, 3, 4} << 4 << QString();
        QTest::newRow("Paar (3,4) gleich") << QList<int>{1, 2, 3, 3} << 4 << gleich;
        QTest::newRow("Geburtsdatum 0") << QList<int>{1, 2, 3, 0} << 4 << null;
        QTest::newRow("Geburtsdatum zu groß") << QList<int>{1, 2, 3, 9} << 5 << falsch;
        // The 5 exceeds four columns and the 1 occurs twice; the range fault has to win.
        QTest::newRow("Bereich vor gleichem Paar") << QList<int>{5, 1, 2, 1} << 4 << falsch;
        QTest::newRow("Nachname 0") << QList<int>{0, 1, 2, 3} << 4 << null;
        // Here repetition wins over zero, although each number is 0 as well.
        QTest::newRow("alle 0") << QList<int>{0, 0, 0, 0} << 4 << gleich;
        // With no columns read even number 1 is out of range, so a valid assignment is refused
        // until a file has been read.
        QTest::newRow("nichts gelesen") << QList<int>{1, 2, 3, 4} << 0 << falsch;
    }

    void feldnummern()
    {
        QFETCH(QList<int>, nummern);
        QFETCH(int, spalten);
        QFETCH(QString, grund);
        // An empty text means that the assignment is accepted.
        QCOMPARE(AbgleichFeldnummernPruefen({nummern[0], nummern[1], nummern[2], nummern[3]}, spalten),
                 grund);
    }

    // Blanks are skipped and digits read up to the first other character. Text without a leading
    // digit gives 0, which AbgleichFeldnummernPruefen refuses as a column number.
    void zahlwert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert");
        QTest::newRow("Ziffer") << "3" << 3;
        QTest::newRow("zweistellig mit Blanks") << " 12 " << 12;
        QTest::newRow("Ziffern vor Buchstaben") << "4a" << 4;
        QTest::newRow("keine Ziffer") << "x" << 0;
        QTest::newRow("leer") << "" << 0;
    }

    void zahlwert()
    {
        QFETCH(QString, text);
        QFETCH(int, wert);
        QCOMPARE(AbgleichZahlwert(text), wert);
    }

    void tabellenzeile_data()
    {
        QTest::addColumn<QStringList>("felder");
        // The fifth value is the key. It is built from the fields before trimming, so " D'Angelo "
        // keeps its blanks there while column 1 loses them; the enclosing apostrophes of 'Anna'
        // are gone in both.
        QTest::addColumn<QStringList>("erwartet"); // columns 1 to 5
        // Names keep their apostrophes as the import does; only an enclosing pair goes.
        QTest::newRow("Apostroph im Namen")
            << QStringList{" D'Angelo ", "'Anna'", "7:a", "01.02.2010"}
            << QStringList{"D'Angelo", "Anna", "7a", "01.02.2010", " D'Angelo Anna01.02.2010"};
        // A date keeps its separators, whichever the file uses.
        QTest::newRow("Datum mit Schrägstrichen")
            << QStringList{"Müller", "Lena", "7a", "01/02/2010"}
            << QStringList{"Müller", "Lena", "7a", "01/02/2010", "MüllerLena01/02/2010"};
        // Day and month are not padded either: "1-2-2010" enters the column and the key just as
        // the file has it.
        QTest::newRow("Datum mit Bindestrichen")
            << QStringList{"Müller", "Lena", "7a", "1-2-2010"}
            << QStringList{"Müller", "Lena", "7a", "1-2-2010", "MüllerLena1-2-2010"};
        // "?" for a letter the file could not hold stays, so the planner sees it.
        QTest::newRow("Fragezeichen im Namen")
            << QStringList{"?ahin", "Ay\u015fe", "7a", "01.02.2010"}
            << QStringList{"?ahin", "Ay\u015fe", "7a", "01.02.2010", "?ahinAy\u015fe01.02.2010"};
    }
    // Columns 1 to 4 trimmed, the key untrimmed, the state "NEU"; only the
    // class loses the characters a container or folder name cannot hold.
    void tabellenzeile()
    {
        QFETCH(QStringList, felder);
        QFETCH(QStringList, erwartet);
        const auto z = AbgleichZeileBilden(felder, {1, 2, 3, 4});
        QCOMPARE((QStringList{z[0], z[1], z[2], z[3], z[4]}), erwartet);
        QCOMPARE(z[5], QStringLiteral("NEU"));
    }

    // A delimiter among the class's removed characters still splits.
    void tabellenzeileTrennzeichen()
    {
        // The line must be split into its four fields before the class is cleaned. If colons were
        // removed first, the whole line would be a single field and no record would come out.
        const QString pfad = datei("Nachname:Vorname:Klasse:Geboren\r\nM\xFCller:Lena:7a:01.02.2010\r\n");
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(":");
        o.feldnamen = true;
        const AbgleichLesung l = AbgleichdateiLesen(pfad, o, 4);
        QCOMPARE(l.datensaetze.size(), 1);
        QCOMPARE(AbgleichZeileBilden(l.datensaetze.first().felder, {1, 2, 3, 4})[4],
                 QStringLiteral("MüllerLena01.02.2010"));
    }

    // The table: one row per accepted record, the preview's further columns
    // kept, the plan emptied and filled, both counts set.
    void tabelle()
    {
        auto& m = Modul;
        // Entry 7 lies beyond the four records written below, so its old login can only vanish if
        // the whole plan is emptied and not just the rows that are filled again.
        PlanEintragAn(7)->Loginname = QStringLiteral("alt");
        QList<AbgleichSatz> saetze;
        for (const QString& z : kKlasse.mid(1)) {
            AbgleichSatz s;
            // Seven fields for a table whose columns 5 and 6 belong to key and state: x5 and x6
            // are overwritten, and x7 has to survive as column 7.
            s.felder = z.split(u';') << QStringLiteral("x5") << QStringLiteral("x6") << QStringLiteral("x7");
            saetze << s;
        }
        // The preview comes first, as in the expected sequence: it sets the record count, and the
        // table is then written from the same records.
        AbgleichVorschauUebernehmen(saetze);
        QCOMPARE(int(Modul.DateiDatensatzAnzahl), 4);
        // Surname and first name are swapped on purpose. "Jonas" must end up as surname, which
        // shows that the assigned numbers decide and not the order in the file.
        AbgleichTabelleSchreiben(saetze, {2, 1, 3, 4});
        QCOMPARE(m.UserAuswahlAnzahl, 4);
        QCOMPARE(int(Modul.DateiDatensatzAnzahl), 4);
        QCOMPARE(m.ImportDaten.size(), 4);
        QCOMPARE(m.ImportDaten.at(1).Felder,
                 (QStringList{"Jonas", "Weiß", "7a", "12.11.2009", "JonasWeiß12.11.2009", "NEU", "x7"}));
        // Plan entries count from 1 while ImportDaten counts from 0, so entry 2 and at(1) are the
        // same pupil.
        const PlanEintrag e = PlanEintragLesen(2);
        QCOMPARE(e.Nachname, QStringLiteral("Jonas"));
        QCOMPARE(e.Vorname, QStringLiteral("Weiß"));
        QCOMPARE(e.KlasseNeu, QStringLiteral("7a"));
        QCOMPARE(e.Geboren, QStringLiteral("12.11.2009"));
        QCOMPARE(e.Status, QStringLiteral("Eingelesen"));
        QVERIFY(e.Loginname.isEmpty());
        QVERIFY(PlanEintragLesen(7).Loginname.isEmpty());
    }

    // 10,001 records: 10,000 are kept, the last is a fault with its line number.
    void zehntausendundeins()
    {
        QByteArray d = "Nachname;Vorname;Klasse;Geburtsdatum\r\n";
        for (int i = 1; i <= 10001; ++i)
            d += QStringLiteral("Name%1;Vorname;7a;01.01.2010\r\n").arg(i).toUtf8();
        const QString pfad = datei(d);
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(";");
        o.feldnamen = true;
        int angenommen = 0;
        // The callback's second argument tells whether the record was accepted. Counting it checks
        // that the callback and the returned list agree on the limit.
        const AbgleichLesung l = AbgleichdateiLesen(pfad, o, 4, [&](const AbgleichSatz&, bool a, int) {
            angenommen += a ? 1 : 0;
            return true;
        });
        QCOMPARE(l.datensaetze.size(), 10000);
        QCOMPARE(angenommen, 10000);
        QCOMPARE(l.fehler,
                 QStringList{QStringLiteral(
                     "Zeile 10002 passt nicht mehr in die Abgleichstabelle (höchstens 10000 Datensätze)")});
        AbgleichTabelleSchreiben(l.datensaetze, {1, 2, 3, 4});
        QCOMPARE(Modul.UserAuswahlAnzahl, 10000);
        // The last entry is addressed as 10000, not 9999, so this also covers the upper end of the
        // plan.
        QCOMPARE(PlanEintragLesen(10000).Nachname, QStringLiteral("Name10000"));
    }

    void zustaende_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("zustand");
        // The length is given because the text contains zero bytes; without it QByteArray would
        // stop at the first one. Two bytes of mark and six characters of two bytes each make 14.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEN\0a\0m\0e\0\r\0\n\0", 14)
                                << int(AbgleichdateiZustand::Nullzeichen);
        // An empty file counts as readable: it has no first line, and no fault text is expected
        // for it.
        QTest::newRow("leer") << QByteArray() << int(AbgleichdateiZustand::Lesbar);
        // The "-" is a marker for zustaende(), which then writes nothing and asks for a path that
        // does not exist.
        QTest::newRow("fehlt") << QByteArray("-") << int(AbgleichdateiZustand::Fehlt);
    }

    void zustaende()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, zustand);
        const QString pfad =
            inhalt == "-" ? m_ordner->datei(QStringLiteral("gibtsnicht.csv")) : datei(inhalt);
        const AbgleichdateiArt art = AbgleichdateiUntersuchen(pfad);
        QCOMPARE(int(art.zustand), zustand);
        QVERIFY(art.ersteZeile.isEmpty());
        // A fault text must exist for each state other than Lesbar, and for Lesbar there must be
        // none.
        QCOMPARE(AbgleichdateiFehlertext(art.zustand, pfad).isEmpty(),
                 zustand == int(AbgleichdateiZustand::Lesbar));
    }

    // A long fault listing shows its first lines and counts the rest.
    void fehlerliste()
    {
        // The listing stops after 100 faults, so 105 leave five to be counted in the closing line.
        QStringList f;
        for (int i = 1; i <= 105; ++i)
            f << QStringLiteral("F%1").arg(i);
        const QString text = AbgleichFehlerliste(f);
        QVERIFY(text.startsWith(QStringLiteral("F1\r\nF2\r\n")));
        QVERIFY(text.contains(QStringLiteral("F100\r\n")));
        QVERIFY(!text.contains(QStringLiteral("F101")));
        QVERIFY(text.endsWith(QStringLiteral("... und 5 weitere Fehler\r\n")));
        // A list within the limit ends with its last fault and gets no closing line.
        QCOMPARE(AbgleichFehlerliste(f.mid(0, 2)), QStringLiteral("F1\r\nF2\r\n"));
    }
};

// Runs on a QCoreApplication without a display, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TstAbgleichsdatei)
#include "tst_abgleichsdatei.moc"
