// The forward folder steps of the promotion (the comparison's pupil move
// takes the same routines) with a file server that does not answer for one
// folder: nothing is taken as done, moved or absent on a guess; the step
// fails and the pupil's row names the folder with the reason. Beside each
// such case its twin where the server answers, with the result as before.
#include "hlp_versetzungslauf.h"

#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"

#include <memory>
#include <optional>

using namespace lauf;

namespace {

struct Bericht : Schuelerbericht {
    QStringList zeilen;
    Bericht()
    {
        log = [this](const QString& t) { zeilen << t; };
    }
    QString alles() const { return zeilen.join(u'|') + u'|' + meldung; }
};

VersetzungEinstellungen einstellungen()
{
    VersetzungEinstellungen e;
    e.home = vers::Homes;
    e.profil = vers::Profile;
    e.homesStrukturieren = true;
    e.profileStrukturieren = true;
    e.v2 = e.v4 = e.v5 = e.v6 = false;
    return e;
}

// When the file server stops answering for a folder.
enum class Stumm { Nie, NachUmbenennen, Immer };

// The embedded file servers whose first rename of a folder is done but
// reported as failed (the reply lost); they answer no check of a folder
// whose path ends with `ende` after that rename or always, as `stumm` says.
class UmbenennungOhneAntwort : public Ordnerpruefungsfehler {
public:
    UmbenennungOhneAntwort(const QString& ordner, Stumm stumm, const QString& ende)
        : Ordnerpruefungsfehler(ordner, stumm == Stumm::Nie ? QStringList() : QStringList{ende}),
          m_nachUmbenennen(stumm == Stumm::NachUmbenennen)
    {
        aktiv = stumm == Stumm::Immer;
    }
    DateiErgebnis ordnerVerschieben(const QString& quelle, const QString& ziel,
                                    const QString& server = {}) override
    {
        const DateiErgebnis r = EingebetteteDomaene::ordnerVerschieben(quelle, ziel, server);
        if (!r.ok() || m_verloren)
            return r;
        m_verloren = true;
        aktiv = aktiv || m_nachUmbenennen;
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, QStringLiteral("Verbindung getrennt"));
    }

private:
    bool m_nachUmbenennen;
    bool m_verloren = false;
};

void profilSetzen(Ordnerschule& d, const QString& pfad)
{
    AdsObjekt u = AdsBinden(d.eintrag().ADsPath);
    u.setProfile(pfad);
    GELINGT(u.SetInfo());
}

} // namespace

