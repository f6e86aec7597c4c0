#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One account an import run recorded as made.
struct ImportlogKonto {
    QString sid; // upper case
    QString login;
};

// The accounts an import run made, by their SID: the file of the log's name
// in the program's own "Logs/Import/Konten" (owner only), one "SID;login" a
// line, written before the account is made. The import's record in the
// directory names the file's digest with the accounts by GUID; the deletion
// by an import log deletes only accounts that record names, while they stay
// in the import's school year.
QString ImportlogKontendatei(const QString& logpfad);
// Appends the made account; false when the record cannot be written.
bool ImportlogKontoEintragen(const QString& logpfad, const QString& login, const QString& sid);
// The SIDs (upper case) the run of this log recorded; empty unless the log
// lies in the program's own import-log folder: a log opened from elsewhere
// names no account of this program's runs. A record that is not the
// program's own file (a link, another's, writable by others) is not read:
// none then, and `verweigert` names the file and why. `konten`, when given,
// receives every recorded SID with the login recorded beside it.
QStringList ImportlogKontenLesen(const QString& logpfad, QString* verweigert = nullptr,
                                 QList<ImportlogKonto>* konten = nullptr);
