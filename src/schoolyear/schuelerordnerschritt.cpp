#include "schoolyear/schuelerordnerschritt.h"

#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplanung.h"

#include <QDir>
#include <QUrl>
#include <QUuid>
#include <algorithm>

namespace {

const QString kBs = QStringLiteral("\\");
const QString kProfil = QStringLiteral("Profil");
const QString kOrdnerPraefix = QStringLiteral("ordner.");
const QString kOrdnerSchritte = QStringLiteral("ordner.schritte");
// The pupil's new folders that were there, empty, before the run moved the
// data into them: "1" for the home; for the profile the folders as
// Journalwert::ProfilOrdner names them. The undo leaves such a folder where
// it was, empty again, as it deletes only what its run made.
const QString kHomeZielDa = QStringLiteral("homezielda");
const QString kProfilZielDa = QStringLiteral("profilzielda");
// A folder move the step is about to make ("umzug.home", "umzug.profil" and
// the version suffix): the old folder, the run's own copy place beside the
// new one, the new folder, and "1" when the new folder was there, empty.
// Journalled before the move starts, so that the undo of a run that ended
// at any point finds a half copy and the original.
const QString kUmzug = QStringLiteral("umzug.");
// The part of the copy places' names only this run uses.
const QString kUmzugKennung = QStringLiteral("umzug.kennung");
// The pupil's home share the step is about to make (server and name),
// journalled before it is made: the undo deletes it when it serves the new
// folder though the run did not journal it as made.
const QString kFreigabeGeplant = QStringLiteral("freigabe.geplant");

bool ok(const QString& r)
{
    return r == QLatin1String("OK");
}

void fehler(Schuelerbericht& b, const QString& zeile)
{
    SchuelerFehler(b, zeile);
    Debuglog(zeile);
}

QString ort(const QString& server, const QString& lokal)
{
    return server + QLatin1Char('|') + lokal;
}

// A later change of the step, begun in the line with the intent written
// next (its values are there by then), so that its own intent need not be
// written again; and dropped again when the step ends before it.
void ansagen(Schuelerbericht& b, unsigned schritt)
{
    if (b.journal) {
        b.journal->mitSchritten = true;
        b.journal->begonnen |= schritt;
    }
}

void absagen(Schuelerbericht& b, unsigned schritt)
{
    if (b.journal)
        b.journal->begonnen &= ~schritt;
}

// A folder the step is about to make: journalled once it exists, so that
// the undo removes it when it is empty again.
class NeuerOrdner {
public:
    NeuerOrdner(const QString& ordner, bool beachten, Freigabenstand* stand = nullptr)
    {
        if (!beachten || ordner.isEmpty())
            return;
        if (!OrdnerAufloesen(ordner, &m_aufServer, &m_aufLokal, nullptr, stand))
            return;
        m_gefragt = ordner;
        const Ordnersicht o = OrdnerSehen(m_aufLokal, m_aufServer, false);
        if (o.unbekannt())
            m_unbekannt = o.text(ordner);
        else if (o.weg()) {
            m_server = m_aufServer;
            m_lokal = m_aufLokal;
            m_pfad = ordner;
        }
    }
    // Missing when the step began: the step makes it.
    bool fehlt() const { return !m_lokal.isEmpty(); }
    // The server did not answer whether it is there: the words for the row
    // (empty when it answered). The step makes nothing of it on a guess.
    const QString& unbekannt() const { return m_unbekannt; }
    // Server and local folder of `name` in this folder, from the look-up
    // made for it; false when it was not resolved.
    bool darin(const QString& name, QString* server, QString* lokal) const
    {
        if (m_aufLokal.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('\\')))
            return false;
        *server = m_aufServer;
        *lokal = m_aufLokal + QLatin1Char('\\') + name;
        return true;
    }
    const QString& pfad() const { return m_pfad; }
    // Server and local folder as resolved, whether missing or not, and the
    // path asked for; false when not resolved.
    bool aufgeloest(QString* server, QString* lokal, QString* pfad) const
    {
        *server = m_aufServer;
        *lokal = m_aufLokal;
        *pfad = m_gefragt;
        return !m_aufLokal.isEmpty();
    }
    // Journalled before the step makes it: a run that ends while making it
    // leaves no folder the undo does not know. False when the line could
    // not be written: the folder is not made.
    bool vormerken(Schuelerbericht& b, const QString& art) const
    {
        if (!ansagen(b, art))
            return true;
        b.erledigt(0);
        return !b.journalGeschrieben || b.journalGeschrieben();
    }
    // Only into the pupil's line, for the write of the next step's intent
    // that comes before any change. False when the folder is there.
    bool ansagen(Schuelerbericht& b, const QString& art) const
    {
        if (m_lokal.isEmpty())
            return false;
        b.wert(KlassenordnerSchluessel + art, ort(m_server, m_lokal));
        return true;
    }
    // Its outcome once the server answers that it is there; the intent
    // (ansagen) named it in the line already.
    void merken(Schuelerbericht& b, const QString& art) const
    {
        if (!m_lokal.isEmpty() && OrdnerSehen(m_lokal, m_server, false).da()) {
            b.wert(KlassenordnerSchluessel + art, ort(m_server, m_lokal));
            b.ergebnis(0);
        }
    }

private:
    QString m_server, m_lokal, m_pfad;
    QString m_aufServer, m_aufLokal; // as resolved, whether missing or not
    QString m_gefragt;               // the path asked for, once resolved
    QString m_unbekannt;
};

// The class folder above a pupil's new folder.
NeuerOrdner klassenordner(const QString& ordner, bool klassenordner, Freigabenstand* stand = nullptr)
{
    const int i = ordner.lastIndexOf(kBs);
    return NeuerOrdner(i > 2 ? ordner.left(i) : QString(), klassenordner, stand);
}

// A class folder of profiles the step makes gets the rights the import
// gives its class profile folders, before any pupil's folder goes into it
// (resetting inheritance later would strip the pupils' folders of their
// own entries). A refused step counts in the row; the folder stays, as the
// import keeps it. One that cannot be made stops the pupil's profile step:
// profile and path stay as they are.
bool klassenprofilordnerAnlegen(const NeuerOrdner& klasse, const PlanEintrag& e,
                                const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    if (!klasse.unbekannt().isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Profil: Klassenordner ") + klasse.unbekannt() +
                      QStringLiteral(" - Profil und Profilpfad bleiben unverändert"));
        return false;
    }
    if (!klasse.fehlt()) {
        // Made by the last run, which may have ended before its rights: a
        // run that finishes that run's pupil gives them again while no
        // pupil's folder is in it (they would lose their own entries).
        QString server, lokal, pfad;
        DateiErgebnis gelistet;
        if (b.fertigstellen && b.restkopien && klasse.aufgeloest(&server, &lokal, &pfad) &&
            b.restkopien->klassenordnerNachholen(server, lokal) &&
            DateiserverAktiv().auflisten(lokal, server, &gelistet).isEmpty() && gelistet.ok())
            for (const QString& f : SchuelerKlassenprofilordnerRechte(pfad, e.KlasseNeu, s))
                fehler(b, f);
        return true;
    }
    if (!klasse.vormerken(b, QStringLiteral("profil"))) {
        fehler(b, QStringLiteral("FEHLER! Profil: Klassenordner ") + klasse.pfad() +
                      QStringLiteral(" nicht angelegt - ") + OrdnerJournalFehlt +
                      QStringLiteral(" - Profil und Profilpfad bleiben unverändert"));
        return false;
    }
    if (const QString r = OrdnerAnlegen(klasse.pfad()); !ok(r)) {
        fehler(b, QStringLiteral("FEHLER! Profil: Klassenordner ") + klasse.pfad() +
                      QStringLiteral(" nicht angelegt - ") + r +
                      QStringLiteral(" - Profil und Profilpfad bleiben unverändert"));
        return false;
    }
    // Its outcome line waits for the next write: after its rights, no change while it waits.
    for (const QString& f : SchuelerKlassenprofilordnerRechte(klasse.pfad(), e.KlasseNeu, s))
        fehler(b, f);
    // Made with its rights now: none to give again for a later pupil.
    if (QString server, lokal, pfad; b.restkopien && klasse.aufgeloest(&server, &lokal, &pfad))
        std::ignore = b.restkopien->klassenordnerNachholen(server, lokal);
    klasse.merken(b, QStringLiteral("profil"));
    return true;
}

// The pupil's old home that a move is to start from, missing: it is made
// (with the folders above it that are missing too) so that an empty folder
// moves. Each folder it makes goes into the line before it is made
// ("home.alt", the folders above as "home.alt.1", ...), so that the undo
// removes exactly those once empty again. `nurAnsagen`: only into the line.
// False (a counted error) when the server does not answer whether they are
// there, or the line could not be written: nothing is made.
const QString kAltOrdner = QStringLiteral("home.alt");

bool alterOrdnerAnlegen(const QString& alt, Schuelerbericht& b, Freigabenstand* stand)
{
    QString server, lokal;
    if (!OrdnerAufloesen(alt, &server, &lokal, nullptr, stand))
        return true;
    QStringList fehlen;
    for (QString o = lokal; !o.isEmpty();) {
        const Ordnersicht sicht = OrdnerSehen(o, server, false);
        if (sicht.unbekannt()) {
            if (!b.nurAnsagen)
                fehler(b, QStringLiteral("FEHLER! Home: ") + alt + QStringLiteral(" nicht angelegt - ") +
                              sicht.text(o));
            return false;
        }
        if (!sicht.weg())
            break;
        fehlen << o;
        const qsizetype i = o.lastIndexOf(kBs);
        o = i > 2 ? o.left(i) : QString();
    }
    if (fehlen.isEmpty())
        return true;
    for (qsizetype i = 0; i < fehlen.size(); ++i)
        b.wert(KlassenordnerSchluessel + kAltOrdner + (i == 0 ? QString() : QLatin1Char('.') + QString::number(i)),
               ort(server, fehlen.at(i)));
    if (b.nurAnsagen)
        return true;
    b.erledigt(0);
    if (b.journalGestoert()) {
        fehler(b, QStringLiteral("FEHLER! Home: ") + alt + QStringLiteral(" nicht angelegt - ") + OrdnerJournalFehlt);
        return false;
    }
    if (const QString a = OrdnerAnlegen(alt); !a.isEmpty() && !ok(a)) {
        fehler(b, QStringLiteral("FEHLER! Home: ") + alt + QStringLiteral(" nicht angelegt - ") + a);
        return false;
    }
    return true;
}

// The folder behind an account's path, reached through a share that stays
// where it is (the pupil's own share moves with the pupil); the server and
// local folder go to `server` and `lokal`, the share the path named to
// `freigabe`. Empty when it cannot be resolved.
QString alterOrdner(const QString& pfad, const QString& login, QString* server, QString* lokal,
                    std::optional<Freigabe>* freigabe = nullptr, Freigabenstand* stand = nullptr)
{
    if (!OrdnerAufloesen(pfad, server, lokal, freigabe, stand))
        return {};
    QString alt = OrdnerpfadUeberFreigabe(*server, *lokal, login, stand);
    if (alt.isEmpty())
        alt = GetQuellOrdner(pfad);
    return alt;
}

// Moves the pupil's own folder. A target that already holds data is never
// written into: it is not the pupil's (another pupil's home, a folder made
// by hand), so nothing moves; nor is a target that is a link or junction, or
// has one on its way below `basis`: the copy would land elsewhere
// (ZielordnerPruefen, the rule of every run that moves a user's folder). A
// move that fails leaves the data whole at its old place (the files are
// copied before the old folder goes): the copy it left in the target is
// removed, the target as it was before (gone, or empty), so the data has one
// place. So too when the copy was complete and checked but the old folder
// could not be removed: the move failed.
// With `zwischen` the copy goes to that place of the run's own first and
// becomes the target only when whole (SchuelerordnerVerschieben).
// `geprueft`: the target was checked so just before (whether it was there,
// empty), by the move's intent; not checked again.
QString verschieben(const QString& von, const QString& nach, const QString& login, const QString& basis = {},
                    const QString& zwischen = {}, Freigabenstand* stand = nullptr,
                    VererbungAufschub* aufschub = nullptr, std::optional<bool> geprueft = std::nullopt)
{
    bool zielDa = geprueft.value_or(false);
    if (!geprueft)
        if (const QString nein = ZielordnerPruefen(nach, basis, &zielDa); !nein.isEmpty())
            return nein;
    const QString r = SchuelerordnerVerschieben(von, nach, login, nullptr, zwischen, stand, aufschub, zielDa);
    // A folder the server does not answer for proves nothing: nothing is
    // copied back or removed on a guess, and the row says where the data may lie.
    const auto offen = [&r](const Ordnersicht& o, const QString& ordner, const QString& rest) {
        const QString t = o.text(ordner);
        return r + (r.contains(t) ? QString() : QStringLiteral(" - ") + t) + rest;
    };
    const Ordnersicht alt =
        r.startsWith(OrdnerVerschiebenQuelleBleibt) ? OrdnerSehen(von, {}, false) : Ordnersicht{};
    if (r.startsWith(OrdnerVerschiebenQuelleBleibt) && alt.unbekannt())
        return offen(alt, von, QStringLiteral(" - die Daten liegen in ") + nach);
    if (alt.da()) {
        // The old folder could not be removed (perhaps only in part): what it
        // lost comes back from the checked copy, then the copy goes, so the
        // data, its share and its path stay together at the old place.
        const VerschiebeErgebnis z = OrdnerKopierenGeprueft(nach, von);
        if (!z.gestartet || z.exitCode >= 4) {
            Debuglog(QStringLiteral("FEHLER! Ordner: ") + von +
                     QStringLiteral(" nicht entfernt, Kopie bleibt: ") + nach + QLatin1Char(' ') + z.fehler);
            return r + QStringLiteral(" - die Daten liegen in ") + von + QStringLiteral(" und ") + nach;
        }
    }
    if (ok(r))
        return r;
    const Ordnersicht neu = OrdnerSehen(nach, {}, false);
    const Ordnersicht vorher = neu.da() ? OrdnerSehen(von, {}, false) : neu;
    if (neu.unbekannt() || vorher.unbekannt())
        return offen(neu.unbekannt() ? neu : vorher, neu.unbekannt() ? nach : von,
                     QStringLiteral(" - Teilkopie in ") + nach + QStringLiteral(" nicht entfernt"));
    if (neu.da() && vorher.da()) {
        const DateiErgebnis weg = TeilkopieEntfernen(nach, zielDa);
        if (!weg.ok())
            return r + QStringLiteral(" - Teilkopie in ") + nach + QStringLiteral(" bleibt: ") + weg.text;
    }
    return r;
}

