#pragma once
// What an undo may do with the values it reads back from its journal: the
// file lies in a program folder that others may be able to write, so each
// value is checked against what the run could have done before the undo acts
// on it. Every check gives an empty text when the step is allowed, otherwise
// the reason, which the caller names in the pupil's row and log; it then
// leaves that step undone.

#include "directory/importakte.h"
#include "directory/ordner.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class AdsObjekt;
struct VersetzungEinstellungen;

// A class group the undo puts a pupil back into or takes one out of: only
// the run's own class groups, `praefix` + one of `klassen` (the classes the
// run journalled for the pupil), never a well-known or protected group.
QString RueckgaengigGruppeVerweigert(const QString& gruppe, const QString& praefix,
                                     const QStringList& klassen);

// An account the comparison undo deletes: only from a line with the journal
// columns (`journal`) whose steps say the run made it (`angelegt`), and only
// an account (its distinguished name) below the run's container for new
// pupils (`container`, ADsPath or DN).
QString RueckgaengigKontoLoeschenVerweigert(bool journal, bool angelegt, const QString& kontoDn,
                                            const QString& container);

// A pupil's home share that an undo deletes or makes again: named `login` or
// `login$`, its folder (`ordner`, local on `server` or UNC; empty: the
// share's own folder) the pupil's own folder strictly below one of `basen`.
// `rechte` are the share rights to give it ("right:trustee|..." as the run
// journals them): each trustee must be the pupil or one of `gruppen` (the
// groups the settings name); everyone may read or have the full access a
// share the program makes starts with.
QString RueckgaengigFreigabeVerweigert(const QString& server, const QString& name, const QString& ordner,
                                       const QString& login, const QStringList& basen,
                                       const QString& rechte = {}, const QStringList& gruppen = {});

// The groups the settings name for a pupil's folders: the access groups of
// the rights rows and, when chosen, the Administrators.
QStringList RueckgaengigRechtegruppen(const VersetzungEinstellungen& s);

// Folders as a run and its undo see them: Ordnersicht and OrdnerSehen
// (directory/ordner.h).

// An undo's deletion of a folder its run made (`lokal` on `server`, or UNC):
// only when it is there and empty and AngelegterOrdnerGesperrt (`basen`,
// `login`) allows it. A failed reply with the folder gone and its parent
// there (the server answers) is a deletion all the same.
struct RueckgaengigOrdnerloeschung {
    // Unbekannt: the server did not answer whether it is there or empty.
    enum Art { Weg, Belegt, Geloescht, Verweigert, Unbekannt, Fehler } art = Fehler;
    QString grund; // Verweigert, Unbekannt, Fehler: the reason for the row
};
RueckgaengigOrdnerloeschung RueckgaengigAngelegtenOrdnerLoeschen(const QString& lokal, const QString& server,
                                                                 const QStringList& basen,
                                                                 const QString& login = {});

// ---------------------------------------------------------------- proof from the directory

// One object a run journalled: its ADsPath or DN at undo time, the GUID the
// run journalled (GuidText of its objectGUID), whether the run
// created it.
struct RueckgaengigObjekt {
    QString pfad;
    QString guid;
    bool angelegt = false;
};

// What the run may have touched: its roots (school-year roots and the class
// OUs of that run, DNs or ADsPaths) and its start time (the domain
// controller's clock, UTC, from the run's own line of its verified file).
struct Laufgrenzen {
    QStringList wurzeln;
    QDateTime start;
    // The starts of the run and of the runs it continued (a run cut off and
    // run again): a note any of them wrote is the run's own.
    QList<QDateTime> starts;
    // The class OUs the run journalled, found by their GUIDs: the DN now
    // (AdsDnSchluessel) -> the class as the run named its OU.
    QMap<QString, QString> klassen = {};
};

// Empty when the undo may act on the object; otherwise the reason for the
// row: the object must exist and carry `guid`, lie below one of `wurzeln`
// and not be protected (a well-known or critical object, adminCount set, a
// member of a privileged group directly or through nesting). With
// `loeschen` it must also be journalled as created (`angelegt`) and its
// whenCreated not older than `start`.
QString RueckgaengigObjektVerweigert(const RueckgaengigObjekt& o, const Laufgrenzen& g,
                                     bool loeschen = false);

