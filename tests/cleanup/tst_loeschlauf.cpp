// The deletion run of the two user-deletion windows on the embedded domain:
// the question, the Administrator stop (chosen users) and skip (inactive
// users), the guard of protected accounts, folders kept below their bases and
// only the user's own, the shared-profile test, and summaries that count
// what was deleted.
#include "hlp_loeschumgebung.h"

#include "app/fortschritt_qt.h"
#include "app/frmGeduldLoeschen.h"
#include "cleanup/frmUserAuswahlLoeschen.h"
#include "cleanup/frmUserInaktivLoeschen.h"
#include "directory/userloeschen.h"
#include "platform/adsi/eingebettet.h"
#include "support/adsweiterleitung.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace loeschtest;

namespace {

// The embedded domain, bound as another account than the Administrator.
class AnmeldungAls : public AdsEingebettet {
public:
    // Keeps the name that systemInfo reports as the bound user; the account itself need not exist
    // yet when the object is built.
    explicit AnmeldungAls(QString login) : m_login(std::move(login)) {}
    // Takes the embedded domain's own answer and replaces only UserName, so binding, searching and
    // writing still work on the embedded data while the guard sees a different logged-in account.
    AdsSystemInfo systemInfo(const QString& server) override
    {
        AdsSystemInfo i = AdsEingebettet::systemInfo(server);
        i.UserName = m_login;
        return i;
    }

private:
    QString m_login;
};

// The embedded domain whose searches fail as on an unreachable server.
class SucheFaellt : public AdsWeiterleitung {
public:
    // Returns the error without touching the result list. Only searches are overridden here, so a
    // test can tell a failed search apart from an account that does not exist.
    AdsFehler suchen(const QString&, const AdsLdapSuche&, QList<AdsAttributliste>&) override
    {
        return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
    }
};

// Replaces whatever the window has in its list with the given logins; the caller starts the run by
// clicking cmdFertig. A finished run closes the window, so the returned reference may be used
// after the click only where the run was declined, as in frage().
template <class F> F& fensterMitListe(const QStringList& logins)
{
    F& f = Form<F>();
    f.lstLoeschen->clear();
    f.lstLoeschen->addItems(logins);
    return f;
}

// Asks the register by name and creates nothing. Form<F>() would not do for this check, because it
// opens the window again when it is gone.
bool geladen(const char* name)
{
    return FensterRegister::finden(QString::fromLatin1(name)) != nullptr;
}

} // namespace

