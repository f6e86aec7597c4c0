#pragma once
// Account names taken from data (a list file, a typed field, a group list)
// and the WinNT paths built from them. A name with a character that account
// names may not hold is refused before anything is bound, so it cannot
// address another object or widen a search.

#include "core/loginname.h"

#include <QString>

// "WinNT://" + domain + "/" + name + ",user"; empty when the name is not
// allowed or the domain holds a path separator (then nothing is bound).
QString WinntUserPfad(const QString& domaene, const QString& name);
// The same with ",group".
QString WinntGruppenPfad(const QString& domaene, const QString& name);
