#pragma once
// The windows of the computer accounts and workstations folder, entered by name (see app/fensterarten.h).

void WorkstationsFensterEintragen();
