// The delete window of the user editor: its controls, the login taken from
// the editor, a run answered No and a deletion that closes both windows.
// With KAV_SCREENSHOTS set (under Xvfb) it also saves the window's picture,
// taken while the run deletes a pupil of class 7a.
#include "app/fensterarten.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "platform/adsi/ads.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "users/frmUserEditierenLoeschen.h"
#include "users/users.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The tests drive the real delete window by clicking its buttons and then look at the messages
// shown, the directory and the test file system. Each run starts from a Domaene, which sets up one
// pupil with account, home folder, profile folder and shares, and whose destructor unloads the
// windows again. The login reaches the run through a separate editor window in FensterRegister, so
// the editor has to be registered before the delete button is clicked. Messages go through one
// exchangeable display; two tests put their own in its place to look at the window in the middle
// of a run.
const QString kDomaene = QStringLiteral("DC=schule,DC=local");
// Built from kDomaene, so it has to stay below it: constants of one source file are initialised
// from top to bottom.
const QString kKlasse = QStringLiteral("OU=7a,") + kDomaene;
const QString DC = QStringLiteral("DC01");

// Stands in for the user editor: a window of that name with the login label.
QWidget* editorOeffnen(const QString& login)
{
    auto* editor = new QWidget;
    auto* label = new QLabel(login, editor);
    label->setObjectName(QStringLiteral("lblLoginname"));
    FensterRegister::anmelden(editor, QStringLiteral("frmUserEditieren"));
    return editor;
}

// Fixture with the pupil mara.schulz in class 7a. Folders come before the shares on them, and the
// class before the account in it. The numbers expected in loeschenSchliesstBeide() follow from
// what is created here, so an extra file or folder below the pupil changes them.
struct Domaene : TestDomaene {
    Domaene()
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        // A global switch, off while the fixture lives; the destructor turns it on again.
        GroessenWarnung = false;
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=7a"));
        // Parents stand before their children, so each folder is created inside one that already
        // exists.
        for (const char* o : {"D:\\Homes", "D:\\Homes\\7a", "D:\\Homes\\7a\\mara.schulz", "D:\\Profile",
                              "D:\\Profile\\7a"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(o), DC));
        // The only file in the home folder. Its 23000 bytes divided by 1024 give 22.46, which the
        // summary rounds to "22,5 kb".
        GELINGT(fs->dateiSchreiben(QStringLiteral("D:\\Homes\\7a\\mara.schulz\\Steckbrief.docx"),
                                   QByteArray(23000, 'x'), DC));
        // This share points straight at the pupil's own folder, so homeDirectory below holds no
        // class folder. A full deletion has to remove the share as well as the folder.
        GELINGT(fs->freigabeAnlegen(
            DC,
            Freigabe{
                QStringLiteral("mara.schulz$"), QStringLiteral("D:\\Homes\\7a\\mara.schulz"), {}, -1, 0}));
        // The folder carries the suffix .V6, while profilePath below is stored without it. The
        // deletion test thereby checks that the run also finds the folder with the suffix.
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Profile\\7a\\mara.schulz.V6"), DC));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        // The bases below which users' folders are deleted.
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");
        // Needs the class OU created above, because the account is placed below kKlasse.
        AdsObjekt u = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=Mara Schulz"),
                                    QStringLiteral("mara.schulz"));
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\mara.schulz$"));
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\7a\\mara.schulz"));
        // With ADSI, Put only changes the local property cache; SetInfo writes both paths to the
        // directory.
        GELINGT(u.SetInfo());
    }
    // Runs before the base class is destroyed, so the windows go while the test domain still
    // exists. It also runs when a failed check leaves the test early, which keeps the global paths
    // from reaching the next test.
    ~Domaene()
    {
        FensterRegister::alleEntladen();
        GroessenWarnung = true;
        Modul.PfadHomes.clear();
        Modul.PfadProfile.clear();
    }
    // Binds afresh by the full name on each call, so the answer shows the directory as it is now
    // and not an object held from before.
    bool kontoDa() { return AdsBinden(LdapPfad(QStringLiteral("CN=Mara Schulz,") + kKlasse)).gueltig(); }
};

