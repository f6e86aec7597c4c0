/*
 * Turns environment variables into connection settings for the LDAP tests, gives each test an
 * organizational unit to work in and runs a small TCP relay. A TestOu opens its own connection
 * with those settings, creates the unit and deletes it in its destructor. The relay handles all
 * its sockets on one worker thread; the test steers it through atomic flags that the thread looks
 * at once per round.
 */
#include "hlp_samba.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

bool SambaVerfuegbar()
{
    // The address and the password decide; base, bind name and CA file are not checked here, so a
    // test that needs them finds an empty string when they are missing.
    return !qEnvironmentVariableIsEmpty("KAV_LDAP_URI") && !qEnvironmentVariableIsEmpty("KAV_LDAP_PASSWORD");
}

// The first call also fixes KAV_LAUFAKTEN_BEREICH for the process, unless it came from outside;
// later calls find it set and keep it. The suffix is a number below 2^30 in base 36, so at most
// six characters.
LdapEinstellung SambaEinstellung()
{
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    // Generous: the shared test server answers slowly while other runs load it.
    e.zeitlimitSekunden = 90;
    // The runs' records of this test program apart from those of the tests
    // beside it on the shared server.
    if (qEnvironmentVariableIsEmpty("KAV_LAUFAKTEN_BEREICH"))
        qputenv("KAV_LAUFAKTEN_BEREICH",
                "test-" + QByteArray::number(QRandomGenerator::global()->bounded(1u << 30), 36));
    return e;
}

QString SambaKennwort()
{
    return qEnvironmentVariable("KAV_LDAP_PASSWORD");
}

QString SambaFremdeCa()
{
    return qEnvironmentVariable("KAV_LDAP_FREMD_CAFILE");
}

// Both steps can fail, and either way m_ok stays false and m_fehler holds the connection's
// message; check ok() before using dn().
TestOu::TestOu(const QString& name)
{
    if (!m_v.verbinden(SambaEinstellung(), SambaKennwort())) {
        m_fehler = m_v.fehler().text;
        return;
    }
    const QString ou = QStringLiteral("kt-%1-%2-%3")
                           .arg(name)
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->bounded(1000000));
    // For the name "typen", process 4711 and the random number 123 this gives OU=kt-typen-4711-123
    // followed by the base.
    m_dn = QStringLiteral("OU=%1,%2").arg(ou, m_v.einstellung().basis);
    m_ok = m_v.hinzufuegen(m_dn, {{LdapAenderung::Hinzufuegen,
                                   QStringLiteral("objectClass"),
                                   {QByteArrayLiteral("organizationalUnit")}}});
    if (!m_ok)
        m_fehler = m_v.fehler().text;
}

TestOu::~TestOu()
{
    // A unit that was not created here is left alone. m_v is a member and thus destroyed after
    // this body, so the delete can still use it.
    if (m_ok)
        m_v.loeschen(m_dn, true);
}

TcpRelais::TcpRelais(quint16 zielPort) : m_ziel(zielPort)
{
    m_lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname() below reads the choice back. This
    // happens before the thread starts, so port() is valid as soon as the constructor returns.
    a.sin_port = 0;
    ::bind(m_lauscher, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_lauscher, 16);
    socklen_t l = sizeof a;
    ::getsockname(m_lauscher, reinterpret_cast<sockaddr*>(&a), &l);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { laufen(); });
}

TcpRelais::~TcpRelais()
{
    // Order matters: raise the flag, wait for the thread, then close the listener, which the
    // thread still polls until it has ended. An idle thread notices the flag within one 50 ms
    // poll.
    m_ende = true;
    m_thread.join();
    ::close(m_lauscher);
}

void TcpRelais::laufen()
{
    std::vector<std::pair<int, int>> paare; // client, server
    auto schliessen = [&paare] {
        for (auto& p : paare) {
            ::close(p.first);
            ::close(p.second);
        }
        paare.clear();
    };
    while (!m_ende) {
        // trennen() merely sets the flag; the sockets are closed here, at the start of the next
        // round. That way paare belongs to this thread alone and needs no lock.
        if (!m_offen)
            schliessen();
        // Entry 0 is the listener; pair i has its client at 1 + 2i and its server at 2 + 2i.
        std::vector<pollfd> fds{{m_lauscher, POLLIN, 0}};
        for (auto& p : paare) {
            fds.push_back({p.first, POLLIN, 0});
            fds.push_back({p.second, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept(m_lauscher, nullptr, nullptr);
            // Counted before m_offen is looked at, so a connection that is dropped at once while
            // the line is cut counts too.
            if (c >= 0)
                ++m_verbindungen;
            if (c >= 0 && !m_offen) {
                ::close(c);
            } else if (c >= 0) {
                const int s = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in z{};
                z.sin_family = AF_INET;
                z.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                z.sin_port = htons(m_ziel);
                if (::connect(s, reinterpret_cast<sockaddr*>(&z), sizeof z) == 0) {
                    paare.emplace_back(c, s);
                } else {
                    ::close(s);
                    ::close(c);
                }
            }
        }
        // The break below leaves a pair at its first failing side, so each index is entered once
        // and in rising order.
        std::vector<size_t> tot;
        // Only the pairs polled above; one accepted just now waits for the next round.
        const size_t gepollt = (fds.size() - 1) / 2;
        for (size_t i = 0; i < gepollt; ++i) {
            for (int seite = 0; seite < 2; ++seite) {
                const pollfd& f = fds[1 + 2 * i + seite];
                if (!(f.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char puffer[16384];
                const ssize_t n = ::read(f.fd, puffer, sizeof puffer);
                const int nach = seite == 0 ? paare[i].second : paare[i].first;
                // End of stream, a read error and a short write all end the whole pair; a
                // half-closed connection is not kept up.
                if (n <= 0 || ::write(nach, puffer, static_cast<size_t>(n)) != n) {
                    tot.push_back(i);
                    break;
                }
            }
        }
        // Erased from the back so the remaining indices stay right: with {0, 2}, removing 0 first
        // would move pair 2 to place 1.
        for (auto it = tot.rbegin(); it != tot.rend(); ++it) {
            ::close(paare[*it].first);
            ::close(paare[*it].second);
            paare.erase(paare.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
    schliessen();
}
