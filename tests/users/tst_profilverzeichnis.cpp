// The one routine that creates a roaming-profile folder, with the options of
// its callers (single-user creation, user editor, bulk change): an existing
// folder, a missing parent, a server that does not answer, the info line of
// the result window and the inheritance reset of the bulk change.
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/profilverzeichnis.h"
#include "platform/fileserver/dateiserver.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"
#include "support/testdomaene.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString DC = QStringLiteral("DC01");
const QString Profile = QStringLiteral("\\\\DC01\\Profile\\");

} // namespace

// Each test calls ProfilverzeichnisAnlegen once and then compares what it leaves behind in up to
// three places: the message boxes recorded in m_d->meldungen.gezeigt, the debug log, and the
// folders on m_d->fs. The domain is rebuilt for each test and data row, so no row sees the folders
// of another.
class TstProfilverzeichnis : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

    // Keeps only the log entries that start with one of the four words. A success is logged as
    // "OK!" and, on a second line, "Verzeichnis: ... erstellt!"; only the "OK!" comes through
    // here, so the tests look up the second half in DebuglogText() instead.
    QStringList zeilen() const
    {
        QStringList z = DebuglogTexte();
        // Lines of the rights calls and the tool's command lines are not ours.
        return z.filter(QRegularExpression(QStringLiteral("^(Vorhandenes|Unterverzeichnisse|OK!|Fehler!)")));
    }

