// Deleting users with mailbox, home folder, share and profile folders: one
// user step by step and a list of users, on the embedded domain and its file
// server DC01.
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/postfach.h"
#include "directory/userloeschen.h"
#include "platform/adsi/ads.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// Root of the embedded domain. kKlasse is derived from it, and both user() and kontoDa() build on
// kKlasse, so accounts are looked up where they were created.
const QString kDomaene = QStringLiteral("DC=schule,DC=local");
const QString kKlasse = QStringLiteral("OU=7a,") + kDomaene;
const QString DC = QStringLiteral("DC01");
const QString CRLF = QStringLiteral("\r\n");

// Records what the run shows and asks of its window.
struct AnzeigeSkript : UserLoeschAnzeige {
    // The lists keep the order of the calls, so a test can compare the course of a run and not
    // just its outcome.
    QStringList schritte;
    QList<int> zeilen;
    QList<int> fortschritte;
    // -1 stands for "never called", which a real range of 0 could not express.
    int bereich = -1;
    int geschlossen = 0;
    // Counters instead of flags: the tests also notice a second call.
    int abgewaehlt = 0;
    void schritt(const QString& text) override { schritte << text; }
    void profileAbwaehlen() override { ++abgewaehlt; }
    void schliessen() override { ++geschlossen; }
    void zeileWaehlen(int zeile) override { zeilen << zeile; }
    void fortschrittBereich(int maximum) override { bereich = maximum; }
    void fortschritt(int wert) override { fortschritte << wert; }
};

// Registers itself as the mailbox service for exactly as long as it lives, so the scope of the
// variable decides which runs find a service. It deletes nothing; it notes the path it was given
// and returns a default AdsFehler.
struct DienstSkript : PostfachDienst {
    QStringList geloescht;
    DienstSkript() { PostfachDienstSetzen(this); }
    ~DienstSkript() override { PostfachDienstSetzen(nullptr); }
    AdsFehler postfachLoeschen(const QString& userAdsPath) override
    {
        geloescht << userAdsPath;
        return {};
    }
};

// The world of one test: the class OU, the two base folders on DC01 with their shares, and the
// global settings the deletion reads. Build it before changing such globals in a test, because the
// constructor overwrites them.
struct Domaene : TestDomaene {
    Domaene()
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        // Off by default, as a question about folder size would shift the message indexes that the
        // tests compare. groessenWarnung() turns it on again.
        GroessenWarnung = false;
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=7a"));
        for (const char* p : {"D:\\Homes", "D:\\Profile"})
            ordner(QString::fromLatin1(p));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
        // The bases below which users' folders are deleted.
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        // These are share paths, while the folders above are local ones: \\DC01\Profile$\ab12 and
        // D:\Profile\ab12 are the same folder.
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");
    }
    // The globals outlive the fixture, so they are put back here; otherwise the next test would
    // start with this one's bases.
    ~Domaene()
    {
        GroessenWarnung = true;
        Modul.PfadHomes.clear();
        Modul.PfadProfile.clear();
    }

    // A failing QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test carries on.
    void ordner(const QString& pfad) { QVERIFY(fs->ordnerErstellen(pfad, DC).ok()); }
    void datei(const QString& pfad, qint64 groesse)
    {
        // Only the length matters; it feeds the sums of freed kilobytes.
        QVERIFY(fs->dateiSchreiben(pfad, QByteArray(groesse, 'x'), DC).ok());
    }
    bool da(const QString& pfad) { return fs->ordnerExistiert(pfad, DC); }
    bool freigabeDa(const QString& name) { return fs->freigabe(DC, name).has_value(); }

    // A pupil of 7a with the given home and profile paths (empty: not set).
    void user(const QString& login, const QString& home, const QString& profil)
    {
        // The CN equals the login, which is what lets kontoDa() find the account by its
        // distinguished name. The paths put below reach the directory with SetInfo(); an empty
        // argument leaves the attribute unset instead of writing an empty value.
        AdsObjekt u = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        if (!home.isEmpty())
            u.Put(QStringLiteral("homeDirectory"), home);
        if (!profil.isEmpty())
            u.Put(QStringLiteral("profilePath"), profil);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
    }
    // The usual pupil: home on the hidden share login$ (1,536 bytes in two
    // files), profile below Profile$ with the versions .V2 and .V4 (2,048 +
    // 100 + 50 bytes).
    void schueler(const QString& login)
    {
        // The local home is D:\Homes\login, yet homeDirectory names \\DC01\login$. A run has to
        // get from the share to the folder and remove both.
        const QString h = QStringLiteral("D:\\Homes\\") + login;
        ordner(h);
        datei(h + QStringLiteral("\\Referat.docx"), 1000);
        datei(h + QStringLiteral("\\Notizen.txt"), 536);
        GELINGT(fs->freigabeAnlegen(DC, Freigabe{login + u'$', h, {}, -1, 0}));
        const QString p = QStringLiteral("D:\\Profile\\") + login;
        ordner(p);
        datei(p + QStringLiteral("\\NTUSER.DAT"), 2048);
        ordner(p + QStringLiteral(".V2"));
        datei(p + QStringLiteral(".V2\\NTUSER.DAT"), 100);
        ordner(p + QStringLiteral(".V4"));
        datei(p + QStringLiteral(".V4\\NTUSER.DAT"), 50);
        // profilePath carries no version suffix. The folders .V2 and .V4 appear nowhere in the
        // account, so the run must find them from this base name.
        user(login, QStringLiteral("\\\\DC01\\") + login + u'$', QStringLiteral("\\\\DC01\\Profile$\\") + login);
    }
    bool kontoDa(const QString& login)
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + kKlasse)).gueltig();
    }
    QStringList texte() const { return meldungen.texte(); }
};

