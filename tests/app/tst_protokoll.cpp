// Result and log window: the callers' protocol, sorting, cancel and close,
// saving, and the login letters.
#include "app/dateizeigen.h"
#include "app/appfenster.h"
#include "app/dialoge.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/protokollbilder.h"
#include "app/sammelfenster.h"
#include "app/serienbrief.h"
#include "core/state.h"
#include "support/dateimodus.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Stands in for the user import window, which closes with the result window.
class frmImportUserText : public Fenster {
    Q_OBJECT
};

namespace {

// The login name goes to zeileHinzufuegen as an argument of its own and fills column 0. The value
// list fills the columns after it, so its index n lands in column n + 1: "7b" at index 0 stands
// under Klasse/Gruppe, column 1. The same captions form the header line of the saved files.
const QStringList SammelSpalten = {"Loginname", "Klasse/Gruppe", "Passwort", "Nachname",
                                   "Vorname", "Geboren", "Meldung"};

// Records what the letters' output was asked to do.
class AusgabeProbe : public SerienbriefAusgabe {
public:
    // The probe is in force exactly as long as the object lives. A test therefore creates it
    // before the click that produces letters and keeps it on the stack until its checks are done;
    // the destructor takes it out again, so no pointer to a dead probe stays behind.
    AusgabeProbe() { SerienbriefAusgabeSetzen(this); }
    ~AusgabeProbe() override { SerienbriefAusgabeSetzen(nullptr); }
    // The pages are recorded before the answer is given, so gedruckt is filled even when the probe
    // reports that there is no printer.
    bool drucken(const QStringList& s) override
    {
        gedruckt = s;
        return druckerDa;
    }
    void anzeigen(const QString& pfad) override { angezeigt = pfad; }
    // A test sets this to false before the click to play a machine without a printer.
    bool druckerDa = true;
    QStringList gedruckt;
    QString angezeigt;
};

// Reads the rows from top to bottom as the list holds them, so comparing the result checks the
// order of the rows as well as their texts.
QStringList spalte(const QTreeWidget* liste, int s)
{
    QStringList out;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        out.append(liste->topLevelItem(i)->text(s));
    return out;
}

// Three pupils of two classes, as the bulk password run reports them.
void dreiSchueler(frmProtokoll& p)
{
    p.listeVorbereiten(SammelSpalten);
    // The rows are out of order by login (weber, aydin, schulz) and by class (7b, 5a, 7a), so
    // sorting by either column visibly moves them. The passwords carry a semicolon, a quote, "<"
    // and "&", which CSV or HTML treat specially, so an output that escapes wrongly changes them.
    p.zeileHinzufuegen(QStringLiteral("weber.jonas"), 3,
                       {"7b", "Sonne;17<x", "Weber", "Jonas", "12.03.2013", "Passwort gesetzt"});
    p.zeileHinzufuegen(QStringLiteral("aydin.elif"), 3, {"5a", "Kiwi&42", "Aydın", "Elif", "", "Passwort gesetzt"});
    p.zeileHinzufuegen(QStringLiteral("schulz.mara"), 3,
                       {"7a", "Mond\"9", "Schulz", "Mara", "01.09.2012", "Passwort gesetzt"});
}

// A file that cannot be opened gives the same empty array as an empty file. Comparing the result
// with expected text therefore also fails when the file is missing.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The owner must be able to read, and neither group nor others may read or write. Execute bits are
// not looked at, nor is the owner's right to write.
bool nurEigentuemer(const QString& pfad)
{
    const auto r = QFile::permissions(pfad);
    return (r & QFileDevice::ReadOwner) &&
           !(r & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
}

void vorlageBereitstellen(const TestProgrammordner& ordner)
{
    // The template is taken from beside the test program and written into the test's own program
    // folder, where the window looks for it. Tests that expect letters call this before the click;
    // serienbriefOhneVorlage leaves the call out to get the error.
    const QString quelle =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Vorlagen/Serienbrief_Kennwortbekanntgabe.html");
    QVERIFY2(QFileInfo::exists(quelle), "the build copies the template below the program folder");
    ordner.schreiben(QStringLiteral("Vorlagen/Serienbrief_Kennwortbekanntgabe.html"), lesen(quelle));
}

} // namespace

// The tests drive the result window as its callers do: Form returns the loaded window or loads a
// new one, rows and texts go in, and a button click sets off the rest. MeldungsSkript and
// DateiDialogSkript answer the dialogs from a queue, so they must exist and be filled before the
// click, in the order in which the questions come. cleanup unloads the windows after each test;
// values in Modul stay, so the tests that depend on SammelAbbruch set it themselves.
class TestProtokoll : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void entwurfswerte()
    {
        TestProgrammordner ordner;
        frmProtokoll& p = Form<frmProtokoll>();
        QVERIFY(!p.isVisible());
        QCOMPARE(p.windowTitle(), QStringLiteral("Protokoll / Logfile"));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("0 Aktionen durchgeführt"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));
        QCOMPARE(p.PB1->value(), 0);
        // isHidden tells whether the control itself was hidden. isVisible would be false for every
        // control here, because the window has not been shown.
        QVERIFY(!p.PB1->isHidden());
        QVERIFY(!p.cmdSeriendruck->isHidden());
        QCOMPARE(p.cmdSeriendruck->text(), QStringLiteral("Serienbrief  der \"Logindaten\" generieren"));
        QCOMPARE(p.cmdSchliessen->text(), QStringLiteral("Schliessen "));
        QCOMPARE(p.cmdSpeichern->text(), QStringLiteral("Protokoll Speichern"));
        QCOMPARE(p.cmdAbbruch->text(), QStringLiteral("Abbruch"));
        QCOMPARE(p.Frame1->title(), QStringLiteral("Info"));
        QCOMPARE(p.ListView1->topLevelItemCount(), 0);
        // The controls must also be found by object name, not only through the members. The name
        // serves as the failure message, so the output tells which one is missing.
        for (const char* name : {"ListView1", "ImageList1", "Frame1", "lblInfo", "PB1", "lblFehler", "Picture1",
                                 "cmdAbbruch", "cmdSeriendruck", "cmdSpeichern", "cmdSchliessen"})
            QVERIFY2(p.findChild<QObject*>(QLatin1String(name)), name);
    }

    void bilderliste()
    {
        const Bildliste& b = *Form<frmProtokoll>().ImageList1;
        QCOMPARE(b.anzahl(), 14);
        // The picture numbers start at 1, hence at(i - 1): picture 5 has the key "OUzu" from index
        // 4. An empty entry is a picture without a key, which can be fetched by number only and is
        // left out of the lookup by key.
        const QStringList schluessel = {"user", "user-error", "user-ok", "user-warn", "OUzu", "", "Domaene",
                                        "Computer", "DC", "Group", "", "", "", ""};
        // Starts as a null image, so the first picture passes the comparison. After that each
        // picture is compared with its direct predecessor only, so equal pictures further apart
        // would not be noticed.
        QImage vorige;
        for (int i = 1; i <= 14; ++i) {
            QCOMPARE(b.schluessel(i), schluessel.at(i - 1));
            if (!schluessel.at(i - 1).isEmpty())
                QCOMPARE(b.index(schluessel.at(i - 1)), i);
            const QImage bild = b.bild(i).pixmap(16, 16).toImage();
            QCOMPARE(bild.size(), QSize(16, 16));
            QVERIFY2(bild != vorige, "each picture differs from the one before");
            vorige = bild;
        }
        // Numbers outside 1 to 14 give an empty icon. An unknown key gives 0, which is such a
        // number, so a lookup that fails ends in no picture and not in a wrong one.
        QVERIFY(b.bild(0).isNull());
        QVERIFY(b.bild(15).isNull());
        QCOMPARE(b.index(QStringLiteral("unbekannt")), 0);
    }

    void zwillingsfensterHolenBilderPerName()
    {
        AppFensterEintragen();
        QVERIFY(FensterartBekannt(QStringLiteral("frmProtokoll")));
        auto* p = qobject_cast<frmProtokoll*>(FensterHolen(QStringLiteral("frmProtokoll")));
        QVERIFY(p);
        QVERIFY(!p->isVisible());
        QCOMPARE(p->findChild<Bildliste*>(QStringLiteral("ImageList1"))->anzahl(), 14);
        // Fetching by name and fetching by type must lead to the same window. Otherwise a caller
        // using the name would fill a second window next to the one shown.
        QCOMPARE(p, &Form<frmProtokoll>());
    }

    void zeilenWieAufrufer()
    {
        TestProgrammordner ordner;
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        // The widths are given in units of 1/1440 inch and converted with the screen's resolution.
        // At 96 dpi 4000 becomes 266.67, rounded to 267 pixels, and 1300 becomes 87. The last
        // column has no caption and the width -1; it must still count as a column.
        p.listeVorbereiten({{QStringLiteral("Workstation"), 4000},
                            {QStringLiteral("Profil"), 1300},
                            {QStringLiteral("Meldung"), 6000},
                            {QString(), -1}});
        QCOMPARE(p.spaltenTitel(), (QStringList{"Workstation", "Profil", "Meldung", ""}));
        QCOMPARE(p.ListView1->columnWidth(0), qRound(4000 * p.logicalDpiX() / 1440.0));
        QCOMPARE(p.ListView1->columnWidth(1), qRound(1300 * p.logicalDpiX() / 1440.0));

        p.listeVorbereiten(SammelSpalten); // a new run starts empty
        QCOMPARE(p.ListView1->columnCount(), 7);
        p.fortschrittMaximumSetzen(2);
        p.infoSetzen(QStringLiteral("Setze Passwort für weber.jonas"));
        p.fortschrittSetzen(1);
        const QString langeMeldung =
            QStringLiteral("Fehler 0x8007052D: Das Kennwort entspricht nicht den Richtlinien der Domäne");
        // The number after the login is the picture's number in ImageList1. The row also keeps it
        // under Qt::UserRole, which the checks below read back as 2 next to the icon.
        p.zeileHinzufuegen(QStringLiteral("weber.jonas"), 2, {"7b", "", "Weber", "Jonas", "", langeMeldung});
        p.fehlerSetzen(1);
        p.neuZeichnen();
        p.fortschrittSetzen(2);
        p.zeileHinzufuegen(QStringLiteral("aydin.elif"), 3, {"7b", "Kiwi42"}); // short row
        p.titelSetzen(QStringLiteral("Sammeländerung Passwörter"));
        p.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));

        QCOMPARE(p.lblInfo->text(), QStringLiteral("Bearbeitung abgeschlossen!"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("1 Fehler aufgetreten"));
        QCOMPARE(p.PB1->maximum(), 2);
        QCOMPARE(p.PB1->value(), 2);
        QCOMPARE(p.windowTitle(), QStringLiteral("Sammeländerung Passwörter"));
        QCOMPARE(p.ListView1->topLevelItemCount(), 2);
        const QTreeWidgetItem* z = p.ListView1->topLevelItem(0);
        QCOMPARE(z->text(6), langeMeldung);
        QCOMPARE(z->data(0, Qt::UserRole).toInt(), 2);
        QCOMPARE(z->icon(0).pixmap(16, 16).toImage(), p.ImageList1->bild(2).pixmap(16, 16).toImage());
        // The short row comes back with the three texts it was given and is not filled up to the
        // seven columns. Whoever reads zeilenWerte must not count on a fixed length.
        QCOMPARE(p.zeilenWerte(),
                 (QList<QStringList>{{"weber.jonas", "7b", "", "Weber", "Jonas", "", langeMeldung},
                                     {"aydin.elif", "7b", "Kiwi42"}}));
        // Fitted to contents: the long message is not cut, short columns fit their caption.
        QVERIFY(p.ListView1->columnWidth(6) >= p.ListView1->fontMetrics().horizontalAdvance(langeMeldung));
        // The other bound of the fitting: a column with short values such as "7b" must still be
        // wide enough for its own caption.
        QVERIFY(p.ListView1->columnWidth(1) >=
                p.ListView1->fontMetrics().horizontalAdvance(QStringLiteral("Klasse/Gruppe")));
        QVERIFY(p.ListView1->columnWidth(1) < p.ListView1->columnWidth(6));
        QVERIFY(!p.sortiert());
    }

    void kopfklickKipptSortierung()
    {
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        // The clicks below need the real positions and sizes of the header sections, so the window
        // has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        dreiSchueler(p);
        QHeaderView* kopf = p.ListView1->header();
        // Clicks the middle of a section. The position is asked for anew at each click, because
        // rows and sorting may have changed the layout since the last one.
        auto klick = [&](int s) {
            const QPoint mitte(kopf->sectionViewportPosition(s) + kopf->sectionSize(s) / 2, kopf->height() / 2);
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, mitte);
        };
        klick(0); // a fresh window sorts ascending, so the first click sorts descending
        QCOMPARE(spalte(p.ListView1, 0), (QStringList{"weber.jonas", "schulz.mara", "aydin.elif"}));
        klick(0);
        QCOMPARE(spalte(p.ListView1, 0), (QStringList{"aydin.elif", "schulz.mara", "weber.jonas"}));
        klick(1); // another column flips the direction too
        QCOMPARE(spalte(p.ListView1, 1), (QStringList{"7b", "7a", "5a"}));
        QVERIFY(p.sortiert());
        // The column and the direction are kept apart: the third click moved the sorting to column
        // 1 and flipped the ascending order of the second click to descending.
        QCOMPARE(p.sortierSpalte(), 1);
        QCOMPARE(p.sortierRichtung(), Qt::DescendingOrder);
        // While sorted, a new row goes to its place.
        p.zeileHinzufuegen(QStringLiteral("berg.ole"), 3, {"6c"});
        QCOMPARE(spalte(p.ListView1, 1), (QStringList{"7b", "7a", "6c", "5a"}));
        // A new run's preparation switches sorting off again.
        p.listeVorbereiten(SammelSpalten);
        QVERIFY(!p.sortiert());
        p.zeileHinzufuegen(QStringLiteral("z"), 1, {"9"});
        p.zeileHinzufuegen(QStringLiteral("a"), 1, {"1"});
        // With sorting still on, "z" and "a" would have changed places in one of the directions or
        // the other; ascending would give "a" first. The order of insertion shows that the rows
        // are simply appended.
        QCOMPARE(spalte(p.ListView1, 0), (QStringList{"z", "a"}));
    }

    void abbruch_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("vorher");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("offen");
        // In both rows the flag starts with the opposite of the expected value. Yes has to turn
        // false into true, and No has to turn true into false, so an answer that leaves the flag
        // untouched fails either way.
        QTest::newRow("yes") << int(MB::AntwortYes) << false << true << false;
        QTest::newRow("no") << int(MB::AntwortNo) << true << false << true;
    }
    void abbruch()
    {
        QFETCH(int, antwort);
        QFETCH(bool, vorher);
        QFETCH(bool, flag);
        QFETCH(bool, offen);
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = {antwort};
        Modul.SammelAbbruch = vorher;
        // Loads the import window without showing it. That is enough for the check below, which
        // asks whether it is still loaded: Yes takes it down together with the result window, No
        // leaves both.
        Form<frmImportUserText>();
        Form<frmProtokoll>().zeigen();
        Form<frmProtokoll>().cmdAbbruch->click();
        QCOMPARE(skript.gezeigt.size(), 1);
        QCOMPARE(skript.gezeigt.at(0).text, QStringLiteral("Sammeländerung abbrechen?"));
        QCOMPARE(skript.gezeigt.at(0).stil, 4);
        QCOMPARE(skript.gezeigt.at(0).titel, QStringLiteral("Abbruch der Aktion"));
        QCOMPARE(Modul.SammelAbbruch, flag);
        QCOMPARE(FormGeladen(QStringLiteral("frmProtokoll")), offen);
        QCOMPARE(FormGeladen(QStringLiteral("frmImportUserText")), offen);
    }

    // All three ways unload the result window and the import window with it. They differ in the
    // cancel flag: only the close button resets it, so a run that is unloaded or closed by the box
    // still finds the flag as it was.
    void schliessenWege_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("flagDanach");
        QTest::newRow("close button clears the flag") << "cmdSchliessen" << false;
        QTest::newRow("close box leaves it") << "box" << true;
        QTest::newRow("caller unloads, leaves it") << "aufrufer" << true;
    }
    void schliessenWege()
    {
        QFETCH(QString, weg);
        QFETCH(bool, flagDanach);
        TestProgrammordner ordner;
        // Preset to true, since only then can a way that clears the flag be told from one that
        // leaves it.
        Modul.SammelAbbruch = true;
        Form<frmImportUserText>().zeigen();
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        // The QPointer turns null when the window is destroyed. The reference p gives no such sign
        // and must not be used after that point.
        QPointer<frmProtokoll> alt(&p);
        if (weg == QLatin1String("cmdSchliessen"))
            p.cmdSchliessen->click();
        else if (weg == QLatin1String("box")) {
            // The event is sent directly, so the test needs no window manager, and the handler has
            // finished when sendEvent returns.
            QCloseEvent e;
            QCoreApplication::sendEvent(&p, &e);
        } else
            FensterRegister::entladen(QStringLiteral("frmProtokoll"));
        QCOMPARE(Modul.SammelAbbruch, flagDanach);
        QVERIFY(!FormGeladen(QStringLiteral("frmProtokoll")));
        QVERIFY(!FormGeladen(QStringLiteral("frmImportUserText")));
        // Destroyed only once control is back in the event loop.
        QVERIFY(alt);
        QVERIFY(!alt->isVisible());
        // Carries out the pending deletions now, without going back to an event loop. Before this
        // call the window is only hidden and unloaded, after it the pointer must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alt);
    }

    // A closed result window holds no rows (passwords among them) and never
    // shows again, whoever still holds it and shows or raises it.
    void geschlossenBleibtZuUndLeer_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("close button") << "cmdSchliessen";
        QTest::newRow("close box") << "box";
    }
    void geschlossenBleibtZuUndLeer()
    {
        QFETCH(QString, weg);
        TestProgrammordner ordner;
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        QPointer<frmProtokoll> alt(&p);
        if (weg == QLatin1String("cmdSchliessen")) {
            p.cmdSchliessen->click();
        } else {
            QCloseEvent e;
            QCoreApplication::sendEvent(&p, &e);
        }
        // The closed window is still alive, as its deletion is pending. This is the span in which
        // a caller with an old reference can still reach it, and the checks below use it in just
        // that way.
        QVERIFY(alt);
        QCOMPARE(alt->ListView1->topLevelItemCount(), 0);
        QVERIFY(alt->zeilenWerte().isEmpty());
        // Three ways to bring a window up, and none may work on a closed one. A window that came
        // back would stand there empty beside the one of the next run.
        alt->show();
        alt->zeigen();
        alt->setVisible(true);
        QVERIFY(!alt->isVisible());
        // The next run gets a window of its own, which shows.
        frmProtokoll& neu = Form<frmProtokoll>();
        // Comparing the addresses is sound because the old window has not been deleted yet, so the
        // new one cannot have taken over its memory.
        QVERIFY(&neu != alt.data());
        neu.zeigen();
        QVERIFY(neu.isVisible());
    }

    // Closing the result window must cope with an import window that was never loaded, and must
    // not load it on the way. The check uses FormGeladen, because Form would create the window it
    // asks about.
    void schliessenOhneImportfenster()
    {
        Form<frmProtokoll>().zeigen();
        Form<frmProtokoll>().cmdSchliessen->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmProtokoll")));
        QVERIFY(!FormGeladen(QStringLiteral("frmImportUserText")));
    }

    // During a bulk run a confirmed cancel leaves the window open with its
    // rows: the run asks its own question before its next user and stops there.
    void abbruchWaehrendSammellauf()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = {MB::AntwortYes};
        Modul.SammelAbbruch = false;
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        QWidget lauffenster;
        // The click comes from inside the function handed to SammelLaufAusfuehren, so it happens
        // while the run is under way. That is the only difference that keeps the window open here;
        // abbruchNachDemLauf makes the same click without a run and loses the window.
        QVERIFY(SammelLaufAusfuehren(&lauffenster, [&] { p.cmdAbbruch->click(); }));
        QCOMPARE(skript.texte(), QStringList{QStringLiteral("Sammeländerung abbrechen?")});
        QVERIFY(Modul.SammelAbbruch);
        QVERIFY(FormGeladen(QStringLiteral("frmProtokoll")));
        QVERIFY(p.isVisible());
        QCOMPARE(p.ListView1->topLevelItemCount(), 3);
        // Reset by hand, because cleanup unloads windows but does not touch Modul. A flag left at
        // true would look to later code like a cancelled run.
        Modul.SammelAbbruch = false;
    }

    // The counterpart of abbruchWaehrendSammellauf: the rows are the same, but no run is active,
    // so a confirmed cancel sets the flag and also unloads the window.
    void abbruchNachDemLauf()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = {MB::AntwortYes};
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        p.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));
        p.cmdAbbruch->click();
        QVERIFY(Modul.SammelAbbruch);
        QVERIFY(!FormGeladen(QStringLiteral("frmProtokoll")));
    }

    void meldungNachDemSchliessenInNeuemFenster()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = {MB::AntwortYes};
        Form<frmProtokoll>().zeigen();
        dreiSchueler(Form<frmProtokoll>());
        Form<frmProtokoll>().lblInfo->setText(QStringLiteral("Setze Passwort für schulz.mara"));
        QPointer<frmProtokoll> alt(&Form<frmProtokoll>());
        alt->cmdAbbruch->click(); // the run goes on, it does not test the flag
        // The run's next report.
        Form<frmProtokoll>().zeileHinzufuegen(QStringLiteral("berg.ole"), 3, {"7b", "Tal5"});
        Form<frmProtokoll>().infoSetzen(QStringLiteral("Setze Passwort für berg.ole"));
        Form<frmProtokoll>().neuZeichnen();
        frmProtokoll& neu = Form<frmProtokoll>();
        // Closing took the old window out of the register, so the next call of Form loaded a
        // second one. It holds only the row and the text reported since, and stays hidden because
        // nobody called zeigen on it.
        QVERIFY(&neu != alt.data());
        QVERIFY(!neu.isVisible());
        QCOMPARE(neu.ListView1->topLevelItemCount(), 1);
        QCOMPARE(neu.lblInfo->text(), QStringLiteral("Setze Passwort für berg.ole"));
        QVERIFY(alt); // still there until the event loop runs
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alt);
        QVERIFY(FormGeladen(QStringLiteral("frmProtokoll")));
    }

    // Here the run keeps its reference p over the whole loop, where the test before fetched the
    // window anew for each report. The closed window must therefore live and accept calls until
    // the run has returned to the event loop.
    void laufBehaeltGeschlossenesFensterBisZumLeerlauf()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = {MB::AntwortYes};
        QPointer<frmProtokoll> alt;
        bool lebteImLauf = false;
        bool neuesFensterVerdeckt = false;
        // The run is started from a timer inside this loop, so it has an event loop beneath it as
        // in the real program. Returning from the timer's function is what allows the deletion of
        // the closed window.
        QEventLoop schleife;
        QTimer::singleShot(0, [&] {
            // A run that keeps the window and lets events through after each row.
            frmProtokoll& p = Form<frmProtokoll>();
            alt = &p;
            p.zeigen();
            p.listeVorbereiten(SammelSpalten);
            // Queued before the loop, so the click arrives in the first processEvents, ahead of
            // the first row. Closing empties the list, and the five rows that follow all go into
            // the closed window.
            QTimer::singleShot(0, p.cmdAbbruch, &QPushButton::click); // the user cancels meanwhile
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
                p.zeileHinzufuegen(QStringLiteral("schueler%1").arg(i), 3, {"7b"});
                p.neuZeichnen();
            }
            // Five rows prove two things: the window was not destroyed under the run, and it still
            // took every report made after it was closed.
            lebteImLauf = !alt.isNull() && alt->ListView1->topLevelItemCount() == 5;
            neuesFensterVerdeckt = &Form<frmProtokoll>() != alt.data() && !Form<frmProtokoll>().isVisible();
            // The wait lets the loop become idle and carry out the deletion before it quits.
            // Quitting at once could end it with the old window still alive.
            QTimer::singleShot(100, &schleife, &QEventLoop::quit);
        });
        schleife.exec();
        QVERIFY(Modul.SammelAbbruch);
        QVERIFY(lebteImLauf);
        QVERIFY(neuesFensterVerdeckt);
        QVERIFY(!alt); // gone once the loop waited idle
    }

    // A run that lets events through after each row does not paint the
    // window for each row: the rows of a quick run come in a paint or two,
    // and the last state is painted once the run is over.
    void zeilenEinesLaufsInWenigenBildern()
    {
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        p.listeVorbereiten(SammelSpalten);
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // An event filter that counts the paints. It returns false, so each event still reaches
        // the viewport and the drawing itself goes on unchanged. It sits on the viewport because
        // an item view draws its rows there.
        struct Bilder : QObject {
            int anzahl = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                anzahl += e->type() == QEvent::Paint;
                return false;
            }
        } bilder;
        p.ListView1->viewport()->installEventFilter(&bilder);
        p.neuZeichnen();
        constexpr int kZeilen = 40;
        p.fortschrittMaximumSetzen(kZeilen);
        for (int i = 0; i < kZeilen; ++i) {
            p.zeileHinzufuegen(QStringLiteral("schueler%1").arg(i), 3, {"7b"});
            p.infoSetzen(QStringLiteral("schueler%1").arg(i));
            p.fortschrittSetzen(i + 1);
            p.neuZeichnen();
            // Lets a due paint through after each row. Without this call nothing would be painted
            // during the loop, and a low count would prove nothing about neuZeichnen.
            QCoreApplication::processEvents();
        }
        // The bound for 40 rows is 40 / 4 = 10 paints. One paint for each row would give about 40,
        // so the limit leaves room for timing and still catches that.
        QVERIFY2(bilder.anzahl <= kZeilen / 4, qPrintable(QString::number(bilder.anzahl)));
        const int imLauf = bilder.anzahl;
        // QTRY_VERIFY keeps the event loop going until a further paint comes or its time is up.
        // Without that paint the last rows would be in the list but not on the screen.
        QTRY_VERIFY(bilder.anzahl > imLauf);
    }

    // The real dialogs: the keep question preselects No; the save dialog
    // never asks before overwriting (the callers do).
    void echteDialoge_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("vorgewaehlt");
        // The style is a sum. 36 is 4 + 32 and leaves the first button preselected; adding 256
        // gives 292 and moves the choice to the second button, No; 512 moves it to the third, so 3
        // + 512 = 515 starts on Cancel.
        QTest::newRow("36: Yes first") << 36 << int(QMessageBox::Yes);
        QTest::newRow("292: No preselected") << 4 + 32 + 256 << int(QMessageBox::No);
        QTest::newRow("515: Cancel preselected") << 3 + 512 << int(QMessageBox::Cancel);
    }
    void echteDialoge()
    {
        QFETCH(int, stil);
        QFETCH(int, vorgewaehlt);
        QtMeldungsAnzeige anzeige;
        // No button has this value, so the comparison at the end fails if the timer found no
        // visible box.
        int gesehen = -1;
        // The timer has to be armed before zeigen, which returns only when the box is closed. Its
        // function runs within the box's own event loop, notes the preselected button and then
        // clicks it, which lets zeigen return.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    gesehen = box->standardButton(box->defaultButton());
                    box->defaultButton()->click();
                }
        });
        anzeige.zeigen(QStringLiteral("Soll sie aufbewahrt werden?"), stil, QStringLiteral("Serienbrief"));
        QCOMPARE(gesehen, vorgewaehlt);
    }

    void speicherdialogFragtNichtVorDemUeberschreiben()
    {
        QtDateiDialogAnzeige anzeige;
        // Both start with the value that fails the test, so the checks hold only if a visible
        // dialog was really found and examined.
        bool gefunden = false, fragt = true;
        // As with the message box, the timer is set first, because speichern blocks until the
        // dialog is closed. reject closes it without a choice, for which speichern returns an
        // empty path.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    gefunden = true;
                    fragt = !d->testOption(QFileDialog::DontConfirmOverwrite);
                    d->reject();
                }
        });
        QCOMPARE(anzeige.speichern(QStringLiteral("Protokolldatei speichern unter"), QDir::tempPath(),
                                   QStringLiteral("*.txt")),
                 QString());
        QVERIFY(gefunden);
        QVERIFY(!fragt);
    }

    // The answers column is the queue for the question about overwriting. A new file raises no
    // such question, so its queue is empty.
    void speichern_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("new file") << false << QList<int>{} << true;
        QTest::newRow("existing, no") << true << QList<int>{MB::AntwortNo} << false;
        QTest::newRow("existing, yes") << true << QList<int>{MB::AntwortYes} << true;
    }
    void speichern()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QList<int>, antworten);
        QFETCH(bool, geschrieben);
        TestProgrammordner ordner;
        MeldungsSkript skript;
        skript.antworten = antworten;
        DateiDialogSkript dialog;
        const QString ziel = ordner.datei(QStringLiteral("Protokoll/lauf7b.txt"));
        // The name is chosen without its extension, while the existing file is called lauf7b.txt.
        // The question about overwriting can therefore come up only if it is asked about the
        // completed name.
        dialog.antworten = {ordner.datei(QStringLiteral("Protokoll/lauf7b"))}; // extension added
        // The folder exists before the save. The check for mode 0700 at the end thus also covers a
        // folder that the saving did not create itself.
        QVERIFY(QDir().mkpath(ordner.datei(QStringLiteral("Protokoll"))));
        if (vorhanden)
            ordner.schreiben(QStringLiteral("Protokoll/lauf7b.txt"), "alt");
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        p.cmdSpeichern->click();
        QCOMPARE(dialog.titel, QStringList{QStringLiteral("Protokolldatei speichern unter")});

        // Index of the closing message. For a new file it is the first message, 0; for an existing
        // one the question about overwriting comes before it, so it is 1.
        int naechste = 0;
        if (vorhanden) {
            QCOMPARE(skript.gezeigt.at(0).text, QStringLiteral("Vorhandene Datei überschreiben"));
            QCOMPARE(skript.gezeigt.at(0).titel, QStringLiteral("Datei überschreiben?"));
            QCOMPARE(skript.gezeigt.at(0).stil, 52);
            naechste = 1;
        }
        // After No the question stays the only message, and the old content must be unchanged.
        // Opening the file for writing before asking would already have emptied it.
        if (!geschrieben) {
            QCOMPARE(skript.gezeigt.size(), 1);
            QCOMPARE(lesen(ziel), QByteArray("alt"));
            return;
        }
        QCOMPARE(skript.gezeigt.size(), naechste + 1);
        QCOMPARE(skript.gezeigt.at(naechste).text, QStringLiteral("Datei\r\n") + ziel + QStringLiteral("\r\ngespeichert!"));
        QCOMPARE(skript.gezeigt.at(naechste).stil, 0);
        QCOMPARE(skript.gezeigt.at(naechste).titel, QString());
        // "ı" lacks a Windows-1252 byte: the file is UTF-8 with its mark.
        QCOMPARE(lesen(ziel), QByteArray("\xEF\xBB\xBF") +
                                  QStringLiteral("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Geboren;Meldung\r\n"
                                                 "weber.jonas;7b;\"Sonne;17<x\";Weber;Jonas;12.03.2013;Passwort gesetzt\r\n"
                                                 "aydin.elif;5a;Kiwi&42;Aydın;Elif;;Passwort gesetzt\r\n"
                                                 "schulz.mara;7a;\"Mond\"\"9\";Schulz;Mara;01.09.2012;Passwort gesetzt\r\n")
                                      .toUtf8());
        // The passwords are the owner's alone, and so is the program's folder of the lists.
        QCOMPARE(Dateimodus(ziel), 0600);
        QCOMPARE(Dateimodus(ordner.datei(QStringLiteral("Protokoll"))), 0700);
    }

    void speichernAbgebrochen()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        DateiDialogSkript dialog; // empty queue: cancelled
        Form<frmProtokoll>().cmdSpeichern->click();
        QCOMPARE(dialog.titel.size(), 1);
        // A cancelled dialog ends the saving silently, with neither an error nor a message of
        // success.
        QVERIFY(skript.gezeigt.isEmpty());
    }

    // The three rows cover the two outputs and the fallback between them: without a printer the
    // answer Yes leads to the same viewer and the same extra message as No.
    void serienbrief_data()
    {
        QTest::addColumn<bool>("drucken");
        QTest::addColumn<bool>("druckerDa");
        QTest::addColumn<bool>("behalten");
        QTest::newRow("view, delete data source") << false << true << false;
        QTest::newRow("print, keep data source") << true << true << true;
        QTest::newRow("print without printer acts as no") << true << false << false;
    }
    void serienbrief()
    {
        QFETCH(bool, drucken);
        QFETCH(bool, druckerDa);
        QFETCH(bool, behalten);
        TestProgrammordner ordner;
        vorlageBereitstellen(ordner);
        // A stale data source of an earlier run must not reach the letters.
        ordner.schreiben(QStringLiteral("Protokoll/Seriendruck_Datenquelle.csv"),
                         "Loginname;Klasse/Gruppe;Passwort\r\nalt.schueler;9z;altesGeheimnis\r\n");
        MeldungsSkript skript;
        // The queue must match the order of the questions: print directly, then the notice that
        // the letters can be edited, then keep the data source. The notice comes only when the
        // viewer is used, so Yes without a printer needs Yes, OK, No, while Yes with a printer
        // needs only two answers.
        skript.antworten = {drucken ? MB::AntwortYes : MB::AntwortNo};
        if (!drucken || !druckerDa)
            skript.antworten.append(MB::AntwortOK);
        skript.antworten.append(behalten ? MB::AntwortYes : MB::AntwortNo);
        AusgabeProbe ausgabe;
        ausgabe.druckerDa = druckerDa;

        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        p.cmdSeriendruck->click();

        // Sorted by class on screen.
        QCOMPARE(spalte(p.ListView1, 1), (QStringList{"5a", "7a", "7b"}));
        QCOMPARE(p.sortierRichtung(), Qt::AscendingOrder);

        QStringList texte;
        for (const auto& g : skript.gezeigt)
            texte.append(g.text);
        QCOMPARE(skript.gezeigt.at(0).text, QStringLiteral("Soll der  Ausdruck aller Dokumente direkt gestartet werden?"));
        QCOMPARE(skript.gezeigt.at(0).stil, 36);
        QCOMPARE(skript.gezeigt.at(0).titel, QStringLiteral("Serienbrief"));
        // True also for a print order that failed for want of a printer. It decides both the
        // number of messages, 3 or 2, and whether the path of the PDF was passed to the viewer.
        const bool viewer = !drucken || !druckerDa;
        QCOMPARE(skript.gezeigt.size(), viewer ? 3 : 2);
        if (viewer) {
            QCOMPARE(skript.gezeigt.at(1).text, QStringLiteral("Serienbrief kann jetzt bearbeitet und gedruckt werden!"));
            QCOMPARE(skript.gezeigt.at(1).stil, 64);
            QCOMPARE(skript.gezeigt.at(1).titel, QStringLiteral("Serienbrief"));
        }
        const auto& frage = skript.gezeigt.last();
        QVERIFY(frage.text.contains(QStringLiteral("aufbewahrt")));
        QCOMPARE(frage.stil, 4 + 32 + 256); // No preselected

        const QString pdf = ordner.datei(QStringLiteral("Protokoll/Serienbrief_Kennwortbekanntgabe.pdf"));
        QCOMPARE(ausgabe.angezeigt, viewer ? pdf : QString());
        // Three pages also in the row without a printer: the print was tried first, and the probe
        // recorded the pages before refusing them.
        QCOMPARE(ausgabe.gedruckt.size(), drucken ? 3 : 0);
        // The PDF is there in every row, also when the data source is deleted, and it carries the
        // passwords. Its rights are therefore checked before the answer about the data source
        // matters.
        QVERIFY(nurEigentuemer(pdf));

        const QString quelle = ordner.datei(QStringLiteral("Protokoll/Seriendruck_Datenquelle.csv"));
        // The answer to the last question alone decides about the file. After No the list with the
        // passwords must be gone from the folder, including the stale one written above.
        QCOMPARE(QFileInfo::exists(quelle), behalten);
        if (behalten) {
            QVERIFY(nurEigentuemer(quelle));
            // The rows are in class order, as on the screen. Only fields with a semicolon or a
            // quote are put in quotes, and a quote inside is doubled: Mond"9 becomes "Mond""9",
            // while Kiwi&42 stays as it is. The pupil without a date of birth gives an empty
            // field, so the columns stay aligned.
            QCOMPARE(lesen(quelle),
                     QByteArray("\xEF\xBB\xBF") +
                         QStringLiteral("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Geboren;Meldung\r\n"
                                        "aydin.elif;5a;Kiwi&42;Aydın;Elif;;Passwort gesetzt\r\n"
                                        "schulz.mara;7a;\"Mond\"\"9\";Schulz;Mara;01.09.2012;Passwort gesetzt\r\n"
                                        "weber.jonas;7b;\"Sonne;17<x\";Weber;Jonas;12.03.2013;Passwort gesetzt\r\n")
                             .toUtf8());
        }

        // The letters: one page per pupil in class order, each with its own login and password.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Everything up to here has been checked by then; a machine without the tool skips only
        // the look into the pages, and the test is reported as skipped.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) not installed");
        QProcess proc;
        // The final "-" sends the text to standard output, so no further file with passwords is
        // written.
        proc.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(proc.waitForFinished(30000));
        QCOMPARE(proc.exitCode(), 0);
        // pdftotext ends each page with a form feed, so three pages split into four parts, the
        // last of them empty. That part is dropped before the pages are counted.
        QStringList seiten = QString::fromUtf8(proc.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
            seiten.removeLast();
        QCOMPARE(seiten.size(), 3);
        const QStringList logins = {"aydin.elif", "schulz.mara", "weber.jonas"};
        const QStringList kennwoerter = {"Kiwi&42", "Mond\"9", "Sonne;17<x"};
        // Each page is tested against all three logins and passwords. Only the pair with the same
        // index may appear, so a page with a neighbour's password fails as surely as one that
        // lacks its own. The passwords with "&", "<" and a quote also show that the HTML template
        // passes them on literally.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                QCOMPARE(seiten.at(i).contains(logins.at(j)), i == j);
                QCOMPARE(seiten.at(i).contains(kennwoerter.at(j)), i == j);
            }
            QVERIFY(!seiten.at(i).contains(QStringLiteral("altesGeheimnis")));
        }
        // The dotless "ı" must come through the template and the PDF as well, not just through the
        // CSV file.
        QVERIFY(seiten.at(0).contains(QStringLiteral("Elif Aydın")));
    }

    // No program opens PDF files: the letters stay in Protokoll and the user
    // learns where, with the offer to open the folder.
    void serienbriefOhneProgramm()
    {
        TestProgrammordner ordner;
        vorlageBereitstellen(ordner);
        QStringList geoeffnet;
        // The first function says what can be opened, and it accepts folders only, so the PDF
        // counts as a file without a program. The second records the path it is given and reports
        // success.
        DesktopSetzen({[](const QString& pfad) { return QFileInfo(pfad).isDir(); },
                       [&](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        MeldungsSkript skript;
        // The answers in order: do not print, OK to the notice, yes to opening the folder, do not
        // keep the data source.
        skript.antworten = {MB::AntwortNo, MB::AntwortOK, MB::AntwortYes, MB::AntwortNo};
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        dreiSchueler(p);
        p.cmdSeriendruck->click();
        // Taken back before the first check. A failing check leaves the test at once, and the
        // function set above would then go on referring to the local list geoeffnet after its end.
        DesktopSetzen({});
        const QString pdf = QFileInfo(ordner.datei(QStringLiteral("Protokoll/Serienbrief_Kennwortbekanntgabe.pdf")))
                                .absoluteFilePath();
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(skript.gezeigt.size(), 4);
        QVERIFY2(skript.gezeigt.at(2).text.startsWith(QStringLiteral("Der Serienbrief ist gespeichert unter:\r\n") +
                                                      QDir::toNativeSeparators(pdf)),
                 qPrintable(skript.gezeigt.at(2).text));
        // One entry only, and it is the folder: the PDF itself was never handed over for opening.
        QCOMPARE(geoeffnet, QStringList{QFileInfo(pdf).absolutePath()});
    }

    // The sorting for the letters counts as the last sorting of the list. It leaves the classes
    // ascending, 5a, 7a, 7b, so a click on the same header has to flip them to 7b, 7a, 5a.
    void nachSerienbriefSortiertKopfklickAbsteigend()
    {
        TestProgrammordner ordner;
        vorlageBereitstellen(ordner);
        MeldungsSkript skript;
        skript.antworten = {MB::AntwortNo, MB::AntwortOK, MB::AntwortNo};
        AusgabeProbe ausgabe;
        frmProtokoll& p = Form<frmProtokoll>();
        p.zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        dreiSchueler(p);
        p.cmdSeriendruck->click();
        QHeaderView* kopf = p.ListView1->header();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(1) + 5, kopf->height() / 2));
        QCOMPARE(spalte(p.ListView1, 1), (QStringList{"7b", "7a", "5a"}));
    }

    // The template is looked for before anything else happens: the only message is the error,
    // without the question about printing. The window is filled but never shown, so the button
    // works without a visible window too.
    void serienbriefOhneVorlage()
    {
        TestProgrammordner ordner;
        MeldungsSkript skript;
        AusgabeProbe ausgabe;
        frmProtokoll& p = Form<frmProtokoll>();
        dreiSchueler(p);
        p.cmdSeriendruck->click();
        QCOMPARE(skript.gezeigt.size(), 1);
        const QString vorlage = ordner.datei(QStringLiteral("Vorlagen/Serienbrief_Kennwortbekanntgabe.html"));
        QCOMPARE(skript.gezeigt.at(0).text, QStringLiteral("Die Dokumentvorlage '") + QDir::cleanPath(vorlage) +
                                                QStringLiteral("' konnte nicht geöffnet werden !"));
        QCOMPARE(skript.gezeigt.at(0).stil, 16);
        QCOMPARE(skript.gezeigt.at(0).titel, QStringLiteral("Fehler"));
        // With no template, neither the list with the passwords nor a PDF may be left in the
        // folder.
        QVERIFY(!QFileInfo::exists(ordner.datei(QStringLiteral("Protokoll/Seriendruck_Datenquelle.csv"))));
        QVERIFY(!QFileInfo::exists(ordner.datei(QStringLiteral("Protokoll/Serienbrief_Kennwortbekanntgabe.pdf"))));
        QVERIFY(ausgabe.angezeigt.isEmpty());
    }
};

QTEST_MAIN(TestProtokoll)
#include "tst_protokoll.moc"
