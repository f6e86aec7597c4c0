#pragma once
// Step 1 of the logon-script wizard: the script's file name, its target (the
// logon share, or the fallback folder below the program folder) and the
// header of a new script table.

#include "logonscripts/loginskriptschritt.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

class frmLoginskriptSchritt01 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt01();

    void cmdHilfe_Click();
    void cmdOpen_Click();
    void cmdWeiter_Click() override;

    QLabel* lblEinleitung;
    QGroupBox* fraDateiname;
    QLineEdit* txtDateiname;
    QPushButton* cmdOpen;
    QPushButton* cmdHilfe;
    QGroupBox* fraEinstellungen;
    // Remembered in the window-state file only; no step reads them.
    QCheckBox* chkFehler;
    QCheckBox* chkUebernehmen;
};
