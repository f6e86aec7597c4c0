// The closing words of the comparison and the promotion count what was
// done, each beside its twin: a run whose domain controller goes away says
// in its headline that it halted, and a pupil it never tried is "nicht
// erreicht", not refused; a run whose record cannot be closed says so in
// one closing message; an undo writes its note only on an account the run
// moved.
#include "hlp_adsausfall.h"
#include "hlp_fehlerweg.h"
#include "hlp_zweischueler.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"

using namespace zweischueler;
using namespace fehlerweg;

namespace {

// The domain controller goes away (reads too) at the n-th move of a
// pupil's account, before it is made (never with n = 0). The pupils in the
// order the run came to move them.
class Weg : public AdsAusfall {
public:
    Weg(int n, QStringList& schueler) : AdsAusfall(true), m_n(n), m_schueler(schueler) {}
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        if (dn.startsWith(QStringLiteral("CN=s0"), Qt::CaseInsensitive)) {
            m_schueler << dn.section(u',', 0, 0).mid(3);
            if (m_schueler.size() == m_n)
                aus = true;
        }
        return AdsAusfall::verschieben(s, dn, r, e);
    }

private:
    int m_n;
    QStringList& m_schueler;
};

// The run with the domain controller gone from the n-th pupil's move on;
// its messages, and the pupils it came to move in `schueler`.
QStringList ohneVerzeichnis(Schule& d, bool abgleich, int n, QStringList& schueler)
{
    AdsBackendSetzen(std::make_unique<Weg>(n, schueler));
    const QStringList t = laufen(d, abgleich, false);
    AdsBackendSetzen(nullptr);
    return t;
}

QString zusammen(const QStringList& t)
{
    return t.join(QStringLiteral(" | "));
}

} // namespace