class TstLoeschlauf : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also after a failed one, so windows and a replaced
    // backend do not reach the next row.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        AdsBackendSetzen(nullptr);
    }

    // The question names at most seven users. With 7 logins the text ends at s7; with 8 it still
    // ends at s7, followed by a line of three dots in place of s8.
    void frage_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("ende");
        QTest::newRow("sieben") << 7 << "\r\ns7";
        QTest::newRow("acht") << 8 << "\r\ns7\r\n...";
    }
    // Declines the question and checks that nothing has happened: exactly two messages, the
    // question and the notice of the abort, and the window in the state it had before the click.
    void frage()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, ende);
        Umgebung d;
        QStringList logins;
        for (int i = 1; i <= anzahl; ++i)
            logins << QStringLiteral("s%1").arg(i);
        d.meldungen.antworten = {MB::AntwortNo};
        auto& f = fensterMitListe<frmUserAuswahlLoeschen>(logins);
        f.cmdFertig->click();
        QCOMPARE(d.texte().size(), 2);
        QVERIFY2(d.texte()[0].endsWith(ende), qPrintable(d.texte()[0]));
        QCOMPARE(d.texte()[1], QStringLiteral("Löschen abgebrochen!"));
        // Declined: the window stays with its list.
        QVERIFY(geladen("frmUserAuswahlLoeschen"));
        // The reference is still valid here because a declined run does not close the window.
        QCOMPARE(f.lstLoeschen->count(), anzahl);
        QVERIFY(f.cmdFertig->isEnabled());
        // The flag must stay false, since no account was touched.
        QVERIFY(!Modul.AD_Geaendert);
    }

    // "admin" third: the chosen users' run stops after two, the inactive
    // users' run skips it and goes on; both close their window.
    void administratorDritter_data()
    {
        QTest::addColumn<bool>("inaktiv");
        QTest::newRow("Auswahl") << false;
        QTest::newRow("Inaktiv") << true;
    }
    void administratorDritter()
    {
        QFETCH(bool, inaktiv);
        Umgebung d;
        // Only a1, a2 and a3 are created. The list's "admin" gets no account from this test, so a
        // count of 3 or 2 in the summary can come from these three alone.
        for (const char* l : {"a1", "a2", "a3"})
            d.user(QString::fromLatin1(l), {}, {});
        Modul.UserAuswahlAnzahl = 12; // a waiting bulk selection
        const QStringList liste{"a1", "a2", "admin", "a3"};
        if (inaktiv)
            fensterMitListe<frmUserInaktivLoeschen>(liste).cmdFertig->click();
        else
            fensterMitListe<frmUserAuswahlLoeschen>(liste).cmdFertig->click();
        QVERIFY(!d.kontoDa(QStringLiteral("a1")));
        QVERIFY(!d.kontoDa(QStringLiteral("a2")));
        // a3 stands behind "admin" in the list, so it shows whether the run went on: gone for the
        // inactive users, still there for the chosen ones.
        QCOMPARE(d.kontoDa(QStringLiteral("a3")), !inaktiv);
        // mid(1) leaves out the question. Both windows show the same two notices about the
        // Administrator; they differ in the count, 3 users when "admin" is skipped and 2 when the
        // run stops there.
        QCOMPARE(d.texte().mid(1),
                 (QStringList{"Der Administrator kann natürlich nicht gelöscht werden!",
                              "Aus Sicherheitsgründen wird das Löschen abgebrochen!",
                              zusammenfassung(inaktiv ? 3 : 2, 0, 0, QStringLiteral("0"))}));
        QVERIFY(!geladen(inaktiv ? "frmUserInaktivLoeschen" : "frmUserAuswahlLoeschen"));
        // The run must leave the number of a waiting bulk selection as it found it.
        QCOMPARE(Modul.UserAuswahlAnzahl, 12);
        // Binding by the distinguished name proves that the built-in account is still there,
        // whatever its login is.
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=Administrator,CN=Users,") + kDomaene)).gueltig());
    }

    // The rows rely on geschuetzteKonten(), which gives the built-in Administrator the login
    // "chef". Both "chef" and the literal name in capitals must be recognised, so the guard may
    // rely neither on the login alone nor on the account alone.
    void sperre_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("art");
        QTest::newRow("Administrator") << "ADMINISTRATOR" << int(UserSperre::Administrator);
        QTest::newRow("umbenannt (RID 500)") << "chef" << int(UserSperre::Administrator);
        QTest::newRow("krbtgt") << "krbtgt" << int(UserSperre::Geschuetzt);
        // technik1 is only in the group Technik, which in turn is a member of Domänen-Admins; a
        // look at the direct groups would miss it.
        QTest::newRow("verschachtelt Domänen-Admin") << "technik1" << int(UserSperre::Geschuetzt);
        QTest::newRow("Administratoren direkt") << "hausmeister" << int(UserSperre::Geschuetzt);
        // The bound account is "lehrer1" in small letters, so this row also requires a comparison
        // that ignores case.
        QTest::newRow("angemeldetes Konto") << "Lehrer1" << int(UserSperre::Geschuetzt);
        QTest::newRow("Komma") << "ab12,x" << int(UserSperre::Ungueltig);
        QTest::newRow("leer") << "" << int(UserSperre::Ungueltig);
        QTest::newRow("Schüler") << "ab12" << int(UserSperre::Frei);
        // A login without an account is not the guard's concern: it answers Frei, not Ungueltig.
        QTest::newRow("fehlt") << "gibtsnicht" << int(UserSperre::Frei);
    }
    void sperre()
    {
        QFETCH(QString, login);
        QFETCH(int, art);
        Umgebung d;
        // The backend is replaced before the accounts are created, so they are set up and examined
        // through the same one.
        AdsBackendSetzen(std::make_unique<AnmeldungAls>(QStringLiteral("lehrer1")));
        geschuetzteKonten(d);
        const UserSperre s = UserLoeschSperre(login);
        QCOMPARE(int(s.art), art);
        // A reason is given exactly for Geschuetzt and Ungueltig. For Administrator and Frei it
        // must be empty.
        QCOMPARE(s.grund.isEmpty(), art != int(UserSperre::Geschuetzt) && art != int(UserSperre::Ungueltig));
    }

    // Without the search none of the guard's checks can be made: the account
    // is protected with the reason, and the run leaves it.
    void sperreOhneSuche()
    {
        Umgebung d;
        // The accounts are set up while searching still works; the failing backend comes in only
        // afterwards.
        geschuetzteKonten(d);
        d.user(QStringLiteral("ab12"), {}, {});
        AdsBackendSetzen(std::make_unique<SucheFaellt>());
        // hausmeister would be protected anyway, ab12 would be free. That both come back as
        // Geschuetzt shows that a failed search counts against deletion.
        for (const char* l : {"hausmeister", "ab12"}) {
            const UserSperre s = UserLoeschSperre(QString::fromLatin1(l));
            QCOMPARE(int(s.art), int(UserSperre::Geschuetzt));
            QVERIFY2(s.grund.startsWith(QStringLiteral("Suche im Verzeichnis fehlgeschlagen")),
                     qPrintable(s.grund));
        }
        fensterMitListe<frmUserAuswahlLoeschen>({"hausmeister", "ab12"}).cmdFertig->click();
        // Back to the normal backend before looking for the accounts, so that the checks below do
        // not depend on the failing search.
        AdsBackendSetzen(nullptr);
        QVERIFY(d.kontoDa(QStringLiteral("hausmeister")));
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        QVERIFY2(
            d.texte().last().contains(QStringLiteral("hausmeister - Suche im Verzeichnis fehlgeschlagen")),
            qPrintable(d.texte().last()));
    }

    // Protected accounts are skipped, logged and named after the summary;
    // the others are deleted and the run goes on.
    void geschuetzteUebersprungen()
    {
        Umgebung d;
        AdsBackendSetzen(std::make_unique<AnmeldungAls>(QStringLiteral("lehrer1")));
        geschuetzteKonten(d);
        d.user(QStringLiteral("ab12"), {}, {});
        d.user(QStringLiteral("cd34"), {}, {});
        // The two deletable accounts stand between and behind the protected ones. cd34 comes last,
        // so its deletion shows that none of the five entries before it that are refused ended the
        // run.
        fensterMitListe<frmUserAuswahlLoeschen>(
            {"krbtgt", "ab12", "technik1", "lehrer1", "hausmeister", "x,y", "cd34"})
            .cmdFertig->click();
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(!d.kontoDa(QStringLiteral("cd34")));
        for (const char* l : {"technik1", "hausmeister"})
            QVERIFY2(d.kontoDa(QString::fromLatin1(l)), l);
        // lehrer1 was created in the container "Lehrer", so the lookup needs that second argument;
        // the others are looked up without one.
        QVERIFY(d.kontoDa(QStringLiteral("lehrer1"), QStringLiteral("Lehrer")));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=krbtgt,CN=Users,") + kDomaene)).gueltig());
        const QString summe = d.texte().last();
        // Only the two deleted users are counted. They have no folders, hence zero files, zero
        // folders and size "0"; the list of skipped accounts follows the summary on a new line.
        QVERIFY2(summe.startsWith(zusammenfassung(2, 0, 0, QStringLiteral("0")) + CRLF +
                                  QStringLiteral("Nicht gelöscht (geschützt):")),
                 qPrintable(summe));
        // fromUtf8 is needed for the umlaut in "Domänen-Admins". The reason for technik1 names
        // that outer group, not Technik, through which the membership comes.
        for (const char* l : {"krbtgt - ", "technik1 - Mitglied von Domänen-Admins",
                              "lehrer1 - angemeldetes Konto", "hausmeister - Mitglied von Administratoren"})
            QVERIFY2(summe.contains(QString::fromUtf8(l)), l);
        const QStringList log = DebuglogTexte();
        QVERIFY(log.contains(QStringLiteral("FEHLER! Löschen lehrer1 - angemeldetes Konto")));
        // Only the beginning is compared, so the wording of the reason for an invalid login is
        // left open here.
        QVERIFY(std::any_of(log.cbegin(), log.cend(), [](const QString& z) {
            return z.startsWith(QStringLiteral("FEHLER! Löschen x,y - "));
        }));
    }

    // Folders: only the user's own below its base; bases and shared folders
    // stay, the shared-profile test compares the last part exactly.
    void ordner_data()
    {
        // Each row gives the user's two paths, then the folders that must still exist and those
        // that must be gone after the run. profilStopp says whether a message titled "Fehler
        // Profil" is expected.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QStringList>("bleiben");
        QTest::addColumn<QStringList>("weg");
        QTest::addColumn<bool>("profilStopp");
        QTest::newRow("eigene Ordner, .V2 bis .V6")
            << "ab12"
            << "\\\\DC01\\ab12$"
            << "\\\\DC01\\Profile$\\ab12" << QStringList{"D:\\Homes", "D:\\Profile"}
            << QStringList{"D:\\Homes\\ab12",      "D:\\Profile\\ab12",    "D:\\Profile\\ab12.V2",
                           "D:\\Profile\\ab12.V3", "D:\\Profile\\ab12.V4", "D:\\Profile\\ab12.V5",
                           "D:\\Profile\\ab12.V6"}
            << false;
        // Folders outside every base, or inside another user's folder, stay
        // though named after the login.
        QTest::newRow("Home und Profil außerhalb der Basen")
            << "Lehrer"
            << "\\\\DC01\\Lehrer"
            << "\\\\DC01\\Lehrer" << QStringList{"D:\\Lehrer"} << QStringList{} << false;
        // The path lies below the base and its last part equals the login, but it is one level too
        // deep, inside the folder of ab12.
        QTest::newRow("Unterordner eines anderen Users")
            << "mathe"
            << "\\\\DC01\\Homes\\ab12\\mathe"
            << "" << QStringList{"D:\\Homes\\ab12\\mathe"} << QStringList{} << false;
        // Deleting the base would take every home with it, so ab12's own folder below it is listed
        // as staying too.
        QTest::newRow("Home ist die Grundfreigabe")
            << "ab12"
            << "\\\\DC01\\Homes"
            << "" << QStringList{"D:\\Homes", "D:\\Homes\\ab12"} << QStringList{} << false;
        // The same base reached through the drive share: the comparison has to be made on the
        // folder behind the path, not on the share name.
        QTest::newRow("Home ist der Grundordner über D$")
            << "ab12"
            << "\\\\DC01\\D$\\Homes"
            << "" << QStringList{"D:\\Homes", "D:\\Homes\\ab12"} << QStringList{} << false;
        QTest::newRow("Profil ist der Grundordner")
            << "ab12"
            << ""
            << "\\\\DC01\\Profile$" << QStringList{"D:\\Profile", "D:\\Profile\\ab12"} << QStringList{}
            << true;
        // The names differ only in case, and that is enough to treat the profile as shared.
        QTest::newRow("Mueller gegen mueller")
            << "mueller"
            << ""
            << "\\\\DC01\\Profile$\\Mueller" << QStringList{"D:\\Profile\\Mueller"} << QStringList{} << true;
        // "mandatory" begins with "man", so a test for a prefix would wrongly take the shared
        // profile for the user's own.
        QTest::newRow("gemeinsames Profil mandatory für man")
            << "man"
            << ""
            << "\\\\DC01\\Profile$\\mandatory" << QStringList{"D:\\Profile\\mandatory"} << QStringList{}
            << true;
        // As with profiles, a common beginning is not enough: "ab" must not take the folder of
        // "ab12".
        QTest::newRow("Homes-Ordner eines anderen")
            << "ab"
            << "\\\\DC01\\Homes\\ab12"
            << "" << QStringList{"D:\\Homes\\ab12"} << QStringList{} << false;
        // A name that merely holds the login is another's folder.
        QTest::newRow("Home von johanna für ann")
            << "ann"
            << "\\\\DC01\\Homes\\johanna"
            << "" << QStringList{"D:\\Homes\\johanna"} << QStringList{} << false;
    }
    void ordner()
    {
        QFETCH(QString, login);
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(QStringList, bleiben);
        QFETCH(QStringList, weg);
        QFETCH(bool, profilStopp);
        Umgebung d;
        d.schueler(QStringLiteral("ab12"));
        for (const char* o :
             {"D:\\Profile\\Mueller", "D:\\Profile\\mandatory", "D:\\Homes\\johanna", "D:\\Profile\\ab12.V3",
              "D:\\Profile\\ab12.V4", "D:\\Profile\\ab12.V5", "D:\\Lehrer", "D:\\Homes\\ab12\\mathe"}) {
            // Each folder gets a file, so that a wrong deletion would have real content to remove.
            d.ordner(QString::fromLatin1(o));
            d.datei(QString::fromLatin1(o) + QStringLiteral("\\NTUSER.MAN"), 10);
        }
        // Puts a real share behind \\DC01\Lehrer, the path that the row for "Lehrer" uses as both
        // home and profile.
        GELINGT(d.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));
        // ab12 already exists from d.schueler(), so only its two paths are overwritten. The other
        // logins are created with the row's paths.
        if (login != u"ab12")
            d.user(login, home, profil);
        else {
            AdsObjekt u = AdsBinden(LdapPfad(d.userDn(login)));
            u.Put(QStringLiteral("homeDirectory"), home);
            u.Put(QStringLiteral("profilePath"), profil);
            // Put changes only the bound object's property cache; SetInfo writes both paths to the
            // directory, where the run reads them.
            QVERIFY(u.SetInfo());
        }
        auto& f = fensterMitListe<frmUserAuswahlLoeschen>({login});
        QCheckBox* profile = f.chkProfiles;
        Q_UNUSED(profile)
        f.cmdFertig->click();
        // The account goes in every row, also where its folders stay or the shared-profile message
        // appears.
        QVERIFY(!d.kontoDa(login));
        for (const QString& p : bleiben)
            QVERIFY2(d.da(p), qPrintable(p));
        for (const QString& p : weg)
            QVERIFY2(!d.da(p), qPrintable(p));
        // Looks through all messages by title, because the place of the profile message among the
        // others does not matter here.
        bool stopp = false;
        for (const auto& m : d.meldungen.gezeigt)
            stopp = stopp || m.titel == u"Fehler Profil";
        QCOMPARE(stopp, profilStopp);
    }

    // A run stopped at a shared profile unticks "Profildirectories löschen",
    // which the window keeps for its next opening.
    void profilStoppMerktOption()
    {
        Umgebung d;
        d.user(QStringLiteral("mueller"), {}, QStringLiteral("\\\\DC01\\Profile$\\Mueller"));
        fensterMitListe<frmUserAuswahlLoeschen>({"mueller"}).cmdFertig->click();
        QVERIFY(!geladen("frmUserAuswahlLoeschen"));
        // The first window is gone, so Form creates a new one; its box shows the stored option,
        // not a leftover state.
        QVERIFY(!Form<frmUserAuswahlLoeschen>().chkProfiles->isChecked());
    }

    // The inactive users' run logs a shared profile, keeps the option and goes on.
    void inaktivGemeinsamesProfil()
    {
        Umgebung d;
        d.user(QStringLiteral("man"), {}, QStringLiteral("\\\\DC01\\Profile$\\mandatory"));
        d.ordner(QStringLiteral("D:\\Profile\\mandatory"));
        d.schueler(QStringLiteral("cd34"));
        // The user with the shared profile comes first, so the missing profile folder of cd34
        // proves that the run continued after him.
        auto& f = fensterMitListe<frmUserInaktivLoeschen>({"man", "cd34"});
        f.cmdFertig->click();
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\mandatory")));
        QVERIFY(!d.da(QStringLiteral("D:\\Profile\\cd34")));
        QVERIFY(DebuglogTexte().contains(QStringLiteral(
            "FEHLER! \\\\DC01\\Profile$\\mandatoryist möglicherweise ein gemeinsames (Mandatory) "
            "Profil!  Löschen wird abgebrochen...")));
        // Just the question and the summary: unlike the chosen users' run, this one reports the
        // shared profile only in the log.
        QCOMPARE(d.texte().size(), 2);
        QVERIFY(Form<frmUserInaktivLoeschen>().chkProfiles->isChecked());
    }

    // The folders' wait window ("Lösche Datei Nr: …") closes with the run:
    // after the summary it is no longer on the screen.
    void warteFensterSchliesst_data()
    {
        QTest::addColumn<bool>("inaktiv");
        QTest::newRow("Auswahl") << false;
        QTest::newRow("Inaktiv") << true;
    }
    // Runs with the real progress display and then inspects the wait window, which stays in the
    // register after it has been closed.
    void warteFensterSchliesst()
    {
        QFETCH(bool, inaktiv);
        Umgebung d;
        FortschrittsAnzeigeInstallieren();
        for (const char* l : {"ef56", "gh78", "ij90"})
            d.schueler(QString::fromLatin1(l));
        const QStringList liste{"ef56", "gh78", "ij90"};
        if (inaktiv)
            fensterMitListe<frmUserInaktivLoeschen>(liste).cmdFertig->click();
        else
            fensterMitListe<frmUserAuswahlLoeschen>(liste).cmdFertig->click();
        // Takes the display out again before the first check, since a failing check would leave
        // the function and keep it installed for later tests.
        FortschrittsAnzeigeSetzen(nullptr);
        auto* g =
            qobject_cast<frmGeduldLoeschen*>(FensterRegister::finden(QStringLiteral("frmGeduldLoeschen")));
        // The folders were deleted with the wait window showing its lines.
        QVERIFY(g && g->lblAusgabe->text().startsWith(QStringLiteral("Lösche Datei Nr: ")));
        QVERIFY(d.texte().last().startsWith(QStringLiteral("3 User entfernt")));
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ij90")));
        // g was checked for null above; a failed QVERIFY returns, so this line is not reached
        // without a window.
        QVERIFY(!g->isVisible());
    }

    // Summaries count what was deleted; the size question counts apart.
    void summen_data()
    {
        QTest::addColumn<bool>("warnungen");
        QTest::addColumn<bool>("unterordner");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("summe");
        QTest::addColumn<bool>("warnungDanach");
        // Three files of 512 bytes make 1536 bytes, which is 1,5 KB, in one folder.
        QTest::newRow("nur Homes, ohne Warnung")
            << false << false << QList<int>{} << zusammenfassung(1, 3, 1, QStringLiteral("1,5")) << false;
        // The answers are, in order, yes to the deletion, yes to the large folder, no to further
        // warnings. The subfolder adds a file and a folder: 4 files of 512 bytes are 2048 bytes,
        // or 2 KB, in 2 folders. The last answer also unticks the warning.
        QTest::newRow("Warnung, Ja, keine weiteren")
            << true << true << QList<int>{MB::AntwortYes, MB::AntwortYes, MB::AntwortNo}
            << zusammenfassung(1, 4, 2, QStringLiteral("2")) << false;
        // Yes to the deletion, no to the folder: the account still counts as one user removed, but
        // no file or folder does, and the warning stays ticked.
        QTest::newRow("Warnung, Nein: bleibt") << true << true << QList<int>{MB::AntwortYes, MB::AntwortNo}
                                               << zusammenfassung(1, 0, 0, QStringLiteral("0")) << true;
    }
    void summen()
    {
        QFETCH(bool, warnungen);
        QFETCH(bool, unterordner);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, summe);
        QFETCH(bool, warnungDanach);
        Umgebung d;
        const QString h = QStringLiteral("D:\\Homes\\ab12");
        d.ordner(h);
        d.datei(h + QStringLiteral("\\a.txt"), 512);
        d.datei(h + QStringLiteral("\\b.txt"), 512);
        d.datei(h + QStringLiteral("\\c.txt"), 512);
        if (unterordner) {
            d.ordner(h + QStringLiteral("\\Bilder"));
            d.datei(h + QStringLiteral("\\Bilder\\d.png"), 512);
        }
        d.user(QStringLiteral("ab12"), QStringLiteral("\\\\DC01\\Homes\\ab12"),
               QStringLiteral("\\\\x\\y\\ab12"));
        d.meldungen.antworten = antworten;
        auto& f = fensterMitListe<frmUserAuswahlLoeschen>({"ab12"});
        // The window keeps its options between openings, so both boxes are set here. With profiles
        // off, the profile path on the foreign server plays no part.
        f.chkProfiles->setChecked(false);
        f.chkSizeWarning->setChecked(warnungen);
        f.cmdFertig->click();
        QCOMPARE(d.texte().last(), summe);
        // The folder must be there only if the expected summary reports neither 3 nor 4 files. For
        // the row answered with no, both conditions hold and the folder stays.
        QCOMPARE(d.da(h), !summe.startsWith(QStringLiteral("1 User entfernt\r\n\r\n3")) &&
                              !summe.contains(QStringLiteral("4 Dateien")));
        QCOMPARE(Form<frmUserAuswahlLoeschen>().chkSizeWarning->isChecked(), warnungDanach);
    }

