// A promotion of a small school with its home folders on the file server,
// and its undo, on the embedded domain and on the Samba domain controller of
// the test script (directory over LDAP, folders, shares and rights over SMB):
// accounts, OUs, class groups, account states, folders with files, shares,
// home paths and rights read back after the run and after the undo; a run
// stopped after a number of pupils whose undo brings back exactly those; the
// class exchange folders' rights read back.
#include "../bulk/hlp_sammelumgebung.h"
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/ldapverbindung.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using lauf::Schueler;
using sammelumgebung::Umgebung;

namespace {

// What a pupil's account and home look like at one moment.
struct Stand {
    QString ou, department, home, freigabePfad, profil;
    bool deaktiviert = false;
    QStringList gruppen;
    bool dateiDa = false;
    bool profilDa = false; // the profile's file in the folder the profile path names
    std::optional<Recht> recht;
    bool operator==(const Stand&) const = default;
};

void einstellungenSetzen(const QString& homes);

// Stops a run at a point, as a killed process would.
struct Abgeschossen {};

// The school's year OUs, class OUs and pupils on the case's base.
class Schule : public lauf::Laufschule {
public:
    explicit Schule(Umgebung& u) : u(u)
    {
        praefix = QStringLiteral("kv") + u.kennung + u'_';
        Modul.Konfiguration[144] = praefix;
        for (int n : {141, 142, 143, 145})
            Modul.Konfiguration[n].clear();
        alt = u.ouAnlegen(QStringLiteral("Schuljahr 2024"));
        neu = u.ouAnlegen(QStringLiteral("Schuljahr 2025"));
        basisLokal = u.lokal(QStringLiteral("D:\\Schule"));
        ORDNER_DA(u.fs().ordnerErstellen(basisLokal, u.server));
        ORDNER_DA(u.fs().ordnerErstellen(basisLokal + QStringLiteral("\\Homes"), u.server));
        freigabe = u.freigabeAnlegen(QStringLiteral("D:\\Schule"), QStringLiteral("Schule"));
        homes = freigabe + QStringLiteral("\\Homes\\");
        profile = freigabe + QStringLiteral("\\Profile\\");
    }

    // The program not on the file server (an administrator's workstation):
    // the SMB backend always is; the embedded one is told so.
    // One pupil, anna, from 5a to 6a, worked on from a workstation, with
    // the settings of the run.
    void annaNach6a()
    {
        entferntArbeiten();
        anlegen({{"anna", "5a", "6a"}});
        einstellungen();
    }
    void entferntArbeiten()
    {
        if (u.dom)
            u.dom->fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
    }

    // Each pupil gets a roaming profile below the school's share, with a file.
    void profileAnlegen()
    {
        ORDNER_DA(u.fs().ordnerErstellen(basisLokal + QStringLiteral("\\Profile"), u.server));
        for (const Schueler& p : std::as_const(schueler)) {
            const QString klasse = basisLokal + QStringLiteral("\\Profile\\") + p.klasseAlt;
            ORDNER_DA(u.fs().ordnerErstellen(klasse, u.server));
            ORDNER_DA(u.fs().ordnerErstellen(klasse + u'\\' + p.login, u.server));
            GELINGT(u.fs().dateiSchreiben(klasse + u'\\' + p.login + QStringLiteral("\\ntuser.dat"), "profil",
                                          u.server));
            AdsObjekt o = AdsBinden(UserADsPath(p.login));
            o.setProfile(profile + p.klasseAlt + u'\\' + p.login);
            QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
        }
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        f.chkCreateProfile->setChecked(true);
        f.txtProfil->setText(profile);
        f.optDatenProfilJa->setChecked(true);
        for (QCheckBox* c : {f.chkV2, f.chkV4, f.chkV5, f.chkV6})
            c->setChecked(false);
    }

    QString login(const QString& n) const { return u.name(n); }
    QString gruppe(const QString& klasse) const { return praefix + klasse; }
    QString lokalHome(const QString& klasse, const QString& l) const
    {
        return basisLokal + QStringLiteral("\\Homes\\") + klasse + u'\\' + l;
    }

    // The pupils with their class OUs and groups, each with a home folder
    // behind its own hidden share and a file in it, in the old class's group.
    void anlegen(const QList<Schueler>& liste, const QStringList& deaktiviert = {})
    {
        schueler = liste;
        for (Schueler& p : schueler)
            p.login = login(p.login);
        for (const Schueler& p : std::as_const(schueler)) {
            for (const QString& k : {p.klasseAlt, p.klasseNeu}) {
                if (k.isEmpty() || gruppen.contains(k))
                    continue;
                gruppen << k;
                u.anlegen(QStringLiteral("group"), QStringLiteral("CN=") + gruppe(k), gruppe(k));
            }
            if (!klassenAlt.contains(p.klasseAlt))
                klassenAlt.insert(p.klasseAlt, u.ouAnlegen(p.klasseAlt, alt));
            if (!p.klasseNeu.isEmpty() && !klassenNeu.contains(p.klasseNeu))
                klassenNeu.insert(p.klasseNeu, u.ouAnlegen(p.klasseNeu, neu));
            const QString dn = lauf::kontoAnlegen(klassenAlt.value(p.klasseAlt), p.login,
                                                  {{QStringLiteral("department"), p.klasseAlt}},
                                                  deaktiviert.contains(p.login.chopped(u.kennung.size())));
            GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=") + gruppe(p.klasseAlt) + u',' + u.basisDn))
                        .Add(LdapPfad(dn)));
            const QString ordner = lokalHome(p.klasseAlt, p.login);
            ORDNER_DA(
                u.fs().ordnerErstellen(basisLokal + QStringLiteral("\\Homes\\") + p.klasseAlt, u.server));
            ORDNER_DA(u.fs().ordnerErstellen(ordner, u.server));
            GELINGT(u.fs().dateiSchreiben(ordner + QStringLiteral("\\heft.txt"), "Aufsatz", u.server));
            GELINGT(u.fs().freigabeAnlegen(u.server, Freigabe{p.login + u'$', ordner, {}, -1, 0}));
            AdsObjekt o = AdsBinden(LdapPfad(dn));
            o.setHomeDirectory(QStringLiteral("\\\\") + u.server + QStringLiteral("\\") + p.login + u'$');
            QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
        }
        lauf::planSetzen(*this);
    }

