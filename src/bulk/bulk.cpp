#include "bulk/bulk.h"

#include "app/fensterarten.h"

void BulkFensterEintragen()
{
}
