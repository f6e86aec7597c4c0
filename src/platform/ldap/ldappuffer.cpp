#include "platform/ldap/ldappuffer.h"

#include "platform/adsi/adsnamen.h"

#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <utility>

namespace {

std::atomic<bool> spannenAn{true};

std::atomic<qint64> zerlegungen{0};

// A DN taken apart: its RDNs as text, case-folded; none when it is no DN.
struct Zerlegt {
    bool gueltig = false;
    QStringList rdns;
    QString schluessel; // AdsDnSchluessel
};

// Each name once: a span's writes test the same names (its entries, the
// hits of its searches) again and again. What a name means never changes,
// so the table outlives the spans; it is emptied when it grows large.
const Zerlegt& zerlegt(const QString& dn)
{
    thread_local QHash<QString, Zerlegt> bekannt;
    if (const auto it = bekannt.constFind(dn); it != bekannt.cend())
        return *it;
    if (bekannt.size() >= 20000)
        bekannt.clear();
    ++zerlegungen;
    Zerlegt z;
    QList<AdsRdn> t;
    if (AdsDnZerlegen(dn, t)) {
        z.gueltig = true;
        z.schluessel = AdsDnBauen(t).toLower();
        for (const AdsRdn& r : std::as_const(t))
            z.rdns << AdsRdnText(r).toCaseFolded();
    }
    return *bekannt.insert(dn, z);
}

// AdsDnSchluessel, empty for no DN.
QString dnGueltigSchluessel(const QString& dn)
{
    return zerlegt(dn).schluessel;
}

QString dnSchluessel(const QString& dn)
{
    const QString k = dnGueltigSchluessel(dn);
    return k.isEmpty() ? dn.trimmed().toLower() : k;
}

// AdsDnUnter: `dn` at or below `basis`.
bool unter(const QString& dn, const QString& basis)
{
    // Copies: the second look-up may empty the table.
    const Zerlegt a = zerlegt(dn);
    const Zerlegt b = zerlegt(basis);
    if (!a.gueltig || !b.gueltig || b.rdns.isEmpty() || a.rdns.size() < b.rdns.size())
        return false;
    for (qsizetype i = 1; i <= b.rdns.size(); ++i)
        if (a.rdns.at(a.rdns.size() - i) != b.rdns.at(b.rdns.size() - i))
            return false;
    return true;
}

QString schluessel(const QString& server, const QString& dn)
{
    return server.toLower() + u'\n' + dnSchluessel(dn);
}

} // namespace

qint64 LdapLesepufferZerlegungen()
{
    return zerlegungen;
}

void LdapLesespannenSchalten(bool an)
{
    spannenAn = an;
}

bool LdapLesepuffer::offen()
{
    const quint64 jetzt = spannenAn ? AdsLesespanneNummer() : 0;
    if (jetzt != m_spanne) {
        m_spanne = jetzt;
        alles();
        m_root.clear();
    }
    return jetzt != 0;
}

std::optional<AdsAttributliste> LdapLesepuffer::eintrag(const QString& server, const QString& dn)
{
    if (!offen())
        return std::nullopt;
    const auto it = m_eintraege.constFind(schluessel(server, dn));
    if (it == m_eintraege.cend())
        return std::nullopt;
    return *it;
}

void LdapLesepuffer::eintragMerken(const QString& server, const QString& dn, const AdsAttributliste& a)
{
    if (!offen())
        return;
    m_eintraege.insert(schluessel(server, dn), a);
    klasseMerken(dn, a);
}

std::optional<AdsAttributliste> LdapLesepuffer::rootDse(const QString& server)
{
    if (!offen())
        return std::nullopt;
    const auto it = m_root.constFind(server.toLower());
    if (it == m_root.cend())
        return std::nullopt;
    return *it;
}

void LdapLesepuffer::rootDseMerken(const QString& server, const AdsAttributliste& a)
{
    if (offen())
        m_root.insert(server.toLower(), a);
}

