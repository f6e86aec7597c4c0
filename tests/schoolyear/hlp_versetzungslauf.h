#pragma once
// The school of the promotion-run tests: an old school year with 5a, 5b and
// AUS, a new one with 6a, 6b, 5b and AUS, pupils with a plan, class groups in
// the users container, and a fixed clock; what a test program of the
// promotion does before and after its tests, and its child runs ended at a
// chosen point.

#include "hlp_versetzungseinstellungen.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "core/gui/fensterstatus.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

namespace lauf {

inline QDateTime uhr()
{
    return QDateTime(QDate(2025, 8, 1), QTime(7, 45, 12));
}

inline void uhrSetzen()
{
    VersetzungsplanUhrSetzen([] { return uhr(); });
    LogUhrSetzen([] { return uhr(); });
}

inline QString domaene()
{
    return AdsSystemInformation().DomainDN;
}

inline QString ouAnlegen(const QString& eltern, const QString& name)
{
    return ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"),
                         QStringLiteral("OU=") + AdsDnEscapen(name))
        .DistinguishedName();
}

struct Schueler {
    QString login, klasseAlt, klasseNeu;
};

struct Laufschule {
    QString alt, neu, users;
    QMap<QString, QString> klassenAlt, klassenNeu; // class name -> DN
    QList<Schueler> schueler;
};

// A user "CN=<login>" with the attributes `werte`, created disabled; enabled
// once it has a password, as a directory demands, unless `deaktiviert`.
inline QString kontoAnlegen(const QString& ouDn, const QString& login, const QMap<QString, QString>& werte,
                            bool deaktiviert)
{
    AdsObjekt u = AdsBinden(LdapPfad(ouDn)).Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
    u.Put(QStringLiteral("sAMAccountName"), login);
    for (auto it = werte.begin(); it != werte.end(); ++it)
        u.Put(it.key(), it.value());
    u.Put(QStringLiteral("userAccountControl"), 514);
    bool ok = u.SetInfo() && u.SetPassword(QStringLiteral("Sommer2025!x"));
    if (ok && !deaktiviert)
        ok = u.Put(QStringLiteral("userAccountControl"), 512) && u.SetInfo();
    QTest::qVerify(ok, "SetInfo()", qPrintable(login + u' ' + u.Fehlertext()), __FILE__, __LINE__);
    return u.DistinguishedName();
}

inline QString userAnlegen(const QString& ouDn, const QString& login, bool deaktiviert = false)
{
    return kontoAnlegen(ouDn, login,
                        {{QStringLiteral("sn"), QStringLiteral("N") + login},
                         {QStringLiteral("givenName"), QStringLiteral("V") + login}},
                        deaktiviert);
}

inline void gruppeAnlegen(const QString& users, const QString& name)
{
    ObjektAnlegen(users, QStringLiteral("group"), QStringLiteral("CN=") + name, name);
}

// The run's two roots (DNs), as the planning window saved them when it
// closed; the run and its undo read them there while the window is not loaded.
inline void wurzelnSetzen(const QString& alt, const QString& neu)
{
    QWidget zustand;
    zustand.setObjectName(QStringLiteral("frmVersetzungSchritt01"));
    auto* a = new QLineEdit(LdapPfad(alt), &zustand);
    a->setObjectName(QStringLiteral("txtOUAlt"));
    auto* n = new QLineEdit(LdapPfad(neu), &zustand);
    n->setObjectName(QStringLiteral("txtOUNeu"));
    QDir().mkpath(QFileInfo(Formularzustandsdatei(&zustand)).path());
    FormularSpeichern(&zustand);
}

// The plan: one record per pupil, "verplant" (or "nicht verplant" without a
// new class); the run's roots those of the school.
inline void planSetzen(const Laufschule& s)
{
    wurzelnSetzen(s.alt, s.neu);
    QList<PlanEintrag> plan;
    for (const Schueler& p : s.schueler) {
        PlanEintrag e;
        e.Loginname = p.login;
        e.Nachname = QStringLiteral("N") + p.login;
        e.Vorname = QStringLiteral("V") + p.login;
        e.KlasseAlt = p.klasseAlt;
        e.KlasseNeu = p.klasseNeu;
        e.ADsPath = LdapPfad(QStringLiteral("CN=") + p.login + u',' + s.klassenAlt.value(p.klasseAlt));
        e.OUAlt = LdapPfad(s.klassenAlt.value(p.klasseAlt));
        e.OUNeu = p.klasseNeu.isEmpty() ? QString() : LdapPfad(s.klassenNeu.value(p.klasseNeu));
        e.Status = p.klasseNeu.isEmpty() ? PlanNichtVerplant : PlanVerplant;
        plan << e;
    }
    PlanEintraegeSetzen(plan);
    Modul.NichtVerplantAnzahl = 0;
    for (const PlanEintrag& e : plan)
        if (e.Status == PlanNichtVerplant)
            ++Modul.NichtVerplantAnzahl;
}

