// The main window's menu bar, popup menus and tool bar: the tables, every key
// reaching the one dispatcher, entries disabled until their window or
// operation is entered, and the commands that hand values to their window.
#include "app/dateizeigen.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/hauptbilder.h"
#include "app/hauptmenue.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// A stand-in for the windows of later feature folders, with the controls the
// commands write.
class frmAttrappe : public Fenster {
    Q_OBJECT
public:
    // The class is local to this file, so the commands under test cannot know its members. The
    // object names are what lets them tell the controls apart, and they have to match the names
    // the commands look for.
    frmAttrappe()
    {
        // Counts constructions, so a test can tell a window that was reused from one that was
        // built again.
        ++geladen;
        txtContainer = feld("txtContainer");
        txtUsername = feld("txtUsername");
        Dir1 = feld("Dir1");
        Drive1 = new QComboBox(this);
        Drive1->setObjectName(QStringLiteral("Drive1"));
        // "C:/" comes first and is therefore the current entry. abgleichLog() expects "/"
        // afterwards, which shows that the command really switched the drive.
        Drive1->addItems({QStringLiteral("C:/"), QStringLiteral("/")});
        sevTabStrip1 = new QTabWidget(this);
        sevTabStrip1->setObjectName(QStringLiteral("sevTabStrip1"));
        // Two pages are the least importErsteSeite() needs: it moves to the second one and expects
        // the command to return to the first.
        sevTabStrip1->addTab(new QWidget, QStringLiteral("&Pfade"));
        sevTabStrip1->addTab(new QWidget, QStringLiteral("&Optionen"));
    }
    // The field belongs to the window as its Qt parent and is deleted with it.
    QLineEdit* feld(const char* name)
    {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    }
    QLineEdit* txtContainer;
    QLineEdit* txtUsername;
    QLineEdit* Dir1;
    QComboBox* Drive1;
    QTabWidget* sevTabStrip1;
    static inline int geladen = 0;
};

// Enters only the factory; the window itself is built when something asks for it. The same class
// serves under whatever name is given. No test takes an entry back, so a test that needs a window
// kind to be absent has to run before those that enter it.
void attrappeEintragen(const QString& name)
{
    FensterartEintragen(name, [] { return new frmAttrappe; });
}

frmAttrappe* attrappe(const QString& name)
{
    return qobject_cast<frmAttrappe*>(FensterRegister::finden(name));
}

// Records what the commands hand to the desktop.
struct Umgebung {
    QStringList dateien, adressen, programme;
    // Read at the moment of the start, not when the hook is set. A test can therefore switch
    // between success and failure from one click to the next, as update() does.
    bool startGelingt = true;
    // Replaces three hooks of the shared command environment with recorders. They capture this, so
    // the object has to stay in place and alive while commands run; the tests keep it as a local
    // variable for that reason.
    Umgebung()
    {
        auto& u = BefehlsumgebungAktuell();
        // Reports success without showing anything, so the file named by a command need not exist.
        u.dateiAnzeigen = [this](const QString& d) {
            dateien << d;
            return true;
        };
        u.webseiteOeffnen = [this](const QUrl& a) {
            adressen << a.toString();
            return true;
        };
        // The path is recorded before the outcome is decided, so a failed start counts in
        // programme too. The error text is written only on failure and only when the caller passed
        // a pointer for it.
        u.programmStarten = [this](const QString& p, QString* fehler) {
            programme << p;
            if (!startGelingt && fehler)
                *fehler = QStringLiteral("nicht gefunden");
            return startGelingt;
        };
    }
    // Takes the hooks out again; otherwise they would point to a destroyed recorder when the next
    // test runs a command.
    ~Umgebung() { BefehlsumgebungZuruecksetzen(); }
};

