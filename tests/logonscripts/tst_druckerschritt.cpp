// Step 3 of the logon-script wizard on a school's embedded domain: the
// search for print servers over every computer, the printers of a server,
// the list with its default printers and conditions, help, and what the
// step writes into the script.
#include "hlp_schritte.h"

#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "core/state.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/skriptzeilen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the printer step through its real controls and checks three results: the messages, the
// list rows and the lines of script section 2. Each test gets a fresh school, whose message
// recorder takes the answers in advance and is emptied on every pick-up. Rows mostly come from
// typing a server and a printer and clicking Add; conditions go through their dialogs. Section
// lengths are written as sums, 12 fixed lines plus a number per row that depends on its condition
// and default mark.
const QString Frage =
    QStringLiteral("36|Freigaben im Netz suchen|Soll ich alle in Frage kommenden Rechner neu einlesen?");
// Recorded messages read number|title|text; the title is empty here.
const QString Fertig = QStringLiteral("0||Fertig! Bitte Server und Freigabe wählen...");

frmLoginskriptSchritt03& schritt3()
{
    return Form<frmLoginskriptSchritt03>();
}

// Types into both combo boxes rather than picking an entry, so printers the server does not offer
// can be added as well.
void hinzufuegen(frmLoginskriptSchritt03& s, const QString& server, const QString& drucker)
{
    s.cmbServer->setEditText(server);
    s.cmbFreigabe->setEditText(drucker);
    s.cmdAdd->click();
}

// The row must already exist, because its path is read from column 0 for the call. The value is
// given as a user would type it; the script checks below expect it in capitals.
void bedingung(frmLoginskriptSchritt03& s, int zeile, QRadioButton* art, const QString& wert)
{
    BedingungErfassen(s.ListView1, zeile, art, s.cmdBedingt, s.ListView1->topLevelItem(zeile)->text(0), wert);
}

} // namespace

class TestDruckerschritt : public QObject {
    Q_OBJECT

    std::unique_ptr<SchrittSchule> s;

private slots:
    void init() { s = std::make_unique<SchrittSchule>(); }
    void cleanup() { s.reset(); }

