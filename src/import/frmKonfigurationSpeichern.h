#pragma once
// The dialog "Importeinstellungen sichern" of the import settings window: it
// takes the current import settings into the configuration array and writes
// the whole array as Config/default.cfg (refreshing the settings window's
// state file first) or into a file of the user's choice.

#include "app/fenster.h"

class QFrame;
class QLabel;
class QPushButton;

class frmKonfigurationSpeichern : public Fenster {
    Q_OBJECT
public:
    frmKonfigurationSpeichern();

    void cmdSpeichern_Click();
    void cmdDefault_Click();
    void cmdZurueck_Click();

    QFrame* Picture2;
    QLabel* Label4;
    QLabel* Label1;
    QPushButton* cmdSpeichern;
    QPushButton* cmdDefault;
    QPushButton* cmdZurueck;

private:
    // Sets the entries of the import settings; with alsDefault also the
    // profile versions read from the settings window without selecting.
    void sammeln(bool alsDefault);
    void entladen();
};