    // The settings step: homes below the school's share with a hidden share,
    // class folders, rights set anew (the pupil full), no profiles.
    void einstellungen();

    Stand stand(const QString& l)
    {
        Stand s;
        AdsObjekt o = AdsBinden(UserADsPath(l));
        s.ou = AdsDnEltern(o.DistinguishedName());
        s.department = o.Get(QStringLiteral("department")).toString();
        s.home = o.HomeDirectory();
        s.deaktiviert = o.Get(QStringLiteral("userAccountControl")).toInt() & 2;
        for (const QString& k : std::as_const(gruppen)) {
            AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=") + gruppe(k) + u',' + u.basisDn));
            for (AdsObjekt& m : g.Members())
                if (m.Get(QStringLiteral("sAMAccountName")).toString() == l)
                    s.gruppen << k;
        }
        s.profil = o.Profile();
        if (!s.profil.isEmpty()) {
            QString server, lokal;
            if (OrdnerAufloesen(s.profil, &server, &lokal))
                s.profilDa = u.fs().dateiExistiert(lokal + QStringLiteral("\\ntuser.dat"), u.server);
        }
        const std::optional<Freigabe> f = u.fs().freigabe(u.server, l + u'$');
        s.freigabePfad = f ? f->pfad : QString();
        if (!s.freigabePfad.isEmpty()) {
            s.dateiDa = u.fs().dateiExistiert(s.freigabePfad + QStringLiteral("\\heft.txt"), u.server);
            s.recht = u.fs().rechteLesen(s.freigabePfad, u.server).rechtVon(u.sid(l));
        }
        return s;
    }
    QMap<QString, Stand> alle()
    {
        QMap<QString, Stand> m;
        for (const Schueler& p : std::as_const(schueler))
            m.insert(p.login, stand(p.login));
        return m;
    }

    // The undo with every question answered Yes, the log not shown.
    void rueckgaengig()
    {
        u.meldungen().antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
    }

    // After a stopped run of the four pupils: the first `versetzt` in their
    // new class OU, the others still in 5a.
    void versetztBis(int versetzt)
    {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(stand(schueler.at(i).login).ou,
                     i < versetzt ? klassenNeu.value(schueler.at(i).klasseNeu) : klassenAlt.value("5a"));
    }

    // After an undo: every pupil as in `vorher`, share paths in any case;
    // the rights are left out, or each must be `recht`.
    void wieVorher(const QMap<QString, Stand>& vorher, std::optional<Recht> recht = std::nullopt)
    {
        const QMap<QString, Stand> nachher = alle();
        for (auto it = vorher.begin(); it != vorher.end(); ++it) {
            Stand n = nachher.value(it.key());
            Stand v = it.value();
            if (recht)
                QCOMPARE(n.recht, recht);
            n.recht = v.recht;
            n.freigabePfad = n.freigabePfad.toLower();
            v.freigabePfad = v.freigabePfad.toLower();
            QVERIFY2(n == v, qPrintable(it.key() + u' ' + n.ou + u' ' + n.gruppen.join(u',') + u' ' + n.home +
                                        u' ' + n.freigabePfad + u' ' + QString::number(n.deaktiviert)));
        }
    }

    Umgebung& u;
    QString praefix, basisLokal, freigabe, homes, profile;
    QStringList gruppen;
};

void Schule::einstellungen()
{
    einstellungenSetzen(homes);
}

QList<Schueler> klasse()
{
    return {{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"carl", "5b", "AUS"}, {"emil", "AUS", "6b"}};
}

// Four pupils of 5a, two each into 6a and 6b: the runs stopped midway.
QList<Schueler> vierAus5a()
{
    return {{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"carl", "5a", "6b"}, {"dora", "5a", "6b"}};
}

// A class group changed by another client while a run works, on the
// embedded domain and on the Samba DC: between the first two pupils (after
// the first one's step), or in the second pupil's step (its account moved,
// its class groups not yet changed). The run's class groups are used where
// the run found them; one moved elsewhere or replaced by another of its name
// is looked up by its name again, and joined only where the run's class
// groups live.
void klassengruppeFremdFaelle(bool imSchueler)
{
    QTest::addColumn<bool>("samba");
    QTest::addColumn<QString>("fall");
    const QList<const char*> faelle =
        imSchueler ? QList<const char*>{"neue Gruppe ersetzt im Schüler", "neue Gruppe verschoben im Schüler"}
                   : QList<const char*>{"alte Gruppe verschoben", "neue Gruppe ersetzt"};
    for (const bool samba : {false, true})
        for (const char* fall : faelle)
            QTest::addRow("%s, %s", samba ? "Samba" : "eingebettet", fall) << samba << QString::fromUtf8(fall);
}

bool imSchueler(const QString& fall)
{
    return fall.endsWith(QStringLiteral("im Schüler"));
}

// The other client's change: the old class group (5a) or the new one (6a)
// moved into `anderswo`, or the new one deleted and made anew in its place.
void klassengruppeFremdAendern(Umgebung& u, const QString& gruppeAlt, const QString& gruppeNeu,
                               const QString& fall, const QString& anderswo)
{
    if (fall.contains(QStringLiteral("ersetzt"))) {
        QVERIFY(AdsBinden(FindGroup(gruppeNeu)).DeleteObject());
        u.anlegen(QStringLiteral("group"), QStringLiteral("CN=") + gruppeNeu, gruppeNeu);
        return;
    }
    const QString gruppe = fall.startsWith(QStringLiteral("alte")) ? gruppeAlt : gruppeNeu;
    QVERIFY(AdsBinden(LdapPfad(anderswo)).MoveHere(FindGroup(gruppe)).gueltig());
}