// The part of the copy places' names only this run uses: the one the
// pupil's line holds, or a new one journalled there.
QString umzugKennung(const Schuelerbericht& b)
{
    if (b.journal && !b.journal->werte.value(kUmzugKennung).isEmpty())
        return b.journal->werte.value(kUmzugKennung);
    const QString k = QUuid::createUuid().toString(QUuid::Id128).left(12);
    b.wert(kUmzugKennung, k);
    return k;
}

// The run before's copy places of the pupil that are still there go, once
// (none outside a run).
void restkopienEntfernen(const QString& login, Schuelerbericht& b)
{
    if (b.restkopien)
        b.restkopien->entfernen(login, b);
}

} // namespace

bool SchuelerRestkopien::kontoImLauf(const QString& guid) const
{
    return !guid.trimmed().isEmpty() && m_guids.contains(guid.trimmed().toCaseFolded());
}

bool SchuelerRestkopien::klassenordnerNachholen(const QString& server, const QString& lokal)
{
    return !lokal.isEmpty() && m_klassenordner.remove(ort(server, lokal).toCaseFolded());
}

QString SchuelerRestkopien::homeVerschoben(const QString& login, const QString& homeDir,
                                           const QString& neu) const
{
    for (const Umzugsort& u : m_homes.values(login.toCaseFolded()))
        if (!homeDir.isEmpty() && homeDir.compare(u.vorher.trimmed(), Qt::CaseInsensitive) == 0 &&
            BackslashEntfernen(u.nach).compare(BackslashEntfernen(neu), Qt::CaseInsensitive) == 0 &&
            OrdnerSehen(u.von, {}, false).weg() && OrdnerSehen(u.nach, {}, false).da())
            return u.von;
    return {};
}

void SchuelerRestkopien::entfernen(const QString& login, Schuelerbericht& b)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString schluessel = login.toCaseFolded();
    // A target that holds a copy beside the folder it was moved from: the
    // old folder made whole from it, then it goes.
    for (const Umzugsort& u : m_offen.values(schluessel)) {
        const Ordnersicht n = OrdnerSehen(u.nach);
        if (!n.belegt() || !OrdnerSehen(u.von, {}, false).da())
            continue;
        const VerschiebeErgebnis z = OrdnerKopierenGeprueft(u.nach, u.von);
        const DateiErgebnis weg = z.gestartet && z.exitCode < 4
                                      ? TeilkopieEntfernen(u.nach, u.zielDa)
                                      : DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, z.fehler);
        if (weg.ok()) {
            const QString zeile =
                QStringLiteral("Teilkopie ") + u.nach + QStringLiteral(" des vorigen Laufs gelöscht");
            b.protokollZeile(zeile);
            Debuglog(zeile);
        } else {
            fehler(b, QStringLiteral("FEHLER! Teilkopie ") + u.nach +
                          QStringLiteral(" des vorigen Laufs nicht gelöscht - ") + weg.text +
                          QStringLiteral(" - die Daten liegen in ") + u.von + QStringLiteral(" und ") +
                          u.nach);
        }
    }
    m_offen.remove(schluessel);
    const QList<std::pair<QString, QString>> orte = m_orte.values(schluessel);
    m_orte.remove(schluessel);
    for (const auto& [von, zwischen] : orte) {
        // A server that does not answer for the copy place or the original
        // proves neither: the copy stays, named in the row.
        const Ordnersicht z = OrdnerSehen(zwischen, {}, false);
        const Ordnersicht v = z.da() ? OrdnerSehen(von, {}, false) : z;
        if (z.unbekannt() || v.unbekannt()) {
            fehler(b, QStringLiteral("FEHLER! Teilkopie ") + zwischen +
                          QStringLiteral(" des vorigen Laufs ") +
                          (z.unbekannt() ? z.text(zwischen) : v.text(von)));
            continue;
        }
        if (z.weg() || v.weg())
            continue;
        const DateiErgebnis r = fs.ordnerLoeschen(zwischen, QString(), true);
        if (r.ok() || OrdnerSehen(zwischen, {}, false).weg()) {
            const QString zeile =
                QStringLiteral("Teilkopie ") + zwischen + QStringLiteral(" des vorigen Laufs gelöscht");
            b.protokollZeile(zeile);
            Debuglog(zeile);
        } else
            fehler(b, QStringLiteral("FEHLER! Teilkopie ") + zwischen +
                          QStringLiteral(" des vorigen Laufs nicht gelöscht - ") + r.text);
    }
}

namespace {

// A move of the pupil's folder, journalled before it starts (kUmzug + art),
// through the run's own copy place beside the target. A target the move
// refuses (another's data, a link on its way) starts no move: nothing is
// journalled, so the undo never takes what lies there for the run's copy.
// The move's intent, put into the pupil's line for the write before it:
// the copy place in `zwischen`, whether the (empty) target was there in
// `zielDa`; a refusal (its reason) journals nothing.
QString umzugAnsagen(const QString& art, const QString& von, const QString& nach, const QString& basis,
                     Schuelerbericht& b, QString* zwischen, bool* zielDa)
{
    if (const QString nein = ZielordnerPruefen(nach, basis, zielDa); !nein.isEmpty())
        return nein;
    *zwischen = SchuelerordnerZwischenname(nach, umzugKennung(b));
    b.wert(kUmzug + art,
           QStringList{von, *zwischen, nach, *zielDa ? QStringLiteral("1") : QStringLiteral("0")}.join(
               QLatin1Char('|')));
    return {};
}

// A move whose intent went into the line (its target checked then, `zielDa`),
// unless that line could not be written.
QString umzugMachen(const QString& von, const QString& nach, const QString& login, const QString& basis,
                    const QString& zwischen, bool zielDa, Schuelerbericht& b, Freigabenstand* stand,
                    VererbungAufschub* aufschub)
{
    if (b.journalGestoert())
        return QStringLiteral("das Journal des Laufs konnte nicht geschrieben werden");
    return verschieben(von, nach, login, basis, zwischen, stand, aufschub, zielDa);
}

QString umziehen(const QString& art, const QString& von, const QString& nach, const QString& login,
                 const QString& basis, Schuelerbericht& b, Freigabenstand* stand = nullptr,
                 VererbungAufschub* aufschub = nullptr, bool* zielDa = nullptr)
{
    restkopienEntfernen(login, b);
    QString zwischen;
    bool da = false;
    if (const QString nein = umzugAnsagen(art, von, nach, basis, b, &zwischen, &da); !nein.isEmpty())
        return nein;
    if (zielDa)
        *zielDa = da;
    b.erledigt(0);
    return umzugMachen(von, nach, login, basis, zwischen, da, b, stand, aufschub);
}

void zeileOderFehler(Schuelerbericht& b, bool gut, const QString& zeile)
{
    if (gut) {
        b.protokollZeile(zeile);
        Debuglog(zeile);
    } else {
        fehler(b, zeile);
    }
}

// Whether an earlier undo moved `von` back to `nach` already: `nach` there
// and `von` not (or, `leerDa`: the run's target there before it, `von`
// empty). A server that does not answer for either proves no move back and
// none still to make: nothing, and `grund` says why.
std::optional<bool> schonZurueck(const QString& von, const QString& nach, bool leerDa, QString* grund)
{
    const Ordnersicht n = OrdnerSehen(nach, {}, false);
    if (n.unbekannt()) {
        *grund = n.text(nach);
        return std::nullopt;
    }
    if (n.weg())
        return false;
    const Ordnersicht v = OrdnerSehen(von, {}, leerDa);
    if (v.unbekannt()) {
        *grund = v.text(von);
        return std::nullopt;
    }
    return v.weg() || (leerDa && v.leer());
}

// A folder that was there, empty, before the run moved data into it: once
// the data left it again it stands where it was, empty.
void leerWiederAnlegen(const QString& ordner, Schuelerbericht& b)
{
    // Not known to be there, it is made: only the server's answer to that counts.
    if (ordner.isEmpty() || OrdnerSehen(ordner, {}, false).da())
        return;
    DateiErgebnis r = DateiserverAktiv().ordnerErstellen(ordner);
    // A lost reply: the server is asked whether the folder is there.
    if (!r.ok() && OrdnerSehen(ordner, {}, false).da())
        r = {};
    zeileOderFehler(b, r.ok(),
                    r.ok()
                        ? QStringLiteral("Ordner: ") + ordner +
                              QStringLiteral(" wieder leer angelegt (vor dem Lauf vorhanden)")
                        : QStringLiteral("FEHLER! Ordner: ") + ordner +
                              QStringLiteral(" (vor dem Lauf vorhanden) nicht wieder angelegt - ") + r.text);
}

// The profile folders a journal value names ("Profil" for the folder itself).
QStringList profilordnerListe(const QString& wert)
{
    QStringList l;
    for (const QString& x : wert.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        l << (x == kProfil ? QString() : x);
    return l;
}

// ---------------------------------------------------------------- home share

// The pupil's own share of the old home that the step deletes (the root
// the path named, or one of the pupil's name on the old folder) and whether
// the settings' share is made, read before the home's first change: its
// values (description, limit, rights) and both intents go into the pupil's
// line with the move's (or new folder's) intent, one write for all. The
// folder move changes no share, so these are the values the step then uses.
struct HomeFreigabePlan {
    SchuelerHomeFreigabe f;
    QString wegServer, wegName;
    std::optional<Freigabe> weg;
    // The settings' share has the name of the one that goes.
    bool gleicherName = false;
    // Whether the settings' name is free (read for a share to make).
    std::optional<bool> frei;
    // A share root of the old path that is not the pupil's alone: it stays.
    bool fremdeWurzel = false;
    // The home's intent was written after the plan: the file holds its lines.
    bool imJournal = false;
};

HomeFreigabePlan homeFreigabePlanen(const QString& login, const VersetzungEinstellungen& s,
                                    const QString& homeDir, const QString& altServer, const QString& altLokal,
                                    const QString& neu, const std::optional<Freigabe>& homeDirFreigabe,
                                    Schuelerbericht& b, Freigabenstand& freigaben)
{
    HomeFreigabePlan p;
    p.f = SchuelerHomeFreigabeBestimmen(neu, login, s, &freigaben);
    const SchuelerHomeFreigabe& f = p.f;
    QString wurzelServer, wurzelName;
    const bool wurzel = FreigabewurzelZerlegen(homeDir, &wurzelServer, &wurzelName);
    if (wurzel && EigenerFreigabename(wurzelName, login)) {
        p.wegServer = wurzelServer;
        p.wegName = wurzelName;
        // The share the home path names, as the step found it when it
        // resolved the path.
        p.weg = homeDirFreigabe ? homeDirFreigabe : freigaben.freigabe(p.wegServer, p.wegName);
    } else {
        p.fremdeWurzel = wurzel;
        for (const QString& n : {f.name, login + QLatin1Char('$'), login}) {
            if (n.isEmpty() || altLokal.isEmpty())
                continue;
            const std::optional<Freigabe> x = freigaben.freigabe(altServer, n);
            if (x &&
                BackslashEntfernen(x->pfad).compare(BackslashEntfernen(altLokal), Qt::CaseInsensitive) == 0) {
                p.wegServer = altServer;
                p.wegName = n;
                p.weg = x;
                break;
            }
        }
    }
    p.gleicherName = p.weg && f.server.compare(p.wegServer, Qt::CaseInsensitive) == 0 &&
                     f.name.compare(p.wegName, Qt::CaseInsensitive) == 0;
    if (!f.name.isEmpty() && !p.gleicherName)
        p.frei = !freigaben.freigabe(f.server, f.name);
    if (p.weg) {
        AbgleichAltwerte alt{
            {QStringLiteral("homeDirectory"), QStringLiteral("\\\\") + p.wegServer + kBs + p.wegName}};
        AbgleichFreigabeLesen(login, alt, &freigaben);
        for (const QString& k :
             {AbgleichAltFreigabeBeschreibung, AbgleichAltFreigabeGrenze, AbgleichAltFreigabeRechte})
            if (alt.contains(k))
                b.wert(k, alt.value(k));
        b.wert(Journalwert::FreigabeWeg, QStringLiteral("\\\\") + p.wegServer + kBs + p.wegName);
        b.wert(Journalwert::FreigabeWegOrdner, BackslashEntfernen(p.weg->pfad));
        ansagen(b, VsFreigabeWeg);
    }
    if (p.gleicherName || p.frei.value_or(false))
        b.wert(kFreigabeGeplant, f.pfad);
    return p;
}

// The home step ends before its share steps: their intents leave the line.
void homeFreigabeAbsagen(Schuelerbericht& b)
{
    absagen(b, VsFreigabeWeg);
    if (b.journal)
        for (const QString& k : {AbgleichAltFreigabeBeschreibung, AbgleichAltFreigabeGrenze,
                                 AbgleichAltFreigabeRechte, Journalwert::FreigabeWeg,
                                 Journalwert::FreigabeWegOrdner, kFreigabeGeplant})
            b.journal->werte.remove(k);
}

// The pupil's own share of the old home goes, its line written with the
// move's intent; the settings' share is made for the new folder. The path
// the account gets: the new share, or the folder itself when none is made.
QString homeFreigabe(const PlanEintrag& e, const QString& homeDir, const QString& neu,
                     const HomeFreigabePlan& p, Schuelerbericht& b, SchuelerOrdnerStand& st, Ordnertexte texte,
                     Freigabenstand& freigaben)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString login = e.Loginname;
    const SchuelerHomeFreigabe& f = p.f;
    const QString& wegServer = p.wegServer;
    const QString& wegName = p.wegName;
    if (p.fremdeWurzel)
        b.protokollZeile(QStringLiteral("Freigabe: ") + homeDir + QStringLiteral(" gehört nicht ") + login +
                         QStringLiteral(" allein - bleibt erhalten"));
    // Not in the line written with the home's intent (none was written):
    // each share step writes its own.
    if (!p.imJournal)
        absagen(b, VsFreigabeWeg);
    // The share this step deleted: the settings' share of the same name is
    // known gone, not looked up again.
    bool geloescht = false;
    if (p.weg) {
        // Done before it is made, in the line (announced with the home's
        // intent: marked only).
        b.erledigt(VsFreigabeWeg);
        if (b.journalGestoert()) {
            absagen(b, VsFreigabeWeg);
            b.journal->schritte &= ~VsFreigabeWeg;
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + wegServer + kBs + wegName +
                          QStringLiteral(" nicht gelöscht - das Journal des Laufs konnte nicht geschrieben werden"));
            return homeDir;
        }
        if (FreigabeLoeschen(wegName, wegServer, &freigaben) != 0) {
            if (b.journal && fs.freigabe(wegServer, wegName)) {
                // Still there: nothing for the undo to make again.
                absagen(b, VsFreigabeWeg);
                b.journal->schritte &= ~VsFreigabeWeg;
                b.erledigt(0);
            }
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + wegServer + kBs + wegName +
                          QStringLiteral(" nicht gelöscht"));
        } else {
            geloescht = true;
        }
    }

    if (f.name.isEmpty())
        return neu;
    const bool eben = geloescht && f.server.compare(wegServer, Qt::CaseInsensitive) == 0 &&
                      f.name.compare(wegName, Qt::CaseInsensitive) == 0;
    // Known free: just deleted, or not in the step's listing.
    const bool frei = eben || p.frei.value_or(false);
    if (frei || (!p.frei && !fs.freigabe(f.server, f.name))) {
        b.wert(kFreigabeGeplant, f.pfad);
        if (!p.imJournal)
            b.erledigt(0);
        if (b.journalGestoert()) {
            fehler(b, QStringLiteral("FEHLER! Freigabe: ") + f.pfad +
                          QStringLiteral(" nicht angelegt - das Journal des Laufs konnte nicht geschrieben werden"));
            return homeDir;
        }
    }
    // A share of the name on another folder stays untouched: the journal
    // holds only the one share this step deletes, for its undo.
    const QString r = f.anlegen(nullptr, false, frei, &freigaben);
    const bool abgleich = texte == Ordnertexte::Abgleich;
    const QString pfad = SchuelerHomepfadNachFreigabe(f, neu, r);
    if (FreigabeOhneRecht(r)) {
        // Made, but without Everyone's share access: the run's share all the same.
        fehler(b, r);
        b.wert(Journalwert::Freigabepfad, f.pfad);
        b.ergebnis(VsFreigabe);
        st.freigabe = pfad;
        return pfad;
    }
    if (pfad == f.pfad) {
        const QString z =
            abgleich ? QStringLiteral("Freigabe: ") + f.pfad + QStringLiteral(" erfolgreich angelegt ")
                     : QStringLiteral("OK! Freigabe: ") + f.pfad + QStringLiteral(" korrekt angelegt");
        b.protokollZeile(z);
        Debuglog(z);
        if (ok(r)) {
            b.wert(Journalwert::Freigabepfad, f.pfad);
            b.ergebnis(VsFreigabe);
        }
        st.freigabe = f.pfad;
        return f.pfad;
    }
    // The name is another folder's share, or the server refused: the path
    // names the folder itself, so it stays on the data.
    fehler(b, QStringLiteral("FEHLER! Freigabe: ") + f.pfad +
                  (abgleich ? QStringLiteral(" nicht angelegt ") : QStringLiteral(" nicht angelegt - ")) +
                  (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r) +
                  QStringLiteral(" - Homepfad auf den Ordner"));
    return neu;
}

