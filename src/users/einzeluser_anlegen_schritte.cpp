// Steps of the creation run that follow the disk quota: rights table, home
// folder and share, profile folders, terminal server, groups and Office 365.
// The run calls them in its order; each reports through the run's values.
#include "users/frmUser.h"
#include "users/frmUser_anlegen_lauf.h"

void frmUser::AnlegenHomeUndRechte(EinzeluserLauf& lauf)
{
    Q_UNUSED(lauf);
}

void frmUser::AnlegenProfilUndTerminalserver(EinzeluserLauf& lauf)
{
    Q_UNUSED(lauf);
}

void frmUser::AnlegenGruppen(EinzeluserLauf& lauf)
{
    Q_UNUSED(lauf);
}

void frmUser::AnlegenOffice365(EinzeluserLauf& lauf)
{
    Q_UNUSED(lauf);
}
