#include "export/export.h"

#include "app/fensterarten.h"

void ExportFensterEintragen()
{
}