// ---------------------------------------------------------------- undo helpers

// A folder the journal names as made by the run ("server|local"), when it is
// empty again and of the kind the run makes below the undo's bases, not
// another's; a refusal or a server that does not answer is a counted error
// with its line. A class folder the server does not answer for is the
// run's to name (its undo's closing step, after every pupil, counts it):
// here a line only.
void ordnerEntfernenWennLeer(const QString& wert, const QStringList& basen, const QString& login,
                             Schuelerbericht& b, bool klassenordner)
{
    const QString server = wert.section(QLatin1Char('|'), 0, 0);
    const QString lokal = wert.section(QLatin1Char('|'), 1);
    const RueckgaengigOrdnerloeschung r = RueckgaengigAngelegtenOrdnerLoeschen(lokal, server, basen, login);
    switch (r.art) {
    case RueckgaengigOrdnerloeschung::Weg:
    case RueckgaengigOrdnerloeschung::Belegt: return;
    case RueckgaengigOrdnerloeschung::Geloescht:
        zeileOderFehler(b, true, QStringLiteral("Ordner: ") + lokal + QStringLiteral(" gelöscht"));
        return;
    case RueckgaengigOrdnerloeschung::Unbekannt:
        if (klassenordner) {
            zeileOderFehler(
                b, true, QStringLiteral("Ordner: ") + lokal + QStringLiteral(" nicht prüfbar - ") + r.grund);
            return;
        }
        [[fallthrough]];
    case RueckgaengigOrdnerloeschung::Verweigert:
    case RueckgaengigOrdnerloeschung::Fehler:
        fehler(b,
               QStringLiteral("FEHLER! Ordner: ") + lokal + QStringLiteral(" nicht gelöscht - ") + r.grund);
        return;
    }
}

// True when a folder the run made (as ordnerEntfernenWennLeer reads it) is
// there and empty, or its server does not answer: its undo is not known to
// be finished.
bool leerUndDa(const QString& wert)
{
    const Ordnersicht s =
        OrdnerSehen(wert.section(QLatin1Char('|'), 1), wert.section(QLatin1Char('|'), 0, 0));
    return s.leer() || s.unbekannt();
}

// The folders the run made for the pupil ("home" or "profil": its own and the
// class folder above), when empty again, the deepest first. The undo only
// moves folders out of a class folder, so one left empty by this pupil stays
// empty.
void angelegteEntfernen(const Versetzungsjournal& j, const QString& art, const QStringList& basen,
                        const QString& login, Schuelerbericht& b)
{
    QStringList orte;
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        if (it.key().startsWith(KlassenordnerSchluessel + art) &&
            !orte.contains(it.value(), Qt::CaseInsensitive))
            orte << it.value();
    std::sort(orte.begin(), orte.end(),
              [](const QString& a, const QString& c) { return a.size() > c.size(); });
    const QString klasse = j.werte.value(KlassenordnerSchluessel + art);
    for (const QString& o : std::as_const(orte))
        ordnerEntfernenWennLeer(o, basen, login, b, o.compare(klasse, Qt::CaseInsensitive) == 0);
}

// True (a counted error with its line) when the guard refuses one of the folders.
bool gesperrt(const QString& art, const QStringList& ordner,
              const std::function<QString(const QString&)>& sperre, const QString& login, Schuelerbericht& b)
{
    if (!sperre)
        return false;
    for (const QString& o : ordner) {
        const QString grund = sperre(o);
        if (!grund.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + o + QStringLiteral(" von ") +
                          login + QStringLiteral(" bleibt wo er ist (") + grund + QLatin1Char(')'));
            return true;
        }
    }
    return false;
}

// False when the directory refused it (counted in the row).
bool attributZurueck(const QString& adsPath, const QString& name, const QString& wert, Schuelerbericht& b)
{
    AdsObjekt user = AdsBinden(adsPath);
    if (SchuelerKontowerteSchreiben(user, {{name, wert}}))
        return true;
    fehler(b, QStringLiteral("FEHLER! ") + name + QStringLiteral(" ") + wert +
                  QStringLiteral(" nicht gesetzt - ") + user.Fehlertext());
    return false;
}

} // namespace

bool SchuelerKontowerteSchreiben(AdsObjekt& u, const QList<QPair<QString, QString>>& werte)
{
    QList<QPair<QString, QVariant>> w;
    for (const auto& [name, wert] : werte)
        w.append({name, wert});
    return SchuelerKontowerteSetzen(u, w);
}

bool SchuelerKontowerteSetzen(AdsObjekt& u, const QList<QPair<QString, QVariant>>& werte)
{
    for (const auto& [name, wert] : werte) {
        if (wert.toString().isEmpty())
            u.PutEx(1, name, QVariant());
        else
            u.Put(name, wert);
    }
    if (u.SetInfo())
        return true;
    AdsObjekt jetzt = AdsBinden(u.ADsPath());
    bool geschrieben = jetzt.gueltig();
    for (const auto& [name, wert] : werte)
        geschrieben = geschrieben && jetzt.Get(name).toString() == wert.toString();
    AdsFehlerLoeschen();
    if (geschrieben)
        u.FehlerLoeschen();
    return geschrieben;
}

QStringList SchuelerKlassenprofilordnerRechte(const QString& ordner, const QString& klasse,
                                              const VersetzungEinstellungen& s)
{
    const QString gruppe = s.gruppeKlasse ? VersetzungsKlassengruppenPraefix(s) + klasse : QString();
    QStringList zeilen;
    for (const QString& f : KlassenprofilordnerRechteSetzen(ordner, gruppe))
        zeilen << QStringLiteral("FEHLER! Profil: Klassenordner ") + ordner + QStringLiteral(" - ") + f;
    return zeilen;
}

QStringList SchuelerProfilversionen(const VersetzungEinstellungen& s)
{
    // ".V3" has no box: it is moved with the profile, never created.
    const QMap<QString, bool> haken = {{QStringLiteral(".V2"), s.v2},
                                       {QStringLiteral(".V4"), s.v4},
                                       {QStringLiteral(".V5"), s.v5},
                                       {QStringLiteral(".V6"), s.v6}};
    QStringList v;
    for (const QString& endung : ProfilVersionen())
        if (haken.value(endung, false))
            v << endung;
    return v;
}

// ---------------------------------------------------------------- home

namespace {

// Which of the profile folder (an empty suffix) and its version folders are
// at `profil`, in the order of ProfilVersionen after the folder itself: by
// one listing of the folder above them, or one look at each when that
// listing fails. One the server does not answer for proves nothing: none
// then, and `unbekannt` gets the words for the row.
std::optional<QStringList> profilordnerSehen(const QString& profil, QString* unbekannt)
{
    const QStringList suffixe = QStringList{QString()} + ProfilVersionen();
    QString p = profil.trimmed();
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    const qsizetype strich = p.lastIndexOf(QLatin1Char('\\'));
    const QString name = p.mid(strich + 1);
    if (strich > 2 && !name.isEmpty()) {
        DateiErgebnis f;
        const QList<DateiEintrag> inhalt = DateiserverAktiv().auflisten(p.left(strich), QString(), &f);
        if (f.ok()) {
            QStringList r;
            for (const QString& suffix : suffixe)
                if (std::any_of(inhalt.cbegin(), inhalt.cend(), [&](const DateiEintrag& e) {
                        return e.ordner && e.name.compare(name + suffix, Qt::CaseInsensitive) == 0;
                    }))
                    r << suffix;
            return r;
        }
    }
    QStringList r;
    for (const QString& suffix : suffixe) {
        const Ordnersicht o = OrdnerSehen(profil + suffix, {}, false);
        if (o.unbekannt()) {
            *unbekannt = o.text(profil + suffix);
            return std::nullopt;
        }
        if (o.da())
            r << suffix;
    }
    return r;
}

} // namespace

void SchuelerHomeSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                         SchuelerOrdnerStand* stand, Ordnertexte texte)
{
    SchuelerOrdnerStand leer;
    SchuelerOrdnerStand& st = stand ? *stand : leer;
    const QString login = e.Loginname;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!user.gueltig()) {
        fehler(b, QStringLiteral("FEHLER! Home: Konto ") + login +
                      QStringLiteral(" nicht lesbar - Ordner, Freigabe und Homepfad bleiben unverändert: ") +
                      user.Fehlertext());
        b.schrittPruefen(user);
        return;
    }
    const QString homeDir = user.HomeDirectory().trimmed();
    user.FehlerLoeschen();
    b.wert(Journalwert::HomeVorher, homeDir);

    if (!s.homeAnlegen) {
        // No homes: path and drive go, both journalled.
        const QString laufwerk = user.Get(QStringLiteral("homeDrive")).toString();
        user.FehlerLoeschen();
        if (homeDir.isEmpty() && laufwerk.isEmpty())
            return;
        b.wert(Journalwert::HomeLaufwerkVorher, laufwerk);
        if (b.nurAnsagen) {
            ansagen(b, VsHomepfad);
            return;
        }
        // Write-ahead: the clearing in the line before it is made.
        if (!b.vorhaben(VsHomepfad)) {
            fehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + homeDir + QStringLiteral(" nicht geleert - ") +
                          OrdnerJournalFehlt);
            return;
        }
        if (SchuelerKontowerteSchreiben(
                user, {{QStringLiteral("homeDirectory"), {}}, {QStringLiteral("homeDrive"), {}}}))
            b.erledigt(VsHomepfad);
        else
            fehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + homeDir +
                          QStringLiteral(" nicht geleert - ") + user.Fehlertext());
        b.ausgang();
        b.schrittPruefen(user);
        return;
    }

    const QString verboten = SchuelerordnerVerboten(s.home, e, s.homesStrukturieren);
    if (!verboten.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Home: ") + verboten + QStringLiteral(" - kein Home angelegt"));
        e.HomeAlt = homeDir;
        e.HomeNeu = homeDir;
        return;
    }
    // The shares the step's paths and guards go by: the listing the run
    // keeps for all the pupil's steps, else one listed for this step.
    Freigabenstand eigene;
    Freigabenstand& freigaben = b.freigaben ? *b.freigaben : eigene;
    const QString neu = MitBackslash(s.home) + (s.homesStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
    // A pupil the run finishes whose home the last run moved to `neu` while
    // the path still names the old folder (its share deleted since, or
    // serving the folder gone): the folder is in place; share and path follow.
    const QString verschoben =
        b.fertigstellen && b.restkopien ? b.restkopien->homeVerschoben(login, homeDir, neu) : QString();
    QString alt, altServer, altLokal;
    std::optional<Freigabe> homeDirFreigabe;
    if (!homeDir.isEmpty()) {
        alt = alterOrdner(homeDir, login, &altServer, &altLokal, &homeDirFreigabe, &freigaben);
        if (!verschoben.isEmpty() && (alt.isEmpty() || !GleicherOrdner(alt, verschoben, &freigaben))) {
            alt = verschoben;
            if (!OrdnerAufloesen(alt, &altServer, &altLokal, nullptr, &freigaben))
                altServer.clear();
        }
        if (alt.isEmpty()) {
            // The record keeps its planned folders: nothing of them happened.
            fehler(b, QStringLiteral("FEHLER! Home: ") + homeDir +
                          QStringLiteral(
                              " nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
            return;
        }
        b.wert(Journalwert::HomeServer, altServer);
        b.wert(Journalwert::HomeAlt, altLokal);
    }
    if (!alt.isEmpty() && GleicherOrdner(alt, neu, &freigaben)) {
        // Already in place (a repeater): folder, share and path stay, and
        // the record its planned folders.
        st.home = neu;
        if (s.homeDaten == VersetzungEinstellungen::Daten::Datum && !b.nurAnsagen)
            AlteDateienNachDatumLoeschen(neu, s.datum, b);
        return;
    }
    const QString sperre = alt.isEmpty() || !verschoben.isEmpty()
                               ? QString()
                               : LoeschordnerGesperrt(alt, login, HomeGrundpfade() << s.home, altServer, &freigaben);
    if (!sperre.isEmpty()) {
        // What its undo could not move back, the run does not move: folder,
        // share and path stay together where they are.
        fehler(b, QStringLiteral("FEHLER! Home: ") + neu + QStringLiteral(" nicht verschoben - ") + alt +
                      QStringLiteral(": ") + sperre);
        b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                         QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
        e.HomeNeu = homeDir;
        return;
    }

    e.HomeAlt = alt;
    const NeuerOrdner klasse = klassenordner(neu, s.homesStrukturieren, &freigaben);
    // Nothing is made or moved into a class folder not known to be there or not.
    if (!klasse.unbekannt().isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Home: Klassenordner ") + klasse.unbekannt() +
                      QStringLiteral(" - Ordner, Freigabe und Homepfad bleiben unverändert"));
        e.HomeNeu = homeDir;
        return;
    }
    HomeFreigabePlan freigabePlan =
        homeFreigabePlanen(login, s, homeDir, altServer, altLokal, neu, homeDirFreigabe, b, freigaben);
    const bool daten = s.homeDaten != VersetzungEinstellungen::Daten::Keine;
    QString neuServer, neuLokal;
    // Where the new folder lies goes into the home's intent too: the share
    // steps' undo goes by it (the share made serves it) while the move's
    // outcome waits. Not when the new folder lies on another server: the
    // line's one server names the old folder until the move is done, and
    // the share steps then write their own line after it.
    if ((klasse.darin(login, &neuServer, &neuLokal) ||
         OrdnerAufloesen(neu, &neuServer, &neuLokal, nullptr, &freigaben)) &&
        (altServer.isEmpty() || altServer.compare(neuServer, Qt::CaseInsensitive) == 0)) {
        b.wert(Journalwert::HomeServer, neuServer);
        b.wert(Journalwert::HomeNeu, neuLokal);
    } else {
        neuServer.clear();
        neuLokal.clear();
    }
    const bool neuAngesagt = !neuLokal.isEmpty();
    // The step ends before the new folder is there: neither it nor the
    // share steps stay in the line.
    auto neuAbsagen = [&] {
        homeFreigabeAbsagen(b);
        if (neuAngesagt && b.journal) {
            b.journal->werte.remove(Journalwert::HomeNeu);
            if (altServer.isEmpty())
                b.journal->werte.remove(Journalwert::HomeServer);
        }
    };
    if (!verschoben.isEmpty()) {
        // Moved by the last run: each share step and the path's change write
        // their own line before they are made.
        if (b.nurAnsagen) {
            ansagen(b, VsHomepfad);
            return;
        }
        b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" bereits vom vorigen Lauf verschoben"));
    } else if (alt.isEmpty() || !daten) {
        // Nothing to move: a new, empty folder.
        const NeuerOrdner eigen(neu, true, &freigaben);
        if (!eigen.unbekannt().isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + eigen.unbekannt() +
                          QStringLiteral(" - Ordner, Freigabe und Homepfad bleiben unverändert"));
            e.HomeNeu = homeDir;
            neuAbsagen();
            return;
        }
        klasse.ansagen(b, QStringLiteral("home"));
        if (b.nurAnsagen) {
            eigen.ansagen(b, HomeordnerAngelegt);
            ansagen(b, VsHomepfad);
            return;
        }
        const QString r = eigen.vormerken(b, HomeordnerAngelegt) ? OrdnerAnlegen(neu) : OrdnerJournalFehlt;
        if (!ok(r) && !r.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + neu + QStringLiteral(" nicht angelegt - ") + r);
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                             QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            e.HomeNeu = homeDir;
            neuAbsagen();
            klasse.merken(b, QStringLiteral("home"));
            return;
        }
        freigabePlan.imJournal = eigen.fehlt() && neuAngesagt;
        b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" erfolgreich neu angelegt "));
        klasse.merken(b, QStringLiteral("home"));
        eigen.merken(b, HomeordnerAngelegt);
        if (klasse.darin(login, &neuServer, &neuLokal) || OrdnerAufloesen(neu, &neuServer, &neuLokal, nullptr, &freigaben)) {
            b.wert(Journalwert::HomeServer, neuServer);
            b.wert(Journalwert::HomeNeu, neuLokal);
        }
    } else if (b.nurAnsagen) {
        // The move's intent as the move below journals it.
        if (EigenerSchuelerordner(alt, login, nullptr, &freigaben))
            std::ignore = alterOrdnerAnlegen(alt, b, &freigaben); // only announced
        klasse.ansagen(b, QStringLiteral("home"));
        ansagen(b, VsHomepfad);
        // A target the move refuses journals nothing; the step reports it
        // when it comes to the move.
        QString zwischen;
        bool zielDa = false;
        umzugAnsagen(QStringLiteral("home"), alt, neu, s.home, b, &zwischen, &zielDa);
        return;
    } else {
        if (EigenerSchuelerordner(alt, login, nullptr, &freigaben))
            std::ignore = alterOrdnerAnlegen(alt, b, &freigaben); // a failure is counted; the move then fails too
        b.fortschritt(QStringLiteral("Verschiebe Home... ") + (alt + QStringLiteral(" -> ") + neu).left(85) +
                      QStringLiteral("..."));
        // The class folder and the path's change go into the line with the
        // move's intent.
        klasse.ansagen(b, QStringLiteral("home"));
        ansagen(b, VsHomepfad);
        bool zielDa = false;
        const QString r =
            umziehen(QStringLiteral("home"), alt, neu, login, s.home, b, &freigaben, st.aufschub, &zielDa);
        klasse.merken(b, QStringLiteral("home"));
        if (ok(r) && zielDa)
            b.wert(kHomeZielDa, QStringLiteral("1"));
        if (!ok(r)) {
            // The data stays where it is: so do the share and the path.
            fehler(b, QStringLiteral("FEHLER! Home: ") + neu + QStringLiteral(" nicht verschoben - ") + r);
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                             QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            e.HomeNeu = homeDir;
            absagen(b, VsHomepfad);
            neuAbsagen();
            return;
        }
        freigabePlan.imJournal = neuAngesagt;
        if (klasse.darin(login, &neuServer, &neuLokal) || OrdnerAufloesen(neu, &neuServer, &neuLokal, nullptr, &freigaben)) {
            b.wert(Journalwert::HomeServer, neuServer);
            b.wert(Journalwert::HomeNeu, neuLokal);
        }
        b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" erfolgreich verschoben "));
        b.ergebnis(VsHome);
    }
    e.HomeNeu = neu;
    st.home = neu;
    if (s.homeDaten == VersetzungEinstellungen::Daten::Datum)
        AlteDateienNachDatumLoeschen(neu, s.datum, b);

    const QString home = homeFreigabe(e, homeDir, neu, freigabePlan, b, st, texte, freigaben);
    if (home.compare(homeDir, Qt::CaseInsensitive) == 0) {
        absagen(b, VsHomepfad);
        return;
    }
    // Write-ahead: the path's change in the line before it is written.
    if (!b.vorhaben(VsHomepfad)) {
        fehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + home +
                      QStringLiteral(" nicht gesetzt - das Journal des Laufs konnte nicht geschrieben werden"));
        return;
    }
    user = AdsBinden(e.ADsPath);
    if (SchuelerKontowerteSchreiben(user, {{QStringLiteral("homeDirectory"), home}}))
        b.erledigt(VsHomepfad);
    else
        fehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + home + QStringLiteral(" nicht gesetzt - ") +
                      user.Fehlertext());
    b.ausgang();
    b.schrittPruefen(user);
}

// ---------------------------------------------------------------- profile

void SchuelerProfilSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                           SchuelerOrdnerStand* stand)
{
    SchuelerOrdnerStand leer;
    SchuelerOrdnerStand& st = stand ? *stand : leer;
    const QString login = e.Loginname;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!user.gueltig()) {
        fehler(b, QStringLiteral("FEHLER! Profil: Konto ") + login +
                      QStringLiteral(" nicht lesbar - Ordner und Profilpfad bleiben unverändert: ") +
                      user.Fehlertext());
        b.schrittPruefen(user);
        return;
    }
    const QString pfad = user.Profile().trimmed();
    user.FehlerLoeschen();
    b.wert(Journalwert::ProfilVorher, pfad);
    auto pfadSetzen = [&](const QString& wert) {
        if (wert.compare(pfad, Qt::CaseInsensitive) == 0)
            return true;
        if (b.nurAnsagen) {
            ansagen(b, VsProfilpfad);
            return false;
        }
        // Write-ahead: the path's change in the line before it is written.
        if (!b.vorhaben(VsProfilpfad)) {
            fehler(b, QStringLiteral("FEHLER! Profil: Profilpfad ") + wert +
                          QStringLiteral(" nicht gesetzt - das Journal des Laufs konnte nicht geschrieben werden"));
            return false;
        }
        AdsObjekt u = AdsBinden(e.ADsPath);
        const bool gesetzt = SchuelerKontowerteSchreiben(u, {{QStringLiteral("profilePath"), wert}});
        if (gesetzt)
            b.erledigt(VsProfilpfad);
        else
            fehler(b, QStringLiteral("FEHLER! Profil: Profilpfad ") + wert +
                          QStringLiteral(" nicht gesetzt - ") + u.Fehlertext());
        b.ausgang();
        b.schrittPruefen(u);
        return gesetzt;
    };

    if (!s.profilAnlegen && !s.gemeinsamesProfil) {
        e.ProfilArt = QStringLiteral("Ohne Profil");
        e.ProfilNeu.clear();
        if (!pfadSetzen(QString()))
            e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    if (s.gemeinsamesProfil) {
        e.ProfilArt = QStringLiteral("Gemeinsames Profil");
        e.ProfilNeu = pfadSetzen(BackslashEntfernen(s.profil)) ? BackslashEntfernen(s.profil)
                                                               : BackslashEntfernen(pfad);
        return;
    }
    e.ProfilArt = QStringLiteral("Individuelles Profil");
    // The shares the step's paths and guards go by: the listing the run
    // keeps for all the pupil's steps, else one listed for this step.
    Freigabenstand eigene;
    Freigabenstand& freigaben = b.freigaben ? *b.freigaben : eigene;
    QString alt, altServer, altLokal;
    if (!pfad.isEmpty()) {
        alt = alterOrdner(pfad, login, &altServer, &altLokal, nullptr, &freigaben);
        if (alt.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + pfad +
                          QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
            e.ProfilAlt = BackslashEntfernen(pfad);
            e.ProfilNeu = e.ProfilAlt;
            return;
        }
        b.wert(Journalwert::ProfilServer, altServer);
        b.wert(Journalwert::ProfilAlt, altLokal);
    }
    const QString verboten = SchuelerordnerVerboten(s.profil, e, s.profileStrukturieren);
    if (!verboten.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Profil: ") + verboten + QStringLiteral(" - kein Profil angelegt"));
        e.ProfilAlt = BackslashEntfernen(alt);
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    const QString neu =
        MitBackslash(s.profil) + (s.profileStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
    e.ProfilAlt = BackslashEntfernen(alt);
    const QStringList versionen = SchuelerProfilversionen(s);

    if (!alt.isEmpty() && GleicherOrdner(alt, neu, &freigaben)) {
        // In place: the path stays; version folders the settings name and
        // the pupil lacks are made.
        e.ProfilNeu = BackslashEntfernen(neu);
        st.profil = e.ProfilNeu;
        for (const QString& v : versionen) {
            const NeuerOrdner n(e.ProfilNeu + v, true, &freigaben);
            if (!n.unbekannt().isEmpty()) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + n.unbekannt() +
                              QStringLiteral(" - nicht angelegt"));
                continue;
            }
            if (b.nurAnsagen) {
                n.ansagen(b, QStringLiteral("profil") + v);
                continue;
            }
            const QString r = n.vormerken(b, QStringLiteral("profil") + v) ? OrdnerAnlegen(e.ProfilNeu + v)
                                                                           : OrdnerJournalFehlt;
            if (!ok(r) && !r.isEmpty()) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + e.ProfilNeu + v +
                              QStringLiteral(" nicht angelegt - ") + r);
                continue;
            }
            n.merken(b, QStringLiteral("profil") + v);
        }
        return;
    }
    QString grund;
    // The intents alone change nothing: the guard's directory search is
    // made once, by the step before its first change (an intent the step
    // then refuses is one the undo finds not begun).
    if (!alt.isEmpty() && s.profilDaten && !b.nurAnsagen &&
        !EigenerSchuelerordner(alt, login, &grund, &freigaben)) {
        // A common or another pupil's profile stays where it is, and so does the path.
        fehler(b, QStringLiteral("FEHLER! Profil: ") + alt + QStringLiteral(" von ") + login +
                      QStringLiteral(" bleibt wo er ist (") + grund +
                      QStringLiteral(") - Profilpfad bleibt unverändert"));
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    // What its undo could not move back, the run does not move.
    const QString sperre = alt.isEmpty()
                               ? QString()
                               : LoeschordnerGesperrt(alt, login, ProfilGrundpfade() << s.profil, altServer, &freigaben);
    if (!sperre.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Profil: ") + alt + QStringLiteral(" von ") + login +
                      QStringLiteral(" bleibt wo er ist (") + sperre +
                      QStringLiteral(") - Profilpfad bleibt unverändert"));
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }

    // The folders that move: the profile folder and every version folder the
    // pupil has at the old place, whether a box names it or not. One the
    // server does not answer for is not left behind on a guess: nothing moves.
    QList<std::pair<QString, QString>> zuVerschieben; // suffix ("" for the folder itself), old path
    if (!alt.isEmpty() && s.profilDaten) {
        QString unbekannt;
        const std::optional<QStringList> da = profilordnerSehen(alt, &unbekannt);
        if (!da) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + unbekannt +
                          QStringLiteral(" - Ordner und Profilpfad bleiben unverändert"));
            e.ProfilNeu = BackslashEntfernen(pfad);
            return;
        }
        for (const QString& v : *da)
            zuVerschieben << std::pair{v, alt + v};
    }
    const NeuerOrdner klasse = klassenordner(neu, s.profileStrukturieren, &freigaben);
    if (b.nurAnsagen) {
        klasse.ansagen(b, QStringLiteral("profil"));
    } else if (!klassenprofilordnerAnlegen(klasse, e, s, b)) {
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    QStringList verschoben, zielDaListe;
    auto ordnerText = [](const QStringList& l) {
        QStringList t;
        for (const QString& x : l)
            t << (x.isEmpty() ? kProfil : x);
        return t.join(QLatin1Char('|'));
    };
    QString neuServer, neuLokal;
    if (klasse.darin(login, &neuServer, &neuLokal) || OrdnerAufloesen(neu, &neuServer, &neuLokal, nullptr, &freigaben)) {
        b.wert(Journalwert::ProfilServer, neuServer);
        b.wert(Journalwert::ProfilNeu, neuLokal);
    }
    // The profile stays whole at its old place: what moved goes back, and
    // the path stays.
    auto zurueck = [&] {
        // The moves' outcome lines that wait go out before the first move back.
        b.nachholen();
        for (qsizetype i = verschoben.size() - 1; i >= 0; --i) {
            const QString v = verschoben.at(i);
            const QString r = verschieben(neu + v, alt + v, login, {},
                                          SchuelerordnerZwischenname(alt + v, umzugKennung(b)), &freigaben,
                                          st.aufschub);
            if (!ok(r)) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + alt + v +
                              QStringLiteral(" nicht zurückverschoben - ") + r);
                continue;
            }
            if (zielDaListe.contains(v))
                leerWiederAnlegen(neu + v, b);
            verschoben.removeAt(i);
            b.wert(Journalwert::ProfilOrdner, ordnerText(verschoben));
            b.nachholen();
        }
        b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + login +
                         QStringLiteral(" - Profilpfad bleibt unverändert"));
        e.ProfilNeu = BackslashEntfernen(pfad);
    };
    // The folders made after the moves and the path's change go into the
    // line with the first move's intent.
    QList<std::pair<QString, NeuerOrdner>> anzulegen;
    for (const QString& suffix : QStringList{QString()} + versionen)
        if (std::none_of(zuVerschieben.cbegin(), zuVerschieben.cend(),
                         [&suffix](const auto& z) { return z.first == suffix; }))
            anzulegen.append({suffix, NeuerOrdner(neu + suffix, true, &freigaben)});
    for (const auto& [suffix, n] : std::as_const(anzulegen))
        if (!n.unbekannt().isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + n.unbekannt() +
                          QStringLiteral(" - Ordner und Profilpfad bleiben unverändert"));
            e.ProfilNeu = BackslashEntfernen(pfad);
            return;
        }
    bool angesagt = false;
    for (const auto& [suffix, n] : std::as_const(anzulegen))
        angesagt = n.ansagen(b, suffix.isEmpty() ? ProfilordnerAngelegt : QStringLiteral("profil") + suffix) ||
                   angesagt;
    if (BackslashEntfernen(neu).compare(pfad, Qt::CaseInsensitive) != 0)
        ansagen(b, VsProfilpfad);
    // Every folder's move goes into one line before the first of them, up
    // to one whose target the move refuses (the moves before it are made
    // and go back). Each target lies beside the others: one move changes
    // none of the later ones' targets.
    QHash<QString, QString> zwischen, nein;
    QHash<QString, bool> zielDaBei; // whether each target was there (empty) when checked
    if (!zuVerschieben.isEmpty() && !b.nurAnsagen)
        restkopienEntfernen(login, b);
    for (const auto& [suffix, von] : std::as_const(zuVerschieben)) {
        QString z;
        bool da = false;
        if (const QString n =
                umzugAnsagen(QStringLiteral("profil") + suffix, von, neu + suffix, s.profil, b, &z, &da);
            !n.isEmpty()) {
            nein.insert(suffix, n);
            break;
        }
        zwischen.insert(suffix, z);
        zielDaBei.insert(suffix, da);
    }
    if (b.nurAnsagen)
        return;
    if (!zwischen.isEmpty())
        b.erledigt(0);
    for (const auto& [suffix, von] : std::as_const(zuVerschieben)) {
        const QString nach = neu + suffix;
        b.fortschritt(QStringLiteral("Verschiebe Profil... ") +
                      (von + QStringLiteral(" -> ") + nach).left(85) + QStringLiteral("..."));
        const bool zielDa = zielDaBei.value(suffix);
        const QString r = nein.contains(suffix) ? nein.value(suffix)
                                                : umzugMachen(von, nach, login, s.profil, zwischen.value(suffix),
                                                              zielDa, b, &freigaben, st.aufschub);
        klasse.merken(b, QStringLiteral("profil"));
        if (ok(r)) {
            if (zielDa) {
                zielDaListe << suffix;
                b.wert(kProfilZielDa, ordnerText(zielDaListe));
            }
            verschoben << suffix;
            b.wert(Journalwert::ProfilOrdner, ordnerText(verschoben));
            b.protokollZeile(QStringLiteral("Profil: ") + nach + QStringLiteral(" erfolgreich verschoben "));
            b.ergebnis(VsProfil);
            continue;
        }
        fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + QStringLiteral(" nicht verschoben - ") + r);
        absagen(b, VsProfilpfad);
        zurueck();
        return;
    }
    // What did not move is made: the folder itself and the named versions,
    // in the line already when a move came first.
    if (angesagt && zuVerschieben.isEmpty())
        b.erledigt(0);
    const bool journalOk = !b.journalGestoert();
    for (const auto& [suffix, n] : std::as_const(anzulegen)) {
        const QString nach = neu + suffix;
        const QString r = journalOk ? OrdnerAnlegen(nach) : OrdnerJournalFehlt;
        klasse.merken(b, QStringLiteral("profil"));
        if (!ok(r) && !r.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + QStringLiteral(" nicht angelegt - ") + r);
            continue;
        }
        b.protokollZeile(QStringLiteral("Profil: ") + nach + QStringLiteral(" erfolgreich neu angelegt "));
        n.merken(b, suffix.isEmpty() ? ProfilordnerAngelegt : QStringLiteral("profil") + suffix);
    }
    if (!pfadSetzen(BackslashEntfernen(neu))) {
        // The path the directory refused: the data goes back to it.
        zurueck();
        return;
    }
    e.ProfilNeu = BackslashEntfernen(neu);
    st.profil = e.ProfilNeu;
}

