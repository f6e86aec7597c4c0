#include "directory/gruppen.h"

#include "core/loginname.h"
#include "core/state.h"
#include "directory/importakte.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"

#include <QSet>

namespace {

constexpr qint64 kRidDomaenenBenutzer = 513;
constexpr qint64 kRidDomaenenAdmins = 512;
constexpr qint64 kRidOrganisationsAdmins = 519;

QString winntPfad(const QString& name, const QString& klasse)
{
    return QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + name + QLatin1Char(',') + klasse;
}

// Why the two names cannot be put into a WinNT path: a "/", "\\" or ","
// would make it name another object, even a share on another server.
QString namenFehler(const QString& loginname, const QString& gruppenname)
{
    const QString f = KontonameFehler(gruppenname);
    return f.isEmpty() ? KontonameFehler(loginname) : f;
}

void domaeneSicherstellen()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
}

// RID of a bound group from its SID; -1 when it cannot be read. Leaves the
// group's error state as it was.
qint64 gruppenRid(AdsObjekt& gruppe)
{
    const AdsFehler vorher = gruppe.Fehler();
    const QVariant sid = gruppe.Get(QStringLiteral("objectSid"));
    if (vorher.ok() && !gruppe.Fehler().ok())
        gruppe.FehlerLoeschen();
    QString text;
    if (sid.typeId() == QMetaType::QByteArray)
        text = AdsSidText(sid.toByteArray());
    else
        text = sid.toString();
    return text.isEmpty() ? -1 : AdsSidRid(text);
}

// The account (or group) of the name: at `konto` (an LDAP path the caller
// found) when the object there bears that name, else looked up by the name.
AdsObjekt kontoBinden(const QString& loginname, const QString& konto,
                      const QString& klasse = QStringLiteral("user"))
{
    if (!konto.isEmpty() && AdsPfadZerlegen(konto).art == AdsPfad::LdapObjekt) {
        AdsObjekt user = AdsBinden(konto);
        if (user.gueltig() &&
            user.Get(QStringLiteral("sAMAccountName")).toString().compare(loginname.trimmed(), Qt::CaseInsensitive) == 0)
            return user;
        AdsFehlerLoeschen();
    }
    return AdsBinden(winntPfad(loginname, klasse));
}

// The privileged-group check of a group found by its account name: asked
// by the DN that look-up gave, so the name is not looked up a second time.
QString gruppeVerweigert(const AdsObjekt& gruppe)
{
    const QString dn = gruppe.DistinguishedName();
    return PrivilegierteGruppeVerweigert(dn.isEmpty() ? gruppe.ADsPath() : QStringLiteral("LDAP://") + dn);
}

} // namespace

QString AngemeldeteDomaene()
{
    return AdsSystemInformation().DomainShortName;
}

bool UserIstGruppenmitglied(const QString& loginname, AdsFehler* fehler)
{
    if (fehler)
        *fehler = {};
    auto scheitern = [fehler](const AdsFehler& f) {
        if (fehler)
            *fehler = f;
        return false;
    };
    const AdsSystemInfo info = AdsSystemInformation();
    Modul.Domaene = info.DomainShortName;
    if (loginname.trimmed().isEmpty() || info.DomainDN.isEmpty())
        return scheitern(AdsFehlerMachen(AdsHr::BenutzerFehlt, loginname));

    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + info.DomainDN +
                                    QStringLiteral(">;(&(objectClass=user)(sAMAccountName=") +
                                    FilterwertEscapen(loginname.trimmed(), false) +
                                    QStringLiteral("));objectSid,memberOf,primaryGroupID;subtree"));
    if (!e.ok())
        return scheitern(e.fehler);
    if (e.datensaetze.isEmpty())
        return scheitern(AdsFehlerMachen(AdsHr::BenutzerFehlt, loginname));
    const AdsDatensatz& user = e.datensaetze.first();
    const QString userSid = AdsSidAusWert(user.wert(QStringLiteral("objectSid")));
    // The user's own domain: its SID without the last part.
    const QString domaenenSid = userSid.isEmpty() ? info.DomainSid : userSid.section(u'-', 0, -2);

    return !AdminGruppeVon(domaenenSid, user.wert(QStringLiteral("primaryGroupID")).toLongLong(),
                           AdsTexteAusWert(user.wert(QStringLiteral("memberOf"))))
                .isEmpty();
}

