#pragma once
// Rules of the user editor that need no window: the home-share choice, the
// date labels, the account-expiry text and the country list.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class HomeFreigabe { Versteckt, Normal, Ohne };

// "$" in the path: a hidden share; a path of the form \\server\share (at most
// four parts when split at "\"): a normal share; anything longer: none.
HomeFreigabe HomeFreigabeAusPfad(const QString& home);

// A local date and time as a German system shows it: "dd.MM.yyyy" at
// midnight, else "dd.MM.yyyy HH:mm:ss".
QString DatumText(const QDateTime& lokal);
// The date text when the value is later than 01.01.1971, else "Nie".
QString DatumOderNie(const QDateTime& lokal);

// The last valid day shown for a stored expiry moment (UTC): the local date
// one day before. Empty for "never" (an invalid or zero value).
QString AblaufdatumAnzeigen(const QDateTime& ablaufUtc);
// The stored moment for a shown last day ("dd.MM.yyyy", whatever the
// locale): local midnight of the following day. Nothing when the text is no date.
std::optional<QDateTime> AblaufdatumAusText(const QString& text);

// The items of the country list file (Windows-1252, one "name;code" a line):
// "name - code" per line; lines without ";" are skipped. Empty when the file
// is missing.
QStringList LaenderlisteLesen(const QString& pfad);
