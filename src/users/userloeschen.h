#pragma once
// Deleting users: the account, and as chosen its mailbox, its home folder with
// the home share and its profile folders. One user from the user editor's
// delete window, or a list of users from the multi-user deletion window. No
// widgets here: the windows take part through UserLoeschAnzeige.

#include <QString>
#include <QStringList>

// The three options of a run; Profile is unticked by the run when it stops
// at a shared profile.
struct UserLoeschOptionen {
    bool Homes = true;
    bool Profile = true;
    bool Exchange = false;
};

// What a deletion window shows while the run goes on. Every step has a
// default that does nothing, so a run without a window works too.
class UserLoeschAnzeige {
public:
    virtual ~UserLoeschAnzeige() = default;
    // The caption line shows the step in progress.
    virtual void schritt(const QString&) {}
    virtual void neuZeichnen() {}
    // The option "Profildirectories löschen" is unticked.
    virtual void profileAbwaehlen() {}
    // Closes the deletion window (and, for one user, the user editor).
    virtual void schliessen() {}
    // Multi-user run: the list line in use (from 0), the progress bar.
    virtual void zeileWaehlen(int) {}
    virtual void fortschrittBereich(int) {}
    virtual void fortschritt(int) {}
};

enum class UserLoeschStatus {
    Abgebrochen, // the question was not answered Yes (or the list was empty)
    Verweigert,  // the built-in Administrator: nothing deleted, no summary
    Beendet      // the run went through to its summary
};

struct UserLoeschErgebnis {
    UserLoeschStatus status = UserLoeschStatus::Abgebrochen;
    int bearbeitet = 0; // users handled as the summary counts them
    int fehler = 0;     // users that could not be bound (multi-user run)
};

// The three option lines of the question ("Löschen Homedirectories = JA" …).
QStringList UserLoeschOptionszeilen(const UserLoeschOptionen& optionen);

// The size of the deletion totals in kilobytes, rounded to one decimal place
// with a decimal comma ("0", "1,5", "12").
QString UserLoeschKilobyte(qint64 bytes);

// True when the login names the built-in Administrator ("Administrator" or
// "Admin", whatever the letter case).
bool IstAdministratorName(const QString& login);

// Deletes the user with this login name after asking. Runs the steps one
// after the other; a failing step is passed over.
UserLoeschErgebnis UserLoeschen(const QString& login, UserLoeschOptionen& optionen,
                                UserLoeschAnzeige* anzeige = nullptr);

// Deletes the users of the list (login names, in order) after asking once.
// groessenWarnung is the window's "Warnungen ein"; it becomes the run's size
// warning. A user that cannot be bound is logged, counted and skipped; the
// Administrator and a shared profile stop the run.
UserLoeschErgebnis UserLoeschen(const QStringList& logins, UserLoeschOptionen& optionen, bool groessenWarnung,
                                UserLoeschAnzeige* anzeige = nullptr);