// ---------------------------------------------------------------- the run's note
// A run writes its start into the note it leaves in the description of every
// account it moves or makes. The note is the run's text, never a proof: it
// only tells whether the description is still the one the run wrote.

// The description of the account at `pfad` (empty when it cannot be read).
QString RueckgaengigBeschreibung(const QString& pfad);
// Whether `beschreibung` holds the note of a move from `alt` into `neu` by
// the run begun at `start` (UTC), written by the local clock of whichever
// time zone the run had; with no start (a file of the older format, without
// the run's own line) the note of such a move at any time.
bool RueckgaengigVersetzungsvermerk(const QString& beschreibung, const QDateTime& start, const QString& alt,
                                    const QString& neu);
// The same for a run and the runs it continued: a note of any of their
// starts (an empty list: the note at any time).
bool RueckgaengigVersetzungsvermerk(const QString& beschreibung, const QList<QDateTime>& starts,
                                    const QString& alt, const QString& neu);
// Whether `beschreibung` holds an undo's note of the way back from `neu`
// into `alt` (an undo writes it by this computer's clock, so its time proves
// nothing of the run).
bool RueckgaengigRueckvermerk(const QString& beschreibung, const QString& alt, const QString& neu);
// The ADsPath of the object below `basis` (ADsPath or DN) that carries
// `guid`; empty when none. When the search or the read of the object found
// fails for another reason than "no such object" (a server gone, busy or
// refusing), `fehler` gets "nicht lesbar - " and the reason, as nothing
// proves there is none: the caller keeps the object as not taken back,
// named and counted, never passed over.
QString RueckgaengigPfadDerGuid(const QString& guid, const QString& basis, QString* fehler);
// The class group a line names, bound in `g`: the object carrying `guid`
// (the run journalled it) wherever it is now, or, a line without one, the
// group with exactly the account name `name`. Empty when bound or when
// there is none (`g` unbound); otherwise "nicht lesbar - " and the reason of
// the failed search or read.
QString RueckgaengigGruppeLesen(const QString& name, const QString& guid, AdsObjekt& g);

// The class-group prefixes the program's options know ("", "Klasse",
// "lg_", "gg_", and the configured one): the only prefixes an undo takes
// from a journal.
QStringList RueckgaengigKlassenpraefixe();

// The row's note when an undo kept a description the administrator wrote
// after the run.
inline const QString RueckgaengigBeschreibungBehalten =
    QStringLiteral("Beschreibung nach dem Lauf geändert - behalten");

// A line without a GUID (an older journal) proves nothing: the undo may act
// on the object only below `wurzeln` and when it is not protected, and never
// deletes it. Empty when allowed, otherwise the reason.
QString RueckgaengigAltesObjektVerweigert(const QString& pfad, const Laufgrenzen& g);
// Whether `pfad` (ADsPath or DN) lies below one of the roots of `g`; with
// `wurzelSelbst` a root itself counts too (a target container of a move).
bool RueckgaengigInnerhalb(const QString& pfad, const Laufgrenzen& g, bool wurzelSelbst);

// Whether `klasse` is the class of the container `ou` (ADsPath or DN) of the
// run: an OU directly below a root carrying the class's name that is a
// class OU (IstKlassenOU: none of the domain's own containers), or `ou` is a
// root itself (a run without class OUs).
bool RueckgaengigKlasseDerOU(const QString& klasse, const QString& ou, const Laufgrenzen& g);

// A school-year root of a run (ADsPath or DN) that its undo may work below:
// an OU of the domain that carries `guid` and is not protected, or, when
// `domaeneErlaubt` (the run itself named it as its root), the domain's own
// root carrying `guid`. Empty when allowed, otherwise the reason.
QString RueckgaengigWurzelVerweigert(const QString& pfad, const QString& guid, bool domaeneErlaubt);

