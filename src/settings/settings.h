#pragma once
// The settings folder's windows, entered by name (see app/fensterarten.h).

// Enters frmEinstellungen, the setup wizard's four steps and the two
// base-share windows of the settings window.
void SettingsFensterEintragen();
