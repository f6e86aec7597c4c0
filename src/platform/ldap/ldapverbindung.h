#pragma once
// A thin layer over the OpenLDAP client library for Active Directory and Samba
// AD domain controllers: TLS with certificate check (LDAPS or StartTLS), simple
// or Kerberos (GSSAPI) bind, paged searches, add, modify, rename/move and
// delete (also of whole subtrees). Referrals are never followed. Every failure
// leaves an LdapFehler with the LDAP result code, the Windows error code the
// server names in its diagnostic text and a clear text naming server and cause.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct ldap; // the library's connection handle (LDAP)

struct LdapEinstellung {
    // Exactly one "ldaps://host[:port]", "ldap://host[:port]" or a bare host
    // name (then LDAPS); never a list (LdapAdresseZerlegen).
    QString server;
    // Distinguished name of the domain ("DC=schule,DC=local").
    QString basis;
    // Bind name for a simple bind ("Administrator@SCHULE.LOCAL", a DN or
    // "SCHULE\Administrator"); empty: SASL/GSSAPI with the Kerberos ticket.
    QString bindName;
    // PEM file of the CA that signed the server's certificate; empty: the
    // system's trusted CAs. The certificate is always checked.
    QString caDatei;
    // For ldap:// addresses with a simple bind: StartTLS before the bind. It
    // cannot be switched off for a password; Kerberos (GSSAPI) on ldap:// seals
    // the session instead (Samba allows Kerberos only so, not inside TLS).
    bool startTls = true;
    // Seconds until a connection attempt or a single operation gives up.
    int zeitlimitSekunden = 30;

    // The server address as a URI (bare host names become ldaps://host).
    QString uri() const;
};

// One server address, parsed.
struct LdapAdresse {
    bool ldaps = false;
    // Host name or address in lower case, without brackets.
    QString host;
    // The port; the scheme's default (636, 389) when none is written.
    int port = 0;
};
// Parses a server setting: exactly one "ldaps://host[:port]",
// "ldap://host[:port]" or bare host name (then LDAPS). Lists (blank, comma or
// semicolon between addresses) and other schemes are refused with a clear
// text in fehler.
bool LdapAdresseZerlegen(const QString& server, LdapAdresse* adresse, QString* fehler = nullptr);

struct LdapFehler {
    // LDAP result code (RFC 4511) or the library's negative code; 0: no error.
    int ldapCode = 0;
    // Windows error code of the server's diagnostic text ("data 52e" in a bind
    // failure, the leading "0000052D:" otherwise); 0 when the text names none.
    quint32 serverCode = 0;
    // The server's or the library's diagnostic text, unchanged.
    QString diagnose;
    // Clear text for people: server, what was done, why it failed.
    QString text;
    bool ok() const { return ldapCode == 0; }
};

struct LdapEintrag {
    QString dn;
    // Attribute names in lower case; values as the server sends them.
    QHash<QString, QList<QByteArray>> attribute;
    // The names as the server spells them, by lower-case name.
    QHash<QString, QString> schreibweise;

    QList<QByteArray> werte(const QString& name) const { return attribute.value(name.toLower()); }
    // First value as UTF-8 text; empty when the attribute is absent.
    QString text(const QString& name) const;
    QStringList texte(const QString& name) const;
    bool hat(const QString& name) const { return attribute.contains(name.toLower()); }
};

struct LdapAenderung {
    enum Art { Hinzufuegen, Ersetzen, Entfernen };
    Art art = Ersetzen;
    QString attribut;
    // Entfernen with no values removes the whole attribute; Ersetzen with none
    // clears it.
    QList<QByteArray> werte;
};

enum class LdapBereich { Basis, Ebene, Teilbaum };

class LdapVerbindung {
public:
    LdapVerbindung() = default;
    ~LdapVerbindung();
    LdapVerbindung(const LdapVerbindung&) = delete;
    LdapVerbindung& operator=(const LdapVerbindung&) = delete;

    // Connects and binds: a simple bind with the bind name and password, or,
    // when the bind name is empty, SASL/GSSAPI with the caller's Kerberos
    // ticket. The password stays in memory only, for reconnecting after the
    // server went away.
    bool verbinden(const LdapEinstellung& einstellung, const QString& kennwort);
    void trennen();
    bool verbunden() const { return m_ld != nullptr; }

