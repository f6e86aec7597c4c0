#pragma once
// The connection to a real domain controller as the user set it up: server,
// domain root, bind name and CA file in the per-user program settings
// (section "Verbindung"). The password is never written anywhere: it is asked
// once per program start through LdapKennwortAbfrage and kept in memory.

#include "platform/adsi/ads.h"
#include "platform/ldap/ldapverbindung.h"

#include <QString>
#include <memory>

// The program settings file of the user (INI); tests point it elsewhere.
// Empty: the standard place (organisation and application "Kavrilon").
void LdapEinstellungsdateiSetzen(const QString& pfad);
QString LdapEinstellungsdatei();

// Reads the section "Verbindung": Server, Basis, Anmeldename, CADatei,
// StartTLS, Zeitlimit. gesetzt is false when no server is entered (then the
// embedded domain is used).
LdapEinstellung LdapEinstellungLesen(bool* gesetzt = nullptr);
// Writes the section (never a password).
bool LdapEinstellungSchreiben(const LdapEinstellung& einstellung);

// Asks the user for the bind password. The windows layer installs one at
// start, tests a scripted one.
class LdapKennwortAbfrage {
public:
    virtual ~LdapKennwortAbfrage() = default;
    // hinweis says why it is asked again (empty the first time). Returns
    // false when the user cancelled.
    virtual bool abfragen(const QString& server, const QString& anmeldename, const QString& hinweis,
                          QString& kennwort) = 0;
};
// The caller keeps ownership; nullptr: none (then no password can be had).
void LdapKennwortAbfrageSetzen(LdapKennwortAbfrage* abfrage);
// Forgets the password kept in memory (the next connection asks again).
void LdapKennwortVergessen();
// The password kept in memory for the current setting (the file servers log
// on with it); empty when none was asked yet.
QString LdapKennwortDesLaufs();

// The directory store for the setting: the LDAP backend, connected, when a
// server is set; nullptr when none is set or the connection failed (fehler
// then holds the error, with the server and the cause). Asks for the password
// once per program start (again after a wrong one, at most three times).
// A bind name left empty binds with the Kerberos ticket (GSSAPI).
std::unique_ptr<AdsBackend> AdsBackendAusEinstellung(AdsFehler* fehler = nullptr);
