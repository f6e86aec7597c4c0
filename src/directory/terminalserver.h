#pragma once
// Terminal-server settings of a user. Active Directory keeps them in the
// user's `userParameters` value: 48 reserved UTF-16 units, the signature "P",
// a count and named properties (CtxCfgFlags1, CtxWFHomeDir, ...) whose values
// are the bytes written as lower-case hex digits (numbers little-endian,
// texts null-terminated; the names ending in "W" hold UTF-16 texts).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Bits of CtxCfgFlags1.
namespace TsFlag {
constexpr quint32 Standarddrucker = 0x00002000;    // default to the client's main printer
constexpr quint32 DruckerVerbinden = 0x00004000;   // connect client printers at logon
constexpr quint32 LaufwerkeVerbinden = 0x00008000; // connect client drives at logon
constexpr quint32 AnmeldungGesperrt = 0x00010000;  // logon to terminal servers not allowed
constexpr quint32 NurGleicherClient = 0x00020000;  // reconnect only from the originating client
constexpr quint32 SitzungBeenden = 0x00040000;     // end a broken or timed-out session
constexpr quint32 FernsteuerungErben = 0x02000000; // take remote control from the server
// What a user gets when terminal-server settings are first written.
constexpr quint32 Anfang = 0x9020F000;
} // namespace TsFlag
constexpr quint32 TsCfgVorhanden = 0xB00B1E55; // value of CtxCfgPresent

// The settings as the user object's terminal-server properties name them.
struct TerminalserverEinstellungen {
    bool AllowLogon = true;
    QString TerminalServicesHomeDirectory;
    QString TerminalServicesHomeDrive;
    QString TerminalServicesProfilePath;
    int EnableRemoteControl = 1;    // 0 off, 1..4 with/without input and notice
    int BrokenConnectionAction = 0; // 0 disconnect, 1 end the session
    int MaxConnectionTime = 0;      // minutes, 0: no limit
    int MaxDisconnectionTime = 0;
    int MaxIdleTime = 0;
    int ReconnectionAction = 0; // 0 from any client, 1 only the originating one
    bool ConnectClientDrivesAtLogon = true;
    bool ConnectClientPrintersAtLogon = true;
    bool DefaultToMainPrinter = true;
};

// The property list inside a userParameters value. Properties not touched,
// their order and the reserved part (dial-in data) are kept.
class TsUserParameter {
public:
    // Reads a userParameters value; one without the signature keeps its first
    // 48 units as the reserved part and gets an empty list.
    static TsUserParameter aus(const QString& userParameters);
    QString alsText() const;
    bool gueltig() const { return m_gueltig; } // the value held a property list
    // Whether the count and every name and value length fit their 16-bit
    // fields; alsText() of a list that does not fit would be damaged.
    bool darstellbar() const;

    std::optional<quint32> zahl(const QString& name) const;
    std::optional<QString> text(const QString& name) const; // the "W" form first
    void setzenZahl(const QString& name, quint32 wert);
    void setzenText(const QString& name, const QString& wert); // both forms
    QStringList namen() const;
    QByteArray roh(const QString& name) const; // decoded bytes; empty when missing

private:
    void setzenRoh(const QString& name, const QByteArray& bytes);
    void anfangSicherstellen();
    QString m_reserviert;
    QList<QPair<QString, QByteArray>> m_eigenschaften; // name, decoded bytes
    bool m_gueltig = false;
};

// Writes the settings into a userParameters value (the old value, may be empty).
// A result whose lengths would pass their 16-bit fields is refused: empty,
// with *ok false.
QString TerminalserverWerteSchreiben(const QString& userParameters, const TerminalserverEinstellungen& e,
                                     bool* ok = nullptr);
// Reads the settings back; missing properties keep the defaults above.
TerminalserverEinstellungen TerminalserverWerteLesen(const QString& userParameters);

// Writes home folder, profile path and home drive (unchanged) of the user
// with the fixed connection values (remote control 3, end broken sessions,
// 60 minutes per connection, 1 minute after a disconnection, 10 minutes idle,
// reconnect only from the same client, client drives, printers and default
// printer) and the logon permission, in one commit. "OK", or "Fehler beim
// Setzen der Terminalservereinstellungen " and the error text.
[[nodiscard]] QString TerminalserverSetzen(const QString& adsPath, const QString& homeverzeichnis,
                                           const QString& profilpfad, const QString& homelaufwerk,
                                           bool anmeldungErlaubt);

// The same four settings one after the other, for the user with that login
// name; "%username%" in profile path (not with a shared profile) and home
// folder becomes the login name. "OK", or the prefix above and the text of
// the last failure. `server` (the terminal server) is not needed: the
// settings are written into the directory directly.
[[nodiscard]] QString TerminalserverSetzenPerBefehl(const QString& server, const QString& loginname,
                                                    const QString& homeverzeichnis, const QString& profilpfad,
                                                    const QString& homelaufwerk, bool anmeldungErlaubt,
                                                    bool gemeinsamesProfil = false);
