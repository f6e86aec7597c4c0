// The settings window's side functions on the embedded domain: the character
// proposals, the quota and terminal-server switches, the help buttons, the
// Office 365 default patterns and toggle, the two container pickers. After
// each of them the settings files and variables are as they were.
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Clicks the helper buttons and switches of the settings window and compares the fields, the
// recorded questions and the two windows they can open, help and container picker. The Schule of a
// test fills Modul and the files and takes a snapshot last; unveraendert() compares a second one
// with it, because these buttons may change what the window shows but nothing that is stored. The
// same fenster() object is handed out until it is unloaded, so its fields carry over between calls
// within a test. Answers are queued before the clicks that use them up.
const QString CRLF = QStringLiteral("\r\n");

// Stand-in help window, used only while the real one is not entered.
class ErsatzHilfe : public Fenster {
public:
    // The object names are the whole interface: steuerText finds the controls by them, so they
    // must match the names in the real window.
    ErsatzHilfe()
    {
        auto* t = new QTextEdit(this);
        t->setObjectName(QStringLiteral("txtAusgabe"));
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblHeader"));
    }
};

// Stand-in container picker, used only while the real one is not entered: its
// take-over writes the container into the field the caller tag names.
class ErsatzAuswahl : public Fenster {
public:
    // The names of the two labels, the field and the button are looked up by steuerText and
    // containerUebernehmen, so they have to stay as they are.
    ErsatzAuswahl()
    {
        for (const char* n : {"lblInfo", "lblFormular"})
            (new QLabel(this))->setObjectName(QLatin1String(n));
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("txtContainer"));
        auto* knopf = new QPushButton(this);
        knopf->setObjectName(QStringLiteral("cmdUebernehmen"));
        QObject::connect(knopf, &QPushButton::clicked, this, [this, feld] {
            // Both pickers are opened from the same window, so the window name alone could not
            // tell the two fields apart. The tag with GroupOU at its end means the group
            // container, the plain window name the user container.
            const QString ziel = Modul.AufrufendesFormular == QStringLiteral("frmEinstellungenGroupOU")
                                     ? QStringLiteral("txtGruppenOU")
                                     : Modul.AufrufendesFormular == QStringLiteral("frmEinstellungen")
                                           ? QStringLiteral("txtUserOU")
                                           : QString();
            if (QWidget* f = FensterHolen(QStringLiteral("frmEinstellungen")))
                if (auto* t = f->findChild<QLineEdit*>(ziel))
                    t->setText(feld->text());
            // Comes last: once the picker is unloaded, neither its field nor its button may be
            // used.
            FensterRegister::entladen(this);
        });
    }
};

