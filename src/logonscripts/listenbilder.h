#pragma once
// The small pictures of the wizard's drive and printer lists: 1 a plain row,
// 2 a default printer, 3 a row with a condition; drawn in code.

#include <QIcon>

// Picture `index` (1 to 3) of the printer list (drucker) or the drive list;
// a null icon for another index.
QIcon Listenbild(int index, bool drucker);
