/*
 * Gives the columns of an import preview their assigned or free look and carries that look out on
 * a QTableWidget. The two free functions go through the Vorschauraster interface and widen the
 * column last, because the width is measured from the texts just set. The table implementation
 * turns grid columns counted from 1 into table columns counted from 0 and creates missing items on
 * the way. The delegate edits the assignment row: createEditor fills a combo box, setEditorData
 * selects the present text, setModelData writes the choice back and reports it.
 */
#include "app/vorschauraster.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

void SpalteZugewiesenGestalten(Vorschauraster& raster, int spalte, const QString& bezeichnung)
{
    raster.KopfSetzen(spalte, bezeichnung);
    raster.HintergrundSetzen(spalte, Spaltenfarbe::Zugewiesen);
    raster.ZuordnungszeileSetzen(spalte, bezeichnung);
    raster.SpalteVerbreitern(spalte);
}

void SpalteFreiGestalten(Vorschauraster& raster, int spalte)
{
    // The file column is one less than the grid column: grid column 4 gets "Feld3".
    raster.KopfSetzen(spalte, QStringLiteral("Feld") + QString::number(spalte - 1));
    raster.HintergrundSetzen(spalte, Spaltenfarbe::NichtZugewiesen);
    raster.ZuordnungszeileSetzen(spalte, QStringLiteral("[Hier Doppelklick]"));
    raster.SpalteVerbreitern(spalte);
}

TabellenVorschauraster::TabellenVorschauraster(QTableWidget* tabelle) : m_tabelle(tabelle) {}

void TabellenVorschauraster::TabelleSetzen(QTableWidget* tabelle)
{
    // The former table keeps the look it has; nothing is carried over to the new one.
    m_tabelle = tabelle;
}

bool TabellenVorschauraster::gueltig(int spalte) const
{
    // m_tabelle is a QPointer and turns null when the table is destroyed, so this one test covers
    // that case too. With five columns, 1 to 5 pass, while 0 and 6 fail.
    return m_tabelle && spalte >= 1 && spalte <= m_tabelle->columnCount();
}

int TabellenVorschauraster::Spaltenanzahl() const
{
    return m_tabelle ? m_tabelle->columnCount() : 0;
}

void TabellenVorschauraster::KopfSetzen(int spalte, const QString& text)
{
    if (!gueltig(spalte))
        return;
    // A header item is null until one has been set; the table takes ownership of the new one.
    QTableWidgetItem* kopf = m_tabelle->horizontalHeaderItem(spalte - 1);
    if (!kopf) {
        kopf = new QTableWidgetItem;
        m_tabelle->setHorizontalHeaderItem(spalte - 1, kopf);
    }
    kopf->setText(text);
}

QColor TabellenVorschauraster::Hintergrund(int spalte) const
{
    if (!gueltig(spalte))
        return {};
    // The header item speaks for the whole column, since HintergrundSetzen colours it even when
    // the table has no rows. Without a brush there, the palette's base colour is the answer.
    if (const QTableWidgetItem* kopf = m_tabelle->horizontalHeaderItem(spalte - 1)) {
        const QVariant farbe = kopf->data(Qt::BackgroundRole);
        if (farbe.isValid())
            return farbe.value<QBrush>().color();
    }
    return m_tabelle->palette().color(QPalette::Base);
}

void TabellenVorschauraster::HintergrundSetzen(int spalte, const QColor& farbe)
{
    if (!gueltig(spalte))
        return;
    const int c = spalte - 1;
    QTableWidgetItem* kopf = m_tabelle->horizontalHeaderItem(c);
    if (!kopf) {
        // An item without text would blank the caption, so it gets the free look's one; c is
        // already spalte - 1, the file column number.
        kopf = new QTableWidgetItem(QStringLiteral("Feld") + QString::number(c));
        m_tabelle->setHorizontalHeaderItem(c, kopf);
    }
    kopf->setBackground(farbe);
    // Colours just the rows present now; rows added later need another call.
    for (int r = 0; r < m_tabelle->rowCount(); ++r) {
        QTableWidgetItem* zelle = m_tabelle->item(r, c);
        if (!zelle) {
            zelle = new QTableWidgetItem;
            m_tabelle->setItem(r, c, zelle);
        }
        zelle->setBackground(farbe);
    }
}

