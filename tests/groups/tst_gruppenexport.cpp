// "Gruppen exportieren": the lists and their moves, the text file byte for
// byte with both headers, the overwrite question, the error count for a server
// that does not bind, and the spreadsheet read back from the .xlsx file.
#include "app/dateizeigen.h"
#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "core/state.h"
#include "groups/frmGruppenExportieren.h"
#include "groups/gruppenexport.h"
#include "platform/adsi/adsnamen.h"
#include "platform/shell/programm.h"
#include "platform/tabelle/tabelle.h"
#include "support/steuerelemente.h"
#include "support/tabellentest.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

// Drives the window "Gruppen exportieren" from the group lists to the finished text file or
// workbook. init() builds a small domain with four known groups and replaces the outside world by
// recorders: scripted answers for the file dialog and the messages, and a spreadsheet application
// that only notes which files it is given. A test usually selects groups through fenster(), clicks
// an export button and compares files and messages exactly. cleanup() closes the windows before it
// detaches the recorders.
class TstGruppenexport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    std::unique_ptr<DateiDialogSkript> m_dialog;
    // Lives as long as the test object, not just for one test, so init() has to reset its state
    // each time.
    TabellenRecorder m_anwendung;
    QString m_wurzel;

    // Selects the named groups and moves them with the single-move button. Form<> returns the
    // window already open if there is one, so a second call adds to the export list. Names that
    // are not in the list are passed over silently.
    frmGruppenExportieren& fenster(const QStringList& auswahl)
    {
        frmGruppenExportieren& f = Form<frmGruppenExportieren>();
        for (int i = 0; i < f.lstGruppen->count(); ++i)
            f.lstGruppen->item(i)->setSelected(auswahl.contains(f.lstGruppen->item(i)->text()));
        f.cmdGruppenEinzeln->click();
        return f;
    }

    // Fetching also empties the record, so each comparison covers just the messages since the
    // previous call.
    QStringList meldungen() { return m_d->meldungen.abholen(); }

