#pragma once
// The comparison planner without windows: the pupils read from the source
// container are matched against the rows of the comparison file; a found
// pupil takes the class the file gives (the last matching row in file order),
// a pupil not found leaves into the class "AUS", and every row that found no
// pupil becomes a new pupil with a generated login name, a target container
// and new folders. Planning changes nothing in the directory: the class
// containers to create are only listed.
//
// Matching compares surname, first name and birth date as separate parts,
// each cleaned of quotes and apostrophes, transliterated as login names are
// and compared without regard to case; birth dates in any of the usual
// separators count alike. Names are never rewritten by matching.
//
// Where name and birth date fit more than one account, or one account fits
// rows of different classes, the pupil's current class decides: a row fits
// when its class is the current class or its successor ("8a" -> "9a").
// Namesakes whose rows all name one class that fits each of them go there,
// one row each, when there are as many rows as namesakes. Accounts still
// undecided keep their class and are not moved. A row whose
// name holds a character the file could not hold ("?" or U+FFFD) is matched
// on its other name, birth date and class, the incomplete name read as a
// pattern telling apart several (and standing alone where both names are
// incomplete); it waits for the user's confirmation before anything is done
// for it.

#include "core/loginname.h"
#include "core/state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// Most records a plan holds (pupils read and new pupils together).
inline constexpr int AbgleichPlanGrenze = 20000;
// Most distinct classes collected.
inline constexpr int AbgleichKlassenGrenze = 150;

// Status of a record that waits for the user's confirmation (a row whose
// name the file could not hold); confirming it makes it "verplant".
inline const QString AbgleichStatusUnbestaetigt = QStringLiteral("unbestätigt");
// Status of an account whose row cannot be told among namesakes: it stays.
inline const QString AbgleichStatusMehrdeutig = QStringLiteral("mehrdeutig");
// The notes of such records in the plan.
inline const QString AbgleichHinweisUnvollstaendig = QStringLiteral("Name in der Datei unvollständig");
inline const QString AbgleichHinweisMehrdeutig =
    QStringLiteral("Namensgleichheit: Klasse nicht eindeutig, bleibt unverändert");
// The note of a record made from, or matched by, a row the file holds twice
// (names, class and birth date alike); it follows any other note after "; ".
inline const QString AbgleichHinweisDoppelt = QStringLiteral("Zeile in der Datei doppelt vorhanden");

// One pupil account as read from the source container, in reading order.
struct AbgleichSchueler {
    QString nachname, vorname, loginname, adsPath;
    QString klasse; // the current class: the holding container's name
    QString home, profil, geboren;
    QString ouAlt; // the ADsPath of the holding container
};

// One row of the comparison file table: surname, first name, new class,
// birth date, key, state.
using AbgleichDateizeile = std::array<QString, 6>;

struct AbgleichPlanEinstellungen {
    QString ouAlt, ouNeu; // ADsPaths of source and target root
    bool organisationseinheit = true;
    QString home, profil; // base folders, ending in "\" or empty
    bool createHome = true, createProfile = true;
    bool homesStrukturieren = true, profileStrukturieren = true, gemeinsamesProfil = false;
    int schema = 2;
    QString individuell;
    LoginnameRegeln regeln;
    bool dubletten = true;
};

// A class container the run creates once it is confirmed.
struct AbgleichKlassenOU {
    QString name;
    QString adsPath;
    QString beschreibungAnfang; // followed by the date of the creation
};

struct AbgleichPlan {
    QList<PlanEintrag> eintraege; // record i is entry i - 1
    QList<int> bilder;            // icon per record: 3 new, 5 read, 6 leaver, 8 same class or container
    QStringList hinweise;         // note per record; empty for most
    QList<bool> zeileVerplant;    // per file row: matched a pupil of the directory
    QStringList zeilenzustand;    // per file row: column 6 after matching
    // sitzenbleiber: pupils whose OU stays (leavers already in "AUS" too).
    int neueintritte = 0, austritte = 0, versetzungen = 0, sitzenbleiber = 0;
    int mehrdeutig = 0;   // accounts left where they are (namesakes)
    int unbestaetigt = 0; // records waiting for confirmation
    int doppelt = 0;      // file rows that repeat an earlier row
    QStringList klassenliste;
    QList<AbgleichKlassenOU> klassenOUsNeu; // empty when target and source are the same
    QStringList ausgelassen;                // "surname, first name" of what did not fit
    QStringList debug;                      // debug-log lines (number 1), in order
};

// The value under which a name part or birth date is matched.
QString AbgleichVergleichswert(const QString& text);
// A birth date in any of "dd.MM.yyyy", "dd/MM/yyyy", "dd-MM-yyyy" (one-digit
// day and month too) as "dd.MM.yyyy"; any other text as it stands, trimmed.
QString AbgleichDatumVereinheitlicht(const QString& text);

// True for a record the run creates as a new pupil.
bool IstNeueintritt(const PlanEintrag& e);
// False for a record that waits for the user's confirmation.
bool AbgleichBestaetigt(const PlanEintrag& e);
// Confirms a waiting record, or takes the confirmation back.
void AbgleichBestaetigen(PlanEintrag& e, bool bestaetigt);

// Whether the name holds a character the file could not hold: "?" (what a
// Windows-1252 file writes for a letter it lacks) or U+FFFD.
bool AbgleichNameUnvollstaendig(const QString& name);
// Whether a row's class fits a pupil's current class: the same, or its
// successor (the leading number one higher, the rest alike: "8a" -> "9a",
// "Q1" -> "Q2"); case and surrounding blanks do not count.
bool AbgleichKlassePasst(const QString& alt, const QString& neu);

// "LDAP://OU=" + the escaped class + "," + the DN of the root path.
QString AbgleichKlassenPfad(const QString& klasse, const QString& wurzel);
// Whether a class or login may become a folder name part.
bool AbgleichOrdnerteilGueltig(const QString& teil);

// Plans the pupils against the file rows. The pupils come in the order in
// which the source container was read (users of a container before those of
// its sub-containers).
AbgleichPlan AbgleichPlanen(const QList<AbgleichSchueler>& schueler, const QList<AbgleichDateizeile>& datei,
                            const AbgleichPlanEinstellungen& einstellungen);

// "Dubletten?": every login name (first 20 characters, trimmed) held by more
// than one of records 1 to anzahl is given to one holder only: a pupil of
// the directory keeps it (its login is its account), else the first new
// pupil; the other new pupils get the name with the next number free in the
// plan (N1, N2, ...; at most 20 characters), with ADsPath and folders
// following. One debug-log line per renamed record. Returns the renamed count.
int AbgleichDublettenUmbenennen(QList<PlanEintrag>& plan, int anzahl);
// What "Dubletten?" says afterwards: the login names renamed, or that there
// were none, and the records the plan notes as rows the file holds twice.
QString AbgleichDublettenMeldung(int umbenannt, const QStringList& hinweise);
