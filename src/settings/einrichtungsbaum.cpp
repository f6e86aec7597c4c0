/*
 * Builds a tree whose nodes carry a key and a picture name as item data, and lists them in
 * m_sammlung, which key lookups, numbered access and ExpandAll walk instead of the tree itself.
 * New keys are checked against that list before they are written, and removal takes a whole
 * subtree off it before the items are deleted. A label edit runs from the delegate, which notes
 * node, text and acceptance, to closeEditor, which reports the outcome to the window's hooks.
 * While dragging, each move updates highlight and scroll direction, a timer does the scrolling,
 * and a drop hands the text and target node to a hook.
 */
#include "settings/einrichtungsbaum.h"

#include "app/hauptbilder.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Both roles lie above Qt::UserRole, so they cannot collide with the roles Qt uses for text, icon
// or background.
constexpr int SchluesselRolle = Qt::UserRole + 1;
constexpr int BildRolle = Qt::UserRole + 2;
// Height of the scroll zones at the upper and lower edge, in twips.
constexpr int ZoneTwips = 100;

} // namespace

// Label edits: the window decides whether one starts and what its text does;
// the editor never writes the node itself.
class EinrichtungsbaumDelegat : public QStyledItemDelegate {
public:
    explicit EinrichtungsbaumDelegat(Einrichtungsbaum* baum) : QStyledItemDelegate(baum), m_baum(baum) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The start hook is asked before any edit state changes; returning nullptr makes Qt open
        // no editor. m_uebernommen starts as false, so an edit that closes without passing through
        // setModelData counts as cancelled.
        QTreeWidgetItem* knoten = m_baum->itemFromIndex(index);
        if (m_baum->bearbeitungBeginnt && !m_baum->bearbeitungBeginnt(knoten))
            return nullptr;
        m_baum->m_bearbeitet = knoten;
        m_baum->m_uebernommen = false;
        QWidget* editor = QStyledItemDelegate::createEditor(eltern, option, index);
        m_baum->m_editor = editor;
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Qt commits the text before it closes the editor. Here it is only parked in the tree's
        // members; closeEditor picks it up, and the item keeps its old label until a hook changes
        // it.
        auto* feld = qobject_cast<QLineEdit*>(editor);
        if (!feld)
            return;
        m_baum->m_bearbeitet = m_baum->itemFromIndex(index);
        m_baum->m_neuerText = feld->text();
        m_baum->m_uebernommen = true;
    }

private:
    Einrichtungsbaum* m_baum;
};

Einrichtungsbaum::Einrichtungsbaum(QWidget* eltern) : QTreeWidget(eltern)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new EinrichtungsbaumDelegat(this));
    setAutoScroll(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &Einrichtungsbaum::timerTick);
}

QIcon Einrichtungsbaum::bild(const QString& schluessel)
{
    if (schluessel == QLatin1String("Computer"))
        return BaumBild(QStringLiteral("Domaene"));
    if (schluessel == QLatin1String("Gruppe"))
        return BaumBild(QStringLiteral("Group"));
    if (schluessel == QLatin1String("Kategorie"))
        return BaumBild(QStringLiteral("Kategorie"));
    // The fallback serves "OU" as well as any unknown or empty picture key.
    return BaumBild(QStringLiteral("OUzu"));
}

