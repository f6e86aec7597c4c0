#pragma once
// Prompt for one text. The result goes to Modul.EingabeErgebnis: the trimmed
// input on OK (an empty input is refused), "Abbruch" on cancel; closing the
// window by its frame leaves the result as the caller set it.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmInputbox : public Fenster {
    Q_OBJECT
public:
    frmInputbox();

    // The whole question: empties EingabeErgebnis, opens a fresh box with the
    // caption (the design caption when empty), prompt (the design prompt when
    // empty), hint and preset text, modal over the owner (the active window
    // when none is given), and returns
    // EingabeErgebnis once the box has closed.
    static QString fragen(const QString& titel, const QString& eingabeaufforderung,
                          const QString& hinweis = QString(), const QString& vorgabe = QString(),
                          QWidget* besitzer = nullptr);
    // True when the last question ended without OK (its cancel button or the
    // window frame), so that a typed "Abbruch" can still be told from a cancel.
    static bool letzteAbgebrochen();

    QLabel* lblCaption;
    QLabel* lblHinweis;
    QLineEdit* txtInput;
    QPushButton* cmdWeiter;
    QPushButton* cmdZurueck;

private:
    void weiter();
    void zurueck();
};
