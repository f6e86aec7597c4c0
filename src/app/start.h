#pragma once
// The program's start: everything from the entry point to the first window.
// Shows the start screen, keeps the version bookkeeping, reads the
// configuration, writes the start block of the debug log, makes sure of the
// program folders, the administrative share and the action-log database,
// reads the settings file and opens the first window: the setup wizard at a
// first start, otherwise the main window after the environment check, or
// the settings window when the check failed.

#include "core/gui/dialoge.h" // DialogtexteDeutschLaden

#include <QString>
#include <functional>

// Runs the start once; returns when the first window has been chosen. Set the
// program folder first (ProgrammpfadSetzen).
void Main();

// Whether the computer has a network connection. The default asks the
// machine for an interface that is up and is not the loopback; tests
// replace it (an empty function restores the default).
void NetzverbindungsTestSetzen(std::function<bool()> test);
bool NetzverbindungVorhanden();

// The environment check: sets Modul.UmgebungOK, leaves the settings window
// open with the problem list when it fails, shows the main window when it
// passes, and puts the pointer back to normal. The folder that builds the
// check enters it here at start (an empty function removes it).
void UmgebungPruefenEintragen(std::function<void()> pruefung);
bool UmgebungPruefenBekannt();
// Runs the entered check, else the built-in one (UmgebungPruefenAusfuehren)
// when the settings window is in this build. Without either the settings are
// taken as they stand: UmgebungOK becomes true and the main window opens (a
// debug line says so).
void UmgebungPruefen();

// The program file: the program folder and the running executable's name.
QString Programmdatei();

// Shows the window of that name when this build has it, else the plain
// window that names the step (schritt, e.g. "der Einrichtungsassistent").
void FensterOderNaechsterSchritt(const QString& name, const QString& schritt);


// The wait pointer over the whole screen on or off (set once, reset once).
void WartezeigerSetzen(bool an);