QString AdminGruppeVon(const QString& domaenenSid, qint64 primaer, QStringList offen)
{
    auto istAdminSid = [&domaenenSid](const QString& sid) {
        if (sid == QLatin1String("S-1-5-32-544"))
            return true;
        const qint64 rid = AdsSidRid(sid);
        const QString domaene = sid.section(u'-', 0, -2);
        // Enterprise Admins live in the forest's root domain.
        return (rid == kRidDomaenenAdmins && domaene == domaenenSid) ||
               (rid == kRidOrganisationsAdmins && domaene.startsWith(QLatin1String("S-1-5-21-")));
    };
    if (primaer == kRidDomaenenAdmins || primaer == kRidOrganisationsAdmins)
        return QStringLiteral("primäre Gruppe ") + QString::number(primaer);

    // Every group the account belongs to, directly or through other groups.
    QSet<QString> gesehen;
    while (!offen.isEmpty()) {
        const QString dn = offen.takeFirst();
        if (gesehen.contains(dn.toLower()))
            continue;
        gesehen.insert(dn.toLower());
        AdsObjekt gruppe = AdsBinden(QStringLiteral("LDAP://") + dn);
        if (!gruppe.gueltig())
            continue;
        if (istAdminSid(AdsSidAusWert(gruppe.Get(QStringLiteral("objectSid")))))
            return QStringLiteral("Mitglied von ") + AdsDnErstesRdn(dn).section(u'=', 1);
        offen << AdsTexteAusWert(QVariant(gruppe.GetEx(QStringLiteral("memberOf"))));
    }
    return {};
}

QString UserZuGruppeHinzufuegen(const QString& loginname, const QString& gruppenname, const QString& konto,
                                const QString& gruppePfad)
{
    if (const QString f = namenFehler(loginname, gruppenname); !f.isEmpty())
        return f;
    domaeneSicherstellen();
    AdsObjekt user = kontoBinden(loginname, konto);
    AdsObjekt gruppe = kontoBinden(gruppenname, gruppePfad, QStringLiteral("group"));
    if (!gruppe.gueltig())
        return gruppe.Fehlertext();
    // No member is ever added to a privileged group, nor to one nested into it.
    if (const QString v = gruppeVerweigert(gruppe); !v.isEmpty())
        return v;
    if (!user.gueltig())
        return user.Fehlertext();
    if (gruppe.Add(user.ADsPath()))
        return QStringLiteral("OK");
    // The wanted state holds already: the user is a member.
    const qint32 nr = gruppe.Fehlernummer();
    if (nr == AdsHr::SchonMitglied || nr == AdsHr::WertVorhanden || nr == AdsHr::ObjektVorhanden)
        return QStringLiteral("OK");
    // A lost reply: the directory is asked whether the user is a member now.
    const QString text = gruppe.Fehlertext();
    AdsObjekt jetzt = AdsBinden(gruppe.ADsPath());
    const bool mitglied = jetzt.gueltig() && jetzt.IsMember(user.ADsPath());
    AdsFehlerLoeschen();
    return mitglied ? QStringLiteral("OK") : text;
}

QString Gruppenaufnahme::hinzufuegen(const QString& loginname, const QString& gruppenname, const QString& userDn)
{
    if (const QString f = namenFehler(loginname, gruppenname); !f.isEmpty())
        return f;
    domaeneSicherstellen();
    const QString schluessel = gruppenname.toLower();
    auto it = m_gruppen.find(schluessel);
    if (it == m_gruppen.end()) {
        Gruppe g{AdsBinden(winntPfad(gruppenname, QStringLiteral("group"))), -1, {}};
        if (g.objekt.gueltig()) {
            g.rid = gruppenRid(g.objekt);
            g.verweigert = gruppeVerweigert(g.objekt);
        }
        it = m_gruppen.insert(schluessel, g);
    }
    AdsObjekt& gruppe = it->objekt;
    if (!gruppe.gueltig())
        return gruppe.Fehlertext();
    if (!it->verweigert.isEmpty())
        return it->verweigert;
    constexpr qint64 DomaenenBenutzer = 513;
    if (!userDn.isEmpty() && it->rid != DomaenenBenutzer) {
        if (gruppe.PutEx(AdsPutEx::Anhaengen, QStringLiteral("member"), QVariantList{userDn}) && gruppe.SetInfo())
            return QStringLiteral("OK");
        m_gruppen.erase(it);
        return UserZuGruppeHinzufuegen(loginname, gruppenname);
    }
    AdsObjekt user = AdsBinden(winntPfad(loginname, QStringLiteral("user")));
    if (!user.gueltig())
        return user.Fehlertext();
    bool primaer = false;
    const qint64 primaergruppe = user.Get(QStringLiteral("primaryGroupID")).toLongLong(&primaer);
    user.FehlerLoeschen();
    if (primaer && it->rid > 0 && primaergruppe == it->rid)
        return QStringLiteral("OK");
    const QString dn = user.DistinguishedName();
    if (!dn.isEmpty() && gruppe.PutEx(AdsPutEx::Anhaengen, QStringLiteral("member"), QVariantList{dn}) &&
        gruppe.SetInfo())
        return QStringLiteral("OK");
    // Refused (already a member, or for another reason): the group is looked
    // up afresh next time, and the single call gives the answer.
    m_gruppen.erase(it);
    return UserZuGruppeHinzufuegen(loginname, gruppenname);
}

