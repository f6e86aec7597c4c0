// The embedded domain: entries held in memory for reading and searching,
// every change written to the SQLite file in one transaction first, so the
// file never holds half an object.
#include "platform/adsi/eingebettet.h"
#include "platform/adsi/adsfilter.h"
#include "platform/adsi/adskennwort.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "platform/adsi/fehlereinspeisung.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

namespace {

// 2: the values of an entry in one row (1: one row per value, read and turned into 2).
constexpr int SchemaVersion = 2;
const QString NetbiosName = QStringLiteral("SCHULE");
// Must be written in lower case: serverBekannt lower-cases the requested name and compares it with
// this constant as it stands, so a capital letter here would make the domain's own name unknown.
const QString DnsName = QStringLiteral("schule.local");
const QString DcName = QStringLiteral("DC01");
// The descriptor of an entry sits among its ordinary values under this name. laden, domaeneAnlegen
// and anlegen fill it in when it is missing, and kontoPruefen refuses a change that would drop it
// or leave an invalid one.
const QString SdAttribut = QStringLiteral("nTSecurityDescriptor");

// These masks are written as 64-bit values, while domaeneAnlegen stores the flags as a signed
// 32-bit number. A test with & still works on the negative stored value, because sign extension
// leaves the lower 32 bits unchanged.
constexpr qint64 SysKeinLoeschen = 0x80000000LL;
constexpr qint64 SysKeinUmbenennen = 0x04000000LL;
constexpr qint64 SysKeinVerschieben = 0x08000000LL;
// Equals 0x8C000000, which is stored as -1946157056. An entry with it can be neither deleted nor
// renamed nor moved, while its other attributes can still be changed.
constexpr qint64 SysFest = SysKeinLoeschen | SysKeinUmbenennen | SysKeinVerschieben;

// The rules for one object class. Entries hold plain pointers to these records, which works
// because klassen() builds its list once and never changes it afterwards.
struct Klasse {
    QString name;       // canonical
    // The full chain is what an entry stores as objectClass. Its length also serves as the measure
    // of how specific a class is: "user" has four values and "computer" five.
    QStringList kette;  // objectClass values, most specific last
    // Used to build objectCategory: "Person" becomes "CN=Person," followed by the DN of the
    // schema.
    QString kategorie;  // RDN value of the category under CN=Schema
    QString rdnTyp;     // "CN", "OU", "DC"
    // Checked by anlegen and verschieben against the class of the new parent. An empty list means
    // the class cannot be created through anlegen at all; such entries come only from
    // domaeneAnlegen, which does not consult this list.
    QStringList eltern; // classes this one may be created in
    bool container = true;
};

// The schema of the embedded domain. The list is built at the first call and kept for the life of
// the process, so addresses of its elements can be stored in entries and compared at will. Adding
// to it later could move the elements and leave those pointers dangling.
const QList<Klasse>& klassen()
{
    static const QList<Klasse> k = [] {
        // The usual places for accounts, contacts and groups. Classes with other rules pass their
        // own list of parents instead.
        const QStringList ablage = {QStringLiteral("domainDNS"), QStringLiteral("organizationalUnit"),
                                    QStringLiteral("container"), QStringLiteral("builtinDomain")};
        QList<Klasse> l;
        auto add = [&](const char* n, QStringList kette, const char* kat, const char* rdn, QStringList eltern,
                       bool cont = true) {
            l << Klasse{QString::fromLatin1(n),   kette,  QString::fromLatin1(kat),
                        QString::fromLatin1(rdn), eltern, cont};
        };
        add("user", {"top", "person", "organizationalPerson", "user"}, "Person", "CN", ablage);
        add("computer", {"top", "person", "organizationalPerson", "user", "computer"}, "Computer", "CN",
            ablage);
        add("contact", {"top", "person", "organizationalPerson", "contact"}, "Person", "CN", ablage);
        add("group", {"top", "group"}, "Group", "CN", ablage, false);
        add("organizationalUnit", {"top", "organizationalUnit"}, "Organizational-Unit", "OU",
            {"domainDNS", "organizationalUnit"});
        add("container", {"top", "container"}, "Container", "CN",
            {"domainDNS", "organizationalUnit", "container", "configuration"});
        // No parents are given, so a second domain cannot be created below an existing entry. The
        // same holds for "configuration" and "dMD", the other two roots of the tree.
        add("domainDNS", {"top", "domain", "domainDNS"}, "Domain-DNS", "DC", {});
        add("builtinDomain", {"top", "builtinDomain"}, "Builtin-Domain", "CN", {"domainDNS"});
        add("configuration", {"top", "configuration"}, "Configuration", "CN", {});
        add("dMD", {"top", "dMD"}, "DMD", "CN", {});
        add("sitesContainer", {"top", "sitesContainer"}, "Sites-Container", "CN", {"configuration"});
        add("site", {"top", "site"}, "Site", "CN", {"sitesContainer"});
        add("serversContainer", {"top", "serversContainer"}, "Servers-Container", "CN", {"site"});
        add("server", {"top", "server"}, "Server", "CN", {"serversContainer"});
        add("nTDSDSA", {"top", "applicationSettings", "nTDSDSA"}, "NTDS-DSA", "CN", {"server"});
        add("crossRefContainer", {"top", "crossRefContainer"}, "Cross-Ref-Container", "CN",
            {"configuration"});
        add("displaySpecifier", {"top", "displaySpecifier"}, "Display-Specifier", "CN", {"container"});
        add("crossRef", {"top", "crossRef"}, "Cross-Ref", "CN", {"crossRefContainer"}, false);
        // The one class here that may also be created below a computer, besides organizational
        // units and containers.
        add("printQueue", {"top", "leaf", "connectionPoint", "printQueue"}, "Print-Queue", "CN",
            {"organizationalUnit", "container", "computer"}, false);
        return l;
    }();
    return k;
}

// Ignores case, since class names arrive from callers and from the file in any spelling. The
// result is nullptr for an unknown class and otherwise a pointer into the fixed list, which the
// caller does not own.
const Klasse* klasseSuchen(const QString& name)
{
    for (const Klasse& k : klassen())
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// The structural class of an entry: the most specific known value.
const Klasse* klasseVon(const QVariantList& objectClass)
{
    // The longest chain wins, whatever the order of the values. For top, person, user, computer
    // the first two are not in the list, user counts 4 and computer 5, so the result is computer.
    // With equal lengths the first one found stays, and without any known value the result is
    // nullptr.
    const Klasse* beste = nullptr;
    for (const QVariant& v : objectClass) {
        const Klasse* k = klasseSuchen(v.toString());
        if (k && (!beste || k->kette.size() > beste->kette.size()))
            beste = k;
    }
    return beste;
}

// Gives random capitals and digits for login names that the caller of anlegen left out. It does
// not look for an existing name; a clash would be found by kontoPruefen through the login index.
QString zufallsName(int laenge)
{
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    // bounded(36) yields 0 to 35, which are exactly the 26 letters and 10 digits, so the
    // terminating zero of the array is never picked.
    for (int i = 0; i < laenge; ++i)
        s += QChar(zeichen[QRandomGenerator::global()->bounded(36)]);
    return s;
}

// Rounds of the earlier hashes (salt and SHA-256), still read.
constexpr int kAlteKennwortRunden = 1000;

// Checks only the characters of a login; length and uniqueness are checked by kontoPruefen.
// Refusing the backslash and the @ matters for anmelden, which splits its input at these
// characters and could not find an account whose name held one.
bool gueltigerKontoname(const QString& n)
{
    if (n.trimmed().isEmpty() || n.endsWith(u'.'))
        return false;
    for (const QChar c : n)
        if (c.unicode() < 0x20 || QStringLiteral("\"/\\[]:;|=,+*?<>@").contains(c))
            return false;
    return true;
}

// Refused logons carry the reason code a domain controller names ("data 773").
constexpr quint32 AnmFalsch = 0x52e, AnmZeit = 0x530, AnmArbeitsstation = 0x531,
                  AnmKennwortAbgelaufen = 0x532, AnmDeaktiviert = 0x533, AnmKontoAbgelaufen = 0x701,
                  AnmMussAendern = 0x773, AnmGesperrt = 0x775;

// Builds the refusal for every failed logon. The code is printed in hexadecimal, so 0x775 appears
// as "data 775". AnmFalsch falls into the default branch, and anmelden uses it for an unknown
// account as well as for a wrong password, so the text does not tell the two apart.
AdsFehler anmeldungAbgelehnt(const QString& benutzer, quint32 code)
{
    QString grund;
    switch (code) {
    case AnmZeit: grund = QStringLiteral("Anmeldung zu dieser Zeit nicht erlaubt"); break;
    case AnmArbeitsstation:
        grund = QStringLiteral("Anmeldung von dieser Arbeitsstation nicht erlaubt");
        break;
    case AnmKennwortAbgelaufen: grund = QStringLiteral("Kennwort abgelaufen"); break;
    case AnmDeaktiviert: grund = QStringLiteral("Konto deaktiviert"); break;
    case AnmKontoAbgelaufen: grund = QStringLiteral("Konto abgelaufen"); break;
    case AnmMussAendern: grund = QStringLiteral("Kennwort muss geändert werden"); break;
    case AnmGesperrt: grund = QStringLiteral("Konto gesperrt"); break;
    default: grund = QStringLiteral("falscher Anmeldename oder falsches Kennwort"); break;
    }
    return AdsFehlerMachen(AdsHr::Anmeldefehler,
                           QStringLiteral("Anmeldung als %1 fehlgeschlagen: %2 (data %3)")
                               .arg(benutzer, grund, QString::number(code, 16)));
}

// The values of one entry as stored in its row: a count, then per attribute
// its name and its typed values.
QByteArray werteKodieren(const AdsAttributliste& a)
{
    // Counterpart of werteDekodieren: both must keep the same order of fields and the same stream
    // version. The typed values go in as QVariants, so numbers, dates and byte arrays come back
    // with their types and need no conversion when read.
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // Pins the layout of the bytes. Without it the stream would use the default of the Qt version
    // the program is built with, and rows written by one build might not be readable by another.
    s.setVersion(QDataStream::Qt_6_0);
    const QStringList namen = a.namen();
    s << quint32(namen.size());
    for (const QString& n : namen)
        s << n << a.werte(n);
    return b;
}

// Fills the list with what can be read and returns false when the bytes end early, are malformed
// or go on after the last attribute. Attributes decoded before such a failure stay in the list.
bool werteDekodieren(const QByteArray& b, AdsAttributliste& a)
{
    QDataStream s(b);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 anzahl = 0;
    s >> anzahl;
    // Every attribute takes more than one byte, so a count above the number of bytes cannot be
    // genuine. This ends the work before the loop starts on a damaged count.
    if (anzahl > quint32(b.size()))
        return false;
    for (quint32 i = 0; i < anzahl && s.status() == QDataStream::Ok; ++i) {
        QString name;
        QVariantList werte;
        s >> name >> werte;
        if (s.status() == QDataStream::Ok && !name.isEmpty())
            a.setzen(name, werte);
    }
    // Asking for the end as well catches rows with bytes left over. Empty input also fails,
    // because the count itself cannot be read and the status is no longer Ok.
    return s.status() == QDataStream::Ok && s.atEnd();
}

// One object of the directory in memory. Links to parent, children and members are ids and not
// names, so a rename or move touches the names of the subtree but no membership.
struct Eintrag {
    // Ids start at 1, so 0 is free to mean "none", as it does in the parent field.
    qint64 id = 0;
    // 0 marks the head of a naming context: the domain, the configuration and the schema. Walks up
    // the tree end there, and loeschen and verschieben refuse such an entry.
    qint64 eltern = 0;
    QString dn;
    // The normalised DN, and the key of this entry in nachDn. It must change together with the DN
    // and with the index, as verschieben does.
    QString schluessel;
    // Kept without duplicates, because the member table has the pair of group and member as its
    // primary key. The order is stored too, as the column nr.
    QList<qint64> mitglieder;
    // Sorted by id. New entries get the highest id and can be appended; verschieben has to look
    // for the right place.
    QList<qint64> kinder;
    // Null when the stored class is not in klassen(). Code that depends on the class must test for
    // that first.
    const Klasse* klasse = nullptr;
    // Mirrors whether the password table has a row for this entry, so the rules for accounts can
    // be checked without a query. The hash itself is not kept in memory.
    bool hatKennwort = false;

    // The values. An entry read from the file keeps its row's bytes until
    // they are first needed, so opening the domain decodes nothing.
    AdsAttributliste& attr() const
    {
        // A null byte array is the mark for "already decoded", which is why eintraegeLaden refuses
        // a null value from the file. Decoding changes members of an entry seen as const, so even
        // plain reading of one entry must not happen on two threads at once.
        if (!roh.isNull()) {
            werteDekodieren(roh, werteListe);
            roh.clear();
        }
        return werteListe;
    }
    mutable QByteArray roh;
    mutable AdsAttributliste werteListe;
};

// Qt finds its database connections by a name that is valid for the whole process. Counting up
// gives each opening its own name, so several stores can be open side by side.
std::atomic<int> g_verbindungen{0};

} // namespace

// Set while AdsEingebettetSystemwertSetzen writes a value the directory keeps itself.
static bool g_systemSchreiben = false;

// The state behind AdsEingebettet and the work on it. A change follows one pattern: prepare the
// new values beside the old ones, write them through transaktion, and only after success update
// the entries and indexes. A failed write therefore leaves memory as it was. The hash of entries
// is the master copy; the other hashes are derived from it and must follow each change.
class AdsEingebettetDaten {
public:
    QString datei;
    QString verbindung;
    // Set only when oeffnen has gone through completely. Until then each call tries again, unless
    // a lasting error is noted.
    bool offen = false;
    // Holds the error of a file found damaged. Once set, oeffnen returns it at once and leaves the
    // file alone for the life of this object.
    AdsFehler dauerFehler;
    // Attribute names in lower case. wertePruefen treats them like unknown attributes, so they are
    // refused when written; reading does not look here.
    QSet<QString> gesperrt;

    // Entries by id. Inserting may move the values of a QHash, so a pointer or reference to an
    // entry holds only until the next insertion. That is why the changing methods note the ids
    // they still need.
    QHash<qint64, Eintrag> e;
    QHash<QString, qint64> nachDn;
    // Logins in lower case. Every lookup has to lower-case its input first, as anmelden, suchen
    // and kontoPruefen do.
    QHash<QString, qint64> nachSam;
    // SIDs in their text form, "S-1-5-...". Lookups turn their input into upper case or use
    // AdsSidText.
    QHash<QString, qint64> nachSid;
    // From a member to the groups that hold it: the exact reverse of the member lists. It is not
    // stored but rebuilt when loading, and each change of a member list must update it as well.
    QHash<qint64, QList<qint64>> mitgliedVon;
    int schema = SchemaVersion; // of the file opened
    QString domainDn, domainSid;
    // The next id follows from the highest one in the file. The next RID and the change number are
    // stored in the meta table with each transaction, so the RID of a deleted account is not given
    // out again after a restart.
    qint64 naechsteId = 1, naechsteRid = 1104, usn = 1;

    // The false keeps Qt from opening the connection on the way. Opening and its error handling
    // belong to oeffnen alone.
    QSqlDatabase db() const { return QSqlDatabase::database(verbindung, false); }

    // Write statements prepared once per connection: SQLite parses each text
    // once instead of once per value written.
    QHash<QString, QSqlQuery> anweisungen;
    QString sqlFehler; // text of the last failed statement

    // Looks up the prepared statement for a text and prepares it at first use. The reference
    // points into the hash, so it must be used before another new text is added. schliessenMit has
    // to empty the hash before the connection goes.
    QSqlQuery& anweisung(const QString& sql)
    {
        auto it = anweisungen.find(sql);
        if (it == anweisungen.end()) {
            QSqlQuery q(db());
            q.prepare(sql);
            it = anweisungen.insert(sql, q);
        }
        return *it;
    }

