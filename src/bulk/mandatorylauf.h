#pragma once
// The run of the bulk change that makes roaming profiles mandatory or
// changeable again, without widgets: in the profile folder the account names
// and in its ".V2" sibling the hive file "ntuser.dat" is renamed to
// "ntuser.man", or back. A rename never overwrites: with both files present
// the user gets an error row and both stay.

#include "bulk/sammelanzeige.h"

#include <QString>
#include <QStringList>

struct MandatoryErgebnis {
    int erfolg = 0;
    int fehler = 0;
    QString fehlertext; // each error's text followed by a line break
};

// The columns of the result window.
QStringList MandatorySpalten();

// The run over the logins (not empty): verpflichtend renames "ntuser.dat" to
// "ntuser.man", otherwise back. Rows with icon 6 (done, with its notes) or 5
// (error); the closing messages are the caller's.
MandatoryErgebnis ProfileVerpflichtendSetzen(const QStringList& logins, bool verpflichtend,
                                             SammelordnerAnzeige& anzeige);