QString DomaenenBenutzerNichtEntfernbarText(const QString& gruppe)
{
    return QStringLiteral("Die Gruppe ") + gruppe +
           QStringLiteral(
               " ist die Standardgruppe aller Domänen-User; die Mitgliedschaft wird nicht entfernt!");
}

QString UserAusGruppeEntfernen(const QString& loginname, const QString& gruppenname, const QString& konto,
                               const QString& gruppePfad)
{
    if (const QString f = namenFehler(loginname, gruppenname); !f.isEmpty())
        return f;
    domaeneSicherstellen();
    AdsObjekt user = kontoBinden(loginname, konto);
    AdsObjekt gruppe = kontoBinden(gruppenname, gruppePfad, QStringLiteral("group"));
    if (!gruppe.gueltig())
        return gruppe.Fehlertext();
    // The domain users' group is recognised by its RID, the name only when
    // the SID cannot be read.
    const qint64 rid = gruppenRid(gruppe);
    if (rid == kRidDomaenenBenutzer || (rid < 0 && AdsBekannteRid(gruppenname) == kRidDomaenenBenutzer))
        return DomaenenBenutzerNichtEntfernbarText(gruppenname);
    if (!user.gueltig())
        return user.Fehlertext();
    const bool warMitglied = gruppe.IsMember(user.ADsPath());
    gruppe.FehlerLoeschen();
    if (gruppe.Remove(user.ADsPath()))
        return QStringLiteral("OK");
    // A lost reply: a member before that is none now was removed.
    const QString text = gruppe.Fehlertext();
    AdsObjekt jetzt = AdsBinden(gruppe.ADsPath());
    const bool entfernt =
        warMitglied && jetzt.gueltig() && !jetzt.IsMember(user.ADsPath()) && jetzt.Fehler().ok();
    AdsFehlerLoeschen();
    return entfernt ? QStringLiteral("OK") : text;
}

// ---------------------------------------------------------------- the run's class groups

namespace {

// The groups an LDAP search gave, by account name (lower case).
void gruppenEintragen(const AdsErgebnis& e, QHash<QString, Laufgruppen::Gruppe>& ziel)
{
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString pfad = d.text(QStringLiteral("ADsPath"));
        const AdsPfad p = AdsPfadZerlegen(pfad);
        const QString guid = GuidText(d.wert(QStringLiteral("objectGUID")));
        const QString sid = AdsSidAusWert(d.wert(QStringLiteral("objectSid")));
        if (p.art == AdsPfad::LdapObjekt && !guid.isEmpty())
            ziel.insert(d.text(QStringLiteral("sAMAccountName")).trimmed().toLower(),
                        {pfad, p.dn, guid, sid.isEmpty() ? -1 : AdsSidRid(sid)});
    }
}

AdsErgebnis gruppenSuchen(const QString& filterwert)
{
    return AdsSuchen(QLatin1Char('<') + DomaenenSuchbasis() +
                     QStringLiteral(">;(&(objectClass=group)(sAMAccountName=") + filterwert +
                     QStringLiteral("));ADsPath,sAMAccountName,objectGUID,objectSid;subtree"));
}

