#include "platform/ldap/ldappuffer.h"

#include "platform/adsi/adsnamen.h"

namespace {

QString dnSchluessel(const QString& dn)
{
    const QString k = AdsDnSchluessel(dn);
    return k.isEmpty() ? dn.trimmed().toLower() : k;
}

QString schluessel(const QString& server, const QString& dn)
{
    return server.toLower() + u'\n' + dnSchluessel(dn);
}

} // namespace

bool LdapLesepuffer::offen()
{
    const quint64 jetzt = AdsLesespanneNummer();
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
    if (offen())
        m_eintraege.insert(schluessel(server, dn), a);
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

QString suchschluessel(const QString& server, const AdsLdapSuche& s)
{
    return server.toLower() + u'\n' + dnSchluessel(s.basisDn) + u'\n' + QString::number(int(s.bereich)) +
           u'\n' + s.filter + u'\n' + s.attribute.join(u',').toLower();
}

} // namespace

std::optional<QList<AdsAttributliste>> LdapLesepuffer::suche(const QString& server, const AdsLdapSuche& s)
{
    if (!offen())
        return std::nullopt;
    const auto it = m_suchen.constFind(suchschluessel(server, s));
    if (it == m_suchen.cend())
        return std::nullopt;
    return *it;
}

void LdapLesepuffer::sucheMerken(const QString& server, const AdsLdapSuche& s,
                                 const QList<AdsAttributliste>& treffer)
{
    if (offen())
        m_suchen.insert(suchschluessel(server, s), treffer);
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

void LdapLesepuffer::geaendert(const QString& dn, const QList<AdsAenderung>& aenderungen)
{
    m_suchen.clear();
    eintragWeg(dn);
    for (const AdsAenderung& a : aenderungen) {
        const AdsAttributInfo* info = AdsAttributSuchen(a.attribut);
        if (info && info->syntax != AdsSyntax::Dn)
            continue;
        // A DN value (a member) changes the back link of the entry it names;
        // an attribute the table does not know may be one.
        if (!info) {
            m_eintraege.clear();
            return;
        }
        // A replace or a removal of every value: which entries the old
        // values named is not known here.
        if (a.art == AdsAenderung::Ersetzen || a.werte.isEmpty()) {
            m_eintraege.clear();
            return;
        }
        for (const QVariant& w : a.werte)
            eintragWeg(w.toString());
    }
}

void LdapLesepuffer::alles()
{
    // The RootDSE stays: its names do not change with the domain's entries.
    m_eintraege.clear();
    m_suchen.clear();
}
