#include "users/users.h"

#include "app/fensterarten.h"
#include "users/frmMusteruser.h"

void UsersFensterEintragen()
{
    FensterartEintragen<frmMusteruser>();
}
