#pragma once
// The summary "Zusammenfassung" shown before a user import runs: one line each
// for the login-name scheme, home and profile paths, container, groups,
// password rule, logon script, class exchange folders and further switches,
// read from the import windows and the class step's values. It changes no
// setting; its buttons set AbbruchGewuenscht. Modal, no window state.

#include "app/fenster.h"

class QLabel;
class QPushButton;

class frmZusammenfassungEinstellungenImport : public Fenster {
    Q_OBJECT
public:
    frmZusammenfassungEinstellungenImport();

    // Computes the nine lines from the current values (done at every showing).
    void Fuellen();
    void cmdWeiter_Click();
    void cmdCancel_Click();

    QLabel* lblLoginname;
    QLabel* lblHome;
    QLabel* lblProfil;
    QLabel* lblOU;
    QLabel* lblGruppen;
    QLabel* lblPasswort;
    QLabel* lblLoginskript;
    QLabel* lblTausch;
    QLabel* lblSonstiges;
    QPushButton* cmdCancel;
    QPushButton* cmdWeiter;

protected:
    void showEvent(QShowEvent* e) override;
};
