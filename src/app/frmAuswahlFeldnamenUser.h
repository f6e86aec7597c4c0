#pragma once
// Field assignment dialog of the user import, opened by frmImportUserText.

#include "app/feldnamenauswahl.h"

class frmAuswahlFeldnamenUser : public Feldnamenauswahl {
    Q_OBJECT
public:
    frmAuswahlFeldnamenUser();
};
