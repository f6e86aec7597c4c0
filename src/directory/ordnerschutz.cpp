/*
 * Resolves paths to a server and a local folder, then judges by path parts whether two folders
 * coincide or nest, and whether a folder is too important to touch. The UNC form and the resolved
 * local form are both compared, since two shares can lead to the same folder. Share look-ups go
 * through an optional Freigabenstand that keeps listings per server; without one the file server
 * is asked. Its maps use upper-case keys, which readers and writers have to build alike.
 */
#include "directory/ordnerschutz.h"

#include "core/state.h"
#include "directory/freigaben.h"
#include "platform/fileserver/dateiserver.h"

#include <QRegularExpression>

namespace {

// Empty parts are skipped, so doubled or trailing separators do not matter: "D:/Homes//x/" gives
// "D:", "Homes", "x". The leading backslashes of a UNC path vanish too, so istUnc has to look at
// the text itself.
QStringList teile(const QString& pfad)
{
    QString p = pfad.trimmed();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool istUnc(const QString& pfad)
{
    const QString p = pfad.trimmed();
    return p.startsWith(QLatin1String("\\\\")) || p.startsWith(QLatin1String("//"));
}

// a names b or a folder above it.
bool darueberOderGleich(const QStringList& a, const QStringList& b)
{
    // Unresolved paths arrive here as empty lists; without this test they would count as lying
    // above every folder.
    if (a.isEmpty() || a.size() > b.size())
        return false;
    // Whole parts are compared, so "D:\Home" is not above "D:\Homes", as a plain text prefix would
    // be.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool gleicheTeile(const QStringList& a, const QStringList& b)
{
    return a.size() == b.size() && darueberOderGleich(a, b);
}

bool gleicherServer(const OrdnerOrt& a, const OrdnerOrt& b)
{
    // An empty name is an unknown server, and two unknown servers are not taken for the same one.
    return !a.server.isEmpty() && a.server.compare(b.server, Qt::CaseInsensitive) == 0;
}

// A configured base may end in a placeholder part ("\\srv\Homes\%Klasse%"):
// only the part before the first placeholder is a folder.
QString ohnePlatzhalter(const QString& basis)
{
    QStringList aus;
    const bool unc = istUnc(basis);
    for (const QString& t : teile(basis)) {
        // The whole part goes, even when the placeholder is only a piece of it:
        // "\\srv\Homes\K%Klasse%\x" gives "\\srv\Homes".
        if (t.contains(QLatin1Char('%')))
            break;
        aus << t;
    }
    if (aus.isEmpty())
        return {};
    // teile dropped the leading backslashes; without them OrdnerOrtBestimmen would take the base
    // for a local path.
    return (unc ? QStringLiteral("\\\\") : QString()) + aus.join(QLatin1Char('\\'));
}

} // namespace

// Three answers are possible: a listing, a failed listing, or neither, which sends the caller to
// the server. The pointer leads into m_listen, so it holds only until that map is changed; callers
// use it at once.
Freigabenstand::Liste Freigabenstand::liste(Freigabenstand* stand, const QString& server)
{
    if (!stand || server.isEmpty())
        return {};
    const QString schluessel = server.toUpper();
    if (const auto it = stand->m_listen.constFind(schluessel); it != stand->m_listen.cend())
        return {&*it};
    if (stand->m_gescheitert.contains(schluessel))
        return {nullptr, true};
    bool erreichbar = false;
    QList<Freigabe> l = DateiserverAktiv().freigaben(server, &erreichbar);
    if (!erreichbar) {
        // The failure is remembered so that an unreachable server is not asked for its list again
        // before veraltet is called.
        stand->m_gescheitert.insert(schluessel);
        return {nullptr, true};
    }
    return {&*stand->m_listen.insert(schluessel, std::move(l))};
}

namespace {

QString rechteSchluessel(const QString& server, const QString& name)
{
    return (server + QLatin1Char('\\') + name).toUpper();
}

} // namespace

QList<RechteEintrag> Freigabenstand::freigaberechte(const QString& server, const QString& name,
                                                    RechteErgebnis* fehler)
{
    const QString schluessel = rechteSchluessel(server, name);
    if (const auto it = m_rechte.constFind(schluessel); it != m_rechte.cend()) {
        if (fehler)
            *fehler = {};
        return *it;
    }
    RechteErgebnis r;
    const QList<RechteEintrag> rechte = DateiserverAktiv().freigaberechte(server, name, &r);
    if (r.ok())
        m_rechte.insert(schluessel, rechte);
    if (fehler)
        *fehler = r;
    return rechte;
}

void Freigabenstand::eintragen(const QString& server, const Freigabe& f)
{
    // The rights go even when no listing is kept: a new share may have taken over an old name.
    m_rechte.remove(rechteSchluessel(server, f.name));
    const auto it = m_listen.find(server.toUpper());
    // No listing is started here: one holding just this share would make FreigabeNachschlagen
    // report the server's other shares as missing.
    if (it == m_listen.end())
        return;
    for (Freigabe& x : *it)
        if (x.name.compare(f.name, Qt::CaseInsensitive) == 0) {
            x = f;
            return;
        }
    it->append(f);
}

void Freigabenstand::austragen(const QString& server, const QString& name)
{
    m_rechte.remove(rechteSchluessel(server, name));
    const auto it = m_listen.find(server.toUpper());
    if (it == m_listen.end())
        return;
    it->removeIf([&name](const Freigabe& x) { return x.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void Freigabenstand::veraltet(const QString& server)
{
    m_listen.remove(server.toUpper());
    m_gescheitert.remove(server.toUpper());
    // The closing backslash keeps the servers apart: the prefix "SRV1\" does not match the rights
    // kept for "SRV10\DATEN".
    const QString praefix = server.toUpper() + QLatin1Char('\\');
    m_rechte.removeIf([&praefix](const auto& e) { return e.key().startsWith(praefix); });
}

std::optional<Freigabe> Freigabenstand::freigabe(const QString& server, const QString& name)
{
    return FreigabeNachschlagen(server, name, this);
}

QList<Freigabe> Freigabenstand::freigaben(const QString& server, bool* erreichbar)
{
    return FreigabenLesen(server, this, erreichbar);
}

std::optional<Freigabe> FreigabeNachschlagen(const QString& server, const QString& name, Freigabenstand* stand)
{
    const Freigabenstand::Liste l = Freigabenstand::liste(stand, server);
    if (!l.freigaben)
        return DateiserverAktiv().freigabe(server, name);
    for (const Freigabe& f : *l.freigaben)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    // A kept listing is taken as complete, so a name not in it is missing without a further
    // question.
    return std::nullopt;
}

QList<Freigabe> FreigabenLesen(const QString& server, Freigabenstand* stand, bool* erreichbar)
{
    const Freigabenstand::Liste l = Freigabenstand::liste(stand, server);
    // Unlike the look-up of one name, a failed listing is not followed by a direct call: the
    // result is an empty list with erreichbar false, which differs from a server without shares
    // only by that flag.
    if (!l.freigaben && !l.gescheitert)
        return DateiserverAktiv().freigaben(server, erreichbar);
    if (erreichbar)
        *erreichbar = l.freigaben != nullptr;
    return l.freigaben ? *l.freigaben : QList<Freigabe>();
}

// With a share Homes on "D:\Homes", the path "\\srv\Homes\x" gives the server "srv" and the local
// folder "D:\Homes\x". For a UNC path the server argument is ignored, because the path names its
// own.
OrdnerOrt OrdnerOrtBestimmen(const QString& pfad, const QString& server, Freigabenstand* stand)
{
    OrdnerOrt o;
    const QStringList t = teile(pfad);
    if (istUnc(pfad)) {
        o.unc = t;
        o.server = t.value(0);
        if (t.size() < 2)
            return o;
        const QString freigabe = t.at(1);
        const QStringList rest = t.mid(2);
        static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]\\$$"));
        QString basis;
        // A drive share needs no look-up: "\\srv\d$\x" becomes "D:\x" directly.
        if (laufwerk.match(freigabe).hasMatch()) {
            basis = freigabe.left(1).toUpper() + QLatin1Char(':');
        } else if (const auto f = FreigabeNachschlagen(o.server, freigabe, stand); f && !f->pfad.isEmpty()) {
            basis = f->pfad;
        }
        if (!basis.isEmpty())
            o.lokal = (teile(basis) + rest).join(QLatin1Char('\\'));
        return o;
    }
    o.server = server.isEmpty() ? DateiserverAktiv().lokalerRechner() : server;
    o.lokal = t.join(QLatin1Char('\\'));
    return o;
}

bool OrdnerIneinander(const QString& a, const QString& b, Freigabenstand* stand)
{
    const OrdnerOrt oa = OrdnerOrtBestimmen(a, {}, stand), ob = OrdnerOrtBestimmen(b, {}, stand);
    // The UNC parts decide first, which works even when a share cannot be read. A local path has
    // no UNC parts and matches nothing here.
    if (darueberOderGleich(oa.unc, ob.unc) || darueberOderGleich(ob.unc, oa.unc))
        return true;
    if (!gleicherServer(oa, ob))
        return false;
    const QStringList la = teile(oa.lokal), lb = teile(ob.lokal);
    return darueberOderGleich(la, lb) || darueberOderGleich(lb, la);
}

bool OrdnerGleich(const QString& a, const QString& b, Freigabenstand* stand, const QString& server)
{
    const OrdnerOrt oa = OrdnerOrtBestimmen(a, server, stand), ob = OrdnerOrtBestimmen(b, server, stand);
    if (!oa.unc.isEmpty() && gleicheTeile(oa.unc, ob.unc))
        return true;
    // This also matches a UNC path with a local one, once both resolve to the same server and
    // folder.
    return gleicherServer(oa, ob) && !oa.lokal.isEmpty() && gleicheTeile(teile(oa.lokal), teile(ob.lokal));
}

// The first rule that applies gives the reason, and the walk through all shares comes last.
QString OrdnerGeschuetzt(const QString& pfad, const QString& login, const QString& server, Freigabenstand* stand)
{
    const OrdnerOrt o = OrdnerOrtBestimmen(pfad, server, stand);
    const QStringList lokal = teile(o.lokal);
    if (teile(pfad).isEmpty() || (!o.unc.isEmpty() && o.unc.size() < 2))
        return QStringLiteral("kein Ordner");
    // "\\srv\D$" resolves to the single part "D:" and is caught here as well.
    if (lokal.size() == 1)
        return QStringLiteral("ganzes Laufwerk");

    const auto eigeneFreigabe = [&login](const QString& name) {
        return !login.isEmpty() && (name.compare(login, Qt::CaseInsensitive) == 0 ||
                                    name.compare(login + QLatin1Char('$'), Qt::CaseInsensitive) == 0);
    };
    // A share whose folder cannot be read: its root is someone else's unless named after the user.
    if (o.unc.size() == 2 && lokal.isEmpty() && !eigeneFreigabe(o.unc.at(1)))
        return QStringLiteral("Freigabe ") + o.unc.at(1);

    const auto& m = Modul;
    for (const QString& b : {m.PfadHomes, m.PfadProfile, m.Konfiguration[18], m.Konfiguration[26],
                             m.Konfiguration[34], m.TerminalserverPfadHomes, m.TerminalserverPfadProfile}) {
        const QString basis = ohnePlatzhalter(b);
        if (basis.isEmpty())
            continue;
        // A base given as a local path is read as lying on the folder's own server.
        const OrdnerOrt ob = OrdnerOrtBestimmen(basis, o.server, stand);
        // Only a base itself or a folder above it is held back: with the base "D:\Homes",
        // "D:\Homes\x" passes this test.
        if (darueberOderGleich(o.unc, ob.unc) ||
            (gleicherServer(o, ob) && darueberOderGleich(lokal, teile(ob.lokal))))
            return QStringLiteral("Grundordner ") + b.trimmed();
    }
    if (o.server.isEmpty() || lokal.isEmpty())
        return {};
    for (const Freigabe& f : FreigabenLesen(o.server, stand)) {
        if (f.pfad.isEmpty())
            continue;
        const bool system = IstSystemfreigabe(f.name);
        // Without a login only system shares count. With one, "D:\Homes\5a" is refused when
        // another user's share lies on "D:\Homes\5a\y".
        const bool fremd = !login.isEmpty() && !eigeneFreigabe(f.name);
        // A share's folder at or below this one names its last part: the
        // other shares of a large server are passed over without splitting.
        if ((system || fremd) && f.pfad.contains(lokal.last(), Qt::CaseInsensitive) &&
            darueberOderGleich(lokal, teile(f.pfad)))
            return QStringLiteral("Ordner der Freigabe ") + f.name;
    }
    return {};
}
