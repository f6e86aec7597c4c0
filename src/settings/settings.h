#pragma once
// The settings folder's windows, entered by name (see app/fensterarten.h).

// Enters frmEinstellungen.
void SettingsFensterEintragen();
