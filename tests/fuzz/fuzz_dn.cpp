// Distinguished names and ADsPaths: parsed, rebuilt and parsed again to the
// same parts.
#include "fuzz_gemeinsam.h"
#include "platform/adsi/adsnamen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString t = fuzz::text(daten, groesse);
    QList<AdsRdn> teile;
    if (AdsDnZerlegen(t, teile)) {
        QList<AdsRdn> wieder;
        fuzz::pruefen(AdsDnZerlegen(AdsDnBauen(teile), wieder), "rebuilt DN does not parse");
        // Must precede the loop, which indexes wieder by the positions of teile.
        fuzz::pruefen(wieder.size() == teile.size(), "rebuilt DN has other parts");
        // Only the values are compared here, not the other contents of a part.
        for (qsizetype i = 0; i < teile.size(); ++i)
            fuzz::pruefen(wieder[i].wert == teile[i].wert, "rebuilt DN changes a value");
    }
    // These run on refused text too; their results are dropped, so only a crash or sanitizer
    // report counts.
    AdsDnSchluessel(t);
    AdsDnEltern(t);
    AdsDnErstesRdn(t);
    AdsDnsAusDn(t);
    AdsDnAusDns(t);
    AdsPfadZerlegen(t);
    // With the scheme put in front, input that lacks one still reaches the parsing behind it.
    AdsPfadZerlegen(QStringLiteral("LDAP://") + t);
    AdsPfadZerlegen(QStringLiteral("WinNT://") + t);
    AdsSidBinaer(t);
    return 0;
}