    // Binds by position: the values must come in the order of the question marks and in the same
    // number. The error text is kept in sqlFehler, because the query object that transaktion
    // passes around is not the one that ran here.
    bool ausfuehren(const QString& sql, std::initializer_list<QVariant> werte)
    {
        QSqlQuery& q = anweisung(sql);
        int i = 0;
        for (const QVariant& w : werte)
            q.bindValue(i++, w);
        if (q.exec())
            return true;
        sqlFehler = q.lastError().text();
        return false;
    }

    QString schemaDn() const { return QStringLiteral("CN=Schema,CN=Configuration,") + domainDn; }
    QString ntdsDn() const
    {
        return QStringLiteral("CN=NTDS Settings,CN=") + DcName +
               QStringLiteral(",CN=Servers,CN=Default-First-Site-Name,CN=Sites,CN=Configuration,") + domainDn;
    }

    // ------------------------------------------------------------ reading

    const Eintrag* finden(const QString& dn) const
    {
        // Answers nullptr both for a malformed DN and for one without an entry. Callers that must
        // report the difference use eintragVon instead.
        const QString k = AdsDnSchluessel(dn);
        if (k.isEmpty())
            return nullptr;
        const auto it = nachDn.constFind(k);
        return it == nachDn.cend() ? nullptr : &*e.constFind(*it);
    }

    // The entry of a DN; DnSyntax for a malformed name, KeinObjekt when there is none.
    AdsFehler eintragVon(const QString& dn, const Eintrag*& x) const
    {
        x = nullptr;
        const QString k = AdsDnSchluessel(dn);
        if (k.isEmpty())
            return AdsFehlerMachen(AdsHr::DnSyntax, dn);
        const auto it = nachDn.constFind(k);
        if (it == nachDn.cend())
            return AdsFehlerMachen(AdsHr::KeinObjekt, dn);
        x = &*e.constFind(*it);
        return {};
    }

    AdsAttributliste voll(const Eintrag& x) const
    {
        // Works on a copy and adds what is not stored in the row: the DN, the naming attributes
        // and both directions of membership. Since these come from the entry and its links each
        // time, a rename or a change of members needs no rewriting of the values of other entries.
        AdsAttributliste a = x.attr();
        a.setzen(QStringLiteral("distinguishedName"), x.dn);
        QList<AdsRdn> teile;
        AdsDnZerlegen(x.dn, teile);
        if (!teile.isEmpty()) {
            a.setzen(QStringLiteral("name"), teile.first().wert);
            a.setzen(teile.first().typ.toLower(), teile.first().wert);
        }
        if (!x.mitglieder.isEmpty()) {
            QVariantList m;
            for (qint64 id : x.mitglieder)
                m << e[id].dn;
            a.setzen(QStringLiteral("member"), m);
        }
        // Only direct groups are listed. The primary group is missing as well, because it is held
        // as a number in primaryGroupID and not as a membership.
        const auto it = mitgliedVon.constFind(x.id);
        if (it != mitgliedVon.cend() && !it->isEmpty()) {
            QVariantList m;
            for (qint64 id : *it)
                m << e[id].dn;
            a.setzen(QStringLiteral("memberOf"), m);
        }
        return a;
    }

