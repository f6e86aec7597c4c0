#pragma once
// Log files that are no one else's to read.

#include <QString>
#include <QStringList>

// Makes sure the log file exists without writing into it: a missing file is
// created readable by its owner and the owner's group only (0640), or by the
// owner alone (0600) with `geheim`, for logs that hold passwords; an existing
// file wider than that is narrowed. False when the file cannot be created.
bool LogdateiAnlegen(const QString& pfad, bool geheim = false);

// Makes the folder the owner's alone (0700): with `anlegen` a missing folder
// is made so (its parents as usual); an existing one of this user is
// narrowed. False when it is no folder, a link, another user's (left as it
// is), or missing and to be made but could not be.
bool OrdnerNurFuerEigentuemer(const QString& ordner, bool anlegen);

// Prepares a file that holds passwords before it is written through a
// temporary file (which then keeps the mode): the file is made the owner's
// alone (0600; created empty when missing, a wider one narrowed), and its
// folder too (0700) when that lies below the program folder; folders chosen
// elsewhere keep their rights. `neu` tells whether the file was created here.
bool GeheimeDateiVorbereiten(const QString& pfad, bool* neu = nullptr);

// Writes the lines like AnsiDateiSchreiben into a file prepared so; a file
// this call created is removed again when the write fails.
bool GeheimeTextdateiSchreiben(const QString& pfad, const QStringList& zeilen);

// Appends "<stamp> - <text>" to the debug log without a message box (for a
// refusal the user is told of elsewhere; the Logs/Debug folder is made when
// missing).
void DebuglogStill(const QString& text);
