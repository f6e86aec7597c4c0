// The base-share window in its four forms on the embedded domain with the
// member server FS01: server and drive lists, the new-folder button and the
// rights it leaves, share creation with its three targets, a share name in
// use, the settings window's buttons and the wizard's end.
#include "einrichtungsschule.h"

#include "app/frmGeduld.h"
#include "app/laufwerke.h"
#include "app/ordnerliste.h"
#include "app/start.h"
#include "core/konfiguration.h"
#include "settings/basisfreigabe.h"
#include "settings/frmEinstellungen.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace einrichtung;

namespace {

const QString FS01 = QStringLiteral("FS01");
// Well-known SIDs are the same on every Windows, whatever its language, so the rights checks need
// no localized account names.
const QString Sid_System = QStringLiteral("S-1-5-18");
const QString Sid_Admins = QStringLiteral("S-1-5-32-544");

// Keeps the rows in display order with any duplicates, so a comparison also fails on a wrong order
// or a double entry.
QStringList eintraege(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Picks a server as a user would. In Qt, setCurrentIndex called from code does not send activated,
// which belongs to user choices, so the signal is emitted by hand. The name must already be in the
// list: otherwise findText gives -1 and the window is told that nothing was chosen.
void serverWaehlen(Basisfreigabefenster& f, const QString& name)
{
    f.cmbServer->setCurrentIndex(f.cmbServer->findText(name));
    emit f.cmbServer->activated(f.cmbServer->currentIndex());
}

// Reduces an access list to its trustees. One trustee can hold several entries, and their order
// does not matter to the tests, so duplicates go and the rest is sorted as text: "S-1-5-18" comes
// before "S-1-5-32-544" because 1 sorts before 3.
QStringList sids(const Sicherheit& s)
{
    QStringList l;
    for (const RechteEintrag& e : s.eintraege)
        l << e.sid;
    l.removeDuplicates();
    l.sort();
    return l;
}

// What the settings window's load needs: its forms folder.
void einstellungenVorbereiten(Schule& s)
{
    QDir().mkpath(s.ordner.datei(QStringLiteral("Config/Forms")));
}

} // namespace

// Each test builds its own Schule first and only then fetches a window with Form, because the
// first fetch already loads the window, fills its lists and shows its messages. Whatever the
// loading should find, such as shares, server objects or Modul values, has to be in place before
// that.
class TestBasisfreigaben : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one. The
    // test's local Schule is gone by then, while the windows in the register outlive it.
    void cleanup()
    {
        // Without this the next test would get the previous test's window, with its old lists,
        // instead of a freshly loaded one.
        FensterRegister::alleEntladen();
        // The callback set in assistent_navigationUndEnde refers to local variables of that test
        // and must not stay registered after it.
        UmgebungPruefenEintragen({});
    }

    void laufwerkeDerServer()
    {
        Schule s;
        QCOMPARE(NtfsFestplatten(FS01), (QStringList{"C:", "D:"}));
        // Starts as true so that the check below proves the call itself wrote false.
        bool erreichbar = true;
        // An empty list alone could also mean a server without suitable drives; the flag tells
        // that the server did not answer.
        QCOMPARE(NtfsFestplatten(QStringLiteral("FS09"), nullptr, &erreichbar), QStringList());
        QVERIFY(!erreichbar);
        QComboBox liste;
        // Stands for the drives of a server chosen earlier; the refresh must replace this row, not
        // append to it.
        liste.addItem(QStringLiteral("X:"));
        LaufwerkeAktualisieren(&liste, FS01);
        QCOMPARE(eintraege(&liste), (QStringList{"C:", "D:"}));
        QCOMPARE(liste.currentIndex(), 0);
        // A server that does not answer empties the list, so the drives of FS01 cannot be taken
        // for its own.
        LaufwerkeAktualisieren(&liste, QStringLiteral("FS09"));
        QCOMPARE(liste.count(), 0);
    }

