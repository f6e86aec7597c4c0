#pragma once
// The one step "move a pupil's home / profile with its share and path" of
// the comparison run, the promotion run and the class move, and the one undo
// of it. Each run hands its report; the step journals through it what it
// changed, with the same names in every run (Journalwert): the account's
// paths before, the server and local folders it moved between, the share it
// deleted (with description, limit and rights) and the one it made, the
// folders it made. The comparison keeps these values inside its line's old
// values (OrdnerjournalEintragen), the promotion as fields of its line.
//
// The contract of the step:
// - the account must be readable, or nothing of the pupil's folders is
//   touched (a counted error);
// - the path and the share change only after the folder move they depend on
//   succeeded; a move that fails leaves folder, share and path as they are
//   (a counted error with its line), so data and path stay together;
// - every profile version folder the pupil has (.V2 to .V6) moves with the
//   profile, whether a box names it or not; when one of them cannot move,
//   those already moved go back and the path stays;
// - a folder already in place keeps its share and path (a repeater);
// - only the pupil's own share (its login, with or without "$", on the old
//   folder or in the old path) is replaced; a share of that name on another
//   folder stays, the path then names the folder itself.
// - a folder on the target's drive is renamed into place by the server; one
//   elsewhere moves through a place only the run uses beside the target
//   ("<target>.kav-<id>", SchuelerordnerVerschieben) and becomes the target
//   only when whole; the move and the folders the step is about to make are
//   journalled before they start, so the undo of a run that ended at any
//   call (killed, file server gone) finds them.
// The undo takes back exactly what the journal names, in reverse order; a
// move the run started and did not finish loses its copy place, the original
// stays (made whole again from the copy when that had become the target),
// and where the undo cannot finish, the row says what is left and where.

#include "core/state.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungsjournal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Freigabenstand;
#include <utility>

class AdsObjekt;
class VererbungAufschub;
struct Schuelerbericht;

// A counted error of a pupil's step, the one way every step reports one:
// the error count, the run-log line, and its reason (the line without its
// "FEHLER! ") in the row's message b.meldung. A message "OK" (the account
// step of a run) turns into "Fehler bei der Versetzung!" with the reason; an
// empty one (an undo, which words its own status) gathers the reasons alone.
void SchuelerFehler(Schuelerbericht& b, const QString& zeile);
// A pupil during whose steps a line of the run's undo file (or the run's
// record) could not be written: the run halts after it, and its row is an
// error naming the file and the reason (`grund`, the record's own words),
// unless a step counted an error already. Both runs report it so.
void SchuelerJournalFehler(Schuelerbericht& b, const QString& login, const QString& datei,
                           const QString& grund);
// The row's message of an undo: its status, then the reasons its steps
// gathered in b.meldung (joined by " | ").
QString SchuelerZeilenmeldung(const QString& status, const Schuelerbericht& b);
// The reasons gathered in a report that started with an empty message.
QStringList SchuelerFehlergruende(const Schuelerbericht& b);

// What the step left for the rights: the home folder handled (moved, made or
// already in place), the share it made, the profile folder.
struct SchuelerOrdnerStand {
    QString home;
    QString freigabe; // "\\server\name"
    QString profil;
    // The step's renames go into this deferral of its run (none: refreshed at once).
    VererbungAufschub* aufschub = nullptr;
};

// The run-log lines of a run's share step: the comparison's or the promotion's.
enum class Ordnertexte { Versetzung, Abgleich };

// The pupil's home by the settings (homes below s.home, a class folder with
// homesStrukturieren); HomeAlt and HomeNeu of the record as the step leaves
// them.
void SchuelerHomeSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                         SchuelerOrdnerStand* stand = nullptr, Ordnertexte texte = Ordnertexte::Versetzung);
// The pupil's profile by the settings (below s.profil, a class folder with
// profileStrukturieren), with every version folder the pupil has; the ones
// named by v2, v4, v5, v6 are made where missing.
void SchuelerProfilSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                           SchuelerOrdnerStand* stand = nullptr);

