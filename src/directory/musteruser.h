#pragma once
// The template account whose logon hours the grids read and write: its
// lookup, its creation in CN=Users and the writing of its hours. No widgets.

#include "directory/kontoname.h"
#include "platform/adsi/ads.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Key in the user's secret store for the template account's password; the
// default applies while the key is not set.
inline const QString MusteruserKennwortSchluessel = QStringLiteral("Musteruser/Kennwort");
QString MusteruserKennwort();

// FindUser for a template name: "User nicht gefunden" for a name that is not
// allowed, without a search.
QString MusteruserSuchen(const QString& name);

// The account's stored logon hours through its WinNT path. False (with the
// error in `fehler`) when the account cannot be bound; true with an empty
// value when it has no hours stored (no limit). A bound account whose hours
// cannot be read gives true with the failure in `fehler`.
bool LoginHoursLesen(const QString& domaene, const QString& name, QByteArray& wert,
                     AdsFehler* fehler = nullptr);

// Creates the template account: a user object "cn=" + name (escaped) in
// CN=Users of the domain with that sAMAccountName and the template password,
// left disabled as the directory creates it. Nothing else is set. When the
// password cannot be set the half-made account is removed again. OK or the
// failure with its description; one debug-log line either way.
AdsFehler MusteruserAnlegen(const QString& name);

// The account names of the users in the WinNT container "WinNT://" + name:
// a domain, or a domain controller (whose accounts are the domain's). Only
// the names are fetched, in one paged search. Empty when the name cannot be
// bound or listed.
QStringList WinntUserListe(const QString& name);

// Writes the 21 bytes as "logonHours" of the object at the ADsPath (a
// missing value is written, not replaced). OK or the failure.
AdsFehler LogonHoursSchreiben(const QString& adsPath, const QByteArray& wert);
