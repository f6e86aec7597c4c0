/*
 * Registers the window types of the user folder so that they can be opened by name, with a factory
 * of its own for the editor, whose loading can fail.
 */
#include "users/users.h"

#include "app/fensterarten.h"
#include "app/frmMusteruser.h"
#include "users/frmPasswort.h"
#include "users/frmPasswortGenerator.h"
#include "users/frmPasswortlog.h"
#include "users/frmUser.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditierenLoeschen.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

void UsersFensterEintragen()
{
    FensterartEintragen<frmMusteruser>();
    FensterartEintragen<frmPasswort>();
    FensterartEintragen<frmPasswortGenerator>();
    FensterartEintragen<frmPasswortlog>();
    FensterartEintragen<frmUserEditierenLoeschen>();
    FensterartEintragen<frmUser>();
    FensterartEintragen<frmZusammenfassungEinstellungenEinzeluser>();
    // The editor refuses an object that is no user while it loads; it is then not shown.
    FensterartEintragen(QStringLiteral("frmUserEditieren"), []() -> QWidget* {
        auto* f = new frmUserEditieren();
        if (f->geladen())
            return f;
        // The editor is already constructed here, so it is hidden and destroyed later from the
        // event loop, and the null pointer reports that there is no window.
        f->hide();
        f->deleteLater();
        return nullptr;
    });
}