    // The attributes of voll(x) named in `namen` (lower-case), with the same
    // values and spellings; builds nothing else, so a search asking for a few
    // attributes does not copy or compute the rest.
    AdsAttributliste auswahl(const Eintrag& x, const QStringList& namen) const
    {
        // Compares without case, so the attribute keeps its stored spelling in the result whatever
        // way the caller wrote it.
        auto gefragt = [&](const QString& n) {
            for (const QString& g : namen)
                if (g.compare(n, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        AdsAttributliste a;
        const AdsAttributliste& gespeichert = x.attr();
        for (const QString& n : gespeichert.namen())
            if (gefragt(n))
                a.setzen(n, gespeichert.werte(n));
        if (gefragt(QStringLiteral("distinguishedName")))
            a.setzen(QStringLiteral("distinguishedName"), x.dn);
        // The RDN's type is the text before the first '=' (types hold no escapes).
        const QString rdnTyp = x.dn.left(std::max<qsizetype>(x.dn.indexOf(u'='), 0)).trimmed();
        // The DN is taken apart only when its first part is asked for. For
        // "OU=5a,DC=schule,DC=local" the type is OU, so a request for "ou" or "name" gets in, and
        // one for "mail" alone does not. If no type could be read, the full parser decides.
        if (gefragt(QStringLiteral("name")) || rdnTyp.isEmpty() || gefragt(rdnTyp)) {
            QList<AdsRdn> teile;
            AdsDnZerlegen(x.dn, teile);
            if (!teile.isEmpty()) {
                if (gefragt(QStringLiteral("name")))
                    a.setzen(QStringLiteral("name"), teile.first().wert);
                if (gefragt(teile.first().typ))
                    a.setzen(teile.first().typ.toLower(), teile.first().wert);
            }
        }
        if (!x.mitglieder.isEmpty() && gefragt(QStringLiteral("member"))) {
            QVariantList m;
            for (qint64 id : x.mitglieder)
                m << e[id].dn;
            a.setzen(QStringLiteral("member"), m);
        }
        const auto it = mitgliedVon.constFind(x.id);
        if (it != mitgliedVon.cend() && !it->isEmpty() && gefragt(QStringLiteral("memberOf"))) {
            QVariantList m;
            for (qint64 id : *it)
                m << e[id].dn;
            a.setzen(QStringLiteral("memberOf"), m);
        }
        // Computed only when asked for by name, because it walks through all nested groups. voll
        // leaves it out, so neither lesen nor a search for all attributes returns it.
        if (gefragt(QStringLiteral("tokenGroups")))
            tokenGroups(x, a);
        return a;
    }

    // The SIDs of the security groups an account is in, through nesting
    // too, its primary group and that one's groups included; nothing for an
    // object without a primary group, as the directory does. A distribution
    // group is no part of a logon token, nor is a group reached only through
    // one (a group with no type is a security group, as one made without it).
    void tokenGroups(const Eintrag& x, AdsAttributliste& a) const
    {
        const QVariant pg = x.attr().erster(QStringLiteral("primaryGroupID"));
        if (!pg.isValid())
            return;
        // The walk starts with the direct groups and, just below, the primary group. The latter
        // has to be added by hand since it does not appear in the membership index: a
        // primaryGroupID of 513 is looked up as the domain SID followed by "-513".
        QList<qint64> offen = mitgliedVon.value(x.id);
        const auto primaer =
            nachSid.constFind((domainSid + u'-' + QString::number(pg.toLongLong())).toUpper());
        if (primaer != nachSid.cend())
            offen << *primaer;
        // Starting with the entry itself keeps it out of its own result when nested groups lead
        // back to it. Together with the test in the loop it also makes the walk end on cycles.
        QSet<qint64> gesehen{x.id};
        QVariantList sids;
        while (!offen.isEmpty()) {
            const qint64 id = offen.takeLast();
            if (gesehen.contains(id))
                continue;
            gesehen.insert(id);
            const auto g = e.constFind(id);
            if (g == e.cend())
                continue;
            const QVariant typ = g->attr().erster(QStringLiteral("groupType"));
            // The security bit is the sign of the 32-bit number. A global security group is stored
            // as -2147483646 and passes; a distribution group with the value 2 gives 0 and is
            // skipped before its own groups are queued, so nothing is reached through it.
            if (typ.isValid() && !(typ.toLongLong() & static_cast<qint32>(0x80000000u)))
                continue;
            const QByteArray sid = g->attr().erster(QStringLiteral("objectSid")).toByteArray();
            if (!sid.isEmpty())
                sids << sid;
            offen << mitgliedVon.value(id);
        }
        if (!sids.isEmpty())
            a.setzen(QStringLiteral("tokenGroups"), sids);
    }

    // Every entry reached from `von` through the member links (downwards:
    // its members, their members, ...; upwards: its groups, theirs, ...), over
    // any number of nested groups; `von` itself only when a cycle leads back.
    QSet<qint64> kette(qint64 von, bool abwaerts) const
    {
        // The start is deliberately not entered here. In a cycle where A holds B and B holds A,
        // the walk from A finds B and then A, so both are in the result; without a cycle A stays
        // out.
        QSet<qint64> gesehen;
        QList<qint64> offen{von};
        while (!offen.isEmpty()) {
            const qint64 id = offen.takeLast();
            const auto x = e.constFind(id);
            const QList<qint64> naechste =
                abwaerts ? (x == e.cend() ? QList<qint64>() : x->mitglieder) : mitgliedVon.value(id);
            for (qint64 n : naechste)
                if (!gesehen.contains(n)) {
                    // Marked when it is queued and not when it is taken out, so no entry is queued
                    // twice and the loop ends on cyclic memberships too.
                    gesehen.insert(n);
                    offen << n;
                }
        }
        return gesehen;
    }

    bool imBereich(const Eintrag& x, const Eintrag& basis, AdsBereich b) const
    {
        // The base scope asks for the entry itself, the one-level scope for its direct children
        // without the base, and the subtree scope for the base and everything below it.
        if (b == AdsBereich::Basis)
            return x.id == basis.id;
        if (b == AdsBereich::Ebene)
            return x.eltern == basis.id;
        // Subtree: follow the parents (naming contexts below stay apart).
        for (qint64 id = x.id; id; id = e[id].eltern)
            if (id == basis.id)
                return true;
        return false;
    }

    // Lists an entry before its descendants. Two callers depend on this: verschieben builds the
    // name of a child from the new name of its parent, and loeschen takes the first element as the
    // root of the subtree.
    void baumSammeln(qint64 id, QList<qint64>& aus) const
    {
        aus << id;
        for (qint64 k : e[id].kinder)
            baumSammeln(k, aus);
    }

    // ------------------------------------------------------------ opening

    AdsFehler fehlerDatei(const QString& was) const
    {
        return AdsFehlerMachen(AdsHr::Intern, QStringLiteral("Domänendatei ") +
                                                  QDir::toNativeSeparators(datei) + QStringLiteral(": ") +
                                                  was);
    }

    // Called at the start of each operation, so it must be cheap when the store is already open.
    // It creates a new domain, loads an existing file or converts an old one; any failure after
    // connecting goes through schliessenMit, so a later try starts with empty indexes.
    AdsFehler oeffnen()
    {
        if (offen)
            return {};
        if (dauerFehler)
            return dauerFehler;
        const QFileInfo fi(datei);
        // Has to be decided before the next steps, because securing the file may create it. An
        // empty file counts as new, since it holds no tables yet.
        const bool neu = !fi.exists() || fi.size() == 0;
        // The file holds password hashes: only its owner reads it.
        if (!AdsPrivatenOrdnerSichern(fi.absolutePath()))
            return fehlerDatei(QStringLiteral("Ordner kann nicht angelegt oder nicht geschützt werden"));
        if (!AdsPrivateDateiSichern(datei))
            return fehlerDatei(QStringLiteral("Datei kann nicht angelegt oder nicht geschützt werden"));
        verbindung = QStringLiteral("kav_ads_%1").arg(++g_verbindungen);
        AdsFehler f;
        // Tells damage from trouble that may pass. A file that cannot be opened or converted just
        // now is tried again at the next call; one with unusable content is not.
        bool dauerhaft = false;
        {
            // The handle lives only in this block. Qt wants no QSqlDatabase object left for a
            // connection when it is removed, and schliessenMit may remove it below.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
            d.setDatabaseName(datei);
            if (!d.open())
                f = fehlerDatei(d.lastError().text());
        }
        if (!f) {
            QSqlQuery q(db());
            // Lets a statement wait up to two seconds for a lock held by another connection
            // instead of failing at once.
            q.exec(QStringLiteral("PRAGMA busy_timeout=2000"));
            if (neu) {
                q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                if (!tabellenAnlegen(q))
                    f = fehlerDatei(q.lastError().text());
            } else if (!q.exec(QStringLiteral("SELECT wert FROM meta WHERE schluessel='schema'")) ||
                       !q.next() || (q.value(0).toInt() != SchemaVersion && q.value(0).toInt() != 1)) {
                // Reached when the meta table cannot be read, has no schema row or names a layout
                // other than 1 or 2. A file of a later layout is refused as well and left
                // unchanged.
                f = fehlerDatei(QStringLiteral("beschädigt oder kein Domänenspeicher"));
                dauerhaft = true;
            } else {
                schema = q.value(0).toInt();
                // The read has to be closed first, since SQLite cannot switch to the write-ahead
                // log while a statement still holds a read transaction.
                q.finish();
                q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            }
            q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        if (!f) {
            if (neu) {
                f = domaeneAnlegen();
                if (f) {
                    // Leave no half-made file behind.
                    // Closing hands back the error it is given.
                    std::ignore = schliessenMit(f);
                    // The file must be closed before it is removed. Otherwise the next start would
                    // find a non-empty file, take it for an existing domain and fail to read its
                    // head data.
                    QFile::remove(datei);
                    return f;
                }
            } else if ((f = laden())) {
                dauerhaft = true;
            } else if (schema != SchemaVersion) {
                // Runs only after laden, because it writes the converted rows from the entries in
                // memory. A failure is not marked as lasting: the old layout is still intact and
                // the next opening tries again.
                f = umstellen();
            }
        }
        if (f)
            return schliessenMit(f, dauerhaft);
        offen = true;
        return {};
    }

    // Undoes an opening at any stage and hands back the error it was given, so callers can return
    // its result directly. With dauerhaft set the error is also remembered for later calls.
    AdsFehler schliessenMit(const AdsFehler& f, bool dauerhaft = false)
    {
        // The prepared statements go first, then the handle in its own block, and only then the
        // connection. Queries still alive when a connection is removed would be left without a
        // working driver.
        anweisungen.clear();
        {
            QSqlDatabase d = db();
            if (d.isValid())
                d.close();
        }
        QSqlDatabase::removeDatabase(verbindung);
        e.clear();
        nachDn.clear();
        nachSam.clear();
        nachSid.clear();
        mitgliedVon.clear();
        if (dauerhaft)
            dauerFehler = f;
        return f;
    }

    bool tabellenAnlegen(QSqlQuery& q)
    {
        // Passwords have a table of their own, apart from the attribute values, so a hash cannot
        // turn up in the result of a read or search. The primary key of the member table allows a
        // member only once per group, and nr keeps the order of the list.
        const char* sql[] = {
            "CREATE TABLE meta(schluessel TEXT PRIMARY KEY, wert TEXT)",
            "CREATE TABLE eintrag(id INTEGER PRIMARY KEY, eltern INTEGER NOT NULL, dn TEXT NOT NULL, "
            "schluessel TEXT, sam TEXT, sid TEXT, klasse TEXT, werte BLOB NOT NULL)",
            "CREATE TABLE mitglied(gruppe INTEGER NOT NULL, mitglied INTEGER NOT NULL, nr INTEGER NOT NULL, "
            "PRIMARY KEY(gruppe, mitglied)) WITHOUT ROWID",
            "CREATE TABLE kennwort(eintrag INTEGER PRIMARY KEY, salz BLOB NOT NULL, hash BLOB NOT NULL)",
        };
        for (const char* s : sql)
            if (!q.exec(QString::fromLatin1(s)))
                return false;
        return true;
    }

    AdsFehler laden()
    {
        // Reads in the order of dependence: head data, entries, memberships, passwords, and last
        // the tree, which needs all entries present. Any link to a missing entry is reported as
        // damage, so the rest of the code can follow ids without checking them.
        QSqlDatabase d = db();
        QSqlQuery q(d);
        // Each result is read once from start to end, so Qt need not keep the rows already passed.
        q.setForwardOnly(true);
        QHash<QString, QString> meta;
        if (!q.exec(QStringLiteral("SELECT schluessel, wert FROM meta")))
            return fehlerDatei(q.lastError().text());
        while (q.next())
            meta.insert(q.value(0).toString(), q.value(1).toString());
        domainDn = meta.value(QStringLiteral("domainDn"));
        domainSid = meta.value(QStringLiteral("domainSid"));
        naechsteRid = meta.value(QStringLiteral("naechsteRid")).toLongLong();
        usn = meta.value(QStringLiteral("usn")).toLongLong();
        // A missing or unreadable RID counter converts to 0 and is caught here too. Going on with
        // it would give new accounts SIDs that are already taken.
        if (domainDn.isEmpty() || domainSid.isEmpty() || naechsteRid <= 0)
            return fehlerDatei(QStringLiteral("beschädigt (Kopfdaten fehlen)"));
        if (AdsFehler f = schema == 1 ? eintraegeLadenAlt(q) : eintraegeLaden(q))
            return f;
        if (!q.exec(QStringLiteral("SELECT gruppe, mitglied FROM mitglied ORDER BY gruppe, nr")))
            return fehlerDatei(q.lastError().text());
        while (q.next()) {
            const qint64 g = q.value(0).toLongLong(), m = q.value(1).toLongLong();
            // Both ends must exist, because voll and suchen take the DN of a member straight from
            // the hash.
            if (!e.contains(g) || !e.contains(m))
                return fehlerDatei(QStringLiteral("beschädigt (Mitglied)"));
            e[g].mitglieder << m;
            mitgliedVon[m] << g;
        }
        if (!q.exec(QStringLiteral("SELECT eintrag FROM kennwort")))
            return fehlerDatei(q.lastError().text());
        while (q.next()) {
            auto it = e.find(q.value(0).toLongLong());
            if (it != e.end())
                it->hatKennwort = true;
        }
        for (auto it = e.begin(); it != e.end(); ++it) {
            // In the first layout the class, login and SID are not columns of the entry row, so
            // they are worked out from the values here. In the current layout eintraegeLaden has
            // already set them, and the values stay undecoded.
            if (schema == 1) {
                it->klasse = klasseVon(it->attr().werte(QStringLiteral("objectClass")));
                // Every object has a descriptor; an older file gets the default one.
                if (!it->attr().enthaelt(SdAttribut))
                    it->attr().setzen(SdAttribut, standardSd(it->klasse));
                indexSetzen(*it);
            }
            if (it->eltern) {
                const auto eltern = e.find(it->eltern);
                if (eltern == e.end())
                    return fehlerDatei(QStringLiteral("beschädigt (Baum)"));
                // The hash is walked in no fixed order, so children arrive mixed. The loop below
                // sorts them, and verschieben relies on that order.
                eltern->kinder << it->id;
            }
        }
        for (auto it = e.begin(); it != e.end(); ++it)
            std::sort(it->kinder.begin(), it->kinder.end());
        // The domain entry carries the password and lockout policy. anmelden and passwortSetzen
        // use it without testing for null, so a file without it must not be opened.
        if (!finden(domainDn))
            return fehlerDatei(QStringLiteral("beschädigt (Domäne fehlt)"));
        return {};
    }

    // Entries with their values, one row each.
    AdsFehler eintraegeLaden(QSqlQuery& q)
    {
        // Fills the name, login and SID indexes from the columns beside the values. The login is
        // stored in lower case already, so it goes into the index unchanged.
        if (!q.exec(QStringLiteral(
                "SELECT id, eltern, dn, schluessel, sam, sid, klasse, werte FROM eintrag ORDER BY id")))
            return fehlerDatei(q.lastError().text());
        e.reserve(1024);
        while (q.next()) {
            Eintrag x;
            x.id = q.value(0).toLongLong();
            x.eltern = q.value(1).toLongLong();
            x.dn = q.value(2).toString();
            x.schluessel = q.value(3).toString();
            // The key must be present and unique, since one DN can lead to only one entry. A
            // second entry with the same key would hide the first in the index.
            if (x.schluessel.isEmpty() || nachDn.contains(x.schluessel))
                return fehlerDatei(QStringLiteral("beschädigt (Name ") + x.dn + u')');
            const QString sam = q.value(4).toString();
            if (!sam.isEmpty())
                nachSam.insert(sam, x.id);
            const QString sid = q.value(5).toString();
            if (!sid.isEmpty())
                nachSid.insert(sid, x.id);
            x.klasse = klasseSuchen(q.value(6).toString());
            x.roh = q.value(7).toByteArray();
            // Needed because a column added by umstellen has no NOT NULL rule. A null value would
            // look like an entry already decoded, and its attributes would silently appear to be
            // missing.
            if (x.roh.isNull())
                return fehlerDatei(QStringLiteral("beschädigt (Wert)"));
            nachDn.insert(x.schluessel, x.id);
            // Ends up one above the highest id in the file, so a new entry never meets an existing
            // row.
            naechsteId = std::max(naechsteId, x.id + 1);
            e.insert(x.id, x);
        }
        return {};
    }

    // Entries of a file of the first layout: one row per value.
    AdsFehler eintraegeLadenAlt(QSqlQuery& q)
    {
        // Works in two passes: first the entries with their names, then the values, which are
        // attached to entries already in memory. Class and login index follow later in laden, when
        // all values are there.
        if (!q.exec(QStringLiteral("SELECT id, eltern, dn FROM eintrag ORDER BY id")))
            return fehlerDatei(q.lastError().text());
        while (q.next()) {
            Eintrag x;
            x.id = q.value(0).toLongLong();
            x.eltern = q.value(1).toLongLong();
            x.dn = q.value(2).toString();
            x.schluessel = AdsDnSchluessel(x.dn);
            if (x.schluessel.isEmpty() || nachDn.contains(x.schluessel))
                return fehlerDatei(QStringLiteral("beschädigt (Name ") + x.dn + u')');
            nachDn.insert(x.schluessel, x.id);
            naechsteId = std::max(naechsteId, x.id + 1);
            e.insert(x.id, x);
        }
        // The order by nr matters: values are appended one after another, so it restores the
        // sequence in which a multi-valued attribute was saved.
        if (!q.exec(
                QStringLiteral("SELECT eintrag, attribut, wert FROM wert ORDER BY eintrag, attribut, nr")))
            return fehlerDatei(q.lastError().text());
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            auto it = e.find(id);
            const AdsAttributInfo* info = AdsAttributSuchen(q.value(1).toString());
            if (it == e.end() || !info)
                return fehlerDatei(QStringLiteral("beschädigt (Wert)"));
            // The first layout kept values in plain SQLite types. A truth value is a number there
            // and a time an ISO text with milliseconds, so these two are converted here; the other
            // kinds go through the same conversion as values from a caller.
            QVariant v = q.value(2);
            QVariant w;
            if (info->syntax == AdsSyntax::Wahrheit)
                w = v.toLongLong() != 0;
            else if (info->syntax == AdsSyntax::Zeit)
                w = QDateTime::fromString(v.toString(), Qt::ISODateWithMs).toUTC();
            else if (!AdsWertWandeln(info->syntax, v, w))
                return fehlerDatei(QStringLiteral("beschädigt (Wert)"));
            QVariantList l = it->attr().werte(info->name);
            l << w;
            it->attr().setzen(info->name, l);
        }
        return {};
    }

    // Turns a file of the first layout into the current one, in one transaction.
    AdsFehler umstellen()
    {
        const AdsFehler f = transaktion([&](QSqlQuery& q) {
            // The columns are added without constraints, and the loop below fills them for each
            // entry. The first update sets the key, and werteSpeichern sets the values and the
            // other three columns.
            for (const char* spalte :
                 {"schluessel TEXT", "sam TEXT", "sid TEXT", "klasse TEXT", "werte BLOB"})
                if (!q.exec(QStringLiteral("ALTER TABLE eintrag ADD COLUMN ") + QLatin1String(spalte)))
                    return false;
            for (const Eintrag& x : std::as_const(e))
                if (!ausfuehren(QStringLiteral("UPDATE eintrag SET schluessel=? WHERE id=?"),
                                {x.schluessel, x.id}) ||
                    !werteSpeichern(x.id, x.attr()))
                    return false;
            // The old table and the layout number change in the same transaction as the new
            // values. If anything fails, SQLite takes back the added columns as well, and the file
            // is still a complete one of the first layout.
            return q.exec(QStringLiteral("DROP TABLE wert")) &&
                   metaSchreiben(q, QStringLiteral("schema"), QString::number(SchemaVersion));
        });
        // Follows the commit. After a failure the field keeps saying 1, in line with the file.
        if (!f)
            schema = SchemaVersion;
        return f;
    }

    // The flag is true for "user" only. A computer gets the other form although its objectClass
    // chain also contains "user", because the test looks at the structural class.
    QByteArray standardSd(const Klasse* k) const
    {
        return AdsStandardSicherheitsbeschreibung(domainSid, k && k->name == u"user");
    }

    // Must produce the same keys as suchwerte: login in lower case, SID as text. Otherwise an
    // entry would be found before a restart and not after it, or the other way round.
    void indexSetzen(const Eintrag& x)
    {
        const QString sam = x.attr().erster(QStringLiteral("sAMAccountName")).toString();
        if (!sam.isEmpty())
            nachSam.insert(sam.toLower(), x.id);
        const QByteArray sid = x.attr().erster(QStringLiteral("objectSid")).toByteArray();
        if (!sid.isEmpty())
            nachSid.insert(AdsSidText(sid), x.id);
    }
    // Works from the values the entry has now, so it must run before they are replaced. Called
    // afterwards, it would look for the new login and leave the old one in the index.
    void indexEntfernen(const Eintrag& x)
    {
        const QString sam = x.attr().erster(QStringLiteral("sAMAccountName")).toString();
        // The login is dropped only while the index still points to this entry, so another entry
        // registered under the same name keeps its key.
        if (!sam.isEmpty() && nachSam.value(sam.toLower()) == x.id)
            nachSam.remove(sam.toLower());
        const QByteArray sid = x.attr().erster(QStringLiteral("objectSid")).toByteArray();
        if (!sid.isEmpty())
            nachSid.remove(AdsSidText(sid));
    }

    // ------------------------------------------------------------ writing

    // Stores every value of the entry in its row.
    bool werteSpeichern(qint64 id, const AdsAttributliste& attr)
    {
        // Writes the values and the search columns in one statement, so they cannot drift apart.
        // The row must exist already: an UPDATE that matches no row is not an error in SQL and
        // would report success.
        const Suchwerte w = suchwerte(attr);
        return ausfuehren(QStringLiteral("UPDATE eintrag SET werte=?, sam=?, sid=?, klasse=? WHERE id=?"),
                          {werteKodieren(attr), w.sam, w.sid, w.klasse, id});
    }

    // What the row keeps beside the values, so opening needs no decoding:
    // the login (lower case) and SID for the indexes, and the class.
    struct Suchwerte {
        QString sam, sid, klasse;
    };
    static Suchwerte suchwerte(const AdsAttributliste& attr)
    {
        Suchwerte w;
        w.sam = attr.erster(QStringLiteral("sAMAccountName")).toString().toLower();
        const QByteArray sid = attr.erster(QStringLiteral("objectSid")).toByteArray();
        if (!sid.isEmpty())
            w.sid = AdsSidText(sid);
        // An entry without a known class leaves the column empty, and eintraegeLaden then sets its
        // class pointer to null.
        if (const Klasse* k = klasseVon(attr.werte(QStringLiteral("objectClass"))))
            w.klasse = k->name;
        return w;
    }

    // Writes account counters kept by the directory itself (logon bookkeeping).
    void kontowerteSchreiben(qint64 id, const QList<QPair<QString, qint64>>& werte)
    {
        // Changes a copy and puts it into memory only after the commit. If writing fails, the
        // counters simply stay as they were and the logon is decided without regard to it. Neither
        // whenChanged nor uSNChanged moves, since this is bookkeeping and not a change made by a
        // caller.
        AdsAttributliste neu = e[id].attr();
        for (const auto& w : werte)
            neu.setzen(w.first, QVariant::fromValue<qlonglong>(w.second));
        const AdsFehler f = transaktion([&](QSqlQuery&) { return werteSpeichern(id, neu); });
        if (f)
            return;
        e[id].attr() = neu;
    }

    // Replaces the whole list: old rows out, new ones in with their position as nr. It has to run
    // inside a transaction, or a failure halfway would leave the group with part of its members. A
    // duplicate in the list would violate the primary key and fail the write.
    bool mitgliederSchreiben(QSqlQuery& q, qint64 gruppe, const QList<qint64>& m)
    {
        Q_UNUSED(q);
        if (!ausfuehren(QStringLiteral("DELETE FROM mitglied WHERE gruppe=?"), {gruppe}))
            return false;
        for (int i = 0; i < m.size(); ++i)
            if (!ausfuehren(QStringLiteral("INSERT INTO mitglied(gruppe, mitglied, nr) VALUES(?,?,?)"),
                            {gruppe, m.at(i), i}))
                return false;
        return true;
    }

    bool metaSchreiben(QSqlQuery& q, const QString& k, const QString& w)
    {
        Q_UNUSED(q);
        return ausfuehren(QStringLiteral("INSERT OR REPLACE INTO meta(schluessel, wert) VALUES(?,?)"),
                          {k, w});
    }

    // The stored hash carries its algorithm and parameters; the salt column
    // is used only by hashes of the earlier kind.
    bool kennwortZeile(qint64 id, const QByteArray& hash)
    {
        return ausfuehren(
            QStringLiteral("INSERT OR REPLACE INTO kennwort(eintrag, salz, hash) VALUES(?,?,?)"),
            {id, QByteArray("", 0), hash});
    }

    AdsKennwortPruefung kennwortPruefen(qint64 id, const QString& kennwort)
    {
        // Reads the hash from the file each time. An account without a row and a failed query both
        // count as a wrong password, so trouble with the file never lets anyone in.
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT salz, hash FROM kennwort WHERE eintrag=?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return AdsKennwortPruefung::Falsch;
        const QByteArray salz = q.value(0).toByteArray();
        const QByteArray hash = q.value(1).toByteArray();
        // Ends the read before returning, because anmelden may go on to write to the same table
        // through kennwortSchreiben.
        q.finish();
        return AdsKennwortPruefen(kennwort, hash, salz, kAlteKennwortRunden);
    }

    // A hash of an old kind or cost is replaced after a successful check;
    // pwdLastSet stays.
    void kennwortSchreiben(qint64 id, const QString& kennwort)
    {
        const QByteArray hash = AdsKennwortHashErzeugen(kennwort);
        // Only a better hash of the password just checked: when it cannot be
        // stored, the old one stays valid and is replaced at the next logon.
        if (!hash.isEmpty())
            std::ignore = transaktion([&](QSqlQuery&) { return kennwortZeile(id, hash); });
    }

    // Runs `schreiben` inside one transaction; on any failure nothing stays.
    AdsFehler transaktion(const std::function<bool(QSqlQuery&)>& schreiben)
    {
        // Every write to an opened store passes through here. The function must not be called from
        // inside the callback, since SQLite does not nest transactions started this way.
        QSqlDatabase d = db();
        if (!d.transaction())
            return fehlerDatei(d.lastError().text());
        QSqlQuery q(d);
        sqlFehler.clear();
        // Both counters go into each transaction with their current values. Callers therefore
        // raise them before the call and lower them again when it fails; raised afterwards, they
        // would reach the file only with the next write.
        bool ok = schreiben(q) && metaSchreiben(q, QStringLiteral("usn"), QString::number(usn)) &&
                  metaSchreiben(q, QStringLiteral("naechsteRid"), QString::number(naechsteRid));
        // Statements run through ausfuehren leave their error in sqlFehler, those run on q
        // directly leave it in q. The first is preferred; it was cleared above, so it cannot come
        // from an earlier call.
        QString text = ok ? QString() : (sqlFehler.isEmpty() ? q.lastError().text() : sqlFehler);
        q.finish();
        // A failed commit is handled like a failed statement, so a caller sees success only when
        // the change is in the file.
        if (ok && !d.commit()) {
            ok = false;
            text = d.lastError().text();
        }
        if (!ok) {
            d.rollback();
            return fehlerDatei(text.isEmpty() ? QStringLiteral("Schreiben fehlgeschlagen") : text);
        }
        return {};
    }

    // Meant for entries that are new to the file: an empty member list is skipped and would not
    // clear old rows. Changes to existing entries use werteSpeichern and mitgliederSchreiben.
    bool eintragSchreiben(QSqlQuery& q, const Eintrag& x)
    {
        Q_UNUSED(q);
        const Suchwerte w = suchwerte(x.attr());
        if (!ausfuehren(
                QStringLiteral("INSERT OR REPLACE INTO eintrag(id, eltern, dn, schluessel, sam, sid, klasse, "
                               "werte) VALUES(?,?,?,?,?,?,?,?)"),
                {x.id, x.eltern, x.dn, x.schluessel.isEmpty() ? AdsDnSchluessel(x.dn) : x.schluessel, w.sam,
                 w.sid, w.klasse, werteKodieren(x.attr())}))
            return false;
        return x.mitglieder.isEmpty() || mitgliederSchreiben(q, x.id, x.mitglieder);
    }

    // Puts a new entry into memory (after it was written).
    void einfuegen(const Eintrag& x)
    {
        // The parent must already be in memory, because indexing the hash with an unknown id would
        // create an empty entry under it.
        e.insert(x.id, x);
        nachDn.insert(x.schluessel, x.id);
        // Appending keeps the children sorted, as a new entry has a higher id than those before
        // it.
        if (x.eltern)
            e[x.eltern].kinder << x.id;
        for (qint64 m : x.mitglieder)
            mitgliedVon[m] << x.id;
        indexSetzen(x);
    }

    // ------------------------------------------------------------ checks

    AdsFehler wertePruefen(const QString& attr, const QVariantList& ein, QVariantList& aus,
                           const AdsAttributInfo*& info) const
    {
        // Turns the values of a caller into the types of the schema. On success aus holds them and
        // info the schema entry, whose name gives the canonical spelling. The caller's attribute
        // name should not be used for storing after this.
        info = AdsAttributSuchen(attr);
        // A locked attribute gives the same error as an unknown one, just as a directory would
        // answer whose schema lacks it.
        if (!info || gesperrt.contains(attr.toLower()))
            return AdsFehlerMachen(AdsHr::AttributUnbekannt, attr);
        aus.clear();
        for (const QVariant& v : ein) {
            QVariant w;
            if (!AdsWertWandeln(info->syntax, v, w))
                return AdsFehlerMachen(AdsHr::AttributSyntax, attr);
            // An empty text is no value. To remove an attribute the caller passes an empty list,
            // which passes through here untouched.
            if ((info->syntax == AdsSyntax::Text || info->syntax == AdsSyntax::Dn) && w.toString().isEmpty())
                return AdsFehlerMachen(AdsHr::Einschraenkung, attr);
            aus << w;
        }
        if (!info->mehrwertig && aus.size() > 1)
            return AdsFehlerMachen(AdsHr::Einschraenkung, attr);
        return {};
    }

    // Checks the rules of the account attributes on the entry as it would be.
    AdsFehler kontoPruefen(const Eintrag& x, const Eintrag* alt) const
    {
        // Sees the entry as it would be after the change. alt is the present state, or null for a
        // new entry. Nothing has been written at this point, so any refusal leaves file and memory
        // as they are.
        const QString sam = x.attr().erster(QStringLiteral("sAMAccountName")).toString();
        const bool prinzipal = x.klasse && (x.klasse->name == u"user" || x.klasse->name == u"computer" ||
                                            x.klasse->name == u"group");
        if (prinzipal) {
            if (sam.isEmpty())
                return AdsFehlerMachen(AdsHr::NichtBereit, QStringLiteral("sAMAccountName"));
            // User and computer logins are limited to 20 characters, groups to 256. The names
            // anlegen generates are made to fit the smaller limit.
            const int max = x.klasse->name == u"group" ? 256 : 20;
            if (sam.size() > max || !gueltigerKontoname(sam))
                return AdsFehlerMachen(AdsHr::Einschraenkung, QStringLiteral("sAMAccountName"));
            // An entry may keep its own login, so a hit with the same id is no conflict. A new
            // entry carries an id not yet in use, so any hit is one.
            const auto it = nachSam.constFind(sam.toLower());
            if (it != nachSam.cend() && *it != x.id)
                return AdsFehlerMachen(AdsHr::ObjektVorhanden, QStringLiteral("sAMAccountName"));
        }
        if (x.klasse && (x.klasse->name == u"user" || x.klasse->name == u"computer")) {
            const qint64 uac = x.attr().erster(QStringLiteral("userAccountControl")).toLongLong();
            const qint64 typen = uac & (0x100 | 0x200 | 0x800 | 0x1000 | 0x2000);
            // Exactly one account type must be set. A power of two ANDed with its predecessor
            // gives 0: 0x222 leaves the type 0x200, and 0x200 & 0x1FF is 0. With 0x300 the result
            // is 0x200, so two types at once are refused.
            if (typen == 0 || (typen & (typen - 1)) != 0)
                return AdsFehlerMachen(AdsHr::NichtBereit, QStringLiteral("userAccountControl"));
            // Switching an account on needs a password (or the flag that none is needed).
            const qint64 altUac =
                alt ? alt->attr().erster(QStringLiteral("userAccountControl")).toLongLong() : 0;
            // Applies only to the step from disabled to enabled. An account that is already
            // enabled can be changed without a password, and a new one is not held to this rule.
            if (alt && (altUac & AdsUac::Deaktiviert) && !(uac & AdsUac::Deaktiviert) &&
                !(uac & AdsUac::KeinPasswortNoetig) && !x.hatKennwort)
                return AdsFehlerMachen(AdsHr::NichtBereit, QStringLiteral("userAccountControl"));
        }
        // The descriptor must stay and must be one.
        const QVariant sd = x.attr().erster(SdAttribut);
        // A missing descriptor is tolerated only when the entry had none before. A new entry must
        // have one, and an existing one cannot lose it.
        if (!sd.isValid() && (!alt || alt->attr().enthaelt(SdAttribut)))
            return AdsFehlerMachen(AdsHr::NichtBereit, SdAttribut);
        if (sd.isValid() && !AdsSicherheitsbeschreibungGueltig(sd.toByteArray()))
            return AdsFehlerMachen(AdsHr::Einschraenkung, SdAttribut);
        const QVariant stunden = x.attr().erster(QStringLiteral("logonHours"));
        // 21 bytes are 168 bits, one for each hour of a week. anmelden reads the field by that
        // layout.
        if (stunden.isValid() && stunden.toByteArray().size() != 21)
            return AdsFehlerMachen(AdsHr::Einschraenkung, QStringLiteral("logonHours"));
        return {};
    }

    bool istSystemAttribut(const QString& attr, const Eintrag* x) const
    {
        // Attributes marked as system in the schema are refused unless
        // AdsEingebettetSystemwertSetzen has opened the way for the duration of its call.
        const AdsAttributInfo* info = AdsAttributSuchen(attr);
        if (info && info->system)
            return !g_systemSchreiben;
        const QString a = attr.toLower();
        // The naming attributes and the class can be given only when an entry is created, where x
        // is null. Later the name changes through verschieben, and the class does not change at
        // all.
        if (a == u"objectclass" || a == u"cn" || a == u"ou" || a == u"dc" || a == u"name")
            return x != nullptr; // only at creation (then checked against the RDN)
        return false;
    }

    qint64 systemFlags(const Eintrag& x) const
    {
        // A missing attribute converts to 0, so an entry without flags is under no protection.
        return x.attr().erster(QStringLiteral("systemFlags")).toLongLong();
    }

    // ------------------------------------------------------------ new domain

    AdsFehler domaeneAnlegen()
    {
        // Builds the whole domain in memory first and then writes it in one transaction. On
        // failure oeffnen clears the memory and removes the file, so nothing has to be undone
        // here.
        domainDn = AdsDnAusDns(DnsName);
        // Three random numbers below two billion form the domain's part of the SID, so two new
        // domains practically never share their SIDs.
        quint32 a = QRandomGenerator::global()->generate(), b = QRandomGenerator::global()->generate(),
                c = QRandomGenerator::global()->generate();
        domainSid =
            QStringLiteral("S-1-5-21-%1-%2-%3").arg(a % 2000000000).arg(b % 2000000000).arg(c % 2000000000);
        // New accounts start at 1104. Below that lie the fixed RIDs handed out in this method,
        // from 500 for the first account to 1000 for the domain controller.
        naechsteRid = 1104;
        // Copies of the new entries in order of creation, used for writing at the end. The entries
        // are also put into memory at once, so later steps can refer to their parents; mitglied
        // must keep both in step.
        QList<Eintrag> neu;
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        // Creates one entry with the attributes each object carries. Parents must be made before
        // their children. The class has to be one from klassen(), since the pointer is used
        // without a test.
        auto objekt = [&](const QString& dn, const QString& klasse, qint64 eltern, AdsAttributliste attr,
                          qint64 sysFlags = 0) -> Eintrag& {
            Eintrag x;
            x.id = naechsteId++;
            x.eltern = eltern;
            // Taking the DN apart and building it again gives it the same spelling that anlegen
            // produces for names from outside.
            x.dn = AdsDnBauen([&] {
                QList<AdsRdn> t;
                AdsDnZerlegen(dn, t);
                return t;
            }());
            x.schluessel = x.dn.toLower();
            x.klasse = klasseSuchen(klasse);
            QVariantList kette;
            for (const QString& k : x.klasse->kette)
                kette << k;
            attr.setzen(QStringLiteral("objectClass"), kette);
            attr.setzen(QStringLiteral("objectCategory"),
                        QStringLiteral("CN=") + x.klasse->kategorie + u',' + schemaDn());
            attr.setzen(QStringLiteral("objectGUID"), QUuid::createUuid().toRfc4122());
            attr.setzen(QStringLiteral("whenCreated"), jetzt);
            attr.setzen(QStringLiteral("whenChanged"), jetzt);
            attr.setzen(QStringLiteral("uSNCreated"), QVariant::fromValue<qlonglong>(usn));
            // The increment stands in the second line on purpose: both attributes get the same
            // number, and the next object gets the following one. The first object has 1 and 1,
            // the second 2 and 2.
            attr.setzen(QStringLiteral("uSNChanged"), QVariant::fromValue<qlonglong>(usn++));
            // 5 marks the head of a naming context, 4 an ordinary writable object. Having no
            // parent is what decides it here.
            attr.setzen(QStringLiteral("instanceType"), QVariant::fromValue<qlonglong>(eltern ? 4 : 5));
            attr.setzen(SdAttribut, standardSd(x.klasse));
            // Stored as a signed 32-bit number, the form in which a directory returns these flags.
            if (sysFlags)
                attr.setzen(QStringLiteral("systemFlags"),
                            QVariant::fromValue<qlonglong>(static_cast<qint32>(sysFlags)));
            x.attr() = attr;
            neu << x;
            einfuegen(x);
            // The reference points into the hash and is valid only until the next object is
            // created. The callers therefore take the id from it at once and keep that.
            return e[x.id];
        };
        auto zahl = [](qint64 n) { return QVariant::fromValue<qlonglong>(n); };
        auto sid = [&](int rid) { return AdsSidBinaer(domainSid + QStringLiteral("-%1").arg(rid)); };

        AdsAttributliste d;
        d.setzen(QStringLiteral("objectSid"), AdsSidBinaer(domainSid));
        d.setzen(QStringLiteral("minPwdLength"), zahl(7));
        d.setzen(QStringLiteral("pwdHistoryLength"), zahl(24));
        // No complexity by default; a test that sets bit 1 gets the domain's rule.
        d.setzen(QStringLiteral("pwdProperties"), zahl(0));
        // Spans of time are negative counts of 100 nanoseconds. 36288000000000 of them are 3628800
        // seconds, or 42 days; the minimum age below is one day, and the two lockout spans are 30
        // minutes each.
        d.setzen(QStringLiteral("maxPwdAge"), zahl(-36288000000000LL));
        d.setzen(QStringLiteral("minPwdAge"), zahl(-864000000000LL));
        // With 0 anmelden neither counts wrong passwords nor locks accounts, so the two spans
        // below have an effect only after the threshold is raised.
        d.setzen(QStringLiteral("lockoutThreshold"), zahl(0));
        d.setzen(QStringLiteral("lockoutDuration"), zahl(-18000000000LL));
        d.setzen(QStringLiteral("lockOutObservationWindow"), zahl(-18000000000LL));
        d.setzen(QStringLiteral("forceLogoff"), zahl(static_cast<qint64>(0x8000000000000000ULL)));
        d.setzen(QStringLiteral("fSMORoleOwner"), ntdsDn());
        d.setzen(QStringLiteral("isCriticalSystemObject"), true);
        // Without a parent, so the domain is the top of its tree. Its id is the parent of the
        // containers that follow.
        const qint64 dom = objekt(domainDn, QStringLiteral("domainDNS"), 0, d, SysFest).id;

        auto cont = [&](const QString& rdn, const QString& klasse, const QString& beschreibung) {
            AdsAttributliste a;
            a.setzen(QStringLiteral("description"), beschreibung);
            a.setzen(QStringLiteral("isCriticalSystemObject"), true);
            a.setzen(QStringLiteral("showInAdvancedViewOnly"), false);
            return objekt(rdn + u',' + domainDn, klasse, dom, a, SysFest).id;
        };
        const qint64 users = cont(QStringLiteral("CN=Users"), QStringLiteral("container"),
                                  QStringLiteral("Standardcontainer für aktualisierte Benutzerkonten"));
        cont(QStringLiteral("CN=Computers"), QStringLiteral("container"),
             QStringLiteral("Standardcontainer für aktualisierte Computerkonten"));
        // Where programs keep their data in the domain, as a fresh domain has it.
        {
            AdsAttributliste a;
            a.setzen(QStringLiteral("description"),
                     QStringLiteral("Standardspeicherort für Anwendungsdaten."));
            a.setzen(QStringLiteral("showInAdvancedViewOnly"), true);
            // Unlike the containers made by cont it gets no protecting flags, so it can be
            // renamed, moved or deleted.
            objekt(QStringLiteral("CN=Program Data,") + domainDn, QStringLiteral("container"), dom, a, 0);
        }
        const qint64 dcs = cont(QStringLiteral("OU=Domain Controllers"), QStringLiteral("organizationalUnit"),
                                QStringLiteral("Standardcontainer für Domänencontroller"));
        AdsAttributliste bi;
        bi.setzen(QStringLiteral("isCriticalSystemObject"), true);
        const qint64 builtin = objekt(QStringLiteral("CN=Builtin,") + domainDn,
                                      QStringLiteral("builtinDomain"), dom, bi, SysFest)
                                   .id;

        // Configuration and schema are naming contexts of their own: not
        // children of the domain in the tree.
        const QString konf = QStringLiteral("CN=Configuration,") + domainDn;
        // The parent is 0 although the DN ends in that of the domain. A subtree search from the
        // domain therefore does not reach these entries; it has to start at the configuration or
        // the schema.
        const qint64 conf = objekt(konf, QStringLiteral("configuration"), 0, {}, SysFest).id;
        AdsAttributliste sch;
        sch.setzen(QStringLiteral("fSMORoleOwner"), ntdsDn());
        // A root as well, although its DN lies below the configuration. A subtree search from the
        // configuration does not include it.
        objekt(schemaDn(), QStringLiteral("dMD"), 0, sch, SysFest);
        const qint64 sites =
            objekt(QStringLiteral("CN=Sites,") + konf, QStringLiteral("sitesContainer"), conf, {}, SysFest)
                .id;
        const qint64 site = objekt(QStringLiteral("CN=Default-First-Site-Name,CN=Sites,") + konf,
                                   QStringLiteral("site"), sites, {}, SysFest)
                                .id;
        const QString serversDn = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,CN=Sites,") + konf;
        const qint64 servers = objekt(serversDn, QStringLiteral("serversContainer"), site, {}, SysFest).id;
        // The server object refers to the computer by name before that exists. The same string is
        // used to create the computer further down, so the reference and the DN agree.
        const QString dcComputerDn =
            QStringLiteral("CN=") + DcName + QStringLiteral(",OU=Domain Controllers,") + domainDn;
        AdsAttributliste srv;
        srv.setzen(QStringLiteral("dNSHostName"), DcName + u'.' + DnsName);
        srv.setzen(QStringLiteral("serverReference"), dcComputerDn);
        const qint64 server = objekt(QStringLiteral("CN=") + DcName + u',' + serversDn,
                                     QStringLiteral("server"), servers, srv, SysFest)
                                  .id;
        AdsAttributliste ntds;
        ntds.setzen(QStringLiteral("options"), zahl(1));
        objekt(ntdsDn(), QStringLiteral("nTDSDSA"), server, ntds, SysFest);
        AdsAttributliste part;
        part.setzen(QStringLiteral("fSMORoleOwner"), ntdsDn());
        const qint64 parts = objekt(QStringLiteral("CN=Partitions,") + konf,
                                    QStringLiteral("crossRefContainer"), conf, part, SysFest)
                                 .id;
        // The display specifiers of a German domain: the user object's, whose
        // createDialog the directory tools use for the full name of new users.
        const qint64 anzeige = objekt(QStringLiteral("CN=DisplaySpecifiers,") + konf,
                                      QStringLiteral("container"), conf, {}, SysFest)
                                   .id;
        const qint64 deutsch = objekt(QStringLiteral("CN=407,CN=DisplaySpecifiers,") + konf,
                                      QStringLiteral("container"), anzeige, {}, SysFest)
                                   .id;
        objekt(QStringLiteral("CN=user-Display,CN=407,CN=DisplaySpecifiers,") + konf,
               QStringLiteral("displaySpecifier"), deutsch, {}, 0);
        AdsAttributliste cr;
        cr.setzen(QStringLiteral("nETBIOSName"), NetbiosName);
        cr.setzen(QStringLiteral("dnsRoot"), DnsName);
        cr.setzen(QStringLiteral("nCName"), domainDn);
        objekt(QStringLiteral("CN=") + NetbiosName + QStringLiteral(",CN=Partitions,") + konf,
               QStringLiteral("crossRef"), parts, cr, SysFest);

        // Creates the fixed accounts and groups. For a group the parameter uac carries the group
        // type instead of account flags. Only deletion is barred, so these objects can be renamed
        // and moved.
        auto konto = [&](const QString& name, qint64 eltern, const QString& klasse, int rid, qint64 uac,
                         const QString& beschreibung) -> qint64 {
            AdsAttributliste a;
            a.setzen(QStringLiteral("sAMAccountName"), klasse == u"computer" ? name + u'$' : name);
            a.setzen(QStringLiteral("objectSid"), sid(rid));
            a.setzen(QStringLiteral("description"), beschreibung);
            a.setzen(QStringLiteral("isCriticalSystemObject"), true);
            if (klasse == u"group") {
                a.setzen(QStringLiteral("groupType"), zahl(static_cast<qint32>(uac)));
                // Bit 4 means domain local, which has its own sAMAccountType; global and universal
                // groups share the other value. anlegen follows the same rule for groups made
                // later.
                a.setzen(QStringLiteral("sAMAccountType"), zahl(uac & 0x4 ? 536870912 : 268435456));
            } else {
                a.setzen(QStringLiteral("userAccountControl"), zahl(uac));
                a.setzen(QStringLiteral("sAMAccountType"),
                         zahl(klasse == u"computer" ? 805306369 : 805306368));
                // Computers made here are domain controllers and get group 516, the guest (RID
                // 501) gets 514 and the others 513. This membership exists only as a number: it
                // appears in no member list, and tokenGroups looks it up by SID.
                a.setzen(QStringLiteral("primaryGroupID"),
                         zahl(klasse == u"computer" ? 516 : (rid == 501 ? 514 : 513)));
                // None of these accounts has a password yet. anmelden refuses them for lack of a
                // hash until passwortSetzen stores one, which also replaces this 0 with the
                // current time.
                a.setzen(QStringLiteral("pwdLastSet"), zahl(0));
                a.setzen(QStringLiteral("accountExpires"), zahl(AdsNiemals));
                a.setzen(QStringLiteral("badPwdCount"), zahl(0));
                a.setzen(QStringLiteral("logonCount"), zahl(0));
                a.setzen(QStringLiteral("lastLogon"), zahl(0));
            }
            QList<AdsRdn> t{AdsRdn{QStringLiteral("CN"), name}};
            return objekt(AdsDnBauen(t) + u',' + e[eltern].dn, klasse, eltern, a, SysKeinLoeschen).id;
        };
        // The top bit makes them security groups, the low bits give the scope. The cast turns
        // 0x80000002 into -2147483646, the signed form in which the attribute is stored and
        // searched. The local type also carries bit 1, which marks groups created by the system.
        const qint64 global = static_cast<qint32>(0x80000002u), universal = static_cast<qint32>(0x80000008u),
                     lokal = static_cast<qint32>(0x80000005u);
        // 0x10200 combines a normal account (0x200) with a password that never expires (0x10000).
        // Such an account is not asked to change its password at logon.
        const qint64 admin =
            konto(QStringLiteral("Administrator"), users, QStringLiteral("user"), 500, 0x10200,
                  QStringLiteral("Vordefiniertes Konto für die Verwaltung des Computers bzw. der Domäne"));
        // 0x10222 adds 0x2 for disabled and 0x20 for no password needed. Because of the latter the
        // guest could be enabled without a password as far as kontoPruefen is concerned.
        const qint64 gast =
            konto(QStringLiteral("Gast"), users, QStringLiteral("user"), 501, 0x10222,
                  QStringLiteral("Vordefiniertes Konto für Gastzugriff auf den Computer bzw. die Domäne"));
        konto(QStringLiteral("krbtgt"), users, QStringLiteral("user"), 502, 0x202,
              QStringLiteral("Dienstkonto des Schlüsselverteilungscenters"));
        const qint64 dadm = konto(QStringLiteral("Domänen-Admins"), users, QStringLiteral("group"), 512,
                                  global, QStringLiteral("Designierte Administratoren der Domäne"));
        const qint64 dben = konto(QStringLiteral("Domänen-Benutzer"), users, QStringLiteral("group"), 513,
                                  global, QStringLiteral("Alle Domänenbenutzer"));
        const qint64 dgast = konto(QStringLiteral("Domänen-Gäste"), users, QStringLiteral("group"), 514,
                                   global, QStringLiteral("Alle Domänengäste"));
        konto(QStringLiteral("Domänencomputer"), users, QStringLiteral("group"), 515, global,
              QStringLiteral("Alle Arbeitsstationen und Server, die der Domäne beigetreten sind"));
        konto(QStringLiteral("Domänencontroller"), users, QStringLiteral("group"), 516, global,
              QStringLiteral("Alle Domänencontroller der Domäne"));
        const qint64 sadm = konto(QStringLiteral("Schema-Admins"), users, QStringLiteral("group"), 518,
                                  universal, QStringLiteral("Designierte Administratoren des Schemas"));
        const qint64 oadm = konto(QStringLiteral("Organisations-Admins"), users, QStringLiteral("group"), 519,
                                  universal, QStringLiteral("Designierte Administratoren der Organisation"));
        const qint64 gpo =
            konto(QStringLiteral("Richtlinien-Ersteller-Besitzer"), users, QStringLiteral("group"), 520,
                  global, QStringLiteral("Mitglieder dieser Gruppe dürfen Gruppenrichtlinien ändern"));
        auto builtinGruppe = [&](const QString& name, int rid, const QString& beschreibung) {
            AdsAttributliste a;
            a.setzen(QStringLiteral("sAMAccountName"), name);
            // Built-in groups have the same SID in every domain. It starts with S-1-5-32 and takes
            // nothing from the domain's own random part.
            a.setzen(QStringLiteral("objectSid"), AdsSidBinaer(QStringLiteral("S-1-5-32-%1").arg(rid)));
            a.setzen(QStringLiteral("description"), beschreibung);
            a.setzen(QStringLiteral("groupType"), zahl(lokal));
            a.setzen(QStringLiteral("sAMAccountType"), zahl(536870912));
            a.setzen(QStringLiteral("isCriticalSystemObject"), true);
            QList<AdsRdn> t{AdsRdn{QStringLiteral("CN"), name}};
            return objekt(AdsDnBauen(t) + u',' + e[builtin].dn, QStringLiteral("group"), builtin, a,
                          SysKeinLoeschen)
                .id;
        };
        const qint64 admins =
            builtinGruppe(QStringLiteral("Administratoren"), 544,
                          QStringLiteral("Administratoren haben uneingeschränkten Vollzugriff auf "
                                         "den Computer bzw. die Domäne."));
        const qint64 benutzer =
            builtinGruppe(QStringLiteral("Benutzer"), 545,
                          QStringLiteral("Benutzer können keine zufälligen oder beabsichtigten "
                                         "Änderungen am System durchführen."));
        const qint64 gaeste =
            builtinGruppe(QStringLiteral("Gäste"), 546,
                          QStringLiteral("Gäste besitzen standardmäßig die gleichen Zugriffsrechte "
                                         "wie die Mitglieder der Benutzergruppe."));
        builtinGruppe(QStringLiteral("Druck-Operatoren"), 550,
                      QStringLiteral("Mitglieder können Drucker der Domäne verwalten."));
        builtinGruppe(
            QStringLiteral("Sicherungs-Operatoren"), 551,
            QStringLiteral("Sicherungs-Operatoren können Sicherheitseinschränkungen lediglich zum Sichern "
                           "oder Wiederherstellen von Dateien außer Kraft setzen."));
        builtinGruppe(
            QStringLiteral("Remotedesktopbenutzer"), 555,
            QStringLiteral("Mitglieder dieser Gruppe haben die Berechtigung, sich remote anzumelden."));

        // The domain controller, which also serves the files.
        AdsAttributliste dc;
        dc.setzen(QStringLiteral("sAMAccountName"), DcName + u'$');
        dc.setzen(QStringLiteral("objectSid"), sid(1000));
        // 0x82000 is the type of a domain controller (0x2000) together with trust for delegation
        // (0x80000). Only the first belongs to the type bits, so later changes pass the test for
        // exactly one type.
        dc.setzen(QStringLiteral("userAccountControl"), zahl(0x82000));
        dc.setzen(QStringLiteral("sAMAccountType"), zahl(805306369));
        dc.setzen(QStringLiteral("primaryGroupID"), zahl(516));
        dc.setzen(QStringLiteral("dNSHostName"), DcName + u'.' + DnsName);
        dc.setzen(QStringLiteral("operatingSystem"), QStringLiteral("Windows Server 2019 Standard"));
        dc.setzen(QStringLiteral("operatingSystemVersion"), QStringLiteral("10.0 (17763)"));
        dc.setzen(QStringLiteral("pwdLastSet"), zahl(AdsFiletimeAusDatum(jetzt)));
        dc.setzen(QStringLiteral("accountExpires"), zahl(AdsNiemals));
        dc.setzen(QStringLiteral("isCriticalSystemObject"), true);
        objekt(dcComputerDn, QStringLiteral("computer"), dcs, dc, SysKeinLoeschen);

        // Updates three places: the group in memory, the reverse index and the copy that will be
        // written. Without the last one the membership would exist until the program ends and be
        // gone when the file is next opened.
        auto mitglied = [&](qint64 g, qint64 m) {
            e[g].mitglieder << m;
            mitgliedVon[m] << g;
            for (Eintrag& x : neu)
                if (x.id == g)
                    x.mitglieder << m;
        };
        mitglied(dadm, admin);
        mitglied(sadm, admin);
        mitglied(oadm, admin);
        mitglied(gpo, admin);
        mitglied(admins, admin);
        // A nested group: members of Domänen-Admins are administrators through it, which memberOf
        // does not show but tokenGroups and the in-chain filter do.
        mitglied(admins, dadm);
        mitglied(admins, oadm);
        mitglied(benutzer, dben);
        mitglied(gaeste, gast);
        mitglied(gaeste, dgast);

        // Writes the head data and all entries together. transaktion adds the change number and
        // the next RID, without which laden would refuse the file.
        const AdsFehler f = transaktion([&](QSqlQuery& q) {
            if (!metaSchreiben(q, QStringLiteral("schema"), QString::number(SchemaVersion)) ||
                !metaSchreiben(q, QStringLiteral("domainDn"), domainDn) ||
                !metaSchreiben(q, QStringLiteral("domainSid"), domainSid))
                return false;
            for (const Eintrag& x : neu)
                if (!eintragSchreiben(q, x))
                    return false;
            return true;
        });
        return f;
    }

    bool serverBekannt(const QString& server) const
    {
        // An empty name stands for "any server" and is accepted. Otherwise only names of this one
        // domain controller, the domain or the local machine count as reachable.
        if (server.isEmpty())
            return true;
        const QString s = server.toLower();
        return s == DcName.toLower() || s == (DcName + u'.' + DnsName).toLower() || s == DnsName ||
               s == NetbiosName.toLower() || s == u"localhost" || s == u"127.0.0.1";
    }
};

// ---------------------------------------------------------------- backend

QString AdsEingebettet::standardDatei()
{
    return AdsProgrammordner() + QStringLiteral("Domaene/domaene.sqlite");
}

// Only notes the path. The file is opened or created by the first operation that needs it, so
// creating the object cannot fail on a missing or damaged store.
AdsEingebettet::AdsEingebettet(const QString& datei) : d(std::make_unique<AdsEingebettetDaten>())
{
    d->datei = datei;
}

AdsEingebettet::~AdsEingebettet()
{
    // The connection name is also set after a failed opening. Closing a second time does no harm:
    // the handle is then invalid and is skipped, and Qt ignores the removal of an unknown name.
    if (d->offen || !d->verbindung.isEmpty())
        std::ignore = d->schliessenMit({}); // closing without an error to report
}

AdsFehler AdsEingebettet::oeffnen()
{
    return d->oeffnen();
}

QString AdsEingebettet::datei() const
{
    return d->datei;
}

// Adds to the set and never removes from it, so a lock lasts as long as this object. The names are
// lower-cased here because wertePruefen looks them up that way.
void AdsEingebettet::attributeSperren(const QStringList& attribute)
{
    for (const QString& a : attribute)
        d->gesperrt.insert(a.toLower());
}

QString AdsEingebettet::name() const
{
    return QStringLiteral("eingebettet");
}

// Stands at the start of the operations and returns from the enclosing function on failure, so it
// fits only functions that return AdsFehler. The store is opened before the server name is looked
// at, so a damaged file is reported even when the name is wrong too.
#define KAV_OEFFNEN(server)                                                                                  \
    if (AdsFehler f_ = d->oeffnen())                                                                         \
        return f_;                                                                                           \
    if (!d->serverBekannt(server))                                                                           \
        return AdsFehlerMachen(AdsHr::ServerNichtErreichbar, server);

AdsFehler AdsEingebettet::anmelden(const QString& server, const QString& benutzer, const QString& passwort)
{
    // An empty user name means binding as the current user: it succeeds as soon as the store is
    // open and the server known, without any check of an account.
    KAV_OEFFNEN(server)
    if (benutzer.isEmpty())
        return {};
    const Eintrag* x = nullptr;
    QString name = benutzer.trimmed();
    if (name.contains(u'=')) {
        x = d->finden(name);
    } else {
        const int bs = name.indexOf(u'\\');
        if (bs >= 0) {
            const QString dom = name.left(bs);
            // Both the short and the DNS name are valid before the backslash. Another domain gives
            // the same refusal as a wrong password.
            if (dom.compare(NetbiosName, Qt::CaseInsensitive) != 0 &&
                dom.compare(DnsName, Qt::CaseInsensitive) != 0)
                return anmeldungAbgelehnt(benutzer, AnmFalsch);
            name = name.mid(bs + 1);
        }
        const int at = name.indexOf(u'@');
        if (at >= 0) {
            if (name.mid(at + 1).compare(DnsName, Qt::CaseInsensitive) != 0)
                return anmeldungAbgelehnt(benutzer, AnmFalsch);
            name = name.left(at);
        }
        const auto it = d->nachSam.constFind(name.toLower());
        if (it != d->nachSam.cend())
            x = &d->e[*it];
    }
    // An unknown name, an account without a password and an object that cannot log on, such as a
    // group, all end in the same message, so the reply does not show which of them it was.
    if (!x || !x->hatKennwort || !x->klasse || (x->klasse->name != u"user" && x->klasse->name != u"computer"))
        return anmeldungAbgelehnt(benutzer, AnmFalsch);
    const qint64 jetzt = AdsFiletimeAusDatum(QDateTime::currentDateTimeUtc());
    const AdsAttributliste& domaene = d->finden(d->domainDn)->attr();
    auto zahl = [](const AdsAttributliste& a, const char* n) {
        return a.erster(QString::fromLatin1(n)).toLongLong();
    };
    // A lock ends after the domain's lockout duration (0: only an administrator unlocks).
    const qint64 sperre = zahl(x->attr(), "lockoutTime");
    // The span is stored as a negative number. 0 and the smallest 64-bit value both stand for a
    // lock without end; the latter is sorted out first because it cannot be negated.
    const qint64 sperrdauer = zahl(domaene, "lockoutDuration");
    const bool immerGesperrt = sperrdauer == 0 || sperrdauer == std::numeric_limits<qint64>::min();
    // Comes before the password check, so during a lock even the right password is refused and no
    // attempt is counted. With a duration of -18000000000 the lock ends 30 minutes after
    // lockoutTime.
    if (sperre > 0 && (immerGesperrt || sperre + (sperrdauer < 0 ? -sperrdauer : sperrdauer) > jetzt))
        return anmeldungAbgelehnt(benutzer, AnmGesperrt);

    const AdsKennwortPruefung pruefung = d->kennwortPruefen(x->id, passwort);
    const bool passt = pruefung != AdsKennwortPruefung::Falsch;
    // The password has just been proven right, which is the only moment when it is known in clear
    // and a better hash can be made from it.
    if (pruefung == AdsKennwortPruefung::RichtigErneuern)
        d->kennwortSchreiben(x->id, passwort);
    if (!passt) {
        // Wrong passwords count; at the domain's threshold the account locks.
        const qint64 schwelle = zahl(domaene, "lockoutThreshold");
        // Without a threshold nothing is counted or written, so failed logons then leave the file
        // untouched.
        if (schwelle > 0) {
            // With a threshold of 3 the first two failures raise the counter to 1 and 2. The third
            // reaches 3 and sets lockoutTime in the same write.
            const qint64 anzahl = zahl(x->attr(), "badPwdCount") + 1;
            QList<QPair<QString, qint64>> werte = {{QStringLiteral("badPwdCount"), anzahl},
                                                   {QStringLiteral("badPasswordTime"), jetzt}};
            if (anzahl >= schwelle)
                werte << qMakePair(QStringLiteral("lockoutTime"), jetzt);
            d->kontowerteSchreiben(x->id, werte);
        }
        return anmeldungAbgelehnt(benutzer, AnmFalsch);
    }

    const qint64 uac = zahl(x->attr(), "userAccountControl");
    // This and the following reasons are given only to someone who knew the password. Anyone else
    // has already been turned away with the general message.
    if (uac & AdsUac::Deaktiviert)
        return anmeldungAbgelehnt(benutzer, AnmDeaktiviert);
    const qint64 ablauf = zahl(x->attr(), "accountExpires");
    // Both 0 and AdsNiemals mean that the account does not expire.
    if (ablauf > 0 && ablauf != AdsNiemals && ablauf < jetzt)
        return anmeldungAbgelehnt(benutzer, AnmKontoAbgelaufen);
    // "Password never expires" also lifts the demand to change it.
    if (!(uac & AdsUac::PasswortLaeuftNieAb)) {
        const qint64 gesetzt = zahl(x->attr(), "pwdLastSet");
        // Has to be tested before the age: a value of 0 would otherwise look like a very old
        // password and be reported as expired instead of due for a change.
        if (gesetzt == 0)
            return anmeldungAbgelehnt(benutzer, AnmMussAendern);
        const qint64 hoechstalter = zahl(domaene, "maxPwdAge");
        // The maximum age is negative, so subtracting it adds the span: a password set at T
        // expires at T plus 42 days under the initial policy. 0 and the smallest 64-bit value mean
        // no limit.
        if (hoechstalter < 0 && hoechstalter != std::numeric_limits<qint64>::min() &&
            gesetzt - hoechstalter < jetzt)
            return anmeldungAbgelehnt(benutzer, AnmKennwortAbgelaufen);
    }
    const QString rechner = x->attr().erster(QStringLiteral("userWorkstations")).toString();
    if (!rechner.trimmed().isEmpty()) {
        // Only the part before the first dot counts, since the list holds short computer names. An
        // empty or blank list allows any computer.
        const QString hier = QSysInfo::machineHostName().section(u'.', 0, 0);
        bool erlaubt = false;
        for (const QString& r : rechner.split(u',', Qt::SkipEmptyParts))
            erlaubt = erlaubt || r.trimmed().compare(hier, Qt::CaseInsensitive) == 0;
        if (!erlaubt)
            return anmeldungAbgelehnt(benutzer, AnmArbeitsstation);
    }
    const QByteArray stunden = x->attr().erster(QStringLiteral("logonHours")).toByteArray();
    // A missing attribute gives zero bytes and so no restriction.
    if (stunden.size() == 21) {
        // One bit per hour of the week in UTC, beginning Sunday 0:00, lowest bit first.
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 puts Sunday at 0. Monday
        // 8:00 UTC gives 1 * 24 + 8 = 32, which is bit 0 of byte 4.
        const int stunde = (utc.date().dayOfWeek() % 7) * 24 + utc.time().hour();
        if (!(quint8(stunden.at(stunde / 8)) & (1u << (stunde % 8))))
            return anmeldungAbgelehnt(benutzer, AnmZeit);
    }
    // Clears counter and lock only when one of them is set, so an ordinary logon costs no write to
    // the file. It stands after all checks: a logon refused for the hour or the computer does not
    // reset anything.
    if (zahl(x->attr(), "badPwdCount") != 0 || sperre != 0)
        d->kontowerteSchreiben(x->id,
                               {{QStringLiteral("badPwdCount"), 0}, {QStringLiteral("lockoutTime"), 0}});
    return {};
}

AdsFehler AdsEingebettet::rootDse(const QString& server, AdsAttributliste& aus)
{
    KAV_OEFFNEN(server)
    aus = {};
    const QString konf = QStringLiteral("CN=Configuration,") + d->domainDn;
    aus.setzen(QStringLiteral("defaultNamingContext"), d->domainDn);
    aus.setzen(QStringLiteral("rootDomainNamingContext"), d->domainDn);
    aus.setzen(QStringLiteral("configurationNamingContext"), konf);
    aus.setzen(QStringLiteral("schemaNamingContext"), d->schemaDn());
    // All three contexts must be named, because each is a tree of its own and a search from one
    // does not reach the others.
    aus.setzen(QStringLiteral("namingContexts"), QVariantList{d->domainDn, konf, d->schemaDn()});
    aus.setzen(QStringLiteral("dnsHostName"), DcName + u'.' + DnsName);
    // Gives "schule.local:dc01$@SCHULE.LOCAL", the form of DNS name, computer account and realm in
    // upper case.
    aus.setzen(QStringLiteral("ldapServiceName"),
               DnsName + u':' + DcName.toLower() + QStringLiteral("$@") + DnsName.toUpper());
    // The server object is the parent of its NTDS settings, so its DN is derived from theirs and
    // the two cannot disagree.
    aus.setzen(QStringLiteral("serverName"), AdsDnEltern(d->ntdsDn()));
    aus.setzen(QStringLiteral("dsServiceName"), d->ntdsDn());
    aus.setzen(QStringLiteral("supportedLDAPVersion"),
               QVariantList{QStringLiteral("3"), QStringLiteral("2")});
    aus.setzen(QStringLiteral("isGlobalCatalogReady"), true);
    aus.setzen(QStringLiteral("isSynchronized"), true);
    aus.setzen(QStringLiteral("domainFunctionality"), QVariant::fromValue<qlonglong>(7));
    aus.setzen(QStringLiteral("forestFunctionality"), QVariant::fromValue<qlonglong>(7));
    aus.setzen(QStringLiteral("domainControllerFunctionality"), QVariant::fromValue<qlonglong>(7));
    aus.setzen(QStringLiteral("highestCommittedUSN"), QVariant::fromValue<qlonglong>(d->usn));
    aus.setzen(QStringLiteral("currentTime"), QDateTime::currentDateTimeUtc());
    return {};
}

AdsFehler AdsEingebettet::lesen(const QString& server, const QString& dn, AdsAttributliste& aus)
{
    KAV_OEFFNEN(server)
    const Eintrag* x = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(dn, x))
        return fehlt;
    // A copy with the computed attributes, so the caller may change it freely. tokenGroups is not
    // included; it comes only from a search that asks for it by name.
    aus = d->voll(*x);
    return {};
}

// A changing call the test's fault injection picks fails before it changes
// anything or, in the forms that act first, after the call given last (the
// same call again, made inside the counted one) acted.
#define KAV_EINSPEISUNG(name, ziel, ...)                                                                     \
    Fehlereinspeisung::Aufruf einspeisung(name, ziel);                                                       \
    if (einspeisung.scheitert()) {                                                                           \
        if (einspeisung.handeltErst())                                                                       \
            std::ignore = __VA_ARGS__; /* the reply is the injected failure */                               \
        return eingespeisterFehler();                                                                        \
    }

static AdsFehler eingespeisterFehler()
{
    // Turns the kind of failure chosen for the injection into the error the caller would see.
    // Everything not handled by its own case ends as an unreachable server.
    switch (Fehlereinspeisung::art()) {
    case Fehlereinspeisung::Art::ZugriffVerweigert: return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
    case Fehlereinspeisung::Art::DatentraegerVoll:
        return AdsFehlerMachen(AdsHr::Intern, QStringLiteral("Der Datenträger ist voll."));
    case Fehlereinspeisung::Art::NichtErreichbar: break;
    }
    return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
}

AdsFehler AdsEingebettet::anlegen(const QString& server, const QString& dnEin,
                                  const AdsAttributliste& attribute)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("anlegen", dnEin, anlegen(server, dnEin, attribute))
    QList<AdsRdn> teile;
    // At least two parts are needed, because a new entry must have a parent. The roots of the tree
    // come only from domaeneAnlegen.
    if (!AdsDnZerlegen(dnEin, teile) || teile.size() < 2)
        return AdsFehlerMachen(AdsHr::DnSyntax, dnEin);
    const QString dn = AdsDnBauen(teile);
    if (d->finden(dn))
        return AdsFehlerMachen(AdsHr::ObjektVorhanden, dn);
    const Eintrag* eltern = d->finden(AdsDnEltern(dn));
    if (!eltern)
        return AdsFehlerMachen(AdsHr::KeinObjekt, AdsDnEltern(dn));
    // Only the most specific known class counts; the values the caller gave are replaced by the
    // full chain later. An unknown class and one that has no permitted parents are both refused.
    const Klasse* kl = klasseVon(attribute.werte(QStringLiteral("objectClass")));
    if (!kl || kl->eltern.isEmpty())
        return AdsFehlerMachen(AdsHr::KlassenVerletzung,
                               attribute.erster(QStringLiteral("objectClass")).toString());
    // The type in the name must fit the class: an organizational unit is named with OU, a user
    // with CN. The parent's class must be on the list of the new one, so a user below a group is
    // refused.
    if (teile.first().typ != kl->rdnTyp || !eltern->klasse ||
        !kl->eltern.contains(eltern->klasse->name, Qt::CaseInsensitive))
        return AdsFehlerMachen(AdsHr::Namensverletzung, dn);

    Eintrag x;
    // The number is only borrowed. It counts as used once the entry is in the file, so a refused
    // creation leaves no gap.
    x.id = d->naechsteId;
    x.eltern = eltern->id;
    x.dn = dn;
    x.schluessel = dn.toLower();
    x.klasse = kl;
    for (const QString& n : attribute.namen()) {
        const QString a = n.toLower();
        if (a == u"objectclass")
            continue;
        if (a == u"cn" || a == u"ou" || a == u"dc" || a == u"name" || a == u"distinguishedname") {
            // The naming attributes follow the RDN.
            const QString w = attribute.erster(n).toString();
            // The naming attributes may be given but must agree with the DN. For
            // "CN=Anna,OU=5a,..." cn or name with "anna" passes, while ou with "Anna" fails
            // because the name has a different type. They are not stored, since voll takes them
            // from the DN.
            if (a == u"distinguishedname" ? AdsDnSchluessel(w) != x.schluessel
                                          : w.compare(teile.first().wert, Qt::CaseInsensitive) != 0 ||
                                                (a != u"name" && a != teile.first().typ.toLower()))
                return AdsFehlerMachen(AdsHr::Namensverletzung, n);
            continue;
        }
        // The null pointer tells the check that the entry is being created. System attributes such
        // as objectSid are still refused here; they are assigned below.
        if (d->istSystemAttribut(n, nullptr))
            return AdsFehlerMachen(AdsHr::NichtBereit, n);
        QVariantList werte;
        const AdsAttributInfo* info = nullptr;
        if (AdsFehler f = d->wertePruefen(n, attribute.werte(n), werte, info))
            return f;
        // Members are kept as links to entries and not as text, so they must exist already. A
        // member given twice is taken once, as the table allows no duplicates.
        if (info->name == u"member") {
            for (const QVariant& m : werte) {
                const Eintrag* mx = d->finden(m.toString());
                if (!mx)
                    return AdsFehlerMachen(AdsHr::KeinObjekt, m.toString());
                if (!x.mitglieder.contains(mx->id))
                    x.mitglieder << mx->id;
            }
            continue;
        }
        x.attr().setzen(info->name, werte);
    }
    if (!x.mitglieder.isEmpty() && kl->name != u"group")
        return AdsFehlerMachen(AdsHr::KlassenVerletzung, QStringLiteral("member"));
    QVariantList kette;
    for (const QString& k : kl->kette)
        kette << k;
    x.attr().setzen(QStringLiteral("objectClass"), kette);
    if (!x.attr().enthaelt(QStringLiteral("objectCategory")))
        x.attr().setzen(QStringLiteral("objectCategory"),
                        QStringLiteral("CN=") + kl->kategorie + u',' + d->schemaDn());
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    auto zahl = [](qint64 n) { return QVariant::fromValue<qlonglong>(n); };
    const bool konto = kl->name == u"user" || kl->name == u"computer";
    const bool prinzipal = konto || kl->name == u"group";
    qint64 rid = 0;
    if (prinzipal) {
        // The name has 1 + 6 + 1 + 12 = 20 characters, which is exactly the limit for users and
        // computers.
        if (!x.attr().enthaelt(QStringLiteral("sAMAccountName")))
            x.attr().setzen(QStringLiteral("sAMAccountName"), u'$' + zufallsName(6) + u'-' + zufallsName(12));
        // The RID is read here but counted only just before the transaction. A refusal by the
        // checks in between does not use it up.
        rid = d->naechsteRid;
        x.attr().setzen(QStringLiteral("objectSid"),
                        AdsSidBinaer(d->domainSid + QStringLiteral("-%1").arg(rid)));
    }
    if (konto) {
        const bool rechner = kl->name == u"computer";
        // 0x222 is a normal account and 0x1022 a workstation, both disabled and marked as needing
        // no password. A new account thus starts switched off unless the caller says otherwise.
        if (!x.attr().enthaelt(QStringLiteral("userAccountControl")))
            x.attr().setzen(QStringLiteral("userAccountControl"), zahl(rechner ? 0x1022 : 0x222));
        x.attr().setzen(QStringLiteral("sAMAccountType"), zahl(rechner ? 805306369 : 805306368));
        if (!x.attr().enthaelt(QStringLiteral("primaryGroupID")))
            x.attr().setzen(QStringLiteral("primaryGroupID"), zahl(rechner ? 515 : 513));
        if (!x.attr().enthaelt(QStringLiteral("accountExpires")))
            x.attr().setzen(QStringLiteral("accountExpires"), zahl(AdsNiemals));
        // 0 means that the password must be changed at the next logon. passwortSetzen replaces it
        // with the time of setting.
        x.attr().setzen(QStringLiteral("pwdLastSet"), zahl(0));
        x.attr().setzen(QStringLiteral("badPwdCount"), zahl(0));
        x.attr().setzen(QStringLiteral("logonCount"), zahl(0));
        x.attr().setzen(QStringLiteral("lastLogon"), zahl(0));
    } else if (kl->name == u"group") {
        if (!x.attr().enthaelt(QStringLiteral("groupType")))
            x.attr().setzen(QStringLiteral("groupType"), zahl(static_cast<qint32>(0x80000002u)));
        const qint64 typ = x.attr().erster(QStringLiteral("groupType")).toLongLong();
        // A new group has exactly one scope: global (2), domain local (4) or
        // universal (8); a domain controller refuses any other value.
        const qint64 bereich = typ & 0xF;
        if (bereich != 2 && bereich != 4 && bereich != 8)
            return AdsFehlerMachen(AdsHr::NichtBereit, QStringLiteral("groupType"));
        const bool sicherheit = typ & static_cast<qint32>(0x80000000u);
        // A distribution group has the value one higher than the security group of the same scope:
        // 268435457 instead of 268435456 for a global one.
        x.attr().setzen(QStringLiteral("sAMAccountType"),
                        zahl((typ & 0x4 ? 536870912 : 268435456) + (sicherheit ? 0 : 1)));
    }
    if (!x.attr().enthaelt(SdAttribut))
        x.attr().setzen(SdAttribut, d->standardSd(kl));
    x.attr().setzen(QStringLiteral("objectGUID"), QUuid::createUuid().toRfc4122());
    x.attr().setzen(QStringLiteral("whenCreated"), jetzt);
    x.attr().setzen(QStringLiteral("whenChanged"), jetzt);
    x.attr().setzen(QStringLiteral("instanceType"), zahl(4));
    // Announces the number the counter will have after the increment below. The two places must
    // stay in step.
    x.attr().setzen(QStringLiteral("uSNCreated"), zahl(d->usn + 1));
    x.attr().setzen(QStringLiteral("uSNChanged"), zahl(d->usn + 1));
    // Stands after the defaults, so a generated login, the default flags and the default
    // descriptor are checked like values from the caller.
    if (AdsFehler f = d->kontoPruefen(x, nullptr))
        return f;

    // Raised before the transaction, because that stores the counters. With the old values the
    // file could hand out the same RID again after a restart.
    ++d->usn;
    if (prinzipal)
        ++d->naechsteRid;
    const AdsFehler f = d->transaktion([&](QSqlQuery& q) { return d->eintragSchreiben(q, x); });
    if (f) {
        // Nothing was stored, so the numbers go back and the next entry gets them.
        --d->usn;
        if (prinzipal)
            --d->naechsteRid;
        return f;
    }
    ++d->naechsteId;
    // Memory follows only after the commit. From here on the entry can be found by DN, login and
    // SID. The pointer to the parent must not be used any more, since inserting may have moved it.
    d->einfuegen(x);
    return {};
}

AdsFehler AdsEingebettetSystemwertSetzen(const QString& dn, const QString& attribut, const QVariant& wert)
{
    // Works only while the embedded domain is the active backend; with any other one the call is
    // refused and nothing happens.
    auto* e = dynamic_cast<AdsEingebettet*>(AdsBackendAktuell());
    if (!e)
        return AdsFehlerMachen(AdsHr::NichtBereit, attribut);
    AdsAenderung a;
    a.attribut = attribut;
    a.werte = {wert};
    // The switch is global and must be taken back right after the call, or later changes by
    // ordinary callers could write system attributes as well. The value still passes the checks of
    // aendern, so its type and the rules for single attributes hold here too.
    g_systemSchreiben = true;
    const AdsFehler f = e->aendern(QString(), dn, {a});
    g_systemSchreiben = false;
    return f;
}

AdsFehler AdsEingebettet::aendern(const QString& server, const QString& dn,
                                  const QList<AdsAenderung>& aenderungen)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("aendern", dn, aendern(server, dn, aenderungen))
    const Eintrag* alt = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(dn, alt))
        return fehlt;
    // All changes are made on a copy, one after another, so each sees the result of those before
    // it. If one is refused the copy is dropped, and the call as a whole has changed nothing.
    Eintrag x = *alt;
    QSet<QString> geaendert;
    bool mitgliederGeaendert = false;
    const qint64 jetztFt = AdsFiletimeAusDatum(QDateTime::currentDateTimeUtc());
    for (const AdsAenderung& a : aenderungen) {
        // Passing the entry tells the check that it exists, so class and naming attributes are
        // refused here along with the system ones.
        if (d->istSystemAttribut(a.attribut, &x))
            return AdsFehlerMachen(AdsHr::NichtBereit, a.attribut);
        QVariantList werte;
        const AdsAttributInfo* info = nullptr;
        if (AdsFehler f = d->wertePruefen(a.attribut, a.werte, werte, info))
            return f;
        const QString name = info->name;
        // Members take a path of their own, because they live in the list of ids and not among the
        // attributes. The branch ends with continue, so "member" is never stored as a value.
        if (name == u"member") {
            if (!x.klasse || x.klasse->name != u"group")
                return AdsFehlerMachen(AdsHr::KlassenVerletzung, name);
            QList<qint64> ids;
            for (const QVariant& m : werte) {
                const Eintrag* mx = d->finden(m.toString());
                // The error depends on the action: removing a member that does not exist is an
                // operation the server will not do, while adding one is reference to a missing
                // object.
                if (!mx)
                    return AdsFehlerMachen(a.art == AdsAenderung::Entfernen ? AdsHr::NichtBereit
                                                                            : AdsHr::KeinObjekt,
                                           m.toString());
                ids << mx->id;
            }
            if (a.art == AdsAenderung::Ersetzen) {
                x.mitglieder.clear();
                // Duplicates in a replacement are dropped silently. When adding, by contrast, a
                // member that is already there fails the whole call, even if it only appears twice
                // in the same list.
                for (qint64 id : ids)
                    if (!x.mitglieder.contains(id))
                        x.mitglieder << id;
            } else if (a.art == AdsAenderung::Hinzufuegen) {
                for (qint64 id : ids) {
                    if (x.mitglieder.contains(id))
                        return AdsFehlerMachen(AdsHr::ObjektVorhanden, d->e[id].dn);
                    x.mitglieder << id;
                }
            } else if (ids.isEmpty()) {
                // Removing without naming values empties the group.
                x.mitglieder.clear();
            } else {
                for (qint64 id : ids)
                    if (!x.mitglieder.removeOne(id))
                        return AdsFehlerMachen(AdsHr::NichtBereit, d->e[id].dn);
            }
            mitgliederGeaendert = true;
            continue;
        }
        QVariantList vorher = x.attr().werte(name);
        if (name == u"pwdLastSet") {
            // Only 0 (must change) and -1 (now) can be written.
            if (a.art != AdsAenderung::Ersetzen || werte.size() != 1)
                return AdsFehlerMachen(AdsHr::NichtBereit, name);
            const qint64 w = werte.first().toLongLong();
            if (w != 0 && w != -1)
                return AdsFehlerMachen(AdsHr::NichtBereit, name);
            // 0 stays 0 and demands a new password; -1 is replaced by the current time, so the age
            // of the password starts afresh.
            werte = {QVariant::fromValue<qlonglong>(w == 0 ? 0 : jetztFt)};
        }
        // An account can only be unlocked this way, by writing 0. The time of a lock is set by
        // anmelden.
        if (name == u"lockoutTime" &&
            (a.art != AdsAenderung::Ersetzen || werte.size() != 1 || werte.first().toLongLong() != 0))
            return AdsFehlerMachen(AdsHr::NichtBereit, name);
        switch (a.art) {
        case AdsAenderung::Ersetzen: vorher = werte; break;
        case AdsAenderung::Hinzufuegen:
            // Texts are compared without case, so "Anna" cannot be added beside "anna". Other
            // types must be equal exactly.
            for (const QVariant& w : werte) {
                for (const QVariant& v : vorher)
                    if (v == w || (v.metaType().id() == QMetaType::QString &&
                                   v.toString().compare(w.toString(), Qt::CaseInsensitive) == 0))
                        return AdsFehlerMachen(AdsHr::WertVorhanden, name);
                vorher << w;
            }
            // Tested after adding, because wertePruefen sees only the new values: a single-valued
            // attribute that already has one would otherwise end up with two.
            if (!info->mehrwertig && vorher.size() > 1)
                return AdsFehlerMachen(AdsHr::Einschraenkung, name);
            break;
        case AdsAenderung::Entfernen:
            if (werte.isEmpty()) {
                vorher.clear();
                break;
            }
            // Each value named must be present. One that is missing fails the call, including
            // removals of the same call already made on the copy.
            for (const QVariant& w : werte) {
                bool weg = false;
                for (int i = 0; i < vorher.size(); ++i) {
                    const QVariant& v = vorher.at(i);
                    if (v == w || (v.metaType().id() == QMetaType::QString &&
                                   v.toString().compare(w.toString(), Qt::CaseInsensitive) == 0)) {
                        vorher.removeAt(i);
                        weg = true;
                        break;
                    }
                }
                if (!weg)
                    return AdsFehlerMachen(AdsHr::AttributFehlt, name);
            }
            break;
        }
        // Accounts and groups cannot do without a login. Refusing it here covers removal as well
        // as replacement with an empty list.
        if (name == u"sAMAccountName" && vorher.isEmpty() && x.klasse &&
            (x.klasse->name == u"user" || x.klasse->name == u"computer" || x.klasse->name == u"group"))
            return AdsFehlerMachen(AdsHr::NichtBereit, name);
        x.attr().setzen(name, vorher);
        geaendert.insert(name);
    }
    if (geaendert.isEmpty() && !mitgliederGeaendert)
        return {};
    // Checks the end result and not each step, so changes that only fit together, such as two
    // flags in separate steps, can be made in one call.
    if (AdsFehler f = d->kontoPruefen(x, alt))
        return f;
    // The change time, unless a test sets it itself.
    if (!g_systemSchreiben || !geaendert.contains(QStringLiteral("whenChanged")))
        x.attr().setzen(QStringLiteral("whenChanged"), QDateTime::currentDateTimeUtc());
    x.attr().setzen(QStringLiteral("uSNChanged"), QVariant::fromValue<qlonglong>(d->usn + 1));
    geaendert.insert(QStringLiteral("whenChanged"));
    geaendert.insert(QStringLiteral("uSNChanged"));
    // Must match the number written into uSNChanged above. It is raised before the transaction,
    // which stores it, and lowered again on failure.
    ++d->usn;
    const AdsFehler f = d->transaktion([&](QSqlQuery& q) {
        if (!d->werteSpeichern(x.id, x.attr()))
            return false;
        // The member rows are rewritten only when the list changed; for a large group this saves
        // many statements on a simple change of text.
        return !mitgliederGeaendert || d->mitgliederSchreiben(q, x.id, x.mitglieder);
    });
    if (f) {
        --d->usn;
        return f;
    }
    Eintrag& ziel = d->e[x.id];
    // The order matters: first the old login and SID leave the index, then the values are
    // replaced, and at the end the new ones go in. After a change of login the old name is free at
    // once.
    d->indexEntfernen(ziel);
    if (mitgliederGeaendert) {
        // The group is taken out for all old members and entered for all new ones. This covers
        // members that stayed without working out the difference.
        for (qint64 m : ziel.mitglieder)
            d->mitgliedVon[m].removeOne(x.id);
        for (qint64 m : x.mitglieder)
            d->mitgliedVon[m] << x.id;
    }
    ziel.attr() = x.attr();
    ziel.mitglieder = x.mitglieder;
    d->indexSetzen(ziel);
    return {};
}

