// The undo files of the promotion and the comparison: the shared splitter
// gives back the fields it was given when they are written as the files
// write them; the promotion's undo log reads any content into at most
// 10,000 records, and the records with their steps and values, written as
// journal lines and read again, stay the same.
#include "core/ansi.h"
#include "fuzz_gemeinsam.h"
#include "schoolyear/feldsaetze.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungsplan.h"

namespace {

QStringList felder(const PlanEintrag& e)
{
    return {e.ADsPath, e.Loginname, e.Vorname,   e.Nachname, e.KlasseAlt, e.KlasseNeu, e.HomeAlt,
            e.HomeNeu, e.ProfilAlt, e.ProfilNeu, e.OUAlt,    e.OUNeu,     e.Status,    e.ProfilArt};
}

bool gleich(const Rueckgaengigdaten& a, const Rueckgaengigdaten& b)
{
    if (a.eintraege.size() != b.eintraege.size() || a.journal.size() != b.journal.size())
        return false;
    for (qsizetype i = 0; i < a.eintraege.size(); ++i) {
        const Versetzungsjournal& x = a.journal.at(i);
        const Versetzungsjournal& y = b.journal.at(i);
        if (felder(a.eintraege.at(i)) != felder(b.eintraege.at(i)) || x.mitSchritten != y.mitSchritten ||
            x.schritte != y.schritte || x.werte != y.werte)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzz::anwendung();
    const QString eingabe = fuzz::text(daten, groesse);

    // The splitter: records written field by field come back the same.
    const QList<Feldsatz> saetze = FeldsaetzeZerlegen(eingabe);
    QString geschrieben;
    for (const Feldsatz& s : saetze) {
        QStringList teile;
        for (const QString& f : s.felder)
            teile << VersetzungsplanWert(f);
        geschrieben += teile.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    const QList<Feldsatz> wieder = FeldsaetzeZerlegen(geschrieben);
    fuzz::pruefen(wieder.size() == saetze.size(), "records split again into another number");
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        fuzz::pruefen(wieder.at(i).felder == saetze.at(i).felder, "fields split again otherwise");
        fuzz::pruefen(wieder.at(i).beendet, "written record without its line end");
    }

    // The promotion's undo log.
    const Rueckgaengigdaten d = RueckgaengiglogLesen(fuzz::bytes(daten, groesse));
    fuzz::pruefen(d.eintraege.size() <= VersetzungsplanGrenze, "more than 10,000 records");
    fuzz::pruefen(d.eintraege.size() == d.journal.size(), "records and journal apart");
    fuzz::pruefen(d.beschaedigteZeile == 0 || d.eintraege.isEmpty(), "records of a damaged log");
    QString log = VersetzungsplanKopf + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < d.eintraege.size(); ++i)
        log +=
            VersetzungsjournalZeile(d.eintraege.at(i), int(i + 1), d.journal.at(i)) + QStringLiteral("\r\n");
    const Rueckgaengigdaten zurueck = RueckgaengiglogLesen(Utf8Marke() + log.toUtf8());
    fuzz::pruefen(zurueck.beschaedigteZeile == 0 && !zurueck.abgerissen, "journal written damaged");
    fuzz::pruefen(gleich(zurueck, d), "journal read back with other records");
    return 0;
}
