#pragma once
// The groups of a domain as the import settings list them, without widgets.

#include <QStringList>

// The names of the objects of class "group" that the WinNT container
// "WinNT://" + name enumerates, in the order the directory gives them. Empty
// when the name is empty, holds a path separator ("/" or ","), or cannot be
// bound or listed.
QStringList DomaenenGruppen(const QString& name);
