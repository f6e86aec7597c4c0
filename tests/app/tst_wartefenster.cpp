// Splash window and the two wait windows: design texts, the writers the
// start-up and long runs use, loading by a write and the progress bars.
#include "app/frmGeduld.h"
#include "app/frmGeduldLoeschen.h"
#include "app/frmSplash.h"
#include "app/loeschanimation.h"
#include "app/version.h"
#include "app/wartetitel.h"
#include "support/steuerelemente.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

// Loads the window of that name through the registry.
Fenster* laden(const QString& name)
{
    // Form<T>() loads a window on first use and afterwards hands back the loaded one, so repeated
    // calls in a test reach the same object. The names compared here are also the keys that
    // FormGeladen() and FensterRegister take.
    if (name == QLatin1String("frmSplash"))
        return &Form<frmSplash>();
    if (name == QLatin1String("frmGeduld"))
        return &Form<frmGeduld>();
    if (name == QLatin1String("frmGeduldLoeschen"))
        return &Form<frmGeduldLoeschen>();
    // qFatal ends the whole test program, so no return is needed after it; a mistyped window name
    // in a data row stops the run instead of failing one row.
    qFatal("unknown window %s", qPrintable(name));
}

// Calling this loads the window as a side effect. The bar is found by its object name, so a
// renamed one yields a null pointer, which the callers dereference unchecked.
QProgressBar* balken(const QString& fenster)
{
    return laden(fenster)->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}

} // namespace

