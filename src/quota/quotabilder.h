#pragma once
// The quota windows' state marks, drawn in code: a red, yellow or green lamp
// (QuotaBild::Rot, Gelb, Gruen of core/quotaregeln.h).

#include <QIcon>
#include <QPixmap>

// The mark at the given size; an empty picture for QuotaBild::Keins or an unknown number.
QPixmap QuotaMarke(int bild, int groesse);
// The mark as a list icon (16 and 32 pixels); a null icon for none.
QIcon QuotaSymbol(int bild);
