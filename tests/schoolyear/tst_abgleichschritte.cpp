// Steps 1 and 2 of the comparison wizard, driven through their controls:
// the configuration refresh and the file choice of step 1, the reading of
// step 2 (encodings, hostile lines, delimiter detection, header line, the
// missing-delimiter question), the number fields, the forward button's checks
// and table, the save button, and files that vanish or cannot be read.
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// Element 0 is the header line and elements 1 to 4 are pupils, an order the tests rely on: first()
// is the expected titles, at(1) a pupil's line, mid(0, 2) a file with one pupil. Names added here
// must fit Windows-1252, because most tests write the list through ansi().
const QStringList kKlasse = {
    QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum"),
    QStringLiteral("Müller;Lena;7a;01.02.2010"),
    QStringLiteral("Weiß;Jonas;7a;12.11.2009"),
    QStringLiteral("Özdemir;Renée;7b;30.06.2010"),
    QStringLiteral("Großmann;José;7b;05.05.2010"),
};

// Joins with CRLF and ends the last line too, so a list of five lines gives a file with five
// terminated lines. Text outside Windows-1252 does not belong here; kodierungen() encodes its own
// content for that reason.
QByteArray ansi(const QStringList& zeilen)
{
    return AnsiKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Reads the titles in column order, so the result can be compared directly with a header line
// split at its delimiter.
QStringList spaltentitel(const QStandardItemModel* m)
{
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c)
        t << m->headerData(c, Qt::Horizontal).toString();
    return t;
}

// The row counts from 0, unlike Modul.Feldnamen and PlanEintragLesen, which count from 1. List row
// 0 therefore belongs to plan record 1.
QStringList listenzeile(const QStandardItemModel* m, int zeile)
{
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c)
        t << m->index(zeile, c).data().toString();
    return t;
}

} // namespace

// Most tests follow one path: datei() writes the import file, oeffnen() sends it through step 1,
// and the test then works the controls of step 2 and compares labels, list, Modul and plan
// records. Folder and scripts are built anew for each test row, while Modul is global, so a test
// sets the entries it depends on itself.
class TstAbgleichschritte : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    // Stands in for the message boxes. Each message is kept in gezeigt until abholen() returns the
    // messages as "style|title|text" and empties the list; antworten holds the replies to give. A
    // test that leaves out abholen() sees gezeigt grow, as dateiVerschwunden() uses.
    std::unique_ptr<MeldungsSkript> m_meldungen;
    // Stands in for the file dialog: antworten holds the paths it returns, with an empty string
    // for a cancelled dialog, and titel records the titles it was opened with.
    std::unique_ptr<DateiDialogSkript> m_dialoge;

    // With the default name a second call overwrites the same file. Tests use this to change the
    // content under a step 2 that is already open, whose path stays valid.
    QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("Import/abgleich.csv"))
    {
        m_ordner->schreiben(name, inhalt);
        return m_ordner->datei(name);
    }

    // The default configuration with the column numbers 1 to 4 and a header line.
    void konfiguration(const QString& kopf = KonfigKopf::Gespeichert, int zeilen = KonfigurationZeilen)
    {
        // Entries are numbered from 1 and the list from 0, so entry n is z[n - 1]: the delimiter,
        // entry 2, is z[1], and the UTF-8 setting, entry 10, is z[9]. zeilen must be at least 10,
        // because these elements are set without a check.
        QStringList z;
        // Each filler line names its own number, so a test can tell from the value which line of
        // the file an entry came from.
        for (int i = 1; i <= zeilen; ++i)
            z << QStringLiteral("Zeile%1").arg(i);
        // The first line decides whether the file is accepted as a configuration; schritt1Laden()
        // passes a foreign text here to have it refused.
        z[0] = kopf + QStringLiteral("01.08.2024 10:00:00");
        z[1] = QString();               // 2: other delimiter
        z[3] = QStringLiteral("False"); // 4, 5: qualifier
        z[4] = QStringLiteral("True");
        z[9] = QStringLiteral("0"); // 10: UTF-8
        // The column numbers are entries 135 to 138. A file of 20 lines has no such elements, and
        // setting them would reach past the end of the list.
        if (zeilen >= 138) {
            z[134] = QStringLiteral("1");
            z[135] = QStringLiteral("2");
            z[136] = QStringLiteral("3");
            z[137] = QStringLiteral("4");
        }
        m_ordner->schreiben(QStringLiteral("Config/default.cfg"), ansi(z));
    }

    // Step 2 as step 1's forward button opens it on the file.
    frmAbgleichSchritt02* oeffnen(const QString& pfad, bool feldnamen = true)
    {
        // The first Form call loads step 1, and that load reads the configuration file. A test
        // that changes Modul.Konfiguration for step 2 must load step 1 before the change, or the
        // load overwrites it.
        auto& s1 = Form<frmAbgleichSchritt01>();
        s1.txtAbgleichsdatei->setText(pfad);
        // The saved state has to be on disk before the click, because step 2 takes the tick over
        // when it is loaded. Without this file the box starts with no saved tick.
        if (feldnamen)
            m_ordner->schreiben(QStringLiteral("Config/Forms/frmAbgleichSchritt02.dat"),
                                "CheckBox;chkFeldnamen;1\r\n");
        s1.cmdWeiter->click();
        // A result other than null says that step 2 is loaded, not that it is visible or has read
        // the file: with a missing file it is loaded and stays hidden. Callers check for null
        // before they use it.
        return qobject_cast<frmAbgleichSchritt02*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02")));
    }