    // Searches with the paged-results control; all pages are collected.
    // Attributes empty: all user attributes. Multi-valued attributes the server
    // hands out in ranges (member;range=0-1499) are read completely.
    // nTSecurityDescriptor named among the attributes is read with the SD
    // flags control (owner, group, DACL); modifications that write it send
    // the same control.
    bool suchen(const QString& basis, LdapBereich bereich, const QString& filter,
                const QStringList& attribute, QList<LdapEintrag>* treffer, int seitengroesse = 500);
    // Reads one object (base search); false with NO_SUCH_OBJECT when it is absent.
    bool lesen(const QString& dn, const QStringList& attribute, LdapEintrag* eintrag);
    bool hinzufuegen(const QString& dn, const QList<LdapAenderung>& attribute);
    bool aendern(const QString& dn, const QList<LdapAenderung>& aenderungen);
    // Renames the object; with a new superior it moves there.
    bool umbenennen(const QString& dn, const QString& neuerRdn, const QString& neuerOberer = {});
    // Deletes the object; with baum the whole subtree (tree-delete control).
    bool loeschen(const QString& dn, bool baum = false);

    const LdapFehler& fehler() const { return m_fehler; }
    const LdapEinstellung& einstellung() const { return m_einstellung; }
    // The server's root entry (defaultNamingContext, dnsHostName, …), read at connect.
    const LdapEintrag& rootDse() const { return m_rootDse; }

    // The unicodePwd value for a password: in double quotes, UTF-16LE.
    static QByteArray unicodePwd(const QString& kennwort);

private:
    bool bereit(const char* was);
    bool verbindungAufbauen(QString* grund);
    bool ergebnis(int rc, const QString& was, const QString& objekt);
    void fehlerSetzen(int rc, const QString& diagnose, const QString& was, const QString& objekt);
    bool bereicheNachladen(LdapEintrag* eintrag);

    ::ldap* m_ld = nullptr;
    LdapEinstellung m_einstellung;
    QString m_kennwort;
    bool m_eingerichtet = false;
    LdapFehler m_fehler;
    LdapEintrag m_rootDse;
};

// What this process sent to LDAP servers: operations by kind (a search
// counts each page) and the time spent waiting for their answers. For
// measurements; the counts only grow.
struct LdapZaehler {
    enum Art { Anmeldung, Suche, Anlegen, Aendern, Umbenennen, Loeschen, Arten };
    qint64 anzahl[Arten] = {};
    qint64 nanosekunden[Arten] = {};
};
LdapZaehler LdapZaehlerStand();

// The searches sent (each page) and those a read span answered, by kind: the
// base's shape (the types of its RDNs, "RootDSE" for the root), scope, the
// filter with its values left out (those of objectClass and objectCategory
// kept) and the attributes asked for. For measurements: collected only while
// switched on; switching on starts anew.
struct LdapSuchart {
    QString art;
    qint64 anzahl = 0;
    qint64 nanosekunden = 0;
    qint64 ausSpanne = 0; // answered by the read span, not sent
};
void LdapSuchartenErfassen(bool an);
bool LdapSuchartenErfasst();
// The kind of a search, as counted.
QString LdapSuchartText(const QString& basis, int bereich, const QString& filter,
                        const QStringList& attribute);
// A search answered by the read span (counted when switched on).
void LdapSucheAusSpanne(const QString& basis, int bereich, const QString& filter,
                        const QStringList& attribute);
// The kinds counted since switched on, the most waited for first.
QList<LdapSuchart> LdapSuchartenStand();
// The kinds counted as lines of text, per `jeAnzahl` (pupils, users): sent,
// answered by the read span, milliseconds waited.
QString LdapSuchartenBericht(const char* wo, int jeAnzahl);

// Clear text for an LDAP result code together with the server's Windows code,
// in German ("falsches Kennwort", "Objekt existiert bereits", …).
QString LdapUrsache(int ldapCode, quint32 serverCode, const QString& diagnose);
// The Windows error code an Active Directory server names in a diagnostic
// text: "… data 52e, …" or a leading "0000052D: …"; 0 when there is none.
quint32 LdapServerCode(const QString& diagnose);
