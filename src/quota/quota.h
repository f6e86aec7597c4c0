#pragma once
// The disk-quota windows, entered by name (see app/fensterarten.h).

// Enters frmQuota, frmQuotaEntries and frmQuotaUserSettings.
void QuotaFensterEintragen();
