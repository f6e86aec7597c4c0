// The account windows of the bulk changes on the Samba DC of the test
// script, values read back over LDAP: account options and expiry,
// departments, logon script and logon workstations, each with a user
// deleted after choosing.
#include "hlp_kontenlaeufe.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "bulk/bulk.h"

#include <QTest>

#include <memory>

using namespace bulktest;

class TstSammelKontenSamba : public QObject {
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
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("sammelkonten"), .domaene = true); }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_s.reset();
    }

    void konten()
    {
        Schule s = schule();
        kontenTabelle(s);
    }
    void abteilung_()
    {
        Schule s = schule();
        abteilung(s);
    }
    void loginskript_()
    {
        Schule s = schule();
        loginskript(s);
    }
    void workstations_()
    {
        Schule s = schule();
        workstations(s);
    }
    void mitGeloeschtemUser()
    {
        alleMitGeloeschtem([this] { return schule(); });
    }
};

QTEST_MAIN(TstSammelKontenSamba)
#include "tst_sammelkonten_samba.moc"
