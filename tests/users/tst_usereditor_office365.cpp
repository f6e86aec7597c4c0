// The user editor's Office 365 save: one change per attribute, several proxy
// addresses turned into one, empty fields clearing, placeholders expanded
// from the user's names, and a directory without part of the schema.
#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "app/frmMain.h"
#include "app/office365seite.h"
#include "core/state.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "usereditor_schule.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>

using namespace editortest;

namespace {

// Puts the five attribute boxes into one state, so that a test saves either with every row ticked
// or with none. setChecked sends toggled but not clicked, so code attached to a click does not run
// here.
void ankreuzen(frmUserEditieren* f, bool an)
{
    for (QCheckBox* k : {f->chkUPN, f->chkProxyaddress, f->chkMail, f->chkTargetaddress, f->chkMailNickname})
        k->setChecked(an);
}

// Binds to the object anew and reads the values from the directory, not from an object that still
// holds cached ones. GetEx gives a list even for a single value, so a test can tell one proxy
// address from two, and a cleared attribute shows as an empty list.
QVariantList werte(const QString& dn, const char* name)
{
    return AdsBinden(LdapPfad(dn)).GetEx(QLatin1String(name));
}

// A domain whose schema lacks the two cloud attributes, with one pupil.
struct OhneSchema : TestDomaene {
    // The names passed to the base are the attributes this schema does without. Writing either of
    // them has to fail, while mail, userPrincipalName and proxyAddresses still work; ohneSchema()
    // depends on exactly this split.
    OhneSchema() : TestDomaene({QStringLiteral("targetAddress"), QStringLiteral("mailNickname")})
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        // The containers are made from the outside in, because a new object needs its parent:
        // first Schueler, then 7a below it, then the pupil.
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(QStringLiteral("OU=Schueler,") + kDomaene, QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=7a"));
        AdsObjekt a = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=Anna Berg"),
                                    QStringLiteral("anna.berg"));
        // Put only fills the object's property cache. Both names reach the directory together with
        // SetInfo, so leaving that call out would store neither.
        a.Put(QStringLiteral("givenName"), QStringLiteral("Anna"));
        a.Put(QStringLiteral("sn"), QStringLiteral("Berg"));
        GELINGT(a.SetInfo());
        // The editor is later fetched by its window name alone. The windows must therefore be
        // registered first, and the pupil's path must stand in the main window before the editor
        // opens, since no call hands it over.
        UsersFensterEintragen();
        Form<frmMain>().txtContainer->setText(LdapPfad(kAnna));
    }
    // This body runs before the base destructor, so the windows are unloaded while the test domain
    // they work on still exists.
    ~OhneSchema() { FensterRegister::alleEntladen(); }
};

} // namespace

