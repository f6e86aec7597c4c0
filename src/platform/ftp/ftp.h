#pragma once
// An FTP client on libcurl: server and log-in, folder, size of a file,
// download with progress and cancel, SOCKS5 or HTTP proxy. Every operation
// answers 1 on success and 0 otherwise, then letzterFehler() and
// verbindungsFehlergrund() say why. Log-in data reach libcurl as options
// only (never in an address or an error text). The connection is encrypted
// (AUTH TLS, data channel too, certificate and host name checked): a server
// that refuses TLS gets no user name or password, unless the caller has
// allowed an unencrypted connection explicitly.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The step of a session in which a libcurl result arises: while connecting
// (the server or a proxy), while logging in, or in the step that was running.
enum class FtpPhase { Verbinden = 2, Anmelden = 3, Schritt = 0 };

struct FtpEinordnung {
    FtpPhase phase = FtpPhase::Schritt;
    int grund = 0; // connection failure reason, 0 when there is none
};

// The one table from libcurl's result codes onto phase and reason.
FtpEinordnung FtpErgebnisEinordnen(int curlCode);
// The certificate authorities the client trusts, as a PEM file; empty for the
// system's own store (tests give their test CA).
void FtpZertifikatsstelleSetzen(const QString& pemDatei);

// The text of a connection failure reason (1 "empty hostname", ...); empty for
// a number outside the table.
QString FtpGrundText(int grund);

class FtpKlient {
public:
    FtpKlient();
    ~FtpKlient();
    FtpKlient(const FtpKlient&) = delete;
    FtpKlient& operator=(const FtpKlient&) = delete;

    // server: a host name or address, optionally ":port" (default 21).
    void serverSetzen(const QString& server, const QString& benutzer, const QString& kennwort);
    // Proxies stay set for later operations until another is set or keinProxy().
    void socks5ProxySetzen(const QString& host, int port, const QString& benutzer, const QString& kennwort);
    void httpProxySetzen(const QString& host, int port, const QString& benutzer, const QString& kennwort);
    void keinProxy();
    // Off by default: a server without TLS is refused before the log-in.
    // On: TLS is still used when the server offers it, plain FTP otherwise.
    void unverschluesseltErlauben(bool erlaubt);
    bool unverschluesseltErlaubt() const;
    // HTTP proxy only: asks the proxy for a tunnel to the server and gives its
    // answer code (200 granted, 407 log-in refused, 0 no answer); 0 without
    // an HTTP proxy.
    int proxyAbfrage();

    // Connects: 1 when the server (through the proxy) answered. A refused
    // log-in is kept for anmelden(), which answers 0 then.
    int verbinden();
    int anmelden();
    // Changes to the folder (relative to the log-in folder, "/"-separated).
    int ordnerWechseln(const QString& ordner);
    // Asks the size of the file in the folder: 1 when it exists.
    int uebertragungVorbereiten(const QString& datei);
    // Size found by the last preparation; -1 when unknown.
    qint64 dateigroesse() const;
    // Downloads the file of the folder to the local path (created or
    // replaced). Progress goes to the handler in whole percent.
    int herunterladen(const QString& datei, const QString& lokal);
    // The same into memory, at most grenze bytes (a longer file fails).
    int herunterladen(const QString& datei, QByteArray& inhalt, qint64 grenze);
    // Ends the connection; during a download the download ends at its next
    // progress report. Answers 1.
    int trennen();

    QString letzterFehler() const;
    int verbindungsFehlergrund() const;
    // The libcurl result of the last operation (0 on success).
    int letzterCode() const;

    void fortschrittSetzen(std::function<void(int prozent)> handler);

    struct Zustand;

private:
    std::unique_ptr<Zustand> z;
};
