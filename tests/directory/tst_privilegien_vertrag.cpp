// One rule for privileged groups, asked by every path that adds a member or
// makes a class group, on the embedded domain and on the Samba domain
// controller alike: each well-known privileged group by RID or SID, a group
// with adminCount, a group nested two levels into one; an ordinary group and
// a group holding an ordinary one go through. An account in such a group is
// protected, inside a run as outside.
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/privilegien.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "support/sambatest.h"
#include "support/testdomaene.h"

#include <QTest>

#include <memory>

namespace {

// What a backend gives the table: an OU of its own, a user in it, and the
// groups each row asks about.
class Umgebung {
public:
    virtual ~Umgebung() = default;
    virtual QString ouDn() const = 0;
    virtual QString name(const QString& n) const { return n; }
    // The group with this SID (a domain RID as "rid:<n>", else the SID); made
    // in the OU when the backend can and the domain has none. Empty: the
    // domain has no such group.
    virtual QString wohlbekannt(const QString& sid) = 0;

    QString gruppe(const QString& n)
    {
        AdsObjekt g = AdsBinden(QStringLiteral("LDAP://") + ouDn())
                          .Create(QStringLiteral("group"), QStringLiteral("CN=") + name(n));
        g.Put(QStringLiteral("sAMAccountName"), name(n));
        if (!g.SetInfo())
            qWarning() << "gruppe" << n << g.Fehlertext();
        return g.ADsPath();
    }
    QString user(const QString& n)
    {
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://") + ouDn())
                          .Create(QStringLiteral("user"), QStringLiteral("CN=") + name(n));
        u.Put(QStringLiteral("sAMAccountName"), name(n));
        if (!u.SetInfo())
            qWarning() << "user" << n << u.Fehlertext();
        return u.ADsPath();
    }
    static QString sidSuchen(const QString& sid)
    {
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + AdsSystemInformation().DomainDN +
                                        QStringLiteral(">;(objectSid=") + sid +
                                        QStringLiteral(");ADsPath;subtree"));
        return e.datensaetze.isEmpty() ? QString() : e.datensaetze.first().text(QStringLiteral("ADsPath"));
    }
    static QString sidText(const QString& sid)
    {
        return sid.startsWith(QLatin1String("rid:")) ? AdsSystemInformation().DomainSid + u'-' + sid.mid(4)
                                                     : sid;
    }
};

class Eingebettet : public Umgebung {
public:
    Eingebettet()
    {
        ObjektAnlegen(AdsSystemInformation().DomainDN, QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=Schule"));
    }
    QString ouDn() const override { return QStringLiteral("OU=Schule,") + AdsSystemInformation().DomainDN; }
    // A domain without the group gets one: a group of the OU given that SID.
    QString wohlbekannt(const QString& sid) override
    {
        const QString s = sidText(sid);
        if (const QString da = sidSuchen(s); !da.isEmpty())
            return da;
        const QString pfad = gruppe(QStringLiteral("W") + QString(sid).remove(u':').remove(u'-'));
        const AdsFehler f = AdsEingebettetSystemwertSetzen(AdsPfadZerlegen(pfad).dn, QStringLiteral("objectSid"),
                                                           AdsSidBinaer(s));
        if (f)
            qWarning() << "objectSid" << f.text;
        return pfad;
    }
    TestDomaene domaene;
};

class Samba : public Umgebung {
public:
    explicit Samba(std::unique_ptr<SambaTest> t) : m(std::move(t)) {}
    QString ouDn() const override { return m->ouDn(); }
    QString name(const QString& n) const override { return QStringLiteral("p") + m->kennung + n; }
    QString wohlbekannt(const QString& sid) override { return sidSuchen(sidText(sid)); }
    std::unique_ptr<SambaTest> m;
};

QString kontoname(const QString& pfad)
{
    return AdsBinden(pfad).Get(QStringLiteral("sAMAccountName")).toString();
}

} // namespace

class TestPrivilegienVertrag : public QObject {
    Q_OBJECT

    void tabelle()
    {
        QTest::addColumn<QString>("art"); // "rid:<n>", a builtin SID, "adminCount", "tief", "frei", "haelt"
        QTest::addColumn<bool>("privilegiert");
        for (const char* rid : {"512", "516", "518", "519", "520", "521", "526", "527"})
            QTest::addRow("RID %s", rid) << QStringLiteral("rid:") + QLatin1String(rid) << true;
        for (const char* sid : {"544", "548", "549", "550", "551", "552"})
            QTest::addRow("S-1-5-32-%s", sid) << QStringLiteral("S-1-5-32-") + QLatin1String(sid) << true;
        QTest::newRow("adminCount") << QStringLiteral("adminCount") << true;
        QTest::newRow("zwei Ebenen in adminCount") << QStringLiteral("tief") << true;
        QTest::newRow("in Domain Controllers") << QStringLiteral("in516") << true;
        QTest::newRow("gewoehnlich") << QStringLiteral("frei") << false;
        QTest::newRow("haelt gewoehnliche") << QStringLiteral("haelt") << false;
    }

