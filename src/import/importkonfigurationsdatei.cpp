/*
 * Checks a configuration file as a whole before its lines reach the shared array, and rolls the
 * array back if the load does not match what was checked. The remaining functions are independent
 * helpers for numbers, the field assignment line, write errors and file names.
 */
#include "import/importkonfigurationsdatei.h"

#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

bool istGeheim(int zeile)
{
    for (const int z : KonfigurationGeheimeZeilen)
        if (z == zeile)
            return true;
    return false;
}

} // namespace

std::optional<QStringList> KonfigurationsdateiPruefen(const QString& pfad)
{
    bool ok = false;
    const QStringList zeilen = AnsiDateiLesen(pfad, &ok);
    // The empty test must come before first(), which needs at least one line.
    if (!ok || zeilen.isEmpty() || !zeilen.first().contains(QStringLiteral("Konfigurationsdatei")))
        return std::nullopt;
    for (const QString& z : zeilen)
        if (z.contains(QChar(u'\0')))
            return std::nullopt;
    return zeilen;
}

bool ImportKonfigurationEinlesen(const QString& pfad, int letzteZeile)
{
    const std::optional<QStringList> zeilen = KonfigurationsdateiPruefen(pfad);
    if (!zeilen)
        return false;
    auto& k = Modul.Konfiguration;
    const auto vorher = k;
    const int letzte = qBound(1, letzteZeile, KonfigurationZeilen);
    bool gleich = KonfigurationsdateiLesen(pfad, 2, letzte);
    // The file is read a second time; it must still be the file that was checked.
    const int ende = int(qMin<qsizetype>(zeilen->size(), letzte));
    for (int n = 2; gleich && n <= ende; ++n) {
        const QString& z = zeilen->at(n - 1);
        // An empty secret line is exempt from the comparison, so whatever the entry holds then
        // does not count as a changed file. Line n sits at index n - 1.
        if (!(istGeheim(n) && z.isEmpty()) && k[n] != z)
            gleich = false;
    }
    if (!gleich)
        k = vorher;
    return gleich;
}

std::optional<qint32> GanzzahlAusText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double zahl = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    // NaN would slip through the range check below, as it compares false with both limits.
    if (!ok || !std::isfinite(zahl))
        return std::nullopt;
    // The default rounding mode takes halves to the even neighbour.
    const double gerundet = std::nearbyint(zahl);
    // Checked after rounding and before the cast, which is undefined outside the range:
    // "2147483647,4" still fits, "2147483647,5" rounds up to 2147483648 and is refused.
    if (gerundet < -2147483648.0 || gerundet > 2147483647.0)
        return std::nullopt;
    return qint32(gerundet);
}

QString FeldzuordnungText(int anzahl)
{
    const int bis = qBound(0, anzahl, int(Modul.Feldzuordnungen.size()) - 1);
    QString text;
    // Columns 3, 0 and 7 give "3;0;7;"; an anzahl of zero or less gives an empty text.
    for (int i = 1; i <= bis; ++i)
        text += QString::number(Modul.Feldzuordnungen[i].Spalte) + QLatin1Char(';');
    return text;
}

QString SchreibfehlerBeschreibung(const QString& pfad)
{
    if (pfad.isEmpty())
        return QStringLiteral("Ungültiger Dateiname");
    const QFileInfo datei(pfad);
    const QFileInfo ordner(datei.absolutePath());
    // Tested before the permissions, since a missing folder is not writable either and would read
    // as access denied.
    if (!ordner.isDir())
        return QStringLiteral("Pfad nicht gefunden");
    if (datei.isDir())
        return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    if (!ordner.isWritable() || (datei.exists() && !datei.isWritable()))
        return QStringLiteral("Zugriff verweigert");
    return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
}

QString KonfigurationsdateiMitEndung(const QString& pfad)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).suffix().isEmpty())
        return pfad;
    return pfad + QStringLiteral(".cfg");
}
