/*
 * Reduces a script line to a skeleton plus its string values, and splits a script file into lines.
 * VbsLesen() walks the line once and hands each opening quotation mark to literal(), then joins
 * the pieces that follow. The small readers share the position i, which they move forward as they
 * consume text.
 */
#include "hlp_vbs.h"

#include "core/ansi.h"

namespace {

void leerzeichen(const QString& z, qsizetype& i)
{
    while (i < z.size() && z.at(i) == u' ')
        ++i;
}

// A literal from the opening mark at i; false when it is not closed.
bool literal(const QString& z, qsizetype& i, QString& wert)
{
    ++i;
    while (i < z.size()) {
        // A doubled mark stands for one mark and the literal goes on: "a""b" yields a"b. A single
        // mark ends it, and i then stands behind it.
        if (z.at(i) == u'"') {
            if (i + 1 < z.size() && z.at(i + 1) == u'"') {
                wert += u'"';
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        wert += z.at(i++);
    }
    return false;
}

// "Chr(n)" or "ChrW(n)" at i.
bool zeichen(const QString& z, qsizetype& i, QString& wert)
{
    for (const QString& name : {QStringLiteral("ChrW("), QStringLiteral("Chr(")}) {
        if (z.mid(i, name.size()) != name)
            continue;
        const qsizetype zu = z.indexOf(u')', i);
        bool zahl = false;
        const int n = z.mid(i + name.size(), zu - i - name.size()).toInt(&zahl);
        // Without a closing bracket or a plain number, neither i nor wert is touched. Otherwise
        // ChrW(8364) adds the euro sign and Chr(34) a quotation mark.
        if (zu < 0 || !zahl)
            return false;
        wert += QChar(char16_t(n));
        i = zu + 1;
        return true;
    }
    return false;
}

} // namespace

VbsZeile VbsLesen(const QString& zeile)
{
    VbsZeile e;
    if (zeile.trimmed().startsWith(u'\'')) {
        e.gerippe = zeile;
        return e;
    }
    qsizetype i = 0;
    while (i < zeile.size()) {
        const QChar c = zeile.at(i);
        // Marks inside strings never get here, because literal() has already stepped over them.
        // The rest of the line is kept in the skeleton.
        if (c == u':' || c == u'\'') {
            e.ok = false;
            e.gerippe += zeile.mid(i);
            return e;
        }
        // Anything outside a literal is copied, even a leading Chr: Chr(34) & "a" gives the
        // skeleton Chr(34) & S and the value a.
        if (c != u'"') {
            e.gerippe += c;
            ++i;
            continue;
        }
        QString wert;
        if (!literal(zeile, i, wert)) {
            e.ok = false;
            return e;
        }
        // Further pieces joined by "&".
        for (;;) {
            // j looks ahead and i follows only after a complete piece. In "a" & name the attempt
            // ends at name, i still stands behind "a", and the skeleton becomes S & name. By
            // contrast "a" & "b" & Chr(34) is one S with the value ab".
            qsizetype j = i;
            leerzeichen(zeile, j);
            if (j >= zeile.size() || zeile.at(j) != u'&')
                break;
            ++j;
            leerzeichen(zeile, j);
            if (j < zeile.size() && zeile.at(j) == u'"') {
                if (!literal(zeile, j, wert)) {
                    e.ok = false;
                    return e;
                }
            } else if (!zeichen(zeile, j, wert)) {
                break;
            }
            i = j;
        }
        e.gerippe += u'S';
        e.werte << wert;
    }
    return e;
}

QStringList SkriptdateiLesen(const QByteArray& bytes, bool* ok)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        // The low byte comes first, so AC 20 is U+20AC. The cast to uchar prevents sign extension,
        // and an odd byte at the end is left out.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text += QChar(char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8)));
    } else {
        text = AnsiDekodieren(bytes);
    }
    bool gut = text.isEmpty() || text.endsWith(QLatin1String("\r\n"));
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    // The split leaves an empty piece behind the final CR LF. Only that one is dropped, so a blank
    // last line survives and an empty file gives no lines.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (const QString& z : std::as_const(zeilen))
        if (z.contains(u'\r') || z.contains(u'\n'))
            gut = false;
    if (ok)
        *ok = gut;
    return zeilen;
}
