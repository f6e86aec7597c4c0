// UNC paths: split into server, share and the rest, checked and shortened.
#include "directory/uncpfade.h"
#include "fuzz_gemeinsam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString t = fuzz::text(daten, groesse);
    bool ok = false;
    UNC_Server(t, &ok);
    UNC_Freigabe(t, &ok);
    UNC_Unterpfad(t);
    UNC_OhneServer(t);
    UNCPfadPruefen(t);
    GetQuellOrdner(t);
    BackslashEntfernen(t);
    DomaeneKuerzen(t);
    return 0;
}
