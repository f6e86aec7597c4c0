// The shared file-server cases against the Samba domain controller's file
// service over SMB. Skipped when the test script started no domain controller.

#include "hlp_vertrag.h"
#include "smbumgebung.h"

#include <QTest>

namespace {
// Cases that cannot hold on the test server, with the reason.
QString ausgelassen(const QString& fall)
{
    if (fall == QStringLiteral("Quotas"))
        return QStringLiteral("das Dateisystem des Test-DC (Samba auf ext4 ohne Kontingente) meldet keine "
                              "Datenträgerkontingente über SMB");
    return {};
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

    void faelle_data()
    {
        QTest::addColumn<int>("nummer");
        const QList<VertragsFall> faelle = Vertragsfaelle();
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(faelle[i].name.toUtf8().constData()) << i;
    }
    void faelle()
    {
        QFETCH(int, nummer);
        const VertragsFall fall = Vertragsfaelle().at(nummer);
        if (const QString grund = ausgelassen(fall.name); !grund.isEmpty())
            QSKIP(qPrintable(grund));
        SmbUmgebung u(*m_dienst);
        QVERIFY2(u.ok, "Arbeitsfreigabe Daten konnte nicht angelegt werden");
        fall.pruefen(u);
    }
};

QTEST_GUILESS_MAIN(VertragSmb)
#include "tst_vertrag_smb.moc"
