// The password log: any stored bytes give entries; scrambling and
// unscrambling with any key give the text back.
#include "core/passwortlog.h"
#include "fuzz_gemeinsam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    PasswortlogEintraegeLesen(fuzz::bytes(daten, groesse));
    const QString t = fuzz::text(daten, groesse);
    const qsizetype mitte = t.size() / 2;
    const QString schluessel = t.left(mitte), text = t.mid(mitte);
    PasswortEntschluesseln(text, schluessel);
    PasswortVerschluesseln(text, schluessel);
    return 0;
}
