// Remote shutdown: the command lines of both tools, the option rules, the
// designed and restored settings, the orders the workstations receive, the
// judgement of all exit codes and the refusals.
#include "rechnertest.h"
#include "stationtest.h"

#include "support/gelingt.h"
#include "workstations/abschaltbefehl.h"
#include "workstations/frmRemote_Shutdown.h"
#include "workstations/workstations.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace stationtest;
using Modus = AbschaltAuftrag::Modus;

namespace {

// Text the window shows with power-off chosen; wieEntworfen compares it character for character.
// The two literals are joined without a separator, so the blank at the end of the first one is
// part of the text.
const QString kText = QStringLiteral("Ihr Rechner wird vom Administrator heruntergefahren! Bitte speichern "
                                     "und alles schliessen...");

// Builds one settings record for the befehl rows, in the order tool (true means PSSHUTDOWN), mode,
// force, message on, countdown. The text is filled in even when the message is off, so a line
// without it proves that the flag decides and not an empty text.
Abschalteinstellungen e(bool ps, Modus m, bool f, bool meldung, int t,
                        const QString& text = QStringLiteral("Bitte speichern"))
{
    Abschalteinstellungen x;
    x.psshutdown = ps;
    x.modus = m;
    x.erzwingen = f;
    x.meldungAn = meldung;
    x.meldung = text;
    x.countdown = t;
    return x;
}

} // namespace

// Lets addColumn and QFETCH carry the struct as a value. The macro has to stand at global scope,
// outside the unnamed namespace, and before the class that uses it.
Q_DECLARE_METATYPE(Abschalteinstellungen)

