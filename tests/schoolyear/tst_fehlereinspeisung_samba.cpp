// The fault walk on the Samba domain controller of the test script: one
// pupil's comparison move and promotion (home behind a hidden share of its
// own with its share right, a profile with .V2, class OUs and class groups,
// data moved into class folders) ended at a sample of their changing
// directory and file-server calls k, counted in the LDAP and SMB backends
// themselves. KAV_FEHLERFORM=Ende: the k-th call acts, then the process ends
// (an exception no program code catches). KAV_FEHLERFORM=Weg: the domain
// controller (directory and file service) does not answer from the k-th
// call on, reads too; it comes back and the run is made again. Then the
// program starts anew without the windows' saved state (Config/Forms) and
// undoes the run (after Weg as often as it offers; the run made again
// finishes the new pupil the run before began). The undo gives back the
// snapshot before the run, read by the server's own tools (accounts with
// attributes, groups and members, OUs, folders with files, owners and
// rights, shares with their rights); a row that says OK is true: the state
// then is a clean run's (after the run) or the one before (after the undo),
// and the closing count is 0. KAV_ABBRUCH_FALL (Abgleich, Versetzung, Neu:
// the comparison's new pupil with home, hidden share and profile) picks
// one run; the new pupil's run is walked at every one of its calls, split
// over KAV_ABBRUCH_TEILE entries (KAV_ABBRUCH_TEIL=<i> takes every TEILE-th
// from the i-th); KAV_ABBRUCH_PUNKTE the points per run, spread over the run from
// its first call to its last (unset: two, at a third and two thirds of the
// run, so that each entry stays within its time; KAV_ABBRUCH_TEIL=1 or 2
// takes one of the two). The points of an entry share one school while each
// undo gives back the state before (compared in full at every point); a
// point that leaves it otherwise has the next one start from a school set
// up anew. Each point keeps its runs' records and its program folder's logs
// apart from the others'. KAV_ABBRUCH_K=<k>,<k>… walks those points only,
// KAV_ABBRUCH_LISTE prints the clean run's calls and row. Skipped without a DC.
#include "hlp_abgleich.h"
#include "hlp_dcschule.h"
#include "hlp_fehlerweg.h"
#include "hlp_neueschueler.h"
#include "hlp_schuljahrsamba.h"
#include "hlp_versetzungslauf.h"

#include "core/ansi.h"
#include "core/plattform.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>

#include <cstdio>
#include <future>
#include <memory>

using namespace fehlerweg;
using Fehlerform = Fehlereinspeisung::Form;

namespace {

// The name KAV_ABBRUCH_FALL gives the run.
QString fallKurz(Fall f)
{
    return f == Fall::Neu ? QStringLiteral("Neu") : QString::fromUtf8(fallName(f));
}

// The form walked.
Fehlerform walkform()
{
    return qEnvironmentVariable("KAV_FEHLERFORM") == QLatin1String("Weg") ? Fehlerform::Weg
                                                                          : Fehlerform::Ende;
}

// The entries below a folder (files and folders, relative).
QStringList ordnerinhalt(const QString& ordner)
{
    QStringList t;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        t << QDir(ordner).relativeFilePath(it.next());
    t.sort();
    return t;
}

// s<k> of 5a<k>, planned for 6a<k>, with its home behind its own hidden
// share ("Eigenes Home", limit 2, its own share right) and a profile with
// .V2, each with a file, in the class group Klasse5a<k>; both runs move data
// into class folders, keep rights and swap the class group. Every name the
// runs look for in the whole domain carries the school's mark <k>.
struct Dcschule : dcschule::Schule {
    // The new pupil's plan, as each planning of the comparison gives it,
    // and the wizard's steps as the administrator sets them for each run.
    QList<PlanEintrag> neuPlan;
    std::function<void()> neuFormulare;
    // The snapshot's three parts, each read by its own reader side by side.
    std::unique_ptr<schuljahrsamba::Abbild> abbild, abbildVerzeichnis, abbildFreigaben;
    // The folders of the school's snapshots so far, listed at once in the next.
    QStringList bekannteOrdner;
    // The state before any run, read once; `heil` while the last point's
    // undo gave it back.
    QStringList vorher;
    bool heil = false;
    // The program folder as set up.
    QStringList programmordner;

