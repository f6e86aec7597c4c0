#include "core/importlogcontainer.h"

#include "core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ImportlogContainerdatei(const QString& logpfad)
{
    const QFileInfo log(logpfad);
    return log.absolutePath() + QStringLiteral("/Container/") + log.fileName();
}

QStringList ImportlogContainerLesen(const QString& logpfad)
{
    QFile f(ImportlogContainerdatei(logpfad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList aus;
    for (const QString& z : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString c = z.trimmed();
        if (!c.isEmpty() && !aus.contains(c, Qt::CaseInsensitive))
            aus << c;
    }
    return aus;
}

namespace {

// Appends one line (UTF-8, CR LF) to a record file, its folder kept to the
// program's user, the file given `rechte`.
bool zeileAnhaengen(const QString& pfad, const QString& zeile, QFileDevice::Permissions rechte)
{
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (!QDir().mkpath(ordner))
        return false;
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    f.setPermissions(rechte);
    return f.write(zeile.toUtf8() + "\r\n") > 0 && f.flush();
}

} // namespace

bool ImportlogContainerEintragen(const QString& logpfad, const QString& container)
{
    const QString c = container.trimmed();
    if (c.isEmpty() || c.contains(QLatin1Char('\n')) || c.contains(QLatin1Char('\r')))
        return false;
    if (ImportlogContainerLesen(logpfad).contains(c, Qt::CaseInsensitive))
        return true;
    return zeileAnhaengen(ImportlogContainerdatei(logpfad), c,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

namespace {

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
    return zeileAnhaengen(ImportlogKontendatei(logpfad), s.toUpper() + QLatin1Char(';') + login.trimmed(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QStringList ImportlogKontenLesen(const QString& logpfad)
{
    if (!eigenesImportlog(logpfad))
        return {};
    QFile f(ImportlogKontendatei(logpfad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList aus;
    for (const QString& z : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString sid = z.section(QLatin1Char(';'), 0, 0).trimmed().toUpper();
        if (sid.startsWith(QLatin1String("S-")) && !aus.contains(sid))
            aus << sid;
    }
    return aus;
}
