#pragma once
// Rights of folders and shares: the shared rights table (Modul.ACLEintraege),
// the operations that grant or set one trustee's right, the fixed pattern of
// built-in accounts every new folder gets, ownership, the inheritance reset and
// the check that a trustee exists.
//
// The switches are those of the command-line rights tool the callers know:
// rights " /full", " /change", " /read", " /write" (create files and folders
// without reading; optionally followed by " /sid"),
// actions " /dir /grant", " /dir /set", " /share /grant". Each run writes the
// equivalent command line into the debug log.

#include <QString>

// ---- The rights table

// Empties the table (count 0); windows fill it anew from entry 1 before each use.
void ACLTabelleLeeren();
// Appends an entry. An entry that would become the ninth or later is not
// stored: the too-many line is written into the debug log and false returned.
bool ACLEintragHinzufuegen(const QString& trustee, const QString& recht);
// The right switch of a right word of the access-group lists: "Full" ->
// " /full ", "Read" -> " /read ", "Write" and "Change" -> " /change "
// (any letter case); empty for another word.
QString ACLRechtAusWort(const QString& wort);
// True for "Administratoren" (or "Administrators") with or without the domain
// and a backslash in front, whatever the letter case: applied by the SID
// S-1-5-32-544.
bool IstAdministratorenTrustee(const QString& trustee);

// ---- Trustees

// Fills Modul.Domaene from the logged-on user's domain when it is empty.
void DomaeneFuellen();
// " " + the trustee: a SID ("S-1-…") or a name with a backslash as given,
// a bare name with the domain and a backslash in front.
QString TrusteeVervollstaendigen(const QString& trustee);
// True when the trustee (the name after "DOMAIN\" when given so) is a user or
// a group of the domain, or is S-1-5-32-544.
bool TrusteePruefen(const QString& trustee, const QString& domaene);

// ---- Operations

// "OK", "Trustee (User/Gruppe) nicht gefunden!", "Verzeichnis nicht gefunden!"
// or "!!! Fehler !!! <n> beim Setzen der Verzeichnisrechte!". With schuetzen
// (and the program's SetaclVerwenden) the folder stops inheriting from its
// parent; otherwise its inheritance stays as it is.
[[nodiscard]] QString VerzeichnisrechteSetzen(const QString& ordner, const QString& trustee,
                                              const QString& recht, const QString& aktion, bool schuetzen);
// Share path "\\server\share". "OK", "Trustee (User/Gruppe) nicht gefunden!"
// or "Fehler <n> beim Setzen der Freigaberechte!". With schuetzen (and
// SetaclVerwenden) every other entry of the share is removed first.
[[nodiscard]] QString FreigaberechteSetzen(const QString& freigabePfad, const QString& trustee,
                                           const QString& recht, const QString& aktion, bool schuetzen);
// The fixed pattern: the Administrator (full, protecting), the local system
// account (full), then every table entry with its right.
void RechteOrdnerStandardSetzen(const QString& ordner);
// Share rights: the Administrator, then every table entry, all with full access.
void FreigaberechteStandardSetzen(const QString& server, const QString& freigabe);
// The Administrators group becomes the owner of the file, or of the folder and
// everything below it (art "Folder"), and the entries are inherited again.
// "OK", "Verzeichnis nicht gefunden!" or "Fehler <n> bei der Besitzübernahme!".
[[nodiscard]] QString BesitzUebernehmen(const QString& pfad, const QString& trustee, const QString& recht,
                                        const QString& art);
// Protects the folder (keeping copies of what it inherited), lets everything
// below inherit from it again, removes the built-in Users group and grants the
// local system account and the Administrators group full access.
void VererbungZuruecksetzen(const QString& ordner);
