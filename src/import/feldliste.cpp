/*
 * Fills the field table in Modul with the fixed target fields of the user import. The constant
 * table below supplies attribute and label, and its row order decides the position of each field.
 */
#include "import/feldliste.h"

#include "core/state.h"

#include <iterator>

namespace {

// Both texts are UTF-8 literals; the labels contain umlauts.
struct Feld {
    const char* attribut;
    const char* bezeichnung;
};

// Positions 5 and 42 both feed employeeID and 14 and 17 both
// logonWorkstation: the positions are fixed, so the pairs stay.
constexpr Feld kFelder[] = {
    {"cn", "Loginname"},
    {"userPassword", "Passwort"},
    {"sn", "Nachname"},
    {"givenName", "Vorname"},
    {"employeeID", "Geburtsdatum"},
    {"division", "Klasse/Gruppe"},
    {"OU", "OU"},
    {"distinguishedName", "LDAP-Name"},
    {"homeDirectory", "Home-Verzeichnis"},
    {"homeDrive", "Laufwerk Homedirectory"},
    {"profilePath", "Profilverzeichnis"},
    {"scriptPath", "Loginskript"},
    {"userPrincipalName", "UPN-Name"},
    {"logonWorkstation", "Login Workstations"},
    {"description", "Beschreibung"},
    {"maxStorage", "Max. Speicher"},
    {"logonWorkstation", "Login Workstations"},
    {"displayName", "Voller Name"},
    {"streetAddress", "Straße"},
    {"postalCode", "Postleitzahl"},
    {"l", "Ort"},
    {"st", "Staat"},
    {"c", "Länderkürzel"},
    {"telephoneNumber", "Telefon"},
    {"homePhone", "Telefon privat"},
    {"mobile", "Mobilfunk"},
    {"facsimileTelephoneNumber", "Faxnummer"},
    {"ipPhone", "IP-Telefon"},
    {"mail", "Email"},
    {"wwwHomePage", "Homepage"},
    {"initials", "Initialen"},
    {"physicalDeliveryOfficeName", "Büro"},
    {"info", "Telefon-Info"},
    {"pager", "Pager"},
    {"otherHomePhone", "weitere Telefonnr. privat"},
    {"otherMobile", "weitere Mobilfunknr."},
    {"url", "weitere URLs"},
    {"otherTelephone", "weitere Telefonnr."},
    {"department", "Abteilung"},
    {"company", "Firma"},
    {"title", "Position/Titel"},
    {"employeeID", "Mitarbeiternummer"},
    {"uid", "Posix UID"},
    {"gidNumber", "gidNumber"},
    {"uidNumber", "uidNumber"},
    {"Freigabename_Home", "Freigabename_Home"},
    {"targetAddress", "SMTP:targetAddress"},
    {"proxyAddresses", "SMTP:Proxy_Adresse"},
    {"mailNickname", "Mail_Nickname"},
};
// Stops the build when a row is added or lost, which would shift the fixed positions or the count.
// Swapped rows are not noticed.
static_assert(std::size(kFelder) == 49);

} // namespace

// Calling this again resets the column of every one of these entries to 0, so column assignments
// have to be made afterwards.
void BenutzerimportFelderSetzen()
{
    auto& m = Modul;
    for (int i = 0; i < int(std::size(kFelder)); ++i) {
        // Entries count from 1: row 0 ("cn") goes to entry 1, row 48 ("mailNickname") to entry 49.
        // Entry 0 is not touched.
        Feldzuordnung& f = m.Feldzuordnungen[std::size_t(i) + 1];
        f.Attribut = QString::fromUtf8(kFelder[i].attribut);
        f.Bezeichnung = QString::fromUtf8(kFelder[i].bezeichnung);
        f.Spalte = 0;
        // Mandatory is stored as -1 and optional as 0, so test for non-zero rather than for 1.
        f.Pflichtfeld = i == 0 ? qint16(-1) : qint16(0);
    }
    m.ZielfeldAnzahl = qint16(std::size(kFelder));
}
