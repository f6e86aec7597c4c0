// The main window's outlook bar, tree events and tree operations against the
// embedded domain: every (group, item) pair of the bar, the online update,
// click, double click and right click per class, the developer check, and the
// creation, search, deletion, standard container, rename, class move and
// content move with their refusals, cancels and clashes; the reload.
#include "baumtest.h"

#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmInputbox.h"
#include "app/frmMain.h"
#include "app/hauptmenue.h"
#include "app/outbar.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using namespace baumtest;

namespace {

// A stand-in for the windows of other folders, with the controls the main
// window writes.
class frmAttrappe : public Fenster {
    Q_OBJECT
public:
    // The controls carry object names because text() finds them through findChild, by type and
    // name. A control added here without a name would be unreachable that way.
    frmAttrappe()
    {
        for (const char* n : {"txtContainer", "txtUserOU", "txtUserADsPath"}) {
            auto* f = new QLineEdit(this);
            f->setObjectName(QString::fromLatin1(n));
        }
        for (const char* n : {"lblInfo", "lblObjekt", "lblHeader"}) {
            auto* l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(n));
        }
        // The lambda copies the pointer n, not the text; that holds after the loop because n
        // points to a string literal, which lives as long as the program.
        for (const char* n : {"cmdSpeichern", "cmdUebernehmen"}) {
            auto* k = new QPushButton(this);
            k->setObjectName(QString::fromLatin1(n));
            connect(k, &QPushButton::clicked, this, [this, n] { geklickt << QString::fromLatin1(n); });
        }
        // The first page added to a QTabWidget becomes current, so a fresh window stands on index
        // 0. The outbar test moves it to 1 beforehand to see the bar set it back.
        sevTabStrip1 = new QTabWidget(this);
        sevTabStrip1->setObjectName(QStringLiteral("sevTabStrip1"));
        sevTabStrip1->addTab(new QWidget, QStringLiteral("&Pfade"));
        sevTabStrip1->addTab(new QWidget, QStringLiteral("&Optionen"));
    }
    // Tries a line edit, then a label, then a button of that name. A name without a control gives
    // the same empty string as an empty control, so a comparison with an empty text does not prove
    // that the control exists.
    QString text(const char* name) const
    {
        if (auto* f = findChild<QLineEdit*>(QLatin1String(name)))
            return f->text();
        if (auto* l = findChild<QLabel*>(QLatin1String(name)))
            return l->text();
        if (auto* k = findChild<QPushButton*>(QLatin1String(name)))
            return k->text();
        return {};
    }
    // The class-OU picker's opener: its calls as "path|editor".
    Q_INVOKABLE void oeffnen(const QString& pfad, bool ausEditor)
    {
        // Being Q_INVOKABLE, the method can be called by name through the meta object. A path X
        // opened with ausEditor false is recorded as "X|0", the form userVersetzen compares with.
        geoeffnet << pfad + u'|' + (ausEditor ? u'1' : u'0');
    }
    QTabWidget* sevTabStrip1;
    // Names of the clicked buttons in click order. Comparing the whole list therefore also checks
    // that a button was clicked once and no other with it.
    QStringList geklickt;
    QStringList geoeffnet;
};

// The list is a function-local static handed out by reference, so attrappeEintragen and cleanup
// work on the same object across the test slots.
QStringList& eingetrageneAttrappen()
{
    static QStringList namen;
    return namen;
}

void attrappeEintragen(const QString& name)
{
    FensterartEintragen(name, [] { return new frmAttrappe; });
    eingetrageneAttrappen() << name;
}

frmAttrappe* attrappe(const QString& name)
{
    return qobject_cast<frmAttrappe*>(FensterRegister::finden(name));
}

// The embedded domain, whose root DSE can be switched off and which records
// the server parts it was asked with.
class SchaltbaresBackend : public AdsEingebettet {
public:
    // Starts as true so that the main window can read its tree first; neuEinlesen switches it just
    // before the reload.
    bool erreichbar = true;
    QStringList rootDseServer;
    AdsFehler rootDse(const QString& server, AdsAttributliste& aus) override
    {
        // The server is noted before the reachability check, so a refused call is recorded too.
        // neuEinlesen relies on this when it checks the first server of a failed reload.
        rootDseServer << server;
        if (!erreichbar)
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsEingebettet::rootDse(server, aus);
    }
};

QPoint mitte(QTreeWidget* baum, QTreeWidgetItem* k)
{
    // Scrolling has to come first: visualItemRect is in viewport coordinates, and the centre of a
    // node out of sight would lie where a click cannot hit it. scrollToItem also expands collapsed
    // parents, so a node in a closed branch gets a usable rectangle.
    baum->scrollToItem(k);
    return baum->visualItemRect(k).center();
}

// A left click on the node of that DN, as the user does it.
void klicken(frmMain& m, const QString& dn)
{
    // A failed check here returns from this helper, not from the calling slot, though the failure
    // is recorded for that slot. The last check makes each click also prove that the field took
    // over the path of the node.
    QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(dn));
    QVERIFY2(k, qPrintable(dn));
    QTest::mouseClick(m.tree1->viewport(), Qt::LeftButton, {}, mitte(m.tree1, k));
    QCOMPARE(m.txtContainer->text(), LdapPfad(dn));
}

// The name of the popup menu a right click over that node opens ("" for none); the menu is closed again.
QString rechtsKlick(frmMain& m, const QString& dn)
{
    QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(dn));
    // A missing node gives a text of its own, because the empty string already means that no menu
    // opened.
    if (!k)
        return QStringLiteral("kein Knoten");
    QTest::mouseClick(m.tree1->viewport(), Qt::RightButton, {}, mitte(m.tree1, k));
    // The popup is looked up after the click has returned, so the menu must be shown without
    // blocking until it is closed.
    QWidget* p = QApplication::activePopupWidget();
    // The name is read before the menu is closed, so it does not depend on the menu living on
    // after close.
    const QString name = p ? p->objectName() : QString();
    if (p)
        p->close();
    return name;
}

// Gives the texts of the shown messages in order. Comparing the whole list also fixes their
// number, so an extra message fails the check.
QStringList texte(const MeldungsSkript& s)
{
    QStringList aus;
    for (const auto& g : s.gezeigt)
        aus << g.text;
    return aus;
}

QStringList kinderDns(const QString& dn)
{
    // Collects the direct children, not the whole subtree. The tests take the list before and
    // after an operation and compare both, which shows additions, losses and renames at once.
    QStringList aus;
    AdsObjekt o = AdsBinden(LdapPfad(dn));
    for (const AdsObjekt& k : o.Kinder())
        aus << k.DistinguishedName();
    // Clears the directory's error state, so that an error left by the binding or the listing is
    // not taken for one of the operation tested next.
    AdsFehlerLoeschen();
    return aus;
}

// Every window name the outlook bar opens.
QStringList outbarFenster()
{
    return {"frmImport",
            "frmUserAuswahlExport",
            "frmUser",
            "frmAutogenerierung",
            "frmGruppenAnlegen",
            "frmGruppenImportieren",
            "frmGruppenExportieren",
            "frmEinzelrechner",
            "frmAutogenerierungPCs",
            "frmExportOUs",
            "frmEinrichtungSchritt1",
            "frmVersetzungAssistent01",
            "frmLoginskriptSchritt01",
            "frmSammel_Anmeldezeiten",
            "frmSammel_Diskquota",
            "frmSammel_Office365",
            "frmSammel_Gruppen",
            "frmSammel_Konten",
            "frmSammel_Loginskript",
            "frmSammel_Mandatory",
            "frmSammel_Passwort",
            "frmSammel_PfadProfile",
            "frmSammel_PfadHomes",
            "frmSammel_Klassentausch",
            "frmSammel_Besitzordner",
            "frmSammel_Terminalserver",
            "frmSammel_Workstations",
            "frmSammel_Anzeigename",
            "frmSammel_RechteHomes",
            "frmSammel_AdminPasswort",
            "frmSammel_Hauptbenutzer",
            "frmRemote_Shutdown",
            "frmSammel_ProfileLoeschen",
            "frmEinstellungen"};
}

// A small school: two class OUs with pupils, a group and a computer.
struct Schule {
    QString root, schueler, k7a, k7b, meier, schmidt, gruppe, rechner, users, administrator;
    // Needs a living test domain and has to run before the main window reads the tree, otherwise
    // the nodes are missing there. Containers are created before their contents, since each call
    // takes the name of its parent.
    Schule()
    {
        root = domaenenDn();
        schueler = ou(root, QStringLiteral("Schüler"));
        k7a = ou(schueler, QStringLiteral("7a"));
        k7b = ou(schueler, QStringLiteral("7b"));
        // The comma in the name is deliberate test data: in the distinguished name it stands
        // escaped, as CN=Meier\, Max, while tree and messages show it plain. The tests on this
        // user thereby cover the escaping as well.
        meier = user(k7a, QStringLiteral("Meier, Max"), QStringLiteral("max.meier"));
        schmidt = user(k7a, QStringLiteral("Schmidt Lea"), QStringLiteral("lea.schmidt"));
        user(k7b, QStringLiteral("Yilmaz Can"), QStringLiteral("can.yilmaz"));
        gruppe = anlegen(schueler, "group", QStringLiteral("CN=G_7a"), QStringLiteral("G_7a"));
        // Account names of computers end in a dollar sign, so the common name and the account name
        // differ here, unlike those of the group above.
        rechner = anlegen(schueler, "computer", QStringLiteral("CN=PC-R101"), QStringLiteral("PC-R101$"));
        // This container is not created but named: the domain brings it along. It is a CN
        // container and no OU, which the move and popup tests need as a counterexample.
        users = QStringLiteral("CN=Users,") + root;
        administrator = QStringLiteral("CN=Administrator,CN=Users,") + root;
    }
};

} // namespace

