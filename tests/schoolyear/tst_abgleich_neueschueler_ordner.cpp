// The comparison run's new pupils with their folders on the embedded domain
// and file server: the home folder with a hidden, a normal or no share, the
// share name taken on the same or another folder, class subfolders, the
// profile with its version folders, ".V2" off, a shared profile, the rights
// of each folder, a home base that cannot be reached, a login naming an
// existing teacher, and the undo journal naming exactly the folders made;
// last a run killed in a helper process after the 3rd of 10 new pupils.
#include "hlp_abgleichkind.h"
#include "hlp_adsausfall.h"
#include "hlp_neueschueler.h"
#include "hlp_versetzungseinstellungen.h"
#include "hlp_versetzungslauf.h"

#include "core/ansi.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <optional>

using namespace neue;

namespace {

const QString kServer = QStringLiteral("DC01");

// The directory that refuses the home path of schueler01's share (the
// account itself, with its planned paths, is made).
class PfadVerweigert : public AdsAusfall {
public:
    PfadVerweigert() : AdsAusfall(false) {}
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        if (dn.startsWith(QStringLiteral("CN=schueler01,"), Qt::CaseInsensitive))
            for (const AdsAenderung& x : a)
                if (x.attribut.compare(QStringLiteral("homeDirectory"), Qt::CaseInsensitive) == 0 &&
                    x.werte.value(0).toString().endsWith(u'$'))
                    return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return AdsAusfall::aendern(s, dn, a);
    }
};
const QString kLogin = QStringLiteral("schueler01");

using lauf::ouAnlegen;

// The embedded school: DC01 with D:\Schule shared as "Schule" (Homes,
// Profile), the class OU 6a below the new school year, the wizard's steps
// as the shared helper sets them.
struct Schule : TestDomaene {
    QString neu;
    Schule()
    {
        vers::dateiserverAnlegen(*this);
        Modul.PasswoerterVerschluesseln = false;
        const QString s = ouAnlegen(lauf::domaene(), QStringLiteral("Schueler"));
        neu = ouAnlegen(s, QStringLiteral("Klassen2026"));
        ouAnlegen(neu, QStringLiteral("6a"));
        formulareSetzen(LdapPfad(s), LdapPfad(neu), vers::Homes, vers::Profile);
    }
    void planSetzen(const QStringList& logins) const
    {
        QList<PlanEintrag> p;
        for (const QString& l : logins)
            p << eintrag(l, QStringLiteral("6a"), LdapPfad(neu), vers::Homes, vers::Profile);
        neue::planSetzen(p);
    }
    bool laufen(const std::function<void(int)>& nach = {})
    {
        meldungen.antworten = Antworten;
        return neue::laufen(nach);
    }
    std::optional<Recht> recht(const QString& lokal, const QString& login) const
    {
        const QString sid =
            TrusteePrueferAktiv().aufloesen(Modul.Domaene + u'\\' + login).value_or(TrusteeInfo{}).sid;
        if (sid.isEmpty())
            return std::nullopt;
        return fs->rechteLesen(lokal, kServer).rechtVon(sid);
    }
};

} // namespace

