// The user-import window reading its text file: encodings, bad lines, wide
// files, quotes, the missing-delimiter question, the delimiter detection, the
// defaults of a filled configuration, the missing file, and the preview grid's
// inversion and column assignment.
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "app/frmAuswahlFeldnamenUser.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "core/importtextdatei.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A class list of the school office: header line and five pupils.
const QStringList kKlasse = {
    QStringLiteral("Nachname;Vorname;Klasse;Benutzername"),
    QStringLiteral("Müller;Lena;7a;mueller.lena"),
    QStringLiteral("Weiß;Jonas;7a;weiss.jonas"),
    QStringLiteral("Özdemir;Renée;7a;oezdemir.renee"),
    QStringLiteral("Großmann;José;7a;grossmann.jose"),
};
// A pupil whose name needs a character beyond U+FFFF (only UTF-8 holds it).
const QString kAstral = QStringLiteral("Nguyễn𠀋;Minh;7a;nguyen.minh");

// Joins the lines with CR LF and ends the last one the same way, so the file has no unterminated
// line. "ansi" goes through AnsiKodieren and "utf8bom" puts Utf8Marke() in front. Another name,
// "utf8" included, falls through to plain UTF-8 without a mark, so a mistyped name gives UTF-8 and
// no failure.
QByteArray zeilenBytes(const QStringList& zeilen, const QString& kodierung)
{
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (kodierung == QLatin1String("ansi"))
        return AnsiKodieren(text);
    if (kodierung == QLatin1String("utf8bom"))
        return Utf8Marke() + text.toUtf8();
    return text.toUtf8();
}

// zeile counts from 1, as in Angehakt: 1 is the assignment row, 2 the first data row. The loop
// starts at column 1 and so leaves out the tick column. A missing cell becomes an empty string,
// which keeps the list at columnCount() - 1 entries and comparable with a split line of the file.
QStringList rasterZeile(const QTableWidget* g, int zeile)
{
    QStringList z;
    for (int c = 1; c < g->columnCount(); ++c)
        z << (g->item(zeile - 1, c) ? g->item(zeile - 1, c)->text() : QString());
    return z;
}

// Takes column 0 as well, so the expected lists begin with "JA". Unlike rasterZeile it does not
// test for null: the columns must have a header item before it is called.
QStringList koepfe(const QTableWidget* g)
{
    QStringList k;
    for (int c = 0; c < g->columnCount(); ++c)
        k << g->horizontalHeaderItem(c)->text();
    return k;
}

} // namespace

