#pragma once
// Small local servers for the TLS tests, each started by the test itself: a
// CA and a server certificate for 127.0.0.1 (made with openssl), a TLS server
// (openssl s_server) that offers only the protocol versions it is told, and
// a listener that records every byte it receives; in front of a TLS server it
// answers StartTLS itself and then passes the bytes through.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

// A loopback port that was free a moment ago.
quint16 FreierPort();

class TestZertifikate {
public:
    TestZertifikate();
    bool ok() const { return m_ok; }
    QString fehler() const { return m_fehler; }
    QString ca() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString zertifikat() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString schluessel() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_fehler;
};

// openssl s_server on a free loopback port; optionen choose the versions
// ("-tls1", "-tls1_1", "-tls1_2"). What the client sends inside TLS is
// collected from the server's output.
class TlsServer {
public:
    TlsServer(const TestZertifikate& z, const QStringList& optionen);
    ~TlsServer();
    // False when openssl is missing or the server did not start listening.
    bool laeuft() const { return m_laeuft; }
    quint16 port() const { return m_port; }
    QByteArray empfangen();

private:
    QProcess m_prozess;
    quint16 m_port = 0;
    bool m_laeuft = false;
    QByteArray m_ausgabe;
};

// Records what clients send and never answers, except: with startTlsZiel it
// answers an LDAP StartTLS request with success and from then on relays the
// connection to that port.
class Mitschnitt {
public:
    explicit Mitschnitt(quint16 startTlsZiel = 0);
    ~Mitschnitt();
    quint16 port() const { return m_port; }
    int verbindungen() const { return m_verbindungen; }
    QByteArray empfangen() const;

private:
    void laufen();
    int m_lauscher = -1;
    quint16 m_port = 0;
    quint16 m_ziel;
    std::atomic<int> m_verbindungen{0};
    std::atomic<bool> m_ende{false};
    mutable std::mutex m_sperre;
    QByteArray m_empfangen;
    std::thread m_thread;
};
