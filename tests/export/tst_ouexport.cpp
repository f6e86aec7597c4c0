// The OU structure export on the embedded domain: the tree of every object
// pictured by its class, nothing ticked, the root never exported (after
// opening and after a refresh), each filter on a full tick, tree order, a
// name with ";", the sheet read back, a RootDSE that cannot be read, and the
// questions answered No.
#include "hlp_ouexport.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "core/state.h"
#include "export/export.h"
#include "export/ouexport.h"
#include "platform/adsi/adsnamen.h"
#include "support/adsweiterleitung.h"
#include "support/tabellentest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace exporttest;

namespace {

// Drives the OU export window on the embedded domain, from reading the tree to the finished text
// file or sheet. `init` builds a new domain with an `OuSchule` for each test and installs a
// recorder in place of the spreadsheet program; the tests then open the window, tick nodes, queue
// the answers to the coming messages and click. What was exported is read back from the file, and
// the messages are checked in the order they were shown. This class replaces the directory backend
// in one test, to make the reading of the RootDSE fail.
class RootDseFehlt : public AdsWeiterleitung {
public:
    AdsFehler rootDse(const QString&, AdsAttributliste&) override
    {
        // Fails for whatever server is asked and leaves the attribute list untouched.
        return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
    }
};

} // namespace

