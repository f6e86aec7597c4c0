#pragma once
// The run of the bulk change of home paths, without widgets: for each user a
// new home folder from a pattern (created, the old data moved in, the
// inheritance reset, the rights set, a share made, the entries written), or,
// in the other mode, the home entries removed. The window hands over its
// settings and shows the run through HomepfadAnzeige.

#include "bulk/sammelanzeige.h"

#include <QSet>
#include <QString>
#include <QStringList>

enum class Homefreigabe { Keine, Normal, Versteckt };

struct HomepfadEinstellungen {
    bool anlegen = true; // false: the entries are removed
    QString muster;      // the path pattern (UNC)
    QString laufwerk = QStringLiteral("H:");
    bool datenuebernahme = false;
    bool userLimit = false;
    QString useranzahl = QStringLiteral("2"); // 1 to 99
    Homefreigabe freigabe = Homefreigabe::Versteckt;
    bool rechteSetzen = true;
    // The rights table: the user's right switch, the Administrator and its
    // switch, the access-group lines ("Gruppe\Recht").
    QString userRecht = QStringLiteral(" /change ");
    bool administrator = true;
    QString administratorRecht = QStringLiteral(" /full ");
    QStringList gruppen;
};

using HomepfadAnzeige = SammelordnerAnzeige;

struct HomepfadErgebnis {
    enum class Ende {
        Fertig,      // every user worked on, the summary shown
        Abgelehnt,   // the pattern was refused before any user (nothing changed)
        Abgebrochen, // cancelled before a user
        Angehalten   // a folder could not be created or given its rights: the run stopped
    };
    Ende ende = Ende::Fertig;
    int erfolg = 0;
    int fehler = 0;
    QString fehlertext;
};

// The columns of the result window.
QStringList HomepfadSpalten();

// The folder the users' folders of a path pattern lie below: the pattern up
// to its first placeholder, without a partial last part
// ("\\srv\Homes" for "\\srv\Homes\%username%"). Links below it are refused.
QString MusterBasis(const QString& muster);

// The run over the logins (not empty) with the settings. rechteSetzen may be
// switched on by the run (see HomepfadAnzeige::rechteAnhaken).
HomepfadErgebnis HomepfadeSetzen(const QStringList& logins, HomepfadEinstellungen& e,
                                 HomepfadAnzeige& anzeige);
