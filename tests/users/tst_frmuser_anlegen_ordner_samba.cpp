// The steps of the create button after the account options against the Samba
// domain controller of the test script, in an OU of the test's own: groups,
// terminal-server values and Office 365. No folder is created: the boxes that
// ask for folders are cleared.
#include "frmuser_anlegen.h"
#include "support/sambatest.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/aktionslog.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/terminalserver.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/frmUser.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"
#include "users/users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>

// Creates Lena Krause of class 7b through the form and reads the account back from a live domain
// over LDAP and WinNT paths. init() sets up the connection and the OU, then fills the form with
// folder creation, share and quota switched off. The one test adds the login, a group,
// terminal-server paths and mail addresses, clicks create and compares the directory and the debug
// log with the expected values. Names contain the fixture's kennung, and for the terminal-server
// values two outcomes are accepted, depending on what the server takes. cleanup() unloads the
// windows before the fixture is released.
class TstFrmUserAnlegenOrdnerSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    // Borrowed from the window register; valid from init() until cleanup() unloads the windows.
    frmUser* f = nullptr;

    void anlegen() { AnlegenKlicken(*f); }

    // last() must not be called on an empty list, so a run without any box gives an empty text,
    // which then fails the comparison in the test.
    QString letzteMeldung() const
    {
        return m_s->meldungen->gezeigt.isEmpty() ? QString() : m_s->meldungen->gezeigt.last().text;
    }

    // Expects the account under CN=login directly in the test's OU, so it is of use only after the
    // click. Each call binds anew instead of reusing an object from before the run.
    AdsObjekt user(const QString& login) const
    {
        return AdsBinden(QStringLiteral("LDAP://CN=") + login + QLatin1Char(',') + m_s->ouDn());
    }

