// The logon-script wizard against the Samba domain controller of the test
// script: step 1 creates the script in the DC's NETLOGON share over SMB, the
// last step writes it there whole and hands the editor its smb:// address.
#include "hlp_assistent.h"
#include "hlp_samba.h"

#include "core/state.h"
#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/skriptzeilen.h"
#include "platform/fileserver/smb.h"
#include "support/gelingt.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

class TestLoginskriptSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> ordner;
    // These objects live for one test. The file server is shared, because the program is given it
    // as well through DateiserverSetzen.
    std::unique_ptr<MeldungsSkript> meldungen;
    std::shared_ptr<SmbDateiserver> fs;
    QString server;

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        ordner = std::make_unique<TestProgrammordner>();
        meldungen = std::make_unique<MeldungsSkript>();
        QDir().mkpath(ordner->datei(QStringLiteral("Logs/Debug")));
        // The server name comes from KAV_SMB_SERVER; where that variable is not set, the host part
        // of the LDAP URI is used.
        server = qEnvironmentVariable("KAV_SMB_SERVER", QUrl(qEnvironmentVariable("KAV_LDAP_URI")).host());
        fs = std::make_shared<SmbDateiserver>(
            SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"), SambaKennwort(),
                                      qEnvironmentVariable("KAV_LDAP_DOMAIN")));
        // Credentials go to the test's domain controller only.
        fs->serverpruefungSetzen(SmbDateiserver::nurServer({server}));
        // Put in place after the server check has been set, so the program has no moment in which
        // it could log on anywhere else.
        DateiserverSetzen(fs);
    }

    void cleanup()
    {
        // The program lets go of the file server before the test drops its own pointer. Resetting
        // a pointer that is still empty does nothing, so this also works if init stopped early.
        DateiserverSetzen(nullptr);
        fs.reset();
        meldungen.reset();
        ordner.reset();
    }

    void skriptInNetlogon()
    {
        AssistentFenster a;
        Modul.Domaenencontroller = server;
        // Process number and a random number below 1000000 keep the name apart from other scripts
        // in the real share and from runs going on at the same time.
        const QString name = QStringLiteral("kt-login-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->bounded(1000000));
        const QString pfad =
            QStringLiteral("\\\\") + server + QStringLiteral("\\Netlogon\\") + name + QStringLiteral(".vbs");
        auto& s1 = Form<frmLoginskriptSchritt01>();
        s1.txtDateiname->setText(name);
        s1.cmdWeiter->click();
        QCOMPARE(Loginskript.Skriptdateipfad, pfad);
        // Leaving step 1 settles the path but writes no file; the script appears in the share once
        // step 6 is done.
        QVERIFY2(!fs->dateiExistiert(pfad), qPrintable(pfad));
        for (int n = 2; n <= 6; ++n) {
            auto* s = qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(n)));
            QVERIFY(s && s->isVisible());
            // A step need not have the switch, so it is looked up by name and passed over when
            // there is none.
            if (auto* ja = s->findChild<QCheckBox*>(QStringLiteral("chkJa")))
                ja->setChecked(false);
            if (n == 6)
                meldungen->antworten = {MB::AntwortOK};
            s->cmdWeiter->click();
        }
        QByteArray inhalt;
        QVERIFY(fs->dateiLesen(pfad, &inhalt).ok());
        // Deleted before the content is checked: a failed comparison ends the test at once and
        // would leave the script behind in the share.
        GELINGT(fs->dateiLoeschen(pfad));
        // Twelve lines of head and one line for each of the five steps without a section.
        QCOMPARE(inhalt.count("\r\n"), 17);
        QVERIFY(inhalt.startsWith("' ##### Kavrilon Loginskript #"));
        QVERIFY(inhalt.endsWith("' -> OHNE MITTEILUNG AN USER \r\n"));
        QCOMPARE(a.geoeffnet, QStringList{QStringLiteral("smb://") + server + QStringLiteral("/Netlogon/") +
                                          name + QStringLiteral(".vbs")});
    }
};

QTEST_MAIN(TestLoginskriptSamba)
#include "tst_loginskript_samba.moc"
