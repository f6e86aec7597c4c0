#pragma once
// The program's own text files are Windows-1252 with CR LF line ends, so files
// written by earlier Windows installations read back unchanged. A file whose
// text holds a character Windows-1252 lacks ("Ş", "Ł", "ễ") is written as
// UTF-8 with byte-order mark instead, so that no name turns into "?"; the
// readers recognise the mark.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSaveFile;

// Windows-1252 bytes of a text; a character the code page lacks becomes "?".
QByteArray AnsiKodieren(const QString& text);
// Text of Windows-1252 bytes. The five bytes the code page leaves free map to
// the control characters of the same code, so every byte survives a round trip.
QString AnsiDekodieren(const QByteArray& bytes);

// Whether every character of the text has a Windows-1252 byte.
bool AnsiDarstellbar(const QString& text);
// The UTF-8 byte-order mark EF BB BF.
QByteArray Utf8Marke();

// Lines of a text file (CR LF, LF or lone CR end a line); a last line without
// a line end counts. A file that starts with the UTF-8 byte-order mark is
// read as UTF-8, any other as Windows-1252. ok is false when the file cannot
// be read.
QStringList AnsiDateiLesen(const QString& pfad, bool* ok = nullptr);
// The lines of a text file's bytes, read as AnsiDateiLesen reads them.
QStringList AnsiZeilen(const QByteArray& daten);
// The bytes of a whole text file: Windows-1252 when every character fits,
// otherwise the byte-order mark and UTF-8.
QByteArray TextdateiKodieren(const QString& text);
// Replaces the file whole: written to a temporary file first, then renamed,
// so a failed write never leaves a truncated file. Each line ends with CR LF.
// Encoded as TextdateiKodieren does.
bool AnsiDateiSchreiben(const QString& pfad, const QStringList& zeilen);
// Flushes and commits a file being replaced; on any failure the old file stays
// and the temporary one is dropped.
bool DateiUebernehmen(QSaveFile& f);
// The bytes that append the text to the file in the file's own encoding. A
// missing or empty file is treated as new (TextdateiKodieren). A Windows-1252
// file that cannot hold the text is first turned into UTF-8 with mark, its
// old text kept, so the file never mixes the two.
QByteArray TextAnhangKodieren(const QString& pfad, const QString& text);
// Opens, appends one line with CR LF and closes again.
bool AnsiZeileAnhaengen(const QString& pfad, const QString& zeile);
