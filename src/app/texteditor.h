#pragma once
// Opening a text file in the desktop's text editor without waiting: a file on
// this disk, or of the embedded domain's servers, as the file on disk; a file
// of a real server by its smb:// address.

#include <QString>

#include <functional>

// What the opener gets for the path: the file on this disk (a local path, or
// the file behind a UNC path of the embedded domain), else the smb:// address
// of a UNC path; empty for an empty path.
QString TexteditorZiel(const QString& pfad);
// Opens the target with the desktop's program for it without waiting; where
// there is none, says where the file is. False when nothing was opened.
bool TexteditorOeffnen(const QString& pfad);

// Replaces the opener (tests); empty: the desktop's (DateiZeigen for a file
// on this disk, QDesktopServices for an smb:// address).
using TexteditorOeffner = std::function<bool(const QString& ziel)>;
void TexteditorSetzen(TexteditorOeffner oeffner);
