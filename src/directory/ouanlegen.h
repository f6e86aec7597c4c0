#pragma once
// Creating an OU below a container, and reading the class OUs of a school
// year's root container.

#include "core/state.h"

#include <QList>
#include <QString>

// Creates "OU=<name>" with that description below the container. The container
// is an ADsPath or a bare DN ("LDAP://" is put in front); the name is escaped
// for the DN, so "5a, Gruppe 1" is one OU. Returns "OK", else the error text.
[[nodiscard]] QString OuAnlegen(const QString& container, const QString& name, const QString& beschreibung);

// The OUs directly below the container at that path, in directory order, each
// with its direct users counted (one level only) and the status
// "noch nicht versetzt". Empty when the container cannot be bound.
QList<KlassenOU> KlassenOUsLesen(const QString& pfad);

// Fills records 1 to 200 of `ziel` from the list and empties the rest. OUs
// past 200 are not recorded; a debug-log line names how many were left out.
// Returns the number of records filled.
int KlassenOUsSpeichern(const QList<KlassenOU>& ous, std::array<KlassenOU, 201>& ziel);
