// The user editor's profile and terminal-services saves against the Samba
// domain controller of the test script: the home, profile and logon-script
// attributes read back from the server; the terminal-services settings read
// back where the server lets userParameters be written over LDAP, else the
// refused step named in the failure message.
// No folder is created: the boxes that ask for folders are cleared.
#include "hlp_samba.h"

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

class TstUsereditorProfilSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;
    std::unique_ptr<TestOu> m_ou;
    QString m_kennung;

    frmUserEditieren* laden(const QString& pfad)
    {
        FensterRegister::entladen(QStringLiteral("frmUserEditieren"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form<frmMain>().txtContainer->setText(pfad);
        return qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
    }

    void gespeichert()
    {
        QVERIFY(!m_meldungen->gezeigt.isEmpty());
        QVERIFY2(m_meldungen->gezeigt.last().text.endsWith(QStringLiteral(" erfolgreich gespeichert!")),
                 qPrintable(m_meldungen->gezeigt.last().text));
    }

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        m_kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        m_ou = std::make_unique<TestOu>(QStringLiteral("profil"));
        QVERIFY2(m_ou->ok(), qPrintable(m_ou->fehler()));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(!Modul.Domaene.isEmpty());
        UsersFensterEintragen();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
        m_ou.reset();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void pfadeUndTerminaldienste()
    {
        const QString name = QStringLiteral("p") + m_kennung + QStringLiteral("ben");
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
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
        gespeichert();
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
        const QString m = m_meldungen->gezeigt.last().text;
        QCOMPARE(m_meldungen->gezeigt.last().titel, QStringLiteral("Fehler!"));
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
