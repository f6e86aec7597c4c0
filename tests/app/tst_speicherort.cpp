// The save-location picker for export files: restored state, the Export
// folder at every opening, presets, file clicks, new folders, and confirm
// versus cancel.
#include "app/appfenster.h"
#include "app/frmAuswahlSpeicherort.h"
#include "core/meldung.h"
#include "core/state.h"
#include "support/steuerelemente.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Presses a button of the picker once it is shown modal.
void druecken(const char* knopf, int versuche = 50)
{
    // The picker's modal loop starts only after this function has returned, so the click waits on
    // a timer that fires inside that loop. Each miss queues another look with one attempt fewer:
    // the default of 50 gives 51 looks, 10 ms apart. knopf is captured as a bare pointer and must
    // outlive them, as a string literal does.
    QTimer::singleShot(10, [knopf, versuche] {
        auto* f = qobject_cast<frmAuswahlSpeicherort*>(QApplication::activeModalWidget());
        if (!f) {
            if (versuche > 0)
                druecken(knopf, versuche - 1);
            return;
        }
        // Decoded as UTF-8 because "cmdZurück" carries an umlaut. The result is used unchecked, so
        // the name has to match a QPushButton of the picker exactly.
        f->findChild<QPushButton*>(QString::fromUtf8(knopf))->click();
    });
}

} // namespace

// Each test builds its own program folder and takes the picker through Form<>, while a slot ending
// in _data supplies the rows for the slot it is named after.
class TestSpeicherort : public QObject {
    Q_OBJECT

    QString exportOrdner(const TestProgrammordner& o) { return QDir::cleanPath(o.datei(QStringLiteral("Export"))); }

private slots:
    void initTestCase() { AppFensterEintragen(); }

    // Exportdatei is global and outlives a test. Without the reset, the cancel row could find the
    // path an earlier row confirmed.
    void init() { Exportdatei.clear(); }
    void cleanup() { FensterRegister::alleEntladen(); }

    void startImExportordner()
    {
        TestProgrammordner o;
        o.schreiben(QStringLiteral("Export/alt.csv"), "x");
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Export/Jahrgang7"))));
        auto& p = Form<frmAuswahlSpeicherort>();
        QCOMPARE(p.windowTitle(), QStringLiteral("Auswahl Speicherort"));
        QCOMPARE(p.ordner(), exportOrdner(o));
        QCOMPARE(p.txtExportdatei->text(), QStringLiteral("export_users.csv"));
        QVERIFY(p.Drive1->count() > 0);
        QCOMPARE(p.File1->count(), 1);
        QCOMPARE(p.File1->item(0)->text(), QStringLiteral("alt.csv"));
        // Only the last row is compared, and trimmed, so neither indentation nor the entries above
        // the subfolder matter here.
        QCOMPARE(p.Dir1->item(p.Dir1->count() - 1)->text().trimmed(), QStringLiteral("Jahrgang7"));
    }

    // Name and drive of the last use come back; the folder starts in Export again.
    void zustandWiederhergestellt()
    {
        TestProgrammordner o;
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Export/Jahrgang7"))));
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Config/Forms"))));
        {
            // The inner block ends the reference together with the window it points to; after the
            // unloading, p must not be used again.
            auto& p = Form<frmAuswahlSpeicherort>();
            p.txtExportdatei->setText(QStringLiteral("klassen.csv"));
            // A folder other than Export is chosen on purpose: had the picker restored it, the
            // last check would see Export/Jahrgang7 instead of Export.
            p.ordnerSetzen(o.datei(QStringLiteral("Export/Jahrgang7")));
            p.cmdZurueck->click();
            // Unloading forces the next Form<> call to build a new picker, so the name found there
            // comes from the stored state and not from a window still in memory.
            FensterRegister::alleEntladen();
        }
        auto& p = Form<frmAuswahlSpeicherort>();
        QCOMPARE(p.txtExportdatei->text(), QStringLiteral("klassen.csv"));
        QCOMPARE(p.ordner(), exportOrdner(o));
    }

    void bestaetigenOderAbbrechen_data()
    {
        QTest::addColumn<QString>("ordner"); // below the program folder; "/" for the root
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bestaetigen");
        QTest::newRow("bestätigt") << QStringLiteral("Export") << QStringLiteral("export_ad_objekte.txt") << true;
        QTest::newRow("Wurzel") << QStringLiteral("/") << QStringLiteral("liste.csv") << true;
        QTest::newRow("leerer Name") << QStringLiteral("Export") << QString() << true;
        QTest::newRow("Abbruch beim ersten Mal") << QStringLiteral("Export") << QStringLiteral("x.csv") << false;
    }

