// The trustee checker asks its hook (the directory) once per read span for a
// name or SID it found there: a pupil's folders and shares name the same few
// trustees. Outside a span, in a new span, and after an unknown it asks again,
// so an account made or changed since is seen.
#include "platform/adsi/ads.h"
#include "platform/fileserver/trustee.h"

#include <QTest>

#include <memory>
#include <optional>

class TstTrustee : public QObject {
    Q_OBJECT
private slots:
    void hookJeSpanne_data()
    {
        QTest::addColumn<int>("spannen"); // 0: none; 1: both asks in one; 2: each in its own
        QTest::addColumn<bool>("zuerstUnbekannt");
        QTest::addColumn<int>("fragen");
        QTest::newRow("eine Spanne") << 1 << false << 1;
        QTest::newRow("ohne Spanne") << 0 << false << 2;
        QTest::newRow("zwei Spannen") << 2 << false << 2;
        QTest::newRow("unbekannt wird nicht behalten") << 1 << true << 2;
    }
    void hookJeSpanne()
    {
        QFETCH(int, spannen);
        QFETCH(bool, zuerstUnbekannt);
        QFETCH(int, fragen);
        const QString dom = QStringLiteral("S-1-5-21-1-2-3");
        StandardTrusteePruefer p(QStringLiteral("SCHULE"), dom);
        int gefragt = 0;
        bool da = !zuerstUnbekannt;
        p.hookSetzen([&](const QString& t) -> std::optional<TrusteeInfo> {
            ++gefragt;
            if (!da || t.section(u'\\', -1).compare(QStringLiteral("lg_6a"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
            return TrusteeInfo{dom + QStringLiteral("-1200"), QStringLiteral("SCHULE\\lg_6a")};
        });
        auto frage = [&](const QString& t) {
            std::optional<AdsLesespanne> s;
            if (spannen == 2)
                s.emplace();
            return p.aufloesen(t);
        };
        std::optional<AdsLesespanne> aussen;
        if (spannen == 1)
            aussen.emplace();
        const auto erste = frage(QStringLiteral("SCHULE\\lg_6a"));
        QCOMPARE(erste.has_value(), !zuerstUnbekannt);
        da = true; // made since
        const auto zweite = frage(QStringLiteral("schule\\LG_6a"));
        QVERIFY(zweite.has_value());
        QCOMPARE(zweite->sid, dom + QStringLiteral("-1200"));
        QCOMPARE(gefragt, fragen);
        // A well-known SID is known without the directory.
        QCOMPARE(p.aufloesen(Sid::System)->sid, Sid::System);
        QCOMPARE(gefragt, fragen);
    }
};

QTEST_MAIN(TstTrustee)
#include "tst_trustee.moc"
