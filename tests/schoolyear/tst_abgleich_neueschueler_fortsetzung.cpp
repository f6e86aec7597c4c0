// The comparison's new pupils when a run is cut short and made again. A
// journal that cannot be written while the new pupils are made halts the
// run: the pupil in hand is "nicht angelegt", the new pupils behind it and
// the pupils to move were never tried ("nicht erreicht"). A run made again
// after the domain controller went away finishes the new pupil the run
// before began (its file names it by login and path): counted once as made,
// its row OK, and one undo takes back both parts; an account of that login
// the run before did not announce stays refused. So does a run after the
// program ended during the run before and the comparison was planned anew
// (a restart without the windows' saved state and without the plan): the
// planner reads the begun account from the directory (as a pupil already in
// its class, or, before its names were written, as a leaver beside a new
// pupil of another login), and the run finishes it as the new pupil it is.
// The same plan made once more after a whole run reports the pupil as made,
// not as a failure.
#include "hlp_abbruchverzeichnis.h"
#include "hlp_adsausfall.h"
#include "hlp_fehlerweg.h"
#include "hlp_neueschueler.h"
#include "hlp_zweischueler.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"

#include <QApplication>
#include <QTreeWidget>

using namespace lauf;
using namespace zweischueler;
using namespace fehlerweg;

namespace {

// n01 and n02, new pupils of 6a, planned before s01 and s02.
void neuePlanen(Schule& d)
{
    QList<PlanEintrag> plan;
    for (const QString& l : {QStringLiteral("n01"), QStringLiteral("n02")})
        plan << neue::eintrag(l, QStringLiteral("6a"), LdapPfad(d.s.neu), vers::Homes, vers::Profile);
    Modul.PlanEintraege = plan + Modul.PlanEintraege;
    planFertig();
}

// The directory goes away (reads too) from the `nr`-th change of an
// object whose DN begins with `anfang` on (never with nr 0); `gezaehlt`
// counts those changes.
class WegAb : public AdsAusfall {
public:
    WegAb(QString anfang, int nr) : AdsAusfall(true), m_anfang(std::move(anfang)), m_nr(nr) {}
    int gezaehlt = 0;
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        pruefen(dn);
        return AdsAusfall::anlegen(s, dn, a);
    }
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        pruefen(dn);
        return AdsAusfall::aendern(s, dn, a);
    }

private:
    void pruefen(const QString& dn)
    {
        if (!aus && dn.startsWith(m_anfang, Qt::CaseInsensitive) && ++gezaehlt == m_nr)
            aus = true;
    }
    QString m_anfang;
    int m_nr;
};

// The row of `login` in the comparison's result window: its columns.
QStringList zeile(const QString& login)
{
    return zeilen(Fall::Abgleich, Phase::Lauf, login);
}

QString schluss(const QStringList& t)
{
    for (const QString& m : t)
        if (m.startsWith(QStringLiteral("Gesamtzeit: ")))
            return m;
    return {};
}

const QStringList kVersionen{QStringLiteral(".V2"), QStringLiteral(".V6")};

// The windows as the administrator sets them for each run, and the plan the
// planner makes of the new year's root (source and target alike) against
// one row of the file: Ida Neu, a new pupil of 6a. The login of the new pupil.
QString planen(Schule& d)
{
    fensterSetzen(d.s, kVersionen);
    abgleich::schritt03(LdapPfad(d.s.neu), LdapPfad(d.s.neu), true);
    AbgleichPlanEinstellungen e;
    e.ouAlt = e.ouNeu = LdapPfad(d.s.neu);
    e.home = vers::Homes;
    e.profil = vers::Profile;
    e.schema = 2;
    e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
    const AbgleichQuelle q = AbgleichQuelleLesen(e.ouAlt);
    const AbgleichPlan plan =
        AbgleichPlanen(q.schueler,
                       {AbgleichDateizeile{QStringLiteral("Neu"), QStringLiteral("Ida"), QStringLiteral("6a"),
                                           QStringLiteral("01.02.2015"), QString(), QStringLiteral("Neu")}},
                       e);
    Modul.PlanEintraege = plan.eintraege;
    planFertig();
    for (const PlanEintrag& p : plan.eintraege)
        if (IstNeueintritt(p))
            return p.Loginname;
    return {};
}

