// "Auswahl Logfile": the load points it at Logs/Fehler (made when missing),
// a click fills the name, a double click also opens, the name is joined with
// the folder list's folder as typed, an empty name only asks; the two entries
// of the main window's log menu, and " Zurück" that keeps the window as left.
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "app/dateizeigen.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmAuswahl_Fehlerlog.h"
#include "import/import.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QStringList eintraege(const QListWidget* l)
{
    QStringList e;
    for (int i = 0; i < l->count(); ++i)
        e << l->item(i)->text();
    return e;
}

QListWidgetItem* eintrag(QListWidget* l, const QString& text)
{
    const auto t = l->findItems(text, Qt::MatchExactly);
    return t.isEmpty() ? nullptr : t.first();
}

} // namespace

class TstAuswahlFehlerlog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;
    QStringList m_geoeffnet;

    QString pfad(const QString& relativ) const { return QDir::cleanPath(m_ordner->datei(relativ)); }

private slots:
    void initTestCase() { ImportFensterEintragen(); }

    void init()
    {
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        m_geoeffnet.clear();
        BefehlsumgebungAktuell().dateiAnzeigen = [this](const QString& ziel) {
            m_geoeffnet << ziel;
            return true;
        };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        DesktopSetzen({});
        m_meldungen.reset();
        m_ordner.reset();
    }

    // Loading makes the missing error-log folder and lists what it holds,
    // whatever the name (no filter).
    void laden()
    {
        QVERIFY(!QFileInfo(pfad(QStringLiteral("Logs/Fehler"))).exists());
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/20240903_0815.txt"), "a");
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/Notiz ohne Endung"), "b");
        QDir().mkpath(pfad(QStringLiteral("Logs/Fehler/alt")));
        frmAuswahl_Fehlerlog& f = Form<frmAuswahl_Fehlerlog>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Auswahl Logfile"));
        QCOMPARE(f.Dir1->pfad(), pfad(QStringLiteral("Logs/Fehler")));
        QCOMPARE(eintraege(f.File1), (QStringList{"20240903_0815.txt", "Notiz ohne Endung"}));
        QVERIFY(eintraege(f.Dir1).last().trimmed() == u"alt");
        QVERIFY(f.txtLogfile->text().isEmpty());
        QVERIFY(f.Drive1->currentIndex() >= 0);
    }

    void oeffnen_data()
    {
        QTest::addColumn<QString>("datei"); // clicked in the list; empty: typed
        QTest::addColumn<bool>("doppelt");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet"); // below Logs/Fehler; empty: nothing opened
        QTest::newRow("Klick füllt nur") << "20240903_0815.txt" << false << ""
                                         << "";
        QTest::newRow("Doppelklick öffnet") << "20240903_0815.txt" << true << ""
                                            << "20240903_0815.txt";
        QTest::newRow("Name mit Leerzeichen") << "Lauf vom Montag.txt" << true << ""
                                              << "Lauf vom Montag.txt";
        // A name typed by hand is taken as it stands, even one not in the folder.
        QTest::newRow("getippt, nicht vorhanden") << "" << false << "fehlt.txt"
                                                  << "fehlt.txt";
    }
    void oeffnen()
    {
        QFETCH(QString, datei);
        QFETCH(bool, doppelt);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/20240903_0815.txt"), "a");
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/Lauf vom Montag.txt"), "b");
        frmAuswahl_Fehlerlog& f = Form<frmAuswahl_Fehlerlog>();
        if (!datei.isEmpty()) {
            QListWidgetItem* e = eintrag(f.File1, datei);
            QVERIFY(e);
            const QRect r = f.File1->visualItemRect(e);
            f.show();
            QTest::mouseClick(f.File1->viewport(), Qt::LeftButton, {}, r.center());
            if (doppelt)
                QTest::mouseDClick(f.File1->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(f.txtLogfile->text(), datei);
        } else {
            f.txtLogfile->setText(getippt);
            f.cmdTesten->click();
        }
        if (erwartet.isEmpty()) {
            QVERIFY(m_geoeffnet.isEmpty());
        } else {
            QCOMPARE(m_geoeffnet.size(), 1);
            QCOMPARE(QDir::cleanPath(m_geoeffnet.first()), pfad(QStringLiteral("Logs/Fehler/") + erwartet));
        }
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    void ohneName()
    {
        frmAuswahl_Fehlerlog& f = Form<frmAuswahl_Fehlerlog>();
        f.cmdTesten->click();
        QCOMPARE(m_meldungen->abholen(),
                 QStringList{QStringLiteral("64|Dateiname fehlt|Bitte erst eine Datei auswählen!")});
        QVERIFY(m_geoeffnet.isEmpty());
    }

    // The name stays when the folder changes, and is then joined with the new folder.
    void nameBleibtBeiOrdnerwechsel()
    {
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/a.txt"), "a");
        QDir().mkpath(pfad(QStringLiteral("Logs/Abgleich")));
        frmAuswahl_Fehlerlog& f = Form<frmAuswahl_Fehlerlog>();
        f.txtLogfile->setText(QStringLiteral("a.txt"));
        QVERIFY(f.Dir1->setPfad(pfad(QStringLiteral("Logs/Abgleich"))));
        QVERIFY(f.File1->count() == 0);
        QCOMPARE(f.txtLogfile->text(), QStringLiteral("a.txt"));
        f.cmdTesten->click();
        QCOMPARE(m_geoeffnet, QStringList{pfad(QStringLiteral("Logs/Abgleich/a.txt"))});
        // A folder that is not there leaves the lists where they were.
        QVERIFY(!f.Dir1->setPfad(pfad(QStringLiteral("Logs/gibtsnicht"))));
        QCOMPARE(f.Dir1->pfad(), pfad(QStringLiteral("Logs/Abgleich")));
    }

    // Without a program for text files on the desktop, "Datei überprüfen"
    // says where the chosen log lies instead of doing nothing.
    void ohneEditorWirdDerPfadGezeigt()
    {
        BefehlsumgebungZuruecksetzen();
        QStringList geoeffnet;
        DesktopSetzen({[](const QString&) { return false; },
                       [&geoeffnet](const QString& p) {
                           geoeffnet << p;
                           return true;
                       }});
        m_ordner->schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), "x");
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_abgleich"), {}));
        auto* f = qobject_cast<frmAuswahl_Fehlerlog*>(
            FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")));
        QVERIFY(f);
        f->txtLogfile->setText(QStringLiteral("Log_Abgleich.txt"));
        f->cmdTesten->click();
        const QStringList gezeigt = m_meldungen->abholen();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt.first().contains(
                     QDir::toNativeSeparators(pfad(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt")))),
                 qPrintable(gezeigt.first()));
        QVERIFY(geoeffnet.isEmpty());
    }

    // The heading names what the window shows: the import's error logs, or,
    // for the comparison logs, the window's own title.
    void ueberschrift()
    {
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_fehler"), {}));
        auto* f = qobject_cast<frmAuswahl_Fehlerlog*>(
            FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Auswahl Logfile"));
        QCOMPARE(f->Label4->text(), QStringLiteral("Logfile Userimport öffnen"));
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_abgleich"), {}));
        QCOMPARE(f->windowTitle(), QStringLiteral("Auswahl Logfile"));
        QCOMPARE(f->Label4->text(), QStringLiteral("Auswahl Logfile"));
        QVERIFY(!f->lblText->isVisible());
    }

    // The log menu: the entry is available now; the comparison entry makes
    // and shows Logs/Abgleich; after " Zurück" the import entry shows the
    // window as it was left; closing it from its frame discards it, and the
    // next opening starts in Logs/Fehler again.
    void menue()
    {
        QVERIFY(MenueBefehlVerfuegbar(QStringLiteral("log_fehler")));
        QVERIFY(MenueBefehlVerfuegbar(QStringLiteral("log_abgleich")));
        m_ordner->schreiben(QStringLiteral("Logs/Fehler/20240903_0815.txt"), "a");
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_fehler"), {}));
        auto* f = qobject_cast<frmAuswahl_Fehlerlog*>(
            FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")));
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Dir1->pfad(), pfad(QStringLiteral("Logs/Fehler")));

        QVERIFY(!QFileInfo(pfad(QStringLiteral("Logs/Abgleich"))).exists());
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_abgleich"), {}));
        QCOMPARE(f->Dir1->pfad(), pfad(QStringLiteral("Logs/Abgleich")));
        QVERIFY(QFileInfo(pfad(QStringLiteral("Logs/Abgleich"))).isDir());
        f->txtLogfile->setText(QStringLiteral("Log_Abgleich.txt"));

        f->cmdCancel->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")), f);
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_fehler"), {}));
        QVERIFY(f->isVisible());
        QCOMPARE(f->Dir1->pfad(), pfad(QStringLiteral("Logs/Abgleich")));
        QCOMPARE(f->txtLogfile->text(), QStringLiteral("Log_Abgleich.txt"));

        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")));
        QVERIFY(MenueBefehlAusfuehren(QStringLiteral("log_fehler"), {}));
        f = qobject_cast<frmAuswahl_Fehlerlog*>(
            FensterRegister::finden(QStringLiteral("frmAuswahl_Fehlerlog")));
        QVERIFY(f);
        QCOMPARE(f->Dir1->pfad(), pfad(QStringLiteral("Logs/Fehler")));
        QVERIFY(f->txtLogfile->text().isEmpty());
    }
};

QTEST_MAIN(TstAuswahlFehlerlog)
#include "tst_auswahl_fehlerlog.moc"
