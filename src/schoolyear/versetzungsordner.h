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
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

#include <QString>

// True when the name may become one element of a folder path.
bool OrdnernameZulaessig(const QString& name);

// Why no folder of the pupil may be made below the base (no base given, or a
// login or, with class folders, a class that is no folder name); empty when
// one may.
QString SchuelerordnerVerboten(const QString& basis, const PlanEintrag& e, bool klassenordner);

// A base folder with one "\" at its end, ready for a folder name; an empty
// base stays empty (no base: the callers refuse to build folders below it,
// rather than below the root of the local drive).
QString MitBackslash(const QString& pfad);

// Two paths naming the same folder: equal as text, or the same server and
// local folder as the file servers resolve them.
bool GleicherOrdner(const QString& a, const QString& b);

// A home directory that is a share root (\\server\share alone): its server
// and share name.
bool FreigabewurzelZerlegen(const QString& pfad, QString* server, QString* name);

// The local path on the server behind a UNC folder: the base share's folder
// and the rest; the server goes to `server`.
QString UncLokalerPfad(const QString& ordner, QString* server);

// The folder a moved folder goes into.
void ElternordnerAnlegen(const QString& ordner);

// Deletes the files older than the date text ("dd.MM.yyyy") below the
// folder, with the run-log line; a bad date or a missing folder gets a line
// of its own instead.
void AlteDateienNachDatumLoeschen(const QString& ordner, const QString& datum, Schuelerbericht& b);

// The pupil's home: HomeAlt and HomeNeu of the record, the folder moved or
// created, old files deleted, the share made anew, HomeDirectory written.
// With rechteNeu the home folder gets the rights table built for the pupil.
void SchuelerHomeVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b);

// The pupil's profile by the kind chosen: none, the common one, or the
// pupil's own folder with its version folders and rights.
void SchuelerProfilVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b);

// The class groups below the target root: created in their container or
// moved there. Protected groups are left alone.
void KlassengruppenAnlegen(const QString& zielwurzel, const VersetzungEinstellungen& s,
                           KlassengruppenEinstellung& g, Schuelerbericht& b);

// The class exchange folders of the planned new classes with rights and share.
void KlassentauschverzeichnisseAnlegen(const VersetzungEinstellungen& s, Schuelerbericht& b);
