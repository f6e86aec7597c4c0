#pragma once
// "Gruppen anlegen": creates one security group (name, scope, container) per
// press of the create button and stays open for the next one. Scope and
// container of the last use come back from the window-state file.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGruppenAnlegen : public Fenster {
    Q_OBJECT
public:
    frmGruppenAnlegen();

    QLabel* lblHeader;
    QLabel* lblHeader2;
    QLineEdit* txtGruppenname;
    QRadioButton* optLokal;
    QRadioButton* optGlobal;
    QRadioButton* optUniversal;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QPushButton* cmdAnlegen;
    QPushButton* cmdBack;

    void cmdOUaussuchen_Click();
    void cmdAnlegen_Click();

protected:
    void beimEntladen() override;
};
