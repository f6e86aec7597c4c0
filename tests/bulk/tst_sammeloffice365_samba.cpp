// The bulk Office 365 and display-name windows on the Samba DC of the test
// script, values read back over LDAP: the attributes the DC's schema knows
// written (three proxy addresses become one, a login with "'"), the two it
// lacks failing with their log lines and an error row; patterns kept after
// reopening; display names with the digit rule, escaped names, one name taken
// twice in an OU and an unknown login; the domain-wide setting on the DC.
#include "hlp_bulk.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Office365.h"
#include "core/debuglog.h"
#include "directory/suche.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace bulktest;

// Runs the windows against a domain controller that outlives the test. Logins and the names that
// could collide therefore carry the mark m_s->kennung, and objects are created below the OU that
// m_s provides. As the schema and the display specifiers are the server's own, some expectations
// differ from a full directory: two attribute blocks must fail, and the domain-wide setting is
// checked along one of two branches.
class TstSammelOffice365Samba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    static void namen(const QString& dn, const QString& vor, const QString& nach)
    {
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        // A missing first name leaves the attribute unset, so Carla's mail begins with the dot of
        // the pattern.
        if (!vor.isEmpty())
            o.Put(QStringLiteral("givenName"), vor);
        o.Put(QStringLiteral("sn"), nach);
        QVERIFY(o.SetInfo());
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("office"), .domaene = true);
        // mkpath creates missing parent folders as well, so Config need not exist yet.
        QDir().mkpath(m_s->ordner->datei(QStringLiteral("Config/Forms")));
        // Same start for every test: odd entries from 121 to 129 are "1", the even ones after them
        // empty, whatever an earlier test left in Modul.
        for (int i = 121; i <= 130; i += 2) {
            Modul.Konfiguration[i] = QStringLiteral("1");
            Modul.Konfiguration[i + 1] = QString();
        }
    }
    void cleanup()
    {
        // Windows are closed before m_s goes, so that their unloading still finds the environment
        // in place.
        FensterRegister::alleEntladen();
        m_s.reset();
    }

    void office365()
    {
        const QString k = m_s->kennung;
        Schule s(*m_s->meldungen, m_s->ouDn(), k, m_s->aufraeumen);
        namen(s.anna, QStringLiteral("Anna"), QStringLiteral("Albers"));
        namen(s.carla, QString(), QStringLiteral("Conrad"));
        // A login must be unique in the whole domain and not just in its OU, so the mark is part
        // of it; the apostrophe tests that the lookup by login copes with it.
        const QString oLogin = QStringLiteral("o'b") + k;
        const QString oBrien = baumtest::user(s.k6b, QStringLiteral("O'Brien Ben ") + k, oLogin);
        namen(oBrien, QStringLiteral("Ben"), QStringLiteral("O'Brien"));
        AdsObjekt a = AdsBinden(LdapPfad(s.anna));
        // Three values to be replaced by one. mailNickname gets no old value here, because this
        // server's schema would refuse it.
        a.Put(QStringLiteral("proxyAddresses"),
              QVariantList{QStringLiteral("SMTP:a@x.de"), QStringLiteral("smtp:b@x.de"),
                           QStringLiteral("x400:c")});
        QVERIFY(a.SetInfo());

        // The last login carries the mark too, which makes sure that no account of that name
        // happens to exist.
        auto& f = oeffnen<frmSammel_Office365>({s.lAnna, s.lCarla, oLogin, QStringLiteral("fehlt") + k});
        f.txtUPN->setText(QStringLiteral("%Loginname%@schule.de"));
        f.txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@schule.de"));
        f.txtMailaddress->setText(QStringLiteral("%givenName%.%sn%@schule.de"));
        f.txtTargetaddress->setText(QStringLiteral("SMTP:%Loginname%@mail.schule.de"));
        // The nickname and the target address stay ticked on purpose: their failure must not keep
        // the other blocks from being written.
        f.txtMailNickname->setText(QStringLiteral("%Loginname%"));
        f.txtPreferredLanguage->setText(QStringLiteral("de-DE"));
        f.lauf();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 4);
        // The DC's schema has neither targetAddress nor mailNickname: both
        // blocks fail and are named; the others are written.
        for (int i = 0; i < 3; ++i) {
            // A count of exactly two, together with both block names, shows that no other block
            // failed for this user.
            const QString m = z[i][6];
            QVERIFY2(m.startsWith(QStringLiteral("Fehler! ")) && m.count(QStringLiteral("Fehler setzen ")) == 2 &&
                         m.contains(QStringLiteral("Fehler setzen Targetaddress - ")) &&
                         m.contains(QStringLiteral("Fehler setzen MailNickname - ")),
                     qPrintable(m));
        }
        // Errors are counted per row, not per block: three users with two failed blocks each and
        // the unknown login give 4, not 7.
        QCOMPARE(f.letzterLauf().fehler, 4);
        // The text would be empty if several values were left, since a list does not convert to a
        // string.
        QCOMPARE(wert(s.anna, QStringLiteral("proxyAddresses")).toString(),
                 QStringLiteral("SMTP:Anna.Albers@schule.de"));
        QCOMPARE(text(s.anna, QStringLiteral("mail")), QStringLiteral("Anna.Albers@schule.de"));
        QCOMPARE(text(s.anna, QStringLiteral("userPrincipalName")), s.lAnna + QStringLiteral("@schule.de"));
        QCOMPARE(text(s.anna, QStringLiteral("preferredLanguage")), QStringLiteral("de-DE"));
        QCOMPARE(text(s.carla, QStringLiteral("mail")), QStringLiteral(".Conrad@schule.de"));
        QCOMPARE(text(oBrien, QStringLiteral("userPrincipalName")), oLogin + QStringLiteral("@schule.de"));
        // An unknown login has a fixed text of its own instead of a list of failed blocks.
        QCOMPARE(z[3][6], QStringLiteral("Fehler! ") + UserNichtGefunden);
        const QString log = DebuglogText();
        // One log line for each of Anna's two failed blocks. The count is taken before the next
        // run, and the mark in the login keeps other accounts out of it.
        QVERIFY2(log.count(s.lAnna + QStringLiteral(" : ")) == 2, qPrintable(log));

        // Only the attributes the DC knows ticked: every row successful.
        f.chkTargetaddress->setChecked(false);
        f.chkMailNickname->setChecked(false);
        f.txtPreferredLanguage->setText(QStringLiteral("en-GB"));
        // The window is still open, so the new selection is handed over and then picked up by
        // Form_Activate(); only Anna is processed.
        sammeltest::uebergeben({s.lAnna});
        f.Form_Activate();
        f.lauf();
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().value(0).value(6),
                 QStringLiteral("erfolgreich gesetzt!"));
        QCOMPARE(text(s.anna, QStringLiteral("preferredLanguage")), QStringLiteral("en-GB"));

        // The patterns survive closing and reopening.
        FensterRegister::alleEntladen();
        // f refers to a window that has been unloaded and must not be used any more; Form<>()
        // supplies a new one. The box state is kept along with the text, as the unticked target
        // address shows.
        auto& g = Form<frmSammel_Office365>();
        QCOMPARE(g.txtProxyaddress->text(), QStringLiteral("SMTP:%givenName%.%sn%@schule.de"));
        QVERIFY(!g.chkTargetaddress->isChecked());
    }

    void anzeigenamen()
    {
        const QString k = m_s->kennung;
        const QString k7b = baumtest::ou(m_s->ouDn(), QStringLiteral("7b"));
        // The digit rule looks at the last character of the login, so the digit follows the mark;
        // with the mark at the end, its own last character would decide.
        const QString a = baumtest::user(k7b, QStringLiteral("a") + k, QStringLiteral("mue7") + k + u'7');
        const QString b = baumtest::user(k7b, QStringLiteral("b") + k, QStringLiteral("mue0") + k + u'0');
        const QString c = baumtest::user(k7b, QStringLiteral("c") + k, QStringLiteral("schx") + k + u'x');
        namen(a, QStringLiteral("Max"), QStringLiteral("Müller") + k);
        namen(b, QStringLiteral("Max"), QStringLiteral("Müller") + k);
        namen(c, QStringLiteral("Eva+Lena"), QStringLiteral("Schulz") + k);
        const QStringList logins{QStringLiteral("mue7") + k + u'7', QStringLiteral("mue0") + k + u'0',
                                 QStringLiteral("schx") + k + u'x', QStringLiteral("fehlt") + k};
        auto& f = oeffnen<frmSammel_Anzeigename>(logins);
        f.txtAnzeigename->setText(QStringLiteral("%Nachname%, %Vorname% (%OU%)"));
        // Yes starts the run, No keeps the window open for the second run below.
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 4);
        // The 7 at the end of the login is added to the first name, while the 0 of the next user
        // adds nothing, although both are called Max.
        QCOMPARE(z[0][1], QStringLiteral("Müller%1, Max7 (7b)").arg(k));
        QCOMPARE(z[1][1], QStringLiteral("Müller%1, Max (7b)").arg(k));
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Müller%1\\, Max7 (7b),").arg(k) + k7b));
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Schulz%1\\, Eva\\+Lena (7b),").arg(k) + k7b));
        // The object is found by its escaped DN, but the attribute holds the comma and the plus
        // sign without backslashes.
        QCOMPARE(text(QStringLiteral("CN=Schulz%1\\, Eva\\+Lena (7b),").arg(k) + k7b,
                      QStringLiteral("displayName")),
                 QStringLiteral("Schulz%1, Eva+Lena (7b)").arg(k));
        QCOMPARE(z[3][2].left(8), QStringLiteral("Fehler! "));
        QCOMPARE(f.letzterLauf().fehler, 1);

        // One name for two users of one OU: the second keeps its object name.
        f.txtAnzeigename->setText(QStringLiteral("%Nachname%"));
        // Just the first two logins, the ones with the same last name; the pattern without
        // %Vorname% leaves out the digit that kept them apart.
        sammeltest::uebergeben(logins.mid(0, 2));
        f.Form_Activate();
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().fehler, 1);
        QCOMPARE(f.letzterLauf().user[1].first, logins[1]);
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Müller") + k + u',' + k7b));
        // The second user still has the CN from the run before, because the first one, processed
        // earlier, now holds the short name in this OU.
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Müller%1\\, Max (7b),").arg(k) + k7b));
    }

    // The domain-wide setting on the DC: without the German display
    // specifier the error message; with it, the old value is quoted (No
    // leaves the shared DC's setting alone).
    void einstellung()
    {
        AdsObjekt wurzel = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        const QString konf = wurzel.Get(QStringLiteral("configurationNamingContext")).toString();
        AdsObjekt spez =
            AdsBinden(QStringLiteral("LDAP://cn=user-Display,CN=407,CN=DisplaySpecifiers,") + konf);
        // Whether the German specifier exists depends on the server, so this is found out first
        // and decides which course the test expects. createDialog is read only if the binding is
        // valid; otherwise the old value counts as empty.
        const bool vorhanden = spez.gueltig();
        const QString alt = vorhanden ? spez.Get(QStringLiteral("createDialog")).toString() : QString();
        // A failed binding above would leave its error behind; it is cleared before the window
        // makes its own calls.
        AdsFehlerLoeschen();
        auto& f = Form<frmSammel_Anzeigename>();
        f.txtGrundeinstellung->setText(QStringLiteral("%Nachname%, %Vorname%"));
        // With a specifier the answer is No, so nothing is written to the shared server; without
        // one, Yes is harmless and leads to the error message, which takes the OK.
        m_s->meldungen->antworten = {vorhanden ? MB::AntwortNo : MB::AntwortYes, MB::AntwortOK};
        f.cmdEinstellung->click();
        const QStringList m = m_s->meldungen->abholen();
        QCOMPARE(m.value(0),
                 QStringLiteral("36|Einstellung Anzeigenamen ändern|Displayname-Einstellung ändern?\r\n"
                                "vorher: ") +
                     alt + QStringLiteral("\r\nnachher: %<sn>\\, %<givenName>"));
        if (vorhanden) {
            // A single message means that the No ended the action: neither a success nor an error
            // message followed.
            QCOMPARE(m.size(), 1);
        } else {
            QCOMPARE(m.size(), 2);
            QVERIFY2(m[1].startsWith(QStringLiteral("16|Fehler: ")) &&
                         m[1].contains(QStringLiteral("|Fehler aufgetreten!\r\n")),
                     qPrintable(m[1]));
        }
    }
};

// The moc result has to follow the class, since its Q_OBJECT stands in this .cpp and not in a
// header.
QTEST_MAIN(TstSammelOffice365Samba)
#include "tst_sammeloffice365_samba.moc"