// The GUID text of the object at `pfad` (ADsPath or DN); empty when it
// cannot be bound.
QString RueckgaengigGuid(const QString& pfad);
// Binds the object at `pfad` (ADsPath or DN) in `o` to learn whether it is
// there: `o` bound when it is; unbound with an empty answer only when the
// directory says there is no such object. Any other failed read (a server
// busy or gone) proves neither: `o` unbound, the answer its reason.
QString RueckgaengigBinden(const QString& pfad, AdsObjekt& o);
// The account a run's line announced by its login at `pfad` (ADsPath or DN)
// before it was made, as the run that finishes it and the undo look for it:
// `da` when an account stands there, `guid` its GUID when it is the one of
// that login; `grund` names why it cannot be taken as that account (not
// readable, another login), empty when it is or when nothing stands there.
struct AngesagtesKonto {
    bool da = false;
    QString guid;
    QString grund;
};
AngesagtesKonto RueckgaengigAngesagtesKonto(const QString& pfad, const QString& login);
// The same for an undo's read of an object its run made, moved or may have
// made: empty when bound or when there is no such object (nothing to take
// back); otherwise "nicht lesbar - " and the reason, and the caller keeps
// the object as not taken back, named and counted.
QString RueckgaengigLesen(const QString& pfad, AdsObjekt& o);
// The time a run journals as its start: the directory's own clock
// (RootDSE currentTime) where it gives one, else this computer's (UTC).
QDateTime RueckgaengigLaufstart();

// ---------------------------------------------------------------- the run's frame
// What a root was to the run: where it took its pupils from, where it put
// them, or both (one root, or a file that does not say).
enum class Laufrolle { Beide, Quelle, Ziel };

// The frame of the run being undone comes from its verified undo file alone:
// the roots it journalled, found again by their GUIDs (a root renamed or
// moved since, next year's roots set in the planner, a restart with no or an
// older saved state change nothing), and its start. Never from a window's
// state or the settings of the day.
struct Laufwurzel {
    QString pfad; // DN or ADsPath as the run journalled it
    QString guid; // its objectGUID as the run journalled it (empty: an older file)
    Laufrolle rolle;
};

// The class OUs a run moves pupils into or out of, in its own line by
// number: "klassenou.<n>" the OU's DN, "klassenou.guid.<n>" its objectGUID.
inline const QString KlassenOUSchluessel = QStringLiteral("klassenou.");
inline const QString KlassenOUGuidSchluessel = QStringLiteral("klassenou.guid.");
// Adds the class OU `ou` (ADsPath or DN) with the GUID it carries now,
// unless `werte` names it already. True when added.
bool RueckgaengigKlassenOUEintragen(QMap<QString, QString>& werte, const QString& ou);
// The class OUs `werte` names (a merged file: those of every run).
QList<Laufwurzel> RueckgaengigKlassenOUs(const QMap<QString, QString>& werte);

class Laufrahmen {
public:
    Laufrahmen() = default;
    // `weitere`: the starts of the later runs that continued the one begun
    // at `start`.
    Laufrahmen(const QList<Laufwurzel>& wurzeln, const QDateTime& start,
               const QList<QDateTime>& weitere = {});

    // The roots found (their current DNs) and the start.
    Laufgrenzen grenzen() const;
    const QDateTime& start() const { return m_start; }
    // The valid starts of the run and the later runs that continued it.
    QList<QDateTime> starts() const;
    // The roots the undo cannot work below, each with its reason.
    const QStringList& fehler() const { return m_fehler; }
    // Where an object the run journalled at or below one of its roots (DN or
    // ADsPath) is now: the root's current DN and the part below the DN the
    // run journalled. Empty when it lies below none of the roots found.
    QString jetzt(const QString& pfad) const;
    // The same as an ADsPath on the domain's server; empty when none.
    QString jetztPfad(const QString& pfad) const;
    // Whether an object as the run journalled it (DN or ADsPath) lies at or
    // below a root that was `rolle` to the run (the deepest root holding it).
    bool inRolle(const QString& pfad, Laufrolle rolle) const;
    // The class OUs the run journalled with their GUIDs: each found by its
    // GUID wherever it is now below the roots (renamed since); jetzt() then
    // gives that place for the DN the run journalled, and nothing when no
    // object below the roots carries the GUID. Call after the roots.
    void klassenOUsSetzen(const QList<Laufwurzel>& ous);
    // The GUID the run journalled for the class OU `pfad` (empty: none).
    QString klassenOUGuid(const QString& pfad) const;
    // Why the class OU `pfad` of the run could not be looked up (a failed
    // search or read: not known to be gone); empty when it was.
    QString klassenOUFehler(const QString& pfad) const;

private:
    // The index of the deepest root at or above `dn` (as journalled); -1: none.
    qsizetype wurzelVon(const QString& dn) const;

