#pragma once
// Step 5 of the logon-script wizard: every logon recorded in a central log
// file, optionally per user, per computer and in the event log (section 4 of
// the script). Prepares the log folder and the central log at wizard time.

#include "logonscripts/loginskriptschritt.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

class frmLoginskriptSchritt05 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt05();

    // Expands txtPfad (written back), creates the folder when missing (with
    // its result shown), writes the header of a missing central log, then
    // builds section 4.
    void SkriptAufbauen();

    void chkJa_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkJa;
    QGroupBox* fraLog;
    QLineEdit* txtPfad;
    QLineEdit* txtName;
    QPushButton* cmdName;
    QPushButton* Command2;
    QCheckBox* chkUserlog;
    QCheckBox* chkRechnerlog;
    QCheckBox* chkEreignislog;
    QGroupBox* fraDaten;
    // Saved and switched with the step; the log line always holds all of them.
    QCheckBox* chkDatumUhrzeit;
    QCheckBox* chkUsername;
    QCheckBox* chkRechnername;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblBeispiel;
};