// After the run (vierAus5a): the new class group of that name holds each
// pupil of 6a but the first one when it was replaced after her, and the
// second one when it was moved out of the run's places in his step; nobody
// is in the old class group but, with `altBehalten`, that second pupil (who
// keeps it until a new one has him).
void klassengruppeFremdPruefen(const QList<Schueler>& schueler, const QString& praefix, const QString& fall,
                               bool altBehalten)
{
    for (qsizetype i = 0; i < schueler.size(); ++i) {
        const Schueler& p = schueler.at(i);
        const QString konto = UserADsPath(p.login);
        const bool abgewiesen = i == 1 && fall == QStringLiteral("neue Gruppe verschoben im Schüler");
        QVERIFY2(AdsBinden(FindGroup(praefix + QStringLiteral("5a"))).IsMember(konto) == (abgewiesen && altBehalten),
                 qPrintable(p.login));
        const bool drin = !(i == 0 && fall.contains(QStringLiteral("ersetzt"))) && !abgewiesen;
        QVERIFY2(AdsBinden(FindGroup(praefix + p.klasseNeu)).IsMember(konto) == drin, qPrintable(p.login));
    }
}

// The cases on the embedded domain and on the Samba DC.
void eingebettetUndSamba()
{
    QTest::addColumn<bool>("samba");
    QTest::newRow("eingebettet") << false;
    QTest::newRow("Samba") << true;
}

// The same, the program on the file server or on a workstation of its own
// (the SMB backend is always the latter).
void eingebettetEntferntUndSamba()
{
    QTest::addColumn<bool>("samba");
    QTest::addColumn<bool>("entfernt");
    QTest::newRow("eingebettet") << false << false;
    QTest::newRow("eingebettet, entfernt") << false << true;
    QTest::newRow("Samba") << true << true;
}

// The settings step of the school's runs: homes below `homes` with a hidden
// share, class folders, rights set anew (the pupil full), no profiles.
void einstellungenSetzen(const QString& homes)
{
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(true);
    f.txtHome->setText(homes);
    f.optHiddenShare->setChecked(true);
    f.chkHomesStrukturieren->setChecked(true);
    f.optRechteNeu->setChecked(true);
    f.findChild<QRadioButton*>(QStringLiteral("optFull_User"))->setChecked(true);
    f.chkCreateProfile->setChecked(false);
    f.chkGemeinsamesProfil->setChecked(false);
    f.chkDeaktivieren->setChecked(true);
    f.chkGruppeKlasse->setChecked(true);
    f.chkKlassenverzeichnis->setChecked(false);
}

// Test program in a child process: the parent's program folder, plan and
// settings on the Samba DC; the run ends itself with _exit at the point named.
int kindLauf()
{
    const QString ordner = qEnvironmentVariable("KAV_VERSETZUNG_ORDNER");
    ProgrammpfadSetzen(ordner);
    SambaKennwortSkript kennwort;
    LdapEinstellungsdateiSetzen(QDir(ordner).filePath(QStringLiteral("Kavrilon.ini")));
    if (!PlattformEinrichten())
        return 2;
    Modul.Domaene = AngemeldeteDomaene();
    Modul.Konfiguration[144] = qEnvironmentVariable("KAV_VERSETZUNG_PRAEFIX");
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    lauf::uhrSetzen();
    lauf::wurzelnSetzen(qEnvironmentVariable("KAV_VERSETZUNG_ALT"), qEnvironmentVariable("KAV_VERSETZUNG_NEU"));
    PlanEintraegeSetzen(VersetzungsplanLesen(QDir(ordner).filePath(QStringLiteral("plan.txt"))));
    Modul.NichtVerplantAnzahl = 0;
    einstellungenSetzen(qEnvironmentVariable("KAV_VERSETZUNG_HOMES"));
    MeldungsSkript meldungen;
    meldungen.antworten = {MB::AntwortYes};
    lauf::beendenBei(qEnvironmentVariable("KAV_VERSETZUNG_KIND"));
    VersetzungAusfuehren();
    return 1;
}

} // namespace