class TestOrdnersicht : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void cleanup() { aufraeumen(); }

    // Anna's profile with its .V2 folder moves from 5a to 6a. The folder
    // above them not listed, each is looked at; one of them the server does
    // not answer for is not left behind as missing: nothing moves, the path
    // stays, and the row names it.
    void profilVersionen_data()
    {
        QTest::addColumn<bool>("listeStumm");
        QTest::addColumn<bool>("versionStumm");
        QTest::newRow("Server antwortet") << false << false;
        QTest::newRow("Klassenordner nicht lesbar") << true << false;
        QTest::newRow("Klassenordner nicht lesbar, Version antwortet nicht") << true << true;
    }
    void profilVersionen()
    {
        QFETCH(bool, listeStumm);
        QFETCH(bool, versionStumm);
        Ordnerschule d;
        for (const char* o :
             {"D:\\Schule\\Profile\\5a", "D:\\Schule\\Profile\\5a\\anna", "D:\\Schule\\Profile\\5a\\anna.V2"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2\\ntuser.dat"), "x",
                                     kServer));
        const QString alt = vers::Profile + QStringLiteral("5a\\anna");
        const QString neu = vers::Profile + QStringLiteral("6a\\anna");
        profilSetzen(d, alt);
        PlanEintrag e = d.eintrag();
        Bericht b;
        {
            OrdnerpruefungsfehlerAktiv server(
                *d.fs, versionStumm ? QStringList{QStringLiteral("\\Profile\\5a\\anna.V2")} : QStringList(),
                listeStumm ? QStringList{QStringLiteral("\\Profile\\5a")} : QStringList());
            SchuelerProfilVersetzen(e, einstellungen(), b);
        }
        if (!versionStumm) {
            QVERIFY2(b.fehler == 0, qPrintable(b.alles()));
            QCOMPARE(AdsBinden(e.ADsPath).Profile(), neu);
            QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral(".V2\\ntuser.dat")));
            QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2"), kServer));
            return;
        }
        QCOMPARE(b.fehler, 1);
        QVERIFY2(b.meldung.contains(QStringLiteral("5a\\anna.V2 nicht prüfbar - Server antwortet nicht")),
                 qPrintable(b.alles()));
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), alt);
        QVERIFY(
            d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2\\ntuser.dat"), kServer));
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\5a\\anna"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\6a\\anna"), kServer));
    }

    // A pupil whose account is in its new class already (a run made again):
    // a version folder at the old place the server does not answer for is
    // not known to have moved, so the pupil is not done; one it answers for
    // is named as before.
    void schonVersetztVersion_data()
    {
        QTest::addColumn<QString>("fall"); // "fertig", "blieb", "stumm"
        QTest::addColumn<QString>("rest");
        QTest::newRow("fertig") << "fertig" << QString();
        QTest::newRow("Version blieb") << "blieb" << QStringLiteral("5a\\anna.V2 noch nicht nach ");
        QTest::newRow("Version antwortet nicht")
            << "stumm" << QStringLiteral("5a\\anna.V2 nicht prüfbar - Server antwortet nicht");
    }
    void schonVersetztVersion()
    {
        QFETCH(QString, fall);
        QFETCH(QString, rest);
        Ordnerschule d;
        for (const char* o :
             {"D:\\Schule\\Profile\\5a", "D:\\Schule\\Profile\\6a", "D:\\Schule\\Profile\\6a\\anna"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        if (fall != u"fertig")
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2"), kServer));
        profilSetzen(d, vers::Profile + QStringLiteral("6a\\anna"));
        PlanEintrag e = d.eintrag();
        e.ProfilAlt = vers::Profile + QStringLiteral("5a\\anna");
        VersetzungEinstellungen s = einstellungen();
        s.homeAnlegen = false;
        // Without homes a finished run leaves no home path.
        AdsObjekt konto = AdsBinden(e.ADsPath);
        QVERIFY(SchuelerKontowerteSchreiben(konto, {{QStringLiteral("homeDirectory"), {}},
                                                    {QStringLiteral("homeDrive"), {}}}));
        QStringList nicht;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (fall == u"stumm")
                server.emplace(*d.fs, QStringList{QStringLiteral("\\Profile\\5a\\anna.V2")});
            nicht = SchuelerOrdnerNichtImZiel(e, s);
        }
        if (rest.isEmpty())
            QVERIFY2(nicht.isEmpty(), qPrintable(nicht.join(u'\n')));
        else
            QVERIFY2(nicht.size() == 1 && nicht.first().contains(rest), qPrintable(nicht.join(u'\n')));
    }

    // Anna's home renamed into 6a, the server's reply lost: a move is taken
    // as made only when the server answers that the target is there and the
    // old folder gone. Not answering for the old folder, it is an error
    // naming it; nothing is removed, share and path stay. Not answering for
    // it from the start, nothing moves.
    void umbenennungOhneAntwort_data()
    {
        QTest::addColumn<int>("stumm");
        QTest::newRow("Server antwortet") << int(Stumm::Nie);
        QTest::newRow("alter Ordner antwortet danach nicht") << int(Stumm::NachUmbenennen);
        QTest::newRow("alter Ordner antwortet nie") << int(Stumm::Immer);
    }
    void umbenennungOhneAntwort()
    {
        QFETCH(int, stumm);
        Ordnerschule d;
        PlanEintrag e = d.eintrag();
        Bericht b;
        {
            OrdnerpruefungsfehlerAktiv server(
                *d.fs, std::make_shared<UmbenennungOhneAntwort>(d.fs->domaenenOrdner(), Stumm(stumm),
                                                                QStringLiteral("\\Homes\\5a\\anna")));
            SchuelerHomeVersetzen(e, einstellungen(), b);
        }
        // The data is whole at one place: the new one once the rename was made.
        const QString ort = Stumm(stumm) == Stumm::Immer ? QStringLiteral("5a") : QStringLiteral("6a");
        QVERIFY(d.fs->dateiExistiert(
            QStringLiteral("D:\\Schule\\Homes\\") + ort + QStringLiteral("\\anna\\alt.txt"), kServer));
        const QString pfad = AdsBinden(e.ADsPath).HomeDirectory();
        if (Stumm(stumm) == Stumm::Nie) {
            QVERIFY2(b.fehler == 0, qPrintable(b.alles()));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                     QStringLiteral("D:\\Schule\\Homes\\6a\\anna"));
            QCOMPARE(pfad, QStringLiteral("\\\\DC01\\anna$"));
            return;
        }
        QVERIFY(b.fehler >= 1);
        QVERIFY2(b.meldung.contains(QStringLiteral("5a\\anna nicht prüfbar - Server antwortet nicht")),
                 qPrintable(b.alles()));
        QVERIFY2(!b.alles().contains(QStringLiteral("erfolgreich verschoben")), qPrintable(b.alles()));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(pfad, QStringLiteral("\\\\DC01\\anna$"));
    }

    // A folder the step would make is there (empty) before the run: a class
    // folder, the new home (the data staying behind), a profile version
    // folder of a profile in place or of one that moves. The server not
    // answering for it, it is neither made nor journalled as made by the
    // run (its undo would delete it): the step fails before any change and
    // names it.
    void neuerOrdnerOhneAntwort_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("ordner"); // below D:\Schule, there before the run
        QTest::addColumn<bool>("stumm");
        const QList<std::pair<const char*, const char*>> arten{
            {"Klassenordner Home", "Homes\\6a"},
            {"Klassenordner Profil", "Profile\\6a"},
            {"Home ohne Daten", "Homes\\6a\\anna"},
            {"Version am Ort", "Profile\\6a\\anna.V2"},
            {"Version nach Umzug", "Profile\\6a\\anna.V2"},
        };
        for (const auto& [art, ordner] : arten)
            for (const bool stumm : {false, true})
                QTest::addRow("%s, %s", art, stumm ? "antwortet nicht" : "Server antwortet")
                    << QString::fromUtf8(art) << QString::fromUtf8(ordner) << stumm;
    }
    void neuerOrdnerOhneAntwort()
    {
        QFETCH(QString, art);
        QFETCH(QString, ordner);
        QFETCH(bool, stumm);
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        const bool profil = ordner.startsWith(u"Profile");
        const QString lokal = QStringLiteral("D:\\Schule\\") + ordner;
        // The profile at the old place, or (in place) at the new one.
        const QString klasse = art == u"Version am Ort" ? QStringLiteral("6a") : QStringLiteral("5a");
        if (profil) {
            for (const QString& o :
                 {QStringLiteral("D:\\Schule\\Profile\\") + klasse,
                  QStringLiteral("D:\\Schule\\Profile\\") + klasse + QStringLiteral("\\anna")})
                ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
            profilSetzen(d, vers::Profile + klasse + QStringLiteral("\\anna"));
            s.v2 = art.startsWith(u"Version");
        }
        if (art == u"Home ohne Daten")
            s.homeDaten = VersetzungEinstellungen::Daten::Keine;
        QStringList teile;
        for (const QString& t : ordner.split(u'\\')) {
            teile << t;
            const QString o = QStringLiteral("D:\\Schule\\") + teile.join(u'\\');
            if (!d.fs->ordnerExistiert(o, kServer))
                ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
        }
        PlanEintrag e = d.eintrag();
        Bericht b;
        Versetzungsjournal j;
        b.journal = &j;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*d.fs, QStringList{u'\\' + ordner});
            if (profil)
                SchuelerProfilVersetzen(e, s, b);
            else
                SchuelerHomeVersetzen(e, s, b);
        }
        for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
            QVERIFY2(!it.key().startsWith(KlassenordnerSchluessel), qPrintable(it.key() + u'=' + it.value()));
        QVERIFY(d.fs->ordnerExistiert(lokal, kServer));
        if (!stumm) {
            QVERIFY2(b.fehler == 0, qPrintable(b.alles()));
            return;
        }
        QCOMPARE(b.fehler, 1);
        const QString unc = QStringLiteral("\\\\DC01\\Schule\\") + ordner;
        QVERIFY2(b.meldung.contains(unc + QStringLiteral(" nicht prüfbar - Server antwortet nicht")),
                 qPrintable(b.alles()));
        // Nothing moved: the data and the paths where they were.
        if (profil) {
            QCOMPARE(AdsBinden(e.ADsPath).Profile(), vers::Profile + klasse + QStringLiteral("\\anna"));
            QVERIFY(d.fs->ordnerExistiert(
                QStringLiteral("D:\\Schule\\Profile\\") + klasse + QStringLiteral("\\anna"), kServer));
        } else {
            QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
            QCOMPARE(AdsBinden(e.ADsPath).HomeDirectory(), QStringLiteral("\\\\DC01\\anna$"));
        }
    }

    // A class exchange folder there before the run: said so. The server not
    // answering for it, it is neither made nor given rights: the line names
    // it with the reason, counted as an error.
    void tauschordnerOhneAntwort_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("Server antwortet") << false;
        QTest::newRow("Tauschordner antwortet nicht") << true;
    }
    void tauschordnerOhneAntwort()
    {
        QFETCH(bool, stumm);
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        s.klassenverzeichnis = true;
        s.tauschOrdner = QStringLiteral("\\\\DC01\\Schule\\Tausch");
        s.tauschFreigabe = VersetzungEinstellungen::Freigabe::Ohne;
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch"), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch\\6a"), kServer));
        const QString ordner = QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a");
        Bericht b;
        QStringList fehler;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*d.fs, QStringList{QStringLiteral("\\Tausch\\6a")});
            fehler = KlassentauschverzeichnisseAnlegen(s, b);
        }
        QCOMPARE(fehler.size(), qsizetype(b.fehler));
        if (!stumm) {
            QVERIFY2(b.fehler == 0, qPrintable(b.alles()));
            QCOMPARE(b.zeilen.first(), ordner + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
            return;
        }
        QCOMPARE(b.fehler, 1);
        QCOMPARE(b.zeilen.first(),
                 ordner + QStringLiteral(" Fehler beim Anlegen! - ") + ordner +
                     QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)"));
        QVERIFY2(!b.alles().contains(QStringLiteral("Rechte")), qPrintable(b.alles()));
    }
};

QTEST_MAIN(TestOrdnersicht)
#include "tst_ordnersicht.moc"
