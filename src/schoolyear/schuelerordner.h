#pragma once
// The one step "move a pupil's own folder" of the comparison run, the
// promotion run and the class move: a folder is moved only when it is the
// pupil's own (its last part is the login, with an optional version suffix
// and "$", and the folder guard lets it go). Any other folder (a common
// profile, a class folder, another pupil's home) stays where it is; the
// caller logs it and keeps the path.

#include <QString>

// True when the folder may be moved as the pupil's own; the reason otherwise.
bool EigenerSchuelerordner(const QString& ordner, const QString& loginname, QString* grund = nullptr);

// Moves `quelle` to `ziel` (the parent of `ziel` made first) when `quelle`
// is the pupil's own folder: "OK" or the move's error. A folder that is not
// the pupil's own is not touched: `eigen` becomes false and the result is
// `quelle` + ": " + the reason.
QString SchuelerordnerVerschieben(const QString& quelle, const QString& ziel, const QString& loginname,
                                  bool* eigen = nullptr);
