#pragma once
// Container picker "Active Directory": the domain's tree (every node keyed by
// its ADsPath, the root too), a new OU below the chosen node, and the take-over
// that writes the chosen key into the field of the window named by
// Modul.AufrufendesFormular. The promotion roots ("OUAlt", "OUNeu") also fill
// the class lists and Modul.KlassenOUsAlt / KlassenOUsNeu.
//
// Loading the window reads the tree; a second opener only brings it to the
// front. Take-over and cancel unload it.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmDirectoryAuswahl : public Fenster {
    Q_OBJECT
public:
    frmDirectoryAuswahl();

    // Reads the directory into the tree; known nodes stay, new ones are added.
    void baumLaden();
    // Adds the children of the container below the node with key Branch.
    void ContainerToTree(const QString& ADsContainer, QString Branch, int Beziehung = 4);

    QTreeWidget* tree1;
    QLineEdit* txtContainer;
    QLabel* lblObjekt;
    QLabel* lblHeader;
    QLabel* lblInfo;
    QLabel* lblFormular;
    QLabel* lblTitel;
    QPushButton* cmdUebernehmen;
    QPushButton* cmdCancel;
    QPushButton* cmdAddOU;

    void cmdAddOU_Click();
    virtual void cmdUebernehmen_Click();
    void cmdCancel_Click();

protected:
    // A picker whose tree shows the content of the container `wurzel` below
    // the domain's node (empty: the domain's node alone); the tree is read by
    // baumLaden(), not here.
    frmDirectoryAuswahl(const QString& name, const QString& wurzel);
    // Reads the tree unless it was read since loading.
    void baumEinmalLaden();
    QString m_wurzel;
    bool m_eigeneWurzel = false;
    bool m_gelesen = false;

private:
    void aufbauen();
    void knotenGeklickt(QTreeWidgetItem* knoten);
    void promotionFuellen(QWidget* fenster, bool alt);
};
