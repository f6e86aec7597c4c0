// Loading the single-user window: the configuration file's header, the base
// paths, the access groups, entries that do not convert, the window-state
// file (never holding the password) and the container from the main menu.
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "app/office365felder.h"
#include "core/gui/fensterstatus.h"
#include "frmuser_schule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Checks what the window shows after loading, where the settings, the configuration file and the
// saved window state are applied one after another. There is no init(): each test creates its own
// FrmUserSchule and writes its files first, because Form<frmUser>() reads them when it opens the
// window. The school is a local variable, so it is torn down at the end of the function, and of
// each data row.
class TstFrmUserLaden : public QObject {
    Q_OBJECT

private slots:
    void seitenUndNamen()
    {
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        frmUser& f = Form<frmUser>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Einzeluser anlegen"));
        QCOMPARE(f.sevTabStrip1->count(), 7);
        // In Qt a doubled && stands for a visible ampersand and a single & marks the shortcut key.
        // tabText() returns the raw text, so both appear here as written.
        const QStringList reiter = {QStringLiteral("Username && Passwort"), QStringLiteral("&Pfade"),
                                    QStringLiteral("Gruppen"),              QStringLiteral("Konto"),
                                    QStringLiteral("Diskquota"),            QStringLiteral("Terminalserver"),
                                    QStringLiteral("Office 365")};
        for (int i = 0; i < reiter.size(); ++i) {
            QCOMPARE(f.sevTabStrip1->tabText(i), reiter.at(i));
            // The Terminalserver tab at index 5 is hidden, not removed, so Office 365 keeps index
            // 6.
            QCOMPARE(f.sevTabStrip1->isTabVisible(i), i != 5);
        }
        // Names with umlauts stay whole, so older state files and templates apply.
        for (const char* name : {"optSchüler", "imgSchüler", "cmdZurück2", "cmdZurück6", "cmdAuflösenHome",
                                 "cmdAuflösenProfil", "cmdZurueck1", "Command1", "cmdToggleOnOFF", "Drive1",
                                 "cmdMailadress", "txtMailaddress", "frmchkHome", "sevXPForm1"})
            QVERIFY2(f.findChild<QWidget*>(QString::fromUtf8(name)), name);
        // The password is readable while it is being typed and masked once editing ends.
        QCOMPARE(f.txtPasswort->echoMode(), QLineEdit::PasswordEchoOnEdit);
        QVERIFY(FensterartBekannt(QStringLiteral("frmUser")));
        // Fetching the window by name has to return the one already open, not a second instance.
        QCOMPARE(FensterHolen(QStringLiteral("frmUser")), static_cast<QWidget*>(&f));
    }