// Tests and window share the global Modul. A test sets Modul.Konfiguration and the prepared
// answers, writes a file with datei(), opens the window with oeffnen(), then checks the controls,
// Modul.ImportDaten and the messages kept in m_dom->meldungen.gezeigt. Configuration entries have
// to be set before oeffnen(), because the window reads the file while it opens.
class TstImporttextdatei : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    // Returns the full path for oeffnen(). The default name is the same in each call, so a second
    // write in one test replaces the content behind a path the window already knows;
    // trennzeichenFehlt works that way.
    QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("Import/klasse7a.csv"))
    {
        m_dom->ordner.schreiben(name, inhalt);
        return m_dom->ordner.datei(name);
    }

    // Opens the window on the file as the start button of the settings does.
    frmImportUserText* oeffnen(const QString& pfad)
    {
        // The window takes its path from this global and not from a parameter. It is set anew on
        // each opening because closing the window, or failing to find the file, empties it.
        Modul.Importdatei = pfad;
        FensterZeigen(QStringLiteral("frmImportUserText"));
        // Looked up by name after the opening, since the window may have unloaded itself by then.
        // The result is null in that case, which fehlendeDatei expects and the other tests rule
        // out with QVERIFY(t).
        return qobject_cast<frmImportUserText*>(FensterRegister::finden(QStringLiteral("frmImportUserText")));
    }

    // Assigns a target field as a user does in the grid: edit the cell of the assignment row,
    // type, press Return. spalte counts from 1 with the tick column as 1, so spalte 4 is grid
    // column 3, and the assignment then holds Spalte 3.
    static void zuordnen(frmImportUserText& t, int spalte, const QString& text)
    {
        QTableWidgetItem* zelle = t.Grid1->item(0, spalte - 1);
        QVERIFY(zelle);
        t.Grid1->setCurrentItem(zelle);
        t.Grid1->editItem(zelle);
        // The list is looked up after editItem because it serves as the editor of the cell being
        // edited.
        auto* liste = t.Grid1->findChild<QComboBox*>(QStringLiteral("lstZuordnung"));
        QVERIFY(liste);
        // The same number that vorgaben expects in Modul.ZielfeldAnzahl; a change to the target
        // fields has to be followed in both places.
        QCOMPARE(liste->count(), 49);
        // The text is typed and not picked by index, so that blanks or the placeholder, which
        // un-assign a column, can be entered in the same way as a label.
        liste->setEditText(text);
        QTest::keyClick(liste, Qt::Key_Return);
        // The grid takes the value on its next turn of the event loop.
        QCoreApplication::processEvents();
        // processEvents does not reliably carry out deferred deletions outside a running event
        // loop, so they are sent here by type. Otherwise the closed editor could live on, and
        // findChild in the next zuordnen call might return the old list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Runs before each test function and again before each data row, so no row sees the files or
    // messages of the one before. A header line is the preset here; tests of files without one set
    // entry 3 to "0" before they open the window.
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        ImportFensterEintragen();
        auto& k = Modul.Konfiguration;
        k[3] = QStringLiteral("1");  // header line
        k[90] = QStringLiteral("0"); // umlauts stay
    }

    // The windows go first, while the domain with its folder and message script still exists;
    // unloading them still runs window code, such as emptying Modul.Importdatei.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    // The candidates are numbered 1 tab, 2 comma, 3 semicolon, 4 pipe. The most frequent one in
    // the line wins, and on a tie the one with the higher number.
    void erkennung_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("kandidat");
        QTest::newRow("zwei Strichpunkte") << "a;b;c" << 3;
        // Two commas against one semicolon give 2, although the semicolon has the higher number:
        // the count goes before the order.
        QTest::newRow("zwei Kommas, ein Strichpunkt") << "a,b,c;d" << 2;
        QTest::newRow("je eines: das letzte") << "a\tb,c;d|e" << 4;
        // The tie rule again: the four candidates occur zero times each, so the last of them, 4,
        // is returned for a line that has no delimiter.
        QTest::newRow("keines: Pipe") << "Nachname" << 4;
        QTest::newRow("Tabulatoren") << "a\tb\tc;d" << 1;
        // An empty line is a case of its own and gives 0, not the 4 of a line without delimiters.
        // The window test below shows what the window makes of this 0.
        QTest::newRow("leer") << "" << 0;
    }

    void erkennung()
    {
        QFETCH(QString, zeile);
        QFETCH(int, kandidat);
        QCOMPARE(TrennzeichenErkennen(zeile), kandidat);
    }

    void fensterErkenntTrennzeichen_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("trennzeichen");
        // Two commas beat the one semicolon, so the comma is set and "Klasse;Kurs" stays one field
        // name.
        QTest::newRow("Komma") << "Nachname,Vorname,Klasse;Kurs" << "optKomma" << ",";
        QTest::newRow("Tabulator") << "Nachname\tVorname" << "optTab" << "\t";
        QTest::newRow("Pipe") << "Nachname|Vorname" << "optAnderes" << "|";
        // Nothing can be detected in an empty first line, so the configured "#" stays in the text
        // box, while the tab option is the one expected to be ticked.
        QTest::newRow("leere erste Zeile") << "" << "optTab" << "#";
    }

    void fensterErkenntTrennzeichen()
    {
        QFETCH(QString, kopf);
        QFETCH(QString, option);
        QFETCH(QString, trennzeichen);
        // "#" is not among the candidates. A detected delimiter therefore differs from the
        // configured one, and a "#" in the text box shows that the detection has left the
        // configuration alone.
        Modul.Konfiguration[2] = QStringLiteral("#");
        // Keeps an answer ready for a message the reading may raise, such as the question about a
        // missing delimiter; the number of messages does not matter in this test.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        frmImportUserText* t = oeffnen(datei(AnsiKodieren(kopf + QStringLiteral("\r\nMüller\r\n"))));
        QVERIFY(t);
        QVERIFY(t->findChild<QRadioButton*>(option)->isChecked());
        QCOMPARE(t->txtTrennzeichen->text(), trennzeichen);
    }

    // The values are the names zeilenBytes understands.
    void kodierungen_data()
    {
        QTest::addColumn<QString>("kodierung");
        QTest::newRow("Windows-1252") << "ansi";
        QTest::newRow("UTF-8") << "utf8";
        QTest::newRow("UTF-8 mit Marke") << "utf8bom";
    }

    // The same list in each encoding gives the same table, names and grid.
    void kodierungen()
    {
        QFETCH(QString, kodierung);
        QStringList zeilen = kKlasse;
        // The extra pupil goes only into the UTF-8 files. Windows-1252 cannot hold the name, so
        // the comparison with the original line would fail there.
        if (kodierung != QLatin1String("ansi"))
            zeilen << kAstral;
        frmImportUserText* t = oeffnen(datei(zeilenBytes(zeilen, kodierung)));
        QVERIFY(t);
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        // init leaves entry 10 alone, so the tick must come from the bytes of the file. It has to
        // be set for UTF-8 with and without a mark, and the window writes the result back to entry
        // 10 as "1" or "0".
        QCOMPARE(t->chkUTF8->isChecked(), kodierung != QLatin1String("ansi"));
        QCOMPARE(Modul.Konfiguration[10], QString(kodierung != QLatin1String("ansi") ? "1" : "0"));
        QCOMPARE(int(Modul.Feldanzahl), 4);
        QCOMPARE(Modul.Feldnamen[1], QStringLiteral("Nachname"));
        QCOMPARE(Modul.Feldnamen[4], QStringLiteral("Benutzername"));
        QCOMPARE(koepfe(t->Grid1),
                 (QStringList{"JA", "Nachname", "Vorname", "Klasse", "Benutzername"}));
        // The header line is taken off: 4 pupils in the Windows-1252 file, 5 in the UTF-8 files.
        // The grid has one row more than that, because its first row is the assignment row.
        const int n = int(zeilen.size()) - 1;
        QCOMPARE(Modul.ImportDaten.size(), n);
        QCOMPARE(Modul.UserAuswahlAnzahl, n);
        QCOMPARE(t->Grid1->rowCount(), n + 1);
        // Three counts run side by side. For r = 1 the pupil is zeilen.at(1), as the header is at
        // 0, then ImportDaten.at(0), and grid row 2, as the assignment row is 1.
        for (int r = 1; r <= n; ++r) {
            const QStringList erwartet = zeilen.at(r).split(QLatin1Char(';'));
            QCOMPARE(Modul.ImportDaten.at(r - 1).Felder, erwartet);
            QVERIFY(Modul.ImportDaten.at(r - 1).Importieren);
            QCOMPARE(rasterZeile(t->Grid1, r + 1), erwartet);
            QVERIFY(t->Angehakt(r + 1));
        }
        // The trailing blank belongs to the text: the sentence goes on in lblFelder with the
        // number of fields.
        QCOMPARE(t->lblInfo->text(), QString::number(n) + QStringLiteral(" Datensätze mit jeweils "));
        QCOMPARE(t->lblFelder->text(), QStringLiteral("4 Felder(n)"));
        // The assignment row of a file with header line is empty.
        QCOMPARE(rasterZeile(t->Grid1, 1), (QStringList{"", "", "", ""}));
    }

    // Bad lines are listed once with the file's line numbers; the good ones are read.
    void fehlerhafteZeilen()
    {
        // The "b" after \xFC is written as \x62 because a hex escape takes in the hex digits that
        // follow it, and "b" is one. The single byte FC is ü in Windows-1252 but not valid UTF-8,
        // while the other umlauts here are proper UTF-8, so one file mixes both.
        QByteArray inhalt = QByteArrayLiteral("Nachname;Vorname;Klasse\r\n"  // 1
                                              "Müller;Lena;7a\r\n"            // 2
                                              "\r\n"                          // 3 blank
                                              "Weiß;Jonas\r\n"                // 4 too few
                                              "Stra\xFC\x62;Ida;7b\r\n"       // 5 not UTF-8
                                              "   \r\n");                     // 6 blank
        for (int i = 0; i < ImportMaxZeilen - 1; ++i) // lines 7 to 10,005
            inhalt += "Schüler" + QByteArray::number(i) + ";Vorname;8c\r\n";
        Modul.Konfiguration[10] = QStringLiteral("1");
        frmImportUserText* t = oeffnen(datei(inhalt));
        QVERIFY(t);
        // One message carries the five errors as lines of its text; a message for each error would
        // stop the user again and again in a long file.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        const auto& g = m_dom->meldungen.gezeigt.first();
        QCOMPARE(g.stil, int(MB::Critical));
        QCOMPARE(g.titel, QStringLiteral("5 Fehler in Importdatei!"));
        QCOMPARE(g.text.split(QLatin1Char('\n')),
                 (QStringList{"Leere Zeile in Importdatei! (Zeile 3)", "Falsche Anzahl der Datenfelder in Zeile 4",
                              "Zeile 5 ist kein gültiges UTF-8 und wurde als Windows-1252 gelesen",
                              "Leere Zeile in Importdatei! (Zeile 6)", ZeileZuVielFehler(10005)}));
        // 10,001 rows shown, 10,000 stored; the bad UTF-8 line is kept as Windows-1252.
        QCOMPARE(t->Grid1->rowCount(), 10002);
        QCOMPARE(Modul.UserAuswahlAnzahl, 10001);
        QCOMPARE(Modul.ImportDaten.size(), ImportMaxZeilen);
        QCOMPARE(Modul.ImportDaten.at(0).Feld(1), QStringLiteral("Müller"));
        QCOMPARE(Modul.ImportDaten.at(1).Feld(1), QStringLiteral("Straüb"));
        QCOMPARE(Modul.ImportDaten.at(2).Feld(1), QStringLiteral("Schüler0"));
        // Inverting all rows does not fail on the row beyond the table.
        m_dom->meldungen.antworten = {MB::AntwortYes};
        t->cmdAuswahl_umkehren->click();
        QCOMPARE(t->lblInfo->text(), QStringLiteral("0 User in Auswahl "));
        // The last stored entry is the 10,000th row. The grid has one more row behind it without
        // an entry in the table, so the inversion must stop changing the table here and still
        // handle the whole grid.
        QVERIFY(!Modul.ImportDaten.last().Importieren);
    }

    // A row repeated with every field equal stays unticked with a note naming
    // the first; twins with different birth dates stay two pupils.
    void doppelteZeile()
    {
        frmImportUserText* t = oeffnen(datei(QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum\r\n"
                                                            "Öztürk;Theo;6b;03.04.2015\r\n"
                                                            "Öztürk;Theo;6b;04.04.2015\r\n"
                                                            "Weber;Lena;6b;01.01.2015\r\n"
                                                            "Öztürk;Theo;6b;03.04.2015\r\n")
                                                 .toUtf8()));
        QVERIFY(t);
        // The repeated row is not dropped. It stays in the table and in the grid, so the
        // administrator can see it and tick it by hand.
        QCOMPARE(Modul.ImportDaten.size(), 4);
        QVERIFY(t->Angehakt(2));
        QVERIFY(t->Angehakt(3));
        QVERIFY(t->Angehakt(4));
        QVERIFY(!t->Angehakt(5));
        const QString hinweis =
            QStringLiteral("Zeile 5 ist gleich Zeile 2 (Öztürk Theo 6b) und bleibt abgewählt");
        // Items count from 0, so row 4 is the grid row 5 of the repeated line. The note hangs on
        // its tick cell and is also the one message shown.
        QCOMPARE(t->Grid1->item(4, 0)->toolTip(), hinweis);
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().text, hinweis);
    }

    // 40 lies between the limit for names, 35, and the limit for stored fields, 50; 51 is one
    // above the second.
    void breiteDateien_data()
    {
        QTest::addColumn<int>("felder");
        QTest::newRow("40 Spalten") << 40;
        QTest::newRow("51 Spalten") << 51;
    }

    // All 50 fields of a row survive; names go to 35, the dialog lists 35 columns.
    void breiteDateien()
    {
        QFETCH(int, felder);
        QStringList kopf, zeile;
        for (int k = 1; k <= felder; ++k) {
            kopf << QStringLiteral("F%1").arg(k);
            zeile << QStringLiteral("w%1").arg(k);
        }
        // Two pupils (an exact repetition would be left unticked with a note).
        QStringList zweite = zeile;
        // One changed field is enough: "v1" in place of "w1" makes the second row a different
        // pupil, as the repetition check compares whole rows.
        zweite[0] = QStringLiteral("v1");
        frmImportUserText* t = oeffnen(datei(AnsiKodieren(kopf.join(u';') + "\r\n" + zeile.join(u';') + "\r\n" +
                                                          zweite.join(u';') + "\r\n")));
        QVERIFY(t);
        QCOMPARE(int(Modul.Feldanzahl), felder);
        QCOMPARE(t->Grid1->columnCount(), felder + 1);
        QCOMPARE(Modul.Feldnamen[35], QStringLiteral("F35"));
        QCOMPARE(Modul.ImportDaten.size(), 2);
        // 40 columns are stored in full; of 51 the first 50 are kept and w51 is cut off.
        const int gespeichert = qMin(felder, ImportMaxFelder);
        QCOMPARE(Modul.ImportDaten.at(0).Felder, zeile.mid(0, gespeichert));
        QCOMPARE(Modul.ImportDaten.at(0).Feld(33), QStringLiteral("w33"));
        QCOMPARE(Modul.ImportDaten.at(0).Feld(35), QStringLiteral("w35"));
        // The grid is not cut like the table: with 51 columns it still shows w51, which
        // ImportDaten no longer holds.
        QCOMPARE(rasterZeile(t->Grid1, 2), zeile);
        // Both pupils are one field over the limit, and the title of the single message counts two
        // errors. The rows are still imported with their first 50 fields.
        if (felder > ImportMaxFelder) {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("2 Fehler in Importdatei!"));
        } else {
            QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        }
        t->cmdZuweisen->click();
        QCOMPARE(Form<frmAuswahlFeldnamenUser>().lstS->count(), 35);
    }

    // The quotes that enclose a field leave the data, an apostrophe inside a
    // name stays; the header keeps them and switches the qualifier on.
    void anfuehrungszeichen()
    {
        // The rows cover a quoted field with an apostrophe, one with a comma, single quotes as the
        // enclosing sign, and a quote in the middle of a name. Only a pair around the whole field
        // may go, so D'Angelo and Quote"Name keep theirs.
        frmImportUserText* t = oeffnen(datei(AnsiKodieren(QStringLiteral("\"Nachname\";\"Vorname\"\r\n"
                                                                         "\"O'Brien\";\"Sean\"\r\n"
                                                                         "\"Kaya, Elif\";Deniz\r\n"
                                                                         "D'Angelo;'Chloé'\r\n"
                                                                         "Quote\"Name;Ida\r\n"))));
        QVERIFY(t);
        QCOMPARE(Modul.Feldnamen[1], QStringLiteral("\"Nachname\""));
        QCOMPARE(t->Grid1->horizontalHeaderItem(2)->text(), QStringLiteral("\"Vorname\""));
        // The test sets no entry for the text qualifier, so this choice follows from the quotes in
        // the header line.
        QVERIFY(t->optTextbegJA->isChecked());
        QCOMPARE(Modul.ImportDaten.size(), 4);
        QCOMPARE(Modul.ImportDaten.at(0).Felder, (QStringList{"O'Brien", "Sean"}));
        QCOMPARE(Modul.ImportDaten.at(1).Felder, (QStringList{"Kaya, Elif", "Deniz"}));
        QCOMPARE(Modul.ImportDaten.at(2).Felder, (QStringList{"D'Angelo", "Chloé"}));
        QCOMPARE(Modul.ImportDaten.at(3).Felder, (QStringList{"Quote\"Name", "Ida"}));
    }

    void ohneKopfzeile()
    {
        Modul.Konfiguration[3] = QStringLiteral("0");
        // The mark stands directly before the first pupil here. If the reading left it in, Feld(1)
        // would begin with an invisible character and differ from "Müller"; a header line would
        // hide that from the data.
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse.mid(1), QStringLiteral("utf8bom"))));
        QVERIFY(t);
        QCOMPARE(Modul.ImportDaten.size(), 4);
        QCOMPARE(Modul.ImportDaten.at(0).Feld(1), QStringLiteral("Müller"));
        // Without a header the names are made from the column number, counted from 1.
        QCOMPARE(Modul.Feldnamen[2], QStringLiteral("Feld2"));
        QCOMPARE(koepfe(t->Grid1), (QStringList{"JA", "Feld1", "Feld2", "Feld3", "Feld4"}));
        // The four data columns show the placeholder that invites a double click, where a file
        // with a header line has empty cells. rasterZeile leaves out column 0, so that cell is
        // compared separately below.
        QCOMPARE(rasterZeile(t->Grid1, 1), QStringList(4, frmImportUserText::Platzhalter));
        QCOMPARE(t->Grid1->item(0, 0)->text(), QStringLiteral("Falsch[hier Doppelklick]"));
    }

    // A first line of field names is taken as the header whatever the
    // configuration says; a pupil's line (a date in it) is not.
    void kopfzeileErkannt_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("kodierung");
        QTest::addColumn<bool>("kopf");
        QStringList zitiert = kKlasse;
        zitiert[0] = QStringLiteral("\"Nachname\";\"Vorname\";\"Klasse\";\"Benutzername\"");
        QStringList geburt = kKlasse.mid(1);
        // Two of its fields read like field names, yet the line is a pupil. It makes sure that
        // such words alone do not turn a line with a birth date into a header.
        geburt.prepend(QStringLiteral("Vorname;Nachname;7a;12.03.2012"));
        QTest::newRow("Kopfzeile ANSI") << kKlasse << "ansi" << true;
        QTest::newRow("Kopfzeile UTF-8 mit Marke") << kKlasse << "utf8bom" << true;
        QTest::newRow("Kopfzeile in Anführungszeichen") << zitiert << "utf8" << true;
        QTest::newRow("ohne Kopfzeile") << kKlasse.mid(1) << "ansi" << false;
        QTest::newRow("Schüler mit Geburtsdatum") << geburt << "ansi" << false;
    }
    void kopfzeileErkannt()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, kodierung);
        QFETCH(bool, kopf);
        // The configuration says there is no header, so a ticked chkFeldnamen can come only from
        // the recognition.
        Modul.Konfiguration[3] = QStringLiteral("0");
        frmImportUserText* t = oeffnen(datei(zeilenBytes(zeilen, kodierung)));
        QVERIFY(t);
        QCOMPARE(t->chkFeldnamen->isChecked(), kopf);
        // The header is taken off only when it was recognised: the class list of 5 lines gives 4
        // pupils, the list without a header keeps its 4, and the list that starts with a birth
        // date keeps 5.
        QCOMPARE(Modul.ImportDaten.size(), zeilen.size() - (kopf ? 1 : 0));
        QCOMPARE(Modul.UserAuswahlAnzahl, int(zeilen.size()) - (kopf ? 1 : 0));
        // contains and not equality, because the quoted header keeps its quotes in the field name.
        if (kopf)
            QVERIFY2(Modul.Feldnamen[2].contains(QStringLiteral("Vorname")), qPrintable(Modul.Feldnamen[2]));
        else
            QCOMPARE(Modul.Feldnamen[2], QStringLiteral("Feld2"));
    }

    // Ticking or unticking the header option reads the file again.
    void kopfzeileUmschaltenLiestNeu()
    {
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        QVERIFY(t->chkFeldnamen->isChecked());
        QCOMPARE(Modul.ImportDaten.size(), 4);
        t->chkFeldnamen->click();
        QVERIFY(!t->chkFeldnamen->isChecked());
        // The user's choice goes before the recognition. The first line looks like a header, but
        // after unticking it is read as a pupil, so there are 5 rows and the first one is called
        // "Nachname".
        QCOMPARE(Modul.ImportDaten.size(), 5);
        QCOMPARE(Modul.ImportDaten.at(0).Feld(1), QStringLiteral("Nachname"));
        QCOMPARE(koepfe(t->Grid1), (QStringList{"JA", "Feld1", "Feld2", "Feld3", "Feld4"}));
        t->chkFeldnamen->click();
        QCOMPARE(Modul.ImportDaten.size(), 4);
        QCOMPARE(Modul.ImportDaten.at(0).Feld(1), QStringLiteral("Müller"));
        QCOMPARE(koepfe(t->Grid1), (QStringList{"JA", "Nachname", "Vorname", "Klasse", "Benutzername"}));
    }

    void trennzeichenFehlt_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
    }

    void trennzeichenFehlt()
    {
        QFETCH(int, antwort);
        // A good file is read first. It sets the semicolon as delimiter and leaves four rows,
        // against which the answer No can be checked.
        const QString pfad = datei(zeilenBytes(kKlasse, QStringLiteral("ansi")));
        frmImportUserText* t = oeffnen(pfad);
        QVERIFY(t);
        const QStringList vorher = rasterZeile(t->Grid1, 2);
        // The new content goes under the same path, and the button then reads it with the
        // semicolon still set. "Name" has no semicolon, which raises the question; "Weiß;Jonas"
        // then has one field too many.
        m_dom->ordner.schreiben(QStringLiteral("Import/klasse7a.csv"),
                                AnsiKodieren(QStringLiteral("Name\r\nMüller\r\nWeiß;Jonas\r\nKaya\r\n")));
        m_dom->meldungen.antworten = {antwort};
        t->cmdEinlesen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.first().text,
                 QStringLiteral("Trennzeichen nicht in Datei gefunden!\nSoll ich trotzdem die Datei einlesen?"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 36);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Nur ein Feld pro Datensatz?"));
        // The field count is already 1 for both answers; No does not bring back the 4 of the file
        // read before.
        QCOMPARE(int(Modul.Feldanzahl), 1);
        QCOMPARE(t->lblFelder->text(), QStringLiteral("1 Felder(n)"));
        if (antwort == MB::AntwortYes) {
            QCOMPARE(Modul.ImportDaten.size(), 2);
            QCOMPARE(Modul.ImportDaten.at(1).Felder, QStringList{QStringLiteral("Kaya")});
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 2);
            QCOMPARE(m_dom->meldungen.gezeigt.at(1).text,
                     QStringLiteral("Falsche Anzahl der Datenfelder in Zeile 3"));
            QCOMPARE(t->Grid1->rowCount(), 3);
        } else {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(Modul.ImportDaten.size(), 4);
            QCOMPARE(rasterZeile(t->Grid1, 2), vorher);
            // No leaves the table and the grid as they were, but the label already reports 0
            // records. It speaks of the refused reading, not of the rows on display.
            QCOMPARE(t->lblInfo->text(), QStringLiteral("0 Datensätze mit jeweils "));
        }
    }

    // Defaults of a filled configuration and the module variables.
    void vorgaben()
    {
        // Flags are stored in two spellings, "True"/"False" and "1"/"0", and both must be
        // understood. The values are set before the opening because the window fills its controls
        // from them once, on loading.
        auto& m = Modul;
        auto& k = m.Konfiguration;
        k[9] = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        k[4] = QStringLiteral("True");
        k[5] = QStringLiteral("False");
        k[97] = QStringLiteral("False");
        k[98] = QStringLiteral("True");
        k[99] = QStringLiteral("False");
        k[89] = QStringLiteral("0");
        k[91] = QStringLiteral("1");
        k[92] = QStringLiteral("0");
        k[93] = QStringLiteral("0");
        k[94] = QStringLiteral("P:");
        k[95] = QStringLiteral("\\\\TS01\\Homes\\");
        k[96] = QStringLiteral("\\\\TS01\\Profile\\%USERNAME%");
        m.ExchangeSMTP.clear();
        m.ExchangeAktiv = QStringLiteral("0");
        m.TerminalserverAktiv = true;
        // An assignment left from earlier work. Opening the window for a file has to reset it to 0
        // and clear KonfigurationGeladen, as the columns of a new file need not match the old
        // ones.
        m.Feldzuordnungen[3].Spalte = 2;
        m.KonfigurationGeladen = true;
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        // Entry 9 holds a directory path here. The text box shows the default pattern instead,
        // while AnzeigenameMuster takes over the entry unchanged.
        QCOMPARE(t->txtAnzeigename->text(), QStringLiteral("%Loginname%"));
        QCOMPARE(m.AnzeigenameMuster, k[9]);
        QVERIFY(!m.KonfigurationGeladen);
        QCOMPARE(int(m.ZielfeldAnzahl), 49);
        QCOMPARE(int(m.Feldzuordnungen[3].Spalte), 0);
        QVERIFY(t->optTextbegJA->isChecked());
        QVERIFY(t->optExistierendeUebergehen->isChecked());
        QVERIFY(!t->chk20Zeichen->isChecked());
        QVERIFY(!t->chkUmlaute->isChecked());
        QVERIFY(t->chkLeerzeichen->isChecked());
        QVERIFY(!t->chkSonderzeichen->isChecked());
        QVERIFY(t->optStrichpunkt->isChecked());
        // An empty address gets a default. It is filled in although Exchange is switched off; the
        // text boxes are merely disabled, so the value is ready if the option is turned on.
        QCOMPARE(m.ExchangeSMTP, QStringLiteral("%username%@schule.local"));
        QCOMPARE(t->txtExchangeSMTP->text(), m.ExchangeSMTP);
        QVERIFY(!t->txtExchangeSMTP->isEnabled());
        QVERIFY(!t->txtExchangeHardLimit->isEnabled());
        QCOMPARE(t->lblExchange->text(), QStringLiteral("Es werden KEINE Exchangekonten angelegt!"));
        QVERIFY(t->optTSnichterlauben->isChecked());
        QVERIFY(!t->optTSerlauben->isChecked());
        QVERIFY(!t->picVerboten->isHidden());
        QVERIFY(t->picErlaubt->isHidden());
        // The stored base ends with a backslash, and the user name is appended to it.
        QCOMPARE(t->txtTerminalserverPfadHomes->text(), QStringLiteral("\\\\TS01\\Homes\\%username%"));
        QCOMPARE(t->txtTerminalserverPfadProfile->text(),
                 QStringLiteral("\\\\TS01\\Profile\\%USERNAME%%username%"));
        QCOMPARE(t->cmbTSDrive->currentText(), QStringLiteral("P:"));
        // TerminalserverAktiv enables the path boxes, although the option that forbids the logon
        // is ticked; the two settings are independent.
        QVERIFY(t->txtTerminalserverPfadHomes->isEnabled());
        QCOMPARE(t->txtTerminalserverPfadHomes->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(t->lblTS->text(),
                 QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!"));
    }

    // Loading the window only to read its controls keeps an assignment made before.
    void stillesLadenBehaeltZuordnung()
    {
        // The field table is set up by hand, so that an assignment exists before the window does.
        BenutzerimportFelderSetzen();
        Modul.Feldzuordnungen[3].Spalte = 2;
        Modul.Importdatei = datei(zeilenBytes(kKlasse, QStringLiteral("ansi")));
        // Form creates the window without FensterZeigen, so the load step that reads the file and
        // resets the assignments does not run; Geladen() stays false.
        frmImportUserText& t = Form<frmImportUserText>();
        QCOMPARE(int(Modul.Feldzuordnungen[3].Spalte), 2);
        QVERIFY(!t.Geladen());
        FensterRegister::entladen(&t);
        // Unloading a window that was never loaded must not empty the path, whereas closing a
        // loaded one does. Otherwise a mere look at the controls would lose the chosen file.
        QVERIFY(!Modul.Importdatei.isEmpty());
    }

    void fehlendeDatei()
    {
        frmImportUserText* t = oeffnen(m_dom->ordner.datei(QStringLiteral("Import/fehlt.csv")));
        // The window gives up while opening, without a message, and leaves neither a registered
        // window nor a path behind.
        QVERIFY(!t);
        QVERIFY(!FormGeladen(QStringLiteral("frmImportUserText")));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QVERIFY(Modul.Importdatei.isEmpty());
    }

    void entladenLeertImportdatei()
    {
        const QString pfad = datei(zeilenBytes(kKlasse, QStringLiteral("ansi")));
        frmImportUserText* t = oeffnen(pfad);
        QVERIFY(t);
        // A column widened by the administrator keeps its width for the next file.
        const int breit = t->Grid1->columnWidth(3) + 55;
        // The 55 extra pixels make the width differ from the one the window had set, so the
        // comparison at the end cannot be met by a default.
        t->Grid1->setColumnWidth(3, breit);
        t->close();
        QVERIFY(Modul.Importdatei.isEmpty());
        // Deletes the closed window now. The width found afterwards must then have been kept
        // outside of it, and the register cannot hand out the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t = oeffnen(pfad);
        QVERIFY(t);
        QCOMPARE(t->Grid1->columnWidth(3), breit);
    }

    void umkehren_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("kopfKlick");
        QTest::newRow("Ja, Knopf") << int(MB::AntwortYes) << false;
        // Calls the handler of the header click directly; it has to ask and act as the button
        // does.
        QTest::newRow("Ja, Spaltenkopf") << int(MB::AntwortYes) << true;
        QTest::newRow("Nein") << int(MB::AntwortNo) << false;
    }

    void umkehren()
    {
        QFETCH(int, antwort);
        QFETCH(bool, kopfKlick);
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        // One row unticked by hand: grey, but still chosen in the table.
        t->Grid1->item(2, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(t->Grid1->item(2, 1)->foreground().color(), frmImportUserText::AbgewaehltText);
        // A tick changed by hand touches only the grid. The table still says the pupil is chosen,
        // so until the inversion the two differ for this row.
        QVERIFY(Modul.ImportDaten.at(1).Importieren);
        m_dom->meldungen.antworten = {antwort};
        if (kopfKlick)
            t->Grid1_KopfGeklickt(1);
        else
            t->cmdAuswahl_umkehren->click();
        QCOMPARE(m_dom->meldungen.gezeigt.first().text,
                 QStringLiteral(" Sollen alle Datensätze an-  bzw. abgewählt werden?"));
        const bool ja = antwort == MB::AntwortYes;
        // The ticks before are true, false, true, true. Yes turns each of them round, No leaves
        // them as they are.
        const QList<bool> erwartet = ja ? QList<bool>{false, true, false, false} : QList<bool>{true, false, true, true};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(t->Angehakt(r + 2), erwartet.at(r));
            QCOMPARE(t->Grid1->item(r + 1, 3)->foreground().color(),
                     erwartet.at(r) ? QColor(Qt::black) : frmImportUserText::AbgewaehltText);
            // After Yes the table follows the grid; after No it still has true in the four rows,
            // the row unticked by hand included.
            QCOMPARE(Modul.ImportDaten.at(r).Importieren, ja ? erwartet.at(r) : true);
        }
        if (ja)
            QCOMPARE(t->lblInfo->text(), QStringLiteral("1 User in Auswahl "));
    }

    void bearbeitungNurInZuordnungszeile()
    {
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        // Item row 0 is the assignment row and must be editable, or zuordnen could not open its
        // list. The pupils' cells are read-only, apart from the tick in column 0.
        QVERIFY(t->Grid1->item(0, 2)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(t->Grid1->item(1, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(t->Grid1->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    }

    // A label two positions share sets both; un-assigning lets go of the column.
    void zuordnungImRaster()
    {
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        auto& f = Modul.Feldzuordnungen;
        // The label stands at positions 14 and 17, and both must point to data column 3. If only
        // the first were set, the second would remain without a value.
        zuordnen(*t, 4, QStringLiteral("Login Workstations"));
        QCOMPARE(int(f[14].Spalte), 3);
        QCOMPARE(int(f[17].Spalte), 3);
        QCOMPARE(t->Grid1->horizontalHeaderItem(3)->text(), QStringLiteral("Login Workstations"));
        // Hintergrund counts the columns from 1 including the tick column, as zuordnen does;
        // horizontalHeaderItem counts from 0.
        QCOMPARE(t->Vorschau()->Hintergrund(4), Spaltenfarbe::Zugewiesen);

        zuordnen(*t, 2, QStringLiteral("Nachname"));
        QCOMPARE(int(f[3].Spalte), 1);
        zuordnen(*t, 2, QStringLiteral("  "));
        QCOMPARE(int(f[3].Spalte), 0);
        // After un-assigning, the header shows the numbered name of the column.
        QCOMPARE(t->Grid1->horizontalHeaderItem(1)->text(), QStringLiteral("Feld1"));
        QVERIFY(t->Vorschau()->Hintergrund(2) != Spaltenfarbe::Zugewiesen);
        // The placeholder un-assigns just like blanks, and it must release both positions that
        // share the label.
        zuordnen(*t, 4, QStringLiteral("[hier Doppelklick]"));
        QCOMPARE(int(f[14].Spalte), 0);
        QCOMPARE(int(f[17].Spalte), 0);
    }

    void dateiOeffnen()
    {
        frmImportUserText* t = oeffnen(datei(zeilenBytes(kKlasse, QStringLiteral("ansi"))));
        QVERIFY(t);
        DateiDialogSkript dialog;
        // The scripted answer has no extension, as when a user types a bare name. FileOpen adds
        // the one from the filter "*.cfg" and also returns it in endung, without the dot.
        dialog.antworten = {m_dom->ordner.datei(QStringLiteral("Config/klasse7"))};
        QString endung;
        QCOMPARE(t->FileOpen(QStringLiteral("Konfiguration laden"), QStringLiteral("*.cfg"),
                             m_dom->ordner.datei(QStringLiteral("Config")), endung),
                 m_dom->ordner.datei(QStringLiteral("Config/klasse7.cfg")));
        QCOMPARE(endung, QStringLiteral("cfg"));
        QCOMPARE(dialog.titel, QStringList{QStringLiteral("Konfiguration laden")});
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TstImporttextdatei)
#include "tst_importtextdatei.moc"