namespace {

// The filter with its attribute names in lower case: the directory reads
// "samaccountName" and "sAMAccountName" alike, so both are one search. The
// values stay as written.
QString filterSchluessel(const QString& filter)
{
    static const QRegularExpression name(QStringLiteral("\\(\\s*([^()=~<>:\\s]+)(?=\\s*(?:~=|<=|>=|=|:))"));
    QString aus;
    qsizetype pos = 0;
    for (auto it = name.globalMatch(filter); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aus += filter.mid(pos, m.capturedStart(1) - pos) + m.captured(1).toLower();
        pos = m.capturedEnd(1);
    }
    return aus + filter.mid(pos);
}

QString suchschluessel(const QString& server, const AdsLdapSuche& s)
{
    return server.toLower() + u'\n' + dnSchluessel(s.basisDn) + u'\n' + QString::number(int(s.bereich)) +
           u'\n' + filterSchluessel(s.filter) + u'\n' + s.attribute.join(u',').toLower();
}

} // namespace

namespace {

// Attributes a search for all of an entry's attributes returns (none the
// server constructs on request only), in lower case.
bool inAllen(const QString& attribut)
{
    static const QSet<QString> gewoehnlich = {
        QStringLiteral("samaccountname"), QStringLiteral("objectsid"),    QStringLiteral("objectguid"),
        QStringLiteral("distinguishedname"), QStringLiteral("objectclass"), QStringLiteral("cn"),
        QStringLiteral("name"),           QStringLiteral("grouptype"),    QStringLiteral("samaccounttype"),
        QStringLiteral("useraccountcontrol"), QStringLiteral("usncreated"), QStringLiteral("usnchanged"),
        QStringLiteral("description"),    QStringLiteral("displayname"),  QStringLiteral("admincount")};
    return gewoehnlich.contains(attribut.toLower());
}

} // namespace

std::optional<QList<AdsAttributliste>> LdapLesepuffer::suche(const QString& server, const AdsLdapSuche& s)
{
    if (!offen())
        return std::nullopt;
    const QString schluessel = suchschluessel(server, s);
    if (const auto it = m_suchen.constFind(schluessel); it != m_suchen.cend())
        return it->treffer;
    // The same search made before for all attributes (an account looked up
    // by name) answers one for a few ordinary ones: its hits cut to those.
    if (s.attribute.isEmpty())
        return std::nullopt;
    for (const QString& a : s.attribute)
        if (!inAllen(a))
            return std::nullopt;
    AdsLdapSuche alle = s;
    alle.attribute.clear();
    auto it = m_suchen.constFind(suchschluessel(server, alle));
    if (it == m_suchen.cend()) {
        alle.attribute = {QStringLiteral("*")};
        it = m_suchen.constFind(suchschluessel(server, alle));
    }
    if (it == m_suchen.cend())
        return std::nullopt;
    QStringList behalten = s.attribute;
    behalten << QStringLiteral("distinguishedName") << QStringLiteral("objectClass");
    QList<AdsAttributliste> treffer;
    for (const AdsAttributliste& t : it->treffer) {
        AdsAttributliste k;
        for (const QString& name : t.namen())
            if (behalten.contains(name, Qt::CaseInsensitive))
                k.setzen(name, t.werte(name));
        treffer << k;
    }
    return treffer;
}

void LdapLesepuffer::sucheMerken(const QString& server, const AdsLdapSuche& s,
                                 const QList<AdsAttributliste>& treffer)
{
    if (!offen())
        return;
    m_suchen.insert(suchschluessel(server, s), Suche{s, treffer});
    for (const AdsAttributliste& t : treffer)
        klasseMerken({}, t);
}

void LdapLesepuffer::eintragWeg(const QString& dn)
{
    // An entry read by another spelling of its name (a GUID or SID form)
    // cannot be matched: then everything goes.
    if (dn.trimmed().startsWith(u'<')) {
        m_eintraege.clear();
        return;
    }
    const QString k = dnSchluessel(dn);
    m_eintraege.removeIf([&k](const QHash<QString, AdsAttributliste>::iterator& it) {
        return it.key().section(u'\n', 1) == k || it.key().section(u'\n', 1).startsWith(u'<') ||
               dnSchluessel(it.value().erster(QStringLiteral("distinguishedName")).toString()) == k;
    });
}

namespace {

// An attribute whose value may change when another entry names this one
// (memberOf beside member); an attribute the table does not know may be one.
bool verweisartig(const QString& name)
{
    if (name == u"distinguishedname" || name == u"objectcategory")
        return false;
    const AdsAttributInfo* info = AdsAttributSuchen(name);
    return !info || info->syntax == AdsSyntax::Dn;
}

// The attribute names a filter tests, in lower case; false when it has a
// term without one (an extensible match on the DN).
bool filterattribute(const QString& filter, QStringList& namen)
{
    static const QRegularExpression term(QStringLiteral("\\(\\s*([^()=~<>:\\s]*)\\s*(?:~=|<=|>=|=|:)"));
    for (auto it = term.globalMatch(filter); it.hasNext();) {
        const QString n = it.next().captured(1).section(u';', 0, 0).toLower();
        if (n.isEmpty())
            return false;
        namen << n;
    }
    return true;
}

} // namespace

