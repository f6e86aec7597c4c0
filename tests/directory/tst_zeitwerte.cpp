// Directory time values: large integers to local dates and back, with the
// special values for "not set" and "never" and the time-zone bias.
#include "directory/zeitwerte.h"
#include "platform/adsi/generalisiertezeit.h"
#include "support/testsupport.h"

#include <QTest>
#include <ctime>

namespace {
// Checks the conversion between the directory's 64-bit time values (100 ns steps since 1601) and
// local dates, and the reading of generalized time. The integer tests install a fixed bias, so
// their results don't depend on the machine; `biasDerUhr` and the generalized-time test set TZ
// instead and put it back. Two dates act as markers: `kAnfang` pairs with the value 0 and
// `kNiemals` with the largest value, and neither is shifted by the bias.
const QDateTime kAnfang(QDate(1601, 1, 1), QTime(0, 0));
const QDateTime kNiemals(QDate(9999, 12, 31), QTime(0, 0));

// Marks the number as set, so that `zahl(0, 0)` tests a real zero, while `fehlenderWert` passes a
// default-constructed number.
AdsGrosseZahl zahl(qint32 hoch, qint32 tief)
{
    AdsGrosseZahl z;
    z.HighPart = hoch;
    z.LowPart = tief;
    z.gesetzt = true;
    return z;
}

qint64 utcWert(const QDateTime& utc)
{
    return AdsFiletimeAusDatum(utc);
}
} // namespace

