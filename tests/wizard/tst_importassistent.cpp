// The import wizard's first four steps on the embedded domain: the chain of
// step windows, the domain and container step, the folders and rights step,
// the password step and the group step, each with what it writes into the
// configuration and into the import settings window.
#include "hlp_assistent.h"

#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/konfiguration.h"
#include "core/plattform.h"
#include "core/state.h"
#include "groups/groups.h"
#include "import/frmImport.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent02.h"
#include "wizard/frmImportAssistent03.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Both paths go through the share Schule, which the fixture lays on D:\Schule, so they name the
// folders D:\Schule\Homes and D:\Schule\Profile on DC01.
const QString Homes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
const QString Profile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");

// Builds the text under which the message script records a box: flags, title and text with bars
// between them. The flags are those of the Windows message box, 36 being 32 for the question icon
// plus 4 for Yes and No. stopp() has the 16 of the stop icon alone, and the 20 in
// schritt4_verschieben() is 16 + 4.
QString frage(const QString& text, const QString& titel)
{
    return QStringLiteral("36|") + titel + u'|' + text;
}

// The part between the two bars is empty because these boxes are recorded without a title.
QString hinweis(const QString& text)
{
    return QStringLiteral("0||") + text;
}

QString stopp(const QString& text)
{
    return QStringLiteral("16|Fehler!|") + text;
}

// sendEvent() delivers at once, so the window has handled its activation when this returns. It
// does not have to be brought to the front, which a test run without a real desktop could not rely
// on.
void aktivieren(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

// Gives each entry of the rights table as Trustee|Recht, so that the whole table can be compared
// in one go. The table counts from 1 and ACLEintraegeAnzahl is the last valid index, so the loop
// includes it and leaves entry 0 out.
QStringList aclTabelle()
{
    QStringList t;
    for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
        t << Modul.ACLEintraege[i].Trustee + u'|' + Modul.ACLEintraege[i].Recht;
    return t;
}

} // namespace

class TstImportassistent : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentSchule> m_schule;

    // The import settings loaded first, so what a test puts into the
    // configuration afterwards is what the steps read.
    frmImport& importfenster() { return Form<frmImport>(); }

    // Gives step 2 a home and a profile path that exist, with both create boxes ticked, so that
    // its Weiter asks nothing. It has to run before step 2 loads. The rows of
    // schritt2_ordner_data() then change just the path they are about.
    void pfadeGueltig()
    {
        auto& k = Modul.Konfiguration;
        k[24] = QStringLiteral("1");
        k[26] = Homes;
        k[33] = QStringLiteral("1");
        k[34] = Profile;
    }

