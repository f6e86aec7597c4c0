#pragma once
// The folder steps of a promotion, without widgets: each takes the settings
// value and a report target, so the run, its undo and the class move share
// them. The home step moves (or creates) a pupil's home folder below the new
// base folder, replaces its own home share and writes HomeDirectory; the
// profile step does the same for the profile and its version folders with
// the rights; the two phases before the pupils make the class groups and the
// class exchange folders.
//
// Paths that come from a plan file stay below their base folder: a class or
// login name holding \ / : * ? " < > | or being "." or ".." gets no folder,
// share or rights. A home or profile path the file servers cannot resolve is
// left as it is. Old and new location are compared as server and local
// folder, so a folder is never moved onto itself.

#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungslauf.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A base folder with one "\" at its end, ready for a folder name; an empty
// base stays empty (no base: the callers refuse to build folders below it,
// rather than below the root of the local drive).
QString MitBackslash(const QString& pfad);

// Two paths naming the same folder: equal as text, or the same server and
// local folder as the file servers resolve them (a drive share "X$" read as
// the drive). The promotion and the comparison both decide by this whether a
// pupil's folder is already in place.
bool GleicherOrdner(const QString& a, const QString& b, Freigabenstand* stand = nullptr);

// A home directory that is a share root (\\server\share alone): its server
// and share name.
bool FreigabewurzelZerlegen(const QString& pfad, QString* server, QString* name);
// Whether a share name is the pupil's own: the login, or the login and "$".
bool EigenerFreigabename(const QString& name, const QString& login);
// A share root named after the pupil (FreigabewurzelZerlegen and EigenerFreigabename).
bool EigeneFreigabewurzel(const QString& pfad, const QString& login, QString* server, QString* name);

// The local path on the server behind a UNC folder: the base share's folder
// and the rest; the server goes to `server`. With the step's `stand` the
// share comes from its listing.
QString UncLokalerPfad(const QString& ordner, QString* server, Freigabenstand* stand = nullptr);

// Server and local folder of a path as the file servers resolve it; false
// when it cannot be resolved. `freigabe` gets the share the path was
// resolved through (none for a local path), for a step that asks about that
// share again. With the step's `stand` the share comes from its listing.
bool OrdnerAufloesen(const QString& pfad, QString* server, QString* lokal,
                     std::optional<Freigabe>* freigabe = nullptr, Freigabenstand* stand = nullptr);

// The folder a moved folder goes into: empty when it is there, else the
// error text.
[[nodiscard]] QString ElternordnerAnlegen(const QString& ordner);

// Deletes the files older than the date text ("dd.MM.yyyy") below the
// folder, with the run-log line; a bad date or a missing folder gets a line
// of its own instead.
void AlteDateienNachDatumLoeschen(const QString& ordner, const QString& datum, Schuelerbericht& b);

// The pupil's home through the step the comparison uses as well
// (SchuelerHomeSchritt, every change journalled through the report); with
// rechteNeu the home folder gets the rights table built for the pupil.
void SchuelerHomeVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b);

// The pupil's profile through the shared step (class folders as the homes
// have them), then the rights of the profile and its version folders.
void SchuelerProfilVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b);

// The rights table built for the pupil (once) set anew on its folders (on
// profile folders with the login alone when so set); each failure an error
// in the pupil's row. Used by the run and by its undo for the folders it
// gives back; a folder noted in `aufschub` takes its inheritance anew in its walk.
void VersetzungOrdnerrechteSetzen(const QString& login, const QStringList& ordner, bool profil,
                                  const VersetzungEinstellungen& s, Schuelerbericht& b,
                                  VererbungAufschub* aufschub = nullptr);

// The class-group prefix of the settings: the custom prefix of the
// configuration when the window holds one, otherwise by the prefix option.
QString VersetzungsKlassengruppenPraefix(const VersetzungEinstellungen& s);

// With neither class OUs nor a container for the class groups: the
// container the import put them in, from an existing class group of the
// plan's classes (into g.importContainer).
void KlassengruppenImportContainer(KlassengruppenEinstellung& g, const QString& praefix,
                                   const QList<PlanEintrag>& plan);