// Qt Test runs each private slot as a test, except cleanup() and the slots ending in _data, which
// supply the rows for the test of the same name. The windows live in a register shared by the
// whole process, not in this class.
class TestWartefenster : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and after every data row, also after a failed one. Without it a window
    // loaded by one row would still be there for the next, and the checks that nothing is loaded
    // yet would fail.
    void cleanup() { FensterRegister::alleEntladen(); }

    // A wait caption stands while its work runs and goes when the work ends,
    // also by an early return; a window gone meanwhile is no trouble.
    void wartetitelGehtMitDerArbeit()
    {
        QWidget fenster;
        fenster.setWindowTitle(QStringLiteral("Grundeinstellungen"));
        QLabel kopf(QStringLiteral("Schritt 1 - Klassenzuteilungen erfassen"));
        // Both captions are set by local objects and put back by their destructors, so each way
        // out of the lambda ends the wait. A failing QCOMPARE returns from the lambda only, not
        // from the test.
        auto arbeit = [&](bool frueh) {
            Wartetitel titel(&fenster, QStringLiteral("Suche Container..."));
            const Wartetitel band(&kopf, QStringLiteral("Exportiere..."));
            QCOMPARE(fenster.windowTitle(), QStringLiteral("Suche Container..."));
            QCOMPARE(kopf.text(), QStringLiteral("Exportiere..."));
            if (frueh)
                return;
            // Changing the caption midway must not alter what is restored: the loop still expects
            // "Grundeinstellungen" afterwards, not the earlier "Suche Container...".
            titel.setzen(QStringLiteral("Suche Container...LDAP://OU=Gruppen"));
            QCOMPARE(fenster.windowTitle(), QStringLiteral("Suche Container...LDAP://OU=Gruppen"));
        };
        for (bool frueh : {true, false}) {
            arbeit(frueh);
            QCOMPARE(fenster.windowTitle(), QStringLiteral("Grundeinstellungen"));
            QCOMPARE(kopf.text(), QStringLiteral("Schritt 1 - Klassenzuteilungen erfassen"));
        }
        // On the heap so that it can be deleted before titel. The destructor of titel then runs at
        // the closing brace with its widget already gone; the test passes by getting past that
        // point.
        auto* weg = new QWidget;
        {
            const Wartetitel titel(weg, QStringLiteral("Bitte Geduld!"));
            delete weg;
        }
    }

    void designTexte_data()
    {
        // The literals in the rows are streamed as const char*, which Qt Test turns into QString
        // from UTF-8. The columns therefore have to be QString, and the umlauts compare correctly.
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("steuerelement");
        QTest::addColumn<QString>("text");
        QTest::newRow("Geduld Titel") << "frmGeduld"
                                      << ""
                                      << "Bitte Geduld!";
        QTest::newRow("Geduld Zeile") << "frmGeduld"
                                      << "lblAusgabe"
                                      << "Bitte Geduld ...";
        QTest::newRow("Geduld Feld") << "frmGeduld"
                                     << "sevText1"
                                     << "sevText1";
        QTest::newRow("Löschen Titel") << "frmGeduldLoeschen"
                                       << ""
                                       << "Bitte Geduld - Löschen in Arbeit...";
        QTest::newRow("Löschen Zeile") << "frmGeduldLoeschen"
                                       << "lblAusgabe"
                                       << "";
        QTest::newRow("Splash Titel") << "frmSplash"
                                      << "lblProductName"
                                      << "Kavrilon 2023";
        QTest::newRow("Splash Jahr") << "frmSplash"
                                     << "lblYear"
                                     << "2023";
        QTest::newRow("Splash Label1") << "frmSplash"
                                       << "Label1"
                                       << "2023";
        QTest::newRow("Splash Status") << "frmSplash"
                                       << "lblWarning"
                                       << "";
    }

    void designTexte()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, steuerelement);
        QFETCH(QString, text);
        // Created before laden(), so that the window already finds the test's program folder while
        // it loads.
        TestProgrammordner ordner;
        Fenster* f = laden(fenster);
        QCOMPARE(f->objectName(), fenster);
        QCOMPARE(DesignText(f, steuerelement), text);
    }

    void wartefensterFesteGroesse_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("frmGeduld") << "frmGeduld";
        QTest::newRow("frmGeduldLoeschen") << "frmGeduldLoeschen";
    }

    void wartefensterFesteGroesse()
    {
        QFETCH(QString, fenster);
        Fenster* f = laden(fenster);
        // Qt expresses a fixed size as equal minimum and maximum sizes.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(!(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(balken(fenster)->minimum(), 0);
        QCOMPARE(balken(fenster)->maximum(), 100);
        // A QProgressBar that was never given a value reports -1, so 0 shows that loading the
        // window sets one.
        QCOMPARE(balken(fenster)->value(), 0);
    }

    void versionstext_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("führende Nullen") << "1.00.0006"
                                         << "Version 1.0.6";
        QTest::newRow("drei Teile") << "23.1.0"
                                    << "Version 23.1.0";
        QTest::newRow("zwei Teile") << "23.1"
                                    << "Version 23.1.0";
        QTest::newRow("vier Teile") << "2.3.4.5"
                                    << "Version 2.3.4";
        // A version made of zeros is still a version and must not be treated like a missing one,
        // which gives an empty text.
        QTest::newRow("null") << "0.0.0"
                              << "Version 0.0.0";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("keine Zahl") << "beta"
                                    << "";
    }

    void versionstext()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QCOMPARE(VersionstextAus(version), text);
    }

    // The splash window shows the program's version when it loads; without
    // one it keeps its design text.
    void splashVersion()
    {
        TestProgrammordner ordner;
        // The application version belongs to the process and cleanup() resets windows only, so the
        // old value is put back at the end.
        const QString vorher = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.00.0006"));
        QCOMPARE(Form<frmSplash>().lblVersion->text(), QStringLiteral("Version 1.0.6"));
        // The version is read while the window loads. Without unloading, the next
        // Form<frmSplash>() would return the same window, still showing "Version 1.0.6".
        FensterRegister::entladen(QStringLiteral("frmSplash"));
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(Form<frmSplash>().lblVersion->text(), QStringLiteral("Beta 1.0"));
        QCoreApplication::setApplicationVersion(vorher);
    }

    // Writers load a window without showing it; only a caller that shows it
    // makes it visible.
    void schreibenLaedtOhneZeigen_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("frmSplash") << "frmSplash";
        QTest::newRow("frmGeduld") << "frmGeduld";
        QTest::newRow("frmGeduldLoeschen") << "frmGeduldLoeschen";
    }

    void schreibenLaedtOhneZeigen()
    {
        QFETCH(QString, fenster);
        TestProgrammordner ordner;
        QVERIFY(!FormGeladen(fenster));
        // Each window is written to in a different way: through its own method, through the bar
        // and through the label. The last branch takes every other name, so a new data row needs a
        // branch of its own.
        if (fenster == QLatin1String("frmSplash"))
            Form<frmSplash>().statusSetzen(QStringLiteral("Prüfe Netzwerk..."));
        else if (fenster == QLatin1String("frmGeduld"))
            Form<frmGeduld>().ProgressBar1->setValue(7);
        else
            Form<frmGeduldLoeschen>().lblAusgabe->setText(QStringLiteral("Lösche Datei Nr: 1 -> a.txt"));
        QVERIFY(FormGeladen(fenster));
        QWidget* f = FensterRegister::finden(fenster);
        QVERIFY(f);
        QVERIFY(!f->isVisible());
        // Exactly one window is loaded, so the write has not pulled in another.
        QCOMPARE(FensterRegister::geladene().size(), 1);
    }

    // The bar refuses a value outside its range and keeps the last one; the
    // caller goes on.
    void fortschrittAusserhalbDesBereichs_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("erwartet");
        for (const char* f : {"frmGeduld", "frmGeduldLoeschen", "frmSplash"}) {
            const QByteArray n(f);
            // The maximum itself is a legal value: 10 in a range of 0 to 10 is taken. In the other
            // three rows the expected 4 is the value set before the refused one.
            QTest::newRow(n + " im Bereich") << f << 0 << 10 << 10 << 10;
            QTest::newRow(n + " über Maximum") << f << 0 << 10 << 11 << 4;
            QTest::newRow(n + " unter Minimum") << f << 1 << 10 << 0 << 4;
            QTest::newRow(n + " negativ") << f << 0 << 10 << -1 << 4;
        }
    }

    void fortschrittAusserhalbDesBereichs()
    {
        QFETCH(QString, fenster);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, wert);
        QFETCH(int, erwartet);
        TestProgrammordner ordner;
        QProgressBar* bar = balken(fenster);
        bar->setRange(minimum, maximum);
        // 4 lies inside both ranges used, 0 to 10 and 1 to 10, so it is accepted in each row and
        // differs from every value tried next.
        bar->setValue(4);
        // The splash window is tested through its own writer, the wait windows directly on the
        // bar. balken() has already loaded the window, so both routes reach the same bar.
        if (fenster == QLatin1String("frmSplash"))
            Form<frmSplash>().fortschrittSetzen(wert);
        else
            bar->setValue(wert);
        QCOMPARE(bar->value(), erwartet);
    }

    // The tree read: range 1 to the expected count, the first object (0)
    // and an object beyond the count leave the bar as it was.
    void splashBaumFortschritt()
    {
        TestProgrammordner ordner;
        frmSplash& s = Form<frmSplash>();
        s.zeigen();
        s.fortschrittsbereichSetzen(1, 3);
        // With the range 1 to 3, 0 is refused, 1, 2 and 3 are taken in turn, and 4 is refused,
        // which leaves 3.
        for (int wert : {0, 1, 2, 3, 4})
            s.fortschrittSetzen(wert);
        QCOMPARE(s.ProgressBar1->value(), 3);
        s.statusSetzen(QStringLiteral("Bitte Geduld ich lese ein ... OU=5a"));
        QCOMPARE(s.lblWarning->text(), QStringLiteral("Bitte Geduld ich lese ein ... OU=5a"));
        // A count of 0 still gives a usable bar.
        s.fortschrittsbereichSetzen(1, 0);
        // The range asked for runs from 1 to 0, yet 1 must still be accepted as a value.
        s.fortschrittSetzen(1);
        QCOMPARE(s.ProgressBar1->value(), 1);
    }

    // Hiding keeps text and value for the next caller; unloading starts afresh.
    void verbergenBehaeltUnloadSetztZurueck()
    {
        TestProgrammordner ordner;
        frmGeduld& g = Form<frmGeduld>();
        g.zeigen();
        g.ausgabeSetzen(QStringLiteral("Suche Server..."));
        // 5 and 3 differ from the design values 100 and 0, so keeping them and resetting them can
        // be told apart below.
        g.ProgressBar1->setMaximum(5);
        g.ProgressBar1->setValue(3);
        g.hide();
        QVERIFY(FormGeladen(QStringLiteral("frmGeduld")));

        Form<frmGeduld>().zeigen();
        // Same address: hiding did not destroy the window, and Form<frmGeduld>() made no second
        // one.
        QCOMPARE(&Form<frmGeduld>(), &g);
        QVERIFY(g.isVisible());
        QCOMPARE(g.lblAusgabe->text(), QStringLiteral("Suche Server..."));
        QCOMPARE(g.ProgressBar1->value(), 3);

        // The reference g must not be used after this; the window is fetched anew as neu.
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")));
        frmGeduld& neu = Form<frmGeduld>();
        QCOMPARE(neu.lblAusgabe->text(), QStringLiteral("Bitte Geduld ..."));
        QCOMPARE(neu.ProgressBar1->maximum(), 100);
        QVERIFY(!neu.isVisible());
    }

    // The delete animation needs no file: with an empty program folder the
    // window works and the animation plays while the window is shown.
    void loeschAnimationOhneDatei()
    {
        TestProgrammordner ordner;
        frmGeduldLoeschen& l = Form<frmGeduldLoeschen>();
        QVERIFY(!l.Animation1->laeuft());
        l.zeigen();
        QVERIFY(l.Animation1->laeuft());
        l.ausgabeSetzen(QStringLiteral("Lösche Datei Nr: 3 -> b.txt"));
        l.ProgressBar1->setMaximum(3);
        l.ProgressBar1->setValue(3);
        QCOMPARE(l.lblAusgabe->text(), QStringLiteral("Lösche Datei Nr: 3 -> b.txt"));
        // One step for each picture has to lead back to the picture it began with, whichever that
        // was, so the start is read rather than assumed to be 0.
        const int start = l.Animation1->bild();
        for (int i = 0; i < LoeschAnimation::Bilderanzahl; ++i)
            l.Animation1->weiter();
        QCOMPARE(l.Animation1->bild(), start);
        l.hide();
        QVERIFY(!l.Animation1->laeuft());
        // grab() paints the widget into a pixmap even while it is hidden, so drawing is checked
        // with the animation stopped.
        QVERIFY(!l.Animation1->grab().isNull());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWartefenster)
#include "tst_wartefenster.moc"
