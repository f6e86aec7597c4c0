// The provider behaviour on top of the current backend: binding by path,
// the property cache with Put/PutEx/SetInfo, user, group and WinNT
// properties, containers and the two search dialects.
#include "platform/adsi/ads.h"
#include "platform/adsi/adsfilter.h"
#include "platform/adsi/adsnamen.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <optional>

void AdsFehlerMerken(const AdsFehler& f); // adswerte.cpp

// The state behind an AdsObjekt, held through a shared_ptr. An entry moves between three states:
// new (neu, known only here), not loaded, and loaded (geladen, cache filled). Reads are answered
// from the cache; writes go to the cache and, for existing entries, to the list of pending changes
// that SetInfo sends.
class AdsObjektDaten {
public:
    enum Art {
        Leer,
        LdapNamespace,
        Ldap,
        RootDse,
        WinntNamespace,
        WinntDomaene,
        WinntKonto,
        WinntFreigaben,
        WinntFreigabe
    };
    // Leer marks an object that is not bound; gueltig() tests nothing else.
    Art art = Leer;
    AdsFehler fehler;
    QString pfad;
    QString server;      // LDAP server part; WinNT: server of shares
    QString dn;          // the directory entry behind LDAP and WinNT objects
    QString domaene;     // WinNT: domain name
    QString name;        // WinNT: account or share name
    QString winntKlasse; // "User", "Group", "Computer"
    QString neueKlasse;  // class given to Create
    // While this is set, the directory has no such entry: laden reads nothing and the cache is the
    // only source. SetInfo clears it after a successful add.
    bool neu = false;
    // The password the add of a new object carries (SetPassword before SetInfo).
    std::optional<QString> kennwortBeimAnlegen;
    // False makes the next read fetch the entry. Methods that write to the directory reset it, so
    // values the server changed itself become visible.
    bool geladen = false;
    AdsAttributliste cache;
    // Changes to an existing entry in the order they were made. A new entry leaves this empty, as
    // its whole cache is sent with the add.
    QList<AdsAenderung> offen;
    AdsFreigabe freigabe;
    bool freigabeGeaendert = false;
};

