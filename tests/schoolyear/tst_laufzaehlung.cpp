// One count per run: the comparison and the promotion over a small school
// (pupils moved, one whose share name is taken by a share left behind, one
// already in its class OU, one whose account lies outside the class OUs and
// is refused, for the comparison a new pupil whose share name is taken too).
// The result window holds a row for every pupil the run took up, and its
// title, the closing message, the run log's "Useranzahl" and the undo's
// question count the same pupils; a pupil whose account moved but whose
// share failed counts once, as moved with an error. The undo (one pupil's
// home held open) counts those pupils again in its title, its closing
// message and its log; the pupil whose account went back but whose folder
// did not counts once, as back with an error. The preview counts a leaver
// already in the leavers' OU among those who stay.
#include "hlp_abgleich.h"
#include "hlp_versetzungslauf.h"

#include "core/meldung.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace lauf;

namespace {

const QString kHomes = QStringLiteral("D:\\Schule\\Homes\\");

// A pupil's home folder below the school's share (no share of its own).
void homeAnlegen(TestDomaene& d, const QString& login, const QString& klasse)
{
    ORDNER_DA(d.fs->ordnerErstellen(kHomes + klasse, kServer));
    ORDNER_DA(d.fs->ordnerErstellen(kHomes + klasse + u'\\' + login, kServer));
    GELINGT(d.fs->dateiSchreiben(kHomes + klasse + u'\\' + login + QStringLiteral("\\a.txt"), "a", kServer));
    AdsObjekt u = AdsBinden(UserADsPath(login));
    u.setHomeDirectory(vers::Homes + klasse + u'\\' + login);
    GELINGT(u.SetInfo());
}

// The hidden share `login$` on a folder that is not the pupil's (one not
// named after it): the run cannot make the pupil's own share under that name.
void freigabeBelegen(TestDomaene& d, const QString& login)
{
    const QString rest = kHomes + QStringLiteral("Rest");
    ORDNER_DA(d.fs->ordnerErstellen(rest, kServer));
    GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{login + u'$', rest, {}, -1, 0}));
}

// Rows of a result window: login -> image.
using Zeilen = QMap<QString, int>;

// What a run or its undo showed: its rows (login -> image 3 without errors,
// 2 with), title, closing message, log and (the undo) its question.
struct Ergebnis {
    QMap<QString, int> zeilen;
    QStringList meldungen;
    QString titel, schluss, useranzahl, frage;
};

Ergebnis ablesen(const frmProtokollVersetzung& p, const QStringList& meldungen, const QStringList& log)
{
    Ergebnis e;
    for (int i = 0; i < p.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = p.ListView1->topLevelItem(i);
        e.zeilen.insert(z->text(0), z->data(0, Qt::UserRole).toInt());
    }
    e.titel = p.windowTitle();
    for (const QString& m : meldungen)
        if (m.startsWith(QStringLiteral("Gesamtzeit: ")))
            e.schluss = m;
    for (const QString& l : log)
        if (l.contains(QStringLiteral("Useranzahl: ")))
            e.useranzahl = l.section(QStringLiteral("Useranzahl: "), 1);
    return e;
}

// A pupil's account in the users container, outside every class OU: the
// account guard refuses to move it.
PlanEintrag fremdesKonto(const Laufschule& s, const PlanEintrag& vorlage, const QString& login)
{
    userAnlegen(s.users, login);
    PlanEintrag e = vorlage;
    e.Loginname = login;
    e.ADsPath = LdapPfad(QStringLiteral("CN=") + login + u',' + s.users);
    return e;
}

