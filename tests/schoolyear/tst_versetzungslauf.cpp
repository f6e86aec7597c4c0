// The promotion run on the embedded domain: rows, labels, titles, run log and
// undo log of a run over three classes; pupils that fail; the confirmation,
// the cancel question and Esc; a run killed in the middle; the result window.
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungslauf.h"
#include "support/adsgruppensuchen.h"
#include "support/adsweiterleitung.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

using namespace lauf;

namespace {

// Refuses changes of userAccountControl for one user.
class UacVerweigerer : public AdsWeiterleitung {
public:
    QString cn;
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        for (const AdsAenderung& x : a)
            if (dn.startsWith(QStringLiteral("CN=") + cn + u',', Qt::CaseInsensitive) &&
                x.attribut.compare(QLatin1String("userAccountControl"), Qt::CaseInsensitive) == 0)
                return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return m_innen->aendern(s, dn, a);
    }
};

QStringList zeilen(const QTreeWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = l->topLevelItem(i);
        QStringList w;
        for (int s = 0; s < l->columnCount(); ++s)
            w << z->text(s);
        t << w.join(u'|');
    }
    return t;
}

QString pfadVon(const QString& login)
{
    for (int i = 1; i <= Modul.PlanAnzahl; ++i)
        if (PlanEintragLesen(i).Loginname == login)
            return PlanEintragLesen(i).ADsPath;
    return {};
}

int uac(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Get(QStringLiteral("userAccountControl")).toInt();
}

frmProtokollVersetzung& protokoll()
{
    return Form<frmProtokollVersetzung>();
}

// Answers of a run that goes through: start, summary, undo note, no log view.
QList<int> durch()
{
    return {MB::AntwortYes, 1, 1, MB::AntwortNo};
}

// The undo log's record lines (the header dropped), each cut to its first
// 13 fields joined by "|" (ADsPath … Status).
QStringList rueckLog()
{
    const QList<PlanEintrag> p = VersetzungsplanLesen(VersetzungsLogPfad());
    QStringList t;
    for (const PlanEintrag& e : p)
        if (e.Status != VersetzungslaufStatus) // the run's own line
            t << e.Loginname + u'|' + e.Status;
    return t;
}

// Test program in a child process: runs ten pupils and ends itself with
// _exit at the point named by the environment.
int kindLauf()
{
    const QString punkt = qEnvironmentVariable("KAV_VERSETZUNG_KIND");
    TestDomaene d;
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    uhrSetzen();
    QList<Schueler> s;
    for (int i = 1; i <= 10; ++i)
        s << Schueler{QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), "5a", "6a"};
    anlegen(s);
    d.meldungen.antworten = durch();
    QTextStream(stdout) << d.ordner.pfad() << Qt::endl;
    beendenBei(punkt);
    VersetzungAusfuehren();
    return 1;
}

} // namespace

