/*
 * Holds the texts and names of the condition dialogs as data, so that one window class can serve
 * them all, and the text rules for their input. An opener looks up its entry with
 * BedingungsdialogVon, and the window builds itself from it. On acceptance BedingungstextBilden
 * makes the text for the list, while OUPfadAusAuswahl first brings a picked OU into the stored
 * form.
 */
#include "logonscripts/bedingungen.h"

#include "logonscripts/netzlaufwerke.h"

// The table is built at the first call and lives until the program ends, so references and
// pointers into it remain valid.
const QList<Bedingungsdialog>& Bedingungsdialoge()
{
    static const char* const DruckerFehlt =
        "Bitte erst den gewünschten Drucker zur Liste hinzufügen und auswählen!";
    static const char* const FreigabeFehlt =
        "Bitte erst die gewünschte Freigabe zur Liste hinzufügen und auswählen!";
    // The values follow the field order of Bedingungsdialog. Most fields are plain strings, so a
    // swapped pair would compile and show up only in the window. An unused text must be "" and not
    // nullptr, because the window reads the first character of beispiel.
    static const QList<Bedingungsdialog> t = {
        {"frmLoginskriptBedingung_Drucker_Gruppe", 3, "Drucker nach Bedingung verknüpfen", "lblHeader",
         "Verknüpfung nach Gruppenmitgliedschaft", "txtGruppenname", BedingungGruppe,
         "Der gewählte Netzdrucker wird verknüpft, wenn der User Mitglied in der folgenden Gruppe ist:", "",
         "Der Drucker wird nur für Mitglieder der eingetragenen Gruppe verknüpft.",
         "Die Gruppe ohne LDAP-Pfad mit ihrem einfachen Namen (WinNT) eintragen, z. B. Lehrer",
         "Gruppennamen erfassen!", DruckerFehlt},
        {"frmLoginskriptBedingung_Drucker_Rechnername", 3, "Drucker nach Bedingung verknüpfen", "Label6",
         "Verknüpfung nach Rechnername", "txtRechnername", BedingungRechnername,
         "Der gewählte Netzdrucker wird verknüpft, wenn der Rechnername, an dem der User beim Login "
         "arbeitet,  den folgenden Text enthält:",
         "Beispiel:", "Die Rechner im Computerraum 12 heißen R12-PC01, R12-PC02, R12-PC03 …",
         "Mit dem Text R12- wird der Standarddrucker des Raums an jedem Rechner verknüpft, dessen Name R12- "
         "enthält.",
         "Teil des Rechnernamens erfassen!", DruckerFehlt},
        {"frmLoginskriptBedingung_Drucker_OU", 3, "Drucker nach Bedingung verknüpfen", "Label6",
         "Verknüpfung nach Rechner-OU", "txtOU", BedingungOU,
         "Der gewählte Netzdrucker wird verknüpft, wenn der Rechner in folgender OU ist:", "Beispiel:",
         "Der Drucker wird nur verknüpft, wenn der Rechner in der angegebenen OU ist. Die OU mit dem "
         "vollständigen LDAP-Namen eintragen:",
         "LDAP://OU=Lehrerzimmer,OU=Rechner,DC=schule,DC=local", "OU erfassen!", DruckerFehlt},
        {"frmLoginskriptBedingung_Freigabe_Gruppe", 2, "Ordnerfreigabe nach Bedingung verknüpfen", "Label6",
         "Verknüpfung nach Gruppenmitgliedschaft", "txtGruppenname", BedingungGruppe,
         "Dier gewählte Netz-Freigabe wird verknüpft, wenn der User Mitglied in der folgenden Gruppe ist:",
         "", "Die Freigabe wird nur für Mitglieder der eingetragenen Gruppe verknüpft.",
         "Die Gruppe ohne LDAP-Pfad mit ihrem einfachen Namen (WinNT) eintragen, z. B. Lehrer",
         "Gruppennamen erfassen!", FreigabeFehlt},
        {"frmLoginskriptBedingung_Freigabe_Rechnername", 2, "Bedingte Verknüpfung mit Ordner-Freigabe",
         "Label6", "Bedingte Verknüpfung nach Rechnername", "txtRechnername", BedingungRechnername,
         "Die gewählte Freigabe wird verknüpft, wenn der Rechnername, an dem der User beim Login arbeitet,  "
         "den folgenden Text enthält:",
         "Beispiel:", "Die Rechner im Computerraum 12 heißen R12-PC01, R12-PC02, R12-PC03 …",
         "Mit dem Text R12- wird die Freigabe des Raums an jedem Rechner verknüpft, dessen Name R12- "
         "enthält.",
         "Teil des Rechnernamens erfassen!", FreigabeFehlt},
        {"frmLoginskriptBedingung_Freigabe_OU", 2, "Bedingte Verknüpfung mit Ordner-Freigabe", "Label6",
         "Verknüpfung nach User-OU", "txtOU", BedingungOU,
         "Die gewählte Freigabe wird verknüpft, wenn der anmeldende User in folgender OU ist:", "Beispiel:",
         "Die Freigabe wird nur verknüpft, wenn der User in der angegebenen OU ist. Die OU mit dem "
         "vollständigen LDAP-Namen eintragen:",
         "LDAP://OU=Lehrer,OU=Benutzer,DC=schule,DC=local", "OU erfassen!", FreigabeFehlt},
    };
    return t;
}

// The name must match exactly, letter case included. The pointer leads into the static table and
// must not be deleted.
const Bedingungsdialog* BedingungsdialogVon(const QString& fenster)
{
    for (const Bedingungsdialog& d : Bedingungsdialoge())
        if (fenster == QLatin1String(d.fenster))
            return &d;
    return nullptr;
}

// The window's constructor makes the same choice on its own. If the two differ,
// BedingungsdialogOeffnen does not find the label and the sample path stays in it.
QString ZeilenlabelName(const Bedingungsdialog& d)
{
    return d.schritt == 3 ? QStringLiteral("lblDrucker") : QStringLiteral("lblFreigabe");
}

// Only the input is raised, the prefix keeps its letter case: "Gruppe = " and "Lehrer" give
// "Gruppe = LEHRER".
QString BedingungstextBilden(const QString& praefix, const QString& eingabe)
{
    return praefix + eingabe.toUpper();
}

QString OUPfadAusAuswahl(const QString& pfad)
{
    const QString ldap = QStringLiteral("LDAP://");
    if (!pfad.startsWith(ldap, Qt::CaseInsensitive))
        return pfad;
    QString rest = pfad.mid(ldap.size());
    // A server part ends at the first "/" before any "=" of the name.
    const qsizetype schraeg = rest.indexOf(u'/');
    const qsizetype gleich = rest.indexOf(u'=');
    // In "dc01/OU=5a" the slash at 4 comes before the "=" at 7, so "dc01/" is cut off. In
    // "OU=5a/b" the slash at 5 follows the "=" at 2, belongs to the name and stays. Without an
    // "=", the part up to the first slash counts as the server.
    if (schraeg >= 0 && (gleich < 0 || schraeg < gleich))
        rest = rest.mid(schraeg + 1);
    return ldap + rest;
}
