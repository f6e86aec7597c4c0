/*
 * Keeps column widths as one list per grid, where the position in the list is the column number.
 * Loading and saving build the same key from the window's name and the grid's object name, so
 * renaming either one leaves the stored widths behind.
 */
#include "app/rasterlayout.h"

#include "platform/ldap/ldapeinstellung.h"

#include <QTableWidget>
#include <QVariantList>

namespace {

QString schluessel(const QTableWidget* raster, const QString& fenster)
{
    return QStringLiteral("Kavrilon2023/") + fenster + QLatin1Char('/') + raster->objectName() +
           QStringLiteral("/Spaltenbreiten");
}

} // namespace

std::unique_ptr<QSettings> ProgrammEinstellungen()
{
    const QString datei = LdapEinstellungsdatei();
    if (datei.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kavrilon"),
                                           QStringLiteral("Kavrilon"));
    return std::make_unique<QSettings>(datei, QSettings::IniFormat);
}

void RasterLayoutLaden(QTableWidget* raster, const QString& fenster)
{
    if (!raster)
        return;
    const QVariantList breiten = ProgrammEinstellungen()->value(schluessel(raster, fenster)).toList();
    // With 5 columns and 3 stored widths only columns 0 to 2 are set; a missing entry gives an
    // empty list and changes nothing.
    const int n = qMin(raster->columnCount(), int(breiten.size()));
    for (int c = 0; c < n; ++c) {
        bool ok = false;
        const int b = breiten.at(c).toInt(&ok);
        // Hidden columns report width 0 when saved; applying that would make them vanish.
        if (ok && b > 0 && b <= 4000)
            raster->setColumnWidth(c, b);
    }
}

void RasterLayoutSpeichern(const QTableWidget* raster, const QString& fenster)
{
    if (!raster || raster->columnCount() == 0)
        return;
    QVariantList breiten;
    for (int c = 0; c < raster->columnCount(); ++c)
        breiten << raster->columnWidth(c);
    ProgrammEinstellungen()->setValue(schluessel(raster, fenster), breiten);
}
