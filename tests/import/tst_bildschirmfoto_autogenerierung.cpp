// Pictures of the two generating windows, for the documentation. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_autogenerierung
#include "core/state.h"
#include "import/frmAutogenerierung.h"
#include "import/frmAutogenerierungPCs.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Fills the two generating windows with sample values and saves a picture of each. Both windows
// are taken from Form within a single test, after the domain name, the default user container and
// the window registration are in place. Unlike a test of behaviour, it checks only that
// BildschirmfotoSpeichern succeeds.
class TestBildschirmfotoAutogenerierung : public QObject {
    Q_OBJECT

private slots:

    void fenster()
    {
        TestDomaene d;
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        ImportFensterEintragen();

        // Workplace logins of the computer room EDV 1.
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        f.txtPraefix->setText(QStringLiteral("EDV1-P"));
        f.txtVon->setText(QStringLiteral("01"));
        f.txtBis->setText(QStringLiteral("24"));
        f.txtBeschreibung->setText(QStringLiteral("Arbeitsplatz im Computerraum EDV 1"));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=EDV-Räume,OU=Schüler,DC=schule,DC=local"));
        // click() emits the clicked signal as a user would, which setChecked() does not.
        f.optAlpha->click();
        f.txtZeichen->setText(QStringLiteral("8"));
        // With the cursor at the start, the field shows the beginning of the long path rather than
        // its end.
        f.txtContainer->setCursorPosition(0);
        f.cmdUserSofort->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmAutogenerierung")));

        // The container is left alone here, so the picture shows whatever the window fills in
        // itself.
        frmAutogenerierungPCs& p = Form<frmAutogenerierungPCs>();
        p.txtPraefix->setText(QStringLiteral("EDV1-PC"));
        p.txtVon->setText(QStringLiteral("01"));
        p.txtBis->setText(QStringLiteral("24"));
        p.txtBeschreibung->setText(QStringLiteral("Schülerrechner Computerraum EDV 1"));
        p.txtStandort->setText(QStringLiteral("Hauptgebäude, Raum 1.12"));
        p.cmdRechnerAnlegen->setFocus();
        QVERIFY(BildschirmfotoSpeichern(p, QStringLiteral("frmAutogenerierungPCs")));
        // The windows are unloaded here because d, the domain behind them, is destroyed when the
        // function returns.
        FensterRegister::alleEntladen();
    }
};

QTEST_MAIN(TestBildschirmfotoAutogenerierung)
#include "tst_bildschirmfoto_autogenerierung.moc"
