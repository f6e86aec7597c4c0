#include "cleanup/importlogdatei.h"

#include "core/ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

Logeintraege LogeintraegeLesen(const QByteArray& inhalt)
{
    Logeintraege aus;
    QString text = AnsiDekodieren(inhalt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return aus;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList felder = zeilen.at(i).split(QLatin1Char(';'));
        if (felder.size() != 3 && felder.size() != 4) {
            aus.falscheFelder = int(felder.size());
            aus.falscheZeile = i + 1;
            return aus;
        }
        Logeintrag e;
        e.Loginname = felder.at(0);
        e.Homepfad = felder.at(1);
        e.Profilpfad = felder.at(2);
        e.Freigabe = felder.value(3);
        aus.eintraege << e;
    }
    return aus;
}

Logeintraege LogeintraegeDateiLesen(const QString& pfad)
{
    QFile f(pfad);
    if (!QFileInfo(pfad).isFile() || !f.open(QIODevice::ReadOnly)) {
        Logeintraege aus;
        aus.falscheFelder = 1;
        aus.falscheZeile = 1;
        return aus;
    }
    return LogeintraegeLesen(f.readAll());
}

QString LogeintraegeFehlertext(int felder)
{
    return QStringLiteral("Fehler in Importdatei!\rOffensichtlich sind nur ") + QString::number(felder) +
           QStringLiteral(" Felder vorhanden");
}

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
