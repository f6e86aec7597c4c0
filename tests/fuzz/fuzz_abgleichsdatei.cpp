// Comparison files: any content is looked at and read without harm. The first
// input byte picks delimiter, header line and text qualifier. Accepted records
// have the first line's field count, hold no double quote (names keep their
// apostrophes), stay within
// the table's limits and come in file order; every fault names a line of the
// file; a text without quotes splits the same with and without qualifier.
#include "core/state.h"
#include "fuzz_gemeinsam.h"
#include "schoolyear/abgleichsdatei.h"

#include <QRegularExpression>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir programm;
    static const bool eingerichtet = [] {
        ProgrammpfadSetzen(programm.path());
        return true;
    }();
    (void)eingerichtet;
    if (groesse == 0)
        return 0;
    const uint8_t wahl = daten[0];
    const QByteArray inhalt = fuzz::bytes(daten + 1, groesse - 1);
    const QString pfad = fuzz::datei(inhalt, QStringLiteral("abgleich.csv"));

    const AbgleichdateiArt art = AbgleichdateiUntersuchen(pfad);
    fuzz::pruefen(art.zustand != AbgleichdateiZustand::Fehlt, "written file missing");
    fuzz::pruefen((art.zustand == AbgleichdateiZustand::Nullzeichen) == inhalt.contains('\0'), "NUL bytes");
    if (art.zustand != AbgleichdateiZustand::Lesbar)
        return 0;
    const QString trenner[] = {QStringLiteral("\t"), QStringLiteral(","),  QStringLiteral(";"),
                               QStringLiteral("|"),  QStringLiteral("||"), QString()};
    AbgleichLeseoptionen o;
    o.trennzeichen = trenner[(wahl >> 2) % 6];
    o.utf8 = art.utf8;
    o.feldnamen = wahl & 1;
    o.textbegrenzung = wahl & 2;
    const int feldanzahl = int(AbgleichErsterSatz(pfad, o).size());
    const qsizetype zeilen = inhalt.count('\n') + inhalt.count('\r') + 1;
    int letzte = 0;
    const AbgleichLesung l = AbgleichdateiLesen(pfad, o, feldanzahl);
    fuzz::pruefen(l.gelesen, "readable file not read");
    fuzz::pruefen(l.datensaetze.size() <= AbgleichMaxDatensaetze, "more than 10,000 records");
    for (const AbgleichSatz& s : l.datensaetze) {
        fuzz::pruefen(s.felder.size() == feldanzahl && feldanzahl <= AbgleichMaxFelder, "field count");
        fuzz::pruefen(s.zeile > letzte && s.zeile <= zeilen, "record line numbers");
        letzte = s.zeile;
        for (const QString& f : s.felder)
            fuzz::pruefen(!f.contains(QLatin1Char('"')), "quote left in a field");
        const auto zeile = AbgleichZeileBilden(s.felder, {1, 2, 3, 4});
        fuzz::pruefen(zeile[5] == QLatin1String("NEU"), "row state");
    }
    for (const QString& f : l.fehler)
        fuzz::pruefen(f.contains(QRegularExpression(QStringLiteral("Zeile \\d+"))),
                      "fault without line number");

    // Without quotes the qualifier changes nothing.
    const QString t = fuzz::text(daten, groesse);
    if (!t.contains(QLatin1Char('"')))
        fuzz::pruefen(AbgleichzeileZerlegen(t, o.trennzeichen, true) ==
                          AbgleichzeileZerlegen(t, o.trennzeichen, false),
                      "qualifier changed a text without quotes");
    bool offen = false;
    AbgleichzeileZerlegen(t, o.trennzeichen, true, &offen);
    fuzz::pruefen(!offen || t.contains(QLatin1Char('"')), "open without a quote");
    AbgleichFeldnummernPruefen({int(wahl % 5), int(wahl / 5 % 5), 1, 2}, feldanzahl);
    return 0;
}