class TestVersetzungslauf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void init() { uhrSetzen(); }
    void cleanup() { aufraeumen(); }

    // Three classes: rows, icons, labels, title, accounts, groups, both logs.
    void dreiKlassen()
    {
        TestDomaene d;
        const Laufschule s = anlegen(lauf::dreiKlassen(), {"emil"});
        QString angezeigt;
        BefehlsumgebungAktuell().dateiAnzeigen = [&angezeigt](const QString& p) {
            angezeigt = p;
            return true;
        };
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortYes};
        Form<frmVersetzung_Details>().zeigen();
        Form<frmVersetzung_Details>().cmdWeiter->click();
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };

        QCOMPARE(
            d.meldungen.abholen(),
            QStringList(
                {"36|Versetzung ausführen|Versetzung der geplanten 5 Schüler jetzt starten?",
                 "0||Gesamtzeit: 00:00:00\r\n5 User wurden versetzt!",
                 "64|Rückgängig|Die soeben ausgeführte Versetzung kann über das Menü <VERSETZUNG> wieder "
                 "rückgängig gemacht werden!",
                 "36|Logfile ansehen?|Wollen Sie die ausführliche Protokolldatei ansehen?"}));
        QVERIFY(angezeigt.endsWith(QStringLiteral("Logs/Versetzung/Versetzung_20250801_0745.txt")));
        QCOMPARE(ProtokollDateiname(), QStringLiteral("Versetzung_20250801_0745.txt"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmVersetzung_Details")));

        frmProtokollVersetzung& p = protokoll();
        QVERIFY(p.isVisible());
        QCOMPARE(p.windowTitle(), QStringLiteral("Fertig! 5 User wurden versetzt..."));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("versetzt: AUS -> 6b - emil"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));
        QCOMPARE(p.spaltenTitel(), VersetzungsProtokollSpalten());
        const QString n6a = LdapPfad(s.klassenNeu["6a"]);
        QCOMPARE(zeilen(p.ListView1),
                 QStringList({"anna|5a -> 6a |" + n6a + "|||OK", "ben|5a -> 6a |" + n6a + "|||OK",
                              "carl|5b -> AUS |" + LdapPfad(s.klassenNeu["AUS"]) + "|||OK",
                              "dora|5b -> 5b |" + LdapPfad(s.klassenNeu["5b"]) + "|||OK",
                              "emil|AUS -> 6b |" + LdapPfad(s.klassenNeu["6b"]) + "|||OK"}));
        QCOMPARE(bilder(p.ListView1), QList<int>({3, 3, 3, 3, 3}));

        // Accounts: moved, described, the leaver disabled, the returner enabled.
        QCOMPARE(pfadVon(QStringLiteral("anna")), LdapPfad(QStringLiteral("CN=anna,") + s.klassenNeu["6a"]));
        AdsObjekt anna = AdsBinden(pfadVon(QStringLiteral("anna")));
        // The note carries the run's start as the directory gave it and the
        // journal holds it: the run's mark.
        QFile journal(VersetzungsLogPfad());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QDateTime laufstart = QDateTime::fromString(
            RueckgaengiglogLesen(journal.readAll()).lauf.werte.value(Journalwert::Laufstart), Qt::ISODate);
        QVERIFY(laufstart.isValid());
        QCOMPARE(anna.Get(QStringLiteral("description")).toString(),
                 QStringLiteral("6a") +
                     VersetzungVermerk(laufstart.toLocalTime(), QStringLiteral("5a"), QStringLiteral("6a")));
        QCOMPARE(anna.Get(QStringLiteral("department")).toString(), QStringLiteral("6a"));
        QVERIFY(uac(QStringLiteral("carl")) & 2);
        QVERIFY(!(uac(QStringLiteral("emil")) & 2));
        QVERIFY(!(uac(QStringLiteral("anna")) & 2));
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse6a")));
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
        QVERIFY(mitglied(QStringLiteral("dora"), QStringLiteral("Klasse5b")));
        QVERIFY(mitglied(QStringLiteral("carl"), QStringLiteral("KlasseAUS")));
        // The pupil outside the plan stays.
        QCOMPARE(uac(QStringLiteral("fritz")), 512);
        QVERIFY(mitglied(QStringLiteral("fritz"), QStringLiteral("Klasse5b")));

        // The run log.
        const QString r = VersetzungLogRahmen();
        QStringList log = {
            r, "Versetzung gestartet! 01.08.2025 07:45:12", "Quellcontainer: " + LdapPfad(s.alt),
            "Zielcontainer: " + LdapPfad(s.neu), r, ""};
        for (const Schueler& x : lauf::dreiKlassen()) {
            if (x.klasseNeu.isEmpty())
                continue;
            log << "User: " + x.login + " erfolgreich versetzt!";
            if (x.klasseNeu == u"AUS")
                log << "User: " + x.login + " wurde deaktiviert (Klasse AUS)";
            // A pupil staying in a class of the same name keeps the group.
            if (x.klasseAlt == x.klasseNeu)
                continue;
            // The new group first: a refused join leaves the pupil in the old one.
            log << "User: " + x.login + " in Gruppe Klasse" + x.klasseNeu + " erfolgreich aufgenommen!";
            log << "User: " + x.login + " aus Gruppe Klasse" + x.klasseAlt + " erfolgreich entfernt!";
        }
        log << "" << r << "Versetzung beendet! Dauer: 00:00:00"
            << "Dauer: 00:00:00"
            << "Useranzahl: 5" << r;
        QCOMPARE(laufLog(), log);

        // The undo log: every record in plan order with its journal: the
        // steps done and the groups changed.
        const Rueckgaengigdaten j =
            RueckgaengiglogLesen(d.ordner.lesen(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt")));
        QCOMPARE(j.eintraege.size(), Modul.PlanAnzahl);
        for (int i = 1; i <= Modul.PlanAnzahl; ++i)
            QCOMPARE(VersetzungsplanZeile(j.eintraege.at(i - 1)), VersetzungsplanZeile(PlanEintragLesen(i)));
        QCOMPARE(VersetzungsschritteText(j.journal.at(0).schritte),
                 QStringLiteral("versetzt,attribute,gruppe.raus,gruppe.rein"));
        QCOMPARE(j.journal.at(0).werte.value(Journalwert::GruppeNeu), QStringLiteral("Klasse6a"));
        QCOMPARE(VersetzungsschritteText(j.journal.at(2).schritte),
                 QStringLiteral("versetzt,attribute,deaktiviert,gruppe.raus,gruppe.rein"));
        // emil was enabled back from AUS; dora kept her group.
        QCOMPARE(VersetzungsschritteText(j.journal.at(4).schritte),
                 QStringLiteral("versetzt,attribute,aktiviert,gruppe.raus,gruppe.rein"));
        QCOMPARE(VersetzungsschritteText(j.journal.at(3).schritte), QStringLiteral("versetzt,attribute"));
        QVERIFY(!j.journal.at(5).mitSchritten);
        QCOMPARE(rueckLog(), QStringList({"anna|versetzt", "ben|versetzt", "carl|versetzt", "dora|versetzt",
                                          "emil|versetzt", "fritz|nicht verplant"}));
        QVERIFY(Modul.AD_Geaendert);
        QVERIFY(!VersetzungLaeuft());
    }

    // The run goes on past failing pupils.
    void fehlerhafteSchueler()
    {
        TestDomaene d;
        auto verweigerer = std::make_unique<UacVerweigerer>();
        UacVerweigerer* v = verweigerer.get();
        AdsBackendSetzen(std::move(verweigerer));
        const Laufschule s =
            anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6b"}, {"carl", "5b", "AUS"}, {"dora", "5b", "6a"}});
        // From now on carl's account cannot be disabled.
        v->cn = QStringLiteral("carl");
        // ben's target OU is gone, anna's account too.
        GELINGT(
            AdsBinden(LdapPfad(s.neu)).Delete(QStringLiteral("organizationalUnit"), QStringLiteral("OU=6b")));
        GELINGT(AdsBinden(LdapPfad(s.klassenAlt["5a"]))
                    .Delete(QStringLiteral("user"), QStringLiteral("CN=anna")));
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        frmProtokollVersetzung& p = protokoll();
        QCOMPARE(bilder(p.ListView1), QList<int>({2, 2, 2, 3}));
        const QStringList z = zeilen(p.ListView1);
        // anna's account is gone: refused before any step, with the reason.
        QVERIFY2(z.at(0).contains(QStringLiteral("|Nicht versetzt: nicht im Verzeichnis: ")), qPrintable(z.at(0)));
        // ben's class OU is gone: no class OU of the run, refused in his row.
        QVERIFY2(z.at(1).contains(QStringLiteral("|Nicht versetzt: Ziel keine Klassen-OU des Laufs")),
                 qPrintable(z.at(1)));
        // carl moved, but his account could not be disabled: no "OK" for a
        // pupil with a failed step, the row names the step.
        QVERIFY2(z.at(2).contains(QStringLiteral(
                     "|Fehler bei der Versetzung! - User: carl nicht deaktiviert (Klasse AUS)! ")),
                 qPrintable(z.at(2)));
        QVERIFY(!(uac(QStringLiteral("carl")) & 2));
        QCOMPARE(p.windowTitle(), QStringLiteral("Fertig! 4 User wurden versetzt, davon 2 versetzt, 2 nicht "
                                                 "versetzt (verweigert)..."));
        const QStringList log = laufLog();
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("FEHLER! User: ben nicht versetzt - Ziel keine Klassen-OU"));
        }));
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("FEHLER! User: carl nicht deaktiviert (Klasse AUS)! "));
        }));
        QVERIFY(!log.contains(QStringLiteral("User: carl wurde deaktiviert (Klasse AUS)")));
        QCOMPARE(rueckLog(),
                 QStringList({"anna|verplant", "ben|verplant", "carl|versetzt", "dora|versetzt"}));
        // carl and dora moved, carl with an error; anna and ben were refused:
        // three rows with errors.
        QCOMPARE(
            d.meldungen.texte().at(1),
            QStringLiteral("Gesamtzeit: 00:00:00\r\n4 User wurden versetzt!\r\ndavon 2 versetzt, 2 nicht "
                           "versetzt (verweigert)\r\n3 User mit Fehlern!"));
    }

    // The class groups the pupils change between, named by the prefix the
    // settings window holds (which the configuration only pre-fills): the
    // groups of the new class are made where missing, the old one is left,
    // and a group change that fails is an error of the pupil's row.
    void gruppenPraefix_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<bool>("neueGruppeDa");
        QTest::newRow("lg_") << "opt_lg"
                             << "lg_" << true;
        QTest::newRow("gg_") << "opt_gg"
                             << "gg_" << true;
        QTest::newRow("Klasse") << "optKlasse"
                                << "Klasse" << true;
        QTest::newRow("ohne") << "optOhnePraefix"
                              << "" << true;
        // lg_6a missing: made in the container of the import's class groups.
        QTest::newRow("lg_, neue Gruppe fehlt") << "opt_lg"
                                                << "lg_" << false;
    }
    void gruppenPraefix()
    {
        QFETCH(QString, option);
        QFETCH(QString, praefix);
        QFETCH(bool, neueGruppeDa);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        // The configuration names another prefix than the window holds.
        for (int n = 141; n <= 145; ++n)
            Modul.Konfiguration[n].clear();
        Modul.Konfiguration[140].clear();
        Form<frmVersetzungSchritt02>().findChild<QRadioButton*>(option)->setChecked(true);
        for (const char* k : {"5a", "6a"})
            if (neueGruppeDa || QLatin1String(k) == u"5a")
                if (praefix != QLatin1String("Klasse"))
                    gruppeAnlegen(s.users, praefix + QLatin1String(k));
        if (praefix != QLatin1String("Klasse"))
            GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=") + praefix + QStringLiteral("5a,") + s.users))
                        .Add(UserADsPath(QStringLiteral("anna"))));
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        QVERIFY2(mitglied(QStringLiteral("anna"), praefix + QStringLiteral("6a")),
                 qPrintable(laufLog().join(u'\n')));
        QVERIFY(!mitglied(QStringLiteral("anna"), praefix + QStringLiteral("5a")));
        QVERIFY(laufLog().contains(QStringLiteral("User: anna in Gruppe ") + praefix +
                                   QStringLiteral("6a erfolgreich aufgenommen!")));
        QCOMPARE(bilder(protokoll().ListView1), QList<int>{3});
        if (!neueGruppeDa)
            QVERIFY(laufLog().contains(QStringLiteral("Gruppe: lg_6a in ") + LdapPfad(s.users) +
                                       QStringLiteral(" neu angelegt")));
    }

    // Class groups that live in their class OUs (as a comparison left them),
    // no group container named: the new class's group goes into its own
    // class OU, never into another class's; the old group stays where it is.
    void neueGruppeInIhrerKlassenOU()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        for (int n = 140; n <= 145; ++n)
            Modul.Konfiguration[n].clear();
        Form<frmVersetzungSchritt02>().opt_lg->setChecked(true);
        const QString alt5a = s.klassenAlt.value(QStringLiteral("5a"));
        gruppeAnlegen(alt5a, QStringLiteral("lg_5a"));
        GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=lg_5a,") + alt5a))
                    .Add(UserADsPath(QStringLiteral("anna"))));
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        const QString neu6a = s.klassenNeu.value(QStringLiteral("6a"));
        AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=lg_6a,") + neu6a));
        QVERIFY2(g.gueltig(), qPrintable(laufLog().join(u'\n')));
        QVERIFY(g.IsMember(UserADsPath(QStringLiteral("anna"))));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=lg_5a,") + alt5a)).gueltig());
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("CN=lg_6a,") + alt5a)).gueltig());
    }

    // A group change that fails: the pupil's row shows the error.
    void gruppeScheitert()
    {
        TestDomaene d;
        anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}});
        Form<frmVersetzungSchritt02>().optKlasse->setChecked(true);
        // ben's new class names no group an account may join.
        PlanEintragAn(2)->KlasseNeu = QStringLiteral("6a/b");
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        QCOMPARE(bilder(protokoll().ListView1), QList<int>({3, 2}));
        const QStringList log = laufLog();
        QVERIFY2(std::any_of(log.begin(), log.end(),
                             [](const QString& l) {
                                 return l.startsWith(QStringLiteral(
                                     "FEHLER! User: ben nicht in Gruppe Klasse6a/b aufgenommen! "));
                             }),
                 qPrintable(log.join(u'\n')));
    }

    // A plan class named after a protected group is never joined.
    void geschuetzteGruppe()
    {
        TestDomaene d;
        anlegen({{"anna", "5a", "6a"}});
        Form<frmVersetzungSchritt02>().optOhnePraefix->setChecked(true);
        PlanEintragAn(1)->KlasseNeu = QStringLiteral("Domänen-Admins");
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        QVERIFY(laufLog().contains(QStringLiteral(
            "FEHLER! User: anna nicht in Gruppe Domänen-Admins aufgenommen: vordefinierte Gruppe ist keine "
            "Klassengruppe!")));
        QVERIFY(GeschuetzteGruppe(QStringLiteral("Administratoren")));
        QVERIFY(!GeschuetzteGruppe(QStringLiteral("Klasse6a")));
    }

    // A plan class named after a group nested into a privileged one, or one
    // marked with adminCount, is never joined; nor does the undo's check let
    // it pass.
    void verschachtelteGruppe_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("grund");
        QTest::newRow("in Domaenen-Admins")
            << QStringLiteral("IT-Admins")
            << QStringLiteral("Mitglied der privilegierten Gruppe Domänen-Admins");
        QTest::newRow("zwei Ebenen") << QStringLiteral("Technik")
                                     << QStringLiteral("Mitglied der privilegierten Gruppe Domänen-Admins");
        QTest::newRow("adminCount") << QStringLiteral("Markiert") << QStringLiteral("adminCount");
    }
    void verschachtelteGruppe()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, grund);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        for (const char* g : {"IT-Admins", "Technik", "Markiert"})
            gruppeAnlegen(s.users, QString::fromLatin1(g));
        QVERIFY(AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"))
                    .Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + s.users)));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=IT-Admins,") + s.users))
                    .Add(LdapPfad(QStringLiteral("CN=Technik,") + s.users)));
        AdsObjekt m = AdsBinden(LdapPfad(QStringLiteral("CN=Markiert,") + s.users));
        QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
        QVERIFY(m.SetInfo());
        QString warum;
        QVERIFY(GeschuetzteGruppe(klasse, &warum));
        QVERIFY2(warum.contains(grund), qPrintable(warum));
        QVERIFY(RueckgaengigGruppeVerweigert(klasse, QString(), {klasse}).contains(grund));

        Form<frmVersetzungSchritt02>().optOhnePraefix->setChecked(true);
        PlanEintragAn(1)->KlasseNeu = klasse;
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        const QString log = laufLog().join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("FEHLER! User: anna nicht in Gruppe ") + klasse +
                              QStringLiteral(" aufgenommen: ")),
                 qPrintable(log));
        QVERIFY(!mitglied(QStringLiteral("anna"), klasse));
        QVERIFY(!AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"))
                     .IsMember(UserADsPath(QStringLiteral("anna"))));
    }

    // The undo log cannot be written: nothing changes, the run says why.
    void ohneRueckgaengiglog()
    {
        TestDomaene d;
        const Laufschule s = anlegen(lauf::dreiKlassen());
        // A folder in the undo log's place: the file cannot be made.
        QVERIFY(QDir().mkpath(VersetzungsLogPfad()));
        d.meldungen.antworten = durch();
        VersetzungAusfuehren();
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.size(), 2);
        QVERIFY2(m.at(1).startsWith(QStringLiteral("16|Versetzung ausführen|Fehler bei der Speicherung des "
                                                   "Versetzungslogs!")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(pfadVon(QStringLiteral("anna")), LdapPfad(QStringLiteral("CN=anna,") + s.klassenAlt["5a"]));
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokollVersetzung")));
        QVERIFY(!VersetzungLaeuft());
    }

    // The guards read the domain's groups once for the run, not once per pupil.
    void gruppenEinmalJeLauf()
    {
        TestDomaene d;
        anlegen(lauf::dreiKlassen(), {"emil"});
        auto* suchen = new AdsGruppensuchen;
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(suchen));
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        Form<frmVersetzung_Details>().zeigen();
        Form<frmVersetzung_Details>().cmdWeiter->click();
        const int gruppensuchen = suchen->anzahl;
        AdsBackendSetzen(nullptr);
        QCOMPARE(protokoll().windowTitle(), QStringLiteral("Fertig! 5 User wurden versetzt..."));
        QCOMPARE(gruppensuchen, 1);
    }

    void bestaetigungNein()
    {
        TestDomaene d;
        anlegen(lauf::dreiKlassen());
        const QList<PlanEintrag> vorher = PlanEintraegeAlle();
        Form<frmVersetzung_Details>().zeigen();
        d.meldungen.antworten = {MB::AntwortNo};
        Form<frmVersetzung_Details>().cmdWeiter->click();
        QCOMPARE(d.meldungen.texte().size(), 1);
        QVERIFY(Form<frmVersetzung_Details>().isVisible());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokollVersetzung")));
        QVERIFY(!QFile::exists(VersetzungsLogPfad()));
        QVERIFY(!QDir(ProgrammUnterpfad(QStringLiteral("Logs/Versetzung"))).exists() ||
                QDir(ProgrammUnterpfad(QStringLiteral("Logs/Versetzung"))).isEmpty());
        QCOMPARE(PlanEintraegeAlle().size(), vorher.size());
        QCOMPARE(PlanEintragLesen(1).Status, PlanVerplant);
    }

    // Cancel at the first and at a middle pupil; declined once.
    void abbruch_data()
    {
        QTest::addColumn<int>("nach");             // pupil after whose row Esc comes (0: before the first)
        QTest::addColumn<QList<int>>("antworten"); // answers from the cancel question on
        QTest::addColumn<int>("erledigt");
        QTest::newRow("erster, Ja") << 0 << QList<int>{MB::AntwortYes} << 0;
        QTest::newRow("mitten, Ja") << 2 << QList<int>{MB::AntwortYes} << 2;
        QTest::newRow("mitten, Nein") << 2 << QList<int>{MB::AntwortNo} << 5;
    }
    void abbruch()
    {
        QFETCH(int, nach);
        QFETCH(QList<int>, antworten);
        QFETCH(int, erledigt);
        TestDomaene d;
        anlegen(lauf::dreiKlassen());
        // The result window's cancel button (its own question answered Yes).
        d.meldungen.antworten =
            QList<int>{MB::AntwortYes, MB::AntwortYes, 1} + antworten + QList<int>{1, 1, MB::AntwortNo};
        if (nach == 0)
            QTimer::singleShot(0, [] { protokoll().cmdAbbruch->click(); });
        VersetzungBeobachterSetzen([nach](Versetzungspunkt p, int n) {
            if (p == Versetzungspunkt::ZeileGeschrieben && n == nach)
                QTimer::singleShot(0, [] { protokoll().cmdAbbruch->click(); });
        });
        VersetzungAusfuehren();
        QCOMPARE(d.meldungen.gezeigt.at(3).text,
                 QStringLiteral("Wollen Sie den Versetzungsvorgang abbrechen?"));
        QCOMPARE(d.meldungen.gezeigt.at(3).titel, QStringLiteral("Abbruch durch Benutzer"));
        QCOMPARE(protokoll().ListView1->topLevelItemCount(), erledigt);
        // Each planned pupil counted once: those behind the stop as not reached.
        const QString titel =
            erledigt == 5 ? QStringLiteral("Fertig! 5 User wurden versetzt...")
                          : QStringLiteral("Abbruch! Versetzung angehalten: %1 von 5 Usern bearbeitet, "
                                           "davon %1 versetzt, %2 nicht erreicht...")
                                .arg(erledigt)
                                .arg(5 - erledigt);
        QCOMPARE(protokoll().windowTitle(), titel);
        QVERIFY(laufLog().contains(QStringLiteral("Useranzahl: 5")));
        // The undo log is written after a cancel too; the pupils not reached keep "verplant".
        const QStringList r = rueckLog();
        QCOMPARE(
            int(std::count_if(r.begin(), r.end(), [](const QString& x) { return x.endsWith(u"|versetzt"); })),
            erledigt);
        QVERIFY(!Modul.AbbruchGewuenscht || erledigt != 5);
    }

    // A run killed after the 4th row, or inside the 5th pupil right after its
    // account moved: the undo log names exactly the pupils moved.
    void abgeschossen_data() { endpunkte(4, 5); }
    void abgeschossen()
    {
        QFETCH(QString, punkt);
        QFETCH(int, versetzt);
        QProcess kind;
        QVERIFY(kindLaufen(kind, {{QStringLiteral("KAV_VERSETZUNG_KIND"), punkt}}, 60000));
        const QString ordner =
            QString::fromLocal8Bit(kind.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        QVERIFY2(!ordner.isEmpty(), kind.readAllStandardError().constData());
        QCOMPARE(kind.exitCode(), 0);
        const QString pfad = ordner + QStringLiteral("Logs/Versetzung/Log_Versetzung.txt");
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Rueckgaengigdaten d = RueckgaengiglogLesen(f.readAll());
        f.close();
        QDir(ordner).removeRecursively();
        // Each record's last line counts: moved, or (the pupil the run was
        // in) its move journalled as begun before it was made.
        QStringList moved;
        for (qsizetype i = 0; i < d.eintraege.size(); ++i)
            if (d.eintraege.at(i).Status == PlanVersetzt || (d.journal.at(i).begonnen & VsVersetzt))
                moved << d.eintraege.at(i).Loginname;
        moved.sort();
        QStringList erwartet;
        for (int i = 1; i <= versetzt; ++i)
            erwartet << QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
        QCOMPARE(moved, erwartet);
    }

    // ------------------------------------------------------------ result window

    void fensterAbbruch_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
    }
    void fensterAbbruch()
    {
        QFETCH(int, antwort);
        TestDomaene d;
        Modul.AbbruchGewuenscht = false;
        frmProtokollVersetzung& p = protokoll();
        p.laufVorbereiten();
        d.meldungen.antworten = {antwort};
        p.cmdAbbruch->click();
        QStringList erwartet = {"36|Aktion abbrechen|Wollen Sie die Kopieraktion der Versetzung abbrechen?"};
        if (antwort == MB::AntwortYes)
            erwartet << "0||Abbruch erfolgt!";
        QCOMPARE(d.meldungen.abholen(), erwartet);
        QCOMPARE(Modul.AbbruchGewuenscht, antwort == MB::AntwortYes);
        QVERIFY(p.isVisible());
        // Esc neither asks nor cancels: only the cancel button does.
        Modul.AbbruchGewuenscht = false;
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!Modul.AbbruchGewuenscht);
        QVERIFY(d.meldungen.abholen().isEmpty());
        QVERIFY(p.isVisible());
        // A column click names the column, then sorts; the order flips.
        p.zeileHinzufuegen(QStringLiteral("a"), 3, {"x", "", "", "\\\\S\\b"});
        p.zeileHinzufuegen(QStringLiteral("b"), 3, {"x", "", "", "\\\\S\\a"});
        p.ListView1_ColumnClick(4);
        QCOMPARE(d.meldungen.abholen(), QStringList{"0||Home neu"});
        QCOMPARE(p.ListView1->topLevelItem(0)->text(0), QStringLiteral("a"));
        p.ListView1_ColumnClick(4);
        QCOMPARE(p.ListView1->topLevelItem(0)->text(0), QStringLiteral("b"));
        QVERIFY(!p.cmdSeriendruck->isVisible());
    }

    // Closing the result window during a run: the run goes on into a new,
    // hidden window; the main window is shown.
    void schliessenWaehrendLauf()
    {
        TestDomaene d;
        QWidget* haupt = vers::hauptfensterAnmelden();
        haupt->hide();
        anlegen(lauf::dreiKlassen());
        d.meldungen.antworten = durch();
        VersetzungBeobachterSetzen([](Versetzungspunkt p, int n) {
            if (p == Versetzungspunkt::ZeileGeschrieben && n == 2)
                protokoll().cmdSchliessen->click();
        });
        VersetzungAusfuehren();
        QVERIFY(haupt->isVisible());
        QVERIFY(!Modul.AbbruchGewuenscht);
        frmProtokollVersetzung& p = protokoll();
        QVERIFY(!p.isVisible());
        QCOMPARE(p.ListView1->topLevelItemCount(), 3);
        QCOMPARE(rueckLog().count(QStringLiteral("ben|versetzt")), 1);
    }

    void speichern_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("leer") << QStringLiteral("leer");
        QTest::newRow("über Datei, Ja") << QStringLiteral("ja");
        QTest::newRow("über Datei, Nein") << QStringLiteral("nein");
        QTest::newRow("abgebrochen") << QStringLiteral("abgebrochen");
        QTest::newRow("scheitert") << QStringLiteral("scheitert");
    }
    void speichern()
    {
        QFETCH(QString, fall);
        TestDomaene d;
        DateiDialogSkript dialoge;
        QDir().mkpath(d.ordner.datei(QStringLiteral("Protokoll")));
        frmProtokollVersetzung& p = protokoll();
        p.laufVorbereiten();
        if (fall != u"leer")
            p.zeileHinzufuegen(QStringLiteral("anna"), 3, {"5a -> 6a ", "OU=6a", "", "\\\\S\\h;x", "OK"});
        const QString datei = d.ordner.datei(QStringLiteral("Protokoll/liste.txt"));
        if (fall == u"ja" || fall == u"nein")
            d.ordner.schreiben(QStringLiteral("Protokoll/liste.txt"), "alt\r\n");
        dialoge.antworten = {fall == u"abgebrochen" ? QString()
                             : fall == u"scheitert" ? d.ordner.datei(QStringLiteral("fehlt/x/liste.txt"))
                                                    : datei};
        d.meldungen.antworten = {fall == u"nein" ? MB::AntwortNo : MB::AntwortYes, 1};
        p.cmdSpeichern->click();
        const QStringList m = d.meldungen.abholen();
        const QString kopf = VersetzungsProtokollSpalten().join(u';');
        if (fall == u"leer") {
            QCOMPARE(d.ordner.lesen(QStringLiteral("Protokoll/liste.txt")),
                     (kopf + QStringLiteral("\r\n")).toLatin1());
            QCOMPARE(m.size(), 1);
            QVERIFY(m.at(0).endsWith(QStringLiteral("\r\ngespeichert!")));
        } else if (fall == u"ja") {
            QCOMPARE(m.at(0), QStringLiteral("52|Datei überschreiben?|Vorhandene Datei überschreiben"));
            QCOMPARE(d.ordner.lesen(QStringLiteral("Protokoll/liste.txt")),
                     (kopf + QStringLiteral("\r\nanna;5a -> 6a ;OU=6a;;\"\\\\S\\h;x\";OK\r\n")).toLatin1());
        } else if (fall == u"nein") {
            QCOMPARE(m.size(), 1);
            QCOMPARE(d.ordner.lesen(QStringLiteral("Protokoll/liste.txt")), QByteArray("alt\r\n"));
        } else if (fall == u"abgebrochen") {
            QVERIFY(m.isEmpty());
        } else {
            QCOMPARE(m.size(), 1);
            QVERIFY(m.at(0).startsWith(QStringLiteral("16|Fehler!|Datei\r\n")));
            QVERIFY(m.at(0).endsWith(QStringLiteral("konnte nicht gespeichert werden!")));
        }
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return testsOderKind<TestVersetzungslauf>(argc, argv, kindLauf);
}

#include "tst_versetzungslauf.moc"