AdsFehler AdsEingebettet::loeschen(const QString& server, const QString& dn, bool mitInhalt)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("loeschen", dn, loeschen(server, dn, mitInhalt))
    const Eintrag* x = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(dn, x))
        return fehlt;
    // Without mitInhalt only an entry with no children is deleted, as with an ordinary LDAP
    // delete.
    if (!x->kinder.isEmpty() && !mitInhalt)
        return AdsFehlerMachen(AdsHr::NichtBlatt, dn);
    QList<qint64> baum;
    d->baumSammeln(x->id, baum);
    // The whole subtree is checked before anything is deleted. A single protected entry deep
    // inside stops the call and leaves all others in place.
    for (qint64 id : baum)
        if (d->systemFlags(d->e[id]) & SysKeinLoeschen || d->e[id].eltern == 0)
            return AdsFehlerMachen(AdsHr::NichtBereit, d->e[id].dn);
    // A set beside the list, for quick tests of whether a group or member disappears too. Links
    // between two deleted entries need no tidying.
    const QSet<qint64> weg(baum.cbegin(), baum.cend());
    // Groups outside the subtree lose the deleted members.
    QSet<qint64> gruppen;
    for (qint64 id : baum)
        for (qint64 g : d->mitgliedVon.value(id))
            if (!weg.contains(g))
                gruppen.insert(g);
    ++d->usn;
    const AdsFehler f = d->transaktion([&](QSqlQuery& q) {
        // Four tables places refer to an id: the row itself, both sides of a membership and the
        // password. None may be left behind, because the next id follows from the highest one in
        // the file, and an entry created after a restart could otherwise inherit old memberships
        // or a password.
        for (qint64 id : baum) {
            for (const char* sql :
                 {"DELETE FROM eintrag WHERE id=?", "DELETE FROM mitglied WHERE gruppe=?",
                  "DELETE FROM mitglied WHERE mitglied=?", "DELETE FROM kennwort WHERE eintrag=?"}) {
                Q_UNUSED(q);
                if (!d->ausfuehren(QString::fromLatin1(sql), {id}))
                    return false;
            }
        }
        return true;
    });
    if (f) {
        --d->usn;
        return f;
    }
    for (qint64 g : gruppen) {
        Eintrag& ge = d->e[g];
        ge.mitglieder.erase(std::remove_if(ge.mitglieder.begin(), ge.mitglieder.end(),
                                           [&](qint64 m) { return weg.contains(m); }),
                            ge.mitglieder.end());
    }
    // Read before the entries are removed, because x points into the hash and is gone after that.
    const qint64 elternId = x->eltern;
    for (qint64 id : baum) {
        const Eintrag& y = d->e[id];
        // Needs the values of the entry, so it comes before the removal. The entries themselves
        // are erased in a loop of their own at the end, when no step needs them any longer.
        d->indexEntfernen(y);
        d->nachDn.remove(y.schluessel);
        // A deleted group disappears from the reverse index of members that stay. Members deleted
        // with it lose their whole index entry in the line after.
        for (qint64 m : y.mitglieder)
            if (!weg.contains(m))
                d->mitgliedVon[m].removeOne(id);
        d->mitgliedVon.remove(id);
    }
    // The first element is the root of the subtree, the only one whose parent survives.
    d->e[elternId].kinder.removeOne(baum.first());
    for (qint64 id : baum)
        d->e.remove(id);
    return {};
}

