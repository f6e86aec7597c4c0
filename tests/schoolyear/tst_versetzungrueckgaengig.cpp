// Undoing the last promotion on the embedded domain: a run and its undo give
// the accounts, OUs, descriptions, groups and account states back; the undo
// log's reading (numbered lines, 13 fields, damage, a torn last line); the
// messages without a log and with a header only; the cancel flag.
#include "hlp_laufakte.h"
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "directory/verschieben.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"
#include "support/adslesefehler.h"
#include "support/adslesezaehler.h"
#include "support/adssuchfehler.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"
#include "support/schlussmeldung.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <utility>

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

const QString kLog = QStringLiteral("Logs/Versetzung/Log_Versetzung.txt");

// The journal as text, changed by `aendern`, written back.
void journalAendern(TestDomaene& d, const std::function<void(QString&)>& aendern)
{
    QString text = AnsiDekodieren(d.ordner.lesen(kLog));
    aendern(text);
    d.ordner.schreiben(kLog, AnsiKodieren(text));
    QCOMPARE(akteFuerVersetzung(), QString());
}

// The journal rewritten in the older format (the 14 plan columns only).
void aelteresFormat()
{
    QList<PlanEintrag> p;
    for (const PlanEintrag& e : VersetzungsplanLesen(VersetzungsLogPfad()))
        if (e.Status != VersetzungslaufStatus)
            p << e;
    VersetzungsplanSchreiben(VersetzungsLogPfad(), p);
    QCOMPARE(akteFuerVersetzung(), QString());
}

// Icon and message of the row of `login` in the result window (-1 when none).
std::pair<int, QString> zeileVon(const QString& login)
{
    QTreeWidget* l = Form<frmProtokollVersetzung>().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return {l->topLevelItem(i)->data(0, Qt::UserRole).toInt(), l->topLevelItem(i)->text(5)};
    return {-1, QString()};
}

// What an undo could change of an account.
QStringList kontostand(const QString& login)
{
    AdsObjekt u = AdsBinden(UserADsPath(login));
    QStringList t;
    for (const char* a : {"distinguishedName", "homeDirectory", "homeDrive", "profilePath",
                          "userAccountControl", "description", "department"})
        t << u.Get(QLatin1String(a)).toString();
    QStringList gruppen = u.Get(QStringLiteral("memberOf")).toStringList();
    gruppen.sort();
    t << gruppen.join(u'|');
    return t;
}

void rueckgaengig(TestDomaene& d)
{
    d.meldungen.abholen();
    d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
    VersetzungRueckgaengig();
}

