// Pictures of the import settings window's pages "&Passwort", "&Diskquota"
// and "Office 365" as a school fills them. Saved only when KAV_SCREENSHOTS
// names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importseiten
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "app/office365seite.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Fills the central settings, opens the import settings window once and takes a picture of three
// of its pages. Values that the pages show are stored in Modul before the window is created, while
// choices an administrator makes are clicked in the open window. Pages are found by their object
// names, so moving a tab does not matter but renaming a page does. The Office 365 switch is reset
// before and after, since its state is not tied to this one window.
class TestBildschirmfotoImportseiten : public QObject {
    Q_OBJECT

private slots:

    void seiten()
    {
        TestDomaene d;
        GeheimnisDateiSetzen(d.ordner.datei(QStringLiteral("geheim/g.ini")));
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = QStringLiteral("DC01");
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\");
        m.DiskquotaKontingentMB = 500;
        m.DiskquotaWarnschwelleMB = 450;
        // Five pairs of a switch, 1 or 0, and the pattern that belongs to it; the second pair is
        // the one switched off.
        const QStringList zeilen = {
            QStringLiteral("1"), QStringLiteral("SMTP:%givenName%.%sn%@gym-nord.de"),
            QStringLiteral("0"), QStringLiteral("SMTP:%givenName%.%sn%@gymnord.mail.schule.de"),
            QStringLiteral("1"), QStringLiteral("%Loginname%"),
            QStringLiteral("1"), QStringLiteral("%givenName%.%sn%@gym-nord.de"),
            QStringLiteral("1"), QStringLiteral("%Loginname%@gym-nord.de")};
        // The ten lines go to indices 121 to 130, switches on the odd and patterns on the even
        // ones: i = 2 puts the 0 at 123, i = 3 its pattern at 124.
        for (int i = 0; i < zeilen.size(); ++i)
            m.Konfiguration[121 + i] = zeilen.at(i);
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        ImportFensterEintragen();
        Office365Seite::SchalterZuruecksetzen();

        frmImport& f = Form<frmImport>();
        f.zeigen();
        // Password page: complex passwords of ten characters, accounts ending with the school year.
        f.sevTabStrip1->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("SeitePasswort")));
        // click() is used instead of setChecked() because it also emits clicked(), as a real
        // user's click does.
        f.optKomplex->click();
        f.txtZeichen->setText(QStringLiteral("10"));
        f.optAm->click();
        f.txtExpiration->setText(QStringLiteral("31.07.2025"));
        f.chkPW_laeuftnieab->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Passwort")));
        // Quota page: 500 MB for every pupil.
        f.sevTabStrip1->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("SeiteDiskquota")));
        f.chkDiskquota->click();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Diskquota")));
        // Office 365 page switched on with the school's patterns.
        f.sevTabStrip1->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("SeiteOffice365")));
        // The answer must be ready before the click, since click() runs the connected slots before
        // it returns and a question is asked inside it.
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdToggleOnOFF->click();
        f.cmdToggleOnOFF->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Office365")));
        // Windows are unloaded before the shared state they use is reset, and before d is
        // destroyed at the end of the slot.
        FensterRegister::alleEntladen();
        Office365Seite::SchalterZuruecksetzen();
        ImportFensterWerteSetzen(nullptr);
        GeheimnisDateiSetzen(QString());
    }
};

QTEST_MAIN(TestBildschirmfotoImportseiten)
#include "tst_bildschirmfoto_importseiten.moc"
