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
    QString muster = anzeigenamenmuster;
    if (muster.startsWith(QStringLiteral("LDAP://")) || !muster.contains(QLatin1Char('%')))
        muster = QStringLiteral("%Loginname%");
    QString anzeigename = PlatzhalterErsetzen(nachname, vorname, QString(), loginname, muster);
    if (anzeigename.isEmpty() || anzeigename == QStringLiteral("()"))
        anzeigename = loginname;
    anzeigename.replace(QLatin1Char(','), QLatin1Char(' '));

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

    // 6. Paths.
    const QString home = pfadVorbereiten(homepfad, loginname);
    const QString profil = pfadVorbereiten(profilpfad, loginname);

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

    auto fehlerpfad = [&](const AdsFehler& f) {
        Meldung(kFehlerKopf + QStringLiteral("\r\n") + f.text, MB::Critical, QString::number(f.nummer));
        DebuglogFehlerzeile(531, f.nummer, f.text, loginname);
        Debuglog(kFehlerKopf + QStringLiteral("> ") + loginname + QLatin1Char(' ') + f.text);
        return QString::number(f.nummer);
    };
    // The object to write to: none when an object of that name stood there.
    auto fehlerVon = [&]() -> AdsFehler {
        if (userDa)
            return AdsFehlerMachen(AdsHr::ObjektVorhanden);
        AdsFehler f = user.Fehler();
        return f.ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : f;
    };

    // 9. One attribute after the other, each committed at once.
    QList<QPair<QString, QString>> attribute;
    attribute.append({QStringLiteral("sAMAccountName"), loginname});
    attribute.append({QStringLiteral("sn"), nachname});
    attribute.append({QStringLiteral("GivenName"), vorname});
    attribute.append({QStringLiteral("employeeID"), geburtsdatum});
    attribute.append({QStringLiteral("Description"), beschreibung});
    attribute.append({QStringLiteral("Department"), klasse});
    attribute.append({QStringLiteral("HomeDrive"), homelaufwerk});
    attribute.append({QStringLiteral("HomeDirectory"), home});
    attribute.append({QStringLiteral("ProfilePath"), profil});
    if (!dnsName.isEmpty())
        attribute.append({QStringLiteral("UserPrincipalName"), loginname + QLatin1Char('@') + dnsName});
    for (qsizetype i = 0; i < attribute.size(); ++i) {
        const auto& [name, wert] = attribute.at(i);
        if (i > 0 && wert.isEmpty())
            continue;
        if (userDa || !user.Put(name, wert) || !user.SetInfo())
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
