// The main window against the embedded domain: loading, the directory tree
// with its keys, texts and pictures, the counters, the tree file, the current
// container, the reload after another window changed the directory, and the
// tree reader the container picker shares.
#include "baumtest.h"

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/hauptbilder.h"
#include "app/hauptmenue.h"
#include "app/verzeichnisbaum.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace baumtest;

namespace {

// Every node of the tree, depth first, as "depth|text|picture key".
QStringList knotenListe(const QTreeWidget* baum)
{
    QStringList aus;
    std::function<void(const QTreeWidgetItem*, int)> gehen = [&](const QTreeWidgetItem* k, int tiefe) {
        aus << QStringLiteral("%1|%2|%3").arg(tiefe).arg(k->text(0), k->data(0, Baumrolle::Bild).toString());
        for (int i = 0; i < k->childCount(); ++i)
            gehen(k->child(i), tiefe + 1);
    };
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        gehen(baum->topLevelItem(i), 0);
    return aus;
}

} // namespace

class TestHauptfenster : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    // The tree: root with the domain's name, OUs before their users, every
    // class with its picture, containers opened and other classes not.
    void baumLaden()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString dn = domaenenDn();
        const QString schule = ou(dn, QStringLiteral("Schule"));
        const QString k5a = ou(schule, QStringLiteral("5a"));
        user(k5a, QStringLiteral("Anna Berg"), QStringLiteral("berg.anna"));
        ou(k5a, QStringLiteral("AG Robotik"));
        user(k5a, QStringLiteral("Ben Cramer"), QStringLiteral("cramer.ben"));
        ObjektAnlegen(schule, QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        ObjektAnlegen(schule, QStringLiteral("computer"), QStringLiteral("CN=PC01"), QStringLiteral("PC01$"));
        const QString box =
            ObjektAnlegen(schule, QStringLiteral("container"), QStringLiteral("CN=Ablage")).DistinguishedName();
        user(box, QStringLiteral("Gast"), QStringLiteral("gast01"));

        frmMain& m = hauptfenster();
        QCOMPARE(m.tree1->topLevelItemCount(), 1);
        QTreeWidgetItem* wurzel = m.tree1->topLevelItem(0);
        QCOMPARE(wurzel->data(0, Baumrolle::Schluessel).toString(), LdapPfad(dn));
        QCOMPARE(wurzel->text(0), Modul.Domaene);
        QVERIFY(!Modul.Domaene.isEmpty());
        QCOMPARE(wurzel->data(0, Baumrolle::Bild).toString(), QStringLiteral("Domaene"));
        QVERIFY(wurzel->isExpanded());
        QCOMPARE(Modul.DefaultNamingContext, LdapPfad(dn));

        QTreeWidgetItem* s = knoten(m.tree1, LdapPfad(schule));
        QVERIFY(s);
        QCOMPARE(knotenListe(m.tree1).mid(knotenListe(m.tree1).indexOf(QStringLiteral("1|OU=Schule|OUzu")), 10),
                 (QStringList{"1|OU=Schule|OUzu", "2|OU=5a|OUzu", "3|CN=Anna Berg|User", "3|OU=AG Robotik|OUzu",
                              "3|CN=Ben Cramer|User", "2|CN=Lehrer|Group", "2|CN=PC01|Computer",
                              "2|CN=Ablage|OUzu", "3|CN=Gast|User"}));
        // Every node's key is the ADsPath of its object.
        QTreeWidgetItem* anna = s->child(0)->child(0);
        QCOMPARE(anna->data(0, Baumrolle::Schluessel).toString(),
                 LdapPfad(QStringLiteral("CN=Anna Berg,OU=5a,") + schule));
        QVERIFY(!anna->icon(0).isNull());

        // The well-known containers are opened, the built-in domain is not.
        QVERIFY(knoten(m.tree1, LdapPfad(QStringLiteral("CN=Users,") + dn)));
        QTreeWidgetItem* builtin = knoten(m.tree1, LdapPfad(QStringLiteral("CN=Builtin,") + dn));
        QVERIFY(builtin);
        QCOMPARE(builtin->data(0, Baumrolle::Bild).toString(), QStringLiteral("OUzu"));
        QCOMPARE(builtin->childCount(), 0);

        // Counters, user count and the state of the window after the read.
        int user = 0;
        for (const QString& z : knotenListe(m.tree1))
            user += z.endsWith(QLatin1String("|User"));
        QCOMPARE(Modul.UserZaehler, user);
        QCOMPARE(int(Modul.ObjektZaehler), knotenAnzahl(m.tree1) - 1);
        QCOMPARE(Modul.Useranzahl, Modul.ObjektZaehler + 1);
        QCOMPARE(m.lblUseranzahl->text(), QString::number(user) + QStringLiteral(" User in Domäne"));
        QVERIFY(Modul.BaumGeladen);
        QVERIFY(!m.ProgressBar1->isVisible());
        QCOMPARE(m.lblAusgabe->text(), QString());
        QCOMPARE(m.txtContainer->text(), QString()); // the load never writes it
        QCOMPARE(m.lblAdmin->text(), QStringLiteral("Adminrechte o.k."));
        QVERIFY(!m.lblUsername->text().isEmpty());
    }

    // Names with commas, quotes, a leading "#" and characters outside
    // Latin-1: the text shows the name, the key binds the object again.
    void besondereNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Komma") << QStringLiteral("Meier, Max");
        QTest::newRow("Anführungszeichen") << QStringLiteral("Lena \"Leni\" O'Brien");
        QTest::newRow("Raute und Plus") << QStringLiteral("#1 A+B");
        QTest::newRow("außerhalb Latin-1") << QStringLiteral("Łukasz Ćwik 李");
        QTest::newRow("Umlaute") << QStringLiteral("Jürgen Öztürk-Weiß");
    }
    void besondereNamen()
    {
        QFETCH(QString, name);
        TestDomaene d;
        konfiguriert(d);
        const QString klasse = ou(domaenenDn(), QStringLiteral("7b, Gruppe 2"));
        const QString dn = user(klasse, name, QStringLiteral("sonder1"));
        frmMain& m = hauptfenster();
        QTreeWidgetItem* ouKnoten = knoten(m.tree1, LdapPfad(klasse));
        QVERIFY(ouKnoten);
        QCOMPARE(ouKnoten->text(0), QStringLiteral("OU=7b, Gruppe 2"));
        QCOMPARE(ouKnoten->childCount(), 1);
        QTreeWidgetItem* k = ouKnoten->child(0);
        QCOMPARE(k->text(0), QStringLiteral("CN=") + name);
        const QString schluessel = k->data(0, Baumrolle::Schluessel).toString();
        QCOMPARE(schluessel, LdapPfad(dn));
        AdsObjekt o = AdsBinden(schluessel);
        QVERIFY2(o.gueltig(), qPrintable(o.Fehlertext()));
        QCOMPARE(o.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("sonder1"));
    }

    // The tree file: one line per node, depth first, CR LF, Windows-1252.
    void baumdatei()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString dn = domaenenDn();
        const QString lehrer = ou(dn, QStringLiteral("Lehrkräfte"));
        user(lehrer, QStringLiteral("Jürgen Weiß"), QStringLiteral("weiss.j"));
        frmMain& m = hauptfenster();
        const QByteArray datei = d.ordner.lesen(QStringLiteral("Config/ad_objects.dat"));
        QVERIFY(!datei.isEmpty());
        QVERIFY(datei.endsWith("\r\n"));
        const QList<QByteArray> zeilen = datei.chopped(2).split('\n');
        QCOMPARE(zeilen.size(), knotenAnzahl(m.tree1));
        QVERIFY(zeilen.first().startsWith("\tLDAP://" + dn.toLatin1() + "\t" + Modul.Domaene.toLatin1() +
                                          "\tDomaene\t"));
        QVERIFY(zeilen.first().endsWith("\tTrue\tFalse\r")); // root expanded, not sorted
        const QByteArray ouZeile = ".\tLDAP://OU=Lehrkr\xe4" "fte," + dn.toLatin1() + "\tOU=Lehrkr\xe4" "fte\tOUzu\t";
        const QByteArray userZeile = "..\tLDAP://CN=J\xfcrgen Wei\xdf,OU=Lehrkr\xe4" "fte," + dn.toLatin1() +
                                     "\tCN=J\xfcrgen Wei\xdf\tUser\t";
        int ouIndex = -1;
        for (int z = 0; z < zeilen.size(); ++z)
            if (zeilen.at(z).startsWith(ouZeile))
                ouIndex = z;
        QVERIFY(ouIndex > 0);
        QVERIFY2(zeilen.value(ouIndex + 1).startsWith(userZeile), zeilen.value(ouIndex + 1).constData());
        QCOMPARE(zeilen.at(ouIndex).split('\t').size(), 12);
    }

    // A name that Windows-1252 cannot hold: the tree file is written as UTF-8
    // with its mark, so the name is kept.
    void baumdateiUnicode()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString klasse = ou(domaenenDn(), QStringLiteral("DaZ"));
        user(klasse, QStringLiteral("Łukasz Ćwik"), QStringLiteral("cwik.l"));
        hauptfenster();
        const QByteArray datei = d.ordner.lesen(QStringLiteral("Config/ad_objects.dat"));
        QVERIFY(datei.startsWith("\xEF\xBB\xBF"));
        QVERIFY(datei.contains(QStringLiteral("\tCN=Łukasz Ćwik\tUser\t").toUtf8()));
        QVERIFY(datei.contains("\r\n..\tLDAP://CN="));
    }

    // A domain that cannot be bound: message, empty tree, flags down, no first-start question.
    void domaeneNichtErreichbar()
    {
        TestDomaene d;
        Modul.Domaenencontroller = QStringLiteral("NIRGENDWO");
        Modul.UmgebungOK = true;
        frmMain& m = hauptfenster();
        QCOMPARE(m.tree1->topLevelItemCount(), 0);
        QVERIFY(!Modul.BaumGeladen);
        QVERIFY(!Modul.UmgebungOK);
        const auto& g = d.meldungen.gezeigt;
        QVERIFY(!g.isEmpty());
        QCOMPARE(g.last().text, QStringLiteral("Einstellungen überprüfen! - Domäne <") + Modul.Domaene +
                                    QStringLiteral("> nicht verfügbar"));
        QCOMPARE(g.last().stil, 0);
        QVERIFY(m.isVisible());
        QVERIFY(!QFile::exists(d.ordner.datei(QStringLiteral("Config/default.cfg"))));
    }

    // A second load in the same run keeps the tree it had and asks nothing.
    void zweitesLaden()
    {
        TestDomaene d;
        Modul.BaumGeladen = true;
        frmMain& m = hauptfenster();
        QCOMPARE(m.tree1->topLevelItemCount(), 0);
        QVERIFY(d.meldungen.gezeigt.isEmpty());
        QVERIFY(!QFile::exists(d.ordner.datei(QStringLiteral("Config/default.cfg"))));
        QVERIFY(!m.ProgressBar1->isVisible());
    }

    // Useranzahl below 3 becomes 500 as the progress maximum of the read;
    // the splash window shows the read while it is open.
    void fortschritt_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("maximum");
        QTest::newRow("0") << 0 << 500;
        QTest::newRow("2") << 2 << 500;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("120") << 120 << 120;
    }
    void fortschritt()
    {
        QFETCH(int, vorher);
        QFETCH(int, maximum);
        TestDomaene d;
        konfiguriert(d);
        Modul.Useranzahl = vorher;
        frmSplash& s = Form<frmSplash>();
        s.zeigen();
        hauptfenster();
        QCOMPARE(s.ProgressBar1->minimum(), 1);
        QCOMPARE(s.ProgressBar1->maximum(), maximum);
        QVERIFY(s.lblWarning->text().startsWith(QStringLiteral("Bitte Geduld ich lese ein ... ")));
    }

    // Clicking a node makes it the current container.
    void aktuellerContainer()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString klasse = ou(domaenenDn(), QStringLiteral("6c"));
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(klasse));
        QVERIFY(k);
        m.tree1->scrollToItem(k);
        QTest::mouseClick(m.tree1->viewport(), Qt::LeftButton, {}, m.tree1->visualItemRect(k).center());
        QCOMPARE(m.txtContainer->text(), LdapPfad(klasse));
        QVERIFY(m.txtContainer->isReadOnly());
    }

    // Another window changed the directory: the activation reads the tree
    // again, once.
    void neuLadenNachAenderung()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString klasse = ou(domaenenDn(), QStringLiteral("8a"));
        frmMain& m = hauptfenster();
        const int vorher = Modul.UserZaehler;
        const QString neu = user(klasse, QStringLiteral("Neu Zugang"), QStringLiteral("zugang.neu"));
        QVERIFY(!knoten(m.tree1, LdapPfad(neu)));

        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m, &aktiv); // nothing changed: no read
        QVERIFY(!knoten(m.tree1, LdapPfad(neu)));

        Modul.AD_Geaendert = true;
        QCoreApplication::sendEvent(&m, &aktiv);
        QVERIFY(knoten(m.tree1, LdapPfad(neu)));
        QVERIFY(!Modul.AD_Geaendert);
        QCOMPARE(Modul.UserZaehler, vorher + 1);
        QCOMPARE(m.lblUseranzahl->text(), QString::number(vorher + 1) + QStringLiteral(" User in Domäne"));
        QCOMPARE(m.tree1->topLevelItemCount(), 1);
        QVERIFY(m.windowTitle().endsWith(QString::number(vorher + 1) +
                                         QStringLiteral(" User im Active Directory gefunden!")));
        QVERIFY(DebuglogTexte().contains(QString::number(vorher + 1) + QStringLiteral(" User in Domäne")));
    }

    // The read yields to the message loop while it runs: a queued call is
    // served before the read ends, and no second read starts inside it.
    void leseGibtNach()
    {
        TestDomaene d;
        konfiguriert(d);
        const QString klasse = ou(domaenenDn(), QStringLiteral("9d"));
        for (int i = 0; i < 15; ++i)
            user(klasse, QStringLiteral("Schüler %1").arg(i), QStringLiteral("s9d%1").arg(i));
        frmMain& m = hauptfenster();
        bool waehrendDesLesens = false;
        int zweiteLesungen = 0;
        QTimer wecker;
        wecker.setInterval(0);
        connect(&wecker, &QTimer::timeout, &m, [&] {
            if (!m.liestBaum() || knotenAnzahl(m.tree1) < 2)
                return; // the reload lets the loop run once before it reads
            wecker.stop();
            waehrendDesLesens = true;
            const int vorher = knotenAnzahl(m.tree1);
            m.AD_NeuEinlesen(); // refused inside a read
            zweiteLesungen += knotenAnzahl(m.tree1) < vorher;
        });
        wecker.start();
        m.AD_NeuEinlesen();
        wecker.stop();
        QVERIFY(waehrendDesLesens); // served while nodes were being added
        QCOMPARE(zweiteLesungen, 0);
        QVERIFY(knoten(m.tree1, LdapPfad(klasse)));
    }

    // Esc asks the long runs to stop and leaves the window open.
    void escape()
    {
        TestDomaene d;
        konfiguriert(d);
        frmMain& m = hauptfenster();
        Modul.AbbruchGewuenscht = false;
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(Modul.AbbruchGewuenscht);
        QVERIFY(m.isVisible());
        QVERIFY(FormGeladen(QStringLiteral("frmMain")));
    }

    // First start: a configuration file without its header makes one and
    // offers the setup wizard; a configured program asks nothing.
    void ersterStart_data()
    {
        QTest::addColumn<QByteArray>("kopf");
        QTest::addColumn<bool>("erster");
        QTest::newRow("keine Datei") << QByteArray() << true;
        QTest::newRow("ohne Kopf") << QByteArray("Irgendwas\r\n") << true;
        QTest::newRow("Kopf irgendwo") << QByteArray("Import Konfigurationsdatei vom 1.1.\r\n") << false;
    }
    void ersterStart()
    {
        QFETCH(QByteArray, kopf);
        QFETCH(bool, erster);
        TestDomaene d;
        if (!kopf.isEmpty())
            d.ordner.schreiben(QStringLiteral("Config/default.cfg"), kopf);
        d.meldungen.antworten = {MB::AntwortNo};
        hauptfenster();
        QCOMPARE(Modul.ErsterStart, erster);
        bool gefragt = false;
        for (const auto& g : d.meldungen.gezeigt)
            if (g.titel == QStringLiteral("Erster Start - Grundeinstellungen vornehmen")) {
                gefragt = true;
                QCOMPARE(g.text, QStringLiteral("Sie starten den Kavrilon zum ersten Mal. Soll der "
                                                "Einrichtungsassistent geöffnet werden?"));
                QCOMPARE(g.stil, 36);
            }
        QCOMPARE(gefragt, erster);
        if (erster)
            QVERIFY(QFile::exists(d.ordner.datei(QStringLiteral("Config/default.cfg"))));
    }

    // A double click on the version date shows version and build date from
    // the user's program settings.
    void versionsbox()
    {
        TestDomaene d;
        konfiguriert(d);
        {
            QSettings s(d.ordner.datei(QStringLiteral("Kavrilon.ini")), QSettings::IniFormat);
            s.setValue(QStringLiteral("Version/Versionsnummer"), QStringLiteral("23.1.0"));
        }
        frmMain& m = hauptfenster();
        d.meldungen.gezeigt.clear();
        QTest::mouseDClick(m.lblDatum, Qt::LeftButton);
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt.first().text, QStringLiteral("Version: 23.1.0\r\nErstellt: "));
    }

    // Unloading the main window unloads every other window.
    void entladen()
    {
        TestDomaene d;
        konfiguriert(d);
        frmMain& m = hauptfenster();
        Form<frmSplash>();
        QVERIFY(FormGeladen(QStringLiteral("frmSplash")));
        m.close();
        QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
        QVERIFY(!FormGeladen(QStringLiteral("frmMain")));
    }

    // The reader alone, as the picker uses it: no user count, no yield, the
    // counter raised per object, known keys kept.
    void leserAllein()
    {
        TestDomaene d;
        const QString dn = domaenenDn();
        const QString klasse = ou(dn, QStringLiteral("10d"));
        for (int i = 0; i < 23; ++i)
            user(klasse, QStringLiteral("S %1").arg(i), QStringLiteral("s10d%1").arg(i));
        QTreeWidget baum;
        Modul.UserZaehler = 0;
        Modul.ObjektZaehler = 0;
        int nachgegeben = 0;
        {
            Verzeichnisbaum leser(&baum);
            leser.userZaehlen = false;
            leser.wurzelAnlegen(LdapPfad(dn), QStringLiteral("SCHULE"), QStringLiteral("Domaene"));
            leser.zwischendurch = [&] { ++nachgegeben; };
            leser.ContainerToTree(LdapPfad(klasse), LdapPfad(dn));
        }
        QCOMPARE(baum.topLevelItem(0)->childCount(), 23);
        QCOMPARE(Modul.UserZaehler, 0);
        QCOMPARE(int(Modul.ObjektZaehler), 23);
        QCOMPARE(nachgegeben, 2); // after the 11th and the 22nd node
        // A second read into the same tree adds only what is new.
        user(klasse, QStringLiteral("S neu"), QStringLiteral("s10dneu"));
        Verzeichnisbaum wieder(&baum);
        wieder.ContainerToTree(LdapPfad(klasse), LdapPfad(dn));
        QCOMPARE(baum.topLevelItem(0)->childCount(), 24);
        QCOMPARE(Modul.UserZaehler, 24); // every user seen counts, known or new
        // A container that cannot be bound adds nothing.
        wieder.ContainerToTree(LdapPfad(QStringLiteral("OU=Fehlt,") + dn), LdapPfad(dn));
        QCOMPARE(baum.topLevelItem(0)->childCount(), 24);
    }

    void zaehlerGrenze()
    {
        int u = 32766;
        BaumZaehlerErhoehen(u);
        BaumZaehlerErhoehen(u);
        QCOMPARE(u, 32767);
        qint16 o = 32767;
        BaumZaehlerErhoehen(o);
        QCOMPARE(int(o), 32767);
    }

    void bilder_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("user") << "user" << "User" << false;
        QTest::newRow("organizationalUnit") << "organizationalUnit" << "OUzu" << true;
        QTest::newRow("container") << "container" << "OUzu" << true;
        QTest::newRow("computer") << "computer" << "Computer" << false;
        QTest::newRow("group") << "group" << "Group" << false;
        QTest::newRow("contact") << "contact" << "OUzu" << false;
        QTest::newRow("builtinDomain") << "builtinDomain" << "OUzu" << false;
        QTest::newRow("Groß/klein zählt") << "User" << "OUzu" << false;
    }
    void bilder()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, bild);
        QFETCH(bool, geoeffnet);
        QCOMPARE(BaumBildSchluessel(klasse), bild);
        QCOMPARE(BaumKlasseOeffnen(klasse), geoeffnet);
        QVERIFY(!BaumBild(bild).isNull());
    }
};

QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
