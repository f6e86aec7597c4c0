#pragma once
// What the LDAP tests share: the connection data of the domain controller the
// test script started (scripts/services/samba.sh), an own OU per test that is
// removed again, and a TCP relay that can cut the line to the server.

#include "platform/ldap/ldapeinstellung.h"
#include "platform/ldap/ldapverbindung.h"
#include "support/testsupport.h"

#include <QString>

#include <atomic>
#include <thread>

// The domain controller's connection data from the environment; false when the
// test script did not start one (then the test skips).
bool SambaVerfuegbar();
LdapEinstellung SambaEinstellung();
QString SambaKennwort();
// Answers the program's password question with the domain controller's
// password while it exists.
class SambaKennwortSkript : public LdapKennwortAbfrage {
public:
    SambaKennwortSkript() { LdapKennwortAbfrageSetzen(this); }
    ~SambaKennwortSkript() override { LdapKennwortAbfrageSetzen(nullptr); }
    SambaKennwortSkript(const SambaKennwortSkript&) = delete;
    SambaKennwortSkript& operator=(const SambaKennwortSkript&) = delete;
    bool abfragen(const QString&, const QString&, const QString&, QString& kennwort) override
    {
        kennwort = SambaKennwort();
        return true;
    }
};
// A CA that did not sign the server's certificate.
QString SambaFremdeCa();

// An OU of its own below the domain root, named after the test and unique per
// process; deleted with its whole subtree when the object ends.
class TestOu {
public:
    explicit TestOu(const QString& name);
    ~TestOu();
    bool ok() const { return m_ok; }
    QString dn() const { return m_dn; }
    QString fehler() const { return m_fehler; }
    LdapVerbindung& verbindung() { return m_v; }

private:
    LdapVerbindung m_v;
    QString m_dn;
    QString m_fehler;
    bool m_ok = false;
};

// Relays TCP connections from a free loopback port to a target port. trennen()
// drops every relayed connection and refuses new ones until oeffnen().
class TcpRelais {
public:
    explicit TcpRelais(quint16 zielPort);
    ~TcpRelais();
    quint16 port() const { return m_port; }
    void trennen() { m_offen = false; }
    void oeffnen() { m_offen = true; }
    // Connections accepted so far.
    int verbindungen() const { return m_verbindungen; }

private:
    void laufen();
    int m_lauscher = -1;
    quint16 m_port = 0;
    quint16 m_ziel;
    std::atomic<bool> m_offen{true};
    std::atomic<int> m_verbindungen{0};
    std::atomic<bool> m_ende{false};
    std::thread m_thread;
};
