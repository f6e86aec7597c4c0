// The password generator window: count and length refusals, the question
// before a second list, the modes, blank special characters in "Komplex",
// the proposals of the configuration, and saving (empty list, overwrite
// refused, no file chosen).
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/state.h"
#include "support/testsupport.h"
#include "users/frmPasswortGenerator.h"
#include "users/users.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The tests fill in the fields of the generator window, click its buttons and compare the result
// list, the messages and the saved file. For each test and each data row, init() builds a new
// program folder and new scripts for messages and file dialogs, and cleanup() unloads the windows
// before removing them. Answers have to be put into the scripts before the click that needs them,
// as the click runs the whole action. What was shown is then read back from the script in order,
// so the first entry is the first message of the test.
class TstPasswortGenerator : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    // Supplies the scripted answers and records text, style and title of each message in gezeigt.
    // Tests count the entries too, so an additional message makes them fail.
    std::unique_ptr<MeldungsSkript> m_meldungen;
    std::unique_ptr<DateiDialogSkript> m_dialoge;

    // Gets the window through the registry of window kinds, as the program does, and shows it.
    // Settings the window takes over as proposals have to be in place before this call.
    frmPasswortGenerator& fenster()
    {
        auto* w = qobject_cast<frmPasswortGenerator*>(FensterHolen(QStringLiteral("frmPasswortGenerator")));
        Q_ASSERT(w);
        w->show();
        return *w;
    }

    // Copies the texts in list order. The copy stays as it was when the window's list changes,
    // which zweiteListe() uses to compare before and after.
    static QStringList liste(const frmPasswortGenerator& w)
    {
        QStringList l;
        for (int i = 0; i < w.lstAusgabe->count(); ++i)
            l << w.lstAusgabe->item(i)->text();
        return l;
    }

