/*
 * Parses a version text into two integers and classifies it in two ways: by exact match against a
 * fixed table, or by order into two coarse names. Both return their empty result when the parser
 * rejects the text.
 */
#include "app/servergeneration.h"

#include <QRegularExpression>

std::optional<BetriebssystemVersion> BetriebssystemVersionLesen(const QString& text)
{
    // Six digits per part at most keep toInt within range. The end is not anchored, so "10.0
    // (17763)" gives 10 and 0.
    static const QRegularExpression muster(QStringLiteral("^\\s*(\\d{1,6})(?:\\.(\\d{1,6}))?"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    BetriebssystemVersion v;
    v.major = m.captured(1).toInt();
    v.minor = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    return v;
}

std::optional<Servergeneration> ServergenerationNachTabelle(const QString& version)
{
    const auto v = BetriebssystemVersionLesen(version);
    if (!v)
        return std::nullopt;
    struct Zeile {
        BetriebssystemVersion version;
        const char* name;
        const char* beschriftung;
    };
    static const Zeile tabelle[] = {
        {{5, 0}, "W2000", ""},
        {{5, 2}, "W2003", "Windows 2003"},
        {{6, 0}, "W2003R2", "Windows 2003 R2"},
        {{6, 2}, "W2012", "Windows 2012"},
        {{6, 3}, "W2012R2", "Windows 2012 R2"},
        {{10, 0}, "W2016", "Windows 2016"},
    };
    // Only exact pairs match: 6.1 gives nothing here, while ServergenerationGrob answers "W2003"
    // for it.
    for (const Zeile& z : tabelle)
        if (z.version == *v)
            return Servergeneration{QString::fromLatin1(z.name), z.version == BetriebssystemVersion{5, 0},
                                    QString::fromLatin1(z.beschriftung)};
    return std::nullopt;
}

QString ServergenerationGrob(const QString& version)
{
    const auto v = BetriebssystemVersionLesen(version);
    if (!v)
        return {};
    if (v->major == 5 && v->minor == 0)
        return QStringLiteral("W2000");
    // The minor number matters only for major 5: 5.2 and 10.0 pass, 4.9 falls through to the empty
    // result.
    if (v->major > 5 || (v->major == 5 && v->minor > 0))
        return QStringLiteral("W2003");
    return {};
}
