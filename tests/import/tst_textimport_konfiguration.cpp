// The user-import window's configuration files and options: loading a saved
// configuration into both import windows, the generated login list of today,
// and the Exchange, terminal-server, container and back controls.
#include "hlp_importdomaene.h"

#include "app/fensterarten.h"
#include "app/frmDirectoryAuswahl.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/autogenerierungsliste.h"
#include "import/frmFeldzuordnungSpeichern.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "import/importkonfiguration.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The heading row plus three pupils, in four columns. The grids checked below therefore have five
// columns, one leading and four from the file, and four rows. The umlauts make the ANSI encoding
// matter.
const QString kKlasse = QStringLiteral("Login;Nachname;Vorname;Klasse\r\n"
                                       "lmueller;Müller;Lena;7a\r\n"
                                       "eoezdemir;Özdemir;Emre;7a\r\n"
                                       "jschaefer;Schäfer;Jonas;7b\r\n");

// Lines 23 to 69 of the import settings window as its record stores them.
QMap<int, QString> einstellungen(const frmImport& f)
{
    QMap<int, QString> z;
    // An entry whose value cannot be read stays in the map under a marker, so two snapshots cover
    // the same line numbers and a control that is not found shows up as a difference instead of
    // dropping out.
    for (const ImportZeile& e : ImportDatensatz())
        if (e.zeile >= 23 && e.zeile <= 69)
            z.insert(e.zeile, ImportWertLesen(&f, e).value_or(QStringLiteral("<fehlt>")));
    return z;
}

QString kopf(const QTableWidget* g, int spalte)
{
    // Columns count from 1 here and from 0 in Qt, so 2 asks for section 1, which shows the file's
    // first column. A section without a header item gives an empty text instead of a null access.
    const QTableWidgetItem* k = g->horizontalHeaderItem(spalte - 1);
    return k ? k->text() : QString();
}

} // namespace

// Drives the real windows against a test domain that answers file dialogs and message boxes from
// prepared lists and records what was shown. Settings, field assignment and the loaded flag live
// in the global Modul, so a test that checks for change or for no change first gives them values
// of its own.
class TstTextimportKonfiguration : public QObject {
    Q_OBJECT

    std::unique_ptr<ImportDomaene> m_dom;

    QString pfad(const QString& relativ) const { return m_dom->pfad(relativ); }

    // Opens the import window on a class list as the settings window's start does.
    frmImportUserText* oeffnen(const QString& relativ = QStringLiteral("Import/klasse7.csv"))
    {
        // The list is written once per folder. A second opening within one test reads the same
        // file, and a test may put its own content there beforehand.
        if (!QFileInfo::exists(pfad(relativ)))
            m_dom->ordner.schreiben(relativ, AnsiKodieren(kKlasse));
        // The path has to be in place before the window is shown, because the window takes the
        // file to read from Modul and not from a parameter.
        Modul.Importdatei = pfad(relativ);
        FensterZeigen(QStringLiteral("frmImportUserText"));
        // Null when the window is not registered or is of another type, which is why the tests
        // check the result before using it.
        return qobject_cast<frmImportUserText*>(FensterRegister::finden(QStringLiteral("frmImportUserText")));
    }

    // A configuration file of `anzahl` lines: line n is "w<n>" unless given.
    void konfigurationSchreiben(const QString& relativ, const QMap<int, QString>& zeilen,
                                const QString& kopfzeile = QStringLiteral(
                                    "Import Konfigurationsdatei Kavrilon 2023 gespeichert am 01.09.2024 08:00:00"),
                                int anzahl = KonfigurationZeilen)
    {
        QStringList z{kopfzeile};
        // The filler carries its own line number, so a load that shifts lines by one gives w41
        // where w42 is expected and cannot pass unnoticed.
        for (int n = 2; n <= anzahl; ++n)
            z << zeilen.value(n, QStringLiteral("w%1").arg(n));
        QDir().mkpath(QFileInfo(pfad(relativ)).absolutePath());
        QVERIFY(AnsiDateiSchreiben(pfad(relativ), z));
    }

    // Lines that a well-formed configuration for the class list holds.
    static QMap<int, QString> gueltigeZeilen()
    {
        // The keys are the file's line numbers counted from 1, the same numbers that index
        // Modul.Konfiguration after a load.
        QMap<int, QString> z;
        z[2] = QStringLiteral(";");
        z[3] = QStringLiteral("1");
        z[4] = QStringLiteral("False");
        z[5] = QStringLiteral("True");
        z[6] = QStringLiteral("49");
        // Position n holds the file column of field n, and 0 means not assigned. Here the login
        // comes from column 1, the surname (position 3) from 2, the first name (4) from 3 and the
        // class (6) from 4. Six entries and 43 zeros make 49 positions.
        z[7] = QStringLiteral("4");
        z[8] = QStringLiteral("1;0;2;3;0;4;") + QStringLiteral("0;").repeated(43);
        z[9] = QStringLiteral("%Vorname% %Nachname%");
        // Set empty on purpose: the filler w86 would otherwise be taken for a workstation name
        // when the settings are loaded.
        z[86] = QString();
        return z;
    }

    void laden(frmImportUserText& t, const QString& relativ, QList<int> antworten)
    {
        // Both answer lists have to be filled before the click, since the file dialog and the
        // questions are run through inside it. The lists are replaced, so answers left from an
        // earlier step do not carry over.
        m_dom->dialoge.antworten = {pfad(relativ)};
        m_dom->meldungen.antworten = std::move(antworten);
        t.cmdLaden->click();
    }