private slots:
    void init()
    {
        m_schule = std::make_unique<AssistentSchule>();
        importfenster();
        // Both bounds count: 22 to 104 takes in the entries of the four steps and the profile
        // versions at 100 to 104. An entry a test does not set is therefore empty, and the step
        // shows what it makes of that, such as the length 7 in schritt3_data().
        for (int n = 22; n <= 104; ++n)
            Modul.Konfiguration[n].clear();
    }

    void cleanup() { m_schule.reset(); }

    // ------------------------------------------------------------ chain

    void kette()
    {
        // Ends the chain: step 4 needs a window to go on to, but what step 5 does is not part of
        // this test.
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent05"));
        pfadeGueltig();
        frmImport& imp = importfenster();
        imp.zeigen();
        QVERIFY(imp.cmdImportassistent->isEnabled());
        imp.cmdImportassistent->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent01")));
        QVERIFY(!imp.isVisible());
        auto& s1 = Form<frmImportAssistent01>();
        QVERIFY(!s1.parentWidget());
        QVERIFY(!s1.isModal());
        QCOMPARE(s1.windowTitle(), QStringLiteral("Importassistent - Schritt 1"));
        QCOMPARE(s1.lblSchritt->text(), QStringLiteral("Schritt 1"));
        QCOMPARE(s1.cmdZurueck->text(), QStringLiteral(" Zurück"));
        QCOMPARE(s1.cmdWeiter->text(), QStringLiteral("Weiter "));

        // Weiter: 1 → 2 → 3 → 4 → 5, each step before hidden but loaded.
        s1.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent02")));
        QVERIFY(FormGeladen(QStringLiteral("frmImportAssistent01")) && !s1.isVisible());
        // A pointer and not a reference, because step 2 is unloaded further down and the variable
        // then has to take the new window.
        auto* s2 = &Form<frmImportAssistent02>();
        QCOMPARE(s2->windowTitle(), QStringLiteral("Importassistent - Schritt 2"));
        s2->txtLoginskript->setText(QStringLiteral("geaendert.bat"));
        s2->cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent03")));
        QVERIFY(!s2->isVisible());
        auto& s3 = Form<frmImportAssistent03>();
        s3.chkKontoDeaktiviert->setChecked(true);
        s3.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent04")));
        auto& s4 = Form<frmImportAssistent04>();
        s4.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent05")));
        QVERIFY(!s4.isVisible());

        // Zurück from step 4 and 3 only hides: the earlier step shows what it had.
        s4.show();
        s4.cmdZurueck->click();
        // Comparing the addresses shows that Form<>() gave back the window loaded before and did
        // not build a second one.
        QVERIFY(&Form<frmImportAssistent03>() == &s3 && s3.isVisible());
        QVERIFY(s3.chkKontoDeaktiviert->isChecked());
        s3.cmdZurueck->click();
        QVERIFY(!s3.isVisible());
        QVERIFY(s2->isVisible());
        QCOMPARE(s2->txtLoginskript->text(), QStringLiteral("geaendert.bat"));

        // Zurück from step 2 unloads it; step 1's Weiter loads it afresh from the configuration.
        Modul.Konfiguration[49] = QStringLiteral("schueler.bat");
        s2->cmdZurueck->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmImportAssistent02")));
        QVERIFY(s1.isVisible());
        s1.cmdWeiter->click();
        s2 = &Form<frmImportAssistent02>();
        QVERIFY(s2->isVisible());
        // The entry was changed to schueler.bat while the old window still showed geaendert.bat,
        // so this text proves that the step was filled anew.
        QCOMPARE(s2->txtLoginskript->text(), QStringLiteral("schueler.bat"));

        // Zurück from step 1: the import settings shown, step 1 unloaded.
        s2->hide();
        s1.show();
        s1.cmdZurueck->click();
        QVERIFY(imp.isVisible());
        QVERIFY(!FormGeladen(QStringLiteral("frmImportAssistent01")));
    }

    void weiterOhneFolgeschritt()
    {
        // Without a later step, the step before it cannot go on.
        FensterartEintragen(QStringLiteral("frmImportAssistent05"), {});
        // Step 4 is created by this call, after its successor was taken out of the register. The
        // button is looked at on freshly loaded windows both times, which is why everything is
        // unloaded before the second check. Step 3 is not affected, as its own successor is still
        // entered.
        QVERIFY(!Form<frmImportAssistent04>().cmdWeiter->isEnabled());
        QVERIFY(Form<frmImportAssistent03>().cmdWeiter->isEnabled());
        FensterRegister::alleEntladen();
        WizardFensterEintragen();
        QVERIFY(Form<frmImportAssistent04>().cmdWeiter->isEnabled());
    }

    void startAusHauptfenster()
    {
        // init() has loaded frmImport already. Without unloading it, the test could not tell
        // whether the menu command loads it by itself.
        FensterRegister::alleEntladen();
        QVERIFY(MenueBefehlVerfuegbar(QStringLiteral("assistent_import")));
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("assistent_import"), QString()));
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent01")));
        QVERIFY(FormGeladen(QStringLiteral("frmImport")));
        // The import settings are loaded behind step 1 but not shown: the steps pass their values
        // to its controls, and Zurück from step 1 makes it visible.
        QVERIFY(!Sichtbar(QStringLiteral("frmImport")));
        Form<frmImportAssistent01>().cmdZurueck->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImport")));
    }

    // ------------------------------------------------------------ step 1

    void schritt1_weiter_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("zugriff"); // lstZugriffGruppen of frmImport
        QTest::addColumn<QString>("eintrag48");

        const QString ou = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        QTest::newRow("Server und OU, drei Gruppen")
            << QStringLiteral("DC01") << ou
            << QStringList{QStringLiteral("Lehrer\\Full"), QStringLiteral("Schueler\\Read"),
                           QStringLiteral("Klasse7a\\Write")}
            << QStringLiteral("Lehrer\\Full,Schueler\\Read,Klasse7a\\Write");
        QTest::newRow("eine Gruppe ohne Komma") << QStringLiteral("schule.local") << ou
                                                << QStringList{QStringLiteral("Lehrer\\Write")}
                                                << QStringLiteral("Lehrer\\Write");
        // Empty fields are accepted: no server name means nothing to refuse, and the empty texts
        // replace whatever server and container were set before.
        QTest::newRow("alles leer") << QString() << QString() << QStringList{} << QString();
    }
    // Weiter writes the container to three places, the server to two: StandardUserOU, entry 23 and
    // txtContainer for the one, Domaenencontroller and txtRechner for the other. All of them are
    // compared, because other windows may read any of them.
    void schritt1_weiter()
    {
        QFETCH(QString, rechner);
        QFETCH(QString, container);
        QFETCH(QStringList, zugriff);
        QFETCH(QString, eintrag48);
        frmImport& imp = importfenster();
        imp.lstZugriffGruppen->clear();
        // The access list comes from frmImport, not from step 1 itself. Weiter writes it to entry
        // 48 joined by commas, so three groups give two commas, one group none, and an empty list
        // an empty entry.
        imp.lstZugriffGruppen->addItems(zugriff);
        auto& s1 = Form<frmImportAssistent01>();
        s1.txtRechner->setText(rechner);
        s1.txtContainer->setText(container);
        s1.cmdWeiter->click();
        QCOMPARE(Modul.StandardUserOU, container);
        QCOMPARE(Modul.Konfiguration[23], container);
        QCOMPARE(Modul.Domaenencontroller, rechner);
        QCOMPARE(imp.txtContainer->text(), container);
        QCOMPARE(imp.txtRechner->text(), rechner);
        QCOMPARE(Modul.Konfiguration[48], eintrag48);
        // Step 2 loaded afterwards shows the list just written.
        QCOMPARE(Zustand(&Form<frmImportAssistent02>(), QStringLiteral("lstZugriffGruppen")),
                 zugriff.join(u'|'));
    }

    // A server that is none of the domain's is refused with its reason:
    // nothing is written and the step stays.
    void schritt1_fremderServer_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::newRow("fremder Name") << QStringLiteral("fremd.example.invalid");
        QTest::newRow("fremde Adresse") << QStringLiteral("192.0.2.7");
        // A path is refused even though it begins with DC01, the name schritt1_weiter_data() has
        // accepted: the field takes a server, not a share on it.
        QTest::newRow("UNC-Pfad") << QStringLiteral("\\\\DC01\\Homes");
    }
    // The old values differ from the entered ones in server and container. If Weiter wrote one
    // before checking the other, OU=Alt or DC01 would be gone, so the test compares both and the
    // server field of frmImport as well.
    void schritt1_fremderServer()
    {
        QFETCH(QString, rechner);
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.Konfiguration[23] = QStringLiteral("LDAP://OU=Alt,") + m_schule->dn;
        frmImport& imp = importfenster();
        imp.txtRechner->setText(QStringLiteral("DC01"));
        auto& s1 = Form<frmImportAssistent01>();
        s1.show();
        s1.txtRechner->setText(rechner);
        s1.txtContainer->setText(QStringLiteral("LDAP://OU=Schueler,") + m_schule->dn);
        // Clears the boxes from loading and showing, so that the count of one below is the click's
        // alone.
        m_schule->meldungen.gezeigt.clear();
        s1.cmdWeiter->click();
        const QStringList m = m_schule->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(QStringLiteral("ist kein Server der Domäne")), qPrintable(m.first()));
        QCOMPARE(Modul.Domaenencontroller, QStringLiteral("DC01"));
        QCOMPARE(Modul.Konfiguration[23], QStringLiteral("LDAP://OU=Alt,") + m_schule->dn);
        QCOMPARE(imp.txtRechner->text(), QStringLiteral("DC01"));
        QVERIFY(s1.isVisible());
        QVERIFY(!Sichtbar(QStringLiteral("frmImportAssistent02")));
    }

    // A computer object any domain user may make (a workstation joined
    // through the machine-account quota, so it carries the creator's SID) is
    // no server of the domain: the administrator's credentials never go to
    // it. Nor does a computer an administrator made that the settings do not
    // name as a file server. A controller is.
    void schritt1_arbeitsstationEinesBenutzers_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<qlonglong>("uac");
        QTest::addColumn<bool>("ersteller");
        QTest::addColumn<bool>("server");
        // Workstation (4096) or server trust (8192) account, no password needed (32).
        QTest::newRow("Arbeitsstation eines Benutzers")
            << QStringLiteral("PC-R101") << 4128LL << true << false;
        QTest::newRow("per DNS-Name") << QStringLiteral("pc-r101.schule.local") << 4128LL << true << false;
        QTest::newRow("vom Administrator angelegt") << QStringLiteral("SRV-FS") << 4128LL << false << false;
        QTest::newRow("Domaenencontroller") << QStringLiteral("DC2") << 8224LL << true << true;
    }
    void schritt1_arbeitsstationEinesBenutzers()
    {
        QFETCH(QString, rechner);
        QFETCH(qlonglong, uac);
        QFETCH(bool, ersteller);
        QFETCH(bool, server);
        // Takes the part before the first dot in capitals: pc-r101.schule.local gives PC-R101, the
        // account name PC-R101$ and the DNS name pc-r101.schule.local. The rows with the short and
        // the long name thus create the same computer and must both be refused. Their 4128 is 4096
        // + 32, the controller's 8224 is 8192 + 32.
        const QString name = rechner.section(u'.', 0, 0).toUpper();
        const QString computers = QStringLiteral("CN=Computers,") + m_schule->dn;
        AdsObjekt pc =
            ObjektAnlegen(computers, QStringLiteral("computer"), QStringLiteral("CN=") + name, name + u'$');
        QVERIFY(pc.Put(QStringLiteral("userAccountControl"), uac));
        QVERIFY(pc.Put(QStringLiteral("dNSHostName"), name.toLower() + QStringLiteral(".schule.local")));
        QVERIFY2(pc.SetInfo(), qPrintable(pc.Fehlertext()));
        if (ersteller) {
            // An account's SID is the SID of its domain with a number appended. Built-in accounts
            // have numbers below 1000, so 1234 makes the creator an ordinary account.
            const QString sid = AdsSystemInformation().DomainSid + QStringLiteral("-1234");
            // This attribute is set by the directory itself and not by a client's Put(), so the
            // value goes in through the embedded domain's own function, in the binary form of a
            // SID.
            const AdsFehler f =
                AdsEingebettetSystemwertSetzen(QStringLiteral("CN=") + name + u',' + computers,
                                               QStringLiteral("mS-DS-CreatorSID"), AdsSidBinaer(sid));
            QVERIFY2(f.ok(), qPrintable(f.text));
        }
        // The check returns the reason for a refusal, so an empty text means accepted. It is
        // called directly for every row; the wizard is then tried only with the refused ones.
        QCOMPARE(DomaenenserverPruefen(rechner).isEmpty(), server);
        if (server)
            return;
        // The wizard refuses it: nothing is written, the step stays.
        Modul.Domaenencontroller = QStringLiteral("DC01");
        auto& s1 = Form<frmImportAssistent01>();
        s1.show();
        s1.txtRechner->setText(rechner);
        s1.txtContainer->setText(QStringLiteral("LDAP://OU=Schueler,") + m_schule->dn);
        m_schule->meldungen.gezeigt.clear();
        s1.cmdWeiter->click();
        const QStringList m = m_schule->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(QStringLiteral("ist kein Server der Domäne")), qPrintable(m.first()));
        QCOMPARE(Modul.Domaenencontroller, QStringLiteral("DC01"));
        QVERIFY(!Sichtbar(QStringLiteral("frmImportAssistent02")));
    }

    void schritt1_laden()
    {
        // Set before the step loads, since that is when it fills its two fields.
        Modul.Konfiguration[23] = QStringLiteral("LDAP://OU=Schueler,") + m_schule->dn;
        Modul.Domaenencontroller = QStringLiteral("DC01");
        auto& s1 = Form<frmImportAssistent01>();
        QCOMPARE(s1.txtContainer->text(), Modul.Konfiguration[23]);
        QCOMPARE(s1.txtRechner->text(), QStringLiteral("DC01"));
    }

    // Activation fills only what is empty. An empty Modul.Domaene is looked up, here as SCHULE,
    // and an empty server field then takes the domain's name. The parts below check the filling, a
    // server already chosen, and a domain already set.
    void schritt1_aktivierung()
    {
        // Empty Domaene and no domain controller: both filled once.
        Modul.Domaene.clear();
        Modul.Domaenencontroller.clear();
        auto& s1 = Form<frmImportAssistent01>();
        aktivieren(&s1);
        QCOMPARE(Modul.Domaene, QStringLiteral("SCHULE"));
        QCOMPARE(s1.txtRechner->text(), QStringLiteral("SCHULE"));

        // A server picked (the picker closes, step 1 becomes active again) stays.
        s1.txtRechner->setText(QStringLiteral("DC02"));
        aktivieren(&s1);
        QCOMPARE(s1.txtRechner->text(), QStringLiteral("DC02"));

        // A set Domaene is never changed.
        Modul.Domaene = QStringLiteral("ANDERE");
        // With the field empty again, activation has to fill it once more. It gets ANDERE, so the
        // text comes from Modul.Domaene and the domain is not looked up a second time.
        s1.txtRechner->clear();
        aktivieren(&s1);
        QCOMPARE(Modul.Domaene, QStringLiteral("ANDERE"));
        QCOMPARE(s1.txtRechner->text(), QStringLiteral("ANDERE"));
    }

    void schritt1_auswahlfenster()
    {
        auto& s1 = Form<frmImportAssistent01>();
        QVERIFY(!s1.cmdSuchen->isEnabled()); // the server picker is not there yet
        QVERIFY(s1.cmdOUaussuchen->isEnabled());
        s1.cmdOUaussuchen->click();
        // The global name tells the picker which window opened it. The header and the hint checked
        // below are the ones for this caller, about the container of the imported users.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent01"));
        QWidget* auswahl = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(auswahl && auswahl->isVisible());
        QCOMPARE(Zustand(auswahl, QStringLiteral("lblHeader")), QStringLiteral("Auswahl Container für User-Objekte"));
        QCOMPARE(Zustand(auswahl, QStringLiteral("lblInfo")),
                 QStringLiteral("Festlegung der Organisationseinheit für die importierten User"));
        FensterRegister::entladen(auswahl);

        // The step has to be built again: the window above was loaded while the server picker was
        // not entered, and its button is disabled.
        FensterRegister::entladen(&s1);
        PlatzhalterEintragen(QStringLiteral("frmRechnerAuswählen"));
        auto& neu = Form<frmImportAssistent01>();
        neu.cmdSuchen->click();
        QVERIFY(Sichtbar(QStringLiteral("frmRechnerAuswählen")));
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent01"));
    }

    // ------------------------------------------------------------ step 2

    void schritt2_laden()
    {
        // The entries are texts and are converted while the step loads. This test mixes values
        // that convert, one that does not, and entries left empty by init(), to show which
        // controls follow the entry and which keep the state they were designed with.
        auto& k = Modul.Konfiguration;
        k[24] = QStringLiteral("0");
        k[25] = QStringLiteral("P:");
        k[26] = Homes;
        k[27] = QStringLiteral("False");
        k[28] = QStringLiteral("True");
        k[29] = QStringLiteral("False");
        // The German word for True has to count like it: optUserLimit is expected to be set from
        // this entry.
        k[31] = QStringLiteral("Wahr");
        k[32] = QStringLiteral("5");
        k[33] = QStringLiteral("1");
        k[34] = Profile;
        k[35] = QStringLiteral("x"); // does not convert: the design value stays
        k[37] = QStringLiteral("0");
        k[39] = QStringLiteral("True");
        k[47] = QStringLiteral("False");
        k[46] = QStringLiteral("True");
        // Nothing but blanks: the list must stay empty and not get an entry made of blanks.
        k[48] = QStringLiteral("  ");
        k[49] = QStringLiteral("schueler.bat");
        auto& s2 = Form<frmImportAssistent02>();
        // An item is name=state, or name:aktiv=0 or 1 for whether the control can be used. chkUser
        // and optFull_Admins have no entry above, so their 1 is the design value. txtHome is
        // usable although chkCreateHome is off, and cmbUseranzahl is locked although optUserLimit
        // is on.
        const QStringList erwartet = {
            QStringLiteral("chkCreateHome=0"),     QStringLiteral("cmbHomeDrive=P:"),
            QStringLiteral("txtHome=") + Homes,    QStringLiteral("optNormalShare=1"),
            QStringLiteral("optHiddenShare=0"),    QStringLiteral("optUserLimit=1"),
            QStringLiteral("cmbUseranzahl=5"),     QStringLiteral("cmbUseranzahl:aktiv=0"),
            QStringLiteral("txtProfil=") + Profile, QStringLiteral("chkGemeinsamesProfil=0"),
            QStringLiteral("chkUser=1"),           QStringLiteral("chkUser:aktiv=0"),
            QStringLiteral("chkAdmins=0"),         QStringLiteral("optRead_User=1"),
            QStringLiteral("optFull_Admins=1"),    QStringLiteral("optWrite_Admin=1"),
            QStringLiteral("lstZugriffGruppen="),  QStringLiteral("txtLoginskript=schueler.bat"),
            QStringLiteral("chkV2=1"),             QStringLiteral("chkV4=0"),
            QStringLiteral("txtHome:aktiv=1")};
        // Puts the name in front of both sides, so that a failed comparison tells which control
        // differs. The name is what stands before the first equals sign.
        for (const QString& e : erwartet)
            QCOMPARE(e.section(u'=', 0, 0) + u'=' + Zustand(&s2, e.section(u'=', 0, 0)), e);
        QCOMPARE(s2.cmbHomeDrive->count(), 26);
        QCOMPARE(s2.cmbUseranzahl->count(), 99);
    }

    // Each row plays one click on Weiter: schritte change the window before it, antworten are the
    // replies to the boxes in the order they appear, and meldungen the boxes themselves. A box
    // with only an OK button takes a reply as well, which is why creating a folder has two.
    void schritt2_ordner_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<bool>("weiter");     // step 3 shown
        QTest::addColumn<QString>("angelegt"); // folder that exists afterwards

        const QString neu = QStringLiteral("\\\\DC01\\Schule\\Homes2026\\");
        const QString fehlt = QStringLiteral("\\\\DC01\\Fehlt\\Homes\\");
        const QString neuProfil = QStringLiteral("\\\\DC01\\Schule\\Mandatory");
        const int ja = MB::AntwortYes, nein = MB::AntwortNo;
        const QString frageHome = QStringLiteral("Soll ich das Verzeichnis ");
        const QString titelHome = QStringLiteral("Homegrundverzeichnis nicht vorhanden");

        QTest::newRow("beide vorhanden") << QStringList{} << QList<int>{} << QStringList{} << true << Homes;
        QTest::newRow("Home fehlt, Ja")
            << QStringList{QStringLiteral("txtHome=") + neu} << QList<int>{ja, MB::AntwortOK}
            << QStringList{frage(frageHome + neu + QStringLiteral(" anlegen?"), titelHome),
                           hinweis(QStringLiteral("Homeverzeichnis ") + neu + QStringLiteral(" erfolgreich angelegt!"))}
            << true << neu;
        // After No the folder is still missing, so the write test fails, the stop box follows and
        // step 3 does not open.
        QTest::newRow("Home fehlt, Nein")
            << QStringList{QStringLiteral("txtHome=") + neu} << QList<int>{nein}
            << QStringList{frage(frageHome + neu + QStringLiteral(" anlegen?"), titelHome),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + neu + CrLf)}
            << false << QString();
        // The fixture has no share named Fehlt, so creating the folder fails in spite of the Yes.
        // The write test then reports the same path, which makes three boxes for one click.
        QTest::newRow("Anlegen scheitert")
            << QStringList{QStringLiteral("txtHome=") + fehlt} << QList<int>{ja, MB::AntwortOK}
            << QStringList{frage(frageHome + fehlt + QStringLiteral(" anlegen?"), titelHome),
                           hinweis(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + fehlt + CrLf +
                                   QStringLiteral("Pfad nicht gefunden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + fehlt + CrLf)}
            << false << QString();
        // An empty path raises no question, as there is no folder to create, but it still fails
        // the write test because the create box is ticked. The two line breaks in a row are where
        // the path would stand.
        QTest::newRow("Home leer")
            << QStringList{QStringLiteral("txtHome=")} << QList<int>{}
            << QStringList{stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + CrLf)} << false
            << QString();
        // The box is clicked before the path is typed, because the click itself rewrites
        // txtProfil, as profilpfad_data() shows. Only the profile is asked about: the home path
        // from pfadeGueltig() exists.
        QTest::newRow("gemeinsames Profil fehlt, Ja")
            << QStringList{QStringLiteral("chkGemeinsamesProfil"), QStringLiteral("txtProfil=") + neuProfil}
            << QList<int>{ja, MB::AntwortOK}
            << QStringList{frage(QStringLiteral("Soll ich das gemeinsame Verzeichnis ") + neuProfil +
                                     QStringLiteral(" anlegen?"),
                                 QStringLiteral("Profilverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Profilverzeichnis ") + neuProfil +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true << neuProfil;
        // The wizard asks also with the create box cleared (answered No to
        // emptying the path); the write test then follows the box.
        QTest::newRow("Haken aus, Home fehlt, Ja")
            << QStringList{QStringLiteral("chkCreateHome"), QStringLiteral("txtHome=") + neu}
            << QList<int>{ja, MB::AntwortOK}
            << QStringList{frage(frageHome + neu + QStringLiteral(" anlegen?"), titelHome),
                           hinweis(QStringLiteral("Homeverzeichnis ") + neu + QStringLiteral(" erfolgreich angelegt!"))}
            << true << neu;
        // With the box cleared there is no write test, so the step goes on even though the folder
        // was refused and does not exist.
        QTest::newRow("Haken aus, Home fehlt, Nein")
            << QStringList{QStringLiteral("chkCreateHome"), QStringLiteral("txtHome=") + neu} << QList<int>{nein}
            << QStringList{frage(frageHome + neu + QStringLiteral(" anlegen?"), titelHome)} << true << QString();
        // An empty profile path passes without a box, unlike the empty home path above, although
        // its create box is ticked too. Homes is in the last column only as a folder that is there
        // anyway.
        QTest::newRow("Profil leer wird nicht getestet")
            << QStringList{QStringLiteral("txtProfil=")} << QList<int>{} << QStringList{} << true << Homes;
    }
    void schritt2_ordner()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, meldungen);
        QFETCH(bool, weiter);
        QFETCH(QString, angelegt);
        // Entered before step 2 loads. A step without a successor disables its Weiter, as
        // weiterOhneFolgeschritt() shows for step 4, and click() on a disabled button does
        // nothing.
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent03"));
        pfadeGueltig();
        auto& s2 = Form<frmImportAssistent02>();
        s2.show();
        for (const QString& s : schritte)
            Schritt(&s2, s);
        // Set only after the steps have run: clearing chkCreateHome raises a question of its own,
        // which would otherwise use up the first reply. The boxes shown until then are dropped for
        // the same reason.
        m_schule->meldungen.antworten = antworten;
        m_schule->meldungen.gezeigt.clear();
        s2.cmdWeiter->click();
        QCOMPARE(m_schule->meldungen.abholen(), meldungen);
        QCOMPARE(Sichtbar(QStringLiteral("frmImportAssistent03")), weiter);
        QCOMPARE(s2.isVisible(), !weiter);
        if (!angelegt.isEmpty())
            QVERIFY(DateiserverAktiv().ordnerExistiert(angelegt));
        // The step stays open with everything entered; nothing reached the import settings.
        if (!weiter)
            QCOMPARE(importfenster().txtHome->text() == s2.txtHome->text(), false);
    }

    void schritt2_weiter()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent03"));
        pfadeGueltig();
        // Three kinds of entry in one list: one with a right, one without, and one with a right
        // after it. The order matters for the rights table at the end of this test.
        Modul.Konfiguration[48] = QStringLiteral("Lehrer\\Full,Kollegium,Klasse7a\\Read");
        Modul.Konfiguration[102] = QStringLiteral("1");
        Modul.Domaene = QStringLiteral("SCHULE");
        auto& s2 = Form<frmImportAssistent02>();
        // A name alone clicks the control, name=value fills it in. chkAdmin is therefore toggled,
        // not set: it ends up off, which is the 0 expected in entry 38.
        for (const char* s : {"optNoShare", "optUserLimit", "cmbUseranzahl=12", "cmbHomeDrive=U:", "optFull_User",
                              "optRead_Admins", "chkAdmin", "txtLoginskript=start.cmd", "chkXP"})
            Schritt(&s2, QString::fromLatin1(s));
        s2.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent03")));

        // Item 0 belongs to entry 24 and item 25 to entry 49, so the loop reads at n - 24. Check
        // boxes are written as 1 or 0, option buttons as True or False. An item added in the
        // middle would shift all that follow.
        const QStringList eintraege = {
            QStringLiteral("1"),     QStringLiteral("U:"),    Homes,                   QStringLiteral("False"),
            QStringLiteral("False"), QStringLiteral("True"),  QStringLiteral("False"), QStringLiteral("True"),
            QStringLiteral("12"),    QStringLiteral("1"),     Profile,                 QStringLiteral("0"),
            QStringLiteral("1"),     QStringLiteral("1"),     QStringLiteral("0"),     QStringLiteral("False"),
            QStringLiteral("False"), QStringLiteral("True"),  QStringLiteral("True"),  QStringLiteral("False"),
            QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("True"),
            QStringLiteral("Lehrer\\Full,Kollegium,Klasse7a\\Read"), QStringLiteral("start.cmd")};
        for (int n = 24; n <= 49; ++n)
            QCOMPARE(QString::number(n) + u'=' + Modul.Konfiguration[n],
                     QString::number(n) + u'=' + eintraege.at(n - 24));

        frmImport& imp = importfenster();
        // Both windows have these controls under the same names, so the hand-over is checked by
        // comparing their states name by name. A control missing from this list is not covered.
        for (const char* name : {"chkCreateHome", "cmbHomeDrive", "txtHome", "optHiddenShare", "optNormalShare",
                                 "optNoShare", "optNoUserLimit", "optUserLimit", "cmbUseranzahl", "chkCreateProfile",
                                 "txtProfil", "chkGemeinsamesProfil", "chkUser", "chkAdmins", "chkAdmin",
                                 "optRead_User", "optWrite_User", "optFull_User", "optRead_Admins",
                                 "optWrite_Admins", "optFull_Admins", "optRead_Admin", "optWrite_Admin",
                                 "optFull_Admin", "txtLoginskript", "lstZugriffGruppen"}) {
            const QString n = QString::fromLatin1(name);
            QCOMPARE(n + u'=' + Zustand(&imp, n), n + u'=' + Zustand(&s2, n));
        }
        // The entry without a right stays in the list; it gives no rights entry
        // and ends the table there.
        // The profile versions: loaded from 100 to 104, carried on into the same entries.
        QCOMPARE(QStringList(Modul.Konfiguration.begin() + 100, Modul.Konfiguration.begin() + 105),
                 (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("1")}));
        for (const char* name : {"chkV2", "chkXP", "chkV4", "chkV5", "chkV6"}) {
            const QString n = QString::fromLatin1(name);
            QCOMPARE(n + u'=' + Zustand(&imp, n), n + u'=' + Zustand(&s2, n));
        }
        QCOMPARE(Zustand(&imp, QStringLiteral("lstZugriffGruppen")),
                 QStringLiteral("Lehrer\\Full|Kollegium|Klasse7a\\Read"));
        QCOMPARE(aclTabelle(), (QStringList{QStringLiteral("SCHULE\\| /full "),
                                            QStringLiteral("SCHULE\\Administratoren| /read "),
                                            QStringLiteral("SCHULE\\Lehrer| /full ")}));
    }

    void schritt2_leereListe()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent03"));
        pfadeGueltig();
        frmImport& imp = importfenster();
        // A leftover in the import settings that must be gone afterwards: the step's list replaces
        // the one there, even when it is empty.
        imp.lstZugriffGruppen->addItem(QStringLiteral("Alt\\Read"));
        auto& s2 = Form<frmImportAssistent02>();
        QCOMPARE(s2.lstZugriffGruppen->count(), 0);
        s2.cmdWeiter->click();
        QCOMPARE(Modul.Konfiguration[48], QString());
        QCOMPARE(imp.lstZugriffGruppen->count(), 0);
    }

    void schritt2_zugriffsauswahl()
    {
        auto& s2 = Form<frmImportAssistent02>();
        QVERIFY(!s2.cmdListeBearbeiten->isEnabled());
        // Unloaded so that the step is built again with the picker entered; the first window's
        // button is disabled.
        FensterRegister::entladen(&s2);
        PlatzhalterEintragen(QStringLiteral("frmZugriffGruppenSammel"));
        auto& neu = Form<frmImportAssistent02>();
        neu.cmdListeBearbeiten->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent02"));
        QVERIFY(Sichtbar(QStringLiteral("frmZugriffGruppenSammel")));
    }

    void schritt2_zugriffsauswahlBearbeitet()
    {
        GroupsFensterEintragen();
        Modul.Konfiguration[48] = QStringLiteral("Lehrer\\Write");
        auto& s2 = Form<frmImportAssistent02>();
        QVERIFY(s2.cmdListeBearbeiten->isEnabled());
        s2.cmdListeBearbeiten->click();
        QWidget* auswahl = FensterRegister::finden(QStringLiteral("frmZugriffGruppenSammel"));
        QVERIFY(auswahl && auswahl->isVisible());
        // The picker starts with what the step has, so the group added below joins Lehrer\Write
        // and does not replace it.
        QCOMPARE(Zustand(auswahl, QStringLiteral("lstGewählt")), QStringLiteral("Lehrer\\Write"));
        Schritt(auswahl, QStringLiteral("txtGruppe=Schulleitung"));
        Schritt(auswahl, QStringLiteral("optFull"));
        Schritt(auswahl, QStringLiteral("cmdGruppenEinzeln"));
        // The picker writes the step's list at once.
        QCOMPARE(Zustand(&s2, QStringLiteral("lstZugriffGruppen")),
                 QStringLiteral("Lehrer\\Write|Schulleitung\\Full"));
        for (const QString& name : {QStringLiteral("frmGruppenAnlegen"), QStringLiteral("frmGruppenExportieren"),
                                    QStringLiteral("frmZugriffGruppenSammel"), QStringLiteral("frmZugriffGruppenUser"),
                                    QStringLiteral("frmZugriffgruppen")})
            FensterartEintragen(name, {});
    }

    // Follows txtProfil through clicks on chkGemeinsamesProfil. Ticking it cuts placeholder
    // folders off the end of the path, since a shared profile is one folder for all users;
    // clearing it makes the path ready for folders of their own again. pfadeGueltig() starts every
    // row with the create box on and the shared box off.
    void profilpfad_data()
    {
        QTest::addColumn<QString>("pfadProfile");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("erwartet");

        const QString basis = QStringLiteral("\\\\DC01\\Profile");
        // Both placeholders go together with their backslashes, so
        // \\DC01\Profile\%Klasse%\%username% becomes \\DC01\Profile. chkCreateProfile was clicked
        // off before, and the path label then speaks of a mandatory profile instead of asking for
        // a shared one.
        QTest::newRow("Mandatory: Klasse und username weg")
            << Profile
            << QStringList{QStringLiteral("chkCreateProfile"),
                           QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%Klasse%\\%username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis, QStringLiteral("lblProfil=Gemeinsames Profil"),
                           QStringLiteral("lblProfilpfad=Mandatory Profilpfad: "), QStringLiteral("chkV2=0")};
        QTest::newRow("gemeinsam mit Ordnern: OU und Username weg")
            << Profile
            << QStringList{QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%OU%\\%Username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis, QStringLiteral("lblProfil=Gemeinsames Profil"),
                           QStringLiteral("lblProfilpfad=Gemeinsamen Profilpfad eintragen")};
        // Differs from the row above by the backslash at the end. The placeholders are cut here
        // too, but one backslash is left standing.
        QTest::newRow("nur ein Backslash am Ende entfernt")
            << Profile
            << QStringList{QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%OU%\\%Username%\\"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis + u'\\'};
        // %OU% is cut in the rows above, %ou% is not recognised and stays in the path like the
        // name of a folder.
        QTest::newRow("Ou in anderer Schreibung bleibt")
            << Profile
            << QStringList{QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%ou%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%ou%")};
        // The first click finds nothing to cut, the second clears the box again and appends a
        // backslash, so that a folder name can follow directly.
        QTest::newRow("wieder aus: Backslash angehängt")
            << Profile
            << QStringList{QStringLiteral("txtProfil=") + basis, QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis + u'\\', QStringLiteral("lblProfilpfad=Profilpfad: ")};
        // The path is typed between the two clicks. It already ends in the user's folder, so
        // clearing the box appends nothing.
        QTest::newRow("wieder aus: %Username% ohne Backslash")
            << Profile
            << QStringList{QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%Username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis + QStringLiteral("\\%Username%")};
        QTest::newRow("leerer Pfad nimmt den Standard")
            << QStringLiteral("\\\\DC01\\Profile\\")
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=") + basis};
        // chkCreateProfile goes off first, then the shared box on and off again. With neither left
        // on there is no profile on a server, so the path is emptied and locked.
        QTest::newRow("beides aus: leer und gesperrt")
            << Profile
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("txtProfil:aktiv=0"),
                           QStringLiteral("lblProfil=OHNE serverbasiertes Profil")};
    }
    void profilpfad()
    {
        QFETCH(QString, pfadProfile);
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, erwartet);
        Modul.PfadProfile = pfadProfile;
        pfadeGueltig();
        auto& s2 = Form<frmImportAssistent02>();
        for (const QString& s : schritte)
            Schritt(&s2, s);
        for (const QString& e : erwartet)
            QCOMPARE(e.section(u'=', 0, 0) + u'=' + Zustand(&s2, e.section(u'=', 0, 0)), e);
    }

    // ------------------------------------------------------------ step 3

    void schritt3_data()
    {
        // An entry is number=text and goes into the configuration before step 3 loads, a step is
        // played after that. Rows without steps therefore show what loading alone does, the others
        // what the clicks add to it.
        QTest::addColumn<QStringList>("eintraege"); // "n=text"
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("erwartet");

        // The stored length 9 is not shown: without password generation the field reads 0, and the
        // controls that belong to it are locked.
        QTest::newRow("Generierung aus: Länge 0, alles gesperrt")
            << QStringList{QStringLiteral("58=0"), QStringLiteral("59=9")} << QStringList{}
            << QStringList{QStringLiteral("txtZeichen=0"), QStringLiteral("txtZeichen:aktiv=0"),
                           QStringLiteral("optKomplex:aktiv=0"), QStringLiteral("txtPasswort:aktiv=0")};
        // An empty entry 59 gives the shortest length the domain allows, which is 7 here;
        // schritt3_richtlinie() raises it to 10 and finds 10 in the field.
        QTest::newRow("Generierung an, Länge leer wird 7")
            << QStringList{QStringLiteral("58=1")} << QStringList{}
            << QStringList{QStringLiteral("txtZeichen=7"), QStringLiteral("txtZeichen:aktiv=1"),
                           QStringLiteral("optAlpha:aktiv=1"), QStringLiteral("txtSonderzeichen:aktiv=0")};
        QTest::newRow("Generierung an, Länge 10 bleibt")
            << QStringList{QStringLiteral("58=1"), QStringLiteral("59=10")} << QStringList{}
            << QStringList{QStringLiteral("txtZeichen=10")};
        // Option buttons exclude each other, so of several entries with True the one applied last
        // stays. Entry 64 sets optFest, then entry 87 sets optKomplex and clears it again. In the
        // next row 64 wins over 62 in the same way.
        QTest::newRow("87 zuletzt: komplex schlägt fest")
            << QStringList{QStringLiteral("58=1"), QStringLiteral("64=True"), QStringLiteral("87=True")}
            << QStringList{} << QStringList{QStringLiteral("optKomplex=1"), QStringLiteral("optFest=0")};
        QTest::newRow("späteres True gewinnt: fest vor Alpha")
            << QStringList{QStringLiteral("62=True"), QStringLiteral("64=True"), QStringLiteral("87=False")}
            << QStringList{} << QStringList{QStringLiteral("optFest=1"), QStringLiteral("optAlpha=0")};
        // Loading selects optFest and fills in the password but does not unlock the field. That
        // takes a click on optFest, as in the row with the date of birth.
        QTest::newRow("festes Passwort bleibt gesperrt bis zum Klick")
            << QStringList{QStringLiteral("58=1"), QStringLiteral("64=True"), QStringLiteral("65=Start2026!")}
            << QStringList{} << QStringList{QStringLiteral("txtPasswort=Start2026!"),
                                            QStringLiteral("txtPasswort:aktiv=0")};
        // The domain asks for 7 characters: the click's preset 6 becomes 7.
        QTest::newRow("aus, an: Länge 6, mindestens die der Domäne")
            << QStringList{QStringLiteral("58=1")}
            << QStringList{QStringLiteral("chkPasswort"), QStringLiteral("chkPasswort")}
            << QStringList{QStringLiteral("txtZeichen=7"), QStringLiteral("txtSonderzeichen:aktiv=1")};
        // The date of birth sets the length to 8. optFest then locks the length with the 8 still
        // in it and opens the password field.
        QTest::newRow("Geburtsdatum 8, dann fest")
            << QStringList{QStringLiteral("58=1")}
            << QStringList{QStringLiteral("optGeburtsdatum"), QStringLiteral("optFest")}
            << QStringList{QStringLiteral("txtZeichen=8"), QStringLiteral("txtZeichen:aktiv=0"),
                           QStringLiteral("txtPasswort:aktiv=1")};
        // Ticking chkPasswort raises the length from 0 to 7 and opens that field, but not the
        // password, although optFest is selected.
        QTest::newRow("an bei fest: Länge frei, Passwort gesperrt")
            << QStringList{QStringLiteral("58=0"), QStringLiteral("64=True")}
            << QStringList{QStringLiteral("chkPasswort")}
            << QStringList{QStringLiteral("txtZeichen:aktiv=1"), QStringLiteral("txtPasswort:aktiv=0"),
                           QStringLiteral("txtZeichen=7")};
        QTest::newRow("Alpha nach fest")
            << QStringList{QStringLiteral("58=1")} << QStringList{QStringLiteral("optFest"), QStringLiteral("optAlpha")}
            << QStringList{QStringLiteral("txtZeichen:aktiv=1"), QStringLiteral("txtPasswort:aktiv=0")};
        // While the change at the next login is on, clicks on the other two boxes are taken back,
        // so both end at 0.
        QTest::newRow("nächstes Login sperrt ändern und läuft nie ab")
            << QStringList{QStringLiteral("52=1")}
            << QStringList{QStringLiteral("chkPW_aendern"), QStringLiteral("chkPW_laeuftnieab")}
            << QStringList{QStringLiteral("chkPW_aendern=0"), QStringLiteral("chkPW_laeuftnieab=0"),
                           QStringLiteral("chkPW_naechstesLogin=1")};
        // The order counts: with "never expires" ticked first, the change at the next login can
        // still be added and both stay on. Only the box for changing the password blocks it from
        // this side, as the next row shows.
        QTest::newRow("läuft nie ab zuerst, dann nächstes Login erlaubt")
            << QStringList{QStringLiteral("52=0"), QStringLiteral("53=1")}
            << QStringList{QStringLiteral("chkPW_naechstesLogin")}
            << QStringList{QStringLiteral("chkPW_laeuftnieab=1"), QStringLiteral("chkPW_naechstesLogin=1")};
        QTest::newRow("ändern zuerst: nächstes Login zurückgenommen")
            << QStringList{QStringLiteral("51=1"), QStringLiteral("52=0")}
            << QStringList{QStringLiteral("chkPW_naechstesLogin")}
            << QStringList{QStringLiteral("chkPW_aendern=1"), QStringLiteral("chkPW_naechstesLogin=0")};
        QTest::newRow("Ablauf am, dann nie: Text bleibt")
            << QStringList{} << QStringList{QStringLiteral("optAm"), QStringLiteral("txtExpiration=31.07.2027"),
                                            QStringLiteral("optNie")}
            << QStringList{QStringLiteral("txtExpiration=31.07.2027"), QStringLiteral("txtExpiration:aktiv=0")};
        // A loaded date is shown but cannot be edited until optAm is clicked, just as a loaded
        // fixed password waits for a click on optFest.
        QTest::newRow("Ablaufdatum geladen bleibt gesperrt")
            << QStringList{QStringLiteral("55=True"), QStringLiteral("56=31.07.2027")} << QStringList{}
            << QStringList{QStringLiteral("optAm=1"), QStringLiteral("txtExpiration:aktiv=0")};
    }
    void schritt3()
    {
        QFETCH(QStringList, eintraege);
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, erwartet);
        // The value is everything after the first equals sign, so it may contain further ones.
        for (const QString& e : eintraege)
            Modul.Konfiguration[e.section(u'=', 0, 0).toInt()] = e.section(u'=', 1);
        auto& s3 = Form<frmImportAssistent03>();
        for (const QString& s : schritte)
            Schritt(&s3, s);
        for (const QString& e : erwartet)
            QCOMPARE(e.section(u'=', 0, 0) + u'=' + Zustand(&s3, e.section(u'=', 0, 0)), e);
    }

    void schritt3_weiter()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent04"));
        Modul.Konfiguration[58] = QStringLiteral("1");
        auto& s3 = Form<frmImportAssistent03>();
        // Entry 52 is empty, so chkPW_naechstesLogin starts ticked by design. Its click clears it,
        // and only then can chkPW_aendern be ticked. In the other order the second box would be
        // refused, and entries 51 and 52 would not end as 1 and 0.
        for (const char* s : {"optZahlen", "txtZeichen=9", "optAm", "txtExpiration=31.07.2027", "chkKontoDeaktiviert",
                              "chkPW_naechstesLogin", "chkPW_aendern", "txtSonderzeichen=#!"})
            Schritt(&s3, QString::fromLatin1(s));
        s3.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent04")));
        QVERIFY(!s3.isVisible());
        // Item 0 belongs to entry 51, item 14 to entry 65. optAm gives False and True for 54 and
        // 55, optZahlen the single True at 61, and the last item is empty because no fixed
        // password was typed.
        const QStringList erwartet = {QStringLiteral("1"),     QStringLiteral("0"),     QStringLiteral("0"),
                                      QStringLiteral("False"), QStringLiteral("True"),  QStringLiteral("31.07.2027"),
                                      QStringLiteral("1"),     QStringLiteral("1"),     QStringLiteral("9"),
                                      QStringLiteral("False"), QStringLiteral("True"),  QStringLiteral("False"),
                                      QStringLiteral("False"), QStringLiteral("False"), QString()};
        for (int n = 51; n <= 65; ++n)
            QCOMPARE(QString::number(n) + u'=' + Modul.Konfiguration[n],
                     QString::number(n) + u'=' + erwartet.at(n - 51));
        // optKomplex has its entry apart from the other kinds of password, which end at 64, so it
        // is checked separately. It is False because optZahlen is selected.
        QCOMPARE(Modul.Konfiguration[87], QStringLiteral("False"));
        frmImport& imp = importfenster();
        for (const char* name : {"chkPW_aendern", "chkPW_naechstesLogin", "chkPW_laeuftnieab", "optNie", "optAm",
                                 "txtExpiration", "chkKontoDeaktiviert", "chkPasswort", "txtZeichen",
                                 "optBuchstaben", "optZahlen", "optAlpha", "optKomplex", "txtSonderzeichen",
                                 "optGeburtsdatum", "optFest", "txtPasswort"}) {
            const QString n = QString::fromLatin1(name);
            QCOMPARE(n + u'=' + Zustand(&imp, n), n + u'=' + Zustand(&s3, n));
        }
    }

    // A domain asking for 10 characters and complexity: the preset length is
    // its minimum, and Weiter refuses what its passwords would fail.
    void schritt3_richtlinie_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("meldung"); // empty: goes on to step 4
        QTest::newRow("Vorgabe 10, komplex") << QStringList{} << QString();
        // The field accepts a length below the domain's minimum; only Weiter refuses it, naming
        // the 7 that was typed and the 10 asked for.
        QTest::newRow("7 Zeichen zu kurz")
            << QStringList{QStringLiteral("txtZeichen=7")}
            << QStringLiteral(
                   "Das erzeugte Passwort erfüllt die Kennwortrichtlinie der Domäne nicht (mindestens 10 "
                   "Zeichen, komplex): 7 Zeichen sind zu kurz.");
        // Twelve characters are enough for the minimum of 10, so what fails here is the complexity
        // alone.
        QTest::newRow("nur Ziffern") << QStringList{QStringLiteral("optZahlen"),
                                                    QStringLiteral("txtZeichen=12")}
                                     << QStringLiteral("nur Ziffern sind nicht komplex genug");
        // The word has 11 characters and so passes the length, but it is made of small letters
        // only. The next row adds a capital, digits and signs and is accepted.
        QTest::newRow("festes Passwort zu einfach")
            << QStringList{QStringLiteral("optFest"), QStringLiteral("txtPasswort=sommersonne")}
            << QStringLiteral("Das feste Passwort erfüllt die Kennwortrichtlinie der Domäne nicht");
        QTest::newRow("festes Passwort gut")
            << QStringList{QStringLiteral("optFest"), QStringLiteral("txtPasswort=Sommer-2026!")}
            << QString();
        // The option sets the length to 8, less than the 10 asked for, and still the step goes on,
        // because this kind is checked when the import runs.
        QTest::newRow("Geburtsdatum prüft der Lauf")
            << QStringList{QStringLiteral("optGeburtsdatum")} << QString();
        QTest::newRow("ohne Passwort nichts zu prüfen")
            << QStringList{QStringLiteral("chkPasswort")} << QString();
    }
    void schritt3_richtlinie()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, meldung);
        AdsObjekt d = AdsBinden(QStringLiteral("LDAP://") + m_schule->dn);
        // Has to be stored before step 3 loads, since the step takes its preset length from the
        // domain. In Active Directory the value 1 in pwdProperties asks for complex passwords.
        // SetInfo() is reached only when both values were taken.
        QVERIFY(d.Put(QStringLiteral("minPwdLength"), 10) && d.Put(QStringLiteral("pwdProperties"), 1) &&
                d.SetInfo());
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent04"));
        Modul.Konfiguration[58] = QStringLiteral("1");
        auto& s3 = Form<frmImportAssistent03>();
        QCOMPARE(s3.txtZeichen->text(), QStringLiteral("10"));
        for (const QString& s : schritte)
            Schritt(&s3, s);
        // Fetching the boxes also empties the list, so that those compared below come from showing
        // the step and from the click.
        m_schule->meldungen.abholen();
        s3.zeigen();
        s3.cmdWeiter->click();
        const QStringList gezeigt = m_schule->meldungen.abholen();
        if (meldung.isEmpty()) {
            QVERIFY2(gezeigt.isEmpty(), qPrintable(gezeigt.join(u'\n')));
            QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent04")));
            return;
        }
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt.first().startsWith(QStringLiteral("16|Kennwortrichtlinie der Domäne|")) &&
                     gezeigt.first().contains(meldung),
                 qPrintable(gezeigt.first()));
        QVERIFY(s3.isVisible());
        QVERIFY(!Sichtbar(QStringLiteral("frmImportAssistent04")));
    }

    // Without generation only the length is reset, from 8 to 0. The kind of password and the fixed
    // text are carried on into the configuration and the import settings, so they are still there
    // when the box is ticked again.
    void schritt3_weiterAus()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent04"));
        Modul.Konfiguration[58] = QStringLiteral("0");
        Modul.Konfiguration[59] = QStringLiteral("8");
        Modul.Konfiguration[64] = QStringLiteral("True");
        Modul.Konfiguration[65] = QStringLiteral("Sommer2026");
        auto& s3 = Form<frmImportAssistent03>();
        s3.cmdWeiter->click();
        QCOMPARE(Modul.Konfiguration[59], QStringLiteral("0"));
        QCOMPARE(importfenster().txtZeichen->text(), QStringLiteral("0"));
        QCOMPARE(Modul.Konfiguration[64], QStringLiteral("True"));
        QCOMPARE(Modul.Konfiguration[87], QStringLiteral("False"));
        QCOMPARE(Modul.Konfiguration[65], QStringLiteral("Sommer2026"));
        QCOMPARE(importfenster().txtPasswort->text(), QStringLiteral("Sommer2026"));
        QVERIFY(importfenster().optFest->isChecked());
    }

    // ------------------------------------------------------------ step 4

    void schritt4_laden()
    {
        Modul.Konfiguration[50] = QStringLiteral("Schueler,Lehrer");
        auto& s4 = Form<frmImportAssistent04>();
        // The list may hold groups the domain itself brings along, so the four of the fixture are
        // looked for one by one and only their order is compared.
        const QString gruppen = Zustand(&s4, QStringLiteral("lstGruppen"));
        for (const char* g : {"Klasse10b", "Klasse7a", "Lehrer", "Schueler"})
            QVERIFY2(gruppen.split(u'|').contains(QLatin1String(g)), qPrintable(gruppen));
        // The names are ordered as text: 1 comes before 7, so Klasse10b stands before Klasse7a,
        // where an order by number would turn them round.
        QVERIFY(gruppen.indexOf(QStringLiteral("Klasse10b")) < gruppen.indexOf(QStringLiteral("Klasse7a")));
        QVERIFY(gruppen.indexOf(QStringLiteral("Klasse7a")) < gruppen.indexOf(QStringLiteral("Lehrer")));
        // Entry 50 names Schueler first, but the list of chosen groups is sorted too.
        QCOMPARE(Zustand(&s4, QStringLiteral("lstExportGruppen")), QStringLiteral("Lehrer|Schueler"));
        QCOMPARE(s4.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        QCOMPARE(s4.windowTitle(), QStringLiteral("Importassistent - Schritt 4"));
    }

    void schritt4_verschieben()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent05"));
        Modul.Konfiguration[50] = QStringLiteral("Lehrer");
        auto& s4 = Form<frmImportAssistent04>();
        // All counts below are measured from this one, so groups the domain itself brings do not
        // matter.
        const int gefunden = s4.lstGruppen->count();

        // ">" with nothing selected moves nothing.
        s4.cmdGruppenEinzeln->click();
        QCOMPARE(s4.lstExportGruppen->count(), 1);

        // ">" adds again what is chosen already.
        for (const char* g : {"Schueler", "Lehrer", "Klasse7a"})
            s4.lstGruppen->findItems(QLatin1String(g), Qt::MatchExactly).first()->setSelected(true);
        s4.cmdGruppenEinzeln->click();
        // Three groups leave the left list, Lehrer among them, although loading had put it into
        // the right one already. It now stands there twice, and 1 + 3 gives the 4 in the label.
        QCOMPARE(s4.lstGruppen->count(), gefunden - 3);
        QCOMPARE(Zustand(&s4, QStringLiteral("lstExportGruppen")),
                 QStringLiteral("Klasse7a|Lehrer|Lehrer|Schueler"));
        QCOMPARE(s4.lblAnzahlGruppen->text(), QStringLiteral("4 Gruppen in Auswahl"));

        // "<" one back.
        s4.lstExportGruppen->item(1)->setSelected(true);
        // Item 1 is the first of the two Lehrer entries. One of them goes back to the left list,
        // which then has two groups fewer than at the start.
        s4.cmdGruppenWeg1->click();
        QCOMPARE(Zustand(&s4, QStringLiteral("lstExportGruppen")), QStringLiteral("Klasse7a|Lehrer|Schueler"));

        // "<<" answered No changes nothing.
        m_schule->meldungen.antworten = {MB::AntwortNo};
        s4.cmdGruppenAlleWeg->click();
        QCOMPARE(m_schule->meldungen.abholen(),
                 QStringList{QStringLiteral("20|Gruppen aus Liste entfernen|Wollen Sie wirklich alle bereits in die "
                                            "Exportliste übernommenen Gruppen wieder entfernen?")});
        QCOMPARE(s4.lstExportGruppen->count(), 3);

        // Weiter: entry 50 and the import settings in alphabetical order.
        s4.cmdWeiter->click();
        QCOMPARE(Modul.Konfiguration[50], QStringLiteral("Klasse7a,Lehrer,Schueler"));
        QCOMPARE(Zustand(&importfenster(), QStringLiteral("lstExportGruppen")),
                 QStringLiteral("Klasse7a|Lehrer|Schueler"));
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent05")));

        // "<<" answered Yes, ">>" and the refresh.
        s4.show();
        m_schule->meldungen.antworten = {MB::AntwortYes};
        s4.cmdGruppenAlleWeg->click();
        QCOMPARE(s4.lstExportGruppen->count(), 0);
        // Two groups were missing on the left and three come back, one more than was found,
        // because the second Lehrer returns as an entry of its own. The total of gefunden + 1
        // stays the same when ">>" moves everything over again.
        QCOMPARE(s4.lstGruppen->count(), gefunden + 1);
        s4.cmdGruppenAlle->click();
        QCOMPARE(s4.lstGruppen->count(), 0);
        QCOMPARE(s4.lstExportGruppen->count(), gefunden + 1);
        s4.cmdAktualisieren->click();
        // The refresh reads the groups of the domain again and empties the choice, so the doubled
        // Lehrer is gone and the count is back at the start.
        QCOMPARE(s4.lstGruppen->count(), gefunden);
        QCOMPARE(s4.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
    }

    void schritt4_leer()
    {
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent05"));
        // Sorted without regard to case, alpha comes first; by character codes the capitals of
        // Beta and Zeta would stand before it.
        Modul.Konfiguration[50] = QStringLiteral("Zeta,alpha,Beta");
        // Must not be left after Weiter: the step's list takes the place of the one in the import
        // settings.
        importfenster().lstExportGruppen->addItem(QStringLiteral("Alt"));
        auto& s4 = Form<frmImportAssistent04>();
        QCOMPARE(Zustand(&s4, QStringLiteral("lstExportGruppen")), QStringLiteral("alpha|Beta|Zeta"));
        s4.cmdWeiter->click();
        QCOMPARE(Modul.Konfiguration[50], QStringLiteral("alpha,Beta,Zeta"));
        // Weiter has only hidden the step. It is still loaded with its three groups, so the second
        // part can empty the list and go on once more.
        s4.show();
        m_schule->meldungen.antworten = {MB::AntwortYes};
        s4.cmdGruppenAlleWeg->click();
        s4.cmdWeiter->click();
        // An empty choice is written as an empty entry and does not leave the groups of the first
        // Weiter standing.
        QCOMPARE(Modul.Konfiguration[50], QString());
        QCOMPARE(importfenster().lstExportGruppen->count(), 0);
    }

    void schritt4_ohneDomaene()
    {
        // Without a domain name no groups are read, so the left list is empty. The chosen ones
        // come from entry 50 alone and are still shown, so that a stored choice is not lost.
        Modul.Domaene.clear();
        Modul.Konfiguration[50] = QStringLiteral("Lehrer");
        auto& s4 = Form<frmImportAssistent04>();
        QCOMPARE(s4.lstGruppen->count(), 0);
        QCOMPARE(Zustand(&s4, QStringLiteral("lstExportGruppen")), QStringLiteral("Lehrer"));
    }
};

QTEST_MAIN(TstImportassistent)
#include "tst_importassistent.moc"
