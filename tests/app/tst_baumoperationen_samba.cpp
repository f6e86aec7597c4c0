// The main window's tree operations on the Samba domain controller of the
// test script: a new OU whose name needs escapes and a clash, a rename whose
// node takes the path the directory gives (server part and escapes), a content
// move with a child clashing in the target, and the deletion of an OU subtree.
// Works only in an OU of its own.
#include "hlp_samba.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmInputbox.h"
#include "app/frmMain.h"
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

QString schluessel(QTreeWidgetItem* k)
{
    return k ? k->data(0, Baumrolle::Schluessel).toString() : QString();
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

bool gibtEs(const QString& dn)
{
    AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + dn);
    AdsFehlerLoeschen();
    return o.gueltig();
}

QString objekt(const QString& eltern, const char* klasse, const QString& rdn, const QString& login = {})
{
    return ObjektAnlegen(eltern, QString::fromLatin1(klasse), rdn, login).DistinguishedName();
}

QString eindeutig(const char* name)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(QCoreApplication::applicationPid() % 100000);
}

} // namespace

class TstBaumoperationenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

    frmMain& hauptfenster()
    {
        frmMain& m = Form<frmMain>();
        Modul.AutoErkennung = true;
        m.AD_NeuEinlesen();
        return m;
    }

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
        AdsBackendSetzen(nullptr);
        Modul.AutoErkennung = false;
        m_meldungen.reset();
        m_ordner.reset();
    }

    // A name with comma and plus becomes one OU; the same name again is
    // refused with the server's text and the tree stays.
    void anlegen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knoten(m.tree1, eigene.dn());
        QVERIFY2(k, qPrintable(eigene.dn()));
        m.txtContainer->setText(schluessel(k));
        const QString name = QStringLiteral("7b, Gruppe+1");
        eingaben({name, QStringLiteral("AG Robotik")});
        m.OU_Anlegen();
        QVERIFY2(m_meldungen->gezeigt.isEmpty(), qPrintable(m_meldungen->gezeigt.value(0).text));
        const QString neuDn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + eigene.dn();
        QVERIFY(gibtEs(neuDn));
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + neuDn).Get(QStringLiteral("ou")).toString(), name);
        QVERIFY(knoten(m.tree1, neuDn));

        QTreeWidgetItem* vorher = knoten(m.tree1, neuDn);
        eingaben({name, QStringLiteral("doppelt")});
        m.OU_Anlegen();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        const QString text = m_meldungen->gezeigt.first().text;
        const QString anfang = QStringLiteral("OU ") + name + QStringLiteral(" konnte nicht angelegt werden:\r\n");
        QVERIFY2(text.startsWith(anfang) && text.size() > anfang.size(), qPrintable(text));
        QCOMPARE(knoten(m.tree1, neuDn), vorher);
    }

    // The renamed node is keyed by the path the directory gives; the nodes
    // below follow; a clash is refused with the server's text.
    void umbenennen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString k7a = objekt(eigene.dn(), "organizationalUnit", QStringLiteral("OU=7a"));
        objekt(eigene.dn(), "organizationalUnit", QStringLiteral("OU=7d"));
        const QString login = eindeutig("bu");
        const QString schueler = objekt(k7a, "user", QStringLiteral("CN=Meier\\, Max"), login);
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knoten(m.tree1, k7a);
        QVERIFY(k);
        const QString alt = schluessel(k);
        m.txtContainer->setText(alt);
        m_meldungen->antworten = {MB::AntwortYes};
        eingaben({QStringLiteral("7c, Förder")});
        m.Objekt_Umbenennen();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        const QString neuDn = QStringLiteral("OU=7c\\, Förder,") + eigene.dn();
        QVERIFY(gibtEs(neuDn));
        QVERIFY(!gibtEs(k7a));
        QCOMPARE(k->text(0), QStringLiteral("OU=7c, Förder"));
        AdsObjekt neu = AdsBinden(schluessel(k));
        QVERIFY2(neu.gueltig(), qPrintable(schluessel(k)));
        QCOMPARE(AdsDnSchluessel(neu.DistinguishedName()), AdsDnSchluessel(neuDn));
        QCOMPARE(m.txtContainer->text(), alt);
        QTreeWidgetItem* kind = knoten(m.tree1, AdsDnErstesRdn(schueler) + QLatin1Char(',') + neuDn);
        QVERIFY(kind);
        QVERIFY(AdsBinden(schluessel(kind)).gueltig());

        m.txtContainer->setText(schluessel(k));
        m_meldungen->gezeigt.clear();
        m_meldungen->antworten = {MB::AntwortYes};
        eingaben({QStringLiteral("7d")});
        m.Objekt_Umbenennen();
        QCOMPARE(m_meldungen->gezeigt.size(), 2);
        QVERIFY(m_meldungen->gezeigt.last().text.contains(QStringLiteral("konnte nicht in 7d umbenannt werden")));
        QCOMPARE(k->text(0), QStringLiteral("OU=7c, Förder"));
        QVERIFY(gibtEs(neuDn));
    }

    // The content moves into the chosen OU; a child whose name is taken there
    // stays and is counted.
    void inhaltVerschieben()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString quelle = objekt(eigene.dn(), "organizationalUnit", QStringLiteral("OU=8a"));
        const QString ziel = objekt(eigene.dn(), "organizationalUnit", QStringLiteral("OU=8b"));
        const QString eins = objekt(quelle, "user", QStringLiteral("CN=Koch Anna"), eindeutig("ka"));
        objekt(quelle, "organizationalUnit", QStringLiteral("OU=AG Chor"));
        objekt(quelle, "user", QStringLiteral("CN=Lange Ben"), eindeutig("lb"));
        objekt(ziel, "user", QStringLiteral("CN=Lange Ben"), eindeutig("lc"));
        frmMain& m = hauptfenster();
        m.txtContainer->setText(schluessel(knoten(m.tree1, quelle)));
        m_meldungen->antworten = {MB::AntwortYes};
        QTimer wecker;
        wecker.setInterval(10);
        connect(&wecker, &QTimer::timeout, &m, [&] {
            auto* p = qobject_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
            if (!p || !p->isVisible() || !p->lblInfo->text().startsWith(QStringLiteral("Containerinhalt:")))
                return;
            wecker.stop();
            // What a click on the target's node writes.
            QTreeWidgetItem* k = knoten(p->tree1, ziel);
            p->txtContainer->setText(k ? schluessel(k) : QStringLiteral("LDAP://") + ziel);
        });
        wecker.start();
        m.Container_Verschieben();
        QCOMPARE(m_meldungen->gezeigt.size(), 2);
        QCOMPARE(m_meldungen->gezeigt.last().text,
                 QStringLiteral("Containerinhalt verschoben!\r\n1 Objekt konnte nicht verschoben werden."));
        QVERIFY(gibtEs(QStringLiteral("CN=Koch Anna,") + ziel));
        QVERIFY(gibtEs(QStringLiteral("OU=AG Chor,") + ziel));
        QVERIFY(gibtEs(QStringLiteral("CN=Lange Ben,") + quelle));
        QVERIFY(!gibtEs(eins));
        QVERIFY(knoten(m.tree1, QStringLiteral("CN=Koch Anna,") + ziel));
    }

    // An OU with classes and pupils goes with everything below it.
    void loeschen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString jahrgang = objekt(eigene.dn(), "organizationalUnit", QStringLiteral("OU=Jahrgang 9"));
        const QString klasse = objekt(jahrgang, "organizationalUnit", QStringLiteral("OU=9a"));
        const QString schueler = objekt(klasse, "user", QStringLiteral("CN=Yilmaz Can"), eindeutig("yc"));
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knoten(m.tree1, jahrgang);
        QVERIFY(k);
        m.tree1->setCurrentItem(k);
        m.txtContainer->setText(schluessel(k));
        m_meldungen->antworten = {MB::AntwortYes};
        m.Objekt_Loeschen();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QVERIFY(m_meldungen->gezeigt.first().text.startsWith(QStringLiteral("Wollen Sie die OU:\r\nOU=Jahrgang 9\r\n")));
        QVERIFY(!gibtEs(jahrgang));
        QVERIFY(!gibtEs(schueler));
        QVERIFY(!knoten(m.tree1, jahrgang));
        QVERIFY(!knoten(m.tree1, klasse));
        QVERIFY(gibtEs(eigene.dn()));
    }
};

QTEST_MAIN(TstBaumoperationenSamba)
#include "tst_baumoperationen_samba.moc"