// Takes the window's picture when the summary is shown, then answers.
class FotoBeiZusammenfassung : public MeldungsAnzeige {
public:
    explicit FotoBeiZusammenfassung(QString datei) : m_datei(std::move(datei))
    {
        // The old display has to be read before this one is installed; the other way round the
        // object would remember itself and the destructor would restore a dying display.
        m_vorher = MeldungsAnzeigeAktuell();
        MeldungsAnzeigeSetzen(this);
    }
    ~FotoBeiZusammenfassung() override { MeldungsAnzeigeSetzen(m_vorher); }
    int zeigen(const QString& text, int stil, const QString&) override
    {
        // The summary is the last known moment with the window still registered, as a finished run
        // closes it. If the window is not found, gespeichert stays false and the test fails.
        if (text.startsWith(QLatin1String("User entfernt"))) {
            QWidget* w = FensterRegister::finden(QStringLiteral("frmUserEditierenLoeschen"));
            gespeichert = w && w->grab().save(m_datei);
        }
        // The lowest three bits of the style hold the set of buttons. A style of 36, for example,
        // is 32 + 4, and 36 & 7 leaves 4, the Yes/No set; other sets are answered with OK.
        return (stil & 7) == MB::YesNo ? MB::AntwortYes : MB::AntwortOK;
    }
    bool gespeichert = false;

private:
    QString m_datei;
    MeldungsAnzeige* m_vorher = nullptr;
};

} // namespace