bool OrdnerjournalKuendigtAn(const Versetzungsjournal& jetzt, const Versetzungsjournal& geschrieben)
{
    Versetzungsjournal dort = geschrieben;
    const auto hat = [&dort](const QString& praefix) {
        return std::any_of(dort.werte.keyBegin(), dort.werte.keyEnd(),
                           [&praefix](const QString& k) { return k.startsWith(praefix); });
    };
    if (dort.werte.contains(kUmzug + QStringLiteral("home")))
        dort.begonnen |= VsHome;
    if (hat(kUmzug + QStringLiteral("profil")))
        dort.begonnen |= VsProfil;
    if (dort.werte.contains(kFreigabeGeplant))
        dort.begonnen |= VsFreigabe;
    Versetzungsjournal hier = jetzt;
    for (const QString& k : {Journalwert::Freigabepfad, Journalwert::ProfilOrdner, kHomeZielDa, kProfilZielDa}) {
        hier.werte.remove(k);
        dort.werte.remove(k);
    }
    return VersetzungsjournalKuendigtAn(hier, dort);
}

void SchuelerOrdnerAnsagen(const PlanEintrag& e, const VersetzungEinstellungen& home,
                           const VersetzungEinstellungen& profil, Versetzungsjournal& j,
                           Freigabenstand* freigaben)
{
    Schuelerbericht lesen;
    lesen.journal = &j;
    lesen.freigaben = freigaben;
    lesen.nurAnsagen = true;
    PlanEintrag kopie = e;
    SchuelerHomeSchritt(kopie, home, lesen);
    SchuelerProfilSchritt(kopie, profil, lesen);
}

// ---------------------------------------------------------------- journal in the comparison's line

void OrdnerjournalEintragen(const Versetzungsjournal& j, QMap<QString, QString>& alt)
{
    alt.insert(kOrdnerSchritte, VersetzungsschritteText(j.schritte & OrdnerschrittBits));
    if (j.begonnen & OrdnerschrittBits)
        alt.insert(kOrdnerPraefix + VersetzungBegonnenSchluessel,
                   VersetzungsschritteText(j.begonnen & OrdnerschrittBits));
    else
        alt.remove(kOrdnerPraefix + VersetzungBegonnenSchluessel);
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        alt.insert(kOrdnerPraefix + it.key(), it.value());
}

std::optional<Versetzungsjournal> OrdnerjournalLesen(const QMap<QString, QString>& alt)
{
    if (!alt.contains(kOrdnerSchritte))
        return std::nullopt;
    Versetzungsjournal j;
    j.mitSchritten = true;
    j.schritte = VersetzungsschritteAusText(alt.value(kOrdnerSchritte)) & OrdnerschrittBits;
    for (auto it = alt.cbegin(); it != alt.cend(); ++it)
        if (it.key().startsWith(kOrdnerPraefix) && it.key() != kOrdnerSchritte)
            j.werte.insert(it.key().mid(kOrdnerPraefix.size()), it.value());
    j.begonnen = VersetzungsschritteAusText(j.werte.take(VersetzungBegonnenSchluessel)) & OrdnerschrittBits;
    return j;
}

// ---------------------------------------------------------------- undo

namespace {

// A path the undo writes into an account: empty, the pupil's own share
// root, or a folder below one of the bases. Empty text when it may.
QString pfadVerweigert(const QString& pfad, const QString& login, const QStringList& basen)
{
    const bool ohneBasis =
        std::all_of(basen.begin(), basen.end(), [](const QString& x) { return x.trimmed().isEmpty(); });
    if (pfad.trimmed().isEmpty() || ohneBasis)
        return {};
    QString server, name;
    if (FreigabewurzelZerlegen(pfad, &server, &name))
        return EigenerFreigabename(name, login) ? QString()
                                                : QStringLiteral("nicht die Freigabe von ") + login;
    const QString p = BackslashEntfernen(pfad);
    QString pServer, pLokal;
    const bool aufgeloest = OrdnerAufloesen(pfad, &pServer, &pLokal);
    for (const QString& b : basen) {
        const QString basis = BackslashEntfernen(b);
        if (basis.isEmpty())
            continue;
        if (p.startsWith(basis + kBs, Qt::CaseInsensitive))
            return {};
        QString bServer, bLokal;
        if (aufgeloest && OrdnerAufloesen(basis, &bServer, &bLokal) &&
            bServer.compare(pServer, Qt::CaseInsensitive) == 0 &&
            BackslashEntfernen(pLokal).startsWith(BackslashEntfernen(bLokal) + kBs, Qt::CaseInsensitive))
            return {};
    }
    return QStringLiteral("nicht unter einem Grundpfad");
}

// The value written back, after its guard: a refused one is a counted error.
bool pfadZurueck(const QString& adsPath, const QString& attribut, const QString& wert, const QString& login,
                 const QStringList& basen, Schuelerbericht& b)
{
    const QString w = pfadVerweigert(wert, login, basen);
    if (!w.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! ") + attribut + QStringLiteral(" ") + wert +
                      QStringLiteral(" nicht gesetzt - ") + w);
        return false;
    }
    return attributZurueck(adsPath, attribut, wert, b);
}

QString homeDirectoryJetzt(const QString& adsPath)
{
    AdsObjekt u = AdsBinden(adsPath);
    const QString h = u.gueltig() ? u.HomeDirectory().trimmed() : QString();
    u.FehlerLoeschen();
    return h;
}

// A share root that serves `ordner` (local on `server`, or UNC).
bool freigabeDient(const QString& fServer, const QString& fName, const QString& server, const QString& ordner)
{
    const std::optional<Freigabe> f = DateiserverAktiv().freigabe(fServer, fName);
    if (!f)
        return false;
    if (ordner.isEmpty())
        return true;
    // A local path is one on `server` (the journal's home server), not on
    // the computer the program runs on.
    QString oServer = server, oLokal = ordner;
    if ((server.isEmpty() || ordner.startsWith(QLatin1String("\\\\"))) &&
        !OrdnerAufloesen(ordner, &oServer, &oLokal)) {
        oServer = server;
        oLokal = ordner;
    }
    return oServer.compare(fServer, Qt::CaseInsensitive) == 0 &&
           BackslashEntfernen(f->pfad).compare(BackslashEntfernen(oLokal), Qt::CaseInsensitive) == 0;
}

// The path an account names a folder by (local on `server`): through the
// deepest share holding it that is not the pupil's own; empty when none.
QString ordnerUnc(const QString& server, const QString& lokal, const QString& login)
{
    const QString ort = BackslashEntfernen(lokal);
    std::optional<Freigabe> beste;
    for (const Freigabe& f : DateiserverAktiv().freigaben(server)) {
        const QString pfad = BackslashEntfernen(f.pfad);
        if (pfad.isEmpty() || EigenerFreigabename(f.name, login) ||
            (ort.compare(pfad, Qt::CaseInsensitive) != 0 && !ort.startsWith(pfad + kBs, Qt::CaseInsensitive)))
            continue;
        if (!beste || pfad.size() > BackslashEntfernen(beste->pfad).size())
            beste = f;
    }
    return beste ? QStringLiteral("\\\\") + server + kBs + beste->name +
                       ort.mid(BackslashEntfernen(beste->pfad).size())
                 : QString();
}

