#pragma once
// Deleting users: the account, and as chosen its mailbox, its home folder with
// the home share and its profile folders. One user from the user editor's
// delete window, or a list of users from the multi-user deletion window. No
// widgets here: the windows take part through UserLoeschAnzeige.
//
// Every run passes each login through UserLoeschSperre first, and a folder
// is deleted only when it lies below its base and is named after the user.

#include <QString>
#include <QStringList>

class AdsObjekt;
class Freigabenstand;

// The three options of a run; Profile is unticked by the run when it stops
// at a shared profile.
struct UserLoeschOptionen {
    bool Homes = true;
    bool Profile = true;
    bool Exchange = false;
};

// The profile version folders that belong to a profile path: ".V2" to
// ".V6", in this order. They are one profile with it: every run that moves,
// moves back or deletes a profile takes each of them the user has; the
// version boxes of a run's settings only choose which of them are created.
QStringList ProfilVersionen();

// Narrower limits of a caller that made the user's folders itself.
struct UserLoeschGrenzen {
    // With Homes: the home share goes too.
    bool homeFreigabe = true;
    // The version folders deleted beside the profile path.
    QStringList profilVersionen = ProfilVersionen();
    // When set, the home (profile) folder is deleted only when the account's
    // path names this folder.
    QString nurHome, nurProfil;
    // Bases beside the configured ones (HomeGrundpfade, ProfilGrundpfade)
    // below which the caller's run made the user's folders.
    QStringList homeBasen, profilBasen;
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
    int bearbeitet = 0; // accounts deleted, as the summary counts them
    int fehler = 0;     // users that could not be bound (multi-user run)
    // Logins passed over for their protection, "login - reason", named after
    // the summary.
    QStringList geschuetzt;
};

// The two list runs: the chosen users' window stops at the Administrator and
// at a shared profile; the inactive users' window skips such an entry (a
// message for the Administrator and an unbound user, a log line for the
// profile), goes on, and leaves the size warning as it finds it.
enum class UserLoeschArt { Auswahl, Inaktiv };

// Why an account must not be deleted.
struct UserSperre {
    enum Art {
        Frei,          // may be deleted (or is not there: the bind tells)
        Administrator, // "Administrator", "Admin" or the account with RID 500
        Ungueltig,     // a name no account can bear: treated as not found
        Geschuetzt     // skipped, grund says why
    };
    Art art = Frei;
    QString grund;
};

// The guard of every deletion run: the built-in Administrator by name or
// RID 500; a name the WinNT path may not hold; accounts the directory keeps
// for itself (krbtgt, the domain's own accounts); the account the program
// runs as; members, directly or nested, of the domain admins, the enterprise
// admins or the built-in Administrators (groups known by SID). A failed
// search protects the account (Geschuetzt, with the reason), as none of these
// checks could be made.
UserSperre UserLoeschSperre(const QString& login);

// Empty when the folder of this user may be deleted; otherwise why not: a
// drive, a configured base or a folder above one, a share folder of another
// name, a path with a "." or ".." part, or a folder that is not the user's
// own (OrdnerGehoertUser).
QString UserOrdnerGesperrt(const QString& pfad, const QString& login, const QString& server = {},
                           Freigabenstand* stand = nullptr);

// The configured bases below which users' home (profile) folders lie: the
// settings', the import's and the terminal server's.
QStringList HomeGrundpfade();
QStringList ProfilGrundpfade();

// Empty when `ordner` lies strictly below one of `basen`; otherwise
// "<ordner> liegt nicht unter dem Basisverzeichnis (<basen>)". A base counts
// up to its first placeholder part ("\\srv\Homes\%Klasse%"); a UNC base
// names at least a share, a local one at least a folder on a drive. Paths are
// compared by their parts, as UNC paths and as local folders on the same
// server (`server` for a local `ordner`); a "." or ".." part never passes.
QString OrdnerUnterGrundpfad(const QString& ordner, const QStringList& basen, const QString& server = {},
                             Freigabenstand* stand = nullptr);

// The guard of every deletion target read from a file or an account: the
// user's own folder (UserOrdnerGesperrt) strictly below one of `basen`, and
// not another user's (FremderUserordner).
QString LoeschordnerGesperrt(const QString& ordner, const QString& login, const QStringList& basen,
                             const QString& server = {}, Freigabenstand* stand = nullptr);

// Empty when `ordner` (strictly below one of `basen`) is no other account's:
// otherwise "im Ordner des Users <login> (<path>)" for the first account
// besides `login` whose own home or profile path (a profile with its version
// folders), or the folder of the share such a path names, is `ordner` or a
// folder above it below the base. Decided by the paths the directory holds,
// never by a folder's name: a generic account "schueler" or a class-room
// account "5a" with its home elsewhere owns no "Homes\Schueler\5a". A search
// that fails refuses ("Suche im Verzeichnis fehlgeschlagen"). With `stand`
// (one pupil's, never outliving it) the accounts found stay for the pupil's
// later guards, which search only for names not asked for yet.
QString FremderUserordner(const QString& ordner, const QString& login, const QStringList& basen,
                          const QString& server = {}, Freigabenstand* stand = nullptr);

