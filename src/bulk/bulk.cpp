#include "bulk/bulk.h"

#include "app/fensterarten.h"
#include "bulk/frmSammel_Diskquota.h"
#include "bulk/frmSammel_Gruppen.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "bulk/frmSammel_Terminalserver.h"

void BulkFensterEintragen()
{
    FensterartEintragen<frmSammel_Diskquota>();
    FensterartEintragen<frmSammel_Gruppen>();
    FensterartEintragen<frmSammel_Klassentausch>();
    FensterartEintragen<frmSammel_Terminalserver>();
}
