#pragma once
// The frame of the summary windows shown before users are created: a blue
// header of two lines, one bold caption and one value label a row, and the
// buttons "Zurück" and "Weiter". The window computes its values in Fuellen,
// when loaded and at every showing. The buttons unload it; "Zurück" sets
// AbbruchGewuenscht, "Weiter" clears it. Modal, no window state.

#include "app/fenster.h"

#include <initializer_list>

class QLabel;
class QPushButton;

class Zusammenfassungsfenster : public Fenster {
    Q_OBJECT
public:
    virtual void Fuellen() = 0;
    void cmdWeiter_Click();
    void cmdCancel_Click();

    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdWeiter = nullptr;

protected:
    struct Zeile {
        const char* beschriftung;
        const char* name; // of the value label; its caption's name gets "Titel" added
        QLabel** wert;
    };
    struct Aufbau {
        QString kopfzeile2; // below "Zusammenfassung der"
        QString zurueck;
        QString weiter;
        int hoehe;
        Qt::TextFormat wertformat; // how the value labels read their texts
    };
    // Makes the window's controls: header, the rows in the order given, buttons.
    void aufbauen(const Aufbau& aufbau, std::initializer_list<Zeile> zeilen);
    void showEvent(QShowEvent* e) override;
};
