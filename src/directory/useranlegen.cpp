#include "directory/useranlegen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/platzhalter.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>

namespace {

const QString kFehlerKopf = QStringLiteral("Fehler in Routine User_anlegen! ");

// Appends a backslash to a non-empty path and fills in the login name.
QString pfadVorbereiten(QString pfad, const QString& loginname)
{
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('\\')))
        pfad += QLatin1Char('\\');
    return pfad.replace(QStringLiteral("%username%"), loginname);
}

QDate datumLesen(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format :
         {QStringLiteral("d.M.yyyy"), QStringLiteral("d.M.yy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return format == QStringLiteral("d.M.yy") && d.year() < 1930 ? d.addYears(100) : d;
    }
    return {};
}

// The display name by the pattern (the login without one).
QString anzeigenameBilden(const QString& loginname, const QString& vorname, const QString& nachname,
                          const QString& anzeigenamenmuster)
{
    QString muster = anzeigenamenmuster;
    if (muster.startsWith(QStringLiteral("LDAP://")) || !muster.contains(QLatin1Char('%')))
        muster = QStringLiteral("%Loginname%");
    QString anzeigename = PlatzhalterErsetzen(nachname, vorname, QString(), loginname, muster);
    if (anzeigename.isEmpty() || anzeigename == QStringLiteral("()"))
        anzeigename = loginname;
    anzeigename.replace(QLatin1Char(','), QLatin1Char(' '));
    return anzeigename;
}

// The attributes of a new account, the login first, as User_anlegen writes them.
QList<QPair<QString, QString>> attributListe(const QString& loginname, const QString& vorname,
                                             const QString& nachname, const QString& beschreibung,
                                             const QString& profilpfad, const QString& homepfad,
                                             const QString& homelaufwerk, const QString& geburtsdatum,
                                             const QString& klasse, const QString& dnsName)
{
    QList<QPair<QString, QString>> attribute;
    attribute.append({QStringLiteral("sAMAccountName"), loginname});
    attribute.append({QStringLiteral("sn"), nachname});
    attribute.append({QStringLiteral("GivenName"), vorname});
    attribute.append({QStringLiteral("employeeID"), geburtsdatum});
    attribute.append({QStringLiteral("Description"), beschreibung});
    attribute.append({QStringLiteral("Department"), klasse});
    attribute.append({QStringLiteral("HomeDrive"), homelaufwerk});
    attribute.append({QStringLiteral("HomeDirectory"), pfadVorbereiten(homepfad, loginname)});
    attribute.append({QStringLiteral("ProfilePath"), pfadVorbereiten(profilpfad, loginname)});
    if (!dnsName.isEmpty())
        attribute.append({QStringLiteral("UserPrincipalName"), loginname + QLatin1Char('@') + dnsName});
    return attribute;
}

// The DNS name of the domain (for the principal name).
QString dnsNameLesen()
{
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    return rootDse.gueltig() ? AdsDnsAusDn(rootDse.Get(QStringLiteral("defaultNamingContext")).toString())
                             : QString();
}

// Steps 9 to 11 on `user`: each attribute committed at once (from `ab`
// on), the display name, the expiry, the account switched on. "OK" or
// the error number of the first step that failed (`fehlerVon` gives its error).
QString attributeSchreiben(AdsObjekt& user, const QList<QPair<QString, QString>>& attribute, qsizetype ab,
                           const QString& anzeigename, const QString& ablaufdatum,
                           const std::function<AdsFehler()>& fehlerVon,
                           const std::function<QString(const AdsFehler&)>& fehlerpfad, bool* gemacht)
{
    for (qsizetype i = ab; i < attribute.size(); ++i) {
        const auto& [name, wert] = attribute.at(i);
        if (i > 0 && wert.isEmpty())
            continue;
        if (!user.Put(name, wert) || !user.SetInfo())
            return fehlerpfad(fehlerVon());
        // The first commit makes the object.
        if (gemacht)
            *gemacht = true;
    }
    if (!user.Put(QStringLiteral("DisplayName"), anzeigename) || !user.SetInfo())
        return fehlerpfad(fehlerVon());

    // 10. Expiry: the account ends with the given day.
    const QDate ablauf = datumLesen(ablaufdatum);
    if (ablauf.isValid()) {
        if (!user.setAccountExpirationDate(QDateTime(ablauf, QTime(0, 0))) ||
            !user.setAccountExpirationDate(QDateTime(ablauf.addDays(1), QTime(0, 0))))
            return fehlerpfad(fehlerVon());
    }

    // 11. Commit, switch the account on, commit.
    if (!user.SetInfo() || !user.setAccountDisabled(false) || !user.SetInfo())
        return fehlerpfad(fehlerVon());
    return QStringLiteral("OK");
}

// The failure of a step: said, logged, its number returned.
QString fehlerMelden(const AdsFehler& f, const QString& loginname)
{
    Meldung(kFehlerKopf + QStringLiteral("\r\n") + f.text, MB::Critical, QString::number(f.nummer));
    DebuglogFehlerzeile(531, f.nummer, f.text, loginname);
    Debuglog(kFehlerKopf + QStringLiteral("> ") + loginname + QLatin1Char(' ') + f.text);
    return QString::number(f.nummer);
}

} // namespace

