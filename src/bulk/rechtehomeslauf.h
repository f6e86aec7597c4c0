#pragma once
// The run of the bulk change of home-folder rights, without widgets: for each
// user the folder behind the home share is found (made when missing) and the
// fixed sequence of rights is set on it (homerechte.h).

#include "bulk/homepfadlauf.h"
#include "bulk/homerechte.h"

// The columns of the result window.
QStringList RechteHomesSpalten();

// The run over the logins (not empty); the table's settings without login.
// A home folder the guard refuses (a common share's folder, a drive root, a
// base folder) gets an error row and is left as it is; so does a home that is
// a drive path (it names a folder of another computer).
HomepfadErgebnis RechteHomesSetzen(const QStringList& logins, const HomeRechtetabelle& tabelle,
                                   SammelordnerAnzeige& anzeige);
