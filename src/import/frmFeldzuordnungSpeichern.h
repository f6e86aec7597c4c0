#pragma once
// The dialog "Importeinstellungen sichern" of the user-import window: it
// writes the text-file settings and the field assignment, on request also the
// import settings, into a configuration file of the user's choice or into
// Config/default.cfg.

#include "import/sicherungsdialog.h"

class QFrame;
class QLabel;

class frmFeldzuordnungSpeichern : public Sicherungsdialog {
    Q_OBJECT
public:
    frmFeldzuordnungSpeichern();

    void cmdSpeichern_Click() override;
    void cmdDefault_Click() override;

    QFrame* picHeader;
    QLabel* lblHeader;
    QLabel* Label2;

private:
    // The first question; 6 full save, 7 field assignment only, else cancelled.
    int fragen(bool alsDefault);
    // Sets the entries; false when a value could not be taken.
    bool sammeln(bool alles, bool benannt);
};
