#pragma once
// The summary "Zusammenfassung" that the single-user window's create button
// shows modally before the user is created: login name, home and profile
// folders, container, groups, start password, logon script and further
// switches, read from frmUser when the window loads. It changes no setting;
// its buttons set AbbruchGewuenscht and unload it.

#include "app/zusammenfassungsfenster.h"

class QLabel;

class frmZusammenfassungEinstellungenEinzeluser : public Zusammenfassungsfenster {
    Q_OBJECT
public:
    frmZusammenfassungEinstellungenEinzeluser();

    // Fills the eight value labels from frmUser (done when loaded and at every showing).
    void Fuellen() override;
};

class QListWidget;
// The entries from the last to the first, each followed by " | ".
QString GruppenZusammenfassung(const QListWidget* liste);
