#include "directory/verschieben.h"

#include "core/debuglog.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

namespace {

// Runs the move; the failure (OK on success) comes back.
AdsFehler verschieben(const QString& art, const QString& zielPfad, const QString& objektPfad,
                      const QString& rdn, QVariant guid = {})
{
    AdsObjekt ziel = AdsBinden(zielPfad);
    AdsFehler fehler = ziel.Fehler();
    // The object's identity, to ask the directory after a failed move.
    if (!guid.isValid()) {
        AdsObjekt objekt = AdsBinden(objektPfad);
        guid = objekt.gueltig() ? objekt.Get(QStringLiteral("objectGUID")) : QVariant();
    }
    if (ziel.gueltig() && fehler.ok()) {
        const AdsObjekt neu = ziel.MoveHere(objektPfad, rdn);
        // The move is done once the directory confirmed it; an object that
        // cannot be read back afterwards is still moved (the caller's later
        // steps find it unreadable and say so).
        fehler = ziel.Fehler();
        if (fehler.ok() && !neu.gueltig())
            Debuglog(QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + rdn +
                     QStringLiteral(" nach dem Verschieben nicht lesbar: ") + neu.Fehler().text);
        // A lost reply: the object of that identity under its new name in
        // the target is moved.
        if (!fehler.ok() && guid.isValid() && !guid.isNull()) {
            const QString dn = ziel.DistinguishedName();
            AdsObjekt dort =
                dn.isEmpty()
                    ? AdsObjekt()
                    : AdsBinden(AdsLdapPfad(AdsPfadZerlegen(zielPfad).server, rdn + QLatin1Char(',') + dn));
            if (dort.gueltig() && dort.Get(QStringLiteral("objectGUID")) == guid)
                fehler = {};
            AdsFehlerLoeschen();
        }
    }
    if (fehler.ok() && !ziel.gueltig())
        fehler = AdsFehlerMachen(AdsHr::UngueltigerPfad);
    if (fehler.ok())
        Debuglog(QStringLiteral("OK! ") + art + QStringLiteral(": ") + rdn +
                 QStringLiteral(" erfolgreich in OU: ") + zielPfad + QStringLiteral(" verschoben!"));
    else
        Debuglog(QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + rdn +
                 QStringLiteral(" nicht in OU: ") + zielPfad + QStringLiteral(" verschoben! ") + fehler.text);
    return fehler;
}

} // namespace

QString UserVerschieben(const QString& zielPfad, const QString& objektPfad, const QString& rdn,
                        const QVariant& guid)
{
    const AdsFehler f = verschieben(QStringLiteral("User"), zielPfad, objektPfad, rdn, guid);
    return f.ok() ? QStringLiteral("OK") : QString::number(f.nummer);
}

QString GruppeVerschieben(const QString& zielPfad, const QString& objektPfad, const QString& rdn)
{
    const AdsFehler f = verschieben(QStringLiteral("Gruppe"), zielPfad, objektPfad, rdn);
    return f.ok() ? QStringLiteral("OK") : f.text;
}
