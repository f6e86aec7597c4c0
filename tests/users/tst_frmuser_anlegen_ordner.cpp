// The create button of the single-user window after the disk quota, against
// the embedded domain and file server: rights table, home folder with its
// rights and share, profile folders, terminal-server settings and folders,
// groups and Office 365.
#include "frmuser_anlegen.h"
#include "frmuser_schule.h"

#include "app/frmProtokoll.h"
#include "core/aktionslog.h"
#include "core/passwortlogschreiber.h"
#include "directory/terminalserver.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// Clicks the create button for one prepared user (Max Meier, class 5a, login max) and reads back
// what the run left in the embedded directory, on the file server, in the message boxes, in the
// debug log and in the result rows. init() builds a new fixture and puts the form into a base
// state: home folder with hidden share wanted, no profile version, no groups, no terminal-server
// paths. A test changes the fields it is about, calls anlegen() and then compares. Results must be
// read after the click, since the account max and its SID normally come from that run. cleanup()
// unloads the windows before the fixture goes.
const QString DC = QStringLiteral("DC01");
const QString Fertig = QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt");

// Rights on the file server are looked up by SID, so account names are resolved first, as
// domain\name. A name that does not resolve gives the SID of a default TrusteeInfo instead of
// stopping the test. For max the call therefore belongs after anlegen(), which creates the
// account.
QString sid(const QString& name)
{
    return TrusteePrueferAktiv()
        .aufloesen(Modul.Domaene + QLatin1Char('\\') + name)
        .value_or(TrusteeInfo{})
        .sid;
}

} // namespace

// The fixture m_s and the window f live for one test function, or for one data row of it. Modul
// and the window register are reached without the fixture, so values there have to be set or
// cleared explicitly where a test depends on them.
class TstFrmUserAnlegenOrdner : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    // Not owned here: init() takes the address of the window that Form<frmUser>() returns, and it
    // is no longer valid once cleanup() has unloaded the windows.
    frmUser* f = nullptr;

    // A bare DN. Callers that bind or fill the container field wrap it in LdapPfad(), while
    // ObjektAnlegen() takes it as it is.
    QString users() const { return QStringLiteral("CN=Users,") + m_s->dn; }

    void anlegen() { AnlegenKlicken(*f); }

    QStringList texte() const { return m_s->meldungen.texte(); }

    // Position of the first debug-log line that holds the text, -1 when none.
    static qsizetype stelle(const QString& text) { return DebuglogText().indexOf(text); }

    // With all version boxes off a run makes no profile folder, even though init() selects
    // optProfil_anlegen. Tests that want one tick the version themselves.
    void profileAus()
    {
        for (QCheckBox* c : {f->chkXP, f->chkV2, f->chkV4, f->chkV5, f->chkV6})
            c->setChecked(false);
    }

    // Creates the unit directly below the domain and returns its DN, so it is a lookup and a
    // change in one: ou("5a") makes OU=5a and gives "OU=5a," plus the domain DN. Call it once per
    // name in a test.
    QString ou(const QString& name) const
    {
        ObjektAnlegen(m_s->dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name);
        return QStringLiteral("OU=") + name + QLatin1Char(',') + m_s->dn;
    }

    // A row of homeNichtPruefbar (home) or profilNichtPruefbar: the folder
    // below D:\Homes or D:\Profile whose checks get no answer, with the
    // user's home (and share) or the profile's .V2 and .V6.
    void nichtPruefbarFall(bool homeFall)
    {
        // ordner is the path below the share, lokal the same folder on the server's disk, vorher
        // tells whether it was there before the run, and stumm whether the server stays silent
        // about it.
        const auto [ordner, lokal, vorher, stumm] = NichtPruefbarZeileLesen(
            *m_s->fs, homeFall ? QStringLiteral("D:\\Homes\\") : QStringLiteral("D:\\Profile\\"), DC);
        const QString home = QStringLiteral("D:\\Homes\\5a\\max");
        if (!homeFall) {
            f->chkV2->setChecked(true);
            f->chkV6->setChecked(true);
        }
        {
            // The failure lasts as long as this optional lives. The block ends right after the
            // click, so the checks below get answers from the file server again. Rows with stumm
            // false leave the optional empty and run against a server that answers.
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*m_s->fs, QStringList{u'\\' + ordner});
            anlegen();
        }
        // Covers all four combinations: a folder that was there stays, one that was missing
        // appears only if the server answered. For "V6 neu" with a silent server the expected
        // value is false || false, so nothing may have been created.
        QCOMPARE(m_s->fs->ordnerExistiert(lokal, DC), vorher || !stumm);
        // The folders the user should own after a good run. The profile case ticks V2 and V6
        // above, hence two of them.
        const QStringList eigene = homeFall ? QStringList{home}
                                            : QStringList{QStringLiteral("D:\\Profile\\5a\\max.V2"),
                                                          QStringLiteral("D:\\Profile\\5a\\max.V6")};
        // The twin row shows that the same input succeeds when the server answers, so the error in
        // the silent row comes from the missing answer and not from the path.
        if (!stumm) {
            QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
            for (const QString& o : eigene)
                QCOMPARE(m_s->fs->rechteLesen(o, DC).rechtVon(sid(QStringLiteral("max"))),
                         std::optional(Recht::Vollzugriff));
            return;
        }
        // Only the start is compared, because further text may follow the count.
        QVERIFY(m_s->meldungen.gezeigt.last().text.startsWith(QStringLiteral("1 Fehler aufgetreten!")));
        const QString text = QStringLiteral("\\\\DC01\\") +
                             (homeFall ? QStringLiteral("Homes\\") : QStringLiteral("Profile\\")) + ordner +
                             QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        // value(0) gives an empty row if the log window has none, so a missing row ends in the
        // failed check below, with its text printed, and not in an access out of range.
        const QString zeile = Form<frmProtokoll>().zeilenWerte().value(0).join(u'|');
        QVERIFY2(zeile.contains(text), qPrintable(zeile));
        // Neither the folder nor (for the home) the user's home gets rights or a share.
        for (const QString& o : QStringList{lokal} + (homeFall ? eigene : QStringList()))
            QVERIFY(!m_s->fs->ordnerExistiert(o, DC) ||
                    !m_s->fs->rechteLesen(o, DC).rechtVon(sid(QStringLiteral("max"))));
        // In the profile case the home is not the silent folder, so nothing is said about its
        // share there.
        if (homeFall)
            QVERIFY(!m_s->fs->freigabe(DC, QStringLiteral("max$")));
    }

