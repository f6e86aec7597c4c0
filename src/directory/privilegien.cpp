#include "directory/privilegien.h"

#include "directory/importakte.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The end of every refusal of PrivilegierteGruppeVerweigert.
const QString kKeineAufnahme = QStringLiteral(" - keine Aufnahme von Mitgliedern!");

// The in-chain match of the directory: member or memberOf through any number
// of nested groups.
const QString kInKette = QStringLiteral(":1.2.840.113556.1.4.1941:=");

// The domain-relative groups that hand out rights over the domain or stand
// for its domain controllers: Domain Admins 512, Domain Controllers 516,
// Schema Admins 518, Enterprise Admins 519, Group Policy Creator Owners 520,
// Read-only Domain Controllers 521, Key Admins 526, Enterprise Key Admins 527.
bool privilegierteDomaenenRid(qint64 rid)
{
    static constexpr qint64 rids[] = {512, 516, 518, 519, 520, 521, 526, 527};
    return std::find(std::begin(rids), std::end(rids), rid) != std::end(rids);
}

// A domain account's SID: "S-1-5-21-a-b-c-RID".
bool domaenenSid(const QString& sid)
{
    return sid.startsWith(QLatin1String("S-1-5-21-"), Qt::CaseInsensitive) && sid.count(u'-') == 7;
}

// What the checks read of one object.
struct Objekt {
    QString pfad; // LDAP ADsPath
    QString dn;
    QString name; // account name, else the first RDN's value
    QString sid;
    QString guid;
    QStringList klassen;
    qint64 adminCount = 0;
    qint64 primaergruppe = -1;
    bool kritisch = false;
    QStringList token;   // SIDs of the logon token's groups (accounts only)
    QStringList gruppen; // DNs of the direct groups
    bool istGruppe() const { return klassen.contains(QStringLiteral("group"), Qt::CaseInsensitive); }
    bool istKonto() const { return klassen.contains(QStringLiteral("user"), Qt::CaseInsensitive); }
};

QString anzeigename(const QString& eingabe)
{
    const AdsPfad p = AdsPfadZerlegen(eingabe.trimmed());
    if (p.art == AdsPfad::LdapObjekt)
        return AdsDnErstesRdn(p.dn).section(u'=', 1);
    if (p.art == AdsPfad::WinntKonto)
        return p.name;
    return eingabe.trimmed();
}

// The LDAP ADsPath of an ADsPath, DN, WinNT account path or bare account
// name; empty with `fehler` set when it names nothing.
QString ldapPfad(const QString& eingabe, QString& fehler)
{
    const QString t = eingabe.trimmed();
    if (t.isEmpty()) {
        fehler = QStringLiteral("kein Name");
        return {};
    }
    const AdsPfad p = AdsPfadZerlegen(t);
    if (p.art == AdsPfad::LdapObjekt)
        return t;
    if (p.art == AdsPfad::Ungueltig && !AdsDnSchluessel(t).isEmpty() && t.contains(u'='))
        return QStringLiteral("LDAP://") + t;
    QString name;
    if (p.art == AdsPfad::WinntKonto)
        name = p.name;
    else if (p.art == AdsPfad::Ungueltig && !t.contains(u'/') && !t.contains(u'\\'))
        name = t;
    if (name.isEmpty()) {
        fehler = QStringLiteral("kein Verzeichnispfad");
        return {};
    }
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty()) {
        fehler = QStringLiteral("Domäne nicht erreichbar");
        return {};
    }
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;(sAMAccountName=") +
                                    FilterwertEscapen(name, false) + QStringLiteral(");ADsPath;subtree"));
    if (!e.ok()) {
        fehler = e.fehler.text;
        return {};
    }
    if (e.datensaetze.isEmpty()) {
        fehler = QStringLiteral("nicht gefunden");
        return {};
    }
    return e.datensaetze.first().text(QStringLiteral("ADsPath"));
}