class TestVersetzungSamba : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { lauf::fensterEintragen(); }
    void init() { lauf::uhrSetzen(); }
    void cleanup()
    {
        lauf::aufraeumen();
        Modul.AbbruchGewuenscht = false;
    }

    void laufUndRueckgaengig_data() { eingebettetEntferntUndSamba(); }
    // A run: accounts, groups, states, folders with files, shares, paths,
    // profiles and rights; the undo: all as before the run, from where the
    // program runs (on the server or not) alike.
    void laufUndRueckgaengig()
    {
        QFETCH(bool, samba);
        QFETCH(bool, entfernt);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        if (entfernt)
            s.entferntArbeiten();
        s.anlegen(klasse(), {"emil"});
        s.einstellungen();
        s.profileAnlegen();
        const QMap<QString, Stand> vorher = s.alle();
        QVERIFY(vorher.value(s.login("anna")).dateiDa);
        QVERIFY(vorher.value(s.login("anna")).profilDa);

        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(Form<frmProtokollVersetzung>().windowTitle(),
                 QStringLiteral("Fertig! 4 User wurden versetzt..."));
        const QString anna = s.login("anna");
        const Stand a = s.stand(anna);
        QCOMPARE(a.ou, s.klassenNeu.value("6a"));
        QCOMPARE(a.department, QStringLiteral("6a"));
        QCOMPARE(a.gruppen, QStringList{"6a"});
        QCOMPARE(a.home, QStringLiteral("\\\\") + u.server + u'\\' + anna + u'$');
        QCOMPARE(a.freigabePfad.toLower(), s.lokalHome(QStringLiteral("6a"), anna).toLower());
        QVERIFY(a.dateiDa);
        QCOMPARE(a.recht, std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(a.profil, s.profile + QStringLiteral("6a\\") + anna);
        QVERIFY(a.profilDa);
        QVERIFY(!u.fs().ordnerExistiert(s.lokalHome(QStringLiteral("5a"), anna), u.server));
        QVERIFY(s.stand(s.login("carl")).deaktiviert);
        QVERIFY(!s.stand(s.login("emil")).deaktiviert);
        QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1), QList<int>({3, 3, 3, 3}));

        s.rueckgaengig();
        QCOMPARE(Form<frmProtokollVersetzung>().windowTitle(),
                 QStringLiteral("Fertig! 4 User zurückversetzt!"));
        QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1), QList<int>({3, 3, 3, 3}));
        // The undo sets the rights anew: the pupil holds full access again.
        s.wieVorher(vorher, Recht::Vollzugriff);
    }

    void klassenordnerRechte_data() { eingebettetUndSamba(); }
    // A class folder of profiles the run makes gets the rights the import
    // gives one (inheritance cut, the class group may write), and a moved
    // profile inherits from its new class folder, not its old one; the undo
    // the same way back.
    void klassenordnerRechte()
    {
        QFETCH(bool, samba);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.annaNach6a();
        // The old class folder as the import made it, before the pupils' profiles.
        ORDNER_DA(u.fs().ordnerErstellen(s.basisLokal + QStringLiteral("\\Profile"), u.server));
        ORDNER_DA(u.fs().ordnerErstellen(s.basisLokal + QStringLiteral("\\Profile\\5a"), u.server));
        QCOMPARE(KlassenprofilordnerRechteSetzen(s.profile + QStringLiteral("5a"), s.gruppe("5a")), QStringList());
        s.profileAnlegen();
        Form<frmVersetzungSchritt02>().optRechteBeibehalten->setChecked(true);
        const QString anna = s.login("anna");
        const QString sid5a = u.sid(s.gruppe("5a")), sid6a = u.sid(s.gruppe("6a"));
        QVERIFY(!sid5a.isEmpty() && !sid6a.isEmpty());
        const QString klasse6a = s.basisLokal + QStringLiteral("\\Profile\\6a");
        QCOMPARE(u.fs().rechteLesen(s.basisLokal + QStringLiteral("\\Profile\\5a\\") + anna, u.server).rechtVon(sid5a),
                 std::optional<Recht>(Recht::Schreiben));

        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(lauf::bilder(Form<frmProtokollVersetzung>().ListView1), QList<int>({3}));
        const Sicherheit k = u.fs().rechteLesen(klasse6a, u.server);
        QVERIFY(k.geschuetzt);
        QCOMPARE(k.rechtVon(sid6a), std::optional<Recht>(Recht::Schreiben));
        for (const QString& pfad : {klasse6a + u'\\' + anna, klasse6a + u'\\' + anna + QStringLiteral("\\ntuser.dat")}) {
            const Sicherheit p = u.fs().rechteLesen(pfad, u.server);
            QVERIFY2(!p.rechtVon(sid5a), qPrintable(pfad));
            QCOMPARE(p.rechtVon(sid6a), std::optional<Recht>(Recht::Schreiben));
        }

        s.rueckgaengig();
        const Sicherheit p = u.fs().rechteLesen(s.basisLokal + QStringLiteral("\\Profile\\5a\\") + anna, u.server);
        QCOMPARE(p.rechtVon(sid5a), std::optional<Recht>(Recht::Schreiben));
        QVERIFY(!p.rechtVon(sid6a));
    }

    // What a promoted pupil costs the file server, by kind of request: a
    // home moved between class folders of the same rights is not read
    // through before its rights are set anew, and a renamed one takes its
    // inheritance anew in its rights set's walk; a new class profile folder
    // gets its full-access entries in one walk; a share is looked up once
    // where the step already holds the answer; two folders of one share are
    // told apart by their paths; the step's paths and folder guards go by
    // one listing of the server's shares per step.
    void anfragenJeSchueler()
    {
        Umgebung u(true);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen(vierAus5a());
        s.einstellungen();
        s.profileAnlegen();
        for (const Schueler& p : std::as_const(s.schueler))
            for (int i = 0; i < 6; ++i)
                GELINGT(u.fs().dateiSchreiben(s.lokalHome(QStringLiteral("5a"), p.login) +
                                                  QStringLiteral("\\blatt%1.txt").arg(i),
                                              "x", u.server));
        const QList<std::pair<QString, double>> hoechstens{
            {QStringLiteral("sd"), 15},
            {QStringLiteral("sd_setzen"), 12},
            // The pupil's share (with its rights) looked up once: by its
            // folder steps' intents, read before the account's first change;
            // the step goes by what they read.
            {QStringLiteral("freigabe"), 1},
            // One listing of the shares per pupil, and one for the run: the
            // file service's own look at the server's drive shares.
            {QStringLiteral("freigaben"), 1.25},
            // The helper's round trips: a folder's descriptors are read in
            // one and written in one.
            {QStringLiteral("anfragen"), 23}};
        // Every call to the file server by kind: the client library's and
        // the helper's round trips, and the full listings of the server's
        // shares these cost. A move's target is checked once (its links on
        // the way and whether it is there and empty), the folders of a
        // profile with its versions are found by one listing of the class
        // folder, a folder is made and listed by the server's own answer,
        // a moved folder is known where it is for the steps on it; the
        // server's shares are listed once for all steps of the pupil (home
        // and profile; the file service's own look at the drive shares once
        // for the run), which keep that listing up to date with the shares
        // they delete and make: the home share's base comes from it, the new
        // share's name is known free from it, and the old share is deleted
        // without a listing of the server's shares first.
        const QList<std::pair<QString, double>> aufrufeHoechstens{
            // A folder the client saw within two seconds is not asked
            // again; on a loaded machine some of those age out first (25.5
            // alone, 26.25 seen under load), so the bound leaves room.
            {QStringLiteral("stat"), 28},
            // The intents of the folder steps are read before the account's
            // first change (one record write for all the pupil's changes):
            // the class folders are listed for them and again by the steps.
            {QStringLiteral("liste"), 14},
            {QStringLiteral("mkdir"), 1},
            {QStringLiteral("umbenennen"), 2},
            // A folder whose inheritance is taken anew is read with its
            // parent in one request.
            {QStringLiteral("hilfe:sd"), 7},
            {QStringLiteral("hilfe:sd_setzen"), 6},
            {QStringLiteral("hilfe:freigabe"), 1},
            {QStringLiteral("hilfe:freigaben"), 1.25},
            {QStringLiteral("hilfe:freigabe_loeschen"), 1},
            {QStringLiteral("hilfe:freigabe_anlegen"), 1},
            {QStringLiteral("auflistungen"), 3.5}};
        auto& smb = dynamic_cast<SmbDateiserver&>(u.fs());
        QList<int> vorher;
        for (const auto& [art, grenze] : hoechstens)
            vorher << smb.hilfeAnfragenGezaehlt(art);
        const QMap<QString, SmbAufruf> aufrufeVorher = smb.aufrufeGezaehlt();
        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        const qint64 suchenVorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        VersetzungAusfuehren();
        QCOMPARE(Form<frmProtokollVersetzung>().windowTitle(), QStringLiteral("Fertig! 4 User wurden versetzt..."));
        QStringList zuviel;
        // LDAP searches: the pupil's object is read once for the look whether
        // it is done already and the checks of its steps, and once after its
        // move (its own writes kept in its span); the run's class groups are
        // bound where the run found them; each trustee of its rights is
        // looked up once in its span; the guard of other accounts' folders
        // searches once for the pupil's home and profile.
        const double suchen = (LdapZaehlerStand().anzahl[LdapZaehler::Suche] - suchenVorher) / 4.0;
        qInfo("LDAP-Suchen je Schüler: %.2f", suchen);
        if (constexpr double grenzeSuchen = 20; suchen > grenzeSuchen)
            zuviel << QStringLiteral("LDAP-Suchen %1").arg(suchen);
        for (qsizetype i = 0; i < hoechstens.size(); ++i) {
            const double jeSchueler = (smb.hilfeAnfragenGezaehlt(hoechstens.at(i).first) - vorher.at(i)) / 4.0;
            qInfo("%s je Schüler: %.2f", qPrintable(hoechstens.at(i).first), jeSchueler);
            if (jeSchueler > hoechstens.at(i).second || (hoechstens.at(i).first == u"anfragen" && jeSchueler < 1))
                zuviel << QStringLiteral("%1 %2").arg(hoechstens.at(i).first).arg(jeSchueler);
        }
        const QMap<QString, SmbAufruf> aufrufe = smb.aufrufeGezaehlt();
        for (auto it = aufrufe.cbegin(); it != aufrufe.cend(); ++it)
            qInfo("SMB-Aufrufe %s je Schüler: %.2f", qPrintable(it.key()),
                  (it->anzahl - aufrufeVorher.value(it.key()).anzahl) / 4.0);
        for (const auto& [art, grenze] : aufrufeHoechstens) {
            const double jeSchueler = (aufrufe.value(art).anzahl - aufrufeVorher.value(art).anzahl) / 4.0;
            if (jeSchueler > grenze)
                zuviel << QStringLiteral("%1 %2").arg(art).arg(jeSchueler);
        }
        // A share looked up right after the steps' listing of the server's
        // shares goes by that listing: no listing of its own.
        const auto mehr = [&](const QString& art) { return aufrufe.value(art).anzahl - aufrufeVorher.value(art).anzahl; };
        if (const int eigene = mehr(QStringLiteral("auflistungen")) - mehr(QStringLiteral("hilfe:freigaben"));
            eigene > 0)
            zuviel << QStringLiteral("Auflistungen neben denen der Schritte %1").arg(eigene);
        QVERIFY2(zuviel.isEmpty(), qPrintable(zuviel.join(QStringLiteral(", "))));
    }

    // The run's record in the directory per pupil with folders, between the
    // first pupil's row and the last one's: at most two writes, one for the
    // pupil's intent (the account steps, the home move, the profile move
    // with its versions, the class folders the pupil's new class needs) and
    // one for its closing line, which names the moves as done (an undo of a
    // run halted after it takes them back by it); the record is never read
    // again once the run started.
    void laufakteJeSchueler()
    {
        Umgebung u(true);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen(vierAus5a());
        s.einstellungen();
        s.profileAnlegen();
        QList<std::pair<qint64, qint64>> stand; // writes, reads after each pupil's row
        VersetzungBeobachterSetzen([&stand](Versetzungspunkt p, int) {
            if (p == Versetzungspunkt::ZeileGeschrieben)
                stand << std::pair{LaufakteSchreibzahl(), LaufakteLesezahl()};
        });
        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        VersetzungBeobachterSetzen({});
        QCOMPARE(Form<frmProtokollVersetzung>().windowTitle(), QStringLiteral("Fertig! 4 User wurden versetzt..."));
        QCOMPARE(stand.size(), 4);
        const qint64 schreiben = stand.last().first - stand.first().first;
        const qint64 lesen = stand.last().second - stand.first().second;
        qInfo("Laufeintrag je Schüler: %.2f Schreibvorgänge, %.2f Lesevorgänge", double(schreiben) / 3,
              double(lesen) / 3);
        QVERIFY2(schreiben <= 2 * 3, qPrintable(QString::number(schreiben)));
        QCOMPARE(lesen, qint64(0));
    }

    // The promotion's class groups changed by another client
    // (klassengruppeFremdFaelle); the second pupil's line names the new
    // group it joined by that group's GUID.
    void klassengruppeZwischenSchuelern_data() { klassengruppeFremdFaelle(false); }
    void klassengruppeZwischenSchuelern() { versetzungKlassengruppeFremd(); }
    void klassengruppeImSchueler_data() { klassengruppeFremdFaelle(true); }
    void klassengruppeImSchueler() { versetzungKlassengruppeFremd(); }

    // The comparison's pupil step with the same changes by another client
    // (klassengruppeFremdFaelle), the run's class-group places set as its
    // run sets them; the second pupil's line names the groups it left and
    // joined by their GUIDs.
    void abgleichKlassengruppeZwischenSchuelern_data() { klassengruppeFremdFaelle(false); }
    void abgleichKlassengruppeZwischenSchuelern() { abgleichKlassengruppeFremd(); }
    void abgleichKlassengruppeImSchueler_data() { klassengruppeFremdFaelle(true); }
    void abgleichKlassengruppeImSchueler() { abgleichKlassengruppeFremd(); }