// Pupils given as (login, old class, new class); the class OUs and the class
// groups "Klasse<c>" of every class named are created.
inline Laufschule anlegen(const QList<Schueler>& schueler, const QStringList& deaktiviert = {})
{
    Laufschule s;
    const QString dn = domaene();
    s.users = QStringLiteral("CN=Users,") + dn;
    s.alt = ouAnlegen(dn, QStringLiteral("Schuljahr 2024"));
    s.neu = ouAnlegen(dn, QStringLiteral("Schuljahr 2025"));
    s.schueler = schueler;
    QStringList gruppen;
    for (const Schueler& p : schueler) {
        if (!s.klassenAlt.contains(p.klasseAlt))
            s.klassenAlt.insert(p.klasseAlt, ouAnlegen(s.alt, p.klasseAlt));
        if (!p.klasseNeu.isEmpty() && !s.klassenNeu.contains(p.klasseNeu))
            s.klassenNeu.insert(p.klasseNeu, ouAnlegen(s.neu, p.klasseNeu));
        for (const QString& k : {p.klasseAlt, p.klasseNeu})
            if (!k.isEmpty() && !gruppen.contains(k)) {
                gruppen << k;
                gruppeAnlegen(s.users, QStringLiteral("Klasse") + k);
            }
        userAnlegen(s.klassenAlt.value(p.klasseAlt), p.login, deaktiviert.contains(p.login));
        // Old class group membership.
        AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse") + p.klasseAlt + u',' + s.users));
        GELINGT(g.Add(LdapPfad(QStringLiteral("CN=") + p.login + u',' + s.klassenAlt.value(p.klasseAlt))));
    }
    Modul.Konfiguration[142] = QStringLiteral("True");
    Modul.Domaene = QStringLiteral("SCHULE");
    planSetzen(s);
    // Accounts only: no home folders, no profiles.
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(false);
    f.chkCreateProfile->setChecked(false);
    f.chkGemeinsamesProfil->setChecked(false);
    return s;
}

// The settings step with homes below vers::Homes behind the pupil's hidden
// share and own profiles below vers::Profile with their .V2 folder, each in a
// folder of the new class; data moved, rights kept.
inline frmVersetzungSchritt02& homesUndProfile()
{
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(true);
    f.txtHome->setText(vers::Homes);
    f.optHiddenShare->setChecked(true);
    f.chkHomesStrukturieren->setChecked(true);
    f.chkCreateProfile->setChecked(true);
    f.txtProfil->setText(vers::Profile);
    f.chkGemeinsamesProfil->setChecked(false);
    f.chkV2->setChecked(true);
    f.optDatenAlle->setChecked(true);
    f.optDatenProfilJa->setChecked(true);
    f.optRechteBeibehalten->setChecked(true);
    return f;
}

// The three classes of the run tests: two promoted, a leaver, a repeater and
// one back from AUS.
inline QList<Schueler> dreiKlassen()
{
    return {{"anna", "5a", "6a"}, {"ben", "5a", "6a"},   {"carl", "5b", "AUS"},
            {"dora", "5b", "5b"}, {"emil", "AUS", "6b"}, {"fritz", "5b", ""}};
}

// The run log of the fixed clock's minute: its lines after the two header
// lines, each without its time stamp.
inline QStringList laufLog()
{
    const QStringList z =
        AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/Versetzung/Versetzung_20250801_0745.txt")));
    QStringList t;
    for (int i = 2; i < z.size(); ++i)
        t << z.at(i).mid(QStringLiteral("2025_08_01__07:45:12 - ").size());
    return t;
}

// Is the user a member of the group (account names)?
inline bool mitglied(const QString& login, const QString& gruppe)
{
    const QString basis = LdapPfad(domaene());
    AdsObjekt g =
        AdsBinden(LdapPfad(QStringLiteral("CN=") + gruppe + QStringLiteral(",CN=Users,") + domaene()));
    for (AdsObjekt& m : g.Members())
        if (m.Get(QStringLiteral("sAMAccountName")).toString() == login)
            return true;
    return false;
}

inline const QString kServer = QStringLiteral("DC01");

// The image of each result row: 3 without errors, 2 with.
inline QList<int> bilder(const QTreeWidget* l)
{
    QList<int> b;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        b << l->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return b;
}

// Before the first test: the windows of the promotion; a log file to be
// shown is not.
inline void fensterEintragen()
{
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
}

// After each test: no class OUs of a planning window left for the next run,
// no run observer, every window unloaded, the real clocks.
inline void aufraeumen()
{
    VersetzungAngelegteOUs().clear();
    VersetzungBeobachterSetzen({});
    FensterRegister::alleEntladen();
    VersetzungsplanUhrSetzen({});
    LogUhrSetzen({});
}

