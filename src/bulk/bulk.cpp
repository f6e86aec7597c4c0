#include "bulk/bulk.h"

#include "app/fensterarten.h"
#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Office365.h"
#include "bulk/frmSammel_Passwort.h"
#include "bulk/frmSammel_Workstations.h"

void BulkFensterEintragen()
{
    FensterartEintragen<frmSammel_Konten>();
    FensterartEintragen<frmSammel_employeeID>();
    FensterartEintragen<frmSammel_Abteilung>();
    FensterartEintragen<frmSammel_Loginskript>();
    FensterartEintragen<frmSammel_Workstations>();
    FensterartEintragen<frmSammel_Passwort>();
    FensterartEintragen<frmSammel_Anmeldezeiten>();
    FensterartEintragen<frmSammel_Office365>();
    FensterartEintragen<frmSammel_Anzeigename>();
}
