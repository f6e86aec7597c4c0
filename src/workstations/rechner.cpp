/*
 * Reads computers and domain controllers from the directory, derives the default computer
 * container and creates computer accounts. The three reading functions clear the ADS error state
 * before they return and show failure as an empty or shorter result; DomaenencontrollerSuchen can
 * also hand out the error. RechnerkontoAnlegen returns its error directly.
 */
#include "workstations/rechner.h"

#include "platform/adsi/adsnamen.h"

QStringList DomaenenRechnerLesen(const QString& domaene,
                                 const std::function<void(int, const QString&)>& jeRechner)
{
    QStringList namen;
    AdsObjekt d = AdsBinden(QStringLiteral("WinNT://") + domaene);
    if (d.gueltig()) {
        for (AdsObjekt& r : d.Kinder({QStringLiteral("Computer")})) {
            namen << r.Name();
            // The callback is optional and gets a running count that starts at 1.
            if (jeRechner)
                jeRechner(int(namen.size()), namen.constLast());
        }
    }
    AdsFehlerLoeschen();
    return namen;
}

QStringList DomaenencontrollerSuchen(AdsFehler* fehler)
{
    QStringList namen;
    AdsFehler f;
    AdsObjekt root = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    const QString konfiguration =
        root.gueltig() ? root.Get(QStringLiteral("configurationNamingContext")).toString() : QString();
    if (!root.gueltig() || konfiguration.isEmpty()) {
        // If the bind worked but the attribute is missing, root may hold no error, so one is made.
        f = root.Fehler().ok() ? AdsFehlerMachen(AdsHr::EigenschaftFehlt) : root.Fehler();
    } else {
        AdsSuchoptionen o;
        o.seitengroesse = 100;
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + konfiguration +
                                            QStringLiteral(">;(objectClass=nTDSDSA);ADsPath;subtree"),
                                        o);
        f = e.fehler;
        for (const AdsDatensatz& s : e.datensaetze) {
            AdsObjekt ntds = AdsBinden(s.text(QStringLiteral("AdsPath")));
            if (!ntds.gueltig())
                continue;
            // The search finds nTDSDSA objects; the controller's name belongs to the server object
            // above them. Entries that cannot be read are left out without changing f.
            AdsObjekt server = AdsBinden(ntds.Parent());
            if (!server.gueltig())
                continue;
            const QString name = server.Get(QStringLiteral("name")).toString();
            if (server.Fehler().ok())
                namen << name;
        }
    }
    AdsFehlerLoeschen();
    if (fehler)
        *fehler = f;
    return namen;
}

QString StandardRechnerContainer(const QString& domaene)
{
    const QString pfad = domaene.isEmpty() ? QStringLiteral("LDAP://RootDSE")
                                           : QStringLiteral("LDAP://") + domaene + QStringLiteral("/RootDSE");
    AdsObjekt root = AdsBinden(pfad);
    QString nc;
    if (root.gueltig())
        nc = root.Get(QStringLiteral("defaultNamingContext")).toString();
    AdsFehlerLoeschen();
    return nc.isEmpty() ? QString() : QStringLiteral("LDAP://cn=Computers,") + nc;
}

AdsFehler RechnerkontoAnlegen(const QString& containerPfad, const QString& name, const QString& beschreibung,
                              const QString& standort)
{
    AdsObjekt container = AdsBinden(containerPfad);
    if (!container.gueltig())
        return container.Fehler();
    AdsObjekt rechner =
        container.Create(QStringLiteral("Computer"), QStringLiteral("cn=") + AdsDnEscapen(name));
    if (!rechner.gueltig())
        return rechner.Fehler().ok() ? container.Fehler() : rechner.Fehler();
    // The account name is the computer name plus "$", so PC01 becomes "PC01$". The first failing
    // Put stops the chain, so rechner.Fehler() belongs to that step.
    bool ok = rechner.Put(QStringLiteral("sAMAccountName"), QString(name + u'$')) &&
              rechner.Put(QStringLiteral("userAccountControl"), qlonglong(RechnerkontoUac));
    if (ok && !beschreibung.trimmed().isEmpty())
        ok = rechner.Put(QStringLiteral("description"), beschreibung);
    if (ok && !standort.trimmed().isEmpty())
        ok = rechner.Put(QStringLiteral("location"), standort);
    // Put fills the local property cache; SetInfo writes the new account to the directory.
    if (ok)
        ok = rechner.SetInfo();
    return ok ? AdsFehler{} : rechner.Fehler();
}
