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

// The files a copy may still write before it stops half done (the fault
// injection's form Halb): -1 no limit; -2 half of the source's files, set
// by the copy once it knows its source.
int& restDateien();
// The files of the tree on disk, links not followed.
int dateienUnter(const QString& platte);
// True when the copy may write one more file (and counts it).
bool dateiErlaubt();
// Runs the copy `kopie`; in the form Halb it stops after half the files.
template <typename F>
auto halbKopieren(F kopie)
{
    if (Fehlereinspeisung::form() == Fehlereinspeisung::Form::Halb)
        restDateien() = -2;
    auto r = kopie();
    restDateien() = -1;
    return r;
}

} // namespace eingebettet

// At the start of a changing call: the call the fault injection picks fails
// with the error `fehler` gives, before it changes anything or, in the forms
// that act first, after the call given last (the same call again, made
// inside the counted one) acted.
#define KAV_EINSPEISUNG(name, ziel, fehler, ...)                                                             \
    Fehlereinspeisung::Aufruf einspeisung(name, ziel);                                                       \
    if (einspeisung.scheitert()) {                                                                           \
        if (einspeisung.handeltErst())                                                                       \
            std::ignore = __VA_ARGS__; /* the reply is the injected failure */                               \
        return eingebettet::fehler();                                                                        \
    }
