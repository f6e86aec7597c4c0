#pragma once
// Rules of creating one user that need no window: the working values taken
// from the single-user window (home server, container path, home directory
// value, profile path, display name, description, expiry), the DNS name of
// the domain and the disk quota of one account by its account name.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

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

// The birth date field: empty, or a real day written dd.mm.yyyy.
bool EinzeluserGeburtsdatumGueltig(const QString& text);

// The password time stamp "yyyy_MM_dd__hh:mm:ss".
QString EinzeluserZeitstempel(const QDateTime& zeit);

// Disk quota in bytes from an MB field; 0 when the field holds no number.
double EinzeluserQuotaBytes(const QString& feld);

// The disk quota of one account by its account name ("SCHULE\max") on a
// volume of this computer ("c:\", "c:"): the entry found, else added, then
// limit and warning level (MB, as doubles) written in bytes. Errors are
// ignored; false when no entry could be written.
[[nodiscard]] bool QuotaKontonameSetzen(const QString& wurzel, const QString& anmeldename, double limitMB,
                                        double warnungMB);

// ---- Rights table, folders and terminal-server paths of the run

// Fills the shared rights table anew (ACLTabelleLeeren, ACLEintragHinzufuegen):
// entry 1 Domaene\login with the user's right; the domain's Administrator
// with its right (the user's when empty) when `administrator` is set; then
// per access-group item Domaene\ + the text before its first "\" with the
// right of the word after it: ACLRechtAusWort in any letter case ("write"
// as "Write"), another word unchanged; an item without "\" takes the right
// of the entry before it. At most eight entries; each item that does not
// fit writes the too-many line.
void EinzeluserRechtetabelleFuellen(const QString& login, const QString& userRecht, bool administrator,
                                    const QString& adminRecht, const QStringList& gruppen);

// The home folder path: the home path with `%Klasse%`/`%OU%` by the class and
// `%Username%`/`%username%` by the typed login, case-sensitive.
QString EinzeluserHomeOrdner(const QString& homepfad, const QString& klasse, const QString& getippterLogin);

// The folder behind the home path on the file server: the share's local
// folder followed by the part below the share, one trailing "\" dropped and
// every "\\" collapsed to "\".
QString EinzeluserLokalerOrdner(const QString& freigabeOrdner, const QString& unterpfad);

// The name of the account's container without "OU=" ("OU=5a" -> "5a",
// "CN=Users" stays).
QString EinzeluserContainername(const QString& rdn);

// A terminal-server path: trimmed, `%Username%`/`%username%` by the login,
// then `%OU%` and `%Klasse%` by the container name, case-sensitive.
QString EinzeluserTerminalserverPfad(const QString& pfad, const QString& login, const QString& container);

// True when the run may create the folder and give it rights: one of its
// parts is the login (any letter case) and none is "." or "..". A pattern
// without the login would make the run grant the user the class folder or
// the base folder above every home.
bool EinzeluserOrdnerFuerLogin(const QString& pfad, const QString& login);

// Putting a placeholder back for a typed value (the class, the login): every
// "\"-separated part of the path that is exactly `wert` (case counts)
// becomes `platzhalter`; a part that only contains the text stays, so the
// class "e" leaves "\\srv\homes" alone. An empty value replaces nothing.
QString PfadteileErsetzen(const QString& pfad, const QString& wert, const QString& platzhalter);
// The same for a container path ("LDAP://[server/]OU=7a,DC=..."): every RDN
// whose value is exactly `wert` gets `platzhalter` as its value ("OU=7a"
// becomes "OU=%Klasse%"); "DC=local" stays for the class "a".
QString RdnWerteErsetzen(const QString& pfad, const QString& wert, const QString& platzhalter);
