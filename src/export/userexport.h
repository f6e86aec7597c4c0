#pragma once
// The user export without windows: each login name is looked up in the
// directory and 13 values of its account are read, each on its own (a value
// that cannot be read stays empty); the found users become the lines of a
// semicolon-separated text file or the rows of a sheet, in list order. A
// login that is not found gives no line or row and is reported.

#include "platform/tabelle/tabelle.h"

#include <QString>
#include <QStringList>

#include <functional>

// Headers of the 13 columns in the text file and in the sheet.
QStringList UserExportTextkopf();
QStringList UserExportTabellenkopf();
// Column widths of the sheet, columns 1 to 13.
QList<double> UserExportBreiten();

// The 13 values of the user with that login name: false when no such user is
// found. A user found but not readable gives 13 empty values (true).
bool UserExportLesen(const QString& login, QStringList& werte);

// Line of the not-found report for a login (without line end).
QString UserExportNichtGefunden(const QString& login);

struct UserExportErgebnis {
    int geschrieben = 0;       // users written (lines or rows)
    QStringList nichtGefunden; // logins not found, in list order
};
// Called before each entry with its index (from 0) and login.
using UserExportFortschritt = std::function<void(int index, const QString& login)>;

// The text file's lines: the header, then one line per found user with the
// 13 values joined by ";". A value holding ";", a double quote or a line
// break is quoted as in CSV, so it cannot shift the later columns.
QStringList UserExportTextzeilen(const QStringList& logins, UserExportErgebnis* ergebnis = nullptr,
                                 const UserExportFortschritt& fortschritt = {});
// The sheet: widths, the headers in row 1 with the black band over A1:N1,
// one row per found user from row 2 on, every value as text.
Tabellenblatt UserExportTabelle(const QStringList& logins, UserExportErgebnis* ergebnis = nullptr,
                                const UserExportFortschritt& fortschritt = {});

// The black title band of the export sheets: bold white on black, pattern solid.
TabellenFormat ExportKopfband();

// Replaces the file with the lines (CR LF, the program's text encoding),
// through a temporary file so a failed write leaves the old file whole. The
// file is its owner's alone (0600), like the sheets.
// Empty on success, else the reason.
QString ExportdateiSchreiben(const QString& pfad, const QStringList& zeilen);
