// Import logs read back for deletion: any content is read without harm.
// Every entry has its fields from one line of three or four fields, in file
// order; reading stops at the first other line and names its field count
// and line; a text read from a file is read as from memory.
#include "cleanup/importlogdatei.h"
#include "fuzz_gemeinsam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray inhalt = fuzz::bytes(daten, groesse);
    const Logeintraege l = LogeintraegeLesen(inhalt);
    const qsizetype zeilen = inhalt.count('\n') + inhalt.count('\r') + 1;
    fuzz::pruefen(l.eintraege.size() < zeilen + 1, "more entries than lines");
    fuzz::pruefen((l.falscheFelder == 0) == (l.falscheZeile == 0), "bad line without its number");
    fuzz::pruefen(l.falscheFelder != 3 && l.falscheFelder != 4, "a good line refused");
    fuzz::pruefen(l.falscheZeile == 0 || l.falscheZeile == l.eintraege.size() + 1,
                  "entries after a bad line");
    for (const Logeintrag& e : l.eintraege) {
        for (const QString* f : {&e.Loginname, &e.Homepfad, &e.Profilpfad, &e.Freigabe})
            fuzz::pruefen(!f->contains(QLatin1Char(';')) && !f->contains(QLatin1Char('\n')) &&
                              !f->contains(QLatin1Char('\r')),
                          "separator left in a field");
        fuzz::pruefen(e.Markierung == QLatin1String("Kill"), "entry not marked");
    }
    if (!inhalt.isEmpty()) {
        const Logeintraege d = LogeintraegeDateiLesen(fuzz::datei(inhalt, QStringLiteral("import.txt")));
        fuzz::pruefen(d.eintraege.size() == l.eintraege.size() && d.falscheFelder == l.falscheFelder,
                      "file read differs");
    }
    if (groesse == 0)
        fuzz::pruefen(l.eintraege.isEmpty() && l.falscheFelder == 0, "empty text");
    return 0;
}
