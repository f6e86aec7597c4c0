// Deleting a subtree: nested content goes depth first, the parent last;
// the domain root and the directory's own objects are refused before the
// directory is asked, also where the directory does not mark them.
#include "core/state.h"
#include "directory/containerloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/eingebettet.h"
#include "support/adsweiterleitung.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// The embedded domain, recording every delete asked of it; with `unmarkiert`
// it hides the markers of critical objects as a plain directory would.
class Aufzeichner : public AdsWeiterleitung {
public:
    Aufzeichner(bool unmarkiert, QStringList* geloescht)
        : m_unmarkiert(unmarkiert), m_geloescht(geloescht)
    {
    }
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& aus) override
    {
        const AdsFehler f = m_innen->lesen(s, dn, aus);
        entmarken(aus);
        return f;
    }
    AdsFehler loeschen(const QString& s, const QString& dn, bool mitInhalt) override
    {
        *m_geloescht << (mitInhalt ? QStringLiteral("BAUM ") : QString()) + dn;
        return m_innen->loeschen(s, dn, mitInhalt);
    }
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        const AdsFehler f = m_innen->suchen(s, suche, treffer);
        for (AdsAttributliste& t : treffer)
            entmarken(t);
        return f;
    }

private:
    void entmarken(AdsAttributliste& a) const
    {
        if (!m_unmarkiert)
            return;
        a.entfernen(QStringLiteral("isCriticalSystemObject"));
        a.entfernen(QStringLiteral("systemFlags"));
    }
    bool m_unmarkiert;
    QStringList* m_geloescht;
};

bool vorhanden(const QString& dn)
{
    return AdsBinden(LdapPfad(dn)).gueltig();
}

struct Domaene : TestDomaene {
    QStringList geloescht;
    QString dom;
    explicit Domaene(bool unmarkiert = false)
    {
        AdsBackendSetzen(std::make_unique<Aufzeichner>(unmarkiert, &geloescht));
        dom = AdsSystemInformation().DomainDN;
    }
};

} // namespace

