// Steps 3 and 4 of the comparison wizard, driven through their controls: the
// containers and the picker, the saved defaults, the load of step 4 from the
// window state and the configuration, its click rules, and the forward
// button's base-folder checks on the embedded file servers.
#include "hlp_abgleich.h"

#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "groups/frmZugriffgruppen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/schoolyear.h"
#include "support/gelingt.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Line end of the configuration and window-state files the tests write, and also part of some
// expected message texts, where it separates the path from the sentence.
const QString CrLf = QStringLiteral("\r\n");
// Homes and Profile end in a backslash on purpose: the forward button adds a missing one, so the
// tests can compare a field with these constants directly. Both lie below the share that init()
// creates on DC01, which maps them to D:\Schule\Homes and D:\Schule\Profile.
const QString Homes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
const QString Profile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
// This container exists in the test directory, because init() creates it. Klassen2025 is not
// created there and serves as a second, different text for fields and entries.
const QString Klassen = QStringLiteral("LDAP://OU=Klassen,OU=Schueler,DC=schule,DC=local");
const QString Klassen2025 = QStringLiteral("LDAP://OU=Klassen2025,OU=Schueler,DC=schule,DC=local");

// The domain's servers, where the folders below one path refuse new subfolders.
class Schreibschutz : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    // Prefix of the paths whose creation is refused, compared without regard to case. Empty means
    // nothing is refused; weiter4() sets it from its data row, after init() has created the base
    // folders.
    QString ohneSchreibrecht;
    // Refuses before the embedded server sees the call, so nothing is created. The override covers
    // the creation of folders alone; a refused path can still be found as existing, which is what
    // the row with the failing write test for the profile path needs.
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) override
    {
        // The check for empty is needed because every string starts with the empty string: without
        // it an unset prefix would refuse every folder, those of init() included.
        if (!ohneSchreibrecht.isEmpty() && pfad.startsWith(ohneSchreibrecht, Qt::CaseInsensitive))
            return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
        return EingebetteteDomaene::ordnerErstellen(pfad, server);
    }
};

// Builds the text under which the message log records a yes/no question, in the form
// "flags|title|text". The flags are the sum of the button and icon constants, written as a decimal
// number.
QString frage(const QString& text, const QString& titel)
{
    return QString::number(MB::YesNo + MB::Question) + QLatin1Char('|') + titel + QLatin1Char('|') + text;
}
// A plain notice in the same form: flags 0 and an empty title, hence the two bars in a row before
// the text.
QString hinweis(const QString& text)
{
    return QStringLiteral("0||") + text;
}
// An error message in the same form, with the critical icon's flag and the fixed title "Fehler!".
QString stopp(const QString& text)
{
    return QString::number(MB::Critical) + QStringLiteral("|Fehler!|") + text;
}

// "name=value": a check box or option "1"/"0" set without a click, a text
// or drop-down box its text.
void setzen(QWidget* fenster, const QString& s)
{
    const QString name = s.section(QLatin1Char('='), 0, 0);
    const QString wert = s.section(QLatin1Char('='), 1);
    auto* w = fenster->findChild<QWidget*>(name);
    // A control that is not found fails the test with its name. The macro returns from this helper
    // only, so the calling test goes on to its next statement.
    QVERIFY2(w, qPrintable(name));
    // Check boxes and radio buttons share this base class. setChecked() does not emit clicked(),
    // so the preset leaves rules bound to a click alone. Any value other than "1" unticks.
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        k->setChecked(wert == u"1");
    else
        Schritt(fenster, s, false);
}

// Compares controls with "name=value" lines. The name may carry a suffix such as ":aktiv", which
// goes to Zustand() as part of the key and asks for the enabled state instead of the content.
void pruefen(QWidget* fenster, const QStringList& erwartet)
{
    // Both sides of the comparison carry the key, so a failure shows which control differs. The
    // first difference ends the helper, and later lines of the list are then not checked.
    for (const QString& e : erwartet) {
        const QString schluessel = e.section(QLatin1Char('='), 0, 0);
        QCOMPARE(schluessel + QLatin1Char('=') + Zustand(fenster, schluessel), e);
    }
}

} // namespace

// Fixture for both steps. Each test function, and each row of a data-driven one, gets a fresh
// domain, file server and default configuration from init(). A test then writes its own
// configuration or window state, opens the window through Form, works its controls and compares
// fields, recorded messages and files. Input files have to be written before the window is opened,
// since its load reads them.
class TstAbgleichschritte34 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_geheim;
    // The test domain holds the folder that m_server is built on and the log of messages, so it
    // has to outlive the server. cleanup() releases the members in the reverse of their order
    // here.
    std::unique_ptr<TestDomaene> m_dom;
    // Shared with the program through DateiserverSetzen(); kept here as well so that weiter4() can
    // set the refused path on the same object the window uses.
    std::shared_ptr<Schreibschutz> m_server;

    // The default configuration: "Zeile n" in every line but those given.
    void konfiguration(const QMap<int, QString>& werte, const QString& kopf = KonfigKopf::Gespeichert)
    {
        // The list counts from 0 and the entries from 1, so entry n ends up at index n - 1. With
        // werte = {{23, X}}, index 22 holds X and index 23 holds "Zeile24". The filler texts make
        // a line that was changed by mistake stand out.
        QStringList z;
        for (int i = 1; i <= KonfigurationZeilen; ++i)
            // An empty access-group list unless one is given.
            z << werte.value(i, i == 48 ? QString() : QStringLiteral("Zeile%1").arg(i));
        // Replaces the first line after the loop, so a value passed for entry 1 has no effect. The
        // head decides whether the file counts as a saved configuration; laden4() passes a foreign
        // one to see it rejected.
        z[0] = kopf + QStringLiteral("01.08.2025 10:00:00");
        m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"), AnsiKodieren(z.join(CrLf) + CrLf));
        // As the program holds it after its start.
        KonfigurationsdateiLesen(DefaultKonfigurationPfad());
    }

    // Reads the file afresh from disk, so the tests see what was really saved and not the copy in
    // memory. Entry n is at index n - 1; the line end after the last entry leaves one more, empty
    // element.
    QStringList konfigurationsdatei() const
    {
        return AnsiDekodieren(m_dom->ordner.lesen(QStringLiteral("Config/default.cfg"))).split(CrLf);
    }

    // Writes the saved state of a window, one control per line as "type;name;value". Check boxes
    // hold "1" or "0", option buttons "True". The folder Config/Forms must exist, which init()
    // sees to.
    void zustand(const QString& fenster, const QStringList& zeilen)
    {
        m_dom->ordner.schreiben(QStringLiteral("Config/Forms/") + fenster + QStringLiteral(".dat"),
                                AnsiKodieren(zeilen.join(CrLf) + CrLf));
    }

    // Asks the server that is active at the moment, the same one the windows use, so UNC paths are
    // resolved through the share and not looked up on the local disk.
    bool ordnerDa(const QString& pfad) { return DateiserverAktiv().ordnerExistiert(pfad); }

