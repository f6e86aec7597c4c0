#pragma once
// What the steps of the import wizard share: the frame (caption, header band,
// footer with the step label and the buttons " Zurück" and "Weiter ") and the
// chain from step to step. A step window derives from Assistentenschritt,
// puts its controls into inhalt() and implements weiter_Click(); the chain
// (which neighbour is shown, whether a step is hidden or unloaded) lives here
// and reaches the neighbours by their window names, so a later step only has
// to be entered in WizardFensterEintragen().

#include "app/fenster.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Number of steps of the wizard.
inline constexpr int AssistentSchritte = 8;
// "frmImportAssistent01" … "frmImportAssistent08".
QString AssistentSchrittName(int schritt);
// Shows step n modeless (loading it when it is not loaded); false when that
// step is not available.
bool AssistentSchrittZeigen(int schritt);
// Unloads every loaded step window (the wizard's finish).
void AssistentSchritteEntladen();

class Assistentenschritt : public Fenster {
    Q_OBJECT
public:
    // schritt: 1 to 8; ueberschrift and erklaerung fill the header band.
    Assistentenschritt(int schritt, const QString& ueberschrift, const QString& erklaerung = {});

    int schritt() const { return m_schritt; }

    // "Weiter ": copies the step's settings and goes on (or stays).
    virtual void cmdWeiter_Click() = 0;
    // " Zurück": steps 1 and 2 unload themselves, the others are hidden.
    virtual void cmdZurueck_Click();

    QFrame* picHeader;
    QLabel* lblHeader;
    QLabel* lblErklaerung;
    QLabel* lblSchritt;
    QFrame* picFooter;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    // The area between header band and footer for the step's own controls.
    QWidget* inhalt() const { return m_inhalt; }
    // After Weiter's copies: on to the next step. Step 1 shows step 2 before
    // it hides itself, the others hide first.
    void weitergehen();

private:
    int m_schritt;
    QWidget* m_inhalt;
};
