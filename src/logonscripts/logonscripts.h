#pragma once
// The windows of the logon scripts folder, entered by name (see app/fensterarten.h).

void LogonscriptsFensterEintragen();