    // Every computer is examined; only those that answer and share a
    // printer are offered. A second search appends again.
    void suche()
    {
        frmLoginskriptSchritt03& f = schritt3();
        QVERIFY(f.isVisible());
        QVERIFY(s->meldungen.abholen().isEmpty());
        // The answer has to be set before the click, as the question comes up while the click is
        // being handled.
        s->meldungen.antworten = {MB::AntwortYes};
        f.cmdSuchen->click();
        // One search leaves exactly three messages: the question, the number of computers and the
        // closing hint. Of the seven computers only FS01 ends up in the server list.
        QCOMPARE(s->meldungen.abholen(), (QStringList{Frage, "0||7 Rechner in Domäne", Fertig}));
        QCOMPARE(Eintraege(f.cmbServer), QStringList{"FS01"});
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        // A null override cursor proves that the wait cursor was taken back.
        QVERIFY(!QApplication::overrideCursor());
        // The wait caption goes with the search.
        QCOMPARE(f.windowTitle(), QStringLiteral("Assistent Loginskript"));

        Waehlen(f.cmbServer, QStringLiteral("FS01"));
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"R12-Laser", "Farblaser"}));
        QCOMPARE(f.windowTitle(), QStringLiteral("Fertig! Jetzt bitte Druckerfreigabe wählen..."));
        QVERIFY(s->meldungen.abholen().isEmpty());

        s->meldungen.antworten = {MB::AntwortYes};
        f.cmdSuchen->click();
        QCOMPARE(Eintraege(f.cmbServer), (QStringList{"FS01", "FS01"}));
        s->meldungen.antworten = {MB::AntwortNo};
        f.cmdSuchen->click();
        // The second search adds its three messages, which mid(3) skips. The third is answered No,
        // so only its question remains and nothing is searched.
        QCOMPARE(s->meldungen.abholen().mid(3), QStringList{Frage});
    }

    // A search that cannot run closes the wait window and says why.
    void sucheOhneVerzeichnis()
    {
        frmLoginskriptSchritt03& f = schritt3();
        // Changed after the form is open, so that only the search meets the foreign domain.
        Modul.Domaene = QStringLiteral("FREMD");
        s->meldungen.antworten = {MB::AntwortYes};
        f.cmdSuchen->click();
        const QStringList m = s->meldungen.abholen();
        // The question and the error, but no closing hint. Only the start of the error is
        // compared, because the cause follows after the line break.
        QCOMPARE(m.size(), 2);
        QVERIFY2(
            m[1].startsWith(QStringLiteral("16|Freigaben im Netz suchen|Die Rechner der Domäne können nicht "
                                           "gesucht werden:\r\n")),
            qPrintable(m[1]));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.cmbServer->count(), 0);
    }

    // An empty printer list makes serverwahl expect the refusal message. A server without
    // printers, one that is switched off and a wrong name must all look alike to the user.
    void serverwahl_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("drucker");
        QTest::newRow("druckserver") << "FS01" << QStringList{"R12-Laser", "Farblaser"};
        QTest::newRow("ohne drucker") << "DC01" << QStringList{};
        QTest::newRow("ausgeschaltet") << "FS02" << QStringList{};
        QTest::newRow("kurz") << "FS1" << QStringList{};
    }

    void serverwahl()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, drucker);
        frmLoginskriptSchritt03& f = schritt3();
        f.cmbServer->setEditText(server);
        // Setting the edit text does not count as choosing an entry, so the handler is called
        // directly.
        f.cmbServer_Click();
        QCOMPARE(Eintraege(f.cmbFreigabe), drucker);
        if (drucker.isEmpty()) {
            // The server name is the message title, for example 16|FS02|Server reagiert nicht and
            // so on.
            QCOMPARE(s->meldungen.abholen(),
                     QStringList{"16|" + server +
                                 "|Server reagiert nicht, bzw. hostet keine freigegebenen Drucker"});
            QCOMPARE(f.windowTitle(), QStringLiteral("Anderen Printserver wählen..."));
        } else {
            QVERIFY(s->meldungen.abholen().isEmpty());
        }
    }

    // Default marks, removal of every marked row, printers given back only
    // to the list of their own server.
    void listeBearbeiten()
    {
        frmLoginskriptSchritt03& f = schritt3();
        // The first click has no server, the second has a server but no printer. The step
        // therefore asks for the server first and adds no row either time.
        f.cmdAdd->click();
        f.cmbServer->setEditText(QStringLiteral("FS01"));
        f.cmdAdd->click();
        QCOMPARE(s->meldungen.abholen(), (QStringList{"0||Printserver auswählen!", "0||Drucker auswählen!"}));
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);

        // Loads R12-Laser and Farblaser into the combo box. Adding each one takes it out again,
        // and Plotter was only typed, so the box ends up empty.
        f.cmbServer_Click();
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("R12-Laser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("Farblaser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("Plotter"));
        QCOMPARE(Eintraege(f.cmbFreigabe), QStringList());
        // Each row is compared as path|default mark|condition.
        QCOMPARE(Zeilen(f.ListView1),
                 (QStringList{"\\\\FS01\\R12-Laser||", "\\\\FS01\\Farblaser||", "\\\\FS01\\Plotter||"}));

        // Nothing marked: the buttons change nothing.
        f.ListView1->clearSelection();
        f.cmdDefault->click();
        f.cmdEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 3);
        QCOMPARE(f.ListView1->topLevelItem(0)->text(1), QString());

        // Both rows get the mark one after the other, so several defaults can stand side by side.
        // Taking it off row 1 must leave row 0 as it is.
        for (int i : {0, 1}) {
            ZeilenMarkieren(f.ListView1, {i});
            f.cmdDefault->click();
        }
        ZeilenMarkieren(f.ListView1, {1});
        f.cmdStandardWeg->click();
        QCOMPARE(Zeilen(f.ListView1), (QStringList{"\\\\FS01\\R12-Laser|Standard|", "\\\\FS01\\Farblaser||",
                                                   "\\\\FS01\\Plotter||"}));

        ZeilenMarkieren(f.ListView1, {0, 2});
        f.cmdEntfernen->click();
        QCOMPARE(Zeilen(f.ListView1), QStringList{"\\\\FS01\\Farblaser||"});
        // Plotter lands in the box too, although the server never offered it: what counts is the
        // server in the row's path.
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"Plotter", "R12-Laser"}));

        // The list shows DC01 now: Farblaser does not join it.
        f.cmbServer->setEditText(QStringLiteral("DC01"));
        f.cmbServer_Click();
        // DC01 has no printers, so choosing it raises a message. It is thrown away here so that
        // the final check for an empty recorder holds.
        s->meldungen.abholen();
        ZeilenMarkieren(f.ListView1, {0});
        f.cmdEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        QCOMPARE(Eintraege(f.cmbFreigabe), QStringList());

        // Every marked row goes, also the last ones.
        for (const char* d : {"A", "B", "C"})
            hinzufuegen(f, QStringLiteral("FS01"), QString::fromLatin1(d));
        // Neighbouring rows are the hard case: once row 0 is gone, the old row 1 moves up to 0,
        // and a plain upward loop would skip it.
        ZeilenMarkieren(f.ListView1, {0, 1, 2});
        f.cmdEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("D"));
        f.cmdAlleEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        QVERIFY(s->meldungen.abholen().isEmpty());
    }

    // The section from the list: each kind of condition through its dialog,
    // two default printers, a blank condition, a 60-character path.
    void abschnitt()
    {
        frmLoginskriptSchritt03& f = schritt3();
        const QString lang = QStringLiteral("DRUCKSERVER-VERWALTUNG");
        // The 3 stands for the two leading backslashes and the one between server and printer. The
        // server name has 22 characters, so 35 letters K are needed: 2 + 22 + 1 + 35 = 60.
        const QString druckerLang = QString(60 - 3 - lang.size(), u'K');
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("R12-Laser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("Farblaser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("R14-Laser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("LZ-Laser"));
        hinzufuegen(f, lang, druckerLang);
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("Kopierer"));
        QCOMPARE(f.ListView1->topLevelItem(4)->text(0).size(), 60);
        bedingung(f, 0, f.optRechnername, QStringLiteral("r12-"));
        bedingung(f, 1, f.optGruppe, QStringLiteral("Lehrer"));
        bedingung(f, 3, f.optOU, QStringLiteral("LDAP://OU=Lehrerzimmer,DC=schule,DC=local"));
        // Written straight into the column to get a condition made only of blanks.
        f.ListView1->topLevelItem(5)->setText(2, QStringLiteral("   "));
        for (int i : {0, 2}) {
            ZeilenMarkieren(f.ListView1, {i});
            f.cmdDefault->click();
        }
        QVERIFY(f.SkriptAufbauen());
        const QStringList a = Abschnitt(2);
        // In row order: R12-Laser with a computer name 5 plus 1 for the default, Farblaser with a
        // group 6, R14-Laser without condition 3 plus 1, LZ-Laser with an OU 15, the long path 3
        // and the blank condition 3. With the 12 fixed lines that makes 49.
        QCOMPARE(a.size(), 12 + (5 + 1) + 6 + (3 + 1) + 15 + 3 + 3);
        // The first line is indented because it stands inside the If of the computer name
        // condition; R14-Laser has no condition and starts at the margin.
        QCOMPARE(a.filter(QStringLiteral("SetDefaultPrinter")),
                 (QStringList{"    wshNetwork.SetDefaultPrinter \"\\\\FS01\\R12-Laser\"",
                              "wshNetwork.SetDefaultPrinter \"\\\\FS01\\R14-Laser\""}));
        QVERIFY(a.contains(QStringLiteral("If InStr(ComputerName, \"R12-\") <> 0 Then")));
        QVERIFY(a.contains(
            QStringLiteral("Set oGroup = GetObject(\"WinNT://\" & Domainname & \"/LEHRER,group\")")));
        QVERIFY(a.contains(QStringLiteral(
            "   If UCASE(oComp.Parent) = \"LDAP://OU=LEHRERZIMMER,DC=SCHULE,DC=LOCAL\" Then")));
        const QString langPfad = f.ListView1->topLevelItem(4)->text(0);
        // contains compares whole lines, so the 60-character path must be followed by one blank
        // and no dashes at all.
        QVERIFY(a.contains("'----> Verknüpfung auf " + langPfad + ' '));
        // The path \\FS01\Kopierer has 15 characters, so 27 dashes fill the heading. The blank
        // condition still gets the conditional heading, while the connection line checked next is
        // not indented.
        QVERIFY(a.contains(QStringLiteral("'----> Bedingte Verknüpfung auf \\\\FS01\\Kopierer ") +
                           QString(42 - 15, u'-')));
        QVERIFY(a.contains(QStringLiteral("wshNetwork.AddWindowsPrinterConnection \"\\\\FS01\\Kopierer\"")));
    }

    // Weiter builds the section (or its switched-off line) anew each time
    // and keeps the list for the next program run.
    void weiterUndZustand()
    {
        FensterZeigen(LoginskriptSchrittName(3));
        frmLoginskriptSchritt03& f = schritt3();
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("R12-Laser"));
        hinzufuegen(f, QStringLiteral("FS01"), QStringLiteral("Farblaser"));
        ZeilenMarkieren(f.ListView1, {1});
        f.cmdDefault->click();
        bedingung(f, 0, f.optGruppe, QStringLiteral("Schueler"));
        f.cmdWeiter->click();
        QVERIFY(!f.isVisible());
        QVERIFY(AssistentDomaene::sichtbar(LoginskriptSchrittName(4)));
        // R12-Laser with its group condition takes 6 lines, and Farblaser without one takes 3 plus
        // 1 for the default: 22 in all.
        QCOMPARE(Abschnitt(2).size(), 12 + 6 + 4);

        // Back from step 4, one printer removed, on again: only the new build.
        qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(4)))
            ->cmdZurueck->click();
        QVERIFY(f.isVisible());
        ZeilenMarkieren(f.ListView1, {0});
        f.cmdEntfernen->click();
        f.cmdWeiter->click();
        // Only Farblaser's 4 lines are left beside the 12 fixed ones. Had the new build been
        // appended to the old, there would be 38.
        QCOMPARE(Abschnitt(2).size(), 12 + 4);
        QVERIFY(!Abschnitt(2).join(u'\n').contains(QStringLiteral("R12-Laser")));

        qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(4)))
            ->cmdZurueck->click();
        // Switching printers off hides the list but must not empty it; the rows are expected again
        // after the restart below.
        f.chkJa->setChecked(false);
        QVERIFY(!f.ListView1->isVisible());
        QVERIFY(!f.cmdAdd->isEnabled());
        f.cmdWeiter->click();
        QCOMPARE(Abschnitt(2), QStringList{QStringLiteral("' -> OHNE DRUCKER ")});

        // The next program run: list, marks and the switch as they were.
        FensterRegister::alleEntladen();
        frmLoginskriptSchritt03& g = schritt3();
        QCOMPARE(Zeilen(g.ListView1), QStringList{"\\\\FS01\\Farblaser|Standard|"});
        // Zeilen compares only the texts, so the picture of the restored row needs a check of its
        // own.
        QVERIFY(!g.ListView1->topLevelItem(0)->icon(0).isNull());
        QVERIFY(!g.chkJa->isChecked());
        QVERIFY(!g.ListView1->isVisible());
        // The group choice was last made while entering the condition for R12-Laser. It survives
        // even though that row has been removed.
        QVERIFY(g.optGruppe->isChecked());
    }

    // Rows that do not fit into the section's 1000 lines: the step says how
    // many fit and stays; the section keeps its former lines.
    void zuVieleZeilen()
    {
        FensterZeigen(LoginskriptSchrittName(3));
        frmLoginskriptSchritt03& f = schritt3();
        // A marker line that shows whether a refused build touches the section.
        Loginskript.Skriptzeilen[2][1] = QStringLiteral("' vorher");
        // 12 + 66 * 15 = 1002 lines.
        for (int i = 0; i < 66; ++i) {
            // The rows are created directly, as 66 trips through the condition dialog would add
            // nothing to this test. An OU condition is used because it takes 15 lines per row.
            auto* e = new QTreeWidgetItem(f.ListView1);
            e->setText(0, QStringLiteral("\\\\FS01\\R%1").arg(i));
            e->setText(2, QStringLiteral("OU = LDAP://OU=R%1,DC=SCHULE,DC=LOCAL").arg(i));
        }
        f.cmdWeiter->click();
        const QStringList m = s->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        // 65 rows need 12 + 65 * 15 = 987 lines and fit; the 66th would bring it to 1002.
        QVERIFY2(m[0].contains(QStringLiteral("Von den 66 Einträgen passen nur 65 ")), qPrintable(m[0]));
        QVERIFY(f.isVisible());
        // Nothing may be written halfway: the 65 fitting rows are not put into the section either.
        QCOMPARE(Abschnitt(2), QStringList{QStringLiteral("' vorher")});
        // Index 65 is the last of the 66 rows; without it the same click goes through and replaces
        // the marker line.
        ZeilenMarkieren(f.ListView1, {65});
        f.cmdEntfernen->click();
        f.cmdWeiter->click();
        QCOMPARE(Abschnitt(2).size(), 12 + 65 * 15);
        QVERIFY(!f.isVisible());
    }

    // The first column holds the object name of a help button, which must match the form exactly.
    void hilfe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("bedingung")
            << "cmdHilfeBedingung"
            << "Drucker nach Bedingung verknüpfen lassen"
            << "Oft ist es gewünscht, dass Drucker je nach Ort des Logins verknüpft werden.";
        QTest::newRow("entfernen") << "cmdHilfeEntfernen"
                                   << "Drucker aus Liste entfernen"
                                   << "Wählen Sie den zu entfernenden Drucker aus der linken Liste aus";
        QTest::newRow("standard")
            << "cmdHilfeStandard"
            << "Standard-Drucker festlegen"
            << "Wählen Sie den Drucker aus, der als Standarddrucker des Users gesetzt werden";
    }

    void hilfe()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, kopf);
        QFETCH(QString, anfang);
        // findChild returns null for an unknown name, so a renamed button shows up here as a
        // crash, not as a failed comparison.
        schritt3().findChild<QPushButton*>(knopf)->click();
        auto* h = qobject_cast<frmHilfe*>(FensterRegister::finden(QStringLiteral("frmHilfe")));
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->lblHeader->text(), kopf);
        // Only the beginning is compared, so later parts of the help text can change freely. On
        // failure the whole text is printed.
        QVERIFY2(h->txtAusgabe->toPlainText().startsWith(anfang), qPrintable(h->txtAusgabe->toPlainText()));
        QVERIFY(h->txtAusgabe->isReadOnly());
    }
};

// Builds a main with a QApplication, which the widgets need, and runs the slots of this class.
QTEST_MAIN(TestDruckerschritt)
#include "tst_druckerschritt.moc"
