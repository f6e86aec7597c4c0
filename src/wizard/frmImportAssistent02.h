#pragma once
// Step 2 of the import wizard: home and profile base folders, the home share
// and its user limit, the rights on the folders and the access groups, the
// logon script. Weiter passes only when the base folders can be written.

#include "app/zugriffsrechte.h"
#include "wizard/assistentenschritt.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

class frmImportAssistent02 : public Assistentenschritt, public Zugriffsrechte {
    Q_OBJECT
public:
    frmImportAssistent02();

    void cmdListeBearbeiten_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkCreateHome;
    QLabel* lblHome;
    QComboBox* cmbHomeDrive;
    QLineEdit* txtHome;
    QRadioButton* optHiddenShare;
    QRadioButton* optNormalShare;
    QRadioButton* optNoShare;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QCheckBox* chkCreateProfile;
    QLabel* lblProfil;
    QLabel* lblProfilpfad;
    QLineEdit* txtProfil;
    QCheckBox* chkGemeinsamesProfil;
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkXP;
    QCheckBox* chkV6;
    QLineEdit* txtLoginskript;

private:
    void laden();
};
