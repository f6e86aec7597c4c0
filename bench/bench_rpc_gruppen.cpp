// Local-group membership over DCE/RPC on the test script's Samba DC, whose
// BUILTIN domain stands in for a workstation: 30 users added to "Guests"
// through the workstation backend, and 30 others through Samba's command-line
// tool (one program start each, credentials from a file only its owner
// reads), pairs per second of both in one run. The users are made beforehand
// in an own OU (not timed) and removed with it.
//   source /tmp/kav-dienste/samba.env; bench_rpc_gruppen [users]
#include "benchumgebung.h"

#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_arbeitsstation.h"

#include <QCoreApplication>
#include <QUrl>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = zahl(argc, argv, 1, 30, 3);
    // Nothing to measure without the DC: said, and not a figure.
    if (!SambaGestartet())
        return 2;
    const QString server =
        qEnvironmentVariable("KAV_SMB_SERVER", QUrl(qEnvironmentVariable("KAV_LDAP_URI")).host());
    const QString domaene = qEnvironmentVariable("KAV_LDAP_DOMAIN");
    const QString kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
    const QString kennung = Kennung();
    const QString ou = SambaOuAnlegen(QStringLiteral("rpc-") + kennung);
    if (ou.isEmpty())
        return 1;
    const QString vorsilbe = QStringLiteral("kr") + kennung;
    if (KontenAnlegen(AdsBinden(ou), QStringLiteral("user"), 2 * anzahl, vorsilbe) > 0) {
        SambaOuEntfernen(ou);
        return 1;
    }
    auto login = [&](int i) { return vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')); };
    const QString gruppe = QStringLiteral("Guests");

    auto smb = std::make_shared<SmbDateiserver>(
        SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"), kennwort, domaene));
    smb->serverpruefungSetzen(SmbDateiserver::nurServer({server}));
    RpcArbeitsstationen ws(smb);
    int fehler = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < anzahl; ++i)
        if (!ws.lokaleGruppeAufnehmen(server, gruppe, domaene + u'\\' + login(i)).ok())
            ++fehler;
    const double s1 = t.elapsed() / 1000.0;

    // The same through the command-line tool.
    QTemporaryDir ordner;
    const QString zugang = ordner.filePath(QStringLiteral("zugang"));
    {
        QFile f(zugang);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("username = %1\npassword = %2\ndomain = %3\n")
                    .arg(QStringLiteral("Administrator"), kennwort, domaene)
                    .toUtf8());
    }
    int fehlerNet = 0;
    t.restart();
    for (int i = anzahl; i < 2 * anzahl; ++i) {
        QProcess p;
        p.start(QStringLiteral("net"),
                {QStringLiteral("rpc"), QStringLiteral("group"), QStringLiteral("addmem"), gruppe,
                 domaene + u'\\' + login(i), QStringLiteral("-S"), server, QStringLiteral("-A"), zugang});
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            ++fehlerNet;
    }
    const double s2 = t.elapsed() / 1000.0;
    const int mitglieder = int(ws.lokaleGruppeMitglieder(server, gruppe).filter(vorsilbe).size());
    std::printf(
        "Samba-DC: lokale Gruppe über RPC: %d Paare in %.2f s: %.1f Paare/s (Fehler: %d); "
        "mit \"net rpc group addmem\": %d Paare in %.2f s: %.1f Paare/s (Fehler: %d); %d Mitglieder\n",
        anzahl, s1, s1 > 0 ? anzahl / s1 : 0.0, fehler, anzahl, s2, s2 > 0 ? anzahl / s2 : 0.0, fehlerNet,
        mitglieder);
    SambaOuEntfernen(ou);
    return fehler == 0 ? 0 : 1;
}
