/*
 * Talks to an Active Directory server through libldap: checks the address, opens a TLS or
 * Kerberos-sealed session, and runs searches, adds, modifies, renames and deletes on it. Each
 * operation first calls `bereit`, which reconnects with the stored settings if the handle is gone,
 * and hands its result code to `ergebnis`, which fills `m_fehler` and drops the handle when the
 * connection itself failed. An operation that fails is not repeated; the next one makes the new
 * attempt. Counters for operations and kinds of search are shared by all connections in the
 * process and guarded by one mutex. The free functions turn result codes, server codes and TLS log
 * lines into German error texts.
 */
#include "platform/ldap/ldapverbindung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <ldap.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Control sent by `loeschen` when `baum` is set: the server then deletes the entry with everything
// below it in one operation.
constexpr const char* kTreeDelete = "1.2.840.113556.1.4.805";
// LDAP_SERVER_SD_FLAGS: which parts of nTSecurityDescriptor are read or
// written. Owner, group and DACL (7), never the SACL, which needs a privilege:
// without the control the server reads or writes all four parts.
constexpr const char* kSdFlags = "1.2.840.113556.1.4.801";
// A char array filled byte by byte, not a string literal: `sizeof` is used as the control value's
// length and must not count a terminating NUL.
const char kSdFlagsWert[] = {0x30, 0x03, 0x02, 0x01, 0x07};

// Guards `zaehler` and `sucharten`, and is held while `suchartenAn` is switched so that flag and
// table change together.
QMutex zaehlerSperre;
LdapZaehler zaehler;

// Counts one operation and its time from `uhr`'s start.
void zaehlen(LdapZaehler::Art art, const QElapsedTimer& uhr)
{
    // The time is taken before the lock, so waiting for another thread's count does not show up as
    // LDAP time.
    const qint64 ns = uhr.nsecsElapsed();
    QMutexLocker sperre(&zaehlerSperre);
    ++zaehler.anzahl[art];
    zaehler.nanosekunden[art] += ns;
}

// Atomic because `suchen` and `LdapSuchartenErfasst` read it without the mutex, which keeps the
// check cheap while recording is off.
std::atomic<bool> suchartenAn{false};
QHash<QString, LdapSuchart> sucharten;

// The describing text is the key: searches with the same text add up in one record, which
// `operator[]` creates with its first search.
void sucheZaehlen(const QString& art, qint64 ns, bool ausSpanne)
{
    QMutexLocker sperre(&zaehlerSperre);
    LdapSuchart& s = sucharten[art];
    s.art = art;
    // A search answered from the read span was never sent, so it adds neither to the number sent
    // nor to the time.
    if (ausSpanne) {
        ++s.ausSpanne;
        return;
    }
    ++s.anzahl;
    s.nanosekunden += ns;
}

