#pragma once
// "Vergessenes Passwort neu setzen": gives one existing domain account a new
// password, typed twice, and records it in the password log. Nothing else of
// the account changes (no change at next logon, no unlock, no enabling).

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmPasswort : public Fenster {
    Q_OBJECT
public:
    frmPasswort();

    void cmdSetzen_Click();
    void cmdZurueck_Click();

    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* txtUsername;
    QLabel* Label2;
    QLineEdit* txtPW1;
    QLabel* Label3;
    QLineEdit* txtPW2;
    QPushButton* cmdSetzen;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

protected:
    void showEvent(QShowEvent* e) override;
};
