// The import settings window: its opening from the design values, the
// program's settings, Config/default.cfg and the window state; closing; the
// container picker; the default configuration taken from it.
#include "hlp_importdomaene.h"

#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "platform/adsi/ads.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Zeilen = QMap<int, QString>;

const QString kKopf =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.03.2024 08:00:00");

// A stand-in for the container picker: it writes the chosen container into the
// window named by AufrufendesFormular, loading that window when needed.
class frmDirectoryAuswahl : public Fenster {
public:
    // The three labels start empty and get their names from the list, which is how label() finds
    // them again. The import window fills them when its button opens the picker.
    frmDirectoryAuswahl()
    {
        setObjectName(QStringLiteral("frmDirectoryAuswahl"));
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"lblHeader", "lblInfo", "lblFormular"})
            l->addWidget(Beschriftung(this, n, QString()));
    }
    // FensterHolen loads the import window again if it has been closed in the meantime, without
    // showing it. The picker hides itself and stays registered. For a calling window of another
    // name just the result in Modul is set.
    void uebernehmen(const QString& container)
    {
        Modul.AuswahlErgebnis = container;
        if (Modul.AufrufendesFormular == QLatin1String("frmImport"))
            FensterHolen(QStringLiteral("frmImport"))
                ->findChild<QLineEdit*>(QStringLiteral("txtContainer"))
                ->setText(container);
        hide();
    }
    // The name has to be one of the three labels made in the constructor, as the result of the
    // search is used directly.
    QString label(const char* name) const { return findChild<QLabel*>(QLatin1String(name))->text(); }
};

// Reads a control back in the form its configuration line would have, so a test can compare by
// line number. The line must belong to the import record, since the entry is dereferenced; a
// control without a value gives "<fehlt>", which differs from the values expected here.
QString wert(const QWidget* f, int zeile)
{
    return ImportWertLesen(f, *ImportZeileFuer(zeile)).value_or(QStringLiteral("<fehlt>"));
}

// A full configuration whose import lines all differ from the design values.
Zeilen vollstaendig()
{
    return {
        {12, QStringLiteral("8")},
        {22, QStringLiteral("ALTEDOMAENE")},
        {23, QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local")},
        {24, QStringLiteral("0")},
        {25, QStringLiteral("P:")},
        {26, QStringLiteral("\\\\FS01\\Homes\\")},
        {27, QStringLiteral("False")},
        {28, QStringLiteral("True")},
        {29, QStringLiteral("False")},
        {30, QStringLiteral("False")},
        {31, QStringLiteral("True")},
        {32, QStringLiteral("5")},
        {33, QStringLiteral("1")},
        {34, QStringLiteral("\\\\FS01\\Profile\\")},
        {35, QStringLiteral("1")},
        {36, QStringLiteral("0")},
        {37, QStringLiteral("0")},
        {38, QStringLiteral("0")},
        {39, QStringLiteral("True")},
        {40, QStringLiteral("False")},
        {41, QStringLiteral("False")},
        {42, QStringLiteral("False")},
        {43, QStringLiteral("True")},
        {44, QStringLiteral("False")},
        {45, QStringLiteral("False")},
        {46, QStringLiteral("False")},
        {47, QStringLiteral("True")},
        {48, QStringLiteral("Lehrer\\Read,Verwaltung\\Write")},
        {49, QStringLiteral("schueler.cmd")},
        // The chosen groups' list is sorted, so its line reads back in that order.
        {50, QStringLiteral("Internet,Schueler")},
        {51, QStringLiteral("1")},
        {52, QStringLiteral("0")},
        {53, QStringLiteral("1")},
        {54, QStringLiteral("False")},
        {55, QStringLiteral("True")},
        {56, QStringLiteral("31.07.2025")},
        {57, QStringLiteral("1")},
        {58, QStringLiteral("1")},
        {59, QStringLiteral("9")},
        {60, QStringLiteral("False")},
        {61, QStringLiteral("False")},
        {62, QStringLiteral("False")},
        {63, QStringLiteral("False")},
        {64, QStringLiteral("True")},
        {65, QStringLiteral("Start2024")},
        {66, QStringLiteral("1")},
        {67, QStringLiteral("500")},
        {68, QStringLiteral("450")},
        {69, QStringLiteral("D:")},
        {85, QStringLiteral("Vorlage")},
        {86, QStringLiteral("PC01,PC02")},
        {87, QStringLiteral("False")},
        {88, QStringLiteral("1")},
        {100, QStringLiteral("0")},
        {101, QStringLiteral("1")},
        {102, QStringLiteral("1")},
        {103, QStringLiteral("0")},
        {104, QStringLiteral("0")},
        {113, QStringLiteral("0")},
        {114, QStringLiteral("[N*].[V1]")},
        {121, QStringLiteral("0")},
        {122, QStringLiteral("SMTP:%Loginname%@gym-nord.de")},
        {123, QStringLiteral("0")},
        {124, QStringLiteral("SMTP:%Loginname%@gymnord.mail.onmicrosoft.com")},
        {125, QStringLiteral("0")},
        {126, QStringLiteral("%Loginname%")},
        {127, QStringLiteral("0")},
        {128, QStringLiteral("%Loginname%@gym-nord.de")},
        {129, QStringLiteral("0")},
        {130, QStringLiteral("%Loginname%@gym-nord.de")},
        {131, QStringLiteral("1")},
    };
}

} // namespace

