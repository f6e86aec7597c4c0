// The run guard of the bulk windows' frame, for every user-based bulk
// window, in a run over three users: a click on the start button during the
// run starts nothing (the button is disabled), and closing the window asks
// "Sammeländerung wirklich abbrechen?"; Yes stops the run after the user
// worked on and unloads the window once the run has ended, No lets it go on.
// The result window's cancel goes through the same question, the window and
// its rows staying; the class exchange and a start in another bulk window
// are refused with the reason; a window unloaded from elsewhere is deleted
// after its run.
#include "hlp_bulkschule.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/sammelfenster.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Besitzordner.h"
#include "bulk/frmSammel_Gruppen.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "bulk/frmSammel_Passwort.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace bulkschule;

namespace {

// How the window is closed during the run.
enum class Schliessen { Zurueck, Fensterrahmen, Escape };

// The user-based bulk windows of the frame.
const char* const kFenster[] = {
    "frmSammel_Konten",      "frmSammel_employeeID",   "frmSammel_Abteilung",      "frmSammel_Anmeldezeiten",
    "frmSammel_Diskquota",   "frmSammel_Office365",    "frmSammel_Gruppen",        "frmSammel_Passwort",
    "frmSammel_Loginskript", "frmSammel_Workstations", "frmSammel_Terminalserver", "frmSammel_PfadProfile",
    "frmSammel_Anzeigename", "frmSammel_PfadHomes",    "frmSammel_RechteHomes"};

using Waehrend = std::function<void(SammelFenster&, const QList<int>&)>;

} // namespace

