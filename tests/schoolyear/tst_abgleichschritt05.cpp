// Step 5 of the comparison wizard, driven through its controls on the
// embedded domain: the load with its configuration entries, forward and back,
// the group lists, the password length, the workstation duplicate rule, the
// Office 365 questions, the fixed password kept out of every file, and the
// logon-hours grid with this window's options.
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/schoolyear.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using Eintragsliste = QMap<int, QString>;

namespace {

// Line ending of the files the tests write. The helpers join their lines with it and add one more,
// so the last line is terminated as well.
const QString CrLf = QStringLiteral("\r\n");

// Counts the allowed cells of the grid over its flat index 0 to 167. That is 7 days of 24 hours,
// the same 168 positions that the 21 bytes of logonHours hold as bits.
int erlaubte(const Anmeldezeitenraster& r)
{
    int n = 0;
    for (int k = 0; k < 168; ++k)
        n += r.Erlaubt(k) ? 1 : 0;
    return n;
}

} // namespace

// Fixture for the step 5 window. Each test runs on a new embedded domain with an empty
// configuration, both set up in init. A test first writes its configuration, saved window state,
// plan rows or domain objects, and only then calls Form, because making the window is what loads
// them. After that it works the controls and reads back the widgets, Modul, Abgleich() and the
// recorded messages.
class TstAbgleichschritt05 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_geheim;
    // Holds the program folder (ordner) and the message record (meldungen) beside the domain.
    // Declared after m_geheim, so it is also destroyed first if cleanup did not get to it.
    std::unique_ptr<TestDomaene> m_dom;

    // Puts the same entries into the configuration file and into Modul.Konfiguration, so file and
    // memory agree whichever of them the window reads. Entry i is line i of the file: {12, "3"}
    // becomes z[11] and Konfiguration[12]. An entry not named in werte is written empty, so a
    // second call in a test clears what the first one set.
    void konfiguration(const QMap<int, QString>& werte)
    {
        QStringList z;
        for (int i = 1; i <= KonfigurationZeilen; ++i)
            z << werte.value(i);
        // The first line carries the header with the saving time, so a value given for entry 1
        // would reach Modul but not the file.
        z[0] = KonfigKopf::Gespeichert + QStringLiteral("01.08.2025 10:00:00");
        m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"), AnsiKodieren(z.join(CrLf) + CrLf));
        for (int i = 1; i <= KonfigurationZeilen; ++i)
            Modul.Konfiguration[std::size_t(i)] = werte.value(i);
    }

    // Writes the window's saved state, one control per line as kind;name;value. It has an effect
    // only if it is called before the window is made.
    void zustand(const QStringList& zeilen)
    {
        m_dom->ordner.schreiben(QStringLiteral("Config/Forms/frmAbgleichSchritt05.dat"),
                                AnsiKodieren(zeilen.join(CrLf) + CrLf));
    }

    // Reads the domain name at each call, so it needs the domain that init has set up.
    QString usersDn() const { return QStringLiteral("CN=Users,") + AdsSystemInformation().DomainDN; }

    // Creates a template user whose logonHours the grid can take over. The values are put on the
    // object first and written by SetInfo. A failing QVERIFY in here leaves only this helper: the
    // calling test is marked as failed but runs on.
    void musterAnlegen(const QString& name, const QByteArray& stunden)
    {
        AdsObjekt u = ObjektAnlegen(usersDn(), QStringLiteral("user"), QStringLiteral("CN=") + name, name);
        u.Put(QStringLiteral("logonHours"), stunden);
        QVERIFY(u.SetInfo());
    }