// Pupils of 5a with class groups by the promotion window's prefix lg_ (the
// configuration names none): each a member of lg_5a in the users' container.
Laufschule lgSchule(const QList<Schueler>& schueler)
{
    const Laufschule s = anlegen(schueler);
    for (int n = 140; n <= 145; ++n)
        Modul.Konfiguration[n].clear();
    Form<frmVersetzungSchritt02>().opt_lg->setChecked(true);
    gruppeAnlegen(s.users, QStringLiteral("lg_5a"));
    for (const Schueler& p : schueler)
        GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=lg_5a,") + s.users)).Add(UserADsPath(p.login)));
    return s;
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
        // A lone CR ends a line here as in every reader of these files.
        QTest::newRow("einzelnes CR")
            << kopf + "x\r" + zeile(datensatz("a", "versetzt") << "1") << QStringList{} << 2 << false;
        // A quoted value may hold ";"; a quote that never closes is text.
        QTest::newRow("Anführung") << kopf + "LDAP://CN=a;\"a;b\";V;N;5a;6a;;;;;o1;o2;versetzt;;1\r\n" +
                                          "LDAP://CN=b;\"b;V;N;5a;6a;;;;;o1;o2;versetzt;;2\r\n" +
                                          zeile(datensatz("c", "versetzt") << "3")
                                   << QStringList{"a;b|versetzt", "\"b|versetzt", "c|versetzt"} << 0 << false;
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
        GELINGT(ben.SetInfo());
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        // At each closing message the result window shows the end: columns
        // that fit, after the undo also the bar full.
        auto gesamtzeit = [](const QString& t) { return t.startsWith(QStringLiteral("Gesamtzeit: ")); };
        auto fenster = [] { return FensterRegister::finden(QStringLiteral("frmProtokollVersetzung")); };
        {
            SchlussmeldungBeobachter lauf(gesamtzeit, fenster);
            VersetzungAusfuehren();
            QVERIFY(lauf.gesehen);
            QVERIFY2(lauf.abgeschnitten.isEmpty(), qPrintable(lauf.abgeschnitten.join(u'\n')));
        }
        QVERIFY(uac(QStringLiteral("carl")) & 2);
        QVERIFY(!(uac(QStringLiteral("emil")) & 2));

        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        SchlussmeldungBeobachter schluss(gesamtzeit, fenster);
        QVERIFY(BefehlsoperationAusfuehren(QStringLiteral("VersetzungRueckgaengig")));
        QVERIFY(schluss.gesehen);
        QCOMPARE(schluss.titel, QStringLiteral("Fertig! 5 User zurückversetzt!"));
        QVERIFY(schluss.maximum > 0);
        QCOMPARE(schluss.wert, schluss.maximum);
        QVERIFY2(schluss.abgeschnitten.isEmpty(), qPrintable(schluss.abgeschnitten.join(u'\n')));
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
                 QStringLiteral("5a <rückversetzt: 01.08.2025 07:45:12 von 6a in 5a>"));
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

    // A promotion made again: an account already in its class says so in
    // an OK row when its folders are where the first run left them; when its
    // home stayed at the old place the run made again tries the move once
    // more (it continues the first run), a counted error row while the move
    // still cannot be made. The undo takes all of it back.
    void zweimalVersetzt_data()
    {
        QTest::addColumn<bool>("homeBleibt");
        QTest::newRow("sauber") << false;
        QTest::newRow("Home blieb") << true;
    }
    void zweimalVersetzt()
    {
        QFETCH(bool, homeBleibt);
        Ordnerschule d;
        const QString vorher = AdsBinden(UserADsPath(QStringLiteral("anna"))).Parent();
        if (homeBleibt) {
            // A file in the new folder's place: the first run cannot move the home.
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
            GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), "x", kServer));
        }
        mitHomesVersetzen(d);
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, homeBleibt ? 2 : 3);
        Form<frmProtokollVersetzung>().ListView1->clear();
        mitHomesVersetzen(d);
        const auto [bild, text] = zeileVon(QStringLiteral("anna"));
        auto* fehler = Form<frmProtokollVersetzung>().findChild<QLabel*>(QStringLiteral("lblFehler"));
        QVERIFY(fehler);
        if (homeBleibt) {
            QCOMPARE(bild, 2);
            QVERIFY2(text.contains(QStringLiteral("Home: \\\\DC01\\Schule\\Homes\\6a\\anna nicht verschoben")),
                     qPrintable(text));
            QVERIFY2(fehler->text().startsWith(u'1'), qPrintable(fehler->text()));
        } else {
            QCOMPARE(bild, 3);
            QCOMPARE(text, QStringLiteral("Konto bereits in 6a - nicht erneut versetzt"));
            QVERIFY2(fehler->text().startsWith(u'0'), qPrintable(fehler->text()));
        }
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        AdsObjekt anna = AdsBinden(UserADsPath(QStringLiteral("anna")));
        QCOMPARE(anna.Parent(), vorher);
        QCOMPARE(anna.HomeDirectory(), QStringLiteral("\\\\DC01\\anna$"));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
    }

    // A second undo after the first: said to be done already; no file lost,
    // nothing changed twice.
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
        Form<frmProtokollVersetzung>().ListView1->clear();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        // Said as such, with no question, no rows and no errors.
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(1), QStringLiteral("64|Rückgängig|Die zuletzt ausgeführte Versetzung wurde bereits "
                                         "rückgängig gemacht!\r\nEs wurde nichts geändert."));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), 0);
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
        // The class folder the run made is empty again: gone.
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
        // The run ran on the file server (its old place is a local folder
        // there) or reached it by a share: either way the share goes back.
        QVERIFY(!homeAlt.isEmpty());
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\anna$"));
    }

    // The old place of anna's home is there again (empty, made by hand):
    // the undo asks whether the run's place still holds the home. A server
    // that does not answer for the run's place or for the old one proves no
    // earlier move back: the home stays, the row names the folder with the
    // reason. Its twin, the run's place really empty of it: moved back
    // before, as now.
    void homeBereitsZurueck_data()
    {
        QTest::addColumn<QString>("stumm"); // the folder the server does not answer for
        QTest::newRow("Server antwortet nicht") << QStringLiteral("Homes\\6a\\anna");
        QTest::newRow("alter Ort antwortet nicht") << QStringLiteral("Homes\\5a\\anna");
        QTest::newRow("Ordner weg") << QString();
    }
    void homeBereitsZurueck()
    {
        QFETCH(QString, stumm);
        const bool keineAntwort = !stumm.isEmpty();
        Ordnerschule d;
        mitHomesVersetzen(d);
        const QString neu = QStringLiteral("D:\\Schule\\Homes\\6a\\anna");
        QVERIFY(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a\\anna"), kServer).ok());
        if (!keineAntwort)
            GELINGT(d.fs->ordnerLoeschen(neu, kServer, true));
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (keineAntwort)
                server.emplace(*d.fs, QStringList{u'\\' + stumm});
            VersetzungRueckgaengig();
        }
        const auto [bild, text] = zeileVon(QStringLiteral("anna"));
        if (keineAntwort) {
            QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral("\\alt.txt"), kServer));
            QCOMPARE(bild, 2);
            QVERIFY2(text.contains(stumm + QStringLiteral(" nicht prüfbar - Server antwortet nicht")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("bereits")), qPrintable(text));
        } else {
            QVERIFY2(!text.contains(QStringLiteral("Home")), qPrintable(text));
        }
    }

    // A first undo that left only the class folder Homes\6a (its server
    // did not answer), which holds a file put there by hand since: a second
    // undo finds every pupil back with its folders, says so and changes
    // nothing. While the server does not answer whether the run's place of
    // anna's home is gone, or does not list the class folder, the run is
    // not known to be undone: the undo is offered again and names the
    // folder with the reason.
    void zweitesRueckgaengigOhneAntwort_data()
    {
        QTest::addColumn<QString>("stumm"); // the folder the server does not answer for
        QTest::addColumn<bool>("liste");    // only its listing fails
        QTest::addColumn<QString>("genannt");
        QTest::newRow("Server antwortet") << QString() << false << QString();
        QTest::newRow("Home antwortet nicht")
            << QStringLiteral("Homes\\6a\\anna") << false
            << QStringLiteral("Homes\\6a\\anna nicht prüfbar - Server antwortet nicht");
        QTest::newRow("Klassenordner nicht lesbar")
            << QStringLiteral("Homes\\6a") << true
            << QStringLiteral("Homes\\6a nicht gelöscht - nicht lesbar: Server antwortet nicht");
    }
    void zweitesRueckgaengigOhneAntwort()
    {
        QFETCH(QString, stumm);
        QFETCH(bool, liste);
        QFETCH(QString, genannt);
        Ordnerschule d;
        mitHomesVersetzen(d);
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        {
            OrdnerpruefungsfehlerAktiv server(*d.fs, {QStringLiteral("\\Homes\\6a")});
            VersetzungRueckgaengig();
        }
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 3);
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\notiz.txt"), "n", kServer));
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            const QStringList ende{u'\\' + stumm};
            if (!stumm.isEmpty())
                server.emplace(*d.fs, liste ? QStringList() : ende, liste ? ende : QStringList());
            VersetzungRueckgaengig();
        }
        const QString m = d.meldungen.abholen().join(u'\n');
        QVERIFY2(m.contains(QStringLiteral("bereits rückgängig gemacht")) == stumm.isEmpty(), qPrintable(m));
        if (!stumm.isEmpty()) {
            const auto [bild, text] = zeileVon(QStringLiteral("anna"));
            QVERIFY2((m + text).contains(genannt), qPrintable(m + u'\n' + text));
            QCOMPARE(bild, liste ? 3 : 2);
        }
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\notiz.txt"), kServer));
    }

    // Without a share setting: the folder goes back, and the old share and
    // the exact old home path come back with it (the run journalled them).
    void ordnerZurueckOhneFreigabe()
    {
        Ordnerschule d;
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.chkCreateHome->setChecked(true);
        f.txtHome->setText(vers::Homes);
        f.optNoShare->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna"));
        QVERIFY(!d.fs->freigabe(kServer, QStringLiteral("anna$")));
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\anna$"));
        QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1), QList<int>{3});
    }

    // The undo moves the account back by the identity it read with it: the
    // account is read once, not again for the move's check after a lost reply.
    void kontoZurueckEinmalGelesen()
    {
        Ordnerschule d;
        PlanEintrag e = d.eintrag();
        QCOMPARE(UserVerschieben(e.OUNeu, e.ADsPath, QStringLiteral("CN=anna")), QStringLiteral("OK"));
        e.ADsPath = UserADsPath(QStringLiteral("anna"));
        auto zaehler = std::make_unique<AdsLesezaehler>(AdsPfadZerlegen(e.ADsPath).dn);
        AdsLesezaehler* z = zaehler.get();
        AdsBackendSetzen(std::move(zaehler));
        KontoZurueckArt art;
        art.pfadAusZiel = true;
        art.attribute = false;
        art.gruppe = false;
        Schuelerbericht b;
        b.log = [](const QString&) {};
        b.info = [](const QString&) {};
        QCOMPARE(SchuelerKontoZurueck(e, art, b), QStringLiteral("OK"));
        const int gelesen = z->gelesen;
        AdsBackendSetzen(nullptr);
        QCOMPARE(gelesen, 1);
        QCOMPARE(AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(UserADsPath(QStringLiteral("anna"))).dn)),
                 AdsDnSchluessel(AdsPfadZerlegen(e.OUAlt).dn));
    }

    // A home whose folder cannot go back (held open) keeps the share and
    // the path the run gave it, which still serve the data; the failure
    // counts and shows. On the file server and on a workstation, with the
    // home share and without one.
    void homeBleibtBeiFehler_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<int>("freigabe"); // VersetzungEinstellungen::Freigabe
        QTest::newRow("Dateiserver, versteckt")
            << "DC01" << int(VersetzungEinstellungen::Freigabe::Versteckt);
        QTest::newRow("Arbeitsplatz, versteckt")
            << "ADMIN-PC" << int(VersetzungEinstellungen::Freigabe::Versteckt);
        QTest::newRow("Arbeitsplatz, ohne") << "ADMIN-PC" << int(VersetzungEinstellungen::Freigabe::Ohne);
    }
    void homeBleibtBeiFehler()
    {
        QFETCH(QString, rechner);
        QFETCH(int, freigabe);
        Ordnerschule d;
        d.fs->lokalerRechnerSetzen(rechner);
        VersetzungEinstellungen s;
        s.home = vers::Homes;
        s.homesStrukturieren = true;
        s.homeFreigabe = VersetzungEinstellungen::Freigabe(freigabe);
        PlanEintrag e = d.eintrag();
        QStringList zeilen;
        Schuelerbericht b;
        b.log = [&zeilen](const QString& t) { zeilen << t; };
        b.info = [](const QString&) {};
        SchuelerHomeVersetzen(e, s, b);
        QVERIFY2(b.fehler == 0, qPrintable(zeilen.join(u'\n')));
        const QString pfad = AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory();
        const QString neu = QStringLiteral("D:\\Schule\\Homes\\6a\\anna");
        QVERIFY(d.fs->sperren(neu, true, kServer).ok());
        SchuelerHomeRueckschritt(e, VersetzungAltzeileJournal(e, s), b);
        QVERIFY(d.fs->sperren(neu, false, kServer).ok());
        QCOMPARE(b.fehler, 1);
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(), pfad);
        QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral("\\alt.txt"), kServer));
        const auto f = d.fs->freigabe(kServer, QStringLiteral("anna$"));
        if (s.homeFreigabe == VersetzungEinstellungen::Freigabe::Ohne)
            QVERIFY(!f);
        else
            QCOMPARE(f ? f->pfad : QString(), neu);
        QVERIFY2(
            zeilen.contains(QStringLiteral("FEHLER! Home: anna - Freigabe und Homepfad bleiben unverändert")),
            qPrintable(zeilen.join(u'\n')));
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
        QCOMPARE(lauf::akteFuerVersetzung(), QString());
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.at(1),
                 QStringLiteral("36|Rückgängig|Die bereit ausgeführte Versetzung von 0 Usern wirklich wieder "
                                "rückgängig machen?"));
        QCOMPARE(m.at(2), QStringLiteral("0||Gesamtzeit: 00:00:00\r\n0 User wurden rückversetzt!"));
        QVERIFY(laufLog().contains(QStringLiteral("Useranzahl: 0")));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), 0);
    }

    // A damaged line: said, nothing changes (line 4: the header, the
    // pupil's line and the run's own line come first).
    void beschaedigt()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QByteArray inhalt = d.ordner.lesen(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"));
        inhalt += "kaputt;zeile\r\n";
        d.ordner.schreiben(QStringLiteral("Logs/Versetzung/Log_Versetzung.txt"), inhalt);
        QCOMPARE(lauf::akteNachziehen(Laufart::Versetzung, VersetzungsLogPfad()), QString());
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes};
        VersetzungRueckgaengig();
        QCOMPARE(
            d.meldungen.abholen().last(),
            QStringLiteral("16|Rückgängig|Das Versetzungslog ist beschädigt (Zeile 4)!\r\nEs wurde nichts "
                           "rückgängig gemacht."));
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenNeu["6a"]));
    }

    // Class groups by the window's prefix (the configuration names none):
    // the run makes the missing new group and swaps the pupils, the undo
    // swaps them back and removes the group it made, now empty. Its
    // deletion failing before it acts leaves it, a counted error; failing
    // after it acted (the reply lost) is a deletion all the same. A group
    // whose read or search fails (not "no such object") may be there: it
    // stays, named with the reason and counted, never passed over.
    void klassengruppenZurueck_data()
    {
        QTest::addColumn<int>("form");      // -1: no fault, else Fehlereinspeisung::Form
        QTest::addColumn<bool>("unlesbar"); // the group cannot be read (after the failed delete)
        // ... as its searches fail: 1 by its GUID (the pupils' steps), 2 by
        // its name (the group the run made; the pupils' group steps are then
        // refused whole, as the group cannot be proven unprotected)
        QTest::addColumn<int>("suchfehler");
        QTest::newRow("kein Fehler") << -1 << false << 0;
        QTest::newRow("Gruppe bleibt") << int(Fehlereinspeisung::Form::Vorher) << false << 0;
        QTest::newRow("Gruppe schon weg") << int(Fehlereinspeisung::Form::Nachher) << false << 0;
        QTest::newRow("Gruppe bleibt, nicht lesbar") << int(Fehlereinspeisung::Form::Vorher) << true << 0;
        QTest::newRow("Gruppe nicht lesbar") << -1 << true << 0;
        QTest::newRow("Gruppe nach GUID nicht suchbar") << -1 << true << 1;
        QTest::newRow("Gruppe nach Namen nicht suchbar") << -1 << true << 2;
    }
    void klassengruppenZurueck()
    {
        QFETCH(int, form);
        QFETCH(bool, unlesbar);
        QFETCH(int, suchfehler);
        const bool bleibt = form == int(Fehlereinspeisung::Form::Vorher) || unlesbar;
        // The call of lg_6a's deletion, found by an undo without a fault.
        int n = 0;
        for (const bool probe : form >= 0 ? QList<bool>{true, false} : QList<bool>{false}) {
            TestDomaene d;
            const Laufschule s =
                lgSchule({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"carl", "5a", "5a"}});
            d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
            VersetzungAusfuehren();
            for (const char* l : {"anna", "ben"}) {
                QVERIFY(mitglied(QLatin1String(l), QStringLiteral("lg_6a")));
                QVERIFY(!mitglied(QLatin1String(l), QStringLiteral("lg_5a")));
            }
            QVERIFY(mitglied(QStringLiteral("carl"), QStringLiteral("lg_5a")));

            const QString loeschen = QStringLiteral("loeschen CN=lg_6a,") + s.users;
            Fehlereinspeisung::setzen(probe ? 0 : n, Fehlereinspeisung::Art::ZugriffVerweigert,
                                      Fehlereinspeisung::Form(qMax(form, 0)));
            if (suchfehler > 0)
                AdsBackendSetzen(std::make_unique<AdsSuchfehler>(QStringList{
                    suchfehler == 2 ? QStringLiteral("sAMAccountName=lg_6a)")
                                    : AdsSuchfehler::guidFilter(RueckgaengigGuid(FindGroup("lg_6a")))}));
            else if (unlesbar && !probe)
                AdsBackendSetzen(std::make_unique<AdsLesefehler>(
                    form >= 0 ? QString() : QStringLiteral("CN=lg_6a,") + s.users));
            rueckgaengig(d);
            if (unlesbar)
                AdsBackendSetzen(nullptr);
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            const QString ausgeloest = Fehlereinspeisung::ausgeloest();
            Fehlereinspeisung::aus();
            if (probe) {
                n = int(aufrufe.indexOf(loeschen)) + 1;
                QVERIFY2(n > 0, qPrintable(aufrufe.join(u'\n')));
                cleanup();
                continue;
            }
            QCOMPARE(ausgeloest, form >= 0 ? loeschen : QString());
            for (const char* l : {"anna", "ben", "carl"})
                QCOMPARE(mitglied(QLatin1String(l), QStringLiteral("lg_5a")), suchfehler != 2 || l[0] == 'c');
            QCOMPARE(FindGroup(QStringLiteral("lg_6a")) != GruppeNichtGefunden, bleibt);
            // The pupils' rows are their own (anna and ben cannot be taken out
            // of a group that cannot be read, and say so); the closing message
            // counts and names the group.
            const bool zeilenfehler = unlesbar && form < 0;
            QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1),
                     QList<int>({zeilenfehler ? 2 : 3, zeilenfehler ? 2 : 3, 3}));
            // Each names the group with the reason.
            if (zeilenfehler)
                for (int i = 0; i < 2; ++i) {
                    const QString z = Form<frmProtokollVersetzung>().ListView1->topLevelItem(i)->text(5);
                    QVERIFY2(z.contains(suchfehler == 2
                                            ? QStringLiteral("lg_6a: Gruppe kann nicht geprüft werden")
                                            : QStringLiteral("lg_6a nicht lesbar")),
                             qPrintable(z));
                }
            // Found by its name, still holding its pupils, it stays unnamed.
            const bool genannt = bleibt && suchfehler != 1;
            const QString schluss = d.meldungen.abholen().join(u'\n');
            QVERIFY2(schluss.contains(QStringLiteral("1 weitere Fehler")) == genannt &&
                         schluss.contains(QStringLiteral("lg_6a nicht ") +
                                          (form >= 0 ? QStringLiteral("gelöscht")
                                                     : QStringLiteral("zurückgenommen - nicht lesbar"))) ==
                             genannt,
                     qPrintable(schluss));
        }
    }

    // The run ends right after the directory made the class group lg_6a
    // (journalled by its place before it was made): the undo removes it,
    // made since the run's start and empty, and gives the memberships back.
    void klassengruppeEndeNachAnlegen()
    {
        TestDomaene d;
        lgSchule({{"anna", "5a", "6a"}});
        const QStringList vorher = kontostand(QStringLiteral("anna"));
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        QVERIFY(beendetNachAnlegen(QStringLiteral("CN=lg_6a,"), [] { VersetzungAusfuehren(); }));
        QVERIFY(FindGroup(QStringLiteral("lg_6a")) != GruppeNichtGefunden);
        rueckgaengig(d);
        QCOMPARE(FindGroup(QStringLiteral("lg_6a")), GruppeNichtGefunden);
        QCOMPARE(kontostand(QStringLiteral("anna")), vorher);
    }

    // A hand-edited journal: the old class group named as a protected group
    // or another class's, the share made named as another's. Nothing of it
    // is done; the pupil's row shows the error.
    void feindlichesJournal_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("nach");
        QTest::newRow("Domänen-Admins") << "gruppealt=lg_5a"
                                        << "gruppealt=Domänen-Admins";
        QTest::newRow("Domain Admins") << "gruppealt=lg_5a"
                                       << "gruppealt=Domain Admins";
        QTest::newRow("andere Klasse") << "gruppealt=lg_5a"
                                       << "gruppealt=lg_7c";
    }
    void feindlichesJournal()
    {
        QFETCH(QString, von);
        QFETCH(QString, nach);
        TestDomaene d;
        const Laufschule s = lgSchule({{"anna", "5a", "6a"}});
        gruppeAnlegen(s.users, QStringLiteral("lg_7c"));
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString log = QStringLiteral("Logs/Versetzung/Log_Versetzung.txt");
        QString text = AnsiDekodieren(d.ordner.lesen(log));
        QVERIFY2(text.contains(von), qPrintable(text));
        text.replace(von, nach);
        d.ordner.schreiben(log, AnsiKodieren(text));
        QCOMPARE(lauf::akteNachziehen(Laufart::Versetzung, VersetzungsLogPfad()), QString());

        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("Domänen-Admins")));
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("lg_7c")));
        QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1), QList<int>({2}));
    }

    // The share step of a hand-edited journal naming another share: the
    // teachers' share and its folder stay.
    void fremdeFreigabeBleibt()
    {
        Ordnerschule d;
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Lehrer"), kServer));
        GELINGT(d.fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));
        mitHomesVersetzen(d);
        const QString log = QStringLiteral("Logs/Versetzung/Log_Versetzung.txt");
        QString text = AnsiDekodieren(d.ordner.lesen(log));
        const QString von = QStringLiteral("freigabe=\\\\DC01\\anna$");
        QVERIFY2(text.contains(von), qPrintable(text));
        text.replace(von, QStringLiteral("freigabe=\\\\DC01\\Lehrer"));
        d.ordner.schreiben(log, AnsiKodieren(text));
        QCOMPARE(lauf::akteNachziehen(Laufart::Versetzung, VersetzungsLogPfad()), QString());

        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(d.fs->freigabe(kServer, QStringLiteral("Lehrer")).has_value());
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Lehrer"), kServer));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
    }

    // The undo takes back only the account states the run changed: a pupil
    // back from AUS whose account was enabled already stays enabled.
    void kontostatusNurWasDerLaufTat()
    {
        TestDomaene d;
        anlegen({{"emil", "AUS", "6b"}, {"fred", "AUS", "6b"}, {"carl", "5b", "AUS"}}, {"emil"});
        Form<frmVersetzungSchritt02>().chkDeaktivieren->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(uac(QStringLiteral("fred")), 512);
        QVERIFY(uac(QStringLiteral("carl")) & 2);
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QCOMPARE(uac(QStringLiteral("fred")), 512);
        QCOMPARE(uac(QStringLiteral("emil")), 514);
        QCOMPARE(uac(QStringLiteral("carl")), 512);
    }

    // A leaver who stays one stays disabled through the run and its undo, and
    // a leaver disabled by hand before the run is not enabled by the undo.
    void ausBleibtDeaktiviert()
    {
        TestDomaene d;
        anlegen({{"gus", "AUS", "AUS"}, {"hans", "5b", "AUS"}}, {"gus", "hans"});
        Form<frmVersetzungSchritt02>().chkDeaktivieren->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(uac(QStringLiteral("gus")), 514);
        QCOMPARE(uac(QStringLiteral("hans")), 514);
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QCOMPARE(uac(QStringLiteral("gus")), 514);
        QCOMPARE(uac(QStringLiteral("hans")), 514);
    }

    // The description and department the account had come back, with the
    // undo's note; without them the restored class.
    void beschreibungZurueck()
    {
        TestDomaene d;
        anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}});
        AdsObjekt anna = AdsBinden(UserADsPath(QStringLiteral("anna")));
        const QString alt = QStringLiteral("5a <versetzt: 01.08.2024 07:00:00 von 4a in 5a>; Kurs \"Chor\"");
        anna.Put(QStringLiteral("description"), alt);
        anna.Put(QStringLiteral("department"), QStringLiteral("Stufe 5"));
        QVERIFY(anna.SetInfo());
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QString notiz = QStringLiteral(" <rückversetzt: 01.08.2025 07:45:12 von 6a in 5a>");
        anna = AdsBinden(UserADsPath(QStringLiteral("anna")));
        QCOMPARE(anna.Get(QStringLiteral("description")).toString(), alt + notiz);
        QCOMPARE(anna.Get(QStringLiteral("department")).toString(), QStringLiteral("Stufe 5"));
        AdsObjekt ben = AdsBinden(UserADsPath(QStringLiteral("ben")));
        QCOMPARE(ben.Get(QStringLiteral("description")).toString(), QStringLiteral("5a") + notiz);
        QCOMPARE(ben.Get(QStringLiteral("department")).toString(), QStringLiteral("5a"));
    }

    // Homes and profiles of two pupils into two new class folders, with
    // version folders the old profiles did not have: after the undo the
    // folders are as before (the class folders and the empty version folders
    // the run made are gone). A server that does not answer whether the
    // class folder Homes\6b is there: it stays, named with the reason and
    // counted, never taken for gone. So does anna's version folder .V5 the
    // run made, and her row names it: not all of her folders went back.
    void ordnerDesLaufsWeg_data()
    {
        QTest::addColumn<QString>("stumm"); // the folder the server does not answer for
        QTest::newRow("ganz") << QString();
        QTest::newRow("Homes\\6b antwortet nicht") << QStringLiteral("Homes\\6b");
        QTest::newRow("anna.V5 antwortet nicht") << QStringLiteral("Profile\\6a\\anna.V5");
    }
    void ordnerDesLaufsWeg()
    {
        QFETCH(QString, stumm);
        const bool keineAntwort = !stumm.isEmpty();
        TestDomaene d;
        vers::dateiserverAnlegen(d);
        anlegen({{"anna", "5a", "6a"}, {"ben", "5b", "6b"}});
        for (const auto& [login, klasse] : {std::pair("anna", "5a"), std::pair("ben", "5b")}) {
            const QString home = QStringLiteral("D:\\Schule\\Homes\\%1\\%2").arg(klasse, login);
            const QString profil = QStringLiteral("D:\\Schule\\Profile\\%1\\%2").arg(klasse, login);
            for (const QString& o : {home.section(u'\\', 0, -2), home, profil.section(u'\\', 0, -2), profil,
                                     profil + QStringLiteral(".V2")})
                QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
            GELINGT(d.fs->dateiSchreiben(home + QStringLiteral("\\a.txt"), "a", kServer));
            GELINGT(d.fs->dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), "p", kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QLatin1String(login) + u'$', home, {}, -1, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(QLatin1String(login)));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + QLatin1String(login) + u'$');
            u.setProfile(vers::Profile + QLatin1String(klasse) + u'\\' + QLatin1String(login));
            QVERIFY(u.SetInfo());
        }
        std::function<void(const QString&, QStringList&)> baum = [&](const QString& o, QStringList& t) {
            for (const DateiEintrag& e : d.fs->auflisten(o, kServer)) {
                t << o + u'\\' + e.name;
                if (e.ordner)
                    baum(o + u'\\' + e.name, t);
            }
        };
        QStringList vorher;
        baum(QStringLiteral("D:\\Schule"), vorher);
        homesUndProfile().chkV5->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        for (const char* o : {"D:\\Schule\\Homes\\6b\\ben\\a.txt", "D:\\Schule\\Profile\\6a\\anna.V5"})
            QVERIFY2(d.fs->ordnerExistiert(QLatin1String(o), kServer) ||
                         d.fs->dateiExistiert(QLatin1String(o), kServer),
                     o);
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (keineAntwort)
                server.emplace(*d.fs, QStringList{u'\\' + stumm});
            VersetzungRueckgaengig();
        }
        QStringList nachher;
        baum(QStringLiteral("D:\\Schule"), nachher);
        if (keineAntwort) {
            QVERIFY(nachher.removeOne(QStringLiteral("D:\\Schule\\") + stumm));
            const QString schluss = d.meldungen.abholen().join(u'\n');
            QVERIFY2(schluss.contains(stumm + QStringLiteral(" nicht gelöscht - Server antwortet nicht")),
                     qPrintable(schluss));
        }
        // The class folder holding it stays with it.
        const bool version = stumm.endsWith(QLatin1String(".V5"));
        if (version)
            QVERIFY(nachher.removeOne(QStringLiteral("D:\\Schule\\Profile\\6a")));
        const auto [bild, text] = zeileVon(QStringLiteral("anna"));
        QCOMPARE(bild, version ? 2 : 3);
        QVERIFY2(text.contains(stumm + QStringLiteral(" nicht gelöscht - Server antwortet nicht")) == version,
                 qPrintable(text));
        QCOMPARE(nachher, vorher);
    }

    // Class OUs the planning window made before the run (minutes before, as
    // an administrator plans and then starts) go with the undo; one made
    // days before the run is not the run's and stays. One whose read fails
    // at the undo (not "no such object") stays too, named and counted.
    void geplanteOUsVorDemLauf_data()
    {
        QTest::addColumn<bool>("unlesbar");
        QTest::newRow("lesbar") << false;
        QTest::newRow("nicht lesbar") << true;
    }
    void geplanteOUsVorDemLauf()
    {
        QFETCH(bool, unlesbar);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        const QString neu = ouAnlegen(s.neu, QStringLiteral("6z"));
        const QString alt = ouAnlegen(s.neu, QStringLiteral("6y"));
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        for (const auto& [dn, vorher] :
             {std::pair{neu, jetzt.addSecs(-10 * 60)}, std::pair{alt, jetzt.addDays(-3)}}) {
            const AdsFehler f = AdsEingebettetSystemwertSetzen(dn, QStringLiteral("whenCreated"), vorher);
            QVERIFY2(f.ok(), qPrintable(f.text));
            VersetzungAngelegteOUs() << LdapPfad(dn);
        }
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        if (unlesbar)
            AdsBackendSetzen(std::make_unique<AdsLesefehler>(neu));
        VersetzungRueckgaengig();
        AdsBackendSetzen(nullptr);
        QCOMPARE(AdsBinden(LdapPfad(neu)).gueltig(), unlesbar);
        AdsFehlerLoeschen();
        QVERIFY(AdsBinden(LdapPfad(alt)).gueltig());
        const QString schluss = d.meldungen.abholen().join(u'\n');
        // The OU made days before is named as older than the run.
        QVERIFY2(schluss.contains(QString::number(unlesbar ? 2 : 1) + QStringLiteral(" weitere Fehler")) &&
                     schluss.contains(QStringLiteral("OU: LDAP://") + neu +
                                      QStringLiteral(" nicht zurückgenommen - nicht lesbar")) == unlesbar,
                 qPrintable(schluss));
    }

    // What the run journals for the undo's proof: each pupil's GUID, the
    // run's start and its two roots with their GUIDs.
    void laufJournalBeweis()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        auto& p = Form<frmVersetzungSchritt01>();
        p.txtOUAlt->setText(LdapPfad(s.alt));
        p.txtOUNeu->setText(LdapPfad(s.neu));
        planSetzen(s);
        const QString guid = RueckgaengigGuid(UserADsPath(QStringLiteral("anna")));
        QVERIFY(!guid.isEmpty());
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const Rueckgaengigdaten r = RueckgaengiglogLesen(d.ordner.lesen(kLog));
        QCOMPARE(r.eintraege.size(), 1);
        QCOMPARE(r.journal.at(0).werte.value(Journalwert::Guid), guid);
        QVERIFY(QDateTime::fromString(r.lauf.werte.value(Journalwert::Laufstart), Qt::ISODate).isValid());
        QCOMPARE(r.lauf.werte.value(Journalwert::WurzelAlt), s.alt);
        QCOMPARE(r.lauf.werte.value(Journalwert::WurzelAltGuid), RueckgaengigGuid(LdapPfad(s.alt)));
        QCOMPARE(r.lauf.werte.value(Journalwert::WurzelNeu), s.neu);
        QCOMPARE(r.lauf.werte.value(Journalwert::WurzelNeuGuid), RueckgaengigGuid(LdapPfad(s.neu)));
        // A root journalled with another GUID proves nothing: the pupil stays.
        journalAendern(d, [&](QString& t) {
            t.replace(QStringLiteral("wurzel.alt.guid=") + RueckgaengigGuid(LdapPfad(s.alt)),
                      QStringLiteral("wurzel.alt.guid=") + guid);
        });
        rueckgaengig(d);
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
    }

    // A journal line naming an account that is no pupil of the run (with
    // that account's own GUID, steps on its paths and state, the class
    // groups): nothing of the account changes, its row shows the refusal.
    // An older-format line naming a teacher the same: no move into 5a, no
    // class group.
    void fremdesKonto_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::addColumn<bool>("aelter");
        QTest::newRow("Administrator") << "Administrator" << false;
        QTest::newRow("Gast") << "Gast" << false;
        QTest::newRow("Lehrer") << "lehrer" << false;
        QTest::newRow("Lehrer, älteres Format") << "lehrer" << true;
        // A line added for a pupil who sat in the new class's OU before the
        // run stands where a run would have left it: the run's record refuses
        // such a file as a whole (its digest); no note or time decides it.
    }
    void fremdesKonto()
    {
        QFETCH(QString, wer);
        QFETCH(bool, aelter);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        const QString lehrerOU = ouAnlegen(domaene(), QStringLiteral("Lehrer"));
        userAnlegen(lehrerOU, QStringLiteral("lehrer"));
        AdsObjekt l = AdsBinden(UserADsPath(QStringLiteral("lehrer")));
        l.Put(QStringLiteral("department"), QStringLiteral("Lehrer"));
        QVERIFY(l.SetInfo());
        for (const QString& c : {QStringLiteral("carl"), QStringLiteral("carla")}) {
            const QString dn = userAnlegen(s.klassenNeu.value(QStringLiteral("6a")), c);
            if (c == u"carla") {
                AdsObjekt u = AdsBinden(LdapPfad(dn));
                u.Put(QStringLiteral("description"),
                      QStringLiteral("6a <versetzt: 01.08.2024 07:00:00 von 5a in 6a>"));
                QVERIFY(u.SetInfo());
            }
            const AdsFehler f = AdsEingebettetSystemwertSetzen(dn, QStringLiteral("whenChanged"),
                                                               QDateTime::currentDateTimeUtc().addDays(-3));
            QVERIFY2(f.ok(), qPrintable(f.text));
        }
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QStringList vorher = kontostand(wer);

        PlanEintrag e;
        e.ADsPath = UserADsPath(wer);
        e.Loginname = wer;
        e.KlasseAlt = QStringLiteral("5a");
        e.KlasseNeu = aelter ? QStringLiteral("Lehrer") : QStringLiteral("6a");
        e.OUAlt = LdapPfad(s.klassenAlt.value(QStringLiteral("5a")));
        e.OUNeu = aelter ? LdapPfad(lehrerOU) : LdapPfad(s.klassenNeu.value(QStringLiteral("6a")));
        e.Status = PlanVersetzt;
        QString zeile;
        if (aelter) {
            zeile = VersetzungsplanZeilen({e}).constLast();
        } else {
            Versetzungsjournal j;
            j.setzen(VsVersetzt | VsAttribute | VsDeaktiviert | VsGruppeRaus | VsHomepfad | VsProfilpfad);
            j.werte = {{Journalwert::Guid, RueckgaengigGuid(e.ADsPath)},
                       {Journalwert::HomeVorher, QStringLiteral("\\\\pc-r101\\x")},
                       {Journalwert::ProfilVorher, vers::Profile + QStringLiteral("5a\\anna")},
                       {Journalwert::GruppeAlt, QStringLiteral("Klasse5a")},
                       {Journalwert::GruppeNeu, QStringLiteral("Klasse6a")}};
            zeile = VersetzungsjournalZeile(e, 2, j);
        }
        journalAendern(d, [&](QString& t) { t += zeile + QStringLiteral("\r\n"); });

        rueckgaengig(d);
        QCOMPARE(kontostand(wer), vorher);
        QVERIFY(!mitglied(wer, QStringLiteral("Klasse5a")));
        QCOMPARE(zeileVon(wer).first, 2);
        // The row names the account and why it was refused.
        const QString z = zeileVon(wer).second;
        QVERIFY2(z.startsWith(QStringLiteral("Fehler bei der Rückversetzung! - User: ") + wer +
                              QStringLiteral(" nicht zurückversetzt!  ") + UserADsPath(wer) +
                              QStringLiteral(" - ")) &&
                     z.endsWith(QStringLiteral(" - nichts zurückgenommen")),
                 qPrintable(z));
        // The genuine pupil of the same journal goes back.
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenAlt.value(QStringLiteral("5a"))));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 3);
    }

    // The search for the account by the run's GUID fails (the server gone,
    // not "no such object"): the account stays, its row names the reason and
    // counts it, never "no account". Its twin, the account deleted since:
    // "no account with the run's GUID", as before.
    void kontoNichtSuchbar_data()
    {
        QTest::addColumn<bool>("geloescht");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Suche scheitert") << false << QStringLiteral(" nicht lesbar - ");
        QTest::newRow("Konto gelöscht") << true << QStringLiteral("kein Konto mit der GUID des Laufs");
    }
    void kontoNichtSuchbar()
    {
        QFETCH(bool, geloescht);
        QFETCH(QString, grund);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString anna = UserADsPath(QStringLiteral("anna"));
        if (geloescht)
            QVERIFY(AdsBinden(anna).DeleteObject());
        else
            AdsBackendSetzen(std::make_unique<AdsSuchfehler>(
                QStringList{AdsSuchfehler::guidFilter(RueckgaengigGuid(anna))}));
        rueckgaengig(d);
        AdsBackendSetzen(nullptr);
        if (!geloescht)
            QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
        QVERIFY2(zeileVon(QStringLiteral("anna")).second.contains(grund),
                 qPrintable(zeileVon(QStringLiteral("anna")).second));
    }

    // Rights set anew on the folders the undo gives back, by the run's own
    // table: an access group no longer in the directory is an error in the
    // pupil's row, counted, never "OK".
    void rechteFehlerImZeilenstatus()
    {
        Ordnerschule d;
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.optRechteNeu->setChecked(true);
        f.findChild<QRadioButton*>(QStringLiteral("optFull_User"))->setChecked(true);
        f.findChild<QListWidget*>(QStringLiteral("lstZugriffGruppen"))
            ->addItem(QStringLiteral("Gibtsnicht\\Full"));
        mitHomesVersetzen(d);
        // The settings of the day are not the run's: the undo keeps to its run's.
        f.optRechteBeibehalten->setChecked(true);
        rueckgaengig(d);
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QCOMPARE(zeileVon(QStringLiteral("anna")).second,
                 QStringLiteral("Fehler bei der Rückversetzung! - Rechte: D:\\Schule\\Homes\\5a\\anna - "
                                "SCHULE\\Gibtsnicht: Trustee (User/Gruppe) nicht gefunden!"));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
    }

    // An older-format line whose folders name the teachers' folder and a
    // folder inside the pupil's home: no folder moves, the row says so.
    void aelteresFormatFremderOrdner()
    {
        Ordnerschule d;
        const QString noten = QStringLiteral("D:\\Schule\\Lehrer\\Noten");
        QVERIFY(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Lehrer"), kServer).ok());
        QVERIFY(d.fs->ordnerErstellen(noten, kServer).ok());
        QVERIFY(d.fs->dateiSchreiben(noten + QStringLiteral("\\noten.xlsx"), "n", kServer).ok());
        mitHomesVersetzen(d);
        aelteresFormat();
        QList<PlanEintrag> p = VersetzungsplanLesen(VersetzungsLogPfad());
        QCOMPARE(p.size(), 1);
        p[0].HomeNeu = QStringLiteral("\\\\DC01\\Schule\\Lehrer\\Noten");
        p[0].HomeAlt = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna\\x");
        VersetzungsplanSchreiben(VersetzungsLogPfad(), p);
        QCOMPARE(akteFuerVersetzung(), QString());

        rueckgaengig(d);
        QVERIFY(d.fs->dateiExistiert(noten + QStringLiteral("\\noten.xlsx"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\x"), kServer));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\alt.txt"), kServer));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
    }

    // Journal lines that move Domain Admins into the teachers' OU and delete
    // an empty group and an empty OU that are not the run's: nothing of it.
    void fremdeGruppeUndOU_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Domänen-Admins nach OU=Lehrer") << "verschoben";
        QTest::newRow("leere fremde Gruppe") << "gruppe";
        QTest::newRow("leere fremde OU") << "ou";
    }
    void fremdeGruppeUndOU()
    {
        QFETCH(QString, art);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        const QString lehrer = ouAnlegen(domaene(), QStringLiteral("Lehrer"));
        const QString archiv = ouAnlegen(domaene(), QStringLiteral("Archiv"));
        gruppeAnlegen(s.users, QStringLiteral("Projekt"));
        const QString admins = FindGroup(QStringLiteral("Domänen-Admins"));
        const QString projekt = FindGroup(QStringLiteral("Projekt"));
        QVERIFY(admins != GruppeNichtGefunden && projekt != GruppeNichtGefunden);
        const QString adminsOrt = AdsBinden(admins).Parent();
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QString zusatz;
        if (art == QLatin1String("verschoben"))
            zusatz = QStringLiteral(";gruppe.verschoben.Domänen-Admins=") + LdapPfad(lehrer) +
                     QStringLiteral(";gruppe.guid.Domänen-Admins=") + RueckgaengigGuid(admins);
        else if (art == QLatin1String("gruppe"))
            zusatz =
                QStringLiteral(";gruppe.angelegt.Projekt=1;gruppe.guid.Projekt=") + RueckgaengigGuid(projekt);
        else
            zusatz = QStringLiteral(";ou.angelegt.9=") + LdapPfad(archiv) + QStringLiteral(";ou.guid.9=") +
                     RueckgaengigGuid(LdapPfad(archiv));
        journalAendern(d, [&](QString& t) {
            QStringList z = t.split(QStringLiteral("\r\n"));
            for (QString& x : z)
                if (x.startsWith(
                        LdapPfad(QStringLiteral("CN=anna,") + s.klassenNeu.value(QStringLiteral("6a")))))
                    x += zusatz;
            t = z.join(QStringLiteral("\r\n"));
        });
        QVERIFY(AnsiDekodieren(d.ordner.lesen(kLog)).contains(zusatz));

        rueckgaengig(d);
        QCOMPARE(AdsBinden(FindGroup(QStringLiteral("Domänen-Admins"))).Parent(), adminsOrt);
        QCOMPARE(FindGroup(QStringLiteral("Projekt")), projekt);
        QVERIFY(AdsBinden(LdapPfad(archiv)).gueltig());
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenAlt.value(QStringLiteral("5a"))));
        const QStringList log = laufLog();
        QVERIFY2(
            std::any_of(log.begin(), log.end(),
                        [](const QString& l) { return l.contains(QStringLiteral("nicht zurückgenommen")); }),
            qPrintable(log.join(u'\n')));
    }

    // An older-format line, the pupil's .V5 held open at the new place, or
    // its server not answering whether it is there, or .V5 unable to go back
    // while the server does not list the run's folders: the profile stays
    // whole where it is with its path, the row is no "OK" (and names the
    // folder the server did not answer for).
    void aelteresFormatVersionOffen_data()
    {
        // "gesperrt": .V5 held open; "stumm": the server does not answer
        // whether .V5 is there; "belegt": the old place of .V5 holds files
        // (made by hand), so .V5 cannot go back, and the server does not
        // list the run's folders: where the profile's data is is not known.
        QTest::addColumn<QString>("fall");
        QTest::newRow("gesperrt") << QStringLiteral("gesperrt");
        QTest::newRow("Server antwortet nicht") << QStringLiteral("stumm");
        QTest::newRow("alter Ort belegt, Server listet nicht") << QStringLiteral("belegt");
    }
    void aelteresFormatVersionOffen()
    {
        QFETCH(QString, fall);
        TestDomaene d;
        vers::dateiserverAnlegen(d);
        anlegen({{"anna", "5a", "6a"}});
        const QString profil = QStringLiteral("D:\\Schule\\Profile\\5a\\anna");
        for (const QString& o :
             {QStringLiteral("D:\\Schule\\Profile\\5a"), profil, profil + QStringLiteral(".V5")})
            QVERIFY(d.fs->ordnerErstellen(o, kServer).ok());
        GELINGT(d.fs->dateiSchreiben(profil + QStringLiteral("\\ntuser.dat"), "p", kServer));
        GELINGT(d.fs->dateiSchreiben(profil + QStringLiteral(".V5\\ntuser.dat"), "v", kServer));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("anna")));
        u.setProfile(vers::Profile + QStringLiteral("5a\\anna"));
        QVERIFY(u.SetInfo());
        frmVersetzungSchritt02& f = homesUndProfile();
        f.chkCreateHome->setChecked(false);
        f.chkV2->setChecked(false);
        f.chkV5->setChecked(true);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString neu = QStringLiteral("D:\\Schule\\Profile\\6a\\anna");
        QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral(".V5\\ntuser.dat"), kServer));
        aelteresFormat();

        if (fall == u"stumm") {
            OrdnerpruefungsfehlerAktiv server(*d.fs, {QStringLiteral("\\Profile\\6a\\anna.V5")});
            rueckgaengig(d);
        } else if (fall == u"belegt") {
            ORDNER_DA(d.fs->ordnerErstellen(profil + QStringLiteral(".V5"), kServer));
            GELINGT(d.fs->dateiSchreiben(profil + QStringLiteral(".V5\\hand.txt"), "h", kServer));
            OrdnerpruefungsfehlerAktiv server(
                *d.fs, {}, {QStringLiteral("\\Profile\\6a\\anna"), QStringLiteral("\\Profile\\6a\\anna.V5")});
            rueckgaengig(d);
        } else {
            QVERIFY(d.fs->sperren(neu + QStringLiteral(".V5"), true, kServer).ok());
            rueckgaengig(d);
            QVERIFY(d.fs->sperren(neu + QStringLiteral(".V5"), false, kServer).ok());
        }
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
        if (fall == u"stumm")
            QVERIFY2(zeileVon(QStringLiteral("anna"))
                         .second.contains(QStringLiteral("anna.V5 nicht prüfbar - Server antwortet nicht")),
                     qPrintable(zeileVon(QStringLiteral("anna")).second));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).Profile(),
                 vers::Profile + QStringLiteral("6a\\anna"));
        for (const QString& x :
             {neu + QStringLiteral("\\ntuser.dat"), neu + QStringLiteral(".V5\\ntuser.dat")})
            QVERIFY2(d.fs->dateiExistiert(x, kServer), qPrintable(x));
        QVERIFY(!d.fs->ordnerExistiert(profil, kServer));
        if (fall == u"belegt")
            QVERIFY(d.fs->dateiExistiert(profil + QStringLiteral(".V5\\hand.txt"), kServer));
    }

    // The administrator changed the pupil after the run (share deleted,
    // home path set to the folder itself, or to another folder): the undo
    // moves the folder back and makes the share again; a path pointing to
    // the folder follows it to the share made again, another path stays and
    // the row names it. Both journal formats.
    void vonHandGeaendert_data()
    {
        QTest::addColumn<bool>("aelter");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("bild");
        const QString ordner = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna");
        const QString anders = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anders");
        QTest::newRow("Journal, Pfad auf den Ordner") << false << ordner << "\\\\DC01\\anna$" << 3;
        QTest::newRow("älteres Format, Pfad auf den Ordner") << true << ordner << "\\\\DC01\\anna$" << 3;
        QTest::newRow("Journal, anderer Pfad") << false << anders << anders << 2;
    }
    void vonHandGeaendert()
    {
        QFETCH(bool, aelter);
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QFETCH(int, bild);
        Ordnerschule d;
        mitHomesVersetzen(d);
        QCOMPARE(d.fs->freigabeLoeschen(kServer, QStringLiteral("anna$")), 0);
        d.homeSetzen(pfad);
        if (aelter)
            aelteresFormat();
        rueckgaengig(d);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(), erwartet);
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, bild);
    }

    // The pupil's old share cannot be made again (its journalled rights name
    // a group the settings do not): the path is not set to that share but to
    // the folder that went back, and the row says so.
    void keinPfadAufNichtGemachteFreigabe()
    {
        Ordnerschule d;
        mitHomesVersetzen(d);
        journalAendern(d, [](QString& t) {
            QStringList z = t.split(QStringLiteral("\r\n"));
            for (QString& x : z)
                if (x.contains(QStringLiteral("freigabeweg=")))
                    x += QStringLiteral(";homeFreigabe.rechte=Full:SCHULE\\Domänen-Admins");
            t = z.join(QStringLiteral("\r\n"));
        });
        rueckgaengig(d);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        QVERIFY(!d.fs->freigabe(kServer, QStringLiteral("anna$")));
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("anna"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(zeileVon(QStringLiteral("anna")).first, 2);
    }

    // The cancel button of the result window during the undo asks, and Yes stops it.
    void abbrechenPerKnopf()
    {
        TestDomaene d;
        anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"carl", "5a", "6a"}});
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        d.meldungen.abholen();
        // The button is pressed while the undo works on its first pupil.
        QTimer::singleShot(0, [] { Form<frmProtokollVersetzung>().cmdAbbruch->click(); });
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortYes, 1,
                                 MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList m = d.meldungen.abholen();
        QVERIFY2(m.contains(QStringLiteral(
                     "36|Abbruch durch Benutzer|Wollen Sie den Versetzungsvorgang abbrechen?")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), 0);
        QCOMPARE(ouVon(QStringLiteral("anna")), AdsBinden(UserADsPath(QStringLiteral("ben"))).Parent());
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
        QCOMPARE(akteFuerVersetzung(), QString());
        GELINGT(
            AdsBinden(LdapPfad(s.klassenNeu["6a"])).Delete(QStringLiteral("user"), QStringLiteral("CN=ben")));
        // A cancel asked for before the undo (another window's Esc) is not
        // this undo's: it asks nothing by itself.
        Modul.AbbruchGewuenscht = true;
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList m = d.meldungen.abholen();
        QVERIFY2(!m.join(u'\n').contains(QStringLiteral("Versetzungsvorgang abbrechen")),
                 qPrintable(m.join(u'\n')));
        QVERIFY(!Modul.AbbruchGewuenscht);
        QCOMPARE(ouVon(QStringLiteral("anna")), LdapPfad(s.klassenAlt["5a"]));
        const QStringList log = laufLog();
        QVERIFY(log.contains(QStringLiteral("Versetzung unnötig! User: dora nicht zurückversetzt!  ")));
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("FEHLER! User: ben nicht zurückversetzt!  "));
        }));
        QTreeWidget* l = Form<frmProtokollVersetzung>().ListView1;
        QCOMPARE(l->topLevelItemCount(), 2);
        QCOMPARE(l->topLevelItem(1)->text(5),
                 QStringLiteral("Fehler bei der Rückversetzung! - User: ben nicht zurückversetzt!  ") +
                     LdapPfad(QStringLiteral("CN=ben,") + s.klassenNeu["6a"]) +
                     QStringLiteral(" - nicht gefunden - nichts zurückgenommen"));
        QVERIFY(log.contains(QStringLiteral("Useranzahl: 3")));
    }
};

QTEST_MAIN(TestVersetzungRueckgaengig)
#include "tst_versetzungrueckgaengig.moc"