// A move the journal names as started (kUmzug + art): old folder, the
// run's copy place, new folder, whether the new folder was there (empty).
struct Umzug {
    QString von, zwischen, nach;
    bool zielDa = false;
};
std::optional<Umzug> umzugLesen(const Versetzungsjournal& j, const QString& art)
{
    const QStringList t = j.werte.value(kUmzug + art).split(QLatin1Char('|'));
    const QString kennung = j.werte.value(kUmzugKennung);
    // Only a copy place of the run's own name beside the new folder.
    if (t.size() != 4 || t.at(0).isEmpty() || t.at(2).isEmpty() || kennung.isEmpty() ||
        t.at(1).compare(SchuelerordnerZwischenname(t.at(2), kennung), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return Umzug{t.at(0), t.at(1), t.at(2), t.at(3) == QLatin1String("1")};
}

// Whether the target of the move `art` was there, empty, before the run:
// as the move's intent found it (`ergebnis`, the outcome's value, without
// one). In runs undone as one the first run's intent holds: a target the
// earlier run moved the folder into was there for the later run only
// because of it.
bool zielVorDemLauf(const Versetzungsjournal& j, const QString& art, bool ergebnis)
{
    const std::optional<Umzug> u = umzugLesen(j, art);
    return u ? u->zielDa : ergebnis;
}

// The profile folders of started moves ("" for the folder itself).
QStringList umzugProfilordner(const Versetzungsjournal& j)
{
    QStringList l;
    const QString praefix = kUmzug + QStringLiteral("profil");
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        if (it.key().startsWith(praefix))
            l << it.key().mid(praefix.size());
    return l;
}

// True when a started move the run did not journal as done left something
// (its copy place, or data in the new folder), or its server does not
// answer for one of them.
bool umzugOffen(const Versetzungsjournal& j, const QString& art)
{
    const std::optional<Umzug> u = umzugLesen(j, art);
    if (!u)
        return false;
    if (!OrdnerSehen(u->zwischen, {}, false).weg())
        return true;
    const Ordnersicht n = OrdnerSehen(u->nach);
    return n.belegt() || n.unbekannt() || (u->zielDa && n.weg());
}

// The undo of a move the run started and did not journal as done (it ended
// inside it: killed, cut off, its file server gone): the run's copy place
// goes, the original stays (made whole again from the copy when that had
// become the new folder), an empty new folder that was there comes back.
// What cannot be done is a counted error that says what is left and where.
// False when the data is not back at the old place.
bool umzugAufraeumen(const Versetzungsjournal& j, const QString& art, const QString& text,
                     const QString& login, const std::function<QString(const QString&)>& sperre,
                     Schuelerbericht& b, VererbungAufschub* aufschub)
{
    const std::optional<Umzug> u = umzugLesen(j, art);
    if (!u)
        return true;
    Dateiserver& fs = DateiserverAktiv();
    // A server that does not answer is no folder gone: what it holds stays, named.
    const auto unklar = [&](const Ordnersicht& s, const QString& ordner) {
        fehler(b, QStringLiteral("FEHLER! ") + text + QStringLiteral(": ") + s.text(ordner) +
                      QStringLiteral(" - die Daten liegen in ") + u->von + QStringLiteral(" oder ") +
                      u->nach);
        return false;
    };
    if (const Ordnersicht z = OrdnerSehen(u->zwischen, {}, false); z.unbekannt()) {
        return unklar(z, u->zwischen);
    } else if (z.da()) {
        const DateiErgebnis r = fs.ordnerLoeschen(u->zwischen, QString(), true);
        if (!r.ok() && !OrdnerSehen(u->zwischen, {}, false).weg()) {
            fehler(b, QStringLiteral("FEHLER! ") + text + QStringLiteral(": Teilkopie ") + u->zwischen +
                          QStringLiteral(" nicht gelöscht - ") + r.text +
                          QStringLiteral(" - die Daten liegen in ") + u->von);
            return false;
        }
        b.protokollZeile(text + QStringLiteral(": Teilkopie ") + u->zwischen + QStringLiteral(" gelöscht"));
    }
    const Ordnersicht n = OrdnerSehen(u->nach);
    if (n.unbekannt())
        return unklar(n, u->nach);
    // An empty folder moved whole: the new folder empty, its old place gone.
    // It goes back as one with data does.
    bool leerVerschoben = false;
    if (n.leer() && !u->zielDa) {
        const Ordnersicht v = OrdnerSehen(u->von, {}, false);
        if (v.unbekannt())
            return unklar(v, u->von);
        leerVerschoben = v.weg();
    }
    if (!n.belegt() && !leerVerschoben) {
        if (u->zielDa)
            leerWiederAnlegen(u->nach, b);
        return true;
    }
    // The whole copy had become the new folder.
    if (gesperrt(text, {u->von, u->nach}, sperre, login, b))
        return false;
    const Ordnersicht v = OrdnerSehen(u->von, {}, false);
    if (v.unbekannt())
        return unklar(v, u->von);
    if (v.weg()) {
        // Moved whole: back the same way.
        const QString r = verschieben(u->nach, u->von, login, {},
                                      SchuelerordnerZwischenname(u->von, j.werte.value(kUmzugKennung)),
                                      nullptr, aufschub);
        if (!ok(r)) {
            fehler(b, QStringLiteral("FEHLER! ") + text + QStringLiteral(": ") + u->von +
                          QStringLiteral(" nicht zurückverschoben - ") + r +
                          QStringLiteral(" - die Daten liegen in ") + u->nach);
            return false;
        }
        b.protokollZeile(text + QStringLiteral(": ") + u->von + QStringLiteral(" erfolgreich verschoben "));
        if (u->zielDa)
            leerWiederAnlegen(u->nach, b);
        return true;
    }
    // The old folder may have lost part of its files: they come back from
    // the checked copy, then the copy goes.
    const VerschiebeErgebnis z = OrdnerKopierenGeprueft(u->nach, u->von);
    if (!z.gestartet || z.exitCode >= 4) {
        fehler(b, QStringLiteral("FEHLER! ") + text + QStringLiteral(": ") + u->von +
                      QStringLiteral(" nicht wiederhergestellt - ") + z.fehler +
                      QStringLiteral(" - die Daten liegen in ") + u->nach);
        return false;
    }
    const DateiErgebnis weg = TeilkopieEntfernen(u->nach, u->zielDa);
    if (!weg.ok()) {
        fehler(b, QStringLiteral("FEHLER! ") + text + QStringLiteral(": Kopie ") + u->nach +
                      QStringLiteral(" nicht entfernt - ") + weg.text +
                      QStringLiteral(" - die Daten liegen in ") + u->von + QStringLiteral(" und ") + u->nach);
        return false;
    }
    b.protokollZeile(text + QStringLiteral(": ") + u->von + QStringLiteral(" aus ") + u->nach +
                     QStringLiteral(" wiederhergestellt"));
    return true;
}

} // namespace

SchuelerRestkopien::SchuelerRestkopien(Laufart art, const QString& undoPfad)
    : SchuelerRestkopien(art, LaufdateiPruefen(art, undoPfad))
{
}

SchuelerRestkopien::SchuelerRestkopien(Laufart art, const Laufpruefung& p)
{
    // Only the file its record proves the last run's (and the files of the
    // runs that one continued): its copy places are that run's own.
    if (!p.ok)
        return;
    // The class groups a line names by GUID, over the account's earlier lines.
    const auto gruppenMerken = [this](const QString& konto, const QString& alt, const QString& neu) {
        KlassengruppenGuids& g = m_klassengruppen[konto.trimmed().toCaseFolded()];
        if (!alt.trimmed().isEmpty())
            g.alt = alt.trimmed();
        if (!neu.trimmed().isEmpty())
            g.neu = neu.trimmed();
    };
    const auto sammeln = [this, &gruppenMerken](const QString& login, const Versetzungsjournal& j) {
        if (const QString guid = j.werte.value(Journalwert::Guid).trimmed(); !guid.isEmpty()) {
            m_guids.insert(guid.toCaseFolded());
            gruppenMerken(guid, j.werte.value(Journalwert::GruppeAltGuid),
                          j.werte.value(Journalwert::GruppeNeuGuid));
        }
        for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
            if (it.key().startsWith(KlassenordnerSchluessel))
                m_klassenordner.insert(it.value().toCaseFolded());
        const QString schluessel = login.trimmed().toCaseFolded();
        const QStringList profilFertig = (j.schritte & VsProfil)
                                             ? profilordnerListe(j.werte.value(Journalwert::ProfilOrdner))
                                             : QStringList();
        for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it) {
            if (!it.key().startsWith(kUmzug) || it.key() == kUmzugKennung)
                continue;
            const QString art = it.key().mid(kUmzug.size());
            const std::optional<Umzug> u = umzugLesen(j, art);
            if (!u)
                continue;
            m_orte.insert(schluessel, {u->von, u->zwischen});
            const Umzugsort o{u->von, u->nach, u->zielDa, j.werte.value(Journalwert::HomeVorher)};
            const bool home = art == QLatin1String("home");
            if (home)
                m_homes.insert(schluessel, o);
            if (home ? !(j.schritte & VsHome)
                     : art.startsWith(QLatin1String("profil")) && !profilFertig.contains(art.mid(6)))
                m_offen.insert(schluessel, o);
        }
    };
    for (const QByteArray& datei : p.dateien) {
        if (art == Laufart::Versetzung) {
            const Rueckgaengigdaten d = RueckgaengiglogLesen(datei);
            for (qsizetype i = 0; i < d.eintraege.size() && i < d.journal.size(); ++i)
                sammeln(d.eintraege.at(i).Loginname, d.journal.at(i));
            // The newest file's own line names the container its class groups went into.
            if (!m_gruppenContainerGelesen) {
                const Laufeinstellungen l = LaufeinstellungenLesen(d.lauf.werte, [] { return Laufeinstellungen{}; });
                m_gruppenContainerGelesen = l.ausDemLauf;
                m_gruppenContainer = l.gruppenContainer;
            }
            continue;
        }
        for (const AbgleichlogSatz& satz : AbgleichlogLesen(datei).saetze) {
            if (const QString guid = satz.alt.value(AbgleichAltGuid).trimmed(); !guid.isEmpty()) {
                m_guids.insert(guid.toCaseFolded());
                // Each as "name|GUID".
                gruppenMerken(guid, satz.alt.value(AbgleichAltGruppeRaus).section(QLatin1Char('|'), 1),
                              satz.alt.value(AbgleichAltGruppeRein).section(QLatin1Char('|'), 1));
            }
            if (const std::optional<Versetzungsjournal> j = OrdnerjournalLesen(satz.alt))
                sammeln(satz.eintrag.Loginname, *j);
        }
    }
    // They go now, before this run changes anything, whether or not it
    // moves the pupil again; one that cannot go stays for the pupil's move
    // to try once more and name in its row.
    Dateiserver& fs = DateiserverAktiv();
    for (auto it = m_orte.begin(); it != m_orte.end();) {
        const auto& [von, zwischen] = it.value();
        // A copy place or original the server does not answer for stays for
        // the pupil's move, which names it.
        const Ordnersicht z = OrdnerSehen(zwischen, {}, false);
        const Ordnersicht v = z.da() ? OrdnerSehen(von, {}, false) : z;
        if (z.unbekannt() || v.unbekannt() ||
            (v.da() && !fs.ordnerLoeschen(zwischen, QString(), true).ok() &&
             !OrdnerSehen(zwischen, {}, false).weg())) {
            ++it;
            continue;
        }
        if (z.da() && OrdnerSehen(zwischen, {}, false).weg())
            Debuglog(QStringLiteral("Teilkopie ") + zwischen + QStringLiteral(" des vorigen Laufs gelöscht"));
        it = m_orte.erase(it);
    }
}

bool SchuelerOrdnerNochVersetzt(const Versetzungsjournal& j, const QString& login)
{
    // A move the run started and did not finish, not yet taken back.
    if (!(j.schritte & VsHome) && umzugOffen(j, QStringLiteral("home")))
        return true;
    {
        QString gServer, gName;
        if (!(j.schritte & VsFreigabe) &&
            FreigabewurzelZerlegen(j.werte.value(kFreigabeGeplant), &gServer, &gName) &&
            !j.werte.value(Journalwert::HomeNeu).isEmpty() &&
            freigabeDient(gServer, gName, j.werte.value(Journalwert::HomeServer),
                          j.werte.value(Journalwert::HomeNeu)))
            return true;
    }
    {
        const QStringList fertig = (j.schritte & VsProfil)
                                       ? profilordnerListe(j.werte.value(Journalwert::ProfilOrdner))
                                       : QStringList();
        for (const QString& suffix : umzugProfilordner(j))
            if (!fertig.contains(suffix) && umzugOffen(j, QStringLiteral("profil") + suffix))
                return true;
    }
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        if (it.key().startsWith(KlassenordnerSchluessel) && leerUndDa(it.value()))
            return true;
    QString fServer, fName;
    if ((j.schritte & VsFreigabe) &&
        FreigabewurzelZerlegen(j.werte.value(Journalwert::Freigabepfad), &fServer, &fName) &&
        EigenerFreigabename(fName, login) && !j.werte.value(Journalwert::HomeNeu).isEmpty() &&
        freigabeDient(fServer, fName, j.werte.value(Journalwert::HomeServer),
                      j.werte.value(Journalwert::HomeNeu)))
        return true;
    if (j.schritte & VsFreigabeWeg) {
        QString weg = j.werte.value(Journalwert::FreigabeWeg);
        QString ordner = j.werte.value(Journalwert::FreigabeWegOrdner);
        if (weg.isEmpty()) {
            weg = j.werte.value(Journalwert::HomeVorher);
            ordner = j.werte.value(Journalwert::HomeAlt);
        }
        if (FreigabewurzelZerlegen(weg, &fServer, &fName) && EigenerFreigabename(fName, login) &&
            !freigabeDient(fServer, fName, fServer, ordner))
            return true;
    }
    return false;
}