// Attribute names are case-insensitive in LDAP, so a caller may write "ntsecuritydescriptor" and
// still get the SD flags control.
bool nennt(const QStringList& namen, QLatin1String name)
{
    for (const QString& n : namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QLatin1String kSd("nTSecurityDescriptor");

// The interaction record of the SASL library (sasl_interact_t, stable since
// Cyrus SASL 2), declared here so the build needs no SASL headers.
struct SaslAbfrage {
    // The order and types of the fields must match the library's record exactly, since
    // `saslAntworten` casts the library's pointer to this type.
    unsigned long id;
    const char* challenge;
    const char* prompt;
    const char* defresult;
    const void* result;
    unsigned len;
};

// GSSAPI asks at most for the authorisation name: the default (none) is right.
int saslAntworten(LDAP*, unsigned, void*, void* abfragen)
{
    // The library's list ends with a record whose id is 0. The answers point at the library's own
    // default or at a literal, so nothing is allocated and nothing has to be freed.
    for (auto* a = static_cast<SaslAbfrage*>(abfragen); a && a->id != 0; ++a) {
        const char* wert = a->defresult ? a->defresult : "";
        a->result = wert;
        a->len = static_cast<unsigned>(std::strlen(wert));
    }
    return LDAP_SUCCESS;
}

// Reads the text of the handle's last error. It has to run before the handle is unbound, which
// frees the text's source; a null handle gives an empty string.
QString diagnoseLesen(LDAP* ld)
{
    char* text = nullptr;
    if (!ld || ldap_get_option(ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &text) != LDAP_OPT_SUCCESS || !text)
        return {};
    // Copied into a QString first, because the option hands out an allocated string that is freed
    // on the next line.
    QString s = QString::fromUtf8(text).trimmed();
    ldap_memfree(text);
    // AD ends its texts with a NUL byte that some clients pass on.
    while (s.endsWith(QChar(0)))
        s.chop(1);
    return s;
}

// Values as the library wants them: an array of berval pointers, NULL-terminated.
struct Werte {
    // `p` points into `b`, and `b` points at the bytes of the caller's QByteArrays: the list
    // passed in must outlive this object, and a copy of the object would still point into the
    // original.
    std::vector<berval> b;
    std::vector<berval*> p;
    explicit Werte(const QList<QByteArray>& werte)
    {
        b.reserve(werte.size());
        for (const QByteArray& w : werte)
            b.push_back(berval{static_cast<ber_len_t>(w.size()), const_cast<char*>(w.constData())});
        // The pointers are taken in a second pass, once `b` has its final size; taken while it
        // grows, they could be left dangling by a reallocation.
        for (berval& x : b)
            p.push_back(&x);
        p.push_back(nullptr);
    }
};

// Builds the LDAPMod array for an add or a modify and owns the name and pointer arrays it refers
// to. The values are not copied, so the list must live until the library call returns. With
// `anlegen` set, each entry is sent as an add whatever its `art` says.
struct Aenderungen {
    std::vector<QByteArray> namen;
    std::vector<std::unique_ptr<Werte>> werte;
    std::vector<LDAPMod> mods;
    std::vector<LDAPMod*> p;
    Aenderungen(const QList<LdapAenderung>& liste, bool anlegen)
    {
        // Sized up front, so references and pointers to its elements stay valid while the loop
        // fills them.
        mods.resize(liste.size());
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const LdapAenderung& a = liste[i];
            namen.push_back(a.attribut.toUtf8());
            werte.push_back(std::make_unique<Werte>(a.werte));
            LDAPMod& m = mods[i];
            // Replace is what remains when neither adding nor removing is asked for; it overwrites
            // the attribute's whole set of values.
            int op = LDAP_MOD_REPLACE;
            if (anlegen || a.art == LdapAenderung::Hinzufuegen)
                op = LDAP_MOD_ADD;
            else if (a.art == LdapAenderung::Entfernen)
                op = LDAP_MOD_DELETE;
            m.mod_op = op | LDAP_MOD_BVALUES;
            // `namen` may still grow after this pointer is taken: moving a QByteArray keeps its
            // heap buffer, so the characters stay where they are.
            m.mod_type = const_cast<char*>(namen.back().constData());
            // No values means a null pointer: a replace or delete without values removes the whole
            // attribute, for example Entfernen with an empty list drops every value it has.
            m.mod_bvalues = a.werte.isEmpty() ? nullptr : werte.back()->p.data();
        }
        for (LDAPMod& m : mods)
            p.push_back(&m);
        p.push_back(nullptr);
    }
};

// The library names the cause of a failed TLS handshake (untrusted, expired
// certificate, wrong host name) only in its log. The log goes here; during a
// connection attempt its "TLS:" lines are kept for the error text.
thread_local QStringList* tlsProtokoll = nullptr;

// Called by the library for its log lines in whichever thread writes them. The pointer is per
// thread and null outside a connection attempt, so a line from another thread's work does not land
// in this attempt's error text.
void protokollieren(const char* zeile)
{
    if (tlsProtokoll && zeile && std::strncmp(zeile, "TLS:", 4) == 0)
        tlsProtokoll->append(QString::fromUtf8(zeile).trimmed());
}

// Log levels of the library: LDAP_DEBUG_NONE logs only what is always logged;
// with LDAP_DEBUG_TRACE the certificate check's verdict is logged too.
constexpr int kLogStill = 0x8000;
// `kLogStill` with the trace bit added; `verbindungAufbauen` sets it just for the handshake and
// goes back afterwards.
constexpr int kLogVerbindung = 0x8001;

// The print function is registered once, on the first call, by the static initialiser. The callers
// here pass a null handle, which sets the level for the whole process and not for one connection.
void protokollStufe(LDAP* ld, int stufe)
{
    static const bool eingerichtet = [] {
        ber_set_option(nullptr, LBER_OPT_LOG_PRINT_FN, reinterpret_cast<const void*>(&protokollieren));
        return true;
    }();
    Q_UNUSED(eingerichtet);
    ldap_set_option(ld, LDAP_OPT_DEBUG_LEVEL, &stufe);
}

// Clear text for the TLS log lines of a failed handshake; empty when they name
// no cause.
QString tlsUrsache(const QStringList& zeilen)
{
    // Captures the verification status as hex, for example "0x42" from "untrusted or revoked
    // (0x42)".
    static const QRegularExpression status(QStringLiteral("untrusted or revoked \\((0x[0-9a-fA-F]+)\\)"));
    // The alternative "unter TLS 1.2" matches the text `verbindungAufbauen` writes itself when the
    // negotiated version is too old; rewording it there changes the cause reported here.
    static const QRegularExpression version(
        QStringLiteral("unter TLS 1\\.2|protocol version|unsupported version|no supported protocol|"
                       "fatal alert has been received"),
        QRegularExpression::CaseInsensitiveOption);
    // The first line that matches any test decides, and within a line the version test comes
    // before the certificate tests.
    for (const QString& z : zeilen) {
        if (version.match(z).hasMatch())
            return QStringLiteral("Server bricht den Aufbau ab oder bietet kein TLS 1.2 oder neuer an");
        if (z.contains(QLatin1String("does not match"), Qt::CaseInsensitive))
            return QStringLiteral("Zertifikat des Servers gilt nicht für diesen Servernamen");
        const QRegularExpressionMatch m = status.match(z);
        if (m.hasMatch()) {
            // Several bits may be set at once, so the order of the tests picks the cause that is
            // named. With 0x442 the 0x400 test hits first and the certificate counts as expired;
            // 0x42 passes the first three tests and ends at the CA text.
            const uint bits = m.captured(1).toUInt(nullptr, 16);
            if (bits & 0x400)
                return QStringLiteral("Zertifikat des Servers ist abgelaufen");
            if (bits & 0x200)
                return QStringLiteral("Zertifikat des Servers ist noch nicht gültig");
            if (bits & 0x20)
                return QStringLiteral("Zertifikat des Servers wurde widerrufen");
            if (bits & (0x40 | 0x80))
                return QStringLiteral("Zertifikat des Servers stammt nicht von der eingestellten CA");
            return QStringLiteral("Zertifikat des Servers nicht gültig");
        }
        // For log lines that carry no status number: the more telling word is tried first, then
        // the general ones.
        if (z.contains(QLatin1String("expired"), Qt::CaseInsensitive))
            return QStringLiteral("Zertifikat des Servers ist abgelaufen");
        if (z.contains(QLatin1String("verify"), Qt::CaseInsensitive) ||
            z.contains(QLatin1String("cert"), Qt::CaseInsensitive))
            return QStringLiteral("Zertifikat des Servers nicht gültig");
    }
    // Empty lets `LdapUrsache` go on to its coarser check, `tlsFehler`.
    return {};
}

// Connection failures a new connection may cure.
bool verbindungWeg(int rc)
{
    // `ergebnis` closes the handle for these codes. Others, such as a missing object or missing
    // rights, leave the session usable and keep it open.
    return rc == LDAP_SERVER_DOWN || rc == LDAP_TIMEOUT || rc == LDAP_CONNECT_ERROR;
}

// A coarse word test on the diagnosis, used by `LdapUrsache` after `tlsUrsache` found no
// particular cause; without a hit the failure counts as an unreachable server.
bool tlsFehler(const QString& diagnose)
{
    return diagnose.contains(QLatin1String("TLS"), Qt::CaseInsensitive) ||
           diagnose.contains(QLatin1String("cert"), Qt::CaseInsensitive) ||
           diagnose.contains(QLatin1String("SSL"), Qt::CaseInsensitive);
}

// TLS versions below 1.2 are refused. GnuTLS, which Debian's libldap uses,
// ignores LDAP_OPT_X_TLS_PROTOCOL_MIN: there the priority string leaves the
// old versions out. Either way the version is checked again after the
// handshake, before anything is sent.
constexpr const char* kGnutlsPrioritaet = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

// Must run before the TLS context is built in `verbindungAufbauen`, because the context takes over
// the options set up to then. False means the limit could not be set, and the caller then gives up
// the connection.
bool tlsMindestensSetzen(LDAP* ld)
{
    const int tlsMin = LDAP_OPT_X_TLS_PROTOCOL_TLS1_2;
    if (ldap_set_option(ld, LDAP_OPT_X_TLS_PROTOCOL_MIN, &tlsMin) != LDAP_OPT_SUCCESS)
        return false;
    char* paket = nullptr;
    ldap_get_option(ld, LDAP_OPT_X_TLS_PACKAGE, &paket);
    // The library's name decides whether the priority string is needed: the cipher suite option
    // takes GnuTLS priority syntax there, which another TLS library would not understand.
    const bool gnutls = paket && std::strcmp(paket, "GnuTLS") == 0;
    if (paket)
        ldap_memfree(paket);
    return !gnutls || ldap_set_option(ld, LDAP_OPT_X_TLS_CIPHER_SUITE, kGnutlsPrioritaet) == LDAP_OPT_SUCCESS;
}

// The TLS version of the session ("TLS1.2" from GnuTLS, "TLSv1.2" from
// OpenSSL); empty without TLS.
QString tlsVersion(LDAP* ld)
{
    char* v = nullptr;
    if (ldap_get_option(ld, LDAP_OPT_X_TLS_VERSION, &v) != LDAP_OPT_SUCCESS || !v)
        return {};
    return QString::fromLatin1(v);
}

// What cannot be read counts as too old: "TLSv1.2" and "TLS1.3" pass, "TLS1.1" fails on its minor
// number, and "SSLv3" or an empty string fails because the pattern does not match.
bool tlsVersionGenuegt(const QString& version)
{
    static const QRegularExpression muster(QStringLiteral("^TLS\\s*v?(\\d+)\\.(\\d+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = muster.match(version.trimmed());
    if (!m.hasMatch())
        return false;
    const int haupt = m.captured(1).toInt();
    return haupt > 1 || (haupt == 1 && m.captured(2).toInt() >= 2);
}

} // namespace

// Checks a server setting and takes it apart without touching the network. `adresse` is written on
// success alone and `fehler` on failure alone; either may be null.
bool LdapAdresseZerlegen(const QString& server, LdapAdresse* adresse, QString* fehler)
{
    auto scheitern = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    const QString s = server.trimmed();
    if (s.isEmpty())
        return scheitern(QStringLiteral("kein Server eingestellt"));
    // A list would let the library fall over to the next address, which may
    // be one without TLS: exactly one address is allowed.
    for (QChar c : s)
        if (c.isSpace() || c == u',' || c == u';')
            return scheitern(
                QStringLiteral("\"%1\" ist keine einzelne Serveradresse (Leerzeichen oder Komma); "
                               "bitte genau eine Adresse angeben, z. B. ldaps://dc1.schule.local")
                    .arg(s));
    const QString uri = s.contains(QLatin1String("://")) ? s : QStringLiteral("ldaps://") + s;
    // Tested before parsing, because the library also accepts schemes such as ldapi, which are not
    // wanted here.
    const QString vorn = uri.section(QLatin1String("://"), 0, 0).toLower();
    if (vorn != u"ldap" && vorn != u"ldaps")
        return scheitern(
            QStringLiteral("ungültige Serveradresse \"%1\": nur ldaps:// oder ldap:// möglich").arg(s));
    LDAPURLDesc* teile = nullptr;
    if (ldap_url_parse(uri.toUtf8().constData(), &teile) != LDAP_URL_SUCCESS || !teile)
        return scheitern(QStringLiteral("ungültige Serveradresse \"%1\"").arg(s));
    // Everything needed is copied out of the description before it is freed below.
    const QString schema = QString::fromLatin1(teile->lud_scheme ? teile->lud_scheme : "").toLower();
    const QString host = QString::fromUtf8(teile->lud_host ? teile->lud_host : "");
    const int port = teile->lud_port;
    const bool weitere = teile->lud_next != nullptr;
    ldap_free_urldesc(teile);
    // A second guard against lists: the parser chains further addresses through `lud_next`, and
    // more than one is refused however it got past the character check.
    if (weitere)
        return scheitern(QStringLiteral("\"%1\" ist keine einzelne Serveradresse").arg(s));
    if (schema != u"ldap" && schema != u"ldaps")
        return scheitern(
            QStringLiteral("ungültige Serveradresse \"%1\": nur ldaps:// oder ldap:// möglich").arg(s));
    if (host.isEmpty())
        return scheitern(QStringLiteral("ungültige Serveradresse \"%1\": kein Servername").arg(s));
    if (adresse) {
        adresse->ldaps = schema == u"ldaps";
        adresse->host = host.toLower();
        adresse->port = port > 0 ? port : (adresse->ldaps ? 636 : 389);
    }
    return true;
}

// Expects an address that `LdapAdresseZerlegen` accepts; it checks nothing itself and is also used
// for error texts, where the address may be empty or invalid.
QString LdapEinstellung::uri() const
{
    const QString s = server.trimmed();
    if (s.contains(QLatin1String("://")))
        return s;
    return QStringLiteral("ldaps://") + s;
}

// Gives the first value and ignores further ones. An attribute without values gives a null
// QString, while a present but empty value gives an empty one.
QString LdapEintrag::text(const QString& name) const
{
    const QList<QByteArray> w = werte(name);
    return w.isEmpty() ? QString() : QString::fromUtf8(w.first());
}

QStringList LdapEintrag::texte(const QString& name) const
{
    QStringList l;
    for (const QByteArray& w : werte(name))
        l << QString::fromUtf8(w);
    return l;
}

// Takes AD's own error number out of the diagnosis text. The number after "data" is preferred as
// the more exact one: "80090308: ... data 52e, ..." gives 0x52e, and the leading eight digits are
// used when there is no "data", so "0000052D: ..." gives 0x52d. 0 means that no code was found.
quint32 LdapServerCode(const QString& diagnose)
{
    static const QRegularExpression data(QStringLiteral("\\bdata ([0-9a-fA-F]+)\\b"));
    static const QRegularExpression vorn(QStringLiteral("^([0-9a-fA-F]{8}):"));
    QRegularExpressionMatch m = data.match(diagnose);
    if (!m.hasMatch())
        m = vorn.match(diagnose);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const quint32 code = m.captured(1).toUInt(&ok, 16);
    return ok ? code : 0;
}

// Returns a copy made under the lock, so the counts and times belong together even while other
// threads go on counting.
LdapZaehler LdapZaehlerStand()
{
    QMutexLocker sperre(&zaehlerSperre);
    return zaehler;
}

// Clears the table when switching off as well as on: results must be fetched with
// `LdapSuchartenStand` before recording is switched off.
void LdapSuchartenErfassen(bool an)
{
    QMutexLocker sperre(&zaehlerSperre);
    suchartenAn = an;
    sucharten.clear();
}

bool LdapSuchartenErfasst()
{
    return suchartenAn;
}

// Reduces a search to its kind, so that searches differing just in names or values share one
// counter. Base "OU=a,OU=b,DC=x,DC=y" becomes "OU,OU,DC", and filter
// "(&(objectClass=user)(cn=max))" becomes "(&(objectClass=user)(cn=…))".
QString LdapSuchartText(const QString& basis, int bereich, const QString& filter,
                        const QStringList& attribute)
{
    // The base as the types of its RDNs, the domain's DC parts as one.
    QStringList typen;
    static const QRegularExpression rdn(QStringLiteral("(?:^|,)\\s*([A-Za-z][A-Za-z0-9-]*)\\s*="));
    for (auto it = rdn.globalMatch(basis); it.hasNext();) {
        const QString t = it.next().captured(1).toUpper();
        // With an empty list the index is -1, for which `value` returns an empty string, so the
        // first DC part is added without a separate check.
        if (t != u"DC" || typen.value(typen.size() - 1) != u"DC")
            typen << t;
    }
    // An empty base is the server's root entry. A base starting with "<" has no RDNs to list and
    // gets one common label.
    const QString b = basis.trimmed().isEmpty()          ? QStringLiteral("RootDSE")
                      : basis.trimmed().startsWith(u'<') ? QStringLiteral("<GUID/SID>")
                                                         : typen.join(u',');
    // Matches innermost terms alone, since neither name nor value may contain a bracket; the
    // operators and brackets around them are copied unchanged through `pos`.
    static const QRegularExpression term(QStringLiteral("\\(([^()=]+)=([^()]*)\\)"));
    const QString filterText = filter.isEmpty() ? QStringLiteral("(objectClass=*)") : filter;
    QString f;
    qsizetype pos = 0;
    for (auto it = term.globalMatch(filterText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        f += filterText.mid(pos, m.capturedStart() - pos);
        const QString name = m.captured(1).trimmed();
        // These values say what kind of object is searched and "*" tests mere presence, so they
        // stay; other values name particular entries and would split one kind into many.
        const bool behalten = name.compare(QLatin1String("objectClass"), Qt::CaseInsensitive) == 0 ||
                              name.compare(QLatin1String("objectCategory"), Qt::CaseInsensitive) == 0 ||
                              m.captured(2) == u"*";
        f += u'(' + name + u'=' + (behalten ? m.captured(2) : QStringLiteral("…")) + u')';
        pos = m.capturedEnd();
    }
    // Copies what follows the last term, usually the closing brackets, or the whole filter when no
    // term matched.
    f += filterText.mid(pos);
    // Indexed by the scope number `suchen` casts from `LdapBereich`, so that order must stay base,
    // one level, subtree. A number outside the range is clamped, for example 5 to "sub".
    static const char* const bereiche[] = {"base", "one", "sub"};
    const QString a = attribute.isEmpty() || attribute.contains(QStringLiteral("*"))
                          ? QStringLiteral("*")
                          : QStringLiteral("%1 Attr.").arg(attribute.size());
    // The parts go in with a single `arg` call, so a "%1" inside the filter text is not taken for
    // a placeholder.
    return QStringLiteral("%1 %2 %3 [%4%5]")
        .arg(b, QLatin1String(bereiche[qBound(0, bereich, 2)]), f, a,
             nennt(attribute, QLatin1String("nTSecurityDescriptor")) ? QStringLiteral("+SD") : QString());
}

void LdapSucheAusSpanne(const QString& basis, int bereich, const QString& filter,
                        const QStringList& attribute)
{
    // Tested first, so the describing text with its regular expressions is not built while
    // recording is off.
    if (LdapSuchartenErfasst())
        sucheZaehlen(LdapSuchartText(basis, bereich, filter, attribute), 0, true);
}

QList<LdapSuchart> LdapSuchartenStand()
{
    QMutexLocker sperre(&zaehlerSperre);
    // Copied into a list because a QHash has no useful order. The longest total time comes first,
    // and equal times are ordered by text, which keeps the report the same from run to run.
    QList<LdapSuchart> aus = sucharten.values();
    std::sort(aus.begin(), aus.end(), [](const LdapSuchart& a, const LdapSuchart& b) {
        return a.nanosekunden != b.nanosekunden ? a.nanosekunden > b.nanosekunden : a.art < b.art;
    });
    return aus;
}

QString LdapSuchartenBericht(const char* wo, int jeAnzahl)
{
    // At least 1, so a count of zero users cannot divide by zero. With 10 users, 30 searches
    // taking 20,000,000 ns in all are reported as 3.00 searches and 2.00 ms each.
    const double n = qMax(1, jeAnzahl);
    QString aus;
    for (const LdapSuchart& s : LdapSuchartenStand())
        aus += QStringLiteral("%1: Suchen je User %2 gesendet, %3 aus der Lesespanne, %4 ms: %5\n")
                   .arg(QString::fromUtf8(wo))
                   .arg(double(s.anzahl) / n, 0, 'f', 2)
                   .arg(double(s.ausSpanne) / n, 0, 'f', 2)
                   .arg(double(s.nanosekunden) / 1e6 / n, 0, 'f', 2)
                   .arg(s.art);
    return aus;
}

// Maps a result code to a German cause; the server's own code refines refused logons and violated
// constraints, and the diagnosis refines connection failures.
QString LdapUrsache(int ldapCode, quint32 serverCode, const QString& diagnose)
{
    switch (ldapCode) {
    case LDAP_SUCCESS: return {};
    case LDAP_SERVER_DOWN:
    case LDAP_CONNECT_ERROR:
        // Splits at the same "; " with which `verbindungAufbauen` joins the TLS log lines; the two
        // separators must stay equal.
        if (const QString t = tlsUrsache(diagnose.split(QLatin1String("; "))); !t.isEmpty())
            return QStringLiteral("TLS-Verbindung abgelehnt, ") + t;
        if (tlsFehler(diagnose))
            return QStringLiteral("TLS-Verbindung abgelehnt, Zertifikat des Servers nicht gültig oder nicht "
                                  "vertrauenswürdig");
        return QStringLiteral("Server nicht erreichbar oder Verbindung abgebrochen");
    case LDAP_TIMEOUT: return QStringLiteral("keine Antwort des Servers im Zeitlimit");
    case LDAP_INVALID_CREDENTIALS:
        // The server answers different logon problems with the same LDAP code; the number from
        // `LdapServerCode` tells them apart, and 0 or an unlisted one ends at the general text.
        switch (serverCode) {
        case 0x525: return QStringLiteral("Anmeldename unbekannt");
        case 0x52e: return QStringLiteral("falscher Anmeldename oder falsches Kennwort");
        case 0x530: return QStringLiteral("Anmeldung zu dieser Zeit nicht erlaubt");
        case 0x531: return QStringLiteral("Anmeldung von dieser Arbeitsstation nicht erlaubt");
        case 0x532: return QStringLiteral("Kennwort abgelaufen");
        case 0x533: return QStringLiteral("Konto deaktiviert");
        case 0x701: return QStringLiteral("Konto abgelaufen");
        case 0x773: return QStringLiteral("Kennwort muss geändert werden");
        case 0x775: return QStringLiteral("Konto gesperrt");
        default: return QStringLiteral("Anmeldung abgelehnt");
        }
    case LDAP_STRONG_AUTH_REQUIRED:
    case LDAP_CONFIDENTIALITY_REQUIRED:
        return QStringLiteral("Server verlangt eine verschlüsselte Verbindung");
    case LDAP_INAPPROPRIATE_AUTH:
    case LDAP_AUTH_METHOD_NOT_SUPPORTED:
        return QStringLiteral("Anmeldeverfahren vom Server nicht unterstützt");
    case LDAP_AUTH_UNKNOWN:
    case LDAP_LOCAL_ERROR:
        return QStringLiteral("Anmeldung fehlgeschlagen (kein gültiges Kerberos-Ticket oder lokaler Fehler)");
    case LDAP_NO_SUCH_OBJECT: return QStringLiteral("Objekt nicht vorhanden");
    case LDAP_ALREADY_EXISTS: return QStringLiteral("Objekt ist bereits vorhanden");
    case LDAP_INSUFFICIENT_ACCESS: return QStringLiteral("Zugriff verweigert (fehlende Rechte)");
    case LDAP_CONSTRAINT_VIOLATION:
        // A refused password arrives as a constraint violation like other refused values; this
        // server code alone singles it out.
        if (serverCode == 0x52d)
            return QStringLiteral("Kennwort entspricht nicht den Kennwortrichtlinien");
        return QStringLiteral("Wert verletzt eine Einschränkung des Verzeichnisses");
    case LDAP_NO_SUCH_ATTRIBUTE: return QStringLiteral("Attribut oder Wert nicht vorhanden");
    case LDAP_UNDEFINED_TYPE: return QStringLiteral("Attribut im Schema des Servers unbekannt");
    case LDAP_TYPE_OR_VALUE_EXISTS: return QStringLiteral("Wert ist bereits vorhanden");
    case LDAP_INVALID_SYNTAX: return QStringLiteral("Wert hat eine ungültige Syntax");
    case LDAP_INVALID_DN_SYNTAX: return QStringLiteral("ungültiger Name (DN)");
    case LDAP_UNWILLING_TO_PERFORM: return QStringLiteral("Server verweigert die Ausführung");
    case LDAP_NAMING_VIOLATION: return QStringLiteral("Verstoß gegen die Namensregeln");
    case LDAP_OBJECT_CLASS_VIOLATION: return QStringLiteral("Verstoß gegen die Objektklasse");
    case LDAP_NOT_ALLOWED_ON_NONLEAF: return QStringLiteral("Container ist nicht leer");
    case LDAP_NOT_ALLOWED_ON_RDN: return QStringLiteral("am Namensattribut nicht erlaubt");
    case LDAP_BUSY: return QStringLiteral("Server ausgelastet");
    case LDAP_UNAVAILABLE: return QStringLiteral("Server nicht verfügbar");
    case LDAP_REFERRAL: return QStringLiteral("Objekt liegt auf einem anderen Server (Verweis)");
    case LDAP_SIZELIMIT_EXCEEDED: return QStringLiteral("zu viele Treffer");
    case LDAP_FILTER_ERROR: return QStringLiteral("ungültiger Suchfilter");
    case LDAP_PARAM_ERROR: return QStringLiteral("ungültige Angabe");
    // Codes without a text of their own get the library's English one.
    default: return QString::fromUtf8(ldap_err2string(ldapCode));
    }
}

LdapVerbindung::~LdapVerbindung()
{
    trennen();
}

// May be called at any time, also twice. The settings and the password stay stored, so `bereit`
// can connect again later.
void LdapVerbindung::trennen()
{
    // Unbinding frees the handle even if the server is gone, so the member must be cleared and the
    // old handle not used again.
    if (m_ld)
        ldap_unbind_ext_s(m_ld, nullptr, nullptr);
    m_ld = nullptr;
}

// Stores settings and password before the attempt and marks the object as set up even if it fails:
// a later operation then tries to connect again without another call to this method.
bool LdapVerbindung::verbinden(const LdapEinstellung& einstellung, const QString& kennwort)
{
    trennen();
    m_einstellung = einstellung;
    m_kennwort = kennwort;
    m_eingerichtet = true;
    m_fehler = {};
    QString grund;
    return verbindungAufbauen(&grund);
}

void LdapVerbindung::fehlerSetzen(int rc, const QString& diagnose, const QString& was, const QString& objekt)
{
    m_fehler.ldapCode = rc;
    m_fehler.diagnose = diagnose;
    m_fehler.serverCode = LdapServerCode(diagnose);
    QString t = QStringLiteral("LDAP-Server %1: %2").arg(m_einstellung.uri(), was);
    if (!objekt.isEmpty())
        t += QStringLiteral(" \"%1\"").arg(objekt);
    t += QStringLiteral(" fehlgeschlagen: ") + LdapUrsache(rc, m_fehler.serverCode, diagnose);
    QString code = QStringLiteral("LDAP %1").arg(rc);
    if (m_fehler.serverCode)
        code += QStringLiteral(", %1").arg(m_fehler.serverCode, 0, 16);
    t += QStringLiteral(" (%1)").arg(code);
    if (!diagnose.isEmpty())
        t += QStringLiteral(" - ") + diagnose;
    m_fehler.text = t;
}

bool LdapVerbindung::verbindungAufbauen(QString*)
{
    // The library writes to its socket without MSG_NOSIGNAL: a server that
    // closed the line would end the program with SIGPIPE instead of an error.
    static const bool keinSigpipe = [] {
        // Set once and for the whole process: writes to closed sockets or pipes elsewhere in the
        // program then return an error too.
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    Q_UNUSED(keinSigpipe);
    trennen();
    const LdapEinstellung& e = m_einstellung;
    const QString uri = e.uri();
    LdapAdresse adresse;
    QString adressFehler;
    const bool adresseGut = LdapAdresseZerlegen(e.server, &adresse, &adressFehler);
    const bool ldaps = adresse.ldaps;
    // A bind name selects a simple bind with password; without one the logon uses the Kerberos
    // ticket of the running user.
    const bool einfach = !e.bindName.isEmpty();
    const QString anmeldung = einfach ? QStringLiteral("Anmeldung als %1").arg(e.bindName)
                                      : QStringLiteral("Kerberos-Anmeldung (GSSAPI)");

    // From here to the CA file check the settings are tested before anything is sent, so an
    // unusable setting gives a clear text instead of a library error.
    if (e.server.trimmed().isEmpty()) {
        fehlerSetzen(LDAP_PARAM_ERROR, QStringLiteral("kein Server eingestellt"),
                     QStringLiteral("Verbindung"), {});
        return false;
    }
    if (!adresseGut) {
        fehlerSetzen(LDAP_PARAM_ERROR, adressFehler, QStringLiteral("Verbindung"), {});
        return false;
    }
    if (einfach && m_kennwort.isEmpty()) {
        // A simple bind with a name and no password is an anonymous bind that
        // "succeeds": never send one.
        fehlerSetzen(LDAP_INVALID_CREDENTIALS, QStringLiteral("kein Kennwort angegeben"), anmeldung, {});
        return false;
    }
    if (einfach && !ldaps && !e.startTls) {
        fehlerSetzen(LDAP_CONFIDENTIALITY_REQUIRED,
                     QStringLiteral("Kennwort wird nur über LDAPS oder StartTLS gesendet"), anmeldung, {});
        return false;
    }
    if (!e.caDatei.isEmpty() && !QFileInfo(e.caDatei).isReadable()) {
        fehlerSetzen(LDAP_PARAM_ERROR, QStringLiteral("CA-Datei %1 nicht lesbar").arg(e.caDatei),
                     QStringLiteral("Verbindung"), {});
        return false;
    }

    protokollStufe(nullptr, kLogStill);
    LDAP* ld = nullptr;
    // Only prepares the handle; no connection is opened until `ldap_connect` below. From here on
    // each failure path must unbind the local `ld`, since `m_ld` does not own it yet.
    int rc = ldap_initialize(&ld, uri.toUtf8().constData());
    if (rc != LDAP_SUCCESS || !ld) {
        fehlerSetzen(LDAP_PARAM_ERROR, QStringLiteral("ungültige Serveradresse"),
                     QStringLiteral("Verbindung"), {});
        return false;
    }
    const int version = LDAP_VERSION3;
    // Set explicitly because SASL binds, controls and StartTLS need protocol version 3.
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // Referrals are returned as an error instead of being followed, which would take the library
    // to other servers by itself.
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // The first option limits connecting, the second waiting for an answer of the synchronous
    // calls. Zero or a negative setting becomes 30 seconds, so a silent server cannot block for
    // ever.
    timeval zeit{e.zeitlimitSekunden > 0 ? e.zeitlimitSekunden : 30, 0};
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &zeit);
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &zeit);
    // The handshake fails unless the server's certificate can be verified.
    const int pruefen = LDAP_OPT_X_TLS_DEMAND;
    ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &pruefen);
    if (!tlsMindestensSetzen(ld)) {
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        fehlerSetzen(LDAP_PARAM_ERROR, QStringLiteral("TLS-Mindestversion 1.2 nicht einstellbar"),
                     QStringLiteral("Verbindung"), {});
        return false;
    }
    if (!e.caDatei.isEmpty())
        ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, QFile::encodeName(e.caDatei).constData());
    const int server = 0;
    // Must follow the other TLS options: it builds the context from what is set by now, and a
    // later change would not reach it. 0 stands for the client role; an unusable CA file shows up
    // here.
    rc = ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &server);
    if (rc != LDAP_OPT_SUCCESS) {
        const QString d = diagnoseLesen(ld);
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        fehlerSetzen(LDAP_PARAM_ERROR,
                     d.isEmpty()
                         ? QStringLiteral("TLS-Einstellungen (CA-Datei %1) nicht verwendbar").arg(e.caDatei)
                         : d,
                     QStringLiteral("Verbindung"), {});
        return false;
    }

    QStringList tls;
    // Points at a local list, so it has to be reset before any return; that happens right after
    // the handshake, ahead of the error check.
    tlsProtokoll = &tls;
    protokollStufe(nullptr, kLogVerbindung);
    // Opens the connection explicitly, so that the ldaps handshake falls into the stretch where
    // log lines are collected and not into the first request.
    rc = ldap_connect(ld);
    // Kerberos on ldap:// protects the session itself (sealing, below); a
    // password always travels inside TLS.
    if (rc == LDAP_SUCCESS && !ldaps && einfach)
        rc = ldap_start_tls_s(ld, nullptr, nullptr);
    tlsProtokoll = nullptr;
    protokollStufe(nullptr, kLogStill);
    if (rc != LDAP_SUCCESS) {
        // Read before unbinding, which would take the text with it. Collected TLS lines replace it
        // below, as they name the cause more exactly.
        QString d = diagnoseLesen(ld);
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        if (!tls.isEmpty())
            d = tls.join(QLatin1String("; "));
        fehlerSetzen(rc, d, QStringLiteral("Verbindung"), {});
        return false;
    }
    // Whatever the handshake agreed: nothing goes over TLS older than 1.2.
    const bool mitTls = ldap_tls_inplace(ld) != 0;
    if (mitTls && !tlsVersionGenuegt(tlsVersion(ld))) {
        const QString v = tlsVersion(ld);
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        fehlerSetzen(LDAP_CONNECT_ERROR,
                     QStringLiteral("TLS: ausgehandelte Version %1 liegt unter TLS 1.2")
                         .arg(v.isEmpty() ? QStringLiteral("unbekannt") : v),
                     QStringLiteral("Verbindung"), {});
        return false;
    }
    // A password is sent only inside TLS, whatever the address said.
    if (einfach && !mitTls) {
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        fehlerSetzen(
            LDAP_CONFIDENTIALITY_REQUIRED,
            QStringLiteral("Verbindung ist nicht verschlüsselt, Kennwort wird nur über TLS gesendet"),
            anmeldung, {});
        return false;
    }

    QElapsedTimer uhr;
    uhr.start();
    if (einfach) {
        // The password goes out from this temporary UTF-8 copy, which is overwritten after the
        // bind; `m_kennwort` is kept, because a reconnect has to log on again.
        QByteArray pw = m_kennwort.toUtf8();
        berval cred{static_cast<ber_len_t>(pw.size()), pw.data()};
        rc = ldap_sasl_bind_s(ld, e.bindName.toUtf8().constData(), LDAP_SASL_SIMPLE, &cred, nullptr, nullptr,
                              nullptr);
        pw.fill('\0');
    } else {
        // The service name is built from the server name as written, never
        // from a reverse DNS look-up.
        ldap_set_option(ld, LDAP_OPT_X_SASL_NOCANON, LDAP_OPT_ON);
        if (mitTls) {
            // AD refuses SASL signing or sealing inside TLS; TLS protects the session.
            ber_len_t keine = 0;
            ldap_set_option(ld, LDAP_OPT_X_SASL_SSF_MAX, &keine);
        } else {
            // Without TLS the session must be sealed (encrypted and signed).
            ber_len_t versiegelt = 56;
            // A minimum, not a wish: if the mechanism cannot provide this protection, the bind
            // fails instead of leaving an open session.
            ldap_set_option(ld, LDAP_OPT_X_SASL_SSF_MIN, &versiegelt);
        }
        rc = ldap_sasl_interactive_bind_s(ld, nullptr, "GSSAPI", nullptr, nullptr, LDAP_SASL_QUIET,
                                          saslAntworten, nullptr);
    }
    // Refused logons are counted as well; the time covers the bind without connecting and
    // handshake.
    zaehlen(LdapZaehler::Anmeldung, uhr);
    if (rc != LDAP_SUCCESS) {
        const QString d = diagnoseLesen(ld);
        ldap_unbind_ext_s(ld, nullptr, nullptr);
        fehlerSetzen(rc, d, anmeldung, {});
        return false;
    }
    // Must be set before the search below: `suchen` calls `bereit`, which would otherwise find no
    // handle and start this method again without end.
    m_ld = ld;

    // The root entry names the domain and the server.
    QList<LdapEintrag> root;
    // The page size 0 leaves the paging control out; a single entry is read here.
    if (!suchen(QString(), LdapBereich::Basis, QStringLiteral("(objectClass=*)"),
                {QStringLiteral("defaultNamingContext"), QStringLiteral("rootDomainNamingContext"),
                 QStringLiteral("configurationNamingContext"), QStringLiteral("schemaNamingContext"),
                 QStringLiteral("dnsHostName"), QStringLiteral("serverName"), QStringLiteral("dsServiceName"),
                 QStringLiteral("ldapServiceName")},
                &root, 0) ||
        root.isEmpty()) {
        return false;
    }
    m_rootDse = root.first();
    // An explicit base wins. The one found here is stored in the settings, so a later reconnect
    // keeps it instead of taking it from the server again.
    if (m_einstellung.basis.isEmpty())
        m_einstellung.basis = m_rootDse.text(QStringLiteral("defaultNamingContext"));
    m_fehler = {};
    return true;
}

