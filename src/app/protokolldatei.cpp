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

// Qt's filter text from the dialog's filter: "*.txt" stays, pairs
// "Beschreibung|Muster" become "Beschreibung (Muster)" joined by ";;".
QString qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString& text = teile.at(i);
        const QString& muster = teile.at(i + 1);
        const QString klammer = QLatin1Char('(') + muster + QLatin1Char(')');
        out.append(text.contains(klammer) ? text : text + QLatin1Char(' ') + klammer);
    }
    if (teile.size() % 2 == 1 && !teile.last().isEmpty())
        out.append(teile.last());
    return out.join(QStringLiteral(";;"));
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
    QString pfad = DateiSpeichernDialog(DlgTitel, IniDir, qtFilter(Filter));
    if (pfad.isEmpty())
        return {};
    QString endung = DefaultExt.isEmpty() ? fensterStandard : DefaultExt;
    if (endung.startsWith(QLatin1Char('.')))
        endung.remove(0, 1);
    if (!endung.isEmpty() && QFileInfo(pfad).suffix().isEmpty() && !pfad.endsWith(QLatin1Char('.')))
        pfad += QLatin1Char('.') + endung;
    return pfad;
}
