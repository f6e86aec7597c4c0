#pragma once
// Import configuration files: loading one into the configuration array after
// checking the whole file, and what both save dialogs share (the values
// of the import windows in their stored forms, the field assignment line,
// whole numbers read as a German system reads them).

#include <QString>
#include <QStringList>
#include <optional>

class frmImport;
class frmImportUserText;
class QListWidget;

// Messages of loading and saving.
namespace KonfigText {
inline const QString KeineDatei = QStringLiteral("Keine Kavrilon-Konfigurationsdatei!");
inline const QString Abbruch = QStringLiteral("Abbruch");
inline const QString Fehler = QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!");
inline const QString Gespeichert = QStringLiteral("Konfiguration erfolgreich gespeichert!");
inline const QString DefaultGespeichert = QStringLiteral("Default-Konfiguration erfolgreich gespeichert!");
inline const QString Fertig = QStringLiteral("Fertig");
inline const QString Ueberschreiben = QStringLiteral("Vorhandene Datei überschreiben");
inline const QString UeberschreibenTitel = QStringLiteral("Datei überschreiben?");
inline const QString SpeichernUnter = QStringLiteral("Konfigurationsdatei speichern unter");
inline const QString Laden = QStringLiteral("Konfigurationsdatei laden");
inline const QString Filter = QStringLiteral("*.cfg");
} // namespace KonfigText

// The lines of a configuration file when the whole file is usable: readable,
// its first line holding "Konfigurationsdatei" (case counts) and no NUL
// character anywhere (a file re-saved as UTF-16 holds them). Empty otherwise.
std::optional<QStringList> KonfigurationsdateiPruefen(const QString& pfad);

// Reads lines 2 to 150 of a checked file into the configuration array; a
// shorter file leaves the later entries as they were. False (and the array
// unchanged) when the file is not usable or changed while being read.
bool ImportKonfigurationEinlesen(const QString& pfad);

// A whole 32-bit number from a text as a German system reads it ("1.500",
// "2,5"): rounded to the nearest, halves to the even neighbour. Empty for an
// empty text, a text that is no number, or a value outside 32 bits.
std::optional<qint32> GanzzahlAusText(const QString& text);

// Line 8: the assigned column of target fields 1 to anzahl of the field
// assignment, each followed by ";" (at most 50 fields).
QString FeldzuordnungText(int anzahl);

// A short description of why the file could not be written.
QString SchreibfehlerBeschreibung(const QString& pfad);

// The save dialogs' target in the Config folder, with ".cfg" added to a
// name without an extension.
QString KonfigurationsdateiMitEndung(const QString& pfad);

// Loads the import settings window and the user-import window before a save
// sets its first entry. Loading the settings window reads Config/default.cfg
// into the array; the array is put back as it was, so the entries the save
// leaves alone keep the configuration in place.
void ImportFensterBereitstellen();

// The entries of a list joined by ","; with auswaehlen each entry is selected
// in turn as it is read, so the last one stays selected.
QString ListenText(QListWidget* liste, bool auswaehlen);
// Line 86: empty when all workstations may be used, else the workstations
// joined by "," (with trimmen without blanks at both ends of the whole text).
QString WorkstationText(frmImport& f, bool auswaehlen, bool trimmen);

// Sets entry n from the control of the import settings window that the line
// belongs to. False when the window lacks a value for it (entry unchanged).
bool ImportZeileUebernehmen(frmImport& f, int n);
// Sets entry n (2 to 5, 9, 72, 74 to 84, 89 to 99) from the user-import
// window. False when the control's text is no whole number for lines 77 to
// 81 or the line has no control there (entry unchanged).
bool ImportTextZeileUebernehmen(frmImportUserText& t, int n);

// Hourglass while a file is written.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
