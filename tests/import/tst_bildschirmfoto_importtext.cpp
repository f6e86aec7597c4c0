// Pictures of the user-import window with a class export read and its field
// assignment loaded from a saved configuration, and of its terminal-server page. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importtext
#include "app/rasterlayout.h"
#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

// Opens the user-import window on a generated class export and takes pictures of its grid and
// option pages. Each test goes through oeffnen(), which writes the export, sets the configuration
// and loads the window; settings a test needs in Modul are made before that call. Two tests run
// twice, the second time with narrow column widths stored beforehand, to check that texts are
// still shown whole. init() and cleanup() give each run its own domain and unload the windows, so
// nothing typed or clicked is carried over.
class TestBildschirmfotoImporttext : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:

    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        // Must come before the first Form<>() call of a test, which asks for one of these windows.
        ImportFensterEintragen();
    }

    void cleanup()
    {
        // The windows are unloaded while the domain and its folder still exist; only then is the
        // domain released.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    // The window as it opens on a class export of the school's administration software.
    frmImportUserText& oeffnen(bool feldnamen = true)
    {
        // Thirty pupils, with letters outside Latin-1 such as those in Nguyễn and Dąbrowski, which
        // is why the file is written as UTF-8. The helper stands among the slots, but Qt Test does
        // not run it as a test because it returns a reference and not void.
        const QStringList schueler = {
            "Müller;Lena;7a;12.03.2012",     "Özdemir;Emre;7a;30.11.2011",   "Schäfer;Jonas;7a;05.07.2011",
            "Weiß;Marie;7a;21.01.2012",      "Großmann;Paul;7a;14.09.2011",  "Kaya;Elif;7a;02.02.2012",
            "Nguyễn;Minh;7a;18.06.2011",     "Böhm;Sophie;7a;27.04.2012",    "Lefèvre;Zoé;7a;09.10.2011",
            "Jürgens;Ben;7a;23.12.2011",     "Hoffmann;Mia;7a;11.08.2012",   "Krämer;Luca;7a;03.03.2011",
            "Şahin;Yusuf;7a;16.05.2012",     "Fischer;Hannah;7a;29.01.2011", "Günther;Felix;7a;07.11.2011",
            "Wagner;Emilia;7a;19.02.2012",   "Köhler;Noah;7a;25.06.2011",    "Dąbrowski;Maja;7a;08.09.2012",
            "Schröder;Leon;7a;13.04.2011",   "Becker;Clara;7a;31.07.2012",   "Hübner;Finn;7a;04.12.2011",
            "Yılmaz;Aylin;7a;20.03.2012",    "Zimmermann;Tim;7a;15.10.2011", "Müller;Jana;7a;06.05.2012",
            "Lorenz;Matteo;7a;22.08.2011",   "Öztürk;Deniz;7a;10.01.2012",   "Schütz;Lara;7a;28.11.2011",
            "Wolf;Anton;7a;17.06.2012",      "Peters;Greta;7a;01.09.2011",   "Brückner;Jakob;7a;26.02.2012"};
        QString text = feldnamen ? QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum\r\n") : QString();
        for (const QString& s : schueler)
            text += s + QStringLiteral("\r\n");
        // The byte order mark goes in front of the text, so a reader can tell UTF-8 from an ANSI
        // file.
        m_dom->ordner.schreiben(QStringLiteral("Import/klasse7a_2024.csv"), Utf8Marke() + text.toUtf8());
        auto& m = Modul;
        auto& k = m.Konfiguration;
        // Must agree with the text written above: 1 when the first line holds the field names, 0
        // when the first line is already a pupil.
        k[3] = feldnamen ? QStringLiteral("1") : QStringLiteral("0");
        k[90] = QStringLiteral("0");
        k[93] = QStringLiteral("1");
        k[94] = QStringLiteral("T:");
        k[95] = QStringLiteral("\\\\TS01\\Homes\\");
        k[96] = QStringLiteral("\\\\TS01\\Profile\\");
        m.TerminalserverPfadProfile = QStringLiteral("\\\\TS01\\Profile\\");
        // The path has to be set before Laden() is called below, as do the configuration lines
        // above.
        m.Importdatei = m_dom->ordner.datei(QStringLiteral("Import/klasse7a_2024.csv"));
        frmImportUserText& t = Form<frmImportUserText>();
        t.resize(1380, 780);
        t.Laden();
        t.txtContainer->setText(QStringLiteral("LDAP://OU=7a,OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local"));
        // setText() leaves the cursor at the end, and a long path would then show only its tail.
        // At position 0 the field shows the beginning.
        t.txtContainer->setCursorPosition(0);
        return t;
    }

    // With the widths stored for another file's narrow columns too, the
    // headers ("Klasse/Gruppe" in bold) and the assignment row show whole.
    void importUserText_data()
    {
        // Qt Test runs importUserText() once for each row here, with init() and cleanup() around
        // each run.
        QTest::addColumn<bool>("schmalGespeichert");
        QTest::newRow("ohne gespeicherte Breiten") << false;
        QTest::newRow("schmale gespeicherte Breite") << true;
    }
    void importUserText()
    {
        QFETCH(bool, schmalGespeichert);
        if (schmalGespeichert) {
            QTableWidget schmal;
            // The layout is stored for a grid of this name in the window named below. Both names
            // must match the real grid, or the narrow widths would not reach it.
            schmal.setObjectName(QStringLiteral("Grid1"));
            schmal.setColumnCount(5);
            for (int c = 0; c < 5; ++c)
                schmal.setColumnWidth(c, 40);
            RasterLayoutSpeichern(&schmal, QStringLiteral("frmImportUserText"));
        }
        // The class list's configuration saved last school year.
        QStringList zeilen{QStringLiteral("Import Konfigurationsdatei Kavrilon 2023 gespeichert am 04.09.2023 07:41:12")};
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            zeilen << QString();
        zeilen[1] = QStringLiteral(";");
        zeilen[2] = QStringLiteral("1");
        zeilen[3] = QStringLiteral("False");
        zeilen[4] = QStringLiteral("True");
        zeilen[5] = QStringLiteral("49");
        zeilen[6] = QStringLiteral("4");
        // Six assigned values and 43 zeros make 49 entries, the number given in zeilen[5]. Change
        // both together.
        zeilen[7] = QStringLiteral("0;0;1;2;4;3;") + QStringLiteral("0;").repeated(43);
        zeilen[8] = QStringLiteral("%Vorname% %Nachname%");
        m_dom->ordner.schreiben(QStringLiteral("Config/Klassenlisten.cfg"), QByteArray());
        QVERIFY(AnsiDateiSchreiben(m_dom->ordner.datei(QStringLiteral("Config/Klassenlisten.cfg")), zeilen));
        frmImportUserText& t = oeffnen();
        DateiDialogSkript dialoge;
        // The file choice and the two message answers are queued before the click, because the
        // load button asks for them while click() is still running. The message answers are used
        // in this order, No and then OK.
        dialoge.antworten = {m_dom->ordner.datei(QStringLiteral("Config/Klassenlisten.cfg"))};
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortOK};
        t.cmdLaden->click();
        // Makes sure the configuration was really loaded, so that the picture cannot show a window
        // left without it.
        QVERIFY(Modul.KonfigurationGeladen);
        // Two pupils who left the school are not imported.
        t.Grid1->item(12, 0)->setCheckState(Qt::Unchecked);
        t.Grid1->item(20, 0)->setCheckState(Qt::Unchecked);
        // The run with narrow widths is a check and saves no picture, so the file from the normal
        // run stays as it is.
        if (schmalGespeichert) {
            t.show();
            // Layout and column widths are settled only once the window is on the screen, so the
            // search for cut-off texts has to wait.
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            const QStringList befunde = AbgeschnitteneTexte(t);
            // The findings go into the failure message, one on each line, so a failed run names
            // the texts that were cut off.
            QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
        } else {
            QVERIFY(BildschirmfotoSpeichern(t, QStringLiteral("frmImportUserText")));
        }
    }

    // A file without field names: the assignment row's first cell,
    // "Falsch[hier Doppelklick]" in bold, is shown in full, also when the
    // stored column widths are narrower.
    void zuordnungszeileOhneFeldnamen_data()
    {
        QTest::addColumn<bool>("schmalGespeichert");
        QTest::newRow("ohne gespeicherte Breiten") << false;
        QTest::newRow("schmale gespeicherte Breite") << true;
    }
    void zuordnungszeileOhneFeldnamen()
    {
        QFETCH(bool, schmalGespeichert);
        if (schmalGespeichert) {
            QTableWidget schmal;
            schmal.setObjectName(QStringLiteral("Grid1"));
            schmal.setColumnCount(5);
            for (int c = 0; c < 5; ++c)
                schmal.setColumnWidth(c, 40);
            RasterLayoutSpeichern(&schmal, QStringLiteral("frmImportUserText"));
        }
        frmImportUserText& t = oeffnen(false);
        // Without field names, row 0 holds the assignment cells; the first one still has its text
        // for a field not yet assigned.
        QTableWidgetItem* zelle = t.Grid1->item(0, 0);
        QVERIFY(zelle);
        QCOMPARE(zelle->text(), QStringLiteral("Falsch[hier Doppelklick]"));
        QVERIFY(BildschirmfotoSpeichern(t, QStringLiteral("frmImportUserText_ohneFeldnamen")));
        // Space the style keeps free on both sides of a cell's text. With a focus margin of 2
        // pixels this is 2 x (2 + 1) = 6, so a text 150 pixels wide needs a column of 156.
        const int rand = 2 * (t.Grid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t.Grid1) + 1);
        // Measured with the cell's own font, since bold text is wider than the grid's normal font.
        const int noetig = QFontMetrics(zelle->font()).horizontalAdvance(zelle->text()) + rand;
        QVERIFY2(t.Grid1->columnWidth(0) >= noetig,
                 qPrintable(QStringLiteral("braucht %1 Pixel, hat %2").arg(noetig).arg(t.Grid1->columnWidth(0))));
    }

    void terminalserverSeite()
    {
        frmImportUserText& t = oeffnen();
        t.findChild<QTabWidget*>(QStringLiteral("tabOptionen"))->setCurrentIndex(2);
        // click() toggles, so it is used only when the box is off; otherwise it would switch the
        // page off again.
        if (!t.chkTerminalserveraktiv->isChecked())
            t.chkTerminalserveraktiv->click();
        t.optTSerlauben->click();
        QVERIFY(BildschirmfotoSpeichern(t, QStringLiteral("frmImportUserText_Terminalserver")));
    }

    void exchangeSeite()
    {
        // Set before oeffnen(), so the values are there when the window is created and loaded.
        Modul.Exchangeserver = QStringLiteral("EXCH01");
        Modul.ExchangeOrganisation = QStringLiteral("Gymnasium Nord");
        Modul.ExchangeSpeichergruppe = QStringLiteral("Erste Speichergruppe");
        Modul.ExchangeMailboxstore = QStringLiteral("Postfachspeicher Schüler");
        Modul.ExchangeSMTP = QStringLiteral("%username%@gym-nord.de");
        Modul.ExchangeOutGoingLimit = 10240;
        Modul.ExchangeIncomingLimit = 10240;
        Modul.ExchangeStoreQuota = 200000;
        Modul.ExchangeOverQuotaLimit = 250000;
        Modul.ExchangeHardLimit = 300000;
        frmImportUserText& t = oeffnen();
        t.findChild<QTabWidget*>(QStringLiteral("tabOptionen"))->setCurrentIndex(1);
        if (!t.chkExchange->isChecked())
            t.chkExchange->click();
        // The default is switched off if it is on, so the picture shows the page with the school's
        // own choice.
        if (t.chkExchangeDefault->isChecked())
            t.chkExchangeDefault->click();
        QVERIFY(BildschirmfotoSpeichern(t, QStringLiteral("frmImportUserText_Exchange")));
    }
};

QTEST_MAIN(TestBildschirmfotoImporttext)
#include "tst_bildschirmfoto_importtext.moc"
