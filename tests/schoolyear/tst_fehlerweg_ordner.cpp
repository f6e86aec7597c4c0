// The comparison and the promotion ended at every call (the process ends
// right after the call acted) where their folder steps go beyond a plain
// move: the class exchange folders with their rights and shares, a run with
// "Homes anlegen" off (the pupil's home path and drive cleared), and a pupil
// whose old home is missing (the run makes it, with the class folder above
// it, to move it). After each cut the program starts anew without the
// windows' saved state (Config/Forms) and undoes the run: the state equals
// the one before the run, and a row or total that says OK is true. The same
// with the file server or the directory gone from the k-th call of its kind
// on (reads too): the run goes on as far as it can, the service comes back,
// the run is made again, and the undo (as often as it offers) gives back
// the state before the run.
//
// Beside the walk: a run whose line for an exchange folder cannot be
// written makes no exchange folder or share after it, and a class group
// another hand makes while the comparison's group phase runs is not claimed
// as the run's (its undo leaves it).
#include "hlp_abbruchverzeichnis.h"
#include "hlp_abgleich.h"
#include "hlp_fehlerweg.h"
#include "hlp_schnappschuss.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using namespace lauf;
using namespace fehlerweg;

namespace {

const QString kPlatte = QStringLiteral("D:\\Schule");
const QString kTausch = QStringLiteral("\\\\DC01\\Schule\\Tausch");

// What the pupil's folders look like before the run.
enum class Art {
    OhneHome,  // "Homes anlegen" off: the home path and drive are cleared
    HomeFehlt, // the old home and its class folder are missing: made to be moved
};

const char* artName(Art a)
{
    return a == Art::OhneHome ? "ohne Home" : "Home fehlt";
}

// s01 of 5a, planned for 6a, with class groups and class exchange folders
// (shared by the class name) in both runs, no profiles. OhneHome: its home
// behind its own hidden share, drive H:, and homes off. HomeFehlt: its home
// path names Homes\5a\s01, which is not there; homes on, moved with data.
struct Schule : TestDomaene {
    Fall fall;
    QString login = QStringLiteral("s01");

    Schule(Fall f, Art art) : fall(f)
    {
        vers::dateiserverAnlegen(*this);
        // The program runs on an admin PC, not on the file server.
        fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        uhrSetzen();
        const Laufschule s = anlegen({{"s01", "5a", "6a"}});
        ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Tausch"), kServer));
        AdsObjekt u = AdsBinden(UserADsPath(login));
        if (art == Art::OhneHome) {
            const QString home = kPlatte + QStringLiteral("\\Homes\\5a\\s01");
            ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\5a"), kServer));
            ORDNER_DA(fs->ordnerErstellen(home, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), "s01", kServer));
            GELINGT(fs->freigabeAnlegen(
                kServer, Freigabe{QStringLiteral("s01$"), home, QStringLiteral("Eigenes Home"), 2, 0}));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\s01$"));
            u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
        } else {
            u.setHomeDirectory(vers::Homes + QStringLiteral("5a\\s01"));
        }
        zweischueler::kontoVorher(u);
        zweischueler::planFertig();

        const bool home = art == Art::HomeFehlt;
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abgleich::schritt04Homes(vers::Homes);
        s4.chkCreateHome->setChecked(home);
        s4.optDatenAlle->setChecked(true);
        s4.optRechteBeibehalten->setChecked(true);
        s4.chkCreateProfile->setChecked(false);
        s4.chkKlassenverzeichnis->setChecked(true);
        s4.txtOrdnerKlassenverzeichnis->setText(kTausch);
        s4.optNormal->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        frmVersetzungSchritt02& v = homesUndProfile();
        v.chkCreateHome->setChecked(home);
        v.chkCreateProfile->setChecked(false);
        v.chkGruppeKlasse->setChecked(true);
        v.chkKlassenverzeichnis->setChecked(true);
        v.txtOrdnerKlassenverzeichnis->setText(kTausch);
        v.optNormal->setChecked(true);
    }

