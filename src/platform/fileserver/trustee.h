#pragma once
// Who a rights entry names: resolves "DOMAIN\name", a bare name or a SID text
// to a security identifier. Well-known accounts and groups are known by SID and
// by their German and English names; everything else is asked of a hook that
// the directory layer installs.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Sid {
inline const QString Jeder = QStringLiteral("S-1-1-0");
inline const QString ErstellerBesitzer = QStringLiteral("S-1-3-0");
inline const QString AuthentifizierteBenutzer = QStringLiteral("S-1-5-11");
inline const QString System = QStringLiteral("S-1-5-18");
inline const QString Administratoren = QStringLiteral("S-1-5-32-544");
inline const QString Benutzer = QStringLiteral("S-1-5-32-545");
inline const QString Hauptbenutzer = QStringLiteral("S-1-5-32-547");
// Relative identifiers of the domain's own accounts and groups.
constexpr int RidAdministrator = 500, RidGast = 501, RidDomaenenAdmins = 512, RidDomaenenBenutzer = 513,
              RidDomaenenGaeste = 514, RidDomaenencomputer = 515, RidDomaenencontroller = 516;
} // namespace Sid

// True for a security identifier in text form ("S-1-5-32-544").
bool IstSidText(const QString& text);

struct TrusteeInfo {
    QString sid;
    QString name; // as shown in rights lists, e.g. "SCHULE\ab12" or "VORDEFINIERT\Administratoren"
};

class TrusteePruefer {
public:
    virtual ~TrusteePruefer() = default;
    // The SID and shown name of the trustee; nothing when it is unknown.
    virtual std::optional<TrusteeInfo> aufloesen(const QString& trustee) = 0;
};

// Knows the well-known SIDs and names and, below the domain's SID, the
// domain's built-in accounts (Administrator, Domänen-Admins, Domänen-Benutzer …).
// Any other name or SID goes to the hook; without a hook it is unknown. What
// the hook found is kept while the read span it was found in lasts (a run's
// pupil step: its class group, the pupil, the Administrator resolved once for
// all its folders and shares); nothing outside a span, and no "unknown".
class StandardTrusteePruefer : public TrusteePruefer {
public:
    using Hook = std::function<std::optional<TrusteeInfo>(const QString& trustee)>;
    explicit StandardTrusteePruefer(
        QString domaene = QStringLiteral("SCHULE"),
        QString domaenenSid = QStringLiteral("S-1-5-21-1004336348-1177238915-682003330"));
    std::optional<TrusteeInfo> aufloesen(const QString& trustee) override;
    // The hook is asked first for names and for SIDs that are not well-known.
    void hookSetzen(Hook hook) { m_hook = std::move(hook); }
    QString domaene() const { return m_domaene; }
    QString domaenenSid() const { return m_domaenenSid; }

private:
    std::optional<TrusteeInfo> bekannt(const QString& trustee) const;
    QString m_domaene;
    QString m_domaenenSid;
    Hook m_hook;
    quint64 m_spanne = 0;
    QHash<QString, TrusteeInfo> m_gefunden; // by the trustee as asked, in lower case
};

// The checker the backends use (by default a StandardTrusteePruefer).
TrusteePruefer& TrusteePrueferAktiv();
// Installs a checker (nullptr: a fresh StandardTrusteePruefer).
void TrusteePrueferSetzen(std::shared_ptr<TrusteePruefer> pruefer);
