#include "directory/terminalserver.h"

#include "core/ansi.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QVariant>
#include <functional>

namespace {

constexpr int kReserviert = 48; // UTF-16 units before the signature
constexpr char16_t kSignatur = u'P';
constexpr int kTypEintrag = 1;

const QString kPraesent = QStringLiteral("CtxCfgPresent");
const QString kFlags = QStringLiteral("CtxCfgFlags1");
const QString kFernsteuerung = QStringLiteral("CtxShadow");
const QString kVerbindungszeit = QStringLiteral("CtxMaxConnectionTime");
const QString kTrennungszeit = QStringLiteral("CtxMaxDisconnectionTime");
const QString kLeerlaufzeit = QStringLiteral("CtxMaxIdleTime");
const QString kHomeverzeichnis = QStringLiteral("CtxWFHomeDir");
const QString kHomelaufwerk = QStringLiteral("CtxWFHomeDirDrive");
const QString kProfilpfad = QStringLiteral("CtxWFProfilePath");

const QString kFehlerPraefix = QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen ");

int hexZiffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reserved part: the first 48 units, filled up with blanks.
QString reserviertVon(const QString& wert)
{
    QString r = wert.left(kReserviert);
    while (r.size() < kReserviert)
        r += QLatin1Char(' ');
    return r;
}

quint32 flagSetzen(quint32 flags, quint32 bit, bool an)
{
    return an ? (flags | bit) : (flags & ~bit);
}

} // namespace

TsUserParameter TsUserParameter::aus(const QString& userParameters)
{
    TsUserParameter p;
    p.m_reserviert = reserviertVon(userParameters);
    const QString& w = userParameters;
    if (w.size() < kReserviert + 2 || w.at(kReserviert).unicode() != kSignatur)
        return p;
    const int anzahl = w.at(kReserviert + 1).unicode();
    qsizetype pos = kReserviert + 2;
    QList<QPair<QString, QByteArray>> liste;
    for (int i = 0; i < anzahl; ++i) {
        if (pos + 3 > w.size())
            return p;
        const int namenslaenge = w.at(pos).unicode();
        const int wertlaenge = w.at(pos + 1).unicode();
        pos += 3; // the type is always 1
        if (namenslaenge % 2 || wertlaenge % 2 || pos + namenslaenge / 2 + wertlaenge / 2 > w.size())
            return p;
        const QString name = w.mid(pos, namenslaenge / 2);
        pos += namenslaenge / 2;
        // Each unit carries two hex digits (low byte first): one value byte.
        QByteArray bytes;
        for (int k = 0; k < wertlaenge / 2; ++k) {
            const char16_t einheit = w.at(pos + k).unicode();
            const int hoch = hexZiffer(char(einheit & 0xFF));
            const int tief = hexZiffer(char(einheit >> 8));
            if (hoch < 0 || tief < 0)
                return p;
            bytes.append(char(hoch << 4 | tief));
        }
        pos += wertlaenge / 2;
        liste.append({name, bytes});
    }
    p.m_eigenschaften = liste;
    p.m_gueltig = true;
    return p;
}

QString TsUserParameter::alsText() const
{
    if (!m_gueltig)
        return m_reserviert.trimmed().isEmpty() ? QString() : m_reserviert;
    QString w = m_reserviert;
    w += QChar(kSignatur);
    w += QChar(char16_t(m_eigenschaften.size()));
    for (const auto& [name, bytes] : m_eigenschaften) {
        const QByteArray hex = bytes.toHex(); // lower case
        w += QChar(char16_t(name.size() * 2));
        w += QChar(char16_t(hex.size()));
        w += QChar(char16_t(kTypEintrag));
        w += name;
        for (qsizetype k = 0; k + 1 < hex.size(); k += 2)
            w += QChar(char16_t(quint8(hex.at(k)) | quint8(hex.at(k + 1)) << 8));
    }
    return w;
}

bool TsUserParameter::darstellbar() const
{
    if (m_eigenschaften.size() > 0xFFFF)
        return false;
    for (const auto& [name, bytes] : m_eigenschaften)
        if (name.size() * 2 > 0xFFFF || bytes.size() * 2 > 0xFFFF)
            return false;
    return true;
}

QByteArray TsUserParameter::roh(const QString& name) const
{
    for (const auto& [n, bytes] : m_eigenschaften)
        if (n == name)
            return bytes;
    return {};
}

QStringList TsUserParameter::namen() const
{
    QStringList n;
    for (const auto& e : m_eigenschaften)
        n << e.first;
    return n;
}

std::optional<quint32> TsUserParameter::zahl(const QString& name) const
{
    for (const auto& [n, bytes] : m_eigenschaften) {
        if (n != name)
            continue;
        if (bytes.isEmpty() || bytes.size() > 4)
            return std::nullopt;
        quint32 wert = 0;
        for (qsizetype i = bytes.size() - 1; i >= 0; --i)
            wert = wert << 8 | quint8(bytes.at(i));
        return wert;
    }
    return std::nullopt;
}

