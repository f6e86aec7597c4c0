#pragma once
// The six condition dialogs of the logon-script wizard as one table: three
// for the drive mappings of step 2, three for the printers of step 3, each
// storing a condition text ("Gruppe = ", "Rechnername enthält = " or "OU = "
// followed by the input in capitals) in the "Bedingung" column of the row
// selected in its step's list. And the text rules the dialogs follow,
// without widgets.

#include <QList>
#include <QString>

struct Bedingungsdialog {
    const char* fenster;    // the window name
    int schritt;            // 2: drive mappings, 3: printers
    const char* titel;      // the window caption
    const char* kopfName;   // "lblHeader" or "Label6"
    const char* kopf;       // its text
    const char* eingabe;    // "txtGruppenname", "txtRechnername" or "txtOU"
    QString praefix;        // the condition's prefix
    const char* anleitung;  // Label1
    const char* beispiel;   // Label2 ("Beispiel:"), empty in the group dialogs
    const char* hilfe1;     // Label3
    const char* hilfe2;     // Label4
    const char* leer;       // message for an empty input
    const char* keineZeile; // message when no row of the list is selected
};

// The six dialogs, printers first.
const QList<Bedingungsdialog>& Bedingungsdialoge();
// The dialog of that window name; nullptr when there is none.
const Bedingungsdialog* BedingungsdialogVon(const QString& fenster);
// The name of the label that names the chosen row: "lblDrucker" in the
// printer dialogs, "lblFreigabe" in the share dialogs.
QString ZeilenlabelName(const Bedingungsdialog& d);

// The condition text: the prefix followed by the input in capitals, its
// blanks kept (an input of blanks only is refused before).
QString BedingungstextBilden(const QString& praefix, const QString& eingabe);
// The container the picker chose, in the form the script's Parent gives at
// logon: "LDAP://" and the distinguished name, without a server part
// ("LDAP://dc01/OU=5a,…" becomes "LDAP://OU=5a,…"). A text that does not
// begin with "LDAP://" stays as it is.
QString OUPfadAusAuswahl(const QString& pfad);
