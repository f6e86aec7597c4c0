#pragma once
// What the promotion wizard's windows share: hiding and showing the main
// window while the wizard runs.

// Hides the main window (when one is loaded).
void VersetzungHauptfensterVerstecken();
// Shows the main window again and brings it to the front.
void VersetzungHauptfensterZeigen();
