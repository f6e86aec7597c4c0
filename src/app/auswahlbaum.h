#pragma once
// Directory selection tree: the domain's OUs, containers and users as a tree
// with a check box on every node, read with the main window's tree reader,
// cached in a tree file below Config, and a tick passed down to every node
// below the ticked one (never up: no automatic tristate). Beside it, when
// asked, a list of the domain's groups with check boxes, cached in a list file.
//
// Nodes: the root is keyed by the domain's DN as the RootDSE gives it (no
// provider prefix) and shows Modul.Domaene; every other node is keyed by its
// ADsPath. Users show their sAMAccountName, OUs and containers their relative
// name ("OU=5a", "CN=Users"). Within a container all its nodes come first, in
// the directory's order, then each container is read in turn. Nothing sorts.
//
// The user chooser of the bulk changes carries the reference form; the
// deletion, export and class-exchange choosers carry the same widget with the
// options of their own (root, classes, group list, cache files, progress texts
// and controls, floor of Modul.Useranzahl).

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

class QListWidget;
class QProgressBar;

struct AuswahlbaumOptionen {
    // The container read: empty for the domain's root (defaultNamingContext).
    // With a DN the root node is that container, keyed by the DN, showing
    // Modul.Domaene all the same.
    QString wurzelDn;
    // Classes that get a node (exact, case-sensitive names) and classes that
    // are read further down.
    QStringList knotenKlassen{QStringLiteral("user"), QStringLiteral("organizationalUnit"),
                              QStringLiteral("container")};
    QStringList oeffnenKlassen{QStringLiteral("organizationalUnit"), QStringLiteral("container")};
    // The group list filled by AD_Einlesen (none: no groups are read) and its
    // first entry (empty: none).
    QListWidget* gruppenliste = nullptr;
    QString ersterGruppeneintrag = QStringLiteral("[ALLE USER]");
    // Cache files below the program folder ("/" separated). An empty group
    // file: the group list is not cached.
    QString baumdatei = QStringLiteral("Config/Sammel_AD_objects.dat");
    QString gruppendatei = QStringLiteral("Config/Sammel_list_gruppen.dat");
    // A Modul.Useranzahl below 4 is raised to this before a read.
    int useranzahlUntergrenze = 300;
    // Progress texts of AD_Einlesen (the second is followed by the domain).
    QString textLesen = QStringLiteral("Lese das Directory ein...");
    QString textVerbinden = QStringLiteral("Verbinde mich mit ... ");
    QString textGruppen = QStringLiteral("Lese Gruppen ein...");
    // Where the read shows progress: the window's title text (the ADsPath of
    // each object), its progress bar, and the wait window frmGeduld while it
    // is loaded (its label shows each object's name).
    std::function<void(const QString&)> titel;
    QProgressBar* fortschritt = nullptr;
    bool wartefenster = true;
};

class Auswahlbaum : public QTreeWidget {
    Q_OBJECT
public:
    explicit Auswahlbaum(QWidget* eltern = nullptr, AuswahlbaumOptionen optionen = {});

    AuswahlbaumOptionen& optionen() { return m_opt; }

    // Reads the group list and the whole tree afresh (nothing ticked) and
    // writes both cache files. The argument is not used; the domain is
    // Modul.Domaene. An unreachable domain gives an empty tree and the group
    // list with its first entry alone, and still overwrites both files.
    void AD_Einlesen(const QString& Dom = {});
    // Adds the nodes found in the container (and below it) under the node
    // keyed Branch.
    void ContainerToTree(const QString& ADsContainer, const QString& Branch, int Beziehung = 4);
    // Ticks (clears) every node below the selected node; the selected node
    // stays selected. SelectedNode is only passed on; Ebene is the depth.
    void CheckChildren(const QString& SelectedNode = {}, int Ebene = 1);
    void unCheckChildren(const QString& SelectedNode = {}, int Ebene = 1);
    // The box of a node was ticked or cleared by the user: the node becomes
    // the selected one and its state goes down to every node below it.
    void tree1_NodeCheck(QTreeWidgetItem* Node);

    // Cache of the tree (with the current ticks): true when written.
    bool speichern() const;
    // Loads the tree from its cache file; false when the file is missing.
    bool laden();
    bool cacheVorhanden() const;
    // The group list from / to its cache file (missing file: unchanged).
    bool gruppenLaden();
    bool gruppenSpeichern() const;
    // Reads the domain's groups into the group list (first entry first) and
    // shows each through `jeGruppe` (count from 1, name); yields after each.
    void gruppenEinlesen(const std::function<void(int, const QString&)>& jeGruppe = {});
    // Gives every entry of the group list a check box (after a refill).
    void gruppenAnkreuzbar();

    // The ticked nodes in tree order (root first, then depth first).
    QList<QTreeWidgetItem*> angehakteKnoten() const;
    // Key of a node.
    static QString schluessel(const QTreeWidgetItem* knoten);

private:
    void kinderSetzen(QTreeWidgetItem* knoten, bool an);
    void titelZeigen(const QString& text);
    QString programmdatei(const QString& relativ) const;

    AuswahlbaumOptionen m_opt;
    // Set while the tree is filled or ticks are passed down: no check event.
    bool m_still = false;
};
