/*
 * Turns a name or SID text into a SID with its shown name, using fixed tables and an optional
 * hook. aufloesen() answers well-known SIDs from the tables at once, but offers names to the hook
 * first and falls back to the tables when it finds nothing. Hook answers are cached per read span.
 * One process-wide checker serves all callers and can be exchanged at run time.
 */
#include "platform/fileserver/trustee.h"

#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

bool IstSidText(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^S-1-\\d+(-\\d+)*$"));
    return muster.match(text).hasMatch();
}

StandardTrusteePruefer::StandardTrusteePruefer(QString domaene, QString domaenenSid)
    : m_domaene(std::move(domaene)), m_domaenenSid(std::move(domaenenSid))
{
}

std::optional<TrusteeInfo> StandardTrusteePruefer::bekannt(const QString& eingabe) const
{
    const QString trustee = eingabe.trimmed();
    // The hyphen keeps a domain SID ending in -330 from matching one that ends in -3301.
    const QString domaenenPraefix = m_domaenenSid + QLatin1Char('-');
    if (IstSidText(trustee)) {
        const QString name = AdsBekannterName(trustee, m_domaenenSid);
        if (name.isEmpty())
            return std::nullopt;
        if (trustee.startsWith(domaenenPraefix))
            return TrusteeInfo{trustee, m_domaene + QLatin1Char('\\') + name};
        return TrusteeInfo{trustee, name};
    }
    QString vorne, name = trustee;
    const qsizetype strich = trustee.indexOf(QLatin1Char('\\'));
    if (strich >= 0) {
        vorne = trustee.left(strich).trimmed();
        name = trustee.mid(strich + 1).trimmed();
    }
    if (name.isEmpty() || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    // Built-in and well-known names are the same whatever stands in front.
    const QString fest = AdsBekannteSid(name);
    if (!fest.isEmpty())
        return TrusteeInfo{fest, AdsBekannterName(fest)};
    if (!vorne.isEmpty() && vorne.compare(m_domaene, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const int rid = AdsBekannteRid(name);
    if (rid < 0)
        return std::nullopt;
    // A domain account is the domain's SID plus its number: 512 gives <domain SID>-512.
    const QString sid = domaenenPraefix + QString::number(rid);
    return TrusteeInfo{sid, m_domaene + QLatin1Char('\\') + AdsBekannterName(sid, m_domaenenSid)};
}

std::optional<TrusteeInfo> StandardTrusteePruefer::aufloesen(const QString& trustee)
{
    const QString t = trustee.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const bool sid = IstSidText(t);
    if (sid) {
        if (auto b = bekannt(t))
            return b;
    }
    if (m_hook) {
        const quint64 spanne = AdsLesespanneNummer();
        // A new span number empties the cache before the lookup. Number 0 stands for no span, so
        // an answer found then is returned without being stored.
        if (spanne != m_spanne) {
            m_spanne = spanne;
            m_gefunden.clear();
        }
        const QString schluessel = t.toLower();
        if (const auto it = m_gefunden.constFind(schluessel); it != m_gefunden.cend())
            return *it;
        if (auto h = m_hook(t)) {
            if (spanne != 0)
                m_gefunden.insert(schluessel, *h);
            return h;
        }
    }
    if (sid)
        return std::nullopt;
    return bekannt(t);
}

namespace {
std::shared_ptr<TrusteePruefer>& aktiv()
{
    static std::shared_ptr<TrusteePruefer> p = std::make_shared<StandardTrusteePruefer>();
    return p;
}
} // namespace

TrusteePruefer& TrusteePrueferAktiv()
{
    return *aktiv();
}

void TrusteePrueferSetzen(std::shared_ptr<TrusteePruefer> pruefer)
{
    // The old checker is destroyed once no one else shares it, so a reference from
    // TrusteePrueferAktiv() must not be kept across this call.
    aktiv() = pruefer ? std::move(pruefer) : std::make_shared<StandardTrusteePruefer>();
}
