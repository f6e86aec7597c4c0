// A run ended at each changing file call of the first pupil's folder step
// (the process ends right after the call acted: a share deleted and not
// made again, a profile half moved). The program starts anew without the
// windows' saved state, the school sets the windows as before and makes the
// run again with the plan made before it. The second run finishes that
// pupil (folders, share, path), each change after the line that names it:
// every row says OK and the state is that of a clean run. After one more
// start, one undo gives back the state before the first part. The
// comparison and the promotion share the folder step.
#include "hlp_abbruchserver.h"
#include "hlp_fehlerweg.h"
#include "hlp_zweischueler.h"

#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"

#include <QApplication>

using namespace zweischueler;
using namespace fehlerweg;

namespace {

const QStringList kSchueler{QStringLiteral("s01"), QStringLiteral("s02")};

// Whether a file call is about the pupil's own folders or share.
bool vomSchueler(const QString& aufruf, const QString& login)
{
    return aufruf.contains(u'\\' + login) || aufruf.contains(login + u'$');
}

} // namespace

class TstFehlerwegFertigstellen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        abgleich::aufraeumen();
        lauf::aufraeumen();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Modul.AbbruchGewuenscht = false;
    }

    void fertigstellen_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("sauber");
        for (Fall f : {Fall::Abgleich, Fall::Versetzung}) {
            QStringList l, sauber;
            {
                Schule d;
                d.fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
                const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
                laufen(d, f == Fall::Abgleich, false);
                abbruchEntfernen(d);
                l = a->aufrufe();
                sauber = ohneZeit(d.stand());
                cleanup();
            }
            // The calls from the first of s01's to its last before s02's first.
            const auto von = [&l](const QString& login) {
                qsizetype k = 0;
                while (k < l.size() && !vomSchueler(l.at(k), login))
                    ++k;
                return k;
            };
            const qsizetype erster = von(kSchueler.at(0));
            qsizetype letzter = von(kSchueler.at(1)) - 1;
            while (letzter > erster && !vomSchueler(l.at(letzter), kSchueler.at(0)))
                --letzter;
            QVERIFY2(erster < letzter, qPrintable(l.join(u'\n')));
            for (qsizetype k = erster; k <= letzter; ++k)
                QTest::addRow("%s Ende bei %02d %s", fallName(f), int(k + 1), qPrintable(ohneKennung(l.at(k))))
                    << int(f) << int(k + 1) << sauber;
        }
    }

    void fertigstellen()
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

        bool beendet = false;
        {
            const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Ende, k);
            try {
                laufen(d, abgleich, false);
            } catch (const Fehlereinspeisung::Prozessende&) {
                beendet = true;
            }
            abbruchEntfernen(d);
        }
        QVERIFY(beendet);
        // What a new process would not inherit.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Modul.AbbruchGewuenscht = false;

        // A new start: the windows set as before, the plan made before the run.
        lauf::neustart();
        QVERIFY(!QTest::currentTestFailed());
        lauf::wurzelnSetzen(d.s.alt, d.s.neu);
        fensterSetzen(d.s, Aufbau{}.versionen);
        PlanEintraegeSetzen(plan);
        planFertig();
        QStringList zweiter;
        {
            // Each change of the second run comes after the line that names it.
            const Vorausschreibung va;
            Fehlereinspeisung::setzen(0);
            zweiter = laufen(d, abgleich, false);
            Fehlereinspeisung::aus();
            if (!va.befund().isEmpty())
                befunde << va.befund();
        }
        for (const QString& login : kSchueler)
            if (bild(f, Phase::Lauf, login) != 3)
                befunde << login + QStringLiteral(" nicht OK: ") + zeilen(f, Phase::Lauf, login).join(u'|');
        if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != sauber)
            befunde << QStringLiteral("wiederholter Lauf nicht wie ein sauberer:\n") +
                           abnahme::unterschied(sauber, jetzt, QTest::currentDataTag());
        if (enthaelt(zweiter, QStringLiteral("mit Fehlern")))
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

QTEST_MAIN(TstFehlerwegFertigstellen)
#include "tst_fehlerweg_fertigstellen.moc"
