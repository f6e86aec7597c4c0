// The SMB backend: paths, servers, folders and files through libsmbclient.

#include "platform/fileserver/smb.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/eingebettet_intern.h"
#include "platform/fileserver/smb_intern.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

#include <libsmbclient.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------- credentials

SmbZugang SmbZugang::ausAnmeldename(const QString& anmeldename, const QString& kennwort,
                                    const QString& standardDomaene)
{
    SmbZugang z;
    z.kennwort = kennwort;
    z.domaene = standardDomaene;
    const QString n = anmeldename.trimmed();
    if (const qsizetype strich = n.indexOf(u'\\'); strich > 0) {
        z.domaene = n.left(strich);
        z.benutzer = n.mid(strich + 1);
    } else if (const qsizetype at = n.indexOf(u'@'); at > 0) {
        z.benutzer = n.left(at);
    } else if (n.startsWith(QLatin1String("CN="), Qt::CaseInsensitive)) {
        // A distinguished name: the account's common name.
        z.benutzer = n.section(u',', 0, 0).mid(3);
    } else {
        z.benutzer = n;
    }
    return z;
}

// ---------------------------------------------------------------- errors

DateiErgebnis SmbDateifehler(int fehler, qint64 fehlt)
{
    // Works on errno values. The caller picks fehlt because the same ENOENT means a missing file
    // in one operation and a missing folder in another. An unreachable server ignores fehlt and
    // gives PfadNichtGefunden, which ordnerPruefen() has to take into account.
    switch (fehler) {
    case 0: return {};
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO: return DateiErgebnis::fehler(fehlt);
    case EEXIST:
    case ENOTEMPTY: return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    case EACCES:
    case EPERM:
    case EBUSY:
    case EROFS: return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    case ENOSPC:
    case EDQUOT: return DateiErgebnis::fehler(VBFehler::DatentraegerVoll);
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT: return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    default:
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, VBFehlertext(VBFehler::PfadZugriffsfehler) +
                                                                      QStringLiteral(" (") +
                                                                      QString::fromLocal8Bit(strerror(fehler)) +
                                                                      u')');
    }
}

// ---------------------------------------------------------------- places

QString SmbOrt::url() const
{
    // The share and the parts are encoded one by one and the slashes added outside, so a # or % in
    // a name stays part of the name: the part "a#b 1" goes in as a%23b%201.
    QString u = QStringLiteral("smb://") + server + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(freigabe));
    for (const QString& t : teile)
        u += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(t));
    return u;
}

// True also for the same place, as equal part lists pass both the size test and the loop. Whole
// parts are compared, not text: [a] contains [A, b] but not [ab]. Folder moves and copies use this
// to refuse a target inside the source, sichtAendern() to find related entries.
bool SmbOrt::enthaelt(const SmbOrt& anderer) const
{
    if (server.compare(anderer.server, Qt::CaseInsensitive) != 0 ||
        freigabe.compare(anderer.freigabe, Qt::CaseInsensitive) != 0 || anderer.teile.size() < teile.size())
        return false;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (teile[i].compare(anderer.teile[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

namespace {

// One part of a path as the server stores it: trailing spaces and dots go,
// so ". " and ".." leave nothing.
QString teilBereinigen(const QString& teil)
{
    QString t = teil;
    while (!t.isEmpty() && (t.endsWith(u' ') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

bool teilGueltig(const QString& teil)
{
    static const QRegularExpression verboten(QStringLiteral("[<>:\"|?*]"));
    return !verboten.match(teil).hasMatch();
}

// One letter or digit and up to 252 more characters, 253 in all. SmbOrt::url() puts the server in
// unencoded, so this set is also what keeps characters like / and @ out of the URL. A colon does
// not fit, so neither a port nor an IPv6 address passes.
bool servernameGueltig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,252}$"));
    return muster.match(name).hasMatch();
}

bool istAdminfreigabe(const QString& name)
{
    return name.size() == 2 && name[0].isLetter() && name[1] == u'$';
}

QString ohneSchraegstrich(QString p)
{
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p;
}

// libsmbclient calls this when a connection asks for credentials. The user data is the Intern set
// in kontext(), which therefore has to outlive the context. The buffers belong to the library, and
// their lengths count the terminating zero.
void authentifizieren(SMBCCTX* c, const char* srv, const char*, char* wg, int wglen, char* un, int unlen,
                      char* pw, int pwlen)
{
    const auto* d = static_cast<SmbDateiserver::Intern*>(smbc_getOptionUserData(c));
    // Every path is checked before it is used; should a refused server still
    // ask, it gets no credentials.
    if (!d->abgelehnt(QString::fromUtf8(srv ? srv : "")).isEmpty()) {
        for (auto [ziel, laenge] : {std::pair{wg, wglen}, std::pair{un, unlen}, std::pair{pw, pwlen}})
            if (laenge > 0)
                ziel[0] = '\0';
        return;
    }
    const auto kopieren = [](const QString& text, char* ziel, int laenge) {
        const QByteArray b = text.toUtf8();
        if (laenge <= 0)
            return;
        // One byte is reserved for the terminator: a name of 300 bytes in a buffer of 256 is cut
        // to 255 and closed with a zero.
        const int n = std::min<int>(int(b.size()), laenge - 1);
        std::memcpy(ziel, b.constData(), size_t(n));
        ziel[n] = '\0';
    };
    kopieren(d->zugang.domaene, wg, wglen);
    kopieren(d->zugang.benutzer, un, unlen);
    kopieren(d->zugang.kennwort, pw, pwlen);
}

} // namespace

// ---------------------------------------------------------------- servers

QString SmbServerAbgelehntText(const QString& server)
{
    return QStringLiteral(
               "Anmeldung an \"%1\" abgelehnt: kein Domänencontroller, kein Computer der Domäne und "
               "kein in den Einstellungen genannter Server; die Anmeldedaten gehen nur an diese")
        .arg(server);
}

// An empty string means the server is accepted, anything else is the reason to show. With no check
// set every server is refused, so serverpruefungSetzen() has to come before the first path is
// resolved.
QString SmbDateiserver::Intern::abgelehnt(const QString& server) const
{
    const QString name = server.trimmed();
    if (name.isEmpty() || !servernameGueltig(name))
        return SmbServerAbgelehntText(name);
    return pruefung ? pruefung(name) : SmbServerAbgelehntText(name);
}

void SmbDateiserver::serverpruefungSetzen(SmbServerpruefung p)
{
    d->pruefung = std::move(p);
}

SmbServerpruefung SmbDateiserver::nurServer(const QStringList& server)
{
    // The list is captured by value, so the check does not depend on the caller's list living on.
    // Names must match in full apart from case: a short host name in the list does not admit the
    // same host's full DNS name.
    return [server](const QString& name) {
        return server.contains(name.trimmed(), Qt::CaseInsensitive) ? QString()
                                                                    : SmbServerAbgelehntText(name);
    };
}

// Probes port 445 by plain TCP, address by address until one accepts, so that the wait for a dead
// server is limited to zeitlimit seconds per address and does not involve libsmbclient. A refused
// or malformed name gets no lookup.
bool SmbDateiserver::Intern::serverAntwortet(const QString& server)
{
    if (Fehlereinspeisung::weg()) // a test's server gone
        return false;
    if (!servernameGueltig(server) || !abgelehnt(server).isEmpty())
        return false;
    // The answer is kept per upper-cased name, a yes for 30 seconds and a no for only 5, so a
    // server that returns is noticed soon. The subscript creates a missing entry; its timer has
    // not been started, so the isValid() test sends it on to the probe.
    Erreichbar& e = erreichbar[server.toUpper()];
    if (e.alter.isValid() && e.alter.elapsed() < (e.ja ? 30000 : 5000))
        return e.ja;
    e.ja = false;
    e.alter.start();
    addrinfo hinweis{};
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* adressen = nullptr;
    if (getaddrinfo(server.toUtf8().constData(), "445", &hinweis, &adressen) != 0)
        return false;
    for (addrinfo* a = adressen; a && !e.ja; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            e.ja = true;
        } else if (errno == EINPROGRESS) {
            // The socket does not block, so EINPROGRESS is the usual course. poll() reports
            // writable after a failure as well as after success; only SO_ERROR with 0 means
            // connected.
            pollfd p{s, POLLOUT, 0};
            int fehler = 0;
            socklen_t l = sizeof fehler;
            e.ja = ::poll(&p, 1, zeitlimit * 1000) == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &fehler, &l) == 0 &&
                   fehler == 0;
        }
        ::close(s);
    }
    freeaddrinfo(adressen);
    return e.ja;
}

// The share list of a server, kept for 60 seconds; neu goes past the kept one. Null means that the
// server did not answer or the helper did not report ok, and an earlier entry then stays in the
// map. The pointer leads into that map, so do not hold it over a later reload.
const SmbDateiserver::Intern::Freigabenbild* SmbDateiserver::Intern::bild(const QString& server, bool neu)
{
    const QString schluessel = server.toUpper();
    auto it = freigabenbilder.find(schluessel);
    if (!neu && it != freigabenbilder.end() && it->alter.elapsed() < 60000)
        return &*it;
    if (!serverAntwortet(server))
        return nullptr;
    const QJsonObject a =
        hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("freigaben")}, {QStringLiteral("server"), server}});
    if (!a.value(QStringLiteral("ok")).toBool())
        return nullptr;
    Freigabenbild b;
    for (const QJsonValue v : a.value(QStringLiteral("liste")).toArray()) {
        const QJsonObject f = v.toObject();
        const QString name = f.value(QStringLiteral("name")).toString();
        b.pfade.insert(name.toUpper(), f.value(QStringLiteral("pfad")).toString());
        b.namen.insert(name.toUpper(), name);
    }
    b.alter.start();
    return &*freigabenbilder.insert(schluessel, b);
}

