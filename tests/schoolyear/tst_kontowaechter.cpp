// The account guard of every move of a pupil on the embedded domain: the
// promotion run, the comparison run and the move of one chosen user act only
// on pupils of the class OUs below their roots; a row naming the
// Administrator, a teacher, an account outside the class OUs, or a target
// outside them is refused in its row and the account stays as it was. The
// school's pupil beside it moves. A school-year root directly below the
// domain (or the domain itself): the domain's own containers are no classes,
// and the run's undo gives the pupil back.
#include "hlp_abgleich.h"
#include "hlp_versetzungslauf.h"

#include "directory/klassenous.h"
#include "directory/suche.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsplanung.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace lauf;

namespace {

// What a move could change of an account.
QStringList kontostand(const QString& pfad)
{
    AdsObjekt u = AdsBinden(pfad);
    const QStringList s = {u.Parent(), u.Get(QStringLiteral("description")).toString(),
                           u.Get(QStringLiteral("department")).toString(), u.HomeDirectory(), u.Profile()};
    AdsFehlerLoeschen();
    return s;
}

// A school of the run tests with pupil anna (5a to 6a), and the accounts a
// row may wrongly name: a teacher in OU=Lehrer, an account of OU=Verwaltung
// outside the school years, one directly in the old school-year root (in no
// class OU), the Administrator.
struct Schule : TestDomaene {
    Laufschule s;
    QString lehrer, draussen, wurzel, admin;
    Schule()
    {
        uhrSetzen();
        s = anlegen({{"anna", "5a", "6a"}});
        lehrer = userAnlegen(ouAnlegen(domaene(), QStringLiteral("Lehrer")), QStringLiteral("lehrer1"));
        draussen = userAnlegen(ouAnlegen(domaene(), QStringLiteral("Verwaltung")), QStringLiteral("draussen"));
        wurzel = userAnlegen(s.alt, QStringLiteral("wurzel"));
        admin = AdsBekanntesKontoBinden(QStringLiteral("Administrator")).DistinguishedName();
        AdsObjekt a = AdsBinden(LdapPfad(admin));
        a.Put(QStringLiteral("description"), QStringLiteral("Vordefiniert"));
        GELINGT(a.SetInfo());
    }
    // The plan with anna and one more row: `wer` ("Administrator", "Lehrer",
    // "draussen", "Wurzel") moved into 6a, or ("Ziel Lehrer") the pupil ben of 5a into OU=Lehrer.
    QString zeileDazu(const QString& wer)
    {
        QList<PlanEintrag> plan = PlanEintraegeAlle();
        PlanEintrag e = plan.first();
        QString dn;
        if (wer == u"Ziel Lehrer") {
            dn = userAnlegen(s.klassenAlt.value(QStringLiteral("5a")), QStringLiteral("ben"));
            e.OUNeu = LdapPfad(AdsDnEltern(lehrer));
            e.KlasseNeu = QStringLiteral("Lehrer");
        } else {
            dn = wer == u"Administrator" ? admin
                 : wer == u"Lehrer"      ? lehrer
                 : wer == u"draussen"    ? draussen
                                         : wurzel;
        }
        e.ADsPath = LdapPfad(dn);
        e.Loginname = AdsBinden(e.ADsPath).Get(QStringLiteral("sAMAccountName")).toString();
        e.OUAlt = LdapPfad(AdsDnEltern(dn));
        plan << e;
        PlanEintraegeSetzen(plan);
        return e.ADsPath;
    }
};

// The rows a move refuses; with `wurzel` also an account directly in the
// source root (the comparison reads pupils there, the promotion does not).
void tabelle(bool wurzel)
{
    QTest::addColumn<QString>("wer");
    for (const char* w : {"Administrator", "Lehrer", "draussen", "Ziel Lehrer"})
        QTest::newRow(w) << QString::fromLatin1(w);
    if (wurzel)
        QTest::newRow("Wurzel") << QStringLiteral("Wurzel");
}

// The texts of the row of `login` in a result list.
QString zeile(const QTreeWidget* l, const QString& login)
{
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = l->topLevelItem(i);
        QStringList t;
        for (int c = 0; c < l->columnCount(); ++c)
            t << z->text(c);
        if (t.contains(login))
            return t.join(u'|');
    }
    return {};
}

} // namespace