class TstRemoteshutdown : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // Fetches the window by name and appends the given names to whatever its list already holds. A
    // call without names therefore leaves a restored list as it is. The cast is unchecked and
    // relies on the name being registered for this class.
    frmRemote_Shutdown* fenster(const QStringList& rechner = {})
    {
        auto* f = static_cast<frmRemote_Shutdown*>(FensterHolen(QStringLiteral("frmRemote_Shutdown")));
        f->lstWorkstations->addItems(rechner);
        return f;
    }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }
    void init()
    {
        // The stand-in receivers of a test before are gone with their names.
        WorkstationsFensterEintragen();
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        // These three names are the machines the tests expect to be reachable. A test that lists
        // fewer of them can use the rest to show that unlisted machines get no order.
        RechnerAnlegen(m_d->fs, {"PC01", "PC02", "PC03"});
    }
    void cleanup()
    {
        // QtTest runs cleanup after a failed check too, so an early return from a test still ends
        // here. Windows and receivers go first, while the domain they were working with still
        // exists.
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    // Each row pairs settings and a name with the exact command line. The doubled backslashes are
    // C++ escapes: the line itself reads \\PC01. Switch order counts, as the whole string is
    // compared.
    void befehl_data()
    {
        QTest::addColumn<Abschalteinstellungen>("einstellungen");
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("befehl");
        QTest::newRow("ps Neustart") << e(true, Modus::Neustart, true, false, 60) << "PC01"
                                     << "psshutdown.exe \\\\PC01 -r -e p:01:01 -F -t 60 -n 3";
        QTest::newRow("ps Neustart mit Meldung")
            << e(true, Modus::Neustart, true, true, 60) << "PC01"
            << "psshutdown.exe \\\\PC01 -r -e p:01:01 -F -m \"Bitte speichern\" -t 60 -n 3";
        // The other tool takes the machine after /m and has neither the -e reason nor the closing
        // -n 3; force, message and countdown become /f, /c and /t.
        QTest::newRow("exe Neustart") << e(false, Modus::Neustart, true, false, 60) << "PC01"
                                      << "shutdown.exe /m \\\\PC01 /r /f /t 60";
        QTest::newRow("exe Neustart mit Meldung")
            << e(false, Modus::Neustart, true, true, 60) << "PC01"
            << "shutdown.exe /m \\\\PC01 /r /f /c \"Bitte speichern\" /t 60";
        // Force, message and a countdown of 30 are all set here, yet locking drops all three, and
        // the -e reason as well. Logging off in the next row keeps only -F of them.
        QTest::newRow("ps sperren") << e(true, Modus::Sperren, true, true, 30) << "PC01"
                                    << "psshutdown.exe \\\\PC01 -l -n 3";
        QTest::newRow("ps abmelden") << e(true, Modus::Abmelden, true, true, 30) << "PC01"
                                     << "psshutdown.exe \\\\PC01 -o -F -n 3";
        // A countdown of 0 leaves the switch out altogether instead of writing -t 0. The same
        // holds for /t in the next row, where only /h remains.
        QTest::newRow("countdown 0") << e(true, Modus::Ausschalten, false, false, 0) << "PC01"
                                     << "psshutdown.exe \\\\PC01 -s -e p:01:01 -n 3";
        QTest::newRow("exe countdown 0") << e(false, Modus::Ruhezustand, false, false, 0) << "PC01"
                                         << "shutdown.exe /m \\\\PC01 /h";
        // SHUTDOWN.EXE has no switch for standby, so the builder writes the line without a mode.
        // The window refuses this pairing before any order goes out, which the verweigert test
        // checks.
        QTest::newRow("exe StandBy ohne Modus") << e(false, Modus::StandBy, true, false, 5) << "PC01"
                                                << "shutdown.exe /m \\\\PC01 /f /t 5";
        QTest::newRow("ps StandBy") << e(true, Modus::StandBy, false, false, 5) << "PC01"
                                    << "psshutdown.exe \\\\PC01 -d -e p:01:01 -t 5 -n 3";
        // Blanks around the name are trimmed before it is put behind the backslashes: "  PC01 "
        // becomes \\PC01.
        QTest::newRow("Blanks") << e(true, Modus::Ausschalten, false, false, 0) << "  PC01 "
                                << "psshutdown.exe \\\\PC01 -s -e p:01:01 -n 3";
    }
    void befehl()
    {
        QFETCH(Abschalteinstellungen, einstellungen);
        QFETCH(QString, rechner);
        QFETCH(QString, befehl);
        QCOMPARE(AbschaltBefehl(einstellungen, rechner), befehl);
    }

    void wieEntworfen()
    {
        frmRemote_Shutdown* f = fenster();
        QCOMPARE(f->windowTitle(), QStringLiteral("Remote Shutdown von Rechnern"));
        QVERIFY(f->optPSShutdown->isChecked() && f->optPowerOff->isChecked());
        QVERIFY(f->chkForce->isChecked() && f->chkMeldung->isChecked() && f->chkCountdownHaken->isChecked());
        // shutdownExeZeigtBefehl relies on this designed value: it never sets a countdown and
        // expects /t 15.
        QCOMPARE(f->chkCountdown->value(), 15);
        QCOMPARE(f->txtMeldung->toPlainText(), kText);
        QCOMPARE(f->cmdZurueck->text(), QStringLiteral("Zurück"));
        QCOMPARE(f->cmdWeiter->text(), QStringLiteral("OK - Shutdown jetzt ausführen"));
        // isVisibleTo asks whether the image would show if the window did, so the check does not
        // depend on the window being on screen.
        QVERIFY(f->imgPoweroff->isVisibleTo(f) && !f->imgLock->isVisibleTo(f));
        QVERIFY(f->optLogoff->isEnabled());
    }

    // One window is taken through the modes step by step, and each check builds on the state left
    // by the clicks before it, so the steps cannot be reordered freely.
    void optionsregeln()
    {
        frmRemote_Shutdown* f = fenster();
        f->optSuspend->click();
        QCOMPARE(
            f->txtMeldung->toPlainText(),
            QStringLiteral("Ihr Rechner wird vom Administrator in den Standby-Modus gesetzt! Bitte speichern "
                           "und alles schliessen..."));
        QVERIFY(f->imgSuspend->isVisibleTo(f) && !f->imgPoweroff->isVisibleTo(f));
        f->optShutdown->click();
        QVERIFY(!f->optLogoff->isEnabled() && !f->optSperren->isEnabled() && !f->optSuspend->isEnabled());
        QVERIFY(f->optSuspend->isChecked()); // a disabled mode stays chosen
        QVERIFY(f->optReboot->isEnabled() && f->optHibernate->isEnabled());
        // PSSHUTDOWN has to be chosen again before lock is clicked below, because click() does
        // nothing on a disabled button.
        f->optPSShutdown->click();
        QVERIFY(f->optLogoff->isEnabled());
        // Lock and log off clear force, message and countdown.
        f->optSperren->click();
        QVERIFY(!f->chkForce->isChecked() && !f->chkMeldung->isChecked());
        QCOMPARE(f->chkCountdown->value(), 0);
        QCOMPARE(f->txtMeldung->toPlainText(),
                 QStringLiteral("Ihr Rechner wird vom Administrator gesperrt! Bitte "
                                "speichern und alles schliessen..."));
        // Set again after lock has cleared them: the options can be switched back on in the
        // window, but the command builder still leaves them out for this mode.
        f->chkForce->setChecked(true);
        f->chkMeldung->setChecked(true);
        f->chkCountdown->setValue(20);
        QCOMPARE(AbschaltBefehl(f->einstellungen(), QStringLiteral("PC01")),
                 QStringLiteral("psshutdown.exe \\\\PC01 -l -n 3"));
        f->optLogoff->click();
        QCOMPARE(f->chkCountdown->value(), 0);
        // Force has to follow the mode, since choosing log off clears it. Unlike lock, log off
        // then carries it into the command as -F.
        f->chkForce->setChecked(true);
        QCOMPARE(AbschaltBefehl(f->einstellungen(), QStringLiteral("PC01")),
                 QStringLiteral("psshutdown.exe \\\\PC01 -o -F -n 3"));
    }

    // SHUTDOWN.EXE restored from the window state disables its modes again.
    void wiederhergestelltMitRegel()
    {
        frmRemote_Shutdown* f = fenster({"PC01"});
        f->optHibernate->click();
        f->optShutdown->click();
        // The text is written after the mode click, because choosing a mode puts in its own
        // standard text. After reopening, the own text must win over the standard text for
        // hibernate.
        f->txtMeldung->setPlainText(QStringLiteral("Eigener Text"));
        // Unloading ends the use of the old pointer; the window is fetched anew, without names, so
        // that only restored state is seen.
        FensterRegister::alleEntladen();
        f = fenster();
        QVERIFY(f->optShutdown->isChecked() && f->optHibernate->isChecked());
        QVERIFY(!f->optSperren->isEnabled());
        QCOMPARE(f->txtMeldung->toPlainText(), QStringLiteral("Eigener Text"));
        QVERIFY(f->imgHibernate->isVisibleTo(f) && !f->imgPoweroff->isVisibleTo(f));
    }

    // The orders as the workstations receive them, a double quote kept whole.
    void auftraege()
    {
        // The blanks around PC02 must not reach the order: the result is looked up below under the
        // plain name.
        frmRemote_Shutdown* f = fenster({"PC01", " PC02 "});
        f->optReboot->click();
        f->txtMeldung->setPlainText(QStringLiteral("Um 17 Uhr \"Feierabend\"; bitte speichern"));
        f->chkCountdown->setValue(60);
        // The answer has to be queued before the click, as the question is asked while
        // cmdWeiter_Click runs.
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        QCOMPARE(m_d->meldungen.abholen(),
                 (QStringList{"36|2 Computer in Auswahl|Aktion jetzt durchführen?",
                              "64|Keine Fehler aufgetreten|Befehl erfolgreich ausgeführt!"}));
        // An order reads mode;force;countdown;text. The message itself contains a semicolon, which
        // is not escaped, so the text can only be taken as everything after the third one.
        for (const QString& pc : {QStringLiteral("PC01"), QStringLiteral("PC02")})
            QCOMPARE(m_d->fs->letzteAbschaltung(pc),
                     QStringLiteral("Neustart;erzwungen;60;Um 17 Uhr \"Feierabend\"; bitte speichern"));
        QVERIFY(m_d->fs->letzteAbschaltung(QStringLiteral("PC03")).isEmpty());
        // The selection has moved along with the work and rests on the last machine handled, row 1
        // of two.
        QCOMPARE(f->lstWorkstations->currentRow(), 1);

        // Lock sends neither force nor message nor countdown.
        f->optSperren->click();
        f->chkForce->setChecked(true);
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        // Only the latest order is kept for a machine, so this one has replaced the restart from
        // above. Force was ticked after the lock click, and its field is empty all the same.
        QCOMPARE(m_d->fs->letzteAbschaltung(QStringLiteral("PC01")), QStringLiteral("Sperren;;0;"));
    }

    // SHUTDOWN.EXE: each command line is shown before its order goes out.
    void shutdownExeZeigtBefehl()
    {
        frmRemote_Shutdown* f = fenster({"PC01", "PC02"});
        f->optShutdown->click();
        f->chkMeldung->setChecked(false);
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        // The complete list is compared, which fixes the order too: question, one command per
        // machine, then the result. Without a message the stored order ends in an empty text
        // field.
        QCOMPARE(
            m_d->meldungen.abholen(),
            (QStringList{"36|2 Computer in Auswahl|Aktion jetzt durchführen?",
                         "0||shutdown.exe /m \\\\PC01 /s /f /t 15", "0||shutdown.exe /m \\\\PC02 /s /f /t 15",
                         "64|Keine Fehler aufgetreten|Befehl erfolgreich ausgeführt!"}));
        QCOMPARE(m_d->fs->letzteAbschaltung(QStringLiteral("PC02")),
                 QStringLiteral("Ausschalten;erzwungen;15;"));
    }

    // The first of three fails: not success; each failed name with its code.
    void ersterVonDreienFehlt()
    {
        GELINGT(m_d->fs->rechnerOnlineSetzen(QStringLiteral("PC01"), false));
        frmRemote_Shutdown* f = fenster({"PC01", "PC02", "PC03"});
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        QCOMPARE(m_d->meldungen.abholen().last(), QStringLiteral("0||Antwort: 53\r\n\r\nPC01: 53"));
        // The failure of PC01 does not stop the run: the last machine in the list still gets its
        // order.
        QVERIFY(!m_d->fs->letzteAbschaltung(QStringLiteral("PC03")).isEmpty());
    }

    // The codes belong to PC01, PC02 and PC03 by position. With 0, -1, 1 the verdict follows the
    // -1, and the lines below it name PC02 and PC03 but not PC01, which returned 0.
    void fehlercodes_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("alle 0") << QList<int>{0, 0, 0}
                                << "64|Keine Fehler aufgetreten|Befehl erfolgreich ausgeführt!";
        QTest::newRow("-1 zuerst") << QList<int>{0, -1, 1}
                                   << "16|Fehler aufgetreten|Es sind Fehler bei der Ausführung aufgetreten!"
                                      "\r\n\r\nPC02: -1\r\nPC03: 1";
        QTest::newRow("1 zuerst") << QList<int>{1, 0, 0}
                                  << "64|Probleme aufgetreten|Befehl nicht immer erfolgreich ausgeführt!\r\n"
                                     "Versuchen Sie einen anderen Modus (z. B. Shutdown)\r\n\r\nPC01: 1";
    }
    void fehlercodes()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, meldung);
        // Replaces the backend by one that answers with the code of the row. A name outside namen
        // would give index -1, which at() does not accept, so the window must list just these
        // three.
        struct Codes : KeineArbeitsstationen {
            QList<int> codes;
            QStringList namen{"PC01", "PC02", "PC03"};
            int herunterfahren(const QString& r, const AbschaltAuftrag&) override
            {
                return codes.at(namen.indexOf(r));
            }
        };
        auto c = std::make_shared<Codes>();
        c->codes = codes;
        // Has to happen before the click, so that the window's orders go to this backend. The
        // shared pointer keeps the object alive beyond this function's own use of it.
        ArbeitsstationenSetzen(c);
        frmRemote_Shutdown* f = fenster({"PC01", "PC02", "PC03"});
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        QCOMPARE(m_d->meldungen.abholen().last(), meldung);
    }

    void verweigert_data()
    {
        QTest::addColumn<QStringList>("rechner");
        QTest::addColumn<bool>("shutdownExe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("leere Liste") << QStringList{} << false
                                     << "64|Remote Shutdown|Keine Workstations in der Liste!";
        QTest::newRow("StandBy mit SHUTDOWN.EXE")
            << QStringList{"PC01"} << true
            << "64|Remote Shutdown|Dieser Modus ist mit SHUTDOWN.EXE nicht möglich!\r\n"
               "Bitte einen anderen Modus oder PSSHUTDOWN.EXE wählen.";
    }
    void verweigert()
    {
        QFETCH(QStringList, rechner);
        QFETCH(bool, shutdownExe);
        QFETCH(QString, meldung);
        frmRemote_Shutdown* f = fenster(rechner);
        // Standby is chosen first, while it is still enabled; it then stays chosen when
        // SHUTDOWN.EXE disables it. In the reverse order the click would be lost and the refusal
        // never reached.
        f->optSuspend->click();
        if (shutdownExe)
            f->optShutdown->click();
        f->cmdWeiter_Click();
        // No answer is queued and the refusal is the only message, so it comes before the
        // confirmation question. The window also stays registered, ready for another choice.
        QCOMPARE(m_d->meldungen.abholen(), QStringList{meldung});
        QVERIFY(m_d->fs->letzteAbschaltung(QStringLiteral("PC01")).isEmpty());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmRemote_Shutdown")));
    }

    void neinUndUngueltig()
    {
        // The second name begins with a dash, as a switch would, and is not among the machines
        // created in init. It is reported with 53, the same code as a machine that is offline.
        frmRemote_Shutdown* f = fenster({"PC01", "-PC02"});
        m_d->meldungen.antworten = {MB::AntwortNo};
        f->cmdWeiter_Click();
        QVERIFY(m_d->fs->letzteAbschaltung(QStringLiteral("PC01")).isEmpty());
        // Collecting the messages also empties the record, so the checks below see only those of
        // the second click.
        m_d->meldungen.abholen();
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        QCOMPARE(m_d->meldungen.abholen().last(), QStringLiteral("0||Antwort: 53\r\n\r\n-PC02: 53"));
    }

    // With no backend set, the click must still end in a message, as last() needs one, and that
    // message must not claim success. Its wording is left open.
    void ohneBackend()
    {
        ArbeitsstationenSetzen(nullptr);
        frmRemote_Shutdown* f = fenster({"PC01"});
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdWeiter_Click();
        QVERIFY(!m_d->meldungen.abholen().last().contains(QStringLiteral("erfolgreich")));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the generated .moc has to be included after it;
// without that the test's meta-object is missing when linking.
QTEST_MAIN(TstRemoteshutdown)
#include "tst_remoteshutdown.moc"
