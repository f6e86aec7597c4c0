// Deleting old local profiles on the embedded workstations: the question,
// the days as typed, rows with their icons, the title and debug lines, the
// summary and error text, the program folder with a blank, and no success
// without a workstation backend.
#include "rechnertest.h"
#include "stationtest.h"

#include "platform/shell/erreichbarkeit.h"
#include "support/gelingt.h"
#include "workstations/frmSammel_ProfileLoeschen.h"
#include "workstations/workstations.h"

#include <QTest>

#include <memory>

using namespace stationtest;

namespace {

// Runs the profile clean-up window against an embedded domain and compares the rows, message
// boxes, debug log and folders left behind. A test fills the PCs through profileAnlegen(), opens
// the window through fenster(rechner), queues the message box answers and only then calls
// cmdStart_Click(), because the boxes are answered while that call runs. init() builds a fresh
// TestDomaene for each test, and cleanup() unloads the windows before that domain goes. Modul, the
// program path and the workstation backend are shared globally, so what one test sets there can
// reach the next.
void profilAnlegen(EingebetteteDomaene* fs, const QString& rechner, const QString& name, int tageAlt)
{
    const QString pfad = QStringLiteral("C:\\Users\\") + name;
    QVERIFY(fs->ordnerErstellen(pfad, rechner).ok());
    // The age lives in the folder's modified time, so tageAlt 60 dates it sixty days back; the
    // folder has to exist first. A failing QVERIFY leaves only this helper, and the calling test
    // runs on, marked as failed.
    QVERIFY(fs->geaendertSetzen(pfad, QDateTime::currentDateTime().addDays(-tageAlt), rechner).ok());
}

QStringList profile(EingebetteteDomaene* fs, const QString& rechner)
{
    QStringList l;
    for (const DateiEintrag& e : fs->auflisten(QStringLiteral("C:\\Users"), rechner))
        l << e.name;
    // Sorted so that comparisons do not depend on the listing order. The sort is case-sensitive:
    // "Administrator" and "Public" come before "anna.b".
    l.sort();
    return l;
}

} // namespace

