// Security descriptors (self-relative, as read from the directory): checked,
// searched for the password-change entries, and changed to deny it; a changed
// descriptor is always valid and denies the change.
#include "fuzz_gemeinsam.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray sd = fuzz::bytes(daten, groesse);
    AdsSicherheitsbeschreibungGueltig(sd);
    AdsKennwortAendernVerweigert(sd);
    const QByteArray neu = AdsKennwortAendernVerweigern(sd);
    if (!neu.isEmpty()) {
        fuzz::pruefen(AdsSicherheitsbeschreibungGueltig(neu), "changed descriptor is invalid");
        fuzz::pruefen(AdsKennwortAendernVerweigert(neu), "changed descriptor does not deny");
    }
    AdsSidText(sd);
    return 0;
}
