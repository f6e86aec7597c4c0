/*
 * Enters the seven concrete window classes of the group folder by type; the base
 * ZugriffGruppenAuswahl is absent because it is abstract and cannot be created.
 */
#include "groups/groups.h"

#include "app/fensterarten.h"
#include "groups/frmGruppenAnlegen.h"
#include "groups/frmGruppenExportieren.h"
#include "groups/frmGruppenImportieren.h"
#include "groups/frmImportGruppenText.h"
#include "groups/frmZugriffgruppen.h"

void GroupsFensterEintragen()
{
    FensterartEintragen<frmGruppenAnlegen>();
    FensterartEintragen<frmGruppenExportieren>();
    FensterartEintragen<frmGruppenImportieren>();
    FensterartEintragen<frmImportGruppenText>();
    FensterartEintragen<frmZugriffGruppenSammel>();
    FensterartEintragen<frmZugriffGruppenUser>();
    FensterartEintragen<frmZugriffgruppen>();
}
