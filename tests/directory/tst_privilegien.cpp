// The one rule for privileged groups and protected objects on the embedded
// domain: well-known groups by SID (a German or an English name), adminCount,
// and nesting found with the in-chain match.
#include "directory/privilegien.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QTest>

#include <optional>

namespace {

QString domaenenDn()
{
    return AdsSystemInformation().DomainDN;
}

QString ou()
{
    return QStringLiteral("OU=Schule,") + domaenenDn();
}

QString dnVon(const QString& name)
{
    return QStringLiteral("CN=") + name + u',' + ou();
}

// A fresh domain with OU=Schule: users anna (ordinary) and it1 (in IT-Admins),
// groups 5a, IT-Admins (in Domänen-Admins), Technik (in IT-Admins), Drucker
// (in the builtin Administratoren), Markiert (adminCount=1), Frei (holds the
// ordinary 5a).
struct Domaene : TestDomaene {
    Domaene()
    {
        ObjektAnlegen(domaenenDn(), QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schule"));
        for (const char* u : {"anna", "it1"})
            ObjektAnlegen(ou(), QStringLiteral("user"), QStringLiteral("CN=") + u, QString::fromLatin1(u));
        for (const char* g : {"5a", "IT-Admins", "Technik", "Drucker", "Markiert", "Frei"})
            ObjektAnlegen(ou(), QStringLiteral("group"), QStringLiteral("CN=") + g, QString::fromLatin1(g));
        aufnehmen(AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")),
                  dnVon(QStringLiteral("IT-Admins")));
        aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("IT-Admins")))), dnVon(QStringLiteral("Technik")));
        aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("IT-Admins")))), dnVon(QStringLiteral("it1")));
        aufnehmen(AdsBekanntesKontoBinden(QStringLiteral("Administratoren")),
                  dnVon(QStringLiteral("Drucker")));
        aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Frei")))), dnVon(QStringLiteral("5a")));
        AdsObjekt m = AdsBinden(LdapPfad(dnVon(QStringLiteral("Markiert"))));
        m.Put(QStringLiteral("adminCount"), 1);
        if (!m.SetInfo())
            qWarning() << "adminCount" << m.Fehlertext();
    }
    static void aufnehmen(AdsObjekt g, const QString& dn)
    {
        if (!g.Add(LdapPfad(dn)))
            qWarning() << "Add" << dn << g.Fehlertext();
    }
};

} // namespace

