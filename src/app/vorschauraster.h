#pragma once
// The preview grid of an import window as the field assignment dialog sees it:
// grid column 1 belongs to no file column, grid column n + 1 shows file column
// n, row 1 is the assignment row. Columns are counted from 1. The user import
// and the group import implement it over their own grids, so the dialog needs
// neither window.

#include <QColor>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QPointer>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

class Vorschauraster {
public:
    virtual ~Vorschauraster() = default;
    virtual int Spaltenanzahl() const = 0;
    virtual void KopfSetzen(int spalte, const QString& text) = 0;
    // Back colour of the whole column; an invalid colour when the column is missing.
    virtual QColor Hintergrund(int spalte) const = 0;
    virtual void HintergrundSetzen(int spalte, const QColor& farbe) = 0;
    // Text of the column's cell in the assignment row.
    virtual void ZuordnungszeileSetzen(int spalte, const QString& text) = 0;
    // Widens the column until its caption and assignment cell show whole;
    // never narrows it.
    virtual void SpalteVerbreitern(int spalte) { (void)spalte; }
};

// A window that opens a field assignment dialog: its preview grid, and what the
// dialog's finish tells it.
class Feldzuordnungsoeffner {
public:
    virtual ~Feldzuordnungsoeffner() = default;
    // The preview grid; nullptr when there is none.
    virtual Vorschauraster* Vorschau() = 0;
    // The group import's finish: the members column is assigned, so members
    // are taken into the imported groups.
    virtual void MitgliederUebernehmen() {}
    // Makes Modul's import table the opener's again before the dialog reads
    // or writes the assignment.
    virtual void TabelleHolen() {}
};

// Colours of the three looks of a grid column.
namespace Spaltenfarbe {
inline const QColor Zugewiesen{143, 181, 105};
inline const QColor NichtZugewiesen{252, 252, 251};
inline const QColor Gedrueckt{255, 255, 0};
} // namespace Spaltenfarbe

// The assigned look: the target field's label as caption and in the assignment
// row, the green back colour, the column wide enough for the label. The import window gives a column the same look
// when it loads an assignment from a configuration.
void SpalteZugewiesenGestalten(Vorschauraster& raster, int spalte, const QString& bezeichnung);
// The not-assigned look: caption "Feld" and the file column number, the light
// back colour, "[Hier Doppelklick]" in the assignment row, the column wide
// enough for both.
void SpalteFreiGestalten(Vorschauraster& raster, int spalte);

// The look of a table row (counted from 0) ticked or left out: black text,
// or the grey given with struck-through text. Missing cells are made
// (enabled, selectable).
void RasterzeileGestalten(QTableWidget* tabelle, int zeile, bool angehakt, const QColor& abgewaehlt);

// The grid over a table widget (grid column c is table column c - 1, the
// assignment row is table row 0). Steps on missing columns or rows, or after
// the table is gone, do nothing.
class TabellenVorschauraster : public Vorschauraster {
public:
    explicit TabellenVorschauraster(QTableWidget* tabelle = nullptr);
    void TabelleSetzen(QTableWidget* tabelle);

    int Spaltenanzahl() const override;
    void KopfSetzen(int spalte, const QString& text) override;
    QColor Hintergrund(int spalte) const override;
    void HintergrundSetzen(int spalte, const QColor& farbe) override;
    void ZuordnungszeileSetzen(int spalte, const QString& text) override;
    void SpalteVerbreitern(int spalte) override;

private:
    bool gueltig(int spalte) const;
    QPointer<QTableWidget> m_tabelle;
};

// Edits of a preview grid's assignment row go through a drop-down of the
// target fields' labels (asked when the editor opens); its end is reported
// with the grid column (from 1) and the text. Other cells edit as usual.
class ZuordnungszeilenDelegat : public QStyledItemDelegate {
public:
    ZuordnungszeilenDelegat(QObject* eltern, std::function<QStringList()> bezeichnungen,
                            std::function<void(int, const QString&)> beendet);
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QStringList()> m_bezeichnungen;
    std::function<void(int, const QString&)> m_beendet;
};