private:
    void versetzungKlassengruppeFremd()
    {
        QFETCH(bool, samba);
        QFETCH(QString, fall);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen(vierAus5a());
        s.einstellungen();
        const QString anderswo = u.ouAnlegen(QStringLiteral("Anderswo"));
        bool geaendert = false;
        VersetzungBeobachterSetzen([&](Versetzungspunkt p, int n) {
            // After the first pupil's row, or in the second pupil's step.
            const Versetzungspunkt wann =
                imSchueler(fall) ? Versetzungspunkt::KontoVersetzt : Versetzungspunkt::ZeileGeschrieben;
            if (p != wann || n != (imSchueler(fall) ? 2 : 1) || std::exchange(geaendert, true))
                return;
            klassengruppeFremdAendern(u, s.gruppe(QStringLiteral("5a")), s.gruppe(QStringLiteral("6a")), fall,
                                      anderswo);
        });
        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        VersetzungBeobachterSetzen({});
        QVERIFY(geaendert);
        QCOMPARE(Form<frmProtokollVersetzung>().windowTitle(), QStringLiteral("Fertig! 4 User wurden versetzt..."));
        // The pupil refused the new group keeps the old one, as in the comparison.
        klassengruppeFremdPruefen(s.schueler, s.praefix, fall, true);
        if (fall.contains(QStringLiteral("ersetzt"))) {
            QFile f(VersetzungsLogPfad());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            const QString guid = RueckgaengigGuid(FindGroup(s.gruppe(QStringLiteral("6a"))));
            QVERIFY2(!guid.isEmpty() && text.contains(Journalwert::GruppeNeuGuid + u'=' + guid), qPrintable(text));
        }
    }

    void abgleichKlassengruppeFremd()
    {
        QFETCH(bool, samba);
        QFETCH(QString, fall);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen(vierAus5a());
        const QString anderswo = u.ouAnlegen(QStringLiteral("Anderswo"));
        const QString gruppeAlt = s.gruppe(QStringLiteral("5a")), gruppeNeu = s.gruppe(QStringLiteral("6a"));
        const QString altGuid = RueckgaengigGuid(FindGroup(gruppeAlt));
        AbgleichVerschiebung v;
        v.gruppenPraefix = s.praefix;
        v.ordner.homeAnlegen = v.ordner.profilAnlegen = v.ordner.gemeinsamesProfil = false;
        v.ordner.gruppeKlasse = true;
        v.gruppenorte.orte << LdapPfad(u.basisDn);
        v.gruppenorte.wurzeln = {LdapPfad(s.neu), LdapPfad(s.alt)};
        v.klassengruppen = std::make_shared<AbgleichKlassengruppen>(s.praefix);
        QList<Schuelerbericht> berichte(4);
        QList<AbgleichAltwerte> journal(4);
        bool geaendert = false;
        for (int i = 0; i < 4; ++i) {
            if (i == 1 && !imSchueler(fall)) {
                klassengruppeFremdAendern(u, gruppeAlt, gruppeNeu, fall, anderswo);
                geaendert = true;
            }
            PlanEintrag e = PlanEintragLesen(i + 1);
            AbgleichSchuelerVerschieben(
                e, v, berichte[i],
                [&](Verschiebeschritt schritt) {
                    if (i == 1 && imSchueler(fall) && schritt == Verschiebeschritt::Versetzt &&
                        !std::exchange(geaendert, true))
                        klassengruppeFremdAendern(u, gruppeAlt, gruppeNeu, fall, anderswo);
                },
                [&journal, i](const AbgleichAltwerte& a) { journal[i] = a; });
            QCOMPARE(e.Status, QStringLiteral("versetzt"));
        }
        QVERIFY(geaendert);
        klassengruppeFremdPruefen(s.schueler, s.praefix, fall, true);
        QCOMPARE(berichte[0].fehler, 0);
        QCOMPARE(berichte[1].fehler > 0, fall == QStringLiteral("neue Gruppe verschoben im Schüler"));
        QCOMPARE(journal[1].value(AbgleichAltGruppeRaus).toLower(), (gruppeAlt + u'|' + altGuid).toLower());
        if (fall.contains(QStringLiteral("ersetzt")))
            QCOMPARE(journal[1].value(AbgleichAltGruppeRein).toLower(),
                     (gruppeNeu + u'|' + RueckgaengigGuid(FindGroup(gruppeNeu))).toLower());
    }

