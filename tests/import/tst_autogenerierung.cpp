// Numbered logins: the name rule, the input checks, the password controls and
// passwords, the text export byte for byte, the spreadsheet read back from the
// .xlsx file, and the hand-over to the user import on a fixed date.
#include "app/dateizeigen.h"
#include "app/fensterarten.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/autogenerierung.h"
#include "import/autogenerierungsliste.h"
#include "import/frmAutogenerierung.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "platform/shell/programm.h"
#include "platform/tabelle/tabelle.h"
#include "support/dateimodus.h"
#include "support/tabellentest.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Tells whether the path exists and carries none of the six group and other bits. The owner's bits
// are not looked at, so 0600 for a file and 0700 for a folder both pass, while 0640 fails on
// ReadGroup. The existence check has to stay: a missing file reports no permissions at all and
// would otherwise pass the mask.
bool nurEigentuemer(const QString& pfad)
{
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return QFileInfo::exists(pfad) && !(QFile::permissions(pfad) & fremde);
}

} // namespace

// Drives frmAutogenerierung through its real widgets, with the message boxes, the file dialog, the
// spreadsheet program and the date replaced by scripts and recorders. Qt Test runs init and
// cleanup around every data row, so a row starts with a new test folder and finds its results in
// the files there, in the global Modul and in the window register. These last two outlive a row,
// which is why cleanup has to empty what a test left behind.
class TstAutogenerierung : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    // Answers the file dialog from `antworten` and records the titles shown; an empty answer
    // stands for a cancelled dialog.
    std::unique_ptr<DateiDialogSkript> m_dialog;
    // Handed to the program by address in init, so it is a plain member that lives as long as the
    // test object; cleanup takes the pointer out again.
    TabellenRecorder m_anwendung;
    // The program's "today". The function set in init reads it at the moment of the call, so a
    // test may still change it after init, as uebergabe does.
    QDate m_heute;

    // Takes the messages shown since the last call, each as "style|title|text", and empties the
    // record. A test that calls it twice therefore sees just the new ones the second time, as
    // textdatei does after its second export.
    QStringList meldungen() { return m_d->meldungen.abholen(); }

    // Fills in the prefix and the range and leaves every other field as the window has it. When
    // the window is still registered from an earlier pass, old values for count, mode or container
    // remain, so a test has to set whatever it depends on.
    frmAutogenerierung& fenster(const QString& praefix, const QString& von, const QString& bis)
    {
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        f.txtPraefix->setText(praefix);
        f.txtVon->setText(von);
        f.txtBis->setText(bis);
        return f;
    }

    // The fixed password: no random part, so files compare byte for byte.
    frmAutogenerierung& festesFenster(const QString& von, const QString& bis)
    {
        frmAutogenerierung& f = fenster(QStringLiteral("Raum"), von, bis);
        f.optFest->click();
        // The blanks around the password are there on purpose: the exports write "Start-2023",
        // trimmed, while the description below goes out with its trailing blank and its semicolon
        // as typed.
        f.txtPasswort->setText(QStringLiteral("  Start-2023 "));
        f.txtBeschreibung->setText(QStringLiteral("Schülerplatz; EDV-Raum "));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Räume,DC=schule,DC=local"));
        return f;
    }