// The text of a control; line breaks as LF, whatever the control keeps.
QString text(QWidget* w)
{
    // Plain and rich text boxes are read through their own functions, other controls such as
    // labels and line edits through their text property. A null pointer gives an empty string.
    QString t;
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        t = p->toPlainText();
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        t = e->toPlainText();
    else if (w)
        t = w->property("text").toString();
    // Expected texts that contain CRLF must be converted in the same way before they are compared,
    // as hilfe does.
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A window that is not loaded, or a control that is missing, gives an empty string, so the
// comparison in the test fails instead of crashing.
QString steuerText(const QString& fenster, const char* name)
{
    QWidget* f = FensterRegister::finden(fenster);
    return f ? text(f->findChild<QWidget*>(QLatin1String(name))) : QString();
}

// Puts the container into the picker and takes it over, as the administrator does.
void containerUebernehmen(const QString& adsPfad)
{
    QWidget* a = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
    QVERIFY(a);
    auto* feld = a->findChild<QLineEdit*>(QStringLiteral("txtContainer"));
    auto* knopf = a->findChild<QPushButton*>(QStringLiteral("cmdUebernehmen"));
    QVERIFY(feld && knopf);
    feld->setText(adsPfad);
    // The click can unload the picker, so its pointers are not used after this line.
    knopf->click();
}

// What the side functions must leave alone: the two files and the variables.
struct Stand {
    // The values are filled by position in jetzt(), so a new member has to be added there at the
    // same place.
    QByteArray ini, cfg;
    // Same type and size as the array in Modul, which is copied whole: a change to any single
    // entry makes two snapshots differ.
    std::array<QString, 151> konfiguration;
    QStringList variablen;
    static Stand jetzt(const TestDomaene& d)
    {
        const auto& m = Modul;
        // Files are compared byte by byte as they lie on disk; switches and numbers are turned
        // into text so that they fit into one list with the paths.
        return {d.ordner.lesen(QStringLiteral("Kavrilon.ini")), d.ordner.lesen(QStringLiteral("Config/default.cfg")),
                m.Konfiguration,
                {m.StandardUserOU, m.GruppenContainer, m.StandardLoginskript, m.PfadHomes, m.PfadProfile,
                 m.TerminalserverPfadHomes, m.TerminalserverPfadProfile, QString::number(m.TerminalserverAktiv),
                 QString::number(m.DiskquotaAktiviert), QString::number(m.DiskquotaKontingentMB),
                 QString::number(m.DiskquotaWarnschwelleMB), m.Domaene, m.Domaenencontroller}};
    }
    // Compares the members one by one, so one added later takes part without further code.
    bool operator==(const Stand&) const = default;
};

struct Schule : TestDomaene {
    Stand vorher;
    Schule()
    {
        AppFensterEintragen();
        SettingsFensterEintragen();
        if (!FensterartBekannt(QStringLiteral("frmHilfe")))
            FensterartEintragen(QStringLiteral("frmHilfe"), [] { return new ErsatzHilfe(); });
        if (!FensterartBekannt(QStringLiteral("frmDirectoryAuswahl")))
            FensterartEintragen(QStringLiteral("frmDirectoryAuswahl"), [] { return new ErsatzAuswahl(); });
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = QStringLiteral("DC01");
        m.AutoErkennung = false;
        // The two containers differ from each other and from the one chosen in containerwahl, so a
        // mix-up between the fields shows.
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        m.GruppenContainer = QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("login.bat");
        // Quota and terminal server start switched on, so the first click on either switch turns
        // it off.
        m.DiskquotaAktiviert = true;
        m.DiskquotaKontingentMB = 500;
        m.DiskquotaWarnschwelleMB = 450;
        m.TerminalserverAktiv = true;
        m.TerminalserverPfadHomes = QStringLiteral("\\\\TS01\\Homes$");
        m.TerminalserverPfadProfile = QStringLiteral("\\\\TS01\\Profile$");
        auto& k = m.Konfiguration;
        // The group container is held twice, as a variable and as entry 140; both get the same
        // value so that the window cannot load two different ones.
        k[140] = m.GruppenContainer;
        // Ten of these form five pairs of a switch and its pattern, for entries 121 to 130; the
        // eleventh goes to entry 131. Switches of both kinds are included, so that restoring the
        // pairs can be told from simply switching them all on.
        const char* o365[] = {"1", "SMTP:%Loginname%@gym-nord.de", "0", "SMTP:%Loginname%@gymnord.mail.schule.de",
                              "1", "%sn%", "1", "%Loginname%@gym-nord.de", "0", "%Loginname%@gym-nord.de", "1"};
        // i = 0 fills entry 121 and i = 10 entry 131.
        for (int i = 0; i < 11; ++i)
            k[121 + i] = QString::fromUtf8(o365[i]);
        m.BaumGeladen = true;
        ordner.schreiben(QStringLiteral("Kavrilon.ini"), "[Einstellungen]\r\nDomaene=SCHULE\r\n");
        QDir().mkpath(ordner.datei(QStringLiteral("Config")));
        ordner.schreiben(QStringLiteral("Config/default.cfg"), "eintrag\r\n");
        // Taken last, when files and variables are complete; a value set after this line would
        // count as a change.
        vorher = Stand::jetzt(*this);
    }
    bool unveraendert() const { return Stand::jetzt(*this) == vorher; }
};

frmEinstellungen& fenster()
{
    return Form<frmEinstellungen>();
}

} // namespace

class TestEinstellungenSeitenfunktionen : public QObject {
    Q_OBJECT

private slots:
    // Runs after the Schule of the test is gone, and makes the next test start with new windows
    // that load its own settings.
    void cleanup() { FensterRegister::alleEntladen(); }