private slots:
    void umbenanntRechte_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<bool>("scheitern");
        QTest::newRow("eingebettet") << false << false;
        QTest::newRow("eingebettet, Rechte scheitern") << false << true;
        QTest::newRow("Samba") << true << false;
        QTest::newRow("Samba, Rechte scheitern") << true << true;
    }
    // A home renamed into its new class folder keeps nothing its old class
    // folder passed on, whether the rights set on it that takes its
    // inheritance anew succeeds or is refused (then the folder inherits from
    // its new place all the same, and the row names the folder).
    void umbenanntRechte()
    {
        QFETCH(bool, samba);
        QFETCH(bool, scheitern);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.annaNach6a();
        const QString anna = s.login("anna"), sid5a = u.sid(s.gruppe("5a"));
        RechteAuftrag klasse;
        klasse.trustee = sid5a;
        klasse.recht = Recht::Lesen;
        GELINGT(u.fs().rechteSetzen(s.basisLokal + QStringLiteral("\\Homes\\5a"), klasse, u.server));
        const QString heft = s.lokalHome(QStringLiteral("5a"), anna) + QStringLiteral("\\heft.txt");
        QCOMPARE(u.fs().rechteLesen(heft, u.server).rechtVon(sid5a), std::optional<Recht>(Recht::Lesen));
        // The call number of the home's rights set, from a counted run undone.
        const auto rechteAufruf = [&] {
            const QStringList a = Fehlereinspeisung::aufrufe();
            for (qsizetype i = 0; i < a.size(); ++i)
                if (a.at(i).startsWith(QLatin1String("rechteSetzen ")) &&
                    a.at(i).contains(QStringLiteral("6a\\") + anna, Qt::CaseInsensitive))
                    return int(i + 1);
            return 0;
        };
        if (scheitern) {
            Fehlereinspeisung::setzen(0);
            u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
            VersetzungAusfuehren();
            const int k = rechteAufruf();
            QVERIFY(k > 0);
            s.rueckgaengig();
            Fehlereinspeisung::setzen(k);
        }
        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        QCOMPARE(ausgeloest.startsWith(QLatin1String("rechteSetzen ")), scheitern);
        QCOMPARE(s.stand(anna).ou, s.klassenNeu.value("6a"));
        const QString neu = s.lokalHome(QStringLiteral("6a"), anna);
        for (const QString& pfad : {neu, neu + QStringLiteral("\\heft.txt")})
            QVERIFY2(!u.fs().rechteLesen(pfad, u.server).rechtVon(sid5a), qPrintable(pfad));
        QStringList zeilen;
        const QTreeWidget* l = Form<frmProtokollVersetzung>().ListView1;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(l)); *it; ++it)
            for (int k = 0; k < l->columnCount(); ++k)
                zeilen << (*it)->text(k);
        const QString rechtefehler = QStringLiteral("Rechte: ") + s.homes + QStringLiteral("6a\\") + anna;
        QVERIFY2(zeilen.filter(rechtefehler, Qt::CaseInsensitive).isEmpty() != scheitern,
                 qPrintable(zeilen.join(u'|')));
    }

    void rueckgaengigVererbung_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("Samba") << true;
    }
    // Moved back, a home whose rights are set anew takes its inheritance in
    // that walk, not in a refresh of its own before it, and keeps nothing
    // the class folder of the run passed on.
    void rueckgaengigVererbung()
    {
        QFETCH(bool, samba);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.annaNach6a();
        const QString anna = s.login("anna");
        u.meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        QCOMPARE(s.stand(anna).ou, s.klassenNeu.value("6a"));
        const QString sid6a = u.sid(s.gruppe("6a"));
        QVERIFY(!sid6a.isEmpty());
        RechteAuftrag klasse;
        klasse.trustee = sid6a;
        klasse.recht = Recht::Lesen;
        GELINGT(u.fs().rechteSetzen(s.basisLokal + QStringLiteral("\\Homes\\6a"), klasse, u.server));
        Fehlereinspeisung::setzen(0);
        s.rueckgaengig();
        const QStringList aufrufe = Fehlereinspeisung::aufrufe();
        Fehlereinspeisung::aus();
        QCOMPARE(s.stand(anna).ou, s.klassenAlt.value("5a"));
        const QString home = s.lokalHome(QStringLiteral("5a"), anna);
        for (const QString& pfad : {home, home + QStringLiteral("\\heft.txt")})
            QVERIFY2(!u.fs().rechteLesen(pfad, u.server).rechtVon(sid6a), qPrintable(pfad));
        const QStringList auffrischen =
            aufrufe.filter(QRegularExpression(QStringLiteral("^vererbungAuffrischen .*Homes.*\\\\5a\\\\") +
                                              QRegularExpression::escape(anna) + u'$',
                                              QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(auffrischen.isEmpty(), qPrintable(auffrischen.join(u'|')));
    }

    void abgebrochenUndRueckgaengig_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<int>("punkt"); // Versetzungspunkt
        QTest::addColumn<int>("nach");
        QTest::addColumn<bool>("entfernt");
        QTest::newRow("eingebettet, nach der 2. Zeile")
            << false << int(Versetzungspunkt::ZeileGeschrieben) << 2 << false;
        QTest::newRow("eingebettet, im 3. Schüler")
            << false << int(Versetzungspunkt::KontoVersetzt) << 3 << false;
        QTest::newRow("eingebettet entfernt, nach der 2. Zeile")
            << false << int(Versetzungspunkt::ZeileGeschrieben) << 2 << true;
        QTest::newRow("eingebettet entfernt, im 3. Schüler")
            << false << int(Versetzungspunkt::KontoVersetzt) << 3 << true;
        // On the Samba DC the run is killed in a child process (abgeschossenUndRueckgaengig).
    }
    // A run that ends without its end block (as a killed process does),
    // then the undo with nothing but the undo log the run wrote as it went:
    // exactly the pupils moved come back, the others stay untouched.
    void abgebrochenUndRueckgaengig()
    {
        QFETCH(bool, samba);
        QFETCH(int, punkt);
        QFETCH(int, nach);
        QFETCH(bool, entfernt);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        if (entfernt)
            s.entferntArbeiten();
        s.anlegen(vierAus5a());
        s.einstellungen();
        const QMap<QString, Stand> vorher = s.alle();
        VersetzungBeobachterSetzen([punkt, nach](Versetzungspunkt p, int n) {
            if (int(p) == punkt && n == nach)
                throw Abgeschossen{};
        });
        u.meldungen().antworten = {MB::AntwortYes};
        bool abgeschossen = false;
        try {
            VersetzungAusfuehren();
        } catch (const Abgeschossen&) {
            abgeschossen = true;
        }
        QVERIFY(abgeschossen);
        QVERIFY(!VersetzungLaeuft());
        VersetzungBeobachterSetzen({});
        // What a fresh process knows: the files, not the plan or the windows.
        FensterRegister::alleEntladen();
        PlanEintraegeSetzen({});
        s.einstellungen();
        const int versetzt = nach;
        s.versetztBis(versetzt);

        u.meldungen().abholen();
        s.rueckgaengig();
        const QStringList m = u.meldungen().abholen();
        QCOMPARE(m.value(1), QStringLiteral("36|Rückgängig|Die bereit ausgeführte Versetzung von %1 Usern "
                                            "wirklich wieder rückgängig machen?")
                                 .arg(versetzt));
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), versetzt);
        s.wieVorher(vorher);
    }

    // A run on the Samba DC in a child process that ends itself with _exit
    // (after the 2nd row, or inside the 3rd pupil right after its account
    // moved); then the undo here, from the undo log alone: exactly the pupils
    // moved come back, the others stay untouched. One function a point, so
    // that each runs as an entry of its own.
    void abgeschossenNachZeile() { abgeschossenUndRueckgaengig(QStringLiteral("zeile2"), 2); }
    void abgeschossenImSchueler() { abgeschossenUndRueckgaengig(QStringLiteral("konto3"), 3); }

    void klassenversetzung_data() { eingebettetUndSamba(); }
    // One user moved into another class OU under the configuration's
    // settings: account, disabling into "AUS", class group, home folder with
    // its files, share, path and rights.
    void klassenversetzung()
    {
        QFETCH(bool, samba);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen({{"anna", "5a", "AUS"}});
        const QMap<int, QString> k = {{24, "1"},     {26, s.homes}, {27, "True"}, {28, "False"},
                                      {29, "False"}, {33, "0"},     {35, "0"},    {37, "0"},
                                      {41, "True"},  {70, "1"},     {139, "1"}};
        for (auto it = k.begin(); it != k.end(); ++it)
            Modul.Konfiguration[it.key()] = it.value();
        const QString l = s.login(QStringLiteral("anna"));
        PlanEintrag e;
        e.Loginname = l;
        e.ADsPath = UserADsPath(l);
        e.KlasseAlt = QStringLiteral("5a");
        e.OUAlt = LdapPfad(s.klassenAlt.value("5a"));
        e.KlasseNeu = QStringLiteral("AUS");
        e.OUNeu = LdapPfad(s.klassenNeu.value("AUS"));
        QCOMPARE(KlassenversetzungAusfuehren(e, KlassenversetzungEinstellungen()), QString());
        QCOMPARE(e.Status, QString(PlanVersetzt));
        const Stand a = s.stand(l);
        QCOMPARE(a.ou, s.klassenNeu.value("AUS"));
        QVERIFY(a.deaktiviert);
        QCOMPARE(a.gruppen, QStringList{"AUS"});
        QCOMPARE(a.department, QStringLiteral("AUS"));
        QCOMPARE(a.home, QStringLiteral("\\\\") + u.server + u'\\' + l + u'$');
        QCOMPARE(a.freigabePfad.toLower(), s.lokalHome(QStringLiteral("AUS"), l).toLower());
        QVERIFY(a.dateiDa);
        QCOMPARE(a.recht, std::optional<Recht>(Recht::Vollzugriff));
    }

    void tauschverzeichnisRechte_data() { eingebettetUndSamba(); }
    // The class exchange folder: the class group may change, the access
    // group reads, the share points at the folder.
    void tauschverzeichnisRechte()
    {
        QFETCH(bool, samba);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        // The exchange folders name their group by the configured rule: "Klasse" + class.
        Modul.Konfiguration[142] = QStringLiteral("True");
        const QString klasse = QStringLiteral("t") + u.kennung;
        const QString gruppe = QStringLiteral("Klasse") + klasse;
        u.anlegen(QStringLiteral("group"), QStringLiteral("CN=") + gruppe, gruppe);
        const QString lehrer = u.gruppeAnlegen(QStringLiteral("lehrer"));
        PlanEintrag e;
        e.Loginname = s.login(QStringLiteral("x"));
        e.KlasseNeu = klasse;
        e.Status = PlanVerplant;
        PlanEintraegeSetzen({e});
        ORDNER_DA(u.fs().ordnerErstellen(s.basisLokal + QStringLiteral("\\Tausch"), u.server));
        VersetzungEinstellungen v;
        v.klassenverzeichnis = true;
        v.tauschOrdner = s.freigabe + QStringLiteral("\\Tausch");
        v.tauschFreigabe = VersetzungEinstellungen::Freigabe::Versteckt;
        v.admin = false;
        v.rechte.gruppen = {lehrer + QStringLiteral("\\Read")};
        Schuelerbericht b;
        QStringList zeilen;
        b.log = [&zeilen](const QString& t) { zeilen << t; };
        const QStringList fehler = KlassentauschverzeichnisseAnlegen(v, b);
        const QString ordner = s.basisLokal + QStringLiteral("\\Tausch\\") + klasse;
        QVERIFY2(u.fs().ordnerExistiert(ordner, u.server), qPrintable(zeilen.join(u'\n')));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        const Sicherheit r = u.fs().rechteLesen(ordner, u.server);
        QCOMPARE(r.rechtVon(u.sid(gruppe)), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(u.sid(lehrer)), std::optional<Recht>(Recht::Lesen));
        const std::optional<Freigabe> f = u.fs().freigabe(u.server, klasse + u'$');
        QVERIFY(f);
        QCOMPARE(f->pfad.toLower(), ordner.toLower());
        GELINGT(u.fs().freigabeLoeschen(u.server, klasse + u'$'));
    }

