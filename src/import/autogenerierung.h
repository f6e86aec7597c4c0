#pragma once
// Numbered logins and computer accounts: the input checks both generating
// windows share, names from prefix and number, the passwords of a login run,
// the generated-logins list (text file and spreadsheet), the dated list of the
// hand-over to the user import, and the creation of numbered computer accounts.
// No widgets here; the windows frmAutogenerierung and frmAutogenerierungPCs
// read their controls and call these.

#include "platform/tabelle/tabelle.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// Highest number a generation takes (the lists hold entries 0 to this).
constexpr int AutoHoechsteNummer = 10000;
// Longest password the window generates; a longer count is refused like 0.
constexpr int AutoHoechsteZeichenzahl = 256;

// The first failed input check: message, title and the objectName of the field
// that gets the focus. ok() when every check passed.
struct AutoPruefung {
    QString text;
    QString titel;
    QString feld;
    bool ok() const { return text.isEmpty(); }
};

// The checks of prefix (trimmed) and the two number fields, in this order:
// prefix empty, start empty, end empty, start not a whole number from 0 to
// 10,000, end not a whole number from 1 to 10,000 or below the start. When
// both numbers are whole numbers they go into Modul.NummerVon / NummerBis.
AutoPruefung AutoNummernPruefen(const QString& praefix, const QString& von, const QString& bis);

// The count of the password field: its trimmed text as a whole number, 0 when
// it is none.
int AutoZeichenzahl(const QString& text);

// Prefix followed by the number with at least two digits (7 -> "07", 123 -> "123").
QString AutoName(const QString& praefix, int nummer);

// Password modes of the login generation.
enum class AutoPasswortart { Komplex, Alpha, Buchstaben, Zahlen, Fest };

// The window's own drawing: `anzahl` characters from a to z (Buchstaben),
// 0 to 9 (Zahlen) or a to y and 0 to 9 (Alpha), each equally likely, from the
// system's secure random source. Empty for any other mode or a count below 1.
QString AutoZiehung(AutoPasswortart art, int anzahl);

// What one login run needs beyond the numbers.
struct AutoLauf {
    QString praefix;     // trimmed
    QString beschreibung; // as typed
    bool generieren = true; // chkPasswort
    int anzahl = 0;         // password length
    AutoPasswortart art = AutoPasswortart::Komplex;
    QString festesPasswort; // trimmed
    QString sonderzeichen;  // of the complex mode
    bool eigeneZiehung = false; // the hand-over's drawing instead of PasswortGenerieren
};

// The password of one login: empty with generation off (whatever the mode);
// the fixed text; the complex mode through PasswortGenerieren with the special
// characters; the other modes through the own drawing or PasswortGenerieren.
QString AutoPasswort(const AutoLauf& lauf);

// Fills entry n of Modul.AutoLoginnamen, AutoPasswoerter and AutoBeschreibungen
// for every n from Modul.NummerVon to Modul.NummerBis; other entries stay.
void LoginsGenerieren(const AutoLauf& lauf);

// The generated-logins list: header "Loginname;Passwort;Beschreibung;OU", then
// one line per number from NummerVon to NummerBis with the container; fields
// as held, not quoted.
QStringList AutogenerierungslisteZeilen(const QString& container);
// Writes the list (CR LF, the program's text encoding), readable by its owner
// only, replacing a file of that name. Empty on success, else why it failed.
QString AutogenerierungslisteSchreiben(const QString& pfad, const QString& container);

// The spreadsheet of the run: headings, one row per number, widths 30/25/40/60
// and the black band with white bold headings over A1:E1 (selected).
Tabellenblatt AutogenerierungsTabelle(const QString& container);

// Today's date as the dated list sees it (tests set a fixed one; nullptr: the clock).
void AutogenerierungDatumSetzen(std::function<QDate()> quelle);
QDate AutogenerierungHeute();
// The dated list below the program folder: "Import/Autogeneriert" + year + month
// + day (no leading zeros) + ".txt".
QString DatierteAutogenerierungsliste(const QDate& datum);

// One computer of a run: its name and, on failure, the error number and text.
struct RechnerErgebnis {
    QString name;
    qint32 fehlernummer = 0;
    QString fehlertext;
};

// Creates a computer account for every number from NummerVon to NummerBis in
// the container (its ADsPath as typed): cn = the name (escaped), sAMAccountName
// = name + "$", userAccountControl 4128, description and location only when
// not blank; one commit each. A failure ends the work on that computer only.
// `melden` gets each computer after its attempt. Returns the error count.
[[nodiscard]] int RechnerAnlegen(const QString& container, const QString& praefix,
                                 const QString& beschreibung, const QString& standort,
                                 const std::function<void(const RechnerErgebnis&)>& melden);
