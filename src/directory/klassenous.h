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
// The class OUs directly below `wurzel`, in the directory's order.
QList<AdsObjekt> KlassenOUsUnter(AdsObjekt& wurzel);

// Creates "OU=NEU" and "OU=AUS" in the new and the old school year's
// container and, in the new one, an OU of the same name for every class OU
// directly in the old one (IstKlassenOU), each with a description and the date. An OU that
// exists already stays as it is. Ends with the message
// "Abgleich der Klassencontainer erfolgt!". Returns the ADsPaths of the OUs
// it made.
QStringList KlassenOUsAnlegen(const QString& altPfad, const QString& neuPfad);