QString SmbDateiserver::Intern::laufwerkspfad(const QString& server, const QString& serverpfad)
{
    const Freigabenbild* b = bild(server);
    if (!b)
        return serverpfad;
    QString bester;
    qsizetype laenge = -1;
    for (auto it = b->pfade.begin(); it != b->pfade.end(); ++it) {
        if (!istAdminfreigabe(it.key()))
            continue;
        const QString wurzel = ohneSchraegstrich(it.value());
        if (wurzel.isEmpty() || wurzel.size() <= laenge)
            continue;
        // The added backslash ends the match at a whole part, so the root C:\mnt\d does not claim
        // C:\mnt\data.
        if (serverpfad.compare(wurzel, Qt::CaseInsensitive) == 0 ||
            serverpfad.startsWith(wurzel + u'\\', Qt::CaseInsensitive)) {
            const QString rest = serverpfad.mid(wurzel.size());
            bester = it.key().left(1) + u':' + (rest.isEmpty() ? QStringLiteral("\\") : rest);
            laenge = wurzel.size();
        }
    }
    return bester.isEmpty() ? serverpfad : bester;
}

std::optional<QString> SmbDateiserver::Intern::serverpfad(const QString& server, const QString& laufwerkspfad)
{
    static const QRegularExpression muster(QStringLiteral("^([A-Za-z]):(\\\\.*)?$"));
    const auto m = muster.match(laufwerkspfad);
    if (!m.hasMatch())
        return std::nullopt;
    const Freigabenbild* b = bild(server);
    if (!b)
        return std::nullopt;
    const auto it = b->pfade.find(m.captured(1).toUpper() + u'$');
    if (it == b->pfade.end())
        return std::nullopt;
    QString rest = m.captured(2);
    while (rest.endsWith(u'\\'))
        rest.chop(1);
    return ohneSchraegstrich(*it) + rest;
}

