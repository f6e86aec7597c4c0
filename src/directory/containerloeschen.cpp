#include "directory/containerloeschen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <algorithm>

namespace {

// systemFlags bit: the directory does not allow the object to be deleted.
constexpr qint64 kNichtLoeschbar = 0x80000000LL;
// Domain-relative SIDs below this RID belong to the domain's own accounts
// and groups (Administrator 500, Domain Users 513, ...).
constexpr qint64 kErsteFreieRid = 1000;

// The containers every domain has directly below its root.
const QStringList& standardContainer()
{
    static const QStringList namen = {
        QStringLiteral("cn=users"),
        QStringLiteral("cn=computers"),
        QStringLiteral("ou=domain controllers"),
        QStringLiteral("cn=builtin"),
        QStringLiteral("cn=system"),
        QStringLiteral("cn=foreignsecurityprincipals"),
        QStringLiteral("cn=program data"),
        QStringLiteral("cn=infrastructure"),
        QStringLiteral("cn=lostandfound"),
        QStringLiteral("cn=ntds quotas"),
        QStringLiteral("cn=managed service accounts"),
        QStringLiteral("cn=keys"),
        QStringLiteral("cn=tpm devices"),
    };
    return namen;
}

QString dnVonPfad(const QString& pfad)
{
    if (pfad.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
        return AdsPfadZerlegen(pfad).dn;
    return pfad;
}

bool wahr(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}

// Reads one property without leaving an error on the object.
QVariant lesen(AdsObjekt& o, const QString& name)
{
    const QVariant v = o.Get(name);
    o.FehlerLoeschen();
    return v;
}

} // namespace

QString LoeschSperre(const QString& pfad)
{
    AdsObjekt o = AdsBinden(pfad);
    if (!o.gueltig())
        return {};
    o.FehlerLoeschen();

    const AdsPfad teile = AdsPfadZerlegen(pfad);
    const QString dn = o.DistinguishedName();
    if (!dn.isEmpty()) {
        const QString schluessel = AdsDnSchluessel(dn);
        // The domain root as the main window knows it, and every naming
        // context the server holds.
        QStringList koepfe = {dnVonPfad(Modul.DefaultNamingContext)};
        AdsObjekt rootDse = AdsBinden(AdsLdapPfad(teile.server, QStringLiteral("RootDSE")));
        if (rootDse.gueltig()) {
            for (const QString& a :
                 {QStringLiteral("defaultNamingContext"), QStringLiteral("namingContexts"),
                  QStringLiteral("configurationNamingContext"), QStringLiteral("schemaNamingContext"),
                  QStringLiteral("rootDomainNamingContext")}) {
                for (const QVariant& v : rootDse.GetEx(a))
                    koepfe << v.toString();
            }
        }
        for (const QString& k : std::as_const(koepfe)) {
            if (!k.isEmpty() && AdsDnSchluessel(k) == schluessel)
                return QStringLiteral("Stammcontainer der Domäne");
        }
        if (AdsDnEltern(dn).isEmpty())
            return QStringLiteral("Stammcontainer der Domäne");
    }

    if (wahr(lesen(o, QStringLiteral("isCriticalSystemObject"))))
        return QStringLiteral("Systemobjekt der Domäne");
    const QVariant flags = lesen(o, QStringLiteral("systemFlags"));
    if (flags.isValid() && (flags.toLongLong() & kNichtLoeschbar))
        return QStringLiteral("Systemobjekt der Domäne");

    // Fallbacks for directories that do not mark their objects: the domain's
    // own accounts and groups by SID, domain controllers by their account
    // type, the standard containers by name directly below the root.
    const QString sid = AdsSidAusWert(lesen(o, QStringLiteral("objectSid")));
    if (!sid.isEmpty()) {
        const qint64 rid = AdsSidRid(sid);
        const bool domaenenSid = sid.startsWith(QLatin1String("S-1-5-21-"));
        if (!domaenenSid || (rid >= 0 && rid < kErsteFreieRid))
            return QStringLiteral("Systemkonto der Domäne");
    }
    const QVariant uac = lesen(o, QStringLiteral("userAccountControl"));
    if (uac.isValid() && (uac.toLongLong() & AdsUac::ServerKonto))
        return QStringLiteral("Domänencontroller");
    if (!dn.isEmpty()) {
        const QString eltern = AdsDnEltern(dn);
        QList<AdsRdn> rdns;
        const bool unterWurzel = AdsDnZerlegen(eltern, rdns) && !rdns.isEmpty() &&
                                 std::all_of(rdns.cbegin(), rdns.cend(), [](const AdsRdn& r) {
                                     return r.typ.compare(QLatin1String("DC"), Qt::CaseInsensitive) == 0;
                                 });
        if (unterWurzel && standardContainer().contains(AdsDnSchluessel(AdsDnErstesRdn(dn))))
            return QStringLiteral("Standardcontainer der Domäne");
    }
    return {};
}

bool ContainerLoeschen(const QString& pfad)
{
    AdsObjekt o = AdsBinden(pfad);
    if (!o.gueltig())
        return false;
    const QString sperre = LoeschSperre(pfad);
    if (!sperre.isEmpty()) {
        Debuglog(QStringLiteral("FEHLER! Objekt: ") + pfad + QStringLiteral(" wird nicht gelöscht (") +
                 sperre + QStringLiteral(")!"));
        return false;
    }
    if (o.IstContainer()) {
        const QList<AdsObjekt> kinder = o.Kinder();
        // A child left behind makes the container's own delete below fail,
        // and that is the result.
        for (const AdsObjekt& k : kinder)
            std::ignore = ContainerLoeschen(k.ADsPath());
    }
    AdsObjekt eltern = AdsBinden(o.Parent());
    if (!eltern.gueltig())
        return false;
    return eltern.Delete(o.Class(), o.Name());
}

bool EndgueltigLoeschenBestaetigt(const QString& frage)
{
    // 256: the second button ("Nein") is the default one.
    constexpr int neinVorgewaehlt = 256;
    return Meldung(frage, MB::YesNo | MB::Critical | neinVorgewaehlt,
                   QStringLiteral("Achtung gelöschte Objekte sind unwiderruflich verloren")) == MB::AntwortYes;
}
