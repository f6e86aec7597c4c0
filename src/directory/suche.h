#pragma once
// Finding users and groups by name, counting objects below a container, the
// domain-controller test and the text helpers for distinguished names and
// ADsPaths. Every call opens its own search; nothing is kept between calls.

#include <QString>

// Result texts of the searches.
inline const QString UserNichtGefunden = QStringLiteral("User nicht gefunden");
inline const QString GruppeNichtGefunden = QStringLiteral("Gruppe nicht gefunden");

// ADsPath of the user whose sAMAccountName is `name` ("*" matches any text).
// "User nicht gefunden" without a hit. With several hits the user picks one in
// the choice list; leaving the list without a choice gives "User nicht
// gefunden". Writes one debug-log line per call.
QString FindUser(const QString& name);

// ADsPath of the last group whose sAMAccountName is `name` ("*" matches any
// text); "Gruppe nicht gefunden" without a hit. Logs nothing.
QString FindGroup(const QString& name);

// ADsPath of the last group with exactly this account name ("*" is no
// wildcard here); empty when there is none. With `fehler`: the error of a
// search that failed (then nothing proves there is none).
struct AdsFehler;
QString GruppeGenau(const QString& name, AdsFehler* fehler = nullptr);

// ADsPath of the first user with exactly this login name ("*" is no
// wildcard here); empty when there is none or the search fails.
QString UserADsPath(const QString& name);

// Name of the container holding the user, every "OU=" removed ("5a" for
// OU=5a, "CN=Users" for the users container); empty when not found.
QString OUvonUser(const QString& name);

// Name helpers (pure text): an escaped comma "\," survives the cut at ",".
// Value of the second naming part without its type prefix ("5a").
QString KlasseAusDN(const QString& dn);
// The naming parts after the first, without DC parts, joined by ",".
QString ContainerpfadAusDN(const QString& dnOderPfad);
// The first naming part of an ADsPath after "LDAP://" and a server name.
QString KlasseAusADsPath(const QString& adsPath);

// DNS name of the domain of that server ("d1.d2" for DC=d1,DC=d2); empty when
// its RootDSE cannot be read.
QString DomainDNSName(const QString& name);

// True when a domain controller (server object with NTDS settings in the
// configuration partition) has this name, compared trimmed and without case.
// False when the directory cannot be searched.
bool DomaenencontrollerSuchen(const QString& rechnername);

// Number of organizational units below the container (itself not counted)
// and number of user accounts of persons in and below it (computers not
// counted). An empty container counts 0 without a message; a search that
// cannot run is shown in a message box and counts 0. Never negative; the
// records found are also left in Modul.ObjektZaehler.
qint16 OU_Count_OUs(const QString& adsPath);
qint16 OU_Count_Users(const QString& adsPath);

// A name for an LDAP filter: every special character escaped; with
// `sternAlsPlatzhalter` a "*" stays the filter's wildcard.
QString FilterwertEscapen(const QString& wert, bool sternAlsPlatzhalter);
// A value for a quoted literal of the SQL dialect ('...'), matched exactly.
QString SqlWertEscapen(const QString& wert);
// The ADsPath of the domain root for searches over the whole domain (the last
// entry of the "LDAP:" namespace); empty when there is none.
QString DomaenenSuchbasis();
