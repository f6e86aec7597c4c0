// Moving and renaming users and groups: results, log lines, collisions.
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "support/adsweiterleitung.h"
#include "support/testdomaene.h"

#include <QTest>

#include <memory>

namespace {

QString domaenenDn()
{
    return AdsSystemInformation().DomainDN;
}

bool vorhanden(const QString& dn)
{
    return AdsBinden(LdapPfad(dn)).gueltig();
}

// OU=5a with user anna and group g5a; OU=6a with user anna2 named "CN=anna"
// too: a fresh domain per test.
struct Domaene : TestDomaene {
    QString ou5a, ou6a;
    Domaene()
    {
        ou5a = QStringLiteral("OU=5a,") + domaenenDn();
        ou6a = QStringLiteral("OU=6a,") + domaenenDn();
        ObjektAnlegen(domaenenDn(), QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(domaenenDn(), QStringLiteral("organizationalUnit"), QStringLiteral("OU=6a"));
        ObjektAnlegen(ou5a, QStringLiteral("user"), QStringLiteral("CN=anna"), QStringLiteral("anna"));
        ObjektAnlegen(ou5a, QStringLiteral("group"), QStringLiteral("CN=g5a"), QStringLiteral("g5a"));
    }
};

// A directory that stops answering reads right after a move it confirmed.
class WegNachVerschieben : public AdsWeiterleitung {
public:
    bool weg = false;
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        const AdsFehler f = AdsWeiterleitung::verschieben(s, dn, r, e);
        weg = f.ok();
        return f;
    }
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        return weg ? AdsFehlerMachen(AdsHr::ServerNichtErreichbar) : AdsWeiterleitung::lesen(s, dn, a);
    }
};

// Counts the reads and moves it hands on.
class Gezaehlt : public AdsWeiterleitung {
public:
    int gelesen = 0, verschoben = 0;
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        ++gelesen;
        return AdsWeiterleitung::lesen(s, dn, a);
    }
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        ++verschoben;
        return AdsWeiterleitung::verschieben(s, dn, r, e);
    }
};

} // namespace