private slots:
    // Runs once before the first test, so the window registrations made here are meant to last for
    // all of them. A test that replaces one has to put it back, as weiter3() does.
    void initTestCase() { abgleich::fensterEintragen(); }

    // Runs before every test function and every data row. The order matters: the domain must exist
    // before the server is built on its folder, the server must be active before folders and the
    // share are made, and the configuration comes last because it is written into the domain's
    // folder.
    void init()
    {
        m_geheim = std::make_unique<QTemporaryDir>();
        // Puts the secret store into a temporary folder of its own before any configuration is
        // read, because two configuration lines are kept in that store.
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
        m_dom = std::make_unique<TestDomaene>();
        m_server = std::make_shared<Schreibschutz>(m_dom->fs->domaenenOrdner());
        // Makes the write-protecting server the active one, so the forward button's checks run
        // through its override.
        DateiserverSetzen(m_server);
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/Forms")));
        // The global values the windows rely on. The two paths are what step 4 fills into an empty
        // field when its home or profile box is ticked, and the domain name is the prefix of the
        // trustees in the rights table.
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = QStringLiteral("DC01");
        m.PfadHomes = Homes;
        m.PfadProfile = Profile;
        // Parents come first. The paths are local ones of DC01; the UNC paths used by the tests
        // reach them only after the share has been created below.
        for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
            ORDNER_DA(m_server->ordnerErstellen(QLatin1String(o), QStringLiteral("DC01")));
        GELINGT(m_server->freigabeAnlegen(
            QStringLiteral("DC01"),
            Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
        // The outer unit is created first, because an object can only be created below a parent
        // that exists.
        const QString dn = QStringLiteral("DC=schule,DC=local");
        ObjektAnlegen(dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(QStringLiteral("OU=Schueler,") + dn, QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=Klassen"));
        // Gives every test a default configuration of filler lines. Tests that need certain
        // entries call konfiguration() again, which replaces the whole file and reads it in anew.
        konfiguration({});
    }

    // Runs after every test and data row, also after a failed one. The windows go first, while the
    // server and the domain they work with still exist; then the program drops its server, and
    // only then are server, domain and secret folder released.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        DateiserverSetzen(nullptr);
        m_server.reset();
        m_dom.reset();
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
    }

    // ------------------------------------------------------------ step 3

    // The load restores the window state and nothing else; without one the
    // design's defaults stand.
    void schritt3Laden()
    {
        // Sets entries that a save of this step writes: 23 the target container, 139 the group
        // box, 142 the option "Klasse". Their values contradict the design, so the checks below
        // would fail if the load took any of them over.
        konfiguration({{23, Klassen2025}, {139, QStringLiteral("0")}, {142, QStringLiteral("False")}});
        {
            // The block ends the life of the reference before the windows are unloaded; f must not
            // be used after that.
            auto& f = Form<frmAbgleichSchritt03>();
            pruefen(&f,
                    {"txtOUAlt=", "txtOUNeu=", "chkIdentisch=0", "chkDeaktivieren=1", "chkGruppeKlasse=1",
                     "chkOrganisationseinheit=1", "optLokal=1", "optGlobal=0", "optKlasse=1", "opt_gg=0"});
            QCOMPARE(f.windowTitle(), QStringLiteral("Automatische Versetzung durch Abgleichsdatei"));
            QCOMPARE(f.lblHeader->text(), QStringLiteral("Schritt 3:"));
        }
        // Unloads the window so that the next Form call loads it again, this time with a state
        // file present.
        FensterRegister::alleEntladen();
        // The state leaves out chkGruppeKlasse, which must therefore keep its default of 1. It
        // names just the chosen options: optGlobal switches optLokal off and opt_lg switches
        // optKlasse off, as each pair belongs to one exclusive group.
        zustand(QStringLiteral("frmAbgleichSchritt03"),
                {QStringLiteral("sevTextbox;txtOUAlt;") + Klassen,
                 QStringLiteral("sevTextbox;txtOUNeu;") + Klassen, QStringLiteral("CheckBox;chkIdentisch;1"),
                 QStringLiteral("CheckBox;chkDeaktivieren;0"), QStringLiteral("OptionButton;optGlobal;True"),
                 QStringLiteral("OptionButton;opt_lg;True")});
        auto& f = Form<frmAbgleichSchritt03>();
        pruefen(&f, {QStringLiteral("txtOUAlt=") + Klassen, QStringLiteral("txtOUNeu=") + Klassen,
                     "chkIdentisch=1", "chkDeaktivieren=0", "chkGruppeKlasse=1", "optGlobal=1", "optLokal=0",
                     "opt_lg=1", "optKlasse=0"});
    }

    // Entry 144 holds the prefix as text, entry 141 "True" for no prefix. An empty 144 alone is
    // not enough for optOhnePraefix: with 141 at "False" the default optKlasse stays. A text that
    // is no known prefix, such as "True", leads to the default as well, and an option in the
    // window state outranks both entries.
    void praefixAusImport_data()
    {
        QTest::addColumn<QString>("eintrag144");
        QTest::addColumn<QString>("eintrag141");
        QTest::addColumn<QString>("gespeichert"); // option in the window state; empty: none
        QTest::addColumn<QString>("option");      // the option chosen on loading
        QTest::newRow("lg_") << "lg_" << "False" << "" << "opt_lg";
        QTest::newRow("gg_") << "gg_" << "False" << "" << "opt_gg";
        QTest::newRow("Klasse") << "Klasse" << "False" << "" << "optKlasse";
        QTest::newRow("ohne Präfix") << "" << "True" << "" << "optOhnePraefix";
        QTest::newRow("leer ohne Wahl") << "" << "False" << "" << "optKlasse";
        QTest::newRow("Schalter der Einstellungen") << "True" << "False" << "" << "optKlasse";
        QTest::newRow("gespeicherter Zustand gewinnt") << "lg_" << "False" << "optKlasse" << "optKlasse";
    }
    // The first comparison starts from the class-group prefix the import left
    // in the configuration, so the run makes no second set of class groups.
    void praefixAusImport()
    {
        QFETCH(QString, eintrag144);
        QFETCH(QString, eintrag141);
        QFETCH(QString, gespeichert);
        QFETCH(QString, option);
        // Entries 142 and 143 keep their filler text, so the result can depend on 141 and 144
        // alone.
        konfiguration({{141, eintrag141}, {144, eintrag144}});
        // Without an option in the row no state file is written at all, which is the case of a
        // first comparison.
        if (!gespeichert.isEmpty())
            zustand(QStringLiteral("frmAbgleichSchritt03"),
                    {QStringLiteral("OptionButton;") + gespeichert + QStringLiteral(";True")});
        auto& f = Form<frmAbgleichSchritt03>();
        // Checks all four options and not just the expected one, so a second ticked or a wrongly
        // unticked button is noticed too.
        for (const char* o : {"opt_lg", "opt_gg", "optKlasse", "optOhnePraefix"})
            QCOMPARE(f.findChild<QRadioButton*>(QLatin1String(o))->isChecked(), option == QLatin1String(o));
    }

    // The target differs from the source in both rows, so the copy is visible. In the second row
    // ticking must empty the target although there is nothing to copy.
    void identisch_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Quelle gesetzt") << Klassen << Klassen2025;
        QTest::newRow("Quelle leer") << QString() << Klassen2025;
    }
    // Ticking copies the source (also an empty one), unticking empties the target.
    void identisch()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        auto& f = Form<frmAbgleichSchritt03>();
        f.txtOUAlt->setText(quelle);
        f.txtOUNeu->setText(ziel);
        // click() runs the click rule, which setChecked() alone need not do. The box starts
        // unticked, so the first click ticks it and the second one unticks it.
        f.chkIdentisch->click();
        QCOMPARE(f.txtOUNeu->text(), quelle);
        // Fills the target again before unticking. In the row with an empty source it would
        // already be empty, and the check after the second click would prove nothing.
        f.txtOUNeu->setText(ziel);
        f.chkIdentisch->click();
        QCOMPARE(f.txtOUNeu->text(), QString());
        QCOMPARE(f.txtOUAlt->text(), quelle);
    }

    void auswahl_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::newRow("Quelle") << false;
        QTest::newRow("Ziel") << true;
    }
    // The picker writes the chosen container into the field its caller name
    // names; picking a target unticks chkIdentisch first.
    void auswahl()
    {
        QFETCH(bool, neu);
        auto& f = Form<frmAbgleichSchritt03>();
        // Both fields start with the same container and the box ticked, the state a user reaches
        // by ticking chkIdentisch. The picked container differs from it, so the checks can tell
        // which field was written.
        f.txtOUAlt->setText(QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local"));
        f.txtOUNeu->setText(QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local"));
        f.chkIdentisch->setChecked(true);
        (neu ? f.cmdOUAussuchenNeu : f.cmdOUaussuchen)->click();
        // The caller names are fixed strings that differ from the name of this window. The picker
        // finds its target field by them, so both sides must keep the same spelling.
        QCOMPARE(Modul.AufrufendesFormular, neu ? QStringLiteral("frmAbgleichAssistent02_OUNeu")
                                                : QStringLiteral("frmAbgleichAssistent02_OUAlt"));
        // The cast gives null if the window is missing or of another class; the check that follows
        // stops the test before p is used.
        auto* p = qobject_cast<frmDirectoryAuswahl*>(
            FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(p && p->isVisible());
        // Picking a source leaves the tick in place, picking a target removes it, because a target
        // of its own contradicts "identical".
        QCOMPARE(f.chkIdentisch->isChecked(), !neu);
        p->txtContainer->setText(Klassen);
        p->cmdUebernehmen->click();
        QCOMPARE((neu ? f.txtOUNeu : f.txtOUAlt)->text(), Klassen);
        // The other field must keep its old value. For a picked source this means that a ticked
        // chkIdentisch does not copy again: the target stays at OU=Alt.
        QCOMPARE((neu ? f.txtOUAlt : f.txtOUNeu)->text(), QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local"));
    }

    // Entries 141, 143 and 142 are flags for no prefix, "lg_" and "Klasse". There is none for
    // "gg_": that row has "False" in all three, and the choice shows in the text of entry 144
    // alone.
    void speichern3_data()
    {
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QStringList>("zeilen"); // 139, 145, 141, 143, 142, 144
        QTest::newRow("OHNE") << "optOhnePraefix" << QStringList{"1", "0", "True", "False", "False", ""};
        QTest::newRow("gg_") << "opt_gg" << QStringList{"1", "0", "False", "False", "False", "gg_"};
        QTest::newRow("lg_") << "opt_lg" << QStringList{"1", "0", "False", "True", "False", "lg_"};
        QTest::newRow("Klasse") << "optKlasse" << QStringList{"1", "0", "False", "False", "True", "Klasse"};
    }
    // The save writes the group and OU options, the prefix and the target;
    // the scope, the source and the two other boxes stay out.
    void speichern3()
    {
        // The controls are moved away from their defaults, also those that the save leaves out. If
        // one of them were written, its line would no longer match the file read before the click.
        QFETCH(QString, praefix);
        QFETCH(QStringList, zeilen);
        auto& f = Form<frmAbgleichSchritt03>();
        f.txtOUAlt->setText(Klassen);
        f.txtOUNeu->setText(Klassen2025);
        f.chkOrganisationseinheit->setChecked(false);
        f.optGlobal->setChecked(true);
        f.chkIdentisch->setChecked(true);
        f.chkDeaktivieren->setChecked(false);
        f.findChild<QRadioButton*>(praefix)->setChecked(true);
        // The state before the save is the reference for every line that must not change, so it
        // has to be read before the click.
        const QStringList vorher = konfigurationsdatei();
        f.cmdSpeichern->click();
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{QString::number(MB::Information) +
                             QStringLiteral("|Einstellungen Abgleich|Gespeichert!")});
        const QStringList datei = konfigurationsdatei();
        // Same order as the values in the data rows: with "lg_" the fourth value, "True", belongs
        // to entry 143. Entry 139 is "1" as chkGruppeKlasse keeps its default, and 145 is "0" as
        // chkOrganisationseinheit was unticked above.
        const int nummern[] = {139, 145, 141, 143, 142, 144};
        QMap<int, QString> erwartet{{23, Klassen2025}};
        for (int i = 0; i < 6; ++i)
            erwartet[nummern[i]] = zeilen.at(i);
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            if (n != 65 && n != 118) // the secret lines go to the secret store
                QCOMPARE(QStringLiteral("%1: ").arg(n) + datei.at(n - 1),
                         QStringLiteral("%1: ").arg(n) + erwartet.value(n, vorher.at(n - 1)));
        // The save button stores the window state as well, not just the configuration.
        QVERIFY(QFile::exists(m_dom->ordner.datei(QStringLiteral("Config/Forms/frmAbgleichSchritt03.dat"))));
    }

    // Empty containers pass on to step 4 without a message; back goes to step 2.
    void weiter3()
    {
        auto& f = Form<frmAbgleichSchritt03>();
        // The window must be visible first, otherwise the later check that it was hidden would
        // hold without the button doing anything.
        f.show();
        f.cmdWeiter2->click();
        QVERIFY(m_dom->meldungen.abholen().isEmpty());
        QVERIFY(!f.isVisible());
        // Step 4 was not opened by the test, so finding it in the register shows that the button
        // created it.
        QWidget* s4 = FensterRegister::finden(QStringLiteral("frmAbgleichSchritt04"));
        QVERIFY(s4 && s4->isVisible());
        QVERIFY(QFile::exists(m_dom->ordner.datei(QStringLiteral("Config/Forms/frmAbgleichSchritt03.dat"))));
        // The second bar: cmdWeiter does nothing, cmdZurueck goes back like cmdBack.
        f.show();
        f.cmdWeiter->click();
        QVERIFY(f.isVisible());
        Modul.Importdatei.clear();
        // Registers a placeholder under the name of step 2, so going back opens that instead of
        // the real window and this test does not depend on what step 2 needs for its load.
        FensterartEintragen(QStringLiteral("frmAbgleichSchritt02"),
                            [] { return new Platzhalter(QStringLiteral("frmAbgleichSchritt02")); });
        f.cmdZurueck->click();
        QVERIFY(!f.isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02"))->isVisible());
        // Registers the schoolyear windows again. The placeholder would otherwise stay in the
        // register for the following tests, since initTestCase() runs just once.
        SchoolyearFensterEintragen();
    }

    // ------------------------------------------------------------ step 4

    void laden4_data()
    {
        QTest::addColumn<QStringList>("zustand");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QStringList>("erwartet");

        // What the load must give when no window state exists and the entries set up in laden4()
        // are taken over. For example entry 28 "True" gives optNormalShare=1, and 31 "True" with
        // 32 "5" gives optUserLimit=1 and the number 5. Entry 24 "0" unticks the home box and
        // locks the path field, though the path from entry 26 still shows.
        const QStringList ohne = {"chkCreateHome=0",
                                  "cmbHomeDrive=K:",
                                  "txtHome=\\\\DC01\\Schule\\Homes\\",
                                  "optNormalShare=1",
                                  "optHiddenShare=0",
                                  "optUserLimit=1",
                                  "cmbUseranzahl=5",
                                  "chkAdmins=0",
                                  "chkAdmin=1",
                                  "optRead_User=1",
                                  "optWrite_Admins=1",
                                  "optFull_Admin=1",
                                  "chkCreateProfile=1",
                                  "txtProfil=\\\\DC01\\Schule\\Profile\\",
                                  "chkGemeinsamesProfil=0",
                                  "lstZugriffGruppen=Lehrer\\Full|Schulleitung\\Read",
                                  "txtLoginskript=start.cmd",
                                  "chkV2=0",
                                  "chkV4=0",
                                  "chkV5=0",
                                  "chkXP=0",
                                  "chkV6=0",
                                  "txtHome:aktiv=0",
                                  "cmbUseranzahl:aktiv=1",
                                  "txtDatum=01.01.2004",
                                  "txtDatum:aktiv=0",
                                  "optOhne=1",
                                  "optRechteBeibehalten=1",
                                  "optDatenAlle=1",
                                  "optDatenProfilJa=1",
                                  "chkHomesStrukturieren=1"};
        QTest::newRow("ohne Fensterzustand") << QStringList{} << KonfigKopf::Gespeichert << ohne;
        // Both paths come from the window state, so the entries for home and profile are passed
        // over: the box stays ticked despite entry 24 "0", the drive is H: and not K:, and the
        // logon script stays empty. The group list is still taken from entry 48, since it is
        // empty, and chkV2 from entry 100, since the state names chkV4 alone.
        QTest::newRow("beide Pfade im Fensterzustand")
            << QStringList{"sevTextbox;txtHome;\\\\FS01\\Alt\\Homes\\",
                           "sevTextbox;txtProfil;\\\\FS01\\Alt\\Profile\\", "CheckBox;chkV4;0",
                           "OptionButton;optNormal;True", "sevTextbox;txtDatum;01.08.2025"}
            << KonfigKopf::Gespeichert
            << QStringList{"chkCreateHome=1",
                           "cmbHomeDrive=H:",
                           "txtHome=\\\\FS01\\Alt\\Homes\\",
                           "optHiddenShare=1",
                           "optNoUserLimit=1",
                           "cmbUseranzahl=1",
                           "cmbUseranzahl:aktiv=0",
                           "chkAdmins=1",
                           "optWrite_User=1",
                           "txtProfil=\\\\FS01\\Alt\\Profile\\",
                           "chkV4=0",
                           "chkV2=0",
                           "lstZugriffGruppen=Lehrer\\Full|Schulleitung\\Read",
                           "txtLoginskript=",
                           "optNormal=1",
                           "txtDatum=01.08.2025"};
        // A file with a foreign first line does not count as a configuration. Paths, list and
        // script stay empty and the design's defaults stand, although the lines below the head are
        // the same as in the other rows.
        QTest::newRow("keine Konfigurationsdatei")
            << QStringList{} << QStringLiteral("Irgendeine Datei ")
            << QStringList{"chkCreateHome=1", "cmbHomeDrive=H:", "txtHome=",       "lstZugriffGruppen=",
                           "optWrite_User=1", "txtLoginskript=", "txtHome:aktiv=1"};
    }
    // The load: lists, window state, then entries 24 to 49 only where the
    // state left the home (profile) path empty; entry 48 only into an empty
    // list; the version boxes from the import's entries 100 to 104 unless the
    // window state holds them.
    void laden4()
    {
        QFETCH(QStringList, zustand);
        QFETCH(QString, kopf);
        QFETCH(QStringList, erwartet);
        // Numbers are the entry numbers of the file. 27 to 29 are the share options, 30 to 32 the
        // user limit, and 39 to 41, 42 to 44 and 45 to 47 are read, write and full for user,
        // admins and admin. Most values differ from the defaults, so an entry that is not taken
        // over shows.
        QMap<int, QString> k = {{24, "0"},         {25, "K:"},
                                {26, Homes},       {27, "False"},
                                {28, "True"},      {29, "False"},
                                {30, "False"},     {31, "True"},
                                {32, "5"},         {33, "1"},
                                {34, Profile},     {35, "0"},
                                {36, "1"},         {37, "0"},
                                {38, "1"},         {39, "True"},
                                {40, "False"},     {41, "False"},
                                {42, "False"},     {43, "True"},
                                {44, "False"},     {45, "False"},
                                {46, "False"},     {47, "True"},
                                {49, "start.cmd"}, {48, "Lehrer\\Full,Schulleitung\\Read"},
                                {50, "X"}};
        // Unticks all version boxes through the entries; a box that is ticked afterwards was not
        // set from them.
        for (int n = 100; n <= 104; ++n)
            k[n] = QStringLiteral("0");
        konfiguration(k, kopf);
        // The qualifier is needed because the local list of the same name hides the method.
        if (!zustand.isEmpty())
            this->zustand(QStringLiteral("frmAbgleichSchritt04"), zustand);
        // Set before the load on purpose: when it is false afterwards in the row with the foreign
        // file, the load itself must have cleared it.
        Modul.KonfigurationGeladen = true;
        auto& f = Form<frmAbgleichSchritt04>();
        pruefen(&f, erwartet);
        // 22 letters starting with E: reach exactly to Z:.
        QCOMPARE(f.cmbHomeDrive->count(), 22);
        QCOMPARE(f.cmbHomeDrive->itemText(0), QStringLiteral("E:"));
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        // Entry 50 lies just past the range of this step and must come through the load unchanged.
        // With a foreign file there is nothing to compare, so the flag is checked instead.
        if (kopf == KonfigKopf::Gespeichert)
            QCOMPARE(Modul.Konfiguration[50], QStringLiteral("X"));
        else
            QVERIFY(!Modul.KonfigurationGeladen);
    }

    // Three sources with a fixed rank, decided box by box: this window's own state, then the
    // import window's state file, then entries 100 to 104. In the third row the import names chkV4
    // alone, with 0; the other four boxes are ticked by their entries.
    void versionenAusImport_data()
    {
        QTest::addColumn<QStringList>("import");  // the import window's state file
        QTest::addColumn<QStringList>("eintraege"); // entries 100 to 104
        QTest::addColumn<QStringList>("zustand");   // this window's state file
        QTest::addColumn<QStringList>("erwartet");
        const QStringList keine = {"", "", "", "", ""};
        QTest::newRow("Import ohne .V4")
            << QStringList{"CheckBox;chkXP;1", "CheckBox;chkV2;1", "CheckBox;chkV4;0", "CheckBox;chkV5;1",
                           "CheckBox;chkV6;1"}
            << keine << QStringList{}
            << QStringList{"chkXP=1", "chkV2=1", "chkV4=0", "chkV5=1", "chkV6=1"};
        QTest::newRow("Einträge der Importeinstellungen")
            << QStringList{} << QStringList{"1", "0", "0", "1", "1"} << QStringList{}
            << QStringList{"chkV2=1", "chkXP=0", "chkV4=0", "chkV5=1", "chkV6=1"};
        QTest::newRow("Importfenster vor Einträgen")
            << QStringList{"CheckBox;chkV4;0"} << QStringList{"1", "1", "1", "1", "1"} << QStringList{}
            << QStringList{"chkV2=1", "chkXP=1", "chkV4=0", "chkV5=1", "chkV6=1"};
        QTest::newRow("eigener Zustand gewinnt")
            << QStringList{"CheckBox;chkV4;0"} << keine << QStringList{"CheckBox;chkV4;1"}
            << QStringList{"chkV4=1"};
    }
    // The profile version boxes start as the import made its users.
    void versionenAusImport()
    {
        QFETCH(QStringList, import);
        QFETCH(QStringList, eintraege);
        QFETCH(QStringList, zustand);
        QFETCH(QStringList, erwartet);
        QMap<int, QString> k;
        // The entries stand for V2, XP, V4, V5 and V6 in this order, which is not the order of the
        // boxes in the other lists. "1, 0, 0, 1, 1" therefore unticks XP and V4.
        for (int i = 0; i < 5; ++i)
            k[100 + i] = eintraege.at(i);
        konfiguration(k);
        // The import window is not opened; its state file alone is what step 4 reads.
        if (!import.isEmpty())
            this->zustand(QStringLiteral("frmImport"), import);
        if (!zustand.isEmpty())
            this->zustand(QStringLiteral("frmAbgleichSchritt04"), zustand);
        pruefen(&Form<frmAbgleichSchritt04>(), erwartet);
    }

    void homeKlick()
    {
        auto& f = Form<frmAbgleichSchritt04>();
        // Values that differ from the defaults. After unticking and ticking again the field holds
        // the path from Modul.PfadHomes and the drive H:, so the user's own path and P: are not
        // brought back.
        f.txtHome->setText(QStringLiteral("\\\\FS01\\Homes\\"));
        f.cmbHomeDrive->setCurrentText(QStringLiteral("P:"));
        f.chkCreateHome->click();
        pruefen(&f,
                {"chkCreateHome=0", "txtHome=", "txtHome:aktiv=0", "cmbHomeDrive=", "cmbHomeDrive:aktiv=0"});
        QCOMPARE(f.chkCreateHome->text(), QStringLiteral("OHNE Homeverzeichnis"));
        f.chkCreateHome->click();
        pruefen(&f, {QStringLiteral("txtHome=") + Homes, "txtHome:aktiv=1",
                     "cmbHomeDrive=H:", "cmbHomeDrive:aktiv=1"});
        QCOMPARE(f.chkCreateHome->text(), QStringLiteral("... anlegen und beim User eintragen"));
    }

    // A row presets the controls, names the box to click and lists what the click must leave
    // behind. The rules depend on both boxes together and on the path: a shared profile with
    // creation has no trailing backslash, a path for separate profiles gets one, and placeholders
    // are cut off when "shared" is ticked.
    void profilKlick_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("klick");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("beschriftung"); // of chkCreateProfile

        const QString anlegen = QStringLiteral("... anlegen und beim User eintragen");
        // The version boxes start all off or all on, opposite to what the click is expected to do,
        // so both a missing change and an unwanted one can be seen.
        const QStringList alleAus = {"chkV2=0", "chkV4=0", "chkV5=0", "chkXP=0", "chkV6=0"};
        const QStringList alleAn = {"chkV2=1", "chkV4=1", "chkV5=1", "chkXP=1", "chkV6=1"};
        // An empty path is filled from Modul.PfadProfile. Ticking sets V2, XP and V6 and leaves V4
        // and V5 as they were, here off.
        QTest::newRow("an, Pfad leer")
            << (QStringList{"chkCreateProfile=0", "txtProfil=", "chkGemeinsamesProfil=0"} + alleAus)
            << "chkCreateProfile"
            << QStringList{"txtProfil=\\\\DC01\\Schule\\Profile\\",
                           "txtProfil:aktiv=1",
                           "chkV2=1",
                           "chkXP=1",
                           "chkV6=1",
                           "chkV4=0",
                           "chkV5=0"}
            << anlegen;
        // With a shared profile the trailing backslash is removed: "...\Mandatory\" becomes
        // "...\Mandatory". The next row is the counterpart, where a path for separate profiles
        // gets the missing one.
        QTest::newRow("an, gemeinsam")
            << (QStringList{"chkCreateProfile=0", "txtProfil=\\\\DC01\\Schule\\Mandatory\\",
                            "chkGemeinsamesProfil=1"} +
                alleAus)
            << "chkCreateProfile"
            << QStringList{"txtProfil=\\\\DC01\\Schule\\Mandatory", "chkGemeinsamesProfil=1", "chkV2=1",
                           "chkV4=0"}
            << anlegen;
        QTest::newRow("an, ohne Backslash")
            << QStringList{"chkCreateProfile=0", "txtProfil=\\\\FS01\\Profile", "chkGemeinsamesProfil=0"}
            << "chkCreateProfile" << QStringList{"txtProfil=\\\\FS01\\Profile\\"} << anlegen;
        // Unticking empties and locks the path, and it also takes away the tick for the shared
        // profile and those of all version boxes.
        QTest::newRow("aus mit Pfad")
            << (QStringList{"chkCreateProfile=1", "txtProfil=\\\\FS01\\Profile\\", "chkGemeinsamesProfil=1"} +
                alleAn)
            << "chkCreateProfile"
            << (QStringList{"txtProfil=", "txtProfil:aktiv=0", "chkGemeinsamesProfil=0"} + alleAus)
            << QStringLiteral("OHNE Serverprofil beim User");
        // Unticking while the path is empty differs from the row above: the field becomes editable
        // and V2, XP and V6 are ticked, yet the path stays empty and the caption still changes to
        // the one without a profile.
        QTest::newRow("aus, Pfad leer")
            << (QStringList{"chkCreateProfile=1", "txtProfil=", "chkGemeinsamesProfil=0"} + alleAus)
            << "chkCreateProfile" << QStringList{"txtProfil=", "txtProfil:aktiv=1", "chkV2=1", "chkXP=1",
                                                 "chkV6=1",    "chkV4=0",           "chkV5=0"}
            << QStringLiteral("OHNE Serverprofil beim User");

        // The two blanks in the middle are part of the caption and must stay, as the comparison is
        // exact. The other caption, "Profilpfad: ", ends in a blank for the same reason.
        const QString alterText = QStringLiteral("lblProfilpfad=Grundpfad zu den  Profildirectories:");
        // Everything from the first placeholder on is cut, and the backslash before it too:
        // "...\Profile\%Klasse%\%Username%" becomes "...\Profile". The version boxes keep their
        // ticks.
        QTest::newRow("gemeinsam an, anlegen an")
            << (QStringList{"chkCreateProfile=1", "chkGemeinsamesProfil=0",
                            "txtProfil=\\\\DC01\\Schule\\Profile\\%Klasse%\\%Username%"} +
                alleAn)
            << "chkGemeinsamesProfil"
            << (QStringList{"txtProfil=\\\\DC01\\Schule\\Profile", "txtProfil:aktiv=1", alterText} + alleAn)
            << QStringLiteral("Gemeinsamen Profilpfad eintragen");
        QTest::newRow("gemeinsam an, Pfad leer")
            << QStringList{"chkCreateProfile=1", "chkGemeinsamesProfil=0", "txtProfil="}
            << "chkGemeinsamesProfil" << QStringList{"txtProfil=\\\\DC01\\Schule\\Profile"}
            << QStringLiteral("Gemeinsamen Profilpfad eintragen");
        // Without creation the placeholder is cut but the backslash before it stays:
        // "...\Mandatory\%username%" becomes "...\Mandatory\". The spelling in small letters is
        // recognised too. V2, V4 and V5 are unticked, while XP and V6 stay on.
        QTest::newRow("gemeinsam an, anlegen aus")
            << (QStringList{"chkCreateProfile=0", "chkGemeinsamesProfil=0",
                            "txtProfil=\\\\DC01\\Schule\\Mandatory\\%username%"} +
                alleAn)
            << "chkGemeinsamesProfil"
            << QStringList{"txtProfil=\\\\DC01\\Schule\\Mandatory\\",
                           "txtProfil:aktiv=1",
                           "lblProfilpfad=Profilpfad: ",
                           "chkV2=0",
                           "chkV4=0",
                           "chkV5=0",
                           "chkXP=1",
                           "chkV6=1"}
            << QStringLiteral("Profilpfad zum Gemeinsamen Profil eintragen");
        // Going back to separate profiles adds the backslash again, so that a folder name can
        // follow. The next row shows the exception: a path that ends in %Username% is already
        // complete and stays as it is.
        QTest::newRow("gemeinsam aus, anlegen an")
            << (QStringList{"chkCreateProfile=1", "chkGemeinsamesProfil=1",
                            "txtProfil=\\\\DC01\\Schule\\Mandatory"} +
                alleAn)
            << "chkGemeinsamesProfil"
            << (QStringList{"txtProfil=\\\\DC01\\Schule\\Mandatory\\", "lblProfilpfad=Profilpfad: "} + alleAn)
            << anlegen;
        QTest::newRow("gemeinsam aus, Platzhalter am Ende")
            << QStringList{"chkCreateProfile=1", "chkGemeinsamesProfil=1",
                           "txtProfil=\\\\FS01\\P\\%Username%"}
            << "chkGemeinsamesProfil" << QStringList{"txtProfil=\\\\FS01\\P\\%Username%"} << anlegen;
        // With both boxes off no profile is left to enter, so the path is emptied and locked. The
        // version boxes end up as in the row where "shared" is ticked without creation.
        QTest::newRow("gemeinsam aus, anlegen aus")
            << (QStringList{"chkCreateProfile=0", "chkGemeinsamesProfil=1", "txtProfil=\\\\FS01\\P"} + alleAn)
            << "chkGemeinsamesProfil" << QStringList{"txtProfil=",
                                                     "txtProfil:aktiv=0",
                                                     "lblProfilpfad=Profilpfad: ",
                                                     "chkV2=0",
                                                     "chkV4=0",
                                                     "chkV5=0",
                                                     "chkXP=1",
                                                     "chkV6=1"}
            << QStringLiteral("OHNE erverbasiertes Profil beim User");
    }
    void profilKlick()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, klick);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, beschriftung);
        auto& f = Form<frmAbgleichSchritt04>();
        // The presets are applied in the order of the row and without clicks, so the single click
        // below is the one that runs the rule under test.
        for (const QString& s : vorher)
            setzen(&f, s);
        f.findChild<QCheckBox*>(klick)->click();
        pruefen(&f, erwartet);
        // The caption belongs to chkCreateProfile in every row, also when the other box was
        // clicked, because both boxes together decide its wording.
        QCOMPARE(f.chkCreateProfile->text(), beschriftung);
    }

    void benutzerbegrenzung()
    {
        auto& f = Form<frmAbgleichSchritt04>();
        // Starts with a number other than the one the rule sets. Switching the limit off locks the
        // box but keeps the 5; switching it on again sets 2, so the earlier number is lost.
        f.optUserLimit->setChecked(true);
        f.cmbUseranzahl->setCurrentText(QStringLiteral("5"));
        f.optNoUserLimit->click();
        pruefen(&f, {"cmbUseranzahl:aktiv=0", "cmbUseranzahl=5"});
        f.optUserLimit->click();
        pruefen(&f, {"cmbUseranzahl:aktiv=1", "cmbUseranzahl=2"});
    }

    // The save writes entries 24 to 49 and 100 to 104, the list joined by ",";
    // entry 50 keeps its value.
    void speichern4()
    {
        auto& f = Form<frmAbgleichSchritt04>();
        // The controls are set without clicks, so that no click rule fills or empties a path
        // before the save. Shared profile is ticked while creation is not, which shows that both
        // boxes are saved independently.
        f.chkCreateHome->setChecked(true);
        f.cmbHomeDrive->setCurrentText(QStringLiteral("P:"));
        f.txtHome->setText(Homes);
        f.optNoShare->setChecked(true);
        f.optUserLimit->setChecked(true);
        f.cmbUseranzahl->setCurrentText(QStringLiteral("3"));
        f.chkCreateProfile->setChecked(false);
        f.txtProfil->setText(QString());
        f.chkGemeinsamesProfil->setChecked(true);
        f.chkAdmin->setChecked(false);
        f.optFull_User->setChecked(true);
        f.optRead_Admins->setChecked(true);
        f.optWrite_Admin->setChecked(true);
        f.lstZugriffGruppen->addItems({QStringLiteral("Lehrer\\Full"), QStringLiteral("Sekretariat\\Read")});
        f.txtLoginskript->setText(QStringLiteral("schueler.cmd"));
        f.chkV4->setChecked(false);
        f.chkXP->setChecked(false);
        f.cmdSpeichern->click();
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{QString::number(MB::Information) +
                             QStringLiteral("|Einstellungen Abgleich|Gespeichert!")});
        const QStringList d = konfigurationsdatei();
        // Entries 24 to 50 in order. The options follow in groups of three: "False, False, True"
        // at 27 to 29 is optNoShare, the next such group at 39 to 41 is optFull_User, then "True,
        // False, False" is optRead_Admins and "False, True, False" optWrite_Admin.
        const QStringList erwartet = {"1",
                                      "P:",
                                      Homes,
                                      "False",
                                      "False",
                                      "True",
                                      "False",
                                      "True",
                                      "3",
                                      "0",
                                      "",
                                      "1",
                                      "1",
                                      "1",
                                      "0",
                                      "False",
                                      "False",
                                      "True",
                                      "True",
                                      "False",
                                      "False",
                                      "False",
                                      "True",
                                      "False",
                                      "Lehrer\\Full,Sekretariat\\Read",
                                      "schueler.cmd",
                                      "Zeile50"};
        // Index 23 is entry 24, and 27 lines reach to entry 50. The last one still has its filler
        // text, which shows that the save stops at 49.
        QCOMPARE(d.mid(23, 27), erwartet);
        // Index 99 is entry 100. XP and V4 were unticked above, which gives the two zeros in the
        // second and third place.
        QCOMPARE(d.mid(99, 5), (QStringList{"1", "0", "0", "1", "1"}));
        // Entry 51: a save that inserted or dropped a line in the range before it would shift this
        // one.
        QCOMPARE(d.at(50), QStringLiteral("Zeile51"));
        QVERIFY(QFile::exists(m_dom->ordner.datei(QStringLiteral("Config/Forms/frmAbgleichSchritt04.dat"))));
    }

    // A row gives the preset controls, the answers to the messages in the order they appear, the
    // path without write permission, and the messages, controls and folders expected afterwards.
    // Notices that follow a created or failed folder get an answer of their own, so a "yes" is
    // followed by an OK; the final error messages have none listed.
    void weiter4_data()
    {
        QTest::addColumn<QStringList>("steuer");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("ohneSchreibrecht");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<bool>("weiter");
        QTest::addColumn<QStringList>("danach"); // controls afterwards
        QTest::addColumn<QStringList>("ordner"); // folders that exist afterwards

        const int ja = MB::AntwortYes, nein = MB::AntwortNo;
        const QString home = QStringLiteral("Homegrundverzeichnis nicht vorhanden");
        // Both folders exist, so no question comes up and no answer is needed. The missing
        // backslash is added to the fields themselves, not just to a copy used for the check.
        QTest::newRow("vorhanden, Pfade bekommen ihren Backslash")
            << QStringList{"txtHome=\\\\DC01\\Schule\\Homes", "txtProfil=\\\\DC01\\Schule\\Profile"}
            << QList<int>{} << QString() << QStringList{} << true
            << QStringList{QStringLiteral("txtHome=") + Homes, QStringLiteral("txtProfil=") + Profile}
            << QStringList{};
        const QString neuHome = QStringLiteral("\\\\DC01\\Schule\\Homes2025\\");
        // Just the last folder is missing. The success text says "Homeverzeichnis" here, but
        // "Homegrundverzeichnis" in the next row, where the parent is missing as well.
        QTest::newRow("Home fehlt, Ja")
            << QStringList{QStringLiteral("txtHome=") + neuHome, QStringLiteral("txtProfil=") + Profile}
            << QList<int>{ja, MB::AntwortOK} << QString()
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neuHome +
                                     QStringLiteral(" anlegen?"),
                                 home),
                           hinweis(QStringLiteral("Homeverzeichnis ") + neuHome +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true << QStringList{} << QStringList{neuHome};
        const QString tief = QStringLiteral("\\\\DC01\\Schule\\2025\\Homes\\");
        // Neither "2025" nor "Homes" below it exists, so one "yes" has to create both levels.
        QTest::newRow("Eltern fehlen")
            << QStringList{QStringLiteral("txtHome=") + tief, QStringLiteral("txtProfil=") + Profile}
            << QList<int>{ja, MB::AntwortOK} << QString()
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + tief +
                                     QStringLiteral(" anlegen?"),
                                 home),
                           hinweis(QStringLiteral("Homegrundverzeichnis ") + tief +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true << QStringList{} << QStringList{tief};
        // Declining leaves the folder missing, so the write test that follows fails and stops the
        // step. The user therefore sees the message about write permission and not one about a
        // missing folder.
        QTest::newRow("Home fehlt, Nein")
            << QStringList{QStringLiteral("txtHome=") + neuHome, QStringLiteral("txtProfil=") + Profile}
            << QList<int>{nein} << QString()
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neuHome +
                                     QStringLiteral(" anlegen?"),
                                 home),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + neuHome +
                                 CrLf)}
            << false << QStringList{} << QStringList{};
        const QString fehlt = QStringLiteral("\\\\DC01\\Fehlt\\Homes\\");
        // There is no share "Fehlt" on DC01, so creation fails although the user agreed. Three
        // messages follow each other: the question, the notice with the reason, and the failed
        // write test.
        QTest::newRow("Anlegen scheitert")
            << QStringList{QStringLiteral("txtHome=") + fehlt, QStringLiteral("txtProfil=") + Profile}
            << QList<int>{ja, MB::AntwortOK} << QString()
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + fehlt +
                                     QStringLiteral(" anlegen?"),
                                 home),
                           hinweis(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + fehlt + CrLf +
                                   QStringLiteral("Pfad nicht gefunden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + fehlt + CrLf)}
            << false << QStringList{} << QStringList{};
        // Both folders exist, so there is no question. The home path passes its write test; below
        // the profile path the server refuses the new folder, and the step stops there.
        QTest::newRow("Schreibtest Profil scheitert")
            << QStringList{QStringLiteral("txtHome=") + Homes, QStringLiteral("txtProfil=") + Profile}
            << QList<int>{} << Profile
            << QStringList{stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CrLf + Profile +
                                 CrLf)}
            << false << QStringList{} << QStringList{};
        const QString mandatory = QStringLiteral("\\\\DC01\\Schule\\Mandatory");
        // A shared profile is checked with its own wording and title. The question, the notice and
        // the field all show the path with a backslash at the end, although it was entered without
        // one.
        QTest::newRow("gemeinsames Profil fehlt")
            << QStringList{QStringLiteral("txtHome=") + Homes, "chkGemeinsamesProfil=1",
                           QStringLiteral("txtProfil=") + mandatory}
            << QList<int>{ja, MB::AntwortOK} << QString()
            << QStringList{frage(QStringLiteral("Soll ich das gemeinsame Verzeichnis ") + mandatory +
                                     QStringLiteral("\\ anlegen?"),
                                 QStringLiteral("Profilverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Profilverzeichnis ") + mandatory +
                                   QStringLiteral("\\ erfolgreich angelegt!"))}
            << true << QStringList{QStringLiteral("txtProfil=") + mandatory + QStringLiteral("\\")}
            << QStringList{mandatory};
        // A ticked box needs a path: an empty one stops at once, without an offer to create
        // anything.
        QTest::newRow("Home leer bei Haken")
            << QStringList{"txtHome=", QStringLiteral("txtProfil=") + Profile} << QList<int>{} << QString()
            << QStringList{stopp(QStringLiteral("Kein Grundpfad zu den Homedirectories angegeben!"))} << false
            << QStringList{"txtHome="} << QStringList{};
        // A single backslash counts as no path. The field is emptied, so the error is the same as
        // for an empty one.
        QTest::newRow("Profil nur Backslash")
            << QStringList{QStringLiteral("txtHome=") + Homes, "txtProfil=\\"} << QList<int>{} << QString()
            << QStringList{stopp(QStringLiteral("Kein Grundpfad zu den Profildirectories angegeben!"))}
            << false << QStringList{"txtProfil="} << QStringList{};
        // Paths for boxes that are not ticked are dropped without a check. Neither lies on a known
        // server, so any question or message here would mean that they were tested after all.
        QTest::newRow("ohne Home und Profil")
            << QStringList{"chkCreateHome=0", "txtHome=\\\\GIBTS\\Homes", "chkCreateProfile=0",
                           "chkGemeinsamesProfil=1", "txtProfil=\\\\GIBTS\\Profil"}
            << QList<int>{} << QString() << QStringList{} << true << QStringList{"txtHome=", "txtProfil="}
            << QStringList{};
    }
    // The forward button: trailing "\", the base-folder questions and
    // creation, the write tests; the window state is saved and step 5 shown
    // only when everything passed.
    void weiter4()
    {
        QFETCH(QStringList, steuer);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, ohneSchreibrecht);
        QFETCH(QStringList, meldungen);
        QFETCH(bool, weiter);
        QFETCH(QStringList, danach);
        QFETCH(QStringList, ordner);
        // Set after init() has created the base folders and before the click, so just the write
        // test runs into it.
        m_server->ohneSchreibrecht = ohneSchreibrecht;
        auto& f = Form<frmAbgleichSchritt04>();
        f.show();
        for (const QString& s : steuer)
            setzen(&f, s);
        // The answers must be in place before the click, since the messages appear while the
        // button's handler is running.
        m_dom->meldungen.antworten = antworten;
        f.cmdWeiter2->click();
        QCOMPARE(m_dom->meldungen.abholen(), meldungen);
        pruefen(&f, danach);
        // On success this window is hidden and step 5 is visible; on failure it stays open for
        // correction.
        QCOMPARE(f.isVisible(), !weiter);
        QWidget* s5 = FensterRegister::finden(QStringLiteral("frmAbgleichSchritt05"));
        // Step 5 need not exist after a failure, so a null pointer counts as not visible.
        QCOMPARE(s5 && s5->isVisible(), weiter);
        // The state file doubles as a sign of success: it must be missing when one of the checks
        // stopped the step.
        QCOMPARE(QFile::exists(m_dom->ordner.datei(QStringLiteral("Config/Forms/frmAbgleichSchritt04.dat"))),
                 weiter);
        for (const QString& o : ordner)
            QVERIFY2(ordnerDa(o), qPrintable(o));
        // No folder "Schreibtest" stays behind.
        QVERIFY(!ordnerDa(Homes + QStringLiteral("Schreibtest")));
    }

    // The rights table of the forward button does not know "Change"; a line
    // without "\" ends it.
    void rechtetabelle()
    {
        // The table counts from 1: first the user, then the administrators, then the lines of the
        // list. Both paths exist, so the forward button raises no questions on its way.
        auto& f = Form<frmAbgleichSchritt04>();
        f.txtHome->setText(Homes);
        f.txtProfil->setText(Profile);
        f.optFull_User->setChecked(true);
        f.optRead_Admins->setChecked(true);
        // Covers the special cases in one list: "Change" is not translated and stays as it is,
        // "Write" becomes " /change ", and "ohneRecht" has no backslash and ends the table, so
        // "Hausmeister" is not reached.
        f.lstZugriffGruppen->addItems({QStringLiteral("Lehrer\\Change"), QStringLiteral("Sekretariat\\Write"),
                                       QStringLiteral("ohneRecht"), QStringLiteral("Hausmeister\\Read")});
        f.cmdWeiter2->click();
        const auto& m = Modul;
        // User and administrators plus the two list lines before "ohneRecht" make 4.
        QCOMPARE(m.ACLEintraegeAnzahl, 4);
        QCOMPARE(m.ACLEintraege[1].Recht, QStringLiteral(" /full "));
        QCOMPARE(m.ACLEintraege[2].Trustee, QStringLiteral("SCHULE\\Administratoren"));
        QCOMPARE(m.ACLEintraege[2].Recht, QStringLiteral(" /read "));
        QCOMPARE(m.ACLEintraege[3].Trustee, QStringLiteral("SCHULE\\Lehrer"));
        QCOMPARE(m.ACLEintraege[3].Recht, QStringLiteral("Change"));
        QCOMPARE(m.ACLEintraege[4].Recht, QStringLiteral(" /change "));
    }

    // The access-group picker edits the list of this window; back shows step 3.
    void zugriffsgruppen()
    {
        const QString dn = QStringLiteral("DC=schule,DC=local");
        // Creates the group in the directory, so the name entered in the picker below belongs to
        // an existing one.
        ObjektAnlegen(dn, QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        auto& f = Form<frmAbgleichSchritt04>();
        // An entry that is there before the picker opens shows that the list is passed on: it can
        // be found in the picker and removed there.
        f.lstZugriffGruppen->addItem(QStringLiteral("Sekretariat\\Read"));
        f.cmdListeBearbeiten->click();
        // Here the caller name is the name of the window itself, unlike in step 3. It tells the
        // picker whose list to edit.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmAbgleichSchritt04"));
        auto* p = qobject_cast<ZugriffGruppenAuswahl*>(
            FensterRegister::finden(QStringLiteral("frmZugriffGruppenSammel")));
        QVERIFY(p && p->isVisible());
        p->txtGruppe->setText(QStringLiteral("Lehrer"));
        p->optFull->setChecked(true);
        p->cmdGruppenEinzeln->click();
        // The list of step 4 changes with the click in the picker; no separate confirmation is
        // needed. The new group goes to the end, with the chosen right after the backslash.
        QCOMPARE(Eintraege(f.lstZugriffGruppen), (QStringList{"Sekretariat\\Read", "Lehrer\\Full"}));
        // Sets the selection of every item explicitly, so an item that happened to be selected
        // before is not removed along with the intended one.
        for (int i = 0; i < p->lstGewaehlt->count(); ++i)
            p->lstGewaehlt->item(i)->setSelected(p->lstGewaehlt->item(i)->text() == u"Sekretariat\\Read");
        p->cmdEntfernen->click();
        QCOMPARE(Eintraege(f.lstZugriffGruppen), QStringList{"Lehrer\\Full"});

        // Shown here for the first time, so that the check after the back button can see it being
        // hidden.
        f.show();
        f.cmdZurueck2->click();
        QVERIFY(!f.isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAbgleichSchritt03"))->isVisible());
    }
};

// Supplies main() with an application object, without which no widget can be created. The moc file
// has to be included after it because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TstAbgleichschritte34)
#include "tst_abgleichschritte34.moc"
