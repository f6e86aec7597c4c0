/*
 * Tests a text against a fixed set of forbidden characters, in one pass, without touching the
 * disk.
 */
#include "directory/ordnername.h"

bool OrdnernameGueltig(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return false;
    static const QString verboten = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : text)
        if (c.unicode() < 0x20 || verboten.contains(c))
            return false;
    return true;
}