    explicit Dcschule(Fall f) : Schule(f, QStringLiteral("test-weg-"))
    {
        if (!u.grund.isEmpty())
            return;
        if (fall == Fall::Neu) {
            // A new pupil of 6a<k>: account, home with its hidden share,
            // profile with .V2, the pupil's rights.
            const QString basis = u.lokal(QStringLiteral("D:\\Schule"));
            for (const QString& o :
                 {basis, basis + QStringLiteral("\\Homes"), basis + QStringLiteral("\\Profile")})
                ORDNER_DA(u.fs().ordnerErstellen(o, u.server));
            freigabe = u.freigabeAnlegen(QStringLiteral("D:\\Schule"), QStringLiteral("Schule"));
            const QString homes = freigabe + QStringLiteral("\\Homes\\");
            const QString profile = freigabe + QStringLiteral("\\Profile\\");
            neuFormulare = [this, homes, profile] {
                neue::formulareSetzen(LdapPfad(s.alt), LdapPfad(s.neu), homes, profile);
            };
            neuFormulare();
            neuPlan = {neue::eintrag(login, neu, LdapPfad(s.neu), homes, profile)};
            // The run's folders, listed in the snapshot's first call.
            const QString h = QStringLiteral("\\Schule\\Homes\\") + neu,
                          p = QStringLiteral("\\Schule\\Profile\\") + neu;
            bekannteOrdner = {QStringLiteral("\\Schule"),
                              QStringLiteral("\\Schule\\Homes"),
                              QStringLiteral("\\Schule\\Profile"),
                              h,
                              h + u'\\' + login,
                              p,
                              p + u'\\' + login,
                              p + u'\\' + login + QStringLiteral(".V2")};
            abbilderAnlegen();
            return;
        }
        const QString dn = schuelerAnlegen();

        const QString basis = u.lokal(QStringLiteral("D:\\Schule"));
        const QString home = basis + QStringLiteral("\\Homes\\") + alt + u'\\' + login;
        const QString profil = basis + QStringLiteral("\\Profile\\") + alt + u'\\' + login;
        for (const QString& o :
             {basis, basis + QStringLiteral("\\Homes"), basis + QStringLiteral("\\Homes\\") + alt,
              basis + QStringLiteral("\\Profile"), basis + QStringLiteral("\\Profile\\") + alt, home, profil,
              profil + QStringLiteral(".V2")})
            ORDNER_DA(u.fs().ordnerErstellen(o, u.server));
        GELINGT(u.fs().dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), "s01", u.server));
        GELINGT(u.fs().dateiSchreiben(profil + QStringLiteral("\\ntuser.dat"), "P", u.server));
        GELINGT(u.fs().dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), "V2", u.server));
        freigabe = u.freigabeAnlegen(QStringLiteral("D:\\Schule"), QStringLiteral("Schule"));
        GELINGT(u.fs().freigabeAnlegen(u.server,
                                       Freigabe{login + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = Modul.Domaene + u'\\' + login;
        a.recht = Recht::Vollzugriff;
        a.schutz = Schutz::GeschuetztOhneKopie;
        GELINGT(u.fs().freigaberechteSetzen(u.server, login + u'$', a));
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        o.setHomeDirectory(QStringLiteral("\\\\") + u.server + u'\\' + login + u'$');
        o.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
        o.setProfile(freigabe + QStringLiteral("\\Profile\\") + alt + u'\\' + login);
        GELINGT(o.SetInfo());
        planen();

        const QString homes = freigabe + QStringLiteral("\\Homes\\");
        const QString profile = freigabe + QStringLiteral("\\Profile\\");
        auto& s4 = abnahme::schritt04(homes, profile);
        for (QCheckBox* c : {s4.chkV2, s4.chkV4, s4.chkV5, s4.chkV6})
            c->setChecked(c == s4.chkV2);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        frmVersetzungSchritt02& v = lauf::homesUndProfile();
        v.txtHome->setText(homes);
        v.txtProfil->setText(profile);
        for (QCheckBox* c : {v.chkV2, v.chkV5, v.chkV6})
            c->setChecked(c == v.chkV2);
        abbilderAnlegen();
    }

    void abbilderAnlegen()
    {
        for (auto* a : {&abbild, &abbildVerzeichnis, &abbildFreigaben})
            *a = std::make_unique<schuljahrsamba::Abbild>(u.basisDn, u.kennung, u.wurzel.chopped(1));
        programmordner = ordnerinhalt(Modul.Programmpfad);
    }

    // Before each point: a container of its own for its runs' records, the
    // program folder as set up (no logs or undo files of an earlier point),
    // the run's clock.
    void punktBeginnen()
    {
        neueAkten();
        const QDir p(Modul.Programmpfad);
        for (const QString& e : ordnerinhalt(Modul.Programmpfad))
            if (!programmordner.contains(e) && QFileInfo::exists(p.filePath(e)))
                QFileInfo(p.filePath(e)).isDir() ? QDir(p.filePath(e)).removeRecursively()
                                                 : QFile::remove(p.filePath(e));
        lauf::uhrSetzen();
    }

    // The new pupil's run as the comparison's window starts it; the others
    // as the school's.
    void laufen()
    {
        if (fall != Fall::Neu) {
            Schule::laufen();
            return;
        }
        u.meldungen().antworten = neue::Antworten;
        neuFormulare();
        neue::planSetzen(neuPlan);
        std::ignore = neue::laufen(); // the run's outcome is judged by its row and total
    }

    // The snapshot; a read the busy server cut short is made again, after a
    // pause that grows (its tools time out while the server is loaded).
    QStringList stand()
    {
        QStringList t;
        for (int versuch = 1; versuch <= 4; ++versuch) {
            if (versuch > 1)
                QTest::qSleep(5000 * (versuch - 1));
            for (auto* a : {abbild.get(), abbildVerzeichnis.get(), abbildFreigaben.get()})
                a->fehler.clear();
            auto verzeichnis =
                std::async(std::launch::async, [this] { return abbildVerzeichnis->verzeichnis(); });
            auto freigaben = std::async(std::launch::async, [this] { return abbildFreigaben->freigaben(); });
            const QStringList dateien = abbild->dateien(bekannteOrdner);
            t = verzeichnis.get() + dateien + freigaben.get();
            for (const QString& o : std::as_const(abbild->gelisteteOrdner))
                if (!bekannteOrdner.contains(o))
                    bekannteOrdner << o;
            if (fehler().isEmpty())
                return t;
        }
        return t << QStringLiteral("LESEFEHLER ") + fehler();
    }
    QString fehler() const
    {
        QStringList t;
        for (const auto* a : {abbildVerzeichnis.get(), abbild.get(), abbildFreigaben.get()})
            if (!a->fehler.isEmpty())
                t << a->fehler;
        return t.join(QStringLiteral("; "));
    }
    // The snapshot when it is not `soll`: read once more (nothing runs in
    // between), so that a listing the busy server left short is no finding.
    QStringList stand(const QStringList& soll)
    {
        const QStringList t = stand();
        return t == soll ? t : stand();
    }

    // The state in names every school shares: the pupil, the classes, the
    // school's share, its records' container, the case's OU and folder, the
    // domain's accounts by SID; the rights sorted again.
    QStringList allgemein(const QStringList& stand) const
    {
        static const QRegularExpression sid(QStringLiteral("S-1-5-21-\\d+-\\d+-\\d+-\\d{4,}"));
        static const QRegularExpression fall(QStringLiteral("kt-sammel-\\d+-\\d+"));
        const QString share = freigabe.section(u'\\', -1);
        QStringList t;
        for (QString z : ohneZeit(stand)) {
            z.replace(alt, QStringLiteral("5a"))
                .replace(neu, QStringLiteral("6a"))
                .replace(share, QStringLiteral("<schule>"))
                .replace(login, QStringLiteral("<login>"))
                .replace(akten, QStringLiteral("<akten>"))
                .replace(sid, QStringLiteral("<sid>"))
                .replace(fall, QStringLiteral("<fall>"));
            if (const qsizetype r = z.indexOf(QStringLiteral(" rechte=")); r >= 0) {
                QStringList e = z.mid(r + 8).split(u',');
                e.sort();
                z = z.left(r + 8) + e.join(u',');
            }
            t << z;
        }
        t.sort();
        return t;
    }

    // The snapshot in those names; read once more when it is not `soll`,
    // as stand(soll).
    QStringList allgemeinerStand(const QStringList& soll)
    {
        const QStringList t = allgemein(stand());
        return t == soll ? t : allgemein(stand());
    }

    int bild(Phase p) const { return fehlerweg::bild(fall, p, login); }
    int fehlerSumme(Phase p) const { return fehlerweg::fehlerSumme(fall, p); }
};

// The line of a snapshot the server did not give (its read error), empty
// when it gave all.
QString lesefehler(const QStringList& stand)
{
    for (const QString& z : stand)
        if (z.startsWith(QStringLiteral("LESEFEHLER ")))
            return z;
    return {};
}

// The run logs and undo logs of the program folder, for a finding's cause.
QString protokolle()
{
    QString t;
    QDirIterator it(Modul.Programmpfad + QStringLiteral("Logs"), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString d = it.next();
        if (!d.contains(QStringLiteral("/Debug/")))
            t += QStringLiteral("\n---- ") + d.section(u'/', -2) + u'\n' + AnsiDateiLesen(d).join(u'\n');
    }
    return t;
}

// The changing calls of a clean run and the state it leaves, in the names
// every school shares.
struct Sauber {
    QStringList aufrufe, stand;
};
// The school the clean run and the points of an entry share.
std::unique_ptr<Dcschule>& walkschule()
{
    static std::unique_ptr<Dcschule> d;
    return d;
}

// True when a run of `f` sets its plan and windows anew each time, so that
// its school serves again after an undo; the other runs' are set up with
// their school.
bool wiederholbar(Fall f)
{
    return f == Fall::Neu;
}

// The entry's school ready for a run of `f`: the last one while its undo
// gave back the state before, else one set up anew with that state read
// (unless `vorherLesen` is false). Empty when ready, else why not
// (`ohneDienst`: no DC to be had).
QString schuleBereit(Fall f, bool& ohneDienst, bool vorherLesen = true)
{
    std::unique_ptr<Dcschule>& schule = walkschule();
    if (schule && (!schule->heil || schule->fall != f || !wiederholbar(f)))
        schule.reset();
    if (schule)
        return {};
    schule = std::make_unique<Dcschule>(f);
    if (const QString grund = schule->u.grund; !grund.isEmpty()) {
        schule.reset();
        ohneDienst = true;
        return grund;
    }
    if (QTest::currentTestFailed()) {
        schule.reset();
        return QStringLiteral("Schule nicht angelegt");
    }
    if (!vorherLesen)
        return {};
    schule->vorher = schule->stand();
    // Without the state before the run the point cannot be judged: said
    // as such before the run, not as a difference after its undo.
    if (const QString fehler = lesefehler(schule->vorher); !fehler.isEmpty()) {
        schule.reset();
        return QStringLiteral("Stand vor dem Lauf nicht gelesen: ") + fehler;
    }
    schule->heil = true;
    return {};
}

// The clean run on the entry's school; its undo gives the school back for
// the first point (else that point sets one up anew).
Sauber sauberLaufen(Fall f)
{
    bool ohneDienst = false;
    if (!schuleBereit(f, ohneDienst, wiederholbar(f)).isEmpty())
        return {};
    Dcschule& d = *walkschule();
    d.heil = false;
    d.punktBeginnen();
    Fehlereinspeisung::setzen(0);
    d.laufen();
    Sauber s;
    for (const QString& a : Fehlereinspeisung::aufrufe())
        s.aufrufe << d.allgemein({ohneKennung(a)});
    Fehlereinspeisung::aus();
    if (qEnvironmentVariableIsSet("KAV_ABBRUCH_LISTE"))
        std::fprintf(stderr, "Zeile: %s\n", qPrintable(zeilen(f, Phase::Lauf, d.login).join(u'|')));
    s.stand = d.allgemein(d.stand());
    if (!wiederholbar(f)) {
        walkschule().reset();
        return s;
    }
    neustart();
    d.rueckgaengig();
    d.heil = d.stand(d.vorher) == d.vorher;
    if (!d.heil)
        qWarning() << "sauberer Lauf nicht ganz rückgängig gemacht, die Schule wird neu angelegt";
    abgleich::aufraeumen();
    lauf::aufraeumen();
    return s;
}

// The walk is one test function of many points: Qt Test's limit for a
// function would end a long walk; the limit of each entry holds instead.
[[maybe_unused]] const bool ohneFunktionslimit = [] {
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    return true;
}();

// Figures of the walk, printed at its end.
struct Zahlen {
    int punkte = 0, fehler = 0;
    QElapsedTimer zeit, punkt;
};
Zahlen& zahlen()
{
    static Zahlen z;
    return z;
}

} // namespace

