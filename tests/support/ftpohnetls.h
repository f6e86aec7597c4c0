#pragma once
// An FTP listener on loopback (ephemeral port, own thread) that refuses
// encryption: it answers AUTH with 502, USER with 331 and PASS with 530, and
// records every command it receives, so a test sees whether a client sent
// its user name or password in clear. With a PrivaterNetzraum made first,
// listener and client meet in a network namespace of their own.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <QtGlobal>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Moves the calling thread (and the threads it starts) into a new network
// namespace with only its loopback up, and back at the end. Where the
// machine does not allow it, the reason is printed and the test runs on the
// shared loopback.
class PrivaterNetzraum {
public:
    PrivaterNetzraum()
    {
        m_vorher = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_vorher < 0 || ::unshare(CLONE_NEWNET) != 0) {
            qInfo("Kein eigener Netz-Namensraum (%s): Loopback des Rechners", strerror(errno));
            return;
        }
        m_aktiv = true;
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
        if (s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &ifr) == 0) {
            ifr.ifr_flags = short(ifr.ifr_flags | IFF_UP);
            (void)::ioctl(s, SIOCSIFFLAGS, &ifr);
        }
        if (s >= 0)
            ::close(s);
    }
    ~PrivaterNetzraum()
    {
        if (m_aktiv)
            (void)::setns(m_vorher, CLONE_NEWNET);
        if (m_vorher >= 0)
            ::close(m_vorher);
    }
    PrivaterNetzraum(const PrivaterNetzraum&) = delete;
    PrivaterNetzraum& operator=(const PrivaterNetzraum&) = delete;

    bool aktiv() const { return m_aktiv; }

private:
    int m_vorher = -1;
    bool m_aktiv = false;
};

class FtpOhneTls {
public:
    FtpOhneTls()
    {
        m_lauscher = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_lauscher < 0 || ::bind(m_lauscher, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
            ::listen(m_lauscher, 4) != 0 || ::getsockname(m_lauscher, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_faden = std::thread([this] { laufen(); });
    }
    ~FtpOhneTls()
    {
        m_ende = true;
        if (m_faden.joinable())
            m_faden.join();
        if (m_lauscher >= 0)
            ::close(m_lauscher);
    }
    FtpOhneTls(const FtpOhneTls&) = delete;
    FtpOhneTls& operator=(const FtpOhneTls&) = delete;

    // 0 when the listener could not be opened.
    int port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // The commands received, each as its first word (upper case).
    QStringList befehle() const
    {
        QMutexLocker sperre(&m_sperre);
        return m_befehle;
    }

private:
    // Waits for the socket to become readable, looking at m_ende every 50 ms.
    bool warten(int fd)
    {
        while (!m_ende) {
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 50);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }

    static void senden(int fd, const char* text) { (void)!::send(fd, text, strlen(text), MSG_NOSIGNAL); }

    void sitzung(int fd)
    {
        senden(fd, "220 Testserver ohne TLS\r\n");
        QByteArray puffer;
        while (warten(fd)) {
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

    void laufen()
    {
        while (warten(m_lauscher)) {
            const int fd = ::accept4(m_lauscher, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            sitzung(fd);
            ::close(fd);
        }
    }

    int m_lauscher = -1;
    int m_port = 0;
    std::atomic<bool> m_ende{false};
    std::thread m_faden;
    mutable QMutex m_sperre;
    QStringList m_befehle;
};
