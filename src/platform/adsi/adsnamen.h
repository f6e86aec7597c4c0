#pragma once
// Names of the directory: distinguished names (escaping, splitting,
// comparing), directory paths, security identifiers and the well-known
// accounts, which are resolved by SID/RID rather than by their names.

#include "platform/adsi/ads.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Value of one hexadecimal digit, -1 for any other character.
int AdsHexZiffer(QChar c);

// ---------------------------------------------------------------- DNs

struct AdsRdn {
    QString typ;  // "CN", "OU", "DC", ... as written
    QString wert; // unescaped value
};

// Escapes a value for use in an RDN: , + " \ < > ; = and a leading "#" or
// blank, a trailing blank, and control characters.
QString AdsDnEscapen(const QString& wert);
// Splits a DN into its RDNs (values unescaped); false on a syntax error
// (missing "=", dangling backslash, bad hex escape, empty part).
bool AdsDnZerlegen(const QString& dn, QList<AdsRdn>& aus);
// Builds a DN from RDNs, escaping the values.
QString AdsDnBauen(const QList<AdsRdn>& teile);
// "typ=escaped value" of one RDN.
QString AdsRdnText(const AdsRdn& rdn);
// The DN in one spelling for comparisons: types and values lower case,
// escapes in one form. Empty for an invalid DN.
QString AdsDnSchluessel(const QString& dn);
// The parent DN (empty for a one-part or invalid DN) and the first RDN.
QString AdsDnEltern(const QString& dn);
QString AdsDnErstesRdn(const QString& dn);
// Whether `dn` lies at or below `basis` (compared by AdsDnSchluessel).
bool AdsDnUnter(const QString& dn, const QString& basis);
// "DC=schule,DC=local" -> "schule.local" and back.
QString AdsDnsAusDn(const QString& dn);
QString AdsDnAusDns(const QString& dns);
// Escapes a value for use inside an LDAP filter (* ( ) \ NUL).
QString AdsFilterEscapen(const QString& wert);

// ---------------------------------------------------------------- paths

struct AdsPfad {
    enum Art {
        Ungueltig,
        LdapNamespace,  // "LDAP:"
        LdapObjekt,     // "LDAP://[server/]DN"
        LdapRootDse,    // "LDAP://[server/]RootDSE"
        WinntNamespace, // "WinNT:" / "WinNT://"
        WinntDomaene,   // "WinNT://domain[,domain]"
        WinntKonto,     // "WinNT://domain/name[,class]" or "WinNT://name,computer"
        WinntComputer,  // "WinNT://[domain/]server[,computer]" when the class says so
        WinntFreigaben, // "WinNT://[domain/]server/LanmanServer"
        WinntFreigabe,  // "WinNT://[domain/]server/LanmanServer/share"
        WinntLokal,     // "WinNT://[domain/]computer/name[,class]": a computer's own account
    };
    Art art = Ungueltig;
    QString provider; // "LDAP" or "WinNT" as written
    QString server;   // LDAP: server part; WinNT: computer of shares / local accounts
    QString dn;       // LDAP objects
    QString domaene;  // WinNT
    QString name;     // WinNT account or share name
    QString klasse;   // WinNT class suffix, as written (may be empty)
};
// Parses a path; art == Ungueltig for anything malformed. The provider
// names are matched case-insensitively ("ldap://" works as ADSI allows).
AdsPfad AdsPfadZerlegen(const QString& pfad);
// "LDAP://" + [server + "/"] + dn.
QString AdsLdapPfad(const QString& server, const QString& dn);

// ---------------------------------------------------------------- SIDs

QString AdsSidText(const QByteArray& binaer); // empty when not a SID
// A SID read from the directory as text: binary, already text, or the first
// of a list of values.
QString AdsSidAusWert(const QVariant& wert);
// A value of one or several texts as a list, empty texts left out.
QStringList AdsTexteAusWert(const QVariant& wert);
QByteArray AdsSidBinaer(const QString& text); // empty when not a SID
// The last sub-authority (RID) of a SID text; -1 when none.
qint64 AdsSidRid(const QString& text);

// A well-known account or group named in German or English ("Administratoren",
// "Administrators", "Domänen-Benutzer", "Domain Users", "Jeder", "SYSTEM",
// "Authentifizierte Benutzer", ...), with or without "DOMAIN\" or
// "NT-AUTORITÄT\" in front. Gives its SID: fixed ones as they are
// ("S-1-5-32-544"), domain ones as domaenenSid + "-" + RID; empty when the
// name is not well known or a domain SID is needed and none was given.
QString AdsBekannteSid(const QString& name, const QString& domaenenSid = {});
// The RID of a domain-relative well-known account (500, 512, 513, ...), -1 otherwise.
int AdsBekannteRid(const QString& name);
// The German name of a well-known account by its SID: fixed ones with their
// authority in front ("VORDEFINIERT\Administratoren", "NT-AUTORITÄT\SYSTEM",
// "Jeder"), domain ones (domaenenSid + "-" + RID) bare ("Domänen-Admins");
// empty when the SID is not well known.
QString AdsBekannterName(const QString& sid, const QString& domaenenSid = {});
// Binds a well-known account of the current domain by its SID (LDAP path);
// an object with an error when the name is not well known or not found.
AdsObjekt AdsBekanntesKontoBinden(const QString& name);
