// The comparison's new pupils when a run is cut short and made again. A
// journal that cannot be written while the new pupils are made halts the
// run: the pupil in hand is "nicht angelegt", the new pupils behind it and
// the pupils to move were never tried ("nicht erreicht"). A run made again
// after the domain controller went away finishes the new pupil the run
// before began (its file names it by login and path): counted once as made,
// its row OK, and one undo takes back both parts; an account of that login
// the run before did not announce stays refused.
#include "hlp_adsausfall.h"
#include "hlp_fehlerweg.h"
#include "hlp_neueschueler.h"
#include "hlp_zweischueler.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"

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

} // namespace

class TstAbgleichNeueSchuelerFortsetzung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        AdsBackendSetzen(nullptr);
        abgleich::aufraeumen();
        lauf::aufraeumen();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Modul.AbbruchGewuenscht = false;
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
};

QTEST_MAIN(TstAbgleichNeueSchuelerFortsetzung)
#include "tst_abgleich_neueschueler_fortsetzung.moc"
