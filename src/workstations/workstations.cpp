#include "workstations/workstations.h"

#include "app/fensterarten.h"
#include "workstations/frmComputerAuswahl.h"
#include "workstations/frmEinzelrechner.h"
#include "workstations/frmRechnerAuswaehlen.h"
#include "workstations/frmRemote_Shutdown.h"
#include "workstations/frmSammel_AdminPasswort.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/frmSammel_ProfileLoeschen.h"

void WorkstationsFensterEintragen()
{
    FensterartEintragen<frmComputerAuswahl>();
    FensterartEintragen<frmEinzelrechner>();
    FensterartEintragen<frmRemote_Shutdown>();
    FensterartEintragen<frmSammel_AdminPasswort>();
    FensterartEintragen<frmSammel_Hauptbenutzer>();
    FensterartEintragen<frmSammel_ProfileLoeschen>();
    // The window's name carries the umlaut its callers use.
    FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), [] { return new frmRechnerAuswaehlen; });
}