// Turns a UNC or drive path into an SmbOrt. Syntax and the check of the server come before bild(),
// the first step here that contacts it, so a malformed path or a refused server ends without a
// connection. *ort is written only on success, *fehler only on failure, and both may be null.
// server counts only for drive paths; a UNC path brings its own.
bool SmbDateiserver::Intern::aufloesen(const QString& eingabe, const QString& server, SmbOrt* ort,
                                       DateiErgebnis* fehler)
{
    const auto scheitern = [&](qint64 nummer, const QString& grund = {}) {
        if (fehler)
            *fehler = grund.isEmpty() ? DateiErgebnis::fehler(nummer)
                                      : DateiErgebnis::fehler(nummer, QStringLiteral("Ungültiger Pfad: ") + eingabe +
                                                                          QStringLiteral(" (") + grund + u')');
        return false;
    };
    if (Fehlereinspeisung::weg()) // a test's server gone
        return scheitern(VBFehler::PfadNichtGefunden);
    QString pfad = eingabe;
    pfad.replace(u'/', u'\\');
    for (const QChar c : pfad) {
        if (c.unicode() < 32)
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Steuerzeichen im Pfad"));
    }
    SmbOrt o;
    o.eingabe = eingabe;
    QStringList rest;
    static const QRegularExpression laufwerk(QStringLiteral("^([A-Za-z]):(\\\\.*)?$"));
    if (pfad.startsWith(QLatin1String("\\\\"))) {
        // \\srv\Daten\a\b splits into srv, Daten, a and b. value() gives an empty string for a
        // part that is not there, so \\srv alone runs into the message below.
        const QStringList teile = pfad.mid(2).split(u'\\');
        o.server = teile.value(0).trimmed();
        o.freigabe = teile.value(1).trimmed();
        if (o.server.isEmpty() || o.freigabe.isEmpty())
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Server oder Freigabe fehlt"));
        if (!servernameGueltig(o.server) || !teilGueltig(o.freigabe.chopped(o.freigabe.endsWith(u'$') ? 1 : 0)))
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("unzulässiges Zeichen"));
        rest = teile.mid(2);
    } else if (const auto m = laufwerk.match(pfad); m.hasMatch()) {
        o.server = server.trimmed();
        if (o.server.isEmpty())
            return scheitern(VBFehler::PfadNichtGefunden);
        if (!servernameGueltig(o.server))
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("ungültiger Rechnername"));
        o.freigabe = m.captured(1).toUpper() + u'$';
        rest = m.captured(2).split(u'\\');
    } else {
        return scheitern(VBFehler::DateinameFalsch, QStringLiteral("weder UNC- noch Laufwerkspfad"));
    }
    // No connection to a server that may not receive the credentials.
    if (const QString a = abgelehnt(o.server); !a.isEmpty()) {
        if (fehler)
            *fehler = DateiErgebnis::fehler(VBFehler::PfadNichtGefunden, a);
        return false;
    }
    for (const QString& roh : std::as_const(rest)) {
        if (roh.isEmpty())
            continue;
        const QString teil = teilBereinigen(roh);
        if (teil.isEmpty())
            return scheitern(VBFehler::DateinameFalsch,
                             QStringLiteral("\".\" oder \"..\" verlässt die Freigabe bzw. das Laufwerk"));
        if (!teilGueltig(teil))
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("unzulässiges Zeichen"));
        o.teile.append(teil);
    }
    const Freigabenbild* b = bild(o.server);
    if (!b)
        return scheitern(VBFehler::PfadNichtGefunden);
    auto it = b->pfade.find(o.freigabe.toUpper());
    if (it == b->pfade.end()) {
        // Perhaps added since the list was read.
        b = bild(o.server, true);
        if (!b || (it = b->pfade.find(o.freigabe.toUpper())) == b->pfade.end())
            return scheitern(VBFehler::PfadNichtGefunden);
    }
    o.freigabe = b->namen.value(o.freigabe.toUpper(), o.freigabe);
    // A share on a drive is reached through the drive's administrative share,
    // so every path of the drive has one form and its parents are reachable.
    if (!istAdminfreigabe(o.freigabe.toUpper())) {
        // If Daten lies at D:\Firma\Daten, then \\srv\Daten\x becomes D$ with Firma, Daten, x. The
        // drive share has to be in the list as well; otherwise the place keeps its own share, and
        // a change there makes sichtAendern() give up the whole view.
        const QString lw = laufwerkspfad(o.server, *it);
        if (const auto m = laufwerk.match(lw); m.hasMatch() && b->pfade.contains(m.captured(1).toUpper() + u'$')) {
            QStringList teile = m.captured(2).split(u'\\', Qt::SkipEmptyParts);
            teile.append(o.teile);
            o.freigabe = b->namen.value(m.captured(1).toUpper() + u'$');
            o.teile = teile;
        }
    }
    if (ort)
        *ort = o;
    return true;
}

// Builds the place by hand, because aufloesen() would lead it to the drive share and so not test
// the share itself. The server check that aufloesen() makes has to be repeated here for that
// reason.
bool SmbDateiserver::freigabeDirektErreichbar(const QString& server, const QString& name)
{
    if (!d->abgelehnt(server).isEmpty())
        return false;
    d->kontext();
    if (!d->ctx)
        return false;
    // A new connection: one kept open would still reach a share that is gone.
    smbc_getFunctionPurgeCachedServers(d->ctx)(d->ctx);
    SmbOrt o;
    o.server = server;
    o.freigabe = name;
    SmbStat s;
    return d->stat(o, &s) == 0 && s.ordner;
}

// ---------------------------------------------------------------- libsmbclient

void SmbDateiserver::Intern::kontext()
{
    // Built on first use and kept. If the setup fails, ctx stays null, the callers answer EIO, and
    // the next call tries again. Options are read once here: a later zeitlimitSetzen() does not
    // change a context that exists.
    if (ctx)
        return;
    ctx = smbc_new_context();
    smbc_setDebug(ctx, 0);
    smbc_setOptionUserData(ctx, this);
    smbc_setFunctionAuthDataWithContext(ctx, authentifizieren);
    // Without an account name the Kerberos ticket of the user logs on.
    const bool kerberos = zugang.benutzer.isEmpty();
    smbc_setOptionUseKerberos(ctx, kerberos);
    smbc_setOptionFallbackAfterKerberos(ctx, !kerberos);
    smbc_setOptionNoAutoAnonymousLogin(ctx, 1);
    smbc_setOptionProtocols(ctx, "SMB2_02", "SMB3");
    smbc_setTimeout(ctx, zeitlimit * 1000 * 10);
    if (!smbc_init_context(ctx)) {
        smbc_free_context(ctx, 1);
        ctx = nullptr;
    }
}

namespace {
// Callers set errno to 0 just before the library call, so a 0 here is a failure without a reason.
// The default replaces it, because the 0 would be read as success further up.
int letzterFehler(int standard = EIO)
{
    return errno ? errno : standard;
}
} // namespace

// What is not listed counts as a change, so a forgotten reading operation merely costs cached
// answers, while a writing one entered here would leave outdated answers in the view.
bool SmbDateiserver::Intern::nurLesend(QLatin1StringView art)
{
    for (const char* lesend : {"stat", "liste", "lesen", "platz", "sd", "freigaben", "freigabe"})
        if (art == QLatin1StringView(lesend))
            return true;
    return false;
}

// The view holds server answers for the length of one read span. A changed span number ends the
// old view, and the number 0 means no span is open; callers then get null and ask the server.
SmbDateiserver::Intern::Sicht* SmbDateiserver::Intern::sichtAktiv()
{
    const quint64 nummer = AdsLesespanneNummer();
    if (nummer != sicht.nummer) {
        sichtVergessen();
        sicht.nummer = nummer;
    }
    return nummer ? &sicht : nullptr;
}

// Drops the answers that a change at ort can make wrong: the place, its parents, whose listings
// name it, and what lies below. A change at C$\a\b drops a, a\b and a\b\c but keeps a\x.
void SmbDateiserver::Intern::sichtAendern(const SmbOrt& ort)
{
    if (!istAdminfreigabe(ort.freigabe)) {
        sichtVergessen();
        return;
    }
    const auto betroffen = [&ort](const SmbOrt& o) {
        return o.server.compare(ort.server, Qt::CaseInsensitive) != 0 ||
               o.freigabe.compare(ort.freigabe, Qt::CaseInsensitive) != 0 || o.enthaelt(ort) ||
               ort.enthaelt(o);
    };
    sicht.stats.removeIf([&](const auto& e) { return betroffen(e.value().ort); });
    sicht.listen.removeIf([&](const auto& e) { return betroffen(e.value().ort); });
}