// The program closed and started again between a run and its undo: every
// window unloaded, the plan and all run state gone, nothing saved by the
// test; what a start reads again (the program folder, the configuration and
// what the check of the environment finds: domain, DC, base folders) stays.
// No window has a saved state, as on a fresh admin PC: the undo works from
// its run's own settings.
inline void neustart()
{
    FensterRegister::alleEntladen();
    const ModulZustand alt = Modul;
    ModulZuruecksetzen();
    ProgrammpfadSetzen(alt.Programmpfad);
    Modul.Programmversion = alt.Programmversion;
    Modul.Versionsdatum = alt.Versionsdatum;
    Modul.Konfiguration = alt.Konfiguration;
    Modul.ErsterStart = alt.ErsterStart;
    Modul.KonfigurationGeladen = alt.KonfigurationGeladen;
    Modul.Domaene = alt.Domaene;
    Modul.Domaenencontroller = alt.Domaenencontroller;
    Modul.PfadHomes = alt.PfadHomes;
    Modul.PfadProfile = alt.PfadProfile;
    Modul.StandardUserOU = alt.StandardUserOU;
    Modul.GruppenContainer = alt.GruppenContainer;
    Modul.StandardLoginskript = alt.StandardLoginskript;
    Modul.ServerVersion = alt.ServerVersion;
    Modul.PasswoerterVerschluesseln = alt.PasswoerterVerschluesseln;
    Modul.DefaultNamingContext = alt.DefaultNamingContext;
    Modul.UmgebungOK = alt.UmgebungOK;
    QVERIFY(QDir(Modul.Programmpfad + QStringLiteral("Config/Forms")).removeRecursively());
}

// The test program started once more as a child with the variables added to
// its environment (it runs kindLauf() instead of its tests); true when it
// ended within `ms`.
inline bool kindLaufen(QProcess& kind, const QMap<QString, QString>& variablen, int ms)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variablen.begin(); it != variablen.end(); ++it)
        env.insert(it.key(), it.value());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {});
    return kind.waitForFinished(ms);
}

// In the child: the run ends the process with _exit (no end block, as when it
// is killed) at `punkt`: "zeile<n>" after the n-th row, "konto<n>" inside the
// n-th pupil right after its account moved.
inline void beendenBei(const QString& punkt)
{
    VersetzungBeobachterSetzen([punkt](Versetzungspunkt p, int n) {
        const QString art =
            p == Versetzungspunkt::ZeileGeschrieben ? QStringLiteral("zeile") : QStringLiteral("konto");
        if (punkt == art + QString::number(n))
            _exit(0);
    });
}

// The two cases of a child run ended early: after the `zeile`-th row, and
// inside the `konto`-th pupil; each with the pupils moved by then.
inline void endpunkte(int zeile, int konto)
{
    QTest::addColumn<QString>("punkt");
    QTest::addColumn<int>("versetzt");
    QTest::addRow("nach der %d. Zeile", zeile) << QStringLiteral("zeile%1").arg(zeile) << zeile;
    QTest::addRow("im %d. Schüler", konto) << QStringLiteral("konto%1").arg(konto) << konto;
}

// main() of a test program that is its own child: with KAV_VERSETZUNG_KIND
// set it runs `kind` instead of the tests.
template <class Tests> int testsOderKind(int argc, char** argv, int (*kind)())
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KAV_VERSETZUNG_KIND"))
        return kind();
    Tests t;
    // Without arguments the test functions its entry names (kav_testteile).
    QStringList argumente = app.arguments();
    if (argumente.size() == 1)
        argumente << qEnvironmentVariable("KAV_TESTFUNKTIONEN").split(u' ', Qt::SkipEmptyParts);
    return QTest::qExec(&t, argumente);
}

// DC01 with D:\Schule shared as "Schule" (Homes, Profile below it) and a
// pupil "anna" in 5a whose home lies in D:\Schule\Homes\5a\anna behind her
// own hidden share, with two files.
struct Ordnerschule : TestDomaene {
    Laufschule s;
    Ordnerschule()
    {
        vers::dateiserverAnlegen(*this);
        s = anlegen({{"anna", "5a", "6a"}});
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a"), kServer));
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a\\anna"), kServer));
        GELINGT(fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), "alt", kServer));
        GELINGT(fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\neu.txt"), "neu", kServer));
        GELINGT(fs->geaendertSetzen(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"),
                                    QDateTime(QDate(2019, 3, 1), QTime(8, 0)), kServer));
        GELINGT(fs->freigabeAnlegen(
            kServer,
            Freigabe{QStringLiteral("anna$"), QStringLiteral("D:\\Schule\\Homes\\5a\\anna"), {}, -1, 0}));
        homeSetzen(QStringLiteral("\\\\DC01\\anna$"));
    }
    void homeSetzen(const QString& pfad)
    {
        AdsObjekt u = AdsBinden(eintrag().ADsPath);
        u.setHomeDirectory(pfad);
        GELINGT(u.SetInfo());
    }
    PlanEintrag eintrag() const { return PlanEintragLesen(1); }
};

} // namespace lauf
