#pragma once
// Names the runs put into a folder path from data (a login, a container or
// class name).

#include <QString>

// One element of a folder path: not empty, not "." or "..", none of
// \ / : * ? " < > | and no control characters, so it can neither add nor
// climb a level.
bool OrdnernameGueltig(const QString& text);
