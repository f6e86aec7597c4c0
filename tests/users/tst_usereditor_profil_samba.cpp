// The user editor's profile and terminal-services saves against the Samba
// domain controller of the test script: the home, profile and logon-script
// attributes read back from the server; the terminal-services settings read
// back where the server lets userParameters be written over LDAP, else the
// refused step named in the failure message.
// No folder is created: the boxes that ask for folders are cleared.
#include "usereditor_samba.h"

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/terminalserver.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace editorsamba;

class TstUsereditorProfilSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("profil"), .domaene = true);
        UsersFensterEintragen();
    }

    void cleanup() { m_s.reset(); }

    void pfadeUndTerminaldienste()
    {
        const QString name = QStringLiteral("p") + m_s->kennung + QStringLiteral("ben");
        AdsObjekt ou = AdsBinden(m_s->ouPfad());
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + name);
        u.Put(QStringLiteral("sAMAccountName"), name);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        const QString pfad = AdsBinden(u.ADsPath()).ADsPath();

        frmUserEditieren* f = laden(pfad);
        QVERIFY(f);
        f->chkCreateHome->setChecked(false);
        f->chkCreateProfile->setChecked(false);
        f->txtHome->setText(QStringLiteral("\\\\SRV01\\Homes\\%username%"));
        f->txtProfil->setText(QStringLiteral("\\\\SRV01\\Profile$\\%username%"));
        f->txtLoginskript->setText(QStringLiteral("schueler.cmd"));
        f->Save_Profil();
        gespeichert(*m_s->meldungen);
        AdsObjekt r = AdsBinden(pfad);
        QCOMPARE(r.Get(QStringLiteral("profilePath")).toString(),
                 QStringLiteral("\\\\SRV01\\Profile$\\%username%"));
        QCOMPARE(r.Get(QStringLiteral("scriptPath")).toString(), QStringLiteral("schueler.cmd"));
        // Without a home folder the user keeps no home path.
        QVERIFY(r.Get(QStringLiteral("homeDirectory")).toString().isEmpty());
        r.FehlerLoeschen();

        f = laden(pfad);
        f->txtTSHomePfad->setText(QStringLiteral("\\\\TS01\\TS Homes\\%username%"));
        f->txtTSProfilPfad->clear();
        f->chkTSHomeAnlegen->setChecked(false);
        f->chkTSProfilanlegen->setChecked(false);
        f->cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        f->optTSnichterlauben->setChecked(true);
        f->Save_Terminal();
        // The folder on TS01 is not there: its rights steps fail and are named.
        const QString m = m_s->meldungen->gezeigt.last().text;
        QCOMPARE(m_s->meldungen->gezeigt.last().titel, QStringLiteral("Fehler!"));
        QVERIFY2(m.contains(QStringLiteral("Verzeichnisrechte \\\\TS01\\TS Homes\\") + name), qPrintable(m));
        if (m.contains(QStringLiteral("userParameters is not supported"))) {
            // This Samba refuses userParameters over LDAP: the step is named.
            QVERIFY(m.contains(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen")));
        } else {
            const TerminalserverEinstellungen e =
                TerminalserverWerteLesen(AdsBinden(pfad).Get(QStringLiteral("userParameters")).toString());
            QCOMPARE(e.TerminalServicesHomeDirectory, QStringLiteral("\\\\TS01\\TS Homes\\") + name);
            QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("T:"));
            QVERIFY(e.TerminalServicesProfilePath.isEmpty());
            QVERIFY(!e.AllowLogon);
        }
    }
};

QTEST_MAIN(TstUsereditorProfilSamba)
#include "tst_usereditor_profil_samba.moc"
