#include "schoolyear/schoolyear.h"

#include "app/fensterarten.h"

void SchoolyearFensterEintragen()
{
}
