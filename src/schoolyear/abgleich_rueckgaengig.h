#pragma once
// Undoing the last comparison run from its undo file: the pupils the run
// created are deleted (through the user deletion, with its guards), the
// pupils it moved go back into their old class with description,
// department, account state, class group, home and profile folders, share
// and rights. Rows go to the promotion result window.
//
// The undo file is read as the run writes it, a journal: a slot's last
// line wins; a line with the journal columns (slot, completed steps, the
// account's old values) takes back only the steps it names and puts the
// old values back as they were, a line of 13 or 14 columns every step. A
// damaged file changes nothing and is named by its line; a last line
// without its line end (a run killed while writing it) is left out and
// named in the run log.

#include "core/state.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/rueckgaengigwaechter.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The frame of the undo from the run's own line: the roots it journalled,
// found by their GUIDs, and its start (a file without that line: the
// parents of its class OUs). Never the settings of the day.
Laufrahmen AbgleichLaufrahmen(const AbgleichlogDaten& daten);

// The undo behind the main window's menu entry "Letzten Abgleich
// &rückgängig machen".
void AbgleichRueckgaengig();
