#pragma once
// The windows of the clean-up folder, entered by name (see app/fensterarten.h).

void CleanupFensterEintragen();
