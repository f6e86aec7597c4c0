#pragma once
// Setup wizard, step 2: the school's security groups as a tree of categories
// below the domain node, created as domain-local security groups in the
// container of txtContainer, one row per group in the result window. Node 2
// of the tree shows the container's relative name.

#include "app/fenster.h"

#include <QString>

class Einrichtungsbaum;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

class frmEinrichtungSchritt2 : public Fenster {
    Q_OBJECT
public:
    frmEinrichtungSchritt2();

    // Creates the groups of the tree: the children of node 2 and of the
    // nodes after it at its level.
    void tvw_Anlegen(Einrichtungsbaum* baum);
    // Creates the groups of the category node's direct children.
    void GruppenknotenAnlegen(QTreeWidgetItem* knoten);
    // Creates one group in the container and reports it in the result window.
    void GruppeAnlegen(const QString& container, const QString& name);
    static void ExpandAll(Einrichtungsbaum* baum, bool aufklappen);
    // Number of groups the walk would create.
    int gruppenAnzahl() const;

    void cmdOUaussuchen_Click();
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdUmbenennen_Click();
    void Command1_Click();
    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QTreeWidgetItem* gewaehlt() const;

    Einrichtungsbaum* TreeView1;
    QTimer* Timer1;
    QGroupBox* Frame2;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdUmbenennen;
    QPushButton* Command1;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;
    QLabel* lblSchritt;

private:
    void standardbaumAnlegen();
    void containerGeaendert();
    void waehlen(QTreeWidgetItem* knoten);
    void taste(int taste, Qt::KeyboardModifiers mod);
    bool bearbeitungBeginnt(QTreeWidgetItem* knoten);
    void bearbeitungEndet(QTreeWidgetItem* knoten, const QString& text);
    void bearbeitungAbgebrochen(QTreeWidgetItem* knoten);
    // On node 1, node 2 or no node: the message, then node 3 selected; true then.
    bool nurGruppen(const QString& meldung);

    int m_fehler = 0;
};
