#pragma once
// The runs of the bulk change of profile paths, without widgets. The first
// gives every user a profile folder of his own: the path from a pattern, the
// version folders asked for, the data of the old folders moved in (all of a
// user's folders or none), the rights, the new path entered. The second
// enters one shared folder (made and righted first) for all; the third
// empties every user's profile path.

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
    // The account Administrator and its right (the shared profile only).
    bool administrator = true;
    QString administratorRecht = QStringLiteral(" /full ");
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

// The columns of the shared profile's result window.
QStringList GemeinsamesProfilSpalten();

// The shared profile: the trimmed pattern is the folder, as typed. It and its
// ".V2" sibling (when asked for) are made and righted once, then entered as
// every user's profile path; the folder notes go into the first row.
// Ende::Abgelehnt: the path was empty or names a folder a run must not right
// for everyone (its message shown, nothing changed). Ende::Angehalten: the
// folder could not be made (no account changed).
HomepfadErgebnis ProfilGemeinsamEintragen(const QStringList& logins, const ProfilpfadEinstellungen& e,
                                          SammelordnerAnzeige& anzeige);

// The columns of the removal's result window.
QStringList ProfileintragSpalten();

// Empties the profile path of every user, after a question. Ende::Abgelehnt:
// the question was not answered Yes (its message shown, nothing changed).
HomepfadErgebnis ProfilEintraegeEntfernen(const QStringList& logins, SammelordnerAnzeige& anzeige);
