#pragma once
// The script file of the logon-script wizard: where it goes (the logon share
// of the domain controller through the file-server layer, or the fallback
// folder below the program folder), and writing the table into it.

#include "platform/fileserver/dateiserver.h"

#include <QByteArray>
#include <QString>

// A UNC path goes through the domain's file servers, any other is a file on
// this disk.
bool SkriptdateiExistiert(const QString& pfad);
// Replaces the file whole with the bytes (a file on this disk through a
// temporary file and a rename; a server's file in one write), so a failed
// write never leaves a half-written script.
DateiErgebnis SkriptdateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// The target of a new wizard run for the file name (with ".vbs"): the file
// in the logon share, or in the fallback folder (created when missing) when
// the share cannot be reached. No file is written here; an existing file
// stays as it is. Sets Loginskript.Skriptdateipfad.
QString SkriptzielFestlegen(const QString& name);

// Writes the table into the file at the path: an existing file only after
// Yes to the overwrite question. On success says so and opens the file in
// the text editor; a failed write names path and error and opens nothing.
// True when the file was written.
bool SkriptSchreiben(const QString& LoginSkriptPfad);