void TabellenVorschauraster::ZuordnungszeileSetzen(int spalte, const QString& text)
{
    if (!gueltig(spalte) || m_tabelle->rowCount() < 1)
        return;
    QTableWidgetItem* zelle = m_tabelle->item(0, spalte - 1);
    if (!zelle) {
        zelle = new QTableWidgetItem;
        m_tabelle->setItem(0, spalte - 1, zelle);
    }
    zelle->setText(text);
}

void TabellenVorschauraster::SpalteVerbreitern(int spalte)
{
    if (!gueltig(spalte))
        return;
    const int c = spalte - 1;
    // The caption as the header draws it, and the cells the table shows
    // (the assignment row among them) as their delegate draws them; the
    // delegate rounds a text's width down, and a text a fraction too wide
    // would wrap and lose its end.
    const QAbstractItemView* ansicht = m_tabelle;
    // The larger need wins: a caption of 90 and cells of 79 + 1 give 90, and a column already 100
    // wide stays so. The base class pointer is needed because QTableView declares
    // sizeHintForColumn protected.
    const int noetig =
        qMax(m_tabelle->horizontalHeader()->sectionSizeHint(c), ansicht->sizeHintForColumn(c) + 1);
    if (m_tabelle->columnWidth(c) < noetig)
        m_tabelle->setColumnWidth(c, noetig);
}

ZuordnungszeilenDelegat::ZuordnungszeilenDelegat(QObject* eltern, std::function<QStringList()> bezeichnungen,
                                                 std::function<void(int, const QString&)> beendet)
    : QStyledItemDelegate(eltern), m_bezeichnungen(std::move(bezeichnungen)), m_beendet(std::move(beendet))
{
}

QWidget* ZuordnungszeilenDelegat::createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    // Table column 0 is grid column 1, which has no file column to assign, so it keeps the
    // standard editor.
    if (index.row() != 0 || index.column() < 1)
        return QStyledItemDelegate::createEditor(eltern, option, index);
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QStringLiteral("lstZuordnung"));
    liste->setEditable(true);
    // Typed text is accepted as the cell's value but does not become an entry of the list.
    liste->setInsertPolicy(QComboBox::NoInsert);
    liste->setMaxVisibleItems(20);
    if (m_bezeichnungen)
        liste->addItems(m_bezeichnungen());
    return liste;
}

void ZuordnungszeilenDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* liste = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data().toString();
        // A text that is no label, such as "[Hier Doppelklick]", goes into the edit field as it
        // stands, so closing the editor unchanged writes the same text back.
        const int i = liste->findText(text, Qt::MatchExactly);
        if (i >= 0)
            liste->setCurrentIndex(i);
        else
            liste->setEditText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ZuordnungszeilenDelegat::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* liste = qobject_cast<QComboBox*>(editor)) {
        const QString text = liste->currentText();
        // The model is written before the callback runs, so the callback finds the new text in the
        // cell. It runs even when the text has not changed; table column 3 is reported as 4.
        model->setData(index, text);
        if (m_beendet)
            m_beendet(index.column() + 1, text);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void RasterzeileGestalten(QTableWidget* tabelle, int zeile, bool angehakt, const QColor& abgewaehlt)
{
    for (int c = 0; c < tabelle->columnCount(); ++c) {
        QTableWidgetItem* zelle = tabelle->item(zeile, c);
        if (!zelle) {
            zelle = new QTableWidgetItem;
            // Cells made here lack the editable flag; existing cells keep their own flags.
            zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tabelle->setItem(zeile, c, zelle);
        }
        zelle->setForeground(angehakt ? QColor(Qt::black) : abgewaehlt);
        // Changes a copy of the cell's font, so bold or size survive. Strike-out is set either
        // way, which lets a row ticked again lose it.
        QFont schrift = zelle->font();
        schrift.setStrikeOut(!angehakt);
        zelle->setFont(schrift);
    }
}
