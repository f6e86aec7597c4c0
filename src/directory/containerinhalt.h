#pragma once
// Moving everything inside a container into another one.

#include <QString>
#include <QStringList>

// Moves each direct child of the container at `quelle` into the container at
// `ziel`, in directory order, each under its own relative name; the source
// container itself stays, then empty. A bare DN is taken as "LDAP://" + DN.
// Returns the ADsPaths of the children that were not moved (all of them when
// the target cannot be bound); empty when everything moved or the source
// cannot be bound. One debug-log line per child that failed.
[[nodiscard]] QStringList ContainerinhaltVerschieben(const QString& quelle, const QString& ziel);
