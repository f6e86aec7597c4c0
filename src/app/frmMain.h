#pragma once
// The program's main window: the directory tree of the whole domain, the
// logged-on user and the user count, the menu bar with its popup menus, the
// tool bar and the reload and end buttons. The window is made with its menus
// and tool bar; when it is first shown it checks the rights, reads the
// directory into the tree, writes the tree file Config/ad_objects.dat and
// offers the setup wizard on a first start. (Other windows reach its current
// container without reading the directory.) Every menu, popup and tool-bar entry runs through
// one dispatcher by its text key (app/hauptmenue.h).

#include "app/fenster.h"

#include <QHash>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class OutBar;
class Verzeichnisbaum;

class frmMain : public Fenster {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Adds the children of the container below the node with the key Branch,
    // recursively, with the status line, the progress bars and a yield to the
    // message loop after every eleventh node of a container.
    void ContainerToTree(const QString& ADsContainer, const QString& Branch, int Beziehung = 4);
    // Reads the whole directory again (the reload button, the popup entry
    // "ad_reload" and the tool bar). Does nothing while a read runs.
    void AD_NeuEinlesen();
    // Reads the tree again when another window changed the directory.
    void Check_AD_Geaendert();
    // True while the tree is being read (by the load or a reload).
    bool liestBaum() const { return m_liestBaum || m_liestNeu; }

    // Tree operations on the current container (hauptfenster_baum.cpp). None of
    // them starts while the tree is being read.
    void OU_Anlegen();
    void User_Suchen();
    void Objekt_Loeschen();
    void StandardcontainerSetzen();
    void Objekt_Umbenennen();
    void User_Versetzen();
    void Container_Verschieben();
    // Removes every node of the tree with drawing switched off.
    void ClearTreeViewNodes(QTreeWidget* baum);

    // Item click of the outlook bar: group 1 to 8, item from 1 (hauptfenster_outbar.cpp).
    void OutBar1_ItemClick(int Group, int Item);
    OutBar* OutBar1 = nullptr;

    // The popup menu of that name ("MenuPopUpUser", "MenuPopUpOU",
    // "MenuPopUpDomain"), or nullptr.
    QMenu* Popup(const QString& name) const;
    // The menu-bar or popup entry with that key (the first one), or nullptr.
    QAction* MenueEintrag(const QString& schluessel) const;
    // The tool-bar button with that key, or nullptr.
    QAction* Werkzeugknopf(const QString& schluessel) const;
    // Enables the entries whose window or operation is there now.
    void BefehleAktualisieren();

    QMenuBar* MenuBar1;
    QTreeWidget* tree1;
    QToolBar* Coolbar1;
    QGroupBox* sevFrame1;
    QLabel* lblUsername;
    QLabel* lblDomain;
    QGroupBox* sevFrame2;
    QLabel* lblUseranzahl;
    QLabel* lblAdmin;
    QLabel* lblVersion;
    QLabel* lblDatum;
    QLabel* lblAusgabe;
    // Current container: the key (ADsPath) of the tree node last clicked.
    QLineEdit* txtContainer;
    QProgressBar* ProgressBar1;
    QPushButton* cmdNeuLaden;
    QPushButton* cmdEnde;

public slots:
    // Click of a menu-bar or popup entry: runs the command of its key.
    void MenuBar1_Click(const QString& schluessel);
    // Click of a tool-bar button.
    void Coolbar1_Click(const QString& schluessel);

signals:
    // Every key that reached the dispatcher, before it runs.
    void befehlGewaehlt(const QString& schluessel);

protected:
    void beimEntladen() override;
    // Esc sets the cancel request of the long runs; the window stays open.
    void reject() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // Tree events (hauptfenster_baum.cpp).
    void baumereignisseVerbinden();
    bool baumereignisFiltern(QObject* objekt, QEvent* e);
    void tree1_DblClick();
    void tree1_RechtsKlick();
    void txtContainer_Pruefen();
    // Writes the selected node's key into txtContainer and binds that object;
    // its class, or empty when it cannot be bound.
    QString auswahlBinden();
    // Enters the tree operations by name; the ones that need a window of
    // another folder count only while that window is entered.
    void baumoperationenEintragen();
    void baumoperationenAustragen();
    void outbarAufbauen();
    void outbarFreigeben();
    void menuesAufbauen();
    void werkzeugleisteAufbauen();
    void laden();
    // Reads the whole tree from the RootDSE; false when the domain cannot be bound.
    bool baumLesen(const QString& rootDsePfad);
    void versionAnzeigen();
    // lblUseranzahl from UserZaehler.
    void useranzahlZeigen();
    void ersterStartPruefen();

    QHash<QString, QMenu*> m_menues;
    QHash<QString, QMenu*> m_popups;
    QList<QAction*> m_eintraege;
    QHash<QString, QAction*> m_knoepfe;
    Verzeichnisbaum* m_leser = nullptr;
    bool m_liestBaum = false;
    bool m_liestNeu = false; // a reload runs (also before and after its read)
    bool m_geladen = false;
    bool m_entlaedt = false;
};
