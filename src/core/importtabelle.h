#pragma once
// The import table of Modul (the rows read, the file's columns, the field
// assignment, the import file and whether an assignment is in place) serves
// two modeless windows: the user import and the group import. Each window
// claims the table, under its own name, before it reads or writes it; the
// contents the other window left are put aside for it and come back when it
// claims the table again. So neither window works on rows it did not read.

#include <QString>

// Makes Modul's import table the one of `fenster`: the current owner's
// contents are put aside, and those put aside for `fenster` (if any) come
// back. A window that never claimed the table takes it as it stands. True
// when the table changed hands.
bool ImportTabelleBeanspruchen(const QString& fenster);
// The window that claimed the table last (empty before the first claim).
QString ImportTabelleBesitzer();
// A window that closes: what was put aside for it is dropped. True when the
// window owned Modul's table (the table then has no owner).
bool ImportTabelleLoslassen(const QString& fenster);
// Drops every table put aside and the owner (with ModulZuruecksetzen).
void ImportTabellenZuruecksetzen();
