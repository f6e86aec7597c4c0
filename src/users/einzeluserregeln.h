#pragma once
// Rules of creating one user that need no window: the working values taken
// from the single-user window (home server, container path, home directory
// value, profile path, display name, description, expiry), the DNS name of
// the domain and the disk quota of one account by its account name.

#include <QDate>
#include <QDateTime>
#include <QString>

// Number of single-user creation runs since the program started; the
// action-log ID of each run's records.
extern quint16 AktionsZaehler;

// Where the home folder's share comes from (the three options of the paths page).
enum class EinzeluserFreigabe { Keine, Normal, Versteckt };

// The server of a UNC home path: the text without its first two characters
// up to the next backslash (the whole rest when none follows).
QString EinzeluserHomeserver(const QString& home);

// `%Klasse%` and `%OU%` replaced by the class, escaped as a DN value so that
// a class like "5a,OU=x" cannot move the account into another container.
QString EinzeluserContainerPfad(const QString& container, const QString& klasse);

// The value of HomeDirectory: by the share option the hidden or normal share
// of the login on the home server, or the home path; then doubled
// backslashes collapsed after the first character, one trailing backslash
// dropped, and the placeholders of class and typed login filled in
// (in this order, so an empty class keeps a doubled backslash).
QString EinzeluserHomeWert(EinzeluserFreigabe freigabe, const QString& homeserver, const QString& login,
                           const QString& homepfad, const QString& klasse, const QString& getippterLogin);

// The profile path: `%Klasse%`/`%OU%` by the class, `%Username%`/`%username%`
// by the typed login, case-sensitive, every occurrence.
QString EinzeluserProfilpfad(const QString& profil, const QString& klasse, const QString& getippterLogin);

// The display name: the pattern expanded with surname, first name, no class
// and the login; the login when that gives nothing or "()".
QString EinzeluserAnzeigename(const QString& muster, const QString& nachname, const QString& vorname,
                              const QString& login);

// " Einzeluser angelegt: <date>   <class>".
QString EinzeluserBeschreibung(const QDate& heute, const QString& klasse);

// The account's expiry: the day after the entered date (the account can be
// used through the whole entered day); invalid for no date.
QDateTime EinzeluserAblauf(const QString& text);

// The password time stamp "yyyy_MM_dd__hh:mm:ss".
QString EinzeluserZeitstempel(const QDateTime& zeit);

// Disk quota in bytes from an MB field; 0 when the field holds no number.
double EinzeluserQuotaBytes(const QString& feld);

// The disk quota of one account by its account name ("SCHULE\max") on a
// volume of this computer ("c:\", "c:"): the entry found, else added, then
// limit and warning level (MB, as doubles) written in bytes. Errors are
// ignored; false when no entry could be written.
bool QuotaKontonameSetzen(const QString& wurzel, const QString& anmeldename, double limitMB, double warnungMB);
