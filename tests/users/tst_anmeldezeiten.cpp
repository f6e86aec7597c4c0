// The bit rules of the logon hours without widgets: which bit a button stands
// for, where its cell is, and reading and writing the 21 bytes.
#include "core/anmeldezeiten.h"

#include <QTest>

// Checks how a weekday and hour map to a button number, how that number maps to a byte and bit,
// and how 21 bytes turn into 168 on/off states and back. The tables in the _data slots feed the
// slot of the same name row by row. They lean on one formula, button = day * 24 + hour - 1,
// wrapping at 168. Reading and writing are then held against each other on the same values.
class TstAnmeldezeiten : public QObject {
    Q_OBJECT

    static QByteArray bytes(std::initializer_list<std::pair<int, quint8>> gesetzt, int laenge = 21)
    {
        QByteArray b(laenge, '\0');
        for (const auto& [i, v] : gesetzt)
            b[i] = char(v);
        return b;
    }

private slots:
    void zelleUndKnopf_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("stunde");
        QTest::addColumn<int>("knopf");
        // For Sunday 0-1 the formula gives 0 * 24 + 0 - 1 = -1, so it has to wrap to 167 instead
        // of falling off the front of the array.
        QTest::newRow("SO 0-1 zeigt den letzten Knopf") << 0 << 0 << 167;
        QTest::newRow("SO 1-2") << 0 << 1 << 0;
        QTest::newRow("SO 23-24") << 0 << 23 << 22;
        QTest::newRow("MO 0-1") << 1 << 0 << 23;
        QTest::newRow("MO 9-10") << 1 << 9 << 32;
        QTest::newRow("FR 0-1") << 5 << 0 << 119;
        QTest::newRow("SA 0-1") << 6 << 0 << 143;
        QTest::newRow("SA 23-24") << 6 << 23 << 166;
    }
    void zelleUndKnopf()
    {
        QFETCH(int, tag);
        QFETCH(int, stunde);
        QFETCH(int, knopf);
        QCOMPARE(AnmeldezeitenKnopfInZelle(tag, stunde), knopf);
        QCOMPARE(AnmeldezeitenTagVonKnopf(knopf), tag);
        QCOMPARE(AnmeldezeitenStundeVonKnopf(knopf), stunde);
    }

    void jedeZelleEinKnopf()
    {
        QSet<int> knoepfe;
        for (int tag = 0; tag < 7; ++tag)
            for (int stunde = 0; stunde < 24; ++stunde)
                knoepfe.insert(AnmeldezeitenKnopfInZelle(tag, stunde));
        // 7 * 24 inserts leave 168 entries only if no two cells share a button, since a set drops
        // duplicates.
        QCOMPARE(knoepfe.size(), 168);
        QCOMPARE(AnmeldezeitenByte(167), 20);
        QCOMPARE(AnmeldezeitenBit(167), 7);
        QCOMPARE(AnmeldezeitenByte(33), 4);
        QCOMPARE(AnmeldezeitenBit(33), 1);
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QList<int>>("erlaubt");
        QTest::newRow("Byte 4 = 255") << bytes({{4, 255}}) << QList<int>{32, 33, 34, 35, 36, 37, 38, 39};
        QTest::newRow("Bit 7 von Byte 20") << bytes({{20, 128}}) << QList<int>{167};
        QTest::newRow("Bit 0 von Byte 0") << bytes({{0, 1}}) << QList<int>{0};
        QTest::newRow("Byte 3 = 128") << bytes({{3, 128}}) << QList<int>{31};
        QTest::newRow("alle Bits 0") << bytes({}) << QList<int>{};
        // Hours beyond the end of a short value read as forbidden: byte 1 = 3 gives buttons 8 + 0
        // and 8 + 1, while 16 to 167 have no byte.
        QTest::newRow("kurzer Wert") << bytes({{1, 3}}, 2) << QList<int>{8, 9};
        // Bytes after the 21st must not count: bit 0 of byte 20 is button 160, and the three 0xff
        // bytes behind it add nothing.
        QTest::newRow("zu langer Wert") << (bytes({{20, 1}}) + QByteArray(3, '\xff')) << QList<int>{160};
    }
    void lesen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QList<int>, erlaubt);
        const AnmeldezeitenZustaende z = AnmeldezeitenLesen(wert);
        for (int n = 0; n < AnmeldezeitenKnoepfe; ++n)
            QVERIFY2(z[n] == erlaubt.contains(n), qPrintable(QString::number(n)));
    }

    void ohneWertAllesErlaubt()
    {
        // No stored hours means no limit; the grid must not lock the account out.
        QCOMPARE(AnmeldezeitenLesen(QByteArray()), AnmeldezeitenAlle(true));
    }

    void schreiben_data()
    {
        QTest::addColumn<QList<int>>("erlaubt");
        QTest::addColumn<QByteArray>("wert");
        QList<int> alle;
        for (int n = 0; n < 168; ++n)
            alle << n;
        QTest::newRow("alles grün") << alle << QByteArray(21, '\xff');
        QTest::newRow("alles rot") << QList<int>{} << QByteArray(21, '\0');
        QTest::newRow("nur MO 8-9") << QList<int>{31} << bytes({{3, 128}});
        QTest::newRow("nur SO 0-1") << QList<int>{167} << bytes({{20, 128}});
        // 40 and 45 share byte 5 as its bits 0 and 5: 1 + 32 = 33.
        QTest::newRow("Bits 0 und 5") << QList<int>{40, 45} << bytes({{5, 33}});
    }
    void schreiben()
    {
        QFETCH(QList<int>, erlaubt);
        QFETCH(QByteArray, wert);
        AnmeldezeitenZustaende z = AnmeldezeitenAlle(false);
        for (int n : erlaubt)
            z[n] = true;
        QCOMPARE(AnmeldezeitenSchreiben(z), wert);
        QCOMPARE(AnmeldezeitenLesen(wert), z);
    }
};

QTEST_GUILESS_MAIN(TstAnmeldezeiten)
#include "tst_anmeldezeiten.moc"
