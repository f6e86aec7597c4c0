#pragma once
// Deleting a directory object with everything below it, depth first.

#include <QString>

// Deletes the object at `pfad` and its whole subtree: every child first (in
// directory order, a failing child is passed over), then the object itself
// from its parent. Refused, with a debug-log line, are the domain root and
// the other naming contexts, and every object the directory keeps for
// itself (DeleteGeschuetzt); a container that holds such an object stays
// with it. True when the object is gone.
[[nodiscard]] bool ContainerLoeschen(const QString& pfad);

// Why the object at `pfad` must not be deleted: empty when it may be;
// otherwise a short reason. An object that cannot be bound gives empty.
QString LoeschSperre(const QString& pfad);

// Asks `frage` before an object is deleted for good (Yes and No, critical,
// title "Achtung gelöschte Objekte sind unwiderruflich verloren") with "Nein"
// as the default button: a Return left over from the step before deletes
// nothing. True only on Yes.
bool EndgueltigLoeschenBestaetigt(const QString& frage);
