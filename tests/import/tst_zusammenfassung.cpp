// The summary of the import settings shown before a run: the nine lines for a
// table of settings, lines computed afresh at each showing, and the cancel
// flag after each button and after closing by the frame.
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmZusammenfassungEinstellungenImport.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "support/testdomaene.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using Werte = QVariantMap;

// Sets a value: "Modul.X" a shared value, "t.name" a control of the
// user-import window, any other name a control of frmImport.
void setzen(const QString& name, const QVariant& wert)
{
    // Bound by reference, so that the assignments below reach the shared settings; with a plain
    // auto they would go to a copy and the summary would never see them.
    auto& m = Modul;
    if (name == QLatin1String("Modul.LoginnamenSchema"))
        m.LoginnamenSchema = qint16(wert.toInt());
    else if (name == QLatin1String("Modul.LoginnameIndividuell"))
        m.LoginnameIndividuell = wert.toString();
    else if (name == QLatin1String("Modul.HomesStrukturieren"))
        m.HomesStrukturieren = wert.toBool();
    else if (name == QLatin1String("Modul.KlassenOUAnlegen"))
        m.KlassenOUAnlegen = wert.toBool();
    else if (name == QLatin1String("Modul.KlassengruppeAnlegen"))
        m.KlassengruppeAnlegen = wert.toBool();
    else if (name == QLatin1String("Modul.KlassenverzeichnisAnlegen"))
        m.KlassenverzeichnisAnlegen = wert.toBool();
    else if (name == QLatin1String("Modul.Konfiguration18"))
        m.Konfiguration[18] = wert.toString();
    else {
        // Any name not matched above ends here, so a mistyped "Modul." name is looked up as a
        // control too and fails with that name in the message. The window is taken through Form,
        // the same way the tests reach it, so the value lands in the instance they read.
        QWidget* fenster = &Form<frmImport>();
        QString n = name;
        if (n.startsWith(QLatin1String("t."))) {
            fenster = &Form<frmImportUserText>();
            n = n.mid(2);
        }
        // The lookup goes by objectName. A null result fails with the full name, including a "t."
        // prefix, which tells which window was searched.
        QWidget* w = fenster->findChild<QWidget*>(n);
        QVERIFY2(w, qPrintable(name));
        // The cast to the common base class covers check boxes and radio buttons alike. Checking
        // an auto-exclusive radio button unchecks its siblings, so a row names only the option it
        // wants.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setChecked(wert.toBool());
        else if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setText(wert.toString());
        else if (auto* l = qobject_cast<QListWidget*>(w)) {
            // Cleared first, so that the list holds just the given entries. The empty list from
            // grundwerte() therefore empties it.
            l->clear();
            l->addItems(wert.toStringList());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // On a combo box that is not editable, setCurrentText only selects an entry that
            // exists, so a missing text is added first. Without this the call would change
            // nothing.
            if (c->findText(wert.toString()) < 0)
                c->addItem(wert.toString());
            c->setCurrentText(wert.toString());
        } else
            QFAIL(qPrintable(name));
    }
}

// Every switch off, so that each row names only what it needs.
Werte grundwerte()
{
    // chkAlleWorkstations is the one entry set to true, because its unchecked state is what puts a
    // text into the summary. The "t." entries go to the user-import window. Option buttons, text
    // fields and Modul values are not covered here, so a row that depends on one names it or
    // relies on init().
    return {{QStringLiteral("chkCreateHome"), false},
            {QStringLiteral("chkCreateProfile"), false},
            {QStringLiteral("chkGemeinsamesProfil"), false},
            {QStringLiteral("chkXP"), false},
            {QStringLiteral("chkV2"), false},
            {QStringLiteral("chkV4"), false},
            {QStringLiteral("chkV5"), false},
            {QStringLiteral("chkV6"), false},
            {QStringLiteral("lstExportGruppen"), QStringList()},
            {QStringLiteral("chkPasswort"), false},
            {QStringLiteral("chkDiskquota"), false},
            {QStringLiteral("chkAlleWorkstations"), true},
            {QStringLiteral("chkLoginzeiten"), false},
            {QStringLiteral("t.chkExchange"), false},
            {QStringLiteral("t.chkTerminalserveraktiv"), false}};
}

QString text(const frmZusammenfassungEinstellungenImport& z, const QString& label)
{
    // A missing label gives a marker text and not an empty string, since several rows expect an
    // empty label and would otherwise pass when the label is gone.
    const auto* l = z.findChild<QLabel*>(label);
    return l ? l->text() : QStringLiteral("<fehlt>");
}