class TstSchlussworte : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        AdsBackendSetzen(nullptr);
        abgleich::aufraeumen();
        lauf::aufraeumen();
        // The comparison's own steps for the next case.
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Modul.AbbruchGewuenscht = false;
    }

    // The domain controller goes away at the first pupil's move: the run
    // stops there; its headline says it halted, the second pupil (never
    // tried) is "nicht erreicht" and has no row; with the controller
    // there to the end (the twin) every pupil moved.
    void angehalten_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("weg");
        for (const bool abgleich : {true, false})
            for (const bool weg : {true, false})
                QTest::addRow("%s, %s", abgleich ? "Abgleich" : "Versetzung",
                              weg ? "Verzeichnis weg" : "Verzeichnis da")
                    << abgleich << weg;
    }
    void angehalten()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, weg);
        Schule d;
        QStringList schueler;
        const QStringList t = ohneVerzeichnis(d, abgleich, weg ? 1 : 0, schueler);
        QCOMPARE(schueler.size(), weg ? 1 : 2);
        const QString erster = schueler.constFirst();
        const QString zweiter = erster == u"s01" ? QStringLiteral("s02") : QStringLiteral("s01");
        const Fall f = abgleich ? Fall::Abgleich : Fall::Versetzung;
        QString schluss;
        for (const QString& m : t)
            if (m.startsWith(QStringLiteral("Gesamtzeit: ")))
                schluss = m;
        const QString kopf = schluss.section(QStringLiteral("\r\n"), 1, 1);
        const QString titel = ergebnis(f, Phase::Lauf).windowTitle();
        if (!weg) {
            QVERIFY2(!kopf.contains(QStringLiteral("angehalten")), qPrintable(zusammen(t)));
            QCOMPARE(bild(f, Phase::Lauf, zweiter), 3);
            return;
        }
        const QString art = abgleich ? QStringLiteral("Abgleich") : QStringLiteral("Versetzung");
        QVERIFY2(kopf.startsWith(art + QStringLiteral(" angehalten")), qPrintable(zusammen(t)));
        QVERIFY2(titel.startsWith(art + QStringLiteral(" angehalten")), qPrintable(titel));
        QVERIFY2(schluss.contains(QStringLiteral("1 nicht erreicht")), qPrintable(zusammen(t)));
        QVERIFY2(!schluss.contains(QStringLiteral("verweigert")), qPrintable(zusammen(t)));
        QCOMPARE(bild(f, Phase::Lauf, erster), 2);
        QCOMPARE(bild(f, Phase::Lauf, zweiter), 0);
    }

    // The run's record cannot be closed (its last write refused): one
    // closing message, naming the failure; the twin with the record closed
    // names the undo.
    void abschluss_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("scheitert");
        for (const bool abgleich : {true, false})
            for (const bool scheitert : {true, false})
                QTest::addRow("%s, %s", abgleich ? "Abgleich" : "Versetzung",
                              scheitert ? "Eintrag nicht geschlossen" : "Eintrag geschlossen")
                    << abgleich << scheitert;
    }
    void abschluss()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, scheitert);
        // The last write of the record in a clean run.
        int n = 0;
        {
            Schule d;
            Fehlereinspeisung::setzen(0);
            laufen(d, abgleich, false);
            const QStringList l = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < l.size(); ++i)
                if (l.at(i).contains(QStringLiteral(",CN=Laeufe,")))
                    n = i + 1;
            cleanup();
        }
        QVERIFY(n > 0);
        Schule d;
        Fehlereinspeisung::setzen(scheitert ? n : 0);
        const QStringList t = laufen(d, abgleich, false);
        Fehlereinspeisung::aus();
        const QString rueck = QStringLiteral(" kann über das Menü <VERSETZUNG> wieder rückgängig gemacht werden!");
        const QString fehler = QStringLiteral("Fehler bei der Speicherung des ");
        int schluss = 0;
        for (const QString& m : t)
            if (m.contains(rueck) || m.startsWith(fehler))
                ++schluss;
        QVERIFY2(schluss == 1, qPrintable(zusammen(t)));
        QVERIFY2(enthaelt(t, scheitert ? fehler : rueck), qPrintable(zusammen(t)));
    }

    // The undo's note goes on an account the run moved (the domain
    // controller went away at the next pupil's move); on one whose
    // description alone the run changed (it went away at its move) the old
    // description comes back as it was.
    void vermerk_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("vermerk");
        for (const bool abgleich : {true, false}) {
            const char* art = abgleich ? "Abgleich" : "Versetzung";
            QTest::addRow("%s, nicht versetzt", art) << abgleich << 1 << false;
            QTest::addRow("%s, versetzt", art) << abgleich << 2 << true;
        }
    }
    void vermerk()
    {
        QFETCH(bool, abgleich);
        QFETCH(int, n);
        QFETCH(bool, vermerk);
        Schule d;
        QStringList schueler;
        ohneVerzeichnis(d, abgleich, n, schueler);
        QCOMPARE(schueler.size(), n);
        lauf::neustart();
        const QStringList undo = laufen(d, abgleich, true);
        // The first pupil the run came to: not moved, or moved before the controller went.
        AdsObjekt u = AdsBinden(UserADsPath(schueler.constFirst()));
        QVERIFY(u.Parent().contains(QStringLiteral("OU=5a")));
        const QString beschreibung = u.Get(QStringLiteral("description")).toString();
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), QStringLiteral("5a"));
        if (vermerk)
            QVERIFY2(beschreibung.startsWith(QStringLiteral("vorher <rückversetzt: ")) &&
                         beschreibung.endsWith(QStringLiteral(" von 6a in 5a>")),
                     qPrintable(beschreibung + u'\n' + zusammen(undo)));
        else
            QVERIFY2(beschreibung == QStringLiteral("vorher"), qPrintable(beschreibung + u'\n' + zusammen(undo)));
    }
};

QTEST_MAIN(TstSchlussworte)
#include "tst_schlussworte.moc"
