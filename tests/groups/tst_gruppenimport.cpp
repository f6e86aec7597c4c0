// The group import without a run: the file choice, the delimiter detection,
// the reading of the file, the column assignment by grid and by dialog and
// the configuration file.
#include "core/ansi.h"
#include "core/state.h"
#include "groups/frmGruppenImportieren.h"
#include "groups/frmImportGruppenText.h"
#include "groups/gruppenimport.h"
#include "app/frmAuswahlFeldnamen.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Both the file choice window and the import window must show this text; fehlendeDatei compares it
// behind the "0||" prefix.
const QString kDateiFehlt = QStringLiteral("Die Datei existiert am angegebenen Ort nicht!");

// The import file of the tests: a header and five groups of a school.
const QString kGruppen = QStringLiteral("Gruppenname;Typ;Mitglieder\r\n"
                                        "Fachschaft Mathematik;2;mueller.anna,schmidt.jonas\r\n"
                                        "Lehrer Sport;4;weber.tim\r\n"
                                        "Schulleitung;8;koch.eva\r\n"
                                        "AG Robotik;2;schmidt.jonas\r\n"
                                        "Elternbeirat;4;\r\n");

// Columns count from 1 here, while Qt counts from 0. Column 1 is the check column, so file column
// n stands in grid column n + 1. A missing header item gives an empty string instead of a crash.
QString kopf(QTableWidget* g, int spalte)
{
    const QTableWidgetItem* k = g->horizontalHeaderItem(spalte - 1);
    return k ? k->text() : QString();
}

// Without a header item this returns an invalid QColor. A comparison for equality with the marking
// colour then fails, but one for inequality passes.
QColor kopfFarbe(QTableWidget* g, int spalte)
{
    const QTableWidgetItem* k = g->horizontalHeaderItem(spalte - 1);
    return k ? k->background().color() : QColor();
}

// Row and column count from 1. Row 1 is the assignment row, so record r is found in row r + 1. A
// missing item and an empty cell both give an empty string.
QString zelle(QTableWidget* g, int zeile, int spalte)
{
    const QTableWidgetItem* z = g->item(zeile - 1, spalte - 1);
    return z ? z->text() : QString();
}

// Snapshot of the assignment in the global Modul: position n of the list holds the file column
// assigned to target field n, and 0 means none. The numbers are file columns, so a label set in
// grid column 4 appears here as 3.
QList<qint16> spalten()
{
    QList<qint16> s;
    // The target fields are numbered from 1 to 5, so element 0 of the array is left out.
    for (int i = 1; i <= 5; ++i)
        s << Modul.Feldzuordnungen[std::size_t(i)].Spalte;
    return s;
}

} // namespace

// Each test function and each data row runs between init() and cleanup(), with a TestDomaene of
// its own. The tests drive the real windows through their widgets and then check three places that
// must agree: the grid, the global Modul and the scripted messages.
class TstGruppenimport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // The script lives inside the test domain, so the reference is valid only between init() and
    // cleanup(). Answers must be queued before the action that asks.
    MeldungsSkript& meldungen() { return m_d->meldungen; }

    // Writes the text in the ANSI encoding below Import/ and returns the full path. Calls without
    // a name share one path, so a test can give an open window new content under the same file
    // name.
    QString dateiSchreiben(const QString& inhalt, const QString& name = QStringLiteral("gruppen.txt"))
    {
        m_d->ordner.schreiben(QStringLiteral("Import/") + name, AnsiKodieren(inhalt));
        return m_d->ordner.datei(QStringLiteral("Import/") + name);
    }

    // The import window over the file, loaded; the messages of the load are taken.
    frmImportGruppenText& fenster(const QString& inhalt = kGruppen)
    {
        // The path goes into Modul before the window is obtained and shown, because opening the
        // window already reads the file.
        Modul.Importdatei = dateiSchreiben(inhalt);
        frmImportGruppenText& f = Form<frmImportGruppenText>();
        f.zeigen();
        return f;
    }

    // Hands over the messages shown so far and empties the list, so a second call returns only
    // newer ones. Tests also call it without using the result, to drop what the load reported.
    // Each entry is a number and two texts joined by bars.
    QStringList gezeigt() { return meldungen().abholen(); }

    // Checks visibility, not existence: a closed editor stays a child of the grid until its
    // deferred deletion runs, so several boxes of this name can exist at once.
    static bool editorOffen(frmImportGruppenText& f)
    {
        const auto editoren = f.Grid1->findChildren<QComboBox*>(QStringLiteral("lstZuordnung"));
        return std::any_of(editoren.cbegin(), editoren.cend(), [](QComboBox* c) { return c->isVisible(); });
    }

    // Chooses the label in the assignment-row cell of grid column `spalte`
    // through its editor, as a double click on the header opens it.
    void waehlen(frmImportGruppenText& f, int spalte, const QString& text)
    {
        // Editors closed before are gone first, so the one found is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.Grid1_KopfDoppelklick(spalte);
        auto* liste = f.Grid1->findChild<QComboBox*>(QStringLiteral("lstZuordnung"));
        // In a helper, QVERIFY and QTRY_VERIFY return only from the helper. The test is marked as
        // failed, but the calling function goes on with its next line.
        QVERIFY(liste);
        // The text is typed first and then looked up. A label from the list is also selected by
        // its index; an empty text is not among the labels, so it stays as typed and clears the
        // cell.
        liste->setEditText(text);
        const int i = liste->findText(text);
        if (i >= 0)
            liste->setCurrentIndex(i);
        QTest::keyClick(liste, Qt::Key_Return);
        // The editor closes through the event loop, so the check is repeated until it is hidden.
        // Without the wait the next call could meet the old editor.
        QTRY_VERIFY(!editorOffen(f));
    }