// The class groups below the target root: created in their container or
// moved there (with no container they stay where they are). Protected
// groups are left alone. The groups made go to g.angelegt. A group about to
// move is journalled first (written through b before the move): its old
// place as "gruppe.verschoben.<name>", its GUID (GruppeGuidSchluessel) and
// its place after the move (GruppeZielSchluessel); no line, no move.
inline const QString GruppeZielSchluessel = QStringLiteral("gruppe.ziel.");
// A group about to be made is journalled first as well: its place as
// "gruppe.begonnen.<name>" before it is made, "gruppe.angelegt.<name>" and
// its GUID once it is; no line, no group.
inline const QString GruppeBegonnenSchluessel = QStringLiteral("gruppe.begonnen.");
void KlassengruppenAnlegen(const QString& zielwurzel, const VersetzungEinstellungen& s,
                           KlassengruppenEinstellung& g, Schuelerbericht& b);

// A promoted pupil joins the new class group (made where missing) and then
// leaves the old one, by the settings' prefix, through the class-group step
// every run shares (SchuelerKlassengruppeFolgen): a refused join leaves the
// pupil in the old group; each change is journalled, a change that fails is
// a counted error with its line.
// The change read before the pupil's first change (the account's move):
// its values and steps go into the pupil's line with the account's intent,
// and the change acts on what was read then.
// A run that finishes the last run's pupil hands the groups that run's line
// names by GUID (`letzte`): the change reads and acts on those groups,
// wherever they are now and whatever their names, under the forward guard
// (KontoschrittArt::gruppeAltGuid); a group gone is never made again by name.
struct KlassengruppenWechsel {
    bool gelesen = false;
    QString alt, neu, neuPfad;
    bool raus = false, schon = false;
    AdsObjekt gruppe;
    unsigned schritte = 0; // VsGruppeRaus, VsGruppeRein
    KlassengruppenGuids letzte;
};
KlassengruppenWechsel SchuelerKlassengruppeVorhaben(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                                    KlassengruppenEinstellung& g, Schuelerbericht& b,
                                                    const KlassengruppenGuids& letzte = {});
void SchuelerKlassengruppeWechseln(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                   KlassengruppenEinstellung& g, Schuelerbericht& b,
                                   KlassengruppenWechsel w = {}, const KlassengruppenGuids& letzte = {});

// What the directory proved of a run for VersetzungAngelegtesZurueck: the
// containers its class groups and class OUs may lie in with its start time,
// and the names of its own class groups.
struct AngelegtesNachweis {
    Laufgrenzen gruppen; // class OUs, the group container, the roots
    Laufgrenzen ous;     // the school-year roots
    QStringList klassengruppen;
    // The bases of the undo's settings below which the run made folders
    // (homes, profiles, class exchange folders): a folder or share a line
    // names as made goes only when it is one the run makes there.
    QStringList ordnerBasen, tauschBasen;
};
// After an undo: the class groups the run moved go back, and the class
// groups and class folders it made go when they are empty again (as the
// journal lines name them). A group or OU is touched only when it carries
// the GUID the run journalled, is one of the run's own (a class group of its
// classes, below its containers) and not protected; deleted only when the
// run made it and it is not older than the run. Each refusal is a counted
// error with its line.
// An object a run journalled by its path before making it, with no outcome
// (the run ended in between): maybe made. The object now at `pfad` is the
// run's own only when it is of `klasse`, was made since the run's start by
// the domain controller's clock (whenCreated) and lies below the run's
// roots unprotected (RueckgaengigObjektVerweigert). Empty with it in `o`
// when it is; empty with `o` unbound when the directory says there is none
// (the run did not reach it); else the reason it stays (a failed read too).
QString VielleichtAngelegtPruefen(const QString& pfad, const QString& klasse, const Laufgrenzen& g,
                                  AdsObjekt& o);
