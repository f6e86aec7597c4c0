#pragma once
// The entry pages of the promotion wizard: the welcome page and the page that
// chooses between the comparison file and planning by hand. The wizard runs
// with the main window hidden; unloading either page shows it again.

#include "app/fenster.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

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