bool LdapLesepuffer::betroffen(const Suche& s, const QString& dn, const QSet<QString>& attribute,
                               const QSet<QString>& verweise, bool tokenAlle)
{
    QStringList imFilter;
    if (!filterattribute(s.suche.filter, imFilter))
        return true;
    for (const QString& n : std::as_const(imFilter))
        // anr stands for several name attributes.
        if (n == u"anr" || attribute.contains(n) || (!verweise.isEmpty() && verweisartig(n)))
            return true;
    bool alle = s.suche.attribute.isEmpty();
    bool geaendert = false, verwiesen = false, token = false;
    for (const QString& a : s.suche.attribute) {
        const QString n = a.toLower();
        // The token follows every membership, nested ones too: a group among
        // the values changes the tokens of all below it.
        if (n == u"tokengroups" && tokenAlle)
            return true;
        alle = alle || n == u"*";
        geaendert = geaendert || attribute.contains(n);
        verwiesen = verwiesen || verweisartig(n);
        token = token || n == u"tokengroups";
    }
    for (const AdsAttributliste& t : s.treffer) {
        const QString k = dnSchluessel(t.erster(QStringLiteral("distinguishedName")).toString());
        // A hit without its name cannot be told apart.
        if (k.isEmpty() || (k == dn && (alle || geaendert)))
            return true;
        if (verweise.contains(k) && (alle || verwiesen || token))
            return true;
    }
    return false;
}

bool LdapLesepuffer::keineGruppe(const QString& schluessel) const
{
    return m_keineGruppen.contains(schluessel);
}

void LdapLesepuffer::klasseMerken(const QString& dn, const AdsAttributliste& e)
{
    const QVariantList klassen = e.werte(QStringLiteral("objectClass"));
    const QString n = e.erster(QStringLiteral("distinguishedName")).toString();
    const QString k = dnSchluessel(n.isEmpty() ? dn : n);
    if (klassen.isEmpty() || k.startsWith(u'<'))
        return;
    for (const QVariant& c : klassen)
        if (c.toString().compare(QLatin1String("group"), Qt::CaseInsensitive) == 0) {
            m_keineGruppen.remove(k);
            return;
        }
    m_keineGruppen.insert(k);
}

