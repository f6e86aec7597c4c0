#pragma once
// Whether an existing folder is a user's own, so a run may take it over
// (grant rights, share it, point the account at it) or delete it.

#include <QString>

// True when the last part of the folder path (separators "\" or "/", trailing
// ones ignored) equals the login, case-insensitive, optionally followed by a
// profile version suffix ".V2" to ".V6" and then a "$". A folder whose name
// merely contains the login (another user's "hannah" for "anna", a class
// folder "7a" for "a") is not the user's own.
bool OrdnerGehoertUser(const QString& ordner, const QString& login);

// The last part of a folder path (separators "\" or "/"), without trailing
// separators.
QString OrdnerLetzterTeil(const QString& ordner);
