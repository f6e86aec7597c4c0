#include "core/quotaregeln.h"

#include <QLocale>
#include <cmath>

namespace {

QLocale deutsch(bool gruppiert)
{
    QLocale l(QLocale::German, QLocale::Germany);
    l.setNumberOptions(gruppiert ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return l;
}

// Rounds half away from zero and never shows "-0".
QString zahl(double wert, int stellen, bool gruppiert)
{
    const double faktor = std::pow(10.0, stellen);
    double gerundet = std::round(wert * faktor) / faktor;
    if (gerundet == 0.0)
        gerundet = 0.0;
    return deutsch(gruppiert).toString(gerundet, 'f', stellen);
}

} // namespace

bool QuotaUnbegrenzt(double bytes)
{
    return bytes < 0 || bytes >= QuotaUnbegrenztAb;
}

int QuotaStatusAusHaken(bool aktivieren, bool verweigern)
{
    if (!aktivieren)
        return 0;
    return verweigern ? 2 : 1;
}

QString QuotaStatusTitel(int status)
{
    if (status == 2)
        return QStringLiteral(" - Quotas: Aktiv und zwingend");
    if (status == 1)
        return QStringLiteral(" - Quotas: Aktiv,  aber nicht zwingend");
    return QStringLiteral(" - Quotas: DEAKTIVIERT");
}

QString QuotaMBText(double bytes)
{
    return QuotaMBFeld(bytes) + QStringLiteral(" MB");
}

QString QuotaMBFeld(double bytes)
{
    return zahl(bytes / BytesJeMB, 0, true);
}

QString QuotaMBDezimal(double bytes)
{
    return zahl(bytes / BytesJeMB, 1, false);
}

QString QuotaProzentText(double belegt, double limit)
{
    if (QuotaUnbegrenzt(limit))
        return QStringLiteral(" - ");
    if (limit == 0)
        return QString();
    return zahl(belegt / limit * 100.0, 1, true) + QStringLiteral(" %");
}

std::optional<double> QuotaZahlLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double wert = deutsch(true).toDouble(t, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

QString QuotaTypfehlerText()
{
    return QStringLiteral("Typen unverträglich");
}

QuotaZustand QuotaZustandBestimmen(double belegt, double limit, double warnung)
{
    QuotaZustand z;
    const bool ohneLimit = QuotaUnbegrenzt(limit);
    if (!ohneLimit && belegt < limit)
        z = {QuotaBild::Gruen, QStringLiteral("OK")};
    if (!QuotaUnbegrenzt(warnung) && belegt > warnung)
        z = {QuotaBild::Gelb, QStringLiteral("Warnschwelle erreicht!")};
    if (!ohneLimit && belegt > limit)
        z = {QuotaBild::Rot, QStringLiteral("QUOTA ÜBERSCHRITTEN!")};
    if (ohneLimit)
        z = {QuotaBild::Gruen, QStringLiteral("unbegrenzt")};
    return z;
}

QuotaBenutzerAnzeige QuotaBenutzerAnzeigeBerechnen(double belegt, double limit, double warnung)
{
    QuotaBenutzerAnzeige a;
    a.verbraucht = QuotaMBText(belegt);
    a.unbegrenzt = QuotaUnbegrenzt(limit);
    if (a.unbegrenzt) {
        a.rest = QStringLiteral("unbegrenzt! ");
        a.bild = QuotaBild::Gruen;
        return a;
    }
    a.limitFeld = QuotaMBFeld(limit);
    a.warnungFeld = QuotaUnbegrenzt(warnung) ? QString() : QuotaMBFeld(warnung);
    if (limit != 0)
        a.rest = zahl((limit - belegt) / BytesJeMB, 1, true) + QStringLiteral(" MB = ") +
                 zahl(100.0 - belegt / limit * 100.0, 1, true) + QStringLiteral(" %");
    if (belegt > limit)
        a.bild = QuotaBild::Rot;
    else if (!QuotaUnbegrenzt(warnung) && belegt > warnung)
        a.bild = QuotaBild::Gelb;
    else
        a.bild = QuotaBild::Gruen;
    return a;
}
