#include "export/export.h"

#include "app/fensterarten.h"
#include "export/frmExportOUs.h"
#include "export/frmUserAuswahlExport.h"

void ExportFensterEintragen()
{
    FensterartEintragen<frmUserAuswahlExport>();
    FensterartEintragen<frmExportOUs>();
}