bool LdapVerbindung::bereit(const char* was)
{
    if (m_ld)
        return true;
    // `verbinden` was never called, so there is nothing to connect with. The settings are emptied
    // and the error is reported without touching the network.
    if (!m_eingerichtet) {
        m_einstellung = {};
        fehlerSetzen(LDAP_SERVER_DOWN, QStringLiteral("keine Verbindung eingerichtet"),
                     QString::fromUtf8(was), {});
        return false;
    }
    // The server went away earlier: one new attempt per operation.
    QString grund;
    return verbindungAufbauen(&grund);
}

// Common end of the operations: success clears the last error, failure records it. The diagnosis
// must be read before `trennen`, which frees the handle it comes from.
bool LdapVerbindung::ergebnis(int rc, const QString& was, const QString& objekt)
{
    if (rc == LDAP_SUCCESS) {
        m_fehler = {};
        return true;
    }
    fehlerSetzen(rc, diagnoseLesen(m_ld), was, objekt);
    if (verbindungWeg(rc))
        trennen();
    return false;
}

// Runs a search, page by page when `seitengroesse` is above 0. `treffer` may be null and is
// emptied first, even if the search then fails; after a failure on a later page it still holds the
// hits read before, so the return value has to be checked.
bool LdapVerbindung::suchen(const QString& basis, LdapBereich bereich, const QString& filter,
                            const QStringList& attribute, QList<LdapEintrag>* treffer, int seitengroesse)
{
    if (treffer)
        treffer->clear();
    if (!bereit("Suche"))
        return false;
    // Any scope other than the first two searches the whole subtree.
    const int scope = bereich == LdapBereich::Basis   ? LDAP_SCOPE_BASE
                      : bereich == LdapBereich::Ebene ? LDAP_SCOPE_ONELEVEL
                                                      : LDAP_SCOPE_SUBTREE;
    std::vector<QByteArray> namen;
    std::vector<char*> attrs;
    for (const QString& a : attribute) {
        namen.push_back(a.toUtf8());
        // `attrs` points into the heap buffers of `namen`; these stay in place when the vector
        // grows, and `namen` lives until the last page is read.
        attrs.push_back(namen.back().data());
    }
    attrs.push_back(nullptr);
    const QByteArray b = basis.toUtf8();
    const QByteArray f = (filter.isEmpty() ? QStringLiteral("(objectClass=*)") : filter).toUtf8();
    const QString was = QStringLiteral("Suche %1 unter").arg(filter);

    // The descriptor only when asked for by name, then with the SD flags.
    LDAPControl sd{const_cast<char*>(kSdFlags), berval{sizeof kSdFlagsWert, const_cast<char*>(kSdFlagsWert)},
                   1};
    const bool mitSd = nennt(attribute, kSd);

    // The server's position between pages: null for the first request, then a copy of what the
    // last answer returned. With 2500 hits and pages of 1000 the loop runs three times, and the
    // third answer brings an empty cookie that ends it.
    berval* cookie = nullptr;
    int rc = LDAP_SUCCESS;
    do {
        LDAPControl* seite = nullptr;
        // Room for the paging and descriptor controls and the terminating null.
        LDAPControl* ctrls[3] = {nullptr, nullptr, nullptr};
        int n = 0;
        if (seitengroesse > 0) {
            rc = ldap_create_page_control(m_ld, seitengroesse, cookie, 0, &seite);
            if (rc != LDAP_SUCCESS)
                break;
            ctrls[n++] = seite;
        }
        if (mitSd)
            ctrls[n++] = &sd;
        LDAPMessage* res = nullptr;
        QElapsedTimer uhr;
        uhr.start();
        // An empty attribute list goes as null, which asks for all ordinary attributes. No size
        // limit is requested, though the server may still apply its own.
        rc = ldap_search_ext_s(m_ld, b.constData(), scope, f.constData(),
                               attribute.isEmpty() ? nullptr : attrs.data(), 0, n ? ctrls : nullptr, nullptr,
                               nullptr, LDAP_NO_LIMIT, &res);
        // Inside the loop, so each page counts as one search, here as well as in the record by
        // kind.
        zaehlen(LdapZaehler::Suche, uhr);
        if (suchartenAn)
            sucheZaehlen(LdapSuchartText(basis, int(bereich), filter, attribute), uhr.nsecsElapsed(), false);
        if (seite)
            ldap_control_free(seite);
        // The library encoded the cookie into the request, so the old one can go. It must become
        // null, or an answer without a paging control would repeat the loop.
        if (cookie) {
            ber_bvfree(cookie);
            cookie = nullptr;
        }
        if (rc != LDAP_SUCCESS) {
            if (res)
                ldap_msgfree(res);
            break;
        }
        for (LDAPMessage* m = ldap_first_entry(m_ld, res); m; m = ldap_next_entry(m_ld, m)) {
            LdapEintrag eintrag;
            char* dn = ldap_get_dn(m_ld, m);
            eintrag.dn = QString::fromUtf8(dn);
            ldap_memfree(dn);
            BerElement* ber = nullptr;
            for (char* a = ldap_first_attribute(m_ld, m, &ber); a; a = ldap_next_attribute(m_ld, m, ber)) {
                QList<QByteArray> werte;
                // Null when the attribute came without values; it is then still stored, with an
                // empty list.
                if (berval** v = ldap_get_values_len(m_ld, m, a)) {
                    for (berval** x = v; *x; ++x)
                        werte << QByteArray((*x)->bv_val, static_cast<qsizetype>((*x)->bv_len));
                    ldap_value_free_len(v);
                }
                const QString name = QString::fromUtf8(a);
                // Lower case makes look-ups independent of the server's spelling, which
                // `schreibweise` keeps under the same key. Options stay part of the key, as in
                // "member;range=0-1499".
                eintrag.attribute.insert(name.toLower(), werte);
                eintrag.schreibweise.insert(name.toLower(), name);
                ldap_memfree(a);
            }
            // The 0 frees the decoder but not the buffer it reads, which belongs to the message.
            if (ber)
                ber_free(ber, 0);
            if (treffer)
                treffer->append(eintrag);
        }
        LDAPControl** antwort = nullptr;
        int serverRc = LDAP_SUCCESS;
        // The final 1 makes the library free `res`, so neither it nor its entries may be used from
        // here on.
        rc = ldap_parse_result(m_ld, res, &serverRc, nullptr, nullptr, nullptr, &antwort, 1);
        // The first code says whether the answer could be parsed, the second what the server
        // reported; both must be success to go on.
        if (rc == LDAP_SUCCESS)
            rc = serverRc;
        if (antwort) {
            if (LDAPControl* c = ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, antwort, nullptr)) {
                ber_int_t anzahl = 0;
                berval neu{0, nullptr};
                // Copied because the original is freed just below. An empty cookie marks the last
                // page and leaves `cookie` null.
                if (ldap_parse_pageresponse_control(m_ld, c, &anzahl, &neu) == LDAP_SUCCESS && neu.bv_len > 0)
                    cookie = ber_bvdup(&neu);
                if (neu.bv_val)
                    ldap_memfree(neu.bv_val);
            }
            ldap_controls_free(antwort);
        }
    } while (rc == LDAP_SUCCESS && cookie);
    // Left over when an error ended the loop between two pages.
    if (cookie)
        ber_bvfree(cookie);
    // Runs before the ranges are looked at, since those searches go over the same handle and set
    // `m_fehler` themselves.
    if (!ergebnis(rc, was, basis))
        return false;
    if (treffer) {
        for (LdapEintrag& e : *treffer)
            if (!bereicheNachladen(&e))
                return false;
    }
    return true;
}

