// Pictures of the exchange-folder picker and the save-location picker for the
// documentation. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_auswahlfotos
#include "app/appfenster.h"
#include "app/frmAuswahlSpeicherort.h"
#include "app/frmAuswahl_Tauschverzeichnis.h"
#include "core/state.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Takes one picture per picker window: each slot fills a test domain or program folder, opens the
// form through Form and hands it to Aufnehmen. The domain or folder is a local of the slot, so it
// must be filled before the form opens and is gone by the time cleanup unloads the windows.
class TestAuswahlfotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
    }

    void cleanup() { FensterRegister::alleEntladen(); }

    void tauschverzeichnis()
    {
        TestDomaene d;
        // The parent D:\Schule stands before its subfolders, since each folder is created by its
        // own call and each call has to succeed.
        for (const char* o : {"D:\\Homes", "D:\\Profile", "D:\\Schule", "D:\\Schule\\Klassentausch",
                              "D:\\Schule\\Lehrertausch", "D:\\Schule\\Vorlagen", "D:\\Software"})
            QVERIFY(d.fs->ordnerErstellen(QString::fromLatin1(o)).ok());
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        QVERIFY(p.ordnerSetzen(QStringLiteral("D:\\Schule")));
        Aufnehmen(p);
    }

    void speicherort()
    {
        TestProgrammordner o;
        for (const char* datei : {"Export/export_users.csv", "Export/export_ad_objekte.txt",
                                  "Export/Klassenlisten_2026.csv", "Export/Lehrer_Kennwoerter_neu.csv"})
            o.schreiben(QString::fromLatin1(datei), "x");
        // No file is written into this folder, so it has to be made explicitly.
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Export/Abschlussjahrgang"))));
        auto& p = Form<frmAuswahlSpeicherort>();
        p.txtExportdatei->setText(QStringLiteral("export_users_7a.csv"));
        Aufnehmen(p);
    }
};

QTEST_MAIN(TestAuswahlfotos)
#include "tst_auswahlfotos.moc"
