// Input box and user choice window: texts, results in the shared variables,
// the refusal of an empty input and the user choice seam of the lower layers.
#include "app/auswahl_qt.h"
#include "app/frmInputbox.h"
#include "app/frmMain.h"
#include "app/frmUserliste.h"
#include "core/auswahl.h"
#include "core/gui/dialoge.h"
#include "core/state.h"
#include "support/steuerelemente.h"
#include "support/testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Three users of the same name in different containers, so only the full path tells them apart.
// The tests pick by index: 1 is the one in 7b, 2 the one in Users.
const QStringList Treffer = {QStringLiteral("LDAP://CN=Max Meier,OU=5a,DC=schule,DC=local"),
                             QStringLiteral("LDAP://CN=Max Meier,OU=7b,DC=schule,DC=local"),
                             QStringLiteral("LDAP://CN=Max Meier,CN=Users,DC=schule,DC=local")};

// Runs the steps once the modal window of that name is open, then closes it
// if the steps left it open, so a failing step cannot hang the test.
void imModalenFenster(const QString& name, std::function<void(QWidget*)> schritte)
{
    // A timer of 0 ms fires as soon as an event loop runs, and here that is the loop of the modal
    // window. Call this helper before the call that blocks; afterwards it would be too late.
    QTimer::singleShot(0, [name, schritte] {
        QWidget* f = FensterRegister::finden(name);
        if (f && f->isVisible())
            schritte(f);
        // The window is looked up again because the steps may have unloaded it, and f would then
        // point to a window that no longer exists.
        if (QWidget* offen = FensterRegister::finden(name); offen && offen->isVisible())
            offen->close();
    });
}

// A chooser without a window: it records the list it was given and returns a preset answer, so the
// way through UserAuswaehlen can be tested on its own.
class ListeAntwort : public UserAuswahlAnzeige {
public:
    QString auswaehlen(const QStringList& eintraege) override
    {
        gesehen = eintraege;
        return antwort;
    }
    QStringList gesehen;
    QString antwort;
};

} // namespace

