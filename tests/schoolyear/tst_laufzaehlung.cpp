// One count per run: the comparison and the promotion over a small school
// (pupils moved, one whose share name is taken by a share left behind, one
// already in its class OU, for the comparison a new pupil whose share name is
// taken too). The result window holds a row for every pupil the run took up,
// and its title, the closing message, the run log's "Useranzahl" and the
// undo's question count the same pupils; a pupil whose account moved but
// whose share failed counts once, as moved with an error. The preview counts
// a leaver already in the leavers' OU among those who stay.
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

// What a run showed: its rows (login -> image 3 without errors, 2 with),
// title, closing message, run log and the undo's question.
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

// The question of the undo before it changes anything, answered No.
QString undoFrage(TestDomaene& d, void (*undo)(), const QString& anfang)
{
    d.meldungen.abholen();
    d.meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
    undo();
    for (const QString& m : d.meldungen.texte())
        if (m.startsWith(anfang))
            return m;
    return d.meldungen.texte().join(u'\n');
}

// The comparison: s01 and s02 into 6a, s03 too though its share name is
// taken, aus1 already in AUS (its OU stays), neu.ida new in 6a whose share
// name is taken as well. Homes behind hidden shares, no profiles, no groups.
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
    Ergebnis e = ablesen(AbgleichErgebnisfenster(), d.meldungen.texte(), log);
    e.frage = undoFrage(d, AbgleichRueckgaengig, QStringLiteral("Den bereits ausgeführten Abgleich von "));
    return e;
}

// The promotion: anna and ben into 6a, carl too though his share name is
// taken, eva's account already in 6a. Homes behind hidden shares, no profiles.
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
    plan << eva;
    PlanEintraegeSetzen(plan);
    frmVersetzungSchritt02& f = homesUndProfile();
    f.chkCreateProfile->setChecked(false);
    f.optNoUserLimit->setChecked(true);

    d.meldungen.abholen();
    d.meldungen.antworten.clear();
    VersetzungAusfuehren();
    Ergebnis e = ablesen(VersetzungsErgebnisfenster(), d.meldungen.texte(), laufLog());
    e.frage = undoFrage(d, VersetzungRueckgaengig, QStringLiteral("Die bereit ausgeführte Versetzung von "));
    return e;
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

    void eineZaehlung_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<Zeilen>("zeilen");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schluss");
        QTest::addColumn<QString>("frage");
        QTest::newRow("Abgleich")
            << true << QMap<QString, int>{{"s01", 3}, {"s02", 3}, {"s03", 2}, {"aus1", 3}, {"neu.ida", 2}}
            << QStringLiteral("5")
            << QStringLiteral("Fertig! 5 User wurden abgeglichen bzw. versetzt, davon 3 versetzt, 1 neu "
                              "angelegt, 1 unverändert (bereits in der Klassen-OU)...")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n5 User wurden abgeglichen bzw. versetzt!\r\ndavon 3 "
                              "versetzt, 1 neu angelegt, 1 unverändert (bereits in der Klassen-OU)\r\n2 User "
                              "mit Fehlern!")
            << QStringLiteral("Den bereits ausgeführten Abgleich von 5 Usern wirklich wieder rückgängig "
                              "machen?");
        QTest::newRow("Versetzung")
            << false << Zeilen{{"anna", 3}, {"ben", 3}, {"carl", 2}, {"eva", 3}} << QStringLiteral("4")
            << QStringLiteral("Fertig! 3 von 4 Usern wurden versetzt, 1 unverändert (bereits in der "
                              "Klassen-OU)...")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n3 von 4 Usern wurden versetzt!\r\n1 unverändert "
                              "(bereits in der Klassen-OU)\r\n1 User mit Fehlern!")
            << QStringLiteral("Die bereit ausgeführte Versetzung von 4 Usern wirklich wieder rückgängig "
                              "machen?");
    }
    void eineZaehlung()
    {
        QFETCH(bool, abgleich);
        QFETCH(Zeilen, zeilen);
        QFETCH(QString, anzahl);
        QFETCH(QString, titel);
        QFETCH(QString, schluss);
        QFETCH(QString, frage);
        TestDomaene d;
        const Ergebnis e = abgleich ? abgleichen(d) : versetzen(d);
        QCOMPARE(e.zeilen, zeilen);
        QCOMPARE(QString::number(e.zeilen.size()), anzahl);
        QCOMPARE(e.titel, titel);
        QCOMPARE(e.schluss, schluss);
        QCOMPARE(e.useranzahl, anzahl);
        QCOMPARE(e.frage, frage);
        // The pupil whose share failed moved: counted once, with its error.
        const QString login = abgleich ? QStringLiteral("s03") : QStringLiteral("carl");
        QVERIFY2(UserADsPath(login).contains(QStringLiteral("OU=6a,")), qPrintable(UserADsPath(login)));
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
