// The workstation list shared by the workstation windows: adding a typed name
// with its duplicate test, removing the selected names, the computer chooser
// appending, the user selection taken over, and the shutdown window's list
// kept between two openings.
#include "rechnertest.h"
#include "stationtest.h"

#include "workstations/frmRemote_Shutdown.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/workstationliste.h"
#include "workstations/workstations.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace stationtest;

// Tests the list through the windows that contain it, by clicking their buttons and reading back
// entries and messages. Windows are fetched by name in each test, as cleanup unloads them.
class TstWorkstationliste : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    frmSammel_Hauptbenutzer* hauptbenutzer()
    {
        return static_cast<frmSammel_Hauptbenutzer*>(FensterHolen(QStringLiteral("frmSammel_Hauptbenutzer")));
    }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }
    void init()
    {
        // The stand-in receivers of a test before are gone with their names.
        WorkstationsFensterEintragen();
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        // Modul is global and outlives a single test, so the domain is set anew each time.
        Modul.Domaene = QStringLiteral("SCHULE");
    }
    void cleanup()
    {
        FensterUndEmpfaengerEntladen();
        m_d.reset();
    }

    // The rows give the list before, the typed name, the list after and whether a message appears.
    // Names are compared exactly: "pc01" and " PC01" both count as new beside "PC01".
    void hinzufuegen_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QStringList>("nachher");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("neu") << QStringList{"PC01"} << "PC02" << QStringList{"PC01", "PC02"} << false;
        QTest::newRow("doppelt") << QStringList{"PC01"} << "PC01" << QStringList{"PC01"} << true;
        QTest::newRow("andere Schreibung")
            << QStringList{"PC01"} << "pc01" << QStringList{"PC01", "pc01"} << false;
        QTest::newRow("mit Blank") << QStringList{"PC01"} << " PC01" << QStringList{"PC01", " PC01"} << false;
        // Blanks alone are ignored without a message, as is an empty field; a name with a leading
        // blank, however, is added with that blank.
        QTest::newRow("nur Blanks") << QStringList{"PC01"} << "   " << QStringList{"PC01"} << false;
        QTest::newRow("leer") << QStringList{} << "" << QStringList{} << false;
        // The duplicate test only stops a name that is listed exactly once. With PC01 there twice
        // already, a third one is added and no message appears.
        QTest::newRow("schon zweimal")
            << QStringList{"PC01", "PC01"} << "PC01" << QStringList{"PC01", "PC01", "PC01"} << false;
        QTest::newRow("doppelt zwischen anderen")
            << QStringList{"PC03", "PC01", "PC02"} << "PC01" << QStringList{"PC03", "PC01", "PC02"} << true;
    }
    void hinzufuegen()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, getippt);
        QFETCH(QStringList, nachher);
        QFETCH(bool, meldung);
        // The same in every window of the family.
        for (const QString& name :
             {QStringLiteral("frmSammel_Hauptbenutzer"), QStringLiteral("frmRemote_Shutdown")}) {
            // The list part is looked up as a child object, so the same steps work for both
            // windows. A window without one gives null, which the next check catches.
            auto* liste = FensterHolen(name)->findChild<Workstationliste*>();
            QVERIFY(liste);
            // Emptied first, since the shutdown window can bring back a saved list; after this the
            // list holds only the names of the row.
            liste->lstWorkstations->clear();
            liste->lstWorkstations->addItems(vorher);
            liste->txtWorkstation->setText(getippt);
            m_d->meldungen.abholen();
            QTest::mouseClick(liste->cmdHinzufuegen, Qt::LeftButton);
            QCOMPARE(Eintraege(liste->lstWorkstations), nachher);
            QCOMPARE(liste->txtWorkstation->text(), getippt);
            const QStringList gezeigt = m_d->meldungen.abholen();
            if (meldung)
                QCOMPARE(gezeigt, QStringList{"64|Bereits vorhanden:" + getippt +
                                              "|Workstation wurde bereits in Liste aufgenommen!"});
            else
                QVERIFY2(gezeigt.isEmpty(), qPrintable(gezeigt.join(u'\n')));
            // The last entry is selected after adding and also after a refused duplicate. With
            // PC03, PC01, PC02 and PC01 typed, row 2 is current, not row 1 where the duplicate
            // stands. Blank input is left out of the check.
            if (!nachher.isEmpty() && !getippt.trimmed().isEmpty())
                QCOMPARE(liste->lstWorkstations->currentRow(), liste->lstWorkstations->count() - 1);
        }
    }

    void entfernen()
    {
        frmSammel_Hauptbenutzer* f = hauptbenutzer();
        f->lstWorkstations->addItems({"PC01", "PC02", "PC03", "PC04"});
        // Nothing is selected yet, so this click must leave the list whole and show no message.
        QTest::mouseClick(f->cmdEntfernen, Qt::LeftButton);
        QCOMPARE(Eintraege(f->lstWorkstations), (QStringList{"PC01", "PC02", "PC03", "PC04"}));
        // Two names that are not neighbours: once PC02 at row 1 is gone, PC04 moves from row 3 to
        // row 2, so removal must not work with row numbers taken beforehand in ascending order.
        Markieren(f->lstWorkstations, {"PC02", "PC04"});
        QTest::mouseClick(f->cmdEntfernen, Qt::LeftButton);
        QCOMPARE(Eintraege(f->lstWorkstations), (QStringList{"PC01", "PC03"}));
        QVERIFY(m_d->meldungen.abholen().isEmpty());
    }

    // The chooser opened by the window's button appends behind the names listed.
    void computerauswahlHaengtAn()
    {
        ::RechnerAnlegen(QStringLiteral("CN=Computers,") + kDomaenenDn, {"R101-PC01", "R101-PC02"});
        frmSammel_Hauptbenutzer* f = hauptbenutzer();
        // The name is listed twice on purpose: taking over from the chooser must neither merge nor
        // drop what was there.
        f->lstWorkstations->addItems({"PC07", "PC07"});
        QTest::mouseClick(f->cmdMehrfachauswahl, Qt::LeftButton);
        // The button leaves the name of its window in this global, and the chosen names end up in
        // that window's list.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Hauptbenutzer"));
        // The cast gives null when the chooser is not registered or is of another class, so the
        // check below covers both cases before the pointer is used.
        auto* a =
            qobject_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        QVERIFY(a && a->isVisible());
        Markieren(a->lstGefunden, {"R101-PC01", "R101-PC02"});
        a->cmdUebernehmen1_Click();
        a->cmdFertig_Click();
        QCOMPARE(Eintraege(f->lstWorkstations), (QStringList{"PC07", "PC07", "R101-PC01", "R101-PC02"}));
    }

    // Only the shutdown window keeps its list (and its settings) between openings.
    void wiederOeffnen()
    {
        auto* s = static_cast<frmRemote_Shutdown*>(FensterHolen(QStringLiteral("frmRemote_Shutdown")));
        // The blanks around PC03 must survive closing and reopening; the list is stored as it
        // stands, not trimmed.
        s->lstWorkstations->addItems({"PC01", "PC02", " PC03 "});
        s->optReboot->click();
        s->chkCountdown->setValue(60);
        frmSammel_Hauptbenutzer* h = hauptbenutzer();
        h->lstWorkstations->addItems({"PC01"});
        h->txtWorkstation->setText(QStringLiteral("PC09"));
        // Both windows are unloaded by name and then everything once more, so the saved state also
        // has to survive the second call. The pointers are fetched again afterwards.
        FensterRegister::entladen(QStringLiteral("frmRemote_Shutdown"));
        FensterRegister::entladen(QStringLiteral("frmSammel_Hauptbenutzer"));
        FensterRegister::alleEntladen();

        s = static_cast<frmRemote_Shutdown*>(FensterHolen(QStringLiteral("frmRemote_Shutdown")));
        QCOMPARE(Eintraege(s->lstWorkstations), (QStringList{"PC01", "PC02", " PC03 "}));
        QVERIFY(s->optReboot->isChecked());
        QCOMPARE(s->chkCountdown->value(), 60);
        QVERIFY(s->imgReboot->isVisibleTo(s) && !s->imgPoweroff->isVisibleTo(s));
        h = hauptbenutzer();
        QCOMPARE(h->lstWorkstations->count(), 0);
        QVERIFY(h->txtWorkstation->text().isEmpty());
        QVERIFY(h->optHauptbenutzer->isChecked());
    }

    // The three names are not in alphabetical order, which shows that the selection is taken over
    // unsorted. An empty selection marked as new clears the list, while one not marked as new
    // leaves the old entry.
    void userUebernahme_data()
    {
        QTest::addColumn<QStringList>("auswahl");
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("anzahl");
        QTest::newRow("drei") << QStringList{"schueler017", "anna.b", "schueler003"} << true
                              << QStringList{"schueler017", "anna.b", "schueler003"} << "3 User";
        QTest::newRow("keiner") << QStringList{} << true << QStringList{} << "0 User";
        QTest::newRow("nicht neu") << QStringList{"schueler017"} << false << QStringList{"alt"} << "1 User";
    }
    void userUebernahme()
    {
        QFETCH(QStringList, auswahl);
        QFETCH(bool, neu);
        QFETCH(QStringList, liste);
        QFETCH(QString, anzahl);
        frmSammel_Hauptbenutzer* f = hauptbenutzer();
        // The first activation puts "alt" into the list, so that the second one has something to
        // replace or, in the row "nicht neu", to keep.
        Uebergeben({"alt"});
        f->Form_Activate();
        Uebergeben(auswahl);
        // Set after Uebergeben, which leaves the flag raised; the other way round the row's false
        // would be lost.
        Modul.UserAuswahlNeu = neu;
        f->Form_Activate();
        QCOMPARE(Eintraege(f->lstUser), liste);
        QCOMPARE(f->lblAnzahl->text(), anzahl);
        QCOMPARE(f->PB1->value(), 0);
        // The window never clears the flag: the next activation takes over again.
        QCOMPARE(Modul.UserAuswahlNeu, neu);
    }

    // A window opened while a selection waits shows it at once.
    void wartendeAuswahlBeimOeffnen()
    {
        // The selection has to be waiting before the window is opened, since that is the case
        // under test.
        Uebergeben({"a", "b"});
        FensterZeigen(QStringLiteral("frmSammel_Hauptbenutzer"));
        frmSammel_Hauptbenutzer* f = hauptbenutzer();
        f->activateWindow();
        // Activation arrives through the event loop, so the comparison is repeated until it holds
        // or the time limit runs out. The flag is still raised afterwards.
        QTRY_COMPARE(Eintraege(f->lstUser), (QStringList{"a", "b"}));
        QVERIFY(Modul.UserAuswahlNeu);
    }
};

// The .moc include has to follow the class, as its Q_OBJECT stands in a .cpp file.
QTEST_MAIN(TstWorkstationliste)
#include "tst_workstationliste.moc"
