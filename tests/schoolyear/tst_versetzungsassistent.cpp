// The promotion wizard's pages: the welcome and choice pages with the main
// window hidden and shown, the settings step loaded from the configuration
// and its saved state, its click rules and its Next button, and the plan
// details window.
#include "hlp_versetzungseinstellungen.h"
#include "hlp_versetzungsschule.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "directory/planeintraege.h"
#include "schoolyear/frmVersetzungAssistent01.h"
#include "schoolyear/frmVersetzungAssistent02.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/gelingt.h"
#include "support/steuerelemente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace vers;

namespace {

// Line break in the state files that versionenAusImport() writes and in the message texts that
// weiter_data() expects, where it must match the shown text exactly.
const QString CrLf = QStringLiteral("\r\n");

// Looks the window up by name without loading it. A window that is not loaded counts as not
// visible, so a false result does not tell "hidden" from "unloaded"; tests that need the
// difference call FensterRegister::finden() themselves.
bool sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

// The settings are read while the window loads, so a test has to write its configuration and state
// files before the first call. After alleEntladen() the tests call this again instead of keeping
// the old reference.
frmVersetzungSchritt02& einstellungen()
{
    return Form<frmVersetzungSchritt02>();
}

// Builds one "trustee|right" text for each filled entry of the rights table. The table counts from
// 1, so the loop includes ACLEintraegeAnzahl itself. The right keeps its surrounding blanks, as in
// "SCHULE\adler| /read ".
QStringList aclTabelle()
{
    QStringList t;
    for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
        t << Modul.ACLEintraege[i].Trustee + u'|' + Modul.ACLEintraege[i].Recht;
    return t;
}

// Closes a window as its close box would and then delivers the pending events, so that work queued
// by the closing has run before the caller looks at the main window or the register.
void schliessen(QWidget* w)
{
    w->close();
    QCoreApplication::processEvents();
}

// Plan records: login, old class, new class, status.
void planSetzen(const QList<QStringList>& zeilen)
{
    // The plan table counts from 1: i is raised before use, so the first row lands in record 1 and
    // the last one in record zeilen.size().
    int i = 0;
    for (const QStringList& z : zeilen) {
        // The record is reset as a whole before it is filled. The table outlives a single test,
        // and a field such as HomeNeu set by an earlier test would otherwise show up in this one.
        PlanEintrag* e = PlanEintragAn(++i);
        *e = PlanEintrag{};
        e->Loginname = z.at(0);
        // The surname is derived from the login, so "adler" becomes "Nadler". Each row must have
        // four texts, since at() does not accept an index past the end.
        e->Nachname = QStringLiteral("N") + z.at(0);
        e->KlasseAlt = z.at(1);
        e->KlasseNeu = z.at(2);
        e->Status = z.at(3);
    }
    // The count decides how much of the table is valid. Records behind it are not cleared, so a
    // shorter plan relies on this line to hide the rest of a longer one.
    Modul.PlanAnzahl = qint16(zeilen.size());
}

// Reads one column from top to bottom in the order the list shows, which lets the tests check a
// sort by comparing the whole column.
QStringList spalte(const QTreeWidget* l, int s)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        t << l->topLevelItem(i)->text(s);
    return t;
}

} // namespace

