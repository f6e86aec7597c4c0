#pragma once
// The accounts an import run made before it was cut off (the directory
// stopped answering, or the operator stopped it at the error question). A
// rerun of the same file completes these accounts, and only these, instead of
// numbering second ones for the same pupils. One file per cut-off run in
// Logs/Import/Abgebrochen below the program folder, owner-only (0600):
//   Importdatei=<absolute path of the import file>
//   <login>;<distinguished name>
// UTF-8, CR LF. The file is read back as input: a rerun acts on a listed
// account only when the login still names that very object and the row's
// person (names, class, birth date, container) matches it.

#include <QList>
#include <QString>
#include <QStringList>

struct AbgebrochenesKonto {
    QString login;
    QString dn;
};

struct Abbruchvermerke {
    QStringList dateien;               // the record files read
    QList<AbgebrochenesKonto> konten;  // their accounts, each once
};

// The folder of the records.
QString AbbruchvermerkOrdner();
// The records of earlier cut-off runs of the import file `importdatei`.
Abbruchvermerke AbbruchvermerkeLesen(const QString& importdatei);
// Replaces the records `alte` by one record of `konten` for `importdatei`
// (none when `konten` is empty). False when the new record cannot be written;
// the old ones then stay.
bool AbbruchvermerkeErsetzen(const QString& importdatei, const QStringList& alte,
                             const QList<AbgebrochenesKonto>& konten);
