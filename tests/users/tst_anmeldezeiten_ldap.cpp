// The logon-hours grid against the Samba domain controller of the test
// script: the logon hours written and read back through the directory, and
// the template account created in CN=Users (removed again afterwards).
#include "support/sambatest.h"

#include "app/fenster.h"
#include "core/einstellungen.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TstAnmeldezeitenLdap : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    QString login(const QString& n) const { return QStringLiteral("z") + m_s->kennung + n; }

    QString userAnlegen(const QString& n)
    {
        AdsObjekt ou = AdsBinden(m_s->ouPfad());
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + login(n));
        u.Put(QStringLiteral("sAMAccountName"), login(n));
        if (!u.SetInfo()) {
            qWarning() << "userAnlegen" << n << u.Fehlertext();
            return {};
        }
        return u.ADsPath();
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("zeiten"), .domaene = true, .geheimnisdatei = true);
    }

    void cleanup() { m_s.reset(); }

    void logonHoursRundreise()
    {
        const QString pfad = userAnlegen(QStringLiteral("r"));
        QVERIFY(!pfad.isEmpty());
        // A new account has no stored hours: it reads as all allowed.
        Anmeldezeitenraster leer;
        leer.AlleSetzen(false);
        leer.PullUserLogonHourRestriction(Modul.Domaene, login(QStringLiteral("r")));
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
        QCOMPARE(leer.Zustaende(), AnmeldezeitenAlle(true));

        // Monday to Friday 7 to 17 as the grid shows it.
        Anmeldezeitenraster r;
        r.AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                r.Zelle(tag, stunde)->zustandSetzen(true);
        r.txtMusteruser->setText(login(QStringLiteral("r")));
        r.cmdMusterSpeichern_Click();
        QCOMPARE(m_s->meldungen->gezeigt.value(1).text,
                 QStringLiteral("Erfolgreich Anmeldezeiten bei User: \r\n") + login(QStringLiteral("r")) +
                     QStringLiteral("\r\ngespeichert!"));
        const QByteArray gespeichert = AdsBinden(pfad).Get(QStringLiteral("logonHours")).toByteArray();
        QCOMPARE(gespeichert, r.Anmeldezeiten());
        QCOMPARE(gespeichert.size(), 21);
        // Monday 7:00 UTC+1 is bit 30 (Monday 6:00 UTC): byte 3, bit 6.
        QVERIFY(quint8(gespeichert.at(3)) & 0x40);

        Anmeldezeitenraster zurueck;
        zurueck.PullUserLogonHourRestriction(Modul.Domaene, login(QStringLiteral("r")));
        QCOMPARE(zurueck.Zustaende(), r.Zustaende());

        // The picker's list of the domain holds the account.
        QVERIFY(WinntUserListe(Modul.Domaene).contains(login(QStringLiteral("r"))));
    }

    void musteruserAnlegen()
    {
        const QString name = login(QStringLiteral("mu"));
        const QString kennwort = QStringLiteral("Zeit-2023!") + m_s->kennung;
        QVERIFY(GeheimnisSpeichern(MusteruserKennwortSchluessel, kennwort));
        Modul.Konfiguration[85] = name;
        Anmeldezeitenraster r;
        r.chkLoginzeiten->setChecked(true);
        r.chkLoginzeiten_Click();

        AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,") + SambaEinstellung().basis);
        const QString dn =
            QStringLiteral("CN=") + name + QStringLiteral(",CN=Users,") + SambaEinstellung().basis;
        m_s->aufraeumen << dn;
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen->gezeigt[0].text,
                 QStringLiteral("Kavrilon hat einen Musteruser ") + name +
                     QStringLiteral(" angelegt, bitte setzen Sie die gewünschten "
                                    "Anmeldezeiten!"));
        QCOMPARE(r.Zustaende(), AnmeldezeitenAlle(false));
        AdsObjekt konto = AdsBinden(QStringLiteral("LDAP://") + dn);
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        QVERIFY(konto.AccountDisabled());
        // The password of the setting was taken: the server refuses the
        // logon because the account is disabled (533), not for the password (52e).
        const AdsFehler anmeldung = AdsBackendAktuell()->anmelden({}, name, kennwort);
        QVERIFY(!anmeldung.ok());
        QVERIFY2(anmeldung.text.contains(QStringLiteral("533")), qPrintable(anmeldung.text));

        // Saving the red grid into it, then ticking again reads it back.
        r.cmdMusterSpeichern_Click();
        QVERIFY2(m_s->meldungen->gezeigt.value(2).text.startsWith(QStringLiteral("Erfolgreich")),
                 qPrintable(m_s->meldungen->gezeigt.value(2).text));
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + dn).Get(QStringLiteral("logonHours")).toByteArray(),
                 QByteArray(21, '\0'));
        r.ZelleSetzen(33, true);
        r.cmdMusterSpeichern_Click();
        r.LoginzeitenBeschraenken(false);
        r.chkLoginzeiten->setChecked(true);
        r.chkLoginzeiten_Click();
        AnmeldezeitenZustaende erwartet = AnmeldezeitenAlle(false);
        erwartet[33] = true;
        QCOMPARE(r.Zustaende(), erwartet);
    }
};

QTEST_MAIN(TstAnmeldezeitenLdap)
#include "tst_anmeldezeiten_ldap.moc"
