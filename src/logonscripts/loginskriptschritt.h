#pragma once
// The frame the six windows of the logon-script wizard share: caption
// "Assistent Loginskript", a title band, the step label "Schritt n", the
// buttons " Zurück" and "Weiter ", and the chain from step to step.
//
// The chain reaches the neighbours by their window names
// ("frmLoginskriptSchritt01" … "06"), so a step only has to be entered in
// LogonscriptsFensterEintragen(). A step whose window is not entered counts
// as switched off: going on passes over it and leaves its section the line
// of a switched-off step; going back passes over it too.
//
// Going on: a step hides itself and shows the next one. Going back: steps 2
// to 5 save their state and hide themselves, steps 1 and 6 unload themselves
// (without saving); step 1 then shows the main window.

#include "app/fenster.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

inline constexpr int LoginskriptSchritte = 6;
// "frmLoginskriptSchritt01" … "frmLoginskriptSchritt06".
QString LoginskriptSchrittName(int schritt);
// Whether the window of the step is entered (or loaded).
bool LoginskriptSchrittVorhanden(int schritt);
// The section of the script lines step n fills (n - 1).
inline int SchrittAbschnitt(int schritt)
{
    return schritt - 1;
}

class Loginskriptschritt : public Fenster {
    Q_OBJECT
public:
    // schritt: 1 to 6; titel: the step's title label.
    Loginskriptschritt(int schritt, const QString& titel);

    int schritt() const { return m_schritt; }

    virtual void cmdWeiter_Click() = 0;
    virtual void cmdZurueck_Click();

    QLabel* lblTitel;
    QLabel* lblSchritt;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    // The area between title band and footer for the step's own controls.
    QWidget* inhalt() const { return m_inhalt; }
    // Hides this step and shows the next one that is there; the sections of
    // the steps passed over get their switched-off line. Step 6 shows the
    // main window.
    void weitergehen();
    // Shows the nearest earlier step that is there (step 1 always is).
    void zurueckgehen();
    // The main window, shown modeless.
    static void HauptfensterZeigen();
    // A small "?" button beside a field.
    static QPushButton* Hilfeknopf(QWidget* eltern, const char* name);

private:
    int m_schritt;
    QWidget* m_inhalt;
};