// AD hands out large multi-valued attributes in ranges ("member;range=0-1499");
// reads the rest and stores the whole list under the plain name.
bool LdapVerbindung::bereicheNachladen(LdapEintrag* eintrag)
{
    static const QRegularExpression bereich(QStringLiteral("^([^;]+);range=(\\d+)-(\\d+|\\*)$"));
    // A copy of the keys, because the loop removes and inserts entries of the same hash.
    const QStringList namen = eintrag->attribute.keys();
    for (const QString& name : namen) {
        QRegularExpressionMatch m = bereich.match(name);
        if (!m.hasMatch())
            continue;
        const QString basis = m.captured(1);
        QList<QByteArray> alle = eintrag->attribute.take(name);
        QString ende = m.captured(3);
        while (ende != QLatin1String("*")) {
            const QString frage = QStringLiteral("%1;range=%2-*").arg(basis).arg(ende.toLongLong() + 1);
            QList<LdapEintrag> mehr;
            if (!suchen(eintrag->dn, LdapBereich::Basis, QStringLiteral("(objectClass=*)"), {frage}, &mehr,
                        0))
                return false;
            if (mehr.isEmpty())
                break;
            bool weiter = false;
            for (auto it = mehr.first().attribute.cbegin(); it != mehr.first().attribute.cend(); ++it) {
                QRegularExpressionMatch n = bereich.match(it.key());
                if (n.hasMatch() && n.captured(1) == basis) {
                    alle += it.value();
                    ende = n.captured(3);
                    weiter = true;
                }
            }
            if (!weiter)
                break;
        }
        eintrag->attribute.insert(basis, alle);
        // Cuts the option off the server's spelling too, so "member;range=0-1499" becomes
        // "member".
        eintrag->schreibweise.insert(basis, eintrag->schreibweise.take(name).section(QLatin1Char(';'), 0, 0));
    }
    return true;
}

