#pragma once
// The updater's settings in section "UpdateFTPHost" of the per-user program
// settings that both programs share, and the two values the main program
// writes there for it. Passwords go to the user's secret store, never into
// the file; a password an older version left in the file in clear is moved.

#include <QString>

struct Updateeinstellungen {
    QString proxyHostname;
    QString proxyUsername;
    QString proxyPassword;
    int proxyAuth = 0;
    int socks5 = 0;
    int socks4 = 0;
    // Empty when none is stored: the window takes the default of the proxy kind.
    QString port;
    // Plain FTP only when the user has switched this on (off by default).
    int unverschluesseltErlauben = 0;
    // The update server: host name or address (":port" optional), user and password.
    QString server;
    QString benutzer;
    QString passwort;
};

// Keys of the secret store.
inline const QString kGeheimnisProxy = QStringLiteral("UpdateFTPHost/ProxyPassword");
inline const QString kGeheimnisServer = QStringLiteral("UpdateFTPHost/Passwort");

Updateeinstellungen UpdateeinstellungenLesen();
// Writes "Port", "ProxyHostname", "ProxyUsername", "ProxyPassword" (secret
// store), "ProxyAuth", "Socks5Proxy", "Socks4Proxy", then the server's three
// and "UnverschluesseltErlauben".
bool UpdateeinstellungenSchreiben(const Updateeinstellungen& e);

// The proxy port a kind of proxy listens on by default: 1080 for SOCKS, 8080
// for an HTTP proxy.
QString ProxyportVorgabe(bool socks);

// "Versionsnummer" of section "Version": the installed main program's version.
QString InstallierteVersion();
// "Programmverzeichnis" of section "Pfade" without a trailing separator.
QString Programmverzeichnis();
