// Picture of the import settings window for the documentation, page "&Pfade"
// as a school fills it. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_import
#include "hlp_importdomaene.h"

#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class TestBildschirmfotoImport : public QObject {
    Q_OBJECT


private slots:

    void import()
    {
        ImportDomaene d(QStringLiteral("SCHULE"));
        auto& m = Modul;
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("schueler.cmd");
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\");
        // The default configuration as a first start creates it, then the school's groups.
        DefaultKonfigurationAnlegen();
        FensterRegister::alleEntladen();
        QFile::remove(d.ordner.datei(QStringLiteral("Config/Forms/frmImport.dat")));
        QStringList z = AnsiDateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(z.size(), KonfigurationZeilen);
        z[47] = QStringLiteral("Administratoren\\Full,Lehrer\\Read,Schulleitung\\Write");
        z[49] = QStringLiteral("Schueler,Internet");
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), z));
        frmImport::ZeitquelleSetzen([] { return QDateTime(QDate(2024, 9, 4), QTime(7, 35)); });
        frmImport& f = Form<frmImport>();
        f.sevTabStrip1->setCurrentIndex(0);
        f.zeigen();
        f.cmdImportStart->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport")));
        FensterRegister::alleEntladen();
        frmImport::ZeitquelleSetzen(nullptr);
        ImportFensterWerteSetzen(nullptr);
        GeheimnisDateiSetzen(QString());
    }
};

QTEST_MAIN(TestBildschirmfotoImport)
#include "tst_bildschirmfoto_import.moc"