class TstAbgleichNeueSchuelerOrdner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }
    void cleanup() { abgleich::aufraeumen(); }

    // One new pupil by the share, class folder and profile options; what was
    // there before; the account's paths, the share, the folders with their
    // rights, the run-log lines and the journal.
    void ordner_data()
    {
        QTest::addColumn<QString>("freigabe"); // "versteckt", "normal", "ohne"
        QTest::addColumn<bool>("klassen");
        QTest::addColumn<QString>("versionen"); // chosen version folders, e.g. "25"
        QTest::addColumn<bool>("gemeinsam");
        QTest::addColumn<QString>("vorher"); // "", "gleicher Ordner", "anderer Ordner"
        QTest::addColumn<QString>("homeDir");
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("zeilen");

        const QString h = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\schueler01");
        const QString p = QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\schueler01");
        const QStringList profilZeilen{
            QStringLiteral("Profil: ") + p + QStringLiteral(" erfolgreich angelegt "),
            QStringLiteral("Profil: ") + p + QStringLiteral(".V2 erfolgreich angelegt ")};
        QTest::newRow("versteckte Freigabe, .V2 und .V5")
            << "versteckt" << true << "25" << false << ""
            << "\\\\DC01\\schueler01$"
            << "angelegt,home,freigabe,profil,rechte,profil.v2,profil.v5"
            << QStringList{QStringLiteral("Home: ") + h + QStringLiteral(" erfolgreich angelegt "),
                           QStringLiteral("Freigabe: \\\\DC01\\schueler01$ erfolgreich angelegt ")} +
                   profilZeilen;
        QTest::newRow("normale Freigabe, ohne Klassenordner")
            << "normal" << false << "2" << false << ""
            << "\\\\DC01\\schueler01"
            << "angelegt,home,freigabe,profil,rechte,profil.v2"
            << QStringList{
                   QStringLiteral("Home: \\\\DC01\\Schule\\Homes\\schueler01 erfolgreich angelegt "),
                   QStringLiteral("Freigabe: \\\\DC01\\schueler01 erfolgreich angelegt "),
                   QStringLiteral("Profil: \\\\DC01\\Schule\\Profile\\schueler01 erfolgreich angelegt ")};
        QTest::newRow("ohne Freigabe")
            << "ohne" << true << "2456" << false << "" << h
            << "angelegt,home,profil,rechte,profil.v2,profil.v4,profil.v5,profil.v6"
            << QStringList{QStringLiteral("Home: ") + h + QStringLiteral(" erfolgreich angelegt ")};
        // The pupil's folder there before, empty, with a share of its name:
        // the share already serves the home and is kept, not made anew.
        QTest::newRow("Name auf gleichem Ordner")
            << "versteckt" << true << "2" << false << "gleicher Ordner"
            << "\\\\DC01\\schueler01$"
            << "angelegt,profil,rechte,profil.v2"
            << QStringList{QStringLiteral("Home: ") + h +
                               QStringLiteral(" bereits vorhanden - wird verwendet "),
                           QStringLiteral(
                               " Share schueler01$ bereits unter gleichem Namen vorhanden - wird verwendet")};
        // A folder of the pupil's name holding data (with a share of its
        // name): another's, so neither path, share nor rights go to it.
        QTest::newRow("Ordner mit fremden Daten")
            << "versteckt" << true << "2" << false << "Ordner mit Daten"
            << ""
            << "angelegt,profil,rechte,profil.v2"
            << QStringList{QStringLiteral("FEHLER! Home: ") + h +
                           QStringLiteral(" bereits vorhanden und nicht leer - wird nicht verwendet")};
        // Another folder's share keeps its name: the path names the pupil's
        // own folder, never that share, and the row shows the error.
        QTest::newRow("Name auf anderem Ordner")
            << "versteckt" << true << "2" << false << "anderer Ordner" << h
            << "angelegt,home,profil,rechte,profil.v2"
            << QStringList{QStringLiteral("Home: ") + h + QStringLiteral(" erfolgreich angelegt "),
                           QStringLiteral("FEHLER! Freigabe: \\\\DC01\\schueler01$ nicht angelegt FEHLER!")};
        QTest::newRow(".V2 aus") << "versteckt" << true << "5" << false << ""
                                 << "\\\\DC01\\schueler01$"
                                 << "angelegt,home,freigabe,rechte"
                                 << QStringList{QStringLiteral("OHNE PROFIL: schueler01")};
        QTest::newRow("gemeinsames Profil") << "versteckt" << true << "2" << true << ""
                                            << "\\\\DC01\\schueler01$"
                                            << "angelegt,home,freigabe,rechte"
                                            << QStringList{QStringLiteral("Freigabe: \\\\DC01\\schueler01$ "
                                                                          "erfolgreich angelegt ")};
    }
    void ordner()
    {
        QFETCH(QString, freigabe);
        QFETCH(bool, klassen);
        QFETCH(QString, versionen);
        QFETCH(bool, gemeinsam);
        QFETCH(QString, vorher);
        QFETCH(QString, homeDir);
        QFETCH(QString, schritte);
        QFETCH(QStringList, zeilen);
        Schule d;
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.optHiddenShare->setChecked(freigabe == u"versteckt");
        s4.optNormalShare->setChecked(freigabe == u"normal");
        s4.optNoShare->setChecked(freigabe == u"ohne");
        s4.chkHomesStrukturieren->setChecked(klassen);
        s4.chkV2->setChecked(versionen.contains(u'2'));
        s4.chkV4->setChecked(versionen.contains(u'4'));
        s4.chkV5->setChecked(versionen.contains(u'5'));
        s4.chkV6->setChecked(versionen.contains(u'6'));
        s4.chkGemeinsamesProfil->setChecked(gemeinsam);
        const QString gemeinsamerPfad = vers::Profile + QStringLiteral("Pflicht");
        if (gemeinsam)
            s4.txtProfil->setText(gemeinsamerPfad);
        s4.optUserLimit->setChecked(freigabe == u"normal");
        s4.cmbUseranzahl->setCurrentText(QStringLiteral("3"));
        const QString teil = klassen ? QStringLiteral("6a\\") : QString();
        const QString hLokal = QStringLiteral("D:\\Schule\\Homes\\") + teil + kLogin;
        const QString pLokal = QStringLiteral("D:\\Schule\\Profile\\") + teil + kLogin;
        const bool mitDaten = vorher == u"Ordner mit Daten";
        if (vorher == u"gleicher Ordner" || mitDaten) {
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
            ORDNER_DA(d.fs->ordnerErstellen(hLokal, kServer));
            if (mitDaten)
                GELINGT(d.fs->dateiSchreiben(hLokal + QStringLiteral("\\alt.txt"), "alt", kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer,
                                          Freigabe{kLogin + u'$', hLokal, QStringLiteral("alt"), -1, 0}));
        } else if (vorher == u"anderer Ordner") {
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Fremd"), kServer));
            GELINGT(d.fs->freigabeAnlegen(
                kServer, Freigabe{kLogin + u'$', QStringLiteral("D:\\Schule\\Fremd"), {}, -1, 0}));
        }
        d.planSetzen({kLogin});
        QVERIFY(d.laufen());

        const PlanEintrag& e = Modul.PlanEintraege.at(0);
        QCOMPARE(e.Status, QStringLiteral("Neu angelegt"));
        QVERIFY(e.HomeAlt.isEmpty() && e.ProfilAlt.isEmpty());
        AdsObjekt k = AdsBinden(e.ADsPath);
        QVERIFY(k.gueltig());
        QCOMPARE(k.HomeDirectory(), homeDir);
        QVERIFY(d.fs->ordnerExistiert(hLokal, kServer));
        if (mitDaten) {
            // Another's folder: as it was, with its share.
            QVERIFY(e.HomeNeu.isEmpty());
            QCOMPARE(d.recht(hLokal, kLogin), std::optional<Recht>());
            QVERIFY(d.fs->dateiExistiert(hLokal + QStringLiteral("\\alt.txt"), kServer));
            QCOMPARE(d.fs->freigabe(kServer, kLogin + u'$')->beschreibung, QStringLiteral("alt"));
        } else {
            QCOMPARE(e.HomeNeu, QStringLiteral("\\\\DC01\\Schule\\Homes\\") + teil + kLogin);
            QCOMPARE(d.recht(hLokal, kLogin), std::optional<Recht>(Recht::Vollzugriff));
        }

        // The share: made, made anew on its own folder, or another folder's left alone.
        const std::optional<Freigabe> f = d.fs->freigabe(kServer, homeDir.section(u'\\', 3));
        if (freigabe == u"ohne") {
            QVERIFY(!d.fs->freigabe(kServer, kLogin) && !d.fs->freigabe(kServer, kLogin + u'$'));
        } else if (vorher == u"anderer Ordner") {
            const std::optional<Freigabe> fremd = d.fs->freigabe(kServer, kLogin + u'$');
            QVERIFY(fremd.has_value());
            QCOMPARE(fremd->pfad, QStringLiteral("D:\\Schule\\Fremd"));
        } else if (!mitDaten) {
            QVERIFY(f.has_value());
            QCOMPARE(f->pfad, hLokal);
            QCOMPARE(f->beschreibung, QStringLiteral("Home von ") + kLogin);
            QCOMPARE(f->maxBenutzer, freigabe == u"normal" ? 3 : -1);
        }

        // The profile: shared path, none, or the pupil's own with its version folders.
        if (gemeinsam) {
            QCOMPARE(k.Profile(), gemeinsamerPfad);
            QCOMPARE(e.ProfilNeu, gemeinsamerPfad);
            QCOMPARE(e.ProfilArt, QStringLiteral("Gemeinsames Profil"));
            QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\Pflicht"), kServer));
        } else if (!versionen.contains(u'2')) {
            QVERIFY(k.Profile().isEmpty());
            QVERIFY(e.ProfilNeu.isEmpty());
            QCOMPARE(e.ProfilArt, QStringLiteral("Individuelles Profil"));
            QVERIFY(!d.fs->ordnerExistiert(pLokal, kServer));
            QVERIFY(!d.fs->ordnerExistiert(pLokal + QStringLiteral(".V5"), kServer));
        } else {
            const QString p = QStringLiteral("\\\\DC01\\Schule\\Profile\\") + teil + kLogin;
            QCOMPARE(k.Profile(), p);
            QCOMPARE(e.ProfilNeu, p);
            QCOMPARE(e.ProfilArt, QStringLiteral("Individuelles Profil"));
            QCOMPARE(d.recht(pLokal, kLogin), std::optional<Recht>(Recht::Vollzugriff));
            for (const QChar v : QStringLiteral("2456")) {
                const QString ordner = pLokal + QStringLiteral(".V") + v;
                QCOMPARE(d.fs->ordnerExistiert(ordner, kServer), versionen.contains(v));
                if (versionen.contains(v))
                    QCOMPARE(d.recht(ordner, kLogin), std::optional<Recht>(Recht::Vollzugriff));
            }
        }

        const QStringList log = laufLog();
        for (const QString& z : zeilen)
            QVERIFY2(geloggt(log, z), qPrintable(z + QStringLiteral("\n---\n") + log.join(u'\n')));
        QCOMPARE(log.filter(QStringLiteral("OHNE PROFIL")).size(),
                 versionen.contains(u'2') || gemeinsam ? 0 : 1);
        QCOMPARE(abgleich::journal(AnsiDateiLesen(AbgleichlogPfad())).value(1), schritte);
        // A share or folder of the pupil's that was there before is no error;
        // a share name taken by another folder is.
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(),
                 vorher == u"anderer Ordner" || mitDaten ? 2 : 3);
    }

    // Faults a new pupil meets: the row shows the error, counted in the
    // total, and nothing of the pupil's goes into another's data.
    void fehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("Verzeichnis verweigert den Pfad") << "pfad";
        QTest::newRow("Rechtegruppe fehlt") << "rechte";
        QTest::newRow("Profil mit fremden Daten") << "profil";
        QTest::newRow("Profilbasis kein Pfad") << "profilbasis";
    }
    void fehler()
    {
        QFETCH(QString, fall);
        Schule d;
        const QString pLokal = QStringLiteral("D:\\Schule\\Profile\\6a\\") + kLogin;
        if (fall == u"pfad")
            AdsBackendSetzen(std::make_unique<PfadVerweigert>());
        if (fall == u"rechte") {
            auto* l =
                Form<frmAbgleichSchritt04>().findChild<QListWidget*>(QStringLiteral("lstZugriffGruppen"));
            QVERIFY(l);
            l->clear();
            l->addItem(QStringLiteral("Ehemalige\\Read"));
        }
        if (fall == u"profilbasis")
            Form<frmAbgleichSchritt04>().txtProfil->setText(QStringLiteral("Profile"));
        if (fall == u"profil") {
            QVERIFY(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile\\6a"), kServer).ok());
            QVERIFY(d.fs->ordnerErstellen(pLokal, kServer).ok());
            QVERIFY(d.fs->dateiSchreiben(pLokal + QStringLiteral("\\ntuser.dat"), "FREMD", kServer).ok());
        }
        d.planSetzen({kLogin});
        QVERIFY(d.laufen());

        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
        QVERIFY2(!AbgleichErgebnisfenster().lblFehler->text().startsWith(u'0'),
                 qPrintable(AbgleichErgebnisfenster().lblFehler->text()));
        const QStringList log = laufLog();
        const PlanEintrag& e = Modul.PlanEintraege.at(0);
        if (fall == u"pfad") {
            QVERIFY2(geloggt(log, QStringLiteral("FEHLER! User: schueler01 Homepfad nicht gesetzt - ")),
                     qPrintable(log.join(u'\n')));
        } else if (fall == u"rechte") {
            QVERIFY2(!log.filter(QStringLiteral("FEHLER! Rechte: ")).isEmpty(), qPrintable(log.join(u'\n')));
        } else if (fall == u"profilbasis") {
            QVERIFY2(geloggt(log, QStringLiteral("FEHLER! Profil: Profile nicht angelegt - ")),
                     qPrintable(log.join(u'\n')));
        } else {
            QByteArray inhalt;
            QVERIFY(d.fs->dateiLesen(pLokal + QStringLiteral("\\ntuser.dat"), &inhalt, kServer).ok());
            QCOMPARE(inhalt, QByteArray("FREMD"));
            QCOMPARE(d.recht(pLokal, kLogin), std::optional<Recht>());
            QVERIFY(AdsBinden(e.ADsPath).Profile().isEmpty());
            QVERIFY(e.ProfilNeu.isEmpty());
        }
    }

    // A folder of the new pupil's that the file server does not answer
    // for: the home's class folder, the home, the profile's class folder,
    // the profile or its ".V2", each there (empty) before the run, or the
    // home not there yet. The step stops before any change: nothing made or
    // journalled as the run's, no path to it; the row is an error naming
    // the folder and the reason. Beside each, its twin where the server
    // answers, an OK row as before.
    void nichtPruefbar_data()
    {
        QTest::addColumn<QString>("ordner"); // below D:\Schule
        QTest::addColumn<bool>("da");        // there (empty) before the run
        QTest::addColumn<bool>("stumm");
        const QList<std::tuple<const char*, const char*, bool>> faelle{
            {"Klassenordner Home", "Homes\\6a", true},
            {"Home vorhanden", "Homes\\6a\\schueler01", true},
            {"Home neu", "Homes\\6a\\schueler01", false},
            {"Klassenordner Profil", "Profile\\6a", true},
            {"Profil vorhanden", "Profile\\6a\\schueler01", true},
            {"Version vorhanden", "Profile\\6a\\schueler01.V2", true},
        };
        for (const auto& [name, ordner, da] : faelle)
            for (const bool stumm : {false, true})
                QTest::addRow("%s, %s", name, stumm ? "antwortet nicht" : "Server antwortet")
                    << QString::fromUtf8(ordner) << da << stumm;
    }
    void nichtPruefbar()
    {
        QFETCH(QString, ordner);
        QFETCH(bool, da);
        QFETCH(bool, stumm);
        Schule d;
        const QString lokal = QStringLiteral("D:\\Schule\\") + ordner;
        QStringList teile;
        for (const QString& t : ordner.split(u'\\')) {
            teile << t;
            const QString o = QStringLiteral("D:\\Schule\\") + teile.join(u'\\');
            if (da && !d.fs->ordnerExistiert(o, kServer))
                ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
        }
        d.planSetzen({kLogin});
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*d.fs, QStringList{u'\\' + ordner});
            QVERIFY(d.laufen());
        }
        QCOMPARE(d.fs->ordnerExistiert(lokal, kServer), da || !stumm);
        const QStringList log = laufLog();
        const int zeile = AbgleichErgebnisfenster().ListView1->topLevelItem(0)->data(0, Qt::UserRole).toInt();
        if (!stumm) {
            QVERIFY2(zeile == 3, qPrintable(log.join(u'\n')));
            return;
        }
        QCOMPARE(zeile, 2);
        const QString text = QStringLiteral("\\\\DC01\\Schule\\") + ordner +
                             QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        QVERIFY2(!log.filter(text).isEmpty(), qPrintable(log.join(u'\n')));
        // A class folder that was there is never journalled as the run's.
        for (const QString& z : AnsiDateiLesen(AbgleichlogPfad()))
            QVERIFY2(!z.contains(lokal + u';', Qt::CaseInsensitive), qPrintable(z));
        AdsObjekt k = AdsBinden(Modul.PlanEintraege.at(0).ADsPath);
        if (ordner.startsWith(u"Homes")) {
            QVERIFY(k.HomeDirectory().isEmpty());
            QVERIFY(!d.fs->freigabe(kServer, kLogin + u'$'));
        } else {
            QVERIFY(k.Profile().isEmpty());
        }
    }

    // A home base that cannot be reached: the pupil's error with its row,
    // no share, the journal without home; the next pupil is unaffected by
    // the first one's values.
    void homeNichtAngelegt()
    {
        Schule d;
        Form<frmAbgleichSchritt04>().txtHome->setText(QStringLiteral("\\\\DC01\\Fehlt\\Homes\\"));
        d.planSetzen({kLogin, QStringLiteral("schueler02")});
        QVERIFY(d.laufen());
        const QStringList log = laufLog();
        QCOMPARE(log.filter(QStringLiteral("FEHLER! Home: \\\\DC01\\Fehlt\\Homes\\6a\\")).size(), 2);
        QVERIFY(!d.fs->freigabe(kServer, kLogin + u'$'));
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 2);
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
        QCOMPARE(l->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2);
        // The errors of every row, not the last row's alone.
        QCOMPARE(AbgleichErgebnisfenster().lblFehler->text(), QStringLiteral("2 Fehler aufgetreten"));
        const QMap<int, QString> j = abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()));
        QCOMPARE(j.value(1), QStringLiteral("angelegt,profil,rechte,profil.v2"));
        QCOMPARE(j.value(2), QStringLiteral("angelegt,profil,rechte,profil.v2"));
    }

    // A login naming an existing teacher: no account, no folder, no share
    // and no rights change for the teacher's folders.
    void lehrerUnberuehrt()
    {
        Schule d;
        const QString lehrer = ouAnlegen(lauf::domaene(), QStringLiteral("Lehrer"));
        AdsObjekt m = ObjektAnlegen(lehrer, QStringLiteral("user"), QStringLiteral("CN=mueller"),
                                    QStringLiteral("mueller"));
        const QString lokal = QStringLiteral("D:\\Schule\\Homes\\Lehrer\\mueller");
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\Lehrer"), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(lokal, kServer));
        GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("mueller$"), lokal, {}, -1, 0}));
        m.setHomeDirectory(QStringLiteral("\\\\DC01\\mueller$"));
        m.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\Lehrer\\mueller"));
        QVERIFY(m.SetInfo());
        const Sicherheit vorher = d.fs->rechteLesen(lokal, kServer);
        d.planSetzen({QStringLiteral("mueller")});
        QVERIFY(d.laufen());
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("verplant"));
        AdsObjekt t = AdsBinden(LdapPfad(QStringLiteral("CN=mueller,") + lehrer));
        QCOMPARE(t.HomeDirectory(), QStringLiteral("\\\\DC01\\mueller$"));
        QCOMPARE(t.Profile(), QStringLiteral("\\\\DC01\\Schule\\Profile\\Lehrer\\mueller"));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("mueller$"))->pfad, lokal);
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\mueller"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\6a\\mueller"), kServer));
        QCOMPARE(d.fs->rechteLesen(lokal, kServer).eintraege.size(), vorher.eintraege.size());
        QCOMPARE(abgleich::journal(AnsiDateiLesen(AbgleichlogPfad())).value(1), QString());
    }

    // The helper process of abgebrochenerLauf(): killed after its 3rd new pupil.
    void kindLauf()
    {
        if (qEnvironmentVariableIsEmpty("KAV_NEUE_SCHUELER_KIND"))
            QSKIP("nur als Hilfsprozess von abgebrochenerLauf()");
        Schule d;
        QStringList logins;
        for (int i = 1; i <= 10; ++i)
            logins << QStringLiteral("neu%1").arg(i, 2, 10, QChar(u'0'));
        d.planSetzen(logins);
        d.laufen(AbgleichKindToetenBei(3));
        QFAIL("nicht abgebrochen");
    }

    // Killed after the 3rd of 10 new pupils: the undo file holds those 3
    // with their folders and share, and no other pupil.
    void abgebrochenerLauf()
    {
        const AbgleichKind k = AbgleichKindGetoetet(QStringLiteral("KAV_NEUE_SCHUELER_KIND"));
        const QStringList& zeilen = k.zeilen;
        QCOMPARE(k.journal.keys(), (QList<int>{1, 2, 3}));
        for (int slot = 1; slot <= 3; ++slot)
            QCOMPARE(k.journal.value(slot), QStringLiteral("angelegt,home,freigabe,profil,rechte,profil.v2"));
        // Each pupil's last line names its folders.
        for (int i = zeilen.size() - 1, slot = 3; i > 0 && slot > 0; --i) {
            const QStringList f = zeilen.at(i).split(u';');
            if (f.value(14).toInt() != slot)
                continue;
            const QString login = QStringLiteral("neu%1").arg(slot, 2, 10, QChar(u'0'));
            QCOMPARE(f.value(1), login);
            QCOMPARE(f.value(7), vers::Homes + QStringLiteral("6a\\") + login);
            QCOMPARE(f.value(9), vers::Profile + QStringLiteral("6a\\") + login);
            QCOMPARE(f.value(12), QStringLiteral("Neu angelegt"));
            --slot;
        }
    }
};

QTEST_MAIN(TstAbgleichNeueSchuelerOrdner)
#include "tst_abgleich_neueschueler_ordner.moc"
