// The folder steps of the promotion on the embedded domain and file servers:
// a pupil's home moved or created with its share and HomeDirectory, the
// profile by kind with its version folders and rights, class groups and
// class exchange folders.
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "directory/suche.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "support/adslesezaehler.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"

#include <optional>

using namespace lauf;

namespace {

// Gathers the log lines and the error count of one run so that a test can compare both. The
// callback captures this, so a copy of a Bericht would go on writing into the zeilen of the
// original; the tests therefore hand it on by reference.
struct Bericht : Schuelerbericht {
    QStringList zeilen;
    Bericht()
    {
        log = [this](const QString& t) { zeilen << t; };
    }
};

// Common starting point of the tests: class folders are on and all four version folders are off,
// so a test switches on just what it examines. Whatever is not set here keeps the default of
// VersetzungEinstellungen.
VersetzungEinstellungen einstellungen()
{
    VersetzungEinstellungen e;
    e.home = vers::Homes;
    e.profil = vers::Profile;
    e.homesStrukturieren = true;
    e.v2 = e.v4 = e.v5 = e.v6 = false;
    return e;
}

// Binds the account anew on each call, so a test sees the value the step has written to the
// directory and not what an object bound earlier still holds.
QString homeVon(const QString& login)
{
    return AdsBinden(UserADsPath(login)).HomeDirectory();
}

} // namespace

