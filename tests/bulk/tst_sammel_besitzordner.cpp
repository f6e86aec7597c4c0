// The bulk ownership take-over against the embedded file server SRV as the
// computer the program works on: the order and numbering of a tree, the
// running number across runs, unticked and restored lines, cmdMinus, a
// missing path, a link not entered, a drive root refused, the tool's log,
// the folder list.
#include "hlp_bulkschule.h"

#include "app/ordnerliste.h"
#include "bulk/besitzlauf.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Besitzordner.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace bulkschule;

namespace {

// Checks the ownership take-over twice: directly through BesitzUebernehmenLauf, and through the
// window with its folder list. Direct runs report to this recorder, which keeps the progress lines
// in order so that a test can compare the whole sequence. From the titles it keeps those starting
// with a dot and a blank, the form used for a folder without a number. Before each test a small
// tree is laid out on SRV and the running number, which is shared by all runs, goes back to zero.
struct Mitschrift : BesitzAnzeige {
    QStringList zeilen;
    void fortschritt(const QString& t) override { zeilen << t; }
    void titel(const QString& t) override
    {
        if (t.startsWith(QStringLiteral(". ")))
            zeilen << t;
    }
};

} // namespace

class TstSammelBesitzordner : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;

    // Returns the owner as a SID, read from the file server itself and not from what the run
    // reported.
    QString besitzer(const QString& pfad) { return s->d.fs->rechteLesen(pfad, SRV).besitzerSid; }

