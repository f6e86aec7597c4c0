#include "directory/homefreigabe.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/userloeschen.h"
#include "platform/fileserver/dateiserver.h"

namespace {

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
        if (i == 1)
            eltern += QLatin1Char('\\');
        DateiErgebnis fehler;
        const QList<DateiEintrag> liste = ds.auflisten(eltern, server, &fehler);
        if (!fehler.ok())
            continue; // gone as well, or no answer: the next folder up tells
        for (const DateiEintrag& e : liste)
            if (e.name.compare(t.at(i), Qt::CaseInsensitive) == 0)
                return e.ordner ? Ordnerzustand::Da : Ordnerzustand::Unklar;
        return Ordnerzustand::Fehlt;
    }
    return Ordnerzustand::Unklar;
}

QString ablehnung(const QString& name, const QString& server, const QString& ordner, const QString& grund)
{
    return QStringLiteral("FEHLER! Freigabename ") + name + QStringLiteral(" auf ") + server +
           QStringLiteral(" ist bereits für den Ordner ") +
           (ordner.isEmpty() ? QStringLiteral("?") : ordner) + QStringLiteral(" vergeben (") + grund +
           QStringLiteral(") - bleibt unverändert: die Freigabe \\\\") + server + QLatin1Char('\\') + name +
           QStringLiteral(" entfernen oder umbenennen, dann den Lauf wiederholen!");
}

} // namespace

Homefreigabe HomefreigabeAnlegen(const QString& server, const QString& lokal, const QString& name,
                                 const QString& login, const QString& beschreibung, std::optional<int> grenze,
                                 const QStringList& basen)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = server.trimmed().isEmpty() ? ds.lokalerRechner() : server.trimmed();
    const auto anlegen = [&] {
        std::optional<int> g = grenze;
        return FreigabeAnlegen(rechner, lokal, name, std::nullopt, beschreibung, g);
    };
    Homefreigabe h;
    // No share of the name (or no answer, which the creation reports), the
    // home's own share, or one of the system's: the creation decides.
    const std::optional<Freigabe> da = ds.freigabe(rechner, name);
    if (!da || gleicherOrdner(da->pfad, lokal) || IstSystemfreigabe(name)) {
        h.ergebnis = anlegen();
        return h;
    }

    const QString alt = da->pfad;
    QString grund;
    QString art;
    const bool eigenerName =
        name.trimmed().compare(login.trimmed(), Qt::CaseInsensitive) == 0 ||
        name.trimmed().compare(login.trimmed() + QLatin1Char('$'), Qt::CaseInsensitive) == 0;
    if (!eigenerName || login.trimmed().isEmpty()) {
        grund = QStringLiteral("nicht nach dem User benannt");
    } else if (alt.trimmed().isEmpty() || alt.startsWith(QLatin1String("\\\\"))) {
        grund = QStringLiteral("kein Ordner des Servers");
    } else {
        switch (ordnerzustand(ds, rechner, alt)) {
        case Ordnerzustand::Unklar: {
            // Nothing is taken for gone that the server did not show gone.
            Debuglog(QStringLiteral("FEHLER! Freigabe ") + name + QStringLiteral(" auf ") + rechner +
                     QStringLiteral(": Ordner ") + alt +
                     QStringLiteral(" nicht prüfbar (Server antwortet nicht) - bleibt unverändert"));
            return h;
        }
        case Ordnerzustand::Fehlt: art = QStringLiteral("Ordner fehlt"); break;
        case Ordnerzustand::Da: {
            QStringList b = HomeGrundpfade() + basen;
            b.removeAll(QString());
            grund = FreigabeLoeschzielGesperrt(rechner, name, alt, login, b);
            if (grund.isEmpty())
                art = QStringLiteral("alter Home-Ordner des Users");
            break;
        }
        }
    }
    if (!grund.isEmpty()) {
        h.ergebnis = ablehnung(name, rechner, alt, grund);
        Debuglog(h.ergebnis);
        return h;
    }

    // The user's own leftover: deleted and made again on the new home.
    const int weg = FreigabeLoeschen(name, rechner);
    if (weg == -1 && !ds.serverErreichbar(rechner))
        return h; // no answer: the share stays as it was
    if (weg != 0 && weg != -1) {
        h.ergebnis = QStringLiteral("FEHLER! Freigabename ") + name + QStringLiteral(" auf ") + rechner +
                     QStringLiteral(" ist bereits für den Ordner ") + alt +
                     QStringLiteral(" vergeben und konnte nicht gelöscht werden (") + QString::number(weg) +
                     QStringLiteral(") - bleibt unverändert");
        Debuglog(h.ergebnis);
        return h;
    }
    h.umgezeigt = true;
    h.hinweis =
        QStringLiteral(" Share ") + name +
        QStringLiteral(" bereits unter gleichem Namen vorhanden - Freigabe gelöscht und neu angelegt! (") +
        alt + QStringLiteral(": ") + art + QLatin1Char(')');
    Debuglog(h.hinweis);
    h.ergebnis = anlegen();
    return h;
}
