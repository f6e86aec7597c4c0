#pragma once
// Bulk logon script: one script name (file name only, trimmed) written into
// every chosen account through the WinNT provider, or the entry cleared.
// The server picker fills txtRechner; the first step of the logon-script
// wizard fills txtLoginskript.

#include "app/sammelfenster.h"

class QLineEdit;
class QPushButton;

class frmSammel_Loginskript : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Loginskript();

    QLineEdit* txtRechner;
    QPushButton* cmdSuchen;
    QLineEdit* txtLoginskript;
    QPushButton* cmdImportassistent;

    // The typed domain becomes the program's domain, then the frame's.
    void cmdAuswahlAendern_Click() override;
    // Sets the summary's first words from the script name, then the run.
    void cmdStart_Click() override;
    void cmdSuchen_Click();
    void cmdImportassistent_Click();

protected:
    void eigeneEinrichtung() override;
    bool pruefen() override;
    void userAendern(SammelUser& u) override;
};
