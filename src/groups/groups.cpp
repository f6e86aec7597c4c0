#include "groups/groups.h"

#include "app/fensterarten.h"
#include "groups/frmGruppenAnlegen.h"
#include "groups/frmZugriffgruppen.h"

void GroupsFensterEintragen()
{
    FensterartEintragen<frmGruppenAnlegen>();
    FensterartEintragen<frmZugriffGruppenSammel>();
    FensterartEintragen<frmZugriffGruppenUser>();
    FensterartEintragen<frmZugriffgruppen>();
}