class TestVerschieben : public QObject {
    Q_OBJECT
private slots:
    void verschieben_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("rdn");
        QTest::newRow("User") << true << "CN=anna";
        QTest::newRow("Gruppe") << false << "CN=g5a";
    }

    void verschieben()
    {
        QFETCH(bool, user);
        QFETCH(QString, rdn);
        Domaene d;
        const QString alt = rdn + u',' + d.ou5a;
        const QString r = user ? UserVerschieben(LdapPfad(d.ou6a), LdapPfad(alt), rdn)
                               : GruppeVerschieben(LdapPfad(d.ou6a), LdapPfad(alt), rdn);
        QCOMPARE(r, QStringLiteral("OK"));
        QVERIFY(!vorhanden(alt));
        QVERIFY(vorhanden(rdn + u',' + d.ou6a));
        const QString zeile = QStringLiteral("OK! ") + (user ? "User" : "Gruppe") + QStringLiteral(": ") +
                              rdn + QStringLiteral(" erfolgreich in OU: ") + LdapPfad(d.ou6a) +
                              QStringLiteral(" verschoben!");
        QVERIFY2(DebuglogText().contains(zeile), qPrintable(DebuglogText()));
    }

    void umbenennen()
    {
        Domaene d;
        QCOMPARE(UserVerschieben(LdapPfad(d.ou5a), LdapPfad(QStringLiteral("CN=anna,") + d.ou5a),
                                 QStringLiteral("CN=Anna Neu")),
                 QStringLiteral("OK"));
        QVERIFY(!vorhanden(QStringLiteral("CN=anna,") + d.ou5a));
        AdsObjekt neu = AdsBinden(LdapPfad(QStringLiteral("CN=Anna Neu,") + d.ou5a));
        QVERIFY(neu.gueltig());
        QCOMPARE(neu.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("anna"));
    }

    void namensgleichesObjekt_data()
    {
        QTest::addColumn<bool>("user");
        QTest::newRow("User") << true;
        QTest::newRow("Gruppe") << false;
    }

    void namensgleichesObjekt()
    {
        QFETCH(bool, user);
        Domaene d;
        const QString rdn = user ? QStringLiteral("CN=anna") : QStringLiteral("CN=g5a");
        ObjektAnlegen(d.ou6a, user ? QStringLiteral("user") : QStringLiteral("group"), rdn,
                      user ? QStringLiteral("anna6") : QStringLiteral("g6a"));
        const QString alt = rdn + u',' + d.ou5a;
        const QString r = user ? UserVerschieben(LdapPfad(d.ou6a), LdapPfad(alt), rdn)
                               : GruppeVerschieben(LdapPfad(d.ou6a), LdapPfad(alt), rdn);
        QVERIFY(vorhanden(alt));
        const QString prefix = QStringLiteral("FEHLER! ") + (user ? "User" : "Gruppe") +
                               QStringLiteral(": ") + rdn + QStringLiteral(" nicht in OU: ") +
                               LdapPfad(d.ou6a) + QStringLiteral(" verschoben! ");
        const qsizetype pos = DebuglogText().indexOf(prefix);
        QVERIFY2(pos >= 0, qPrintable(DebuglogText()));
        if (user) {
            // The error number in decimal.
            bool zahl = false;
            QVERIFY(r.toInt(&zahl) != 0);
            QVERIFY2(zahl, qPrintable(r));
        } else {
            QVERIFY(r != QLatin1String("OK"));
            QVERIFY(!r.isEmpty());
            QVERIFY(DebuglogText().mid(pos + prefix.size()).startsWith(r.left(20)));
        }
    }

    // A move the directory confirmed is done, also when the object cannot be
    // read back at once: the caller journals it and the undo takes it back.
    void bestaetigtOhneLesen()
    {
        Domaene d;
        auto* dc = new WegNachVerschieben;
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        const QString r =
            UserVerschieben(LdapPfad(d.ou6a), LdapPfad(QStringLiteral("CN=anna,") + d.ou5a), QStringLiteral("CN=anna"));
        QCOMPARE(r, QStringLiteral("OK"));
        dc->weg = false;
        QVERIFY(vorhanden(QStringLiteral("CN=anna,") + d.ou6a));
    }

    // The move of an account or group whose identity the caller read is the
    // move alone: neither the target nor the moved object is read for it.
    void nurDieVerschiebung_data() { verschieben_data(); }

    void nurDieVerschiebung()
    {
        QFETCH(bool, user);
        QFETCH(QString, rdn);
        Domaene d;
        const QString pfad = LdapPfad(rdn + u',' + d.ou5a);
        const QVariant guid = AdsBinden(pfad).Get(QStringLiteral("objectGUID"));
        QVERIFY(guid.isValid());
        auto* dc = new Gezaehlt;
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        QCOMPARE(user ? UserVerschieben(LdapPfad(d.ou6a), pfad, rdn, guid)
                      : GruppeVerschieben(LdapPfad(d.ou6a), pfad, rdn, guid),
                 QStringLiteral("OK"));
        QCOMPARE(dc->verschoben, 1);
        QCOMPARE(dc->gelesen, 0);
        QVERIFY(vorhanden(rdn + u',' + d.ou6a));
    }

    void zielFehlt()
    {
        Domaene d;
        const QString ziel = LdapPfad(QStringLiteral("OU=gibtsnicht,") + domaenenDn());
        const QString r =
            UserVerschieben(ziel, LdapPfad(QStringLiteral("CN=anna,") + d.ou5a), QStringLiteral("CN=anna"));
        QCOMPARE(r, QString::number(AdsHr::KeinObjekt));
        QVERIFY(vorhanden(QStringLiteral("CN=anna,") + d.ou5a));
        QVERIFY(DebuglogText().contains(QStringLiteral("FEHLER! User: CN=anna nicht in OU: ") + ziel));
    }
};

QTEST_GUILESS_MAIN(TestVerschieben)
#include "tst_verschieben.moc"