// The intents of the pupil's home and profile steps (by the settings `home`
// and `profil`), read before the run's first change of the pupil and put
// into `j` as the steps journal them before their changes: their values and
// the steps begun. Nothing is changed and nothing reported; the steps, made
// after, find the same intents in the line and need not write their own.
// `freigaben`: the pupil's share listing the steps go by later too.
void SchuelerOrdnerAnsagen(const PlanEintrag& e, const VersetzungEinstellungen& home,
                           const VersetzungEinstellungen& profil, Versetzungsjournal& j,
                           Freigabenstand* freigaben = nullptr);

// Whether the pupil's line `jetzt` must be in the file before the next
// change (VersetzungsjournalKuendigtAn), knowing what the folder steps
// journal: a folder move, or the home share, is announced by its intent's
// value (the move's places, the share planned) in the file's line, so that
// its being done is an outcome; and the values that only record what such
// a step did (the share made, the profile folders moved, the targets that
// were there) announce nothing.
bool OrdnerjournalKuendigtAn(const Versetzungsjournal& jetzt, const Versetzungsjournal& geschrieben);

// The profile version folders the settings name: those made where missing.
QStringList SchuelerProfilversionen(const VersetzungEinstellungen& s);

// A class folder of profiles a run has just made (before any pupil's folder
// goes into it) gets the rights the import gives its class profile folders:
// inheritance reset, the class group (when the run keeps class groups) may
// make folders in it. The refused steps, each a line for the pupil's row.
[[nodiscard]] QStringList SchuelerKlassenprofilordnerRechte(const QString& ordner, const QString& klasse,
                                                            const VersetzungEinstellungen& s);

// Writes values of the account (an empty one is cleared), as the pupil's
// steps and their undo write them. After a failure the directory is asked:
// values there as written (the reply was lost) count as written and the
// error goes. False with the error left in `u` for the row.
[[nodiscard]] bool SchuelerKontowerteSchreiben(AdsObjekt& u, const QList<QPair<QString, QString>>& werte);
// The same with values of any kind (the account's flags as a number).
[[nodiscard]] bool SchuelerKontowerteSetzen(AdsObjekt& u, const QList<QPair<QString, QVariant>>& werte);

// The steps' bits of the journal (home, shares, paths, profile).
constexpr unsigned OrdnerschrittBits = VsHome | VsFreigabeWeg | VsFreigabe | VsHomepfad | VsProfil | VsProfilpfad;

// The journal of the steps inside the comparison's old values ("ordner."
// before each name, the steps under "ordner.schritte"); and back, nothing
// for a line of a run before this journal.
void OrdnerjournalEintragen(const Versetzungsjournal& j, QMap<QString, QString>& alt);
std::optional<Versetzungsjournal> OrdnerjournalLesen(const QMap<QString, QString>& alt);

// Where the undo may act, read from the settings of the undo: the bases a
// pupil's share's folder must lie below, the groups its journalled rights may
// name besides the pupil, and the guards of the folders it moves back (each
// gives the reason a folder must not be moved; none: every folder may).
// The paths the undo writes into the account (home, profile) must be empty,
// the pupil's own share root or below one of the bases (homeBasen,
// profilBasen; none given: not checked). A share root is written only when
// the undo made that share again or it already serves the old folder.
struct OrdnerRueckGrenzen {
    QStringList homeBasen;
    QStringList profilBasen;
    QStringList rechtegruppen;
    std::function<QString(const QString&)> homeSperre, profilSperre;
    // The user limit of a share made again without its journalled one.
    std::optional<int> freigabeGrenze = -1;
    // The undo's renames go into this deferral of its run (none: refreshed at once).
    VererbungAufschub* aufschub = nullptr;
};

// The class groups a run's line names by their GUIDs: the old one the pupil
// leaves, the new one it joins (empty: a line of an older run without one).
struct KlassengruppenGuids {
    QString alt, neu;
};

