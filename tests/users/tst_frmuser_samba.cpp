// The single-user window's group list on the Samba domain controller of the
// test script: the domain's groups come through "WinNT://" + domain.
#include "support/sambatest.h"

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

// Creates a group of its own in the domain, then opens the window and checks that its list holds
// that group and a built-in one, but no user account.
class TstFrmUserSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("frmuser"), .domaene = true); }

    void cleanup() { m_s.reset(); }

    void gruppenDerDomaene()
    {
        // The process number keeps parallel runs apart: 1234567 gives kgrp34567.
        const QString name = QStringLiteral("kgrp%1").arg(QCoreApplication::applicationPid() % 100000);
        AdsObjekt g = AdsBinden(m_s->ouPfad()).Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        // A failure here would say nothing about the window, so the directory's error text is
        // reported.
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));

        // Opened only after SetInfo has written the group, because the list is read as the opening
        // filled it, without a refresh.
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