namespace {

using D = AdsObjektDaten;

// The backend is asked for on each use and not kept in the objects. Callers dereference the result
// directly, so one must be in place before the first call that reaches the directory.
AdsBackend* be()
{
    return AdsBackendAktuell();
}

// Stores the error in the object and passes it to AdsFehlerMerken. It returns false so that bool
// methods can fail in one statement; methods with another result call it and return an empty
// value.
bool scheitern(D* d, const AdsFehler& f)
{
    d->fehler = f;
    AdsFehlerMerken(f);
    return false;
}

bool scheitern(D* d, qint32 nummer, const QString& zusatz = {})
{
    return scheitern(d, AdsFehlerMachen(nummer, zusatz));
}

// The kind stays Leer, so gueltig() is false while the object still tells the reason through
// Fehler().
AdsObjekt fehlerObjekt(const AdsFehler& f)
{
    auto d = std::make_shared<D>();
    scheitern(d.get(), f);
    return AdsObjekt(d);
}

// Brings any value into list form for PutEx. No value and empty text both become an empty list,
// which attrSetzen turns into a removal of the attribute.
QVariantList alsListe(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int t = v.metaType().id();
    if (t == QMetaType::QVariantList)
        return v.toList();
    if (t == QMetaType::QStringList) {
        QVariantList l;
        for (const QString& s : v.toStringList())
            l << s;
        return l;
    }
    if (t == QMetaType::QString && v.toString().isEmpty())
        return {};
    return {v};
}

// The reverse step for Get: no value gives an invalid QVariant, one value comes bare, and only
// several come as a list. Callers that always need a list use GetEx.
QVariant ausgabe(const QVariantList& werte)
{
    if (werte.isEmpty())
        return {};
    if (werte.size() == 1)
        return werte.first();
    return werte;
}

// Repeats a change on the local copy, so reads show it before it is saved. A removal without
// values clears the attribute. Values are matched by QVariant equality, so texts must agree in
// case too.
void anwenden(AdsAttributliste& cache, const AdsAenderung& a)
{
    QVariantList w = cache.werte(a.attribut);
    switch (a.art) {
    case AdsAenderung::Ersetzen: w = a.werte; break;
    case AdsAenderung::Hinzufuegen: w << a.werte; break;
    case AdsAenderung::Entfernen:
        if (a.werte.isEmpty())
            w.clear();
        for (const QVariant& v : a.werte)
            w.removeAll(v);
        break;
    }
    cache.setzen(a.attribut, w);
}

// The kinds backed by a directory entry that can be changed. RootDSE is missing on purpose: it can
// be read, but SetInfo has nothing to write there.
bool istLdapArtig(const D* d)
{
    return d->art == D::Ldap || d->art == D::WinntKonto || d->art == D::WinntDomaene;
}

// Loads the entry into the cache, keeping changes not yet saved.
bool laden(D* d)
{
    // Every read of an attribute comes through here, so the entry is fetched once at most until
    // something resets the flag. A new entry counts as loaded because the server has nothing to
    // offer.
    if (d->geladen || d->neu)
        return true;
    AdsAttributliste a;
    AdsFehler f;
    if (d->art == D::RootDse)
        f = be()->rootDse(d->server, a);
    else
        f = be()->lesen(d->server, d->dn, a);
    // A failed read leaves cache and flag as they were, so the next access tries again.
    if (f)
        return scheitern(d, f);
    // The pending changes are laid over the fresh entry. Without this, a reload after SetPassword,
    // say, would hide values already put but not yet saved.
    for (const AdsAenderung& x : d->offen)
        anwenden(a, x);
    d->cache = a;
    d->geladen = true;
    return true;
}

QVariantList attrLesen(D* d, const QString& name, bool* da = nullptr)
{
    // Set to true only at the very end, so it tells a present attribute from a failed load and a
    // missing attribute. Success does not clear an earlier error of the object; callers must go by
    // this flag, not by the error number.
    if (da)
        *da = false;
    if (!laden(d))
        return {};
    // An entry the read span kept after its move comes without its security
    // descriptor (the new place changes what it inherits): asked for alone.
    if (!d->cache.enthaelt(name) && d->art == D::Ldap &&
        name.compare(QLatin1String("nTSecurityDescriptor"), Qt::CaseInsensitive) == 0) {
        AdsLdapSuche s;
        s.basisDn = d->dn;
        s.bereich = AdsBereich::Basis;
        s.attribute = {QStringLiteral("nTSecurityDescriptor")};
        QList<AdsAttributliste> t;
        // A read the server refused is that error, not a missing value.
        if (AdsFehler f = be()->suchen(d->server, s, t)) {
            scheitern(d, f);
            return {};
        }
        if (!t.isEmpty() && t.first().enthaelt(name))
            d->cache.setzen(name, t.first().werte(name));
    }
    if (!d->cache.enthaelt(name)) {
        scheitern(d, AdsHr::EigenschaftFehlt, name);
        return {};
    }
    if (da)
        *da = true;
    return d->cache.werte(name);
}

bool attrAendern(D* d, AdsAenderung::Art art, const QString& name, const QVariantList& werte)
{
    AdsAenderung a{art, name, werte};
    // Works without loading the entry first. If the cache is not filled yet, laden applies the
    // pending list to the entry when it arrives. Nothing reaches the server before SetInfo.
    if (!d->neu) {
        // A replace (or a removal of every value) makes the attribute's earlier
        // pending changes void: they are dropped, so one commit never names an
        // attribute twice with the same effect.
        if (art == AdsAenderung::Ersetzen || (art == AdsAenderung::Entfernen && werte.isEmpty()))
            d->offen.removeIf([&name](const AdsAenderung& x) {
                return x.attribut.compare(name, Qt::CaseInsensitive) == 0;
            });
        d->offen << a;
    }
    anwenden(d->cache, a);
    return true;
}

bool attrSetzen(D* d, const QString& name, const QVariantList& werte)
{
    // An empty list is sent as a removal of all values rather than as a replacement with nothing.
    return attrAendern(d, werte.isEmpty() ? AdsAenderung::Entfernen : AdsAenderung::Ersetzen, name, werte);
}

qint64 zahlLesen(D* d, const QString& name, bool* ok)
{
    // Returns 0 on failure, which is also a valid value of most numeric attributes; the caller has
    // to check ok.
    bool da = false;
    const QVariantList w = attrLesen(d, name, &da);
    *ok = da && !w.isEmpty();
    return *ok ? w.first().toLongLong() : 0;
}

AdsSystemInfo info()
{
    return be()->systemInfo({});
}

bool istDomaene(const QString& name, const AdsSystemInfo& i)
{
    // Both names of the domain are accepted, for example "SCHULE" and "schule.local", without
    // regard to case.
    return name.compare(i.DomainShortName, Qt::CaseInsensitive) == 0 ||
           name.compare(i.DomainDNSName, Qt::CaseInsensitive) == 0;
}

QString winntKlasseVon(const AdsAttributliste& a)
{
    const QVariantList k = a.werte(QStringLiteral("objectClass"));
    auto hat = [&](const char16_t* n) {
        for (const QVariant& v : k)
            if (v.toString().compare(QString::fromUtf16(n), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The order matters: in Active Directory a computer entry also carries the class user, so
    // testing user first would turn every computer into a user. An empty result means that the
    // entry is no WinNT account, and callers skip it.
    if (hat(u"computer"))
        return QStringLiteral("Computer");
    if (hat(u"group"))
        return QStringLiteral("Group");
    if (hat(u"user"))
        return QStringLiteral("User");
    return {};
}

AdsObjekt ldapObjekt(const QString& server, const AdsAttributliste& eintrag)
{
    // Builds a bound object from an entry already read, which spares a second read. The entry must
    // contain distinguishedName, since DN and path are taken from it.
    auto d = std::make_shared<D>();
    d->art = D::Ldap;
    d->server = server;
    d->dn = eintrag.erster(QStringLiteral("distinguishedName")).toString();
    d->pfad = AdsLdapPfad(server, d->dn);
    d->cache = eintrag;
    d->geladen = true;
    return AdsObjekt(d);
}

AdsObjekt winntObjekt(const QString& domaene, const AdsAttributliste& eintrag)
{
    auto d = std::make_shared<D>();
    d->art = D::WinntKonto;
    d->dn = eintrag.erster(QStringLiteral("distinguishedName")).toString();
    d->winntKlasse = winntKlasseVon(eintrag);
    QString n = eintrag.erster(QStringLiteral("sAMAccountName")).toString();
    if (d->winntKlasse == u"Computer" && n.endsWith(u'$'))
        n.chop(1);
    d->name = n;
    d->domaene = domaene;
    d->pfad = QStringLiteral("WinNT://") + domaene + u'/' + n;
    d->cache = eintrag;
    d->geladen = true;
    return AdsObjekt(d);
}

// Finds a domain account by its account name; klasse "user", "group",
// "computer" or empty (any).
AdsFehler kontoSuchen(const QString& name, const QString& klasse, const AdsSystemInfo& i,
                      AdsAttributliste& aus)
{
    const QString kl = klasse.toLower();
    // Without a class both spellings are tried, the plain name first: "PC01" looks for an account
    // PC01 and then for PC01$, so a user wins over a computer of the same name.
    QStringList namen;
    if (kl == u"computer")
        namen << name + u'$';
    else if (kl.isEmpty())
        namen << name << name + u'$';
    else
        namen << name;
    // The error depends on the class asked for, so a missing group, computer and user can be told
    // apart.
    const qint32 nichtDa = kl == u"group"      ? AdsHr::GruppeFehlt
                           : kl == u"computer" ? AdsHr::NetzpfadFehlt
                                               : AdsHr::BenutzerFehlt;
    // A name with "*" is refused here. After escaping it would be an ordinary character, not a
    // wildcard, and no search is spent on it.
    if (name.isEmpty() || name.contains(u'*'))
        return AdsFehlerMachen(nichtDa, name);
    for (const QString& n : namen) {
        AdsLdapSuche s;
        s.basisDn = i.DomainDN;
        s.filter = QStringLiteral("(sAMAccountName=") + AdsFilterEscapen(n) + u')';
        QList<AdsAttributliste> t;
        if (AdsFehler f = be()->suchen({}, s, t))
            return f;
        for (const AdsAttributliste& a : t) {
            // Entries of other classes are passed over, not reported: looking for the user "x"
            // when x is a group ends in the error for a missing user.
            const QString wk = winntKlasseVon(a).toLower();
            if (wk.isEmpty())
                continue;
            // A server may match the name with blanks around it dropped; the
            // account name must be the one asked for.
            if (a.erster(QStringLiteral("sAMAccountName")).toString().compare(n, Qt::CaseInsensitive) != 0)
                continue;
            if (kl.isEmpty() || kl == wk) {
                aus = a;
                return {};
            }
        }
    }
    return AdsFehlerMachen(nichtDa, name);
}

// The DN of a member given by an LDAP or WinNT path.
AdsFehler mitgliedDn(const QString& pfad, QString& dn)
{
    // Binding accepts both path forms and proves that the member exists before the group is
    // changed.
    const AdsObjekt o = AdsBinden(pfad);
    if (!o.gueltig())
        return o.Fehler();
    dn = o.DistinguishedName();
    // Bound objects such as namespaces and shares have no DN and cannot be members.
    if (dn.isEmpty())
        return AdsFehlerMachen(AdsHr::UngueltigerPfad, pfad);
    return {};
}

qint64 gruppenRid(D* d)
{
    bool da = false;
    const QVariantList sid = attrLesen(d, QStringLiteral("objectSid"), &da);
    // The SID is only probed here. A group without one gives -1 and should not look like a failed
    // call, so the error is cleared.
    d->fehler = {};
    if (!da || sid.isEmpty())
        return -1;
    return AdsSidRid(AdsSidText(sid.first().toByteArray()));
}

// Takes a path apart and picks the binding for its kind. Namespaces need no server and return at
// once; LDAP paths are read directly; WinNT paths are first translated into a domain, an account
// or a share. An error comes back as an unbound object carrying the reason.
AdsObjekt binden(const QString& pfad, const QString& benutzer, const QString& passwort, bool mitAnmeldung)
{
    const AdsPfad p = AdsPfadZerlegen(pfad);
    auto d = std::make_shared<D>();
    d->pfad = pfad.trimmed();
    switch (p.art) {
    case AdsPfad::Ungueltig: return fehlerObjekt(AdsFehlerMachen(AdsHr::UngueltigerPfad, pfad));
    case AdsPfad::LdapNamespace:
        d->art = D::LdapNamespace;
        d->pfad = QStringLiteral("LDAP:");
        return AdsObjekt(d);
    case AdsPfad::WinntNamespace:
        d->art = D::WinntNamespace;
        d->pfad = QStringLiteral("WinNT:");
        return AdsObjekt(d);
    default: break;
    }
    // The logon comes before the first read, so that the read already runs under the given user.
    if (mitAnmeldung) {
        if (AdsFehler f = be()->anmelden(p.server, benutzer, passwort))
            return fehlerObjekt(f);
    }
    if (p.art == AdsPfad::LdapObjekt || p.art == AdsPfad::LdapRootDse) {
        d->art = p.art == AdsPfad::LdapObjekt ? D::Ldap : D::RootDse;
        d->server = p.server;
        d->dn = p.dn;
        // Loads at once, so a missing entry fails on binding and not on the first property.
        if (!laden(d.get()))
            return fehlerObjekt(d->fehler);
        if (d->art == D::Ldap)
            d->pfad = AdsLdapPfad(p.server, p.dn);
        return AdsObjekt(d);
    }
    const AdsSystemInfo i = info();
    if (p.art == AdsPfad::WinntFreigaben || p.art == AdsPfad::WinntFreigabe) {
        if (!p.domaene.isEmpty() && !istDomaene(p.domaene, i))
            return fehlerObjekt(AdsFehlerMachen(AdsHr::KeineDomaene, p.domaene));
        // The source of shares may be missing; that is reported like a server that cannot be
        // reached.
        AdsFreigabenQuelle* q = AdsFreigabenQuelleAktuell();
        if (!q)
            return fehlerObjekt(AdsFehlerMachen(AdsHr::NetzpfadFehlt, p.server));
        QList<AdsFreigabe> liste;
        // The list is read even when only the share container is wanted, so an unreachable server
        // already fails here.
        if (AdsFehler f = q->liste(p.server, liste))
            return fehlerObjekt(f);
        d->server = p.server;
        d->domaene = p.domaene;
        if (p.art == AdsPfad::WinntFreigaben) {
            d->art = D::WinntFreigaben;
            return AdsObjekt(d);
        }
        for (const AdsFreigabe& f : liste)
            if (f.name.compare(p.name, Qt::CaseInsensitive) == 0) {
                d->art = D::WinntFreigabe;
                d->freigabe = f;
                d->name = f.name;
                return AdsObjekt(d);
            }
        return fehlerObjekt(AdsFehlerMachen(AdsHr::FreigabeFehlt, p.name));
    }
    if (p.art == AdsPfad::WinntDomaene) {
        // The domain controller's own container holds the domain's accounts,
        // as its account paths do (see below).
        if (!istDomaene(p.domaene, i) &&
            (i.PDC.isEmpty() || p.domaene.compare(i.PDC, Qt::CaseInsensitive) != 0))
            return fehlerObjekt(AdsFehlerMachen(AdsHr::KeineDomaene, p.domaene));
        d->art = D::WinntDomaene;
        d->domaene = i.DomainShortName;
        d->dn = i.DomainDN;
        d->pfad = QStringLiteral("WinNT://") + i.DomainShortName;
        if (!laden(d.get()))
            return fehlerObjekt(d->fehler);
        return AdsObjekt(d);
    }
    QString domaene = p.domaene, name = p.name, klasse = p.klasse;
    if (p.art == AdsPfad::WinntComputer) {
        // The kind already says computer, so the class is set to match; kontoSuchen then looks for
        // the name with "$" only.
        klasse = QStringLiteral("computer");
        if (domaene.isEmpty())
            domaene = i.DomainShortName;
    }
    if (p.art == AdsPfad::WinntLokal) {
        // domain/computer/name: the computer's own accounts.
        if (!istDomaene(domaene, i))
            return fehlerObjekt(AdsFehlerMachen(AdsHr::KeineDomaene, domaene));
        // From here on the computer stands in the place of the domain, so both
        // "domain/computer/name" and "computer/name" pass through the same check below.
        domaene = p.server;
    }
    if (!istDomaene(domaene, i)) {
        // A computer's own accounts: the domain controller has none but the
        // domain's; other computers are not reached from here.
        AdsAttributliste rechner;
        // A result that converts to true is an error: no computer of that name exists. For a
        // three-part path the domain was already confirmed, so the computer is at fault; for two
        // parts the name is reported as an unknown domain.
        if (kontoSuchen(domaene, QStringLiteral("computer"), i, rechner))
            return fehlerObjekt(AdsFehlerMachen(
                p.art == AdsPfad::WinntLokal ? AdsHr::NetzpfadFehlt : AdsHr::KeineDomaene, domaene));
        if (domaene.compare(i.PDC, Qt::CaseInsensitive) != 0)
            return fehlerObjekt(AdsFehlerMachen(AdsHr::RpcNichtVerfuegbar, domaene));
    }
    AdsAttributliste eintrag;
    if (AdsFehler f = kontoSuchen(name, klasse, i, eintrag))
        return fehlerObjekt(f);
    return winntObjekt(i.DomainShortName, eintrag);
}

// Values of the WinNT properties that differ from the directory attributes.
struct WinntName {
    const char16_t* winnt;
    const char16_t* ldap;
};
const WinntName winntNamen[] = {
    {u"FullName", u"displayName"},
    {u"userFlags", u"userAccountControl"},
    {u"LoginScript", u"scriptPath"},
    {u"Profile", u"profilePath"},
    {u"HomeDirDrive", u"homeDrive"},
    {u"LoginHours", u"logonHours"},
    {u"BadPasswordAttempts", u"badPwdCount"},
    {u"OperatingSystem", u"operatingSystem"},
    {u"OperatingSystemVersion", u"operatingSystemVersion"},
};

// A name not in the table is returned unchanged, so WinNT accounts also accept directory attribute
// names directly.
QString winntZuLdap(const QString& n)
{
    for (const WinntName& w : winntNamen)
        if (n.compare(QString::fromUtf16(w.winnt), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(w.ldap);
    return n;
}

// Links a WinNT policy name to the attribute of the domain entry. GetEx and PutEx both use the
// table, so a new row can be read and written at once; the flag decides whether they convert
// units.
struct Richtlinie {
    const char16_t* winnt;
    const char16_t* ldap;
    bool dauer; // negative 100-ns intervals <-> seconds
};
const Richtlinie richtlinien[] = {
    {u"MinPasswordLength", u"minPwdLength", false},
    {u"PasswordHistoryLength", u"pwdHistoryLength", false},
    {u"MaxBadPasswordsAllowed", u"lockoutThreshold", false},
    {u"MaxPasswordAge", u"maxPwdAge", true},
    {u"MinPasswordAge", u"minPwdAge", true},
    {u"AutoUnlockInterval", u"lockoutDuration", true},
    {u"LockoutObservationInterval", u"lockOutObservationWindow", true},
};

const Richtlinie* richtlinie(const QString& n)
{
    for (const Richtlinie& r : richtlinien)
        if (n.compare(QString::fromUtf16(r.winnt), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- AdsObjekt

AdsObjekt::AdsObjekt() : d(std::make_shared<D>())
{
    // An object made without binding carries this error from the start, so reading its error
    // number does not suggest success.
    d->fehler = AdsFehlerMachen(AdsHr::NichtGebunden);
}

AdsObjekt::AdsObjekt(std::shared_ptr<AdsObjektDaten> daten) : d(std::move(daten)) {}

bool AdsObjekt::gueltig() const
{
    return d->art != D::Leer;
}
qint32 AdsObjekt::Fehlernummer() const
{
    return d->fehler.nummer;
}
QString AdsObjekt::Fehlertext() const
{
    return d->fehler.text;
}
AdsFehler AdsObjekt::Fehler() const
{
    return d->fehler;
}
void AdsObjekt::FehlerLoeschen()
{
    // An unbound object keeps its error, as it is the only thing that tells why binding failed.
    if (gueltig())
        d->fehler = {};
}

QString AdsObjekt::ADsPath() const
{
    return d->pfad;
}

QString AdsObjekt::Name() const
{
    switch (d->art) {
    // LDAP objects give the whole first RDN, "CN=Anna", while the WinNT kinds give the bare name.
    case D::Ldap: return AdsDnErstesRdn(d->dn);
    case D::RootDse: return QStringLiteral("RootDSE");
    case D::LdapNamespace: return QStringLiteral("LDAP:");
    case D::WinntNamespace: return QStringLiteral("WinNT:");
    case D::WinntDomaene: return d->domaene;
    case D::WinntKonto:
    case D::WinntFreigabe: return d->name;
    case D::WinntFreigaben: return QStringLiteral("LanmanServer");
    default: return {};
    }
}

QString AdsObjekt::Class() const
{
    switch (d->art) {
    case D::Ldap: {
        // A new entry cannot be read yet, so the class handed to Create is returned.
        if (d->neu)
            return d->neueKlasse;
        if (!laden(d.get()))
            return {};
        const QVariantList k = d->cache.werte(QStringLiteral("objectClass"));
        // Active Directory lists objectClass from the general to the specific class, top first, so
        // the last value is the actual one.
        return k.isEmpty() ? QString() : k.last().toString();
    }
    case D::LdapNamespace:
    case D::WinntNamespace: return QStringLiteral("Namespace");
    case D::WinntDomaene: return QStringLiteral("Domain");
    case D::WinntKonto: return d->winntKlasse;
    case D::WinntFreigabe: return QStringLiteral("FileShare");
    case D::WinntFreigaben: return QStringLiteral("FileService");
    default: return {};
    }
}

QString AdsObjekt::Parent() const
{
    switch (d->art) {
    case D::Ldap: {
        const QString e = AdsDnEltern(d->dn);
        // A DN with one part has no parent DN; the namespace stands above it.
        return e.isEmpty() ? QStringLiteral("LDAP:") : AdsLdapPfad(d->server, e);
    }
    case D::RootDse: return QStringLiteral("LDAP:");
    case D::WinntDomaene: return QStringLiteral("WinNT:");
    case D::WinntKonto: return QStringLiteral("WinNT://") + d->domaene;
    case D::WinntFreigabe: {
        const int s = d->pfad.lastIndexOf(u'/');
        return d->pfad.left(s);
    }
    case D::WinntFreigaben: {
        const int s = d->pfad.lastIndexOf(u'/');
        return d->pfad.left(s);
    }
    default: return {};
    }
}

QString AdsObjekt::DistinguishedName() const
{
    // Empty for kinds without a directory entry, which mitgliedDn uses to refuse them as members.
    return d->art == D::Ldap || d->art == D::WinntKonto || d->art == D::WinntDomaene ? d->dn : QString();
}

QString AdsObjekt::Provider() const
{
    switch (d->art) {
    case D::Ldap:
    case D::RootDse:
    case D::LdapNamespace: return QStringLiteral("LDAP");
    case D::Leer: return {};
    default: return QStringLiteral("WinNT");
    }
}

QVariantList AdsObjekt::GetEx(const QString& nameEin)
{
    // Names are resolved in the order of the blocks below: values of a share, policies of a
    // domain, computed values of an account, and last the plain attribute from the cache. An empty
    // list can mean failure; the error number tells.
    D* x = d.get();
    if (!gueltig()) {
        scheitern(x, AdsHr::NichtGebunden);
        return {};
    }
    const QString n = nameEin.trimmed();
    if (n.compare(u"ADsPath", Qt::CaseInsensitive) == 0)
        return {d->pfad};
    // Shares are no directory entries; their values come from the share record read on binding or
    // by GetInfo, never from the attribute cache.
    if (d->art == D::WinntFreigabe) {
        if (n.compare(u"path", Qt::CaseInsensitive) == 0)
            return {d->freigabe.pfad};
        if (n.compare(u"description", Qt::CaseInsensitive) == 0)
            return {d->freigabe.beschreibung};
        if (n.compare(u"MaxUserCount", Qt::CaseInsensitive) == 0)
            return {d->freigabe.maxBenutzer};
        if (n.compare(u"Name", Qt::CaseInsensitive) == 0)
            return {d->freigabe.name};
        if (n.compare(u"CurrentUserCount", Qt::CaseInsensitive) == 0)
            return {0};
        if (n.compare(u"HostComputer", Qt::CaseInsensitive) == 0)
            return {QStringLiteral("WinNT://") + (d->domaene.isEmpty() ? QString() : d->domaene + u'/') +
                    d->server};
        scheitern(x, AdsHr::EigenschaftFehlt, n);
        return {};
    }
    if (d->art == D::WinntDomaene) {
        if (const Richtlinie* r = richtlinie(n)) {
            bool ok = false;
            qint64 w = zahlLesen(x, QString::fromUtf16(r->ldap), &ok);
            if (!ok)
                return {};
            // Durations are stored as negative counts of 100 ns: -36288000000000 becomes 3628800
            // seconds, or 42 days. The smallest 64-bit number stands for "never" and becomes -1;
            // it is tested first because its negation would overflow.
            if (r->dauer)
                w = w == static_cast<qint64>(0x8000000000000000ULL) ? -1 : -w / 10000000;
            return {QVariant::fromValue<qlonglong>(w)};
        }
        if (n.compare(u"Name", Qt::CaseInsensitive) == 0)
            return {d->domaene};
    }
    if (d->art == D::WinntKonto) {
        if (n.compare(u"Name", Qt::CaseInsensitive) == 0)
            return {d->name};
        if (n.compare(u"PasswordExpired", Qt::CaseInsensitive) == 0) {
            return {PasswordExpired() ? 1 : 0};
        }
        if (n.compare(u"AccountDisabled", Qt::CaseInsensitive) == 0)
            return {AccountDisabled()};
        if (n.compare(u"IsAccountLocked", Qt::CaseInsensitive) == 0)
            return {IsAccountLocked()};
        if (n.compare(u"AccountExpirationDate", Qt::CaseInsensitive) == 0)
            return {AccountExpirationDate()};
        if (n.compare(u"LoginWorkstations", Qt::CaseInsensitive) == 0) {
            QVariantList l;
            for (const QString& s : LoginWorkstations())
                l << s;
            return l;
        }
        if (n.compare(u"MaxStorage", Qt::CaseInsensitive) == 0)
            return {-1};
        if (n.compare(u"PasswordAge", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 p = zahlLesen(x, QStringLiteral("pwdLastSet"), &ok);
            if (!ok)
                return {};
            // Both times count 100 ns steps, so the difference divided by 10000000 gives seconds.
            // A pwdLastSet of 0 holds no time, and the age is then given as 0.
            const qint64 jetzt = AdsFiletimeAusDatum(QDateTime::currentDateTimeUtc());
            return {QVariant::fromValue<qlonglong>(p > 0 ? (jetzt - p) / 10000000 : 0)};
        }
        const QVariantList w = attrLesen(x, winntZuLdap(n));
        return w;
    }
    // These kinds have no attributes. Without this exit, attrLesen would ask the backend for an
    // entry with an empty DN.
    if (d->art == D::LdapNamespace || d->art == D::WinntNamespace || d->art == D::WinntFreigaben) {
        scheitern(x, AdsHr::EigenschaftFehlt, n);
        return {};
    }
    return attrLesen(x, n);
}

QVariant AdsObjekt::Get(const QString& name)
{
    return ausgabe(GetEx(name));
}

bool AdsObjekt::PutEx(int steuerung, const QString& nameEin, const QVariant& wert)
{
    D* x = d.get();
    if (!gueltig())
        return scheitern(x, AdsHr::NichtGebunden);
    const QString n = nameEin.trimmed();
    // From here the value is a list in all cases; an empty one means "no value" in each branch
    // below.
    QVariantList werte = alsListe(wert);
    if (d->art == D::WinntFreigabe) {
        // The values of a share are single, so adding or removing one value of several makes no
        // sense for them.
        if (steuerung != AdsPutEx::Ersetzen && steuerung != AdsPutEx::Leeren)
            return scheitern(x, AdsHr::UngueltigerParameter);
        const QVariant w = werte.isEmpty() ? QVariant() : werte.first();
        if (n.compare(u"path", Qt::CaseInsensitive) == 0)
            d->freigabe.pfad = w.toString();
        else if (n.compare(u"description", Qt::CaseInsensitive) == 0)
            d->freigabe.beschreibung = w.toString();
        else if (n.compare(u"MaxUserCount", Qt::CaseInsensitive) == 0)
            d->freigabe.maxBenutzer = w.isValid() ? w.toInt() : -1;
        else
            return scheitern(x, AdsHr::EigenschaftUnbekannt, n);
        // Only marks the record as changed; SetInfo writes it as a whole.
        d->freigabeGeaendert = true;
        return true;
    }
    if (!istLdapArtig(x))
        return scheitern(x, AdsHr::EigenschaftUnbekannt, n);
    QString attr = n;
    if (d->art == D::WinntDomaene) {
        if (const Richtlinie* r = richtlinie(n)) {
            attr = QString::fromUtf16(r->ldap);
            // The reverse of the conversion in GetEx: 3628800 seconds become -36288000000000, and
            // any negative input becomes the value for "never".
            if (r->dauer)
                for (QVariant& v : werte) {
                    const qint64 s = v.toLongLong();
                    v = QVariant::fromValue<qlonglong>(s < 0 ? static_cast<qint64>(0x8000000000000000ULL)
                                                             : -s * 10000000);
                }
        }
    }
    if (d->art == D::WinntKonto) {
        // Computed properties go to their setters, which know the attribute and its coding. An
        // empty value counts as false, or as no date.
        if (n.compare(u"PasswordExpired", Qt::CaseInsensitive) == 0)
            return setPasswordExpired(!werte.isEmpty() && werte.first().toLongLong() != 0);
        if (n.compare(u"AccountDisabled", Qt::CaseInsensitive) == 0)
            return setAccountDisabled(!werte.isEmpty() && werte.first().toBool());
        if (n.compare(u"IsAccountLocked", Qt::CaseInsensitive) == 0)
            return setIsAccountLocked(!werte.isEmpty() && werte.first().toBool());
        if (n.compare(u"AccountExpirationDate", Qt::CaseInsensitive) == 0)
            return setAccountExpirationDate(werte.isEmpty() ? QDateTime() : werte.first().toDateTime());
        if (n.compare(u"LoginWorkstations", Qt::CaseInsensitive) == 0) {
            QStringList l;
            for (const QVariant& v : werte)
                l << v.toString();
            return setLoginWorkstations(l);
        }
        attr = winntZuLdap(n);
    }
    switch (steuerung) {
    case AdsPutEx::Leeren: return attrAendern(x, AdsAenderung::Entfernen, attr, {});
    case AdsPutEx::Ersetzen: return attrSetzen(x, attr, werte);
    case AdsPutEx::Anhaengen:
        // Without values there is nothing to add. For the removal below the check matters more: a
        // pending removal with an empty list would delete every value of the attribute.
        if (werte.isEmpty())
            return scheitern(x, AdsHr::UngueltigerParameter, attr);
        return attrAendern(x, AdsAenderung::Hinzufuegen, attr, werte);
    case AdsPutEx::Entfernen:
        if (werte.isEmpty())
            return scheitern(x, AdsHr::UngueltigerParameter, attr);
        return attrAendern(x, AdsAenderung::Entfernen, attr, werte);
    default: return scheitern(x, AdsHr::UngueltigerParameter);
    }
}

bool AdsObjekt::Put(const QString& name, const QVariant& wert)
{
    return PutEx(AdsPutEx::Ersetzen, name, wert);
}

bool AdsObjekt::GetInfo()
{
    D* x = d.get();
    if (!gueltig())
        return scheitern(x, AdsHr::NichtGebunden);
    // A new entry exists only in the cache, and a reload would have nothing to read.
    if (d->neu)
        return scheitern(x, AdsHr::KeinObjekt, d->dn);
    if (d->art == D::WinntFreigabe) {
        AdsFreigabenQuelle* q = AdsFreigabenQuelleAktuell();
        QList<AdsFreigabe> liste;
        if (!q)
            return scheitern(x, AdsHr::NetzpfadFehlt, d->server);
        if (AdsFehler f = q->liste(d->server, liste))
            return scheitern(x, f);
        for (const AdsFreigabe& f : liste)
            if (f.name.compare(d->name, Qt::CaseInsensitive) == 0) {
                d->freigabe = f;
                // The fresh record replaces the local one, so unsaved changes to the share are
                // gone.
                d->freigabeGeaendert = false;
                return true;
            }
        return scheitern(x, AdsHr::FreigabeFehlt, d->name);
    }
    if (!istLdapArtig(x) && d->art != D::RootDse)
        return true;
    // Unlike laden, this drops the pending changes first: GetInfo returns to the state of the
    // server. They stay dropped even if the read then fails.
    d->offen.clear();
    d->geladen = false;
    return laden(x);
}

bool AdsObjekt::SetInfo()
{
    D* x = d.get();
    if (!gueltig())
        return scheitern(x, AdsHr::NichtGebunden);
    if (d->art == D::WinntFreigabe) {
        if (!d->freigabeGeaendert)
            return true;
        AdsFreigabenQuelle* q = AdsFreigabenQuelleAktuell();
        if (!q)
            return scheitern(x, AdsHr::NetzpfadFehlt, d->server);
        if (AdsFehler f = q->schreiben(d->server, d->freigabe))
            return scheitern(x, f);
        d->freigabeGeaendert = false;
        return true;
    }
    if (!istLdapArtig(x))
        return true;
    // The add sends the whole cache, including objectClass and all that was put since Create. If
    // it fails, nothing is reset, so the caller can correct a value and call SetInfo again.
    if (d->neu) {
        AdsAttributliste a = d->cache;
        if (AdsFehler f = d->kennwortBeimAnlegen
                              ? be()->anlegenMitKennwort(d->server, d->dn, a, *d->kennwortBeimAnlegen)
                              : be()->anlegen(d->server, d->dn, a))
            return scheitern(x, f);
        // The password has served its purpose and is not kept in the object any longer.
        d->kennwortBeimAnlegen.reset();
        d->neu = false;
        d->offen.clear();
        // The server adds attributes of its own when it creates an entry, so the next read fetches
        // the complete one.
        d->geladen = false;
        return true;
    }
    if (d->offen.isEmpty())
        return true;
    // All pending changes go out in one call. They are cleared only after success, so a failed
    // save can be repeated.
    if (AdsFehler f = be()->aendern(d->server, d->dn, d->offen))
        return scheitern(x, f);
    d->offen.clear();
    d->geladen = false;
    return true;
}

QStringList AdsObjekt::Eigenschaften()
{
    if (d->art == D::WinntFreigabe)
        return {QStringLiteral("Name"), QStringLiteral("path"), QStringLiteral("description"),
                QStringLiteral("MaxUserCount")};
    if (!laden(d.get()))
        return {};
    return d->cache.namen();
}

// ---------------------------------------------------------------- containers

AdsObjekt AdsObjekt::Create(const QString& klasse, const QString& rdnEin)
{
    D* x = d.get();
    if (d->art == D::WinntFreigaben) {
        if (klasse.compare(u"fileshare", Qt::CaseInsensitive) != 0 || rdnEin.trimmed().isEmpty()) {
            scheitern(x, AdsHr::UngueltigerParameter, klasse);
            return fehlerObjekt(d->fehler);
        }
        auto n = std::make_shared<D>();
        n->art = D::WinntFreigabe;
        n->server = d->server;
        n->domaene = d->domaene;
        n->name = rdnEin.trimmed();
        n->freigabe.name = n->name;
        // Marked as changed from the start, so SetInfo writes the share even if no property is
        // set. Until then it exists only in this object.
        n->freigabeGeaendert = true;
        n->pfad = d->pfad + u'/' + n->name;
        return AdsObjekt(n);
    }
    QString rdn = rdnEin.trimmed();
    QString dnEltern = d->dn;
    QString sam;
    // A WinNT domain takes a plain account name, not an RDN. AdsRdnText escapes it, so "Meier, A"
    // becomes "CN=Meier\, A" and passes the one-RDN check below; the unescaped name is kept for
    // sAMAccountName.
    if (d->art == D::WinntDomaene) {
        // New accounts of the WinNT domain go to the users container.
        sam = rdn;
        dnEltern = QStringLiteral("CN=Users,") + d->dn;
        rdn = AdsRdnText(AdsRdn{QStringLiteral("CN"), sam});
    } else if (d->art != D::Ldap || d->neu) {
        scheitern(x, AdsHr::NichtGebunden);
        return fehlerObjekt(d->fehler);
    }
    QList<AdsRdn> t;
    if (klasse.trimmed().isEmpty()) {
        scheitern(x, AdsHr::UngueltigerParameter, klasse);
        return fehlerObjekt(d->fehler);
    }
    // Exactly one RDN is allowed. "CN=a,OU=b" would otherwise create the entry in another
    // container than this one.
    if (!AdsDnZerlegen(rdn, t) || t.size() != 1) {
        scheitern(x, AdsHr::DnSyntax, rdn);
        return fehlerObjekt(d->fehler);
    }
    auto n = std::make_shared<D>();
    // New accounts of a WinNT domain are LDAP objects too, with an LDAP path and LDAP property
    // names.
    n->art = D::Ldap;
    n->server = d->server;
    n->dn = rdn + u',' + dnEltern;
    n->pfad = AdsLdapPfad(d->server, n->dn);
    n->neu = true;
    n->neueKlasse = klasse.trimmed();
    // Goes straight into the cache, as SetInfo passes the cache to the add and the class has to be
    // part of it.
    n->cache.setzen(QStringLiteral("objectClass"), n->neueKlasse);
    if (!sam.isEmpty())
        n->cache.setzen(QStringLiteral("sAMAccountName"), sam);
    return AdsObjekt(n);
}

bool AdsObjekt::Delete(const QString& klasse, const QString& rdnEin)
{
    D* x = d.get();
    // The meaning depends on the container: a share name, an account name for a WinNT domain, or
    // an RDN for an LDAP container. The first two are looked up by name, the last is joined with
    // the DN of this object.
    const QString rdn = rdnEin.trimmed();
    if (d->art == D::WinntFreigaben) {
        AdsFreigabenQuelle* q = AdsFreigabenQuelleAktuell();
        if (!q)
            return scheitern(x, AdsHr::NetzpfadFehlt, d->server);
        if (AdsFehler f = q->loeschen(d->server, rdn))
            return scheitern(x, f);
        return true;
    }
    QString ziel;
    if (d->art == D::WinntDomaene) {
        AdsAttributliste a;
        if (AdsFehler f = kontoSuchen(rdn, klasse, info(), a))
            return scheitern(x, f);
        ziel = a.erster(QStringLiteral("distinguishedName")).toString();
    } else if (d->art == D::Ldap && !d->neu) {
        QList<AdsRdn> t;
        if (!AdsDnZerlegen(rdn, t) || t.size() != 1)
            return scheitern(x, AdsHr::DnSyntax, rdn);
        ziel = rdn + u',' + d->dn;
        // If a class is given, the entry is read first and deleted only when its objectClass
        // contains that class. An empty class skips the read.
        if (!klasse.trimmed().isEmpty()) {
            AdsAttributliste a;
            if (AdsFehler f = be()->lesen(d->server, ziel, a))
                return scheitern(x, f);
            bool passt = false;
            for (const QVariant& v : a.werte(QStringLiteral("objectClass")))
                passt = passt || v.toString().compare(klasse.trimmed(), Qt::CaseInsensitive) == 0;
            if (!passt)
                return scheitern(x, AdsHr::KeinObjekt, ziel);
        }
    } else {
        return scheitern(x, AdsHr::NichtGebunden);
    }
    if (AdsFehler f = be()->loeschen(d->server, ziel, false))
        return scheitern(x, f);
    return true;
}

namespace {
// The move of MoveHere and AdsVerschieben: the object at `pfad` into the
// container `elternDn` on `server`; `neu` gets the path it has there.
AdsFehler verschiebenNach(const QString& pfad, const QString& neuerRdn, const QString& server,
                          const QString& elternDn, QString* neu)
{
    const AdsPfad p = AdsPfadZerlegen(pfad);
    if (p.art != AdsPfad::LdapObjekt)
        return AdsFehlerMachen(AdsHr::UngueltigerPfad, pfad);
    QString rdn = neuerRdn.trimmed();
    // Without a new name the entry keeps its own, so the call is a plain move; with one it also
    // renames.
    if (rdn.isEmpty())
        rdn = AdsDnErstesRdn(p.dn);
    // Filled before the move is tried, so the path holds only if the function returns no error.
    if (neu)
        *neu = AdsLdapPfad(server, rdn + u',' + elternDn);
    // A source path without a server uses the server of the target.
    return be()->verschieben(p.server.isEmpty() ? server : p.server, p.dn, rdn, elternDn);
}
} // namespace

AdsObjekt AdsObjekt::MoveHere(const QString& pfad, const QString& neuerRdn)
{
    D* x = d.get();
    if (d->art != D::Ldap || d->neu) {
        scheitern(x, AdsHr::NichtGebunden);
        return fehlerObjekt(d->fehler);
    }
    QString neu;
    if (AdsFehler f = verschiebenNach(pfad, neuerRdn, d->server, d->dn, &neu)) {
        scheitern(x, f);
        return fehlerObjekt(f);
    }
    // Bound anew, so the result is loaded from the new place. The move is done by then; an error
    // object from here comes from the binding alone.
    return AdsBinden(neu);
}

AdsFehler AdsVerschieben(const QString& pfad, const QString& zielPfad, const QString& neuerRdn,
                         QString* neuerPfad)
{
    // Does the same as MoveHere without binding either object, which saves the reads. The error is
    // returned and also passed to AdsFehlerMerken.
    const AdsPfad z = AdsPfadZerlegen(zielPfad);
    AdsFehler f = z.art != AdsPfad::LdapObjekt ? AdsFehlerMachen(AdsHr::UngueltigerPfad, zielPfad)
                                               : verschiebenNach(pfad, neuerRdn, z.server, z.dn, neuerPfad);
    if (f)
        AdsFehlerMerken(f);
    return f;
}

QList<AdsObjekt> AdsObjekt::Kinder(const QStringList& filter)
{
    D* x = d.get();
    QList<AdsObjekt> aus;
    // An empty filter lets everything through, otherwise one match is enough. LDAP children are
    // tested with all their classes, so "user" also finds computers; WinNT children are tested
    // with their single class, so there it does not.
    auto passt = [&](const QStringList& klassen) {
        if (filter.isEmpty())
            return true;
        for (const QString& f : filter)
            for (const QString& k : klassen)
                if (f.trimmed().compare(k, Qt::CaseInsensitive) == 0)
                    return true;
        return false;
    };
    switch (d->art) {
    case D::LdapNamespace:
        for (const QString& p : AdsNamespaceLdap()) {
            AdsObjekt o = AdsBinden(p);
            if (o.gueltig() && passt({o.Class()}))
                aus << o;
        }
        return aus;
    case D::WinntNamespace: {
        AdsObjekt o = AdsBinden(QStringLiteral("WinNT://") + info().DomainShortName);
        if (o.gueltig() && passt({o.Class()}))
            aus << o;
        return aus;
    }
    case D::WinntFreigaben: {
        AdsFreigabenQuelle* q = AdsFreigabenQuelleAktuell();
        QList<AdsFreigabe> liste;
        if (!q) {
            scheitern(x, AdsHr::NetzpfadFehlt, d->server);
            return aus;
        }
        if (AdsFehler f = q->liste(d->server, liste)) {
            scheitern(x, f);
            return aus;
        }
        if (!passt({QStringLiteral("FileShare")}))
            return aus;
        for (const AdsFreigabe& f : liste) {
            auto n = std::make_shared<D>();
            n->art = D::WinntFreigabe;
            n->server = d->server;
            n->domaene = d->domaene;
            n->name = f.name;
            n->freigabe = f;
            n->pfad = d->pfad + u'/' + f.name;
            aus << AdsObjekt(n);
        }
        return aus;
    }
    case D::WinntDomaene: {
        AdsLdapSuche s;
        // Searches from the domain's root, because a WinNT domain shows its accounts as one flat
        // list, whatever container they are in.
        s.basisDn = d->dn;
        s.filter = QStringLiteral("(|(objectClass=user)(objectClass=group))");
        // A filter of computers alone asks the directory for computers only
        // (the accounts of a large domain are mostly users).
        if (!filter.isEmpty() && std::all_of(filter.cbegin(), filter.cend(), [](const QString& f) {
                return f.trimmed().compare(u"Computer", Qt::CaseInsensitive) == 0;
            }))
            s.filter = QStringLiteral("(objectClass=computer)");
        QList<AdsAttributliste> t;
        if (AdsFehler f = be()->suchen({}, s, t)) {
            scheitern(x, f);
            return aus;
        }
        for (const AdsAttributliste& a : t) {
            // Entries without an account name or of an unsuitable class have no WinNT form. The
            // class filter is applied here again, since the search only narrows the choice.
            if (!a.enthaelt(QStringLiteral("sAMAccountName")) || !passt({winntKlasseVon(a)}))
                continue;
            aus << winntObjekt(d->domaene, a);
        }
        return aus;
    }
    case D::Ldap: {
        if (d->neu)
            return aus;
        AdsLdapSuche s;
        s.basisDn = d->dn;
        // Direct children only; deeper entries are reached by calling Kinder on the children.
        s.bereich = AdsBereich::Ebene;
        QList<AdsAttributliste> t;
        if (AdsFehler f = be()->suchen(d->server, s, t)) {
            scheitern(x, f);
            return aus;
        }
        for (const AdsAttributliste& a : t) {
            QStringList k;
            for (const QVariant& v : a.werte(QStringLiteral("objectClass")))
                k << v.toString();
            if (passt(k))
                aus << ldapObjekt(d->server, a);
        }
        return aus;
    }
    default: return aus;
    }
}

bool AdsObjekt::DeleteObject(int flags)
{
    Q_UNUSED(flags)
    D* x = d.get();
    // Needs an LDAP object that exists in the directory; a new one is simply dropped by the
    // caller.
    if (d->art != D::Ldap || d->neu)
        return scheitern(x, AdsHr::NichtGebunden);
    if (AdsFehler f = be()->loeschen(d->server, d->dn, true))
        return scheitern(x, f);
    return true;
}

bool AdsObjekt::IstContainer() const
{
    const QString k = Class().toLower();
    if (d->art == D::WinntDomaene || d->art == D::WinntFreigaben || d->art == D::LdapNamespace ||
        d->art == D::WinntNamespace)
        return true;
    if (d->art != D::Ldap)
        return false;
    // Names the classes that hold no children, so a class not listed counts as a container, user
    // and computer included. An empty class, as after a failed load, does not.
    return !(k.isEmpty() || k == u"group" || k == u"contact" || k == u"printqueue" || k == u"crossref" ||
             k == u"foreignsecurityprincipal");
}

// ---------------------------------------------------------------- users

namespace {
// Guards the account methods against domains, shares and namespaces. It does not check for a user:
// a group passes, and its missing attributes are then reported one by one.
bool kontoArt(D* d)
{
    if (d->art == D::Ldap || d->art == D::WinntKonto)
        return true;
    return scheitern(d, AdsHr::EigenschaftUnbekannt);
}
} // namespace

bool AdsObjekt::AccountDisabled()
{
    D* x = d.get();
    bool ok = false;
    if (!kontoArt(x))
        return false;
    const qint64 uac = zahlLesen(x, QStringLiteral("userAccountControl"), &ok);
    // False also covers a value that could not be read; the error of the object tells the two
    // apart.
    return ok && (uac & AdsUac::Deaktiviert);
}

bool AdsObjekt::setAccountDisabled(bool aus)
{
    D* x = d.get();
    bool ok = false;
    if (!kontoArt(x))
        return false;
    qint64 uac = zahlLesen(x, QStringLiteral("userAccountControl"), &ok);
    // Reading first keeps the other flags, and without the old value nothing is written. A new
    // entry has no userAccountControl yet, so setUserFlags has to come before this call.
    if (!ok)
        return false;
    // The flag is widened before it is inverted, so the upper 32 bits of the mask stay set. An
    // ordinary account goes from 512 to 514 when disabled, and back.
    uac = aus ? (uac | AdsUac::Deaktiviert) : (uac & ~qint64(AdsUac::Deaktiviert));
    return attrSetzen(x, QStringLiteral("userAccountControl"), {QVariant::fromValue<qlonglong>(uac)});
}

QDateTime AdsObjekt::AccountExpirationDate()
{
    D* x = d.get();
    bool ok = false;
    if (!kontoArt(x))
        return {};
    const qint64 w = zahlLesen(x, QStringLiteral("accountExpires"), &ok);
    return ok ? AdsDatumAusFiletime(w) : QDateTime();
}

bool AdsObjekt::setAccountExpirationDate(const QDateTime& datum)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // An invalid date means that the account does not expire. Other dates are turned into UTC, the
    // time base of the attribute.
    const qint64 w = datum.isValid() ? AdsFiletimeAusDatum(datum.toUTC()) : AdsNiemals;
    return attrSetzen(x, QStringLiteral("accountExpires"), {QVariant::fromValue<qlonglong>(w)});
}

bool AdsObjekt::SetPassword(const QString& passwort)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // There is no entry to set a password on yet, so it is kept until SetInfo hands it over
    // together with the add.
    if (d->neu) {
        d->kennwortBeimAnlegen = passwort;
        return true;
    }
    // Takes effect at once, unlike the other setters, which wait for SetInfo.
    if (AdsFehler f = be()->passwortSetzen(d->server, d->dn, passwort))
        return scheitern(x, f);
    // The server changes pwdLastSet along with the password, so the cached entry is out of date.
    // Pending changes survive the reload.
    d->geladen = false;
    return true;
}

bool AdsObjekt::ChangePassword(const QString& alt, const QString& neu)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // Changing needs the old password and so an existing entry; a new one takes its first password
    // through SetPassword.
    if (d->neu)
        return scheitern(x, AdsHr::NichtGebunden);
    if (AdsFehler f = be()->passwortAendern(d->server, d->dn, alt, neu))
        return scheitern(x, f);
    d->geladen = false;
    return true;
}

bool AdsObjekt::PasswordExpired()
{
    D* x = d.get();
    bool ok = false;
    if (!kontoArt(x))
        return false;
    const qint64 w = zahlLesen(x, QStringLiteral("pwdLastSet"), &ok);
    // In Active Directory a pwdLastSet of 0 means that the user must change the password at the
    // next logon. Expiry by age is not considered here.
    return ok && w == 0;
}

bool AdsObjekt::setPasswordExpired(bool abgelaufen)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // Only 0 and -1 may be written to this attribute: 0 demands a change, and -1 makes the server
    // enter the current time.
    return attrSetzen(x, QStringLiteral("pwdLastSet"), {QVariant::fromValue<qlonglong>(abgelaufen ? 0 : -1)});
}

int AdsObjekt::userFlags()
{
    D* x = d.get();
    bool ok = false;
    if (!kontoArt(x))
        return 0;
    // Gives 0 if the attribute cannot be read, with the reason left in the object's error.
    return static_cast<int>(zahlLesen(x, QStringLiteral("userAccountControl"), &ok));
}

bool AdsObjekt::setUserFlags(int flags)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // Replaces all flags at once; to switch a single one, combine it with userFlags() or use
    // setAccountDisabled.
    return attrSetzen(x, QStringLiteral("userAccountControl"), {QVariant::fromValue<qlonglong>(flags)});
}

namespace {
QString textLesen(D* d, const char16_t* attr)
{
    if (!kontoArt(d))
        return {};
    bool da = false;
    const QVariantList w = attrLesen(d, QString::fromUtf16(attr), &da);
    if (!da) {
        // An attribute that is not set reads as empty text.
        d->fehler = {};
        return {};
    }
    return w.isEmpty() ? QString() : w.first().toString();
}
bool textSetzen(D* d, const char16_t* attr, const QString& wert)
{
    if (!kontoArt(d))
        return false;
    // Empty text removes the attribute, as the directory does not store empty strings. textLesen
    // then gives empty text again, so both directions agree.
    return attrSetzen(d, QString::fromUtf16(attr), wert.isEmpty() ? QVariantList{} : QVariantList{wert});
}
} // namespace

QByteArray AdsObjekt::LoginHours()
{
    D* x = d.get();
    if (!kontoArt(x) || !laden(x))
        return {};
    // Read from the cache directly, so an account without set hours gives an empty array and no
    // error.
    return d->cache.erster(QStringLiteral("logonHours")).toByteArray();
}

bool AdsObjekt::setLoginHours(const QByteArray& stunden)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    return attrSetzen(x, QStringLiteral("logonHours"),
                      stunden.isEmpty() ? QVariantList{} : QVariantList{stunden});
}

QStringList AdsObjekt::LoginWorkstations()
{
    const QString t = textLesen(d.get(), u"userWorkstations");
    // The directory keeps the computers as one text with commas: "PC01,PC02" gives two entries,
    // and an attribute that is not set gives none. The setter joins them the same way, and an
    // empty list removes the attribute.
    return t.split(u',', Qt::SkipEmptyParts);
}

bool AdsObjekt::setLoginWorkstations(const QStringList& rechner)
{
    return textSetzen(d.get(), u"userWorkstations", rechner.join(u','));
}

QString AdsObjekt::LoginScript()
{
    return textLesen(d.get(), u"scriptPath");
}
bool AdsObjekt::setLoginScript(const QString& skript)
{
    return textSetzen(d.get(), u"scriptPath", skript);
}
QString AdsObjekt::Profile()
{
    return textLesen(d.get(), u"profilePath");
}
bool AdsObjekt::setProfile(const QString& pfad)
{
    return textSetzen(d.get(), u"profilePath", pfad);
}
QString AdsObjekt::HomeDirectory()
{
    return textLesen(d.get(), u"homeDirectory");
}
bool AdsObjekt::setHomeDirectory(const QString& pfad)
{
    return textSetzen(d.get(), u"homeDirectory", pfad);
}
QString AdsObjekt::HomeDirDrive()
{
    return textLesen(d.get(), u"homeDrive");
}
bool AdsObjekt::setHomeDirDrive(const QString& laufwerk)
{
    return textSetzen(d.get(), u"homeDrive", laufwerk);
}

bool AdsObjekt::IsAccountLocked()
{
    D* x = d.get();
    if (!kontoArt(x) || !laden(x))
        return false;
    // Active Directory stores the time of the lockout, and 0 or no value if the account is not
    // locked.
    return d->cache.erster(QStringLiteral("lockoutTime")).toLongLong() > 0;
}

bool AdsObjekt::setIsAccountLocked(bool gesperrt)
{
    D* x = d.get();
    if (!kontoArt(x))
        return false;
    // Locking is left to the directory, which does it after failed logons. Only the release can be
    // written, by setting lockoutTime to 0.
    if (gesperrt)
        return scheitern(x, AdsHr::UngueltigerParameter, QStringLiteral("IsAccountLocked"));
    return attrSetzen(x, QStringLiteral("lockoutTime"), {QVariant::fromValue<qlonglong>(0)});
}

QList<AdsObjekt> AdsObjekt::Groups()
{
    D* x = d.get();
    QList<AdsObjekt> aus;
    if (!kontoArt(x) || !laden(x))
        return aus;
    QVariantList dns = d->cache.werte(QStringLiteral("memberOf"));
    const bool winnt = d->art == D::WinntKonto;
    if (winnt) {
        // The primary group counts as a membership too.
        const qint64 prim = d->cache.erster(QStringLiteral("primaryGroupID")).toLongLong();
        const AdsSystemInfo i = info();
        if (prim > 0) {
            AdsLdapSuche s;
            s.basisDn = i.DomainDN;
            // memberOf leaves out the primary group; the account only holds its RID. Joined with
            // the domain SID it gives the group's SID: S-1-5-21-1-2-3 and 513 give
            // S-1-5-21-1-2-3-513.
            s.filter = QStringLiteral("(objectSid=%1-%2)").arg(i.DomainSid).arg(prim);
            QList<AdsAttributliste> t;
            if (!be()->suchen({}, s, t) && !t.isEmpty())
                dns << t.first().erster(QStringLiteral("distinguishedName"));
        }
    }
    for (const QVariant& g : dns) {
        AdsAttributliste a;
        // A group that cannot be read is left out, and the rest of the list is still returned.
        if (be()->lesen(d->server, g.toString(), a))
            continue;
        aus << (winnt ? winntObjekt(d->domaene, a) : ldapObjekt(d->server, a));
    }
    return aus;
}

// ---------------------------------------------------------------- groups

namespace {
bool gruppeArt(D* d)
{
    if ((d->art == D::Ldap || d->art == D::WinntKonto) && !d->neu) {
        // Loading is part of the check, so callers can take "member" from the cache straight
        // afterwards.
        if (!laden(d))
            return false;
        for (const QVariant& v : d->cache.werte(QStringLiteral("objectClass")))
            if (v.toString().compare(u"group", Qt::CaseInsensitive) == 0)
                return true;
    }
    return scheitern(d, AdsHr::EigenschaftUnbekannt);
}
} // namespace

bool AdsObjekt::Add(const QString& pfad)
{
    D* x = d.get();
    if (!gruppeArt(x))
        return false;
    QString dn;
    if (AdsFehler f = mitgliedDn(pfad, dn))
        return scheitern(x, f);
    const bool winnt = d->art == D::WinntKonto;
    // The WinNT view reports an existing membership as an error of its own. Asking first also
    // catches the primary group, which is not among the "member" values.
    if (winnt && IsMember(pfad))
        return scheitern(x, AdsHr::SchonMitglied, pfad);
    // Sent to the backend directly and not put on the pending list, so the membership holds
    // without SetInfo.
    AdsFehler f = be()->aendern(d->server, d->dn,
                                {AdsAenderung{AdsAenderung::Hinzufuegen, QStringLiteral("member"), {dn}}});
    // Reset even after an error, so the next read shows what the server really has.
    d->geladen = false;
    if (f) {
        // The server may still find the member present, for instance if another client added it
        // after the check. WinNT callers get the same error number for both cases.
        if (winnt && (f.nummer == AdsHr::ObjektVorhanden || f.nummer == AdsHr::WertVorhanden))
            f = AdsFehlerMachen(AdsHr::SchonMitglied, pfad);
        return scheitern(x, f);
    }
    return true;
}

bool AdsObjekt::Remove(const QString& pfad)
{
    D* x = d.get();
    if (!gruppeArt(x))
        return false;
    QString dn;
    if (AdsFehler f = mitgliedDn(pfad, dn))
        return scheitern(x, f);
    AdsFehler f = be()->aendern(d->server, d->dn,
                                {AdsAenderung{AdsAenderung::Entfernen, QStringLiteral("member"), {dn}}});
    d->geladen = false;
    if (f) {
        // The WinNT view has one error for "not a member", so the directory's answers for a
        // missing value or attribute are translated. LDAP objects pass them on unchanged.
        if (d->art == D::WinntKonto && (f.nummer == AdsHr::NichtBereit || f.nummer == AdsHr::AttributFehlt))
            f = AdsFehlerMachen(AdsHr::NichtMitglied, pfad);
        return scheitern(x, f);
    }
    return true;
}

bool AdsObjekt::IsMember(const QString& pfad)
{
    D* x = d.get();
    if (!gruppeArt(x))
        return false;
    const AdsObjekt m = AdsBinden(pfad);
    if (!m.gueltig()) {
        scheitern(x, m.Fehler());
        return false;
    }
    // Compared by key, so differences in case and escaping between the two DNs do not matter. Only
    // direct members count; nested groups are not followed.
    const QString schluessel = AdsDnSchluessel(m.DistinguishedName());
    for (const QVariant& v : d->cache.werte(QStringLiteral("member")))
        if (AdsDnSchluessel(v.toString()) == schluessel)
            return true;
    if (d->art == D::WinntKonto) {
        const qint64 rid = gruppenRid(x);
        AdsObjekt mm = m;
        const QVariant prim = mm.daten()->cache.erster(QStringLiteral("primaryGroupID"));
        // A user whose primaryGroupID is 513 belongs to the group whose SID ends in -513, although
        // that group does not list the user.
        if (rid > 0 && prim.isValid() && prim.toLongLong() == rid)
            return true;
    }
    return false;
}

QList<AdsObjekt> AdsObjekt::Members()
{
    D* x = d.get();
    QList<AdsObjekt> aus;
    if (!gruppeArt(x))
        return aus;
    const bool winnt = d->art == D::WinntKonto;
    for (const QVariant& v : d->cache.werte(QStringLiteral("member"))) {
        AdsAttributliste a;
        if (be()->lesen(d->server, v.toString(), a))
            continue;
        // Members without a WinNT class, such as contacts, cannot be shown as accounts and are
        // left out.
        if (winnt && winntKlasseVon(a).isEmpty())
            continue;
        aus << (winnt ? winntObjekt(d->domaene, a) : ldapObjekt(d->server, a));
    }
    if (winnt) {
        const qint64 rid = gruppenRid(x);
        if (rid > 0) {
            AdsLdapSuche s;
            s.basisDn = info().DomainDN;
            // Adds the accounts that have this group as their primary one, as "member" does not
            // list them. This matters most for the group of all domain users, whose "member" is
            // often nearly empty.
            s.filter = QStringLiteral("(primaryGroupID=%1)").arg(rid);
            QList<AdsAttributliste> t;
            if (!be()->suchen({}, s, t))
                for (const AdsAttributliste& a : t)
                    aus << winntObjekt(d->domaene, a);
        }
    }
    return aus;
}

// ---------------------------------------------------------------- free functions

AdsObjekt AdsBinden(const QString& pfad)
{
    // The flag and not an empty user name says that no logon is wanted, so AdsBindenMit calls the
    // backend's logon even with an empty name.
    return binden(pfad, {}, {}, false);
}

AdsObjekt AdsBindenMit(const QString& pfad, const QString& benutzer, const QString& passwort)
{
    return binden(pfad, benutzer, passwort, true);
}

QStringList AdsNamespaceLdap()
{
    // The domain's naming context does not change: the backend knows it
    // once it has read the domain (its SID known).
    if (const AdsSystemInfo i = info(); !i.DomainDN.isEmpty() && !i.DomainSid.isEmpty())
        return {AdsLdapPfad({}, i.DomainDN)};
    // Otherwise the RootDSE of the default server is asked for its naming context, which takes a
    // read.
    AdsAttributliste a;
    if (AdsFehler f = be()->rootDse({}, a)) {
        AdsFehlerMerken(f);
        return {};
    }
    const QString dn = a.erster(QStringLiteral("defaultNamingContext")).toString();
    return dn.isEmpty() ? QStringList{} : QStringList{AdsLdapPfad({}, dn)};
}

AdsSystemInfo AdsSystemInformation()
{
    return info();
}

AdsObjekt AdsBekanntesKontoBinden(const QString& name)
{
    const AdsSystemInfo i = info();
    // The name is turned into a SID first, so the account is found whatever it is called in this
    // directory: "Domain Users" also binds "Domänen-Benutzer". Empty means an unknown name, or a
    // domain account while the domain SID is not known.
    const QString sid = AdsBekannteSid(name, i.DomainSid);
    if (sid.isEmpty())
        return fehlerObjekt(AdsFehlerMachen(AdsHr::KeinObjekt, name));
    AdsLdapSuche s;
    s.basisDn = i.DomainDN;
    s.filter = QStringLiteral("(objectSid=") + sid + u')';
    QList<AdsAttributliste> t;
    if (AdsFehler f = be()->suchen({}, s, t))
        return fehlerObjekt(f);
    if (t.isEmpty())
        return fehlerObjekt(AdsFehlerMachen(AdsHr::KeinObjekt, name));
    return ldapObjekt({}, t.first());
}

// ---------------------------------------------------------------- records

QVariant AdsDatensatz::wert(const QString& feld) const
{
    // Fields are stored under their lower-case name, so any spelling finds them. An unknown field
    // gives an invalid QVariant.
    return m_werte.value(feld.toLower());
}

QString AdsDatensatz::text(const QString& feld) const
{
    const QVariant v = wert(feld);
    if (v.metaType().id() == QMetaType::QVariantList) {
        const QVariantList l = v.toList();
        return l.isEmpty() ? QString() : l.first().toString();
    }
    return v.toString();
}

bool AdsDatensatz::enthaelt(const QString& feld) const
{
    // A field that was asked for but has no value is stored as an invalid QVariant; it counts as
    // not contained, though its name stays in the field list.
    return m_werte.contains(feld.toLower()) && m_werte.value(feld.toLower()).isValid();
}

void AdsDatensatz::setzen(const QString& feld, const QVariant& wert)
{
    const QString k = feld.toLower();
    // The list keeps the order and the spelling of the first call; setting a field again changes
    // only its value.
    if (!m_werte.contains(k))
        m_felder << feld;
    m_werte.insert(k, wert);
}

// ---------------------------------------------------------------- searches

namespace {
AdsErgebnis suchfehler(const AdsFehler& f)
{
    AdsErgebnis e;
    e.fehler = f;
    AdsFehlerMerken(f);
    return e;
}
} // namespace

AdsErgebnis AdsSuchen(const QString& anfrageEin, const AdsSuchoptionen& optionen)
{
    // Reads both dialects into the same four parts, base path, filter, attributes and scope, and
    // runs one common search below. A leading "<" marks the LDAP dialect, anything else must be
    // SQL.
    const QString anfrage = anfrageEin.trimmed();
    QString basis, filter, attribute;
    AdsBereich bereich = AdsBereich::Baum;
    if (anfrage.startsWith(u'<')) {
        int ende = -1;
        for (int i = 1; i < anfrage.size(); ++i) {
            // An escaped ">" belongs to the DN, so the character after a backslash is skipped.
            if (anfrage.at(i) == u'\\') {
                ++i;
                continue;
            }
            if (anfrage.at(i) == u'>') {
                ende = i;
                break;
            }
        }
        if (ende < 0 || ende + 1 >= anfrage.size() || anfrage.at(ende + 1) != u';')
            return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, anfrage));
        basis = anfrage.mid(1, ende - 1);
        QStringList teile = anfrage.mid(ende + 2).split(u';');
        if (teile.size() < 2)
            return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, anfrage));
        QString bereichText = QStringLiteral("subtree");
        // Taken apart from the end, because a filter may contain ";" itself: scope, then
        // attributes, and the rest is joined again as the filter. With three or more parts the
        // last is always read as the scope, so such a filter needs the scope written out.
        if (teile.size() >= 3)
            bereichText = teile.takeLast().trimmed();
        attribute = teile.takeLast();
        filter = teile.join(u';').trimmed();
        const QString b = bereichText.toLower();
        if (b == u"base")
            bereich = AdsBereich::Basis;
        else if (b == u"onelevel")
            bereich = AdsBereich::Ebene;
        else if (b == u"subtree")
            bereich = AdsBereich::Baum;
        else
            return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, bereichText));
    } else {
        constexpr auto Optionen =
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
        // Matches up to the opening quote of the path only; the path itself is read by hand
        // because of its doubled quotes.
        static const QRegularExpression kopf(QStringLiteral("^SELECT\\s+(.+?)\\s+FROM\\s+'"), Optionen);
        static const QRegularExpression ordnung(QStringLiteral("\\s+ORDER\\s+BY\\s+\\S"), Optionen);
        static const QRegularExpression bedingung(QStringLiteral("^(?:\\s+WHERE\\s+(.+))?\\s*$"), Optionen);
        const QRegularExpressionMatch m = kopf.match(anfrage);
        if (!m.hasMatch())
            return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, anfrage));
        attribute = m.captured(1);
        // The quoted path; "''" stands for one quote.
        qsizetype i = m.capturedEnd(0);
        bool zu = false;
        while (i < anfrage.size()) {
            const QChar c = anfrage.at(i++);
            if (c == u'\'') {
                if (i < anfrage.size() && anfrage.at(i) == u'\'') {
                    basis += c;
                    ++i;
                    continue;
                }
                zu = true;
                break;
            }
            basis += c;
        }
        // An ORDER BY part counts only outside quoted values.
        QString rest = anfrage.mid(i);
        // A doubled quote inside a value switches this twice and so changes nothing. In "WHERE
        // cn='a order by b' ORDER BY cn" only the second ORDER BY is found.
        bool inText = false;
        for (qsizetype j = 0; zu && j < rest.size(); ++j) {
            if (rest.at(j) == u'\'') {
                inText = !inText;
                continue;
            }
            if (!inText && ordnung
                               .match(rest, j, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption)
                               .hasMatch()) {
                rest.truncate(j);
                break;
            }
        }
        // Must match the whole rest, so that anything other than a WHERE clause after the path is
        // an error and not silently ignored.
        const QRegularExpressionMatch w = bedingung.match(rest);
        if (!zu || !w.hasMatch())
            return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, anfrage));
        const QString where = w.captured(1).trimmed();
        if (where.isEmpty())
            filter = QStringLiteral("(objectClass=*)");
        else {
            AdsFehler f;
            if (!AdsSqlBedingungZuFilter(where, filter, &f))
                return suchfehler(f);
        }
        // A negative setting means that none was given and searches the whole subtree; 0 is the
        // base entry, 1 one level, any other number the subtree.
        const int sb = optionen.suchbereich < 0 ? 2 : optionen.suchbereich;
        bereich = sb == 0 ? AdsBereich::Basis : (sb == 1 ? AdsBereich::Ebene : AdsBereich::Baum);
        if (attribute.trimmed() == u"*")
            attribute = QStringLiteral("ADsPath");
    }
    const AdsPfad p = AdsPfadZerlegen(basis);
    // Checked for both dialects: a search needs a DN as its base, so RootDSE, the namespaces and
    // WinNT paths are refused.
    if (p.art != AdsPfad::LdapObjekt)
        return suchfehler(AdsFehlerMachen(AdsHr::UngueltigerPfad, basis));
    if (!optionen.benutzer.isEmpty())
        if (AdsFehler f = be()->anmelden(p.server, optionen.benutzer, optionen.passwort))
            return suchfehler(f);
    QStringList felder;
    for (const QString& a : attribute.split(u','))
        if (!a.trimmed().isEmpty())
            felder << a.trimmed();
    if (felder.isEmpty())
        return suchfehler(AdsFehlerMachen(AdsHr::SucheFehlerhaft, anfrage));
    AdsLdapSuche s;
    s.basisDn = p.dn;
    s.filter = filter;
    s.bereich = bereich;
    s.seitengroesse = optionen.seitengroesse;
    // ADsPath is no attribute of the directory. It is built from the DN of each hit, which is why
    // distinguishedName is requested in any case.
    for (const QString& f : felder)
        if (f.compare(u"ADsPath", Qt::CaseInsensitive) != 0)
            s.attribute << f;
    s.attribute << QStringLiteral("distinguishedName");
    QList<AdsAttributliste> treffer;
    if (AdsFehler f = be()->suchen(p.server, s, treffer)) {
        // A filter the backend refuses is reported like a syntax error found here, so callers need
        // to handle only one error number.
        if (f.nummer == AdsHr::FilterUnbekannt)
            f = AdsFehlerMachen(AdsHr::SucheFehlerhaft, f.text);
        return suchfehler(f);
    }
    AdsErgebnis e;
    e.felder = felder;
    e.datensaetze.reserve(treffer.size());
    for (const AdsAttributliste& t : treffer) {
        AdsDatensatz r;
        for (const QString& f : felder) {
            if (f.compare(u"ADsPath", Qt::CaseInsensitive) == 0) {
                r.setzen(f, AdsLdapPfad(p.server, t.erster(QStringLiteral("distinguishedName")).toString()));
                continue;
            }
            const QVariantList w = t.werte(f);
            // The schema decides the form, not the number of values: an attribute marked as
            // multi-valued stays a list even with one value, so callers can rely on its type.
            // Others give their first value.
            const AdsAttributInfo* i = AdsAttributSuchen(f);
            if (w.isEmpty())
                r.setzen(f, QVariant());
            else if (i && i->mehrwertig)
                r.setzen(f, w);
            else
                r.setzen(f, w.first());
        }
        e.datensaetze << r;
    }
    return e;
}
