// The first start of a new installation as one path, on the embedded domain:
// from the program's entry through the setup wizard's four steps to the
// settings window, which shows what the wizard made, and after saving to the
// main window.
#include "hlp_ersterstart.h"

class TestErsterStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("23.01.0006")); }

    void vomEinstiegZumHauptfenster()
    {
        TestDomaene d;
        ErsterStartBisZumHauptfenster(d);
        if (QTest::currentTestFailed())
            return;

        FensterRegister::alleEntladen();
        WartezeigerSetzen(false);
        NetzverbindungsTestSetzen({});
        DatenbankSchliessen();
        LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Kavrilon.ini")));
    }
};

QTEST_MAIN(TestErsterStart)
#include "tst_ersterstart.moc"
