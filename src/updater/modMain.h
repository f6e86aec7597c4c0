#pragma once
// The updater's shared routines: its log lines in the shared debug log, the
// version file of the update server, its settings and the names of the files
// it fetches and replaces.

#include <QDateTime>
#include <QString>
#include <functional>

// The main program's file, in the program folder and on the server; the
// version file and the checksum file beside it on the server.
inline const QString kProgrammdatei = QStringLiteral("Kavrilon2023");
inline const QString kVersionsdatei = QStringLiteral("Kavrilon2023.txt");
inline const QString kPruefsummendatei = QStringLiteral("Kavrilon2023.sha256");
inline const QString kServerordner = QStringLiteral("html/updates/");

// The three lines of a version file.
struct Versionsdaten {
    QString versionstext;
    QString serverversion;
    QString versionsdatum;
};

// Reads lines 1 to 3 into the fields; fields of missing lines (or of a
// missing file) keep their values. Gives the text the window shows: the
// three fields, one a line.
QString VersionsdateiLesen(const QString& pfad, Versionsdaten& daten);

// Appends "<date> <time>: <text> (<stage>)" to Logs/Debug/Kavrilon_Debuglog.txt
// below the updater's own folder (Modul.Programmpfad), creating the folder
// Debug (not Logs) when missing. False when the line could not be written.
bool UpdateLogZeile(qint16 stufe, const QString& text);

// Closes every open window of the updater.
void AlleFensterSchliessen();

// The clock of the log lines and the backup names (tests fix it; an empty
// function restores the local clock).
void UpdaterUhrSetzen(std::function<QDateTime()> uhr);
QDateTime UpdaterJetzt();

// The backup name of the main program's file for the moment given:
// Kavrilon2023_dd_mm_yyyy_hh_nn_ss.sik.
QString Sicherungskopie(const QDateTime& zeit);

// The checksum of a file in the form of sha256sum ("<64 hex> [*]name"):
// the hex digits in lower case, empty when the text holds none for the name.
QString PruefsummeLesen(const QByteArray& inhalt, const QString& dateiname);
