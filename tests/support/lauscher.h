#pragma once
// A TCP listener of a test (own thread) on a loopback address, and a network
// namespace of the test's own where the listener can stand for any host: with
// a PrivaterNetzraum made first, listener and the code under test meet there
// and nothing reaches the machine's real services. The listener records
// every connection it accepts; a session routine, when given, then talks to
// the client, otherwise the connection is closed at once.

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QWaitCondition>

#include <QtGlobal>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Moves the calling thread (and the threads and processes it starts) into a
// new network namespace with only its loopback up, and back at the end.
// Where the machine does not allow it, the reason is printed and aktiv() is
// false: the calling thread stays on the shared loopback.
class PrivaterNetzraum {
public:
    PrivaterNetzraum()
    {
        m_vorher = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_vorher < 0 || ::unshare(CLONE_NEWNET) != 0) {
            m_grund = QString::fromLocal8Bit(strerror(errno));
            qInfo("Kein eigener Netz-Namensraum (%s): Loopback des Rechners", qPrintable(m_grund));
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
    // Why there is none (empty when aktiv()).
    QString grund() const { return m_grund; }

private:
    int m_vorher = -1;
    bool m_aktiv = false;
    QString m_grund;
};

class TcpLauscher {
public:
    // Talks to one accepted client (the listener's lesbar() waits for its
    // data); the listener closes the socket afterwards.
    using Sitzung = std::function<void(int fd, const TcpLauscher& lauscher)>;

    // Listens on the IPv4 address (dotted) and port; port 0 takes a free one.
    explicit TcpLauscher(const char* adresse = "127.0.0.1", int port = 0, Sitzung sitzung = {})
        : m_sitzung(std::move(sitzung))
    {
        m_lauscher = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int ja = 1;
        m_adresse.sin_family = AF_INET;
        m_adresse.sin_port = htons(quint16(port));
        socklen_t n = sizeof m_adresse;
        if (m_lauscher < 0 || ::inet_pton(AF_INET, adresse, &m_adresse.sin_addr) != 1 ||
            ::setsockopt(m_lauscher, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja) != 0 ||
            ::bind(m_lauscher, reinterpret_cast<sockaddr*>(&m_adresse), n) != 0 || ::listen(m_lauscher, 16) != 0 ||
            ::getsockname(m_lauscher, reinterpret_cast<sockaddr*>(&m_adresse), &n) != 0) {
            m_fehlernummer = errno;
            m_fehler = QString::fromLocal8Bit(strerror(errno));
            return;
        }
        m_port = ntohs(m_adresse.sin_port);
        m_faden = std::thread([this] { laufen(); });
    }
    ~TcpLauscher()
    {
        m_ende = true;
        if (m_faden.joinable())
            m_faden.join();
        if (m_lauscher >= 0)
            ::close(m_lauscher);
    }
    TcpLauscher(const TcpLauscher&) = delete;
    TcpLauscher& operator=(const TcpLauscher&) = delete;

    // 0 when the listener could not be opened; fehler() says why.
    int port() const { return m_port; }
    QString fehler() const { return m_fehler; }
    int fehlernummer() const { return m_fehlernummer; }

    // The clients' connections accepted so far (the test's own not counted).
    int verbindungen() const
    {
        QMutexLocker sperre(&m_sperre);
        int n = 0;
        for (const quint16 p : m_gegenstellen)
            n += !m_marken.contains(p);
        return n;
    }

    // The clients' connections made before this call, once the listener
    // has taken every one of them: a connection of the test's own queues
    // behind them and is waited for, so no client's connection is missed.
    // -1 when the listener does not answer.
    int verbindungenBisJetzt()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in eigen{};
        socklen_t n = sizeof eigen;
        if (s < 0 || ::connect(s, reinterpret_cast<const sockaddr*>(&m_adresse), sizeof m_adresse) != 0 ||
            ::getsockname(s, reinterpret_cast<sockaddr*>(&eigen), &n) != 0) {
            if (s >= 0)
                ::close(s);
            return -1;
        }
        const quint16 marke = ntohs(eigen.sin_port);
        bool gesehen = false;
        {
            QMutexLocker sperre(&m_sperre);
            m_marken.insert(marke);
            // Bounded only so that a broken listener cannot hang the test.
            for (int i = 0; i < 100 && !(gesehen = m_gegenstellen.contains(marke)); ++i)
                m_neu.wait(&m_sperre, 100);
        }
        ::close(s);
        return gesehen ? verbindungen() : -1;
    }

    // Waits until the socket can be read, looking for the listener's end
    // every 50 ms; false at the end, on an error or after hoechstensMs
    // (-1: no limit). For sessions.
    bool lesbar(int fd, int hoechstensMs = -1) const
    {
        for (int gewartet = 0; !m_ende && (hoechstensMs < 0 || gewartet < hoechstensMs); gewartet += 50) {
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 50);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }

private:
    void laufen()
    {
        while (lesbar(m_lauscher)) {
            sockaddr_in gegenstelle{};
            socklen_t n = sizeof gegenstelle;
            const int fd = ::accept4(m_lauscher, reinterpret_cast<sockaddr*>(&gegenstelle), &n, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            {
                QMutexLocker sperre(&m_sperre);
                m_gegenstellen << ntohs(gegenstelle.sin_port);
            }
            m_neu.wakeAll();
            if (m_sitzung)
                m_sitzung(fd, *this);
            ::close(fd);
        }
    }

    Sitzung m_sitzung;
    int m_lauscher = -1;
    int m_port = 0;
    QString m_fehler;
    int m_fehlernummer = 0;
    sockaddr_in m_adresse{};
    std::atomic<bool> m_ende{false};
    mutable QMutex m_sperre;
    QWaitCondition m_neu;
    QList<quint16> m_gegenstellen; // source ports of the accepted connections
    QSet<quint16> m_marken;        // those of the test's own connections
    std::thread m_faden;
};