private slots:
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        // The windows keep their saved state in Config/Forms. mkpath creates the parent too, so
        // tests can put configuration files straight into Config.
        QVERIFY(QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms"))));
    }

    void cleanup()
    {
        // The windows must go before the domain is destroyed, since the folder with their saved
        // state belongs to it.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void dateiauswahl()
    {
        dateiSchreiben(kGruppen, QStringLiteral("gruppen.txt"));
        dateiSchreiben(QStringLiteral("x;1\r\n"), QStringLiteral("andere.csv"));
        frmGruppenImportieren& w = Form<frmGruppenImportieren>();
        QCOMPARE(w.ordner(), QDir::cleanPath(m_d->ordner.datei(QStringLiteral("Import"))));
        QCOMPARE(w.File1->count(), 2);
        // Row 1 is the second entry. The list is sorted by name, so andere.csv comes first
        // although it was written last.
        w.File1->setCurrentRow(1);
        QCOMPARE(w.txtImportdatei->text(), QStringLiteral("gruppen.txt"));
        w.cmdAnlegen->click();
        QCOMPARE(Modul.Importdatei, w.ordner() + QStringLiteral("/gruppen.txt"));
        // Waits until the closed window has left the register. Otherwise the Form call at the end
        // of this test could return the old instance, and the kept file name would prove nothing.
        QTRY_VERIFY(!FensterRegister::finden(QStringLiteral("frmGruppenImportieren")));
        frmImportGruppenText* t =
            qobject_cast<frmImportGruppenText*>(FensterRegister::finden(QStringLiteral("frmImportGruppenText")));
        QVERIFY(t && t->isVisible());
        // Seven rows: the assignment row and all six lines of the file. The header line counts as
        // a record as long as the field names option is off.
        QCOMPARE(t->Grid1->rowCount(), 7);
        QVERIFY(t->optStrichpunkt->isChecked());
        // The file name comes back with the next opening.
        QCOMPARE(Form<frmGruppenImportieren>().txtImportdatei->text(), QStringLiteral("gruppen.txt"));
    }

    void fehlendeDatei()
    {
        frmGruppenImportieren& w = Form<frmGruppenImportieren>();
        w.txtImportdatei->clear();
        w.cmdAnlegen->click();
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("0||") + kDateiFehlt});
        frmImportGruppenText& t = Form<frmImportGruppenText>();
        QCOMPARE(t.Grid1->rowCount(), 0);
        // The target fields are set up even when no file could be read, so the table can be
        // checked on an empty grid.
        QCOMPARE(Modul.ZielfeldAnzahl, qint16(5));
        QCOMPARE(Modul.Feldzuordnungen[2].Bezeichnung, QStringLiteral("Gruppentyp"));
        t.cmdEinlesen->click();
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("0||") + kDateiFehlt});
    }

    // Candidates are 1 for tab, 2 for comma and 3 for semicolon, and the most frequent one wins.
    // On a tie the higher number wins: "a;b,c" has one of each and gives 3, "a\tb,c" gives 2. With
    // no delimiter at all the counts tie at zero, which also gives 3. Only an empty line gives 0.
    void trennzeichenErkennen_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("kandidat");
        QTest::addColumn<QString>("option");
        QTest::newRow("Tabulator") << QStringLiteral("a\tb\tc,d") << 1 << QStringLiteral("optTab");
        QTest::newRow("Komma") << QStringLiteral("a,b,c;d") << 2 << QStringLiteral("optKomma");
        QTest::newRow("Strichpunkt") << QStringLiteral("a;b;c\td") << 3 << QStringLiteral("optStrichpunkt");
        QTest::newRow("Gleichstand ; und ,") << QStringLiteral("a;b,c") << 3 << QStringLiteral("optStrichpunkt");
        QTest::newRow("Gleichstand Tab und ,") << QStringLiteral("a\tb,c") << 2 << QStringLiteral("optKomma");
        QTest::newRow("keines") << QStringLiteral("a|b|c") << 3 << QStringLiteral("optStrichpunkt");
        QTest::newRow("leer") << QString() << 0 << QStringLiteral("optTab");
    }
    void trennzeichenErkennen()
    {
        QFETCH(QString, zeile);
        QFETCH(int, kandidat);
        QFETCH(QString, option);
        QCOMPARE(GruppenimportTrennzeichenErkennen(zeile), kandidat);
        // The window switches the matching option on; an empty first line none.
        meldungen().antworten = {MB::AntwortNo};
        // The queued No answers the question that a file without a delimiter raises during the
        // load. The option must be switched on even when the reading is declined.
        frmImportGruppenText& f = fenster(zeile + QStringLiteral("\r\nx;2\r\n"));
        QVERIFY(f.findChild<QRadioButton*>(option)->isChecked());
    }

    void keinTrennzeichenFrage()
    {
        // The question comes up while the window opens, so the answer has to be queued before
        // fenster(). After Yes both lines become records with one field, which makes three rows
        // with the assignment row.
        meldungen().antworten = {MB::AntwortYes};
        frmImportGruppenText& f = fenster(QStringLiteral("Kollegium\r\nSekretariat\r\n"));
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("36|Nur ein Feld pro Datensatz?|Trennzeichen nicht in Datei "
                                                       "gefunden!\nSoll ich trotzdem die Datei einlesen?")});
        QCOMPARE(f.Grid1->rowCount(), 3);
        QCOMPARE(Modul.Feldanzahl, qint16(1));
    }

    // The lists namen and zweite run in parallel, one entry per expected record, and koepfe has
    // one entry per file column. An empty fehler means that the reading must show no message.
    void lesen_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<bool>("feldnamen");
        QTest::addColumn<bool>("konfigurationGeladen");
        QTest::addColumn<bool>("textbegJa");
        QTest::addColumn<QStringList>("koepfe");
        QTest::addColumn<QStringList>("namen"); // field 1 of each record
        QTest::addColumn<QStringList>("zweite"); // field 2 of each record
        QTest::addColumn<QString>("fehler");

        const QString datei = QStringLiteral("Name;Typ\r\nChor;2\r\nBand;4\r\n");
        // The first line is treated as data here, so "Name" becomes the first record and the
        // headers are numbered texts.
        QTest::newRow("ohne Feldnamen") << datei << false << false << false
                                        << QStringList{QStringLiteral("Feld1"), QStringLiteral("Feld2")}
                                        << QStringList{"Name", "Chor", "Band"} << QStringList{"Typ", "2", "4"}
                                        << QString();
        QTest::newRow("Feldnamen") << datei << true << false << false
                                   << QStringList{QStringLiteral("Name"), QStringLiteral("Typ")}
                                   << QStringList{"Chor", "Band"} << QStringList{"2", "4"} << QString();
        // The check box stays off in this row. The flag for a loaded configuration alone is enough
        // to take the first line as field names.
        QTest::newRow("Feldnamen durch geladene Konfiguration")
            << datei << false << true << false << QStringList{QStringLiteral("Name"), QStringLiteral("Typ")}
            << QStringList{"Chor", "Band"} << QStringList{"2", "4"} << QString();
        // The header fixes the field count at 2. "Chor" lacks its second field and gets an empty
        // one, "Band;4;mayer;x" has two too many, and neither is reported.
        QTest::newRow("keine Prüfung der Feldanzahl")
            << QStringLiteral("Name;Typ\r\nChor\r\nBand;4;mayer;x\r\n") << true << false << false
            << QStringList{QStringLiteral("Name"), QStringLiteral("Typ")} << QStringList{"Chor", "Band"}
            << QStringList{QString(), "4"} << QString();
        // Both kinds of quotes appear in the data line. With JA they are removed from the records,
        // but the header keeps its quotes in either case.
        const QString zitiert = QStringLiteral("\"Name\";Typ\r\n\"Chor\";'2'\r\n");
        QTest::newRow("Anführungszeichen bleiben bei NEIN")
            << zitiert << true << false << false << QStringList{QStringLiteral("\"Name\""), QStringLiteral("Typ")}
            << QStringList{"\"Chor\""} << QStringList{"'2'"} << QString();
        QTest::newRow("Anführungszeichen weg bei JA")
            << zitiert << true << false << true << QStringList{QStringLiteral("\"Name\""), QStringLiteral("Typ")}
            << QStringList{"Chor"} << QStringList{"2"} << QString();
        QTest::newRow("leere Zeile")
            << QStringLiteral("Name;Typ\r\nChor;2\r\n  \r\nBand;4\r\n") << true << false << false
            << QStringList{QStringLiteral("Name"), QStringLiteral("Typ")} << QStringList{"Chor", "Band"}
            << QStringList{"2", "4"} << QStringLiteral("Leere Zeile in Importdatei! (Zeile 3)");
    }
    void lesen()
    {
        QFETCH(QString, inhalt);
        QFETCH(bool, feldnamen);
        QFETCH(bool, konfigurationGeladen);
        QFETCH(bool, textbegJa);
        QFETCH(QStringList, koepfe);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, zweite);
        QFETCH(QString, fehler);
        // The file is read twice: once with the default options on opening, and again by
        // cmdEinlesen with the options of the data row. Only the second reading is checked, so the
        // messages of the first are dropped.
        frmImportGruppenText& f = fenster(inhalt);
        gezeigt();
        f.chkFeldnamen->setChecked(feldnamen);
        Modul.KonfigurationGeladen = konfigurationGeladen;
        (textbegJa ? f.optTextbegJA : f.optTextbegNein)->setChecked(true);
        f.cmdEinlesen->click();

        const QStringList m = gezeigt();
        if (fehler.isEmpty()) {
            QCOMPARE(m, QStringList());
        } else {
            QCOMPARE(m, QStringList{QStringLiteral("16|1 Fehler in Importdatei!|") + fehler});
        }
        QCOMPARE(Modul.Feldanzahl, qint16(koepfe.size()));
        // File column k has its header in grid column k + 1, because column 1 holds the check
        // boxes under the header "JA".
        for (int k = 1; k <= koepfe.size(); ++k) {
            QCOMPARE(kopf(f.Grid1, k + 1), koepfe.at(k - 1));
            QCOMPARE(Modul.Feldnamen[std::size_t(k)], koepfe.at(k - 1));
        }
        QCOMPARE(kopf(f.Grid1, 1), QStringLiteral("JA"));
        // Rows and records stay paired: row r + 1 shows record r.
        QCOMPARE(Modul.ImportDaten.size(), namen.size());
        QCOMPARE(f.Grid1->rowCount(), namen.size() + 1);
        // Three counts meet here: for r = 2 the record is at index 1 of ImportDaten and in grid
        // row 3. Each record must start out ticked.
        for (int r = 1; r <= namen.size(); ++r) {
            QCOMPARE(Modul.ImportDaten.at(r - 1).Feld(1), namen.at(r - 1));
            QCOMPARE(Modul.ImportDaten.at(r - 1).Feld(2), zweite.at(r - 1));
            QCOMPARE(zelle(f.Grid1, r + 1, 2), namen.at(r - 1));
            QVERIFY(f.Angehakt(r + 1));
        }
        // The conditional operator binds more weakly than ||, so either flag gives an empty
        // assignment cell. Only without field names does the cell show the placeholder.
        QCOMPARE(zelle(f.Grid1, 1, 2), feldnamen || konfigurationGeladen ? QString() : f.Platzhalter);
        QCOMPARE(f.lblInfo->text(), QString::number(namen.size()) + QStringLiteral(" Datensätze mit jeweils "));
        QCOMPARE(f.lblFelder->text(), QString::number(koepfe.size()) + QStringLiteral(" Felder"));
    }

    void trennzeichenOptionen()
    {
        frmImportGruppenText& f = fenster();
        gezeigt();
        f.optAnderes->click();
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("64||Bitte Trennzeichen erfassen!")});
        QVERIFY(f.txtTrennzeichen->isEnabled());
        QCOMPARE(f.txtTrennzeichen->palette().color(QPalette::Base), QColor(255, 255, 0));
        f.optKomma->click();
        // The text field stays enabled after the change to a fixed delimiter and shows the
        // character of that option.
        QVERIFY(f.txtTrennzeichen->isEnabled());
        QCOMPARE(f.txtTrennzeichen->text(), QStringLiteral(","));
        // Another delimiter of its own.
        Modul.Importdatei = dateiSchreiben(QStringLiteral("Name#Typ\r\nChor#2\r\n"));
        f.optAnderes->click();
        // The blanks around the character are meant to be dropped; the window must end up with "#"
        // alone and split "Chor#2" into two fields.
        f.txtTrennzeichen->setText(QStringLiteral(" # "));
        f.cmdEinlesen->click();
        QCOMPARE(f.Trennzeichen, QStringLiteral("#"));
        QCOMPARE(Modul.Feldanzahl, qint16(2));
    }

    void zuordnungImRaster()
    {
        frmImportGruppenText& f = fenster();
        // The partly checked state means that no file column is assigned to the members field yet,
        // and the member options stay locked until then.
        QCOMPARE(f.chkMitglieder->checkState(), Qt::PartiallyChecked);
        QVERIFY(!f.frmMitglieder->isEnabled());
        // The choice offers the five labels in their order.
        f.Grid1_KopfDoppelklick(2);
        auto* liste = f.Grid1->findChild<QComboBox*>(QStringLiteral("lstZuordnung"));
        QVERIFY(liste);
        QStringList angeboten;
        for (int i = 0; i < liste->count(); ++i)
            angeboten << liste->itemText(i);
        QCOMPARE(angeboten, frmImportGruppenText::Feldauswahl());
        // Escape has to close the editor without assigning anything, so the choices below start
        // from an empty assignment.
        QTest::keyClick(liste, Qt::Key_Escape);
        QTRY_VERIFY(!editorOffen(f));

        // The later column wins.
        waehlen(f, 2, QStringLiteral("Gruppenname"));
        waehlen(f, 4, QStringLiteral("Gruppenname"));
        // Grid column 2 first set the group name to file column 1, then grid column 4 replaced it
        // with 3. The header of column 2 keeps its label and colour, so the grid alone does not
        // show which column counts.
        QCOMPARE(spalten(), (QList<qint16>{3, 0, 0, 0, 0}));
        for (int c : {2, 4}) {
            QCOMPARE(kopf(f.Grid1, c), QStringLiteral("Gruppenname"));
            QCOMPARE(kopfFarbe(f.Grid1, c), QColor(143, 181, 105));
        }
        waehlen(f, 3, QStringLiteral("Gruppentyp"));
        QCOMPARE(spalten(), (QList<qint16>{3, 2, 0, 0, 0}));
        // A cleared cell: the header shows the file column again, the field keeps it.
        waehlen(f, 4, QString());
        QCOMPARE(kopf(f.Grid1, 4), QStringLiteral("Feld3"));
        QVERIFY(kopfFarbe(f.Grid1, 4) != QColor(143, 181, 105));
        QCOMPARE(spalten(), (QList<qint16>{3, 2, 0, 0, 0}));
        QCOMPARE(f.chkMitglieder->checkState(), Qt::PartiallyChecked);
        // The members field switches the member options on; any later edit again.
        waehlen(f, 4, QStringLiteral("Mitglieder"));
        // File column 3 now serves two fields. Relabelling its cell as Mitglieder sets field 5 but
        // does not take the column away from the group name.
        QCOMPARE(spalten(), (QList<qint16>{3, 2, 0, 0, 3}));
        QVERIFY(f.frmMitglieder->isEnabled());
        QCOMPARE(f.chkMitglieder->checkState(), Qt::Checked);
        f.chkMitglieder->setChecked(false);
        // The box was unticked by hand just before. An edit of a quite different column ticks it
        // again, as the members field is still assigned.
        waehlen(f, 2, QStringLiteral("OU"));
        QCOMPARE(f.chkMitglieder->checkState(), Qt::Checked);
        QCOMPARE(spalten(), (QList<qint16>{3, 2, 0, 1, 3}));
    }

    void zeilenAuswahl()
    {
        frmImportGruppenText& f = fenster();
        // Data cells outside the check column cannot be edited; the check box can.
        QVERIFY(!(f.Grid1->item(1, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(f.Grid1->item(0, 1)->flags() & Qt::ItemIsEditable);
        // The item calls use Qt's indices from 0, Angehakt counts from 1: item(2, 0) is the check
        // box of grid row 3, the second record.
        f.Grid1->item(2, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(!f.Angehakt(3));
        QCOMPARE(f.Grid1->item(2, 1)->foreground().color(), QColor(0x40, 0x40, 0x40));
        f.Grid1->item(2, 0)->setCheckState(Qt::Checked);
        QCOMPARE(f.Grid1->item(2, 1)->foreground().color(), QColor(Qt::black));
        QVERIFY(!f.Angehakt(1)); // the assignment row has no check box
    }

    void zuordnungImDialog()
    {
        frmImportGruppenText& f = fenster();
        f.cmdZuweisen->click();
        frmAuswahlFeldnamen& d = Form<frmAuswahlFeldnamen>();
        QVERIFY(d.isVisible());
        QCOMPARE(d.lstS->count(), 3);
        QCOMPARE(d.lstS->item(2)->text(), QStringLiteral("3. Feld3"));
        QCOMPARE(d.lvF->topLevelItemCount(), 5);
        QCOMPARE(d.lvF->topLevelItem(4)->text(3), QStringLiteral("Members"));
        // Takes the file column and the target field, both counted from 1, and converts them to
        // the list positions of the dialog.
        auto zuweisen = [&d](int spalte, int feld) {
            d.lstS->setCurrentRow(spalte - 1);
            d.lvF->setCurrentItem(d.lvF->topLevelItem(feld - 1));
            d.cmdZuweisen->click();
        };
        // The later column wins here too.
        zuweisen(1, 1);
        zuweisen(2, 1);
        zuweisen(3, 5);
        QCOMPARE(spalten(), (QList<qint16>{2, 0, 0, 0, 3}));
        QCOMPARE(kopf(f.Grid1, 3), QStringLiteral("Gruppenname"));
        // The dialog writes to the grid at once: file column 3 is grid column 4, and its label
        // appears in the assignment row before the dialog is finished.
        QCOMPARE(zelle(f.Grid1, 1, 4), QStringLiteral("Mitglieder"));
        // The mandatory type is missing: the dialog stays.
        d.cmdFertig->click();
        // value(0) returns an empty string when no message was shown, so the check fails cleanly
        // instead of reading beyond the list.
        QVERIFY(gezeigt().value(0).contains(QStringLiteral("Gruppentyp muß noch zugewiesen werden")));
        // Field 5 already has its column, but the member options are unlocked only when the dialog
        // is completed.
        QVERIFY(!f.frmMitglieder->isEnabled());
        // A column can be taken only once; the field is assigned anew after a reset.
        meldungen().antworten = {MB::AntwortYes};
        // The reset asks first, so the Yes is queued before the click. It clears all five fields,
        // and the columns can be given out again.
        d.cmdReset->click();
        QCOMPARE(spalten(), (QList<qint16>{0, 0, 0, 0, 0}));
        zuweisen(1, 1);
        zuweisen(2, 2);
        zuweisen(3, 5);
        d.cmdFertig->click();
        QCOMPARE(spalten(), (QList<qint16>{1, 2, 0, 0, 3}));
        QVERIFY(f.frmMitglieder->isEnabled());
        QCOMPARE(f.chkMitglieder->checkState(), Qt::Checked);
    }

    void konfigurationSpeichernUndLaden()
    {
        // Answers the file dialogs from its list and records their titles. It has to exist before
        // the first click that opens such a dialog.
        DateiDialogSkript dialoge;
        frmImportGruppenText& f = fenster(QStringLiteral("Typ;Verwalter;Name;Mitglieder\r\n"
                                                         "2;koch.eva;Fachschaft Mathematik;mueller.anna\r\n"));
        f.chkFeldnamen->setChecked(true);
        f.cmdEinlesen->click();
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
        waehlen(f, 4, QStringLiteral("Gruppenname"));
        waehlen(f, 2, QStringLiteral("Gruppentyp"));
        // A delimiter chosen but not read yet is not the one saved.
        f.optKomma->click();
        const QString datei = m_d->ordner.datei(QStringLiteral("Config/gruppen.cfg"));
        // The chosen path has no extension; the file is expected as gruppen.cfg, so saving has to
        // add it.
        dialoge.antworten = {m_d->ordner.datei(QStringLiteral("Config/gruppen"))};
        gezeigt();
        f.cmdSpeichern->click();
        QCOMPARE(dialoge.titel, QStringList{QStringLiteral("Konfigurationsdatei speichern unter")});
        // Built from the steps above: grid column 4 makes field 1 file column 3 and grid column 2
        // makes field 2 file column 1, hence "3;1;0;0;0;". Before it stand the delimiter, the
        // field names switch, the two quote options, 5 target fields and 4 file fields. The 2
        // after the container stands for the partly checked members box.
        const QByteArray erwartet = "Gruppenimport Konfigurationsdatei Kavrilon 2023 angelegt am " +
                                    QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toLatin1() +
                                    "\r\n;\r\n1\r\nFalse\r\nTrue\r\n5\r\n4\r\n3;1;0;0;0;\r\n"
                                    "LDAP://OU=Gruppen,DC=schule,DC=local\r\n2\r\nTrue\r\nFalse\r\n";
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Config/gruppen.cfg")), erwartet);
        QCOMPARE(gezeigt(), QStringList());

        // Overwriting asks; No leaves the file.
        dialoge.antworten = {datei};
        meldungen().antworten = {MB::AntwortNo};
        // Changes a saved setting first. If No still wrote the file, its third line would differ
        // from the expected bytes.
        f.chkFeldnamen->setChecked(false);
        f.cmdSpeichern->click();
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("52|Datei überschreiben?|Vorhandene Datei überschreiben")});
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Config/gruppen.cfg")), erwartet);

        // Read back into a fresh window: the assignment, the marks and the
        // member options (line 10 holds 0, the members column sets 1).
        FensterRegister::alleEntladen();
        // Reuses the saved bytes and changes two places: file column 4 goes to the members field,
        // and the members box is stored as 0 in place of 2.
        QByteArray mitMitgliedern = erwartet;
        mitMitgliedern.replace("3;1;0;0;0;", "3;1;0;0;4;");
        mitMitgliedern.replace("local\r\n2\r\n", "local\r\n0\r\n");
        m_d->ordner.schreiben(QStringLiteral("Config/mitglieder.cfg"), mitMitgliedern);
        frmImportGruppenText& g = fenster(QStringLiteral("Typ;Verwalter;Name;Mitglieder\r\n"
                                                         "2;koch.eva;Fachschaft Mathematik;mueller.anna\r\n"));
        // These values are set against the file's contents, so the checks after the load cannot
        // pass on state kept from the first window.
        g.chkFeldnamen->setChecked(false);
        g.optKomma->setChecked(true);
        g.txtContainer->clear();
        QCOMPARE(spalten(), (QList<qint16>{0, 0, 0, 0, 0}));
        dialoge.antworten = {m_d->ordner.datei(QStringLiteral("Config/mitglieder.cfg"))};
        gezeigt();
        g.cmdLaden->click();
        QCOMPARE(gezeigt(), QStringList());
        QCOMPARE(spalten(), (QList<qint16>{3, 1, 0, 0, 4}));
        QVERIFY(g.optStrichpunkt->isChecked());
        QCOMPARE(g.txtTrennzeichen->text(), QStringLiteral(";"));
        QVERIFY(g.chkFeldnamen->isChecked());
        QVERIFY(g.optTextbegNein->isChecked());
        QCOMPARE(g.txtContainer->text(), QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
        QCOMPARE(kopf(g.Grid1, 4), QStringLiteral("Gruppenname"));
        QCOMPARE(kopf(g.Grid1, 2), QStringLiteral("Gruppentyp"));
        QCOMPARE(kopf(g.Grid1, 5), QStringLiteral("Mitglieder"));
        QCOMPARE(zelle(g.Grid1, 1, 4), QStringLiteral("Gruppenname"));
        QCOMPARE(kopfFarbe(g.Grid1, 2), QColor(143, 181, 105));
        // Two rows: the assignment row and one record, since the first of the two file lines
        // supplies the names.
        QCOMPARE(g.Grid1->rowCount(), 2);
        QCOMPARE(g.chkMitglieder->checkState(), Qt::Checked);
        QVERIFY(g.frmMitglieder->isEnabled());
    }

    void konfigurationKleinGeschrieben()
    {
        DateiDialogSkript dialoge;
        frmImportGruppenText& f = fenster();
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local"));
        // The first line differs from a valid one only in the small k of "konfigurationsdatei",
        // which is enough for a refusal. The remaining lines hold other values than the window, so
        // a partial load would show.
        m_d->ordner.schreiben(QStringLiteral("Config/klein.cfg"),
                              "Gruppenimport konfigurationsdatei Kavrilon 2023 angelegt am 01.02.2026\r\n,\r\n0\r\n"
                              "True\r\nFalse\r\n5\r\n3\r\n1;2;0;0;3;\r\nLDAP://OU=Neu\r\n1\r\nTrue\r\nFalse\r\n");
        dialoge.antworten = {m_d->ordner.datei(QStringLiteral("Config/klein.cfg"))};
        gezeigt();
        f.cmdLaden->click();
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("16|Abbruch|Keine Kavrilon-Konfigurationsdatei!")});
        QCOMPARE(spalten(), (QList<qint16>{0, 0, 0, 0, 0}));
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local"));
        QVERIFY(f.optStrichpunkt->isChecked());
    }

    void konfigurationZeilen()
    {
        // A short file and lines that do not convert leave the values as they were.
        TestProgrammordner o;
        // One line per setting: "zwei" and "vielleicht" do not convert, "Wahr" counts as true, "5
        // Felder" gives its leading 5, and the gap in "2;;7" becomes 0. The file ends before the
        // container and the members setting, so both keep the values set below.
        o.schreiben(QStringLiteral("k.cfg"),
                    "Konfigurationsdatei\r\n\t\r\nzwei\r\nWahr\r\nvielleicht\r\n5 Felder\r\nx\r\n2;;7\r\n");
        GruppenimportEinstellungen w;
        w.feldnamen = 1;
        w.container = QStringLiteral("bleibt");
        w.mitglieder = 1;
        QCOMPARE(GruppenimportKonfigurationLesen(o.datei(QStringLiteral("k.cfg")), w), KonfigurationLesen::Gelesen);
        QCOMPARE(w.trennzeichen, QStringLiteral("\t"));
        QCOMPARE(w.feldnamen, 1);
        QVERIFY(w.textbegJa);
        QVERIFY(w.textbegNein);
        QCOMPARE(w.zielfeldAnzahl, 5);
        QCOMPARE(w.feldanzahl, 0);
        QCOMPARE(w.spalten, (QList<int>{2, 0, 7}));
        QCOMPARE(w.container, QStringLiteral("bleibt"));
        QCOMPARE(w.mitglieder, 1);
        // An unreadable file is reported through the return value, which differs from that of a
        // file that was read.
        QCOMPARE(GruppenimportKonfigurationLesen(o.datei(QStringLiteral("fehlt.cfg")), w),
                 KonfigurationLesen::NichtLesbar);
    }

    void fensterzustand()
    {
        frmImportGruppenText& f = fenster();
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
        f.optTextbegJA->setChecked(true);
        f.optUserNeuAnlegen->setChecked(true);
        // The administrator widens a column of the preview.
        const int breit = f.Grid1->columnWidth(2) + 77;
        f.Grid1->setColumnWidth(2, breit);
        // The width of a neighbouring column is noted as well, to show that restoring one changed
        // width leaves the others alone.
        const int andere = f.Grid1->columnWidth(1);
        f.cmdCancel->click();
        // The old window must be out of the register first, otherwise fenster() could return it
        // and the comparison would not test the saved state.
        QTRY_VERIFY(!FensterRegister::finden(QStringLiteral("frmImportGruppenText")));
        frmImportGruppenText& g = fenster();
        QCOMPARE(g.txtContainer->text(), QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
        QVERIFY(g.optTextbegJA->isChecked());
        QVERIFY(g.optUserNeuAnlegen->isChecked());
        QCOMPARE(g.Grid1->columnWidth(2), breit);
        QCOMPARE(g.Grid1->columnWidth(1), andere);
    }

    void standardContainer()
    {
        // The domain's Users container, unless entry 140 is an ADsPath.
        frmImportGruppenText& f = fenster();
        QVERIFY2(f.txtContainer->text().startsWith(QStringLiteral("LDAP://CN=users,DC=")),
                 qPrintable(f.txtContainer->text()));
        FensterRegister::alleEntladen();
        // The saved state holds the container text and would hide the default. It is deleted after
        // the unloading, because closing a window writes it.
        QFile::remove(m_d->ordner.datei(QStringLiteral("Config/Forms/frmImportGruppenText.dat")));
        Modul.Konfiguration[140] = QStringLiteral("OU=Gruppen,DC=schule,DC=local");
        QVERIFY(fenster().txtContainer->text().startsWith(QStringLiteral("LDAP://CN=users,DC=")));
        FensterRegister::alleEntladen();
        QFile::remove(m_d->ordner.datei(QStringLiteral("Config/Forms/frmImportGruppenText.dat")));
        Modul.Konfiguration[140] = QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local");
        QCOMPARE(fenster().txtContainer->text(), QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
    }
};

// Supplies main() with the application object the widgets need. The moc file has to be included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstGruppenimport)
#include "tst_gruppenimport.moc"
