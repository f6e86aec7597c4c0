#pragma once
// "Einzelrechner anlegen": creates one computer account in a chosen container
// before the machine joins the domain. Name, description, location and
// container of the last use come back from the window-state file; an empty
// container becomes the domain's computers container. After a creation the
// window closes itself.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmEinzelrechner : public Fenster {
    Q_OBJECT
public:
    frmEinzelrechner();

    QLabel* lblHeader;
    QLabel* lblInfo;
    QLineEdit* txtRechnername;
    QLineEdit* txtBeschreibung;
    QLineEdit* txtStandort;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QPushButton* cmdRechnerAnlegen;
    QPushButton* cmdZurueck;

    void cmdOUaussuchen_Click();
    void cmdRechnerAnlegen_Click();
    void cmdZurueck_Click();

protected:
    void beimEntladen() override;
};
