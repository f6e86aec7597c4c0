// One planned pupil of the comparison run on the embedded domain and file
// servers: the account moved with description, state and class group, the
// home folder with its share, the profile with its version folder, the
// rights, the guards of a run for one pupil, and each change reported for
// the undo journal as it is done.
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "directory/suche.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsordner.h"
#include "support/gelingt.h"

using namespace lauf;

namespace {

// Collects the log lines of one pupil's move for comparison. The callback holds `this`, so a copy
// would go on writing into the original's list; keep each object where it was made.
struct Bericht : Schuelerbericht {
    QStringList zeilen;
    Bericht()
    {
        log = [this](const QString& t) { zeilen << t; };
    }
};

// The school of one test: DC01 with the share "Schule" (Homes, Profile).
struct Schule : TestDomaene {
    Laufschule s;
    explicit Schule(const QList<Schueler>& schueler, const QStringList& deaktiviert = {})
    {
        // The file servers come before the school is built. The clock is set last to a fixed time,
        // which the note in the description repeats as 01.08.2025 07:45:12.
        vers::dateiserverAnlegen(*this);
        s = anlegen(schueler, deaktiviert);
        uhrSetzen();
    }
};

// Binds anew through the login, so the change is in the directory before the code under test reads
// the account.
void attributSetzen(const QString& login, const QString& attribut, const QString& wert)
{
    AdsObjekt u = AdsBinden(UserADsPath(login));
    u.Put(attribut, wert);
    QVERIFY(u.SetInfo());
}

// Accounts only, as the tables below start from.
AbgleichVerschiebung nurKonten()
{
    // Home and profile are switched off but their roots are already filled in, so the later tests
    // need only turn on the part they are about. With both structured by class, anna's new home
    // becomes Homes\6a\anna.
    AbgleichVerschiebung v;
    // The class groups are this prefix plus the class, such as Klasse6a.
    v.gruppenPraefix = QStringLiteral("Klasse");
    VersetzungEinstellungen& s = v.ordner;
    s.homeAnlegen = false;
    s.profilAnlegen = false;
    s.gemeinsamesProfil = false;
    s.home = vers::Homes;
    s.profil = vers::Profile;
    s.homesStrukturieren = s.profileStrukturieren = true;
    s.v2 = s.v4 = s.v5 = s.v6 = false;
    // Disables accounts that go to the class AUS; the konto rows check both this and the way back.
    s.deaktivieren = true;
    s.gruppeKlasse = true;
    s.rechteNeu = false;
    return v;
}

// Equal lines; an expected line ending in two blanks only starts the actual one.
void zeilenVergleichen(const QStringList& ist, const QStringList& soll)
{
    // Both lists are put together first, so that a failure shows the whole log instead of a single
    // line.
    const QString text =
        QStringLiteral("\nist:\n") + ist.join(u'\n') + QStringLiteral("\nsoll:\n") + soll.join(u'\n');
    // Has to precede the loop: it returns on unequal sizes, and the loop reads ist[i] for each
    // expected index. The return leaves only this helper, not the test.
    QVERIFY2(ist.size() == soll.size(), qPrintable(text));
    for (int i = 0; i < soll.size(); ++i) {
        // An expected line ending in " - " is also taken as a beginning, since an error text
        // follows there. A single trailing blank, as in "erfolgreich verschoben ", is compared
        // exactly.
        const bool gleich = soll[i].endsWith(QStringLiteral("  ")) || soll[i].endsWith(QStringLiteral(" - "))
                                ? ist[i].startsWith(soll[i])
                                : ist[i] == soll[i];
        QVERIFY2(gleich, qPrintable(text));
    }
}

// Callers test bit 2 of the value, the flag for a disabled account.
int uac(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Get(QStringLiteral("userAccountControl")).toInt();
}

QString schritteText(const QList<Verschiebeschritt>& l)
{
    // Indexed by the enum's value, so the names must stand in the order of Verschiebeschritt; a
    // value beyond the list would fail in at().
    static const QStringList namen = {"versetzt", "attribute", "kontostatus", "gruppe",
                                      "home",     "freigabe",  "profil",      "rechte"};
    QStringList t;
    for (Verschiebeschritt s : l)
        t << namen.at(int(s));
    return t.join(u',');
}

// As seen over the share; the same folder is D:\Schule\Homes\6a\anna on the server. Calls on the
// file server take either this path alone or the local one together with kServer.
const QString kHomeNeu = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna");
const QString kProfilNeu = QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\anna");

} // namespace