// The constructor hooks this into the helper, so that changes made there reach the view kept here.
// It runs ahead of the request; reading operations return at once, and an operation not recognised
// below gives up the whole view.
void SmbDateiserver::Intern::sichtVorAnfrage(const QJsonObject& anfrage)
{
    const QString op = anfrage.value(QStringLiteral("op")).toString();
    if (nurLesend(QLatin1StringView(op.toLatin1())))
        return;
    SmbOrt o;
    o.server = anfrage.value(QStringLiteral("server")).toString();
    o.freigabe = anfrage.value(QStringLiteral("freigabe")).toString();
    const auto an = [&](const QJsonValue& pfad) {
        SmbOrt x = o;
        x.teile = pfad.toString().split(u'\\', Qt::SkipEmptyParts);
        sichtAendern(x);
    };
    if (op == QLatin1String("sd_setzen") && anfrage.contains(QStringLiteral("eintraege"))) {
        for (const QJsonValue e : anfrage.value(QStringLiteral("eintraege")).toArray())
            an(e.toObject().value(QStringLiteral("pfad")));
    } else if (op == QLatin1String("sd_setzen")) {
        an(anfrage.value(QStringLiteral("pfad")));
    } else if (op.startsWith(QLatin1String("freigabe")) &&
               !istAdminfreigabe(anfrage.value(QStringLiteral("name")).toString())) {
        // Changing an ordinary share does not alter the folders themselves, so answers read
        // through drive shares stay and only those read through other shares go.
        const auto ueberFreigabe = [](const auto& e) { return !istAdminfreigabe(e.value().ort.freigabe); };
        sicht.stats.removeIf(ueberFreigabe);
        sicht.listen.removeIf(ueberFreigabe);
    } else {
        sichtVergessen();
    }
}

namespace {
// An answer the caller's read span keeps: found, or not there.
bool behalten(int fehler)
{
    return fehler == 0 || fehler == ENOENT || fehler == ENOTDIR;
}
} // namespace

// Returns 0 or an errno value; s may be null and is filled only on success. The view answers first
// if a span is open. An answer from the server goes into the view and also updates gesehen, which
// statKurz() and liste() consult.
int SmbDateiserver::Intern::stat(const SmbOrt& ort, SmbStat* s)
{
    Sicht* v = sichtAktiv();
    // The lower-cased URL is the key in both stores, so different spellings of a place meet in one
    // entry. Whoever reads or writes them has to form it the same way.
    const QString schluessel = ort.url().toLower();
    if (v) {
        if (const auto it = v->stats.constFind(schluessel); it != v->stats.constEnd()) {
            if (s && it->fehler == 0)
                *s = it->s;
            return it->fehler;
        }
    }
    kontext();
    if (!ctx)
        return EIO;
    struct stat st {};
    errno = 0;
    const Messung m(*this, "stat");
    if (smbc_getFunctionStat(ctx)(ctx, ort.url().toUtf8().constData(), &st) < 0) {
        // What could not be found now must not be reported as a folder by statKurz() from an
        // earlier look.
        gesehen.remove(schluessel);
        const int fehler = letzterFehler(ENOENT);
        if (v && behalten(fehler))
            v->stats.insert(schluessel, {ort, fehler, SmbStat{}});
        return fehler;
    }
    sehen(ort, S_ISDIR(st.st_mode));
    SmbStat gelesen;
    gelesen.ordner = S_ISDIR(st.st_mode);
    gelesen.groesse = st.st_size;
    gelesen.geaendert = QDateTime::fromSecsSinceEpoch(st.st_mtime);
    if (v)
        v->stats.insert(schluessel, {ort, 0, gelesen});
    if (s)
        *s = gelesen;
    return 0;
}

const SmbDateiserver::Intern::Gesehen* SmbDateiserver::Intern::frischGesehen(const SmbOrt& ort) const
{
    const auto it = gesehen.constFind(ort.url().toLower());
    return it != gesehen.constEnd() && it->alter.elapsed() < kGesehenMs ? &*it : nullptr;
}

// Remembers the kind of a place for a short time. Over 512 entries the expired ones are cleared
// out; fresh ones stay, so 512 is no hard limit. mkdir() passes leer as true, since it knows the
// folder has just been made.
void SmbDateiserver::Intern::sehen(const SmbOrt& ort, bool ordner, bool leer)
{
    if (gesehen.size() > 512)
        gesehen.removeIf([](const auto& e) { return e.value().alter.elapsed() >= kGesehenMs; });
    Gesehen& g = gesehen[ort.url().toLower()];
    g.ordner = ordner;
    g.leer = leer;
    g.alter.start();
}

void SmbDateiserver::Intern::hineingelegt()
{
    // The same folder can be reached by several paths (a drive share, its
    // own share): no folder counts as empty any more.
    for (Gesehen& g : gesehen)
        g.leer = false;
}

// From memory only s->ordner is filled; size and time stay as the caller passed them in. Suits
// callers who ask for nothing but the kind, and needs a valid s, unlike stat().
int SmbDateiserver::Intern::statKurz(const SmbOrt& ort, SmbStat* s)
{
    if (const Gesehen* g = frischGesehen(ort)) {
        s->ordner = g->ordner;
        return 0;
    }
    return stat(ort, s);
}