std::optional<QString> TsUserParameter::text(const QString& name) const
{
    for (const auto& [n, bytes] : m_eigenschaften) {
        if (n != name + QLatin1Char('W'))
            continue;
        QString t;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const char16_t c = char16_t(quint8(bytes.at(i)) | quint8(bytes.at(i + 1)) << 8);
            if (c == 0)
                break;
            t += QChar(c);
        }
        return t;
    }
    for (const auto& [n, bytes] : m_eigenschaften) {
        if (n != name)
            continue;
        const qsizetype ende = bytes.indexOf('\0');
        return AnsiDekodieren(ende < 0 ? bytes : bytes.left(ende));
    }
    return std::nullopt;
}

void TsUserParameter::anfangSicherstellen()
{
    if (!m_gueltig) {
        m_eigenschaften.clear();
        m_gueltig = true;
    }
    bool praesent = false;
    bool flags = false;
    for (const auto& e : m_eigenschaften) {
        praesent = praesent || e.first == kPraesent;
        flags = flags || e.first == kFlags;
    }
    auto le = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i) & 0xFF));
        return b;
    };
    if (!flags)
        m_eigenschaften.prepend({kFlags, le(TsFlag::Anfang)});
    if (!praesent)
        m_eigenschaften.prepend({kPraesent, le(TsCfgVorhanden)});
}

void TsUserParameter::setzenRoh(const QString& name, const QByteArray& bytes)
{
    anfangSicherstellen();
    for (auto& e : m_eigenschaften) {
        if (e.first == name) {
            e.second = bytes;
            return;
        }
    }
    m_eigenschaften.append({name, bytes});
}

void TsUserParameter::setzenZahl(const QString& name, quint32 wert)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char(wert >> (8 * i) & 0xFF));
    setzenRoh(name, b);
}

void TsUserParameter::setzenText(const QString& name, const QString& wert)
{
    setzenRoh(name, AnsiKodieren(wert) + QByteArray(1, '\0'));
    QByteArray breit;
    for (const QChar c : wert) {
        breit.append(char(c.unicode() & 0xFF));
        breit.append(char(c.unicode() >> 8));
    }
    breit.append(2, '\0');
    setzenRoh(name + QLatin1Char('W'), breit);
}

QString TerminalserverWerteSchreiben(const QString& userParameters, const TerminalserverEinstellungen& e,
                                     bool* ok)
{
    TsUserParameter p = TsUserParameter::aus(userParameters);
    p.setzenZahl(kPraesent, TsCfgVorhanden);
    quint32 flags = p.zahl(kFlags).value_or(TsFlag::Anfang);
    flags = flagSetzen(flags, TsFlag::AnmeldungGesperrt, !e.AllowLogon);
    flags = flagSetzen(flags, TsFlag::SitzungBeenden, e.BrokenConnectionAction == 1);
    flags = flagSetzen(flags, TsFlag::NurGleicherClient, e.ReconnectionAction == 1);
    flags = flagSetzen(flags, TsFlag::LaufwerkeVerbinden, e.ConnectClientDrivesAtLogon);
    flags = flagSetzen(flags, TsFlag::DruckerVerbinden, e.ConnectClientPrintersAtLogon);
    flags = flagSetzen(flags, TsFlag::Standarddrucker, e.DefaultToMainPrinter);
    flags = flagSetzen(flags, TsFlag::FernsteuerungErben, false);
    p.setzenZahl(kFlags, flags);
    p.setzenZahl(kFernsteuerung, quint32(e.EnableRemoteControl));
    p.setzenZahl(kVerbindungszeit, quint32(e.MaxConnectionTime));
    p.setzenZahl(kTrennungszeit, quint32(e.MaxDisconnectionTime));
    p.setzenZahl(kLeerlaufzeit, quint32(e.MaxIdleTime));
    p.setzenText(kHomeverzeichnis, e.TerminalServicesHomeDirectory);
    p.setzenText(kHomelaufwerk, e.TerminalServicesHomeDrive);
    p.setzenText(kProfilpfad, e.TerminalServicesProfilePath);
    const bool passt = p.darstellbar();
    if (ok)
        *ok = passt;
    return passt ? p.alsText() : QString();
}

TerminalserverEinstellungen TerminalserverWerteLesen(const QString& userParameters)
{
    TerminalserverEinstellungen e;
    const TsUserParameter p = TsUserParameter::aus(userParameters);
    if (const auto flags = p.zahl(kFlags)) {
        e.AllowLogon = !(*flags & TsFlag::AnmeldungGesperrt);
        e.BrokenConnectionAction = (*flags & TsFlag::SitzungBeenden) ? 1 : 0;
        e.ReconnectionAction = (*flags & TsFlag::NurGleicherClient) ? 1 : 0;
        e.ConnectClientDrivesAtLogon = *flags & TsFlag::LaufwerkeVerbinden;
        e.ConnectClientPrintersAtLogon = *flags & TsFlag::DruckerVerbinden;
        e.DefaultToMainPrinter = *flags & TsFlag::Standarddrucker;
    }
    e.EnableRemoteControl = int(p.zahl(kFernsteuerung).value_or(quint32(e.EnableRemoteControl)));
    e.MaxConnectionTime = int(p.zahl(kVerbindungszeit).value_or(0));
    e.MaxDisconnectionTime = int(p.zahl(kTrennungszeit).value_or(0));
    e.MaxIdleTime = int(p.zahl(kLeerlaufzeit).value_or(0));
    e.TerminalServicesHomeDirectory = p.text(kHomeverzeichnis).value_or(QString());
    e.TerminalServicesHomeDrive = p.text(kHomelaufwerk).value_or(QString());
    e.TerminalServicesProfilePath = p.text(kProfilpfad).value_or(QString());
    return e;
}

