// The container picker and the information window on the Samba domain
// controller of the test script: a new OU whose name needs escapes, an
// existing OU refused with its error said, and the LDAP versions as the
// server's root DSE reports them. Works only in an OU of its own.
#include "baumtest.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmInfo.h"
#include "app/frmInputbox.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace baumtest;

class TstPickerSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void initTestCase() { AppFensterEintragen(); }

    void init() { SAMBA_EINRICHTEN(m_s); }

    void cleanup() { m_s.reset(); }

    // The name with a comma and a plus becomes one OU below the chosen node;
    // asking for it a second time is refused and the server's error said.
    void ouAnlegenUndVorhanden()
    {
        TestOu eigene(QStringLiteral("picker"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString name = QStringLiteral("5a, Gruppe+1");
        frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
        p.zeigen();
        QTreeWidgetItem* k = knotenZuDn(p.tree1, eigene.dn());
        QVERIFY2(k, qPrintable(eigene.dn()));
        p.tree1->setCurrentItem(k);
        QVERIFY(!p.txtContainer->text().isEmpty());

        eingaben({name, QStringLiteral("AG Robotik")});
        p.cmdAddOU->click();
        QVERIFY2(m_s->meldungen->gezeigt.isEmpty(),
                 qPrintable(m_s->meldungen->gezeigt.isEmpty() ? QString() : m_s->meldungen->gezeigt[0].text));
        const QString neuDn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + eigene.dn();
        AdsObjekt neu = AdsBinden(QStringLiteral("LDAP://") + neuDn);
        QVERIFY2(neu.gueltig(), qPrintable(neuDn));
        QCOMPARE(neu.Get(QStringLiteral("ou")).toString(), name);
        QCOMPARE(neu.Get(QStringLiteral("description")).toString(), QStringLiteral("AG Robotik"));
        QVERIFY(knotenZuDn(p.tree1, neuDn));

        k = knotenZuDn(p.tree1, eigene.dn());
        QVERIFY(k);
        p.tree1->setCurrentItem(k);
        eingaben({name, QStringLiteral("doppelt")});
        p.cmdAddOU->click();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        const QString text = m_s->meldungen->gezeigt[0].text;
        const QString anfang = QStringLiteral("OU ") + name + QStringLiteral(" konnte nicht angelegt werden: ");
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        QVERIFY2(text.size() > anfang.size(), qPrintable(text)); // the server's reason follows
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + neuDn).Get(QStringLiteral("description")).toString(),
                 QStringLiteral("AG Robotik"));
    }

    // The LDAP line lists the versions in the order the root DSE gives them.
    void infoLdapVersionen()
    {
        frmInfo& i = Form<frmInfo>();
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
        const QVariantList werte = rootDse.GetEx(QStringLiteral("supportedLDAPVersion"));
        QVERIFY(!werte.isEmpty());
        QString erwartet;
        for (const QVariant& w : werte)
            erwartet += QStringLiteral("Version ") + w.toString() + QStringLiteral("  ");
        QCOMPARE(i.lblSitename->text(), erwartet);
        QVERIFY2(i.lblSitename->text().contains(QStringLiteral("Version 3  ")), qPrintable(i.lblSitename->text()));
        QVERIFY(i.lblADSI->text().startsWith(AdsBackendAktuell()->name()));
        i.cmdOK->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmInfo")));
    }
};

QTEST_MAIN(TstPickerSamba)
#include "tst_picker_samba.moc"
