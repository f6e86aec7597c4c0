/*
 * Finds, creates and reads the template account and writes logon hours, and lists the user names
 * of a domain or computer. Reading goes through the WinNT path, while creating and the domain
 * listing use LDAP paths. Creating an account is a fixed sequence: the object is committed, then
 * given its password, and only then are its flags adjusted. Failures come back as values, and
 * nothing is shown to the user here.
 */
#include "directory/musteruser.h"

#include "core/debuglog.h"
#include "core/einstellungen.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"

namespace {

// Password of a template account while the secret store holds none.
const QString kStandardKennwort = QStringLiteral("KT4817$&2!");

} // namespace

QString MusteruserKennwort()
{
    bool vorhanden = false;
    const QString wert = GeheimnisLesen(MusteruserKennwortSchluessel, &vorhanden);
    // A key that is present but holds an empty string counts as unset, so the template never gets
    // an empty password from here.
    return vorhanden && !wert.isEmpty() ? wert : kStandardKennwort;
}

QString MusteruserSuchen(const QString& name)
{
    if (!KontonameZulaessig(name))
        return UserNichtGefunden;
    return FindUser(name);
}

bool LoginHoursLesen(const QString& domaene, const QString& name, QByteArray& wert, AdsFehler* fehler)
{
    // Emptied before any check, so that a failed call cannot leave the caller with the hours of an
    // account read earlier.
    wert.clear();
    const QString pfad = WinntUserPfad(domaene, name);
    if (pfad.isEmpty()) {
        if (fehler)
            *fehler = AdsFehlerMachen(AdsHr::UngueltigerPfad, name);
        return false;
    }
    AdsObjekt konto = AdsBinden(pfad);
    if (!konto.gueltig()) {
        if (fehler)
            *fehler = konto.Fehler();
        return false;
    }
    // Errors left from the bind are cleared, so what goes into `fehler` below belongs to reading
    // the hours. That read does not change the result: true means only that the account was bound.
    konto.FehlerLoeschen();
    wert = konto.LoginHours();
    if (fehler)
        *fehler = konto.Fehler();
    return true;
}

AdsFehler MusteruserAnlegen(const QString& name)
{
    // The failure returns of this function pass through here, which gives each one its log line
    // and hands the error on unchanged.
    auto scheitern = [&](const AdsFehler& f) {
        Debuglog(QStringLiteral("Fehler beim Anlegen des Musterusers ") + name + QStringLiteral(": ") +
                 f.text);
        return f;
    };
    if (!KontonameZulaessig(name))
        return scheitern(AdsFehlerMachen(AdsHr::Namensverletzung, name));
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
    if (!rootDse.gueltig())
        return scheitern(rootDse.Fehler());
    const QString kontext = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
    // The context can be empty without a recorded error. Returning that error as it is would
    // report OK with no account made, so a KeinObjekt error takes its place.
    if (kontext.isEmpty())
        return scheitern(rootDse.Fehler().ok() ? AdsFehlerMachen(AdsHr::KeinObjekt, QStringLiteral("rootDSE"))
                                               : rootDse.Fehler());
    AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kontext);
    if (!users.gueltig())
        return scheitern(users.Fehler());
    // Only the RDN needs DN escaping; sAMAccountName below takes the name as it is.
    AdsObjekt konto = users.Create(QStringLiteral("user"), QStringLiteral("cn=") + AdsDnEscapen(name));
    if (!konto.Fehler().ok())
        return scheitern(konto.Fehler());
    konto.Put(QStringLiteral("sAMAccountName"), name);
    // The account has to exist in the directory before a password can be set on it, so this commit
    // cannot be merged with the later one.
    if (!konto.SetInfo())
        return scheitern(konto.Fehler());
    if (!konto.SetPassword(MusteruserKennwort())) {
        // Copied before the clean-up, so the caller sees why the password failed; a failed
        // deletion only adds a second line to the text.
        AdsFehler f = konto.Fehler();
        // An account without its password would be found as the template
        // next time; remove it so that the next try starts clean.
        AdsObjekt weg = AdsBinden(konto.ADsPath());
        if (weg.gueltig() && !weg.DeleteObject())
            f.text += QStringLiteral("\nDas Konto ohne Kennwort blieb stehen: ") + weg.Fehlertext();
        return scheitern(f);
    }
    // With its password the template needs one from now on: it stays
    // disabled, without "password not required" (514).
    konto.FehlerLoeschen();
    // Flags of 546 (512 normal account, 32 no password needed, 2 disabled) become 514, so the
    // account stays disabled.
    const int flags = konto.userFlags();
    // A failure here is only logged: the account exists with its password, and the function still
    // returns OK.
    if ((flags & AdsUac::KeinPasswortNoetig) &&
        (!konto.setUserFlags(flags & ~AdsUac::KeinPasswortNoetig) || !konto.SetInfo()))
        Debuglog(QStringLiteral("Musteruser ") + name +
                 QStringLiteral(": \"Kein Kennwort erforderlich\" nicht "
                                "entfernt: ") +
                 konto.Fehlertext());
    Debuglog(QStringLiteral("Musteruser angelegt: ") + konto.ADsPath());
    return {};
}

QStringList WinntUserListe(const QString& name)
{
    QStringList namen;
    // A name with a path separator would bind something else than a domain.
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u','))
        return namen;
    AdsObjekt container = AdsBinden(QStringLiteral("WinNT://") + name);
    QString dn;
    // Three cases: a domain gives its own DN for the search below; another container that binds is
    // listed directly from its children; a name that does not bind is tried as a domain
    // controller, and the DN then comes from the system information.
    if (container.gueltig() && container.Class() == QLatin1String("Domain")) {
        dn = container.DistinguishedName();
    } else if (container.gueltig()) {
        for (const AdsObjekt& u : container.Kinder({QStringLiteral("user")}))
            namen.append(u.Name());
        return namen;
    } else if (DomaenencontrollerSuchen(name)) {
        dn = AdsSystemInformation().DomainDN;
    }
    if (dn.isEmpty())
        return namen;
    // The domain's user accounts as the WinNT container lists them: users
    // with an account name, computers not.
    AdsSuchoptionen optionen;
    // Active Directory by default returns at most 1000 entries for an unpaged search, so without a
    // page size the list of a larger domain would be cut short.
    optionen.seitengroesse = 1000;
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<") + AdsLdapPfad({}, dn) +
                                        QStringLiteral(">;(&(objectClass=user)(!(objectClass=computer))"
                                                       "(sAMAccountName=*));sAMAccountName;subtree"),
                                    optionen);
    if (!e.ok()) {
        Debuglog(QStringLiteral("Fehler beim Lesen der User von ") + name + QStringLiteral(": ") +
                 e.fehler.text);
        return namen;
    }
    namen.reserve(e.datensaetze.size());
    for (const AdsDatensatz& d : e.datensaetze)
        namen.append(d.text(QStringLiteral("sAMAccountName")));
    return namen;
}

AdsFehler LogonHoursSchreiben(const QString& adsPath, const QByteArray& wert)
{
    AdsObjekt konto = AdsBinden(adsPath);
    if (!konto.gueltig())
        return konto.Fehler();
    konto.FehlerLoeschen();
    // Put changes only the local property cache and SetInfo writes it. The short circuit keeps a
    // failed Put from being committed.
    if (!konto.Put(QStringLiteral("logonHours"), wert) || !konto.SetInfo())
        return konto.Fehler();
    return {};
}