    QStringList meldungstexte() const { return m_dom->meldungen.texte(); }

private slots:
    void init()
    {
        // A new domain for each test function and data row, so files, recorded messages and
        // prepared answers start afresh.
        m_dom = std::make_unique<ImportDomaene>(QStringLiteral("GYMNORD"));
        auto& m = Modul;
        // The profile path that gemeinsamesProfil expects back in the text field when the shared
        // profile is switched on.
        m.TerminalserverPfadProfile = QStringLiteral("\\\\TS01\\Profile\\");
        // The container chooser is opened by its name, so its type has to be registered before the
        // container test clicks the button.
        FensterartEintragen<frmDirectoryAuswahl>();
        m.Konfiguration[3] = QStringLiteral("1");
        m.Konfiguration[90] = QStringLiteral("0");
    }

    // Qt calls this after a failed test as well, so the domain is taken down before the next init
    // builds another.
    void cleanup() { m_dom.reset(); }

    // ------------------------------------------------------------ loading

    // Saved through the save dialog, loaded back: Yes takes everything into
    // both windows, No only the reading options and the field assignment.
    void rundreise_data()
    {
        QTest::addColumn<bool>("alles");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void rundreise()
    {
        QFETCH(bool, alles);
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        frmImport& f = Form<frmImport>();
        // From here to the workstation list the settings window gets values that the second half
        // of the test replaces with different ones, so that a value coming back can be told from
        // one that was never changed.
        f.txtContainer->setText(QStringLiteral("LDAP://OU=7a,OU=Schueler,DC=gym-nord,DC=local"));
        f.txtHome->setText(QStringLiteral("\\\\FS01\\Homes\\Schueler\\"));
        f.optNormalShare->setChecked(true);
        f.chkDiskquota->setChecked(true);
        f.txtKontingent->setText(QStringLiteral("500"));
        f.txtLoginskript->setText(QStringLiteral("schueler.cmd"));
        f.lstZugriffGruppen->clear();
        f.lstZugriffGruppen->addItems({QStringLiteral("Lehrkräfte\\Read"), QStringLiteral("Administratoren\\Full")});
        f.chkAlleWorkstations->setChecked(false);
        f.lstWorkstations->clear();
        f.lstWorkstations->addItems({QStringLiteral("PC-R101"), QStringLiteral("PC-R102")});
        // Taken after the last change to the settings window, so it is the state the saved file
        // has to reproduce.
        const QMap<int, QString> gespeichert = einstellungen(f);
        t->txtAnzeigename->setText(QStringLiteral("%Vorname% %Nachname%"));
        t->optExistierendeUpdaten->setChecked(true);
        const char* felder[] = {"Loginname", "Nachname", "Vorname", "Klasse/Gruppe"};
        // c counts grid columns from 1 and column 1 carries no field. For c = 5 the Qt column is 4
        // and the name is felder[3], the class.
        for (int c = 2; c <= 5; ++c) {
            t->Grid1->item(0, c - 1)->setText(QString::fromUtf8(felder[c - 2]));
            // Setting the item's text from code is not an edit by the user, so the handler that
            // ends an assignment is called directly, with the column counted from 1.
            t->Grid1_ZuweisungBeendet(c, QString::fromUtf8(felder[c - 2]));
        }
        // Index 0 stays unused so that the indexes match the field positions 1 to 50.
        std::array<qint16, 51> zuordnung{};
        for (int i = 1; i <= 50; ++i)
            zuordnung[std::size_t(i)] = Modul.Feldzuordnungen[std::size_t(i)].Spalte;
        // Assignments count the file's columns, one less than the grid's: the login in grid column
        // 2 is stored as 1, the class in grid column 5 as 4.
        QCOMPARE(zuordnung[1], qint16(1));
        QCOMPARE(zuordnung[6], qint16(4));

        // Save with every setting.
        t->cmdSpeichern->click();
        auto* dialog = static_cast<frmFeldzuordnungSpeichern*>(
            FensterRegister::finden(QStringLiteral("frmFeldzuordnungSpeichern")));
        // The static_cast keeps a null pointer null, so this check also covers a dialog that did
        // not open.
        QVERIFY(dialog);
        m_dom->dialoge.antworten = {pfad(QStringLiteral("Config/klasse7.cfg"))};
        m_dom->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        dialog->cmdSpeichern->click();
        QCOMPARE(m_dom->meldungen.gezeigt.last().text, QStringLiteral("Konfiguration erfolgreich gespeichert!"));
        // The windows are unloaded, so the pointers and references from the first half must not be
        // used after this. t is assigned again and the settings window is fetched anew as f2.
        FensterRegister::alleEntladen();

        // A fresh window and other settings.
        t = oeffnen();
        QVERIFY(t);
        // Shows that reopening starts without an assignment, so the columns compared at the end
        // can come only from the loaded file.
        QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(0));
        frmImport& f2 = Form<frmImport>();
        f2.txtContainer->setText(QStringLiteral("LDAP://CN=Users,DC=gym-nord,DC=local"));
        f2.txtHome->setText(QStringLiteral("\\\\DC01\\Anders\\"));
        f2.optHiddenShare->setChecked(true);
        f2.chkDiskquota->setChecked(false);
        f2.txtLoginskript->setText(QStringLiteral("anders.cmd"));
        f2.lstZugriffGruppen->clear();
        f2.chkAlleWorkstations->setChecked(true);
        f2.lstWorkstations->clear();
        t->txtAnzeigename->setText(QStringLiteral("%Loginname%"));
        t->optLaufendeNummer->setChecked(true);
        t->optKomma->setChecked(true);
        t->chkFeldnamen->setChecked(false);
        const QMap<int, QString> anders = einstellungen(f2);
        // Without this difference the two snapshots could not tell Yes from No, and both branches
        // below would pass whatever the load did.
        QVERIFY(anders != gespeichert);
        // Cleared so that the value checked at the end is set by this load.
        Modul.KonfigurationGeladen = false;
        // The messages of the save are dropped, so the first entry and entry 1 below are the
        // load's question and its closing note.
        m_dom->meldungen.gezeigt.clear();

        laden(*t, QStringLiteral("Config/klasse7.cfg"), {alles ? MB::AntwortYes : MB::AntwortNo});

        QCOMPARE(m_dom->dialoge.titel.last(), QStringLiteral("Konfigurationsdatei laden"));
        const auto& frage = m_dom->meldungen.gezeigt.first();
        QCOMPARE(frage.text, QStringLiteral("Alle Importeinstellungen der Konfigurationsdatei übernehmen?\r\n\r\n"
                                            "JA -> es werden Feldzuordnung und Importeinstellungen übernommen\r\n"
                                            "NEIN -> es wird nur die Feldzuordnung übernommen"));
        QCOMPARE(frage.stil, 36);
        QCOMPARE(frage.titel, QStringLiteral("Importeinstellungen aus Datei übernehmen"));
        // Entry 1 is the note that follows the question. Its text depends on the answer, so it
        // also shows which branch the window took.
        const auto& danach = m_dom->meldungen.gezeigt.at(1);
        if (alles) {
            QCOMPARE(danach.text, QStringLiteral("Importeinstellungen im Formular Import wurden geändert - bitte überprüfen"));
            QCOMPARE(danach.stil, 64);
            QCOMPARE(danach.titel, QStringLiteral("Einstellungen aus Konfigurationsdatei übernommen"));
            QCOMPARE(einstellungen(f2), gespeichert);
            QCOMPARE(Eintraege(f2.lstWorkstations), (QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-R102")}));
            QVERIFY(!f2.chkAlleWorkstations->isChecked());
            QCOMPARE(t->txtAnzeigename->text(), QStringLiteral("%Vorname% %Nachname%"));
            QCOMPARE(Modul.AnzeigenameMuster, QStringLiteral("%Vorname% %Nachname%"));
            QVERIFY(t->optExistierendeUpdaten->isChecked());
        } else {
            QCOMPARE(danach.text, QStringLiteral("Einstellungen aus dem Importformular wurden beibehalten!"));
            QCOMPARE(danach.stil, 0);
            QCOMPARE(danach.titel, QString());
            // After No the window still shows the values typed in before the load, although the
            // file's lines have reached the configuration array.
            QCOMPARE(einstellungen(f2), anders);
            QVERIFY(f2.chkAlleWorkstations->isChecked());
            QCOMPARE(t->txtAnzeigename->text(), QStringLiteral("%Loginname%"));
            QVERIFY(t->optLaufendeNummer->isChecked());
            // The array holds every loaded line all the same.
            QCOMPARE(Modul.Konfiguration[23], gespeichert.value(23));
        }
        // Both ways: the reading options, the assignment and the marks.
        QVERIFY(t->optStrichpunkt->isChecked());
        QCOMPARE(t->txtTrennzeichen->text(), QStringLiteral(";"));
        QVERIFY(t->chkFeldnamen->isChecked());
        // Positions without a column are compared too, so a load that assigned an extra field
        // would fail here.
        for (int i = 1; i <= 50; ++i)
            QCOMPARE(Modul.Feldzuordnungen[std::size_t(i)].Spalte, zuordnung[std::size_t(i)]);
        // One leading column and the four of the class list. The first row shows the assigned
        // field names, which leaves three rows for the three pupils.
        QCOMPARE(t->Grid1->columnCount(), 5);
        QCOMPARE(t->Grid1->rowCount(), 4);
        for (int c = 2; c <= 5; ++c) {
            QCOMPARE(kopf(t->Grid1, c), QString::fromUtf8(felder[c - 2]));
            QCOMPARE(t->Grid1->item(0, c - 1)->text(), QString::fromUtf8(felder[c - 2]));
            // The row below the field names carries the colour that marks an assigned column. The
            // load has to set it just as an assignment by hand does.
            QCOMPARE(t->Grid1->item(1, c - 1)->background().color(), QColor(143, 181, 105));
        }
        QVERIFY(Modul.KonfigurationGeladen);
    }

    void kleinerKopfAbgelehnt()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        konfigurationSchreiben(QStringLiteral("Config/klein.cfg"), gueltigeZeilen(),
                               QStringLiteral("Import konfigurationsdatei Kavrilon 2023"));
        // A column no default would give, and a flag already set: the refused load has to keep the
        // first and clear the second.
        Modul.Feldzuordnungen[3].Spalte = 2;
        Modul.KonfigurationGeladen = true;
        // A copy of the whole array, not a reference, so the comparison after the load covers each
        // line.
        const auto vorher = Modul.Konfiguration;
        const QString kopf2 = kopf(t->Grid1, 3);

        laden(*t, QStringLiteral("Config/klein.cfg"), {});

        // One message in all means that the header is checked before the question about taking
        // over the settings is asked.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().text, QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 16);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Abbruch"));
        QVERIFY(!Modul.KonfigurationGeladen);
        QVERIFY(Modul.Konfiguration == vorher);
        QCOMPARE(Modul.Feldzuordnungen[3].Spalte, qint16(2));
        QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(0));
        // The grid is left alone as well: the header text is the one read before the load.
        QCOMPARE(kopf(t->Grid1, 3), kopf2);
        QVERIFY(t->optStrichpunkt->isChecked());
    }

