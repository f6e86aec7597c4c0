#pragma once
// The configuration: 150 texts (Modul.Konfiguration[1..150]) mirroring a text
// file of 150 lines. Config/default.cfg holds the default configuration; the
// import windows save whole configurations under other names in the same
// layout. Line n of a file is entry n; line 1 is a header that contains the
// word "Konfigurationsdatei".

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

constexpr int KonfigurationZeilen = 150;

// Header texts of line 1; each is followed by the date and time of the save.
namespace KonfigKopf {
inline const QString NeuAngelegt =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 neu angelegt am ");
inline const QString Gespeichert =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am ");
inline const QString Grundeinstellungen =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 in Grundeinstellungen gespeichert am ");
inline const QString Import = QStringLiteral("Import Konfigurationsdatei Kavrilon 2023 gespeichert am ");
// Takeover of an older version's file: Uebernommen + origin + UebernommenAm.
inline const QString Uebernommen =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 übernommen von ");
inline const QString UebernommenAm = QStringLiteral(" am ");
} // namespace KonfigKopf

// Lines that hold a secret (the fixed password of new users, the database
// password). They are never written into a configuration file: the file gets
// an empty line and the value goes to the user's secret store.
inline constexpr int KonfigurationGeheimeZeilen[] = {65, 118};

// The settings window's class-group options (where groups go, their scope,
// the prefix "gg_") are kept in the otherwise unused lines 146 to 150: lines
// 135 to 138 and 144 hold what the comparison and the import runs read there
// (column names, the group-name prefix text). Pairs of old line, own line.
inline constexpr int GruppenOptionZeilen[][2] = {{135, 146}, {136, 147}, {137, 148}, {138, 149}, {144, 150}};
// The line that holds the settings window's value for line 135..138 or 144
// (the line itself for any other number).
int GruppenOptionZeile(int zeile);
// The settings window's value for line 135..138 or 144: its own line, or the
// old line itself while lines 146 to 150 are all empty (a configuration saved
// before the options moved).
QString GruppenOptionLesen(int zeile);

// Config/default.cfg below the program folder.
QString DefaultKonfigurationPfad();

// Current date and time as the header and the logs show it (dd.MM.yyyy HH:mm:ss).
QString KonfigurationZeitText();

// Reads lines ersteZeile..letzteZeile (at most 150) of the file into the same
// entries. A shorter file fills only the entries it has; a missing,
// unreadable or refused file (below the program folder, one that is not the
// program's own) changes nothing and gives false. An empty secret line takes
// the value stored for this file in the secret store.
bool KonfigurationsdateiLesen(const QString& pfad, int ersteZeile = 1, int letzteZeile = KonfigurationZeilen);

// Why Config/default.cfg was last refused ("Datei <pfad> wird nicht gelesen:
// <grund> - Abhilfe: <befehl>"); empty when it was read or is missing.
// A file below the program folder is read only as the program's own file
// (see EigeneDateiLesen).
QString KonfigurationVerweigert();

// True when the file's first line contains "Konfigurationsdatei" (case counts).
// A missing, empty or refused file gives false.
bool IstKonfigurationsdatei(const QString& pfad);

// Sets entry 1 to kopf followed by the current date and time and replaces the
// file whole with the 150 entries (never truncated on failure). The secret
// lines go to the secret store instead. False when anything failed.
bool KonfigurationsdateiSchreiben(const QString& pfad, const QString& kopf);

// When Config/default.cfg does not exist: fills all 150 entries with the
// default values, writes the file and tells the user. Otherwise nothing changes.
void DefaultKonfigurationAnlegen();

// The default base folder of the class exchange folders (entry 18):
// "\\<domain controller>\Klassentauschverzeichnisse\", empty while no
// domain controller is known.
QString KlassentauschVorgabe();

// Entry 18 as the windows show it. An empty entry, or one whose UNC path
// names no server (written before a domain controller was known), is built
// from the domain controller once one is known (and stored in the entry);
// while none is known such an entry shows as empty.
QString KlassentauschBasisordner();

// Writes the array to Config/default.cfg with a new header and logs the result.
void DefaultKonfigurationSpeichern();

// Start-up reading of the default configuration: reads Config/default.cfg;
// when its first line is no configuration header, logs it, creates the
// default file and marks the first start (ErsterStart true,
// KonfigurationGeladen false). Then takes Useranzahl from line 116 and
// PasswoerterVerschluesseln from line 120 ("1"/"0" or a truth value).
// A refused file is neither read nor replaced: the entries take their
// default values and KonfigurationVerweigert() says why.
// True when the file had to be created.
bool DefaultKonfigurationEinlesen();

// Truth value of a text: "True"/"Wahr" and "False"/"Falsch" in any case, or a
// whole number (0 false, any other true). Empty for anything else.
std::optional<bool> WahrheitswertLesen(const QString& text);
// "True" or "False".
QString FlagText(bool wert);
// Value of a check box from a line: "1"/"0", or a truth value as 1/0.
std::optional<int> KontrollkaestchenLesen(const QString& text);

// What the import settings window holds when the default configuration is
// created: its controls' values for lines 22 to 69 and its two group lists.
// The import window installs it; without one the built-in defaults are used.
class ImportFensterWerte {
public:
    virtual ~ImportFensterWerte() = default;
    // Value of line 22..69 (not 48 and 50) as the window's control holds it
    // (text, check box "1"/"0", option button flag); empty: keep the default.
    virtual std::optional<QString> zeile(int nummer) = 0;
    virtual QStringList zugriffGruppen() = 0; // entries of lstZugriffGruppen
    virtual QStringList exportGruppen() = 0;  // entries of lstExportGruppen
};
// Installs the values (nullptr: built-in defaults). The caller keeps ownership.
void ImportFensterWerteSetzen(ImportFensterWerte* werte);

// Run after DefaultKonfigurationSpeichern; the windows layer closes the
// configuration-save window with it.
void KonfigurationGespeichertAktionSetzen(std::function<void()> aktion);
