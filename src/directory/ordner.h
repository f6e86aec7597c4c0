#pragma once
// Folders on the file servers, by local path ("D:\Homes\x" on the computer the
// program runs on) or UNC path ("\\server\share\x"): create with missing
// parents, test for writing, move a tree (copy-tool semantics), delete, count
// and delete trees with the deletion statistics and the size warning.

#include "platform/fileserver/dateiserver.h"

#include <QDateTime>
#include <QString>

// Totals of the running deletion (the deletion windows set them to 0 at the
// start of a run and show them at its end); the operations only add.
struct LoeschStatistikDaten {
    qint64 Dateien = 0;
    qint64 Ordner = 0;
    qint64 Groesse = 0; // bytes
};
extern LoeschStatistikDaten LoeschStatistik;
// Ask before deleting large folders; the deletion windows set it from their
// option and hand it to PfadLoeschen, which may switch it off.
extern bool GroessenWarnung;

// Creates the folder with every missing parent: "OK", the error text of the
// last step when it failed, or empty when the folder existed already.
[[nodiscard]] QString OrdnerAnlegen(const QString& pfad);
// Creates the folder, its missing parents first; the error of the first step
// that fails (the drive or share missing: path not found).
DateiErgebnis OrdnerAnlegenRekursiv(const QString& pfad);
// True when a test subfolder can be created in the folder and deleted again.
// Only a folder this test created is ever deleted.
bool Schreibtest(const QString& pfad);
// True when the folder can be opened.
bool OrdnerErreichbar(const QString& pfad);
// Deletes the folder tree (read-only files stop it); one debug-log line.
void OrdnerLoeschen(const QString& pfad);
// Moves the folder tree to the target: "OK", "Fehler!", or empty when the
// source does not exist. Refuses a target inside the source and the other way
// round (compared as text, whatever the letter case). Debug-log lines for
// every branch; the copy tool's report is appended to Logs/Debug/Robocopy_log.txt.
// A target that held files before and is reported to hold files the source
// lacks ("extra files") is a failure: the source stays. When the copy is
// done and checked but the source cannot be removed, the result begins with
// OrdnerVerschiebenQuelleBleibt: the data is whole in the target, and the
// source may be partly gone.
[[nodiscard]] QString OrdnerVerschieben(const QString& quelle, const QString& ziel);
inline const QString OrdnerVerschiebenQuelleBleibt = QStringLiteral("Fehler! Quellordner nicht entfernt");
// A move in two steps, so a run can check several folders before it removes
// any. First the copy tool copies the tree without deleting anything; then
// every file of the source is looked for in the target (same size, same time
// of change). A file missing or different turns the result into a failure
// (Fehlgeschlagen, the file named in fehler). Same or nested folders (by path
// parts) are refused as fatal before anything is copied.
VerschiebeErgebnis OrdnerKopierenGeprueft(const QString& quelle, const QString& ziel);
// The second step: deletes the source tree (read-only files too); true when
// it is gone. One debug-log line.
[[nodiscard]] bool VerschiebungAbschliessen(const QString& quelle);
// Deletes every file of the tree last changed before the cut-off (folders
// stay) and adds them to LoeschStatistik. ebene only counts the depth.
void AlteDateienLoeschen(const QString& ordner, qint16 ebene, const QDateTime& grenze);
// Adds the tree's files, folders and bytes to LoeschStatistik, showing each
// file in the deletion wait window.
void DateienZaehlen(const QString& ordner);
// Deletes the folder tree (read-only files too) and adds to LoeschStatistik.
// With groessenWarnung the user is asked first about a large tree, and may
// switch further warnings of the run off (groessenWarnung becomes false).
void PfadLoeschen(const QString& ordner, bool& groessenWarnung);
