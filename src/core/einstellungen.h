#pragma once
// The settings file Kavrilon.ini (pairs of a key line in square brackets and a
// value line) and the settings variables it fills (Modul.Domaene, ...), and the
// user's secret store for passwords that no text file of the program may hold.

#include <QString>

// Fills the settings variables from the file. When the file does not exist
// (first start) it takes the values from the domain, writes the file and asks
// the user to check them. True when it was a first start. Below the program
// folder only the program's own file is read (see EigeneDateiLesen): a
// refused file is left as it is, the variables keep their values and the
// user is told the file, the reason and the command that mends it.
bool GrundeinstellungenEinlesen(const QString& pfad);

// Replaces the file whole with the settings variables: the 29 pairs of the
// first start, or with mitFensterpaaren the 31 pairs of the settings window.
bool GrundeinstellungenSchreiben(const QString& pfad, bool mitFensterpaaren);
// Replaces the file whole with the 29 pairs as the settings window saves them:
// the pairs of the first start, "[Terminalserver aktiv]" holding "1" or "0".
bool GrundeinstellungenSpeichern(const QString& pfad);

// Secret store: a per-user file that only its owner can read, outside the
// program folder. Keys are free texts; an unknown key reads as empty. The
// folder must be a real folder of the user with mode 0700 and the file a
// regular file of the user (never a link); otherwise nothing is read or
// written and GeheimnisFehler() says why.
QString GeheimnisLesen(const QString& schluessel, bool* vorhanden = nullptr);
// Stores the value (an empty value removes the key). False when it failed;
// then the store holds what it held before.
bool GeheimnisSpeichern(const QString& schluessel, const QString& wert);
// Why the last read or save failed; empty when it did not.
QString GeheimnisFehler();
// Path of the secret store; tests point it elsewhere (empty: the default place).
QString GeheimnisDateiPfad();
void GeheimnisDateiSetzen(const QString& pfad);
