#pragma once
// The dialog "Importeinstellungen sichern" of the import settings window: it
// takes the current import settings into the configuration array and writes
// the whole array as Config/default.cfg (refreshing the settings window's
// state file first) or into a file of the user's choice.

#include "import/sicherungsdialog.h"

class QFrame;
class QLabel;

class frmKonfigurationSpeichern : public Sicherungsdialog {
    Q_OBJECT
public:
    frmKonfigurationSpeichern();

    void cmdSpeichern_Click() override;
    void cmdDefault_Click() override;

    QFrame* Picture2;
    QLabel* Label4;

private:
    // Sets the entries of the import settings; with alsDefault also the
    // profile versions read from the settings window without selecting.
    void sammeln(bool alsDefault);
};
