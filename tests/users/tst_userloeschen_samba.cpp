// Deleting a user's account on the Samba domain controller of the test
// script: the account goes through the WinNT path of the directory layer, a
// user that does not exist is reported, the Administrator is refused.
#include "support/sambatest.h"

#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "directory/userloeschen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

class TstUserLoeschenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("userloeschen"), .domaene = true); }

    void cleanup() { m_s.reset(); }

    void kontoGeloescht()
    {
        const QString login = QStringLiteral("kdel%1").arg(QCoreApplication::applicationPid() % 100000);
        AdsObjekt u = AdsBinden(m_s->ouPfad()).Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        const QString pfad = QStringLiteral("LDAP://CN=") + login + u',' + m_s->ouDn();
        QVERIFY(AdsBinden(pfad).gueltig());

        UserLoeschOptionen o{false, false, false};
        QCOMPARE(UserLoeschen(login, o).status, UserLoeschStatus::Beendet);
        QVERIFY(!AdsBinden(pfad).gueltig());
        QCOMPARE(m_s->meldungen->gezeigt.size(), 3);
        QVERIFY(m_s->meldungen->gezeigt[1].text.startsWith(QStringLiteral("User entfernt\r\n\r\n0 Dateien")));

        // Gone now: the second run cannot bind it and says why.
        m_s->meldungen->gezeigt.clear();
        UserLoeschen(login, o);
        QCOMPARE(m_s->meldungen->gezeigt.size(), 4);
        QVERIFY(!m_s->meldungen->gezeigt[1].text.isEmpty());
        QVERIFY(m_s->meldungen->gezeigt[2].text.startsWith(QStringLiteral("User entfernt")));
    }

    void administratorBleibt()
    {
        UserLoeschOptionen o{false, false, false};
        QCOMPARE(UserLoeschen(QStringLiteral("administrator"), o).status, UserLoeschStatus::Verweigert);
        AdsObjekt admin = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/Administrator"));
        QVERIFY2(admin.gueltig(), qPrintable(admin.Fehlertext()));
    }
};

QTEST_MAIN(TstUserLoeschenSamba)
#include "tst_userloeschen_samba.moc"