private slots:
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        // The local folder has to exist before the share is laid over it. From then on
        // \\DC01\Profile\max.V6 and D:\Profile\max.V6 on DC01 mean the same folder.
        ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Profile"), DC));
        GELINGT(m_d->fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
    }

    void cleanup()
    {
        // The windows go first, while the domain still exists. Unloading also keeps the text of
        // lblInfo from being carried into the next test.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void vorhandenerOrdner()
    {
        const QString p = Profile + QStringLiteral("max.V6");
        ORDNER_DA(m_d->fs->ordnerErstellen(p));
        // This file is the marker for "taken over, not made anew": if the routine deleted and
        // recreated the folder, reading it back below would fail.
        GELINGT(m_d->fs->dateiSchreiben(p + QStringLiteral("\\NTUSER.DAT"), "alt"));
        QVERIFY(ProfilverzeichnisAnlegen(p, ProfilverzeichnisOptionen::Einzeluser()));
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
        // The whole list is compared, so the order counts too: first the notice about the existing
        // folder, then the success.
        QCOMPARE(zeilen(), (QStringList{QStringLiteral("Vorhandenes Verzeichnis (") + p +
                                            QStringLiteral(") verwendet! "),
                                        QStringLiteral("OK!")}));
        // The log says "erstellt" even though the folder was there before; only the extra notice
        // tells the two cases apart.
        QVERIFY(DebuglogText().contains(QStringLiteral("OK!\r\nVerzeichnis: ") + p +
                                        QStringLiteral(" erstellt! ")));
        QByteArray inhalt;
        QVERIFY(m_d->fs->dateiLesen(p + QStringLiteral("\\NTUSER.DAT"), &inhalt).ok());
        QCOMPARE(inhalt, QByteArray("alt"));
        // The label is compared whole, so it must end with " auf " and its blank, with nothing
        // after it.
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(),
                 QStringLiteral("Lege Profilverzeichnis an ...") + p + QStringLiteral(" auf "));
    }

    void fehlenderElternordner()
    {
        // The new share has no 5a, so two levels are missing. One call has to make both and log
        // the added parent before the final "OK!".
        const QString p = Profile + QStringLiteral("5a\\max.V2");
        QVERIFY(ProfilverzeichnisAnlegen(p));
        QVERIFY(m_d->fs->ordnerExistiert(p));
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
        QCOMPARE(zeilen(),
                 (QStringList{QStringLiteral("Unterverzeichnisse ergänzt: OK"), QStringLiteral("OK!")}));
    }

    // The single-user creation and the bulk change share the same abort text; only the user editor
    // has its own. The first message box is the same for all three rows.
    void serverAntwortetNicht_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("abbruch");
        QTest::newRow("Einzeluser") << 0 << QStringLiteral("Abbruch der Sammeländerung");
        QTest::newRow("User-Editor") << 1 << QStringLiteral("Abbruch der Verzeichnisänderung");
        QTest::newRow("Sammeländerung") << 2 << QStringLiteral("Abbruch der Sammeländerung");
    }
    void serverAntwortetNicht()
    {
        QFETCH(int, art);
        QFETCH(QString, abbruch);
        // Every number other than 0 and 1 ends in the bulk change, so a new caller needs its own
        // branch here as well as a row.
        const ProfilverzeichnisOptionen o = art == 0   ? ProfilverzeichnisOptionen::Einzeluser()
                                            : art == 1 ? ProfilverzeichnisOptionen::UserEditor()
                                                       : ProfilverzeichnisOptionen::Sammelaenderung();
        // The server goes offline only after init() has made the share, so the failure comes from
        // the missing answer and not from a missing share.
        QVERIFY(m_d->fs->rechnerOnlineSetzen(DC, false));
        const QString p = Profile + QStringLiteral("max.V6");
        QVERIFY(!ProfilverzeichnisAnlegen(p, o));
        QCOMPARE(m_d->meldungen.gezeigt.size(), 2);
        QCOMPARE(m_d->meldungen.gezeigt.at(0).text, QStringLiteral("Fehler!\r\nVerzeichnis ") + p +
                                                        QStringLiteral(" konnte nicht erstellt werden. "));
        QCOMPARE(m_d->meldungen.gezeigt.at(0).titel, QStringLiteral("User: "));
        QCOMPARE(m_d->meldungen.gezeigt.at(0).stil, 16);
        QCOMPARE(m_d->meldungen.gezeigt.at(1).text,
                 abbruch + QStringLiteral("\r\nBitte den Pfad überprüfen!"));
        QCOMPARE(m_d->meldungen.gezeigt.at(1).titel, QStringLiteral("Abbruch"));
        QCOMPARE(m_d->meldungen.gezeigt.at(1).stil, 16);
        QVERIFY(DebuglogText().contains(QStringLiteral("Fehler!\r\nVerzeichnis ") + p +
                                        QStringLiteral(" konnte nicht erstellt werden -> User: ")));
        // The last entry being "Fehler!" rules out an "OK!" after it. The next check matters for
        // the bulk row: after a failure the inheritance must not be touched.
        QCOMPARE(zeilen().last(), QStringLiteral("Fehler!"));
        QVERIFY(!DebuglogText().contains(QStringLiteral("Vererbung deaktivieren")));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(),
                 QStringLiteral("Lege Profilverzeichnis an ...") + p + QStringLiteral(" auf "));
    }

    // The folder or its parent the file server does not answer for (the
    // folder there before or not): nothing is made or taken over, the two
    // failure messages come, and the caller gets the folder and the reason
    // for its row. Beside each, its twin where the server answers.
    void nichtPruefbar_data()
    {
        // ordner below \\DC01\Profile; the folder asked for is 5a\max.V6
        NichtPruefbarZeilen({{"Ordner vorhanden", QStringLiteral("5a\\max.V6"), true},
                             {"Ordner neu", QStringLiteral("5a\\max.V6"), false},
                             {"Elternordner neu", QStringLiteral("5a"), false}});
    }
    void nichtPruefbar()
    {
        // The helper gets the file server as well as the row because the "Ordner vorhanden" rows
        // need their folder in place before the call; nothing in this body creates it.
        const auto [ordner, lokal, vorher, stumm] = NichtPruefbarZeileLesen(*m_d->fs, Profile);
        const QString p = Profile + QStringLiteral("5a\\max.V6");
        bool ok = false;
        QString grund;
        {
            // The disturbance lives only as long as this block. It must be over before the
            // ordnerExistiert calls below, which ask for the same paths. For the row with ordner
            // 5a the muted path is \5a.
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*m_d->fs, QStringList{u'\\' + ordner});
            ok = ProfilverzeichnisAnlegen(p, ProfilverzeichnisOptionen::Einzeluser(), &grund);
        }
        QCOMPARE(ok, !stumm);
        QCOMPARE(m_d->fs->ordnerExistiert(p), vorher || !stumm);
        // With "Ordner neu" and a mute server only 5a\max.V6 gives no answer, yet 5a must be
        // missing too: false || false. A parent made before the check failed would be caught here.
        QCOMPARE(m_d->fs->ordnerExistiert(Profile + QStringLiteral("5a")), vorher || !stumm);
        if (!stumm) {
            QCOMPARE(grund, QString());
            QVERIFY(m_d->meldungen.gezeigt.isEmpty());
            return;
        }
        // The reason names the folder that could not be checked, while the message box names the
        // one asked for. In the row "Elternordner neu" that is \\DC01\Profile\5a here and
        // \\DC01\Profile\5a\max.V6 below.
        QCOMPARE(grund, Profile + ordner +
                            QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)"));
        QCOMPARE(m_d->meldungen.gezeigt.size(), 2);
        QCOMPARE(m_d->meldungen.gezeigt.at(0).text, QStringLiteral("Fehler!\r\nVerzeichnis ") + p +
                                                        QStringLiteral(" konnte nicht erstellt werden. "));
    }

    // The bulk change resets the inheritance after the success line, also of
    // a folder that existed; the other callers leave the rights alone.
    void vererbung_data()
    {
        QTest::addColumn<bool>("sammel");
        QTest::newRow("Sammeländerung") << true;
        QTest::newRow("User-Editor") << false;
    }
    void vererbung()
    {
        QFETCH(bool, sammel);
        const QString p = Profile + QStringLiteral("max");
        ORDNER_DA(m_d->fs->ordnerErstellen(p));
        QVERIFY(ProfilverzeichnisAnlegen(p, sammel ? ProfilverzeichnisOptionen::Sammelaenderung()
                                                   : ProfilverzeichnisOptionen::UserEditor()));
        const QString log = DebuglogText();
        const qsizetype ok = log.indexOf(QStringLiteral("Verzeichnis: ") + p + QStringLiteral(" erstellt! "));
        const qsizetype reset = log.indexOf(QStringLiteral("Vererbung deaktivieren - ") + p);
        // Needed before the comparison of positions: indexOf gives -1 for a missing text, and with
        // ok at -1 any reset line would count as coming later.
        QVERIFY(ok >= 0);
        // One comparison serves both rows. The bulk change must log the reset behind the success
        // line; for the user editor the reset line is absent, so -1 > ok is false and matches
        // sammel.
        QCOMPARE(reset > ok, sammel);
        QCOMPARE(m_d->fs->rechteLesen(p).geschuetzt, sammel);
    }
};

QTEST_MAIN(TstProfilverzeichnis)
#include "tst_profilverzeichnis.moc"
