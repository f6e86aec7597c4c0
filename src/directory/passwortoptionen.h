#pragma once
// Password options of one user: cannot change the password, the password
// never expires, must change the password at the next logon. Each writes one
// debug-log line when it succeeds.

#include "platform/adsi/ads.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The user cannot (verweigern) or can change the password: two explicit
// entries for Everyone and SELF on the extended right "Change Password" in
// the user's security descriptor, denying or allowing it, as the directory
// itself evaluates it. Writes "OK: ..." or "!!!FEHLER: ..." into the debug
// log; the failure is also returned. geschrieben (when given) receives the
// descriptor written.
AdsFehler PasswortKannNichtAendern(const QString& distinguishedName, const QString& loginname,
                                   bool verweigern, QByteArray* geschrieben = nullptr);

// Sets or clears the "password never expires" bit of the account's userFlags
// (all other bits kept). On failure nothing is logged and the error returned.
AdsFehler PasswortLaeuftNieAb(const QString& domaene, const QString& loginname, bool nieAblaufen);

// Sets whether the user must change the password at the next logon. On
// failure nothing is logged and the error returned.
AdsFehler PasswortMussGeaendertWerden(const QString& domaene, const QString& loginname, bool aendernMuss);

// The three options put into a bound account's property cache (LDAP or WinNT
// object) for one commit by the caller, together with its other changes:
// the same values the three functions above write. Clears the object's error
// first and reads the account when its cache is not loaded. Nothing is
// logged; on failure (the account cannot be read, its descriptor not
// changed) the error is returned and the caller drops the object's changes.
AdsFehler PasswortoptionenEintragen(AdsObjekt& user, bool kannNichtAendern, bool nieAblaufen,
                                    bool aendernMuss);
enum class Passwortoption { KannNichtAendern, LaeuftNieAb, MussAendern };
// The debug-log line the option's function above writes when it has succeeded.
void PasswortoptionErfolgLoggen(Passwortoption option, const QString& loginname);

// The security-descriptor rule on its own (self-relative binary form): the
// descriptor with the Everyone and SELF entries for "Change Password" denying
// or allowing it, every other entry kept, denies first. Empty when the value
// is no valid descriptor or has no access list (which must not be replaced).
QByteArray PasswortAendernRegelEintragen(const QByteArray& sicherheitsbeschreibung, bool verweigern);
// Whether such a descriptor denies Everyone or SELF to change the password;
// nothing when the value cannot be read.
std::optional<bool> PasswortAendernVerweigert(const QByteArray& sicherheitsbeschreibung);
// Whether the descriptor already says what the rule above writes: one
// explicit entry each for Everyone and SELF on "Change Password", denying
// (before any explicit allowing entry) or allowing it. Then it need not be
// written again.
bool PasswortAendernRegelErfuellt(const QByteArray& sicherheitsbeschreibung, bool verweigern);
// The descriptor for the add of a further account made like the one the
// descriptor belongs to: the rule applied, the inherited entries left out
// (the directory gives each new object those of its own container). Empty
// when the value is no valid descriptor.
QByteArray PasswortAendernVorlage(const QByteArray& sicherheitsbeschreibung, bool verweigern);