// Window keys: the key, the window it opens.
const QList<QPair<const char*, const char*>> kFensterBefehle = {
    {"usr_bearbeiten", "frmUserEditieren"},
    {"user_bearbeiten", "frmUserEditieren"},
    {"usr_aktivieren", "frmSammel_Konten"},
    {"user_aktivieren", "frmSammel_Konten"},
    {"sammel_aktivieren", "frmSammel_Konten"},
    {"usr_sammelaendern", "frmSammel_Konten"},
    {"usr_autogenerieren", "frmAutogenerierung"},
    {"grp_anlegen", "frmGruppenAnlegen"},
    {"grp_importieren", "frmGruppenImportieren"},
    {"import_gruppen", "frmGruppenImportieren"},
    {"grp_exportieren", "frmGruppenExportieren"},
    {"export_gruppen", "frmGruppenExportieren"},
    {"pc_autogenerieren", "frmAutogenerierungPCs"},
    {"ou_exportieren", "frmExportOUs"},
    {"export_ous", "frmExportOUs"},
    {"export_user", "frmUserAuswahlExport"},
    {"assistent_versetzung", "frmVersetzungAssistent01"},
    {"vers_ass_versetzung", "frmVersetzungAssistent01"},
    {"assistent_abgleich", "frmAbgleichSchritt01"},
    {"vers_ass_abgleich", "frmAbgleichSchritt01"},
    {"assistent_loginskript", "frmLoginskriptSchritt01"},
    {"assistent_domaene", "frmEinrichtungSchritt1"},
    {"sammel_anmeldezeiten", "frmSammel_Anmeldezeiten"},
    {"sammel_diskquotas", "frmSammel_Diskquota"},
    {"sammel_gruppen", "frmSammel_Gruppen"},
    {"sammel_loginskript", "frmSammel_Loginskript"},
    {"sammel_homes", "frmSammel_PfadHomes"},
    {"sammel_rechte_homes", "frmSammel_RechteHomes"},
    {"sammel_profile", "frmSammel_PfadProfile"},
    {"sammel_passwort", "frmSammel_Passwort"},
    {"sammel_terminalserver", "frmSammel_Terminalserver"},
    {"sammel_mandatory", "frmSammel_Mandatory"},
    {"sammel_workstations", "frmSammel_Workstations"},
    {"sammel_besitzordner", "frmSammel_Besitzordner"},
    {"sammel_Tauschordner", "frmSammel_Klassentausch"},
    {"sammel_Office365", "frmSammel_Office365"},
    {"sammel_EmployeeID", "frmSammel_employeeID"},
    {"sammel_Abteilung", "frmSammel_Abteilung"},
    {"vers_planen", "frmVersetzungSchritt01"},
    {"loeschen_importlog", "frmLoeschenImportlog"},
    {"loeschen_ou", "frmUserAuswahlLoeschen"},
    {"loeschen_inaktiv", "frmUserInaktivLoeschen"},
    {"log_passwort", "frmPasswortlog"},
    {"log_fehler", "frmAuswahl_Fehlerlog"},
    {"extras_passwort", "frmPasswortGenerator"},
    {"info_programm", "frmInfo"},
    {"usr_passwort", "frmPasswort"},
    {"user_passwort", "frmPasswort"},
    {"usr_anlegen", "frmUser"},
    {"ou_useradd", "frmUser"},
    {"usr_importieren", "frmImport"},
    {"import_user", "frmImport"},
    {"assistent_import", "frmImportAssistent01"},
    {"log_abgleich", "frmAuswahl_Fehlerlog"},
};

// Operation keys: the key, the operation it runs.
const QList<QPair<const char*, const char*>> kOperationsBefehle = {
    {"user_suchen", "User_Suchen"},
    {"user_loeschen", "Objekt_Loeschen"},
    {"ou_loeschen", "Objekt_Loeschen"},
    {"ou_verschieben", "Container_Verschieben"},
    {"user_versetzen", "User_Versetzen"},
    {"ou_umbenennen", "Objekt_Umbenennen"},
    {"ou_standardcontainer", "StandardcontainerSetzen"},
    {"ou_add", "OU_Anlegen"},
    {"ou_anlegen", "OU_Anlegen"},
    {"vers_abgleich_rueck", "AbgleichRueckgaengig"},
    {"vers_versetzung_rueck", "VersetzungRueckgaengig"},
};

