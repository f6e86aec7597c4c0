// Every changing call of the embedded directory and file server fails once:
// for each n, the n-th call of one pupil's comparison move, promotion and
// new-pupil step, and then of each one's undo, in each form: before it acts,
// after it acted (a lost reply), and half done (copies and moves). The
// environment variable KAV_FEHLERFORM (Vorher, Nachher, Halb) picks one form,
// so that the forms run as separate tests side by side; KAV_FEHLERART
// (DatentraegerVoll, NichtErreichbar) gives the failing call that error
// instead of access denied, before it acts. After each: no
// file's data is lost or overwritten, the pupil's row says "OK" only where
// the state equals a clean run's, the total counts each row that failed, and
// the undo gives back the state before the run (a full snapshot). A failed
// undo is repeated once without the fault and must then reach that state.
//
// Two further forms (KAV_FEHLERFORM=Ende, Weg) walk the comparison's and
// the promotion's run over their file calls k and over their directory
// calls k (the changing ones; KAV_ABBRUCH_NUR=Datei or Verzeichnis walks one
// kind only; under CI=true each walk samples at most 20 points);
// KAV_ABBRUCH_FALL=Neu walks the comparison's new pupil instead, at every
// call, and after its undo runs the comparison again, which must make the
// pupil whole. Ende: the
// process ends at the k-th call (a file call is made half, as a copy cut off
// midway; a directory call acts and its reply never comes; then nothing of
// the run runs any more, not even its end steps: the stack is left by an
// exception that no code of the program catches, as a kill leaves it). Weg:
// the file server or the domain controller goes away from the k-th call on
// (every call after it fails, reads too), comes back and the run is made
// again (it finishes the new pupil the run before began). Then the program
// starts anew without the windows' saved state
// (Config/Forms) and undoes the run (after Weg as often as the undo
// offers). After both the snapshot equals the one before the run, and a row
// or closing message that says OK is true.
#include "hlp_abbruchverzeichnis.h"
#include "hlp_abgleich.h"
#include "hlp_fehlerweg.h"
#include "hlp_neueschueler.h"
#include "hlp_schnappschuss.h"
#include "hlp_versetzungslauf.h"

#include "core/plattform.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/dateiserver.h"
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
#include "support/aufrufweise.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace lauf;
using namespace fehlerweg;

namespace {

// The end of the process at a call (Form Ende): caught only by the test.
using Fehlereinspeisung::Prozessende;

const QString kPlatte = QStringLiteral("D:\\Schule");

// One pupil and what its run needs: s01 of 5a, planned for 6a, with its home
// behind its own hidden share ("Eigenes Home", limit 2, its own share right)
// and a profile with .V2, each with a file; or the new pupil
// schueler01 of the comparison, made with home, share and profile.
struct Schule : TestDomaene {
    Fall fall;
    QString login;
    // The new pupil's plan, as each planning of the comparison gives it,
    // and the wizard's steps as the administrator sets them for each run.
    QList<PlanEintrag> neuPlan;
    std::function<void()> neuFormulare;

