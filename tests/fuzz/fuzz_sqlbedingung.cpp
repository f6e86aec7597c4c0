// The WHERE part of the SQL search dialect: any text is turned into a filter
// that parses, or refused; a value escaped for a quoted literal finds itself.
#include "directory/suche.h"
#include "fuzz_gemeinsam.h"
#include "platform/adsi/adsfilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString t = fuzz::text(daten, groesse);
    QString filter;
    AdsFilterKnoten k;
    if (AdsSqlBedingungZuFilter(t, filter))
        fuzz::pruefen(AdsFilterParsen(filter, k), "filter of the dialect does not parse");
    if (!t.isEmpty() && QString::fromUtf8(t.toUtf8()) == t) {
        AdsAttributliste eintrag;
        eintrag.setzen(QStringLiteral("description"), t);
        QString f;
        fuzz::pruefen(
            AdsSqlBedingungZuFilter(QStringLiteral("description = '") + SqlWertEscapen(t) + u'\'', f),
            "escaped literal refused");
        AdsFilterKnoten g;
        fuzz::pruefen(AdsFilterParsen(f, g), "filter of an escaped literal does not parse");
        fuzz::pruefen(AdsFilterTrifft(g, eintrag), "escaped literal does not find itself");
    }
    return 0;
}
