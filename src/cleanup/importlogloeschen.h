#pragma once
// Deleting the users of an import log in passes over its marked entries:
// mailboxes first (they are found through the account), then the accounts,
// the home folders with their shares and the profile folders. The log is
// outside input: it is acted on only when its bytes (and those of its
// account file, where this program keeps one) are those its import's record
// in the directory names (ImportaktePruefen); a log without a record
// deletes nothing. Every entry then passes the account guard: its account
// is acted on only when the record names it by GUID (found wherever it is
// now), it is not protected and it is still in the import's school year:
// below a container the import wrote into or the OU that holds them (for
// class OUs right below the domain: those class OUs alone), or in the class
// OU a later promotion or comparison moved it into, as that run's undo file
// matching its record shows. An account elsewhere is listed as moved out of
// the school year and kept. The folders deleted are the account's own,
// its home and profile paths read from the directory before it goes (the
// log's path only where it names the same folder), every profile version
// with them; an entry without an account deletes only the log's folders of
// a login the record names. A folder goes only when it is the user's own
// strictly below a configured base and holds no other account's folder at,
// above or below it; a share only when named after the user on that
// folder, and only once that folder is gone. An account whose mailbox or
// account deletion fails keeps its folders; whatever is left is named with
// its reason. What was taken back whole is marked on the record, so a
// second run over the same log finishes only the rest. No widgets here: the
// wait window takes part through ImportlogAnzeige.

#include "cleanup/importlogdatei.h"
#include "directory/importakte.h"
#include "directory/userloeschen.h"

#include <QList>
#include <QStringList>

class ImportlogAnzeige {
public:
    virtual ~ImportlogAnzeige() = default;
    virtual void titel(const QString&) {}
    virtual void text(const QString&) {}
    virtual void bereich(int) {}
    virtual void wert(int) {}
    // The wait window closes before the summary.
    virtual void schliessen() {}
};

// The log against its import's record in the directory.
struct ImportlogVermerk {
    Importaktenpruefung pruefung;
};
// Reads the log and its account file (ImportlogKontendatei) and asks the
// records. A file that is not the program's own is not read: `verweigert`
// then names it and why.
ImportlogVermerk ImportlogVermerkLesen(const QString& logpfad, QString* verweigert = nullptr);

struct ImportlogErgebnis {
    bool gelaufen = false;  // false: no list or not confirmed
    int konten = 0;         // accounts deleted
    int profile = 0;        // entries whose profile folders were deleted
    int homes = 0;          // entries whose home folder was deleted
    int freigaben = 0;      // home shares deleted
    QStringList fehler;     // "object - what failed", each left for a second run
    QStringList geschuetzt; // "object - reason" a guard refused
    QStringList fremd;      // "login - reason": an account the import's record does not name
    QStringList verschoben; // "login - reason": the import's account, moved out of its school year
    // The log's logins when no record names the log (an older version, a
    // log from a backup): nothing is deleted, left for deleting chosen users.
    QStringList ohneVermerk;
    QString verweigert;   // why the log is refused as a whole (it does not match its record)
    QStringList erledigt; // logins an earlier deletion by this log took back
};

// Where the summary points for the accounts of a log without a record.
inline const QString ImportlogAuswahlHinweis = QStringLiteral(
    "Diese User über das Menü \"Löschen\" > \"Löschen nach OU/Gruppe\" auswählen und löschen.");

// The run over the entries (their Markierung set from the list's marks),
// from the question to the summary. groessenWarnung is the window's
// "Warnungen ein". The counts (homes, profiles, files, folders, bytes) are
// of what is gone afterwards, whatever the calls reported; the summary also
// counts the accounts and shares deleted.
ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& eintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const ImportlogVermerk& vermerk, ImportlogAnzeige* anzeige = nullptr);
