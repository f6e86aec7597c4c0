// Pictures of the start's questions and of the plain next-step window for the
// documentation, taken while the start runs with the real message boxes. Every
// box the start shows is checked for cut-off texts (its title included);
// pictures are saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_startbilder
#include "app/dialoge.h"
#include "app/frmNaechsterSchritt.h"
#include "app/start.h"
#include "app/versionsverwaltung.h"
#include "core/aktionslog.h"
#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Runs Main(), the program start, with real message boxes and answers them from a timer, because
// each box holds Main() in its own event loop. A test prepares a domain with einrichten(),
// switches the display to QtMeldungsAnzeige, hands beantworten() the boxes it expects and only
// then calls Main(). Afterwards it puts the domain's display back and tears down with
// aufraeumen(). The timer notes the answered pictures in m_gespeichert, which the test compares at
// its end, and cut-off texts in m_befunde, which cleanup() turns into a failure.
class TestStartbilder : public QObject {
    Q_OBJECT

    QString m_ordner;
    // Picture names in the order their boxes were answered. A name is noted without a target
    // folder too, so the comparisons hold when no pictures are taken; with a folder it is missing
    // if saving failed.
    QStringList m_gespeichert;
    QStringList m_befunde; // cut-off texts of the boxes shown

    // Answers each message box of the start: saves a picture of it under the
    // name its text maps to, then presses the button asked for.
    struct Antwort {
        // Compared with the text of the box, not with its title; the first entry that fits is
        // taken.
        QString textanfang;
        QString datei; // empty: no picture
        // If the box has no such button, it is rejected instead.
        QMessageBox::StandardButton knopf;
    };

    // Has to be called before Main(), which does not return while a box is open. Each entry
    // answers one box, and boxes may come in another order than the list. An entry that is never
    // used does not fail by itself; only one with a picture is missed, in m_gespeichert.
    void beantworten(QList<Antwort> antworten)
    {
        // As a child of the test object the timer is found and deleted by aufraeumen().
        auto* timer = new QTimer(this);
        timer->setInterval(100);
        // The lambda keeps its own copy of the list, and mutable lets it take out used entries
        // from tick to tick.
        connect(timer, &QTimer::timeout, this, [this, antworten]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            for (qsizetype i = 0; i < antworten.size(); ++i) {
                if (!box->text().startsWith(antworten[i].textanfang))
                    continue;
                // Taken out by value, so the answer stays usable while the list shrinks and cannot
                // serve a second box.
                const Antwort a = antworten.takeAt(i);
                for (const QString& b : AbgeschnitteneTexte(*box))
                    m_befunde << box->windowTitle() + QStringLiteral(": ") + b;
                if (!a.datei.isEmpty()) {
                    // Lets the event loop run so that the box is fully laid out and drawn before
                    // the picture.
                    QTest::qWait(150);
                    const QString pfad = m_ordner + QLatin1Char('/') + a.datei + QStringLiteral(".png");
                    if (m_ordner.isEmpty() || box->grab().save(pfad))
                        m_gespeichert << a.datei;
                }
                // Set before the click, because the check below runs in the same tick: a box that
                // is still visible after its answer must not count as unexpected.
                box->setProperty("beantwortet", true);
                if (QAbstractButton* k = box->button(a.knopf))
                    k->click();
                else
                    box->reject();
                // The list has changed under the index, and one tick answers one box.
                break;
            }
            // A box not asked for is checked too, named and closed (No), so
            // the start goes on.
            if (box->isVisible() && !box->property("beantwortet").toBool()) {
                for (const QString& b : AbgeschnitteneTexte(*box))
                    m_befunde << box->windowTitle() + QStringLiteral(": ") + b;
                // Only a warning: an unexpected box does not fail the test unless one of its texts
                // is cut off.
                qWarning("nicht erwartet: %s", qPrintable(box->text()));
                box->setProperty("beantwortet", true);
                box->reject();
            }
        });
        timer->start();
    }

    // Prepares what all the tests share: the LDAP settings file, an empty action database and a
    // network test that always succeeds. It stores no program version, so without further settings
    // the start takes the way of a new installation.
    void einrichten(TestDomaene& d)
    {
        LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Benutzer/Kavrilon.conf")));
        QDir().mkpath(d.ordner.datei(QStringLiteral("Datenbank")));
        LeereAktionsdatenbankAnlegen(d.ordner.datei(QStringLiteral("Datenbank/Kavrilon.mdb")));
        NetzverbindungsTestSetzen([] { return true; });
    }

    // Needs the domain alive, as the last step takes a path from it. The tests call it before
    // comparing m_gespeichert, because a failing QCOMPARE leaves the function at once and would
    // skip it.
    void aufraeumen(TestDomaene& d)
    {
        // Timers go first, so that none answers boxes of the next test with old entries.
        qDeleteAll(findChildren<QTimer*>());
        FensterRegister::alleEntladen();
        WartezeigerSetzen(false);
        NetzverbindungsTestSetzen({});
        DatenbankSchliessen();
        LdapEinstellungsdateiSetzen(d.ordner.datei(QStringLiteral("Kavrilon.ini")));
    }