// The undo of the run, answered Yes, with a pupil's new home held open (its
// folder cannot go back) and another pupil's account moved by hand into the
// users container since the run (the undo refuses it): its question, rows,
// title, closing message and log.
Ergebnis rueckgaengig(TestDomaene& d, void (*undo)(), const QString& lauf, const QString& frage,
                      const QString& gesperrt, const QString& verschoben)
{
    QTest::qVerify(AdsBinden(LdapPfad(QStringLiteral("CN=Users,") + domaene()))
                       .MoveHere(UserADsPath(verschoben))
                       .gueltig(),
                   "MoveHere", qPrintable(verschoben), __FILE__, __LINE__);
    QTest::qVerify(d.fs->sperren(gesperrt, true, kServer).ok(), "sperren", qPrintable(gesperrt), __FILE__,
                   __LINE__);
    d.meldungen.abholen();
    d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
    undo();
    QTest::qVerify(d.fs->sperren(gesperrt, false, kServer).ok(), "sperren", qPrintable(gesperrt), __FILE__,
                   __LINE__);
    const QStringList log =
        AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/") + lauf + u'/') + ProtokollDateiname());
    Ergebnis e = ablesen(VersetzungsErgebnisfenster(), d.meldungen.texte(), log);
    for (const QString& m : d.meldungen.texte())
        if (m.startsWith(frage))
            e.frage = m;
    return e;
}

// The first number of a text ("Fertig! 5 User ...", the question).
int ersteZahl(const QString& t)
{
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    const QRegularExpressionMatch m = zahl.match(t);
    return m.hasMatch() ? m.captured().toInt() : -1;
}

// The parts of a closing message summed: the numbers of its "davon" line,
// otherwise the number each line of the count starts with (the comparison's
// undo has a line for each part); the failures after them left out.
int teilsumme(const QString& schluss)
{
    QStringList zeilen = schluss.split(QStringLiteral("\r\n")).mid(1);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen.at(i).endsWith(QStringLiteral(" User mit Fehlern!")) ||
            zeilen.at(i).endsWith(QStringLiteral(" weitere Fehler:"))) {
            zeilen = zeilen.mid(0, i);
            break;
        }
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    int summe = 0;
    for (const QString& z : std::as_const(zeilen))
        if (z.startsWith(QStringLiteral("davon "))) {
            summe = 0;
            for (const QRegularExpressionMatch& m : zahl.globalMatch(z))
                summe += m.captured().toInt();
            return summe;
        }
    for (const QString& z : std::as_const(zeilen))
        summe += ersteZahl(z);
    return summe;
}

// The comparison: s01 and s02 into 6a, s03 too though its share name is
// taken, aus1 already in AUS (its OU stays), s04 refused (its account lies
// outside the class OUs), neu.ida new in 6a whose share name is taken as
// well. Homes behind hidden shares, no profiles, no groups.
Ergebnis abgleichen(TestDomaene& d)
{
    vers::dateiserverAnlegen(d);
    const Laufschule s =
        anlegen({{"s01", "5a", "6a"}, {"s02", "5a", "6a"}, {"s03", "5a", "6a"}, {"aus1", "AUS", "AUS"}});
    uhrSetzen();
    for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02"), QStringLiteral("s03")})
        homeAnlegen(d, l, QStringLiteral("5a"));
    freigabeBelegen(d, QStringLiteral("s03"));
    freigabeBelegen(d, QStringLiteral("neu.ida"));
    QList<PlanEintrag> plan = PlanEintraegeAlle();
    for (PlanEintrag& e : plan) {
        e.HomeNeu = vers::Homes + e.KlasseNeu + u'\\' + e.Loginname;
        // The leaver stays in the leavers' OU of the school.
        if (e.Loginname == QLatin1String("aus1"))
            e.OUNeu = e.OUAlt;
    }
    plan << fremdesKonto(s, plan.constFirst(), QStringLiteral("s04"));
    PlanEintrag neu;
    neu.Loginname = QStringLiteral("neu.ida");
    neu.Vorname = QStringLiteral("Ida");
    neu.Nachname = QStringLiteral("Neu");
    neu.KlasseAlt = QStringLiteral("NEU");
    neu.KlasseNeu = QStringLiteral("6a");
    neu.OUNeu = LdapPfad(s.klassenNeu.value(QStringLiteral("6a")));
    neu.ADsPath = QStringLiteral("LDAP://CN=neu.ida,") + neu.OUNeu.mid(7);
    neu.HomeNeu = vers::Homes + QStringLiteral("6a\\neu.ida");
    neu.Status = PlanVerplant;
    plan << neu;
    Modul.PlanEintraege = plan;
    Modul.PlanAnzahl = qint16(plan.size());
    AbgleichGeplanteOUs().clear();

    abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), false).chkDeaktivieren->setChecked(true);
    auto& s4 = abgleich::schritt04Homes(vers::Homes);
    s4.optDatenAlle->setChecked(true);
    s4.optNoUserLimit->setChecked(true);
    s4.chkCreateProfile->setChecked(false);
    s4.chkGemeinsamesProfil->setChecked(false);
    s4.chkKlassenverzeichnis->setChecked(false);
    s4.optRechteBeibehalten->setChecked(true);
    abgleich::schritt05(QStringLiteral("Sonne-2026!x")).chkDiskquota->setChecked(false);

    // Every question answered by its first button.
    d.meldungen.abholen();
    d.meldungen.antworten.clear();
    AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    [[maybe_unused]] const bool gestartet = lauf.ausfuehren();
    const QStringList log =
        AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/Abgleich/")) + ProtokollDateiname());
    return ablesen(AbgleichErgebnisfenster(), d.meldungen.texte(), log);
}

