#pragma once
// The windows of the bulk changes folder, entered by name (see app/fensterarten.h).

void BulkFensterEintragen();
