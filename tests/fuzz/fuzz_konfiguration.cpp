// Configuration files and the settings file: any content is read without harm.
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "fuzz_gemeinsam.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir programm;
    // The static initializer runs once, so the program path points into the temporary folder
    // before the first read.
    static const bool eingerichtet = [] {
        ProgrammpfadSetzen(programm.path());
        return true;
    }();
    (void)eingerichtet;
    const QString pfad = fuzz::datei(fuzz::bytes(daten, groesse));
    IstKonfigurationsdatei(pfad);
    KonfigurationsdateiLesen(pfad);
    KonfigurationsdateiLesen(pfad, 3);
    GrundeinstellungenEinlesen(pfad);
    const QString t = fuzz::text(daten, groesse);
    WahrheitswertLesen(t);
    KontrollkaestchenLesen(t);
    // Global state is reset so that one input can't influence the next; the path is set again
    // afterwards because the static initializer won't run a second time.
    ModulZuruecksetzen();
    ProgrammpfadSetzen(programm.path());
    return 0;
}
