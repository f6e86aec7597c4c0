#pragma once
// Help window "Hilfe": a heading and a help text that the help buttons of
// other windows fill after showing it. Shown modeless; one shared instance.

#include "app/fenster.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmHilfe : public Fenster {
    Q_OBJECT
public:
    frmHilfe();

    // Shows the window with that heading and text (lines separated by CR LF
    // or LF) and brings it to the front.
    static void zeigenMit(const QString& ueberschrift, const QString& text);

    QLabel* lblHeader;
    QPlainTextEdit* txtAusgabe;
    QPushButton* cmdZurueck;
};
