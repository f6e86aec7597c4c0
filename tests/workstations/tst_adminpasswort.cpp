// The local Administrator's password on the embedded workstations: the empty
// password question, a padded password, rows and password-log lines (fixed
// clock) plain and scrambled, read back; the owner-only log; an unwritable
// log; a workstation that answers but cannot be bound; no backend.
#include "rechnertest.h"
#include "stationtest.h"

#include "core/ansi.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/sysinfo.h"
#include "platform/shell/erreichbarkeit.h"
#include "support/gelingt.h"
#include "workstations/frmSammel_AdminPasswort.h"
#include "workstations/workstations.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace stationtest;

namespace {

// Error text expected for PC03, whose Administrator is renamed before the run. It turns up in that
// workstation's result row and again in the box that collects the errors.
const QString kUnbekannt = QStringLiteral("Der Benutzername konnte nicht gefunden werden.");

} // namespace

// Each test gets its own embedded domain with PC01 to PC04 and a clock that starts again at
// 08:05:09, so log lines can be compared literally. A test fills the window through
// fenster(rechner, passwort), queues the answers to the message boxes and then calls
// cmdStart_Click(), because the boxes are asked inside that call. Afterwards it looks at the
// result rows, the boxes, the password the workstation really accepts and the log.
class TstAdminpasswort : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // Not a test: it takes arguments and stands outside the slots, so Qt Test runs only the
    // overload without parameters further down. The names are added to whatever the list holds, so
    // the tests rely on cleanup() having unloaded the window before. Names and password go in
    // untrimmed, which lets a test pass blanks on purpose.
    frmSammel_AdminPasswort* fenster(const QStringList& rechner, const QString& passwort)
    {
        // The static_cast does no check at run time: the name looked up and the class must match,
        // and the window must have been entered by WorkstationsFensterEintragen().
        auto* f =
            static_cast<frmSammel_AdminPasswort*>(FensterHolen(QStringLiteral("frmSammel_AdminPasswort")));
        f->lstWorkstations->addItems(rechner);
        f->txtPasswort->setText(passwort);
        return f;
    }
    // Returns raw bytes instead of a QString, because the log is written in ANSI and is compared
    // byte for byte with the output of AnsiKodieren.
    QByteArray log() const { return m_d->ordner.lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")); }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }
    void init()
    {
        // The stand-in receivers of a test before are gone with their names.
        WorkstationsFensterEintragen();
        // The domain comes first: the workstations of the next lines are created in its fs member.
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
        RechnerAnlegen(m_d->fs, {"PC01", "PC02", "PC03", "PC04"});
        // A new clock for each test starts the count again, so the first line a test logs carries
        // 08:05:09 whatever ran before.
        PasswortlogUhrSetzen(FesteUhr());
        // Leaves only this test's lines in the debug text, which vierWorkstations() searches for
        // the password.
        DebuglogLeeren();
    }
    void cleanup()
    {
        // An empty function takes the fixed clock out again, so it does not outlive the test.
        PasswortlogUhrSetzen({});
        // The windows are unloaded while the domain they worked on still exists; m_d goes last.
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    void fenster()
    {
        frmSammel_AdminPasswort* f = fenster({}, {});
        QCOMPARE(f->windowTitle(), QStringLiteral("Sammeländerung Administrator-Passwort"));
        // In this echo mode the characters show only while somebody types; text set by the program
        // or left in the field is masked.
        QCOMPARE(f->txtPasswort->echoMode(), QLineEdit::PasswordEchoOnEdit);
        QVERIFY(f->txtPasswort->text().isEmpty());
    }

    void leeresPasswort_data()
    {
        // The answer travels as an int, the type QFETCH asks for and the queue of answers takes.
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Ja") << int(MB::AntwortYes);
    }
    void leeresPasswort()
    {
        QFETCH(int, antwort);
        // Three blanks, not an empty text: the question for an empty password must come all the
        // same, which shows that the window trims before it tests.
        frmSammel_AdminPasswort* f = fenster({"PC01"}, QStringLiteral("   "));
        // One answer per box, in the order the boxes appear: the question about the empty
        // password, the count after the run, the offer to close. With "Nein" the run stops at the
        // first box and the other two answers stay unused.
        m_d->meldungen.antworten = {antwort, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QStringList m = m_d->meldungen.abholen();
        // Each box is recorded as one string: style number, title and text, separated by bars.
        QCOMPARE(m.first(),
                 QStringLiteral("36|Ohne Passwort|Wollen Sie wirklich ein leeres Passwort setzen?"));
        // A "No" must leave no trace: no second box, no result window, no log line. The last check
        // also relies on a fresh workstation not having an empty Administrator password, or it
        // would fail without any run.
        if (antwort == MB::AntwortNo) {
            QCOMPARE(m.size(), 1);
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
            QVERIFY(log().isEmpty());
            QVERIFY(!m_d->fs->adminPasswortPruefen(QStringLiteral("PC01"), QString()));
        } else {
            // A row starts with the icon number, 2 for success and 1 for failure, followed by the
            // texts of the columns. The password column is empty here because the three blanks
            // were trimmed away.
            QCOMPARE(Zeilen(),
                     (QList<QStringList>{{"2", "PC01\\Administrator", "", "erfolgreich gesetzt!", "o.k."}}));
            QVERIFY(m_d->fs->adminPasswortPruefen(QStringLiteral("PC01"), QString()));
            // The two semicolons in a row are the empty password field; the field is kept so that
            // the status stays in fourth place.
            QVERIFY(log().contains(";PC01\\Administrator;;erfolgreich gesetzt!;"));
        }
    }

    // PC02 off, PC03's Administrator renamed; the password typed with blanks.
    void vierWorkstations_data()
    {
        // Both rows expect the same result window and the same boxes; only the password field of
        // the log differs.
        QTest::addColumn<bool>("verschluesseln");
        QTest::newRow("klar") << false;
        QTest::newRow("verschlüsselt") << true;
    }
    void vierWorkstations()
    {
        QFETCH(bool, verschluesseln);
        Modul.PasswoerterVerschluesseln = verschluesseln;
        // Two different failures: PC02 does not answer the ping at all, while PC03 answers but has
        // no account called Administrator any more. They lead to different texts in the row and to
        // different log lines.
        GELINGT(m_d->fs->rechnerOnlineSetzen(QStringLiteral("PC02"), false));
        QVERIFY(m_d->fs->adminUmbenennen(QStringLiteral("PC03"), QStringLiteral("Verwalter")));
        // The euro sign is stored differently in UTF-8 and in the log's ANSI bytes, so a wrong
        // encoding would show up. The password holds no semicolon, which separates the fields of
        // the log.
        const QString pw = QStringLiteral("Schul€-2025!");
        // " PC03", "PC04 " and the padded password must all be trimmed: the rows, the log and the
        // workstations below are expected to show the texts without the outer blanks.
        frmSammel_AdminPasswort* f = fenster({"PC01", "PC02", " PC03", "PC04 "}, "  " + pw + " ");
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();

        QCOMPARE(Spalten(), (QStringList{"Workstation", "Passwort", "Meldung", ""}));
        // Rows keep the order of the list, and a failure does not end the run: PC04 still succeeds
        // after PC02 and PC03. The password is shown in plain text here in both data rows, since
        // scrambling concerns the log.
        QCOMPARE(Zeilen(),
                 (QList<QStringList>{{"2", "PC01\\Administrator", pw, "erfolgreich gesetzt!", "o.k."},
                                     {"1", "PC02\\Administrator", pw, "nicht gesetzt!",
                                      "Rechner: PC02 per PING nicht erreichbar "},
                                     {"1", "PC03\\Administrator", pw, "nicht gesetzt!", kUnbekannt},
                                     {"2", "PC04\\Administrator", pw, "erfolgreich gesetzt!", "o.k."}}));
        // The first box counts all 4 list entries as well as the 2 failures among them. The second
        // joins the error texts in list order, each closed by a line break, and the third offers
        // to close the window.
        QCOMPARE(
            m_d->meldungen.abholen(),
            (QStringList{"0||Passwort für 4 lokale Administratoren neu gesetzt!\r\n2 Fehler aufgetreten",
                         "16|Fehlerbeschreibung:| Rechner: PC02 nicht erreichbar \r\n" + kUnbekannt + "\r\n",
                         "68|Sammeländerung durchgeführt|Soll ich die Sammeländerung schließen?"}));
        // The row texts alone prove little, so the workstations themselves are asked. PC04 must
        // take the trimmed password and refuse the padded one; PC03 must not have received it.
        QVERIFY(m_d->fs->adminPasswortPruefen(QStringLiteral("PC01"), pw));
        QVERIFY(m_d->fs->adminPasswortPruefen(QStringLiteral("PC04"), pw));
        QVERIFY(!m_d->fs->adminPasswortPruefen(QStringLiteral("PC04"), "  " + pw + " "));
        QVERIFY(!m_d->fs->adminPasswortPruefen(QStringLiteral("PC03"), pw));

        // The scrambled field is compared literally, so this works only as long as
        // PasswortVerschluesseln gives the same output for the same password and key.
        const QString feld = verschluesseln ? PasswortVerschluesseln(pw, PasswortlogSchluesselAktuell()) : pw;
        const QString bediener = AngemeldeterUser() + " auf " + Rechnername();
        // The clock moves on by a second at each reading, so the stamps 09, 10, 11 and 12 show
        // that it is read once per workstation. PC02's line ends after four fields; the other
        // three carry six, with the operator and the program name at the end.
        const QString erwartet =
            "2025_02_03__08:05:09;PC01\\Administrator;" + feld + ";erfolgreich gesetzt!;" + bediener +
            ";Kavrilon\r\n" + "2025_02_03__08:05:10;PC02\\Administrator;" + feld +
            ";FEHLER - nicht gesetzt! (Rechner per ping nicht erreichbar)\r\n" +
            "2025_02_03__08:05:11;PC03\\Administrator;" + feld + ";FEHLER - nicht gesetzt!;" + bediener +
            ";Kavrilon\r\n" + "2025_02_03__08:05:12;PC04\\Administrator;" + feld + ";erfolgreich gesetzt!;" +
            bediener + ";Kavrilon\r\n";
        QCOMPARE(log(), AnsiKodieren(erwartet));
        // Reads the same bytes back through the program's own parser, so writer and reader are
        // held to one format. With scrambling on, unscrambling each field must give the original
        // password.
        const QList<PasswortlogEintrag> e = PasswortlogEintraegeLesen(log());
        QCOMPARE(e.size(), 4);
        for (const PasswortlogEintrag& x : e)
            QCOMPARE(verschluesseln ? PasswortEntschluesseln(x.passwort, PasswortlogSchluesselAktuell())
                                    : x.passwort,
                     pw);
        // Entry 1 is PC02, the short line without operator and program name; entry 2 is PC03,
        // which has all six fields.
        QVERIFY(e.at(1).vierFelder);
        QCOMPARE(e.at(2).status, QStringLiteral("FEHLER - nicht gesetzt!"));
        // The password reaches no debug line and no other file of the
        // program (no window state); the log is its owner's alone.
        QVERIFY(!DebuglogText().contains(pw));
        // Unloading comes before the search of the folder, so that whatever the windows store when
        // they close is already on disk and gets searched as well.
        FensterRegister::alleEntladen();
        for (QDirIterator it(m_d->ordner.datei(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString datei = it.next();
            // The log is the one file that may hold the password. Comparing QFileInfo objects
            // compares the files meant, not the spelling of the two paths.
            if (QFileInfo(datei) == QFileInfo(PasswortlogPfad()))
                continue;
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray inhalt = f.readAll();
            // Looks for both encodings, because the euro sign makes the UTF-8 and ANSI bytes of
            // the password differ. On failure the message names the file.
            QVERIFY2(!inhalt.contains(pw.toUtf8()) && !inhalt.contains(AnsiKodieren(pw)), qPrintable(datei));
        }
        // The mask keeps just the read and write bits of group and others; the result must be
        // empty, whatever rights the owner has.
        QCOMPARE(QFileInfo(PasswortlogPfad()).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions{});
        Modul.PasswoerterVerschluesseln = false;
    }

    void logNichtSchreibbar()
    {
        // Puts a folder where the log file should be, so opening it for writing fails on any
        // platform and for any user.
        QVERIFY(QDir().mkpath(PasswortlogPfad()));
        frmSammel_AdminPasswort* f = fenster({"PC01"}, QStringLiteral("Geheim1!"));
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QStringList m = m_d->meldungen.abholen();
        // The complaint about the log is the first box and names the path. The run still goes on:
        // the row shows success and PC01 has the new password.
        QCOMPARE(m.first(), "64|Kann Logfile nicht schreiben|Pfad zum Logfile überprüfen!\r\n" +
                                QDir::toNativeSeparators(PasswortlogPfad()));
        QCOMPARE(Zeilen().first().first(), QStringLiteral("2"));
        QVERIFY(m_d->fs->adminPasswortPruefen(QStringLiteral("PC01"), QStringLiteral("Geheim1!")));
    }

    // Answers the ping, cannot be bound: a failure row and line, counted.
    void erreichbarAberNichtBindbar()
    {
        // PC09 does not exist in the domain but is reported as online; all other names are passed
        // on to the embedded domain. The object keeps a reference to fs, so it must not be used
        // after m_d is gone.
        ErreichbarkeitSetzen(std::make_shared<AuchUnbekannt>(*m_d->fs, QStringLiteral("PC09")));
        // PC09 stands first, so PC01's success shows that the run continues after a workstation
        // that cannot be bound.
        frmSammel_AdminPasswort* f = fenster({"PC09", "PC01"}, QStringLiteral("Geheim1!"));
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.at(0), (QStringList{"1", "PC09\\Administrator", "Geheim1!", "nicht gesetzt!",
                                       "Der Netzwerkpfad wurde nicht gefunden."}));
        QCOMPARE(z.at(1).first(), QStringLiteral("2"));
        QVERIFY(m_d->meldungen.abholen().first().endsWith("1 Fehler aufgetreten"));
        // The log uses the same status as for a missing account, not the one for a failed ping,
        // because the ping was answered.
        QVERIFY(log().contains("PC09\\Administrator;Geheim1!;FEHLER - nicht gesetzt!;"));
    }

    void ohneBackend()
    {
        // Without a backend no password can be set: the rows must carry the failure icon 1 and the
        // log must not report a success.
        ArbeitsstationenSetzen(nullptr);
        frmSammel_AdminPasswort* f = fenster({"PC01", "PC02"}, QStringLiteral("Geheim1!"));
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        for (const QStringList& zeile : Zeilen())
            QCOMPARE(zeile.first(), QStringLiteral("1"));
        QVERIFY(!log().contains("erfolgreich"));
    }

    // The chooser replaces this window's list.
    void computerauswahlErsetzt()
    {
        ::RechnerAnlegen(QStringLiteral("CN=Computers,") + kDomaenenDn, {"R101-PC01"});
        // PC07 is there to be displaced: had the chooser appended, the final list would hold two
        // names.
        frmSammel_AdminPasswort* f = fenster({"PC07"}, {});
        f->cmdMehrfachauswahl->click();
        auto* a =
            qobject_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        QVERIFY(a);
        Markieren(a->lstGefunden, {"R101-PC01"});
        // Taking over moves the marked name into the chooser's own list; the caller's list changes
        // with cmdFertig_Click().
        a->cmdUebernehmen1_Click();
        a->cmdFertig_Click();
        QCOMPARE(Eintraege(f->lstWorkstations), QStringList{"R101-PC01"});
    }
};

QTEST_MAIN(TstAdminpasswort)
#include "tst_adminpasswort.moc"
