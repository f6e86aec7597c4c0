// The computer chooser on the embedded domain: its loading, the four moves
// with the count line, the "<<" question, and the hand-over to each kind of
// caller (stand-in windows under the callers' names).
#include "rechnertest.h"

#include "workstations/workstations.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// Parent of all computers created in these tests. DC01 is not among them; the embedded domain
// supplies it.
const QString kComputers = QStringLiteral("CN=Computers,DC=schule,DC=local");
// Out of order and in mixed case on purpose, so that a list sorted by creation or by letter case
// would differ from the expected one.
const QStringList kKlein = {"pc3", "EDV-01", "Bib1", "edv-02", "Lehrer-PC"};
// kKlein and the domain controller, as the chooser orders them.
const QStringList kKleinSortiert = {"Bib1", "DC01", "EDV-01", "edv-02", "Lehrer-PC", "pc3"};

} // namespace

class TstComputerauswahl : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // Creates the computers before opening, as the chooser reads the domain at that moment.
    // Together with DC01 the found list then has six names.
    frmComputerAuswahl* kleineSchule(const QString& aufrufer = QStringLiteral("frmImport"))
    {
        RechnerAnlegen(kComputers, kKlein);
        return ComputerAuswahlOeffnen(aufrufer);
    }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
    }

    void cleanup()
    {
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    void fenster()
    {
        frmComputerAuswahl* a = ComputerAuswahlOeffnen(QStringLiteral("frmImport"));
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->windowTitle(), QStringLiteral("Auswahl Computer"));
        QCOMPARE(a->cmdFertig->text(), QStringLiteral("Fertig - Weiter "));
        // The member is spelled with "ue", but the object name keeps its "ü".
        QCOMPARE(a->cmdZurueck->objectName(), QStringLiteral("cmdZurück"));
        // The tool tips speak of users although the lists hold computers; the test pins the texts
        // as they are shown.
        const QList<std::pair<QPushButton*, const char*>> tipps = {
            {a->cmdUebernehmen1, "Ausgewählte User übernehmen"},
            {a->cmdUebernehmenAlle, "Alle User übernehmen"},
            {a->cmdNichtUebernehmen, "Ausgewählte User aus Exportliste streichen"},
            {a->cmdAlleRaus, "Alle User aus Exportliste streichen"}};
        for (const auto& [k, t] : tipps)
            QCOMPARE(k->toolTip(), QString::fromUtf8(t));
        // Extended selection allows several names to be marked with Ctrl or Shift and moved in one
        // click.
        QCOMPARE(a->lstGefunden->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // 250 computers: every name without "$", in order without regard to
    // case; the wait window and the hourglass are gone afterwards.
    void laden250()
    {
        // Created from 250 down to 1, odd numbers in lower case and even ones in upper case, so
        // neither the order of creation nor a case-sensitive sort gives the expected list. Three
        // digits make text order equal numeric order.
        QStringList namen;
        for (int i = 250; i >= 1; --i)
            namen << (i % 2 ? QStringLiteral("pc-%1").arg(i, 3, 10, QChar(u'0'))
                            : QStringLiteral("PC-%1").arg(i, 3, 10, QChar(u'0')));
        RechnerAnlegen(kComputers, namen);
        frmComputerAuswahl* a = ComputerAuswahlOeffnen(QStringLiteral("frmImport"));
        QVERIFY(a);
        QCOMPARE(a->domaene(), QStringLiteral("SCHULE"));
        const QStringList liste = Eintraege(a->lstGefunden);
        // The 250 created here and DC01.
        QCOMPARE(liste.size(), 251);
        QCOMPARE(liste.first(), QStringLiteral("DC01"));
        // pc-001 directly before PC-002 proves that case is ignored; a case-sensitive sort would
        // put all "PC-" names before the "pc-" ones.
        QCOMPARE(liste.at(1), QStringLiteral("pc-001"));
        QCOMPARE(liste.at(2), QStringLiteral("PC-002"));
        QCOMPARE(liste.last(), QStringLiteral("PC-250"));
        // Account names of computers end in "$" in Active Directory; the chooser must show the
        // names without it.
        for (const QString& n : liste)
            QVERIFY2(!n.contains(u'$'), qPrintable(n));
        QVERIFY(a->lstExport->count() == 0);
        // The line has two blanks before "Auswahl" right after loading. Once a move has rewritten
        // it there is one, as the rows of bewegen_data() show.
        QCOMPARE(a->lblAnzahlUser->text(), QStringLiteral("0 Computer in  Auswahl"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
    }

    // An empty shared domain name: the logged-on user's domain for this loading only.
    void leereDomaene()
    {
        // Must happen before the chooser opens, because init() has set the name and the chooser
        // reads it while loading.
        Modul.Domaene.clear();
        frmComputerAuswahl* a = kleineSchule();
        QCOMPARE(a->domaene(), QStringLiteral("SCHULE"));
        QCOMPARE(Eintraege(a->lstGefunden), kKleinSortiert);
        // The domain found for the loading stays with the chooser; the shared setting must not be
        // filled in behind the caller's back.
        QVERIFY(Modul.Domaene.isEmpty());
    }

    // A domain that does not bind: an empty list, no message, the wait
    // window closed and the pointer back.
    void unbekannteDomaene()
    {
        // The computers do exist, so the empty list below comes from the name that does not bind,
        // not from an empty domain.
        RechnerAnlegen(kComputers, kKlein);
        Modul.Domaene = QStringLiteral("GIBTESNICHT");
        frmComputerAuswahl* a = ComputerAuswahlOeffnen(QStringLiteral("frmImport"));
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->lstGefunden->count(), 0);
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
    }

    // Steps separated by ";": "> a,b" and "< a,b" move the marked names,
    // ">>" all found, "<< ja" / "<< nein" all chosen after the question.
    void bewegen_data()
    {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("gefunden");
        QTest::addColumn<QStringList>("gewaehlt");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<int>("fragen");
        // No step at all: the count line is still the one from loading, with two blanks. The rows
        // with a step expect one blank.
        QTest::newRow("keiner") << "" << kKleinSortiert << QStringList{} << "0 Computer in  Auswahl" << 0;
        // pc3 and edv-02 leave the found list and arrive sorted, not in the order marked: edv-02,
        // then pc3.
        QTest::newRow("> zwei") << "> pc3,edv-02" << QStringList{"Bib1", "DC01", "EDV-01", "Lehrer-PC"}
                                << QStringList{"edv-02", "pc3"} << "2 Computer in Auswahl" << 0;
        // A click without a marked name moves nothing but still rewrites the count line, visible
        // by its single blank.
        QTest::newRow("> nichts markiert")
            << "> " << kKleinSortiert << QStringList{} << "0 Computer in Auswahl" << 0;
        QTest::newRow(">>") << ">>" << QStringList{} << kKleinSortiert << "6 Computer in Auswahl" << 0;
        QTest::newRow(">> ; < zwei") << ">>;< Bib1,Lehrer-PC" << QStringList{"Bib1", "Lehrer-PC"}
                                     << QStringList{"DC01", "EDV-01", "edv-02", "pc3"}
                                     << "4 Computer in Auswahl" << 0;
        // Two moves in a row: EDV-01 and Bib1 are sorted in before pc3, which was already there,
        // instead of being put at the end.
        QTest::newRow("> ; > sortiert ein")
            << "> pc3;> EDV-01,Bib1" << QStringList{"DC01", "edv-02", "Lehrer-PC"}
            << QStringList{"Bib1", "EDV-01", "pc3"} << "3 Computer in Auswahl" << 0;
        // pc3 and DC01 are chosen and then sent back; the found list must be complete and in order
        // again, with DC01 between Bib1 and EDV-01.
        QTest::newRow("<< ja") << "> pc3,DC01;<< ja" << kKleinSortiert << QStringList{}
                               << "0 Computer in Auswahl" << 1;
        QTest::newRow("<< nein") << "> pc3,DC01;<< nein"
                                 << QStringList{"Bib1", "EDV-01", "edv-02", "Lehrer-PC"}
                                 << QStringList{"DC01", "pc3"} << "2 Computer in Auswahl" << 1;
        // The question is asked even when nothing is chosen, so one box is expected here as well.
        QTest::newRow("<< leer, nein")
            << "<< nein" << kKleinSortiert << QStringList{} << "0 Computer in Auswahl" << 1;
    }
    void bewegen()
    {
        QFETCH(QString, schritte);
        frmComputerAuswahl* a = kleineSchule();
        QVERIFY(a);
        for (const QString& s : schritte.split(u';', Qt::SkipEmptyParts)) {
            // The part before the first blank is the move, the rest the names: "> pc3,edv-02"
            // gives ">" and the two names, ">>" gives no names.
            const QString art = s.section(u' ', 0, 0);
            const QStringList namen = s.section(u' ', 1).split(u',', Qt::SkipEmptyParts);
            if (art == u">") {
                Markieren(a->lstGefunden, namen);
                a->cmdUebernehmen1->click();
            } else if (art == u"<") {
                Markieren(a->lstExport, namen);
                a->cmdNichtUebernehmen->click();
            } else if (art == u">>") {
                a->cmdUebernehmenAlle->click();
            } else {
                // The answer has to be queued before the click, because the question is asked
                // while the click is handled. Anything but "ja" counts as No.
                m_d->meldungen.antworten << (namen.value(0) == u"ja" ? MB::AntwortYes : MB::AntwortNo);
                a->cmdAlleRaus->click();
            }
        }
        QTEST(Eintraege(a->lstGefunden), "gefunden");
        QTEST(Eintraege(a->lstExport), "gewaehlt");
        QTEST(a->lblAnzahlUser->text(), "anzahl");
        // Only "<<" may ask, so the number of boxes equals the number of such steps; the loop then
        // checks that each box was this very question.
        QFETCH(int, fragen);
        QCOMPARE(m_d->meldungen.gezeigt.size(), fragen);
        for (const auto& g : m_d->meldungen.gezeigt) {
            QCOMPARE(g.text,
                     QStringLiteral("Wollen Sie wirklich alle bereits in die Liste übernommenen Computer "
                                    "wieder entfernen?"));
            QCOMPARE(g.stil, 20);
            QCOMPARE(g.titel, QStringLiteral("User aus Liste entfernen"));
        }
    }

    // The hand-over: every caller of the table, a caller not loaded, an
    // unknown caller; the lists of the other receivers stay as they were.
    void uebergabe_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QStringList>("nachher");
        const QStringList vorher = {"PC-R101", "pc3"};
        // Appending keeps the old entries in front and does not look for duplicates, so pc3 stands
        // there twice. Replacing leaves just the two chosen names.
        const QStringList anhaengen = {"PC-R101", "pc3", "EDV-01", "pc3"};
        const QStringList ersetzen = {"EDV-01", "pc3"};
        for (const char* n :
             {"frmSammel_Hauptbenutzer", "frmImportAssistent05", "frmImport", "frmRemote_Shutdown",
              "frmAbgleichSchritt05", "frmUserEditieren", "frmSammel_ProfileLoeschen"})
            QTest::newRow(n) << QString::fromLatin1(n) << true << vorher << anhaengen;
        for (const char* n : {"frmSammel_Workstations", "frmSammel_AdminPasswort"})
            QTest::newRow(n) << QString::fromLatin1(n) << true << vorher << ersetzen;
        // A receiver that is loaded for the hand-over starts with an empty list, so appending and
        // replacing give the same result.
        QTest::newRow("nicht geladen") << "frmRemote_Shutdown" << false << QStringList{} << ersetzen;
        QTest::newRow("nicht geladen, ersetzt")
            << "frmSammel_AdminPasswort" << false << QStringList{} << ersetzen;
        // A window of this name is loaded, but the chooser does not know it as a receiver, so its
        // list stays untouched and no message appears.
        QTest::newRow("unbekannt") << "frmSammel_Irgendwas" << true << vorher << vorher;
        // "frmimport" is loaded beside the real "frmImport", and neither may receive the names:
        // the comparison is case-sensitive and does not fall back to the similar name.
        QTest::newRow("Groß/klein zählt") << "frmimport" << true << vorher << vorher;
    }
    void uebergabe()
    {
        QFETCH(QString, aufrufer);
        QFETCH(bool, geladen);
        QFETCH(QStringList, vorher);
        const QStringList andere = {"frmSammel_Workstations", "frmSammel_AdminPasswort", "frmImport"};
        const QStringList fremd = {"ALT-1", "ALT-2"};
        // Loads the other receivers with entries of their own, so names delivered to the wrong
        // window would be noticed. The caller is left out because it gets its own list below.
        for (const QString& n : andere)
            if (n != aufrufer)
                EmpfaengerLaden(n, fremd);
        // A caller marked as not loaded is just registered: the chooser can load it by name, but
        // no window exists yet.
        if (geladen)
            EmpfaengerLaden(aufrufer, vorher);
        else
            EmpfaengerEintragen(aufrufer);
        frmComputerAuswahl* a = kleineSchule(aufrufer);
        QVERIFY(a);
        // Marked in the order pc3, EDV-01, yet expected as EDV-01, pc3: the hand-over follows the
        // sorted list of the chooser.
        Markieren(a->lstGefunden, {"pc3", "EDV-01"});
        a->cmdUebernehmen1->click();
        a->cmdFertig->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        Empfaenger* e = EmpfaengerFinden(aufrufer);
        QVERIFY(e);
        QTEST(Eintraege(e->lstWorkstations), "nachher");
        // A receiver not loaded is loaded for the names, not shown.
        QCOMPARE(e->isVisible(), geladen);
        // Checked after the hand-over: appending and replacing must both stay within the one
        // receiver.
        for (const QString& n : andere)
            if (n != aufrufer)
                QCOMPARE(Eintraege(EmpfaengerFinden(n)->lstWorkstations), fremd);
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
    }

    // "Fertig - Weiter " with nothing chosen: an appending receiver keeps its
    // list, a replacing one ends empty.
    void leereAuswahl_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::addColumn<QStringList>("nachher");
        // One receiver of each kind. For the replacing one an empty choice is a valid result and
        // clears the entry it had.
        QTest::newRow("anhängen") << "frmImport" << QStringList{"PC-R101"};
        QTest::newRow("ersetzen") << "frmSammel_Workstations" << QStringList{};
    }
    void leereAuswahl()
    {
        QFETCH(QString, aufrufer);
        Empfaenger* e = EmpfaengerLaden(aufrufer, {"PC-R101"});
        frmComputerAuswahl* a = kleineSchule(aufrufer);
        a->cmdFertig->click();
        QTEST(Eintraege(e->lstWorkstations), "nachher");
    }

    // A second caller opens the chooser while it is open: the lists stay, the
    // names go to the second caller only.
    void zweiterAufrufer()
    {
        Empfaenger* erster = EmpfaengerLaden(QStringLiteral("frmImport"), {"A"});
        Empfaenger* zweiter = EmpfaengerLaden(QStringLiteral("frmSammel_Hauptbenutzer"), {"B"});
        frmComputerAuswahl* a = kleineSchule(QStringLiteral("frmImport"));
        Markieren(a->lstGefunden, {"Bib1"});
        a->cmdUebernehmen1->click();
        // The chooser exists once: the second opening returns the same window and only changes the
        // caller the names go to.
        QCOMPARE(ComputerAuswahlOeffnen(QStringLiteral("frmSammel_Hauptbenutzer")), a);
        QCOMPARE(Eintraege(a->lstExport), QStringList{"Bib1"});
        // Five of the six names are left, so the second opening has not loaded the list again;
        // that would have brought Bib1 back.
        QCOMPARE(a->lstGefunden->count(), 5);
        a->cmdFertig->click();
        QCOMPARE(Eintraege(erster->lstWorkstations), QStringList{"A"});
        QCOMPARE(Eintraege(zweiter->lstWorkstations), QStringList({"B", "Bib1"}));
    }

    // "Zurück" closes and writes nothing; the next opening starts afresh.
    void zurueck()
    {
        // A replacing receiver is the stricter choice here: an accidental hand-over would wipe out
        // its entry "A".
        Empfaenger* e = EmpfaengerLaden(QStringLiteral("frmSammel_AdminPasswort"), {"A"});
        frmComputerAuswahl* a = kleineSchule(QStringLiteral("frmSammel_AdminPasswort"));
        // With all six names chosen there is something that could be handed over, so the unchanged
        // list below means that "Zurück" dropped it.
        a->cmdUebernehmenAlle->click();
        a->cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        QCOMPARE(Eintraege(e->lstWorkstations), QStringList{"A"});
        // The old pointer is no longer used, because "Zurück" has unloaded that window. The new
        // one loads again and knows nothing of the choice dropped before.
        a = ComputerAuswahlOeffnen(QStringLiteral("frmSammel_AdminPasswort"));
        QCOMPARE(a->lstExport->count(), 0);
        QCOMPARE(Eintraege(a->lstGefunden), kKleinSortiert);
    }
};

QTEST_MAIN(TstComputerauswahl)
#include "tst_computerauswahl.moc"
