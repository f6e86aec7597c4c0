#pragma once
// Writes a value the embedded directory keeps for itself, as a domain
// controller does at a logon (lastLogon, lastLogonTimestamp, whenCreated):
// for tests and demo data. Refused when the embedded directory is not the
// current backend.

#include "platform/adsi/ads.h"

#include <QString>
#include <QVariant>

AdsFehler AdsEingebettetSystemwertSetzen(const QString& dn, const QString& attribut, const QVariant& wert);
