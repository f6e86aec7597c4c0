// The create button of the single-user window against the Samba domain
// controller of the test script: the object's attributes as the server stores
// them, the password the server accepts for a logon, the account options as
// the server enforces them, and a password the server's policy refuses.
#include "frmuser_anlegen.h"
#include "frmuser_schule.h"
#include "support/sambatest.h"

#include "app/frmProtokoll.h"
#include "core/plattform.h"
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
    std::unique_ptr<SambaTest> m_dc;
    frmUser* f = nullptr;
    QString m_login;

    void anlegen() { AnlegenKlicken(*f); }

    AdsObjekt user() const
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + m_login + QLatin1Char(',') + m_dc->ouDn()));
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
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        // The program folder and file server of the embedded school, the
        // directory of the Samba DC.
        m_s = std::make_unique<FrmUserSchule>();
        SAMBA_EINRICHTEN(m_dc, .ou = QStringLiteral("einzeluser"), .domaene = true, .programmordner = false);
        // Rights entries name the DC's accounts, as the program resolves them on a DC.
        TrusteePrueferEinrichten();
        m_s->dn = AdsSystemInformation().DomainDN;
        Modul.StandardUserOU = m_dc->ouPfad();
        m_s->konfigurationSchreiben(m_s->konfiguration());
        // The home and profile shares the run creates its folders on.
        m_s->freigabenAnlegen();
        Modul.PasswoerterVerschluesseln = false;
        m_login = QStringLiteral("e") +
                  QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36) +
                  QStringLiteral("max");

        f = &Form<frmUser>();
        m_s->meldungen.gezeigt.clear();
        MaxMeierEintragen(*f, m_dc->ouPfad(), QStringLiteral("5a"), m_login, QStringLiteral("Sommer-2024!x"));
    }

    void cleanup()
    {
        f = nullptr;
        m_dc.reset();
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