    // Goes through the fields that the school's standard configuration fills. No state file is
    // written here, so the values come from the configuration or from the window's own defaults.
    void konfigurationGelesen()
    {
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        frmUser& f = Form<frmUser>();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Schueler,") + s.dn);
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\"));
        QVERIFY(f.optHiddenShare->isChecked());
        QVERIFY(f.optFull_Admins->isChecked());
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("schueler.cmd"));
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList{QStringLiteral("Schueler")});
        // The count beside the list says what the list shows.
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        // Load step 5 lists the domain's groups.
        QVERIFY(Eintraege(f.lstGruppen).contains(QStringLiteral("Klasse7a")));
        QVERIFY(f.chkDiskquota->isChecked());
        // The field follows its checkbox: a ticked quota box also has to unlock the amount.
        QVERIFY(f.txtKontingent->isEnabled());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("500"));
        QCOMPARE(f.Drive1->currentText(), QStringLiteral("D:"));
        QCOMPARE(f.txtTargetaddress->text(), QStringLiteral("SMTP:%givenName%.%sn%@gymamsee.mail.onmicrosoft.com"));
        QVERIFY(!f.chkOffice365_aktivieren->isChecked());
        // The switch keeps its state in the property "ein" as well, and that has to agree with the
        // unticked box.
        QCOMPARE(f.cmdToggleOnOFF->property("ein").toBool(), false);
        QCOMPARE(f.cmbHomeDrive->count(), 26);
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        QCOMPARE(f.cmbUseranzahl->currentText(), QStringLiteral("2"));
        // The number of users is preset to 2 but locked.
        QVERIFY(!f.cmbUseranzahl->isEnabled());
    }

    void kopfzeile_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<bool>("gilt");
        QTest::newRow("am Anfang") << QStringLiteral("Konfigurationsdatei") << true;
        // The word may stand anywhere in the header entry, but the next row shows that its
        // capitals have to match.
        QTest::newRow("mittendrin") << QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 am 1.9.") << true;
        QTest::newRow("andere Schreibung") << QStringLiteral("KONFIGURATIONSDATEI") << false;
        QTest::newRow("leer") << QString() << false;
    }

    void kopfzeile()
    {
        QFETCH(QString, kopf);
        QFETCH(bool, gilt);
        FrmUserSchule s;
        // Entry 1 is the header. The other entries keep the school's standard values, so only the
        // header decides whether the file is accepted.
        s.konfigurationMit({{1, kopf}});
        // Serves as a marker: the display name reaches the window only if loading gets as far as
        // the state file.
        s.zustandSchreiben({QStringLiteral("sevTextbox;txtDisplayname;Aus dem Zustand")});
        // These two stand for an earlier configuration still in memory. A refused file has to
        // reset the flag but leave the entry as it was.
        Modul.Konfiguration[23] = QStringLiteral("vorher");
        Modul.KonfigurationGeladen = true;
        frmUser& f = Form<frmUser>();
        if (gilt) {
            QVERIFY(s.meldungen.gezeigt.isEmpty());
            QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\"));
            QCOMPARE(f.txtDisplayname->text(), QStringLiteral("Aus dem Zustand"));
            return;
        }
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt.at(0).text, QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"));
        QCOMPARE(s.meldungen.gezeigt.at(0).stil, 16);
        QCOMPARE(s.meldungen.gezeigt.at(0).titel, QStringLiteral("Default-Einstellung nicht geladen"));
        QVERIFY(!Modul.KonfigurationGeladen);
        // Nothing from the refused file may reach Modul, otherwise a configuration would be half
        // replaced.
        QCOMPARE(Modul.Konfiguration[23], QStringLiteral("vorher"));
        // Steps 1 to 5 only: the settings, the lists and the seeded access group.
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        QCOMPARE(f.txtContainer->text(), Modul.StandardUserOU);
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("300"));
        QCOMPARE(Eintraege(f.lstZugriffGruppen), QStringList{QStringLiteral("Administratoren\\Full")});
        // The state file is skipped together with the rest, so the marker does not arrive.
        QVERIFY(f.txtDisplayname->text().isEmpty());
    }

    // A missing file is reported with the same message as one with a wrong header.
    void ohneDatei()
    {
        FrmUserSchule s;
        Form<frmUser>();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt.at(0).text, QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"));
    }

    void grundpfade_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("erwartet");
        // The base path is closed with a backslash so that a folder name can be appended directly.
        // The second row makes sure that an existing one is not doubled.
        QTest::newRow("ohne Schrägstrich") << QStringLiteral("\\\\DC01\\Daten") << QStringLiteral("\\\\DC01\\Daten\\");
        QTest::newRow("mit Schrägstrich") << QStringLiteral("\\\\DC01\\Daten\\") << QStringLiteral("\\\\DC01\\Daten\\");
        // An empty entry is treated the same way and becomes a single backslash.
        QTest::newRow("leer") << QString() << QStringLiteral("\\");
    }

    void grundpfade()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, erwartet);
        FrmUserSchule s;
        // Both entries get the same text, 26 for the home path and 34 for the profile path, so one
        // expected value covers both.
        s.konfigurationMit({{26, eintrag}, {34, eintrag}});
        frmUser& f = Form<frmUser>();
        QCOMPARE(f.txtHome->text(), erwartet);
        QCOMPARE(f.txtProfil->text(), erwartet);
        // The completed path is also written back to Modul, so code reading the entry later gets
        // the same text as the field.
        QCOMPARE(Modul.Konfiguration[26], erwartet);
        QCOMPARE(Modul.Konfiguration[34], erwartet);
    }

    void zugriffsgruppen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QStringList>("erwartet");
        // The entry is split at the comma and nothing is trimmed: the blank after the comma and
        // the one at the end remain part of the second group.
        QTest::newRow("zwei mit Leerzeichen")
            << QStringLiteral("Lehrer\\Read, Schulleitung\\Full ")
            << QStringList{QStringLiteral("Lehrer\\Read"), QStringLiteral(" Schulleitung\\Full ")};
        // An empty entry does not give an empty list. The administrators are entered with full
        // rights instead.
        QTest::newRow("leer") << QString() << QStringList{QStringLiteral("Administratoren\\Full")};
    }

    void zugriffsgruppen()
    {
        QFETCH(QString, eintrag);
        QFETCH(QStringList, erwartet);
        FrmUserSchule s;
        s.konfigurationMit({{48, eintrag}});
        QCOMPARE(Eintraege(Form<frmUser>().lstZugriffGruppen), erwartet);
    }

    void eintragKeineZahl_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("angehakt");
        // A text that cannot be converted, the empty one included, leaves the box ticked. Of these
        // four rows only "0" and "False" untick it.
        QTest::newRow("Text") << QStringLiteral("ja bitte") << true;
        QTest::newRow("leer") << QString() << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("False") << QStringLiteral("False") << false;
    }

    void eintragKeineZahl()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, angehakt);
        FrmUserSchule s;
        s.konfigurationMit({{24, eintrag}});
        frmUser& f = Form<frmUser>();
        QCOMPARE(f.chkCreateHome->isChecked(), angehakt);
        // Unticking the creation of the home folder has to lock the path field too.
        QCOMPARE(f.txtHome->isEnabled(), angehakt);
    }

    void quotalaufwerk_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("D:") << QStringLiteral("D:") << QStringLiteral("D:");
        // The letter is matched without regard to case, and the label behind it is ignored.
        QTest::newRow("mit Bezeichnung") << QStringLiteral("d: [DATEN]") << QStringLiteral("D:");
        // A drive that is not in the list, and an entry that names no drive, both end at C:.
        QTest::newRow("fehlt am Rechner") << QStringLiteral("Q:") << QStringLiteral("C:");
        QTest::newRow("kein Laufwerk") << QStringLiteral("Daten") << QStringLiteral("C:");
    }

    void quotalaufwerk()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, erwartet);
        FrmUserSchule s;
        s.konfigurationMit({{69, eintrag}});
        frmUser& f = Form<frmUser>();
        // The drives the file servers report for this computer.
        QVERIFY(f.Drive1->findText(QStringLiteral("C:")) >= 0);
        QCOMPARE(f.Drive1->currentText(), erwartet);
    }

    void zustandsdateiGewinnt()
    {
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        // Only the state file differs from the standard load here. It is applied after the
        // configuration, so its lines replace configured values, except where a later step
        // corrects them.
        s.zustandSchreiben({QStringLiteral("sevTextbox;txtHome;\\\\DC01\\Homes\\%Klasse%\\%Username%"),
                            QStringLiteral("sevTextbox;txtVorname;Mia"),
                            QStringLiteral("sevTextbox;txtNachname;Schulz"),
                            QStringLiteral("sevTextbox;txtLoginname;mia.schulz"),
                            QStringLiteral("sevTextbox;txtKlasse;7a"),
                            QStringLiteral("sevTextbox;txtPasswort;Geheim-1"),
                            QStringLiteral("sevTextbox;txtGeboren;03.04.2013"),
                            QStringLiteral("sevTextbox;txtDisplayname;Schulz, Mia"),
                            QStringLiteral("OptionButton;optEintragloeschen;True"),
                            QStringLiteral("ListBox;lstZugriffGruppen;")});
        frmUser& f = Form<frmUser>();
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%"));
        // The last person's birth date is no one else's.
        for (QLineEdit* leer : {f.txtVorname, f.txtNachname, f.txtLoginname, f.txtKlasse, f.txtPasswort, f.txtGeboren})
            QVERIFY2(leer->text().isEmpty(), qPrintable(leer->objectName()));
        // In contrast to the personal fields above, the display name is taken over from the state
        // file.
        QCOMPARE(f.txtDisplayname->text(), QStringLiteral("Schulz, Mia"));
        // Step 12: no roaming profile, no path; step 13: the emptied list gets the administrators.
        QVERIFY(f.optEintragloeschen->isChecked());
        // The configuration had filled the profile path, so the restored option has to empty and
        // lock the field afterwards.
        QVERIFY(f.txtProfil->text().isEmpty());
        QVERIFY(!f.txtProfil->isEnabled());
        // The last state line holds no entries and so clears the list. Filling it again has to
        // come after the state file, or the list would stay empty.
        QCOMPARE(Eintraege(f.lstZugriffGruppen), QStringList{QStringLiteral("Administratoren\\Full")});
    }

    // A path the window kept from an earlier session that is not below the
    // base the settings hold now gives way to that base.
    void pfadeAusDenEinstellungen_data()
    {
        QTest::addColumn<QString>("gemerkt");
        QTest::addColumn<QString>("home");
        // A lone backslash, which an empty base path leaves behind, does not lie below the base
        // and is replaced.
        QTest::newRow("nur Schrägstrich") << QStringLiteral("\\") << QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        QTest::newRow("alter Server")
            << QStringLiteral("\\\\DC02\\Homes\\%Klasse%\\") << QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        // The comparison with the base ignores case, and the kept path retains its own spelling.
        // It also lacks %Klasse%, so being below the share is enough.
        QTest::newRow("unter der Basis")
            << QStringLiteral("\\\\dc01\\homes\\%Username%") << QStringLiteral("\\\\dc01\\homes\\%Username%");
    }
    void pfadeAusDenEinstellungen()
    {
        QFETCH(QString, gemerkt);
        QFETCH(QString, home);
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        // The home path varies with the row, while the profile path is a lone backslash each time
        // and always has to give way to its base.
        s.zustandSchreiben({QStringLiteral("sevTextbox;txtHome;") + gemerkt,
                            QStringLiteral("sevTextbox;txtProfil;\\"),
                            QStringLiteral("sevTextbox;txtGeboren;12.03.2016")});
        frmUser& f = Form<frmUser>();
        QCOMPARE(f.txtHome->text(), home);
        QCOMPARE(f.txtProfil->text(), QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\"));
        QCOMPARE(f.txtGeboren->text(), QString());
        // Typing a date gives that date, not one appended to an old one.
        QTest::keyClicks(f.txtGeboren, QStringLiteral("12.03.2016"));
        QCOMPARE(f.txtGeboren->text(), QStringLiteral("12.03.2016"));
    }

    // Saves a filled window and looks into the raw file, so the check does not depend on how the
    // file is read back.
    void passwortNieImZustand()
    {
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        frmUser& f = Form<frmUser>();
        f.txtPasswort->setText(QStringLiteral("Start-2026!"));
        f.txtVorname->setText(QStringLiteral("Mia"));
        // The folder for the state files is created first, so that saving has a place to write to.
        QDir().mkpath(s.ordner.datei(QStringLiteral("Config/Forms")));
        FormularSpeichern(&f);
        const QByteArray datei = s.ordner.lesen(QStringLiteral("Config/Forms/frmUser.dat"));
        // Shows that the file was really written with the window's contents. Without this the two
        // checks below would also pass on an empty file.
        QVERIFY(datei.contains("txtVorname;Mia"));
        QVERIFY(!datei.contains("Start-2026!"));
        // Not even the field's name may appear, so a line with an empty password counts as a
        // failure too.
        QVERIFY(!datei.contains("txtPasswort"));
    }

    void containerAusDemMenue_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("Menü") << QStringLiteral("usr_anlegen");
        QTest::newRow("OU-Popup") << QStringLiteral("ou_useradd");
    }

    // Opens the window through the menu command instead of Form<frmUser>(), once for each of the
    // two keys that lead to it.
    void containerAusDemMenue()
    {
        QFETCH(QString, schluessel);
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        // Differs from the configured container, which is OU=Schueler itself, so the last check
        // can tell the two apart.
        const QString ou = QStringLiteral("LDAP://OU=7a,OU=Schueler,") + s.dn;
        QVERIFY(MenueBefehlVerfuegbar(schluessel));
        QVERIFY(MenueBefehlAusfuehren(schluessel, ou));
        // The cast gives null both when no window is registered and when it is of another class,
        // so the next check covers both cases.
        auto* f = qobject_cast<frmUser*>(FensterRegister::finden(QStringLiteral("frmUser")));
        QVERIFY(f);
        QVERIFY(f->isVisible());
        // The container passed by the menu has to win over the one from the configuration, so it
        // must be entered after loading.
        QCOMPARE(f->txtContainer->text(), ou);
    }
};

QTEST_MAIN(TstFrmUserLaden)
#include "tst_frmuser_laden.moc"
