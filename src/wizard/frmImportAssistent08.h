#pragma once
// Step 8 of the import wizard: the Office 365 attribute set, and the finish,
// which hands everything to the import settings window and starts the import
// there with the choice of the import file.

#include "wizard/assistentenschritt.h"

class Office365Felder;
class Office365Seite;
class QCheckBox;
class QLineEdit;

class frmImportAssistent08 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent08();

    // The finish.
    void cmdWeiter_Click() override;

    QLabel* sevLabel11;
    QCheckBox* chkProxyaddress;
    QLineEdit* txtProxyaddress;
    QCheckBox* chkTargetaddress;
    QLineEdit* txtTargetaddress;
    QCheckBox* chkMailNickname;
    QLineEdit* txtMailNickname;
    QCheckBox* chkMail;
    QLineEdit* txtMailaddress;
    QCheckBox* chkUPN;
    QLineEdit* txtUPN;
    // The master box: a click only ticks or clears it.
    QCheckBox* chkOffice365_aktivieren;
    // The switch; its flag lives for the program run (Office365Seite).
    QPushButton* cmdToggleOnOFF;
    QLabel* lblHinweisMail;
    QLabel* lblHinweisNickname;
    QLabel* lblHinweisTarget;
    Office365Felder* Office365;
    Office365Seite* Office365Regeln;
};
