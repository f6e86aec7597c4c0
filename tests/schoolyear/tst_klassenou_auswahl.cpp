// Moving one user into another class OU on the embedded domain and file
// servers: the picker's opener (labels, the question, reuse while open), its
// tree below the import's container, a new OU, and the move over the
// configuration's variants (share, class folders, profile kinds, version
// folders with rights, class group prefixes), into and out of "AUS", the same
// OU, a failed account move, and the planning window's plan left alone.
#include "../users/usereditor_schule.h"
#include "hlp_versetzungseinstellungen.h"
#include "hlp_versetzungsschule.h"

#include "app/appfenster.h"
#include "core/gui/listendateien.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/adsgruppenverweigerer.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

using Konfig = QMap<int, QString>;

namespace {

const QString kServer = QStringLiteral("DC01");

QDateTime uhr()
{
    return QDateTime(QDate(2025, 11, 3), QTime(10, 15, 0));
}

// A school below "OU=Schüler" (entry 23): classes 6a, 7a, AUS and 7a's
// sub-OU "AG" with a user; anna in 6a with her home behind "anna$" and her
// profile with a .V2 folder, each holding a file, in the group Klasse6a.
struct Klassenschule : TestDomaene {
    QString schueler, users;
    QMap<QString, QString> klassen; // name -> DN
    QString anna;                   // DN
    // gesperrt: attributes the directory refuses to store.
    explicit Klassenschule(const QStringList& gesperrt = {}) : TestDomaene(gesperrt)
    {
        vers::dateiserverAnlegen(*this);
        QDir().mkpath(ordner.datei(QStringLiteral("Logs/Debug")));
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        const QString dn = AdsSystemInformation().DomainDN;
        users = QStringLiteral("CN=Users,") + dn;
        schueler = schule::ou(dn, QStringLiteral("Schüler"));
        for (const char* k : {"6a", "7a", "AUS"}) {
            klassen.insert(QString::fromLatin1(k), schule::ou(schueler, QString::fromLatin1(k)));
            const QString g = QStringLiteral("Klasse") + QString::fromLatin1(k);
            ObjektAnlegen(users, QStringLiteral("group"), QStringLiteral("CN=") + g, g);
            for (const char* p : {"", "lg_", "gg_"}) {
                const QString n = QString::fromLatin1(p) + QString::fromLatin1(k);
                ObjektAnlegen(users, QStringLiteral("group"), QStringLiteral("CN=") + n, n);
            }
        }
        const QString ag = schule::ou(klassen["7a"], QStringLiteral("AG"));
        ObjektAnlegen(ag, QStringLiteral("user"), QStringLiteral("CN=Tief Tom"), QStringLiteral("tief.t"));
        anna = ObjektAnlegen(klassen["6a"], QStringLiteral("user"), QStringLiteral("CN=Berg Anna"),
                             QStringLiteral("anna"))
                   .DistinguishedName();
        for (const char* g : {"Klasse6a", "6a", "lg_6a", "gg_6a"})
            GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=") + QString::fromLatin1(g) + u',' + users))
                        .Add(LdapPfad(anna)));
        for (const char* o :
             {"D:\\Schule\\Homes\\6a", "D:\\Schule\\Homes\\6a\\anna", "D:\\Schule\\Profile\\6a",
              "D:\\Schule\\Profile\\6a\\anna", "D:\\Schule\\Profile\\6a\\anna.V2"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        GELINGT(
            fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\heft.txt"), "Aufsatz", kServer));
        GELINGT(
            fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\6a\\anna\\ntuser.dat"), "p", kServer));
        GELINGT(fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\6a\\anna.V2\\ntuser.dat"), "p2",
                                   kServer));
        GELINGT(fs->freigabeAnlegen(
            kServer,
            Freigabe{QStringLiteral("anna$"), QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), {}, -1, 0}));
        AdsObjekt u = AdsBinden(LdapPfad(anna));
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\anna$"));
        u.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\anna"));
        konfiguration({});
        QVERIFY2(u.SetInfo() && u.SetPassword(QStringLiteral("Sommer2025!x")) &&
                     u.Put(QStringLiteral("userAccountControl"), 512) && u.SetInfo(),
                 qPrintable(u.Fehlertext()));
    }

    // The configuration of a school with its changes: hidden home share,
    // class folders, own profiles with .V2, the class group "Klasse…", the
    // pupil full access.
    void konfiguration(const QMap<int, QString>& aenderungen)
    {
        for (int n = 0; n < 150; ++n)
            Modul.Konfiguration[n].clear();
        QMap<int, QString> k = {{23, LdapPfad(schueler)},
                                {24, "1"},
                                {26, vers::Homes},
                                {27, "True"},
                                {28, "False"},
                                {29, "False"},
                                {33, "1"},
                                {34, vers::Profile},
                                {35, "0"},
                                {37, "1"},
                                {41, "True"},
                                {44, "True"},
                                {70, "1"},
                                {100, "1"},
                                {139, "1"},
                                {142, "True"}};
        for (auto it = aenderungen.begin(); it != aenderungen.end(); ++it)
            k[it.key()] = it.value();
        for (auto it = k.begin(); it != k.end(); ++it)
            Modul.Konfiguration[it.key()] = it.value();
    }

    AdsObjekt user() const { return AdsBinden(UserADsPath(QStringLiteral("anna"))); }
    std::optional<Recht> rechtVon(const QString& lokal, const QString& konto) const
    {
        const auto t = TrusteePrueferAktiv().aufloesen(Modul.Domaene + u'\\' + konto);
        return t ? fs->rechteLesen(lokal, kServer).rechtVon(t->sid) : std::nullopt;
    }
};

QStringList debuglog(const TestDomaene& d)
{
    QStringList t;
    for (const QString& z :
         QString::fromLatin1(d.ordner.lesen(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")))
             .split(QStringLiteral("\r\n")))
        t << z.section(QStringLiteral(" - "), 1);
    return t;
}

frmKlassenOU_Auswahl* picker()
{
    return qobject_cast<frmKlassenOU_Auswahl*>(
        FensterRegister::finden(QStringLiteral("frmKlassenOU_Auswahl")));
}

// The opener as the main window (or the editor) calls it.
frmKlassenOU_Auswahl& oeffnen(const QString& dn, bool ausEditor = false)
{
    auto* f = static_cast<frmKlassenOU_Auswahl*>(FensterHolen(QStringLiteral("frmKlassenOU_Auswahl")));
    f->oeffnen(LdapPfad(dn), ausEditor);
    return *f;
}

QStringList schluessel(const QTreeWidget* t)
{
    QStringList s;
    QList<const QTreeWidgetItem*> offen;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        offen << t->topLevelItem(i);
    while (!offen.isEmpty()) {
        const QTreeWidgetItem* k = offen.takeFirst();
        s << k->data(0, Baumrolle::Schluessel).toString();
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    return s;
}

void knotenWaehlen(QTreeWidget* t, const QString& key)
{
    QList<QTreeWidgetItem*> offen;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        offen << t->topLevelItem(i);
    while (!offen.isEmpty()) {
        QTreeWidgetItem* k = offen.takeFirst();
        if (k->data(0, Baumrolle::Schluessel).toString() == key) {
            t->setCurrentItem(k);
            return;
        }
        for (int i = 0; i < k->childCount(); ++i)
            offen << k->child(i);
    }
    QFAIL(qPrintable(QStringLiteral("kein Knoten ") + key));
}

// Opens the picker for anna, picks the class and takes over (Yes to the question).
void versetzen(Klassenschule& d, const QString& klasse)
{
    d.meldungen.antworten = {MB::AntwortOK, MB::AntwortYes, 1};
    frmKlassenOU_Auswahl& f = oeffnen(d.anna);
    knotenWaehlen(f.tree1, LdapPfad(d.klassen.value(klasse)));
    f.cmdUebernehmen->click();
}

} // namespace

class TestKlassenOuAuswahl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    void init()
    {
        SchoolyearFensterEintragen();
        VersetzungsplanUhrSetzen([] { return uhr(); });
    }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        VersetzungsplanUhrSetzen({});
    }

    // ------------------------------------------------------------ opener

    void oeffner_data()
    {
        QTest::addColumn<bool>("ausEditor");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Hauptfenster") << false << int(MB::AntwortOK);
        QTest::newRow("Usereditor") << true << int(MB::AntwortOK);
        QTest::newRow("Abbrechen") << false << int(MB::AntwortCancel);
    }
    void oeffner()
    {
        QFETCH(bool, ausEditor);
        QFETCH(int, antwort);
        Klassenschule d;
        PlanEintrag geplant;
        geplant.Loginname = QStringLiteral("geplant");
        geplant.KlasseNeu = QStringLiteral("9z");
        PlanEintraegeSetzen({geplant});
        d.meldungen.antworten = {antwort};
        oeffnen(d.anna, ausEditor);
        const auto m = d.meldungen.gezeigt;
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().text,
                 QStringLiteral("Berg Anna aus Klasse 6a\r\nsoll versetzt werden in...\r\n\r\n"
                                "Bitte Ziel-Klassen-OU im folgenden Dialog wählen!"));
        QCOMPARE(m.first().stil, 65);
        QCOMPARE(m.first().titel, QStringLiteral("Versetzung in andere Klassen-OU"));
        // The planning window's plan is never the move's record.
        QCOMPARE(PlanEintragLesen(1).Loginname, QStringLiteral("geplant"));
        QCOMPARE(PlanEintragLesen(1).KlasseNeu, QStringLiteral("9z"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmKlassenOU_Auswahl* f = picker();
        if (antwort == MB::AntwortCancel) {
            QVERIFY(!f);
            return;
        }
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Versetzen"));
        QCOMPARE(f->lblInfo->text(), (ausEditor ? QStringLiteral("User:") : QString()) +
                                         QStringLiteral("Berg Anna versetzen in Klassen-OU..."));
        QCOMPARE(f->lblObjekt->text(), QStringLiteral("User:Berg Anna versetzen aus Klasse: 6a"));
        QCOMPARE(f->lblHeader->text(), QStringLiteral("Zielcontainer auswählen:"));
        QCOMPARE(f->cmdUebernehmen->text(), QStringLiteral("User versetzen"));
        QCOMPARE(f->txtUserADsPath->text(), LdapPfad(d.anna));
        QCOMPARE(f->eintrag.Loginname, QStringLiteral("anna"));
        QCOMPARE(f->eintrag.KlasseAlt, QStringLiteral("6a"));
        QCOMPARE(f->eintrag.OUAlt, LdapPfad(d.klassen["6a"]));
        QCOMPARE(f->eintrag.HomeAlt, QStringLiteral("\\\\DC01\\anna$"));
        QCOMPARE(f->eintrag.ProfilAlt, QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\anna"));
    }

    // Opening again while open: the same window, the tree not read again,
    // record and labels of the new user.
    void wiederOeffnen()
    {
        Klassenschule d;
        const QString tom = UserADsPath(QStringLiteral("tief.t"));
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortOK};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        const int knoten = int(schluessel(f.tree1).size());
        schule::ou(d.schueler, QStringLiteral("8a"));
        frmKlassenOU_Auswahl& g = oeffnen(AdsPfadZerlegen(tom).dn);
        QCOMPARE(&f, &g);
        QCOMPARE(int(schluessel(g.tree1).size()), knoten);
        QCOMPARE(g.eintrag.Loginname, QStringLiteral("tief.t"));
        QCOMPARE(g.eintrag.KlasseAlt, QStringLiteral("AG"));
        QCOMPARE(g.lblObjekt->text(), QStringLiteral("User:Tief Tom versetzen aus Klasse: AG"));
    }

    // ------------------------------------------------------------ tree

    void baum_data()
    {
        QTest::addColumn<bool>("mitContainer");
        QTest::newRow("Eintrag 23 leer") << false;
        QTest::newRow("Eintrag 23 gesetzt") << true;
    }
    void baum()
    {
        QFETCH(bool, mitContainer);
        Klassenschule d;
        if (!mitContainer)
            Modul.Konfiguration[23].clear();
        d.meldungen.antworten = {MB::AntwortOK};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        const QStringList s = schluessel(f.tree1);
        const QString wurzel = LdapPfad(AdsSystemInformation().DomainDN);
        QCOMPARE(s.first(), wurzel);
        if (!mitContainer) {
            QCOMPARE(s, QStringList{wurzel});
            // The domain's node is no OU.
            knotenWaehlen(f.tree1, wurzel);
            d.meldungen.abholen();
            f.cmdUebernehmen->click();
            QCOMPARE(d.meldungen.abholen(),
                     QStringList{"16|Versetzen nicht möglich|Gewähltes Objekt muss eine OU sein!"});
            QVERIFY(f.isVisible());
            return;
        }
        // Every object at any depth below the container; the container itself has no node.
        QVERIFY(!s.contains(LdapPfad(d.schueler)));
        for (const QString& k : {LdapPfad(d.klassen["6a"]), LdapPfad(d.klassen["AUS"]), LdapPfad(d.anna),
                                 UserADsPath(QStringLiteral("tief.t"))})
            QVERIFY2(s.contains(k), qPrintable(k));
        QVERIFY(!s.contains(LdapPfad(d.users)));
    }

    // A new OU below the clicked node with a comma in its name.
    void neueOu()
    {
        Klassenschule d;
        d.meldungen.antworten = {MB::AntwortOK};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        knotenWaehlen(f.tree1, LdapPfad(d.klassen["7a"]));
        schule::eingaben({QStringLiteral("7b, X"), QStringLiteral("Neue Klasse")});
        f.cmdAddOU->click();
        const QString neu = LdapPfad(QStringLiteral("OU=7b\\, X,") + d.klassen["7a"]);
        QVERIFY(AdsBinden(neu).gueltig());
        QVERIFY(schluessel(f.tree1).contains(neu));
    }

    // ------------------------------------------------------------ the move

    void versetzung_data()
    {
        QTest::addColumn<Konfig>("konfig");
        QTest::addColumn<QString>("home");         // HomeDirectory afterwards
        QTest::addColumn<QString>("freigabe");     // the pupil's share afterwards, "" none
        QTest::addColumn<QString>("ordner");       // where the home folder lies
        QTest::addColumn<QString>("profil");       // ProfilePath afterwards
        QTest::addColumn<QString>("profilOrdner"); // where the profile folder lies
        QTest::addColumn<QString>("gruppe");       // the new class group, "" none changed
        const QString h = QStringLiteral("D:\\Schule\\Homes\\");
        const QString p = QStringLiteral("\\\\DC01\\Schule\\Profile\\7a\\anna");
        const QString pl = QStringLiteral("D:\\Schule\\Profile\\7a\\anna");
        const QString altProfil = QStringLiteral("D:\\Schule\\Profile\\6a\\anna");
        using K = QMap<int, QString>;
        QTest::newRow("versteckt") << K{} << "\\\\DC01\\anna$"
                                   << "anna$" << h + "7a\\anna" << p << pl << "Klasse7a";
        QTest::newRow("normal") << K{{27, "Falsch"}, {28, "Wahr"}} << "\\\\DC01\\anna"
                                << "anna" << h + "7a\\anna" << p << pl << "Klasse7a";
        QTest::newRow("ohne Freigabe") << K{{29, "Wahr"}} << "\\\\DC01\\Schule\\Homes\\7a\\anna"
                                       << "" << h + "7a\\anna" << p << pl << "Klasse7a";
        QTest::newRow("keine Freigabe gesetzt")
            << K{{27, ""}, {28, ""}, {29, ""}} << "\\\\DC01\\Schule\\Homes\\7a\\anna"
            << "" << h + "7a\\anna" << p << pl << "Klasse7a";
        QTest::newRow("ohne Klassenordner") << K{{70, "0"}} << "\\\\DC01\\anna$"
                                            << "anna$" << h + "anna"
                                            << "\\\\DC01\\Schule\\Profile\\anna"
                                            << "D:\\Schule\\Profile\\anna"
                                            << "Klasse7a";
        QTest::newRow("kein Home") << K{{24, "0"}} << ""
                                   << "anna$" << h + "6a\\anna" << p << pl << "Klasse7a";
        QTest::newRow("gemeinsames Profil")
            << K{{35, "1"}, {34, "\\\\DC01\\Schule\\Profile\\Alle\\"}} << "\\\\DC01\\anna$"
            << "anna$" << h + "7a\\anna"
            << "\\\\DC01\\Schule\\Profile\\Alle" << altProfil << "Klasse7a";
        QTest::newRow("ohne Profil") << K{{33, "0"}} << "\\\\DC01\\anna$"
                                     << "anna$" << h + "7a\\anna"
                                     << "" << altProfil << "Klasse7a";
        QTest::newRow("Präfix leer") << K{{141, "Wahr"}, {142, ""}} << "\\\\DC01\\anna$"
                                     << "anna$" << h + "7a\\anna" << p << pl << "7a";
        QTest::newRow("Präfix lg_") << K{{143, "True"}} << "\\\\DC01\\anna$"
                                    << "anna$" << h + "7a\\anna" << p << pl << "lg_7a";
        QTest::newRow("Präfix gg_") << K{{144, "Wahr"}} << "\\\\DC01\\anna$"
                                    << "anna$" << h + "7a\\anna" << p << pl << "gg_7a";
        // The entries an import writes: its flags and, in 144, the prefix it used.
        QTest::newRow("Präfix des Imports gg_")
            << K{{141, "False"}, {142, "False"}, {143, "True"}, {144, "gg_"}} << "\\\\DC01\\anna$"
            << "anna$" << h + "7a\\anna" << p << pl << "gg_7a";
        QTest::newRow("Präfix des Imports ohne")
            << K{{141, "True"}, {142, "False"}, {143, "False"}, {144, ""}} << "\\\\DC01\\anna$"
            << "anna$" << h + "7a\\anna" << p << pl << "7a";
        QTest::newRow("keine Gruppe") << K{{139, "0"}} << "\\\\DC01\\anna$"
                                      << "anna$" << h + "7a\\anna" << p << pl << "";
    }
    void versetzung()
    {
        QFETCH(Konfig, konfig);
        QFETCH(QString, home);
        QFETCH(QString, freigabe);
        QFETCH(QString, ordner);
        QFETCH(QString, profil);
        QFETCH(QString, profilOrdner);
        QFETCH(QString, gruppe);
        Klassenschule d;
        d.konfiguration(konfig);
        Form<frmVersetzungSchritt02>().chkV2->setChecked(true);
        versetzen(d, QStringLiteral("7a"));
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.value(1), QStringLiteral("35|Alte Klasse: 6a|anna versetzen?\r\nNeue Klasse: 7a"));
        QCOMPARE(m.value(2),
                 QStringLiteral("0||Versetzung abgeschlossen!\r\n\r\nanna aus der \r\n6a in die 7a "
                                "versetzt..."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!picker());
        QVERIFY(Modul.AD_Geaendert);

        AdsObjekt u = d.user();
        QCOMPARE(AdsDnEltern(u.DistinguishedName()), d.klassen["7a"]);
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), QStringLiteral("7a"));
        QCOMPARE(u.Get(QStringLiteral("description")).toString(),
                 QStringLiteral("7a <versetzt: 03.11.2025 10:15:00 von 6a in 7a>"));
        QCOMPARE(u.HomeDirectory(), home);
        QCOMPARE(u.Profile(), profil);
        // Files moved with the folder; the pupil's share on the new folder, the school's share untouched.
        QVERIFY(d.fs->dateiExistiert(ordner + QStringLiteral("\\heft.txt"), kServer));
        if (freigabe != u"anna$")
            QVERIFY(!d.fs->freigabe(kServer, QStringLiteral("anna$")));
        if (!freigabe.isEmpty())
            QCOMPARE(d.fs->freigabe(kServer, freigabe)->pfad, ordner);
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("Schule"))->pfad, QStringLiteral("D:\\Schule"));
        if (!home.isEmpty())
            QCOMPARE(d.rechtVon(ordner, QStringLiteral("anna")), std::optional<Recht>(Recht::Vollzugriff));
        // The profile with its .V2 folder, which gets the settings box's rights.
        QVERIFY(d.fs->dateiExistiert(profilOrdner + QStringLiteral("\\ntuser.dat"), kServer));
        if (!profil.isEmpty() && !profil.endsWith(u"Alle")) {
            QVERIFY(d.fs->dateiExistiert(profilOrdner + QStringLiteral(".V2\\ntuser.dat"), kServer));
            QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\6a\\anna"), kServer));
            QCOMPARE(d.rechtVon(profilOrdner + QStringLiteral(".V2"), QStringLiteral("anna")),
                     std::optional<Recht>(Recht::Vollzugriff));
        }
        auto mitglied = [&](const QString& g) {
            return AdsBinden(LdapPfad(QStringLiteral("CN=") + g + u',' + d.users)).IsMember(u.ADsPath());
        };
        if (gruppe.isEmpty()) {
            QVERIFY(mitglied(QStringLiteral("Klasse6a")));
            QVERIFY(!mitglied(QStringLiteral("Klasse7a")));
        } else {
            QVERIFY(mitglied(gruppe));
            QVERIFY(!mitglied(QString(gruppe).replace(QStringLiteral("7a"), QStringLiteral("6a"))));
        }
    }

    // Each failing directory step is said as "Fehler!" with its number, and
    // the move goes on: a user gone since the picker opened (every step that
    // binds it), an attribute the directory refuses, an access group without
    // its right (the rights table ends there).
    void schrittfehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("fehler");            // "Fehler!" boxes
        QTest::addColumn<QList<qint32>>("nummern"); // the boxes' error numbers, the first's first
        QTest::addColumn<QString>("schluss");       // how the closing message begins
        // An account gone since the picker opened is refused before any
        // step: no step box, the closing box names the reason.
        QTest::newRow("User gelöscht") << "weg" << 0 << QList<qint32>{AdsHr::KeinObjekt} << "";
        // Description and department refused: without the run's note the
        // account does not move, and nothing else of it changes.
        QTest::newRow("Abteilung abgelehnt") << "department" << 1 << QList<qint32>{AdsHr::AttributUnbekannt}
                                             << "16|Fehler!|Versetzung nicht abgeschlossen!";
        QTest::newRow("Zugriffsgruppe ohne Recht")
            << "gruppen" << 1 << QList<qint32>{9} << "0||Versetzung abgeschlossen!";
    }
    void schrittfehler()
    {
        QFETCH(QString, fall);
        QFETCH(int, fehler);
        QFETCH(QList<qint32>, nummern);
        QFETCH(QString, schluss);
        Klassenschule d(fall == u"department" ? QStringList{QStringLiteral("department")} : QStringList{});
        for (const char* g : {"Lehrer", "Sekretariat"})
            ObjektAnlegen(d.users, QStringLiteral("group"), QStringLiteral("CN=") + QString::fromLatin1(g),
                          QString::fromLatin1(g));
        if (fall == u"gruppen")
            d.konfiguration({{48, "Lehrer\\Full,Kaputt,Sekretariat\\Read"}});
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortYes, 1, 1, 1, 1, 1, 1, 1, 1};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        knotenWaehlen(f.tree1, LdapPfad(d.klassen.value(QStringLiteral("7a"))));
        if (fall == u"weg")
            QVERIFY(AdsBinden(LdapPfad(d.anna)).DeleteObject());
        d.meldungen.abholen();
        f.cmdUebernehmen->click();
        const QStringList m = d.meldungen.abholen();
        QStringList boxen;
        for (const QString& z : m)
            if (z.startsWith(QStringLiteral("16|Fehler!|")) &&
                !z.contains(QStringLiteral("Versetzung nicht")))
                boxen << z.mid(11);
        QCOMPARE(boxen.size(), fehler);
        // The error's description and its number in parentheses.
        auto passt = [](const QString& b, qint32 n) {
            const QString text =
                n == 9 ? QStringLiteral("Index außerhalb des gültigen Bereichs") : AdsFehlertext(n);
            return b.startsWith(text) && b.endsWith(QStringLiteral(" (") + QString::number(n) + u')');
        };
        QVERIFY2(boxen.isEmpty() || passt(boxen.first(), nummern.first()), qPrintable(boxen.value(0)));
        for (const QString& b : std::as_const(boxen))
            QVERIFY2(std::any_of(nummern.begin(), nummern.end(), [&](qint32 n) { return passt(b, n); }),
                     qPrintable(b));
        QVERIFY2(m.last().startsWith(schluss), qPrintable(m.last()));
        if (fall == u"weg") {
            QVERIFY2(m.last().contains(QStringLiteral("nicht im Verzeichnis")), qPrintable(m.last()));
            return;
        }
        const QString home = QStringLiteral("D:\\Schule\\Homes\\7a\\anna");
        if (fall == u"department") {
            QVERIFY2(m.last().contains(QStringLiteral("Beschreibung und Abteilung nicht gesetzt")), qPrintable(m.last()));
            QVERIFY(!d.fs->ordnerExistiert(home, kServer));
            return;
        }
        // The steps after the failing one ran: home moved with its rights.
        QVERIFY(d.fs->dateiExistiert(home + QStringLiteral("\\heft.txt"), kServer));
        QCOMPARE(d.rechtVon(home, QStringLiteral("anna")), std::optional<Recht>(Recht::Vollzugriff));
        if (fall == u"gruppen") {
            // The places before the faulty item stay, none after it.
            QVERIFY(d.rechtVon(home, QStringLiteral("Lehrer")).has_value());
            QVERIFY(!d.rechtVon(home, QStringLiteral("Sekretariat")).has_value());
        }
    }

    // The class-group change is part of the move: a refused addition or
    // removal is no success in the closing box and an error line in the log,
    // and a refused addition leaves the pupil in the old group. The twin: both
    // groups take the change, the move is done.
    void gruppenwechsel_data()
    {
        QTest::addColumn<QString>("fall");   // the group refused, "fehlt": Klasse7a gone, "" none
        QTest::addColumn<QString>("fehler"); // the line in the box and the log, "" success
        QTest::addColumn<bool>("in6a");      // anna in Klasse6a afterwards
        QTest::addColumn<bool>("in7a");      // anna in Klasse7a afterwards
        QTest::newRow("beide Gruppen") << ""
                                       << "" << false << true;
        QTest::newRow("Aufnahme verweigert")
            << "Klasse7a"
            << "User: anna nicht in Gruppe Klasse7a aufgenommen! " << true << false;
        QTest::newRow("Zielgruppe fehlt")
            << "fehlt"
            << "User: anna nicht in Gruppe Klasse7a aufgenommen! " << true << false;
        QTest::newRow("Entfernen verweigert")
            << "Klasse6a"
            << "User: anna nicht aus Gruppe Klasse6a entfernt! " << true << true;
    }
    void gruppenwechsel()
    {
        QFETCH(QString, fall);
        QFETCH(QString, fehler);
        QFETCH(bool, in6a);
        QFETCH(bool, in7a);
        Klassenschule d;
        auto verweigerer = std::make_unique<AdsGruppenverweigerer>();
        AdsGruppenverweigerer* v = verweigerer.get();
        AdsBackendSetzen(std::move(verweigerer));
        if (fall == u"fehlt")
            GELINGT(
                AdsBinden(LdapPfad(d.users)).Delete(QStringLiteral("group"), QStringLiteral("CN=Klasse7a")));
        else if (!fall.isEmpty())
            v->gruppen << fall;
        versetzen(d, QStringLiteral("7a"));
        const QStringList m = d.meldungen.abholen();
        const QString schluss = m.value(m.size() - 1);
        AdsObjekt u = d.user();
        // The account moved either way.
        QCOMPARE(AdsDnEltern(u.DistinguishedName()), d.klassen["7a"]);
        auto mitglied = [&](const QString& g) {
            AdsObjekt o = AdsBinden(LdapPfad(QStringLiteral("CN=") + g + u',' + d.users));
            return o.gueltig() && o.IsMember(u.ADsPath());
        };
        QCOMPARE(mitglied(QStringLiteral("Klasse6a")), in6a);
        QCOMPARE(mitglied(QStringLiteral("Klasse7a")), in7a);
        if (fehler.isEmpty()) {
            QVERIFY2(schluss.startsWith(QStringLiteral("0||Versetzung abgeschlossen!")), qPrintable(schluss));
            return;
        }
        QVERIFY2(
            schluss.startsWith(QStringLiteral("16|Fehler!|Versetzung nicht vollständig!\r\n\r\nanna wurde "
                                              "aus der \r\n6a in die 7a versetzt")),
            qPrintable(m.join(u'\n')));
        QVERIFY2(schluss.contains(QStringLiteral("\r\n") + fehler), qPrintable(schluss));
        bool geloggt = false;
        for (const QString& z : debuglog(d))
            geloggt = geloggt || z.contains(QStringLiteral("FEHLER! ") + fehler);
        QVERIFY2(geloggt, qPrintable(debuglog(d).join(u'\n')));
    }

    // The profile's rights name the login alone in the table's first place,
    // the home's the domain and the login.
    void profilrechteNurLogin()
    {
        Klassenschule d;
        versetzen(d, QStringLiteral("7a"));
        const QString vor = QStringLiteral(" -> User editieren - Verzeichnisrechte setzen auf: ");
        const QStringList log = debuglog(d);
        auto gesetzt = [&](const QString& ordner, const QString& fuer) {
            for (const QString& z : log)
                if (z.endsWith(vor + ordner + QStringLiteral(" - für: ") + fuer))
                    return true;
            return false;
        };
        const QString profil = vers::Profile + QStringLiteral("7a\\anna");
        QVERIFY(gesetzt(profil, QStringLiteral("anna")));
        QVERIFY(gesetzt(profil + QStringLiteral(".V2"), QStringLiteral("anna")) ||
                !Form<frmVersetzungSchritt02>().chkV2->isChecked());
        QVERIFY(!gesetzt(profil, Modul.Domaene + QStringLiteral("\\anna")));
        QVERIFY(gesetzt(vers::Homes + QStringLiteral("7a\\anna"), Modul.Domaene + QStringLiteral("\\anna")));
        QCOMPARE(d.rechtVon(QStringLiteral("D:\\Schule\\Profile\\7a\\anna"), QStringLiteral("anna")),
                 std::optional<Recht>(Recht::Vollzugriff));
    }

    // Into "AUS" the account is disabled with its line; back out it is enabled.
    void aus()
    {
        Klassenschule d;
        versetzen(d, QStringLiteral("AUS"));
        QVERIFY(d.user().Get(QStringLiteral("userAccountControl")).toInt() & 2);
        QVERIFY(debuglog(d).contains(QStringLiteral("User: anna wurde deaktiviert (Klasse AUS)")));
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortYes, 1};
        frmKlassenOU_Auswahl& f = oeffnen(AdsPfadZerlegen(d.user().ADsPath()).dn);
        knotenWaehlen(f.tree1, LdapPfad(d.klassen["7a"]));
        f.cmdUebernehmen->click();
        QVERIFY(!(d.user().Get(QStringLiteral("userAccountControl")).toInt() & 2));
    }

    // The OU the user is in: every step runs, the folder is not moved onto itself.
    void gleicheOu()
    {
        Klassenschule d;
        d.konfiguration({{27, "Falsch"}, {29, "Wahr"}});
        // Already where the class folders would put it.
        versetzen(d, QStringLiteral("6a"));
        AdsObjekt u = d.user();
        QCOMPARE(u.Get(QStringLiteral("description")).toString(),
                 QStringLiteral("6a <versetzt: 03.11.2025 10:15:00 von 6a in 6a>"));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\heft.txt"), kServer));
        // A home already in place keeps its share and path.
        QCOMPARE(u.HomeDirectory(), QStringLiteral("\\\\DC01\\anna$"));
    }

    // The account cannot move: said with the reason, not as done.
    void kontoNichtVersetzt()
    {
        Klassenschule d;
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortYes, 1};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        knotenWaehlen(f.tree1, LdapPfad(d.klassen["7a"]));
        // An account of that name in the target already.
        ObjektAnlegen(d.klassen["7a"], QStringLiteral("user"), QStringLiteral("CN=Berg Anna"),
                      QStringLiteral("anna2"));
        f.cmdUebernehmen->click();
        const QStringList m = d.meldungen.abholen();
        QVERIFY2(m.value(2).startsWith(
                     QStringLiteral("16|Fehler!|Versetzung nicht abgeschlossen!\r\n\r\nanna "
                                    "konnte nicht aus der \r\n6a in die 7a versetzt werden:\r\n")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(AdsDnEltern(AdsBinden(LdapPfad(d.anna)).DistinguishedName()), d.klassen["6a"]);
        // The class group follows the account: it stays too.
        AdsObjekt g6 = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse6a,") + d.users));
        AdsObjekt g7 = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse7a,") + d.users));
        QVERIFY(g6.IsMember(LdapPfad(d.anna)));
        QVERIFY(!g7.IsMember(LdapPfad(d.anna)));
    }

    // The account moves but its folders cannot (the target home and profile
    // hold data already): the closing message is no success, it names what
    // failed and where home and profile still are.
    void ordnerBleiben()
    {
        Klassenschule d;
        for (const char* o : {"D:\\Schule\\Homes\\7a", "D:\\Schule\\Homes\\7a\\anna", "D:\\Schule\\Profile\\7a",
                              "D:\\Schule\\Profile\\7a\\anna"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        for (const char* o : {"D:\\Schule\\Homes\\7a\\anna", "D:\\Schule\\Profile\\7a\\anna"})
            GELINGT(d.fs->dateiSchreiben(QString::fromLatin1(o) + QStringLiteral("\\fremd.txt"), "x", kServer));
        versetzen(d, QStringLiteral("7a"));
        const QStringList m = d.meldungen.abholen();
        const QString schluss = m.value(m.size() - 1);
        QVERIFY2(schluss.startsWith(QStringLiteral("16|Fehler!|Versetzung nicht vollständig!\r\n\r\nanna wurde "
                                                   "aus der \r\n6a in die 7a versetzt")),
                 qPrintable(m.join(u'\n')));
        QVERIFY2(schluss.contains(QStringLiteral("\r\nHome bleibt: \\\\DC01\\anna$")), qPrintable(schluss));
        QVERIFY2(schluss.contains(QStringLiteral("\r\nProfil bleibt: \\\\DC01\\Schule\\Profile\\6a\\anna")),
                 qPrintable(schluss));
        QVERIFY2(schluss.contains(QStringLiteral("\r\nHome: \\\\DC01\\Schule\\Homes\\7a\\anna nicht verschoben")),
                 qPrintable(schluss));
        QVERIFY(!m.join(u'\n').contains(QStringLiteral("Versetzung abgeschlossen!")));
        // The account in 7a, the data where it was, the foreign data untouched.
        QCOMPARE(AdsDnEltern(d.user().DistinguishedName()), d.klassen["7a"]);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\heft.txt"), kServer));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\7a\\anna\\fremd.txt"), kServer));
        QVERIFY(!d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\7a\\anna\\heft.txt"), kServer));
    }

    // Cancel at the question and a finished move leave the planning window's plan alone.
    void planBleibt()
    {
        Klassenschule d;
        PlanEintrag geplant;
        geplant.Loginname = QStringLiteral("geplant");
        geplant.KlasseNeu = QStringLiteral("9z");
        geplant.OUNeu = QStringLiteral("LDAP://OU=9z");
        PlanEintraegeSetzen({geplant});
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortCancel};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        knotenWaehlen(f.tree1, LdapPfad(d.klassen["7a"]));
        f.cmdUebernehmen->click();
        QVERIFY(f.isVisible());
        QCOMPARE(AdsDnEltern(AdsBinden(LdapPfad(d.anna)).DistinguishedName()), d.klassen["6a"]);
        d.meldungen.antworten = {MB::AntwortYes, 1};
        f.cmdUebernehmen->click();
        QCOMPARE(AdsDnEltern(d.user().DistinguishedName()), d.klassen["7a"]);
        const PlanEintrag p = PlanEintragLesen(1);
        QCOMPARE(p.Loginname, QStringLiteral("geplant"));
        QCOMPARE(p.KlasseNeu, QStringLiteral("9z"));
        QCOMPARE(p.OUNeu, QStringLiteral("LDAP://OU=9z"));
        QCOMPARE(Modul.PlanAnzahl, 1);
    }

    // The user editor's button opens the picker for the editor's user.
    void ausDemEditor()
    {
        editortest::Schule s;
        Modul.Konfiguration[23] = LdapPfad(QStringLiteral("OU=Schueler,") + editortest::kDomaene);
        frmUserEditieren* f = s.editor();
        QVERIFY(f->btnVersetzen->isEnabled());
        s.meldungen.antworten = {MB::AntwortOK};
        f->btnVersetzen->click();
        frmKlassenOU_Auswahl* p = picker();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->lblInfo->text(), QStringLiteral("User:Anna Berg versetzen in Klassen-OU..."));
        QCOMPARE(p->eintrag.Loginname, QStringLiteral("anna.berg"));
        QCOMPARE(p->eintrag.KlasseAlt, QStringLiteral("7a"));
        QVERIFY(schluessel(p->tree1).contains(LdapPfad(editortest::kKlasse)));
        Modul.Konfiguration[23].clear();
    }

    // While a promotion run or its undo works, no class move starts.
    void waehrendVersetzung()
    {
        Klassenschule d;
        VersetzungLaeuftSetzen(true);
        oeffnen(d.anna);
        VersetzungLaeuftSetzen(false);
        QCOMPARE(d.meldungen.abholen(),
                 QStringList{"64|Versetzen nicht möglich|Eine Versetzung läuft gerade - "
                             "bitte warten, bis sie beendet ist!"});
        QVERIFY(!picker() || !picker()->isVisible());
        QCOMPARE(AdsDnEltern(d.user().DistinguishedName()), d.klassen["6a"]);
    }

    // No OU clicked.
    void keineOu()
    {
        Klassenschule d;
        d.meldungen.antworten = {MB::AntwortOK};
        frmKlassenOU_Auswahl& f = oeffnen(d.anna);
        f.txtContainer->clear();
        d.meldungen.abholen();
        f.cmdUebernehmen->click();
        QCOMPARE(
            d.meldungen.abholen(),
            QStringList{"64|Keine OU angewählt!|Bitte erst die gewünschte Klassen-OU im Baum anklicken!"});
    }
};

QTEST_MAIN(TestKlassenOuAuswahl)
#include "tst_klassenou_auswahl.moc"