class TstSammelRahmen : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;
    // The result window is shown before a run; the rows added to it during
    // the run are counted in protokollZeilen.
    bool protokollZeigen = false;
    int protokollZeilen = 0;

    // The window with three users handed over and the settings a run over them needs.
    SammelFenster& fenster(const QString& name)
    {
        uebergeben({QStringLiteral("anna"), QStringLiteral("ben"), QStringLiteral("cem")});
        auto* f = static_cast<SammelFenster*>(FensterHolen(name));
        f->zeigen();
        f->Form_Activate();
        if (auto* g = qobject_cast<frmSammel_Gruppen*>(f))
            g->lstExportGruppen->addItem(QStringLiteral("Lehrer"));
        if (auto* p = qobject_cast<frmSammel_Passwort*>(f))
            p->txtPasswort->setText(QStringLiteral("Geheim.123"));
        return *f;
    }

    // A run of the window over three users, every box answered by default;
    // waehrend runs at the run's first yield to the message loop with the
    // rows of lstUser selected so far. The rows the run selected, in order;
    // gefeuert tells whether waehrend ran during the run.
    QList<int> lauf(const QString& name, const Waehrend& waehrend, bool* gefeuert = nullptr)
    {
        SammelFenster& f = fenster(name);
        auto zeilen = std::make_shared<QList<int>>();
        connect(f.lstUser, &QListWidget::currentRowChanged, &f, [zeilen](int z) { zeilen->append(z); });
        bool imLauf = false;
        QTimer zeitgeber;
        zeitgeber.setSingleShot(true);
        connect(&zeitgeber, &QTimer::timeout, &f, [&] {
            imLauf = true;
            waehrend(f, *zeilen);
        });
        if (waehrend)
            zeitgeber.start(0);
        // A result window shown modal at the end of a run is closed.
        QTimer modal;
        connect(&modal, &QTimer::timeout, &modal, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        });
        modal.start(0);
        s->d.meldungen.antworten = {};
        protokollZeilen = 0;
        QMetaObject::Connection zaehler;
        if (protokollZeigen) {
            frmProtokoll& p = Form<frmProtokoll>();
            p.zeigen();
            zaehler =
                connect(p.ListView1->model(), &QAbstractItemModel::rowsInserted, &f,
                        [this](const QModelIndex&, int von, int bis) { protokollZeilen += bis - von + 1; });
        }
        f.cmdStart->click();
        disconnect(zaehler);
        if (gefeuert)
            *gefeuert = imLauf;
        return *zeilen;
    }

    static void fenster_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : kFenster)
            QTest::newRow(n) << QString::fromLatin1(n);
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        Modul.SammelAbbruch = false;
        s = std::make_unique<Schule>();
        const QString k7a = s->ou(s->schueler, QStringLiteral("7a"));
        for (const char* n : {"anna", "ben", "cem"}) {
            s->user(k7a, QLatin1String(n));
            s->datei(QStringLiteral("D:\\Homes\\") + QLatin1String(n) + QStringLiteral("\\a.txt"));
            s->homeSetzen(QLatin1String(n), QStringLiteral("\\\\SRV\\Homes\\") + QLatin1String(n));
        }
        ObjektAnlegen(s->schueler, QStringLiteral("group"), QStringLiteral("CN=Lehrer"),
                      QStringLiteral("Lehrer"));
    }
    void cleanup()
    {
        s.reset();
        protokollZeigen = false;
    }

    // A second start during the run starts nothing: the users are worked on
    // as in a run left alone.
    void startWaehrendLauf_data() { fenster_data(); }
    void startWaehrendLauf()
    {
        QFETCH(QString, name);
        const QList<int> allein = lauf(name, {});
        QVERIFY(allein.size() >= 3);
        bool startFrei = true;
        bool gefeuert = false;
        const QList<int> zeilen = lauf(
            name,
            [&](SammelFenster& f, const QList<int>&) {
                startFrei = f.cmdStart->isEnabled();
                f.cmdStart->click();
            },
            &gefeuert);
        QVERIFY2(gefeuert, "the run does not yield to the message loop");
        QVERIFY(!startFrei);
        QCOMPARE(zeilen, allein);
        QVERIFY(!s->d.meldungen.texte().contains(QStringLiteral("Sammeländerung wirklich abbrechen?")));
    }

    // Closing during the run asks; Yes stops it after the user worked on
    // (nothing is shown after the question) and the window goes once the
    // run has ended; No lets the run go on as if left alone.
    void schliessenWaehrendLauf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ja");
        for (const char* n : kFenster) {
            const QString w = QString::fromLatin1(n);
            QTest::addRow("%s, Zurück", n) << w << int(Schliessen::Zurueck) << true;
            QTest::addRow("%s, Fensterrahmen", n) << w << int(Schliessen::Fensterrahmen) << true;
            QTest::addRow("%s, Escape, Nein", n) << w << int(Schliessen::Escape) << false;
        }
    }
    void schliessenWaehrendLauf()
    {
        QFETCH(QString, name);
        QFETCH(int, art);
        QFETCH(bool, ja);
        const QList<int> allein = lauf(name, {});
        QPointer<SammelFenster> lebt;
        QList<int> bisDahin;
        bool geladen = false;
        bool gefeuert = false;
        const QList<int> zeilen = lauf(
            name,
            [&](SammelFenster& f, const QList<int>& bisher) {
                lebt = &f;
                s->d.meldungen.gezeigt.clear();
                s->d.meldungen.antworten = {ja ? MB::AntwortYes : MB::AntwortNo};
                switch (Schliessen(art)) {
                case Schliessen::Zurueck: f.cmdCancel->click(); break;
                case Schliessen::Fensterrahmen: f.close(); break;
                case Schliessen::Escape: QTest::keyClick(&f, Qt::Key_Escape); break;
                }
                bisDahin = bisher;
                geladen = FensterRegister::finden(name) == &f && f.isVisible();
            },
            &gefeuert);
        QVERIFY2(gefeuert, "the run does not yield to the message loop");
        QVERIFY(lebt);
        // The window stays until the run ends.
        QVERIFY(geladen);
        QCOMPARE(s->d.meldungen.gezeigt.value(0).text, QStringLiteral("Sammeländerung wirklich abbrechen?"));
        QCOMPARE(bisDahin, allein.mid(0, bisDahin.size()));
        QCOMPARE(bisDahin.value(bisDahin.size() - 1, -1), 0);
        if (ja) {
            QCOMPARE(zeilen, bisDahin);
            QCOMPARE(s->d.meldungen.gezeigt.size(), 1);
            QVERIFY(!FensterRegister::finden(name));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!lebt);
        } else {
            QCOMPARE(zeilen, allein);
        }
    }

    // The result window's cancel during the run: "Sammeländerung
    // abbrechen?", then the run's own question before its next user. Yes
    // stops the run after the user worked on, No lets it go on; either way
    // the bulk window and the result window stay (shown as before; some runs
    // hide it until their end), with every row of the run.
    void protokollAbbruchWaehrendLauf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ja");
        for (const char* n : kFenster) {
            QTest::addRow("%s, Ja", n) << QString::fromLatin1(n) << true;
            QTest::addRow("%s, Nein", n) << QString::fromLatin1(n) << false;
        }
    }
    void protokollAbbruchWaehrendLauf()
    {
        QFETCH(QString, name);
        QFETCH(bool, ja);
        protokollZeigen = true;
        const QList<int> allein = lauf(name, {});
        const int alleZeilen = protokollZeilen;
        QList<int> bisDahin;
        QPointer<frmProtokoll> protokoll;
        bool bleibt = false;
        int zeilenBisDahin = -1;
        bool gefeuert = false;
        const QList<int> zeilen = lauf(
            name,
            [&](SammelFenster&, const QList<int>& bisher) {
                s->d.meldungen.gezeigt.clear();
                s->d.meldungen.antworten = {MB::AntwortYes, ja ? MB::AntwortYes : MB::AntwortNo};
                protokoll = &Form<frmProtokoll>();
                const bool sichtbar = protokoll->isVisible();
                protokoll->cmdAbbruch->click();
                bleibt = FensterRegister::finden(QStringLiteral("frmProtokoll")) == protokoll.data() &&
                         protokoll->isVisible() == sichtbar;
                bisDahin = bisher;
                zeilenBisDahin = protokollZeilen;
            },
            &gefeuert);
        QVERIFY2(gefeuert, "the run does not yield to the message loop");
        QVERIFY(bleibt);
        QVERIFY(protokoll);
        QCOMPARE(s->d.meldungen.texte().mid(0, 2),
                 (QStringList{QStringLiteral("Sammeländerung abbrechen?"),
                              QStringLiteral("Sammeländerung wirklich abbrechen?")}));
        QCOMPARE(bisDahin.value(bisDahin.size() - 1, -1), 0);
        if (ja) {
            QCOMPARE(zeilen, bisDahin);
            QCOMPARE(s->d.meldungen.gezeigt.size(), 2);
            QCOMPARE(protokollZeilen, zeilenBisDahin);
            QVERIFY(FensterRegister::finden(name));
            QCOMPARE(FensterRegister::finden(QStringLiteral("frmProtokoll")), protokoll.data());
            QVERIFY(Modul.SammelAbbruch);
        } else {
            QCOMPARE(zeilen, allein);
            QCOMPARE(protokollZeilen, alleZeilen);
            QVERIFY(!Modul.SammelAbbruch);
        }
    }

    // The class exchange (and the folder ownership, both outside the frame)
    // during the run is refused with the reason: nothing made, the result
    // window keeps the run's list; the run goes on.
    void klassentauschWaehrendLauf_data() { fenster_data(); }
    void klassentauschWaehrendLauf()
    {
        QFETCH(QString, name);
        protokollZeigen = true;
        const QList<int> allein = lauf(name, {});
        QStringList spalten, spaltenDanach;
        QList<QStringList> zeilenVorher, zeilenDanach;
        const QList<int> zeilen = lauf(name, [&](SammelFenster&, const QList<int>&) {
            s->d.meldungen.gezeigt.clear();
            frmProtokoll& p = Form<frmProtokoll>();
            spalten = p.spaltenTitel();
            zeilenVorher = p.zeilenWerte();
            auto& k = Form<frmSammel_Klassentausch>();
            k.lstTauschverzeichnisse->addItem(QStringLiteral("7a"));
            k.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\SRV\\Homes"));
            k.cmdFertig->click();
            spaltenDanach = Form<frmProtokoll>().spaltenTitel();
            zeilenDanach = Form<frmProtokoll>().zeilenWerte();
            auto& b = Form<frmSammel_Besitzordner>();
            b.lstOrdner->addItem(QStringLiteral("\\\\SRV\\Homes\\anna"));
            b.cmdStart->click();
        });
        const QStringList texte = s->d.meldungen.texte();
        QCOMPARE(texte.filter(QStringLiteral("läuft noch")).size(), 2);
        for (const QString& t : texte.mid(0, 2)) {
            QVERIFY2(t.startsWith(QStringLiteral("Die Sammeländerung \"")), qPrintable(t));
            QVERIFY(t.contains(QStringLiteral("läuft noch")));
        }
        QVERIFY(texte.filter(QStringLiteral("Klassenordner bearbeitet")).isEmpty());
        QCOMPARE(spaltenDanach, spalten);
        QCOMPARE(zeilenDanach, zeilenVorher);
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\7a")));
        QCOMPARE(zeilen, allein);
    }

    // A start in another bulk window during the run is refused with the
    // reason; that window runs nothing, the run goes on.
    void startInAnderemFenster_data() { fenster_data(); }
    void startInAnderemFenster()
    {
        QFETCH(QString, name);
        const QList<int> allein = lauf(name, {});
        const QString andere = name == QLatin1String("frmSammel_Konten")
                                   ? QStringLiteral("frmSammel_Abteilung")
                                   : QStringLiteral("frmSammel_Konten");
        int andereZeile = 0;
        bool andereGelaufen = true;
        const QList<int> zeilen = lauf(name, [&](SammelFenster&, const QList<int>&) {
            s->d.meldungen.gezeigt.clear();
            auto* g = static_cast<SammelFenster*>(FensterHolen(andere));
            g->zeigen();
            g->lstUser->addItem(QStringLiteral("anna"));
            g->cmdStart->click();
            andereZeile = g->lstUser->currentRow();
            andereGelaufen = g->letzterLauf().gelaufen;
        });
        const QStringList texte = s->d.meldungen.texte();
        QVERIFY2(texte.value(0).startsWith(QStringLiteral("Die Sammeländerung \"")),
                 qPrintable(texte.join(u'|')));
        QVERIFY(!andereGelaufen);
        QCOMPARE(andereZeile, -1);
        QCOMPARE(zeilen, allein);
    }

    // Unloaded from elsewhere during its run (the deferred deletion comes
    // meanwhile): the run stops, and the window is deleted after it.
    void entladenWaehrendLauf_data() { fenster_data(); }
    void entladenWaehrendLauf()
    {
        QFETCH(QString, name);
        QPointer<SammelFenster> lebt;
        bool lebtImLauf = false;
        lauf(name, [&](SammelFenster& f, const QList<int>&) {
            lebt = &f;
            FensterRegister::entladen(&f);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            lebtImLauf = !lebt.isNull();
        });
        QVERIFY(lebtImLauf);
        QVERIFY(!FensterRegister::finden(name));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!lebt);
    }
};

QTEST_MAIN(TstSammelRahmen)
#include "tst_sammel_rahmen.moc"