// The tests drive the input box and the user list through their buttons and keys and read the
// outcome from Modul.EingabeErgebnis or Modul.AuswahlErgebnis. Where a call blocks until its
// window closes, the actions are prepared beforehand with imModalenFenster. The windows unload
// themselves on the way out, so the last checks ask the register and not the old reference.
class TestEingabe : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        FensterRegister::alleEntladen();
        // The chooser set by a test can be a local object of that test, which is gone by now.
        // Without this line the next search would call into it.
        UserAuswahlAnzeigeSetzen(nullptr);
    }

    void designTexte_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("steuerelement");
        QTest::addColumn<QString>("text");
        // An empty control name stands for the window itself, so the expected text is its title.
        // The comparison is exact, and leading or trailing blanks count.
        QTest::newRow("Eingabe Titel") << "frmInputbox"
                                       << ""
                                       << " Eingabe";
        QTest::newRow("Eingabe Prompt") << "frmInputbox"
                                        << "lblCaption"
                                        << "Bitte erfassen Sie hier Ihre Eingabe:";
        QTest::newRow("Eingabe Hinweis") << "frmInputbox"
                                         << "lblHinweis"
                                         << "";
        QTest::newRow("Eingabe Feld") << "frmInputbox"
                                      << "txtInput"
                                      << "";
        QTest::newRow("Eingabe OK") << "frmInputbox"
                                    << "cmdWeiter"
                                    << "OK  ";
        QTest::newRow("Eingabe Abbrechen") << "frmInputbox"
                                           << "cmdZurueck"
                                           << "Abbrechen";
        QTest::newRow("Liste Titel") << "frmUserliste"
                                     << ""
                                     << "Mehr als einen User gefunden!";
        QTest::newRow("Liste Kopf") << "frmUserliste"
                                    << "Label1"
                                    << "Auswahl User";
        QTest::newRow("Liste Rahmen") << "frmUserliste"
                                      << "Frame1"
                                      << "Gewünschten User auswählen:";
        QTest::newRow("Liste übernehmen") << "frmUserliste"
                                          << "cmdUebernehmen"
                                          << "Auswahl übernehmen ";
        QTest::newRow("Liste zurück") << "frmUserliste"
                                      << "cmdZurück"
                                      << " Zurück";
    }

    void designTexte()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, steuerelement);
        QFETCH(QString, text);
        // The cast is needed because the two branches give pointers to different classes. With one
        // of them as a QWidget pointer, the other is converted to match.
        QWidget* f = fenster == QLatin1String("frmInputbox") ? static_cast<QWidget*>(&Form<frmInputbox>())
                                                             : &Form<frmUserliste>();
        QCOMPARE(f->objectName(), fenster);
        QCOMPARE(DesignText(f, steuerelement), text);
    }

    // OK and Enter hand back the input without surrounding blanks and unload
    // the box; "Abbruch" typed by the user comes back as typed.
    void eingabeOK_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("ergebnis");
        // Only the outer blanks go: "  Klasse 5a  " becomes "Klasse 5a" and keeps the blank in the
        // middle.
        QTest::newRow("Knopf") << "  Klasse 5a  " << false << "Klasse 5a";
        QTest::newRow("Enter") << " neue OU" << true << "neue OU";
        QTest::newRow("Wort Abbruch") << "Abbruch" << false << "Abbruch";
    }

    void eingabeOK()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, enter);
        QFETCH(QString, ergebnis);
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        frmInputbox& box = Form<frmInputbox>();
        // Shows the box and returns at once, so the test can go on typing. The function fragen, by
        // contrast, waits until the box is closed.
        box.zeigen();
        QTest::keyClicks(box.txtInput, eingabe);
        if (enter)
            QTest::keyClick(box.txtInput, Qt::Key_Return);
        else
            box.cmdWeiter->click();
        QCOMPARE(Modul.EingabeErgebnis, ergebnis);
        QVERIFY(meldungen.gezeigt.isEmpty());
        // From here on the reference box must not be used any more, as the window has been
        // unloaded.
        QVERIFY(!FormGeladen(QStringLiteral("frmInputbox")));
    }

    // An empty or blank-only input is refused with a message; the box stays
    // open with the focus back in the text field.
    void leereEingabeAbgelehnt_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("enter");
        QTest::newRow("leer Knopf") << "" << false;
        QTest::newRow("leer Enter") << "" << true;
        QTest::newRow("Blanks Knopf") << "   " << false;
        QTest::newRow("Blanks Enter") << "   " << true;
    }

    void leereEingabeAbgelehnt()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, enter);
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        frmInputbox& box = Form<frmInputbox>();
        box.zeigen();
        // A widget has the keyboard focus only in an active window, so without this wait the focus
        // check at the end could fail for no reason of the box's own.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.txtInput->setText(eingabe);
        if (enter) {
            box.txtInput->setFocus();
            QTest::keyClick(box.txtInput, Qt::Key_Return);
        } else {
            // The focus is moved to the button first. The last check then shows that the refusal
            // brought it back to the text field, and not that it had been there all along.
            box.cmdWeiter->setFocus();
            box.cmdWeiter->click();
        }
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(meldungen.gezeigt[0].text, QStringLiteral("Sie haben keine Eingabe vorgenommen!"));
        QCOMPARE(meldungen.gezeigt[0].stil, 16);
        QCOMPARE(meldungen.gezeigt[0].titel, QStringLiteral("Fehlende Eingabe"));
        QCOMPARE(Modul.EingabeErgebnis, QString());
        QVERIFY(FormGeladen(QStringLiteral("frmInputbox")));
        QVERIFY(box.isVisible());
        QVERIFY(box.txtInput->hasFocus());
    }

    // Cancel writes "Abbruch"; the window frame and Escape leave what the
    // caller set. Every way out unloads the box.
    void eingabeAbbrechen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("ergebnis");
        // Only the button writes a result of its own. For the frame and Escape the empty text is
        // simply the state before the box was opened.
        QTest::newRow("Abbrechen") << "knopf"
                                   << "Abbruch";
        QTest::newRow("Rahmen") << "rahmen"
                                << "";
        QTest::newRow("Escape") << "escape"
                                << "";
    }

    void eingabeAbbrechen()
    {
        QFETCH(QString, weg);
        QFETCH(QString, ergebnis);
        TestProgrammordner ordner;
        frmInputbox& box = Form<frmInputbox>();
        box.zeigen();
        // The field is filled first, so a way out that took the input over by mistake would give
        // "Text" and be noticed.
        box.txtInput->setText(QStringLiteral("Text"));
        if (weg == QLatin1String("knopf"))
            box.cmdZurueck->click();
        else if (weg == QLatin1String("rahmen"))
            box.close();
        else
            QTest::keyClick(box.txtInput, Qt::Key_Escape);
        QCOMPARE(Modul.EingabeErgebnis, ergebnis);
        QVERIFY(!FormGeladen(QStringLiteral("frmInputbox")));
    }

    // The whole question as callers ask it: a fresh modal box with their
    // texts; the answer comes back and stays in EingabeErgebnis.
    void fragen()
    {
        TestProgrammordner ordner;
        // Sets up two leftovers, an old answer and a box that is already open in the register with
        // a foreign prompt. Neither may show up in the new question.
        Modul.EingabeErgebnis = QStringLiteral("alt");
        Form<frmInputbox>().lblCaption->setText(QStringLiteral("von einem früheren Aufruf"));

        // The texts are copied out while the box is open and compared only after the call has
        // returned. A failed check inside the lambda would end just the lambda, and the box would
        // then still have to be closed.
        QString titel, prompt, hinweis, vorgabe;
        bool modal = false;
        imModalenFenster(QStringLiteral("frmInputbox"), [&](QWidget* f) {
            auto* box = static_cast<frmInputbox*>(f);
            titel = box->windowTitle();
            prompt = box->lblCaption->text();
            hinweis = box->lblHinweis->text();
            vorgabe = box->txtInput->text();
            modal = box->isModal();
            // The blanks around the input are dropped, but the wildcard is part of the text: "
            // Meier* " comes back as "Meier*".
            box->txtInput->setText(QStringLiteral(" Meier* "));
            box->cmdWeiter->click();
        });
        // The empty second argument keeps the prompt from the design. The title, the hint and the
        // preset input are taken from the arguments.
        const QString antwort = frmInputbox::fragen(
            QStringLiteral("Suche eines Users im Active Directory"), QString(),
            QStringLiteral("Es genügt ein Teil des Benutzernamens"), QStringLiteral("Mei"));
        QCOMPARE(antwort, QStringLiteral("Meier*"));
        QCOMPARE(Modul.EingabeErgebnis, QStringLiteral("Meier*"));
        QCOMPARE(titel, QStringLiteral("Suche eines Users im Active Directory"));
        QCOMPARE(prompt, QStringLiteral("Bitte erfassen Sie hier Ihre Eingabe:"));
        QCOMPARE(hinweis, QStringLiteral("Es genügt ein Teil des Benutzernamens"));
        QCOMPARE(vorgabe, QStringLiteral("Mei"));
        QVERIFY(modal);
        QVERIFY(!FormGeladen(QStringLiteral("frmInputbox")));

        // Closed by its frame: the caller's empty preset stays.
        imModalenFenster(QStringLiteral("frmInputbox"), [](QWidget* f) { f->close(); });
        QCOMPARE(frmInputbox::fragen(QStringLiteral("Neue OU"), QStringLiteral("Name der OU:")), QString());
    }

    // A long title widens the box so the title bar shows it whole.
    void langerTitel()
    {
        TestProgrammordner ordner;
        const QString titel =
            QStringLiteral("Klassen-OU wird angelegt in: LDAP://OU=Klassen,OU=Schueler,OU=Schule,DC=gymnasium-"
                           "am-see,DC=landkreis-musterstadt,DC=local");
        int breite = 0;
        imModalenFenster(QStringLiteral("frmInputbox"), [&](QWidget* f) {
            // The width has to be read while the box is open; after the call the window no longer
            // exists.
            breite = f->width();
            f->close();
        });
        frmInputbox::fragen(titel, QStringLiteral("Name der anzulegenden Klasse(OU):"));
        QVERIFY2(breite >= FensterbreiteFuerTitel(titel), qPrintable(QString::number(breite)));
        // Makes sure that the sample title really needs a wide window. With a short title the
        // check above would say little about the widening.
        QVERIFY(FensterbreiteFuerTitel(titel) > 500);
    }

    // Accepting writes the selected line (empty when none is selected) and
    // unloads the window, which empties the list.
    void listeUebernehmen_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("zweite") << 1 << Treffer[1];
        QTest::newRow("letzte") << 2 << Treffer[2];
        // Row -1 stands for no selection; the test then does not touch the current row at all.
        QTest::newRow("keine") << -1 << "";
    }

    void listeUebernehmen()
    {
        QFETCH(int, zeile);
        QFETCH(QString, ergebnis);
        TestProgrammordner ordner;
        // An older result is put in first, so the case without a selection shows that accepting
        // overwrites it with an empty text and does not just leave it.
        Modul.AuswahlErgebnis = QStringLiteral("LDAP://OU=alt,DC=schule,DC=local");
        frmUserliste& liste = Form<frmUserliste>();
        liste.lstUser->addItems(Treffer);
        liste.zeigen();
        if (zeile >= 0)
            liste.lstUser->setCurrentRow(zeile);
        liste.cmdUebernehmen->click();
        QCOMPARE(Modul.AuswahlErgebnis, ergebnis);
        QVERIFY(!FormGeladen(QStringLiteral("frmUserliste")));
        // This call to Form builds a new window, and its list must not have kept the hits of the
        // one before.
        QCOMPARE(Form<frmUserliste>().lstUser->count(), 0);
    }

    void listeDoppelklick()
    {
        TestProgrammordner ordner;
        frmUserliste& liste = Form<frmUserliste>();
        liste.lstUser->addItems(Treffer);
        liste.zeigen();
        // The rows get their final positions only when the window is shown, so the wait has to
        // come before the row's rectangle is asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        // The rectangle is given in the coordinates of the list's viewport, which is why both
        // clicks go to the viewport and not to the list widget.
        const QRect zeile = liste.lstUser->visualItemRect(liste.lstUser->item(2));
        // A double click arrives as press, release, then the double-click event.
        QTest::mouseClick(liste.lstUser->viewport(), Qt::LeftButton, {}, zeile.center());
        QTest::mouseDClick(liste.lstUser->viewport(), Qt::LeftButton, {}, zeile.center());
        QCOMPARE(Modul.AuswahlErgebnis, Treffer[2]);
        QVERIFY(!FormGeladen(QStringLiteral("frmUserliste")));
    }

    // Back empties the main window's current container and writes no result.
    void listeZurueck()
    {
        TestProgrammordner ordner;
        Form<frmMain>().txtContainer->setText(QStringLiteral("LDAP://OU=5a,DC=schule,DC=local"));
        Modul.AuswahlErgebnis = QStringLiteral("vorher");
        frmUserliste& liste = Form<frmUserliste>();
        liste.lstUser->addItems(Treffer);
        // A row is selected on purpose, so that Back would have something to write if it took the
        // selection over by mistake.
        liste.lstUser->setCurrentRow(0);
        liste.zeigen();
        // The object name is spelled with the umlaut, unlike the member cmdZurueck. Code that
        // finds the button by name needs this spelling.
        liste.findChild<QPushButton*>(QStringLiteral("cmdZurück"))->click();
        QCOMPARE(Form<frmMain>().txtContainer->text(), QString());
        QCOMPARE(Modul.AuswahlErgebnis, QStringLiteral("vorher"));
        QVERIFY(!FormGeladen(QStringLiteral("frmUserliste")));
    }

    // The seam: without a chooser the answer is empty; a chooser's answer
    // comes back and lands in AuswahlErgebnis.
    void auswahlOhneUndMitAnzeige()
    {
        TestProgrammordner ordner;
        Modul.AuswahlErgebnis = QStringLiteral("vorher");
        QCOMPARE(UserAuswaehlen(Treffer), QString());
        // The old value is cleared even when no chooser is set, so a caller cannot take an earlier
        // choice for the answer to this search.
        QCOMPARE(Modul.AuswahlErgebnis, QString());

        ListeAntwort antwort;
        antwort.antwort = Treffer[0];
        UserAuswahlAnzeigeSetzen(&antwort);
        QCOMPARE(UserAuswaehlen(Treffer), Treffer[0]);
        // The hits reach the chooser complete and in the same order, since comparing two lists
        // takes account of both.
        QCOMPARE(antwort.gesehen, Treffer);
        QCOMPARE(Modul.AuswahlErgebnis, Treffer[0]);
    }

    // The installed list window: shows every hit modal; a pick comes back;
    // leaving by the back button or the frame gives an empty answer even when
    // an earlier pick of another chooser was still in AuswahlErgebnis.
    void auswahlImListenfenster_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("ergebnis");
        // Only the back button empties the main window's container. After a pick or after closing
        // by the frame it keeps its path.
        QTest::addColumn<QString>("container");
        QTest::newRow("übernehmen") << "uebernehmen" << Treffer[1] << "LDAP://OU=5a,DC=schule,DC=local";
        QTest::newRow("zurück") << "zurueck"
                                << ""
                                << "";
        QTest::newRow("Rahmen") << "rahmen"
                                << ""
                                << "LDAP://OU=5a,DC=schule,DC=local";
    }

    void auswahlImListenfenster()
    {
        QFETCH(QString, weg);
        QFETCH(QString, ergebnis);
        QFETCH(QString, container);
        TestProgrammordner ordner;
        UserAuswahlInstallieren();
        Form<frmMain>().txtContainer->setText(QStringLiteral("LDAP://OU=5a,DC=schule,DC=local"));
        Modul.AuswahlErgebnis = QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local");
        // Left over from an earlier search that found one user.
        Form<frmUserliste>().lstUser->addItem(QStringLiteral("LDAP://CN=Alt,DC=schule,DC=local"));

        QStringList gezeigt;
        bool modal = false;
        imModalenFenster(QStringLiteral("frmUserliste"), [&](QWidget* f) {
            auto* liste = static_cast<frmUserliste*>(f);
            modal = liste->isModal();
            // The rows are copied here because taking over, going back and closing each unload the
            // window together with its list.
            for (int i = 0; i < liste->lstUser->count(); ++i)
                gezeigt.append(liste->lstUser->item(i)->text());
            if (weg == QLatin1String("uebernehmen")) {
                liste->lstUser->setCurrentRow(1);
                liste->cmdUebernehmen->click();
            } else if (weg == QLatin1String("zurueck")) {
                liste->cmdZurueck->click();
            } else {
                liste->close();
            }
        });
        // This call returns only after the steps prepared above have closed the window, so
        // everything they recorded is complete from here on.
        QCOMPARE(UserAuswaehlen(Treffer), ergebnis);
        // The return value and the shared variable must agree on every way out; after Back or the
        // frame both are empty and the old OU path is gone.
        QCOMPARE(Modul.AuswahlErgebnis, ergebnis);
        QVERIFY(modal);
        QCOMPARE(gezeigt, Treffer);
        QCOMPARE(Form<frmMain>().txtContainer->text(), container);
        QVERIFY(!FormGeladen(QStringLiteral("frmUserliste")));
    }
};

QTEST_MAIN(TestEingabe)
#include "tst_eingabe.moc"
