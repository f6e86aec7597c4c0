#pragma once
// Reads the directory below a container into a tree widget (ContainerToTree):
// one node per object, keyed by its ADsPath, with its relative name ("OU=7a",
// "CN=Meier, Max") as text and a picture chosen by its class. Containers and
// OUs are opened recursively; all children of one container are added before
// any grandchild is read. Each node counts in Modul.ObjektZaehler (and users,
// when asked, in Modul.UserZaehler), both held to the 16-bit range.
//
// The whole subtree is fetched with one directory search and then walked
// container by container in the directory's order; when that search fails
// each container is read on its own. How progress is shown and whether the
// reader yields to the message loop is up to the caller (hooks below), so the
// main window and the container picker use the same reader.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <QString>
#include <functional>

class QTreeWidgetItem;

// Relationship code of a new node: child of the given node (the only one used).
constexpr int BaumBeziehungKind = 4;

// Picture key of an object class: "User", "Computer", "Group", otherwise "OUzu".
QString BaumBildSchluessel(const QString& klasse);
// Whether the reader opens objects of that class ("container", "organizationalUnit").
bool BaumKlasseOeffnen(const QString& klasse);
// Raises a counter by one unless it already holds the largest 16-bit value.
void BaumZaehlerErhoehen(int& zaehler);
void BaumZaehlerErhoehen(qint16& zaehler);

class Verzeichnisbaum {
public:
    // Reads into that tree; nodes already in it are found by their keys, so
    // adding a known key again is refused (the node stays as it is).
    explicit Verzeichnisbaum(QTreeWidget* baum);

    // Picture for a picture key; without one the nodes get no icon.
    std::function<QIcon(const QString&)> bildFuer;
    // Runs for each object before its node is added, with the object's name
    // (status line and progress value, which is Modul.ObjektZaehler).
    std::function<void(const QString& name)> jeObjekt;
    // Runs when a call has added more than ten nodes since it last ran
    // (yield to the message loop); without one the read never yields.
    std::function<void()> zwischendurch;
    // Counts user objects in Modul.UserZaehler.
    bool userZaehlen = true;
    // Which classes get a node (none given: every class) and which are read
    // further down (none given: BaumKlasseOeffnen). A class that is opened
    // but has no node adds nothing below it.
    std::function<bool(const QString& klasse)> knotenFuer;
    std::function<bool(const QString& klasse)> oeffnenFuer;
    // User nodes show the account name (sAMAccountName) instead of "CN=…".
    bool userMitLogin = false;
    // Every new node gets an empty check box.
    bool mitHaken = false;

    // Adds a node without parent; nullptr when the key exists.
    QTreeWidgetItem* wurzelAnlegen(const QString& schluessel, const QString& text, const QString& bild);
    // Adds a node below the node with the key `eltern`; nullptr when that
    // node is missing or the key exists already.
    QTreeWidgetItem* knotenAnlegen(const QString& eltern, const QString& schluessel, const QString& text,
                                   const QString& bild);
    // The node with that key, or nullptr.
    QTreeWidgetItem* knoten(const QString& schluessel) const;

    // Adds the children of the container at ADsContainer below the node with
    // the key Branch, and theirs below them. A container that cannot be read
    // adds nothing; a failing node is passed over.
    void ContainerToTree(const QString& ADsContainer, const QString& Branch,
                         int Beziehung = BaumBeziehungKind);

    // Stops the read at its next node (from a hook, e.g. when the window closes).
    void anhalten() { m_angehalten = true; }
    bool angehalten() const { return m_angehalten; }

    // One object as the reader sees it.
    struct Objekt {
        QString dn;
        QString name;   // "OU=7a": type and unescaped value of the first RDN
        QString klasse; // most specific object class
        QString login;  // sAMAccountName, read only with userMitLogin
    };

private:
    void fuellen(const QString& server, const QString& dn, const QString& branch);
    QList<Objekt> kinder(const QString& server, const QString& dn);
    bool schnappschuss(const QString& server, const QString& dn);

    QPointer<QTreeWidget> m_baum;
    QHash<QString, QTreeWidgetItem*> m_knoten;
    // Children by the parent's DN in lower case, from one subtree search.
    QHash<QString, QList<Objekt>> m_kinder;
    QString m_basis; // the base's key in m_kinder
    bool m_schnappschuss = false;
    bool m_angehalten = false;
};
