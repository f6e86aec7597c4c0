/*
 * Writes actions and their events as rows of a SQLite file. Each insert takes one path that drops
 * the named connection, opens it again on the configured file, makes sure the tables exist and
 * then runs a prepared statement, so no caller has to open the database first. The connection
 * stays open afterwards until the next open or an explicit close. Creating an empty database
 * shares the table setup but works on a connection of its own.
 */
#include "core/aktionslog.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// The module-wide connection; replaced at every open.
const QString Verbindung = QStringLiteral("Aktionsdatenbank");

const QString ZeitFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Besides the fields written, each table has its own running row number.
const char* const Tabellen[] = {
    R"(CREATE TABLE IF NOT EXISTS "Aktionen" ()"
    R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Aktions-ID" INTEGER, "Endzeit" DATETIME, )"
    R"("Aktionstyp" SMALLINT, "Startzeit" DATETIME, "Bearbeiter" TEXT, "Rechner" TEXT, )"
    R"("KV-Version" TEXT, "User_bearbeitet" SMALLINT))",
    R"(CREATE TABLE IF NOT EXISTS "LOG" ()"
    R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Aktions-ID" INTEGER, "Beschreibung" TEXT, )"
    R"("Eventtyp" SMALLINT, "Zeit" DATETIME, "Username" TEXT, "Success" TINYINT))",
    R"(CREATE INDEX IF NOT EXISTS "LOG_Aktions_ID" ON "LOG" ("Aktions-ID"))",
};

struct Fehler {
    QString nummer;
    QString beschreibung;
};

// Prefers the database's own code and text. Where the driver gives none, the Qt error type and the
// driver text take their place, so a message is less likely to be blank.
Fehler fehlerVon(const QSqlError& e)
{
    Fehler f{e.nativeErrorCode(), e.databaseText()};
    if (f.nummer.isEmpty())
        f.nummer = QString::number(int(e.type()));
    if (f.beschreibung.isEmpty())
        f.beschreibung = e.driverText();
    return f;
}

// Opens and makes sure both tables are there; a missing file is created only
// when `anlegen` is set. SQLite opens lazily, so a file that is no database
// shows only at the first statement: the table check catches it here.
bool oeffnenUndAnlegen(QSqlDatabase& db, const QString& pfad, bool anlegen, Fehler* fehler)
{
    // These are SQLite's own code and wording for a file it cannot open, so a path refused here
    // reads like a failed open. fehler is written without a null check and must be given.
    const Fehler nichtZuOeffnen{QStringLiteral("14"), QStringLiteral("unable to open database file")};
    // Only a local absolute path; anything else (an unresolved UNC path) would
    // otherwise create a stray file relative to the working folder.
    if (pfad.isEmpty() || !QDir::isAbsolutePath(pfad) || pfad.startsWith(QLatin1String("//"))) {
        *fehler = nichtZuOeffnen;
        return false;
    }
    // A missing file means the share is absent: rows must not go into a new stray file.
    if (!anlegen && !QFileInfo(pfad).isFile()) {
        *fehler = nichtZuOeffnen;
        return false;
    }
    db.setDatabaseName(pfad);
    // Waits up to 10 seconds for a lock held by another connection before a statement fails as
    // busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        *fehler = fehlerVon(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    for (const char* sql : Tabellen) {
        // IF NOT EXISTS leaves existing tables and their rows untouched, so this can run at every
        // open.
        if (!q.exec(QString::fromUtf8(sql))) {
            *fehler = fehlerVon(q.lastError());
            db.close();
            return false;
        }
    }
    return true;
}

void verbindungFreigeben()
{
    if (!QSqlDatabase::contains(Verbindung))
        return;
    {
        // This handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use; hence the inner block. The false keeps the lookup from opening the file.
        QSqlDatabase db = QSqlDatabase::database(Verbindung, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Verbindung);
}

QString zeit(const QDateTime& t)
{
    return t.toString(ZeitFormat);
}

// werte are bound by position and must follow the order of the question marks in sql. A failed
// open has already shown its message, while a failed insert goes only to the debug log and the
// return value.
bool zeileEinfuegen(const QString& sql, const QVariantList& werte)
{
    if (!DatenbankOeffnen(Modul.AktionsdatenbankPfad))
        return false;
    QSqlDatabase db = QSqlDatabase::database(Verbindung, false);
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& w : werte)
            q.addBindValue(w);
        ok = q.exec();
    }
    if (!ok)
        Debuglog(QStringLiteral("Fehler beim Schreiben in die Aktionsdatenbank: ") + q.lastError().text());
    return ok;
}

} // namespace

bool DatenbankOeffnen(const QString& pfad)
{
    verbindungFreigeben();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Verbindung);
    Fehler fehler;
    if (oeffnenUndAnlegen(db, pfad, false, &fehler))
        return true;
    Meldung(QStringLiteral("Es ist ein Fehler beim Öffnen der Datenbank aufgetreten.\r\n") + fehler.nummer +
                QLatin1Char(' ') + fehler.beschreibung,
            MB::OK, QString());
    return false;
}

void DatenbankSchliessen()
{
    verbindungFreigeben();
}

bool AktionProtokollieren(qint32 aktionsId, qint16 aktionstyp, qint16 userBearbeitet)
{
    static const QString sql = QStringLiteral(
        R"(INSERT INTO "Aktionen" ("Aktions-ID", "Endzeit", "Aktionstyp", "Startzeit", "Bearbeiter", )"
        R"("Rechner", "KV-Version", "User_bearbeitet") VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
    // No end time is known yet: the date-time value 0.
    const QDateTime keineEndzeit(QDate(1899, 12, 30), QTime(0, 0));
    return zeileEinfuegen(sql, {aktionsId, zeit(keineEndzeit), aktionstyp, zeit(QDateTime::currentDateTime()),
                                AngemeldeterUser(), Rechnername(), QStringLiteral("KV2023"), userBearbeitet});
}

bool EreignisProtokollieren(qint32 aktionsId, qint16 eventtyp, const QString& username,
                            const QString& beschreibung, quint8 erfolg)
{
    static const QString sql =
        QStringLiteral(R"(INSERT INTO "LOG" ("Aktions-ID", "Beschreibung", "Eventtyp", "Zeit", "Username", )"
                       R"("Success") VALUES (?, ?, ?, ?, ?, ?))");
    return zeileEinfuegen(
        sql, {aktionsId, beschreibung, eventtyp, zeit(QDateTime::currentDateTime()), username, int(erfolg)});
}

bool LeereAktionsdatenbankAnlegen(const QString& pfad, QString* fehlertext)
{
    // The open step refuses paths that are not absolute, so a relative one is resolved against the
    // working folder first.
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    QDir().mkpath(QFileInfo(absolut).path());
    // An existing file is deleted, rows and all, so the result starts empty; if it cannot be
    // removed, nothing is opened.
    if (QFileInfo::exists(absolut) && !QFile::remove(absolut)) {
        if (fehlertext)
            *fehlertext = QStringLiteral("Datei kann nicht ersetzt werden: ") + absolut;
        return false;
    }
    // A fresh name per call keeps this connection apart from the shared one, which addDatabase
    // would replace if the names were the same.
    const QString name =
        QStringLiteral("LeereAktionsdatenbank-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        Fehler fehler;
        ok = oeffnenUndAnlegen(db, absolut, true, &fehler);
        if (!ok && fehlertext)
            *fehlertext = fehler.nummer + QLatin1Char(' ') + fehler.beschreibung;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
