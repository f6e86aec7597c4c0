// Import configuration files: any content is checked and read without harm, a
// refused file leaves the configuration array alone, and any text read as a
// whole number gives a value that reads back the same.
#include "core/konfiguration.h"
#include "core/state.h"
#include "fuzz_gemeinsam.h"
#include "import/importkonfigurationsdatei.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir programm;
    static const bool eingerichtet = [] {
        ProgrammpfadSetzen(programm.path());
        return true;
    }();
    (void)eingerichtet;
    const QString pfad = fuzz::datei(fuzz::bytes(daten, groesse));
    const bool brauchbar = KonfigurationsdateiPruefen(pfad).has_value();
    const auto vorher = Modul.Konfiguration;
    const bool gelesen = ImportKonfigurationEinlesen(pfad);
    if (gelesen != brauchbar || (!gelesen && Modul.Konfiguration != vorher))
        std::abort();
    if (gelesen && Modul.Konfiguration[1] != vorher[1])
        std::abort();

    const QString t = fuzz::text(daten, groesse);
    if (const auto zahl = GanzzahlAusText(t)) {
        const auto wieder = GanzzahlAusText(QString::number(*zahl));
        if (!wieder || *wieder != *zahl)
            std::abort();
    }
    FeldzuordnungText(int(groesse % 64));
    KonfigurationsdateiMitEndung(t);
    ModulZuruecksetzen();
    ProgrammpfadSetzen(programm.path());
    return 0;
}
