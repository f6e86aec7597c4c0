#pragma once
// One account's disk-quota entry on a volume of the computer the program runs
// on, read and written through the file-server layer. No window: the one-user
// quota window, the single-user creation and the user editor's quota page
// share these routines.

#include "platform/fileserver/dateiserver.h"

#include <QString>
#include <optional>

// The volume root of a drive text: its first character and ":\" ("c: [System]"
// gives "c:\", "D:" gives "D:\"); empty when the text does not begin with a letter.
QString QuotaVolumeWurzel(const QString& laufwerk);
// A drive letter with its colon and nothing else ("C:", "d:").
bool QuotaLaufwerkGueltig(const QString& text);

// MB as bytes (MB x 1,048,576, no rounding).
double QuotaBytesAusMB(double mb);

// The account's entry on the volume (root "c:\", "c:" or "c"); the logon
// name as the entries list shows it ("SCHULE\name") or a bare login. Nothing,
// with the error, when the volume or the entry cannot be read.
std::optional<QuotaEintrag> QuotaBenutzerLesen(const QString& wurzel, const QString& anmeldename,
                                               DateiErgebnis* fehler = nullptr);

// Sets limit and warning level (bytes; KeinQuotaLimit for none) of the
// account's entry. Without `anlegen` an account without an entry is an error
// and nothing is added; with it the account gets its entry first.
DateiErgebnis QuotaBenutzerSetzen(const QString& wurzel, const QString& anmeldename, double limit, double warnung,
                                  bool anlegen = false);
