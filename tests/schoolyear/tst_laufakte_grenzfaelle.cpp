// The run's record where a run or its undo meets more than one value, one
// computer or one part of its run: a write in flight far longer than one
// value of the directory is kept whole (a file cut by that write is undone
// whole, beside the intact file); a run cut off, a later run of its kind made
// on a second admin PC and undone there, then the first undone whole from
// its own file (beside the later run not undone: the first is refused,
// naming it); a file left on the first PC after its run was undone on the
// second is refused as undone already, naming where; a run whose directory
// went away at its first pupil's first change, its class groups made, is
// undone whole (its groups too) instead of being called undone already.
// The long write in flight is also kept by the Samba domain controller.
#include "hlp_laufakte.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "support/sambatest.h"

#include "core/eigenedatei.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QFile>
#include <QRandomGenerator>

using lauf::letzteAkte;
using zweischueler::enthaelt;
using zweischueler::laufen;

namespace {

struct Schule : zweischueler::Schule {
    Schule() : zweischueler::Schule({}, {.versionen = {QStringLiteral(".V2")}}) {}
};

QString pfadVon(bool abgleich)
{
    return abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
}

Laufart artVon(bool abgleich)
{
    return abgleich ? Laufart::Abgleich : Laufart::Versetzung;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `n` letters that compress little, the same in every run of the test.
QString buchstaben(int n)
{
    QRandomGenerator z(n);
    QString t;
    t.reserve(n);
    for (int i = 0; i < n; ++i)
        t += QChar(u'a' + int(z.bounded(26)));
    return t;
}

// The run `lauf`, with a fault armed at the record write whose added bytes
// first name `login` (in `imFlug`): `form` fails the counted call `k`
// (1: that record write itself), as Fehlereinspeisung does. True when the
// process ended there (Prozessende); the run's wait cursor taken back.
template <class Lauf>
bool mitFehlerAbAkte(const QString& login, int k, Fehlereinspeisung::Art art, Fehlereinspeisung::Form form,
                     Lauf&& lauf, QByteArray* imFlug = nullptr)
{
    bool gesetzt = false;
    const QByteArray wer = ';' + login.toUtf8() + ';';
    LaufakteSchreibbeobachterSetzen([&](const QByteArray& nachtrag) {
        if (gesetzt || !nachtrag.contains(wer))
            return;
        gesetzt = true;
        if (imFlug)
            *imFlug = nachtrag;
        Fehlereinspeisung::setzen(k, art, form);
    });
    bool beendet = false;
    try {
        std::forward<Lauf>(lauf)();
    } catch (const Fehlereinspeisung::Prozessende&) {
        beendet = true;
    }
    LaufakteSchreibbeobachterSetzen({});
    Fehlereinspeisung::aus();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Modul.AbbruchGewuenscht = false;
    return beendet && gesetzt;
}

// The process killed right after the record named the write that first
// names `login` (k = 1, before the file got it), or right after the k-th
// change from that record write on.
template <class Lauf>
bool endeNachAkte(const QString& login, Lauf&& lauf, QByteArray* imFlug = nullptr, int k = 1)
{
    return mitFehlerAbAkte(login, k, Fehlereinspeisung::Art::ZugriffVerweigert, Fehlereinspeisung::Form::Ende,
                           std::forward<Lauf>(lauf), imFlug);
}

// The plan and both runs' windows as the school set them, set again after
// a restart.
void planSetzen(const Schule& d)
{
    lauf::planSetzen(d.s);
    zweischueler::planFertig();
    zweischueler::fensterSetzen(d.s, {QStringLiteral(".V2")});
}

} // namespace

class TstLaufakteGrenzfaelle : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_samba;

private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        m_samba.reset();
        LaufakteSchreibbeobachterSetzen({});
        LaufakteRechnerVorgeben(QString());
        Fehlereinspeisung::aus();
        lauf::aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // A write in flight of thousands of bytes, written through the record
    // and cut from the file: the file matches its record with those bytes,
    // whole; a shorter write after it leaves no part of the longer one.
    void langerNachtrag_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::newRow("3000 Bytes") << 3000;
        QTest::newRow("30000 Bytes") << 30000;
    }
    void langerNachtrag()
    {
        QFETCH(int, laenge);
        TestDomaene d;
        nachtragPruefen(laenge);
    }
    void langerNachtragSamba_data() { langerNachtrag_data(); }
    void langerNachtragSamba()
    {
        QFETCH(int, laenge);
        SAMBA_EINRICHTEN(m_samba);
        nachtragPruefen(laenge);
    }

    // The run's first pupil's intent goes into the record with the run's own
    // line in one write, 3,000 or 30,000 bytes long by the pupil's
    // description; the pupil's first change is made, the process ends, and
    // that last append is lost from the file (never synced). Restarted, the
    // undo gives back the state before the run, as it does after the intact
    // run.
    void imFlugAbgeschnitten_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<int>("laenge");
        for (const bool abgleich : {true, false})
            for (const int laenge : {0, 3000, 30000})
                QTest::addRow("%s, %s", abgleich ? "Abgleich" : "Versetzung",
                              laenge == 0 ? "Datei ganz" : laenge == 3000 ? "3000 Bytes" : "30000 Bytes")
                    << abgleich << laenge;
    }
    void imFlugAbgeschnitten()
    {
        QFETCH(bool, abgleich);
        QFETCH(int, laenge);
        Schule d;
        if (laenge > 0) {
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            u.Put(QStringLiteral("description"), buchstaben(laenge));
            GELINGT(u.SetInfo());
        }
        const QStringList vorher = d.stand();
        if (laenge == 0) {
            laufen(d, abgleich, false);
        } else {
            QByteArray imFlug;
            QVERIFY(endeNachAkte(QStringLiteral("s01"), [&] { laufen(d, abgleich, false); }, &imFlug, 2));
            QVERIFY2(imFlug.size() >= laenge, qPrintable(QString::number(imFlug.size())));
            const QByteArray datei = lesen(pfadVon(abgleich));
            QVERIFY(datei.endsWith(imFlug));
            QVERIFY(EigeneDateiSchreiben(pfadVon(abgleich), datei.chopped(imFlug.size())).isEmpty());
            QVERIFY2(d.stand() != vorher, "the pupil's first change was made");
            lauf::neustart();
        }
        const QStringList t = laufen(d, abgleich, true);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + t.join(u'\n')));
        QCOMPARE(letzteAkte(artVon(abgleich)).zustand, Laufzustand::Rueckgaengig);
    }

    // Run A cut off (killed once its record named s02's intent), run B of
    // the same kind on a second admin PC (s01 in its class already, s02
    // moved). B undone there: A is the last run of its kind and is undone
    // whole from its own file on the first PC. B not undone: A's file is
    // refused, naming B, and nothing changes.
    void zweiterPc_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("spaeterZurueck");
        for (const bool abgleich : {true, false})
            for (const bool zurueck : {true, false})
                QTest::addRow("%s, später %s", abgleich ? "Abgleich" : "Versetzung",
                              zurueck ? "rückgängig" : "nicht rückgängig")
                    << abgleich << zurueck;
    }
    void zweiterPc()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, spaeterZurueck);
        Schule d;
        const QStringList vorher = d.stand();
        const QString pfad = pfadVon(abgleich);
        const Laufart art = artVon(abgleich);
        QVERIFY(endeNachAkte(QStringLiteral("s02"), [&] { laufen(d, abgleich, false); }));
        lauf::neustart();
        const QByteArray dateiA = lesen(pfad);
        const Laufakte a = letzteAkte(art);
        QCOMPARE(a.zustand, Laufzustand::Offen);
        // The second PC has no file of A.
        QVERIFY(QFile::remove(pfad));
        LaufakteRechnerVorgeben(QStringLiteral("ADMIN-PC2"));
        planSetzen(d);
        laufen(d, abgleich, false);
        const Laufakte b = letzteAkte(art);
        QVERIFY(b.cn != a.cn);
        QCOMPARE(b.zustand, Laufzustand::Fertig);
        if (spaeterZurueck) {
            const QStringList t = laufen(d, abgleich, true);
            QVERIFY2(enthaelt(t, QStringLiteral("rückversetzt")), qPrintable(t.join(u'\n')));
            QCOMPARE(letzteAkte(art).zustand, Laufzustand::Rueckgaengig);
        }
        // Back on the first PC, with A's file.
        LaufakteRechnerVorgeben(QString());
        lauf::neustart();
        QVERIFY(EigeneDateiSchreiben(pfad, dateiA).isEmpty());
        const QStringList stand = d.stand();
        const QStringList t = laufen(d, abgleich, true);
        const QString alle = t.join(u'\n');
        if (spaeterZurueck) {
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + alle));
            for (const Laufakte& x : LaufaktenLesen())
                if (x.cn == a.cn)
                    QCOMPARE(x.zustand, Laufzustand::Rueckgaengig);
            return;
        }
        QVERIFY2(alle.contains(LaufakteStarttext(b)) && alle.contains(QStringLiteral("ADMIN-PC2")), qPrintable(alle));
        QVERIFY2(alle.contains(QStringLiteral("Es wurde nichts rückgängig gemacht.")), qPrintable(alle));
        QCOMPARE(d.stand(), stand);
    }

    // The run undone on a second admin PC from its copy of the file; the
    // file left on the first PC, byte for byte as the run wrote it, is
    // refused there as that of a run undone already, naming where; nothing
    // changes.
    void veralteteDatei_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::newRow("Abgleich") << true;
        QTest::newRow("Versetzung") << false;
    }
    void veralteteDatei()
    {
        QFETCH(bool, abgleich);
        Schule d;
        const QStringList vorher = d.stand();
        const QString pfad = pfadVon(abgleich);
        laufen(d, abgleich, false);
        const QByteArray erster = lesen(pfad);
        LaufakteRechnerVorgeben(QStringLiteral("ADMIN-PC2"));
        laufen(d, abgleich, true);
        QCOMPARE(d.stand(), vorher);
        LaufakteRechnerVorgeben(QString());
        QVERIFY(EigeneDateiSchreiben(pfad, erster).isEmpty());
        const QStringList akten = [] {
            QStringList t;
            for (const Laufakte& x : LaufaktenLesen())
                t << LaufakteText(x);
            return t;
        }();
        const QString alle = laufen(d, abgleich, true).join(u'\n');
        QVERIFY2(alle.contains(QStringLiteral("bereits rückgängig gemacht")), qPrintable(alle));
        QVERIFY2(alle.contains(QStringLiteral("auf PC ADMIN-PC2")), qPrintable(alle));
        QVERIFY2(!alle.contains(QStringLiteral("verändert")), qPrintable(alle));
        QCOMPARE(d.stand(), vorher);
        QStringList nachher;
        for (const Laufakte& x : LaufaktenLesen())
            nachher << LaufakteText(x);
        QCOMPARE(nachher, akten);
    }

    // The directory gone from the first pupil's first change on: the run's
    // class groups are made and the pupil's intent is in the record. After
    // a restart the undo takes the groups back and closes the record; it
    // does not call the run undone already.
    void gruppenUebrig_data() { veralteteDatei_data(); }
    void gruppenUebrig()
    {
        QFETCH(bool, abgleich);
        Schule d;
        // Class groups of another prefix than the school's: the run makes
        // those of its classes first.
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.chkGruppeKlasse->setChecked(true);
        f.opt_gg->setChecked(true);
        Modul.Konfiguration[142] = QString();
        const QStringList vorher = d.stand();
        QVERIFY(!mitFehlerAbAkte(QStringLiteral("s01"), 2, Fehlereinspeisung::Art::NichtErreichbar,
                                 Fehlereinspeisung::Form::Weg, [&] { laufen(d, abgleich, false); }));
        QVERIFY2(d.stand() != vorher, "the run made its class groups before the directory went away");
        lauf::neustart();
        const QString alle = laufen(d, abgleich, true).join(u'\n');
        QVERIFY2(!alle.contains(QStringLiteral("bereits rückgängig")), qPrintable(alle));
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher) + alle));
        QCOMPARE(letzteAkte(artVon(abgleich)).zustand, Laufzustand::Rueckgaengig);
    }

