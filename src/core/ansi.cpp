#include "core/ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr char16_t kOberteil[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char zeichenNachByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kOberteil[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray AnsiKodieren(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        out.append(zeichenNachByte(c.unicode()));
    }
    return out;
}

bool AnsiDarstellbar(const QString& text)
{
    for (const QChar c : text)
        if (zeichenNachByte(c.unicode()) == '?' && c != u'?')
            return false;
    return true;
}

QByteArray Utf8Marke()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QByteArray TextdateiKodieren(const QString& text)
{
    // Windows-1252 text that begins with the mark's three bytes would be read as UTF-8.
    if (AnsiDarstellbar(text) && !AnsiKodieren(text.left(3)).startsWith(Utf8Marke()))
        return AnsiKodieren(text);
    return Utf8Marke() + text.toUtf8();
}

QString AnsiDekodieren(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kOberteil[b - 0x80]) : QChar(b));
    }
    return out;
}

QStringList AnsiDateiLesen(const QString& pfad, bool* ok)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return AnsiZeilen(f.readAll());
}

QStringList AnsiZeilen(const QByteArray& daten)
{
    const bool utf8 = daten.startsWith(Utf8Marke());
    // Only the file's first mark is no text: a line that begins with U+FEFF keeps it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    auto dekodieren = [utf8, &decoder](const QByteArray& b) {
        return utf8 ? QString(decoder.decode(b)) : AnsiDekodieren(b);
    };
    QStringList zeilen;
    qsizetype start = utf8 ? Utf8Marke().size() : 0;
    for (qsizetype i = start; i < daten.size(); ++i) {
        const char c = daten.at(i);
        if (c != '\r' && c != '\n')
            continue;
        zeilen.append(dekodieren(daten.mid(start, i - start)));
        if (c == '\r' && i + 1 < daten.size() && daten.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < daten.size())
        zeilen.append(dekodieren(daten.mid(start)));
    return zeilen;
}

bool AnsiDateiSchreiben(const QString& pfad, const QStringList& zeilen)
{
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& z : zeilen) {
        text += z;
        text += QStringLiteral("\r\n");
    }
    const QByteArray daten = TextdateiKodieren(text);
    if (f.write(daten) != daten.size()) {
        f.cancelWriting();
        return false;
    }
    return DateiUebernehmen(f);
}

bool DateiUebernehmen(QSaveFile& f)
{
    // commit() alone may report success after the buffered bytes failed to
    // reach the disk; flushing first makes such a failure visible.
    if (!f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QByteArray TextAnhangKodieren(const QString& pfad, const QString& text)
{
    QFile alt(pfad);
    if (!alt.open(QIODevice::ReadOnly) || alt.size() == 0)
        return TextdateiKodieren(text);
    if (alt.peek(Utf8Marke().size()) == Utf8Marke())
        return text.toUtf8();
    if (AnsiDarstellbar(text))
        return AnsiKodieren(text);
    // The old Windows-1252 text moves over to UTF-8 with the mark, whole.
    const QByteArray vorher = alt.readAll();
    alt.close();
    QSaveFile neu(pfad);
    const QByteArray umgestellt = Utf8Marke() + AnsiDekodieren(vorher).toUtf8();
    if (!neu.open(QIODevice::WriteOnly) || neu.write(umgestellt) != umgestellt.size() || !DateiUebernehmen(neu))
        return AnsiKodieren(text); // the file stays as it was; the line as well as it fits
    return text.toUtf8();
}

bool AnsiZeileAnhaengen(const QString& pfad, const QString& zeile)
{
    const QByteArray daten = TextAnhangKodieren(pfad, zeile + QStringLiteral("\r\n"));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = f.write(daten) == daten.size();
    f.close();
    return ok;
}