// The DN of the account: its LDAP path's (the run found it), else looked up.
QString kontoDn(const QString& loginname, const QString& konto, QString& fehler)
{
    if (const AdsPfad p = AdsPfadZerlegen(konto); p.art == AdsPfad::LdapObjekt && !p.dn.isEmpty())
        return p.dn;
    AdsObjekt u = kontoBinden(loginname, konto);
    if (!u.gueltig()) {
        fehler = u.Fehlertext();
        return {};
    }
    return u.DistinguishedName();
}

// Whether the account is a member of the group at `pfad` (after a change
// whose reply was lost).
bool istMitglied(const QString& pfad, const QString& dn)
{
    AdsObjekt g = AdsBinden(pfad);
    const bool ja = g.gueltig() && g.IsMember(AdsLdapPfad(AdsPfadZerlegen(pfad).server, dn));
    AdsFehlerLoeschen();
    return ja;
}

} // namespace

std::optional<Laufgruppen::Gruppe> Laufgruppen::gruppe(const QString& name)
{
    const QString schluessel = name.trimmed().toLower();
    if (schluessel.isEmpty())
        return std::nullopt;
    if (!m_alleGelesen && !m_praefix.trimmed().isEmpty()) {
        m_alleGelesen = true;
        gruppenEintragen(gruppenSuchen(FilterwertEscapen(m_praefix.trimmed(), false) + u'*'), m_gruppen);
    }
    if (const auto it = m_gruppen.constFind(schluessel); it != m_gruppen.cend())
        return *it;
    return nachschlagen(name);
}

std::optional<Laufgruppen::Gruppe> Laufgruppen::nachschlagen(const QString& name)
{
    const QString schluessel = name.trimmed().toLower();
    QHash<QString, Gruppe> gefunden;
    gruppenEintragen(gruppenSuchen(FilterwertEscapen(name.trimmed(), false)), gefunden);
    AdsFehlerLoeschen();
    const auto it = gefunden.constFind(schluessel);
    if (it == gefunden.cend())
        return std::nullopt;
    return *m_gruppen.insert(schluessel, *it);
}

std::optional<Laufgruppen::Gruppe> Laufgruppen::gebunden(const QString& name, AdsObjekt& objekt)
{
    for (int versuch = 0; versuch < 2; ++versuch) {
        const std::optional<Gruppe> g = gruppe(name);
        if (!g)
            break;
        objekt = AdsBinden(g->pfad);
        const bool gleich =
            objekt.gueltig() &&
            GuidText(objekt.Get(QStringLiteral("objectGUID"))).compare(g->guid, Qt::CaseInsensitive) == 0 &&
            objekt.Get(QStringLiteral("sAMAccountName")).toString().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        objekt.FehlerLoeschen();
        AdsFehlerLoeschen();
        if (gleich)
            return g;
        vergessen(name);
    }
    objekt = AdsObjekt();
    return std::nullopt;
}

void Laufgruppen::merken(const QString& name, const QString& pfad)
{
    const AdsPfad p = AdsPfadZerlegen(pfad);
    AdsObjekt o = AdsBinden(pfad);
    const QString guid = o.gueltig() ? GuidText(o.Get(QStringLiteral("objectGUID"))) : QString();
    const QString sid = o.gueltig() ? AdsSidAusWert(o.Get(QStringLiteral("objectSid"))) : QString();
    AdsFehlerLoeschen();
    if (p.art != AdsPfad::LdapObjekt || guid.isEmpty()) {
        vergessen(name);
        return;
    }
    m_gruppen.insert(name.trimmed().toLower(), {pfad, p.dn, guid, sid.isEmpty() ? -1 : AdsSidRid(sid)});
}

// The membership change at the group's remembered place. A group found
// again by its name (`guidVorher`, the GUID before, given) with another
// GUID is journalled first. None, with `r.text` set, when the change was
// not sent.
std::optional<AdsFehler> Laufgruppen::mitgliedAendern(Ergebnis& r, const QString& name, const QString& loginname,
                                                      const QString& konto, const Umzug& umzug,
                                                      const QString* guidVorher, AdsAenderung::Art art,
                                                      QString& dn)
{
    if (guidVorher && umzug && r.gruppe->guid.compare(*guidVorher, Qt::CaseInsensitive) != 0 &&
        !umzug(name, *r.gruppe)) {
        r.text = QStringLiteral("das Journal des Laufs konnte nicht geschrieben werden");
        return std::nullopt;
    }
    dn = kontoDn(loginname, konto, r.text);
    if (dn.isEmpty())
        return std::nullopt;
    AdsFehler f = AdsBackendAktuell()->aendern(AdsPfadZerlegen(r.gruppe->pfad).server, r.gruppe->dn,
                                               {AdsAenderung{art, QStringLiteral("member"), {dn}}});
    AdsFehlerLoeschen();
    return f;
}

