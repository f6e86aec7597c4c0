#pragma once
// The class containers of a new school year.

#include "platform/adsi/ads.h"

#include <QList>
#include <QString>
#include <QStringList>

// Empty when `ou` is a class OU: an organizational unit of the school, not one
// of the domain's own containers (OU=Domain Controllers and every other object
// the directory marks as a critical system object or as not deletable);
// otherwise the reason. Decided by those marks, never by the name, so a
// school-year root directly below the domain (or the domain itself) offers
// only the school's OUs as classes.
QString KlassenOUVerweigert(const AdsObjekt& ou);
// Whether the object is one of the domain's own containers (CN=Users,
// OU=Domain Controllers, ...): marked critical or not deletable.
bool DomaenenContainer(const AdsObjekt& objekt);
inline bool IstKlassenOU(const AdsObjekt& ou)
{
    return KlassenOUVerweigert(ou).isEmpty();
}
// The classes below `wurzel`, in the directory's order, reached from the
// root through class OUs only. A class OU that holds class OUs and no account
// (OU=Unterstufe holding OU=5a) is a level, no class: the planner offers its
// classes, the runs make no class group for it. A class OU that holds
// accounts is a class with whatever OUs it holds (OU=AG inside OU=5a). The
// same class OUs as the account rules take (every container from the
// account's OU up to the root a class OU).
QList<AdsObjekt> KlassenOUsUnter(AdsObjekt& wurzel);

// Why `wurzel` cannot be a school year's root of class OUs: one of the
// domain's own containers (CN=Users, OU=Domain Controllers, ...), an object
// that is neither an OU nor the domain, or, with `mitKlassen`, one that holds
// no class OU. Empty when it can.
QString SchuljahrVerweigert(const AdsObjekt& wurzel, bool mitKlassen);

// Creates "OU=NEU" and "OU=AUS" in the new and the old school year's
// container and, in the new one, an OU of the same name at the same place for
// every class OU in the old one (its classes and the levels holding them,
// KlassenOUsUnter), each with a description and the date. An OU that
// exists already stays as it is. Ends with the message
// "Abgleich der Klassencontainer erfolgt!". Returns the ADsPaths of the OUs
// it made. Makes nothing, and says why, when the old year's container is no
// school year of class OUs or the new one is a container of the domain
// (SchuljahrVerweigert).
QStringList KlassenOUsAnlegen(const QString& altPfad, const QString& neuPfad);
