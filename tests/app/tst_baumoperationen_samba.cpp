// The main window's tree operations on the Samba domain controller of the
// test script: a new OU whose name needs escapes and a clash, a rename whose
// node takes the path the directory gives (server part and escapes), a content
// move with a child clashing in the target, and the deletion of an OU subtree.
// Works only in an OU of its own.
#include "baumtest.h"

#include "support/sambatest.h"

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

using namespace baumtest;

namespace {

// A null item gives an empty text, so the result of a failed node search can be passed straight
// in.
QString schluessel(QTreeWidgetItem* k)
{
    return k ? k->data(0, Baumrolle::Schluessel).toString() : QString();
}

// Appends the process id modulo 100000, which keeps the suffix at five digits or less: with
// process id 1234567, "bu" becomes "bu34567". Within one run the suffix stays the same, so the
// prefixes themselves have to differ, as "ka", "lb" and "lc" do.
QString eindeutig(const char* name)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(QCoreApplication::applicationPid() % 100000);
}

} // namespace

// Each test first builds its entries in the directory, then has the main window read its tree. It
// puts a node's key into txtContainer, queues the answers for the prompts and calls the operation.
// The checks afterwards look at both sides, the directory and the tree.
class TstBaumoperationenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // Call this only after the test's entries exist: the tree is read here, and the tests look up
    // their nodes right afterwards. The flag it sets is shared by the whole program, so cleanup
    // takes it back.
    frmMain& hauptfenster()
    {
        frmMain& m = Form<frmMain>();
        Modul.AutoErkennung = true;
        m.AD_NeuEinlesen();
        return m;
    }