void LdapLesepuffer::geaendert(const QString& dn, const QList<AdsAenderung>& aenderungen)
{
    // What the modify changes: its attributes on `dn` with the directory's
    // own marks of a change, and the back links of the entries its DN values
    // name. A replace or a removal of every value of a DN attribute, or an
    // attribute the table does not know, may name entries not known here.
    QSet<QString> attribute = {QStringLiteral("whenchanged"), QStringLiteral("usnchanged"),
                               QStringLiteral("modifytimestamp")};
    QSet<QString> verweise;
    bool unbekannt = dn.trimmed().startsWith(u'<');
    // Attributes the directory derives others from (pwdLastSet, the
    // primary group's members) change more than they name.
    static const QSet<QString> ableitend = {QStringLiteral("unicodepwd"), QStringLiteral("primarygroupid"),
                                            QStringLiteral("objectclass")};
    // The state and the lock derive values of the same entry only: those
    // go with the entry and every search that tests them or hit it.
    static const QSet<QString> zustand = {QStringLiteral("useraccountcontrol"),
                                          QStringLiteral("lockouttime")};
    static const QSet<QString> ausZustand = {QStringLiteral("useraccountcontrol"),
                                             QStringLiteral("lockouttime"),
                                             QStringLiteral("msds-user-account-control-computed"),
                                             QStringLiteral("pwdlastset"),
                                             QStringLiteral("badpwdcount"),
                                             QStringLiteral("samaccounttype")};
    bool eigenerEintrag = false;
    // A member added or removed by value: the member's entry stays with its
    // memberOf following the change (the back link is all that changes of
    // it); key -> added.
    QHash<QString, bool> mitglieder;
    QSet<QString> andere;
    for (const AdsAenderung& a : aenderungen) {
        attribute << a.attribut.toLower();
        unbekannt = unbekannt || ableitend.contains(a.attribut.toLower());
        if (zustand.contains(a.attribut.toLower())) {
            attribute.unite(ausZustand);
            eigenerEintrag = true;
        }
        const AdsAttributInfo* info = AdsAttributSuchen(a.attribut);
        if (info && info->syntax != AdsSyntax::Dn)
            continue;
        if (!info || a.art == AdsAenderung::Ersetzen || a.werte.isEmpty()) {
            unbekannt = true;
            continue;
        }
        const bool mitglied = a.attribut.compare(QLatin1String("member"), Qt::CaseInsensitive) == 0;
        for (const QVariant& w : a.werte) {
            unbekannt = unbekannt || w.toString().trimmed().startsWith(u'<');
            verweise << dnSchluessel(w.toString());
            if (mitglied)
                mitglieder.insert(dnSchluessel(w.toString()), a.art == AdsAenderung::Hinzufuegen);
            else
                andere << dnSchluessel(w.toString());
        }
    }
    m_vorAenderung.clear();
    if (unbekannt) {
        alles();
        return;
    }
    // Only a member value that is no group changes no token but its own.
    bool tokenAlle = false;
    for (const QString& v : std::as_const(verweise))
        tokenAlle = tokenAlle || andere.contains(v) || !keineGruppe(v);
    const QString k = dnSchluessel(dn);
    for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it)
        if (it.key().section(u'\n', 1) == k)
            m_vorAenderung.insert(it.key(), it.value());
    eintragWeg(dn);
    for (const QString& v : std::as_const(verweise)) {
        if (andere.contains(v) || !mitglieder.contains(v)) {
            eintragWeg(v);
            continue;
        }
        // An entry read by another spelling of its name may be the member.
        m_eintraege.removeIf([](const QHash<QString, AdsAttributliste>::iterator& it) {
            return it.key().section(u'\n', 1).startsWith(u'<');
        });
        for (auto it = m_eintraege.begin(); it != m_eintraege.end(); ++it) {
            if (it.key().section(u'\n', 1) != v &&
                dnSchluessel(it.value().erster(QStringLiteral("distinguishedName")).toString()) != v)
                continue;
            QVariantList gruppen;
            for (const QVariant& g : it.value().werte(QStringLiteral("memberOf")))
                if (dnSchluessel(g.toString()) != k)
                    gruppen << g;
            if (mitglieder.value(v))
                gruppen << dn.trimmed();
            it.value().setzen(QStringLiteral("memberOf"), gruppen);
        }
    }
    m_suchen.removeIf([&](const QHash<QString, Suche>::iterator& it) {
        if (betroffen(it.value(), k, attribute, verweise, tokenAlle))
            return true;
        if (eigenerEintrag)
            for (const AdsAttributliste& t : it.value().treffer)
                if (dnSchluessel(t.erster(QStringLiteral("distinguishedName")).toString()) == k)
                    return true;
        return false;
    });
}

namespace {

// The values the server sets itself on every write: an entry kept after
// one of the span's own writes leaves them out (a search asking for them
// goes to the server).
void serverWerteEntfernen(AdsAttributliste& e)
{
    for (const QString& s : {QStringLiteral("whenChanged"), QStringLiteral("uSNChanged"),
                             QStringLiteral("modifyTimestamp"), QStringLiteral("replPropertyMetaData")})
        e.entfernen(s);
}

} // namespace

