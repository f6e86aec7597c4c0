#pragma once
// The dialog "Importeinstellungen sichern" of the user-import window: it
// writes the text-file settings and the field assignment, on request also the
// import settings, into a configuration file of the user's choice or into
// Config/default.cfg.

#include "app/fenster.h"

class QFrame;
class QLabel;
class QPushButton;

class frmFeldzuordnungSpeichern : public Fenster {
    Q_OBJECT
public:
    frmFeldzuordnungSpeichern();

    void cmdSpeichern_Click();
    void cmdDefault_Click();
    void cmdZurueck_Click();

    QFrame* picHeader;
    QLabel* lblHeader;
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* cmdSpeichern;
    QPushButton* cmdDefault;
    QPushButton* cmdZurueck;

private:
    // The first question; 6 full save, 7 field assignment only, else cancelled.
    int fragen(bool alsDefault);
    // Sets the entries; false when a value could not be taken.
    bool sammeln(bool alles, bool benannt);
    void entladen();
};
