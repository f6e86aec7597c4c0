#include "schoolyear/feldsaetze.h"

namespace {

bool zeilenende(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The quoted field that begins at `pos` (on its quote): its value and the
// position after its closing quote; false when its first undoubled quote is
// not followed by ";", a line end or the end of the text.
bool inAnfuehrung(const QString& text, qsizetype pos, QString* wert, qsizetype* weiter)
{
    const qsizetype n = text.size();
    QString w;
    for (qsizetype i = pos + 1; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'"') {
            w += c;
            continue;
        }
        if (i + 1 < n && text.at(i + 1) == u'"') {
            w += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text.at(i + 1) != u';' && !zeilenende(text.at(i + 1)))
            return false;
        *wert = w;
        *weiter = i + 1;
        return true;
    }
    return false;
}

// The line ends in text[von, bis): CR LF, a lone CR and a lone LF each one.
int zeilenenden(const QString& text, qsizetype von, qsizetype bis)
{
    int n = 0;
    for (qsizetype i = von; i < bis; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && !(i + 1 < bis && text.at(i + 1) == u'\n')))
            ++n;
    }
    return n;
}

} // namespace

QList<Feldsatz> FeldsaetzeZerlegen(const QString& text)
{
    QList<Feldsatz> saetze;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int zeile = 1;
    Feldsatz satz;
    satz.zeile = 1;
    while (pos < n) {
        // One field from pos.
        QString wert;
        qsizetype weiter = pos;
        if (text.at(pos) == u'"' && inAnfuehrung(text, pos, &wert, &weiter)) {
            // Line ends inside the value still count as lines of the text.
            zeile += zeilenenden(text, pos, weiter);
        } else {
            weiter = pos;
            while (weiter < n && text.at(weiter) != u';' && !zeilenende(text.at(weiter)))
                ++weiter;
            wert = text.mid(pos, weiter - pos);
        }
        satz.felder << wert;
        if (weiter >= n)
            break;
        const QChar c = text.at(weiter);
        if (c == u';') {
            pos = weiter + 1;
            if (pos >= n)
                satz.felder << QString();
            continue;
        }
        // A line end closes the record.
        pos = weiter + (c == u'\r' && weiter + 1 < n && text.at(weiter + 1) == u'\n' ? 2 : 1);
        satz.beendet = true;
        saetze << satz;
        satz = Feldsatz{};
        satz.zeile = ++zeile;
    }
    if (!satz.felder.isEmpty())
        saetze << satz;
    return saetze;
}

QStringList FelderZerlegen(const QString& zeile)
{
    const QList<Feldsatz> s = FeldsaetzeZerlegen(zeile);
    return s.isEmpty() ? QStringList{QString()} : s.first().felder;
}
