/*
 * Converts the domain's account policies between the seconds and counts of the WinNT domain object
 * and the texts of the settings fields. One table ties each property to its field name and unit
 * factor, and the conversions and directory calls all work from it. Reading yields a map by
 * property name whose values the display function turns into text. On the way back, field text
 * passes through the number parser, is multiplied by the factor, rounded, and sent out in one
 * commit. The functions keep no state between calls.
 */
#include "settings/kontorichtlinien.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

struct Richtlinie {
    const char* eigenschaft;
    const char* feld;
    qint64 faktor; // seconds per unit shown; 1 for counts
};

// In the order the policy button writes them.
const Richtlinie richtlinien[] = {
    {"PasswordHistoryLength", "txtPasswordHistoryLength", 1},
    {"AutoUnlockInterval", "txtAutoUnlockInterval", 60},
    {"MinPasswordLength", "txtMinPasswordLength", 1},
    {"MaxBadPasswordsAllowed", "txtMaxBadPasswordsAllowed", 1},
    {"LockoutObservationInterval", "txtLockoutObservationIntervall", 60},
    {"MaxPasswordAge", "txtMaxPasswordAge", 86400},
};

// The lookup ignores case and gives nullptr for a name outside the table, so callers test the
// pointer before using feld or faktor.
const Richtlinie* finden(const QString& eigenschaft)
{
    for (const Richtlinie& r : richtlinien)
        if (eigenschaft.compare(QLatin1String(r.eigenschaft), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

bool istAlter(const QString& eigenschaft)
{
    return eigenschaft.compare(QLatin1String("MaxPasswordAge"), Qt::CaseInsensitive) == 0;
}

// Decimal text with a comma, up to 15 significant digits, never "-0".
QString dezimaltext(double wert)
{
    if (wert == 0.0)
        return QStringLiteral("0");
    // Format 'g' switches to an exponent below 0.0001 and from 1e15 on; such values are printed
    // again with 15 decimals and lose their trailing zeros.
    QString t = QString::number(wert, 'g', 15);
    if (t.contains(u'e') || t.contains(u'E'))
        t = QString::number(wert, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    t.replace(u'.', u',');
    return t;
}

} // namespace

double ZahlAmAnfang(const QString& text)
{
    // Blanks go first, so "1 440 min" becomes "1440min" and reads as 1440. A second point also
    // ends the number: "1.5.2" gives 1.5.
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t.append(c);
    qsizetype i = 0;
    QString zahl;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        zahl.append(t.at(i++));
    bool ziffern = false, punkt = false;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ziffern = true;
            zahl.append(c);
        } else if (c == u'.' && !punkt) {
            punkt = true;
            zahl.append(c);
        } else {
            break;
        }
        ++i;
    }
    if (!ziffern)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i + 1 < t.size() && (t.at(i) == u'e' || t.at(i) == u'E' || t.at(i) == u'd' || t.at(i) == u'D')) {
        // A d is turned into an e, so "2d3" gives 2000, while "5 days" has no digit after the d
        // and stays 5.
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (t.at(j) == u'+' || t.at(j) == u'-')
            exp.append(t.at(j++));
        bool expZiffern = false;
        while (j < t.size() && t.at(j).isDigit() && t.at(j).unicode() < 128) {
            exp.append(t.at(j++));
            expZiffern = true;
        }
        if (expZiffern)
            zahl.append(exp);
    }
    // A number beyond the range of double, such as "1e999", counts as 0, not as infinity.
    bool ok = false;
    const double w = zahl.toDouble(&ok);
    return ok && std::isfinite(w) ? w : 0.0;
}

qint64 GanzzahlGerundet(double wert)
{
    if (!std::isfinite(wert))
        return 0;
    const double gerundet = std::nearbyint(wert); // the default mode rounds a half to even
    // The limit lies just under 2^63, about 9.223e18, because casting a double outside the range
    // of qint64 is undefined behaviour.
    if (gerundet >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (gerundet <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(gerundet);
}

QStringList KontorichtlinienNamen()
{
    QStringList n;
    for (const Richtlinie& r : richtlinien)
        n << QLatin1String(r.eigenschaft);
    return n;
}

QString KontorichtlinieFeld(const QString& eigenschaft)
{
    const Richtlinie* r = finden(eigenschaft);
    return r ? QLatin1String(r->feld) : QString();
}

QString KontorichtlinieAnzeige(const QString& eigenschaft, qint64 wert)
{
    const Richtlinie* r = finden(eigenschaft);
    if (!r || r->faktor == 1)
        return QString::number(wert);
    double w = double(wert) / double(r->faktor);
    // For -1 the rounding gives a negative zero, which dezimaltext prints as "0"; 3672000 seconds
    // are 42.5 days, shown as "42,5".
    if (istAlter(eigenschaft))
        w = std::nearbyint(w * 10.0) / 10.0;
    return dezimaltext(w);
}

qint64 KontorichtlinieWert(const QString& eigenschaft, const QString& text, bool mitNieAblaufend)
{
    const Richtlinie* r = finden(eigenschaft);
    const double zahl = ZahlAmAnfang(text);
    if (!r)
        return GanzzahlGerundet(zahl);
    // Empty text also parses as 0 and so means never expiring here; without the flag the result is
    // 0.
    if (istAlter(eigenschaft) && mitNieAblaufend && zahl == 0.0)
        return -1;
    return GanzzahlGerundet(zahl * double(r->faktor));
}

QMap<QString, qint64> KontorichtlinienLesen(const QString& domaene, AdsFehler* fehler)
{
    QMap<QString, qint64> werte;
    AdsFehler letzter;
    AdsObjekt o = AdsBinden(QStringLiteral("WinNT://") + domaene);
    if (!o.gueltig() || !o.Fehler().ok()) {
        if (fehler)
            *fehler = o.Fehler().ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : o.Fehler();
        return werte;
    }
    for (const Richtlinie& r : richtlinien) {
        // Clearing first keeps one property's failure from rejecting the next ones as well.
        o.FehlerLoeschen();
        const QVariant w = o.Get(QLatin1String(r.eigenschaft));
        bool ok = false;
        const qlonglong zahl = w.toLongLong(&ok);
        if (o.Fehler().ok() && w.isValid() && ok)
            werte.insert(QLatin1String(r.eigenschaft), zahl);
        else if (!o.Fehler().ok())
            letzter = o.Fehler();
    }
    if (fehler)
        *fehler = letzter;
    return werte;
}

AdsFehler KontorichtlinienSchreiben(const QString& domaene, const QMap<QString, qint64>& werte)
{
    if (werte.isEmpty())
        return {};
    AdsObjekt o = AdsBinden(QStringLiteral("WinNT://") + domaene);
    if (!o.gueltig() || !o.Fehler().ok())
        return o.Fehler().ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : o.Fehler();
    for (const Richtlinie& r : richtlinien) {
        // The map lookup respects case, unlike finden, so keys must be spelled as
        // KontorichtlinienNamen gives them; others are skipped.
        const QString name = QLatin1String(r.eigenschaft);
        if (!werte.contains(name))
            continue;
        if (!o.Put(name, QVariant::fromValue<qlonglong>(werte.value(name))))
            return o.Fehler();
    }
    if (!o.SetInfo())
        return o.Fehler();
    return {};
}
