#pragma once
// The rules of the group import that need no window: the delimiter detection,
// the reading of the import file (the user import's line reader with the
// group import's options), the configuration file and the creation of one
// group with its members.

#include "platform/adsi/ads.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The five target fields of the group import (entries 1 to 5 of
// Modul.Feldzuordnungen).
namespace Gruppenfeld {
constexpr int Name = 1, Typ = 2, VerwaltetVon = 3, Ou = 4, Mitglieder = 5;
constexpr int Anzahl = 5;
} // namespace Gruppenfeld

// Fills entries 1 to 5 of Modul.Feldzuordnungen, all unassigned, and sets
// ZielfeldAnzahl to 5.
void GruppenfelderEintragen();

// Delimiter candidate of a first line: 1 tab, 2 ",", 3 ";" (the most parts
// win, a tie goes to the later one, so a line without any gives 3); 0 for an
// empty line.
int GruppenimportTrennzeichenErkennen(const QString& ersteZeile);

// What one reading of the import file gives.
struct GruppenimportLesung {
    bool gelesen = false;       // the file could be opened and had a first line
    QString ersteZeile;         // line 1 as read
    QStringList koepfe;         // the parts of line 1
    QList<QStringList> datensaetze; // one per line that is not empty, file order
    QStringList fehler;         // error lines for the message, file order
    bool abgebrochen = false;   // the progress callback asked to stop
};

// Line 1 of the file, decoded as Windows-1252; gelesen false when the file
// cannot be read or is empty.
QString GruppenimportErsteZeile(const QString& pfad, bool* gelesen = nullptr);

// Reads the file: line 1 is the field-name line when `kopfzeile`, otherwise
// the first record. Quotes and apostrophes are removed from data lines only
// with `anfuehrungszeichen`. The part count of a line is not checked. A line
// that is blank after trimming is listed as an error and yields no record.
// `fortschritt` is called after each record with the record count; returning
// false stops the reading.
GruppenimportLesung GruppenimportDateiLesen(const QString& pfad, const QString& trennzeichen, bool kopfzeile,
                                            bool anfuehrungszeichen,
                                            const std::function<bool(int)>& fortschritt = {});

// The settings of the configuration file, line 2 to 12.
struct GruppenimportEinstellungen {
    QString trennzeichen;        // 2
    int feldnamen = 0;           // 3: check box value 0, 1 or 2
    bool textbegJa = false;      // 4
    bool textbegNein = true;     // 5
    int zielfeldAnzahl = 5;      // 6
    int feldanzahl = 0;          // 7
    QList<int> spalten;          // 8: column of field 1, 2, ... (0: unassigned)
    QString container;           // 9
    int mitglieder = 2;          // 10: check box value 0, 1 or 2
    bool nurExistierende = true; // 11
    bool userNeuAnlegen = false; // 12
};

// Header of the configuration file written on that date.
QString GruppenimportKonfigurationKopf(const QDate& datum);
// The twelve lines of the file.
QStringList GruppenimportKonfigurationZeilen(const GruppenimportEinstellungen& werte, const QDate& datum);
// Writes the file (Windows-1252, CR LF); false when it cannot be written.
bool GruppenimportKonfigurationSchreiben(const QString& pfad, const GruppenimportEinstellungen& werte,
                                         const QDate& datum);

enum class KonfigurationLesen { Gelesen, NichtLesbar, KeineKonfiguration };
// Reads the file into `werte`: a line that does not convert, or is missing,
// leaves its value as it was. Line 1 must contain "Konfigurationsdatei"
// (case counts); otherwise nothing changes.
KonfigurationLesen GruppenimportKonfigurationLesen(const QString& pfad, GruppenimportEinstellungen& werte);

// The number at the start of a text, 0 when there is none (" 12abc" gives 12).
int FuehrenderZahlwert(const QString& text);

// Name of a group type in the result list.
QString GruppentypName(int typ);

// The outcome of one record of the run, as its result row shows it.
struct GruppenimportErgebnis {
    bool ok = false;
    QString typName;
    QString meldung; // "o.k." or the failure's description
    bool angelegt = false; // the group was created now
};

// Creates the group `name` in the bound container (a name no account may
// bear fails the record before anything is made) (relative name "cn=" and
// the escaped name, sAMAccountName, groupType = type OR 0x80000000). A group
// that already exists goes on to its members; any other creation failure
// (a type text that is no number among them) fails the record and is written
// to the debug log. With `mitglieder` set, each part of the text between ","
// (untrimmed) is added as a member; a failing part does not stop the others,
// and the last failure is the record's description.
GruppenimportErgebnis GruppeImportieren(AdsObjekt& container, const QString& name, const QString& typText,
                                        const QString* mitglieder);
