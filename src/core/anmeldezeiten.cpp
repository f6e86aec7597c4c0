#include "core/anmeldezeiten.h"

AnmeldezeitenZustaende AnmeldezeitenLesen(const QByteArray& wert)
{
    if (wert.isEmpty())
        return AnmeldezeitenAlle(true);
    AnmeldezeitenZustaende z = AnmeldezeitenAlle(false);
    const int bytes = int(qMin<qsizetype>(wert.size(), AnmeldezeitenBytes));
    for (int i = 0; i < bytes; ++i) {
        const auto v = quint8(wert.at(i));
        for (int j = 7; j >= 0; --j)
            if (v & (1u << j))
                z[8 * i + j] = true;
    }
    return z;
}

QByteArray AnmeldezeitenSchreiben(const AnmeldezeitenZustaende& erlaubt)
{
    QByteArray wert(AnmeldezeitenBytes, '\0');
    for (int n = 0; n < AnmeldezeitenKnoepfe; ++n)
        if (erlaubt[n])
            wert[AnmeldezeitenByte(n)] =
                char(quint8(wert.at(AnmeldezeitenByte(n))) | (1u << AnmeldezeitenBit(n)));
    return wert;
}

AnmeldezeitenZustaende AnmeldezeitenAlle(bool erlaubt)
{
    AnmeldezeitenZustaende z;
    z.fill(erlaubt);
    return z;
}