// Appends to *eintraege and does not clear it. A folder that mkdir() has just made is answered as
// empty without a request; frisch turns off this shortcut but not the view.
int SmbDateiserver::Intern::liste(const SmbOrt& ort, QList<DateiEintrag>* eintraege, bool frisch)
{
    if (const Gesehen* g = frisch ? nullptr : frischGesehen(ort); g && g->leer)
        return 0;
    Sicht* v = sichtAktiv();
    const QString schluessel = ort.url().toLower();
    if (v) {
        if (const auto it = v->listen.constFind(schluessel); it != v->listen.constEnd()) {
            eintraege->append(it->eintraege);
            return it->fehler;
        }
    }
    kontext();
    if (!ctx)
        return EIO;
    errno = 0;
    const Messung m(*this, "liste");
    SMBCFILE* dir = smbc_getFunctionOpendir(ctx)(ctx, ort.url().toUtf8().constData());
    if (!dir) {
        const int fehler = letzterFehler(ENOENT);
        if (v && behalten(fehler))
            v->listen.insert(schluessel, {ort, fehler, {}});
        return fehler;
    }
    // What the list already held stays in front and unsorted; sorting and the copy for the view
    // start at this index.
    const qsizetype anfang = eintraege->size();
    while (const libsmb_file_info* i = smbc_getFunctionReaddirPlus(ctx)(ctx, dir)) {
        const QString name = QString::fromUtf8(i->name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        DateiEintrag e;
        e.name = name;
        e.ordner = i->attrs & Attribut::Ordner;
        e.groesse = e.ordner ? 0 : qint64(i->size);
        e.geaendert = QDateTime::fromSecsSinceEpoch(i->mtime_ts.tv_sec);
        e.attribute = i->attrs & (Attribut::Schreibgeschuetzt | Attribut::Versteckt | Attribut::System |
                                  Attribut::Ordner | Attribut::Archiv | 1024); // 1024: a link (reparse point)
        eintraege->append(e);
    }
    smbc_getFunctionClosedir(ctx)(ctx, dir);
    std::sort(eintraege->begin() + anfang, eintraege->end(),
              [](const DateiEintrag& a, const DateiEintrag& b) {
                  if (a.ordner != b.ordner)
                      return a.ordner;
                  return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
              });
    if (v)
        v->listen.insert(schluessel, {ort, 0, eintraege->mid(anfang)});
    return 0;
}

int SmbDateiserver::Intern::dosAttribute(const SmbOrt& ort, int* attribute)
{
    // The attributes come with the parent's listing (libsmbclient's attribute
    // read gives a POSIX mode instead).
    if (ort.istWurzel()) {
        SmbStat s;
        if (const int e = stat(ort, &s))
            return e;
        *attribute = Attribut::Ordner;
        return 0;
    }
    // One value costs a listing of the whole parent folder unless the view already holds it; the
    // name is then matched without regard to case. ENOENT if the listing lacks it.
    QList<DateiEintrag> eintraege;
    if (const int e = liste(ort.eltern(), &eintraege))
        return e;
    for (const DateiEintrag& e : std::as_const(eintraege)) {
        if (e.name.compare(ort.teile.last(), Qt::CaseInsensitive) == 0) {
            *attribute = e.attribute;
            return 0;
        }
    }
    return ENOENT;
}

int SmbDateiserver::Intern::dosAttributeSetzen(const SmbOrt& ort, int attribute, bool ordner)
{
    kontext();
    if (!ctx)
        return EIO;
    int wert = attribute & (Attribut::Schreibgeschuetzt | Attribut::Versteckt | Attribut::System | Attribut::Archiv);
    if (ordner)
        wert |= Attribut::Ordner;
    // A zero leaves the attributes unchanged and "normal" is ignored: a file
    // without attributes keeps the archive bit.
    if (wert == 0)
        wert = Attribut::Archiv;
    // Sent as hexadecimal text: read-only and archive together, 1 + 32, go out as 0x21.
    const QByteArray text = "0x" + QByteArray::number(wert, 16);
    errno = 0;
    const Messung m(*this, "attribute", &ort);
    if (smbc_getFunctionSetxattr(ctx)(ctx, ort.url().toUtf8().constData(), "system.dos_attr.mode", text.constData(),
                                      size_t(text.size()), 0) < 0)
        return letzterFehler();
    return 0;
}

// Loads the whole file in steps of 64 KB. If a read breaks off, *inhalt holds the part received so
// far, so the returned code has to be looked at before the content.
int SmbDateiserver::Intern::lesen(const SmbOrt& ort, QByteArray* inhalt)
{
    kontext();
    if (!ctx)
        return EIO;
    errno = 0;
    const Messung m(*this, "lesen");
    SMBCFILE* f = smbc_getFunctionOpen(ctx)(ctx, ort.url().toUtf8().constData(), O_RDONLY, 0);
    if (!f)
        return letzterFehler(ENOENT);
    inhalt->clear();
    char puffer[65536];
    int fehler = 0;
    for (;;) {
        const ssize_t n = smbc_getFunctionRead(ctx)(ctx, f, puffer, sizeof puffer);
        if (n < 0) {
            fehler = letzterFehler();
            break;
        }
        if (n == 0)
            break;
        inhalt->append(puffer, n);
    }
    smbc_getFunctionClose(ctx)(ctx, f);
    return fehler;
}

// Creates the file if it is missing and empties it first unless anhaengen is set. The first error
// is the one returned; after an error nothing more is written, but an opened handle is still
// closed.
int SmbDateiserver::Intern::schreiben(const SmbOrt& ort, const QByteArray& inhalt, bool anhaengen)
{
    kontext();
    if (!ctx)
        return EIO;
    hineingelegt();
    errno = 0;
    const Messung m(*this, "schreiben", &ort);
    SMBCFILE* f = smbc_getFunctionOpen(ctx)(ctx, ort.url().toUtf8().constData(),
                                            O_WRONLY | O_CREAT | (anhaengen ? 0 : O_TRUNC), 0666);
    if (!f)
        return letzterFehler(ENOENT);
    int fehler = 0;
    // Appending seeks to the size the file has (the library has no SEEK_END).
    struct stat st {};
    if (anhaengen && (smbc_getFunctionStat(ctx)(ctx, ort.url().toUtf8().constData(), &st) < 0 ||
                      smbc_getFunctionLseek(ctx)(ctx, f, st.st_size, SEEK_SET) < 0))
        fehler = letzterFehler();
    qsizetype geschrieben = 0;
    while (!fehler && geschrieben < inhalt.size()) {
        // A write may take fewer bytes than offered, so the next one goes on from geschrieben.
        // Zero bytes count as an error; otherwise the loop would not end.
        const ssize_t n =
            smbc_getFunctionWrite(ctx)(ctx, f, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n <= 0)
            fehler = letzterFehler();
        else
            geschrieben += n;
    }
    // Closing can report a failure of data already handed over, so its result counts when nothing
    // failed before.
    if (smbc_getFunctionClose(ctx)(ctx, f) < 0 && !fehler)
        fehler = letzterFehler();
    return fehler;
}

int SmbDateiserver::Intern::mkdir(const SmbOrt& ort)
{
    kontext();
    errno = 0;
    if (!ctx)
        return EIO;
    // Comes before the new folder is marked: the parent is no longer empty, whereas the mark set
    // after success has to survive. After a failed call no folder counts as empty, which costs a
    // listing at most.
    hineingelegt();
    const Messung m(*this, "mkdir", &ort);
    if (smbc_getFunctionMkdir(ctx)(ctx, ort.url().toUtf8().constData(), 0777) < 0)
        return letzterFehler();
    sehen(ort, true, true);
    return 0;
}

int SmbDateiserver::Intern::rmdir(const SmbOrt& ort)
{
    kontext();
    errno = 0;
    // Called ahead of the deletion, so it takes effect even if the call fails; unlink() and
    // umbenennen() do the same.
    vergessen();
    const Messung m(*this, "rmdir", &ort);
    return !ctx ? EIO : smbc_getFunctionRmdir(ctx)(ctx, ort.url().toUtf8().constData()) < 0 ? letzterFehler() : 0;
}

int SmbDateiserver::Intern::unlink(const SmbOrt& ort)
{
    kontext();
    errno = 0;
    vergessen();
    const Messung m(*this, "unlink", &ort);
    return !ctx ? EIO : smbc_getFunctionUnlink(ctx)(ctx, ort.url().toUtf8().constData()) < 0 ? letzterFehler() : 0;
}

// Both places have to lie on one server and share, which the callers check first. They also look
// for an existing target, as the library would replace it.
int SmbDateiserver::Intern::umbenennen(const SmbOrt& von, const SmbOrt& nach)
{
    kontext();
    errno = 0;
    vergessen();
    if (!ctx)
        return EIO;
    const Messung m(*this, "umbenennen", &von, &nach);
    return smbc_getFunctionRename(ctx)(ctx, von.url().toUtf8().constData(), ctx, nach.url().toUtf8().constData()) < 0
               ? letzterFehler()
               : 0;
}

int SmbDateiserver::Intern::platz(const SmbOrt& ort, qint64* groesse, qint64* frei)
{
    kontext();
    if (!ctx)
        return EIO;
    struct statvfs st {};
    errno = 0;
    QByteArray url = ort.url().toUtf8();
    const Messung m(*this, "platz");
    if (smbc_getFunctionStatVFS(ctx)(ctx, url.data(), &st) < 0)
        return letzterFehler();
    // The block counts are in units of f_frsize; f_bsize stands in if that is 0. 1000 blocks of
    // 4096 bytes give 4096000. *frei uses f_bavail, the blocks an ordinary user may still fill.
    const qint64 block = st.f_frsize ? qint64(st.f_frsize) : qint64(st.f_bsize);
    *groesse = qint64(st.f_blocks) * block;
    *frei = qint64(st.f_bavail) * block;
    return 0;
}

// ---------------------------------------------------------------- backend

SmbDateiserver::SmbDateiserver(SmbZugang zugang) : d(std::make_unique<Intern>())
{
    // The access data must be in place before the helper is built from it. Both callbacks hold the
    // bare Intern pointer; that works because the Intern owns the helper.
    d->zugang = std::move(zugang);
    d->hilfe = std::make_unique<SmbHilfe>(d->zugang);
    d->hilfe->pruefungSetzen([i = d.get()](const QString& server) { return i->abgelehnt(server); });
    d->hilfe->vorAnfrageSetzen([i = d.get()](const QJsonObject& anfrage) { i->sichtVorAnfrage(anfrage); });
}

SmbDateiserver::~SmbDateiserver()
{
    // The context goes while *d is still there, since its user data points to it and a logon
    // callback reads zugang.
    if (d->ctx)
        smbc_free_context(d->ctx, 1);
    d->zugang.kennwort.fill(QChar(0));
}

void SmbDateiserver::zeitlimitSetzen(int sekunden)
{
    // With 0 the poll in serverAntwortet() would not wait at all, with a negative value it would
    // wait without end.
    d->zeitlimit = std::max(1, sekunden);
}

QJsonObject SmbDateiserver::hilfeAnfrage(const QJsonObject& anfrage)
{
    return d->hilfe->anfrage(anfrage);
}

int SmbDateiserver::hilfeAnfragenGezaehlt(const QString& op) const
{
    return d->hilfe ? d->hilfe->gezaehlt(op) : 0;
}

// Library calls and helper round trips go into one map. The prefix keeps equal names apart, for
// example liste from the library and hilfe:liste from the helper; auflistungen alone is taken over
// without it.
QMap<QString, SmbAufruf> SmbDateiserver::aufrufeGezaehlt() const
{
    QMap<QString, SmbAufruf> m;
    for (auto it = d->aufrufe.cbegin(); it != d->aufrufe.cend(); ++it)
        m.insert(it.key(), it.value());
    if (d->hilfe) {
        const auto& r = d->hilfe->rundreisen();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            m.insert(it.key() == u"auflistungen" ? it.key() : QStringLiteral("hilfe:") + it.key(),
                     SmbAufruf{it.value().first, it.value().second});
    }
    return m;
}

bool SmbDateiserver::serverErreichbar(const QString& server)
{
    return d->serverAntwortet(server);
}

// Any failure comes out as false, an unreachable server too. Where "not there" must be told from
// "no answer", ordnerPruefen() is the one to call.
bool SmbDateiserver::ordnerExistiert(const QString& pfad, const QString& server)
{
    SmbOrt o;
    SmbStat s;
    return d->aufloesen(pfad, server, &o, nullptr) && d->stat(o, &s) == 0 && s.ordner;
}

// PfadNichtGefunden leaves this method only when the place is missing or is a file. Where
// aufloesen() or the network yields that number, it is changed to PfadZugriffsfehler, so that a
// silent server is not taken for a deleted folder.
DateiErgebnis SmbDateiserver::ordnerPruefen(const QString& pfad, const QString& server)
{
    SmbOrt o;
    SmbStat s;
    DateiErgebnis f;
    // A path that names no server to ask, or a server gone: no answer.
    if (!d->aufloesen(pfad, server, &o, &f))
        return f.nummer == VBFehler::PfadNichtGefunden
                   ? DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                           QStringLiteral("Server antwortet nicht: ") + pfad)
                   : f;
    if (!d->serverAntwortet(o.server))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, QStringLiteral("Server ") + o.server +
                                                                       QStringLiteral(" antwortet nicht"));
    const int fehler = d->stat(o, &s);
    if (fehler == 0)
        return s.ordner ? DateiErgebnis{} : DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (fehler == ENOENT || fehler == ENOTDIR)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // Refused, timed out, not reachable: the reason, never "not there".
    const DateiErgebnis r = SmbDateifehler(fehler, VBFehler::PfadZugriffsfehler);
    return r.nummer != VBFehler::PfadNichtGefunden
               ? r
               : DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                       VBFehlertext(VBFehler::PfadZugriffsfehler) + QStringLiteral(" (") +
                                           QString::fromLocal8Bit(strerror(fehler)) + u')');
}

