#pragma once
// Bulk passwords: every chosen user gets a new password (generated, fixed or
// the stored birth date), reported row by row into the result window and
// logged in the password log; then the three password options are set or
// cleared for all of them.

#include "app/sammelfenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmSammel_Passwort : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Passwort();

    QGroupBox* Frame19;
    QCheckBox* chkPasswort;
    QLabel* lbl3;
    QRadioButton* optKomplex;
    QRadioButton* optAlpha;
    QRadioButton* optZahlen;
    QRadioButton* optBuchstaben;
    QLineEdit* txtZeichen;
    QLineEdit* txtSonderzeichen;
    QLabel* lbl4;
    QCheckBox* chkVermeiden;
    QLineEdit* txtVermeiden;
    QLabel* lbl5;
    QRadioButton* optFest;
    QLineEdit* txtPasswort;
    QRadioButton* optGeburtsdatum;
    QCheckBox* chkPW_laeuftnieab;
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_naechstesLogin;
    QLineEdit* txtRechner;
    QPushButton* Command10;

    // Clears the directory-changed flag, then the frame's.
    void cmdAuswahlAendern_Click() override;
    // The password pass and the three option passes.
    void cmdStart_Click() override;
    void Command10_Click();
    void chkPasswort_Click();
    void optFest_Click();

protected:
    void eigeneEinrichtung() override;

private:
    void passwortSteuerelementeFreigeben(bool an);
};
