// Setup wizard steps 1 and 2 on the embedded domain: the default trees, the
// creation runs with their result rows, the tree editor (names the directory
// must escape, renames, moves and top-level nodes that re-key their subtree,
// refused moves), the group container and the navigation.
#include "einrichtungsschule.h"

#include "app/frmDirectoryAuswahl.h"
#include "platform/adsi/ads.h"
#include "settings/einrichtungsbaum.h"
#include "settings/frmEinrichtungSchritt1.h"
#include "settings/frmEinrichtungSchritt2.h"

#include <QLabel>
#include <QMimeData>
#include <QDropEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace einrichtung;

namespace {

// Walks the nodes by their number, which starts at 1, and returns the first whose shown text
// matches exactly, letter case included, or nullptr. Names can occur twice in different branches,
// so a caller that needs a certain node after such a rename must hold its pointer or go through
// the parent.
QTreeWidgetItem* knoten(Einrichtungsbaum* b, const QString& text)
{
    for (int i = 1; i <= b->knotenAnzahl(); ++i) {
        if (b->knotenNr(i)->text(0) == text)
            return b->knotenNr(i);
    }
    return nullptr;
}

// Makes k both the current item and the only selected one, so a handler finds the same node
// whichever of the two it reads. k must not be null.
void waehlen(Einrichtungsbaum* b, QTreeWidgetItem* k)
{
    b->clearSelection();
    b->setCurrentItem(k);
    k->setSelected(true);
}

bool vorhanden(const QString& dn)
{
    const bool ok = AdsBinden(QStringLiteral("LDAP://") + dn).gueltig();
    AdsFehlerLoeschen();
    return ok;
}

// OUs below the domain root, by DN.
int ouAnzahl()
{
    // The query has four parts split by semicolons: base, filter, attribute and scope. The subtree
    // scope counts nested OUs too, which the comparison before and after a run needs.
    return int(AdsSuchen(QStringLiteral("<LDAP://") + D + QStringLiteral(">;(objectClass=organizationalUnit);ADsPath;subtree"))
                   .datensaetze.size());
}

// Collects column s of the result rows. value() gives an empty string for a row that is too short,
// so a missing cell shows up as a failed comparison and not as an index error.
QStringList spalte(const QList<QStringList>& z, int s)
{
    QStringList l;
    for (const QStringList& r : z)
        l << r.value(s);
    return l;
}

} // namespace