// A search on the entry itself. `eintrag` may be null to test mere existence, and stays untouched
// on failure.
bool LdapVerbindung::lesen(const QString& dn, const QStringList& attribute, LdapEintrag* eintrag)
{
    QList<LdapEintrag> t;
    if (!suchen(dn, LdapBereich::Basis, QStringLiteral("(objectClass=*)"), attribute, &t, 0))
        return false;
    // The search can succeed without returning the entry; that is reported as a missing object,
    // with an error made here and hence without a diagnosis.
    if (t.isEmpty()) {
        fehlerSetzen(LDAP_NO_SUCH_OBJECT, {}, QStringLiteral("Lesen von"), dn);
        return false;
    }
    if (eintrag)
        *eintrag = t.first();
    return true;
}

// Creates an entry from its attributes; the `art` of each item has no effect here, as the request
// knows nothing but values to add.
bool LdapVerbindung::hinzufuegen(const QString& dn, const QList<LdapAenderung>& attribute)
{
    if (!bereit("Anlegen"))
        return false;
    Aenderungen a(attribute, true);
    QElapsedTimer uhr;
    uhr.start();
    const int rc = ldap_add_ext_s(m_ld, dn.toUtf8().constData(), a.p.data(), nullptr, nullptr);
    zaehlen(LdapZaehler::Anlegen, uhr);
    return ergebnis(rc, QStringLiteral("Anlegen von"), dn);
}