    void laufen()
    {
        meldungen.antworten.clear();
        if (fall == Fall::Versetzung) {
            VersetzungAusfuehren();
            return;
        }
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Abgleichlauf l(AbgleichLaufEinstellungenLesen());
        std::ignore = l.ausfuehren(); // the outcome is judged by the state, rows and totals
    }

    void rueckgaengig()
    {
        meldungen.antworten.clear();
        if (fall == Fall::Versetzung)
            VersetzungRueckgaengig();
        else
            AbgleichRueckgaengig();
    }

    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, kServer); }
};

// The changing calls of a clean run, in order.
QStringList aufrufe(Fall f, Art a)
{
    Schule d(f, a);
    Fehlereinspeisung::setzen(0);
    d.laufen();
    const QStringList l = Fehlereinspeisung::aufrufe();
    Fehlereinspeisung::aus();
    abgleich::aufraeumen();
    aufraeumen();
    return l;
}

// The file calls and the directory calls of a clean run, and the state it leaves.
struct Sauber {
    QStringList datei, verzeichnis, stand;
};
Sauber sauberLaufen(Fall f, Art a)
{
    Schule d(f, a);
    const auto z = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
    const Abbruchverzeichnis* v = verzeichnisEinsetzen(Abbruchserver::Art::Zaehlen, 0);
    d.laufen();
    Sauber s{z->aufrufe(), v->aufrufe(), {}};
    verzeichnisEntfernen();
    abbruchEntfernen(d);
    s.stand = ohneZeit(d.stand());
    abgleich::aufraeumen();
    aufraeumen();
    return s;
}

// The runs the walk covers: the one KAV_ORDNERWEG_FALL names, both without it.
QList<Fall> faelle()
{
    const QString w = qEnvironmentVariable("KAV_ORDNERWEG_FALL");
    if (w == QLatin1String("Abgleich"))
        return {Fall::Abgleich};
    if (w == QLatin1String("Versetzung"))
        return {Fall::Versetzung};
    return {Fall::Abgleich, Fall::Versetzung};
}

} // namespace

