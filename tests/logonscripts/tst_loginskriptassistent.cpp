// The logon-script wizard driven through its windows on the embedded domain:
// the file name and target of step 1, the chain of steps, the script written
// byte for byte, the overwrite question, a failed write, going back and on,
// the shortcut list, the logon-log preparation, and hostile values.
#include "hlp_assistent.h"
#include "hlp_vbs.h"

#include "app/dateizeigen.h"
#include "app/fensterarten.h"
#include "app/texteditor.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/gui/fensterstatus.h"
#include "core/plattform.h"
#include "core/state.h"
#include "logonscripts/abschnitte.h"
#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/frmLoginskriptSchritt04.h"
#include "logonscripts/frmLoginskriptSchritt05.h"
#include "logonscripts/frmLoginskriptSchritt06.h"
#include "logonscripts/skriptzeilen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString CRLF = QStringLiteral("\r\n");

frmLoginskriptSchritt01& schritt1()
{
    return Form<frmLoginskriptSchritt01>();
}

// Step 1 with the name, on to the stand-ins of steps 2 and 3, ending at step 4.
void bisSchritt4(const QString& name)
{
    // Opens step 1 afresh through the wizard's own windows. Going on completes the name, sets the
    // path and fills section 0 before step 2 comes up.
    FensterZeigen(LoginskriptSchrittName(1));
    schritt1().txtDateiname->setText(name);
    schritt1().cmdWeiter->click();
    for (int n : {2, 3}) {
        // finden looks a window up without loading it, so a step the wizard did not reach gives
        // null and fails the check below.
        auto* s = qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(n)));
        QVERIFY(s && s->isVisible());
        s->cmdWeiter->click();
    }
    QVERIFY(AssistentDomaene::sichtbar(LoginskriptSchrittName(4)));
}

// Without an option the shortcut is one to a program. The icon field is set even when it is empty,
// so the icon of the shortcut before is not carried over.
void verknuepfungHinzufuegen(frmLoginskriptSchritt04& s, const QString& name, const QString& ziel,
                             QRadioButton* art = nullptr, const QString& symbol = {})
{
    s.txtName->setText(name);
    s.txtTargetPath->setText(ziel);
    s.txtIconLocation->setText(symbol);
    (art ? art : s.optProgramm)->setChecked(true);
    s.cmdAdd->click();
}

// Steps 4 to 6 switched off; the script is written with the answers given.
void restAus()
{
    // The last round presses the button that writes the script. The caller must have queued the
    // answers for the messages of that moment before calling this.
    for (int n : {4, 5, 6}) {
        auto* s = qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(n)));
        QVERIFY(s && s->isVisible());
        s->findChild<QCheckBox*>(QStringLiteral("chkJa"))->setChecked(false);
        s->cmdWeiter->click();
    }
}

QByteArray ausgeschaltetesSkript()
{
    // The time is fixed and has to be the one the domain's clock shows, since allesAus and
    // ersatzordner compare the whole file byte for byte.
    QByteArray b;
    for (const QString& z : SkriptKopf(QDateTime(QDate(2024, 9, 2), QTime(7, 45, 12))))
        b += AnsiKodieren(z) + "\r\n";
    // \xDC is the single ANSI byte for "Ü". The escape ends there because the P after it is not a
    // hexadecimal digit; a letter from A to F in its place would be read as part of the number.
    b += "' -> OHNE NETZLAUFWERKE \r\n' -> OHNE DRUCKER \r\n' -> OHNE VERKN\xDCPFUNGEN \r\n"
         "' -> OHNE LOGFILES \r\n' -> OHNE MITTEILUNG AN USER \r\n";
    return b;
}

} // namespace

class TestLoginskriptassistent : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentDomaene> d;