class TstOuexport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    // Holds only the DNs of the school's objects; the objects themselves live in the domain of
    // `m_d`.
    std::unique_ptr<OuSchule> m_s;
    // Lives as long as the test class, unlike the domain, so `init` has to reset what it recorded
    // and whether it can be started.
    TabellenRecorder m_anwendung;
    QString m_wurzel;

    // `textExportieren` appends "Export/..." directly, so the path must end with a separator.
    QString ordner() const { return m_d->ordner.pfad(); }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        ExportFensterEintragen();
    }

    void init()
    {
        // Comes first because the folder and the message script used below belong to it, and the
        // system information and root DN are read from the domain it provides.
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Export")));
        Exportdatei.clear();
        m_anwendung.geoeffnet.clear();
        m_anwendung.startbar = true;
        TabellenAnwendungSetzen(&m_anwendung);
        TabellenOrdnerSetzen(m_d->ordner.datei(QStringLiteral("Tabellen")));
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        Modul.AutoErkennung = true;
        m_wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString basis =
            ObjektAnlegen(m_wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schule"))
                .DistinguishedName();
        m_s = std::make_unique<OuSchule>(basis, QString());
        // Tests address messages by index from 0, so anything shown during the setup must be gone.
        m_d->meldungen.gezeigt.clear();
    }

    void cleanup()
    {
        // Windows are unloaded while the domain still exists. After that the global hooks are
        // reset, including the backend that `rootDseFehlt` replaces, so that the next test starts
        // from the defaults.
        FensterRegister::alleEntladen();
        TabellenAnwendungSetzen(nullptr);
        TabellenOrdnerSetzen({});
        AdsBackendSetzen(nullptr);
        m_s.reset();
        m_d.reset();
    }

    // Every object is a node with its relative name and its class's picture;
    // the root shows the domain, keyed by its DN; the filter starts at OUs.
    void baum()
    {
        frmExportOUs& f = Form<frmExportOUs>();
        QCOMPARE(f.tree1->topLevelItemCount(), 1);
        QTreeWidgetItem* w = f.tree1->topLevelItem(0);
        QCOMPARE(Auswahlbaum::schluessel(w), m_wurzel);
        QCOMPARE(w->text(0), Modul.Domaene);
        QCOMPARE(f.txtRechner->text(), Modul.Domaene);
        QVERIFY(f.optNurOUs->isChecked());
        QCOMPARE(f.windowTitle(), QStringLiteral("Export von Active Directory Objekten"));
        // `knotenZu` compares the end of the key, so the name is joined with its parent's DN to
        // hit exactly this object.
        QTreeWidgetItem* pc = knotenZu(f.tree1, QStringLiteral("CN=PC5A,") + m_s->k5a);
        QVERIFY(pc);
        QCOMPARE(pc->text(0), QStringLiteral("CN=PC5A"));
        QVERIFY(knotenZu(f.tree1, QStringLiteral("CN=Klasse5a,") + m_s->k5a));
        QCOMPARE(knotenZu(f.tree1, QStringLiteral("CN=Berger Anna,") + m_s->k5a)->text(0),
                 QStringLiteral("CN=Berger Anna"));
        // The node shows the name without the escape, while its key keeps the backslash of the DN.
        QCOMPARE(knotenZu(f.tree1, m_s->ab)->text(0), QStringLiteral("OU=A;B"));
        // A container outside the school shows that the whole domain is read, not just one OU.
        QVERIFY(knotenZu(f.tree1, QStringLiteral("CN=Users,") + m_wurzel));
    }

    // Nothing ticked: the header alone and the count 0; the sheet only its titles.
    void nichtsAngehakt()
    {
        frmExportOUs& f = Form<frmExportOUs>();
        QCOMPARE(textExportieren(f, m_d->meldungen, ordner()),
                 QStringList{QStringLiteral("Objektname;ADsPath;Objektklasse;Muttercontainer")});
        // Index 0 is the question before the export, 1 the count and 2 the offer to view the file;
        // `textExportieren` queues Yes, OK and No for them.
        const auto& g = m_d->meldungen.gezeigt;
        QCOMPARE(g.at(0).text, QStringLiteral("Soll ich nun den Export starten?"));
        QCOMPARE(g.at(0).stil, 68);
        QCOMPARE(g.at(1).text, QStringLiteral("0 Objekte exportiert"));
        QCOMPARE(g.at(2).titel, QStringLiteral("Export ansehen?"));
        // A finished export closes the window; compare `nein`, where it stays open.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmExportOUs")));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("namen");
        // Tree order: the objects of a container before the contents of its sub-containers.
        QTest::newRow("nur OUs") << "optNurOUs"
                                 << QStringList{"OU=Schule", "OU=Klassen", "OU=A\\;B", "OU=5a", "OU=6b"};
        // The computer PC5A is missing here and appears only under "alles".
        QTest::newRow("User und Gruppen")
            << "optUserGruppen" << QStringList{"CN=Berger Anna", "CN=Klasse5a", "CN=Wolf Ben"};
        // CN=Technik is a container, not an organizational unit, so "nur OUs" leaves it out.
        // Siblings come in the order `OuSchule` created them, not alphabetically: Klassen stands
        // before A\;B.
        QTest::newRow("alles") << "optAlles"
                               << QStringList{"OU=Schule", "OU=Klassen", "OU=A\\;B",       "CN=Technik",
                                              "OU=5a",     "OU=6b",      "CN=Berger Anna", "CN=Klasse5a",
                                              "CN=PC5A",   "CN=Wolf Ben"};
    }
    void filter()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, namen);
        frmExportOUs& f = Form<frmExportOUs>();
        QStringList zeilen;
        // `zeilen` receives the whole file, header and objects outside the school included, for
        // the checks below.
        QCOMPARE(
            gefiltert(f, f.findChild<QRadioButton*>(option), m_d->meldungen, ordner(), m_s->basis, &zeilen),
            namen);
        // The root is never a line; each line names path, class and parent.
        for (const QString& z : zeilen)
            QVERIFY2(!z.startsWith(Modul.Domaene + u';') && !z.contains(u';' + m_wurzel + u';'),
                     qPrintable(z));
        // Name and path contain the ";" of this OU and are therefore quoted; the class and the
        // parent's path do not and stay bare.
        const QString ab = LdapPfad(m_s->ab);
        QCOMPARE(zeilen.contains(QStringLiteral("\"OU=A\\;B\";\"") + ab +
                                 QStringLiteral("\";organizationalUnit;") + LdapPfad(m_s->basis)),
                 option != u"optUserGruppen");
        // The header is not an object, hence one less than the number of lines.
        QCOMPARE(m_d->meldungen.gezeigt.at(1).text,
                 QString::number(zeilen.size() - 1) + QStringLiteral(" Objekte exportiert"));
    }

    // After "Directory aktualisieren" the root is keyed "root" and still never exported.
    void aktualisieren()
    {
        frmExportOUs& f = Form<frmExportOUs>();
        f.cmdAD_Aktualisieren->click();
        QCOMPARE(Auswahlbaum::schluessel(f.tree1->topLevelItem(0)), QStringLiteral("root"));
        // The title after a refresh is worded differently from the one `baum` finds after opening.
        QCOMPARE(f.windowTitle(), QStringLiteral("Export Active Directory Objekte"));
        QCOMPARE(gefiltert(f, f.optNurOUs, m_d->meldungen, ordner(), m_s->basis),
                 (QStringList{"OU=Schule", "OU=Klassen", "OU=A\\;B", "OU=5a", "OU=6b"}));
        // A name that is neither the domain nor one of its controllers is not asked.
        FensterRegister::alleEntladen();
        // A new window is needed, as the finished export has closed the first.
        frmExportOUs& g = Form<frmExportOUs>();
        g.txtRechner->setText(QStringLiteral("fremder.server.example"));
        g.cmdAD_Aktualisieren->click();
        QCOMPARE(m_d->meldungen.gezeigt.last().titel, QStringLiteral("Fehler aufgetreten"));
        // The refused refresh leaves the tree from opening in place: its root is still keyed by
        // the DN, not by "root".
        QCOMPARE(Auswahlbaum::schluessel(g.tree1->topLevelItem(0)), m_wurzel);
    }

    // A RootDSE that cannot be read: the message, an empty tree.
    void rootDseFehlt()
    {
        // Has to be in place before the window opens, since opening reads the RootDSE.
        AdsBackendSetzen(std::make_unique<RootDseFehlt>());
        frmExportOUs& f = Form<frmExportOUs>();
        QCOMPARE(f.tree1->topLevelItemCount(), 0);
        QCOMPARE(m_d->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_d->meldungen.gezeigt.at(0).stil, MB::Critical);
        QCOMPARE(m_d->meldungen.gezeigt.at(0).titel, QStringLiteral("Fehler aufgetreten"));
        // Reading stops at the error, so the title set at its start remains.
        QCOMPARE(f.windowTitle(), QStringLiteral("Lese das Directory ein..."));
    }

    // No to the question writes nothing and keeps the window and its ticks.
    void nein()
    {
        frmExportOUs& f = Form<frmExportOUs>();
        QTreeWidgetItem* k = knotenZu(f.tree1, m_s->klassen);
        k->setCheckState(0, Qt::Checked);
        // One No for each of the two exports; the text export asks after the picker, the sheet
        // export without one.
        m_d->meldungen.antworten = {MB::AntwortNo, MB::AntwortNo};
        // Must be scheduled before the click: the picker is modal and `click` returns only after
        // it has been closed.
        pickerDruecken("cmdSpeichern");
        f.cmdContainer2Text->click();
        f.cmdContainer2Excel->click();
        QVERIFY(!QFile::exists(m_d->ordner.datei(QStringLiteral("Export/export_ad_objekte.txt"))));
        QVERIFY(m_anwendung.geoeffnet.isEmpty());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmExportOUs")));
        // Only the parent was ticked, so this also shows that a tick passes down to the children.
        QCOMPARE(knotenZu(f.tree1, m_s->k5a)->checkState(0), Qt::Checked);
        // The picker closed without saving: not even the question.
        m_d->meldungen.gezeigt.clear();
        pickerDruecken("cmdZurück");
        f.cmdContainer2Text->click();
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
    }

    // The sheet: widths, titles with the band A1:N1, class before path.
    void tabelle()
    {
        frmExportOUs& f = Form<frmExportOUs>();
        knotenZu(f.tree1, m_s->klassen)->setCheckState(0, Qt::Checked);
        // Yes starts the export and OK closes the final message; unlike the text export, there is
        // no third question about viewing the file.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdContainer2Excel->click();
        QCOMPARE(m_anwendung.geoeffnet.size(), 1);
        const Mappe m = MappeLesen(m_anwendung.geoeffnet.first());
        const double breiten[] = {25, 20, 55, 45};
        // Columns count from 1, the array from 0; a deviation of less than one unit is accepted.
        for (int s = 1; s <= 4; ++s)
            QVERIFY(qAbs(m.spalten.value(s).first - breiten[s - 1]) < 1);
        QCOMPARE(m.zellen.value(QStringLiteral("A1")), QStringLiteral("Objektname"));
        // Class and path are swapped compared with the text file, whose header is
        // Objektname;ADsPath;Objektklasse;Muttercontainer.
        QCOMPARE(m.zellen.value(QStringLiteral("B1")), QStringLiteral("Objektklasse"));
        QCOMPARE(m.zellen.value(QStringLiteral("C1")), QStringLiteral("ADsPath"));
        QCOMPARE(m.zellen.value(QStringLiteral("D1")), QStringLiteral("Muttercontainer"));
        QCOMPARE(m.stile.value(QStringLiteral("N1")), m.stile.value(QStringLiteral("A1")));
        // `value` returns an empty default for a missing cell, so the comparison above would also
        // hold if neither cell had a style.
        QVERIFY(!m.stile.value(QStringLiteral("N1")).isEmpty());
        // The filter is still at OUs, so the tick on OU=Klassen gives three rows, itself, 5a and
        // 6b, and row 5 stays empty.
        QCOMPARE(m.zellen.value(QStringLiteral("A2")), QStringLiteral("OU=Klassen"));
        QCOMPARE(m.zellen.value(QStringLiteral("B2")), QStringLiteral("organizationalUnit"));
        QCOMPARE(m.zellen.value(QStringLiteral("C2")), LdapPfad(m_s->klassen));
        QCOMPARE(m.zellen.value(QStringLiteral("D2")), LdapPfad(m_s->basis));
        QCOMPARE(m.zellen.value(QStringLiteral("A3")), QStringLiteral("OU=5a"));
        QCOMPARE(m.zellen.value(QStringLiteral("A4")), QStringLiteral("OU=6b"));
        QVERIFY(!m.zellen.contains(QStringLiteral("A5")));
        QCOMPARE(m_d->meldungen.gezeigt.last().text, QStringLiteral("Export abgeschlossen!"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmExportOUs")));
    }

    void tabelleOhneProgramm()
    {
        // The question is answered Yes, but the program can't be started: the error is the last
        // message and the window stays open, unlike after the success in `tabelle`.
        m_anwendung.startbar = false;
        frmExportOUs& f = Form<frmExportOUs>();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        f.cmdContainer2Excel->click();
        QCOMPARE(m_d->meldungen.gezeigt.last().text,
                 QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"));
        QCOMPARE(m_d->meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmExportOUs")));
    }

    // "Suchen" notes the window for the server picker and shows the picker.
    void serverauswahl()
    {
        QWidget* picker = nullptr;
        // Registered before the window opens, because the button is expected to be enabled right
        // after that.
        FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), [&picker] {
            picker = new QWidget;
            picker->setObjectName(QStringLiteral("frmRechnerAuswählen"));
            return picker;
        });
        frmExportOUs& f = Form<frmExportOUs>();
        QVERIFY(f.Command10->isEnabled());
        // Emptied so that the name found afterwards can only come from the click.
        Modul.AufrufendesFormular.clear();
        f.Command10->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmExportOUs"));
        QVERIFY(picker && picker->isVisible());
        FensterRegister::alleEntladen();
        // The factory holds a reference to the local `picker`, so it must not stay registered once
        // this function has ended.
        FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), {});
    }

    // The three entries of the main window open it.
    void menue()
    {
        for (const char* s : {"export_ous", "ou_exportieren"}) {
            QVERIFY(MenueBefehlVerfuegbar(QString::fromLatin1(s)));
            QVERIFY(MenueBefehlAusfuehren(QString::fromLatin1(s), {}));
            QVERIFY(FensterRegister::finden(QStringLiteral("frmExportOUs")));
            // Without unloading, the second command would find the window the first one opened,
            // and its check would prove nothing.
            FensterRegister::alleEntladen();
        }
        // This command is only asked for its availability, not run.
        QVERIFY(MenueBefehlVerfuegbar(QStringLiteral("export_user")));
    }
};

QTEST_MAIN(TstOuexport)
#include "tst_ouexport.moc"