private slots:
    // The test domain comes first because every path set below lies in its folder. The Modul
    // values follow it and are the ones the expected results are built from.
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        m_dialog = std::make_unique<DateiDialogSkript>();
        GeheimnisDateiSetzen(m_d->ordner.datei(QStringLiteral("geheim/g.ini")));
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Import")));
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        // Used when the container field is left blank; leererContainer expects exactly this value
        // back.
        Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        // Unlike the two objects made anew above, the recorder survives from row to row; without
        // this, tabelle could find more than the one workbook it expects.
        m_anwendung.geoeffnet.clear();
        TabellenAnwendungSetzen(&m_anwendung);
        TabellenOrdnerSetzen(m_d->ordner.datei(QStringLiteral("tmp/tabellen")));
        m_heute = QDate(2023, 3, 5);
        // With 5 March 2023 the list handed to the import is named Autogeneriert202335.txt, month
        // and day without leading zeros.
        AutogenerierungDatumSetzen([this] { return m_heute; });
        ImportFensterEintragen();
    }

    // Windows are unloaded first and the test domain goes last, so whatever a closing window still
    // does finds its folder and the message script in place. In between, the hooks set in init are
    // taken back, so that no later row works with this row's date, recorder or folders.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        // Several tests check that no file has been handed over; a path left by an earlier row
        // would make them fail.
        ImportdateiUebergeben({});
        AutogenerierungDatumSetzen(nullptr);
        TabellenAnwendungSetzen(nullptr);
        TabellenOrdnerSetzen(QString());
        ImportFensterWerteSetzen(nullptr);
        GeheimnisDateiSetzen(QString());
        m_dialog.reset();
        m_d.reset();
    }

    // Both window names must be known after the registration in init. frmAutogenerierungPCs is
    // looked up by name here and not opened by any test of this class.
    void eingetragen()
    {
        QVERIFY(FensterartBekannt(QStringLiteral("frmAutogenerierung")));
        QVERIFY(FensterartBekannt(QStringLiteral("frmAutogenerierungPCs")));
    }

    // Rows for the name rule: prefix and numbers are trimmed, and the number gets at least two
    // digits but is not cut when it needs more.
    void namen_data()
    {
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QStringList>("namen");
        QStringList p;
        // Builds P01 to P20 without calling AutoName, so the expectation does not depend on the
        // code under test; the comparison after the loop checks the list itself.
        for (int i = 1; i <= 20; ++i)
            p << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        QCOMPARE(p.first(), QStringLiteral("P01"));
        QTest::newRow("P01-P20") << "P" << "1" << "20" << p;
        // Crosses from two digits to three: 99 stays as it is and 100 takes its third digit, with
        // no padding of the shorter name.
        QTest::newRow("Platz99-101") << "Platz" << "99" << "101"
                                     << QStringList{"Platz99", "Platz100", "Platz101"};
        // Blanks around the prefix and the number fall away and zero is a valid start: " Platz "
        // with " 0 " to "01" gives Platz00 and Platz01.
        QTest::newRow("00") << " Platz " << " 0 " << "01" << QStringList{"Platz00", "Platz01"};
        // The ends are compared as numbers, so "05" to "5" is a range of one login and not a wrong
        // order.
        QTest::newRow("eins") << "PC" << "05" << "5" << QStringList{"PC05"};
    }
    // Uses the text export to generate the names, then reads them from Modul. The names are there
    // although the dialog is cancelled, because they are generated before it opens.
    void namen()
    {
        QFETCH(QString, praefix);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QStringList, namen);
        frmAutogenerierung& f = fenster(praefix, von, bis);
        m_dialog->antworten << QString(); // the export ends at the dialog
        f.cmdUser2Text->click();
        QVERIFY(meldungen().isEmpty());
        // Both ends belong to the range: for P01 to P20 that is 20 - 1 + 1 = 20.
        QCOMPARE(Modul.NummerBis - Modul.NummerVon + 1, namen.size());
        QStringList erzeugt;
        // AutoLoginnamen is indexed by the login's number and not by its position in the run, so
        // Platz99 is at 99. A number without an entry reads as empty text and shows up in the
        // comparison.
        for (int i = Modul.NummerVon; i <= Modul.NummerBis; ++i)
            erzeugt << Modul.AutoLoginnamen.value(i);
        QCOMPARE(erzeugt, namen);
        // Calls the rule directly for both ends of the scale: 0 is padded to "00", and 10000 keeps
        // its five digits.
        QCOMPARE(AutoName(QStringLiteral("Platz"), 0), QStringLiteral("Platz00"));
        QCOMPARE(AutoName(QStringLiteral("Platz"), 10000), QStringLiteral("Platz10000"));
    }

    // Each row names the wrong input, the one message expected for it and the field that must get
    // the focus.
    void pruefungen_data()
    {
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("feld");
        const QString zeichen = QStringLiteral("64|Falsche Eingabe|Bitte Zeichenzahl des Passworts überprüfen!");
        const QString praefix = QStringLiteral("64|Fehlende Eingabe|Bitte Präfix erfassen!");
        const QString von = QStringLiteral("64|Fehlende Eingabe|Bitte Anfangsnummer erfassen!");
        const QString bis = QStringLiteral("64|Fehlende Eingabe|Bitte Endnummer erfassen!");
        const QString negativ = QStringLiteral("64|Falsche Eingabe|Anfangsnummer darf nicht negativ sein!");
        const QString ende = QStringLiteral("64|Falsche Eingabe|Bitte Endnummer überprüfen!");
        QTest::newRow("Zeichen 0") << "P" << "1" << "5" << "0" << zeichen << "txtZeichen";
        QTest::newRow("Zeichen leer") << "P" << "1" << "5" << "  " << zeichen << "txtZeichen";
        QTest::newRow("Zeichen Text") << "P" << "1" << "5" << "acht" << zeichen << "txtZeichen";
        QTest::newRow("Zeichen zu viele") << "P" << "1" << "5" << "100000" << zeichen << "txtZeichen";
        // Here count, prefix and both numbers are all wrong, and just the count is reported: it is
        // checked before the others, and the first failure ends the checks.
        QTest::newRow("Zeichen vor Präfix") << "" << "" << "" << "0" << zeichen << "txtZeichen";
        QTest::newRow("Präfix leer") << "   " << "1" << "5" << "7" << praefix << "txtPraefix";
        QTest::newRow("von leer") << "P" << " " << "5" << "7" << von << "txtVon";
        QTest::newRow("bis leer") << "P" << "1" << "" << "7" << bis << "txtBis";
        // A negative start, one that is not a whole number and one above 10000 share this message;
        // there is no separate text for the last two.
        QTest::newRow("von negativ") << "P" << "-1" << "5" << "7" << negativ << "txtVon";
        QTest::newRow("von nicht ganz") << "P" << "1,5" << "5" << "7" << negativ << "txtVon";
        QTest::newRow("von zu groß") << "P" << "10001" << "10002" << "7" << negativ << "txtVon";
        // Zero is allowed as a start, as the row "00" of the names shows, but not as the end, so 0
        // to 0 is refused at txtBis.
        QTest::newRow("0 bis 0") << "P" << "0" << "0" << "7" << ende << "txtBis";
        QTest::newRow("7 bis 3") << "P" << "7" << "3" << "7" << ende << "txtBis";
        QTest::newRow("bis zu groß") << "P" << "1" << "40000" << "7" << ende << "txtBis";
        QTest::newRow("bis Text") << "P" << "1" << "zehn" << "7" << ende << "txtBis";
    }
    void pruefungen()
    {
        QFETCH(QString, praefix);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, zeichen);
        QFETCH(QString, meldung);
        QFETCH(QString, feld);
        // Runs each row through all three buttons, since the text export, the spreadsheet and the
        // hand-over must refuse the same input. The window stays registered between the passes,
        // which is why the fields are filled again in each.
        for (QPushButton* frmAutogenerierung::*knopf : {&frmAutogenerierung::cmdUser2Text,
                                                          &frmAutogenerierung::cmdUser2Excel,
                                                          &frmAutogenerierung::cmdUserSofort}) {
            frmAutogenerierung& f = fenster(praefix, von, bis);
            f.txtZeichen->setText(zeichen);
            (f.*knopf)->click();
            QCOMPARE(meldungen(), QStringList{meldung});
            // The focus widget is asked of the window itself, so the check works without the
            // window being active on the desktop. The name compared is the widget's objectName.
            QCOMPARE(f.focusWidget()->objectName(), feld);
            // Nothing generated, asked, written or opened.
            QVERIFY(Modul.AutoLoginnamen.isEmpty());
            QVERIFY(m_dialog->titel.isEmpty());
            QVERIFY(m_anwendung.geoeffnet.isEmpty());
            QVERIFY(ImportdateiUebergabe().isEmpty());
            QVERIFY(QDir(m_d->ordner.datei(QStringLiteral("Import"))).isEmpty());
            QVERIFY(FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
        }
    }

    // Follows the password group through its states: generation off and on, fixed password and
    // back, then leaving the window and opening it again.
    void passwortSteuerelemente()
    {
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("7"));
        QVERIFY(f.optKomplex->isChecked());
        QVERIFY(!f.txtPasswort->isEnabled());
        // Switching off sets the count to 0 and hides or disables the controls, but the chosen
        // mode stays checked for the next time. isHidden asks for the widget's own state, which
        // holds even if the window is not on the screen.
        f.chkPasswort->click(); // off
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("0"));
        QVERIFY(f.txtSonderzeichen->isHidden() && f.lblSonder->isHidden() && f.txtPasswort->isHidden());
        QVERIFY(!f.txtZeichen->isEnabled() && !f.optAlpha->isEnabled() && !f.txtSonderzeichen->isEnabled());
        QVERIFY(f.optKomplex->isChecked());
        // The former 7 is not brought back: a count of 0 is replaced by 6 when generation is
        // switched on.
        f.chkPasswort->click(); // on with a count of 0
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("6"));
        QVERIFY(!f.txtSonderzeichen->isHidden() && !f.txtPasswort->isHidden());
        QVERIFY(f.txtZeichen->isEnabled() && f.optFest->isEnabled());
        f.optFest->click();
        QVERIFY(f.txtPasswort->isEnabled());
        f.optKomplex->click();
        QVERIFY(!f.txtPasswort->isEnabled());
        // The state comes back, and the rules follow it.
        f.optFest->click();
        f.chkPasswort->click();
        f.txtPraefix->setText(QStringLiteral("Bib"));
        f.cmdZurueck->click();
        frmAutogenerierung& g = Form<frmAutogenerierung>();
        QCOMPARE(g.txtPraefix->text(), QStringLiteral("Bib"));
        QVERIFY(!g.chkPasswort->isChecked() && g.optFest->isChecked());
        // A restored check box alone would not be enough: the controls depending on it must be
        // hidden and disabled again as well.
        QVERIFY(g.txtPasswort->isHidden() && !g.optFest->isEnabled());
        QVERIFY(!Modul.HomesStrukturieren && !Modul.KlassenOUAnlegen && !Modul.KlassenverzeichnisAnlegen);
    }

    // The fixed password is typed hidden and never kept in the window's
    // state file, which is its owner's alone.
    void festesPasswortNichtGespeichert()
    {
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        QCOMPARE(f.txtPasswort->echoMode(), QLineEdit::Password);
        f.optFest->click();
        f.txtPasswort->setText(QStringLiteral("Fest-Geheim-77"));
        f.txtPraefix->setText(QStringLiteral("Bib"));
        f.cmdZurueck->click();
        const QString datei = m_d->ordner.datei(QStringLiteral("Config/Forms/frmAutogenerierung.dat"));
        const QByteArray inhalt = m_d->ordner.lesen(QStringLiteral("Config/Forms/frmAutogenerierung.dat"));
        // The prefix has to be found first. It proves that the file was written with the fields of
        // this window; otherwise the missing password would show nothing.
        QVERIFY(inhalt.contains("Bib"));
        QVERIFY(!inhalt.contains("Fest-Geheim-77"));
        QCOMPARE(Dateimodus(datei), 0600);
        frmAutogenerierung& g = Form<frmAutogenerierung>();
        QCOMPARE(g.txtPasswort->text(), QString());
    }

    // The default container "CN=Users" goes to the import as the ADsPath the
    // run binds, in the list and in the import settings.
    void uebergabeStandardcontainer()
    {
        frmAutogenerierung& f = fenster(QStringLiteral("PC"), QStringLiteral("1"), QStringLiteral("1"));
        f.txtContainer->setText(QStringLiteral("CN=Users"));
        f.optAlpha->click();
        f.txtZeichen->setText(QStringLiteral("8"));
        f.cmdUserSofort->click();
        // The expected path takes the domain part from the directory information, so the test
        // follows whatever domain the test server offers.
        const QString pfad = QStringLiteral("LDAP://CN=Users,") + AdsSystemInformation().DomainDN;
        // The test folder reads paths relative to itself, so the handed-over path is cut to its
        // file name and put below Import/ again.
        const QStringList zeilen = AnsiZeilen(m_d->ordner.lesen(
            QFileInfo(ImportdateiUebergabe()).fileName().prepend(QStringLiteral("Import/"))));
        QCOMPARE(zeilen.value(1).split(u';').value(3), pfad);
        auto* imp = qobject_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(imp);
        QCOMPARE(imp->txtContainer->text(), pfad);
    }

    // Covers two defaults: a window without saved state shows "CN=Users", while a container left
    // blank comes back as Modul.StandardUserOU at the next opening.
    void leererContainer()
    {
        // Set to true beforehand so that the check below proves the window switches the three
        // settings off when it opens, and not just that they were off already.
        Modul.HomesStrukturieren = Modul.KlassenOUAnlegen = Modul.KlassenverzeichnisAnlegen = true;
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        QCOMPARE(f.txtContainer->text(), QStringLiteral("CN=Users"));
        QVERIFY(!Modul.HomesStrukturieren && !Modul.KlassenOUAnlegen && !Modul.KlassenverzeichnisAnlegen);
        f.txtContainer->setText(QStringLiteral("  "));
        f.cmdZurueck->click();
        QCOMPARE(Form<frmAutogenerierung>().txtContainer->text(), Modul.StandardUserOU);
    }

    void zeichensaetze_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("satz");
        QTest::newRow("Buchstaben") << int(AutoPasswortart::Buchstaben) << "abcdefghijklmnopqrstuvwxyz";
        QTest::newRow("Zahlen") << int(AutoPasswortart::Zahlen) << "0123456789";
        // 35 characters: the letters a to y and the ten digits. The set for letters alone has all
        // 26.
        QTest::newRow("Alpha ohne z") << int(AutoPasswortart::Alpha) << "abcdefghijklmnopqrstuvwxy0123456789";
    }
    void zeichensaetze()
    {
        QFETCH(int, art);
        QFETCH(QString, satz);
        // Long enough for every character to come up: among 35 equally likely ones each is
        // expected about 114 times, so a missing one points to the set and not to chance.
        const QString pw = AutoZiehung(AutoPasswortart(art), 4000);
        QCOMPARE(pw.size(), 4000);
        QSet<QChar> gesehen;
        for (const QChar c : pw) {
            QVERIFY2(satz.contains(c), qPrintable(QString(c)));
            gesehen.insert(c);
        }
        QCOMPARE(gesehen.size(), satz.size()); // every character of the set comes up
        QVERIFY(AutoZiehung(AutoPasswortart(art), 0).isEmpty());
        // Two draws differ: no time-of-day seed behind them.
        QVERIFY(AutoZiehung(AutoPasswortart(art), 40) != AutoZiehung(AutoPasswortart(art), 40));
    }

    // The letters mode has two alphabets, chosen by `eigene`: exports mix a to y with A to Z, the
    // hand-over to the import takes a to z in small letters.
    void passwoerter_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("eigene");
        QTest::addColumn<QString>("erlaubt");
        const QString buchstaben = QStringLiteral("abcdefghijklmnopqrstuvwxyABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("Buchstaben Export") << int(AutoPasswortart::Buchstaben) << false << buchstaben;
        QTest::newRow("Buchstaben Übergabe") << int(AutoPasswortart::Buchstaben) << true
                                            << "abcdefghijklmnopqrstuvwxyz";
        QTest::newRow("Zahlen Export") << int(AutoPasswortart::Zahlen) << false << "0123456789";
        QTest::newRow("Alpha Übergabe") << int(AutoPasswortart::Alpha) << true << "abcdefghijklmnopqrstuvwxy0123456789";
    }
    // Fills an AutoLauf directly, without the window. Fifty passwords of nine characters are 450
    // draws, so a character outside the allowed set would hardly stay unseen; that each allowed
    // one appears is not checked here.
    void passwoerter()
    {
        QFETCH(int, art);
        QFETCH(bool, eigene);
        QFETCH(QString, erlaubt);
        AutoLauf lauf;
        lauf.art = AutoPasswortart(art);
        lauf.anzahl = 9;
        lauf.eigeneZiehung = eigene;
        for (int i = 0; i < 50; ++i) {
            const QString pw = AutoPasswort(lauf);
            QCOMPARE(pw.size(), 9);
            for (const QChar c : pw)
                QVERIFY2(erlaubt.contains(c), qPrintable(pw));
        }
        // Generation off: empty in every mode, and no length message per login.
        lauf.generieren = false;
        // The count the window itself shows when generation is switched off.
        lauf.anzahl = 0;
        for (const AutoPasswortart a : {AutoPasswortart::Komplex, AutoPasswortart::Alpha, AutoPasswortart::Buchstaben,
                                        AutoPasswortart::Zahlen, AutoPasswortart::Fest}) {
            lauf.art = a;
            QVERIFY(AutoPasswort(lauf).isEmpty());
        }
        QVERIFY(meldungen().isEmpty());
    }

    // The mode is not set for the first password, so this relies on what a newly made AutoLauf
    // starts with. The special character counts towards the length: eight characters in all, one
    // of them "#".
    void komplexUndFest()
    {
        AutoLauf lauf;
        lauf.anzahl = 8;
        lauf.sonderzeichen = QStringLiteral("#");
        const QString pw = AutoPasswort(lauf);
        QCOMPARE(pw.size(), 8);
        QCOMPARE(pw.count(u'#'), 1);
        lauf.art = AutoPasswortart::Fest;
        // The fixed password is returned whole: ten characters although the count is still 8.
        lauf.festesPasswort = QStringLiteral("Start-2023");
        QCOMPARE(AutoPasswort(lauf), QStringLiteral("Start-2023"));
    }

    // Compares the exported file byte for byte, then runs the same window again over other numbers
    // and over the file just written.
    void textdatei()
    {
        // Filled with a marker text so that the checks further down can tell whether the export
        // touched the selection.
        Modul.UserAuswahl = QStringList(5, QStringLiteral("wartet"));
        Modul.UserAuswahlAnzahl = 5;
        // Nine to eleven crosses the padding limit, giving Raum09, Raum10 and Raum11.
        frmAutogenerierung& f = festesFenster(QStringLiteral("9"), QStringLiteral("11"));
        // Given without an ending: the export adds ".txt" itself, as the file read below shows.
        const QString pfad = m_d->ordner.datei(QStringLiteral("Import/raum"));
        m_dialog->antworten << pfad;
        f.cmdUser2Text->click();
        QCOMPARE(m_dialog->titel, QStringList{QStringLiteral("Datei speichern unter")});
        QCOMPARE(meldungen(), QStringList{QStringLiteral("0|Fertig!|3 User in Textdatei exportiert!\r\n0 Fehler aufgetreten")});
        // The umlauts are single Latin-1 bytes, and each line ends in CR LF, the last one too.
        // When changing the text, mind that a hex escape swallows any hex digit after it: "\xfc"
        // may be followed by "l", but before a letter from a to f the literal would have to be
        // split.
        const QByteArray erwartet = QByteArrayLiteral("Loginname;Passwort;Beschreibung;OU\r\n"
                                                      "Raum09;Start-2023;Sch\xfclerplatz; EDV-Raum ;LDAP://OU=R\xe4ume,DC=schule,DC=local\r\n"
                                                      "Raum10;Start-2023;Sch\xfclerplatz; EDV-Raum ;LDAP://OU=R\xe4ume,DC=schule,DC=local\r\n"
                                                      "Raum11;Start-2023;Sch\xfclerplatz; EDV-Raum ;LDAP://OU=R\xe4ume,DC=schule,DC=local\r\n");
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Import/raum.txt")), erwartet);
        QVERIFY(nurEigentuemer(pfad + QStringLiteral(".txt")));
        // The window stays; the waiting selection is left as chosen.
        QVERIFY(f.isVisible() || FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
        QCOMPARE(Modul.UserAuswahl, QStringList(5, QStringLiteral("wartet")));
        QCOMPARE(Modul.UserAuswahlAnzahl, 5);

        // A second run over other numbers keeps the entries of the first;
        // the file covers only its own numbers.
        f.txtVon->setText(QStringLiteral("1"));
        f.txtBis->setText(QStringLiteral("2"));
        m_dialog->antworten << pfad + QStringLiteral(".txt");
        f.cmdUser2Text->click();
        QCOMPARE(meldungen().size(), 2); // overwrite question (Yes) and the closing note
        // From the first run: entries outside the new range 1 to 2 are kept.
        QCOMPARE(Modul.AutoLoginnamen.value(10), QStringLiteral("Raum10"));
        // The heading and two logins; nothing of the first file's three logins is left in it.
        QCOMPARE(AnsiZeilen(m_d->ordner.lesen(QStringLiteral("Import/raum.txt"))).size(), 3);
    }

    void ueberschreibenNein()
    {
        frmAutogenerierung& f = festesFenster(QStringLiteral("1"), QStringLiteral("3"));
        m_d->ordner.schreiben(QStringLiteral("Import/alt.txt"), "bleibt");
        m_dialog->antworten << m_d->ordner.datei(QStringLiteral("Import/alt.txt"));
        m_d->meldungen.antworten << MB::AntwortNo;
        f.cmdUser2Text->click();
        // The overwrite question is the sole message: after a No there is no closing note either,
        // and the file keeps its content.
        QCOMPARE(meldungen(), QStringList{QStringLiteral("52|Datei überschreiben?|Vorhandene Datei überschreiben")});
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Import/alt.txt")), QByteArray("bleibt"));
    }

    // The folder "fehlt" is not there, so no line can be written. The first figure of the closing
    // note is the size of the range, 1 to 16, and the second counts one error for each login.
    void unbeschreibbar()
    {
        frmAutogenerierung& f = festesFenster(QStringLiteral("1"), QStringLiteral("16"));
        m_dialog->antworten << m_d->ordner.datei(QStringLiteral("fehlt/liste.txt"));
        f.cmdUser2Text->click();
        QCOMPARE(meldungen(),
                 QStringList{QStringLiteral("0|Fertig!|16 User in Textdatei exportiert!\r\n16 Fehler aufgetreten")});
    }

    void tabelle()
    {
        frmAutogenerierung& f = festesFenster(QStringLiteral("5"), QStringLiteral("7"));
        f.cmdUser2Excel->click();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(m_anwendung.geoeffnet.size(), 1);
        const QString datei = m_anwendung.geoeffnet.first();
        QVERIFY(nurEigentuemer(datei));
        // The folder is checked as well as the workbook, because both would otherwise let others
        // at the passwords.
        QVERIFY(nurEigentuemer(QFileInfo(datei).absolutePath()));
        const Mappe m = MappeLesen(datei);
        QMap<QString, QString> erwartet = {
            {"A1", "Loginname"}, {"B1", "Passwort"}, {"C1", "Beschreibung"}, {"D1", "Container"}};
        // Row 1 is the heading, so row z holds the login with number z + 3: row 2 is Raum05 and
        // row 4 is Raum07.
        for (int z = 2; z <= 4; ++z) {
            const QString n = QString::number(z);
            erwartet.insert(u'A' + n, QStringLiteral("Raum0") + QString::number(z + 3));
            erwartet.insert(u'B' + n, QStringLiteral("Start-2023"));
            erwartet.insert(u'C' + n, QStringLiteral("Schülerplatz; EDV-Raum "));
            erwartet.insert(u'D' + n, QStringLiteral("LDAP://OU=Räume,DC=schule,DC=local"));
        }
        // Compares the whole map, so a cell too many fails just like a wrong one. E1 is styled
        // below but has no value and must not appear here.
        QCOMPARE(m.zellen, erwartet);
        // Widths of columns A to D. The map read back counts columns from 1, the array from 0, and
        // a difference below 1.0 is accepted because the width stored in a workbook can differ by
        // a fraction from the one asked for.
        const double breiten[] = {30, 25, 40, 60};
        for (int s = 1; s <= 4; ++s)
            QVERIFY2(qAbs(m.spalten.value(s).first - breiten[s - 1]) < 1.0,
                     qPrintable(QString::number(m.spalten.value(s).first)));
        QCOMPARE(m.auswahl, QStringLiteral("A1:E1"));
        // The heading's style reaches one cell beyond the four columns, to E1, like the selection,
        // and ends above the first login: A2 has another one.
        const QString band = m.stile.value("A1");
        QVERIFY(!band.isEmpty());
        for (const char* z : {"B1", "C1", "D1", "E1"})
            QCOMPARE(m.stile.value(QLatin1String(z)), band);
        QVERIFY(m.stile.value("A2") != band);
        const QByteArray stile = MappenTeil(datei, QStringLiteral("xl/styles.xml"));
        QVERIFY(stile.contains("<b/>"));
        QVERIFY(stile.contains("patternType=\"solid\""));
        QVERIFY(stile.contains("rgb=\"FF000000\""));
        QVERIFY(stile.contains("rgb=\"FFFFFFFF\""));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
    }

    // Without a program for .xlsx files the workbook stays in Export and the
    // message says where, offering its folder when a file manager is there.
    void tabelleOhneProgramm_data()
    {
        // The answer matters just in the two rows with a file manager, where the message asks a
        // question. In "Programm da" no message comes, and in "nichts" there is nothing to choose.
        QTest::addColumn<bool>("tabellenprogramm");
        QTest::addColumn<bool>("dateimanager");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Programm da") << true << true << int(MB::AntwortYes);
        QTest::newRow("Dateimanager, Ja") << false << true << int(MB::AntwortYes);
        QTest::newRow("Dateimanager, Nein") << false << true << int(MB::AntwortNo);
        QTest::newRow("nichts") << false << false << int(MB::AntwortOK);
    }
    void tabelleOhneProgramm()
    {
        QFETCH(bool, tabellenprogramm);
        QFETCH(bool, dateimanager);
        QFETCH(int, antwort);
        QStringList geoeffnet;
        // The first function says whether a program is there for a path, telling folders (file
        // manager) from files (spreadsheet program); the second records what would be opened.
        DesktopSetzen({[&](const QString& pfad) { return QFileInfo(pfad).isDir() ? dateimanager : tabellenprogramm; },
                       [&](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        // Puts the desktop's way of opening workbooks in the place of the recorder from init, so
        // that this run goes through the two functions above.
        DesktopTabellenInstallieren();
        frmAutogenerierung& f = festesFenster(QStringLiteral("5"), QStringLiteral("7"));
        m_d->meldungen.antworten = {antwort};
        f.cmdUser2Excel->click();
        // Has to come before the first check: the functions hold references to this method's local
        // variables, and a failing check returns at once, which would leave them set for cleanup
        // and the next row.
        DesktopSetzen({});
        const QStringList dateien =
            QDir(m_d->ordner.datei(QStringLiteral("Export"))).entryList({QStringLiteral("Autogenerierung_*.xlsx")});
        QCOMPARE(dateien.size(), 1);
        const QString datei =
            QFileInfo(m_d->ordner.datei(QStringLiteral("Export/") + dateien.first())).absoluteFilePath();
        QCOMPARE(MappeLesen(datei).zellen.value(QStringLiteral("A2")), QStringLiteral("Raum05"));
        const QStringList m = meldungen();
        if (tabellenprogramm) {
            QCOMPARE(geoeffnet, QStringList{datei});
            QVERIFY(m.isEmpty());
            return;
        }
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(QStringLiteral("|Die Tabelle ist gespeichert unter:\r\n") +
                                    QDir::toNativeSeparators(datei)),
                 qPrintable(m.first()));
        QVERIFY(!m.first().contains(QStringLiteral("Kann Excel")));
        // The question about the folder may be asked just when something could open it.
        QCOMPARE(m.first().endsWith(QStringLiteral("Soll der Ordner geöffnet werden?")), dateimanager);
        // A Yes opens the folder holding the workbook, not the workbook; after No, or without a
        // question, nothing is opened.
        QCOMPARE(geoeffnet, antwort == MB::AntwortYes ? QStringList{QFileInfo(datei).absolutePath()} : QStringList());
    }

    void uebergabe_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("name");
        // Month and day are written without leading zeros: 5 March gives 2023, 3, 5 and 12
        // November gives 2023, 11, 12.
        QTest::newRow("5. März") << QDate(2023, 3, 5) << "Autogeneriert202335.txt";
        QTest::newRow("12. November") << QDate(2023, 11, 12) << "Autogeneriert20231112.txt";
    }
    // The full way of the hand-over: list written, window closed, import window opened with the
    // settings taken over. No answer is scripted, and the run goes on past the complexity
    // question, so the script answers it with Yes.
    void uebergabe()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, name);
        m_heute = datum;
        frmAutogenerierung& f = fenster(QStringLiteral("PC"), QStringLiteral("1"), QStringLiteral("3"));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
        f.optAlpha->click();
        f.txtZeichen->setText(QStringLiteral("8"));
        // Not used for the list, as the mode is letters and digits; it must reach the import
        // window with both blanks untouched.
        f.txtPasswort->setText(QStringLiteral(" bleibt "));
        // An older list of the same name is replaced without a question.
        m_d->ordner.schreiben(QStringLiteral("Import/") + name, "alt");
        f.cmdUserSofort->click();
        QCOMPARE(meldungen(),
                 (QStringList{QStringLiteral("68|Kennwort-Komplexität eventuell nicht ausreichend|Achtung!\r\nIhre "
                                             "Kennworteinstellungen entsprechen nicht den Standard-Sicherheitseinstellungen "
                                             "des Windows 2003 Servers. Die Logins können nicht angelegt werden, wenn die "
                                             "Domänen-Richtlinie der Kennwortkomplexität nicht ausgeschaltet "
                                             "wurde...\r\n\r\nWeiter mit diesen Einstellungen?"),
                              QStringLiteral("64|Importvorbereitung|Bitte erfassen Sie jetzt die gewünschten "
                                             "Einstellungen zum Import der autogenerierten Logins\r\n\r\nund klicken Sie "
                                             "dann auf IMPORT STARTEN")}));
        const QString pfad = m_d->ordner.datei(QStringLiteral("Import/") + name);
        QCOMPARE(ImportdateiUebergabe(), pfad);
        QVERIFY(nurEigentuemer(pfad));
        const QStringList zeilen = AnsiZeilen(m_d->ordner.lesen(QStringLiteral("Import/") + name));
        QCOMPARE(zeilen.size(), 4);
        QCOMPARE(zeilen.first(), QStringLiteral("Loginname;Passwort;Beschreibung;OU"));
        for (int i = 1; i <= 3; ++i) {
            const QStringList t = zeilen.at(i).split(u';');
            QCOMPARE(t.size(), 4);
            QCOMPARE(t.at(0), QStringLiteral("PC0") + QString::number(i));
            QCOMPARE(t.at(1).size(), 8);
            for (const QChar c : t.at(1))
                QVERIFY(QStringLiteral("abcdefghijklmnopqrstuvwxy0123456789").contains(c));
            // The description was not filled in by this test, so this is the text the window
            // itself provides.
            QCOMPARE(t.at(2), QStringLiteral("Kavrilon  - Autogeneriert"));
            QCOMPARE(t.at(3), QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
        }
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
        auto* imp = qobject_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(imp && imp->isVisible());
        QCOMPARE(imp->txtContainer->text(), QStringLiteral("LDAP://OU=EDV,DC=schule,DC=local"));
        QVERIFY(imp->chkPasswort->isChecked());
        QCOMPARE(imp->txtZeichen->text(), QStringLiteral("8"));
        QVERIFY(imp->optAlpha->isChecked());
        QCOMPARE(imp->txtPasswort->text(), QStringLiteral(" bleibt "));
        QCOMPARE(imp->cmdImportStart->text(), QStringLiteral("Import starten"));
        QVERIFY(!imp->sevTabStrip1->isTabEnabled(1));
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
        QCOMPARE(imp->focusWidget(), static_cast<QWidget*>(imp->txtHome));
        QVERIFY(Modul.KonfigurationGeladen);
    }

    // The hand-over is shared state: resetting that state (as a test does
    // before the next) leaves no file for the next start of the import.
    void uebergabeZurueckgesetzt()
    {
        // Modul is put back before the check, since a failing check leaves the method at once and
        // would skip it.
        const ModulZustand vorher = Modul;
        ImportdateiUebergeben(m_d->ordner.datei(QStringLiteral("Import/Autogeneriert202335.txt")));
        ModulZuruecksetzen();
        const QString rest = ImportdateiUebergabe();
        Modul = vorher;
        QVERIFY2(rest.isEmpty(), qPrintable(rest));
    }

    // `titel` lists the warnings in the order they must appear, length before complexity. With
    // generation off the count is 0, so the length warning comes although the row typed 7, and the
    // mode still decides on the second one.
    void warnungen_data()
    {
        QTest::addColumn<bool>("passwort");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("titel");
        const QString laenge = QStringLiteral("Kennwort-Länge eventuell nicht ausreichend");
        const QString komplex = QStringLiteral("Kennwort-Komplexität eventuell nicht ausreichend");
        QTest::newRow("5 komplex") << true << "5" << "optKomplex" << QStringList{laenge};
        QTest::newRow("7 Buchstaben") << true << "7" << "optBuchstaben" << QStringList{komplex};
        QTest::newRow("7 komplex") << true << "7" << "optKomplex" << QStringList{};
        QTest::newRow("aus, Zahlen") << false << "7" << "optZahlen" << QStringList{laenge, komplex};
        QTest::newRow("aus, komplex") << false << "7" << "optKomplex" << QStringList{laenge};
        // The count field decides and not the password: 4 gives the length warning although the
        // fixed password has 21 characters.
        QTest::newRow("fest, langes Passwort") << true << "4" << "optFest" << QStringList{laenge, komplex};
    }
    void warnungen()
    {
        QFETCH(bool, passwort);
        QFETCH(QString, zeichen);
        QFETCH(QString, option);
        QFETCH(QStringList, titel);
        // Each warning answered No: nothing generated or written, the window stays.
        auto einrichten = [&]() -> frmAutogenerierung& {
            frmAutogenerierung& f = fenster(QStringLiteral("PC"), QStringLiteral("1"), QStringLiteral("2"));
            // Generation has to be on before the mode is chosen, because clicking a disabled radio
            // button does nothing. The count is set after that, as switching on would turn a 0
            // into 6, and switching off comes last, since it puts the count to 0 and disables the
            // fields.
            if (!f.chkPasswort->isChecked())
                f.chkPasswort->click();
            f.findChild<QRadioButton*>(option)->click();
            f.txtPasswort->setText(QStringLiteral("EinSehrLangesPasswort"));
            f.txtZeichen->setText(zeichen);
            if (!passwort)
                f.chkPasswort->click();
            return f;
        };
        // One pass for each warning to be refused. With both expected, the first pass answers No
        // and sees the length warning; the second answers Yes, No and sees both. A row without
        // warnings skips the loop.
        for (int nein = 0; nein < titel.size(); ++nein) {
            frmAutogenerierung& f = einrichten();
            for (int i = 0; i < nein; ++i)
                m_d->meldungen.antworten << MB::AntwortYes;
            m_d->meldungen.antworten << MB::AntwortNo;
            f.cmdUserSofort->click();
            QStringList gesehen;
            // Reads the record directly to get style and title apart from the text, so it has to
            // be emptied by hand below.
            for (const auto& g : m_d->meldungen.gezeigt) {
                QCOMPARE(g.stil, 68);
                gesehen << g.titel;
            }
            m_d->meldungen.gezeigt.clear();
            QCOMPARE(gesehen, titel.mid(0, nein + 1));
            QVERIFY(Modul.AutoLoginnamen.isEmpty());
            QVERIFY(ImportdateiUebergabe().isEmpty());
            QVERIFY(QDir(m_d->ordner.datei(QStringLiteral("Import"))).isEmpty());
            QVERIFY(FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmImport")));
            // Answers that were not asked for must not be used up by the next pass.
            m_d->meldungen.antworten.clear();
        }
        // All answered Yes: the hand-over runs.
        frmAutogenerierung& f = einrichten();
        f.cmdUserSofort->click();
        QStringList gesehen;
        for (const auto& g : m_d->meldungen.gezeigt)
            gesehen << g.titel;
        m_d->meldungen.gezeigt.clear();
        QCOMPARE(gesehen, titel + QStringList{QStringLiteral("Importvorbereitung")});
        frmImport& imp = Form<frmImport>();
        QCOMPARE(imp.chkPasswort->isChecked(), passwort);
        // The count arrives as typed, or as 0 when generation is off.
        QCOMPARE(imp.txtZeichen->text(), passwort ? zeichen : QStringLiteral("0"));
        QVERIFY(imp.findChild<QRadioButton*>(option)->isChecked());
        QCOMPARE(ImportdateiUebergabe(), m_d->ordner.datei(QStringLiteral("Import/Autogeneriert202335.txt")));
        // The import window recognises the handed-over list as today's.
        QVERIFY(IstAutogenerierungsliste(ImportdateiUebergabe(), QDate(2023, 3, 5)));
        const QStringList zeilen = AnsiZeilen(m_d->ordner.lesen(QStringLiteral("Import/Autogeneriert202335.txt")));
        QCOMPARE(zeilen.size(), 3);
        if (!passwort)
            // The default container goes to the import as the path the run binds.
            QCOMPARE(zeilen.at(1),
                     QStringLiteral("PC01;;Kavrilon  - Autogeneriert;LDAP://CN=Users,DC=schule,DC=local"));
        else if (option == u"optFest")
            QCOMPARE(zeilen.at(1).section(u';', 1, 1), QStringLiteral("EinSehrLangesPasswort"));
    }

    // The list cannot be written: a message naming the file and the reason;
    // no import window, Importdatei unchanged, the window stays.
    void uebergabeSchreibfehler()
    {
        // A file now has the folder's name, so the list can be written neither there nor after an
        // attempt to make the folder.
        QDir(m_d->ordner.datei(QStringLiteral("Import"))).removeRecursively();
        m_d->ordner.schreiben(QStringLiteral("Import"), "kein Ordner");
        Modul.Importdatei = QStringLiteral("vorher.txt");
        // Nothing is filled in: the window's own defaults have to pass the input checks and cause
        // no warning, otherwise there would be more than the one message.
        frmAutogenerierung& f = Form<frmAutogenerierung>();
        f.cmdUserSofort->click();
        const QStringList m = meldungen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(QStringLiteral("16|Importvorbereitung|Die Liste der Logins kann nicht geschrieben "
                                                     "werden:\r\n")),
                 qPrintable(m.first()));
        QVERIFY(m.first().contains(QStringLiteral("Autogeneriert202335.txt")));
        QVERIFY(m.first().contains(QStringLiteral("Pfad nicht gefunden")));
        QCOMPARE(Modul.Importdatei, QStringLiteral("vorher.txt"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmImport")));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmAutogenerierung")));
        QVERIFY(!Modul.KonfigurationGeladen);
    }

    // The companion configuration, as installed beside the program, reads the list's four columns.
    void begleitkonfiguration()
    {
        // Read from beside the test program, so the build has to put the configuration there. If
        // it cannot be opened, the list of lines is empty and the count below fails before any
        // line is accessed.
        const QStringList z = AnsiZeilen([] {
            QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/Config/Autogeneriert.cfg"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QCOMPARE(z.size(), 150);
        QVERIFY(z.at(0).contains(QStringLiteral("Konfigurationsdatei")));
        QCOMPARE(z.at(1), QStringLiteral(";"));
        QCOMPARE(z.at(2), QStringLiteral("1"));
        QCOMPARE(z.at(3), QStringLiteral("False"));
        QCOMPARE(z.at(4), QStringLiteral("True"));
        QCOMPARE(z.at(5), QStringLiteral("49"));
        QCOMPARE(z.at(6), QStringLiteral("4"));
        // The position in this line stands for a field of the import, the value for the column of
        // the list, counted from 1: position 14 holds 3, the description, and position 6 holds 4,
        // the OU.
        const QStringList spalten = z.at(7).split(u';');
        QCOMPARE(spalten.size(), 50);
        QCOMPARE(spalten.at(0), QStringLiteral("1")); // Loginname
        QCOMPARE(spalten.at(1), QStringLiteral("2")); // Passwort
        QCOMPARE(spalten.at(14), QStringLiteral("3")); // Beschreibung
        QCOMPARE(spalten.at(6), QStringLiteral("4")); // OU
    }

public:
    // Splits a file's bytes into lines at CR LF, reading each byte as one Latin-1 character, so
    // 0xFC becomes "ü". The empty piece after a final CR LF is dropped: "a\r\nb\r\n" gives two
    // lines, and empty data gives none. Blank lines in between are kept. It is public and no slot,
    // so Qt Test does not take it for a test.
    static QStringList AnsiZeilen(const QByteArray& daten)
    {
        QStringList z = QString::fromLatin1(daten).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
};

// Supplies main with the application object the widgets need. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAutogenerierung)
#include "tst_autogenerierung.moc"
