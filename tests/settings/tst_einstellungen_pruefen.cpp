// The settings window's test button and its domain-controller helpers on a
// school's embedded domain.
#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"
#include "pruefschule.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace pruef;

namespace {

// Puts one setting wrong at a time, or several to see their order, presses a button of the window
// and compares the scripted messages, the marks beside the fields, the focus and the values in
// Modul. A test builds its Schule first, then calls fenster(), changes fields, queues the answers
// and clicks, because questions take the answers in the order they were queued. Most findings are
// gathered into one closing message; logon messages come at once, and a missing group container or
// a failed search ends the run early. Title, progress bar and cursor must be back to normal on
// those early ends too.
const QString CRLF = QStringLiteral("\r\n");
const QString AllesOk = QStringLiteral("Alle Einstellungen sind o.k.!");
// The container of the server objects that the controller search counts; suchenUeberDreiServer
// adds two more to it.
const QString Sites = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,CN=Sites,CN=Configuration,DC=schule,DC=local");

// The window shown with the group container in use, ready for a click.
frmEinstellungen& fenster()
{
    // Call it after the Schule and after changes to Modul that the window should load. The group
    // container is switched to CN=Users here, so tests that want a group error overwrite the field
    // afterwards.
    frmEinstellungen& f = Form<frmEinstellungen>();
    f.optGruppenOUStandard->setChecked(true);
    f.txtGruppenOU->setText(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"));
    f.zeigen();
    return f;
}

// The marks for a failed check, those of the terminal-server page included. A check that gains a
// mark of its own has to be added here, or allesGueltig will not notice it.
QList<QLabel*> fehlermarken(frmEinstellungen& f)
{
    return {f.picDomaeneNo, f.picServerNo, f.picHomeNo, f.picProfilNo, f.picOUNo, f.picGruppenOUNo, f.picLoginNo,
            f.picTSProfilNo, f.picTSHomeNo};
}

} // namespace

class TestEinstellungenPruefen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SettingsFensterEintragen(); }
    // Without this the next Form call would hand out the old window, with the fields of the
    // previous school.
    void cleanup() { FensterRegister::alleEntladen(); }

    void allesGueltig()
    {
        Schule s;
        // Must come before fenster(), so that the window loads with the terminal server on and its
        // two paths are tested as well.
        Modul.TerminalserverAktiv = true;
        frmEinstellungen& f = fenster();
        // The window's title while each message shows.
        class Titelprotokoll : public MeldungsAnzeige {
        public:
            // Puts itself in front of the scripted display and passes the messages on to it, so
            // s.texte() still sees them all.
            Titelprotokoll(const QWidget* f, MeldungsAnzeige* skript) : m_f(f), m_skript(skript)
            {
                MeldungsAnzeigeSetzen(this);
            }
            // The object is declared after the Schule and therefore goes first, which lets it put
            // the scripted display back while that still exists.
            ~Titelprotokoll() override { MeldungsAnzeigeSetzen(m_skript); }
            int zeigen(const QString& text, int stil, const QString& titel) override
            {
                // Read before the message is passed on, so it is the title the administrator would
                // see behind the message.
                titel_ << m_f->windowTitle();
                return m_skript->zeigen(text, stil, titel);
            }
            QStringList titel_;

        private:
            const QWidget* m_f;
            MeldungsAnzeige* m_skript;
        } titel(&f, MeldungsAnzeigeAktuell());
        f.cmdTesten->click();
        // One entry means one message, and its title shows that the caption of the running test
        // was already taken back when the result appeared.
        QCOMPARE(titel.titel_, QStringList{QStringLiteral("Grundeinstellungen bearbeiten")});
        QCOMPARE(s.texte(), QStringList{AllesOk});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 0);
        for (QLabel* l : fehlermarken(f))
            QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
        // The counterpart to the failure marks: a check that was skipped would leave both of its
        // marks hidden and be caught here.
        for (QLabel* l : {f.picDomaene, f.picServer, f.picHome, f.picProfil, f.picOU, f.picGruppenOUYes, f.picLogin,
                          f.picTSProfilOK, f.picTSHomeOK})
            QVERIFY2(!l->isHidden(), qPrintable(l->objectName()));
        QVERIFY(f.PB1->isHidden());
        QCOMPARE(f.PB1->maximum(), 6);
        // A value equal to the maximum shows that the run reached its last step and was not cut
        // short.
        QCOMPARE(f.PB1->value(), 6);
        QCOMPARE(f.windowTitle(), QStringLiteral("Grundeinstellungen bearbeiten"));
        QVERIFY(!QApplication::overrideCursor());
        // The server generation: "10.0" lies above "5.0".
        QCOMPARE(Modul.ServerVersion, QStringLiteral("W2003"));
        QVERIFY(f.optW2003Server->isChecked());
    }

    // Logon messages come at once and do not enter the list, except a
    // missing computer name.
    void anmeldung_data()
    {
        QTest::addColumn<QString>("domaene");
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("liste");
        // The spelling matters for this message, schule against SCHULE, but it is a hint: the rest
        // of the test goes on and ends with the all-clear.
        QTest::newRow("Domäne nur in der Schreibweise anders")
            << "schule" << "PC-LEHRER01"
            << QStringLiteral("Sie sind an Domäne SCHULE angemeldet!") + CRLF + CRLF + "Falsche Domäne eingetragen (schule)"
            << 0 << AllesOk;
        // A computer name equal to the domain, apart from case, stands for a local logon: here
        // schule against SCHULE.
        QTest::newRow("nur lokal angemeldet")
            << "SCHULE" << "schule"
            << QStringLiteral("Sie sind nicht an einer Active Directory Domäne angemeldet!") + CRLF + CRLF +
                   "Bitte umloggen: (SCHULE)"
            << 16 << AllesOk;
        // The one case that is reported twice, at once and again in the closing list, with
        // slightly different wording.
        QTest::newRow("kein Computername")
            << "SCHULE" << ""
            << QStringLiteral("Es konnte kein Computername festgestellt werden!") + CRLF +
                   "Eventuell Probleme mit DNS oder WINS-Namensauflösung"
            << 16 << QStringLiteral("Es konnte kein Computername gefunden werden!") + CRLF;
    }
    void anmeldung()
    {
        QFETCH(QString, domaene);
        QFETCH(QString, rechner);
        QFETCH(QString, meldung);
        QFETCH(int, stil);
        QFETCH(QString, liste);
        Schule s;
        // Set in the directory before the window exists, so it holds both for loading and for the
        // click.
        s.verzeichnis->rechnername = rechner;
        frmEinstellungen& f = fenster();
        f.txtDomaene->setText(domaene);
        f.cmdTesten->click();
        // The order is part of the check: the logon message first, the closing message after it.
        QCOMPARE(s.texte(), (QStringList{meldung, liste}));
        QCOMPARE(s.meldungen.gezeigt.first().stil, stil);
    }

    void controllerMitDnsNamen()
    {
        Schule s;
        frmEinstellungen& f = fenster();
        // The same machine as DC01, but the check goes by the short name and turns the DNS name
        // down.
        f.txtDC->setText(QStringLiteral("DC01.schule.local"));
        f.cmdTesten->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Domänencontroller: ") + CRLF +
                                        "DC01.schule.local ist kein Domänencontroller dieser Domäne!" + CRLF});
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Einstellungen bitte überprüfen!"));
        QCOMPARE(s.meldungen.gezeigt.first().stil, 64);
        QVERIFY(!f.picServerNo->isHidden());
        // The cursor is left in the field that has to be corrected.
        QCOMPARE(f.focusWidget(), f.txtDC);
    }

    void ordnerFrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja: angelegt") << int(MB::AntwortYes);
        QTest::newRow("Nein: gemeldet") << int(MB::AntwortNo);
    }
    void ordnerFrage()
    {
        QFETCH(int, antwort);
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\Neu\\%Klasse%\\%Username%\\"));
        s.meldungen.antworten = {antwort};
        f.cmdTesten->click();
        const QString frage = QStringLiteral("Verzeichnispfad zum Homeverzeichnis-Ordner nicht gefunden!") + CRLF +
                              CRLF + "Soll ich den Pfad neu anlegen?";
        QCOMPARE(s.meldungen.gezeigt.first().text, frage);
        QCOMPARE(s.meldungen.gezeigt.first().stil, 20);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Pfad nicht gefunden"));
        // Both rows share the checks below: with Yes the folder exists and the good mark shows,
        // with No it is the other way round.
        const bool ja = antwort == MB::AntwortYes;
        QCOMPARE(s.fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\Neu")), ja);
        QCOMPARE(f.picHome->isHidden(), !ja);
        QCOMPARE(f.picHomeNo->isHidden(), ja);
        // After Yes the path no longer counts as an error, so the run ends with the all-clear.
        // After No it enters the list, with the trailing backslash that is left from cutting off
        // the placeholders.
        QCOMPARE(s.meldungen.gezeigt.last().text,
                 ja ? AllesOk : QStringLiteral("Pfad: ") + CRLF + "\\\\DC01\\Homes\\Neu\\ nicht gefunden!" + CRLF);
    }

    void gruppencontainerHaeltAn()
    {
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtGruppenOU->setText(QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local"));
        // A second error behind the first: if the run went on past the group container, this
        // script would show up in a message or a mark.
        f.txtLoginskript->setText(QStringLiteral("fehlt.bat"));
        f.cmdTesten->click();
        // A message of its own and not the closing list, hence no line break at its end.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Gruppencontainer: ") + CRLF +
                                        "LDAP://OU=Gruppen,DC=schule,DC=local nicht gefunden!"});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 16);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler!"));
        QVERIFY(!f.picGruppenOUNo->isHidden());
        QCOMPARE(f.focusWidget(), f.txtGruppenOU);
        // The logon script was not looked at.
        QVERIFY(f.picLoginNo->isHidden());
        QVERIFY(f.PB1->isHidden());
        QCOMPARE(f.windowTitle(), QStringLiteral("Grundeinstellungen bearbeiten"));
        // The early end has to give back the wait cursor as well, or it would stay over the whole
        // application.
        QVERIFY(!QApplication::overrideCursor());
    }

    void sucheScheitert()
    {
        Schule s;
        s.verzeichnis->konfigurationssucheStoeren = true;
        frmEinstellungen& f = fenster();
        // A wrong container as a probe: its failure mark stays hidden below, which shows that the
        // run ended before this check reported anything.
        f.txtUserOU->setText(QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local"));
        f.cmdTesten->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        QCOMPARE(s.meldungen.gezeigt[0].text, QStringLiteral("Problem mit der MDAC-Komponente auf Ihrem Rechner!"));
        // The second message carries the error code as a decimal number in its title; its text
        // just has to be there.
        QCOMPARE(s.meldungen.gezeigt[1].titel, QString::number(AdsHr::ServerNichtErreichbar));
        QVERIFY(!s.meldungen.gezeigt[1].text.isEmpty());
        QVERIFY(f.picOUNo->isHidden());
        QVERIFY(f.PB1->isHidden());
        QCOMPARE(f.windowTitle(), QStringLiteral("Grundeinstellungen bearbeiten"));
    }

    void fehlerInReihenfolge()
    {
        Schule s;
        Modul.TerminalserverAktiv = true;
        frmEinstellungen& f = fenster();
        f.txtDC->setText(QStringLiteral("FS01"));
        f.txtUserOU->setText(QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local"));
        // The expected message looks for this script on DC01 although the field holds FS01, so the
        // server typed in does not decide where it is searched.
        f.txtLoginskript->setText(QStringLiteral("nur_fs01.cmd"));
        f.txtTerminalserverPfadHomes->setText(QStringLiteral("\\\\DC01\\TS\\Fehlt"));
        f.cmdTesten->click();
        // The list follows the order of the checks, not that of the entries above: controller,
        // user container, logon script, terminal-server path. Each finding has a heading line and
        // ends with a line break.
        QCOMPARE(s.texte(),
                 QStringList{QStringLiteral("Domänencontroller: ") + CRLF + "FS01 ist kein Domänencontroller dieser Domäne!" +
                             CRLF + "Usercontainer: " + CRLF + "LDAP://OU=Fehlt,DC=schule,DC=local nicht gefunden!" +
                             CRLF + "Loginskript: " + CRLF + "nur_fs01.cmd auf Server DC01 nicht gefunden!" + CRLF +
                             "Pfad: " + CRLF + "\\\\DC01\\TS\\Fehlt nicht gefunden!" + CRLF});
        // With several errors the focus ends on the last faulty field, and the tab page that holds
        // it comes to the front.
        QCOMPARE(f.focusWidget(), f.txtTerminalserverPfadHomes);
        QCOMPARE(f.SSTab1->currentIndex(), 1);
        QVERIFY(!f.picTSProfilOK->isHidden());
        QVERIFY(!f.picTSHomeNo->isHidden());

        // Terminal server switched off: its page keeps no mark of that test.
        f.chkTerminalserverAktiv->setChecked(false);
        // A second run in the same window: the marks of the first one must be cleared, the good
        // one for the profile path as well as the bad one for the home path.
        f.cmdTesten->click();
        for (QLabel* l : {f.picTSProfilOK, f.picTSProfilNo, f.picTSHomeOK, f.picTSHomeNo})
            QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
    }

    void servergeneration_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("generation");
        QTest::newRow("5.0") << "5.0" << "W2000";
        QTest::newRow("5.2") << "5.2" << "W2003";
        // Compared as text, 10.0 would come before 5.0 and fall into the older generation; the
        // expected result needs the numbers compared.
        QTest::newRow("10.0") << "10.0" << "W2003";
    }
    void servergeneration()
    {
        QFETCH(QString, version);
        QFETCH(QString, generation);
        Schule s;
        AdsObjekt dc = AdsBinden(LdapPfad(QStringLiteral("CN=DC01,OU=Domain Controllers,") + DomaeneDn));
        dc.Put(QStringLiteral("operatingSystemVersion"), version);
        // Put changes the object at hand and SetInfo writes it back, as in ADSI. Without it the
        // window would still read the old version.
        QVERIFY(dc.SetInfo());
        frmEinstellungen& f = fenster();
        f.cmdTesten->click();
        QCOMPARE(Modul.ServerVersion, generation);
        QCOMPARE(f.optW2000Server->isChecked(), generation == u"W2000");
        QCOMPARE(f.optW2003Server->isChecked(), generation == u"W2003");
    }

    // ------------------------------------------------------------ controller search

    void suchenNein()
    {
        Schule s;
        frmEinstellungen& f = fenster();
        const QString titel = f.windowTitle();
        // One answer is enough: No to the first question ends the search before the caption
        // changes or a server is offered.
        s.meldungen.antworten = {MB::AntwortNo};
        f.cmdHilfeDomaene->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich alle in Frage kommenden Rechner einlesen?")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 36);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("DCs im Netz suchen"));
        QCOMPARE(f.windowTitle(), titel);
        QCOMPARE(f.txtDC->text(), DC);
    }

    void suchenUeberDreiServer_data()
    {
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<int>("angeboten");
        // The answers in turn: Yes to the search, OK to the count, No to DC01, Yes to DC02. The
        // offers stop there, so two were made and DC03 is not asked about.
        QTest::newRow("Nein, Ja") << QList<int>{MB::AntwortYes, MB::AntwortOK, MB::AntwortNo, MB::AntwortYes}
                                  << "DC02" << 2;
        // Three refusals use up the servers, and the field keeps its old entry ALT.
        QTest::newRow("alle Nein") << QList<int>{MB::AntwortYes, MB::AntwortOK, MB::AntwortNo, MB::AntwortNo,
                                                 MB::AntwortNo}
                                   << "ALT" << 3;
    }
    void suchenUeberDreiServer()
    {
        QFETCH(QList<int>, antworten);
        QFETCH(QString, dc);
        QFETCH(int, angeboten);
        Schule s;
        // Together with the server the school already has, these make the three of the expected
        // count.
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=DC02"));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=DC03"));
        frmEinstellungen& f = fenster();
        const QString titel = f.windowTitle();
        // Matches none of the servers, so a field that was changed without consent can be told
        // from one left alone.
        f.txtDC->setText(QStringLiteral("ALT"));
        s.meldungen.antworten = antworten;
        f.cmdHilfeDomaene->click();
        QStringList erwartet{QStringLiteral("Soll ich alle in Frage kommenden Rechner einlesen?"),
                             QStringLiteral("3 Server in Domäne")};
        // Builds one question per expected offer, DC01, DC02 and so on, so a missing or surplus
        // question fails the comparison.
        for (int i = 1; i <= angeboten; ++i)
            erwartet << QStringLiteral("Server: DC0%1 übernehmen?").arg(i);
        QCOMPARE(s.texte(), erwartet);
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Domänencontroller auswählen"));
        QCOMPARE(s.meldungen.gezeigt.last().stil, 4);
        QCOMPARE(f.txtDC->text(), dc);
        // The wait caption goes with the search.
        QCOMPARE(f.windowTitle(), titel);
        QVERIFY(!QApplication::overrideCursor());
    }

    void betriebssystem_data()
    {
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QStringList>("texte");
        QTest::newRow("DC01") << "DC01" << QStringList{"Windows Server 2019 Standard Version: 10.0 (17763)"};
        // An empty or unknown controller gives no message at all, not even an error.
        QTest::newRow("leer") << "" << QStringList();
        QTest::newRow("unbekannt") << "NIRGENDS" << QStringList();
    }
    void betriebssystem()
    {
        QFETCH(QString, dc);
        QFETCH(QStringList, texte);
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtDC->setText(dc);
        f.cmdHilfeDC->click();
        QCOMPARE(s.texte(), texte);
    }
};

QTEST_MAIN(TestEinstellungenPruefen)
#include "tst_einstellungen_pruefen.moc"
