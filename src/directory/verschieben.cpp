#include "directory/verschieben.h"

#include "core/debuglog.h"
#include "platform/adsi/ads.h"

namespace {

// Runs the move; the failure (OK on success) comes back. Neither the target
// nor the moved object is read for a move that succeeds.
AdsFehler verschieben(const QString& art, const QString& zielPfad, const QString& objektPfad,
                      const QString& rdn, QVariant guid = {})
{
    // The object's identity, to ask the directory after a failed move.
    if (!guid.isValid()) {
        AdsObjekt objekt = AdsBinden(objektPfad);
        guid = objekt.gueltig() ? objekt.Get(QStringLiteral("objectGUID")) : QVariant();
    }
    QString neu;
    AdsFehler fehler = AdsVerschieben(objektPfad, zielPfad, rdn, &neu);
    if (!fehler.ok()) {
        // A lost reply: the object of that identity under its new name in
        // the target is moved.
        if (!neu.isEmpty() && guid.isValid() && !guid.isNull())
            if (AdsObjekt dort = AdsBinden(neu);
                dort.gueltig() && dort.Get(QStringLiteral("objectGUID")) == guid)
                fehler = {};
        // A target that cannot be read is the reason: not every server names
        // a missing parent as such.
        if (!fehler.ok())
            if (AdsObjekt z = AdsBinden(zielPfad); !z.gueltig())
                fehler = z.Fehler();
        AdsFehlerLoeschen();
    }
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

QString GruppeVerschieben(const QString& zielPfad, const QString& objektPfad, const QString& rdn,
                          const QVariant& guid)
{
    const AdsFehler f = verschieben(QStringLiteral("Gruppe"), zielPfad, objektPfad, rdn, guid);
    return f.ok() ? QStringLiteral("OK") : f.text;
}
