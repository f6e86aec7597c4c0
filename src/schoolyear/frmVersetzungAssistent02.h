#pragma once
// The promotion wizard's page that chooses between the comparison file and
// planning by hand. Unloading the page shows the main window again.

#include "app/fenster.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmVersetzungAssistent02 : public Fenster {
    Q_OBJECT
public:
    frmVersetzungAssistent02();

    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QLabel* lblSchritt;
    QLabel* lblHeader;
    QLabel* lblUnterkopf;
    QLabel* lblIntro;
    QGroupBox* frmVersetzungstypen;
    QRadioButton* optManuell;
    QLabel* lblManuell;
    QRadioButton* optAbgleich;
    QLabel* lblAbgleich;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    void showEvent(QShowEvent* e) override;
    void beimEntladen() override;
};