// What the checks need of the object in one base read, without its
// security descriptor; for an account also the groups of its logon token
// (tokenGroups) and its direct groups.
bool lesen(const QString& eingabe, Objekt& o, QString& fehler)
{
    o.pfad = ldapPfad(eingabe, fehler);
    if (o.pfad.isEmpty())
        return false;
    const AdsErgebnis e = AdsSuchen(
        QLatin1Char('<') + o.pfad +
        QStringLiteral(">;(objectClass=*);distinguishedName,objectSid,objectClass,adminCount,primaryGroupID,"
                       "isCriticalSystemObject,sAMAccountName,tokenGroups,memberOf,objectGUID;base"));
    AdsFehlerLoeschen();
    if (!e.ok() || e.datensaetze.isEmpty()) {
        fehler =
            e.ok() || e.fehler.nummer == AdsHr::KeinObjekt ? QStringLiteral("nicht gefunden") : e.fehler.text;
        return false;
    }
    const AdsDatensatz& x = e.datensaetze.first();
    o.dn = x.text(QStringLiteral("distinguishedName"));
    o.sid = AdsSidAusWert(x.wert(QStringLiteral("objectSid")));
    o.klassen = AdsTexteAusWert(x.wert(QStringLiteral("objectClass")));
    o.adminCount = x.wert(QStringLiteral("adminCount")).toLongLong();
    bool ok = false;
    const qint64 pg = x.wert(QStringLiteral("primaryGroupID")).toLongLong(&ok);
    o.primaergruppe = ok ? pg : -1;
    o.kritisch = x.wert(QStringLiteral("isCriticalSystemObject")).toBool();
    o.name = x.text(QStringLiteral("sAMAccountName"));
    o.guid = GuidText(x.wert(QStringLiteral("objectGUID")));
    if (o.name.isEmpty())
        o.name = AdsDnErstesRdn(o.dn).section(u'=', 1);
    const QVariant token = x.wert(QStringLiteral("tokenGroups"));
    for (const QVariant& w : token.typeId() == QMetaType::QVariantList ? token.toList() : QVariantList{token})
        if (const QString sid = AdsSidAusWert(w); !sid.isEmpty())
            o.token << sid;
    o.gruppen = AdsTexteAusWert(x.wert(QStringLiteral("memberOf")));
    if (o.dn.isEmpty()) {
        fehler = QStringLiteral("kein Verzeichnisobjekt");
        return false;
    }
    return true;
}

// The protection mark adminCount on the object `name`: what it means and how
// it is cleared once the object holds no privilege any more (the directory
// sets the mark but never takes it away).
QString adminCountKlammer(const QString& name)
{
    return QStringLiteral("(Attribut adminCount gesetzt; gehört ") + name +
           QStringLiteral(" nicht mehr zu einer privilegierten Gruppe, das Attribut adminCount an ") + name +
           QStringLiteral(" im Verzeichnis entfernen)");
}
QString adminCountGrund(const QString& name)
{
    return QStringLiteral("ist als geschützt markiert ") + adminCountKlammer(name);
}

// The name of a group read by a search: its account name, else its RDN.
QString gruppenname(const AdsDatensatz& g)
{
    const QString n = g.text(QStringLiteral("sAMAccountName"));
    return n.isEmpty() ? AdsDnErstesRdn(g.text(QStringLiteral("distinguishedName"))).section(u'=', 1) : n;
}

// Why an object lying in a group privileged by its SID (`privilegiert`), or
// else in one marked with adminCount (`markiert`), is protected; empty when
// neither is named. Only the mark makes the latter a protected one: said as
// such, not as a privileged group, so that the administrator can clear a
// stale one.
QString mitgliedGrund(const QString& privilegiert, const QString& markiert)
{
    if (!privilegiert.isEmpty())
        return QStringLiteral("ist Mitglied der privilegierten Gruppe ") + privilegiert;
    if (!markiert.isEmpty())
        return QStringLiteral("ist Mitglied der Gruppe ") + markiert +
               QStringLiteral(", die als geschützt markiert ist ") + adminCountKlammer(markiert);
    return {};
}