// Made as a run starts (its undo file at `undoPfad` still the run's before):
// the copy places the last run of `art` not yet undone (and the runs it
// continues) journalled, when its file matches its record; those still there
// go at once. The run hands it to its pupils' steps (Schuelerbericht): a move
// first removes such a copy of its pupil that could not go at the start (a
// run ended while copying, made again), only a place a proven file names as
// that run's own, and only while the folder it was copied from is there.
// Each run holds its own: another window's run started inside it neither
// empties this one's nor takes them into its rows.
class SchuelerRestkopien {
public:
    // From the one verdict on the last run's file the run's start made
    // (LaufdateiPruefen): its files as proven then, never read again.
    SchuelerRestkopien(Laufart art, const Laufpruefung& davor);
    // The same, proving the file at `undoPfad` itself.
    SchuelerRestkopien(Laufart art, const QString& undoPfad);
    // The pupil's copies still there go, once; each one a line in its row.
    // So does a target those files name for a move begun and not done that
    // holds a copy while the folder moved from is still there (what the old
    // folder may have lost comes back from it first): the move starts anew.
    void entfernen(const QString& login, Schuelerbericht& b);
    // The folder the last run moved the pupil's home from to `neu`, when that
    // move went through (the old folder gone, `neu` there) and the account's
    // path `homeDir` is still the one it had before that run (its share
    // deleted since, or serving the folder gone); else empty.
    QString homeVerschoben(const QString& login, const QString& homeDir, const QString& neu) const;
    // Whether those files journalled the account of this GUID.
    bool kontoImLauf(const QString& guid) const;
    // Whether those files journalled any account at all.
    bool kontenImLauf() const { return !m_guids.isEmpty(); }
    // The class groups those files named by GUID for the account of this GUID.
    KlassengruppenGuids klassengruppen(const QString& guid) const
    {
        return m_klassengruppen.value(guid.trimmed().toCaseFolded());
    }
    // Whether those files journalled the class folder `lokal` on `server` as
    // made (or about to be), once: its rights are then given again, before
    // any pupil's folder goes into it.
    [[nodiscard]] bool klassenordnerNachholen(const QString& server, const QString& lokal);
    // The container the last promotion's own line names for its class
    // groups (empty: none); nullopt for a file without that line.
    std::optional<QString> gruppenContainer() const
    {
        return m_gruppenContainerGelesen ? std::optional<QString>(m_gruppenContainer) : std::nullopt;
    }

private:
    QString m_gruppenContainer;
    bool m_gruppenContainerGelesen = false;
    // By login in one letter case: the folder copied from and the copy place.
    QMultiHash<QString, std::pair<QString, QString>> m_orte;
    // By login: the moves begun and not done (moved from, target, whether
    // the target was there before), and the home moves with the path the
    // account had before that run.
    struct Umzugsort {
        QString von, nach;
        bool zielDa = false;
        QString vorher;
    };
    QMultiHash<QString, Umzugsort> m_offen, m_homes;
    // The accounts those files name, by GUID in one letter case.
    QSet<QString> m_guids;
    // By the account's GUID (one letter case): its class groups' GUIDs.
    QHash<QString, KlassengruppenGuids> m_klassengruppen;
    // The class folders they made ("server|local folder", one letter case).
    QSet<QString> m_klassenordner;
};

