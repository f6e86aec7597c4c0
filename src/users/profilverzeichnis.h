#pragma once
// Creating one roaming-profile folder of a user on a file server.

#include <QString>

// Creates the folder (missing parents too) or takes an existing one over
// unchanged; sets no rights. Reports in the result window's info line and the
// debug log; a folder that cannot be created gives two messages, the second
// with `abbruch` ("Abbruch der Sammeländerung" for the bulk runs). True when
// the folder exists afterwards.
bool ProfilverzeichnisAnlegen(const QString& pfad,
                              const QString& abbruch = QStringLiteral("Abbruch der Sammeländerung"));
