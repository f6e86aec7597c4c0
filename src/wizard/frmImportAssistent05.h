#pragma once
// Step 5 of the import wizard: the workstations the imported users may log on at.

#include "wizard/assistentenschritt.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

class frmImportAssistent05 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent05();

    void chkAlleWorkstations_Click();
    void chkNurDieseWorkstations_Click();
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkAlleWorkstations;
    QCheckBox* chkNurDieseWorkstations;
    QLabel* lblWS;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // objectName "cmdHinzufügen"
    // The computer chooser appends its names here (caller "frmImportAssistent05").
    QListWidget* lstWorkstations;
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;

private:
    // The name field, its label, the list and its three buttons.
    void listeFreigeben(bool an);
};
