// The folder picker for class exchange folders: drives and folders of the
// local computer, new folders, and the take-over into the calling window.
#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmAuswahl_Tauschverzeichnis.h"
#include "app/ordnerliste.h"
#include "core/state.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Tests the folder picker on the file system of the test domain, with dummy windows in place of
// its callers. A test names the caller in Modul.AufrufendesFormular, opens the picker, works its
// controls and then reads two places: Modul.AuswahlErgebnis and the caller's text field. Both
// Modul values are global and outlive a window, so cleanup() clears them after unloading all
// windows; otherwise one test's result would show up in the next.
const QString Aufrufer = QStringLiteral("frmSammel_Klassentausch");

// A stand-in for a calling window with its text field.
void aufruferEintragen(const QString& name)
{
    // The name is captured by value because the window is built later, when it is first asked for.
    FensterartEintragen(name, [name] {
        auto* f = new QDialog;
        f->setObjectName(name);
        (new QLineEdit(f))->setObjectName(QStringLiteral("txtOrdnerKlassenverzeichnis"));
        // The cast gives the lambda the return type QWidget* instead of QDialog*.
        return static_cast<QWidget*>(f);
    });
}

QString aufruferFeld(const QString& name = Aufrufer)
{
    QWidget* f = FensterHolen(name);
    return f->findChild<QLineEdit*>(QStringLiteral("txtOrdnerKlassenverzeichnis"))->text();
}

// Trimmed, so that spaces around a folder name do not matter in comparisons.
QStringList eintraege(QListWidget* l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text().trimmed();
    return aus;
}

} // namespace