private slots:
    // A new domain for each test and data row, with its own clock, files, messages and list of
    // opened files.
    void init() { d = std::make_unique<AssistentDomaene>(); }
    void cleanup() { d.reset(); }

    void allesAus()
    {
        bisSchritt4(QStringLiteral("Login"));
        // Nothing written before the end, so a new script brings no overwrite question.
        QVERIFY(!d->fs->dateiExistiert(d->netlogon(QStringLiteral("Login.vbs"))));
        // One answer is enough: the file does not exist yet, so the sole message is the one that
        // the script is ready.
        d->meldungen.antworten = {MB::AntwortOK};
        restAus();
        const QByteArray skript = d->lesen(d->netlogon(QStringLiteral("Login.vbs")));
        QCOMPARE(skript, ausgeschaltetesSkript());
        QCOMPARE(skript.count("\r\n"), 17);
        const QStringList m = d->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0], QStringLiteral("64||Skript fertig! \r\n\r\nSie können das Loginskript jetzt im Editor "
                                      "bearbeiten, bzw. kontrollieren!"));
        // The editor is handed the place of the file on disk, not the network path under which it
        // was written.
        QCOMPARE(d->geoeffnet, QStringList{PfadAufPlatte(d->netlogon(QStringLiteral("Login.vbs")))});
        QCOMPARE(d->sammelLoginskript(), QStringLiteral("Login.vbs"));
        // Every step hidden (step 6 too), the main window shown.
        for (int n = 1; n <= 6; ++n)
            QVERIFY(FensterRegister::finden(LoginskriptSchrittName(n)) &&
                    !d->sichtbar(LoginskriptSchrittName(n)));
        QVERIFY(d->sichtbar(QStringLiteral("frmMain")));
        // Opening the wizard again shows the same step 1 as it was left.
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("assistent_loginskript"), {}));
        QVERIFY(d->sichtbar(LoginskriptSchrittName(1)));
        // The window kept its text, and that is the completed name: "Login" was typed, "Login.vbs"
        // is shown.
        QCOMPARE(schritt1().txtDateiname->text(), QStringLiteral("Login.vbs"));
    }

    // Without an opener of its own the written script goes to the desktop's
    // program for its kind; where there is none, the message says where it is.
    void editorDesDesktops_data()
    {
        QTest::addColumn<bool>("programm");
        QTest::newRow("program for scripts") << true;
        QTest::newRow("no program") << false;
    }
    void editorDesDesktops()
    {
        QFETCH(bool, programm);
        // Takes away the program's own editor, so that opening falls through to the desktop
        // functions set next.
        TexteditorSetzen({});
        QStringList geoeffnet;
        // The first function tells whether there is a program for a path, the second opens it.
        // Both refer to local variables of this test, so they must not stay set after it.
        DesktopSetzen({[&](const QString& pfad) { return !QFileInfo(pfad).isDir() && programm; },
                       [&](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        bisSchritt4(QStringLiteral("Login"));
        // The second answer is for the message that names the place of the file, which comes up
        // when no program is found. In the other row it is not needed.
        d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK};
        restAus();
        // Cleared before the first check, because a failed check returns at once and would leave
        // functions behind that refer to variables no longer there.
        DesktopSetzen({});
        const QString datei = PfadAufPlatte(d->netlogon(QStringLiteral("Login.vbs")));
        const QStringList m = d->meldungen.abholen();
        if (programm) {
            QCOMPARE(geoeffnet, QStringList{datei});
            QCOMPARE(m.size(), 1);
            return;
        }
        QVERIFY(geoeffnet.isEmpty());
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1], QStringLiteral("64|Die Datei|Die Datei ist gespeichert unter:\r\n") +
                           QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath()) +
                           QStringLiteral("\r\n\r\nAuf diesem Rechner ist kein Programm eingerichtet, das sie "
                                          "öffnet."));
    }

    // ".vbs" is added unless the name already ends in exactly that. The comparison goes by case,
    // so "LOGIN.VBS" gets a second ending.
    void dateiname_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("name");
        QTest::newRow("Login") << "Login"
                               << "Login.vbs";
        QTest::newRow("Login.vbs") << "Login.vbs"
                                   << "Login.vbs";
        QTest::newRow("LOGIN.VBS") << "LOGIN.VBS"
                                   << "LOGIN.VBS.vbs";
    }

    void dateiname()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        bisSchritt4(eingabe);
        // The completed name is written back into the field, and the path is made from it.
        QCOMPARE(schritt1().txtDateiname->text(), name);
        QCOMPARE(Loginskript.Skriptdateipfad, d->netlogon(name));
        QVERIFY(!d->fs->dateiExistiert(d->netlogon(name)));
        // Section 0 is filled when step 1 is left, long before the file is written.
        QCOMPARE(Abschnitt(0), SkriptKopf(d->uhr));
        QCOMPARE(d->sammelLoginskript(), name);
        // The saved state holds the completed name.
        QVERIFY(QFile(Formularzustandsdatei(&schritt1())).exists());
    }

    // Blanks alone count as no name. A name that climbs out of the share with ".." is refused, and
    // the message repeats it as typed.
    void dateinameAbgelehnt_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("leer") << ""
                              << "16|Dateiname fehlt|Bitte einen Dateinamen für das Loginskript eintragen!";
        QTest::newRow("Blanks") << "   "
                                << "16|Dateiname fehlt|Bitte einen Dateinamen für das Loginskript eintragen!";
        QTest::newRow("hinaus") << "..\\..\\C$\\x"
                                << "16|Dateiname ungültig|Ungültiger Dateiname: ..\\..\\C$\\x\r\nDas "
                                   "Loginskript muss in der Freigabe NETLOGON liegen (kein "
                                   "Laufwerk, kein \"..\")!";
    }

    void dateinameAbgelehnt()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        // A mark in section 3. It must still be there at the end, which shows that a refused name
        // stops step 1 before it clears the table of lines.
        Loginskript.Skriptzeilen[3][1] = QStringLiteral("' vorher");
        FensterZeigen(LoginskriptSchrittName(1));
        schritt1().txtDateiname->setText(eingabe);
        schritt1().cmdWeiter->click();
        QCOMPARE(d->meldungen.abholen(), QStringList{meldung});
        QVERIFY(d->sichtbar(LoginskriptSchrittName(1)));
        // Step 2 is not even loaded, and the path stays empty.
        QVERIFY(!FensterRegister::finden(LoginskriptSchrittName(2)));
        QCOMPARE(Loginskript.Skriptzeilen[3][1], QStringLiteral("' vorher"));
        QVERIFY(Loginskript.Skriptdateipfad.isEmpty());
    }

    void kopfzeitVonSchritt1()
    {
        bisSchritt4(QStringLiteral("Login"));
        const QDateTime schritt1Zeit = d->uhr;
        // The clock moves on by an hour between step 1 and the writing. The script must carry the
        // earlier time, because its head was built when step 1 was left and is not built again at
        // the end.
        d->uhr = d->uhr.addSecs(3600);
        d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        restAus();
        const QStringList zeilen = SkriptdateiLesen(d->lesen(d->netlogon(QStringLiteral("Login.vbs"))));
        // The second line holds the time. value gives an empty text for a missing line, so a short
        // file fails the comparison and does not crash the test.
        QCOMPARE(zeilen.value(1), QStringLiteral("' # erstellt am ") +
                                      schritt1Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    }

    void ersatzordner()
    {
        // No logon share on that server: below the program folder, without a message.
        Modul.Domaenencontroller = QStringLiteral("NIXDA");
        bisSchritt4(QStringLiteral("Schueler"));
        const QString ersatz = d->ordner.datei(QStringLiteral("Logs/Loginskripts/Schueler.vbs"));
        QCOMPARE(Loginskript.Skriptdateipfad, ersatz);
        // Step 1 makes the folder but not the script in it; as in the share, the file waits for
        // the last step.
        QVERIFY(QFileInfo(QFileInfo(ersatz).path()).isDir());
        QVERIFY(!QFileInfo::exists(ersatz));
        d->meldungen.antworten = {MB::AntwortOK};
        restAus();
        QFile f(ersatz);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The place differs, the content does not: the same bytes as in the share, and the editor
        // gets this path unchanged.
        QCOMPARE(f.readAll(), ausgeschaltetesSkript());
        QCOMPARE(d->geoeffnet, QStringList{ersatz});
    }

    void bestehendesSkriptBleibt()
    {
        const QByteArray alt = "' altes Skript\r\nMsgBox \"alt\"\r\n";
        // The old script is there before the wizard starts. It must come through step 1 and the
        // steps after it untouched, and is read again for that before the question is put.
        QVERIFY(d->fs->dateiSchreiben(d->netlogon(QStringLiteral("Login.vbs")), alt).ok());
        bisSchritt4(QStringLiteral("Login.vbs"));
        QCOMPARE(d->lesen(d->netlogon(QStringLiteral("Login.vbs"))), alt);
        // No to the overwrite question: nothing written, nothing opened, no further message.
        d->meldungen.antworten = {MB::AntwortNo};
        restAus();
        QCOMPARE(d->lesen(d->netlogon(QStringLiteral("Login.vbs"))), alt);
        QVERIFY(d->geoeffnet.isEmpty());
        QCOMPARE(d->meldungen.abholen().size(), 1);
        // The lines stay in the table.
        QCOMPARE(SkriptZeilenfolge().size(), 17);
    }

    void schreibfehler()
    {
        const QString pfad = d->netlogon(QStringLiteral("Login.vbs"));
        const QByteArray alt = "' altes Skript\r\n";
        QVERIFY(d->fs->dateiSchreiben(pfad, alt).ok());
        // Made read-only after its content was written, so the failure comes at the writing in
        // step 6 and not earlier.
        QVERIFY(d->fs->attributeSetzen(pfad, Attribut::Schreibgeschuetzt).ok());
        bisSchritt4(QStringLiteral("Login"));
        // Yes to overwriting, then OK to the error message that follows.
        d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        restAus();
        const QStringList m = d->meldungen.abholen();
        QCOMPARE(m.size(), 2);
        // The second message has the error number in its title and the script's path in its text.
        // No message about a finished script may follow, the old content has to be whole, and the
        // editor stays closed.
        QVERIFY2(m[1].startsWith(QStringLiteral("16|Fehler: 70 - ")), qPrintable(m[1]));
        QVERIFY2(m[1].contains(QStringLiteral("|Fehler beim Schreiben des Loginskripts ") + pfad + CRLF),
                 qPrintable(m[1]));
        QVERIFY(!m[1].contains(QStringLiteral("Skript fertig")));
        QCOMPARE(d->lesen(pfad), alt);
        QVERIFY(d->geoeffnet.isEmpty());
    }

    void oeffnenUndHilfe()
    {
        FensterZeigen(LoginskriptSchrittName(1));
        frmLoginskriptSchritt01& s = schritt1();
        // The name is given without its ending. Opening looks for "Lehrer.vbs", as the message
        // shows, but leaves the field as typed; it is completed when going on.
        s.txtDateiname->setText(QStringLiteral("Lehrer"));
        s.cmdOpen->click();
        QCOMPARE(d->meldungen.abholen(),
                 QStringList{QStringLiteral("16|Datei nicht vorhanden|\\\\DC01\\Netlogon\\"
                                            "Lehrer.vbs nicht gefunden!")});
        QVERIFY(d->geoeffnet.isEmpty());
        QCOMPARE(s.txtDateiname->text(), QStringLiteral("Lehrer"));
        // With the file in place the same button opens it, so the check for the file is made anew
        // at each click.
        QVERIFY(d->fs->dateiSchreiben(d->netlogon(QStringLiteral("Lehrer.vbs")), "' x\r\n").ok());
        s.cmdOpen->click();
        QCOMPARE(d->geoeffnet, QStringList{PfadAufPlatte(d->netlogon(QStringLiteral("Lehrer.vbs")))});
        s.cmdHilfe->click();
        QCOMPARE(d->meldungen.abholen(),
                 QStringList{
                     QStringLiteral("0||Geben Sie hier den gewünschten Dateinamen des Loginskriptes an. "
                                    "\r\n\r\nz. B. Loginskript.vbs oder Loginskript_schueler.vbs\r\n\r\nDas "
                                    "Skript kann Usern im Active Directory zugewiesen werden und wird dann "
                                    "bei jedem Login abgearbeitet")});
        // Back: step 1 unloaded, the main window shown.
        s.cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(LoginskriptSchrittName(1)));
        QVERIFY(d->sichtbar(QStringLiteral("frmMain")));
    }

    void zurueckUndWeiterBautEinenAbschnitt()
    {
        bisSchritt4(QStringLiteral("Login"));
        auto& s4 = Form<frmLoginskriptSchritt04>();
        verknuepfungHinzufuegen(s4, QStringLiteral("Word"), QStringLiteral("C:\\Office\\winword.exe"));
        verknuepfungHinzufuegen(s4, QStringLiteral("Tausch"), QStringLiteral("\\\\DC01\\Tausch"),
                                s4.optOrdner);
        verknuepfungHinzufuegen(s4, QStringLiteral("Homepage"), QStringLiteral("https://schule.de"),
                                s4.optHyperlink, QStringLiteral("C:\\web.ico"));
        s4.cmdWeiter->click();
        // Seven lines belong to the section itself, five each to Word and Tausch, six to Homepage
        // with its icon: 23 in all.
        QCOMPARE(Abschnitt(3).size(), 7 + 5 + 5 + 6);
        // Kept to prove that building section 3 again leaves the neighbouring section as it was.
        const QStringList abschnitt2 = Abschnitt(2);
        auto& s5 = Form<frmLoginskriptSchritt05>();
        QVERIFY(s5.isVisible());
        s5.cmdZurueck->click();
        QVERIFY(!s5.isVisible());
        QVERIFY(s4.isVisible());
        QCOMPARE(s4.ListView1->topLevelItemCount(), 3);
        s4.ListView1->topLevelItem(1)->setSelected(true);
        s4.cmdEntfernen->click();
        s4.cmdWeiter->click();
        const QStringList neu = Abschnitt(3);
        // Without Tausch 23 - 5 = 18 lines are left. A section added to and not replaced would
        // hold the lines of both passes.
        QCOMPARE(neu.size(), 7 + 5 + 6);
        QVERIFY(!neu.join(u'\n').contains(QStringLiteral("Tausch")));
        QCOMPARE(Abschnitt(2), abschnitt2);
        QCOMPARE(Abschnitt(0), SkriptKopf(d->uhr));
        // Off on a further pass: only the switched-off line.
        s5.cmdZurueck->click();
        // Switching the step off hides the list and locks the fields, but the section changes only
        // when the step is left.
        s4.chkJa->setChecked(false);
        QVERIFY(!s4.ListView1->isVisible());
        QVERIFY(!s4.txtName->isEnabled());
        s4.cmdWeiter->click();
        QCOMPARE(Abschnitt(3), QStringList{AusgeschaltetZeile(3)});
    }

    void entfernenMarkierte()
    {
        FensterZeigen(LoginskriptSchrittName(4));
        auto& s = Form<frmLoginskriptSchritt04>();
        for (const char* n : {"A", "B", "C", "D"})
            verknuepfungHinzufuegen(s, QString::fromLatin1(n), QStringLiteral("x"));
        // Rows 0 and 2 are marked together. After A has gone, C has moved up to 1, so the removal
        // must not go by the old numbers; B and D have to remain, in that order. The further steps
        // take out the last row, then the only one, and add to the emptied list.
        s.ListView1->topLevelItem(0)->setSelected(true);
        s.ListView1->topLevelItem(2)->setSelected(true);
        s.cmdEntfernen->click();
        QCOMPARE(s.Verknuepfungen().size(), 2);
        QCOMPARE(s.Verknuepfungen()[0].name, QStringLiteral("B"));
        QCOMPARE(s.Verknuepfungen()[1].name, QStringLiteral("D"));
        s.ListView1->topLevelItem(1)->setSelected(true);
        s.cmdEntfernen->click();
        QCOMPARE(s.Verknuepfungen().size(), 1);
        s.ListView1->topLevelItem(0)->setSelected(true);
        s.cmdEntfernen->click();
        QCOMPARE(s.Verknuepfungen().size(), 0);
        verknuepfungHinzufuegen(s, QStringLiteral("E"), QStringLiteral("x"));
        s.cmdAlleEntfernen->click();
        QCOMPARE(s.ListView1->topLevelItemCount(), 0);
    }

    void zuVieleZeilen()
    {
        bisSchritt4(QStringLiteral("Login"));
        auto& s = Form<frmLoginskriptSchritt04>();
        // Set after step 1, which is done with the table by now. The mark shows below whether the
        // step wrote anything before it noticed that its lines do not fit.
        Loginskript.Skriptzeilen[3][1] = QStringLiteral("' vorher");
        // Each program takes five lines and the section seven of its own: 199 * 5 + 7 = 1002
        // lines, which is too many, while 198 entries give 997.
        for (int i = 0; i < 199; ++i)
            verknuepfungHinzufuegen(s, QStringLiteral("Programm %1").arg(i),
                                    QStringLiteral("C:\\p%1.exe").arg(i));
        s.cmdWeiter->click();
        const QStringList m = d->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith(QStringLiteral("48|Zu viele Einträge|")), qPrintable(m[0]));
        QVERIFY2(m[0].contains(QStringLiteral("Von den 199 Einträgen passen nur 198 ")), qPrintable(m[0]));
        // The step stays open, step 5 is not loaded, and section 3 still holds the mark: either
        // all entries go in or none.
        QVERIFY(s.isVisible());
        QVERIFY(!FensterRegister::finden(LoginskriptSchrittName(5)));
        QCOMPARE(Abschnitt(3), QStringList{QStringLiteral("' vorher")});
        // One row fewer fits exactly.
        s.ListView1->topLevelItem(198)->setSelected(true);
        s.cmdEntfernen->click();
        s.cmdWeiter->click();
        QVERIFY(d->meldungen.abholen().isEmpty());
        QCOMPARE(Abschnitt(3).size(), 997);
        QVERIFY(d->sichtbar(LoginskriptSchrittName(5)));
    }

    void logfile()
    {
        // The share has to exist before step 5 is left, since the step makes its log folder there.
        d->adminFreigabe();
        bisSchritt4(QStringLiteral("Login"));
        Form<frmLoginskriptSchritt04>().chkJa->setChecked(false);
        Form<frmLoginskriptSchritt04>().cmdWeiter->click();
        auto& s = Form<frmLoginskriptSchritt05>();
        // The step's switch says what it switches.
        QCOMPARE(s.chkJa->text(), QStringLiteral("Anmelde-Logfile für User führen"));
        QCOMPARE(s.txtPfad->text(), QStringLiteral("\\\\%LOGONSERVER%\\Kavrilon$\\Logs\\"));
        s.cmdWeiter->click();
        // The folder made, its result shown; the field shows the expanded folder.
        QCOMPARE(d->meldungen.abholen(), QStringList{QStringLiteral("0||OK")});
        const QString ordner = QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\");
        QCOMPARE(s.txtPfad->text(), ordner);
        QVERIFY(d->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Kavrilon$\\Logs")));
        QByteArray kopf;
        // The central log did not exist, so it was created with its head lines, stamped with the
        // domain's clock.
        for (const QString& z : ZentrallogKopf(d->uhr))
            kopf += AnsiKodieren(z) + "\r\n";
        QCOMPARE(d->lesen(ordner + QStringLiteral("userlog.txt")), kopf);
        // No drive or printer section: the section sets Username itself.
        Logeinstellungen e;
        // The expected section is built by the same function the step uses; what is tested here is
        // that the step passes on the right folder, file and user-name setting.
        e.ordner = ordner;
        e.zentral = ordner + QStringLiteral("userlog.txt");
        e.usernameSetzen = true;
        QCOMPARE(Abschnitt(4), LogfileAbschnitt(e));
        QCOMPARE(Abschnitt(4).size(), 69);
        // The saved state keeps the folder as typed.
        QFile zustand(Formularzustandsdatei(&s));
        QVERIFY(zustand.open(QIODevice::ReadOnly));
        // The field shows the expanded folder, but the saved state still has %LOGONSERVER%, so a
        // later start can expand it for the server of that time.
        QVERIFY(AnsiDekodieren(zustand.readAll()).contains(QStringLiteral("txtPfad;\\\\%LOGONSERVER%\\")));

        // Again with a drive section that sets Username, a folder typed
        // without its backslash and the central log there already.
        const QByteArray vorhanden = "vorhanden\r\n";
        QVERIFY(d->fs->dateiSchreiben(ordner + QStringLiteral("zentral.txt"), vorhanden).ok());
        // Stands in for a real drive section. Its second line already sets Username, so the log
        // section must not set it again and is one line shorter: 68, not 69.
        AbschnittSetzen(
            1, {QStringLiteral("' ##### NETZLAUFWERKE"), QStringLiteral("Username = winNTInfo.Username")});
        Form<frmLoginskriptSchritt06>().cmdZurueck->click();
        QVERIFY(s.isVisible());
        // Typed without its last backslash, which the step adds. The file name is appended
        // directly to the folder, so without it the two would run together.
        s.txtPfad->setText(QStringLiteral("\\\\DC01\\Kavrilon$\\Logs"));
        s.txtName->setText(QStringLiteral("zentral.txt"));
        s.cmdWeiter->click();
        QVERIFY(d->meldungen.abholen().isEmpty());
        QCOMPARE(s.txtPfad->text(), ordner);
        // A central log that is already there keeps its content; the head lines are written to a
        // new one only.
        QCOMPARE(d->lesen(ordner + QStringLiteral("zentral.txt")), vorhanden);
        e.zentral = ordner + QStringLiteral("zentral.txt");
        e.usernameSetzen = false;
        QCOMPARE(Abschnitt(4), LogfileAbschnitt(e));
        QCOMPARE(Abschnitt(4).size(), 68);
    }

    void mitteilungFeindlich()
    {
        bisSchritt4(QStringLiteral("Login"));
        for (int n : {4, 5}) {
            auto* s = qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(n)));
            s->findChild<QCheckBox*>(QStringLiteral("chkJa"))->setChecked(false);
            s->cmdWeiter->click();
        }
        auto& s6 = Form<frmLoginskriptSchritt06>();
        // "Ş" has no place in the ANSI encoding used otherwise, so this text also decides how the
        // whole file is encoded. The quotes and line breaks would end a string literal if they
        // were written as they stand.
        const QString text =
            QStringLiteral("Willkommen, Şule!\nBitte \"abmelden\"\" & CreateObject(\"WScript.Shell\")"
                           ".Run(\"cmd\") & \"\nÜbung");
        const QString titel = QStringLiteral("Hinweis\r\n\" & CreateObject(\"x\") & \"");
        s6.txtTextinhalt->setPlainText(text);
        s6.txtTitel->setText(titel);
        s6.optExclamation->setChecked(true);
        d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        s6.cmdWeiter->click();
        const QByteArray bytes = d->lesen(d->netlogon(QStringLiteral("Login.vbs")));
        // FF FE is the byte order mark of UTF-16, little-endian. SkriptdateiLesen has to recognise
        // it and decode the file accordingly.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        bool ok = false;
        const QStringList zeilen = SkriptdateiLesen(bytes, &ok);
        QVERIFY(ok);
        // Twelve lines of head, one line for each of the four steps without a section, seven lines
        // of message section. A line break let through from the text or title would raise the
        // count.
        QCOMPARE(zeilen.size(), 12 + 4 + 7);
        for (const QString& z : zeilen)
            QVERIFY2(VbsLesen(z).ok, qPrintable(z));
        // The fifth line of the message section holds the call. In gerippe each text is reduced to
        // S, so what is left shows that nothing of the values became code; 48 comes from the
        // option chosen above.
        const VbsZeile msg = VbsLesen(zeilen[12 + 4 + 4]);
        QCOMPARE(msg.gerippe, QStringLiteral("MsgBox S, 48, S"));
        // The text field uses single line feeds, and they come out as CR LF; the title had CR LF
        // from the start and is unchanged.
        QCOMPARE(msg.werte, (QStringList{QString(text).replace(u'\n', QStringLiteral("\r\n")), titel}));
        QVERIFY(zeilen.last().startsWith(QLatin1String("' ##### ENDE LOGFILE KAVRILON")));
    }

    void zustandBleibt()
    {
        FensterZeigen(LoginskriptSchrittName(4));
        auto& s4 = Form<frmLoginskriptSchritt04>();
        verknuepfungHinzufuegen(s4, QStringLiteral("Word"), QStringLiteral("C:\\winword.exe"), s4.optProgramm,
                                QStringLiteral("C:\\w.ico"));
        // The place is chosen between the two shortcuts, so it applies to the second one. Order
        // matters: the option is read when the row is added.
        s4.optSendTo->setChecked(true);
        verknuepfungHinzufuegen(s4, QStringLiteral("Tausch"), QStringLiteral("\\\\DC01\\Tausch"),
                                s4.optOrdner);
        // A copy of the list, taken because the window it comes from is unloaded before the
        // comparison.
        const QList<Verknuepfung> vorher = s4.Verknuepfungen();
        QCOMPARE(vorher[1].ort, QStringLiteral("SendTo"));
        s4.cmdZurueck->click();
        FensterZeigen(LoginskriptSchrittName(6));
        auto& s6 = Form<frmLoginskriptSchritt06>();
        QVERIFY(s6.optInformation->isChecked());
        QCOMPARE(s6.txtTitel->text(), QStringLiteral("Wichtiger Hinweis"));
        s6.txtTextinhalt->setPlainText(QStringLiteral("Hallo"));
        s6.optQuestion->setChecked(true);
        // Saved by hand, since going back from step 6 would not keep its fields. The next line
        // unloads all windows, after which s4 and s6 must not be used.
        FormularSpeichern(&s6);
        FensterRegister::alleEntladen();

        QCOMPARE(Form<frmLoginskriptSchritt04>().Verknuepfungen().size(), 2);
        QCOMPARE(Form<frmLoginskriptSchritt04>().Verknuepfungen()[0].symbol, vorher[0].symbol);
        QCOMPARE(Form<frmLoginskriptSchritt04>().Verknuepfungen()[1].ort, vorher[1].ort);
        QCOMPARE(Form<frmLoginskriptSchritt06>().txtTextinhalt->toPlainText(), QStringLiteral("Hallo"));
        // The number is worked out from the restored option, so it also proves that optQuestion is
        // set again and not the preselected information symbol.
        QCOMPARE(Form<frmLoginskriptSchritt06>().Symbol(), 32);
    }

    void schritt6Zurueck()
    {
        FensterZeigen(LoginskriptSchrittName(5));
        // Step 5 stays loaded though hidden, as it would be when the wizard had gone on from it;
        // step 6 then brings it back.
        Form<frmLoginskriptSchritt05>().hide();
        FensterZeigen(LoginskriptSchrittName(6));
        auto& s6 = Form<frmLoginskriptSchritt06>();
        s6.txtTitel->setText(QStringLiteral("nicht gespeichert"));
        s6.cmdZurueck->click();
        // Going back unloads step 6 and saves nothing. The title read at the end is from a window
        // loaded anew and is the preset text.
        QVERIFY(!FensterRegister::finden(LoginskriptSchrittName(6)));
        QVERIFY(d->sichtbar(LoginskriptSchrittName(5)));
        QCOMPARE(Form<frmLoginskriptSchritt06>().txtTitel->text(), QStringLiteral("Wichtiger Hinweis"));
    }

    // Steps of another folder that are not there are passed over as switched off.
    void fehlendeSchritte()
    {
        // Registers the two steps with nothing to make their windows, before the wizard is opened.
        for (int n : {2, 3})
            FensterartEintragen(LoginskriptSchrittName(n), {});
        FensterZeigen(LoginskriptSchrittName(1));
        schritt1().txtDateiname->setText(QStringLiteral("Login"));
        schritt1().cmdWeiter->click();
        QVERIFY(d->sichtbar(LoginskriptSchrittName(4)));
        // A step passed over still gets its section with the switched-off line, so the finished
        // script tells the same as if the user had switched it off.
        QCOMPARE(Abschnitt(1), QStringList{AusgeschaltetZeile(1)});
        QCOMPARE(Abschnitt(2), QStringList{AusgeschaltetZeile(2)});
        // The way back has to pass over the same steps: from 4 straight to 1.
        Form<frmLoginskriptSchritt04>().cmdZurueck->click();
        QVERIFY(d->sichtbar(LoginskriptSchrittName(1)));
    }
};

QTEST_MAIN(TestLoginskriptassistent)
#include "tst_loginskriptassistent.moc"