    void vorschlaege_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("wert");
        QTest::newRow("Sonderzeichen") << "btnSonderzeichen" << "txtSonderzeichen"
                                       << "Soll ich Sonderzeichen vorschlagen?"
                                       << "Sonderzeichen" << QStringLiteral("§$%&/()=?*#+-");
        // Three groups of look-alike characters with two blanks between them; the blanks belong to
        // the value.
        QTest::newRow("Vermeiden") << "btnZeichenVermeiden" << "txtVermeiden"
                                   << "Soll ich die verwechselbaren Zeichen vorschlagen?"
                                   << "Verwechselbare Zeichen vermeiden" << "iIl1|!  :;  oO0";
    }
    void vorschlaege()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(QString, frage);
        QFETCH(QString, titel);
        QFETCH(QString, wert);
        Schule s;
        auto& f = fenster();
        auto* k = f.findChild<QToolButton*>(knopf);
        auto* t = f.findChild<QLineEdit*>(feld);
        // Something has to be in the field, or a No that empties it would go unnoticed.
        t->setText(QStringLiteral("ab"));
        // One answer per click: the first refuses and must leave the field alone, the second
        // accepts.
        s.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        k->click();
        QCOMPARE(t->text(), QStringLiteral("ab"));
        k->click();
        QCOMPARE(t->text(), wert);
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        QCOMPARE(s.meldungen.gezeigt[1].text, frage);
        QCOMPARE(s.meldungen.gezeigt[1].stil, 36);
        QCOMPARE(s.meldungen.gezeigt[1].titel, titel);
        // The proposal has reached the field, but nothing has been stored.
        QVERIFY(s.unveraendert());
    }
    void vermeidenHatFuenfzehnZeichen()
    {
        Schule s;
        s.meldungen.antworten = {MB::AntwortYes};
        fenster().btnZeichenVermeiden->click();
        // 6 characters, 2 blanks, 2 characters, 2 blanks and 3 characters make 15. The blanks
        // therefore stand at positions 6 and 10, which is checked next; a text that had lost one
        // of a pair would be too short.
        QCOMPARE(fenster().txtVermeiden->text().size(), 15);
        QCOMPARE(fenster().txtVermeiden->text().mid(6, 2), QStringLiteral("  "));
        QCOMPARE(fenster().txtVermeiden->text().mid(10, 2), QStringLiteral("  "));
    }

    void quotaSchalter()
    {
        Schule s;
        auto& f = fenster();
        // A drive other than the first, so that a list that is reset by the switch would show.
        f.Drive1->setCurrentIndex(1);
        QVERIFY(f.txtKontingent->isEnabled());
        f.chkDiskquota->click();
        QVERIFY(!f.txtKontingent->isEnabled() && !f.txtWarnschwelle->isEnabled() && !f.Drive1->isEnabled());
        // Switching off locks the fields but keeps what they hold, so switching on again brings
        // back the same numbers.
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("500"));
        f.chkDiskquota->click();
        QVERIFY(f.txtKontingent->isEnabled() && f.txtWarnschwelle->isEnabled() && f.Drive1->isEnabled());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("500"));
        QCOMPARE(f.txtWarnschwelle->text(), QStringLiteral("450"));
        // Index 1 is d:, the choice made before the two clicks.
        QCOMPARE(f.Drive1->currentText(), QStringLiteral("d:"));
        // The quota window has not come yet.
        QVERIFY(!f.cmdDiskquota->isEnabled());
        QVERIFY(s.unveraendert());
    }

    void terminalserverSchalter()
    {
        Schule s;
        auto& f = fenster();
        // A real click instead of setChecked, so that the button's own click handling is part of
        // the test.
        f.chkTerminalserverAktiv->click();
        QCOMPARE(f.lblTS->text(), QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!"));
        for (QLineEdit* t : {f.txtTerminalserverPfadHomes, f.txtTerminalserverPfadProfile}) {
            QVERIFY(!t->isEnabled());
            // A locked field takes the colour of a button as its background; switched on again it
            // must be plain white.
            QCOMPARE(t->palette().color(QPalette::Base), t->palette().color(QPalette::Button));
        }
        QVERIFY(!f.cmbHomeDrive->isEnabled());
        // The paths stay readable while they are locked and are not emptied.
        QCOMPARE(f.txtTerminalserverPfadHomes->text(), QStringLiteral("\\\\TS01\\Homes$"));
        f.chkTerminalserverAktiv->click();
        QCOMPARE(f.lblTS->text(),
                 QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!"));
        for (QLineEdit* t : {f.txtTerminalserverPfadHomes, f.txtTerminalserverPfadProfile}) {
            QVERIFY(t->isEnabled());
            QCOMPARE(t->palette().color(QPalette::Base), QColor(Qt::white));
        }
        QVERIFY(f.cmbHomeDrive->isEnabled());
        QCOMPARE(f.txtTerminalserverPfadProfile->text(), QStringLiteral("\\\\TS01\\Profile$"));
        QVERIFY(s.unveraendert());
    }

    // The rows differ in the end of the question and in the values for an empty and a filled box.
    // For three of them both values are the same; Proxy and Target give a pattern with first and
    // last name to an empty box and one with the login name to a filled box.
    void vorgaben_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schluss");
        QTest::addColumn<QString>("wennLeer");
        QTest::addColumn<QString>("ersetzen");
        // The common end of the question. The UPN row has its own, which also names the default
        // value.
        const QString e = QStringLiteral(" mit dem Defaultwert ersetzen?");
        // The part in angle brackets is expected in the field exactly as written; it is not
        // replaced by a domain.
        const QString login = QStringLiteral("%Loginname%@<domainname>");
        QTest::newRow("UPN") << "cmdDefaultUPN" << "txtUPN" << "UserPrincipalName Office365"
                             << " mit dem Defaultwert %Loginname%@<domainname> ersetzen?" << login << login;
        QTest::newRow("Mail") << "cmdDefaultMail" << "txtMailaddress" << "Mailadresse Office365" << e << login
                              << login;
        QTest::newRow("Nickname") << "cmdDefaultNickname" << "txtMailNickname" << "MailNickname Office365" << e
                                  << "%givenName%.%sn%" << "%givenName%.%sn%";
        QTest::newRow("Proxy") << "cmdDefaultProxy" << "txtProxyaddress" << "Proxyaddress Office365" << e
                               << "SMTP:%givenName%.%sn%@<domainname>" << "SMTP:%Loginname%@<domainname>";
        QTest::newRow("Target") << "cmdDefaultTarget" << "txtTargetaddress" << "Targetaddress Office365" << e
                                << "SMTP:%givenName%.%sn%@<Domain>.mail.schule.de"
                                << "SMTP:%Loginname%@<Domain>.mail.schule.de";
    }
    void vorgaben()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(QString, titel);
        QFETCH(QString, schluss);
        QFETCH(QString, wennLeer);
        QFETCH(QString, ersetzen);
        Schule s;
        auto& f = fenster();
        auto* k = f.findChild<QToolButton*>(knopf);
        auto* t = f.findChild<QLineEdit*>(feld);
        // The names come from the data rows, so a misspelled one is caught here and not as a crash
        // at the first click.
        QVERIFY(k && t);
        QCOMPARE(k->toolTip(), QStringLiteral("Default-Einstellung setzen"));

        // Empty box: short question without icon; No keeps it empty, Yes fills.
        t->clear();
        s.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        k->click();
        QCOMPARE(t->text(), QString());
        k->click();
        QCOMPARE(t->text(), wennLeer);
        // The first answer leaves the box empty, so both clicks must ask the same short question.
        for (const auto& g : s.meldungen.gezeigt) {
            QCOMPARE(g.text, QStringLiteral("Soll ich den Defaultwert setzen?"));
            QCOMPARE(g.stil, 4);
            QCOMPARE(g.titel, titel);
        }

        // Filled box: the old text between two line breaks, stop icon.
        s.meldungen.gezeigt.clear();
        // The question quotes this entry, so it has to reappear there unchanged.
        t->setText(QStringLiteral("alt@gym-nord.de"));
        // The answers for the empty box are used up, so the filled box gets its own two.
        s.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        k->click();
        QCOMPARE(t->text(), QStringLiteral("alt@gym-nord.de"));
        k->click();
        QCOMPARE(t->text(), ersetzen);
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        for (const auto& g : s.meldungen.gezeigt) {
            // The closing part comes from the data row: the UPN button names its default here, the
            // others do not.
            QCOMPARE(g.text, QStringLiteral("Soll ich den vorhandenen Eintrag ") + CRLF +
                                 QStringLiteral("alt@gym-nord.de") + CRLF + schluss);
            // The 4 of the short question plus 16 for the stop icon.
            QCOMPARE(g.stil, 20);
            QCOMPARE(g.titel, titel);
        }
        QVERIFY(s.unveraendert());
    }

    // The rows hold just the beginning of each help text, as far as it is needed to tell the texts
    // apart; hilfeSchlusssatz looks at the end of one of them.
    void hilfe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("UserOU") << "cmdHilfeUserOU" << "Standard-OU-Useranlage"
                                << "Legt die Grund-OU fest, in der User und evtl. Klassen-OU abgelegt werden";
        QTest::newRow("Login") << "cmdHilfeLogin" << "Standard-Loginskript"
                               << "Legt das Standard-Loginskript der User fest. (Muss in Freigabe Netlogon liegen)";
        QTest::newRow("GroupOU") << "cmdHilfeGroupOU" << "Standard-OU-Gruppenanlage"
                                 << "Legt die Grund-OU fest, in der neue Gruppen abgelegt werden";
        QTest::newRow("History") << "cmdHistory" << "Kennwordchronik"
                                 << "Legt die Anzahl eindeutiger neuer Kennwörter fest,";
        QTest::newRow("Laenge") << QStringLiteral("cmdPasswortlänge")
                                << "Mindest-Kennwortlänge (MinPasswordLength)"
                                << "Legt die Mindestanzahl der Zeichen fest,";
        QTest::newRow("Fehleingaben") << "cmdFehleingaben" << "Kontensperrungsschwelle (MaxBadPasswordsAllowed)"
                                      << "Legt die Anzahl der fehlgeschlagenen Anmeldeversuche fest,";
        QTest::newRow("Alter") << "cmdPasswortalter" << "Max. Passwortalter (MaxPasswordAge)"
                               << "Legt fest, wie lange (in Tagen)";
        QTest::newRow("Intervall") << "cmdZeitintervall" << "Kontosperrdauer (AutoUnlockInterval)"
                                   << "Legt fest, wie lange (in Minuten)";
        QTest::newRow("Ruecksetzung") << QStringLiteral("cmdRücksetzung") << "Zurücksetzungsdauer"
                                      << "Legt fest, wie viele Minuten";
        QTest::newRow("UPN") << "cmdUPN" << "UserPrincipalName Office365 (verpflichtend zur Synchronisation)"
                             << "Der UserPrincipalName ist das wichtigste Kriterium";
        QTest::newRow("Proxy") << "cmdProxyaddress" << "Proxyaddresse Office365 (notwendig zur Synchronisation)"
                               << "Die Proxyaddresse ist notwendig für die  Synchronisation";
        // This beginning runs over a line break, which the test turns into LF before it compares.
        QTest::newRow("Mail") << "cmdMailadress" << "Mailadresse des Userobjektes"
                              << "Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers\r\nAnsonsten";
        QTest::newRow("Nickname") << "cmdMailNickname" << "MailNickname Exchange (notwendig nur bei lokalem Exchange)"
                                  << "Ein MailNickname ist nur bei lokalem Exchangeserver notwendig.\r\n";
        QTest::newRow("Target") << "cmdTargetaddress" << "Targetaddress Office365 (nicht verpflichtend)"
                                << "SMTP-Adresse des Azure-AD-Kontos (zur Weiterleitung auf "
                                   "<IhreDomain>.mail.schule.de)";
    }
    void hilfe()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, kopf);
        QFETCH(QString, anfang);
        Schule s;
        auto& f = fenster();
        // A first help button, then the one of the row: one window, the last texts.
        f.cmdHilfeGroupOU->click();
        QWidget* erste = FensterRegister::finden(QStringLiteral("frmHilfe"));
        QVERIFY(erste);
        // Counted after the first help button, so the second one may not add a window.
        const auto geladen = FensterRegister::geladene().size();
        auto* k = f.findChild<QToolButton*>(knopf);
        QVERIFY(k && k->isEnabled());
        // In the row GroupOU this is the button already pressed, so that row covers asking for the
        // same help twice.
        k->click();
        // The same pointer as before: the window was filled anew and not replaced.
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmHilfe")), erste);
        QCOMPARE(FensterRegister::geladene().size(), geladen);
        QVERIFY(erste->isVisible());
        QCOMPARE(steuerText(QStringLiteral("frmHilfe"), "lblHeader"), kopf);
        QVERIFY2(steuerText(QStringLiteral("frmHilfe"), "txtAusgabe").startsWith(anfang.replace(CRLF, QStringLiteral("\n"))),
                 qPrintable(steuerText(QStringLiteral("frmHilfe"), "txtAusgabe")));
        // The help text takes no typing.
        auto* text = erste->findChild<QPlainTextEdit*>(QStringLiteral("txtAusgabe"));
        QVERIFY(text);
        // Compared in full afterwards: typed letters or a deletion would both change it.
        const QString vorher = text->toPlainText();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(text->toPlainText(), vorher);
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QVERIFY(s.unveraendert());
    }
    void hilfeSchlusssatz()
    {
        Schule s;
        // Checks the last sentence, which shows that the long text arrives whole; the data rows
        // would not notice a text cut off after its beginning.
        fenster().cmdUPN->click();
        QVERIFY(steuerText(QStringLiteral("frmHilfe"), "txtAusgabe")
                    .endsWith(QStringLiteral("von Microsoft 365 verifiziert ist. @schule.local geht nicht, @schule.de "
                                             "geht, muss aber vom Hosting-Administrator der Internetdomäne mit "
                                             "DNS-MX-Einträgen bei Microsoft angemeldet werden.")));
    }
    void pfadhilfenOeffnenNichts()
    {
        Schule s;
        // These two buttons take the click without opening the help window.
        fenster().cmdHilfeHome->click();
        fenster().cmdHilfeProfil->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmHilfe")));
        QVERIFY(s.unveraendert());
    }

    void umschalter()
    {
        Schule s;
        auto& f = fenster();
        auto& k = Modul.Konfiguration;
        // Loaded with Office 365 on; the first click still switches on. Cancel:
        // caption, look and the check box change, the pairs stay.
        f.txtUPN->setText(QStringLiteral("anders"));
        // The answer decides about the five pairs alone. Caption, pressed look and the Office 365
        // check box follow the click whatever the answer is, as the steps below show for Cancel
        // and No.
        s.meldungen.antworten = {MB::AntwortCancel};
        f.cmdToggleOnOFF->click();
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
        QVERIFY(f.cmdToggleOnOFF->isChecked());
        // The window keeps the switch state in this property as well; it must agree with caption
        // and look.
        QCOMPARE(f.cmdToggleOnOFF->property("ein").toBool(), true);
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        // Still the text typed before the click, not the pattern from entry 130.
        QCOMPARE(f.txtUPN->text(), QStringLiteral("anders"));
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"));
        QCOMPARE(s.meldungen.gezeigt.last().stil, 3);
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Einstellungen setzen"));

        // Off with No: the pairs stay, the check box is cleared.
        s.meldungen.antworten = {MB::AntwortNo};
        f.cmdToggleOnOFF->click();
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("De-Aktiviert"));
        QVERIFY(!f.cmdToggleOnOFF->isChecked());
        QCOMPARE(f.cmdToggleOnOFF->property("ein").toBool(), false);
        QVERIFY(!f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.txtUPN->text(), QStringLiteral("anders"));
        QCOMPARE(s.meldungen.gezeigt.last().text,
                 QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"));
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Einstellungen zurücksetzen"));

        // On, then off with Yes: all five pairs cleared and disabled.
        s.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        f.cmdToggleOnOFF->click();
        // Typed after switching on, so that the last step can show where the restored text comes
        // from: entry 126 holds %sn%, not this.
        f.txtMailNickname->setText(QStringLiteral("gezeigt"));
        f.cmdToggleOnOFF->click();
        // The order is that of the entries in Modul.Konfiguration: pair i has its switch at 121 +
        // 2i and its text at 122 + 2i. The loop further down relies on it, so the two arrays and
        // the entries must keep the same order.
        QCheckBox* kaesten[] = {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN};
        QLineEdit* felder[] = {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!kaesten[i]->isChecked());
            QVERIFY(!felder[i]->isEnabled());
            QVERIFY(felder[i]->text().isEmpty());
        }
        // On with Yes: from entries 121 to 130, not from what was shown.
        s.meldungen.antworten = {MB::AntwortYes};
        f.cmdToggleOnOFF->click();
        for (int i = 0; i < 5; ++i) {
            // Example with i = 2: entry 125 is 1 and entry 126 is %sn%, so the MailNickname box is
            // ticked and shows %sn%.
            QCOMPARE(kaesten[i]->isChecked(), k[121 + 2 * i] == QStringLiteral("1"));
            // Unlocked even where the pair's own switch is 0, as for Target with entry 123.
            QVERIFY(felder[i]->isEnabled());
            QCOMPARE(felder[i]->text(), k[122 + 2 * i]);
        }
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        QVERIFY(f.cmdToggleOnOFF->isChecked());
        QVERIFY(s.unveraendert());
    }
    // A new window object must start from the beginning: its first click switches on. If the state
    // outlived the window, the second click here would switch off and the caption would read
    // De-Aktiviert.
    void umschalterZustandJeFensterobjekt()
    {
        Schule s;
        // One Cancel for each of the two clicks.
        s.meldungen.antworten = {MB::AntwortCancel, MB::AntwortCancel};
        fenster().cmdToggleOnOFF->click();
        FensterRegister::alleEntladen();
        fenster().cmdToggleOnOFF->click();
        QCOMPARE(fenster().cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
    }

    void containerwahl_data()
    {
        QTest::addColumn<bool>("gruppen");
        QTest::newRow("User") << false;
        QTest::newRow("Gruppen") << true;
    }
    void containerwahl()
    {
        QFETCH(bool, gruppen);
        Schule s;
        auto& f = fenster();
        // Both fields are remembered, because the one that was not asked for must keep its value.
        const QString user = f.txtUserOU->text();
        const QString gruppe = f.txtGruppenOU->text();
        QVERIFY(f.cmdOU_Anlegen->isEnabled() && f.cmdOU_Gruppen->isEnabled());
        (gruppen ? f.cmdOU_Gruppen : f.cmdOU_Anlegen)->click();
        // The tag has to be set by the time the picker is open, as the take-over reads it to find
        // the field.
        QCOMPARE(Modul.AufrufendesFormular,
                 gruppen ? QStringLiteral("frmEinstellungenGroupOU") : QStringLiteral("frmEinstellungen"));
        // The label names the window in both cases, unlike the tag, which tells users and groups
        // apart.
        QCOMPARE(steuerText(QStringLiteral("frmDirectoryAuswahl"), "lblFormular"), QStringLiteral("frmEinstellungen"));
        QCOMPARE(steuerText(QStringLiteral("frmDirectoryAuswahl"), "lblInfo"),
                 gruppen ? QStringLiteral("Organisationseinheit (Container) für die anzulegenden Gruppen wählen")
                         : QStringLiteral("Organisationseinheit (Container) für die importierten User wählen"));
        const QString gewaehlt = QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local");
        containerUebernehmen(gewaehlt);
        // The two lines belong together: the chosen container reaches its own field, and the other
        // field still has its old text.
        QCOMPARE(f.txtUserOU->text(), gruppen ? user : gewaehlt);
        QCOMPARE(f.txtGruppenOU->text(), gruppen ? gewaehlt : gruppe);
        // Taking over fills the field; StandardUserOU, GruppenContainer and entry 140 still hold
        // the old containers.
        QVERIFY(s.unveraendert());
    }
};

QTEST_MAIN(TestEinstellungenSeitenfunktionen)
#include "tst_einstellungen_seitenfunktionen.moc"
