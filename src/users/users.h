#pragma once
// The windows of the user folder, entered by name (see app/fensterarten.h).

void UsersFensterEintragen();
