// The password reset window against the embedded domain and, when the test
// script started one, the Samba domain controller: mismatch, the question
// about an empty password, unknown and unusable names, the log line with a
// fixed clock (plain and scrambled), a password the policy refuses, and the
// log file created by a click that ends early.
#include "../platform/ldap/hlp_samba.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"
#include "users/frmPasswort.h"
#include "users/users.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// log() reads this relative path, while the existence checks use PasswortlogPfad(); both have to
// mean the same file.
const QString kLog = QStringLiteral("Logs/Passwort/Passwoerter.txt");

// Builds the operator field from the current user and computer name, so the expected log lines
// hold on whichever machine runs the test. It is encoded as ANSI because the log is compared byte
// by byte.
QByteArray bediener()
{
    return AnsiKodieren(AngemeldeterUser() + QStringLiteral(" auf ") + Rechnername());
}

// Tries a real logon at the backend in use, embedded or Samba. The tests thus learn from the
// directory whether a password was changed and do not rely on the window's message.
bool kennwortPasst(const QString& login, const QString& kennwort)
{
    return AdsBackendAktuell()->anmelden(QString(), login, kennwort).ok();
}

} // namespace

// The tests create an account, fill in the window with fenster() and click. They then check four
// places: the recorded messages, whether the window is still loaded, which password logs on, and
// the raw log. The fixed clock set in init() makes the log line predictable to the second.
class TstPasswort : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Distinguished name of the container for the test accounts, without an LDAP prefix; code that
    // binds to an account adds it through LdapPfad(). It depends on the domain and is therefore
    // set in init().
    QString m_usersDn;

    // Shows the window first and fills the fields afterwards, so the values given here replace
    // whatever opening put there. A click can unload the window, and the returned reference must
    // not be used after that.
    frmPasswort& fenster(const QString& login, const QString& pw1, const QString& pw2)
    {
        auto* w = qobject_cast<frmPasswort*>(FensterHolen(QStringLiteral("frmPasswort")));
        Q_ASSERT(w);
        w->show();
        w->txtUsername->setText(login);
        w->txtPW1->setText(pw1);
        w->txtPW2->setText(pw2);
        return *w;
    }

    // finden() only looks the window up and does not open it as FensterHolen() would, so this can
    // be asked after a click without changing the answer.
    static bool geladen() { return FensterRegister::finden(QStringLiteral("frmPasswort")) != nullptr; }

    // Returns the raw bytes, so comparisons cover encoding, separators and the closing CR LF.
    QByteArray log() const { return m_dom->ordner.lesen(kLog); }

    void userAnlegen(const QString& login, const QString& kennwort)
    {
        // The password is set before the account is enabled, because a directory with a password
        // policy can refuse to enable an account that has none. The && chain stops at the first
        // failing step, whose reason then appears in the test output.
        AdsObjekt u = ObjektAnlegen(m_usersDn, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        QVERIFY2(u.SetPassword(kennwort) && u.setAccountDisabled(false) && u.SetInfo(), qPrintable(u.Fehlertext()));
    }

private slots:
    void init()
    {
        // The domain has to exist first: the next two lines ask it for its name and its
        // distinguished name.
        m_dom = std::make_unique<TestDomaene>();
        Modul.Domaene = AngemeldeteDomaene();
        m_usersDn = QStringLiteral("CN=Users,") + AdsSystemInformation().DomainDN;
        UsersFensterEintragen();
        // Fixes the log's clock at 2 March 2024, 08:05:03, which appears in the log as
        // 2024_03_02__08:05:03.
        PasswortlogUhrSetzen([] { return QDateTime(QDate(2024, 3, 2), QTime(8, 5, 3)); });
    }

    void cleanup()
    {
        // Takes the fixed clock away again, as it is set outside the test object and would outlive
        // this test. The windows then go before the domain they work on.
        PasswortlogUhrSetzen({});
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void steuerelemente()
    {
        frmPasswort& w = fenster({}, {}, {});
        QCOMPARE(w.windowTitle(), QStringLiteral("Vergessenes Passwort neu setzen"));
        QCOMPARE(w.txtPW1->echoMode(), QLineEdit::Password);
        QCOMPARE(w.txtPW2->echoMode(), QLineEdit::Password);
        // Looks the button up by its object name, which is spelled with "ü", while the member is
        // called cmdZurueck.
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdZurück")));
        // The two trailing spaces belong to the caption and are compared as well.
        QCOMPARE(w.cmdSetzen->text(), QStringLiteral("Passwort setzen  "));
        // The cursor waits in the first password field because the login name is usually filled in
        // by the caller, as hauptmenue() shows.
        QCOMPARE(w.focusWidget(), w.txtPW1);
    }

    void erfolg_data()
    {
        QTest::addColumn<bool>("verschluesseln");
        QTest::newRow("klar") << false;
        QTest::newRow("verschluesselt") << true;
    }

    void erfolg()
    {
        QFETCH(bool, verschluesseln);
        Modul.PasswoerterVerschluesseln = verschluesseln;
        userAnlegen(QStringLiteral("weber.jonas"), QStringLiteral("Alt-Kennwort1"));
        const AdsObjekt vorher = AdsBinden(LdapPfad(QStringLiteral("CN=weber.jonas,") + m_usersDn));
        // Keeps the account flags from before the reset, so the test can show that setting a
        // password leaves them untouched.
        const qlonglong uac = AdsBinden(vorher.ADsPath()).Get(QStringLiteral("userAccountControl")).toLongLong();

        frmPasswort& w = fenster(QStringLiteral("weber.jonas"), QStringLiteral("Neu;Start7"), QStringLiteral("Neu;Start7"));
        w.cmdSetzen->click();

        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().text, QStringLiteral("Kennwort geändert."));
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Kavrilon"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 0);
        QVERIFY(!geladen());
        // Both directions are checked: the new password has to log on and the old one must no
        // longer do so.
        QVERIFY(kennwortPasst(QStringLiteral("weber.jonas"), QStringLiteral("Neu;Start7")));
        QVERIFY(!kennwortPasst(QStringLiteral("weber.jonas"), QStringLiteral("Alt-Kennwort1")));
        // Binds again so that the flags and the expiry state are read as they are after the click.
        AdsObjekt nachher = AdsBinden(vorher.ADsPath());
        QCOMPARE(nachher.Get(QStringLiteral("userAccountControl")).toLongLong(), uac);
        QVERIFY(!nachher.PasswordExpired());

        // In the plain case the ";" of the password goes into the line unescaped, so the line has
        // one separator more than it has field boundaries. In the scrambled case the expected
        // field is computed with the same key.
        const QByteArray feld3 = verschluesseln ? AnsiKodieren(PasswortVerschluesseln(QStringLiteral("Neu;Start7"),
                                                                                       PasswortlogSchluesselAktuell()))
                                                : QByteArray("Neu;Start7");
        QCOMPARE(log(), "2024_03_02__08:05:03;weber.jonas;" + feld3 + ";erfolgreich gesetzt!;" + bediener() +
                            ";Kavrilon\r\n");
    }

    void vertippt()
    {
        userAnlegen(QStringLiteral("klein.lea"), QStringLiteral("Alt-Kennwort1"));
        // Without this check, finding the file after the click would not prove that the click
        // created it.
        QVERIFY(!QFile::exists(PasswortlogPfad()));
        // The two entries differ only in the case of the first letter, which must already count as
        // a mismatch.
        frmPasswort& w = fenster(QStringLiteral("klein.lea"), QStringLiteral("Herbst2024"), QStringLiteral("herbst2024"));
        w.cmdSetzen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().text, QStringLiteral("Sie haben sich vertippt."));
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Passwörter stimmen nicht überein"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 64);
        // After a mismatch the window stays open with its input, so the user can correct it; the
        // directory has not been touched.
        QVERIFY(geladen());
        QCOMPARE(w.txtPW1->text(), QStringLiteral("Herbst2024"));
        QVERIFY(kennwortPasst(QStringLiteral("klein.lea"), QStringLiteral("Alt-Kennwort1")));
        // The log was opened first: the file exists, without a line.
        QVERIFY(QFile::exists(PasswortlogPfad()));
        QCOMPARE(log(), QByteArray());
    }

    // The numbers are the message box results the test plays back: 7 answers the question with no,
    // 6 with yes.
    void leeresPasswort_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("nein") << 7;
        QTest::newRow("ja") << 6;
    }

    void leeresPasswort()
    {
        QFETCH(int, antwort);
        // The domain's policy allows empty passwords here.
        AdsObjekt dom = AdsBinden(LdapPfad(AdsSystemInformation().DomainDN));
        // Without this the domain's minimum length could refuse the empty password, and the "ja"
        // row would test the policy instead of the question.
        dom.Put(QStringLiteral("minPwdLength"), 0);
        QVERIFY2(dom.SetInfo(), qPrintable(dom.Fehlertext()));
        userAnlegen(QStringLiteral("sommer.tim"), QStringLiteral("Alt-Kennwort1"));

        // The answer has to be in place before the click, because the question is asked while the
        // click is being handled.
        m_dom->meldungen.antworten = {antwort};
        frmPasswort& w = fenster(QStringLiteral("sommer.tim"), {}, {});
        w.cmdSetzen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.first().text,
                 QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 36);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Ohne Passwort"));
        // A "no" ends the reset after the question: there is no second message, the window stays
        // open, the old password still works and the log has no line.
        if (antwort == 7) {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QVERIFY(geladen());
            QVERIFY(kennwortPasst(QStringLiteral("sommer.tim"), QStringLiteral("Alt-Kennwort1")));
            QCOMPARE(log(), QByteArray());
        } else {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 2);
            QCOMPARE(m_dom->meldungen.gezeigt.at(1).text, QStringLiteral("Kennwort geändert."));
            QVERIFY(!geladen());
            QVERIFY(kennwortPasst(QStringLiteral("sommer.tim"), QString()));
            // The empty password leaves its field empty, so two separators stand side by side
            // after the login name.
            QCOMPARE(log(), "2024_03_02__08:05:03;sommer.tim;;erfolgreich gesetzt!;" + bediener() + ";Kavrilon\r\n");
        }
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("kennwort");
        // The directory's reason follows "Fehler!" on its own line.
        QTest::addColumn<QString>("grund");
        const QString unbekannt = QStringLiteral("Der Benutzername konnte nicht gefunden werden.");
        // No exact text is expected here; an empty "grund" makes the test check only that some
        // reason follows.
        QTest::newRow("unbekannt") << QStringLiteral("gibt.es.nicht") << QStringLiteral("Gutes-Kennwort7")
                                   << QString();
        // This name and the next contain the existing login koch.ben next to a "/" or ",". If only
        // part of the name were used, the reset could hit that account, which the logon with the
        // old password at the end of the test would reveal.
        QTest::newRow("schraegstrich") << QStringLiteral("DC01/koch.ben") << QStringLiteral("Gutes-Kennwort7")
                                       << unbekannt;
        QTest::newRow("komma") << QStringLiteral("koch.ben,group") << QStringLiteral("Gutes-Kennwort7") << unbekannt;
        QTest::newRow("leer") << QString() << QStringLiteral("Gutes-Kennwort7") << unbekannt;
        // The only row with a valid account name, so the refusal comes from the password itself.
        QTest::newRow("richtlinie") << QStringLiteral("koch.ben") << QStringLiteral("abc")
                                    << QStringLiteral("Das Kennwort entspricht nicht den Anforderungen der "
                                                      "Kennwortrichtlinie. Überprüfen Sie die minimale "
                                                      "Kennwortlänge, die Komplexität des Kennworts und die "
                                                      "Anforderungen bezüglich früherer Kennwörter.");
    }

    void fehler()
    {
        QFETCH(QString, login);
        QFETCH(QString, kennwort);
        QFETCH(QString, grund);
        userAnlegen(QStringLiteral("koch.ben"), QStringLiteral("Alt-Kennwort1"));
        frmPasswort& w = fenster(login, kennwort, kennwort);
        w.cmdSetzen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        const QString text = m_dom->meldungen.gezeigt.first().text;
        // "Fehler!" plus CR LF is 9 characters long, so a length above 12 means that at least 4
        // characters of reason follow.
        QVERIFY2(text.startsWith(QStringLiteral("Fehler!\r\n")) && text.size() > 12, qPrintable(text));
        if (!grund.isEmpty())
            QCOMPARE(text, QStringLiteral("Fehler!\r\n") + grund);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QString());
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 0);
        // Unlike a mismatch, an error from the directory closes the window, and the log stays
        // without a line.
        QVERIFY(!geladen());
        QVERIFY(kennwortPasst(QStringLiteral("koch.ben"), QStringLiteral("Alt-Kennwort1")));
        QCOMPARE(log(), QByteArray());
    }

    void zurueck()
    {
        // No account is needed, since going back never reaches the directory. The missing file at
        // the end shows that the log is created by the click on cmdSetzen and not by opening the
        // window.
        frmPasswort& w = fenster(QStringLiteral("koch.ben"), QStringLiteral("a"), QStringLiteral("a"));
        w.cmdZurueck->click();
        QVERIFY(!geladen());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QVERIFY(!QFile::exists(PasswortlogPfad()));
    }

    // The main window's menu and popup keys open the window with the login
    // name of the selected account.
    void hauptmenue_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("menue") << QStringLiteral("usr_passwort");
        QTest::newRow("popup") << QStringLiteral("user_passwort");
    }

    void hauptmenue()
    {
        QFETCH(QString, schluessel);
        userAnlegen(QStringLiteral("berg.ida"), QStringLiteral("Alt-Kennwort1"));
        // The command receives the account's LDAP path, and the window has to show the login name
        // belonging to it.
        QVERIFY(MenueBefehlAusfuehren(schluessel, LdapPfad(QStringLiteral("CN=berg.ida,") + m_usersDn)));
        // Uses finden() so that the window can only be there if the menu command opened it;
        // FensterHolen() would fetch it itself.
        auto* w = qobject_cast<frmPasswort*>(FensterRegister::finden(QStringLiteral("frmPasswort")));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtUsername->text(), QStringLiteral("berg.ida"));
        QCOMPARE(w->focusWidget(), w->txtPW1);
        // These two commands work without a selected account, hence the empty path.
        for (const char* s : {"log_passwort", "extras_passwort"})
            QVERIFY2(MenueBefehlAusfuehren(QLatin1String(s), QString()), s);
        QVERIFY(FensterRegister::finden(QStringLiteral("frmPasswortlog"))->isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmPasswortGenerator"))->isVisible());
    }

    // The same click against the Samba domain controller: a reset, and a
    // password its policy refuses.
    void samba()
    {
        if (!SambaVerfuegbar())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        TestOu ou(QStringLiteral("pwreset"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        // From here on AdsBinden() and kennwortPasst() talk to the Samba controller. The domain
        // name is read again because the one from init() belongs to the embedded domain.
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(!Modul.Domaene.isEmpty());
        // A random number below 36^4 = 1679616 written in base 36 gives at most four characters,
        // for example 35 becomes "pwz". This makes a clash with an account from another run
        // unlikely.
        const QString login =
            QStringLiteral("pw") + QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + ou.dn());
        AdsObjekt u = o.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        // The object is written first because a password can only be set on an existing account;
        // enabling it comes last and needs a second SetInfo().
        QVERIFY2(u.SetInfo() && u.SetPassword(QStringLiteral("Alt-Kennwort-1")) && u.setAccountDisabled(false) &&
                     u.SetInfo(),
                 qPrintable(u.Fehlertext()));

        frmPasswort* w = &fenster(login, QStringLiteral("kurz"), QStringLiteral("kurz"));
        w->cmdSetzen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        // The controller's reason follows.
        QVERIFY2(m_dom->meldungen.gezeigt.first().text.startsWith(QStringLiteral("Fehler!\r\n")) &&
                     m_dom->meldungen.gezeigt.first().text.size() > 12,
                 qPrintable(m_dom->meldungen.gezeigt.first().text));
        QCOMPARE(log(), QByteArray());
        QVERIFY(kennwortPasst(login, QStringLiteral("Alt-Kennwort-1")));

        // Empties the recorder so that the count of 1 below refers to the second click alone.
        m_dom->meldungen.gezeigt.clear();
        // A refused password closes the window, as fehler() checks, so the pointer is set anew
        // from fenster().
        w = &fenster(login, QStringLiteral("Neu-Kennwort-2;x"), QStringLiteral("Neu-Kennwort-2;x"));
        w->cmdSetzen->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().text, QStringLiteral("Kennwort geändert."));
        QVERIFY(kennwortPasst(login, QStringLiteral("Neu-Kennwort-2;x")));
        // toLatin1() is enough for the login, which consists only of ASCII letters and digits.
        QCOMPARE(log(), "2024_03_02__08:05:03;" + login.toLatin1() + ";Neu-Kennwort-2;x;erfolgreich gesetzt!;" +
                            bediener() + ";Kavrilon\r\n");
        // Removes the Samba backend, which was set globally, before cleanup() takes down the
        // windows and the embedded domain.
        AdsBackendSetzen(nullptr);
    }
};

QTEST_MAIN(TstPasswort)
#include "tst_passwortreset.moc"
