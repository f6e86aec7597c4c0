#pragma once
// Bulk departments: each chosen user's class (the name of the container that
// holds the user) written into the attribute department, or the attribute
// removed.

#include "app/sammelfenster.h"

class QRadioButton;

class frmSammel_Abteilung : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Abteilung();

    QRadioButton* optAbteilung_setzen;
    QRadioButton* optAbteilungEntfernen;

protected:
    void userAendern(SammelUser& u) override;
};
