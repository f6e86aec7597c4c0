/*
 * Provides the local counterparts for TLS tests: certificates and a TLS server, both made by
 * running the openssl program, and a recording listener on its own thread. TestZertifikate must
 * have succeeded before a TlsServer can use its files. Mitschnitt stores what clients send and,
 * given a target port, connects the client through to it after a StartTLS request. Its recording
 * is shared between the worker thread and the test and is guarded by a mutex.
 */
#include "hlp_tls.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// Returns a listening loopback socket that the caller must close, and stores its port in *port.
int lauscherOeffnen(quint16* port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int ja = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    // The zeroed structure leaves sin_port at 0, so the kernel picks a free port, which is read
    // back below.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(s, 16);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    *port = ntohs(a.sin_port);
    return s;
}

// Returns a connected socket that the caller owns, or -1 with nothing left open.
int verbinden(quint16 port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in z{};
    z.sin_family = AF_INET;
    z.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    z.sin_port = htons(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&z), sizeof z) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Runs one openssl command inside ordner, so the bare file names in the arguments are created and
// found there. A start failure, more than 60 seconds or a non-zero exit code counts as failure;
// the message then names the subcommand, which is the first argument.
bool openssl(const QStringList& argumente, const QString& ordner, QString* fehler)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(QStringLiteral("openssl"), argumente);
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0) {
        *fehler = QStringLiteral("openssl %1: %2")
                      .arg(argumente.value(0), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

// The StartTLS extended request (OID 1.3.6.1.4.1.1466.20037) in a whole
// LDAP message; the message ID, or -1 when the bytes are no such request.
int startTlsAnfrage(const QByteArray& b)
{
    static const QByteArray oid("1.3.6.1.4.1.1466.20037");
    // Expects the short form: 30, length, 02 01, ID, 77. A request beginning 30 1d 02 01 01 77 18
    // yields ID 1. An ID above 127 needs two bytes in BER, so its length byte is not 01 and the
    // result is -1. The size check comes first because the indexing below it needs those bytes.
    if (b.size() < 7 || quint8(b[0]) != 0x30 || quint8(b[2]) != 0x02 || quint8(b[3]) != 0x01 ||
        !b.contains(oid) || quint8(b[5]) != 0x77)
        return -1;
    return quint8(b[4]);
}

} // namespace

quint16 FreierPort()
{
    quint16 port = 0;
    // The socket serves just to obtain a number; it has to be closed again, or the server meant
    // for this port could not bind it.
    const int s = lauscherOeffnen(&port);
    ::close(s);
    return port;
}

// When the temporary folder or the extension file cannot be made, ok() is false and fehler() stays
// empty; text comes from the openssl steps alone.
TestZertifikate::TestZertifikate()
{
    if (!m_dir.isValid())
        return;
    const QString o = m_dir.path();
    QFile ext(m_dir.filePath(QStringLiteral("server.ext")));
    if (!ext.open(QIODevice::WriteOnly))
        return;
    ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    // Closing writes out the buffer; the signing step below reads this file from another process.
    ext.close();
    // Three steps that build on each other: a self-signed CA, the server's key with its request,
    // and the certificate signed by that CA. The chain stops at the first failure, so m_fehler
    // keeps the message of the step that broke.
    m_ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=TLS-Test-CA",
                    "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                    "keyUsage=critical,keyCertSign,cRLSign", "-keyout", "ca.key", "-out", "ca.pem"},
                   o, &m_fehler) &&
           openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                    "key.pem", "-out", "server.csr"},
                   o, &m_fehler) &&
           openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "cert.pem"},
                   o, &m_fehler);
}

// Returns once the server accepts connections or the wait has run out, so laeuft() is settled when
// the constructor ends. The extra options go last on the command line.
TlsServer::TlsServer(const TestZertifikate& z, const QStringList& optionen)
{
    m_port = FreierPort();
    // Security level 0: OpenSSL offers TLS 1.0 and 1.1 only so.
    m_prozess.start(QStringLiteral("openssl"),
                    QStringList{"s_server", "-quiet", "-accept", QStringLiteral("127.0.0.1:%1").arg(m_port),
                                "-cert", z.zertifikat(), "-key", z.schluessel(), "-cipher",
                                "DEFAULT:@SECLEVEL=0"} +
                        optionen);
    if (!m_prozess.waitForStarted())
        return;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 10000 && m_prozess.state() == QProcess::Running) {
        // A successful connect is the sign of readiness. The probe is closed at once, so the
        // server meets one client that leaves without a handshake before the test's own client
        // comes.
        const int s = verbinden(m_port);
        if (s >= 0) {
            ::close(s);
            m_laeuft = true;
            return;
        }
        QThread::msleep(50);
    }
}