bool LdapVerbindung::aendern(const QString& dn, const QList<LdapAenderung>& aenderungen)
{
    if (!bereit("Ändern"))
        return false;
    // Nothing to change counts as success and sends nothing, but comes after `bereit`, so it still
    // fails without a connection.
    if (aenderungen.isEmpty()) {
        m_fehler = {};
        return true;
    }
    Aenderungen a(aenderungen, false);
    // Writing the descriptor: owner, group and DACL only (SD flags).
    bool mitSd = false;
    // One change to the descriptor is enough to send the control; the other changes in the same
    // request are not affected by it.
    for (const LdapAenderung& x : aenderungen)
        mitSd = mitSd || x.attribut.compare(kSd, Qt::CaseInsensitive) == 0;
    // The 1 marks the control as critical: a server that does not know it has to refuse the
    // request instead of ignoring the flags.
    LDAPControl sd{const_cast<char*>(kSdFlags), berval{sizeof kSdFlagsWert, const_cast<char*>(kSdFlagsWert)},
                   1};
    LDAPControl* ctrls[2] = {&sd, nullptr};
    QElapsedTimer uhr;
    uhr.start();
    const int rc =
        ldap_modify_ext_s(m_ld, dn.toUtf8().constData(), a.p.data(), mitSd ? ctrls : nullptr, nullptr);
    zaehlen(LdapZaehler::Aendern, uhr);
    return ergebnis(rc, QStringLiteral("Ändern von"), dn);
}

