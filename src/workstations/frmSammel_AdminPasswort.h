#pragma once
// "Sammeländerung Administrator-Passwort": gives the local Administrator of
// every listed workstation one new password. Each workstation is pinged
// first; one row in the result window and one line in the password log per
// workstation. The password reaches no debug line and no state file.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Workstationliste;

class frmSammel_AdminPasswort : public Fenster {
    Q_OBJECT
public:
    frmSammel_AdminPasswort();

    Workstationliste* liste;
    QListWidget* lstWorkstations;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QLineEdit* txtPasswort;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    void cmdStart_Click();

protected:
    void beimEntladen() override;
};
