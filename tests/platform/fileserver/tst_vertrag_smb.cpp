// The shared file-server cases against the Samba domain controller's file
// service over SMB. Skipped when the test script started no domain controller.

#include "hlp_vertrag.h"
#include "smbumgebung.h"

#include <QTest>

namespace {
// Why a case cannot hold on the test server; empty when it can. Quotas need
// a file system that keeps them: the first setting of the case is tried.
QString ausgelassen(const QString& fall, SmbUmgebung& u)
{
    if (fall != QStringLiteral("Quotas"))
        return {};
    QuotaEinstellungen v;
    v.status = 1;
    v.standardLimit = 500.0 * 1048576;
    v.standardWarnung = 400.0 * 1048576;
    v.warnungProtokollieren = true;
    const DateiErgebnis f = u.fs().quotaEinstellungenSetzen(u.server(), u.laufwerk(), v);
    return f.ok() ? QString() : QStringLiteral("keine Datenträgerkontingente auf dem Test-DC: ") + f.text;
}
} // namespace

class VertragSmb : public QObject {
    Q_OBJECT
    std::unique_ptr<SmbTestdienst> m_dienst;

private slots:
    void initTestCase()
    {
        m_dienst = std::make_unique<SmbTestdienst>();
        if (!m_dienst->grund.isEmpty())
            QSKIP(qPrintable(m_dienst->grund));
    }
    void cleanupTestCase() { m_dienst.reset(); }

    void faelle_data() { VertragsfaelleZeilen(); }
    void faelle()
    {
        QFETCH(int, nummer);
        const VertragsFall fall = Vertragsfaelle().at(nummer);
        SmbUmgebung u(*m_dienst);
        QVERIFY2(u.ok, "Arbeitsfreigabe Daten konnte nicht angelegt werden");
        if (const QString grund = ausgelassen(fall.name, u); !grund.isEmpty())
            QSKIP(qPrintable(grund));
        fall.pruefen(u);
    }
};

QTEST_GUILESS_MAIN(VertragSmb)
#include "tst_vertrag_smb.moc"
