// Picture of the settings window after an environment check with two
// failures (user container and logon script), for the documentation. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_pruefung
#include "app/start.h"
#include "core/state.h"
#include "pruefschule.h"
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

class TestBildschirmfotoPruefung : public QObject {
    Q_OBJECT

    QString m_ordner;

private slots:
    void initTestCase()
    {
        m_ordner = qEnvironmentVariable("KAV_SCREENSHOTS");
        if (m_ordner.isEmpty())
            QSKIP("KAV_SCREENSHOTS not set");
        QVERIFY(QDir().mkpath(m_ordner));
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
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.txtUserOU->setFocus();
        QCoreApplication::processEvents();
        const QString datei = m_ordner + QStringLiteral("/frmEinstellungen_Pruefung.png");
        QVERIFY2(f.grab().save(datei), qPrintable(datei));
    }
};

QTEST_MAIN(TestBildschirmfotoPruefung)
#include "tst_bildschirmfoto_pruefung.moc"
