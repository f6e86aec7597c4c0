#pragma once
// What the program knows of the computer it runs on, and the UTF-8 helpers of
// the import readers.

#include <QString>

// Name and version of the operating system: "<name> Build: <version>".
QString Betriebssystem();
// Name of this computer; empty when it cannot be read.
QString Rechnername();
// Name of the logged-on user; empty when it cannot be read.
QString AngemeldeterUser();
// True when the process runs as root or its user belongs to the machine's
// administrators (group sudo or wheel).
bool IstAdminProzess();
// True when the file is UTF-8: it starts with the byte-order mark, or it holds
// multi-byte sequences and all of them, over the whole file, are valid. ok is
// false when the file cannot be read (then the result is false).
bool IstUTF8Datei(const QString& pfad, bool* ok = nullptr);
// Decodes a line that was read as Windows-1252 text but holds UTF-8 bytes.
// A lead byte from 0xF0 on starts a four-byte sequence (characters beyond
// U+FFFF come back whole).
// A sequence cut short at the end, or one that encodes a surrogate half
// (U+D800 to U+DFFF), fails: the text comes back unchanged and ok
// is false, so callers keep the line as it was read.
QString UTF8Dekodieren(const QString& text, bool* ok = nullptr);