const QString kHome = QStringLiteral("\\\\FS01\\Homes\\");
const QString kProfil = QStringLiteral("\\\\FS01\\Profile\\");
const QString kContainer = QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local");

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every test
// function and every data row, so rows start from freshly set up windows. A slot ending in _data
// supplies the rows for the slot of the same name. The rows check the texts of a loaded window
// that is not shown; modalZeigen() is for the tests that need a real modal run.
class TstZusammenfassung : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    // Shows the summary modally; `waehrend` runs while it is shown, then `ende` closes it.
    void modalZeigen(const std::function<void(frmZusammenfassungEinstellungenImport&)>& waehrend,
                     const std::function<void(frmZusammenfassungEinstellungenImport&)>& ende)
    {
        // Fetching the form here loads it if needed; the reference is needed before the showing,
        // as context of the timer and for the callbacks.
        auto& z = Form<frmZusammenfassungEinstellungenImport>();
        bool gelaufen = false;
        // The timer must be started before the modal call, which blocks until the window closes;
        // it fires in the event loop that runs meanwhile. Capturing by reference works because the
        // locals outlive that call.
        QTimer::singleShot(0, &z, [&] {
            QVERIFY(z.isModal());
            QVERIFY(z.isVisible());
            waehrend(z);
            // Set after waehrend has finished and before ende closes the window, so the flag
            // stands for a completed look at the shown window.
            gelaufen = true;
            ende(z);
        });
        z.modalZeigen();
        // Catches a showing that returned without its event loop ever having run the callback; the
        // checks inside the lambda would then have been skipped silently.
        QVERIFY(gelaufen);
        QVERIFY(!z.isVisible());
        // Closing must take the window out of the register as well, not just hide it.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmZusammenfassungEinstellungenImport")));
    }