private slots:
    // Form can only make windows whose kind is registered, so this runs once before the first
    // test.
    void initTestCase() { SchoolyearFensterEintragen(); }

    // The order matters: the secret file gets its place first, then the domain is set up, and only
    // then can Modul.Domaene take the name of the domain logged on to. The planning state is reset
    // and the configuration emptied last, so no test sees values of the one before.
    void init()
    {
        m_geheim = std::make_unique<QTemporaryDir>();
        // The secret file lies in a temporary folder of its own, outside the program folder that
        // festesPasswort searches for the password.
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
        m_dom = std::make_unique<TestDomaene>();
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = AngemeldeteDomaene();
        AbgleichzustandZuruecksetzen();
        konfiguration({});
    }

    // Runs after failed tests too. The windows are unloaded while their domain and folder still
    // exist, and the secret file's path is withdrawn before its folder is deleted.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        // Registers the real window kinds again, since weiter puts a placeholder under the name
        // frmAbgleich_Info.
        SchoolyearFensterEintragen();
        m_dom.reset();
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
    }

    // Each row gives the configuration entries, the saved window state, the expected control
    // values as name=value, and the login-name scheme expected after the load.
    void laden_data()
    {
        QTest::addColumn<Eintragsliste>("eintraege");
        QTest::addColumn<QStringList>("zustand");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("schema");

        // Chosen to contradict the entries of the first row: opt5 against scheme 3, chkDubletten 0
        // against entry 113 = 1, another txtUPN than entry 130. The result therefore shows which
        // source won. The mark [#] before a list item belongs to the file format and does not
        // appear in the list.
        const QStringList gespeichert = {
            "OptionButton;opt5;True",         "CheckBox;chkDubletten;0",
            "sevTextbox;txtIndividuell;[N*]", "ListBox;lstWorkstations;[#]PC-R101",
            "CheckBox;chkAlleWorkstations;0", "CheckBox;chkNurDieseWorkstations;1",
            "CheckBox;chkProxyaddress;0",     "sevTextbox;txtUPN;alt@schule.example",
            "CheckBox;chkDiskquota;1"};
        // Entry 12 = 3 moves the choice from the saved opt5 to opt3. Entry 86 is missing, so the
        // saved PC-R101 stays in the list, and the saved chkDiskquota keeps txtKontingent enabled.
        QTest::newRow("Eintrag 12 wählt opt3")
            << Eintragsliste{{12, "3"},  {113, "1"}, {114, "[V1][N*]"},
                             {121, "1"}, {129, "0"}, {130, "%Loginname%@schule.example"}}
            << gespeichert
            << QStringList{"opt3=1",
                           "opt5=0",
                           "chkDubletten=1",
                           "txtIndividuell=[V1][N*]",
                           "chkProxyaddress=1",
                           "chkUPN=0",
                           "txtUPN=%Loginname%@schule.example",
                           "lstWorkstations=PC-R101",
                           "chkAlleWorkstations=0",
                           "txtWorkstation:aktiv=1",
                           "txtKontingent:aktiv=1"}
            << 3;
        // "x" is no number, so the button stays at the saved opt5 while the scheme keeps the 9 set
        // by laden. Entry 86 is split at the comma and replaces the saved list, otherwise PC-R101
        // would stand twice. The empty entry 114, unlike an empty 86, does overwrite: the saved
        // [N*] is gone.
        QTest::newRow("Eintrag 12 unbrauchbar, Eintrag 86 mit zwei Namen")
            << Eintragsliste{{12, "x"}, {86, "PC-R101,PC-R102"}} << gespeichert
            << QStringList{"opt5=1",
                           "opt3=0",
                           "lstWorkstations=PC-R101|PC-R102",
                           "chkAlleWorkstations=0",
                           "chkDubletten=0",
                           "txtIndividuell="}
            << 9;
        // Without a state file the window shows its own defaults, such as a length of 7 and the
        // name Musteruser. With no workstation named, all are allowed and the input field is
        // locked. The two-digit entry 12 selects opt12, not opt1 or opt2.
        QTest::newRow("ohne Fensterzustand, Eintrag 86 leer")
            << Eintragsliste{{12, "12"}, {113, "0"}} << QStringList{}
            << QStringList{"opt12=1",
                           "opt2=0",
                           "lstWorkstations=",
                           "chkAlleWorkstations=1",
                           "txtWorkstation:aktiv=0",
                           "chkDubletten=0",
                           "chkLoginzeiten=1",
                           "txtMusteruser=Musteruser",
                           "txtZeichen=7",
                           "txtPasswort:aktiv=0",
                           "txtKontingent:aktiv=0",
                           "lblAnzahlGruppen=0 Gruppen in Auswahl"}
            << 12;
    }
    // The load: window state first, then entries 12, 113, 114 and 121 to 130
    // over it; a non-empty entry 86 replaces the list.
    void laden()
    {
        // The alias is needed here: QFETCH is a macro and would take the comma in QMap<int,
        // QString> as the end of its first argument.
        QFETCH(Eintragsliste, eintraege);
        QFETCH(QStringList, zustand);
        QFETCH(QStringList, erwartet);
        QFETCH(int, schema);
        konfiguration(eintraege);
        // An empty list writes no file at all, which is the case of a first start. this-> is
        // required because the fetched variable zustand hides the method of the same name.
        if (!zustand.isEmpty())
            this->zustand(zustand);
        // Set to true beforehand so that the check below proves the load clears it.
        Abgleich().PlanungErfolgt = true;
        // The scheme before the load: an entry 12 that is no number keeps it.
        Modul.LoginnamenSchema = 9;
        auto& f = Form<frmAbgleichSchritt05>();
        // The name is the part before the first "=", and may carry a suffix:
        // "txtWorkstation:aktiv=1" asks for the enabled state instead of the content. The name is
        // put in front of the actual value again, so a failure tells which control differs.
        for (const QString& e : erwartet) {
            const QString name = e.section(QLatin1Char('='), 0, 0);
            QCOMPARE(name + QLatin1Char('=') + Zustand(&f, name), e);
        }
        QCOMPARE(int(Modul.LoginnamenSchema), schema);
        QVERIFY(!Abgleich().PlanungErfolgt);
        QCOMPARE(f.windowTitle(), QStringLiteral("Einstellungen für neue User"));
        QCOMPARE(f.sevTabStrip1->count(), 7);
        QCOMPARE(f.sevTabStrip1->tabText(4), QStringLiteral("&Anmeldezeiten"));
    }

    // Only a KlasseAlt of exactly NEU counts. "neu" and "Neu" do not, so the last row gives 3 out
    // of five entries.
    void neueUser_data()
    {
        QTest::addColumn<QStringList>("klassenAlt");
        QTest::addColumn<QString>("text");
        QTest::newRow("leerer Plan") << QStringList{} << "0 neue User";
        QTest::newRow("ohne NEU") << QStringList{"7a", "neu", "AUS"} << "0 neue User";
        QTest::newRow("drei NEU") << QStringList{"NEU", "7a", "NEU", "Neu", "NEU"} << "3 neue User";
    }
    void neueUser()
    {
        QFETCH(QStringList, klassenAlt);
        QFETCH(QString, text);
        // Plan rows are numbered from 1, hence i + 1. They are filled before Form, since the label
        // is read without showing the window.
        for (int i = 0; i < klassenAlt.size(); ++i)
            PlanEintragAn(i + 1)->KlasseAlt = klassenAlt.at(i);
        QCOMPARE(Form<frmAbgleichSchritt05>().lblNeueUser->text(), text);
    }

    // Before the planner has matched the rows the count is not known and the
    // label claims none; every showing counts the plan anew.
    void neueUserJeAnzeige()
    {
        // The rows are read in but have no KlasseAlt yet. The label must then stay empty instead
        // of saying "0 neue User".
        for (int i = 1; i <= 3; ++i) {
            PlanEintragAn(i)->Nachname = QStringLiteral("N%1").arg(i);
            PlanEintragAn(i)->Status = QStringLiteral("Eingelesen");
        }
        auto& f = Form<frmAbgleichSchritt05>();
        f.show();
        QCOMPARE(f.lblNeueUser->text(), QString());
        f.hide();
        // Rows 1 and 3 become NEU and row 2 comes from 6a, which makes 2 new users.
        for (int i = 1; i <= 3; ++i) {
            PlanEintragAn(i)->KlasseAlt = i == 2 ? QStringLiteral("6a") : QStringLiteral("NEU");
            PlanEintragAn(i)->Status = QStringLiteral("verplant");
        }
        // It is still the same window object, so the new text can only come from showing it again.
        f.show();
        QCOMPARE(f.lblNeueUser->text(), QStringLiteral("2 neue User"));
    }

    // In the first row the import window's saved opt1 stands against entry 12 = 2, and the import
    // wins. Entry 12 decides only where no import state was saved.
    void schemaAusImport_data()
    {
        QTest::addColumn<QStringList>("import");
        QTest::addColumn<QString>("eintrag12");
        QTest::addColumn<int>("schema");
        QTest::newRow("Import mit Vorname.Nachname")
            << QStringList{"OptionButton;opt1;True", "OptionButton;opt2;False"} << "2" << 1;
        QTest::newRow("ohne Importfenster Eintrag 12") << QStringList{} << "4" << 4;
    }
    // The login-name scheme starts as the import made its users.
    void schemaAusImport()
    {
        QFETCH(QStringList, import);
        QFETCH(QString, eintrag12);
        QFETCH(int, schema);
        konfiguration({{12, eintrag12}});
        // Written directly, because zustand is tied to the state file of step 5. It has to be on
        // disk before the window is made.
        if (!import.isEmpty())
            m_dom->ordner.schreiben(QStringLiteral("Config/Forms/frmImport.dat"),
                                    AnsiKodieren(import.join(CrLf) + CrLf));
        auto& f = Form<frmAbgleichSchritt05>();
        // opt is indexed by the scheme number itself, so scheme 4 is opt[4].
        QVERIFY(f.opt[std::size_t(schema)]->isChecked());
        QCOMPARE(int(Modul.LoginnamenSchema), schema);
    }

    // The domain's groups are listed when the window opens, those chosen
    // before not twice; each move caption stands over its pair of buttons.
    void gruppenBeimOeffnen()
    {
        const QString dn = AdsSystemInformation().DomainDN;
        for (const char* g : {"Schueler", "Klasse7a"})
            ObjektAnlegen(dn, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                          QLatin1String(g));
        // Klasse7a counts as chosen earlier: it must stand in the right list only, although the
        // domain has it too.
        zustand({"ListBox;lstExportGruppen;[#]Klasse7a"});
        auto& f = Form<frmAbgleichSchritt05>();
        const QStringList gefunden = Eintraege(f.lstGruppen);
        QVERIFY2(gefunden.contains(QStringLiteral("Schueler")), qPrintable(gefunden.join(u',')));
        QVERIFY(!gefunden.contains(QStringLiteral("Klasse7a")));
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList{"Klasse7a"});

        f.show();
        auto* tabs = f.findChild<QTabWidget*>();
        QVERIFY(tabs);
        // The page must be the current one and the pending layout events handled before positions
        // are measured, as Qt does not lay out a page that has not been shown.
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto* ueber = f.findChild<QLabel*>(QStringLiteral("lblUebernehmen"));
        auto* zurueck = f.findChild<QLabel*>(QStringLiteral("lblZurueck"));
        QVERIFY(ueber && zurueck);
        // Gives a widget's rectangle in window coordinates. Positions relative to different
        // parents could not be compared.
        auto rechteck = [&f](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
        const QRect hin = rechteck(f.cmdGruppenEinzeln);
        const QRect weg = rechteck(f.cmdGruppenWeg1);
        const QRect u = rechteck(ueber);
        const QRect z = rechteck(zurueck);
        // Right over ">" and over "<", in the buttons' column.
        QVERIFY2(u.bottom() <= hin.top() && hin.top() - u.bottom() < 20, qPrintable(QString::number(u.bottom())));
        QVERIFY(z.bottom() <= weg.top() && weg.top() - z.bottom() < 20);
        // The second caption must lie below cmdGruppenAlle, so that it cannot be read as belonging
        // to the upper pair.
        QVERIFY(z.top() >= rechteck(f.cmdGruppenAlle).bottom());
        // Both captions may stand out from the button column by at most 2 pixels on each side.
        for (const QRect& r : {u, z})
            QVERIFY(r.left() >= hin.left() - 2 && r.right() <= hin.right() + 2);
    }

    // With no option chosen the scheme keeps its earlier 5. The pattern is handed over only with
    // opt12; in the other rows it ends up empty, although the text field is filled in each of
    // them.
    void weiter_data()
    {
        QTest::addColumn<int>("option"); // 0: none chosen
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("individuell");
        QTest::newRow("keine Option") << 0 << 5 << "";
        QTest::newRow("opt12") << 12 << 12 << "[V1].[N*]";
        QTest::newRow("opt7") << 7 << 7 << "";
    }
    // Forward: scheme and pattern into the program's values, the state
    // saved, the message, then the planner shown and this window hidden.
    void weiter()
    {
        QFETCH(int, option);
        QFETCH(int, schema);
        QFETCH(QString, individuell);
        // Registered before the click, so that "forward" opens a plain placeholder under the
        // planner's name and the planner itself does not run.
        FensterartEintragen(QStringLiteral("frmAbgleich_Info"),
                            [] { return new Platzhalter(QStringLiteral("frmAbgleich_Info")); });
        auto& f = Form<frmAbgleichSchritt05>();
        f.show();
        // Set after the window is made, because the load writes the scheme itself. The old pattern
        // "alt" shows that the click really replaces or empties it.
        Modul.LoginnamenSchema = 5;
        Modul.LoginnameIndividuell = QStringLiteral("alt");
        f.txtIndividuell->setText(QStringLiteral("[V1].[N*]"));
        f.chkUmlaute->setChecked(false);
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so the state
        // without a choice needs the helper OptionSetzen.
        if (option == 0)
            OptionSetzen(f.opt[2], false);
        else
            f.opt[std::size_t(option)]->setChecked(true);
        f.cmdWeiter2->click();
        QCOMPARE(int(Modul.LoginnamenSchema), schema);
        QCOMPARE(Modul.LoginnameIndividuell, individuell);
        QVERIFY(!Modul.UmlauteErsetzen);
        // A recorded message reads number|title|text. abholen also empties the record, so a later
        // call returns only what came after it.
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{QStringLiteral("64|Abgleich ... Bitte auf Vorschau warten|Bitte Geduld!\r\n"
                                            "Abzugleichende User werden in Domäne gesucht...")});
        QVERIFY(!f.isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAbgleich_Info"))->isVisible());
        QVERIFY(QFile::exists(m_dom->ordner.datei(QStringLiteral("Config/Forms/frmAbgleichSchritt05.dat"))));
    }

    // Back resets the planning counters and shows step 4.
    void zurueck()
    {
        // Different values in all four counters, together 80. The sum checked below is 0 only if
        // each was reset, given that none is negative.
        auto& a = Abgleich();
        a.PlanZaehler = 40;
        a.NeueintritteAnzahl = 3;
        a.AustritteAnzahl = 2;
        a.VersetzungenAnzahl = 35;
        auto& f = Form<frmAbgleichSchritt05>();
        f.show();
        f.cmdZurueck2->click();
        QCOMPARE(a.PlanZaehler + a.NeueintritteAnzahl + a.AustritteAnzahl + a.VersetzungenAnzahl, 0);
        QVERIFY(!f.isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAbgleichSchritt04"))->isVisible());
    }

    // The domain's groups; a group moved twice stands twice; No at "<<" keeps both lists.
    void gruppen()
    {
        const QString dn = AdsSystemInformation().DomainDN;
        for (const char* g : {"Schueler", "Klasse7a"})
            ObjektAnlegen(dn, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                          QLatin1String(g));
        auto& f = Form<frmAbgleichSchritt05>();
        f.cmdAktualisieren->click();
        const QStringList gefunden = Eintraege(f.lstGruppen);
        QVERIFY(gefunden.contains(QStringLiteral("Schueler")));
        // Selects the items with exactly this text and deselects the rest, so an earlier selection
        // is not moved along.
        auto waehlen = [](QListWidget* l, const QString& text) {
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setSelected(l->item(i)->text() == text);
        };
        waehlen(f.lstGruppen, QStringLiteral("Schueler"));
        f.cmdGruppenEinzeln->click();
        QVERIFY(!Eintraege(f.lstGruppen).contains(QStringLiteral("Schueler")));
        // Refreshing lists the domain's groups again without leaving out those already chosen,
        // unlike opening the window. That brings Schueler back to the left, and the second move
        // makes the duplicate.
        f.cmdAktualisieren->click();
        waehlen(f.lstGruppen, QStringLiteral("Schueler"));
        f.cmdGruppenEinzeln->click();
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"Schueler", "Schueler"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        const QStringList links = Eintraege(f.lstGruppen);
        // The answer is queued before the click, since the question is asked and answered while
        // click() is still running.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        f.cmdGruppenAlleWeg->click();
        QCOMPARE(
            m_dom->meldungen.texte(),
            QStringList{"Wollen Sie wirklich alle bereits in die Exportliste übernommenen Gruppen wieder "
                        "entfernen?"});
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"Schueler", "Schueler"}));
        QCOMPARE(Eintraege(f.lstGruppen), links);
    }

    // Ticking the box replaces a length that is 0, empty or no number by 7; a usable one such as
    // 12 stays.
    void passwortlaenge_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("danach");
        QTest::newRow("0") << "0"
                           << "7";
        QTest::newRow("leer") << ""
                              << "7";
        QTest::newRow("Text") << "abc"
                              << "7";
        QTest::newRow("12") << "12"
                            << "12";
    }
    // Random and fixed password lock each other's field: after ticking, the length is open, and
    // after optFest only the password is. Unticking locks the password side and sets the length to
    // 0, the very value that the next ticking turns into 7.
    void passwortlaenge()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, danach);
        auto& f = Form<frmAbgleichSchritt05>();
        f.txtZeichen->setText(vorher);
        f.chkPasswort->click();
        QCOMPARE(f.txtZeichen->text(), danach);
        QVERIFY(f.txtZeichen->isEnabled() && f.optKomplex->isEnabled() && !f.txtPasswort->isEnabled());
        f.optFest->click();
        QVERIFY(f.txtPasswort->isEnabled() && !f.txtZeichen->isEnabled());
        f.chkPasswort->click();
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("0"));
        QVERIFY(!f.txtPasswort->isEnabled() && !f.optFest->isEnabled());
    }

    // A name held once: message, the new copy removed; held twice already (the
    // chooser adds without a test): a third copy, silent; case counts.
    void workstationDubletten()
    {
        auto& f = Form<frmAbgleichSchritt05>();
        f.chkNurDieseWorkstations->click();
        QVERIFY(!f.chkAlleWorkstations->isChecked() && f.cmdHinzufuegen->isEnabled());
        // Put straight into the list, past the check behind the button, as the only way here to a
        // name that already stands twice.
        f.lstWorkstations->addItems({QStringLiteral("PC-R102"), QStringLiteral("PC-R102")});
        auto hinzu = [&f](const QString& name) {
            f.txtWorkstation->setText(name);
            f.cmdHinzufuegen->click();
        };
        hinzu(QStringLiteral("PC-R101"));
        QVERIFY(m_dom->meldungen.abholen().isEmpty());
        hinzu(QStringLiteral("PC-R101"));
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{"64|Bereits vorhanden:PC-R101|Workstation wurde bereits in Liste aufgenommen!"});
        hinzu(QStringLiteral("PC-R102"));
        hinzu(QStringLiteral("pc-r101"));
        // A name of blanks only is dropped without a message; the list below has five items, none
        // of them blank.
        hinzu(QStringLiteral("   "));
        QVERIFY(m_dom->meldungen.abholen().isEmpty());
        QCOMPARE(Eintraege(f.lstWorkstations),
                 (QStringList{"PC-R102", "PC-R102", "PC-R101", "PC-R102", "pc-r101"}));
        // Items 0 and 3 are two of the three PC-R102. The one at index 1 must stay, so removal
        // goes by selection and not by text, and it must cope with row 3 becoming row 2 once row 0
        // is gone.
        f.lstWorkstations->item(0)->setSelected(true);
        f.lstWorkstations->item(3)->setSelected(true);
        f.cmdEntfernen->click();
        QCOMPARE(Eintraege(f.lstWorkstations), (QStringList{"PC-R102", "PC-R101", "pc-r101"}));
        f.chkAlleWorkstations->click();
        QVERIFY(!f.chkNurDieseWorkstations->isChecked() && !f.txtWorkstation->isEnabled());
    }

    // Only Yes changes the form. No and Cancel leave the fields as they were, whichever way the
    // box is switched.
    void office365_data()
    {
        QTest::addColumn<bool>("einschalten");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("an, Ja") << true << int(MB::AntwortYes) << true;
        QTest::newRow("an, Nein") << true << int(MB::AntwortNo) << false;
        QTest::newRow("an, Abbrechen") << true << int(MB::AntwortCancel) << false;
        QTest::newRow("aus, Ja") << false << int(MB::AntwortYes) << true;
        QTest::newRow("aus, Abbrechen") << false << int(MB::AntwortCancel) << false;
    }
    void office365()
    {
        QFETCH(bool, einschalten);
        QFETCH(int, antwort);
        QFETCH(bool, geaendert);
        konfiguration({{122, "SMTP:%Loginname%@schule.example"}, {130, "%Loginname%@schule.example"}});
        auto& f = Form<frmAbgleichSchritt05>();
        // Everything starts in the opposite state, so that the click leads to einschalten.
        // setChecked does not emit clicked, and the single message expected below shows that this
        // preparation asks nothing.
        f.chkOffice365_aktivieren->setChecked(!einschalten);
        for (std::size_t i = 0; i < 5; ++i) {
            f.chkOffice[i]->setChecked(!einschalten);
            f.txtOffice[i]->setText(QStringLiteral("vorher"));
        }
        m_dom->meldungen.antworten = {antwort};
        f.chkOffice365_aktivieren->click();
        // The main box keeps its new state even after No or Cancel; the answer decides only about
        // the fields depending on it.
        QCOMPARE(f.chkOffice365_aktivieren->isChecked(), einschalten);
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{einschalten
                                 ? QStringLiteral("3|Einstellungen setzen|Office 365 Einstellungen werden "
                                                  "im Formular gesetzt!")
                                 : QStringLiteral("3|Einstellungen zurücksetzen|Office 365 Einstellungen "
                                                  "werden im Formular entfernt!")});
        // After Yes the five boxes follow the main box, otherwise they keep their start value. For
        // "an, Nein" that is !true, so they stay off.
        const bool an = geaendert ? einschalten : !einschalten;
        for (std::size_t i = 0; i < 5; ++i)
            QCOMPARE(f.chkOffice[i]->isChecked(), an);
        // Switching on takes the text from entry 122, switching off empties it, and without Yes
        // the marker "vorher" is still there.
        QCOMPARE(f.txtOffice[0]->text(),
                 geaendert ? (einschalten ? QStringLiteral("SMTP:%Loginname%@schule.example") : QString())
                           : QStringLiteral("vorher"));
        if (geaendert)
            QCOMPARE(f.txtOffice[4]->isEnabled(), einschalten);
    }

    // The fixed password comes back after a reload and stands in no file below the program folder.
    void festesPasswort()
    {
        const QString geheim = QStringLiteral("Schul!Start-2025");
        {
            // The block ends the life of this reference before alleEntladen destroys the window it
            // refers to. The click on cmdWeiter2 is what saves the state.
            auto& f = Form<frmAbgleichSchritt05>();
            f.chkPasswort->click();
            f.optFest->click();
            f.txtPasswort->setText(geheim);
            f.cmdWeiter2->click();
        }
        FensterRegister::alleEntladen();
        auto& f = Form<frmAbgleichSchritt05>();
        QCOMPARE(f.txtPasswort->text(), geheim);
        QVERIFY(f.optFest->isChecked());
        // Searches the program folder with its subfolders, the saved window state included. The
        // password is plain ASCII, so both encodings give the same bytes here; they would differ
        // only with characters such as umlauts.
        QDirIterator it(m_dom->ordner.pfad(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            QFile d(datei);
            QVERIFY(d.open(QIODevice::ReadOnly));
            const QByteArray inhalt = d.readAll();
            QVERIFY2(!inhalt.contains(geheim.toUtf8()) && !inhalt.contains(AnsiKodieren(geheim)),
                     qPrintable(datei));
        }
    }

    // The grid: byte 0 = 1 is the second Sunday cell, byte 20 = 128 the first;
    // unticking allows and disables everything and empties the name; ticking
    // takes entry 85's template; an unknown template turns every cell red.
    void anmeldezeiten()
    {
        // One template has only the lowest bit of the 168 set, the other only the highest, bit 20
        // * 8 + 7 = 167. Both results fit a shift by one hour: bit 0 appears in cell 1, and bit
        // 167 wraps round to cell 0.
        QByteArray nurErste(21, '\0');
        nurErste[0] = 1;
        QByteArray nurLetzte(21, '\0');
        nurLetzte[20] = char(0x80);
        musterAnlegen(QStringLiteral("Vorlage7"), nurErste);
        musterAnlegen(QStringLiteral("Vorlage8"), nurLetzte);
        konfiguration({{85, "Vorlage7"}});
        auto& f = Form<frmAbgleichSchritt05>();
        Anmeldezeitenraster& r = *f.Anmeldezeiten;
        // Opening the window does not fetch the template of entry 85; the grid starts with every
        // hour allowed.
        QCOMPARE(erlaubte(r), 168);

        // The box is ticked after loading, so the first click unticks it.
        f.chkLoginzeiten->click();
        QVERIFY(!f.chkLoginzeiten->isChecked());
        QCOMPARE(f.txtMusteruser->text(), QString());
        QVERIFY(!f.txtMusteruser->isEnabled() && !r.cmdZeit[0]->isEnabled());
        QCOMPARE(erlaubte(r), 168);

        f.chkLoginzeiten->click();
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Vorlage7"));
        QCOMPARE(erlaubte(r), 1);
        QVERIFY(r.Zelle(0, 1)->erlaubt());
        // cmdZeit does not start at the first cell of the row: its element 0 is the cell at column
        // 1.
        QCOMPARE(r.Zelle(0, 1), r.cmdZeit[0]);

        // The new template replaces the old pattern instead of adding to it: the count stays 1
        // while the allowed cell moves.
        f.PullUserLogonHourRestriction(Modul.Domaene, QStringLiteral("Vorlage8"));
        QCOMPARE(erlaubte(r), 1);
        QVERIFY(r.Zelle(0, 0)->erlaubt());

        f.txtMusteruser->setText(QStringLiteral("Gibtsnicht"));
        // The button asks before it fetches, so an answer must be ready. The message about the
        // missing user comes after that question, hence last().
        m_dom->meldungen.antworten = {MB::AntwortYes};
        r.cmdMusterHolen->click();
        QCOMPARE(m_dom->meldungen.texte().last(),
                 QStringLiteral("Der User Gibtsnicht wurde nicht in der Domäne gefunden!"));
        QCOMPARE(erlaubte(r), 0);

        // Starts from the fully blocked grid: lifting the restriction by a direct call must open
        // all cells and untick the box without any click.
        bool aus = false;
        f.LoginzeitenBeschraenken(aus);
        QCOMPARE(erlaubte(r), 168);
        QVERIFY(!f.chkLoginzeiten->isChecked());
    }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstAbgleichschritt05)
#include "tst_abgleichschritt05.moc"