    void pruefen(Umgebung& u)
    {
        QFETCH(QString, art);
        QFETCH(bool, privilegiert);
        const QString anna = u.user(QStringLiteral("anna"));
        QVERIFY(!anna.isEmpty());
        QString gruppe;
        if (art == u"adminCount" || art == u"tief") {
            gruppe = u.gruppe(QStringLiteral("mk"));
            AdsObjekt m = AdsBinden(gruppe);
            QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
            QVERIFY2(m.SetInfo(), qPrintable(m.Fehlertext()));
            if (art == u"tief") {
                const QString mitte = u.gruppe(QStringLiteral("mi")), tief = u.gruppe(QStringLiteral("tf"));
                QVERIFY(AdsBinden(gruppe).Add(mitte));
                QVERIFY(AdsBinden(mitte).Add(tief));
                gruppe = tief;
            }
        } else if (art == u"in516") {
            // Nesting into a well-known group changes the domain: the embedded one only.
            if (dynamic_cast<Samba*>(&u))
                QSKIP("ändert eine Gruppe der Domäne");
            const QString dc = u.wohlbekannt(QStringLiteral("rid:516"));
            gruppe = u.gruppe(QStringLiteral("dcg"));
            QVERIFY(AdsBinden(dc).Add(gruppe));
        } else if (art == u"frei" || art == u"haelt") {
            gruppe = u.gruppe(QStringLiteral("fr"));
            if (art == u"haelt")
                QVERIFY(AdsBinden(gruppe).Add(u.gruppe(QStringLiteral("in"))));
        } else {
            gruppe = u.wohlbekannt(art);
            if (gruppe.isEmpty())
                QSKIP("die Domäne hat diese Gruppe nicht");
        }
        QVERIFY(!gruppe.isEmpty());
        const QString name = kontoname(gruppe), login = kontoname(anna);
        const QString annaDn = AdsPfadZerlegen(anna).dn;
        auto mitglied = [&] { return AdsBinden(gruppe).IsMember(anna); };

        // The decision, as each caller asks it.
        const QString verweigert = PrivilegierteGruppeVerweigert(gruppe);
        QCOMPARE(!verweigert.isEmpty(), privilegiert);
        QCOMPARE(PrivilegierteGruppeVerweigert(name).isEmpty(), verweigert.isEmpty());
        QCOMPARE(!KlassengruppeVerweigert(name).isEmpty(), privilegiert);
        QCOMPARE(!GeschuetztesObjekt(gruppe).isEmpty(), privilegiert);

        // An account put into the group (not into a group of the domain) is
        // protected alike inside a run, which reads the groups once, as
        // outside it.
        if (!art.startsWith(u"rid:") && !art.startsWith(u"S-1-5-32-")) {
            QVERIFY(AdsBinden(gruppe).Add(anna));
            const QString aussen = GeschuetztesObjekt(anna);
            QVERIFY2(aussen.isEmpty() == !privilegiert, qPrintable(aussen));
            {
                const PrivilegierteGruppenJeLauf lauf;
                QCOMPARE(GeschuetztesObjekt(anna), aussen);
            }
            QVERIFY(AdsBinden(gruppe).Remove(anna));
        }

        // Every path that adds a member.
        const QString einzeln = UserZuGruppeHinzufuegen(login, name);
        QCOMPARE(einzeln == u"OK", !privilegiert);
        QCOMPARE(mitglied(), !privilegiert);
        if (!privilegiert)
            QVERIFY(AdsBinden(gruppe).Remove(anna));
        QVERIFY2(privilegiert == IstPrivilegierteGruppeVerweigert(einzeln), qPrintable(einzeln));
        for (const QString& dn : {QString(), annaDn}) {
            Gruppenaufnahme a;
            const QString r = a.hinzufuegen(login, name, dn);
            QVERIFY2((r == u"OK") == !privilegiert, qPrintable(r));
            QCOMPARE(mitglied(), !privilegiert);
            if (!privilegiert)
                QVERIFY(AdsBinden(gruppe).Remove(anna));
        }
    }

private slots:
    void eingebettet_data() { tabelle(); }
    void eingebettet()
    {
        Eingebettet u;
        pruefen(u);
    }

    void samba_data() { tabelle(); }
    void samba()
    {
        std::unique_ptr<SambaTest> t;
        SAMBA_EINRICHTEN(t, .ou = QStringLiteral("priv"), .domaene = true);
        Samba u(std::move(t));
        pruefen(u);
    }
};

QTEST_GUILESS_MAIN(TestPrivilegienVertrag)
#include "tst_privilegien_vertrag.moc"
