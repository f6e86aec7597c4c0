#pragma once
// What the steps of the comparison wizard share: the frame (header band with
// the heading "Schritt n:" and its sub-heading, the step's own area, the footer
// with the step label and the buttons "Zurück" and "  Weiter ") and the main
// window, which every step shows again when it is unloaded.

#include "app/fenster.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Shows the main window when it is loaded; hides it.
void HauptfensterZeigen();
void HauptfensterVerbergen();

class Abgleichschritt : public Fenster {
    Q_OBJECT
public:
    // name: the window's name; schritt: its number; unterueberschrift below "Schritt n:".
    Abgleichschritt(const QString& name, int schritt, const QString& unterueberschrift);

    QFrame* picHeader;
    QLabel* lblHeader;
    QLabel* lblUnterueberschrift;
    QFrame* picFooter;
    QLabel* lblSchritt;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    // The area between header band and footer for the step's own controls.
    QWidget* inhalt() const { return m_inhalt; }
    // The footer's row for further buttons, left of the step's two.
    void knopfHinzufuegen(QPushButton* knopf);
    // Unloading a step shows the main window.
    void beimEntladen() override;

private:
    QWidget* m_inhalt;
};
