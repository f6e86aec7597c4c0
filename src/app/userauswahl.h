#pragma once
// The logins the user chooser of the bulk changes handed over last. Kept
// apart from Modul.UserAuswahl and UserAuswahlAnzahl, which other runs use
// as storage of their own: the bulk windows take over this list (while
// Modul.UserAuswahlNeu is set), so a run never reaches users nobody chose.

#include <QStringList>

QStringList& UserAuswahlUebergabe();