class TestFrmUserEditierenLoeschen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsersFensterEintragen(); }
    // Normally the fixture has already unloaded the windows, so this second call meets an empty
    // register.
    void cleanup() { FensterRegister::alleEntladen(); }

    void steuerelemente()
    {
        Domaene d;
        QVERIFY(FensterartBekannt(QStringLiteral("frmUserEditierenLoeschen")));
        // The cast gives null if the registered kind creates a window of another class, which the
        // next check catches.
        auto* f = qobject_cast<frmUserEditierenLoeschen*>(FensterHolen(QStringLiteral("frmUserEditierenLoeschen")));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Einzeluser löschen"));
        QCOMPARE(f->sevXPForm1->text(), QStringLiteral(" Einzelnen User löschen"));
        // Looked up by object name, which keeps the umlaut, while the member is spelled
        // cmdLoeschen.
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("cmdLöschen"))->text(), QStringLiteral(">> User löschen "));
        QCOMPARE(f->cmdBack->text(), QStringLiteral(" Abbrechen"));
        QCOMPARE(f->Frame6->title(), QStringLiteral("Löschoptionen:"));
        // These defaults matter to loeschenSchliesstBeide(), which leaves the options untouched
        // and expects both folders to go.
        QVERIFY(f->chkHomes->isChecked());
        QVERIFY(f->chkProfiles->isChecked());
        QVERIFY(!f->chkExchange->isChecked());
        QCOMPARE(f->chkExchange->text(), QStringLiteral("Exchangemailbox löschen"));
        QCOMPARE(f->Label10->text(), QStringLiteral("ACHTUNG!"));
        QVERIFY(f->Label9->text().startsWith(QStringLiteral("Mit dem Löschen eines Users gehen alle")));
        QCOMPARE(f->Label4->text(), QStringLiteral("Einfaches Neuanlegen eines Users mit gleichem Namen bringt "
                                                   "die Rechte an der ACL nicht zurück!"));
        // Abbrechen closes without changes.
        f->cmdBack->click();
        // From here on f must not be used, since the click has closed its window.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserEditierenLoeschen")));
        QVERIFY(d.kontoDa());
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    void antwortNein()
    {
        Domaene d;
        editorOeffnen(QStringLiteral("mara.schulz"));
        frmUserEditierenLoeschen& f = Form<frmUserEditierenLoeschen>();
        // Profiles off and Exchange on are the reverse of the defaults, so the JA and NEIN lines
        // must come from the current state of the boxes.
        f.chkProfiles->setChecked(false);
        f.chkExchange->setChecked(true);
        d.meldungen.antworten = {MB::AntwortNo};
        f.cmdLoeschen->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
        QVERIFY(d.meldungen.gezeigt[0].text.startsWith(
            QStringLiteral("Wollen Sie wirklich den User mara.schulz unwiederbringlich loeschen?\r\n"
                           "Löschen Homedirectories = JA\r\nLöschen Profildirectories = NEIN\r\n"
                           "Löschen Exchangekonten = JA")));
        QCOMPARE(d.meldungen.gezeigt[1].text, QStringLiteral("Löschen abgebrochen!"));
        // The same window has to be registered still; only then are the following reads through f
        // valid.
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmUserEditierenLoeschen")), &f);
        QVERIFY(FensterRegister::finden(QStringLiteral("frmUserEditieren")));
        QVERIFY(f.chkHomes->isChecked() && !f.chkProfiles->isChecked() && f.chkExchange->isChecked());
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral(" Einzelnen User löschen"));
        QVERIFY(d.kontoDa());
    }

    void loeschenSchliesstBeide()
    {
        Domaene d;
        editorOeffnen(QStringLiteral("mara.schulz"));
        frmUserEditierenLoeschen& f = Form<frmUserEditierenLoeschen>();
        f.zeigen();
        // No answer is scripted here, so the default answer of the message display has to confirm
        // the question. Both windows are gone afterwards and the checks use only the fixture.
        f.cmdLoeschen->click();
        QVERIFY(!d.kontoDa());
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Homes\\7a\\mara.schulz"), DC));
        QVERIFY(!d.fs->ordnerExistiert(QStringLiteral("D:\\Profile\\7a\\mara.schulz.V6"), DC));
        QVERIFY(!d.fs->freigabe(DC, QStringLiteral("mara.schulz$")));
        QVERIFY(Modul.AD_Geaendert);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserEditierenLoeschen")));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserEditieren")));
        // Index 0 is the question, index 1 the summary checked below, and one more message follows
        // it.
        QCOMPARE(d.meldungen.gezeigt.size(), 3);
        // The two directories counted are the home folder itself and the .V6 profile folder, as
        // neither contains a further one.
        QVERIFY(d.meldungen.gezeigt[1].text.startsWith(
            QStringLiteral("User entfernt\r\n\r\n1 Dateien gelöscht\r\n2 Unterverzeichnisse gelöscht\r\n"
                           "22,5 kb Speicher freigesetzt")));
    }

    void profilAbgewaehlt()
    {
        Domaene d;
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=Mara Schulz,") + kKlasse));
        // The profile now points at a folder not named after the pupil. The run has to report this
        // and switch off the profile option, yet still delete the account.
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\Mandatory"));
        QVERIFY(u.SetInfo());
        editorOeffnen(QStringLiteral("mara.schulz"));
        frmUserEditierenLoeschen& f = Form<frmUserEditierenLoeschen>();
        // Caption and option as they are when the profile message is shown.
        QString kopf;
        // Starts as true, so a false at the end proves that the summary appeared and the option
        // was off by then.
        bool profile = true;
        // A local struct cannot reach the variables of the function around it, hence the pointers.
        // Values are copied out during the messages because the window may be gone after the
        // click.
        struct Beobachter : MeldungsAnzeige {
            frmUserEditierenLoeschen* f;
            QString* kopf;
            bool* profile;
            int zeigen(const QString& text, int stil, const QString&) override
            {
                if (text.contains(QLatin1String("Mandatory) Profil!"))) {
                    *kopf = f->sevXPForm1->text();
                } else if (text.startsWith(QLatin1String("User entfernt"))) {
                    *profile = f->chkProfiles->isChecked();
                }
                return (stil & 7) == MB::YesNo ? MB::AntwortYes : MB::AntwortOK;
            }
        } beobachter;
        beobachter.f = &f;
        beobachter.kopf = &kopf;
        beobachter.profile = &profile;
        MeldungsAnzeige* vorher = MeldungsAnzeigeAktuell();
        MeldungsAnzeigeSetzen(&beobachter);
        f.cmdLoeschen->click();
        // Restored before the checks: a failing one returns at once and would leave a pointer to
        // the destroyed local display.
        MeldungsAnzeigeSetzen(vorher);
        QCOMPARE(kopf, QStringLiteral("Lösche Profildirectory: \\\\DC01\\Profile$\\Mandatory"));
        QVERIFY(!profile);
        QVERIFY(!d.kontoDa());
    }

    void ohneEditor()
    {
        Domaene d;
        frmUserEditierenLoeschen& f = Form<frmUserEditierenLoeschen>();
        // No editor was opened, so the run has to stop before the question: one message, account
        // kept, no change flagged.
        f.cmdLoeschen->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt[0].text, QStringLiteral("Kein User ausgewählt!"));
        QVERIFY(d.kontoDa());
        QVERIFY(!Modul.AD_Geaendert);
    }

    void bildschirmfoto()
    {
        const QString ordner = qEnvironmentVariable("KAV_SCREENSHOTS");
        if (ordner.isEmpty())
            QSKIP("KAV_SCREENSHOTS not set");
        QVERIFY(QDir().mkpath(ordner));
        Domaene d;
        editorOeffnen(QStringLiteral("mara.schulz"));
        frmUserEditierenLoeschen& f = Form<frmUserEditierenLoeschen>();
        f.chkExchange->setChecked(false);
        f.zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Created after the fixture and therefore destroyed before it, so the fixture's display is
        // back in place when the fixture is taken down.
        FotoBeiZusammenfassung foto(ordner + QStringLiteral("/frmUserEditierenLoeschen.png"));
        f.cmdLoeschen->click();
        QVERIFY(foto.gespeichert);
    }
};

QTEST_MAIN(TestFrmUserEditierenLoeschen)
#include "tst_frmusereditierenloeschen.moc"
