#pragma once
// What the computer windows do in the directory, without a window: the
// domain's computers by their account names, the domain controllers of the
// forest, the default container for computers and a new computer account.

#include "platform/adsi/ads.h"

#include <QString>
#include <QStringList>

#include <functional>

// The computers of the domain ("WinNT://" + domain, class "Computer"): each
// computer's name without the "$" of its account, in the order the directory
// gives them. `jeRechner` runs after each one with the count so far and the
// name. Empty when the domain cannot be bound or listed.
QStringList DomaenenRechnerLesen(const QString& domaene,
                                 const std::function<void(int, const QString&)>& jeRechner = {});

// The domain controllers of the forest: the servers that hold an NTDS
// settings object (nTDSDSA) in the configuration partition, each by its
// server object's name ("DC01"), in the order of the search. A record whose
// objects cannot be bound is passed over. When the search cannot run at all
// the list is empty and `fehler`, when given, holds the cause.
QStringList DomaenencontrollerSuchen(AdsFehler* fehler = nullptr);

// "LDAP://cn=Computers," + the defaultNamingContext read from
// "LDAP://" + domain + "/RootDSE" (the RootDSE of the default server when the
// domain is empty); empty when that cannot be read.
QString StandardRechnerContainer(const QString& domaene);

// userAccountControl of a new computer account: a workstation trust account
// that needs no password (0x1020).
constexpr int RechnerkontoUac = AdsUac::ArbeitsstationKonto | AdsUac::KeinPasswortNoetig;

// Creates the computer account `name` (used as given) in the container:
// relative name "cn=" + the name escaped for a DN, sAMAccountName name + "$",
// userAccountControl 4128, description and location as given when they are
// not blank. Stops at the first failing step and gives its error.
AdsFehler RechnerkontoAnlegen(const QString& containerPfad, const QString& name, const QString& beschreibung,
                              const QString& standort);
