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

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

struct AbgleichlogSatz {
    PlanEintrag eintrag;
    int zeile = 0;          // line number of the line that counts
    bool journal = false;   // the line has the journal columns
    int slot = 0;           // with the journal: the plan slot
    QSet<QString> schritte; // with the journal: the completed steps by name
    QStringList unbekannt;  // step names this undo does not know (skipped)
    // With the journal: the account's values before the run by attribute
    // name (empty for a line without them).
    QMap<QString, QString> alt;

    // Whether the run did the step: always for a line without the journal.
    bool erledigt(const QString& schritt) const { return !journal || schritte.contains(schritt); }
};

struct AbgleichlogDaten {
    QList<AbgleichlogSatz> saetze; // in the order of each slot's first line
    // The lines of slot 0: what the run made or moved beside the pupils, in
    // the order it did so (status, ADsPath or folder, OUAlt).
    QList<PlanEintrag> objekte;
    int beschaedigteZeile = 0;     // the first damaged line, 0 when none
    QString grund;                 // what is wrong with it
    bool abgerissen = false;       // the last line had no line end: left out
    QString abgerisseneZeile;
};

// The records of the undo file's bytes (UTF-8 with its mark, else Windows-1252).
AbgleichlogDaten AbgleichlogLesen(const QByteArray& inhalt);

// The undo behind the main window's menu entry "Letzten Abgleich
// &rückgängig machen".
void AbgleichRueckgaengig();
