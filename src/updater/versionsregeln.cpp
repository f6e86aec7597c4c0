/*
 * Turns version texts into lists of numbers and compares two of them, both sides going through the
 * same reader.
 */
#include "updater/versionsregeln.h"

#include <QRegularExpression>

bool VersionLesen(const QString& text, QList<int>* felder)
{
    // Nine digits at most keep toInt within int; an empty part, as in "1..2", does not match
    // either.
    static const QRegularExpression zahl(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QList<int> werte;
    for (const QString& teil : t.split(u'.')) {
        const QString f = teil.trimmed();
        if (!zahl.match(f).hasMatch())
            return false;
        werte.append(f.toInt());
    }
    if (felder)
        *felder = werte;
    return true;
}

Versionsvergleich VersionVergleichen(const QString& installiert, const QString& server)
{
    QList<int> s, i;
    // Read first: when both texts are unreadable, the answer is ServerUnlesbar and not Aelter.
    if (!VersionLesen(server, &s))
        return Versionsvergleich::ServerUnlesbar;
    if (!VersionLesen(installiert, &i))
        return Versionsvergleich::Aelter;
    const qsizetype n = qMax(s.size(), i.size());
    for (qsizetype k = 0; k < n; ++k) {
        const int a = k < i.size() ? i.at(k) : 0;
        const int b = k < s.size() ? s.at(k) : 0;
        if (a != b)
            return a < b ? Versionsvergleich::Aelter : Versionsvergleich::NichtAelter;
    }
    return Versionsvergleich::NichtAelter;
}
