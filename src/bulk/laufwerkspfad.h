#pragma once
// A bulk run that makes or checks folders from a typed path (a pattern or a
// base) reaches them through the file server. A path that is no UNC path (a
// drive path such as "D:\TS\%username%") names a folder of the computer the
// file server runs on, and only a file server with a local computer has one.
// Over SMB such a path reaches no folder, nor can two of them be told apart as
// folders: the run is refused as a whole, before anything is written.

#include <QString>

// True when the run must not make folders from the path; then the message
// names it and the reason ("<was> <pfad> ist kein UNC-Pfad ...") under the
// title. An empty path makes no folder and passes.
bool LaufwerkspfadAbgelehnt(const QString& was, const QString& pfad, const QString& titel);
