#include "app/appfenster.h"

#include "app/fensterarten.h"
#include "app/frmAuswahl_Tauschverzeichnis.h"
#include "app/frmAuswahlSpeicherort.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmErgebnis.h"
#include "app/frmHilfe.h"
#include "app/frmHilfeLoginnamen.h"
#include "app/frmInfo.h"
#include "app/frmProtokoll.h"
#include "app/frmUserAuswahlSammel.h"

void AppFensterEintragen()
{
    FensterartEintragen<frmProtokoll>();
    FensterartEintragen<frmDirectoryAuswahl>();
    FensterartEintragen<frmHilfe>();
    FensterartEintragen<frmErgebnis>();
    FensterartEintragen<frmHilfeLoginnamen>();
    FensterartEintragen<frmInfo>();
    FensterartEintragen<frmAuswahl_Tauschverzeichnis>();
    FensterartEintragen<frmAuswahlSpeicherort>();
    FensterartEintragen<frmUserAuswahlSammel>();
}