class TestTauschverzeichnis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        aufruferEintragen(Aufrufer);
        // With a second caller a test can show that the text reaches the named window and leaves
        // the other one empty.
        aufruferEintragen(QStringLiteral("frmUserimportKlassen"));
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        Modul.AufrufendesFormular.clear();
        Modul.AuswahlErgebnis.clear();
    }

    void oeffnetAmErstenLaufwerk()
    {
        TestDomaene d;
        // Created before the picker opens, so that its first listing already holds the folder.
        QVERIFY(d.fs->ordnerErstellen(QStringLiteral("C:\\Schule")).ok());
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        QCOMPARE(p.windowTitle(), QStringLiteral("Klassentauschverzeichnis auswählen"));
        QCOMPARE(p.Drive1->count(), 2);
        // Only the letter and the colon are compared, as the entry may go on after them.
        QCOMPARE(p.Drive1->currentText().left(2), QStringLiteral("C:"));
        QCOMPARE(p.ordner(), QStringLiteral("C:\\"));
        QCOMPARE(p.txtKlassentauschverzeichnis->text(), QStringLiteral("C:\\"));
        QVERIFY(eintraege(p.Dir1).contains(QStringLiteral("Schule")));
    }

    // Accepting right after opening hands over the shown folder, never an empty text.
    void sofortUebernehmen()
    {
        TestDomaene d;
        Modul.AufrufendesFormular = Aufrufer;
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        p.cmdAnlegen->click();
        QCOMPARE(Modul.AuswahlErgebnis, QStringLiteral("C:\\"));
        QCOMPARE(aufruferFeld(), QStringLiteral("C:\\"));
        // finden() returns null here, so accepting has also closed the picker.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmAuswahl_Tauschverzeichnis")));
    }

    // The caller's name is matched exactly: in capitals it reaches no window, just like an unknown
    // name. The result in Modul is set in all four rows.
    void getippterText_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("Sammelfenster") << Aufrufer << true;
        QTest::newRow("Import") << QStringLiteral("frmUserimportKlassen") << true;
        QTest::newRow("andere Schreibung") << QStringLiteral("FRMSAMMEL_KLASSENTAUSCH") << false;
        QTest::newRow("unbekannt") << QStringLiteral("frmIrgendwas") << false;
    }

    // Typed text is handed over unchecked, even a folder that does not exist.
    void getippterText()
    {
        QFETCH(QString, aufrufer);
        QFETCH(bool, geschrieben);
        TestDomaene d;
        Modul.AufrufendesFormular = aufrufer;
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        p.txtKlassentauschverzeichnis->setText(QStringLiteral("E:\\Tausch\\Klassen"));
        p.cmdAnlegen->click();
        QCOMPARE(Modul.AuswahlErgebnis, QStringLiteral("E:\\Tausch\\Klassen"));
        // The condition covers both comparisons before the question mark. In the row "Import" this
        // field stays empty and the next one holds E:\Tausch\Klassen; in the last two rows both
        // stay empty.
        QCOMPARE(aufruferFeld(Aufrufer), geschrieben && aufrufer == Aufrufer ? Modul.AuswahlErgebnis : QString());
        QCOMPARE(aufruferFeld(QStringLiteral("frmUserimportKlassen")),
                 geschrieben && aufrufer != Aufrufer ? Modul.AuswahlErgebnis : QString());
    }

    void laufwerkUndOrdnerWechseln()
    {
        TestDomaene d;
        QVERIFY(d.fs->ordnerErstellen(QStringLiteral("D:\\Tausch")).ok());
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        p.Drive1->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt sends only for a user's
        // choice, so the test emits it itself.
        emit p.Drive1->activated(1);
        QCOMPARE(p.ordner(), QStringLiteral("D:\\"));
        QCOMPARE(p.txtKlassentauschverzeichnis->text(), QStringLiteral("D:\\"));
        // Matched by its end, since an entry may have characters before the folder name.
        const auto treffer = p.Dir1->findItems(QStringLiteral("Tausch"), Qt::MatchEndsWith);
        QCOMPARE(treffer.size(), 1);
        // Activating an entry changes into that folder, while the single click further down leaves
        // the list where it is.
        emit p.Dir1->itemActivated(treffer.first());
        QCOMPARE(p.ordner(), QStringLiteral("D:\\Tausch"));
        QCOMPARE(p.txtKlassentauschverzeichnis->text(), QStringLiteral("D:\\Tausch"));
        // A click copies the list's folder back over typed text.
        p.txtKlassentauschverzeichnis->setText(QStringLiteral("getippt"));
        // Which entry is clicked does not matter: the field gets the folder the list stands in,
        // not the entry's name.
        emit p.Dir1->itemClicked(p.Dir1->item(0));
        QCOMPARE(p.txtKlassentauschverzeichnis->text(), QStringLiteral("D:\\Tausch"));
    }

    // The spaces around "  Tausch " are dropped, and three spaces count as no name. An existing
    // folder is opened without a message, and "a\b" is refused with one. The column angelegt is
    // about C:\Tausch alone, so it is false for "Vorhanden" although that folder exists.
    void neuerOrdner_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("ordner");  // the list's folder afterwards
        QTest::addColumn<bool>("angelegt");   // C:\Tausch exists afterwards
        QTest::addColumn<QString>("meldung"); // empty: none
        QTest::newRow("neu") << QStringLiteral("  Tausch ") << QStringLiteral("C:\\Tausch") << true << QString();
        QTest::newRow("vorhanden") << QStringLiteral("Vorhanden") << QStringLiteral("C:\\Vorhanden") << false
                                   << QString();
        QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << QStringLiteral("C:\\") << false << QString();
        QTest::newRow("leer") << QStringLiteral("   ") << QStringLiteral("C:\\") << false << QString();
        QTest::newRow("ungültig") << QStringLiteral("a\\b") << QStringLiteral("C:\\") << false
                                  << QStringLiteral("Fehler bei der Anlage des Verzeichnisses!");
    }

    void neuerOrdner()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, ordner);
        QFETCH(bool, angelegt);
        QFETCH(QString, meldung);
        TestDomaene d;
        QVERIFY(d.fs->ordnerErstellen(QStringLiteral("C:\\Vorhanden")).ok());
        Modul.AufrufendesFormular = Aufrufer;
        auto& p = Form<frmAuswahl_Tauschverzeichnis>();
        // Typed beforehand so that the check below proves something in every row: even when no
        // folder is made, the field goes back to the list's folder.
        p.txtKlassentauschverzeichnis->setText(QStringLiteral("getippt"));
        QString titel;
        // Has to be arranged before the click, which does not return until the input dialog is
        // answered. The dialog's title is stored in titel.
        EingabeBeantworten(antwort, &titel);
        p.cndNeu->click();
        // An empty title here would mean that the dialog never appeared.
        QCOMPARE(titel, QStringLiteral("Neues Verzeichnis im Ordner C:\\ anlegen"));
        QCOMPARE(p.ordner(), ordner);
        QCOMPARE(p.txtKlassentauschverzeichnis->text(), ordner);
        QCOMPARE(d.fs->ordnerExistiert(QStringLiteral("C:\\Tausch")), angelegt);
        // Just the refused name brings a message; "Abbruch" and the empty name are passed over
        // silently.
        QCOMPARE(d.meldungen.gezeigt.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QCOMPARE(d.meldungen.gezeigt.first().text, meldung);
        // Back leaves a new folder on the disk and the caller's field unchanged.
        p.cmdZurueck->click();
        // The caller was named above, yet its field is empty: the hand-over belongs to cmdAnlegen,
        // not to going back.
        QCOMPARE(aufruferFeld(), QString());
        QVERIFY(Modul.AuswahlErgebnis.isEmpty());
        QCOMPARE(d.fs->ordnerExistiert(QStringLiteral("C:\\Tausch")), angelegt);
    }
};

QTEST_MAIN(TestTauschverzeichnis)
#include "tst_tauschverzeichnis.moc"
