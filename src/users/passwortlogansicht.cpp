/*
 * Turns the raw bytes of the password log into entries for display and answers two questions about
 * them: whether a login passes a filter, and whether the password fields are stored scrambled.
 * Reading works on ANSI bytes; lines are first joined into whole entries and then handed to the
 * log's own parser, with a plain cut at ";" as fallback. The check for scrambling works on the
 * entries so obtained.
 */
#include "users/passwortlogansicht.h"

#include "core/ansi.h"

namespace {

bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// "yyyy_MM_dd__HH:mm:ss;" at the start of the line.
bool zeitstempelAnfang(QByteArrayView zeile)
{
    // A "9" stands for any digit, other characters for themselves. Only the shape counts, so month
    // 99 passes too. The length is 21, without the closing null byte.
    static constexpr char muster[] = "9999_99_99__99:99:99;";
    constexpr qsizetype laenge = sizeof(muster) - 1;
    if (zeile.size() < laenge)
        return false;
    for (qsizetype i = 0; i < laenge; ++i) {
        const char m = muster[i];
        if (m == '9' ? !ziffer(zeile[i]) : zeile[i] != m)
            return false;
    }
    return true;
}

// A line the log format cannot split: its fields cut at ";", as many as it has.
PasswortlogEintrag feldweise(const QByteArray& text)
{
    // value() gives an empty string for a missing field, so a line such as "a;b" fills two fields
    // and leaves the rest empty. Fields after the sixth are dropped.
    const QStringList f = AnsiDekodieren(text).split(QLatin1Char(';'));
    PasswortlogEintrag e;
    e.zeitstempel = f.value(0);
    e.login = f.value(1);
    e.passwort = f.value(2);
    e.status = f.value(3);
    e.bediener = f.value(4);
    e.produkt = f.value(5);
    e.vierFelder = f.size() <= 4;
    return e;
}

} // namespace

QList<PasswortlogEintrag> PasswortlogAnsichtLesen(const QByteArray& rohdaten, bool leerzeilenStopp,
                                                  bool* gestoppt)
{
    if (gestoppt)
        *gestoppt = false;
    QByteArray daten = rohdaten;
    // Text with the mark is re-encoded to ANSI, so everything below deals with one encoding.
    if (daten.startsWith(Utf8Marke()))
        daten = AnsiKodieren(QString::fromUtf8(daten.mid(Utf8Marke().size())));

    static const QByteArray produkt = QByteArrayLiteral(";Kavrilon");
    QList<PasswortlogEintrag> ergebnis;
    QByteArray eintrag;
    bool offen = false;
    // Finishes the collected entry, if one is open. The parser must return exactly one entry for
    // it; any other number leads to the field-by-field cut, so no collected line is lost.
    auto abschliessen = [&] {
        if (!offen)
            return;
        const QList<PasswortlogEintrag> gelesen = PasswortlogEintraegeLesen(eintrag);
        ergebnis.append(gelesen.size() == 1 ? gelesen.first() : feldweise(eintrag));
        offen = false;
    };

    // Counts empty lines over the whole file; entries in between do not reset it.
    int leer = 0;
    qsizetype start = 0;
    while (start < daten.size()) {
        qsizetype ende = daten.indexOf("\r\n", start);
        if (ende < 0)
            ende = daten.size();
        const QByteArrayView zeile(daten.constData() + start, ende - start);
        // After a last line without a break this lies beyond the end, which ends the loop.
        start = ende + 2;
        if (zeile.isEmpty()) {
            ++leer;
            if (leerzeilenStopp && leer > 3) {
                if (gestoppt)
                    *gestoppt = true;
                break;
            }
            continue;
        }
        // A line break inside a scrambled password: the entry so far lacks
        // its closing product word and the next piece starts no time stamp.
        if (offen && !zeitstempelAnfang(zeile) && !eintrag.endsWith(produkt)) {
            // Puts back the break removed by the splitting, so the password keeps its stored
            // bytes.
            eintrag += "\r\n";
            eintrag += zeile;
            continue;
        }
        abschliessen();
        eintrag = zeile.toByteArray();
        offen = true;
    }
    // No further line follows to close the last entry, so it is closed here, also after an early
    // stop.
    abschliessen();
    return ergebnis;
}

bool PasswortlogFilterTrifft(const QString& login, const QString& filter)
{
    return filter.isEmpty() || login.toUpper().contains(filter.toUpper());
}

namespace {

// Text a password is made of: printable ASCII and the German letters.
bool klartext(const QString& text)
{
    static const QString umlaute = QStringLiteral("äöüÄÖÜß");
    for (const QChar c : text)
        if ((c.unicode() < 0x20 || c.unicode() > 0x7E) && !umlaute.contains(c))
            return false;
    return true;
}

} // namespace

bool PasswortlogVerschluesselt(const QList<PasswortlogEintrag>& eintraege, const QString& schluessel,
                               bool vorgabe)
{
    // Each telling field is one vote. Three scrambled against one plain gives true; two against
    // two gives false, since a tie is not a majority.
    int verschluesselt = 0;
    int klar = 0;
    for (const PasswortlogEintrag& e : eintraege) {
        if (e.passwort.isEmpty())
            continue;
        const bool gespeichertKlar = klartext(e.passwort);
        const bool entschluesseltKlar = klartext(PasswortEntschluesseln(e.passwort, schluessel));
        if (gespeichertKlar && !entschluesseltKlar)
            ++klar;
        else if (!gespeichertKlar && entschluesseltKlar)
            ++verschluesselt;
    }
    if (verschluesselt == 0 && klar == 0)
        return vorgabe;
    return verschluesselt > klar;
}
