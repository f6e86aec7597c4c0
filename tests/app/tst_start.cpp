// The start from the entry point to the first window, run against the
// embedded domain: first start, normal start, start after an update with the
// take-over, damaged configuration files, a missing folder tree, the share
// and database, the debug start block and a second run.
#include "app/adminfreigabe.h"
#include "app/einzelinstanz.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/frmNaechsterSchritt.h"
#include "app/programmordner.h"
#include "app/start.h"
#include "app/versionsverwaltung.h"
#include "core/aktionslog.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// The question texts are compared whole, so any change of wording in the program has to be
// repeated here.
const QString FrageErsterStart =
    QStringLiteral("Sie starten den Kavrilon zum ersten Mal. Soll ich den Einrichtungsassistenten öffnen?");
const QString FrageUeberpruefen = QStringLiteral("Einstellungen wurden übernommen. Wollen Sie diese überprüfen?");
const QString NeuInstallation = QStringLiteral("Neu-Installation\r\nGrundeinstellungen werden vorgenommen");

// A window standing in for one a later build brings.
class frmPlatzhalter : public Fenster {
    Q_OBJECT
};

// The test's domain with its own per-user settings, the spare database in
// place and the network answering.
struct Start {
    // As a member, the domain exists before the constructor body uses its folder, and it is
    // destroyed only after the destructor body has closed the windows and the database.
    TestDomaene d;
    // Points the per-user settings at a file inside the test folder, so that stored versions and
    // paths stay within one test. The network check is replaced by one that always succeeds; a
    // test that needs the opposite sets its own after this.
    Start()
    {
        LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Benutzer/Kavrilon.conf")));
        QDir().mkpath(d.ordner.datei(QStringLiteral("Datenbank")));
        LeereAktionsdatenbankAnlegen(d.ordner.datei(QStringLiteral("Datenbank/Kavrilon.mdb")));
        NetzverbindungsTestSetzen([] { return true; });
    }
    // The hooks set here and in the tests are global, so they are handed back empty for the next
    // test. Windows go first, while the folder, the settings and the database they may still use
    // are in place.
    ~Start()
    {
        FensterRegister::alleEntladen();
        WartezeigerSetzen(false);
        NetzverbindungsTestSetzen({});
        UmgebungPruefenEintragen({});
        DatenbankSchliessen();
        LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Kavrilon.ini")));
    }
    // The next start of the same installation: fresh state, same folder.
    void neuStarten()
    {
        // The program folder is saved before ModulZuruecksetzen() and set again after it, since
        // the reset covers the module state it is read from. Files, stored settings and registered
        // hooks stay, as they would for a real second start. Clearing the messages makes texte()
        // report the new start alone.
        FensterRegister::alleEntladen();
        WartezeigerSetzen(false);
        const QString ordner = Modul.Programmpfad;
        ModulZuruecksetzen();
        ProgrammpfadSetzen(ordner);
        d.meldungen.gezeigt.clear();
        d.meldungen.antworten.clear();
    }
    // A failed QVERIFY in a helper marks the test as failed but returns only from the helper; the
    // calling test runs on.
    void einstellung(const QString& abschnitt, const QString& schluessel, const QString& wert)
    {
        QVERIFY(ProgrammeinstellungSchreiben(abschnitt, schluessel, wert));
    }
    QStringList texte() const
    {
        // Keeps the order in which the boxes were shown. Tests read it with value(n), which gives
        // an empty string when fewer boxes appeared, so a missing message fails a comparison
        // instead of reading past the end.
        QStringList t;
        for (const auto& m : d.meldungen.gezeigt)
            t << m.text;
        return t;
    }
    // A configuration file of n lines; line 1 the header, 22 the server, 116 the user count.
    QByteArray konfiguration(int zeilen, const QString& kopf = KonfigKopf::Gespeichert + "01.09.2026 08:00:00")
    {
        QStringList z;
        for (int n = 1; n <= zeilen; ++n)
            z << (n == 1 ? kopf : n == 22 ? QStringLiteral("DC01") : n == 116 ? QStringLiteral("250") : QString());
        // The last line gets a line end too. For that reason zeilen = 0 still yields one "\r\n"
        // and not an empty file.
        return AnsiKodieren(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // An installation that has run before: settings, configuration, settings file.
    void eingerichtet()
    {
        // The stored version equals the current one, 2023, which keeps the start away from the
        // update question that an older entry such as 2021 brings up.
        einstellung(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2023"));
        einstellung(QStringLiteral("Version"), QStringLiteral("Erstelldatum"), QStringLiteral("01.09.2026 08:00:00"));
        d.ordner.schreiben(QStringLiteral("Config/default.cfg"), konfiguration(150));
        // Domain and controller are set only while the settings file is written and are cleared
        // again below. A "DC01" found in Modul after Main() was therefore put there by the start
        // itself.
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        QVERIFY(GrundeinstellungenSchreiben(d.ordner.datei(QStringLiteral("Kavrilon.ini")), false));
        Modul.Domaene.clear();
        Modul.Domaenencontroller.clear();
    }
};

// Notes the pointer shown over each message box, then lets the script answer.
class ZeigerProtokoll : public MeldungsAnzeige {
public:
    // The current display is remembered before this object takes its place, and the destructor
    // puts it back. It is not owned, so the object must be created after the Start whose script it
    // wraps and destroyed before it, which a later local variable in the same function ensures.
    ZeigerProtokoll() : m_skript(MeldungsAnzeigeAktuell()) { MeldungsAnzeigeSetzen(this); }
    ~ZeigerProtokoll() override { MeldungsAnzeigeSetzen(m_skript); }
    int zeigen(const QString& text, int stil, const QString& titel) override
    {
        // overrideCursor() is null when no override is active; that is recorded as the normal
        // arrow.
        const QCursor* c = QApplication::overrideCursor();
        zeiger << (c ? c->shape() : Qt::ArrowCursor);
        return m_skript->zeigen(text, stil, titel);
    }
    // One entry per message box, in the order shown. An empty list means that no box was
    // displayed.
    QList<Qt::CursorShape> zeiger;

private:
    MeldungsAnzeige* m_skript;
};

// Looks the window up without loading it. A name that is not registered as an open window counts
// as not visible, so callers need no null check.
bool sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

} // namespace

// Most tests prepare a Start, queue the answers in the order the boxes will ask for them, call
// Main() and then examine messages, windows, Modul and files. The answers have to be complete
// beforehand, because Main() shows its boxes while it runs.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    // The padded form is deliberate: the tests expect "23.01.0006" to be stored and shown as
    // "23.1.6", with the leading zeros of each part removed.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("23.01.0006")); }

    void ersterStart_data()
    {
        QTest::addColumn<bool>("assistent");
        QTest::addColumn<bool>("assistentVorhanden");
        QTest::newRow("ja, Assistent da") << true << true;
        QTest::newRow("ja, Assistent fehlt") << true << false;
        QTest::newRow("nein: Umgebungsprüfung") << false << false;
    }
    void ersterStart()
    {
        QFETCH(bool, assistent);
        QFETCH(bool, assistentVorhanden);
        Start s;
        // Registering the window type is what separates the first two rows. Without it, a Yes
        // leads to frmNaechsterSchritt, which names the step instead.
        if (assistentVorhanden)
            FensterartEintragen(QStringLiteral("frmEinrichtungSchritt1"), [] { return new frmPlatzhalter; });
        // Three OKs answer the notices and the fourth entry answers the question about the wizard.
        // The order is the one checked below through value(0) to value(3).
        s.d.meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK,
                                   assistent ? MB::AntwortYes : MB::AntwortNo};
        Main();
        // The registration is global, so it is taken out straight after Main() and before the
        // first check that could leave the function. Otherwise the row without a wizard would
        // still find one.
        FensterartEintragen(QStringLiteral("frmEinrichtungSchritt1"), {});

        QCOMPARE(s.texte().value(0), NeuInstallation);
        QCOMPARE(s.texte().value(1), QStringLiteral("Neue Default-Konfiguration erfolgreich gespeichert!"));
        QVERIFY(s.texte().value(2).startsWith(QStringLiteral("Grundeinstellungen bitte überprüfen!")));
        QCOMPARE(s.texte().value(3), FrageErsterStart);
        QCOMPARE(s.d.meldungen.gezeigt.value(3).stil, 36);
        QCOMPARE(s.d.meldungen.gezeigt.value(3).titel,
                 QStringLiteral("Erster Programmstart - Grundeinstellungen vornehmen"));
        QCOMPARE(s.texte().size(), 4);
        // The main window's load repeats the first-start test and finds the
        // header the start wrote; it loads only when no wizard was asked for.
        QCOMPARE(Modul.ErsterStart, assistent);
        // The default configuration and the settings file are written at once.
        QVERIFY(IstKonfigurationsdatei(s.d.ordner.datei(QStringLiteral("Config/default.cfg"))));
        QVERIFY(QFileInfo::exists(s.d.ordner.datei(QStringLiteral("Kavrilon.ini"))));
        // The version entry is what later starts compare against. Once it reads 2023, the second
        // start further down must come up without an update question.
        QCOMPARE(ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Version")),
                 QStringLiteral("2023"));
        QCOMPARE(ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Versionsnummer")),
                 QStringLiteral("23.1.6"));

        if (assistent && assistentVorhanden) {
            QVERIFY(sichtbar(QStringLiteral("frmEinrichtungSchritt1")));
            QVERIFY(sichtbar(QStringLiteral("frmSplash"))); // stays until the wizard takes over
            QCOMPARE(FensterRegister::finden(QStringLiteral("frmSplash"))->findChild<QLabel*>("lblWarning")->text(),
                     QStringLiteral("Grundeinstellungen werden eingelesen..."));
            QVERIFY(!FormGeladen(QStringLiteral("frmMain")));
            // The wizard's last step brings up the main window: the start
            // screen goes with it, never staying behind every window.
            Form<frmMain>().zeigen();
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
        } else if (assistent) {
            // A plain window names the step; "Weiter" leads to the main window.
            auto* f = qobject_cast<frmNaechsterSchritt*>(FensterRegister::finden(QStringLiteral("frmNaechsterSchritt")));
            // The cast gives null for a missing window or one of another type; testing f first
            // turns that into a failed check instead of a crash.
            QVERIFY(f && f->isVisible());
            QVERIFY(f->lblInfo->text().contains(QStringLiteral("Einrichtungsassistent")));
            QVERIFY(!FormGeladen(QStringLiteral("frmMain")));
            f->cmdWeiter->click();
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
            QVERIFY(!FormGeladen(QStringLiteral("frmNaechsterSchritt")));
        } else {
            // Answering No runs the environment check instead of the wizard, and a passed check
            // opens the main window directly.
            QVERIFY(Modul.UmgebungOK);
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
        }
        // Holds for all three rows: whichever way the start ends, no wait pointer may be left over
        // the windows.
        QVERIFY(!QApplication::overrideCursor());

        // The next start is a normal one: no question at all.
        s.neuStarten();
        // No answers are queued this time. The version and the configuration header written by the
        // first run must be enough for a start without a single message.
        Main();
        QCOMPARE(s.texte(), QStringList());
        QVERIFY(!Modul.ErsterStart);
        QVERIFY(sichtbar(QStringLiteral("frmMain")));
    }