class TestZeitwerte : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row too, so no fixed bias reaches the next one; `biasDerUhr` needs the
    // source to be empty.
    void cleanup() { ZeitzonenBiasQuelleSetzen({}); }

    void umrechnung_data()
    {
        QTest::addColumn<qint32>("hoch");
        QTest::addColumn<qint32>("tief");
        QTest::addColumn<int>("bias");
        QTest::addColumn<QDateTime>("erwartet");
        QTest::newRow("null") << 0 << 0 << -60 << kAnfang;
        QTest::newRow("niemals") << 2147483647 << -1 << -60 << kNiemals;
        // 04:00 UTC is the input of the next three rows. Local time is UTC minus the bias: -60
        // gives 05:00, -120 gives 06:00, and 300 gives 23:00 of the day before.
        const AdsGrosseZahl sommer =
            AdsGrosseZahl::aus(utcWert(QDateTime(QDate(2022, 6, 18), QTime(4, 0), Qt::UTC)));
        QTest::newRow("eine Stunde vor UTC")
            << sommer.HighPart << sommer.LowPart << -60 << QDateTime(QDate(2022, 6, 18), QTime(5, 0));
        QTest::newRow("zwei Stunden vor UTC")
            << sommer.HighPart << sommer.LowPart << -120 << QDateTime(QDate(2022, 6, 18), QTime(6, 0));
        QTest::newRow("westlich von UTC")
            << sommer.HighPart << sommer.LowPart << 300 << QDateTime(QDate(2022, 6, 17), QTime(23, 0));
        // A negative low part borrows from the high part: 6 * 2^32 - 1 steps
        // of 100 ns are 42 minutes and 56.98 seconds.
        QTest::newRow("negativer Low-Teil")
            << 5 << -1 << 0 << QDateTime(QDate(1601, 1, 1), QTime(0, 42, 56, 980));
    }
    void umrechnung()
    {
        QFETCH(qint32, hoch);
        QFETCH(qint32, tief);
        QFETCH(int, bias);
        QFETCH(QDateTime, erwartet);
        ZeitzonenBiasQuelleSetzen([bias] { return bias; });
        QCOMPARE(Integer8ZuDatum(zahl(hoch, tief)), erwartet);
        // The value as Get returns it gives the same date.
        QCOMPARE(Integer8ZuDatum(QVariant::fromValue<qlonglong>(zahl(hoch, tief).wert())), erwartet);
    }

    void fehlenderWert()
    {
        // With a bias in force, a missing value that was wrongly shifted would show as 01:00
        // instead of midnight.
        ZeitzonenBiasQuelleSetzen([] { return -60; });
        QCOMPARE(Integer8ZuDatum(QVariant()), kAnfang);
        QCOMPARE(Integer8ZuDatum(AdsGrosseZahl{}), kAnfang);
    }

    void rueckweg()
    {
        ZeitzonenBiasQuelleSetzen([] { return -120; });
        const QDateTime lokal(QDate(2023, 3, 14), QTime(15, 9, 26));
        // The way back adds the bias: 15:09:26 with -120 minutes is 13:09:26 UTC.
        const qint64 wert = DatumZuInteger8(lokal);
        QCOMPARE(wert, utcWert(QDateTime(QDate(2023, 3, 14), QTime(13, 9, 26), Qt::UTC)));
        QCOMPARE(Integer8ZuDatum(QVariant::fromValue<qlonglong>(wert)), lokal);
        QCOMPARE(DatumZuInteger8(kAnfang), qint64(0));
        // An invalid date and `kAnfang` both become 0, so an invalid date would read back as
        // `kAnfang`.
        QCOMPARE(DatumZuInteger8(QDateTime()), qint64(0));
        QCOMPARE(DatumZuInteger8(kNiemals), AdsNiemals);
        QCOMPARE(Integer8ZuDatum(QVariant::fromValue<qlonglong>(AdsNiemals)), kNiemals);
    }

    void biasDerUhr()
    {
        // Without a replaced source the bias follows the machine's time zone:
        // minutes to add to local time to get UTC.
        const QByteArray alt = qgetenv("TZ");
        // `qgetenv` returns an empty array for an unset and for an empty variable alike; only this
        // flag tells whether to restore or to unset.
        const bool hatteAlt = qEnvironmentVariableIsSet("TZ");
        auto zone = [](const char* tz) {
            qputenv("TZ", tz);
            // The C library takes over a changed TZ for local time only after `tzset`.
            tzset();
        };
        zone("UTC");
        QCOMPARE(ZeitzonenBias(), 0);
        zone("Europe/Berlin");
        const int berlin = ZeitzonenBias();
        zone("America/New_York");
        const int newYork = ZeitzonenBias();
        if (hatteAlt)
            qputenv("TZ", alt);
        else
            qunsetenv("TZ");
        tzset();
        // Either value passes, because the zone's current offset depends on whether summer time is
        // in force on the day of the run.
        QVERIFY2(berlin == -60 || berlin == -120, QByteArray::number(berlin));
        QVERIFY2(newYork == 300 || newYork == 240, QByteArray::number(newYork));
    }

    // Generalized time is UTC and read as such, on a machine in Europe/Berlin
    // too: the hour the clocks skip there (2025-03-30 02:00 to 03:00) is an
    // ordinary UTC hour. Read alone and as the directory's values are read.
    void generalisierteZeit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("utc"); // invalid: no time
        const QDateTime luecke(QDate(2025, 3, 30), QTime(2, 15), Qt::UTC);
        QTest::newRow("Sommerzeitlücke") << "20250330021500.0Z" << luecke;
        QTest::newRow("ohne Bruchteil") << "20250330021500Z" << luecke;
        // The fraction is dropped: the expected time has no milliseconds.
        QTest::newRow("Bruchteil") << "20250330021500.123Z" << luecke;
        // The offset is subtracted: 04:15 at +0200 is 02:15 UTC.
        QTest::newRow("Versatz") << "20250330041500+0200" << luecke;
        QTest::newRow("Winter") << "20250115081500.0Z" << QDateTime(QDate(2025, 1, 15), QTime(8, 15), Qt::UTC);
        QTest::newRow("doppelte Stunde")
            << "20251026013000.0Z" << QDateTime(QDate(2025, 10, 26), QTime(1, 30), Qt::UTC);
        // The seventh character is the letter O, not a zero.
        QTest::newRow("kein Datum") << "2025033O021500.0Z" << QDateTime();
        QTest::newRow("kein Monat") << "20251330021500.0Z" << QDateTime();
        QTest::newRow("leer") << "" << QDateTime();
    }
    void generalisierteZeit()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, utc);
        const QByteArray alt = qgetenv("TZ");
        const bool hatteAlt = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // Both readings happen while Berlin is set, and TZ is restored before the first check,
        // since a failing `QCOMPARE` leaves the function at once.
        const QDateTime gelesen = AdsGeneralisierteZeit(text);
        QVariant gewandelt;
        const bool ok = AdsWertWandeln(AdsSyntax::Zeit, text, gewandelt);
        if (hatteAlt)
            qputenv("TZ", alt);
        else
            qunsetenv("TZ");
        tzset();
        QCOMPARE(gelesen.isValid(), utc.isValid());
        QCOMPARE(ok, utc.isValid());
        if (!utc.isValid())
            return;
        QCOMPARE(gelesen, utc);
        // Equality of two `QDateTime` values compares the moment only, so the UTC marking needs
        // its own check.
        QCOMPARE(gelesen.timeSpec(), Qt::UTC);
        QCOMPARE(gewandelt.toDateTime(), utc);
    }
};

QTEST_GUILESS_MAIN(TestZeitwerte)
#include "tst_zeitwerte.moc"