class TestAbgleichVerschieben : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    // Runs after each data row, so that no form carries its contents into the next one.
    void cleanup() { FensterRegister::alleEntladen(); }

    // ------------------------------------------------------------ the account

    void konto_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("alt");
        // Two values are not classes: "=" makes the target OU the source OU, "-" points to an OU
        // that does not exist. konto() replaces them after the school has been built.
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QStringList>("zeilen");
        // The steps in the order in which they were reported. A group change counts twice, once
        // for joining the new group and once for leaving the old one.
        QTest::addColumn<QString>("schritte");
        // The attributes are written before the move, so their step comes first.
        QTest::newRow("versetzt") << "anna"
                                  << "5a"
                                  << "6a"
                                  << "versetzt"
                                  << "OK" << 0
                                  << QStringList{"User: anna erfolgreich versetzt!",
                                                 "User: anna in Gruppe Klasse6a erfolgreich aufgenommen!",
                                                 "User: anna aus Gruppe Klasse5a erfolgreich entfernt!"}
                                  << "attribute,versetzt,gruppe,gruppe";
        // Nothing is reported to the journal, as nothing was changed; the status is "bearbeitet",
        // not "versetzt".
        QTest::newRow("gleiche OU") << "anna"
                                    << "5a"
                                    << "="
                                    << "bearbeitet"
                                    << "Versetzung unnötig, gleiche OU!" << 0
                                    << QStringList{"User: anna: Versetzung unnötig, da gleiche Klasse: 5a"}
                                    << "";
        QTest::newRow("Abgänger") << "carl"
                                  << "5b"
                                  << "AUS"
                                  << "versetzt"
                                  << "OK" << 0
                                  << QStringList{"User: carl erfolgreich versetzt!",
                                                 "User: carl wurde deaktiviert (Klasse AUS)",
                                                 "User: carl in Gruppe KlasseAUS erfolgreich aufgenommen!",
                                                 "User: carl aus Gruppe Klasse5b erfolgreich entfernt!"}
                                  << "attribute,versetzt,kontostatus,gruppe,gruppe";
        // The account starts out disabled and is enabled after the move. This gives a step
        // "kontostatus" but no log line, unlike the disabling of carl.
        QTest::newRow("zurück aus AUS")
            << "emil"
            << "AUS"
            << "6b"
            << "versetzt"
            << "OK" << 0
            << QStringList{"User: emil erfolgreich versetzt!",
                           "User: emil in Gruppe Klasse6b erfolgreich aufgenommen!",
                           "User: emil aus Gruppe KlasseAUS erfolgreich entfernt!"}
            << "attribute,versetzt,kontostatus,gruppe,gruppe";
        // Another OU of the same class: the group stays as it is.
        QTest::newRow("gleiche Gruppe")
            << "dora"
            << "5b"
            << "5b"
            << "versetzt"
            << "OK" << 0 << QStringList{"User: dora erfolgreich versetzt!"} << "attribute,versetzt";
        // The attributes are already written when the move fails, so their step is reported alone
        // and stays to be undone. The message is compared in full with its error number, the log
        // line only up to its two blanks.
        QTest::newRow("Ziel fehlt") << "anna"
                                    << "5a"
                                    << "-"
                                    << "verplant"
                                    << "Fehler bei der Versetzung! - User: anna nicht versetzt!  -2147016656"
                                    << 1
                                    << QStringList{"FEHLER! User: anna nicht versetzt!  "}
                                    << "attribute";
    }
    // A new class group that is a privileged one (adminCount): the pupil is
    // not put in, keeps the old group, and the row names group and reason.
    void geschuetzteKlassengruppe()
    {
        Schule d({{QStringLiteral("anna"), QStringLiteral("5a"), QStringLiteral("6a")}});
        AdsObjekt g = AdsBinden(FindGroup(QStringLiteral("Klasse6a")));
        QVERIFY(g.Put(QStringLiteral("adminCount"), 1));
        QVERIFY(g.SetInfo());
        PlanEintrag e = PlanEintragLesen(1);
        Bericht b;
        // An empty callback is allowed: a caller without a journal gets the same changes.
        AbgleichSchuelerVerschieben(e, nurKonten(), b, {});
        // Only the start is compared, because the reason of the refusal follows the colon.
        QVERIFY2(b.meldung.startsWith(QStringLiteral(
                     "Fehler bei der Versetzung! - User: anna nicht in Gruppe Klasse6a aufgenommen: ")),
                 qPrintable(b.meldung));
        QCOMPARE(b.fehler, 1);
        QVERIFY(!mitglied(QStringLiteral("anna"), QStringLiteral("Klasse6a")));
        // Joining comes before leaving, so a refused new group must not cost the pupil the old
        // one.
        QVERIFY(mitglied(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
    }

    void konto()
    {
        QFETCH(QString, login);
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QString, status);
        QFETCH(QString, meldung);
        QFETCH(int, fehler);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, schritte);
        // The class the school is built with: "=" keeps the old one, "-" stands for 6a, whose OU
        // is swapped for a missing one below.
        const QString klasseNeu = neu == u"=" ? alt : neu == u"-" ? QStringLiteral("6a") : neu;
        // A pupil coming from AUS is created disabled, otherwise the step that enables the account
        // would have nothing to do.
        Schule d({{login, alt, klasseNeu}}, alt == u"AUS" ? QStringList{login} : QStringList{});
        PlanEintrag e = PlanEintragLesen(1);
        if (neu == u"=")
            e.OUNeu = e.OUAlt;
        if (neu == u"-")
            e.OUNeu = LdapPfad(QStringLiteral("OU=fehlt,") + d.s.neu);
        // Kept before the call, as a successful move writes the new path into the entry.
        const QString pfadAlt = e.ADsPath;
        Bericht b;
        QList<Verschiebeschritt> erledigt;
        AbgleichSchuelerVerschieben(e, nurKonten(), b, [&](Verschiebeschritt s) { erledigt << s; });
        zeilenVergleichen(b.zeilen, zeilen);
        QCOMPARE(e.Status, status);
        QCOMPARE(b.meldung, meldung);
        QCOMPARE(b.fehler, fehler);
        QCOMPARE(schritteText(erledigt), schritte);

        AdsObjekt u = AdsBinden(UserADsPath(login));
        if (status == u"versetzt") {
            // The target container with the account's name, found without a search.
            QCOMPARE(e.ADsPath,
                     LdapPfad(QStringLiteral("CN=") + login + u',' + d.s.klassenNeu.value(klasseNeu)));
            QCOMPARE(UserADsPath(login), e.ADsPath);
        } else {
            QCOMPARE(e.ADsPath, pfadAlt);
            QCOMPARE(UserADsPath(login), pfadAlt);
        }
        // With the same OU nothing may be written, so the description is still empty and the group
        // unchanged. The checks further down expect the note of a move and would not fit.
        if (status == u"bearbeitet") {
            QVERIFY(u.Get(QStringLiteral("description")).toString().isEmpty());
            QVERIFY(mitglied(login, QStringLiteral("Klasse") + alt));
            return;
        }
        // Also holds for the missing target, where the account stayed in its old OU: for anna the
        // text is "6a <versetzt: 01.08.2025 07:45:12 von 5a in 6a>" in both cases.
        QCOMPARE(u.Get(QStringLiteral("description")).toString(),
                 klasseNeu + QStringLiteral(" <versetzt: 01.08.2025 07:45:12 von ") + alt +
                     QStringLiteral(" in ") + klasseNeu + u'>');
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), klasseNeu);
        // Checks both directions: carl is disabled on entering AUS, emil is enabled on leaving it.
        QCOMPARE(bool(uac(login) & 2), klasseNeu == u"AUS");
        // The class group follows the account: one that did not move keeps its old group.
        const bool versetzt = status == u"versetzt";
        // Traced for three rows: a moved anna is in Klasse6a and no longer in Klasse5a; with the
        // target missing it is the other way round; dora, going from 5b to 5b, is in the one group
        // by both checks.
        QCOMPARE(mitglied(login, QStringLiteral("Klasse") + klasseNeu), versetzt || alt == klasseNeu);
        QCOMPARE(mitglied(login, QStringLiteral("Klasse") + alt), !versetzt || alt == klasseNeu);
    }

    // ------------------------------------------------------------ the home folder

    void home_data()
    {
        // Chooses the setup in home() as well as the checks at its end, so a new case needs its
        // branch in both places.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("zeilen"); // after the account's lines
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("homeDirectory");
        QTest::addColumn<QStringList>("dateien"); // in the new home
        QTest::addColumn<QString>("schritte");
        const QString verschoben =
            QStringLiteral("Home: ") + kHomeNeu + QStringLiteral(" erfolgreich verschoben ");
        const QString angelegt =
            QStringLiteral("Home: ") + kHomeNeu + QStringLiteral(" erfolgreich neu angelegt ");
        const QString nichtVerschoben =
            QStringLiteral("FEHLER! Home: ") + kHomeNeu + QStringLiteral(" nicht verschoben - ");
        const QString freigabe = QStringLiteral("Freigabe: \\\\DC01\\anna$ erfolgreich angelegt ");
        // The account's own steps, which precede those of the home in each row. Rows without a
        // home step use k.chopped(1) to drop the trailing comma.
        const QString k = QStringLiteral("attribute,versetzt,gruppe,gruppe,");
        // The home path reads \\DC01\anna$ before and after although the share is deleted and made
        // anew on the new folder, so no steps for a changed path follow "freigabe".
        QTest::newRow("eigene versteckte Freigabe")
            << "versteckt" << QStringList{verschoben, freigabe} << 0 << "\\\\DC01\\anna$"
            << QStringList{"alt.txt", "neu.txt"} << k + "home,home,home,freigabe";
        // The path changes from \\DC01\anna to \\DC01\anna$, which adds the two "home" steps at
        // the end, one before and one after it is written.
        QTest::newRow("alte normale Freigabe")
            << "normal" << QStringList{verschoben, freigabe} << 0 << "\\\\DC01\\anna$"
            << QStringList{"alt.txt", "neu.txt"} << k + "home,home,home,freigabe,home,home";
        // The home path becomes the folder itself. "freigabe" is reported although no share is
        // made; the test checks that the old anna$ is gone.
        QTest::newRow("ohne Freigabe") << "ohne" << QStringList{verschoben} << 0 << kHomeNeu
                                       << QStringList{"alt.txt", "neu.txt"} << k + "home,home,home,freigabe,home";
        // The whole folder moves first, then the files older than the date are deleted in the new
        // place, so only neu.txt is left.
        QTest::newRow("Datum") << "datum"
                               << QStringList{verschoben,
                                              "Alte Dateien auf " + kHomeNeu + " geloescht < 01.01.2020",
                                              freigabe}
                               << 0 << "\\\\DC01\\anna$" << QStringList{"neu.txt"}
                               << k + "home,home,home,freigabe";
        // The new home is made empty; the old folder stays with its files, as the last check of
        // home() expects.
        QTest::newRow("keine Daten") << "keine" << QStringList{angelegt, freigabe} << 0 << "\\\\DC01\\anna$"
                                     << QStringList{} << k + "home,home,home,freigabe";
        // Nothing to move: the new folder, no error. A new home path is
        // journalled before it is written and after (two lines). The old
        // share's deletion and the share to make go into the line with the
        // home's intent (no line of their own).
        QTest::newRow("ohne altes Home") << "leer" << QStringList{angelegt, freigabe} << 0
                                         << "\\\\DC01\\anna$" << QStringList{} << k + "home,home,home,freigabe,home,home";
        // A common share: neither moved into the pupil's home nor deleted;
        // as the move failed, no new folder, share or path either.
        const QString bleibt = QStringLiteral("FEHLER! Home: anna - Freigabe und Homepfad bleiben unverändert");
        QTest::newRow("gemeinsame Freigabe")
            << "homes" << QStringList{nichtVerschoben, bleibt} << 1 << "\\\\DC01\\homes" << QStringList{} << k.chopped(1);
        QTest::newRow("fremder Ordner") << "fremd" << QStringList{nichtVerschoben, bleibt} << 1
                                        << "\\\\DC01\\Schule\\Homes\\5a\\gemeinsam" << QStringList{} << k.chopped(1);
        // Already in place: no move, no folder, no share.
        QTest::newRow("Ziel gleich Quelle")
            << "gleich" << QStringList{} << 0 << kHomeNeu << QStringList{"da.txt"} << k.chopped(1);
        // Not resolved: nothing changes, the error is counted.
        QTest::newRow("unerreichbar") << "unerreichbar"
                                      << QStringList{"FEHLER! Home: \\\\DC02\\anna$ nicht erreichbar - "
                                                     "Ordner, Freigabe und Homepfad bleiben "
                                                     "unverändert"}
                                      << 1 << "\\\\DC02\\anna$" << QStringList{} << k.chopped(1);
        // No homes: the clearing of path and drive goes into a line of its
        // own before it is made, then its outcome.
        QTest::newRow("Home aus") << "aus" << QStringList{} << 0 << "" << QStringList{} << k + "home,home";
    }
    void home()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, zeilen);
        QFETCH(int, fehler);
        QFETCH(QString, homeDirectory);
        QFETCH(QStringList, dateien);
        QFETCH(QString, schritte);
        Ordnerschule d;
        uhrSetzen();
        AbgleichVerschiebung v = nurKonten();
        VersetzungEinstellungen& s = v.ordner;
        s.homeAnlegen = fall != u"aus";
        s.homeFreigabe = fall == u"ohne" ? VersetzungEinstellungen::Freigabe::Ohne
                                         : VersetzungEinstellungen::Freigabe::Versteckt;
        s.homeDaten = fall == u"datum"   ? VersetzungEinstellungen::Daten::Datum
                      : fall == u"keine" ? VersetzungEinstellungen::Daten::Keine
                                         : VersetzungEinstellungen::Daten::Alle;
        // Read only by the case "datum"; the others set a different kind of data.
        s.datum = QStringLiteral("01.01.2020");
        const QString alterOrdner = QStringLiteral("D:\\Schule\\Homes\\5a\\anna");
        // Swaps the hidden share for a plain one on the same folder, so that the old share has
        // another name than the one to be made.
        if (fall == u"normal") {
            GELINGT(d.fs->freigabeLoeschen(kServer, QStringLiteral("anna$")));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("anna"), alterOrdner, {}, -1, 0}));
            d.homeSetzen(QStringLiteral("\\\\DC01\\anna"));
        } else if (fall == u"leer") {
            d.homeSetzen(QString());
            // No share of the pupil's name elsewhere: that one would be another folder's.
            GELINGT(d.fs->freigabeLoeschen(kServer, QStringLiteral("anna$")));
        } else if (fall == u"homes") {
            // This share serves the parent of the class folders, so treating it as anna's home
            // would take the other pupils' homes along. Her own anna$ is left in place beside it.
            GELINGT(d.fs->freigabeAnlegen(
                kServer, Freigabe{QStringLiteral("homes"), QStringLiteral("D:\\Schule\\Homes"), {}, -1, 0}));
            d.homeSetzen(QStringLiteral("\\\\DC01\\homes"));
        } else if (fall == u"fremd") {
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a\\gemeinsam"), kServer));
            d.homeSetzen(QStringLiteral("\\\\DC01\\Schule\\Homes\\5a\\gemeinsam"));
        } else if (fall == u"unerreichbar") {
            // No server DC02 is set up here, so this path cannot be resolved to a folder.
            d.homeSetzen(QStringLiteral("\\\\DC02\\anna$"));
        } else if (fall == u"gleich") {
            // The target exists already, with a file in it, and the account points to it. A move
            // or a new folder would show in the log or in the list of files.
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), kServer));
            GELINGT(
                d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\anna\\da.txt"), "x", kServer));
            d.homeSetzen(kHomeNeu);
        }
        PlanEintrag e = d.eintrag();
        // Marker values: where no home step replaces them they must come back unchanged, which
        // tells "not touched" from "set to the same path".
        e.HomeAlt = QStringLiteral("geplant-alt");
        e.HomeNeu = QStringLiteral("geplant-neu");
        Bericht b;
        QList<Verschiebeschritt> erledigt;
        QList<PlanEintrag> stand;
        // Copies the entry at each step, since the journal is written from what it holds at that
        // moment and not from its final state.
        AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt x) {
            erledigt << x;
            stand << e;
        });
        // The first three lines belong to the account: moved, added to the new group, removed from
        // the old one.
        zeilenVergleichen(b.zeilen.mid(3), zeilen);
        QCOMPARE(b.fehler, fehler);
        QCOMPARE(schritteText(erledigt), schritte);
        QCOMPARE(AdsBinden(e.ADsPath).HomeDirectory(), homeDirectory);
        // The list is also empty when the new home does not exist; the cases that must not create
        // it check that separately below.
        QStringList da;
        for (const DateiEintrag& x : d.fs->auflisten(kHomeNeu))
            da << x.name;
        da.sort();
        QCOMPARE(da, dateien);
        // In these cases the home was left alone or only its path cleared, so the planned values
        // and the share anna$ are as before.
        if (fall == u"gleich" || fall == u"aus" || fall == u"unerreichbar") {
            QCOMPARE(e.HomeAlt, QStringLiteral("geplant-alt"));
            QCOMPARE(e.HomeNeu, QStringLiteral("geplant-neu"));
            QVERIFY(d.fs->freigabe(kServer, QStringLiteral("anna$")));
            return;
        }
        if (fall == u"homes" || fall == u"fremd") {
            // The pupil's share stays on the data in the old folder.
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad, alterOrdner);
            QVERIFY(d.fs->ordnerExistiert(alterOrdner, kServer));
            QVERIFY(!d.fs->ordnerExistiert(kHomeNeu));
            return;
        }
        QCOMPARE(e.HomeNeu, kHomeNeu);
        // The journal saw the home with its new folder.
        QCOMPARE(stand.last().HomeNeu, kHomeNeu);
        // Only the pupil without a home path has no old folder to name; otherwise the marker must
        // have given way to the real one.
        QCOMPARE(e.HomeAlt.isEmpty(), fall == u"leer");
        // The old share went only when it was the pupil's own.
        QVERIFY(!d.fs->freigabe(kServer, QStringLiteral("anna")));
        // The hidden share must point to the new folder; a share left over from the old place
        // would have the right name but the wrong path.
        const auto neueFreigabe = d.fs->freigabe(kServer, QStringLiteral("anna$"));
        QCOMPARE(bool(neueFreigabe), fall != u"ohne");
        if (neueFreigabe)
            QCOMPARE(neueFreigabe->pfad, QStringLiteral("D:\\Schule\\Homes\\6a\\anna"));
        if (fall == u"homes") {
            QVERIFY(d.fs->freigabe(kServer, QStringLiteral("homes")));
            QVERIFY(d.fs->ordnerExistiert(alterOrdner, kServer));
        }
        if (fall == u"fremd")
            QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\gemeinsam"), kServer));
        // After a move the old folder is gone, else it stays as it was.
        QCOMPARE(d.fs->ordnerExistiert(alterOrdner, kServer),
                 fall == u"homes" || fall == u"fremd" || fall == u"keine" || fall == u"leer");
    }

    // A failed move: the steps go on with the account at its old place.
    void versetzungScheitert()
    {
        Ordnerschule d;
        uhrSetzen();
        AbgleichVerschiebung v = nurKonten();
        v.ordner.homeAnlegen = true;
        PlanEintrag e = d.eintrag();
        // Set after the entry was read, so only the move of the account meets the missing OU; the
        // home is still planned for 6a.
        e.OUNeu = LdapPfad(QStringLiteral("OU=fehlt,") + d.s.neu);
        Bericht b;
        AbgleichSchuelerVerschieben(e, v, b);
        // Exactly one error: the home's steps must not fail as a consequence of the account's.
        QCOMPARE(b.fehler, 1);
        QCOMPARE(e.Status, QStringLiteral("verplant"));
        QVERIFY(b.zeilen.contains(QStringLiteral("Home: ") + kHomeNeu +
                                  QStringLiteral(" erfolgreich verschoben ")));
        // e.ADsPath still names the old container, and the account found there already has the
        // home that was moved.
        QCOMPARE(AdsBinden(e.ADsPath).HomeDirectory(), QStringLiteral("\\\\DC01\\anna$"));
        QVERIFY(d.fs->dateiExistiert(kHomeNeu + QStringLiteral("\\alt.txt")));
    }

    // ------------------------------------------------------------ the profile

    void profil_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("profilePath");
        // The kind of profile as noted in the entry. It describes the settings, not the outcome:
        // the foreign profile too is "Individuelles Profil" although nothing was moved.
        QTest::addColumn<QString>("art");
        const QString v = QStringLiteral("Profil: ") + kProfilNeu;
        // The account holds the path without a suffix, as Windows adds .V2 itself; both folders
        // are moved, but only the plain one is written to profilePath.
        QTest::newRow("V2 verschoben")
            << "v2" << QStringList{v + " erfolgreich verschoben ", v + ".V2 erfolgreich verschoben "}
            << kProfilNeu << "Individuelles Profil";
        // The box only chooses what is made: the pupil's .V2 moves all the same.
        QTest::newRow("ohne V2") << "ohneV2"
                                 << QStringList{v + " erfolgreich verschoben ",
                                                v + ".V2 erfolgreich verschoben "}
                                 << kProfilNeu << "Individuelles Profil";
        // Both folders are made empty at the new place; ntuser.dat stays behind, which the test
        // checks by its absence there.
        QTest::newRow("Daten bleiben")
            << "keineDaten"
            << QStringList{v + " erfolgreich neu angelegt ", v + ".V2 erfolgreich neu angelegt "}
            << kProfilNeu << "Individuelles Profil";
        QTest::newRow("ohne altes Profil")
            << "leer" << QStringList{v + " erfolgreich neu angelegt ", v + ".V2 erfolgreich neu angelegt "}
            << kProfilNeu << "Individuelles Profil";
        // A common (mandatory) profile is never moved into one pupil's folder.
        // The path stays on it (a counted error).
        QTest::newRow("fremdes Profil")
            << "fremd"
            << QStringList{"FEHLER! Profil: D:\\Schule\\Profile\\Pflicht von anna bleibt wo er ist (kein Ordner von "
                           "anna) - Profilpfad bleibt unverändert"}
            << "\\\\DC01\\Schule\\Profile\\Pflicht" << "Individuelles Profil";
        // Every pupil is given the one path, so no folder is moved or made and the log stays
        // empty.
        QTest::newRow("gemeinsam") << "gemeinsam" << QStringList{} << "\\\\DC01\\Schule\\Profile\\Pflicht"
                                   << "Gemeinsames Profil";
        // anna starts with a profile path here, so the empty result shows that it was cleared.
        QTest::newRow("Profil aus") << "aus" << QStringList{} << ""
                                    << "Ohne Profil";
    }
    void profil()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, profilePath);
        QFETCH(QString, art);
        Ordnerschule d;
        uhrSetzen();
        // The folders are made level by level, parent first. anna and anna.V2 are a pair, and
        // Pflicht stands for the profile shared by several pupils.
        for (const char* o : {"D:\\Schule\\Profile\\5a", "D:\\Schule\\Profile\\5a\\anna",
                              "D:\\Schule\\Profile\\5a\\anna.V2", "D:\\Schule\\Profile\\Pflicht"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2\\ntuser.dat"), "x",
                                     kServer));
        AbgleichVerschiebung v = nurKonten();
        VersetzungEinstellungen& s = v.ordner;
        s.profilAnlegen = fall != u"aus";
        s.gemeinsamesProfil = fall == u"gemeinsam";
        // Given with a trailing backslash, while the expected path on the account has none.
        if (s.gemeinsamesProfil)
            s.profil = QStringLiteral("\\\\DC01\\Schule\\Profile\\Pflicht\\");
        s.v2 = fall != u"ohneV2";
        s.profilDaten = fall != u"keineDaten";
        const QString alt = fall == u"leer"    ? QString()
                            : fall == u"fremd" ? QStringLiteral("\\\\DC01\\Schule\\Profile\\Pflicht")
                                               : QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\anna");
        // For "leer" the attribute is not written, though the old folders exist: they must not be
        // taken for anna's by their name alone.
        if (!alt.isEmpty())
            attributSetzen(QStringLiteral("anna"), QStringLiteral("profilePath"), alt);
        PlanEintrag e = d.eintrag();
        Bericht b;
        AbgleichSchuelerVerschieben(e, v, b);
        zeilenVergleichen(b.zeilen.mid(3), zeilen);
        QCOMPARE(b.fehler, fall == u"fremd" ? 1 : 0);
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), profilePath);
        QCOMPARE(e.ProfilArt, art);
        // The foreign profile has the same kind but keeps its path and gets no new folder, so it
        // has to be left out here.
        if (art == u"Individuelles Profil" && fall != u"fremd") {
            QCOMPARE(e.ProfilNeu, kProfilNeu);
            QVERIFY(d.fs->ordnerExistiert(kProfilNeu));
            QVERIFY(d.fs->ordnerExistiert(kProfilNeu + QStringLiteral(".V2")));
            // The file tells a moved folder from a newly made one, which the mere existence of the
            // folder would not.
            QCOMPARE(d.fs->dateiExistiert(kProfilNeu + QStringLiteral(".V2\\ntuser.dat")),
                     fall == u"v2" || fall == u"ohneV2");
            // Nothing of the profile is left at the old place.
            if (fall == u"v2" || fall == u"ohneV2")
                QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2"), kServer));
        }
        // The common profile stays where it is.
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\Pflicht"), kServer));
    }

    // ------------------------------------------------------------ rights

    void rechtetabelle_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<QStringList>("tabelle");
        QTest::addColumn<int>("zuViele");
        QStringList neun;
        // The limit is 8 entries including the pupil and the administrator, so of nine groups only
        // G1 to G6 fit. G7, G8 and G9 are turned away with one message each, which makes the 3.
        QStringList acht = {"SCHULE\\anna= /read ", "SCHULE\\Administrator= /change "};
        for (int i = 1; i <= 9; ++i) {
            neun << QStringLiteral("G%1\\Read").arg(i);
            if (acht.size() < 8)
                acht << QStringLiteral("SCHULE\\G%1= /read ").arg(i);
        }
        QTest::newRow("neun Zugriffsgruppen") << true << neun << acht << 3;
        // Each group is given as name, backslash, right. Full becomes " /full ", Change and Write
        // both " /change "; a right already in that form is kept, and an unknown word such as
        // "lesen" is passed on as it is, without blanks.
        QTest::newRow("Rechtwörter") << false
                                     << QStringList{"Lehrer\\Full", "Sekretariat\\Change", "Eltern\\Write",
                                                    "Gast\\ /read ", "Ag\\lesen"}
                                     << QStringList{"SCHULE\\anna= /read ",
                                                    "SCHULE\\Lehrer= /full ",
                                                    "SCHULE\\Sekretariat= /change ",
                                                    "SCHULE\\Eltern= /change ",
                                                    "SCHULE\\Gast= /read ",
                                                    "SCHULE\\Ag=lesen"}
                                     << 0;
    }
    void rechtetabelle()
    {
        QFETCH(bool, admin);
        QFETCH(QStringList, gruppen);
        QFETCH(QStringList, tabelle);
        QFETCH(int, zuViele);
        TestDomaene d;
        // The trustees are written with this name in front, as in SCHULE\anna.
        Modul.Domaene = QStringLiteral("SCHULE");
        VersetzungEinstellungen s;
        s.rechte.readUser = true;
        s.admin = admin;
        // Of the two administrator rights only the write one is on, hence " /change " in the
        // expected table. In the row with `admin` off no administrator entry appears at all.
        s.fullAdmin = false;
        s.writeAdmin = true;
        s.rechte.gruppen = gruppen;
        // The log is shared by the rows; without emptying it the messages of an earlier row would
        // be counted here.
        DebuglogLeeren();
        QStringList ist;
        for (const ACLEintrag& e : SchuelerRechtetabelleFuellen(QStringLiteral("anna"), s))
            ist << e.Trustee + u'=' + e.Recht;
        QCOMPARE(ist, tabelle);
        QCOMPARE(
            DebuglogTexte().count(QStringLiteral(
                "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge")),
            zuViele);
    }

    // The pupil's rights on the new home, its share and the profile folders;
    // the base share of a home without a share of its own stays untouched.
    void rechte_data()
    {
        QTest::addColumn<bool>("freigabe");
        QTest::newRow("versteckte Freigabe") << true;
        QTest::newRow("ohne Freigabe") << false;
    }
    void rechte()
    {
        QFETCH(bool, freigabe);
        Ordnerschule d;
        uhrSetzen();
        AbgleichVerschiebung v = nurKonten();
        VersetzungEinstellungen& s = v.ordner;
        s.homeAnlegen = true;
        // Decides where the share's rights could go: to the pupil's own anna$, or, without one, to
        // no share at all, since the home then lies below the common share Schule.
        s.homeFreigabe =
            freigabe ? VersetzungEinstellungen::Freigabe::Versteckt : VersetzungEinstellungen::Freigabe::Ohne;
        s.profilAnlegen = true;
        s.v2 = true;
        s.rechteNeu = true;
        s.rechte.writeUser = true;
        s.rechte.gruppen = {QStringLiteral("Lehrer\\Full")};
        // Counted before the run and compared after it, because an entry for the pupil on this
        // share would reach all the homes below it.
        const auto basisVorher = d.fs->freigaberechte(kServer, QStringLiteral("Schule")).size();
        PlanEintrag e = d.eintrag();
        Bericht b;
        QList<Verschiebeschritt> erledigt;
        AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt x) { erledigt << x; });
        // The rights come last, when the home, its share and the profile folders they are set on
        // already exist.
        QCOMPARE(erledigt.last(), Verschiebeschritt::Rechte);
        // The rights are stored by SID, so the pupil's is read from the account at its new path;
        // an empty one would make the comparisons below meaningless.
        const QString anna = AdsSidText(AdsBinden(e.ADsPath).Get(QStringLiteral("objectSid")).toByteArray());
        QVERIFY(!anna.isEmpty());
        // Writing rights for the pupil mean Aendern on the folders, and the .V2 folder must get
        // them as well as the plain one.
        for (const QString& ordner : {kHomeNeu, kProfilNeu, kProfilNeu + QStringLiteral(".V2")}) {
            const Sicherheit sich = d.fs->rechteLesen(ordner);
            QVERIFY2(sich.rechtVon(anna) == Recht::Aendern, qPrintable(ordner));
        }
        QCOMPARE(d.fs->freigaberechte(kServer, QStringLiteral("Schule")).size(), basisVorher);
        if (freigabe) {
            // On the share the pupil has full access while the folder gives only Aendern. Over the
            // network the narrower of the two applies, so the folder's right decides.
            bool hat = false;
            for (const RechteEintrag& r : d.fs->freigaberechte(kServer, QStringLiteral("anna$")))
                hat = hat || (r.sid == anna && r.recht == Recht::Vollzugriff);
            QVERIFY(hat);
        }
    }
};

QTEST_MAIN(TestAbgleichVerschieben)
#include "tst_abgleich_verschieben.moc"
