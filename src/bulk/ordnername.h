#pragma once
// Names the bulk runs put into a folder path from the directory (a login, a
// container or class name).

#include <QString>

// One element of a folder path: not empty, not "." or "..", none of
// \ / : * ? " < > | and no control characters, so it can neither add nor
// climb a level.
bool OrdnernameGueltig(const QString& text);
