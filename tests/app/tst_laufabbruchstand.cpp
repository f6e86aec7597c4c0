// Whether a run that stops between users goes is shared state: a run left
// behind (a window or test ended in the middle of it) is gone after a reset,
// so Esc in a result window afterwards closes it instead of asking for a
// stop no run will take.
#include "app/laufabbruch.h"
#include "core/state.h"

#include <QTest>

#include <memory>
#include <vector>

class TstLaufabbruchstand : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ModulZuruecksetzen(); }

    void zuruecksetzen_data()
    {
        QTest::addColumn<int>("liegengeblieben");
        QTest::newRow("keiner") << 0;
        QTest::newRow("einer") << 1;
        QTest::newRow("zwei") << 2;
    }
    void zuruecksetzen()
    {
        QFETCH(int, liegengeblieben);
        std::vector<std::unique_ptr<AbbrechbarerLauf>> alt;
        for (int i = 0; i < liegengeblieben; ++i)
            alt.push_back(std::make_unique<AbbrechbarerLauf>());
        QCOMPARE(AbbrechbarerLaufAktiv(), liegengeblieben > 0);
        ModulZuruecksetzen();
        QVERIFY(!AbbrechbarerLaufAktiv());
        QVERIFY(!LaufabbruchVormerken());
        QVERIFY(!Modul.AbbruchGewuenscht);

        // A run after the reset goes and stops as before, the old ones ending meanwhile.
        {
            const AbbrechbarerLauf neu;
            alt.clear();
            QVERIFY(AbbrechbarerLaufAktiv());
            QVERIFY(LaufabbruchVormerken());
            QVERIFY(Modul.AbbruchGewuenscht);
        }
        QVERIFY(!AbbrechbarerLaufAktiv());
        Modul.AbbruchGewuenscht = false;
        QVERIFY(!LaufabbruchVormerken());
    }
};

QTEST_MAIN(TstLaufabbruchstand)
#include "tst_laufabbruchstand.moc"