bool SmbDateiserver::dateiExistiert(const QString& pfad, const QString& server)
{
    SmbOrt o;
    SmbStat s;
    return d->aufloesen(pfad, server, &o, nullptr) && !o.istWurzel() && d->stat(o, &s) == 0 && !s.ordner;
}

DateiErgebnis SmbDateiserver::ordnerErstellen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("ordnerErstellen", pfad, eingespeistDatei, ordnerErstellen(pfad, server))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return f;
    if (o.istWurzel())
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    // The server's answer tells both cases without a look first: a name in
    // use (folder or file) is 58, a parent missing or no folder 76.
    return SmbDateifehler(d->mkdir(o), VBFehler::PfadNichtGefunden);
}

namespace {
// Deletes the tree below a folder, then the folder.
DateiErgebnis baumLoeschen(SmbDateiserver::Intern& d, const SmbOrt& ordner, bool erzwingen)
{
    // Children first, as a folder can be removed only when empty. The first error ends the run,
    // and what was deleted up to then stays deleted.
    QList<DateiEintrag> eintraege;
    if (const int e = d.liste(ordner, &eintraege))
        return SmbDateifehler(e, VBFehler::PfadNichtGefunden);
    for (const DateiEintrag& e : std::as_const(eintraege)) {
        const SmbOrt kind = ordner.kind(e.name);
        if (e.ordner) {
            const DateiErgebnis f = baumLoeschen(d, kind, erzwingen);
            if (!f.ok())
                return f;
            continue;
        }
        if (e.attribute & Attribut::Schreibgeschuetzt) {
            if (!erzwingen)
                return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
            d.dosAttributeSetzen(kind, e.attribute & ~Attribut::Schreibgeschuetzt, false);
        }
        if (const int f = d.unlink(kind))
            return SmbDateifehler(f, VBFehler::DateiNichtGefunden);
    }
    return SmbDateifehler(d.rmdir(ordner), VBFehler::PfadNichtGefunden);
}
} // namespace

