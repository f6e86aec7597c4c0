// Pictures of the import wizard's first four steps for the documentation.
// Runs only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importassistent
#include "hlp_assistent.h"

#include "core/state.h"
#include "import/frmImport.h"
#include "support/bildschirmfoto.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent02.h"
#include "wizard/frmImportAssistent03.h"
#include "wizard/frmImportAssistent04.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

class TstBildschirmfotoImportassistent : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentSchule> m_schule;

private slots:
    void initTestCase()
    {
        if (BildschirmfotoOrdner().isEmpty())
            QSKIP("KAV_SCREENSHOTS not set");
    }

    void init()
    {
        m_schule = std::make_unique<AssistentSchule>();
        // The later steps' windows, so Weiter shows as it will.
        PlatzhalterEintragen(QStringLiteral("frmImportAssistent05"));
        Form<frmImport>();
        auto& k = Modul.Konfiguration;
        k[23] = QStringLiteral("LDAP://OU=Schueler,") + m_schule->dn;
        k[24] = QStringLiteral("1");
        k[25] = QStringLiteral("H:");
        k[26] = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
        k[27] = QStringLiteral("True");
        k[30] = QStringLiteral("True");
        k[32] = QStringLiteral("2");
        k[33] = QStringLiteral("1");
        k[34] = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
        k[48] = QStringLiteral("Lehrer\\Write,Schulleitung\\Full,Sekretariat\\Read");
        k[49] = QStringLiteral("schueler.bat");
        k[50] = QStringLiteral("Schueler,Klasse7a");
        k[52] = QStringLiteral("1");
        k[58] = QStringLiteral("1");
        k[59] = QStringLiteral("8");
        k[87] = QStringLiteral("True");
    }

    void cleanup() { m_schule.reset(); }

    void schritte()
    {
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent01>(), QStringLiteral("frmImportAssistent01")));
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent02>(), QStringLiteral("frmImportAssistent02")));
        QVERIFY(BildschirmfotoSpeichern(Form<frmImportAssistent03>(), QStringLiteral("frmImportAssistent03")));
        auto& s4 = Form<frmImportAssistent04>();
        s4.lstGruppen->setCurrentRow(1);
        QVERIFY(BildschirmfotoSpeichern(s4, QStringLiteral("frmImportAssistent04")));
    }
};

QTEST_MAIN(TstBildschirmfotoImportassistent)
#include "tst_bildschirmfoto_importassistent.moc"