namespace {

// Reads the user's userParameters, lets `aendern` change them and commits;
// nothing is written when `aendern` refuses (nullopt).
AdsFehler userParameterAendern(const QString& adsPath,
                               const std::function<std::optional<QString>(const QString&)>& aendern)
{
    AdsObjekt user = AdsBinden(adsPath);
    if (!user.gueltig())
        return user.Fehler();
    const QVariant alt = user.Get(QStringLiteral("userParameters"));
    if (!user.Fehler().ok()) {
        const qint32 n = user.Fehlernummer();
        if (n != AdsHr::EigenschaftFehlt && n != AdsHr::EigenschaftNichtGesetzt)
            return user.Fehler();
        user.FehlerLoeschen(); // not set yet
    }
    const std::optional<QString> neu = aendern(alt.toString());
    if (!neu)
        return AdsFehlerMachen(AdsHr::Einschraenkung, QStringLiteral("userParameters"));
    if (!user.Put(QStringLiteral("userParameters"), *neu) || !user.SetInfo())
        return user.Fehler();
    return {};
}

} // namespace

QString TerminalserverSetzen(const QString& adsPath, const QString& homeverzeichnis,
                             const QString& profilpfad, const QString& homelaufwerk, bool anmeldungErlaubt)
{
    TerminalserverEinstellungen e;
    e.AllowLogon = anmeldungErlaubt;
    e.TerminalServicesHomeDirectory = homeverzeichnis;
    e.TerminalServicesHomeDrive = homelaufwerk;
    e.TerminalServicesProfilePath = profilpfad;
    e.EnableRemoteControl = 3;
    e.BrokenConnectionAction = 1;
    e.MaxConnectionTime = 60;
    e.MaxDisconnectionTime = 1;
    e.MaxIdleTime = 10;
    e.ReconnectionAction = 1;
    e.ConnectClientDrivesAtLogon = true;
    e.ConnectClientPrintersAtLogon = true;
    e.DefaultToMainPrinter = true;
    const AdsFehler f = userParameterAendern(adsPath, [&e](const QString& alt) -> std::optional<QString> {
        bool ok = false;
        QString neu = TerminalserverWerteSchreiben(alt, e, &ok);
        if (!ok)
            return std::nullopt;
        return neu;
    });
    return f.ok() ? QStringLiteral("OK") : kFehlerPraefix + f.text;
}

QString TerminalserverSetzenPerBefehl(const QString& server, const QString& loginname,
                                      const QString& homeverzeichnis, const QString& profilpfad,
                                      const QString& homelaufwerk, bool anmeldungErlaubt,
                                      bool gemeinsamesProfil)
{
    Q_UNUSED(server);
    QString profil = profilpfad;
    if (!gemeinsamesProfil)
        profil.replace(QStringLiteral("%username%"), loginname);
    QString home = homeverzeichnis;
    home.replace(QStringLiteral("%username%"), loginname);

    QString letzterFehler;
    auto schritt = [&](const std::function<void(TsUserParameter&)>& setzen) {
        const QString pfad = UserADsPath(loginname);
        if (pfad.isEmpty()) {
            letzterFehler = AdsFehlertext(AdsHr::BenutzerFehlt);
            return;
        }
        const AdsFehler f =
            userParameterAendern(pfad, [&setzen](const QString& alt) -> std::optional<QString> {
                TsUserParameter p = TsUserParameter::aus(alt);
                setzen(p);
                if (!p.darstellbar())
                    return std::nullopt;
                return p.alsText();
            });
        if (!f.ok())
            letzterFehler = f.text;
    };
    schritt([&](TsUserParameter& p) { p.setzenText(kProfilpfad, profil); });
    schritt([&](TsUserParameter& p) { p.setzenText(kHomeverzeichnis, home); });
    schritt([&](TsUserParameter& p) { p.setzenText(kHomelaufwerk, homelaufwerk); });
    schritt([&](TsUserParameter& p) {
        p.setzenZahl(kFlags, flagSetzen(p.zahl(kFlags).value_or(TsFlag::Anfang), TsFlag::AnmeldungGesperrt,
                                        !anmeldungErlaubt));
    });
    return letzterFehler.isEmpty() ? QStringLiteral("OK") : kFehlerPraefix + letzterFehler;
}
