/*
 * Turns actions on a domain's workstations into JSON requests for the SMB helper and its answers
 * back into results, lists or exit codes. Requests go through anfrage, which checks the host name
 * and adds the operation and server. Results come from ergebnis, where status numbers become error
 * values and messages, while the shutdown reads its answer itself because it returns exit codes.
 * The reachability check asks the backend directly, and deleting profiles is refused without
 * contacting the computer. The object's only state is the shared backend pointer.
 */
#include "platform/fileserver/smb_arbeitsstation.h"

#include "platform/fileserver/smb.h"
#include "platform/shell/erreichbarkeit.h"

#include <QJsonArray>

namespace {

// NTSTATUS values the remote calls report.
constexpr quint32 StatusZugriffVerweigert = 0xC0000022;
constexpr quint32 StatusKeinBenutzer = 0xC0000064;
constexpr quint32 StatusNichtZugeordnet = 0xC0000073;
constexpr quint32 StatusKeineGruppe = 0xC0000066;
constexpr quint32 StatusKeinAlias = 0xC0000151;
constexpr quint32 StatusMitgliedImAlias = 0xC0000153;
constexpr quint32 StatusMitgliedInGruppe = 0xC0000067;
constexpr quint32 StatusKennwortRichtlinie = 0xC000006C;
// WERROR values.
constexpr quint32 WerrZugriffVerweigert = 5;

// Shared by the direct check and by answers marked nichtErreichbar, so both give the same number
// and text.
const AktionsErgebnis kNichtErreichbar{Aktionsfehler::NetzwerkpfadNichtGefunden,
                                       QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};

} // namespace

RpcArbeitsstationen::RpcArbeitsstationen(std::shared_ptr<SmbDateiserver> smb) : m_smb(std::move(smb)) {}

bool RpcArbeitsstationen::vorhanden(const QString& rechner)
{
    // The order matters: a malformed name never reaches the server check, and a missing backend
    // counts as not reachable instead of being dereferenced.
    return HostnameGueltig(rechner) && m_smb && m_smb->serverErreichbar(rechner);
}

AktionsErgebnis RpcArbeitsstationen::rechnerPruefen(const QString& rechner)
{
    return vorhanden(rechner) ? AktionsErgebnis{} : kNichtErreichbar;
}

QJsonObject RpcArbeitsstationen::anfrage(const QString& op, const QString& rechner, QJsonObject felder)
{
    // Shaped like a helper answer, so callers need no extra case: ergebnis makes it
    // kNichtErreichbar and herunterfahren returns 53.
    if (!HostnameGueltig(rechner) || !m_smb)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("nichtErreichbar"), true}};
    // insert replaces an existing key, so op and server win over fields of the same name from the
    // caller.
    felder.insert(QStringLiteral("op"), op);
    felder.insert(QStringLiteral("server"), rechner);
    return m_smb->hilfeAnfrage(felder);
}

