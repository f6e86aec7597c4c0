// Picture of the log file chooser for the documentation: the error-log
// folder with the logs of several import runs, one chosen. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_fehlerlog
#include "app/fenster.h"
#include "core/state.h"
#include "import/frmAuswahl_Fehlerlog.h"
#include "support/bildschirmfoto.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QListWidget>

class TstBildschirmfotoFehlerlog : public QObject {
    Q_OBJECT

private slots:

    void frmAuswahl_Fehlerlog_()
    {
        TestProgrammordner ordner;
        for (const char* name : {"20240826_0745.txt", "20240902_1130.txt", "20240903_0815.txt",
                                 "20240916_1402.txt", "20250211_0910.txt", "Userimport.log"})
            ordner.schreiben(QStringLiteral("Logs/Fehler/") + QString::fromLatin1(name), "Import\r\n");
        ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), "x\r\n");
        frmAuswahl_Fehlerlog& f = Form<frmAuswahl_Fehlerlog>();
        const auto e = f.File1->findItems(QStringLiteral("20240903_0815.txt"), Qt::MatchExactly);
        QVERIFY(!e.isEmpty());
        f.File1->setCurrentItem(e.first());
        f.txtLogfile->setText(e.first()->text());
        Aufnehmen(f);
        FensterRegister::alleEntladen();
    }
};

QTEST_MAIN(TstBildschirmfotoFehlerlog)
#include "tst_bildschirmfoto_fehlerlog.moc"
