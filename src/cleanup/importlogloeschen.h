#pragma once
// Deleting the users of an import log in passes over its marked entries:
// mailboxes first (they are found through the account), then the accounts,
// the home folders with their shares and the profile folders. The log is
// outside input: every entry passes the account guard first, its account
// must be one the import recorded as made, and a folder is deleted only when
// it is the entry's user's own strictly below a configured base, a share only
// when named after the user on that folder. No
// widgets here: the wait window takes part through ImportlogAnzeige.

#include "cleanup/importlogdatei.h"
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

struct ImportlogErgebnis {
    bool gelaufen = false;  // false: no list or not confirmed
    int profile = 0;        // entries whose profile folders were deleted
    int homes = 0;          // entries whose home folder was deleted
    QStringList geschuetzt; // "login - reason", named after the summary
};

// The run over the entries (their Markierung set from the list's marks),
// from the question to the summary. groessenWarnung is the window's
// "Warnungen ein"; the counts are of what was deleted. `importKonten` are
// the SIDs of the accounts the log's import made (ImportlogKontenLesen): an
// entry whose account is not among them is touched by no pass and named with
// its reason; an entry without an account still has its folders deleted.
ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& eintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const QStringList& importKonten, ImportlogAnzeige* anzeige = nullptr);