private slots:
    // The order matters: the fixture first, then configuration, shares and action database, and
    // only then the window, so that it is opened on a finished environment. Every field a test
    // relies on is set here, whatever the window shows when it opens.
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        m_s->konfigurationSchreiben(m_s->konfiguration());
        m_s->freigabenAnlegen();
        QVERIFY(!AktionsdatenbankEinrichten(m_s->ordner).isEmpty());
        Modul.PasswoerterVerschluesseln = false;
        f = &Form<frmUser>();
        // Emptied before the click, so that positions such as gezeigt.at(1) and comparisons of the
        // whole list count only the boxes of the run.
        m_s->meldungen.gezeigt.clear();
        f->txtContainer->setText(LdapPfad(users()));
        f->txtVorname->setText(QStringLiteral("Max"));
        f->txtNachname->setText(QStringLiteral("Meier"));
        f->txtKlasse->setText(QStringLiteral("5a"));
        f->txtLoginname->setText(QStringLiteral("max"));
        f->txtPasswort->setText(QStringLiteral("Sommer2024!"));
        // Expands to \\DC01\Homes\5a\max, which is D:\Homes\5a\max on the server. The home uses
        // %username% and the profile path below %Username%, so both spellings have to be replaced.
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%username%"));
        f->chkCreateHome->setChecked(true);
        // The hidden share gets the login with a dollar sign, here max$. Windows leaves share
        // names ending in $ out of its browse lists.
        f->optHiddenShare->setChecked(true);
        f->optNoUserLimit->setChecked(true);
        f->optProfil_anlegen->setChecked(true);
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%"));
        profileAus();
        f->optFull_User->setChecked(true);
        f->chkAdmin->setChecked(false);
        // Empty group lists give the ACL counts in the tests a fixed start: with chkAdmin off too,
        // only the user's own entry remains.
        f->lstZugriffGruppen->clear();
        f->lstExportGruppen->clear();
        f->txtTSHomePfad->clear();
        f->txtTSProfilPfad->clear();
        f->chkDiskquota->setChecked(false);
        f->chkPW_aendern->setChecked(false);
        f->chkPW_laeuftnieab->setChecked(false);
        f->chkPW_naechstesLogin->setChecked(false);
        f->chkOffice365_aktivieren->setChecked(false);
    }

    // The windows are unloaded while the fixture still exists, and the fixture is released last. f
    // is cleared because its window is gone by then.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        f = nullptr;
        m_s.reset();
    }

    // The example: \\DC01\Homes\%Klasse%\%username% for class 5a and max, the
    // share Homes on D:\Homes: the folder, its rights and the hidden share.
    void homeBeispiel()
    {
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        const QString home = QStringLiteral("\\\\DC01\\Homes\\5a\\max");
        QVERIFY(m_s->fs->ordnerExistiert(home));
        // The one counted entry is the user's. Administrator and the local system get full access
        // on the folder as well, as checked below, without being counted.
        QCOMPARE(Modul.ACLEintraegeAnzahl, 1);
        const Sicherheit r = m_s->fs->rechteLesen(home);
        QCOMPARE(r.rechtVon(sid(QStringLiteral("max"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(sid(QStringLiteral("Administrator"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(Sid::System), std::optional(Recht::Vollzugriff));
        const auto share = m_s->fs->freigabe(DC, QStringLiteral("max$"));
        QVERIFY(share.has_value());
        // The share stores the server's local path, not the UNC path of the form: Homes lies on
        // D:\Homes, so \\DC01\Homes\5a\max becomes D:\Homes\5a\max.
        QCOMPARE(share->pfad, QStringLiteral("D:\\Homes\\5a\\max"));
        QCOMPARE(share->beschreibung, QStringLiteral("Home von max"));
        // -1 stands for "no limit", the choice made by optNoUserLimit in init().
        // rechteDerGruppen() checks the limited case.
        QCOMPARE(share->maxBenutzer, -1);

        // Common start of the three rights messages; only the account name after it differs.
        const QString vor = QStringLiteral("OK -> Einzeluser anlegen - Verzeichnisrechte setzen auf: ") +
                            home + QStringLiteral(" - für: ");
        const qsizetype a =
            stelle(QStringLiteral("Homeverzeichnis (") + home + QStringLiteral(") erfolgreich angelegt! "));
        const qsizetype b = stelle(vor + QStringLiteral("Administrator"));
        const qsizetype c = stelle(vor + QStringLiteral("Lokales System"));
        const qsizetype d = stelle(vor + Modul.Domaene + QStringLiteral("\\max"));
        // The folder has to exist before rights are set on it, and the rights follow in the order
        // Administrator, local system, user. stelle() gives -1 for a missing text, so checking a
        // >= 0 and then the rising chain also proves that b, c and d were found.
        QVERIFY2(a >= 0 && b > a && c > b && d > c, qPrintable(DebuglogText()));
        // The result row names the share.
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().at(0).at(7), QStringLiteral("max$"));
    }

    // Administrator, the Administrators group by its SID, a group whose word
    // is written in small letters, and a share with a user limit. The entry
    // "schule\administratoren\Full" names the group "schule", which the
    // domain does not know: its right cannot be set, and the run says so.
    void rechteDerGruppen()
    {
        // Eltern is created here because the test needs it as a resolvable group; Lehrer is used
        // without that step.
        ObjektAnlegen(users(), QStringLiteral("group"), QStringLiteral("CN=Eltern"),
                      QStringLiteral("Eltern"));
        f->chkAdmin->setChecked(true);
        f->optRead_Admin->setChecked(true);
        f->optWrite_User->setChecked(true);
        // Each entry is a group name, a backslash and a word for the right. The words differ in
        // letter case on purpose of the check: "write" has to arrive as Aendern and "Read" as
        // Lesen.
        f->lstZugriffGruppen->addItems({QStringLiteral("Lehrer\\write"), QStringLiteral("Eltern\\Read"),
                                        Modul.Domaene.toLower() + QStringLiteral("\\administratoren\\Full")});
        f->optUserLimit->setChecked(true);
        f->cmbUseranzahl->setCurrentText(QStringLiteral("2"));
        anlegen();
        // The entry that cannot be set counts as one error but does not end the step: the rights
        // of the other groups and the share are still checked as present below.
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("1 Fehler aufgetreten!\r\n"));
        const Sicherheit r = m_s->fs->rechteLesen(QStringLiteral("\\\\DC01\\Homes\\5a\\max"));
        QCOMPARE(r.rechtVon(sid(QStringLiteral("max"))), std::optional(Recht::Aendern));
        QCOMPARE(r.rechtVon(sid(QStringLiteral("Lehrer"))), std::optional(Recht::Aendern));
        QCOMPARE(r.rechtVon(sid(QStringLiteral("Eltern"))), std::optional(Recht::Lesen));
        // The well-known SID of the built-in Administrators group. It is the same on every Windows
        // system, so no translated group name has to be resolved.
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-32-544")), std::optional(Recht::Vollzugriff));
        // One entry for the user, one for the administrator and three from the list: 1 + 1 + 3 =
        // 5. The entry that fails later is counted too, so the number tells what was collected,
        // not what was granted.
        QCOMPARE(Modul.ACLEintraegeAnzahl, 5);
        // The right is kept as a lower-case word with a slash in front and a blank on both sides.
        QCOMPARE(Modul.ACLEintraege[2].Recht, QStringLiteral(" /read "));
        // The run moves the selection through the list and leaves it on the last of the three
        // entries, index 2.
        QCOMPARE(f->lstZugriffGruppen->currentRow(), 2);
        QCOMPARE(m_s->fs->freigabe(DC, QStringLiteral("max$"))->maxBenutzer, 2);
    }

    void zuVieleGruppen()
    {
        f->chkAdmin->setChecked(true);
        // User, administrator and seven groups make nine entries, one more than the limit of 8.
        // The same group is added each time, so repeated names are counted and not merged.
        for (int i = 1; i <= 7; ++i)
            f->lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Read"));
        anlegen();
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        // One message for the whole overflow, and the run still ends as a success: cutting the
        // list is logged but not counted as an error.
        QCOMPARE(DebuglogTexte()
                     .filter(QStringLiteral("Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge"))
                     .size(),
                 1);
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
    }

    // The share name max$ is taken in both rows. What decides is the folder behind it: the user's
    // own home or another one.
    void vorhandeneFreigabe_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("gleicherOrdner");
        QTest::newRow("gleicher Ordner") << QStringLiteral("D:\\Homes\\5a\\max") << true;
        QTest::newRow("anderer Ordner") << QStringLiteral("D:\\Andere") << false;
    }
    void vorhandeneFreigabe()
    {
        QFETCH(QString, ordner);
        QFETCH(bool, gleicherOrdner);
        // The class folder comes first in the list, as it is the parent of the home in the first
        // row.
        for (const QString& o : {QStringLiteral("D:\\Homes\\5a"), ordner})
            ORDNER_DA(m_s->fs->ordnerErstellen(o, DC));
        // Description "alt" and limit 5 differ from what the run would write, so the values read
        // afterwards show whether the old share was replaced or left alone.
        QCOMPARE(m_s->fs->freigabeAnlegen(
                     DC, Freigabe{QStringLiteral("max$"), ordner, QStringLiteral("alt"), 5, 0}),
                 0);
        anlegen();
        // Holds for both rows: the clash with another folder's share is written to the debug log
        // but does not count as an error of the run.
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        const auto share = m_s->fs->freigabe(DC, QStringLiteral("max$"));
        QVERIFY(share.has_value());
        QCOMPARE(share->pfad, ordner);
        const QString neu =
            QStringLiteral(" Share max$ bereits unter gleichem Namen vorhanden - gelöscht und neu angelegt!");
        if (gleicherOrdner) {
            QVERIFY(stelle(neu) >= 0);
            QCOMPARE(share->beschreibung, QStringLiteral("Home von max"));
            QCOMPARE(share->maxBenutzer, -1);
        } else {
            // Another folder's share keeps its name, folder and description.
            QCOMPARE(stelle(neu), -1);
            QVERIFY(stelle(QStringLiteral(
                        "FEHLER! Freigabename max$ auf DC01 ist bereits für den Ordner D:\\Andere")) >= 0);
            QCOMPARE(share->beschreibung, QStringLiteral("alt"));
        }
    }

    void homeOhneUnc()
    {
        // A local path in place of a UNC path. The message must show it with its placeholders
        // replaced, and contains() on the list asks for a whole message with exactly this text.
        f->txtHome->setText(QStringLiteral("D:\\Homes\\%Klasse%\\%username%"));
        f->optNoShare->setChecked(true);
        anlegen();
        QVERIFY2(texte().contains(QStringLiteral("UNC-Pfad nicht korrekt!\r\nD:\\Homes\\5a\\max")),
                 qPrintable(texte().join(QLatin1Char('|'))));
        // The wrong path is a notice, not an error: the user is still created and the run ends
        // normally.
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
    }

    // The home or its class folder the file server does not answer for
    // (there before, or the home not yet there): nothing is made, neither
    // rights nor share go to it, and the user's row is an error naming the
    // folder and the reason. Beside each, its twin where the server answers.
    void homeNichtPruefbar_data()
    {
        // ordner below D:\Homes
        NichtPruefbarZeilen(HomeNichtPruefbarFaelle(QStringLiteral("5a"), QStringLiteral("max")));
    }
    void homeNichtPruefbar() { nichtPruefbarFall(true); }

    // The same for the version folder .V6 of the profile, there before or not:
    // neither made nor given rights, the row an error naming it.
    void profilNichtPruefbar_data()
    {
        // ordner below D:\Profile
        NichtPruefbarZeilen({{"V6 vorhanden", QStringLiteral("5a\\max.V6"), true},
                             {"V6 neu", QStringLiteral("5a\\max.V6"), false}});
    }
    void profilNichtPruefbar() { nichtPruefbarFall(false); }

    // A path without the login would hand the user the class folder or the
    // share root: refused before the run with its reason, nothing made.
    void ohneEigenenOrdnerAbgelehnt_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("meldung");
        const QString hinweis = QStringLiteral("\r\nBitte den Pfad mit %Username% angeben, z. B. "
                                               "\\\\Server\\Homes\\%Klasse%\\%Username%");
        // The profile path of this row is valid and the home path of the next one is too, so each
        // refusal has exactly one cause. The message shows the expanded path: %Klasse% has become
        // 5a.
        QTest::newRow("home: class folder")
            << "\\\\DC01\\Homes\\%Klasse%" << "\\\\DC01\\Profile\\%Klasse%\\%Username%"
            << QStringLiteral("Homeverzeichnis \\\\DC01\\Homes\\5a ist kein eigener Ordner des Users max!") + hinweis;
        QTest::newRow("profile: share root")
            << "\\\\DC01\\Homes\\%Klasse%\\%username%" << "\\\\DC01\\Profile"
            << QStringLiteral("Profilverzeichnis \\\\DC01\\Profile ist kein eigener Ordner des Users max!") + hinweis;
    }
    void ohneEigenenOrdnerAbgelehnt()
    {
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(QString, meldung);
        f->txtHome->setText(home);
        f->txtProfil->setText(profil);
        // The class folder is made beforehand so that the rights check below looks at a folder
        // that exists and that the run could have changed.
        ORDNER_DA(m_s->fs->ordnerErstellen(QStringLiteral("D:\\Homes\\5a"), DC));
        anlegen();
        // Comparing the whole list proves that the refusal is the only box: no question and no
        // closing message follow it.
        QCOMPARE(texte(), QStringList{meldung});
        QCOMPARE(m_s->meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        // The refusal comes before the directory is touched, so no account max may exist.
        QVERIFY(!AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max,user")).gueltig());
        QVERIFY(!m_s->fs->rechteLesen(QStringLiteral("\\\\DC01\\Homes\\5a"))
                     .rechtVon(sid(QStringLiteral("max"))));
        QVERIFY(!m_s->fs->freigabe(DC, QStringLiteral("max$")));
    }

    // An existing folder whose own name is not the login is no user's home,
    // even below a folder of that name: nothing granted or shared, an error.
    void homeOhneLogin_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("ordner"); // existing, on D:
        // Expands to \\DC01\Homes\max\5a. The login occurs in the path, but the last folder is
        // called 5a, and that name is what counts.
        QTest::newRow("vorhanden, anderer Name") << "\\\\DC01\\Homes\\%username%\\%Klasse%"
                                                 << "Homes\\max\\5a";
    }
    void homeOhneLogin()
    {
        QFETCH(QString, home);
        QFETCH(QString, ordner);
        f->txtHome->setText(home);
        QString pfad = QStringLiteral("D:");
        // Makes the path level by level: D:\Homes, D:\Homes\max, D:\Homes\max\5a. The result is
        // dropped because the first level may already exist as the folder of the share.
        for (const QString& teil : ordner.split(u'\\')) {
            pfad += u'\\' + teil;
            std::ignore = m_s->fs->ordnerErstellen(pfad, DC); // the parts there already stay; checked below
        }
        // The same string works on both sides because the share Homes and its folder D:\Homes have
        // the same name.
        QVERIFY(m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\") + ordner));
        anlegen();
        // The folder step that did nothing counts as the run's error.
        QVERIFY(m_s->meldungen.gezeigt.last().text.startsWith(QStringLiteral("1 Fehler aufgetreten!")));
        QVERIFY(!m_s->fs->rechteLesen(QStringLiteral("\\\\DC01\\") + ordner)
                     .rechtVon(sid(QStringLiteral("max"))));
        QVERIFY(!m_s->fs->freigabe(DC, QStringLiteral("max$")));
        QVERIFY2(DebuglogText().contains(QStringLiteral(" - kein Ordner, keine Rechte, keine Freigabe")),
                 qPrintable(DebuglogText()));
    }

    // The base folders as the settings give them hold the users' folders:
    // completed with the login, the user gets folders of his own.
    void basisordnerMitLogin()
    {
        // Both paths end in a backslash, unlike the refused \\DC01\Profile in
        // ohneEigenenOrdnerAbgelehnt().
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        f->chkV6->setChecked(true);
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        // The completion is written back into the form, with the placeholder and not with the
        // login itself.
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Username%"));
        QCOMPARE(f->txtProfil->text(), QStringLiteral("\\\\DC01\\Profile\\%Username%"));
        QVERIFY(m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\max")));
        QVERIFY(m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Profile\\max.V6")));
        QVERIFY(m_s->fs->freigabe(DC, QStringLiteral("max$")));
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=max,") + users()));
        // The folder on disk is max.V6, but the attribute holds the path without a suffix, because
        // Windows appends the version that fits the client by itself at logon.
        QCOMPARE(u.Get(QStringLiteral("profilePath")).toString(), QStringLiteral("\\\\DC01\\Profile\\max"));
    }

    void ohneHome()
    {
        // optHiddenShare stays selected from init(), so this also shows that no share is made
        // without the folder.
        f->chkCreateHome->setChecked(false);
        anlegen();
        QVERIFY(!m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\5a\\max")));
        QVERIFY(!m_s->fs->freigabe(DC, QStringLiteral("max$")));
        // The progress bar reaches 10 although the home step had nothing to do; gruppen() expects
        // the same value with the home created.
        QCOMPARE(Form<frmProtokoll>().PB1->value(), 10);
    }

    void profile_data()
    {
        QTest::addColumn<bool>("gemeinsam");
        QTest::newRow("V2 und V6") << false;
        QTest::newRow("gemeinsames Profil") << true;
    }
    // Both rows tick V2 and V6. With the shared profile chosen these boxes must have no effect, so
    // each folder check expects the opposite of gemeinsam.
    void profile()
    {
        QFETCH(bool, gemeinsam);
        f->chkV2->setChecked(true);
        f->chkV6->setChecked(true);
        (gemeinsam ? f->optGemeinsamesProfil : f->optProfil_anlegen)->setChecked(true);
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        const QString p = QStringLiteral("\\\\DC01\\Profile\\5a\\max");
        QCOMPARE(m_s->fs->ordnerExistiert(p + QStringLiteral(".V2")), !gemeinsam);
        QCOMPARE(m_s->fs->ordnerExistiert(p + QStringLiteral(".V6")), !gemeinsam);
        // The path without a suffix is never made as a folder, in neither row, and neither is a
        // version that was not ticked.
        QVERIFY(!m_s->fs->ordnerExistiert(p));
        QVERIFY(!m_s->fs->ordnerExistiert(p + QStringLiteral(".V4")));
        if (gemeinsam)
            return;
        const qsizetype v2 = stelle(QStringLiteral("Verzeichnis: ") + p + QStringLiteral(".V2 erstellt! "));
        const qsizetype v6 = stelle(QStringLiteral("Verzeichnis: ") + p + QStringLiteral(".V6 erstellt! "));
        const qsizetype r2 =
            stelle(QStringLiteral("Verzeichnisrechte setzen auf: ") + p + QStringLiteral(".V2"));
        const qsizetype r6 =
            stelle(QStringLiteral("Verzeichnisrechte setzen auf: ") + p + QStringLiteral(".V6"));
        // First all folders, then all rights: V2 made, V6 made, rights on V2, rights on V6. A
        // change that finishes one version before it starts the next breaks this order.
        QVERIFY2(v2 >= 0 && v6 > v2 && r2 > v6 && r6 > r2, qPrintable(DebuglogText()));
        QCOMPARE(m_s->fs->rechteLesen(p + QStringLiteral(".V6")).rechtVon(sid(QStringLiteral("max"))),
                 std::optional(Recht::Vollzugriff));
    }

    void terminalserver_data()
    {
        QTest::addColumn<bool>("inOu");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("erwartetHome");
        QTest::addColumn<QString>("erwartetProfil");
        // In an OU, %OU% is replaced by the bare name: OU=5a gives 5a.
        QTest::newRow("OU=5a") << true << QStringLiteral("\\\\DC01\\Homes\\TS\\%OU%\\%Username%")
                               << QStringLiteral("\\\\DC01\\Profile\\TS\\%Klasse%\\%username%")
                               << QStringLiteral("\\\\DC01\\Homes\\TS\\5a\\max")
                               << QStringLiteral("\\\\DC01\\Profile\\TS\\5a\\max");
        // In a container that is no OU the whole first part, CN=Users, takes the place of %OU%.
        // %Klasse% follows the container here as well: the class field still says 5a, yet the
        // expected profile path has CN=Users.
        QTest::newRow("CN=Users") << false << QStringLiteral("\\\\DC01\\Homes\\TS\\%OU%\\%Username%")
                                  << QStringLiteral("\\\\DC01\\Profile\\TS\\%Klasse%\\%username%")
                                  << QStringLiteral("\\\\DC01\\Homes\\TS\\CN=Users\\max")
                                  << QStringLiteral("\\\\DC01\\Profile\\TS\\CN=Users\\max");
        // Both boxes for making folders are ticked in this row too, so it shows that an empty path
        // makes no folder while drive, logon and remote control are still written.
        QTest::newRow("leer") << true << QString() << QString() << QString() << QString();
    }
    void terminalserver()
    {
        QFETCH(bool, inOu);
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(QString, erwartetHome);
        QFETCH(QString, erwartetProfil);
        // The OU has to exist before the click, and only one branch is evaluated, so the row for
        // CN=Users creates none.
        const QString container = inOu ? ou(QStringLiteral("5a")) : users();
        f->txtContainer->setText(LdapPfad(container));
        f->txtTSHomePfad->setText(home);
        f->txtTSProfilPfad->setText(profil);
        f->chkTSHomeAnlegen->setChecked(true);
        f->chkTSProfilanlegen->setChecked(true);
        f->cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        f->optTSnichterlauben->setChecked(true);
        // Emptied so that the comparison after the run proves that the run filled it in, and not a
        // test before it.
        Modul.Terminalserver.clear();
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        QCOMPARE(Modul.Terminalserver, AdsSystemInformation().DomainDNSName);
        const QString pfad = LdapPfad(QStringLiteral("CN=max,") + container);
        // The terminal-server values are packed together in the one attribute userParameters, so
        // they are read back through the decoder and not one by one.
        const TerminalserverEinstellungen e =
            TerminalserverWerteLesen(AdsBinden(pfad).Get(QStringLiteral("userParameters")).toString());
        QCOMPARE(e.TerminalServicesHomeDirectory, erwartetHome);
        QCOMPARE(e.TerminalServicesProfilePath, erwartetProfil);
        QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("T:"));
        QVERIFY(!e.AllowLogon);
        QCOMPARE(e.EnableRemoteControl, 3);
        QVERIFY2(stelle(QStringLiteral("Terminalservereinstellungen erfolgreich gesetzt für: ") + pfad) >= 0,
                 qPrintable(DebuglogText()));
        if (erwartetHome.isEmpty()) {
            QVERIFY(!m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\TS")));
            QVERIFY(!m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Profile\\TS")));
            return;
        }
        // Both folders lie below TS, which is not there beforehand, so the run has to make the
        // missing levels above them as well.
        for (const QString& o : {erwartetHome, erwartetProfil}) {
            QVERIFY2(m_s->fs->ordnerExistiert(o), qPrintable(o));
            QVERIFY(stelle(o + QStringLiteral(" - OK")) >= 0);
            QCOMPARE(m_s->fs->rechteLesen(o).rechtVon(sid(QStringLiteral("max"))),
                     std::optional(Recht::Vollzugriff));
        }
    }

    void gruppen()
    {
        ObjektAnlegen(users(), QStringLiteral("group"), QStringLiteral("CN=Klasse_5a"),
                      QStringLiteral("Klasse_5a"));
        // Four kinds of entry: a name with a placeholder that becomes Klasse_5a, a plain name, a
        // group that does not exist, and two names in one entry. The last two add nobody to a
        // group, and the run still ends as a success.
        f->lstExportGruppen->addItems({QStringLiteral("Klasse_%Klasse%"), QStringLiteral("Schueler"),
                                       QStringLiteral("Gibtsnicht"), QStringLiteral("Lehrer,Schueler")});
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        for (const char* g : {"Klasse_5a", "Schueler"}) {
            AdsObjekt gruppe = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') +
                                         QLatin1String(g) + QStringLiteral(",group"));
            QVERIFY(gruppe.IsMember(
                AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max,user"))
                    .ADsPath()));
        }
        AdsObjekt lehrer =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/Lehrer,group"));
        // Lehrer occurs only in the entry "Lehrer,Schueler". That max is no member shows that the
        // entry is not split at the comma.
        QVERIFY(!lehrer.IsMember(
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max,user")).ADsPath()));
        // The selection ends on the last of the four entries, index 3, so the unknown group did
        // not stop the loop.
        QCOMPARE(f->lstExportGruppen->currentRow(), 3);
        QCOMPARE(Form<frmProtokoll>().PB1->value(), 10);
    }

    // A privileged group in the list, or one nested into it, takes no new
    // user: each gets a result row with the reason and counts as an error.
    void privilegierteGruppen()
    {
        ObjektAnlegen(users(), QStringLiteral("group"), QStringLiteral("CN=IT-Admins"),
                      QStringLiteral("IT-Admins"));
        // IT-Admins gets its privilege only through this nesting; its own name and type are
        // ordinary.
        QVERIFY(AdsBekanntesKontoBinden(QStringLiteral("Administratoren"))
                    .Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + users())));
        // One group privileged by itself, one through nesting and one ordinary group. The first
        // two give the two errors, and Schueler, last in the list, shows that the loop goes on
        // after a refusal.
        f->lstExportGruppen->addItems(
            {QStringLiteral("Domänen-Admins"), QStringLiteral("IT-Admins"), QStringLiteral("Schueler")});
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("2 Fehler aufgetreten!\r\n"));
        const QString max =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max,user")).ADsPath();
        QVERIFY(!AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")).IsMember(max));
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("CN=IT-Admins,") + users())).IsMember(max));
        QVERIFY(AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/Schueler,group"))
                    .IsMember(max));
        // The reason stands in the last column of each row. The rows are joined so that the checks
        // do not depend on which row holds which group.
        QStringList texte;
        for (const QStringList& z : Form<frmProtokoll>().zeilenWerte())
            texte << z.last();
        const QString alle = texte.join(u'\n');
        QVERIFY2(alle.contains(QStringLiteral("Gruppe Domänen-Admins ist eine privilegierte Gruppe")),
                 qPrintable(alle));
        QVERIFY2(alle.contains(QStringLiteral(
                     "Gruppe IT-Admins ist Mitglied der privilegierten Gruppe Administratoren")),
                 qPrintable(alle));
    }

    void office365()
    {
        f->chkOffice365_aktivieren->setChecked(true);
        f->txtMailaddress->setText(QStringLiteral("%Vorname%.%Nachname%@gymnasium-am-see.de"));
        // The same values under their directory names: %givenName% gives Max like %Vorname%, and
        // %sn% gives Meier like %Nachname%.
        f->txtMailNickname->setText(QStringLiteral("%givenName%.%sn%"));
        f->txtTargetaddress->setText(QStringLiteral("SMTP:%Loginname%@gymamsee.mail.onmicrosoft.com"));
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%Vorname%.%Nachname%@gymnasium-am-see.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@gymnasium-am-see.de"));
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, Fertig);
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=max,") + users()));
        QCOMPARE(u.Get(QStringLiteral("mail")).toString(), QStringLiteral("Max.Meier@gymnasium-am-see.de"));
        QCOMPARE(u.Get(QStringLiteral("mailNickname")).toString(), QStringLiteral("Max.Meier"));
        QCOMPARE(u.Get(QStringLiteral("userPrincipalName")).toString(),
                 QStringLiteral("max@gymnasium-am-see.de"));
    }

    // After a failed object write the account of that name elsewhere keeps
    // its groups, attributes and folders.
    void fremdesKontoUnberuehrt()
    {
        ObjektAnlegen(m_s->dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Andere"));
        // The account has the login max but lies in another OU. A login is unique in a domain, so
        // writing the new object in CN=Users fails.
        ObjektAnlegen(QStringLiteral("OU=Andere,") + m_s->dn, QStringLiteral("user"),
                      QStringLiteral("CN=max"), QStringLiteral("max"));
        // From here on each setting asks for one later step: group, mail, terminal server, profile
        // folder. Home and hidden share are already on from init(), so a step that wrongly went on
        // would leave a trace.
        f->lstExportGruppen->addItem(QStringLiteral("Lehrer"));
        f->chkOffice365_aktivieren->setChecked(true);
        f->txtMailaddress->setText(QStringLiteral("fremd@gymnasium-am-see.de"));
        f->txtTSHomePfad->setText(QStringLiteral("\\\\DC01\\Homes\\TS\\%Username%"));
        f->chkV2->setChecked(true);
        // Answers are used in the order the boxes appear. The second box asks whether to abort,
        // and No lets the run go on, so that it reaches the later steps and has to skip them
        // itself.
        m_s->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.at(1).titel, QStringLiteral("Fehler! Abbruch Anlage User?"));
        AdsObjekt alt = AdsBinden(LdapPfad(QStringLiteral("CN=max,OU=Andere,") + m_s->dn));
        QVERIFY(alt.Get(QStringLiteral("mail")).toString().isEmpty());
        // A read of an attribute that is not set can leave an error on the object; it is cleared
        // before the next read.
        alt.FehlerLoeschen();
        QVERIFY(alt.Get(QStringLiteral("userParameters")).toString().isEmpty());
        AdsObjekt lehrer =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/Lehrer,group"));
        QVERIFY(!lehrer.IsMember(alt.ADsPath()));
        QVERIFY(!m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\5a\\max")));
        QVERIFY(!m_s->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Profile\\5a\\max.V2")));
        QVERIFY(!m_s->fs->freigabe(DC, QStringLiteral("max$")));
        // The skipped steps are named in the log, so an absent folder or group can be told apart
        // from a run that simply stopped.
        QVERIFY(
            stelle(QStringLiteral("User max nicht angelegt - Ordner, Freigaben, Terminalserver, Gruppen und "
                                  "Office 365 übersprungen")) >= 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TstFrmUserAnlegenOrdner)
#include "tst_frmuser_anlegen_ordner.moc"
