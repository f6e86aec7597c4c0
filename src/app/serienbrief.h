#pragma once
// Login letters from the result list: an HTML template with placeholders
// "{Spaltenname}" filled once per row, one page per row, written as a PDF or
// printed. Needs no word processor.

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The template with each "{caption}" of a column replaced by the row's value
// in that column, HTML-escaped. Replaced in one pass, so a value that looks
// like a placeholder stays as it is; unknown placeholders stay as written.
QString SerienbriefFuellen(const QString& vorlage, const QStringList& spalten, const QStringList& werte);

// One filled page per row.
QStringList SerienbriefSeiten(const QString& vorlage, const QStringList& spalten, const QList<QStringList>& zeilen);

// Draws the pages onto the device, each on a page of its own.
bool SerienbriefMalen(QPagedPaintDevice& geraet, const QStringList& seiten);

// Writes the pages as an A4 PDF that only its owner may read. False when the
// file could not be written; an earlier file then stays as it was.
bool SerienbriefPdfSchreiben(const QString& pfad, const QStringList& seiten);

// Where finished letters go: the default printer or the desktop's viewer.
class SerienbriefAusgabe {
public:
    virtual ~SerienbriefAusgabe() = default;
    // Prints on the default printer; false when there is none.
    virtual bool drucken(const QStringList& seiten) = 0;
    // Opens the PDF in the desktop's viewer.
    virtual void anzeigen(const QString& pdfPfad) = 0;
};

// Installs another output (tests); nullptr restores the printer and viewer.
void SerienbriefAusgabeSetzen(SerienbriefAusgabe* ausgabe);
SerienbriefAusgabe& SerienbriefAusgabeAktuell();
