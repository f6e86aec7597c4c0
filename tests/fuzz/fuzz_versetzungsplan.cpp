// Promotion plan files: any content reads into at most 10,000 records, and
// what was read is written and read back to the same records; any record
// survives its own line.
#include "fuzz_gemeinsam.h"
#include "schoolyear/versetzungsplan.h"

namespace {

QStringList felder(const PlanEintrag& e)
{
    return {e.ADsPath, e.Loginname, e.Vorname,   e.Nachname, e.KlasseAlt, e.KlasseNeu, e.HomeAlt,
            e.HomeNeu, e.ProfilAlt, e.ProfilNeu, e.OUAlt,    e.OUNeu,     e.Status,    e.ProfilArt};
}

bool gleich(const QList<PlanEintrag>& a, const QList<PlanEintrag>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (felder(a.at(i)) != felder(b.at(i)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzz::anwendung();
    const QString pfad = fuzz::datei(fuzz::bytes(daten, groesse), QStringLiteral("plan.csv"));
    bool ok = false;
    const QList<PlanEintrag> gelesen = VersetzungsplanLesen(pfad, &ok);
    fuzz::pruefen(ok, "file not read");
    fuzz::pruefen(gelesen.size() <= VersetzungsplanGrenze, "more than 10,000 records");

    const QString wieder = fuzz::datei({}, QStringLiteral("wieder.csv"));
    fuzz::pruefen(VersetzungsplanSchreiben(wieder, gelesen), "plan not written");
    fuzz::pruefen(gleich(VersetzungsplanLesen(wieder), gelesen), "plan read back with other records");

    // The input as the fields of one record (split at U+001F): its line gives
    // the same fields, a line break inside a value aside.
    const QStringList teile = fuzz::text(daten, groesse).split(QChar(0x1f));
    PlanEintrag e;
    QList<QString*> ziel = {&e.ADsPath,   &e.Loginname, &e.Vorname, &e.Nachname,  &e.KlasseAlt,
                            &e.KlasseNeu, &e.HomeAlt,   &e.HomeNeu, &e.ProfilAlt, &e.ProfilNeu,
                            &e.OUAlt,     &e.OUNeu,     &e.Status,  &e.ProfilArt};
    for (qsizetype k = 0; k < ziel.size() && k < teile.size(); ++k) {
        QString w = teile.at(k);
        w.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        *ziel[k] = w;
    }
    const QString zeile = VersetzungsplanZeile(e);
    fuzz::pruefen(!zeile.contains(QLatin1Char('\r')) && !zeile.contains(QLatin1Char('\n')),
                  "line break in a line");
    fuzz::pruefen(felder(VersetzungsplanZeileLesen(zeile)) == felder(e), "record read back from its line");
    return 0;
}
