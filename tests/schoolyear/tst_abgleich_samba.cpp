// The comparison against a real directory: pupils read from a class
// container on the Samba domain controller (umlauts, a class name with an
// escaped comma, birth dates in employeeID) plan exactly as the same school
// on the embedded domain; the planned class containers are created there,
// and the run's class groups get their prefix and type.
#include "hlp_abgleich.h"

#include "core/state.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/schoolyear.h"
#include "support/sambatest.h"
#include "support/testdomaene.h"

#include <QTest>
#include <memory>

namespace {

// Returns the plain DN of the new container, not an LDAP path, so it can be the parent of the next
// call; callers add LdapPfad where a path is needed. The name is escaped because "7b, Gruppe"
// would otherwise be split at its comma.
QString ou(const QString& eltern, const QString& name)
{
    return ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"),
                         QStringLiteral("OU=") + AdsDnEscapen(name))
        .DistinguishedName();
}

// A failing SetInfo leaves only this helper, as QVERIFY2 returns from the function it stands in;
// the calling test is marked failed but runs on.
void schueler(const QString& klasse, const QString& nachname, const QString& vorname, const QString& login,
              const QString& geboren)
{
    AdsObjekt u =
        AdsBinden(LdapPfad(klasse))
            .Create(QStringLiteral("user"), QStringLiteral("CN=") + AdsDnEscapen(vorname + u' ' + nachname));
    u.Put(QStringLiteral("sAMAccountName"), login);
    u.Put(QStringLiteral("sn"), nachname);
    u.Put(QStringLiteral("givenName"), vorname);
    // Without a birth date employeeID is not written at all, so the plan also meets accounts that
    // lack the attribute (Zoé, Ida).
    if (!geboren.isEmpty())
        u.Put(QStringLiteral("employeeID"), geboren);
    QVERIFY2(u.SetInfo(), qPrintable(login + u' ' + u.Fehlertext()));
}

// The school below `wurzel`: its source root and the target root.
QPair<QString, QString> schule(const QString& wurzel, const QString& k)
{
    // The target root stays empty. The same `k` goes into the logins on both servers, so that the
    // plan lines can be compared as text.
    const QString alt = ou(wurzel, QStringLiteral("Klassen"));
    const QString neu = ou(wurzel, QStringLiteral("Klassen2026"));
    const QString a = ou(alt, QStringLiteral("5a"));
    const QString b = ou(alt, QStringLiteral("7b, Gruppe"));
    schueler(a, QStringLiteral("Schäfer"), QStringLiteral("Jürgen"), QStringLiteral("sj") + k,
             QStringLiteral("01.02.2015"));
    schueler(a, QStringLiteral("Weiß"), QStringLiteral("Zoé"), QStringLiteral("wz") + k, QString());
    schueler(b, QStringLiteral("O'Brien"), QStringLiteral("Sean"), QStringLiteral("os") + k,
             QStringLiteral("3/4/2013"));
    schueler(b, QStringLiteral("Geht"), QStringLiteral("Ida"), QStringLiteral("gi") + k, QString());
    return {LdapPfad(alt), LdapPfad(neu)};
}

// The import file for the same school, with its differences on purpose: Schaefer for Schäfer,
// OBrien for O'Brien, 01/02/2015 for 01.02.2015 and 03.04.2013 for 3/4/2013. Ida is missing from
// it and Lea is only in it. The fifth value joins surname, first name and birth date, as in
// "NeumannLea07.07.2016".
QList<AbgleichDateizeile> datei()
{
    auto z = [](const QString& n, const QString& v, const QString& kl, const QString& g) {
        return AbgleichDateizeile{n, v, kl, g, n + v + g, QStringLiteral("NEU")};
    };
    return {z(QStringLiteral("Schaefer"), QStringLiteral("Jürgen"), QStringLiteral("6a"),
              QStringLiteral("01/02/2015")),
            z(QStringLiteral("Weiss"), QStringLiteral("Zoe"), QStringLiteral("6a"), QString()),
            z(QStringLiteral("OBrien"), QStringLiteral("Sean"), QStringLiteral("8b, Gruppe"),
              QStringLiteral("03.04.2013")),
            z(QStringLiteral("Neumann"), QStringLiteral("Lea"), QStringLiteral("5a"),
              QStringLiteral("07.07.2016"))};
}

// The plan as comparable lines, sorted (the server's order is its own),
// paths reduced to their first relative name.
QStringList planZeilen(const QString& alt, const QString& neu)
{
    const AbgleichQuelle q = AbgleichQuelleLesen(alt);
    AbgleichPlanEinstellungen e;
    e.ouAlt = alt;
    e.ouNeu = neu;
    // Fixed server names, not those of the directory in use, else HomeNeu would differ between the
    // Samba and the embedded plan.
    e.home = QStringLiteral("\\\\DC01\\Homes\\");
    e.profil = QStringLiteral("\\\\DC01\\Profile\\");
    e.regeln.umlaute = true;
    const AbgleichPlan p = AbgleichPlanen(q.schueler, datei(), e);
    QStringList z;
    for (int i = 0; i < p.eintraege.size(); ++i) {
        const PlanEintrag& r = p.eintraege.at(i);
        // `bilder` runs parallel to `eintraege`, so one index serves both. OUNeu is cut to its
        // first name because the rest holds the domain's own DN, which differs between the two
        // servers.
        z << QStringList{r.Loginname,
                         r.Nachname,
                         r.Vorname,
                         r.KlasseAlt,
                         r.KlasseNeu,
                         r.Geboren,
                         r.HomeNeu,
                         AdsDnErstesRdn(AdsPfadZerlegen(r.OUNeu).dn),
                         QString::number(p.bilder.at(i))}
                 .join(u'|');
    }
    z.sort();
    return z;
}

} // namespace

class TstAbgleichSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }
    // A new SambaTest for each test function; cleanup drops it again, and its reset does no harm
    // where the test has already done it.
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("abgleich"), .domaene = true); }
    void cleanup() { m_s.reset(); }

    void planWieEingebettet()
    {
        const QString k = m_s->kennung.toLower();
        const auto [alt, neu] = schule(m_s->ouDn(), k);
        const QStringList samba = planZeilen(alt, neu);
        // Four accounts and four file rows make 5 lines when three pairs are matched: Ida is left
        // over from the directory, Lea from the file. An unmatched pair would show up as
        // additional lines.
        QCOMPARE(samba.size(), 5);
        // The containers the plan lists, created on the DC; the comma stays in one name.
        AbgleichPlanEinstellungen e;
        e.ouAlt = alt;
        e.ouNeu = neu;
        const AbgleichPlan p = AbgleichPlanen(AbgleichQuelleLesen(alt).schueler, datei(), e);
        for (const AbgleichOUErgebnis& r : KlassencontainerAnlegen(p.klassenOUsNeu))
            QVERIFY2(r.angelegt, qPrintable(r.name + u' ' + r.fehler));
        QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=8b\\, Gruppe,") + neu.mid(7)).gueltig());
        m_s.reset();

        // Only the sorted text of the Samba plan is kept; its connection is closed before the
        // embedded domain is set up, and the same school is then built below that domain's root.
        TestDomaene d;
        const auto [alt2, neu2] = schule(AdsSystemInformation().DomainDN, k);
        QCOMPARE(planZeilen(alt2, neu2), samba);
    }

    // The run's class groups on the DC: prefix, type read back; one of the
    // same name elsewhere (neither the settings' container nor a class OU of
    // the run) stays where it is.
    void gruppen()
    {
        const QString k = m_s->kennung.toLower();
        const QString ziel = ou(m_s->ouDn(), QStringLiteral("Ziel"));
        const QString anderswo = ou(m_s->ouDn(), QStringLiteral("Gruppen"));
        // Made before the run, so that the run meets a group gg_6b that already exists outside its
        // own containers; gg_6a does not exist yet.
        ObjektAnlegen(anderswo, QStringLiteral("group"), QStringLiteral("CN=gg_6b") + k,
                      QStringLiteral("gg_6b") + k);
        Modul.PlanEintraege.clear();
        for (const QString& kl : {QStringLiteral("6a") + k, QStringLiteral("6b") + k}) {
            PlanEintrag e;
            e.Loginname = QStringLiteral("x") + kl;
            e.KlasseAlt = QStringLiteral("5a");
            e.KlasseNeu = kl;
            e.OUNeu = AbgleichKlassenPfad(kl, LdapPfad(ziel));
            // Source and target container are the same, and the logins belong to no account made
            // here: the test is about the groups, not about moving pupils.
            e.OUAlt = e.OUNeu;
            e.Status = QStringLiteral("verplant");
            Modul.PlanEintraege << e;
        }
        // The plan is filled by hand, so its count has to be set to match the two entries.
        Modul.PlanAnzahl = 2;
        AbgleichLaufEinstellungen s;
        s.ouAlt = s.ouNeu = LdapPfad(ziel);
        s.ordner.gruppeKlasse = true;
        s.ordner.gruppeGlobal = true;
        s.ordner.gruppenPraefix = VersetzungEinstellungen::Praefix::Gg;
        s.ordner.praefixAusEinstellungen = true;
        // The answers to the run's message boxes, given in advance in the order in which they are
        // asked.
        m_s->meldungen->antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
        Abgleichlauf lauf(s);
        QVERIFY(lauf.ausfuehren());
        const QString g = FindGroup(QStringLiteral("gg_6a") + k);
        QVERIFY2(AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(g).dn)) ==
                     AdsDnSchluessel(QStringLiteral("OU=6a") + k + u',' + ziel),
                 qPrintable(g));
        // 0x80000002 is a security group (high bit) of global scope (2). The directory returns the
        // type as a signed 32-bit number, here -2147483646, hence the cast.
        QCOMPARE(AdsBinden(g).Get(QStringLiteral("groupType")).toInt(), qint32(0x80000002u));
        const QString fremd = FindGroup(QStringLiteral("gg_6b") + k);
        QVERIFY2(AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(fremd).dn)) == AdsDnSchluessel(anderswo),
                 qPrintable(fremd));
    }
};

QTEST_MAIN(TstAbgleichSamba)
#include "tst_abgleich_samba.moc"
