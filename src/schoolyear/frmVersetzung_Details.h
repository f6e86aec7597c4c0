#pragma once
// The last page of the promotion wizard: the whole plan, one row per pupil,
// before the run. Its run button starts the promotion, Back returns to the
// settings step; Esc asks a running promotion to stop.

#include "app/fenster.h"

#include <functional>

class Bildliste;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmVersetzung_Details : public Fenster {
    Q_OBJECT
public:
    frmVersetzung_Details();

    // The row icon of a record: 5, 3 for old class "NEU", 6 for new class
    // "AUS", 2 for "nicht verplant" (the later rule wins).
    static int Bildnummer(const QString& klasseAlt, const QString& klasseNeu, const QString& status);
    // The column that a click on header `spalte` sorts by.
    static int Sortierspalte(int spalte);

    // Unloads the window; the main window is shown only when asked for.
    void Entladen(bool hauptfensterZeigen);

    void ListView1_ColumnClick(int spalte);
    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QLabel* lblHeader;
    QTreeWidget* ListView1;
    Bildliste* ImageList1;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    void showEvent(QShowEvent* e) override;
    // Esc: the cancel request of a running promotion; the window stays.
    void reject() override;
    // Closed by its close box: the main window comes back.
    void beimEntladen() override;

private:
    void laden();
    Qt::SortOrder m_richtung = Qt::AscendingOrder;
    bool m_sortiert = false;
    bool m_hauptfensterZeigen = true;
};

// The start of the promotion run behind cmdWeiter; the run installs it
// (without one the button stays disabled).
void VersetzungLaufSetzen(std::function<void()> lauf);