    explicit Schule(Fall f) : fall(f)
    {
        vers::dateiserverAnlegen(*this);
        Modul.PasswoerterVerschluesseln = false;
        uhrSetzen();
        if (fall == Fall::Neu) {
            login = QStringLiteral("schueler01");
            const QString s = ouAnlegen(domaene(), QStringLiteral("Schueler"));
            const QString neu = ouAnlegen(s, QStringLiteral("Klassen2026"));
            ouAnlegen(neu, QStringLiteral("6a"));
            neuFormulare = [s, neu] {
                neue::formulareSetzen(LdapPfad(s), LdapPfad(neu), vers::Homes, vers::Profile);
            };
            neuFormulare();
            neuPlan = {neue::eintrag(login, QStringLiteral("6a"), LdapPfad(neu), vers::Homes, vers::Profile)};
            neue::planSetzen(neuPlan);
            // Data of others beside the new pupil's folders.
            ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\6a"), kServer));
            ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\6a\\s99"), kServer));
            GELINGT(
                fs->dateiSchreiben(kPlatte + QStringLiteral("\\Homes\\6a\\s99\\fremd.txt"), "s99", kServer));
            return;
        }
        login = QStringLiteral("s01");
        const Laufschule s = anlegen({{"s01", "5a", "6a"}});
        const QString home = kPlatte + QStringLiteral("\\Homes\\5a\\s01");
        const QString profil = kPlatte + QStringLiteral("\\Profile\\5a\\s01");
        for (const QString& o :
             {kPlatte + QStringLiteral("\\Homes\\5a"), kPlatte + QStringLiteral("\\Profile\\5a"), home,
              profil, profil + QStringLiteral(".V2")})
            ORDNER_DA(fs->ordnerErstellen(o, kServer));
        GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), "s01", kServer));
        GELINGT(fs->dateiSchreiben(profil + QStringLiteral("\\ntuser.dat"), "P", kServer));
        GELINGT(fs->dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), "V2", kServer));
        GELINGT(fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("s01$"), home, QStringLiteral("Eigenes Home"), 2, 0}));
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = QStringLiteral("SCHULE\\s01");
        a.recht = Recht::Vollzugriff;
        a.schutz = Schutz::GeschuetztOhneKopie;
        GELINGT(fs->freigaberechteSetzen(kServer, QStringLiteral("s01$"), a));
        AdsObjekt u = AdsBinden(UserADsPath(login));
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\s01$"));
        u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
        u.setProfile(vers::Profile + QStringLiteral("5a\\s01"));
        u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
        u.Put(QStringLiteral("department"), QStringLiteral("5a"));
        GELINGT(u.SetInfo());
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();

        // Both runs: homes behind a hidden share in class folders, profiles
        // with .V2, data moved, rights kept.
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abnahme::schritt04(vers::Homes, vers::Profile);
        for (QCheckBox* c : {s4.chkV2, s4.chkV4, s4.chkV5, s4.chkV6})
            c->setChecked(c == s4.chkV2);
        s4.chkHomesStrukturieren->setChecked(true);
        s4.chkProfileStrukturieren->setChecked(true);
        s4.chkCreateHome->setChecked(true);
        s4.chkCreateProfile->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        frmVersetzungSchritt02& v = homesUndProfile();
        for (QCheckBox* c : {v.chkV2, v.chkV5, v.chkV6})
            c->setChecked(c == v.chkV2);
    }

    void laufen()
    {
        if (fall == Fall::Versetzung) {
            meldungen.antworten.clear();
            VersetzungAusfuehren();
            return;
        }
        if (fall == Fall::Neu) {
            meldungen.antworten = neue::Antworten;
            neuFormulare();
            neue::planSetzen(neuPlan);
            std::ignore = neue::laufen(); // the run's outcome is judged by its row and total
            return;
        }
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        meldungen.antworten.clear();
        Abgleichlauf l(AbgleichLaufEinstellungenLesen());
        std::ignore = l.ausfuehren(); // as above
    }

    void rueckgaengig()
    {
        meldungen.antworten.clear();
        if (fall == Fall::Versetzung)
            VersetzungRueckgaengig();
        else
            AbgleichRueckgaengig();
    }

    int bild(Phase p) const { return fehlerweg::bild(fall, p, login); }
    QStringList zeilen(Phase p) const { return fehlerweg::zeilen(fall, p, login); }
    int fehlerSumme(Phase p) const { return fehlerweg::fehlerSumme(fall, p); }

    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, kServer); }
    QStringList dateien() const { return schnappschuss::dateien(*fs, kPlatte, kServer); }
};

using Fehlerform = Fehlereinspeisung::Form;

// The forms to walk: the one KAV_FEHLERFORM names, all without it.
QList<Fehlerform> formen()
{
    const QString w = qEnvironmentVariable("KAV_FEHLERFORM");
    if (w == QLatin1String("Vorher"))
        return {Fehlerform::Vorher};
    if (w == QLatin1String("Nachher"))
        return {Fehlerform::Nachher};
    if (w == QLatin1String("Halb"))
        return {Fehlerform::Halb};
    return {Fehlerform::Vorher, Fehlerform::Nachher, Fehlerform::Halb};
}

using Fehlerart = Fehlereinspeisung::Art;