AktionsErgebnis RpcArbeitsstationen::ergebnis(const QJsonObject& a) const
{
    if (a.value(QStringLiteral("ok")).toBool())
        return {};
    if (a.value(QStringLiteral("nichtErreichbar")).toBool())
        return kNichtErreichbar;
    const QString text = a.value(QStringLiteral("text")).toString();
    // Read as double because toInt fails above the int range: 0xC0000022 is 3221225506 and would
    // come back as 0. A missing key reads as 0, which matches no case below.
    const auto status = quint32(a.value(QStringLiteral("ntstatus")).toDouble());
    const auto werr = quint32(a.value(QStringLiteral("werr")).toDouble());
    switch (status) {
    case StatusMitgliedImAlias:
    case StatusMitgliedInGruppe:
        return {Aktionsfehler::BereitsMitglied,
                QStringLiteral("Das angegebene Konto ist bereits ein Mitglied der Gruppe.")};
    case StatusKeinAlias:
    case StatusKeineGruppe:
        return {Aktionsfehler::GruppeNichtGefunden,
                QStringLiteral("Die angegebene Gruppe ist nicht vorhanden.")};
    case StatusKeinBenutzer:
    case StatusNichtZugeordnet:
        return {Aktionsfehler::BenutzerNichtGefunden,
                QStringLiteral("Der Benutzername konnte nicht gefunden werden.")};
    case StatusZugriffVerweigert:
        return {Aktionsfehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert")};
    case StatusKennwortRichtlinie:
        return {-2147022651, QStringLiteral("Das Kennwort entspricht nicht den Kennwortrichtlinien.")};
    default: break;
    }
    // Consulted only when ntstatus matched no case, so ntstatus decides when an answer carries
    // both.
    if (werr == WerrZugriffVerweigert)
        return {Aktionsfehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert")};
    // Anything else: unspecified failure with the computer's own text.
    return {-2147467259, text.isEmpty() ? QStringLiteral("Unbekannter Fehler") : text};
}

AktionsErgebnis RpcArbeitsstationen::lokaleGruppePruefen(const QString& rechner, const QString& gruppe)
{
    return ergebnis(anfrage(QStringLiteral("ws_gruppe"), rechner, {{QStringLiteral("gruppe"), gruppe}}));
}

AktionsErgebnis RpcArbeitsstationen::lokaleGruppeAufnehmen(const QString& rechner, const QString& gruppe,
                                                           const QString& konto)
{
    // Only the account name loses surrounding spaces; the group name is sent as given.
    return ergebnis(
        anfrage(QStringLiteral("ws_gruppe_aufnehmen"), rechner,
                {{QStringLiteral("gruppe"), gruppe}, {QStringLiteral("konto"), konto.trimmed()}}));
}

QStringList RpcArbeitsstationen::lokaleGruppeMitglieder(const QString& rechner, const QString& gruppe)
{
    // An answer without liste, such as the one for an unreachable computer, yields an empty list,
    // the same as a group without members.
    const QJsonObject a =
        anfrage(QStringLiteral("ws_gruppe_mitglieder"), rechner, {{QStringLiteral("gruppe"), gruppe}});
    QStringList l;
    for (const QJsonValue& v : a.value(QStringLiteral("liste")).toArray())
        l << v.toString();
    return l;
}

AktionsErgebnis RpcArbeitsstationen::kontoPasswortSetzen(const QString& rechner, quint32 rid,
                                                         const QString& passwort)
{
    // QJsonValue has no constructor for quint32; a double holds every 32-bit RID exactly.
    return ergebnis(anfrage(QStringLiteral("ws_passwort"), rechner,
                            {{QStringLiteral("rid"), double(rid)}, {QStringLiteral("passwort"), passwort}}));
}

AktionsErgebnis RpcArbeitsstationen::adminPasswortSetzen(const QString& rechner, const QString& passwort)
{
    return kontoPasswortSetzen(rechner, 500, passwort);
}

AktionsErgebnis RpcArbeitsstationen::profileLoeschen(const QString&, int)
{
    return {Aktionsfehler::NichtUnterstuetzt,
            QStringLiteral("Lokale Profile können über das Netz nicht gelöscht werden (nicht unterstützt).")};
}

int RpcArbeitsstationen::herunterfahren(const QString& rechner, const AbschaltAuftrag& auftrag)
{
    using Modus = AbschaltAuftrag::Modus;
    // Tested before anything is sent, so an unsupported mode gives 50 even when the computer
    // cannot be reached.
    if (auftrag.modus != Modus::Ausschalten && auftrag.modus != Modus::Neustart)
        return NichtUnterstuetztCode;
    // A negative countdown such as -5 is sent as 0. Since the test above leaves two modes,
    // neustart false means switching off.
    const QJsonObject a = anfrage(QStringLiteral("ws_herunterfahren"), rechner,
                                  {{QStringLiteral("meldung"), auftrag.meldung},
                                   {QStringLiteral("countdown"), qMax(0, auftrag.countdown)},
                                   {QStringLiteral("erzwingen"), auftrag.erzwingen},
                                   {QStringLiteral("neustart"), auftrag.modus == Modus::Neustart}});
    if (a.value(QStringLiteral("ok")).toBool())
        return 0;
    if (a.value(QStringLiteral("nichtErreichbar")).toBool())
        return 53;
    // An access refusal reported as NTSTATUS becomes 5 here; one reported as werr 5 passes through
    // below unchanged.
    if (quint32(a.value(QStringLiteral("ntstatus")).toDouble()) == StatusZugriffVerweigert)
        return 5;
    const int werr = int(a.value(QStringLiteral("werr")).toDouble());
    // Any other NTSTATUS without a werr ends as -1, so a failure never returns 0.
    return werr != 0 ? werr : -1;
}