DateiErgebnis SmbDateiserver::ordnerLoeschen(const QString& pfad, const QString& server, bool erzwingen)
{
    KAV_EINSPEISUNG("ordnerLoeschen", pfad, eingespeistDatei, ordnerLoeschen(pfad, server, erzwingen))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return f;
    SmbStat s;
    if (o.istWurzel())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (d->stat(o, &s) != 0 || !s.ordner)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    return baumLoeschen(*d, o, erzwingen);
}

DateiErgebnis SmbDateiserver::dateiLoeschen(const QString& pfad, const QString& server, bool erzwingen)
{
    KAV_EINSPEISUNG("dateiLoeschen", pfad, eingespeistDatei, dateiLoeschen(pfad, server, erzwingen))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return f;
    SmbStat s;
    if (o.istWurzel() || d->stat(o, &s) != 0 || s.ordner)
        return DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    int attribute = 0;
    if (d->dosAttribute(o, &attribute) == 0 && (attribute & Attribut::Schreibgeschuetzt)) {
        if (!erzwingen)
            return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
        d->dosAttributeSetzen(o, attribute & ~Attribut::Schreibgeschuetzt, false);
    }
    return SmbDateifehler(d->unlink(o), VBFehler::DateiNichtGefunden);
}

DateiErgebnis SmbDateiserver::ordnerVerschieben(const QString& quelle, const QString& ziel, const QString& server)
{
    KAV_EINSPEISUNG("ordnerVerschieben", quelle, eingespeistDatei, ordnerVerschieben(quelle, ziel, server))
    SmbOrt q;
    SmbOrt z;
    DateiErgebnis f;
    if (!d->aufloesen(quelle, server, &q, &f) || !d->aufloesen(ziel, server, &z, &f))
        return f;
    SmbStat s;
    if (q.istWurzel() || d->stat(q, &s) != 0 || !s.ordner)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // Covers the folder itself as well as a target below it: D:\a can go neither to D:\a nor to
    // D:\a\b.
    if (q.enthaelt(z))
        return DateiErgebnis::fehler(VBFehler::UngueltigesArgument);
    // The client library replaces an existing target: it is looked at
    // first. A missing parent of the target the rename itself reports (76).
    if (d->stat(z, &s) == 0)
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    // aufloesen() has led shares on a drive to the drive share, so two shares on D: compare equal
    // here and a move between them is a plain rename.
    if (q.server.compare(z.server, Qt::CaseInsensitive) != 0 || q.freigabe.compare(z.freigabe, Qt::CaseInsensitive) != 0)
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                     QStringLiteral("Verschieben ist nur auf demselben Laufwerk möglich"));
    const int e = d->umbenennen(q, z);
    // The moved folder is known where it is now, for the steps on it that
    // follow inside this backend (its rights).
    if (e == 0)
        d->sehen(z, true);
    return SmbDateifehler(e, VBFehler::PfadNichtGefunden);
}

DateiErgebnis SmbDateiserver::dateiUmbenennen(const QString& quelle, const QString& ziel, const QString& server)
{
    KAV_EINSPEISUNG("dateiUmbenennen", quelle, eingespeistDatei, dateiUmbenennen(quelle, ziel, server))
    SmbOrt q;
    SmbOrt z;
    DateiErgebnis f;
    if (!d->aufloesen(quelle, server, &q, &f) || !d->aufloesen(ziel, server, &z, &f))
        return f;
    SmbStat s;
    if (q.istWurzel() || d->stat(q, &s) != 0 || s.ordner)
        return DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    // The client library replaces an existing target when asked to rename onto
    // it: the target is looked at first, and a rename never overwrites.
    if (d->stat(z, &s) == 0)
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    // Asked here, because a missing target folder would otherwise come back from the rename as
    // DateiNichtGefunden and point to the source.
    if (d->stat(z.eltern(), &s) != 0 || !s.ordner)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (q.server.compare(z.server, Qt::CaseInsensitive) != 0 || q.freigabe.compare(z.freigabe, Qt::CaseInsensitive) != 0)
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                     QStringLiteral("Umbenennen ist nur auf demselben Laufwerk möglich"));
    return SmbDateifehler(d->umbenennen(q, z), VBFehler::DateiNichtGefunden);
}

namespace {
// The content travels through this process: the file is read whole, then written, so memory for
// all of it is needed. Attributes and times are not copied. ueberschreiben replaces a file, but a
// folder in the target's place is an error with or without it.
DateiErgebnis dateiKopie(SmbDateiserver::Intern& d, const SmbOrt& q, const SmbOrt& z, bool ueberschreiben)
{
    SmbStat s;
    if (d.stat(z, &s) == 0) {
        if (s.ordner || !ueberschreiben)
            return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    }
    QByteArray inhalt;
    if (const int e = d.lesen(q, &inhalt))
        return SmbDateifehler(e, VBFehler::DateiNichtGefunden);
    return SmbDateifehler(d.schreiben(z, inhalt, false), VBFehler::PfadNichtGefunden);
}

// An existing target folder is merged into, with or without ueberschreiben, which decides about
// the files alone. The copy stops at the first error and leaves what it has already copied.
DateiErgebnis ordnerKopie(SmbDateiserver::Intern& d, const SmbOrt& q, const SmbOrt& z, bool ueberschreiben)
{
    SmbStat s;
    if (d.stat(z, &s) != 0) {
        if (const int e = d.mkdir(z))
            return SmbDateifehler(e, VBFehler::PfadNichtGefunden);
    } else if (!s.ordner) {
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    }
    QList<DateiEintrag> eintraege;
    if (const int e = d.liste(q, &eintraege))
        return SmbDateifehler(e, VBFehler::PfadNichtGefunden);
    for (const DateiEintrag& e : std::as_const(eintraege)) {
        const DateiErgebnis f = e.ordner ? ordnerKopie(d, q.kind(e.name), z.kind(e.name), ueberschreiben)
                                         : dateiKopie(d, q.kind(e.name), z.kind(e.name), ueberschreiben);
        if (!f.ok())
            return f;
    }
    return {};
}

// A copy of a folder (with everything below it) or of a file: the source
// must be one, a folder not copied into itself, the target's parent a folder.
DateiErgebnis kopieren(SmbDateiserver::Intern& d, const QString& quelle, const QString& ziel,
                       const QString& server, bool ueberschreiben, bool ordner)
{
    SmbOrt q;
    SmbOrt z;
    DateiErgebnis f;
    if (!d.aufloesen(quelle, server, &q, &f) || !d.aufloesen(ziel, server, &z, &f))
        return f;
    SmbStat s;
    if (ordner) {
        if (d.stat(q, &s) != 0 || !s.ordner)
            return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
        // A target inside the source would turn up in the listings being copied, and the recursion
        // would feed on its own output.
        if (q.enthaelt(z))
            return DateiErgebnis::fehler(VBFehler::UngueltigesArgument);
    } else if (q.istWurzel() || d.stat(q, &s) != 0 || s.ordner) {
        return DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    }
    if (d.stat(z.eltern(), &s) != 0 || !s.ordner)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    return ordner ? ordnerKopie(d, q, z, ueberschreiben) : dateiKopie(d, q, z, ueberschreiben);
}
} // namespace