// The promotion: anna and ben into 6a, carl too though his share name is
// taken, eva's account already in 6a, rita refused (her account lies outside
// the class OUs). Homes behind hidden shares, no profiles.
Ergebnis versetzen(TestDomaene& d)
{
    vers::dateiserverAnlegen(d);
    const Laufschule s = anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"carl", "5a", "6a"}});
    uhrSetzen();
    for (const QString& l : {QStringLiteral("anna"), QStringLiteral("ben"), QStringLiteral("carl")})
        homeAnlegen(d, l, QStringLiteral("5a"));
    freigabeBelegen(d, QStringLiteral("carl"));
    // eva was moved into 6a already: her record names her account there.
    userAnlegen(s.klassenNeu.value(QStringLiteral("6a")), QStringLiteral("eva"));
    QList<PlanEintrag> plan = PlanEintraegeAlle();
    PlanEintrag eva = plan.constFirst();
    eva.Loginname = QStringLiteral("eva");
    eva.ADsPath = LdapPfad(QStringLiteral("CN=eva,") + s.klassenNeu.value(QStringLiteral("6a")));
    plan << eva << fremdesKonto(s, plan.constFirst(), QStringLiteral("rita"));
    PlanEintraegeSetzen(plan);
    frmVersetzungSchritt02& f = homesUndProfile();
    f.chkCreateProfile->setChecked(false);
    f.optNoUserLimit->setChecked(true);

    d.meldungen.abholen();
    d.meldungen.antworten.clear();
    VersetzungAusfuehren();
    return ablesen(VersetzungsErgebnisfenster(), d.meldungen.texte(), laufLog());
}

} // namespace

