/*
 * Reads the domain's password rules from the directory into a small struct and judges passwords
 * against that struct alone. The read goes in two binds: RootDSE gives the naming context, and the
 * domain object found under it carries the rules. The functions for checking, preset length and
 * wording touch no directory, so one read can serve many passwords.
 */
#include "directory/kennwortrichtlinie.h"

#include "platform/adsi/ads.h"

KennwortRichtlinie KennwortRichtlinieLesen()
{
    KennwortRichtlinie r;
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    if (!rootDse.gueltig())
        return r;
    const QString nc = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
    if (nc.isEmpty())
        return r;
    AdsObjekt domaene = AdsBinden(QStringLiteral("LDAP://") + nc);
    if (!domaene.gueltig())
        return r;
    // Set only once the domain object is bound; an earlier return hands back the defaults, with
    // gelesen false, minimum 0 and no complexity.
    r.gelesen = true;
    r.minLaenge = domaene.Get(QStringLiteral("minPwdLength")).toInt();
    r.komplex = (domaene.Get(QStringLiteral("pwdProperties")).toInt() & 1) != 0;
    return r;
}

QString KennwortRichtlinieFehler(const QString& passwort, const QString& login, const KennwortRichtlinie& r)
{
    if (passwort.size() < r.minLaenge)
        return QStringLiteral("zu kurz (%1 statt mindestens %2 Zeichen)")
            .arg(passwort.size())
            .arg(r.minLaenge);
    if (!r.komplex)
        return {};
    bool gross = false, klein = false, ziffer = false, sonst = false;
    for (const QChar c : passwort) {
        if (c.isUpper())
            gross = true;
        else if (c.isLower())
            klein = true;
        else if (c.isDigit())
            ziffer = true;
        else
            sonst = true;
    }
    // "abc123" has two kinds and is refused; "Abc123" has three and goes on to the login test.
    if (int(gross) + int(klein) + int(ziffer) + int(sonst) < 3)
        return QStringLiteral("nicht komplex genug (drei von: Großbuchstaben, Kleinbuchstaben, Ziffern, "
                              "Sonderzeichen)");
    if (login.size() >= 3 && passwort.contains(login, Qt::CaseInsensitive))
        return QStringLiteral("enthält den Loginnamen");
    return {};
}

int KennwortVorgabelaenge(int vorgabe, const KennwortRichtlinie& r)
{
    // A preset of 8 with a minimum of 12 gives 12.
    return r.gelesen ? qMax(vorgabe, r.minLaenge) : vorgabe;
}

QString KennwortRichtlinieText(const KennwortRichtlinie& r)
{
    QString text = QStringLiteral("mindestens %1 Zeichen").arg(r.minLaenge);
    if (r.komplex)
        text += QStringLiteral(", komplex");
    return text;
}