private slots:
    void initTestCase()
    {
        m_ordner = BildschirmfotoOrdner();
        QCoreApplication::setApplicationVersion(QStringLiteral("23.1.6"));
        DialogtexteDeutschLaden();
    }

    void init() { m_befunde.clear(); }
    // Runs after every test function and every data row, so a finding is charged to the start that
    // showed the box.
    void cleanup() { QVERIFY2(m_befunde.isEmpty(), qPrintable(m_befunde.join(u'\n'))); }

    void ersterStart()
    {
        m_gespeichert.clear();
        TestDomaene d;
        einrichten(d);
        QtMeldungsAnzeige echt;
        // The display is a local object, so the domain's own one is set again right after Main(),
        // before this one goes out of scope.
        MeldungsAnzeigeSetzen(&echt);
        // Yes to the last question leads to the next-step window that is looked up below.
        beantworten({{QStringLiteral("Neu-Installation"), QStringLiteral("Start_NeuInstallation"), QMessageBox::Ok},
                     {QStringLiteral("Neue Default-Konfiguration"), QString(), QMessageBox::Ok},
                     {QStringLiteral("Grundeinstellungen bitte"), QString(), QMessageBox::Ok},
                     {QStringLiteral("Sie starten den Kavrilon"), QStringLiteral("Start_ErsterStart"),
                      QMessageBox::Yes}});
        Main();
        MeldungsAnzeigeSetzen(&d.meldungen);
        auto* f = qobject_cast<frmNaechsterSchritt*>(FensterRegister::finden(QStringLiteral("frmNaechsterSchritt")));
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTest::qWait(150);
        QVERIFY(m_ordner.isEmpty() || f->grab().save(m_ordner + QStringLiteral("/frmNaechsterSchritt.png")));
        aufraeumen(d);
        QCOMPARE(m_gespeichert, (QStringList{"Start_NeuInstallation", "Start_ErsterStart"}));
    }

    void update()
    {
        m_gespeichert.clear();
        TestDomaene d;
        einrichten(d);
        // Plays the folder of the old installation: an empty Kavrilon.ini and a Config/Default.cfg
        // with a single header line. It is deleted when the test ends.
        QTemporaryDir alt;
        QDir(alt.path()).mkpath(QStringLiteral("Config"));
        d.ordner.schreiben(QStringLiteral("Kavrilon.ini"), QByteArray());
        QFile::copy(d.ordner.datei(QStringLiteral("Kavrilon.ini")), alt.filePath(QStringLiteral("Kavrilon.ini")));
        QFile cfg(alt.filePath(QStringLiteral("Config/Default.cfg")));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(AnsiKodieren(QStringLiteral("Default-Konfigurationsdatei Kavrilon 2021 gespeichert\r\n")));
        // Closed before Main() so that the line is written out to the file.
        cfg.close();
        ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2021"));
        // Together with the stored version 2021 this points the start to the old folder.
        ProgrammeinstellungSchreiben(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis"), alt.path());
        QtMeldungsAnzeige echt;
        MeldungsAnzeigeSetzen(&echt);
        beantworten({{QStringLiteral("Sie haben ein Update"), QStringLiteral("Start_Update"), QMessageBox::Yes},
                     {QStringLiteral("Übernahme Einstellungen"), QString(), QMessageBox::Ok},
                     {QStringLiteral("Grundeinstellungen bitte"), QString(), QMessageBox::Ok},
                     {QStringLiteral("Einstellungen wurden übernommen"), QStringLiteral("Start_EinstellungenUeberpruefen"),
                      QMessageBox::No}});
        Main();
        MeldungsAnzeigeSetzen(&d.meldungen);
        aufraeumen(d);
        QCOMPARE(m_gespeichert, (QStringList{"Start_Update", "Start_EinstellungenUeberpruefen"}));
    }

    void konfiguration_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("datei");
        // The first row has the proper header but only 96 lines, the second has 150 lines but a
        // header of just "x", so each row breaks one property.
        QTest::newRow("unvollständig") << 96 << KonfigKopf::Gespeichert + "01.09.2026 08:00:00"
                                       << "Start_KonfigurationUnvollstaendig";
        QTest::newRow("beschädigt") << 150 << "x" << "Start_KonfigurationBeschaedigt";
    }
    void konfiguration()
    {
        QFETCH(int, zeilen);
        QFETCH(QString, kopf);
        QFETCH(QString, datei);
        m_gespeichert.clear();
        TestDomaene d;
        einrichten(d);
        ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2023"));
        QStringList z{kopf};
        // The header counts as a line: for 96 it is followed by 95 empty ones, joined by 95 line
        // ends with none after the last.
        while (z.size() < zeilen)
            z << QString();
        d.ordner.schreiben(QStringLiteral("Config/default.cfg"), AnsiKodieren(z.join(QStringLiteral("\r\n"))));
        QtMeldungsAnzeige echt;
        MeldungsAnzeigeSetzen(&echt);
        // Both rows meet a box with the same beginning, so the row's file name tells the pictures
        // apart.
        beantworten({{QStringLiteral("Die Konfigurationsdatei"), datei, QMessageBox::Ok},
                     {QStringLiteral("Grundeinstellungen bitte"), QString(), QMessageBox::Ok},
                     {QStringLiteral("Sie starten den Kavrilon"), QString(), QMessageBox::No}});
        Main();
        MeldungsAnzeigeSetzen(&d.meldungen);
        aufraeumen(d);
        QCOMPARE(m_gespeichert, QStringList{datei});
    }
};

QTEST_MAIN(TestStartbilder)
#include "tst_startbilder.moc"
