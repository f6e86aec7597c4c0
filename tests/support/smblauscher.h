#pragma once
// A listener that plays an SMB server on port 445 of a loopback address of
// its own (127.x.y.z) and records what arrives: every connection and every
// session setup, the message that carries a client's logon. It answers the
// client's NEGOTIATE so far that a client which means to log on sends its
// session setup, then drops the connection: it never asks for or accepts a
// password. Runs in a thread of its own (a TcpLauscher), as the SMB calls
// block the caller; with a PrivaterNetzraum made first it stands in a network
// namespace of the test's own.

#include "support/lauscher.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <memory>

class SmbLauscher {
public:
    SmbLauscher()
    {
        // Several test runs share the machine: each takes its own address.
        for (int versuch = 0; versuch < 20 && !m_tcp; ++versuch) {
            const quint32 zufall = QRandomGenerator::global()->bounded(1u, 0xfffeu);
            const QString adresse = QStringLiteral("127.160.%1.%2").arg(zufall >> 8).arg(zufall & 0xffu);
            auto tcp = std::make_unique<TcpLauscher>(adresse.toLatin1().constData(), 445,
                                                     [this](int c, const TcpLauscher& l) { sitzung(c, l); });
            if (tcp->port() == 445) {
                m_tcp = std::move(tcp);
                m_adresse = adresse;
                break;
            }
            m_fehler = tcp->fehler();
            if (tcp->fehlernummer() == EACCES)
                break;
        }
    }

    SmbLauscher(const SmbLauscher&) = delete;
    SmbLauscher& operator=(const SmbLauscher&) = delete;

    bool ok() const { return m_tcp != nullptr; }
    // Why the listener could not be set up (port 445 needs the right to bind it).
    QString fehler() const { return m_fehler; }
    // The loopback address it listens on, as a server name in a path.
    QString adresse() const { return m_adresse; }

    int verbindungen() const { return m_tcp ? m_tcp->verbindungen() : 0; }
    int sitzungen() const { return m_sitzungen; }
    // The connections made before this call once the listener has taken
    // them all (TcpLauscher::verbindungenBisJetzt); sitzungen() then counts
    // their session setups too.
    int verbindungenBisJetzt() { return m_tcp ? m_tcp->verbindungenBisJetzt() : -1; }

private:
    // Reads one message behind its 4-byte length; false at the end or after 5 s.
    static bool lesen(int c, const TcpLauscher& lauscher, QByteArray* nachricht)
    {
        QByteArray puffer;
        qsizetype noetig = 4;
        while (puffer.size() < noetig) {
            if (!lauscher.lesbar(c, 5000))
                return false;
            char teil[4096];
            const ssize_t n =
                ::recv(c, teil, size_t(std::min<qsizetype>(sizeof teil, noetig - puffer.size())), 0);
            if (n <= 0)
                return false;
            puffer.append(teil, n);
            if (noetig == 4 && puffer.size() == 4) {
                const auto* b = reinterpret_cast<const uchar*>(puffer.constData());
                noetig = 4 + ((qsizetype(b[1]) << 16) | (qsizetype(b[2]) << 8) | b[3]);
            }
        }
        *nachricht = puffer.mid(4);
        return true;
    }

    void sitzung(int c, const TcpLauscher& lauscher)
    {
        QByteArray n;
        while (lesen(c, lauscher, &n)) {
            if (n.size() < 64 || !n.startsWith("\xfeSMB"))
                return; // an SMB1 request: this client asks no further
            const int befehl = uchar(n[12]) | (uchar(n[13]) << 8);
            if (befehl == 1) { // SESSION_SETUP: the client logs on now
                ++m_sitzungen;
                return;
            }
            if (befehl != 0)
                return;
            if (!negotiateAntworten(c, n))
                return;
        }
    }

    // An SMB 2.0.2 NEGOTIATE response without a security blob: the client
    // then starts the logon with its own first token.
    static bool negotiateAntworten(int c, const QByteArray& anfrage)
    {
        QByteArray kopf(64, '\0');
        std::memcpy(kopf.data(), "\xfeSMB", 4);
        kopf[4] = 64;
        kopf[14] = 1;                            // one credit granted
        kopf[16] = 1;                            // answer of the server
        kopf.replace(24, 8, anfrage.mid(24, 8)); // the request's message id
        QByteArray rumpf(65, '\0');
        rumpf[0] = 65;
        rumpf[2] = 1;    // signing enabled
        rumpf[4] = 0x02; // dialect 0x0202
        rumpf[5] = 0x02;
        for (int i = 8; i < 24; ++i)
            rumpf[i] = char(0x5a);
        for (int o : {28, 32, 36}) // max transact, read and write size: 64 KiB
            rumpf[o + 2] = 1;
        rumpf[56] = char(128); // security buffer offset, length 0
        const QByteArray nachricht = kopf + rumpf;
        QByteArray rahmen(4, '\0');
        rahmen[2] = char((nachricht.size() >> 8) & 0xff);
        rahmen[3] = char(nachricht.size() & 0xff);
        rahmen += nachricht;
        return ::send(c, rahmen.constData(), size_t(rahmen.size()), MSG_NOSIGNAL) == rahmen.size();
    }

    QString m_adresse;
    QString m_fehler;
    std::atomic<int> m_sitzungen{0};
    // Last: its thread ends before the members above go.
    std::unique_ptr<TcpLauscher> m_tcp;
};
