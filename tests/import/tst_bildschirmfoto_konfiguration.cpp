// Pictures of the two dialogs that save import configurations, for the
// documentation. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_konfiguration
#include "core/einstellungen.h"
#include "core/state.h"
#include "import/frmFeldzuordnungSpeichern.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

// Opens the two save dialogs in the way a user reaches them, by clicking the save button of the
// window each belongs to, and takes a picture of each. The dialogs are then fetched with Form<>(),
// which gives access to the registered window. Domain, paths and the registration of the windows
// must be in place before the first click, because the dialogs depend on the windows behind them.
class TestBildschirmfotoKonfiguration : public QObject {
    Q_OBJECT

private slots:

    void dialoge()
    {
        TestDomaene d;
        GeheimnisDateiSetzen(d.ordner.datei(QStringLiteral("geheim/g.ini")));
        auto& m = Modul;
        m.Domaene = QStringLiteral("GYMNORD");
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=gym-nord,DC=local");
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        ImportFensterEintragen();

        // Opened from the import settings window as the administrator does.
        Form<frmImport>().cmdSpeichern->click();
        frmKonfigurationSpeichern& k = Form<frmKonfigurationSpeichern>();
        // Puts the focus on the save button, so the picture does not depend on which control got
        // it on opening.
        k.cmdSpeichern->setFocus();
        QVERIFY(BildschirmfotoSpeichern(k, QStringLiteral("frmKonfigurationSpeichern")));

        Form<frmImportUserText>().cmdSpeichern->click();
        frmFeldzuordnungSpeichern& f = Form<frmFeldzuordnungSpeichern>();
        f.cmdSpeichern->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmFeldzuordnungSpeichern")));

        // Unloads the dialogs and the windows behind them together, while the test domain d still
        // exists.
        FensterRegister::alleEntladen();
        GeheimnisDateiSetzen(QString());
    }
};

QTEST_MAIN(TestBildschirmfotoKonfiguration)
#include "tst_bildschirmfoto_konfiguration.moc"
