/*
 * Decides what happens to a share that already bears a home share's name, then makes the home
 * share. HomefreigabeAnlegen first has HomefreigabeVorhanden judge the name, which changes nothing
 * on the server, and by that verdict creates, leaves the share alone, or deletes and creates
 * again. The judgement compares the share's folder with the new home, then the name with the
 * login, then looks for the folder on the server. A folder shown to be missing frees the name; an
 * existing one must also pass FreigabeLoeschzielGesperrt.
 */
#include "directory/homefreigabe.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/userloeschen.h"
#include "platform/fileserver/dateiserver.h"

namespace {

// Splitting drops empty pieces, so separator style, doubled and trailing separators do not count:
// "D:/Home//abc/" and "D:\Home\abc" both give D:, Home, abc. The leading "\\" of a network path is
// lost as well.
QStringList teile(const QString& pfad)
{
    QString p = pfad.trimmed();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool gleicherOrdner(const QString& a, const QString& b)
{
    const QStringList x = teile(a), y = teile(b);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x.at(i).compare(y.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

enum class Ordnerzustand { Da, Fehlt, Unklar };

// Whether the local folder exists on the server. "Fehlt" only when the
// server answered for a folder above it (its listing holds no entry of the
// name); a server that does not answer leaves it open.
Ordnerzustand ordnerzustand(Dateiserver& ds, const QString& server, const QString& lokal)
{
    if (ds.ordnerExistiert(lokal, server))
        return Ordnerzustand::Da;
    const QStringList t = teile(lokal);
    for (qsizetype i = t.size() - 1; i >= 1; --i) {
        QString eltern = t.mid(0, i).join(QLatin1Char('\\'));
        // A bare "D:" means the current folder of the drive, so the root needs its backslash.
        if (i == 1)
            eltern += QLatin1Char('\\');
        DateiErgebnis fehler;
        const QList<DateiEintrag> liste = ds.auflisten(eltern, server, &fehler);
        if (!fehler.ok())
            continue; // gone as well, or no answer: the next folder up tells
        // A file of that name proves neither a folder nor its absence, hence Unklar.
        for (const DateiEintrag& e : liste)
            if (e.name.compare(t.at(i), Qt::CaseInsensitive) == 0)
                return e.ordner ? Ordnerzustand::Da : Ordnerzustand::Unklar;
        return Ordnerzustand::Fehlt;
    }
    // Reached when no listing succeeded, or when the path has a single piece and so no parent to
    // list.
    return Ordnerzustand::Unklar;
}

} // namespace

Restfreigabe HomefreigabeVorhanden(const QString& server, const QString& lokal, const QString& name,
                                   const QString& login, const QStringList& basen)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = server.trimmed().isEmpty() ? ds.lokalerRechner() : server.trimmed();
    Restfreigabe r;
    const std::optional<Freigabe> da = ds.freigabe(rechner, name);
    if (!da)
        return r; // none, or no answer: the creation reports that
    r.ordner = da->pfad;
    // This test comes before the name check, so a share already on the home is kept even when its
    // name does not follow the login.
    if (gleicherOrdner(da->pfad, lokal) || IstSystemfreigabe(name)) {
        r.art = Restfreigabe::Heim;
        return r;
    }
    r.art = Restfreigabe::Fremde;
    const QString l = login.trimmed();
    const QString n = name.trimmed();
    // For the login "mueller" the names "mueller" and "mueller$" pass in either case. An empty
    // login is refused first, since it would otherwise match a share called "$".
    if (l.isEmpty() || (n.compare(l, Qt::CaseInsensitive) != 0 &&
                        n.compare(l + QLatin1Char('$'), Qt::CaseInsensitive) != 0)) {
        r.grund = QStringLiteral("nicht nach dem User benannt");
        return r;
    }
    // ordnerzustand expects a path local to the server; teile would take the server name of a
    // network path for its drive.
    if (r.ordner.trimmed().isEmpty() || r.ordner.startsWith(QLatin1String("\\\\"))) {
        r.grund = QStringLiteral("kein Ordner des Servers");
        return r;
    }
    switch (ordnerzustand(ds, rechner, r.ordner)) {
    case Ordnerzustand::Unklar:
        // Nothing is taken for gone that the server did not show gone.
        r.art = Restfreigabe::KeineAntwort;
        r.grund = QStringLiteral("Server antwortet nicht");
        return r;
    case Ordnerzustand::Fehlt:
        r.art = Restfreigabe::Eigene;
        r.grund = QStringLiteral("Ordner fehlt");
        return r;
    case Ordnerzustand::Da: break;
    }
    QStringList b = HomeGrundpfade() + basen;
    b.removeAll(QString());
    // A non-empty text is the reason against deletion: it stays in grund and art remains Fremde.
    // An empty text turns the share into Eigene.
    r.grund = FreigabeLoeschzielGesperrt(rechner, name, r.ordner, login, b);
    if (r.grund.isEmpty()) {
        r.art = Restfreigabe::Eigene;
        r.grund = QStringLiteral("alter Home-Ordner des Users");
    }
    return r;
}

// Builds the text without logging or changing anything. An unknown folder is shown as "?".
QString HomefreigabeFremdText(const QString& server, const QString& name, const Restfreigabe& r)
{
    return QStringLiteral("FEHLER! Freigabename ") + name + QStringLiteral(" auf ") + server +
           QStringLiteral(" ist bereits für den Ordner ") +
           (r.ordner.isEmpty() ? QStringLiteral("?") : r.ordner) + QStringLiteral(" vergeben (") + r.grund +
           QStringLiteral(") - bleibt unverändert: die Freigabe \\\\") + server + QLatin1Char('\\') + name +
           QStringLiteral(" entfernen oder umbenennen, dann den Lauf wiederholen!");
}

HomefreigabeErgebnis HomefreigabeAnlegen(const QString& server, const QString& lokal, const QString& name,
                                         const QString& login, const QString& beschreibung,
                                         std::optional<int> grenze, const QStringList& basen)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = server.trimmed().isEmpty() ? ds.lokalerRechner() : server.trimmed();
    // Shared by both places that create, so a first creation and one after a deletion use the same
    // folder, description and limit.
    const auto anlegen = [&] {
        std::optional<int> g = grenze;
        return FreigabeAnlegen(rechner, lokal, name, std::nullopt, beschreibung, g);
    };
    HomefreigabeErgebnis h;
    const Restfreigabe r = HomefreigabeVorhanden(rechner, lokal, name, login, basen);
    switch (r.art) {
    case Restfreigabe::Keine:
    case Restfreigabe::Heim:
        // No share of the name (or no answer, which the creation reports),
        // the home's own share, or one of the system's: the creation decides.
        h.ergebnis = anlegen();
        return h;
    // ergebnis stays empty here, which tells the caller that the server did not answer; the
    // details go to the log.
    case Restfreigabe::KeineAntwort:
        Debuglog(QStringLiteral("FEHLER! Freigabe ") + name + QStringLiteral(" auf ") + rechner +
                 QStringLiteral(": Ordner ") + r.ordner +
                 QStringLiteral(" nicht prüfbar (Server antwortet nicht) - bleibt unverändert"));
        return h;
    case Restfreigabe::Fremde:
        h.ergebnis = HomefreigabeFremdText(rechner, name, r);
        Debuglog(h.ergebnis);
        return h;
    case Restfreigabe::Eigene: break;
    }

    // The user's own leftover: deleted and made again on the new home.
    const int weg = FreigabeLoeschen(name, rechner);
    // The code -1 is ambiguous, so the server is asked once more. Unreachable ends the run with an
    // empty ergebnis; if it answers, -1 is treated like 0 and the creation follows.
    if (weg == -1 && !ds.serverErreichbar(rechner))
        return h; // no answer: the share stays as it was
    // With another code the old share is taken to be still there, so no creation is tried over it.
    if (weg != 0 && weg != -1) {
        h.ergebnis = QStringLiteral("FEHLER! Freigabename ") + name + QStringLiteral(" auf ") + rechner +
                     QStringLiteral(" ist bereits für den Ordner ") + r.ordner +
                     QStringLiteral(" vergeben und konnte nicht gelöscht werden (") + QString::number(weg) +
                     QStringLiteral(") - bleibt unverändert");
        Debuglog(h.ergebnis);
        return h;
    }
    h.hinweis =
        QStringLiteral(" Share ") + name +
        QStringLiteral(" bereits unter gleichem Namen vorhanden - Freigabe gelöscht und neu angelegt! (") +
        r.ordner + QStringLiteral(": ") + r.grund + QLatin1Char(')');
    Debuglog(h.hinweis);
    h.ergebnis = anlegen();
    return h;
}
