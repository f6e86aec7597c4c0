#pragma once
// Opening the container picker (frmDirectoryAuswahl) from a window that takes
// a container for user objects.

#include <QString>

// Notes the calling window (AufrufendesFormular), shows the picker and sets
// its captions: the header (by default "Auswahl Container für User-Objekte"),
// the info line given and, with mitFormular, the caller's name in
// lblFormular. Nothing more when the picker is not there.
void ContainerauswahlZeigen(const QString& aufrufer, const QString& info, bool mitFormular,
                            const QString& kopf = QStringLiteral("Auswahl Container für User-Objekte"));
