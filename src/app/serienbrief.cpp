/*
 * Fills an HTML template once per table row and paints the resulting pages on a paged device. The
 * PDF writer and the default printer share that painting routine and the same 300 dpi, and differ
 * only in how they set up the device. Callers reach the printer and viewer through a replaceable
 * output object, held in one file-wide pointer that is not owned here.
 */
#include "app/serienbrief.h"

#include "app/dateizeigen.h"
#include "core/ansi.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextDocument>

QString SerienbriefFuellen(const QString& vorlage, const QStringList& spalten, const QStringList& werte)
{
    QHash<QString, QString> wert;
    // An empty caption is skipped, so "{}" stays as written, and of duplicate captions the first
    // column wins. A row shorter than the column list gives empty text for the columns it lacks.
    for (qsizetype i = 0; i < spalten.size(); ++i)
        if (!spalten.at(i).isEmpty() && !wert.contains(spalten.at(i)))
            wert.insert(spalten.at(i), i < werte.size() ? werte.at(i).toHtmlEscaped() : QString());

    QString out;
    out.reserve(vorlage.size() + 256);
    qsizetype pos = 0;
    while (pos < vorlage.size()) {
        const qsizetype auf = vorlage.indexOf(QLatin1Char('{'), pos);
        if (auf < 0)
            break;
        // With a column "Name", "{a {Name}" first yields the unknown name "a {Name"; only the
        // brace is copied and the search resumes behind it, where "{Name}" is found. Braces of a
        // style sheet therefore do not swallow a placeholder.
        const qsizetype zu = vorlage.indexOf(QLatin1Char('}'), auf + 1);
        if (zu < 0)
            break;
        const QString name = vorlage.mid(auf + 1, zu - auf - 1);
        const auto it = wert.constFind(name);
        if (it == wert.cend()) {
            // Not a column: keep the brace and look again behind it.
            out += vorlage.mid(pos, auf + 1 - pos);
            pos = auf + 1;
            continue;
        }
        out += vorlage.mid(pos, auf - pos);
        out += *it;
        pos = zu + 1;
    }
    // Takes the text after the last placeholder, including a brace that is never closed.
    out += vorlage.mid(pos);
    return out;
}

QStringList SerienbriefSeiten(const QString& vorlage, const QStringList& spalten, const QList<QStringList>& zeilen)
{
    QStringList seiten;
    seiten.reserve(zeilen.size());
    for (const QStringList& z : zeilen)
        seiten.append(SerienbriefFuellen(vorlage, spalten, z));
    return seiten;
}

bool SerienbriefMalen(QPagedPaintDevice& geraet, const QStringList& seiten)
{
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    const QSizeF groesse(geraet.width(), geraet.height());
    QTextDocument dok;
    // The layout measures against the target device, so the 11 point font gets its proper size at
    // that resolution.
    dok.documentLayout()->setPaintDevice(&geraet);
    QFont schrift = dok.defaultFont();
    schrift.setPointSize(11);
    dok.setDefaultFont(schrift);
    dok.setPageSize(groesse);
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        // The painter already starts on a first page, so a new one is requested only between
        // letters.
        if (i > 0 && !geraet.newPage()) {
            maler.end();
            return false;
        }
        dok.setHtml(seiten.at(i));
        dok.drawContents(&maler, QRectF(QPointF(0, 0), groesse));
    }
    return maler.end();
}

bool SerienbriefPdfSchreiben(const QString& pfad, const QStringList& seiten)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte: the letters hold passwords.
    if (!datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        datei.cancelWriting();
        return false;
    }
    bool gemalt = false;
    {
        // The writer lives in its own block so that it is destroyed before the file is taken over
        // or cancelled. Page size, margins and resolution must be set before painting, which reads
        // the device's width: 210 mm less 40 mm is about 2008 dots.
        QPdfWriter pdf(&datei);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Serienbrief Kennwortbekanntgabe"));
        pdf.setCreator(QStringLiteral("Kavrilon"));
        gemalt = SerienbriefMalen(pdf, seiten);
    }
    if (!gemalt) {
        datei.cancelWriting();
        return false;
    }
    return DateiUebernehmen(datei);
}

namespace {

class DruckerUndBetrachter : public SerienbriefAusgabe {
public:
    bool drucken(const QStringList& seiten) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        QPrinter drucker(info, QPrinter::HighResolution);
        drucker.setDocName(QStringLiteral("Serienbrief Kennwortbekanntgabe"));
        // Same resolution as the PDF, so the letters look alike on paper.
        drucker.setResolution(300);
        return SerienbriefMalen(drucker, seiten);
    }
    void anzeigen(const QString& pdfPfad) override { DateiZeigen(pdfPfad, QStringLiteral("Der Serienbrief")); }
};

SerienbriefAusgabe* gAusgabe = nullptr;

} // namespace

void SerienbriefAusgabeSetzen(SerienbriefAusgabe* ausgabe)
{
    gAusgabe = ausgabe;
}

SerienbriefAusgabe& SerienbriefAusgabeAktuell()
{
    // Built on the first call and kept as the fallback; an installed output must outlive its use.
    static DruckerUndBetrachter standard;
    return gAusgabe ? *gAusgabe : standard;
}