private slots:
    void init()
    {
        // The program folder comes first, since the configuration and the window states written
        // below go into it.
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        m_dialoge = std::make_unique<DateiDialogSkript>();
        SchoolyearFensterEintragen();
        // The folders of an installed program: window states and the debug log.
        QDir().mkpath(m_ordner->datei(QStringLiteral("Config/Forms")));
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        // Gives every test a valid file of full length before step 1 is loaded. A test that needs
        // another one calls konfiguration() again before its first Form call.
        konfiguration();
    }

    void cleanup()
    {
        // The windows go first, while the folder and the two scripts still exist for whatever
        // unloading them may write or ask. The rest is released in the reverse order of init().
        FensterRegister::alleEntladen();
        m_dialoge.reset();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void schritt1Laden_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("gespeichert") << KonfigKopf::Gespeichert << 150 << true;
        // Twenty lines reach entry 19 but not entry 140, so this row shows that entries beyond the
        // end of the file keep their old values.
        QTest::newRow("kurze Datei") << KonfigKopf::Gespeichert << 20 << true;
        QTest::newRow("Importkonfiguration") << KonfigKopf::Import << 150 << true;
        QTest::newRow("ohne Kopf") << QStringLiteral("Irgendwas ") << 150 << false;
    }

    // Loading step 1 refreshes entries 2 to 150 from a file with a valid header line.
    void schritt1Laden()
    {
        QFETCH(QString, kopf);
        QFETCH(int, zeilen);
        QFETCH(bool, gelesen);
        // Must come before the Form call below, which reads the file.
        konfiguration(kopf, zeilen);
        auto& k = Modul.Konfiguration;
        // Three markers for three rules: entry 1 is not taken from the file, entry 19 is within
        // even the short file, and entry 140 is within the long one only.
        k[1] = QStringLiteral("eins");
        k[19] = QStringLiteral("alt19");
        k[140] = QStringLiteral("alt140");
        // Set to true beforehand so that the row without a valid header proves that the load
        // resets the flag, not merely that it leaves it alone.
        Modul.KonfigurationGeladen = true;
        // A saved window state with a path, to show that loading step 1 restores the text field as
        // well as refreshing the configuration.
        m_ordner->schreiben(QStringLiteral("Config/Forms/frmAbgleichSchritt01.dat"),
                            "sevTextbox;txtAbgleichsdatei;C:\\Import\\alt.csv\r\n");
        auto& s1 = Form<frmAbgleichSchritt01>();
        QCOMPARE(s1.txtAbgleichsdatei->text(), QStringLiteral("C:\\Import\\alt.csv"));
        QCOMPARE(k[1], QStringLiteral("eins"));
        QCOMPARE(k[19], gelesen ? QStringLiteral("Zeile19") : QStringLiteral("alt19"));
        // With 20 lines, 20 >= 140 is false and "alt140" is expected; with 150 lines and a valid
        // header it is "Zeile140". The refused file leaves "alt140" whatever its length.
        QCOMPARE(k[140], gelesen && zeilen >= 140 ? QStringLiteral("Zeile140") : QStringLiteral("alt140"));
        QCOMPARE(Modul.KonfigurationGeladen, gelesen);
    }

    void schritt1Suchen()
    {
        auto& s1 = Form<frmAbgleichSchritt01>();
        s1.txtAbgleichsdatei->setText(QStringLiteral("vorher.csv"));
        // Cancelled: nothing changes.
        m_dialoge->antworten = {QString()};
        s1.cmdSuchen->click();
        QCOMPARE(s1.txtAbgleichsdatei->text(), QStringLiteral("vorher.csv"));
        QVERIFY(Modul.Importdatei.isEmpty());
        // The title was recorded although the dialog was cancelled, which proves that the button
        // did open it.
        QCOMPARE(m_dialoge->titel, QStringList{QStringLiteral("Abgleichsdatei angeben")});
        // A file that does not exist.
        const QString fehlt = m_ordner->datei(QStringLiteral("Import/fehlt.csv"));
        m_dialoge->antworten = {fehlt};
        s1.cmdSuchen->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("0||Die Datei existiert am angegebenen Ort nicht!")});
        // The path is taken over before the file is looked for, so it stands in Modul even after
        // the message. Step 2, however, is not loaded on this path, unlike with the forward button
        // in schritt1Weiter().
        QCOMPARE(Modul.Importdatei, fehlt);
        QVERIFY(!FormGeladen(QStringLiteral("frmAbgleichSchritt02")));
        // An existing file moves on to step 2, which reads it.
        s1.zeigen();
        const QString pfad = datei(ansi(kKlasse));
        m_dialoge->antworten = {pfad};
        s1.cmdSuchen->click();
        QCOMPARE(s1.txtAbgleichsdatei->text(), pfad);
        // The search button opens step 2 by itself; no click on the forward button is needed here.
        auto* s2 = qobject_cast<frmAbgleichSchritt02*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02")));
        QVERIFY(s2);
        QVERIFY(s2->isVisible());
        QVERIFY(!s1.isVisible());
        // The header line is found: four pupils, four records.
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 4"));
        // The path is compared as UTF-8 bytes and must already be in the state file while step 1
        // is merely hidden, before it is unloaded.
        QVERIFY(
            m_ordner->lesen(QStringLiteral("Config/Forms/frmAbgleichSchritt01.dat")).contains(pfad.toUtf8()));
    }

    void schritt1Weiter()
    {
        auto& s1 = Form<frmAbgleichSchritt01>();
        s1.cmdWeiter->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("0||Bitte erst Abgleichsdatei angeben!")});
        // An empty path is refused before step 2 is loaded; a path to a missing file, below, is
        // noticed only after it has been loaded.
        QVERIFY(!FormGeladen(QStringLiteral("frmAbgleichSchritt02")));

        // A typed path that does not exist: the wizard stays on step 1, step 2 loaded and hidden.
        s1.zeigen();
        const QString pfad = m_ordner->datei(QStringLiteral("Import/abgleich.csv"));
        s1.txtAbgleichsdatei->setText(pfad);
        s1.cmdWeiter->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("0||Die Datei existiert am angegebenen Ort nicht!")});
        QCOMPARE(Modul.Importdatei, pfad);
        auto* s2 = qobject_cast<frmAbgleichSchritt02*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02")));
        QVERIFY(s2);
        QVERIFY(!s2->isVisible());
        QVERIFY(s1.isVisible());

        // The next click shows it as it is; its button reads the file now there.
        datei(ansi(kKlasse));
        s1.cmdWeiter->click();
        QVERIFY(s2->isVisible());
        QVERIFY(!s1.isVisible());
        // Step 2 found no file when it was loaded, and showing it does not read again, so the
        // count is still 0 although the file now exists.
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 0"));
        s2->cmdEinlesen->click();
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 4"));

        // Back and forward again keeps the reading.
        s2->cmdZurueck->click();
        QVERIFY(!s2->isVisible());
        QVERIFY(s1.isVisible());
        // Header and one pupil: a new reading would show 1 record. The 4 expected below therefore
        // proves that the forward button showed the old reading.
        datei(ansi(kKlasse.mid(0, 2)));
        s1.cmdWeiter->click();
        QVERIFY(s2->isVisible());
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 4"));

        // Back on step 1 unloads it.
        s1.cmdZurueck->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmAbgleichSchritt01")));
    }

    void kodierungen_data()
    {
        QTest::addColumn<QString>("kodierung");
        QTest::newRow("Windows-1252") << "ansi";
        QTest::newRow("UTF-8") << "utf8";
        QTest::newRow("UTF-8 mit Marke") << "utf8bom";
    }

    // The window shows the same list for each encoding; the UTF-8 box shows
    // what was found, also unticked after a UTF-8 setting.
    void kodierungen()
    {
        QFETCH(QString, kodierung);
        // True for both UTF-8 rows, with and without the mark, because the window is expected to
        // treat them alike.
        const bool utf8 = kodierung != QLatin1String("ansi");
        QStringList zeilen = kKlasse;
        // These letters do not exist in Windows-1252, so the rows are added for UTF-8 only. The
        // character after "Lin" lies outside the basic plane and takes two UTF-16 units in a
        // QString, which would show any cutting by single units.
        if (utf8)
            zeilen << QStringLiteral("Nguyễn;Minh;7c;14.03.2010")
                   << QStringLiteral("Łukasz;Lin𠀋;7c;02.01.2010");
        // Unlike ansi(), this leaves the last line without a line end, so the last record has to
        // be completed by the end of the file.
        const QString text = zeilen.join(QStringLiteral("\r\n"));
        const QByteArray inhalt = !utf8                                   ? AnsiKodieren(text)
                                  : kodierung == QLatin1String("utf8bom") ? Utf8Marke() + text.toUtf8()
                                                                          : text.toUtf8();
        Form<frmAbgleichSchritt01>(); // its load reads the configuration
        // Set after step 1 has loaded, since that load would replace it with the "0" of the file.
        // In the Windows-1252 row the box must then end up unticked against this setting.
        Modul.Konfiguration[10] = QStringLiteral("1");
        frmAbgleichSchritt02* s2 = oeffnen(datei(inhalt));
        QVERIFY(s2);
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        QCOMPARE(s2->chkUTF8->isChecked(), utf8);
        QCOMPARE(spaltentitel(s2->ListView1Daten), kKlasse.first().split(u';'));
        QCOMPARE(Modul.Feldnamen[1], QStringLiteral("Nachname"));
        QCOMPARE(s2->ListView1Daten->rowCount(), zeilen.size() - 1);
        // r is the line's index in the file with the header at 0, so line r is list row r - 1 and
        // element r - 1 of ImportDaten.
        for (int r = 1; r < zeilen.size(); ++r) {
            QCOMPARE(listenzeile(s2->ListView1Daten, r - 1), zeilen.at(r).split(u';'));
            // After the reading ImportDaten holds the fields in file order. The forward button
            // rearranges them into the table, so this comparison has to come before that click.
            QCOMPARE(Modul.ImportDaten.at(r - 1).Felder, zeilen.at(r).split(u';'));
        }
        QCOMPARE(s2->ListView1Daten->item(0, 0)->checkState(), Qt::Checked);
        QCOMPARE(int(Modul.DateiDatensatzAnzahl), zeilen.size() - 1);
        QCOMPARE(s2->lblStatus->text().startsWith(QStringLiteral("UTF-8 - ")), utf8);
        QCOMPARE(s2->lblTrennzeichen->text(), QStringLiteral("Trennzeichen: Strichpunkt [ ; ]"));
        QCOMPARE(s2->lblDatenfelder->text(), QStringLiteral("Datenfelder: 4"));
        QCOMPARE(s2->lblFehler->text(), QStringLiteral("Fehler: "));

        // The table has the same keys in every encoding.
        s2->cmdWeiter->click();
        QCOMPARE(Modul.UserAuswahlAnzahl, zeilen.size() - 1);
        // Feld counts from 1, so Feld(5) is Felder.at(4), the key: last name, first name and birth
        // date joined without a separator.
        QCOMPARE(Modul.ImportDaten.at(0).Feld(5), QStringLiteral("MüllerLena01.02.2010"));
        // Four pupils of kKlasse and two added rows make this the sixth and last record.
        if (utf8)
            QCOMPARE(PlanEintragLesen(6).Vorname, QStringLiteral("Lin𠀋"));
    }

    // The hostile file in the window: the good rows listed, one message with
    // every bad line by its number.
    void feindlich()
    {
        // Built as bytes because it mixes CRLF, LF and CR line ends and one line that is not
        // UTF-8. The numbers in the expected messages count the physical lines of the file, blank
        // and continued ones included.
        QByteArray d;
        d += "Nachname,Vorname,Klasse,Geburtsdatum\r\n";
        d += QStringLiteral("Müller,Lena,7a,01.02.2010\n").toUtf8();
        d += "\"Schmidt, Jr.\",Paul,7a,02.03.2010\r";
        // Doubled quotes inside a quoted field; the list is expected to show the name as Meier Mo,
        // without any quotes.
        d += "\"Meier \"\"Mo\"\"\",Anna,7b,03.04.2010\r\n";
        d += "O'Brien,Sean,7b,04.05.2010\n\r\n";
        d += QStringLiteral("\"Nguyễn\r\nVan\",Minh,8a,05.06.2010\r\n").toUtf8();
        d += QStringLiteral("Weiß,\"Jonas,8a,06.07.2010\r").toUtf8();
        d += "Gr\xFC\xDF"
             "e,Tom,8b,08.09.2010\r\n";
        // Three fields where the header has four.
        d += "Nur,Drei,Felder\r";
        // The last line has no line end and must still be read as a record.
        d += QStringLiteral("Schulz,Zoé,9a,09.10.2010").toUtf8();
        Form<frmAbgleichSchritt01>(); // its load reads the configuration
        // Switches the text qualifier on, in the pair of values that speichern() expects for the
        // "JA" option. Both entries are set after step 1 has loaded, which would overwrite them.
        Modul.Konfiguration[4] = QStringLiteral("True");
        Modul.Konfiguration[5] = QStringLiteral("False");
        frmAbgleichSchritt02* s2 = oeffnen(datei(d));
        QVERIFY(s2);
        // Four faults, but one message: they are collected and shown together, with their number
        // in the title.
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        const auto& m = m_meldungen->gezeigt.first();
        QCOMPARE(m.stil, MB::Critical);
        QCOMPARE(m.titel, QStringLiteral("4 Fehler in Importdatei!"));
        QCOMPARE(m.text, QStringLiteral("Leere Zeile in Importdatei! (Zeile 6)\r\n"
                                        "Anführungszeichen nicht geschlossen in Zeile 9\r\n"
                                        "Zeile 10 ist kein gültiges UTF-8\r\n"
                                        "Falsche Anzahl der Datenfelder in Zeile 11\r\n"));
        QStringList namen;
        for (int r = 0; r < s2->ListView1Daten->rowCount(); ++r)
            namen << s2->ListView1Daten->index(r, 0).data().toString();
        QCOMPARE(namen,
                 (QStringList{"Müller", "Schmidt, Jr.", "Meier Mo", "O'Brien", "Nguyễn Van", "Schulz"}));
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 6"));
        QCOMPARE(s2->lblFehler->text(), QStringLiteral("Fehler: 4"));
        QCOMPARE(s2->lblTrennzeichen->text(), QStringLiteral("Trennzeichen: Komma [ , ]"));
        QVERIFY(s2->chkUTF8->isChecked());

        // The table holds exactly the rows of the list.
        s2->cmdWeiter->click();
        QCOMPARE(Modul.UserAuswahlAnzahl, 6);
        QCOMPARE(PlanEintragLesen(4).Nachname, QStringLiteral("O'Brien"));
        QCOMPARE(PlanEintragLesen(6).Vorname, QStringLiteral("Zoé"));
        // An empty status in the record after the last proves that no rejected line was handed on.
        QVERIFY(PlanEintragLesen(7).Status.isEmpty());
    }

    void erkennung_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("anzeige");
        // Semicolon, comma and bar each occur once. On this tie the bar wins, which belongs to the
        // free option and so has no name in the label.
        QTest::newRow("je eines: das letzte") << "a;b,c|d"
                                              << "optAnderes"
                                              << "Trennzeichen: |";
        // Two commas against one semicolon: the more frequent candidate wins.
        QTest::newRow("zwei Kommas, ein Strichpunkt") << "a,b,c;d"
                                                      << "optKomma"
                                                      << "Trennzeichen: Komma [ , ]";
        QTest::newRow("Tabulatoren") << "a\tb\tc;d"
                                     << "optTab"
                                     << "Trennzeichen: Tabulator [TAB]";
        QTest::newRow("Strichpunkte") << "a;b;c"
                                      << "optStrichpunkt"
                                      << "Trennzeichen: Strichpunkt [ ; ]";
    }

    void erkennung()
    {
        QFETCH(QString, kopf);
        QFETCH(QString, option);
        QFETCH(QString, anzeige);
        frmAbgleichSchritt02* s2 = oeffnen(datei(AnsiKodieren(kopf + QStringLiteral("\r\n"))), false);
        QVERIFY(s2);
        // The option is looked up by its object name, so the names in the data rows must match
        // those of the controls exactly.
        QVERIFY(s2->findChild<QRadioButton*>(option)->isChecked());
        QCOMPARE(s2->lblTrennzeichen->text(), anzeige);
    }

    // Without a candidate in the first line "|" is chosen and the question
    // asked; No keeps the list of the last reading.
    void ohneTrennzeichen()
    {
        // The first reading supplies the four rows that the answer No has to leave in place.
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(kKlasse)));
        QVERIFY(s2);
        QCOMPARE(s2->ListView1Daten->rowCount(), 4);
        datei(ansi({QStringLiteral("Nachname"), QStringLiteral("Müller"), QStringLiteral("Weiß")}));
        // Answers one question only. The second reading below finds no scripted reply left and is
        // expected to go on as with Yes.
        m_meldungen->antworten = {MB::AntwortNo};
        s2->cmdEinlesen->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{
                     QStringLiteral("36|Nur ein Feld pro Datensatz?|Trennzeichen nicht in Datei gefunden!\r\n"
                                    "Soll ich trotzdem die Datei einlesen?")});
        // The choice of the free option stays even after No, although list, count and fault label
        // belong to the earlier reading.
        QVERIFY(s2->optAnderes->isChecked());
        QCOMPARE(s2->ListView1Daten->rowCount(), 4);
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 4"));
        QCOMPARE(s2->lblFehler->text(), QStringLiteral("Fehler: "));
        // Yes: one field per line.
        s2->cmdEinlesen->click();
        // Three lines, of which "Nachname" is taken as the header line, leave two records of one
        // field.
        QCOMPARE(s2->ListView1Daten->rowCount(), 2);
        QCOMPARE(s2->lblDatenfelder->text(), QStringLiteral("Datenfelder: 1"));
    }

    // The header line is found by the import's rule: a first line of field
    // names ticks "Erste Zeile enthält Feldnamen" whatever the saved state
    // said; a first line of a pupil or of unknown names is a record.
    void kopfzeile_data()
    {
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<QString>("erste");
        QTest::addColumn<bool>("feldnamen");
        const QString kopf = kKlasse.first();
        QTest::newRow("mit Feldnamen gespeichert") << true << kopf << true;
        QTest::newRow("Kopfzeile erkannt") << false << kopf << true;
        QTest::newRow("Kopfzeile in Anführungszeichen")
            << false << QStringLiteral("\"Nachname\";\"Vorname\";\"Klasse\";\"Geburtsdatum\"") << true;
        // Müller then stands in the file twice, as first and as second line, which gives five
        // records and no header.
        QTest::newRow("erste Zeile ein Schüler") << false << kKlasse.at(1) << false;
        QTest::newRow("unbekannte Namen")
            << false << QStringLiteral("Spalte A;Spalte B;Spalte C;Spalte D") << false;
    }

    void kopfzeile()
    {
        QFETCH(bool, gespeichert);
        QFETCH(QString, erste);
        QFETCH(bool, feldnamen);
        QStringList zeilen = kKlasse;
        zeilen[0] = erste;
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(zeilen)), gespeichert);
        QVERIFY(s2);
        QCOMPARE(s2->chkFeldnamen->isChecked(), feldnamen);
        // The titles are expected without the quotes of the quoted header. Without a header line
        // the columns are numbered from 1.
        const QStringList titel = feldnamen ? QString(erste).remove(u'"').split(u';')
                                            : QStringList{"Feld1", "Feld2", "Feld3", "Feld4"};
        QCOMPARE(spaltentitel(s2->ListView1Daten), titel);
        QCOMPARE(Modul.Feldnamen[4], titel.at(3));
        QCOMPARE(s2->ListView1Daten->rowCount(), feldnamen ? 4 : 5);
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: %1").arg(feldnamen ? 4 : 5));
        QCOMPARE(listenzeile(s2->ListView1Daten, 0), zeilen.at(feldnamen ? 1 : 0).split(u';'));
    }

    // Ticking the box and reading the file again keeps the four field
    // numbers typed, also before they are saved.
    void neuEinlesenBehaeltNummern()
    {
        // The header rule does not know these names, so the first reading lists three records. The
        // columns are in an order that differs from the configured 1 to 4, which makes a reset of
        // the numbers visible.
        const QStringList zeilen = {QStringLiteral("Spalte A;Spalte B;Spalte C;Spalte D"),
                                    QStringLiteral("7a;01.02.2010;Lena;Müller"),
                                    QStringLiteral("7b;12.11.2009;Jonas;Weiß")};
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(zeilen)), false);
        QVERIFY(s2);
        QCOMPARE(s2->ListView1Daten->rowCount(), 3);
        QLineEdit* felder[] = {s2->txtNachname, s2->txtVorname, s2->txtKlasse, s2->txtGeboren};
        const QStringList nummern = {"4", "3", "1", "2"};
        // Typed as keys so that the handlers of the fields run as for a user. The fields already
        // hold the configured numbers and have to be cleared first.
        for (int i = 0; i < 4; ++i) {
            felder[i]->clear();
            QTest::keyClicks(felder[i], nummern.at(i));
        }
        s2->sevTabStrip1->setCurrentIndex(1);
        s2->chkFeldnamen->click();
        s2->cmdEinlesen->click();
        QCOMPARE(m_meldungen->abholen(), QStringList{});
        // The ticked box turns the first of the three lines into the header and leaves two
        // records.
        QCOMPARE(s2->ListView1Daten->rowCount(), 2);
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 2"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(felder[i]->text(), nummern.at(i));
        // The saved numbers are still those of the configuration until saved.
        QCOMPARE(Modul.Konfiguration[135], QStringLiteral("1"));
    }

    void feldnummernPruefen_data()
    {
        QTest::addColumn<QStringList>("nummern");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("feld");
        QTest::newRow("gleich") << QStringList{"1", "2", "3", "3"}
                                << "Gleiche Datenfeldnummern bei Feldzuweisung"
                                << "c) Klasse (neu) und d) Geburtsdatum: beide Feld-Nr. 3";
        // Two faults at once: 5 is beyond the four fields, and Vorname and Geburtsdatum both have
        // 1. The range is reported, so it is checked before equal numbers.
        QTest::newRow("Bereich vor gleich")
            << QStringList{"5", "1", "2", "1"} << "Falsche Spaltenzahl bei Feldzuweisung"
            << "a) Nachname: Feld-Nr. 5, die Datei hat 4 Felder";
        QTest::newRow("Feld 9") << QStringList{"1", "2", "3", "9"} << "Falsche Spaltenzahl bei Feldzuweisung"
                                << "d) Geburtsdatum: Feld-Nr. 9, die Datei hat 4 Felder";
        // An empty field counts as 0 and has its own reason, separate from a number that is too
        // high.
        QTest::newRow("leer") << QStringList{"1", "2", "3", ""} << "Spaltenzahl 0 bei Feldzuweisung"
                              << "d) Geburtsdatum: keine Feld-Nr.";
    }

    // A failed check shows its reason with the row to correct and changes nothing.
    void feldnummernPruefen()
    {
        QFETCH(QStringList, nummern);
        QFETCH(QString, grund);
        QFETCH(QString, feld);
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(kKlasse)));
        QVERIFY(s2);
        // Marker values that the four pupils of the file cannot produce. If the forward button
        // wrote anything before its checks were through, the name or the 77 would be gone.
        PlanEintragAn(1)->Nachname = QStringLiteral("bleibt");
        Modul.UserAuswahlAnzahl = 77;
        QLineEdit* felder[] = {s2->txtNachname, s2->txtVorname, s2->txtKlasse, s2->txtGeboren};
        for (int i = 0; i < 4; ++i)
            felder[i]->setText(nummern.at(i));
        s2->cmdWeiter->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("16|Bitte korrigieren|Fehlerhafte Eingabe!\r\n") + grund +
                             QStringLiteral("\r\n") + feld});
        QCOMPARE(PlanEintragLesen(1).Nachname, QStringLiteral("bleibt"));
        QCOMPARE(Modul.UserAuswahlAnzahl, 77);
    }

    // Columns in another order, blanks and special characters: the table and
    // the plan records as the matching needs them.
    void tabelle()
    {
        // The fifth column, Ort, is assigned to no number field and must not appear in the table.
        const QStringList zeilen = {QStringLiteral("Klasse;Geburtsdatum;Vorname;Nachname;Ort"),
                                    QStringLiteral("7a;01/02/2010; Lena ;Müller;Bonn"),
                                    QStringLiteral("7b;12.11.2009;Jonas;Weiß;Köln")};
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(zeilen)));
        QVERIFY(s2);
        s2->txtNachname->setText(QStringLiteral("4"));
        s2->txtVorname->setText(QStringLiteral("3"));
        s2->txtKlasse->setText(QStringLiteral("1"));
        s2->txtGeboren->setText(QStringLiteral("2"));
        s2->cmdWeiter->click();
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        QCOMPARE(Modul.UserAuswahlAnzahl, 2);
        QCOMPARE(int(Modul.DateiDatensatzAnzahl), 2);
        // The first name is trimmed in its own field, but the key is joined from the field as
        // read: "Müller" + " Lena " + "01/02/2010" gives "Müller Lena 01/02/2010". The second
        // record has no blanks and gives "WeißJonas12.11.2009". The birth date keeps its slashes.
        QCOMPARE(Modul.ImportDaten.at(0).Felder,
                 (QStringList{"Müller", "Lena", "7a", "01/02/2010", "Müller Lena 01/02/2010", "NEU"}));
        QCOMPARE(Modul.ImportDaten.at(1).Feld(5), QStringLiteral("WeißJonas12.11.2009"));
        const PlanEintrag e = PlanEintragLesen(2);
        // The parts are joined so that one comparison covers the whole record; the class from the
        // file goes into KlasseNeu.
        QCOMPARE(e.Nachname + e.Vorname + e.KlasseNeu + e.Geboren + e.Status,
                 QStringLiteral("WeißJonas7b12.11.2009Eingelesen"));
        // Step 3 follows; step 2 is hidden.
        QVERIFY(!s2->isVisible());
        QWidget* s3 = FensterRegister::finden(QStringLiteral("frmAbgleichSchritt03"));
        QVERIFY(s3 && s3->isVisible());
        // The window state keeps the numbers.
        QVERIFY(m_ordner->lesen(QStringLiteral("Config/Forms/frmAbgleichSchritt02.dat"))
                    .contains("txtGeboren;2"));
    }

    void abgewaehlt_data()
    {
        QTest::addColumn<bool>("feldnamen");        // the header box at the reading
        QTest::addColumn<bool>("kaestchenDanach");  // the header box ticked after it
        QTest::addColumn<QList<int>>("abwaehlen"); // list rows unticked
        QTest::addColumn<QStringList>("nachnamen"); // the records handed on
        const QStringList alle = {"Müller", "Weiß", "Özdemir", "Großmann"};
        // The box is not ticked, so the line of column names is list row 0. Unticking that row by
        // hand has to give the same four records as a header box would.
        QTest::newRow("Kopfzeile abgewählt") << false << false << QList<int>{0} << alle;
        // The file is not read again after the box is ticked. The forward button alone has to drop
        // the first line, although it is still listed and ticked as row 0.
        QTest::newRow("Kästchen nach dem Einlesen") << false << true << QList<int>{} << alle;
        // Here the header was recognised as such by the saved tick, so row 0 is Müller and row 1
        // is Weiß.
        QTest::newRow("Schüler abgewählt")
            << true << false << QList<int>{1} << QStringList{"Müller", "Özdemir", "Großmann"};
    }

    // A row unticked in the list is no record, and the header box as it
    // stands decides about the first line: the table and the plan agree.
    void abgewaehlt()
    {
        QFETCH(bool, feldnamen);
        QFETCH(bool, kaestchenDanach);
        QFETCH(QList<int>, abwaehlen);
        QFETCH(QStringList, nachnamen);
        // A first line of names the header rule does not know: the box decides.
        QStringList zeilen = kKlasse;
        zeilen[0] = QStringLiteral("Spalte A;Spalte B;Spalte C;Spalte D");
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(zeilen)), feldnamen);
        QVERIFY(s2);
        for (int r : abwaehlen)
            s2->ListView1Daten->item(r, 0)->setCheckState(Qt::Unchecked);
        if (kaestchenDanach)
            s2->chkFeldnamen->setChecked(true);
        s2->cmdWeiter->click();
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        QCOMPARE(Modul.UserAuswahlAnzahl, nachnamen.size());
        QStringList ist;
        for (int r = 1; r <= Modul.UserAuswahlAnzahl; ++r)
            ist << PlanEintragLesen(r).Nachname;
        QCOMPARE(ist, nachnamen);
        // The record after the last one must be empty; a leftover here would mean that the plan
        // holds more than the table.
        QVERIFY(PlanEintragLesen(nachnamen.size() + 1).Nachname.isEmpty());
    }

    // A file removed (or made unreadable) after the reading leaves table and plan.
    void dateiVerschwunden_data()
    {
        QTest::addColumn<bool>("utf16");
        QTest::newRow("entfernt") << false;
        QTest::newRow("durch UTF-16 ersetzt") << true;
    }

    void dateiVerschwunden()
    {
        QFETCH(bool, utf16);
        const QString pfad = datei(ansi(kKlasse));
        frmAbgleichSchritt02* s2 = oeffnen(pfad);
        QVERIFY(s2);
        // The first click fills table and plan from the intact file. The second click below has to
        // leave exactly this state.
        s2->cmdWeiter->click();
        QCOMPARE(Modul.UserAuswahlAnzahl, 4);
        // The length is given because the text contains zero bytes; without it the array would end
        // at the first of them, after three bytes.
        if (utf16)
            datei(QByteArray("\xFF\xFEM\0\xFC\0", 6));
        else
            QVERIFY(QFile::remove(pfad));
        // Class and birth date are exchanged. If the second click rebuilt anything, KlasseNeu
        // would be "01.02.2010" and Feld(4) "7a", so the old values below prove that nothing was
        // touched.
        s2->txtKlasse->setText(QStringLiteral("4"));
        s2->txtGeboren->setText(QStringLiteral("3"));
        s2->cmdWeiter->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().stil, MB::Critical);
        QVERIFY(m_meldungen->gezeigt.first().text.contains(pfad));
        QCOMPARE(Modul.UserAuswahlAnzahl, 4);
        QCOMPARE(PlanEintragLesen(1).KlasseNeu, QStringLiteral("7a"));
        QCOMPARE(Modul.ImportDaten.at(0).Feld(4), QStringLiteral("01.02.2010"));
        // Reading it again keeps the list and says why.
        s2->cmdEinlesen->click();
        QCOMPARE(s2->ListView1Daten->rowCount(), 4);
        QCOMPARE(m_meldungen->gezeigt.size(), 2);
    }

    void speichern()
    {
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(kKlasse)));
        QVERIFY(s2);
        // Blanks around the number, and around the delimiter below, must be gone in the saved
        // entries: " 2 " becomes "2" and " # " becomes "#".
        s2->txtNachname->setText(QStringLiteral(" 2 "));
        s2->txtVorname->setText(QStringLiteral("1"));
        s2->txtTrennzeichen->setText(QStringLiteral(" # "));
        s2->optTextbegJA->setChecked(true);
        s2->chkUTF8->setChecked(true);
        s2->cmdSpeichern->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("64|Einstellungen Abgleich|Gespeichert!")});
        const auto& k = Modul.Konfiguration;
        QCOMPARE(k[135], QStringLiteral("2"));
        QCOMPARE(k[136], QStringLiteral("1"));
        // The class field was not edited and keeps the 3 from the configuration.
        QCOMPARE(k[137], QStringLiteral("3"));
        QCOMPARE(k[2], QStringLiteral("#"));
        QCOMPARE(k[4], QStringLiteral("True"));
        QCOMPARE(k[5], QStringLiteral("False"));
        QCOMPARE(k[10], QStringLiteral("1"));
        // From here on the name means this list and hides the helper method of the same name. The
        // file is read back to show that saving reached the disk and not just Modul.
        const QStringList datei = AnsiDateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(datei.size(), 150);
        QVERIFY(datei.at(0).startsWith(KonfigKopf::Gespeichert));
        // The list counts from 0, so entry 135 is element 134 and entry 4 is element 3.
        QCOMPARE(datei.at(134), QStringLiteral("2"));
        QCOMPARE(datei.at(3), QStringLiteral("True"));
        QVERIFY(QFile::exists(m_ordner->datei(QStringLiteral("Config/Forms/frmAbgleichSchritt02.dat"))));
    }

    // Keys in the number fields: a digit is taken and the focus moves on, a
    // letter is refused, Enter moves on without a change.
    void nummernfelder()
    {
        frmAbgleichSchritt02* s2 = oeffnen(datei(ansi(kKlasse)));
        QVERIFY(s2);
        s2->activateWindow();
        // Without an active window QApplication::focusWidget() has nothing to report, and the
        // focus comparisons below would fail for that reason alone.
        QVERIFY(QTest::qWaitForWindowActive(s2));
        s2->txtKlasse->clear();
        s2->txtKlasse->setFocus();
        QTest::keyClick(s2->txtKlasse, Qt::Key_X, Qt::NoModifier);
        QCOMPARE(m_meldungen->abholen(), QStringList{QStringLiteral("0||Nur Zahlen erlaubt")});
        QVERIFY(s2->txtKlasse->text().isEmpty());
        // isVisibleTo asks whether the picture would show within the window, independently of the
        // window itself being on screen.
        QVERIFY(s2->picKlasseNo->isVisibleTo(s2));
        QVERIFY(!s2->picKlasse->isVisibleTo(s2));

        QTest::keyClick(s2->txtKlasse, Qt::Key_2, Qt::NoModifier, 0);
        QCOMPARE(s2->txtKlasse->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), s2->txtGeboren);
        QVERIFY(s2->picKlasse->isVisibleTo(s2));
        // Number 2 is the second column, index 1, which the header line had titled "Vorname".
        QCOMPARE(spaltentitel(s2->ListView1Daten).at(1), QStringLiteral("Klasse"));

        // A column the file does not have (it has four) gets no tick, typed or left.
        s2->txtGeboren->clear();
        s2->txtGeboren->setFocus();
        // The digit is accepted as input although the file has four columns. The field takes it
        // without a message, and only the picture shows that it does not fit.
        QTest::keyClick(s2->txtGeboren, Qt::Key_9, Qt::NoModifier, 0);
        QCOMPARE(s2->txtGeboren->text(), QStringLiteral("9"));
        QVERIFY(s2->picGeborenNo->isVisibleTo(s2));
        QVERIFY(!s2->picGeboren->isVisibleTo(s2));
        // setText sends no key, so the check can come only from leaving the field. The focus is
        // moved in and out again to cause that.
        s2->txtVorname->setText(QStringLiteral("7"));
        s2->txtVorname->setFocus();
        s2->txtNachname->setFocus();
        QVERIFY(s2->picVornameNo->isVisibleTo(s2));
        QVERIFY(!s2->picVorname->isVisibleTo(s2));
        s2->txtGeboren->setText(QStringLiteral("4"));
        s2->txtGeboren->setFocus();

        const QString vorher = s2->txtGeboren->text();
        QTest::keyClick(s2->txtGeboren, Qt::Key_Return);
        QCOMPARE(s2->txtGeboren->text(), vorher);
        QVERIFY(QApplication::focusWidget() != s2->txtGeboren);
        // Leaving a field titles its column.
        QCOMPARE(spaltentitel(s2->ListView1Daten).at(3), QStringLiteral("Geboren"));
        // The message about the letter was taken by abholen() above, so neither the unsuitable
        // numbers nor Enter may have added one.
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }
};

// Creates the application object the windows need and runs the private slots as tests. A slot
// whose name ends in _data supplies the rows for the test of the same name, with init() and
// cleanup() around each row. The class is declared in a source file, which is why its moc output
// has to be included after it.
QTEST_MAIN(TstAbgleichschritte)
#include "tst_abgleichschritte.moc"
