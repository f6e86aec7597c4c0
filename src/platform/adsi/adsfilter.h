#pragma once
// LDAP search filters (RFC 4515 text form) as the directory evaluates them:
// &, |, !, =, presence, substrings, >=, <=, ~= and the bitwise matching rules
// 1.2.840.113556.1.4.803 (AND) and .804 (OR), and the in-chain match
// 1.2.840.113556.1.4.1941 (member/memberOf through nested groups). Attribute
// names and text values compare case-insensitively; objectCategory=person
// matches the category DN.

#include "platform/adsi/ads.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

struct AdsFilterKnoten {
    enum Art {
        Und,
        Oder,
        Nicht,
        Gleich,
        Vorhanden,
        Teilstring,
        GroesserGleich,
        KleinerGleich,
        Ungefaehr,
        BitUnd,
        BitOder,
        ImKette // attribute:1.2.840.113556.1.4.1941:=DN
    };
    Art art = Gleich;
    QString attribut;
    QString wert;      // unescaped
    QByteArray roh;    // the unescaped bytes (binary values such as objectSid)
    QStringList teile; // Teilstring: initial, any..., final ("" where absent)
    QList<AdsFilterKnoten> kinder;
};

// Parses a filter; false with fehler set (FilterUnbekannt) on a syntax error
// such as unbalanced parentheses. A filter without outer parentheses
// ("objectClass=user") is accepted as AD does.
bool AdsFilterParsen(const QString& text, AdsFilterKnoten& aus, AdsFehler* fehler = nullptr);
// Answers an in-chain term for one entry: whether `eintrag` reaches the
// entry `dn` by following `attribut` (member or memberOf) through any number
// of groups. The store gives it, since the links of other entries are needed.
using AdsKettenpruefung =
    std::function<bool(const AdsAttributliste& eintrag, const QString& attribut, const QString& dn)>;

// Whether an entry matches. Unknown attributes simply do not match. Without
// `kette` an in-chain term matches only a direct value.
bool AdsFilterTrifft(const AdsFilterKnoten& filter, const AdsAttributliste& eintrag,
                     const AdsKettenpruefung& kette = {});

// Turns the WHERE part of the SQL dialect into an LDAP filter
// ("objectClass='user' AND NOT cn='x*'" -> "(&(objectClass=user)(!(cn=x*)))").
bool AdsSqlBedingungZuFilter(const QString& where, QString& filter, AdsFehler* fehler = nullptr);
