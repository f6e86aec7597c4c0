#pragma once
// The domain's password policy as its root entry holds it, and whether a
// password meets it, so a run can say so before it creates any account.

#include <QString>

struct KennwortRichtlinie {
    bool gelesen = false; // the root entry could be read
    int minLaenge = 0;    // minPwdLength
    bool komplex = false; // bit 1 of pwdProperties
};

// The policy of the domain of the current connection.
KennwortRichtlinie KennwortRichtlinieLesen();

// Empty when `passwort` meets the policy; otherwise the reason. Complexity is
// the domain's rule: three of upper-case letters, lower-case letters, digits
// and other characters, and not the account name (of three characters or
// more) within it.
QString KennwortRichtlinieFehler(const QString& passwort, const QString& login, const KennwortRichtlinie& r);

// The length preset for generated passwords: `vorgabe`, or the policy's
// minimum when that is larger.
int KennwortVorgabelaenge(int vorgabe, const KennwortRichtlinie& r);

// The policy in words, e.g. "mindestens 8 Zeichen, komplex".
QString KennwortRichtlinieText(const KennwortRichtlinie& r);
