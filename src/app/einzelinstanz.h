#pragma once
// One running program per user and program folder: a second start brings the
// running one to the front and ends, so two runs never write one
// configuration at once.

#include <QString>

// True when this process is the only run: it then answers later starts.
// False when another run holds the program folder: that run has been asked
// to come to the front, and this process should end.
bool EinzigeInstanzSichern();

// What a second start does: asks the run that holds the program folder to
// come to the front. False when no run answered.
bool LaufendeInstanzVorholen();

// How often this run has been called to the front.
int EinzelinstanzVorgeholt();

// Gives up the claim (program end; tests).
void EinzigeInstanzFreigeben();

// The name under which the running program answers (per user and folder).
QString EinzelinstanzName();
