// The field assignment dialogs of the user and the group import: opening,
// assigning by button and double click, the already-assigned message, reset,
// back, finish with its next steps, and the grid column highlighted while the
// mouse is pressed on the column list.
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "app/frmAuswahlFeldnamen.h"
#include "app/frmAuswahlFeldnamenUser.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "app/vorschauraster.h"
#include "import/hlp_feldzuordnung.h"
#include "support/bildschirmfoto.h"
#include "support/steuerelemente.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Zuordnung = QMap<int, int>; // target field -> file column

// The pupils' export of the school office: five columns with a header line.
const QStringList kSchuelerdatei = {
    QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum;Benutzername"),
    QStringLiteral("Müller;Lena;7a;12.03.2012;mueller.lena"),
    QStringLiteral("Özdemir;Emre;7a;30.11.2011;oezdemir.emre"),
    QStringLiteral("Schmidt;Jonas;8b;05.07.2011;schmidt.jonas"),
    QStringLiteral("Weiß;Marie;10c;21.01.2009;weiss.marie"),
};

// Columns are counted from 1 here and from 0 in Qt, so spalte 4 reads header section 3. A section
// without a header item gives an empty string, which lets a test state that a column has no
// caption.
QString kopf(const QTableWidget* g, int spalte)
{
    const QTableWidgetItem* k = g->horizontalHeaderItem(spalte - 1);
    return k ? k->text() : QString();
}

// Reads grid row 0, the row that shows "[Hier Doppelklick]" until a field is assigned and the
// field's name afterwards. The data lines of the file start in row 1. A cell without an item gives
// an empty string.
QString zeile1(const QTableWidget* g, int spalte)
{
    const QTableWidgetItem* z = g->item(0, spalte - 1);
    return z ? z->text() : QString();
}

// The grid wrapper takes the column counted from 1, unlike g->item(). So farbe(g, 4) and the
// background of g->item(3, 3) speak of the same column.
QColor farbe(QTableWidget* g, int spalte)
{
    return TabellenVorschauraster(g).Hintergrund(spalte);
}

// Everything the dialog writes, for comparing two ways of doing the same thing.
QStringList zustand(Feldnamenauswahl& d, QTableWidget* g)
{
    // Three parts go into one list: the entries of lstS, a line per target field, a line per grid
    // column. The stored column and the shown column of a field stand side by side, so a list out
    // of step with Modul makes a difference. Data cells below row 0 are not covered; tests that
    // need them look at the item itself.
    QStringList z = Eintraege(d.lstS);
    for (int i = 1; i <= Modul.ZielfeldAnzahl; ++i) {
        const QTreeWidgetItem* r = d.lvF->topLevelItem(i - 1);
        z << QStringLiteral("%1:%2:%3:%4")
                 .arg(Modul.Feldzuordnungen[std::size_t(i)].Spalte)
                 .arg(r->text(1))
                 .arg(r->data(0, Qt::UserRole).toInt())
                 .arg(r->text(0));
    }
    // Starts at grid column 1, which holds no file column, so a step that captions or colours it
    // changes the result as well.
    for (int c = 1; c <= g->columnCount(); ++c)
        z << kopf(g, c) + QLatin1Char('|') + zeile1(g, c) + QLatin1Char('|') + farbe(g, c).name();
    return z;
}

} // namespace

