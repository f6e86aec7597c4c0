// The walk over a run with "Homes anlegen" off and a pupil whose old home is
// missing on the Samba domain controller of the test script: the comparison
// and the promotion (class OUs and groups, class exchange folders with their
// rights and share) ended at a sample of their changing directory and
// file-server calls k, counted in the LDAP and SMB backends themselves. Each
// point ends the process at its call (Ende) or has the domain controller
// gone from it on (Weg; it comes back and the run is made again), by turns.
// Then the program starts anew without the windows' saved state and undoes
// the run (after Weg as often as it offers): the snapshot read by the
// server's own tools equals the one before the run, and a row that says OK
// is true.
//
// One test function per run (the comparison, the promotion), each an entry
// of its own with its sampled points (kStichpunkte). KAV_ORDNERWEG_SCHRITT=<n>
// walks every n-th call of both set-ups instead (from the first call of one
// and the middle of a step of the other), KAV_ORDNERWEG_K=<k>,<k>… those
// points of both; KAV_ORDNERWEG_LISTE prints the clean runs' calls. Skipped
// without a DC.
#include "hlp_abgleich.h"
#include "hlp_dcschule.h"
#include "hlp_fehlerweg.h"
#include "hlp_schuljahrsamba.h"
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "support/gelingt.h"
#include "support/testteile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <memory>

using namespace fehlerweg;
using Fehlerform = Fehlereinspeisung::Form;

namespace {

enum class Art { OhneHome, HomeFehlt };

const char* artName(Art a)
{
    return a == Art::OhneHome ? "ohne Home" : "Home fehlt";
}

// s<k> of 5a<k>, planned for 6a<k>, in the class group Klasse5a<k>; both
// runs swap the class group and make the class exchange folder below the
// school's share (shared by the class name). OhneHome: its home behind its
// own hidden share, drive H:, homes off. HomeFehlt: its home path names
// Homes\5a<k>\s<k>, which is not there; homes on, moved with data.
struct Dcschule : dcschule::Schule {
    Art art;
    std::unique_ptr<schuljahrsamba::Abbild> abbild;