AdsFehler AdsEingebettet::verschieben(const QString& server, const QString& dn, const QString& neuerRdn,
                                      const QString& neuerElternDn)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("verschieben", dn, verschieben(server, dn, neuerRdn, neuerElternDn))
    const Eintrag* x = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(dn, x))
        return fehlt;
    QList<AdsRdn> rdn;
    // A new name must be exactly one part, such as "CN=Anna". An empty one keeps the present name,
    // so the call can move, rename or do both.
    if (!neuerRdn.isEmpty() && (!AdsDnZerlegen(neuerRdn, rdn) || rdn.size() != 1))
        return AdsFehlerMachen(AdsHr::DnSyntax, neuerRdn);
    if (rdn.isEmpty())
        AdsDnZerlegen(AdsDnErstesRdn(x->dn), rdn);
    const Eintrag* eltern = neuerElternDn.isEmpty() ? &d->e[x->eltern] : d->finden(neuerElternDn);
    if (x->eltern == 0)
        return AdsFehlerMachen(AdsHr::NichtBereit, dn);
    if (!eltern)
        return AdsFehlerMachen(AdsHr::KeinObjekt, neuerElternDn);
    // The same rules as for creation hold for the new place: the type of the name belongs to the
    // class, and the class of the parent must be permitted.
    if (!x->klasse || rdn.first().typ != x->klasse->rdnTyp || !eltern->klasse ||
        !x->klasse->eltern.contains(eltern->klasse->name, Qt::CaseInsensitive))
        return AdsFehlerMachen(AdsHr::Namensverletzung, neuerRdn);
    const bool umbenannt = AdsRdnText(rdn.first()) != AdsDnErstesRdn(x->dn);
    const bool bewegt = eltern->id != x->eltern;
    // Moving and renaming are barred by separate flags, and each is looked at only if that part
    // really changes.
    if ((bewegt && (d->systemFlags(*x) & SysKeinVerschieben)) ||
        (umbenannt && (d->systemFlags(*x) & SysKeinUmbenennen)))
        return AdsFehlerMachen(AdsHr::NichtBereit, dn);
    // Walks from the new parent to the top. Meeting the entry on the way means it would end up
    // inside itself, which would cut the subtree off from the root.
    for (qint64 id = eltern->id; id; id = d->e[id].eltern)
        if (id == x->id)
            return AdsFehlerMachen(AdsHr::NichtBereit, neuerElternDn);
    const QString neuDn = AdsRdnText(rdn.first()) + u',' + eltern->dn;
    // A hit on the entry itself is allowed. A rename that changes only capitals, from "CN=anna" to
    // "CN=Anna", has the same key and must get through.
    const auto vorhanden = d->nachDn.constFind(neuDn.toLower());
    if (vorhanden != d->nachDn.cend() && *vorhanden != x->id)
        return AdsFehlerMachen(AdsHr::ObjektVorhanden, neuDn);
    if (!umbenannt && !bewegt && neuDn == x->dn)
        return {};

    // New names of the whole subtree.
    QList<qint64> baum;
    d->baumSammeln(x->id, baum);
    QHash<qint64, QString> neueNamen;
    neueNamen.insert(x->id, neuDn);
    // Works because a parent comes before its children in the list, so its new name is already
    // known. If OU=5a becomes OU=6a, its child "CN=Anna,OU=5a,..." keeps its first part and gets
    // the new name of its parent appended.
    for (qint64 id : baum)
        if (id != x->id)
            neueNamen.insert(id, AdsDnErstesRdn(d->e[id].dn) + u',' + neueNamen.value(d->e[id].eltern));
    const qint64 altEltern = x->eltern, neuEltern = eltern->id, selbst = x->id;
    // As on a domain controller, the moved or renamed object itself shows
    // the change (its name changed), its subtree does not.
    AdsAttributliste werte = x->attr();
    werte.setzen(QStringLiteral("whenChanged"), QDateTime::currentDateTimeUtc());
    werte.setzen(QStringLiteral("uSNChanged"), QVariant::fromValue<qlonglong>(d->usn + 1));
    ++d->usn;
    const AdsFehler f = d->transaktion([&](QSqlQuery& q) {
        // Names, keys and parent are rewritten for each row of the subtree, since the file stores
        // full DNs. The parent changes only for the moved entry. Memberships refer to ids and need
        // no update.
        for (qint64 id : baum) {
            Q_UNUSED(q);
            if (!d->ausfuehren(QStringLiteral("UPDATE eintrag SET dn=?, schluessel=?, eltern=? WHERE id=?"),
                               {neueNamen.value(id), AdsDnSchluessel(neueNamen.value(id)),
                                id == selbst ? neuEltern : d->e[id].eltern, id}))
                return false;
        }
        return d->werteSpeichern(selbst, werte);
    });
    if (f) {
        --d->usn;
        return f;
    }
    d->e[selbst].attr() = werte;
    for (qint64 id : baum) {
        Eintrag& y = d->e[id];
        // The old key is removed before the new one goes in. With the reverse order, a rename that
        // changes only capitals would delete the key it had just set.
        d->nachDn.remove(y.schluessel);
        y.dn = neueNamen.value(id);
        y.schluessel = y.dn.toLower();
        d->nachDn.insert(y.schluessel, id);
    }
    if (altEltern != neuEltern) {
        d->e[altEltern].kinder.removeOne(selbst);
        QList<qint64>& k = d->e[neuEltern].kinder;
        // Inserted by id and not at the end: the moved entry may be older than the children
        // already there, and the order must be the same as after loading.
        k.insert(std::lower_bound(k.begin(), k.end(), selbst), selbst);
        d->e[selbst].eltern = neuEltern;
    }
    return {};
}

