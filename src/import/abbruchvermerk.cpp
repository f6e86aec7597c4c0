#include "import/abbruchvermerk.h"

#include "core/state.h"
#include "platform/adsi/adsnamen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString Kopf = QStringLiteral("Importdatei=");

QString dateischluessel(const QString& importdatei)
{
    return QFileInfo(importdatei).absoluteFilePath();
}

} // namespace

QString AbbruchvermerkOrdner()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Import/Abgebrochen/"));
}

Abbruchvermerke AbbruchvermerkeLesen(const QString& importdatei)
{
    Abbruchvermerke v;
    if (importdatei.trimmed().isEmpty())
        return v;
    const QString schluessel = dateischluessel(importdatei);
    const QDir ordner(AbbruchvermerkOrdner());
    QSet<QString> gesehen;
    for (const QFileInfo& info : ordner.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        // A record is the program's own file: one somebody else may write is not taken.
        if (info.isSymLink() || info.size() > 4 * 1024 * 1024 ||
            (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)))
            continue;
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (zeilen.isEmpty() || !zeilen.first().startsWith(Kopf) ||
            zeilen.first().mid(Kopf.size()).trimmed() != schluessel)
            continue;
        v.dateien << info.absoluteFilePath();
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QString z = zeilen.at(i).trimmed();
            const qsizetype teil = z.indexOf(QLatin1Char(';'));
            if (teil <= 0 || teil == z.size() - 1)
                continue;
            AbgebrochenesKonto k{z.left(teil), z.mid(teil + 1)};
            const QString dnSchluessel = AdsDnSchluessel(k.dn);
            if (gesehen.contains(dnSchluessel))
                continue;
            gesehen.insert(dnSchluessel);
            v.konten << k;
        }
    }
    return v;
}

bool AbbruchvermerkeErsetzen(const QString& importdatei, const QStringList& alte,
                             const QList<AbgebrochenesKonto>& konten)
{
    if (!konten.isEmpty()) {
        const QString ordner = AbbruchvermerkOrdner();
        if (!QDir().mkpath(ordner))
            return false;
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString stamm = ordner + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        QFile f;
        bool offen = false;
        for (int n = 0; n < 1000 && !offen; ++n) {
            f.setFileName(stamm + (n == 0 ? QString() : u'_' + QString::number(n)) + QStringLiteral(".txt"));
            offen = f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
        if (!offen)
            return false;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QByteArray text = (Kopf + dateischluessel(importdatei)).toUtf8() + "\r\n";
        for (const AbgebrochenesKonto& k : konten) {
            // A value that would break its line is not written.
            if (k.login.contains(QLatin1Char(';')) || k.login.contains(QLatin1Char('\n')) ||
                k.dn.contains(QLatin1Char('\n')) || k.login.isEmpty() || k.dn.isEmpty())
                continue;
            text += (k.login + u';' + k.dn).toUtf8() + "\r\n";
        }
        if (f.write(text) != text.size() || !f.flush()) {
            f.remove();
            return false;
        }
    }
    for (const QString& alt : alte)
        QFile::remove(alt);
    return true;
}
