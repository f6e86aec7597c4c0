// A step's reading of a server's shares: one listing per step whether the
// server answers or not. A listing that failed stays failed for the step
// (not reachable, never listed again), its look-ups by name go to the server
// one call each; the next step lists again. The guards decide as without it.
// The shares the steps make and delete through it go into the listing; one
// another program made or deleted since it was read is judged on a fresh
// listing once the server refuses the name or does not find the share.
#include "directory/freigaben.h"
#include "directory/ordnerschutz.h"
#include "support/freigabenzaehler.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {
const QString DC = QStringLiteral("DC01");
}

class TestFreigabenstand : public QObject {
    Q_OBJECT
private slots:
    void einmalJeSchritt_data()
    {
        QTest::addColumn<bool>("weg");
        QTest::newRow("Server erreichbar") << false;
        QTest::newRow("Server weg") << true;
    }
    void einmalJeSchritt()
    {
        QFETCH(bool, weg);
        TestDomaene d;
        auto fs = std::make_shared<Freigabenzaehler>(d.fs->domaenenOrdner());
        GELINGT(fs->standardAnlegen());
        DateiserverSetzen(fs);
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12"})
            std::ignore = fs->ordnerErstellen(QString::fromLatin1(p), DC);
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        const QStringList pfade = {QStringLiteral("\\\\DC01\\Homes\\ab12"), QStringLiteral("\\\\DC01\\Homes"),
                                   QStringLiteral("\\\\DC01\\D$\\Homes\\ab12")};
        fs->weg = weg;
        // The guards' answers without a step's reading, asked call by call.
        QStringList ohne;
        for (const QString& p : pfade)
            ohne << OrdnerGeschuetzt(p, QStringLiteral("ab12"));
        const int nachschlagenOhne = fs->nachschlagen;

        fs->listen = fs->nachschlagen = 0;
        Freigabenstand schritt;
        QStringList mit;
        for (const QString& p : pfade)
            mit << OrdnerGeschuetzt(p, QStringLiteral("ab12"), {}, &schritt);
        QCOMPARE(mit, ohne);
        QVERIFY(OrdnerGleich(pfade.at(0), pfade.at(2), &schritt) == !weg);
        bool erreichbar = weg;
        QCOMPARE(FreigabenLesen(DC, &schritt, &erreichbar).isEmpty(), weg);
        QCOMPARE(erreichbar, !weg);
        QCOMPARE(fs->listen, 1);
        // Gone: each look-up by name asks the server once, as without a step.
        QCOMPARE(fs->nachschlagen, weg ? nachschlagenOhne + 1 : 0);

        // The next step asks again.
        Freigabenstand naechster;
        std::ignore = FreigabeNachschlagen(DC, QStringLiteral("Homes"), &naechster);
        QCOMPARE(fs->listen, 2);
    }

