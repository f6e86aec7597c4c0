#include "schoolyear/schuelerordner.h"

#include "core/debuglog.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/homefreigabe.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungsordner.h"

namespace {

const QString kBs = QStringLiteral("\\");

bool ok(const QString& r)
{
    return r == QLatin1String("OK");
}

// Removes a copy in the run's own place; empty when it is gone, else what
// is left and where, for the row. A server that does not answer for the
// place proves it neither gone nor empty.
QString zwischenEntfernen(const QString& zwischen)
{
    const Ordnersicht z = OrdnerSehen(zwischen, {}, false);
    if (z.weg())
        return {};
    if (z.unbekannt())
        return QStringLiteral(" - Teilkopie ") + z.text(zwischen);
    const DateiErgebnis r = DateiserverAktiv().ordnerLoeschen(zwischen, QString(), true);
    if (r.ok())
        return {};
    // A lost reply: only the server's answer "gone" counts.
    const Ordnersicht n = OrdnerSehen(zwischen, {}, false);
    if (n.weg())
        return {};
    return QStringLiteral(" - Teilkopie in ") + zwischen + QStringLiteral(" bleibt: ") + r.text +
           (n.unbekannt() ? QStringLiteral(" - ") + n.text(zwischen) : QString());
}

// The row's words for a folder the server did not answer for, after a
// failed step: empty when it answered.
QString unbekanntText(const Ordnersicht& o, const QString& ordner)
{
    return o.unbekannt() ? QStringLiteral(" - ") + o.text(ordner) : QString();
}

// Whether a move that reported a failure happened all the same (its reply
// lost): only when the server answers that the target is there and the
// source gone. `zielSicht` gets the target as the server saw it, `text`
// the words for a folder it did not answer for.
bool dochVerschoben(const QString& quelle, const QString& ziel, Ordnersicht* zielSicht, QString* text)
{
    *zielSicht = OrdnerSehen(ziel, {}, false);
    if (zielSicht->unbekannt()) {
        *text = unbekanntText(*zielSicht, ziel);
        return false;
    }
    if (!zielSicht->da())
        return false;
    const Ordnersicht q = OrdnerSehen(quelle, {}, false);
    *text = unbekanntText(q, quelle);
    return q.weg();
}

// Server and local folder of both folders when they lie on one drive of
// one server, whatever shares lead to them: a rename on the server moves the
// one to the other there.
struct Laufwerksort {
    QString server, quelle, ziel;
};
std::optional<Laufwerksort> gleichesLaufwerk(const QString& quelle, const QString& ziel, Freigabenstand* stand)
{
    Laufwerksort o;
    QString zServer;
    if (!OrdnerAufloesen(quelle, &o.server, &o.quelle, nullptr, stand) ||
        !OrdnerAufloesen(ziel, &zServer, &o.ziel, nullptr, stand) ||
        o.server.isEmpty() || o.server.compare(zServer, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto laufwerk = [](const QString& lokal) {
        return lokal.size() > 3 && lokal.at(1) == QLatin1Char(':') && lokal.at(2) == QLatin1Char('\\')
                   ? lokal.left(1).toUpper()
                   : QString();
    };
    if (laufwerk(o.quelle).isEmpty() || laufwerk(o.quelle) != laufwerk(o.ziel))
        return std::nullopt;
    return o;
}

// A move on one drive of one server: one rename there, after which
// the tree inherits from its new parent. An empty target gives way to it
// (and comes back when the move fails). Nothing when the target holds data
// (the caller copies, as into any other target). `zielLeerDa`: as the
// caller checked the target just before. A server that does not answer
// whether the move happened proves no move: the row names the folder.
std::optional<QString> umbenennen(const QString& quelle, const QString& ziel, const Laufwerksort& o,
                                  VererbungAufschub* aufschub, std::optional<bool> zielLeerDa)
{
    Dateiserver& ds = DateiserverAktiv();
    bool zielDa = zielLeerDa.value_or(false);
    if (!zielLeerDa) {
        const Ordnersicht z = OrdnerSehen(ziel);
        if (z.unbekannt())
            return QStringLiteral("Fehler! - ") + z.text(ziel);
        if (z.belegt())
            return std::nullopt;
        zielDa = z.leer();
    }
    Debuglog(QStringLiteral("Umbenennen \"") + quelle + QStringLiteral("\" -> \"") + ziel +
             QStringLiteral("\""));
    // The empty target as it was, after a move that did not happen; `z` the
    // target as the server saw it last (unasked: it is asked).
    const auto zielZurueck = [&](std::optional<Ordnersicht> z = std::nullopt) -> QString {
        if (!zielDa)
            return {};
        if (!z)
            z = OrdnerSehen(ziel, {}, false);
        if (z->da() || (z->weg() && (ds.ordnerErstellen(ziel).ok() || OrdnerSehen(ziel, {}, false).da())))
            return {};
        return QStringLiteral(" - ") + ziel + QStringLiteral(" (leer) nicht wieder angelegt");
    };
    if (zielDa) {
        const DateiErgebnis r = ds.ordnerLoeschen(ziel);
        if (const Ordnersicht z = r.ok() ? Ordnersicht{Ordnersicht::Weg, {}} : OrdnerSehen(ziel, {}, false);
            !z.weg())
            return QStringLiteral("Fehler! - ") + ziel + QStringLiteral(" nicht ersetzt: ") + r.text +
                   unbekanntText(z, ziel);
    }
    const DateiErgebnis r = ds.ordnerVerschieben(o.quelle, o.ziel, o.server);
    // A lost reply: the folder stands at the target now.
    Ordnersicht zielJetzt;
    QString offen;
    if (!r.ok() && !dochVerschoben(quelle, ziel, &zielJetzt, &offen)) {
        Debuglog(QStringLiteral("FEHLER! Ordner: ") + quelle + QStringLiteral(" nicht nach: ") + ziel +
                 QStringLiteral(" umbenannt! ") + r.text + offen);
        // A target the failed call left beside the source is the caller's
        // to remove (the data is whole in the source).
        return QStringLiteral("Fehler! - ") + quelle + QStringLiteral(" nicht zu ") + ziel +
               QStringLiteral(" umbenannt: ") + r.text + offen +
               (zielJetzt.da() ? QString() : zielZurueck(zielJetzt));
    }
    // What the old place passed on goes, the new place's counts: in the walk
    // of the rights set that follows on the tree, or here. Refused here, the
    // folder goes back to where it inherits as before.
    if (aufschub && aufschub->offen())
        aufschub->merken(ziel, quelle);
    else if (const RechteErgebnis v = ds.vererbungAuffrischen(ziel); !v.ok()) {
        QString t =
            QStringLiteral("Fehler! - ") + ziel + QStringLiteral(" erbt nicht vom neuen Ort - ") + v.text;
        const DateiErgebnis z = ds.ordnerVerschieben(o.ziel, o.quelle, o.server);
        Ordnersicht quelleJetzt;
        QString zurueckOffen;
        if (!z.ok() && !dochVerschoben(ziel, quelle, &quelleJetzt, &zurueckOffen))
            return t +
                   (zurueckOffen.isEmpty() ? QStringLiteral(" - die Daten liegen in ") + ziel : zurueckOffen);
        if (const RechteErgebnis a = ds.vererbungAuffrischen(quelle); !a.ok())
            t += QStringLiteral(" - ") + quelle + QStringLiteral(" erbt nicht wieder vom alten Ort - ") +
                 a.text;
        return t + zielZurueck();
    }
    Debuglog(QStringLiteral("OK! Ordner: ") + quelle + QStringLiteral(" erfolgreich nach: ") + ziel +
             QStringLiteral(" verschoben (umbenannt)"));
    return QStringLiteral("OK");
}

// The staged move (SchuelerordnerVerschieben with `zwischen`); `q`: the
// source as the server saw it just before.
QString gestuftVerschieben(const QString& quelle, const QString& ziel, const QString& zwischen,
                           Freigabenstand* stand, const Ordnersicht& q)
{
    Dateiserver& ds = DateiserverAktiv();
    if (BackslashEntfernen(quelle).compare(BackslashEntfernen(ziel), Qt::CaseInsensitive) == 0)
        return QStringLiteral("OK");
    if (OrdnerIneinander(quelle, ziel, stand) || OrdnerIneinander(quelle, zwischen, stand)) {
        Debuglog(QStringLiteral("FEHLER! Quellordner: ") + quelle +
                 QStringLiteral(" liegt im Zielordner bzw. umgekehrt: ") + ziel +
                 QStringLiteral(" -> Keine Verschiebung möglich! "));
        return QStringLiteral("Fehler!");
    }
    if (!q.da()) {
        Debuglog(QStringLiteral("FEHLER! Fehlender Ordner: ") + quelle +
                 QStringLiteral(" kann nicht nach: ") + ziel +
                 QStringLiteral(" verschoben werden, da er nicht existiert!"));
        return {};
    }
    // What an earlier attempt of this run left in its own place.
    if (const QString rest = zwischenEntfernen(zwischen); !rest.isEmpty())
        return QStringLiteral("Fehler!") + rest;
    Debuglog(QStringLiteral("Robocopy.exe \"") + quelle + QStringLiteral("\" \"") + zwischen +
             QStringLiteral("\" /COPY:DATSOU /E /R:2 /W:1 /NFL /NDL"));
    const VerschiebeErgebnis e = OrdnerKopierenGeprueft(quelle, zwischen);
    if (!e.gestartet || e.exitCode >= 4) {
        const QString grund =
            !e.fehler.isEmpty() ? e.fehler : QStringLiteral("Robocopy-Code ") + QString::number(e.exitCode);
        Debuglog(QStringLiteral("FEHLER! Ordner: ") + quelle +
                 QStringLiteral(" konnte nicht komplett nach: ") + zwischen +
                 QStringLiteral(" kopiert werden! ") + grund);
        return QStringLiteral("Fehler! - ") + grund + zwischenEntfernen(zwischen);
    }
    // The copy is whole: it becomes the target. An empty target that was
    // there gives way to it (and comes back when the rename fails).
    const Ordnersicht vorher = OrdnerSehen(ziel, {}, false);
    if (vorher.unbekannt())
        return QStringLiteral("Fehler! - ") + vorher.text(ziel) + zwischenEntfernen(zwischen);
    const bool zielDa = vorher.da();
    if (zielDa) {
        const DateiErgebnis r = ds.ordnerLoeschen(ziel);
        if (const Ordnersicht z = r.ok() ? Ordnersicht{Ordnersicht::Weg, {}} : OrdnerSehen(ziel, {}, false);
            !z.weg())
            return QStringLiteral("Fehler! - ") + ziel + QStringLiteral(" nicht ersetzt: ") + r.text +
                   unbekanntText(z, ziel) + zwischenEntfernen(zwischen);
    }
    const DateiErgebnis r = ds.ordnerVerschieben(zwischen, ziel);
    // A lost reply: the copy stands at the target now.
    Ordnersicht zielJetzt;
    QString offen;
    if (!r.ok() && !dochVerschoben(zwischen, ziel, &zielJetzt, &offen)) {
        QString t = QStringLiteral("Fehler! - ") + zwischen + QStringLiteral(" nicht zu ") + ziel +
                    QStringLiteral(" umbenannt: ") + r.text + offen + zwischenEntfernen(zwischen);
        if (zielDa && !zielJetzt.da() &&
            !(zielJetzt.weg() && (ds.ordnerErstellen(ziel).ok() || OrdnerSehen(ziel, {}, false).da())))
            t += QStringLiteral(" - ") + ziel + QStringLiteral(" (leer) nicht wieder angelegt");
        return t;
    }
    Debuglog(QStringLiteral("OK! Ordner: ") + quelle + QStringLiteral(" erfolgreich nach: ") + ziel +
             QStringLiteral(" verschoben!  (") + QString::number(e.exitCode) + QStringLiteral(")"));
    if (!VerschiebungAbschliessen(quelle))
        return OrdnerVerschiebenQuelleBleibt + QStringLiteral(": ") + quelle;
    return QStringLiteral("OK");
}

} // namespace

// ---------------------------------------------------------------- folder names

bool OrdnernameZulaessig(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return false;
    for (const QChar c : n)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

QString SchuelerordnerVerboten(const QString& basis, const PlanEintrag& e, bool klassenordner)
{
    if (basis.trimmed().isEmpty())
        return QStringLiteral("kein Grundordner angegeben");
    if (!OrdnernameZulaessig(e.Loginname) || (klassenordner && !OrdnernameZulaessig(e.KlasseNeu)))
        return QStringLiteral("Klasse ") + e.KlasseNeu + QStringLiteral(" oder Login ") + e.Loginname +
               QStringLiteral(" ist kein zulässiger Ordnername");
    return {};
}

// ---------------------------------------------------------------- the pupil's own folder

bool EigenerSchuelerordner(const QString& ordner, const QString& loginname, QString* grund,
                           Freigabenstand* stand)
{
    auto nein = [grund](const QString& text) {
        if (grund)
            *grund = text;
        return false;
    };
    const QString login = loginname.trimmed();
    if (!OrdnerGehoertUser(ordner, login))
        return nein(QStringLiteral("kein Ordner von ") + login);
    const QString schutz = OrdnerGeschuetzt(ordner, login, {}, stand);
    if (!schutz.isEmpty())
        return nein(schutz);
    return true;
}

QString SchuelerordnerVerschieben(const QString& quelle, const QString& ziel, const QString& loginname,
                                  bool* eigen, const QString& zwischen, Freigabenstand* stand,
                                  VererbungAufschub* aufschub, std::optional<bool> zielLeerDa)
{
    QString grund;
    const bool ja = EigenerSchuelerordner(quelle, loginname, &grund, stand);
    if (eigen)
        *eigen = ja;
    if (!ja)
        return quelle + QStringLiteral(": ") + grund;
    // A parent folder that cannot be made is not made by the move either:
    // nothing moves.
    if (const QString f = ElternordnerAnlegen(ziel); !f.isEmpty())
        return QStringLiteral("FEHLER! Ordner nicht angelegt: ") + f;
    // A source the server does not answer for is moved by no way: nothing moves.
    const bool ineinander = OrdnerIneinander(quelle, ziel, stand);
    const Ordnersicht q = ineinander ? Ordnersicht{} : OrdnerSehen(quelle, {}, false);
    if (!ineinander && q.unbekannt())
        return QStringLiteral("Fehler! - ") + q.text(quelle);
    // On one drive of one server the server renames the folder in one step:
    // nothing to copy, no half copy to leave.
    if (q.da())
        if (const std::optional<Laufwerksort> o = gleichesLaufwerk(quelle, ziel, stand))
            if (const std::optional<QString> r = umbenennen(quelle, ziel, *o, aufschub, zielLeerDa))
                return *r;
    if (!zwischen.isEmpty())
        return gestuftVerschieben(quelle, ziel, zwischen, stand, q);
    // A failed copy names its reason for the pupil's row.
    QString kopierfehler;
    const QString r = OrdnerVerschieben(quelle, ziel, {}, &kopierfehler);
    return kopierfehler.isEmpty() ? r : r + QStringLiteral(" - ") + kopierfehler;
}

QString SchuelerordnerZwischenname(const QString& ziel, const QString& kennung)
{
    QString z = ziel;
    while (z.endsWith(kBs))
        z.chop(1);
    return z + QStringLiteral(".kav-") + kennung;
}

QString OrdnerpfadUeberFreigabe(const QString& server, const QString& lokal, const QString& loginname,
                                Freigabenstand* stand)
{
    const QString ort = BackslashEntfernen(lokal);
    if (server.isEmpty() || ort.isEmpty())
        return {};
    if (DateiserverAktiv().lokalerRechner().compare(server, Qt::CaseInsensitive) == 0)
        return ort;
    const QString login = loginname.trimmed();
    std::optional<Freigabe> beste;
    for (const Freigabe& f : FreigabenLesen(server, stand)) {
        const QString pfad = BackslashEntfernen(f.pfad);
        if (pfad.isEmpty() || EigenerFreigabename(f.name, login))
            continue;
        if (ort.compare(pfad, Qt::CaseInsensitive) != 0 && !ort.startsWith(pfad + kBs, Qt::CaseInsensitive))
            continue;
        // The deepest share, a visible one before a hidden one of the same folder.
        auto rang = [](const Freigabe& x) {
            return std::pair(BackslashEntfernen(x.pfad).size(), !x.name.endsWith(QLatin1Char('$')));
        };
        if (!beste || rang(f) > rang(*beste))
            beste = f;
    }
    if (!beste)
        return {};
    return QStringLiteral("\\\\") + server + kBs + beste->name +
           ort.mid(BackslashEntfernen(beste->pfad).size());
}

// ---------------------------------------------------------------- home share

SchuelerHomeFreigabe SchuelerHomeFreigabeBestimmen(const QString& ordner, const QString& loginname,
                                                   const VersetzungEinstellungen& s, Freigabenstand* stand)
{
    using F = VersetzungEinstellungen::Freigabe;
    SchuelerHomeFreigabe f;
    if (s.homeFreigabe == F::Ohne || !ordner.startsWith(QLatin1String("\\\\")))
        return f;
    f.lokal = UncLokalerPfad(ordner, &f.server, stand);
    f.basis = UNC_Freigabe(ordner);
    f.name = loginname + (s.homeFreigabe == F::Versteckt ? QStringLiteral("$") : QString());
    f.pfad = QStringLiteral("\\\\") + f.server + kBs + f.name;
    bool zahl = false;
    const int n = s.userAnzahl.trimmed().toInt(&zahl);
    f.grenze = s.userLimit && zahl ? n : -1;
    f.beschreibung = QStringLiteral("Home von ") + loginname;
    f.login = loginname;
    f.basen = {s.home};
    return f;
}

QString SchuelerHomeFreigabe::anlegen(QString* hinweis, bool restUmzeigen, bool frei, Freigabenstand* stand) const
{
    if (lokal.isEmpty() || lokal.startsWith(kBs))
        return QStringLiteral("Freigabe ") + basis + QStringLiteral(" nicht gefunden");
    if (!restUmzeigen) {
        // A share of the name on another folder is left alone (FreigabeAnlegen refuses it).
        std::optional<int> g = grenze;
        return FreigabeAnlegen(server, lokal, name, std::nullopt, beschreibung, g, std::nullopt, std::nullopt,
                               frei ? std::optional<bool>(false) : std::nullopt, stand);
    }
    const HomefreigabeErgebnis h =
        HomefreigabeAnlegen(server, lokal, name, login, beschreibung, grenze, basen);
    if (hinweis)
        *hinweis = h.hinweis;
    return h.ergebnis;
}

QString SchuelerHomepfadNachFreigabe(const SchuelerHomeFreigabe& f, const QString& ordner,
                                     const QString& ergebnis)
{
    if (f.name.isEmpty())
        return ordner;
    if (ok(ergebnis) || ergebnis == QLatin1String("22") || FreigabeOhneRecht(ergebnis))
        return f.pfad;
    return ordner;
}

// ---------------------------------------------------------------- the old share, for the undo

const QString AbgleichAltFreigabeBeschreibung = QStringLiteral("homeFreigabe.beschreibung");
const QString AbgleichAltFreigabeGrenze = QStringLiteral("homeFreigabe.max");
const QString AbgleichAltFreigabeRechte = QStringLiteral("homeFreigabe.rechte");

void AbgleichFreigabeLesen(const QString& loginname, AbgleichAltwerte& werte, Freigabenstand* stand)
{
    QString server, name;
    if (!FreigabewurzelZerlegen(werte.value(QStringLiteral("homeDirectory")).trimmed(), &server, &name) ||
        (name.compare(loginname, Qt::CaseInsensitive) != 0 &&
         name.compare(loginname + QLatin1Char('$'), Qt::CaseInsensitive) != 0))
        return;
    Dateiserver& fs = DateiserverAktiv();
    const std::optional<Freigabe> f = FreigabeNachschlagen(server, name, stand);
    if (!f)
        return;
    werte.insert(AbgleichAltFreigabeBeschreibung, f->beschreibung);
    werte.insert(AbgleichAltFreigabeGrenze, QString::number(f->maxBenutzer));
    RechteErgebnis fehler;
    // Read once for the pupil where its steps keep the shares (the intents
    // read before its first change, the step after).
    const QList<RechteEintrag> rechte =
        stand ? stand->freigaberechte(server, name, &fehler) : fs.freigaberechte(server, name, &fehler);
    if (!fehler.ok() || rechte.isEmpty())
        return;
    QStringList t;
    for (const RechteEintrag& r : rechte)
        t << QString::number(int(r.recht)) + QLatin1Char(':') + (r.sid.isEmpty() ? r.name : r.sid);
    werte.insert(AbgleichAltFreigabeRechte, t.join(QLatin1Char('|')));
}

QString AbgleichFreigaberechteZurueck(const QString& server, const QString& name,
                                      const AbgleichAltwerte& werte)
{
    const QStringList eintraege =
        werte.value(AbgleichAltFreigabeRechte).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (eintraege.isEmpty())
        return {};
    QString ergebnis = QStringLiteral("OK");
    bool erster = true;
    for (const QString& e : eintraege) {
        const qsizetype i = e.indexOf(QLatin1Char(':'));
        const int recht = e.left(i).toInt();
        if (i < 1 || recht < int(Recht::Lesen) || recht > int(Recht::Schreiben)) {
            if (ok(ergebnis))
                ergebnis = QStringLiteral("ungültiger Eintrag ") + e;
            continue;
        }
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = e.mid(i + 1);
        a.recht = Recht(recht);
        // The first entry takes the place of every entry the share has now.
        a.schutz = erster ? Schutz::GeschuetztOhneKopie : Schutz::Unveraendert;
        const RechteErgebnis r = DateiserverAktiv().freigaberechteSetzen(server, name, a);
        if (r.ok())
            erster = false;
        else if (ok(ergebnis))
            ergebnis = a.trustee + QStringLiteral(": ") + r.text;
    }
    return ergebnis;
}

QString AbgleichFreigabeWiederAnlegen(const QString& server, const QString& lokal, const QString& name,
                                      const QString& loginname, const AbgleichAltwerte& werte,
                                      std::optional<int> grenze, QString* rechteFehler)
{
    if (lokal.isEmpty())
        return QStringLiteral("kein Ordner");
    bool zahl = false;
    const int max = werte.value(AbgleichAltFreigabeGrenze).toInt(&zahl);
    if (zahl)
        grenze = max;
    const QString beschreibung = werte.contains(AbgleichAltFreigabeBeschreibung)
                                     ? werte.value(AbgleichAltFreigabeBeschreibung)
                                     : QStringLiteral("Home von ") + loginname;
    const QString r = FreigabeAnlegen(server, lokal, name, std::nullopt, beschreibung, grenze);
    // Its share rights as they were, not the full access a new share gets
    // nor the entries of a share of that name already serving the folder
    // ("22": its description and limit taken over, Everyone's access added).
    const bool dient = r == QLatin1String("22");
    const QString rechte = ok(r) || dient ? AbgleichFreigaberechteZurueck(server, name, werte) : QString();
    if (rechteFehler)
        *rechteFehler = rechte == QLatin1String("OK") ? QString() : rechte;
    // The share serves the folder as the journal holds it: made again.
    return dient ? QStringLiteral("OK") : r;
}
