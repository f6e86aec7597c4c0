// Undoing the last promotion on the embedded domain: a run and its undo give
// the accounts, OUs, descriptions, groups and account states back; the undo
// log's reading (numbered lines, 13 fields, damage, a torn last line); the
// messages without a log and with a header only; the cancel flag.
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;

namespace {

int uac(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Get(QStringLiteral("userAccountControl")).toInt();
}

QString ouVon(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Parent();
}

QByteArray zeile(const QStringList& f)
{
    return f.join(u';').toLatin1() + "\r\n";
}

QStringList datensatz(const QString& login, const QString& status, int felder = 14)
{
    QStringList f = {"LDAP://CN=" + login, login,          "V",    "N",          "5a", "6a", "", "", "", "",
                     "LDAP://OU=5a",       "LDAP://OU=6a", status, "Ohne Profil"};
    return f.mid(0, felder);
}

// The promotion of the folder school with home folders.
void mitHomesVersetzen(Ordnerschule& d)
{
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(true);
    f.txtHome->setText(vers::Homes);
    d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
    VersetzungAusfuehren();
}

} // namespace

class TestVersetzungRueckgaengig : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void init() { uhrSetzen(); }
    void cleanup()
    {
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("erwartet"); // login|status
        QTest::addColumn<int>("beschaedigt");
        QTest::addColumn<bool>("abgerissen");
        const QByteArray kopf = VersetzungsplanKopf.toLatin1() + "\r\n";
        QTest::newRow("nur Kopf") << kopf << QStringList{} << 0 << false;
        QTest::newRow("14 Felder") << kopf + zeile(datensatz("a", "versetzt")) +
                                          zeile(datensatz("b", "verplant"))
                                   << QStringList{"a|versetzt", "b|verplant"} << 0 << false;
        QTest::newRow("13 Felder") << kopf + zeile(datensatz("a", "versetzt", 13))
                                   << QStringList{"a|versetzt"} << 0 << false;
        QTest::newRow("12 Felder: beschädigt")
            << kopf + zeile(datensatz("a", "versetzt")) + zeile(datensatz("b", "versetzt", 12))
            << QStringList{} << 3 << false;
        // The run's numbered lines: a record's last line counts.
        QTest::newRow("nummeriert") << kopf + zeile(datensatz("a", "versetzt") << "1") +
                                           zeile(datensatz("a", "versetzt") << "1") +
                                           zeile(datensatz("b", "verplant") << "2") +
                                           zeile(datensatz("b", "versetzt") << "2")
                                    << QStringList{"a|versetzt", "b|versetzt"} << 0 << false;
        QTest::newRow("letzte Zeile abgerissen")
            << kopf + zeile(datensatz("a", "versetzt") << "1") + QByteArray("LDAP://CN=b;b;V;N;5a;6a;;")
            << QStringList{"a|versetzt"} << 0 << true;
    }
    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, erwartet);
        QFETCH(int, beschaedigt);
        QFETCH(bool, abgerissen);
        const Rueckgaengigdaten d = RueckgaengiglogLesen(inhalt);
        QStringList ist;
        for (const PlanEintrag& e : d.eintraege)
            ist << e.Loginname + u'|' + e.Status;
        QCOMPARE(ist, erwartet);
        QCOMPARE(d.beschaedigteZeile, beschaedigt);
        QCOMPARE(d.abgerissen, abgerissen);
    }

    // A run and its undo: accounts, OUs, descriptions, groups, account states.
    void laufUndRueckgaengig()
    {
        TestDomaene d;
        const Laufschule s = anlegen(lauf::dreiKlassen(), {"emil"});
        // ben was disabled by hand before the run.
        AdsObjekt ben = AdsBinden(UserADsPath(QStringLiteral("ben")));
        ben.Put(QStringLiteral("userAccountControl"), 514);
        ben.SetInfo();
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QVERIFY(uac(QStringLiteral("carl")) & 2);
        QVERIFY(!(uac(QStringLiteral("emil")) & 2));

        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        QVERIFY(BefehlsoperationAusfuehren(QStringLiteral("VersetzungRueckgaengig")));
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.at(0), QStringLiteral("36|Stornierung letze Versetzung|Wollen Sie die zuletzt ausgeführte "
                                         "Versetzung wieder rückgängig machen?"));
        QCOMPARE(m.at(1),
                 QStringLiteral("36|Rückgängig|Die bereit ausgeführte Versetzung von 5 Usern wirklich wieder "
                                "rückgängig machen?"));
        QCOMPARE(m.at(2), QStringLiteral("0||Gesamtzeit: 00:00:00\r\n5 User wurden rückversetzt!"));
        for (const Schueler& x : lauf::dreiKlassen())
            QCOMPARE(ouVon(x.login), LdapPfad(s.klassenAlt.value(x.klasseAlt)));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Get(QStringLiteral("department")).toString(),
                 QStringLiteral("5a"));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Get(QStringLiteral("description")).toString(),
                 QStringLiteral("6a <rückversetzt: 01.08.2025 07:45:12 von 6a in 5a>"));
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("Klasse6a")));
        // The leaver back and enabled; the one from AUS disabled again; ben stays disabled.
        QVERIFY(!(uac(QStringLiteral("carl")) & 2));
        QVERIFY(uac(QStringLiteral("emil")) & 2);
        QVERIFY(uac(QStringLiteral("ben")) & 2);
        frmProtokollVersetzung& p = Form<frmProtokollVersetzung>();
        QCOMPARE(p.ListView1->topLevelItemCount(), 5);
        QCOMPARE(p.windowTitle(), QStringLiteral("Fertig! 5 User zurückversetzt!"));
        QCOMPARE(p.ListView1->topLevelItem(0)->text(1), QStringLiteral("6a -> 5a "));
        QCOMPARE(p.ListView1->topLevelItem(0)->text(5), QStringLiteral("OK"));
        QVERIFY(laufLog().contains(QStringLiteral("User: anna erfolgreich zurückversetzt!")));
        QVERIFY(laufLog().contains(QStringLiteral("User: emil wurde deaktiviert (Klasse AUS)")));
        // The undo log stays for a second undo.
        QVERIFY(QFile::exists(VersetzungsLogPfad()));
    }

    // Leavers without the option to disable them: the run and its undo leave
    // every account state as it was, a leaver disabled by hand included.
    void ausOhneDeaktivieren()
    {
        TestDomaene d;
        QList<Schueler> p = lauf::dreiKlassen();
        p << Schueler{"gus", "5b", "AUS"};
        anlegen(p, {"emil", "gus"});
        Form<frmVersetzungSchritt02>().chkDeaktivieren->setChecked(false);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QMap<QString, int> vorher = {{"carl", 512}, {"gus", 514}, {"emil", 514}, {"anna", 512}};
        for (auto it = vorher.begin(); it != vorher.end(); ++it)
            QVERIFY2(uac(it.key()) == it.value(), qPrintable(it.key()));
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QCOMPARE(ouVon(QStringLiteral("gus")), AdsBinden(UserADsPath(QStringLiteral("carl"))).Parent());
        for (auto it = vorher.begin(); it != vorher.end(); ++it)
            QVERIFY2(uac(it.key()) == it.value(), qPrintable(it.key()));
        const QStringList log = laufLog();
        for (const QString& l : log)
            QVERIFY2(!l.contains(QStringLiteral("deaktiviert")) && !l.contains(QStringLiteral("aktiviert")),
                     qPrintable(l));
    }

    // A second undo after the first: no file lost, nothing changed twice.
    void zweitesRueckgaengig()
    {
        Ordnerschule d;
        mitHomesVersetzen(d);
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        AdsObjekt anna = AdsBinden(UserADsPath(QStringLiteral("anna")));
        const QStringList attribute = {"description", "department", "homeDirectory", "distinguishedName"};
        QStringList vorher;
        for (const QString& a : attribute)
            vorher << anna.Get(a).toString();
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));

        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        anna = AdsBinden(UserADsPath(QStringLiteral("anna")));
        QStringList nachher;
        for (const QString& a : attribute)
            nachher << anna.Get(a).toString();
        QCOMPARE(nachher, vorher);
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("Klasse6a")));
        for (const char* n : {"alt.txt", "neu.txt"})
            QVERIFY2(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\") + QLatin1String(n),
                                          kServer),
                     n);
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), kServer));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
    }

    // Home folder with its files back where it was, with share and path.
    void ordnerZurueck()
    {
        Ordnerschule d;
        mitHomesVersetzen(d);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna\\alt.txt")));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\anna$"));
        const QString homeAlt = PlanEintragLesen(1).HomeAlt;

        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), kServer));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
        // The run ran on the file server (its old place is a local folder
        // there) or reached it by a share: either way the share goes back.
        QVERIFY(!homeAlt.isEmpty());
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\anna$"));
    }

    // Without a share setting a local old place has no UNC path to write:
    // the folder goes back, share and path stay, and the log says so.
    void ordnerZurueckOhneFreigabe()
    {
        Ordnerschule d;
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.chkCreateHome->setChecked(true);
        f.txtHome->setText(vers::Homes);
        f.optNoShare->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString homeAlt = PlanEintragLesen(1).HomeAlt;
        QVERIFY(!homeAlt.startsWith(QLatin1String("\\\\")));
        const QString home = AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QVERIFY(laufLog().contains(
            QStringLiteral("FEHLER! Home: ") + homeAlt +
            QStringLiteral(" ist kein UNC-Pfad - Freigabe und Homepfad bleiben unverändert")));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(), home);
    }

    void keinLog()
    {
        TestDomaene d;
        d.meldungen.antworten = {MB::AntwortYes};
        VersetzungRueckgaengig();
        QCOMPARE(d.meldungen.abholen(),
                 QStringList(
                     {"36|Stornierung letze Versetzung|Wollen Sie die zuletzt ausgeführte Versetzung wieder "
                      "rückgängig machen?",
                      "0||Noch keine Versetzung vorhanden!"}));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokollVersetzung")));
    }

    void nurKopf()
    {
        TestDomaene d;
        d.ordner.schreiben(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"),
                           VersetzungsplanKopf.toLatin1() + "\r\n");
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.at(1),
                 QStringLiteral("36|Rückgängig|Die bereit ausgeführte Versetzung von  Usern wirklich wieder "
                                "rückgängig machen?"));
        QCOMPARE(m.at(2), QStringLiteral("0||Gesamtzeit: 00:00:00\r\n0 User wurden rückversetzt!"));
        QVERIFY(laufLog().contains(QStringLiteral("Useranzahl: 0")));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), 0);
    }

    // A damaged line: said, nothing changes.
    void beschaedigt()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QByteArray inhalt = d.ordner.lesen(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"));
        inhalt += "kaputt;zeile\r\n";
        d.ordner.schreiben(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"), inhalt);
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes};
        VersetzungRueckgaengig();
        QCOMPARE(
            d.meldungen.abholen().last(),
            QStringLiteral("16|Rückgängig|Das Versetzungslog ist beschädigt (Zeile 3)!\r\nEs wurde nichts "
                           "rückgängig gemacht."));
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenNeu["6a"]));
    }

    // OUAlt equal to OUNeu, a user deleted since the run, the flag set before.
    void sonderfaelle()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"dora", "5b", "5b"}});
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        // dora's OUs made equal in the log; ben deleted.
        QList<PlanEintrag> p = VersetzungsplanLesen(VersetzungsLogPfad());
        p[2].OUNeu = p[2].OUAlt;
        VersetzungsplanSchreiben(VersetzungsLogPfad(), p);
        AdsBinden(LdapPfad(s.klassenNeu["6a"])).Delete(QStringLiteral("user"), QStringLiteral("CN=ben"));
        Modul.AbbruchGewuenscht = true;
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortNo, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.at(2),
                 QStringLiteral("36|Abbruch durch Benutzer|Wollen Sie den Versetzungsvorgang abbrechen?"));
        QVERIFY(!Modul.AbbruchGewuenscht);
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenAlt["5a"]));
        const QStringList log = laufLog();
        QVERIFY(log.contains(QStringLiteral("Versetzung unnötig! User: dora nicht zurückversetzt!  ")));
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("FEHLER! User: ben nicht zurückversetzt!  "));
        }));
        QTreeWidget* l = Form<frmProtokollVersetzung>().ListView1;
        QCOMPARE(l->topLevelItemCount(), 2);
        QCOMPARE(l->topLevelItem(1)->text(5), QStringLiteral("Fehler bei der Rückversetzung!"));
        QVERIFY(log.contains(QStringLiteral("Useranzahl: 3")));
    }
};

QTEST_MAIN(TestVersetzungRueckgaengig)
#include "tst_versetzungrueckgaengig.moc"
