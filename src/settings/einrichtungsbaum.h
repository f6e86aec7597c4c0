#pragma once
// The tree editor of the setup wizard's first two steps: keyed nodes with
// pictures, a node collection in the order the nodes were added (node 1, 2, 3
// of the handlers), label editing, the keys Insert, Delete and Space, a click
// that selects, and dragging a node onto another with automatic scrolling near
// the upper and lower edge. What a key or an edit does is up to the window
// (hooks below); the tree keeps the keys unique, whatever their letter case.

#include <QPair>
#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <functional>

class QTimer;

class Einrichtungsbaum : public QTreeWidget {
    Q_OBJECT
public:
    explicit Einrichtungsbaum(QWidget* eltern = nullptr);

    // Picture keys: "Computer", "OU", "Gruppe", "Kategorie" (a list of
    // groups that is no container).
    static QIcon bild(const QString& schluessel);

    // A node below `eltern` (nullptr: top level) with key, text and picture;
    // nullptr when the key is taken. An empty key gives a node without key.
    QTreeWidgetItem* knotenAnlegen(QTreeWidgetItem* eltern, const QString& schluessel, const QString& text,
                                   const QString& bild);
    // Removes the node with all its descendants.
    void knotenEntfernen(QTreeWidgetItem* knoten);
    // The node with that key (any letter case), or nullptr.
    QTreeWidgetItem* knotenMitSchluessel(const QString& schluessel) const;
    static QString schluessel(const QTreeWidgetItem* knoten);
    static QString bildSchluessel(const QTreeWidgetItem* knoten);
    // Gives the node a new key; false (and nothing changes) when another node has it.
    bool schluesselSetzen(QTreeWidgetItem* knoten, const QString& schluessel);
    // True when `schluessel` is free or belongs to a node of `ausser` (a node
    // and its descendants, which are about to be re-keyed together).
    // Gives several nodes new keys at once (old keys freed first); false
    // (and nothing changes) when a new key is taken by another node.
    bool schluesselNeuSetzen(const QList<QPair<QTreeWidgetItem*, QString>>& neu);
    bool schluesselFrei(const QString& schluessel, const QList<QTreeWidgetItem*>& ausser = {}) const;

    // Node n of the collection (from 1), in the order of adding; nullptr when
    // there are fewer nodes.
    QTreeWidgetItem* knotenNr(int n) const;
    int knotenAnzahl() const { return int(m_sammlung.size()); }
    // The node and all its descendants, parents before children.
    static QList<QTreeWidgetItem*> teilbaum(QTreeWidgetItem* knoten);

    // Sets the expanded state of every node.
    void ExpandAll(bool aufklappen);
    // Starts the label edit of the node (the start hook may refuse it).
    void bearbeiten(QTreeWidgetItem* knoten);
    // Ends a label edit with that text, as the editor's Enter does.
    void bearbeitungBeenden(QTreeWidgetItem* knoten, const QString& text);
    // Drop of a text onto a node (nullptr: no node under the pointer); what
    // the window does with it comes through the drop hook.
    void ablegen(const QString& text, QTreeWidgetItem* ziel);

    // Drop-highlight node while a drag is over the tree (nullptr: none).
    QTreeWidgetItem* hervorgehoben() const { return m_hervorgehoben; }
    // The scroll timer (200 ms) and the zone it scrolls: -1 up, 1 down, 0 none.
    QTimer* Timer1 = nullptr;
    int scrollRichtung() const { return m_richtung; }
    // Stores a drag position over the tree (viewport pixels) as a drag move does.
    void ziehenUeber(const QPoint& pos);
    // Drag and drop of nodes on or off.
    void ziehenErlauben(bool an);

    // Hooks of the window.
    std::function<void(int taste, Qt::KeyboardModifiers)> tasteGedrueckt;
    // Before a label edit starts: false cancels it.
    std::function<bool(QTreeWidgetItem*)> bearbeitungBeginnt;
    // After a label edit ended with a new text (also an empty one).
    std::function<void(QTreeWidgetItem*, const QString&)> bearbeitungEndet;
    // A label edit cancelled (Esc, focus gone without a change).
    std::function<void(QTreeWidgetItem*)> bearbeitungAbgebrochen;
    std::function<void(QTreeWidgetItem*)> knotenGeklickt;
    std::function<void(const QString& text, QTreeWidgetItem* ziel)> abgelegt;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& knoten) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hinweis) override;

private:
    friend class EinrichtungsbaumDelegat;
    void hervorheben(QTreeWidgetItem* knoten);
    void timerTick();
    void vergessen(QTreeWidgetItem* knoten);

    QList<QTreeWidgetItem*> m_sammlung;
    QTreeWidgetItem* m_hervorgehoben = nullptr;
    QPoint m_position;
    int m_richtung = 0;
    QTreeWidgetItem* m_gedrueckt = nullptr;
    // Label edit ended by the editor: node and text, handled once the editor is closed.
    QTreeWidgetItem* m_bearbeitet = nullptr;
    QPointer<QWidget> m_editor;
    QString m_neuerText;
    bool m_uebernommen = false;
};