QString User_anlegen(qint16 modus, const QString& container, const QString& loginname, const QString& vorname,
                     const QString& nachname, const QString& beschreibung, const QString& profilpfad,
                     const QString& homepfad, const QString& homelaufwerk, const QString& geburtsdatum,
                     const QString& anzeigenamenmuster, const QString& ablaufdatum, const QString& klasse,
                     const QString& loginskript, bool* gemacht)
{
    if (gemacht)
        *gemacht = false;
    Q_UNUSED(modus);
    Q_UNUSED(loginskript);

    // 1. Naming context and DNS name of the domain (only for the principal name).
    QString namenskontext;
    QString dnsName;
    {
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        if (rootDse.gueltig())
            namenskontext = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
        dnsName = AdsDnsAusDn(namenskontext);
    }

    // 2. The container.
    AdsObjekt behaelter =
        AdsBinden(container.isEmpty() ? QStringLiteral("LDAP://") + namenskontext : container);
    if (!behaelter.gueltig())
        DebuglogFehlerzeile(293, behaelter.Fehlernummer(), behaelter.Fehlertext(), loginname);
    else
        DebuglogZeile(293,
                      QStringLiteral("Mit Objekt: ") + container + QStringLiteral(" erfolgreich verbunden!"));

    // 3. Display name.
    const QString anzeigename = anzeigenameBilden(loginname, vorname, nachname, anzeigenamenmuster);

    // 4. Relative name, the login name escaped as a DN value.
    const QString rdn = QStringLiteral("CN=") + AdsDnEscapen(loginname);
    DebuglogZeile(314, QStringLiteral("ObjectRelativeName: ") + rdn);

    // 5. Does the login exist anywhere in the domain?
    {
        AdsObjekt vorhanden = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') +
                                        loginname + QStringLiteral(",user"));
        if (vorhanden.gueltig())
            return {};
        DebuglogFehlerzeile(320, vorhanden.Fehlernummer(),
                            QStringLiteral("Check ob User bereits vorhanden -> Kein echter Fehler!"),
                            loginname);
    }

    // 7./8. Create the object unless a user of that relative name is there.
    AdsObjekt user;
    bool userDa = false;
    if (behaelter.gueltig()) {
        const AdsPfad p = AdsPfadZerlegen(behaelter.ADsPath());
        AdsObjekt bisher =
            AdsBinden(AdsLdapPfad(p.server, rdn + QLatin1Char(',') + behaelter.DistinguishedName()));
        userDa = bisher.gueltig() && bisher.Class().compare(QStringLiteral("user"), Qt::CaseInsensitive) == 0;
    }
    if (!userDa) {
        user = behaelter.Create(QStringLiteral("User"), rdn);
        if (!user.gueltig())
            Meldung(user.Fehlertext(), MB::OK, QString::number(user.Fehlernummer()));
    }

    const auto fehlerpfad = [&](const AdsFehler& f) { return fehlerMelden(f, loginname); };
    // The object to write to: none when an object of that name stood there.
    auto fehlerVon = [&]() -> AdsFehler {
        if (userDa)
            return AdsFehlerMachen(AdsHr::ObjektVorhanden);
        AdsFehler f = user.Fehler();
        return f.ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : f;
    };
    if (userDa)
        return fehlerpfad(fehlerVon());

    // 6., 9. to 11. Paths, then one attribute after the other, each committed at once.
    return attributeSchreiben(user,
                              attributListe(loginname, vorname, nachname, beschreibung, profilpfad, homepfad,
                                            homelaufwerk, geburtsdatum, klasse, dnsName),
                              0, anzeigename, ablaufdatum, fehlerVon, fehlerpfad, gemacht);
}

QString User_vervollstaendigen(const QString& adsPath, const QString& loginname, const QString& vorname,
                               const QString& nachname, const QString& beschreibung,
                               const QString& profilpfad, const QString& homepfad,
                               const QString& homelaufwerk, const QString& geburtsdatum,
                               const QString& anzeigenamenmuster, const QString& ablaufdatum,
                               const QString& klasse)
{
    AdsObjekt user = AdsBinden(adsPath);
    if (!user.gueltig())
        return fehlerMelden(user.Fehler().ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : user.Fehler(),
                            loginname);
    user.FehlerLoeschen();
    const auto fehlerVon = [&]() -> AdsFehler {
        AdsFehler f = user.Fehler();
        return f.ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : f;
    };
    // The login the object was made with stays; the rest is written anew.
    return attributeSchreiben(
        user,
        attributListe(loginname, vorname, nachname, beschreibung, profilpfad, homepfad, homelaufwerk,
                      geburtsdatum, klasse, dnsNameLesen()),
        1, anzeigenameBilden(loginname, vorname, nachname, anzeigenamenmuster), ablaufdatum, fehlerVon,
        [&](const AdsFehler& f) { return fehlerMelden(f, loginname); }, nullptr);
}
