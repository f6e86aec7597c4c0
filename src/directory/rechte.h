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

#include <QList>
#include <QString>
#include <QStringList>

struct ACLEintrag;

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
class VererbungAufschub;
// How a caller's rights lines read and what it grants besides a table.
struct OrdnerrechteArt {
    // Debug-log prefixes: before the folder of the built-in grants, before
    // the folder of the table's entries.
    QString ordnerPraefix = QStringLiteral(" -> Versetzung - Verzeichnisrechte setzen auf: ");
    QString eintragPraefix = QStringLiteral(" -> User editieren - Verzeichnisrechte setzen auf: ");
    // The Administrators group (S-1-5-32-544) granted full access after the
    // Administrator.
    bool administratorenGewaehren = false;
    // The caller's deferral: a folder noted in it takes its inheritance anew in this walk.
    VererbungAufschub* aufschub = nullptr;
};
// The fixed pattern with a table, the one rights loop of a folder: the
// Administrator (full, protecting), the local system account (full), then
// every entry with its right (the Administrators group by its SID); one
// debug-log line a call. The calls that failed, "<trustee>: <result>" each;
// empty when every one succeeded.
[[nodiscard]] QStringList OrdnerrechteSetzen(const QString& ordner, const QList<ACLEintrag>& tabelle,
                                             const OrdnerrechteArt& art = {});
// While one is on, a folder renamed on the server (which keeps what the
// old place passed on) need not take its inherited entries anew at once: the
// rights set that follows on its tree does it in its own walk
// (OrdnerrechteSetzen with it in OrdnerrechteArt takes the folder, and
// refreshes it alone when a call of it failed). What no rights set took is
// refreshed by nachholen, at the latest when it ends. The step or run that
// opens one owns it and hands it to its renames and rights sets: its list
// is its own, never another run's.
class VererbungAufschub {
public:
    explicit VererbungAufschub(bool an);
    ~VererbungAufschub();
    VererbungAufschub(const VererbungAufschub&) = delete;
    VererbungAufschub& operator=(const VererbungAufschub&) = delete;
    // "<folder> erbt nicht vom neuen Ort - <reason>" for each refresh refused.
    [[nodiscard]] QStringList nachholen();
    // True while it is on: the caller notes the folder instead of refreshing it.
    bool offen() const { return m_an; }
    // The folder moved to `ziel` from `quelle` (which, noted before, is gone).
    void merken(const QString& ziel, const QString& quelle);
    // Takes the folder out of the list; true when it was in it.
    bool nehmen(const QString& ordner);

private:
    qsizetype stelle(const QString& ordner) const;
    bool m_an;
    QStringList m_ordner; // the renamed folders not yet refreshed
};
// Entries 1 .. ACLEintraegeAnzahl (at most 8) of the shared table.
QList<ACLEintrag> ACLTabelle();
// The fixed pattern with the shared table; the failures as above.
[[nodiscard]] QStringList RechteOrdnerStandardSetzen(const QString& ordner);
// Every entry of a table with full access on the share "\\server\share" (the
// Administrators group by its SID), one debug-log line a call with the
// prefix before the share; the failures as above.
[[nodiscard]] QStringList FreigaberechteTabelleSetzen(const QString& freigabePfad,
                                                      const QList<ACLEintrag>& tabelle,
                                                      const QString& praefix);
// Share rights: the Administrator, then every table entry, all with full access.
void FreigaberechteStandardSetzen(const QString& server, const QString& freigabe);
// The Administrators group becomes the owner of the file, or of the folder and
// everything below it (art "Folder"), and the entries are inherited again.
// "OK", "Verzeichnis nicht gefunden!" or "Fehler <n> bei der Besitzübernahme!".
[[nodiscard]] QString BesitzUebernehmen(const QString& pfad, const QString& trustee, const QString& recht,
                                        const QString& art);
// Protects the folder (keeping copies of what it inherited), lets everything
// below inherit from it again, removes the built-in Users group and grants the
// local system account and the Administrators group full access. False when
// a step was refused (each one is in the debug log).
[[nodiscard]] bool VererbungZuruecksetzen(const QString& ordner);
// A class's profile folder as the import makes it: its inheritance reset
// (VererbungZuruecksetzen) and the class group allowed to make its members'
// profile folders in it, not to read them (no group: the reset alone). The refused steps, each as a
// text for the caller's row; empty when both succeeded.
// A folder that was there already (neu false) keeps its inheritance and only
// gets the class group's right.
[[nodiscard]] QStringList KlassenprofilordnerRechteSetzen(const QString& ordner, const QString& klassengruppe,
                                                          bool neu = true);
