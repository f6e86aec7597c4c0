#pragma once
// Import configuration files without windows: checking and reading a whole
// file into the configuration array, whole numbers read as a German system
// reads them, the field assignment line and the target of a save.

#include <QString>
#include <QStringList>
#include <optional>

// The lines of a configuration file when the whole file is usable: readable,
// its first line holding "Konfigurationsdatei" (case counts) and no NUL
// character anywhere (a file re-saved as UTF-16 holds them). Empty otherwise.
std::optional<QStringList> KonfigurationsdateiPruefen(const QString& pfad);

// Reads lines 2 to letzteZeile (at most 150) of a checked file into the
// configuration array; a shorter file leaves the later entries as they were.
// False (and the array unchanged) when the file is not usable or changed
// while being read.
bool ImportKonfigurationEinlesen(const QString& pfad, int letzteZeile = 150);

// A whole 32-bit number from a text as a German system reads it ("1.500",
// "2,5"): rounded to the nearest, halves to the even neighbour. Empty for an
// empty text, a text that is no number, or a value outside 32 bits.
std::optional<qint32> GanzzahlAusText(const QString& text);

// Line 8: the assigned column of target fields 1 to anzahl of the field
// assignment, each followed by ";" (at most 50 fields).
QString FeldzuordnungText(int anzahl);

// A short description of why the file could not be written.
QString SchreibfehlerBeschreibung(const QString& pfad);

// The save dialogs' target in the Config folder, with ".cfg" added to a
// name without an extension.
QString KonfigurationsdateiMitEndung(const QString& pfad);
