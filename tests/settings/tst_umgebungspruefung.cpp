// The environment check on a school's embedded domain: everything in order,
// and one failure at a time with the problem list, the mark, the focus and
// the page it leaves in the settings window.
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/start.h"
#include "app/versionsverwaltung.h"
#include "core/aktionslog.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "platform/ldap/ldapeinstellung.h"
#include "pruefschule.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace pruef;

namespace {

// Message texts and the lines of default.cfg both use this line end, and messages are compared
// whole, so a bare line feed in an expected text fails the test.
const QString CRLF = QStringLiteral("\r\n");
const QString Titel = QStringLiteral("Einstellungen bitte überprüfen!");

// Looks the window up without loading it. False means either not loaded or loaded but hidden, so
// tests that need a window to be gone check FensterRegister::finden() for null instead.
bool sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

} // namespace

// The tests share the global Modul and the window register. Each one builds a local Schule,
// changes settings or the simulated directory and server, runs the check directly or through
// Main(), then reads the messages, Modul and the windows. The Schule is a local of the test
// function, so it is already destroyed when cleanup() unloads the windows.
class TestUmgebungspruefung : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. The entry is not taken back here, so all
    // tests work with it.
    void initTestCase() { SettingsFensterEintragen(); }
    // Runs after each test function and each data row, also when a failed check has left the
    // function early. What is cleared here therefore cannot leak into the next row.
    void cleanup()
    {
        // The settings window's unload shows the main window: that goes too.
        FensterRegister::alleEntladen();
        // With a single pass frmMain would stay in the register, and a later test that expects it
        // hidden or not loaded would fail because of its predecessor.
        FensterRegister::alleEntladen();
        // An override cursor belongs to the application and not to a window, so unloading the
        // windows does not remove it; startPrueft() checks that none is set.
        WartezeigerSetzen(false);
    }

    // The passing case for the school as built, with terminal-server support switched on so that
    // this step runs too. eineStoerung() relies on this starting point when it changes one thing
    // per row.
    void allesInOrdnung()
    {
        Schule s;
        Modul.TerminalserverAktiv = true;
        // The main window has read its tree before, so showing it leaves the
        // wait window as the check left it (a first load unloads it).
        Modul.BaumGeladen = true;
        UmgebungPruefen();
        QCOMPARE(s.texte(), QStringList());
        QVERIFY(Modul.UmgebungOK);
        // Null is asked for, not just hidden: after a passed check the settings window must be
        // unloaded.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinstellungen")));
        QVERIFY(sichtbar(QStringLiteral("frmMain")));
        QCOMPARE(Modul.ServerVersion, QStringLiteral("W2016"));
        // Compared with the function's result instead of a fixed text, so the test does not depend
        // on the system it runs on.
        QCOMPARE(Modul.Konfiguration[71], Betriebssystem());
        QCOMPARE(Modul.Domaene, QStringLiteral("SCHULE"));
        // The wait window's line and bar were written, the window not shown.
        auto* geduld = qobject_cast<frmGeduld*>(FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(geduld);
        QVERIFY(!geduld->isVisible());
        // The label keeps only the last text written to it, so this also shows that the search for
        // the terminal-server home folder was the last step to report there.
        QCOMPARE(geduld->lblAusgabe->text(), QStringLiteral("Suche Terminalserver-Homeverzeichnis...\\\\DC01\\TS\\Homes"));
        QCOMPARE(geduld->ProgressBar1->value(), 8);
    }

    // One row per case. The text in "fall" must match a comparison in eineStoerung() exactly: an
    // unmatched name runs the unchanged school, and a row that expects no problem, such as
    // "profilleer", would then pass without testing anything.
    void eineStoerung_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("vorher"); // messages before the list
        QTest::addColumn<QString>("liste");      // empty: the check passes
        // Empty means that marks are not checked in this row, not that none may be shown. The same
        // holds for an empty "fokus".
        QTest::addColumn<QString>("marke");      // failure mark shown
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<int>("seite");

        // Both rows with FS01 as the configured server begin with this message; they differ in
        // whether the search that follows finds a controller.
        const QString kein = QStringLiteral("FS01 ist KEIN Domänencontroller") + CRLF +
                             QStringLiteral("Versuche den Domänencontroller zu finden...");
        // A corrected server still counts as a problem: the list is not empty, so UmgebungOK must
        // be false and the settings window stays open until the user saves again. No failure mark
        // is named, because the new entry is valid.
        QTest::newRow("Mitgliedsserver als Domänencontroller")
            << "mitgliedsserver" << QStringList{kein, QStringLiteral("Domänencontroller gefunden: ") + CRLF + "DC01"}
            << QStringLiteral("Domänencontroller war falsch angegeben und wurde neu eingetragen...") + CRLF +
                   QStringLiteral("Bitte Einstellungen neu speichern!")
            << "" << "" << 0;
        QTest::newRow("Schemamaster nicht gefunden")
            << "schemamaster" << QStringList{kein}
            << QStringLiteral("Domänencontroller: ") + CRLF + "FS01 ist kein Domänencontroller!" + CRLF
            << "picServerNo" << "txtDC" << 0;
        QTest::newRow("Homebasis fehlt hinter Platzhaltern")
            << "home" << QStringList()
            << QStringLiteral("Verzeichnis nicht gefunden: ") + CRLF + "\\\\DC01\\Fehlt\\" + CRLF +
                   "Homeverzeichnispfad: " + CRLF + "\\\\DC01\\Fehlt\\ nicht gefunden!" + CRLF
            << "picHomeNo" << "txtHome" << 0;
        QTest::newRow("Profilordner ohne Schreibrecht")
            << "profilschreiben" << QStringList()
            << QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CRLF + "\\\\DC01\\Profile\\" + CRLF
            << "" << "" << 0;
        // An empty profile path is not a missing folder: the step adds nothing to the list and the
        // check passes.
        QTest::newRow("Profilpfad leer") << "profilleer" << QStringList() << "" << "" << "" << 0;
        QTest::newRow("Usercontainer fehlt")
            << "usercontainer" << QStringList()
            << QStringLiteral("Usercontainer: ") + CRLF + "LDAP://OU=Fehlt,DC=schule,DC=local nicht gefunden!" + CRLF
            << "picOUNo" << "txtUserOU" << 0;
        QTest::newRow("Loginskript nur auf anderem Server")
            << "loginskript" << QStringList()
            << QStringLiteral("Loginskript: ") + CRLF + "nur_fs01.cmd auf Server nicht gefunden!" + CRLF
            << "picLoginNo" << "txtLoginskript" << 0;
        // The one row with terminal-server support on, and the one whose field lies on page 1, so
        // the check has to change the page.
        QTest::newRow("Terminalserver-Homeordner fehlt")
            << "tshome" << QStringList()
            << QStringLiteral("Pfad: ") + CRLF + "\\\\DC01\\TS\\Fehlt nicht gefunden!" + CRLF << "picTSHomeNo"
            << "txtTerminalserverPfadHomes" << 1;
        // Counterpart of the last row: membership in a group that merely has "admins" in its name
        // is refused, while membership through a group nested in Domänen-Admins is accepted.
        QTest::newRow("nur in Schuladmins")
            << "schuladmin" << QStringList()
            << QStringLiteral("Sie haben als User lehrer1 keine Administratoren-Rechte!") + CRLF +
                   "Bitte melden Sie sich erst als Domänen-Administrator an der Domäne an..." + CRLF
            << "" << "" << 0;
        QTest::newRow("Gruppe in Domänen-Admins") << "verschachtelt" << QStringList() << "" << "" << "" << 0;
    }

    // Applies the row's single change to a fresh Schule, runs the check with the settings window
    // open, and compares the messages in order. Rows without a list end after the passing checks;
    // the others go on to the state of the settings window.
    void eineStoerung()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, vorher);
        QFETCH(QString, liste);
        QFETCH(QString, marke);
        QFETCH(QString, fokus);
        QFETCH(int, seite);
        Schule s;
        auto& m = Modul;
        if (fall == u"mitgliedsserver" || fall == u"schemamaster") {
            m.Domaenencontroller = QStringLiteral("FS01");
            // The logon script is looked for on the configured server.
            m.StandardLoginskript.clear();
        }
        // This row goes through the branch above as well: FS01 is configured, and the lookup of a
        // replacement fails too.
        if (fall == u"schemamaster")
            s.verzeichnis->ohneSchema = true;
        if (fall == u"home")
            m.PfadHomes = QStringLiteral("\\\\DC01\\Fehlt\\%Klasse%\\%Username%\\");
        if (fall == u"profilschreiben")
            s.server->ohneSchreibrecht = QStringLiteral("\\\\DC01\\Profile");
        if (fall == u"profilleer")
            m.PfadProfile.clear();
        if (fall == u"usercontainer")
            m.StandardUserOU = QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local");
        if (fall == u"loginskript")
            m.StandardLoginskript = QStringLiteral("nur_fs01.cmd");
        if (fall == u"tshome") {
            m.TerminalserverAktiv = true;
            m.TerminalserverPfadHomes = QStringLiteral("\\\\DC01\\TS\\Fehlt");
        }
        if (fall == u"schuladmin")
            s.verzeichnis->benutzer = QStringLiteral("lehrer1");
        if (fall == u"verschachtelt")
            s.verzeichnis->benutzer = QStringLiteral("hausmeister");

        // Shown before the check, as the setup wizard's last step runs it, so
        // that the focus moves.
        frmEinstellungen& f = Form<frmEinstellungen>();
        f.zeigen();
        // Showing a window is asynchronous, so the test waits until it is on screen before the
        // check tries to move the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        UmgebungPruefen();

        // The messages raised during the check come first, then the whole problem list as one
        // single message.
        QStringList erwartet = vorher;
        if (!liste.isEmpty())
            erwartet << liste;
        QCOMPARE(s.texte(), erwartet);
        QCOMPARE(Modul.UmgebungOK, liste.isEmpty());
        // On this path the check has unloaded the settings window, so f must not be used any more;
        // hence the return before the checks below.
        if (liste.isEmpty()) {
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinstellungen")));
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            return;
        }
        QCOMPARE(s.meldungen.gezeigt.last().titel, Titel);
        QCOMPARE(s.meldungen.gezeigt.last().stil, 64);
        QVERIFY(f.isVisible());
        QVERIFY(!sichtbar(QStringLiteral("frmMain")));
        QVERIFY(f.PB1->isHidden());
        // The same value in all failing rows, whichever step failed: a failure is collected and
        // the remaining steps still run.
        QCOMPARE(f.PB1->value(), 6);
        // Terminal-server support off: no terminal-server step, the wait window untouched.
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmGeduld")) != nullptr, fall == u"tshome");
        QCOMPARE(f.SSTab1->currentIndex(), seite);
        if (!marke.isEmpty()) {
            auto* nein = f.findChild<QLabel*>(marke);
            // isHidden() looks at the label's own flag. isVisible() would also be false for a
            // label on a page that is not selected.
            QVERIFY(nein && !nein->isHidden());
            // The success mark's name is derived from the failure mark's: picServerNo gives
            // picServer, while picTSHomeNo gives picTSHomeOK. A new row needs labels that follow
            // one of the two patterns.
            auto* ok = f.findChild<QLabel*>(marke.chopped(2) + (marke.startsWith(u"picTS") ? "OK" : ""));
            QVERIFY(ok && ok->isHidden());
        }
        if (!fokus.isEmpty()) {
            // focusWidget() of a window names the child that has the focus or would get it on
            // activation, so the test does not need the window to be the active one.
            QVERIFY(f.focusWidget());
            QCOMPARE(f.focusWidget()->objectName(), fokus);
        }
        // The controller found must reach the input field, the running settings and the
        // configuration entry alike; otherwise a later save could bring FS01 back.
        if (fall == u"mitgliedsserver") {
            QCOMPARE(f.txtDC->text(), DC);
            QCOMPARE(Modul.Domaenencontroller, DC);
            QCOMPARE(Modul.Konfiguration[22], DC);
            QVERIFY(!f.picServer->isHidden());
            QVERIFY(f.picServerNo->isHidden());
            QCOMPARE(s.meldungen.gezeigt[0].stil, 0);
            QCOMPARE(s.meldungen.gezeigt[1].stil, 64);
            QCOMPARE(s.meldungen.gezeigt[1].titel, QStringLiteral("Domänencontroller wird eingetragen"));
        }
        // Without a replacement the user's entry must stay as it was, so that it can be corrected
        // by hand.
        if (fall == u"schemamaster")
            QCOMPARE(f.txtDC->text(), QStringLiteral("FS01"));
    }

    // The start-up runs the check by itself when the settings window is in
    // the build: a passed check opens the main window, a failed one leaves
    // the settings window with the problem list before the start's question.
    void startPrueft_data()
    {
        QTest::addColumn<bool>("bestanden");
        QTest::newRow("bestanden") << true;
        QTest::newRow("Usercontainer fehlt") << false;
    }
    // Prepares everything Main() reads as files in the school's own folder, runs the start-up once
    // and compares the outcome with that of a direct check.
    void startPrueft()
    {
        QFETCH(bool, bestanden);
        Schule s;
        LdapEinstellungsdateiSetzen(s.ordner.datei(QStringLiteral("Benutzer/Kavrilon.conf")));
        QDir().mkpath(s.ordner.datei(QStringLiteral("Datenbank")));
        QVERIFY(LeereAktionsdatenbankAnlegen(s.ordner.datei(QStringLiteral("Datenbank/Kavrilon.mdb"))));
        // Replaces the network test by one that always succeeds, so the result does not depend on
        // the machine's connection. The empty function passed after Main() takes it out again.
        NetzverbindungsTestSetzen([] { return true; });
        QVERIFY(ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2023")));
        QVERIFY(ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Erstelldatum"),
                                             QStringLiteral("01.09.2026 08:00:00")));
        QStringList zeilen{KonfigKopf::Gespeichert + QStringLiteral("01.09.2026 08:00:00")};
        for (int n = 2; n <= 150; ++n)
            zeilen << (n == 22 ? DC : QString());
        s.ordner.schreiben(QStringLiteral("Config/default.cfg"), AnsiKodieren(zeilen.join(CRLF) + CRLF));
        // Has to be set before the basic settings are written below, so that the file carries the
        // missing container into the start-up.
        if (!bestanden)
            Modul.StandardUserOU = QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local");
        QVERIFY(GrundeinstellungenSchreiben(s.ordner.datei(QStringLiteral("Kavrilon.ini")), false));
        // Emptied only after the file is written: the controller used by the check must then come
        // from what Main() loads, not from a value left in memory.
        Modul.Domaenencontroller.clear();

        Main();
        // The three resets stand before the comparisons because a failed QCOMPARE or QVERIFY
        // leaves the function at once and would skip them.
        NetzverbindungsTestSetzen({});
        DatenbankSchliessen();
        LdapEinstellungsdateiSetzen(s.ordner.datei(QStringLiteral("Kavrilon.ini")));

        QCOMPARE(Modul.UmgebungOK, bestanden);
        QVERIFY(!QApplication::overrideCursor());
        if (bestanden) {
            QCOMPARE(s.texte(), QStringList());
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinstellungen")));
        } else {
            QCOMPARE(s.texte(),
                     (QStringList{QStringLiteral("Usercontainer: ") + CRLF +
                                      "LDAP://OU=Fehlt,DC=schule,DC=local nicht gefunden!" + CRLF,
                                  QStringLiteral("Einstellungen wurden übernommen. Wollen Sie diese überprüfen?")}));
            QVERIFY(sichtbar(QStringLiteral("frmEinstellungen")));
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmMain")));
        }
    }

    // Run by the start-up the window stays hidden until the end: the focus
    // is not moved, the list is shown all the same.
    void verborgenOhneFokus()
    {
        // Unlike eineStoerung(), nothing loads or shows the settings window beforehand; the check
        // does both itself.
        Schule s;
        Modul.StandardUserOU = QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local");
        UmgebungPruefen();
        QVERIFY(!Modul.UmgebungOK);
        // Returns the window the check left behind. Form() alone does not show a window, so the
        // visibility tested next is the check's work.
        frmEinstellungen& f = Form<frmEinstellungen>();
        QVERIFY(f.isVisible());
        QVERIFY(!f.picOUNo->isHidden());
        QVERIFY(f.focusWidget() != f.txtUserOU);
        QCOMPARE(s.texte().size(), 1);
    }

    // Version texts with the expected generation, radio button and caption. "5.0" selects the
    // Windows 2000 button and leaves the other caption alone; known newer versions put their name
    // on the second button. For "6.1" and a missing version nothing may change, so "alt" and the
    // original caption remain.
    void servergeneration_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("generation");
        QTest::addColumn<bool>("w2000");
        QTest::addColumn<QString>("beschriftung");
        const QString vorher = QStringLiteral("Windows 2003, 2008, 2012, 2016  bzw.2019 Server");
        QTest::newRow("5.0") << "5.0" << "W2000" << true << vorher;
        QTest::newRow("6.0") << "6.0" << "W2003R2" << false << "Windows 2003 R2";
        QTest::newRow("6.3") << "6.3" << "W2012R2" << false << "Windows 2012 R2";
        QTest::newRow("10.0 (17763)") << "10.0 (17763)" << "W2016" << false << "Windows 2016";
        QTest::newRow("6.1 bleibt") << "6.1" << "alt" << false << vorher;
        QTest::newRow("unlesbar bleibt") << "" << "alt" << false << vorher;
    }

    // Writes the version to the controller's directory object, runs the check and reads the result
    // from Modul and the two radio buttons.
    void servergeneration()
    {
        QFETCH(QString, version);
        QFETCH(QString, generation);
        QFETCH(bool, w2000);
        QFETCH(QString, beschriftung);
        Schule s;
        AdsObjekt dc = AdsBinden(LdapPfad(QStringLiteral("CN=DC01,OU=Domain Controllers,") + DomaeneDn));
        // The empty text stands for an unreadable version: PutEx with 1, the clear operation of
        // ADSI, removes the attribute instead of storing an empty value. As with Put, the change
        // takes effect only with SetInfo().
        if (version.isEmpty())
            dc.PutEx(1, QStringLiteral("operatingSystemVersion"), QVariant());
        else
            dc.Put(QStringLiteral("operatingSystemVersion"), version);
        QVERIFY2(dc.SetInfo(), qPrintable(dc.Fehlertext()));
        // A marker that no version maps to, so an untouched value can be told from one that was
        // set again.
        Modul.ServerVersion = QStringLiteral("alt");
        Modul.StandardUserOU = QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local"); // keeps the window open
        UmgebungPruefen();
        frmEinstellungen& f = Form<frmEinstellungen>();
        QCOMPARE(Modul.ServerVersion, generation);
        QCOMPARE(f.optW2000Server->isChecked(), w2000);
        QCOMPARE(f.optW2003Server->text(), beschriftung);
        // For a recognised version exactly one of the two buttons is selected. In the "alt" rows
        // the check makes no choice, so the second button's state is left open.
        if (generation != u"alt")
            QCOMPARE(f.optW2003Server->isChecked(), !w2000);
    }
};

QTEST_MAIN(TestUmgebungspruefung)
#include "tst_umgebungspruefung.moc"
