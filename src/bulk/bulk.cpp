/*
 * Registers the window classes of the bulk changes, with one call of FensterartEintragen for each
 * class. The class is passed as a template argument and nothing else is handed over, so its type
 * alone tells the registry what to enter. A further bulk window needs its header included and a
 * line in this function.
 */
#include "bulk/bulk.h"

#include "app/fensterarten.h"
#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Besitzordner.h"
#include "bulk/frmSammel_Diskquota.h"
#include "bulk/frmSammel_Gruppen.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Mandatory.h"
#include "bulk/frmSammel_Office365.h"
#include "bulk/frmSammel_Passwort.h"
#include "bulk/frmSammel_PfadHomes.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/frmSammel_RechteHomes.h"
#include "bulk/frmSammel_Terminalserver.h"
#include "bulk/frmSammel_Workstations.h"

void BulkFensterEintragen()
{
    FensterartEintragen<frmSammel_Konten>();
    // This class has no header of its own name in the list above; its declaration comes in through
    // one of the others.
    FensterartEintragen<frmSammel_employeeID>();
    FensterartEintragen<frmSammel_Abteilung>();
    FensterartEintragen<frmSammel_Loginskript>();
    FensterartEintragen<frmSammel_Workstations>();
    FensterartEintragen<frmSammel_Diskquota>();
    FensterartEintragen<frmSammel_Gruppen>();
    FensterartEintragen<frmSammel_Klassentausch>();
    FensterartEintragen<frmSammel_Terminalserver>();
    FensterartEintragen<frmSammel_Besitzordner>();
    FensterartEintragen<frmSammel_PfadHomes>();
    FensterartEintragen<frmSammel_PfadProfile>();
    FensterartEintragen<frmSammel_Mandatory>();
    FensterartEintragen<frmSammel_RechteHomes>();
    FensterartEintragen<frmSammel_Passwort>();
    FensterartEintragen<frmSammel_Anmeldezeiten>();
    FensterartEintragen<frmSammel_Office365>();
    FensterartEintragen<frmSammel_Anzeigename>();
}
