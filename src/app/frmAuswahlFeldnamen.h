#pragma once
// Field assignment dialog of the group import, opened by the group import
// window through the Feldzuordnungsoeffner interface.

#include "app/feldnamenauswahl.h"

class frmAuswahlFeldnamen : public Feldnamenauswahl {
    Q_OBJECT
public:
    frmAuswahlFeldnamen();
};