class TestKontowaechter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fensterEintragen();
        abgleich::laufEinrichten();
    }
    void cleanup()
    {
        abgleich::aufraeumen();
        lauf::aufraeumen();
        Modul.Konfiguration[23].clear();
    }

    void versetzung_data() { tabelle(true); }
    void versetzung()
    {
        QFETCH(QString, wer);
        Schule d;
        const QString pfad = d.zeileDazu(wer);
        const QString login = PlanEintraegeAlle().last().Loginname;
        const QStringList vorher = kontostand(pfad);
        lauf::wurzelnSetzen(d.s.alt, d.s.neu);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Parent(),
                 LdapPfad(d.s.klassenNeu.value(QStringLiteral("6a"))));
        QCOMPARE(kontostand(pfad), vorher);
        QVERIFY(!lauf::mitglied(login, QStringLiteral("Klasse6a")));
        const QString z = zeile(Form<frmProtokollVersetzung>().ListView1, login);
        QVERIFY2(z.contains(QStringLiteral("Nicht versetzt: ")), qPrintable(z));
        QVERIFY2(d.meldungen.texte().join(u' ').contains(QStringLiteral("1 nicht versetzt (verweigert)")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
    }

    void abgleich_data() { tabelle(false); }
    void abgleich()
    {
        QFETCH(QString, wer);
        Schule d;
        const QString pfad = d.zeileDazu(wer);
        const QString login = PlanEintraegeAlle().last().Loginname;
        const QStringList vorher = kontostand(pfad);
        abgleich::schritt03(LdapPfad(d.s.alt), LdapPfad(d.s.neu), false);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1, 1, 1};
        AbgleichVerschiebeschrittSetzen(AbgleichSchuelerschritt_Versetzen);
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Parent(),
                 LdapPfad(d.s.klassenNeu.value(QStringLiteral("6a"))));
        QCOMPARE(kontostand(pfad), vorher);
        const QString z = zeile(AbgleichErgebnisfenster().ListView1, login);
        QVERIFY2(z.contains(QStringLiteral("Nicht versetzt: ")), qPrintable(z));
    }

    // A pupil moved by hand into the parallel class since the plan was made:
    // the refusal names where the account is now, not that it is missing.
    // The twin: at its planned place the pupil passes; an account really
    // gone is not in the directory.
    void vonHandVerschoben()
    {
        Schule d;
        const QString fuenfB = ouAnlegen(d.s.alt, QStringLiteral("5b"));
        const PlanEintrag e = PlanEintraegeAlle().first();
        const Versetzungsrahmen r{{LdapPfad(d.s.alt)}, {LdapPfad(d.s.neu)}, false};
        QCOMPARE(KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, r), QString());
        AdsObjekt ziel = AdsBinden(LdapPfad(fuenfB));
        AdsObjekt neu = ziel.MoveHere(e.ADsPath, QStringLiteral("CN=anna"));
        QVERIFY2(neu.gueltig(), qPrintable(ziel.Fehlertext()));
        const QString grund = KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, r);
        QCOMPARE(grund, QStringLiteral("nicht mehr unter ") + e.ADsPath +
                            QStringLiteral(" - ein Konto dieses Namens liegt jetzt in ") + fuenfB +
                            QStringLiteral(" (seit der Planung verschoben; bitte neu planen)"));
        GELINGT(ziel.Delete(QStringLiteral("user"), QStringLiteral("CN=anna")));
        QCOMPARE(KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, r),
                 QStringLiteral("nicht im Verzeichnis: ") + e.ADsPath);
    }

    // The move of one chosen user, below the class root container of the
    // settings; the pupil moves, the others stay.
    void einzeln_data()
    {
        tabelle(true);
        QTest::newRow("Schueler") << QStringLiteral("anna");
    }
    void einzeln()
    {
        QFETCH(QString, wer);
        Schule d;
        Modul.Konfiguration[23] = LdapPfad(d.s.alt);
        const QString fuenfB = ouAnlegen(d.s.alt, QStringLiteral("5b"));
        const QString pfad = wer == u"anna" ? UserADsPath(wer) : d.zeileDazu(wer);
        PlanEintrag e = PlanEintraegeAlle().last();
        if (wer == u"anna")
            e = PlanEintraegeAlle().first();
        if (wer != u"Ziel Lehrer") {
            e.OUNeu = LdapPfad(fuenfB);
            e.KlasseNeu = QStringLiteral("5b");
        }
        const QStringList vorher = kontostand(pfad);
        const QString grund = KlassenversetzungAusfuehren(e, KlassenversetzungEinstellungen());
        if (wer == u"anna") {
            QVERIFY2(grund.isEmpty(), qPrintable(grund));
            QCOMPARE(AdsBinden(UserADsPath(wer)).Parent(), LdapPfad(fuenfB));
        } else {
            QVERIFY(!grund.isEmpty());
            QCOMPARE(kontostand(pfad), vorher);
        }
    }

    // The school-year root is the domain itself, or an OU directly below it:
    // the planning offers the school's OUs only, the run makes no class
    // group of a domain container, and its undo gives the pupil back.
    void wurzelUnterDerDomaene_data()
    {
        QTest::addColumn<bool>("domaene");
        QTest::newRow("die Domaene") << true;
        QTest::newRow("OU unter der Domaene") << false;
    }
    void wurzelUnterDerDomaene()
    {
        QFETCH(bool, domaene);
        TestDomaene d;
        uhrSetzen();
        Laufschule s;
        s.users = QStringLiteral("CN=Users,") + lauf::domaene();
        s.alt = s.neu = domaene ? lauf::domaene() : ouAnlegen(lauf::domaene(), QStringLiteral("Schule"));
        s.klassenAlt.insert(QStringLiteral("5a"), ouAnlegen(s.alt, QStringLiteral("5a")));
        s.klassenNeu.insert(QStringLiteral("6a"), ouAnlegen(s.neu, QStringLiteral("6a")));
        s.schueler = {{"anna", "5a", "6a"}};
        for (const char* g : {"Klasse5a", "Klasse6a"})
            gruppeAnlegen(s.users, QString::fromLatin1(g));
        const QString anna = userAnlegen(s.klassenAlt.value(QStringLiteral("5a")), QStringLiteral("anna"));
        GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=Klasse5a,") + s.users)).Add(LdapPfad(anna)));
        Modul.Konfiguration[142] = QStringLiteral("True");
        Modul.Konfiguration[145] = QStringLiteral("True");
        Modul.Domaene = QStringLiteral("SCHULE");
        planSetzen(s);
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.chkCreateHome->setChecked(false);
        f.chkCreateProfile->setChecked(false);
        f.chkGemeinsamesProfil->setChecked(false);
        f.chkGruppeKlasse->setChecked(true);

        AdsObjekt wurzel = AdsBinden(LdapPfad(s.alt));
        QStringList klassen;
        for (const AdsObjekt& k : KlassenOUs(wurzel))
            klassen << k.Name();
        klassen.sort();
        QCOMPARE(klassen, QStringList({QStringLiteral("OU=5a"), QStringLiteral("OU=6a")}));

        lauf::wurzelnSetzen(s.alt, s.neu);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Parent(),
                 LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))));
        const AdsErgebnis g = AdsSuchen(QStringLiteral("<") + LdapPfad(lauf::domaene()) +
                                        QStringLiteral(">;(&(objectClass=group)(sAMAccountName=*Controllers));"
                                                       "sAMAccountName;subtree"));
        QVERIFY(g.ok());
        QCOMPARE(g.datensaetze.size(), 0);

        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Parent(),
                 LdapPfad(s.klassenAlt.value(QStringLiteral("5a"))));
        QVERIFY(lauf::mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
    }
};

QTEST_MAIN(TestKontowaechter)
#include "tst_kontowaechter.moc"