// Why an object is protected by the groups `gruppen` it lies in (objectSid,
// adminCount, sAMAccountName, distinguishedName of each): the first group
// privileged by its SID, else the first group marked with adminCount, whose
// mark is named with how to clear it; empty when none.
QString gruppenlisteGrund(const QList<AdsDatensatz>& gruppen)
{
    QString markiert;
    for (const AdsDatensatz& g : gruppen) {
        if (PrivilegierteGruppenSid(AdsSidAusWert(g.wert(QStringLiteral("objectSid")))))
            return mitgliedGrund(gruppenname(g), {});
        if (markiert.isEmpty() && g.wert(QStringLiteral("adminCount")).toLongLong() != 0)
            markiert = gruppenname(g);
    }
    return mitgliedGrund({}, markiert);
}

const QString kGruppenwerte =
    QStringLiteral(";objectSid,adminCount,sAMAccountName,distinguishedName;subtree");
const QString kGruppenwerteMitOberen =
    QStringLiteral(";objectSid,adminCount,sAMAccountName,distinguishedName,memberOf;subtree");

// Why `dn` is protected through the groups it lies in (nesting followed);
// empty when none. `fehler` set when the directory cannot answer.
QString obergruppenGrund(const QString& dn, QString& fehler)
{
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty()) {
        fehler = QStringLiteral("Domäne nicht erreichbar");
        return {};
    }
    const QString filter = QStringLiteral("(&(objectClass=group)(member") + kInKette + AdsFilterEscapen(dn) +
                           QStringLiteral("))");
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;") + filter + kGruppenwerte);
    if (!e.ok()) {
        fehler = e.fehler.text;
        return {};
    }
    return gruppenlisteGrund(e.datensaetze);
}

// One group of the domain as a run read it (PrivilegierteGruppenJeLauf):
// the privileged group (by SID) and the marked one (adminCount) it is or
// lies in, nesting followed; `offen` when its nesting leads to a group not
// read (of another domain), so that it decides nothing.
struct Laufgruppe {
    QString privilegiert, markiert;
    bool offen = false;
};

} // namespace

// The groups one run read: by DN key, and the DN key by SID (upper case).
struct PrivilegierteGruppenJeLauf::Laufgruppen {
    bool gelesen = false;
    QString basis;
    QHash<QString, Laufgruppe> nachDn;
    QHash<QString, QString> dnNachSid;
};

namespace {

using Laufgruppen = PrivilegierteGruppenJeLauf::Laufgruppen;

// The runs open, in the order they were opened: the checks ask the last one.
QList<PrivilegierteGruppenJeLauf*>& offeneLaeufe()
{
    static QList<PrivilegierteGruppenJeLauf*> l;
    return l;
}

// Every group below `basis` in one search, each with the privileged and the
// marked group above it (its memberOf followed upward).
bool laufgruppenLesen(Laufgruppen& l, const QString& basis)
{
    l.gelesen = false;
    l.basis = basis;
    l.nachDn.clear();
    l.dnNachSid.clear();
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;(objectClass=group)") +
                                    kGruppenwerteMitOberen);
    if (!e.ok())
        return false;
    struct Roh {
        QString name;
        bool privilegiert = false, markiert = false;
        QStringList ober;
    };
    QHash<QString, Roh> roh;
    for (const AdsDatensatz& g : e.datensaetze) {
        const QString schluessel = AdsDnSchluessel(g.text(QStringLiteral("distinguishedName")));
        const QString sid = AdsSidAusWert(g.wert(QStringLiteral("objectSid")));
        roh.insert(schluessel, Roh{gruppenname(g), PrivilegierteGruppenSid(sid),
                                   g.wert(QStringLiteral("adminCount")).toLongLong() != 0,
                                   AdsTexteAusWert(g.wert(QStringLiteral("memberOf")))});
        if (!sid.isEmpty())
            l.dnNachSid.insert(sid.toUpper(), schluessel);
    }
    for (auto it = roh.cbegin(); it != roh.cend(); ++it) {
        Laufgruppe g;
        QSet<QString> gesehen;
        QStringList weiter{it.key()};
        while (!weiter.isEmpty()) {
            const QString k = weiter.takeFirst();
            if (gesehen.contains(k))
                continue;
            gesehen.insert(k);
            const auto r = roh.constFind(k);
            if (r == roh.cend()) {
                g.offen = true;
                continue;
            }
            if (r->privilegiert && g.privilegiert.isEmpty())
                g.privilegiert = r->name;
            if (r->markiert && g.markiert.isEmpty())
                g.markiert = r->name;
            for (const QString& ober : r->ober)
                weiter << AdsDnSchluessel(ober);
        }
        l.nachDn.insert(it.key(), g);
    }
    l.gelesen = true;
    return true;
}