private slots:
    void init()
    {
        s = std::make_unique<Schule>();
        BulkFensterEintragen();
        // Makes SRV the local computer, so that a path like D:\A in a run means the files created
        // below.
        s->d.fs->lokalerRechnerSetzen(SRV);
        // The counter outlives a single run. Without this reset the numbers in the expected lines
        // would depend on which tests ran before.
        BesitzZaehler = 0;
        s->d.fs->benutzerSetzen(s->sid(QStringLiteral("Administrator")));
        s->datei(QStringLiteral("D:\\A\\f1.txt"));
        s->datei(QStringLiteral("D:\\A\\f2.txt"));
        s->datei(QStringLiteral("D:\\A\\B\\g.txt"));
    }
    void cleanup() { s.reset(); }

    void baum()
    {
        Mitschrift m;
        const QString ende = BesitzUebernehmenLauf({{QStringLiteral("D:\\A"), true}}, m);
        // The files of a folder come before its subfolder: A is 1, f1 and f2 are 2 and 3, B gets a
        // line without a number, and g goes on with 4.
        QCOMPARE(m.zeilen,
                 (QStringList{"1. D:\\A ( OK )", "2. D:\\A\\f1.txt ( OK )", "3. D:\\A\\f2.txt ( OK )",
                              ". D:\\A\\B ( OK )", "4. D:\\A\\B\\g.txt ( OK )"}));
        // The closing text shows the last running number, 4, although five lines were reported.
        QCOMPARE(ende, QStringLiteral(" Fertig! - 4. Ordner bearbeitet"));
        // S-1-5-32-544 is the built-in Administrators group. The deepest file is checked, so the
        // run must have gone down the whole tree.
        QCOMPARE(besitzer(QStringLiteral("D:\\A\\B\\g.txt")), QStringLiteral("S-1-5-32-544"));
        QFile log(s->d.ordner.datei(QStringLiteral("Logs/Debug/Setacl_Debuglog.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count("\r\n"), 3);
        Mitschrift zweite;
        BesitzUebernehmenLauf({{QStringLiteral("D:\\A"), true}}, zweite);
        // A second run goes on at 5. value(0) yields an empty string if nothing was recorded, so
        // the comparison fails instead of reading past the list.
        QCOMPARE(zweite.zeilen.value(0), QStringLiteral("5. D:\\A ( OK )"));
    }

    // A missing folder still takes number 1, while a refused drive or base folder leaves the
    // counter at 0.
    void fehlenUndGeschuetzt_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("fehlt") << "D:\\Gibtsnicht"
                               << "1. D:\\Gibtsnicht ( Verzeichnis nicht gefunden! )";
        QTest::newRow("Laufwerk") << "D:\\"
                                  << "0. D:\\ ( Nicht übernommen: ganzes Laufwerk )";
        QTest::newRow("Grundordner") << "D:\\Homes"
                                     << "0. D:\\Homes ( Nicht übernommen: Grundordner \\\\SRV\\Homes\\ )";
    }
    void fehlenUndGeschuetzt()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, zeile);
        Mitschrift m;
        BesitzUebernehmenLauf({{pfad, true}}, m);
        QCOMPARE(m.zeilen, QStringList{zeile});
        // f1.txt lies below D:\, so for the drive row this shows that the refusal came before any
        // change to the tree.
        QVERIFY(besitzer(QStringLiteral("D:\\A\\f1.txt")) != QStringLiteral("S-1-5-32-544"));
    }

    void verknuepfung()
    {
        s->datei(QStringLiteral("D:\\Draussen\\geheim.txt"));
        // ordnerAufPlatte gives the real directory behind a server path, which is needed to place
        // a link with QFile.
        const QString ziel = s->d.fs->ordnerAufPlatte(QStringLiteral("D:\\Draussen"), SRV);
        const QString link =
            s->d.fs->ordnerAufPlatte(QStringLiteral("D:\\A\\B"), SRV) + QStringLiteral("/raus");
        QVERIFY(QFile::link(ziel, link));
        Mitschrift m;
        BesitzUebernehmenLauf({{QStringLiteral("D:\\A"), true}}, m);
        // The link itself gets a line, but the file behind it must neither be listed nor change
        // its owner.
        QVERIFY(m.zeilen.contains(QStringLiteral("4. D:\\A\\B\\raus ( OK )")));
        QVERIFY(!m.zeilen.join(u'|').contains(QStringLiteral("geheim")));
        QVERIFY(besitzer(QStringLiteral("D:\\Draussen\\geheim.txt")) != QStringLiteral("S-1-5-32-544"));
    }

    // The folder list: another drive, a folder opened, a click on a folder
    // puts its path into the text box for the list.
    void ordnerliste()
    {
        auto& f = Form<frmSammel_Besitzordner>();
        const int d = f.Drive1->findData(QStringLiteral("D:"), Qt::UserRole, Qt::MatchStartsWith);
        QVERIFY(d >= 0);
        f.Drive1->setCurrentIndex(d);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the test
        // sends the signal itself.
        emit f.Drive1->activated(d);
        QCOMPARE(f.ordner(), QStringLiteral("D:\\"));
        QCOMPARE(f.txtOrdner->text(), QStringLiteral("D:\\"));
        const auto a = f.Dir1->findItems(QStringLiteral(" A"), Qt::MatchEndsWith);
        QCOMPARE(a.size(), 1);
        // Activating an entry opens the folder, so the list and the text box both move to D:\A.
        // The single click further down changes the text box only.
        emit f.Dir1->itemActivated(a.first());
        QCOMPARE(f.ordner(), QStringLiteral("D:\\A"));
        QCOMPARE(f.txtOrdner->text(), QStringLiteral("D:\\A"));
        const auto b = f.Dir1->findItems(QStringLiteral(" B"), Qt::MatchEndsWith);
        QCOMPARE(b.size(), 1);
        emit f.Dir1->itemClicked(b.first());
        QCOMPARE(f.txtOrdner->text(), QStringLiteral("D:\\A\\B"));
        QCOMPARE(f.ordner(), QStringLiteral("D:\\A"));
        // A folder that is not there leaves the list where it was.
        QVERIFY(!f.ordnerSetzen(QStringLiteral("D:\\Fehlt")));
        QCOMPARE(f.ordner(), QStringLiteral("D:\\A"));
    }

    void fenster()
    {
        auto& f = Form<frmSammel_Besitzordner>();
        QCOMPARE(f.Drive1->currentText(), QStringLiteral("C:"));
        f.cmdStart->click();
        QCOMPARE(s->d.meldungen.texte(), QStringList{QStringLiteral("Keine Ordner in Auswahl!")});
        // D:\X does not exist, but it can be added all the same; it becomes row 1.
        for (const char* p : {"D:\\A", "D:\\X", "D:\\A\\B"}) {
            f.txtOrdner->setText(QLatin1String(p));
            f.cmdAuswahlAendern->click();
        }
        f.lstOrdner->item(1)->setCheckState(Qt::Unchecked);
        s->d.meldungen.gezeigt.clear();
        f.cmdStart->click();
        // The message counts the lines of the list, including the unticked D:\X, hence 3.
        QCOMPARE(s->d.meldungen.texte(),
                 QStringList{QStringLiteral("Fertig!\r\n3 Ordner mit allen Unterordnern bearbeitet")});
        // A (1-3, B without a number, g 4), then B again (5, g 6).
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral(" Fertig! - 6. Ordner bearbeitet"));
        QVERIFY(f.txtOrdner->text().isEmpty());
        // cmdMinus removes the ticked lines.
        f.lstOrdner->item(2)->setCheckState(Qt::Unchecked);
        // D:\A in row 0 is the one line still ticked, so D:\X and D:\A\B remain and D:\X moves up
        // to row 0.
        f.cmdMinus->click();
        QCOMPARE(f.lstOrdner->count(), 2);
        QCOMPARE(f.lstOrdner->item(0)->text(), QStringLiteral("D:\\X"));
        // Restored lines come back unticked: a run takes nothing over.
        f.cmdCancel->click();
        auto& g = Form<frmSammel_Besitzordner>();
        QCOMPARE(g.lstOrdner->count(), 2);
        QCOMPARE(g.lstOrdner->item(0)->checkState(), Qt::Unchecked);
        s->d.meldungen.gezeigt.clear();
        g.cmdStart->click();
        // With no ticked line the running number stays at 6 from the run before.
        QCOMPARE(g.sevXPForm1->text(), QStringLiteral(" Fertig! - 6. Ordner bearbeitet"));
        QCOMPARE(s->d.meldungen.texte(),
                 QStringList{QStringLiteral("Fertig!\r\n2 Ordner mit allen Unterordnern bearbeitet")});
    }
};

QTEST_MAIN(TstSammelBesitzordner)
#include "tst_sammel_besitzordner.moc"
