#include "bulk/bulk.h"

#include "app/fensterarten.h"
#include "bulk/frmSammel_Besitzordner.h"
#include "bulk/frmSammel_PfadHomes.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/frmSammel_RechteHomes.h"

void BulkFensterEintragen()
{
    FensterartEintragen<frmSammel_Besitzordner>();
    FensterartEintragen<frmSammel_PfadHomes>();
    FensterartEintragen<frmSammel_PfadProfile>();
    FensterartEintragen<frmSammel_RechteHomes>();
}