class TstProfileloeschen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // The cast relies on the window being registered under this name. Names enter the list as
    // given, blanks included, and {} still picks this overload, not the test slot without
    // parameters.
    frmSammel_ProfileLoeschen* fenster(const QStringList& rechner)
    {
        auto* f = static_cast<frmSammel_ProfileLoeschen*>(
            FensterHolen(QStringLiteral("frmSammel_ProfileLoeschen")));
        f->lstWorkstations->addItems(rechner);
        return f;
    }
    QString werkzeug() const
    {
        return QDir::toNativeSeparators(m_d->ordner.datei(QStringLiteral("BIN/DelProf2.exe")));
    }

    // Old, newer and special profiles on the workstations.
    void profileAnlegen(const QStringList& rechner)
    {
        for (const QString& pc : rechner) {
            // The ages bracket the limits used below: at 90 days only the 120-day profile goes, at
            // 30 days the 60-day one too, and the 2-day one stays in both cases.
            profilAnlegen(m_d->fs, pc, QStringLiteral("schueler017"), 120);
            profilAnlegen(m_d->fs, pc, QStringLiteral("anna.b"), 60);
            profilAnlegen(m_d->fs, pc, QStringLiteral("lehrer.k"), 2);
            // At 400 days these two are older than both limits, so it cannot be their age that
            // keeps them.
            profilAnlegen(m_d->fs, pc, QStringLiteral("Public"), 400);
            profilAnlegen(m_d->fs, pc, QStringLiteral("Administrator"), 400);
        }
    }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }
    void init()
    {
        // The stand-in receivers of a test before are gone with their names.
        WorkstationsFensterEintragen();
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
        // PC09 is left out on purpose of this list; fehlerbeimStart() needs a name without a
        // workstation behind it.
        RechnerAnlegen(m_d->fs, {"PC01", "PC02", "PC03"});
        // dreiRechner() compares the whole log and neinLoeschtNichts() expects it empty, so lines
        // of earlier tests must be gone.
        DebuglogLeeren();
    }
    void cleanup()
    {
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    void fenster()
    {
        frmSammel_ProfileLoeschen* f = fenster({});
        QCOMPARE(f->windowTitle(), QStringLiteral("Löschen/Bereinigen lokale Profilordner"));
        // dreiRechner() leaves this default untouched and expects /d:90 in its commands.
        QCOMPARE(f->txtTage->text(), QStringLiteral("90"));
        QCOMPARE(f->cmdCancel->text(), QStringLiteral(" Zurück"));
        QCOMPARE(f->cmdHinzufuegen->text(), QStringLiteral("Workstation der Liste hinzufügen >>"));
    }

    void tage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tage"); // -1: refused
        QTest::newRow("90") << "90" << 90;
        QTest::newRow("30") << "30" << 30;
        // The comma is the decimal sign and a half rounds to the even number: 90,5 gives 90, while
        // 91,5 gives 92.
        QTest::newRow("90,5") << "90,5" << 90;
        QTest::newRow("91,5") << "91,5" << 92;
        QTest::newRow("leer") << "" << -1;
        QTest::newRow("abc") << "abc" << -1;
        QTest::newRow("-5") << "-5" << -1;
        // Above the range; 0 and 32767 below are the two ends and are both accepted.
        QTest::newRow("40000") << "40000" << -1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("32767") << "32767" << 32767;
    }
    void tage()
    {
        profileAnlegen({"PC01"});
        QFETCH(QString, text);
        QFETCH(int, tage);
        // A refused text comes back as an empty optional, which value_or turns into the -1 of the
        // data table. The same text then goes through the window, so parser and dialog are held to
        // one result.
        const std::optional<int> t = ProfilTage(text);
        QCOMPARE(t.value_or(-1), tage);
        frmSammel_ProfileLoeschen* f = fenster({"PC01"});
        f->txtTage->setText(text);
        m_d->meldungen.antworten = {MB::AntwortNo};
        f->cmdStart_Click();
        const QStringList m = m_d->meldungen.abholen();
        QCOMPARE(m.size(), 1);
        // Exactly one box appears either way: the hint for a refused text, or the question, which
        // shows the rounded number, so "91,5" asks about 92 days.
        if (tage < 0)
            QCOMPARE(m.first(),
                     QStringLiteral("64|Profile älter als (Tage):|Bitte als Alter der Profile eine ganze "
                                    "Zahl von 0 bis 32767 Tagen eingeben!"));
        else
            QCOMPARE(m.first(), QStringLiteral("36|Lokale Profile löschen|Sollen auf 1 Rechnern alle lokalen "
                                               "Profile gelöscht werden, die älter als %1 Tage sind?")
                                    .arg(tage));
        // Refusal and No end alike: no protocol window, all five profiles still there, and the
        // window left open.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
        QCOMPARE(profile(m_d->fs, QStringLiteral("PC01")).size(), 5);
        QVERIFY(FensterRegister::finden(QStringLiteral("frmSammel_ProfileLoeschen")));
    }

    // PC02 is off; old profiles go, newer and special ones stay.
    void dreiRechner()
    {
        profileAnlegen({"PC01", "PC03"});
        GELINGT(m_d->fs->rechnerOnlineSetzen(QStringLiteral("PC02"), false));
        frmSammel_ProfileLoeschen* f = fenster({"PC01", " PC02 ", "PC03"});
        // Answers in the order of the boxes: question, summary, error text, closing question. The
        // last No keeps the window open for the second run.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        QCOMPARE(Spalten(), (QStringList{"Workstation", "Profil", "Meldung", ""}));
        // The first cell is the icon number, which has no column title. The blanks around PC02 are
        // trimmed, and its failure does not stop the run before PC03.
        QCOMPARE(Zeilen(),
                 (QList<QStringList>{
                     {"11", "PC01\\Profile", "", "erfolgreich gelöscht!", "o.k."},
                     {"14", "PC02", "nicht bereinigt!", "Rechner: PC02 per PING nicht erreichbar ", ""},
                     {"11", "PC03\\Profile", "", "erfolgreich gelöscht!", "o.k."}}));
        const QStringList rest{"Administrator", "Public", "anna.b", "lehrer.k"};
        QCOMPARE(profile(m_d->fs, QStringLiteral("PC01")), rest);
        QCOMPARE(profile(m_d->fs, QStringLiteral("PC03")), rest);
        // mid(1) skips the opening question, which tage() covers. The summary counts the listed
        // computers, so PC02 is among the 3 although it failed.
        QCOMPARE(m_d->meldungen.abholen().mid(1),
                 (QStringList{"0||Profilordner auf 3 lokale Rechnern bereinigt!\r\n1 Fehler aufgetreten",
                              "16|Fehlerbeschreibung:| Rechner: PC02 nicht erreichbar \r\n",
                              "68|Sammeländerung durchgeführt|Soll ich die Sammeländerung schließen?"}));
        // The shared work variable names the computer worked on last.
        QCOMPARE(Modul.Computername, QStringLiteral("PC03"));
        const QString befehl3 = werkzeug() + " /u /q /i /c:\\\\PC03 /d:90";
        QCOMPARE(f->windowTitle(), befehl3);
        QCOMPARE(f->sevXPForm1->text(), befehl3);
        // A reachable computer leaves three lines: command, "0" and success text. PC02 leaves just
        // its error line, as no command is logged for it.
        QCOMPARE(DebuglogTexte(),
                 (QStringList{werkzeug() + " /u /q /i /c:\\\\PC01 /d:90", "0",
                              "PC01\\Profilordner lokal bereinigt!",
                              "PC02 FEHLER - nicht bereinigt! (Rechner per ping nicht erreichbar)", befehl3,
                              "0", "PC03\\Profilordner lokal bereinigt!"}));

        // Again with 30 days: the profile of 60 days goes too.
        f->txtTage->setText(QStringLiteral("30"));
        // PC02 is still off, so the error text needs its OK again; the final Yes closes the
        // window.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortOK, MB::AntwortYes};
        f->cmdStart_Click();
        QCOMPARE(profile(m_d->fs, QStringLiteral("PC01")),
                 (QStringList{"Administrator", "Public", "lehrer.k"}));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmSammel_ProfileLoeschen")));
    }

    void neinLoeschtNichts()
    {
        profileAnlegen({"PC01"});
        frmSammel_ProfileLoeschen* f = fenster({"PC01"});
        m_d->meldungen.antworten = {MB::AntwortNo};
        f->cmdStart_Click();
        QCOMPARE(profile(m_d->fs, QStringLiteral("PC01")).size(), 5);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
        QVERIFY(DebuglogTexte().isEmpty());
    }

    void leereListe()
    {
        frmSammel_ProfileLoeschen* f = fenster({});
        // One answer fewer than with failures: at 0 errors the box with the error text does not
        // appear.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        QVERIFY(Zeilen().isEmpty());
        QCOMPARE(m_d->meldungen.abholen().mid(1),
                 (QStringList{"0||Profilordner auf 0 lokale Rechnern bereinigt!\r\n0 Fehler aufgetreten",
                              "68|Sammeländerung durchgeführt|Soll ich die Sammeländerung schließen?"}));
    }

    // The blank is quoted in the text; the clean-up runs all the same.
    void programmordnerMitBlank()
    {
        profileAnlegen({"PC01"});
        const QString ordner = m_d->ordner.datei(QStringLiteral("Kavrilon Programm"));
        QVERIFY(QDir().mkpath(ordner));
        const QString vorher = Modul.Programmpfad;
        ProgrammpfadSetzen(ordner);
        frmSammel_ProfileLoeschen* f = fenster({"PC01"});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // the changed path to later tests.
        ProgrammpfadSetzen(vorher);
        // The quotes enclose the program path alone; the switches follow outside them.
        QCOMPARE(f->windowTitle(), "\"" + QDir::toNativeSeparators(ordner + "/BIN/DelProf2.exe") +
                                       "\" /u /q /i /c:\\\\PC01 /d:90");
        QCOMPARE(Zeilen().first().at(0), QStringLiteral("11"));
        QVERIFY(!profile(m_d->fs, QStringLiteral("PC01")).contains(QStringLiteral("schueler017")));
    }

    // Answers the ping, cannot be bound; and no workstation backend at all.
    void fehlerbeimStart()
    {
        // Reachability now also answers for PC09, so the run gets past the ping and fails later,
        // with icon 12 instead of the 14 of an unreachable computer.
        ErreichbarkeitSetzen(std::make_shared<AuchUnbekannt>(*m_d->fs, QStringLiteral("PC09")));
        frmSammel_ProfileLoeschen* f = fenster({"PC09"});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.size(), 1);
        QCOMPARE(z.first().mid(0, 2), (QStringList{"12", "PC09"}));
        QCOMPARE(z.first().at(3), QStringLiteral("nicht gelöscht!"));
        QVERIFY(DebuglogTexte().last().endsWith(";FEHLER - nicht gelöscht!"));

        ArbeitsstationenSetzen(nullptr);
        // Empties the messages of the first run, so that at(1) below is the summary of the second
        // one.
        m_d->meldungen.abholen();
        f->lstWorkstations->clear();
        f->lstWorkstations->addItems({"PC01", "PC03"});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        // PC01 and PC03 exist in the domain, yet without a backend neither may report success. The
        // error count below backs up the loop, which compares nothing if there are no rows.
        for (const QStringList& zeile : Zeilen())
            QCOMPARE(zeile.first(), QStringLiteral("12"));
        QVERIFY(m_d->meldungen.abholen().at(1).contains("2 Fehler aufgetreten"));
    }
};

QTEST_MAIN(TstProfileloeschen)
#include "tst_profileloeschen.moc"
