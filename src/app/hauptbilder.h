#pragma once
// Pictures of the main window and the directory trees, drawn in code: a few
// glyphs (user, group, key, folder, computer, tree, ...) with an optional
// badge (plus, cross, arrow, clock, ...), addressed by the keys the tables use.

#include <QIcon>
#include <QString>

// Tree pictures by key: "OUauf", "OUzu", "User", "Domaene", "Computer", "DC",
// "Group". An unknown key gives an empty icon.
QIcon BaumBild(const QString& schluessel);
// Menu-bar pictures by icon key ("user_add", "key", "tree", ...).
QIcon MenueBild(const QString& schluessel);
// Popup pictures by index, 1 to 14.
QIcon PopupBild(int index);
// Tool-bar pictures by button key ("btnReload", ...).
QIcon WerkzeugBild(const QString& schluessel);
