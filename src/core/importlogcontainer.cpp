#include "core/importlogcontainer.h"

#include "core/eigenedatei.h"
#include "core/state.h"

#include <QFileInfo>

namespace {

// Appends one line (UTF-8, CR LF) to a record file: 0600 in a folder 0700
// of the program's user, never through a link, never to another's file.
bool zeileAnhaengen(const QString& pfad, const QString& zeile)
{
    return EigeneDateiAnhaengen(pfad, zeile.toUtf8() + "\r\n").isEmpty();
}

QString importlogOrdner()
{
    return QFileInfo(ProgrammUnterpfad(QStringLiteral("Logs/Import"))).absoluteFilePath();
}

// The log lies directly in the program's import-log folder (links resolved).
bool eigenesImportlog(const QString& logpfad)
{
    const QFileInfo log(logpfad);
    const QString ordner = QFileInfo(importlogOrdner()).canonicalFilePath();
    return !logpfad.trimmed().isEmpty() && log.exists() && !ordner.isEmpty() &&
           QFileInfo(log.canonicalFilePath()).absolutePath() == ordner;
}

} // namespace

QString ImportlogKontendatei(const QString& logpfad)
{
    return importlogOrdner() + QStringLiteral("/Konten/") + QFileInfo(logpfad).fileName();
}

bool ImportlogKontoEintragen(const QString& logpfad, const QString& login, const QString& sid)
{
    const QString s = sid.trimmed();
    if (!s.startsWith(QLatin1String("S-"), Qt::CaseInsensitive) || s.contains(QLatin1Char(';')) ||
        login.contains(QLatin1Char('\n')) || login.contains(QLatin1Char('\r')) ||
        QFileInfo(logpfad).fileName().isEmpty())
        return false;
    return zeileAnhaengen(ImportlogKontendatei(logpfad), s.toUpper() + QLatin1Char(';') + login.trimmed());
}

QStringList ImportlogKontenLesen(const QString& logpfad, QString* verweigert, QList<ImportlogKonto>* konten)
{
    if (verweigert)
        verweigert->clear();
    if (konten)
        konten->clear();
    if (!eigenesImportlog(logpfad))
        return {};
    const QString pfad = ImportlogKontendatei(logpfad);
    const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
    if (verweigert && g.verweigert())
        *verweigert = g.meldung(pfad);
    if (!g.gelesen())
        return {};
    QStringList aus;
    for (const QString& z : QString::fromUtf8(g.inhalt).split(QLatin1Char('\n'))) {
        const QString sid = z.section(QLatin1Char(';'), 0, 0).trimmed().toUpper();
        if (!sid.startsWith(QLatin1String("S-")))
            continue;
        if (!aus.contains(sid))
            aus << sid;
        if (konten)
            *konten << ImportlogKonto{sid, z.section(QLatin1Char(';'), 1).trimmed()};
    }
    return aus;
}
