#pragma once
// Folders a run must never move, remove or re-right recursively: a whole
// drive, the folders of the system's own shares, the configured bases of
// home, profile, class and terminal-server folders, and every folder above
// one of them. In a run for one user also the folder of any share not named
// after that user (login or login$), and every folder above one: below a
// common share lies everyone's data.
//
// Paths are compared by their parts, whatever the letter case, both as UNC
// paths and, where the shares can be read, as the local folder on the server,
// so "\\srv\Homes" and "\\srv\D$\Homes" are one folder.

#include <QString>
#include <QStringList>

// The server and the local folder ("D:\Homes\x") behind a path: a UNC path
// through its share (a drive share "X$" as the drive), a local path on the
// server given. lokal stays empty when the share cannot be read.
struct OrdnerOrt {
    QString server;
    QString lokal;
    QStringList unc; // the UNC path's parts (server, share, folders); empty for a local path
};
OrdnerOrt OrdnerOrtBestimmen(const QString& pfad, const QString& server = {});

// True when the two paths name the same folder or one lies inside the other,
// compared by parts (as UNC paths, and as local folders on the same server).
bool OrdnerIneinander(const QString& a, const QString& b);
// True when both name the same folder.
bool OrdnerGleich(const QString& a, const QString& b);

// Empty when the folder may be moved, removed or re-righted recursively;
// otherwise the reason, in a few words for a row or a log line. With a login
// the run works for that user alone (see above).
QString OrdnerGeschuetzt(const QString& pfad, const QString& login = {}, const QString& server = {});
