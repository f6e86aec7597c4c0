#pragma once
// What the drive step and the printer step of the logon-script wizard share:
// their list of rows with the small pictures, the server and share fields
// and the search's wait window.

#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QWidget;
class frmGeduld;

// The list: report view, unsorted, several rows can be marked, the columns
// given, each fitted to its header.
void VerbindungslisteVorbereiten(QTreeWidget* liste, const QStringList& spalten);
// Every row's picture from its cells (a condition: 3; a default printer: 2;
// else 1), as after restoring the list from the window-state file.
void ListenbilderSetzen(QTreeWidget* liste, bool drucker);
// Adds the name to the list of the field in sorted place unless the list
// holds it already (letter case aside).
void EintragEinsortieren(QComboBox* feld, const QString& name);
// Appends the name unless the list holds it already.
void EintragAnhaengen(QComboBox* feld, const QString& name);
// Removes the entry that equals the text (letter case aside); false when
// there is none.
bool EintragEntfernen(QComboBox* feld, const QString& text);
// The names of the server objects below the sites of the directory's
// configuration, in the directory's order; empty when it cannot be read.
QStringList ServerDerStandorte();
// The search's wait window with its first line, the hourglass pointer on;
// Suchende() closes both again.
frmGeduld& SucheBeginnen(const QString& text);
void Suchende();
