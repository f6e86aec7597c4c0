// A comparison or a promotion whose first part left pupils begun, made
// again; the second part finishes what the first left of each pupil it had
// begun (folders, shares, paths, class groups): every row says OK, the state is that of a
// clean run, and each pupil is counted once. After a new start without the
// windows' saved state, one undo gives back the state before the first part.
//
// zurueck: the file server goes away from the k-th changing file call on
// and comes back; the run is made again, the promotion with the plan as the
// first part left it, the comparison with its plan made before (its plan as
// the run left it takes up no pupil it handled). The points k: the first
// file call of each pupil and the run's first, so that the first part moved
// the accounts and left their folders behind.
//
// ende: the run ends at each changing file call of the first pupil's folder
// step (the process ends right after the call acted: a share deleted and
// not made again, a profile half moved), and at each changing directory
// call of its account step, from its note to its leaving the old class
// group (moved, not yet in the new class group; in both groups), with
// folders and with accounts only. The
// program starts anew, the school sets the windows as before and makes the
// run again with the plan made before it; each change of the second part
// comes after the line that names it, and the pupil's row says OK only
// with its new class group.
#include "hlp_abbruchserver.h"
#include "hlp_abbruchverzeichnis.h"
#include "hlp_fehlerweg.h"
#include "hlp_zweischueler.h"

#include "core/plattform.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"

#include <QApplication>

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

// Whether a file call is about the pupil's own folders or share.
bool vomSchueler(const QString& aufruf, const QString& login)
{
    return aufruf.contains(u'\\' + login) || aufruf.contains(login + u'$');
}

// The school with folders, or with accounts only (`ordner` false).
struct Zweischule : Schule {
    explicit Zweischule(bool ordner) : Schule({}, Aufbau{.ordner = ordner})
    {
        if (!ordner)
            kontenFensterSetzen(s);
    }
};

// The changing file and directory calls of a clean run, and the state it
// leaves (without times).
struct Sauber {
    QStringList datei, verzeichnis, stand;
};
Sauber sauberLaufen(Fall f, bool ordner = true)
{
    Zweischule d(ordner);
    const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
    const Abbruchverzeichnis* v = verzeichnisEinsetzen(Abbruchserver::Art::Zaehlen, 0);
    laufen(d, f == Fall::Abgleich, false);
    const QStringList verzeichnis = v->aufrufe();
    verzeichnisEntfernen();
    abbruchEntfernen(d);
    return {a->aufrufe(), verzeichnis, ohneZeit(d.stand())};
}

// The directory calls of the first pupil's account step: from the first
// that names it to its leaving the old class group, the run's record
// writes between them too.
QList<int> kontoaufrufe(const QStringList& l)
{
    const QString konto = QStringLiteral("CN=") + kSchueler.at(0) + u',';
    const QString altgruppe = QStringLiteral("CN=Klasse5a,");
    qsizetype erster = 0;
    while (erster < l.size() && !l.at(erster).contains(konto))
        ++erster;
    qsizetype letzter = erster;
    while (letzter < l.size() && !l.at(letzter).contains(altgruppe))
        ++letzter;
    QList<int> k;
    for (qsizetype i = erster; i <= letzter && i < l.size(); ++i)
        k << int(i + 1);
    return k;
}

// The value of the current row's column `spalte`.
template <typename T>
T spalte(const char* name)
{
    return *static_cast<T*>(QTest::qData(name, ::qMetaTypeId<T>()));
}

// What is wrong with the run made again (`zweiter`, its boxes).
QStringList wiederholtPruefen(Schule& d, Fall f, const QStringList& zweiter, const QStringList& sauber)
{
    QStringList befunde;
    for (const QString& login : kSchueler)
        if (const int b = bild(f, Phase::Lauf, login); b != 3)
            befunde << login + QStringLiteral(" nicht OK: ") + zeilen(f, Phase::Lauf, login).join(u'|');
    if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != sauber)
        befunde << QStringLiteral("wiederholter Lauf nicht wie ein sauberer:\n") +
                       abnahme::unterschied(sauber, jetzt, QTest::currentDataTag());
    if (!enthaelt(zweiter, zaehlzeile(f)) || enthaelt(zweiter, QStringLiteral("mit Fehlern")))
        befunde << QStringLiteral("Schlussmeldung: ") + zweiter.join(QStringLiteral(" | "));
    return befunde;
}

// A new start without the windows' saved state, then one undo: what differs from `vorher`.
QStringList zurueckPruefen(Schule& d, Fall f, const QStringList& vorher)
{
    lauf::neustart();
    if (QTest::currentTestFailed())
        return {QStringLiteral("Neustart gescheitert")};
    const QStringList undo = laufen(d, f == Fall::Abgleich, true);
    if (const QStringList nachher = d.stand(); nachher != vorher)
        return {QStringLiteral("Rückgängig nicht wie vorher (") + undo.join(QStringLiteral(" | ")) +
                QStringLiteral("):\n") + abnahme::unterschied(vorher, nachher, QTest::currentDataTag())};
    return {};
}