QStringList SchuelerOrdnerNichtImZiel(const PlanEintrag& e, const VersetzungEinstellungen& s)
{
    const QString login = e.Loginname;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!user.gueltig()) {
        AdsFehlerLoeschen();
        return {QStringLiteral("Konto nicht lesbar - ") + user.Fehlertext()};
    }
    const QString homeDir = user.HomeDirectory().trimmed();
    const QString profil = user.Profile().trimmed();
    user.FehlerLoeschen();
    AdsFehlerLoeschen();
    QStringList rest;
    QString server, lokal;
    // Without homes a finished run leaves path and drive cleared.
    if (!s.homeAnlegen && (!homeDir.isEmpty() || !user.Get(QStringLiteral("homeDrive")).toString().isEmpty())) {
        user.FehlerLoeschen();
        rest << QStringLiteral("Home: Homepfad ") + homeDir + QStringLiteral(" nicht geleert");
    }
    if (s.homeAnlegen && !homeDir.isEmpty() &&
        SchuelerordnerVerboten(s.home, e, s.homesStrukturieren).isEmpty()) {
        const QString neu =
            MitBackslash(s.home) + (s.homesStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
        const QString alt = alterOrdner(homeDir, login, &server, &lokal);
        const SchuelerHomeFreigabe f = SchuelerHomeFreigabeBestimmen(neu, login, s);
        if (alt.isEmpty() || !GleicherOrdner(alt, neu))
            rest << QStringLiteral("Home: Homepfad ") + homeDir + QStringLiteral(" nicht auf ") + neu;
        else if (!f.name.isEmpty() && homeDir.compare(f.pfad, Qt::CaseInsensitive) != 0)
            rest << QStringLiteral("Home: Homepfad ") + homeDir + QStringLiteral(" nicht auf der Freigabe ") +
                        f.pfad;
    }
    if (s.profilAnlegen && !s.gemeinsamesProfil && !profil.isEmpty() &&
        SchuelerordnerVerboten(s.profil, e, s.profileStrukturieren).isEmpty()) {
        const QString neu =
            MitBackslash(s.profil) + (s.profileStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
        const QString alt = alterOrdner(profil, login, &server, &lokal);
        if (alt.isEmpty() || !GleicherOrdner(alt, neu)) {
            rest << QStringLiteral("Profil: Profilpfad ") + profil + QStringLiteral(" nicht auf ") + neu;
        } else if (const QString vorher = e.ProfilAlt.trimmed();
                   s.profilDaten && !vorher.isEmpty() && !GleicherOrdner(vorher, neu)) {
            // The version folders move with the profile: one still at the old place was not moved.
            // One the server does not answer for is not known to have moved.
            for (const QString& v : ProfilVersionen()) {
                const QString ordner = BackslashEntfernen(vorher) + v;
                if (const Ordnersicht o = OrdnerSehen(ordner, {}, false); o.unbekannt())
                    rest << QStringLiteral("Profil: ") + o.text(ordner);
                else if (o.da())
                    rest << QStringLiteral("Profil: ") + ordner + QStringLiteral(" noch nicht nach ") + neu +
                                v + QStringLiteral(" verschoben");
            }
        }
    }
    return rest;
}

namespace {

// Whether the account `konto` is a member of the group of `guid` (the
// group of that name when none is given); nothing when there is no such
// group or it cannot be read.
std::optional<bool> inKlassengruppe(const QString& konto, const QString& name, const QString& guid)
{
    AdsObjekt g;
    const bool gelesen = RueckgaengigGruppeLesen(name, guid, g).isEmpty() && g.gueltig();
    const bool ja = gelesen && g.IsMember(konto);
    g.FehlerLoeschen();
    AdsFehlerLoeschen();
    return gelesen ? std::optional<bool>(ja) : std::nullopt;
}

} // namespace

QStringList SchuelerKlassengruppeNichtImZiel(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                             const KlassengruppenGuids& guids)
{
    QStringList rest;
    const QString praefix = VersetzungsKlassengruppenPraefix(s);
    const QString alt = praefix + e.KlasseAlt;
    const QString neu = praefix + e.KlasseNeu;
    if (!s.gruppeKlasse || alt.compare(neu, Qt::CaseInsensitive) == 0)
        return rest;
    // The class-group change comes after the account's move: a run ended
    // between them left the pupil out of the new group or still in the old.
    // The groups are those the run's line names by GUID: a group renamed
    // since is still the run's, one that merely took its name is not.
    if (inKlassengruppe(e.ADsPath, neu, guids.neu) != true)
        rest << QStringLiteral("Klassengruppe: nicht in ") + neu;
    if (inKlassengruppe(e.ADsPath, alt, guids.alt) == true)
        rest << QStringLiteral("Klassengruppe: noch in ") + alt;
    return rest;
}

namespace {

// What is left of a pupil whose account is in its new class OU: its
// folders; for one the last run began (its GUID in that run's file), its
// class group too, which that run may not have reached.
QStringList nichtImZiel(const PlanEintrag& e, const VersetzungEinstellungen& s, const SchuelerRestkopien* davor)
{
    QStringList rest = SchuelerOrdnerNichtImZiel(e, s);
    if (const QString guid = RueckgaengigGuid(e.ADsPath); davor && davor->kontoImLauf(guid))
        rest << SchuelerKlassengruppeNichtImZiel(e, s, davor->klassengruppen(guid));
    return rest;
}

} // namespace

std::optional<QStringList> SchuelerSchonVersetzt(PlanEintrag& e, const VersetzungEinstellungen& s,
                                                 const SchuelerRestkopien* davor)
{
    const QString rdn = AdsDnErstesRdn(AdsPfadZerlegen(e.ADsPath.trimmed()).dn);
    const AdsPfad ziel = AdsPfadZerlegen(e.OUNeu.trimmed());
    if (rdn.isEmpty() || ziel.dn.isEmpty())
        return std::nullopt;
    PlanEintrag dort = e;
    dort.ADsPath = AdsLdapPfad(ziel.server, rdn + QLatin1Char(',') + ziel.dn);
    if (!KontoSchonImZiel(dort))
        return std::nullopt;
    const QStringList rest = nichtImZiel(dort, s, davor);
    if (!rest.isEmpty() && !SchuelerFertigstellen(dort, rest, davor))
        return std::nullopt;
    e = dort;
    return rest;
}

bool SchuelerFertigstellen(const PlanEintrag& e, const QStringList& rest, const SchuelerRestkopien* davor)
{
    return !rest.isEmpty() && davor && davor->kontoImLauf(RueckgaengigGuid(e.ADsPath));
}

namespace {

// Whether the account the plan names stands there with its login: then no
// account of that login (one in the domain) can stand in the target.
bool kontoAmPlanort(const PlanEintrag& e)
{
    AdsObjekt u = AdsBinden(e.ADsPath);
    const bool da = u.gueltig() && u.Class().compare(QLatin1String("user"), Qt::CaseInsensitive) == 0 &&
                    u.Get(QStringLiteral("sAMAccountName")).toString().compare(e.Loginname, Qt::CaseInsensitive) ==
                        0;
    u.FehlerLoeschen();
    AdsFehlerLoeschen();
    return da;
}

} // namespace

std::optional<QStringList> SchuelerImZiel(PlanEintrag& e, const VersetzungEinstellungen& s,
                                          const SchuelerRestkopien* davor)
{
    if (KontoSchonImZiel(e))
        return nichtImZiel(e, s, davor);
    if (!kontoAmPlanort(e))
        return SchuelerSchonVersetzt(e, s, davor);
    return std::nullopt;
}

QString SchuelerLaufFortsetzen(const Laufpruefung& pruefung, const QString& undoPfad, bool auchFertig)
{
    const QString cn = LaufFortsetzungVorbereiten(pruefung, undoPfad, auchFertig);
    if (cn.isEmpty())
        return cn;
    if (pruefung.dateien.isEmpty()) {
        // (No bytes proven: nothing to continue.)
        if (!LaufFortsetzungZuruecklegen(undoPfad, cn))
            Debuglog(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(undoPfad) +
                     QStringLiteral(" kann nicht zurückgelegt werden"));
        return {};
    }
    // The bytes put aside must be those proven (without the write in flight
    // the record names, when the proof added it).
    const QString beiseite = LaufakteBeiseitePfad(undoPfad, pruefung.kette.constFirst());
    const EigeneDateiGelesen g = EigeneDateiLesen(beiseite);
    const QByteArray& bewiesen = pruefung.dateien.constFirst();
    const bool gleich =
        g.gelesen() &&
        (pruefung.ergaenzt ? bewiesen.startsWith(g.inhalt) &&
                                 LaufakteDigest(g.inhalt).compare(pruefung.kette.constFirst().digestVorher,
                                                                  Qt::CaseInsensitive) == 0
                           : g.inhalt == bewiesen);
    if (gleich)
        return cn;
    // Another file put in its place since the proof is not that run's: it
    // goes back where it was (the new run keeps it aside as any file there),
    // and the run continued keeps the bytes proven.
    if (!LaufFortsetzungZuruecklegen(undoPfad, cn)) {
        Debuglog(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(undoPfad) +
                 QStringLiteral(" wurde nach ihrer Prüfung ersetzt und kann nicht zurückgelegt werden"));
        return {};
    }
    if (const QString f = EigeneDateiSchreiben(beiseite, bewiesen); !f.isEmpty()) {
        Debuglog(QStringLiteral("Die geprüfte Datei des vorigen Laufs kann nicht beiseitegelegt werden: ") +
                 f);
        return {};
    }
    Debuglog(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(undoPfad) +
             QStringLiteral(
                 " wurde nach ihrer Prüfung ersetzt: der vorige Lauf wird mit der geprüften fortgesetzt"));
    return cn;
}

QString SchuelerLaufFortsetzung(const Laufpruefung& pruefung, const QString& undoPfad,
                                const VersetzungEinstellungen& s, const SchuelerRestkopien& davor, int anzahl,
                                const std::function<std::optional<PlanEintrag>(int)>& geplant)
{
    if (QString fortsetzung = SchuelerLaufFortsetzen(pruefung, undoPfad, false); !fortsetzung.isEmpty())
        return fortsetzung;
    // (Only when that run's file names accounts: no pupil is read for it otherwise.)
    for (int i = 1; i <= anzahl && davor.kontenImLauf(); ++i) {
        AdsLesespanne spanne;
        std::optional<PlanEintrag> e = geplant(i);
        if (!e)
            continue;
        if (const std::optional<QStringList> rest = SchuelerImZiel(*e, s, &davor);
            rest && SchuelerFertigstellen(*e, *rest, &davor))
            return SchuelerLaufFortsetzen(pruefung, undoPfad, true);
    }
    return {};
}

void SchuelerFertigstellenBeginnen(PlanEintrag& e, Schuelerbericht& b)
{
    b.meldung = QStringLiteral("OK");
    b.fertigstellen = true;
    e.Status = PlanVersetzt;
    b.protokollZeile(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" ist bereits in ") + e.KlasseNeu +
                     QStringLiteral(" - Ordner des vorigen Laufs werden fertig versetzt"));
}

void SchuelerFertigstellenPruefen(const PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    // The row is OK only when nothing is left.
    // The class groups as the last run's line names them.
    const KlassengruppenGuids gruppen =
        b.restkopien ? b.restkopien->klassengruppen(RueckgaengigGuid(e.ADsPath)) : KlassengruppenGuids{};
    if (const QStringList rest =
            SchuelerOrdnerNichtImZiel(e, s) + SchuelerKlassengruppeNichtImZiel(e, s, gruppen);
        !rest.isEmpty() && b.fehler == 0)
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                              QStringLiteral(" nicht fertig versetzt: ") + rest.join(QStringLiteral("; ")));
}

QString SchuelerOrdnerZurueckgelassenText(const QString& klasseNeu, const QStringList& rest,
                                          const QString& vorigerLauf)
{
    return QStringLiteral("Konto bereits in ") + klasseNeu + QStringLiteral(", Ordner nicht versetzt: ") +
           rest.join(QStringLiteral("; ")) + QStringLiteral(" - ") + vorigerLauf +
           QStringLiteral(" rückgängig machen und erneut ausführen");
}

QString SchuelerHomeRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                 const OrdnerRueckGrenzen& g)
{
    const QString login = e.Loginname;
    const QString server = j.werte.value(Journalwert::HomeServer);
    const QString nach = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::HomeAlt), login);
    const QString vorher = j.werte.value(Journalwert::HomeVorher);
    // The path as it stands before the undo: the run's, or one set by hand.
    const QString jetzt = (j.schritte & (VsHomepfad | VsHome)) ? homeDirectoryJetzt(e.ADsPath) : QString();
    QString von;
    bool ordnerZurueck = false;
    // A move the run ended inside: what it left goes, the original stays.
    if (!(j.schritte & VsHome) &&
        !umzugAufraeumen(j, QStringLiteral("home"), QStringLiteral("Home"), login, g.homeSperre, b,
                         g.aufschub))
        return {};
    if (j.schritte & VsHome) {
        von = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::HomeNeu), login);
        if (von.isEmpty() || nach.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + e.HomeNeu +
                          QStringLiteral(
                              " nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
            return {};
        }
        if (gesperrt(QStringLiteral("Home"), {von, nach}, g.homeSperre, login, b))
            return {};
        // The new folder was there, empty, before the run: it stays, empty.
        const bool zielDa =
            zielVorDemLauf(j, QStringLiteral("home"), j.werte.value(kHomeZielDa) == QLatin1String("1"));
        QString grund;
        const std::optional<bool> zurueck = schonZurueck(von, nach, zielDa, &grund);
        if (!zurueck) {
            fehler(b,
                   QStringLiteral("FEHLER! Home: ") + nach + QStringLiteral(" nicht verschoben - ") + grund);
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                             QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            return {};
        }
        if (*zurueck) {
            // An earlier undo moved it back already.
            b.protokollZeile(QStringLiteral("Home: ") + nach +
                             QStringLiteral(" ist bereits zurückverschoben"));
        } else {
            b.fortschritt(QStringLiteral("Verschiebe Home... ") + von.left(65) + QStringLiteral(" -> ") +
                          nach + QStringLiteral("..."));
            const QString r = verschieben(von, nach, login, {}, {}, nullptr, g.aufschub);
            if (!ok(r)) {
                // The data stays in the new folder: so do the share and the path.
                fehler(b,
                       QStringLiteral("FEHLER! Home: ") + nach + QStringLiteral(" nicht verschoben - ") + r);
                b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                                 QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
                return {};
            }
            b.protokollZeile(QStringLiteral("Home: ") + nach + QStringLiteral(" erfolgreich verschoben "));
        }
        if (zielDa)
            leerWiederAnlegen(von, b);
        ordnerZurueck = true;
    }
    QString fServer, fName;
    // A share the run ended in making: it goes when it serves the new folder.
    const bool nurGeplant = !(j.schritte & VsFreigabe) &&
                            FreigabewurzelZerlegen(j.werte.value(kFreigabeGeplant), &fServer, &fName) &&
                            !j.werte.value(Journalwert::HomeNeu).isEmpty() &&
                            freigabeDient(fServer, fName, server, j.werte.value(Journalwert::HomeNeu));
    if (nurGeplant || ((j.schritte & VsFreigabe) &&
                       FreigabewurzelZerlegen(j.werte.value(Journalwert::Freigabepfad), &fServer, &fName))) {
        // Only the pupil's own share on its folder below a base.
        const QString w =
            !EigenerFreigabename(fName, login) ? QStringLiteral("nicht die Freigabe von ") + login
            : g.homeBasen.isEmpty()            ? QString()
                                    : RueckgaengigFreigabeVerweigert(fServer, fName, {}, login, g.homeBasen);
        const bool da = DateiserverAktiv().freigabe(fServer, fName).has_value();
        if (!da)
            b.protokollZeile(QStringLiteral("Freigabe: \\\\") + fServer + kBs + fName +
                             QStringLiteral(" nicht mehr vorhanden"));
        else if (!w.isEmpty())
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + fServer + kBs + fName +
                          QStringLiteral(" nicht gelöscht - ") + w);
        else if (FreigabeLoeschen(fName, fServer) != 0)
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + fServer + kBs + fName +
                          QStringLiteral(" nicht gelöscht"));
        else
            b.protokollZeile(QStringLiteral("Freigabe gelöscht: ") + fName +
                             QStringLiteral(" erfolgreich gelöscht "));
    }
    // The share the undo made again (or found serving the old folder).
    QString wiederGemacht;
    if (j.schritte & VsFreigabeWeg) {
        // The pupil's share as the run found it; a journal before the share's
        // own values names it by the old path and folder.
        QString weg = j.werte.value(Journalwert::FreigabeWeg);
        QString ordner = j.werte.value(Journalwert::FreigabeWegOrdner);
        if (weg.isEmpty()) {
            weg = vorher;
            ordner = j.werte.value(Journalwert::HomeAlt);
        }
        if (FreigabewurzelZerlegen(weg, &fServer, &fName) && EigenerFreigabename(fName, login)) {
            auto verweigert = [&] {
                return g.homeBasen.isEmpty()
                           ? QString()
                           : RueckgaengigFreigabeVerweigert(fServer, fName, ordner, login, g.homeBasen,
                                                            j.werte.value(AbgleichAltFreigabeRechte),
                                                            g.rechtegruppen);
            };
            if (freigabeDient(fServer, fName, fServer, ordner)) {
                b.protokollZeile(QStringLiteral("Freigabe: ") + weg +
                                 QStringLiteral(" ist bereits vorhanden"));
                // Made again since the run, it need not have the old entries:
                // the journalled rights take their place (none journalled:
                // it stays as it is).
                if (j.werte.contains(AbgleichAltFreigabeRechte)) {
                    QString rechte = verweigert();
                    if (rechte.isEmpty())
                        rechte = AbgleichFreigaberechteZurueck(fServer, fName, j.werte);
                    if (!rechte.isEmpty() && !ok(rechte))
                        fehler(b, QStringLiteral("FEHLER! Freigabe: ") + weg +
                                      QStringLiteral(" Freigaberechte nicht wie vorher - ") + rechte);
                }
                wiederGemacht = weg;
            } else {
                QString rechte;
                const QString w = verweigert();
                const QString r = !w.isEmpty()
                                      ? w
                                      : AbgleichFreigabeWiederAnlegen(fServer, ordner, fName, login, j.werte,
                                                                      g.freigabeGrenze, &rechte);
                zeileOderFehler(b, ok(r),
                                ok(r) ? QStringLiteral("Freigabe: ") + weg +
                                            QStringLiteral(" erfolgreich angelegt ")
                                      : QStringLiteral("FEHLER! Freigabe: ") + weg +
                                            QStringLiteral(" nicht angelegt ") + r);
                bool gut = ok(r);
                if (!rechte.isEmpty()) {
                    fehler(b, QStringLiteral("FEHLER! Freigabe: ") + weg +
                                  QStringLiteral(" Freigaberechte nicht wie vorher - ") + rechte);
                    // A share with other rights than before is not the old
                    // one: it goes again, so a second undo makes it whole.
                    if (gut) {
                        gut = false;
                        if (FreigabeLoeschen(fName, fServer) != 0)
                            fehler(b, QStringLiteral("FEHLER! Freigabe: ") + weg +
                                          QStringLiteral(" nicht gelöscht"));
                    }
                }
                if (gut)
                    wiederGemacht = weg;
            }
        }
    }
    if ((j.schritte & VsHomepfad) || ordnerZurueck) {
        // The path as the run left it: its share, the new folder, or (when
        // the run did not write it) the old path. One the administrator set
        // by hand to the folder that moved back follows it to what the undo
        // made again; any other path set since stays, and the row names it.
        const QString runFreigabe = j.werte.value(Journalwert::Freigabepfad);
        const bool aufOrdner =
            !jetzt.isEmpty() && !von.isEmpty() && (GleicherOrdner(jetzt, von) || GleicherOrdner(jetzt, nach));
        const auto gleich = [&](const QString& x) {
            return !x.isEmpty() && jetzt.compare(x, Qt::CaseInsensitive) == 0;
        };
        // The share the run planned is the path it writes once the share is
        // made: the run may have ended before the share's outcome was in the line.
        const bool vomLauf = jetzt.isEmpty() || gleich(runFreigabe) || gleich(vorher) ||
                             ((j.schritte & VsHomepfad) && gleich(j.werte.value(kFreigabeGeplant))) ||
                             ((j.schritte & VsHomepfad) && aufOrdner && !(j.schritte & VsFreigabe));
        QString soll;
        bool schreiben = true;
        if (aufOrdner && !vomLauf) {
            soll = !wiederGemacht.isEmpty() ? wiederGemacht
                   : (j.schritte & VsHomepfad)
                       ? vorher
                       : ordnerUnc(server, j.werte.value(Journalwert::HomeAlt), login);
            b.protokollZeile(QStringLiteral("Home: ") + login + QStringLiteral(" - Homepfad ") + jetzt +
                             QStringLiteral(" von Hand gesetzt - folgt dem Ordner: ") + soll);
        } else if (!vomLauf) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + login + QStringLiteral(" - Homepfad ") + jetzt +
                          QStringLiteral(" seit der Versetzung geändert - bleibt unverändert (vorher ") +
                          vorher + QLatin1Char(')'));
            schreiben = false;
        } else {
            soll = (j.schritte & VsHomepfad) ? vorher : jetzt;
        }
        // A share root the path names: the one the undo made again, or one
        // serving the folder; never one it did not make.
        QString vServer, vName;
        if (schreiben && FreigabewurzelZerlegen(soll, &vServer, &vName) &&
            soll.compare(wiederGemacht, Qt::CaseInsensitive) != 0 &&
            !freigabeDient(vServer, vName, vServer, ordnerZurueck ? nach : QString())) {
            const QString ziel =
                ordnerZurueck ? ordnerUnc(server, j.werte.value(Journalwert::HomeAlt), login) : QString();
            fehler(b, QStringLiteral("FEHLER! Home: ") + login + QStringLiteral(" - Freigabe ") + soll +
                          QStringLiteral(" nicht wieder angelegt - Homepfad ") +
                          (ziel.isEmpty() ? QStringLiteral("bleibt unverändert")
                                          : QStringLiteral("auf den Ordner ") + ziel));
            soll = ziel;
            schreiben = !ziel.isEmpty();
        }
        if (schreiben && ((j.schritte & VsHomepfad) || soll.compare(jetzt, Qt::CaseInsensitive) != 0)) {
            if (!pfadZurueck(e.ADsPath, QStringLiteral("homeDirectory"), soll, login, g.homeBasen, b) &&
                ordnerZurueck)
                b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login + QStringLiteral(" - Homepfad ") +
                                 jetzt + QStringLiteral(" bleibt, die Daten liegen in ") + nach);
            if (j.werte.contains(Journalwert::HomeLaufwerkVorher))
                // A refusal is counted in the row; the drive letter holds no data.
                attributZurueck(e.ADsPath, QStringLiteral("homeDrive"),
                                j.werte.value(Journalwert::HomeLaufwerkVorher), b);
        }
    }
    angelegteEntfernen(j, QStringLiteral("home"), HomeGrundpfade() + g.homeBasen, login, b);
    e.HomeAlt = vorher;
    return ordnerZurueck ? nach : QString();
}

