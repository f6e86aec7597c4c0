// The comparison, the promotion and their undos stopped by the user between
// pupils: the result window's cancel button or Esc, pressed while the first
// pupil is worked on, makes the run ask before the second; Yes stops it
// there with that pupil done and counted, the second counted as not
// reached. A stopped run is taken back whole by its undo; a stopped undo is
// finished by the next one.
#include "hlp_neueschueler.h"
#include "hlp_zweischueler.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "support/abbruchdruck.h"

#include <QCoreApplication>

#include <QTreeWidget>

#include <memory>

using namespace lauf;
using namespace zweischueler;

namespace {

QStringList logins(const QTreeWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        t << l->topLevelItem(i)->text(0);
    return t;
}

bool inKlasse(const QString& login, const QString& klasse)
{
    return AdsBinden(UserADsPath(login)).Parent().contains(QStringLiteral("OU=") + klasse + u',');
}

// At the first directory call beginning with `anfang`, the user presses the
// cancel button or Esc of the result window the run reports into: a window
// message the run has to let through.
void abbrechenBei(const QString& anfang, std::function<frmProtokoll&()> fenster, bool esc)
{
    Fehlereinspeisung::setzen(0);
    auto gedrueckt = std::make_shared<bool>(false);
    Fehlereinspeisung::beobachterSetzen([anfang, fenster, esc, gedrueckt](const QString& aufruf) {
        if (*gedrueckt || !aufruf.startsWith(anfang, Qt::CaseInsensitive))
            return;
        *gedrueckt = true;
        AbbruchDruecken(fenster, esc);
    });
}

// When s01's account is moved.
void abbrechenBeiS01(bool abgleich, bool undo, bool esc)
{
    abbrechenBei(
        QStringLiteral("verschieben CN=s01,"),
        [abgleich, undo]() -> frmProtokoll& {
            if (abgleich && !undo)
                return AbgleichErgebnisfenster();
            return VersetzungsErgebnisfenster();
        },
        esc);
}

bool kontoDa(const QString& login)
{
    const bool da = AdsBinden(UserADsPath(login)).gueltig();
    AdsFehlerLoeschen();
    return da;
}

} // namespace

