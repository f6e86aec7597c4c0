#pragma once
// The promotion wizard's welcome page. The wizard runs with the main window
// hidden; unloading the page shows it again.

#include "app/fenster.h"

class QLabel;
class QPushButton;

class frmVersetzungAssistent01 : public Fenster {
    Q_OBJECT
public:
    frmVersetzungAssistent01();

    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QLabel* lblSchritt;
    QLabel* lblHeader;
    QLabel* lblAbschnitt;
    QLabel* lblText1;
    QLabel* lblText2;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    void showEvent(QShowEvent* e) override;
    void beimEntladen() override;
};
