// The file server goes away from the k-th changing file call of a
// comparison or a promotion on and comes back; the run is then made again:
// the promotion with the plan as the first part left it, the comparison
// with its plan made before (its plan as the run left it takes up no pupil
// it handled). The points k: the first file call of each
// pupil and the run's first, so that the first part moved the accounts and
// left their folders behind. The second part finishes what the first left
// of each pupil it had begun (folders, shares, paths): every row says OK,
// the state is that of a clean run, and each pupil is counted once. After a new start without
// the windows' saved state, one undo gives back the state before the first
// part.
#include "hlp_abbruchserver.h"
#include "hlp_fehlerweg.h"
#include "hlp_zweischueler.h"

#include "core/plattform.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"

using namespace zweischueler;
using namespace fehlerweg;

namespace {

const QStringList kSchueler{QStringLiteral("s01"), QStringLiteral("s02")};

// The closing line that counts the pupils of a clean run.
QString zaehlzeile(Fall f)
{
    return f == Fall::Abgleich ? QStringLiteral("2 User wurden abgeglichen bzw. versetzt!")
                               : QStringLiteral("2 User wurden versetzt!");
}

} // namespace

class TstDateiserverZurueck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        abgleich::aufraeumen();
        lauf::aufraeumen();
        // The comparison's own steps for the next case.
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Modul.AbbruchGewuenscht = false;
    }

    void zurueck_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("sauber");
        for (Fall f : {Fall::Abgleich, Fall::Versetzung}) {
            QStringList l, sauber;
            {
                Schule d;
                const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
                laufen(d, f == Fall::Abgleich, false);
                abbruchEntfernen(d);
                l = a->aufrufe();
                sauber = ohneZeit(d.stand());
                cleanup();
            }
            QVERIFY2(!l.isEmpty(), fallName(f));
            // The run's first call, and the first call of each pupil's folders.
            QTest::addRow("%s Weg ab 01 %s", fallName(f), qPrintable(l.at(0))) << int(f) << 1 << sauber;
            for (const QString& login : kSchueler) {
                int k = 0;
                while (k < l.size() && !l.at(k).contains(u'\\' + login) && !l.at(k).contains(login + u'$'))
                    ++k;
                QVERIFY2(k < l.size(), qPrintable(login));
                QTest::addRow("%s Weg ab %02d %s", fallName(f), k + 1, qPrintable(l.at(k)))
                    << int(f) << k + 1 << sauber;
            }
        }
    }

    void zurueck()
    {
        QFETCH(int, fall);
        QFETCH(int, k);
        QFETCH(QStringList, sauber);
        const Fall f = Fall(fall);
        const bool abgleich = f == Fall::Abgleich;
        Schule d;
        // The program runs on an admin PC, not on the file server.
        d.fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        const QStringList vorher = d.stand();
        const QList<PlanEintrag> plan = PlanEintraegeAlle();
        QStringList befunde;

        {
            const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Weg, k);
            laufen(d, abgleich, false);
            abbruchEntfernen(d);
            QVERIFY(a->weg());
        }
        if (abgleich) {
            PlanEintraegeSetzen(plan);
            Modul.PlanAnzahl = qint16(plan.size());
        }
        // The server is back: the run made again finishes the pupils begun.
        const QStringList zweiter = laufen(d, abgleich, false);
        for (const QString& login : kSchueler)
            if (const int b = bild(f, Phase::Lauf, login); b != 3)
                befunde << login + QStringLiteral(" nicht OK: ") + zeilen(f, Phase::Lauf, login).join(u'|');
        if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != sauber)
            befunde << QStringLiteral("wiederholter Lauf nicht wie ein sauberer:\n") +
                           abnahme::unterschied(sauber, jetzt, QTest::currentDataTag());
        if (!enthaelt(zweiter, zaehlzeile(f)) || enthaelt(zweiter, QStringLiteral("mit Fehlern")))
            befunde << QStringLiteral("Schlussmeldung: ") + zweiter.join(QStringLiteral(" | "));

        // A new start without the windows' saved state, then one undo.
        lauf::neustart();
        QVERIFY(!QTest::currentTestFailed());
        const QStringList undo = laufen(d, abgleich, true);
        if (const QStringList nachher = d.stand(); nachher != vorher)
            befunde << QStringLiteral("Rückgängig nicht wie vorher (") + undo.join(QStringLiteral(" | ")) +
                           QStringLiteral("):\n") + abnahme::unterschied(vorher, nachher, QTest::currentDataTag());
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }
};

QTEST_MAIN(TstDateiserverZurueck)
#include "tst_dateiserver_zurueck.moc"
