// The user-import window's side of the field assignment: its preview grid for
// the dialog and the button that opens the dialog.
#include "app/frmAuswahlFeldnamenUser.h"
#include "import/frmImportUserText.h"

#include "core/state.h"

Vorschauraster* frmImportUserText::Vorschau()
{
    return &m_vorschau;
}

void frmImportUserText::cmdZuweisen_Click()
{
    TabelleHolen();
    Modul.ZielfeldAnzahl = 49;
    Form<frmAuswahlFeldnamenUser>().Oeffnen(this);
}
