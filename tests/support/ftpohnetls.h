#pragma once
// An FTP listener on loopback (ephemeral port, own thread; the TcpLauscher of
// support/lauscher.h) that refuses encryption: it answers AUTH with 502, USER
// with 331 and PASS with 530, and records every command it receives, so a
// test sees whether a client sent its user name or password in clear. With a
// PrivaterNetzraum made first, listener and client meet in a network
// namespace of their own.

#include "support/lauscher.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

class FtpOhneTls {
public:
    FtpOhneTls() : m_lauscher("127.0.0.1", 0, [this](int fd, const TcpLauscher& l) { sitzung(fd, l); }) {}
    FtpOhneTls(const FtpOhneTls&) = delete;
    FtpOhneTls& operator=(const FtpOhneTls&) = delete;

    // 0 when the listener could not be opened.
    int port() const { return m_lauscher.port(); }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The commands received, each as its first word (upper case).
    QStringList befehle() const
    {
        QMutexLocker sperre(&m_sperre);
        return m_befehle;
    }

private:
    static void senden(int fd, const char* text) { (void)!::send(fd, text, strlen(text), MSG_NOSIGNAL); }

    void sitzung(int fd, const TcpLauscher& lauscher)
    {
        senden(fd, "220 Testserver ohne TLS\r\n");
        QByteArray puffer;
        while (lauscher.lesbar(fd)) {
            char b[512];
            const ssize_t n = ::recv(fd, b, sizeof b, 0);
            if (n <= 0)
                return;
            puffer.append(b, n);
            qsizetype ende;
            while ((ende = puffer.indexOf('\n')) >= 0) {
                const QString befehl =
                    QString::fromLatin1(puffer.left(ende)).trimmed().section(u' ', 0, 0).toUpper();
                puffer.remove(0, ende + 1);
                {
                    QMutexLocker sperre(&m_sperre);
                    m_befehle << befehl;
                }
                if (befehl == QLatin1String("AUTH"))
                    senden(fd, "502 Keine Verschluesselung\r\n");
                else if (befehl == QLatin1String("USER"))
                    senden(fd, "331 Passwort bitte\r\n");
                else if (befehl == QLatin1String("PASS"))
                    senden(fd, "530 Anmeldung abgelehnt\r\n");
                else if (befehl == QLatin1String("QUIT")) {
                    senden(fd, "221 Ende\r\n");
                    return;
                } else
                    senden(fd, "502 Nicht unterstuetzt\r\n");
            }
        }
    }

    mutable QMutex m_sperre;
    QStringList m_befehle;
    // Last: its thread ends before the members above go.
    TcpLauscher m_lauscher;
};