// The guard of a folder a run's journal names as made by that run, before
// its undo deletes it once empty: a folder of the kind the run makes (a class
// folder, a pupil's own folder or version folder in it: at most `tiefe`
// folders strictly below one of `basen`, the bases of the undo's settings,
// never the journal's), no base, drive or folder of a share, no share on it
// or below it, and no other account's folder (FremderUserordner; `login` the
// pupil whose line names it). `ordner` local on `server`, or UNC. Empty when
// it may go, otherwise why not.
QString AngelegterOrdnerGesperrt(const QString& ordner, const QString& server, const QStringList& basen,
                                 const QString& login = {}, int tiefe = 2);

// The same for a class share a run's journal names as made by it: named after
// its folder (with or without "$"), the folder directly below one of `basen`
// and no one else's; no other share on it or below it.
QString AngelegteFreigabeGesperrt(const QString& server, const QString& name, const QString& ordner,
                                  const QStringList& basen);

// A user's share that a run may delete (or an undo make again): named
// `login` or `login$`, and its folder (`ordner`, local on `server` or UNC;
// empty: the share's own folder) passes LoeschordnerGesperrt. Empty when
// allowed, otherwise why not.
QString FreigabeLoeschzielGesperrt(const QString& server, const QString& name, const QString& ordner,
                                   const QString& login, const QStringList& basen);

// The path through which a home folder is deleted: through the drive share
// of its server ("\\\\srv\\D$\\Homes\\x") when its share's local folder is
// known, so the share's own root goes too; else the path itself. lokal and
// server, when given, receive the share's local folder and the server.
QString HomeLoeschpfad(const QString& homepfad, QString* lokal = nullptr, QString* server = nullptr);

// The shared-profile test: true only when the path's last part is the login
// itself (exact case), so "\\srv\Profile\mandatory" is never a user "man"'s.
bool EigenesProfil(const QString& profilpfad, const QString& login);

// The three option lines of the question ("Löschen Homedirectories = JA" …).
QStringList UserLoeschOptionszeilen(const UserLoeschOptionen& optionen);

// The size of the deletion totals in kilobytes, rounded to one decimal place
// with a decimal comma ("0", "1,5", "12").
QString UserLoeschKilobyte(qint64 bytes);

// True when the login names the built-in Administrator ("Administrator" or
// "Admin", whatever the letter case).
bool IstAdministratorName(const QString& login);

// What the deletion of one user did, for a caller that reports each step.
struct UserLoeschSchritte {
    UserSperre sperre;
    bool gebunden = false;
    QString fehler; // why the account could not be bound
    bool kontoGeloescht = false;
    QString home;               // HomeDirectory without a final "$"
    QString homeGrund;          // why the home folder was kept
    bool homeGeloescht = false; // the folder is gone
    QString freigabe;           // the home share's name
    bool freigabeGeloescht = false;
    QString profil;
    QString profilGrund;          // why the profile folder was kept
    bool profilGeloescht = false; // the profile folder is gone
};

// One user of a list run without the question and the summary: the guard,
// the bind, the account, the home folder with its share and the profile
// folders by the options. `domaene` is "WinNT://" + Domaene, bound once by
// the caller. Every refusal is reported, none stops the caller; a shared
// profile is kept with a debug-log line.
UserLoeschSchritte UserEinzelnLoeschen(const QString& login, AdsObjekt& domaene,
                                       const UserLoeschOptionen& optionen,
                                       const UserLoeschGrenzen& grenzen = {},
                                       UserLoeschAnzeige* anzeige = nullptr);

// Deletes the user with this login name after asking. Runs the steps one
// after the other; a failing step is passed over.
UserLoeschErgebnis UserLoeschen(const QString& login, UserLoeschOptionen& optionen,
                                UserLoeschAnzeige* anzeige = nullptr);

// Deletes the users of the list (login names, in order) after asking once.
// groessenWarnung is the window's "Warnungen ein"; it becomes the run's size
// warning (the inactive users' run leaves GroessenWarnung as it is). A user
// that cannot be bound is logged and skipped; the Administrator and a shared
// profile stop the chosen users' run. A waiting bulk selection keeps its count.
UserLoeschErgebnis UserLoeschen(const QStringList& logins, UserLoeschOptionen& optionen, bool groessenWarnung,
                                UserLoeschAnzeige* anzeige = nullptr,
                                UserLoeschArt art = UserLoeschArt::Auswahl);
