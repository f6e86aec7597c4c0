#pragma once
// Step 4 of the import wizard: the domain groups every imported user joins.

#include "app/gruppenauswahl.h"
#include "wizard/assistentenschritt.h"

// The lists and the move buttons are the shared group choice's.
class frmImportAssistent04 : public Assistentenschritt, public Gruppenauswahl {
    Q_OBJECT
public:
    frmImportAssistent04();

    void cmdAktualisieren_Click();
    void cmdWeiter_Click() override;
};