// Deletes `o`, an object a run made (with `blatt` as a leaf, through its
// parent: whatever is in it after all keeps it). A failed reply with the
// object gone (the directory answers "no such object" at its place, or
// another object stands there) is a deletion all the same. Empty when it is
// gone, else the reason.
[[nodiscard]] QString AngelegtesLoeschen(AdsObjekt& o, bool blatt = false);

void VersetzungAngelegtesZurueck(const QList<Versetzungsjournal>& journale, const AngelegtesNachweis& n,
                                 Schuelerbericht& b);

// The class exchange folders of the planned new classes with rights and share.
// Each change goes into the run's line through `b` before it is made (a
// line that cannot be written ends the phase, b.journalGestoert()): a folder
// as KlassenordnerSchluessel + TauschordnerArt + class ("server|local
// folder"), its rights as TauschrechteSchluessel + class ("server|local
// folder|SID=right before,...", see TauschrechteZurueck), a share as
// TauschfreigabeSchluessel + class ("server|name|local folder").
inline const QString TauschordnerArt = QStringLiteral("tausch.");
inline const QString TauschfreigabeSchluessel = QStringLiteral("tauschfreigabe.");
inline const QString TauschrechteSchluessel = QStringLiteral("tauschrechte.");
// Returns its failures (each counted in b.fehler and logged): they are no
// pupil's, so the run counts them in its total and names them in its closing
// message. A folder that was not made gets no rights or share.
[[nodiscard]] QStringList KlassentauschverzeichnisseAnlegen(const VersetzungEinstellungen& s, Schuelerbericht& b);
// Whether a class of the pupils a run of the plan took to their new class
// already lacks its exchange folder, its rights or its share (read only): a
// run made again then makes them, continuing the run that left them.
bool KlassentauschverzeichnisseOffen(const VersetzungEinstellungen& s);
// The exchange share of such a journal value deleted when it still serves
// that folder, and it is a class share the run makes (AngelegteFreigabeGesperrt
// below `basen`, the exchange bases of the undo's settings); on a folder the
// run made (one of `angelegteOrdner`, "server|local folder") only once that
// folder is empty, on one there before the run whatever it holds. A refusal
// is logged. Returns false when the share was refused or could not be deleted.
bool TauschfreigabeZurueck(const QString& wert, const QStringList& basen, const QStringList& angelegteOrdner,
                           const std::function<void(const QString&)>& log);
// The journal value of the rights a run is about to set on a folder (an
// exchange folder, a pupil's home there before the run) for `trustees`:
// "server|local folder|SID=right,...|inheritance" with what a folder there
// before the run held for each trustee by SID ("S-1-...=2+": its own entry,
// "+" inherited further; "S-1-...=-": none) and whether it was protected
// ("g") or inherited from its parent ("v"), then (when any) "|" and the own
// entries the folders and files below held for those trustees
// ("relative path>S-1-...=2+,..." joined by "<"), as the rights set on the
// folder replace them there too; "server|local folder|" for a folder the run
// made (its rights go with it). Nothing, with the reason in
// `grund`, when the folder or a trustee cannot be read: then no right may be set.
std::optional<QString> OrdnerrechteVorherLesen(const QString& ordner, const QStringList& trustees, bool vorhanden,
                                               QString* grund);
// The rights of such a journal value (TauschrechteSchluessel, a comparison's
// "Rechte gesetzt" line) given back: on a folder there before the run, each
// trustee the run set (by SID) gets the own entry it had, or none, on the
// folder and on what lies below it, and a folder that inherited before
// inherits again; a folder the run made or one
// gone is left. Only on a folder of the kind the run makes there: a class
// folder right below one of `basen` (the exchange bases of the undo's
// settings), or one of `eigeneOrdner` ("server|local folder", the homes of
// the run's new pupils); any other folder is refused with its reason. The
// outcome is logged. Returns false when refused or a right could not be
// read or set.
bool TauschrechteZurueck(const QString& wert, const QStringList& basen,
                         const std::function<void(const QString&)>& log, const QStringList& eigeneOrdner = {});
