#include "workstations/workstations.h"

#include "app/fensterarten.h"

void WorkstationsFensterEintragen()
{
}
