// The create button of the single-user window against the Samba domain
// controller of the test script: the object's attributes as the server stores
// them, the password the server accepts for a logon, the account options as
// the server enforces them, and a password the server's policy refuses.
#include "frmuser_schule.h"
#include "hlp_samba.h"

#include "app/frmProtokoll.h"
#include "directory/passwortoptionen.h"
#include "platform/ldap/adsldap.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

class TstFrmUserAnlegenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    std::unique_ptr<TestOu> m_ou;
    frmUser* f = nullptr;
    QString m_login;

    // Clicks the create button; the summary is closed with its continue button.
    void anlegen()
    {
        QTimer t;
        t.setInterval(0);
        connect(&t, &QTimer::timeout, this, [] {
            auto* z = qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
                FensterRegister::finden(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
            if (z && z->isVisible())
                z->cmdWeiter->click();
        });
        t.start();
        f->cmdAnlegen->click();
        t.stop();
    }

    AdsObjekt user() const
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + m_login + QLatin1Char(',') + m_ou->dn()));
    }

    // The server refuses the logon with that reason code ("data 773").
    void abgelehnt(const QString& kennwort, const QString& code)
    {
        const AdsFehler e = AdsBackendAktuell()->anmelden({}, m_login, kennwort);
        QVERIFY2(!e.ok(), qPrintable(QStringLiteral("angemeldet statt ") + code));
        const QRegularExpression daten(QStringLiteral("\\bdata ") + code + QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(daten.match(e.text).hasMatch(), qPrintable(code + QStringLiteral(": ") + e.text));
    }

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        // The program folder and file server of the embedded school, the
        // directory of the Samba DC.
        m_s = std::make_unique<FrmUserSchule>();
        m_ou = std::make_unique<TestOu>(QStringLiteral("einzeluser"));
        QVERIFY2(m_ou->ok(), qPrintable(m_ou->fehler()));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(!Modul.Domaene.isEmpty());
        m_s->dn = AdsSystemInformation().DomainDN;
        Modul.StandardUserOU = LdapPfad(m_ou->dn());
        m_s->konfigurationSchreiben(m_s->konfiguration());
        // The home and profile shares the run creates its folders on.
        m_s->freigabenAnlegen();
        Modul.PasswoerterVerschluesseln = false;
        m_login = QStringLiteral("e") +
                  QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36) +
                  QStringLiteral("max");

        f = &Form<frmUser>();
        m_s->meldungen.gezeigt.clear();
        f->txtContainer->setText(LdapPfad(m_ou->dn()));
        f->txtVorname->setText(QStringLiteral("Max"));
        f->txtNachname->setText(QStringLiteral("Meier"));
        f->txtKlasse->setText(QStringLiteral("5a"));
        f->txtLoginname->setText(m_login);
        f->txtPasswort->setText(QStringLiteral("Sommer-2024!x"));
        f->txtGeboren->setText(QStringLiteral("01.02.2013"));
        f->txtDisplayname->setText(QStringLiteral("%Nachname%, %Vorname%"));
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%username%"));
        f->optNoShare->setChecked(true);
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%"));
        f->txtLoginskript->setText(QStringLiteral("schueler.cmd"));
        f->txtExpiration->setText(QString());
        f->chkPW_aendern->setChecked(false);
        f->chkPW_laeuftnieab->setChecked(false);
        f->chkPW_naechstesLogin->setChecked(false);
        f->optKonto_Aktiviert->setChecked(true);
        f->chkDiskquota->setChecked(false);
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        f = nullptr;
        AdsBackendSetzen(nullptr);
        m_ou.reset();
        m_s.reset();
    }

    // Object, password and expiry as the server stores them; the password
    // works for a logon.
    void objektUndPasswort()
    {
        f->txtExpiration->setText(QStringLiteral("31.07.2030"));
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt"));
        AdsObjekt u = user();
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        const std::pair<const char*, QString> werte[] = {
            {"sAMAccountName", m_login},
            {"sn", QStringLiteral("Meier")},
            {"givenName", QStringLiteral("Max")},
            {"department", QStringLiteral("5a")},
            {"employeeID", QStringLiteral("01.02.2013")},
            {"displayName", QStringLiteral("Meier, Max")},
            {"homeDirectory", QStringLiteral("\\\\DC01\\Homes\\5a\\") + m_login},
            {"profilePath", QStringLiteral("\\\\DC01\\Profile\\5a\\") + m_login},
            {"scriptPath", QStringLiteral("schueler.cmd")},
        };
        for (const auto& [name, wert] : werte)
            QCOMPARE(u.Get(QLatin1String(name)).toString(), wert);
        QVERIFY(u.Get(QStringLiteral("userPrincipalName")).toString().startsWith(m_login + QLatin1Char('@')));
        QCOMPARE(u.AccountExpirationDate().date(), QDate(2030, 8, 1));
        QVERIFY(!u.AccountDisabled());
        const AdsFehler anmeldung = AdsBackendAktuell()->anmelden({}, m_login, QStringLiteral("Sommer-2024!x"));
        QVERIFY2(anmeldung.ok(), qPrintable(anmeldung.text));
        QCOMPARE(Form<frmProtokoll>().lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));
    }

    // The options as the server enforces them. "Change at the next logon"
    // takes away "cannot change" and "never expires".
    void optionen_data()
    {
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<bool>("nieAb");
        QTest::addColumn<bool>("naechstes");
        QTest::addColumn<bool>("aus");
        QTest::addColumn<bool>("verweigert");
        QTest::addColumn<bool>("nieAbBit");
        QTest::addColumn<QString>("anmeldung");
        QTest::newRow("alle drei") << true << true << true << false << false << false << QStringLiteral("773");
        QTest::newRow("kann nicht ändern, läuft nie ab")
            << true << true << false << false << true << true << QString();
        QTest::newRow("deaktiviert") << false << false << false << true << false << false << QStringLiteral("533");
    }
    void optionen()
    {
        QFETCH(bool, aendern);
        QFETCH(bool, nieAb);
        QFETCH(bool, naechstes);
        QFETCH(bool, aus);
        QFETCH(bool, verweigert);
        QFETCH(bool, nieAbBit);
        QFETCH(QString, anmeldung);
        f->chkPW_aendern->setChecked(aendern);
        f->chkPW_laeuftnieab->setChecked(nieAb);
        f->chkPW_naechstesLogin->setChecked(naechstes);
        (aus ? f->optKonto_Deaktiviert : f->optKonto_Aktiviert)->setChecked(true);
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt"));
        AdsObjekt u = user();
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        QCOMPARE(PasswortAendernVerweigert(u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(verweigert));
        QCOMPARE(bool(u.Get(QStringLiteral("userAccountControl")).toLongLong() & 0x10000), nieAbBit);
        QCOMPARE(u.AccountDisabled(), aus);
        if (anmeldung.isEmpty())
            QVERIFY(AdsBackendAktuell()->anmelden({}, m_login, QStringLiteral("Sommer-2024!x")).ok());
        else
            abgelehnt(QStringLiteral("Sommer-2024!x"), anmeldung);
    }

    // The server's password policy refuses a short password: one error, the
    // password log says so, and no reload.
    void passwortAbgelehnt()
    {
        f->txtPasswort->setText(QStringLiteral("ab1"));
        Modul.AD_Geaendert = false;
        anlegen();
        frmProtokoll& p = Form<frmProtokoll>();
        QCOMPARE(p.lblFehler->text(), QStringLiteral("1 Fehler aufgetreten"));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("0 von 1 Datensätzen angelegt"));
        QCOMPARE(m_s->meldungen.gezeigt.last().titel, QStringLiteral("Probleme beim Anlegen des Users"));
        QVERIFY(!Modul.AD_Geaendert);
        QVERIFY(QString::fromLatin1(m_s->ordner.lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")))
                    .contains(QStringLiteral(";FEHLER!;")));
    }
};

QTEST_MAIN(TstFrmUserAnlegenSamba)
#include "tst_frmuser_anlegen_samba.moc"
