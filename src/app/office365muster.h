#pragma once
// The five Office 365 pairs of the import settings and the user editor: the
// names of their controls, their configuration lines, captions, the patterns
// as designed, the default patterns and the texts of their questions and
// help. No window here.

#include <QList>
#include <QString>

// The routing domain behind "<Domain>." in the targetAddress patterns, and the
// example domains of the hints and help texts: neutral names of ours.
extern const QString Office365Routingdomaene; // "mail.schule.de"
extern const QString Office365BeispielLokal;   // "schule.local"
extern const QString Office365BeispielDomaene; // "schule.de"

// One Office 365 pair: names of its controls, its configuration lines, its
// caption, the pattern as designed and the default pattern, and the texts of
// its default question and its help.
struct Office365Paar {
    const char* kasten;
    int kastenZeile;
    const char* feld;
    int feldZeile;
    const char* hilfeKnopf;
    const char* vorgabeKnopf;
    QString beschriftung;
    QString entwurf;
    QString vorgabe;
    QString vorgabeTitel;
    // The end of the question when the field is filled.
    QString ersetzenSchluss;
    QString hilfeTitel;
    QString hilfeText;
};
// proxyAddresses, targetAddress, mailNickname, mail, userPrincipalName.
const QList<Office365Paar>& Office365Paare();
// The preferred language of the bulk window (no configuration lines: 0).
const Office365Paar& Office365Sprache();
// The line of the master box "chkOffice365_aktivieren".
constexpr int Office365SchalterZeile = 131;