// The school of a row (its columns fall, k and sauber), on an admin PC,
// not on the file server; the state and the plan before the first part.
struct Wiederholung {
    const Fall f = Fall(spalte<int>("fall"));
    const bool abgleich = f == Fall::Abgleich;
    const int k = spalte<int>("k");
    const QStringList sauber = spalte<QStringList>("sauber");
    Zweischule d;
    QStringList vorher;
    QList<PlanEintrag> plan;

    explicit Wiederholung(bool ordner = true) : d(ordner)
    {
        d.fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        vorher = d.stand();
        plan = PlanEintraegeAlle();
    }
};

} // namespace

class TstDateiserverZurueck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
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
            const auto [l, verzeichnis, sauber] = sauberLaufen(f);
            cleanup();
            QVERIFY2(!l.isEmpty(), fallName(f));
            // The run's first call, and the first call of each pupil's folders.
            QTest::addRow("%s Weg ab 01 %s", fallName(f), qPrintable(l.at(0))) << int(f) << 1 << sauber;
            for (const QString& login : kSchueler) {
                int k = 0;
                while (k < l.size() && !vomSchueler(l.at(k), login))
                    ++k;
                QVERIFY2(k < l.size(), qPrintable(login));
                QTest::addRow("%s Weg ab %02d %s", fallName(f), k + 1, qPrintable(l.at(k)))
                    << int(f) << k + 1 << sauber;
            }
        }
    }

    void zurueck()
    {
        Wiederholung w;
        Schule& d = w.d;
        {
            const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Weg, w.k);
            laufen(d, w.abgleich, false);
            abbruchEntfernen(d);
            QVERIFY(a->weg());
        }
        if (w.abgleich) {
            PlanEintraegeSetzen(w.plan);
            Modul.PlanAnzahl = qint16(w.plan.size());
        }
        // The server is back: the run made again finishes the pupils begun.
        QStringList befunde = wiederholtPruefen(d, w.f, laufen(d, w.abgleich, false), w.sauber);
        befunde << zurueckPruefen(d, w.f, w.vorher);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    void ende_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<bool>("verzeichnis");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("sauber");
        for (Fall f : {Fall::Abgleich, Fall::Versetzung}) {
            const auto [l, verzeichnis, sauber] = sauberLaufen(f);
            cleanup();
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
                    << int(f) << false << true << int(k + 1) << sauber;
            // s01's account step in the directory, with folders and with
            // accounts only (the rerun has no folder to finish then).
            for (const bool ordner : {true, false}) {
                const auto [dateien, aufrufe, stand] = sauberLaufen(f, ordner);
                cleanup();
                const QList<int> konto = kontoaufrufe(aufrufe);
                QVERIFY2(konto.size() > 2, qPrintable(aufrufe.join(u'\n')));
                for (int k : konto)
                    QTest::addRow("%s%s Ende bei Verzeichnis %03d %s", fallName(f), ordner ? "" : " nur Konten",
                                  k, qPrintable(ohneKennung(aufrufe.at(k - 1))))
                        << int(f) << true << ordner << k << stand;
            }
        }
    }

    void ende()
    {
        QFETCH(bool, verzeichnis);
        QFETCH(bool, ordner);
        Wiederholung w(ordner);
        Schule& d = w.d;

        bool beendet = false;
        {
            const auto a = abbruchEinsetzen(d, verzeichnis ? Abbruchserver::Art::Zaehlen : Abbruchserver::Art::Ende,
                                            verzeichnis ? 0 : w.k);
            if (verzeichnis)
                verzeichnisEinsetzen(Abbruchserver::Art::Ende, w.k);
            try {
                laufen(d, w.abgleich, false);
            } catch (const Fehlereinspeisung::Prozessende&) {
                beendet = true;
            }
            if (verzeichnis)
                verzeichnisEntfernen();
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
        if (ordner)
            fensterSetzen(d.s, Aufbau{}.versionen);
        else
            kontenFensterSetzen(d.s);
        PlanEintraegeSetzen(w.plan);
        planFertig();
        QStringList befunde;
        {
            const Vorausschreibung va;
            Fehlereinspeisung::setzen(0);
            const QStringList zweiter = laufen(d, w.abgleich, false);
            Fehlereinspeisung::aus();
            befunde << wiederholtPruefen(d, w.f, zweiter, w.sauber);
            if (!va.befund().isEmpty())
                befunde << va.befund();
        }
        befunde << zurueckPruefen(d, w.f, w.vorher);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }
};

QTEST_MAIN(TstDateiserverZurueck)
#include "tst_dateiserver_zurueck.moc"
