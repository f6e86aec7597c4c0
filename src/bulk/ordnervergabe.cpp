/*
 * Decides whether a folder may become a user's own. pruefen looks first at the folders handed out
 * in this run, then, if an attribute was given, at the accounts in the directory; vergeben records
 * the result for later users. The caller has to call vergeben itself after an empty answer, since
 * pruefen records nothing.
 */
#include "bulk/ordnervergabe.h"

#include "directory/eigenerordner.h"
#include "directory/ordnerschutz.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

Ordnervergabe::Ordnervergabe(QString attribut, QString wort)
    : m_attribut(std::move(attribut)), m_wort(std::move(wort))
{
}

QString Ordnervergabe::pruefen(const QString& ordner, const QString& login) const
{
    // An entry of the same login is skipped, so a user listed twice is not refused his own folder.
    for (const auto& [vergeben, inhaber] : m_vergeben)
        if (inhaber.compare(login, Qt::CaseInsensitive) != 0 && OrdnerGleich(vergeben, ordner))
            return m_wort + inhaber;
    if (m_attribut.isEmpty())
        return {};
    const std::optional<QString> anderer = FremderOrdnerinhaber(m_attribut, ordner, login);
    if (!anderer)
        return QStringLiteral("Suche im Verzeichnis fehlgeschlagen");
    return anderer->isEmpty() ? QString() : m_wort + *anderer;
}

void Ordnervergabe::vergeben(const QString& ordner, const QString& login)
{
    m_vergeben.append({ordner, login});
}

std::optional<QString> FremderOrdnerinhaber(const QString& attribut, const QString& ordner,
                                            const QString& login)
{
    const QString basis = DomaenenSuchbasis();
    const QString name = OrdnerLetzterTeil(ordner);
    // Without a search base or a folder name no search is possible; nullopt makes pruefen refuse
    // the folder.
    if (basis.isEmpty() || name.isEmpty())
        return std::nullopt;
    // Every entry that holds the folder's name; which of them name this
    // folder is decided here, whatever their spelling.
    const QString filter = QStringLiteral("(&(objectClass=user)(objectCategory=person)(") + attribut +
                           QStringLiteral("=*") + FilterwertEscapen(name, false) + QStringLiteral("*))");
    const AdsErgebnis e =
        AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;") + filter +
                  QStringLiteral(";sAMAccountName,") + attribut + QStringLiteral(";subtree"));
    AdsFehlerLoeschen();
    if (!e.ok())
        return std::nullopt;
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString anderer = d.text(QStringLiteral("sAMAccountName"));
        // The filter matches substrings: for "\\srv\prof\anna" it also returns an account with
        // "\\srv\prof\annab", which the folder comparison drops here.
        if (anderer.compare(login, Qt::CaseInsensitive) != 0 && OrdnerGleich(d.text(attribut), ordner))
            return anderer;
    }
    return QString();
}
