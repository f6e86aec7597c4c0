#pragma once
// Helpers shared by the parts of the embedded domain's implementation.

#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/dateiserver.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace eingebettet {

// Runs one statement with positional values; false when it fails.
bool sql(QSqlDatabase& db, const QString& text, const QVariantList& werte = {},
         QSqlQuery* ergebnis = nullptr);

// Machine table values ("online", "art", …).
QString wertLesen(QSqlDatabase& db, const QString& schluessel, const QString& vorgabe = {});
bool wertSchreiben(QSqlDatabase& db, const QString& schluessel, const QString& wert);

// Ends a transaction: commits when every statement worked (ok) and the commit
// succeeds, rolls back otherwise. True when the changes are stored.
bool abschliessen(QSqlDatabase& db, bool ok);

// Sets the time of last change of a file or folder on disk; false when it fails.
bool aenderungszeitSetzen(const QString& platte, const QDateTime& zeit);

// Length as SQLite counts text in substr(): characters, not UTF-16 units.
qsizetype zeichenAnzahl(const QString& text);

// Rows of the rights tables of the object key and every key below it.
QString unterhalbBedingung(); // "(pfad = ? OR (pfad >= ? AND pfad < ?))"
QVariantList unterhalbWerte(const QString& schluessel);
// The rows below the key alone, as a key range the index serves.
QString darunterBedingung(); // "(pfad >= ? AND pfad < ?)"
QVariantList darunterWerte(const QString& schluessel);

// The errors of a call the test's fault injection picks, in each result's numbers.
DateiErgebnis eingespeistDatei();
RechteErgebnis eingespeistRechte();
int eingespeistFreigabe();
VerschiebeErgebnis eingespeistVerschieben();

} // namespace eingebettet

// At the start of a changing call: the call the fault injection picks fails
// before it changes anything, with the error `fehler` gives.
#define KAV_EINSPEISUNG(name, ziel, fehler)                                                                  \
    Fehlereinspeisung::Aufruf einspeisung(name, ziel);                                                       \
    if (einspeisung.scheitert())                                                                             \
        return eingebettet::fehler();
