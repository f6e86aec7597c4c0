// Distinguished names, directory paths, SIDs and well-known accounts.
#include "platform/adsi/adsnamen.h"

#include <QtEndian>

// ---------------------------------------------------------------- DNs

QString AdsDnEscapen(const QString& wert)
{
    // Works one UTF-16 unit at a time. wertEntschluesseln reads this form back, and each character
    // given a backslash here is on its list of accepted escapes, so the two lists must change
    // together. "Meier, Hans" becomes "Meier\, Hans".
    QString aus;
    aus.reserve(wert.size() + 4);
    for (int i = 0; i < wert.size(); ++i) {
        const QChar c = wert.at(i);
        // A blank or "#" matters only at the edge of a value. Left bare there, a blank would be
        // trimmed on reading. A value of one single blank meets both conditions but still gets one
        // backslash.
        const bool rand = (i == 0 && (c == u'#' || c == u' ')) || (i == wert.size() - 1 && c == u' ');
        if (rand || c == u',' || c == u'+' || c == u'"' || c == u'\\' || c == u'<' || c == u'>' ||
            c == u';' || c == u'=') {
            aus += u'\\';
            aus += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Control characters lie below 0x80 and so are one UTF-8 byte each: a line feed
            // becomes "\0A", which the reader turns back into the same character.
            aus += QStringLiteral("\\%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        } else {
            aus += c;
        }
    }
    return aus;
}

int AdsHexZiffer(QChar c)
{
    // Compares with the ASCII ranges directly, so digits of other scripts give -1, which
    // QChar::digitValue would accept.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

namespace {

// Unescapes one RDN value; hex escapes are UTF-8 bytes.
bool wertEntschluesseln(const QString& roh, QString& aus)
{
    aus.clear();
    // Collects neighbouring hex escapes until another character or the end comes, because one
    // character may span several: "\C3\BC" is a single "ü" and could not be decoded byte by byte.
    QByteArray bytes;
    auto bytesAusgeben = [&]() -> bool {
        if (bytes.isEmpty())
            return true;
        const QString s = QString::fromUtf8(bytes);
        // fromUtf8 puts U+FFFD in place of malformed bytes, so its presence means a broken
        // sequence and the whole value is refused.
        if (s.contains(QChar(0xFFFD)))
            return false;
        aus += s;
        bytes.clear();
        return true;
    };
    // Blanks around the value that are not escaped do not belong to it.
    int anfang = 0, ende = roh.size();
    while (anfang < ende && roh.at(anfang) == u' ')
        ++anfang;
    while (ende > anfang && roh.at(ende - 1) == u' ') {
        // An escaped trailing blank stays.
        int bs = 0;
        for (int k = ende - 2; k >= anfang && roh.at(k) == u'\\'; --k)
            ++bs;
        if (bs % 2 == 1)
            break;
        --ende;
    }
    // The length test below keeps a lone quote from serving as the opening and the closing one at
    // once.
    if (anfang < ende && roh.at(anfang) == u'"') {
        // Quoted value (old form): take it between the quotes.
        if (ende - anfang < 2 || roh.at(ende - 1) != u'"')
            return false;
        aus = roh.mid(anfang + 1, ende - anfang - 2);
        return !aus.contains(u'"');
    }
    for (int i = anfang; i < ende; ++i) {
        const QChar c = roh.at(i);
        if (c == u'\\') {
            if (i + 1 >= ende)
                return false;
            const int h1 = AdsHexZiffer(roh.at(i + 1));
            // Gives -1 when the value ends after one digit, so "\4" at the end is not taken for a
            // hex escape and is refused further down.
            const int h2 = i + 2 < ende ? AdsHexZiffer(roh.at(i + 2)) : -1;
            if (h1 >= 0 && h2 >= 0) {
                bytes.append(static_cast<char>(h1 * 16 + h2));
                i += 2;
                continue;
            }
            const QChar n = roh.at(i + 1);
            if (QStringLiteral(",+\"\\<>;=# ").contains(n) || n.unicode() > 0x7F || n == u'*' || n == u'/') {
                // Pending bytes come before this character in the text, so they are written first;
                // otherwise the order would be lost.
                if (!bytesAusgeben())
                    return false;
                aus += n;
                ++i;
                continue;
            }
            return false;
        }
        if (c == u'"' || c == u'<' || c == u'>' || c == u';')
            return false;
        if (!bytesAusgeben())
            return false;
        aus += c;
    }
    return bytesAusgeben();
}

QString typNormal(const QString& typ)
{
    // Known types get one upper-case spelling, so later code can compare them directly, as
    // AdsDnsAusDn does with "DC". Unknown types keep the spelling they came in.
    const QString t = typ.trimmed();
    static const QStringList bekannt = {
        QStringLiteral("CN"), QStringLiteral("OU"),     QStringLiteral("DC"),
        QStringLiteral("O"),  QStringLiteral("L"),      QStringLiteral("ST"),
        QStringLiteral("C"),  QStringLiteral("STREET"), QStringLiteral("UID")};
    for (const QString& b : bekannt)
        if (t.compare(b, Qt::CaseInsensitive) == 0)
            return b;
    return t;
}
} // namespace

bool AdsDnZerlegen(const QString& dn, QList<AdsRdn>& aus)
{
    // Works in two passes: first the text is cut at separators with escapes left in place, then
    // each part is split at "=" and its value unescaped. An empty DN succeeds with an empty list,
    // so callers that need an entry test for that as well. After a failure the list may hold the
    // parts read so far.
    aus.clear();
    if (dn.trimmed().isEmpty())
        return true;
    QString teil;
    QList<QString> teile;
    bool inAnf = false;
    for (int i = 0; i < dn.size(); ++i) {
        const QChar c = dn.at(i);
        if (c == u'\\') {
            if (i + 1 >= dn.size())
                return false;
            // Backslash and following character are copied as a pair, so an escaped comma, plus or
            // quote is never seen as a separator. The second pass decodes them.
            teil += c;
            teil += dn.at(++i);
            continue;
        }
        if (c == u'"')
            inAnf = !inAnf;
        if (!inAnf && (c == u',' || c == u';')) {
            teile << teil;
            teil.clear();
            continue;
        }
        if (!inAnf && c == u'+')
            return false; // multi-valued RDNs are not used in this directory
        teil += c;
    }
    if (inAnf)
        return false;
    teile << teil;
    for (const QString& t : teile) {
        // The first "=" ends the type. An empty part, as in "CN=a,,DC=b", has none and fails; "=a"
        // fails for its missing type.
        const int gl = t.indexOf(u'=');
        if (gl <= 0)
            return false;
        AdsRdn r;
        r.typ = typNormal(t.left(gl));
        if (r.typ.isEmpty() || r.typ.contains(u' '))
            return false;
        for (const QChar ch : r.typ)
            if (!(ch.isLetterOrNumber() || ch == u'-' || ch == u'.'))
                return false;
        if (!wertEntschluesseln(t.mid(gl + 1), r.wert) || r.wert.isEmpty())
            return false;
        aus << r;
    }
    return true;
}

QString AdsRdnText(const AdsRdn& rdn)
{
    return rdn.typ + u'=' + AdsDnEscapen(rdn.wert);
}

QString AdsDnBauen(const QList<AdsRdn>& teile)
{
    QStringList t;
    t.reserve(teile.size());
    for (const AdsRdn& r : teile)
        t << AdsRdnText(r);
    return t.join(u',');
}

QString AdsDnSchluessel(const QString& dn)
{
    // Taking the DN apart and building it again removes differences of spelling: "cn=A\2CB, ou=X"
    // and "CN=a\,b,OU=x" both give "cn=a\,b,ou=x". An empty key stands for an empty DN as well as
    // an invalid one.
    QList<AdsRdn> t;
    if (!AdsDnZerlegen(dn, t))
        return {};
    return AdsDnBauen(t).toLower();
}

QString AdsDnEltern(const QString& dn)
{
    QList<AdsRdn> t;
    if (!AdsDnZerlegen(dn, t) || t.size() < 2)
        return {};
    t.removeFirst();
    return AdsDnBauen(t);
}

QString AdsDnErstesRdn(const QString& dn)
{
    QList<AdsRdn> t;
    if (!AdsDnZerlegen(dn, t) || t.isEmpty())
        return {};
    return AdsRdnText(t.first());
}

bool AdsDnUnter(const QString& dn, const QString& basis)
{
    // A DN counts as being under itself. An empty base matches nothing, although AdsDnZerlegen
    // accepts it.
    QList<AdsRdn> a, b;
    if (!AdsDnZerlegen(dn, a) || !AdsDnZerlegen(basis, b) || b.isEmpty() || a.size() < b.size())
        return false;
    // RDN by RDN from the end, so an escaped comma inside a value never counts as a separator.
    for (qsizetype i = 1; i <= b.size(); ++i)
        if (AdsRdnText(a.at(a.size() - i)).compare(AdsRdnText(b.at(b.size() - i)), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

QString AdsDnsAusDn(const QString& dn)
{
    QList<AdsRdn> t;
    if (!AdsDnZerlegen(dn, t))
        return {};
    QStringList n;
    for (const AdsRdn& r : t)
        if (r.typ == u"DC")
            n << r.wert;
    return n.join(u'.');
}

QString AdsDnAusDns(const QString& dns)
{
    QList<AdsRdn> t;
    // Empty parts are skipped, so the trailing dot of "schule.local." adds no RDN without a value.
    for (const QString& s : dns.split(u'.', Qt::SkipEmptyParts))
        t << AdsRdn{QStringLiteral("DC"), s};
    return AdsDnBauen(t);
}

QString AdsFilterEscapen(const QString& wert)
{
    // One pass over the input, so the backslashes written here are not escaped a second time.
    QString aus;
    for (const QChar c : wert) {
        switch (c.unicode()) {
        case u'*': aus += QStringLiteral("\\2a"); break;
        case u'(': aus += QStringLiteral("\\28"); break;
        case u')': aus += QStringLiteral("\\29"); break;
        case u'\\': aus += QStringLiteral("\\5c"); break;
        case 0: aus += QStringLiteral("\\00"); break;
        default: aus += c;
        }
    }
    return aus;
}

// ---------------------------------------------------------------- paths

QString AdsLdapPfad(const QString& server, const QString& dn)
{
    QString p = QStringLiteral("LDAP://");
    if (!server.isEmpty())
        p += server + u'/';
    return p + dn;
}

AdsPfad AdsPfadZerlegen(const QString& pfadEin)
{
    // The kind starts as Ungueltig and is set only once a form has been recognised, so every early
    // return reports a malformed path. Fields may be filled by then; callers must look at the kind
    // first.
    AdsPfad p;
    const QString pfad = pfadEin.trimmed();
    const int doppel = pfad.indexOf(u':');
    if (doppel <= 0)
        return p;
    const QString prov = pfad.left(doppel);
    QString rest = pfad.mid(doppel + 1);
    if (prov.compare(u"LDAP", Qt::CaseInsensitive) == 0) {
        p.provider = QStringLiteral("LDAP");
        if (rest.isEmpty()) {
            p.art = AdsPfad::LdapNamespace;
            return p;
        }
        if (!rest.startsWith(u"//"))
            return p;
        rest = rest.mid(2);
        // A server part comes before the first "/" that is not inside the DN:
        // DNs hold "=" before any "/", a server name holds none.
        const int schr = rest.indexOf(u'/');
        // In "dc1/CN=a/b" the slash at 3 comes before the "=" at 6, so "dc1" is the server. In
        // "CN=a/b" the "=" at 2 comes before the slash at 4, so the slash belongs to the value.
        const int gl = rest.indexOf(u'=');
        if (schr >= 0 && (gl < 0 || schr < gl)) {
            p.server = rest.left(schr);
            rest = rest.mid(schr + 1);
            if (p.server.isEmpty())
                return p;
        }
        if (rest.compare(u"RootDSE", Qt::CaseInsensitive) == 0) {
            p.art = AdsPfad::LdapRootDse;
            return p;
        }
        if (rest.isEmpty()) {
            p.art = p.server.isEmpty() ? AdsPfad::LdapNamespace : AdsPfad::Ungueltig;
            return p;
        }
        QList<AdsRdn> teile;
        if (!AdsDnZerlegen(rest, teile) || teile.isEmpty())
            return p;
        p.dn = rest;
        p.art = AdsPfad::LdapObjekt;
        return p;
    }
    if (prov.compare(u"WinNT", Qt::CaseInsensitive) == 0) {
        p.provider = QStringLiteral("WinNT");
        if (rest.isEmpty() || rest == u"//") {
            p.art = AdsPfad::WinntNamespace;
            return p;
        }
        if (!rest.startsWith(u"//"))
            return p;
        rest = rest.mid(2);
        // The class suffix follows the last comma. It is cut off before the split at "/", so it
        // never ends up in a name.
        const int komma = rest.lastIndexOf(u',');
        if (komma >= 0) {
            p.klasse = rest.mid(komma + 1).trimmed();
            rest = rest.left(komma);
            if (p.klasse.isEmpty())
                return p;
        }
        QStringList teile = rest.split(u'/');
        for (const QString& t : teile)
            if (t.isEmpty())
                return p;
        const QString kl = p.klasse.toLower();
        auto istLanman = [](const QString& s) {
            return s.compare(u"LanmanServer", Qt::CaseInsensitive) == 0;
        };
        // The share forms are tested before the part counts are, as "dc1/LanmanServer" would
        // otherwise pass for an account named LanmanServer in a domain dc1.
        if (teile.size() >= 2 && istLanman(teile.last())) {
            if (teile.size() > 3)
                return p;
            p.server = teile.at(teile.size() - 2);
            if (teile.size() == 3)
                p.domaene = teile.at(0);
            p.art = AdsPfad::WinntFreigaben;
            return p;
        }
        if (teile.size() >= 3 && istLanman(teile.at(teile.size() - 2))) {
            if (teile.size() > 4)
                return p;
            // Counted from the end because the domain is optional: "SCHULE/dc1/LanmanServer/daten"
            // gives the share daten, the server dc1 and the domain SCHULE.
            p.name = teile.last();
            p.server = teile.at(teile.size() - 3);
            if (teile.size() == 4)
                p.domaene = teile.at(0);
            p.art = AdsPfad::WinntFreigabe;
            return p;
        }
        if (teile.size() == 1) {
            if (kl.isEmpty() || kl == u"domain") {
                p.domaene = teile.at(0);
                p.art = AdsPfad::WinntDomaene;
            } else if (kl == u"computer") {
                p.name = teile.at(0);
                p.art = AdsPfad::WinntComputer;
            } else {
                return p;
            }
            return p;
        }
        if (teile.size() == 2) {
            p.domaene = teile.at(0);
            p.name = teile.at(1);
            p.art = kl == u"computer" ? AdsPfad::WinntComputer : AdsPfad::WinntKonto;
            return p;
        }
        if (teile.size() == 3) {
            p.domaene = teile.at(0);
            p.server = teile.at(1);
            p.name = teile.at(2);
            p.art = AdsPfad::WinntLokal;
            return p;
        }
        return p;
    }
    return p;
}

// ---------------------------------------------------------------- SIDs

QString AdsSidText(const QByteArray& b)
{
    // Layout: one byte revision, one byte count, six bytes authority, then four bytes for each
    // sub-authority. The length must fit the count exactly, which also keeps the loop below inside
    // the buffer.
    if (b.size() < 8)
        return {};
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    const int rev = d[0], anzahl = d[1];
    if (rev != 1 || anzahl > 15 || b.size() != 8 + 4 * anzahl)
        return {};
    quint64 auth = 0;
    // The authority is stored with its high byte first, the sub-authorities with their low byte
    // first: 544 is stored as 20 02 00 00.
    for (int i = 2; i < 8; ++i)
        auth = (auth << 8) | d[i];
    QString s = QStringLiteral("S-1-%1").arg(auth);
    for (int i = 0; i < anzahl; ++i)
        s += QStringLiteral("-%1").arg(qFromLittleEndian<quint32>(d + 8 + 4 * i));
    return s;
}

QByteArray AdsSidBinaer(const QString& text)
{
    // The first three pieces are "S", the revision and the authority, hence the 3 taken off for
    // the count. "S-1-5-32-544" has two sub-authorities and becomes 16 bytes.
    const QStringList t = text.trimmed().split(u'-');
    if (t.size() < 3 || t.at(0).compare(u"S", Qt::CaseInsensitive) != 0 || t.at(1) != u"1" ||
        t.size() - 3 > 15)
        return {};
    bool ok = false;
    const quint64 auth = t.at(2).toULongLong(&ok);
    // The authority has only six bytes in the binary form, so a larger number is refused rather
    // than cut.
    if (!ok || auth > 0xFFFFFFFFFFFFULL)
        return {};
    QByteArray b;
    b.append(char(1));
    b.append(char(t.size() - 3));
    for (int i = 5; i >= 0; --i)
        b.append(char((auth >> (8 * i)) & 0xFF));
    for (int i = 3; i < t.size(); ++i) {
        const quint32 sub = t.at(i).toUInt(&ok);
        if (!ok)
            return {};
        uchar le[4];
        qToLittleEndian<quint32>(sub, le);
        b.append(reinterpret_cast<const char*>(le), 4);
    }
    return b;
}

qint64 AdsSidRid(const QString& text)
{
    const QStringList t = text.split(u'-');
    // "S-1-5" has three pieces and so no sub-authority to return.
    if (t.size() < 4)
        return -1;
    bool ok = false;
    const qint64 r = t.last().toLongLong(&ok);
    return ok ? r : -1;
}

namespace {
// A row has either a fixed SID or a RID, never both: fixed SIDs are the same on every system,
// while RIDs need the SID of a domain in front.
struct Bekannt {
    const char16_t* namen[4];
    const char* sid; // fixed SID, or nullptr
    int rid;         // domain-relative RID, or -1
};
// The first name of a row is the one AdsBekannterName returns, so the German name must stay in
// front; the others serve the search only.
const Bekannt bekannteKonten[] = {
    {{u"Administratoren", u"Administrators", nullptr, nullptr}, "S-1-5-32-544", -1},
    {{u"Benutzer", u"Users", nullptr, nullptr}, "S-1-5-32-545", -1},
    {{u"Gäste", u"Guests", nullptr, nullptr}, "S-1-5-32-546", -1},
    {{u"Hauptbenutzer", u"Power Users", nullptr, nullptr}, "S-1-5-32-547", -1},
    {{u"Konten-Operatoren", u"Account Operators", nullptr, nullptr}, "S-1-5-32-548", -1},
    {{u"Server-Operatoren", u"Server Operators", nullptr, nullptr}, "S-1-5-32-549", -1},
    {{u"Druck-Operatoren", u"Print Operators", nullptr, nullptr}, "S-1-5-32-550", -1},
    {{u"Sicherungs-Operatoren", u"Backup Operators", nullptr, nullptr}, "S-1-5-32-551", -1},
    {{u"Remotedesktopbenutzer", u"Remote Desktop Users", nullptr, nullptr}, "S-1-5-32-555", -1},
    {{u"Jeder", u"Everyone", nullptr, nullptr}, "S-1-1-0", -1},
    {{u"SYSTEM", u"Lokales System", u"Local System", nullptr}, "S-1-5-18", -1},
    {{u"Authentifizierte Benutzer", u"Authenticated Users", nullptr, nullptr}, "S-1-5-11", -1},
    {{u"ERSTELLER-BESITZER", u"CREATOR OWNER", nullptr, nullptr}, "S-1-3-0", -1},
    {{u"Administrator", nullptr, nullptr, nullptr}, nullptr, 500},
    {{u"Gast", u"Guest", nullptr, nullptr}, nullptr, 501},
    {{u"krbtgt", nullptr, nullptr, nullptr}, nullptr, 502},
    {{u"Domänen-Admins", u"Domain Admins", nullptr, nullptr}, nullptr, 512},
    {{u"Domänen-Benutzer", u"Domain Users", nullptr, nullptr}, nullptr, 513},
    {{u"Domänen-Gäste", u"Domain Guests", nullptr, nullptr}, nullptr, 514},
    {{u"Domänencomputer", u"Domain Computers", nullptr, nullptr}, nullptr, 515},
    {{u"Domänencontroller", u"Domain Controllers", nullptr, nullptr}, nullptr, 516},
    {{u"Schema-Admins", u"Schema Admins", nullptr, nullptr}, nullptr, 518},
    {{u"Organisations-Admins", u"Enterprise Admins", nullptr, nullptr}, nullptr, 519},
    {{u"Richtlinien-Ersteller-Besitzer", u"Group Policy Creator Owners", nullptr, nullptr}, nullptr, 520},
};

const Bekannt* bekanntSuchen(const QString& nameEin)
{
    // The text before the last backslash is dropped without being compared, so "SCHULE\Gast" and
    // "Gast" find the same row. The pointer returned leads into the static table.
    QString name = nameEin.trimmed();
    const int bs = name.lastIndexOf(u'\\');
    if (bs >= 0)
        name = name.mid(bs + 1);
    for (const Bekannt& b : bekannteKonten)
        for (const char16_t* n : b.namen)
            if (n && name.compare(QString::fromUtf16(n), Qt::CaseInsensitive) == 0)
                return &b;
    return nullptr;
}
} // namespace

QString AdsBekannteSid(const QString& name, const QString& domaenenSid)
{
    const Bekannt* b = bekanntSuchen(name);
    if (!b)
        return {};
    if (b->sid)
        return QString::fromLatin1(b->sid);
    if (domaenenSid.isEmpty())
        return {};
    return domaenenSid + QStringLiteral("-%1").arg(b->rid);
}

int AdsBekannteRid(const QString& name)
{
    const Bekannt* b = bekanntSuchen(name);
    return b ? b->rid : -1;
}

QString AdsBekannterName(const QString& sid, const QString& domaenenSid)
{
    const QString s = sid.trimmed();
    // Stays -1 unless the SID lies in the given domain, and so decides which half of the table
    // counts. With the domain S-1-5-21-1-2-3, the SID S-1-5-21-1-2-3-512 gives 512 and finds
    // "Domänen-Admins".
    qint64 rid = -1;
    if (!domaenenSid.isEmpty() && s.startsWith(domaenenSid + QLatin1Char('-'))) {
        bool ok = false;
        rid = s.mid(domaenenSid.size() + 1).toLongLong(&ok);
        if (!ok)
            return {};
    }
    for (const Bekannt& b : bekannteKonten) {
        const QString name = QString::fromUtf16(b.namen[0]);
        if (rid >= 0 && b.rid == rid)
            return name;
        if (rid < 0 && b.sid && s == QLatin1String(b.sid)) {
            // Must be tested before "S-1-5-", which is a prefix of these SIDs too.
            if (s.startsWith(QLatin1String("S-1-5-32-")))
                return QStringLiteral("VORDEFINIERT\\") + name;
            if (s.startsWith(QLatin1String("S-1-5-")))
                return QStringLiteral("NT-AUTORITÄT\\") + name;
            return name;
        }
    }
    return {};
}

QString AdsSidAusWert(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QByteArray)
        return AdsSidText(wert.toByteArray());
    // Only the first value of a list is used, through the same conversion. Text is passed on
    // unchecked, so the result is not proven to be a SID.
    if (wert.typeId() == QMetaType::QVariantList) {
        const QVariantList l = wert.toList();
        return l.isEmpty() ? QString() : AdsSidAusWert(l.first());
    }
    return wert.toString();
}

QStringList AdsTexteAusWert(const QVariant& wert)
{
    QStringList l;
    if (wert.typeId() == QMetaType::QVariantList) {
        for (const QVariant& v : wert.toList())
            if (!v.toString().isEmpty())
                l << v.toString();
    } else if (!wert.toString().isEmpty()) {
        l << wert.toString();
    }
    return l;
}
