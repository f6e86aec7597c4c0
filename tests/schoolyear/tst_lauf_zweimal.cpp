// A run made twice with the same plan: the second finds every pupil in its
// new class already and changes nothing; it says so and keeps the undo file
// of the run that did the work, so the undo gives back the state before
// that run (accounts, attributes, groups, folders, files, shares, rights).
#include "hlp_abgleich.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "core/eigenedatei.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"

#include <QCheckBox>
#include <QFile>
#include <QTreeWidget>

using namespace lauf;
using namespace zweischueler;

namespace {

// Each result row of the undo as "login=status".
QStringList undoZeilen()
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        t << l->topLevelItem(i)->text(0) + u'=' + l->topLevelItem(i)->text(l->columnCount() - 1);
    return t;
}

} // namespace

class TstLaufZweimal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // With a run cut off between the two before it changed anything (its
    // undo file in place holds the header alone, the first run's lies aside).
    void zweimal_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("abgerissen");
        QTest::addColumn<QString>("fertig"); // the first run's count
        QTest::addColumn<QString>("nichts"); // the second run's
        for (const bool abgerissen : {false, true}) {
            // The comparison's plan names the pupils moved: the second run
            // takes up none. The promotion's second run finds both in their
            // class OU and counts them as unchanged.
            QTest::addRow("Abgleich%s", abgerissen ? ", Lauf dazwischen abgerissen" : "")
                << true << abgerissen << QStringLiteral("2 User wurden abgeglichen bzw. versetzt!")
                << QStringLiteral("0 User wurden abgeglichen bzw. versetzt!");
            QTest::addRow("Versetzung%s", abgerissen ? ", Lauf dazwischen abgerissen" : "")
                << false << abgerissen << QStringLiteral("2 User wurden versetzt!")
                << QStringLiteral("2 User wurden versetzt!\r\ndavon 0 versetzt, 2 unverändert (bereits in "
                                  "der Klassen-OU)");
        }
    }
    void zweimal()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, abgerissen);
        QFETCH(QString, fertig);
        QFETCH(QString, nichts);
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Schule d;
        const QStringList vorher = d.stand();
        QVERIFY(enthaelt(laufen(d, abgleich, false), fertig));
        const QStringList nachErstem = d.stand();
        QVERIFY(nachErstem != vorher);
        if (abgerissen) {
            const QString pfad = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
            QVERIFY(QFile::rename(pfad, pfad + QStringLiteral(".vorher")));
            QVERIFY(EigeneTextdateiSchreiben(pfad, {abgleich ? AbgleichlogKopf : VersetzungsplanKopf}).isEmpty());
        }

        // The second run: nothing to do, and it says so in its closing
        // message; the state stays as the first run left it.
        const QStringList zweiter = laufen(d, abgleich, false);
        QVERIFY2(enthaelt(zweiter, nichts), qPrintable(zweiter.join(u'\n')));
        QVERIFY2(enthaelt(zweiter, QStringLiteral("nichts geändert")), qPrintable(zweiter.join(u'\n')));
        const QStringList nachZweitem = d.stand();
        QVERIFY2(nachZweitem == nachErstem, qPrintable(abnahme::unterschied(nachErstem, nachZweitem)));

        // The undo takes back the first run, and counts what it did.
        const QStringList undo = laufen(d, abgleich, true);
        QVERIFY2(enthaelt(undo, QStringLiteral("2 User")), qPrintable(undo.join(u'\n')));
        QVERIFY2(enthaelt(undo, QStringLiteral("2 User wurden rückversetzt")), qPrintable(undo.join(u'\n')));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
        QCOMPARE(undoZeilen().size(), 2);
    }

    // A run cut off after its first pupil (cancelled) is made again with the
    // plan made before it, as after a restart (the plan names the pupils'
    // old places): the pupil the first part moved is done, an OK row counted
    // as in its class, not an error; the other moves, and the undo gives
    // back the state before both parts, counting each pupil once. The twins: the run made again with
    // the plan as the first part left it; and a pupil moved by hand into
    // its new class since the planning, its folders left in 5a, which is
    // still refused as moved since the planning.
    void abgerissenWiederholt_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("fall");
        for (const bool abgleich : {true, false})
            for (const char* fall : {"Plan von vorher", "Plan des Laufs", "von Hand verschoben"})
                QTest::addRow("%s, %s", abgleich ? "Abgleich" : "Versetzung", fall)
                    << abgleich << QString::fromUtf8(fall);
    }
    void abgerissenWiederholt()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, fall);
        Schule d;
        const QList<PlanEintrag> plan = PlanEintraegeAlle();
        const QStringList vorher = d.stand();
        const bool vonHand = fall == u"von Hand verschoben";
        if (vonHand) {
            AdsObjekt ziel = AdsBinden(LdapPfad(d.s.klassenNeu.value(QStringLiteral("6a"))));
            QVERIFY(ziel.MoveHere(UserADsPath(QStringLiteral("s01")), QStringLiteral("CN=s01")).gueltig());
        } else {
            // The first part: cancelled after the first pupil (the question answered Yes).
            if (abgleich)
                AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen,
                                           [](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                                               AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
                                               Modul.AbbruchGewuenscht = true;
                                           });
            else
                VersetzungBeobachterSetzen([](Versetzungspunkt p, int) {
                    if (p == Versetzungspunkt::ZeileGeschrieben)
                        Modul.AbbruchGewuenscht = true;
                });
            const QStringList erster = laufen(d, abgleich, false);
            QVERIFY2(enthaelt(erster, QStringLiteral("1 von 2 Usern bearbeitet")),
                     qPrintable(erster.join(u'\n')));
            AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
            VersetzungBeobachterSetzen({});
            Modul.AbbruchGewuenscht = false;
            QVERIFY(AdsBinden(UserADsPath(QStringLiteral("s01"))).Parent().contains(QStringLiteral("OU=6a")));
            QVERIFY(AdsBinden(UserADsPath(QStringLiteral("s02"))).Parent().contains(QStringLiteral("OU=5a")));
        }
        if (fall != u"Plan des Laufs") {
            PlanEintraegeSetzen(plan);
            Modul.PlanAnzahl = qint16(plan.size());
        }

        const QStringList zweiter = laufen(d, abgleich, false);
        const QTreeWidget* l =
            abgleich ? AbgleichErgebnisfenster().ListView1 : VersetzungsErgebnisfenster().ListView1;
        QMap<QString, std::pair<int, QString>> zeilen; // login -> icon, message
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            zeilen.insert(l->topLevelItem(i)->text(0),
                          {l->topLevelItem(i)->data(0, Qt::UserRole).toInt(), l->topLevelItem(i)->text(5)});
        QCOMPARE(zeilen.value(QStringLiteral("s02")).first, 3);
        if (vonHand) {
            QCOMPARE(zeilen.value(QStringLiteral("s01")).first, 2);
            QVERIFY2(zeilen.value(QStringLiteral("s01"))
                         .second.contains(QStringLiteral("(seit der Planung verschoben; bitte neu planen)")),
                     qPrintable(zeilen.value(QStringLiteral("s01")).second));
            QVERIFY(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Homes\\5a\\s01\\arbeit.txt"), kServer));
            return;
        }
        QVERIFY2(!enthaelt(zweiter, QStringLiteral("mit Fehlern")), qPrintable(zweiter.join(u'\n')));
        // Taken up again, the pupil done before is an OK row.
        if (zeilen.contains(QStringLiteral("s01"))) {
            QCOMPARE(zeilen.value(QStringLiteral("s01")).first, 3);
            QCOMPARE(zeilen.value(QStringLiteral("s01")).second,
                     QStringLiteral("Konto bereits in 6a - nicht erneut versetzt"));
        } else {
            QVERIFY(abgleich && fall == u"Plan des Laufs");
        }

        // The undo takes back both parts. Its question, its closing message,
        // its title and its rows count the two pupils, each once, though
        // the files of both parts name them.
        const QStringList undo = laufen(d, abgleich, true);
        QVERIFY2(enthaelt(undo, QStringLiteral(" von 2 Usern wirklich wieder rückgängig machen?")),
                 qPrintable(undo.join(u'\n')));
        QVERIFY2(enthaelt(undo, QStringLiteral("2 User wurden rückversetzt")), qPrintable(undo.join(u'\n')));
        QVERIFY2(!enthaelt(undo, QStringLiteral("übergangen, da nicht versetzt")),
                 qPrintable(undo.join(u'\n')));
        QCOMPARE(undoZeilen().size(), 2);
        const QString titel = VersetzungsErgebnisfenster().windowTitle();
        QVERIFY2(titel.startsWith(QStringLiteral("Fertig! 2 User ")), qPrintable(titel));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }

    // A run cut off after the first pupil's account moved while the server
    // stopped answering for its folders (they stayed in 5a), made again with
    // the plan made before it. Both runs finish that pupil's folders (an OK
    // row). Neither is "moved since the planning", which the twin moved by
    // hand still gets (abgerissenWiederholt). The undo gives back the state
    // before both parts.
    void ordnerZurueckgelassen_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::newRow("Abgleich") << true;
        QTest::newRow("Versetzung") << false;
    }
    void ordnerZurueckgelassen()
    {
        QFETCH(bool, abgleich);
        Schule d;
        const QList<PlanEintrag> plan = PlanEintraegeAlle();
        const QStringList vorher = d.stand();
        {
            OrdnerpruefungsfehlerAktiv stumm(*d.fs, {QStringLiteral("\\s01")}, {QStringLiteral("\\s01")});
            stumm.fs->aktiv = false;
            Fehlereinspeisung::setzen(0);
            Fehlereinspeisung::beobachterSetzen([&stumm](const QString& aufruf) {
                if (aufruf.startsWith(QStringLiteral("verschieben CN=s01,"), Qt::CaseInsensitive)) {
                    stumm.fs->aktiv = true;
                    Modul.AbbruchGewuenscht = true;
                }
            });
            const QStringList erster = laufen(d, abgleich, false);
            Fehlereinspeisung::beobachterSetzen({});
            Fehlereinspeisung::aus();
            Modul.AbbruchGewuenscht = false;
            QVERIFY2(stumm.fs->gefragt > 0, qPrintable(erster.join(u'\n')));
        }
        QVERIFY(AdsBinden(UserADsPath(QStringLiteral("s01"))).Parent().contains(QStringLiteral("OU=6a")));
        QVERIFY(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Homes\\5a\\s01\\arbeit.txt"), kServer));
        PlanEintraegeSetzen(plan);
        Modul.PlanAnzahl = qint16(plan.size());

        const QStringList zweiter = laufen(d, abgleich, false);
        const QTreeWidget* l =
            abgleich ? AbgleichErgebnisfenster().ListView1 : VersetzungsErgebnisfenster().ListView1;
        QString text;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == u"s01")
                text = l->topLevelItem(i)->text(5);
        QCOMPARE(text, QStringLiteral("OK"));
        QVERIFY2(!enthaelt(zweiter, QStringLiteral("mit Fehlern")), qPrintable(zweiter.join(u'\n')));
        QVERIFY(d.fs->dateiExistiert(kPlatte + QStringLiteral("\\Homes\\6a\\s01\\arbeit.txt"), kServer));

        laufen(d, abgleich, true);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }

    // Without the undo file of the first run (removed by hand), the second
    // run's own file names no change: its undo says there is nothing to
    // undo, asks about no user, lists none and changes nothing.
    void ohneVorigenLauf_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::newRow("Abgleich") << true;
        QTest::newRow("Versetzung") << false;
    }
    void ohneVorigenLauf()
    {
        QFETCH(bool, abgleich);
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Schule d;
        laufen(d, abgleich, false);
        const QString pfad = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        QVERIFY(QFile::remove(pfad));
        QFile::remove(pfad + QStringLiteral(".vorher"));
        const QStringList nachErstem = d.stand();
        const QStringList zweiter = laufen(d, abgleich, false);
        QVERIFY2(enthaelt(zweiter, QStringLiteral("nichts geändert")), qPrintable(zweiter.join(u'\n')));
        QVERIFY(!enthaelt(zweiter, QStringLiteral("weiterhin")));

        const QStringList undo = laufen(d, abgleich, true);
        QVERIFY2(!enthaelt(undo, QStringLiteral("2 Usern")), qPrintable(undo.join(u'\n')));
        QVERIFY2(enthaelt(undo, QStringLiteral("hat nichts geändert; es gibt nichts rückgängig zu machen.")),
                 qPrintable(undo.join(u'\n')));
        QVERIFY2(!enthaelt(undo, QStringLiteral("Usern")), qPrintable(undo.join(u'\n')));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == nachErstem, qPrintable(abnahme::unterschied(nachErstem, nachher)));
    }
};

QTEST_MAIN(TstLaufZweimal)
#include "tst_lauf_zweimal.moc"
