#pragma once
// The folder tree below the program folder and its rights, made sure at every
// start so a folder deleted or re-righted in between is repaired.

#include <QStringList>

// The folders below the program folder, parents before children ("/" inside).
QStringList Programmordner();

// Creates the missing folders of the tree, one level each, in table order; a
// folder that cannot be created is passed over.
void ProgrammordnerAnlegen();

// The whole block of the start: rights on the program folder, the missing
// folders, then the rights on Config, Config/Forms, Config/Versetzungsplanung,
// Logs and Vorlagen: the domain's Administrator, the Administrators group
// and the local system account get full access. Folders the domain's file
// servers do not hold (the program folder on this machine's own disk) are
// closed to other local accounts instead; every step goes to the debug log.
void ProgrammordnerEinrichten();