// The slots share the window register, the command environment and Modul, all of which outlive a
// slot. Most slots therefore follow one order: test domain, configuration, school, then main
// window, because hauptfenster already delivers the tree that was read. Qt Test runs the slots in
// the order of their declaration.
class TestBaumoperationen : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        for (const QString& name : std::as_const(eingetrageneAttrappen()))
            FensterartEintragen(name, {});
        eingetrageneAttrappen().clear();
    }

    // ------------------------------------------------------------ outlook bar

    // Eight groups in bar order, group 1 open, the items with their captions.
    void outbarAufbau()
    {
        TestDomaene d;
        frmMain& m = Form<frmMain>();
        QVERIFY(m.OutBar1);
        QCOMPARE(m.OutBar1->objectName(), QStringLiteral("OutBar1"));
        QCOMPARE(m.OutBar1->count(), 8);
        const QStringList gruppen = {"User",           "Gruppen", "Rechner", "OUs", "Assistenten",
                                     "Sammeländerung", "Remote",  "Setup"};
        // The pages count from 0, whereas Eintrag counts groups and items from 1: itemText(0) is
        // "User" and its first item is Eintrag(1, 1).
        for (int i = 0; i < 8; ++i)
            QCOMPARE(m.OutBar1->itemText(i), gruppen.at(i));
        QCOMPARE(m.OutBar1->currentIndex(), 0);
        // The groups hold 4, 3, 4, 3, 3, 16, 4 and 3 items, together 40; outbar_data has one row
        // for each of them.
        QCOMPARE(OutbarEintraege().size(), 40);
        QVERIFY(m.OutBar1->itemToolTip(0).contains(QStringLiteral("Menü User")));
        QVERIFY(m.OutBar1->itemToolTip(7).isEmpty());
        QCOMPARE(m.OutBar1->Eintrag(1, 1)->toolTip(), QStringLiteral("User aus einer Textdatei importieren"));
        QCOMPARE(m.OutBar1->Eintrag(8, 3)->text(), QStringLiteral("Online-Update"));
        QCOMPARE(m.OutBar1->Eintrag(6, 16)->text(), QStringLiteral("Rechte Homedirectory"));
        QCOMPARE(m.OutBar1->Eintrag(6, 1)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(m.OutBar1->Eintrag(1, 1)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // A pair behind the last item of a group gives null. Groups 5 and 8 have three items each,
        // so item 4 does not exist.
        QVERIFY(!m.OutBar1->Eintrag(5, 4));
        QVERIFY(!m.OutBar1->Eintrag(8, 4));
        // Before their folders enter them, the window items are disabled and do nothing.
        QVERIFY(!m.OutBar1->Eintrag(2, 1)->isEnabled());
        // The handler is called directly, since a click on a disabled button does nothing in Qt
        // and would leave the handler itself untested.
        m.OutBar1_ItemClick(2, 1);
        QVERIFY(!FormGeladen(QStringLiteral("frmGruppenAnlegen")));
        // These three items need no window of another folder: they show a message, create an OU or
        // start the update. So they are enabled from the start.
        QVERIFY(m.OutBar1->Eintrag(3, 3)->isEnabled());
        QVERIFY(m.OutBar1->Eintrag(4, 1)->isEnabled());
        QVERIFY(m.OutBar1->Eintrag(8, 3)->isEnabled());
    }

    // Every entry of every group stands whole beside the group's scroll bar.
    void outbarEintraegeGanz()
    {
        TestDomaene d;
        frmMain& m = Form<frmMain>();
        m.resize(1000, 500);
        m.show();
        for (int g = 0; g < m.OutBar1->count(); ++g) {
            m.OutBar1->setCurrentIndex(g);
            // The page change takes effect in the layout through events; without this the width
            // read below could still be that of the hidden page.
            QCoreApplication::processEvents();
            auto* flaeche = qobject_cast<QScrollArea*>(m.OutBar1->widget(g));
            QVERIFY(flaeche);
            // The width of the scroll bar is taken off even where the group is short enough to
            // need none, so the limit is the same strict one for each group.
            const int platz = flaeche->width() - flaeche->verticalScrollBar()->sizeHint().width();
            for (const QToolButton* k : flaeche->findChildren<QToolButton*>())
                QVERIFY2(k->sizeHint().width() <= platz, qPrintable(k->text()));
        }
    }

    // Every (group, item) pair, and pairs outside the table.
    void outbar_data()
    {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("erwartet"); // window name, "meldung", "ou", "update" or "nichts"
        // Names the row after the pair, for example "6.16", so a failure points at the group and
        // the item. The third value is either a window name or one of the words by which the test
        // picks its branch.
        auto zeile = [](int g, int e, const QString& erwartet) {
            QTest::addRow("%d.%d", g, e) << g << e << erwartet;
        };
        zeile(1, 1, "frmImport");
        zeile(1, 2, "frmUserAuswahlExport");
        zeile(1, 3, "frmUser");
        zeile(1, 4, "frmAutogenerierung");
        zeile(2, 1, "frmGruppenAnlegen");
        zeile(2, 2, "frmGruppenImportieren");
        zeile(2, 3, "frmGruppenExportieren");
        zeile(3, 1, "frmEinzelrechner");
        zeile(3, 2, "frmAutogenerierungPCs");
        zeile(3, 3, "meldung");
        zeile(3, 4, "meldung");
        zeile(4, 1, "ou");
        zeile(4, 2, "meldung");
        zeile(4, 3, "frmExportOUs");
        zeile(5, 1, "frmEinrichtungSchritt1");
        zeile(5, 2, "frmVersetzungAssistent01");
        zeile(5, 3, "frmLoginskriptSchritt01");
        const QStringList sammel = {"Anmeldezeiten", "Diskquota",     "Office365",      "Gruppen",
                                    "Konten",        "Loginskript",   "Mandatory",      "Passwort",
                                    "PfadProfile",   "PfadHomes",     "Klassentausch",  "Besitzordner",
                                    "Terminalserver", "Workstations", "Anzeigename",    "RechteHomes"};
        // The loop index starts at 0 and the items at 1: "Anmeldezeiten" becomes 6.1, and the
        // sixteenth name, "RechteHomes", becomes 6.16 with the window frmSammel_RechteHomes.
        for (int i = 0; i < sammel.size(); ++i)
            zeile(6, i + 1, QStringLiteral("frmSammel_") + sammel.at(i));
        zeile(7, 1, "frmSammel_AdminPasswort");
        zeile(7, 2, "frmSammel_Hauptbenutzer");
        zeile(7, 3, "frmRemote_Shutdown");
        zeile(7, 4, "frmSammel_ProfileLoeschen");
        zeile(8, 1, "frmEinstellungen");
        zeile(8, 2, "frmEinrichtungSchritt1");
        zeile(8, 3, "update");
        // Covers the edges: group and item 0, the item just behind the end of groups 1, 5 and 8,
        // and a ninth group.
        for (const auto& [g, e] : QList<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 5}, {5, 4}, {8, 4}, {9, 1}})
            zeile(g, e, "nichts");
    }
    void outbar()
    {
        QFETCH(int, gruppe);
        QFETCH(int, eintrag);
        QFETCH(QString, erwartet);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        for (const QString& f : outbarFenster())
            attrappeEintragen(f);
        frmMain& m = hauptfenster();
        // Brings the enabled state of the items in line with the windows entered by now; a button
        // left disabled would fail the check before the click.
        m.BefehleAktualisieren();
        // A node is selected; windows opened by the bar do not get it.
        klicken(m, s.k7a);
        // Emptied so that the check after the click shows that the bar does not enter itself as
        // the calling form.
        Modul.AufrufendesFormular.clear();
        if (erwartet == u"frmImport") {
            auto* imp = qobject_cast<frmAttrappe*>(FensterHolen(erwartet));
            imp->sevTabStrip1->setCurrentIndex(1);
        }
        // Drops the messages shown while the window was opened, so the counts below belong to the
        // click alone. The queued No is for the update question, which would otherwise close the
        // windows.
        d.meldungen.gezeigt.clear();
        d.meldungen.antworten = {MB::AntwortNo};
        const int knotenVorher = knotenAnzahl(m.tree1);
        // Set up before the click, because the click returns only when the prompt has been dealt
        // with.
        if (erwartet == u"ou")
            eingaben({QStringLiteral("<Abbruch>")});

        // A pair without a button must be one of the "nichts" rows. It is then given to the
        // handler directly, which has to ignore numbers outside the table.
        if (QToolButton* k = m.OutBar1->Eintrag(gruppe, eintrag)) {
            QVERIFY(k->isEnabled());
            k->click();
        } else {
            QCOMPARE(erwartet, QStringLiteral("nichts"));
            m.OutBar1_ItemClick(gruppe, eintrag);
        }

        QVERIFY(m.isVisible());
        const QStringList gezeigt = texte(d.meldungen);
        if (erwartet.startsWith(u"frm")) {
            frmAttrappe* w = attrappe(erwartet);
            QVERIFY(w);
            // The window must be visible, not modal and without a parent, so it stands beside the
            // main window on its own. Its container field stays empty although 7a is selected.
            QVERIFY(w->isVisible());
            QVERIFY(!w->isModal());
            QVERIFY(!w->parentWidget());
            QCOMPARE(w->text("txtContainer"), QString());
            QCOMPARE(Modul.AufrufendesFormular, QString());
            QVERIFY(gezeigt.isEmpty());
            if (erwartet == u"frmImport")
                QCOMPARE(w->sevTabStrip1->currentIndex(), 0);
        } else if (erwartet == u"meldung") {
            // The placeholder entries show a plain message with neither style nor title. The node
            // count taken before the click shows that the tree was left alone.
            QCOMPARE(gezeigt, QStringList{QStringLiteral("Noch nicht implementiert!")});
            QCOMPARE(d.meldungen.gezeigt.first().stil, 0);
            QCOMPARE(d.meldungen.gezeigt.first().titel, QString());
            QCOMPARE(knotenAnzahl(m.tree1), knotenVorher);
        } else if (erwartet == u"ou") {
            // The new-OU operation on the selected node: its first prompt, cancelled.
            QCOMPARE(gezeigt, QStringList{QStringLiteral("Anlage OU abgebrochen!")});
        } else if (erwartet == u"update") {
            QCOMPARE(d.meldungen.gezeigt.size(), 1);
            QCOMPARE(d.meldungen.gezeigt.first().titel,
                     QStringLiteral("Kavrilon 2023 beenden und Online-Update starten"));
            QCOMPARE(d.meldungen.gezeigt.first().stil, 36);
            // After the No the main window has to be still loaded; the Yes is left to
            // onlineUpdate.
            QVERIFY(FormGeladen(QStringLiteral("frmMain")));
        } else {
            QVERIFY(gezeigt.isEmpty());
            for (const QString& f : outbarFenster())
                QVERIFY2(!FensterRegister::finden(f), qPrintable(f));
        }
    }

    // 5.1 and 8.2 open the same wizard once.
    void outbarAssistentEinmal()
    {
        TestDomaene d;
        attrappeEintragen(QStringLiteral("frmEinrichtungSchritt1"));
        frmMain& m = Form<frmMain>();
        m.BefehleAktualisieren();
        m.OutBar1->Eintrag(5, 1)->click();
        m.OutBar1->Eintrag(8, 2)->click();
        int anzahl = 0;
        // Each comparison adds 0 or 1, so the sum counts the loaded windows of that name. Two
        // clicks must still give 1: the second one finds the window of the first.
        for (QWidget* w : FensterRegister::geladene())
            anzahl += w->objectName() == u"frmEinrichtungSchritt1";
        QCOMPARE(anzahl, 1);
    }

    // ------------------------------------------------------------ tree events

    // Click, double click and right click by class: the user editor only for
    // users, the popup of the class (none for container, group, computer).
    void mausereignisse_data()
    {
        QTest::addColumn<QString>("welches");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("editor");
        QTest::newRow("user") << "meier" << "MenuPopUpUser" << true;
        QTest::newRow("OU") << "k7a" << "MenuPopUpOU" << false;
        QTest::newRow("Domäne") << "root" << "MenuPopUpDomain" << false;
        QTest::newRow("container") << "users" << "" << false;
        QTest::newRow("group") << "gruppe" << "" << false;
        QTest::newRow("computer") << "rechner" << "" << false;
    }
    void mausereignisse()
    {
        QFETCH(QString, welches);
        QFETCH(QString, popup);
        QFETCH(bool, editor);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        // Turns the word of the row into a distinguished name here, because the data function runs
        // before this slot has built its domain.
        const QHash<QString, QString> dns = {{"meier", s.meier},   {"k7a", s.k7a},       {"root", s.root},
                                             {"users", s.users},   {"gruppe", s.gruppe}, {"rechner", s.rechner}};
        const QString dn = dns.value(welches);
        attrappeEintragen(QStringLiteral("frmUserEditieren"));
        frmMain& m = hauptfenster();
        // The clicks go to positions in the viewport and open a popup, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // Opens the OU so that its children are in reach. The 7a level below it is opened for the
        // user by scrollToItem in mitte. The root needs nothing, being the top node.
        if (welches != u"root")
            knoten(m.tree1, LdapPfad(s.schueler))->setExpanded(true);

        // The order matters: the single click selects and must not open the editor, the right
        // click must leave the selection alone, and then the double click follows on the same
        // node.
        klicken(m, dn);
        QVERIFY(!FormGeladen(QStringLiteral("frmUserEditieren")));
        QCOMPARE(rechtsKlick(m, dn), popup);
        QCOMPARE(m.txtContainer->text(), LdapPfad(dn));

        QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(dn));
        // The position is worked out again, since the steps before may have scrolled the tree.
        QTest::mouseDClick(m.tree1->viewport(), Qt::LeftButton, {}, mitte(m.tree1, k));
        QCOMPARE(FormGeladen(QStringLiteral("frmUserEditieren")), editor);
        if (editor)
            QVERIFY(FensterRegister::finden(QStringLiteral("frmUserEditieren"))->isVisible());
        QCOMPARE(m.txtContainer->text(), LdapPfad(dn));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    // The right click over another node shows the menu of the selected one
    // and leaves the selection as it was.
    void rechtsKlickAufAnderenKnoten()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        klicken(m, s.meier);
        // The pupil is selected and the pointer is over 7b, an OU: the user menu has to come, not
        // that of the OU.
        QCOMPARE(rechtsKlick(m, s.k7b), QStringLiteral("MenuPopUpUser"));
        QCOMPARE(m.txtContainer->text(), LdapPfad(s.meier));
        QCOMPARE(m.tree1->currentItem(), knoten(m.tree1, LdapPfad(s.meier)));
        // An entry of the popup runs through the dispatcher with the selected node.
        klicken(m, s.k7b);
        QCOMPARE(rechtsKlick(m, s.meier), QStringLiteral("MenuPopUpOU"));
        QSignalSpy spy(&m, &frmMain::befehlGewaehlt);
        // The No ends the renaming at its question, so the domain stays unchanged and no prompt
        // opens.
        d.meldungen.antworten = {MB::AntwortNo};
        // actions() counts from 0, so this is the second entry. The question must then name 7b,
        // the selected node, and not the pupil over whom the menu was opened.
        m.Popup(QStringLiteral("MenuPopUpOU"))->actions().at(1)->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("ou_umbenennen"));
        QCOMPARE(d.meldungen.gezeigt.first().text, QStringLiteral("Wollen Sie das Objekt 7b wirklich umbenennen?"));
    }

    // A node whose object is gone: no editor, no menu; the field holds its key.
    void geloeschterKnoten()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        attrappeEintragen(QStringLiteral("frmUserEditieren"));
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        klicken(m, s.meier);
        AdsObjekt eltern = AdsBinden(LdapPfad(s.k7a));
        // Deletes the object past the main window, so its node stays in the tree while binding to
        // its path no longer works.
        QVERIFY(eltern.Delete(QStringLiteral("user"), AdsDnErstesRdn(s.meier)));
        // Emptied so that the path found afterwards was written by the right click and is not left
        // over from the click before.
        m.txtContainer->clear();
        QCOMPARE(rechtsKlick(m, s.meier), QString());
        QCOMPARE(m.txtContainer->text(), LdapPfad(s.meier));
        QTest::mouseDClick(m.tree1->viewport(), Qt::LeftButton, {}, mitte(m.tree1, knoten(m.tree1, LdapPfad(s.meier))));
        QVERIFY(!FormGeladen(QStringLiteral("frmUserEditieren")));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    // A double click on the current-container field shows its domain part
    // and the class names read both ways.
    void entwicklerpruefung()
    {
        TestDomaene d;
        frmMain& m = Form<frmMain>();
        // The escaped comma belongs to the name and must not split it. So the first message gives
        // the containers without user and domain, the second the whole first part CN=Meier\, Max,
        // and the third the bare class name 7a.
        m.txtContainer->setText(QStringLiteral("LDAP://CN=Meier\\, Max,OU=7a,OU=Schüler,DC=schule,DC=local"));
        QTest::mouseDClick(m.txtContainer, Qt::LeftButton);
        QCOMPARE(texte(d.meldungen), (QStringList{QStringLiteral("OU=7a,OU=Schüler"), QStringLiteral("CN=Meier\\, Max"),
                                                  QStringLiteral("7a")}));
        for (const auto& g : d.meldungen.gezeigt) {
            QCOMPARE(g.stil, 0);
            QCOMPARE(g.titel, QString());
        }
    }

    // ------------------------------------------------------------ operations

    // Each operation first wants a selection.
    void leereAuswahl_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        const QString objekt = QStringLiteral("Bitte erst das gewünschte Objekt im Baum anklicken!");
        const QString kein = QStringLiteral("Kein Objekt angewählt!");
        QTest::newRow("OU_Anlegen") << "OU_Anlegen" << "Bitte erst den gewünschten Platz(OU) im Baum anklicken!"
                                    << kein;
        QTest::newRow("Objekt_Loeschen") << "Objekt_Loeschen" << objekt << kein;
        QTest::newRow("Objekt_Umbenennen") << "Objekt_Umbenennen" << objekt << kein;
        QTest::newRow("Container_Verschieben") << "Container_Verschieben" << objekt << kein;
        QTest::newRow("StandardcontainerSetzen")
            << "StandardcontainerSetzen" << "Bitte erst das gewünschte Containerobjekt im Baum anklicken!" << kein;
        QTest::newRow("User_Versetzen") << "User_Versetzen" << "Bitte erst das gewünschte Userobjekt im Baum anklicken!"
                                        << "Kein User angewählt!";
    }
    void leereAuswahl()
    {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        TestDomaene d;
        attrappeEintragen(QStringLiteral("frmEinstellungen"));
        attrappeEintragen(QStringLiteral("frmKlassenOU_Auswahl"));
        frmMain& m = Form<frmMain>();
        // Blanks instead of an empty field: a text of nothing but blanks must count as no
        // selection too.
        m.txtContainer->setText(QStringLiteral("   "));
        // The call reports success although the operation ends with its message: the result says
        // that the name was known, not that anything was done.
        QVERIFY(BefehlsoperationAusfuehren(operation));
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt.first().text, text);
        QCOMPARE(d.meldungen.gezeigt.first().stil, 64);
        QCOMPARE(d.meldungen.gezeigt.first().titel, titel);
        QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
    }

    // The tree operations are entered with the main window; the standard
    // container and the class move only while their windows are there.
    void operationenEingetragen()
    {
        TestDomaene d;
        frmMain& m = Form<frmMain>();
        m.BefehleAktualisieren();
        for (const char* op : {"OU_Anlegen", "User_Suchen", "Objekt_Loeschen", "Objekt_Umbenennen",
                               "Container_Verschieben", "AD_NeuEinlesen"})
            QVERIFY2(BefehlsoperationBekannt(QString::fromLatin1(op)), op);
        // Their windows are not entered yet, so the two operations are unknown and the button and
        // menu entry that lead to them are disabled.
        QVERIFY(!BefehlsoperationBekannt(QStringLiteral("StandardcontainerSetzen")));
        QVERIFY(!BefehlsoperationBekannt(QStringLiteral("User_Versetzen")));
        QVERIFY(!m.Werkzeugknopf(QStringLiteral("btnStandardOU"))->isEnabled());
        QVERIFY(!m.MenueEintrag(QStringLiteral("user_versetzen"))->isEnabled());
        QVERIFY(m.Werkzeugknopf(QStringLiteral("btnOU_neu"))->isEnabled());
        attrappeEintragen(QStringLiteral("frmEinstellungen"));
        attrappeEintragen(QStringLiteral("frmKlassenOU_Auswahl"));
        // Entering the windows alone does not switch anything; the commands follow when their
        // state is refreshed.
        m.BefehleAktualisieren();
        QVERIFY(m.Werkzeugknopf(QStringLiteral("btnStandardOU"))->isEnabled());
        QVERIFY(m.MenueEintrag(QStringLiteral("user_versetzen"))->isEnabled());
        // Unloading the main window must take its operations out again, or the dispatcher would
        // call into a window that no longer exists.
        FensterRegister::alleEntladen();
        QVERIFY(!BefehlsoperationBekannt(QStringLiteral("OU_Anlegen")));
    }

    // Names are taken exactly: escapes for the directory, the tree shows the name.
    void ouAnlegen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("name");
        QTest::newRow("Komma") << "7b, Gruppe" << "7b, Gruppe";
        QTest::newRow("Plus") << "A+B" << "A+B";
        QTest::newRow("Anführungszeichen") << "Klasse \"Sonne\"" << "Klasse \"Sonne\"";
        QTest::newRow("Raute vorn") << "#Technik" << "#Technik";
        // Blanks at the ends are cut off, so the OU is called 8c; the blank inside "7b, Gruppe"
        // stays.
        QTest::newRow("Randblanks") << "  8c  " << "8c";
        // The word typed as a name must create an OU of that name. A cancel therefore has to be
        // recognised by how the prompt was closed and not by its text.
        QTest::newRow("Abbruch als Name") << "Abbruch" << "Abbruch";
        QTest::newRow("Umlaute") << "Lehrkräfte" << "Lehrkräfte";
    }
    void ouAnlegen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        knoten(m.tree1, LdapPfad(s.root))->child(0)->setExpanded(true);
        klicken(m, s.schueler);
        // The description prompt shows its preset; it is taken as it stands.
        QString titel2, vorgabe;
        // The two functions serve the two prompts in order, the name first. They have to be in
        // place before the call, which returns only after both prompts are done.
        boxen({[&](frmInputbox* b) {
                   b->txtInput->setText(eingabe);
                   b->cmdWeiter->click();
               },
               [&](frmInputbox* b) {
                   titel2 = b->windowTitle();
                   vorgabe = b->txtInput->text();
                   b->cmdWeiter->click();
               }});
        m.OU_Anlegen();
        QVERIFY2(d.meldungen.gezeigt.isEmpty(), qPrintable(texte(d.meldungen).join(u'|')));
        // For "7b, Gruppe" the path begins with OU=7b\, Gruppe, while the attribute, the title of
        // the second prompt and the text of the node keep the plain name.
        const QString dn = QStringLiteral("OU=") + AdsDnEscapen(name) + QLatin1Char(',') + s.schueler;
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        QVERIFY2(o.gueltig(), qPrintable(dn));
        QCOMPARE(o.Get(QStringLiteral("ou")).toString(), name);
        QCOMPARE(titel2, QStringLiteral("OU OU=") + name);
        QCOMPARE(vorgabe, QStringLiteral("Angelegt von Kavrilon 2023 am ") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // The description must equal the preset read from the prompt, since the second function
        // accepted it without typing.
        QCOMPARE(o.Get(QStringLiteral("description")).toString(), vorgabe);
        // The tree was read again; the container is selected and open.
        QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(dn));
        // The nodes are looked up anew by their path, because the reload replaces the items and
        // pointers from before it would no longer be valid.
        QVERIFY(k);
        QCOMPARE(k->text(0), QStringLiteral("OU=") + name);
        QCOMPARE(m.tree1->currentItem(), knoten(m.tree1, LdapPfad(s.schueler)));
        QVERIFY(m.tree1->currentItem()->isExpanded());
    }

    // A cancel at either prompt (button or frame) creates nothing.
    void ouAnlegenAbbruch_data()
    {
        QTest::addColumn<QStringList>("antworten");
        QTest::newRow("Name abgebrochen") << QStringList{"<Abbruch>"};
        QTest::newRow("Name Rahmen") << QStringList{"<Rahmen>"};
        // Here the name was already accepted when the description is cancelled. As 9z must not
        // exist afterwards, the OU may be created only after the second prompt.
        QTest::newRow("Beschreibung abgebrochen") << QStringList{"9z", "<Abbruch>"};
        QTest::newRow("Beschreibung Rahmen") << QStringList{"9z", "<Rahmen>"};
    }
    void ouAnlegenAbbruch()
    {
        QFETCH(QStringList, antworten);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        // The path is written straight into the field without a click: the operations take their
        // object from this field and not from the selection in the tree.
        m.txtContainer->setText(LdapPfad(s.schueler));
        const QStringList vorher = kinderDns(s.schueler);
        eingaben(antworten);
        m.OU_Anlegen();
        QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Anlage OU abgebrochen!")});
        QCOMPARE(d.meldungen.gezeigt.first().titel, QStringLiteral("Abbruch gedrückt"));
        QCOMPARE(kinderDns(s.schueler), vorher);
    }

    // A name in use is refused with the directory's text; the tree stays.
    void ouAnlegenVorhanden()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        m.txtContainer->setText(LdapPfad(s.schueler));
        // Kept just for comparing addresses at the end. A reload would make new items, so the same
        // pointer shows that the tree was left standing.
        QTreeWidgetItem* vorher = knoten(m.tree1, LdapPfad(s.k7a));
        eingaben({QStringLiteral("7a"), QStringLiteral("doppelt")});
        m.OU_Anlegen();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY(d.meldungen.gezeigt.first().text.startsWith(QStringLiteral("OU 7a konnte nicht angelegt werden:\r\n")));
        // The fixed beginning has 37 characters with its line break, so more than 40 means that a
        // text from the directory follows it.
        QVERIFY(d.meldungen.gezeigt.first().text.size() > 40);
        QCOMPARE(d.meldungen.gezeigt.first().stil, 16);
        QCOMPARE(knoten(m.tree1, LdapPfad(s.k7a)), vorher); // not read again
    }

    // A container gone meanwhile is reported before any prompt.
    void ouAnlegenContainerFehlt()
    {
        TestDomaene d;
        const QString pfad = LdapPfad(QStringLiteral("OU=Weg,") + domaenenDn());
        frmMain& m = Form<frmMain>();
        m.txtContainer->setText(pfad);
        // No answers are prepared for a prompt here. The operation has to stop at the failed
        // binding, which the missing input box confirms below.
        m.OU_Anlegen();
        QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Kann Container ") + pfad + QStringLiteral(" nicht finden!")});
        QCOMPARE(d.meldungen.gezeigt.first().stil, 16);
        QVERIFY(!FormGeladen(QStringLiteral("frmInputbox")));
    }

    // Search: a wildcard hit opens the editor, no hit is said, a cancel is silent.
    void suchen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("treffer"); // "meier", "" for none
        QTest::addColumn<QString>("meldung");
        // The pattern is matched against the login name max.meier; the common name of the same
        // user, "Meier, Max", would not fit it.
        QTest::newRow("Wildcard") << "max.m*" << "meier" << "";
        QTest::newRow("genau") << "max.meier" << "meier" << "";
        QTest::newRow("keiner") << "niemand*" << "" << "User nicht gefunden!";
        QTest::newRow("Abbruch") << "<Abbruch>" << "" << "";
    }
    void suchen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, treffer);
        QFETCH(QString, meldung);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        attrappeEintragen(QStringLiteral("frmUserEditieren"));
        frmMain& m = hauptfenster();
        // Gives the field a known start value. Without a hit it must still hold the root, with a
        // hit the path of the user, while the tree stays on the root in both cases.
        klicken(m, s.root);
        eingaben({eingabe});
        m.User_Suchen();
        QCOMPARE(texte(d.meldungen), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(FormGeladen(QStringLiteral("frmUserEditieren")), !treffer.isEmpty());
        QCOMPARE(m.txtContainer->text(), treffer.isEmpty() ? LdapPfad(s.root) : LdapPfad(s.meier));
        // The tree's selection stays.
        QCOMPARE(m.tree1->currentItem(), knoten(m.tree1, LdapPfad(s.root)));
    }

    // ------------------------------------------------------------ deletion

    void loeschenWurzel()
    {
        TestDomaene d;
        konfiguriert(d);
        frmMain& m = hauptfenster();
        klicken(m, domaenenDn());
        // No answer is queued and the list below has one message, so the refusal comes without a
        // question before it.
        m.Objekt_Loeschen();
        QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Sie sollten die Root-Domäne besser nicht löschen!\r\n;-)")});
        QCOMPARE(d.meldungen.gezeigt.first().titel, QStringLiteral("Löschen abgebrochen"));
        QVERIFY(gibtEs(domaenenDn()));
    }

    // What the directory keeps for itself is refused before the question, with its reason.
    void loeschenGeschuetzt_data()
    {
        QTest::addColumn<QString>("rdn");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Users") << "CN=Users" << "der Domäne";
        QTest::newRow("Administrator") << "CN=Administrator,CN=Users" << "der Domäne";
        QTest::newRow("Domänen-Admins") << "Domänen-Admins" << "der Domäne";
        // The empty reason means that the test does not compare it; the refusal itself is checked
        // as in the other rows.
        QTest::newRow("DC-Konto") << "DC" << "";
    }
    void loeschenGeschuetzt()
    {
        QFETCH(QString, rdn);
        QFETCH(QString, grund);
        TestDomaene d;
        konfiguriert(d);
        frmMain& m = hauptfenster();
        QString pfad;
        if (rdn == u"Domänen-Admins") {
            // The group is bound by its known name and asked for its path, so the test does not
            // depend on the container it lies in.
            AdsObjekt g = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
            QVERIFY(g.gueltig());
            pfad = g.ADsPath();
        } else if (rdn == u"DC") {
            // The long number in the filter is the LDAP matching rule for a bitwise AND. The
            // filter finds computers with the bit 8192 set in userAccountControl, which marks a
            // domain controller, so the name of the machine need not be known.
            const AdsErgebnis e = AdsSuchen(QStringLiteral("<") + LdapPfad(domaenenDn()) +
                                            QStringLiteral(">;(&(objectCategory=computer)(userAccountControl:1.2.840."
                                                           "113556.1.4.803:=8192));ADsPath;subtree"));
            QVERIFY(e.ok());
            QVERIFY(!e.datensaetze.isEmpty());
            pfad = e.datensaetze.first().text(QStringLiteral("ADsPath"));
        } else {
            pfad = LdapPfad(rdn + QLatin1Char(',') + domaenenDn());
        }
        m.txtContainer->setText(pfad);
        m.Objekt_Loeschen();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        const auto& g = d.meldungen.gezeigt.first();
        QVERIFY2(g.text.contains(QStringLiteral("kann nicht gelöscht werden: ")), qPrintable(g.text));
        if (!grund.isEmpty())
            QVERIFY2(g.text.contains(grund), qPrintable(g.text));
        QCOMPARE(g.stil, 16);
        QCOMPARE(g.titel, QStringLiteral("Löschen abgebrochen"));
        AdsObjekt o = AdsBinden(pfad);
        // Binding to the same path must still work, which shows that the object was neither
        // deleted nor moved.
        QVERIFY(o.gueltig());
    }

    // No keeps the node; Yes deletes a user (asked with its class) or an OU
    // with everything below it and moves the current container on. The user
    // count loses the users deleted with the node. "Nein" is the default:
    // Return alone (antwort 0) keeps the OU.
    void loeschen_data()
    {
        QTest::addColumn<QString>("welches");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<int>("userWeg");
        QTest::newRow("User Nein") << "meier" << int(MB::AntwortNo)
                                   << "Wollen Sie das Objekt:\r\nCN=Meier, Max (user)\r\nwirklich löschen?" << 0;
        QTest::newRow("User Ja") << "meier" << int(MB::AntwortYes)
                                 << "Wollen Sie das Objekt:\r\nCN=Meier, Max (user)\r\nwirklich löschen?" << 1;
        // Three users go with the OU: two from 7a and one from 7b. The group and the computer do
        // not count as users.
        QTest::newRow("OU-Baum Ja") << "schueler" << int(MB::AntwortYes)
                                    << "Wollen Sie die OU:\r\nOU=Schüler\r\nwirklich löschen?\r\nEs werden dabei alle "
                                       "Untercontainer und enthaltenen Objekte mit gelöscht!"
                                    << 3;
        QTest::newRow("OU-Baum Eingabetaste") << "schueler" << 0
                                              << "Wollen Sie die OU:\r\nOU=Schüler\r\nwirklich löschen?\r\nEs werden "
                                                 "dabei alle Untercontainer und enthaltenen Objekte mit gelöscht!"
                                              << 0;
        QTest::newRow("Gruppe Ja") << "gruppe" << int(MB::AntwortYes)
                                   << "Wollen Sie das Objekt:\r\nCN=G_7a (group)\r\nwirklich löschen?" << 0;
    }
    void loeschen()
    {
        QFETCH(QString, welches);
        QFETCH(int, antwort);
        QFETCH(QString, frage);
        QFETCH(int, userWeg);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        const QString dn = welches == u"meier" ? s.meier : welches == u"gruppe" ? s.gruppe : s.schueler;
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        knoten(m.tree1, LdapPfad(s.schueler))->setExpanded(true);
        knoten(m.tree1, LdapPfad(s.k7a))->setExpanded(true);
        klicken(m, dn);
        const int vorher = knotenAnzahl(m.tree1);
        // Read after the main window has opened, as reading the tree sets the counter. It also
        // counts users the domain brings along, so the test works with the difference.
        const int user = Modul.UserZaehler;
        // An empty queue stands for pressing Return, so the default button decides. A queued 0
        // would be an answer of its own and not the default.
        d.meldungen.antworten.clear();
        if (antwort != 0)
            d.meldungen.antworten = {antwort};
        m.Objekt_Loeschen();
        QCOMPARE(Modul.UserZaehler, user - userWeg);
        QCOMPARE(m.lblUseranzahl->text(), QString::number(user - userWeg) + QStringLiteral(" User in Domäne"));
        QCOMPARE(d.meldungen.gezeigt.first().text, frage);
        QCOMPARE(d.meldungen.gezeigt.first().stil, 276);
        QCOMPARE(d.meldungen.gezeigt.first().titel, QStringLiteral("Achtung gelöschte Objekte sind unwiderruflich verloren"));
        // The row without an answer takes this way as well: its 0 is not a Yes. The cancel is
        // reported last, and object and node count stay as they were.
        if (antwort != MB::AntwortYes) {
            QCOMPARE(texte(d.meldungen).last(), QStringLiteral("Löschen abgebrochen"));
            QVERIFY(gibtEs(dn));
            QCOMPARE(knotenAnzahl(m.tree1), vorher);
            return;
        }
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY(!gibtEs(dn));
        QVERIFY(!knoten(m.tree1, LdapPfad(dn)));
        if (welches == u"schueler") {
            QVERIFY(!gibtEs(s.k7a));
            QVERIFY(!gibtEs(s.meier));
            // Eight nodes go: the OU itself, 7a, 7b, the three pupils, the group and the computer.
            // An object added to Schule below this OU changes the number.
            QCOMPARE(knotenAnzahl(m.tree1), vorher - 8);
        } else {
            QCOMPARE(knotenAnzahl(m.tree1), vorher - 1);
        }
        // Some node must be current after the removal, and the field must hold the key of just
        // this node. Otherwise the next operation would work on the deleted path.
        QVERIFY(m.tree1->currentItem());
        QCOMPARE(m.txtContainer->text(), m.tree1->currentItem()->data(0, Baumrolle::Schluessel).toString());
    }

    // A subtree holding an object the directory keeps: the rest goes, the
    // node stays, the tree is read again and the failure is said.
    void loeschenTeilweise()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        const QString technik = ou(s.root, QStringLiteral("Technik"));
        // The domain controller's account, which the directory keeps, moved into the OU.
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<") + LdapPfad(domaenenDn()) +
                                        QStringLiteral(">;(&(objectCategory=computer)(userAccountControl:1.2.840."
                                                       "113556.1.4.803:=8192));ADsPath;subtree"));
        QVERIFY(e.ok() && !e.datensaetze.isEmpty());
        AdsObjekt ziel = AdsBinden(LdapPfad(technik));
        // The path before the move no longer leads to the account, so the new name is taken from
        // the object that MoveHere returns.
        const AdsObjekt verschoben = ziel.MoveHere(e.datensaetze.first().text(QStringLiteral("ADsPath")));
        QVERIFY(verschoben.gueltig());
        const QString dc = verschoben.DistinguishedName();
        // An ordinary user beside the kept account, to show that one refused object does not spare
        // the others. It is created before the main window so that it has a node to lose.
        const QString lehrer = user(technik, QStringLiteral("Kurz Anna"), QStringLiteral("anna.kurz"));
        frmMain& m = hauptfenster();
        klicken(m, technik);
        d.meldungen.antworten = {MB::AntwortYes};
        m.Objekt_Loeschen();
        // The question and the report of the failure. The Yes was given and part of the OU is
        // deleted, so the test looks at the directory and the tree separately below.
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
        QVERIFY(d.meldungen.gezeigt.last().text.contains(QStringLiteral("nicht vollständig gelöscht")));
        QCOMPARE(d.meldungen.gezeigt.last().stil, 16);
        QVERIFY(gibtEs(technik));
        QVERIFY(gibtEs(dc));
        QVERIFY(!gibtEs(lehrer));
        QVERIFY(knoten(m.tree1, LdapPfad(technik)));
        QVERIFY(knoten(m.tree1, LdapPfad(dc)));
        QVERIFY(!knoten(m.tree1, LdapPfad(lehrer))); // read again
        QCOMPARE(m.txtContainer->text(), LdapPfad(technik));
    }

    void loeschenObjektFehlt()
    {
        // There is no school and the path is typed in, so this runs without a tree; the missing
        // object has to be noticed before the question.
        TestDomaene d;
        const QString pfad = LdapPfad(QStringLiteral("CN=Weg,") + domaenenDn());
        frmMain& m = Form<frmMain>();
        m.txtContainer->setText(pfad);
        m.Objekt_Loeschen();
        QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Kann Objekt ") + pfad + QStringLiteral(" nicht finden!")});
        QCOMPARE(d.meldungen.gezeigt.first().titel, QStringLiteral("Objekt auswählen"));
    }

    // ------------------------------------------------------------ rename

    // The name goes escaped to the directory; the node gets the new text and
    // the directory's path as key, the nodes below follow; the field keeps the old path.
    void umbenennen_data()
    {
        QTest::addColumn<QString>("neu");
        QTest::newRow("einfach") << "7c";
        QTest::newRow("Komma") << "7c, Gruppe 1";
        QTest::newRow("Plus und Raute") << "#7c+Förder";
        QTest::newRow("Anführungszeichen") << "Klasse \"Mond\"";
        QTest::newRow("Abbruch als Name") << "Abbruch";
    }
    void umbenennen()
    {
        QFETCH(QString, neu);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        knoten(m.tree1, LdapPfad(s.schueler))->setExpanded(true);
        klicken(m, s.k7a);
        d.meldungen.antworten = {MB::AntwortYes};
        QString vorgabe;
        // The timer is set before the call and fires once the event loop of the prompt runs. It
        // reads the preset before overwriting it. The captured locals outlive it, because the call
        // below does not return while the prompt is open.
        QTimer::singleShot(0, [&] {
            if (auto* b = qobject_cast<frmInputbox*>(FensterRegister::finden(QStringLiteral("frmInputbox")))) {
                vorgabe = b->txtInput->text();
                b->txtInput->setText(neu);
                b->cmdWeiter->click();
            }
        });
        m.Objekt_Umbenennen();
        QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Wollen Sie das Objekt 7a wirklich umbenennen?")});
        QCOMPARE(vorgabe, QStringLiteral("7a"));
        // The input is the bare name without "OU=". The prefix and the parent come from the old
        // object, and the escaping is left to the operation; for 7c the path begins with
        // OU=7c,OU=Schüler.
        const QString neuDn = QStringLiteral("OU=") + AdsDnEscapen(neu) + QLatin1Char(',') + s.schueler;
        QVERIFY(!gibtEs(s.k7a));
        QVERIFY2(gibtEs(neuDn), qPrintable(neuDn));
        QCOMPARE(AdsBinden(LdapPfad(neuDn)).Get(QStringLiteral("ou")).toString(), neu);
        QVERIFY(!knoten(m.tree1, LdapPfad(s.k7a)));
        QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(neuDn));
        QVERIFY(k);
        QCOMPARE(k->text(0), QStringLiteral("OU=") + neu);
        QCOMPARE(m.txtContainer->text(), LdapPfad(s.k7a));
        // A child keeps its own first part and gets the new parent behind it, for example
        // CN=Meier\, Max,OU=7c,OU=Schüler and then the domain.
        const QString meierNeu = AdsDnErstesRdn(s.meier) + QLatin1Char(',') + neuDn;
        QVERIFY(knoten(m.tree1, LdapPfad(meierNeu)));
        // The click checks the key of the child node: klicken compares the field with the new
        // path, so a key still naming 7a would fail here.
        klicken(m, meierNeu);
        QVERIFY(gibtEs(meierNeu));
    }

    // A user keeps its prefix; the comma in its name is escaped.
    void umbenennenUser()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        frmMain& m = hauptfenster();
        m.txtContainer->setText(LdapPfad(s.meier));
        d.meldungen.antworten = {MB::AntwortYes};
        // Typed without prefix and without escape. The result must start with CN=, as before, and
        // carry the backslash in the directory but not in the tree.
        eingaben({QStringLiteral("Meier, Moritz")});
        m.Objekt_Umbenennen();
        const QString neuDn = QStringLiteral("CN=Meier\\, Moritz,") + s.k7a;
        QVERIFY(gibtEs(neuDn));
        QCOMPARE(knoten(m.tree1, LdapPfad(neuDn))->text(0), QStringLiteral("CN=Meier, Moritz"));
    }

    // No, a cancelled prompt, a name in use, the root and what the directory keeps.
    void umbenennenNicht_data()
    {
        QTest::addColumn<QString>("welches");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung"); // beginning of the last message; "" for none after the question
        QTest::newRow("Nein") << "k7a" << int(MB::AntwortNo) << "" << "";
        QTest::newRow("Abbruch") << "k7a" << int(MB::AntwortYes) << "<Abbruch>" << "Umbenennen abgebrochen!";
        QTest::newRow("Rahmen") << "k7a" << int(MB::AntwortYes) << "<Rahmen>" << "Umbenennen abgebrochen!";
        // 7b already exists beside 7a, so the directory refuses. The message ends in a line break,
        // behind which the reason may follow; hence just its beginning is compared.
        QTest::newRow("vorhanden") << "k7a" << int(MB::AntwortYes) << "7b"
                                   << "Das Objekt 7a konnte nicht in 7b umbenannt werden:\r\n";
        QTest::newRow("Wurzel") << "root" << int(MB::AntwortYes) << "x" << "Das Objekt ";
        QTest::newRow("Users") << "users" << int(MB::AntwortYes) << "x" << "Das Objekt Users kann nicht umbenannt";
    }
    void umbenennenNicht()
    {
        QFETCH(QString, welches);
        QFETCH(int, antwort);
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        const QString dn = welches == u"k7a" ? s.k7a : welches == u"root" ? s.root : s.users;
        frmMain& m = hauptfenster();
        knoten(m.tree1, LdapPfad(s.schueler))->setExpanded(true);
        m.txtContainer->setText(LdapPfad(dn));
        // The item and its text are kept so that the end of the slot can show that the same node
        // still stands there with the same text.
        QTreeWidgetItem* k = knoten(m.tree1, LdapPfad(dn));
        const QString text = k->text(0);
        d.meldungen.antworten = {antwort};
        // The rows "Wurzel" and "Users" queue an input too, although no prompt may come: were the
        // refusal missing, the renaming would go through and the checks below would notice it.
        if (!eingabe.isEmpty())
            eingaben({eingabe});
        m.Objekt_Umbenennen();
        if (meldung.isEmpty()) {
            // The question alone: a No is not followed by a message, unlike a cancelled prompt
            // after a Yes.
            QCOMPARE(d.meldungen.gezeigt.size(), 1);
        } else {
            QVERIFY2(d.meldungen.gezeigt.last().text.startsWith(meldung), qPrintable(d.meldungen.gezeigt.last().text));
            if (welches != u"k7a") {
                QCOMPARE(d.meldungen.gezeigt.size(), 1); // refused before the question
                QVERIFY(d.meldungen.gezeigt.last().text.contains(QStringLiteral("kann nicht umbenannt werden")));
            }
        }
        QVERIFY(gibtEs(dn));
        QCOMPARE(knoten(m.tree1, LdapPfad(dn)), k);
        QCOMPARE(k->text(0), text);
    }

    // ------------------------------------------------------------ standard container

    void standardcontainer_data()
    {
        QTest::addColumn<QString>("welches");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("OU") << "k7a" << int(MB::AntwortYes) << true;
        QTest::newRow("container") << "users" << int(MB::AntwortYes) << true;
        QTest::newRow("Wurzel") << "root" << int(MB::AntwortYes) << true;
        QTest::newRow("OU Nein") << "k7a" << int(MB::AntwortNo) << false;
        QTest::newRow("user") << "meier" << int(MB::AntwortYes) << false;
        QTest::newRow("group") << "gruppe" << int(MB::AntwortYes) << false;
    }
    void standardcontainer()
    {
        QFETCH(QString, welches);
        QFETCH(int, antwort);
        QFETCH(bool, gespeichert);
        TestDomaene d;
        const Schule s;
        const QHash<QString, QString> dns = {
            {"k7a", s.k7a}, {"users", s.users}, {"root", s.root}, {"meier", s.meier}, {"gruppe", s.gruppe}};
        attrappeEintragen(QStringLiteral("frmEinstellungen"));
        frmMain& m = Form<frmMain>();
        // Neither tree nor configuration is needed: the operation goes by the path in the field
        // and the class of the object behind it.
        m.txtContainer->setText(LdapPfad(dns.value(welches)));
        d.meldungen.antworten = {antwort};
        QVERIFY(BefehlsoperationAusfuehren(QStringLiteral("StandardcontainerSetzen")));
        // Both paths give one message, but not the same one: the wrong class is refused without a
        // question, while a container leads to the question. So a queued Yes must not help a user
        // or a group.
        const bool klasseFalsch = welches == u"meier" || welches == u"gruppe";
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        if (klasseFalsch) {
            QCOMPARE(d.meldungen.gezeigt.first().text,
                     QStringLiteral("Bitte erst das gewünschte Containerobjekt im Baum anklicken!"));
        } else {
            QCOMPARE(d.meldungen.gezeigt.first().text,
                     LdapPfad(dns.value(welches)) + QStringLiteral(" als Standardcontainer für User verwenden?"));
            QCOMPARE(d.meldungen.gezeigt.first().stil, 36);
        }
        frmAttrappe* e = attrappe(QStringLiteral("frmEinstellungen"));
        // The settings window may appear only when something is saved; after a No or a wrong class
        // it must not even be loaded.
        QCOMPARE(bool(e), gespeichert);
        if (gespeichert) {
            QVERIFY(e->isVisible());
            QCOMPARE(e->text("txtUserOU"), LdapPfad(dns.value(welches)));
            // The path is written into the field of the settings window, and its own save button
            // is pressed once. The main window therefore saves the way a user would.
            QCOMPARE(e->geklickt, QStringList{QStringLiteral("cmdSpeichern")});
        }
    }

    // ------------------------------------------------------------ class move

    // The main window checks the selection and hands the user to the
    // picker's opener, which asks and fills the picker; the shared plan's
    // first record stays as it was.
    void userVersetzen_data()
    {
        QTest::addColumn<QString>("welches");
        QTest::newRow("User") << "meier";
        QTest::newRow("keine User") << "k7a";
    }
    void userVersetzen()
    {
        QFETCH(QString, welches);
        TestDomaene d;
        const Schule s;
        attrappeEintragen(QStringLiteral("frmKlassenOU_Auswahl"));
        frmMain& m = Form<frmMain>();
        const QString pfad = LdapPfad(welches == u"meier" ? s.meier : s.k7a);
        m.txtContainer->setText(pfad);
        *PlanEintragAn(1) = PlanEintrag{};
        // A mark in the first record of the plan. An operation that used this shared record as
        // scratch space would overwrite the name.
        PlanEintragAn(1)->Loginname = QStringLiteral("geplant");
        QVERIFY(BefehlsoperationAusfuehren(QStringLiteral("User_Versetzen")));
        QCOMPARE(PlanEintragLesen(1).Loginname, QStringLiteral("geplant"));
        frmAttrappe* w = attrappe(QStringLiteral("frmKlassenOU_Auswahl"));
        if (welches != u"meier") {
            QCOMPARE(texte(d.meldungen), QStringList{QStringLiteral("Gewähltes Objekt muss ein User sein!")});
            QCOMPARE(d.meldungen.gezeigt.first().stil, 16);
            // The class is checked before the picker is fetched, so a refused object must not
            // leave an opened window behind.
            QVERIFY(!w);
            return;
        }
        QVERIFY(w);
        // One call with the path of the user and false for the editor flag, since the call comes
        // from the main window.
        QCOMPARE(w->geoeffnet, QStringList{pfad + QStringLiteral("|0")});
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    // ------------------------------------------------------------ content move

    void inhaltVerschieben_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");      // "" closes the picker
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("ergebnis"); // "verschoben", "Klasse", "Konflikt", "nichts"
        QTest::newRow("OU nach OU") << "k7a" << "k7b" << int(MB::AntwortYes) << "verschoben";
        QTest::newRow("OU in die Wurzel") << "k7a" << "root" << int(MB::AntwortYes) << "verschoben";
        // The plus sign stands for the same OU 7b, but with a user added whose name clashes with
        // one from 7a.
        QTest::newRow("Konflikt") << "k7a" << "k7b+" << int(MB::AntwortYes) << "Konflikt";
        QTest::newRow("Quelle kein OU") << "users" << "k7b" << int(MB::AntwortYes) << "Klasse";
        QTest::newRow("Nein") << "k7a" << "k7b" << int(MB::AntwortNo) << "nichts";
        QTest::newRow("Picker geschlossen") << "k7a" << "" << int(MB::AntwortYes) << "nichts";
        // The take-over with nothing chosen says so and keeps the picker;
        // the field of the window that opened the picker before stays.
        QTest::newRow("Übernehmen ohne Wahl") << "k7a"
                                              << "ohne Wahl" << int(MB::AntwortYes) << "nichts";
    }
    void inhaltVerschieben()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(int, antwort);
        QFETCH(QString, ergebnis);
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        // A container among the contents shows that the move covers OUs as well as users. It has
        // to be created before the children are listed, so that it is in the list checked later.
        const QString unter = ou(s.k7a, QStringLiteral("AG Chor"));
        // The same common name as a pupil in 7a, but another login name. The login must differ
        // within the domain, while the common name clashes only when both land in one container.
        if (ziel == u"k7b+")
            user(s.k7b, QStringLiteral("Schmidt Lea"), QStringLiteral("lea.schmidt2"));
        const QHash<QString, QString> dns = {{"k7a", s.k7a}, {"k7b", s.k7b}, {"k7b+", s.k7b}, {"root", s.root},
                                             {"users", s.users}};
        const QString quellDn = dns.value(quelle);
        // Neither the empty target nor "ohne Wahl" is in the table, so value() gives an empty
        // string for both. An empty zielDn thus means that the picker is closed without a target,
        // and ohneWahl tells the two cases apart.
        const QString zielDn = dns.value(ziel);
        const bool ohneWahl = ziel == u"ohne Wahl";
        const QStringList vorher = kinderDns(quellDn);
        frmMain& m = hauptfenster();
        m.txtContainer->setText(LdapPfad(quellDn));
        // The settings window opened the picker before, for its user container.
        auto* einstellungen = new QWidget;
        auto* userOu = new QLineEdit(LdapPfad(s.k7b), einstellungen);
        userOu->setObjectName(QStringLiteral("txtUserOU"));
        // From here on the register holds the widget, which is why it is unloaded through the
        // register below and not deleted.
        FensterRegister::anmelden(einstellungen, QStringLiteral("frmEinstellungen"));
        Modul.AufrufendesFormular = QStringLiteral("frmEinstellungen");
        d.meldungen.antworten = {antwort};
        bool pickerGesehen = false;
        // The call below returns only when the picker is done with, so the picker has to be served
        // from a timer. It keeps looking every 10 ms, since the moment at which the window is
        // ready is not known.
        QTimer wecker;
        wecker.setInterval(10);
        connect(&wecker, &QTimer::timeout, &m, [&] {
            auto* p = qobject_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
            // Visible is not enough: the window is taken only when its text belongs to this
            // operation, so that the captions checked next have been set.
            if (!p || !p->isVisible() || !p->lblInfo->text().startsWith(QStringLiteral("Containerinhalt:")))
                return;
            pickerGesehen = p->lblInfo->text() == QStringLiteral("Containerinhalt:") + LdapPfad(quellDn) +
                                                      QStringLiteral(" verschieben nach...") &&
                            p->cmdUebernehmen->text() == QStringLiteral("Containerinhalt verschieben") &&
                            p->lblObjekt->text() == QStringLiteral("Ziel:") &&
                            p->lblHeader->text() == QStringLiteral("Zielcontainer auswählen:");
            if (zielDn.isEmpty()) {
                // Stopped before the clicks, since they may run events, and a second tick would
                // then start the same steps again.
                wecker.stop();
                if (ohneWahl) {
                    p->txtContainer->clear();
                    p->cmdUebernehmen->click();
                    QVERIFY(p->isVisible());
                }
                p->cmdCancel->click();
                return;
            }
            // The picker's tree may still be filling: look again on the next tick.
            QTreeWidgetItem* k = knoten(p->tree1, LdapPfad(zielDn));
            // The root may not be found under its path in the tree of the picker; its top node
            // then stands for it.
            if (!k && zielDn == s.root)
                k = p->tree1->topLevelItem(0);
            if (!k)
                return;
            wecker.stop();
            p->tree1->setCurrentItem(k);
            // setCurrentItem does not emit itemClicked, so the click is sent by hand. It is what
            // takes the target over: the button is not pressed on this path.
            emit p->tree1->itemClicked(k, 0);
        });
        wecker.start();
        m.Container_Verschieben();
        QVERIFY(pickerGesehen);
        const QStringList gezeigt = texte(d.meldungen);
        // The picker must not write its choice to the form still noted in Modul: the user
        // container of the settings window stays 7b, whatever target was chosen.
        QCOMPARE(userOu->text(), LdapPfad(s.k7b));
        FensterRegister::entladen(einstellungen);
        if (ergebnis == u"nichts") {
            QCOMPARE(kinderDns(quellDn), vorher);
            QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
            // With a target chosen this is the row "Nein": the question is the one message, and no
            // second one comments on the refusal.
            if (!zielDn.isEmpty()) {
                QCOMPARE(gezeigt.size(), 1);
                return;
            }
            // A move without a target says so.
            QStringList erwartet{QStringLiteral("Kein Zielcontainer gewählt - Containerinhalt von ") +
                                 LdapPfad(quellDn) + QStringLiteral(" nicht verschoben!")};
            if (ohneWahl)
                erwartet.prepend(QStringLiteral("Bitte erst den gewünschten Platz(OU) im Baum anklicken!"));
            QCOMPARE(gezeigt, erwartet);
            return;
        }
        QCOMPARE(gezeigt.first(), QStringLiteral("Wollen Sie den Container ") + LdapPfad(quellDn) +
                                      QStringLiteral(" wirklich verschieben?"));
        if (ergebnis == u"Klasse") {
            QCOMPARE(gezeigt.last(), QStringLiteral("Quelle der Verschiebeaktion kann nur eine Organisationseinheit (OU) sein!"));
            QCOMPARE(kinderDns(quellDn), vorher);
            // After a refused source the picker stays open, unlike after a move or a closing
            // without a choice.
            QVERIFY(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"))->isVisible());
            return;
        }
        QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(gibtEs(quellDn));
        if (ergebnis == u"Konflikt") {
            QCOMPARE(gezeigt.last(), QStringLiteral("Containerinhalt verschoben!\r\n1 Objekt konnte nicht verschoben werden."));
            // Of the three children just the pupil with the clashing name stays behind; the move
            // goes on after the failure, so the OU "AG Chor" has arrived in 7b.
            QCOMPARE(kinderDns(quellDn), QStringList{s.schmidt});
            QVERIFY(gibtEs(QStringLiteral("OU=AG Chor,") + zielDn));
            return;
        }
        QCOMPARE(gezeigt.last(), QStringLiteral("Containerinhalt verschoben!"));
        QCOMPARE(d.meldungen.gezeigt.last().stil, 0);
        QVERIFY(kinderDns(quellDn).isEmpty());
        for (const QString& kind : vorher) {
            // Each child keeps its first part and changes its parent: OU=AG Chor,OU=7a,... becomes
            // OU=AG Chor,OU=7b,... when 7b is the target.
            const QString neu = AdsDnErstesRdn(kind) + QLatin1Char(',') + zielDn;
            QVERIFY2(gibtEs(neu), qPrintable(neu));
            QVERIFY(knoten(m.tree1, LdapPfad(neu))); // read again
        }
        QVERIFY(gibtEs(AdsDnErstesRdn(s.meier) + QLatin1Char(',') + zielDn));
        Q_UNUSED(unter);
    }

    // ------------------------------------------------------------ reload

    void neuEinlesen_data()
    {
        QTest::addColumn<bool>("automatisch");
        QTest::addColumn<bool>("erreichbar");
        QTest::newRow("Domäne") << false << true;
        QTest::newRow("AutoErkennung") << true << true;
        QTest::newRow("nicht erreichbar") << false << false;
    }
    void neuEinlesen()
    {
        QFETCH(bool, automatisch);
        QFETCH(bool, erreichbar);
        TestDomaene d;
        konfiguriert(d);
        auto backend = std::make_unique<SchaltbaresBackend>();
        // The directory takes over the backend, so a plain pointer is kept to switch it later. It
        // is valid until the backend is replaced at the end of the slot. The exchange comes before
        // the school, so that the objects are created in this backend.
        SchaltbaresBackend* b = backend.get();
        AdsBackendSetzen(std::move(backend));
        const Schule s;
        frmMain& m = hauptfenster();
        QVERIFY(Modul.BaumGeladen);
        Modul.AutoErkennung = automatisch;
        // An outdated name and flags set the opposite way, so that the values found after the
        // reload must have been written by it.
        Modul.Domaene = QStringLiteral("ALT");
        Modul.UmgebungOK = true;
        Modul.AD_Geaendert = true;
        b->erreichbar = erreichbar;
        // Opening the window has already asked the root DSE. The list is emptied so that its first
        // entry comes from the reload.
        b->rootDseServer.clear();
        m.cmdNeuLaden->click();
        const QString domaene = AdsSystemInformation().DomainShortName;
        QCOMPARE(Modul.Domaene, domaene);
        QCOMPARE(m.lblDomain->text(), domaene);
        QVERIFY(!b->rootDseServer.isEmpty());
        // With automatic detection the first query goes out without a server name, otherwise with
        // the name of the domain. That is the freshly determined name and no longer "ALT".
        QCOMPARE(b->rootDseServer.first(), automatisch ? QString() : domaene);
        if (!erreichbar) {
            // When the domain cannot be reached, the old tree must not stay on display: it would
            // offer nodes for operations that cannot work.
            QCOMPARE(m.tree1->topLevelItemCount(), 0);
            QVERIFY(!Modul.BaumGeladen);
            QVERIFY(!Modul.UmgebungOK);
            QCOMPARE(texte(d.meldungen),
                     QStringList{QStringLiteral("Einstellungen überprüfen! - Domäne <") + domaene + QStringLiteral("> nicht verfügbar")});
        } else {
            QCOMPARE(m.tree1->topLevelItem(0)->text(0), domaene);
            QVERIFY(knoten(m.tree1, LdapPfad(s.meier)));
            QVERIFY(Modul.BaumGeladen);
            QVERIFY(!Modul.AD_Geaendert);
            QVERIFY(d.meldungen.gezeigt.isEmpty());
            QVERIFY(!m.ProgressBar1->isVisible());
        }
        // Modul and the backend outlive the slot, so both are put back for the tests that follow.
        Modul.AutoErkennung = false;
        AdsBackendSetzen(nullptr);
    }

    // While the tree is read no reload, deletion, rename, creation or move starts inside it.
    void waehrendDesLesens()
    {
        TestDomaene d;
        konfiguriert(d);
        const Schule s;
        // More users make the reading longer, so that the timer gets its turn while it is still
        // running.
        for (int i = 0; i < 15; ++i)
            user(s.k7b, QStringLiteral("Schüler %1").arg(i), QStringLiteral("s7b%1").arg(i));
        frmMain& m = hauptfenster();
        m.txtContainer->setText(LdapPfad(s.k7a));
        // With a Yes at hand for each question, an operation that got past its guard would really
        // go to work and show up in the checks below.
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortYes};
        bool gelaufen = false;
        QTimer wecker;
        wecker.setInterval(0);
        connect(&wecker, &QTimer::timeout, &m, [&] {
            // Waits until the reading has begun and has made at least two nodes. Calls before that
            // would not test the guard in the middle of the work.
            if (!m.liestBaum() || knotenAnzahl(m.tree1) < 2)
                return;
            // Stopped first, so that a tick during one of the calls cannot start the series a
            // second time.
            wecker.stop();
            gelaufen = true;
            m.Objekt_Loeschen();
            m.Objekt_Umbenennen();
            m.OU_Anlegen();
            m.Container_Verschieben();
            m.AD_NeuEinlesen();
        });
        wecker.start();
        m.AD_NeuEinlesen();
        wecker.stop();
        // Without this check the slot would pass even if the timer never met a running read, as
        // nothing would then have been tried.
        QVERIFY(gelaufen);
        QVERIFY(d.meldungen.gezeigt.isEmpty());
        QVERIFY(!FormGeladen(QStringLiteral("frmInputbox")));
        QVERIFY(!FormGeladen(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(gibtEs(s.k7a));
        QVERIFY(knoten(m.tree1, LdapPfad(s.meier)));
    }

    // Clearing the tree leaves it empty and drawing again.
    void baumLeeren()
    {
        TestDomaene d;
        konfiguriert(d);
        frmMain& m = hauptfenster();
        QVERIFY(m.tree1->topLevelItemCount() > 0);
        m.ClearTreeViewNodes(m.tree1);
        QCOMPARE(m.tree1->topLevelItemCount(), 0);
        // Drawing may be switched off while the nodes are removed, but it has to be on again
        // afterwards, or the tree would stay blank on screen.
        QVERIFY(m.tree1->updatesEnabled());
        // A null tree must be accepted; the call has no effect to check, it just has to return.
        m.ClearTreeViewNodes(nullptr);
    }

    // (Last: closing every window ends the event loop for good.)
    // 8.3: No leaves everything; Yes starts the updater from the program
    // folder and closes every window; Yes without an updater says so and closes nothing.
    void onlineUpdate_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("programmDa");
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Nein") << int(MB::AntwortNo) << true << false;
        QTest::newRow("Ja ohne Programm") << int(MB::AntwortYes) << false << false;
        QTest::newRow("Ja mit Programm") << int(MB::AntwortYes) << true << true;
    }
    void onlineUpdate()
    {
        QFETCH(int, antwort);
        QFETCH(bool, programmDa);
        QFETCH(bool, geschlossen);
        TestDomaene d;
        // The marker file stands for the started updater: the script written below does nothing
        // but create it, so its existence proves the start.
        const QString marke = d.ordner.datei(QStringLiteral("gestartet"));
        if (programmDa) {
            const QString programm = d.ordner.datei(QStringLiteral("Sovrakel"));
            d.ordner.schreiben(QStringLiteral("Sovrakel"), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marke).toUtf8());
            // A freshly written file is not executable, so the owner's right to run it is added to
            // the rights it already has.
            QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner);
        }
        attrappeEintragen(QStringLiteral("frmEinstellungen"));
        frmMain& m = Form<frmMain>();
        m.BefehleAktualisieren();
        // Opens a second window first, so that the end of the slot can tell closing every window
        // from closing the main window alone.
        m.OutBar1->Eintrag(8, 1)->click();
        QVERIFY(FormGeladen(QStringLiteral("frmEinstellungen")));
        d.meldungen.antworten = {antwort};
        m.OutBar1->Eintrag(8, 3)->click();
        QCOMPARE(d.meldungen.gezeigt.first().text,
                 QStringLiteral("Wollen Sie das Programmfenster schliessen und das Online-Update starten?"));
        // The updater is a process of its own and may create the file after the click has
        // returned, so the check is repeated for a while. In the other rows nothing was started,
        // and one look is enough.
        if (antwort == MB::AntwortYes && programmDa)
            QTRY_VERIFY(QFile::exists(marke));
        else
            QVERIFY(!QFile::exists(marke));
        // After a successful start the register must be empty, so m may no longer be used from
        // here on. In the other two rows both windows stay.
        QCOMPARE(FensterRegister::geladene().isEmpty(), geschlossen);
        QCOMPARE(FormGeladen(QStringLiteral("frmEinstellungen")), !geschlossen);
        // The failed start adds its own message to the question. The windows must still be there
        // then, so the start has to be tried before anything is closed.
        if (antwort == MB::AntwortYes && !programmDa) {
            QCOMPARE(d.meldungen.gezeigt.size(), 2);
            QVERIFY(d.meldungen.gezeigt.last().text.startsWith(QStringLiteral("Das Online-Update konnte nicht")));
            QCOMPARE(d.meldungen.gezeigt.last().stil, 16);
        } else {
            QCOMPARE(d.meldungen.gezeigt.size(), 1);
        }
    }

};

QTEST_MAIN(TestBaumoperationen)
#include "tst_baumoperationen.moc"
