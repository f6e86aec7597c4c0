#pragma once
// Step 6 of the comparison wizard: the preview of the plan, one row per plan
// record with its icon (3 new, 5 read, 6 leaver, 8 same class or
// container), back to step 5, planning again, numbering duplicate login
// names of new pupils, sorting by a column, and the start of the run. Esc
// asks a running comparison to stop.

#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichschritt.h"

#include <QList>

class Bildliste;
class QTreeWidget;
class QTreeWidgetItem;

class frmAbgleichSchritt06 : public Abgleichschritt {
    Q_OBJECT
public:
    frmAbgleichSchritt06();

    // Reads the pupils below the container (an ADsPath) for the planner.
    AbgleichQuelle ContainerToListView(const QString& pfad, const std::function<void(int)>& fortschritt = {});
    // Empties the list and shows records 1 to n of the shared plan with
    // their icons and notes (one per record). A record waiting for
    // confirmation gets a check box: ticking it confirms the record.
    void planZeigen(const QList<int>& bilder, const QStringList& hinweise = {});
    void listeLeeren();

    void cmdZurueck_Click();
    void cmdNeuEinlesen_Click();
    void cmdZaehlen_Click();
    void cmdWeiter_Click();
    void ListView1_ColumnClick(int spalte);

    QLabel* lblErklaerung;
    QTreeWidget* ListView1;
    Bildliste* ImageList1;
    QPushButton* cmdNeuEinlesen;
    QPushButton* cmdZaehlen;

protected:
    void reject() override;

private:
    void zeileGeaendert(QTreeWidgetItem* zeile, int spalte);

    QList<int> m_bilder;
    QStringList m_hinweise;
    bool m_sortiert = false;
    int m_sortSpalte = 0;
    Qt::SortOrder m_reihenfolge = Qt::AscendingOrder;
};

// The column captions of the preview: the twelve of the plan, then the note.
QStringList AbgleichVorschauSpalten();
