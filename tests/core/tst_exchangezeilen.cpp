// The mail-server values written into configuration lines 72 to 84.
#include "core/exchangezeilen.h"
#include "core/state.h"

#include <QTest>

// Fills the mail-server fields of the shared Modul state, calls ExchangeZeilenSetzen and compares
// the configuration entries with the expected texts. The call takes no arguments and gives nothing
// back to check, so Modul is its input and its output, and the fields must be set before it runs.
class TestExchangezeilen : public QObject {
    Q_OBJECT
private slots:
    void zeilen()
    {
        auto& m = Modul;
        auto& k = m.Konfiguration;
        // One marker in every entry, so that an entry the call skips, or a neighbour it
        // overwrites, shows up below.
        k.fill(QStringLiteral("alt"));
        m.Exchangeserver = QStringLiteral("MAIL01");
        m.ExchangeVersion = QStringLiteral("2016");
        m.ExchangeOrganisation = QStringLiteral("Gymnasium Nord");
        m.ExchangeSpeichergruppe = QStringLiteral("Erste Speichergruppe");
        m.ExchangeMailboxstore = QStringLiteral("Schueler");
        m.ExchangeOutGoingLimit = 10240;
        m.ExchangeIncomingLimit = 20480;
        m.ExchangeStoreQuota = 500000;
        // A negative limit and the zero in the next line must arrive as the texts -1 and 0, not as
        // empty entries.
        m.ExchangeOverQuotaLimit = -1;
        m.ExchangeHardLimit = 0;
        m.ExchangeSMTP = QStringLiteral("schule.example");
        m.ExchangeAktiv = QStringLiteral("1");
        m.ExchangeDefaultSpeicherwerte = 1;
        ExchangeZeilenSetzen();
        const QStringList erwartet = {QStringLiteral("MAIL01"),
                                      QStringLiteral("2016"),
                                      QStringLiteral("Gymnasium Nord"),
                                      QStringLiteral("Erste Speichergruppe"),
                                      QStringLiteral("Schueler"),
                                      QStringLiteral("10240"),
                                      QStringLiteral("20480"),
                                      QStringLiteral("500000"),
                                      QStringLiteral("-1"),
                                      QStringLiteral("0"),
                                      QStringLiteral("schule.example"),
                                      QStringLiteral("1"),
                                      QStringLiteral("1")};
        QStringList zeilen;
        // Entry 72 pairs with the first expected value and entry 84 with the thirteenth; the
        // outgoing limit 10240, for example, belongs in entry 77.
        for (int n = 72; n <= 84; ++n)
            zeilen << k[size_t(n)];
        QCOMPARE(zeilen, erwartet);
        // The neighbouring lines stay as they were.
        QCOMPARE(k[71], QStringLiteral("alt"));
        QCOMPARE(k[85], QStringLiteral("alt"));
    }
};

QTEST_GUILESS_MAIN(TestExchangezeilen)
#include "tst_exchangezeilen.moc"
