#pragma once
// The run of the bulk change of profile paths that gives every user a
// profile folder of his own, without widgets: the path from a pattern, the
// version folders asked for, the data of the old folders moved in (all of a
// user's folders or none), the rights, the new path entered.

#include "bulk/homepfadlauf.h"

struct ProfilpfadEinstellungen {
    QString muster; // the path pattern
    bool xp = false, v2 = true, v4 = false, v5 = true, v6 = true;
    bool datenuebernahme = true;
    bool rechteSetzen = true;
    // The rights table: the user's right, the group Administratoren and its
    // right, the access-group lines.
    QString userRecht = QStringLiteral(" /change ");
    bool administratoren = true;
    QString administratorenRecht = QStringLiteral(" /full ");
    QStringList gruppen;
};

// The columns of the result window.
QStringList ProfilpfadSpalten();

// The suffixes of the folders the settings ask for, in order ("" for the folder without one).
QStringList ProfilEndungen(const ProfilpfadEinstellungen& e);

// The run over the logins (not empty). Ende::Abgelehnt: the pattern was
// empty (its message shown). Ende::Angehalten: a folder could not be made.
HomepfadErgebnis ProfileAnlegenUndEintragen(const QStringList& logins, const ProfilpfadEinstellungen& e,
                                            SammelordnerAnzeige& anzeige);