QString SchuelerProfilRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                   const OrdnerRueckGrenzen& g)
{
    const QString login = e.Loginname;
    const QString server = j.werte.value(Journalwert::ProfilServer);
    const QString nach = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::ProfilAlt), login);
    // The folders this undo moved back, and from where.
    QString von;
    QStringList bewegt;
    // Moves the run ended inside: what they left goes, the originals stay.
    {
        const QStringList fertig = (j.schritte & VsProfil)
                                       ? profilordnerListe(j.werte.value(Journalwert::ProfilOrdner))
                                       : QStringList();
        bool gut = true;
        for (const QString& suffix : umzugProfilordner(j))
            if (!fertig.contains(suffix))
                gut = umzugAufraeumen(j, QStringLiteral("profil") + suffix, QStringLiteral("Profil"), login,
                                      g.profilSperre, b, g.aufschub) &&
                      gut;
        if (!gut)
            return {};
    }
    if (j.schritte & VsProfil) {
        von = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::ProfilNeu), login);
        if (von.isEmpty() || nach.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + e.ProfilNeu +
                          QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
            return {};
        }
        if (gesperrt(QStringLiteral("Profil"), {von, nach}, g.profilSperre, login, b))
            return {};
        // The folders the journal names; a journal before that list moved
        // the profile folder and every version folder it found.
        QStringList ordner;
        const auto liste = j.werte.constFind(Journalwert::ProfilOrdner);
        // The new folders that were there, empty, before the run: they stay, empty.
        const QStringList zielDa = profilordnerListe(j.werte.value(kProfilZielDa));
        if (liste != j.werte.cend()) {
            ordner = profilordnerListe(liste.value());
        } else {
            ordner << QString();
            for (const QString& suffix : ProfilVersionen()) {
                const bool angelegt =
                    j.werte.contains(KlassenordnerSchluessel + QStringLiteral("profil") + suffix);
                const Ordnersicht st = OrdnerSehen(von + suffix, {}, angelegt);
                // Not knowing whether a version folder is there, the profile
                // cannot go back whole: nothing moves, the path stays.
                if (st.unbekannt()) {
                    fehler(b, QStringLiteral("FEHLER! Profil: ") + st.text(von + suffix) +
                                  QStringLiteral(" - Ordner und Profilpfad bleiben unverändert"));
                    return {};
                }
                if (st.weg() || (angelegt && st.leer()))
                    continue;
                ordner << suffix;
            }
        }
        // The profile goes back whole or not at all: when one folder cannot
        // move, those already moved go forward again and the path stays.
        for (const QString& suffix : std::as_const(ordner)) {
            const bool leerDa = zielVorDemLauf(j, QStringLiteral("profil") + suffix, zielDa.contains(suffix));
            QString grund;
            const std::optional<bool> zurueck = schonZurueck(von + suffix, nach + suffix, leerDa, &grund);
            if (zurueck == true) {
                b.protokollZeile(QStringLiteral("Profil: ") + nach + suffix +
                                 QStringLiteral(" ist bereits zurückverschoben"));
                if (leerDa)
                    leerWiederAnlegen(von + suffix, b);
                continue;
            }
            // Unanswered: no move, handled as one that failed.
            if (zurueck)
                b.fortschritt(QStringLiteral("Verschiebe Profil... ") + (von + suffix).left(65) +
                              QStringLiteral(" -> ") + nach + suffix + QStringLiteral("..."));
            const QString r =
                zurueck ? verschieben(von + suffix, nach + suffix, login, {}, {}, nullptr, g.aufschub) : grund;
            if (!ok(r)) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + suffix +
                              QStringLiteral(" nicht verschoben - ") + r);
                for (qsizetype i = bewegt.size() - 1; i >= 0; --i) {
                    const QString v = bewegt.at(i);
                    const QString vor = verschieben(nach + v, von + v, login, {}, {}, nullptr, g.aufschub);
                    if (!ok(vor))
                        fehler(b, QStringLiteral("FEHLER! Profil: ") + von + v +
                                      QStringLiteral(" nicht wieder zurückgestellt - ") + vor);
                }
                // The path goes where the data is: back to the old folder
                // only when no folder of the profile that holds files is
                // left at the run's place (the one that did not move is).
                QStringList hier, dort; // the folders with files at the old place, at the run's
                QStringList unklar;     // those the server does not answer for
                for (const QString& v : std::as_const(ordner))
                    for (const auto& [ort, liste] : {std::pair{nach + v, &hier}, std::pair{von + v, &dort}}) {
                        const Ordnersicht st = OrdnerSehen(ort);
                        if (st.belegt())
                            *liste << ort;
                        else if (st.unbekannt())
                            unklar << st.text(ort);
                    }
                // Where the data is, is not known: the path stays (the
                // failed move counted already).
                if (!unklar.isEmpty()) {
                    b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + login +
                                     QStringLiteral(" - Profilpfad bleibt unverändert, ") +
                                     unklar.join(QStringLiteral(", ")));
                    return {};
                }
                if (!hier.isEmpty() && !dort.isEmpty()) {
                    fehler(b, QStringLiteral("FEHLER! Profil: ") + login +
                                  QStringLiteral(" - Profilpfad bleibt unverändert, die Daten liegen in ") +
                                  dort.join(QStringLiteral(", ")) + QStringLiteral(" und ") +
                                  hier.join(QStringLiteral(", ")));
                    return {};
                }
                if (!hier.isEmpty() && (j.schritte & VsProfilpfad)) {
                    // The path goes where the data is: the old folder.
                    const QString vorher = j.werte.value(Journalwert::ProfilVorher);
                    if (pfadZurueck(e.ADsPath, QStringLiteral("profilePath"), vorher, login, g.profilBasen,
                                    b)) {
                        e.ProfilAlt = vorher;
                        fehler(b, QStringLiteral("FEHLER! Profil: ") + login +
                                      QStringLiteral(" - Profilpfad auf ") + vorher +
                                      QStringLiteral(", dort liegen die Daten des Profils"));
                    } else {
                        fehler(b, QStringLiteral("FEHLER! Profil: ") + login +
                                      QStringLiteral(" - Profilpfad bleibt, die Daten liegen in ") + nach);
                    }
                    return {};
                }
                b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + login +
                                 QStringLiteral(" - Profilpfad bleibt unverändert"));
                return {};
            }
            bewegt << suffix;
            b.protokollZeile(QStringLiteral("Profil: ") + nach + suffix +
                             QStringLiteral(" erfolgreich verschoben "));
            if (leerDa)
                leerWiederAnlegen(von + suffix, b);
        }
    }
    if (j.schritte & VsProfilpfad) {
        // The exact value the account had, whatever form it took.
        const QString vorher = j.werte.value(Journalwert::ProfilVorher);
        if (!pfadZurueck(e.ADsPath, QStringLiteral("profilePath"), vorher, login, g.profilBasen, b)) {
            // The path still names the run's folder: the data goes there
            // again, so path and data stay together for a second undo.
            QStringList zurueck;
            for (qsizetype i = bewegt.size() - 1; i >= 0; --i) {
                const QString v = bewegt.at(i);
                if (!ok(verschieben(nach + v, von + v, login, {}, {}, nullptr, g.aufschub)))
                    zurueck << nach + v;
            }
            const QString wo = !zurueck.isEmpty()
                                   ? QStringLiteral("die Daten liegen in ") +
                                         zurueck.join(QStringLiteral(", ")) + QStringLiteral(" und ") + von
                               : !bewegt.isEmpty()       ? QStringLiteral("das Profil bleibt in ") + von
                               : (j.schritte & VsProfil) ? QStringLiteral("die Daten liegen in ") + nach
                                                         : QStringLiteral("kein Ordner verschoben");
            fehler(b, QStringLiteral("FEHLER! Profil: ") + login +
                          QStringLiteral(" - Profilpfad nicht zurückgesetzt, ") + wo);
            return {};
        }
        e.ProfilAlt = vorher;
    }
    angelegteEntfernen(j, QStringLiteral("profil"), ProfilGrundpfade() + g.profilBasen, login, b);
    return (j.schritte & VsProfil) ? nach : QString();
}

void SchuelerJournalFehler(Schuelerbericht& b, const QString& login, const QString& datei,
                           const QString& grund)
{
    if (b.fehler == 0)
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + login + QLatin1Char(' ') + datei +
                              QStringLiteral(" nicht geschrieben - ") + grund);
}

void SchuelerFehler(Schuelerbericht& b, const QString& zeile)
{
    ++b.fehler;
    b.protokollZeile(zeile);
    QString grund = zeile.trimmed();
    if (grund.startsWith(QLatin1String("FEHLER! ")))
        grund.remove(0, 8);
    if (b.meldung.isEmpty()) {
        b.meldung = grund;
        return;
    }
    static const QString versetzung = QStringLiteral("Fehler bei der Versetzung!");
    if (b.meldung == QLatin1String("OK"))
        b.meldung = versetzung;
    // After the bare status a dash, between reasons a bar.
    const bool status =
        b.meldung == versetzung || b.meldung == QLatin1String("Fehler bei der Rückversetzung!");
    b.meldung += (status ? QStringLiteral(" - ") : QStringLiteral(" | ")) + grund;
}

QString SchuelerZeilenmeldung(const QString& status, const Schuelerbericht& b)
{
    return b.meldung.isEmpty() ? status : status + QStringLiteral(" - ") + b.meldung;
}

QStringList SchuelerFehlergruende(const Schuelerbericht& b)
{
    return b.meldung.isEmpty() ? QStringList() : b.meldung.split(QStringLiteral(" | "));
}
