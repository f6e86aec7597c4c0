// Users into local groups of workstations on the embedded domain: the
// question, rows, messages, log lines (fixed clock), summary and error text;
// switched-off and invalid workstations, empty lists, an unwritable log, and
// no success without a workstation backend.
#include "rechnertest.h"
#include "stationtest.h"

#include "core/ansi.h"
#include "support/gelingt.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/workstations.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace stationtest;

namespace {

// Expected wording of the three failure reasons. They appear in the fifth column of a row, and
// dreiWorkstations() also expects them line by line in the closing error text, so a changed
// wording has to be followed here.
const QString kNetz = QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.");
const QString kKeineGruppe = QStringLiteral("Die angegebene Gruppe ist nicht vorhanden.");
const QString kMitglied = QStringLiteral("Das angegebene Konto ist bereits ein Mitglied der Gruppe.");

// Passes every call on and records the computers that reached the layer.
class Aufzeichnung : public Arbeitsstationen {
public:
    // Takes a reference without ownership: the wrapped layer has to outlive this object.
    // ungueltigeNamen() wraps the file system layer of m_d, which lives until cleanup().
    explicit Aufzeichnung(Arbeitsstationen& echt) : m_echt(echt) {}
    // One entry per recorded call, in call order and with repeats, so a computer that is checked
    // first and then changed appears twice. Compare as a set when just the names matter.
    QStringList rechner;
    bool vorhanden(const QString& r) override
    {
        rechner << r;
        return m_echt.vorhanden(r);
    }
    AktionsErgebnis rechnerPruefen(const QString& r) override
    {
        rechner << r;
        return m_echt.rechnerPruefen(r);
    }
    AktionsErgebnis lokaleGruppePruefen(const QString& r, const QString& g) override
    {
        rechner << r;
        return m_echt.lokaleGruppePruefen(r, g);
    }
    int herunterfahren(const QString& r, const AbschaltAuftrag& a) override
    {
        rechner << r;
        return m_echt.herunterfahren(r, a);
    }
    AktionsErgebnis lokaleGruppeAufnehmen(const QString& r, const QString& g, const QString& k) override
    {
        rechner << r;
        return m_echt.lokaleGruppeAufnehmen(r, g, k);
    }
    // Reading members leaves no entry in rechner, and neither does lokaleProfile() below. A
    // computer touched by nothing but these two calls is therefore missing from the record.
    QStringList lokaleGruppeMitglieder(const QString& r, const QString& g) override
    {
        return m_echt.lokaleGruppeMitglieder(r, g);
    }
    AktionsErgebnis adminPasswortSetzen(const QString& r, const QString& p) override
    {
        rechner << r;
        return m_echt.adminPasswortSetzen(r, p);
    }
    AktionsErgebnis profileLoeschen(const QString& r, int t) override
    {
        rechner << r;
        return m_echt.profileLoeschen(r, t);
    }
    QList<LokalesProfil> lokaleProfile(const QString& r) override { return m_echt.lokaleProfile(r); }

private:
    Arbeitsstationen& m_echt;
};

} // namespace

