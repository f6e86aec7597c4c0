#pragma once
// Result window of the comparison run: the promotion's result window with
// the comparison's cancel question, a close button that also asks the run to
// stop, and no column sorting. Cancelling, closing and unloading end the
// program's own folder moves still running, never other copies.

#include "schoolyear/frmProtokollVersetzung.h"

class frmProtokollAbgleich : public frmProtokollVersetzung {
    Q_OBJECT
public:
    frmProtokollAbgleich();

    void cmdAbbruch_Click();
    void cmdSchliessen_Click();

protected:
    void beimEntladen() override;
};

// The window at each use: one closed during a run is replaced by a hidden
// one with the same columns.
frmProtokollAbgleich& AbgleichErgebnisfenster();
