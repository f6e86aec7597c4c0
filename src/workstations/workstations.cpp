#include "workstations/workstations.h"

#include "app/fensterarten.h"
#include "workstations/frmComputerAuswahl.h"
#include "workstations/frmEinzelrechner.h"
#include "workstations/frmRechnerAuswaehlen.h"

void WorkstationsFensterEintragen()
{
    FensterartEintragen<frmComputerAuswahl>();
    FensterartEintragen<frmEinzelrechner>();
    // The window's name carries the umlaut its callers use.
    FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), [] { return new frmRechnerAuswaehlen; });
}
