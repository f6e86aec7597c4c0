#pragma once
// The domain and file server of the import run's folder cases, on the
// embedded servers or on the Samba domain controller of the test script
// (the shared DateiserverUmgebung), and the run log's lines.
#include "support/dateiserverumgebung.h"

#include "directory/gruppen.h"

#include <QRegularExpression>

inline namespace ordnerumgebung {

const QString CrLf = QStringLiteral("\r\n");

inline QStringList logTexte(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
        const int i = z.indexOf(QLatin1String(" - "));
        if (!z.isEmpty())
            texte << (i == 20 ? z.mid(23) : z);
    }
    return texte;
}

// One case: embedded DC01 with drive D: and the domain schule.local, or the
// Samba DC with an OU and a folder of the case's own.
class OrdnerUmgebung : public DateiserverUmgebung {
public:
    explicit OrdnerUmgebung(bool samba) : DateiserverUmgebung(samba, QStringLiteral("ordner")) {}

    // Paths, share names, logins and classes of the cases' text as they are
    // here: the names marked, "DC01" the server, "D:\" the case's folder.
    QString ort(QString s) const
    {
        if (!samba)
            return s;
        static const QRegularExpression namen(
            QStringLiteral("(?<![A-Za-z0-9])(mayer|huber|hannah|johanna|anna|a|7a|5a|6b|Lehrer|Sekretariat|"
                           "Homes|Profile|Tausch|TS|Andere|Alle|Skripte)"
                           "(?![A-Za-z0-9])"));
        s.replace(namen, QStringLiteral("\\1") + kennung);
        s.replace(QStringLiteral("\\\\DC01\\"), QStringLiteral("\\\\") + server + u'\\');
        if (s.startsWith(QLatin1String("D:\\"), Qt::CaseInsensitive))
            s = wurzel + s.mid(3);
        return s;
    }
};

} // namespace ordnerumgebung