// QtTest pairs each slot with the _data slot of the same name and runs it once per row. Tests that
// touch folders build their own Ordnerschule, so moves and shares start from the same state in
// each row. Modul is global and outlives a row, so a test that relies on one of its values sets it
// or runs the step that fills it first.
class TestVersetzungsordner : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test; the window registrations made here serve the whole test
    // class.
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    // QtTest calls this after each test and each data row, also after a failed one, so windows
    // loaded by one row are not met by the next.
    void cleanup() { FensterRegister::alleEntladen(); }

    void namen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("zulaessig");
        // Commas, blanks and brackets are allowed in a folder name. The group step is stricter:
        // klassengruppen() expects the class "7b, X" to be refused as an account name.
        for (const char* n : {"6a", "7b, X", "AUS", "Klasse 5 (neu)"})
            QTest::newRow(n) << QString::fromUtf8(n) << true;
        // Names that climb or stay in place ("..", "."), names with a separator, and the
        // characters Windows forbids in file names. Such a name appended to a base folder would
        // lead out of it or could not be created.
        for (const char* n : {"..\\x", "..", ".", "a/b", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|", ""})
            QTest::newRow(n) << QString::fromUtf8(n) << false;
    }
    void namen()
    {
        QFETCH(QString, name);
        QFETCH(bool, zulaessig);
        QCOMPARE(OrdnernameZulaessig(name), zulaessig);
    }

    // The base folder ready for a name; no base stays none.
    void mitBackslash_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("leer") << ""
                              << "";
        // The two UNC rows belong together: a missing backslash is added and an existing one is
        // not doubled, so callers can append a class name directly in both cases.
        QTest::newRow("ohne") << "\\\\DC01\\Homes"
                              << "\\\\DC01\\Homes\\";
        QTest::newRow("mit") << "\\\\DC01\\Homes\\"
                             << "\\\\DC01\\Homes\\";
        // On Windows "D:" alone means the current folder of that drive; only "D:\" names its root,
        // so the backslash changes the meaning here.
        QTest::newRow("Laufwerk") << "D:"
                                  << "D:\\";
    }
    void mitBackslash()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(MitBackslash(pfad), erwartet);
    }

    // No base folder given: no folder below the root of a drive, the pupil's
    // folder, share and path left as they are, said in the run log.
    void ohneGrundordner_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("fehler");
        QTest::newRow("Home") << "Home"
                              << "FEHLER! Home: kein Grundordner angegeben - kein Home angelegt" << 1;
        QTest::newRow("Profil") << "Profil"
                                << "FEHLER! Profil: kein Grundordner angegeben - kein Profil angelegt" << 1;
        // The exchange step writes a FEHLER! line too but leaves the error count at 0, unlike the
        // home and profile steps, which count 1 for the pupil's row.
        QTest::newRow("Klassentausch")
            << "Tausch"
            << "FEHLER! Klassentauschverzeichnisse: kein Grundordner angegeben - keine Verzeichnisse angelegt"
            << 0;
    }
    void ohneGrundordner()
    {
        QFETCH(QString, schritt);
        QFETCH(QString, zeile);
        QFETCH(int, fehler);
        Ordnerschule d;
        const QString profil = QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\anna");
        // Parent first, then the pupil's folder, so each call creates just one level.
        for (const char* o : {"D:\\Schule\\Profile\\5a", "D:\\Schule\\Profile\\5a\\anna"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        // The profile path is set on the bound object and written with SetInfo before the step
        // runs; the check at the end binds again and must find this same path.
        AdsObjekt u = AdsBinden(d.eintrag().ADsPath);
        u.setProfile(profil);
        GELINGT(u.SetInfo());
        VersetzungEinstellungen s = einstellungen();
        // All three base folders are emptied, whichever step the row runs, so no step can fall
        // back on the base of another.
        s.home.clear();
        s.profil.clear();
        s.tauschOrdner.clear();
        PlanEintrag e = d.eintrag();
        Bericht b;
        // The row's text picks the step; anything other than "Home" and "Profil" runs the exchange
        // folders.
        if (schritt == u"Home")
            SchuelerHomeVersetzen(e, s, b);
        else if (schritt == u"Profil")
            SchuelerProfilVersetzen(e, s, b);
        else
            std::ignore = KlassentauschverzeichnisseAnlegen(s, b); // judged by the report's lines and count
        // The whole list is compared, so the refusal has to be the one and only line; a later
        // message about a share or a path would fail the row.
        QCOMPARE(b.zeilen, QStringList{zeile});
        QCOMPARE(b.fehler, fehler);
        QCOMPARE(homeVon(QStringLiteral("anna")), QStringLiteral("\\\\DC01\\anna$"));
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), profil);
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        // With an empty base, joining class and login gives "6a\anna" or "\anna", which would land
        // at the root of a drive. Both the class and the login folder are looked for on D: and C:.
        for (const char* o : {"D:\\6a", "D:\\anna", "C:\\6a", "C:\\anna"})
            QVERIFY2(!d.fs->ordnerExistiert(QString::fromLatin1(o), kServer), o);
    }

    // Homes over data options, share options, user limit and class folders.
    void home_data()
    {
        // The numbers of the first two columns are cast to the enums Daten and Freigabe in home(),
        // so their order there must stay as noted here; reordering an enum would make the rows
        // test something else without a compile error.
        QTest::addColumn<int>("daten");    // 0 all, 1 by date, 2 none
        QTest::addColumn<int>("freigabe"); // 0 hidden, 1 normal, 2 none
        QTest::addColumn<bool>("limit");
        QTest::addColumn<bool>("klassenordner");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("homeDirectory");
        QTest::addColumn<QStringList>("dateien");
        const QString n6 = QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna");
        const QString n = QStringLiteral("\\\\DC01\\Schule\\Homes\\anna");
        // Everything is taken over and the share is hidden: the folder goes from 5a\anna to
        // 6a\anna, the share is anna$ and HomeDirectory becomes \\DC01\anna$, not the folder path.
        QTest::newRow("alle, versteckt")
            << 0 << 0 << false << true << n6 << "\\\\DC01\\anna$" << QStringList{"alt.txt", "neu.txt"};
        // With the date 01.01.2020 only neu.txt survives. Together with the 2018 row of
        // alteDateien_data, which keeps both files, this places alt.txt between the two dates.
        QTest::newRow("Datum, normal, begrenzt")
            << 1 << 1 << true << true << n6 << "\\\\DC01\\anna" << QStringList{"neu.txt"};
        // Without a share there is no share path to write, so HomeDirectory is the UNC path of the
        // folder itself, the same value as the new folder.
        QTest::newRow("keine, ohne Freigabe") << 2 << 2 << false << true << n6 << n6 << QStringList{};
        // Without class folders the pupil's folder lies directly below the base, so 6a appears
        // neither in the folder nor in HomeDirectory.
        QTest::newRow("alle, ohne Klassenordner")
            << 0 << 2 << false << false << n << n << QStringList{"alt.txt", "neu.txt"};
    }
    void home()
    {
        QFETCH(int, daten);
        QFETCH(int, freigabe);
        QFETCH(bool, limit);
        QFETCH(bool, klassenordner);
        QFETCH(QString, neu);
        QFETCH(QString, homeDirectory);
        QFETCH(QStringList, dateien);
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        s.homeDaten = VersetzungEinstellungen::Daten(daten);
        s.datum = QStringLiteral("01.01.2020");
        s.homeFreigabe = VersetzungEinstellungen::Freigabe(freigabe);
        s.userLimit = limit;
        // The number is set in each row, also where userLimit is false. The expected -1 further
        // down thus shows that the flag decides and not the mere presence of a number.
        s.userAnzahl = QStringLiteral("3");
        s.homesStrukturieren = klassenordner;
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, s, b);
        QCOMPARE(b.fehler, 0);
        // The step writes the old and the new path back into the plan entry, which is why it is
        // passed as a variable that can be read afterwards.
        QCOMPARE(e.HomeNeu, neu);
        QVERIFY(!e.HomeAlt.isEmpty());
        QCOMPARE(homeVon(QStringLiteral("anna")), homeDirectory);
        // The listing is compared with its order, so the expected names have to stand in the order
        // in which the file server lists them.
        QStringList da;
        for (const DateiEintrag& x : d.fs->auflisten(neu))
            da << x.name;
        QCOMPARE(da, dateien);
        // The old folder is gone after a move, kept when nothing was taken over.
        QCOMPARE(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna"), kServer), daten == 2);
        // Without a share the old name anna$ is looked up: it must be gone, since it would
        // otherwise still lead to the pupil's former place.
        const auto f =
            d.fs->freigabe(kServer, freigabe == 1 ? QStringLiteral("anna") : QStringLiteral("anna$"));
        if (freigabe == 2) {
            QVERIFY(!f);
        } else {
            QVERIFY(f);
            QCOMPARE(f->pfad, QStringLiteral("D:\\Schule\\Homes\\") +
                                  (klassenordner ? QStringLiteral("6a\\") : QString()) +
                                  QStringLiteral("anna"));
            // -1 stands for no user limit; with the limit on, the text "3" from the settings has
            // to arrive as the number 3.
            QCOMPARE(f->maxBenutzer, limit ? 3 : -1);
        }
        if (daten == 1)
            QVERIFY(b.zeilen.contains(QStringLiteral("Alte Dateien auf ") + neu +
                                      QStringLiteral(" geloescht < 01.01.2020")));
    }

    // Rights on the moved home: kept as they were, or set anew from the table.
    void homeRechte_data()
    {
        QTest::addColumn<bool>("rechteNeu");
        QTest::addColumn<int>("recht");
        // Both rows start from read access for the pupil. Kept rights must still say Lesen after
        // the move, while the table with fullUser replaces it by Vollzugriff, so the two outcomes
        // cannot be confused.
        QTest::newRow("beibehalten") << false << int(Recht::Lesen);
        QTest::newRow("neu") << true << int(Recht::Vollzugriff);
    }
    void homeRechte()
    {
        QFETCH(bool, rechteNeu);
        QFETCH(int, recht);
        Ordnerschule d;
        const QString alt = QStringLiteral("D:\\Schule\\Homes\\5a\\anna");
        // One order object is used twice: first for the pupil with read access, then for the class
        // group with change access. The second entry shows that kept rights cover more than the
        // pupil's own.
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = QStringLiteral("SCHULE\\anna");
        a.recht = Recht::Lesen;
        QVERIFY(d.fs->rechteSetzen(alt, a, kServer).ok());
        a.trustee = QStringLiteral("SCHULE\\Klasse5a");
        a.recht = Recht::Aendern;
        QVERIFY(d.fs->rechteSetzen(alt, a, kServer).ok());
        // Read before the move, because the old folder is gone afterwards and there would be
        // nothing left to compare with.
        const QList<RechteEintrag> vorher = d.fs->rechteLesen(alt, kServer).eigene();
        VersetzungEinstellungen s = einstellungen();
        s.rechteNeu = rechteNeu;
        // Set in both rows on purpose: with rechteNeu false the table must have no effect even
        // though it grants full access.
        s.rechte.fullUser = true;
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, s, b);
        QCOMPARE(b.fehler, 0);
        const QString neu = QStringLiteral("D:\\Schule\\Homes\\6a\\anna");
        const Sicherheit nachher = d.fs->rechteLesen(neu, kServer);
        // The entries are compared by SID, so the account name is resolved first. A name that does
        // not resolve gives an empty SID and stops the test at the next check, not in the
        // comparison of rights.
        const QString sid =
            TrusteePrueferAktiv().aufloesen(QStringLiteral("SCHULE\\anna")).value_or(TrusteeInfo{}).sid;
        QVERIFY(!sid.isEmpty());
        QCOMPARE(nachher.rechtVon(sid), std::optional<Recht>(Recht(recht)));
        if (!rechteNeu) {
            // The size is compared first: QCOMPARE leaves the function on a difference, so the
            // loop cannot read past the end of the shorter list. The loop then compares position
            // by position, which also fixes the order of the entries.
            QCOMPARE(nachher.eigene().size(), vorher.size());
            for (int i = 0; i < vorher.size(); ++i) {
                QCOMPARE(nachher.eigene().at(i).sid, vorher.at(i).sid);
                QCOMPARE(int(nachher.eigene().at(i).recht), int(vorher.at(i).recht));
            }
        }
    }

    // A pupil without a home directory gets the new folder, no failed move.
    void ohneHomeverzeichnis()
    {
        Ordnerschule d;
        // Empties the home path before the plan entry is taken, so the entry has no old home to
        // offer to the step.
        d.homeSetzen(QString());
        // No share of the pupil's name elsewhere: that one would be another folder's.
        GELINGT(d.fs->freigabeLoeschen(kServer, QStringLiteral("anna$")));
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, einstellungen(), b);
        QCOMPARE(b.fehler, 0);
        // The message for a new folder must come first; the blank at its end belongs to the text
        // and is compared too.
        QCOMPARE(b.zeilen.first(),
                 QStringLiteral("Home: \\\\DC01\\Schule\\Homes\\6a\\anna erfolgreich neu angelegt "));
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna")));
        // HomeAlt stays empty, so the entry does not name an old folder that never existed.
        QCOMPARE(e.HomeAlt, QString());
    }

    // A server that does not answer: folder, share and path stay.
    void serverAntwortetNicht()
    {
        Ordnerschule d;
        // The server is created first and then switched off: the case is a known computer that
        // does not answer, not an unknown name.
        QVERIFY(d.fs->rechnerAnlegen(QStringLiteral("FS02"), Rechnerart::Server, {"D"}).ok());
        GELINGT(d.fs->rechnerOnlineSetzen(QStringLiteral("FS02"), false));
        d.homeSetzen(QStringLiteral("\\\\FS02\\anna$"));
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, einstellungen(), b);
        QCOMPARE(b.fehler, 1);
        // Only the beginning is compared, so the rest of the message may change without breaking
        // the test.
        QVERIFY(
            b.zeilen.first().startsWith(QStringLiteral("FEHLER! Home: \\\\FS02\\anna$ nicht erreichbar")));
        QCOMPARE(homeVon(QStringLiteral("anna")), QStringLiteral("\\\\FS02\\anna$"));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Schule\\Homes\\6a\\anna")));
        // Old and new path are equal after the refusal: the entry must not name a target to which
        // nothing was moved.
        QCOMPARE(e.HomeAlt, e.HomeNeu);
    }

    // A common share root named as HomeDirectory is not the pupil's: it stays.
    void gemeinsameFreigabeBleibt()
    {
        Ordnerschule d;
        d.homeSetzen(QStringLiteral("\\\\DC01\\Schule"));
        PlanEintrag e = d.eintrag();
        Bericht b;
        VersetzungEinstellungen s = einstellungen();
        // No data is taken over, so the test looks only at what happens to the old share and not
        // at a move.
        s.homeDaten = VersetzungEinstellungen::Daten::Keine;
        SchuelerHomeVersetzen(e, s, b);
        // The base paths of the settings run through this share. Deleting it as the pupil's old
        // share would cut off the folders of the whole school.
        QVERIFY(d.fs->freigabe(kServer, QStringLiteral("Schule")));
        // The pupil's own old share goes when it is named.
        d.homeSetzen(QStringLiteral("\\\\DC01\\anna$"));
        // The entry is taken again because the home path was just changed; the old one still
        // describes the run before.
        e = d.eintrag();
        SchuelerHomeVersetzen(e, s, b);
        // The share name exists before and after the run, so its presence proves nothing; the path
        // shows that it now leads to 6a\anna.
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\6a\\anna"));
    }

    // A folder that is not the pupil's own (a class folder as home, a
    // common profile) is left where it is with everything in it, and so is
    // the path; the pupil's row counts the error.
    void fremderOrdnerBleibt_data()
    {
        // profil chooses both the attribute that is set and the step that runs; lokal is the same
        // folder as pfad, seen from the file server.
        QTest::addColumn<bool>("profil");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("lokal");
        QTest::newRow("Klassenordner als Home") << false << "\\\\DC01\\Schule\\Homes\\5a"
                                                << "D:\\Schule\\Homes\\5a";
        QTest::newRow("gemeinsames Profil") << true << "\\\\DC01\\Schule\\Profile\\Vorlage"
                                            << "D:\\Schule\\Profile\\Vorlage";
    }
    void fremderOrdnerBleibt()
    {
        QFETCH(bool, profil);
        QFETCH(QString, pfad);
        QFETCH(QString, lokal);
        Ordnerschule d;
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile"), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile\\Vorlage"), kServer));
        GELINGT(
            d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\Vorlage\\ntuser.dat"), "v", kServer));
        // A second pupil's folder inside the class folder. If 5a were moved as the home of anna,
        // ben would be carried along to 6a\anna.
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a\\ben"), kServer));
        AdsObjekt u = AdsBinden(d.eintrag().ADsPath);
        if (profil)
            u.setProfile(pfad);
        else
            u.setHomeDirectory(pfad);
        // The path must be stored in the directory before the plan entry is taken, since the row
        // is about what the account holds.
        QVERIFY(u.SetInfo());
        PlanEintrag e = d.eintrag();
        Bericht b;
        if (profil)
            SchuelerProfilVersetzen(e, einstellungen(), b);
        else
            SchuelerHomeVersetzen(e, einstellungen(), b);
        QCOMPARE(b.fehler, 1);
        QVERIFY(d.fs->ordnerExistiert(lokal, kServer));
        // Checked in both rows, though only the home row puts this folder at risk; likewise the
        // profile file in the next check matters to the profile row.
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\ben"), kServer));
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Profile\\Vorlage\\ntuser.dat"), kServer));
        AdsObjekt n = AdsBinden(UserADsPath(QStringLiteral("anna")));
        // Read through a new binding and compared with the foreign path itself: refusing the move
        // also means leaving the attribute alone.
        QCOMPARE(profil ? n.Profile() : n.HomeDirectory(), pfad);
        // No empty target folder may remain either, whichever step ran, hence both places are
        // looked at.
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\6a\\anna"), kServer));
    }

    // A move that fails: the data stays in the old folder, and so do the
    // pupil's share and home path.
    void verschiebenScheitert()
    {
        Ordnerschule d;
        // A file in the new folder's place: the move cannot go there.
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), "x", kServer));
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, einstellungen(), b);
        // Only a lower bound is asked for, because the exact number of errors is not what this
        // test is about; what counts is that data, share and path still fit together.
        QVERIFY(b.fehler >= 1);
        QVERIFY(d.fs->dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna\\alt.txt"), kServer));
        // Share and home path are checked together: if one of them followed the failed move, the
        // pupil would log on to a place without the files in 5a\anna.
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad,
                 QStringLiteral("D:\\Schule\\Homes\\5a\\anna"));
        QCOMPARE(homeVon(QStringLiteral("anna")), QStringLiteral("\\\\DC01\\anna$"));
        // The line may stand anywhere in the log, as other messages about the failed move can come
        // before it; on a failure the whole log is printed.
        QVERIFY2(b.zeilen.contains(
                     QStringLiteral("FEHLER! Home: anna - Freigabe und Homepfad bleiben unverändert")),
                 qPrintable(b.zeilen.join(u'\n')));
    }

    // An account already in its new class (a promotion made again): its
    // folders as a finished run leaves them say nothing; a home left at the
    // old place, or a path beside the pupil's share, is named.
    void ordnerNichtImZiel_data()
    {
        // An empty rest means that the check has to return no line at all; otherwise exactly one
        // line containing that text is expected.
        QTest::addColumn<bool>("zielBesetzt");
        QTest::addColumn<QString>("homepfad");
        QTest::addColumn<QString>("rest");
        QTest::newRow("fertig") << false << QString() << QString();
        // The blocked move leaves the path \\DC01\anna$ as it was, and its share still leads to
        // 5a\anna, so the path looks right by name but does not reach 6a\anna.
        QTest::newRow("Home blieb") << true << QString()
                                    << QStringLiteral("Home: Homepfad \\\\DC01\\anna$ nicht auf ");
        // The move succeeds here and the path is then set to the folder itself. It reaches the
        // right files, yet it is still reported because the settings put the home on the share
        // anna$.
        QTest::newRow("Homepfad auf dem Ordner") << false << vers::Homes + QStringLiteral("6a\\anna")
                                                 << QStringLiteral("nicht auf der Freigabe \\\\DC01\\anna$");
    }
    void ordnerNichtImZiel()
    {
        QFETCH(bool, zielBesetzt);
        QFETCH(QString, homepfad);
        QFETCH(QString, rest);
        Ordnerschule d;
        // A file with the name of the target folder blocks the move, as in verschiebenScheitert();
        // the first run then ends with the home still in 5a.
        if (zielBesetzt) {
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
            GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Homes\\6a\\anna"), "x", kServer));
        }
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, einstellungen(), b);
        // Compared as two truth values, so the run must fail when the place is taken and must also
        // pass without error when it is free.
        QCOMPARE(b.fehler >= 1, zielBesetzt);
        // Changed only after the run, which would otherwise overwrite the path or take it as the
        // old home.
        if (!homepfad.isEmpty())
            d.homeSetzen(homepfad);
        // Uses the entry as the run left it and the same settings; with other settings the check
        // would measure against a different target.
        const QStringList nicht = SchuelerOrdnerNichtImZiel(e, einstellungen());
        if (rest.isEmpty())
            QVERIFY2(nicht.isEmpty(), qPrintable(nicht.join(u'\n')));
        else
            QVERIFY2(nicht.size() == 1 && nicht.first().contains(rest), qPrintable(nicht.join(u'\n')));
    }

    // Two paths of one folder count as the same whichever share they read
    // it through: the drive share (as a workstation resolves a home), the
    // base share, or the local folder on the file server itself.
    void gleicherOrdner_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gleich");
        // Three spellings of one folder: the drive share D$ of the server, the base share, and the
        // local path. For example \\DC01\D$\Schule\Homes\5a\anna and D:\Schule\Homes\5a\anna
        // differ only in how the drive is named.
        const QString laufwerk = QStringLiteral("\\\\DC01\\D$\\Schule\\Homes\\5a\\anna");
        const QString basis = vers::Homes + QStringLiteral("5a\\anna");
        const QString lokal = QStringLiteral("D:\\Schule\\Homes\\5a\\anna");
        // The comparisons through shares are repeated on the file server and on a workstation, as
        // the answer must not depend on where the program runs.
        for (const char* r : {"DC01", "ADMIN-PC"}) {
            const QString rechner = QString::fromLatin1(r);
            QTest::addRow("%s Laufwerksfreigabe/Grundfreigabe", r) << rechner << laufwerk << basis << true;
            QTest::addRow("%s Text", r) << rechner << basis << basis << true;
            QTest::addRow("%s andere Klasse", r)
                << rechner << laufwerk << vers::Homes + QStringLiteral("6a\\anna") << false;
            // Through one share: told by the parts below it.
            QTest::addRow("%s eine Freigabe, andere Klasse", r)
                << rechner << basis << vers::Homes + QStringLiteral("6a\\anna") << false;
            // The parent folder counts as a different one: 5a is the beginning of 5a\anna, so a
            // comparison by prefix would wrongly call them equal.
            QTest::addRow("%s eine Freigabe, darüber", r) << rechner << basis << vers::Homes + QStringLiteral("5a")
                                                          << false;
            // Upper and lower case do not matter to Windows paths, so the base in capitals and
            // "5A\Anna" still mean the same folder.
            QTest::addRow("%s eine Freigabe, Schreibweise", r)
                << rechner << basis << vers::Homes.toUpper() + QStringLiteral("5A\\Anna") << true;
        }
        QTest::newRow("DC01 lokal/Laufwerksfreigabe") << "DC01" << lokal << laufwerk << true;
        // A workstation's own drive D: is not the file server's.
        QTest::newRow("ADMIN-PC lokal/Laufwerksfreigabe") << "ADMIN-PC" << lokal << laufwerk << false;
    }
    void gleicherOrdner()
    {
        QFETCH(QString, rechner);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gleich);
        Ordnerschule d;
        // Sets the computer the program is taken to run on. This decides what a bare "D:" means:
        // on DC01 it is the drive behind D$, on ADMIN-PC another disk.
        d.fs->lokalerRechnerSetzen(rechner);
        QCOMPARE(GleicherOrdner(a, b), gleich);
        // Asked again with the sides exchanged, so a resolution applied to just one argument would
        // be noticed.
        QCOMPARE(GleicherOrdner(b, a), gleich);
    }

    // A repeater's home already in its place, the base folder given through
    // the drive share or the base share, on the file server or a
    // workstation: nothing is moved, the files stay in the folder and the
    // share names it.
    void homeAmPlatz_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("basis");
        for (const char* r : {"DC01", "ADMIN-PC"}) {
            QTest::addRow("%s Grundfreigabe", r) << QString::fromLatin1(r) << vers::Homes;
            // The base is given through D$ while the pupil's home is known through the share
            // anna$, so comparing the texts alone would not find that both are one folder.
            QTest::addRow("%s Laufwerksfreigabe", r)
                << QString::fromLatin1(r) << QStringLiteral("\\\\DC01\\D$\\Schule\\Homes\\");
        }
    }
    void homeAmPlatz()
    {
        QFETCH(QString, rechner);
        QFETCH(QString, basis);
        Ordnerschule d;
        d.fs->lokalerRechnerSetzen(rechner);
        VersetzungEinstellungen s = einstellungen();
        s.home = basis;
        PlanEintrag e = d.eintrag();
        // The new class is set to the present one, which makes the target 5a\anna equal to the
        // folder the pupil already has.
        e.KlasseNeu = QStringLiteral("5a");
        Bericht b;
        SchuelerHomeVersetzen(e, s, b);
        QVERIFY2(b.fehler == 0, qPrintable(b.zeilen.join(u'\n')));
        const QString ordner = QStringLiteral("D:\\Schule\\Homes\\5a\\anna");
        // Both files must remain, alt.txt included: moving a folder onto itself or clearing the
        // target beforehand would lose them.
        for (const char* f : {"alt.txt", "neu.txt"})
            QVERIFY(d.fs->dateiExistiert(ordner + u'\\' + QLatin1String(f), kServer));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("anna$"))->pfad, ordner);
        QCOMPARE(homeVon(QStringLiteral("anna")), QStringLiteral("\\\\DC01\\anna$"));
        // No line may speak of a move, since the files alone would look the same if the folder had
        // been moved away and back.
        for (const QString& z : std::as_const(b.zeilen))
            QVERIFY2(!z.contains(QStringLiteral("verschoben")), qPrintable(z));
    }

    // A class name from a plan file that would leave the base folder.
    void klasseMitPunkten()
    {
        Ordnerschule d;
        PlanEintrag e = d.eintrag();
        // Below D:\Schule\Homes the two ".." lead past Homes and Schule to the root of the drive,
        // so the class would become D:\x. That is the folder looked for further down.
        e.KlasseNeu = QStringLiteral("..\\..\\x");
        Bericht b;
        // Both steps write into the same report, so the expected 2 is one error from the home and
        // one from the profile.
        SchuelerHomeVersetzen(e, einstellungen(), b);
        SchuelerProfilVersetzen(e, einstellungen(), b);
        QCOMPARE(b.fehler, 2);
        QVERIFY(b.zeilen.at(0).startsWith(QStringLiteral("FEHLER! Home: Klasse ..\\..\\x")));
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\anna"), kServer));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\x"), kServer));
        QCOMPARE(homeVon(QStringLiteral("anna")), QStringLiteral("\\\\DC01\\anna$"));
    }

    void alteDateien_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QString>("zeile");
        // A valid date before both files: nothing is removed, yet the line still says that files
        // older than 01.01.2018 were deleted, because it reports the limit applied and not a
        // number of files.
        QTest::newRow("altes Datum")
            << "01.01.2018" << QStringList{"alt.txt", "neu.txt"}
            << "Alte Dateien auf \\\\DC01\\Schule\\Homes\\6a\\anna geloescht < 01.01.2018";
        // The date is expected as day.month.year; the form 2020-01-01 is not taken as a date. The
        // files are then kept and the log says so, instead of some other limit being applied.
        QTest::newRow("falsches Datum")
            << "2020-01-01" << QStringList{"alt.txt", "neu.txt"}
            << "Alte Dateien auf \\\\DC01\\Schule\\Homes\\6a\\anna nicht geloescht - "
               "kein Datum: 2020-01-01";
    }
    void alteDateien()
    {
        QFETCH(QString, datum);
        QFETCH(QStringList, dateien);
        QFETCH(QString, zeile);
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        s.homeDaten = VersetzungEinstellungen::Daten::Datum;
        s.datum = datum;
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerHomeVersetzen(e, s, b);
        QVERIFY2(b.zeilen.contains(zeile), qPrintable(b.zeilen.join(u'\n')));
        QStringList da;
        // Lists the path the step wrote into the entry, so it also shows that HomeNeu names the
        // folder where the files really are.
        for (const DateiEintrag& x : d.fs->auflisten(e.HomeNeu))
            da << x.name;
        QCOMPARE(da, dateien);
    }

    // ------------------------------------------------------------ profiles

    void profilArten()
    {
        Ordnerschule d;
        Bericht b;
        VersetzungEinstellungen s = einstellungen();
        PlanEintrag e = d.eintrag();
        // With profilAnlegen off the step empties the profile path of the account and names the
        // kind in the entry.
        s.profilAnlegen = false;
        SchuelerProfilVersetzen(e, s, b);
        QCOMPARE(e.ProfilArt, QStringLiteral("Ohne Profil"));
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), QString());
        // profilAnlegen is still false from the first run, so the second one shows that the common
        // profile takes effect regardless of it.
        s.gemeinsamesProfil = true;
        s.profil = QStringLiteral("\\\\DC01\\Schule\\Mandatory\\");
        SchuelerProfilVersetzen(e, s, b);
        QCOMPARE(e.ProfilArt, QStringLiteral("Gemeinsames Profil"));
        // The base is given with a backslash at its end but stored without it, and neither class
        // nor login is appended, as all pupils share this path.
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), QStringLiteral("\\\\DC01\\Schule\\Mandatory"));
        // One report serves both runs; neither kind writes a line when it succeeds.
        QVERIFY(b.zeilen.isEmpty());
    }

    // An own profile moved with its version folders, merged into the ones
    // made first; rights from the table built for the pupil.
    void eigenesProfil()
    {
        Ordnerschule d;
        // The plain folder and the .V2 folder are both created: Windows adds the suffix to the
        // stored path for its newer profile formats, so the two belong to one profile path.
        for (const char* o :
             {"D:\\Schule\\Profile\\5a", "D:\\Schule\\Profile\\5a\\anna", "D:\\Schule\\Profile\\5a\\anna.V2"})
            ORDNER_DA(d.fs->ordnerErstellen(QString::fromLatin1(o), kServer));
        // The file lies only in the version folder. Finding it later below 6a\anna.V2 proves that
        // this folder was moved with its content and not just created empty at the target.
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2\\ntuser.dat"), "x",
                                     kServer));
        AdsObjekt u = AdsBinden(d.eintrag().ADsPath);
        u.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\anna"));
        GELINGT(u.SetInfo());
        VersetzungEinstellungen s = einstellungen();
        s.v2 = true;
        s.rechteNeu = true;
        s.rechte.fullUser = true;
        PlanEintrag e = d.eintrag();
        Bericht b;
        SchuelerProfilVersetzen(e, s, b);
        const QString neu = QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\anna");
        // Entry and account hold the path without a suffix, because Windows appends .V2 itself;
        // with the suffix stored, it would look for the wrong folder.
        QCOMPARE(e.ProfilNeu, neu);
        QCOMPARE(e.ProfilArt, QStringLiteral("Individuelles Profil"));
        QCOMPARE(AdsBinden(e.ADsPath).Profile(), neu);
        QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral(".V2\\ntuser.dat")));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Profile\\5a\\anna.V2"), kServer));
        QVERIFY(
            b.zeilen.contains(QStringLiteral("Profil: ") + neu + QStringLiteral(" erfolgreich verschoben ")));
        // The table of rights is shared state in Modul, filled by the step; it is read directly
        // here to see that the pupil's login was put in with full access.
        QCOMPARE(Modul.ACLEintraege[1].Trustee, QStringLiteral("SCHULE\\anna"));
        QCOMPARE(Modul.ACLEintraege[1].Recht, QStringLiteral(" /full "));
        // The same folder on both sides: nothing moved.
        b.zeilen.clear();
        // A fresh entry after the first run: the account's profile path is now 6a\anna, so old and
        // new folder coincide. The binding path is looked up again by login.
        e = d.eintrag();
        e.ADsPath = UserADsPath(QStringLiteral("anna"));
        SchuelerProfilVersetzen(e, s, b);
        // The lines were cleared before, so a message about a move could come only from this
        // second run.
        QVERIFY(!b.zeilen.contains(QStringLiteral("Profil: ") + neu +
                                   QStringLiteral(" erfolgreich verschoben ")));
        QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral(".V2\\ntuser.dat")));
    }

    // ------------------------------------------------------------ groups and exchange folders

    void klassengruppen()
    {
        Ordnerschule d;
        const QString ziel = d.s.neu;
        ouAnlegen(ziel, QStringLiteral("7b, X"));
        ouAnlegen(ziel, QStringLiteral("AUS"));
        // These global settings are put in place before KlassengruppenLesen() is called, so that
        // it does not start from values left by an earlier test.
        Modul.Konfiguration[142].clear();
        Modul.Konfiguration[140] = LdapPfad(d.s.users);
        VersetzungEinstellungen s = einstellungen();
        s.gruppeGlobal = true;
        KlassengruppenEinstellung g = KlassengruppenLesen();
        // First run with the groups outside the class OUs; the second part flips just this switch
        // and expects the existing group to be moved instead of created again.
        g.inKlassenOU = false;
        Bericht b;
        KlassengruppenAnlegen(LdapPfad(ziel), s, g, b);
        // A comma is no character of an account name: that class gets no group, said in the log.
        QVERIFY2(std::any_of(b.zeilen.begin(), b.zeilen.end(),
                             [](const QString& z) {
                                 return z.startsWith(
                                     QStringLiteral("FEHLER! Gruppe: gg_7b, X nicht angelegt... "));
                             }),
                 qPrintable(b.zeilen.join(u'\n')));
        for (const char* n : {"gg_6a", "gg_AUS"}) {
            const QString pfad = FindGroup(QString::fromUtf8(n));
            QVERIFY2(pfad != GruppeNichtGefunden, n);
            // In the directory a group type is a signed 32-bit number: 0x80000000 marks a security
            // group and 2 the global scope, together -2147483646 when read as signed. Without the
            // cast the unsigned constant would not equal the value read.
            QCOMPARE(AdsBinden(pfad).Get(QStringLiteral("groupType")).toInt(), qint32(0x80000002u));
        }
        // Into the class OU on the next run: moved there, by the identity read
        // with the group (not read again for the move).
        g.inKlassenOU = true;
        // Counts how often this one group is read, under the place it has before the move. The
        // counter itself is handed over to the backend, so only the plain pointer z remains for
        // reading it.
        auto zaehler = std::make_unique<AdsLesezaehler>(QStringLiteral("CN=gg_6a,") + d.s.users);
        AdsLesezaehler* z = zaehler.get();
        AdsBackendSetzen(std::move(zaehler));
        KlassengruppenAnlegen(LdapPfad(ziel), s, g, b);
        // Copied before the backend is taken out, since the counter belongs to the backend and z
        // may no longer be valid afterwards.
        const int gelesen = z->gelesen;
        // Taken out before the first check: QCOMPARE leaves the function on a failure, and the
        // counter would then stay in place for the tests that follow.
        AdsBackendSetzen(nullptr);
        QCOMPARE(gelesen, 1);
        QVERIFY(FindGroup(QStringLiteral("gg_6a")).contains(QStringLiteral("OU=6a,")));
        QVERIFY(b.zeilen.contains(QStringLiteral("Gruppe: gg_6a versetzt nach ") +
                                  LdapPfad(QStringLiteral("CN=gg_6a,") + d.s.users)));
    }

    void tauschverzeichnisse()
    {
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        s.klassenverzeichnis = true;
        s.tauschOrdner = QStringLiteral("\\\\DC01\\Schule\\Tausch");
        s.tauschFreigabe = VersetzungEinstellungen::Freigabe::Normal;
        // Name and right stand in one text, parted by a backslash: the group Lehrer with the right
        // Full.
        s.rechte.gruppen = {QStringLiteral("Lehrer\\Full")};
        // Only the base folder exists beforehand; the class folder 6a must be made by the step,
        // which the first log line confirms.
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch"), kServer));
        Bericht b;
        std::ignore = KlassentauschverzeichnisseAnlegen(s, b); // judged by the report's lines and count
        QCOMPARE(b.zeilen.first(), QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a erfolgreich angelegt!"));
        const auto f = d.fs->freigabe(kServer, QStringLiteral("6a"));
        QVERIFY(f);
        QCOMPARE(f->pfad, QStringLiteral("D:\\Schule\\Tausch\\6a"));
        QCOMPARE(Modul.ACLEintraegeAnzahl, 3);
        QCOMPARE(Modul.ACLEintraege[1].Trustee, QStringLiteral("SCHULE\\Klasse6a"));
        // A second time: the folder is there and the share is made again.
        b.zeilen.clear();
        std::ignore = KlassentauschverzeichnisseAnlegen(s, b); // judged by the report's lines and count
        QCOMPARE(b.zeilen.first(),
                 QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a - Verzeichnis bereits vorhanden!"));
        QVERIFY(d.fs->freigabe(kServer, QStringLiteral("6a")));
    }

    // The share options of the exchange folders; a name another folder's
    // share holds is left alone and said in the log.
    void tauschFreigabe_data()
    {
        QTest::addColumn<int>("freigabe"); // 0 hidden, 1 normal, 2 none
        QTest::addColumn<bool>("belegt");
        QTest::addColumn<QString>("name");
        QTest::newRow("versteckt") << 0 << false << "6a$";
        QTest::newRow("normal") << 1 << false << "6a";
        QTest::newRow("Ohne") << 2 << false << "";
        // Here the share 6a already leads to another folder. The class folder is still created,
        // but the share must not be turned round to it.
        QTest::newRow("Name an anderem Ordner") << 1 << true << "6a";
    }
    void tauschFreigabe()
    {
        QFETCH(int, freigabe);
        QFETCH(bool, belegt);
        QFETCH(QString, name);
        Ordnerschule d;
        VersetzungEinstellungen s = einstellungen();
        s.klassenverzeichnis = true;
        s.tauschOrdner = QStringLiteral("\\\\DC01\\Schule\\Tausch");
        s.tauschFreigabe = VersetzungEinstellungen::Freigabe(freigabe);
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch"), kServer));
        const QString fremd = QStringLiteral("D:\\Schule\\Fremd");
        // The foreign share is made before the step runs and takes the very name the step is going
        // to use.
        if (belegt) {
            ORDNER_DA(d.fs->ordnerErstellen(fremd, kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{name, fremd, QStringLiteral("fremd"), -1, 0}));
        }
        Bericht b;
        std::ignore = KlassentauschverzeichnisseAnlegen(s, b); // judged by the report's lines and count
        // The folder comes first in the log in each row, with or without a share and also when the
        // share name is taken.
        QCOMPARE(b.zeilen.first(), QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a erfolgreich angelegt!"));
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Tausch\\6a"), kServer));
        // Each name other than the expected one must be free: with "6a$" expected, a visible 6a
        // would expose the folder, and without a share neither may exist.
        for (const char* n : {"6a", "6a$"})
            if (name != QLatin1String(n))
                QVERIFY2(!d.fs->freigabe(kServer, QString::fromLatin1(n)), n);
        // Without a share the line about the folder is the only one, and there is no share to look
        // at below.
        if (name.isEmpty()) {
            QCOMPARE(b.zeilen.size(), 1);
            return;
        }
        const auto f = d.fs->freigabe(kServer, name);
        QVERIFY(f);
        QCOMPARE(f->pfad, belegt ? fremd : QStringLiteral("D:\\Schule\\Tausch\\6a"));
        // Compared with belegt in both directions: the message must appear when the name is taken
        // and must be absent when the share was made.
        const bool gesagt = std::any_of(b.zeilen.begin(), b.zeilen.end(), [&name](const QString& z) {
            return z.startsWith(QStringLiteral(" Share ") + name +
                                QStringLiteral(" nicht angelegt! - FEHLER!"));
        });
        QVERIFY2(gesagt == belegt, qPrintable(b.zeilen.join(u'\n')));
    }

    // The undo of a class share the run made: it goes only while its folder
    // is empty; one holding files keeps it. A folder whose content the
    // server does not list is neither: the share stays, and the line names
    // the folder with the reason as a failure.
    void tauschfreigabeZurueck_data()
    {
        QTest::addColumn<QString>("inhalt"); // "leer", "datei", "stumm" (the listing fails)
        QTest::addColumn<bool>("geloescht");
        // geloescht and gut differ in the row with a file: keeping the share of a folder in use is
        // a regular result and returns true, whereas a folder that cannot be listed returns false.
        QTest::addColumn<bool>("gut");
        QTest::newRow("leer") << "leer" << true << true;
        QTest::newRow("mit Datei") << "datei" << false << true;
        QTest::newRow("Server antwortet nicht") << "stumm" << false << false;
    }
    void tauschfreigabeZurueck()
    {
        QFETCH(QString, inhalt);
        QFETCH(bool, geloescht);
        QFETCH(bool, gut);
        Ordnerschule d;
        const QString ordner = QStringLiteral("D:\\Schule\\Tausch\\6a");
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch"), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(ordner, kServer));
        if (inhalt == u"datei")
            GELINGT(d.fs->dateiSchreiben(ordner + QStringLiteral("\\a.txt"), "a", kServer));
        GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("6a"), ordner, {}, -1, 0}));
        QStringList zeilen;
        bool ergebnis = false;
        {
            // The disturbance of the server lasts only as long as this block. It has to end before
            // the checks below, which ask the same file server for the share.
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (inhalt == u"stumm")
                server.emplace(*d.fs, QStringList(), QStringList{QStringLiteral("\\Tausch\\6a")});
            // The undo gets its data as one text of server, share and folder parted by "|", for
            // example "...|6a|D:\Schule\Tausch\6a", together with the list of base folders and a
            // log callback.
            ergebnis = TauschfreigabeZurueck(kServer + QStringLiteral("|6a|") + ordner,
                                             {QStringLiteral("\\\\DC01\\Schule\\Tausch")},
                                             [&zeilen](const QString& t) { zeilen << t; });
        }
        QCOMPARE(ergebnis, gut);
        QCOMPARE(!d.fs->freigabe(kServer, QStringLiteral("6a")), geloescht);
        // The line has to appear exactly when the result is false; in the other two rows, kept or
        // deleted, it must be missing.
        QVERIFY2(zeilen.join(u'|').contains(ordner + QStringLiteral(" nicht prüfbar - nicht lesbar: ")) ==
                     !gut,
                 qPrintable(zeilen.join(u'|')));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that line the meta-object would be missing when linking.
QTEST_MAIN(TestVersetzungsordner)
#include "tst_versetzungsordner.moc"