// The tests build a fresh domain on the stack, work the editor through its widgets and then
// compare stored attributes, recorded message boxes and the debug log. An answer has to be put
// into meldungen.antworten before the click that asks the question, because the box is answered
// while click() is still running. Slots ending in _data supply the rows for the slot of the same
// name.
class TstUsereditorOffice365 : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row. The switch flag
    // outlives the editor and the domain, and schalterUeberZweiOeffnungen() ends with it on, so
    // without the reset the result of a later test would depend on the order of the run.
    void init() { Office365Seite::SchalterZuruecksetzen(); }

    // A row holds the button, the box title, the pattern and the end of the question. Only the UPN
    // question repeats its pattern in the text and so brings its own ending; the other four share
    // one.
    void vorgaben_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("schluss");
        // The leading blank belongs to the text: the ending is joined directly to the line break
        // that follows the quoted old value.
        const QString ersetzen = QStringLiteral(" mit dem Defaultwert ersetzen?");
        QTest::newRow("UPN") << "cmdDefaultUPN" << "UserPrincipalName Office365" << "%Loginname%@<domainname>"
                             << " mit dem Defaultwert %Loginname%@<domainname> ersetzen?";
        QTest::newRow("Mail") << "cmdDefaultMail" << "Mailadresse Office365" << "%Loginname%@<domainname>" << ersetzen;
        QTest::newRow("Nickname") << "cmdDefaultNickname" << "MailNickname Office365" << "%givenName%.%sn%"
                                  << ersetzen;
        QTest::newRow("Target") << "cmdDefaultTarget" << "Targetaddress Office365"
                                << "SMTP:%givenName%.%sn%@<Domain>.mail.schule.de" << ersetzen;
        QTest::newRow("Proxy") << "cmdDefaultProxy" << "Proxyaddress Office365" << "SMTP:%givenName%.%sn%@<domainname>"
                               << ersetzen;
    }

    // Runs both branches of a default button on one field. With text in it, No must leave "alt"
    // alone and the question has style 20; when empty, Yes writes the raw pattern and the question
    // has style 4. The placeholders are not expanded at this point, that happens on saving.
    void vorgaben()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, titel);
        QFETCH(QString, muster);
        QFETCH(QString, schluss);
        Schule s;
        frmUserEditieren* f = s.editor();
        auto* k = f->findChild<QToolButton*>(knopf);
        QVERIFY(k);
        // The button's position doubles as the index of its field, so vorgabeKnoepfe and felder
        // must keep the same order. Adding a button to one list only would pair it with the wrong
        // field or with none.
        const int nr = f->office365->vorgabeKnoepfe.indexOf(k);
        QLineEdit* feld = f->office365->felder.at(nr);
        // Filled field, No: unchanged; the question names the old text.
        feld->setText(QStringLiteral("alt"));
        s.meldungen.antworten << MB::AntwortNo;
        k->click();
        // This reference points into the list of shown messages. The second click appends to that
        // list and may move its contents, so the reference is used only before that click and
        // last() is called again afterwards.
        const auto& frage = s.meldungen.gezeigt.last();
        QCOMPARE(frage.text, QStringLiteral("Soll ich den vorhandenen Eintrag \r\nalt\r\n") + schluss);
        QCOMPARE(frage.stil, 20);
        QCOMPARE(frage.titel, titel);
        QCOMPARE(feld->text(), QStringLiteral("alt"));
        // Empty field, Yes: the pattern as it stands.
        feld->clear();
        s.meldungen.antworten << MB::AntwortYes;
        k->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Soll ich den Defaultwert setzen?"));
        QCOMPARE(s.meldungen.gezeigt.last().stil, 4);
        QCOMPARE(feld->text(), muster);
    }

    // The expected text is only a beginning, so a long help text may change further down without
    // breaking a row. Line breaks are written as a bare \n to match the comparison in hilfen().
    void hilfen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("textanfang");
        QTest::newRow("Mail") << "cmdMailadress" << "Mailadresse des Userobjektes"
                              << "Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers\n"
                                 "Ansonsten bitte die Option deaktivieren!";
        QTest::newRow("Nickname") << "cmdMailNickname" << "MailNickname Exchange (notwendig nur bei lokalem Exchange)"
                                  << "Ein MailNickname ist nur bei lokalem Exchangeserver notwendig.\n"
                                     "Ansonsten bitte die Option deaktivieren!";
        QTest::newRow("Proxy") << "cmdProxyaddress" << "Proxyaddresse Office365 (notwendig zur Synchronisation)"
                               << "Die Proxyaddresse ist notwendig";
        QTest::newRow("Target") << "cmdTargetaddress" << "Targetaddress Office365 (nicht verpflichtend)"
                                << "SMTP-Adresse des Azure-AD-Kontos";
        QTest::newRow("UPN") << "cmdUPN" << "UserPrincipalName Office365 (verpflichtend zur Synchronisation)"
                             << "Der UserPrincipalName ist das wichtigste Kriterium";
    }

    void hilfen()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, kopf);
        QFETCH(QString, textanfang);
        Schule s;
        frmUserEditieren* f = s.editor();
        auto* k = f->findChild<QToolButton*>(knopf);
        QVERIFY(k);
        // click() does nothing on a disabled button. Checking this first lets a disabled button
        // fail here, not later as a help window that did not appear.
        QVERIFY(k->isEnabled());
        k->click();
        auto& h = Form<frmHilfe>();
        QVERIFY(h.isVisible());
        QCOMPARE(h.lblHeader->text(), kopf);
        // Carriage returns are dropped, so a text with \r\n breaks compares equal to the \n breaks
        // of the rows.
        const QString text = h.txtAusgabe->toPlainText().remove(QLatin1Char('\r'));
        QVERIFY2(text.startsWith(textanfang), qPrintable(text));
    }

    // The switch's flag lives for the program run: the next editor starts
    // where the last one left it.
    void schalterUeberZweiOeffnungen()
    {
        // Goes through three clicks on the same button: on with No, then, after the editor was
        // closed and opened again, off with Yes, and on with Yes. The middle click proves that the
        // flag was kept, since a reset flag would switch on once more.
        Schule s;
        frmUserEditieren* f = s.editor();
        // On, answered No: the user's values stay.
        s.meldungen.antworten << MB::AntwortNo;
        f->cmdToggleOnOFF->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"));
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Einstellungen setzen"));
        // The button's Value runs against the flag: it is 0 after switching on and 1 after
        // switching off. Code that reads it as "is on" would get the opposite.
        QCOMPARE(f->cmdToggleOnOFF->property("Value").toInt(), 0);
        QVERIFY(f->chkOffice365_aktivieren->isChecked());
        QCOMPARE(f->txtUPN->text(), QStringLiteral("anna.berg@gym-am-see.de"));
        // The flag is kept under the window's name, which is why the last check of this test can
        // ask for a second window and get a different state.
        QVERIFY(Office365Seite::SchalterEin(QStringLiteral("frmUserEditieren")));

        // A second opening: the first click switches off; Yes empties the pairs.
        FensterRegister::entladen(f);
        // A deferred delete normally waits for the event loop, which does not turn inside a test
        // function. Sending these events by hand removes the old editor before the next one is
        // opened; the old pointer must not be used after this, hence the new value for f.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = s.editor();
        QVERIFY(f);
        s.meldungen.antworten << MB::AntwortYes;
        f->cmdToggleOnOFF->click();
        QCOMPARE(s.meldungen.gezeigt.last().text,
                 QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"));
        QCOMPARE(f->cmdToggleOnOFF->property("Value").toInt(), 1);
        QVERIFY(!f->chkOffice365_aktivieren->isChecked());
        QVERIFY(f->txtUPN->text().isEmpty());
        QVERIFY(!f->chkProxyaddress->isChecked());

        // On again with Yes: the configured patterns replace the user's values.
        s.meldungen.antworten << MB::AntwortYes;
        f->cmdToggleOnOFF->click();
        // Only the domain part is filled in here. %givenName% and %sn% stay in the field as
        // placeholders until the save replaces them with the user's names.
        QCOMPARE(f->txtProxyaddress->text(), QStringLiteral("SMTP:%givenName%.%sn%@gym-am-see.de"));
        QVERIFY(f->chkProxyaddress->isChecked());
        QVERIFY(Office365Seite::SchalterEin(QStringLiteral("frmUserEditieren")));
        // The import settings' flag is its own.
        QVERIFY(!Office365Seite::SchalterEin(QStringLiteral("frmImport")));
    }

    // The country box shows name and code joined by " - ", and this name contains the same
    // separator. Taking the code after the first one would give "Bissau"; only the part after the
    // last one gives GW.
    void landMitStrichImNamen()
    {
        Schule s;
        // The list is written before the editor opens, so that its country box can contain this
        // entry.
        s.ordner.schreiben(QStringLiteral("Config/countrycodes.txt"),
                           "Deutschland;DE\r\nGuinea - Bissau;GW\r\n");
        frmUserEditieren* f = s.editor();
        const int i = f->cmbLand->findText(QStringLiteral("Guinea - Bissau - GW"));
        QVERIFY(i >= 0);
        f->cmbLand->setCurrentIndex(i);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user.
        // The signal is sent by hand so that the handler copies the code into txtLand.
        emit f->cmbLand->activated(i);
        QCOMPARE(f->txtLand->text(), QStringLiteral("GW"));
    }

    // Saves five ticked rows that differ in kind: placeholders, an unknown mark, an empty field
    // and surrounding blanks. With the names Anna and Berg, %givenName%.%sn% becomes Anna.Berg,
    // while %Loginname% becomes anna.berg in lower case, as the login is stored.
    void speichern()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        ankreuzen(f, true);
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@gym-am-see.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@<Domain>"));
        f->txtMailaddress->setText(QStringLiteral("%Loginname%@gym-am-see.de"));
        // The field is emptied while its box stays ticked. That combination means "delete the
        // stored value"; with the box off, the value would be left alone, as nichtsAngekreuzt()
        // shows.
        f->txtTargetaddress->clear();
        f->txtMailNickname->setText(QStringLiteral("  %Loginname% "));
        f->txtLoginskript->setText(QStringLiteral(" schueler.cmd "));
        // The log is emptied just before the save, so the lines checked below can only come from
        // it.
        DebuglogLeeren();
        // The page is chosen before the click, so that the shared save button acts for the Office
        // 365 page.
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        // Messages are counted from the end: the login name is the last but one, the success text
        // the last. Boxes shown earlier, while the editor opened, do not matter this way.
        const int n = s.meldungen.gezeigt.size();
        QCOMPARE(s.meldungen.gezeigt.at(n - 2).text, QStringLiteral("anna.berg"));
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        // Two proxy addresses became the one expanded address.
        QCOMPARE(werte(kAnna, "proxyAddresses"), QVariantList{QStringLiteral("SMTP:Anna.Berg@gym-am-see.de")});
        // The mark stays as typed, the placeholder is filled.
        QCOMPARE(Schule::attr(kAnna, "userPrincipalName"), QStringLiteral("anna.berg@<Domain>"));
        QCOMPARE(Schule::attr(kAnna, "mail"), QStringLiteral("anna.berg@gym-am-see.de"));
        // The blanks around the typed text are cut off before storing: "  %Loginname% " ends up as
        // "anna.berg".
        QCOMPARE(Schule::attr(kAnna, "mailNickname"), QStringLiteral("anna.berg"));
        // The empty field cleared the stored target address.
        QVERIFY(werte(kAnna, "targetAddress").isEmpty());
        // The save also carries the login script over into the shared program state, again without
        // its surrounding blanks.
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("schueler.cmd"));
        const QStringList log = DebuglogTexte();
        QVERIFY2(log.contains(QStringLiteral("Setze Office365 UPN: anna.berg@<Domain>")), qPrintable(log.join('|')));
        QVERIFY(log.contains(QStringLiteral("Setze Office365 Proxyaddress: SMTP:Anna.Berg@gym-am-see.de")));
    }

    // The tick decides, not the content of a field. The mail field is emptied with its box off,
    // and the stored address must survive; the two proxy addresses, which speichern() turns into
    // one, must both remain.
    void nichtsAngekreuzt()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        ankreuzen(f, false);
        f->txtMailaddress->clear();
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        QCOMPARE(Schule::attr(kAnna, "mail"), QStringLiteral("anna.berg@gym-am-see.de"));
        QCOMPARE(werte(kAnna, "proxyAddresses").size(), 2);
    }

    // Two of the five writes fail for want of schema. The save must carry on past them, name just
    // these two in its message and keep the other three. The typed values hold no placeholders, so
    // a wrong result cannot come from expanding them.
    void ohneSchema()
    {
        OhneSchema d;
        // The cast gives null both when no window was found and when it is of another class, so
        // the next check covers the two cases.
        auto* f = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
        QVERIFY(f);
        ankreuzen(f, true);
        f->txtProxyaddress->setText(QStringLiteral("SMTP:anna.berg@gym-am-see.de"));
        f->txtTargetaddress->setText(QStringLiteral("SMTP:anna.berg@gymamsee.mail.onmicrosoft.com"));
        f->txtMailNickname->setText(QStringLiteral("anna.berg"));
        f->txtMailaddress->setText(QStringLiteral("anna.berg@gym-am-see.de"));
        f->txtUPN->setText(QStringLiteral("anna.berg@gym-am-see.de"));
        DebuglogLeeren();
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        const auto& m = d.meldungen.gezeigt.last();
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler beim Speichern des Users CN=Anna Berg aufgetreten!")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("targetAddress: ")));
        QVERIFY(m.text.contains(QStringLiteral("mailNickname: ")));
        // The message is also checked for what it must not contain: an attribute that was written
        // may not appear among the failed ones.
        QVERIFY(!m.text.contains(QStringLiteral("proxyAddresses: ")));
        // The other rows are written.
        QCOMPARE(werte(kAnna, "proxyAddresses"), QVariantList{QStringLiteral("SMTP:anna.berg@gym-am-see.de")});
        QCOMPARE(AdsBinden(LdapPfad(kAnna)).Get(QStringLiteral("mail")).toString(),
                 QStringLiteral("anna.berg@gym-am-see.de"));
        QCOMPARE(AdsBinden(LdapPfad(kAnna)).Get(QStringLiteral("userPrincipalName")).toString(),
                 QStringLiteral("anna.berg@gym-am-see.de"));
        const QStringList log = DebuglogTexte();
        // The reason for the failure follows the colon and is not fixed, so the lines are compared
        // by their beginning. A flag once set stays set through the "or", and the order of the two
        // lines does not matter.
        bool target = false, nickname = false;
        for (const QString& z : log) {
            target = target || z.startsWith(QStringLiteral("Fehler setzen Targetaddress - anna.berg : "));
            nickname = nickname || z.startsWith(QStringLiteral("Fehler setzen MailNickname - anna.berg : "));
        }
        QVERIFY2(target && nickname, qPrintable(log.join('|')));
    }
};

// Supplies main() with the application object that widgets need before the first one is built. The
// moc file is included below it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TstUsereditorOffice365)
#include "tst_usereditor_office365.moc"
