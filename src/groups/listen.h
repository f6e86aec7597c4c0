#pragma once
// The sorted list boxes of the group windows: entries in alphabetical order
// without regard to case (equal letters: by character code), a new entry at
// its sorted place.

#include <QString>
#include <QStringList>

class QListWidget;

// Whether a comes before b in the lists' order.
bool GruppenlisteVor(const QString& a, const QString& b);
// Inserts the text at its sorted place; gives the new row.
int SortiertEinfuegen(QListWidget* liste, const QString& text);
// The texts of all entries in list order.
QStringList Listentexte(const QListWidget* liste);
// The texts of the selected entries, top to bottom.
QStringList GewaehlteTexte(const QListWidget* liste);
// Removes the selected entries, from the bottom up.
void GewaehlteEntfernen(QListWidget* liste);