// The error the failing call gives: the one KAV_FEHLERART names (only before
// acting), access denied without it.
Fehlerart fehlerart()
{
    const QString w = qEnvironmentVariable("KAV_FEHLERART");
    if (w == QLatin1String("DatentraegerVoll"))
        return Fehlerart::DatentraegerVoll;
    if (w == QLatin1String("NichtErreichbar"))
        return Fehlerart::NichtErreichbar;
    return Fehlerart::ZugriffVerweigert;
}

// The text of the error a copy gives that fails before it acts.
QString kopierfehler(Fehlerart a)
{
    switch (a) {
    case Fehlerart::ZugriffVerweigert: return VBFehlertext(VBFehler::ZugriffVerweigert);
    case Fehlerart::DatentraegerVoll: return VBFehlertext(VBFehler::DatentraegerVoll);
    case Fehlerart::NichtErreichbar: break;
    }
    return VBFehlertext(VBFehler::PfadNichtGefunden);
}

const char* artText(Fehlerart a)
{
    switch (a) {
    case Fehlerart::ZugriffVerweigert: break;
    case Fehlerart::DatentraegerVoll: return " (Datenträger voll)";
    case Fehlerart::NichtErreichbar: return " (nicht erreichbar)";
    }
    return "";
}

// The calls a clean run (or the undo after a clean run) makes, and the state it leaves.
std::pair<QStringList, QStringList> aufrufe(Fall f, Phase p)
{
    Schule d(f);
    if (p == Phase::Rueckgaengig)
        d.laufen();
    const fehlerweg::Vorausschreibung va;
    Fehlereinspeisung::setzen(0);
    if (p == Phase::Lauf)
        d.laufen();
    else
        d.rueckgaengig();
    const QStringList l = Fehlereinspeisung::aufrufe();
    Fehlereinspeisung::aus();
    [&] {
        QVERIFY2(va.befund().isEmpty(), qPrintable(QString::fromUtf8(fallName(f)) + u' ' + va.befund()));
    }();
    const QStringList sauber = ohneZeit(d.stand());
    abgleich::aufraeumen();
    aufraeumen();
    return {l, sauber};
}

// The forms Ende and Weg, when KAV_FEHLERFORM names one of them.
std::optional<Abbruchserver::Art> abbruchform()
{
    const QString w = qEnvironmentVariable("KAV_FEHLERFORM");
    if (w == QLatin1String("Ende"))
        return Abbruchserver::Art::Ende;
    if (w == QLatin1String("Weg"))
        return Abbruchserver::Art::Weg;
    return std::nullopt;
}

// The file calls of a clean run and the state it leaves.
std::pair<QStringList, QStringList> dateiaufrufe(Fall f)
{
    Schule d(f);
    const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
    d.laufen();
    abbruchEntfernen(d);
    const QStringList sauber = ohneZeit(d.stand());
    abgleich::aufraeumen();
    aufraeumen();
    return {a->aufrufe(), sauber};
}

// The directory calls of a clean run.
QStringList verzeichnisaufrufe(Fall f)
{
    Schule d(f);
    const QStringList l = verzeichnisaufrufeZaehlen([&d] { d.laufen(); });
    abgleich::aufraeumen();
    aufraeumen();
    return l;
}

// The points k of a walk over n calls: all of them, or under CI a sample of
// at most `hoechstens` spread over the run (the first and the last among them).
QList<int> punkte(int n, int hoechstens)
{
    return stichprobe(n, qEnvironmentVariable("CI") == QLatin1String("true") ? hoechstens : n);
}

