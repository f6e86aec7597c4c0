// UNC paths: the splitters, the checked splitters with their warnings,
// "%logonserver%", the drive-share path of a share, a home folder's path
// through the most specific visible share, and the program's own path to a
// folder.
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/eingebettet.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// The embedded domain below the test's program folder: DC01 with the
// shares Homes (D:\Homes), Home (D:\Home) and the hidden ab12$ (D:\Homes\ab12).
struct Domaene : TestDomaene {
    Domaene()
    {
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12", "D:\\Home"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(p), QStringLiteral("DC01")));
        anlegen(QStringLiteral("Homes"), QStringLiteral("D:\\Homes"));
        anlegen(QStringLiteral("Home"), QStringLiteral("D:\\Home"));
        anlegen(QStringLiteral("ab12$"), QStringLiteral("D:\\Homes\\ab12"));
    }
    void anlegen(const QString& name, const QString& pfad)
    {
        QCOMPARE(fs->freigabeAnlegen(QStringLiteral("DC01"), Freigabe{name, pfad, {}, -1, 0}), 0);
    }
    // A user of the directory with the home path; its ADsPath.
    QString user(const QString& login, const QString& home)
    {
        AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"));
        AdsObjekt u = users.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.setHomeDirectory(home);
        if (!u.SetInfo())
            qWarning("user not created: %s", qPrintable(u.Fehlertext()));
        return u.ADsPath();
    }
};

} // namespace

