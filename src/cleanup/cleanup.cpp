#include "cleanup/cleanup.h"

#include "app/fensterarten.h"

void CleanupFensterEintragen()
{
}