QString zusammenfassung(const QString& kopf, int dateien, int ordner, const QString& kb)
{
    // The message is compared as a whole, down to the final line break. kb is passed as finished
    // text, with decimal comma, so that the expected value does not come from the conversion under
    // test.
    return kopf + CRLF + CRLF + QString::number(dateien) + QStringLiteral(" Dateien gelöscht") + CRLF +
           QString::number(ordner) + QStringLiteral(" Unterverzeichnisse gelöscht") + CRLF + kb +
           QStringLiteral(" kb Speicher freigesetzt") + CRLF;
}

// Closes a finished run for a single user. The list run does not show it; its last message is the
// summary.
const QString kNeuEinlesen =
    QStringLiteral("Sie sollten das Active Directory neu einlesen, da eine Änderung (Löschung) stattgefunden hat!");

} // namespace

// Runs UserLoeschen() in its single and its list form and compares three things afterwards: what
// is left in the directory and on the file server, which messages appeared, and which calls
// reached the window. In a run with at least one login, message 0 is the confirmation question,
// which is why many checks start with mid(1) or index 1.
class TestUserLoeschen : public QObject {
    Q_OBJECT
private slots:
    void versteckteFreigabe()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        // An empty version folder raises the folder count but not the bytes: 1,536 + 2,048 + 100 +
        // 50 = 3,734, and 3,734 / 1024 = 3.65, shown as 3,6.
        d.ordner(QStringLiteral("D:\\Profile\\ab12.V6"));
        // The defaults delete homes and profiles but leave mailboxes alone, as the JA, JA, NEIN of
        // the question below shows.
        UserLoeschOptionen o;
        AnzeigeSkript a;
        // No answer is scripted here, and the run goes ahead: the recorder's default counts as
        // consent. A test that wants a refusal must set one.
        const UserLoeschErgebnis e = UserLoeschen(QStringLiteral("ab12"), o, &a);

        QCOMPARE(e.status, UserLoeschStatus::Beendet);
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        // The folder is reached through D$ (no share "ab12" exists), the hidden share goes too.
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ab12")));
        QVERIFY(!d.freigabeDa(QStringLiteral("ab12$")));
        // The base folder must outlive the user's folder in it; the same holds for D:\Profile
        // below.
        QVERIFY(d.da(QStringLiteral("D:\\Homes")));
        // The empty string stands for the profile folder without a version suffix.
        for (const char* v : {"", ".V2", ".V4", ".V6"})
            QVERIFY2(!d.da(QStringLiteral("D:\\Profile\\ab12") + QLatin1String(v)), v);
        QVERIFY(d.da(QStringLiteral("D:\\Profile")));
        QVERIFY(Modul.AD_Geaendert);

