// The user editor: loading a user into every page, the two refusals, the
// home, profile and date rules, the save button's dispatch, the general,
// address and account saves, the buttons outside the pages and the
// password boxes.
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/ansi.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "directory/planeintraege.h"
#include "usereditor_schule.h"
#include "app/Anmeldezeitenraster.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"
#include "users/usereditorregeln.h"

#include "support/gelingt.h"
#include "support/steuerelemente.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The picker of class OUs as far as the editor sets it.
class frmKlassenOU_Auswahl : public Fenster {
    Q_OBJECT
public:
    // Builds three empty labels, the path box and the accept button. The class keeps no pointers
    // to them, so code outside reaches them by object name, and the spelling of these names
    // matters.
    frmKlassenOU_Auswahl()
    {
        for (const char* n : {"lblInfo", "lblObjekt", "lblHeader"})
            Beschriftung(this, n, QString());
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtUserADsPath"));
        auto* k = new QPushButton(this);
        k->setObjectName(QStringLiteral("cmdUebernehmen"));
    }
    // The picker's opener: its calls as "path|editor".
    Q_INVOKABLE void oeffnen(const QString& pfad, bool ausEditor)
    {
        // Records the call instead of acting on it. A call from the editor for path P is stored as
        // "P|1", any other as "P|0". Being invokable, the method can be called by name through
        // Qt's meta-object system, without the caller knowing this class.
        geoeffnet << pfad + u'|' + (ausEditor ? u'1' : u'0');
    }
    // One entry per call, in call order. versetzen() compares the whole list, so a second call
    // would fail it just as a wrong path would.
    QStringList geoeffnet;
};

using namespace editortest;

// Each slot ending in _data supplies the rows for the slot of the same name. A test that opens the
// editor first makes its own Schule and then calls editor(). Changes to the directory or to files
// that the loaded pages should show must come before editor(), because the fields are filled while
// it opens. Saves are checked against the directory, not against the widgets.
class TstFrmUserEditieren : public QObject {
    Q_OBJECT

private slots:
    // Checks the fixed frame of the window: title, tabs, widget names and design defaults, none of
    // which depend on the loaded user's data.
    void seitenUndNamen()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Einzeluser bearbeiten"));
        const QStringList reiter = {"&Allgemein", "A&dresse",   "Anmelde&zeiten", "&Profil/Pfade",     "&Office365",
                                    "&Konto/Passwort", "&Gruppen", "Disk&quota", "&Terminaldienste", "&Workstations"};
        // The tab texts are compared with their ampersands, so a moved keyboard mnemonic fails
        // here as well as a changed word.
        QCOMPARE(f->sevTabStrip1->count(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f->sevTabStrip1->tabText(i), reiter.at(i));
        // Page numbers count from 1 while tab indexes count from 0. The editor therefore opens on
        // the fourth tab, "&Profil/Pfade", which has index 3.
        QCOMPARE(f->SeiteAktuell(), 4);
        QCOMPARE(f->sevTabStrip1->objectName(), QStringLiteral("sevTabStrip1"));
        // These are object names, which can differ from the C++ members: the reset button is named
        // with "ü" here but is reached as cmdPasswortRuecksetzen in knoepfeAusserhalb(). The
        // umlauts are why the names go through fromUtf8. On failure QVERIFY2 prints the missing
        // name.
        for (const char* n : {"cmdSpeichern", "cmdBack", "cmdGruppeLoeschen", "cmdPasswortRücksetzen", "btnVersetzen",
                              "lblLoginname", "lblADsPath", "Drive1", "cmdToggleOnOFF", "cmdHinzufügen", "frmKonten",
                              "sevFrame4", "Frame11", "picAktiviert", "picDeaktiviert", "txtExpiration"})
            QVERIFY2(f->findChild<QWidget*>(QString::fromUtf8(n)), n);
        // Page 3 holds the one shared grid.
        QCOMPARE(f->findChildren<Anmeldezeitenraster*>().size(), 1);
        QCOMPARE(f->raster->parentWidget(), f->sevTabStrip1->widget(2));
        // The picker is not there yet: the move button waits.
        QVERIFY(!f->btnVersetzen->isEnabled());
        QCOMPARE(f->cmdSpeichern->toolTip(), QStringLiteral("User-Einstellungen speichern"));
        // Design choices of the rights options.
        QVERIFY(f->optWrite_User->isChecked() && f->optFull_Admin->isChecked() && f->optFull_Admins->isChecked());
    }

