#pragma once
// The environment check before the main window opens: the configured domain
// controller (corrected to the schema master when it is none), its server
// generation, the domain, the administrator rights of the logged-on user,
// the home and profile base folders, the standard user container, the
// standard logon script and the terminal-server folders. It reads and marks
// the fields of the settings window, which it reaches by window and control
// names, and leaves that window open with the problem list when anything
// failed.

// Runs the check; the result is left in Modul.UmgebungOK. Without the
// settings window in this build, nothing can be checked: the check counts as
// passed and the main window is shown.
void UmgebungPruefenAusfuehren();
