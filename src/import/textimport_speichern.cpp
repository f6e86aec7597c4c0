// The save button of the user-import window: it takes its Exchange, login-name
// and terminal-server settings into the configuration array and opens the
// save dialog of the field assignment.
#include "import/frmImportUserText.h"

#include "core/state.h"
#include "import/frmFeldzuordnungSpeichern.h"
#include "import/frmImport.h"
#include "import/importkonfiguration.h"

void frmImportUserText::cmdSpeichern_Click()
{
    TabelleHolen();
    // Both windows are loaded before the first entry is set.
    ImportFensterBereitstellen();
    frmImport& f = Form<frmImport>();
    auto& k = Modul.Konfiguration;
    for (int n = 72; n <= 96; ++n) {
        if (n == 73)
            k[n] = Modul.ExchangeVersion;
        else if (n == 85 || n == 87 || n == 88)
            ImportZeileUebernehmen(f, n);
        else if (n != 86) // the workstations are the dialog's
            ImportTextZeileUebernehmen(*this, n);
    }
    Form<frmFeldzuordnungSpeichern>().zeigen();
}