class TestContainerLoeschen : public QObject {
    Q_OBJECT
private slots:
    void verschachtelt()
    {
        Domaene d;
        const QString alt = QStringLiteral("OU=Alt,") + d.dom;
        const QString a = QStringLiteral("OU=5a,") + alt;
        const QString b = QStringLiteral("OU=5b,") + alt;
        const QString bInnen = QStringLiteral("OU=Innen,") + b;
        ObjektAnlegen(d.dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Alt"));
        ObjektAnlegen(alt, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(a, QStringLiteral("user"), QStringLiteral("CN=a1"), QStringLiteral("a1"));
        ObjektAnlegen(a, QStringLiteral("group"), QStringLiteral("CN=g5a"), QStringLiteral("g5a"));
        ObjektAnlegen(alt, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5b"));
        ObjektAnlegen(b, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Innen"));
        ObjektAnlegen(bInnen, QStringLiteral("user"), QStringLiteral("CN=b1"), QStringLiteral("b1"));
        ObjektAnlegen(alt, QStringLiteral("user"), QStringLiteral("CN=direkt"), QStringLiteral("direkt"));
        ObjektAnlegen(d.dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Nachbar"));

        QVERIFY(ContainerLoeschen(LdapPfad(alt)));
        // Depth first, in directory order, every object by itself.
        const QStringList erwartet = {QStringLiteral("CN=a1,") + a,
                                      QStringLiteral("CN=g5a,") + a,
                                      a,
                                      QStringLiteral("CN=b1,") + bInnen,
                                      bInnen,
                                      b,
                                      QStringLiteral("CN=direkt,") + alt,
                                      alt};
        QCOMPARE(d.geloescht, erwartet);
        for (const QString& dn : erwartet)
            QVERIFY2(!vorhanden(dn), qPrintable(dn));
        QVERIFY(vorhanden(QStringLiteral("OU=Nachbar,") + d.dom));
        QVERIFY(vorhanden(QStringLiteral("CN=Administrator,CN=Users,") + d.dom));
    }

    void blatt()
    {
        Domaene d;
        ObjektAnlegen(d.dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Alt"));
        ObjektAnlegen(QStringLiteral("OU=Alt,") + d.dom, QStringLiteral("user"), QStringLiteral("CN=u"),
                      QStringLiteral("u"));
        QVERIFY(ContainerLoeschen(LdapPfad(QStringLiteral("CN=u,OU=Alt,") + d.dom)));
        QVERIFY(vorhanden(QStringLiteral("OU=Alt,") + d.dom));
        QVERIFY(!ContainerLoeschen(LdapPfad(QStringLiteral("CN=u,OU=Alt,") + d.dom)));
    }

    void verweigert_data()
    {
        QTest::addColumn<bool>("unmarkiert");
        QTest::addColumn<QString>("rdn"); // below the domain root; empty: the root
        QTest::addColumn<bool>("wurzelBekannt");
        for (bool u : {false, true}) {
            const char* art = u ? "unmarkiert " : "";
            QTest::addRow("%sWurzel", art) << u << "" << true;
            QTest::addRow("%sWurzel ungelesen", art) << u << "" << false;
            QTest::addRow("%sUsers", art) << u << "CN=Users" << false;
            QTest::addRow("%sComputers", art) << u << "CN=Computers" << false;
            QTest::addRow("%sDomain Controllers", art) << u << "OU=Domain Controllers" << false;
            QTest::addRow("%sBuiltin", art) << u << "CN=Builtin" << false;
            QTest::addRow("%sAdministrator", art) << u << "CN=Administrator,CN=Users" << false;
            QTest::addRow("%sDomänen-Benutzer", art) << u << "CN=Domänen-Benutzer,CN=Users" << false;
            QTest::addRow("%sDomänen-Admins", art) << u << "CN=Domänen-Admins,CN=Users" << false;
            QTest::addRow("%sAdministratoren", art) << u << "CN=Administratoren,CN=Builtin" << false;
        }
    }

    void verweigert()
    {
        QFETCH(bool, unmarkiert);
        QFETCH(QString, rdn);
        QFETCH(bool, wurzelBekannt);
        Domaene d(unmarkiert);
        if (wurzelBekannt)
            Modul.DefaultNamingContext = LdapPfad(d.dom);
        const QString dn = rdn.isEmpty() ? d.dom : rdn + u',' + d.dom;
        QVERIFY(!LoeschSperre(LdapPfad(dn)).isEmpty());
        QVERIFY(!ContainerLoeschen(LdapPfad(dn)));
        // Refused before the directory is asked; nothing below it is touched.
        QCOMPARE(d.geloescht, QStringList());
        QVERIFY(vorhanden(dn));
        QVERIFY(vorhanden(QStringLiteral("CN=Administrator,CN=Users,") + d.dom));
        QVERIFY(DebuglogText().contains(QStringLiteral("FEHLER! Objekt: ") + LdapPfad(dn) +
                                        QStringLiteral(" wird nicht gelöscht")));
    }

    void domaenencontroller()
    {
        for (bool unmarkiert : {false, true}) {
            Domaene d(unmarkiert);
            const QList<AdsObjekt> dcs = AdsBinden(LdapPfad(QStringLiteral("OU=Domain Controllers,") + d.dom))
                                             .Kinder({QStringLiteral("computer")});
            QVERIFY(!dcs.isEmpty());
            QVERIFY(!ContainerLoeschen(dcs.first().ADsPath()));
            QCOMPARE(d.geloescht, QStringList());
        }
    }

    void kritischesObjektBleibtImContainer()
    {
        Domaene d;
        const QString ou = QStringLiteral("OU=Alt,") + d.dom;
        ObjektAnlegen(d.dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Alt"));
        ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=vorher"), QStringLiteral("vorher"));
        AdsObjekt ziel = AdsBinden(LdapPfad(ou));
        QVERIFY(ziel.MoveHere(LdapPfad(QStringLiteral("CN=Administrator,CN=Users,") + d.dom)).gueltig());
        ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=nachher"), QStringLiteral("nachher"));

        QVERIFY(!ContainerLoeschen(LdapPfad(ou)));
        QVERIFY(vorhanden(QStringLiteral("CN=Administrator,") + ou));
        QVERIFY(vorhanden(ou));
        QVERIFY(!vorhanden(QStringLiteral("CN=vorher,") + ou));
        QVERIFY(!vorhanden(QStringLiteral("CN=nachher,") + ou));
        QVERIFY(!d.geloescht.contains(QStringLiteral("CN=Administrator,") + ou));
    }

    void unbekannterPfad()
    {
        Domaene d;
        QVERIFY(!ContainerLoeschen(LdapPfad(QStringLiteral("OU=gibtsnicht,") + d.dom)));
        QCOMPARE(d.geloescht, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestContainerLoeschen)
#include "tst_containerloeschen.moc"