private:
    // A file with a line of `laenge` bytes written through the record, cut
    // back to the file before it: matched whole; then a short write keeps
    // only its own bytes.
    void nachtragPruefen(int laenge)
    {
        const QString pfad = ProgrammUnterpfad(QStringLiteral("flug.txt"));
        Laufjournaldatei j;
        QCOMPARE(j.beginnen(Laufart::Versetzung, pfad), QString());
        QCOMPARE(j.zeileAnhaengen(QStringLiteral("ADsPath;Loginname")), QString());
        const QByteArray vorher = lesen(pfad);
        QCOMPARE(j.zeileAnhaengen(QStringLiteral("s01;") + buchstaben(laenge)), QString());
        const QByteArray voll = lesen(pfad);
        QVERIFY(voll.size() > vorher.size() + laenge);
        QVERIFY(EigeneDateiSchreiben(pfad, vorher).isEmpty());
        const Laufpruefung p = Laufpruefen(Laufart::Versetzung, vorher, pfad);
        QVERIFY2(p.ok, qPrintable(p.grund));
        QVERIFY(p.ergaenzt);
        QCOMPARE(p.dateien.constFirst(), voll);
        QCOMPARE(p.kette.constFirst().nachtrag, voll.mid(vorher.size()));
        // The file whole again; a short line after it.
        QVERIFY(EigeneDateiSchreiben(pfad, voll).isEmpty());
        QCOMPARE(j.zeileAnhaengen(QStringLiteral("s02")), QString());
        const Laufakte kurz = letzteAkte(Laufart::Versetzung);
        QCOMPARE(kurz.nachtrag, QByteArray("s02\r\n"));
        AdsObjekt o = AdsBinden(kurz.adsPath);
        QVERIFY(o.GetEx(QStringLiteral("url")).isEmpty());
        o.FehlerLoeschen();
        AdsFehlerLoeschen();
        QCOMPARE(j.abschliessen(Laufzustand::Fertig), QString());
        QVERIFY(Laufpruefen(Laufart::Versetzung, lesen(pfad), pfad).ok);
    }
};

QTEST_MAIN(TstLaufakteGrenzfaelle)
#include "tst_laufakte_grenzfaelle.moc"
