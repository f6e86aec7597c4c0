#pragma once
// One rule for privileged groups and protected objects, asked of the
// directory: every place that adds a member to a group, and every undo or run
// that changes an object it read from a file, asks here first.
//
// A group is privileged when it is one of the administrators' and operators'
// groups (recognised by SID, never by name, so German and English domains
// alike), carries adminCount=1, or is nested into such a group; nesting is
// found with the directory's in-chain match (member:1.2.840.113556.1.4.1941:=),
// which the embedded domain evaluates too.

#include <QString>

#include <memory>

// Empty when a member may be added to `gruppe` (ADsPath or DN; a WinNT path or
// a bare account name is looked up by its account name); otherwise the reason:
// the group is privileged (PrivilegierteGruppenSid, or any group with
// adminCount=1) or nested into one. A group that cannot be found or checked
// is refused too. Every path that adds a member asks this.
QString PrivilegierteGruppeVerweigert(const QString& gruppe);

// Whether a result text (of PrivilegierteGruppeVerweigert, or of an add that
// passed it on) is such a refusal.
bool IstPrivilegierteGruppeVerweigert(const QString& ergebnis);

// Empty when `objekt` (ADsPath or DN of a user, group or OU; a WinNT path or
// bare account name as above) is an ordinary object an undo or run may
// change; otherwise the reason: adminCount set, a well-known account or group
// (RID < 1000, builtin S-1-5-32-*, critical system object), or (user/group) a
// member of a privileged group directly, as its primary group or through
// nesting, or a privileged group itself.
QString GeschuetztesObjekt(const QString& objekt);

// The domain's groups read once for a run (the comparison and the promotion
// and their undos hold one while they run): while one is open, the check of
// an account in GeschuetztesObjekt matches the account's own groups, read
// with it (its logon token and its direct groups), against the groups
// privileged, marked with adminCount or nested into such a group as the
// directory had them at the run's first check, instead of searching the
// domain for each account. An account in a group the run did not read (made
// during the run, or of another domain) is checked by the search as before;
// a group made privileged during the run counts from the next run on, for
// the run and its undo alike. The read belongs to the object and goes with
// it: a run opened while another is open reads the groups anew and is the
// one asked until it closes; no run ever sees another's read.
class PrivilegierteGruppenJeLauf {
public:
    PrivilegierteGruppenJeLauf();
    ~PrivilegierteGruppenJeLauf();
    PrivilegierteGruppenJeLauf(const PrivilegierteGruppenJeLauf&) = delete;
    PrivilegierteGruppenJeLauf& operator=(const PrivilegierteGruppenJeLauf&) = delete;

    // The groups this run read (at its first check of an account).
    struct Laufgruppen;
    Laufgruppen& gruppen() { return *m_gruppen; }

private:
    std::unique_ptr<Laufgruppen> m_gruppen;
};

// Whether a SID is one of the privileged groups: the domain's RIDs 512
// (Domain Admins), 516 (Domain Controllers), 518 (Schema Admins), 519
// (Enterprise Admins), 520 (Group Policy Creator Owners), 521 (Read-only
// Domain Controllers), 526 (Key Admins), 527 (Enterprise Key Admins), and
// the builtin S-1-5-32-544 (Administrators), 548, 549, 550, 551 (Account,
// Server, Print, Backup Operators), 552 (Replicator). adminCount and nesting
// are not looked at here.
bool PrivilegierteGruppenSid(const QString& sid);

// Empty when a group of the account name `name` may serve as a pupil's class
// group (the runs make it, fill it and move it); otherwise the reason: the
// name of a well-known group, or an existing group of that name that
// GeschuetztesObjekt protects (well-known, adminCount, privileged or nested
// into a privileged group). A group that cannot be looked up is refused.
QString KlassengruppeVerweigert(const QString& name);

// The same rule for the group found at `pfad` (ADsPath or DN) as the class
// group `name`: empty when the object there is a group bearing that account
// name (and, with `guid`, the object of that GUID) that GeschuetztesObjekt
// does not protect; otherwise the reason, naming the group. `woanders` is
// set when the reason is only that the group is not (any more) there: none
// at that place, another account name, another object.
QString KlassengruppeVerweigert(const QString& name, const QString& pfad, const QString& guid = {},
                                bool* woanders = nullptr);
