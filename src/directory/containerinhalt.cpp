#include "directory/containerinhalt.h"

#include "core/debuglog.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

namespace {

QString alsPfad(const QString& text)
{
    const QString t = text.trimmed();
    if (t.left(7).compare(QLatin1String("LDAP://"), Qt::CaseInsensitive) == 0)
        return t;
    return QStringLiteral("LDAP://") + t;
}

} // namespace

QStringList ContainerinhaltVerschieben(const QString& quelle, const QString& ziel)
{
    AdsObjekt q = AdsBinden(alsPfad(quelle));
    if (!q.gueltig())
        return {};
    const QList<AdsObjekt> kinder = q.Kinder();
    QStringList uebrig;
    AdsObjekt z = AdsBinden(alsPfad(ziel));
    const QString zielDn = z.gueltig() ? z.DistinguishedName() : QString();
    for (AdsObjekt kind : kinder) {
        const QString pfad = kind.ADsPath();
        bool bleibt = true;
        QString grund;
        if (!z.gueltig()) {
            grund = z.Fehlertext();
        } else if (!zielDn.isEmpty() && AdsDnUnter(zielDn, kind.DistinguishedName())) {
            // A container cannot go into itself or below itself.
            grund = AdsFehlertext(AdsHr::NichtBereit);
        } else {
            z.FehlerLoeschen();
            const AdsObjekt neu = z.MoveHere(pfad);
            bleibt = z.Fehlernummer() != AdsHr::OK || !neu.gueltig();
            grund = z.Fehlertext().isEmpty() ? neu.Fehlertext() : z.Fehlertext();
        }
        if (!bleibt)
            continue;
        uebrig << pfad;
        Debuglog(QStringLiteral("FEHLER! Objekt: ") + kind.Name() + QStringLiteral(" nicht in Container: ") + ziel +
                 QStringLiteral(" verschoben! ") + grund);
    }
    return uebrig;
}
