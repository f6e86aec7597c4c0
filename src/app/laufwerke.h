#pragma once
// The NTFS fixed disks of a server, as the base-share windows and the quota
// windows list them in their drive lists.

#include <QString>
#include <QStringList>

class QComboBox;

// Drive names ("C:", "D:") of the server's local fixed disks formatted NTFS,
// in the order the server reports them. `festplatten` receives how many
// fixed disks the server reported (any file system), `erreichbar` whether it answered.
QStringList NtfsFestplatten(const QString& server, int* festplatten = nullptr, bool* erreichbar = nullptr);

// Fills the drive list with the server's NTFS fixed disks (each with the drive
// picture) and selects the first. A server that does not answer leaves the
// list empty; a server that reports no fixed disk leaves it as it was.
void LaufwerkeAktualisieren(QComboBox* liste, const QString& server);

// The drive of a stored drive value: its first two characters as "D:" (so a
// value written as "d: [DATEN]" gives "D:"); empty when they name no drive.
QString LaufwerkAusText(const QString& wert);

// The drives of the server that holds the home folders, as "C:", "D:", …
QStringList Laufwerksliste();