QTreeWidgetItem* Einrichtungsbaum::knotenAnlegen(QTreeWidgetItem* eltern, const QString& schluessel,
                                                 const QString& text, const QString& bildname)
{
    // The check comes before the allocation, so a refused key leaves nothing behind. An empty key
    // skips it, which lets any number of nodes exist without one.
    if (!schluessel.isEmpty() && knotenMitSchluessel(schluessel))
        return nullptr;
    auto* k = new QTreeWidgetItem;
    k->setText(0, text);
    k->setData(0, SchluesselRolle, schluessel);
    k->setData(0, BildRolle, bildname);
    k->setIcon(0, bild(bildname));
    k->setFlags(k->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    if (eltern)
        eltern->addChild(k);
    else
        addTopLevelItem(k);
    m_sammlung.append(k);
    return k;
}

void Einrichtungsbaum::vergessen(QTreeWidgetItem* knoten)
{
    // Deleting an item also deletes its children, so every pointer to a node of the subtree has to
    // be dropped first: the collection entries, the highlight, the pressed node and the running
    // edit.
    for (QTreeWidgetItem* k : teilbaum(knoten)) {
        m_sammlung.removeAll(k);
        if (m_hervorgehoben == k)
            m_hervorgehoben = nullptr;
        if (m_gedrueckt == k)
            m_gedrueckt = nullptr;
        if (m_bearbeitet == k) {
            m_bearbeitet = nullptr;
            // The qualified call goes past this class's own closeEditor, so no hook hears of an
            // edit whose node is about to vanish.
            if (m_editor)
                QTreeWidget::closeEditor(m_editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void Einrichtungsbaum::knotenEntfernen(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    vergessen(knoten);
    delete knoten;
}

QTreeWidgetItem* Einrichtungsbaum::knotenMitSchluessel(const QString& s) const
{
    if (s.isEmpty())
        return nullptr;
    for (QTreeWidgetItem* k : m_sammlung) {
        // A linear search that ignores letter case: "ou1" finds a node keyed "OU1".
        if (schluessel(k).compare(s, Qt::CaseInsensitive) == 0)
            return k;
    }
    return nullptr;
}

QString Einrichtungsbaum::schluessel(const QTreeWidgetItem* knoten)
{
    return knoten ? knoten->data(0, SchluesselRolle).toString() : QString();
}

QString Einrichtungsbaum::bildSchluessel(const QTreeWidgetItem* knoten)
{
    return knoten ? knoten->data(0, BildRolle).toString() : QString();
}

bool Einrichtungsbaum::schluesselFrei(const QString& s, const QList<QTreeWidgetItem*>& ausser) const
{
    // An empty key is free for any node, because knotenMitSchluessel never finds one.
    QTreeWidgetItem* k = knotenMitSchluessel(s);
    return !k || ausser.contains(k);
}

bool Einrichtungsbaum::schluesselSetzen(QTreeWidgetItem* knoten, const QString& s)
{
    // The node itself is exempt, so it can keep its key or change just the letter case.
    if (!knoten || !schluesselFrei(s, {knoten}))
        return false;
    knoten->setData(0, SchluesselRolle, s);
    return true;
}

bool Einrichtungsbaum::schluesselNeuSetzen(const QList<QPair<QTreeWidgetItem*, QString>>& neu)
{
    QList<QTreeWidgetItem*> knoten;
    for (const auto& p : neu)
        knoten.append(p.first);
    // All new keys are checked before the first one is written, so a refusal leaves every node as
    // it was.
    for (const auto& p : neu) {
        if (!schluesselFrei(p.second, knoten))
            return false;
    }
    // Clearing first keeps keys unique in between. Swapping "A" and "B" goes through two empty
    // keys, so at no moment do both nodes hold "A".
    for (QTreeWidgetItem* k : knoten)
        k->setData(0, SchluesselRolle, QString());
    for (const auto& p : neu)
        p.first->setData(0, SchluesselRolle, p.second);
    return true;
}

QTreeWidgetItem* Einrichtungsbaum::knotenNr(int n) const
{
    // Numbers start at 1 and the list at 0: node 1 is at(0), while 0 or size + 1 gives nullptr.
    return n >= 1 && n <= m_sammlung.size() ? m_sammlung.at(n - 1) : nullptr;
}

QList<QTreeWidgetItem*> Einrichtungsbaum::teilbaum(QTreeWidgetItem* knoten)
{
    QList<QTreeWidgetItem*> liste;
    if (!knoten)
        return liste;
    liste.append(knoten);
    // The list grows while it is walked, so size() must be read anew in each round. A root with
    // children A and B, where A has child C, yields root, A, B, C.
    for (int i = 0; i < liste.size(); ++i) {
        for (int c = 0; c < liste.at(i)->childCount(); ++c)
            liste.append(liste.at(i)->child(c));
    }
    return liste;
}

void Einrichtungsbaum::ExpandAll(bool aufklappen)
{
    for (QTreeWidgetItem* k : m_sammlung)
        k->setExpanded(aufklappen);
}

void Einrichtungsbaum::bearbeiten(QTreeWidgetItem* knoten)
{
    if (!knoten)
        return;
    setCurrentItem(knoten);
    scrollToItem(knoten);
    editItem(knoten, 0);
}

void Einrichtungsbaum::bearbeitungBeenden(QTreeWidgetItem* knoten, const QString& text)
{
    // An editor still open on the node closes without writing.
    if (m_editor && m_bearbeitet == knoten) {
        // Clearing the node and calling the base class directly keeps the cancel hook silent. When
        // closeEditor is the caller, m_bearbeitet is already null and this block is skipped.
        m_bearbeitet = nullptr;
        m_uebernommen = false;
        QTreeWidget::closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
    if (knoten && bearbeitungEndet)
        bearbeitungEndet(knoten, text);
}

void Einrichtungsbaum::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hinweis)
{
    // The edit state is copied and reset before anything else runs, because a hook may start
    // another edit that writes the same members. Without a noted node, no hook is called.
    QTreeWidgetItem* knoten = m_bearbeitet;
    const bool uebernommen = m_uebernommen;
    const QString text = m_neuerText;
    m_bearbeitet = nullptr;
    m_uebernommen = false;
    QTreeWidget::closeEditor(editor, hinweis);
    if (!knoten)
        return;
    if (uebernommen)
        bearbeitungBeenden(knoten, text);
    else if (bearbeitungAbgebrochen)
        bearbeitungAbgebrochen(knoten);
}

void Einrichtungsbaum::keyPressEvent(QKeyEvent* e)
{
    const int t = e->key();
    if ((t == Qt::Key_Insert || t == Qt::Key_Delete || t == Qt::Key_Space) && tasteGedrueckt) {
        tasteGedrueckt(t, e->modifiers());
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void Einrichtungsbaum::mousePressEvent(QMouseEvent* e)
{
    QTreeWidgetItem* k = itemAt(e->position().toPoint());
    QTreeWidget::mousePressEvent(e);
    // Any button selects the node under the pointer; pressing beside the nodes selects none.
    if (k) {
        setCurrentItem(k);
        k->setSelected(true);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
    // Remembered for the release: a click counts only when button down and button up hit the same
    // node. vergessen clears it if the node is removed in between.
    m_gedrueckt = k;
}

void Einrichtungsbaum::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeWidgetItem* k = itemAt(e->position().toPoint());
    QTreeWidget::mouseReleaseEvent(e);
    if (k && k == m_gedrueckt && knotenGeklickt)
        knotenGeklickt(k);
    m_gedrueckt = nullptr;
}

QStringList Einrichtungsbaum::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* Einrichtungsbaum::mimeData(const QList<QTreeWidgetItem*>&) const
{
    // The drag carries the selected node's key as text (empty without one).
    auto* daten = new QMimeData;
    const QList<QTreeWidgetItem*> gewaehlt = selectedItems();
    daten->setText(gewaehlt.isEmpty() ? QString() : schluessel(gewaehlt.first()));
    return daten;
}

void Einrichtungsbaum::ziehenErlauben(bool an)
{
    setDragEnabled(an);
    setAcceptDrops(an);
    viewport()->setAcceptDrops(an);
    setDragDropMode(an ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    // A finished drag never removes the source: the drop moves the node itself.
    setDefaultDropAction(Qt::CopyAction);
}

void Einrichtungsbaum::hervorheben(QTreeWidgetItem* knoten)
{
    // Drag moves arrive in quick succession; an unchanged target needs no repainting.
    if (m_hervorgehoben == knoten)
        return;
    if (m_hervorgehoben)
        m_hervorgehoben->setBackground(0, QBrush());
    m_hervorgehoben = knoten;
    if (knoten)
        knoten->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
}

void Einrichtungsbaum::ziehenUeber(const QPoint& pos)
{
    m_position = pos;
    hervorheben(itemAt(pos));
    const int dpi = qMax(1, logicalDpiY());
    // Pixels become twips, 1440 to the inch. At 96 dpi the 100-twip zone is about 6.7 pixels, so y
    // from 1 to 6 scrolls up; in a viewport 300 pixels high, y from 294 to 299 scrolls down.
    const double y = pos.y() * 1440.0 / dpi;
    const double hoehe = viewport()->height() * 1440.0 / dpi;
    if (y > 0 && y < ZoneTwips)
        m_richtung = -1;
    else if (y > hoehe - ZoneTwips && y < hoehe)
        m_richtung = 1;
    else
        m_richtung = 0;
    if (m_richtung != 0)
        Timer1->start();
    else
        Timer1->stop();
}

void Einrichtungsbaum::timerTick()
{
    // No move events are needed here: the stored position stands in for a resting pointer while
    // the nodes scroll beneath it.
    hervorheben(itemAt(m_position));
    verticalScrollBar()->triggerAction(m_richtung < 0 ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);
}

void Einrichtungsbaum::dragEnterEvent(QDragEnterEvent* e)
{
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void Einrichtungsbaum::dragMoveEvent(QDragMoveEvent* e)
{
    ziehenUeber(e->position().toPoint());
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void Einrichtungsbaum::dragLeaveEvent(QDragLeaveEvent* e)
{
    hervorheben(nullptr);
    e->accept();
}

void Einrichtungsbaum::dropEvent(QDropEvent* e)
{
    // The base handler is not called, so Qt inserts nothing itself and the hook alone decides what
    // moves. A drop without text still clears the highlight and stops the timer.
    const QMimeData* daten = e->mimeData();
    if (daten && daten->hasText())
        ablegen(daten->text(), itemAt(e->position().toPoint()));
    hervorheben(nullptr);
    Timer1->stop();
    m_richtung = 0;
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void Einrichtungsbaum::ablegen(const QString& text, QTreeWidgetItem* ziel)
{
    if (abgelegt)
        abgelegt(text, ziel);
    // Repeated from dropEvent because this method is public and can be called without a drop
    // event.
    hervorheben(nullptr);
    Timer1->stop();
}
