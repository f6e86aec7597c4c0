// The comparison's undo file: any content reads into at most the plan's
// number of records without a crash, a damaged file into no records, and the
// records with their slots, steps and old values, the run's own line and the
// lines of the objects beside the pupils, written as the run writes them and
// read again, stay the same.
#include "core/ansi.h"
#include "fuzz_gemeinsam.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichplaner.h"

namespace {

QStringList felder(const PlanEintrag& e)
{
    return {e.ADsPath, e.Loginname, e.Vorname,   e.Nachname, e.KlasseAlt, e.KlasseNeu, e.HomeAlt,
            e.HomeNeu, e.ProfilAlt, e.ProfilNeu, e.OUAlt,    e.OUNeu,     e.Status,    e.ProfilArt};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzz::anwendung();
    const AbgleichlogDaten d = AbgleichlogLesen(fuzz::bytes(daten, groesse));
    fuzz::pruefen(d.saetze.size() <= AbgleichPlanGrenze, "more records than the plan holds");
    fuzz::pruefen(d.beschaedigteZeile == 0 || d.saetze.isEmpty(), "records of a damaged file");
    if (d.beschaedigteZeile != 0)
        return 0;

    // Journal lines of the records read, written again and read back.
    QString log = AbgleichlogKopf + QStringLiteral("\r\n");
    int slot = 0;
    for (const AbgleichlogSatz& s : d.saetze) {
        if (!s.journal)
            continue;
        QStringList schritte(s.schritte.begin(), s.schritte.end());
        log += AbgleichlogZeile(s.eintrag, ++slot, AbgleichSchritteAusText(schritte.join(u',')), s.alt) +
               QStringLiteral("\r\n");
    }
    // The run's own line and the lines of the objects beside the pupils.
    PlanEintrag lauf;
    lauf.Status = AbgleichLaufZeile;
    lauf.ADsPath = d.laufWurzeln.value(0);
    lauf.OUAlt = d.laufWurzeln.value(1);
    log += AbgleichlogZeile(lauf, 0, 0, {{AbgleichAltStart, d.laufStart.toString(Qt::ISODateWithMs)}}) +
           QStringLiteral("\r\n");
    for (const AbgleichlogObjektzeile& o : d.objekte)
        log += AbgleichlogZeile(o.eintrag, 0, 0,
                                o.guid.isEmpty() ? AbgleichAltwerte() : AbgleichAltwerte{{AbgleichAltGuid, o.guid}}) +
               QStringLiteral("\r\n");
    const AbgleichlogDaten zurueck = AbgleichlogLesen(Utf8Marke() + log.toUtf8());
    fuzz::pruefen(zurueck.laufWurzeln == d.laufWurzeln && zurueck.laufStart == d.laufStart,
                  "run line read back otherwise");
    fuzz::pruefen(zurueck.objekte.size() == d.objekte.size(), "object lines read back with another number");
    for (qsizetype k = 0; k < qMin(zurueck.objekte.size(), d.objekte.size()); ++k)
        fuzz::pruefen(felder(zurueck.objekte.at(k).eintrag) == felder(d.objekte.at(k).eintrag) &&
                          zurueck.objekte.at(k).guid == d.objekte.at(k).guid,
                      "object line read back otherwise");
    fuzz::pruefen(zurueck.beschaedigteZeile == 0 && !zurueck.abgerissen, "journal written damaged");
    fuzz::pruefen(zurueck.saetze.size() == slot, "journal read back with another number of records");
    qsizetype i = 0;
    for (const AbgleichlogSatz& s : d.saetze) {
        if (!s.journal)
            continue;
        const AbgleichlogSatz& w = zurueck.saetze.at(i++);
        fuzz::pruefen(felder(w.eintrag) == felder(s.eintrag), "record read back otherwise");
        fuzz::pruefen(w.schritte == s.schritte && w.alt == s.alt, "steps or old values read back otherwise");
    }
    return 0;
}