class TestPrivilegien : public QObject {
    Q_OBJECT
private slots:
    void gruppe_data()
    {
        QTest::addColumn<QString>("gruppe"); // DN below OU=Schule, or account name with "@"
        QTest::addColumn<QString>("grund");  // part of the refusal; empty: allowed
        QTest::newRow("gewoehnlich") << QStringLiteral("5a") << QString();
        QTest::newRow("haelt gewoehnliche") << QStringLiteral("Frei") << QString();
        QTest::newRow("Domaenen-Admins")
            << QStringLiteral("@Domänen-Admins") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Administratoren")
            << QStringLiteral("@Administratoren") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Schema-Admins")
            << QStringLiteral("@Schema-Admins") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Organisations-Admins")
            << QStringLiteral("@Organisations-Admins") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Richtlinien") << QStringLiteral("@Richtlinien-Ersteller-Besitzer")
                                     << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Sicherungs-Operatoren")
            << QStringLiteral("@Sicherungs-Operatoren") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("Druck-Operatoren")
            << QStringLiteral("@Druck-Operatoren") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("in Domaenen-Admins")
            << QStringLiteral("IT-Admins") << QStringLiteral("Mitglied der privilegierten Gruppe");
        QTest::newRow("zwei Ebenen tief")
            << QStringLiteral("Technik") << QStringLiteral("Mitglied der privilegierten Gruppe");
        QTest::newRow("in Administratoren")
            << QStringLiteral("Drucker")
            << QStringLiteral("Mitglied der privilegierten Gruppe Administratoren");
        QTest::newRow("adminCount") << QStringLiteral("Markiert") << QStringLiteral("adminCount");
        QTest::newRow("Benutzer ist keine Gruppe")
            << QStringLiteral("anna") << QStringLiteral("keine Gruppe");
        QTest::newRow("fehlt") << QStringLiteral("Gibtsnicht") << QStringLiteral("nicht geprüft");
    }
    void gruppe()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, grund);
        Domaene d;
        QStringList formen;
        if (gruppe.startsWith(u'@')) {
            const QString name = gruppe.mid(1);
            AdsObjekt g = AdsBekanntesKontoBinden(name);
            QVERIFY2(g.gueltig(), qPrintable(name));
            formen << g.ADsPath() << g.DistinguishedName() << name
                   << QStringLiteral("WinNT://SCHULE/") + name + QStringLiteral(",group");
        } else {
            formen << LdapPfad(dnVon(gruppe)) << dnVon(gruppe) << gruppe;
        }
        for (const QString& f : formen) {
            const QString ist = PrivilegierteGruppeVerweigert(f);
            if (grund.isEmpty())
                QVERIFY2(ist.isEmpty(), qPrintable(f + QStringLiteral(": ") + ist));
            else
                QVERIFY2(ist.contains(grund), qPrintable(f + QStringLiteral(": ") + ist));
        }
    }

    // A stale protection mark on an ordinary group: the refusal names the
    // group, the mark and how to clear it; the group beside it passes.
    void adminCountText()
    {
        Domaene d;
        const QString grund =
            QStringLiteral("Markiert ist als geschützt markiert (Attribut adminCount gesetzt; gehört Markiert "
                           "nicht mehr zu einer privilegierten Gruppe, das Attribut adminCount an Markiert im "
                           "Verzeichnis entfernen)");
        QCOMPARE(PrivilegierteGruppeVerweigert(QStringLiteral("Markiert")),
                 QStringLiteral("Gruppe ") + grund + QStringLiteral(" - keine Aufnahme von Mitgliedern!"));
        QCOMPARE(GeschuetztesObjekt(LdapPfad(dnVon(QStringLiteral("Markiert")))), grund);
        QCOMPARE(PrivilegierteGruppeVerweigert(QStringLiteral("5a")), QString());
        QCOMPARE(GeschuetztesObjekt(LdapPfad(dnVon(QStringLiteral("5a")))), QString());
    }

    // A pupil in an ordinary group with a stale mark: the refusal names the
    // group's adminCount and how to clear it, not a privileged group. Once
    // that group lies in a privileged one, the privileged one is named; a
    // pupil of an ordinary group passes.
    void adminCountMitglied()
    {
        Domaene d;
        const QString anna = LdapPfad(dnVon(QStringLiteral("anna")));
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("5a")))), dnVon(QStringLiteral("anna")));
        QCOMPARE(GeschuetztesObjekt(anna), QString());
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Markiert")))),
                           dnVon(QStringLiteral("anna")));
        const QString klammer =
            QStringLiteral("(Attribut adminCount gesetzt; gehört Markiert nicht mehr zu einer privilegierten "
                           "Gruppe, das Attribut adminCount an Markiert im Verzeichnis entfernen)");
        QCOMPARE(GeschuetztesObjekt(anna),
                 QStringLiteral("anna ist Mitglied der Gruppe Markiert, die als geschützt markiert ist ") +
                     klammer);
        // A group in it is refused for the same reason.
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Markiert")))),
                           dnVon(QStringLiteral("Frei")));
        QCOMPARE(
            PrivilegierteGruppeVerweigert(QStringLiteral("Frei")),
            QStringLiteral("Gruppe Frei ist Mitglied der Gruppe Markiert, die als geschützt markiert ist ") +
                klammer + QStringLiteral(" - keine Aufnahme von Mitgliedern!"));
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("IT-Admins")))),
                           dnVon(QStringLiteral("Markiert")));
        QCOMPARE(GeschuetztesObjekt(anna),
                 QStringLiteral("anna ist Mitglied der privilegierten Gruppe Domänen-Admins"));
    }

    // Groups that hold each other end the walk; a cycle through a
    // privileged group is found from either side.
    void kreis()
    {
        Domaene d;
        for (const char* g : {"Kreis1", "Kreis2"})
            ObjektAnlegen(ou(), QStringLiteral("group"), QStringLiteral("CN=") + g, QString::fromLatin1(g));
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Kreis1")))),
                           dnVon(QStringLiteral("Kreis2")));
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Kreis2")))),
                           dnVon(QStringLiteral("Kreis1")));
        QVERIFY(PrivilegierteGruppeVerweigert(QStringLiteral("Kreis1")).isEmpty());
        QVERIFY(PrivilegierteGruppeVerweigert(QStringLiteral("Kreis2")).isEmpty());
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Technik")))),
                           dnVon(QStringLiteral("Kreis2")));
        QVERIFY(
            PrivilegierteGruppeVerweigert(QStringLiteral("Kreis1")).contains(u"Mitglied der privilegierten"));
        QVERIFY(
            PrivilegierteGruppeVerweigert(QStringLiteral("Kreis2")).contains(u"Mitglied der privilegierten"));
    }

    // A domain whose groups bear English names: recognised by SID all the same.
    void englischeNamen()
    {
        Domaene d;
        AdsObjekt da = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
        QVERIFY(da.gueltig());
        AdsObjekt users = AdsBinden(da.Parent());
        AdsObjekt neu = users.MoveHere(da.ADsPath(), QStringLiteral("CN=Domain Admins"));
        QVERIFY2(neu.gueltig(), qPrintable(users.Fehlertext()));
        QVERIFY(neu.Put(QStringLiteral("sAMAccountName"), QStringLiteral("Domain Admins")));
        QVERIFY2(neu.SetInfo(), qPrintable(neu.Fehlertext()));
        QVERIFY(PrivilegierteGruppeVerweigert(QStringLiteral("Domain Admins")).contains(u"privilegierte"));
        QVERIFY(PrivilegierteGruppeVerweigert(dnVon(QStringLiteral("IT-Admins")))
                    .contains(QStringLiteral("Gruppe Domain Admins")));
    }

    void objekt_data()
    {
        QTest::addColumn<QString>("objekt"); // as in gruppe_data
        QTest::addColumn<QString>("grund");
        QTest::newRow("gewoehnlicher Benutzer") << QStringLiteral("anna") << QString();
        QTest::newRow("gewoehnliche Gruppe") << QStringLiteral("5a") << QString();
        QTest::newRow("gewoehnliche OU") << QStringLiteral("=") << QString();
        QTest::newRow("Administrator") << QStringLiteral("@Administrator") << QStringLiteral("Systemobjekt");
        QTest::newRow("Gast") << QStringLiteral("@Gast") << QStringLiteral("Systemobjekt");
        QTest::newRow("Benutzer in IT-Admins")
            << QStringLiteral("it1") << QStringLiteral("Mitglied der privilegierten Gruppe");
        QTest::newRow("Gruppe in Domaenen-Admins")
            << QStringLiteral("IT-Admins") << QStringLiteral("Mitglied der privilegierten Gruppe");
        QTest::newRow("adminCount") << QStringLiteral("Markiert") << QStringLiteral("adminCount");
        QTest::newRow("Domaenen-Benutzer")
            << QStringLiteral("@Domänen-Benutzer") << QStringLiteral("Systemobjekt");
        QTest::newRow("fehlt") << QStringLiteral("Gibtsnicht") << QStringLiteral("nicht geprüft");
    }
    void objekt()
    {
        QFETCH(QString, objekt);
        QFETCH(QString, grund);
        Domaene d;
        QString pfad;
        if (objekt == u"=")
            pfad = LdapPfad(ou());
        else if (objekt.startsWith(u'@'))
            pfad = AdsBekanntesKontoBinden(objekt.mid(1)).ADsPath();
        else
            pfad = LdapPfad(dnVon(objekt));
        QVERIFY(!pfad.isEmpty());
        const QString ist = GeschuetztesObjekt(pfad);
        if (grund.isEmpty())
            QVERIFY2(ist.isEmpty(), qPrintable(ist));
        else
            QVERIFY2(ist.contains(grund), qPrintable(ist));
    }

    // Inside a run, which reads the domain's groups once, an account is
    // judged as outside it, by its own token and groups: also through a
    // distribution group, and through a group made after the run's first
    // check and put into the domain admins.
    void imLauf_data()
    {
        QTest::addColumn<QString>("gruppe"); // the group anna is put into; "": none
        QTest::addColumn<QString>("grund");
        QTest::newRow("keine") << QString() << QString();
        QTest::newRow("gewoehnliche") << QStringLiteral("5a") << QString();
        QTest::newRow("in Domaenen-Admins")
            << QStringLiteral("IT-Admins") << QStringLiteral("anna ist Mitglied der privilegierten Gruppe Domänen-Admins");
        QTest::newRow("geschachtelt")
            << QStringLiteral("Technik") << QStringLiteral("anna ist Mitglied der privilegierten Gruppe Domänen-Admins");
        QTest::newRow("Verteiler geschachtelt")
            << QStringLiteral("Verteiler") << QStringLiteral("anna ist Mitglied der privilegierten Gruppe Domänen-Admins");
        QTest::newRow("in Administratoren")
            << QStringLiteral("Drucker") << QStringLiteral("anna ist Mitglied der privilegierten Gruppe Administratoren");
        QTest::newRow("adminCount") << QStringLiteral("Markiert") << QStringLiteral("als geschützt markiert");
        QTest::newRow("nach dem Lesen angelegt")
            << QStringLiteral("Neu") << QStringLiteral("anna ist Mitglied der privilegierten Gruppe Domänen-Admins");
    }
    void imLauf()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, grund);
        Domaene d;
        ObjektAnlegen(ou(), QStringLiteral("group"), QStringLiteral("CN=Verteiler"), QStringLiteral("Verteiler"));
        AdsObjekt verteiler = AdsBinden(LdapPfad(dnVon(QStringLiteral("Verteiler"))));
        QVERIFY(verteiler.Put(QStringLiteral("groupType"), 2));
        QVERIFY2(verteiler.SetInfo(), qPrintable(verteiler.Fehlertext()));
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("Technik")))),
                           dnVon(QStringLiteral("Verteiler")));
        const QString anna = LdapPfad(dnVon(QStringLiteral("anna")));
        const PrivilegierteGruppenJeLauf lauf;
        QCOMPARE(GeschuetztesObjekt(anna), QString());
        if (gruppe == u"Neu") {
            ObjektAnlegen(ou(), QStringLiteral("group"), QStringLiteral("CN=Neu"), QStringLiteral("Neu"));
            Domaene::aufnehmen(AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")), dnVon(gruppe));
        }
        if (!gruppe.isEmpty())
            Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(gruppe))), dnVon(QStringLiteral("anna")));
        const QString ist = GeschuetztesObjekt(anna);
        QVERIFY2(grund.isEmpty() ? ist.isEmpty() : ist.contains(grund), qPrintable(ist));
    }

    // Each run reads the groups itself: a group marked after one run read
    // them is marked for a run opened later, beside the first or after it,
    // whichever closes first; the first keeps its own read while it runs.
    void jeLaufEigeneGruppen_data()
    {
        QTest::addColumn<QString>("ablauf");
        QTest::newRow("daneben") << QStringLiteral("daneben");
        QTest::newRow("erster zuerst zu") << QStringLiteral("erster zuerst zu");
        QTest::newRow("danach") << QStringLiteral("danach");
    }
    void jeLaufEigeneGruppen()
    {
        QFETCH(QString, ablauf);
        Domaene d;
        Domaene::aufnehmen(AdsBinden(LdapPfad(dnVon(QStringLiteral("5a")))), dnVon(QStringLiteral("anna")));
        const QString anna = LdapPfad(dnVon(QStringLiteral("anna")));
        const QString markiert = QStringLiteral("als geschützt markiert");
        std::optional<PrivilegierteGruppenJeLauf> erster(std::in_place);
        QCOMPARE(GeschuetztesObjekt(anna), QString());
        AdsObjekt g = AdsBinden(LdapPfad(dnVon(QStringLiteral("5a"))));
        QVERIFY(g.Put(QStringLiteral("adminCount"), 1));
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        if (ablauf == u"danach")
            erster.reset();
        std::optional<PrivilegierteGruppenJeLauf> zweiter(std::in_place);
        if (ablauf == u"erster zuerst zu")
            erster.reset();
        const QString imZweiten = GeschuetztesObjekt(anna);
        QVERIFY2(imZweiten.contains(markiert), qPrintable(imZweiten));
        zweiter.reset();
        if (erster)
            QCOMPARE(GeschuetztesObjekt(anna), QString());
    }

    // Without the system-object mark, a well-known account is still known by its RID,
    // and a user whose primary group is the domain admins' by that.
    void ohneSystemmarke()
    {
        Domaene d;
        AdsObjekt anna = AdsBinden(LdapPfad(dnVon(QStringLiteral("anna"))));
        AdsObjekt da = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
        QVERIFY(da.Add(anna.ADsPath()));
        QVERIFY(anna.Put(QStringLiteral("primaryGroupID"), 512));
        QVERIFY2(anna.SetInfo(), qPrintable(anna.Fehlertext()));
        QVERIFY(da.Remove(anna.ADsPath()));
        QVERIFY2(GeschuetztesObjekt(anna.ADsPath()).contains(u"primäre Gruppe"),
                 qPrintable(GeschuetztesObjekt(anna.ADsPath())));
        QVERIFY(PrivilegierteGruppenSid(QStringLiteral("S-1-5-32-544")));
        QVERIFY(PrivilegierteGruppenSid(QStringLiteral("S-1-5-21-1-2-3-519")));
        QVERIFY(!PrivilegierteGruppenSid(QStringLiteral("S-1-5-21-1-2-3-513")));
        QVERIFY(!PrivilegierteGruppenSid(QStringLiteral("S-1-5-32-545")));
    }
};

QTEST_GUILESS_MAIN(TestPrivilegien)
#include "tst_privilegien.moc"
