// The user editor's group and Office 365 pages against the Samba domain
// controller of the test script: groups added by the save and removed by the
// removal run (the domain users' group stays), proxy address and principal
// name read back.
#include "usereditor_samba.h"

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace editorsamba;

// Each test creates its accounts and groups on a real domain controller, runs one page save and
// then binds the objects again to see what was stored. m_s carries the OU, the recorded messages
// and the mark that goes into the names; it is set up in init() and released after each test.
class TstUsereditorGruppenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // Put only fills the object in memory; SetInfo creates it in the directory, so the account
    // name has to be set before. A failure is just logged with its reason here, so callers must
    // check gueltig() on the result.
    AdsObjekt anlegen(const QString& klasse, const QString& name)
    {
        AdsObjekt o = AdsBinden(m_s->ouPfad()).Create(klasse, QStringLiteral("CN=") + name);
        o.Put(QStringLiteral("sAMAccountName"), name);
        if (!o.SetInfo())
            qWarning() << o.Fehlertext();
        // Binds again by path, so the caller works with the object as the directory holds it,
        // including what the server filled in.
        return AdsBinden(o.ADsPath());
    }

    static bool mitglied(const QString& gruppe, const QString& login)
    {
        return AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + gruppe +
                         QStringLiteral(",group"))
            .IsMember(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login);
    }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("editorgruppen"), .domaene = true);
        UsersFensterEintragen();
    }

    void cleanup() { m_s.reset(); }

    void gruppenRundreise()
    {
        // Account names must be unique in a domain. With a mark of x1 the names are gx1anna,
        // gx1chor and gx1mensa; the other test starts its login with "o".
        const QString login = QStringLiteral("g") + m_s->kennung + QStringLiteral("anna");
        const QString g1 = QStringLiteral("g") + m_s->kennung + QStringLiteral("chor");
        const QString g2 = QStringLiteral("g") + m_s->kennung + QStringLiteral("mensa");
        AdsObjekt u = anlegen(QStringLiteral("user"), login);
        QVERIFY(u.gueltig());
        QVERIFY(anlegen(QStringLiteral("group"), g1).gueltig());
        QVERIFY(anlegen(QStringLiteral("group"), g2).gueltig());

        frmUserEditieren* f = laden(u.ADsPath());
        QVERIFY(f);
        f->lstExportGruppen->addItems({g1, g2});
        // The save is called directly, without choosing a page or pressing the button. Until then
        // the two names stand only in the list.
        f->Save_Gruppen();
        // Only the end is compared, because the name in front of it changes with the mark.
        QVERIFY2(m_s->meldungen->gezeigt.last().text.endsWith(QStringLiteral(" erfolgreich gespeichert!")),
                 qPrintable(m_s->meldungen->gezeigt.last().text));
        QVERIFY(mitglied(g1, login));
        QVERIFY(mitglied(g2, login));

        // Loaded again: the domain users' group and both groups; "<<" leaves
        // all of them but the domain users' group.
        f = laden(u.ADsPath());
        QStringList eigene;
        for (int i = 0; i < f->lstExportGruppen->count(); ++i)
            eigene << f->lstExportGruppen->item(i)->text();
        QVERIFY2(eigene.contains(g1) && eigene.contains(g2), qPrintable(eigene.join(u',')));
        // Makes sure the removal run meets the primary group in any case, whether or not loading
        // listed it.
        if (!eigene.contains(QStringLiteral("Domain Users"), Qt::CaseInsensitive))
            f->lstExportGruppen->addItem(QStringLiteral("Domain Users"));
        m_s->meldungen->antworten << MB::AntwortYes;
        const int vorher = m_s->meldungen->gezeigt.size();
        f->cmdGruppenAlleWeg->click();
        QCOMPARE(m_s->meldungen->gezeigt.size(), vorher + 1); // the question only
        QCOMPARE(f->lstExportGruppen->count(), 0);
        QVERIFY(!mitglied(g1, login));
        QVERIFY(!mitglied(g2, login));
        // The domain users' group stays the account's primary group.
        QCOMPARE(AdsBinden(u.ADsPath()).Get(QStringLiteral("primaryGroupID")).toInt(), 513);
    }

    void office365Rundreise()
    {
        const QString login = QStringLiteral("o") + m_s->kennung + QStringLiteral("ben");
        AdsObjekt u = anlegen(QStringLiteral("user"), login);
        QVERIFY(u.gueltig());
        // These two values feed the placeholders in the address pattern below, so they must be
        // stored before the editor loads the account.
        u.Put(QStringLiteral("givenName"), QStringLiteral("Ben"));
        u.Put(QStringLiteral("sn"), QStringLiteral("Ott"));
        // Two old addresses are stored so that the final comparison can tell replacing from
        // appending.
        u.PutEx(AdsPutEx::Ersetzen, QStringLiteral("proxyAddresses"),
                QVariantList{QStringLiteral("SMTP:alt@gym-am-see.de"), QStringLiteral("smtp:b@gym-am-see.de")});
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));

        frmUserEditieren* f = laden(u.ADsPath());
        QVERIFY(f);
        // All five boxes are cleared first, so the test does not depend on how the editor presets
        // them; then only the two under test are switched on.
        for (QCheckBox* k : {f->chkUPN, f->chkProxyaddress, f->chkMail, f->chkTargetaddress, f->chkMailNickname})
            k->setChecked(false);
        f->chkProxyaddress->setChecked(true);
        f->chkUPN->setChecked(true);
        // %givenName% and %sn% become Ben and Ott, which gives Ben.Ott before the @. %Loginname%
        // in the next pattern becomes the account name.
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@gym-am-see.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@gym-am-see.de"));
        f->Save_Office365();
        QVERIFY2(m_s->meldungen->gezeigt.last().text.endsWith(QStringLiteral(" erfolgreich gespeichert!")),
                 qPrintable(m_s->meldungen->gezeigt.last().text));
        // u was bound before the save, so the stored values are read through a new binding.
        AdsObjekt zurueck = AdsBinden(u.ADsPath());
        QCOMPARE(zurueck.GetEx(QStringLiteral("proxyAddresses")),
                 QVariantList{QStringLiteral("SMTP:Ben.Ott@gym-am-see.de")});
        QCOMPARE(zurueck.Get(QStringLiteral("userPrincipalName")).toString(), login + QStringLiteral("@gym-am-see.de"));
    }
};

QTEST_MAIN(TstUsereditorGruppenSamba)
#include "tst_usereditor_gruppen_samba.moc"