void LdapLesepuffer::bestaetigt(const QString& dn, const QList<AdsAenderung>& aenderungen)
{
    const QHash<QString, AdsAttributliste> vorher = std::exchange(m_vorAenderung, {});
    if (!offen() || vorher.isEmpty())
        return;
    // Values the server derives from these or checks against others.
    static const QSet<QString> abgeleitet = {
        QStringLiteral("unicodepwd"),     QStringLiteral("primarygroupid"),   QStringLiteral("objectclass"),
        QStringLiteral("useraccountcontrol"), QStringLiteral("lockouttime"), QStringLiteral("pwdlastset"),
        QStringLiteral("samaccountname"), QStringLiteral("ntsecuritydescriptor")};
    for (const AdsAenderung& a : aenderungen) {
        const AdsAttributInfo* info = AdsAttributSuchen(a.attribut);
        if (!info || info->system || abgeleitet.contains(a.attribut.toLower()))
            return;
        switch (info->syntax) {
        case AdsSyntax::Text:
        case AdsSyntax::Zahl:
        case AdsSyntax::GrosseZahl:
        case AdsSyntax::Wahrheit: break;
        default: return;
        }
        for (const QVariant& w : a.werte)
            if (w.toString().isEmpty())
                return;
    }
    const QString k = dnSchluessel(dn);
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        AdsAttributliste e = it.value();
        if (dnSchluessel(e.erster(QStringLiteral("distinguishedName")).toString()) != k)
            continue;
        serverWerteEntfernen(e);
        for (const AdsAenderung& a : aenderungen) {
            const QString name = AdsAttributSuchen(a.attribut)->name;
            QVariantList werte = e.werte(name);
            switch (a.art) {
            case AdsAenderung::Ersetzen: werte = a.werte; break;
            case AdsAenderung::Hinzufuegen: werte << a.werte; break;
            case AdsAenderung::Entfernen:
                if (a.werte.isEmpty())
                    werte.clear();
                // The directory compares text without case.
                for (const QVariant& w : a.werte)
                    werte.removeIf([&w](const QVariant& v) {
                        return v.toString().compare(w.toString(), Qt::CaseInsensitive) == 0;
                    });
                break;
            }
            if (werte.isEmpty())
                e.entfernen(name);
            else
                e.setzen(name, werte);
        }
        m_eintraege.insert(it.key(), e);
    }
}

