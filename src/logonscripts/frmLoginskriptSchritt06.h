#pragma once
// Step 6, the last of the logon-script wizard: a message box every user sees
// at logon (section 5 with the closing banner), then the script file written.

#include "logonscripts/loginskriptschritt.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class frmLoginskriptSchritt06 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt06();

    // The icon number of the chosen option (16, 48, 32, 64), 0 for none.
    int Symbol() const;
    // The message text with every line break as CR LF.
    QString Mitteilung() const;
    // Builds section 5 from the controls.
    void SkriptAufbauen();
    // Writes the table into the file (overwrite question, message, editor).
    bool SkriptSchreiben(const QString& LoginSkriptPfad);

    void chkJa_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkJa;
    QLabel* lblJa;
    QGroupBox* frmAlles;
    QLineEdit* txtTitel;
    QPlainTextEdit* txtTextinhalt;
    QGroupBox* Frame3;
    QRadioButton* optCritical;
    QRadioButton* optExclamation;
    QRadioButton* optQuestion;
    QRadioButton* optInformation;
    QLabel* lblBeispiel;
};