AdsFehler AdsEingebettet::suchen(const QString& server, const AdsLdapSuche& suche,
                                 QList<AdsAttributliste>& treffer)
{
    KAV_OEFFNEN(server)
    treffer.clear();
    AdsFilterKnoten filter;
    AdsFehler f;
    if (!AdsFilterParsen(suche.filter, filter, &f))
        return f;
    const Eintrag* basis = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(suche.basisDn, basis))
        return fehlt;

    // Candidates: an equality on an indexed attribute narrows the walk.
    QList<qint64> kandidaten;
    bool indiziert = false;
    // Returns true when the term can be answered by an index, even if nothing was found. The list
    // of candidates is then empty and so is the result, without a walk through the tree.
    auto indexTerm = [&](const AdsFilterKnoten& k) -> bool {
        if (k.art != AdsFilterKnoten::Gleich)
            return false;
        if (k.attribut.compare(u"sAMAccountName", Qt::CaseInsensitive) == 0) {
            const auto it = d->nachSam.constFind(k.wert.toLower());
            if (it != d->nachSam.cend())
                kandidaten << *it;
            return true;
        }
        if (k.attribut.compare(u"objectSid", Qt::CaseInsensitive) == 0) {
            // A SID may be given as text or as escaped bytes. Both are brought to the text form
            // used as key.
            const QString s =
                k.wert.startsWith(u"S-", Qt::CaseInsensitive) ? k.wert.toUpper() : AdsSidText(k.roh);
            const auto it = d->nachSid.constFind(s);
            if (it != d->nachSid.cend())
                kandidaten << *it;
            return true;
        }
        return false;
    };
    // One indexed term is enough within an AND, because each hit must satisfy it anyway. Under OR
    // or NOT it would lose hits, so those filters take the walk. The complete filter is applied to
    // the candidates in either case.
    if (indexTerm(filter)) {
        indiziert = true;
    } else if (filter.art == AdsFilterKnoten::Und) {
        for (const auto& kind : filter.kinder)
            if (indexTerm(kind)) {
                indiziert = true;
                break;
            }
    }
    // These lists already respect the scope. Hits from the index can lie anywhere in the
    // directory, so for them the loop below checks the scope.
    if (!indiziert) {
        if (suche.bereich == AdsBereich::Basis)
            kandidaten << basis->id;
        else if (suche.bereich == AdsBereich::Ebene)
            kandidaten = basis->kinder;
        else
            d->baumSammeln(basis->id, kandidaten);
    }
    QSet<QString> gewuenscht;
    for (const QString& a : suche.attribute)
        gewuenscht.insert(a.toLower());
    const bool alle = gewuenscht.isEmpty() || gewuenscht.contains(QStringLiteral("*"));
    // Without "*" only the requested attributes, those the filter reads and
    // the two every result carries are built per entry.
    QStringList noetig;
    if (!alle) {
        QSet<QString> n = gewuenscht;
        n.insert(QStringLiteral("distinguishedname"));
        n.insert(QStringLiteral("objectclass"));
        // The filter may read attributes the caller did not ask for. Without collecting them they
        // would be missing when it is evaluated, and entries that match would be dropped.
        std::function<void(const AdsFilterKnoten&)> filterNamen = [&](const AdsFilterKnoten& k) {
            if (!k.attribut.isEmpty())
                n.insert(k.attribut.toLower());
            for (const auto& kind : k.kinder)
                filterNamen(kind);
        };
        filterNamen(filter);
        noetig = QStringList(n.cbegin(), n.cend());
    }
    // The in-chain match follows member or memberOf through nested groups:
    // memberOf:=G matches everything G holds, directly or nested; member:=X
    // every group that holds X so. Each set is gathered once per search.
    qint64 aktuell = 0;
    // Keyed by direction and normalised DN, so a filter with several in-chain terms keeps their
    // sets apart and different spellings of one DN share theirs.
    QHash<QString, QSet<qint64>> ketten;
    const AdsKettenpruefung kette = [&](const AdsAttributliste&, const QString& attribut, const QString& dn) {
        const bool mitgliedVon = attribut.compare(u"memberOf", Qt::CaseInsensitive) == 0;
        if (!mitgliedVon && attribut.compare(u"member", Qt::CaseInsensitive) != 0)
            return false;
        const QString schluessel =
            (mitgliedVon ? QStringLiteral("v:") : QStringLiteral("m:")) + AdsDnSchluessel(dn);
        auto it = ketten.find(schluessel);
        if (it == ketten.end()) {
            const Eintrag* ziel = d->finden(dn);
            // For memberOf the walk goes down from the group to its members, for member up from
            // the object to its groups. An unknown DN gives an empty set and matches nothing.
            it = ketten.insert(schluessel, ziel ? d->kette(ziel->id, mitgliedVon) : QSet<qint64>());
        }
        return it->contains(aktuell);
    };
    for (qint64 id : kandidaten) {
        const Eintrag& x = d->e[id];
        if (indiziert && !d->imBereich(x, *basis, suche.bereich))
            continue;
        const AdsAttributliste v = alle ? d->voll(x) : d->auswahl(x, noetig);
        // Must be set before the filter runs: the in-chain check receives only attributes and
        // learns from this variable which entry is being tested.
        aktuell = id;
        if (!AdsFilterTrifft(filter, v, kette))
            continue;
        if (alle) {
            treffer << v;
            continue;
        }
        // Attributes built only for the filter are left out again here. The DN and the class are
        // set afterwards, so they are present even when not requested.
        AdsAttributliste a;
        for (const QString& n : v.namen())
            if (gewuenscht.contains(n.toLower()))
                a.setzen(n, v.werte(n));
        a.setzen(QStringLiteral("distinguishedName"), x.dn);
        a.setzen(QStringLiteral("objectClass"), v.werte(QStringLiteral("objectClass")));
        treffer << a;
    }
    return {};
}

