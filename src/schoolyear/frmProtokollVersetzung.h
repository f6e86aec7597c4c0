#pragma once
// Result window of the promotion run and of its undo: the shared result
// window's list, labels and saving, with a cancel that asks first and sets
// the cancel request (Esc sets it only while a run goes, the close box never), a column click that
// names the column and sorts, and no login letters. Cancelling, closing and
// unloading end the program's own folder moves still running.
//
// Callers reach it through Form<frmProtokollVersetzung>() at each use: a
// window closed during a run is replaced by a new hidden one.

#include "app/frmProtokoll.h"

class frmProtokollVersetzung : public frmProtokoll {
    Q_OBJECT
public:
    frmProtokollVersetzung();

    // Shows it and prepares the six columns of the promotion rows.
    void laufVorbereiten();
    // The progress text, painted at once.
    void infoZeigen(const QString& text);
    // A pupil's row (icon 3 without errors, 2 with), selected and scrolled to;
    // the error label shows the sum of every row's errors since laufVorbereiten().
    void schuelerZeile(const QString& login, int fehler, const QStringList& unterpunkte);
    // Errors of a later step that belong to a pupil's row already written:
    // counted in the total, the row's icon turns to 2.
    void fehlerNachtragen(const QString& login, int fehler);
    // That sum.
    int fehlerSumme() const { return m_fehlerSumme; }

    void cmdAbbruch_Click();
    void cmdSchliessen_Click();
    void cmdSpeichern_Click();
    void ListView1_ColumnClick(int spalte);

protected:
    void reject() override;
    void beimEntladen() override;

private:
    Qt::SortOrder m_reihenfolge = Qt::AscendingOrder;
    int m_fehlerSumme = 0;
};

// The six column captions of a promotion row.
QStringList VersetzungsProtokollSpalten();
// The window at each use: one closed during a run is replaced by a hidden
// one with the same columns.
frmProtokollVersetzung& VersetzungsErgebnisfenster();