private slots:
    void initTestCase() { AppFensterEintragen(); }

    void init() { SAMBA_EINRICHTEN(m_s); }

    // Qt Test runs this after each test function, also when a failed check has left the test
    // early. The windows go first, while the Samba session in m_s still exists.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        Modul.AutoErkennung = false;
        m_s.reset();
    }

    // A name with comma and plus becomes one OU; the same name again is
    // refused with the server's text and the tree stays.
    void anlegen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knotenZuDn(m.tree1, eigene.dn());
        QVERIFY2(k, qPrintable(eigene.dn()));
        // OU_Anlegen takes no argument; the parent of the new OU is handed over through this
        // field.
        m.txtContainer->setText(schluessel(k));
        // In a DN an unescaped comma ends the name part and an unescaped plus starts a second
        // value in it, so both have to be escaped before the name can stand in a path.
        const QString name = QStringLiteral("7b, Gruppe+1");
        // The answers are queued before the call because the prompts appear while OU_Anlegen is
        // running: first the name, then the description.
        eingaben({name, QStringLiteral("AG Robotik")});
        m.OU_Anlegen();
        QVERIFY2(m_s->meldungen->gezeigt.isEmpty(), qPrintable(m_s->meldungen->gezeigt.value(0).text));
        const QString neuDn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + eigene.dn();
        QVERIFY(gibtEs(neuDn));
        // The attribute holds the plain name while the DN holds the escaped one. Reading it back
        // shows that no backslash ended up in the name itself.
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + neuDn).Get(QStringLiteral("ou")).toString(), name);
        QVERIFY(knotenZuDn(m.tree1, neuDn));

        // The item pointer is kept, not the text, so the comparison after the refusal is about the
        // same node and not just one with an equal name.
        QTreeWidgetItem* vorher = knotenZuDn(m.tree1, neuDn);
        eingaben({name, QStringLiteral("doppelt")});
        m.OU_Anlegen();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        const QString text = m_s->meldungen->gezeigt.first().text;
        const QString anfang = QStringLiteral("OU ") + name + QStringLiteral(" konnte nicht angelegt werden:\r\n");
        // The server's reason follows the fixed beginning. Its wording is the server's own, so the
        // test only asks that something comes after.
        QVERIFY2(text.startsWith(anfang) && text.size() > anfang.size(), qPrintable(text));
        QCOMPARE(knotenZuDn(m.tree1, neuDn), vorher);
    }

    // The renamed node is keyed by the path the directory gives; the nodes
    // below follow; a clash is refused with the server's text.
    void umbenennen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString k7a = baumtest::anlegen(eigene.dn(), "organizationalUnit", QStringLiteral("OU=7a"));
        baumtest::anlegen(eigene.dn(), "organizationalUnit", QStringLiteral("OU=7d"));
        const QString login = eindeutig("bu");
        // The comma in "Meier\, Max" belongs to the name. A path rebuilt by cutting at the first
        // comma would break this child when its parent is renamed.
        const QString schueler = baumtest::anlegen(k7a, "user", QStringLiteral("CN=Meier\\, Max"), login);
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knotenZuDn(m.tree1, k7a);
        QVERIFY(k);
        const QString alt = schluessel(k);
        m.txtContainer->setText(alt);
        m_s->meldungen->antworten = {MB::AntwortYes};
        // The name is typed without "OU=" and without escapes. The DN must then contain "OU=7c\,
        // Förder", while the tree shows "OU=7c, Förder".
        eingaben({QStringLiteral("7c, Förder")});
        m.Objekt_Umbenennen();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        const QString neuDn = QStringLiteral("OU=7c\\, Förder,") + eigene.dn();
        QVERIFY(gibtEs(neuDn));
        QVERIFY(!gibtEs(k7a));
        QCOMPARE(k->text(0), QStringLiteral("OU=7c, Förder"));
        // Binding with the node's key shows that it leads to the renamed object, whatever server
        // part the key carries.
        AdsObjekt neu = AdsBinden(schluessel(k));
        QVERIFY2(neu.gueltig(), qPrintable(schluessel(k)));
        QCOMPARE(AdsDnSchluessel(neu.DistinguishedName()), AdsDnSchluessel(neuDn));
        // The field keeps the old key, which no longer names an object. That is why the second
        // rename sets it again from the node.
        QCOMPARE(m.txtContainer->text(), alt);
        QTreeWidgetItem* kind = knotenZuDn(m.tree1, AdsDnErstesRdn(schueler) + QLatin1Char(',') + neuDn);
        QVERIFY(kind);
        QVERIFY(AdsBinden(schluessel(kind)).gueltig());

        m.txtContainer->setText(schluessel(k));
        // Messages add up over the whole test. Without clearing, the count below would be 3: one
        // from the first rename and two from the second.
        m_s->meldungen->gezeigt.clear();
        m_s->meldungen->antworten = {MB::AntwortYes};
        eingaben({QStringLiteral("7d")});
        m.Objekt_Umbenennen();
        // The first message is the question answered with Yes, the second the refusal, because
        // OU=7d already exists beside the node.
        QCOMPARE(m_s->meldungen->gezeigt.size(), 2);
        QVERIFY(m_s->meldungen->gezeigt.last().text.contains(
            QStringLiteral("konnte nicht in 7d umbenannt werden")));
        QCOMPARE(k->text(0), QStringLiteral("OU=7c, Förder"));
        QVERIFY(gibtEs(neuDn));
    }

    // The content moves into the chosen OU; a child whose name is taken there
    // stays and is counted.
    void inhaltVerschieben()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString quelle = baumtest::anlegen(eigene.dn(), "organizationalUnit", QStringLiteral("OU=8a"));
        const QString ziel = baumtest::anlegen(eigene.dn(), "organizationalUnit", QStringLiteral("OU=8b"));
        // Of the three children Koch Anna and AG Chor can move; Lange Ben cannot, because the
        // target already has that name, so one object is reported. The two Lange Ben users need
        // different logins, since a login must be unique in the whole domain and a CN only in its
        // container.
        const QString eins =
            baumtest::anlegen(quelle, "user", QStringLiteral("CN=Koch Anna"), eindeutig("ka"));
        baumtest::anlegen(quelle, "organizationalUnit", QStringLiteral("OU=AG Chor"));
        baumtest::anlegen(quelle, "user", QStringLiteral("CN=Lange Ben"), eindeutig("lb"));
        baumtest::anlegen(ziel, "user", QStringLiteral("CN=Lange Ben"), eindeutig("lc"));
        frmMain& m = hauptfenster();
        m.txtContainer->setText(schluessel(knotenZuDn(m.tree1, quelle)));
        m_s->meldungen->antworten = {MB::AntwortYes};
        // Container_Verschieben does not return until the move is over, so the target has to be
        // chosen from a timer that fires while it runs.
        QTimer wecker;
        wecker.setInterval(10);
        // A tick does nothing until the picker is registered, visible and labelled for this
        // operation; the next tick tries again 10 ms later.
        connect(&wecker, &QTimer::timeout, &m, [&] {
            auto* p = qobject_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
            if (!p || !p->isVisible() || !p->lblInfo->text().startsWith(QStringLiteral("Containerinhalt:")))
                return;
            // Stopped before the field is written, so that no later tick chooses a second time.
            wecker.stop();
            // What a click on the target's node writes.
            QTreeWidgetItem* k = knotenZuDn(p->tree1, ziel);
            p->txtContainer->setText(k ? schluessel(k) : QStringLiteral("LDAP://") + ziel);
        });
        wecker.start();
        m.Container_Verschieben();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 2);
        QCOMPARE(m_s->meldungen->gezeigt.last().text,
                 QStringLiteral("Containerinhalt verschoben!\r\n1 Objekt konnte nicht verschoben werden."));
        QVERIFY(gibtEs(QStringLiteral("CN=Koch Anna,") + ziel));
        QVERIFY(gibtEs(QStringLiteral("OU=AG Chor,") + ziel));
        QVERIFY(gibtEs(QStringLiteral("CN=Lange Ben,") + quelle));
        // This is the user's old DN; that it is gone shows a move and not a copy.
        QVERIFY(!gibtEs(eins));
        QVERIFY(knotenZuDn(m.tree1, QStringLiteral("CN=Koch Anna,") + ziel));
    }

    // An OU with classes and pupils goes with everything below it.
    void loeschen()
    {
        TestOu eigene(QStringLiteral("baum"));
        QVERIFY2(eigene.ok(), qPrintable(eigene.fehler()));
        const QString jahrgang =
            baumtest::anlegen(eigene.dn(), "organizationalUnit", QStringLiteral("OU=Jahrgang 9"));
        const QString klasse = baumtest::anlegen(jahrgang, "organizationalUnit", QStringLiteral("OU=9a"));
        const QString schueler =
            baumtest::anlegen(klasse, "user", QStringLiteral("CN=Yilmaz Can"), eindeutig("yc"));
        frmMain& m = hauptfenster();
        QTreeWidgetItem* k = knotenZuDn(m.tree1, jahrgang);
        QVERIFY(k);
        m.tree1->setCurrentItem(k);
        m.txtContainer->setText(schluessel(k));
        m_s->meldungen->antworten = {MB::AntwortYes};
        m.Objekt_Loeschen();
        // The question is the only message: a deletion that works reports nothing more.
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QVERIFY(m_s->meldungen->gezeigt.first().text.startsWith(
            QStringLiteral("Wollen Sie die OU:\r\nOU=Jahrgang 9\r\n")));
        QVERIFY(!gibtEs(jahrgang));
        QVERIFY(!gibtEs(schueler));
        QVERIFY(!knotenZuDn(m.tree1, jahrgang));
        QVERIFY(!knotenZuDn(m.tree1, klasse));
        // The parent must survive, so the deletion starts at the chosen node and not above it.
        QVERIFY(gibtEs(eigene.dn()));
    }
};

QTEST_MAIN(TstBaumoperationenSamba)
#include "tst_baumoperationen_samba.moc"