TlsServer::~TlsServer()
{
    m_prozess.kill();
    m_prozess.waitForFinished();
}

// Ends the server, because its output is collected after it has stopped; call this when the client
// is done. Further calls return the same bytes, since m_ausgabe keeps them.
QByteArray TlsServer::empfangen()
{
    m_prozess.terminate();
    m_prozess.waitForFinished(3000);
    m_ausgabe += m_prozess.readAllStandardOutput();
    return m_ausgabe;
}

Mitschnitt::Mitschnitt(quint16 startTlsZiel) : m_ziel(startTlsZiel)
{
    m_lauscher = lauscherOeffnen(&m_port);
    m_thread = std::thread([this] { laufen(); });
}

Mitschnitt::~Mitschnitt()
{
    // The thread has to end before the listener it polls is closed.
    m_ende = true;
    m_thread.join();
    ::close(m_lauscher);
}

QByteArray Mitschnitt::empfangen() const
{
    // The worker appends under the same lock; the copy for the caller is made before the lock is
    // released.
    std::lock_guard<std::mutex> l(m_sperre);
    return m_empfangen;
}

void Mitschnitt::laufen()
{
    struct Leitung {
        int client = -1;
        int ziel = -1; // after StartTLS
    };
    std::vector<Leitung> leitungen;
    while (!m_ende) {
        std::vector<pollfd> fds{{m_lauscher, POLLIN, 0}};
        for (const Leitung& l : leitungen) {
            fds.push_back({l.client, POLLIN, 0});
            // poll() ignores a negative descriptor and reports no events for it. The slot is kept
            // even so, which gives each connection two entries and makes the index arithmetic
            // below hold.
            fds.push_back({l.ziel, short(l.ziel >= 0 ? POLLIN : 0), 0});
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept(m_lauscher, nullptr, nullptr);
            if (c >= 0) {
                ++m_verbindungen;
                leitungen.push_back({c, -1});
            }
        }
        std::vector<size_t> tot;
        // Only the connections polled above; one accepted just now waits for the next round.
        const size_t gepollt = (fds.size() - 1) / 2;
        for (size_t i = 0; i < gepollt; ++i) {
            Leitung& l = leitungen[i];
            char puffer[16384];
            if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(l.client, puffer, sizeof puffer);
                // The client is gone: the connection is marked and its target side is not looked
                // at any more in this round.
                if (n <= 0) {
                    tot.push_back(i);
                    continue;
                }
                const QByteArray b(puffer, n);
                {
                    // Recorded before anything is passed on, so after StartTLS the recording also
                    // holds the client's TLS bytes, starting with the handshake.
                    std::lock_guard<std::mutex> s(m_sperre);
                    m_empfangen += b;
                }
                if (l.ziel >= 0) {
                    if (::write(l.ziel, puffer, static_cast<size_t>(n)) != n)
                        tot.push_back(i);
                } else if (const int id = startTlsAnfrage(b); m_ziel && id >= 0) {
                    // ExtendedResponse: success, empty matched DN and text.
                    const char antwort[] = {0x30, 0x0c, 0x02, 0x01, char(id), 0x78, 0x07,
                                            0x0a, 0x01, 0x00, 0x04, 0x00,     0x04, 0x00};
                    // The target is connected first, so the client is told of success only when
                    // there is a server behind it. The request itself is not forwarded: the target
                    // expects TLS from the first byte.
                    l.ziel = verbinden(m_ziel);
                    if (l.ziel < 0 || ::write(l.client, antwort, sizeof antwort) != sizeof antwort)
                        tot.push_back(i);
                }
            }
            // A target connected just above was polled as -1, so its events are 0 here and its
            // first data is read in the next round.
            if (l.ziel >= 0 && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(l.ziel, puffer, sizeof puffer);
                if (n <= 0 || ::write(l.client, puffer, static_cast<size_t>(n)) != n)
                    tot.push_back(i);
            }
        }
        // One connection can be entered twice in a round, once for each direction. Without
        // removing the duplicate, the second pass would close and erase the connection that moved
        // into its place.
        std::sort(tot.begin(), tot.end());
        tot.erase(std::unique(tot.begin(), tot.end()), tot.end());
        for (auto it = tot.rbegin(); it != tot.rend(); ++it) {
            ::close(leitungen[*it].client);
            if (leitungen[*it].ziel >= 0)
                ::close(leitungen[*it].ziel);
            leitungen.erase(leitungen.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
    // Connections still open when the flag is raised are closed here; the listener is left to the
    // destructor.
    for (const Leitung& l : leitungen) {
        ::close(l.client);
        if (l.ziel >= 0)
            ::close(l.ziel);
    }
}