QString kontoPfad(const Schule& d, const QString& login)
{
    return LdapPfad(QStringLiteral("CN=") + login + u',' + d.s.klassenNeu.value(QStringLiteral("6a")));
}

} // namespace

class TstAbgleichNeueSchuelerFortsetzung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        abgleich::laufAufraeumen();
        AdsBackendSetzen(nullptr);
        lauf::aufraeumen();
    }

    // The record write that announces the new pupil `login` is refused: the
    // run halts there. That pupil has a row and is not made; the new pupil
    // behind it and s01, s02 are not reached.
    void journalHalt_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("zaehlung");
        QTest::newRow("vor n01") << QStringLiteral("n01")
                                 << QStringLiteral("davon 0 versetzt, 1 nicht angelegt, 3 nicht erreicht");
        QTest::newRow("vor n02")
            << QStringLiteral("n02")
            << QStringLiteral("davon 0 versetzt, 1 neu angelegt, 1 nicht angelegt, 2 nicht erreicht");
    }
    void journalHalt()
    {
        QFETCH(QString, login);
        QFETCH(QString, zaehlung);
        // The last record write before the pupil's account is made, in a clean run.
        int n = 0;
        {
            Schule d;
            neuePlanen(d);
            Fehlereinspeisung::setzen(0);
            laufen(d, true, false);
            const QStringList l = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < l.size() && !l.at(i).startsWith(QStringLiteral("anlegen CN=") + login + u',');
                 ++i)
                if (l.at(i).contains(QStringLiteral(",CN=Laeufe,")))
                    n = i + 1;
            cleanup();
        }
        QVERIFY(n > 0);
        Schule d;
        neuePlanen(d);
        const QStringList vorher = d.stand();
        Fehlereinspeisung::setzen(n);
        const QStringList t = laufen(d, true, false);
        Fehlereinspeisung::aus();
        const QString s = schluss(t);
        QVERIFY2(s.contains(QStringLiteral("Abgleich angehalten")), qPrintable(t.join(u'\n')));
        QVERIFY2(s.contains(zaehlung), qPrintable(QString(s).replace(u'\n', u' ')));
        QVERIFY2(!zeile(login).isEmpty() && bild(Fall::Abgleich, Phase::Lauf, login) != 3,
                 qPrintable(zeile(login).join(u'|')));
        QVERIFY2(zeile(QStringLiteral("s01")).isEmpty(), qPrintable(zeile(QStringLiteral("s01")).join(u'|')));

        // What the run made goes back whole.
        neustart();
        laufen(d, true, true);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }

    // The domain controller goes away at a change of n01's account (the
    // first after its creation, one while it is set up, the last: its
    // profile path), comes back and the comparison is made again with the
    // plan made before: n01 is finished, its row OK and counted once as
    // made, and the state is a clean run's. One undo takes back both parts.
    // Beside it the twin whose account another hand made anew in its place
    // after its GUID was journalled: refused as before, and left alone by
    // run and undo.
    void fertigstellen_data()
    {
        QTest::addColumn<int>("welche");
        QTest::addColumn<bool>("fremd");
        QTest::newRow("weg beim ersten Attribut") << 1 << false;
        QTest::newRow("weg beim Einrichten") << 0 << false;
        QTest::newRow("weg beim Profilpfad") << -1 << false;
        QTest::newRow("fremdes Konto gleichen Namens") << -1 << true;
    }
    void fertigstellen()
    {
        QFETCH(int, welche);
        QFETCH(bool, fremd);
        const QString n01 = QStringLiteral("CN=n01,");
        // The changes of n01 in a clean run, and the state it leaves.
        QStringList sauber;
        int anzahl = 0;
        {
            Schule d;
            neuePlanen(d);
            auto zaehler = std::make_unique<WegAb>(n01, 0);
            WegAb* z = zaehler.get();
            AdsBackendSetzen(std::move(zaehler));
            laufen(d, true, false);
            anzahl = z->gezaehlt;
            AdsBackendSetzen(nullptr);
            sauber = ohneZeit(d.stand());
            cleanup();
        }
        QVERIFY(anzahl > 3);
        const int nr = welche == 1 ? 2 : welche == 0 ? anzahl / 2 : anzahl;
        Schule d;
        neuePlanen(d);
        const QList<PlanEintrag> geplant = Modul.PlanEintraege;
        const QStringList vorher = d.stand();
        AdsBackendSetzen(std::make_unique<WegAb>(n01, nr));
        laufen(d, true, false);
        AdsBackendSetzen(nullptr);
        const QString pfad =
            LdapPfad(n01 + AdsPfadZerlegen(AbgleichKlassenPfad(QStringLiteral("6a"), LdapPfad(d.s.neu))).dn);
        QVERIFY(AdsBinden(pfad).gueltig());
        QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, QStringLiteral("n01")) != 3,
                 qPrintable(zeile(QStringLiteral("n01")).join(u'|')));
        if (fremd) {
            AdsObjekt alt = AdsBinden(pfad);
            QVERIFY(alt.DeleteObject());
            userAnlegen(AdsPfadZerlegen(pfad).dn.section(u',', 1), QStringLiteral("n01"));
        }
        // The plan as it was made before the first part.
        Modul.PlanEintraege = geplant;
        planFertig();
        const QStringList t = laufen(d, true, false);
        const QString n01Zeile = zeile(QStringLiteral("n01")).join(u'|');
        if (fremd) {
            QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, QStringLiteral("n01")) != 3, qPrintable(n01Zeile));
            QVERIFY2(n01Zeile.contains(QStringLiteral("nicht angelegt")), qPrintable(n01Zeile));
        } else {
            const QStringList jetzt = ohneZeit(d.stand());
            QVERIFY2(jetzt == sauber, qPrintable(abnahme::unterschied(sauber, jetzt) + u'\n' + n01Zeile));
            QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, QStringLiteral("n01")) == 3, qPrintable(n01Zeile));
            QVERIFY2(n01Zeile.contains(QStringLiteral("neu angelegt")), qPrintable(n01Zeile));
        }
        QVERIFY2(
            schluss(t).contains(fremd ? QStringLiteral("1 neu angelegt") : QStringLiteral("2 neu angelegt")),
            qPrintable(schluss(t)));

        neustart();
        laufen(d, true, true);
        const QStringList nachher = d.stand();
        if (fremd)
            QVERIFY(AdsBinden(pfad).gueltig()); // the account made by another hand stays
        else
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }

    // The process ends at each changing directory call of the creating step
    // from the new pupil's intent line on (its account's creation, each of
    // its values, the record's writes) to the run's end, and at the
    // account's last value once more with the account replaced by another
    // hand's of that login.
    void neuGeplant_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("fremd");
        QTest::addColumn<QStringList>("sauber");
        QStringList aufrufe, sauber;
        QString login;
        {
            Schule d;
            login = planen(d);
            Abbruchverzeichnis* v = verzeichnisEinsetzen(Abbruchserver::Art::Zaehlen, 0);
            laufen(d, true, false);
            aufrufe = v->aufrufe();
            verzeichnisEntfernen();
            sauber = ohneZeit(d.stand());
            QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, login) == 3, qPrintable(zeile(login).join(u'|')));
            cleanup();
        }
        QVERIFY(!login.isEmpty());
        const QString konto = QStringLiteral("CN=") + login + u',';
        int erster = -1, letzter = -1;
        for (int i = 0; i < aufrufe.size(); ++i)
            if (aufrufe.at(i).section(u' ', 1).startsWith(konto, Qt::CaseInsensitive)) {
                if (erster < 0)
                    erster = i;
                letzter = i;
            }
        QVERIFY(erster >= 0);
        // From the intent line written before the account is made to the run's end.
        const int ab = erster > 0 && aufrufe.at(erster - 1).contains(QStringLiteral(",CN=Laeufe,"))
                           ? erster - 1
                           : erster;
        for (int i = ab; i < aufrufe.size(); ++i)
            QTest::addRow("Ende bei %03d %s", i + 1, qPrintable(ohneKennung(aufrufe.at(i))))
                << i + 1 << false << sauber;
        QTest::addRow("fremdes Konto gleichen Namens") << letzter + 1 << true << sauber;
    }
    void neuGeplant()
    {
        QFETCH(int, k);
        QFETCH(bool, fremd);
        QFETCH(QStringList, sauber);
        Schule d;
        const QString login = planen(d);
        const QString pfad = kontoPfad(d, login);
        const QStringList vorher = d.stand();
        verzeichnisEinsetzen(Abbruchserver::Art::Ende, k);
        bool beendet = false;
        try {
            laufen(d, true, false);
        } catch (const Fehlereinspeisung::Prozessende&) {
            beendet = true;
        }
        verzeichnisEntfernen();
        QVERIFY(beendet);
        // What a new process would not inherit.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Modul.AbbruchGewuenscht = false;
        const bool begonnen = AdsBinden(pfad).gueltig();
        // Made whole already: the run made again has nothing left to make.
        const bool ganz = ohneZeit(d.stand()) == sauber;
        QString fremdeGuid;
        if (fremd) {
            QVERIFY(AdsBinden(pfad).DeleteObject());
            kontoAnlegen(d.s.klassenNeu.value(QStringLiteral("6a")), login,
                         {{QStringLiteral("sn"), QStringLiteral("Neu")},
                          {QStringLiteral("givenName"), QStringLiteral("Ida")},
                          {QStringLiteral("employeeID"), QStringLiteral("01.02.2015")}},
                         true);
            fremdeGuid = RueckgaengigGuid(pfad);
            QVERIFY(!fremdeGuid.isEmpty());
        }

        // Started anew, planned anew, run.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        // The planner reads a begun account as a pupil of the directory.
        planen(d);
        QCOMPARE(
            std::any_of(Modul.PlanEintraege.cbegin(), Modul.PlanEintraege.cend(),
                        [&](const PlanEintrag& p) { return !IstNeueintritt(p) && p.Loginname == login; }),
            begonnen);
        const QString s = schluss(laufen(d, true, false)).replace(u'\n', u' ');
        const QString reihe = zeile(login).join(u'|');
        if (fremd) {
            // Not taken up: still off, the same account.
            AdsObjekt u = AdsBinden(pfad);
            QVERIFY(u.gueltig());
            QVERIFY2(u.Get(QStringLiteral("userAccountControl")).toInt() & 2, qPrintable(reihe));
            QCOMPARE(RueckgaengigGuid(pfad), fremdeGuid);
            QVERIFY2(u.HomeDirectory().isEmpty(), qPrintable(reihe));
            QVERIFY2(!s.contains(QStringLiteral("1 neu angelegt")), qPrintable(s));
        } else {
            const QStringList jetzt = ohneZeit(d.stand());
            QVERIFY2(jetzt == sauber, qPrintable(abnahme::unterschied(sauber, jetzt) + u'\n' + reihe));
            QVERIFY2(AdsBinden(pfad).Get(QStringLiteral("pwdLastSet")).toLongLong() != 0, qPrintable(reihe));
            QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, login) == 3, qPrintable(reihe));
            QVERIFY2(ganz || (s.contains(QStringLiteral("1 neu angelegt")) &&
                              !s.contains(QStringLiteral("unverändert"))),
                     qPrintable(s));
            QCOMPARE(fehlerSumme(Fall::Abgleich, Phase::Lauf), 0);
        }

        // One undo, after another restart, takes back both parts.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        laufen(d, true, true);
        if (fremd) {
            QCOMPARE(RueckgaengigGuid(pfad), fremdeGuid); // the other hand's account stays
        } else {
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
        }
    }

    // The same plan made once more after a whole run: the new pupil is
    // reported as made already, its row OK and no failure counted; nothing changes.
    void nochmalsGeplant()
    {
        Schule d;
        const QString login = planen(d);
        const QList<PlanEintrag> geplant = Modul.PlanEintraege;
        laufen(d, true, false);
        QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, login) == 3, qPrintable(zeile(login).join(u'|')));
        const QStringList nachErstem = d.stand();
        Modul.PlanEintraege = geplant;
        planFertig();
        laufen(d, true, false);
        const QString reihe = zeile(login).join(u'|');
        QVERIFY2(bild(Fall::Abgleich, Phase::Lauf, login) == 3, qPrintable(reihe));
        QVERIFY2(!reihe.contains(QStringLiteral("nicht angelegt")), qPrintable(reihe));
        QCOMPARE(fehlerSumme(Fall::Abgleich, Phase::Lauf), 0);
        QCOMPARE(d.stand(), nachErstem);
    }
};

QTEST_MAIN(TstAbgleichNeueSchuelerFortsetzung)
#include "tst_abgleich_neueschueler_fortsetzung.moc"