private:
    void abgeschossenUndRueckgaengig(const QString& punkt, int versetzt)
    {
        Umgebung u(true);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Schule s(u);
        s.anlegen(vierAus5a());
        const QMap<QString, Stand> vorher = s.alle();
        QVERIFY(VersetzungsplanSchreiben(u.datei(QStringLiteral("plan.txt")), PlanEintraegeAlle()));
        QProcess kind;
        QVERIFY(lauf::kindLaufen(
            kind,
            {{QStringLiteral("KAV_VERSETZUNG_KIND"), punkt},
             {QStringLiteral("KAV_VERSETZUNG_ORDNER"), QDir::cleanPath(u.datei(QStringLiteral(".")))},
             {QStringLiteral("KAV_VERSETZUNG_PRAEFIX"), s.praefix},
             {QStringLiteral("KAV_VERSETZUNG_HOMES"), s.homes},
             {QStringLiteral("KAV_VERSETZUNG_ALT"), s.alt},
             {QStringLiteral("KAV_VERSETZUNG_NEU"), s.neu}},
            300000));
        QVERIFY2(kind.exitCode() == 0, kind.readAllStandardError().right(2000).constData());
        s.versetztBis(versetzt);

        PlanEintraegeSetzen({});
        s.einstellungen();
        s.rueckgaengig();
        QCOMPARE(Form<frmProtokollVersetzung>().ListView1->topLevelItemCount(), versetzt);
        s.wieVorher(vorher);
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return lauf::testsOderKind<TestVersetzungSamba>(argc, argv, kindLauf);
}
#include "tst_versetzung_samba.moc"