DateiErgebnis SmbDateiserver::ordnerKopieren(const QString& quelle, const QString& ziel,
                                             const QString& server, bool ueberschreiben)
{
    KAV_EINSPEISUNG("ordnerKopieren", quelle, eingespeistDatei, ordnerKopieren(quelle, ziel, server, ueberschreiben))
    return kopieren(*d, quelle, ziel, server, ueberschreiben, true);
}

DateiErgebnis SmbDateiserver::dateiKopieren(const QString& quelle, const QString& ziel, const QString& server,
                                            bool ueberschreiben)
{
    KAV_EINSPEISUNG("dateiKopieren", quelle, eingespeistDatei, dateiKopieren(quelle, ziel, server, ueberschreiben))
    return kopieren(*d, quelle, ziel, server, ueberschreiben, false);
}

DateiErgebnis SmbDateiserver::dateiSchreiben(const QString& pfad, const QByteArray& inhalt, const QString& server,
                                             bool anhaengen)
{
    KAV_EINSPEISUNG("dateiSchreiben", pfad, eingespeistDatei, dateiSchreiben(pfad, inhalt, server, anhaengen))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return f;
    SmbStat s;
    if (o.istWurzel() || d->stat(o.eltern(), &s) != 0 || !s.ordner)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (d->stat(o, &s) == 0 && s.ordner)
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    return SmbDateifehler(d->schreiben(o, inhalt, anhaengen), VBFehler::PfadNichtGefunden);
}

DateiErgebnis SmbDateiserver::dateiLesen(const QString& pfad, QByteArray* inhalt, const QString& server)
{
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return f;
    SmbStat s;
    if (o.istWurzel() || d->stat(o, &s) != 0 || s.ordner)
        return DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    // Read into a buffer of its own first, so the caller's *inhalt stays as it was if the read
    // breaks off.
    QByteArray puffer;
    const int e = d->lesen(o, &puffer);
    if (e)
        return SmbDateifehler(e, VBFehler::DateiNichtGefunden);
    if (inhalt)
        *inhalt = puffer;
    return {};
}

namespace {
qint64 baumGroesse(SmbDateiserver::Intern& d, const SmbOrt& ordner)
{
    QList<DateiEintrag> eintraege;
    // A folder that cannot be listed counts as 0, so the sum is what could be read: files of 100
    // and 50 bytes beside such a folder give 150.
    if (d.liste(ordner, &eintraege))
        return 0;
    qint64 summe = 0;
    for (const DateiEintrag& e : std::as_const(eintraege))
        summe += e.ordner ? baumGroesse(d, ordner.kind(e.name)) : e.groesse;
    return summe;
}
} // namespace

qint64 SmbDateiserver::groesse(const QString& pfad, const QString& server)
{
    SmbOrt o;
    SmbStat s;
    // -1 marks a place that could not be reached or found, as 0 is a valid size for an empty file.
    if (!d->aufloesen(pfad, server, &o, nullptr) || d->stat(o, &s) != 0)
        return -1;
    return s.ordner ? baumGroesse(*d, o) : s.groesse;
}

// Passes frisch, so a folder made a moment ago is not simply reported as empty; another program
// may have put something in it. With an open read span the view may still answer.
QList<DateiEintrag> SmbDateiserver::auflisten(const QString& pfad, const QString& server, DateiErgebnis* fehler)
{
    SmbOrt o;
    DateiErgebnis f;
    QList<DateiEintrag> eintraege;
    // The listing's own answer: nothing or a file at the place is 76.
    if (d->aufloesen(pfad, server, &o, &f))
        f = SmbDateifehler(d->liste(o, &eintraege, true), VBFehler::PfadNichtGefunden);
    if (fehler)
        *fehler = f;
    return f.ok() ? eintraege : QList<DateiEintrag>{};
}

int SmbDateiserver::attributeLesen(const QString& pfad, const QString& server, DateiErgebnis* fehler)
{
    SmbOrt o;
    DateiErgebnis f;
    int attribute = 0;
    SmbStat s;
    if (d->aufloesen(pfad, server, &o, &f)) {
        if (d->stat(o, &s) != 0)
            f = DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
        else
            f = SmbDateifehler(d->dosAttribute(o, &attribute), VBFehler::DateiNichtGefunden);
    }
    if (fehler)
        *fehler = f;
    // 0 means a failure or an entry without attributes; *fehler tells which.
    return f.ok() ? attribute : 0;
}

namespace {
// Resolves the path of a file or folder that must exist; false with the
// error in *f when the path is invalid or names nothing.
bool vorhanden(SmbDateiserver::Intern& d, const QString& pfad, const QString& server, SmbOrt* o, SmbStat* s,
               DateiErgebnis* f)
{
    if (!d.aufloesen(pfad, server, o, f))
        return false;
    if (d.stat(*o, s) == 0)
        return true;
    *f = DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    return false;
}
} // namespace

DateiErgebnis SmbDateiserver::attributeSetzen(const QString& pfad, int attribute, const QString& server)
{
    KAV_EINSPEISUNG("attributeSetzen", pfad, eingespeistDatei, attributeSetzen(pfad, attribute, server))
    SmbOrt o;
    SmbStat s;
    DateiErgebnis f;
    if (!vorhanden(*d, pfad, server, &o, &s, &f))
        return f;
    return SmbDateifehler(d->dosAttributeSetzen(o, attribute, s.ordner), VBFehler::DateiNichtGefunden);
}

DateiErgebnis SmbDateiserver::geaendertSetzen(const QString& pfad, const QDateTime& zeit, const QString& server)
{
    KAV_EINSPEISUNG("geaendertSetzen", pfad, eingespeistDatei, geaendertSetzen(pfad, zeit, server))
    SmbOrt o;
    SmbStat s;
    DateiErgebnis f;
    if (!vorhanden(*d, pfad, server, &o, &s, &f))
        return f;
    // Index 0 is the access time and 1 the change time; both get the same value, in whole seconds,
    // as milliseconds are dropped.
    timeval zeiten[2] = {};
    zeiten[0].tv_sec = zeiten[1].tv_sec = time_t(zeit.toSecsSinceEpoch());
    errno = 0;
    const SmbDateiserver::Intern::Messung m(*d, "zeiten", &o);
    // ctx exists at this point: stat() inside vorhanden() either made it or answered from a view
    // entry that an earlier call had read through it.
    if (smbc_getFunctionUtimes(d->ctx)(d->ctx, o.url().toUtf8().constData(), zeiten) < 0)
        return SmbDateifehler(letzterFehler(), VBFehler::DateiNichtGefunden);
    return {};
}