// Each test works on a fresh domain from init(): it opens the window through fenster(rechner,
// user), puts the answers into m_d->meldungen.antworten, calls cmdStart_Click() and then compares
// rows, messages, log and group members. The answers must be in place before the click, because
// the questions come up while it runs.
class TstLokalegruppen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // Opens the window by its registered name and fills both lists. The static_cast checks
    // nothing, so the name must stay registered for exactly this class. The overload without
    // parameters further down is a test slot of its own.
    frmSammel_Hauptbenutzer* fenster(const QStringList& rechner, const QStringList& user)
    {
        auto* f =
            static_cast<frmSammel_Hauptbenutzer*>(FensterHolen(QStringLiteral("frmSammel_Hauptbenutzer")));
        f->lstWorkstations->addItems(rechner);
        // The users have to be handed over before Form_Activate(), which is called by hand here so
        // that the window works with them at once.
        Uebergeben(user);
        f->Form_Activate();
        return f;
    }
    // Returns raw bytes instead of a QString, since the log holds one byte per umlaut and the
    // tests compare exactly what was written.
    QByteArray log() const { return m_d->ordner.lesen(QStringLiteral("Logs/Sammelaenderung.txt")); }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }
    void init()
    {
        // The stand-in receivers of a test before are gone with their names.
        WorkstationsFensterEintragen();
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
        // A fixed clock makes the time stamps of the log predictable. It is set anew for each
        // test, so every test starts from the same time.
        SammelaenderungUhrSetzen(FesteUhr());
        // These three accounts exist in the domain; a name outside this list, such as "niemand",
        // is a user that cannot be added. "jörg.ü" carries umlauts through rows, log and member
        // lists.
        UserAnlegen({"schueler017", "anna.b", "jörg.ü"});
        RechnerAnlegen(m_d->fs, {"PC01", "PC02", "PC03"});
    }
    // The windows and receivers are unloaded while the domain still exists; m_d goes last. The
    // empty clock takes back the fixed one, so it does not outlive the test.
    void cleanup()
    {
        SammelaenderungUhrSetzen({});
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    void fenster()
    {
        frmSammel_Hauptbenutzer* f = fenster({}, {});
        QCOMPARE(f->windowTitle(), QStringLiteral("Sammeländerung lokale Benutzergruppe"));
        QCOMPARE(f->cmdStart->text(), QStringLiteral(">> Sammeländerung starten "));
        QCOMPARE(f->cmdCancel->text(), QStringLiteral(" Zurück"));
        QCOMPARE(f->cmdHinzufuegen->objectName(), QStringLiteral("cmdHinzufügen"));
        QCOMPARE(f->cmdHinzufuegen->text(), QStringLiteral("Workstation hinzufügen >>"));
        QVERIFY(f->optHauptbenutzer->isChecked());
        // The domain is filled when empty at loading.
        FensterRegister::alleEntladen();
        // The domain has to be cleared after unloading and before the next opening, because
        // filling it in happens when the window loads. Clearing it with the window still loaded
        // would not test that step.
        Modul.Domaene.clear();
        fenster({}, {});
        QVERIFY(!Modul.Domaene.isEmpty());
    }

    // Answering No must stop the run before its first effect: no protocol window, no log file and
    // no new member in the group.
    void neinAendertNichts()
    {
        frmSammel_Hauptbenutzer* f = fenster({"PC01"}, {"schueler017"});
        m_d->meldungen.antworten = {MB::AntwortNo};
        f->cmdStart_Click();
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{"36|Sicherheitsabfrage|Wollen Sie wirklich die ausgewählten User in die lokalen "
                             "Hauptbenutzergruppen setzen?"});
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
        QVERIFY(!QFile::exists(SammelaenderungLogPfad()));
        QVERIFY(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC01"), QStringLiteral("Hauptbenutzer"))
                    .isEmpty());
    }

    // One workstation off, one without the group, one where a user is a
    // member already; a name with blanks; the log gains lines after the old.
    void dreiWorkstations()
    {
        // Each workstation gets its own cause of failure: PC01 is off, PC02 has lost the group,
        // and on PC03 the first user is a member beforehand. Three users on three workstations
        // make nine pairs: 3 + 3 + 1 = 7 fail and 2 succeed.
        GELINGT(m_d->fs->rechnerOnlineSetzen(QStringLiteral("PC01"), false));
        QVERIFY(m_d->fs->lokaleGruppeEntfernen(QStringLiteral("PC02"), QStringLiteral("Hauptbenutzer")));
        QVERIFY(m_d->fs
                    ->lokaleGruppeAufnehmen(QStringLiteral("PC03"), QStringLiteral("Hauptbenutzer"),
                                            QStringLiteral("SCHULE\\schueler017"))
                    .ok());
        // An old line is put in first, so that a log that is overwritten instead of continued
        // shows up in the comparison.
        m_d->ordner.schreiben(QStringLiteral("Logs/Sammelaenderung.txt"), "alte Zeile\r\n");
        frmSammel_Hauptbenutzer* f =
            fenster({"PC01", "PC02", " PC03 "}, {"schueler017", " anna.b", "jörg.ü"});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();

        QCOMPARE(Spalten(), (QStringList{"Workstation", "User", "Meldung", ""}));
        const QString fehl = QStringLiteral("nicht aufgenommen!");
        // Rows run through all users of one workstation before the next workstation. The first
        // field is "1" for a failure and "2" for a success; the last one holds the reason or
        // "o.k.". The blanks around " PC03 " and " anna.b" are gone here.
        const QList<QStringList> zeilen = {
            {"1", "PC01/Hauptbenutzer", "schueler017", fehl, kNetz},
            {"1", "PC01/Hauptbenutzer", "anna.b", fehl, kNetz},
            {"1", "PC01/Hauptbenutzer", "jörg.ü", fehl, kNetz},
            {"1", "PC02/Hauptbenutzer", "schueler017", fehl, kKeineGruppe},
            {"1", "PC02/Hauptbenutzer", "anna.b", fehl, kKeineGruppe},
            {"1", "PC02/Hauptbenutzer", "jörg.ü", fehl, kKeineGruppe},
            {"1", "PC03/Hauptbenutzer", "schueler017", fehl, kMitglied},
            {"2", "PC03/Hauptbenutzer", "anna.b", "erfolgreich aufgenommen!", "o.k."},
            {"2", "PC03/Hauptbenutzer", "jörg.ü", "erfolgreich aufgenommen!", "o.k."},
        };
        QCOMPARE(Zeilen(), zeilen);
        // The missing group on PC02 is reported once, not once per user, while the error text
        // repeats its reason for all three. The summary gives the sizes of the two lists, 3 and 3,
        // and not the number of successes; the 7 failures stand beside them.
        QCOMPARE(m_d->meldungen.abholen(),
                 (QStringList{
                     "36|Sicherheitsabfrage|Wollen Sie wirklich die ausgewählten User in die lokalen "
                     "Hauptbenutzergruppen setzen?",
                     "0|" + QString::number(Aktionsfehler::GruppeNichtGefunden) + "|" + kKeineGruppe,
                     "16|Fehlerbeschreibung:|" +
                         QStringList{kNetz, kNetz, kNetz, kKeineGruppe, kKeineGruppe, kKeineGruppe, kMitglied}
                             .join("\r\n") +
                         "\r\n",
                     "68|Sammeländerung durchgeführt|3 User auf 3 Workstations in lokale Hauptbenutzergruppe "
                     "gesetzt!\r\n7 Fehler aufgetreten\r\nSoll ich die Sammeländerung schließen?"}));
        // The clock moves on one second per pair, so nine lines run from 08:05:09 to 08:05:17. A
        // failure is logged without its reason. \xf6 and \xfc are ö and ü as single bytes; in
        // UTF-8 each would take two.
        const QByteArray erwartet =
            "alte Zeile\r\n"
            "2025_02_03__08:05:09;PC01/Hauptbenutzer;schueler017;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:10;PC01/Hauptbenutzer;anna.b;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:11;PC01/Hauptbenutzer;j\xf6rg.\xfc;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:12;PC02/Hauptbenutzer;schueler017;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:13;PC02/Hauptbenutzer;anna.b;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:14;PC02/Hauptbenutzer;j\xf6rg.\xfc;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:15;PC03/Hauptbenutzer;schueler017;FEHLER - nicht gesetzt!\r\n"
            "2025_02_03__08:05:16;PC03/Hauptbenutzer;anna.b;erfolgreich aufgenommen!\r\n"
            "2025_02_03__08:05:17;PC03/Hauptbenutzer;j\xf6rg.\xfc;erfolgreich aufgenommen!\r\n";
        QCOMPARE(log(), erwartet);
        QCOMPARE(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC03"), QStringLiteral("Hauptbenutzer")),
                 (QStringList{"SCHULE\\schueler017", "SCHULE\\anna.b", "SCHULE\\jörg.ü"}));
        QVERIFY(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC01"), QStringLiteral("Hauptbenutzer"))
                    .isEmpty());
        // No leaves the window open with its lists, and the flag set.
        QVERIFY(FensterRegister::finden(QStringLiteral("frmSammel_Hauptbenutzer")));
        QCOMPARE(f->lstWorkstations->count(), 3);
        QVERIFY(Modul.UserAuswahlNeu);
    }

    // A workstation with English names: the built-in groups are found by
    // their well-known SIDs, the window still shows its own names.
    void englischeNamen_data()
    {
        QTest::addColumn<bool>("admins");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("englisch");
        QTest::newRow("Hauptbenutzer") << false << "Hauptbenutzer" << "Power Users";
        QTest::newRow("Administratoren") << true << "Administratoren" << "Administrators";
    }
    void englischeNamen()
    {
        QFETCH(bool, admins);
        QFETCH(QString, name);
        QFETCH(QString, englisch);
        // The rename happens before the start, so PC01 no longer has a group under the German
        // name. A lookup by the displayed name would find nothing.
        QVERIFY(m_d->fs->lokaleGruppeUmbenennen(QStringLiteral("PC01"), name, englisch));
        frmSammel_Hauptbenutzer* f = fenster({"PC01"}, {"anna.b"});
        // Both options are set explicitly. With admins true, the first call checks
        // optAdministratoren and the second clears optHauptbenutzer, which is checked when the
        // window opens.
        f->optAdministratoren->setChecked(admins);
        f->optHauptbenutzer->setChecked(!admins);
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.size(), 1);
        // The row keeps the window's own name, for example "PC01/Hauptbenutzer", while the member
        // check below has to ask for "Power Users", the name on the workstation.
        QCOMPARE(z.at(0), (QStringList{"2", "PC01/" + name, "anna.b", "erfolgreich aufgenommen!", "o.k."}));
        QVERIFY(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC01"), englisch)
                    .contains(QStringLiteral("SCHULE\\anna.b")));
    }

    // Covers the second option and the Yes at the end, which closes the window. "niemand" has no
    // account, so one of the two pairs fails and the summary still says 2 users.
    void administratorenUndJaSchliesst()
    {
        frmSammel_Hauptbenutzer* f = fenster({"PC02"}, {"anna.b", "niemand"});
        f->optAdministratoren->setChecked(true);
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortYes};
        f->cmdStart_Click();
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z.at(0),
                 (QStringList{"2", "PC02/Administratoren", "anna.b", "erfolgreich aufgenommen!", "o.k."}));
        // The reason is left out of this comparison; the next check asks merely that there is one,
        // whatever its wording.
        QCOMPARE(z.at(1).mid(0, 4),
                 (QStringList{"1", "PC02/Administratoren", "niemand", "nicht aufgenommen!"}));
        QVERIFY(!z.at(1).at(4).isEmpty());
        const QStringList m = m_d->meldungen.abholen();
        QVERIFY(m.first().contains("in die lokalen Administratorengruppen setzen?"));
        QVERIFY(m.last().startsWith("68|Sammeländerung durchgeführt|2 User auf 1 Workstations in lokale "
                                    "Administratorengruppe gesetzt!\r\n1 Fehler aufgetreten"));
        QVERIFY(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC02"), QStringLiteral("Administratoren"))
                    .contains(QStringLiteral("SCHULE\\anna.b")));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmSammel_Hauptbenutzer")));
    }

    void leereListen_data()
    {
        QTest::addColumn<QStringList>("rechner");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QString>("zusammenfassung");
        QTest::newRow("keine Workstation")
            << QStringList{} << QStringList{"anna.b", "schueler017"} << "2 User auf 0 Workstations";
        QTest::newRow("kein User") << QStringList{"PC01", "PC02"} << QStringList{}
                                   << "0 User auf 2 Workstations";
    }
    // With one list empty there are no pairs: 2 users on 0 workstations give no row and no log
    // line. Exactly two messages remain, the question and the summary, so no error text appears
    // when there are 0 failures.
    void leereListen()
    {
        QFETCH(QStringList, rechner);
        QFETCH(QStringList, user);
        QFETCH(QString, zusammenfassung);
        frmSammel_Hauptbenutzer* f = fenster(rechner, user);
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f->cmdStart_Click();
        QCOMPARE(Spalten(), (QStringList{"Workstation", "User", "Meldung", ""}));
        QVERIFY(Zeilen().isEmpty());
        const QStringList m = m_d->meldungen.abholen();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.last(), "68|Sammeländerung durchgeführt|" + zusammenfassung +
                               " in lokale Hauptbenutzergruppe gesetzt!\r\n0 Fehler aufgetreten\r\n"
                               "Soll ich die Sammeländerung schließen?");
        QVERIFY(log().isEmpty());
    }

    // The log cannot be written: said once, the rest happens as usual.
    void logNichtSchreibbar()
    {
        // A directory is created under the path of the log file itself, so opening that path for
        // writing fails.
        QVERIFY(QDir().mkpath(SammelaenderungLogPfad()));
        frmSammel_Hauptbenutzer* f = fenster({"PC01"}, {"anna.b"});
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();
        const QStringList m = m_d->meldungen.abholen();
        // The warning comes second, straight after the question. The row below must still be a
        // success, as the log does not decide whether the user is added.
        QCOMPARE(m.at(1), "64|Kann Logfile nicht schreiben|Pfad zum Logfile überprüfen!\r\n" +
                              QDir::toNativeSeparators(SammelaenderungLogPfad()));
        QCOMPARE(Zeilen().size(), 1);
        QCOMPARE(Zeilen().first().at(0), QStringLiteral("2"));
        QVERIFY(m_d->fs->lokaleGruppeMitglieder(QStringLiteral("PC01"), QStringLiteral("Hauptbenutzer"))
                    .contains(QStringLiteral("SCHULE\\anna.b")));
    }

    // Names that are no host names never reach the layer; they fail as unreachable.
    void ungueltigeNamen()
    {
        // The shared pointer is kept here so that the record can still be read after the run,
        // while the layer in use is the wrapper.
        auto aufzeichnung = std::make_shared<Aufzeichnung>(*m_d->fs);
        ArbeitsstationenSetzen(aufzeichnung);
        // Four names break the rules in different ways: a leading hyphen, a blank inside, a path
        // part and a quotation mark. PC03 is the valid one and proves that bad names before it do
        // not stop the run.
        frmSammel_Hauptbenutzer* f =
            fenster({"-PC01", "PC01 PC02", "..\\PC01", "PC\"01", "PC03"}, {"anna.b"});
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdStart_Click();
        QCOMPARE(QSet<QString>(aufzeichnung->rechner.cbegin(), aufzeichnung->rechner.cend()),
                 QSet<QString>{"PC03"});
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.size(), 5);
        // One user per workstation gives one row each in list order, so rows 0 to 3 are the
        // invalid names and row 4 is PC03.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(z.at(i).at(4), kNetz);
        QCOMPARE(z.at(4).at(0), QStringLiteral("2"));
    }

    // Without a workstation backend every pair fails visibly.
    void ohneBackend()
    {
        // With the backend taken away, two workstations and two users must give 2 x 2 = 4 failed
        // rows, 4 errors in the summary and no success line in the log.
        ArbeitsstationenSetzen(nullptr);
        frmSammel_Hauptbenutzer* f = fenster({"PC01", "PC02"}, {"anna.b", "schueler017"});
        m_d->meldungen.antworten = {MB::AntwortYes};
        f->cmdStart_Click();
        const QList<QStringList> z = Zeilen();
        QCOMPARE(z.size(), 4);
        for (const QStringList& zeile : z) {
            QCOMPARE(zeile.at(0), QStringLiteral("1"));
            QCOMPARE(zeile.at(3), QStringLiteral("nicht aufgenommen!"));
            QVERIFY(zeile.at(4).contains(QStringLiteral("nicht unterstützt")));
        }
        QVERIFY(m_d->meldungen.abholen().last().contains("4 Fehler aufgetreten"));
        QVERIFY(!log().contains("erfolgreich"));
    }
};

QTEST_MAIN(TstLokalegruppen)
#include "tst_lokalegruppen.moc"
