#pragma once
// Login names of new pupils: composition by scheme or pattern, transliteration,
// cleaning, the 20-character rule, the check against what the directory
// accepts, and the renaming of duplicated logins in the plan records.

#include <QString>

// Schemes 1 to 11 are fixed forms of first name V, last name N and class K
// (1 V.N, 2 N.V, 3 VN, 4 NV, 5 V+N1, 6 N+V1, 7 KN+V1, 8 KNV, 9 N+V1+K, 10 NVK,
// 11 V1+N); 12 evaluates `muster` with LoginnameTeil; any other gives "".
// No cleaning, no change of case.
QString LoginnameBilden(const QString& vorname, const QString& nachname, const QString& klasse, int schema,
                        const QString& muster, const QString& geboren);

// Evaluates a pattern such as "[V3].[N*]-[J2]": "[" letter count-digit "]"
// takes the first count characters (0, "*" or too many: all) of N, V, K,
// T (day), M (month) or J (year, count 4 or 2); other characters are copied,
// a stray "]" is dropped. `geboren` is "dd.MM.yyyy".
QString LoginnameTeil(const QString& nachname, const QString& vorname, const QString& klasse,
                      const QString& muster, const QString& geboren);

// Umlauts, ß and accented Latin letters become plain letters (Ä -> Ae, ß -> ss,
// é -> e, Æ -> AE, …); then every other Latin letter is folded to its base
// letter (ş -> s, ı -> i, ł -> l, ễ -> e, þ -> th); other characters stay.
QString Umlaute_ersetzen(const QString& text);

// Empty when the login holds ASCII only; otherwise a message naming the first
// letter outside it.
QString LoginnameAsciiFehler(const QString& login);

// The stem followed by the number in decimal, the stem cut so that the
// whole stays within the directory's 20 characters.
QString LoginMitNummer(const QString& stamm, int nummer);

// Removes every \ / * ? : $ % and apostrophe.
QString Sonderzeichen_entfernen(const QString& text);

// Counts the plan records 1 to `Modul.UserAuswahlAnzahl` whose login, cut to
// 20 characters and trimmed, equals `login` exactly. From two on, each such
// record gets `login` less its last character plus a running number, and a
// line per rename goes into the debug log. Record i is `Modul.PlanEintraege[i - 1]`.
// Returns the count, which `Modul.ObjektZaehler` keeps too. The login is taken
// by value: callers pass a record's own field, which the renaming changes.
int DublettenUmbenennen(QString login);

// The login cut to the directory's 20 characters, without the dots and
// blanks the cut leaves at its end ("Baecker-Grosskreutz.Hannah" would end
// in "."): the directory refuses an account name ending with a dot.
QString LoginAufZwanzigZeichen(const QString& login);

// The cleaning options of the login-name step.
struct LoginnameRegeln {
    bool umlaute = false;        // Umlaute_ersetzen
    bool leerzeichen = false;    // remove every blank
    bool sonderzeichen = false;  // Sonderzeichen_entfernen, then "´" and "`"
    bool zwanzigZeichen = false; // keep the first 20 characters
};

// Applies the chosen options in this order: umlauts, blanks, special
// characters, cut to 20 characters.
QString LoginnameBereinigen(const QString& login, const LoginnameRegeln& regeln);

// A login longer than 20 characters: writes the warning lines into the run
// log `logdatei` (the debug log when empty) and, when `kuerzen` is set, the
// cut lines, and returns the login cut to 20 characters. Otherwise returns
// the login unchanged and writes nothing.
QString LoginnameLaengePruefen(const QString& login, bool kuerzen, const QString& logdatei);

// True when the name can be an account name (of a user or a group): not
// empty, no blank at either end and none of the characters an account name
// may not hold (" / \ [ ] : ; | = , + * ? < > @) nor control characters, so
// it cannot change a path ("WinNT://domain/name,class"), a name or a search
// built from it.
bool KontonameZulaessig(const QString& name);
// The reason a name is refused as an account name, naming it; empty when
// KontonameZulaessig holds.
QString KontonameFehler(const QString& name);

// Empty when the directory accepts the login as an account name; otherwise a
// message that says why not (empty, longer than 20 characters, a character
// the directory forbids, a control character, a character outside the
// program's code page, blanks at either end, only full stops and blanks).
QString LoginnameFehler(const QString& login);