class TestLaufzaehlung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        abgleich::aufraeumen();
        aufraeumen();
    }

    // The run, then its undo: s01 (anna) goes back but her home is held
    // open, s02 (ben) was moved by hand since the run and is refused.
    void eineZaehlung_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<Zeilen>("zeilen");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schluss");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<Zeilen>("rueckZeilen");
        QTest::addColumn<QString>("rueckTitel");
        QTest::addColumn<QString>("rueckSchluss");
        QTest::newRow("Abgleich")
            << true << Zeilen{{"s01", 3}, {"s02", 3}, {"s03", 2}, {"s04", 2}, {"aus1", 3}, {"neu.ida", 2}}
            << QStringLiteral("6")
            << QStringLiteral("Fertig! 6 User wurden abgeglichen bzw. versetzt, davon 3 versetzt, 1 neu "
                              "angelegt, 1 unverändert (bereits in der Klassen-OU), 1 nicht versetzt...")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n6 User wurden abgeglichen bzw. versetzt!\r\ndavon 3 "
                              "versetzt, 1 neu angelegt, 1 unverändert (bereits in der Klassen-OU), 1 nicht "
                              "versetzt\r\n3 User mit Fehlern!")
            << QStringLiteral("Den bereits ausgeführten Abgleich von 6 Usern wirklich wieder rückgängig "
                              "machen?")
            << Zeilen{{"s01", 2}, {"s02", 2}, {"s03", 3}, {"neu.ida", 3}}
            << QStringLiteral("Fertig! 6 User abgeglichen!")
            << QStringLiteral(
                   "Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt\r\n1 neu angelegte User "
                   "wurden wieder gelöscht\r\n1 User wurden übergangen, da gleiche Klasse\r\n1 User "
                   "wurden übergangen, da nicht versetzt\r\n1 User wurden nicht zurückversetzt "
                   "(verweigert)\r\n2 User mit Fehlern!");
        QTest::newRow("Versetzung")
            << false << Zeilen{{"anna", 3}, {"ben", 3}, {"carl", 2}, {"eva", 3}, {"rita", 2}}
            << QStringLiteral("5")
            << QStringLiteral("Fertig! 5 User wurden versetzt, davon 3 versetzt, 1 unverändert (bereits in "
                              "der Klassen-OU), 1 nicht versetzt (verweigert)...")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n5 User wurden versetzt!\r\ndavon 3 versetzt, 1 "
                              "unverändert (bereits in der Klassen-OU), 1 nicht versetzt (verweigert)\r\n2 "
                              "User mit Fehlern!")
            << QStringLiteral("Die bereit ausgeführte Versetzung von 5 Usern wirklich wieder rückgängig "
                              "machen?")
            << Zeilen{{"anna", 2}, {"ben", 2}, {"carl", 3}}
            << QStringLiteral("Fertig! 5 User zurückversetzt, davon 2 zurückversetzt, 2 übergangen, da nicht "
                              "versetzt, 1 nicht zurückversetzt (verweigert)!")
            << QStringLiteral(
                   "Gesamtzeit: 00:00:00\r\n5 User wurden rückversetzt!\r\ndavon 2 zurückversetzt, "
                   "2 übergangen, da nicht versetzt, 1 nicht zurückversetzt (verweigert)\r\n2 User "
                   "mit Fehlern!");
    }
    void eineZaehlung()
    {
        QFETCH(bool, abgleich);
        QFETCH(Zeilen, zeilen);
        QFETCH(QString, anzahl);
        QFETCH(QString, titel);
        QFETCH(QString, schluss);
        QFETCH(QString, frage);
        QFETCH(Zeilen, rueckZeilen);
        QFETCH(QString, rueckTitel);
        QFETCH(QString, rueckSchluss);
        TestDomaene d;
        const Ergebnis e = abgleich ? abgleichen(d) : versetzen(d);
        QCOMPARE(e.zeilen, zeilen);
        QCOMPARE(QString::number(e.zeilen.size()), anzahl);
        QCOMPARE(e.titel, titel);
        QCOMPARE(e.schluss, schluss);
        QCOMPARE(e.useranzahl, anzahl);
        // The pupil whose share failed moved: counted once, with its error.
        const QString login = abgleich ? QStringLiteral("s03") : QStringLiteral("carl");
        QVERIFY2(UserADsPath(login).contains(QStringLiteral("OU=6a,")), qPrintable(UserADsPath(login)));

        const QString erster = abgleich ? QStringLiteral("s01") : QStringLiteral("anna");
        const QString zweiter = abgleich ? QStringLiteral("s02") : QStringLiteral("ben");
        const Ergebnis r = rueckgaengig(d, abgleich ? AbgleichRueckgaengig : VersetzungRueckgaengig,
                                        abgleich ? QStringLiteral("Abgleich") : QStringLiteral("Versetzung"),
                                        abgleich ? QStringLiteral("Den bereits ausgeführten Abgleich von ")
                                                 : QStringLiteral("Die bereit ausgeführte Versetzung von "),
                                        QStringLiteral("D:\\Schule\\Homes\\6a\\") + erster, zweiter);
        QCOMPARE(r.frage, frage);
        QCOMPARE(r.zeilen, rueckZeilen);
        QCOMPARE(r.titel, rueckTitel);
        QCOMPARE(r.schluss, rueckSchluss);
        // One count: the question, the title, the message's head (the
        // comparison's undo has none) and the sum of its parts, the log.
        const int n = anzahl.toInt();
        QCOMPARE(ersteZahl(r.frage), n);
        QCOMPARE(ersteZahl(r.titel), n);
        if (!abgleich)
            QCOMPARE(ersteZahl(r.schluss.section(QStringLiteral("\r\n"), 1, 1)), n);
        QCOMPARE(teilsumme(r.schluss), n);
        QCOMPARE(r.useranzahl, anzahl);
        // The pupil whose account went back but whose home stayed counts
        // once, as back with an error; the refused one stays where it is.
        QCOMPARE(r.zeilen.value(erster), 2);
        QVERIFY2(UserADsPath(erster).contains(QStringLiteral("OU=5a,")), qPrintable(UserADsPath(erster)));
        QVERIFY2(UserADsPath(zweiter).contains(QStringLiteral("CN=Users,")),
                 qPrintable(UserADsPath(zweiter)));
    }

    // A new pupil's row with errors names why: its share name is taken.
    void neuerSchuelerGrund()
    {
        TestDomaene d;
        abgleichen(d);
        const QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QString text;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == QLatin1String("neu.ida"))
                text = l->topLevelItem(i)->text(5);
        QVERIFY2(text.startsWith(QStringLiteral("neu angelegt! Passwort: Sonne-2026!x - Freigabe: ")) &&
                     text.contains(QStringLiteral("Freigabename neu.ida$ auf DC01 ist bereits für den Ordner "
                                                  "D:\\Schule\\Homes\\Rest vergeben")),
                 qPrintable(text));
    }

    // The preview: a leaver already in the leavers' OU stays, one from a
    // class leaves, a pupil of the file moves on.
    void vorschauBleibende()
    {
        const QString wurzel = QStringLiteral("OU=Klassen,DC=schule,DC=local");
        AbgleichPlanEinstellungen e;
        e.ouAlt = e.ouNeu = QStringLiteral("LDAP://") + wurzel;
        e.schema = 1;
        auto schueler = [&](const QString& login, const QString& klasse) {
            AbgleichSchueler s;
            s.nachname = QStringLiteral("N") + login;
            s.vorname = QStringLiteral("V") + login;
            s.geboren = QStringLiteral("01.01.2012");
            s.klasse = klasse;
            s.loginname = login;
            s.ouAlt = QStringLiteral("LDAP://OU=") + klasse + u',' + wurzel;
            s.adsPath = QStringLiteral("LDAP://CN=") + login + u',' + s.ouAlt.mid(7);
            return s;
        };
        const AbgleichPlan plan = AbgleichPlanen(
            {schueler("a", "5a"), schueler("b", "AUS"), schueler("c", "5a")},
            {AbgleichDateizeile{QStringLiteral("Na"), QStringLiteral("Va"), QStringLiteral("6a"),
                                QStringLiteral("01.01.2012"), QString(), QStringLiteral("NEU")}},
            e);
        QCOMPARE(plan.versetzungen, 1);
        QCOMPARE(plan.austritte, 1);
        QCOMPARE(plan.sitzenbleiber, 1);
    }
};

QTEST_MAIN(TestLaufzaehlung)
#include "tst_laufzaehlung.moc"