        // The home is shown without the "$" of its share, while the line about the deleted share
        // keeps it. The profile gets a single step, however many version folders go with it.
        QCOMPARE(a.schritte, (QStringList{"Bitte Geduld! Lösche Benutzerkonto ...", "Lösche User: ab12",
                                          "Lösche Homedirectory: \\\\DC01\\ab12", "Freigabe gelöscht: ab12$",
                                          "Lösche Profildirectory: \\\\DC01\\Profile$\\ab12"}));
        QCOMPARE(a.geschlossen, 1);
        // Home 2 files, profile, .V2, .V4 1 each, .V6 empty: 5 files, 5 folders, 3,734 bytes.
        QCOMPARE(d.texte(),
                 (QStringList{"Wollen Sie wirklich den User ab12 unwiederbringlich loeschen?\r\n"
                              "Löschen Homedirectories = JA\r\nLöschen Profildirectories = JA\r\n"
                              "Löschen Exchangekonten = NEIN\r\n",
                              zusammenfassung(QStringLiteral("User entfernt"), 5, 5, QStringLiteral("3,6")),
                              kNeuEinlesen}));
        QCOMPARE(d.meldungen.gezeigt[0].stil, 20);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral(" User löschen"));
        QCOMPARE(d.meldungen.gezeigt[1].stil, 0);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QString());
    }

    void administrator_data()
    {
        // The first four rows are refused by the login alone, whatever its case. The last one
        // gives the built-in account a new name, so comparing logins would not be enough to
        // recognise it.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("umbenennen");
        QTest::newRow("Administrator") << QStringLiteral("Administrator") << QString();
        QTest::newRow("administrator") << QStringLiteral("administrator") << QString();
        QTest::newRow("Admin") << QStringLiteral("Admin") << QString();
        QTest::newRow("aDMIN") << QStringLiteral("aDMIN") << QString();
        QTest::newRow("umbenannt") << QStringLiteral("Chef") << QStringLiteral("Chef");
    }
    void administrator()
    {
        QFETCH(QString, login);
        QFETCH(QString, umbenennen);
        Domaene d;
        const QString adminPfad = LdapPfad(QStringLiteral("CN=Administrator,CN=Users,") + kDomaene);
        AdsObjekt admin = AdsBinden(adminPfad);
        QVERIFY2(admin.gueltig(), qPrintable(admin.Fehlertext()));
        // Only the logon name changes. The object keeps its CN, so adminPfad stays valid for the
        // check after the run.
        if (!umbenennen.isEmpty()) {
            admin.Put(QStringLiteral("sAMAccountName"), umbenennen);
            QVERIFY2(admin.SetInfo(), qPrintable(admin.Fehlertext()));
        }
        // Gives the run something to destroy: a home that exists and lies below the permitted
        // base. If the refusal came too late, the folder would be missing afterwards.
        admin.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\Homes\\Administrator"));
        QVERIFY(admin.SetInfo());
        d.ordner(QStringLiteral("D:\\Homes\\Administrator"));
        UserLoeschOptionen o;
        // With mailboxes switched on as well, the single step recorded below shows that the
        // refusal comes before the mailbox part.
        o.Exchange = true;
        AnzeigeSkript a;
        QCOMPARE(UserLoeschen(login, o, &a).status, UserLoeschStatus::Verweigert);

        QVERIFY(AdsBinden(adminPfad).gueltig());
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\Administrator")));
        // The refusal follows the confirmed question, and a single run then ends without summary
        // or advice to read the directory again.
        QCOMPARE(d.texte().mid(1), (QStringList{"Der Administrator kann natürlich nicht gelöscht werden!",
                                                "Aus Sicherheitsgründen wird das Löschen abgebrochen!"}));
        QCOMPARE(d.meldungen.gezeigt[1].stil, 64);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QStringLiteral("Bitte Vorsicht beim Löschen"));
        QCOMPARE(d.meldungen.gezeigt[2].titel, QStringLiteral("Abbruch"));
        // The window is closed even though nothing was deleted. Only a No to the question leaves
        // it open, see antwortNein().
        QCOMPARE(a.geschlossen, 1);
        QCOMPARE(a.schritte, QStringList{"Bitte Geduld! Lösche Benutzerkonto ..."});
    }

    void keineOption()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        // The order is homes, profiles, mailboxes. With all three off the account itself is still
        // deleted; that part has no switch.
        UserLoeschOptionen o{false, false, false};
        AnzeigeSkript a;
        QCOMPARE(UserLoeschen(QStringLiteral("ab12"), o, &a).status, UserLoeschStatus::Beendet);
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\ab12")));
        // Share and home stay or go together: with homes switched off, the hidden share is kept
        // too.
        QVERIFY(d.freigabeDa(QStringLiteral("ab12$")));
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\ab12.V2")));
        QCOMPARE(d.texte(),
                 (QStringList{"Wollen Sie wirklich den User ab12 unwiederbringlich loeschen?\r\n"
                              "Löschen Homedirectories = NEIN\r\nLöschen Profildirectories = NEIN\r\n"
                              "Löschen Exchangekonten = NEIN\r\n",
                              zusammenfassung(QStringLiteral("User entfernt"), 0, 0, QStringLiteral("0")),
                              kNeuEinlesen}));
        QCOMPARE(a.schritte, (QStringList{"Bitte Geduld! Lösche Benutzerkonto ...", "Lösche User: ab12"}));
    }

    void kilobyte_data()
    {
        // The result has one decimal place with a comma, and a zero after the comma is dropped.
        // 1075 / 1024 = 1.0498 becomes 1, 1127 / 1024 = 1.1006 becomes 1,1, and 50 / 1024 = 0.049
        // becomes 0.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("kb");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0");
        QTest::newRow("1024") << qint64(1024) << QStringLiteral("1");
        QTest::newRow("1536") << qint64(1536) << QStringLiteral("1,5");
        QTest::newRow("abgerundet") << qint64(1075) << QStringLiteral("1");
        QTest::newRow("aufgerundet") << qint64(1127) << QStringLiteral("1,1");
        QTest::newRow("50") << qint64(50) << QStringLiteral("0");
        // More than 32 bits can hold, so the byte count must stay 64 bits wide all the way. The
        // expected text also shows that thousands are not grouped.
        QTest::newRow("groß") << qint64(5'000'000'000) << QStringLiteral("4882812,5");
    }
    void kilobyte()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, kb);
        QCOMPARE(UserLoeschKilobyte(bytes), kb);
    }

    void gemeinsamesProfil()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        d.ordner(QStringLiteral("D:\\Profile\\Mandatory"));
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=ab12,") + kKlasse));
        // The last folder of the path is no longer the login, which marks the profile as possibly
        // shared. The account now points away from D:\Profile\ab12, although that folder still
        // exists.
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\Mandatory"));
        QVERIFY(u.SetInfo());
        UserLoeschOptionen o;
        AnzeigeSkript a;
        UserLoeschen(QStringLiteral("ab12"), o, &a);

        // The options are passed by reference and the run changes them: a shared profile switches
        // the profile option off for the caller too, and the window is told once to clear its
        // choice.
        QVERIFY(!o.Profile);
        QCOMPARE(a.abgewaehlt, 1);
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\Mandatory")));
        // The user's former folder stays as well, for deletion follows profilePath and not the
        // login.
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\ab12")));
        // What went before stays deleted.
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ab12")));
        // Only the home counts in the summary: 2 files, 1 folder, 1,536 / 1024 = 1,5.
        QCOMPARE(d.texte().mid(1),
                 (QStringList{"\\\\DC01\\Profile$\\Mandatory\r\nist möglicherweise ein gemeinsames (Mandatory) "
                              "Profil!\r\nLöschen wird abgebrochen...",
                              zusammenfassung(QStringLiteral("User entfernt"), 2, 1, QStringLiteral("1,5")),
                              kNeuEinlesen}));
        QCOMPARE(d.meldungen.gezeigt[1].stil, 16);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QStringLiteral("Fehler Profil"));
    }

    void gemeinsamesHome_data()
    {
        // home is the account's homeDirectory, freigabe and freigabepfad describe a share to
        // create first (empty: none), and bleibt is the folder that must survive. The rows reach a
        // folder that is not the user's own in different ways: directly by the path, or through a
        // share whose name fits but whose target does not.
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("freigabe");
        QTest::addColumn<QString>("freigabepfad");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("Homes") << QStringLiteral("\\\\DC01\\Homes") << QString() << QString()
                               << QStringLiteral("D:\\Homes");
        QTest::newRow("Freigabe auf Laufwerk") << QStringLiteral("\\\\DC01\\ab12$") << QStringLiteral("ab12$")
                                               << QStringLiteral("D:\\") << QStringLiteral("D:\\Homes");
        QTest::newRow("Freigabe auf Homes") << QStringLiteral("\\\\DC01\\ab12$") << QStringLiteral("ab12$")
                                            << QStringLiteral("D:\\Homes") << QStringLiteral("D:\\Homes\\cd34");
        QTest::newRow("anderer Ordner") << QStringLiteral("\\\\DC01\\Homes\\cd34") << QString() << QString()
                                        << QStringLiteral("D:\\Homes\\cd34");
        // The hidden share is gone: without its "$" the path names another share.
        QTest::newRow("versteckte Freigabe fehlt")
            << QStringLiteral("\\\\DC01\\ab12$") << QStringLiteral("ab12") << QStringLiteral("D:\\Homes\\cd34")
            << QStringLiteral("D:\\Homes\\cd34");
    }
    void gemeinsamesHome()
    {
        QFETCH(QString, home);
        QFETCH(QString, freigabe);
        QFETCH(QString, freigabepfad);
        QFETCH(QString, bleibt);
        Domaene d;
        // Another user's home with a file in it, which a wrongly resolved path would take along.
        d.ordner(QStringLiteral("D:\\Homes\\cd34"));
        d.datei(QStringLiteral("D:\\Homes\\cd34\\a.txt"), 10);
        // Its disappearance shows later that the run carried on after the refused home.
        d.ordner(QStringLiteral("D:\\Profile\\ab12"));
        if (!freigabe.isEmpty())
            GELINGT(d.fs->freigabeAnlegen(DC, Freigabe{freigabe, freigabepfad, {}, -1, 0}));
        d.user(QStringLiteral("ab12"), home, QStringLiteral("\\\\DC01\\Profile$\\ab12"));
        UserLoeschOptionen o;
        // Called without a display: the run has to manage without a window to report to.
        UserLoeschen(QStringLiteral("ab12"), o);

        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(d.da(bleibt));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\cd34")));
        // A share that leads to a folder not to be deleted must stay too, even if it bears the
        // user's login.
        if (!freigabe.isEmpty())
            QVERIFY(d.freigabeDa(freigabe));
        QVERIFY(d.freigabeDa(QStringLiteral("Homes")));
        // The run goes on with the profiles.
        QVERIFY(!d.da(QStringLiteral("D:\\Profile\\ab12")));
        // Unlike a shared profile, a refused home leaves the caller's options untouched.
        QVERIFY(o.Profile);
        // The message names the home without the trailing "$": \\DC01\ab12$ is shown as
        // \\DC01\ab12.
        const QString gezeigt = home.endsWith(u'$') ? home.chopped(1) : home;
        // Question, home warning, summary, advice to read the directory again.
        QCOMPARE(d.meldungen.gezeigt.size(), 4);
        QCOMPARE(d.meldungen.gezeigt[1].text, gezeigt + QStringLiteral("\r\nist möglicherweise ein gemeinsames "
                                                                       "Homeverzeichnis!\r\nHomedirectory und "
                                                                       "Freigabe bleiben erhalten..."));
        QCOMPARE(d.meldungen.gezeigt[1].stil, 16);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QStringLiteral("Fehler Home"));
        QVERIFY(d.meldungen.gezeigt[2].text.startsWith(QStringLiteral("User entfernt")));
    }

    void antwortNein()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        d.meldungen.antworten = {MB::AntwortNo};
        // A mixed pattern, so that options reset or swapped by the cancelled run would be noticed
        // below.
        UserLoeschOptionen o{true, false, true};
        AnzeigeSkript a;
        QCOMPARE(UserLoeschen(QStringLiteral("ab12"), o, &a).status, UserLoeschStatus::Abgebrochen);
        QVERIFY(d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\ab12")));
        QVERIFY(!Modul.AD_Geaendert);
        QVERIFY(o.Homes && !o.Profile && o.Exchange);
        // The question comes before the first step, so after a No the window has seen nothing and
        // stays open for another try.
        QCOMPARE(a.geschlossen, 0);
        QVERIFY(a.schritte.isEmpty());
        QCOMPARE(d.texte().mid(1), QStringList{"Löschen abgebrochen!"});
        QCOMPARE(d.meldungen.gezeigt[1].stil, 0);
    }

    void nichtGebunden()
    {
        Domaene d;
        UserLoeschOptionen o;
        AnzeigeSkript a;
        // No account has this login. The run reports the error but still ends as finished, with a
        // summary full of zeros.
        const UserLoeschErgebnis e = UserLoeschen(QStringLiteral("gibtsnicht"), o, &a);
        QCOMPARE(e.status, UserLoeschStatus::Beendet);
        QCOMPARE(d.meldungen.gezeigt.size(), 4);
        // The text comes with the failed lookup, so it is only checked for not being empty.
        QVERIFY(!d.meldungen.gezeigt[1].text.isEmpty());
        QCOMPARE(d.meldungen.gezeigt[1].stil, 0);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QString());
        QCOMPARE(d.texte().mid(2), (QStringList{zusammenfassung(QStringLiteral("User entfernt"), 0, 0,
                                                                QStringLiteral("0")),
                                                kNeuEinlesen}));
        QCOMPARE(a.geschlossen, 1);
        // The flag is set although no account was deleted; it follows the end of the run, not its
        // success.
        QVERIFY(Modul.AD_Geaendert);
    }

    void postfach()
    {
        Domaene d;
        // Without home and profile paths, only the mailbox and the account are left to deal with.
        d.user(QStringLiteral("ab12"), QString(), QString());
        UserLoeschOptionen o{false, false, true};
        AnzeigeSkript a;
        {
            // The block ends the registration of the service, so the second run below finds none.
            DienstSkript dienst;
            UserLoeschen(QStringLiteral("ab12"), o, &a);
            // The mailbox is found while the account still exists.
            QCOMPARE(dienst.geloescht, QStringList{LdapPfad(QStringLiteral("CN=ab12,") + kKlasse)});
        }
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        // Entry 0 is the opening step. The mailbox steps come next, ahead of the account, because
        // the service is handed the account's path.
        QCOMPARE(a.schritte.mid(1, 2), (QStringList{"Bitte Geduld! Lösche Exchange-Mailboxes ...",
                                                    "Lösche Exchange-Mailbox: ab12"}));
        // Without a mailbox service the run goes on and deletes the account.
        d.user(QStringLiteral("cd34"), QString(), QString());
        UserLoeschen(QStringLiteral("cd34"), o);
        QVERIFY(!d.kontoDa(QStringLiteral("cd34")));
    }

    void groessenWarnung()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        d.ordner(QStringLiteral("D:\\Homes\\ab12\\Bilder"));
        d.datei(QStringLiteral("D:\\Homes\\ab12\\Bilder\\a.png"), 4000);
        // Must follow the fixture, whose constructor switches the warning off.
        GroessenWarnung = true;
        // Yes, delete; No more warnings are wanted.
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortNo};
        // Homes only: the scripted answers then belong to one folder, with no profile asking in
        // between.
        UserLoeschOptionen o{true, false, false};
        UserLoeschen(QStringLiteral("ab12"), o);
        QVERIFY(!d.da(QStringLiteral("D:\\Homes\\ab12")));
        // The title gives the resolved path over the drive share D$, not the \\DC01\ab12$ stored
        // in the account.
        QVERIFY(d.meldungen.gezeigt[1].titel.startsWith(QStringLiteral("Pfad löschen: \\\\DC01\\D$\\Homes\\ab12")));
        // The No to further warnings acts on the global switch, so it would also hold for later
        // deletions until something sets it again.
        QVERIFY(!GroessenWarnung);
    }

    // ---- the multi-user run

    void liste()
    {
        Domaene d;
        for (const char* l : {"ab12", "cd34"})
            d.schueler(QString::fromLatin1(l));
        UserLoeschOptionen o;
        AnzeigeSkript a;
        // The login in the middle has no account. In a list this counts as an error and the run
        // goes on to the next one. The false keeps the size warning off.
        const UserLoeschErgebnis e = UserLoeschen(QStringList{"ab12", "fehlt", "cd34"}, o, false, &a);
        QCOMPARE(e.status, UserLoeschStatus::Beendet);
        // The summary counts the accounts deleted; a waiting bulk selection keeps its count.
        QCOMPARE(e.bearbeitet, 2);
        QCOMPARE(e.fehler, 1);
        QCOMPARE(Modul.UserAuswahlAnzahl, 0);
        QVERIFY(Modul.AD_Geaendert);
        for (const char* l : {"ab12", "cd34"}) {
            const QString login = QString::fromLatin1(l);
            QVERIFY(!d.kontoDa(login));
            QVERIFY(!d.da(QStringLiteral("D:\\Homes\\") + login));
            QVERIFY(!d.da(QStringLiteral("D:\\Profile\\") + login + QStringLiteral(".V4")));
            QVERIFY(!d.freigabeDa(login + u'$'));
        }
        const QStringList log = DebuglogTexte();
        const QString raute(72, u'#');
        // Four lines and a separator for each deleted user, a single line without separator for
        // the missing one: 5 + 1 + 5 = 11. That is why cd34 begins at index 6.
        QCOMPARE(log.size(), 11);
        QCOMPARE(log.mid(0, 5), (QStringList{"Loesche User: ab12", "Loesche Homedirectory: \\\\DC01\\ab12",
                                             "Loesche Pfad zum Home: D:\\Homes\\ab12",
                                             "Loesche Profildirectory: \\\\DC01\\Profile$\\ab12", raute}));
        QVERIFY2(log[5].startsWith(QStringLiteral("FEHLER! Löschen fehlt - ")), qPrintable(log[5]));
        QCOMPARE(log[6], QStringLiteral("Loesche User: cd34"));
        // Each pupil adds 5 files, 4 folders and 3,734 bytes, so two make 10 files and 8 folders.
        // 7,468 / 1024 = 7.29 is shown as 7,3.
        QCOMPARE(d.texte(),
                 (QStringList{"Wollen Sie wirklich die folgenden 3 User unwiederbringlich loeschen?\r\n"
                              "Löschen Homedirectories = JA\r\nLöschen Profildirectories = JA\r\n"
                              "Löschen Exchangekonten = NEIN\r\n\r\nab12\r\nfehlt\r\ncd34",
                              zusammenfassung(QStringLiteral("2 User entfernt"), 10, 8, QStringLiteral("7,3"))}));
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("3 User löschen"));
        QCOMPARE(d.meldungen.gezeigt[0].stil, 20);
        // The run goes through the rows twice in list order, and the missing login is selected
        // like the others.
        QCOMPARE(a.zeilen, (QList<int>{0, 1, 2, 0, 1, 2}));
        QCOMPARE(a.bereich, 3);
        // The bar ends at 3, the maximum set before, so a failed login counts as progress too.
        QCOMPARE(a.fortschritte, (QList<int>{1, 1, 2, 3}));
        QCOMPARE(a.geschlossen, 1);
        QCOMPARE(a.schritte.first(), QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    }

    void listeFrageUndNein()
    {
        Domaene d;
        QStringList logins;
        // Nine logins are more than the question lists: it names the first seven and puts "..."
        // for the rest, while text and title still give the full number.
        for (int i = 1; i <= 9; ++i)
            logins << QStringLiteral("s%1").arg(i);
        // One real account is enough. The question takes its names from the list, not from the
        // directory, and s1 shows that the No spared it.
        d.user(QStringLiteral("s1"), QString(), QString());
        d.meldungen.antworten = {MB::AntwortNo};
        UserLoeschOptionen o{false, true, false};
        // The third argument becomes the global size warning. The fixture had switched it off, so
        // finding it on below shows that it is applied even when the run is cancelled.
        QCOMPARE(UserLoeschen(logins, o, true).status, UserLoeschStatus::Abgebrochen);
        QVERIFY(d.kontoDa(QStringLiteral("s1")));
        QVERIFY(GroessenWarnung);
        QCOMPARE(d.texte(), (QStringList{"Wollen Sie wirklich die folgenden 9 User unwiederbringlich loeschen?\r\n"
                                         "Löschen Homedirectories = NEIN\r\nLöschen Profildirectories = JA\r\n"
                                         "Löschen Exchangekonten = NEIN\r\n\r\ns1\r\ns2\r\ns3\r\ns4\r\ns5\r\ns6\r\n"
                                         "s7\r\n...",
                                         "Löschen abgebrochen!"}));
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("9 User löschen"));
    }

    void leereListe()
    {
        Domaene d;
        // A value other than the 0 that liste() finds, so a reset by the cancelled run would show.
        Modul.UserAuswahlAnzahl = 5;
        UserLoeschOptionen o;
        QCOMPARE(UserLoeschen(QStringList{}, o, false).status, UserLoeschStatus::Abgebrochen);
        QCOMPARE(Modul.UserAuswahlAnzahl, 5);
        // The empty list is turned away before the question, so this is the only message.
        QCOMPARE(d.texte(), QStringList{"Keine User in Auswahl!"});
    }

    void listeHaeltAnGemeinsamemProfil()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("cd34"));
        d.schueler(QStringLiteral("ef56"));
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=cd34,") + kKlasse));
        // Only cd34 gets the foreign profile path. Its place between two ordinary users shows what
        // is finished before the stop and what is no longer touched after it.
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\Mandatory"));
        QVERIFY(u.SetInfo());
        UserLoeschOptionen o;
        AnzeigeSkript a;
        const UserLoeschErgebnis e =
            UserLoeschen(QStringList{"ab12", "cd34", "ef56"}, o, false, &a);
        // cd34's account went before its profile stopped the run.
        QCOMPARE(e.bearbeitet, 2);
        // As in the single run, the caller's profile option is off afterwards.
        QVERIFY(!o.Profile);
        QCOMPARE(a.abgewaehlt, 1);
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(!d.kontoDa(QStringLiteral("cd34")));
        // A shared profile ends the whole list, unlike a missing account, which is merely counted.
        // ef56 keeps its account and its home.
        QVERIFY(d.kontoDa(QStringLiteral("ef56")));
        QVERIFY(d.da(QStringLiteral("D:\\Homes\\ef56")));
        QVERIFY(d.da(QStringLiteral("D:\\Profile\\cd34")));
        // Question, profile error, summary: what was deleted up to the stop is still reported.
        QCOMPARE(d.meldungen.gezeigt.size(), 3);
        QCOMPARE(d.meldungen.gezeigt[1].titel, QStringLiteral("Fehler Profil"));
        // ab12 with home and profiles, cd34's home.
        QCOMPARE(d.meldungen.gezeigt[2].text,
                 zusammenfassung(QStringLiteral("2 User entfernt"), 7, 5, QStringLiteral("5,1")));
        // Stopping early closes the window just as a complete run does.
        QCOMPARE(a.geschlossen, 1);
    }

    void listeHaeltAmAdministrator()
    {
        Domaene d;
        d.schueler(QStringLiteral("ab12"));
        d.schueler(QStringLiteral("cd34"));
        UserLoeschOptionen o{false, false, false};
        // ADMIN is refused by its name alone; the test creates no such account. The refusal ends
        // the list instead of skipping the entry, so cd34 is never reached.
        const UserLoeschErgebnis e = UserLoeschen(QStringList{"ab12", "ADMIN", "cd34"}, o, false);
        QCOMPARE(e.status, UserLoeschStatus::Verweigert);
        // Only ab12, which came before the refusal, counts as done.
        QCOMPARE(e.bearbeitet, 1);
        QVERIFY(!d.kontoDa(QStringLiteral("ab12")));
        QVERIFY(d.kontoDa(QStringLiteral("cd34")));
        // Unlike the refused single run, the list still shows its summary, here 1 user and zeros,
        // because all three options are off.
        QCOMPARE(d.texte().mid(1), (QStringList{"Der Administrator kann natürlich nicht gelöscht werden!",
                                                "Aus Sicherheitsgründen wird das Löschen abgebrochen!",
                                                zusammenfassung(QStringLiteral("1 User entfernt"), 0, 0,
                                                                QStringLiteral("0"))}));
    }
};

// No widgets are needed, since AnzeigeSkript takes the place of the window and the fixture records
// the messages.
QTEST_GUILESS_MAIN(TestUserLoeschen)
#include "tst_userloeschen.moc"