// kontogruppenGrund from the groups the open run read: the account's token
// and direct groups looked up there. Nothing when no run is open or its
// groups do not decide: not readable, or the account lies in a group of the
// domain they do not hold (made since, or reached through another domain).
std::optional<QString> laufgruppenGrund(const Objekt& o)
{
    if (offeneLaeufe().isEmpty())
        return std::nullopt;
    Laufgruppen& l = offeneLaeufe().constLast()->gruppen();
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty())
        return std::nullopt;
    if ((!l.gelesen || l.basis.compare(basis, Qt::CaseInsensitive) != 0) && !laufgruppenLesen(l, basis))
        return std::nullopt;
    QList<const Laufgruppe*> gruppen;
    for (const QString& sid : o.token) {
        const QString schluessel = l.dnNachSid.value(sid.toUpper());
        if (!schluessel.isEmpty())
            gruppen << &l.nachDn[schluessel];
        else if (PrivilegierteGruppenSid(sid))
            return mitgliedGrund(sid, {});
        // Only groups of the domain and its builtin ones can make an account
        // privileged; such a SID the run did not read decides anew.
        else if (sid.startsWith(QLatin1String("S-1-5-21-"), Qt::CaseInsensitive) ||
                 sid.startsWith(QLatin1String("S-1-5-32-"), Qt::CaseInsensitive))
            return std::nullopt;
    }
    for (const QString& dn : o.gruppen) {
        const auto g = l.nachDn.constFind(AdsDnSchluessel(dn));
        if (g == l.nachDn.cend())
            return std::nullopt;
        gruppen << &*g;
    }
    QString markiert;
    for (const Laufgruppe* g : std::as_const(gruppen)) {
        if (g->offen)
            return std::nullopt;
        if (!g->privilegiert.isEmpty())
            return mitgliedGrund(g->privilegiert, {});
        if (markiert.isEmpty())
            markiert = g->markiert;
    }
    return mitgliedGrund({}, markiert);
}

// The same for an account, from the groups of its logon token (nested and
// primary ones, read with the account) and its direct groups: looked up in
// the groups of the open run, else those groups read by SID and DN (a short
// indexed search instead of one through every group of the domain). Without
// a token (a directory that builds none) the search.
QString kontogruppenGrund(const Objekt& o, QString& fehler)
{
    if (o.token.isEmpty())
        return obergruppenGrund(o.dn, fehler);
    if (const std::optional<QString> grund = laufgruppenGrund(o))
        return *grund;
    QString terme;
    for (const QString& sid : o.token)
        terme += QStringLiteral("(objectSid=") + sid + u')';
    for (const QString& g : o.gruppen)
        terme += QStringLiteral("(distinguishedName=") + FilterwertEscapen(g, false) + u')';
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty()) {
        fehler = QStringLiteral("Domäne nicht erreichbar");
        return {};
    }
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;(&(objectClass=group)(|") +
                                    terme + QStringLiteral("))") + kGruppenwerteMitOberen);
    if (!e.ok()) {
        fehler = e.fehler.text;
        return {};
    }
    if (QString grund = gruppenlisteGrund(e.datensaetze); !grund.isEmpty())
        return grund;
    // The token follows security groups only: a distribution group nests
    // all the same. A found group lying in a group not found breaks the
    // token's chain, so the full nesting search decides.
    QSet<QString> gefunden;
    for (const AdsDatensatz& g : e.datensaetze)
        gefunden.insert(AdsDnSchluessel(g.text(QStringLiteral("distinguishedName"))));
    for (const AdsDatensatz& g : e.datensaetze)
        for (const QString& ober : AdsTexteAusWert(g.wert(QStringLiteral("memberOf"))))
            if (!gefunden.contains(AdsDnSchluessel(ober)))
                return obergruppenGrund(o.dn, fehler);
    return {};
}

