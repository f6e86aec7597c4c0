/*
 * Walks a directory subtree one container at a time and reports the containers it meets and the
 * users inactive beyond a limit through the caller's callbacks, each of which may be left unset.
 * Directory values are first reduced to local dates, an invalid date standing for no value, and
 * the day count is taken from those. The text helpers read and format day counts, dates and
 * container names.
 */
#include "cleanup/inaktivesuche.h"

#include "directory/zeitwerte.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/generalisiertezeit.h"

#include <QStringList>

namespace {

// An Integer8 time of 0 converts to 1 January 1601, or to the day before once shifted west of UTC,
// so anything up to that day counts as no date. So does year 9999 and later.
QDate lokalesDatum(const QVariant& wert)
{
    if (!wert.isValid())
        return {};
    const QDateTime d = Integer8ZuDatum(wert);
    if (!d.isValid() || d.date() <= QDate(1601, 1, 1) || d.date().year() >= 9999)
        return {};
    return d.date();
}

QDate erstellt(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDateTime) {
        const QDateTime d = wert.toDateTime();
        return d.isValid() ? d.toLocalTime().date() : QDate();
    }
    // A generalized time (or an ISO text) is UTC, read as such.
    QDateTime d = AdsGeneralisierteZeit(wert.toString());
    if (!d.isValid()) {
        // Text without a zone parses as local time, so its clock reading is relabelled as UTC
        // before the final conversion: 2024-03-01T23:30 becomes 2 March at UTC+1.
        d = wert.toDateTime();
        if (d.timeSpec() == Qt::LocalTime)
            d = QDateTime(d.date(), d.time(), Qt::UTC);
    }
    if (!d.isValid())
        return {};
    return d.toLocalTime().date();
}

// objectClass runs from the general class to the most specific, so the last value decides. A
// computer account also matches the search for user, but ends in computer and is therefore not
// listed.
QString letzteKlasse(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QVariantList) {
        const QVariantList l = wert.toList();
        return l.isEmpty() ? QString() : l.last().toString();
    }
    if (wert.typeId() == QMetaType::QStringList) {
        const QStringList l = wert.toStringList();
        return l.isEmpty() ? QString() : l.last();
    }
    return wert.toString();
}

} // namespace

QDate LetztesLogin(const QVariant& lastLogon, const QVariant& lastLogonTimestamp)
{
    const QDate a = lokalesDatum(lastLogon);
    const QDate b = lokalesDatum(lastLogonTimestamp);
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return qMax(a, b);
}

bool InaktivTageLesen(const QString& text, int& tage)
{
    bool ok = false;
    // tage is written only on success: " 30 " gives 30, while 0, 32768 or 12a leave it as it was.
    const int wert = text.trimmed().toInt(&ok);
    if (!ok || wert < 1 || wert > 32767)
        return false;
    tage = wert;
    return true;
}

QString InaktivTageText(int tage)
{
    return QStringLiteral("%1").arg(tage, 3, 10, QLatin1Char('0'));
}

QString InaktivDatumText(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Nie!");
}

QString InaktivOuText(const QString& rdn)
{
    QString t = rdn;
    t.remove(QStringLiteral("OU="));
    t.remove(QStringLiteral("CN="));
    return t;
}

void InaktivSuche::durchsuchen(const QString& dn, const QString& schluessel)
{
    const AdsErgebnis e =
        AdsSuchen(QStringLiteral("<LDAP://") + dn +
                  QStringLiteral(
                      ">;(|(objectClass=user)(objectClass=organizationalUnit)(objectClass=container));"
                      "distinguishedName,objectClass,sAMAccountName,lastLogon,lastLogonTimestamp,whenCreated;"
                      "onelevel"));
    AdsFehlerLoeschen();
    if (!e.ok())
        return;
    const QString ou = InaktivOuText(AdsDnErstesRdn(dn));
    QStringList unter;
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString kindDn = d.text(QStringLiteral("distinguishedName"));
        const QString pfad = QStringLiteral("LDAP://") + kindDn;
        const QString klasse = letzteKlasse(d.wert(QStringLiteral("objectClass")));
        ++m_gelesen;
        if (jeObjekt)
            jeObjekt(pfad);
        if (klasse == u"user") {
            InaktiverUser u;
            u.login = d.text(QStringLiteral("sAMAccountName"));
            u.adsPath = pfad;
            u.ou = ou;
            u.letztesLogin = LetztesLogin(d.wert(QStringLiteral("lastLogon")),
                                          d.wert(QStringLiteral("lastLogonTimestamp")));
            u.angelegt = erstellt(d.wert(QStringLiteral("whenCreated")));
            const QDate bezug = u.letztesLogin.isValid() ? u.letztesLogin : u.angelegt;
            if (!bezug.isValid())
                continue;
            u.tage = int(bezug.daysTo(heute));
            // With a limit of 150, a user at 150 days stays out and one at 151 is reported.
            if (u.tage > grenze && inaktiv)
                inaktiv(schluessel, u);
        } else if (klasse == u"organizationalUnit" || klasse == u"container") {
            if (container)
                container(schluessel, pfad, AdsDnErstesRdn(kindDn));
            unter << kindDn;
        }
    }
    // Going deeper waits until the whole level is reported, so a container's own callback has run
    // before its path is used as a parent key.
    for (const QString& k : std::as_const(unter))
        durchsuchen(k, QStringLiteral("LDAP://") + k);
}
