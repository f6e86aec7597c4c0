// The setup wizard's creation of one OU and of one group against the Samba
// domain controller of the test script, inside the test's own OU: names the
// directory must escape land exactly as named, and an existing object gives
// an error row.
#include "support/sambatest.h"

#include "app/frmProtokoll.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "settings/frmEinrichtungSchritt1.h"
#include "settings/frmEinrichtungSchritt2.h"
#include "support/testsupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

// Each data row runs against its own SambaTest, set up in init and dropped in cleanup. A row
// prepares the log list with three columns, calls the wizard form's create method twice with the
// same name, blanks aside, and reads the outcome from the third value of the log rows. Between the
// two calls it binds the new object over its DN and compares the stored attributes, so the success
// row is checked against the directory itself.
class TstEinrichtungSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // Puts the prefix in front and changes nothing else: names inside the DN must already be
    // escaped.
    static QString ldap(const QString& dn) { return QStringLiteral("LDAP://") + dn; }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s);
        Modul.Domaene = AdsSystemInformation().DomainShortName;
    }

    void cleanup() { m_s.reset(); }

    void organisationseinheiten_data()
    {
        QTest::addColumn<QString>("name");
        // Unescaped, the comma would end the value at 5a, and the rest would read as a further
        // component, OU=Domain Controllers, so the new OU would be looked for under another
        // parent.
        QTest::newRow("Komma") << "5a,OU=Domain Controllers";
        QTest::newRow("Plus und Semikolon") << "Klasse+1; #2";
        QTest::newRow("Anführungszeichen") << "\"Technik\" <Raum>";
        QTest::newRow("Umlaut") << "Schüler";
        // In a DN a # needs escaping at the start of a value, where it would announce a hex-coded
        // value; the # inside the row above does not.
        QTest::newRow("führende Raute") << "#AG";
        QTest::newRow("Gleichheitszeichen") << "a=b\\c";
    }
    void organisationseinheiten()
    {
        QFETCH(QString, name);
        TestOu ou(QStringLiteral("einrichtung_ou"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        QVERIFY(!f.domaenenDn().isEmpty());
        frmProtokoll& p = Form<frmProtokoll>();
        p.listeVorbereiten(QStringList{QStringLiteral("Organisationseinheit"), QStringLiteral("Parent-OU"),
                                       QStringLiteral("Meldung")});
        // The name goes in raw, since escaping it is the form's task; the test escapes it just for
        // its own lookup below.
        f.OrganisationseinheitAnlegen(ldap(ou.dn()), name);
        QCOMPARE(p.zeilenWerte().size(), 1);
        QCOMPARE(p.zeilenWerte().at(0).value(2), QStringLiteral("o.k. erfolgreich angelegt!"));
        const QString dn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + ou.dn();
        AdsObjekt neu = AdsBinden(ldap(dn));
        QVERIFY2(neu.gueltig(), qPrintable(neu.Fehlertext()));
        QCOMPARE(neu.Get(QStringLiteral("ou")).toString(), name);
        // The same DN can be spelled in more than one way, so both sides are reduced by the same
        // function before they are compared.
        QCOMPARE(AdsDnSchluessel(AdsDnEltern(neu.DistinguishedName())), AdsDnSchluessel(ou.dn()));
        // The same OU again: an error row with the directory's text.
        f.OrganisationseinheitAnlegen(ldap(ou.dn()), name);
        QCOMPARE(p.zeilenWerte().size(), 2);
        QVERIFY2(p.zeilenWerte().at(1).value(2).startsWith(QStringLiteral("Fehler! -> ")),
                 qPrintable(p.zeilenWerte().at(1).value(2)));
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
    }

    void gruppen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("führende Raute") << "#Team";
        QTest::newRow("Umlaut") << "Schüler";
        QTest::newRow("Blank und Bindestrich") << "Lehrer-Innen 5a";
    }
    void gruppen()
    {
        QFETCH(QString, name);
        TestOu ou(QStringLiteral("einrichtung_gruppe"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        // Account names are unique in the whole domain.
        const QString gruppe = name + QString::number(QRandomGenerator::global()->bounded(100000, 999999));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        // Drops what was shown up to here, loading the form included, so that the last check of
        // the test concerns the two creations alone.
        m_s->meldungen->gezeigt.clear();
        frmProtokoll& p = Form<frmProtokoll>();
        p.listeVorbereiten(QStringList{QStringLiteral("Gruppe"), QStringLiteral("Parent-OU"), QStringLiteral("Meldung")});
        // The blanks around the name must be gone in the directory: cn and sAMAccountName are
        // compared with the bare name below.
        f.GruppeAnlegen(ldap(ou.dn()), QStringLiteral(" ") + gruppe + QStringLiteral(" "));
        QCOMPARE(p.zeilenWerte().size(), 1);
        QCOMPARE(p.zeilenWerte().at(0).value(2), QStringLiteral("o.k. erfolgreich angelegt!"));
        AdsObjekt g = AdsBinden(ldap(QStringLiteral("CN=") + AdsDnEscapen(gruppe) + QLatin1Char(',') + ou.dn()));
        QVERIFY2(g.gueltig(), qPrintable(g.Fehlertext()));
        QCOMPARE(g.Get(QStringLiteral("cn")).toString(), gruppe);
        QCOMPARE(g.Get(QStringLiteral("sAMAccountName")).toString(), gruppe);
        // groupType is a signed 32-bit field. With its top bit set the value is negative:
        // -2147483648 + 4 = -2147483644.
        QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), -2147483644LL);
        QVERIFY(g.Get(QStringLiteral("description")).toString().startsWith(QStringLiteral("Angelegt von Kavrilon am ")));
        f.GruppeAnlegen(ldap(ou.dn()), gruppe);
        QCOMPARE(p.zeilenWerte().size(), 2);
        QVERIFY2(p.zeilenWerte().at(1).value(2).startsWith(QStringLiteral("Fehler! -> ")),
                 qPrintable(p.zeilenWerte().at(1).value(2)));
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
    }
};

QTEST_MAIN(TstEinrichtungSamba)
#include "tst_einrichtung_samba.moc"
