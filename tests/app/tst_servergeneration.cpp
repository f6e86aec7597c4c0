// The server generation from a domain controller's version text, read as
// numbers: the table of the environment check and the coarse rule of the
// settings test.
#include "app/servergeneration.h"

#include <QTest>

// Feeds version texts to the reader and to two mappings that turn a version into a generation
// name. The reader and the table return an optional that is empty when there is nothing to report,
// while the coarse rule returns an empty string. The mappings may disagree on the same version:
// 10.0 is W2016 in the table but W2003 in the coarse rule, so neither can replace the other.
class TestServergeneration : public QObject {
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        // The build number in brackets is not part of the result.
        QTest::newRow("10.0 (17763)") << "10.0 (17763)" << true << 10 << 0;
        QTest::newRow("6.3") << "6.3" << true << 6 << 3;
        QTest::newRow("ohne minor") << "10" << true << 10 << 0;
        QTest::newRow("Leerzeichen vorn") << " 5.2" << true << 5 << 2;
        QTest::newRow("leer") << "" << false << 0 << 0;
        // The text has to begin with the number, apart from blanks; the 4.17 further back does not
        // count. The zeros in unreadable rows are never compared.
        QTest::newRow("Text") << "Samba 4.17" << false << 0 << 0;
    }
    void lesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, lesbar);
        QFETCH(int, major);
        QFETCH(int, minor);
        const auto v = BetriebssystemVersionLesen(text);
        QCOMPARE(v.has_value(), lesbar);
        // Guards the access for the rows expected to be unreadable, where v holds nothing.
        if (v) {
            QCOMPARE(v->major, major);
            QCOMPARE(v->minor, minor);
        }
    }

    void tabelle_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("generation"); // empty: nothing changes
        QTest::addColumn<bool>("w2000");
        QTest::addColumn<QString>("beschriftung");
        QTest::newRow("5.0") << "5.0" << "W2000" << true << "";
        QTest::newRow("5.2") << "5.2" << "W2003" << false << "Windows 2003";
        QTest::newRow("6.0") << "6.0" << "W2003R2" << false << "Windows 2003 R2";
        // Readable, yet without an entry, so the result is as empty as for an unreadable text.
        QTest::newRow("6.1") << "6.1" << "" << false << "";
        QTest::newRow("6.2") << "6.2" << "W2012" << false << "Windows 2012";
        QTest::newRow("6.3") << "6.3" << "W2012R2" << false << "Windows 2012 R2";
        QTest::newRow("10.0 (17763)") << "10.0 (17763)" << "W2016" << false << "Windows 2016";
        QTest::newRow("unlesbar") << "unbekannt" << "" << false << "";
    }
    void tabelle()
    {
        QFETCH(QString, version);
        QFETCH(QString, generation);
        QFETCH(bool, w2000);
        QFETCH(QString, beschriftung);
        const auto g = ServergenerationNachTabelle(version);
        // The generation column doubles as the flag for whether a result is expected at all.
        QCOMPARE(g.has_value(), !generation.isEmpty());
        if (g) {
            QCOMPARE(g->ServerVersion, generation);
            QCOMPARE(g->w2000, w2000);
            QCOMPARE(g->beschriftung, beschriftung);
        }
    }

    void grob_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("generation");
        QTest::newRow("5.0") << "5.0" << "W2000";
        QTest::newRow("5.2") << "5.2" << "W2003";
        // Shows the comparison by number: as text, "10.0" would sort before "5.0" and miss the
        // rule.
        QTest::newRow("10.0 über 5.0") << "10.0" << "W2003";
        // Below 5.0 the result is empty, the same as for an unreadable text, so a caller cannot
        // tell the two apart.
        QTest::newRow("4.0") << "4.0" << "";
        QTest::newRow("unlesbar") << "" << "";
    }
    void grob()
    {
        QFETCH(QString, version);
        QFETCH(QString, generation);
        QCOMPARE(ServergenerationGrob(version), generation);
    }
};

QTEST_GUILESS_MAIN(TestServergeneration)
#include "tst_servergeneration.moc"