    // Counterpart to the No row above, with an environment check that fails: the start must stop
    // before the main window and also take down the start screen.
    void ersterStartNeinPruefungScheitert()
    {
        Start s;
        // Replaces the environment check for this test. Besides the result it resets the wait
        // pointer, as no override may remain at the end; ~Start removes the replacement.
        UmgebungPruefenEintragen([] {
            Modul.UmgebungOK = false; // leaves the settings window with its list
            WartezeigerSetzen(false);
        });
        s.d.meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        Main();
        QCOMPARE(s.texte().value(3), FrageErsterStart);
        QCOMPARE(s.texte().size(), 4); // no second question at a first start
        QVERIFY(!Modul.UmgebungOK);
        QVERIFY(!FormGeladen(QStringLiteral("frmMain")));
        QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
        QVERIFY(!QApplication::overrideCursor());
    }

    void normalerStart_data()
    {
        // An answer of 0 means that no question is expected, so nothing is queued for that row.
        QTest::addColumn<bool>("pruefungOk");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Prüfung bestanden") << true << 0;
        QTest::newRow("Prüfung gescheitert, Einstellungen ansehen") << false << int(MB::AntwortYes);
        QTest::newRow("Prüfung gescheitert, nein") << false << int(MB::AntwortNo);
    }
    void normalerStart()
    {
        QFETCH(bool, pruefungOk);
        QFETCH(int, antwort);
        Start s;
        s.eingerichtet();
        // Counted through the captured reference, so that a start which checked the environment
        // twice, or not at all, would be noticed.
        int pruefungen = 0;
        UmgebungPruefenEintragen([&] {
            ++pruefungen;
            Modul.UmgebungOK = pruefungOk;
            WartezeigerSetzen(false);
        });
        if (antwort)
            s.d.meldungen.antworten = {antwort};
        Main();

        QCOMPARE(pruefungen, 1);
        QVERIFY(!Modul.ErsterStart);
        // Line 116 is the progress maximum of the main window's first read,
        // which then keeps the number of objects it read, plus one.
        QCOMPARE(Modul.Useranzahl, pruefungOk ? Modul.ObjektZaehler + 1 : 250);
        QCOMPARE(Modul.Domaenencontroller, QStringLiteral("DC01"));
        QCOMPARE(Modul.PasswortlogSchluessel, QStringLiteral("Mirqabeldo7314"));
        QVERIFY(Modul.SetaclVerwenden);
        QVERIFY(!FormGeladen(QStringLiteral("frmSplash")));
        QVERIFY(!QApplication::overrideCursor());
        if (pruefungOk) {
            QCOMPARE(s.texte(), QStringList());
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
        } else {
            // The whole list is compared, which also rules out any message before or after the
            // question.
            QCOMPARE(s.texte(), QStringList{FrageUeberpruefen});
            QCOMPARE(s.d.meldungen.gezeigt.first().titel,
                     QStringLiteral("Erster Programmstart - Grundeinstellungen vorgenommen"));
            // Yes opens the window for the next step and No opens none. The main window stays
            // unloaded in both cases, because the check failed.
            QCOMPARE(FormGeladen(QStringLiteral("frmNaechsterSchritt")), antwort == MB::AntwortYes);
            QVERIFY(!FormGeladen(QStringLiteral("frmMain")));
        }
    }

