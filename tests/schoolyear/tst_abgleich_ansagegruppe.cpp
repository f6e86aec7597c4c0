// The comparison run that changes accounts only writes the intents of a
// group of pupils in one write before it changes the first of them, each
// pupil's outcome going with the next group's intents: its record is
// written about once per group, not once per pupil. Ended at any directory
// call (the record's own writes among them), with several pupils announced
// and not yet changed, or with the domain controller gone from that call on
// and the run made again, the run is undone after a new start to the state
// before it.
#include "hlp_abbruchverzeichnis.h"
#include "hlp_abgleich.h"
#include "hlp_fehlerweg.h"
#include "hlp_schnappschuss.h"
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/laufakte.h"
#include "support/gelingt.h"
#include "support/testteile.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

using namespace lauf;
using namespace fehlerweg;

namespace {

const QString kPlatte = QStringLiteral("D:\\Schule");

// `n` pupils, alternately of 5a into 6a and of 5b into 6b, each in its old
// class group; the comparison moves the accounts only (OU, note, class
// group), no folders.
struct Schule : TestDomaene {
    explicit Schule(int n)
    {
        vers::dateiserverAnlegen(*this);
        Modul.PasswoerterVerschluesseln = false;
        uhrSetzen();
        QList<Schueler> p;
        for (int i = 1; i <= n; ++i)
            p << Schueler{QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0')),
                          i % 2 ? QStringLiteral("5a") : QStringLiteral("5b"),
                          i % 2 ? QStringLiteral("6a") : QStringLiteral("6b")};
        const Laufschule s = anlegen(p);
        // Each account names its class, as a school's accounts do.
        for (const Schueler& x : std::as_const(p)) {
            AdsObjekt u = AdsBinden(UserADsPath(x.login));
            u.Put(QStringLiteral("description"), x.klasseAlt);
            u.Put(QStringLiteral("department"), x.klasseAlt);
            GELINGT(u.SetInfo());
        }
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true).optKlasse->setChecked(true);
        auto& s4 = Form<frmAbgleichSchritt04>();
        for (QCheckBox* c : {s4.chkCreateHome, s4.chkCreateProfile, s4.chkKlassenverzeichnis})
            c->setChecked(false);
    }

    void laufen()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        meldungen.antworten.clear();
        Abgleichlauf l(AbgleichLaufEinstellungenLesen());
        std::ignore = l.ausfuehren(); // judged by the state below
    }

    // The run's record writes.
    qint64 aktenschreibvorgaenge()
    {
        const qint64 vorher = LaufakteSchreibzahl();
        laufen();
        return LaufakteSchreibzahl() - vorher;
    }

    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, kServer); }
};

// The changing directory calls of a clean run of `n` pupils.
QStringList verzeichnisaufrufe(int n)
{
    Schule d(n);
    const QStringList l = verzeichnisaufrufeZaehlen([&d] { d.laufen(); });
    abgleich::aufraeumen();
    aufraeumen();
    return l;
}

// Pupils of the walk: more than one group, the second begun.
constexpr int kWalkSchueler = AbgleichAnsagegruppe + 2;

} // namespace

class TstAbgleichAnsagegruppe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        verzeichnisEntfernen();
        abgleich::laufAufraeumen();
        aufraeumen();
    }

    // The record writes a pupil adds to the run: about one per group.
    void aktenschreibvorgaengeJeSchueler()
    {
        constexpr int klein = AbgleichAnsagegruppe, gross = 3 * AbgleichAnsagegruppe;
        qint64 w[2] = {};
        for (int k = 0; k < 2; ++k) {
            Schule d(k == 0 ? klein : gross);
            w[k] = d.aktenschreibvorgaenge();
            const QString titel = AbgleichErgebnisfenster().windowTitle();
            QVERIFY2(titel.startsWith(QStringLiteral("Fertig! ") + QString::number(k == 0 ? klein : gross) +
                                      u' '),
                     qPrintable(titel));
            abgleich::aufraeumen();
            aufraeumen();
        }
        const qint64 mehr = w[1] - w[0];
        qInfo("Laufeintrag je Schüler: %.3f Schreibvorgänge", double(mehr) / (gross - klein));
        QVERIFY2(mehr <= (gross - klein) / AbgleichAnsagegruppe + 2,
                 qPrintable(QStringLiteral("%1 Schreibvorgänge für %2 Schüler mehr")
                                .arg(mehr)
                                .arg(gross - klein)));
    }

    // The run ends at its k-th changing directory call, as a kill ends it;
    // after a new start the undo gives back the state before the run.
    void endeUndRueckgaengig_data() { walk(); }
    void endeUndRueckgaengig() { abbrechenUndRueckgaengig(Abbruchserver::Art::Ende); }
    // The domain controller is gone from the k-th call on (reads too); back
    // again, the run is made again and finishes the pupils; after a new
    // start the undo (as often as it offers one) gives back the state before.
    void wegUndRueckgaengig_data() { walk(); }
    void wegUndRueckgaengig() { abbrechenUndRueckgaengig(Abbruchserver::Art::Weg); }

private:
    void walk()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("aufruf");
        const QStringList v = verzeichnisaufrufe(kWalkSchueler);
        QVERIFY(v.size() > 4 * kWalkSchueler);
        for (int k = 1; k <= v.size(); ++k)
            QTest::addRow("%03d %s", k, qPrintable(ohneKennung(v.at(k - 1)))) << k << v.at(k - 1);
    }

    void abbrechenUndRueckgaengig(Abbruchserver::Art art)
    {
        QFETCH(int, k);
        QFETCH(QString, aufruf);
        Schule d(kWalkSchueler);
        const QStringList vorher = d.stand();
        Abbruchverzeichnis* v = verzeichnisEinsetzen(art, k);
        bool beendet = false;
        try {
            d.laufen();
        } catch (const Fehlereinspeisung::Prozessende&) {
            beendet = true;
        }
        const QString ausgeloest = v->ausgeloest();
        verzeichnisEntfernen();
        QCOMPARE(beendet, art == Abbruchserver::Art::Ende);
        QCOMPARE(ohneKennung(ausgeloest), ohneKennung(aufruf));
        if (beendet)
            prozessendeAufraeumen();
        else
            d.laufen();

        neustart();
        QVERIFY(!QTest::currentTestFailed());
        d.meldungen.antworten.clear();
        AbgleichRueckgaengig();
        if (art == Abbruchserver::Art::Weg && d.stand() != vorher) {
            neustart();
            QVERIFY(!QTest::currentTestFailed());
            d.meldungen.antworten.clear();
            AbgleichRueckgaengig();
        }
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }
};

KAV_TEST_MAIN(TstAbgleichAnsagegruppe)
#include "tst_abgleich_ansagegruppe.moc"
