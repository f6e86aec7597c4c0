// The user editor's logon-hours and workstation saves against the Samba
// domain controller of the test script: an all-forbidden grid makes the
// server refuse the logon ("data 530"), a saved workstation list is read back
// as userWorkstations.
#include "usereditor_samba.h"

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "app/Anmeldezeitenraster.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace editorsamba;

// Each test creates its own account, changes it through the editor form, saves, and checks the
// result from outside: the attribute over a fresh bind, the effect by a real logon. Qt Test runs
// init() before and cleanup() after each test, so neither test relies on the other.
class TstUsereditorZeitenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // A user of the test OU that can log on; its ADsPath.
    QString anlegen(const QString& name, const QString& kennwort)
    {
        AdsObjekt ou = AdsBinden(m_s->ouPfad());
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + name);
        u.Put(QStringLiteral("sAMAccountName"), name);
        if (!u.SetInfo())
            return {};
        // The password can only be set on an object that already exists in the directory, hence
        // the first SetInfo() and the second bind. It comes before the enabling, since a domain
        // refuses to enable an account whose password breaks its policy. An empty result means
        // failure; the callers check for it.
        AdsObjekt k = AdsBinden(u.ADsPath());
        if (!k.SetPassword(kennwort) || !k.setAccountDisabled(false) || !k.setPasswordExpired(false) || !k.SetInfo())
            return {};
        return k.ADsPath();
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("zeiten"), .domaene = true);
        UsersFensterEintragen();
    }

    void cleanup() { m_s.reset(); }

    void anmeldezeitenVerboten()
    {
        const QString name = QStringLiteral("z") + m_s->kennung + QStringLiteral("zeit");
        const QString kennwort = QStringLiteral("Geheim-2023!x");
        const QString pfad = anlegen(name, kennwort);
        QVERIFY(!pfad.isEmpty());
        // The logon has to work before the hours are changed; otherwise the refusal below would
        // prove nothing about them.
        QVERIFY(AdsBackendAktuell()->anmelden({}, name, kennwort).ok());

        frmUserEditieren* f = laden(pfad);
        QVERIFY(f);
        // No stored hours: the grid shows every hour allowed.
        for (int k = 0; k < AnmeldezeitenKnoepfe; ++k)
            QVERIFY(f->raster->Erlaubt(k));
        f->raster->AlleSetzen(false);
        f->Save_Anmeldezeiten();
        gespeichert(*m_s->meldungen);
        // logonHours holds one bit per hour of the week: 7 * 24 = 168 bits, or 21 bytes. All bits
        // clear forbids every hour, whereas a missing attribute forbids none.
        QCOMPARE(AdsBinden(pfad).Get(QStringLiteral("logonHours")).toByteArray(), QByteArray(21, '\0'));
        const AdsFehler f530 = AdsBackendAktuell()->anmelden({}, name, kennwort);
        QVERIFY(!f530.ok());
        // The sub-code tells a refusal because of the hours from other failed logons, such as a
        // wrong password. The word boundaries keep 530 from matching inside a longer number.
        QVERIFY2(QRegularExpression(QStringLiteral("\\bdata 530\\b"), QRegularExpression::CaseInsensitiveOption)
                     .match(f530.text)
                     .hasMatch(),
                 qPrintable(f530.text));

        // Allowed again.
        f = laden(pfad);
        for (int k = 0; k < AnmeldezeitenKnoepfe; ++k)
            QVERIFY(!f->raster->Erlaubt(k));
        f->raster->AlleSetzen(true);
        f->Save_Anmeldezeiten();
        gespeichert(*m_s->meldungen);
        QVERIFY(AdsBackendAktuell()->anmelden({}, name, kennwort).ok());
    }

    void workstationsRundreise()
    {
        const QString name = QStringLiteral("z") + m_s->kennung + QStringLiteral("ws");
        const QString kennwort = QStringLiteral("Geheim-2023!x");
        const QString pfad = anlegen(name, kennwort);
        QVERIFY(!pfad.isEmpty());

        frmUserEditieren* f = laden(pfad);
        QVERIFY(f);
        QVERIFY(f->chkAlleWorkstations->isChecked());
        // click() emits clicked() as a user's click does; setChecked() would not.
        f->chkNurDieseWorkstations->click();
        for (const char* pc : {"PC01", "PC02", "PC03"}) {
            f->txtWorkstation->setText(QLatin1String(pc));
            f->cmdHinzufuegen_Click();
        }
        f->Save_Workstations();
        gespeichert(*m_s->meldungen);
        // The newest entry comes first: PC01, then PC02,PC01, then PC03,PC02,PC01.
        QCOMPARE(AdsBinden(pfad).Get(QStringLiteral("userWorkstations")).toString(),
                 QStringLiteral("PC03,PC02,PC01"));

        // Read back by the next load, then cleared by "all".
        f = laden(pfad);
        QVERIFY(f->chkNurDieseWorkstations->isChecked());
        QCOMPARE(f->lstWorkstations->count(), 3);
        f->chkAlleWorkstations->click();
        f->Save_Workstations();
        gespeichert(*m_s->meldungen);
        // toString() is empty for a missing and for an empty value, so either counts as cleared.
        QVERIFY(AdsBinden(pfad).Get(QStringLiteral("userWorkstations")).toString().isEmpty());
        QVERIFY(AdsBackendAktuell()->anmelden({}, name, kennwort).ok());
    }
};

QTEST_MAIN(TstUsereditorZeitenSamba)
#include "tst_usereditor_zeiten_samba.moc"