    QStringList m_journal, m_jetzt; // DNs as journalled and now, parallel
    QList<Laufrolle> m_rollen;      // parallel to them
    // The class OUs: DNs as journalled (keys), now (empty: not found), their
    // GUIDs and the class names as journalled, parallel.
    QStringList m_ouJournal, m_ouJetzt, m_ouGuid, m_ouKlasse, m_ouFehler;
    QDateTime m_start;
    QList<QDateTime> m_weitere;
    QStringList m_fehler;
};

// Where an account of a line stands, and the way the undo may take.
struct RueckgaengigKontolage {
    enum Art { Verweigert, Versetzt, Zurueck } art = Verweigert;
    QString pfad;  // the account's ADsPath now
    QString grund; // Verweigert: the reason for the pupil's row
};
// The account of a line, still where the run left it: found by the GUID the
// line names anywhere in the domain (a line without one, of an older file:
// by `login`), the account of `login`, not protected; its container the
// line's new class OU (`ouNeu`, as the run journalled it, found through the
// frame: by its GUID where the run journalled one, renamed since or not) --
// or the old one (`ouAlt`) already, an undo done before. The way
// back passes the forward run's account guard with the roots as its sources
// and targets (one rule both ways, nested class OUs included). A pupil moved
// by hand since is refused with the place it is in now. A line that names a
// move has its new class OU below the run's target root and its old one
// below its source root: the run put no pupil anywhere else.
RueckgaengigKontolage RueckgaengigKontoFinden(const QString& guid, const QString& login, const QString& ouAlt,
                                              const QString& ouNeu, const Laufrahmen& r,
                                              bool wurzelAlsKlasse);

// The class groups a run may have made, moved or changed, by name: each of
// `praefixe` (the run's class-group prefix as its lines name it) with each
// of `klassen` (the classes of its lines) and of the class OUs below its
// target root `ziel` (its group step makes one for each). A group step of
// an undo acts only on one of these that is not protected.
QStringList RueckgaengigKlassengruppen(const QStringList& praefixe, const QStringList& klassen,
                                       const QString& ziel);

// Where a run's class groups live, one rule for a run's group steps and their
// undos: directly in a container of `orte` (the class groups' container of
// the settings, the one the import put them in; DNs or ADsPaths), in a class
// OU at or below a root of `wurzeln` (the run's school years), or, with
// `domaenenContainer`, directly in a container of the domain (CN=Users, where
// a class group without a container of its own is made).
struct Klassengruppenorte {
    QStringList orte, wurzeln;
    bool domaenenContainer = false;
    // Whether any place is named: without one there is no rule to apply.
    bool gesetzt() const { return !orte.isEmpty() || !wurzeln.isEmpty(); }
};
// Empty when the group at `pfad` (ADsPath) lies in one of the places;
// otherwise the reason, naming the group's DN (a group of the same name in
// another school's OU or a foreign container is never a class group of the run).
QString KlassengruppenortVerweigert(const QString& pfad, const Klassengruppenorte& o);
// The places of a run's class groups, one rule for a run and its undo: the
// containers named (empty ones left out), the class OUs below `wurzeln`, and
// with `domaenenContainer` a container of the domain (where old groups stay).
Klassengruppenorte KlassengruppenorteDesLaufs(const QStringList& container, const QStringList& wurzeln,
                                              bool domaenenContainer);

// ---------------------------------------------------------------- what is left of a run
// An object a run announced beside its pupils' steps (made, begun only,
// moved), as the undo reads it from the run's file.
struct Laufobjekt {
    // Gruppe, OU: made by the run (`begonnen`: journalled by its place
    // before it was made, no outcome); Verschoben: a group moved out of
    // `alt`; Freigabe: "server|name|folder" in `pfad`; Ordner: the folder
    // `pfad` on the server `alt`.
    enum Art { Gruppe, OU, Verschoben, Freigabe, Ordner } art = Gruppe;
    QString pfad = {};
    QString guid = {};
    QString alt = {};
    bool begonnen = false;
};
// Whether any of `objekte` is still as the run left it, so the run is not
// taken back whole: a group or OU it made still there (by its GUID; one
// begun only: the object at its place made since the run's start within
// `g`), a group it moved not back in its old place, an exchange share it
// made still serving its folder, a folder it made still there and empty (the
// undo deletes it; `basen` the bases it deletes below). A directory or
// server that does not answer proves nothing gone: counted as left.
bool RueckgaengigObjekteUebrig(const QList<Laufobjekt>& objekte, const Laufgrenzen& g,
                               const QStringList& basen);
