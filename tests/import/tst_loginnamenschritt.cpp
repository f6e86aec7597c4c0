// The login-name step: its load from the configuration, the hand-over of the
// scheme, the import path (class step or the run started once) and the
// single-user path (login built, cleaned and put into the single-user window).
#include "hlp_klassenschritt.h"

#include "app/hauptmenue.h"
#include "core/meldung.h"
#include "directory/suche.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/importlauf.h"
#include "users/users.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>

// Qt Test calls the private slots one by one, with init and cleanup around each test and each data
// row. The tests prepare Modul.Konfiguration and the import or single-user window first and open
// the step afterwards, because the step takes over its values while loading. They then click its
// buttons and read the result from Modul, the windows and the start counter.
class TstLoginnamenschritt : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Handed to StartknopfErsetzen and read after the click. As a member it outlives the import
    // windows, which stay loaded until cleanup.
    Startzaehler m_start;

    // Returns null when the window is not registered under this name or is of another class. The
    // index into the opt buttons of the returned step is the scheme number.
    frmUserimportLoginnamen* oeffnen()
    {
        FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
        return qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
    }

    // The single-user window with a person entered; opens this step by its button.
    QWidget* einzeluserOeffnen(const QString& vorname, const QString& nachname, const QString& klasse)
    {
        // The caller fills in the paths it needs and clicks cmdLoginnamen itself. The four fields
        // are looked up by object name and used at once, so these names must exist in the window.
        QWidget* u = FensterHolen(QStringLiteral("frmUser"));
        if (!u)
            return nullptr;
        u->show();
        u->findChild<QLineEdit*>(QStringLiteral("txtVorname"))->setText(vorname);
        u->findChild<QLineEdit*>(QStringLiteral("txtNachname"))->setText(nachname);
        u->findChild<QLineEdit*>(QStringLiteral("txtKlasse"))->setText(klasse);
        u->findChild<QLineEdit*>(QStringLiteral("txtGeboren"))->setText(QStringLiteral("24.03.2011"));
        return u;
    }