Laufgruppen::Ergebnis Laufgruppen::aufnehmen(const QString& loginname, const QString& name, const QString& konto,
                                             const Ortsregel& ort, const Umzug& umzug)
{
    Ergebnis r;
    if (const QString f = namenFehler(loginname, name); !f.isEmpty()) {
        r.text = f;
        return r;
    }
    QString guidVorher;
    for (int versuch = 0; versuch < 2; ++versuch) {
        r.gruppe = gruppe(name);
        if (!r.gruppe) {
            r.text = GruppeNichtGefunden;
            return r;
        }
        // At its place, the group of that name and GUID, no protected one.
        bool woanders = false;
        const QString grund = KlassengruppeVerweigert(name, r.gruppe->pfad, r.gruppe->guid, &woanders);
        if (woanders && versuch == 0) {
            guidVorher = r.gruppe->guid;
            vergessen(name);
            continue;
        }
        if (!grund.isEmpty()) {
            r.text = grund;
            r.verweigert = true;
            return r;
        }
        if (ort)
            if (const QString q = ort(r.gruppe->pfad); !q.isEmpty()) {
                r.text = q;
                r.ort = true;
                return r;
            }
        QString dn;
        const std::optional<AdsFehler> fehler =
            mitgliedAendern(r, name, loginname, konto, umzug, versuch > 0 ? &guidVorher : nullptr,
                            AdsAenderung::Hinzufuegen, dn);
        if (!fehler)
            return r;
        const AdsFehler& f = *fehler;
        // The wanted state holds already: the account is a member.
        if (f.ok() || f.nummer == AdsHr::WertVorhanden || f.nummer == AdsHr::ObjektVorhanden ||
            f.nummer == AdsHr::SchonMitglied) {
            r.text = QStringLiteral("OK");
            return r;
        }
        // Gone from its place between the check and the change.
        if (f.nummer == AdsHr::KeinObjekt && versuch == 0) {
            guidVorher = r.gruppe->guid;
            vergessen(name);
            continue;
        }
        // A lost reply: the directory is asked whether it is a member now.
        r.text = istMitglied(r.gruppe->pfad, dn) ? QStringLiteral("OK") : f.text;
        return r;
    }
    return r;
}

Laufgruppen::Ergebnis Laufgruppen::entfernen(const QString& loginname, const QString& name, const QString& konto,
                                             const Umzug& umzug)
{
    Ergebnis r;
    if (const QString f = namenFehler(loginname, name); !f.isEmpty()) {
        r.text = f;
        return r;
    }
    QString guidVorher;
    for (int versuch = 0; versuch < 2; ++versuch) {
        r.gruppe = gruppe(name);
        if (!r.gruppe) {
            r.text = GruppeNichtGefunden;
            return r;
        }
        // The domain users' group, which every account keeps, by its RID.
        if (r.gruppe->rid == kRidDomaenenBenutzer ||
            (r.gruppe->rid < 0 && AdsBekannteRid(name) == kRidDomaenenBenutzer)) {
            r.text = DomaenenBenutzerNichtEntfernbarText(name);
            r.verweigert = true;
            return r;
        }
        QString dn;
        const std::optional<AdsFehler> fehler =
            mitgliedAendern(r, name, loginname, konto, umzug, versuch > 0 ? &guidVorher : nullptr,
                            AdsAenderung::Entfernen, dn);
        if (!fehler)
            return r;
        const AdsFehler& f = *fehler;
        if (f.ok()) {
            r.text = QStringLiteral("OK");
            return r;
        }
        // Moved or renamed meanwhile: looked up by its name once.
        if (f.nummer == AdsHr::KeinObjekt && versuch == 0) {
            guidVorher = r.gruppe->guid;
            vergessen(name);
            continue;
        }
        // A lost reply: not a member now is what was wanted.
        r.text = (f.nummer == AdsHr::AttributFehlt || f.nummer == AdsHr::NichtBereit ||
                  istMitglied(r.gruppe->pfad, dn))
                     ? f.text
                     : QStringLiteral("OK");
        return r;
    }
    return r;
}