class TestUncPfade : public QObject {
    Q_OBJECT
private slots:
    void zerlegen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("freigabe");
        QTest::addColumn<QString>("unterpfad");
        QTest::addColumn<QString>("ohneServer");
        QTest::newRow("Home") << "\\\\srv\\home\\7a\\ab12"
                              << "srv"
                              << "home"
                              << "\\7a\\ab12"
                              << "\\home\\7a\\ab12";
        QTest::newRow("nur Freigabe") << "\\\\srv\\home"
                                      << "srv"
                                      << "home"
                                      << ""
                                      << "\\home";
        QTest::newRow("Freigabe mit Backslash") << "\\\\srv\\home\\"
                                                << "srv"
                                                << "home"
                                                << "\\"
                                                << "\\home\\";
        QTest::newRow("Laufwerk") << "D:\\Homes"
                                  << ""
                                  << "Homes"
                                  << ""
                                  << "\\Homes";
    }
    void zerlegen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, server);
        QFETCH(QString, freigabe);
        QFETCH(QString, unterpfad);
        QFETCH(QString, ohneServer);
        QCOMPARE(UNC_Server(pfad), server);
        QCOMPARE(UNC_Freigabe(pfad), freigabe);
        QCOMPARE(UNC_Unterpfad(pfad), unterpfad);
        QCOMPARE(UNC_OhneServer(pfad), ohneServer);
    }

    void fehlendeTeile()
    {
        bool ok = true;
        QCOMPARE(UNC_Freigabe(QStringLiteral("\\\\srv"), &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(UNC_Server(QStringLiteral("\\\\"), &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(UNC_Server(QStringLiteral("\\\\srv"), &ok), QStringLiteral("srv"));
        QVERIFY(ok);
    }

    void pruefen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("UNC") << "\\\\srv\\home\\ab12"
                             << "home" << QStringList();
        QTest::newRow("lokal") << "D:\\Homes\\ab12"
                               << "Homes" << QStringList{"UNC-Pfad nicht korrekt!\r\nD:\\Homes\\ab12"};
        QTest::newRow("Wort") << "Homes"
                              << "" << QStringList{"UNC-Pfad nicht korrekt!\r\nHomes", UNCFehlerIndex()};
        QTest::newRow("nur Server") << "\\\\srv"
                                    << "" << QStringList{UNCFehlerIndex()};
    }
    void pruefen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QFETCH(QStringList, meldungen);
        TestProgrammordner ordner;
        MeldungsSkript skript;
        QCOMPARE(UNCPfadPruefen(pfad), erwartet);
        QStringList gezeigt;
        for (const auto& g : skript.gezeigt)
            gezeigt << g.text;
        QCOMPARE(gezeigt, meldungen);
        if (meldungen.size() == 2 || (meldungen.size() == 1 && erwartet.isEmpty())) {
            QCOMPARE(skript.gezeigt.last().stil, 64);
            QCOMPARE(skript.gezeigt.last().titel, QStringLiteral("Fehler beim Zugriff auf Freigabe "));
        }
    }

    void logonserver()
    {
        Domaene d;
        MeldungsSkript skript;
        QCOMPARE(UNCPfadAufloesen(QStringLiteral("\\\\%LogonServer%\\home\\ab12")), QStringLiteral("DC01"));
        QCOMPARE(UNCPfadAufloesen(QStringLiteral("\\\\srv02\\home")), QStringLiteral("srv02"));
        QVERIFY(skript.gezeigt.isEmpty());
    }

    void domaeneKuerzen_data()
    {
        QTest::addColumn<QString>("domaene");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("zwei Teile") << "schule.local"
                                    << "schule";
        QTest::newRow("drei Teile") << "gym.schule.local"
                                    << "gymschule";
        QTest::newRow("ohne Punkt") << "SCHULE"
                                    << "SCHULE";
    }
    void domaeneKuerzen()
    {
        QFETCH(QString, domaene);
        QFETCH(QString, erwartet);
        QCOMPARE(DomaeneKuerzen(domaene), erwartet);
    }

    void laufwerksfreigabe()
    {
        Domaene d;
        d.anlegen(QStringLiteral("Wurzel"), QStringLiteral("D:\\"));
        bool ok = false;
        QCOMPARE(UNCzuLokalemPfad(QStringLiteral("Homes"), QStringLiteral("schule.local"),
                                  QStringLiteral("DC01"), &ok),
                 QStringLiteral("\\\\DC01\\D$\\Homes"));
        QVERIFY(ok);
        QCOMPARE(UNCzuLokalemPfad(QStringLiteral("Wurzel"), QStringLiteral("schule.local"),
                                  QStringLiteral("DC01")),
                 QStringLiteral("\\\\DC01\\D$\\"));
        QCOMPARE(UNCzuLokalemPfad(QStringLiteral("Fehlt"), QStringLiteral("schule.local"),
                                  QStringLiteral("DC01"), &ok),
                 QString());
        QVERIFY(!ok);
    }

    void homeUeberSichtbareFreigabe()
    {
        Domaene d;
        MeldungsSkript skript;
        // The hidden share's folder lies below Homes; the share Home on
        // D:\Home only shares the first letters and must not be taken.
        const QString pfad =
            d.user(QStringLiteral("ab12"), QStringLiteral("\\\\%logonserver%\\ab12$\\Dokumente"));
        bool ok = false;
        QCOMPARE(HomeLokalerPfad(pfad, &ok), QStringLiteral("\\\\DC01\\Homes\\ab12\\Dokumente"));
        QVERIFY(ok);

        const QString lokal = d.user(QStringLiteral("cd34"), QStringLiteral("D:\\Homes\\cd34"));
        QCOMPARE(HomeLokalerPfad(lokal, &ok), QStringLiteral("D:\\Homes\\cd34"));
        QVERIFY(ok);
        QCOMPARE(skript.gezeigt.size(), 1);
        QCOMPARE(skript.gezeigt[0].text, QStringLiteral("Physikalischer lokaler Pfad!"));

        // Only a hidden share holds the folder: the server's local folder.
        GELINGT(d.fs->freigabeLoeschen(QStringLiteral("DC01"), QStringLiteral("Homes")));
        QCOMPARE(HomeLokalerPfad(pfad, &ok), QStringLiteral("D:\\Homes\\ab12\\Dokumente"));
    }

    void quellordner()
    {
        Domaene d;
        // On the server itself: the local folder.
        QCOMPARE(GetQuellOrdner(QStringLiteral("\\\\DC01\\ab12$\\Dokumente")),
                 QStringLiteral("D:\\Homes\\ab12\\Dokumente"));
        // Elsewhere: the first share (by name) that holds the share's folder,
        // hidden ones included: the drive share D$ before Homes.
        d.fs->lokalerRechnerSetzen(QStringLiteral("PC01"));
        QCOMPARE(GetQuellOrdner(QStringLiteral("\\\\DC01\\Homes\\ab12")),
                 QStringLiteral("\\\\DC01\\D$\\Homes\\ab12"));
        QCOMPARE(GetQuellOrdner(QStringLiteral("\\\\DC01\\ab12$")), QStringLiteral("\\\\DC01\\ab12$"));
        QCOMPARE(GetQuellOrdner(QStringLiteral("\\\\DC01\\Fehlt\\x")), QString());
        QCOMPARE(GetQuellOrdner(QStringLiteral("D:\\Homes\\ab12")), QStringLiteral("D:\\Homes\\ab12"));
        QCOMPARE(DebuglogTexte().last(),
                 QStringLiteral("Funktion GetQuellOrdner liefert nur physikalischen Pfad! "
                                "- D:\\Homes\\ab12 = D:\\Homes\\ab12"));
    }

    void backslash_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Backslash am Ende") << "D:\\Homes\\"
                                           << "D:\\Homes";
        QTest::newRow("ohne") << " D:\\Homes "
                              << "D:\\Homes";
        QTest::newRow("Blank nach Backslash") << "D:\\Homes\\ "
                                              << "D:\\Homes\\";
        QTest::newRow("nur einer") << "\\\\srv\\home\\\\"
                                   << "\\\\srv\\home\\";
    }
    void backslash()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(BackslashEntfernen(pfad), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestUncPfade)
#include "tst_uncpfade.moc"