// The undo of the home step as the journal names it: the folder back, the
// share made by the run deleted, the pupil's old share made again as it
// was, the old path and drive. A folder that cannot go back leaves share and
// path on the data (a counted error). The path is written only where the run
// left it or the administrator pointed it to the moved folder; another path
// set since stays and the row names it. What an earlier undo did already
// (folder back, share there) is said, not repeated. Returns the old folder's
// path for the rights (empty when the folder did not move back).
QString SchuelerHomeRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                 const OrdnerRueckGrenzen& g = {});
// True while the folders stand as the run left them: a folder it made there
// and empty, the run's share still on the new folder, or the pupil's old
// share not serving its old folder. An undo that could not finish them is
// offered again.
bool SchuelerOrdnerNochVersetzt(const Versetzungsjournal& j, const QString& login);
// For an account already in its new class (a run made again): what of its
// home and profile is not where a finished run leaves it under the settings
// `s` (the path on another folder, the share missing, a profile version
// folder still at the old place), one text each; empty when all is.
QStringList SchuelerOrdnerNichtImZiel(const PlanEintrag& e, const VersetzungEinstellungen& s);
// With class groups, for an account already in its new class: not yet in
// the new class group or still in the old one (by the settings' prefix),
// one text each; empty when neither. Each group is the one of the GUID
// `guids` names, wherever it is now and whatever its name; only without a
// GUID the group of that name.
QStringList SchuelerKlassengruppeNichtImZiel(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                             const KlassengruppenGuids& guids = {});
// A pupil a run cut off before already moved, named by a plan made before
// that run (its ADsPath the old place, which binds to nothing now), when the
// account of the plan's relative name and login is in its new class OU:
// what of its folders is not where a finished run leaves them (empty: done),
// with `e` then naming the account there. Folders left behind count only for
// an account the run before moved (its files, as `davor` read them, journalled
// the account's GUID); for one another hand moved there, and for an account
// not there, nullopt and `e` unchanged.
std::optional<QStringList> SchuelerSchonVersetzt(PlanEintrag& e, const VersetzungEinstellungen& s,
                                                 const SchuelerRestkopien* davor);
// Whether a run made again finishes the folders `rest` of the pupil whose
// account `e` names in its new class: only when the last run of the kind
// not undone (`davor`, its files) journalled that account by its GUID and
// left something behind. Its steps then take up what is left, each
// journalled before it is made, in the line of the run that continues that one.
bool SchuelerFertigstellen(const PlanEintrag& e, const QStringList& rest, const SchuelerRestkopien* davor);
// A planned pupil a run made again finds in its new class already: by the
// plan's own path, or (a plan made before a run cut off, whose path binds to
// nothing now) by SchuelerSchonVersetzt. What of its folders is left (empty:
// done), `e` then naming the account there; nullopt when the account stands
// where the plan names it, or is not one the last run moved with folders left.
std::optional<QStringList> SchuelerImZiel(PlanEintrag& e, const VersetzungEinstellungen& s,
                                          const SchuelerRestkopien* davor);
// The record a run made again continues (LaufFortsetzungVorbereiten), so
// that one undo takes back both: the last run of the kind when it was cut
// off, and one that ended as well when it left a pupil to finish
// (SchuelerImZiel, SchuelerFertigstellen under `s`) among the slots 1 to
// `anzahl` that `geplant` gives (nullopt: a slot the run does not take up),
// asked only while that run's files name accounts. `pruefung`: the one
// verdict on the file at `undoPfad` the run's start made (LaufdateiPruefen),
// which `davor` was made from as well; the file is not judged again.
QString SchuelerLaufFortsetzung(const Laufpruefung& pruefung, const QString& undoPfad,
                                const VersetzungEinstellungen& s, const SchuelerRestkopien& davor, int anzahl,
                                const std::function<std::optional<PlanEintrag>(int)>& geplant);
// The record a run continues by that verdict (LaufFortsetzungVorbereiten),
// with the bytes proven as that run's file: a file put in its place since
// the proof goes back where it was (the new run keeps it aside as any file
// there), and the proven bytes are written aside instead; empty when
// nothing is continued.
QString SchuelerLaufFortsetzen(const Laufpruefung& pruefung, const QString& undoPfad, bool auchFertig);
// A pupil the run finishes: its row "OK" until a step fails, moved in the
// plan, and the run-log line that says so.
void SchuelerFertigstellenBeginnen(PlanEintrag& e, Schuelerbericht& b);
// After its steps: what is still not where a finished run leaves it under
// `s` is a counted error of its row.
void SchuelerFertigstellenPruefen(const PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b);
// The row of such a pupil: its account in `klasseNeu`, the folders `rest`
// left behind, and that `vorigerLauf` ("die vorige Versetzung") is to be
// undone and made again.
QString SchuelerOrdnerZurueckgelassenText(const QString& klasseNeu, const QStringList& rest,
                                          const QString& vorigerLauf);
// The same for the profile and the version folders the journal names; when
// one of them cannot go back, those already moved return and the path stays.
QString SchuelerProfilRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                   const OrdnerRueckGrenzen& g = {});