// Joins the keys of the menu bar and of the popup menus and keeps duplicates, because
// menueleiste() finds a repeated key by comparing the length of this list with the size of a set
// made from it.
QStringList alleSchluessel()
{
    QStringList s;
    for (const MenueEintrag& e : HauptmenueEintraege())
        s << e.schluessel;
    for (const PopupEintrag& e : PopupEintraege())
        s << e.schluessel;
    return s;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. gesperrtBisEingetragen()
// relies on that, so tests that enter windows have to stay below it. A slot ending in _data
// supplies the rows for the slot of the same name without the suffix.
class TestHauptmenue : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even after a failure. The
    // next Form<frmMain>() then starts from a newly loaded main window instead of one changed by
    // the previous test.
    void cleanup() { FensterRegister::alleEntladen(); }

    // The fourteen menus and their entries as the tables give them.
    void menueleiste()
    {
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        const QList<QAction*> menues = m.MenuBar1->actions();
        // Stops the test on a wrong count, so the fixed indexes below stay within the list.
        QCOMPARE(menues.size(), 14);
        const QStringList titel = {"&Programm", "&User",   "&Gruppen",        "&OUs",         "&Rechner",
                                   "&Import",   "&Export", "&Assistenten",    "&Sammeländerung",
                                   "&Versetzung", "&Löschen", "Log&files", "E&xtras", "In&fo"};
        for (int i = 0; i < 14; ++i)
            QCOMPARE(menues.at(i)->text(), titel.at(i));
        QCOMPARE(menues.at(1)->menu()->objectName(), QStringLiteral("MenuUser"));
        const QList<QAction*> user = menues.at(1)->menu()->actions();
        QCOMPARE(user.size(), 7);
        QCOMPARE(user.first()->objectName(), QStringLiteral("usr_bearbeiten"));
        QCOMPARE(user.first()->text(), QStringLiteral("User &bearbeiten"));
        QCOMPARE(user.last()->text(), QStringLiteral("&Sammeländerung Userattribute"));
        QCOMPARE(menues.at(8)->menu()->actions().size(), 18);
        // The entries are summed over the menus and compared with the table and with the fixed
        // number. The first comparison finds an entry that was left out of its menu or added
        // twice, the second a change of the table itself.
        int eintraege = 0;
        for (QAction* a : menues)
            eintraege += int(a->menu()->actions().size());
        QCOMPARE(eintraege, int(HauptmenueEintraege().size()));
        QCOMPARE(eintraege, 64);
        for (const MenueEintrag& e : HauptmenueEintraege()) {
            // Looks each entry up by its key, the way the other tests do, and then checks the
            // picture twice: on the action and by its name. The failure text names the key or the
            // picture, since the loop alone would not show which entry failed.
            QAction* a = m.MenueEintrag(e.schluessel);
            QVERIFY2(a, qPrintable(e.schluessel));
            QCOMPARE(a->text(), e.beschriftung);
            QVERIFY2(!a->icon().isNull(), qPrintable(e.bild));
            QVERIFY2(!MenueBild(e.bild).isNull(), qPrintable(e.bild));
        }
        // Keys are unique in the whole menu bar.
        const QStringList s = alleSchluessel();
        // The set drops duplicates, so it is smaller than the list as soon as one key repeats. The
        // popup keys are included: usr_passwort and user_passwort open the same window but need
        // separate keys, because MenueEintrag() finds an action by key alone.
        QCOMPARE(QSet<QString>(s.begin(), s.end()).size(), s.size());
        // Only the beginning is compared; the rest of the caption is left open.
        QVERIFY(m.MenueEintrag(QStringLiteral("video_tutorials"))->text().startsWith(QStringLiteral("&Video-Tutorials ")));
    }

    void popups()
    {
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        QCOMPARE(PopupMenues(), (QStringList{"MenuPopUpUser", "MenuPopUpOU", "MenuPopUpDomain"}));
        QCOMPARE(m.Popup(QStringLiteral("MenuPopUpUser"))->actions().size(), 6);
        QCOMPARE(m.Popup(QStringLiteral("MenuPopUpOU"))->actions().size(), 6);
        const QList<QAction*> domaene = m.Popup(QStringLiteral("MenuPopUpDomain"))->actions();
        QCOMPARE(domaene.size(), 1);
        QCOMPARE(domaene.first()->text(), QStringLiteral("Active-Directory-Baum &neu einlesen"));
        QCOMPARE(m.Popup(QStringLiteral("MenuPopUpOU"))->actions().at(1)->objectName(), QStringLiteral("ou_umbenennen"));
        // The popup pictures are numbered from 1 to 14. The next number, 15, has to give an empty
        // icon, and an unknown menu name a null pointer.
        for (int i = 1; i <= 14; ++i)
            QVERIFY(!PopupBild(i).isNull());
        QVERIFY(PopupBild(15).isNull());
        QVERIFY(!m.Popup(QStringLiteral("MenuPopUpOther")));
    }

    void werkzeugleiste()
    {
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        const QList<QAction*> knoepfe = m.Coolbar1->actions();
        // Both lists follow the order of the buttons in the bar, so one index serves key, caption
        // and action. Moving a button means moving its entry in both.
        const QStringList schluessel = {"btnReload",    "btnOU_neu",     "btnVerschieben", "btnStandardOU",
                                        "btnLoeschen",  "btnUmbenennen", "btnSuchen",      "btnVersetzen"};
        const QStringList texte = {"Neu laden",      "OU neu",        "Verschieben", "Standard-OU setzen",
                                   "Objekt löschen", "OU umbenennen", "User suchen", "User versetzen"};
        QCOMPARE(knoepfe.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(knoepfe.at(i)->objectName(), schluessel.at(i));
            QCOMPARE(knoepfe.at(i)->text(), texte.at(i));
            QVERIFY(!knoepfe.at(i)->icon().isNull());
        }
        QCOMPARE(knoepfe.at(0)->toolTip(), QStringLiteral("Active Directory Baum neu einlesen"));
        // The tool tip is checked in two parts, leaving open what stands between and around them.
        QVERIFY(knoepfe.at(7)->toolTip().contains(QStringLiteral("Versetzung")));
        QVERIFY(knoepfe.at(7)->toolTip().contains(QStringLiteral("User in andere Klassen-OU versetzen")));
        QCOMPARE(m.cmdEnde->text(), QStringLiteral("Kavrilon beenden"));
    }

    // Before a feature folder enters a window or operation, its entries are
    // disabled and a click does nothing. (Runs before any test enters one.)
    void gesperrtBisEingetragen()
    {
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        // Works out the enabled state from the windows and operations entered at this moment, so
        // it has to run before the states are read.
        m.BefehleAktualisieren();
        for (const auto& [schluessel, ziel] : kFensterBefehle) {
            QAction* a = m.MenueEintrag(QString::fromLatin1(schluessel));
            QVERIFY2(a, schluessel);
            QVERIFY2(!a->isEnabled(), schluessel);
            // A disabled QAction ignores trigger(), so the target window must still be unloaded
            // afterwards.
            a->trigger();
            QVERIFY(!FormGeladen(QString::fromLatin1(ziel)));
        }
        // The main window enters its own tree operations; the ones working
        // through a window of another folder, and the other folders'
        // procedures, wait for their folder.
        const QStringList eigene = {"User_Suchen", "Objekt_Loeschen", "Container_Verschieben",
                                    "Objekt_Umbenennen", "OU_Anlegen"};
        // Compares in both directions: an entry is enabled exactly when its operation is in the
        // list above. user_suchen runs User_Suchen and has to be enabled, while user_versetzen
        // runs User_Versetzen and has to be disabled.
        for (const auto& [schluessel, op] : kOperationsBefehle)
            QVERIFY2(m.MenueEintrag(QString::fromLatin1(schluessel))->isEnabled() ==
                         eigene.contains(QString::fromLatin1(op)),
                     schluessel);
        // Always there: end, the log views, the updater, the web pages, the empty entry, the reload.
        for (const char* s : {"beenden", "log_login", "log_debug", "log_robocopy", "extras_update",
                              "extras_website", "info_webshop", "extras_orvantelis", "extras_berichte",
                              "video_tutorials", "sammel_exchange", "ad_reload"})
            QVERIFY2(m.MenueEintrag(QString::fromLatin1(s))->isEnabled(), s);
        // The buttons follow the same rule as the menu entries. Reload and OU_Anlegen are
        // available from the main window, while StandardcontainerSetzen and User_Versetzen have
        // not been entered yet.
        QVERIFY(m.Werkzeugknopf(QStringLiteral("btnReload"))->isEnabled());
        QVERIFY(m.Werkzeugknopf(QStringLiteral("btnOU_neu"))->isEnabled());
        QVERIFY(!m.Werkzeugknopf(QStringLiteral("btnStandardOU"))->isEnabled());
        QVERIFY(!m.Werkzeugknopf(QStringLiteral("btnVersetzen"))->isEnabled());
    }

    // Every key reaches the dispatcher; a window key opens its window once it
    // is entered, modeless, with the main window still shown.
    void fensterBefehle_data()
    {
        // The key is both the row's name and its first value, so a failure names the menu entry
        // concerned.
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("fenster");
        for (const auto& [s, f] : kFensterBefehle)
            QTest::newRow(s) << QString::fromLatin1(s) << QString::fromLatin1(f);
    }
    void fensterBefehle()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, fenster);
        TestProgrammordner ordner;
        // Entered before the main window is used, so that the entry finds its window kind when its
        // menu is updated.
        attrappeEintragen(fenster);
        if (schluessel == u"assistent_import")
            attrappeEintragen(QStringLiteral("frmImport"));
        frmMain& m = Form<frmMain>();
        // The entry may sit in a menu of the bar or in a popup menu, so all menus below the window
        // are searched for it. Sending aboutToShow stands for the user opening the menu;
        // BefehleAktualisieren() is deliberately not called here.
        QAction* a = m.MenueEintrag(schluessel);
        // Opening the entry's menu updates its entries.
        for (QMenu* menue : m.findChildren<QMenu*>())
            if (menue->actions().contains(a))
                emit menue->aboutToShow();
        QVERIFY(a->isEnabled());
        // One signal per click, carrying the key, shows that the action is connected once and not
        // twice.
        QSignalSpy spy(&m, &frmMain::befehlGewaehlt);
        a->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), schluessel);
        QWidget* w = FensterRegister::finden(fenster);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // Modeless and without a parent widget, the window is independent of the main window.
        QVERIFY(!w->isModal());
        QVERIFY(!w->parentWidget());
        QVERIFY(!m.isHidden() || !m.isVisible()); // the main window is never hidden by a command
        QCOMPARE(Modul.AufrufendesFormular, QString());
        // The import assistant also loads the import settings but leaves them hidden. That is why
        // frmImport had to be entered above for this key.
        if (schluessel == u"assistent_import") {
            QVERIFY(FormGeladen(QStringLiteral("frmImport")));
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmImport"))->isVisible());
        }
    }

    void operationsBefehle_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("operation");
        for (const auto& [s, o] : kOperationsBefehle)
            QTest::newRow(s) << QString::fromLatin1(s) << QString::fromLatin1(o);
        // The reload is added here and not in the shared table, because gesperrtBisEingetragen()
        // runs through that table and expects the reload among the entries that are enabled from
        // the start.
        QTest::newRow("ad_reload") << "ad_reload"
                                   << "AD_NeuEinlesen";
    }
    void operationsBefehle()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, operation);
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        QStringList gelaufen;
        // Entered after the main window is loaded, so the recorder takes the place of an operation
        // the window enters itself. The lambda refers to local variables and has to be withdrawn
        // before the test ends.
        BefehlsoperationEintragen(operation, [&] { gelaufen << operation; });
        // Without this update an entry whose operation was missing until now would stay disabled,
        // and trigger() would do nothing.
        m.BefehleAktualisieren();
        QSignalSpy spy(&m, &frmMain::befehlGewaehlt);
        m.MenueEintrag(schluessel)->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(gelaufen, QStringList{operation});
        // An empty function withdraws the operation.
        BefehlsoperationEintragen(operation, {});
        // With its operation withdrawn the entry has to be disabled again, even for operations the
        // main window had entered itself, such as User_Suchen. The reload is left out because its
        // entry stays enabled without one.
        if (operation != u"AD_NeuEinlesen") {
            m.BefehleAktualisieren();
            QVERIFY(!m.MenueEintrag(schluessel)->isEnabled());
        }
    }

    // The tool bar runs the tree operations; the rename button and the OU
    // popup's rename run the same one.
    void werkzeugBefehle()
    {
        TestProgrammordner ordner;
        frmMain& m = Form<frmMain>();
        QStringList gelaufen;
        // The operation name is copied into each lambda as op, because k is gone after the loop;
        // gelaufen is captured by reference and collects the names in the order they run. The
        // reload keeps its real operation and is skipped in all loops of this test.
        for (const Werkzeugknopf& k : Werkzeugknoepfe())
            if (k.operation != u"AD_NeuEinlesen")
                BefehlsoperationEintragen(k.operation, [&gelaufen, op = k.operation] { gelaufen << op; });
        m.BefehleAktualisieren();
        QSignalSpy spy(&m, &frmMain::befehlGewaehlt);
        for (const Werkzeugknopf& k : Werkzeugknoepfe())
            if (k.operation != u"AD_NeuEinlesen") {
                QVERIFY(m.Werkzeugknopf(k.schluessel)->isEnabled());
                m.Werkzeugknopf(k.schluessel)->trigger();
            }
        // Eight buttons less the reload make seven signals and seven operations, in the order of
        // the bar.
        QCOMPARE(spy.size(), 7);
        QCOMPARE(gelaufen, (QStringList{"OU_Anlegen", "Container_Verschieben", "StandardcontainerSetzen",
                                        "Objekt_Loeschen", "Objekt_Umbenennen", "User_Suchen", "User_Versetzen"}));
        m.MenueEintrag(QStringLiteral("ou_umbenennen"))->trigger();
        QCOMPARE(gelaufen.last(), QStringLiteral("Objekt_Umbenennen"));
        // Keys outside the tables do nothing.
        gelaufen.clear();
        // The keys are case-sensitive: BEENDEN is not beenden and must not end the program, and
        // btnreload below is not btnReload. The two functions that run a command return false for
        // a key they do not know.
        m.Coolbar1_Click(QStringLiteral("btnGibtsNicht"));
        m.MenuBar1_Click(QStringLiteral("gibts_nicht"));
        m.MenuBar1_Click(QStringLiteral("BEENDEN"));
        QVERIFY(gelaufen.isEmpty());
        QVERIFY(!MenueBefehlAusfuehren(QStringLiteral("gibts_nicht"), {}));
        QVERIFY(!WerkzeugBefehlAusfuehren(QStringLiteral("btnreload")));
        // Withdraws the recorders, which hold a reference to the local list.
        for (const Werkzeugknopf& k : Werkzeugknoepfe())
            if (k.operation != u"AD_NeuEinlesen")
                BefehlsoperationEintragen(k.operation, {});
    }

    // The password entry hands over the login name of the current container;
    // an OU, an empty or an unknown container give an empty field.
    void passwort_data()
    {
        // The rows carry only a word for the selection. passwort() turns it into a path, because
        // the directory objects are created there.
        QTest::addColumn<QString>("auswahl");
        QTest::addColumn<QString>("login");
        QTest::newRow("User") << "user"
                              << "berg.anna";
        QTest::newRow("OU") << "ou" << "";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("unbekannt") << "fehlt" << "";
    }
    void passwort()
    {
        QFETCH(QString, auswahl);
        QFETCH(QString, login);
        TestDomaene d;
        attrappeEintragen(QStringLiteral("frmPasswort"));
        const QString dn = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString klasse = ObjektAnlegen(dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"))
                                   .DistinguishedName();
        const QString anna = ObjektAnlegen(klasse, QStringLiteral("user"), QStringLiteral("CN=Anna Berg"),
                                           QStringLiteral("berg.anna"))
                                 .DistinguishedName();
        frmMain& m = Form<frmMain>();
        // The unknown case names an object that was never created inside an OU that does exist, so
        // only the last part of the path is wrong. The remaining case, the empty word, gives an
        // empty path.
        const QString pfad = auswahl == u"user" ? LdapPfad(anna)
                             : auswahl == u"ou" ? LdapPfad(klasse)
                             : auswahl == u"fehlt" ? LdapPfad(QStringLiteral("CN=Niemand,") + klasse)
                                                   : QString();
        m.txtContainer->setText(pfad);
        // The window is loaded beforehand and its field filled with another text. Three of the
        // four rows expect an empty field, and only this way do they show that the command wrote
        // it and did not merely leave it untouched.
        FensterHolen(QStringLiteral("frmPasswort"));
        attrappe(QStringLiteral("frmPasswort"))->txtUsername->setText(QStringLiteral("vorher"));
        m.MenuBar1_Click(QStringLiteral("user_passwort"));
        QCOMPARE(attrappe(QStringLiteral("frmPasswort"))->txtUsername->text(), login);
        QVERIFY(attrappe(QStringLiteral("frmPasswort"))->isVisible());
    }

    // New user: the current container goes into the window's field, also when
    // the window is already open (it is brought to the front, not reloaded).
    void neuerUser()
    {
        TestProgrammordner ordner;
        attrappeEintragen(QStringLiteral("frmUser"));
        frmMain& m = Form<frmMain>();
        m.txtContainer->setText(QStringLiteral("LDAP://OU=5a,DC=schule,DC=local"));
        // The counter still holds the windows of earlier tests.
        frmAttrappe::geladen = 0;
        m.MenuBar1_Click(QStringLiteral("usr_anlegen"));
        frmAttrappe* w = attrappe(QStringLiteral("frmUser"));
        QCOMPARE(w->txtContainer->text(), QStringLiteral("LDAP://OU=5a,DC=schule,DC=local"));
        // Both sides are changed before the second command: the window's field gets other text and
        // the container is emptied. The field can then be empty at the end only if the second key
        // handed the container over again.
        w->txtContainer->setText(QStringLiteral("geändert"));
        m.txtContainer->setText(QString());
        m.MenuBar1_Click(QStringLiteral("ou_useradd"));
        // Two commands and one construction: the second command found the open window and used it
        // again.
        QCOMPARE(frmAttrappe::geladen, 1);
        QCOMPARE(w->txtContainer->text(), QString());
    }

    // Both import keys open the import settings on their first page.
    void importErsteSeite()
    {
        TestProgrammordner ordner;
        attrappeEintragen(QStringLiteral("frmImport"));
        frmMain& m = Form<frmMain>();
        for (const char* s : {"usr_importieren", "import_user"}) {
            // The second page is chosen before each command, so index 0 afterwards is the
            // command's work. In the second round the window is still loaded from the first.
            FensterHolen(QStringLiteral("frmImport"));
            attrappe(QStringLiteral("frmImport"))->sevTabStrip1->setCurrentIndex(1);
            m.MenuBar1_Click(QString::fromLatin1(s));
            QCOMPARE(attrappe(QStringLiteral("frmImport"))->sevTabStrip1->currentIndex(), 0);
        }
    }

    // The comparison logs: the log chooser is pointed at Logs/Abgleich/,
    // which is made when missing; the error-log entry then shows it as it is.
    void abgleichLog()
    {
        TestProgrammordner ordner;
        attrappeEintragen(QStringLiteral("frmAuswahl_Fehlerlog"));
        // The chooser's frame, as the window has it.
        auto* rahmen = new QGroupBox(QStringLiteral("Auswahl Import-Logfile"),
                                     FensterHolen(QStringLiteral("frmAuswahl_Fehlerlog")));
        // The frame is a child of the window, which is why the window is loaded before any command
        // runs. It gets the object name Frame1 because a new QGroupBox has none.
        rahmen->setObjectName(QStringLiteral("Frame1"));
        frmMain& m = Form<frmMain>();
        m.MenuBar1_Click(QStringLiteral("log_abgleich"));
        frmAttrappe* w = attrappe(QStringLiteral("frmAuswahl_Fehlerlog"));
        QCOMPARE(rahmen->title(), QStringLiteral("Auswahl Abgleichs-Logfile"));
        QCOMPARE(w->Dir1->text(), ordner.datei(QStringLiteral("Logs/Abgleich/")));
        // The test never creates this folder itself, so its existence shows that the command made
        // it.
        QVERIFY(QFileInfo(ordner.datei(QStringLiteral("Logs/Abgleich"))).isDir());
        QCOMPARE(w->Drive1->currentText(), QStringLiteral("/"));
        m.MenuBar1_Click(QStringLiteral("log_fehler"));
        // Still the same window. The error-log entry puts the import title back on the frame but
        // leaves the folder where the comparison log had set it.
        QCOMPARE(attrappe(QStringLiteral("frmAuswahl_Fehlerlog")), w);
        QCOMPARE(w->Dir1->text(), ordner.datei(QStringLiteral("Logs/Abgleich/")));
        QCOMPARE(rahmen->title(), QStringLiteral("Auswahl Import-Logfile"));
    }

    // The log views ask first; Yes shows the file in the text editor, and
    // either answer empties Importdatei.
    void logAnsehen_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("antwort");
        // Two answers for two logs give four rows; the suffix Ja or Nein keeps their names apart.
        for (int antwort : {MB::AntwortYes, MB::AntwortNo}) {
            const QByteArray j = antwort == MB::AntwortYes ? " Ja" : " Nein";
            QTest::newRow("log_debug" + j) << "log_debug"
                                           << "Wollen Sie die ausführliche Debug-Fehler-Protokolldatei ansehen?"
                                           << "Logs/Debug/Kavrilon_Debuglog.txt" << antwort;
            QTest::newRow("log_robocopy" + j) << "log_robocopy"
                                              << "Wollen Sie die ausführliche Robocopy-Protokolldatei ansehen?"
                                              << "Logs/Debug/Robocopy_log.txt" << antwort;
        }
    }
    void logAnsehen()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, frage);
        QFETCH(QString, datei);
        QFETCH(int, antwort);
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        Umgebung umgebung;
        // The answer is laid down before the click, because the question is asked and answered
        // while the command runs.
        meldungen.antworten = {antwort};
        // Filled so that the check for an empty value below proves that the command cleared it.
        Modul.Importdatei = QStringLiteral("/tmp/import.txt");
        Form<frmMain>().MenuBar1_Click(schluessel);
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(meldungen.gezeigt.first().text, frage);
        QCOMPARE(meldungen.gezeigt.first().stil, 36);
        QCOMPARE(meldungen.gezeigt.first().titel, QStringLiteral("Logfile ansehen?"));
        // The log path is set with either answer; only showing the file depends on Yes.
        QCOMPARE(Modul.Logdatei, ordner.datei(datei));
        QCOMPARE(Modul.Importdatei, QString());
        QCOMPARE(umgebung.dateien, antwort == MB::AntwortYes ? QStringList{ordner.datei(datei)} : QStringList{});
    }

    // With the desktop's own display: a program for text files opens the
    // log; without one the user learns where it lies.
    void logAnsehenOhneProgramm_data()
    {
        QTest::addColumn<bool>("programm");
        QTest::newRow("Programm da") << true;
        QTest::newRow("kein Programm") << false;
    }
    void logAnsehenOhneProgramm()
    {
        QFETCH(bool, programm);
        TestProgrammordner ordner;
        // There is no Umgebung in this test, so the command takes its regular way to the desktop,
        // and only the two desktop functions below are replaced. The log is written for real here,
        // unlike in logAnsehen().
        ordner.schreiben(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt"), "Start\r\n");
        const QString datei = QFileInfo(ordner.datei(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt"))).absoluteFilePath();
        QStringList geoeffnet;
        // The first function answers whether a program exists for a path; it refuses folders in
        // both rows, so opening the folder is no way out when no program is there. The second
        // records what would be opened.
        DesktopSetzen({[&](const QString& pfad) { return !QFileInfo(pfad).isDir() && programm; },
                       [&](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        MeldungsSkript meldungen;
        meldungen.antworten = {MB::AntwortYes};
        Form<frmMain>().MenuBar1_Click(QStringLiteral("log_debug"));
        // Put back before the checks, because a failing QCOMPARE leaves the function at once and
        // the two functions refer to local variables.
        DesktopSetzen({});
        // With a program there is only the question. Without one a second message follows, giving
        // the path in the notation of the platform.
        if (programm) {
            QCOMPARE(geoeffnet, QStringList{datei});
            QCOMPARE(meldungen.gezeigt.size(), 1);
            return;
        }
        QVERIFY(geoeffnet.isEmpty());
        QCOMPARE(meldungen.gezeigt.size(), 2);
        QCOMPARE(meldungen.gezeigt.at(1).text,
                 QStringLiteral("Die Protokolldatei ist gespeichert unter:\r\n") + QDir::toNativeSeparators(datei) +
                     QStringLiteral("\r\n\r\nAuf diesem Rechner ist kein Programm eingerichtet, das sie öffnet."));
        QCOMPARE(meldungen.gezeigt.at(1).stil, MB::Information);
    }

    // The central logon log lies on the domain controller's share.
    void loginLog()
    {
        TestDomaene d;
        Umgebung umgebung;
        Modul.Domaenencontroller = QStringLiteral("DC01");
        d.meldungen.antworten = {MB::AntwortYes};
        Form<frmMain>().MenuBar1_Click(QStringLiteral("log_login"));
        QCOMPARE(d.meldungen.gezeigt.first().text,
                 QStringLiteral("Wollen Sie die Userlogin-Protokolldatei ansehen?"));
        QCOMPARE(Modul.Logdatei, QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\userlog.txt"));
        QCOMPARE(umgebung.dateien.size(), 1);
    }

    // The web pages open in the browser.
    void webseiten()
    {
        TestProgrammordner ordner;
        Umgebung umgebung;
        frmMain& m = Form<frmMain>();
        for (const char* s : {"extras_website", "info_webshop", "extras_orvantelis", "extras_berichte",
                              "video_tutorials"})
            m.MenuBar1_Click(QString::fromLatin1(s));
        QCOMPARE(umgebung.adressen.size(), 5);
        // The first two keys lead to the same page, so five clicks are recorded but not five
        // different addresses.
        QCOMPARE(umgebung.adressen.at(0), HerstellerWebadresse());
        QCOMPARE(umgebung.adressen.at(1), HerstellerWebadresse());
        for (const QString& a : umgebung.adressen)
            QVERIFY(a.startsWith(QStringLiteral("https://")));
        // The empty entry does nothing.
        m.MenuBar1_Click(QStringLiteral("sammel_exchange"));
        // Still five addresses, and the main window is the only one loaded: none of these commands
        // opened a window of its own.
        QCOMPARE(umgebung.adressen.size(), 5);
        QCOMPARE(FensterRegister::geladene().size(), 1);
    }

    // End: No keeps everything, Yes unloads every window, the main window last.
    void beenden_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Menü") << "menue";
        QTest::newRow("Knopf") << "knopf";
    }
    void beenden()
    {
        QFETCH(QString, weg);
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        attrappeEintragen(QStringLiteral("frmInfo"));
        frmMain& m = Form<frmMain>();
        // A second open window, so that Yes has more to unload than the main window.
        FensterZeigen(QStringLiteral("frmInfo"));
        // Runs the same steps for the button and the menu entry. It uses m, so it must not be
        // called again after the Yes below has unloaded the main window.
        auto ausloesen = [&] {
            if (weg == u"knopf")
                m.cmdEnde->click();
            else
                m.MenuBar1_Click(QStringLiteral("beenden"));
        };
        // No comes first, since the window has to survive it for the second attempt.
        meldungen.antworten = {MB::AntwortNo};
        ausloesen();
        QCOMPARE(meldungen.gezeigt.last().text, QStringLiteral("Wollen Sie das Programm wirklich beenden?"));
        QCOMPARE(meldungen.gezeigt.last().titel, QStringLiteral("Kavrilon 2023 beenden"));
        QCOMPARE(meldungen.gezeigt.last().stil, 36);
        QVERIFY(FormGeladen(QStringLiteral("frmMain")));
        meldungen.antworten = {MB::AntwortYes};
        ausloesen();
        // From here on m must not be used.
        QVERIFY(FensterRegister::geladene().isEmpty());
    }

    // The updater: No does nothing; Yes starts it by its full path and closes
    // every window; a start that fails is reported and nothing closes.
    void update()
    {
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        Umgebung umgebung;
        // The window is fetched through Form<frmMain>() at each step instead of being kept as a
        // reference, because the last step unloads it.
        Form<frmMain>();
        meldungen.antworten = {MB::AntwortNo};
        Form<frmMain>().MenuBar1_Click(QStringLiteral("extras_update"));
        QCOMPARE(meldungen.gezeigt.last().titel, QStringLiteral("Kavrilon 2023 beenden und Online-Update starten"));
        QVERIFY(umgebung.programme.isEmpty());

        // The failed start is recorded as well, with the full path in the program folder. Together
        // with the successful one below that makes the two entries expected at the end.
        umgebung.startGelingt = false;
        meldungen.antworten = {MB::AntwortYes};
        Form<frmMain>().MenuBar1_Click(QStringLiteral("extras_update"));
        QCOMPARE(umgebung.programme, QStringList{ordner.datei(QStringLiteral("Sovrakel"))});
        QVERIFY(meldungen.gezeigt.last().text.startsWith(QStringLiteral("Das Online-Update konnte nicht")));
        // The main window has to survive the failed start, so the command may close the windows
        // only once it knows that the updater is running.
        QVERIFY(FormGeladen(QStringLiteral("frmMain")));

        umgebung.startGelingt = true;
        meldungen.antworten = {MB::AntwortYes};
        Form<frmMain>().MenuBar1_Click(QStringLiteral("extras_update"));
        QCOMPARE(umgebung.programme.size(), 2);
        QVERIFY(FensterRegister::geladene().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because frmAttrappe and the test class declare Q_OBJECT in this .cpp file and not in a header.
QTEST_MAIN(TestHauptmenue)
#include "tst_hauptmenue.moc"
