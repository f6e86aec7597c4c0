/*
 * Registers the three deletion windows by type, which has to happen before one is opened by its
 * name.
 */
#include "cleanup/cleanup.h"

#include "app/fensterarten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "cleanup/frmUserAuswahlLoeschen.h"
#include "cleanup/frmUserInaktivLoeschen.h"

void CleanupFensterEintragen()
{
    FensterartEintragen<frmUserAuswahlLoeschen>();
    FensterartEintragen<frmUserInaktivLoeschen>();
    FensterartEintragen<frmLoeschenImportlog>();
}