class TstFehlereinspeisungSamba : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        abgleich::laufEinrichten();
        zahlen().zeit.start();
    }
    void init() { zahlen().punkt.start(); }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            ++zahlen().fehler;
        std::fprintf(stderr, "Punkt: %lld s\n", zahlen().punkt.elapsed() / 1000);
        Fehlereinspeisung::aus();
        abgleich::aufraeumen();
        lauf::aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }
    void cleanupTestCase()
    {
        walkschule().reset();
        std::fprintf(stderr, "Fehlerweg auf dem DC (%s): %d Punkte, %d gescheitert, %lld s\n",
                     walkform() == Fehlerform::Weg ? "Weg" : "Ende", zahlen().punkte, zahlen().fehler,
                     zahlen().zeit.elapsed() / 1000);
    }

    void abbruch_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QStringList>("sauber");
        if (!SambaVerfuegbar()) {
            QTest::newRow("ohne DC") << int(Fall::Abgleich) << 0 << QString() << QStringList();
            return;
        }
        const QString nur = qEnvironmentVariable("KAV_ABBRUCH_FALL");
        // Without KAV_ABBRUCH_PUNKTE (CI): two points inside the run, at a
        // third and two thirds of its calls.
        const bool gesetzt = qEnvironmentVariableIsSet("KAV_ABBRUCH_PUNKTE");
        const int anzahl = gesetzt ? qMax(1, qEnvironmentVariableIntValue("KAV_ABBRUCH_PUNKTE")) : 4;
        for (Fall f : {Fall::Abgleich, Fall::Versetzung, Fall::Neu}) {
            if (nur.isEmpty() ? f == Fall::Neu : nur != fallKurz(f))
                continue;
            const Sauber s = sauberLaufen(f);
            QVERIFY2(!s.aufrufe.isEmpty(), fallName(f));
            std::fprintf(stderr, "%s: %lld Aufrufe\n", fallName(f), qint64(s.aufrufe.size()));
            if (qEnvironmentVariableIsSet("KAV_ABBRUCH_LISTE"))
                for (int i = 0; i < s.aufrufe.size(); ++i)
                    std::fprintf(stderr, "  %03d %s\n", i + 1, qPrintable(s.aufrufe.at(i)));
            QList<int> ks = stichprobe(int(s.aufrufe.size()), anzahl);
            if (!gesetzt && ks.size() > 2)
                ks = ks.mid(1, ks.size() - 2);
            // KAV_ABBRUCH_TEIL=<i> (CI, each point an entry of its own): the i-th of them.
            // The new pupil: every call, every KAV_ABBRUCH_TEILE-th from the i-th.
            const int teil = qEnvironmentVariableIntValue("KAV_ABBRUCH_TEIL");
            if (f == Fall::Neu && !gesetzt) {
                const int teile = qMax(1, qEnvironmentVariableIntValue("KAV_ABBRUCH_TEILE"));
                ks.clear();
                for (int k = qMax(1, teil); k <= s.aufrufe.size(); k += teile)
                    ks << k;
            } else if (!gesetzt && teil >= 1) {
                ks = ks.mid(teil - 1, 1);
            }
            // KAV_ABBRUCH_K=<k>,<k>… walks those points only.
            if (const QString nurK = qEnvironmentVariable("KAV_ABBRUCH_K"); !nurK.isEmpty()) {
                ks.clear();
                for (const QString& z : nurK.split(u','))
                    if (const int k = z.toInt(); k >= 1 && k <= s.aufrufe.size())
                        ks << k;
            }
            for (int k : std::as_const(ks))
                QTest::addRow("%s %s %03d %s", fallName(f),
                              walkform() == Fehlerform::Weg ? "Weg ab" : "Ende bei", k,
                              qPrintable(s.aufrufe.at(k - 1)))
                    << int(f) << k << s.aufrufe.at(k - 1) << s.stand;
        }
    }

    void abbruch()
    {
        QFETCH(int, fall);
        QFETCH(int, k);
        QFETCH(QString, aufruf);
        QFETCH(QStringList, sauber);
        if (!SambaVerfuegbar())
            DIENST_FEHLT(QStringLiteral("kein Samba-DC gestartet (scripts/services/samba.sh start)"));
        ++zahlen().punkte;
        const Fehlerform form = walkform();
        bool ohneDienst = false;
        if (const QString grund = schuleBereit(Fall(fall), ohneDienst); !grund.isEmpty()) {
            if (ohneDienst)
                DIENST_FEHLT(grund);
            QFAIL(qPrintable(grund));
        }
        Dcschule& d = *walkschule();
        // Until its undo gave the state back, the school is not for the next point.
        d.heil = false;
        d.punktBeginnen();
        const QStringList vorher = d.vorher;
        QStringList befunde;
        // A row that says OK is true. `gelesen`: the snapshot already read
        // of the state judged, in the form of `soll` (each read costs the
        // busy server seconds).
        const auto okWahr = [&](Phase p, const QStringList& soll, const char* was,
                                const QStringList* gelesen = nullptr) {
            if (d.bild(p) != 3)
                return;
            if (const QStringList jetzt = gelesen            ? *gelesen
                                          : p == Phase::Lauf ? d.allgemeinerStand(soll)
                                                             : d.stand(soll);
                jetzt != soll)
                befunde << QString::fromUtf8(was) +
                               (lesefehler(jetzt).isEmpty()
                                    ? QStringLiteral(": Zeile sagt OK, Stand nicht so:\n") +
                                          abnahme::unterschied(soll, jetzt, QTest::currentDataTag())
                                    : QStringLiteral(": Zeile sagt OK, Stand nicht gelesen: ") +
                                          lesefehler(jetzt));
            if (d.fehlerSumme(p) != 0)
                befunde << QString::fromUtf8(was) + QStringLiteral(": Zeile OK, Fehlersumme ") +
                               QString::number(d.fehlerSumme(p));
        };

        QString ausgeloest;
        const bool beendet = angehaltenBei(
            k, Fehlereinspeisung::Art::NichtErreichbar, form, [&] { d.laufen(); }, ausgeloest);
        // The same call as in the clean run.
        QCOMPARE(d.allgemein({ohneKennung(ausgeloest)}), QStringList{aufruf});
        QCOMPARE(beendet, form == Fehlerform::Ende);
        if (!beendet) {
            okWahr(Phase::Lauf, sauber, "Lauf ohne DC");
            const bool okVorher = d.bild(Phase::Lauf) == 3;
            // The DC is back: the run is made again.
            d.laufen();
            const QStringList wiederholt = d.allgemeinerStand(sauber);
            okWahr(Phase::Lauf, sauber, "Lauf wiederholt", &wiederholt);
            // It finishes the new pupil the run before began and did not finish.
            if (d.fall == Fall::Neu && !okVorher && (d.bild(Phase::Lauf) != 3 || wiederholt != sauber))
                befunde << QStringLiteral("Lauf wiederholt: neuer Schüler nicht fertiggestellt: ") +
                               zeilen(d.fall, Phase::Lauf, d.login).join(u'|') + u'\n' +
                               abnahme::unterschied(sauber, wiederholt, QTest::currentDataTag());
            for (const QString& z : wiederholt)
                if (z.contains(QStringLiteral(".kav-")))
                    befunde << QStringLiteral("Teilkopie nach dem wiederholten Lauf: ") + z;
        }

        // A new start without the windows' saved state, then the undo; after
        // the run made again as often as it finds a run to undo.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        const qsizetype meldungenVorher = d.u.meldungen().gezeigt.size();
        d.rueckgaengig();
        // One read serves the row's check, the choice of a second undo and
        // the comparison.
        QStringList nachher = d.stand(vorher);
        okWahr(Phase::Rueckgaengig, vorher, "Rückgängig", &nachher);
        if (form == Fehlerform::Weg && nachher != vorher) {
            neustart();
            d.rueckgaengig();
            nachher = d.stand(vorher);
            okWahr(Phase::Rueckgaengig, vorher, "Rückgängig (zweites)", &nachher);
        }
        d.heil = nachher == vorher;
        if (nachher != vorher) {
            befunde << (lesefehler(nachher).isEmpty()
                            ? QStringLiteral("Rückgängig nicht wie vorher:\n") +
                                  abnahme::unterschied(vorher, nachher, QTest::currentDataTag())
                            : QStringLiteral("Stand nach dem Rückgängigmachen nicht gelesen: ") +
                                  lesefehler(nachher));
            if (d.bild(Phase::Rueckgaengig) == 3 && !meldungstexte(d.u.meldungen(), meldungenVorher)
                                                         .join(u' ')
                                                         .contains(QStringLiteral("Fehler")))
                befunde << QStringLiteral("Rest nicht genannt: ") +
                               zeilen(d.fall, Phase::Rueckgaengig, d.login).join(u'|');
        }
        if (!befunde.isEmpty())
            befunde << QStringLiteral("Protokolle:") + protokolle();
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }
};

QTEST_MAIN(TstFehlereinspeisungSamba)
#include "tst_fehlereinspeisung_samba.moc"