    void update_data()
    {
        QTest::addColumn<QString>("alteVersion");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("dateienDa");
        QTest::newRow("2021, ja") << "2021" << int(MB::AntwortYes) << true;
        QTest::newRow("2021, nein") << "2021" << int(MB::AntwortNo) << true;
        QTest::newRow("2021, ja, Dateien fehlen") << "2021" << int(MB::AntwortYes) << false;
        // The question depends on the stored version: 2021 brings it up, while 2022 must pass
        // without one even though the older folder holds both files.
        QTest::newRow("2022: keine Frage") << "2022" << 0 << true;
    }
    void update()
    {
        QFETCH(QString, alteVersion);
        QFETCH(int, antwort);
        QFETCH(bool, dateienDa);
        Start s;
        // Plays the older program folder and is deleted with its contents when the test ends. In
        // the row with missing files it exists but stays empty, so the files are what is missing
        // and not the folder.
        QTemporaryDir alt;
        if (dateienDa) {
            QDir(alt.path()).mkpath(QStringLiteral("Config"));
            QFile ini(alt.filePath(QStringLiteral("Kavrilon.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // In this format a section header is followed by bare values without keys. ALTSCHULE
            // appears nowhere else in the setup, so finding it in the new folder's file proves the
            // copy.
            ini.write(AnsiKodieren(QStringLiteral("[AutoErkennung]\r\n1\r\n[Domaene]\r\nALTSCHULE\r\n")));
            ini.close();
            QFile cfg(alt.filePath(QStringLiteral("Config/Default.cfg")));
            QVERIFY(cfg.open(QIODevice::WriteOnly));
            // Carries a 2021 header, which the take-over has to replace: the checks below expect a
            // first line naming both 2023 and 2021.
            cfg.write(s.konfiguration(150, QStringLiteral("Default-Konfigurationsdatei Kavrilon 2021 gespeichert")));
            cfg.close();
        }
        s.einstellung(QStringLiteral("Version"), QStringLiteral("Version"), alteVersion);
        s.einstellung(QStringLiteral("Version"), QStringLiteral("Erstelldatum"), QStringLiteral("03.02.2021 10:00:00"));
        // Tells the start where the earlier version lies. Main() later overwrites the entry with
        // its own folder, which the last check confirms.
        s.einstellung(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis"), alt.path());
        QList<int> antworten;
        if (antwort)
            antworten << antwort;
        s.d.meldungen.antworten = antworten;
        Main();

        // Only the 2022 row has the answer 0, so the expected question can be derived from the
        // answer and needs no column of its own.
        const bool gefragt = antwort != 0;
        // Files missing in the older folder are reported but are no error.
        const bool uebernommen = antwort == MB::AntwortYes;
        if (gefragt) {
            const auto& frage = s.d.meldungen.gezeigt.first();
            QCOMPARE(frage.text, QStringLiteral("Sie haben ein Update auf die Version 2023 des Kavrilon vorgenommen. "
                                                "\r\n\r\nSoll ich die Grundeinstellungen (Pfade, etc.) aus der "
                                                "Vorgängerversion 2021 übernehmen?"));
            QCOMPARE(frage.stil, 36);
            QCOMPARE(frage.titel, QStringLiteral("Erster Start nach Update von 2021"));
        } else {
            QVERIFY(!s.texte().join(u'|').contains(QStringLiteral("Update")));
        }
        const QString kopf = AnsiDateiLesen(s.d.ordner.datei(QStringLiteral("Config/default.cfg"))).value(0);
        if (uebernommen) {
            QCOMPARE(s.texte().value(1), QStringLiteral("Übernahme Einstellungen wird gestartet!"));
            // Only the beginning up to the date is compared; anything that follows the date is
            // left unchecked.
            QVERIFY2(kopf.startsWith(QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 übernommen von 2021 am ") +
                                     QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
                     qPrintable(kopf));
            QVERIFY(!Modul.ErsterStart);
            // The settings file was copied (the main window's load then takes
            // the domain of the logged-on user into Modul.Domaene).
            if (dateienDa)
                QVERIFY(AnsiDateiLesen(s.d.ordner.datei(QStringLiteral("Kavrilon.ini")))
                            .contains(QStringLiteral("ALTSCHULE")));
            // Asked even though the check passed.
            QCOMPARE(s.texte().last(), FrageUeberpruefen);
            QVERIFY(sichtbar(QStringLiteral("frmMain")));
            QVERIFY(DebuglogTexte().contains(QStringLiteral("Übernahme Einstellungen aus Version 2021 erfolgreich!")));
        } else {
            QVERIFY(!kopf.contains(QStringLiteral("übernommen")));
            QVERIFY(!s.texte().contains(FrageUeberpruefen));
            // Declining the take-over, or not being offered one as with 2022, leaves the start
            // counted as a first start despite the stored version.
            QVERIFY(Modul.ErsterStart);
        }
        if (antwort == MB::AntwortYes && !dateienDa) {
            const QString ort = QStringLiteral(" nicht im Pfad ") + alt.path() + QStringLiteral(" finden!");
            QVERIFY(s.texte().contains(QStringLiteral("Konnte die Datei <Kavrilon.ini>") + ort));
            QVERIFY(s.texte().contains(QStringLiteral("Konnte die Datei <default.cfg>") + ort));
            // Index 0 is the update question and index 1 the notice that the take-over begins, so
            // index 2 is the first report of a missing file. The checks before it have made sure
            // that the entry exists.
            QCOMPARE(s.d.meldungen.gezeigt.at(2).stil, 16);
            QCOMPARE(s.d.meldungen.gezeigt.at(2).titel, QStringLiteral("Fehler bei Übernahme"));
        }
        // "2023" is stored: the next start asks nothing about an update.
        QCOMPARE(ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Version")), QStringLiteral("2023"));
        // Compared in the cleaned form with the separators of the platform, because that is how
        // the start stores the path.
        QCOMPARE(ProgrammeinstellungLesen(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis")),
                 QDir::toNativeSeparators(QDir::cleanPath(s.d.ordner.pfad())));
    }

    void programmdatei_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("Programmdatei da") << true;
        QTest::newRow("Programmdatei fehlt") << false;
    }
    void programmdatei()
    {
        QFETCH(bool, vorhanden);
        Start s;
        s.eingerichtet();
        if (vorhanden) {
            QFile f(Programmdatei());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The content is irrelevant to the checks; the version date and the creation date are
            // derived from the file's modification time.
            f.write("ELF");
            f.close();
            // setFileTime() needs an open file, but the writing handle is closed first: data
            // flushed after the change would set the modification time anew.
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.setFileTime(QDateTime(QDate(2023, 1, 15), QTime(10, 20, 30)), QFileDevice::FileModificationTime));
            f.close();
        }
        Main();
        QCOMPARE(Modul.Versionsdatum, vorhanden ? QStringLiteral("01/2023") : QStringLiteral("Januar 2023"));
        // With the file, 15 January 2023 gives "01/2023" and the full stamp. Without it the
        // version date falls back to a fixed text, and the creation date stored by eingerichtet()
        // is replaced by an empty value.
        QCOMPARE(ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Erstelldatum")),
                 vorhanden ? QStringLiteral("15.01.2023 10:20:30") : QString());
        QCOMPARE(Modul.Programmversion, QStringLiteral("Version 23.1.6"));
    }

    void kopierfehlerWirdGemeldet()
    {
        Start s;
        QTemporaryDir alt;
        QDir(alt.path()).mkpath(QStringLiteral("Config"));
        // Creates an empty file; the temporary QFile closes it at the end of the statement. The
        // contents do not matter, since the copying itself is what is tested.
        QFile(alt.filePath(QStringLiteral("Kavrilon.ini"))).open(QIODevice::WriteOnly);
        QFile(alt.filePath(QStringLiteral("Config/Default.cfg"))).open(QIODevice::WriteOnly);
        s.einstellung(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2021"));
        s.einstellung(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis"), alt.path());
        // Config exists as a file: the configuration file cannot be copied.
        s.d.ordner.schreiben(QStringLiteral("Config"), "kein Ordner");
        s.d.meldungen.antworten = {MB::AntwortYes};
        Main();
        // Searches all messages instead of a fixed position, so the test does not depend on what
        // is shown before the copy error.
        bool gemeldet = false;
        for (const auto& m : s.d.meldungen.gezeigt)
            gemeldet |= m.titel == QStringLiteral("Fehler beim kopieren") && m.stil == 16 && !m.text.isEmpty();
        QVERIFY(gemeldet);
        // One failed copy makes the whole take-over count as failed, even though the settings file
        // arrived. The question about reviewing the settings must then stay away.
        QVERIFY(DebuglogTexte().contains(QStringLiteral("FEHLER bei der Übernahme Einstellungen aus Version 2021 !")));
        QVERIFY(!s.texte().contains(FrageUeberpruefen));
        // The settings file that could be copied stays copied.
        QVERIFY(QFileInfo::exists(s.d.ordner.datei(QStringLiteral("Kavrilon.ini"))));
    }

    void beschaedigteKonfiguration_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<bool>("ersterStart");
        // A good header with too few lines is reported as incomplete and does not make this a
        // first start. A wrong or absent header, whatever the length, counts as damaged and does.
        QTest::newRow("zu kurz") << 100 << KonfigKopf::Gespeichert + "01.09.2026 08:00:00"
                                 << "Konfigurationsdatei unvollständig" << false;
        QTest::newRow("ohne Kopfzeile") << 150 << "kaputt" << "Konfigurationsdatei beschädigt" << true;
        QTest::newRow("leer") << 0 << "" << "Konfigurationsdatei beschädigt" << true;
    }
    void beschaedigteKonfiguration()
    {
        QFETCH(int, zeilen);
        QFETCH(QString, kopf);
        QFETCH(QString, titel);
        QFETCH(bool, ersterStart);
        Start s;
        s.eingerichtet();
        // The empty row needs its own branch, because konfiguration(0) would still return one line
        // end and the file would not have zero bytes.
        const QByteArray inhalt = zeilen ? s.konfiguration(zeilen, kopf) : QByteArray();
        s.d.ordner.schreiben(QStringLiteral("Config/default.cfg"), inhalt);
        // OK closes the warning and No answers the wizard question. The row with the short file
        // shows only the warning, so the second answer remains unused there.
        s.d.meldungen.antworten = {MB::AntwortOK, MB::AntwortNo};
        // Declared after s, so it wraps the script that s installed and is gone again before s is.
        ZeigerProtokoll protokoll;
        Main();
        // The start waits, but over its questions the pointer is the normal one.
        QVERIFY(!protokoll.zeiger.isEmpty());
        for (const Qt::CursorShape z : protokoll.zeiger)
            QCOMPARE(z, Qt::ArrowCursor);
        QCOMPARE(s.d.meldungen.gezeigt.value(0).titel, titel);
        QCOMPARE(s.d.meldungen.gezeigt.value(0).stil, 48);
        QVERIFY(s.texte().value(0).contains(QDir::toNativeSeparators(s.d.ordner.datei(QStringLiteral("Config/default.cfg")))));
        // The file is kept byte for byte.
        QCOMPARE(s.d.ordner.lesen(QStringLiteral("Config/default.cfg")), inhalt);
        QCOMPARE(Modul.ErsterStart, ersterStart);
        QCOMPARE(s.texte().contains(FrageErsterStart), ersterStart);
        if (zeilen >= 116)
            QCOMPARE(Modul.Konfiguration[116], QStringLiteral("250"));
        if (zeilen == 100)
            QVERIFY(Modul.Konfiguration[116].isEmpty());
    }

    void ordnerbaumFehlt()
    {
        Start s;
        s.eingerichtet();
        // Takes away parts of the tree that the start has to create again, nested folders
        // included.
        QDir(s.d.ordner.datei(QStringLiteral("Logs"))).removeRecursively();
        QDir(s.d.ordner.datei(QStringLiteral("Config/Forms"))).removeRecursively();
        // A folder of the tree that is a file: passed over.
        s.d.ordner.schreiben(QStringLiteral("Export"), "Datei");
        // Set after Start has installed the successful check, so this one applies. A missing
        // network is to be logged only; the main window must still open.
        NetzverbindungsTestSetzen([] { return false; });
        Main();
        // The names are relative to the program folder. Export is left out because a file occupies
        // that place here, and the start must go on to the remaining folders all the same.
        for (const QString& o : Programmordner())
            if (o != QLatin1String("Export"))
                QVERIFY2(QFileInfo(s.d.ordner.datei(o)).isDir(), qPrintable(o));
        const QStringList log = DebuglogTexte();
        QVERIFY(log.contains(QStringLiteral("KEINE Verbindung mit Netz ....!")));
        QVERIFY(log.contains(QStringLiteral("P R O G R A M M S T A R T > ")));
        // The program folder lies on this machine's disk: no other account writes there.
        for (const QString& o : {QStringLiteral("Config"), QStringLiteral("Logs"), QStringLiteral("Vorlagen")})
            QVERIFY(!(QFile(s.d.ordner.datei(o)).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)));
        QVERIFY(sichtbar(QStringLiteral("frmMain")));
    }

    void adminFreigabe()
    {
        Start s;
        s.eingerichtet();
        Main();
        QCOMPARE(Modul.Domaenencontroller, QStringLiteral("DC01"));
        // The same folder is addressed in two ways from here on: \\DC01\Kavrilon$ is the path over
        // the network, C:\Kavrilon$ the path on the server's own disk, which is used to read the
        // rights.
        const auto freigabe = s.d.fs->freigabe(QStringLiteral("DC01"), QStringLiteral("Kavrilon$"));
        QVERIFY(freigabe);
        QCOMPARE(freigabe->pfad, QStringLiteral("C:\\Kavrilon$"));
        QCOMPARE(freigabe->beschreibung, QStringLiteral("Administrative Freigabe Kavrilon"));
        QVERIFY(s.d.fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\Passwort")));
        QStringList log = DebuglogTexte();
        QVERIFY(log.contains(QStringLiteral("Freigabe Kavrilon$ nicht vorhanden! - Versuche sie anzulegen...")));
        QVERIFY(log.contains(QStringLiteral("Freigabe Kavrilon$ wird im Verzeichnis: C:\\Kavrilon$ auf dem Server DC01 angelegt...")));
        QVERIFY(log.contains(QStringLiteral("OK -> Grundeinstellungen - Verzeichnisrechte setzen auf: C:\\Kavrilon$\\Logs\\Passwort - für: Administratoren")));
        QVERIFY(log.contains(QStringLiteral("OK - Sicherungskopie der Datenbank Kavrilon.mdb erfolgreich kopiert!")));

        // Nobody but the administrators and the system reaches the password logs;
        // authenticated users may change Logs (the logon log); Everyone gets nothing.
        const Sicherheit passwort = s.d.fs->rechteLesen(QStringLiteral("C:\\Kavrilon$\\Logs\\Passwort"));
        // Passwort lies below Logs, where authenticated users may change files. Both the flag and
        // the list of entries are therefore checked, so that the wider right above does not reach
        // down to the password logs.
        QVERIFY(passwort.geschuetzt);
        for (const RechteEintrag& e : passwort.eintraege)
            QVERIFY2(e.sid != Sid::Jeder && e.sid != Sid::AuthentifizierteBenutzer && e.sid != Sid::Benutzer,
                     qPrintable(e.sid));
        const Sicherheit logs = s.d.fs->rechteLesen(QStringLiteral("C:\\Kavrilon$\\Logs"));
        // Compared as an optional value, so a missing entry is a mismatch and not an access to an
        // empty result.
        QVERIFY(logs.rechtVon(Sid::AuthentifizierteBenutzer) == std::optional<Recht>(Recht::Aendern));
        QVERIFY(!logs.rechtVon(Sid::Jeder));
        QVERIFY(logs.rechtVon(Sid::Administratoren) == std::optional<Recht>(Recht::Vollzugriff));
        const Sicherheit wurzel = s.d.fs->rechteLesen(QStringLiteral("C:\\Kavrilon$"));
        QVERIFY(!wurzel.rechtVon(Sid::Jeder) && !wurzel.rechtVon(Sid::AuthentifizierteBenutzer) &&
                !wurzel.rechtVon(Sid::Benutzer));
        // The rights on the share are a list separate from those on the folder, so Everyone has to
        // be ruled out here as well.
        for (const RechteEintrag& e : s.d.fs->freigaberechte(QStringLiteral("DC01"), QStringLiteral("Kavrilon$")))
            QVERIFY2(e.sid != Sid::Jeder, "Jeder auf der Freigabe");

        // The database lies on the share and is opened as the file behind it.
        QVERIFY(s.d.fs->dateiExistiert(QStringLiteral("\\\\DC01\\Kavrilon$\\Kavrilon.mdb")));
        QVERIFY(QFileInfo(Modul.AktionsdatenbankPfad).isFile());
        // Modul keeps the path of the file behind the share and not the network path, because the
        // database is opened as an ordinary file.
        QCOMPARE(Modul.AktionsdatenbankPfad, s.d.fs->ordnerAufPlatte(QStringLiteral("\\\\DC01\\Kavrilon$\\Kavrilon.mdb")));
        QVERIFY(DatenbankOeffnen(Modul.AktionsdatenbankPfad));
        // Closed again so that the second start below opens the database itself and does not meet
        // a connection left over from this check.
        DatenbankSchliessen();

        // The next start finds both.
        s.neuStarten();
        // Without emptying the log, the first start's lines about the backup copy would still be
        // there and the last check would fail.
        DebuglogLeeren();
        Main();
        log = DebuglogTexte();
        QVERIFY(log.contains(QStringLiteral("OK - Freigabe Kavrilon$ vorhanden!")));
        QVERIFY(log.contains(QStringLiteral("OK - Datenbank Kavrilon.mdb gefunden!")));
        QVERIFY(!log.join(u'|').contains(QStringLiteral("Sicherungskopie")));
    }

    void datenbankFehltUeberall()
    {
        Start s;
        s.eingerichtet();
        // Removes the spare copy that Start put in place. With none on the share either, the start
        // can only log the failure, and it must still reach the main window.
        QFile::remove(s.d.ordner.datei(QStringLiteral("Datenbank/Kavrilon.mdb")));
        Main();
        QVERIFY(DebuglogTexte().contains(QStringLiteral("FEHLER! Sicherungskopie der Datenbank konnte nicht kopiert werden...")));
        QVERIFY(sichtbar(QStringLiteral("frmMain")));
    }

    void startblockByteFuerByte()
    {
        Start s;
        s.eingerichtet();
        // The block prints the computer name and the domain from these variables, so fixed values
        // make the expected text the same on every machine.
        qputenv("COMPUTERNAME", "PC-VERWALTUNG");
        qputenv("USERDNSDOMAIN", "SCHULE.LOCAL");
        LogUhrSetzen([] { return QDateTime(QDate(2026, 9, 1), QTime(7, 45, 3)); });
        Main();
        // The clock and the variables apply to the whole process. They are restored before the
        // first check, so that a failing one cannot leave them set for later tests.
        LogUhrSetzen({});
        qunsetenv("COMPUTERNAME");
        qunsetenv("USERDNSDOMAIN");
        // The fixed clock turns 1 September 2026, 07:45:03 into this prefix, which every line of
        // the block carries, the blank ones and the rules included.
        const QString t = QStringLiteral("2026_09_01__07:45:03 - ");
        const QString linie = QString(96, u'#') + QStringLiteral("  ");
        const QStringList block = {
            QStringLiteral(" "), linie, QStringLiteral("P R O G R A M M S T A R T > "),
            QStringLiteral("Kavrilon 2023 Version 23.1.6"), Betriebssystem(),
            QStringLiteral("Rechnername: SCHULE\\PC-VERWALTUNG"), QStringLiteral("FQDN-AD    : SCHULE.LOCAL"),
            QStringLiteral("AD-Server  : DC01"), QStringLiteral("Angemeldet : ") + AngemeldeterUser(), linie,
            QStringLiteral(" ")};
        // Joined into one byte sequence, so the search succeeds only if the lines stand directly
        // behind one another, with these line ends and in this encoding.
        QByteArray erwartet;
        for (const QString& z : block)
            erwartet += AnsiKodieren(t + z + QStringLiteral("\r\n"));
        // Read as raw bytes, since decoding into lines would hide differences in the encoding or
        // the line ends.
        QFile f(DebuglogPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray log = f.readAll();
        QVERIFY2(log.contains(erwartet), log.constData());
        // Right after the configuration was read, before the folders' rights.
        QVERIFY(log.indexOf(erwartet) < log.indexOf("Freigabe Kavrilon$"));
    }

    void zweiteInstanz()
    {
        TestProgrammordner ordner;
        // The counter runs for the whole process, so the test compares with its earlier value and
        // does not assume that it starts at zero.
        const int vorher = EinzelinstanzVorgeholt();
        // From here until EinzigeInstanzFreigeben() this process holds the lock file, which is
        // what makes the attempt below fail.
        QVERIFY(EinzigeInstanzSichern());
        // A second run finds the folder taken ...
        QLockFile zweite(QDir::temp().filePath(EinzelinstanzName() + QStringLiteral(".lock")));
        // A timeout of 0 returns at once instead of waiting for the holder. A second QLockFile on
        // the same path behaves like the one of another process.
        QVERIFY(!zweite.tryLock(0));
        // ... and calls the first one to the front instead.
        QVERIFY(LaufendeInstanzVorholen());
        // The request reaches the first instance through the event loop, so the check is repeated
        // while events are processed.
        QTRY_COMPARE(EinzelinstanzVorgeholt(), vorher + 1);
        EinzigeInstanzFreigeben();
        // After the release nobody answers the call any more, and the lock can be taken by the
        // next one who asks.
        QVERIFY(!LaufendeInstanzVorholen());
        QVERIFY(zweite.tryLock(0));
        zweite.unlock();
        // Another program folder is another program.
        const QString name = EinzelinstanzName();
        TestProgrammordner anderer;
        // The name depends on the program folder, which the new TestProgrammordner has just
        // changed. Two installations can therefore run side by side without blocking each other.
        QVERIFY(EinzelinstanzName() != name);
    }
};

// Provides main() with a QApplication. The moc file included below is needed for the Q_OBJECT
// classes defined in this source, frmPlatzhalter among them.
QTEST_MAIN(TestStart)
#include "tst_start.moc"
