#pragma once
// The windows of the group folder, entered by name (see app/fensterarten.h).

void GroupsFensterEintragen();