class TstLaufabbruch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        // A press the run did not take goes now, not into the next row's run.
        QCoreApplication::processEvents();
        Fehlereinspeisung::beobachterSetzen({});
        Fehlereinspeisung::aus();
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void abbruch_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("esc");
        // The closing message's headline and the line that counts s02.
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QStringList>("teile");
        for (const bool abgleich : {true, false})
            for (const bool undo : {false, true})
                for (const bool esc : {false, true}) {
                    const QString art = undo       ? QStringLiteral("Rückversetzung")
                                        : abgleich ? QStringLiteral("Abgleich")
                                                   : QStringLiteral("Versetzung");
                    QTest::addRow("%s%s, %s", abgleich ? "Abgleich" : "Versetzung", undo ? " rückgängig" : "",
                                  esc ? "Esc" : "Abbruch")
                        << abgleich << undo << esc
                        << art + QStringLiteral(" angehalten: 1 von 2 Usern bearbeitet!")
                        << (!undo ? QStringList{QStringLiteral("davon 1 versetzt, 1 nicht erreicht")}
                            : abgleich
                                ? QStringList{QStringLiteral("1 User wurden rückversetzt"),
                                              QStringLiteral("1 User wurden nicht erreicht")}
                                : QStringList{QStringLiteral("davon 1 zurückversetzt, 1 nicht erreicht")});
                }
    }
    void abbruch()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, undo);
        QFETCH(bool, esc);
        QFETCH(QString, kopf);
        QFETCH(QStringList, teile);
        Schule d;
        const QStringList vorher = d.stand();
        const QString frage = abgleich && !undo
                                  ? QStringLiteral("Wollen Sie den Abgleichsvorgang abbrechen?")
                                  : QStringLiteral("Wollen Sie den Versetzungsvorgang abbrechen?");
        if (undo)
            QVERIFY(enthaelt(laufen(d, abgleich, false), QStringLiteral("2 User")));

        abbrechenBeiS01(abgleich, undo, esc);
        const QStringList texte = laufen(d, abgleich, undo);
        Fehlereinspeisung::aus();
        QVERIFY2(texte.count(frage) == 1, qPrintable(texte.join(u'\n')));
        const QTreeWidget* l =
            abgleich && !undo ? AbgleichErgebnisfenster().ListView1 : VersetzungsErgebnisfenster().ListView1;
        QCOMPARE(logins(l), QStringList{QStringLiteral("s01")});
        // s01 done, s02 not reached.
        QVERIFY(inKlasse(QStringLiteral("s01"), undo ? QStringLiteral("5a") : QStringLiteral("6a")));
        QVERIFY(inKlasse(QStringLiteral("s02"), undo ? QStringLiteral("6a") : QStringLiteral("5a")));
        // Each pupil counted once, s02 as not reached; the headline and the
        // title say that the run stopped.
        QString schluss;
        for (const QString& m : texte)
            if (m.startsWith(QStringLiteral("Gesamtzeit: ")))
                schluss = m;
        const QStringList zeilen = schluss.split(QStringLiteral("\r\n"));
        QVERIFY2(zeilen.value(1) == kopf, qPrintable(schluss));
        for (const QString& t : teile)
            QVERIFY2(zeilen.contains(t), qPrintable(schluss));
        const QString titel =
            (abgleich && !undo ? AbgleichErgebnisfenster() : VersetzungsErgebnisfenster()).windowTitle();
        QVERIFY2(titel.startsWith(QStringLiteral("Abbruch! ") + kopf.chopped(1)), qPrintable(titel));

        // The stopped run is taken back whole by its undo; the stopped undo
        // is finished by the next one.
        Modul.AbbruchGewuenscht = false;
        const QStringList rest = laufen(d, abgleich, true);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher) + u'\n' + rest.join(u'\n')));
    }

    // The comparison makes its new pupils before it moves anyone: stopped
    // while n01 is made, it asks before n02, makes no one more and moves no
    // one; n02, s01 and s02 count as not reached. Its undo takes back n01
    // with its folders.
    void abbruchNeue_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Abbruch") << false;
        QTest::newRow("Esc") << true;
    }
    void abbruchNeue()
    {
        QFETCH(bool, esc);
        Schule d;
        for (const QString& l : {QStringLiteral("n01"), QStringLiteral("n02")})
            Modul.PlanEintraege << neue::eintrag(l, QStringLiteral("6a"), LdapPfad(d.s.neu), vers::Homes,
                                                 vers::Profile);
        planFertig();
        const QStringList vorher = d.stand();

        abbrechenBei(
            QStringLiteral("anlegen CN=n01,"), []() -> frmProtokoll& { return AbgleichErgebnisfenster(); }, esc);
        const QStringList texte = laufen(d, true, false);
        Fehlereinspeisung::aus();
        const QString alle = texte.join(u'\n');
        QVERIFY2(texte.count(QStringLiteral("Wollen Sie den Abgleichsvorgang abbrechen?")) == 1, qPrintable(alle));
        QCOMPARE(logins(AbgleichErgebnisfenster().ListView1), QStringList{QStringLiteral("n01")});
        QVERIFY(kontoDa(QStringLiteral("n01")));
        QVERIFY(!kontoDa(QStringLiteral("n02")));
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")})
            QVERIFY2(inKlasse(l, QStringLiteral("5a")), qPrintable(l));
        QVERIFY2(enthaelt(texte, QStringLiteral("Abgleich angehalten: 1 von 4 Usern bearbeitet!")),
                 qPrintable(alle));
        QVERIFY2(enthaelt(texte, QStringLiteral("davon 0 versetzt, 1 neu angelegt, 3 nicht erreicht")),
                 qPrintable(alle));
        QVERIFY2(AbgleichErgebnisfenster().windowTitle().startsWith(
                     QStringLiteral("Abbruch! Abgleich angehalten: 1 von 4 Usern bearbeitet")),
                 qPrintable(AbgleichErgebnisfenster().windowTitle()));

        // The stopped run is taken back whole.
        Modul.AbbruchGewuenscht = false;
        const QStringList rest = laufen(d, true, true);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher) + u'\n' + rest.join(u'\n')));
    }
};

QTEST_MAIN(TstLaufabbruch)
#include "tst_laufabbruch.moc"
