#pragma once
// The accounts an import run made before it was cut off (the directory
// stopped answering, or the operator stopped it at the error question). A
// later run, of whatever file, completes the accounts of its rows' persons
// instead of numbering second ones for the same pupils, and names those no
// row claimed. One file per cut-off run in Logs/Import/Abgebrochen below the
// program folder, the program's own (0600 in a folder 0700):
//   Importdatei=<absolute path of the import file>
//   Importlog=<the import log of that run>
//   <login>;<distinguished name>
// UTF-8, CR LF. The file is read back as input: a record that is not the
// program's own file is refused and the run does not start; a rerun acts on
// a listed account only when the login still names that very object and the
// row's person (names and birth date or number) matches it.

#include <QList>
#include <QString>
#include <QStringList>

struct AbgebrochenesKonto {
    QString login;
    QString dn;
    QString importlog; // the import log of the run that made it
};

struct Abbruchvermerke {
    QStringList dateien;               // the record files read
    QList<AbgebrochenesKonto> konten;  // their accounts, each once
    // Set when a record (or the folder) is not the program's own: names the
    // file and the reason; nothing is then read.
    QString verweigert;
};

// The folder of the records.
QString AbbruchvermerkOrdner();
// The records of all earlier cut-off runs.
Abbruchvermerke AbbruchvermerkeLesen();
// Replaces the records `alte` by records of `konten` (one per import log;
// none when `konten` is empty); `importdatei` is named in each. False when a
// new record cannot be written; the old ones then stay.
bool AbbruchvermerkeErsetzen(const QString& importdatei, const QStringList& alte,
                             const QList<AbgebrochenesKonto>& konten);
