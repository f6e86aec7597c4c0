#pragma once
// The OU structure export without windows: the objects a tree's ticked nodes
// name, filtered by class, as the lines of a semicolon-separated text file or
// the rows of a sheet, in tree order (the order the nodes were added: all
// objects of a container before the contents of its sub-containers).

#include "platform/tabelle/tabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Which ticked objects are written: organisational units only; users and
// groups (no computers); every object. Classes compare exactly.
enum class OuExportFilter { NurOUs, UserGruppen, Alles };
bool OuExportTrifft(OuExportFilter filter, const QString& klasse);

struct OuExportObjekt {
    QString name;    // relative name, "OU=5a"
    QString adsPath; // "LDAP://…"
    QString klasse;  // "organizationalUnit", "user", …
    QString eltern;  // ADsPath of the container that holds it
};

// Binds the object a node's key names. False for a key that is no LDAP path
// (the root's distinguished name or "root") or an object that cannot be bound.
bool OuExportLesen(const QString& schluessel, OuExportObjekt& objekt);

// The nodes of the tree in the order they were added: the root, then the
// children of each node before the contents of any of them.
QList<QTreeWidgetItem*> OuExportReihenfolge(const QTreeWidget* baum);

// The ticked objects of the keys (in the given order) that bind and pass the
// filter; `jeGebunden` runs for every bound one, passed or not, with its name.
QList<OuExportObjekt> OuExportSammeln(const QStringList& schluessel, OuExportFilter filter,
                                      const std::function<void(const QString& name)>& jeGebunden = {});

// Text file: "Objektname;ADsPath;Objektklasse;Muttercontainer", then one
// line per object; a value holding ";", a double quote or a line break is
// quoted as in CSV.
QStringList OuExportTextzeilen(const QList<OuExportObjekt>& objekte);
// Sheet: widths A 25, B 20, C 55, D 45; titles in row 1 with the band A1:N1;
// name, class, path, parent from row 2 on.
Tabellenblatt OuExportTabelle(const QList<OuExportObjekt>& objekte);