    void nichtsGewaehlt()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        const auto vorher = Modul.Konfiguration;
        // An empty name is the answer of a dialog closed without a choice. The helper laden is not
        // used because it prepares a path.
        m_dom->dialoge.antworten = {QString()};
        t->cmdLaden->click();
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QVERIFY(Modul.Konfiguration == vorher);
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    // "3;1;0;2;" assigns login, password and first name, clears the surname
    // and position 5, and leaves the positions after it alone.
    void eintrag8Beispiel()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        auto z = gueltigeZeilen();
        // Split at the semicolons this gives 3, 1, 0, 2 and an empty fifth piece. The empty piece
        // counts as 0 and clears position 5, while position 6 has no piece and keeps its value.
        z[8] = QStringLiteral("3;1;0;2;");
        konfigurationSchreiben(QStringLiteral("Config/kurz.cfg"), z);
        // Positions 3, 5 and 6 start with a column, so clearing one and leaving one alone give
        // different results.
        Modul.Feldzuordnungen[3].Spalte = 4;
        Modul.Feldzuordnungen[5].Spalte = 4;
        Modul.Feldzuordnungen[6].Spalte = 4;

        laden(*t, QStringLiteral("Config/kurz.cfg"), {MB::AntwortNo});

        const auto& fz = Modul.Feldzuordnungen;
        QCOMPARE(fz[1].Spalte, qint16(3));
        QCOMPARE(fz[2].Spalte, qint16(1));
        QCOMPARE(fz[3].Spalte, qint16(0));
        QCOMPARE(fz[4].Spalte, qint16(2));
        QCOMPARE(fz[5].Spalte, qint16(0));
        QCOMPARE(fz[6].Spalte, qint16(4));
        // File column 3 is grid column 4, hence the login there. The password in file column 1 is
        // found in grid column 2.
        QCOMPARE(kopf(t->Grid1, 4), QStringLiteral("Loginname"));
        QCOMPARE(kopf(t->Grid1, 2), QStringLiteral("Passwort"));
        QCOMPARE(kopf(t->Grid1, 3), QStringLiteral("Vorname"));
        // Position 6 was set without touching the grid, so this header shows that the load labels
        // the columns from the whole assignment, including the parts the file did not mention.
        QCOMPARE(kopf(t->Grid1, 5), QStringLiteral("Klasse/Gruppe"));
        QVERIFY(Modul.KonfigurationGeladen);
    }

    // A column the file does not have leaves the configuration not loaded.
    void spalteFehltImRaster()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        auto z = gueltigeZeilen();
        // The class is assigned to column 9, but the list has four, so there is no grid column for
        // it to label.
        z[8] = QStringLiteral("1;0;2;3;0;9;");
        konfigurationSchreiben(QStringLiteral("Config/breit.cfg"), z);
        laden(*t, QStringLiteral("Config/breit.cfg"), {MB::AntwortNo});
        // The number is taken over as the file gives it, and the login's column is still labelled.
        // The missing column shows in the flag, which stays unset.
        QCOMPARE(Modul.Feldzuordnungen[6].Spalte, qint16(9));
        QCOMPARE(kopf(t->Grid1, 2), QStringLiteral("Loginname"));
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    void trennzeichen_data()
    {
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("option");
        // The second value is the object name of the radio button, which the test looks up at run
        // time.
        QTest::newRow("Tabulator") << QStringLiteral("\t") << QStringLiteral("optTab");
        QTest::newRow("Strichpunkt") << QStringLiteral(";") << QStringLiteral("optStrichpunkt");
        QTest::newRow("Komma") << QStringLiteral(",") << QStringLiteral("optKomma");
        // A character without a button of its own has to select the button for other separators,
        // with the character in the text field.
        QTest::newRow("Pipe") << QStringLiteral("|") << QStringLiteral("optAnderes");
    }

    void trennzeichen()
    {
        QFETCH(QString, zeichen);
        QFETCH(QString, option);
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        auto z = gueltigeZeilen();
        z[2] = zeichen;
        konfigurationSchreiben(QStringLiteral("Config/trenn.cfg"), z);
        laden(*t, QStringLiteral("Config/trenn.cfg"), {MB::AntwortNo, MB::AntwortOK, MB::AntwortYes});
        QVERIFY(t->findChild<QRadioButton*>(option)->isChecked());
        // The separator is held twice, in the visible text field and in the window's own member,
        // and the two have to agree after a load.
        QCOMPARE(t->txtTrennzeichen->text(), zeichen);
        QCOMPARE(t->Trennzeichen, zeichen);
    }

    // A file of 100 lines loads lines 2 to 100 and leaves the rest.
    void hundertZeilen()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        konfigurationSchreiben(QStringLiteral("Config/hundert.cfg"), gueltigeZeilen(),
                               QStringLiteral("Import Konfigurationsdatei Kavrilon 2023 gespeichert am 01.09.2024"),
                               100);
        auto& k = Modul.Konfiguration;
        // The lines beyond the file get values of their own. A load that cleared them or filled
        // them with blanks would be seen.
        for (int n = 101; n <= KonfigurationZeilen; ++n)
            k[n] = QStringLiteral("alt%1").arg(n);
        k[1] = QStringLiteral("Kopf bleibt");

        laden(*t, QStringLiteral("Config/hundert.cfg"), {MB::AntwortNo});

        QCOMPARE(k[1], QStringLiteral("Kopf bleibt"));
        QCOMPARE(k[8], gueltigeZeilen().value(8));
        for (int n = 11; n <= 100; ++n) // line 10 is the reading's own
            if (n != 86)
                QCOMPARE(k[n], QStringLiteral("w%1").arg(n));
        for (int n = 101; n <= KonfigurationZeilen; ++n)
            QCOMPARE(k[n], QStringLiteral("alt%1").arg(n));
        QVERIFY(Modul.KonfigurationGeladen);
    }

    void workstations_data()
    {
        QTest::addColumn<QString>("zeile86");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<bool>("alle");
        // The names are separated by commas without blanks, and the umlaut has to survive the ANSI
        // file.
        QTest::newRow("zwei Namen") << QStringLiteral("PC-R101,PC-Bücherei")
                                    << QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-Bücherei")} << false;
        // An empty line is no order to clear the list: the old name stays and the box for all
        // workstations stays on.
        QTest::newRow("leer") << QString() << QStringList{QStringLiteral("PC-ALT")} << true;
    }

    void workstations()
    {
        QFETCH(QString, zeile86);
        QFETCH(QStringList, liste);
        QFETCH(bool, alle);
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        frmImport& f = Form<frmImport>();
        f.lstWorkstations->clear();
        f.lstWorkstations->addItem(QStringLiteral("PC-ALT"));
        // The box starts on, so in the first row it is the loaded names that switch it off.
        f.chkAlleWorkstations->setChecked(true);
        auto z = gueltigeZeilen();
        z[86] = zeile86;
        konfigurationSchreiben(QStringLiteral("Config/ws.cfg"), z);
        laden(*t, QStringLiteral("Config/ws.cfg"), {MB::AntwortYes});
        QCOMPARE(Eintraege(f.lstWorkstations), liste);
        QCOMPARE(f.chkAlleWorkstations->isChecked(), alle);
    }

    // An empty line 65 takes the secret stored for the file; it shows up in
    // no message and in no log.
    void festesPasswortAusGeheimnis()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        const QString datei = pfad(QStringLiteral("Config/geheim.cfg"));
        auto& k = Modul.Konfiguration;
        const auto vorher = k;
        // Kept in a variable because begin and end of the loop have to come from the same map, and
        // gueltigeZeilen returns a new one with each call.
        const auto zeilen = gueltigeZeilen();
        for (auto it = zeilen.cbegin(); it != zeilen.cend(); ++it)
            k[it.key()] = it.value();
        k[58] = QStringLiteral("1");
        k[64] = QStringLiteral("True");
        k[65] = QStringLiteral("Sommer#2024");
        // The writer takes its lines from Modul.Konfiguration, which is why the array is filled
        // first instead of using konfigurationSchreiben.
        QVERIFY(KonfigurationsdateiSchreiben(datei, KonfigKopf::Import));
        QCOMPARE(AnsiDateiLesen(datei).at(64), QString());
        k = vorher;

        laden(*t, QStringLiteral("Config/geheim.cfg"), {MB::AntwortYes});

        frmImport& f = Form<frmImport>();
        QCOMPARE(f.txtPasswort->text(), QStringLiteral("Sommer#2024"));
        QCOMPARE(k[65], QStringLiteral("Sommer#2024"));
        // The field must not show the password in plain text, whichever of the hiding modes it
        // uses.
        QVERIFY(f.txtPasswort->echoMode() != QLineEdit::Normal);
        for (const QString& text : meldungstexte())
            QVERIFY(!text.contains(QStringLiteral("Sommer#2024")));
        QVERIFY(!DebuglogText().contains(QStringLiteral("Sommer#2024")));
    }

    // ------------------------------------------------ generated login list

    void autogenerierungslisteName_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("ende");
        // Month and day are written without leading zeros: 5 March 2023 gives 2023, 3 and 5, so
        // 202335.
        QTest::newRow("5. März") << QDate(2023, 3, 5) << QStringLiteral("Import/Autogeneriert202335.txt");
        QTest::newRow("15. November") << QDate(2023, 11, 15) << QStringLiteral("Import/Autogeneriert20231115.txt");
        // This row and the next give the same name, 2023 11 1 and 2023 1 11. The date cannot be
        // read back from the name, so the check takes the day and compares against the name built
        // for it.
        QTest::newRow("1. November") << QDate(2023, 11, 1) << QStringLiteral("Import/Autogeneriert2023111.txt");
        QTest::newRow("11. Januar") << QDate(2023, 1, 11) << QStringLiteral("Import/Autogeneriert2023111.txt");
    }

    void autogenerierungslisteName()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, ende);
        const QString ordner = Modul.Programmpfad;
        // The program path is joined without a separator, so it has to end in one.
        QCOMPARE(AutogenerierungslistePfad(tag), ordner + ende);
        QVERIFY(IstAutogenerierungsliste(ordner + ende, tag));
        QVERIFY(!IstAutogenerierungsliste(ordner + ende, tag.addDays(1)));
        // The comparison is case-sensitive: the same name in capitals is not taken for the
        // generated list.
        QVERIFY(!IstAutogenerierungsliste(ordner + ende.toUpper(), tag));
    }

    void autogenerierungsliste_data()
    {
        QTest::addColumn<int>("tage");       // 0 today, -1 yesterday
        QTest::addColumn<bool>("mitDatei"); // Config/Autogeneriert.cfg exists
        QTest::newRow("heute") << 0 << true;
        QTest::newRow("gestern") << -1 << true;
        QTest::newRow("heute ohne Konfiguration") << 0 << false;
    }

    void autogenerierungsliste()
    {
        QFETCH(int, tage);
        QFETCH(bool, mitDatei);
        // The window compares with the current date, so the day is worked out at run time and not
        // fixed in the data rows.
        const QDate tag = QDate::currentDate().addDays(tage);
        // The folder helper takes relative names, so the program path is cut off. The check after
        // the write confirms that both lead to the same file.
        const QString liste = AutogenerierungslistePfad(tag).mid(Modul.Programmpfad.size());
        m_dom->ordner.schreiben(liste, AnsiKodieren(kKlasse));
        QVERIFY(QFileInfo::exists(AutogenerierungslistePfad(tag)));
        auto z = gueltigeZeilen();
        z[23] = QStringLiteral("LDAP://OU=Falsch,DC=gym-nord,DC=local");
        if (mitDatei)
            konfigurationSchreiben(QStringLiteral("Config/Autogeneriert.cfg"), z);
        auto& k = Modul.Konfiguration;
        k[23] = QStringLiteral("bleibt");
        k[9] = QStringLiteral("bleibt auch");

        // Set by hand instead of through oeffnen, because the window has to recognise exactly the
        // path that is built for the day.
        Modul.Importdatei = AutogenerierungslistePfad(tag);
        FensterZeigen(QStringLiteral("frmImportUserText"));
        auto* t = qobject_cast<frmImportUserText*>(FensterRegister::finden(QStringLiteral("frmImportUserText")));
        QVERIFY(t);

        // The fixed configuration file is used without asking for one, in all three rows.
        QVERIFY(m_dom->dialoge.titel.isEmpty());
        QCOMPARE(t->Grid1->rowCount(), 4);
        QCOMPARE(k[23], QStringLiteral("bleibt"));
        if (tage == 0 && mitDatei) {
            QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
            QCOMPARE(k[8], z.value(8));
            QCOMPARE(k[9], QStringLiteral("bleibt auch"));
            QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(1));
            QCOMPARE(Modul.Feldzuordnungen[4].Spalte, qint16(3));
            QCOMPARE(Modul.Feldzuordnungen[6].Spalte, qint16(4));
            QCOMPARE(kopf(t->Grid1, 2), QStringLiteral("Loginname"));
            QCOMPARE(kopf(t->Grid1, 5), QStringLiteral("Klasse/Gruppe"));
            QVERIFY(Modul.KonfigurationGeladen);
        } else {
            // Today's list makes the window look for the configuration, and an absent file gives
            // the same message as a wrong header. Yesterday's list starts no such attempt, so
            // nothing is shown although the file exists.
            if (tage == 0)
                QCOMPARE(meldungstexte(), QStringList{QStringLiteral("Keine Kavrilon-Konfigurationsdatei!")});
            else
                QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
            QCOMPARE(Modul.Feldzuordnungen[1].Spalte, qint16(0));
            QCOMPARE(k[8], QString());
            QVERIFY(!Modul.KonfigurationGeladen);
        }
    }

    // ------------------------------------------------------------ options

    void exchange()
    {
        Modul.ExchangeAktiv = QStringLiteral("0");
        // With this value the limit fields stay locked when Exchange is switched on, until the box
        // for the defaults is clicked.
        Modul.ExchangeDefaultSpeicherwerte = 1;
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        QVERIFY(!t->chkExchange->isChecked());
        QVERIFY(!t->txtExchangeHardLimit->isEnabled());

        // A click and not setChecked, so the button's clicked signal is sent as it is for a user.
        t->chkExchange->click();
        QCOMPARE(Modul.ExchangeAktiv, QStringLiteral("True"));
        QCOMPARE(t->lblExchange->text(), QStringLiteral("Für jeden User wird ein Exchange-Postfach angelegt!"));
        QVERIFY(t->cmbExchangeserver->isEnabled());
        QVERIFY(t->txtExchangeSMTP->isEnabled());
        QCOMPARE(t->txtExchangeOrganisation->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QVERIFY(t->chkExchangeDefault->isEnabled());
        QVERIFY(!t->txtExchangeHardLimit->isEnabled()); // the server's own limits

        t->chkExchangeDefault->click();
        // The five limits are unlocked together, and the white background shows the user that they
        // can be filled in.
        for (QLineEdit* f : {t->txtExchangeOutGoingLimit, t->txtExchangeIncomingLimit, t->txtExchangeStoreQuota,
                             t->txtExchangeOverQuotaLimit, t->txtExchangeHardLimit}) {
            QVERIFY(f->isEnabled());
            QCOMPARE(f->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        }

        t->chkExchange->click();
        QCOMPARE(Modul.ExchangeAktiv, QStringLiteral("True"));
        QCOMPARE(t->lblExchange->text(), QStringLiteral("Es werden KEINE Exchange-Postfächer angelegt!"));
        QVERIFY(!t->cmbExchangeserver->isEnabled());
        QVERIFY(!t->txtExchangeMailboxstore->isEnabled());
        QVERIFY(t->txtExchangeMailboxstore->palette().color(QPalette::Active, QPalette::Base) != QColor(Qt::white));
        // Switching Exchange off also locks and clears the box for the defaults, so the limits do
        // not stay open behind it.
        QVERIFY(!t->chkExchangeDefault->isEnabled());
        QVERIFY(!t->chkExchangeDefault->isChecked());
        QVERIFY(!t->txtExchangeHardLimit->isEnabled());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    // "True" as the box writes it and "1" as the settings file holds it.
    void exchangeAktivBeimLaden_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("an");
        QTest::newRow("True") << QStringLiteral("True") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("False") << QStringLiteral("False") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
    }

    void exchangeAktivBeimLaden()
    {
        QFETCH(QString, wert);
        QFETCH(bool, an);
        // Set before the window opens, because the box takes its state from this value while the
        // window loads.
        Modul.ExchangeAktiv = wert;
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        QCOMPARE(t->chkExchange->isChecked(), an);
    }

    void exchangeserverFokus_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("grund");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("meldungen");
        const QString frage = QStringLiteral("Soll ich alle Exchangeeinstellungen automatisch suchen?");
        QTest::newRow("leer, Ja") << QString() << int(Qt::TabFocusReason) << int(MB::AntwortYes)
                                  << QStringList{frage};
        // No to the search leads to a second message asking for the server, so two texts are
        // expected in this order.
        QTest::newRow("leer, Nein") << QString() << int(Qt::MouseFocusReason) << int(MB::AntwortNo)
                                    << QStringList{frage, QStringLiteral("Bitte den Exchangeserver erfassen!")};
        QTest::newRow("mit Namen") << QStringLiteral("EXCH01") << int(Qt::TabFocusReason) << int(MB::AntwortNo)
                                   << QStringList{};
        // Focus that returns because the window became active again is not a step by the user, so
        // the empty field asks nothing.
        QTest::newRow("Fenster wieder aktiv") << QString() << int(Qt::ActiveWindowFocusReason)
                                              << int(MB::AntwortNo) << QStringList{};
    }

    void exchangeserverFokus()
    {
        QFETCH(QString, server);
        QFETCH(int, grund);
        QFETCH(int, antwort);
        QFETCH(QStringList, meldungen);
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        t->cmbExchangeserver->setEnabled(true);
        t->cmbExchangeserver->setCurrentText(server);
        // A value the search could overwrite. It is compared at the end to show that a search
        // without a result leaves it alone.
        t->txtExchangeOrganisation->setText(QStringLiteral("Gymnasium Nord"));
        m_dom->meldungen.antworten = {antwort};
        // The event is sent directly so that the reason can be chosen and the test does not depend
        // on the window being active. sendEvent returns after the handler has run, so the messages
        // can be read at once.
        QFocusEvent fokus(QEvent::FocusIn, Qt::FocusReason(grund));
        QCoreApplication::sendEvent(t->cmbExchangeserver, &fokus);
        QCOMPARE(meldungstexte(), meldungen);
        // The first message may be read only when one is expected, since the rows with a name or
        // with a reactivated window leave the list empty.
        if (!meldungen.isEmpty()) {
            QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 36);
            QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Exchangeserver-Einstellungen suchen"));
        }
        if (meldungen.size() == 2) {
            QCOMPARE(m_dom->meldungen.gezeigt.at(1).stil, 0);
            QCOMPARE(m_dom->meldungen.gezeigt.at(1).titel, QString());
        }
        // The search finds nothing and changes nothing.
        QCOMPARE(t->cmbExchangeserver->currentText(), server);
        QCOMPARE(t->txtExchangeOrganisation->text(), QStringLiteral("Gymnasium Nord"));
    }

    void automatischUndHilfe()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        // A disabled button ignores click(), so it is enabled first whatever state the Exchange
        // box left it in.
        t->cmdAutomatisch->setEnabled(true);
        m_dom->meldungen.antworten = {MB::AntwortNo};
        t->cmdAutomatisch->click();
        QCOMPARE(meldungstexte(), QStringList{QStringLiteral("Soll ich alle Exchangeeinstellungen automatisch suchen?")});
        m_dom->meldungen.gezeigt.clear();

        // These four stay silent when clicked. The one for SMTP below is the one that shows a
        // text.
        for (QPushButton* k : {t->cmdHilfeExchangeServer, t->cmdHilfeExchangeOrganisation,
                               t->cmdHilfeExchangeSpeichergruppe, t->cmdHilfeExchangeMailboxcontainer}) {
            k->setEnabled(true);
            k->click();
        }
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        t->cmdHilfeExchangeSMTP->setEnabled(true);
        t->cmdHilfeExchangeSMTP->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        const auto& g = m_dom->meldungen.gezeigt.first();
        QCOMPARE(g.text, QStringLiteral("Hier geben Sie die gewünschte SMTP-Maildomäne an. Per Default wird der auf "
                                        "dem Exchange angegebene SMTP-Name verwendet\r\nDefault ist: "
                                        "%username%@%domain%\r\n(Beibehalten empfohlen!)"));
        QCOMPARE(g.stil, 0);
        QCOMPARE(g.titel, QStringLiteral("Server mit Exchange"));
    }

    void terminalserver()
    {
        Modul.TerminalserverAktiv = false;
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        QVERIFY(!t->txtTerminalserverPfadHomes->isEnabled());
        // Taken while the field is locked: the drive box keeps this colour in both states, unlike
        // the text fields, which turn white.
        const QColor knopfflaeche = t->cmbTSDrive->palette().color(QPalette::Active, QPalette::Base);

        t->chkTerminalserveraktiv->click();
        QCOMPARE(t->lblTS->text(),
                 QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!"));
        QVERIFY(t->txtTerminalserverPfadHomes->isEnabled());
        QVERIFY(t->txtTerminalserverPfadProfile->isEnabled());
        QCOMPARE(t->txtTerminalserverPfadProfile->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QVERIFY(t->cmbTSDrive->isEnabled());
        QCOMPARE(t->cmbTSDrive->palette().color(QPalette::Active, QPalette::Base), knopfflaeche);

        // Switched on before the terminal server is switched off, so that the checks below can
        // show that it survives.
        t->chkTSGemeinsamesProfil->click();
        t->chkTerminalserveraktiv->click();
        QCOMPARE(t->lblTS->text(), QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!"));
        QVERIFY(!t->txtTerminalserverPfadHomes->isEnabled());
        QVERIFY(!t->txtTerminalserverPfadProfile->isEnabled());
        QVERIFY(!t->cmbTSDrive->isEnabled());
        QCOMPARE(t->cmbTSDrive->palette().color(QPalette::Active, QPalette::Base), knopfflaeche);
        // The create boxes and the shared profile stay as they were.
        QVERIFY(t->chkTSHomeAnlegen->isEnabled() && t->chkTSHomeAnlegen->isChecked());
        QVERIFY(t->chkTSProfilanlegen->isEnabled() && t->chkTSProfilanlegen->isChecked());
        QVERIFY(t->chkTSGemeinsamesProfil->isEnabled() && t->chkTSGemeinsamesProfil->isChecked());
        // The flag in Modul follows the box back to off, in step with the label and the locked
        // fields.
        QVERIFY(!Modul.TerminalserverAktiv);
    }

    void gemeinsamesProfil()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        // A path typed by the user. It is replaced on both clicks, because the text is built from
        // the path in Modul and not from what the field holds.
        t->txtTerminalserverPfadProfile->setText(QStringLiteral("\\\\TS02\\Bearbeitet\\"));
        t->chkTSGemeinsamesProfil->click();
        // With the shared profile on, all users get the same folder, so the path has no user part.
        // Switching it off appends the placeholder again.
        QCOMPARE(t->txtTerminalserverPfadProfile->text(), QStringLiteral("\\\\TS01\\Profile\\"));
        t->chkTSGemeinsamesProfil->click();
        QCOMPARE(t->txtTerminalserverPfadProfile->text(), QStringLiteral("\\\\TS01\\Profile\\%username%"));
    }

    void anmeldeoptionen()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        t->optTSnichterlauben->click();
        QVERIFY(t->optTSnichterlauben->isChecked() && !t->optTSerlauben->isChecked());
        // isHidden asks whether the picture itself was hidden. isVisible would also be false when
        // a surrounding page or window is not shown.
        QVERIFY(t->picErlaubt->isHidden());
        QVERIFY(!t->picVerboten->isHidden());
        t->optTSerlauben->click();
        QVERIFY(t->optTSerlauben->isChecked() && !t->optTSnichterlauben->isChecked());
        QVERIFY(!t->picErlaubt->isHidden());
        QVERIFY(t->picVerboten->isHidden());
    }

    void container()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        frmImport& f = Form<frmImport>();
        t->cmdOUaussuchen->click();
        // The chooser serves more than one window, so the caller leaves its name in Modul. The
        // same name is checked in the chooser's label below.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportUserText"));
        auto* auswahl =
            static_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(auswahl);
        QVERIFY(auswahl->isVisible());
        // The chooser does not block: the click returns with it open, and the test can fill it in
        // from the same thread.
        QVERIFY(!auswahl->isModal());
        QCOMPARE(auswahl->lblHeader->text(), QStringLiteral("Auswahl Container für User-Objekte"));
        QCOMPARE(auswahl->lblInfo->text(), QStringLiteral("Festlegung der Organisationseinheit für die importierten User"));
        QCOMPARE(auswahl->lblFormular->text(), QStringLiteral("frmImportUserText"));
        auswahl->txtContainer->setText(QStringLiteral("LDAP://OU=7a,OU=Schueler,DC=gym-nord,DC=local"));
        auswahl->cmdUebernehmen_Click();
        // One choice reaches both windows, the list window that asked and the settings window, so
        // their containers do not drift apart.
        QCOMPARE(t->txtContainer->text(), QStringLiteral("LDAP://OU=7a,OU=Schueler,DC=gym-nord,DC=local"));
        QCOMPARE(f.txtContainer->text(), QStringLiteral("LDAP://OU=7a,OU=Schueler,DC=gym-nord,DC=local"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
    }

    void zurueck()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        // Makes sure there is a path to clear, so the empty one after the click is the button's
        // doing.
        QVERIFY(!Modul.Importdatei.isEmpty());
        t->cmdCancel->click();
        QVERIFY(Modul.Importdatei.isEmpty());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmImportUserText")));
    }

    // The save button sets its entries and leaves the workstations line alone.
    void speichernSetztEintraege()
    {
        frmImportUserText* t = oeffnen();
        QVERIFY(t);
        auto& k = Modul.Konfiguration;
        // A marker in the workstations line, which has to be unchanged after the click.
        k[86] = QStringLiteral("bleibt");
        Modul.ExchangeVersion = QStringLiteral("2010");
        t->cmbExchangeserver->setCurrentText(QStringLiteral("EXCH01"));
        t->txtExchangeOutGoingLimit->setText(QStringLiteral("1.500"));
        t->chkTerminalserveraktiv->setChecked(true);
        t->cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        // This value comes from the settings window, so the button gathers its entries from both
        // windows and, for the Exchange version, from Modul.
        Form<frmImport>().txtMusteruser->setText(QStringLiteral("Musterschueler"));
        t->cmdSpeichern->click();
        // The entries are in the array as soon as the dialog is open, before a file name has been
        // chosen or a question answered.
        QCOMPARE(k[72], QStringLiteral("EXCH01"));
        QCOMPARE(k[73], QStringLiteral("2010"));
        QCOMPARE(k[77], QStringLiteral("1500"));
        QCOMPARE(k[85], QStringLiteral("Musterschueler"));
        QCOMPARE(k[86], QStringLiteral("bleibt"));
        QCOMPARE(k[93], QStringLiteral("1"));
        QCOMPARE(k[94], QStringLiteral("T:"));
        auto* dialog = FensterRegister::finden(QStringLiteral("frmFeldzuordnungSpeichern"));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!static_cast<QDialog*>(dialog)->isModal());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
QTEST_MAIN(TstTextimportKonfiguration)
#include "tst_textimport_konfiguration.moc"
