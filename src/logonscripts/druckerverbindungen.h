#pragma once
// Section 2 of the logon script, the printer connections of step 3, as rules
// without widgets: one block per row of the step's list, connected always or
// under the row's condition (group membership, part of the computer name, or
// the computer's OU), with the default-printer line for a marked row. Every
// value enters a string literal through VbsWertEscapen and a comment through
// VbsKommentar.

#include "logonscripts/skriptzeilen.h"

#include <QList>
#include <QString>

// The mark of a row that becomes the default printer.
inline const QString DruckerStandard = QStringLiteral("Standard");

// One row of step 3's list, the cells as they stand.
struct Druckerverbindung {
    QString pfad;      // "\\Druckserver\Freigabe"
    QString standard;  // "Standard" or empty
    QString bedingung; // empty or "Gruppe = …", "Rechnername enthält = …", "OU = …"
};

// Nine head lines, per row its comment line, the condition block around the
// connection line (and the default-printer line for a row marked
// "Standard"), and a line of three blanks, then three tail lines. A condition
// of blanks only counts as a condition in the comment line and as none in
// the statements.
Abschnittsbau DruckerAbschnitt(const QList<Druckerverbindung>& zeilen);