// The undo left only objects of a class (its class group, its class
// folder), none of the pupil's: each is counted in the total and named in
// the closing message ("Nicht zurückgenommen: <object>"), not in the
// pupil's row.
bool klassenrest(const Schule& d, Phase p, const QStringList& sauber, qsizetype meldungenAb)
{
    if (p != Phase::Rueckgaengig || d.fehlerSumme(p) < 1)
        return false;
    const QStringList jetzt = ohneZeit(d.stand());
    const QSet<QString> a(sauber.begin(), sauber.end()), b(jetzt.begin(), jetzt.end());
    QStringList anders;
    for (const QString& z : sauber)
        if (!b.contains(z))
            anders << z;
    for (const QString& z : jetzt)
        if (!a.contains(z))
            anders << z;
    if (anders.isEmpty())
        return false;
    const QString t = meldungstexte(d.meldungen, meldungenAb).join(u' ');
    for (const QString& z : anders) {
        if (z.contains(d.login, Qt::CaseInsensitive))
            return false;
        // The object's name (a DN's first part, a folder's last) in the message.
        const QString objekt = z.section(u' ', 0, 0);
        const QString name = objekt.startsWith(QStringLiteral("CN="), Qt::CaseInsensitive)
                                 ? objekt.section(u',', 0, 0).mid(3)
                                 : objekt.section(u'\\', -1);
        if (!t.contains(QStringLiteral("Nicht zurückgenommen")) || !t.contains(name, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// A run whose record in the directory cannot be made or written stops, as
// one whose undo file cannot be written: before it starts (nothing changed)
// or before the next pupil. The pupil then has no row and the total counts
// nothing, but a message box names the record's error and says the run did
// not start or was halted; what it changed before is undone below. Not so
// for a record call whose reply was lost: the record is written, the run goes on.
bool angehalten(const Schule& d, Phase p, Fehlerform form, const QStringList& vorher, qsizetype meldungenAb)
{
    if (p != Phase::Lauf || form != Fehlerform::Vorher || d.bild(p) != 0)
        return false;
    const QString t = meldungstexte(d.meldungen, meldungenAb).join(u' ');
    if (!t.contains(QStringLiteral("Eintrag des Laufs")))
        return false;
    if (t.contains(QStringLiteral("Der Abgleich wird nicht ausgeführt.")) ||
        t.contains(QStringLiteral("Die Versetzung wurde nicht gestartet.")))
        return d.stand() == vorher;
    return t.contains(QStringLiteral("Abgleich angehalten")) ||
           t.contains(QStringLiteral("Versetzung angehalten"));
}

} // namespace

class TstFehlereinspeisung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        abgleich::aufraeumen();
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void einspeisung_data()
    {
        if (abbruchform())
            QSKIP("the forms Ende and Weg walk in abbruch()");
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("sauber");
        const Fehlerart art = fehlerart();
        const QList<Fehlerform> fs =
            art == Fehlerart::ZugriffVerweigert ? formen() : QList<Fehlerform>{Fehlerform::Vorher};
        for (Fall f : {Fall::Abgleich, Fall::Versetzung, Fall::Neu})
            for (Phase p : {Phase::Lauf, Phase::Rueckgaengig}) {
                const auto [l, sauber] = aufrufe(f, p);
                QVERIFY2(!l.isEmpty(), fallName(f));
                for (Fehlerform form : fs)
                    for (int n = 1; n <= l.size(); ++n) {
                        // Half done differs from a lost reply only for copies and moves.
                        if (form == Fehlerform::Halb && !aufrufweise::halbMoeglich(l.at(n - 1)))
                            continue;
                        QTest::addRow("%s %s %02d %s%s%s", fallName(f),
                                      p == Phase::Lauf ? "Lauf" : "Rückgängig", n, qPrintable(l.at(n - 1)),
                                      qPrintable(aufrufweise::formText(form)), artText(art))
                            << int(f) << int(p) << n << l.at(n - 1) << int(form) << sauber;
                    }
            }
    }

    void einspeisung()
    {
        QFETCH(int, fall);
        QFETCH(int, phase);
        QFETCH(int, n);
        QFETCH(QString, aufruf);
        QFETCH(int, form);
        QFETCH(QStringList, sauber);
        const Fall f = Fall(fall);
        const Phase p = Phase(phase);
        Schule d(f);
        const QStringList vorher = d.stand();
        const QStringList dateienVorher = d.dateien();
        QStringList befunde;

        if (p == Phase::Rueckgaengig) {
            d.laufen();
            QCOMPARE(d.bild(Phase::Lauf), 3);
        }
        const QStringList dateienVorFehler = d.dateien();
        const qsizetype meldungenVorFehler = d.meldungen.gezeigt.size();
        const fehlerweg::Vorausschreibung va;
        Fehlereinspeisung::setzen(n, fehlerart(), Fehlerform(form));
        if (p == Phase::Lauf)
            d.laufen();
        else
            d.rueckgaengig();
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        QCOMPARE(ohneKennung(ausgeloest), ohneKennung(aufruf));

        const QStringList weg = verloren(dateienVorFehler, d.dateien());
        if (!weg.isEmpty())
            befunde << QStringLiteral("Dateien verloren oder überschrieben: ") +
                           weg.join(QStringLiteral(", "));
        // A call whose reply was lost may have done all it should: the step
        // that asked the server may then say "OK", where the state is a
        // clean run's and the total counts nothing. Otherwise the row names
        // the failure and the total counts it.
        if (d.bild(p) == 3 && klassenrest(d, p, sauber, meldungenVorFehler)) {
            // Only a class's object is left: counted once and named in the
            // closing message, the pupil's row is true.
        } else if (d.bild(p) == 3) {
            if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != sauber)
                befunde << QStringLiteral("Zeile sagt OK, Stand nicht wie nach einem sauberen Lauf:\n") +
                               abnahme::unterschied(sauber, jetzt, QTest::currentDataTag());
            if (d.fehlerSumme(p) != 0)
                befunde << QStringLiteral("Zeile OK, Fehlersumme ") + QString::number(d.fehlerSumme(p));
        } else if (d.fehlerSumme(p) < 1 && !angehalten(d, p, Fehlerform(form), vorher, meldungenVorFehler)) {
            befunde << QStringLiteral("Fehlersumme ") + QString::number(d.fehlerSumme(p));
        }
        // A copy that failed is named in the pupil's row with its reason.
        if (Fehlerform(form) == Fehlerform::Vorher && p == Phase::Lauf && aufruf.startsWith(u"robocopy ") &&
            !d.zeilen(p).join(u' ').contains(kopierfehler(fehlerart())))
            befunde << QStringLiteral("Kopie gescheitert, Grund nicht in der Zeile: ") +
                           d.zeilen(p).join(u'|');
        // A write of the run's record refused: the run halts (or its closing
        // message says so) naming the record, a pupil's row it reached is an
        // error and counted; the comparison's and the promotion's alike.
        if (Fehlerform(form) == Fehlerform::Vorher && p == Phase::Lauf && f != Fall::Neu &&
            aufruf.startsWith(QStringLiteral("aendern CN=")) &&
            aufruf.contains(QStringLiteral(",CN=Laeufe,"))) {
            const QString t = meldungstexte(d.meldungen, meldungenVorFehler).join(u' ');
            if (!t.contains(QStringLiteral("Eintrag des Laufs")) ||
                !(t.contains(QStringLiteral("angehalten")) ||
                  t.contains(QStringLiteral("nicht ausgeführt")) ||
                  t.contains(QStringLiteral("nicht gestartet")) || t.contains(QStringLiteral("Speicherung"))))
                befunde << QStringLiteral("Eintrag des Laufs nicht geschrieben, nicht genannt: ") + t;
            if (d.bild(p) != 0 && t.contains(QStringLiteral("angehalten")) &&
                (d.bild(p) == 3 || d.fehlerSumme(p) < 1))
                befunde << QStringLiteral("angehalten, Zeile nicht als Fehler gezählt: ") +
                               QString::number(d.fehlerSumme(p));
        }
        // A moved pupil's own values whose write did land (only the reply was
        // lost) are read back: the row says OK.
        if (Fehlerform(form) == Fehlerform::Nachher && f != Fall::Neu &&
            aufruf.startsWith(QStringLiteral("aendern CN=") + d.login + u',') && d.bild(p) != 3)
            befunde << QStringLiteral("Kontowerte geschrieben, Antwort verloren: Zeile nicht OK");

        // The run's undo, or the failed undo once more, without the fault.
        Fehlereinspeisung::setzen(0);
        d.rueckgaengig();
        Fehlereinspeisung::aus();
        if (!va.befund().isEmpty())
            befunde << va.befund();
        const QStringList nachher = d.stand();
        if (nachher != vorher)
            befunde << QStringLiteral("Rückgängig nicht wie vorher:\n") +
                           abnahme::unterschied(vorher, nachher, QTest::currentDataTag());
        const QStringList wegNachher = verloren(dateienVorher, d.dateien());
        if (!wegNachher.isEmpty())
            befunde << QStringLiteral("nach dem Rückgängigmachen verloren: ") +
                           wegNachher.join(QStringLiteral(", "));

        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    // The run ends at its k-th file call (Ende), or its file server goes away
    // from the k-th call on and the run is made again (Weg); then the undo.
    // Every k of the comparison's and the promotion's run.
    void abbruch_data()
    {
        const std::optional<Abbruchserver::Art> art = abbruchform();
        if (!art)
            QSKIP("only with KAV_FEHLERFORM=Ende or Weg");
        QTest::addColumn<int>("fall");
        QTest::addColumn<bool>("verzeichnis");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QStringList>("sauber");
        // KAV_ABBRUCH_NUR=Datei or Verzeichnis walks one kind of call only;
        // KAV_ABBRUCH_FALL=Neu the comparison's new pupil alone, at every call.
        const QString nur = qEnvironmentVariable("KAV_ABBRUCH_NUR");
        const bool neu = qEnvironmentVariable("KAV_ABBRUCH_FALL") == QLatin1String("Neu");
        const QList<Fall> faelle =
            neu ? QList<Fall>{Fall::Neu} : QList<Fall>{Fall::Abgleich, Fall::Versetzung};
        const auto punkteVon = [neu](int n) { return neu ? stichprobe(n, n) : punkte(n, 20); };
        for (Fall f : faelle) {
            const auto [l, sauber] = dateiaufrufe(f);
            QVERIFY2(!l.isEmpty(), fallName(f));
            if (nur != QLatin1String("Verzeichnis"))
                for (int k : punkteVon(int(l.size())))
                    QTest::addRow("%s %s Datei %02d %s", fallName(f),
                                  *art == Abbruchserver::Art::Ende ? "Ende bei" : "Weg ab", k,
                                  qPrintable(l.at(k - 1)))
                        << int(f) << false << k << l.at(k - 1) << sauber;
            if (nur == QLatin1String("Datei"))
                continue;
            const QStringList v = verzeichnisaufrufe(f);
            QVERIFY2(!v.isEmpty(), fallName(f));
            for (int k : punkteVon(int(v.size())))
                QTest::addRow("%s %s Verzeichnis %03d %s", fallName(f),
                              *art == Abbruchserver::Art::Ende ? "Ende bei" : "Weg ab", k,
                              qPrintable(ohneKennung(v.at(k - 1))))
                    << int(f) << true << k << v.at(k - 1) << sauber;
        }
    }

    // The pupil's profile lies on another drive (C:), so it moves as a copy
    // through the run's own place. The file server goes away right after the
    // copy was made (the copy cannot be checked or removed), comes back, and
    // the run is made again: it removes the half copy the run before left
    // (its file names that place as its own) before it moves the profile;
    // none is left beside the pupil's folder before the undo, and the undo
    // gives back the state before the run.
    void restkopie_data()
    {
        if (abbruchform() != Abbruchserver::Art::Weg ||
            qEnvironmentVariable("KAV_ABBRUCH_FALL") == QLatin1String("Neu"))
            QSKIP("only with KAV_FEHLERFORM=Weg, beside the moves' walk");
        QTest::addColumn<int>("fall");
        QTest::newRow("Abgleich") << int(Fall::Abgleich);
        QTest::newRow("Versetzung") << int(Fall::Versetzung);
    }

    void restkopie()
    {
        QFETCH(int, fall);
        const Fall f = Fall(fall);
        const QString alt = QStringLiteral("C:\\Alt");
        // The profile of s01 moved to C:\Alt\Profile\5a behind the share "Alt".
        const auto profilAufC = [&](Schule& d) {
            for (const QString& o :
                 {alt, alt + QStringLiteral("\\Profile"), alt + QStringLiteral("\\Profile\\5a")})
                ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
            for (const QString& v : {QString(), QStringLiteral(".V2")}) {
                const QString von = kPlatte + QStringLiteral("\\Profile\\5a\\s01") + v;
                GELINGT(d.fs->ordnerKopieren(von, alt + QStringLiteral("\\Profile\\5a\\s01") + v, kServer));
                GELINGT(d.fs->ordnerLoeschen(von, kServer));
            }
            QCOMPARE(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("Alt"), alt, {}, -1, 0}),
                     Freigabefehler::Erfolg);
            AdsObjekt u = AdsBinden(UserADsPath(d.login));
            u.setProfile(QStringLiteral("\\\\DC01\\Alt\\Profile\\5a\\s01"));
            GELINGT(u.SetInfo());
            // The school's profile base there: the undo moves profiles back below it.
            Modul.PfadProfile = QStringLiteral("\\\\DC01\\Alt\\Profile\\");
        };
        const auto profilStand = [&](Schule& d) {
            return schnappschuss::stand(*d.fs, alt, kServer) + d.stand();
        };
        // The call after the profile's copy in a clean run.
        int k = 0;
        {
            Schule d(f);
            profilAufC(d);
            const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Zaehlen, 0);
            d.laufen();
            abbruchEntfernen(d);
            const QStringList l = a->aufrufe();
            for (int i = 0; i < l.size() && k == 0; ++i)
                if (l.at(i).startsWith(QStringLiteral("robocopy ")) &&
                    l.at(i).contains(QStringLiteral("Alt")))
                    k = i + 2;
            abgleich::aufraeumen();
            aufraeumen();
        }
        QVERIFY(k > 0);
        Schule d(f);
        profilAufC(d);
        const QStringList vorher = profilStand(d);
        const auto a = abbruchEinsetzen(d, Abbruchserver::Art::Weg, k);
        d.laufen();
        abbruchEntfernen(d);
        const auto teilkopien = [&] {
            QStringList t;
            for (const QString& z : profilStand(d))
                if (z.contains(QStringLiteral(".kav-")))
                    t << z;
            return t;
        };
        QVERIFY2(!teilkopien().isEmpty(), "the run without its server leaves a half copy");
        d.laufen();
        QVERIFY2(teilkopien().isEmpty(), qPrintable(teilkopien().join(u'\n')));
        d.rueckgaengig();
        if (profilStand(d) != vorher)
            d.rueckgaengig();
        const QStringList nachher = profilStand(d);
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }

    void abbruch()
    {
        QFETCH(int, fall);
        QFETCH(bool, verzeichnis);
        QFETCH(int, k);
        QFETCH(QString, aufruf);
        QFETCH(QStringList, sauber);
        const Abbruchserver::Art art = *abbruchform();
        const Fall f = Fall(fall);
        Schule d(f);
        // The program runs on an admin PC, not on the file server: a local
        // path the run journalled is the server's, not this computer's.
        d.fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        const QStringList vorher = d.stand();
        const QStringList dateienVorher = d.dateien();
        QStringList befunde;
        // A row that says OK is true: the state is a clean run's (after the
        // run) or the one before (after the undo), and the total counts nothing.
        const auto okWahr = [&](Phase p, const QStringList& soll, const char* was) {
            if (d.bild(p) != 3)
                return;
            if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != soll)
                befunde << QString::fromUtf8(was) + QStringLiteral(": Zeile sagt OK, Stand nicht so:\n") +
                               abnahme::unterschied(soll, jetzt, QTest::currentDataTag());
            if (d.fehlerSumme(p) != 0)
                befunde << QString::fromUtf8(was) + QStringLiteral(": Zeile OK, Fehlersumme ") +
                               QString::number(d.fehlerSumme(p));
        };

        const auto a = abbruchEinsetzen(d, verzeichnis ? Abbruchserver::Art::Zaehlen : art, verzeichnis ? 0 : k);
        Abbruchverzeichnis* v = verzeichnis ? verzeichnisEinsetzen(art, k) : nullptr;
        bool beendet = false;
        try {
            d.laufen();
        } catch (const Prozessende&) {
            beendet = true;
        }
        const QString ausgeloest = v ? v->ausgeloest() : a->ausgeloest();
        if (v)
            verzeichnisEntfernen();
        abbruchEntfernen(d);
        QCOMPARE(ohneKennung(ausgeloest), ohneKennung(aufruf));
        if (art == Abbruchserver::Art::Ende) {
            QVERIFY(beendet);
            prozessendeAufraeumen();
        } else {
            QVERIFY(!beendet);
            okWahr(Phase::Lauf, sauber, "Lauf ohne Server");
            const bool ganz = ohneZeit(d.stand()) == sauber;
            // The server is back: the run is made again. It first removes
            // what the run before left in its own copy places.
            d.laufen();
            okWahr(Phase::Lauf, sauber, "Lauf wiederholt");
            // It finishes the new pupil the run before began: its row OK, the
            // state a clean run's (one the run before made whole may be refused).
            if (f == Fall::Neu && !ganz && (d.bild(Phase::Lauf) != 3 || ohneZeit(d.stand()) != sauber))
                befunde << QStringLiteral("Lauf wiederholt: neuer Schüler nicht fertiggestellt: ") +
                               d.zeilen(Phase::Lauf).join(u'|') + u'\n' +
                               abnahme::unterschied(sauber, ohneZeit(d.stand()), QTest::currentDataTag());
            for (const QString& z : d.stand())
                if (z.contains(QStringLiteral(".kav-")))
                    befunde << QStringLiteral("Teilkopie nach dem wiederholten Lauf: ") + z;
        }
        if (const QStringList weg = verloren(dateienVorher, d.dateien()); !weg.isEmpty())
            befunde << QStringLiteral("Dateien verloren: ") + weg.join(QStringLiteral(", "));

        // A new start without the windows' saved state, then the undo; after
        // the run made again as often as it finds a run to undo.
        neustart();
        QVERIFY(!QTest::currentTestFailed());
        const qsizetype meldungenVorher = d.meldungen.gezeigt.size();
        d.rueckgaengig();
        okWahr(Phase::Rueckgaengig, ohneZeit(vorher), "Rückgängig");
        if (art == Abbruchserver::Art::Weg && d.stand() != vorher) {
            neustart();
            QVERIFY(!QTest::currentTestFailed());
            d.rueckgaengig();
            okWahr(Phase::Rueckgaengig, ohneZeit(vorher), "Rückgängig (zweites)");
        }
        const QStringList nachher = d.stand();
        if (nachher != vorher) {
            befunde << QStringLiteral("Rückgängig nicht wie vorher:\n") +
                           abnahme::unterschied(vorher, nachher, QTest::currentDataTag());
            // What is left is said: the pupil's row or the closing message
            // names an error.
            if (d.bild(Phase::Rueckgaengig) == 3 &&
                !meldungstexte(d.meldungen, meldungenVorher).join(u' ').contains(QStringLiteral("Fehler")))
                befunde << QStringLiteral("Rest nicht genannt: ") + d.zeilen(Phase::Rueckgaengig).join(u'|');
        }
        if (const QStringList weg = verloren(dateienVorher, d.dateien()); !weg.isEmpty())
            befunde << QStringLiteral("nach dem Rückgängigmachen verloren: ") +
                           weg.join(QStringLiteral(", "));
        // The comparison made again after its undo makes the new pupil whole.
        if (f == Fall::Neu && befunde.isEmpty()) {
            neustart();
            QVERIFY(!QTest::currentTestFailed());
            d.laufen();
            if (const QStringList jetzt = ohneZeit(d.stand()); jetzt != sauber)
                befunde << QStringLiteral("Lauf nach dem Rückgängigmachen nicht wie ein sauberer:\n") +
                               abnahme::unterschied(sauber, jetzt, QTest::currentDataTag());
            if (d.bild(Phase::Lauf) != 3 || d.fehlerSumme(Phase::Lauf) != 0)
                befunde << QStringLiteral("Lauf nach dem Rückgängigmachen: Zeile ") +
                               d.zeilen(Phase::Lauf).join(u'|');
        }
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }
};

QTEST_MAIN(TstFehlereinspeisung)
#include "tst_fehlereinspeisung.moc"
