// Picture of the settings window after an environment check with two
// failures (user container and logon script), for the documentation. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_pruefung
#include "app/start.h"
#include "core/state.h"
#include "pruefschule.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"

#include "support/bildschirmfoto.h"
#include <QDir>
#include <QLineEdit>
#include <QTest>

class TestBildschirmfotoPruefung : public QObject {
    Q_OBJECT


private slots:
    void initTestCase()
    {
        SettingsFensterEintragen();
    }

    void pruefung()
    {
        pruef::Schule s;
        Modul.StandardUserOU = QStringLiteral("LDAP://OU=Klassen,OU=Gymnasium Nord,DC=schule,DC=local");
        Modul.StandardLoginskript = QStringLiteral("schueler.cmd");
        UmgebungPruefen();
        QVERIFY(!Modul.UmgebungOK);
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        frmEinstellungen& f = Form<frmEinstellungen>();
        f.txtUserOU->setFocus();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinstellungen_Pruefung")));
    }
};

QTEST_MAIN(TestBildschirmfotoPruefung)
#include "tst_bildschirmfoto_pruefung.moc"
