#include "core/klassengruppenpraefix.h"

#include "core/konfiguration.h"
#include "core/state.h"

namespace {

bool flagGesetzt(int eintrag)
{
    return WahrheitswertLesen(Modul.Konfiguration[eintrag].trimmed()).value_or(false);
}

} // namespace

std::optional<QString> KlassengruppenImportPraefix()
{
    const QString text = Modul.Konfiguration[144].trimmed();
    if (text == u"Klasse")
        return text;
    if (text == u"gg_" || text == u"gg")
        return QStringLiteral("gg_");
    if (text == u"lg_" || text == u"lg")
        return QStringLiteral("lg_");
    if (text.isEmpty() && flagGesetzt(141))
        return QString();
    return std::nullopt;
}

QString KlassengruppenPraefix(const QString& bisher)
{
    // The import's own text first: its flag 143 stands for "lg_" or "gg_" by
    // the groups' scope, and read alone would name groups it never made.
    if (const std::optional<QString> import = KlassengruppenImportPraefix())
        return *import;
    QString p = bisher;
    if (flagGesetzt(141))
        p.clear();
    if (flagGesetzt(142))
        p = QStringLiteral("Klasse");
    if (flagGesetzt(143))
        p = QStringLiteral("lg_");
    if (flagGesetzt(144))
        p = QStringLiteral("gg_");
    return p;
}
