// The bulk Office 365 and display-name windows on the embedded domain: the
// attributes written from patterns one change each, rows per user, a refused
// UPN before a written language, the default buttons; display names with the
// digit rule, escaped names, a name taken twice, an unknown login, an empty
// name refused, and the domain-wide setting, also without its display
// specifier.
#include "hlp_bulk.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Office365.h"
#include "directory/suche.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace bulktest;

// Drives both bulk windows against an in-memory-style setup that init() builds anew for every
// test: a test creates users, hands logins to a window, fills its pattern boxes, queues the
// answers to the coming message boxes and starts the run. Results are then checked in three
// places: the rows of frmProtokoll, the counts in letzterLauf() and the attributes read back from
// the directory. Answers have to be queued before the click, because the click returns only after
// the handler has asked its questions.
class TstSammelOffice365 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    // Schule takes this list in its constructor; the tests here do not read it, since cleanup()
    // drops the whole domain.
    QStringList m_aufraeumen;

    // Writes the name attributes the patterns draw on. A failing QVERIFY leaves only this helper:
    // the test is marked as failed, but the calling method goes on.
    static void namen(const QString& dn, const QString& vor, const QString& nach)
    {
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        // An empty first name leaves givenName unset instead of writing an empty value, which
        // gives the tests a user whose pattern part resolves to nothing.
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
        m_d = std::make_unique<TestDomaene>();
        // The short name is read after the test domain has been created, so the order of these two
        // lines matters.
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        // Sets the five pairs 121/122 to 129/130, the odd entry to "1" and the even one to empty.
        // Modul outlives a single test, so without this a test would start with what the one
        // before left behind.
        for (int i = 121; i <= 130; i += 2) {
            Modul.Konfiguration[i] = QStringLiteral("1");
            Modul.Konfiguration[i + 1] = QString();
        }
    }
    void cleanup()
    {
        // Windows are unloaded while the domain still exists, so whatever they do on closing can
        // still reach it.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    // Four logins cover the cases of one run: Anna with both names and old values, Carla without a
    // first name, a login with an apostrophe, and one that does not exist.
    void office365()
    {
        const QString basis = baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule"));
        Schule s(m_d->meldungen, basis, QStringLiteral("1"), m_aufraeumen);
        namen(s.anna, QStringLiteral("Anna"), QStringLiteral("Albers"));
        namen(s.carla, QString(), QStringLiteral("Conrad"));
        const QString oBrien =
            baumtest::user(s.k6b, QStringLiteral("O'Brien Ben"), QStringLiteral("o'brien"));
        namen(oBrien, QStringLiteral("Ben"), QStringLiteral("O'Brien"));
        AdsObjekt a = AdsBinden(LdapPfad(s.anna));
        // Three old addresses are stored so that the run has to replace the whole list, not add to
        // it.
        a.Put(QStringLiteral("proxyAddresses"),
              QVariantList{QStringLiteral("SMTP:a@x.de"), QStringLiteral("smtp:b@x.de"),
                           QStringLiteral("x400:c")});
        a.Put(QStringLiteral("mailNickname"), QStringLiteral("alt"));
        QVERIFY(a.SetInfo());

        auto& f = oeffnen<frmSammel_Office365>(
            {s.lAnna, s.lCarla, QStringLiteral("o'brien"), QStringLiteral("fehlt")});
        QVERIFY(f.chkUPN->isChecked() && f.chkLanguage->isChecked());
        f.txtUPN->setText(QStringLiteral("  %Loginname%@schule.de "));
        f.txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@schule.de"));
        // A run leaves <domainname> as it stands, so Anna's mail becomes
        // "Anna.Albers@<domainname>".
        f.txtMailaddress->setText(QStringLiteral("%givenName%.%sn%@<domainname>"));
        // Placeholders are case-sensitive: %Loginname% in the UPN box is replaced, while
        // %LOGINNAME% here is written literally, as the expected row shows.
        f.txtTargetaddress->setText(QStringLiteral("SMTP:%LOGINNAME%@mail.schule.de"));
        // click() toggles, so this relies on the box starting ticked; once it is off, its text
        // field is empty.
        f.chkMailNickname->click(); // off: the old value stays
        QCOMPARE(f.txtMailNickname->text(), QString());
        f.lauf();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 4);
        // Columns in order: login, mail, target address, proxy address, mail nickname, UPN,
        // result. The nickname column is empty because its box is off.
        QCOMPARE(z[0], (QStringList{s.lAnna, "Anna.Albers@<domainname>", "SMTP:%LOGINNAME%@mail.schule.de",
                                    "SMTP:Anna.Albers@schule.de", "", "aalbers1@schule.de",
                                    "erfolgreich gesetzt!"}));
        // A QVariantList has no conversion to a string and would give an empty text here, so the
        // comparison also shows that a single address is left of the three.
        QCOMPARE(wert(s.anna, QStringLiteral("proxyAddresses")).toString(),
                 QStringLiteral("SMTP:Anna.Albers@schule.de"));
        QCOMPARE(text(s.anna, QStringLiteral("mailNickname")), QStringLiteral("alt"));
        QCOMPARE(text(s.anna, QStringLiteral("preferredLanguage")), QStringLiteral("de-DE"));
        // Without a first name only that part of "%givenName%.%sn%" disappears; the dot stays, and
        // the row does not count as an error.
        QCOMPARE(text(s.carla, QStringLiteral("mail")), QStringLiteral(".Conrad@<domainname>"));
        QCOMPARE(text(oBrien, QStringLiteral("userPrincipalName")), QStringLiteral("o'brien@schule.de"));
        QCOMPARE(z[2][6], QStringLiteral("erfolgreich gesetzt!"));
        QVERIFY(z[3][6].startsWith(QStringLiteral("Fehler! ")));
        // The one error is the unknown login; it does not stop the run or touch the other three
        // rows.
        QCOMPARE(f.letzterLauf().fehler, 1);

        // Nothing ticked: every row successful, nothing written.
        for (QCheckBox* k : {f.chkUPN, f.chkProxyaddress, f.chkMail, f.chkTargetaddress, f.chkLanguage})
            k->setChecked(false);
        // The text changes while its box is off, so an unchanged UPN afterwards shows that the box
        // decides and not the text.
        f.txtUPN->setText(QStringLiteral("neu@schule.de"));
        f.lauf();
        QCOMPARE(text(oBrien, QStringLiteral("userPrincipalName")), QStringLiteral("o'brien@schule.de"));
        QCOMPARE(Form<frmProtokoll>().zeilenWerte()[0][6], QStringLiteral("erfolgreich gesetzt!"));
    }

    // A refused UPN (blank pattern) before a language that is written: an
    // error row naming the UPN block, its debug-log line, the old UPN kept.
    void upnFehlerSpracheOk()
    {
        const QString basis = baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule"));
        Schule s(m_d->meldungen, basis, QStringLiteral("1"), m_aufraeumen);
        AdsObjekt a = AdsBinden(LdapPfad(s.anna));
        // An old value is needed here: with an empty attribute a refused write could not be told
        // from one that cleared it.
        a.Put(QStringLiteral("userPrincipalName"), QStringLiteral("alt@schule.de"));
        QVERIFY(a.SetInfo());
        auto& f = oeffnen<frmSammel_Office365>({s.lAnna});
        for (QCheckBox* k : {f.chkProxyaddress, f.chkMail, f.chkTargetaddress, f.chkMailNickname})
            k->setChecked(false);
        f.txtUPN->setText(QStringLiteral("   "));
        f.txtPreferredLanguage->setText(QStringLiteral("en-GB"));
        f.lauf();
        // value() gives an empty string for a missing row or column, so a run without rows fails
        // at the check below with a message instead of an index assertion.
        const QString meldung = Form<frmProtokoll>().zeilenWerte().value(0).value(6);
        QVERIFY2(meldung.startsWith(QStringLiteral("Fehler! Fehler setzen UPN - ")), qPrintable(meldung));
        // One error for the user, even though the language block of the same row succeeded; blocks
        // are independent, as the two attribute checks below show.
        QCOMPARE(f.letzterLauf().fehler, 1);
        QCOMPARE(text(s.anna, QStringLiteral("userPrincipalName")), QStringLiteral("alt@schule.de"));
        QCOMPARE(text(s.anna, QStringLiteral("preferredLanguage")), QStringLiteral("en-GB"));
        // The log line names the block first and then the login, here "Fehler setzen UPN - "
        // followed by Anna's login and " : ".
        QVERIFY(DebuglogText().contains(QStringLiteral("Fehler setzen UPN - ") + s.lAnna +
                                        QStringLiteral(" : ")));
    }

    // The default buttons: the short question for an empty box, the long one
    // quoting the text; No keeps it. Ticking a box puts its starting pattern in.
    void vorgaben()
    {
        auto& f = Form<frmSammel_Office365>();
        f.txtUPN->clear();
        m_d->meldungen.antworten = {MB::AntwortYes};
        // The button is looked up by its object name, so renaming it in the window shows up only
        // at run time, as a null pointer.
        f.findChild<QToolButton*>(QStringLiteral("cmdDefaultUPN"))->click();
        QCOMPARE(f.txtUPN->text(), QStringLiteral("%Loginname%@<domainname>"));
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.txtPreferredLanguage->setText(QStringLiteral("en-GB"));
        f.findChild<QToolButton*>(QStringLiteral("cmdPreferredLanguageSetzen"))->click();
        QCOMPARE(f.txtPreferredLanguage->text(), QStringLiteral("en-GB"));
        // Each recorded message is a number, the title and the text joined by "|". Both clicks are
        // in the list, in the order asked, because nothing has fetched the messages in between.
        QCOMPARE(
            m_d->meldungen.abholen(),
            (QStringList{QStringLiteral("4|UserPrincipalName Office365|Soll ich den Defaultwert setzen?"),
                         QStringLiteral("20|Bevorzugte Sprache in Office365|Soll ich den vorhandenen Eintrag "
                                        "\r\nen-GB\r\n mit dem Defaultwert de-DE ersetzen?")}));
        // The mail box starts ticked, so the first click turns it off and the second on again,
        // which fills in the pattern. Here the domain's DNS name is inserted, not the text
        // <domainname> that the UPN button uses.
        f.chkMail->click();
        f.chkMail->click();
        QCOMPARE(f.txtMailaddress->text(),
                 QStringLiteral("%Loginname%@") + AdsSystemInformation().DomainDNSName);
    }

    // Two users share the name Max Müller and differ only in the last character of the login,
    // which is what the digit rule works on; the third has a "+" in the first name, a character
    // that must be escaped in a DN.
    void anzeigenamen()
    {
        const QString basis = baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule"));
        const QString k7b = baumtest::ou(basis, QStringLiteral("7b"));
        const QString a = baumtest::user(k7b, QStringLiteral("a"), QStringLiteral("mueller7"));
        const QString b = baumtest::user(k7b, QStringLiteral("b"), QStringLiteral("mueller0"));
        const QString c = baumtest::user(k7b, QStringLiteral("c"), QStringLiteral("schulzx"));
        namen(a, QStringLiteral("Max"), QStringLiteral("Müller"));
        namen(b, QStringLiteral("Max"), QStringLiteral("Müller"));
        namen(c, QStringLiteral("Eva+Lena"), QStringLiteral("Schulz"));
        auto& f = oeffnen<frmSammel_Anzeigename>({QStringLiteral("mueller7"), QStringLiteral("mueller0"),
                                                  QStringLiteral("schulzx"), QStringLiteral("fehlt")});
        // Outer blanks are dropped, %OU% becomes "7b", and %KLASSE% is no known placeholder, so it
        // stays in the name as it is.
        f.txtAnzeigename->setText(QStringLiteral(" %Nachname%, %Vorname% (%OU%) %KLASSE% "));
        // No to the first question ends the click without a run: gelaufen stays false and no
        // display name is written.
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdStart->click();
        // Fetching empties the list, so that value(1) further down is the second message of the
        // next run.
        m_d->meldungen.abholen();
        QVERIFY(!f.letzterLauf().gelaufen);
        QCOMPARE(text(a, QStringLiteral("displayName")), QString());

        // Yes starts the run, No answers the closing question. The window has to stay open because
        // f is used again below.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 4);
        // The last digit of the login is added to the first name unless it is 0: mueller7 gives
        // "Max7", mueller0 gives "Max", and schulzx has no digit to add.
        QCOMPARE(z[0][1], QStringLiteral("Müller, Max7 (7b) %KLASSE%"));
        QCOMPARE(z[1][1], QStringLiteral("Müller, Max (7b) %KLASSE%"));
        QCOMPARE(z[2][1], QStringLiteral("Schulz, Eva+Lena (7b) %KLASSE%"));
        // The object itself is renamed too. In its DN the comma and the plus sign carry a
        // backslash, while the display name holds them plain.
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Müller\\, Max7 (7b) %KLASSE%,") + k7b));
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Schulz\\, Eva\\+Lena (7b) %KLASSE%,") + k7b));
        QCOMPARE(z[3][2].left(8), QStringLiteral("Fehler! "));
        QCOMPARE(f.letzterLauf().fehler, 1);
        // The message counts all 4 logins handed over, including the one that failed, and gives
        // the error separately.
        QCOMPARE(
            m_d->meldungen.abholen().value(1),
            QStringLiteral("68|Sammeländerung durchgeführt|Anzeigename %Nachname%, %Vorname% (%OU%) %KLASSE% "
                           "für 4 User neu gesetzt!\r\n1 Fehler aufgetreten\r\nSoll ich die Sammeländerung "
                           "schließen?"));

        // The same name for two users of one OU: the second keeps its name, with an error row.
        f.txtAnzeigename->setText(QStringLiteral("%Nachname%"));
        // An open window takes over a new selection in Form_Activate(), so the logins are handed
        // over first.
        sammeltest::uebergeben({QStringLiteral("mueller7"), QStringLiteral("mueller0")});
        f.Form_Activate();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().fehler, 1);
        // Users are worked through in the order given: mueller7 takes the name, mueller0 comes
        // second and finds it in use. No digit tells them apart, since it is tied to %Vorname%.
        QCOMPARE(f.letzterLauf().user[1].first, QStringLiteral("mueller0"));
        QVERIFY(baumtest::gibtEs(QStringLiteral("CN=Müller,") + k7b));
        // Only the renaming fails, because a CN must be unique within its OU; the display name is
        // written all the same. The object is found by its login here, not by a DN from before the
        // runs.
        QCOMPARE(
            text(AdsPfadZerlegen(UserADsPath(QStringLiteral("mueller0"))).dn, QStringLiteral("displayName")),
            QStringLiteral("Müller"));
    }

    // A pattern that gives an empty name (a user without a last name): an
    // error row; the old display name and the object's name are kept.
    void leererAnzeigename()
    {
        const QString k7b = baumtest::ou(baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule")),
                                         QStringLiteral("7b"));
        const QString a = baumtest::user(k7b, QStringLiteral("Alt"), QStringLiteral("ohnex"));
        AdsObjekt o = AdsBinden(LdapPfad(a));
        o.Put(QStringLiteral("displayName"), QStringLiteral("Alt"));
        QVERIFY(o.SetInfo());
        auto& f = oeffnen<frmSammel_Anzeigename>({QStringLiteral("ohnex")});
        f.txtAnzeigename->setText(QStringLiteral("%Nachname%"));
        // Yes to the start question is still needed: the empty name is noticed per user during the
        // run, not when the button is clicked.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().fehler, 1);
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().value(0).value(2).left(8), QStringLiteral("Fehler! "));
        // The lookup uses the DN from before the run, so it also shows that the object was not
        // renamed.
        QCOMPARE(text(a, QStringLiteral("displayName")), QStringLiteral("Alt"));
    }

    // The domain-wide setting: before empty, then the old value quoted; an
    // empty field stands for the login.
    void einstellung()
    {
        auto& f = Form<frmSammel_Anzeigename>();
        f.txtGrundeinstellung->setText(QStringLiteral("%Nachname%, %Vorname%"));
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdEinstellung->click();
        // The readable placeholders are translated to attribute names, and the comma gets a
        // backslash: "%Nachname%, %Vorname%" becomes "%<sn>\, %<givenName>". The old value is
        // empty because the domain is new.
        QCOMPARE(m_d->meldungen.abholen(),
                 (QStringList{
                     QStringLiteral("36|Einstellung Anzeigenamen ändern|Displayname-Einstellung ändern?\r\n"
                                    "vorher: \r\nnachher: %<sn>\\, %<givenName>"),
                     QStringLiteral("64|O.K.|Einstellung erfolgreich geändert!\r\n%<sn>\\, %<givenName>")}));
        f.txtGrundeinstellung->setText(QStringLiteral("  "));
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdEinstellung->click();
        // The old value quoted here is the one written by the first click, so this also proves
        // that it was stored and read back.
        QVERIFY(m_d->meldungen.abholen().value(0).endsWith(
            QStringLiteral("vorher: %<sn>\\, %<givenName>\r\nnachher: %<samAccountName>")));
    }

    // A domain without the German user display specifier (as a DC without
    // German display specifiers): after the question the error message.
    void einstellungOhneSpezifizierer()
    {
        // The display specifiers lie in the configuration partition, whose DN is asked from the
        // RootDSE instead of being built from the domain name.
        const QString konf = AdsBinden(QStringLiteral("LDAP://RootDSE"))
                                 .Get(QStringLiteral("configurationNamingContext"))
                                 .toString();
        QVERIFY(AdsBinden(QStringLiteral("LDAP://cn=user-Display,CN=407,CN=DisplaySpecifiers,") + konf)
                    .DeleteObject());
        // Clears the ADS error state left by the preparation, so that the error reported below
        // belongs to the window's own access.
        AdsFehlerLoeschen();
        auto& f = Form<frmSammel_Anzeigename>();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdEinstellung->click();
        const QStringList m = m_d->meldungen.abholen();
        QCOMPARE(m.size(), 2);
        // The question comes even without the specifier; the old value is then simply empty.
        QVERIFY2(m[0].startsWith(QStringLiteral("36|Einstellung Anzeigenamen ändern|Displayname-Einstellung "
                                                "ändern?\r\nvorher: \r\nnachher: ")),
                 qPrintable(m[0]));
        QVERIFY2(m[1].startsWith(QStringLiteral("16|Fehler: ")) &&
                     m[1].contains(QStringLiteral("|Fehler aufgetreten!\r\n")),
                 qPrintable(m[1]));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc result has to be included after it;
// without that the program does not link.
QTEST_MAIN(TstSammelOffice365)
#include "tst_sammeloffice365.moc"
