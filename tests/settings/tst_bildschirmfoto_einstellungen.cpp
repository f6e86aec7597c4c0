// Picture of the settings window for the documentation. Runs only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_einstellungen
#include "core/konfiguration.h"
#include "core/state.h"
#include "settings/frmEinstellungen.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class TestBildschirmfotoEinstellungen : public QObject {
    Q_OBJECT


private slots:
    void initTestCase()
    {
        if (BildschirmfotoOrdner().isEmpty())
            QSKIP("KAV_SCREENSHOTS not set");
    }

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
        f.optW2003Server->setChecked(true);
        frmEinstellungen::markeSetzen(f.picDomaene, f.picDomaeneNo, true);
        frmEinstellungen::markeSetzen(f.picServer, f.picServerNo, true);
        frmEinstellungen::markeSetzen(f.picOU, f.picOUNo, true);
        frmEinstellungen::markeSetzen(f.picLogin, f.picLoginNo, false);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinstellungen")));
    }
};

QTEST_MAIN(TestBildschirmfotoEinstellungen)
#include "tst_bildschirmfoto_einstellungen.moc"
