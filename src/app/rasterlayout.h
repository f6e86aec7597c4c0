#pragma once
// The column widths of a grid, kept across program runs in the user's
// program settings under the keys "Kavrilon2023", the window's name and the
// grid's name.

#include <QSettings>
#include <QString>

#include <memory>

class QTableWidget;

// The user's program settings file (the one that also holds the connection).
std::unique_ptr<QSettings> ProgrammEinstellungen();

// Applies the stored widths to the columns the grid has now; columns without
// a stored width keep theirs.
void RasterLayoutLaden(QTableWidget* raster, const QString& fenster);
// Stores the widths of all columns of the grid.
void RasterLayoutSpeichern(const QTableWidget* raster, const QString& fenster);
