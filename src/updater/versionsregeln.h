#pragma once
// Which of two versions is newer: the fields between the points compare as
// whole numbers, one after the other; a missing field counts 0 ("1.2" is
// "1.2.0"), so 1.2.10 is newer than 1.2.7 and 2.0.1 newer than 1.9.99.

#include <QList>
#include <QString>

// The fields of a version ("1.2.10" -> 1, 2, 10); false when the text is
// empty or a field is not a whole number of at most nine digits.
bool VersionLesen(const QString& text, QList<int>* felder = nullptr);

enum class Versionsvergleich {
    Aelter,        // the installed version is older: update
    NichtAelter,   // the same or newer: no update
    ServerUnlesbar // the server's version cannot be read: never update
};

// An installed version that cannot be read counts as older.
Versionsvergleich VersionVergleichen(const QString& installiert, const QString& server);