// `neuerRdn` is needed in both cases: moving "CN=a,OU=x" to OU=y takes "CN=a" together with the
// new parent, and an empty `neuerOberer` renames the entry where it is.
bool LdapVerbindung::umbenennen(const QString& dn, const QString& neuerRdn, const QString& neuerOberer)
{
    if (!bereit("Verschieben"))
        return false;
    const QByteArray oben = neuerOberer.toUtf8();
    QElapsedTimer uhr;
    uhr.start();
    // The 1 removes the old name's value from the entry; a null parent leaves it in its container.
    const int rc = ldap_rename_s(m_ld, dn.toUtf8().constData(), neuerRdn.toUtf8().constData(),
                                 neuerOberer.isEmpty() ? nullptr : oben.constData(), 1, nullptr, nullptr);
    zaehlen(LdapZaehler::Umbenennen, uhr);
    return ergebnis(
        rc, neuerOberer.isEmpty() ? QStringLiteral("Umbenennen von") : QStringLiteral("Verschieben von"), dn);
}

bool LdapVerbindung::loeschen(const QString& dn, bool baum)
{
    if (!bereit("Löschen"))
        return false;
    // Critical as well, so a server without tree delete refuses the request. Without `baum` the
    // control is left out, and an entry that has children is refused with "Container ist nicht
    // leer".
    LDAPControl baumCtrl{const_cast<char*>(kTreeDelete), berval{0, nullptr}, 1};
    LDAPControl* ctrls[2] = {&baumCtrl, nullptr};
    QElapsedTimer uhr;
    uhr.start();
    const int rc = ldap_delete_ext_s(m_ld, dn.toUtf8().constData(), baum ? ctrls : nullptr, nullptr);
    zaehlen(LdapZaehler::Loeschen, uhr);
    return ergebnis(rc, QStringLiteral("Löschen von"), dn);
}

// Encodes a password the way AD expects it in unicodePwd: enclosed in double quotes, as UTF-16
// with the low byte first and no terminator. "Ab" becomes four characters with the quotes and so 8
// bytes: 22 00 41 00 62 00 22 00.
QByteArray LdapVerbindung::unicodePwd(const QString& kennwort)
{
    const QString q = QLatin1Char('"') + kennwort + QLatin1Char('"');
    QByteArray b;
    b.reserve(q.size() * 2);
    for (QChar c : q) {
        // Split by hand, so the byte order does not depend on the machine. Characters beyond 16
        // bits are already two QChars and come out as a surrogate pair.
        b.append(static_cast<char>(c.unicode() & 0xff));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}
