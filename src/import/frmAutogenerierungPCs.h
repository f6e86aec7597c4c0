#pragma once
// "Autogenerierung Computer": a numbered series of computer accounts in one
// container, created before the machines join the domain. Each run lists its
// computers in the result window "Ergebnis" and closes this window.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmAutogenerierungPCs : public Fenster {
    Q_OBJECT
public:
    frmAutogenerierungPCs();

    QLabel* lblHeader;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QLineEdit* txtPraefix;
    QLineEdit* txtVon;
    QLineEdit* txtBis;
    QLineEdit* txtBeschreibung;
    QLineEdit* txtStandort;
    QPushButton* cmdRechnerAnlegen;
    QPushButton* cmdZurueck;

    void cmdOUaussuchen_Click();
    void cmdRechnerAnlegen_Click();

protected:
    void beimEntladen() override;
};