    Dcschule(Fall f, Art a) : Schule(f, QStringLiteral("test-ordner-")), art(a)
    {
        if (!u.grund.isEmpty())
            return;
        const QString dn = schuelerAnlegen();

        const QString basis = u.lokal(QStringLiteral("D:\\Schule"));
        for (const QString& o : {basis, basis + QStringLiteral("\\Homes"), basis + QStringLiteral("\\Tausch")})
            ORDNER_DA(u.fs().ordnerErstellen(o, u.server));
        freigabe = u.freigabeAnlegen(QStringLiteral("D:\\Schule"), QStringLiteral("Schule"));
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        if (art == Art::OhneHome) {
            const QString home = basis + QStringLiteral("\\Homes\\") + alt + u'\\' + login;
            ORDNER_DA(u.fs().ordnerErstellen(basis + QStringLiteral("\\Homes\\") + alt, u.server));
            ORDNER_DA(u.fs().ordnerErstellen(home, u.server));
            GELINGT(u.fs().dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), "s01", u.server));
            GELINGT(u.fs().freigabeAnlegen(u.server,
                                           Freigabe{login + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
            o.setHomeDirectory(QStringLiteral("\\\\") + u.server + u'\\' + login + u'$');
            o.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
        } else {
            o.setHomeDirectory(freigabe + QStringLiteral("\\Homes\\") + alt + u'\\' + login);
        }
        GELINGT(o.SetInfo());
        planen();

        const bool home = art == Art::HomeFehlt;
        const QString homes = freigabe + QStringLiteral("\\Homes\\");
        const QString tausch = freigabe + QStringLiteral("\\Tausch");
        auto& s4 = abgleich::schritt04Homes(homes);
        s4.chkCreateHome->setChecked(home);
        s4.optDatenAlle->setChecked(true);
        s4.optRechteBeibehalten->setChecked(true);
        s4.chkCreateProfile->setChecked(false);
        s4.chkKlassenverzeichnis->setChecked(true);
        s4.txtOrdnerKlassenverzeichnis->setText(tausch);
        s4.optNormal->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        frmVersetzungSchritt02& v = lauf::homesUndProfile();
        v.txtHome->setText(homes);
        v.chkCreateHome->setChecked(home);
        v.chkCreateProfile->setChecked(false);
        v.chkGruppeKlasse->setChecked(true);
        v.chkKlassenverzeichnis->setChecked(true);
        v.txtOrdnerKlassenverzeichnis->setText(tausch);
        v.optNormal->setChecked(true);
        abbild = std::make_unique<schuljahrsamba::Abbild>(u.basisDn, u.kennung, u.wurzel.chopped(1));
    }

    // The snapshot; a read the busy server cut short is made again after a pause.
    QStringList stand()
    {
        QStringList t;
        for (int versuch = 1; versuch <= 3; ++versuch) {
            if (versuch > 1)
                QTest::qSleep(3000 * (versuch - 1));
            abbild->fehler.clear();
            t = abbild->alles();
            if (abbild->fehler.isEmpty())
                return t;
        }
        return t << QStringLiteral("LESEFEHLER ") + abbild->fehler;
    }

    // A call in names every school shares.
    QString allgemein(QString aufruf) const
    {
        static const QRegularExpression fallname(QStringLiteral("kt-sammel-\\d+-\\d+"));
        return ohneKennung(aufruf)
            .replace(alt, QStringLiteral("5a"))
            .replace(neu, QStringLiteral("6a"))
            .replace(login, QStringLiteral("<login>"))
            .replace(freigabe.section(u'\\', -1), QStringLiteral("<schule>"))
            .replace(akten, QStringLiteral("<akten>"))
            .replace(fallname, QStringLiteral("<fall>"));
    }
};

// The changing calls of a clean run, in the names every school shares.
QStringList sauberLaufen(Fall f, Art a)
{
    Dcschule d(f, a);
    if (!d.u.grund.isEmpty())
        return {};
    Fehlereinspeisung::setzen(0);
    d.laufen();
    QStringList l;
    for (const QString& c : Fehlereinspeisung::aufrufe())
        l << d.allgemein(c);
    Fehlereinspeisung::aus();
    if (qEnvironmentVariableIsSet("KAV_ORDNERWEG_LISTE"))
        for (int i = 0; i < l.size(); ++i)
            std::fprintf(stderr, "%s %s %03d %s\n", fallName(f), artName(a), i + 1, qPrintable(l.at(i)));
    return l;
}

// Every how many calls a point is, when KAV_ORDNERWEG_SCHRITT asks for a
// walk: a point costs the DC a school set up, run (twice after Weg), undone
// and read, over a minute while other entries load it.
constexpr int kSchritt = 12;

// Without it (CI), the points of each entry, one a set-up and form: the
// account's move with the DC gone there, and the home's move ended there.
struct Stichpunkt {
    Fall fall;
    Art art;
    int k;
    Fehlerform form;
};
const Stichpunkt kStichpunkte[] = {
    {Fall::Abgleich, Art::OhneHome, 13, Fehlerform::Weg},
    {Fall::Versetzung, Art::HomeFehlt, 20, Fehlerform::Ende},
};

// Whether the points are a walk by KAV_ORDNERWEG_SCHRITT or KAV_ORDNERWEG_K.
bool gewandert()
{
    return qEnvironmentVariableIsSet("KAV_ORDNERWEG_SCHRITT") || qEnvironmentVariableIsSet("KAV_ORDNERWEG_K");
}

// The points of a run of n calls, from the call `ab` on.
QList<int> punkte(int n, int ab)
{
    QList<int> k;
    if (const QString nur = qEnvironmentVariable("KAV_ORDNERWEG_K"); !nur.isEmpty()) {
        for (const QString& z : nur.split(u','))
            if (const int p = z.toInt(); p >= 1 && p <= n)
                k << p;
        return k;
    }
    const int schritt = qEnvironmentVariableIsSet("KAV_ORDNERWEG_SCHRITT")
                            ? qMax(1, qEnvironmentVariableIntValue("KAV_ORDNERWEG_SCHRITT"))
                            : kSchritt;
    for (int p = qMax(1, ab); p <= n; p += schritt)
        k << p;
    return k;
}

// The walk is one test function of many points: the limit of each entry holds.
[[maybe_unused]] const bool ohneFunktionslimit = [] {
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    return true;
}();

} // namespace

class TstFehlerwegOrdnerSamba : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        abgleich::aufraeumen();
        lauf::aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void abgleich_data() { daten(Fall::Abgleich); }
    void abgleich() { pruefen(); }
    void versetzung_data() { daten(Fall::Versetzung); }
    void versetzung() { pruefen(); }

private:
    void daten(Fall f)
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("aufruf");
        if (!SambaVerfuegbar()) {
            QTest::newRow("ohne DC") << int(f) << int(Art::OhneHome) << 0 << 0 << QString();
            return;
        }
        if (!gewandert()) {
            for (const Stichpunkt& p : kStichpunkte)
                if (p.fall == f)
                    QTest::addRow("%s %s %s %03d", fallName(f), artName(p.art),
                                  p.form == Fehlerform::Weg ? "Weg ab" : "Ende bei", p.k)
                        << int(f) << int(p.art) << p.k << int(p.form) << QString();
            return;
        }
        int gezaehlt = 0;
        for (Art a : {Art::OhneHome, Art::HomeFehlt}) {
            const QStringList l = sauberLaufen(f, a);
            QVERIFY2(!l.isEmpty(), fallName(f));
            // The second set-up from the middle of a step: other calls.
            for (int k : punkte(int(l.size()), a == Art::OhneHome ? 1 : 1 + kSchritt / 2)) {
                // The forms by turns.
                const Fehlerform form = ++gezaehlt % 2 ? Fehlerform::Ende : Fehlerform::Weg;
                QTest::addRow("%s %s %s %03d %s", fallName(f), artName(a),
                              form == Fehlerform::Weg ? "Weg ab" : "Ende bei", k, qPrintable(l.at(k - 1)))
                    << int(f) << int(a) << k << int(form) << l.at(k - 1);
            }
        }
    }

    void pruefen()
    {
        QFETCH(int, fall);
        QFETCH(int, art);
        QFETCH(int, k);
        QFETCH(int, form);
        QFETCH(QString, aufruf);
        if (!SambaVerfuegbar())
            DIENST_FEHLT(QStringLiteral("kein Samba-DC gestartet (scripts/services/samba.sh start)"));
        const Fall f = Fall(fall);
        const Fehlerform fo = Fehlerform(form);
        Dcschule d{f, Art(art)};
        if (!d.u.grund.isEmpty())
            DIENST_FEHLT(d.u.grund);
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorher = d.stand();
        QStringList befunde;

        QString ausgeloest;
        const bool beendet = angehaltenBei(
            k, Fehlereinspeisung::Art::NichtErreichbar, fo, [&] { d.laufen(); }, ausgeloest);
        // The same call as in the clean run (a sample: a call was reached).
        if (aufruf.isEmpty())
            QVERIFY2(!ausgeloest.isEmpty(), "der Punkt liegt hinter dem letzten Aufruf des Laufs");
        else
            QCOMPARE(d.allgemein(ausgeloest), aufruf);
        QCOMPARE(beendet, fo == Fehlerform::Ende);
        // The DC is back: the run is made again.
        if (!beendet)
            d.laufen();

        // A new start without the windows' saved state, then the undo; after
        // the run made again as often as it finds a run to undo.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        const qsizetype meldungenVorher = d.u.meldungen().gezeigt.size();
        d.rueckgaengig();
        QStringList nachher = d.stand();
        if (fo == Fehlerform::Weg && nachher != vorher) {
            neustart();
            d.rueckgaengig();
            nachher = d.stand();
        }
        if (nachher != vorher) {
            befunde << QStringLiteral("Rückgängig nicht wie vorher:\n") +
                           abnahme::unterschied(vorher, nachher, QTest::currentDataTag()) +
                           QStringLiteral("\nMeldungen: ") +
                           meldungstexte(d.u.meldungen(), meldungenVorher).join(u'|');
            // What is left is said: the row or the closing message names an error.
            if (bild(f, Phase::Rueckgaengig, d.login) == 3 &&
                !meldungstexte(d.u.meldungen(), meldungenVorher).join(u' ').contains(QStringLiteral("Fehler")))
                befunde << QStringLiteral("Rest nicht genannt: ") +
                               zeilen(f, Phase::Rueckgaengig, d.login).join(u'|');
        } else if (bild(f, Phase::Rueckgaengig, d.login) == 3 && fehlerSumme(f, Phase::Rueckgaengig) > 0) {
            befunde << QStringLiteral("Zeile OK, Fehlersumme ") +
                           QString::number(fehlerSumme(f, Phase::Rueckgaengig));
        }
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }
};

KAV_TEST_MAIN(TstFehlerwegOrdnerSamba)
#include "tst_fehlerweg_ordner_samba.moc"