    // Each row pairs a widget's object name with the text it must show for Anna after loading; the
    // object name also serves as the row's tag.
    void vollerUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wert");
        // Two rows show the same expiry in different ways: lblAccountExpires gives the stored
        // moment, 01.08.2027, while txtExpiration gives the last day the account still works,
        // 31.07.2027. ablaufRundreise() checks that saving keeps the two one day apart.
        const QList<std::pair<const char*, const char*>> z = {
            {"lblLoginname", "anna.berg"},
            {"txtVorname", "Anna"},
            {"txtInitialen", "AB"},
            {"txtNachname", "Berg"},
            {"txtAnzeigename", "Anna Berg"},
            {"txtBuero", "Raum 204"},
            {"txtRufnummer", "07531 1234"},
            {"txtEmail", "anna.berg@gym-am-see.de"},
            {"txtWWW", "https://gym-am-see.de"},
            {"txtBeschreibung", "Schülerin 7a"},
            {"txtAbteilung", "7a"},
            {"lblLastLogon", "Nie"}, // never logged on
            {"lblAccountExpires", "01.08.2027"},
            {"lblPasswordLastSet", "Nie"},
            {"txtStrasse", "Seestraße 5"},
            {"txtPostfach", "12 34"},
            {"txtStadt", "Konstanz"},
            {"txtPLZ", "78462"},
            {"txtBundesland", "Baden-Württemberg"},
            {"txtLand", "DE"},
            {"txtHome", "\\\\DC01\\homes$\\anna.berg"},
            {"cmbHomeDrive", "H:"},
            {"txtProfil", "\\\\DC01\\Profile$\\7a\\anna.berg"},
            {"txtLoginskript", "schueler.cmd"},
            {"cmbUseranzahl", "1"},
            {"txtUPN", "anna.berg@gym-am-see.de"},
            {"txtTargetaddress", "SMTP:anna.berg@gymamsee.mail.onmicrosoft.com"},
            // Two proxy addresses are no single text: the pattern stays.
            {"txtProxyaddress", "SMTP:%givenName%.%sn%@gym-am-see.de"},
            {"txtMailaddress", "anna.berg@gym-am-see.de"},
            {"txtExpiration", "31.07.2027"},
            {"txtKontingent", "300"},
            {"txtWarnschwelle", "250"},
            {"Drive1", "C: [System]"},
            {"cmbTSDrive", "T:"},
            // The count says what the loaded list shows.
            {"lblAnzahlGruppen", "3 Gruppen in Auswahl"},
        };
        for (const auto& [n, w] : z)
            QTest::newRow(n) << QString::fromUtf8(n) << QString::fromUtf8(w);
    }

    // Opens a fresh editor for each row and reads a single widget, so a wrong field is reported by
    // name and does not hide the others.
    void vollerUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, wert);
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        QWidget* w = f->findChild<QWidget*>(name);
        QVERIFY(w);
        // The text getter depends on the widget's type, so the casts are tried in turn. A widget
        // of another type leaves the string empty, which fails the comparison because no row
        // expects an empty text.
        QString ist;
        if (auto* l = qobject_cast<QLabel*>(w))
            ist = l->text();
        else if (auto* t = qobject_cast<QLineEdit*>(w))
            ist = t->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            ist = c->currentText();
        QCOMPARE(ist, wert);
    }

    // Covers what a plain text comparison cannot: options, check boxes, enabled states and list
    // contents for the same fully filled user.
    void vollerUserAuswahlen()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        // Loading a complete user must not raise a message. The refusals checked in
        // verweigerungen() are the opposite case.
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(f->lblADsPath->text(), LdapPfad(kAnna));
        // Anna's home is \\DC01\homes$\anna.berg, which counts as lying below a hidden share.
        // homeUndProfil() goes through the other forms.
        QVERIFY(f->optHiddenShare->isChecked());
        for (QCheckBox* c : {f->chkCreateProfile, f->chkV2, f->chkV4, f->chkV5, f->chkV6, f->chkXP})
            QVERIFY(c->isChecked());
        // A stored expiry date selects "am:" and opens the date box; datumsregeln() shows the
        // reverse for an account that never expires.
        QVERIFY(f->optAm->isChecked() && f->txtExpiration->isEnabled());
        QVERIFY(f->chkAlleWorkstations->isChecked() && !f->chkNurDieseWorkstations->isChecked());
        QVERIFY(!f->lstWorkstations->isEnabled());
        QCOMPARE(Eintraege(f->lstZugriffGruppen), QStringList{QStringLiteral("Administratoren\\Full")});
        QVERIFY(Eintraege(f->lstGruppen).contains(QStringLiteral("Lehrer")));
        // The user's groups in the domain's order (the primary group among them).
        const QStringList mitglied = Eintraege(f->lstExportGruppen);
        QVERIFY(mitglied.contains(QStringLiteral("Schueler")) && mitglied.contains(QStringLiteral("Klasse7a")));
        QVERIFY(!mitglied.contains(QStringLiteral("Lehrer")));
        // Takes the domain's whole group list and strikes out the groups the user is not in. What
        // remains must equal the member list, which checks the order and also that each membership
        // appears in the domain list. With domain groups A, B, C and memberships A and C, the
        // expected list is A, C.
        QStringList reihenfolge = Eintraege(f->lstGruppen);
        reihenfolge.removeIf([&](const QString& g) { return !mitglied.contains(g); });
        QCOMPARE(mitglied, reihenfolge);
        QVERIFY(f->chkProxyaddress->isChecked() && !f->chkUPN->isChecked());
        QCOMPARE(f->cmdToggleOnOFF->property("Value").toInt(), 1);
        QVERIFY(f->optTSerlauben->isChecked());
        QVERIFY(!f->chkDiskquota->isChecked());
        // Loading leaves the user's script name in the module-wide default. allgemeinSpeichern()
        // checks that saving replaces it.
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("schueler.cmd"));
        QCOMPARE(f->cmbUseranzahl->count(), 99);
        QVERIFY(!f->cmbUseranzahl->isEnabled());
        // The prompt is only shown text and not an entry, which is why text and count are checked
        // separately: a prompt added as an item would make the count 1.
        QCOMPARE(f->cmbLand->currentText(), QStringLiteral("[Land hier auswählen]"));
        QCOMPARE(f->cmbLand->count(), 0); // no country list in this program folder
        QCOMPARE(f->txtMusteruser->text(), QStringLiteral("Musteruser"));
    }

    // The quota entry and the country file both have to exist before editor() is called, since the
    // quota box and the country list are filled from them during loading.
    void quotaUndLaender()
    {
        Schule s;
        GELINGT(s.fs->quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg")));
        // The path is joined without a separator, so Programmpfad has to end with one.
        QDir().mkpath(Modul.Programmpfad + QStringLiteral("Config"));
        QFile datei(Modul.Programmpfad + QStringLiteral("Config/countrycodes.txt"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The file is written in the ANSI code page, so the "Ö" also tests the decoding. Of the
        // four lines, the blank one and the one without a semicolon are skipped, leaving two
        // entries, and "Österreich;AT" is shown as "Österreich - AT".
        datei.write(AnsiKodieren(QStringLiteral("Deutschland;DE\r\n\r\nkeine Zeile\r\nÖsterreich;AT\r\n")));
        datei.close();
        frmUserEditieren* f = s.editor();
        QVERIFY(f->chkDiskquota->isChecked());
        QCOMPARE(f->cmbLand->count(), 2);
        QCOMPARE(f->cmbLand->itemText(1), QStringLiteral("Österreich - AT"));
        // The handler is called directly after the selection is set. It must put only the country
        // code into the field, so "Österreich - AT" becomes "AT".
        f->cmbLand->setCurrentIndex(1);
        f->cmbLand_Click();
        QCOMPARE(f->txtLand->text(), QStringLiteral("AT"));
    }

    // The first row holds two blanks and not an empty string, so a path of blanks has to count as
    // no selection. An OU and a user that does not exist get the same text, with the full path
    // between the line breaks.
    void verweigerungen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("titel");
        QTest::newRow("leer") << QStringLiteral("  ") << QStringLiteral("Bitte wählen sie erst einen User im AD-Baum aus!")
                              << 64 << QStringLiteral("Kein User in Auswahl!");
        const QString ou = LdapPfad(kKlasse);
        QTest::newRow("OU") << ou << QStringLiteral("Ausgewähltes LDAP-Objekt \n") + ou + QStringLiteral("\nist kein Userobjekt!")
                            << 0 << QString();
        const QString weg = LdapPfad(QStringLiteral("CN=Niemand,") + kKlasse);
        QTest::newRow("fehlt") << weg << QStringLiteral("Ausgewähltes LDAP-Objekt \n") + weg + QStringLiteral("\nist kein Userobjekt!")
                               << 0 << QString();
    }

    void verweigerungen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, text);
        QFETCH(int, stil);
        QFETCH(QString, titel);
        Schule s;
        // The editor takes its user from the path box of the main window, so the refused path is
        // placed there and the window is then requested by name.
        Form<frmMain>().txtContainer->setText(pfad);
        QVERIFY(!FensterZeigen(QStringLiteral("frmUserEditieren")));
        // A refused editor must be unloaded and not merely hidden, or the next request would find
        // a window without a user.
        QVERIFY(!FormGeladen(QStringLiteral("frmUserEditieren")));
        // The wait window may be either unloaded or still loaded but hidden. The order of the two
        // tests matters: finden() is dereferenced only once the window is known to be loaded.
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")) ||
                !FensterRegister::finden(QStringLiteral("frmGeduld"))->isVisible());
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt.at(0).text, text);
        QCOMPARE(s.meldungen.gezeigt.at(0).stil, stil);
        QCOMPARE(s.meldungen.gezeigt.at(0).titel, titel);
    }

    // The option follows from the form of the home path. A folder below homes$ is hidden, a share
    // directly on the server is normal, and a folder below an ordinary share has no share of its
    // own. A trailing backslash moves \\srv\anna from normal to none, and an empty home falls back
    // to normal.
    void homeUndProfil_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("option");
        QTest::newRow("versteckt") << QStringLiteral("\\\\srv\\homes$\\anna") << QStringLiteral("optHiddenShare");
        QTest::newRow("normal") << QStringLiteral("\\\\srv\\anna") << QStringLiteral("optNormalShare");
        QTest::newRow("ohne") << QStringLiteral("\\\\srv\\homes\\anna") << QStringLiteral("optNoShare");
        QTest::newRow("Backslash") << QStringLiteral("\\\\srv\\anna\\") << QStringLiteral("optNoShare");
        QTest::newRow("leer") << QString() << QStringLiteral("optNormalShare");
    }

    void homeUndProfil()
    {
        QFETCH(QString, home);
        QFETCH(QString, option);
        Schule s;
        AdsObjekt a = Schule::user(kAnna);
        // An empty home is cleared as an attribute, because the directory does not store empty
        // strings. Nothing is written until SetInfo(), which therefore has to come before the
        // editor is opened.
        a.PutEx(home.isEmpty() ? AdsPutEx::Leeren : AdsPutEx::Ersetzen, QStringLiteral("homeDirectory"), home);
        a.PutEx(AdsPutEx::Leeren, QStringLiteral("profilePath"), QVariant());
        QVERIFY(a.SetInfo());
        frmUserEditieren* f = s.editor();
        QVERIFY(f->findChild<QRadioButton*>(option)->isChecked());
        // Without a profile path only "(XP)" stays checked.
        for (QCheckBox* c : {f->chkCreateProfile, f->chkV2, f->chkV4, f->chkV5, f->chkV6})
            QVERIFY(!c->isChecked());
        QVERIFY(f->chkXP->isChecked());
    }

    // Tests the date texts first as a plain function and then through the labels of a loaded user.
    void datumsregeln()
    {
        // The two early dates stand for "no date" and become "Nie", while the far end of the
        // calendar is printed as an ordinary date. That is why an account that never expires shows
        // 31.12.9999 in its label and not "Nie".
        QCOMPARE(DatumOderNie(QDateTime(QDate(1601, 1, 1), QTime(0, 0))), QStringLiteral("Nie"));
        QCOMPARE(DatumOderNie(QDateTime(QDate(1971, 1, 1), QTime(0, 0))), QStringLiteral("Nie"));
        QCOMPARE(DatumOderNie(QDateTime(QDate(9999, 12, 31), QTime(0, 0))), QStringLiteral("31.12.9999"));
        Schule s;
        AdsObjekt a = Schule::user(kAnna);
        a.Put(QStringLiteral("accountExpires"), QVariant::fromValue<qlonglong>(AdsNiemals));
        // Active Directory answers a written -1 in pwdLastSet by storing the current time. The
        // exact text is thus unknown, and the test only requires that it is no longer "Nie".
        a.Put(QStringLiteral("pwdLastSet"), QVariant::fromValue<qlonglong>(-1));
        QVERIFY(a.SetInfo());
        frmUserEditieren* f = s.editor();
        QCOMPARE(f->lblAccountExpires->text(), QStringLiteral("31.12.9999"));
        QVERIFY(f->lblPasswordLastSet->text() != QLatin1String("Nie"));
        QVERIFY(f->optNie->isChecked());
        QVERIFY(!f->txtExpiration->isEnabled());
        QVERIFY(f->txtExpiration->text().isEmpty());
    }

    // Follows the expiry date from the directory to the box and back. The box names the last valid
    // day and the directory holds the start of the next one: 31.07.2027 is stored as 01.08.2027
    // 00:00, and 14.07.2027 as 15.07.2027 00:00.
    void ablaufRundreise()
    {
        Schule s;
        const QDateTime erster(QDate(2027, 8, 1), QTime(0, 0));
        frmUserEditieren* f = s.editor();
        QCOMPARE(f->txtExpiration->text(), QStringLiteral("31.07.2027"));
        // Saves the account page without touching the date. If loading and saving did not shift by
        // the same day in opposite directions, each save would move the expiry.
        f->SeiteWaehlen(frmUserEditieren::SeiteKonto);
        f->cmdSpeichern->click();
        // Bound only after the save, so the date read is the stored one. It is converted to local
        // time because the day boundary is a local midnight.
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user"));
        QCOMPARE(w.AccountExpirationDate().toLocalTime(), erster);
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        // "NIE" writes the directory's never value.
        f->optNie->click();
        QVERIFY(f->txtExpiration->text().isEmpty() && !f->txtExpiration->isEnabled());
        f->cmdSpeichern->click();
        QCOMPARE(Schule::user(kAnna).Get(QStringLiteral("accountExpires")).toLongLong(), AdsNiemals);
        // "am:" again starts empty and enabled; a text that is no date keeps the expiry.
        f->optAm->click();
        QVERIFY(f->txtExpiration->isEnabled() && f->txtExpiration->text().isEmpty());
        // 31 February has the right pattern but is no calendar date. The error has to be the last
        // message, so no report of success may follow it, and the never value written before stays
        // in place.
        f->txtExpiration->setText(QStringLiteral("31.02.2027"));
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        QCOMPARE(s.meldungen.gezeigt.last().stil, 16);
        QCOMPARE(Schule::user(kAnna).Get(QStringLiteral("accountExpires")).toLongLong(), AdsNiemals);
        // After the rejected text the same window must still accept a valid date and save it.
        f->txtExpiration->setText(QStringLiteral("14.07.2027"));
        f->cmdSpeichern->click();
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user")).AccountExpirationDate().toLocalTime(),
                 QDateTime(QDate(2027, 7, 15), QTime(0, 0)));
    }

    // Counterpart to the two-address case in vollerUser_data(): a single proxy address is shown as
    // it is. With the principal name cleared, its box shows the pattern with %Loginname% still
    // unresolved.
    void einProxytext()
    {
        Schule s;
        AdsObjekt a = Schule::user(kAnna);
        // Replaces the whole list, so exactly one address is left.
        a.PutEx(AdsPutEx::Ersetzen, QStringLiteral("proxyAddresses"),
                QVariantList{QStringLiteral("SMTP:anna.berg@gym-am-see.de")});
        a.PutEx(AdsPutEx::Leeren, QStringLiteral("userPrincipalName"), QVariant());
        QVERIFY(a.SetInfo());
        frmUserEditieren* f = s.editor();
        QCOMPARE(f->txtProxyaddress->text(), QStringLiteral("SMTP:anna.berg@gym-am-see.de"));
        QCOMPARE(f->txtUPN->text(), QStringLiteral("%Loginname%@gym-am-see.de"));
    }

    // Saving the general page also writes the address page. The fields treat blanks differently: a
    // blank phone number leaves the old one, the description is trimmed, and the office keeps its
    // outer blanks.
    void allgemeinSpeichern()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->txtNachname->setText(QStringLiteral("Berg-Lind"));
        f->txtRufnummer->setText(QStringLiteral("   ")); // blank: not written
        f->txtBeschreibung->setText(QStringLiteral("  Klassensprecherin  "));
        f->txtBuero->setText(QStringLiteral("  R 1  "));
        f->txtStadt->setText(QStringLiteral("Radolfzell"));
        // The blanks around the script name must be gone when it reaches the module-wide default.
        f->txtLoginskript->setText(QStringLiteral("  lehrer.cmd "));
        f->SeiteWaehlen(frmUserEditieren::SeiteAllgemein);
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        QCOMPARE(Schule::attr(kAnna, "sn"), QStringLiteral("Berg-Lind"));
        QCOMPARE(Schule::attr(kAnna, "telephoneNumber"), QStringLiteral("07531 1234"));
        QCOMPARE(Schule::attr(kAnna, "description"), QStringLiteral("Klassensprecherin"));
        QCOMPARE(Schule::attr(kAnna, "physicalDeliveryOfficeName"), QStringLiteral("  R 1  "));
        QCOMPARE(Schule::attr(kAnna, "l"), QStringLiteral("Radolfzell")); // the address page too
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("lehrer.cmd"));
        // The wait window has to be hidden after the save but still registered, since the pointer
        // is used without a null check.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld"))->isVisible());
    }

    // States which of three edits reaches the directory for each page: page 1 writes name and
    // city, page 2 only the city, page 6 only the account state, and the remaining pages none of
    // the three.
    void dispatch_data()
    {
        QTest::addColumn<int>("seite");
        QTest::addColumn<bool>("sn");
        QTest::addColumn<bool>("stadt");
        QTest::addColumn<bool>("konto");
        QTest::newRow("1") << 1 << true << true << false;
        QTest::newRow("2") << 2 << false << true << false;
        QTest::newRow("6") << 6 << false << false << true;
        for (int n : {3, 4, 5, 7, 8, 9, 10})
            QTest::newRow(qPrintable(QString::number(n))) << n << false << false << false;
    }

    void dispatch()
    {
        QFETCH(int, seite);
        QFETCH(bool, sn);
        QFETCH(bool, stadt);
        QFETCH(bool, konto);
        Schule s;
        frmUserEditieren* f = s.editor();
        // All three edits are made whichever page is saved, so each row proves both what the
        // button writes and what it must leave alone.
        f->txtNachname->setText(QStringLiteral("Neu"));
        f->txtStadt->setText(QStringLiteral("Singen"));
        f->optKonto_Deaktiviert->click();
        f->SeiteWaehlen(seite);
        f->cmdSpeichern->click();
        QCOMPARE(Schule::attr(kAnna, "sn") == QLatin1String("Neu"), sn);
        QCOMPARE(Schule::attr(kAnna, "l") == QLatin1String("Singen"), stadt);
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user")).AccountDisabled(), konto);
        // overrideCursor() returns null only when each set cursor has been restored. This must
        // hold for every page, including those that write none of the three edits.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Leaving a page with unsaved edits, by another tab or by "Zurück", asks
    // first: Yes saves that page, No puts it back, Cancel stays on it.
    void ungespeicherteSeite_data()
    {
        // The last column means that the user stays where he was: on the general page when
        // changing tabs, or in the still open window after "Zurück".
        QTest::addColumn<bool>("zurueck");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("Seite wechseln, Ja") << false << int(MB::AntwortYes) << true << false;
        QTest::newRow("Seite wechseln, Nein") << false << int(MB::AntwortNo) << false << false;
        QTest::newRow("Seite wechseln, Abbrechen") << false << int(MB::AntwortCancel) << false << true;
        QTest::newRow("Zurück, Ja") << true << int(MB::AntwortYes) << true << false;
        QTest::newRow("Zurück, Nein") << true << int(MB::AntwortNo) << false << false;
        QTest::newRow("Zurück, Abbrechen") << true << int(MB::AntwortCancel) << false << true;
    }
    void ungespeicherteSeite()
    {
        QFETCH(bool, zurueck);
        QFETCH(int, antwort);
        QFETCH(bool, gespeichert);
        QFETCH(bool, bleibt);
        Schule s;
        frmUserEditieren* f = s.editor();
        f->zeigen();
        // Moving between pages without edits asks nothing.
        f->SeiteWaehlen(frmUserEditieren::SeiteGruppen);
        f->SeiteWaehlen(frmUserEditieren::SeiteAllgemein);
        QVERIFY(s.meldungen.gezeigt.isEmpty());

        // Three fields with different attributes are edited, so a save that writes only some of
        // them is noticed.
        f->txtBuero->setText(QStringLiteral("Raum 112"));
        f->txtRufnummer->setText(QStringLiteral("07531 9876"));
        f->txtAnzeigename->setText(QStringLiteral("Berg, Anna"));
        // The answer has to be queued before the click, because the question is asked and answered
        // within that call.
        s.meldungen.antworten = {antwort};
        // Tab indexes start at 0 and the page constants at 1, hence the subtraction. Setting the
        // index on the tab strip itself goes past SeiteWaehlen(), so the question must also come
        // when the tab is changed directly.
        if (zurueck)
            f->cmdBack->click();
        else
            f->sevTabStrip1->setCurrentIndex(frmUserEditieren::SeiteGruppen - 1);
        // The question must be the first message; others may follow it after a Yes. value(0)
        // returns an empty entry when nothing was shown, so a missing question fails the
        // comparison and does not break off the run.
        QCOMPARE(s.meldungen.gezeigt.value(0).text,
                 QStringLiteral("Die Änderungen auf der Seite \"Allgemein\" sind noch nicht gespeichert.\r\n"
                                "Sollen sie jetzt gespeichert werden?"));
        QCOMPARE(s.meldungen.gezeigt.value(0).stil, MB::YesNoCancel | MB::Question);
        QCOMPARE(Schule::attr(kAnna, "physicalDeliveryOfficeName"),
                 gespeichert ? QStringLiteral("Raum 112") : QStringLiteral("Raum 204"));
        QCOMPARE(Schule::attr(kAnna, "telephoneNumber"),
                 gespeichert ? QStringLiteral("07531 9876") : QStringLiteral("07531 1234"));
        QCOMPARE(Schule::attr(kAnna, "displayName"),
                 gespeichert ? QStringLiteral("Berg, Anna") : QStringLiteral("Anna Berg"));
        // After Yes or No the window has been unloaded and f may no longer point to anything, so
        // this branch looks it up by name and returns before f is used again.
        if (zurueck) {
            QCOMPARE(FensterRegister::finden(QStringLiteral("frmUserEditieren")) != nullptr, bleibt);
            return;
        }
        QCOMPARE(f->SeiteAktuell(),
                 int(bleibt ? frmUserEditieren::SeiteAllgemein : frmUserEditieren::SeiteGruppen));
        // Put back after No; kept for the user after Cancel.
        QCOMPARE(f->txtBuero->text(),
                 antwort == MB::AntwortNo ? QStringLiteral("Raum 204") : QStringLiteral("Raum 112"));
        // Once saved or put back, going on asks nothing more.
        if (!bleibt) {
            // The list of messages keeps growing, so it is emptied first. Otherwise the question
            // already checked would be taken for a new one.
            s.meldungen.gezeigt.clear();
            f->SeiteWaehlen(frmUserEditieren::SeiteAllgemein);
            QVERIFY(s.meldungen.gezeigt.isEmpty());
        }
    }

    // The group page's edits and the general page's edits are saved each by
    // its own page, the general one after the question.
    void gruppenUndAllgemeinBeideGespeichert()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->zeigen();
        f->SeiteWaehlen(frmUserEditieren::SeiteAllgemein);
        f->txtBuero->setText(QStringLiteral("Raum 112"));
        // The page change on the next line asks about the edited office, and this Yes saves the
        // general page before the group page is worked on.
        s.meldungen.antworten = {MB::AntwortYes};
        f->SeiteWaehlen(frmUserEditieren::SeiteGruppen);
        // Selects "Lehrer" alone. The loop sets the state of each row, so the first row, selected
        // by becoming current, is deselected again. Anna is not in this group beforehand, as
        // vollerUserAuswahlen() shows, so the membership found later comes from this save.
        f->lstGruppen->setCurrentRow(0);
        for (int i = 0; i < f->lstGruppen->count(); ++i)
            f->lstGruppen->item(i)->setSelected(f->lstGruppen->item(i)->text() == QLatin1String("Lehrer"));
        f->cmdGruppenEinzeln->click();
        f->cmdSpeichern->click();
        QCOMPARE(Schule::attr(kAnna, "physicalDeliveryOfficeName"), QStringLiteral("Raum 112"));
        QVERIFY(AdsBinden(QStringLiteral("WinNT://SCHULE/Lehrer,group"))
                    .IsMember(QStringLiteral("WinNT://SCHULE/anna.berg")));
        // Both pages are saved by now, so "Zurück" must close the window without a question.
        s.meldungen.gezeigt.clear();
        f->cmdBack->click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserEditieren")));
    }

    // Calls the address save directly, without the button. The edited surname has to stay unsaved,
    // and the blank country must leave the stored "DE" in place.
    void adresseNurAdresse()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->txtNachname->setText(QStringLiteral("Anders"));
        f->txtPLZ->setText(QStringLiteral("78224"));
        f->txtLand->setText(QStringLiteral(" "));
        f->Save_Adresse();
        QCOMPARE(Schule::attr(kAnna, "postalCode"), QStringLiteral("78224"));
        QCOMPARE(Schule::attr(kAnna, "c"), QStringLiteral("DE"));
        QCOMPARE(Schule::attr(kAnna, "sn"), QStringLiteral("Berg"));
    }

    // Takes the two password options through three states: unchanged, both set, and both removed
    // again. Each step compares the directory before and after the save.
    void passwortbits()
    {
        Schule s;
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user"));
        // Bits other than the two options (the expired state among them) are not compared.
        const int maske = AdsUac::PasswortLaeuftNieAb | AdsUac::NormalesKonto | AdsUac::Deaktiviert;
        const int vorher = w.userFlags() & maske;
        frmUserEditieren* f = s.editor();
        QVERIFY(!f->chkPW_aendern->isChecked());
        QVERIFY(!f->chkPW_laeuftnieab->isChecked());
        // Unchanged boxes: the security descriptor stays byte for byte.
        const QByteArray sd = Schule::user(kAnna).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        f->Save_Konto();
        QCOMPARE(Schule::user(kAnna).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray(), sd);
        // Binds again by path so that the flags come from the directory and not from values that w
        // has already read.
        QCOMPARE(AdsBinden(w.ADsPath()).userFlags() & maske, vorher);
        // Ticking both writes the deny entries and bit 0x10000, every other bit kept.
        f->chkPW_aendern->click();
        f->chkPW_laeuftnieab->click();
        f->Save_Konto();
        // The function returns an optional, so a descriptor that gives no answer differs from both
        // true and false and cannot pass by accident.
        QCOMPARE(PasswortAendernVerweigert(Schule::user(kAnna).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(true));
        QCOMPARE(AdsBinden(w.ADsPath()).userFlags() & maske, vorher | AdsUac::PasswortLaeuftNieAb);
        // editor() returns a window that is already open with its old values, so it has to be
        // unloaded before the saved options can be read back from the directory.
        FensterRegister::entladen(f);
        f = s.editor();
        QVERIFY(f);
        QVERIFY(f->chkPW_aendern->isChecked() && f->chkPW_laeuftnieab->isChecked());
        // The first click removes "never expires". The second demands a new password at the next
        // logon and, by clearing the other box, makes this save remove the deny entries as well.
        f->chkPW_laeuftnieab->click();
        f->chkPW_naechstesLogin->click(); // clears "cannot change"
        QVERIFY(!f->chkPW_aendern->isChecked());
        f->Save_Konto();
        QCOMPARE(AdsBinden(w.ADsPath()).userFlags() & maske, vorher);
        QVERIFY(AdsBinden(w.ADsPath()).PasswordExpired());
        QCOMPARE(PasswortAendernVerweigert(Schule::user(kAnna).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(false));
    }

    // Tests rules that act on the widgets alone; nothing is saved here.
    void passwortkaesten()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        // setChecked() sends no clicked signal, so this only sets the starting state. The click
        // after it then has to clear this box.
        f->chkPW_naechstesLogin->setChecked(true);
        f->chkPW_aendern->click();
        QVERIFY(f->chkPW_aendern->isChecked() && !f->chkPW_naechstesLogin->isChecked());
        f->chkPW_naechstesLogin->click();
        QVERIFY(!f->chkPW_aendern->isChecked() && f->chkPW_naechstesLogin->isChecked());
        // The two boxes exclude each other but are not a pair of options: unticking one must not
        // tick the other, and both may be off.
        f->chkPW_naechstesLogin->click();
        QVERIFY(!f->chkPW_aendern->isChecked() && !f->chkPW_naechstesLogin->isChecked());
        // Pictures follow the account options at once.
        f->optKonto_Deaktiviert->click();
        // isHidden() reports whether the picture itself was hidden. isVisible() would also be
        // false merely because the page around it is not showing.
        QVERIFY(!f->picDeaktiviert->isHidden() && f->picAktiviert->isHidden());
        f->optKonto_Aktiviert->click();
        QVERIFY(f->picDeaktiviert->isHidden() && !f->picAktiviert->isHidden());
        // User limit: "Beschränkt auf" sets 2 each time.
        f->cmbUseranzahl->setCurrentText(QStringLiteral("7"));
        f->optUserLimit->click();
        QVERIFY(f->cmbUseranzahl->isEnabled());
        QCOMPARE(f->cmbUseranzahl->currentText(), QStringLiteral("2"));
        f->optNoUserLimit->click();
        QVERIFY(!f->cmbUseranzahl->isEnabled());
        QCOMPARE(f->cmbUseranzahl->currentText(), QStringLiteral("2"));
    }

    // The editor belongs to the user it was loaded with. Selecting Ben in the main window
    // afterwards must not turn a save of Anna's data into a change to Ben.
    void geladenerUserNachAuswahlwechsel()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        Form<frmMain>().txtContainer->setText(LdapPfad(kBen));
        f->txtNachname->setText(QStringLiteral("Berger"));
        f->Save_Allgemein();
        QCOMPARE(Schule::attr(kAnna, "sn"), QStringLiteral("Berger"));
        QCOMPARE(Schule::attr(kBen, "sn"), QStringLiteral("Ott"));
        // Showing it again brings the open window with its first values.
        QVERIFY(FensterZeigen(QStringLiteral("frmUserEditieren")));
        QCOMPARE(s.editor(), f);
        QCOMPARE(f->lblLoginname->text(), QStringLiteral("anna.berg"));
    }

    // The user is deleted while the editor is open, so the save has nothing to write to. It must
    // give exactly one error. The two blanks in the text mark the empty place of a name, and only
    // the beginning is compared because the error's details follow.
    void userWeg()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(Schule::user(kAnna).DeleteObject());
        f->Save_Allgemein();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QVERIFY(s.meldungen.gezeigt.at(0).text.startsWith(
            QStringLiteral("Fehler beim Speichern des Users  aufgetreten!\n\n")));
        QCOMPARE(s.meldungen.gezeigt.at(0).stil, 16);
        QCOMPARE(s.meldungen.gezeigt.at(0).titel, QStringLiteral("Fehler!"));
    }

    // The editor hands its loaded user to the picker's opener as the
    // editor (no selection check, "User:" in the labels); the shared plan's
    // first record stays as it was.
    void versetzen()
    {
        Schule s;
        // The picker must be registered before the editor is opened: without it the move button
        // stays disabled, as seitenUndNamen() checks, and the click would do nothing.
        FensterartEintragen<frmKlassenOU_Auswahl>();
        frmUserEditieren* f = s.editor();
        QVERIFY(f->btnVersetzen->isEnabled());
        // Empties the shared plan and marks its first record, so any use of that record by the
        // move button would show as a changed login name.
        Modul.PlanEintraege.clear();
        PlanEintragAn(1)->Loginname = QStringLiteral("geplant");
        f->btnVersetzen->click();
        QCOMPARE(PlanEintragLesen(1).Loginname, QStringLiteral("geplant"));
        auto* picker = qobject_cast<frmKlassenOU_Auswahl*>(
            FensterRegister::finden(QStringLiteral("frmKlassenOU_Auswahl")));
        QVERIFY(picker);
        QCOMPARE(picker->geoeffnet, QStringList{LdapPfad(kAnna) + QStringLiteral("|1")});
    }

    // The click must return while the password window is still open, since its user box is read
    // afterwards. "Zurück" then unloads the editor without an answer being queued, because no page
    // has been edited.
    void knoepfeAusserhalb()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->cmdPasswortRuecksetzen->click();
        QWidget* pw = FensterRegister::finden(QStringLiteral("frmPasswort"));
        QVERIFY(pw && pw->isVisible());
        QCOMPARE(pw->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->text(), QStringLiteral("anna.berg"));
        f->cmdGruppeLoeschen->click();
        QVERIFY(FormGeladen(QStringLiteral("frmUserEditierenLoeschen")));
        f->cmdBack->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmUserEditieren")));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included
// afterwards because both Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TstFrmUserEditieren)
#include "tst_frmusereditieren.moc"
