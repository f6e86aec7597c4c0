#pragma once
// Group membership of users through the domain's account names
// ("WinNT://domain/name,class"): the administrator test and joining or
// leaving a group.

#include "platform/adsi/ads.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// Domain of the logged-on user (NetBIOS name), as the system reports it.
QString AngemeldeteDomaene();

// Sets Modul.Domaene to the logged-on user's domain, then tells whether the
// user (login name) is an administrator: a member, directly or through
// nested groups, of the domain admins (RID 512), the enterprise admins
// (RID 519) or the built-in Administrators (S-1-5-32-544). Groups are
// recognised by their SID, never by their name. A failing search or a user
// not found gives false and, when `fehler` is given, the failure there (OK
// when the answer is sound).
bool UserIstGruppenmitglied(const QString& loginname, AdsFehler* fehler = nullptr);

// The administrators' group that makes an account an administrator, by SID:
// its primary group (RID 512 or 519) or a group it belongs to directly or
// through nested groups (`memberOf` the DNs of its own groups): the domain
// admins of `domaenenSid`, the enterprise admins or the built-in
// Administrators. "primäre Gruppe <rid>", "Mitglied von <name>" or empty.
QString AdminGruppeVon(const QString& domaenenSid, qint64 primaer, QStringList memberOf);

// Adds the user to the group (its account name). "OK", also when the user
// already is a member; otherwise the text of the last failure. A privileged
// group, or one nested into it, is refused with the reason of
// PrivilegierteGruppeVerweigert (this, Gruppenaufnahme and Laufgruppen are
// where members are added). A login or
// group name that no account may bear (KontonameZulaessig) is refused with
// its reason before any path is built, here and in the calls below. An empty
// Modul.Domaene is first set to the logged-on user's domain.
// `konto`: the account's LDAP path when the caller has found it already;
// it stands for the account when it bears that login name, so the account
// is not looked up by name again. `gruppePfad` likewise for the group.
[[nodiscard]] QString UserZuGruppeHinzufuegen(const QString& loginname, const QString& gruppe,
                                              const QString& konto = {}, const QString& gruppePfad = {});

// Adds many users to a few groups with the answers of UserZuGruppeHinzufuegen,
// each group looked up once: per membership the user is found by its account
// name and added with one change. A user whose primary group it is counts as
// a member; a change the directory refuses goes through
// UserZuGruppeHinzufuegen, whose answer is given.
class Gruppenaufnahme {
public:
    // userDn: the account's DN when the caller holds it (the user is then not
    // looked up; a primary group other than the domain users' one, which
    // every new account has, is then found through the refused change).
    QString hinzufuegen(const QString& loginname, const QString& gruppe, const QString& userDn = {});

private:
    struct Gruppe {
        AdsObjekt objekt;
        qint64 rid = -1;
        QString verweigert; // PrivilegierteGruppeVerweigert, asked once per group
    };
    // By group name in lower case; an invalid object: the lookup failed.
    QHash<QString, Gruppe> m_gruppen;
};

// Removes the user from the group: "OK" or the text of the last failure.
// The domain users' group (RID 513), which every account keeps, is refused.
// `konto` as above.
[[nodiscard]] QString UserAusGruppeEntfernen(const QString& loginname, const QString& gruppe,
                                             const QString& konto = {}, const QString& gruppePfad = {});

// Text the removal from the domain users' group gives.
QString DomaenenBenutzerNichtEntfernbarText(const QString& gruppe);

// The class groups of one run (the promotion, the comparison, a class move),
// shared by its pupils: each found by its exact account name once and
// remembered with its place (ADsPath, DN) and GUID. With a prefix, the first
// look-up reads every group of that prefix in one search. A name not found
// is asked again next time (a group made later is found then); a group the
// run makes is remembered where it made it.
//
// A membership is changed at the group's remembered place, after the class
// group rule (KlassengruppeVerweigert with name, place and GUID) and the
// caller's rule of where the run's class groups live. A group no longer
// there (moved, renamed or replaced by another client meanwhile) is looked
// up by its name once and the change made there, under the same rules.
class Laufgruppen {
public:
    struct Gruppe {
        QString pfad; // LDAP ADsPath
        QString dn;
        QString guid;
        qint64 rid = -1; // from its SID; -1 when not read
    };
    // The outcome of a change: "OK" or the reason; `verweigert` when the
    // class group rule refused the group, `ort` when the caller's place rule
    // did; `gruppe` the group the change was made at or refused for.
    struct Ergebnis {
        QString text;
        bool verweigert = false;
        bool ort = false;
        std::optional<Gruppe> gruppe;
        bool ok() const { return text == QLatin1String("OK"); }
    };
    // Empty when the group at `pfad` lies where the run's class groups live,
    // else the reason.
    using Ortsregel = std::function<QString(const QString& pfad)>;
    // Called before a change at a group other than the one remembered
    // before (found again by its name): false stops the change (its journal
    // could not be written).
    using Umzug = std::function<bool(const QString& name, const Gruppe& neu)>;

    explicit Laufgruppen(QString praefix = {}) : m_praefix(std::move(praefix)) {}

    std::optional<Gruppe> gruppe(const QString& name);
    // The group of that name bound where the run found it while the object
    // there is the one found (its GUID) and bears the name; otherwise looked
    // up by its name once and bound there. None (and an invalid object) when
    // there is no group of that name.
    std::optional<Gruppe> gebunden(const QString& name, AdsObjekt& objekt);
    // The group of that name looked up again at its next use.
    void vergessen(const QString& name) { m_gruppen.remove(name.trimmed().toLower()); }
    // A group the run made at `pfad`: remembered with its GUID read there.
    void merken(const QString& name, const QString& pfad);

    [[nodiscard]] Ergebnis aufnehmen(const QString& loginname, const QString& name, const QString& konto,
                                     const Ortsregel& ort = {}, const Umzug& umzug = {});
    // The removal needs no rule but the domain users' group's (never left).
    // A group of that name that does not exist gives "Gruppe nicht gefunden".
    [[nodiscard]] Ergebnis entfernen(const QString& loginname, const QString& name, const QString& konto,
                                     const Umzug& umzug = {});

private:
    std::optional<Gruppe> nachschlagen(const QString& name);
    std::optional<AdsFehler> mitgliedAendern(Ergebnis& r, const QString& name, const QString& loginname,
                                             const QString& konto, const Umzug& umzug, const QString* guidVorher,
                                             AdsAenderung::Art art, QString& dn);

    QString m_praefix;
    bool m_alleGelesen = false;
    QHash<QString, Gruppe> m_gruppen;
};
