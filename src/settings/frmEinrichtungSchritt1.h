#pragma once
// Setup wizard, step 1: the school's OU tree below the domain root, edited in
// the tree editor and created in the directory in one run, one row per OU in
// the result window. A node's key is "LDAP://" + the DN its OU has or will
// have; the keys follow the tree, so a rename or a move re-keys the node and
// everything below it, and each OU is created below the parent it is shown under.

#include "app/fenster.h"

#include <QList>
#include <QPair>
#include <QString>

class Einrichtungsbaum;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

class frmEinrichtungSchritt1 : public Fenster {
    Q_OBJECT
public:
    frmEinrichtungSchritt1();

    // Creates the OUs of the whole tree.
    void tvw_Anlegen(Einrichtungsbaum* baum);
    // Creates the OUs of the node's subtree, parents before children.
    void UnterknotenAnlegen(QTreeWidgetItem* knoten);
    // Creates one OU below the container and reports it in the result window.
    void OrganisationseinheitAnlegen(const QString& container, const QString& name);
    static void ExpandAll(Einrichtungsbaum* baum, bool aufklappen);

    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdUmbenennen_Click();
    void cmdAnlegen_Click();
    void cmdWeiter_Click();
    void cmdZurueck_Click();
    // Ctrl+Insert: a new OU at the top level, created directly below the domain root.
    void obersteEbeneHinzufuegen();

    // The selected node, or nullptr.
    QTreeWidgetItem* gewaehlt() const;
    // The domain's distinguished name read at opening (empty when it failed).
    QString domaenenDn() const { return m_dn; }

    Einrichtungsbaum* TreeView1;
    QTimer* Timer1;
    QLabel* lblSchritt;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdUmbenennen;
    QPushButton* cmdAnlegen;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

private:
    void standardbaumAnlegen();
    void taste(int taste, Qt::KeyboardModifiers mod);
    bool bearbeitungBeginnt(QTreeWidgetItem* knoten);
    void bearbeitungEndet(QTreeWidgetItem* knoten, const QString& text);
    void bearbeitungAbgebrochen(QTreeWidgetItem* knoten);
    void abgelegt(const QString& text, QTreeWidgetItem* ziel);
    // DN below which the node's OU lies: its parent's, the domain's at the top level.
    QString elternDn(const QTreeWidgetItem* knoten) const;
    // New keys of the node (with that text) and its descendants below elternDn;
    // empty when one of them is taken by a node outside the subtree.
    QList<QPair<QTreeWidgetItem*, QString>> neueSchluessel(QTreeWidgetItem* knoten, const QString& text,
                                                           const QString& elternDn) const;
    bool istDomaenenknoten(const QTreeWidgetItem* knoten) const;

    QString m_dn;
    int m_fehler = 0;
};
