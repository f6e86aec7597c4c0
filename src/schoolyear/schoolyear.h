#pragma once
// The windows of the comparison and promotion folder, entered by name (see app/fensterarten.h).

void SchoolyearFensterEintragen();
