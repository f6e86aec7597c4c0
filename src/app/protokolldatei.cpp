/*
 * Turns captions and rows into separated text lines for a file that only its owner may read, and
 * asks for file names to save under. For an export each value passes through ProtokollWert, zeile
 * joins a row, and the complete list is built in memory before the writer gets it. FileSave stands
 * apart from that path: it only returns a name and writes nothing.
 */
#include "app/protokolldatei.h"

#include "core/ansi.h"
#include "core/logdatei.h"
#include "core/meldung.h"

#include <QFile>
#include <QFileInfo>

QString ProtokollWert(const QString& wert)
{
    const bool quoten = wert.contains(QLatin1Char(';')) || wert.contains(QLatin1Char('"')) ||
                        wert.contains(QLatin1Char('\r')) || wert.contains(QLatin1Char('\n'));
    if (!quoten)
        return wert;
    QString q = wert;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

QString zeile(const QStringList& werte)
{
    QStringList teile;
    teile.reserve(werte.size());
    for (const QString& w : werte)
        teile.append(ProtokollWert(w));
    return teile.join(QLatin1Char(';'));
}

} // namespace

QStringList ProtokollexportZeilen(const QStringList& spalten, const QList<QStringList>& zeilen)
{
    QStringList out;
    out.reserve(zeilen.size() + 1);
    out.append(zeile(spalten));
    for (const QStringList& z : zeilen)
        out.append(zeile(z));
    return out;
}

bool ProtokollexportSchreiben(const QString& pfad, const QStringList& spalten, const QList<QStringList>& zeilen)
{
    // The rows hold passwords: the file is its owner's alone.
    return GeheimeTextdateiSchreiben(pfad, ProtokollexportZeilen(spalten, zeilen));
}

bool NurEigentuemerVorbereiten(const QString& pfad)
{
    return GeheimeDateiVorbereiten(pfad);
}

QString FileSave(const QString& DlgTitel, const QString& Filter, const QString& IniDir, const QString& DefaultExt,
                 const QString& fensterStandard)
{
    QString pfad = DateiSpeichernDialog(DlgTitel, IniDir, Filter);
    if (pfad.isEmpty())
        return {};
    QString endung = DefaultExt.isEmpty() ? fensterStandard : DefaultExt;
    // Callers may pass "txt" or ".txt"; both give one dot.
    if (endung.startsWith(QLatin1Char('.')))
        endung.remove(0, 1);
    // A name typed with a final dot also has an empty suffix, but is kept as typed.
    if (!endung.isEmpty() && QFileInfo(pfad).suffix().isEmpty() && !pfad.endsWith(QLatin1Char('.')))
        pfad += QLatin1Char('.') + endung;
    return pfad;
}