private slots:
    void init()
    {
        // Has to come first: the lines below already use the folder, the messages and the OU of
        // the fixture.
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("einzeluser"), .domaene = true);
        QVERIFY(!AktionsdatenbankEinrichten(*m_s->ordner).isEmpty());
        UsersFensterEintragen();

        f = &Form<frmUser>();
        m_s->meldungen->gezeigt.clear();
        f->txtContainer->setText(m_s->ouPfad());
        f->txtVorname->setText(QStringLiteral("Lena"));
        f->txtNachname->setText(QStringLiteral("Krause"));
        f->txtKlasse->setText(QStringLiteral("7b"));
        f->txtGeboren->setText(QStringLiteral("14.05.2012"));
        f->txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
        f->txtDisplayname->setText(QStringLiteral("%Nachname%, %Vorname%"));
        f->txtLoginskript->setText(QStringLiteral("schueler.cmd"));
        f->cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
        f->txtHome->setText(QStringLiteral("\\\\SRV01\\Homes\\%Klasse%\\%username%"));
        f->optNoShare->setChecked(true);
        // The home path above may name a server that need not exist, because with this box off the
        // path is only a value for the account. The shared profile chosen below does the same for
        // the profile path.
        f->chkCreateHome->setChecked(false);
        f->txtProfil->setText(QStringLiteral("\\\\SRV01\\Profile\\%Klasse%\\%Username%"));
        f->optGemeinsamesProfil->setChecked(true);
        f->txtExpiration->clear();
        f->chkDiskquota->setChecked(false);
        f->lstZugriffGruppen->clear();
        f->lstExportGruppen->clear();
        f->txtTSHomePfad->clear();
        f->txtTSProfilPfad->clear();
        f->chkTSHomeAnlegen->setChecked(false);
        f->chkTSProfilanlegen->setChecked(false);
        f->chkOffice365_aktivieren->setChecked(false);
        f->chkPW_aendern->setChecked(false);
        f->chkPW_laeuftnieab->setChecked(false);
        f->chkPW_naechstesLogin->setChecked(false);
        f->optKonto_Aktiviert->setChecked(true);
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        f = nullptr;
        m_s.reset();
    }

    // Groups after the class replacement, the terminal-server values and the
    // Office 365 attributes (this schema has no targetAddress and no
    // mailNickname: their failures are logged, the run goes on).
    void gruppenTerminalserverOffice365()
    {
        // A login must be unique in the whole domain and not just in the OU, so the kennung is
        // built into the names of the user and the group.
        const QString login = QStringLiteral("e") + m_s->kennung + QStringLiteral("d");
        // Ends in 7b, the class in the form, so that the list entry "g", kennung, %Klasse% further
        // down expands to exactly this name.
        const QString gruppe = QStringLiteral("g") + m_s->kennung + QStringLiteral("7b");
        AdsObjekt g =
            AdsBinden(m_s->ouPfad()).Create(QStringLiteral("group"), QStringLiteral("CN=") + gruppe);
        // Create() and Put() only prepare the object. SetInfo() sends it to the server, so this
        // name has to be set before that call.
        g.Put(QStringLiteral("sAMAccountName"), gruppe);
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        f->txtLoginname->setText(login);
        f->lstExportGruppen->addItem(QStringLiteral("g") + m_s->kennung + QStringLiteral("%Klasse%"));
        f->txtTSHomePfad->setText(QStringLiteral("\\\\TS01\\Homes\\%OU%\\%Username%"));
        f->txtTSProfilPfad->setText(QStringLiteral("\\\\TS01\\Profile\\%Klasse%\\%username%"));
        f->cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        f->optTSerlauben->setChecked(true);
        f->chkOffice365_aktivieren->setChecked(true);
        f->txtMailaddress->setText(QStringLiteral("%Vorname%.%Nachname%@gymnasium-am-see.de"));
        f->txtMailNickname->setText(QStringLiteral("%Vorname%.%Nachname%"));
        f->txtTargetaddress->setText(QStringLiteral("SMTP:%Loginname%@gymamsee.mail.onmicrosoft.com"));
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%Vorname%.%Nachname%@gymnasium-am-see.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@gymnasium-am-see.de"));
        anlegen();
        // The success message is expected even though two Office 365 attributes, and perhaps the
        // terminal-server values, cannot be written: such failures go to the log and not into the
        // error count.
        QCOMPARE(letzteMeldung(), QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt"));

        QVERIFY(AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + gruppe +
                          QStringLiteral(",group"))
                    .IsMember(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login));

        QCOMPARE(Modul.Terminalserver, AdsSystemInformation().DomainDNSName);
        const QString pfad = user(login).ADsPath();
        // The bare OU name: the part before the first comma, without its first three characters.
        // "OU=abc,DC=x" gives "OU=abc" and then "abc".
        const QString ou = m_s->ouDn().section(QLatin1Char(','), 0, 0).mid(3);
        const QString log = DebuglogText();
        // Either the refusal is logged with this user's path, or the values must be there and
        // correct. A write that fails without a log entry ends in the second branch and fails
        // there.
        if (log.contains(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: "))) {
            // This Samba refuses userParameters over LDAP: the step is logged.
            QVERIFY(log.contains(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") +
                                 pfad));
        } else {
            const TerminalserverEinstellungen e =
                TerminalserverWerteLesen(AdsBinden(pfad).Get(QStringLiteral("userParameters")).toString());
            QCOMPARE(e.TerminalServicesHomeDirectory,
                     QStringLiteral("\\\\TS01\\Homes\\") + ou + u'\\' + login);
            // The profile path was entered with %Klasse%, yet the OU name is expected and not 7b:
            // in terminal-server paths the placeholder follows the container.
            QCOMPARE(e.TerminalServicesProfilePath,
                     QStringLiteral("\\\\TS01\\Profile\\") + ou + u'\\' + login);
            QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("T:"));
            QVERIFY(e.AllowLogon);
        }

        AdsObjekt u = user(login);
        QCOMPARE(u.Get(QStringLiteral("mail")).toString(), QStringLiteral("Lena.Krause@gymnasium-am-see.de"));
        QCOMPARE(u.Get(QStringLiteral("userPrincipalName")).toString(),
                 login + QStringLiteral("@gymnasium-am-see.de"));
        // proxyAddresses can hold several values, so it is read as a list. value(0) on an empty
        // list gives an empty text and so a failed comparison.
        QCOMPARE(u.GetEx(QStringLiteral("proxyAddresses")).value(0).toString(),
                 QStringLiteral("SMTP:Lena.Krause@gymnasium-am-see.de"));
        // Both refusals must be logged with the login. The checks above show that they did not
        // keep mail, userPrincipalName and proxyAddresses from being written.
        QVERIFY2(log.contains(QStringLiteral("Fehler setzen Targetaddress - ") + login), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Fehler setzen MailNickname - ") + login), qPrintable(log));
    }
};

// Defines a main() of its own, so this test has to be built as a separate program from the one for
// the embedded server.
QTEST_MAIN(TstFrmUserAnlegenOrdnerSamba)
#include "tst_frmuser_anlegen_ordner_samba.moc"
