// Deleting a user's account on the Samba domain controller of the test
// script: the account goes through the WinNT path of the directory layer, a
// user that does not exist is reported, the Administrator is refused.
#include "hlp_samba.h"

#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/userloeschen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

class TstUserLoeschenSamba : public QObject {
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
        AdsBackendSetzen(nullptr);
        m_meldungen.reset();
        m_ordner.reset();
    }

    void kontoGeloescht()
    {
        TestOu ou(QStringLiteral("userloeschen"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString login = QStringLiteral("kdel%1").arg(QCoreApplication::applicationPid() % 100000);
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://") + ou.dn()).Create(QStringLiteral("user"),
                                                                          QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        const QString pfad = QStringLiteral("LDAP://CN=") + login + u',' + ou.dn();
        QVERIFY(AdsBinden(pfad).gueltig());

        UserLoeschOptionen o{false, false, false};
        QCOMPARE(UserLoeschen(login, o).status, UserLoeschStatus::Beendet);
        QVERIFY(!AdsBinden(pfad).gueltig());
        QCOMPARE(m_meldungen->gezeigt.size(), 3);
        QVERIFY(m_meldungen->gezeigt[1].text.startsWith(QStringLiteral("User entfernt\r\n\r\n0 Dateien")));

        // Gone now: the second run cannot bind it and says why.
        m_meldungen->gezeigt.clear();
        UserLoeschen(login, o);
        QCOMPARE(m_meldungen->gezeigt.size(), 4);
        QVERIFY(!m_meldungen->gezeigt[1].text.isEmpty());
        QVERIFY(m_meldungen->gezeigt[2].text.startsWith(QStringLiteral("User entfernt")));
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
