#pragma once
// The saved result list: one caption line and one line per row, values
// separated by ";", CR LF, in the encoding of the program's text files
// (AnsiDateiSchreiben). Also the shared save dialog.

#include <QList>
#include <QString>
#include <QStringList>

// A value as it goes into the list file: unchanged, unless it holds ";", a
// double quote or a line break; then it is quoted as in CSV ("" for ").
QString ProtokollWert(const QString& wert);

// The lines of the file: the captions, then each row's values (a row may hold
// fewer values than there are captions; it is written as it is).
QStringList ProtokollexportZeilen(const QStringList& spalten, const QList<QStringList>& zeilen);

// Replaces the file with the list. False when it cannot be written; then the
// file is unchanged.
bool ProtokollexportSchreiben(const QString& pfad, const QStringList& spalten,
                              const QList<QStringList>& zeilen);

// Makes the file readable and writable by its owner only before it is
// written (creating it empty when missing), so a replacement written through
// a temporary file takes the same rights.
bool NurEigentuemerVorbereiten(const QString& pfad);

// Save dialog shared by the windows that save files: title, filter ("*.txt",
// or pairs "Beschreibung|Muster|…"), initial folder and default extension
// (empty: `fensterStandard`). The extension is added when the chosen name has
// none. Returns the full path, empty when cancelled. Never asks before
// overwriting; the callers do.
QString FileSave(const QString& DlgTitel, const QString& Filter, const QString& IniDir,
                 const QString& DefaultExt, const QString& fensterStandard = QStringLiteral("txt"));