private slots:
    void init()
    {
        // Comes first, because the paths below are built from the folder this object holds.
        m_dom = std::make_unique<TestDomaene>();
        GeheimnisDateiSetzen(m_dom->ordner.datei(QStringLiteral("geheim/g.ini")));
        // With the directory in place, the missing .dat file checked in fenster() means that
        // nothing was written, not that there was no place to write to.
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        ImportFensterEintragen();
        // Start values for every test. A row may replace them through setzen(), as the rows for
        // txtContainer and txtLoginskript do.
        frmImport& f = Form<frmImport>();
        f.txtHome->setText(kHome);
        f.txtProfil->setText(kProfil);
        f.txtContainer->setText(kContainer);
        f.txtLoginskript->setText(QStringLiteral("schueler.cmd"));
    }

    void cleanup()
    {
        // Windows are unloaded first, while the test domain still exists, and m_dom is released
        // last, so that nothing done on unloading meets a folder that is already gone.
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        GeheimnisDateiSetzen(QString());
        m_dom.reset();
    }

    void zeilen_data()
    {
        // Names and types must match the QFETCH calls in zeilen(), and the order must match the
        // order in which the values are streamed into a row.
        QTest::addColumn<Werte>("werte");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("erwartet");

        // Keeps the streaming order in one place: settings, label to read, expected text. Each row
        // checks a single label.
        const auto zeile = [](const char* name, const Werte& w, const char* label, const QString& erwartet) {
            QTest::newRow(name) << w << QString::fromLatin1(label) << erwartet;
        };
        const QString s = QStringLiteral("Modul.LoginnamenSchema");
        // The rows pick out some schemas; 3 and 5 are checked in jedesZeigenNeu().
        zeile("Schema 1", {{s, 1}}, "lblLoginname", QStringLiteral("Vorname.Nachname"));
        zeile("Schema 2", {{s, 2}}, "lblLoginname", QStringLiteral("Nachname.Vorname"));
        zeile("Schema 7", {{s, 7}}, "lblLoginname", QStringLiteral("KlasseNachnameV"));
        zeile("Schema 10", {{s, 10}}, "lblLoginname", QStringLiteral("NachnameVornameKlasse"));
        zeile("Schema 11", {{s, 11}}, "lblLoginname", QStringLiteral("VNachname"));
        // The individual pattern is shown as typed, with its placeholders not replaced, and marked
        // by the suffix.
        zeile("Schema 12",
              {{s, 12}, {QStringLiteral("Modul.LoginnameIndividuell"), QStringLiteral("[V3].[N*].[K*]-2011")}},
              "lblLoginname", QStringLiteral("[V3].[N*].[K*]-2011 (individuell)"));
        // 0 and 13 lie just outside the tested 1 and 12 and must leave the line empty, not show a
        // neighbour's text.
        zeile("Schema 0", {{s, 0}}, "lblLoginname", QString());
        zeile("Schema 13", {{s, 13}}, "lblLoginname", QString());

        const QString ch = QStringLiteral("chkCreateHome");
        const QString hs = QStringLiteral("Modul.HomesStrukturieren");
        zeile("Home", {{ch, true}}, "lblHome", kHome + QStringLiteral("%Username%"));
        // Structuring by class puts one more level before the user:
        // \\FS01\Homes\%Klasse%\%Username%.
        zeile("Home mit Klassen", {{ch, true}, {hs, true}}, "lblHome", kHome + QStringLiteral("%Klasse%\\%Username%"));
        // The class switch alone has no effect on this line; chkCreateHome decides whether a path
        // appears.
        zeile("ohne Home", {{hs, true}}, "lblHome", QStringLiteral("ohne serverbasiertes Homeverzeichnis"));

        const QString cp = QStringLiteral("chkCreateProfile");
        const QString gp = QStringLiteral("chkGemeinsamesProfil");
        // The shared profile shows the bare path with no user or class part, so the text follows
        // directly after the closing backslash.
        const QString gemeinsam = kProfil + QStringLiteral(" (Gemeinsames Profil - wird nur eingetragen)");
        zeile("Profil", {{cp, true}}, "lblProfil", kProfil + QStringLiteral("%Username%"));
        zeile("Profil mit Klassen", {{cp, true}, {hs, true}}, "lblProfil",
              kProfil + QStringLiteral("%Klasse%\\%Username%"));
        // With several versions checked only one is named: V6 here over V2, and V4 over XP in the
        // next row.
        zeile("Profil V2 und V6",
              {{cp, true}, {hs, true}, {QStringLiteral("chkV2"), true}, {QStringLiteral("chkV6"), true}},
              "lblProfil", kProfil + QStringLiteral("%Klasse%\\%Username% (inkl. .V6)"));
        zeile("Profil XP und V4",
              {{cp, true}, {hs, true}, {QStringLiteral("chkXP"), true}, {QStringLiteral("chkV4"), true}},
              "lblProfil", kProfil + QStringLiteral("%Klasse%\\%Username% (inkl. .V4)"));
        zeile("Profil XP", {{cp, true}, {hs, true}, {QStringLiteral("chkXP"), true}}, "lblProfil",
              kProfil + QStringLiteral("%Klasse%\\%Username% (XP)"));
        // Without the class structure the version is not mentioned, although chkV6 is on.
        zeile("Versionen ohne Klassen", {{cp, true}, {QStringLiteral("chkV6"), true}}, "lblProfil",
              kProfil + QStringLiteral("%Username%"));
        // The shared profile wins over the personal one when both are on, and the next row shows
        // that it does not need chkCreateProfile.
        zeile("gemeinsames Profil", {{cp, true}, {gp, true}, {hs, true}}, "lblProfil", gemeinsam);
        zeile("gemeinsames Profil eingetragen", {{gp, true}}, "lblProfil", gemeinsam);
        zeile("ohne Profil", {{hs, true}}, "lblProfil", QStringLiteral("ohne serverbasiertes Profilverzeichnis"));

        zeile("OU", {}, "lblOU", kContainer);
        zeile("OU je Klasse", {{QStringLiteral("Modul.KlassenOUAnlegen"), true}}, "lblOU",
              QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local"));
        // With the prefix in lower case the row expects the container unchanged, even though class
        // OUs are switched on.
        zeile("OU klein geschrieben",
              {{QStringLiteral("Modul.KlassenOUAnlegen"), true},
               {QStringLiteral("txtContainer"), QStringLiteral("ldap://OU=Schueler,DC=schule,DC=local")}},
              "lblOU", QStringLiteral("ldap://OU=Schueler,DC=schule,DC=local"));

        zeile("Loginskript", {}, "lblLoginskript", QStringLiteral("schueler.cmd"));
        zeile("kein Loginskript", {{QStringLiteral("txtLoginskript"), QString()}}, "lblLoginskript",
              QStringLiteral("kein Loginskript"));

        const QString eg = QStringLiteral("lstExportGruppen");
        const QStringList abc = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const QString kg = QStringLiteral("Modul.KlassengruppeAnlegen");
        // The order is reversed and every entry is followed by a separator, the last one too.
        // Putting each entry in front gives "A | ", then "B | A | ", then "C | B | A | ".
        zeile("Gruppen", {{eg, abc}}, "lblGruppen", QStringLiteral("C | B | A | "));
        // The class group stands before all listed groups, and as the next row shows it also
        // appears when the list is empty.
        zeile("Gruppen und Klassengruppen", {{eg, abc}, {kg, true}}, "lblGruppen",
              QStringLiteral("%Klassengruppe% | C | B | A | "));
        zeile("nur Klassengruppen", {{kg, true}}, "lblGruppen", QStringLiteral("%Klassengruppe% | "));
        zeile("keine Gruppen", {}, "lblGruppen", QString());

        zeile("Tauschverzeichnis",
              {{QStringLiteral("Modul.KlassenverzeichnisAnlegen"), true},
               {QStringLiteral("Modul.Konfiguration18"), QStringLiteral("\\\\FS01\\Klassen")}},
              "lblTausch", QStringLiteral("JA - werden angelegt in \\\\FS01\\Klassen"));
        // A configured path alone is not enough; the switch decides, and the path is then not
        // shown.
        zeile("ohne Tauschverzeichnis", {{QStringLiteral("Modul.Konfiguration18"), QStringLiteral("\\\\FS01\\K")}},
              "lblTausch", QStringLiteral("OHNE"));

        const QString pw = QStringLiteral("chkPasswort");
        const QString tz = QStringLiteral("txtZeichen");
        // Spaces at both ends are dropped while the inner one stays: "  Start 2024 " becomes
        // "Start 2024".
        zeile("festes Passwort",
              {{pw, true}, {QStringLiteral("optFest"), true}, {QStringLiteral("txtPasswort"), QStringLiteral("  Start 2024 ")}},
              "lblPasswort", QStringLiteral("Start 2024 (festes Passwort für alle)"));
        zeile("Geburtsdatum", {{pw, true}, {QStringLiteral("optGeburtsdatum"), true}}, "lblPasswort",
              QStringLiteral("Geburtsdatum (aus Importdatei)"));
        zeile("alphanumerisch", {{pw, true}, {QStringLiteral("optAlpha"), true}, {tz, QStringLiteral("8")}},
              "lblPasswort", QStringLiteral("8 Zeichen - generiert von Kavrilon (alphanumerisch)"));
        // The length is shown as a number and not as typed, so " 06 " becomes 6.
        zeile("nur Zahlen", {{pw, true}, {QStringLiteral("optZahlen"), true}, {tz, QStringLiteral(" 06 ")}},
              "lblPasswort", QStringLiteral("6 Zeichen - generiert von Kavrilon (nur Zahlen)"));
        // A negative number is passed through with its sign; only the conversion is tested, no
        // range.
        zeile("nur Buchstaben negativ",
              {{pw, true}, {QStringLiteral("optBuchstaben"), true}, {tz, QStringLiteral("-3")}}, "lblPasswort",
              QStringLiteral("-3 Zeichen - generiert von Kavrilon (nur Buchstaben)"));
        // Text that is no number counts as 0 and raises no error.
        zeile("keine Zahl", {{pw, true}, {QStringLiteral("optAlpha"), true}, {tz, QStringLiteral("acht")}},
              "lblPasswort", QStringLiteral("0 Zeichen - generiert von Kavrilon (alphanumerisch)"));
        // 70000 lies above 32767, the largest signed 16-bit value. The row expects 0, not the 4464
        // that cutting down to 16 bits would give (70000 - 65536).
        zeile("zu groß", {{pw, true}, {QStringLiteral("optZahlen"), true}, {tz, QStringLiteral("70000")}},
              "lblPasswort", QStringLiteral("0 Zeichen - generiert von Kavrilon (nur Zahlen)"));
        zeile("komplex",
              {{pw, true},
               {QStringLiteral("optKomplex"), true},
               {tz, QStringLiteral("10")},
               {QStringLiteral("txtSonderzeichen"), QStringLiteral("#!+-")}},
              "lblPasswort", QStringLiteral("10 Zeichen - generiert von Kavrilon (Komplex mit #!+-)"));
        // chkPasswort governs the whole line: without it the chosen option and the entered
        // password must not appear.
        zeile("ohne Passwortregel",
              {{QStringLiteral("optFest"), true}, {QStringLiteral("txtPasswort"), QStringLiteral("Start2024")}},
              "lblPasswort", QString());

        const QString dq = QStringLiteral("chkDiskquota");
        // Base for the rows below. The amount and the drive come from separate controls and meet
        // in one text, "500 MB auf D:".
        const Werte quota = {{dq, true},
                             {QStringLiteral("txtKontingent"), QStringLiteral("500")},
                             {QStringLiteral("Drive1"), QStringLiteral("D:")}};
        // A copy that grows from row to row; each row stores the state at the time of its call, so
        // later inserts do not alter earlier rows.
        Werte w = quota;
        w.insert(QStringLiteral("chkLoginzeiten"), true);
        zeile("Quota und Anmeldezeit", w, "lblSonstiges",
              QStringLiteral("Anmeldezeit eingeschränkt | Diskquota (500 MB auf D:) | "));
        // Switched off to gain an entry: the restriction is reported when not all workstations are
        // allowed.
        w.insert(QStringLiteral("chkAlleWorkstations"), false);
        w.insert(QStringLiteral("t.chkExchange"), true);
        w.insert(QStringLiteral("t.chkTerminalserveraktiv"), true);
        // The expected order is fixed by the summary and not by the order of the inserts: the
        // terminal server was added last and stands first.
        zeile("alles", w, "lblSonstiges",
              QStringLiteral("Terminalserver (ja) | Exchangekonto (ja) | Anmeldezeit eingeschränkt | "
                             "Nur bestimmte Workstations | Diskquota (500 MB auf D:) | "));
        zeile("nur Workstations", {{QStringLiteral("chkAlleWorkstations"), false}}, "lblSonstiges",
              QStringLiteral("Nur bestimmte Workstations | "));
        zeile("nichts Sonstiges", {}, "lblSonstiges", QString());
    }

    void zeilen()
    {
        QFETCH(Werte, werte);
        QFETCH(QString, label);
        QFETCH(QString, erwartet);
        Werte alle = grundwerte();
        // On equal keys the row's value replaces the base value, so the base has to be filled in
        // first.
        alle.insert(werte);
        // The map runs in key order, not in the order written in the row, so no row may rely on
        // one setting being made before another.
        for (auto it = alle.cbegin(); it != alle.cend(); ++it)
            setzen(it.key(), it.value());
        // Fetched only after all settings are made, since loading computes the lines. The window
        // is not shown here.
        const auto& z = Form<frmZusammenfassungEinstellungenImport>();
        QCOMPARE(text(z, label), erwartet);
        // The summary changes no setting.
        QCOMPARE(Form<frmImport>().txtContainer->text(),
                 alle.value(QStringLiteral("txtContainer"), kContainer).toString());
    }

    void fenster()
    {
        // The texts are compared exactly, including the leading space of one button and the
        // trailing space of the other.
        const auto& z = Form<frmZusammenfassungEinstellungenImport>();
        QCOMPARE(z.windowTitle(), QStringLiteral("Zusammenfassung"));
        QCOMPARE(z.cmdCancel->text(), QStringLiteral(" Zurück"));
        QCOMPARE(z.cmdWeiter->text(), QStringLiteral("Weiter mit diesen Einstellungen "));
        QStringList texte;
        // Gathers the texts of all labels, so the captions are found without knowing their object
        // names; their order is not checked.
        for (const QLabel* l : z.findChildren<QLabel*>())
            texte << l->text();
        for (const char* t : {"Zusammenfassung der", "Import-Einstellungen", "Loginname:", "Homedirectory:",
                              "Profildirectory:", "OU:", "Gruppen:", "Passwort:", "Loginskript:",
                              "Tauschverzeichnis:", "Sonstiges:"})
            QVERIFY2(texte.contains(QLatin1String(t)), t);
        // No window state is written.
        FensterRegister::entladen(QStringLiteral("frmZusammenfassungEinstellungenImport"));
        // Checked after unloading, so that a state file written at that moment would be noticed
        // too.
        QVERIFY(!QFile::exists(m_dom->ordner.datei(
            QStringLiteral("Config/Forms/frmZusammenfassungEinstellungenImport.dat"))));
    }

    void gruppenLetzteAktuell()
    {
        frmImport& f = Form<frmImport>();
        setzen(QStringLiteral("lstExportGruppen"),
               QStringList{QStringLiteral("Schueler"), QStringLiteral("Internet"), QStringLiteral("WLAN")});
        // Starts on the first row, so that ending on row 2 proves that computing the summary moved
        // the selection to the last of the three entries.
        f.lstExportGruppen->setCurrentRow(0);
        // The result is not needed; loading the window is enough to compute the lines and walk the
        // group list.
        Form<frmZusammenfassungEinstellungenImport>();
        QCOMPARE(f.lstExportGruppen->currentRow(), 2);
        QCOMPARE(f.lstExportGruppen->count(), 3);
    }

    void festesPasswortNieImLog()
    {
        // Emptied first, so that what the log holds at the end comes from the steps below.
        DebuglogLeeren();
        setzen(QStringLiteral("chkPasswort"), true);
        setzen(QStringLiteral("optFest"), true);
        setzen(QStringLiteral("txtPasswort"), QStringLiteral("Geheim#2024"));
        const auto& z = Form<frmZusammenfassungEinstellungenImport>();
        // Shows that the password really went through the summary; without this the log check
        // could pass simply because it was never used.
        QCOMPARE(z.lblPasswort->text(), QStringLiteral("Geheim#2024 (festes Passwort für alle)"));
        QVERIFY(!DebuglogText().contains(QLatin1String("Geheim#2024")));
    }

    void abbruch_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("vorher");
        QTest::addColumn<bool>("nachher");
        // For both buttons the flag starts at the opposite of the expected value, so a button that
        // leaves it alone fails the row.
        QTest::newRow("Weiter") << QStringLiteral("cmdWeiter") << true << false;
        QTest::newRow("Zurück") << QStringLiteral("cmdCancel") << false << true;
        // Closing by the frame must keep the flag, which takes both start values to prove; a fixed
        // value would pass only one of the two rows.
        QTest::newRow("Rahmen, vorher nein") << QStringLiteral("Rahmen") << false << false;
        QTest::newRow("Rahmen, vorher ja") << QStringLiteral("Rahmen") << true << true;
        QTest::newRow("Escape") << QStringLiteral("Escape") << false << false;
    }

    void abbruch()
    {
        QFETCH(QString, weg);
        QFETCH(bool, vorher);
        QFETCH(bool, nachher);
        // Set before the showing, so that a reset on opening the window would show up in the frame
        // rows as well.
        Modul.AbbruchGewuenscht = vorher;
        // Nothing is done while the window is shown; only the way it closes matters here.
        modalZeigen([](frmZusammenfassungEinstellungenImport&) {},
                    [&weg](frmZusammenfassungEinstellungenImport& z) {
                        // The frame is played by close() and Escape by a real key event. Any other
                        // value of weg is taken as the object name of the button to click, so the
                        // data rows must use the exact names.
                        if (weg == QLatin1String("Rahmen"))
                            z.close();
                        else if (weg == QLatin1String("Escape"))
                            QTest::keyClick(&z, Qt::Key_Escape);
                        else
                            z.findChild<QPushButton*>(weg)->click();
                    });
        QCOMPARE(Modul.AbbruchGewuenscht, nachher);
    }

    void jedesZeigenNeu()
    {
        // Loaded before (a control was read), then changed, then shown: the showing recomputes.
        Modul.LoginnamenSchema = 1;
        // Reading the label loads the window while schema 1 is set, so the showing below meets a
        // window whose lines are already filled.
        QCOMPARE(Form<frmZusammenfassungEinstellungenImport>().lblLoginname->text(),
                 QStringLiteral("Vorname.Nachname"));
        // Changed while the window is loaded but not shown; a summary computed only on loading
        // would still say "Vorname.Nachname".
        Modul.LoginnamenSchema = 3;
        QString gesehen;
        // The text is copied during the showing, because the window is unregistered once it has
        // closed.
        modalZeigen([&gesehen](frmZusammenfassungEinstellungenImport& z) { gesehen = z.lblLoginname->text(); },
                    [](frmZusammenfassungEinstellungenImport& z) { z.cmdWeiter->click(); });
        QCOMPARE(gesehen, QStringLiteral("VornameNachname"));
        Modul.LoginnamenSchema = 5;
        // Second showing after a close, this time ended by the other button, so that neither way
        // out leaves an old text behind.
        modalZeigen([&gesehen](frmZusammenfassungEinstellungenImport& z) { gesehen = z.lblLoginname->text(); },
                    [](frmZusammenfassungEinstellungenImport& z) { z.cmdCancel->click(); });
        QCOMPARE(gesehen, QStringLiteral("VornameN"));
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstZusammenfassung)
#include "tst_zusammenfassung.moc"