private:
    // Builds one account for each way of being protected; call it after Umgebung and with a
    // working backend. A failed QVERIFY returns from this helper only, not from the calling test.
    static void geschuetzteKonten(Umgebung& d)
    {
        d.user(QStringLiteral("technik1"), {}, {});
        d.user(QStringLiteral("hausmeister"), {}, {});
        d.user(QStringLiteral("lehrer1"), {}, {}, QStringLiteral("Lehrer"));
        AdsObjekt admin = AdsBinden(LdapPfad(QStringLiteral("CN=Administrator,CN=Users,") + kDomaene));
        // Changes the login alone. The object keeps its name, so it can still be bound as
        // CN=Administrator.
        admin.Put(QStringLiteral("sAMAccountName"), QStringLiteral("chef"));
        QVERIFY(admin.SetInfo());
        // The chain for the nested case: technik1 joins Technik, and Technik joins Domänen-Admins
        // below.
        AdsObjekt technik = ObjektAnlegen(klasseDn(QStringLiteral("7b")), QStringLiteral("group"),
                                          QStringLiteral("CN=Technik"), QStringLiteral("Technik"));
        QVERIFY(technik.Add(LdapPfad(d.userDn(QStringLiteral("technik1")))));
        AdsObjekt dadm = AdsBinden(LdapPfad(QStringLiteral("CN=Domänen-Admins,CN=Users,") + kDomaene));
        QVERIFY2(dadm.gueltig(), qPrintable(dadm.Fehlertext()));
        QVERIFY(dadm.Add(LdapPfad(QStringLiteral("CN=Technik,") + klasseDn(QStringLiteral("7b")))));
        AdsObjekt admins = AdsBinden(LdapPfad(QStringLiteral("CN=Administratoren,CN=Builtin,") + kDomaene));
        QVERIFY2(admins.gueltig(), qPrintable(admins.Fehlertext()));
        // hausmeister is the direct case, a member of the built-in group without a group in
        // between.
        QVERIFY(admins.Add(LdapPfad(d.userDn(QStringLiteral("hausmeister")))));
        // Clears the error state left by the setup, so that the test starts without one.
        AdsFehlerLoeschen();
    }
};

QTEST_MAIN(TstLoeschlauf)
#include "tst_loeschlauf.moc"
