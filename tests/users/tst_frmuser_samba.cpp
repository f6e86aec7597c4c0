// The single-user window's group list on the Samba domain controller of the
// test script: the domain's groups come through "WinNT://" + domain.
#include "hlp_samba.h"

#include "app/fenster.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/frmUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>

#include <memory>

class TstFrmUserSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        Modul.Domaene = AdsSystemInformation().DomainShortName;
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
        m_meldungen.reset();
        m_ordner.reset();
    }

    void gruppenDerDomaene()
    {
        TestOu ou(QStringLiteral("frmuser"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString name = QStringLiteral("kgrp%1").arg(QCoreApplication::applicationPid() % 100000);
        AdsObjekt g = AdsBinden(QStringLiteral("LDAP://") + ou.dn())
                          .Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));

        frmUser& f = Form<frmUser>();
        QStringList gruppen;
        for (int i = 0; i < f.lstGruppen->count(); ++i)
            gruppen << f.lstGruppen->item(i)->text();
        QVERIFY2(gruppen.contains(name), qPrintable(gruppen.join(u',')));
        QVERIFY(gruppen.contains(QStringLiteral("Domain Users"), Qt::CaseInsensitive));
        // No users among them.
        QVERIFY(!gruppen.contains(QStringLiteral("Administrator"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(TstFrmUserSamba)
#include "tst_frmuser_samba.moc"
