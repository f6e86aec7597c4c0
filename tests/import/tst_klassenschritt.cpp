// The class step of the user import: the class list of the import data, the
// counts, "ALLE"/"KEINE", the container warning, and the finish with the row
// marks, the class list of the run, the class options, the storing question
// and the one press of the start button.
#include "hlp_klassenschritt.h"

#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "directory/ordner.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/frmUserimportKlassen.h"
#include "import/klassenregeln.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace {

// Puts text and tick in one string: "7a+" is a ticked class, "NEU-" an unticked one. One
// comparison then covers the order, the spelling and the ticks.
QStringList listentexte(const frmUserimportKlassen& f)
{
    QStringList t;
    for (const Klasseneintrag& e : f.Eintraege())
        t << e.text + (e.markiert ? QStringLiteral("+") : QStringLiteral("-"));
    return t;
}

// Lists the filled slots with their number, as "2=7a". Slots count from 1, and empty ones are left
// out, so a gap would show as a jump in the numbers.
QStringList klassenliste()
{
    QStringList l;
    for (int i = 1; i <= KlassenlisteGroesse; ++i)
        if (!Modul.Klassenliste[std::size_t(i)].isEmpty())
            l << QString::number(i) + QLatin1Char('=') + Modul.Klassenliste[std::size_t(i)];
    return l;
}

