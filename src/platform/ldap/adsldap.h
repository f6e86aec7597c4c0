#pragma once
// The directory store on a real domain controller (Active Directory or Samba
// AD) over LDAP. Entries, searches and passwords map onto LDAP operations;
// values are converted by the attribute table of the directory interface;
// the server's result codes become the interface's error numbers, and every
// error text names the server and the cause.

#include "platform/adsi/ads.h"
#include "platform/ldap/ldappuffer.h"
#include "platform/ldap/ldapverbindung.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class AdsLdap : public AdsBackend {
public:
    // The password stays in memory only (for connections to further servers
    // and for reconnecting after the server went away).
    AdsLdap(const LdapEinstellung& einstellung, const QString& kennwort);
    ~AdsLdap() override;

    // Connects to the default server now; the error when that fails.
    AdsFehler verbinden();
    const LdapEinstellung& einstellung() const { return m_einstellung; }
    // Host names of the domain's domain controllers (DNS name, its first
    // label, the server object's name) in lower case, read once from their
    // nTDSDSA objects: besides the configured server the only hosts that
    // receive the credentials. Empty when the default server is unreachable.
    QStringList domaenencontroller();

    QString name() const override;
    AdsFehler anmelden(const QString& server, const QString& benutzer, const QString& passwort) override;
    AdsFehler rootDse(const QString& server, AdsAttributliste& aus) override;
    AdsFehler lesen(const QString& server, const QString& dn, AdsAttributliste& aus) override;
    AdsFehler anlegen(const QString& server, const QString& dn, const AdsAttributliste& attribute) override;
    // One add that carries the password (unicodePwd over the encrypted session).
    AdsFehler anlegenMitKennwort(const QString& server, const QString& dn, const AdsAttributliste& attribute,
                                 const QString& passwort) override;
    AdsFehler aendern(const QString& server, const QString& dn,
                      const QList<AdsAenderung>& aenderungen) override;
    AdsFehler loeschen(const QString& server, const QString& dn, bool mitInhalt) override;
    AdsFehler verschieben(const QString& server, const QString& dn, const QString& neuerRdn,
                          const QString& neuerElternDn) override;
    AdsFehler suchen(const QString& server, const AdsLdapSuche& suche,
                     QList<AdsAttributliste>& treffer) override;
    AdsFehler passwortSetzen(const QString& server, const QString& dn, const QString& passwort) override;
    AdsFehler passwortAendern(const QString& server, const QString& dn, const QString& alt,
                              const QString& neu) override;
    AdsSystemInfo systemInfo(const QString& server) override;
    // The entries at `dns` read for the open read span in one request (one
    // subtree search below their common parent by their DNs, with what
    // `lesen` asks for), so that reading them within the span asks the
    // server no more. Nothing outside a span; an entry not there (or a
    // failed request) is left to `lesen`.
    void vorauslesen(const QString& server, const QStringList& dns);

    // The interface's error for a failure of the LDAP layer; kennwort: the
    // operation wrote a password (policy and wrong-old-password codes).
    static AdsFehler fehlerAus(const LdapFehler& fehler, bool kennwort = false);
    // An entry of the LDAP layer as typed attributes, and values for LDAP.
    static AdsAttributliste eintragWandeln(const LdapEintrag& eintrag);
    static bool werteWandeln(const QString& attribut, const QVariantList& werte, QList<QByteArray>& aus);

private:
    LdapVerbindung* verbindung(const QString& server, AdsFehler& fehler);
    AdsFehler hinzufuegen(const QString& server, const QString& dn, const AdsAttributliste& attribute,
                          const QString* passwort);
    QString bindNameFuer(const QString& benutzer) const;

    LdapEinstellung m_einstellung;
    QString m_kennwort;
    // Connections by server name in lower case; "" is the default server.
    QHash<QString, std::shared_ptr<LdapVerbindung>> m_verbindungen;
    QStringList m_dcNamen;
    bool m_dcGelesen = false;
    AdsSystemInfo m_info;
    bool m_infoGelesen = false;
    // Reads within the open read span (AdsLesespanne).
    LdapLesepuffer m_puffer;
};

// The objects at the LDAP paths `pfade` read for the open read span together
// (AdsLdap::vorauslesen, one request per server) when the current backend is
// the LDAP one; nothing otherwise.
void LdapVorauslesen(const QStringList& pfade);
