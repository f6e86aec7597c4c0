// Picture of the settings window for the documentation. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_einstellungen
#include "app/appfenster.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

// Fills the settings window and the logon script picker with sample values of a school domain and
// hands each one to BildschirmfotoSpeichern, failing the slot when that returns false. Both slots
// create a TestDomaene first, then write to the shared Modul state, then fetch the window with
// Form. The picker opens from a button handler, so the test reaches it through a callback set with
// LoginskriptDialogSetzen, which takes the picture and returns the dialog's result.
void LoginskriptDialogSetzen(std::function<int(QDialog&)> ausfuehren);

class TestBildschirmfotoEinstellungen : public QObject {
    Q_OBJECT


private slots:

    void einstellungen()
    {
        TestDomaene d;
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = QStringLiteral("DC01");
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("schueler.cmd");
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        m.Konfiguration[140] = QStringLiteral("LDAP://OU=Gruppen,OU=Gymnasium Nord,DC=schule,DC=local");
        frmEinstellungen& f = Form<frmEinstellungen>();
        // The option and the marks are set by hand, since no check runs in this slot. Login is the
        // one mark set to false, so the picture shows both states.
        f.optW2003Server->setChecked(true);
        frmEinstellungen::markeSetzen(f.picDomaene, f.picDomaeneNo, true);
        frmEinstellungen::markeSetzen(f.picServer, f.picServerNo, true);
        frmEinstellungen::markeSetzen(f.picOU, f.picOUNo, true);
        frmEinstellungen::markeSetzen(f.picLogin, f.picLoginNo, false);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinstellungen")));
    }

    void loginskriptAuswahl()
    {
        // einstellungen() may leave its window and sample values behind; unloading here lets Form
        // build the window again for this domain.
        FensterRegister::alleEntladen();
        TestDomaene d;
        AppFensterEintragen();
        SettingsFensterEintragen();
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.BaumGeladen = true;
        const QString netlogon = QStringLiteral("\\\\DC01\\NETLOGON\\");
        QVERIFY(d.fs->ordnerErstellen(netlogon + QStringLiteral("Lehrer")).ok());
        for (const char* datei : {"schueler.cmd", "verwaltung.bat", "Lehrer\\lehrer.cmd", "Lehrer\\drucker.vbs"})
            QVERIFY(d.fs->dateiSchreiben(netlogon + QString::fromLatin1(datei), "@echo off\r\n").ok());
        // Starts as false, so the check at the end also fails when the callback never ran.
        bool aufgenommen = false;
        LoginskriptDialogSetzen([&](QDialog& dlg) {
            aufgenommen = BildschirmfotoSpeichern(dlg, QStringLiteral("dlgLoginskript"));
            return int(QDialog::Rejected);
        });
        MeldungsSkript meldungen;
        Form<frmEinstellungen>().findChild<QAbstractButton*>(QStringLiteral("cmdLoginskriptAnlegen"))->click();
        // The callback holds a reference to the local aufgenommen, so it is removed before the
        // slot ends. This comes before the QVERIFY, which would leave the slot early on failure.
        LoginskriptDialogSetzen({});
        QVERIFY(aufgenommen);
    }
};

QTEST_MAIN(TestBildschirmfotoEinstellungen)
#include "tst_bildschirmfoto_einstellungen.moc"
