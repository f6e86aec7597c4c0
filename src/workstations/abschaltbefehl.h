#pragma once
// The shutdown settings of the remote shutdown window, the command line the
// administrator is shown for them and the order sent to the workstation.

#include "platform/shell/arbeitsstation.h"

#include <QString>

struct Abschalteinstellungen {
    bool psshutdown = true; // false: SHUTDOWN.EXE
    AbschaltAuftrag::Modus modus = AbschaltAuftrag::Modus::Ausschalten;
    bool erzwingen = false;
    bool meldungAn = false;
    QString meldung;
    int countdown = 0;
};

// Whether SHUTDOWN.EXE knows the mode (it lacks standby, log off and lock).
bool AbschaltModusMitShutdownExe(AbschaltAuftrag::Modus modus);

// The command line for one workstation (the name trimmed, after "\\"); with
// SHUTDOWN.EXE and a mode it lacks, the line carries no mode switch.
QString AbschaltBefehl(const Abschalteinstellungen& e, const QString& rechner);

// The order for the workstation with the parts the command line leaves out
// (lock: no force, message or countdown; log off: no message or countdown).
AbschaltAuftrag AbschaltAuftragAus(const Abschalteinstellungen& e);
