#pragma once
// The windows of the import folder, entered by name (see app/fensterarten.h),
// and the import settings window as the source of the default configuration's
// import lines.

// Enters the windows of the import folder and installs the window's values for
// the creation of Config/default.cfg.
void ImportFensterEintragen();