private slots:
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        ImportFensterEintragen();
        UsersFensterEintragen();
        // Without the reset, presses counted in an earlier test or data row would spoil the exact
        // counts of 0 and 1.
        m_start = {};
    }

    // Runs after a failed test too. The windows are unloaded before the domain goes away, and the
    // domain is released here so that the next init does not build a second one while the old one
    // still exists.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void laden()
    {
        // Entry 12 holds the scheme number and entry 13 the umlaut rule, where "0" switches it
        // off. The other three rules are expected to be on, and the pattern field shows its
        // default because scheme 7 is not the individual one.
        Modul.Konfiguration[12] = QStringLiteral("7");
        Modul.Konfiguration[13] = QStringLiteral("0");
        frmUserimportLoginnamen* f = oeffnen();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Einstellungen Loginnamen"));
        QCOMPARE(int(Modul.LoginnamenSchema), 7);
        QVERIFY(f->opt[7]->isChecked());
        QVERIFY(!f->chkUmlaute->isChecked());
        QVERIFY(f->chk20Zeichen->isChecked() && f->chkLeerzeichen->isChecked() && f->chkSonderzeichen->isChecked());
        QCOMPARE(f->txtIndividuell->text(), QStringLiteral("[V1].[N*][T2][M2]"));
        QVERIFY(f->opt[1]->text().startsWith(QStringLiteral("Vorname.Nachname (")));
    }

    // Scheme 12 takes the pattern of the import settings; an entry that is no
    // number keeps the scheme and the design choice.
    void ladenIndividuell()
    {
        Form<frmImport>().txtIndividuell->setText(QStringLiteral("[N4][V2]"));
        Modul.Konfiguration[12] = QStringLiteral("12");
        frmUserimportLoginnamen* f = oeffnen();
        QVERIFY(f->opt[12]->isChecked());
        QCOMPARE(f->txtIndividuell->text(), QStringLiteral("[N4][V2]"));
        // The entries are read while the window loads, so the first window has to go before a
        // changed entry can take effect.
        FensterRegister::entladen(f);
        Modul.LoginnamenSchema = 0;
        Modul.Konfiguration[12] = QStringLiteral("x");
        f = oeffnen();
        QCOMPARE(int(Modul.LoginnamenSchema), 0);
        // The scheme variable and the buttons need not agree after such a load: the variable stays
        // 0 while button 2 is checked.
        QVERIFY(f->opt[2]->isChecked());
    }

    // Only scheme 12 hands its pattern on. With scheme 5 the text "[N3][V2]" is dropped, and an
    // empty pattern under scheme 12 stays empty without a default being put in.
    void individuell_data()
    {
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("12 mit Muster") << 12 << "[N3][V2]" << "[N3][V2]";
        QTest::newRow("12 leer") << 12 << "" << "";
        QTest::newRow("5 mit Muster") << 5 << "[N3][V2]" << "";
        QTest::newRow("1") << 1 << "[V1].[N*][T2][M2]" << "";
    }

    void individuell()
    {
        QFETCH(int, schema);
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, false);
        QVERIFY(t);
        StartknopfErsetzen(*t, m_start);
        // A value that no row expects, so an empty result proves that the step cleared the pattern
        // and did not just leave it alone.
        Modul.LoginnameIndividuell = QStringLiteral("vorher");
        frmUserimportLoginnamen* f = oeffnen();
        f->opt[std::size_t(schema)]->setChecked(true);
        f->txtIndividuell->setText(muster);
        f->chkUmlaute->setChecked(false);
        f->cmdWeiter->click();
        QCOMPARE(int(Modul.LoginnamenSchema), schema);
        QCOMPARE(Modul.LoginnameIndividuell, erwartet);
        // The choice is also written back to the entries that the next load reads: the scheme as a
        // number in 12, the umlaut rule in 13.
        QCOMPARE(Modul.Konfiguration[12], QString::number(schema));
        QCOMPARE(Modul.Konfiguration[13], QStringLiteral("0"));
    }

    // No class column: the rules go to the import window and the run starts
    // once, after the step has closed, with the configuration in place.
    void importOhneKlasse()
    {
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, false);
        QVERIFY(t);
        StartknopfErsetzen(*t, m_start);
        // Makes sure the flag is still off, so that finding it set after the click can only come
        // from this step.
        QVERIFY(!Modul.KonfigurationGeladen);
        // A caller name left over from the single-user window does not count.
        Modul.AufrufendesFormular = QStringLiteral("frmUser");
        frmUserimportLoginnamen* f = oeffnen();
        f->chkSonderzeichen->setChecked(false);
        f->chk20Zeichen->setChecked(false);
        f->cmdWeiter->click();
        QVERIFY(Modul.KonfigurationGeladen);
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportKlassen")));
        // The click itself closes the step and sets the flag, but the start is only queued. It
        // arrives with the next pass of the event loop, hence 0 before processEvents and 1 after
        // it.
        QCOMPARE(m_start.gedrueckt, 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_start.gedrueckt, 1);
        QVERIFY(m_start.geladen);
        QCOMPARE(m_start.offeneFenster, QString());
        // A second pass, so that a start queued twice would show up as a count of 2.
        QCoreApplication::processEvents();
        QCOMPARE(m_start.gedrueckt, 1);
        QVERIFY(!t->chkSonderzeichen->isChecked());
        QVERIFY(!t->chk20Zeichen->isChecked());
        QVERIFY(t->chkLeerzeichen->isChecked());
        QVERIFY(t->chkUmlaute->isChecked());
    }

    // The scheme chosen in this step is the one the run builds the logins
    // with, whatever the configuration held before.
    void importMitSchema_data()
    {
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("nicht");
        // In each row the old entry differs from the chosen scheme, and "nicht" is the login the
        // old entry would give. For Tom Adler, scheme 11 gives "TAdler", while the old entry 2
        // would give "Adler.Tom".
        QTest::newRow("Vorname.Nachname") << 1 << "2" << "Tom.Adler" << "Adler.Tom";
        QTest::newRow("Nachname.Vorname") << 2 << "1" << "Adler.Tom" << "Tom.Adler";
        QTest::newRow("VNachname") << 11 << "2" << "TAdler" << "Adler.Tom";
    }
    void importMitSchema()
    {
        QFETCH(int, schema);
        QFETCH(QString, vorher);
        QFETCH(QString, erwartet);
        QFETCH(QString, nicht);
        Modul.Konfiguration[12] = vorher;
        // The start button is not replaced here, so the click leads to a real import run. The line
        // carries the class 7a, but with false as the second argument no class step comes in
        // between.
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, false, {QStringLiteral("Adler;Tom;7a;12.03.2012")});
        QVERIFY(t);
        Modul.Domaene = QStringLiteral("SCHULE");
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);
        e.chkPasswort->setChecked(false);
        t->optLaufendeNummer->setChecked(true);
        // Replaces the display of files for the run, so that no viewer opens during the test.
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
        frmUserimportLoginnamen* f = oeffnen();
        QVERIFY(f);
        f->opt[std::size_t(schema)]->setChecked(true);
        f->chkUmlaute->setChecked(false);
        // No summary, start, the totals, no log viewer.
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdWeiter->click();
        // The queued run takes place inside this call; before it there is no result to look at.
        QCoreApplication::processEvents();
        const Importlauf* lauf = LetzterImportlauf();
        // Without a run the pointer is null, and the collected message texts then tell in the test
        // output where it stopped.
        QVERIFY2(lauf, qPrintable(m_dom->meldungen.texte().join(u'|')));
        QCOMPARE(lauf->AngelegtAnzahl, 1);
        QCOMPARE(Modul.ImportDaten.at(0).Login, erwartet);
        // Looks in the directory as well as in the import data: the account must exist under the
        // new login and must not exist under the one from the old scheme.
        QVERIFY(!UserADsPath(erwartet).isEmpty());
        QVERIFY(UserADsPath(nicht).isEmpty());
        BefehlsumgebungZuruecksetzen();
    }

    // With a class column the class step follows; nothing starts yet.
    void importMitKlasse()
    {
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, true);
        QVERIFY(t);
        StartknopfErsetzen(*t, m_start);
        frmUserimportLoginnamen* f = oeffnen();
        f->cmdWeiter->click();
        // Gives a start queued by mistake the chance to arrive; without this the count of 0 below
        // would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportLoginnamen")));
        QWidget* k = FensterRegister::finden(QStringLiteral("frmUserimportKlassen"));
        QVERIFY(k && k->isVisible());
        QCOMPARE(m_start.gedrueckt, 0);
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    // Going back closes the step without a start and without marking the configuration as loaded.
    void zurueck()
    {
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, false);
        QVERIFY(t);
        StartknopfErsetzen(*t, m_start);
        oeffnen()->cmdZurueck->click();
        QCoreApplication::processEvents();
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(m_start.gedrueckt, 0);
    }

    // With class 7a, both %Klasse% and %OU% become 7a. Without a class the three paths differ:
    // home and container keep their placeholders, while the profile path gets an empty text and so
    // a doubled backslash before the login.
    void einzeluser_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("profilAnlegen");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("container");
        QTest::newRow("mit Klasse")
            << "7a" << true << "\\\\DC01\\Homes\\7a\\LeaSophie.Gross-Uebe"
            << "\\\\DC01\\Profile\\7a\\LeaSophie.Gross-Uebe" << "LDAP://OU=7a,OU=7a,OU=Schueler,DC=schule,DC=local";
        QTest::newRow("ohne Klasse")
            << "" << true << "\\\\DC01\\Homes\\%Klasse%\\LeaSophie.Gross-Uebe"
            << "\\\\DC01\\Profile\\\\LeaSophie.Gross-Uebe"
            << "LDAP://OU=%Klasse%,OU=%OU%,OU=Schueler,DC=schule,DC=local";
        QTest::newRow("ohne Profil") << "7a" << false << "\\\\DC01\\Homes\\7a\\LeaSophie.Gross-Uebe" << ""
                                     << "LDAP://OU=7a,OU=7a,OU=Schueler,DC=schule,DC=local";
    }

    // Built with the scheme, umlauts replaced before the cut to 20 characters,
    // then the placeholders of the single-user window's paths.
    void einzeluser()
    {
        QFETCH(QString, klasse);
        QFETCH(bool, profilAnlegen);
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(QString, container);
        QWidget* u = einzeluserOeffnen(QStringLiteral("Lea Sophie"), QStringLiteral("Groß-Übermüller"), klasse);
        QVERIFY(u);
        auto* txtHome = u->findChild<QLineEdit*>(QStringLiteral("txtHome"));
        auto* txtProfil = u->findChild<QLineEdit*>(QStringLiteral("txtProfil"));
        auto* txtContainer = u->findChild<QLineEdit*>(QStringLiteral("txtContainer"));
        txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%"));
        auto* anlegen = u->findChild<QRadioButton*>(QStringLiteral("optProfil_anlegen"));
        anlegen->setChecked(true);
        if (!profilAnlegen)
            u->findChild<QRadioButton*>(QStringLiteral("optGemeinsamesProfil"))->setChecked(true);
        // Set after the radio button, so in the row without a profile the field holds a path
        // before the step is opened and must still end up empty.
        txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%"));
        txtContainer->setText(QStringLiteral("LDAP://OU=%Klasse%,OU=%OU%,OU=Schueler,DC=schule,DC=local"));
        Modul.Konfiguration[12] = QStringLiteral("1");
        u->findChild<QPushButton*>(QStringLiteral("cmdLoginnamen"))->click();
        auto* f = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(f);
        // The opener decides which path cmdWeiter takes. Here it is the single-user window, so the
        // login goes there and no import is prepared.
        QCOMPARE(f->Oeffner(), QStringLiteral("frmUser"));
        QVERIFY(f->opt[1]->isChecked());
        f->cmdWeiter->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmUserimportLoginnamen")));
        // "Lea Sophie" and "Groß-Übermüller" give "LeaSophie.Gross-Uebermueller", cut to 20
        // characters. Cutting before the umlauts are replaced would keep "LeaSophie.Groß-Überm",
        // which then grows to 22; cutting before the space is removed would leave only 19.
        QCOMPARE(u->findChild<QLineEdit*>(QStringLiteral("txtLoginname"))->text(),
                 QStringLiteral("LeaSophie.Gross-Uebe"));
        QCOMPARE(txtHome->text(), home);
        QCOMPARE(txtProfil->text(), profil);
        QCOMPARE(txtContainer->text(), container);
        QCOMPARE(u->findChild<QLabel*>(QStringLiteral("lblOptLoginname"))->text(), QStringLiteral("1"));
        // The single-user window gets the pattern even with scheme 1, whereas the import path
        // leaves it empty for that scheme.
        QCOMPARE(u->findChild<QLabel*>(QStringLiteral("lblLoginnameIndividuell"))->text(),
                 QStringLiteral("[V1].[N*][T2][M2]"));
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    // Only the ten listed characters go; "#" stays; rules off keep the name.
    void einzeluserRegeln_data()
    {
        QTest::addColumn<bool>("regeln");
        QTest::addColumn<QString>("login");
        QTest::newRow("alle Regeln") << true << "Jan#.OBrien";
        QTest::newRow("keine Regel") << false << "Jan# .O'Brien";
    }

    void einzeluserRegeln()
    {
        QFETCH(bool, regeln);
        QFETCH(QString, login);
        QWidget* u = einzeluserOeffnen(QStringLiteral("Jan# "), QStringLiteral("O'Brien"), QString());
        QVERIFY(u);
        Modul.Konfiguration[12] = QStringLiteral("1");
        u->findChild<QPushButton*>(QStringLiteral("cmdLoginnamen"))->click();
        auto* f = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(f);
        // Sets all four boxes explicitly, so the result does not depend on what the step loaded.
        for (QCheckBox* c : {f->chk20Zeichen, f->chkUmlaute, f->chkLeerzeichen, f->chkSonderzeichen})
            c->setChecked(regeln);
        f->cmdWeiter->click();
        QCOMPARE(u->findChild<QLineEdit*>(QStringLiteral("txtLoginname"))->text(), login);
    }
};

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstLoginnamenschritt)
#include "tst_loginnamenschritt.moc"
