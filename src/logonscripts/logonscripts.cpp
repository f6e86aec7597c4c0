/*
 * Enters the wizard's step windows and its condition dialogs in the window registry, from where
 * they are created by name. LoginskriptSchrittVorhanden asks that registry, so this must run
 * before the wizard moves between steps.
 */
#include "logonscripts/logonscripts.h"

#include "app/fensterarten.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/frmLoginskriptSchritt02.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/frmLoginskriptSchritt04.h"
#include "logonscripts/frmLoginskriptSchritt05.h"
#include "logonscripts/frmLoginskriptSchritt06.h"

// The dialog factories hold a reference to their description, so those entries must live as long
// as a dialog can still be created.
void LogonscriptsFensterEintragen()
{
    FensterartEintragen<frmLoginskriptSchritt01>();
    FensterartEintragen<frmLoginskriptSchritt02>();
    FensterartEintragen<frmLoginskriptSchritt03>();
    FensterartEintragen<frmLoginskriptSchritt04>();
    FensterartEintragen<frmLoginskriptSchritt05>();
    FensterartEintragen<frmLoginskriptSchritt06>();
    // The six condition dialogs: one class, each under its own window name.
    for (const Bedingungsdialog& d : Bedingungsdialoge())
        FensterartEintragen(QString::fromLatin1(d.fenster), [&d] { return new frmLoginskriptBedingung(d); });
}
