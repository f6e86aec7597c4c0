#pragma once
// Creating one user object in a container and writing its naming, class,
// birth-date, path and display attributes, each committed on its own.

#include <QString>

// Creates the user "CN=<login>" in the container (an ADsPath; empty: the
// domain root) and switches the account on. Result: "OK"; the error number
// (decimal) of the first failing attribute write or later step; an empty text
// when a user with this login name already exists in the domain. Empty inputs
// leave their attributes unset. The password, the account flags, folders and
// groups are the caller's. `modus` 0 creates only; `loginskript` is not used.
// `gemacht` tells whether this call made the object, also when a later step
// failed and left it half-made.
[[nodiscard]] QString User_anlegen(qint16 modus, const QString& container, const QString& loginname,
                                   const QString& vorname, const QString& nachname,
                                   const QString& beschreibung, const QString& profilpfad,
                                   const QString& homepfad, const QString& homelaufwerk,
                                   const QString& geburtsdatum, const QString& anzeigenamenmuster,
                                   const QString& ablaufdatum, const QString& klasse,
                                   const QString& loginskript, bool* gemacht = nullptr);

// The account at `adsPath` that a run made with `loginname` and left
// half-made: the attributes User_anlegen writes (the login aside) written
// anew and the account switched on, as User_anlegen ends. "OK", or the error
// number of the first write that failed.
[[nodiscard]] QString User_vervollstaendigen(const QString& adsPath, const QString& loginname,
                                             const QString& vorname, const QString& nachname,
                                             const QString& beschreibung, const QString& profilpfad,
                                             const QString& homepfad, const QString& homelaufwerk,
                                             const QString& geburtsdatum, const QString& anzeigenamenmuster,
                                             const QString& ablaufdatum, const QString& klasse);
