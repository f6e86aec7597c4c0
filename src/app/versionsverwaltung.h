#pragma once
// Version bookkeeping in the per-user program settings (application
// "Kavrilon", sections "Version" and "Pfade"; the updater reads the same
// file) and the take-over of an older version's settings files at the first
// start after an update.

#include <QString>

// A value of the per-user program settings; empty when it is missing.
QString ProgrammeinstellungLesen(const QString& abschnitt, const QString& schluessel);
// Writes the value; false when the settings file could not be written.
bool ProgrammeinstellungSchreiben(const QString& abschnitt, const QString& schluessel, const QString& wert);

// The program's major, minor and revision numbers joined by "." ("1.0.6").
QString Versionsnummer();

struct VersionsErgebnis {
    bool uebernommen = false; // the older version's files were taken over
    QString alteVersion;      // the stored version text when they were
};

// Runs the bookkeeping of one start: the new-installation message, the
// take-over question after an older version and the take-over itself, then
// records version, creation date of the program file, version number and
// program folder.
VersionsErgebnis VersionsverwaltungAusfuehren(const QString& erstelldatum);
