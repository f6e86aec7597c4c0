#pragma once
// The frame of the summary windows shown before users are created: a blue
// header of two lines, one bold caption and one value label a row, and the
// buttons "Zurück" and "Weiter". The window computes its values in Fuellen,
// when loaded and at every showing. The buttons unload it; "Zurück" sets
// AbbruchGewuenscht, "Weiter" clears it. Modal, no window state.

#include "app/fenster.h"

class QLabel;
class QPushButton;

class Zusammenfassungsfenster : public Fenster {
    Q_OBJECT
public:
    virtual void Fuellen() = 0;
    void cmdWeiter_Click();
    void cmdCancel_Click();

    // The value labels, from "Loginname:" to "Sonstiges:".
    QLabel* lblLoginname = nullptr;
    QLabel* lblHome = nullptr;
    QLabel* lblProfil = nullptr;
    QLabel* lblOU = nullptr;
    QLabel* lblGruppen = nullptr;
    QLabel* lblPasswort = nullptr;
    QLabel* lblLoginskript = nullptr;
    QLabel* lblSonstiges = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdWeiter = nullptr;

protected:
    struct Aufbau {
        QString kopfzeile2; // below "Zusammenfassung der"
        QString zurueck;
        QString weiter;
        int hoehe;
        Qt::TextFormat wertformat; // how the value labels read their texts
    };
    // Makes the window's controls: header, the rows, buttons. A further row
    // "Tauschverzeichnis:" (lblTausch) stands before "Sonstiges:" when asked for.
    void aufbauen(const Aufbau& aufbau, QLabel** tausch = nullptr);
    void showEvent(QShowEvent* e) override;
};
