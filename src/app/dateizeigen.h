#pragma once
// Showing a file the program wrote (an export, the login letters, a log): the
// desktop's program for its kind opens it. Where no program would open it, the
// file stays where it is and the user is told where, with the offer to open
// its folder when a file manager is there.

#include <QString>

#include <functional>

class TabellenAnwendung;

// What the desktop offers; tests replace it.
struct Desktop {
    // Whether a program is set up for the file's kind (for a folder: a file manager).
    std::function<bool(const QString& pfad)> programmVorhanden;
    // Opens the file or folder with that program without waiting; false when it could not be started.
    std::function<bool(const QString& pfad)> oeffnen;
};
// Empty members: the desktop's own (xdg-mime, QDesktopServices).
void DesktopSetzen(Desktop desktop);

// Opens the file; else says where it is, naming it by `was` ("Die Tabelle"),
// and offers to open its folder. False when there is no such file.
bool DateiZeigen(const QString& datei, const QString& was);

// The spreadsheet program for exported workbooks, through DateiZeigen; the
// workbooks stay in the program's Export folder.
TabellenAnwendung& DesktopTabellen();
void DesktopTabellenInstallieren();
