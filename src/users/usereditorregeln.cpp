/*
 * Turns paths, dates and the country file into the values and texts the editor shows, keeping no
 * state. The two expiry functions mirror each other: one goes a day back for display, the other a
 * day forward for storing.
 */
#include "users/usereditorregeln.h"

#include "core/ansi.h"

#include <QFileInfo>

HomeFreigabe HomeFreigabeAusPfad(const QString& home)
{
    if (home.contains(QLatin1Char('$')))
        return HomeFreigabe::Versteckt;
    // "\\srv\homes" splits into two empty parts, "srv" and "homes": four, so Normal.
    // "\\srv\homes\mm" has five.
    return home.split(QLatin1Char('\\')).size() <= 4 ? HomeFreigabe::Normal : HomeFreigabe::Ohne;
}

QString DatumText(const QDateTime& lokal)
{
    if (!lokal.isValid())
        return {};
    if (lokal.time() == QTime(0, 0))
        return lokal.toString(QStringLiteral("dd.MM.yyyy"));
    return lokal.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString DatumOderNie(const QDateTime& lokal)
{
    if (lokal.isValid() && lokal > QDateTime(QDate(1971, 1, 1), QTime(0, 0)))
        return DatumText(lokal);
    return QStringLiteral("Nie");
}

QString AblaufdatumAnzeigen(const QDateTime& ablaufUtc)
{
    if (!ablaufUtc.isValid())
        return {};
    return ablaufUtc.toLocalTime().date().addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<QDateTime> AblaufdatumAusText(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    // Second try for days and months without a leading zero, such as "1.2.2024".
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    // "31.12.2024" gives local midnight of 01.01.2025.
    return QDateTime(d.addDays(1), QTime(0, 0));
}

QStringList LaenderlisteLesen(const QString& pfad)
{
    QStringList items;
    if (!QFileInfo::exists(pfad))
        return items;
    for (const QString& zeile : AnsiDateiLesen(pfad)) {
        // With a ";" there are at least two parts, so at(1) exists.
        if (!zeile.contains(QLatin1Char(';')))
            continue;
        const QStringList f = zeile.split(QLatin1Char(';'));
        items << f.at(0) + QStringLiteral(" - ") + f.at(1);
    }
    return items;
}
