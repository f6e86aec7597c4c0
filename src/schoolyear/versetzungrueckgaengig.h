#pragma once
// Undoing the last promotion from its undo log: every pupil the run moved
// goes back into its old class OU with description, department, account
// state and class group, and its home and profile folders go back with the
// share, the paths and the rights. Rows go to the promotion result window.
//
// The undo log is read as the run writes it: a record's last line counts
// (the run appends a pupil's line more than once, numbered in a 15th field);
// a line with fewer than 13 fields makes the whole log count as damaged and
// nothing changes; a last line without its line end (a run cut off while
// writing it) is left out and named in the run log.

#include "core/state.h"

#include <QList>
#include <QString>

struct Rueckgaengigdaten {
    QList<PlanEintrag> eintraege;
    int beschaedigteZeile = 0; // line number of the first damaged line, 0 when none
    bool abgerissen = false;   // the last line had no line end and was left out
    QString abgerisseneZeile;
};

// The records of the undo log's text (bytes as on disk).
Rueckgaengigdaten RueckgaengiglogLesen(const QByteArray& inhalt);

// The undo behind the menu entry "&Letzte Versetzung rückgängig machen".
void VersetzungRueckgaengig();
