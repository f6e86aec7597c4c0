#pragma once
// Bulk change of mandatory profiles: the hive file of each chosen user's
// roaming profile (and of its ".V2" folder) renamed from "ntuser.dat" to
// "ntuser.man", or back. No window state: every opening starts with
// "verpflichtend machen".

#include "app/sammelfenster.h"
#include "bulk/mandatorylauf.h"

class QGroupBox;
class QRadioButton;

class frmSammel_Mandatory : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Mandatory();

    QLabel* Label7;
    QGroupBox* Frame1;
    QRadioButton* optMandatoryJA;
    QRadioButton* optMandatoryNein;

    void cmdStart_Click() override;
    const MandatoryErgebnis& letztesErgebnis() const { return m_ergebnis; }

private:
    MandatoryErgebnis m_ergebnis;
};
