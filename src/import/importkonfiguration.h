#pragma once
// What the loading and both save dialogs of import configurations share: their
// messages, the values of the import windows in their stored forms, the lists
// and the workstation line, and loading both windows before a save. The rules
// of the file itself are in importkonfigurationsdatei.h.

#include "import/importkonfigurationsdatei.h"

#include <QString>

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
