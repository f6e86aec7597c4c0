// The user editor's account page against the Samba domain controller of the
// test script: what Save_Konto writes is what the server enforces (logons
// refused for a disabled account, a password to change and a past expiry)
// and what the next load reads back, the cannot-change entries included.
#include "usereditor_samba.h"

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/passwortoptionen.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace editorsamba;

class TstUsereditorSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // The server refuses the logon with that reason code ("data 773").
    void abgelehnt(const QString& name, const QString& kennwort, const QString& code)
    {
        const AdsFehler f = AdsBackendAktuell()->anmelden({}, name, kennwort);
        QVERIFY2(!f.ok(), qPrintable(QStringLiteral("angemeldet statt ") + code));
        const QRegularExpression daten(QStringLiteral("\\bdata ") + code + QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(daten.match(f.text).hasMatch(), qPrintable(code + QStringLiteral(": ") + f.text));
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("editor"), .domaene = true);
        UsersFensterEintragen();
    }

    void cleanup() { m_s.reset(); }

    void kontoseiteRundreise()
    {
        const QString name = QStringLiteral("e") + m_s->kennung + QStringLiteral("anna");
        const QString kennwort = QStringLiteral("Geheim-2023!x");
        AdsObjekt ou = AdsBinden(m_s->ouPfad());
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + name);
        u.Put(QStringLiteral("sAMAccountName"), name);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        AdsObjekt k = AdsBinden(u.ADsPath());
        QVERIFY2(k.SetPassword(kennwort), qPrintable(k.Fehlertext()));
        QVERIFY(k.setAccountDisabled(false) && k.setPasswordExpired(false) && k.SetInfo());
        const QString pfad = k.ADsPath();
        QVERIFY(AdsBackendAktuell()->anmelden({}, name, kennwort).ok());

        // Disabled.
        frmUserEditieren* f = laden(pfad);
        QVERIFY(f);
        QVERIFY(f->optKonto_Aktiviert->isChecked());
        QVERIFY(!f->chkPW_naechstesLogin->isChecked());
        f->optKonto_Deaktiviert->click();
        f->Save_Konto();
        gespeichert(*m_s->meldungen);
        abgelehnt(name, kennwort, QStringLiteral("533"));

        // Enabled again, the password to change at the next logon.
        f = laden(pfad);
        QVERIFY(f->optKonto_Deaktiviert->isChecked());
        f->optKonto_Aktiviert->click();
        f->chkPW_naechstesLogin->click();
        f->Save_Konto();
        gespeichert(*m_s->meldungen);
        abgelehnt(name, kennwort, QStringLiteral("773"));

        // The box read back; unticked, with an expiry in the past.
        f = laden(pfad);
        QVERIFY(f->chkPW_naechstesLogin->isChecked());
        f->chkPW_naechstesLogin->click();
        f->optAm->click();
        f->txtExpiration->setText(QStringLiteral("01.03.2020"));
        f->Save_Konto();
        gespeichert(*m_s->meldungen);
        abgelehnt(name, kennwort, QStringLiteral("701"));

        // The expiry shows the last valid day; "cannot change" and "never
        // expires" go to the server and come back.
        f = laden(pfad);
        QVERIFY(f->optAm->isChecked());
        QCOMPARE(f->txtExpiration->text(), QStringLiteral("01.03.2020"));
        QVERIFY(!f->chkPW_aendern->isChecked());
        f->chkPW_aendern->click();
        f->chkPW_laeuftnieab->click();
        f->optNie->click();
        f->Save_Konto();
        gespeichert(*m_s->meldungen);
        AdsObjekt neu = AdsBinden(pfad);
        QCOMPARE(PasswortAendernVerweigert(neu.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(true));
        QVERIFY(!neu.AccountExpirationDate().isValid());
        QVERIFY(AdsBackendAktuell()->anmelden({}, name, kennwort).ok());
        f = laden(pfad);
        QVERIFY(f->chkPW_aendern->isChecked());
        QVERIFY(f->chkPW_laeuftnieab->isChecked());
        QVERIFY(f->optNie->isChecked());
        // And cleared again.
        f->chkPW_aendern->click();
        f->Save_Konto();
        gespeichert(*m_s->meldungen);
        QCOMPARE(PasswortAendernVerweigert(AdsBinden(pfad).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(false));
    }
};

QTEST_MAIN(TstUsereditorSamba)
#include "tst_usereditor_samba.moc"
