/*
 * Makes the three quota windows known to the window registry, so they can be opened by name; it
 * has to run before such a lookup.
 */
#include "quota/quota.h"

#include "app/fensterarten.h"
#include "quota/frmQuota.h"
#include "quota/frmQuotaEntries.h"
#include "quota/frmQuotaUserSettings.h"

void QuotaFensterEintragen()
{
    FensterartEintragen<frmQuota>();
    FensterartEintragen<frmQuotaEntries>();
    FensterartEintragen<frmQuotaUserSettings>();
}
