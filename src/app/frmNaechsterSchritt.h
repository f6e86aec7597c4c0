#pragma once
// A plain window that stands where a step of the start-up opens a window this
// build does not have yet: it names the step that comes next. Closing it
// opens the main window, so the program never waits behind the start screen.

#include "app/fenster.h"

class QLabel;
class QPushButton;

class frmNaechsterSchritt : public Fenster {
    Q_OBJECT
public:
    frmNaechsterSchritt();
    // Shows the window naming the missing step (e.g. "der Einrichtungsassistent").
    static void fuer(const QString& schritt);

    QLabel* lblInfo;
    QPushButton* cmdWeiter;

    // Opens the main window (when not yet open) and unloads the start screen
    // and this window.
    void weiter();

protected:
    bool beimSchliessen() override;
};