    // Opens step 3 when a hidden home share already exists. The window finds it on the configured
    // server and preselects everything from it: the share Homes$ on D:\Homes gives the server
    // FS01, the drive D:, the folder below it and the name Homes.
    void schritt3_oeffnen()
    {
        Schule s;
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Homes"), FS01));
        GELINGT(s.fs->freigabeAnlegen(
            FS01, Freigabe{QStringLiteral("Homes$"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        // Has to be set before the first Form call, which already chooses the server.
        Modul.Domaenencontroller = FS01;
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        // No answer is queued for the question, yet the search runs, as the filled lists below
        // show. The hint follows as the second message.
        QCOMPARE(s.texte(), (QStringList{QStringLiteral("Soll ich alle Server der Domäne suchen und deren Laufwerke "
                                                        "einlesen?\r\n(Kann mehrere Minuten dauern...)"),
                                         QStringLiteral("Wählen Sie nun den Server, dessen Partition und das gewüschte "
                                                        "Verzeichnis für die Freigabe!")}));
        QCOMPARE(eintraege(f.cmbServer), (QStringList{"DC01", "FS01"}));
        QCOMPARE(f.cmbServer->currentText(), FS01);
        QCOMPARE(eintraege(f.cmbLaufwerke), (QStringList{"C:", "D:"}));
        QCOMPARE(f.cmbLaufwerke->currentText(), QStringLiteral("D:"));
        // The local path of the share is shown through the drive's administrative share: D:\Homes
        // on FS01 becomes \\FS01\D$\Homes.
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\D$\\Homes"));
        // The field holds the name without the $ that hides the share; on creation the $ comes
        // from the checkbox, see freigabeAnlegen_versteckt.
        QCOMPARE(f.txtFreigabe->text(), QStringLiteral("Homes"));
        // The wait title goes when the search is over.
        QCOMPARE(f.windowTitle(), QStringLiteral("Assistent Grundeinrichtung"));
        QVERIFY(!Form<frmGeduld>().isVisible());
    }

    // Without a home share yet the first drive stays chosen and shown.
    void schritt3_ohneHomesFreigabe()
    {
        Schule s;
        Modul.Domaenencontroller = FS01;
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        QCOMPARE(f.cmbServer->currentText(), FS01);
        QCOMPARE(f.cmbLaufwerke->currentText(), QStringLiteral("C:"));
        // The folder list follows the chosen drive and stands at its root, with no subfolder
        // opened.
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\C$"));
    }

    // Declines the server search. The window still opens, but with no server, drive or folder to
    // choose.
    void schritt3_ohneSuche()
    {
        Schule s;
        // Queued before the window is fetched, because the question comes while it loads.
        s.meldungen.antworten = {MB::AntwortNo};
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        QCOMPARE(f.cmbServer->count(), 0);
        QCOMPARE(f.cmbLaufwerke->count(), 0);
        // As many messages as with a search: declining it does not drop the second one.
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        // No server, no folder: the program's own folder is not offered.
        QCOMPARE(f.Dir1->ordner(), QString());
        QCOMPARE(f.Dir1->count(), 0);
    }

    // Follows the drive list, the folder list and the window title through three choices: a server
    // that answers, a name too short to be queried, and a server that does not answer.
    void schritt3_serverWaehlen()
    {
        Schule s;
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=AB1"));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS02"));
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        // The list is not sorted by name: AB1 would come first then. The server objects created
        // below Sites follow DC01 and FS01.
        QCOMPARE(eintraege(f.cmbServer), (QStringList{"DC01", "FS01", "AB1", "FS02"}));
        QCOMPARE(f.cmbServer->currentText(), QStringLiteral("DC01"));
        // Drops the messages from loading, so the checks below see only what choosing a server
        // brings.
        s.meldungen.gezeigt.clear();

        serverWaehlen(f, FS01);
        QCOMPARE(eintraege(f.cmbLaufwerke), (QStringList{"C:", "D:"}));
        // Choosing a server also selects its first drive and opens that drive's root.
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\C$"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Fertig! Jetzt bitte das Laufwerk wählen..."));
        // The drive list reacts to the change of index itself and needs no emitted signal, unlike
        // the server list.
        f.cmbLaufwerke->setCurrentIndex(1);
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\D$"));

        // A three-character name is not queried: the list stays.
        serverWaehlen(f, QStringLiteral("AB1"));
        // These are still the two drives of FS01.
        QCOMPARE(f.cmbLaufwerke->count(), 2);
        QVERIFY(s.meldungen.gezeigt.isEmpty());

        // A server that does not answer: no drives, the message titled with its name.
        serverWaehlen(f, QStringLiteral("FS02"));
        QCOMPARE(f.cmbLaufwerke->count(), 0);
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Server reagiert nicht, bzw. hostet keine Freigaben")});
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("FS02"));
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        QCOMPARE(f.windowTitle(), QStringLiteral("Anderen Fileserver wählen..."));
    }

    // Step 4 offers only servers on which the search found shares. Whether hidden ones count
    // depends on the checkbox, so FS01 is missing at first and joins after a search with the box
    // ticked.
    void schritt4_serverMitFreigaben()
    {
        Schule s;
        frmEinrichtungSchritt4& f = Form<frmEinrichtungSchritt4>();
        // No question, no hint; FS01 has hidden shares only.
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(eintraege(f.cmbServer), QStringList{"DC01"});
        QCOMPARE(f.txtFreigabe->text(), QStringLiteral("Profile"));
        f.chkVersteckt->setChecked(true);
        f.cmdSuchen->click();
        // The question belongs to a search started by the button; opening the window searched
        // without asking.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich alle in Frage kommenden Rechner neu einlesen?")});
        QCOMPARE(eintraege(f.cmbServer), (QStringList{"DC01", "FS01"}));
        // FS01 is the last computer in the list, so its line is the one left in the wait window.
        QCOMPARE(Form<frmGeduld>().lblAusgabe->text(), QStringLiteral("Rechner: FS01 ...4 Freigaben gefunden"));
    }

    // A folder made in step 3 is cut off from inheritance and open to the system and the
    // administrators only. The profile window of the settings leaves inheritance on instead, see
    // einstellungsfenster_knoepfe.
    void neuerOrdner_nurSystemUndAdministratoren()
    {
        Schule s;
        // Gives the new folder a sibling, so the list can be checked for showing both.
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile"), FS01));
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        f.Dir1->ordnerSetzen(QStringLiteral("\\\\FS01\\D$"));
        s.meldungen.gezeigt.clear();
        QString titel;
        // Registered before the click, because the input box opens and is answered while the click
        // is being handled. The title is kept in a local variable and compared after the click.
        beiFenster(QStringLiteral("frmInputbox"), [&titel](QWidget* w) {
            titel = w->windowTitle();
            w->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("Homes"));
            w->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
        });
        f.cndNeu->click();
        QCOMPARE(titel, QStringLiteral("Neues Verzeichnis im Ordner \\\\FS01\\D$ anlegen"));
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        // The new folder is highlighted among its siblings.
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\D$"));
        QCOMPARE(f.Dir1->markierterOrdner(), QStringLiteral("\\\\FS01\\D$\\Homes"));
        QVERIFY(!f.Dir1->findItems(QStringLiteral("Profile"), Qt::MatchEndsWith).isEmpty());
        // Read by local path and server name; it is the same folder the list shows as
        // \\FS01\D$\Homes.
        const Sicherheit r = s.fs->rechteLesen(QStringLiteral("D:\\Homes"), FS01);
        // With inheritance still on, the folder would also take over whatever the drive passes
        // down.
        QVERIFY(r.geschuetzt);
        QCOMPARE(sids(r), (QStringList{Sid_System, Sid_Admins}));
        QVERIFY(DebuglogTexte().contains(QStringLiteral("Erfolgreich! Vererbung deaktiviert: \\\\FS01\\D$\\Homes")));
    }

    void neuerOrdner_bestehenderBleibt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("abbrechen");
        QTest::addColumn<QStringList>("meldungen");
        // The name of an existing folder is accepted without a message, but its rights must not be
        // touched.
        QTest::newRow("bestehender Ordner") << "Homes" << false << QStringList();
        QTest::newRow("Elternordner") << ".." << false
                                      << QStringList{QStringLiteral("Fehler bei der Anlage des Verzeichnisses!")};
        // Homes\5a does exist on the server; it is refused because the input is a path and not a
        // plain name.
        QTest::newRow("Pfad") << "Homes\\5a" << false
                              << QStringList{QStringLiteral("Fehler bei der Anlage des Verzeichnisses!")};
        QTest::newRow("Abbruch") << "Homes" << true << QStringList{QStringLiteral("Anlage Verzeichnis abgebrochen!")};
    }
    // Enters names that must not lead to a new folder and checks that the rights of the existing
    // tree stay as they were, both at Homes and two levels below it.
    void neuerOrdner_bestehenderBleibt()
    {
        QFETCH(QString, name);
        QFETCH(bool, abbrechen);
        QFETCH(QStringList, meldungen);
        Schule s;
        const QString homes = QStringLiteral("D:\\Homes");
        const QString klasse = QStringLiteral("D:\\Homes\\5a\\mueller");
        ORDNER_DA(s.fs->ordnerErstellen(homes, FS01));
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Homes\\5a"), FS01));
        ORDNER_DA(s.fs->ordnerErstellen(klasse, FS01));
        // Gives the built-in Users group an entry of its own on the pupil's folder. It serves as a
        // marker: if the rights of Homes were rewritten down the tree, this entry would be lost.
        RechteAuftrag a;
        a.trustee = QStringLiteral("S-1-5-32-545");
        a.recht = Recht::Aendern;
        GELINGT(s.fs->rechteSetzen(klasse, a, FS01));
        const QStringList vorher = sids(s.fs->rechteLesen(klasse, FS01));
        const QStringList vorherHomes = sids(s.fs->rechteLesen(homes, FS01));
        // Makes sure the marker is really there; otherwise the comparison after the click would
        // prove nothing.
        QVERIFY(vorher.contains(QStringLiteral("S-1-5-32-545")));

        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        f.Dir1->ordnerSetzen(QStringLiteral("\\\\FS01\\D$"));
        s.meldungen.gezeigt.clear();
        eingeben(name, abbrechen);
        f.cndNeu->click();
        QCOMPARE(s.texte(), meldungen);
        QCOMPARE(sids(s.fs->rechteLesen(klasse, FS01)), vorher);
        QCOMPARE(sids(s.fs->rechteLesen(homes, FS01)), vorherHomes);
        // Checked separately, because the list of SIDs does not tell whether inheritance was cut.
        QVERIFY(!s.fs->rechteLesen(homes, FS01).geschuetzt);
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\D$"));
    }

    // Creates a hidden share and follows its path into the settings. The home targets change, the
    // profile path does not.
    void freigabeAnlegen_versteckt()
    {
        Schule s;
        // Creating the share also loads the settings window to enter the path there, so its folder
        // must exist.
        einstellungenVorbereiten(s);
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Homes"), FS01));
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        serverWaehlen(f, FS01);
        f.cmbLaufwerke->setCurrentIndex(1);
        f.Dir1->ordnerSetzen(QStringLiteral("\\\\FS01\\D$\\Homes"));
        // The blanks are trimmed and the ticked box adds the $: "  Homes " becomes Homes$.
        f.txtFreigabe->setText(QStringLiteral("  Homes "));
        f.chkVersteckt->setChecked(true);
        s.meldungen.gezeigt.clear();
        f.cmdAnlegen->click();
        // The question names the server's local path, turned back from the list: \\FS01\D$\Homes
        // becomes D:\Homes.
        QCOMPARE(s.texte(), (QStringList{QStringLiteral("Soll das Verzeichnis \r\nD:\\Homes\r\nals Freigabe Homes$ angelegt werden?"),
                                         QStringLiteral("Freigabe Homes$ erfolgreich angelegt!")}));
        // The settings store the path with a closing backslash.
        const QString unc = QStringLiteral("\\\\FS01\\Homes$\\");
        QCOMPARE(Form<frmEinstellungen>().txtHome->text(), unc);
        QCOMPARE(Modul.PfadHomes, unc);
        QCOMPARE(Modul.Konfiguration[26], unc);
        QCOMPARE(Modul.PfadProfile, QStringLiteral("\\\\DC01\\Profile\\"));
        // The window only receives the path and is not shown.
        QVERIFY(!Form<frmEinstellungen>().isVisible());
        const auto freigabe = s.fs->freigabe(FS01, QStringLiteral("Homes$"));
        QVERIFY(freigabe);
        QCOMPARE(freigabe->pfad, QStringLiteral("D:\\Homes"));
        QCOMPARE(freigabe->beschreibung, QStringLiteral("Basisverzeichnis für Homes"));
        QVERIFY(DebuglogTexte().contains(QStringLiteral("Freigabe: \\\\FS01\\Homes$ erfolgreich angelegt ")));
    }

    // The folder highlighted in the list is the one shared; a drive's root
    // is never offered.
    void freigabeAnlegen_markierterOrdner_data()
    {
        QTest::addColumn<QString>("markiert"); // row text, trimmed; empty: the new folder
        QTest::addColumn<QStringList>("meldungen");
        const QStringList homes{QStringLiteral("Soll das Verzeichnis \r\nD:\\Homes\r\nals Freigabe Homes angelegt werden?"),
                                QStringLiteral("Freigabe Homes erfolgreich angelegt!")};
        QTest::newRow("subfolder clicked once") << "Homes" << homes;
        QTest::newRow("folder made here") << "" << homes;
        QTest::newRow("drive root") << "\\\\FS01\\D$"
                                    << QStringList{QStringLiteral("Bitte einen Ordner auf dem Laufwerk wählen: D: ist ein "
                                                                  "ganzes Laufwerk und wird nicht freigegeben!")};
    }
    // The list stays at the root of D: in each row and only the highlight differs. A share on
    // D:\Homes therefore proves that the highlighted row counts, not the folder the list stands
    // in.
    void freigabeAnlegen_markierterOrdner()
    {
        QFETCH(QString, markiert);
        QFETCH(QStringList, meldungen);
        Schule s;
        einstellungenVorbereiten(s);
        // In the row with the empty text the folder must not exist yet, as the test makes it
        // through the window.
        if (!markiert.isEmpty())
            ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Homes"), FS01));
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        serverWaehlen(f, FS01);
        f.cmbLaufwerke->setCurrentIndex(1);
        QCOMPARE(f.Dir1->ordner(), QStringLiteral("\\\\FS01\\D$"));
        if (markiert.isEmpty()) {
            eingeben(QStringLiteral("Homes"), false);
            f.cndNeu->click();
        } else {
            // Matched by the end of the text, so that anything in front of the folder name in a
            // row does not matter.
            const auto treffer = f.Dir1->findItems(markiert, Qt::MatchEndsWith);
            // Exactly one hit, or the click below would share a folder picked by chance.
            QCOMPARE(treffer.size(), 1);
            f.Dir1->setCurrentItem(treffer.first());
        }
        s.meldungen.gezeigt.clear();
        f.cmdAnlegen->click();
        QCOMPARE(s.texte(), meldungen);
        // A question and a success message mean the share was made; the refusal of the drive root
        // is a single message.
        const bool angelegt = meldungen.size() == 2;
        QCOMPARE(bool(s.fs->freigabe(FS01, QStringLiteral("Homes"))), angelegt);
        if (angelegt)
            QCOMPARE(s.fs->freigabe(FS01, QStringLiteral("Homes"))->pfad, QStringLiteral("D:\\Homes"));
    }

    // The column fragen counts the questions before the final message. For the same folder there
    // are two, whether to create the share and whether to remove the old one; for another folder
    // the removal is not offered, so only the first is asked.
    void freigabeAnlegen_nameVergeben_data()
    {
        QTest::addColumn<QString>("vorhandenerOrdner");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<bool>("angelegt");
        QTest::addColumn<int>("fragen");
        QTest::newRow("gleicher Ordner, Nein") << "D:\\Profile" << QList<int>{MB::AntwortYes, MB::AntwortNo} << false << 2;
        QTest::newRow("gleicher Ordner, Ja") << "D:\\Profile" << QList<int>{MB::AntwortYes, MB::AntwortYes} << true << 2;
        QTest::newRow("anderer Ordner") << "D:\\Alt" << QList<int>{MB::AntwortYes} << false << 1;
    }
    // Tries to create the share Profile while FS01 already has one of that name. It is replaced
    // only if it points to the same folder and the user agrees; otherwise it stays as it was, and
    // so do the settings.
    void freigabeAnlegen_nameVergeben()
    {
        QFETCH(QString, vorhandenerOrdner);
        QFETCH(QList<int>, antworten);
        QFETCH(bool, angelegt);
        QFETCH(int, fragen);
        Schule s;
        einstellungenVorbereiten(s);
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile"), FS01));
        // The same folder as the line above in some rows (58); checked below.
        std::ignore = s.fs->ordnerErstellen(vorhandenerOrdner, FS01);
        QVERIFY(s.fs->ordnerExistiert(vorhandenerOrdner, FS01));
        // Here 0 means success.
        QCOMPARE(s.fs->freigabeAnlegen(FS01, Freigabe{QStringLiteral("Profile"), vorhandenerOrdner, {}, -1, 0}), 0);
        frmEinrichtungSchritt4& f = Form<frmEinrichtungSchritt4>();
        // With the box ticked the search also counts hidden shares, on which FS01 is sure to be
        // listed.
        f.chkVersteckt->setChecked(true);
        f.Server_suchen();
        // Unticked again, or the new share would be called Profile$ and not collide with the
        // existing one.
        f.chkVersteckt->setChecked(false);
        serverWaehlen(f, FS01);
        f.cmbLaufwerke->setCurrentIndex(1);
        f.Dir1->ordnerSetzen(QStringLiteral("\\\\FS01\\D$\\Profile"));
        s.meldungen.gezeigt.clear();
        // Set just before the click, so no question from the search above can use up these
        // answers.
        s.meldungen.antworten = antworten;
        f.cmdAnlegen->click();
        // The questions plus one closing message, success or error: three messages for the same
        // folder, two for another one.
        QCOMPARE(s.meldungen.gezeigt.size(), fragen + 1);
        if (fragen == 2)
            QCOMPARE(s.meldungen.gezeigt.at(1).text,
                     QStringLiteral("Fehler! Freigabe Profile existiert womöglich schon.\r\nSoll ich die alte Freigabe entfernen?"));
        const QString unc = QStringLiteral("\\\\FS01\\Profile\\");
        if (angelegt) {
            QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Freigabe Profile erfolgreich angelegt!"));
            QCOMPARE(Modul.PfadProfile, unc);
            QCOMPARE(Modul.Konfiguration[34], unc);
            // The log shows that the old share was really removed before the new one took its
            // name.
            QVERIFY(DebuglogTexte().contains(QStringLiteral("Freigabe: \\\\FS01\\Profile gelöscht ")));
        } else {
            // The Part's text, then the reason on a line of its own.
            const QString text = s.meldungen.gezeigt.last().text;
            QVERIFY2(text.startsWith(QStringLiteral("Fehler bei der Anlage der Freigabe Profile !\r\n")),
                     qPrintable(text));
            // After a declined removal the reason is the name in use; with another folder, the
            // text names the folder the old share points to.
            QVERIFY2(text.contains(fragen == 2 ? QStringLiteral("bereits vergeben (22)") : vorhandenerOrdner),
                     qPrintable(text));
            QCOMPARE(Modul.PfadProfile, QStringLiteral("\\\\DC01\\Profile\\"));
            QCOMPARE(s.fs->freigabe(FS01, QStringLiteral("Profile"))->pfad, vorhandenerOrdner);
        }
    }

    // Opens both base-share windows from the settings window. They share the wizard's lists and
    // buttons but have no Next button, and each writes only its own target.
    void einstellungsfenster_knoepfe()
    {
        Schule s;
        einstellungenVorbereiten(s);
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile"), FS01));
        frmEinstellungen& e = Form<frmEinstellungen>();
        e.zeigen();
        const QString homeVorher = e.txtHome->text();
        s.meldungen.gezeigt.clear();
        QVERIFY(e.cmdHome_Anlegen->isEnabled());
        e.cmdHome_Anlegen->click();
        auto* home = qobject_cast<frmFreigabeHomeAnlegen*>(FensterRegister::finden(QStringLiteral("frmFreigabeHomeAnlegen")));
        QVERIFY(home && home->isVisible());
        QCOMPARE(home->windowTitle(), QStringLiteral("Freigabe auf Server anlegen"));
        QVERIFY(!home->cmdWeiter);
        // No question before the search; only the hint.
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(eintraege(home->cmbServer), (QStringList{"DC01", "FS01"}));
        // A marker row: if the second click reloaded the window, the row would be gone. Three
        // rows, the same pointer and no further message show that the open window was only brought
        // back.
        home->cmbServer->addItem(QStringLiteral("markiert"));
        e.cmdHome_Anlegen->click();
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmFreigabeHomeAnlegen")), home);
        QCOMPARE(home->cmbServer->count(), 3);
        QCOMPARE(s.meldungen.gezeigt.size(), 1);

        // The profile window: only servers with shares; a share changes only the profile targets.
        s.meldungen.gezeigt.clear();
        e.cmdProfil_Anlegen->click();
        auto* profil = qobject_cast<frmFreigabeProfilAnlegen*>(FensterRegister::finden(QStringLiteral("frmFreigabeProfilAnlegen")));
        QVERIFY(profil);
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(eintraege(profil->cmbServer), QStringList{"DC01"});
        // FS01 has no visible share and is therefore not offered; it is added by hand so that it
        // can be chosen.
        profil->cmbServer->addItem(FS01);
        serverWaehlen(*profil, FS01);
        profil->cmbLaufwerke->setCurrentIndex(1);
        // A new folder keeps what it inherits.
        eingeben(QStringLiteral("Profile2"));
        profil->cndNeu->click();
        QCOMPARE(profil->Dir1->markierterOrdner(), QStringLiteral("\\\\FS01\\D$\\Profile2"));
        // Unlike in step 3, where the new folder is cut off from inheritance.
        QVERIFY(!s.fs->rechteLesen(QStringLiteral("D:\\Profile2"), FS01).geschuetzt);
        profil->cmdAnlegen->click();
        const QString unc = QStringLiteral("\\\\FS01\\Profile\\");
        QCOMPARE(e.txtProfil->text(), unc);
        QCOMPARE(Modul.PfadProfile, unc);
        QCOMPARE(Modul.Konfiguration[34], unc);
        QCOMPARE(e.txtHome->text(), homeVorher);
        QCOMPARE(Modul.PfadHomes, QStringLiteral("\\\\DC01\\Homes\\"));
        QCOMPARE(s.fs->freigabe(FS01, QStringLiteral("Profile"))->beschreibung, QStringLiteral("Basisverzeichnis für Profile"));

        // Back closes the window and opens nothing else.
        const int geladen = int(FensterRegister::geladene().size());
        profil->cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmFreigabeProfilAnlegen")));
        QCOMPARE(int(FensterRegister::geladene().size()), geladen - 1);
    }

    // Walks through the wizard from step 3 to 4, back, and on to the end. Each step closes when
    // the next opens, and the end runs the environment check once before the settings window
    // appears.
    void assistent_navigationUndEnde()
    {
        Schule s;
        einstellungenVorbereiten(s);
        int geprueft = 0;
        // Starts as true so that the check below proves the callback ran and found the settings
        // window not visible.
        bool einstellungenOffen = true;
        UmgebungPruefenEintragen([&] {
            ++geprueft;
            einstellungenOffen = FensterRegister::finden(QStringLiteral("frmEinstellungen")) != nullptr &&
                                 FensterRegister::finden(QStringLiteral("frmEinstellungen"))->isVisible();
        });
        s.meldungen.antworten = {MB::AntwortNo};
        Form<frmEinrichtungSchritt3>().zeigen();
        Form<frmEinrichtungSchritt3>().cmdWeiter->click();
        // Looked up with finden, which returns null for a window that is not loaded; Form would
        // load it and spoil the check.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt3")));
        auto* vier = qobject_cast<frmEinrichtungSchritt4*>(FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt4")));
        QVERIFY(vier && vier->isVisible());
        vier->cmdZurueck->click();
        QVERIFY(FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt3")));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt4")));
        Form<frmEinrichtungSchritt3>().cmdWeiter->click();
        // Step 3 was loaded a second time and brought its own messages; only the closing one is
        // wanted below.
        s.meldungen.gezeigt.clear();
        Form<frmEinrichtungSchritt4>().cmdWeiter->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Schließen Sie nun die Einrichtung mit den Grundeinstellungen ab. "
                                                       "Speichern nicht vergessen!")});
        QCOMPARE(geprueft, 1);
        // Recorded during the environment check, so it shows the order: check first, settings
        // window afterwards.
        QVERIFY(!einstellungenOffen);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt4")));
        QWidget* e = FensterRegister::finden(QStringLiteral("frmEinstellungen"));
        QVERIFY(e && e->isVisible());
    }
};

// Creates the application object that the windows need. The moc file after it belongs to the class
// above, which has Q_OBJECT in a .cpp file and would not link without it.
QTEST_MAIN(TestBasisfreigaben)
#include "tst_basisfreigaben.moc"
