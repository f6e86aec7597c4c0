#pragma once
// What an undo may do with the values it reads back from its journal: the
// file lies in a program folder that others may be able to write, so each
// value is checked against what the run could have done before the undo acts
// on it. Every check gives an empty text when the step is allowed, otherwise
// the reason, which the caller names in the pupil's row and log; it then
// leaves that step undone.

#include <QString>
#include <QStringList>

struct VersetzungEinstellungen;

// A class group the undo puts a pupil back into or takes one out of: only
// the run's own class groups, `praefix` + one of `klassen` (the classes the
// run journalled for the pupil), never a well-known or protected group.
QString RueckgaengigGruppeVerweigert(const QString& gruppe, const QString& praefix,
                                     const QStringList& klassen);

// An account the comparison undo deletes: only from a line with the journal
// columns (`journal`) whose steps say the run made it (`angelegt`), and only
// an account (its distinguished name) below the run's container for new
// pupils (`container`, ADsPath or DN).
QString RueckgaengigKontoLoeschenVerweigert(bool journal, bool angelegt, const QString& kontoDn,
                                            const QString& container);

// A pupil's home share that an undo deletes or makes again: named `login` or
// `login$`, its folder (`ordner`, local on `server` or UNC; empty: the
// share's own folder) the pupil's own folder strictly below one of `basen`.
// `rechte` are the share rights to give it ("right:trustee|..." as the run
// journals them): each trustee must be the pupil or one of `gruppen` (the
// groups the settings name) or everyone, whom every share of this program
// gives access.
QString RueckgaengigFreigabeVerweigert(const QString& server, const QString& name, const QString& ordner,
                                       const QString& login, const QStringList& basen,
                                       const QString& rechte = {}, const QStringList& gruppen = {});

// The groups the settings name for a pupil's folders: the access groups of
// the rights rows and, when chosen, the Administrators.
QStringList RueckgaengigRechtegruppen(const VersetzungEinstellungen& s);
