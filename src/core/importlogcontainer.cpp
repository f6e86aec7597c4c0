#include "core/importlogcontainer.h"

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

bool ImportlogContainerEintragen(const QString& logpfad, const QString& container)
{
    const QString c = container.trimmed();
    if (c.isEmpty() || c.contains(QLatin1Char('\n')) || c.contains(QLatin1Char('\r')))
        return false;
    if (ImportlogContainerLesen(logpfad).contains(c, Qt::CaseInsensitive))
        return true;
    const QString pfad = ImportlogContainerdatei(logpfad);
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (!QDir().mkpath(ordner))
        return false;
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    return f.write(c.toUtf8() + "\r\n") > 0 && f.flush();
}
