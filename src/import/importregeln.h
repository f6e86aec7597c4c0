#pragma once
// Rules of the import settings that need no window: how the password length,
// the quota numbers and the expiry date are read, and the quota check with
// its two messages. Numbers and dates are read by German rules whatever the
// machine's locale.

#include "core/importtextdatei.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The number a text starts with: blanks before it are passed over, then an
// optional sign, digits and an optional point with more digits; the first
// other character ends it. 0 when the text starts with no number.
double ZahlAmTextanfang(const QString& text);

// True when the length of generated passwords has to become "7": the number
// the text starts with is 0 (so also for an empty text or a word).
bool PasswortlaengeFehlt(const QString& text);

struct KennwortRichtlinie;
// A fixed or generated password of the import settings against the domain's
// policy: empty when it can meet it, otherwise the sentence why ("Das erzeugte
// Passwort erfüllt die Kennwortrichtlinie der Domäne nicht (...): ..."). `art`
// is "Fest" or a kind of PasswortGenerieren ("Komplex", "Alpha", "Zahlen",
// "Buchstaben"); birth dates are checked row by row by the run.
QString PasswortwahlRichtlinieFehler(const QString& art, const QString& laenge, const QString& festesPasswort,
                                     const KennwortRichtlinie& r);

// DatumDeutsch and IstKopfzeile: core/importtextdatei.h (the comparison
// reads its file by the same rules).

// Outcome of the quota check when the limit or the warning level is left;
// the numbers are read by GanzzahlAusText (importkonfiguration.h).
enum class QuotaBefund {
    InOrdnung,
    KeinePositiveZahl,   // the field left holds no whole number above 0
    WarnschwelleZuGross, // a number fails or the warning level is above the limit
};
// The check of the field left (its text in `verlassen`) against both texts.
QuotaBefund QuotaPruefen(const QString& verlassen, const QString& kontingent, const QString& warnschwelle);
QString QuotaMeldung(QuotaBefund befund);