private slots:
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        m_dialog = std::make_unique<DateiDialogSkript>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Export")));
        m_anwendung.geoeffnet.clear();
        // A test that stops halfway, such as tabelleNichtZuOeffnen(), could leave this on false
        // and make the following ones fail.
        m_anwendung.startbar = true;
        TabellenAnwendungSetzen(&m_anwendung);
        // Workbooks go into the test's own folder. The path depends on m_d, so it is set anew for
        // every test.
        TabellenOrdnerSetzen(m_d->ordner.datei(QStringLiteral("Tabellen")));
        // The window fills txtRechner from this value and the tests overwrite that field;
        // wiederOeffnen() relies on the two being independent.
        Modul.Domaene = QStringLiteral("SCHULE");
        m_wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString ou = ObjektAnlegen(m_wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schule"))
                               .DistinguishedName();
        // The account names differ from the common names on purpose: the export lists members by
        // account name, so "berger.anna" is expected and not "Anna Berger".
        AdsObjekt anna = ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=Anna Berger"), QStringLiteral("berger.anna"));
        AdsObjekt lena = ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=Lena Müller"), QStringLiteral("müller.lena"));
        // Without members, of an unknown type, with two members (one with an umlaut).
        ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=AG Robotik"), QStringLiteral("AG Robotik"));
        // A new group must have a scope; the unknown type is given afterwards.
        AdsObjekt bib = ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=Bibliothek"),
                                      QStringLiteral("Bibliothek"));
        bib.Put(QStringLiteral("groupType"), qlonglong(16));
        QVERIFY2(bib.SetInfo(), qPrintable(bib.Fehlertext()));
        AdsObjekt k = ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=Klasse 7a"), QStringLiteral("Klasse 7a"));
        // Add takes the full ADsPath of the member. The members are added in the order in which
        // the export is expected to list them.
        QVERIFY(k.Add(anna.ADsPath()));
        QVERIFY(k.Add(lena.ADsPath()));
        AdsObjekt l = ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        // -2147483648 + 4, a domain local security group. "AG Robotik" and "Klasse 7a" keep the
        // type they were created with, which the export shows as 2, global.
        l.Put(QStringLiteral("groupType"), qlonglong(-2147483644));
        QVERIFY(l.SetInfo());
        // The tests compare complete message lists, so nothing left over from the setup may remain
        // in the record.
        m_d->meldungen.gezeigt.clear();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        // Detaches the recorder once the windows are gone, so that no global pointer to a member
        // of this object remains.
        TabellenAnwendungSetzen(nullptr);
        TabellenOrdnerSetzen({});
        m_dialog.reset();
        m_d.reset();
    }

    void typen_data()
    {
        QTest::addColumn<qlonglong>("groupType");
        QTest::addColumn<qlonglong>("typ");
        QTest::addColumn<QString>("name");
        QTest::newRow("global") << qlonglong(-2147483646) << qlonglong(2) << "globale Gruppe";
        // The scope is what remains of the low bits: -2147483644 is -2147483648 + 4, so the sign
        // bit drops out and 4 is left.
        QTest::newRow("domänenlokal") << qlonglong(-2147483644) << qlonglong(4) << "lokale Gruppe";
        QTest::newRow("universal") << qlonglong(-2147483640) << qlonglong(8) << "universale Gruppe";
        // -2147483643 is -2147483648 + 4 + 1. The extra 1 of a built-in group has to drop out too,
        // otherwise the result would be 5 and have no name.
        QTest::newRow("vordefiniert") << qlonglong(-2147483643) << qlonglong(4) << "lokale Gruppe";
        // Without the sign bit it is a distribution group, but the scope and its name are the same
        // as for a security group.
        QTest::newRow("Verteiler global") << qlonglong(2) << qlonglong(2) << "globale Gruppe";
        // 16 is passed on as a number although it has no name of its own. "Bibliothek" in init()
        // uses this case for the exports.
        QTest::newRow("Anwendungsgruppe") << qlonglong(16) << qlonglong(16) << "unbekannter Gruppentyp";
        // Only the sign bit is set, so no scope is left and the type is 0.
        QTest::newRow("ohne Bereich") << qlonglong(-2147483648) << qlonglong(0) << "unbekannter Gruppentyp";
    }
    void typen()
    {
        QFETCH(qlonglong, groupType);
        QFETCH(qlonglong, typ);
        QFETCH(QString, name);
        QCOMPARE(WinntGruppentyp(groupType), typ);
        QCOMPARE(Gruppentypname(typ), name);
    }

    void listen()
    {
        frmGruppenExportieren& f = Form<frmGruppenExportieren>();
        QCOMPARE(f.txtRechner->text(), QStringLiteral("SCHULE"));
        // This first state of the list is the reference for the rest of the test: after moving
        // everything back or refreshing, the list must match it in content and order.
        const QStringList alle = Eintraege(f.lstGruppen);
        for (const char* g : {"AG Robotik", "Bibliothek", "Klasse 7a", "Lehrer", "Domänen-Admins"})
            QVERIFY2(alle.contains(QString::fromUtf8(g)), g);
        QVERIFY(alle.indexOf(QStringLiteral("AG Robotik")) < alle.indexOf(QStringLiteral("Bibliothek")));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));

        // Works on the same window as f, which is why f shows the result right away. The names are
        // given out of order and still arrive sorted.
        fenster({QStringLiteral("Lehrer"), QStringLiteral("AG Robotik")});
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"AG Robotik", "Lehrer"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        QVERIFY(!Eintraege(f.lstGruppen).contains(QStringLiteral("Lehrer")));
        // A moved entry takes its sorted place.
        fenster({QStringLiteral("Bibliothek")});
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"AG Robotik", "Bibliothek", "Lehrer"}));
        // Row 1 of the sorted export list is "Bibliothek".
        f.lstExportGruppen->item(1)->setSelected(true);
        f.cmdGruppenWeg1->click();
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"AG Robotik", "Lehrer"}));
        // The pattern drops exactly the two names still in the export list. The "$" after each
        // name matters: a group whose name merely begins with "Lehrer" would stay.
        QCOMPARE(Eintraege(f.lstGruppen), QStringList(alle).filter(QRegularExpression(QStringLiteral("^(?!AG Robotik$|Lehrer$)"))));

        // "<<" answered No: nothing moves, the counter is written.
        f.lblAnzahlGruppen->clear();
        // The answer has to be in place before the click, because the question is asked and
        // answered during it.
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdGruppenAlleWeg->click();
        QCOMPARE(meldungen(), QStringList{"20|Gruppen aus Liste entfernen|Wollen Sie wirklich alle bereits in die "
                                          "Exportliste übernommenen Gruppen wieder entfernen?"});
        QCOMPARE(Eintraege(f.lstExportGruppen), (QStringList{"AG Robotik", "Lehrer"}));
        // The label was cleared beforehand, so this text can only come from the click that was
        // answered with No.
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        m_d->meldungen.antworten = {MB::AntwortYes};
        f.cmdGruppenAlleWeg->click();
        QCOMPARE(f.lstExportGruppen->count(), 0);
        QCOMPARE(Eintraege(f.lstGruppen), alle);
        f.cmdGruppenAlle->click();
        QCOMPARE(Eintraege(f.lstExportGruppen), alle);
        QCOMPARE(f.lstGruppen->count(), 0);
        // Only the second "<<" has asked since the last fetch. Moving all groups to the export
        // list with cmdGruppenAlle needs no confirmation.
        QCOMPARE(meldungen().size(), 1);
        // A refresh empties the export list.
        f.cmdGruppenAnzeigen->click();
        QCOMPARE(Eintraege(f.lstGruppen), alle);
        QCOMPARE(f.lstExportGruppen->count(), 0);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
    }

    void textdatei_data()
    {
        QTest::addColumn<bool>("mitglieder");
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("fehler");
        // The file is compared as bytes: rows end in CR LF and "ü" is the single byte FC. In the
        // literal a hex escape runs on as long as hex digits follow, and it ends here because "l"
        // is not one.
        const QByteArray mit = "Gruppenname;Typ;ADsPath;Gruppentyp;Mitglieder\r\n"
                               "AG Robotik;2;WinNT://SCHULE/AG Robotik;globale Gruppe;\r\n"
                               "Bibliothek;16;WinNT://SCHULE/Bibliothek;unbekannter Gruppentyp;\r\n"
                               "Klasse 7a;2;WinNT://SCHULE/Klasse 7a;globale Gruppe;berger.anna,m\xFCller.lena\r\n"
                               "Lehrer;4;WinNT://SCHULE/Lehrer;lokale Gruppe;\r\n";
        QTest::newRow("mit Mitgliedern") << true << "SCHULE" << mit << 0;
        // Asking a server by name gives the same file. The ADsPath column names the domain SCHULE
        // and not the server that was typed in.
        QTest::newRow("über den Domänencontroller") << true << "DC01" << mit << 0;
        QTest::newRow("nur Namen") << false << "SCHULE"
                                   << QByteArray("Gruppenname\r\nAG Robotik\r\nBibliothek\r\nKlasse 7a\r\nLehrer\r\n") << 0;
        // Exporting names alone reads nothing from the server, so an unreachable one causes no
        // errors.
        QTest::newRow("nur Namen, Server fehlt") << false << "KEINSERVER"
                                   << QByteArray("Gruppenname\r\nAG Robotik\r\nBibliothek\r\nKlasse 7a\r\nLehrer\r\n") << 0;
        // Each of the four groups fails to bind and counts as one error. Its row is still written
        // with four semicolons, so every row keeps the five columns of the header.
        QTest::newRow("Server fehlt") << true << "KEINSERVER"
                                      << QByteArray("Gruppenname;Typ;ADsPath;Gruppentyp;Mitglieder\r\n"
                                                    "AG Robotik;;;;\r\nBibliothek;;;;\r\nKlasse 7a;;;;\r\nLehrer;;;;\r\n")
                                      << 4;
    }
    void textdatei()
    {
        QFETCH(bool, mitglieder);
        QFETCH(QString, rechner);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, fehler);
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer"), QStringLiteral("AG Robotik"),
                                            QStringLiteral("Klasse 7a"), QStringLiteral("Bibliothek")});
        (mitglieder ? f.optGruppenMitglieder : f.optGruppenNamen)->setChecked(true);
        // Changed only after the groups were moved, so the names come from SCHULE and just the
        // export itself uses this server.
        f.txtRechner->setText(rechner);
        // The answer has no extension, while the file is read back as gruppen.txt: the export adds
        // ".txt" itself.
        m_dialog->antworten = {m_d->ordner.datei(QStringLiteral("Export/gruppen"))};
        f.cmdExportGruppen->click();
        // A single title in the record also means that the dialog was opened just once.
        QCOMPARE(m_dialog->titel, QStringList{"Gruppenexport speichern unter"});
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Export/gruppen.txt")), inhalt);
        QCOMPARE(meldungen(), QStringList{QStringLiteral("0|Fertig!|4 Gruppen in Textdatei exportiert!\r\n") +
                                          QString::number(fehler) + " Fehler aufgetreten"});
        // The export list stays, its last entry current.
        QCOMPARE(f.lstExportGruppen->count(), 4);
        QCOMPARE(f.lstExportGruppen->currentRow(), 3);
    }

    void ueberschreiben()
    {
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer")});
        // Written after the window is set up and before the export, so the chosen name already
        // exists when the question is due.
        m_d->ordner.schreiben(QStringLiteral("Export/alt.txt"), "alt\r\n");
        // No: nothing written, no closing message.
        m_dialog->antworten = {m_d->ordner.datei(QStringLiteral("Export/alt.txt"))};
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdExportGruppen->click();
        // The complete list is compared, so this also shows that no closing message followed the
        // No.
        QCOMPARE(meldungen(), QStringList{"52|Datei überschreiben?|Vorhandene Datei überschreiben"});
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Export/alt.txt")), QByteArray("alt\r\n"));
        // Yes: replaced.
        m_dialog->antworten = {m_d->ordner.datei(QStringLiteral("Export/alt.txt"))};
        m_d->meldungen.antworten = {MB::AntwortYes};
        f.cmdExportGruppen->click();
        // Two messages this time: the question and the closing report.
        QCOMPARE(meldungen().size(), 2);
        QVERIFY(m_d->ordner.lesen(QStringLiteral("Export/alt.txt")).startsWith("Gruppenname;Typ"));
        // Cancelled dialog: nothing at all.
        m_dialog->antworten = {QString()};
        // An empty file name stands for a cancelled dialog. The export must stop there, without an
        // error message.
        f.cmdExportGruppen->click();
        QVERIFY(meldungen().isEmpty());
    }

    void leereAuswahl()
    {
        frmGruppenExportieren& f = Form<frmGruppenExportieren>();
        f.cmdExportGruppen->click();
        f.cmdGruppenNachExcel->click();
        const QString m = QStringLiteral("64|Keine Gruppen in Auswahl|Bitte erst die gewünschten Gruppen auswählen!");
        QCOMPARE(meldungen(), (QStringList{m, m}));
        // Both buttons check the selection first. Neither the file dialog nor the spreadsheet
        // application may have been reached.
        QVERIFY(m_dialog->titel.isEmpty());
        QVERIFY(m_anwendung.geoeffnet.isEmpty());
    }

    void tabelle_data()
    {
        QTest::addColumn<bool>("mitglieder");
        QTest::newRow("mit Mitgliedern") << true;
        QTest::newRow("nur Namen") << false;
    }
    void tabelle()
    {
        QFETCH(bool, mitglieder);
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer"), QStringLiteral("AG Robotik"),
                                            QStringLiteral("Klasse 7a"), QStringLiteral("Bibliothek")});
        (mitglieder ? f.optGruppenMitglieder : f.optGruppenNamen)->setChecked(true);
        f.cmdGruppenNachExcel->click();
        QVERIFY(meldungen().isEmpty());
        // The waiting window must be gone once the export has finished.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QCOMPARE(m_anwendung.geoeffnet.size(), 1);
        const Mappe m = MappeLesen(m_anwendung.geoeffnet.first());
        // The map is compared as a whole, so an unexpected extra cell fails as well. Columns A to
        // D and the heading in E1 are expected in both modes; choosing names only does not leave
        // them out.
        QMap<QString, QString> erwartet = {
            {"A1", "Gruppenname"},   {"B1", "Typ"}, {"C1", "ADsPath"}, {"D1", "Gruppentyp"}, {"E1", "Mitglieder"},
            {"A2", "AG Robotik"},    {"B2", "2"},   {"C2", "WinNT://SCHULE/AG Robotik"},     {"D2", "globale Gruppe"},
            {"A3", "Bibliothek"},    {"B3", "16"},  {"C3", "WinNT://SCHULE/Bibliothek"},     {"D3", "unbekannter Gruppentyp"},
            {"A4", "Klasse 7a"},     {"B4", "2"},   {"C4", "WinNT://SCHULE/Klasse 7a"},      {"D4", "globale Gruppe"},
            {"A5", "Lehrer"},        {"B5", "4"},   {"C5", "WinNT://SCHULE/Lehrer"},         {"D5", "lokale Gruppe"},
        };
        if (mitglieder) {
            // The workbook writes "(leer)" for a group without members, where the text file leaves
            // the field empty. With names only, column E has no entries below its heading.
            erwartet.insert("E2", "(leer)");
            erwartet.insert("E3", "(leer)");
            erwartet.insert("E4", QStringLiteral("berger.anna,müller.lena"));
            erwartet.insert("E5", "(leer)");
        }
        QCOMPARE(m.zellen, erwartet);
        // Widths as the export sets them (the file adds the font's padding).
        const double breiten[] = {30, 5, 40, 30, 50};
        for (int s = 1; s <= 5; ++s) {
            QVERIFY2(m.spalten.contains(s), qPrintable(QString::number(s)));
            // Columns count from 1, so 5 is the members column. It is hidden when only names are
            // exported, and its width is not compared then.
            const bool verborgen = s == 5 && !mitglieder;
            QCOMPARE(m.spalten.value(s).second, verborgen);
            if (!verborgen)
                QVERIFY2(qAbs(m.spalten.value(s).first - breiten[s - 1]) < 1.0,
                         qPrintable(QString::number(m.spalten.value(s).first)));
        }
        // The header band: one format on A1:E1, bold white on solid black, selected.
        QCOMPARE(m.auswahl, QStringLiteral("A1:E1"));
        const QString band = m.stile.value("A1");
        QVERIFY(!band.isEmpty());
        for (const char* z : {"B1", "C1", "D1", "E1"})
            QCOMPARE(m.stile.value(QLatin1String(z)), band);
        // The heading's format must not run on into the data rows.
        QVERIFY(m.stile.value("A2").isEmpty());
        // The search only proves that these settings exist somewhere in the style sheet; the
        // checks above tie one common format to the header cells. Colours are written as alpha,
        // red, green, blue, so FF000000 is opaque black.
        const QByteArray stile = MappenTeil(m_anwendung.geoeffnet.first(), QStringLiteral("xl/styles.xml"));
        QVERIFY(stile.contains("<b/>"));
        QVERIFY(stile.contains("patternType=\"solid\""));
        QVERIFY(stile.contains("rgb=\"FF000000\""));
        QVERIFY(stile.contains("rgb=\"FFFFFFFF\""));
    }

    // A server that does not bind: each row keeps its name and nothing else.
    void tabelleOhneServer()
    {
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer"), QStringLiteral("Klasse 7a")});
        f.txtRechner->setText(QStringLiteral("KEINSERVER"));
        f.cmdGruppenNachExcel->click();
        QVERIFY(meldungen().isEmpty());
        // value(0) gives an empty path if nothing was opened, where first() would be undefined on
        // an empty list.
        const Mappe m = MappeLesen(m_anwendung.geoeffnet.value(0));
        QCOMPARE(m.zellen.value("A2"), QStringLiteral("Klasse 7a"));
        QCOMPARE(m.zellen.value("A3"), QStringLiteral("Lehrer"));
        // The cells have to be missing, not just empty. That includes column E, where a group that
        // was read but has no members would show "(leer)".
        for (const char* z : {"B2", "C2", "D2", "E2", "B3", "C3", "D3", "E3"})
            QVERIFY2(!m.zellen.contains(QLatin1String(z)), z);
    }

    void tabelleNichtZuOeffnen()
    {
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer")});
        // The recorder now behaves like a computer on which the application cannot be started.
        m_anwendung.startbar = false;
        f.cmdGruppenNachExcel->click();
        const QString m = QStringLiteral("16|Fehler!|Kann Excel auf diesem Rechner nicht starten!");
        QCOMPARE(meldungen(), QStringList{m});
        // Nor when the workbook cannot be written.
        m_anwendung.startbar = true;
        m_anwendung.geoeffnet.clear();
        // An ordinary file takes the place of the target folder, so no workbook can be created
        // below it. The application itself would start this time, which separates this cause from
        // the one before.
        m_d->ordner.schreiben(QStringLiteral("keinOrdner"), "x");
        TabellenOrdnerSetzen(m_d->ordner.datei(QStringLiteral("keinOrdner")));
        f.cmdGruppenNachExcel->click();
        QCOMPARE(meldungen(), QStringList{m});
        // A workbook that was not written must not be handed to the application either.
        QVERIFY(m_anwendung.geoeffnet.isEmpty());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
    }

    // Without a desktop program for workbooks the export stays in Export and
    // the user learns where; the folder opens when a file manager is there.
    void tabelleOhneProgramm_data()
    {
        QTest::addColumn<bool>("tabellenprogramm");
        QTest::addColumn<bool>("dateimanager");
        QTest::addColumn<int>("antwort");
        // The answer is not used in this row, because no message appears when a program opens the
        // file.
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
        // The first function says whether something can open a path and tells folders from files,
        // so both kinds of program can be switched separately. The second notes what is opened and
        // reports success.
        DesktopSetzen({[&](const QString& pfad) { return QFileInfo(pfad).isDir() ? dateimanager : tabellenprogramm; },
                       [&](const QString& pfad) {
                           geoeffnet << pfad;
                           return true;
                       }});
        // Takes the place of the recorder that init() installed. cleanup() resets the application
        // again.
        DesktopTabellenInstallieren();
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer")});
        m_d->meldungen.antworten = {antwort};
        f.cmdGruppenNachExcel->click();
        // Both functions refer to local variables of this test, so they have to be removed before
        // it returns.
        DesktopSetzen({});
        // Only the beginning and end of the file name are fixed, so the file is searched by
        // pattern. Exactly one match is expected.
        const QStringList dateien =
            QDir(m_d->ordner.datei(QStringLiteral("Export"))).entryList({QStringLiteral("Gruppenexport_*.xlsx")});
        QCOMPARE(dateien.size(), 1);
        const QString datei = QFileInfo(m_d->ordner.datei(QStringLiteral("Export/") + dateien.first())).absoluteFilePath();
        if (tabellenprogramm) {
            QCOMPARE(geoeffnet, QStringList{datei});
            QVERIFY(m_d->meldungen.gezeigt.isEmpty());
            return;
        }
        QCOMPARE(m_d->meldungen.gezeigt.size(), 1);
        const auto& m = m_d->meldungen.gezeigt.first();
        QVERIFY2(m.text.startsWith(QStringLiteral("Die Tabelle ist gespeichert unter:\r\n") +
                                   QDir::toNativeSeparators(datei)),
                 qPrintable(m.text));
        // The question about the folder is asked only when a file manager could open it. Otherwise
        // the message just gives the location and has no Yes/No buttons.
        QCOMPARE(m.text.endsWith(QStringLiteral("Soll der Ordner geöffnet werden?")), dateimanager);
        QCOMPARE(m.stil, dateimanager ? MB::YesNo | MB::Information : MB::Information);
        // Yes opens the folder and not the file, for which there is no program. With No, or with
        // the plain OK of the last row, nothing may be opened.
        QCOMPARE(geoeffnet, antwort == MB::AntwortYes ? QStringList{QFileInfo(datei).absolutePath()} : QStringList());
    }

    void wiederOeffnen()
    {
        frmGruppenExportieren& f = fenster({QStringLiteral("Lehrer")});
        f.optGruppenNamen->setChecked(true);
        f.txtRechner->setText(QStringLiteral("DC01"));
        // Unloads the window and ends the use of f; g below is a newly built one.
        f.cmdBack->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGruppenExportieren")));
        Modul.Domaene = QStringLiteral("SCHULE");
        frmGruppenExportieren& g = Form<frmGruppenExportieren>();
        // The choice of content is remembered across windows. The server is not: "DC01" gives way
        // to the domain's name, and the export list starts empty.
        QVERIFY(g.optGruppenNamen->isChecked());
        QCOMPARE(g.txtRechner->text(), QStringLiteral("SCHULE"));
        QCOMPARE(g.lstExportGruppen->count(), 0);
        QVERIFY(Eintraege(g.lstGruppen).contains(QStringLiteral("Lehrer")));
    }

    void hilfe()
    {
        Form<frmGruppenExportieren>().cmdHilfeGruppen->click();
        frmHilfe* h = qobject_cast<frmHilfe*>(FensterRegister::finden(QStringLiteral("frmHilfe")));
        // h is null if the help is not open or is of another class, so it is tested before
        // isVisible().
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->lblHeader->text(), QStringLiteral("Hilfe Export Gruppen / Mitglieder"));
        // Compared as plain text, in which Qt ends lines with a single line feed. The blank before
        // the first line break is part of the expected text.
        QCOMPARE(h->txtAusgabe->toPlainText(),
                 QStringLiteral("Es können die bestehenden Usernamen in die Exportdatei integriert werden, damit beim "
                                "späteren Import die User gleich wieder in die korrekten Gruppen übernommen werden. \n"
                                "\nWichtig!\nDabei müssen die User bereits auf dem Zielsystem angelegt sein.\n"
                                "Also Reihenfolge beachten:\nErst -> Import User\n"
                                "dann -> Import Gruppen mit deren Mitgliedern"));
    }

    // The server picker, once entered, is opened by name and writes txtRechner.
    void serverauswahl()
    {
        QVERIFY(!Form<frmGruppenExportieren>().Command10->isEnabled());
        // The open window was built while no picker was known. It is closed so that Form<> builds
        // a new one, which finds the kind entered below.
        FensterRegister::alleEntladen();
        // Nothing in this test takes the kind out again. Qt Test runs the slots in the order of
        // their declaration, so a test added below this one would start with the picker known and
        // Command10 enabled.
        FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), [] {
            auto* w = new Fenster;
            return w;
        });
        frmGruppenExportieren& f = Form<frmGruppenExportieren>();
        QVERIFY(f.Command10->isEnabled());
        f.Command10->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmGruppenExportieren"));
        QWidget* picker = FensterRegister::finden(QStringLiteral("frmRechnerAuswählen"));
        QVERIFY(picker && picker->isVisible());
    }
};

QTEST_MAIN(TstGruppenexport)
#include "tst_gruppenexport.moc"