AdsFehler AdsEingebettet::passwortSetzen(const QString& server, const QString& dn, const QString& passwort)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("passwortSetzen", dn, passwortSetzen(server, dn, passwort))
    const Eintrag* x = nullptr;
    if (const AdsFehler fehlt = d->eintragVon(dn, x))
        return fehlt;
    if (!x->klasse || (x->klasse->name != u"user" && x->klasse->name != u"computer"))
        return AdsFehlerMachen(AdsHr::NichtBereit, dn);
    // The policy is read from the domain entry each time, so a change to it applies to the next
    // password without reopening.
    const AdsAttributliste& richtlinie = d->finden(d->domainDn)->attr();
    const qint64 min = richtlinie.erster(QStringLiteral("minPwdLength")).toLongLong();
    if (passwort.size() < min)
        return AdsFehlerMachen(AdsHr::KennwortRichtlinie);
    if (richtlinie.erster(QStringLiteral("pwdProperties")).toLongLong() & 1) {
        // Complexity: three of upper, lower, digits, others; not the account name.
        bool art[4] = {};
        // Sorts each character into one of four kinds. "Schule12" has upper case, lower case and
        // digits, so three kinds, and is accepted; "schule12" has two and is refused.
        for (const QChar c : passwort)
            art[c.isUpper() ? 0 : c.isLower() ? 1 : c.isDigit() ? 2 : 3] = true;
        const int arten = int(art[0]) + int(art[1]) + int(art[2]) + int(art[3]);
        const QString sam = x->attr().erster(QStringLiteral("sAMAccountName")).toString();
        // Logins of fewer than three characters are not searched for, since such a short piece
        // turns up in many passwords by chance.
        if (arten < 3 || (sam.size() >= 3 && passwort.contains(sam, Qt::CaseInsensitive)))
            return AdsFehlerMachen(AdsHr::KennwortRichtlinie);
    }
    // Computed before the transaction, so the database is not held while the hash is being made.
    // An empty result means failure and must not be stored.
    const QByteArray hash = AdsKennwortHashErzeugen(passwort);
    if (hash.isEmpty())
        return d->fehlerDatei(QStringLiteral("Kennwort-Hash nicht berechenbar"));
    const qint64 jetzt = AdsFiletimeAusDatum(QDateTime::currentDateTimeUtc());
    const qint64 id = x->id;
    AdsAttributliste neu = x->attr();
    neu.setzen(QStringLiteral("pwdLastSet"), QVariant::fromValue<qlonglong>(jetzt));
    // Hash and pwdLastSet go into one transaction. Were only the hash stored, a new account would
    // have a password but still be asked to change it at logon. The counter of wrong passwords and
    // a lock are not touched.
    const AdsFehler f =
        d->transaktion([&](QSqlQuery&) { return d->kennwortZeile(id, hash) && d->werteSpeichern(id, neu); });
    if (f)
        return f;
    // Set after the commit. From now on kontoPruefen allows the account to be enabled and anmelden
    // looks for its hash.
    d->e[id].hatKennwort = true;
    d->e[id].attr() = neu;
    return {};
}

