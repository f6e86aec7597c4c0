#pragma once
// Step 7 of the import wizard: whether the imported users get restricted
// logon hours, and the template account whose stored hours the run gives
// them. The grid edits that account's hours; only the name and the switch go
// on (and the import settings' grid is filled from the account as stored).

#include "wizard/assistentenschritt.h"

class Anmeldezeitenraster;
class QCheckBox;
class QLineEdit;

class frmImportAssistent07 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent07();

    // The grid's members: on with entry 85 or "UserTemplate", off keeping the cells.
    void LoginzeitenBeschraenken(bool ja);
    void PullUserLogonHourRestriction(const QString& domaene, const QString& name);
    void cmdWeiter_Click() override;

    QLabel* sevLabel1;
    QLabel* sevLabel2;
    // The shared grid (switch, template name, its buttons, legend and cells).
    Anmeldezeitenraster* Anmeldezeiten;
    QCheckBox* chkLoginzeiten;
    QLineEdit* txtMusteruser;
};
