#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The containers an import run wrote its accounts to, kept beside its log:
// the file of the log's name in the folder "Container" next to it, one
// ADsPath a line. The deletion by the log acts only on accounts at or below
// one of them whose SID and login the record below names. UTF-8, CR LF;
// owner only.
QString ImportlogContainerdatei(const QString& logpfad);
// Appends the container when the file does not name it yet; false when the
// file cannot be written.
bool ImportlogContainerEintragen(const QString& logpfad, const QString& container);
// The containers of the log's file, empty when there is none or it is
// refused (not the program's own file: `verweigert` then names it and why).
QStringList ImportlogContainerLesen(const QString& logpfad, QString* verweigert = nullptr);

// One account an import run recorded as made.
struct ImportlogKonto {
    QString sid; // upper case
    QString login;
};

// The accounts an import run made, by their SID: the file of the log's name
// in the program's own "Logs/Import/Konten" (owner only), one "SID;login" a
// line. The deletion by an import log deletes only accounts recorded here.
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