// Checks or unchecks the entry as a click does.
void setzen(frmUserimportKlassen& f, const QString& text, bool an)
{
    // MatchExactly tells upper from lower case and sees blanks, so "8b" and "8B", or "7a" and "7
    // a", are different entries. Unless exactly one is found, the check returns before first() is
    // called.
    const QList<QListWidgetItem*> e = f.lstKlassen->findItems(text, Qt::MatchExactly);
    QVERIFY2(e.size() == 1, qPrintable(text));
    // Changing the state makes the window recount at once; the tests read the label directly after
    // this call.
    e.first()->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// init reads a class list into the import window and replaces its start button by a counter. A
// test then opens the class step on top of it, changes the ticks or options and finishes, and
// checks three results: the ticks in the import grid, the entries in Modul and the number of
// presses.
class TstKlassenschritt : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // The register of windows owns the window. After alleEntladen the pointer is stale, so a test
    // that reads other lines has to set it again and replace the start button once more.
    frmImportUserText* m_t = nullptr;
    Startzaehler m_start;

    frmUserimportKlassen* oeffnen()
    {
        FensterZeigen(QStringLiteral("frmUserimportKlassen"));
        return qobject_cast<frmUserimportKlassen*>(FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
    }

    // Finishes with the storing question answered No (after the answers of
    // earlier messages) and lets the start run.
    void fertig(frmUserimportKlassen& f, const QList<int>& vorher = {})
    {
        // Answers are used in the order the messages appear, so those for earlier messages must
        // stand before the No. They are appended, not replaced: an answer left over would be taken
        // by the next message.
        m_dom->meldungen.antworten << vorher << MB::AntwortNo;
        f.cmdFertig->click();
        // The finish only queues the press of the start button, so it does not happen inside
        // click(). Without this turn of the event loop the counter would still be 0.
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        ImportFensterEintragen();
        // The test object is the same for all test functions, so the counter of the one before has
        // to be cleared.
        m_start = {};
        m_t = KlassenschrittImportLesen(*m_dom, true);
        QVERIFY(m_t);
        QCOMPARE(Modul.UserAuswahlAnzahl, 12);
        StartknopfErsetzen(*m_t, m_start);
        // An organisational unit as container, so that the window opens without the container
        // warning; containerwarnung sets its own.
        Form<frmImport>().txtContainer->setText(QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local"));
        // Drops what the reading has reported, so that the tests count only the messages of the
        // class step.
        m_dom->meldungen.gezeigt.clear();
    }

    // Unloads the windows while the domain they work with still exists.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    // The rules without windows.
    void regeln()
    {
        // The arguments are the class column and the number of rows. Classes come in the order of
        // their first row and are compared as written, so "7a" and "7 a", and also "8b" and "8B",
        // are separate entries.
        QCOMPARE(KlassenErmitteln(3, 12), (QStringList{"NEU", "7a", "7 a", "8b", "8B", "AUS"}));
        // Only the first three rows are looked at, which is why the list ends with "7 a".
        QCOMPARE(KlassenErmitteln(3, 3), (QStringList{"NEU", "7a", "7 a"}));
        // The comparison is case-sensitive: "NEU" starts unticked, a class called "neu" starts
        // ticked.
        QVERIFY(!KlasseVorgewaehlt(QStringLiteral("NEU")));
        QVERIFY(KlasseVorgewaehlt(QStringLiteral("neu")));
        // Blanks are taken out first and repetitions dropped afterwards. " 7 a" and "7a" both
        // become "7a" and stay once, "8b " becomes "8b". In the other order "7a" would appear
        // twice.
        QCOMPARE(KlassenlisteBilden({" 7 a", "7a", "8b "}), (QStringList{"7a", "8b"}));
        QVERIFY(ContainerOhneOUs(QStringLiteral("ldap://cn=Users,DC=schule,DC=local")));
        QVERIFY(ContainerOhneOUs(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local")));
        // What counts is how the path begins, in either case. CN=Users further back, behind OU=,
        // does not make it a container without units.
        QVERIFY(!ContainerOhneOUs(QStringLiteral("LDAP://OU=CN=Users,DC=schule,DC=local")));
        QCOMPARE(KlassenAusgabe(9, 4), QStringLiteral("9 Schüler in 4 Klassen ausgewählt"));
    }

    void laden()
    {
        frmUserimportKlassen* f = oeffnen();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Einstellungen Klassen/Gruppen/Organisationseinheiten"));
        // "NEU" and "AUS" start unticked. Three of the 12 rows belong to them, which leaves the 9
        // pupils of the label.
        QCOMPARE(listentexte(*f), (QStringList{"NEU-", "7a+", "7 a+", "8b+", "8B+", "AUS-"}));
        // The pupils of the ticked classes: the rows the finish takes.
        QCOMPARE(f->lblAusgabe->text(), QStringLiteral("9 Schüler in 4 Klassen ausgewählt"));
        // On loading, the global list takes over the classes as they are written, with their
        // blanks and with the unticked ones. The finish later replaces it by the chosen classes
        // only.
        QCOMPARE(klassenliste(), (QStringList{"1=NEU", "2=7a", "3=7 a", "4=8b", "5=8B", "6=AUS"}));
        QCOMPARE(f->lblGruppencontainer->text(), QStringLiteral("Gruppencontainer: "));
        QVERIFY(f->chkOrganisationseinheit->isChecked());
        QVERIFY(f->chkGruppeKlasse->isChecked());
        QVERIFY(f->optLokal->isChecked());
        QVERIFY(f->optPraefixTyp->isChecked());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        // The load rewrites no class text.
        QCOMPARE(KlasseDerZeile(3, 3), QStringLiteral("7 a"));
    }

    // Entry 18 written before a domain controller was known: the window
    // shows the base folder on the domain controller, never "\\\\\\…".
    void tauschordnerOhneServer()
    {
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.Konfiguration[17] = QStringLiteral("1");
        // Without the escapes this is three backslashes, the folder name and one backslash: the
        // place of the server name is empty. The name of the domain controller has to go between
        // the second and the third.
        Modul.Konfiguration[18] = QStringLiteral("\\\\\\Klassentauschverzeichnisse\\");
        frmUserimportKlassen* f = oeffnen();
        QVERIFY(f);
        QCOMPARE(f->txtOrdnerKlassenverzeichnis->text(),
                 QStringLiteral("\\\\DC01\\Klassentauschverzeichnisse\\"));
    }

    void ladenAusKonfiguration()
    {
        // Several entries turn round the defaults checked in laden: no group, a global one, no
        // organisational unit, the class as prefix. The controls can then show these values only
        // if the entries were read.
        auto& k = Modul.Konfiguration;
        k[14] = "0";
        k[15] = "True";
        k[16] = "0";
        k[17] = "1";
        k[18] = "\\\\DC01\\Tausch";
        // The German spelling counts as true as well, so entry 20 ticks optVersteckt.
        k[20] = "Wahr";
        k[70] = "0";
        k[140] = "LDAP://OU=Gruppen,DC=schule,DC=local";
        k[141] = "False";
        k[142] = "True";
        k[143] = "False";
        frmUserimportKlassen* f = oeffnen();
        QVERIFY(!f->chkGruppeKlasse->isChecked());
        QVERIFY(f->optGlobal->isChecked());
        QVERIFY(!f->chkOrganisationseinheit->isChecked());
        QVERIFY(f->chkKlassenverzeichnis->isChecked());
        QCOMPARE(f->txtOrdnerKlassenverzeichnis->text(), QStringLiteral("\\\\DC01\\Tausch"));
        QVERIFY(f->optVersteckt->isChecked());
        QVERIFY(!f->chkHomesStrukturieren->isChecked());
        QCOMPARE(f->lblGruppencontainer->text(), QStringLiteral("Gruppencontainer: LDAP://OU=Gruppen,DC=schule,DC=local"));
        QVERIFY(f->optPraefixKlasse->isChecked());
    }

    void containerwarnung_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("CN") << "LDAP://CN=Users,DC=schule,DC=local" << true;
        QTest::newRow("cn klein") << "ldap://cn=Users,DC=schule,DC=local" << true;
        QTest::newRow("OU") << "LDAP://OU=Schueler,DC=schule,DC=local" << false;
    }

    // Load and finish test the container alike, whatever the case.
    void containerwarnung()
    {
        QFETCH(QString, container);
        QFETCH(bool, warnung);
        // Set before the opening, because the container is already tested while the window loads.
        Form<frmImport>().txtContainer->setText(container);
        frmUserimportKlassen* f = oeffnen();
        // The message quotes the container as it was entered, so the lower-case row expects its
        // own spelling.
        const QString text = QStringLiteral("Im Container ") + container +
                             QStringLiteral(" können keine OUs angelegt werden. \r\nOption abgeschaltet");
        if (warnung) {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(m_dom->meldungen.gezeigt.first().text, text);
            QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 64);
            QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Container ist keine Organisationseinheit"));
        } else {
            QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        }
        QCOMPARE(f->chkOrganisationseinheit->isChecked(), !warnung);
        // Switched on again by hand: the finish switches it off once more.
        f->chkOrganisationseinheit->setChecked(true);
        m_dom->meldungen.gezeigt.clear();
        // With a warning, two messages follow: OK for the warning, then No for the storing
        // question. Without one only the question comes, and an extra OK would be taken as its
        // answer.
        fertig(*f, warnung ? QList<int>{MB::AntwortOK} : QList<int>{});
        QCOMPARE(Modul.KlassenOUAnlegen, !warnung);
        QCOMPARE(Modul.Konfiguration[16], warnung ? QStringLiteral("0") : QStringLiteral("1"));
        // The warning comes before the storing question, so the question is asked when the option
        // is already switched off. Without a warning the question is the first and only message.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), warnung ? 2 : 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel,
                 warnung ? QStringLiteral("Container ist keine Organisationseinheit")
                         : QStringLiteral("Importeinstellungen speichern"));
    }

    // Each row counts once, also when two checked classes differ only in blanks.
    void zaehlenEinmalProZeile()
    {
        frmUserimportKlassen* f = oeffnen();
        // 8B has 2 rows, so the count goes from 9 to 7 pupils and from 4 to 3 classes. The rows of
        // "8b" stay, as case is not ignored.
        setzen(*f, QStringLiteral("8B"), false);
        QCOMPARE(f->lblAusgabe->text(), QStringLiteral("7 Schüler in 3 Klassen ausgewählt"));
        setzen(*f, QStringLiteral("8B"), true);
        QCOMPARE(f->lblAusgabe->text(), QStringLiteral("9 Schüler in 4 Klassen ausgewählt"));
        // The count is kept in the global as well as in the label; a new count by hand must give
        // the same result.
        QCOMPARE(int(Modul.ObjektZaehler), 9);
        QCOMPARE(f->SchuelerzaehlenNeu(), 9.0);
        QCOMPARE(f->Klassen_zaehlen(), 4.0);
        // The data lose their blanks; column "Importieren" follows the classes.
        QCOMPARE(KlasseDerZeile(3, 3), QStringLiteral("7a"));
        QCOMPARE(KlasseDerZeile(9, 3), QStringLiteral("7a"));
        QList<bool> gewaehlt;
        for (const ImportDatenzeile& z : Modul.ImportDaten)
            gewaehlt << z.Importieren;
        // Rows 1, 6 and 10 belong to the unticked "NEU" and "AUS"; the other nine are true.
        QCOMPARE(gewaehlt, (QList<bool>{false, true, true, true, true, false, true, true, true, false, true, true}));
        // The recount writes the ticked classes without blanks. "7a" and "7 a" are two entries of
        // the list, so "7a" stands twice here, although its pupils are counted once. Only the four
        // slots written by the recount are compared.
        QCOMPARE(klassenliste().mid(0, 4), (QStringList{"1=7a", "2=7a", "3=8b", "4=8B"}));
    }

    // A row repeating an earlier one in every field stays out when its class
    // is ticked; twins with their own birth dates are two pupils.
    void wiederholteZeileBleibtAus()
    {
        // Replaces the rows read in init by five of its own. Row 3 repeats row 1, row 2 differs
        // from it in the birth date, and rows 4 and 5 differ only in the blank inside the class.
        Modul.ImportDaten.clear();
        for (const QStringList& felder : {QStringList{"Öztürk", "Theo", "7a", "03.04.2015"},
                                          QStringList{"Öztürk", "Theo", "7a", "04.04.2015"},
                                          QStringList{"Öztürk", "Theo", "7a", "03.04.2015"},
                                          QStringList{"Kaya", "Elif", "7 a", "01.01.2015"},
                                          QStringList{"Kaya", "Elif", "7a", "01.01.2015"}}) {
            ImportDatenzeile z;
            z.Felder = felder;
            Modul.ImportDaten << z;
        }
        // The ticked "7a" also takes row 4 with "7 a", as classes are compared without blanks. The
        // search for repetitions uses the stored text, in which rows 4 and 5 still differ, so only
        // row 3 is left out.
        QCOMPARE(ZeilenmarkenBestimmen({Klasseneintrag{QStringLiteral("7a"), true}}, 3, 5),
                 (QList<int>{1, 1, 0, 1, 1}));
        // The recount takes the blanks out: "7 a" and "7a" are then one row twice.
        QCOMPARE(SchuelerZaehlen({QStringLiteral("7a")}, 3, 5), 3);
        QList<bool> gewaehlt;
        for (const ImportDatenzeile& z : Modul.ImportDaten)
            gewaehlt << z.Importieren;
        // The three pupils counted are rows 1, 2 and 4. Row 5 became equal to row 4 once the blank
        // was gone, and the later of two equal rows stays out.
        QCOMPARE(gewaehlt, (QList<bool>{true, true, false, true, false}));
        // The same call as before the recount now marks row 5 with 0. The result depends on
        // whether the blanks have already been taken out of the data.
        QCOMPARE(ZeilenmarkenBestimmen({Klasseneintrag{QStringLiteral("7a"), true}}, 3, 5),
                 (QList<int>{1, 1, 0, 1, 0}));
    }

    // The count the step shows is the number of rows the run will take:
    // on opening, after "ALLE" and after a click, also with a row the file
    // repeats (the reading leaves it unticked).
    void zaehlerWieAuswahl_data()
    {
        QTest::addColumn<bool>("wiederholt");
        QTest::addColumn<QString>("schritt");
        // Two files by three steps give six data rows; the name of a row tells which combination
        // has failed.
        for (const bool wiederholt : {false, true})
            for (const char* schritt : {"öffnen", "ALLE", "8B ab"})
                QTest::addRow("%s%s", schritt, wiederholt ? ", Zeile doppelt" : "")
                    << wiederholt << QString::fromUtf8(schritt);
    }
    void zaehlerWieAuswahl()
    {
        QFETCH(bool, wiederholt);
        QFETCH(QString, schritt);
        if (wiederholt) {
            // The import window must be gone before another file can be read into a new one. Start
            // button and container belong to the unloaded windows and are therefore set again
            // below.
            FensterRegister::alleEntladen();
            m_t = KlassenschrittImportLesen(*m_dom, true,
                                            KlassenschrittZeilen + QStringList{KlassenschrittZeilen.at(1)});
            QVERIFY(m_t);
            StartknopfErsetzen(*m_t, m_start);
            Form<frmImport>().txtContainer->setText(QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local"));
        }
        frmUserimportKlassen* f = oeffnen();
        QVERIFY(f);
        // "öffnen" matches neither branch: the finish follows directly on the opening, with the
        // ticks set by the load.
        if (schritt == u"ALLE")
            f->cmdAlle->click();
        else if (schritt == u"8B ab")
            setzen(*f, QStringLiteral("8B"), false);
        // Takes the number before the first blank of the label, for example 9 from "9 Schüler in 4
        // Klassen ausgewählt".
        const int gezeigt = f->lblAusgabe->text().section(u' ', 0, 0).toInt();
        fertig(*f);
        QCOMPARE(m_start.gedrueckt, 1);
        int angehakt = 0;
        // Starts at 2 because grid row 1 is the assignment row. The ticks are counted after the
        // finish, since only the finish carries the classes over to the grid.
        for (int r = 2; r <= m_t->Grid1->rowCount(); ++r)
            angehakt += m_t->Angehakt(r) ? 1 : 0;
        QCOMPARE(gezeigt, angehakt);
    }

    void alleUndKeine()
    {
        frmUserimportKlassen* f = oeffnen();
        f->cmdAlle->click();
        QCOMPARE(listentexte(*f), (QStringList{"NEU+", "7a+", "7 a+", "8b+", "8B+", "AUS+"}));
        // "ALLE" includes "NEU" and "AUS", so the 12 rows and the 6 entries are all counted.
        QCOMPARE(f->lblAusgabe->text(), QStringLiteral("12 Schüler in 6 Klassen ausgewählt"));
        for (const ImportDatenzeile& z : Modul.ImportDaten)
            QVERIFY(z.Importieren);
        // The entries and the label change, but column "Importieren" keeps the values from "ALLE".
        // The rows are taken out only when the finish marks them, as fertigOhneKlasse shows.
        f->cmdKeine->click();
        QCOMPARE(listentexte(*f), (QStringList{"NEU-", "7a-", "7 a-", "8b-", "8B-", "AUS-"}));
        QCOMPARE(f->lblAusgabe->text(), QStringLiteral("0 Schüler in 0 Klassen ausgewählt"));
        // "KEINE" does not recount.
        for (const ImportDatenzeile& z : Modul.ImportDaten)
            QVERIFY(z.Importieren);
    }

    void ordnerwahl()
    {
        frmUserimportKlassen* f = oeffnen();
        // Cleared first, so that the name can only come from the click. It records the window that
        // asked for the folder.
        Modul.AufrufendesFormular.clear();
        f->cmdAuswahlVerzeichnis->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmUserimportKlassen"));
    }

    // Going back closes the step without a start and leaves KonfigurationGeladen false, in
    // contrast to the finish, which sets it.
    void zurueck()
    {
        frmUserimportKlassen* f = oeffnen();
        f->findChild<QPushButton*>(QStringLiteral("cmdZurück"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportKlassen")));
        QCOMPARE(m_start.gedrueckt, 0);
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    // Finish: the check cells follow the classes (blank-free on both sides),
    // the run gets the chosen classes and is started once.
    void fertigMarkiertZeilen()
    {
        frmUserimportKlassen* f = oeffnen();
        // Only the entry with the blank is checked of the two 7a entries; the
        // recount has taken the blanks out of the data.
        setzen(*f, QStringLiteral("7a"), false);
        QCOMPARE(KlasseDerZeile(3, 3), QStringLiteral("7a"));
        setzen(*f, QStringLiteral("8B"), false);
        // Row 4 (8b) unticked by hand, row 6 (AUS) ticked by hand.
        m_t->Grid1->item(4, 0)->setCheckState(Qt::Unchecked);
        m_t->Grid1->item(6, 0)->setCheckState(Qt::Checked);
        fertig(*f);

        QList<bool> haken;
        for (int r = 1; r <= 12; ++r)
            haken << Angehakt(*m_t, r);
        // Rows 2 and 3 are ticked through "7 a" alone. Row 4 is ticked again and row 6 unticked,
        // as the classes overrule ticks made by hand. Rows 5 and 11 are off because of 8B.
        QCOMPARE(haken, (QList<bool>{false, true, true, true, false, false, true, true, true, false, false, true}));
        QCOMPARE(Modul.ImportDaten.at(4).Importieren, false);
        QCOMPARE(Modul.ImportDaten.at(2).Importieren, true);
        // Row 5 of the grid items is the fifth pupil, as item row 0 holds the assignments. The
        // text colour has to follow the tick: grey here, black again for row 4, which had been
        // unticked by hand.
        QCOMPARE(m_t->Grid1->item(5, 1)->foreground().color(), frmImportUserText::AbgewaehltText);
        QCOMPARE(m_t->Grid1->item(4, 1)->foreground().color(), QColor(Qt::black));
        // The run gets the ticked classes without blanks: "7 a" becomes "7a", and "8B" is missing.
        QCOMPARE(klassenliste(), (QStringList{"1=7a", "2=8b"}));

        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportKlassen")));
        QCOMPARE(m_start.gedrueckt, 1);
        QVERIFY(m_start.geladen);
        QCOMPARE(m_start.offeneFenster, QString());
        // A further turn of the event loop shows that no second press is waiting; a second one
        // would start the import twice.
        QCoreApplication::processEvents();
        QCOMPARE(m_start.gedrueckt, 1);
    }

    // Finishing without a class is allowed: the rows are unticked, the class list is empty, and
    // the start button is still pressed.
    void fertigOhneKlasse()
    {
        frmUserimportKlassen* f = oeffnen();
        f->cmdKeine->click();
        fertig(*f);
        for (int r = 1; r <= 12; ++r)
            QVERIFY(!Angehakt(*m_t, r));
        QVERIFY(klassenliste().isEmpty());
        QCOMPARE(m_start.gedrueckt, 1);
    }

    void fertigSchalter()
    {
        frmUserimportKlassen* f = oeffnen();
        f->chkGruppeKlasse->setChecked(true);
        f->optGlobal->setChecked(true);
        f->chkKlassenverzeichnis->setChecked(true);
        f->txtOrdnerKlassenverzeichnis->setText(QStringLiteral("D:\\Klassentausch\\2024"));
        // The three choices for the folder are stored as separate entries, 19 to 21, of which one
        // is "True". The expected list shows entry 19 set and the other two "False".
        f->optNormal->setChecked(true);
        f->chkHomesStrukturieren->setChecked(false);
        fertig(*f);
        const auto& m = Modul;
        QVERIFY(m.KlassengruppeAnlegen);
        QVERIFY(m.KlassengruppeGlobal);
        // Global and local are kept in two variables that must not both be set.
        QVERIFY(!m.KlassengruppeLokal);
        QVERIFY(m.KlassenOUAnlegen);
        QVERIFY(m.KlassenverzeichnisAnlegen);
        QVERIFY(!m.HomesStrukturieren);
        QVERIFY(m.KonfigurationGeladen);
        // The finish has made the folder; the entry alone would not be enough for the run.
        QVERIFY(OrdnerErreichbar(QStringLiteral("D:\\Klassentausch\\2024")));
        const auto& k = m.Konfiguration;
        QCOMPARE((QStringList{k[14], k[15], k[16], k[17], k[18], k[19], k[20], k[21], k[70]}),
                 (QStringList{"1", "True", "1", "1", "D:\\Klassentausch\\2024", "True", "False", "False",
                              "0"}));
    }

    // For the type prefix the text depends on the scope of the group: "gg_" for global, "lg_" for
    // local. The flags are the entries 141, 142 and 143 in this order, one of them "True".
    void praefix_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("global");
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QString>("flags");
        QTest::newRow("ohne") << "optOhnePraefix" << false << "" << "True,False,False";
        QTest::newRow("Klasse") << "optPraefixKlasse" << true << "Klasse" << "False,True,False";
        QTest::newRow("Typ global") << "optPraefixTyp" << true << "gg_" << "False,False,True";
        QTest::newRow("Typ lokal") << "optPraefixTyp" << false << "lg_" << "False,False,True";
    }

    void praefix()
    {
        QFETCH(QString, option);
        QFETCH(bool, global);
        QFETCH(QString, praefix);
        QFETCH(QString, flags);
        frmUserimportKlassen* f = oeffnen();
        f->findChild<QRadioButton*>(option)->setChecked(true);
        (global ? f->optGlobal : f->optLokal)->setChecked(true);
        // The finish writes the prefix from the two options as they stand then, so the order in
        // which they were ticked does not matter.
        fertig(*f);
        const auto& k = Modul.Konfiguration;
        QCOMPARE(k[144], praefix);
        QCOMPARE(QStringList({k[141], k[142], k[143]}).join(QLatin1Char(',')), flags);
        QCOMPARE(k[15], FlagText(global));
    }

    void speichernNein()
    {
        auto& k = Modul.Konfiguration;
        // Marker values in entries that storing would overwrite; speichernJa shows the new values
        // of the same four. After No they must still be there.
        k[1] = QStringLiteral("alt");
        k[2] = QStringLiteral("|");
        k[23] = QStringLiteral("vorher");
        k[89] = QStringLiteral("x");
        frmUserimportKlassen* f = oeffnen();
        fertig(*f);
        const MeldungsSkript::Gezeigt& frage = m_dom->meldungen.gezeigt.last();
        QCOMPARE(frage.text, QStringLiteral("Alle aktuellen Importeinstellungen vor Beginn des Imports speichern?"));
        QCOMPARE(frage.stil, 36);
        QCOMPARE(frage.titel, QStringLiteral("Importeinstellungen speichern"));
        QCOMPARE((QStringList{k[1], k[2], k[23], k[89]}), (QStringList{"alt", "|", "vorher", "x"}));
        // No refers to the storing only; the import starts all the same.
        QCOMPARE(m_start.gedrueckt, 1);
    }

    void speichernJa()
    {
        auto& k = Modul.Konfiguration;
        k[1] = QStringLiteral("alt");
        k[23] = QStringLiteral("vorher");
        Modul.ExchangeVersion = QStringLiteral("2019");
        frmImport& imp = Form<frmImport>();
        imp.lstZugriffGruppen->clear();
        // Each entry joins a group and its right with a backslash. Storing puts the entries into
        // one configuration entry, separated by commas.
        imp.lstZugriffGruppen->addItems({"Lehrer\\Full", "Schueler\\Read"});
        m_t->txtAnzeigename->setText(QStringLiteral("%Vorname% %Nachname%"));
        frmUserimportKlassen* f = oeffnen();
        // The storing dialog is shown modally; it is closed as a user would.
        bool gezeigt = false;
        // The timer must be set before the click. The modal dialog keeps click() from returning,
        // and the lambda runs in the dialog's own event loop; without it the test would wait there
        // for ever.
        QTimer::singleShot(0, [&gezeigt] {
            if (auto* d = qobject_cast<frmKonfigurationSpeichern*>(
                    FensterRegister::finden(QStringLiteral("frmKonfigurationSpeichern")))) {
                gezeigt = d->isVisible();
                d->cmdZurueck->click();
            }
        });
        // fertig() is not used here because it answers No.
        m_dom->meldungen.antworten << MB::AntwortYes;
        f->cmdFertig->click();
        QVERIFY(gezeigt);
        // Closing the dialog does not start the import yet; the press is queued and comes with the
        // next turn of the event loop.
        QCOMPARE(m_start.gedrueckt, 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_start.gedrueckt, 1);
        QVERIFY(k[1].startsWith(QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am ")));
        QCOMPARE(k[2], QStringLiteral(";"));
        QCOMPARE(k[3], QStringLiteral("1"));
        QCOMPARE(k[6], QStringLiteral("49"));
        QCOMPARE(k[7], QStringLiteral("4"));
        // The data columns of the target fields in order, separated by semicolons, with 0 for a
        // field without a column. The third value is 1: field 3 takes its text from the first
        // column of the file.
        QVERIFY(k[8].startsWith(QStringLiteral("0;0;1;2;4;3;0;")));
        QCOMPARE(k[9], QStringLiteral("%Vorname% %Nachname%"));
        QCOMPARE(k[23], QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local"));
        QCOMPARE(k[48], QStringLiteral("Lehrer\\Full,Schueler\\Read"));
        QCOMPARE(k[73], QStringLiteral("2019"));
        QCOMPARE(k[89], QStringLiteral("1"));
        // The stored flag follows the option in the import window, so the test takes the expected
        // value from there and does not depend on its default.
        QCOMPARE(k[99], FlagText(m_t->optExistierendeUpdaten->isChecked()));
    }

    // Stored as the default configuration: the class options are in the file,
    // the fixed password of new users is not.
    void speichernAlsDefault()
    {
        // Puts the file for secrets into the folder of this test. The setting is global and
        // outlives the test domain, so it is taken back at the end.
        GeheimnisDateiSetzen(m_dom->ordner.datei(QStringLiteral("geheim/g.ini")));
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/Forms")));
        Form<frmImport>().txtPasswort->setText(QStringLiteral("Schule2024!"));
        frmUserimportKlassen* f = oeffnen();
        f->optGlobal->setChecked(true);
        // Set before the click, because the dialog is modal and the timer has to fire inside it.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<frmKonfigurationSpeichern*>(
                    FensterRegister::finden(QStringLiteral("frmKonfigurationSpeichern"))))
                d->cmdDefault->click();
        });
        // Yes answers the storing question, OK the message that the default configuration has been
        // saved.
        m_dom->meldungen.antworten << MB::AntwortYes << MB::AntwortOK;
        f->cmdFertig->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_start.gedrueckt, 1);
        QCOMPARE(m_dom->meldungen.gezeigt.last().text, QStringLiteral("Default-Konfiguration erfolgreich gespeichert!"));
        bool ok = false;
        const QStringList zeilen = AnsiDateiLesen(DefaultKonfigurationPfad(), &ok);
        QVERIFY(ok);
        // Guards the access to index 143 below: entries count from 1 and lines from 0, so entry
        // 144 needs at least 144 lines.
        QVERIFY(zeilen.size() >= 144);
        // Line index 13 is entry 14, the class group, and index 143 is entry 144, whose prefix
        // belongs to the global group chosen above. Index 64 is entry 65, which must be empty.
        QCOMPARE(zeilen.at(13), QStringLiteral("1"));
        QCOMPARE(zeilen.at(143), QStringLiteral("gg_"));
        QCOMPARE(zeilen.at(64), QString());
        // Searches the raw file as well, so that the password would also be found in another
        // entry.
        QVERIFY(!m_dom->ordner.lesen(QStringLiteral("Config/default.cfg")).contains("Schule2024!"));
        GeheimnisDateiSetzen(QString());
    }

    // An exchange base on a host that is no server of the domain: refused
    // with the reason before anything is kept or made, entry 18 unchanged,
    // no run; on a server of the domain it goes on.
    void fremderServer_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("fremder Rechner") << "\\\\fremd.example.invalid\\Tausch" << false;
        QTest::newRow("Adresse") << "\\\\192.0.2.7\\Tausch" << false;
        QTest::newRow("Domänencontroller") << "\\\\DC01\\Tausch" << true;
    }
    void fremderServer()
    {
        QFETCH(QString, basis);
        QFETCH(bool, erlaubt);
        // A known earlier value, different from the three bases, so that both a change and its
        // absence can be seen.
        Modul.Konfiguration[18] = QStringLiteral("\\\\DC01\\Klassentausch");
        frmUserimportKlassen* f = oeffnen();
        f->chkKlassenverzeichnis->setChecked(true);
        f->txtOrdnerKlassenverzeichnis->setText(basis);
        m_dom->meldungen.gezeigt.clear();
        if (erlaubt) {
            fertig(*f);
            QCOMPARE(m_start.gedrueckt, 1);
            QCOMPARE(Modul.Konfiguration[18], basis);
            return;
        }
        // Clicked directly, since no answer is needed: the refusal comes before the storing
        // question. The single message counted below confirms that.
        f->cmdFertig->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        // Drops the two leading backslashes and takes the text up to the next one, which is the
        // server name the message has to quote.
        const QString server = basis.mid(2).section(u'\\', 0, 0);
        QVERIFY2(m_dom->meldungen.gezeigt.first().text.startsWith(
                     u'"' + server + QStringLiteral("\" ist kein Server der Domäne")),
                 qPrintable(m_dom->meldungen.gezeigt.first().text));
        QCOMPARE(Modul.Konfiguration[18], QStringLiteral("\\\\DC01\\Klassentausch"));
        QVERIFY(!Modul.KonfigurationGeladen);
        // The step stays open, so that the folder can be corrected and the finish pressed again.
        QVERIFY(FormGeladen(QStringLiteral("frmUserimportKlassen")));
        QCOMPARE(m_start.gedrueckt, 0);
    }

    // More than 150 checked classes: refused with a message, nothing handed on.
    void zuVieleKlassen()
    {
        // arg fills both places of %1, so the 151 pupils have 151 different classes, K1 to K151.
        // They start ticked, which is one more than the limit of 150.
        QStringList zeilen;
        for (int i = 1; i <= 151; ++i)
            zeilen << QStringLiteral("Name%1;Vorname;K%1;01.01.2010").arg(i);
        FensterRegister::alleEntladen();
        m_t = KlassenschrittImportLesen(*m_dom, true, zeilen);
        QVERIFY(m_t);
        StartknopfErsetzen(*m_t, m_start);
        frmUserimportKlassen* f = oeffnen();
        QCOMPARE(f->lstKlassen->count(), 151);
        m_dom->meldungen.gezeigt.clear();
        // Without fertig(), because the refusal comes before the storing question; a prepared No
        // would stay unused and be taken by a later message.
        f->cmdFertig->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Zu viele Klassen"));
        QVERIFY(m_dom->meldungen.gezeigt.first().text.startsWith(QStringLiteral("Es sind 151 Klassen markiert.")));
        QVERIFY(FormGeladen(QStringLiteral("frmUserimportKlassen")));
        // The refusal must leave nothing half done: the step is still open, the configuration does
        // not count as loaded, and nothing was started.
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(m_start.gedrueckt, 0);
        // With one class less it goes on.
        setzen(*f, QStringLiteral("K151"), false);
        fertig(*f);
        QCOMPARE(m_start.gedrueckt, 1);
        // Exactly 150 classes fit. Slots count from 1, so K150 stands in slot 150, and the pupil
        // of the unticked K151 is not marked for the run.
        QCOMPARE(Modul.Klassenliste[150], QStringLiteral("K150"));
        QVERIFY(!Angehakt(*m_t, 151));
    }
};

// The .moc include after it is needed here too, as the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstKlassenschritt)
#include "tst_klassenschritt.moc"
