#pragma once
// What the last user import ran with, as the starting values of the windows
// that create or change pupils afterwards (the comparison's folder and
// login-name steps, the user editor): the import window's controls as they
// stand while it is open, otherwise as its state file kept them when it
// closed, otherwise the configuration entries the import settings are saved in.

#include <optional>

// The profile version boxes of the import: "chkXP", "chkV2", "chkV4",
// "chkV5", "chkV6". None when neither the import nor the configuration says.
std::optional<bool> ImportProfilversion(const char* box);

// The login-name scheme (1 to 12) the import used; 0 when nothing says.
int ImportLoginnamenSchema();
