// The contract cases of the directory interface on the Samba domain controller
// of the test script, through the LDAP store. Each run works in an OU and with
// login names of its own, so it can share the server with parallel tests.
#include "hlp_samba.h"
#include "hlp_vertrag.h"

#include "platform/ldap/adsldap.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

namespace {
class OhneServer : public QObject {
    Q_OBJECT
private slots:
    void vertrag() { DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)"); }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!SambaVerfuegbar()) {
        OhneServer o;
        return QTest::qExec(&o, argc, argv);
    }
    // Short and unique: login names are at most 20 characters long.
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
    AdsVertragsUmgebung u;
    u.arbeitsOu = QStringLiteral("Vertrag-") + kennung;
    u.praefix = QStringLiteral("v") + kennung;
    u.erzeugen = []() -> std::unique_ptr<AdsBackend> {
        return std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort());
    };
    return VertragAusfuehren(u, argc, argv);
}

#include "tst_vertrag_ldap.moc"
