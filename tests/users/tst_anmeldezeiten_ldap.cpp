// The logon-hours grid against the Samba domain controller of the test
// script: the logon hours written and read back through the directory, and
// the template account created in CN=Users (removed again afterwards).
#include "hlp_samba.h"

#include "app/fenster.h"
#include "core/einstellungen.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/Anmeldezeitenraster.h"
#include "users/musteruser.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TstAnmeldezeitenLdap : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;
    std::unique_ptr<TestOu> m_ou;
    std::unique_ptr<QTemporaryDir> m_geheim;
    QString m_kennung;
    QStringList m_aufraeumen; // DNs outside the test's OU

    QString login(const QString& n) const { return QStringLiteral("z") + m_kennung + n; }

    QString userAnlegen(const QString& n)
    {
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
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
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        m_geheim = std::make_unique<QTemporaryDir>();
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
        m_kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        m_ou = std::make_unique<TestOu>(QStringLiteral("zeiten"));
        QVERIFY2(m_ou->ok(), qPrintable(m_ou->fehler()));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(!Modul.Domaene.isEmpty());
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        for (const QString& dn : std::as_const(m_aufraeumen)) {
            AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + dn);
            if (o.gueltig() && !o.DeleteObject())
                qWarning() << "nicht entfernt:" << dn << o.Fehlertext();
        }
        m_aufraeumen.clear();
        AdsBackendSetzen(nullptr);
        m_ou.reset();
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void logonHoursRundreise()
    {
        const QString pfad = userAnlegen(QStringLiteral("r"));
        QVERIFY(!pfad.isEmpty());
        // A new account has no stored hours: it reads as all allowed.
        Anmeldezeitenraster leer;
        leer.AlleSetzen(false);
        leer.PullUserLogonHourRestriction(Modul.Domaene, login(QStringLiteral("r")));
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        QCOMPARE(leer.Zustaende(), AnmeldezeitenAlle(true));

        // Monday to Friday 7 to 17 as the grid shows it.
        Anmeldezeitenraster r;
        r.AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                r.Zelle(tag, stunde)->zustandSetzen(true);
        r.txtMusteruser->setText(login(QStringLiteral("r")));
        r.cmdMusterSpeichern_Click();
        QCOMPARE(m_meldungen->gezeigt.value(1).text,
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
        const QString kennwort = QStringLiteral("Zeit-2023!") + m_kennung;
        QVERIFY(GeheimnisSpeichern(MusteruserKennwortSchluessel, kennwort));
        Modul.Konfiguration[85] = name;
        Anmeldezeitenraster r;
        r.chkLoginzeiten->setChecked(true);
        r.chkLoginzeiten_Click();

        AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,") + SambaEinstellung().basis);
        const QString dn =
            QStringLiteral("CN=") + name + QStringLiteral(",CN=Users,") + SambaEinstellung().basis;
        m_aufraeumen << dn;
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt[0].text,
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
        QVERIFY2(m_meldungen->gezeigt.value(2).text.startsWith(QStringLiteral("Erfolgreich")),
                 qPrintable(m_meldungen->gezeigt.value(2).text));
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