// The reason a group is privileged, itself or through nesting; empty when not.
QString gruppenGrund(const Objekt& g, QString& fehler)
{
    if (PrivilegierteGruppenSid(g.sid))
        return QStringLiteral("ist eine privilegierte Gruppe");
    if (g.adminCount != 0)
        return adminCountGrund(g.name);
    // A group in no group (its memberOf, read with it) is nested into none.
    if (g.gruppen.isEmpty())
        return {};
    return obergruppenGrund(g.dn, fehler);
}

} // namespace

PrivilegierteGruppenJeLauf::PrivilegierteGruppenJeLauf() : m_gruppen(std::make_unique<Laufgruppen>())
{
    offeneLaeufe().append(this);
}

PrivilegierteGruppenJeLauf::~PrivilegierteGruppenJeLauf()
{
    offeneLaeufe().removeOne(this);
}

bool PrivilegierteGruppenSid(const QString& sid)
{
    const QString s = sid.trimmed().toUpper();
    // Administrators, Account, Server, Print and Backup Operators, Replicator.
    static const QStringList fest = {QStringLiteral("S-1-5-32-544"), QStringLiteral("S-1-5-32-548"),
                                     QStringLiteral("S-1-5-32-549"), QStringLiteral("S-1-5-32-550"),
                                     QStringLiteral("S-1-5-32-551"), QStringLiteral("S-1-5-32-552")};
    if (fest.contains(s))
        return true;
    return domaenenSid(s) && privilegierteDomaenenRid(AdsSidRid(s));
}

QString PrivilegierteGruppeVerweigert(const QString& gruppe)
{
    const QString kopf = QStringLiteral("Gruppe ") + anzeigename(gruppe) + QLatin1Char(' ');
    const QString& schluss = kKeineAufnahme;
    Objekt g;
    QString fehler;
    if (!lesen(gruppe, g, fehler))
        return kopf + QStringLiteral("kann nicht geprüft werden (") + fehler + QLatin1Char(')') + schluss;
    if (!g.istGruppe())
        return kopf + QStringLiteral("ist keine Gruppe") + schluss;
    const QString grund = gruppenGrund(g, fehler);
    if (!grund.isEmpty())
        return QStringLiteral("Gruppe ") + g.name + QLatin1Char(' ') + grund + schluss;
    if (!fehler.isEmpty())
        return QStringLiteral("Gruppe ") + g.name + QStringLiteral(" kann nicht geprüft werden (") + fehler +
               QLatin1Char(')') + schluss;
    return {};
}

bool IstPrivilegierteGruppeVerweigert(const QString& ergebnis)
{
    return ergebnis.endsWith(kKeineAufnahme);
}