private slots:
    void init()
    {
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        m_dialoge = std::make_unique<DateiDialogSkript>();
        // Needed before fenster(), which asks for the window by its registered name.
        UsersFensterEintragen();
    }

    // Reverse order of init(): the windows go first, while the scripts and the folder they may use
    // still exist.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dialoge.reset();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void vorgaben()
    {
        frmPasswortGenerator& w = fenster();
        QCOMPARE(w.windowTitle(), QStringLiteral("Passwortlisten erstellen"));
        QVERIFY(w.optKomplex->isChecked());
        QCOMPARE(w.txtLaenge->text(), QStringLiteral("8"));
        // The count has no proposal, so a click on start in a fresh window is refused, as the row
        // "anzahl leer" shows.
        QCOMPARE(w.txtAnzahl->text(), QString());
        QCOMPARE(w.txtSonderzeichen->text(), QStringLiteral("§$%&/()=?*#!+-"));
        QCOMPARE(w.txtVermeiden->text(), QStringLiteral("iIl1|!  :;  oO0"));
        // Object names keep their umlauts, while members are spelled without them, as with
        // cmdZurueck.
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("frmLänge")));
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("cmdZurück")));
    }

    void vorschlaegeDerKonfiguration()
    {
        // Set before the window is fetched, because the entries replace the built-in proposals
        // checked in vorgaben().
        Modul.Konfiguration[133] = QStringLiteral("#+");
        Modul.Konfiguration[134] = QStringLiteral("0O");
        frmPasswortGenerator& w = fenster();
        QCOMPARE(w.txtSonderzeichen->text(), QStringLiteral("#+"));
        QCOMPARE(w.txtVermeiden->text(), QStringLiteral("0O"));
    }

    // Each row spoils just one of the two fields, so the expected message also tells which check
    // has refused the input.
    void ungueltig_data()
    {
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QString>("text");
        const QString a = QStringLiteral("Bitte gewünschte Anzahl der Passwörter erfassen!");
        const QString l = QStringLiteral("Bitte gewünschte Laenge der Passwörter erfassen!");
        QTest::newRow("anzahl leer") << QString() << QStringLiteral("8") << a;
        QTest::newRow("anzahl buchstaben") << QStringLiteral("zehn") << QStringLiteral("8") << a;
        QTest::newRow("anzahl 0") << QStringLiteral("0") << QStringLiteral("8") << a;
        QTest::newRow("anzahl negativ") << QStringLiteral("-3") << QStringLiteral("8") << a;
        // One more than 32767, the largest signed 16-bit number, so this is the first count above
        // that range.
        QTest::newRow("anzahl 32768") << QStringLiteral("32768") << QStringLiteral("8") << a;
        QTest::newRow("laenge buchstaben") << QStringLiteral("5") << QStringLiteral("acht") << l;
        QTest::newRow("laenge 0") << QStringLiteral("5") << QStringLiteral("0") << l;
        QTest::newRow("laenge 40000") << QStringLiteral("5") << QStringLiteral("40000") << l;
    }

    void ungueltig()
    {
        QFETCH(QString, anzahl);
        QFETCH(QString, laenge);
        QFETCH(QString, text);
        frmPasswortGenerator& w = fenster();
        w.txtAnzahl->setText(anzahl);
        w.txtLaenge->setText(laenge);
        w.cmdStart->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text, text);
        QCOMPARE(m_meldungen->gezeigt.first().stil, 1);
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Neue Passwörter"));
        // A refused input must not leave a partly filled list.
        QCOMPARE(w.lstAusgabe->count(), 0);
        // The focus has to move to the field at fault. The expected field is derived from the
        // message: "Anzahl" in the text means the count, otherwise the length.
        QCOMPARE(w.focusWidget(), text.contains(QStringLiteral("Anzahl")) ? w.txtAnzahl : w.txtLaenge);
    }

    void modi_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("muster");
        // For length 10 this means eight letters, one special character and one digit. The digits
        // start at 2 because 0 and 1 are in the default list of characters to avoid.
        QTest::newRow("komplex") << QStringLiteral("optKomplex") << QStringLiteral("^[a-zA-Z]{8}[#][2-9]$");
        // Only the kind of character and the length are checked here; the pattern would also
        // accept characters from the avoid list.
        QTest::newRow("alpha") << QStringLiteral("optAlpha") << QStringLiteral("^[a-zA-Z0-9]{10}$");
        QTest::newRow("zahlen") << QStringLiteral("optZahlen") << QStringLiteral("^[0-9]{10}$");
        QTest::newRow("buchstaben") << QStringLiteral("optBuchstaben") << QStringLiteral("^[a-zA-Z]{10}$");
    }

    void modi()
    {
        QFETCH(QString, option);
        QFETCH(QString, muster);
        frmPasswortGenerator& w = fenster();
        w.findChild<QRadioButton*>(option)->setChecked(true);
        w.txtAnzahl->setText(QStringLiteral("25"));
        w.txtLaenge->setText(QStringLiteral("10"));
        // The blanks around # must be dropped: the pattern for "Komplex" allows # alone in the
        // special position. The other modes have to ignore the field.
        w.txtSonderzeichen->setText(QStringLiteral("  #  "));
        w.cmdStart->click();
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        const QStringList l = liste(w);
        QCOMPARE(l.size(), 25);
        const QRegularExpression re(muster);
        for (const QString& p : l)
            QVERIFY2(re.match(p).hasMatch(), qPrintable(p));
        QStringList ohneDoppelte = l;
        // removeDuplicates() returns the number of entries removed. A few chance repeats are
        // allowed, but a generator giving the same password 25 times would lose 24 and fail.
        QVERIFY(ohneDoppelte.removeDuplicates() < 5);
    }

    void zweiteListe_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("anzahl");
        // The answers are the button values of the message box: 7 is No and 6 is Yes.
        QTest::newRow("nein") << 7 << QStringLiteral("3");
        QTest::newRow("ja") << 6 << QStringLiteral("3");
        QTest::newRow("ja, dann ungueltig") << 6 << QStringLiteral("x");
    }

    void zweiteListe()
    {
        QFETCH(int, antwort);
        QFETCH(QString, anzahl);
        frmPasswortGenerator& w = fenster();
        w.txtAnzahl->setText(QStringLiteral("4"));
        w.cmdStart->click();
        const QStringList erste = liste(w);
        QCOMPARE(erste.size(), 4);
        // Scripted only after the first run, which starts with an empty list and must not ask.
        // That the question is the first entry in gezeigt confirms this.
        m_meldungen->antworten = {antwort};
        w.txtAnzahl->setText(anzahl);
        w.cmdStart->click();
        QCOMPARE(m_meldungen->gezeigt.first().text,
                 QStringLiteral("Soll ich die bereits generierten Passwörter löschen?"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 4);
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Bereits Passwörter in Liste"));
        // Only Yes with a valid count ends after the question. No adds the abort message, and Yes
        // with "x" adds the refusal of the count, so both give 2.
        QCOMPARE(m_meldungen->gezeigt.size(), anzahl == QStringLiteral("3") && antwort == 6 ? 1 : 2);
        if (antwort == 7) {
            QCOMPARE(m_meldungen->gezeigt.at(1).text, QStringLiteral("Abbruch durch User!"));
            // After No, the old passwords have to stay, in the same order.
            QCOMPARE(liste(w), erste);
        } else if (anzahl == QStringLiteral("x")) {
            QCOMPARE(m_meldungen->gezeigt.at(1).text, QStringLiteral("Bitte gewünschte Anzahl der Passwörter erfassen!"));
            // The list is emptied on Yes before the count is checked, so the old passwords are
            // gone although no new ones follow.
            QCOMPARE(w.lstAusgabe->count(), 0);
        } else {
            // Three and not seven: the new list replaces the four old entries instead of being
            // appended.
            QCOMPARE(w.lstAusgabe->count(), 3);
        }
    }

    void leereSonderzeichen()
    {
        frmPasswortGenerator& w = fenster();
        // Blanks alone count as no special characters. The run reports this, puts the standard set
        // into the field and carries on without a second click.
        w.txtSonderzeichen->setText(QStringLiteral("   "));
        w.txtAnzahl->setText(QStringLiteral("30"));
        w.cmdStart->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text,
                 QStringLiteral("Keine Sonderzeichen erfasst!\r\n\r\nSetze Standardsonderzeichen"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 16);
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Fehler"));
        QCOMPARE(w.txtSonderzeichen->text(), QStringLiteral("§$%&/()=?*#!+-"));
        const QStringList l = liste(w);
        QCOMPARE(l.size(), 30);
        for (const QString& p : l) {
            QCOMPARE(p.size(), 8);
            // With the proposed length 8 the special character is the last but one, index 6; the
            // digit follows at index 7.
            QVERIFY2(QStringLiteral("§$%&/()=?*#!+-").contains(p.at(6)), qPrintable(p));
        }
    }

    void speichern()
    {
        frmPasswortGenerator& w = fenster();
        w.txtAnzahl->setText(QStringLiteral("3"));
        w.optZahlen->setChecked(true);
        w.cmdStart->click();
        // Chosen without an extension on purpose; the file is read back below as klasse5a.txt.
        const QString ziel = m_ordner->datei(QStringLiteral("Listen/klasse5a"));
        // The target folder has to exist beforehand, since saving into a missing one fails, as
        // nichtSchreibbar() shows.
        QDir().mkpath(m_ordner->datei(QStringLiteral("Listen")));
        m_dialoge->antworten = {ziel};
        w.cmdSpeichern->click();
        QCOMPARE(m_dialoge->titel, QStringList{QStringLiteral("Passwortliste speichern unter")});
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text, QStringLiteral("Passwortliste erfolgreich gespeichert!"));
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Fertig"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 64);
        // The default extension is added.
        QCOMPARE(m_ordner->lesen(QStringLiteral("Listen/klasse5a.txt")),
                 AnsiKodieren(liste(w).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    void leereListeSpeichern()
    {
        frmPasswortGenerator& w = fenster();
        const QString ziel = m_ordner->datei(QStringLiteral("leer.txt"));
        m_dialoge->antworten = {ziel};
        w.cmdSpeichern->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text, QStringLiteral("Passwortliste erfolgreich gespeichert!"));
        // Checked separately from the content, because empty content alone does not show that a
        // file was written.
        QVERIFY(QFile::exists(ziel));
        // An empty list gives a file of zero bytes, without even the closing line break that a
        // filled list has.
        QCOMPARE(m_ordner->lesen(QStringLiteral("leer.txt")), QByteArray());
    }

    void ueberschreiben_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("nein") << 7;
        QTest::newRow("ja") << 6;
    }

    void ueberschreiben()
    {
        QFETCH(int, antwort);
        // The file has to exist before saving, otherwise there is nothing to ask about.
        m_ordner->schreiben(QStringLiteral("alt.txt"), "alte Liste\r\n");
        frmPasswortGenerator& w = fenster();
        w.txtAnzahl->setText(QStringLiteral("2"));
        w.cmdStart->click();
        m_dialoge->antworten = {m_ordner->datei(QStringLiteral("alt.txt"))};
        m_meldungen->antworten = {antwort};
        w.cmdSpeichern->click();
        QCOMPARE(m_meldungen->gezeigt.first().text, QStringLiteral("Vorhandene Datei überschreiben"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 52);
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Datei überschreiben?"));
        if (antwort == 7) {
            // After No the question is the only message: neither success nor failure is reported,
            // and the old content stays.
            QCOMPARE(m_meldungen->gezeigt.size(), 1);
            QCOMPARE(m_ordner->lesen(QStringLiteral("alt.txt")), QByteArray("alte Liste\r\n"));
        } else {
            QCOMPARE(m_meldungen->gezeigt.size(), 2);
            // Two passwords give two line breaks. If the new list were appended to the old line,
            // there would be three.
            QCOMPARE(m_ordner->lesen(QStringLiteral("alt.txt")).count("\r\n"), 2);
        }
    }

    void keineDateiGewaehlt()
    {
        frmPasswortGenerator& w = fenster();
        // An empty path stands for a dialog closed without a choice. It is reported with the same
        // message as a failed write, not passed over in silence.
        m_dialoge->antworten = {QString()};
        w.cmdSpeichern->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text, QStringLiteral("Fehler beim Speichern der Passwörter aufgetreten!"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 0);
    }

    void nichtSchreibbar()
    {
        frmPasswortGenerator& w = fenster();
        // Neither folder in this path exists. Saving does not create them but reports the failure.
        m_dialoge->antworten = {m_ordner->datei(QStringLiteral("fehlt/ordner/liste.txt"))};
        w.cmdSpeichern->click();
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().text, QStringLiteral("Fehler beim Speichern der Passwörter aufgetreten!"));
    }

    void zurueckZeigtHauptfenster()
    {
        // Registered under the name of the main window but not shown, so its being visible later
        // can only come from the click.
        auto* haupt = new Fenster;
        FensterRegister::anmelden(haupt, QStringLiteral("frmMain"));
        frmPasswortGenerator& w = fenster();
        QVERIFY(!haupt->isVisible());
        w.cmdZurueck->click();
        // The click closes the generator, so w must not be used after it.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmPasswortGenerator")));
        QVERIFY(haupt->isVisible());
    }
};

// The test class is declared in this source file, so the moc output has to be included below for
// its Q_OBJECT code to be built.
QTEST_MAIN(TstPasswortGenerator)
#include "tst_passwortgenerator.moc"
