// The bulk password and logon-hours windows on the Samba DC of the test
// script, values read back over LDAP: generated complex passwords with the
// options, a fixed password in scrambled log lines, a password the policy
// refuses, the options alone set and all cleared, and logon hours.
#include "hlp_passwort.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "bulk/bulk.h"

#include <QTest>

#include <memory>

using namespace bulktest;

class TstSammelPasswortSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    int m_nummer = 0;

    Schule schule()
    {
        const QString basis = baumtest::ou(m_s->ouDn(), QStringLiteral("Lauf") + QString::number(++m_nummer));
        return Schule(*m_s->meldungen, basis, m_s->kennung + QString::number(m_nummer), m_s->aufraeumen);
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("sammelpasswort"), .domaene = true);
        Modul.Konfiguration[59] = QStringLiteral("8");
        Modul.Konfiguration[133] = QStringLiteral("#+-");
        Modul.Konfiguration[134] = QString();
        Modul.Konfiguration[85] = QString();
        Modul.PasswoerterVerschluesseln = false;
    }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_s.reset();
    }

    void komplex()
    {
        Schule s = schule();
        passwoerterGeneriert(s, true);
    }
    void fest()
    {
        Schule s = schule();
        festesPasswort(s, QStringLiteral("Sommer#2026"));
    }
    void optionenAus()
    {
        Schule s = schule();
        optionenAlleAus(s);
    }
    void abgelehnt()
    {
        Schule s = schule();
        abgelehntesPasswort(s);
    }
    void anmeldezeiten_()
    {
        Schule s = schule();
        anmeldezeiten(s);
    }
};

QTEST_MAIN(TstSammelPasswortSamba)
#include "tst_sammelpasswort_samba.moc"
