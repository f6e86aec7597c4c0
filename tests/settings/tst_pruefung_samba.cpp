// The checks of the environment check and of the settings test against the
// Samba domain controller of the test script: the domain-controller test,
// the schema-master lookup, the server search of the settings window, the
// administrator test and Samba's own version text. Works only in an OU of
// its own, which is removed again.
#include "support/sambatest.h"

#include "app/adminfreigabe.h"
#include "app/servergeneration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "platform/ldap/adsldap.h"
#include "settings/frmEinstellungen.h"
#include "support/testdomaene.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

#include <memory>

class TstPruefungSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void init() { SAMBA_EINRICHTEN(m_s); }

    void cleanup() { m_s.reset(); }

    void domaenencontrollerUndSchemamaster()
    {
        const QString dc = SchemaMasterSuchen();
        QVERIFY(!dc.isEmpty());
        QCOMPARE(dc, dc.toUpper());
        QCOMPARE(dc, AdsSystemInformation().PDC);
        QVERIFY(DomaenencontrollerSuchen(dc));
        QVERIFY(DomaenencontrollerSuchen(QStringLiteral(" ") + dc.toLower() + QStringLiteral(" ")));
        QVERIFY(!DomaenencontrollerSuchen(QStringLiteral("KEINDC")));
        QVERIFY(!DomaenencontrollerSuchen(dc + QStringLiteral(".") + AdsSystemInformation().DomainDNSName));
    }

    void serversuche()
    {
        const QString dc = SchemaMasterSuchen();
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        frmEinstellungen& f = Form<frmEinstellungen>();
        f.txtDC->setText(QStringLiteral("ALT"));
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortYes};
        f.cmdHilfeDomaene->click();
        QVERIFY(m_s->meldungen->gezeigt.size() >= 3);
        QVERIFY(m_s->meldungen->gezeigt[1].text.endsWith(QStringLiteral(" Server in Domäne")));
        QCOMPARE(m_s->meldungen->gezeigt[2].text.left(8), QStringLiteral("Server: "));
        // The offered name is the server's short name, which the
        // domain-controller test accepts.
        QVERIFY(!f.txtDC->text().isEmpty());
        QVERIFY(f.txtDC->text() != QLatin1String("ALT"));
        QVERIFY(DomaenencontrollerSuchen(f.txtDC->text()));
        QCOMPARE(f.txtDC->text().toUpper(), dc);
    }

    void administratortest()
    {
        // The account the program works as is an administrator.
        QVERIFY(UserIstGruppenmitglied(AdsSystemInformation().UserName));

        // A user of the test's OU in a group whose name contains "Admins" is not.
        TestOu ou(QStringLiteral("pruefung"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        const QString login = QStringLiteral("pa") + kennung;
        ObjektAnlegen(ou.dn(), QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        ObjektAnlegen(ou.dn(), QStringLiteral("group"), QStringLiteral("CN=TestAdmins"),
                      QStringLiteral("TestAdmins") + kennung);
        AdsObjekt gruppe = AdsBinden(LdapPfad(QStringLiteral("CN=TestAdmins,") + ou.dn()));
        QVERIFY2(gruppe.Add(LdapPfad(QStringLiteral("CN=") + login + u',' + ou.dn())), qPrintable(gruppe.Fehlertext()));
        AdsFehler f;
        QVERIFY(!UserIstGruppenmitglied(login, &f));
        QVERIFY2(f.ok(), qPrintable(f.text));
        QVERIFY(!UserIstGruppenmitglied(QStringLiteral("niemand") + kennung, &f));
        QVERIFY(!f.ok());
    }

    // Samba reports its own version ("4.x…"): no server generation.
    void versionstext()
    {
        const QString dc = SchemaMasterSuchen();
        AdsObjekt rechner = AdsBinden(QStringLiteral("WinNT://") + dc + QStringLiteral(",computer"));
        QVERIFY2(rechner.gueltig(), qPrintable(rechner.Fehlertext()));
        const QString version = rechner.Get(QStringLiteral("OperatingSystemVersion")).toString();
        QVERIFY(!version.isEmpty());
        QVERIFY(!ServergenerationNachTabelle(version).has_value());
        QVERIFY(ServergenerationGrob(version).isEmpty());
        frmEinstellungen& f = Form<frmEinstellungen>();
        f.txtDC->setText(dc);
        f.cmdHilfeDC->click();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QVERIFY(m_s->meldungen->gezeigt.first().text.endsWith(QStringLiteral(" Version: ") + version));
    }
};

QTEST_MAIN(TstPruefungSamba)
#include "tst_pruefung_samba.moc"
