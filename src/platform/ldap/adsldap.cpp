/*
 * Carries out directory operations over LDAP and hides the differences between servers from
 * callers. An operation takes its connection from verbindung(), which opens one per server on
 * demand and keeps it. Values are converted by werteWandeln() on the way out and by
 * eintragWandeln() on the way back, and failures pass through fehlerAus(). Reads look into
 * m_puffer first and store their results there; writes inform it before they contact the server.
 * systemInfo() fills m_info, whose short domain name bindNameFuer() and verbindung() use.
 */
#include "platform/ldap/adsldap.h"

#include "platform/adsi/adsnamen.h"
#include "platform/adsi/fehlereinspeisung.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTimeZone>

#include <algorithm>

namespace {

// LDAP result codes of the client library (negative) and of the server.
constexpr int kServerWeg = -1, kLokal = -2, kZeitlimit = -5, kFilter = -7, kParameter = -9, kVerbindung = -11;

// The server part of a path: "host", "host:port" or "[v6]:port"; port 0
// when none is written. False when it is no such name.
bool serverteilZerlegen(const QString& server, QString* host, int* port)
{
    // "[fe80::1]:636" gives "fe80::1" without brackets and 636; "dc1" gives port 0. An address
    // with colons needs the brackets, since a plain name may not contain one.
    static const QRegularExpression muster(
        QStringLiteral("^(?:\\[([0-9a-fA-F:.]+)\\]|([^\\s:/\\[\\]@,;]+))(?::(\\d{1,5}))?$"));
    const QRegularExpressionMatch m = muster.match(server.trimmed());
    if (!m.hasMatch())
        return false;
    *host = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower();
    *port = m.captured(3).toInt();
    // Five digits reach up to 99999, so the range of the port is tested separately.
    return !host->isEmpty() && *port <= 65535;
}

// The time is converted to UTC first, as the final Z promises: 14:30:00 at +02:00 on 1 May 2024
// becomes "20240501123000.0Z".
QByteArray zeitText(const QDateTime& d)
{
    return d.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ".0Z";
}

// One value for LDAP, already converted to the attribute's syntax (or, for an
// attribute the table does not know, as the caller gave it).
bool wertFuerLdap(const QVariant& w, QByteArray& aus)
{
    // The type decides the written form. Booleans need their own case because LDAP expects "TRUE"
    // and "FALSE" in capitals, while QVariant would write them in small letters.
    switch (w.metaType().id()) {
    case QMetaType::QByteArray: aus = w.toByteArray(); return true;
    case QMetaType::Bool: aus = w.toBool() ? "TRUE" : "FALSE"; return true;
    case QMetaType::QDateTime: aus = zeitText(w.toDateTime()); return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: aus = QByteArray::number(w.toLongLong()); return true;
    case QMetaType::QVariantList:
    // One call makes one value. A string list could otherwise slip through the text conversion
    // below, so lists are refused by name.
    case QMetaType::QStringList: return false;
    default:
        if (!w.canConvert<QString>())
            return false;
        aus = w.toString().toUtf8();
        return true;
    }
}

// The way back from wertFuerLdap(): the attribute's syntax in the table decides which type callers
// see.
QVariant wertAusLdap(const AdsAttributInfo* info, const QByteArray& roh)
{
    if (!info) {
        // Unknown attribute: text when it is valid UTF-8, else the bytes.
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString s = dec(roh);
        // The error state is known only after decoding, so the text is made first and dropped if
        // the bytes were not valid UTF-8.
        if (dec.hasError())
            return roh;
        return s;
    }
    switch (info->syntax) {
    // These stay bytes; decoding them as text would damage them.
    case AdsSyntax::Binaer:
    case AdsSyntax::Sid: return roh;
    case AdsSyntax::Text:
    case AdsSyntax::Dn: return QString::fromUtf8(roh);
    default: {
        QVariant aus;
        // The remaining syntaxes are converted from their text. If that fails, the caller gets the
        // text itself instead of losing the value.
        if (AdsWertWandeln(info->syntax, QString::fromUtf8(roh), aus))
            return aus;
        return QString::fromUtf8(roh);
    }
    }
}

// Accounts (users, computers) allow at most 20 characters in their logon name.
// AD's account manager enforces it; Samba does not, so it is checked here
// the same way for both.
constexpr int kMaxKontoname = 20;

// One matching class is enough, since objectClass lists the whole chain of classes. A group has
// none of the three and may carry a longer name.
bool istKontoKlasse(const QVariantList& klassen)
{
    for (const QVariant& k : klassen) {
        const QString s = k.toString();
        if (s.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("computer"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("inetOrgPerson"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Gives the same error kind that fehlerAus() makes of a constraint violation, so callers need not
// tell this check from a refusal by the server.
AdsFehler kontonameZuLang(const QString& dn, const QString& name)
{
    return AdsFehlerMachen(AdsHr::Einschraenkung,
                           QStringLiteral("Anmeldename \"%1\" von \"%2\" ist länger als %3 Zeichen")
                               .arg(name, dn)
                               .arg(kMaxKontoname));
}

LdapBereich bereichAus(AdsBereich b)
{
    // There is no default branch, so a compiler can warn when a new scope is missing. Baum leaves
    // the switch and gets the subtree.
    switch (b) {
    case AdsBereich::Basis: return LdapBereich::Basis;
    case AdsBereich::Ebene: return LdapBereich::Ebene;
    case AdsBereich::Baum: break;
    }
    return LdapBereich::Teilbaum;
}

} // namespace

AdsLdap::AdsLdap(const LdapEinstellung& einstellung, const QString& kennwort)
    : m_einstellung(einstellung), m_kennwort(kennwort)
{
}

AdsLdap::~AdsLdap() = default;

QString AdsLdap::name() const
{
    return QStringLiteral("LDAP ") + m_einstellung.uri();
}

// kennwort tells that the request carried a new password. Only then are the details of a
// constraint violation read as password errors.
AdsFehler AdsLdap::fehlerAus(const LdapFehler& f, bool kennwort)
{
    if (f.ok())
        return {};
    qint32 nr = AdsHr::Intern;
    switch (f.ldapCode) {
    case kServerWeg:
    case kZeitlimit:
    case kVerbindung:
    case kParameter:
    case kLokal:
    case 51: // busy
    case 52: // unavailable
        nr = AdsHr::ServerNichtErreichbar;
        break;
    case kFilter: nr = AdsHr::FilterUnbekannt; break;
    case 49:
        // Every refused bind is the one logon failure callers test for; the
        // server's reason (disabled, expired, must change, …) is in the text.
        nr = AdsHr::Anmeldefehler;
        break;
    case 8:
    case 13: nr = AdsHr::ZugriffVerweigert; break;
    case 19:
        // The order matters: the server's code is tested before the wording of its message. 0x52d
        // gives KennwortRichtlinie with kennwort set, but Einschraenkung for an ordinary change.
        if (kennwort && f.serverCode == 0x56)
            nr = AdsHr::KennwortFalsch;
        else if (kennwort && (f.serverCode == 0x52d || f.serverCode == 0x8c5))
            nr = AdsHr::KennwortRichtlinie;
        // Samba refuses a change without the right "Change Password" from its
        // access check with a constraint violation; AD says access denied.
        else if (kennwort && f.diagnose.contains(QLatin1String("module acl"), Qt::CaseInsensitive))
            nr = AdsHr::ZugriffVerweigert;
        else
            nr = AdsHr::Einschraenkung;
        break;
    case 16:
        // Samba names an attribute its schema lacks "no such attribute"; AD
        // (and the interface) call it an undefined attribute type.
        nr = f.diagnose.contains(QLatin1String("not found in the schema"), Qt::CaseInsensitive)
                 ? AdsHr::AttributUnbekannt
                 : AdsHr::AttributFehlt;
        break;
    default: nr = AdsHrAusLdap(f.ldapCode); break;
    }
    return AdsFehlerMachen(nr, f.text);
}

// Turns an entry into the interface's list, with the types from the attribute table.
AdsAttributliste AdsLdap::eintragWandeln(const LdapEintrag& eintrag)
{
    AdsAttributliste aus;
    for (auto it = eintrag.attribute.cbegin(); it != eintrag.attribute.cend(); ++it) {
        const AdsAttributInfo* info = AdsAttributSuchen(it.key());
        QVariantList werte;
        for (const QByteArray& roh : it.value())
            werte << wertAusLdap(info, roh);
        // A known attribute gets the table's spelling, so callers find it under one name whatever
        // the server writes. An unknown one keeps the server's spelling or, failing that, the key.
        const QString name = info ? info->name : eintrag.schreibweise.value(it.key(), it.key());
        aus.setzen(name, werte);
    }
    // A search for selected attributes may not bring the DN as an attribute, so it is added from
    // the entry. An empty DN adds nothing, which rootDse() relies on.
    if (!aus.enthaelt(QStringLiteral("distinguishedName")) && !eintrag.dn.isEmpty())
        aus.setzen(QStringLiteral("distinguishedName"), eintrag.dn);
    return aus;
}

// Converts in two steps, first to the attribute's syntax and then to bytes. One bad value makes
// the whole call fail; aus then holds just the values before it, so callers must not use it. No
// values give an empty list and success, which aendern() needs for removing an attribute.
bool AdsLdap::werteWandeln(const QString& attribut, const QVariantList& werte, QList<QByteArray>& aus)
{
    aus.clear();
    const AdsAttributInfo* info = AdsAttributSuchen(attribut);
    for (const QVariant& w : werte) {
        // Starts as the value itself, so an attribute missing from the table goes on unchanged.
        QVariant typ = w;
        if (info && !AdsWertWandeln(info->syntax, w, typ))
            return false;
        QByteArray b;
        if (!wertFuerLdap(typ, b))
            return false;
        aus << b;
    }
    return true;
}

QString AdsLdap::bindNameFuer(const QString& benutzer) const
{
    // A bare account name is taken as one of the domain ("SCHULE\name").
    if (benutzer.contains(u'\\') || benutzer.contains(u'@') || benutzer.contains(u'='))
        return benutzer;
    // Filled by systemInfo(), which anmelden() calls beforehand for this reason.
    QString domaene = m_info.DomainShortName;
    if (domaene.isEmpty()) {
        const QString b = m_einstellung.bindName;
        if (b.contains(u'\\'))
            domaene = b.section(u'\\', 0, 0);
        else if (b.contains(u'@'))
            return benutzer + b.mid(b.indexOf(u'@'));
    }
    return domaene.isEmpty() ? benutzer : domaene + u'\\' + benutzer;
}

// Collects the names under which verbindung() accepts a domain controller. Only a complete result
// is kept; after a failure the next call asks again.
QStringList AdsLdap::domaenencontroller()
{
    if (m_dcGelesen)
        return m_dcNamen;
    AdsFehler f;
    // The empty name means the default server. That request skips the controller check in
    // verbindung(), so the two functions do not call each other endlessly.
    LdapVerbindung* v = verbindung(QString(), f);
    if (!v)
        return {};
    // Each domain controller has an nTDSDSA object below its server object
    // in the configuration partition; the server object names its host.
    const QString sites =
        QStringLiteral("CN=Sites,") + v->rootDse().text(QStringLiteral("configurationNamingContext"));
    QList<LdapEintrag> dsas;
    QList<LdapEintrag> server;
    if (!v->suchen(sites, LdapBereich::Teilbaum, QStringLiteral("(objectClass=nTDSDSA)"),
                   {QStringLiteral("objectClass")}, &dsas) ||
        !v->suchen(sites, LdapBereich::Teilbaum, QStringLiteral("(objectClass=server)"),
                   {QStringLiteral("dNSHostName"), QStringLiteral("cn")}, &server))
        return {};
    // Holds the parents of the nTDSDSA objects. A server object not among them is no domain
    // controller and is passed over. Both sides go through AdsDnSchluessel() so that they compare
    // in the same form.
    QSet<QString> mitDsa;
    for (const LdapEintrag& d : dsas)
        mitDsa.insert(AdsDnSchluessel(AdsDnEltern(d.dn)));
    QStringList namen;
    for (const LdapEintrag& s : server) {
        if (!mitDsa.contains(AdsDnSchluessel(s.dn)))
            continue;
        // "dc1.schule.example" is entered in full and as "dc1", since paths may use either. Small
        // letters are needed because verbindung() compares with a lower-case host.
        const QString dns = s.text(QStringLiteral("dNSHostName")).toLower();
        if (!dns.isEmpty())
            namen << dns << dns.section(u'.', 0, 0);
        if (const QString cn = s.text(QStringLiteral("cn")).toLower(); !cn.isEmpty())
            namen << cn;
    }
    namen.removeDuplicates();
    m_dcNamen = namen;
    m_dcGelesen = true;
    return namen;
}

// Gives the kept connection for a server or opens it. The map owns it, so callers must not delete
// the pointer; null means that fehler holds the reason. The empty key stands for the default
// server.
LdapVerbindung* AdsLdap::verbindung(const QString& server, AdsFehler& fehler)
{
    if (Fehlereinspeisung::weg(&fehler))
        return nullptr;
    QString schluessel = server.trimmed().toLower();
    LdapAdresse standard;
    LdapAdresseZerlegen(m_einstellung.server, &standard);
    QString host;
    int port = 0;
    if (!schluessel.isEmpty()) {
        if (!serverteilZerlegen(schluessel, &host, &port)) {
            fehler = AdsFehlerMachen(AdsHr::ServerNichtErreichbar,
                                     QStringLiteral("LDAP-Server %1: ungültiger Servername \"%2\" im Pfad")
                                         .arg(m_einstellung.uri(), server.trimmed()));
            return nullptr;
        }
        // The default server under any of its names, on its own port.
        const bool standardPort = port == 0 || port == standard.port;
        // An empty key leads to the connection already open instead of a second one to the same
        // server.
        if (standardPort && host == standard.host)
            schluessel.clear();
        else if (auto it = m_verbindungen.constFind(QString()); standardPort && it != m_verbindungen.cend()) {
            const QString dns = (*it)->rootDse().text(QStringLiteral("dnsHostName")).toLower();
            const QString domaene = AdsDnsAusDn((*it)->einstellung().basis).toLower();
            if (host == dns || host == dns.section(u'.', 0, 0) || host == domaene ||
                host == m_info.DomainShortName.toLower())
                schluessel.clear();
        }
    }
    auto it = m_verbindungen.find(schluessel);
    if (it == m_verbindungen.end()) {
        // A copy: the address of another controller must not change the program's own setting.
        LdapEinstellung e = m_einstellung;
        if (!schluessel.isEmpty()) {
            // The credentials go only to the configured server and to the
            // domain controllers the domain itself lists, on their LDAP port.
            LdapVerbindung* v = verbindung(QString(), fehler);
            if (!v)
                return nullptr;
            // With ldaps and the default port 636, "dc2" and "dc2:636" pass, while "dc2:389" is
            // refused even if dc2 is a controller.
            const bool dcPort = port == 0 || port == standard.port || port == (standard.ldaps ? 636 : 389);
            if (!dcPort || !domaenencontroller().contains(host)) {
                fehler = AdsFehlerMachen(
                    AdsHr::ServerNichtErreichbar,
                    QStringLiteral(
                        "LDAP-Server %1: Verbindung zu \"%2\" abgelehnt: kein Domänencontroller der "
                        "Domäne %3; die Anmeldedaten gehen nur an den eingestellten Server und die "
                        "Domänencontroller der Domäne")
                        .arg(m_einstellung.uri(), server.trimmed(), AdsDnsAusDn(m_einstellung.basis)));
                return nullptr;
            }
            e.server = (standard.ldaps ? QStringLiteral("ldaps://") : QStringLiteral("ldap://")) +
                       (host.contains(u':') ? u'[' + host + u']' : host) +
                       (port ? QStringLiteral(":%1").arg(port) : QString());
        }
        auto v = std::make_shared<LdapVerbindung>();
        // A failed connection is not entered in the map, so the next operation tries again.
        if (!v->verbinden(e, m_kennwort)) {
            fehler = fehlerAus(v->fehler());
            return nullptr;
        }
        // The base the default connection ended up with is taken over, so connections to other
        // controllers start with the same one.
        if (schluessel.isEmpty())
            m_einstellung.basis = v->einstellung().basis;
        // The iterator must be taken from the insertion: it was the end before, and the nested
        // call may have changed the map since.
        it = m_verbindungen.insert(schluessel, v);
    }
    return it->get();
}

AdsFehler AdsLdap::verbinden()
{
    AdsFehler f;
    // The pointer is not needed; the connection stays in the map for the operations that follow.
    verbindung(QString(), f);
    return f;
}

AdsFehler AdsLdap::anmelden(const QString& server, const QString& benutzer, const QString& passwort)
{
    AdsFehler f;
    LdapVerbindung* standard = verbindung(server, f);
    if (!standard)
        return f;
    // Without a user name there is nothing to check beyond reaching the server.
    if (benutzer.isEmpty())
        return {};
    // Called for what it leaves in m_info; the result itself is not used.
    if (!m_infoGelesen)
        systemInfo(server);
    // Credentials are checked with a connection of their own; the operations
    // keep running with the program's connection.
    LdapEinstellung e = standard->einstellung();
    // e is a copy, so the tested name does not reach the settings of the kept connection.
    e.bindName = bindNameFuer(benutzer);
    LdapVerbindung probe;
    if (!probe.verbinden(e, passwort))
        return fehlerAus(probe.fehler());
    return {};
}

AdsFehler AdsLdap::rootDse(const QString& server, AdsAttributliste& aus)
{
    if (auto a = m_puffer.rootDse(server)) {
        // Names the same base, scope and attributes as the real read below; a change to one
        // belongs in the other.
        LdapSucheAusSpanne(QString(), int(LdapBereich::Basis), {}, {QStringLiteral("*")});
        aus = *a;
        return {};
    }
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    LdapEintrag e;
    if (!v->lesen(QString(), {QStringLiteral("*")}, &e))
        return fehlerAus(v->fehler());
    // The root entry has no DN of its own. Clearing it keeps eintragWandeln() from adding one, and
    // an attribute of that name sent by the server is removed afterwards.
    e.dn.clear();
    aus = eintragWandeln(e);
    aus.entfernen(QStringLiteral("distinguishedName"));
    // Stored after the clean-up, so a buffered answer equals a fresh one.
    m_puffer.rootDseMerken(server, aus);
    return {};
}

AdsFehler AdsLdap::lesen(const QString& server, const QString& dn, AdsAttributliste& aus)
{
    if (auto a = m_puffer.eintrag(server, dn)) {
        // These arguments mirror the read below, including the descriptor asked for by name.
        LdapSucheAusSpanne(dn, int(LdapBereich::Basis), {},
                           {QStringLiteral("*"), QStringLiteral("nTSecurityDescriptor")});
        aus = *a;
        return {};
    }
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    LdapEintrag e;
    // The descriptor is not among "*" on every server: asked for by name.
    if (!v->lesen(dn, {QStringLiteral("*"), QStringLiteral("nTSecurityDescriptor")}, &e))
        return fehlerAus(v->fehler());
    aus = eintragWandeln(e);
    // Reached only after a successful read, so a failure is not remembered and the next call asks
    // the server again.
    m_puffer.eintragMerken(server, dn, aus);
    return {};
}

// Fetches several entries with one search and leaves them in m_puffer, where lesen() finds them.
// It reports no error, because it just saves time.
void AdsLdap::vorauslesen(const QString& server, const QStringList& dns)
{
    if (!m_puffer.aktiv())
        return;
    QStringList offen;
    QSet<QString> gesehen;
    for (const QString& dn : dns) {
        const QString k = AdsDnSchluessel(dn);
        // Leaves out empty DNs, repeated ones and entries already buffered. Repeats are found by
        // key, so two spellings with the same key count once.
        if (k.isEmpty() || gesehen.contains(k) || m_puffer.eintrag(server, dn))
            continue;
        gesehen.insert(k);
        offen << dn.trimmed();
    }
    // A single entry costs its own read as much.
    if (offen.size() < 2)
        return;
    // Climbs from the first entry's parent until it covers all. For "CN=a,OU=x,DC=s" and
    // "CN=b,OU=y,DC=s" it starts at "OU=x,DC=s" and ends at "DC=s".
    QString basis = AdsDnEltern(offen.first());
    for (const QString& dn : std::as_const(offen))
        while (!basis.isEmpty() && !AdsDnUnter(dn, basis))
            basis = AdsDnEltern(basis);
    // The entries share no parent, so one search cannot reach them all.
    if (basis.isEmpty())
        return;
    QString filter = QStringLiteral("(|");
    for (const QString& dn : std::as_const(offen))
        filter += QStringLiteral("(distinguishedName=") + AdsFilterEscapen(dn) + u')';
    filter += u')';
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return;
    QList<LdapEintrag> roh;
    // What is not read here is read by `lesen`, with its error there.
    if (!v->suchen(basis, LdapBereich::Teilbaum, filter, {QStringLiteral("*"), QStringLiteral("nTSecurityDescriptor")},
                   &roh, 0))
        return;
    for (const LdapEintrag& e : std::as_const(roh))
        if (gesehen.contains(AdsDnSchluessel(e.dn)))
            m_puffer.eintragMerken(server, e.dn, eintragWandeln(e));
}

AdsFehler AdsLdap::anlegen(const QString& server, const QString& dn, const AdsAttributliste& attribute)
{
    // The null pointer means "no password", which differs from an empty password passed on
    // purpose.
    return hinzufuegen(server, dn, attribute, nullptr);
}

AdsFehler AdsLdap::anlegenMitKennwort(const QString& server, const QString& dn,
                                      const AdsAttributliste& attribute, const QString& passwort)
{
    return hinzufuegen(server, dn, attribute, &passwort);
}

AdsFehler AdsLdap::hinzufuegen(const QString& server, const QString& dn, const AdsAttributliste& attribute,
                               const QString* passwort)
{
    KAV_FEHLERSTELLE("anlegen", dn, Fehlereinspeisung::adsFehler(), hinzufuegen(server, dn, attribute, passwort))
    m_puffer.alles();
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    const QString sam = attribute.erster(QStringLiteral("sAMAccountName")).toString();
    // Tested before anything is sent. A name of 21 characters is refused for a user but passes for
    // a group.
    if (sam.size() > kMaxKontoname && istKontoKlasse(attribute.werte(QStringLiteral("objectClass"))))
        return kontonameZuLang(dn, sam);
    QList<LdapAenderung> liste;
    for (const QString& name : attribute.namen()) {
        // The name is the DN's business; the server keeps it itself.
        if (name.compare(QLatin1String("distinguishedName"), Qt::CaseInsensitive) == 0)
            continue;
        LdapAenderung a;
        a.art = LdapAenderung::Hinzufuegen;
        a.attribut = name;
        if (!werteWandeln(name, attribute.werte(name), a.werte))
            return AdsFehlerMachen(AdsHr::AttributSyntax, name);
        // LDAP does not allow an attribute without values when adding an entry, so such attributes
        // are left out.
        if (!a.werte.isEmpty())
            liste << a;
    }
    // The password travels in the same request as the entry, so a refused password does not leave
    // an account without one behind.
    if (passwort)
        liste << LdapAenderung{LdapAenderung::Hinzufuegen,
                               QStringLiteral("unicodePwd"),
                               {LdapVerbindung::unicodePwd(*passwort)}};
    // With a password in the request, a constraint violation may concern it, so fehlerAus() is
    // told.
    if (!v->hinzufuegen(dn, liste))
        return fehlerAus(v->fehler(), passwort != nullptr);
    return {};
}

// Works in three steps: test new logon names, convert all changes, then send them in one request.
// A value that cannot be converted therefore stops the call before anything is modified.
AdsFehler AdsLdap::aendern(const QString& server, const QString& dn, const QList<AdsAenderung>& aenderungen)
{
    KAV_FEHLERSTELLE("aendern", dn, Fehlereinspeisung::adsFehler(), aendern(server, dn, aenderungen))
    m_puffer.geaendert(dn, aenderungen);
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    for (const AdsAenderung& a : aenderungen) {
        // Only values to be set matter here; an overlong name must stay removable.
        if (a.art == AdsAenderung::Entfernen ||
            a.attribut.compare(QLatin1String("sAMAccountName"), Qt::CaseInsensitive) != 0)
            continue;
        for (const QVariant& w : a.werte) {
            if (w.toString().size() <= kMaxKontoname)
                continue;
            LdapEintrag e;
            // The class is read only for an overlong name, so ordinary changes cost no extra
            // request. If the read fails, the change goes on and the server decides.
            if (v->lesen(dn, {QStringLiteral("objectClass")}, &e) &&
                istKontoKlasse(eintragWandeln(e).werte(QStringLiteral("objectClass"))))
                return kontonameZuLang(dn, w.toString());
        }
    }
    // Gets exactly one entry per change, in the same order; the loop after the request pairs both
    // lists by index.
    QList<LdapAenderung> liste;
    for (const AdsAenderung& a : aenderungen) {
        LdapAenderung l;
        l.attribut = a.attribut;
        if (!werteWandeln(a.attribut, a.werte, l.werte))
            return AdsFehlerMachen(AdsHr::AttributSyntax, a.attribut);
        switch (a.art) {
        case AdsAenderung::Hinzufuegen: l.art = LdapAenderung::Hinzufuegen; break;
        case AdsAenderung::Ersetzen: l.art = LdapAenderung::Ersetzen; break;
        case AdsAenderung::Entfernen:
            // Removing the whole attribute is a replace without values: it
            // also succeeds when the attribute is not set.
            l.art = l.werte.isEmpty() ? LdapAenderung::Ersetzen : LdapAenderung::Entfernen;
            break;
        }
        liste << l;
    }
    if (!v->aendern(dn, liste))
        return fehlerAus(v->fehler());
    // The span's entry takes the values as a read would give them back.
    QList<AdsAenderung> getypt = aenderungen;
    // The values are rebuilt from the bytes sent, so a number given as text takes the type a read
    // would give it.
    for (qsizetype i = 0; i < getypt.size(); ++i) {
        getypt[i].werte.clear();
        for (const QByteArray& b : liste.at(i).werte)
            getypt[i].werte << wertAusLdap(AdsAttributSuchen(getypt.at(i).attribut), b);
    }
    // Comes after the server's success; a refused change must not reach the buffer as confirmed.
    m_puffer.bestaetigt(dn, getypt);
    return {};
}

AdsFehler AdsLdap::loeschen(const QString& server, const QString& dn, bool mitInhalt)
{
    KAV_FEHLERSTELLE("loeschen", dn, Fehlereinspeisung::adsFehler(), loeschen(server, dn, mitInhalt))
    m_puffer.alles();
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    // mitInhalt is passed on unchanged, so the connection decides how objects below the entry are
    // handled.
    if (!v->loeschen(dn, mitInhalt))
        return fehlerAus(v->fehler());
    return {};
}

AdsFehler AdsLdap::verschieben(const QString& server, const QString& dn, const QString& neuerRdn,
                               const QString& neuerElternDn)
{
    KAV_FEHLERSTELLE("verschieben", dn, Fehlereinspeisung::adsFehler(), verschieben(server, dn, neuerRdn, neuerElternDn))
    const QString rdn = neuerRdn.isEmpty() ? AdsDnErstesRdn(dn) : neuerRdn;
    // An empty argument keeps that part of the DN. "CN=a,OU=x,DC=s" with no new RDN and the parent
    // "OU=y,DC=s" becomes "CN=a,OU=y,DC=s".
    const QString neu = rdn + u',' + (neuerElternDn.isEmpty() ? AdsDnEltern(dn) : neuerElternDn);
    m_puffer.verschoben(dn, neu);
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    // Receives the new parent as given, even if empty; the completed DN is used only for the
    // buffer.
    if (!v->umbenennen(dn, rdn, neuerElternDn))
        return fehlerAus(v->fehler());
    // The second of two notices: the first comes before the request, this one after the server has
    // agreed.
    m_puffer.verschiebungBestaetigt(dn, neu);
    return {};
}

// Extends the attribute list for its own needs, searches, sorts the hits and takes the sort
// attribute out again if the caller did not ask for it.
AdsFehler AdsLdap::suchen(const QString& server, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer)
{
    // Cleared first, so a failed search does not leave older hits.
    treffer.clear();
    if (suche.filter.trimmed().isEmpty())
        return AdsFehlerMachen(AdsHr::FilterUnbekannt, QStringLiteral("leerer Suchfilter"));
    // Hits come in the order the objects were created in (uSNCreated), as
    // the directory order of the interface asks; the server's own order is
    // not defined.
    QStringList attribute = suche.attribute;
    // An empty list asks for all attributes. It must stay empty: adding one name would narrow the
    // answer to that name.
    bool usnGefragt = attribute.isEmpty();
    for (const QString& a : attribute)
        if (a == u"*" || a.compare(QLatin1String("uSNCreated"), Qt::CaseInsensitive) == 0)
            usnGefragt = true;
    if (!attribute.isEmpty() && !usnGefragt)
        attribute << QStringLiteral("uSNCreated");
    if (!attribute.isEmpty() &&
        !attribute.contains(QStringLiteral("distinguishedName"), Qt::CaseInsensitive) &&
        !attribute.contains(QStringLiteral("*")))
        attribute << QStringLiteral("distinguishedName");
    // Unlike uSNCreated, this one and the DN stay in the hits even when the caller did not name
    // them.
    if (!attribute.isEmpty() && !attribute.contains(QStringLiteral("objectClass"), Qt::CaseInsensitive) &&
        !attribute.contains(QStringLiteral("*")))
        attribute << QStringLiteral("objectClass");
    // Looked up with the caller's own search, not with the extended list, just as sucheMerken()
    // stores it below.
    if (auto t = m_puffer.suche(server, suche)) {
        LdapSucheAusSpanne(suche.basisDn, int(bereichAus(suche.bereich)), suche.filter, attribute);
        treffer = *t;
        return {};
    }
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    QList<LdapEintrag> roh;
    const int seite = suche.seitengroesse > 0 ? suche.seitengroesse : 500;
    if (!v->suchen(suche.basisDn, bereichAus(suche.bereich), suche.filter, attribute, &roh, seite))
        return fehlerAus(v->fehler());
    // Compared as numbers, since as text "1000" would come before "999". An entry without the
    // value counts as 0 and moves to the front.
    auto usn = [](const LdapEintrag& e) { return e.text(QStringLiteral("uSNCreated")).toLongLong(); };
    // Stable, so entries with equal numbers keep the order in which the server sent them.
    std::stable_sort(roh.begin(), roh.end(),
                     [&usn](const LdapEintrag& a, const LdapEintrag& b) { return usn(a) < usn(b); });
    treffer.reserve(roh.size());
    for (const LdapEintrag& e : roh) {
        AdsAttributliste a = eintragWandeln(e);
        if (!usnGefragt)
            a.entfernen(QStringLiteral("uSNCreated"));
        treffer << a;
    }
    m_puffer.sucheMerken(server, suche, treffer);
    return {};
}

AdsFehler AdsLdap::passwortSetzen(const QString& server, const QString& dn, const QString& passwort)
{
    KAV_FEHLERSTELLE("passwortSetzen", dn, Fehlereinspeisung::adsFehler(), passwortSetzen(server, dn, passwort))
    m_puffer.alles();
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    // A replace does not name the old password: this is a reset by an administrator, in contrast
    // to passwortAendern().
    if (!v->aendern(dn, {{LdapAenderung::Ersetzen,
                          QStringLiteral("unicodePwd"),
                          {LdapVerbindung::unicodePwd(passwort)}}}))
        return fehlerAus(v->fehler(), true);
    return {};
}

AdsFehler AdsLdap::passwortAendern(const QString& server, const QString& dn, const QString& alt,
                                   const QString& neu)
{
    KAV_FEHLERSTELLE("passwortAendern", dn, Fehlereinspeisung::adsFehler(), passwortAendern(server, dn, alt, neu))
    m_puffer.alles();
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return f;
    // Delete the old value and add the new one: the server checks the old
    // password, as a change by the user does.
    if (!v->aendern(
            dn,
            {{LdapAenderung::Entfernen, QStringLiteral("unicodePwd"), {LdapVerbindung::unicodePwd(alt)}},
             {LdapAenderung::Hinzufuegen, QStringLiteral("unicodePwd"), {LdapVerbindung::unicodePwd(neu)}}}))
        return fehlerAus(v->fehler(), true);
    return {};
}

// Gathers the domain's data once and keeps them. After a complete result the server argument no
// longer matters, because the kept data are returned first.
AdsSystemInfo AdsLdap::systemInfo(const QString& server)
{
    if (m_infoGelesen)
        return m_info;
    AdsSystemInfo info;
    // "pc1.schule.example" becomes "PC1". Set before connecting, so it is known even when the
    // server cannot be reached.
    info.ComputerName = QSysInfo::machineHostName().section(u'.', 0, 0).toUpper();
    AdsFehler f;
    LdapVerbindung* v = verbindung(server, f);
    if (!v)
        return info;
    const LdapEintrag& root = v->rootDse();
    info.DomainDN = root.text(QStringLiteral("defaultNamingContext"));
    // A root entry without a default naming context falls back to the base of the connection.
    if (info.DomainDN.isEmpty())
        info.DomainDN = v->einstellung().basis;
    info.DomainDNSName = AdsDnsAusDn(info.DomainDN).toLower();
    info.ForestDNSName = AdsDnsAusDn(root.text(QStringLiteral("rootDomainNamingContext"))).toLower();
    LdapEintrag domaene;
    // If this read fails, SID and PDC stay empty and the rest is still collected.
    if (v->lesen(info.DomainDN, {QStringLiteral("objectSid"), QStringLiteral("fSMORoleOwner")}, &domaene)) {
        info.DomainSid = AdsSidText(domaene.werte(QStringLiteral("objectSid")).value(0));
        // "CN=NTDS Settings,CN=<server>,CN=Servers,...": the server's name.
        QList<AdsRdn> teile;
        // The role owner is the settings object below the server, so the name stands in the second
        // RDN, index 1. A shorter DN leaves the field empty.
        if (AdsDnZerlegen(domaene.text(QStringLiteral("fSMORoleOwner")), teile) && teile.size() > 1)
            info.PDC = teile.at(1).wert.toUpper();
    }
    QList<LdapEintrag> partition;
    const QString konfiguration = root.text(QStringLiteral("configurationNamingContext"));
    // The short name stands in the partition entry whose nCName is the domain's DN.
    if (v->suchen(QStringLiteral("CN=Partitions,") + konfiguration, LdapBereich::Ebene,
                  QStringLiteral("(&(objectClass=crossRef)(nCName=%1))").arg(AdsFilterEscapen(info.DomainDN)),
                  {QStringLiteral("nETBIOSName")}, &partition) &&
        !partition.isEmpty())
        info.DomainShortName = partition.first().text(QStringLiteral("nETBIOSName")).toUpper();
    // The account the program works as.
    const QString bind = m_einstellung.bindName;
    if (bind.contains(u'\\'))
        info.UserName = bind.section(u'\\', 1);
    else if (bind.contains(u'@'))
        info.UserName = bind.section(u'@', 0, 0);
    else if (bind.contains(u'=')) {
        LdapEintrag konto;
        if (v->lesen(bind, {QStringLiteral("sAMAccountName")}, &konto))
            info.UserName = konto.text(QStringLiteral("sAMAccountName"));
    } else
        info.UserName = bind;
    info.IsNativeMode = true;
    m_info = info;
    // Counts as read only with a short name. Without one the next call asks again, while m_info
    // already serves with what was found.
    m_infoGelesen = !info.DomainShortName.isEmpty();
    return info;
}

// Sorts paths by server and has each group read ahead in one go. Paths that name no LDAP object
// are ignored, and nothing happens if another backend is active.
void LdapVorauslesen(const QStringList& pfade)
{
    auto* ldap = dynamic_cast<AdsLdap*>(AdsBackendAktuell());
    if (!ldap || AdsLesespanneNummer() == 0)
        return;
    // The DNs by server, in their first order.
    QStringList server;
    // A hash has no defined order, so the list beside it keeps the order in which the servers
    // first appeared.
    QHash<QString, QStringList> dns;
    for (const QString& pfad : pfade) {
        const AdsPfad p = AdsPfadZerlegen(pfad.trimmed());
        if (p.art != AdsPfad::LdapObjekt || p.dn.isEmpty())
            continue;
        // Must come before the access below, which creates the entry and would make each server
        // look known.
        if (!dns.contains(p.server))
            server << p.server;
        dns[p.server] << p.dn;
    }
    for (const QString& s : std::as_const(server))
        ldap->vorauslesen(s, dns.value(s));
}
