#pragma once
// Shares of the file servers: create (with Everyone given full share access),
// delete, find the local folder behind a share, count a server's shares and
// shared printers.

#include <QString>
#include <optional>

class Freigabenstand;

// Creates the share. A missing (null) argument is not given; a missing server
// is the computer the program runs on; a missing maximum is set to -1 (no
// limit) in the caller's variable. Result: "OK"; the number the creation
// returned (22: the name is in use by a share of the same folder, whose
// description and limit are then updated); empty when the server did not
// answer; an error text beginning with "FEHLER! Freigabe " when the share was
// created (or is the folder's own) but Everyone's share access could not be
// granted (FreigabeOhneRecht); or an error text beginning with "FEHLER!" when
// the name is in use by a share of another folder or by one of the system's
// own shares (IstSystemfreigabe); that share is left as it is.
// `vorhanden`: whether a share of the name is there, as the caller read it
// just before (not asked again); unknown, the server (or `stand`) is asked.
// With `stand` (a kept listing, Freigabenstand) the share made or kept goes
// into the listing; a name the server refuses as taken is judged on the
// server's listing read afresh.
[[nodiscard]] QString FreigabeAnlegen(const std::optional<QString>& server,
                                      const std::optional<QString>& pfad, const std::optional<QString>& name,
                                      const std::optional<QString>& zugriff,
                                      const std::optional<QString>& beschreibung,
                                      std::optional<int>& maxBenutzer,
                                      const std::optional<QString>& passwort = std::nullopt,
                                      const std::optional<int>& typ = std::nullopt,
                                      std::optional<bool> vorhanden = std::nullopt,
                                      Freigabenstand* stand = nullptr);

// The result of FreigabeAnlegen names a share that stands but lacks
// Everyone's share access.
bool FreigabeOhneRecht(const QString& ergebnis);

// True for the shares the system keeps (ADMIN$, IPC$, the drive shares C$,
// D$ …, NETLOGON, SYSVOL, print$), whatever the letter case.
bool IstSystemfreigabe(const QString& name);

// Deletes the share: 0 when deleted, -1 when the server does not answer or
// has no share of that name, 2 (access denied) for a system share, which is
// never deleted; another number as the server returned it. With `stand`
// (a kept listing, Freigabenstand) the share deleted leaves the listing;
// after any other answer the server is listed afresh at the next use.
[[nodiscard]] int FreigabeLoeschen(const QString& name, const QString& server, Freigabenstand* stand = nullptr);

// The share's local folder on the server ("D:\Homes"), or empty (with a
// debug-log line) when the share cannot be read.
QString FreigabeLokalerPfad(const QString& name, const QString& server);

// The share's local folder on the server; ok is false (and the result empty)
// when the share cannot be read.
QString FreigabePfad(const QString& name, const QString& domaene, const QString& server, bool* ok = nullptr);

// Number of the server's file shares (hidden ones, ending in "$", only when
// asked); 0 when the server does not answer.
int FreigabenLesen(const QString& server, bool versteckteMitzaehlen);

// Number of the server's shared printers; 0 when the server does not answer.
int DruckerfreigabenLesen(const QString& server);
