#pragma once
// The domain's password and lockout policies as the settings window shows and
// writes them: reading a number from a field's text, the units of the fields
// (counts, minutes, days) and the domain object they belong to. No window here.

#include "platform/adsi/ads.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Number at the start of a text: blanks, tabs and line ends anywhere are
// passed over, an optional sign, digits with one point as the decimal
// separator and an optional exponent; the first other character ends it.
// A text without a leading number gives 0.
double ZahlAmAnfang(const QString& text);
// A number rounded to a whole number, a half to the even neighbour.
qint64 GanzzahlGerundet(double wert);

// The six policies of the domain object, by property name, in the order the
// policy button writes them.
QStringList KontorichtlinienNamen();
// Field of a property ("txtMinPasswordLength", ...).
QString KontorichtlinieFeld(const QString& eigenschaft);

// What a field shows for a property's value: counts as they are, intervals in
// minutes, the maximum age in days rounded to one decimal place (never
// expiring, -1, shows as 0); decimals with a comma.
QString KontorichtlinieAnzeige(const QString& eigenschaft, qint64 wert);
// Value of a property from a field's text: counts as entered, minutes × 60,
// days × 86400. mitNieAblaufend: an age of 0 days becomes -1 (never expires).
qint64 KontorichtlinieWert(const QString& eigenschaft, const QString& text, bool mitNieAblaufend);

// Reads the policies of the domain object "WinNT://" + domaene. Properties the
// domain does not give are missing from the result; the error of the bind (or
// of the last property that failed) goes to fehler.
QMap<QString, qint64> KontorichtlinienLesen(const QString& domaene, AdsFehler* fehler = nullptr);
// Writes the given properties to the domain object "WinNT://" + domaene and
// commits them together; nothing reaches the domain unless the commit works.
AdsFehler KontorichtlinienSchreiben(const QString& domaene, const QMap<QString, qint64>& werte);
