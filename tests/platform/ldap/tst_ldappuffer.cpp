// The read span's bookkeeping on the span's own writes: every name it holds
// (the hits of a search over the domain's groups among them) is taken apart
// once, not once more at each write; what the writes do not touch stays.
#include "platform/adsi/ads.h"
#include "platform/ldap/ldappuffer.h"

#include <QtTest>

// Fills a read buffer by hand with one group search, then takes eight accounts through storing,
// changing, moving and joining a class, and counts the names taken apart meanwhile. Each write is
// told to the buffer twice with the same arguments, first as made and then as confirmed. The
// counter is a free function not tied to the buffer object, so the test works with the difference
// of two readings.
class TestLdappuffer : public QObject {
    Q_OBJECT

private slots:
    void namenEinmalZerlegt()
    {
        constexpr int gruppen = 200, schueler = 8;
        const QString server = QStringLiteral("dc01");
        // The leading comma lets the domain be appended straight to a relative name; mid(1) drops
        // it again for the search base, giving DC=schule,DC=test.
        const QString domaene = QStringLiteral(",DC=schule,DC=test");
        AdsLesespanne spanne;
        LdapLesepuffer p;
        QList<AdsAttributliste> treffer;
        for (int i = 0; i < gruppen; ++i) {
            AdsAttributliste g;
            g.setzen(QStringLiteral("distinguishedName"),
                     QStringLiteral("CN=g%1,OU=Gruppen").arg(i) + domaene);
            g.setzen(QStringLiteral("objectClass"),
                     QVariantList{QStringLiteral("top"), QStringLiteral("group")});
            g.setzen(QStringLiteral("sAMAccountName"), QStringLiteral("g%1").arg(i));
            treffer << g;
        }
        AdsLdapSuche suche;
        suche.basisDn = domaene.mid(1);
        suche.filter = QStringLiteral("(objectClass=group)");
        suche.attribute = {QStringLiteral("sAMAccountName")};
        p.sucheMerken(server, suche, treffer);
        const QString klasse = QStringLiteral("CN=Klasse6a,OU=6a,OU=Neu") + domaene;
        // Read after the 200 hits are stored, so the cost of taking them apart the first time
        // stays out of the count.
        const qint64 vorher = LdapLesepufferZerlegungen();
        for (int i = 0; i < schueler; ++i) {
            const QString dn = QStringLiteral("CN=s%1,OU=5a,OU=Alt").arg(i) + domaene;
            const QString neu = QStringLiteral("CN=s%1,OU=6a,OU=Neu").arg(i) + domaene;
            AdsAttributliste konto;
            konto.setzen(QStringLiteral("distinguishedName"), dn);
            konto.setzen(QStringLiteral("objectClass"),
                         QVariantList{QStringLiteral("top"), QStringLiteral("user")});
            p.eintragMerken(server, dn, konto);
            const QList<AdsAenderung> werte{
                {AdsAenderung::Ersetzen, QStringLiteral("description"), {QStringLiteral("6a")}}};
            p.geaendert(dn, werte);
            p.bestaetigt(dn, werte);
            p.verschoben(dn, neu);
            p.verschiebungBestaetigt(dn, neu);
            const QList<AdsAenderung> mitglied{{AdsAenderung::Hinzufuegen, QStringLiteral("member"), {neu}}};
            p.geaendert(klasse, mitglied);
            p.bestaetigt(klasse, mitglied);
            QVERIFY(p.eintrag(server, neu).has_value());
        }
        const qint64 zerlegt = LdapLesepufferZerlegungen() - vorher;
        qInfo("%lld Namen zerlegt bei %d Treffern und %d Schülern", zerlegt, gruppen, schueler);
        // The search must still be answered from the buffer: the writes change only description,
        // member and the place of accounts that are no hits.
        QVERIFY(p.suche(server, suche).has_value());
        // Eight accounts allow 64 names in all; going through the 200 hits again at a single write
        // would already exceed that.
        QVERIFY2(zerlegt <= 8 * schueler, qPrintable(QString::number(zerlegt)));
    }
};

QTEST_MAIN(TestLdappuffer)
#include "tst_ldappuffer.moc"