class TstFehlerwegOrdner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        Fehlereinspeisung::beobachterSetzen({});
        abgleich::aufraeumen();
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    // The run ends right after its k-th call, for every k.
    void ende_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("aufruf");
        for (Fall f : faelle())
            for (Art a : {Art::OhneHome, Art::HomeFehlt}) {
                const QStringList l = aufrufe(f, a);
                QVERIFY2(!l.isEmpty(), fallName(f));
                for (int k = 1; k <= l.size(); ++k)
                    QTest::addRow("%s %s %03d %s", fallName(f), artName(a), k,
                                  qPrintable(ohneKennung(l.at(k - 1))))
                        << int(f) << int(a) << k << l.at(k - 1);
            }
    }

    void ende()
    {
        QFETCH(int, fall);
        QFETCH(int, art);
        QFETCH(int, k);
        QFETCH(QString, aufruf);
        Schule d{Fall(fall), Art(art)};
        const QStringList vorher = d.stand();
        Fehlereinspeisung::setzen(k, Fehlereinspeisung::Art::ZugriffVerweigert, Fehlereinspeisung::Form::Ende);
        bool beendet = false;
        try {
            d.laufen();
        } catch (const Fehlereinspeisung::Prozessende&) {
            beendet = true;
        }
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        QVERIFY(beendet);
        QCOMPARE(ohneKennung(ausgeloest), ohneKennung(aufruf));
        prozessendeAufraeumen();

        neustart();
        QVERIFY(!QTest::currentTestFailed());
        const qsizetype meldungenVorher = d.meldungen.gezeigt.size();
        d.rueckgaengig();
        const QStringList nachher = d.stand();
        QStringList befunde;
        if (nachher != vorher)
            befunde << QStringLiteral("Rückgängig nicht wie vorher:\n") +
                           abnahme::unterschied(vorher, nachher, QTest::currentDataTag()) +
                           QStringLiteral("\nZeile: ") + zeilen(Fall(fall), Phase::Rueckgaengig, d.login).join(u'|') +
                           QStringLiteral("\nMeldungen: ") + meldungstexte(d.meldungen, meldungenVorher).join(u'|');
        // A row that says OK is true, and so is a total without errors.
        const Phase p = Phase::Rueckgaengig;
        if (bild(Fall(fall), p, d.login) == 3 && nachher != vorher &&
            !meldungstexte(d.meldungen, meldungenVorher).join(u' ').contains(QStringLiteral("Fehler")))
            befunde << QStringLiteral("Rest nicht genannt: ") + zeilen(Fall(fall), p, d.login).join(u'|');
        if (bild(Fall(fall), p, d.login) == 3 && fehlerSumme(Fall(fall), p) > 0 && nachher == vorher)
            befunde << QStringLiteral("Zeile OK, Fehlersumme ") + QString::number(fehlerSumme(Fall(fall), p));
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    // The file server (or the directory) gone from the run's k-th file (or
    // directory) call on, for every k.
    void weg_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("verzeichnis");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QStringList>("sauber");
        for (Fall f : faelle())
            for (Art a : {Art::OhneHome, Art::HomeFehlt}) {
                const Sauber s = sauberLaufen(f, a);
                for (const bool verzeichnis : {false, true}) {
                    const QStringList& l = verzeichnis ? s.verzeichnis : s.datei;
                    QVERIFY2(!l.isEmpty(), fallName(f));
                    for (int k = 1; k <= l.size(); ++k)
                        QTest::addRow("%s %s %s weg ab %03d %s", fallName(f), artName(a),
                                      verzeichnis ? "Verzeichnis" : "Dateiserver", k,
                                      qPrintable(ohneKennung(l.at(k - 1))))
                            << int(f) << int(a) << verzeichnis << k << l.at(k - 1) << s.stand;
                }
            }
    }

    void weg()
    {
        QFETCH(int, fall);
        QFETCH(int, art);
        QFETCH(bool, verzeichnis);
        QFETCH(int, k);
        QFETCH(QString, aufruf);
        QFETCH(QStringList, sauber);
        const Fall f = Fall(fall);
        Schule d{f, Art(art)};
        const QStringList vorher = d.stand();
        QStringList befunde;
        // A row that says OK is true: the state is a clean run's (after the
        // run) or the one before the run undone, and the total counts
        // nothing; unless only a class's objects differ, counted and named
        // in the closing message.
        qsizetype meldungenAb = 0;
        const auto okWahr = [&](Phase p, const QList<QStringList>& soll, const char* was) {
            if (bild(f, p, d.login) != 3)
                return;
            const QStringList jetzt = ohneZeit(d.stand());
            const QString texte = meldungstexte(d.meldungen, meldungenAb).join(u' ');
            if (!soll.contains(jetzt) &&
                !klassenrestGenannt(soll.constFirst(), jetzt, d.login, fehlerSumme(f, p), texte))
                befunde << QString::fromUtf8(was) + QStringLiteral(": Zeile sagt OK, Stand nicht so:\n") +
                               abnahme::unterschied(soll.constFirst(), jetzt, QTest::currentDataTag()) +
                               QStringLiteral("\nSumme ") + QString::number(fehlerSumme(f, p)) +
                               QStringLiteral(", Meldungen: ") + texte;
            else if (soll.contains(jetzt) && fehlerSumme(f, p) != 0)
                befunde << QString::fromUtf8(was) + QStringLiteral(": Zeile OK, Fehlersumme ") +
                               QString::number(fehlerSumme(f, p));
        };

        const auto a = abbruchEinsetzen(d, verzeichnis ? Abbruchserver::Art::Zaehlen : Abbruchserver::Art::Weg,
                                        verzeichnis ? 0 : k);
        const Abbruchverzeichnis* v = verzeichnis ? verzeichnisEinsetzen(Abbruchserver::Art::Weg, k) : nullptr;
        d.laufen();
        const QString ausgeloest = v ? v->ausgeloest() : a->ausgeloest();
        if (v)
            verzeichnisEntfernen();
        abbruchEntfernen(d);
        QCOMPARE(ohneKennung(ausgeloest), ohneKennung(aufruf));
        okWahr(Phase::Lauf, {sauber}, "Lauf ohne Dienst");
        // The service is back: the run is made again.
        const QStringList nachErstem = ohneZeit(d.stand());
        meldungenAb = d.meldungen.gezeigt.size();
        d.laufen();
        okWahr(Phase::Lauf, {sauber}, "Lauf wiederholt");
        for (const QString& z : d.stand())
            if (z.contains(QStringLiteral(".kav-")))
                befunde << QStringLiteral("Teilkopie nach dem wiederholten Lauf: ") + z;

        // A new start without the windows' saved state, then the undo, as
        // often as it finds a run to undo.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        const qsizetype meldungenVorher = meldungenAb = d.meldungen.gezeigt.size();
        d.rueckgaengig();
        // The first undo takes back the run made again: the state after the
        // first run, or the one before both when the second finished the first.
        okWahr(Phase::Rueckgaengig, {ohneZeit(vorher), nachErstem}, "Rückgängig");
        if (d.stand() != vorher) {
            neustart();
            QVERIFY(!QTest::currentTestFailed());
            meldungenAb = d.meldungen.gezeigt.size();
            d.rueckgaengig();
            okWahr(Phase::Rueckgaengig, {ohneZeit(vorher)}, "Rückgängig (zweites)");
        }
        if (const QStringList nachher = d.stand(); nachher != vorher) {
            befunde << QStringLiteral("Rückgängig nicht wie vorher:\n") +
                           abnahme::unterschied(vorher, nachher, QTest::currentDataTag()) +
                           QStringLiteral("\nZeile: ") + zeilen(f, Phase::Rueckgaengig, d.login).join(u'|') +
                           QStringLiteral("\nMeldungen: ") + meldungstexte(d.meldungen, meldungenVorher).join(u'|');
            // What is left is said: the row or the closing message names an error.
            if (bild(f, Phase::Rueckgaengig, d.login) == 3 &&
                !meldungstexte(d.meldungen, meldungenVorher).join(u' ').contains(QStringLiteral("Fehler")))
                befunde << QStringLiteral("Rest nicht genannt: ") + zeilen(f, Phase::Rueckgaengig, d.login).join(u'|');
        }
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    // The line that names an exchange folder, its rights or its share is
    // written before the change: a write of the run's record refused right
    // before the first exchange folder leaves no exchange folder, share or
    // right made after it, in both runs.
    void tauschNachZeile_data()
    {
        QTest::addColumn<int>("fall");
        for (Fall f : faelle())
            QTest::newRow(fallName(f)) << int(f);
    }

    void tauschNachZeile()
    {
        QFETCH(int, fall);
        const QStringList l = aufrufe(Fall(fall), Art::OhneHome);
        const auto tausch = [](const QString& a) { return a.contains(QStringLiteral("\\Tausch\\")); };
        const qsizetype erster = std::find_if(l.cbegin(), l.cend(), tausch) - l.cbegin();
        QVERIFY2(erster < l.size(), qPrintable(l.join(u'\n')));
        // Each exchange change right after a write of the run's record.
        for (qsizetype i = erster; i < l.size(); ++i)
            if (tausch(l.at(i)) || l.at(i).startsWith(QStringLiteral("freigabeAnlegen")))
                QVERIFY2(i > 0 && (l.at(i - 1).contains(QStringLiteral(",CN=Laeufe,")) || tausch(l.at(i - 1))),
                         qPrintable(QString::number(i) + u' ' + l.at(i) + QStringLiteral(" nach ") +
                                    l.at(i - 1)));
        // That write refused: nothing of the exchange phase follows.
        Schule d{Fall(fall), Art::OhneHome};
        Fehlereinspeisung::setzen(int(erster)); // the record write before it (1-based)
        d.laufen();
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        const QStringList danach = Fehlereinspeisung::aufrufe().mid(erster);
        Fehlereinspeisung::aus();
        QVERIFY2(ausgeloest.contains(QStringLiteral(",CN=Laeufe,")), qPrintable(ausgeloest));
        for (const QString& a : danach)
            QVERIFY2(!tausch(a) && !a.startsWith(QStringLiteral("freigabeAnlegen")), qPrintable(a));
        QVERIFY(!d.fs->ordnerExistiert(kPlatte + QStringLiteral("\\Tausch\\6a"), kServer));
    }

    // An exchange folder there before the run gets the run's rights and
    // share; its undo gives back the rights it had and takes the share
    // away, also when the folder holds files (they stay).
    void tauschRechteZurueck_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<bool>("dateien");
        for (Fall f : faelle())
            for (const bool dateien : {false, true})
                QTest::addRow("%s%s", fallName(f), dateien ? ", mit Dateien" : "") << int(f) << dateien;
    }

    void tauschRechteZurueck()
    {
        QFETCH(int, fall);
        QFETCH(bool, dateien);
        Schule d{Fall(fall), Art::OhneHome};
        const QString tausch = kPlatte + QStringLiteral("\\Tausch\\6a");
        ORDNER_DA(d.fs->ordnerErstellen(tausch, kServer));
        if (dateien)
            GELINGT(d.fs->dateiSchreiben(tausch + QStringLiteral("\\plan.txt"), "6a", kServer));
        const QStringList vorher = d.stand();
        d.laufen();
        QVERIFY2(d.stand() != vorher, "the run sets rights on the class's folder");
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        d.rueckgaengig();
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    // The comparison gives an exchange folder and the file in it its rights;
    // the promotion then sets others there (the Administrator's right read
    // only), on the file too. The promotion's undo gives back what the
    // comparison left, on the folder and on the file.
    void tauschRechteNachAbgleich()
    {
        if (!faelle().contains(Fall::Versetzung))
            QSKIP("the promotion's undo");
        Schule d{Fall::Abgleich, Art::OhneHome};
        const QString tausch = kPlatte + QStringLiteral("\\Tausch\\6a");
        ORDNER_DA(d.fs->ordnerErstellen(tausch, kServer));
        GELINGT(d.fs->dateiSchreiben(tausch + QStringLiteral("\\plan.txt"), "6a", kServer));
        d.laufen();
        const QStringList vorher = d.stand();
        QVERIFY2(std::any_of(vorher.cbegin(), vorher.cend(),
                             [](const QString& z) {
                                 return z.contains(QStringLiteral("plan.txt")) &&
                                        z.contains(QStringLiteral("Administrator=3"));
                             }),
                 qPrintable(vorher.join(u'\n')));
        homesUndProfile().optRead_Admin->setChecked(true);
        d.fall = Fall::Versetzung;
        d.laufen();
        QVERIFY2(d.stand() != vorher, "the promotion sets other rights on the class's folder");
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        d.rueckgaengig();
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher, "nach Abgleich")));
    }

    // A class group another hand makes in a class OU of the target root while
    // the comparison's group phase runs is not the run's: the undo leaves it.
    void fremdeGruppeNichtBeansprucht()
    {
        if (!faelle().contains(Fall::Abgleich))
            QSKIP("the comparison's group phase");
        Schule d(Fall::Abgleich, Art::OhneHome);
        const QString ou = AdsPfadZerlegen(AbgleichLaufEinstellungenLesen().ouNeu).dn;
        QString fremd;
        // While the group phase moves the class group of 6a into its OU.
        Fehlereinspeisung::beobachterSetzen([&](const QString& aufruf) {
            if (!fremd.isEmpty() || !aufruf.startsWith(QStringLiteral("verschieben CN=Klasse6a,")))
                return;
            fremd = QStringLiteral("CN=Klasse6b,OU=6b,") + ou;
            ouAnlegen(ou, QStringLiteral("6b"));
            gruppeAnlegen(QStringLiteral("OU=6b,") + ou, QStringLiteral("Klasse6b"));
        });
        Fehlereinspeisung::setzen(0);
        d.laufen();
        Fehlereinspeisung::aus();
        Fehlereinspeisung::beobachterSetzen({});
        QVERIFY(!fremd.isEmpty());
        QVERIFY(AdsBinden(LdapPfad(fremd)).gueltig());
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        d.rueckgaengig();
        QVERIFY2(AdsBinden(LdapPfad(fremd)).gueltig(), "the undo deleted a group the run did not make");
    }
};

QTEST_MAIN(TstFehlerwegOrdner)
#include "tst_fehlerweg_ordner.moc"
