#pragma once
// The access-group part of a pupil's or a class folder's rights table, shared
// by the promotion, the comparison run and its steps.

#include <QStringList>

// Appends the items of an access-group list ("Gruppe\Full", "\Read",
// "\Write" or "\Change", any letter case) to the rights table behind the
// entries already in it, as Domaene\Gruppe with the word's right. The table
// holds at most eight entries: an item that does not fit writes the
// too-many line into the debug log. An item whose word names no right is
// passed over with a debug-log line, so no unknown switch reaches the
// rights operations. Returns the items taken.
int ZugriffsgruppenEintragen(const QStringList& gruppen);