// The window reads from several sources: its design values, the settings in Modul,
// Config/default.cfg and the saved window state. The tests give these sources different values, so
// the text in a control tells which one has won. Modul and the window register are global, hence
// the set-up and the unloading around each test.
class TstFrmImport : public QObject {
    Q_OBJECT

    std::unique_ptr<ImportDomaene> m_dom;
    // The time the window sees as now. The time source set in init reads this member at the moment
    // of the call, so the log file name can be predicted.
    QDateTime m_zeit;

    void konfigurationSchreiben(const Zeilen& zeilen, const QString& kopf = kKopf)
    {
        QStringList z;
        z << kopf;
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            z << zeilen.value(n);
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config")));
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), z));
    }

    // Loads the window without showing it; tests that need it visible call zeigen(). If it is
    // still loaded, the same window comes back with its present values.
    frmImport& oeffnen()
    {
        frmImport& f = Form<frmImport>();
        return f;
    }

    // Closing has two parts: the handler of the Cancel button, then the pending deletion, which
    // would otherwise wait for an event loop. References to the window are dead afterwards, which
    // is why several tests keep theirs inside a block. With no window loaded the first part is
    // skipped.
    void schliessen()
    {
        if (auto* f = FensterRegister::finden(QStringLiteral("frmImport")))
            static_cast<frmImport*>(f)->cmdCancel_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // The test domain comes first and the settings after it, so the values below hold whatever
        // the set-up of the domain has put into Modul.
        m_dom = std::make_unique<ImportDomaene>(QStringLiteral("SCHULE"));
        auto& m = Modul;
        m.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("login.cmd");
        m.DiskquotaAktiviert = false;
        m.DiskquotaKontingentMB = 100;
        m.DiskquotaWarnschwelleMB = 90;
        // The seconds are not 0 on purpose of the name check: 09:07:41 has to give
        // 20240305_0907.txt, with the minute cut off and not rounded.
        m_zeit = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41));
        frmImport::ZeitquelleSetzen([this] { return m_zeit; });
    }

    void cleanup()
    {
        // The windows go while the time source and the test domain still exist. The time source is
        // then cleared because its lambda holds this test object and the source itself is not tied
        // to it.
        FensterRegister::alleEntladen();
        frmImport::ZeitquelleSetzen(nullptr);
        m_dom.reset();
    }

    void ohneDefaultKonfiguration()
    {
        // Both values are set against what the opening does without a file: the configuration
        // lines have to stay untouched, while the flag must drop to false.
        Modul.Konfiguration[23] = QStringLiteral("bleibt");
        Modul.KonfigurationGeladen = true;
        frmImport& f = oeffnen();
        QCOMPARE(f.txtContainer->text(), Modul.StandardUserOU);
        QCOMPARE(Eintraege(f.lstZugriffGruppen), QStringList{QStringLiteral("Administratoren\\Full")});
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        QCOMPARE(f.txtProfil->text(), Modul.PfadProfile);
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("login.cmd"));
        // The log file keeps its design name here. The name made from date and time appears when a
        // usable configuration has been read, as in vollstaendigeDefaultKonfiguration.
        QCOMPARE(f.txtLogfile->text(), QStringLiteral("Userimport.log"));
        // The index in opt is the number of the login name scheme, 1 to 12, and scheme 2 is the
        // design value. The checks in nichtWandelbareZeilen rely on this default.
        QVERIFY(f.opt[2]->isChecked());
        QCOMPARE(f.txtRechner->text(), QStringLiteral("SCHULE"));
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("H:"));
        QCOMPARE(f.cmbHomeDrive->count(), 26);
        QCOMPARE(f.cmbUseranzahl->currentText(), QStringLiteral("2"));
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("100"));
        QCOMPARE(f.txtWarnschwelle->text(), QStringLiteral("90"));
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(Modul.Konfiguration[23], QStringLiteral("bleibt"));
        QVERIFY(!f.isVisible());
        // Design values of the pages.
        QVERIFY(f.optGeburtsdatum->isChecked());
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("7"));
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Musteruser"));
        QCOMPARE(f.txtIndividuell->text(), QStringLiteral("[V3].[N*].[K*]-2011"));
        QCOMPARE(f.txtSonderzeichen->text(), QStringLiteral("§$%&/()=?*#!+-"));
        QCOMPARE(f.txtMailNickname->text(), QStringLiteral("%givenName%.%sn%"));
        QCOMPARE(f.sevTabStrip1->count(), 8);
        QCOMPARE(f.sevTabStrip1->tabText(0), QStringLiteral("&Pfade"));
        QCOMPARE(f.txtPasswort->echoMode(), QLineEdit::PasswordEchoOnEdit);
    }

    void vollstaendigeDefaultKonfiguration()
    {
        const Zeilen z = vollstaendig();
        konfigurationSchreiben(z);
        Modul.Konfiguration[1] = QStringLiteral("Kopf bleibt");
        frmImport& f = oeffnen();
        QCOMPARE(Modul.Konfiguration[1], QStringLiteral("Kopf bleibt"));
        QCOMPARE(Modul.Konfiguration[26], z.value(26));
        // Goes through the import record itself, so a line added there is checked here as well and
        // needs a value in vollstaendig().
        for (const ImportZeile& e : ImportDatensatz()) {
            // The domain is always the current one, the paths come from the settings.
            if (e.zeile == 22 || e.zeile == 26 || e.zeile == 34)
                continue;
            // The message names the line, the control and the value found. A plain comparison in a
            // loop would show two texts without telling which line they belong to.
            QVERIFY2(wert(&f, e.zeile) == z.value(e.zeile),
                     qPrintable(QStringLiteral("line %1 (%2): %3")
                                    .arg(e.zeile)
                                    .arg(QLatin1String(e.steuerelement), wert(&f, e.zeile))));
        }
        QCOMPARE(f.txtRechner->text(), QStringLiteral("SCHULE"));
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        QCOMPARE(f.txtProfil->text(), Modul.PfadProfile);
        QCOMPARE(Modul.LoginnamenSchema, qint16(8));
        QVERIFY(!f.chkAlleWorkstations->isChecked());
        QVERIFY(f.chkNurDieseWorkstations->isChecked());
        QCOMPARE(f.ToggleWert, 0);
        QCOMPARE(f.txtLogfile->text(), QStringLiteral("20240305_0907.txt"));
        QVERIFY(f.chkLogfile->isChecked());
        // Enabled states follow the values.
        QVERIFY(!f.txtHome->isEnabled());
        QVERIFY(f.txtPasswort->isEnabled());
        QVERIFY(!f.txtZeichen->isEnabled());
        QVERIFY(f.Drive1->isEnabled());
        QVERIFY(f.txtExpiration->isEnabled());
        QVERIFY(f.cmbUseranzahl->isEnabled());
        QVERIFY(f.lstWorkstations->isEnabled());
        QVERIFY(f.txtMusteruser->isEnabled());
        QVERIFY(f.Anmeldezeiten->cmdZeit[0]->isEnabled());
        // Reading the file ran no click reaction: no template account, no question.
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QVERIFY(!AdsBinden(QStringLiteral("WinNT://SCHULE/Vorlage,user")).gueltig());
    }

    void komplexePasswoerter()
    {
        Zeilen z;
        for (int n = 60; n <= 64; ++n)
            z.insert(n, QStringLiteral("False"));
        z.insert(87, QStringLiteral("True"));
        konfigurationSchreiben(z);
        frmImport& f = oeffnen();
        QVERIFY(f.optKomplex->isChecked());
        QVERIFY(!f.optGeburtsdatum->isChecked());
    }

    void schlussschritte_data()
    {
        QTest::addColumn<QString>("pfadHomes");
        QTest::addColumn<QString>("pfadProfile");
        QTest::addColumn<QString>("zeile26");
        QTest::addColumn<QString>("zeile34");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");

        QTest::newRow("Einstellungen")
            << QStringLiteral("\\\\DC01\\Homes\\") << QStringLiteral("\\\\DC01\\Profile\\")
            << QStringLiteral("\\\\FS\\H\\") << QStringLiteral("\\\\FS\\P\\")
            << QStringLiteral("\\\\DC01\\Homes\\") << QStringLiteral("\\\\DC01\\Profile\\");
        QTest::newRow("Zeilen 26 und 34")
            << QString() << QString() << QStringLiteral("\\\\FS\\H\\") << QStringLiteral("\\\\FS\\P\\")
            << QStringLiteral("\\\\FS\\H\\") << QStringLiteral("\\\\FS\\P\\");
        QTest::newRow("aus Zeile 22")
            << QString() << QString() << QString() << QString() << QStringLiteral("\\\\SCHULE\\Homes\\")
            << QStringLiteral("\\\\SCHULE\\Profile\\");
        QTest::newRow("Profilpfad Backslash")
            << QString() << QStringLiteral("  \\ ") << QString() << QString()
            << QStringLiteral("\\\\SCHULE\\Homes\\") << QString();
    }

    void schlussschritte()
    {
        QFETCH(QString, pfadHomes);
        QFETCH(QString, pfadProfile);
        QFETCH(QString, zeile26);
        QFETCH(QString, zeile34);
        Modul.PfadHomes = pfadHomes;
        Modul.PfadProfile = pfadProfile;
        konfigurationSchreiben({{22, QStringLiteral("SCHULE")},
                                {26, zeile26},
                                {33, QStringLiteral("1")},
                                {34, zeile34},
                                {23, QString()}});
        frmImport& f = oeffnen();
        // QTEST compares with the data column of the given name, so the two expected paths need no
        // QFETCH.
        QTEST(f.txtHome->text(), "home");
        QTEST(f.txtProfil->text(), "profil");
    }

    void fensterzustandSchlaegtKonfiguration()
    {
        Zeilen z = vollstaendig();
        konfigurationSchreiben(z);
        {
            // First of three openings. It changes five fields and closes, which writes the window
            // state. The values differ from both the first configuration and the one written
            // later, so their origin can be told in the second opening.
            frmImport& f = oeffnen();
            f.txtContainer->setText(QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
            f.chkXP->setChecked(false);
            f.txtKontingent->setText(QStringLiteral("2048"));
            f.txtHome->clear();
            f.txtPasswort->setText(QStringLiteral("Geheim1!"));
            schliessen();
        }
        const QString zustand = m_dom->ordner.datei(QStringLiteral("Config/Forms/frmImport.dat"));
        const QString text =
            QString::fromLatin1(m_dom->ordner.lesen(QStringLiteral("Config/Forms/frmImport.dat")));
        // A line of the state has the form kind;name;value. The domain and the password are left
        // out, and the typed password is also searched for by itself, so it would be found under
        // another name too.
        QVERIFY(text.contains(QStringLiteral("sevTextbox;txtContainer;LDAP://OU=Lehrer,DC=schule,DC=local")));
        QVERIFY(!text.contains(QStringLiteral("txtRechner")));
        QVERIFY(!text.contains(QStringLiteral("txtPasswort")));
        QVERIFY(!text.contains(QStringLiteral("Geheim1!")));

        z.insert(23, QStringLiteral("LDAP://OU=Neu,DC=schule,DC=local"));
        z.insert(101, QStringLiteral("1"));
        z.insert(67, QStringLiteral("999"));
        z.insert(26, QStringLiteral("\\\\FS02\\Homes\\"));
        konfigurationSchreiben(z);
        {
            frmImport& f = oeffnen();
            QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
            QVERIFY(!f.chkXP->isChecked());
            QCOMPARE(f.txtKontingent->text(), QStringLiteral("2048"));
            // The empty home path kept in the state is filled by the final steps.
            QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\FS02\\Homes\\"));
            // Not kept: the fixed password comes from the configuration.
            QCOMPARE(f.txtPasswort->text(), QStringLiteral("Start2024"));
            schliessen();
        }
        // Has to come after the second closing, as closing writes the state again. With the file
        // gone the third opening shows the values of the configuration, which proves that the
        // state had covered them before.
        QVERIFY(QFile::remove(zustand));
        frmImport& f = oeffnen();
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Neu,DC=schule,DC=local"));
        QVERIFY(f.chkXP->isChecked());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("999"));
    }

    void unbrauchbareDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Kopf klein geschrieben") << QStringLiteral("klein");
        QTest::newRow("leer") << QStringLiteral("leer");
        QTest::newRow("unlesbar") << QStringLiteral("unlesbar");
    }

    void unbrauchbareDatei()
    {
        QFETCH(QString, art);
        Zeilen z = vollstaendig();
        if (art == QLatin1String("klein")) {
            // The rest of the file is complete and valid, so the heading alone is the reason for
            // ignoring it.
            konfigurationSchreiben(z, QStringLiteral("konfigurationsdatei Kavrilon 2023"));
        } else if (art == QLatin1String("leer")) {
            m_dom->ordner.schreiben(QStringLiteral("Config/default.cfg"), QByteArray());
        } else {
            // A folder in the file's place cannot be read.
            QVERIFY(QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/default.cfg"))));
        }
        // A window state that must not be applied either.
        m_dom->ordner.schreiben(QStringLiteral("Config/Forms/frmImport.dat"),
                                "sevTextbox;txtHome;\\\\ANDERS\\Homes\\\r\nCheckBox;chkXP;1\r\n");
        // Marks each line from 2 on with its own number, so a single line overwritten by the
        // rejected file would show. The flag and the scheme get values of their own for the same
        // purpose.
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            Modul.Konfiguration[n] = QStringLiteral("alt%1").arg(n);
        Modul.KonfigurationGeladen = true;
        Modul.LoginnamenSchema = 3;

        frmImport& f = oeffnen();
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            QCOMPARE(Modul.Konfiguration[n], QStringLiteral("alt%1").arg(n));
        // The flag is cleared although nothing was read, while scheme 3 stays in Modul. The window
        // itself shows scheme 2 from its design, so the two may differ after a rejected file.
        QVERIFY(!Modul.KonfigurationGeladen);
        QCOMPARE(Modul.LoginnamenSchema, qint16(3));
        QCOMPARE(f.txtContainer->text(), Modul.StandardUserOU);
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        // The saved state asks for this box to be checked and for another home path. Neither is
        // applied, because the state is used together with an accepted configuration.
        QVERIFY(!f.chkXP->isChecked());
        QVERIFY(f.chkCreateHome->isChecked());
        QVERIFY(f.opt[2]->isChecked());
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList());
        QCOMPARE(f.txtLogfile->text(), QStringLiteral("Userimport.log"));
    }

    void nichtWandelbareZeilen_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<int>("schemaVorher");
        QTest::addColumn<QString>("erwartet"); // the stored form read back
        QTest::addColumn<int>("schema");       // LoginnamenSchema afterwards
        QTest::addColumn<int>("option");       // the scheme option selected afterwards, 0: none

        QTest::newRow("Ja im Kontrollkästchen (an)")
            << 24 << QStringLiteral("Ja") << 0 << QStringLiteral("1") << 0 << 2;
        QTest::newRow("Ja im Kontrollkästchen (aus)")
            << 35 << QStringLiteral("Ja") << 0 << QStringLiteral("0") << 0 << 2;
        QTest::newRow("2 im Kontrollkästchen")
            << 51 << QStringLiteral("2") << 0 << QStringLiteral("0") << 0 << 2;
        QTest::newRow("Falsch im Kontrollkästchen")
            << 24 << QStringLiteral("Falsch") << 0 << QStringLiteral("0") << 0 << 2;
        QTest::newRow("Wort in Optionszeile (gewählt)")
            << 27 << QStringLiteral("vielleicht") << 0 << QStringLiteral("True") << 0 << 2;
        QTest::newRow("Wort in Optionszeile (nicht gewählt)")
            << 28 << QStringLiteral("ja") << 0 << QStringLiteral("False") << 0 << 2;
        QTest::newRow("Wahr in Optionszeile")
            << 28 << QStringLiteral("Wahr") << 0 << QStringLiteral("True") << 0 << 2;
        QTest::newRow("Falsch in Optionszeile")
            << 27 << QStringLiteral("Falsch") << 0 << QStringLiteral("False") << 0 << 2;
        QTest::newRow("Schema 12") << 12 << QStringLiteral("12") << 0 << QStringLiteral("12") << 12 << 12;
        // Numbers outside 1 to 12 are stored in Modul but select nothing, so the window stays at
        // option 2: 13 gives scheme 13 and option 2. A text is not stored either; the scheme keeps
        // the 5 from before, and option 5 is selected.
        QTest::newRow("Schema 0") << 12 << QStringLiteral("0") << 5 << QStringLiteral("2") << 0 << 2;
        QTest::newRow("Schema 13") << 12 << QStringLiteral("13") << 5 << QStringLiteral("2") << 13 << 2;
        QTest::newRow("Schema Text") << 12 << QStringLiteral("acht") << 5 << QStringLiteral("5") << 5 << 5;
    }

    void nichtWandelbareZeilen()
    {
        QFETCH(int, zeile);
        QFETCH(QString, inhalt);
        QFETCH(int, schemaVorher);
        QFETCH(int, schema);
        QFETCH(int, option);
        Modul.LoginnamenSchema = qint16(schemaVorher);
        konfigurationSchreiben({{zeile, inhalt}, {12, zeile == 12 ? inhalt : QStringLiteral("2")}});
        frmImport& f = oeffnen();
        QTEST(wert(&f, zeile), "erwartet");
        QCOMPARE(int(Modul.LoginnamenSchema), zeile == 12 ? schema : 2);
        // Checks the twelve options one by one, so a second one left selected would fail as well.
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(f.opt[n]->isChecked(), n == option);
    }

    void zeile86_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<bool>("alle");
        QTest::newRow("leer") << QString() << QStringList() << true;
        QTest::newRow("zwei") << QStringLiteral("PC-R101,PC-R102")
                              << QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-R102")} << false;
    }

    void zeile86()
    {
        QFETCH(QString, inhalt);
        konfigurationSchreiben({{86, inhalt}});
        frmImport& f = oeffnen();
        QTEST(Eintraege(f.lstWorkstations), "liste");
        QTEST(f.chkAlleWorkstations->isChecked(), "alle");
        // The list of workstations can be used exactly when the box for all of them is not
        // checked, in both rows.
        QCOMPARE(f.lstWorkstations->isEnabled(), !f.chkAlleWorkstations->isChecked());
    }

    void laufwerk_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("laufwerk");
        // A letter with a colon is taken in upper case and without the volume name, so "d:
        // [DATEN]" becomes D:. Q: is accepted although the system does not report it. A text that
        // is no drive leaves the box at C:, the first of the list.
        QTest::newRow("D:") << QStringLiteral("D:") << QStringLiteral("D:");
        QTest::newRow("Windows-Wert") << QStringLiteral("d: [DATEN]") << QStringLiteral("D:");
        QTest::newRow("nicht gemeldet") << QStringLiteral("Q:") << QStringLiteral("Q:");
        QTest::newRow("kein Laufwerk") << QStringLiteral("Daten") << QStringLiteral("C:");
    }

    void laufwerk()
    {
        QFETCH(QString, inhalt);
        // Pins the drives the test system reports. The rows depend on them: Q: must be missing
        // here and C: must come first.
        QCOMPARE(frmImport::Laufwerksliste(), (QStringList{QStringLiteral("C:"), QStringLiteral("D:")}));
        konfigurationSchreiben({{69, inhalt}});
        frmImport& f = oeffnen();
        QTEST(f.Drive1->currentText(), "laufwerk");
    }

    void aendernSchliessenWiederOeffnen()
    {
        // The saved state counts just with an accepted configuration, so one is needed for the
        // changed path to come back.
        konfigurationSchreiben(vollstaendig());
        auto* haupt = new Fenster;
        FensterRegister::anmelden(haupt, QStringLiteral("frmMain"));
        {
            frmImport& f = oeffnen();
            f.zeigen();
            f.txtHome->setText(QStringLiteral("\\\\DC01\\Schueler\\"));
            schliessen();
        }
        // Nobody has shown the main window so far in this test; closing the import window did it.
        // It is hidden again afterwards, so that the second closing can be seen to show it too.
        QVERIFY(haupt->isVisible());
        QVERIFY(!FormGeladen(QStringLiteral("frmImport")));
        haupt->hide();
        {
            frmImport& f = oeffnen();
            QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\DC01\\Schueler\\"));
            // The window frame closes the same way.
            f.zeigen();
            f.txtHome->setText(QStringLiteral("\\\\DC01\\Lehrer\\"));
            f.close();
            // This closing does not go through schliessen(), so the pending deletion has to be
            // handled here before the window counts as gone and can be loaded anew.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(haupt->isVisible());
        QVERIFY(!FormGeladen(QStringLiteral("frmImport")));
        frmImport& f = oeffnen();
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\DC01\\Lehrer\\"));
    }

    void containerAuswahlOhnePicker()
    {
        frmImport& f = oeffnen();
        // No window kind is registered for the picker, so the button has nothing to open. Keep
        // this test ahead of the next one, which registers such a kind and does not take it out
        // again; Qt Test runs the slots in the order of their declaration.
        QVERIFY(!f.cmdOUaussuchen->isEnabled());
    }

    void containerAuswahlNachSchliessen()
    {
        // Registered before the import window is loaded, so the button is enabled when the window
        // comes up.
        FensterartEintragen(QStringLiteral("frmDirectoryAuswahl"), [] { return new frmDirectoryAuswahl; });
        {
            frmImport& f = oeffnen();
            f.zeigen();
            QVERIFY(f.cmdOUaussuchen->isEnabled());
            QTest::mouseClick(f.cmdOUaussuchen, Qt::LeftButton);
            // The picker stores no pointer to the window that opened it. This name is how it finds
            // the window later, even when the first one has been closed.
            QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImport"));
            auto* auswahl = static_cast<frmDirectoryAuswahl*>(
                FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
            QVERIFY(auswahl && auswahl->isVisible());
            QCOMPARE(auswahl->label("lblHeader"), QStringLiteral("Auswahl Container für User-Objekte"));
            QCOMPARE(auswahl->label("lblInfo"),
                     QStringLiteral("Festlegung der Organisationseinheit für die importierten User"));
            QCOMPARE(auswahl->label("lblFormular"), QStringLiteral("frmImport"));
            schliessen();
        }
        QVERIFY(!FormGeladen(QStringLiteral("frmImport")));
        auto* auswahl =
            static_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(auswahl && auswahl->isVisible());
        // The import window is gone at this point. Taking over the container loads a new one,
        // which stays hidden and has the chosen container in its field instead of the standard
        // one.
        auswahl->uebernehmen(QStringLiteral("LDAP://OU=5a,OU=Schueler,DC=schule,DC=local"));
        auto* f = static_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(f);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->txtContainer->text(), QStringLiteral("LDAP://OU=5a,OU=Schueler,DC=schule,DC=local"));
    }

    void logdateiname()
    {
        // The seconds are dropped without rounding: 09:07:59 gives 0907, not 0908. Day, month and
        // hour are filled up to two digits, so the names sort by time.
        QCOMPARE(ImportLogdateiName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59))),
                 QStringLiteral("20240305_0907.txt"));
        QCOMPARE(ImportLogdateiName(QDateTime(QDate(2023, 12, 31), QTime(23, 59))),
                 QStringLiteral("20231231_2359.txt"));
    }

    void defaultKonfigurationAusDemFenster()
    {
        Modul.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        DefaultKonfigurationAnlegen();
        const QStringList z = AnsiDateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(z.size(), KonfigurationZeilen);
        QCOMPARE(z.at(21), QStringLiteral("SCHULE"));
        QCOMPARE(z.at(22), Modul.StandardUserOU);
        QCOMPARE(z.at(23), QStringLiteral("1"));
        QCOMPARE(z.at(24), QStringLiteral("H:"));
        QCOMPARE(z.at(25), Modul.PfadHomes);
        QCOMPARE(z.at(26), QStringLiteral("True"));
        QCOMPARE(z.at(31), QStringLiteral("2"));
        QCOMPARE(z.at(33), Modul.PfadProfile);
        QCOMPARE(z.at(47), QStringLiteral("Administratoren\\Full"));
        QCOMPARE(z.at(48), QStringLiteral("login.cmd"));
        QCOMPARE(z.at(49), QString());
        QCOMPARE(z.at(62), QStringLiteral("True"));
        QCOMPARE(z.at(66), QStringLiteral("100"));
        QCOMPARE(z.at(68), QStringLiteral("C:"));
        // The window stays loaded and hidden.
        auto* f = static_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(f && !f->isVisible());
        QCOMPARE(f->txtLogfile->text(), QStringLiteral("Userimport.log"));
    }

    // The first start makes the default configuration from the window before
    // the settings exist; opened afterwards (still loaded, or after a new
    // start with the window's empty state saved), it shows the standard user
    // container and the standard home and profile paths.
    void oeffnetMitEinstellungen_data()
    {
        QTest::addColumn<bool>("neustart");
        QTest::newRow("noch geladen") << false;
        QTest::newRow("nach Neustart") << true;
    }
    void oeffnetMitEinstellungen()
    {
        QFETCH(bool, neustart);
        auto& m = Modul;
        // The three settings are emptied to stand for the first start. The window loaded by the
        // next call therefore has an empty home path, which the check below confirms.
        m.StandardUserOU.clear();
        m.PfadHomes.clear();
        m.PfadProfile.clear();
        DefaultKonfigurationAnlegen();
        m_dom->meldungen.abholen();
        auto* f = static_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(f && !f->isVisible());
        QVERIFY(f->txtHome->text().isEmpty());
        if (neustart) {
            // Opened and closed before the settings: its state keeps empty fields.
            const QString zustand = Formularzustandsdatei(f);
            // After the closing f points to a deleted window; it is looked up again after the menu
            // command. The path of the state file was asked for while the window still existed.
            f->show();
            schliessen();
            // Compares whole lines, so the entry has to end after the second semicolon. An empty
            // home path is really in the state, and the later opening must not let it win over the
            // settings.
            QVERIFY(AnsiDateiLesen(zustand).contains(QStringLiteral("sevTextbox;txtHome;")));
        }
        // The first-start settings.
        m.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        // In the first row this meets the window that was loaded with empty fields, in the second
        // it loads a new one with the empty state. Both have to end with the three settings in the
        // fields.
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("usr_importieren"), QString()));
        f = static_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->txtContainer->text(), m.StandardUserOU);
        QCOMPARE(f->txtHome->text(), m.PfadHomes);
        QCOMPARE(f->txtProfil->text(), m.PfadProfile);
        // Typed values stay when the window is shown again.
        f->txtHome->setText(QStringLiteral("\\\\FS01\\Homes\\"));
        f->hide();
        // Showing fills in empty fields but must not replace what the user has typed, here a path
        // that differs from the setting.
        f->show();
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\FS01\\Homes\\"));
    }

    // The main window's entry shows the window on its first page.
    void hauptmenueErsteSeite()
    {
        QVERIFY(MenueBefehlVerfuegbar(QStringLiteral("usr_importieren")));
        FensterHolen(QStringLiteral("frmImport"));
        auto* f = static_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        // The window is already loaded and stands on its fifth page. The command has to use this
        // same window, checked by its pointer, and turn it back to the first page.
        f->sevTabStrip1->setCurrentIndex(4);
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("usr_importieren"), QString()));
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmImport")), f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->sevTabStrip1->currentIndex(), 0);
    }

    void nachNamenGeladen()
    {
        QVERIFY(FensterartBekannt(QStringLiteral("frmImport")));
        QVERIFY(FensterartBekannt(QStringLiteral("frmImportUserText")));
        // The cast gives null if another class is registered under the name, and the check below
        // then fails before the pointer is used. Loading by name leaves the window hidden, with an
        // empty grid and its design values.
        auto* text = qobject_cast<frmImportUserText*>(FensterHolen(QStringLiteral("frmImportUserText")));
        QVERIFY(text && !text->isVisible());
        QCOMPARE(text->Grid1->columnCount(), 0);
        QCOMPARE(text->Grid1->rowCount(), 0);
        QCOMPARE(text->txtAnzeigename->text(), QStringLiteral("%Loginname%"));
        QVERIFY(text->optTextbegNein->isChecked());
        QVERIFY(text->chk20Zeichen->isChecked());
        QVERIFY(text->optLaufendeNummer->isChecked());
    }
};

// Supplies main() with the application object for the widgets. The moc code is included after it
// because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstFrmImport)
#include "tst_frmimport.moc"
