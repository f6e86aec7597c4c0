#pragma once
// The summary "Zusammenfassung" shown before a user import runs: one line each
// for the login-name scheme, home and profile paths, container, groups,
// password rule, logon script, class exchange folders and further switches,
// read from the import windows and the class step's values. It changes no
// setting; its buttons set AbbruchGewuenscht. Modal, no window state.

#include "app/zusammenfassungsfenster.h"

class QLabel;

class frmZusammenfassungEinstellungenImport : public Zusammenfassungsfenster {
    Q_OBJECT
public:
    frmZusammenfassungEinstellungenImport();

    // Computes the nine lines from the current values (done at every showing).
    void Fuellen() override;

    QLabel* lblTausch = nullptr;
};
