// A step's reading of a server's shares: one listing per step whether the
// server answers or not. A listing that failed stays failed for the step
// (not reachable, never listed again), its look-ups by name go to the server
// one call each; the next step lists again. The guards decide as without it.
#include "directory/ordnerschutz.h"
#include "support/freigabenzaehler.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {
const QString DC = QStringLiteral("DC01");
}

class TestFreigabenstand : public QObject {
    Q_OBJECT
private slots:
    void einmalJeSchritt_data()
    {
        QTest::addColumn<bool>("weg");
        QTest::newRow("Server erreichbar") << false;
        QTest::newRow("Server weg") << true;
    }
    void einmalJeSchritt()
    {
        QFETCH(bool, weg);
        TestDomaene d;
        auto fs = std::make_shared<Freigabenzaehler>(d.fs->domaenenOrdner());
        GELINGT(fs->standardAnlegen());
        DateiserverSetzen(fs);
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12"})
            std::ignore = fs->ordnerErstellen(QString::fromLatin1(p), DC);
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        const QStringList pfade = {QStringLiteral("\\\\DC01\\Homes\\ab12"), QStringLiteral("\\\\DC01\\Homes"),
                                   QStringLiteral("\\\\DC01\\D$\\Homes\\ab12")};
        fs->weg = weg;
        // The guards' answers without a step's reading, asked call by call.
        QStringList ohne;
        for (const QString& p : pfade)
            ohne << OrdnerGeschuetzt(p, QStringLiteral("ab12"));
        const int nachschlagenOhne = fs->nachschlagen;

        fs->listen = fs->nachschlagen = 0;
        Freigabenstand schritt;
        QStringList mit;
        for (const QString& p : pfade)
            mit << OrdnerGeschuetzt(p, QStringLiteral("ab12"), {}, &schritt);
        QCOMPARE(mit, ohne);
        QVERIFY(OrdnerGleich(pfade.at(0), pfade.at(2), &schritt) == !weg);
        bool erreichbar = weg;
        QCOMPARE(FreigabenLesen(DC, &schritt, &erreichbar).isEmpty(), weg);
        QCOMPARE(erreichbar, !weg);
        QCOMPARE(fs->listen, 1);
        // Gone: each look-up by name asks the server once, as without a step.
        QCOMPARE(fs->nachschlagen, weg ? nachschlagenOhne + 1 : 0);

        // The next step asks again.
        Freigabenstand naechster;
        std::ignore = FreigabeNachschlagen(DC, QStringLiteral("Homes"), &naechster);
        QCOMPARE(fs->listen, 2);
    }
};

QTEST_MAIN(TestFreigabenstand)
#include "tst_freigabenstand.moc"
