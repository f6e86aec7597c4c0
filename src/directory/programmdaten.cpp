/*
 * Walks a chain of container names down from the domain and returns the ADsPath of the last one.
 * Each level is bound by its full DN; a missing one either ends the walk with a reason or is
 * created below its parent before the walk goes on.
 */
#include "directory/programmdaten.h"

#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

namespace {

QString fehlertext(AdsObjekt& o, const QString& was)
{
    const QString t = o.Fehlertext();
    o.FehlerLoeschen();
    return was + QStringLiteral(": ") + (t.isEmpty() ? QStringLiteral("Fehler") : t);
}

} // namespace

QString ProgrammdatenContainer(const QStringList& kette, bool anlegen, QString* grund)
{
    const QStringList domaenen = AdsNamespaceLdap();
    AdsFehlerLoeschen();
    if (domaenen.isEmpty()) {
        if (grund)
            *grund = QStringLiteral("Domäne nicht erreichbar");
        return {};
    }
    const AdsPfad wurzel = AdsPfadZerlegen(domaenen.constLast());
    QString dn = wurzel.dn;
    for (qsizetype i = 0; i < kette.size(); ++i) {
        // From DC=schule,DC=de the name "CN=Program Data" gives CN=Program Data,DC=schule,DC=de;
        // the next name is put in front of that.
        const QString kind = kette.at(i) + QLatin1Char(',') + dn;
        AdsObjekt o = AdsBinden(AdsLdapPfad(wurzel.server, kind));
        if (!o.gueltig()) {
            o.FehlerLoeschen();
            AdsFehlerLoeschen();
            if (!anlegen) {
                if (grund)
                    *grund = QStringLiteral("kein Container ") + kind;
                return {};
            }
            AdsObjekt eltern = AdsBinden(AdsLdapPfad(wurzel.server, dn));
            if (!eltern.gueltig()) {
                if (grund)
                    *grund = fehlertext(eltern, dn);
                return {};
            }
            AdsObjekt neu = eltern.Create(QStringLiteral("container"), kette.at(i));
            if (!neu.SetInfo()) {
                // The text is taken before the next bind, as that bind may leave another error in
                // its place.
                const QString f = fehlertext(neu, kind);
                // Another program may have made it meanwhile.
                if (!AdsBinden(AdsLdapPfad(wurzel.server, kind)).gueltig()) {
                    AdsFehlerLoeschen();
                    if (grund)
                        *grund = f;
                    return {};
                }
            }
        }
        dn = kind;
    }
    AdsFehlerLoeschen();
    return AdsLdapPfad(wurzel.server, dn);
}
