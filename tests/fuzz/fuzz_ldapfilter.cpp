// LDAP filters of the embedded directory: any text parses or is refused, a
// parsed filter evaluates, and a value escaped for the filter finds itself.
#include "fuzz_gemeinsam.h"
#include "platform/adsi/adsfilter.h"
#include "platform/adsi/adsnamen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString t = fuzz::text(daten, groesse);
    AdsAttributliste eintrag;
    eintrag.setzen(QStringLiteral("cn"), t);
    eintrag.setzen(QStringLiteral("objectClass"),
                   QVariantList{QStringLiteral("top"), QStringLiteral("user")});
    eintrag.setzen(QStringLiteral("userAccountControl"), QVariant::fromValue<qlonglong>(514));
    AdsFilterKnoten k;
    if (AdsFilterParsen(t, k))
        AdsFilterTrifft(k, eintrag);
    // A value that survives UTF-8 matches itself once escaped.
    if (!t.isEmpty() && QString::fromUtf8(t.toUtf8()) == t) {
        AdsFilterKnoten g;
        fuzz::pruefen(AdsFilterParsen(QStringLiteral("(cn=") + AdsFilterEscapen(t) + u')', g),
                      "escaped value does not parse");
        fuzz::pruefen(AdsFilterTrifft(g, eintrag), "escaped value does not find itself");
    }
    return 0;
}
