#pragma once
// The windows of the exports folder, entered by name (see app/fensterarten.h).

void ExportFensterEintragen();
