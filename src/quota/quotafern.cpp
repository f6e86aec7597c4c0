/*
 * Reads a server's operating system and version through its WinNT computer object and decides from
 * the version whether quota defaults can be written remotely. The two steps are separate: the
 * version text of the first is the input of the second.
 */
#include "quota/quotafern.h"

#include "app/servergeneration.h"
#include "platform/adsi/ads.h"
#include "platform/shell/erreichbarkeit.h"

RechnerSystem RechnerSystemLesen(const QString& rechner)
{
    RechnerSystem r;
    // Only a computer name goes into the path, so no text can address another object.
    if (!HostnameGueltig(rechner)) {
        r.fehler = AdsFehlertext(AdsHr::UngueltigerPfad);
        return r;
    }
    // The ",computer" suffix restricts the binding to a computer object, so a user or group of the
    // same name is not taken.
    AdsObjekt konto = AdsBinden(QStringLiteral("WinNT://") + rechner + QStringLiteral(",computer"));
    if (konto.gueltig()) {
        r.system = konto.Get(QStringLiteral("OperatingSystem")).toString();
        r.version = konto.Get(QStringLiteral("OperatingSystemVersion")).toString();
    }
    // The error is copied before AdsFehlerLoeschen. It is checked even on a valid object, since
    // reading a property can fail after the binding worked.
    const AdsFehler f = konto.Fehler();
    AdsFehlerLoeschen();
    if (!konto.gueltig() || !f.ok()) {
        r.fehler = f.ok() ? AdsFehlertext(AdsHr::UnbekanntesObjekt) : f.text;
        return r;
    }
    r.gelesen = true;
    return r;
}

std::optional<bool> QuotaFernSetzenMoeglich(const QString& version)
{
    const auto v = BetriebssystemVersionLesen(version);
    if (!v)
        return std::nullopt;
    // The minor number counts only for major 5: 5.0 gives false, 5.1 and 5.2 give true, and 10.0
    // gives true by its major number alone.
    return v->major > 5 || (v->major == 5 && v->minor >= 1);
}