// Each slot creates its own Schule before the first window, because the windows read the domain
// while they are built. The checks then compare three things: the messages recorded in
// s.meldungen, the result rows from zeilen(), and the directory itself through vorhanden(),
// ouAnzahl() or a bind.
class TestEinrichtungOus : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after each slot and each data row, also after a failed check. Without it
    // the next test would get the old window with its edited tree from Form. The slot's local
    // Schule is already destroyed at this point.
    void cleanup() { FensterRegister::alleEntladen(); }

    // ---- Step 1

    void schritt1_standardbaumUndZweiterLauf()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Assistent Grundeinrichtung"));
        // The domain node plus 14 OUs. The numbering starts with the domain node.
        QCOMPARE(f.TreeView1->knotenAnzahl(), 15);
        QCOMPARE(f.TreeView1->knotenNr(1)->text(0), QStringLiteral("SCHULE"));
        QCOMPARE(Einrichtungsbaum::schluessel(f.TreeView1->knotenNr(1)), QStringLiteral("LDAP://") + D);
        // The key of a node is its full LDAP path, innermost name first, so it changes whenever a
        // node above it is renamed or moved.
        QCOMPARE(Einrichtungsbaum::schluessel(knoten(f.TreeView1, QStringLiteral("EDV2"))),
                 QStringLiteral("LDAP://OU=EDV2,OU=EDV-Räume,OU=Rechner,") + D);
        QVERIFY(knoten(f.TreeView1, QStringLiteral("EDV2"))->parent()->isExpanded());
        // The domain may hold OUs before the run, so only the difference of 14 is checked.
        const int vorher = ouAnzahl();

        f.cmdAnlegen->click();
        // No answer was queued, yet the run goes ahead: the unanswered question counts as
        // confirmed here.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich die OU-Struktur mit 14 OUs anlegen?")});
        const QList<QStringList> z = zeilen();
        // The rows follow the tree from the top down, each parent before its children. The
        // directory needs this order, since an OU can only be created in a container that already
        // exists.
        QCOMPARE(spalte(z, 0), (QStringList{"Benutzer", "Lehrer", "Schüler", "Prüfung", "Projekte", "Gruppen",
                                            "Rechner", "EDV-Räume", "EDV1", "EDV2", "EDV3", "Notebooks", "LehrerPCs",
                                            "Orvantelis"}));
        for (const QStringList& r : z)
            QCOMPARE(r.value(2), QStringLiteral("o.k. erfolgreich angelegt!"));
        QCOMPARE(z.at(0).value(1), QStringLiteral("LDAP://") + D);
        // Row 8 is EDV1, two levels down: its parent column holds the path of EDV-Räume, not that
        // of the domain.
        QCOMPARE(z.at(8).value(1), QStringLiteral("LDAP://OU=EDV-Räume,OU=Rechner,") + D);
        QCOMPARE(Form<frmProtokoll>().spaltenTitel(),
                 (QStringList{"Organisationseinheit", "Parent-OU", "Meldung"}));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Fertig! - 0 Fehler aufgetreten..."));
        QVERIFY(Modul.AD_Geaendert);
        QCOMPARE(ouAnzahl(), vorher + 14);
        AdsObjekt edv3 = AdsBinden(QStringLiteral("LDAP://OU=EDV3,OU=EDV-Räume,OU=Rechner,") + D);
        QVERIFY(edv3.Get(QStringLiteral("description")).toString().startsWith(QStringLiteral("Angelegt vom Kavrilon 2023 am ")));

        // A second run changes nothing and counts every OU as an error row.
        s.meldungen.gezeigt.clear();
        // Reset so that the last check of this slot proves that the second run sets the flag
        // again, even though each of its rows is an error.
        Modul.AD_Geaendert = false;
        f.cmdAnlegen->click();
        // Only the opening question is shown. The 14 failures go to the result rows and do not
        // raise message boxes.
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        const QList<QStringList> zwei = zeilen();
        QCOMPARE(zwei.size(), 14);
        for (const QStringList& r : zwei)
            QVERIFY2(r.value(2).startsWith(QStringLiteral("Fehler! -> ")), qPrintable(r.value(2)));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Fertig! - 14 Fehler aufgetreten..."));
        QCOMPARE(ouAnzahl(), vorher + 14);
        QVERIFY(Modul.AD_Geaendert);
    }

    // Each row pairs the text typed into the editor with the RDN expected in the key and in the
    // directory. The backslashes are doubled for C++, so \\, in the source is one backslash and a
    // comma in the DN.
    void schritt1_namenWieAngezeigt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rdn");
        // Unescaped, this name would read as OU=5a inside OU=Domain Controllers. With the comma
        // and the equals sign escaped it stays a single name below the domain.
        QTest::newRow("Komma") << "5a,OU=Domain Controllers" << "OU=5a\\,OU\\=Domain Controllers";
        QTest::newRow("Plus") << "Klasse+1" << "OU=Klasse\\+1";
        QTest::newRow("Anführungszeichen") << "\"Technik\"" << "OU=\\\"Technik\\\"";
        QTest::newRow("Umlaut") << "Schüler" << "OU=Schüler";
        // Outer blanks stay in the node text but are cut from the key and from the created OU.
        QTest::newRow("Blanks") << "  AGs  " << "OU=AGs";
    }
    void schritt1_namenWieAngezeigt()
    {
        QFETCH(QString, name);
        QFETCH(QString, rdn);
        Schule s;
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Lehrerzimmer"));
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        // Only the domain node and one OU with the name under test.
        for (const char* weg : {"Benutzer", "Gruppen", "Rechner"})
            f.TreeView1->knotenEntfernen(knoten(f.TreeView1, QLatin1String(weg)));
        // Removing a node takes its subtree along: 5, 1 and 7 of the 15 nodes are gone, which
        // leaves the domain node and this one. The run must therefore give exactly one row.
        QTreeWidgetItem* k = knoten(f.TreeView1, QStringLiteral("Orvantelis"));
        f.TreeView1->bearbeitungBeenden(k, name);
        QCOMPARE(k->text(0), name);
        QCOMPARE(Einrichtungsbaum::schluessel(k), QStringLiteral("LDAP://") + rdn + QLatin1Char(',') + D);
        f.cmdAnlegen->click();
        QCOMPARE(zeilen().size(), 1);
        QCOMPARE(zeilen().at(0).value(2), QStringLiteral("o.k. erfolgreich angelegt!"));
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + rdn + QLatin1Char(',') + D);
        QVERIFY2(ou.gueltig(), qPrintable(ou.Fehlertext()));
        // The attribute holds the plain name: escaping belongs to the DN only, so the value read
        // back is the typed text without its outer blanks.
        QCOMPARE(ou.Get(QStringLiteral("ou")).toString(), name.trimmed());
        // Nothing lands inside another container.
        QVERIFY(!vorhanden(QStringLiteral("OU=5a,OU=Domain Controllers,") + D));
    }

    // One long sequence on a single tree. The edits build on each other, and the run at the end
    // shows that the directory receives the final keys, not the default ones.
    void schritt1_umbenanntVerschobenObersteEbene()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        f.zeigen();
        Einrichtungsbaum* b = f.TreeView1;

        // Rename with the button and the editor; the node has a child.
        waehlen(b, knoten(b, QStringLiteral("EDV-Räume")));
        // Queued before the click, because the question is asked and answered inside the click
        // handler.
        s.meldungen.antworten = {MB::AntwortYes};
        f.cmdUmbenennen->click();
        QCOMPARE(s.meldungen.gezeigt.last().text,
                 QStringLiteral("Wollen Sie den Eintrag \r\nEDV-Räume\r\nwirklich umbenennen?"));
        // The item view places its open editor as a child of the viewport, so it is looked up
        // there and not on the tree itself.
        auto* editor = b->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Fachräume"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits once the event loop runs.
        QTRY_VERIFY(knoten(b, QStringLiteral("Fachräume")));
        QTreeWidgetItem* fach = knoten(b, QStringLiteral("Fachräume"));
        // The child was not edited itself, yet its key now holds the new name of its parent.
        QCOMPARE(Einrichtungsbaum::schluessel(fach->child(0)),
                 QStringLiteral("LDAP://OU=EDV1,OU=Fachräume,OU=Rechner,") + D);
        // After the rename the selection is on the parent, so the steps below select their node
        // again before they use a button or key.
        QCOMPARE(b->selectedItems(), QList<QTreeWidgetItem*>{knoten(b, QStringLiteral("Rechner"))});

        // Dropped onto another OU: its subtree follows.
        b->ablegen(Einrichtungsbaum::schluessel(fach), knoten(b, QStringLiteral("Orvantelis")));
        QCOMPARE(fach->parent()->text(0), QStringLiteral("Orvantelis"));
        QCOMPARE(Einrichtungsbaum::schluessel(fach->child(2)),
                 QStringLiteral("LDAP://OU=EDV3,OU=Fachräume,OU=Orvantelis,") + D);

        // Ctrl+Insert: a node beside the domain node, named in its editor, and a child below it.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(b->topLevelItemCount(), 2);
        QTreeWidgetItem* oben = b->topLevelItem(1);
        // The key stays empty until the node gets a name. Once named, it lies directly below the
        // domain, like a child of the domain node, although it is drawn beside it.
        QCOMPARE(Einrichtungsbaum::schluessel(oben), QString());
        b->bearbeitungBeenden(oben, QStringLiteral("Verwaltung"));
        QCOMPARE(Einrichtungsbaum::schluessel(oben), QStringLiteral("LDAP://OU=Verwaltung,") + D);
        waehlen(b, oben);
        f.cmdHinzufuegen->click();
        QTreeWidgetItem* neu = oben->child(0);
        QCOMPARE(neu->text(0), QStringLiteral("[OU-Name erfassen]"));
        // The provisional key uses OU=NEU and not the placeholder text. Both are replaced when the
        // name is entered.
        QCOMPARE(Einrichtungsbaum::schluessel(neu), QStringLiteral("LDAP://OU=NEU,OU=Verwaltung,") + D);
        b->bearbeitungBeenden(neu, QStringLiteral("Sekretariat"));
        QCOMPARE(Einrichtungsbaum::schluessel(neu), QStringLiteral("LDAP://OU=Sekretariat,OU=Verwaltung,") + D);

        // A renamed node gets a child afterwards.
        QTreeWidgetItem* projekte = knoten(b, QStringLiteral("Projekte"));
        b->bearbeitungBeenden(projekte, QStringLiteral("AGs"));
        waehlen(b, projekte);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Insert);
        // The new child was placed under the renamed node by Insert alone; with Ctrl it would have
        // become a top-level node.
        QCOMPARE(projekte->childCount(), 1);
        b->bearbeitungBeenden(projekte->child(0), QStringLiteral("Robotik"));

        s.meldungen.gezeigt.clear();
        f.cmdAnlegen->click();
        // The 14 default OUs plus Verwaltung, Sekretariat and Robotik. Renames and moves do not
        // change the count.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich die OU-Struktur mit 17 OUs anlegen?")});
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Fertig! - 0 Fehler aufgetreten..."));
        for (const char* dn : {"OU=EDV1,OU=Fachräume,OU=Orvantelis,", "OU=Sekretariat,OU=Verwaltung,",
                               "OU=Robotik,OU=AGs,OU=Benutzer,", "OU=Verwaltung,"})
            QVERIFY2(vorhanden(QString::fromUtf8(dn) + D), dn);
        // The old names must be absent, which shows that a rename before the run replaces the OU
        // and does not add a second one.
        QVERIFY(!vorhanden(QStringLiteral("OU=EDV-Räume,OU=Rechner,") + D));
        QVERIFY(!vorhanden(QStringLiteral("OU=Projekte,OU=Benutzer,") + D));
    }

    void schritt1_verweigerteAenderungen()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        Einrichtungsbaum* b = f.TreeView1;
        QTreeWidgetItem* edv1 = knoten(b, QStringLiteral("EDV1"));
        // Kept for the comparison after the refused rename, where the text and the key must both
        // be unchanged.
        const QString edv1Schluessel = Einrichtungsbaum::schluessel(edv1);

        // Onto its own descendant.
        b->ablegen(Einrichtungsbaum::schluessel(knoten(b, QStringLiteral("Rechner"))), edv1);
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Kann keine Zirkelbeziehung aufbauen")});
        QCOMPARE(knoten(b, QStringLiteral("Rechner"))->parent(), b->knotenNr(1));
        // Text that names no node, and a drop beside the nodes, change nothing.
        b->ablegen(QStringLiteral("irgendein Text"), edv1);
        b->ablegen(Einrichtungsbaum::schluessel(edv1), nullptr);
        QCOMPARE(edv1->parent()->text(0), QStringLiteral("EDV-Räume"));

        // A rename to a sibling's name (any letter case) is refused; the node keeps its name.
        s.meldungen.gezeigt.clear();
        // EDV2 is a sibling of EDV1, and the names differ in letter case only. The directory
        // compares OU names without case, so both could not exist in one container.
        b->bearbeitungBeenden(edv1, QStringLiteral("edv2"));
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler"));
        QCOMPARE(edv1->text(0), QStringLiteral("EDV1"));
        QCOMPARE(Einrichtungsbaum::schluessel(edv1), edv1Schluessel);
        // ... and so is a move next to a node of the same name.
        QTreeWidgetItem* lehrer = knoten(b, QStringLiteral("Lehrer"));
        // This rename is accepted, as the two nodes have different parents. Only the later drop
        // into Benutzer would bring them together.
        b->bearbeitungBeenden(knoten(b, QStringLiteral("LehrerPCs")), QStringLiteral("Lehrer"));
        // Found by position: below Rechner come EDV-Räume, Notebooks and LehrerPCs, so index 2 is
        // the renamed node.
        QTreeWidgetItem* lehrerPcs = knoten(b, QStringLiteral("Rechner"))->child(2);
        b->ablegen(Einrichtungsbaum::schluessel(lehrerPcs), knoten(b, QStringLiteral("Benutzer")));
        QCOMPARE(lehrerPcs->parent()->text(0), QStringLiteral("Rechner"));
        QCOMPARE(lehrer->parent()->text(0), QStringLiteral("Benutzer"));

        // The domain node cannot be renamed.
        waehlen(b, b->knotenNr(1));
        s.meldungen.gezeigt.clear();
        f.cmdUmbenennen->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Root-Domäne kann nicht umbennant werden!")});
    }

    void schritt1_leererNameEntferntDomaenennameUebersprungen()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        Einrichtungsbaum* b = f.TreeView1;
        b->bearbeitungBeenden(knoten(b, QStringLiteral("Rechner")), QStringLiteral("   "));
        // A name of blanks only removes the node with its subtree. Rechner and the six nodes below
        // it go, so 15 becomes 8.
        QCOMPARE(b->knotenAnzahl(), 8);
        QTreeWidgetItem* projekte = knoten(b, QStringLiteral("Projekte"));
        b->bearbeitungBeenden(projekte, QStringLiteral("SCHULE"));
        QTreeWidgetItem* orv = knoten(b, QStringLiteral("Orvantelis"));
        // Same word as the domain name but in lower case, to show that the skip compares the exact
        // spelling.
        b->bearbeitungBeenden(orv, QStringLiteral("schule"));
        f.cmdAnlegen->click();
        // The question counts all 7 nodes below the domain node. Only 6 rows follow, because the
        // node named exactly SCHULE is passed over without a row, while schule is created.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich die OU-Struktur mit 7 OUs anlegen?")});
        QCOMPARE(spalte(zeilen(), 0), (QStringList{"Benutzer", "Lehrer", "Schüler", "Prüfung", "Gruppen", "schule"}));
        QVERIFY(!vorhanden(QStringLiteral("OU=SCHULE,OU=Benutzer,") + D));
    }

    void schritt1_entfernenMitFrage()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        Einrichtungsbaum* b = f.TreeView1;
        waehlen(b, knoten(b, QStringLiteral("Benutzer")));
        // Used up in order: No for the button, Yes for the Delete key.
        s.meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        f.cmdEntfernen->click();
        QCOMPARE(b->knotenAnzahl(), 15);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Delete);
        // Benutzer and its four children are gone: 15 - 5 = 10.
        QCOMPARE(b->knotenAnzahl(), 10);
        QCOMPARE(s.meldungen.gezeigt.first().text, QStringLiteral("Wollen Sie den Eintrag \"Benutzer\" wirklich entfernen?"));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Eintrag löschen"));
        // Without a selected node nothing is asked.
        b->clearSelection();
        s.meldungen.gezeigt.clear();
        f.cmdEntfernen->click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        f.cmdHinzufuegen->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Wählen Sie erst den übergeordneten Container mit Mausklick aus")});
    }

    void schritt1_domaenenwurzelUnerreichbar()
    {
        Schule s;
        // Must be set after Schule, which prepares the domain, and before Form, since the tree is
        // filled while the window is built.
        Modul.Domaene = QStringLiteral("FREMD");
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        // No root path was found for the domain, so the path in the message ends after the prefix.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Kann Container LDAP:// nicht finden!")});
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Container auswählen"));
        QCOMPARE(f.TreeView1->topLevelItemCount(), 0);
    }

    void schritt1_weiterZuSchritt2()
    {
        Schule s;
        // Step 2 looks for this container when it opens. If it were absent, a message and the
        // container picker would come up in the middle of the navigation.
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        Form<frmEinrichtungSchritt1>().zeigen();
        Form<frmEinrichtungSchritt1>().cmdWeiter->click();
        // finden() is used because Form would create the window again and hide that it was
        // unloaded.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt1")));
        auto* zwei = qobject_cast<frmEinrichtungSchritt2*>(FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt2")));
        QVERIFY(zwei && zwei->isVisible());
        zwei->cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt2")));
        auto* eins = qobject_cast<frmEinrichtungSchritt1*>(FensterRegister::finden(QStringLiteral("frmEinrichtungSchritt1")));
        QVERIFY(eins && eins->isVisible());
        // Going back opens a newly built step 1 with the default tree.
        QCOMPARE(eins->TreeView1->knotenAnzahl(), 15);
    }

    void schritt1_mausUndZiehenUeberEreignisse()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        f.zeigen();
        // The click and drop positions come from the item rectangles, which need a window that is
        // laid out and visible.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Einrichtungsbaum* b = f.TreeView1;
        QTreeWidgetItem* lehrer = knoten(b, QStringLiteral("Lehrer"));
        // A click selects the node and shows its key as the window title.
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->visualItemRect(lehrer).center());
        QCOMPARE(b->selectedItems(), QList<QTreeWidgetItem*>{lehrer});
        QCOMPARE(f.windowTitle(), QStringLiteral("LDAP://OU=Lehrer,OU=Benutzer,") + D);
        // Pressing beside the nodes selects none.
        QTest::mousePress(b->viewport(), Qt::RightButton, {}, QPoint(5, b->viewport()->height() - 3));
        QVERIFY(b->selectedItems().isEmpty());

        // A drop of the dragged node's key moves it below the node under the pointer.
        QTreeWidgetItem* notebooks = knoten(b, QStringLiteral("Notebooks"));
        QTreeWidgetItem* orv = knoten(b, QStringLiteral("Orvantelis"));
        QMimeData daten;
        // The payload is plain text with the key of the node. The tree finds the dragged node
        // again from this text.
        daten.setText(Einrichtungsbaum::schluessel(notebooks));
        const QPoint ziel = b->visualItemRect(orv).center();
        QDragEnterEvent hinein(ziel, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        // Mouse and drag events of a scroll area arrive at its viewport, so the events go there,
        // in the order of a real drag: enter, move, drop.
        QCoreApplication::sendEvent(b->viewport(), &hinein);
        QDragMoveEvent ueber(ziel, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(b->viewport(), &ueber);
        QCOMPARE(b->hervorgehoben(), orv);
        QDropEvent drop(QPointF(ziel), Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(b->viewport(), &drop);
        QCOMPARE(notebooks->parent(), orv);
        QCOMPARE(Einrichtungsbaum::schluessel(notebooks), QStringLiteral("LDAP://OU=Notebooks,OU=Orvantelis,") + D);
        // The highlight belongs to the drag only and must be gone after the drop.
        QVERIFY(!b->hervorgehoben());

        // The scroll zones at the upper and lower edge switch the timer on.
        b->ziehenUeber(QPoint(5, 2));
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.Timer1->interval(), 200);
        // -1 scrolls up and 1 scrolls down. Two pixels from either edge lies inside the scroll
        // zone.
        QCOMPARE(b->scrollRichtung(), -1);
        b->ziehenUeber(QPoint(5, b->viewport()->height() - 2));
        QCOMPARE(b->scrollRichtung(), 1);
        // Back over a node, away from the edges, the timer must stop, or the tree would go on
        // scrolling under the pointer.
        b->ziehenUeber(b->visualItemRect(orv).center());
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(b->hervorgehoben(), orv);
    }

    // ---- Step 2

    void schritt2_standardgruppenUndZweiterLauf()
    {
        Schule s;
        // Must exist before the window is built; otherwise the constructor reports the missing
        // container and the check for no messages fails.
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Gruppen,") + D);
        // Node 2 stands for the chosen container and shows its RDN, unlike step 1, where a node
        // shows the bare name.
        QCOMPARE(f.TreeView1->knotenNr(2)->text(0), QStringLiteral("OU=Gruppen"));
        f.Command1->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich die 6 Gruppen anlegen?")});
        QCOMPARE(Form<frmProtokoll>().spaltenTitel(), (QStringList{"Gruppe", "Parent-OU", "Meldung"}));
        const QList<QStringList> z = zeilen();
        QCOMPARE(spalte(z, 0),
                 (QStringList{"Lehrer", "Schüler", "Prüfung", "Kavrilon", "KV_PasswortGesichert", "Orvanteliss"}));
        for (const QStringList& r : z) {
            QCOMPARE(r.value(1), QStringLiteral("LDAP://OU=Gruppen,") + D);
            QCOMPARE(r.value(2), QStringLiteral("o.k. erfolgreich angelegt!"));
            AdsObjekt g = AdsBinden(QStringLiteral("LDAP://CN=") + r.value(0) + QStringLiteral(",OU=Gruppen,") + D);
            QVERIFY2(g.gueltig(), qPrintable(r.value(0)));
            // As 32 bits this is 0x80000004: the top bit marks a security group and 4 means domain
            // local. Read as a signed number, it gives -2147483648 + 4.
            QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), -2147483644LL);
            QCOMPARE(g.Get(QStringLiteral("sAMAccountName")).toString(), r.value(0));
            QVERIFY(g.Get(QStringLiteral("description")).toString().startsWith(QStringLiteral("Angelegt von Kavrilon am ")));
        }
        QVERIFY(Modul.AD_Geaendert);
        // The messages are cleared, then the same six groups are requested again. Each one exists
        // already, so there are six error rows.
        s.meldungen.gezeigt.clear();
        f.Command1->click();
        QCOMPARE(zeilen().size(), 6);
        for (const QStringList& r : zeilen())
            QVERIFY2(r.value(2).startsWith(QStringLiteral("Fehler! -> ")), qPrintable(r.value(2)));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Fertig! - 6 Fehler aufgetreten..."));
    }

    void schritt2_gewaehlterContainer()
    {
        Schule s;
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schulgruppen"));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        f.zeigen();
        QString kopf;
        // Registered before the click, because the picker opens and closes within it: kopf is
        // already filled on the next line.
        beiFenster(QStringLiteral("frmDirectoryAuswahl"), [&kopf](QWidget* w) {
            auto* p = static_cast<frmDirectoryAuswahl*>(w);
            kopf = p->lblHeader->text();
            p->txtContainer->setText(QStringLiteral("LDAP://OU=Schulgruppen,") + D);
            p->cmdUebernehmen_Click();
        });
        f.cmdOUaussuchen->click();
        QCOMPARE(kopf, QStringLiteral("Auswahl Container für Gruppen-Objekte"));
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmEinrichtungSchritt2"));
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=Schulgruppen,") + D);
        QCOMPARE(f.TreeView1->knotenNr(2)->text(0), QStringLiteral("OU=Schulgruppen"));
        // No group is drawn below an OU other than the one it is made in: a
        // category of groups is no OU of its own, and it names where its
        // groups go.
        for (QTreeWidgetItem* k : Einrichtungsbaum::teilbaum(f.TreeView1->knotenNr(1))) {
            if (Einrichtungsbaum::bildSchluessel(k) != QLatin1String("Gruppe"))
                continue;
            QTreeWidgetItem* ou = k->parent();
            // Climbs past category nodes to the nearest OU above the group. That must be node 2,
            // the container in which the group is really created; a group with no OU above it
            // passes.
            while (ou && Einrichtungsbaum::bildSchluessel(ou) != QLatin1String("OU"))
                ou = ou->parent();
            QVERIFY2(!ou || ou == f.TreeView1->knotenNr(2), qPrintable(k->text(0)));
        }
        QVERIFY2(f.TreeView1->knotenNr(3)->toolTip(0).contains(QStringLiteral("OU=Schulgruppen")),
                 qPrintable(f.TreeView1->knotenNr(3)->toolTip(0)));
        f.Command1->click();
        QVERIFY(vorhanden(QStringLiteral("CN=Orvanteliss,OU=Schulgruppen,") + D));
        // The default container exists too, so this proves that the choice replaced it.
        QVERIFY(!vorhanden(QStringLiteral("CN=Orvanteliss,OU=Gruppen,") + D));
    }

    void schritt2_containerNichtBindbar()
    {
        Schule s;
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        const QString fehlt = QStringLiteral("LDAP://OU=Fehlt,") + D;
        // Changing the text alone updates the tree. The path cannot be bound, so node 2 loses its
        // label.
        f.txtContainer->setText(fehlt);
        QCOMPARE(f.TreeView1->knotenNr(2)->text(0), QString());
        f.Command1->click();
        // One question plus one message for each of the six groups. The loop below starts at 1 to
        // leave out the question.
        QCOMPARE(s.meldungen.gezeigt.size(), 7);
        for (int i = 1; i < 7; ++i)
            QCOMPARE(s.meldungen.gezeigt.at(i).text, QStringLiteral("Kann Container ") + fehlt + QStringLiteral(" nicht finden!"));
        QVERIFY(zeilen().isEmpty());
        // Groups whose container cannot be bound produce no row and are not counted as errors
        // here; only the messages report them.
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Fertig! - 0 Fehler aufgetreten..."));
    }

    void schritt2_standardcontainerFehltPickerOeffnet()
    {
        Schule s;
        bool gesehen = false;
        // Registered before the window is built, since the missing OU=Gruppen makes step 2 open
        // the picker by itself.
        beiFenster(QStringLiteral("frmDirectoryAuswahl"), [&gesehen](QWidget* w) {
            gesehen = true;
            static_cast<frmDirectoryAuswahl*>(w)->cmdCancel_Click();
        });
        Form<frmEinrichtungSchritt2>();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Kann Container LDAP://OU=Gruppen,") + D + QStringLiteral(" nicht finden!")});
        // The picker may open only after the constructor has returned, so the check keeps the
        // event loop running until it was seen.
        QTRY_VERIFY(gesehen);
        // Cancelling leaves the container unset. Form returns the window that already exists.
        QCOMPARE(Form<frmEinrichtungSchritt2>().TreeView1->knotenNr(2)->text(0), QString());
    }

    void schritt2_bearbeiten()
    {
        Schule s;
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        Einrichtungsbaum* b = f.TreeView1;
        // A new group goes below node 2 whatever is selected.
        waehlen(b, knoten(b, QStringLiteral("KV_PasswortGesichert")));
        f.cmdHinzufuegen->click();
        // The domain node, the container node, node 3 and the six groups make nine, so the added
        // one is number 10.
        QTreeWidgetItem* neu = b->knotenNr(10);
        QCOMPARE(neu->parent(), b->knotenNr(2));
        QCOMPARE(neu->text(0), QStringLiteral("[Gruppen-Name erfassen]"));
        b->bearbeitungBeenden(neu, QStringLiteral("Eltern"));
        QVERIFY(Einrichtungsbaum::schluessel(neu).endsWith(QLatin1Char('K')));
        // Naming the group moves the selection to its parent, node 2. The next click on the remove
        // button relies on this.
        QCOMPARE(b->selectedItems(), QList<QTreeWidgetItem*>{b->knotenNr(2)});
        QCOMPARE(f.gruppenAnzahl(), 7);

        // Node 2 is no group: the message, then node 3 is selected.
        f.cmdEntfernen->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Bitte nur Gruppennamen entfernen!")});
        // The refusal also selects node 3, so the second click acts on that node without a new
        // selection.
        QCOMPARE(b->selectedItems(), QList<QTreeWidgetItem*>{b->knotenNr(3)});
        // Node 3 itself can go, with its groups.
        s.meldungen.gezeigt.clear();
        f.cmdEntfernen->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Wollen Sie den Eintrag \"Orvantelis\" wirklich entfernen?")});
        // Seven groups less the two below node 3.
        QCOMPARE(f.gruppenAnzahl(), 5);
        // Without the new group (a blank name removes it): four.
        b->bearbeitungBeenden(neu, QStringLiteral("  "));
        s.meldungen.gezeigt.clear();
        // Answering No must stop the run before any row is written, which the check on zeilen()
        // confirms.
        s.meldungen.antworten = {MB::AntwortNo};
        f.Command1->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Soll ich die 4 Gruppen anlegen?")});
        QVERIFY(zeilen().isEmpty());
        // Node 2 keeps its name.
        waehlen(b, b->knotenNr(2));
        s.meldungen.gezeigt.clear();
        f.cmdUmbenennen->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Bitte nur Gruppennamen editieren!")});
    }
};

QTEST_MAIN(TestEinrichtungOus)
#include "tst_einrichtung_ous.moc"
