// Reachability of a host: the three answers, the hourglass around the check
// and the message when the check cannot run.
#include "core/fortschritt.h"
#include "directory/erreichbarkeit.h"
#include "platform/fileserver/eingebettet.h"
#include "support/gelingt.h"
#include "support/testsupport.h"

#include <QTest>

namespace {

class FesteAntwort : public Erreichbarkeit {
public:
    explicit FesteAntwort(Antwort a) : antwort(a) {}
    Antwort pruefen(const QString& host, QString* fehler) override
    {
        gefragt << host;
        if (fehler && antwort == Antwort::Fehler)
            *fehler = QStringLiteral("Programm ping nicht gefunden");
        return antwort;
    }
    Antwort antwort;
    QStringList gefragt;
};

class Sanduhrprotokoll : public FortschrittsAnzeige {
public:
    void textSetzen(Wartefenster, const QString&) override {}
    void bereichSetzen(Wartefenster, int, int) override {}
    void fortschrittSetzen(Wartefenster, int) override {}
    void verbergen(Wartefenster) override {}
    void sanduhr(bool an) override { schritte << an; }
    void groessenWarnungAnzeigen(bool) override {}
    QList<bool> schritte;
};

} // namespace

class TestErreichbarkeit : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        ErreichbarkeitSetzen(nullptr);
        FortschrittsAnzeigeSetzen(nullptr);
    }

    void antworten_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("meldungen");
        QTest::newRow("online") << int(Erreichbarkeit::Antwort::Online) << "online" << 0;
        QTest::newRow("offline") << int(Erreichbarkeit::Antwort::Offline) << "offline" << 0;
        QTest::newRow("Prüfung unmöglich") << int(Erreichbarkeit::Antwort::Fehler) << "" << 1;
    }
    void antworten()
    {
        QFETCH(int, antwort);
        QFETCH(QString, erwartet);
        QFETCH(int, meldungen);
        TestProgrammordner ordner;
        MeldungsSkript skript;
        Sanduhrprotokoll uhr;
        FortschrittsAnzeigeSetzen(&uhr);
        auto pruefer = std::make_shared<FesteAntwort>(static_cast<Erreichbarkeit::Antwort>(antwort));
        ErreichbarkeitSetzen(pruefer);

        QCOMPARE(RechnerOnline(QStringLiteral("PC01")), erwartet);
        QCOMPARE(pruefer->gefragt, QStringList{QStringLiteral("PC01")});
        QCOMPARE(uhr.schritte, (QList<bool>{true, false}));
        QCOMPARE(skript.gezeigt.size(), meldungen);
        if (meldungen) {
            QCOMPARE(skript.gezeigt[0].text, QStringLiteral("Programm ping nicht gefunden"));
            QCOMPARE(skript.gezeigt[0].stil, 0);
        }
    }

    void eingebetteteDomaene()
    {
        TestProgrammordner ordner;
        auto domaene = EingebetteteDomaeneInstallieren(ordner.pfad() + QStringLiteral("Domaene"));
        GELINGT(domaene->rechnerAnlegen(QStringLiteral("PC01"), Rechnerart::Arbeitsstation));
        QCOMPARE(RechnerOnline(QStringLiteral("DC01")), QStringLiteral("online"));
        QCOMPARE(RechnerOnline(QStringLiteral("PC01")), QStringLiteral("online"));
        GELINGT(domaene->rechnerOnlineSetzen(QStringLiteral("PC01"), false));
        QCOMPARE(RechnerOnline(QStringLiteral("PC01")), QStringLiteral("offline"));
        QCOMPARE(RechnerOnline(QStringLiteral("GIBTESNICHT")), QStringLiteral("offline"));
        DateiserverSetzen(nullptr);
        ArbeitsstationenSetzen(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestErreichbarkeit)
#include "tst_erreichbarkeit.moc"
