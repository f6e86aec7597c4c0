#pragma once
// Spreadsheets: one worksheet built in memory the way an export fills a new
// workbook (column widths, cell values, a formatted and selected range),
// written as a real .xlsx file and shown in the desktop's spreadsheet program.
// Rows and columns count from 1 ("A1" is row 1, column 1).

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// Format of a range. Colours are indexes of the standard 56-colour palette
// (1 black, 2 white, 3 red, 4 green, 5 blue, 6 yellow, ...); 0 leaves it unset.
struct TabellenFormat {
    bool fett = false;
    int schriftfarbe = 0;
    int innenfarbe = 0;
    int muster = 0; // 1: solid
};

class Tabellenblatt {
public:
    // Width in characters of the standard font; 0 hides the column.
    void spaltenbreite(int spalte, double breite);
    // Text, number (int, long long, double) or empty; other values are written as text.
    void zelle(int zeile, int spalte, const QVariant& wert);
    // Formats every cell of the range, also empty ones.
    void formatieren(int zeile1, int spalte1, int zeile2, int spalte2, const TabellenFormat& format);
    // The range that is selected when the workbook opens.
    void auswaehlen(int zeile1, int spalte1, int zeile2, int spalte2);

    QVariant wert(int zeile, int spalte) const;
    double breite(int spalte) const; // -1: not set

    struct Bereich {
        int zeile1, spalte1, zeile2, spalte2;
        TabellenFormat format;
    };
    const QMap<QPair<int, int>, QVariant>& zellen() const { return m_zellen; }
    const QMap<int, double>& breiten() const { return m_breiten; }
    const QList<Bereich>& formate() const { return m_formate; }
    const QList<int>& auswahl() const { return m_auswahl; }

private:
    QMap<QPair<int, int>, QVariant> m_zellen;
    QMap<int, double> m_breiten;
    QList<Bereich> m_formate;
    QList<int> m_auswahl;
};

// Writes the sheet as a workbook with one worksheet "Tabelle1". Empty text on
// success, else why it failed.
QString TabelleSpeichern(const Tabellenblatt& blatt, const QString& pfad);

// The spreadsheet program that shows a written workbook.
class TabellenAnwendung {
public:
    virtual ~TabellenAnwendung() = default;
    // Opens the file; false with the reason when no program could be started.
    virtual bool oeffnen(const QString& pfad, QString* fehler) = 0;
};
// The caller keeps ownership; nullptr: the desktop's program for .xlsx files (xdg-open).
void TabellenAnwendungSetzen(TabellenAnwendung* anwendung);
// Folder of the shown workbooks (default: "Kavrilon" below the system's temporary folder).
void TabellenOrdnerSetzen(const QString& ordner);
QString TabellenOrdner();

// Writes the sheet to a new file in TabellenOrdner() named after `name` with
// date and time, and opens it. False with the reason when it can be neither
// written nor opened; the path written goes to `pfad`.
bool TabelleZeigen(const Tabellenblatt& blatt, const QString& name, QString* fehler = nullptr,
                   QString* pfad = nullptr);