namespace {

// Whether the search from `basis` in `bereich` reaches the entry `dn`.
bool reicht(const AdsLdapSuche& s, const QString& dn)
{
    switch (s.bereich) {
    case AdsBereich::Basis: return dnSchluessel(dn) == dnSchluessel(s.basisDn);
    case AdsBereich::Ebene: return dnSchluessel(AdsDnEltern(dn)) == dnSchluessel(s.basisDn);
    case AdsBereich::Baum: break;
    }
    return unter(dn, s.basisDn);
}

// Whether an entry names `dn` or an entry below it in a DN value.
bool nennt(const AdsAttributliste& a, const QString& dn)
{
    for (const QString& name : a.namen()) {
        const QString n = name.toLower();
        if (!verweisartig(n))
            continue;
        for (const QVariant& w : a.werte(name))
            if (unter(w.toString(), dn))
                return true;
    }
    return false;
}

// Whether every term of the filter that tests the DN is an equality with a
// name neither at or below `dn` nor at or below `neu`: a move from one to
// the other does not change what such a term matches.
bool dnTermeFern(const QString& filter, const QString& dn, const QString& neu)
{
    static const QRegularExpression jeder(QStringLiteral("\\(\\s*distinguishedname\\s*[:~<>=]"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gleich(QStringLiteral("\\(\\s*distinguishedname\\s*=([^()*]*)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hex(QStringLiteral("\\\\([0-9a-fA-F]{2})"));
    qsizetype terme = 0, fern = 0;
    for (auto it = jeder.globalMatch(filter); it.hasNext(); it.next())
        ++terme;
    for (auto it = gleich.globalMatch(filter); it.hasNext();) {
        // The value with its escapes undone (UTF-8 bytes).
        const QString roh = it.next().captured(1);
        QByteArray b;
        qsizetype pos = 0;
        for (auto h = hex.globalMatch(roh); h.hasNext();) {
            const QRegularExpressionMatch m = h.next();
            b += roh.mid(pos, m.capturedStart() - pos).toUtf8();
            b += char(m.captured(1).toInt(nullptr, 16));
            pos = m.capturedEnd();
        }
        b += roh.mid(pos).toUtf8();
        const QString wert = QString::fromUtf8(b);
        if (dnGueltigSchluessel(wert).isEmpty() || unter(wert, dn) || unter(wert, neu))
            return false;
        ++fern;
    }
    return fern == terme;
}

} // namespace

void LdapLesepuffer::verschoben(const QString& dn, const QString& neu)
{
    if (dn.trimmed().startsWith(u'<') || dnSchluessel(neu).isEmpty() || dnGueltigSchluessel(dn).isEmpty()) {
        alles();
        return;
    }
    // The entry and everything below it has a new name, and so have the DN
    // values that name them: an entry naming the moved one itself comes back
    // with the new name once the server confirmed the move; so does what
    // the span knows of its class.
    m_vorAenderung.clear();
    m_verschoben.clear();
    const QString alt = dnSchluessel(dn);
    for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it)
        if (it.key().section(u'\n', 1) == alt)
            m_verschoben.insert(it.key().section(u'\n', 0, 0), it.value());
    m_verschobenKeineGruppe = m_keineGruppen.contains(alt);
    m_keineGruppen.removeIf([&dn, &neu](const QString& k) { return unter(k, dn) || unter(k, neu); });
    m_eintraege.removeIf([this, &dn](const QHash<QString, AdsAttributliste>::iterator& it) {
        const QString name = it.key().section(u'\n', 1);
        if (name.startsWith(u'<') || unter(name, dn) ||
            unter(it.value().erster(QStringLiteral("distinguishedName")).toString(), dn))
            return true;
        if (!nennt(it.value(), dn))
            return false;
        m_vorAenderung.insert(it.key(), it.value());
        return true;
    });
    // A search keeps its answer when it reaches the old and the new place
    // alike, its filter tests no name, and none of its hits lies at or below
    // the entry or names it in the DN values it gave.
    const QSet<QString> namen = {QStringLiteral("distinguishedname"),
                                 QStringLiteral("cn"),
                                 QStringLiteral("ou"),
                                 QStringLiteral("name"),
                                 QStringLiteral("whenchanged"),
                                 QStringLiteral("usnchanged"),
                                 QStringLiteral("modifytimestamp")};
    m_suchen.removeIf([&](const QHash<QString, Suche>::iterator& it) {
        const Suche& s = it.value();
        if (unter(s.suche.basisDn, dn) || reicht(s.suche, dn) != reicht(s.suche, neu))
            return true;
        QStringList imFilter;
        if (!filterattribute(s.suche.filter, imFilter))
            return true;
        for (const QString& n : std::as_const(imFilter))
            if (n == u"anr" || verweisartig(n) ||
                (namen.contains(n) && (n != u"distinguishedname" || !dnTermeFern(s.suche.filter, dn, neu))))
                return true;
        for (const AdsAttributliste& t : s.treffer) {
            const QString k = t.erster(QStringLiteral("distinguishedName")).toString();
            // A hit that names the entry or one below it in a DN value; a
            // value read in parts (a range) may name it in a part not read.
            if (k.isEmpty() || unter(k, dn) || nennt(t, dn))
                return true;
            for (const QString& name : t.namen())
                if (name.contains(u';'))
                    return true;
        }
        return false;
    });
}

void LdapLesepuffer::verschiebungBestaetigt(const QString& dn, const QString& neu)
{
    const QHash<QString, AdsAttributliste> vorher = std::exchange(m_vorAenderung, {});
    if (!offen())
        return;
    const QString k = dnSchluessel(dn);
    if (std::exchange(m_verschobenKeineGruppe, false))
        m_keineGruppen.insert(dnSchluessel(neu));
    // The moved entry itself under its new name, when it keeps its RDN: its
    // own values do not change with its place, but for those the server
    // builds on a write and the security descriptor it inherits anew.
    const QHash<QString, AdsAttributliste> verschoben = std::exchange(m_verschoben, {});
    if (AdsDnErstesRdn(dn) == AdsDnErstesRdn(neu))
        for (auto it = verschoben.cbegin(); it != verschoben.cend(); ++it) {
            AdsAttributliste e = it.value();
            // (Not one that names itself or an entry below it.)
            if (nennt(e, dn))
                continue;
            serverWerteEntfernen(e);
            e.entfernen(QStringLiteral("nTSecurityDescriptor"));
            e.setzen(QStringLiteral("distinguishedName"), QVariantList{neu.trimmed()});
            m_eintraege.insert(it.key() + u'\n' + dnSchluessel(neu), e);
        }
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        AdsAttributliste e = it.value();
        bool gleich = true;
        for (const QString& name : e.namen()) {
            if (!verweisartig(name.toLower()))
                continue;
            QVariantList werte = e.werte(name);
            for (QVariant& w : werte) {
                if (dnSchluessel(w.toString()) == k)
                    w = neu;
                // An entry below the moved one keeps its place in the value.
                else if (unter(w.toString(), dn))
                    gleich = false;
            }
            e.setzen(name, werte);
        }
        if (!gleich)
            continue;
        serverWerteEntfernen(e);
        m_eintraege.insert(it.key(), e);
    }
}

void LdapLesepuffer::alles()
{
    // The RootDSE stays: its names do not change with the domain's entries.
    m_eintraege.clear();
    m_suchen.clear();
    m_keineGruppen.clear();
}
