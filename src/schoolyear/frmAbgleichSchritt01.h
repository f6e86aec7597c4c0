#pragma once
// Step 1 of the comparison wizard "Automatische Versetzung durch
// Abgleichsdatei": the administrator names the text file of the new school
// year against which the pupils' accounts are compared. The path goes to
// step 2 through Importdatei; loading the window refreshes the default
// configuration.

#include "schoolyear/abgleichschritt.h"

class QLineEdit;
class QPushButton;

class frmAbgleichSchritt01 : public Abgleichschritt {
    Q_OBJECT
public:
    frmAbgleichSchritt01();

    // Title, filter (empty: the text files), start folder: the chosen file or empty.
    QString FileOpen(const QString& titel, const QString& filter, const QString& ordner);

    void cmdSuchen_Click();
    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QLineEdit* txtAbgleichsdatei;
    QPushButton* cmdSuchen;
};

// The filter of the comparison file dialogs when none is given.
QString AbgleichDateifilter(const QString& filter);
// The start folder of the comparison file dialogs: Import below the program
// folder, or the program folder while Import does not exist.
QString AbgleichStartordner();
