#pragma once
// Creating one security group in a container: the rule behind the window
// "Gruppen anlegen", kept apart from it so it runs without widgets.

#include "platform/adsi/ads.h"

#include <QDate>
#include <QString>

// Scope values of a group.
namespace Gruppenbereich {
constexpr int Global = 2, Lokal = 4, Universal = 8;
}

// groupType of a security group of that scope: 0x80000000 OR scope, as the
// signed 32-bit value the directory stores.
qint32 Sicherheitsgruppentyp(int bereich);

// "Angelegt von Kavrilon am " + date as dd.MM.yyyy.
QString GruppenBeschreibung(const QDate& datum);

// Binds the container (its ADsPath unchanged), creates a group below it named
// by the trimmed name (escaped, so "," or "=" stay part of the one relative
// name), writes groupType, sAMAccountName and description and commits once.
// OK, or the failure of the first step that failed; nothing is created then.
AdsFehler GruppeAnlegen(const QString& containerPfad, const QString& name, int bereich, const QDate& datum);