// The assignments live in the global Modul and the windows in the FensterRegister, so both outlast
// a single test and are set back by init and cleanup. Fields and file columns are counted from 1.
// File column n is shown in grid column n + 1: file column 3 (Klasse) is kopf(g, 4), farbe(g, 4)
// and g->item(row, 3).
class TstFeldzuordnung : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    // Takes the answers a test queues in antworten and keeps the shown messages in gezeigt. An
    // answer has to be queued before the click that raises the question, because the question is
    // asked within that click.
    std::unique_ptr<MeldungsSkript> m_meldungen;

    // Looks the name up in the register, so it can be asked about a window that has been closed.
    // Form<>() would not do for this, since it loads a window that is not there.
    bool geladen(const char* name) { return FensterRegister::finden(QLatin1String(name)) != nullptr; }

    // The user-import window with the pupils' file read, and the dialog opened by its button.
    frmAuswahlFeldnamenUser& benutzerDialog(const QStringList& datei = kSchuelerdatei)
    {
        // The lines are joined with CR LF, end with one as well, and are encoded as ANSI, so the
        // umlauts in Müller, Özdemir and Weiß go through the encoding on their way into the grid.
        m_ordner->schreiben(QStringLiteral("Import/schueler.txt"),
                            AnsiKodieren(datei.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        frmImportUserText& t = Form<frmImportUserText>();
        // The preview has to be filled before the click, as the column list of the dialog is made
        // from the file's captions, for example "3. Klasse". The Form<>() call after the click
        // then hands out the dialog which the button has opened.
        vorschauEinlesen(t.Grid1, m_ordner->datei(QStringLiteral("Import/schueler.txt")));
        t.cmdZuweisen->click();
        return Form<frmAuswahlFeldnamenUser>();
    }

    // Callers run gruppenfelderSetzen() first; without it the target list would show the 49 user
    // fields from init instead of the five group fields. The window g belongs to the test and is
    // not taken from the register, so it is passed to Oeffnen, and the dialog works on g.Grid1.
    frmAuswahlFeldnamen& gruppenDialog(frmImportGruppenText& g)
    {
        m_ordner->schreiben(QStringLiteral("Import/gruppen.txt"),
                            AnsiKodieren(QStringLiteral("Gruppe;Typ;Verwalter;Mitglieder\r\n"
                                                        "AG Robotik;Global;mayer;mueller.lena,schmidt.jonas\r\n")));
        vorschauEinlesen(g.Grid1, m_ordner->datei(QStringLiteral("Import/gruppen.txt")));
        frmAuswahlFeldnamen& d = Form<frmAuswahlFeldnamen>();
        d.Oeffnen(&g);
        return d;
    }

    // Both numbers count from 1 while the lists count from 0: zuweisen(d, 3, 6) selects row 2 of
    // lstS and item 5 of lvF, then clicks the button. With the pupils' file this gives the class
    // column to the field Klasse/Gruppe.
    static void zuweisen(Feldnamenauswahl& d, int spalte, int feld)
    {
        d.lstS->setCurrentRow(spalte - 1);
        d.lvF->setCurrentItem(d.lvF->topLevelItem(feld - 1));
        d.cmdZuweisen->click();
    }

    // A double click as the window system delivers it: press, release, double
    // click, release (the test library's own sends a second press first).
    static void doppelklicken(Feldnamenauswahl& d, int spalte, int feld)
    {
        d.lstS->setCurrentRow(spalte - 1);
        // With 49 fields an item can lie outside the visible part of the list. Its rectangle is
        // given in viewport coordinates, so without scrolling first the click could land beside
        // the list. The position must be taken after the scrolling.
        d.lvF->scrollToItem(d.lvF->topLevelItem(feld - 1));
        const QPoint p = d.lvF->visualItemRect(d.lvF->topLevelItem(feld - 1)).center();
        QWidget* v = d.lvF->viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, p);
        QTest::mouseRelease(v, Qt::LeftButton, {}, p);
        QMouseEvent doppel(QEvent::MouseButtonDblClick, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        // sendEvent delivers at once and does not take the event over, so the event may live on
        // the stack. By the next line the double click has been handled.
        QApplication::sendEvent(v, &doppel);
        QTest::mouseRelease(v, Qt::LeftButton, {}, p);
    }

private slots:
    void init()
    {
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        ImportFensterEintragen();
        // Modul is global, so columns assigned in the previous test would still be there. This
        // call sets the 49 user fields again and clears their columns; the group tests replace
        // them with gruppenfelderSetzen().
        BenutzerimportFelderSetzen();
    }

    void cleanup()
    {
        // The windows go first, while the message script and the program folder they worked with
        // still exist. The order is the reverse of init.
        FensterRegister::alleEntladen();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void feldliste()
    {
        // A column is assigned beforehand so that the check of f[1].Spalte below shows that the
        // call clears old assignments and does not just fill in names.
        Modul.Feldzuordnungen[1].Spalte = 4;
        BenutzerimportFelderSetzen();
        const auto& f = Modul.Feldzuordnungen;
        QCOMPARE(Modul.ZielfeldAnzahl, qint16(49));
        QCOMPARE(f[1].Attribut, QStringLiteral("cn"));
        QCOMPARE(f[1].Spalte, qint16(0));
        QCOMPARE(f[6].Bezeichnung, QStringLiteral("Klasse/Gruppe"));
        QCOMPARE(f[19].Bezeichnung, QStringLiteral("Straße"));
        QCOMPARE(f[42].Attribut, QStringLiteral("employeeID"));
        QCOMPARE(f[49].Bezeichnung, QStringLiteral("Mail_Nickname"));
        // Entry 50 lies behind the last user field and has to stay empty. The loop after it pins
        // the mandatory mark: -1 for field 1 (Loginname), 0 for fields 2 to 49.
        QCOMPARE(f[50].Attribut, QString());
        for (int i = 1; i <= 49; ++i)
            QCOMPARE(f[std::size_t(i)].Pflichtfeld, qint16(i == 1 ? -1 : 0));
    }

    void oeffnen()
    {
        // A column assigned before (from a configuration) shows in the target list.
        Modul.Feldzuordnungen[5].Spalte = 4;
        // Five is the number of fields of the group import. Opening the user dialog has to bring
        // the number back to 49 and yet keep the column set for field 5 one line above, so it
        // cannot simply clear the whole field list.
        Modul.ZielfeldAnzahl = 5;
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle(), QStringLiteral("Auswahl der Feldnamen"));
        QCOMPARE(d.focusWidget(), d.cmdZuweisen);
        QCOMPARE(Modul.ZielfeldAnzahl, qint16(49));
        // Column 4 is listed with its caption from the file although field 5 already holds it: an
        // assignment made before opening shows in the target list, not in the column list. The
        // parentheses around the list keep the macro from splitting it at its commas.
        QCOMPARE(Eintraege(d.lstS), (QStringList{QStringLiteral("1. Nachname"), QStringLiteral("2. Vorname"),
                                                 QStringLiteral("3. Klasse"), QStringLiteral("4. Geburtsdatum"),
                                                 QStringLiteral("5. Benutzername")}));
        QCOMPARE(d.lvF->topLevelItemCount(), 49);
        const QTreeWidgetItem* k = d.lvF->headerItem();
        QCOMPARE(QStringList({k->text(0), k->text(1), k->text(2), k->text(3)}),
                 (QStringList{QStringLiteral("Feldinhalt"), QStringLiteral("Spalte"), QStringLiteral("Pflicht"),
                              QStringLiteral("LDAP-Name")}));
        const QTreeWidgetItem* login = d.lvF->topLevelItem(0);
        QCOMPARE(QStringList({login->text(0), login->text(1), login->text(2), login->text(3)}),
                 (QStringList{QStringLiteral("Loginname"), QStringLiteral("0"), QStringLiteral("Pflicht"),
                              QStringLiteral("cn")}));
        QCOMPARE(login->data(0, Qt::UserRole).toInt(), Feldnamenauswahl::BildNichtZugewiesen);
        // Item 4 is field 5, the one given column 4 at the start. It differs from the login name
        // above in the shown column, the picture and the word for an optional field.
        const QTreeWidgetItem* geb = d.lvF->topLevelItem(4);
        QCOMPARE(geb->text(1), QStringLiteral("4"));
        QCOMPARE(geb->text(2), QStringLiteral("(optional)"));
        QCOMPARE(geb->data(0, Qt::UserRole).toInt(), Feldnamenauswahl::BildZugewiesen);
        QCOMPARE(d.lvF->topLevelItem(48)->text(3), QStringLiteral("mailNickname"));
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    void zuweisen_data()
    {
        QTest::addColumn<bool>("doppelklick");
        QTest::newRow("Knopf") << false;
        QTest::newRow("Doppelklick") << true;
    }

    // Has the same name as the helper with three parameters; the arguments decide which one is
    // called. Both ways of assigning run through the same checks, from the stored column to the
    // list entries and the grid.
    void zuweisen()
    {
        QFETCH(bool, doppelklick);
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        doppelklick ? doppelklicken(d, 3, 6) : zuweisen(d, 3, 6);
        QCOMPARE(Modul.Feldzuordnungen[6].Spalte, qint16(3));
        QCOMPARE(Modul.GewaehlteSpalte, qint16(3));
        QCOMPARE(d.lstS->item(2)->text(), QStringLiteral("3. bereits zugewiesen"));
        QCOMPARE(d.lvF->topLevelItem(5)->text(1), QStringLiteral("3"));
        QCOMPARE(d.lvF->topLevelItem(5)->data(0, Qt::UserRole).toInt(), Feldnamenauswahl::BildZugewiesen);
        // File column 3 appears in grid column 4, since the first grid column holds no file
        // column. Header and first row both take the name of the target field.
        QCOMPARE(kopf(g, 4), QStringLiteral("Klasse/Gruppe"));
        QCOMPARE(zeile1(g, 4), QStringLiteral("Klasse/Gruppe"));
        QCOMPARE(farbe(g, 4), QColor(143, 181, 105));
        // Row 3 is the third pupil, Schmidt in 8b, because row 0 holds the assignment. The colour
        // must reach the data cells while their text stays as it was read.
        QCOMPARE(g->item(3, 3)->background().color(), QColor(143, 181, 105));
        QCOMPARE(g->item(3, 3)->text(), QStringLiteral("8b"));
        // The neighbours keep the not-assigned look.
        QCOMPARE(kopf(g, 3), QStringLiteral("Feld2"));
        QCOMPARE(farbe(g, 3), QColor(252, 252, 251));
        QCOMPARE(zeile1(g, 5), QStringLiteral("[Hier Doppelklick]"));
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    void doppelklickWieKnopf()
    {
        QStringList ergebnis[2];
        for (int weg = 0; weg < 2; ++weg) {
            // The second round has to start from the same point as the first: the fields are
            // cleared here, and the windows of the first round are unloaded at the end of the
            // loop, so Form<>() loads new ones.
            BenutzerimportFelderSetzen();
            frmAuswahlFeldnamenUser& d = benutzerDialog();
            const QStringList vorher = zustand(d, Form<frmImportUserText>().Grid1);
            weg ? doppelklicken(d, 1, 3) : zuweisen(d, 1, 3);
            weg ? doppelklicken(d, 2, 4) : zuweisen(d, 2, 4);
            ergebnis[weg] = zustand(d, Form<frmImportUserText>().Grid1);
            // Without this check two ways that do nothing at all would give equal lists, and the
            // comparison at the end would pass.
            QVERIFY(ergebnis[weg] != vorher);
            FensterRegister::alleEntladen();
        }
        QCOMPARE(ergebnis[1], ergebnis[0]);
    }

    void bereitsZugewiesen()
    {
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        zuweisen(d, 1, 3);
        // The state is taken after the first, valid assignment. The second attempt offers column 1
        // to field 4 and has to leave the lists, the grid and the stored columns as they are here,
        // apart from the one message.
        const QStringList vorher = zustand(d, g);
        zuweisen(d, 1, 4);
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt[0].text, QStringLiteral("1 - Diese Spalte wurde bereits zugewiesen!"));
        QCOMPARE(m_meldungen->gezeigt[0].stil, 64);
        QCOMPARE(m_meldungen->gezeigt[0].titel, QString());
        QCOMPARE(zustand(d, g), vorher);
        QCOMPARE(Modul.Feldzuordnungen[4].Spalte, qint16(0));
    }

    void andereSpalteFuerFeld()
    {
        // A field given a second column takes it; the first keeps its marks until a reset.
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        // Columns 4 and 5 are given to field 5 in turn. A field stores a single column number, so
        // the second one replaces the first, while grid columns 5 and 6 both end up with the
        // caption Geburtsdatum.
        zuweisen(d, 4, 5);
        zuweisen(d, 5, 5);
        QCOMPARE(Modul.Feldzuordnungen[5].Spalte, qint16(5));
        QCOMPARE(d.lvF->topLevelItem(4)->text(1), QStringLiteral("5"));
        QCOMPARE(d.lstS->item(3)->text(), QStringLiteral("4. bereits zugewiesen"));
        QCOMPARE(kopf(g, 5), QStringLiteral("Geburtsdatum"));
        QCOMPARE(kopf(g, 6), QStringLiteral("Geburtsdatum"));
    }

    void zuweisenOhneAuswahl_data()
    {
        // A 0 stands for no selection, since real columns and fields start at 1. The three rows
        // cover each side missing alone and both missing together.
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("feld");
        QTest::newRow("keine Spalte") << 0 << 3;
        QTest::newRow("kein Zielfeld") << 2 << 0;
        QTest::newRow("nichts") << 0 << 0;
    }

    void zuweisenOhneAuswahl()
    {
        QFETCH(int, spalte);
        QFETCH(int, feld);
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        // clearSelection takes the selection away but leaves the current item of the view as it
        // is, so the dialog must not act on a current item that is not selected.
        d.lstS->clearSelection();
        d.lvF->clearSelection();
        if (spalte)
            d.lstS->setCurrentRow(spalte - 1);
        if (feld)
            d.lvF->setCurrentItem(d.lvF->topLevelItem(feld - 1));
        const QStringList vorher = zustand(d, g);
        d.cmdZuweisen->click();
        QCOMPARE(zustand(d, g), vorher);
        // Without a selected column the number would be 0, and 0 + 1 is grid column 1, which holds
        // no file column. Its empty caption and plain background are therefore checked by value
        // too, not just by comparison with the earlier state.
        QCOMPARE(kopf(g, 1), QString());
        QCOMPARE(farbe(g, 1), g->palette().color(QPalette::Base));
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    // An assigned column is widened until its caption and assignment cell
    // show whole, a narrow one (stored so, or drawn so by the user) too; a
    // column wide enough keeps its width.
    void zuweisenVerbreitert()
    {
        frmImportUserText& t = Form<frmImportUserText>();
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        // Qt counts from 0 here: section 3 is file column 3 (Klasse), made too narrow for its new
        // caption, and section 2 is file column 2 (Vorname), made wider than it needs. The widths
        // are set before the assignments, as assigning is what adjusts them.
        t.Grid1->setColumnWidth(3, 30);
        t.Grid1->setColumnWidth(2, 400);
        zuweisen(d, 3, 6);
        zuweisen(d, 2, 2);
        QCOMPARE(kopf(t.Grid1, 4), QStringLiteral("Klasse/Gruppe"));
        QCOMPARE(zeile1(t.Grid1, 4), QStringLiteral("Klasse/Gruppe"));
        QCOMPARE(t.Grid1->columnWidth(2), 400);
        // The grid shown by itself (the import window needs its settings to open).
        QWidget huelle;
        huelle.resize(1200, 400);
        // The grid is moved in before huelle is shown, because setParent hides a widget and the
        // show() of the parent then brings it up with it.
        t.Grid1->setParent(&huelle);
        t.Grid1->setGeometry(0, 0, 1200, 400);
        huelle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&huelle));
        QStringList befunde;
        // The other columns are not assigned and may well be cut off in this grid, so just the
        // findings about the two assigned captions count.
        for (const QString& b : AbgeschnitteneTexte(huelle))
            if (b.contains(QStringLiteral("Klasse/Gruppe")) || b.contains(QStringLiteral("Vorname")))
                befunde << b;
        // A parent deletes its children, and huelle ends with this function. The grid has to go
        // back to its window before that, and before the check below, which leaves the function
        // when it fails.
        t.Grid1->setParent(&t);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    void zuruecksetzen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Ja") << int(MB::AntwortYes);
    }

    void zuruecksetzen()
    {
        QFETCH(int, antwort);
        // Class column loaded from a configuration before the dialog opened.
        Modul.Feldzuordnungen[6].Spalte = 3;
        frmImportUserText& t = Form<frmImportUserText>();
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        TabellenVorschauraster raster(t.Grid1);
        // A column number in Modul alone does not colour the grid, so the look of a loaded
        // assignment is put on here by hand. With the two assignments that follow, the reset meets
        // file columns 3, 1 and 5, two from the dialog and one from before it opened.
        SpalteZugewiesenGestalten(raster, 4, QStringLiteral("Klasse/Gruppe"));
        zuweisen(d, 1, 3);
        zuweisen(d, 5, 1);
        const QStringList vorher = zustand(d, t.Grid1);
        m_meldungen->antworten << antwort;
        d.cmdReset->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt[0].text,
                 QStringLiteral("Wollen Sie wirklich die bereits zugewiesenen Spalten zurücksetzen?"));
        QCOMPARE(m_meldungen->gezeigt[0].stil, 36);
        QCOMPARE(m_meldungen->gezeigt[0].titel, QStringLiteral("Reset Zuordnung"));
        // After a No the state must be the same as before the question, and the checks of the
        // cleared state below do not apply.
        if (antwort != MB::AntwortYes) {
            QCOMPARE(zustand(d, t.Grid1), vorher);
            return;
        }
        for (int i = 1; i <= 49; ++i) {
            QCOMPARE(Modul.Feldzuordnungen[std::size_t(i)].Spalte, qint16(0));
            QCOMPARE(d.lvF->topLevelItem(i - 1)->text(1), QStringLiteral("0"));
            QCOMPARE(d.lvF->topLevelItem(i - 1)->data(0, Qt::UserRole).toInt(),
                     Feldnamenauswahl::BildNichtZugewiesen);
        }
        QCOMPARE(Eintraege(d.lstS).first(), QStringLiteral("1. Nachname"));
        QCOMPARE(Eintraege(d.lstS).last(), QStringLiteral("5. Benutzername"));
        // Grid columns 2 to 6 hold file columns 1 to 5, so the caption number is one less than the
        // grid column: column 2 becomes Feld1, column 6 becomes Feld5.
        for (int c = 2; c <= 6; ++c) {
            QCOMPARE(kopf(t.Grid1, c), QStringLiteral("Feld") + QString::number(c - 1));
            QCOMPARE(zeile1(t.Grid1, c), QStringLiteral("[Hier Doppelklick]"));
            QCOMPARE(farbe(t.Grid1, c), QColor(252, 252, 251));
        }
        // The columns can be assigned again.
        zuweisen(d, 1, 3);
        QCOMPARE(Modul.Feldzuordnungen[3].Spalte, qint16(1));
        // The count still stands at the one reset question. Had column 1 kept its assigned mark,
        // the new assignment would have raised the already-assigned message as a second one.
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
    }

    void zurueckBehaeltZuordnungen()
    {
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        zuweisen(d, 1, 3);
        zuweisen(d, 2, 4);
        d.cmdZurueck->click();
        // The dialog has left the register, so d is not used from here on. What follows looks at
        // Modul and at the grid of the import window, where the assignments outlive the dialog.
        QVERIFY(!geladen("frmAuswahlFeldnamenUser"));
        QCOMPARE(Modul.Feldzuordnungen[3].Spalte, qint16(1));
        QCOMPARE(Modul.Feldzuordnungen[4].Spalte, qint16(2));
        QCOMPARE(kopf(g, 2), QStringLiteral("Nachname"));
        QCOMPARE(kopf(g, 3), QStringLiteral("Vorname"));
        QVERIFY(!Modul.KonfigurationGeladen);
        QVERIFY(!geladen("frmUserimportLoginnamen"));
        // Opening again shows them in the target list.
        Form<frmImportUserText>().cmdZuweisen->click();
        QCOMPARE(Form<frmAuswahlFeldnamenUser>().lvF->topLevelItem(3)->text(1), QStringLiteral("2"));
    }

    void fertig_data()
    {
        QTest::addColumn<Zuordnung>("zuordnung");
        QTest::addColumn<int>("pflichtfeld"); // a further entry made mandatory (0: none)
        QTest::addColumn<QString>("fenster");  // window shown afterwards
        QTest::addColumn<bool>("geladen");     // KonfigurationGeladen afterwards
        QTest::addColumn<QString>("meldung");  // message (the dialog stays open)

        // Field 1 (Loginname) is marked mandatory, yet it may be missing when fields 3 and 4,
        // surname and first name, are both assigned; this message comes when neither condition
        // holds. With the login name given, an assigned class leads to the class window, and
        // without a class the configuration counts as loaded at once.
        const QString namen =
            QStringLiteral("Wenn Sie keinen Loginnamen in der Importdatei haben, müssen Nachname und Vorname "
                           "vorhanden sein!");
        QTest::newRow("Nachname und Vorname")
            << Zuordnung{{3, 1}, {4, 2}, {6, 3}} << 0 << QStringLiteral("frmUserimportLoginnamen") << false
            << QString();
        QTest::newRow("Loginname und Klasse")
            << Zuordnung{{1, 5}, {6, 3}} << 0 << QStringLiteral("frmUserimportKlassen") << false << QString();
        QTest::newRow("nur Loginname") << Zuordnung{{1, 5}} << 0 << QString() << true << QString();
        QTest::newRow("nur Nachname") << Zuordnung{{3, 1}} << 0 << QString() << false << namen;
        QTest::newRow("nichts") << Zuordnung{} << 0 << QString() << false << namen;
        QTest::newRow("weiteres Pflichtfeld")
            << Zuordnung{{1, 5}} << 5 << QString() << false
            << QStringLiteral("Geburtsdatum muß noch zugewiesen werden da es ein Pflichtfeld ist!");
    }

    void fertig()
    {
        QFETCH(Zuordnung, zuordnung);
        QFETCH(int, pflichtfeld);
        QFETCH(QString, fenster);
        QFETCH(bool, geladen);
        QFETCH(QString, meldung);
        // Field 5 is optional by default. The mark is set before the dialog opens and has to
        // survive the opening, otherwise the last row would finish without a message.
        if (pflichtfeld)
            Modul.Feldzuordnungen[std::size_t(pflichtfeld)].Pflichtfeld = -1;
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        for (auto it = zuordnung.cbegin(); it != zuordnung.cend(); ++it)
            zuweisen(d, it.value(), it.key());
        d.cmdFertig->click();
        QCOMPARE(Modul.KonfigurationGeladen, geladen);
        // Both follow-up windows are checked in every row, so a row that expects one of them also
        // fails if the other is loaded. The method needs this-> because the test column has the
        // same name.
        for (const char* n : {"frmUserimportLoginnamen", "frmUserimportKlassen"}) {
            const bool erwartet = fenster == QLatin1String(n);
            QCOMPARE(this->geladen(n), erwartet);
            if (erwartet)
                QVERIFY(FensterRegister::finden(QLatin1String(n))->isVisible());
        }
        if (meldung.isEmpty()) {
            QVERIFY(m_meldungen->gezeigt.isEmpty());
            QVERIFY(!this->geladen("frmAuswahlFeldnamenUser"));
        } else {
            QCOMPARE(m_meldungen->gezeigt.size(), 1);
            QCOMPARE(m_meldungen->gezeigt[0].text, meldung);
            const bool namen = meldung.startsWith(QLatin1String("Wenn"));
            QCOMPARE(m_meldungen->gezeigt[0].stil, namen ? 64 : 0);
            QCOMPARE(m_meldungen->gezeigt[0].titel, namen ? QStringLiteral("Fehler in Importdatei") : QString());
            // The dialog may be used here because a refused finish leaves it open. The assignments
            // made so far have to be kept, so the user can add the missing one and try again.
            QVERIFY(d.isVisible());
            for (auto it = zuordnung.cbegin(); it != zuordnung.cend(); ++it)
                QCOMPARE(Modul.Feldzuordnungen[std::size_t(it.key())].Spalte, qint16(it.value()));
        }
    }

    void hervorheben_data()
    {
        QTest::addColumn<bool>("zugewiesen");
        QTest::newRow("frei") << false;
        QTest::newRow("bereits zugewiesen") << true;
    }

    void hervorheben()
    {
        QFETCH(bool, zugewiesen);
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        QTableWidget* g = Form<frmImportUserText>().Grid1;
        if (zugewiesen)
            zuweisen(d, 3, 6);
        // The colour before the press is the one that must return on release. It is green or the
        // unassigned grey white, depending on the row.
        const QColor vorher = farbe(g, 4);
        QCOMPARE(vorher, zugewiesen ? QColor(143, 181, 105) : QColor(252, 252, 251));
        const QPoint stelle = d.lstS->visualItemRect(d.lstS->item(2)).center();
        QTest::mousePress(d.lstS->viewport(), Qt::LeftButton, {}, stelle);
        // A free column turns yellow while the button is down; an assigned one keeps its green.
        // The data cell in row 2 is checked as well, and the neighbour in grid column 3 must not
        // change.
        QCOMPARE(farbe(g, 4), zugewiesen ? vorher : QColor(255, 255, 0));
        QCOMPARE(g->item(2, 3)->background().color(), farbe(g, 4));
        QCOMPARE(farbe(g, 3), QColor(252, 252, 251));
        QTest::mouseRelease(d.lstS->viewport(), Qt::LeftButton, {}, stelle);
        QCOMPARE(farbe(g, 4), vorher);
        QCOMPARE(d.lstS->currentRow(), 2);
    }

    void mauszeigerZurueck()
    {
        // An override cursor belongs to the application and outlasts the windows. Opening the user
        // dialog has to take it away; in the group case below it stays, so the test restores it at
        // the end to leave none for later tests.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        benutzerDialog();
        QVERIFY(!QApplication::overrideCursor());
        // The group twin leaves it.
        frmImportGruppenText g;
        gruppenfelderSetzen();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gruppenDialog(g);
        QVERIFY(QApplication::overrideCursor());
        QApplication::restoreOverrideCursor();
    }

    void gruppenOhneDoppelklickUndHervorhebung()
    {
        frmImportGruppenText g;
        gruppenfelderSetzen();
        frmAuswahlFeldnamen& d = gruppenDialog(g);
        QCOMPARE(d.lvF->topLevelItemCount(), 5);
        QCOMPARE(d.lvF->topLevelItem(1)->text(2), QStringLiteral("Pflicht"));
        QCOMPARE(Eintraege(d.lstS).last(), QStringLiteral("4. Mitglieder"));
        // One state serves for both attempts, the double click and the press with release: neither
        // may change the lists or the grid. Item 1 is file column 2, so grid column 3 is the one
        // that would turn yellow.
        const QStringList vorher = zustand(d, g.Grid1);
        doppelklicken(d, 1, 1);
        QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(0));
        const QPoint stelle = d.lstS->visualItemRect(d.lstS->item(1)).center();
        QTest::mousePress(d.lstS->viewport(), Qt::LeftButton, {}, stelle);
        QCOMPARE(farbe(g.Grid1, 3), QColor(252, 252, 251));
        QTest::mouseRelease(d.lstS->viewport(), Qt::LeftButton, {}, stelle);
        QCOMPARE(zustand(d, g.Grid1), vorher);
        QVERIFY(!d.lvF->acceptDrops());
        // The button assigns on the group window's grid.
        zuweisen(d, 1, 1);
        QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(1));
        QCOMPARE(kopf(g.Grid1, 2), QStringLiteral("Gruppenname"));
        QCOMPARE(farbe(g.Grid1, 2), QColor(143, 181, 105));
        QCOMPARE(Modul.ZielfeldAnzahl, qint16(5));
    }

    void gruppenFertig_data()
    {
        QTest::addColumn<Zuordnung>("zuordnung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("mitglieder");

        // Group fields 1 and 2 are mandatory, and the message starts with the name of the missing
        // one. Field 5 takes the members column: the second row assigns it but fails on the name,
        // so its members part stays off.
        const QString pflicht = QStringLiteral(" muß noch zugewiesen werden da es ein Pflichtfeld ist!");
        QTest::newRow("Gruppentyp fehlt") << Zuordnung{{1, 1}} << QStringLiteral("Gruppentyp") + pflicht << false;
        QTest::newRow("Gruppenname fehlt")
            << Zuordnung{{2, 2}, {5, 4}} << QStringLiteral("Gruppenname") + pflicht << false;
        QTest::newRow("mit Mitgliedern") << Zuordnung{{1, 1}, {2, 2}, {5, 4}} << QString() << true;
        QTest::newRow("ohne Mitglieder") << Zuordnung{{1, 1}, {2, 2}, {3, 3}} << QString() << false;
    }

    void gruppenFertig()
    {
        QFETCH(Zuordnung, zuordnung);
        QFETCH(QString, meldung);
        QFETCH(bool, mitglieder);
        frmImportGruppenText g;
        gruppenfelderSetzen();
        frmAuswahlFeldnamen& d = gruppenDialog(g);
        for (auto it = zuordnung.cbegin(); it != zuordnung.cend(); ++it)
            zuweisen(d, it.value(), it.key());
        d.cmdFertig->click();
        // The members part is switched on by a finish that passes and has field 5 assigned, not by
        // the assignment alone.
        QCOMPARE(g.frmMitglieder->isEnabled(), mitglieder);
        QCOMPARE(g.chkMitglieder->isChecked(), mitglieder);
        QVERIFY(!Modul.KonfigurationGeladen);
        QVERIFY(!geladen("frmUserimportLoginnamen"));
        QVERIFY(!geladen("frmUserimportKlassen"));
        if (meldung.isEmpty()) {
            QVERIFY(m_meldungen->gezeigt.isEmpty());
            QVERIFY(!geladen("frmAuswahlFeldnamen"));
        } else {
            QCOMPARE(m_meldungen->gezeigt.size(), 1);
            QCOMPARE(m_meldungen->gezeigt[0].text, meldung);
            QCOMPARE(m_meldungen->gezeigt[0].stil, 0);
            QCOMPARE(m_meldungen->gezeigt[0].titel, QString());
            QVERIFY(d.isVisible());
        }
    }

    void oeffnerEntladen()
    {
        // Steps on the grid of an opener that has gone are skipped.
        frmAuswahlFeldnamenUser& d = benutzerDialog();
        FensterRegister::entladen(QStringLiteral("frmImportUserText"));
        // Deleting through deleteLater waits for the event loop, which does not run in the middle
        // of a test. Handling the pending deletions here makes the opener really go before the
        // next assignment.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zuweisen(d, 2, 4);
        QCOMPARE(Modul.Feldzuordnungen[4].Spalte, qint16(2));
        m_meldungen->antworten << MB::AntwortYes;
        d.cmdReset->click();
        QCOMPARE(Modul.Feldzuordnungen[4].Spalte, qint16(0));
    }
};

// The macro supplies main() with the application object that the widgets need. The class is
// declared in a .cpp file, so the code which moc generates for Q_OBJECT is included below it.
QTEST_MAIN(TstFeldzuordnung)
#include "tst_feldzuordnung.moc"
