#pragma once
// Lists of computer names kept in alphabetical order without regard to case,
// and the moves between two such lists.

#include <QStringList>

class QListWidget;

// True when a comes before b: case ignored, then exact text as tie-break.
bool RechnerVor(const QString& a, const QString& b);
// Sorts the names by RechnerVor.
void RechnerSortieren(QStringList& namen);
// Inserts the name at its place in a list kept in that order.
void RechnerEinfuegen(QListWidget* liste, const QString& name);
// Every selected item of `von` is inserted into `nach` (walking upward),
// then removed from `von` (walking downward).
void GewaehlteVerschieben(QListWidget* von, QListWidget* nach);
// Every item of `von` is inserted into `nach`; `von` ends empty.
void AlleVerschieben(QListWidget* von, QListWidget* nach);
