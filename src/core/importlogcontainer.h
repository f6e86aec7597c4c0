#pragma once

#include <QString>
#include <QStringList>

// The containers an import run wrote its accounts to, kept beside its log:
// the file of the log's name in the folder "Container" next to it, one
// ADsPath a line. Kept for the record; the deletion by the log goes by the
// accounts below (ImportlogKontenLesen). UTF-8, CR LF.
QString ImportlogContainerdatei(const QString& logpfad);
// Appends the container when the file does not name it yet; false when the
// file cannot be written.
bool ImportlogContainerEintragen(const QString& logpfad, const QString& container);
// The containers of the log's file, empty when there is none.
QStringList ImportlogContainerLesen(const QString& logpfad);

// The accounts an import run made, by their SID: the file of the log's name
// in the program's own "Logs/Import/Konten" (owner only), one "SID;login" a
// line. The deletion by an import log deletes only accounts recorded here.
QString ImportlogKontendatei(const QString& logpfad);
// Appends the made account; false when the record cannot be written.
bool ImportlogKontoEintragen(const QString& logpfad, const QString& login, const QString& sid);
// The SIDs (upper case) the run of this log recorded; empty unless the log
// lies in the program's own import-log folder: a log opened from elsewhere
// names no account of this program's runs.
QStringList ImportlogKontenLesen(const QString& logpfad);
