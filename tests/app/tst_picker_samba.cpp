// The container picker and the information window on the Samba domain
// controller of the test script: a new OU whose name needs escapes, an
// existing OU refused with its error said, and the LDAP versions as the
// server's root DSE reports them. Works only in an OU of its own.
#include "hlp_samba.h"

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

namespace {

// The node whose key names that DN, whatever the server part of the key.
QTreeWidgetItem* knoten(QTreeWidget* baum, const QString& dn)
{
    QTreeWidgetItem* gefunden = nullptr;
    std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
        const QString schluessel = k->data(0, Baumrolle::Schluessel).toString();
        if (schluessel.compare(QStringLiteral("LDAP://") + dn, Qt::CaseInsensitive) == 0 ||
            schluessel.endsWith(QLatin1Char('/') + dn, Qt::CaseInsensitive))
            gefunden = k;
        for (int i = 0; i < k->childCount() && !gefunden; ++i)
            gehen(k->child(i));
    };
    for (int i = 0; i < baum->topLevelItemCount() && !gefunden; ++i)
        gehen(baum->topLevelItem(i));
    return gefunden;
}

// Answers the next prompts in order.
void eingaben(QStringList antworten)
{
    if (antworten.isEmpty())
        return;
    QTimer::singleShot(0, [antworten] {
        auto* box = qobject_cast<frmInputbox*>(FensterRegister::finden(QStringLiteral("frmInputbox")));
        QStringList rest = antworten;
        const QString a = rest.takeFirst();
        eingaben(rest);
        if (!box)
            return;
        box->txtInput->setText(a);
        box->cmdWeiter->click();
    });
}

} // namespace

class TstPickerSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

private slots:
    void initTestCase() { AppFensterEintragen(); }

    void init()
    {
        if (!SambaVerfuegbar())
            QSKIP("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
        m_meldungen.reset();
        m_ordner.reset();
    }

    // The name with a comma and a plus becomes one OU below the chosen node;
    // asking for it a second time is refused and the server's error said.
    void ouAnlegenUndVorhanden()
    {
        TestOu eigene(QStringLiteral("picker"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString name = QStringLiteral("5a, Gruppe+1");
        frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
        p.zeigen();
        QTreeWidgetItem* k = knoten(p.tree1, eigene.dn());
        QVERIFY2(k, qPrintable(eigene.dn()));
        p.tree1->setCurrentItem(k);
        QVERIFY(!p.txtContainer->text().isEmpty());

        eingaben({name, QStringLiteral("AG Robotik")});
        p.cmdAddOU->click();
        QVERIFY2(m_meldungen->gezeigt.isEmpty(),
                 qPrintable(m_meldungen->gezeigt.isEmpty() ? QString() : m_meldungen->gezeigt[0].text));
        const QString neuDn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + eigene.dn();
        AdsObjekt neu = AdsBinden(QStringLiteral("LDAP://") + neuDn);
        QVERIFY2(neu.gueltig(), qPrintable(neuDn));
        QCOMPARE(neu.Get(QStringLiteral("ou")).toString(), name);
        QCOMPARE(neu.Get(QStringLiteral("description")).toString(), QStringLiteral("AG Robotik"));
        QVERIFY(knoten(p.tree1, neuDn));

        k = knoten(p.tree1, eigene.dn());
        QVERIFY(k);
        p.tree1->setCurrentItem(k);
        eingaben({name, QStringLiteral("doppelt")});
        p.cmdAddOU->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        const QString text = m_meldungen->gezeigt[0].text;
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
