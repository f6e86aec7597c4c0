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

// What a run or an undo knows of a folder: gone, there and empty, there
// holding files, there (its content not asked), or unknown: a file server
// that does not answer or refuses the check or the listing proves neither,
// so neither takes "unknown" for done, moved, gone, empty or free.
struct Ordnersicht {
    enum Art { Weg, Leer, Belegt, Da, Unbekannt } art = Unbekannt;
    QString grund; // Unbekannt: the reason, as the server gave it
    bool weg() const { return art == Weg; }
    bool da() const { return art == Leer || art == Belegt || art == Da; }
    bool leer() const { return art == Leer; }
    bool belegt() const { return art == Belegt; }
    bool unbekannt() const { return art == Unbekannt; }
    // For the row: "<ordner> nicht prüfbar - <grund>".
    QString text(const QString& ordner) const;
};
// The folder `lokal` on `server` (or a UNC path): its presence, and with
// `inhalt` whether it holds anything. An empty path is gone. One question to
// the server, and one listing with `inhalt` when the folder is there.
Ordnersicht OrdnerSehen(const QString& lokal, const QString& server = {}, bool inhalt = true);

// Creates the folder with every missing parent: "OK", the error text of the
// last step when it failed, or empty when the folder existed already. A
// folder on the way the server does not answer for stops it before anything
// is made: "<ordner> nicht prüfbar - <grund>" (Ordnersicht::text), and
// `unbekannt` (if given) is set.
[[nodiscard]] QString OrdnerAnlegen(const QString& pfad, bool* unbekannt = nullptr);
// Creates the folder, its missing parents first; the error of the first step
// that fails (the drive or share missing: path not found). A folder the
// server does not answer for stops it as OrdnerAnlegen does, its text the
// error's.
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
// A target that is a link or junction, or has one on its way below `basis`
// (VerknuepfungAufPfad), is refused before anything is copied.
// When the copy fails, `grund` (if given) receives the copy's error text.
// A source or target the server does not answer for (or whose content it
// does not list) is a failure before anything is copied, `grund` its
// "<ordner> nicht prüfbar - <grund>".
[[nodiscard]] QString OrdnerVerschieben(const QString& quelle, const QString& ziel, const QString& basis = {},
                                        QString* grund = nullptr);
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

// The attribute bit of a link or junction (a reparse point) as every file
// server backend reports it in listings and attributeLesen.
inline constexpr int Verknuepfungsattribut = 1024;

// The first folder from below `basis` down to `pfad` (pfad included) that is
// a link or junction (a reparse point, attribute 1024, as the parent's
// listing shows it in every backend); empty when none is. A copy through it
// would land outside the base, and a later deletion would take the link and
// leave the copy. Folders that do not exist end the walk. Without a base, or
// for a path not below it, only `pfad` itself is judged; the base and what
// lies above it may be links (a school's own set-up).
// A parent on the way the server does not list proves nothing: the way is
// then not free, and `nichtPruefbar` names that folder and the reason.
struct Verknuepfungsbefund {
    QString link;          // the first link on the way
    QString nichtPruefbar; // "<ordner> nicht prüfbar - <grund>"
    bool frei() const { return link.isEmpty() && nichtPruefbar.isEmpty(); }
    // For the row: "Verknüpfung <link>", or the unlisted folder's text.
    QString text() const;
};
[[nodiscard]] Verknuepfungsbefund VerknuepfungAufPfad(const QString& pfad, const QString& basis = {});

// The rule of every run that moves a user's folder into a target, checked
// before anything is copied: a target that holds data is someone else's
// (nothing is written into it), and a target that is a link, or has one on
// its way below `basis`, leads elsewhere. Empty when the target may take the
// data; `zielDa` tells whether it existed (empty) before. A target the
// server does not answer for (or does not list) is refused with
// "<ziel> nicht prüfbar - <grund>": it may hold someone's data.
QString ZielordnerPruefen(const QString& ziel, const QString& basis, bool* zielDa);
// Removes what a failed or taken-back copy left in the target, so the data
// has one place again: the target as it was before (gone, or empty). A
// target the server does not answer for is a failure, its text
// "<ziel> nicht prüfbar - <grund>", and nothing is removed; a removal whose
// reply was lost counts as done only when the server shows the copy gone.
[[nodiscard]] DateiErgebnis TeilkopieEntfernen(const QString& ziel, bool zielWarDa);

// A user's folders moved as one (a home; a profile with its version
// folders), so that the data, and the path the run writes after it, stay
// together: every target checked (ZielordnerPruefen), every folder copied
// and checked, then the sources removed. When one of these fails, every
// folder goes back to its source. A later step that fails (the path cannot
// be written) calls zurueck().
struct Ordnerumzug {
    struct Teil {
        Teil(const QString& von, const QString& nach) : quelle(von), ziel(nach) {}
        QString quelle, ziel;
        bool zielDa = false;  // the target existed (empty) before
        bool kopiert = false; // a copy of it may lie in the target
    };
    QList<Teil> teile;
    QString basis; // the links check below it
    // Empty when every folder moved; otherwise the reason, and every folder
    // is back at its source (or the reason says where the data lie).
    [[nodiscard]] QString ausfuehren();
    // Every folder back at its source, the targets as they were. Empty when
    // done; otherwise where the data lie. A source or target the server does
    // not answer for keeps its copy: "Kopie in <ziel> bleibt: <ordner> nicht
    // prüfbar - <grund>".
    [[nodiscard]] QString zurueck();
};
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
