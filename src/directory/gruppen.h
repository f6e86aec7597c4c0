#pragma once
// Group membership of users through the domain's account names
// ("WinNT://domain/name,class"): the administrator test and joining or
// leaving a group.

#include "platform/adsi/ads.h"

#include <QHash>
#include <QString>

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
// PrivilegierteGruppeVerweigert (this and Gruppenaufnahme are where members
// are added). A login or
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