// Drives the wizard's windows through their real buttons and compares what they show with expected
// texts. A test sets up a TestDomaene, writes the configuration and state files it needs, and then
// loads the window. The windows share the global Modul and the window register, so the order
// matters: files and plan records first, window second, clicks last. Table-driven tests name a
// control and its state as "control=state", which Zustand() reads back. Between tests all windows
// are unloaded, so each data row starts with freshly loaded ones.
class TestVersetzungsassistent : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. Both registrations have to be done before the
    // tests ask for windows by type or by name.
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // the test returned early. The test's own TestDomaene has already been destroyed by then,
    // because it is a local of the test function.
    void cleanup() { FensterRegister::alleEntladen(); }

    // ------------------------------------------------------------ entry pages

    void oeffner_data()
    {
        // The first two values are menu commands passed on as they are. "outbar" is no command but
        // the mark by which oeffner() picks the click on the bar instead.
        QTest::addColumn<QString>("weg");
        QTest::newRow("Menü Assistenten") << QStringLiteral("assistent_versetzung");
        QTest::newRow("Menü Versetzung") << QStringLiteral("vers_ass_versetzung");
        QTest::newRow("Outlook-Leiste 5/2") << QStringLiteral("outbar");
    }
    void oeffner()
    {
        QFETCH(QString, weg);
        TestDomaene d;
        frmMain& m = Form<frmMain>();
        m.show();
        // All three ways must end on the same welcome page, so only the call that opens it differs
        // and the checks below are shared.
        if (weg == u"outbar")
            m.OutBar1_ItemClick(5, 2);
        else
            QVERIFY(MenueBefehlAusfuehren(weg, QString()));
        QVERIFY(sichtbar(QStringLiteral("frmVersetzungAssistent01")));
        QVERIFY(!m.isVisible());
        auto& a1 = Form<frmVersetzungAssistent01>();
        QCOMPARE(a1.windowTitle(), QStringLiteral("Versetzungsassistent"));
        QCOMPARE(a1.lblHeader->text(), QStringLiteral("Willkommen beim Versetzungs-Assistenten"));
        // Back on the first page unloads it instead of hiding it, hence the test for a missing
        // register entry and not just for an invisible window.
        a1.cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmVersetzungAssistent01")));
        QVERIFY(m.isVisible());
    }

    // Back and close on both pages; the main window comes back on unloading.
    void seitenZurueckUndSchliessen()
    {
        TestDomaene d;
        QWidget* haupt = hauptfensterAnmelden();
        auto& a1 = Form<frmVersetzungAssistent01>();
        a1.zeigen();
        QVERIFY(!haupt->isVisible());
        a1.cmdWeiter->click();
        auto& a2 = Form<frmVersetzungAssistent02>();
        // Next only hides the welcome page. It stays loaded, and so a1 can be used again after the
        // way back.
        QVERIFY(a2.isVisible() && !a1.isVisible());
        QCOMPARE(a2.lblHeader->text(), QStringLiteral("Versetzungsassistent - Auswahl der Methode"));
        QCOMPARE(a2.frmVersetzungstypen->title(), QStringLiteral(" Art der Versetzung wählen: "));
        QVERIFY(a2.optManuell->isChecked());
        a2.cmdZurueck->click();
        // Moving between the two pages must not bring the main window back; that happens when a
        // page is closed.
        QVERIFY(a1.isVisible() && !a2.isVisible() && !haupt->isVisible());
        // The welcome page's close box.
        schliessen(&a1);
        QVERIFY(haupt->isVisible());
        // The choice page's close box.
        haupt->hide();
        // The main window was hidden again just before this. Had it stayed visible from the first
        // half, the final check would pass whatever the choice page did.
        Form<frmVersetzungAssistent02>().zeigen();
        schliessen(&Form<frmVersetzungAssistent02>());
        QVERIFY(haupt->isVisible());
    }

    // Weiter leads to the planning window or the comparison; the choice is
    // kept in the window-state file for the next start.
    void methodeGemerkt()
    {
        TestDomaene d;
        formsOrdner(d);
        hauptfensterAnmelden()->hide();
        auto& a2 = Form<frmVersetzungAssistent02>();
        a2.zeigen();
        // click() does nothing on a disabled button, so this check keeps a disabled option from
        // looking like a choice that was not stored.
        QVERIFY(a2.optAbgleich->isEnabled());
        a2.optAbgleich->click();
        a2.cmdWeiter->click();
        QVERIFY(sichtbar(QStringLiteral("frmAbgleichSchritt01")));
        QVERIFY(!a2.isVisible());
        QVERIFY(!sichtbar(QStringLiteral("frmMain")));
        // Everything is unloaded so that the next window is built anew and can know the choice
        // only from its saved state. a2 must not be used from here on, which is why the new window
        // gets its own name.
        FensterRegister::alleEntladen();

        auto& neu = Form<frmVersetzungAssistent02>();
        QVERIFY(neu.optAbgleich->isChecked());
        neu.optManuell->click();
        neu.cmdWeiter->click();
        QVERIFY(sichtbar(QStringLiteral("frmVersetzungSchritt01")));
        FensterRegister::alleEntladen();
        // The comparison was saved before, so finding the manual method here shows that the second
        // choice replaced the first one in the saved state.
        QVERIFY(Form<frmVersetzungAssistent02>().optManuell->isChecked());
    }

    // ------------------------------------------------------------ settings: loading

    // First use: every control from its configuration entry.
    void ersteLadung()
    {
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        auto& f = einstellungen();
        QCOMPARE(f.windowTitle(), QStringLiteral("Einstellungen Versetzung Schüler"));
        QCOMPARE(f.sevTabStrip1->count(), 3);
        QCOMPARE(f.sevTabStrip1->tabText(0), QStringLiteral("&Home- und Profilverzeichnisse"));
        QCOMPARE(f.sevTabStrip1->tabText(1), QStringLiteral("&Datenübernahme"));
        QCOMPARE(f.sevTabStrip1->tabText(2), QStringLiteral("Tauschverzeichnis/Sonstiges"));
        // One text per control in the form "control=state". The suffix ":aktiv" asks whether the
        // control is enabled instead of what it holds, so "txtDatum:aktiv=0" means a date field
        // that cannot be edited.
        const QStringList erwartet = {
            "chkCreateHome=1", "cmbHomeDrive=P:", "txtHome=" + Homes, "optHiddenShare=0", "optNormalShare=1",
            "optNoShare=0", "optNoUserLimit=0", "optUserLimit=1", "cmbUseranzahl=7", "chkCreateProfile=1",
            "txtProfil=" + Profile, "chkGemeinsamesProfil=0", "chkUser=1", "chkAdmins=1", "chkAdmin=1",
            "optRead_User=1", "optWrite_User=0", "optWrite_Admins=1", "optFull_Admins=0", "optFull_Admin=1",
            "lstZugriffGruppen=Lehrer\\Full|Sekretariat\\Read",
            // Controls without an entry keep their design.
            "chkV2=1", "chkV4=0", "chkV5=1", "chkV6=1", "chkXP=1", "chkHomesStrukturieren=1",
            "optRechteBeibehalten=1", "optDatenAlle=1", "txtDatum=01.01.2009", "txtDatum:aktiv=0",
            "optDatenProfilJa=1", "chkDeaktivieren=1", "chkGruppeKlasse=1", "optLokal=1", "optKlasse=1",
            "chkKlassenverzeichnis=0", "optOhne=1", "frmZugriffsrechte:aktiv=0"};
        // The control's name is cut off before the first "=" and put in front of the state that
        // was read. Both sides then carry the name, and a failed comparison tells which control
        // was wrong.
        for (const QString& e : erwartet)
            QCOMPARE(e.section(u'=', 0, 0) + u'=' + Zustand(&f, e.section(u'=', 0, 0)), e);
        QCOMPARE(f.cmbHomeDrive->count(), 26);
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        // The list ends with "99" at index 98, since indexes start at 0 and the list has 99 items.
        QCOMPARE(f.cmbUseranzahl->itemText(98), QStringLiteral("99"));
        // The window has not been shown, so isVisible() would be false for each of its controls.
        // isHidden() reports whether this control itself was hidden.
        QVERIFY(f.txtOrdnerKlassenverzeichnis->isHidden());
        QCOMPARE(Modul.Konfiguration[26], Homes);

        // The value the run reads.
        const VersetzungEinstellungen e = VersetzungEinstellungenLesen();
        // From here the same settings are checked as the value handed to the promotion run, read
        // from the loaded window: the ticked optNormalShare turns into Freigabe::Normal, and
        // rechteNeu is false because optRechteBeibehalten is set.
        QCOMPARE(e.home, Homes);
        QVERIFY(e.homeFreigabe == VersetzungEinstellungen::Freigabe::Normal);
        QVERIFY(e.userLimit);
        QCOMPARE(e.userAnzahl, QStringLiteral("7"));
        QVERIFY(e.rechte.readUser && e.rechte.writeAdmins && e.fullAdmin && !e.rechteNeu);
        QCOMPARE(e.rechte.gruppen, QStringList({"Lehrer\\Full", "Sekretariat\\Read"}));
        QVERIFY(!e.rechte.changeBekannt);
    }

    // The class-group prefix starts from the one the import wrote into the
    // configuration (entry 144, or its flags when it holds no text), and
    // that is the prefix the run takes.
    void praefixAusImport_data()
    {
        using Eintraege = QMap<int, QString>;
        QTest::addColumn<Eintraege>("eintraege");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("praefix");
        // Each row lists just the entries it lays over the school configuration. In this one the
        // text in entry 144 and the flag in entry 143 are both present and lead to the same
        // option.
        QTest::newRow("lg_") << QMap<int, QString>{{143, "True"}, {144, "lg_"}} << "opt_lg"
                             << "lg_";
        QTest::newRow("gg_") << QMap<int, QString>{{143, "True"}, {144, "gg_"}, {15, "True"}} << "opt_gg"
                             << "gg_";
        QTest::newRow("ohne") << QMap<int, QString>{{141, "True"}} << "optOhnePraefix"
                              << "";
        // Without a text in entry 144 the flag in entry 143 is enough to select "lg_".
        QTest::newRow("nur Flag lg_") << QMap<int, QString>{{143, "True"}} << "opt_lg"
                                      << "lg_";
        // A text that matches neither "lg_" nor "gg_" selects optPraefixImport, and the run takes
        // it over unchanged as "kl-".
        QTest::newRow("eigener") << QMap<int, QString>{{144, "kl-"}} << "optPraefixImport"
                                 << "kl-";
        // Nothing is added to the school configuration here, which leaves optKlasse selected, and
        // the run uses the word "Klasse" as its prefix.
        QTest::newRow("keiner") << QMap<int, QString>{} << "optKlasse"
                                << "Klasse";
    }
    void praefixAusImport()
    {
        using Eintraege = QMap<int, QString>;
        // QFETCH is a macro, and the comma in QMap<int, QString> would split its argument in two.
        // The local alias gives the type a name without a comma.
        QFETCH(Eintraege, eintraege);
        QFETCH(QString, option);
        QFETCH(QString, praefix);
        TestDomaene d;
        QMap<int, QString> k = schulKonfiguration();
        // insert() replaces the value of a key that already exists, so the row's entries win and
        // the other school entries stay as they are.
        for (auto it = eintraege.begin(); it != eintraege.end(); ++it)
            k.insert(it.key(), it.value());
        konfigurationSchreiben(d, k);
        auto& f = einstellungen();
        auto* o = f.findChild<QRadioButton*>(option);
        QVERIFY(o);
        QVERIFY(o->isChecked());
        // The selected option must also be one the user can see. isHidden() is used because the
        // window itself is not shown in this test.
        QVERIFY(!o->isHidden());
        QCOMPARE(VersetzungsKlassengruppenPraefix(VersetzungEinstellungenLesen()), praefix);
    }

    // A file whose first line is no configuration header: nothing but the
    // saved state and the design.
    void ohneKopf()
    {
        // The third argument takes the place of the usual first line. The entries behind it are
        // the complete school configuration, so whatever stays empty below does so because of the
        // header alone.
        TestDomaene d;
        konfigurationSchreiben(d, schulKonfiguration(), QStringLiteral("irgendwas"));
        // Set to true beforehand so that the check after loading proves that the failed load
        // resets it, and not merely that it was false all along.
        Modul.KonfigurationGeladen = true;
        auto& f = einstellungen();
        QVERIFY(!Modul.KonfigurationGeladen);
        // The two lists have 26 and 99 items after a load with a valid header, as ersteLadung()
        // shows. Without one they are not filled.
        QCOMPARE(f.cmbHomeDrive->count(), 0);
        QCOMPARE(f.cmbUseranzahl->count(), 0);
        QCOMPARE(f.txtHome->text(), QString());
        // This is the design's own choice. With a valid header the school configuration would have
        // moved it to optNormalShare.
        QVERIFY(f.optHiddenShare->isChecked());
        QCOMPARE(f.lstZugriffGruppen->count(), 0);
        QVERIFY(Modul.Konfiguration[26].isEmpty());
    }

    // A state saved with home creation unticked (so no home path) is completed
    // from the configuration on the next load; the user limit saved is kept.
    void gespeicherterZustand()
    {
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        {
            // The inner block ends the life of this reference before the windows are unloaded, so
            // the code after it cannot touch the old window by mistake.
            auto& f = einstellungen();
            f.chkCreateHome->click();
            // Unticking clears the path at once. The state saved further down therefore holds no
            // home path, and that gap is what makes the next load turn to the configuration.
            QCOMPARE(f.txtHome->text(), QString());
            f.optHiddenShare->click();
            f.optFull_User->click();
            f.cmbUseranzahl->setCurrentText(QStringLiteral("12"));
            f.chkDeaktivieren->click();
            f.cmdSpeichern->click();
        }
        FensterRegister::alleEntladen();
        auto& f = einstellungen();
        QVERIFY(f.chkCreateHome->isChecked());
        QCOMPARE(f.txtHome->text(), Homes);
        // The hidden share and the full right for the user were clicked before saving, yet the
        // configured values are back. The completion replaces more than the missing path.
        QVERIFY(f.optNormalShare->isChecked());
        QVERIFY(f.optRead_User->isChecked());
        // ersteLadung() lists this box among the controls without a configuration entry. The
        // completion has nothing to put here, so the saved, unticked state survives.
        QVERIFY(!f.chkDeaktivieren->isChecked());
        // Completed from entry 32 since the home path was empty.
        QCOMPARE(f.cmbUseranzahl->currentText(), QStringLiteral("7"));
    }

    // The profile version boxes start as the import made its users: the
    // import window's boxes, else the import's entries 100 to 104 (in the
    // order chkV2, chkXP, chkV4, chkV5, chkV6); this window's own saved state
    // wins over both.
    void versionenAusImport_data()
    {
        QTest::addColumn<QStringList>("import");    // the import window's state file
        QTest::addColumn<QStringList>("eintraege"); // entries 100 to 104
        QTest::addColumn<QStringList>("zustand");   // this window's state file
        QTest::addColumn<QStringList>("erwartet");
        // versionenAusImport() reads five values by index, so a row that has no import entries
        // still passes a list of five.
        const QStringList keine = {"", "", "", "", ""};
        // The state file's lines have the form "CheckBox;name;value" and stand in a different
        // order than the entries, as they are matched by the control's name.
        QTest::newRow("Import mit .V4")
            << QStringList{"CheckBox;chkXP;0", "CheckBox;chkV2;1", "CheckBox;chkV4;1", "CheckBox;chkV5;1",
                           "CheckBox;chkV6;0"}
            << keine << QStringList{} << QStringList{"chkXP=0", "chkV2=1", "chkV4=1", "chkV5=1", "chkV6=0"};
        // The values belong to entries 100 to 104 in turn: 100 gives chkV2=0, 101 gives chkXP=0,
        // and 102, 103 and 104 give 1 for chkV4, chkV5 and chkV6.
        QTest::newRow("Einträge der Importeinstellungen")
            << QStringList{} << QStringList{"0", "0", "1", "1", "1"} << QStringList{}
            << QStringList{"chkV2=0", "chkXP=0", "chkV4=1", "chkV5=1", "chkV6=1"};
        // Entry 102 says "0" for chkV4 while the import window's saved state says 1. The window's
        // state has to win, so the box ends up ticked.
        QTest::newRow("Importfenster vor Einträgen")
            << QStringList{"CheckBox;chkV4;1"} << QStringList{"1", "1", "0", "1", "1"} << QStringList{}
            << QStringList{"chkV4=1"};
        // The import window's state ticks chkV4 and this window's own state unticks it. The result
        // 0 shows that the own state comes last.
        QTest::newRow("eigener Zustand gewinnt") << QStringList{"CheckBox;chkV4;1"} << keine
                                                 << QStringList{"CheckBox;chkV4;0"} << QStringList{"chkV4=0"};
    }
    void versionenAusImport()
    {
        QFETCH(QStringList, import);
        QFETCH(QStringList, eintraege);
        QFETCH(QStringList, zustand);
        QFETCH(QStringList, erwartet);
        TestDomaene d;
        dateiserverAnlegen(d);
        QMap<int, QString> k = schulKonfiguration();
        for (int i = 0; i < 5; ++i)
            k.insert(100 + i, eintraege.at(i));
        konfigurationSchreiben(d, k);
        // As the program holds it after its start.
        KonfigurationsdateiLesen(DefaultKonfigurationPfad());
        // Writes a window's state file with CRLF after every line. An empty list writes no file at
        // all, which is the case of a window that was never saved.
        const auto schreiben = [&d](const QString& fenster, const QStringList& zeilen) {
            if (!zeilen.isEmpty())
                d.ordner.schreiben(QStringLiteral("Config/Forms/") + fenster + QStringLiteral(".dat"),
                                   zeilen.join(CrLf).toLatin1() + "\r\n");
        };
        schreiben(QStringLiteral("frmImport"), import);
        schreiben(QStringLiteral("frmVersetzungSchritt02"), zustand);
        // The window loads here, so the configuration and both state files have to be in place by
        // now.
        auto& f = einstellungen();
        for (const QString& e : erwartet)
            QCOMPARE(e.section(u'=', 0, 0) + u'=' + Zustand(&f, e.section(u'=', 0, 0)), e);
        // The run takes what the boxes show.
        QCOMPARE(VersetzungEinstellungenLesen().v4, f.chkV4->isChecked());
    }

    // The user limit survives a reload: saved, configured, or "1" without either.
    void userLimit_data()
    {
        QTest::addColumn<QString>("eintrag32");
        QTest::addColumn<QString>("gespeichert"); // empty: no state saved
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("konfiguriert") << "7"
                                      << ""
                                      << "7";
        // The saved 15 beats the configured 7 because home creation stays ticked here. In
        // gespeicherterZustand() the saved limit gives way to the configuration, since the home
        // path was saved empty.
        QTest::newRow("gespeichert") << "7"
                                     << "15"
                                     << "15";
        QTest::newRow("keiner") << ""
                                << ""
                                << "1";
    }
    void userLimit()
    {
        QFETCH(QString, eintrag32);
        QFETCH(QString, gespeichert);
        QFETCH(QString, erwartet);
        TestDomaene d;
        dateiserverAnlegen(d);
        auto k = schulKonfiguration();
        k[32] = eintrag32;
        konfigurationSchreiben(d, k);
        if (!gespeichert.isEmpty()) {
            // The state is saved through the window's own button and not written by hand, so
            // saving and loading are tested as a pair. Unloading in between forces the second load
            // to read the file.
            auto& f = einstellungen();
            f.cmbUseranzahl->setCurrentText(gespeichert);
            f.cmdSpeichern->click();
            FensterRegister::alleEntladen();
        }
        auto& f = einstellungen();
        QCOMPARE(f.cmbUseranzahl->currentText(), erwartet);
        // Loading with a saved value must not add an item to the list; it keeps its 99 items.
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        // Loaded again by cmdLaden: the same.
        f.cmdLaden->click();
        QCOMPARE(f.cmbUseranzahl->currentText(), erwartet);
    }

    // ------------------------------------------------------------ settings: click rules

    void klickregeln_data()
    {
        QTest::addColumn<QString>("profil"); // txtProfil before
        QTest::addColumn<bool>("anlegen");   // chkCreateProfile before
        QTest::addColumn<bool>("gemeinsam"); // chkGemeinsamesProfil before
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<QStringList>("erwartet"); // "control=state"

        const QString p = QStringLiteral("\\\\DC01\\Schule\\Profile\\%Klasse%\\%username%");
        // Switching to a shared profile drops both placeholders and the backslash before them,
        // because one folder serves everybody: "...\Profile\%Klasse%\%username%" becomes
        // "...\Profile".
        QTest::newRow("gemeinsam an, beide Kästen")
            << p << true << false << QStringList{"chkGemeinsamesProfil"}
            << QStringList{"txtProfil=\\\\DC01\\Schule\\Profile", "txtProfil:aktiv=1",
                           "chkCreateProfile=Gemeinsamen Profilpfad eintragen"};
        // The same path as in the row before, but with profile creation off. The placeholders go
        // and the trailing backslash stays, and the version boxes are cleared.
        QTest::newRow("nur gemeinsam an")
            << p << false << false << QStringList{"chkGemeinsamesProfil"}
            << QStringList{"txtProfil=\\\\DC01\\Schule\\Profile\\",
                           "chkV2=0",
                           "chkV4=0",
                           "chkV5=0",
                           "chkV6=0",
                           "txtProfil:aktiv=1",
                           "lblProfilpfad=Profilpfad: ",
                           "chkCreateProfile=Profilpfad zum Gemeinsamen Profil eintragen"};
        QTest::newRow("nur gemeinsam an, nur Platzhalter: leer")
            << QStringLiteral("%username%") << false << false << QStringList{"chkGemeinsamesProfil"}
            << QStringList{"txtProfil=", "txtProfil:aktiv=1", "lblProfilpfad=Profilpfad: "};
        // Back from a shared profile, a path normally gets a closing backslash. One that ends with
        // the user placeholder already names the user's folder and is left alone; the next row
        // does the same for the spelling %Username%.
        QTest::newRow("gemeinsam aus, %username% bleibt ohne \\")
            << QStringLiteral("\\\\DC01\\P\\%username%") << true << true
            << QStringList{"chkGemeinsamesProfil"}
            << QStringList{"txtProfil=\\\\DC01\\P\\%username%", "lblProfilpfad=Profilpfad: "};
        QTest::newRow("gemeinsam aus, %Username% bleibt ohne \\")
            << QStringLiteral("\\\\DC01\\P\\%Username%") << true << true
            << QStringList{"chkGemeinsamesProfil"} << QStringList{"txtProfil=\\\\DC01\\P\\%Username%"};
        // The counterpart to the two rows above: "\\DC01\P" has no placeholder at its end and
        // becomes "\\DC01\P\".
        QTest::newRow("gemeinsam aus, Pfad bekommt \\")
            << QStringLiteral("\\\\DC01\\P") << true << true << QStringList{"chkGemeinsamesProfil"}
            << QStringList{"txtProfil=\\\\DC01\\P\\", "txtProfil:aktiv=1"};
        // With both boxes off there is no profile left to describe, so the path is emptied and
        // locked and the version boxes are cleared.
        QTest::newRow("gemeinsam aus, beide aus")
            << QStringLiteral("\\\\DC01\\P") << false << true << QStringList{"chkGemeinsamesProfil"}
            << QStringList{
                   "txtProfil=", "txtProfil:aktiv=0", "chkV2=0", "chkV5=0",
                   "chkCreateProfile=KEIN Profilverzeichnis anlegen und OHNE erverbasiertes Profil beim "
                   "User"};
        QTest::newRow("Profil aus mit Pfad")
            << Profile << true << false << QStringList{"chkCreateProfile"}
            << QStringList{
                   "txtProfil=",
                   "txtProfil:aktiv=0",
                   "chkV2=0",
                   "chkV4=0",
                   "chkV5=0",
                   "chkV6=0",
                   "chkXP=0",
                   "chkGemeinsamesProfil=0",
                   "chkCreateProfile=KEIN Profilverzeichnis anlegen und OHNE Serverprofileintrag beim User"};
        // Ticking profile creation with no path fills in a default one and ticks version boxes
        // again, so the user does not start from an empty field.
        QTest::newRow("Profil an, leerer Pfad: Standard")
            << QString() << false << false << QStringList{"chkCreateProfile"}
            << QStringList{"txtProfil=\\\\DC01\\Profile\\",
                           "txtProfil:aktiv=1",
                           "chkV2=1",
                           "chkV4=1",
                           "chkXP=1",
                           "chkCreateProfile=Profilverzeichnis anlegen und beim User eintragen"};
        // The shared box is already ticked here, so the path must not end with a backslash:
        // "\\DC01\P\" loses its last character.
        QTest::newRow("Profil an bei gemeinsamem: ohne \\")
            << QStringLiteral("\\\\DC01\\P\\") << false << true << QStringList{"chkCreateProfile"}
            << QStringList{"txtProfil=\\\\DC01\\P"};
        // Going to the shared profile and back does not restore the path. The class placeholder is
        // lost on the first click, and the second only appends a backslash, which ends at
        // "\\DC01\P\".
        QTest::newRow("Klassenplatzhalter, beide Kästen, hin und zurück")
            << QStringLiteral("\\\\DC01\\P\\%Klasse%\\") << true << false
            << QStringList{"chkGemeinsamesProfil", "chkGemeinsamesProfil"}
            << QStringList{"txtProfil=\\\\DC01\\P\\"};
        // Unticking throws away the configured drive P: and the configured path. Ticking again
        // brings the defaults H: and "\\DC01\Homes\", not the earlier values.
        QTest::newRow("Home aus und an")
            << Profile << true << false << QStringList{"chkCreateHome", "chkCreateHome"}
            << QStringList{"txtHome=\\\\DC01\\Homes\\", "cmbHomeDrive=H:", "txtHome:aktiv=1",
                           "chkCreateHome=Homeverzeichnis anlegen und beim User eintragen"};
        QTest::newRow("Home aus") << Profile << true << false << QStringList{"chkCreateHome"}
                                  << QStringList{"txtHome=", "cmbHomeDrive=", "txtHome:aktiv=0",
                                                 "chkCreateHome=OHNE Homeverzeichnis"};
        // The configuration had set the limit to 7. Clicking the option puts 2 in its place and
        // unlocks the list.
        QTest::newRow("Beschränkt, dann Maximum") << Profile << true << false << QStringList{"optUserLimit"}
                                                  << QStringList{"cmbUseranzahl=2", "cmbUseranzahl:aktiv=1"};
        QTest::newRow("Maximum") << Profile << true << false << QStringList{"optUserLimit", "optNoUserLimit"}
                                 << QStringList{"cmbUseranzahl:aktiv=0"};
        QTest::newRow("Daten nach Datum")
            << Profile << true << false << QStringList{"optDatenDatum"} << QStringList{"txtDatum:aktiv=1"};
        QTest::newRow("Rechte neu") << Profile << true << false << QStringList{"optRechteNeu"}
                                    << QStringList{"frmZugriffsrechte:aktiv=1", "frmZugriffListe:aktiv=1"};
        QTest::newRow("Tauschverzeichnis") << Profile << true << false << QStringList{"chkKlassenverzeichnis"}
                                           << QStringList{"chkKlassenverzeichnis=1"};
    }
    void klickregeln()
    {
        QFETCH(QString, profil);
        QFETCH(bool, anlegen);
        QFETCH(bool, gemeinsam);
        QFETCH(QStringList, klicks);
        QFETCH(QStringList, erwartet);
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        auto& f = einstellungen();
        f.txtProfil->setText(profil);
        // setChecked() emits toggled() but not clicked(), so rules tied to a click do not run
        // while the starting state is being set up. They come into play with the steps below.
        f.chkCreateProfile->setChecked(anlegen);
        f.chkGemeinsamesProfil->setChecked(gemeinsam);
        f.optRechteNeu->setChecked(false);
        for (const QString& k : klicks)
            Schritt(&f, k, false);
        for (const QString& e : erwartet) {
            const QString name = e.section(u'=', 0, 0);
            QString ist = Zustand(&f, name);
            // For these two boxes an expected value longer than one character means the caption,
            // otherwise the tick. "chkCreateHome=OHNE Homeverzeichnis" is compared with the box's
            // text, while "chkCreateHome=1" would be compared with its state. Names with ":aktiv"
            // are left out, as they ask for something else.
            if (!name.contains(u':') && (name == u"chkCreateProfile" || name == u"chkCreateHome") &&
                e.section(u'=', 1).size() > 1)
                ist = f.findChild<QCheckBox*>(name)->text();
            QCOMPARE(name + u'=' + ist, e);
        }
        // Both controls start hidden and have to appear with the box. This stands outside the
        // table because Zustand() is asked there for values and the enabled state, not for
        // visibility.
        if (klicks.contains(QStringLiteral("chkKlassenverzeichnis")))
            QVERIFY(!f.txtOrdnerKlassenverzeichnis->isHidden() && !f.lblTausch->isHidden());
    }

    // ------------------------------------------------------------ settings: Next

    void weiter_data()
    {
        // A step of the form "name=value" fills a control and a bare name clicks it. They run in
        // the order given.
        QTest::addColumn<QStringList>("schritte");
        // Answers are used up by the message boxes in turn. The rows supply them for the question
        // and for the note after it; the closing stop message gets none.
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<bool>("weiter");

        const QString neu = QStringLiteral("\\\\DC01\\Schule\\Homes2026");
        const QString tief = QStringLiteral("\\\\DC01\\Schule\\Neu\\Homes");
        const QString fehlt = QStringLiteral("\\\\DC01\\Fehlt\\Homes");
        const QString datei = QStringLiteral("\\\\DC01\\Schule\\liesmich.txt");
        const int ja = MB::AntwortYes, nein = MB::AntwortNo;
        // The three helpers build the text under which a message is recorded: number, title and
        // message, separated by "|". A note has no title, which leaves two separators side by
        // side.
        auto frage = [](const QString& t, const QString& titel) {
            return QStringLiteral("36|") + titel + u'|' + t;
        };
        auto hinweis = [](const QString& t) { return QStringLiteral("0||") + t; };
        auto stopp = [](const QString& t) { return QStringLiteral("16|Fehler!|") + t; };
        const QString titelHome = QStringLiteral("Homegrundverzeichnis nicht vorhanden");

        QTest::newRow("alles vorhanden") << QStringList{} << QList<int>{} << QStringList{} << true;
        // An empty home path is not offered for creation. The write check stops right away, and as
        // there is no path to name, its message ends with two line breaks in a row.
        QTest::newRow("Home leer")
            << QStringList{"txtHome="} << QList<int>{}
            << QStringList{stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + CrLf)}
            << false;
        // Two answers are needed: Yes to the question, and 1 for the note that reports success.
        QTest::newRow("Home fehlt, Ja") << QStringList{"txtHome=" + neu} << QList<int>{ja, 1}
                                        << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") +
                                                                 neu + QStringLiteral(" anlegen?"),
                                                             titelHome),
                                                       hinweis(QStringLiteral("Homeverzeichnis ") + neu +
                                                               QStringLiteral(" erfolgreich angelegt!"))}
                                        << true;
        // Here the parent folder "Neu" is missing as well. It is created along with the last
        // folder, and the success note is worded differently from the row above.
        QTest::newRow("Home fehlt mit Eltern, Ja")
            << QStringList{"txtHome=" + tief} << QList<int>{ja, 1}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + tief +
                                     QStringLiteral(" anlegen?"),
                                 titelHome),
                           hinweis(QStringLiteral("Homegrundverzeichnis ") + tief +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true;
        // Saying No does not stop the step by itself. The write check still runs, finds no folder
        // and reports it.
        QTest::newRow("Home fehlt, Nein")
            << QStringList{"txtHome=" + neu} << QList<int>{nein}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neu +
                                     QStringLiteral(" anlegen?"),
                                 titelHome),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + neu + CrLf)}
            << false;
        // The share does not exist, so creating the folder fails with its own note. The write
        // check then follows all the same and adds the message that stops the step.
        QTest::newRow("Anlegen scheitert")
            << QStringList{"txtHome=" + fehlt} << QList<int>{ja, 1}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + fehlt +
                                     QStringLiteral(" anlegen?"),
                                 titelHome),
                           hinweis(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + fehlt + CrLf +
                                   QStringLiteral("Pfad nicht gefunden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + fehlt + CrLf)}
            << false;
        // A file where the folder should be: not writable as a folder.
        QTest::newRow("keine Schreibrechte")
            << QStringList{"txtHome=" + datei} << QList<int>{nein}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + datei +
                                     QStringLiteral(" anlegen?"),
                                 titelHome),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + datei + CrLf)}
            << false;
        // The click clears the home path, but with home creation off it is not checked, so the
        // same empty field that stops the step above is accepted here.
        QTest::newRow("ohne Home, Home leer")
            << QStringList{"chkCreateHome"} << QList<int>{} << QStringList{} << true;
        QTest::newRow("Profil leer: kein Schreibtest")
            << QStringList{"txtProfil="} << QList<int>{} << QStringList{} << true;
        // The click comes first because it rewrites txtProfil itself. The path set after it is the
        // one that reaches the check.
        QTest::newRow("gemeinsames Profil fehlt, Nein")
            << QStringList{"chkGemeinsamesProfil", "txtProfil=\\\\DC01\\Schule\\Mandatory"}
            << QList<int>{nein}
            << QStringList{frage(QStringLiteral(
                                     "Soll ich das gemeinsame Verzeichnis \\\\DC01\\Schule\\Mandatory "
                                     "anlegen?"),
                                 QStringLiteral("Profilverzeichnis nicht vorhanden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CrLf +
                                 QStringLiteral("\\\\DC01\\Schule\\Mandatory") + CrLf)}
            << false;
    }
    void weiter()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, meldungen);
        QFETCH(bool, weiter);
        TestDomaene d;
        dateiserverAnlegen(d);
        // Puts a plain file where the row "keine Schreibrechte" expects a folder.
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("\\\\DC01\\Schule\\liesmich.txt"), "x"));
        konfigurationSchreiben(d, schulKonfiguration());
        planSetzen({{"adler", "5a", "6a", "verplant"}});
        auto& f = einstellungen();
        // The window has to be shown first, or the later check that a successful Next hides it
        // would pass without any effect of the button.
        f.zeigen();
        for (const QString& s : schritte)
            Schritt(&f, s, false);
        d.meldungen.antworten = antworten;
        f.cmdWeiter->click();
        // The statistics that follow may say more (no planning roots here).
        const QStringList ist = d.meldungen.abholen();
        // On success just the leading messages are compared, because the statistics may add their
        // own. On failure nothing may follow, so the whole list has to match.
        QCOMPARE(weiter ? ist.mid(0, meldungen.size()) : ist, meldungen);
        QCOMPARE(f.isVisible(), !weiter);
        QCOMPARE(sichtbar(QStringLiteral("frmVersetzung_Info")), weiter);
        // The rights table is built before the checks.
        QCOMPARE(aclTabelle(), QStringList({"SCHULE\\adler| /read ", "SCHULE\\Administratoren| /change ",
                                            "SCHULE\\Lehrer| /full ", "SCHULE\\Sekretariat| /read "}));
        // Next hides the window at most and never unloads it here. The state file check below
        // still uses f.
        QVERIFY(FensterRegister::finden(QStringLiteral("frmVersetzungSchritt02")));
        if (weiter) {
            QVERIFY(QFileInfo::exists(Formularzustandsdatei(&f)));
            // The step "chkCreateHome" unticks a box that the configuration had ticked, so its
            // presence means a run without homes. contains() compares whole list items, so
            // "txtHome=" steps do not count.
            QCOMPARE(Modul.OhneHome, schritte.contains(QStringLiteral("chkCreateHome")));
        }
    }

    // A new school-year root that holds class OUs but no user yet: Next leads
    // to the statistics without a message box, the empty root counts 0 users,
    // the old root's computer is no user, and no count is negative.
    void weiterNeueWurzelOhneUser()
    {
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        const QString dn = schule::domaenenDn();
        const QString alt = schule::ou(dn, QStringLiteral("Schuljahr 2023"));
        const QString neu = schule::ou(dn, QStringLiteral("Schuljahr 2024"));
        const QString k5a = schule::ou(alt, QStringLiteral("5a"));
        schule::schueler(k5a, QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("adler"));
        schule::schueler(k5a, QStringLiteral("Berg"), QStringLiteral("Ben"), QStringLiteral("berg"));
        // A computer beside the two pupils. If it were counted as a user, the old root would show
        // 3 instead of 2.
        ObjektAnlegen(k5a, QStringLiteral("computer"), QStringLiteral("CN=PC5A01"),
                      QStringLiteral("PC5A01$"));
        schule::ou(neu, QStringLiteral("6a"));
        schule::ou(neu, QStringLiteral("6b"));
        // The statistics take the two roots from the planning window's fields, so these are filled
        // before Next is clicked.
        auto& plan = Form<frmVersetzungSchritt01>();
        plan.txtOUAlt->setText(LdapPfad(alt));
        plan.txtOUNeu->setText(LdapPfad(neu));
        planSetzen({{"adler", "5a", "6a", "verplant"}, {"berg", "5a", "6b", "verplant"}});
        // The log and the recorded messages are emptied here so that the checks below see nothing
        // but what Next causes.
        DebuglogLeeren();
        d.meldungen.abholen();
        einstellungen().cmdWeiter->click();
        QVERIFY(sichtbar(QStringLiteral("frmVersetzung_Info")));
        QCOMPARE(d.meldungen.abholen(), QStringList{});
        QVERIFY2(!DebuglogText().contains(QStringLiteral("OU_Count")), qPrintable(DebuglogText()));
        auto& info = Form<frmVersetzung_Info>();
        // Fetches a label's text by its object name. The result of findChild() is used at once, so
        // the name has to belong to an existing label.
        const auto text = [&info](const char* name) {
            return info.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("lblQuell_User"), QStringLiteral("2 User (Schüler)"));
        QCOMPARE(text("lblZiel_User"), QStringLiteral("0 User (Schüler)"));
        // The count after the promotion adds the planned pupils to those already there: 0 in the
        // new root plus adler and berg gives 2.
        QCOMPARE(text("lblZiel_Usernach"), QStringLiteral("2 User (Schüler)"));
        QCOMPARE(text("lblQuell_Container"), QStringLiteral("in 1 OUs (Klassen)"));
        QCOMPARE(text("lblZiel_Container"), QStringLiteral("in 2 OUs (Klassen)"));
    }

    // Ten access groups: six or seven go in, each further item logs the limit;
    // "Change" stays a text.
    void zehnGruppen_data()
    {
        QTest::addColumn<bool>("admins");
        QTest::addColumn<int>("gruppenDrin");
        // The rights table has room for 8 entries. The user takes one and the administrators
        // another, which leaves 6 for groups; without the administrators 7 fit.
        QTest::newRow("mit Administratoren") << true << 6;
        QTest::newRow("ohne Administratoren") << false << 7;
    }
    void zehnGruppen()
    {
        QFETCH(bool, admins);
        QFETCH(int, gruppenDrin);
        TestDomaene d;
        dateiserverAnlegen(d);
        auto k = schulKonfiguration();
        QStringList gruppen;
        // Produces G1\Change and G2\Read up to G10\Read. One "Change" is enough, and as the first
        // group it is sure to get into the table.
        for (int i = 1; i <= 10; ++i)
            gruppen << QStringLiteral("G%1\\%2").arg(i).arg(i == 1 ? QStringLiteral("Change")
                                                                   : QStringLiteral("Read"));
        k[48] = gruppen.join(u',');
        k[37] = admins ? QStringLiteral("1") : QStringLiteral("0");
        konfigurationSchreiben(d, k);
        planSetzen({{"adler", "5a", "6a", "verplant"}});
        DebuglogLeeren();
        auto& f = einstellungen();
        f.cmdWeiter->click();
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        const QStringList t = aclTabelle();
        // The position of G1 depends on what stands before it: the user at index 0 and, if set,
        // the administrators at index 1. Its right is taken over as plain "Change", unlike " /read
        // " for the other groups.
        QCOMPARE(t.at(admins ? 2 : 1), QStringLiteral("SCHULE\\G1|Change"));
        QCOMPARE(t.last(), QStringLiteral("SCHULE\\G%1| /read ").arg(gruppenDrin));
        // One log line for each group that found no room: 10 - 6 = 4 with the administrators and
        // 10 - 7 = 3 without them.
        QCOMPARE(
            DebuglogTexte().count(QStringLiteral(
                "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge")),
            10 - gruppenDrin);
    }

    // Back saves and returns to the planning window; the close box shows the
    // main window.
    void zurueckUndSchliessen()
    {
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        QWidget* haupt = hauptfensterAnmelden();
        haupt->hide();
        auto& f = einstellungen();
        f.zeigen();
        // The box is ticked by design, so this click unticks it. A value that differs from the
        // design is needed to show later that it came from the saved state.
        f.chkDeaktivieren->click();
        f.cmdZurueck->click();
        QVERIFY(!f.isVisible());
        QVERIFY(sichtbar(QStringLiteral("frmVersetzungSchritt01")));
        QVERIFY(QFileInfo::exists(Formularzustandsdatei(&f)));
        // Back only hid the window, so the same object can be shown again to try its close box,
        // which does unload it.
        f.zeigen();
        schliessen(&f);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmVersetzungSchritt02")));
        QVERIFY(haupt->isVisible());
        // A reader loads it hidden, with the state saved.
        QVERIFY(!VersetzungEinstellungenLesen().deaktivieren);
        QVERIFY(!einstellungen().isVisible());
    }

    // ------------------------------------------------------------ statistics

    void statistikSchliessen()
    {
        TestDomaene d;
        QWidget* haupt = hauptfensterAnmelden();
        haupt->hide();
        // One record for each kind: a new class, "AUS", the same class again, "Neu" and not
        // planned. The four counts checked below are 1 each, so the record with "Neu" is part of
        // none of them.
        planSetzen({{"a", "5a", "6a", "verplant"},
                    {"b", "5a", "AUS", "verplant"},
                    {"c", "5a", "5a", "verplant"},
                    {"e", "5a", "Neu", "verplant"},
                    {"f", "5a", "", "nicht verplant"}});
        Versetzung_Info({});
        auto& i = Form<frmVersetzung_Info>();
        QCOMPARE(i.lblVersetzungen->text(), QStringLiteral("1 Versetzungen in neue Klasse"));
        QCOMPARE(i.lblAustritte->text(), QStringLiteral("1 Austritte (Container 'AUS')"));
        QCOMPARE(i.lblVerbleibende->text(), QStringLiteral("1 Sitzenbleiber"));
        QCOMPARE(i.lblNichtversetzt->text(), QStringLiteral("1 Schüler, die nicht verplant wurden"));
        // Equal (empty) roots.
        QVERIFY(i.lblZiel->text().endsWith(QStringLiteral("= gleich Quellcontainer!")));
        // cmdBack leads to the details; closing the statistics shows the main window.
        i.cmdBack->click();
        // Going from the statistics to the details stays inside the wizard, so the main window
        // must remain hidden until a window is closed.
        QVERIFY(sichtbar(QStringLiteral("frmVersetzung_Details")));
        QVERIFY(!haupt->isVisible());
        Form<frmVersetzung_Info>().zeigen();
        schliessen(&Form<frmVersetzung_Info>());
        QVERIFY(haupt->isVisible());
    }

    // ------------------------------------------------------------ details

    void detailsBilder_data()
    {
        QTest::addColumn<QStringList>("eintrag"); // old class, new class, status
        QTest::addColumn<int>("bild");
        QTest::newRow("verplant") << QStringList{"5a", "6a", "verplant"} << 5;
        QTest::newRow("neu") << QStringList{"NEU", "6a", "verplant"} << 3;
        QTest::newRow("Austritt") << QStringList{"5a", "AUS", "verplant"} << 6;
        QTest::newRow("NEU nach AUS") << QStringList{"NEU", "AUS", "verplant"} << 6;
        QTest::newRow("nicht verplant nach AUS") << QStringList{"5a", "AUS", "nicht verplant"} << 2;
        QTest::newRow("nicht verplant") << QStringList{"NEU", "", "nicht verplant"} << 2;
        QTest::newRow("Neu (klein) ist kein NEU") << QStringList{"Neu", "6a", "verplant"} << 5;
    }
    void detailsBilder()
    {
        QFETCH(QStringList, eintrag);
        QFETCH(int, bild);
        // The checks run in a fixed order. A status other than "verplant" gives 2 even for "AUS";
        // then "AUS" gives 6 even for an old class "NEU"; then "NEU" gives 3, and the rest gets 5.
        // The comparison is case-sensitive, so "Neu" counts as an ordinary class.
        QCOMPARE(frmVersetzung_Details::Bildnummer(eintrag.at(0), eintrag.at(1), eintrag.at(2)), bild);
    }

    void details()
    {
        TestDomaene d;
        planSetzen({{"mia", "5a", "6a", "verplant"},
                    {"ben", "NEU", "6b", "verplant"},
                    {"zoe", "5b", "AUS", "verplant"},
                    {"abe", "5b", "", "nicht verplant"}});
        // Set after planSetzen(), which resets the records. Record 1 is mia, the first row of the
        // list.
        PlanEintragAn(1)->HomeNeu = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\mia");
        PlanEintragAn(1)->ProfilArt = QStringLiteral("Eigenes Profil");
        auto& f = Form<frmVersetzung_Details>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Detailanzeige der geplanten Versetzung"));
        QCOMPARE(f.lblHeader->text(), QStringLiteral(" Versetzung - Detailanzeige"));
        QTreeWidget* l = f.ListView1;
        QCOMPARE(l->columnCount(), 14);
        QStringList kopf;
        for (int i = 0; i < 14; ++i)
            kopf << l->headerItem()->text(i);
        QCOMPARE(kopf, QStringList({"Loginname", "Nachname", "Vorname", "Klasse alt", "Klasse neu",
                                    "Home alt", "Home neu", "Profil alt", "Profil neu", "ADs-Pfad", "OU alt",
                                    "OU neu", "Status", "ProfilArt"}));
        // Before the first click the list shows the records in plan order.
        QCOMPARE(spalte(l, 0), QStringList({"mia", "ben", "zoe", "abe"}));
        QCOMPARE(l->topLevelItem(0)->text(6), QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\mia"));
        QCOMPARE(l->topLevelItem(0)->text(13), QStringLiteral("Eigenes Profil"));
        QCOMPARE(l->topLevelItem(3)->text(12), QStringLiteral("nicht verplant"));

        // One order for the whole list, flipped by every click.
        f.ListView1_ColumnClick(0);
        // The first click sorts descending, the second ascending.
        QCOMPARE(spalte(l, 0), QStringList({"zoe", "mia", "ben", "abe"}));
        f.ListView1_ColumnClick(0);
        QCOMPARE(spalte(l, 0), QStringList({"abe", "ben", "mia", "zoe"}));
        f.ListView1_ColumnClick(4); // "Klasse neu", descending
        // Descending text order puts letters before digits and the empty class last.
        QCOMPARE(spalte(l, 4), QStringList({"AUS", "6b", "6a", ""}));
        f.ListView1_ColumnClick(3); // "Klasse alt", ascending
        // The direction belongs to the list and not to the column, so this fourth click sorts
        // ascending although the column is clicked for the first time.
        QCOMPARE(spalte(l, 3).first(), QStringLiteral("5a"));
        // The status and profile type columns are not sorted by their own text; the login decides.
        // The direction still flips, with descending on this fifth click and ascending on the
        // sixth.
        f.ListView1_ColumnClick(12); // "Status": by login, descending
        QCOMPARE(spalte(l, 0), QStringList({"zoe", "mia", "ben", "abe"}));
        f.ListView1_ColumnClick(13); // "ProfilArt": by login, ascending
        QCOMPARE(spalte(l, 0), QStringList({"abe", "ben", "mia", "zoe"}));

        // Esc: the cancel request; the window stays.
        Modul.AbbruchGewuenscht = false;
        f.zeigen();
        // The flag was cleared just before, so finding it set afterwards is due to the key.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(Modul.AbbruchGewuenscht);
        QVERIFY(f.isVisible());
    }

    void detailsLeerUndZurueck()
    {
        TestDomaene d;
        dateiserverAnlegen(d);
        konfigurationSchreiben(d, schulKonfiguration());
        QWidget* haupt = hauptfensterAnmelden();
        haupt->hide();
        // Setting the count to 0 is enough for an empty plan, as records behind the count are not
        // part of it.
        Modul.PlanAnzahl = 0;
        // A pointer and not a reference, because Back unloads this window and the variable has to
        // be pointed at the new one later.
        auto* f = &Form<frmVersetzung_Details>();
        f->zeigen();
        QCOMPARE(f->ListView1->columnCount(), 14);
        QCOMPARE(f->ListView1->topLevelItemCount(), 0);
        // Back unloads it and shows the settings step; the next showing rebuilds.
        f->cmdZurueck->click();
        // Lets the unloading finish before the next steps ask for the window again.
        QCoreApplication::processEvents();
        QVERIFY(sichtbar(QStringLiteral("frmVersetzungSchritt02")));
        QVERIFY(!haupt->isVisible());
        planSetzen({{"mia", "5a", "6a", "verplant"}});
        // planSetzen() leaves the new home path empty. Next works it out and leads to the
        // statistics, whose button then opens the details.
        einstellungen().cmdWeiter->click();
        Form<frmVersetzung_Info>().cmdBack->click();
        f = &Form<frmVersetzung_Details>();
        QVERIFY(f->isVisible());
        QCOMPARE(spalte(f->ListView1, 0), QStringList{"mia"});
        // The path was put together from the home base folder, the new class and the login. It
        // also shows that the window was built anew after the plan had changed.
        QCOMPARE(spalte(f->ListView1, 6), QStringList{Homes + QStringLiteral("6a\\mia")});
        // The close box shows the main window.
        schliessen(f);
        QVERIFY(haupt->isVisible());
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it is required
// because the class with Q_OBJECT is defined in a .cpp and not in a header.
QTEST_MAIN(TestVersetzungsassistent)
#include "tst_versetzungsassistent.moc"