namespace {

// GeschuetztesObjekt of an object read.
QString geschuetzt(const Objekt& o)
{
    QString fehler;
    const QString kopf = o.name + QLatin1Char(' ');
    // A privileged group says so first, whatever else marks it.
    if (o.istGruppe() && PrivilegierteGruppenSid(o.sid))
        return kopf + QStringLiteral("ist eine privilegierte Gruppe");
    if (o.kritisch)
        return kopf + QStringLiteral("ist ein Systemobjekt der Domäne");
    if (o.adminCount != 0)
        return kopf + adminCountGrund(o.name);
    if (!o.sid.isEmpty() && (!domaenenSid(o.sid) || AdsSidRid(o.sid) < 1000))
        return kopf + QStringLiteral("ist ein vordefiniertes Konto oder eine vordefinierte Gruppe");
    if (!o.istGruppe() && !o.istKonto())
        return {};
    if (o.istKonto() && privilegierteDomaenenRid(o.primaergruppe))
        return kopf + QStringLiteral("hat eine privilegierte primäre Gruppe (") +
               QString::number(o.primaergruppe) + QLatin1Char(')');
    const QString grund = o.istGruppe() ? gruppenGrund(o, fehler) : kontogruppenGrund(o, fehler);
    if (!grund.isEmpty())
        return kopf + grund;
    if (!fehler.isEmpty())
        return kopf + QStringLiteral("kann nicht geprüft werden (") + fehler + QLatin1Char(')');
    return {};
}

} // namespace

QString GeschuetztesObjekt(const QString& objekt)
{
    Objekt o;
    QString fehler;
    if (!lesen(objekt, o, fehler))
        return anzeigename(objekt) + QStringLiteral(" kann nicht geprüft werden (") + fehler +
               QLatin1Char(')');
    return geschuetzt(o);
}

QString KlassengruppeVerweigert(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("kein Gruppenname");
    if (!AdsBekannteSid(n).isEmpty() || AdsBekannteRid(n) >= 0)
        return QStringLiteral("vordefinierte Gruppe");
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty())
        return QStringLiteral("Gruppe kann nicht geprüft werden: Domäne nicht erreichbar");
    const QString filter = QStringLiteral("(&(objectClass=group)(sAMAccountName=") +
                           FilterwertEscapen(n, false) + QStringLiteral("))");
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;") + filter +
                                    QStringLiteral(";ADsPath;subtree"));
    if (!e.ok())
        return QStringLiteral("Gruppe kann nicht geprüft werden: ") + e.fehler.text;
    // An existing group: the privileged-group rule and the protected objects.
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString r = GeschuetztesObjekt(d.text(QStringLiteral("ADsPath")));
        if (!r.isEmpty())
            return r;
    }
    return {};
}

QString KlassengruppeVerweigert(const QString& name, const QString& pfad, const QString& guid, bool* woanders)
{
    if (woanders)
        *woanders = false;
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("kein Gruppenname");
    if (!AdsBekannteSid(n).isEmpty() || AdsBekannteRid(n) >= 0)
        return QStringLiteral("vordefinierte Gruppe");
    const AdsPfad p = AdsPfadZerlegen(pfad.trimmed());
    const QString dn = p.art == AdsPfad::LdapObjekt ? p.dn : pfad.trimmed();
    auto weg = [&](const QString& grund) {
        if (woanders)
            *woanders = true;
        return QStringLiteral("Gruppe ") + n + QStringLiteral(" nicht mehr in ") + dn + QStringLiteral(": ") + grund;
    };
    Objekt o;
    QString fehler;
    if (!lesen(pfad, o, fehler))
        return fehler == QLatin1String("nicht gefunden")
                   ? weg(fehler)
                   : QStringLiteral("Gruppe ") + n + QStringLiteral(" kann nicht geprüft werden (") + fehler +
                         QLatin1Char(')');
    if (!o.istGruppe() || o.name.compare(n, Qt::CaseInsensitive) != 0)
        return weg(QStringLiteral("dort ist ") + o.name);
    if (!guid.isEmpty() && o.guid.compare(guid, Qt::CaseInsensitive) != 0)
        return weg(QStringLiteral("eine andere Gruppe dieses Namens"));
    return geschuetzt(o);
}
