#pragma once
// Item data roles of the result list of frmProtokoll that runs set on their rows.

#include <Qt>

// A row whose account was not made (or not with the password it shows)
// carries this role set to true: the login letters leave it out.
inline constexpr int ProtokollOhneBriefRolle = Qt::UserRole + 2;