    void bestaetigenOderAbbrechen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, name);
        QFETCH(bool, bestaetigen);
        TestProgrammordner o;
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Export"))));
        // Presets of the caller win over the restored state.
        auto& p = Form<frmAuswahlSpeicherort>();
        const QString start = ordner == QLatin1String("/") ? QStringLiteral("/") : exportOrdner(o);
        QVERIFY(p.ordnerSetzen(start));
        p.txtExportdatei->setText(name);
        // Has to be queued before auswaehlen(), which returns only once the modal picker has been
        // closed.
        druecken(bestaetigen ? "cmdSpeichern" : "cmdZurück");
        QCOMPARE(frmAuswahlSpeicherort::auswaehlen(), bestaetigen);
        if (!bestaetigen) {
            QVERIFY(Exportdatei.isEmpty());
            return;
        }
        // For the root, start is dropped before the slash is added, giving "/liste.csv" and not
        // "//liste.csv". The row with the empty name expects the folder followed by a bare slash.
        QCOMPARE(Exportdatei, (start == QLatin1String("/") ? QString() : start) + QLatin1Char('/') + name);
        QVERIFY(!Exportdatei.contains(QStringLiteral("//")));
        // A later cancel keeps the confirmed path.
        const QString vorher = Exportdatei;
        druecken("cmdZurück");
        QVERIFY(!frmAuswahlSpeicherort::auswaehlen());
        QCOMPARE(Exportdatei, vorher);
    }

    void dateiKlick_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ja") << MB::AntwortYes << QStringLiteral("schueler.csv");
        QTest::newRow("Nein") << MB::AntwortNo << QStringLiteral("getippt.csv");
    }

    void dateiKlick()
    {
        QFETCH(int, antwort);
        QFETCH(QString, name);
        TestProgrammordner o;
        MeldungsSkript m;
        // The answer must be in the script before the click, because the question comes up while
        // the click is being handled.
        m.antworten << antwort;
        o.schreiben(QStringLiteral("Export/schueler.csv"), "x");
        auto& p = Form<frmAuswahlSpeicherort>();
        // The typed name differs from the clicked file, so the field shows which way the answer
        // went: Yes puts schueler.csv there, No leaves getippt.csv.
        p.txtExportdatei->setText(QStringLiteral("getippt.csv"));
        emit p.File1->itemClicked(p.File1->item(0));
        QCOMPARE(m.gezeigt.size(), 1);
        QCOMPARE(m.gezeigt.first().text, QStringLiteral("Wollen Sie diese Datei überschreiben?"));
        QCOMPARE(m.gezeigt.first().titel, QStringLiteral("schueler.csv"));
        QCOMPARE(m.gezeigt.first().stil, MB::YesNo | MB::Question);
        QCOMPARE(p.txtExportdatei->text(), name);
    }

    void neuerOrdner_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("danach"); // folder below Export afterwards, empty: Export itself
        QTest::addColumn<bool>("meldung");
        // The blanks around the name must be trimmed, so the folder expected on disk is
        // "Abschluss".
        QTest::newRow("neu") << QStringLiteral(" Abschluss ") << QStringLiteral("Abschluss") << false;
        QTest::newRow("vorhanden") << QStringLiteral("Alt") << QStringLiteral("Alt") << false;
        QTest::newRow("Abbruch") << QStringLiteral("Abbruch") << QString() << false;
        QTest::newRow("leer") << QStringLiteral("  ") << QString() << false;
        // The parent "a" does not exist, so this creation has to fail with a message, leave the
        // picker in Export and not leave "a" behind.
        QTest::newRow("scheitert") << QStringLiteral("a/b") << QString() << true;
    }

    void neuerOrdner()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, danach);
        QFETCH(bool, meldung);
        TestProgrammordner o;
        MeldungsSkript m;
        QVERIFY(QDir().mkpath(o.datei(QStringLiteral("Export/Alt"))));
        auto& p = Form<frmAuswahlSpeicherort>();
        QString titel;
        // Prepared before the click, since the input dialog blocks it. titel receives the dialog's
        // caption and is checked afterwards.
        EingabeBeantworten(antwort, &titel);
        p.cndNeu->click();
        QCOMPARE(titel, QStringLiteral("Neues Verzeichnis im Ordner ") + exportOrdner(o) + QStringLiteral(" anlegen"));
        // An empty danach stands for an unchanged folder. For "neu" the result is the Export path
        // plus "/Abschluss"; for "leer" it is Export alone.
        const QString erwartet = danach.isEmpty() ? exportOrdner(o) : exportOrdner(o) + QLatin1Char('/') + danach;
        QCOMPARE(p.ordner(), erwartet);
        QVERIFY(QFileInfo(erwartet).isDir());
        QCOMPARE(m.gezeigt.size(), meldung ? 1 : 0);
        if (meldung) {
            QCOMPARE(m.gezeigt.first().text, QStringLiteral("Fehler bei der Anlage des Verzeichnisses!"));
            QVERIFY(!QFileInfo::exists(o.datei(QStringLiteral("Export/a"))));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below belongs to
// it, because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSpeicherort)
#include "tst_speicherort.moc"