AdsFehler AdsEingebettet::passwortAendern(const QString& server, const QString& dn, const QString& alt,
                                          const QString& neu)
{
    KAV_OEFFNEN(server)
    KAV_EINSPEISUNG("passwortAendern", dn, passwortAendern(server, dn, alt, neu))
    const Eintrag* x = d->finden(dn);
    if (!x)
        return AdsFehlerMachen(AdsHr::KeinObjekt, dn);
    // The user's own change needs the right "Change Password" (the option
    // "user cannot change the password" denies it to Everyone and SELF).
    if (AdsKennwortAendernVerweigert(x->attr().erster(SdAttribut).toByteArray()))
        return AdsFehlerMachen(AdsHr::ZugriffVerweigert,
                               QStringLiteral("Kennwortänderung von \"%1\" fehlgeschlagen: der Benutzer darf "
                                              "sein Kennwort nicht ändern")
                                   .arg(x->dn));
    // Any answer but Falsch counts, also the one that asks for renewal. Renewing is not needed
    // here, because a new hash is stored in the next step.
    const bool passt = d->kennwortPruefen(x->id, alt) != AdsKennwortPruefung::Falsch;
    // An account that has never had a password accepts an empty old one, so a first password can
    // be set this way. Once there is a hash, the old password must match.
    if (!passt && !(alt.isEmpty() && !x->hatKennwort))
        return AdsFehlerMachen(AdsHr::KennwortFalsch);
    // The new password goes through the same rules of length and complexity as one set by an
    // administrator.
    return passwortSetzen(server, dn, neu);
}

AdsSystemInfo AdsEingebettet::systemInfo(const QString& server)
{
    Q_UNUSED(server)
    AdsSystemInfo i;
    // A store that cannot be opened leaves the domain's fixed names and an
    // empty SID; the next change reports the error.
    std::ignore = d->oeffnen();
    i.DomainShortName = NetbiosName;
    i.DomainDNSName = DnsName;
    i.ForestDNSName = DnsName;
    // After a failed opening the DN may still be empty. It is then derived from the fixed DNS
    // name, just as domaeneAnlegen does for a new domain.
    i.DomainDN = d->domainDn.isEmpty() ? AdsDnAusDns(DnsName) : d->domainDn;
    i.DomainSid = d->domainSid;
    i.PDC = DcName;
    i.ComputerName = QSysInfo::machineHostName().section(u'.', 0, 0).toUpper();
    i.UserName = QStringLiteral("Administrator");
    i.IsNativeMode = true;
    return i;
}
