#pragma once
// The action-log database: one row in "Aktionen" per action on user accounts
// (for example the creation of one user) and one row in "LOG" per step of it,
// tied together by the action number that the caller gives.
//
// The file keeps the name Kavrilon.mdb that the shares and installations have
// always used, but it is an SQLite database (Qt Sql, QSQLITE) inside. Date and
// time fields hold ISO text (yyyy-MM-ddTHH:mm:ss, local time).

#include <QString>

// Opens the database (a connection still held is released first) and creates
// the two tables when they are missing. A missing file is never created (the
// start-up copies the empty one from Datenbank). A missing file, a database
// that cannot be opened, or a file that is no database, shows "Es ist ein Fehler beim Öffnen der
// Datenbank aufgetreten." with the error number and text; the result is false.
bool DatenbankOeffnen(const QString& pfad);

// Opens Modul.AktionsdatenbankPfad anew and appends one row to "Aktionen";
// the end time is 30.12.1899 00:00:00 (none known yet). False when no row was
// stored (the open failure has been shown; a failed store goes to the debug log).
bool AktionProtokollieren(qint32 aktionsId, qint16 aktionstyp, qint16 userBearbeitet);

// Opens Modul.AktionsdatenbankPfad anew and appends one row to "LOG".
bool EreignisProtokollieren(qint32 aktionsId, qint16 eventtyp, const QString& username,
                            const QString& beschreibung, quint8 erfolg);

// Releases the connection held (at program end, or before the file is moved).
void DatenbankSchliessen();

// Writes an empty database with both tables to the path (an existing file is
// replaced); the installation ships such a copy below Datenbank. fehler gets
// the reason when it fails.
bool LeereAktionsdatenbankAnlegen(const QString& pfad, QString* fehler = nullptr);
