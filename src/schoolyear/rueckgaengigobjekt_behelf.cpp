/*
 * Decides from the directory whether the undo may touch an object and answers with the reason for
 * a refusal, or empty when nothing speaks against it. The object is bound by its path, must carry
 * the journalled GUID, lie strictly below a root of the run and not count as protected; a deletion
 * also needs an object the run made. The protection test calls itself for the groups it finds in
 * memberOf.
 */
#include "schoolyear/rueckgaengigobjekt_behelf.h"

#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/versetzungsjournal.h"

#include <QVariant>

namespace {

qint64 rid(AdsObjekt& o)
{
    const QVariant sid = o.Get(QStringLiteral("objectSid"));
    const QString t = sid.typeId() == QMetaType::QByteArray ? AdsSidText(sid.toByteArray()) : sid.toString();
    o.FehlerLoeschen();
    return t.isEmpty() ? -1 : AdsSidRid(t);
}

// Group memberships can form a circle, so the depth ends the walk: an object at depth 9 is still
// tested itself, but its groups are not followed.
QString geschuetzt(AdsObjekt& o, int tiefe = 0)
{
    if (o.Get(QStringLiteral("adminCount")).toInt() == 1)
        return QStringLiteral("adminCount gesetzt");
    if (o.Get(QStringLiteral("isCriticalSystemObject")).toBool())
        return QStringLiteral("Systemobjekt");
    o.FehlerLoeschen();
    const qint64 r = rid(o);
    // RIDs below 1000 are reserved for predefined accounts and groups, such as 500 and 512; -1
    // stands for no SID.
    if (r >= 0 && r < 1000)
        return QStringLiteral("vordefiniertes Konto oder vordefinierte Gruppe");
    if (o.DistinguishedName().contains(QStringLiteral("CN=Builtin,"), Qt::CaseInsensitive))
        return QStringLiteral("vordefinierte Gruppe");
    if (tiefe > 8)
        return {};
    QVariant m = o.Get(QStringLiteral("memberOf"));
    o.FehlerLoeschen();
    // One membership arrives as a single text instead of a list, none as one empty text, which the
    // loop skips.
    QStringList gruppen = m.typeId() == QMetaType::QVariantList ? m.toStringList() : QStringList{m.toString()};
    for (const QString& g : std::as_const(gruppen)) {
        if (g.isEmpty())
            continue;
        AdsObjekt x = AdsBinden(AdsLdapPfad(AdsPfadZerlegen(o.ADsPath()).server, g));
        if (x.gueltig() && !geschuetzt(x, tiefe + 1).isEmpty())
            return QStringLiteral("Mitglied einer privilegierten Gruppe");
    }
    return {};
}

} // namespace

QString RueckgaengigObjektVerweigert(const RueckgaengigObjekt& o, const Laufgrenzen& g, bool loeschen)
{
    AdsObjekt x = AdsBinden(o.pfad);
    if (!x.gueltig())
        return QStringLiteral("Objekt nicht gefunden");
    if (o.guid.isEmpty() || ObjektGuidText(x).compare(o.guid, Qt::CaseInsensitive) != 0)
        return QStringLiteral("GUID stimmt nicht");
    const QString dn = x.DistinguishedName();
    bool unter = false;
    for (const QString& w : g.wurzeln) {
        const QString wdn = AdsPfadZerlegen(w).art == AdsPfad::LdapObjekt ? AdsPfadZerlegen(w).dn : w;
        if (!wdn.isEmpty() && AdsDnUnter(dn, wdn) && AdsDnSchluessel(dn) != AdsDnSchluessel(wdn))
            unter = true;
    }
    if (!unter)
        return QStringLiteral("nicht in den Containern des Laufs");
    const QString s = geschuetzt(x);
    if (!s.isEmpty())
        return QStringLiteral("geschütztes Objekt (") + s + QLatin1Char(')');
    if (loeschen) {
        if (!o.angelegt)
            return QStringLiteral("nicht vom Lauf angelegt");
        const QDateTime erstellt = x.Get(QStringLiteral("whenCreated")).toDateTime();
        // The second of slack lets a whole-second whenCreated of 10:00:00 pass for a start at
        // 10:00:00.500.
        if (!erstellt.isValid() || !g.start.isValid() || erstellt < g.start.addSecs(-1))
            return QStringLiteral("älter als der Lauf");
    }
    return {};
}