    // After the listing another program makes "fremd" (D:\Fremd) and
    // deletes "weg"; then the steps make or delete a share through it:
    // the result, the share on the server afterwards ("name=folder" or
    // empty), what the listing then answers for it, and whether it was
    // read afresh (then it sees "fremd" too).
    void eigeneAenderungen_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("neuGelesen");
        const QString fremdVergeben = QStringLiteral(
            "FEHLER! Freigabename fremd auf DC01 ist bereits für den Ordner D:\\Fremd vergeben und kann nicht für "
            "D:\\Homes\\ab12 verwendet werden!");
        auto zeile = [](const char* fall, const char* aktion, const char* name, const QString& ergebnis,
                        const char* danach, bool neu) {
            QTest::newRow(fall) << QString::fromLatin1(aktion) << QString::fromLatin1(name) << ergebnis
                                << QString::fromLatin1(danach) << neu;
        };
        zeile("angelegt", "anlegen", "ab12$", QStringLiteral("OK"), "ab12$=D:\\Homes\\ab12", false);
        zeile("gelöscht", "loeschen", "alt$", QStringLiteral("0"), "", false);
        zeile("Name von anderen vergeben", "anlegen", "fremd", fremdVergeben, "fremd=D:\\Fremd", true);
        zeile("von anderen gelöscht", "loeschen", "weg", QStringLiteral("-1"), "", true);
    }
    void eigeneAenderungen()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, name);
        QFETCH(QString, ergebnis);
        QFETCH(QString, danach);
        QFETCH(bool, neuGelesen);
        TestDomaene d;
        auto fs = std::make_shared<Freigabenzaehler>(d.fs->domaenenOrdner());
        GELINGT(fs->standardAnlegen());
        DateiserverSetzen(fs);
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12", "D:\\Homes\\alt", "D:\\Fremd"})
            std::ignore = fs->ordnerErstellen(QString::fromLatin1(p), DC);
        for (const auto& [n, p] : {std::pair{"alt$", "D:\\Homes\\alt"}, std::pair{"weg", "D:\\Homes"}})
            GELINGT(fs->freigabeAnlegen(DC, Freigabe{QString::fromLatin1(n), QString::fromLatin1(p), {}, -1, 0}));
        Freigabenstand stand;
        QVERIFY(!FreigabeNachschlagen(DC, QStringLiteral("fremd"), &stand));
        GELINGT(fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("fremd"), QStringLiteral("D:\\Fremd"), {}, -1, 0}));
        GELINGT(fs->freigabeLoeschen(DC, QStringLiteral("weg")));
        fs->listen = 0;

        QString r;
        if (aktion == u"anlegen") {
            std::optional<int> grenze;
            r = FreigabeAnlegen(DC, QStringLiteral("D:\\Homes\\ab12"), name, std::nullopt, QStringLiteral("Home"),
                                grenze, std::nullopt, std::nullopt, std::nullopt, &stand);
        } else {
            r = QString::number(FreigabeLoeschen(name, DC, &stand));
        }
        QCOMPARE(r, ergebnis);
        const auto aufServer = fs->freigabe(DC, name);
        QCOMPARE(aufServer ? aufServer->name + u'=' + aufServer->pfad : QString(), danach);
        const auto imStand = FreigabeNachschlagen(DC, name, &stand);
        QCOMPARE(imStand ? imStand->name + u'=' + imStand->pfad : QString(), danach);
        QCOMPARE(FreigabeNachschlagen(DC, QStringLiteral("fremd"), &stand).has_value(), neuGelesen);
        QCOMPARE(fs->listen, neuGelesen ? 1 : 0);
    }

    // A share's rights read for a pupil are read once; the pupil's own
    // change of a share of that name (made, deleted) or a listing out of
    // date reads them afresh, and so does the next pupil.
    void rechteEinmal_data()
    {
        QTest::addColumn<QString>("dazwischen");
        QTest::addColumn<int>("lesen"); // reads of the server for both look-ups
        QTest::newRow("nichts") << QString() << 1;
        QTest::newRow("gelöscht") << QStringLiteral("austragen") << 2;
        QTest::newRow("angelegt") << QStringLiteral("eintragen") << 2;
        QTest::newRow("Liste veraltet") << QStringLiteral("veraltet") << 2;
        QTest::newRow("andere Freigabe angelegt") << QStringLiteral("andere") << 1;
        QTest::newRow("nächster Schüler") << QStringLiteral("naechster") << 2;
    }
    void rechteEinmal()
    {
        QFETCH(QString, dazwischen);
        QFETCH(int, lesen);
        TestDomaene d;
        auto fs = std::make_shared<Freigabenzaehler>(d.fs->domaenenOrdner());
        GELINGT(fs->standardAnlegen());
        DateiserverSetzen(fs);
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12"})
            std::ignore = fs->ordnerErstellen(QString::fromLatin1(p), DC);
        const Freigabe f{QStringLiteral("ab12$"), QStringLiteral("D:\\Homes\\ab12"), {}, -1, 0};
        GELINGT(fs->freigabeAnlegen(DC, f));
        Freigabenstand stand, naechster;
        RechteErgebnis r;
        const QList<RechteEintrag> vorher = stand.freigaberechte(DC, QStringLiteral("ab12$"), &r);
        QVERIFY(r.ok());
        if (dazwischen == u"austragen")
            stand.austragen(DC, QStringLiteral("AB12$"));
        else if (dazwischen == u"eintragen")
            stand.eintragen(DC, f);
        else if (dazwischen == u"veraltet")
            stand.veraltet(QStringLiteral("dc01"));
        else if (dazwischen == u"andere")
            stand.eintragen(DC, Freigabe{QStringLiteral("cd34$"), QStringLiteral("D:\\Homes\\cd34"), {}, -1, 0});
        Freigabenstand& danach = dazwischen == u"naechster" ? naechster : stand;
        const QList<RechteEintrag> jetzt = danach.freigaberechte(DC, QStringLiteral("ab12$"), &r);
        QVERIFY(r.ok());
        QCOMPARE(jetzt.size(), vorher.size());
        QCOMPARE(fs->rechte, lesen);
    }
};

QTEST_MAIN(TestFreigabenstand)
#include "tst_freigabenstand.moc"
