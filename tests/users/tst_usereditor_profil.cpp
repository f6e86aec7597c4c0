// The user editor's profile and terminal-services pages: the option
// handlers, the profile save (home folder, share, rights, profile folders)
// and the terminal-services save, on the embedded domain and file servers.
#include "core/state.h"
#include "directory/rechte.h"
#include "directory/terminalserver.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "usereditor_schule.h"
#include "users/frmUserEditieren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace editortest;

namespace {

// The tests name one folder in two ways: by its local path on this server, such as D:\Homes, and
// by its share, \\DC01\Homes. The editor is given share paths, and the file server is asked with
// the local path and this name.
const QString DC = QStringLiteral("DC01");

// Class 7a with its home and profile shares on DC01.
struct Server : Schule {
    // Order matters here: folders, then the shares on them, then the base paths in Modul, and only
    // then the editor, which should find them in place. The settings after that give the rights
    // table a known start: change for the user, full control for the administrator, no groups.
    Server()
    {
        // D:\Andere gets no share here. It is the foreign folder that
        // freigabeEinesAnderenOrdners() needs for a share name already in use.
        for (const char* p : {"D:\\Homes", "D:\\Profile", "D:\\Andere"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(p), DC));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
        // Both base paths end in a backslash. The expected values in optionen_data() are built on
        // them, so a change here must be repeated there.
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");
        f = editor();
        f->lstZugriffGruppen->clear();
        f->chkAdmin->setChecked(true);
        f->optWrite_User->setChecked(true);
        f->optFull_Admin->setChecked(true);
        // Log lines and messages from opening the editor are thrown away. Tests that count
        // messages, such as optionen() and ungebundenerUser(), rely on starting from zero.
        DebuglogLeeren();
        meldungen.gezeigt.clear();
    }
    // Looks the name up as an account of the domain SCHULE. An unknown name gives an empty SID and
    // no error, so a misspelt name shows only in the comparison that uses it.
    static QString sid(const QString& name)
    {
        return TrusteePrueferAktiv().aufloesen(QStringLiteral("SCHULE\\") + name).value_or(TrusteeInfo{}).sid;
    }
    // Gives empty text while no message has been shown, because last() may not be called on an
    // empty list. A save that stays silent thus fails the check in erfolg() without a crash.
    QString letzteMeldung() const
    {
        return meldungen.gezeigt.isEmpty() ? QString() : meldungen.gezeigt.last().text;
    }
    // Compares the complete text, so a message that reports even one failed step does not count as
    // success.
    bool erfolg() const
    {
        return letzteMeldung() == QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!");
    }
    // Prepares a save that concerns the home folder alone and therefore unticks the profile box. A
    // test that wants both must call this first and tick the profile box afterwards, as
    // profilMitLoginname() does.
    void homeSetzen(const QString& pfad, QRadioButton* freigabe)
    {
        f->txtHome->setText(pfad);
        f->chkCreateHome->setChecked(true);
        freigabe->setChecked(true);
        f->chkCreateProfile->setChecked(false);
    }
    // Set at the end of the set-up, once the editor is open. Server itself does not delete it.
    frmUserEditieren* f = nullptr;
};

} // namespace

// The tests set the widgets and then call the click handlers and the save methods directly,
// without the save button. A save is judged by what it leaves behind: the user's attributes,
// folders, rights and shares on the file server, the messages and the debug log. Checking several
// of these together catches a save that reports success but wrote only half.
class TstUsereditorProfil : public QObject {
    Q_OBJECT

private slots:
    // ---- The option handlers

    void optionen_data()
    {
        // A row sets one box and its path field, then names the page state after the handler. The
        // answer 0 stands for "no question expected", and those rows also expect a count of 0. The
        // label and version columns are read for the profile rows only; the home rows just fill
        // them.
        QTest::addColumn<QString>("haken");
        QTest::addColumn<bool>("an");
        QTest::addColumn<QString>("text");   // the path field before the click
        QTest::addColumn<bool>("gemeinsam"); // chkGemeinsamesProfil before
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("erwartet"); // the path field after
        QTest::addColumn<bool>("feldAktiv");
        QTest::addColumn<QString>("beschriftung"); // lblProfil after (profile rows)
        QTest::addColumn<bool>("versionen");       // chkV2 after (profile rows)
        QTest::addColumn<int>("fragen");

        // The two roots differ on purpose: H keeps the closing backslash of the configured path
        // and P goes without. Whether the profile root ends in a backslash depends on the shared
        // box.
        const QString H = QStringLiteral("\\\\DC01\\Homes\\");
        const QString P = QStringLiteral("\\\\DC01\\Profile$");
        const QString anlegen = QStringLiteral("Profilverzeichnis anlegen und beim User eintragen");
        const QString ohne = QStringLiteral("OHNE serverbasiertes Profildirectory");
        QTest::newRow("Home an, leer: Wurzel")
            << "home" << true << "" << false << 0 << H << true << "" << false << 0;
        QTest::newRow("Home aus, Nein")
            << "home" << false << "\\\\DC01\\Homes\\x" << false << int(MB::AntwortNo) << "\\\\DC01\\Homes\\x"
            << true << "" << false << 1;
        QTest::newRow("Home aus, Ja") << "home" << false << "\\\\DC01\\Homes\\x" << false
                                      << int(MB::AntwortYes) << "" << false << "" << false << 1;
        // With the home box off and no path to remove, nothing is asked and the root is proposed
        // again in an enabled field. The profile box behaves differently in the same position: its
        // field stays empty and is disabled.
        QTest::newRow("Home aus, leer: Wurzel")
            << "home" << false << "" << false << 0 << H << true << "" << false << 0;
        QTest::newRow("Profil an, gemeinsam")
            << "profil" << true << "" << true << 0 << P << true << anlegen << true << 0;
        // A profile of the user's own gets the root with a backslash, ready for a folder name to
        // follow. A shared profile, in the row above, gets it without.
        QTest::newRow("Profil an, einzeln")
            << "profil" << true << "" << false << 0 << P + "\\" << true << anlegen << true << 0;
        QTest::newRow("Profil aus, Ja") << "profil" << false << P + "\\x" << true << int(MB::AntwortYes) << ""
                                        << false << ohne << false << 1;
        // Answering No leaves the page as if the box had stayed on: path kept, field enabled,
        // label for creating the folder, version box still ticked.
        QTest::newRow("Profil aus, Nein") << "profil" << false << P + "\\x" << false << int(MB::AntwortNo)
                                          << P + "\\x" << true << anlegen << true << 1;
        QTest::newRow("Profil aus, leer")
            << "profil" << false << "" << false << 0 << "" << false << ohne << false << 0;
        // A shared profile with a path is only entered for the user, so the label drops the word
        // for creating and the version box goes off. With an empty path, in the next row, neither
        // changes.
        QTest::newRow("gemeinsam, Pfad") << "gemeinsam" << true << P + "\\x" << true << 0 << P + "\\x" << true
                                         << "Profilverzeichnis beim User eintragen" << false << 0;
        QTest::newRow("gemeinsam, leer")
            << "gemeinsam" << true << "" << true << 0 << "" << true << anlegen << true << 0;
    }
    void optionen()
    {
        QFETCH(QString, haken);
        QFETCH(bool, an);
        QFETCH(QString, text);
        QFETCH(bool, gemeinsam);
        QFETCH(int, antwort);
        QFETCH(QString, erwartet);
        QFETCH(bool, feldAktiv);
        QFETCH(QString, beschriftung);
        QFETCH(bool, versionen);
        QFETCH(int, fragen);
        Server s;
        frmUserEditieren* f = s.f;
        if (antwort)
            s.meldungen.antworten = {antwort};
        // The drive and the version box start with a set value, so that a handler which clears
        // them can be told from one which leaves them alone.
        f->cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
        f->chkV2->setChecked(true);
        f->chkGemeinsamesProfil->setChecked(gemeinsam);
        if (haken == QLatin1String("home")) {
            f->txtHome->setText(text);
            f->chkCreateHome->setChecked(an);
            // Setting a box from code sends no clicked signal, so the handler is called by hand,
            // after the box and the path it reads have been set.
            f->chkCreateHome_Click();
            QCOMPARE(f->txtHome->text(), erwartet);
            QCOMPARE(f->txtHome->isEnabled(), feldAktiv);
            // The drive is never proposed; only the confirmed removal clears it.
            QCOMPARE(f->cmbHomeDrive->currentText(),
                     antwort == MB::AntwortYes ? QString() : QStringLiteral("H:"));
        } else {
            f->txtProfil->setText(text);
            QCheckBox* box = haken == QLatin1String("profil") ? f->chkCreateProfile : f->chkGemeinsamesProfil;
            box->setChecked(an);
            if (haken == QLatin1String("profil"))
                f->chkCreateProfile_Click();
            else
                f->chkGemeinsamesProfil_Click();
            QCOMPARE(f->txtProfil->text(), erwartet);
            QCOMPARE(f->txtProfil->isEnabled(), feldAktiv);
            QCOMPARE(f->lblProfil->text(), beschriftung);
            QCOMPARE(f->chkV2->isChecked(), versionen);
        }
        QCOMPARE(s.meldungen.gezeigt.size(), fragen);
        if (fragen) {
            QCOMPARE(s.meldungen.gezeigt.at(0).stil, 36);
            // The question is compared with the path from before the click. After a Yes the field
            // is already empty and could not serve for this.
            QCOMPARE(s.meldungen.gezeigt.at(0).text,
                     QStringLiteral("Soll ich den Eintrag ") + text + QStringLiteral(" löschen?"));
        }
    }

    // Uses Schule and not Server, because Server presses two of these buttons itself and would
    // hide a missing default.
    void rechteVorgaben()
    {
        // One right per row from the start: change for the user, full for both administrator rows.
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f->optWrite_User->isChecked());
        QVERIFY(f->optFull_Admin->isChecked());
        QVERIFY(f->optFull_Admins->isChecked());
    }

    // The box only enables and disables the quota fields. Switching it off must not empty them:
    // the 500 is still there afterwards, so switching on again brings back the old value.
    void quotaUndKnoepfe()
    {
        Server s;
        frmUserEditieren* f = s.f;
        f->txtKontingent->setText(QStringLiteral("500"));
        f->chkDiskquota->setChecked(true);
        f->chkDiskquota_Click();
        QVERIFY(f->txtKontingent->isEnabled() && f->txtWarnschwelle->isEnabled() && f->Drive1->isEnabled());
        f->chkDiskquota->setChecked(false);
        f->chkDiskquota_Click();
        QVERIFY(!f->txtKontingent->isEnabled() && !f->Drive1->isEnabled());
        QCOMPARE(f->txtKontingent->text(), QStringLiteral("500"));
        // The picker of access groups is not there: its button waits.
        QVERIFY(!f->cmdListeBearbeiten->isEnabled());
        auto* quota = f->findChild<QPushButton*>(QStringLiteral("cmdDiskquota"));
        QVERIFY(quota);
        QCOMPARE(quota->text(), QStringLiteral("Diskquota Grundeinstellungen"));
    }

    // ---- Saving the profile page

    void versteckteFreigabe()
    {
        // Follows one home path through the whole save: \\DC01\Homes\%username% leads to the
        // folder D:\Homes\anna.berg, to rights on it, to the hidden share anna.berg$ on the same
        // folder, and to a home entry that points at the share.
        Server s;
        frmUserEditieren* f = s.f;
        s.homeSetzen(QStringLiteral("\\\\DC01\\Homes\\%username%"), f->optHiddenShare);
        // An entry of the list is a group and its right, parted by a backslash: "Lehrer\Read" ends
        // up as the right to read on the folder.
        f->lstZugriffGruppen->addItems(
            {QStringLiteral("Lehrer\\Read"), QStringLiteral("Administratoren\\Read")});
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));

        const QString ordner = QStringLiteral("D:\\Homes\\anna.berg");
        QVERIFY(s.fs->ordnerExistiert(ordner, DC));
        const Sicherheit r = s.fs->rechteLesen(ordner, DC);
        QCOMPARE(r.rechtVon(Server::sid(QStringLiteral("anna.berg"))), std::optional(Recht::Aendern));
        QCOMPARE(r.rechtVon(Server::sid(QStringLiteral("Lehrer"))), std::optional(Recht::Lesen));
        // S-1-5-18 is the well-known SID of the local system account. It is not in the list above,
        // so the save has to add it by itself.
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-18")), std::optional(Recht::Vollzugriff));
        const std::optional<Freigabe> share = s.fs->freigabe(DC, QStringLiteral("anna.berg$"));
        QVERIFY(share);
        QCOMPARE(share->pfad, ordner);
        QCOMPARE(share->beschreibung, QStringLiteral("Home von anna.berg"));
        // Every trustee of the table gets full share access; the
        // Administrators group by its SID.
        QStringList freigaberechte;
        // SID and right are joined into one text such as "S-1-5-32-544=3", so a single contains()
        // checks that the two belong to the same entry.
        for (const RechteEintrag& e : s.fs->freigaberechte(DC, QStringLiteral("anna.berg$")))
            freigaberechte << e.sid + QLatin1Char('=') + QString::number(int(e.recht));
        QVERIFY(freigaberechte.contains(Server::sid(QStringLiteral("anna.berg")) + "=3"));
        QVERIFY(freigaberechte.contains(QStringLiteral("S-1-5-32-544=3")));
        // With a share of its own, the home entry is \\DC01\anna.berg$ and no longer the path
        // typed into the field. Without a share it stays the folder path, see ohneFreigabe().
        QCOMPARE(Schule::attr(kAnna, "homeDirectory"), QStringLiteral("\\\\DC01\\anna.berg$"));
        // The test chooses no drive; H: is what the opened editor brings along.
        QCOMPARE(Schule::attr(kAnna, "homeDrive"), QStringLiteral("H:"));
        const QStringList log = DebuglogTexte();
        // The log names the target by its network path, not by D:\Homes. Folder rights are logged
        // against the folder, share rights against the new share.
        QVERIFY(log.contains(QStringLiteral("OK -> User editieren - Verzeichnisrechte setzen auf: "
                                            "\\\\DC01\\Homes\\anna.berg - für: SCHULE\\Administratoren")));
        QVERIFY(log.contains(QStringLiteral("OK -> User editieren - Freigaberechte setzen auf: "
                                            "\\\\DC01\\anna.berg$ - für: SCHULE\\Administrator")));
    }

    // Without a share the folder is still made, but the home entry keeps the path through the
    // common share with the placeholder filled in. The login script is stored by the same save.
    void ohneFreigabe()
    {
        Server s;
        frmUserEditieren* f = s.f;
        s.homeSetzen(QStringLiteral("\\\\DC01\\Homes\\%username%"), f->optNoShare);
        f->txtLoginskript->setText(QStringLiteral("lehrer.cmd"));
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));
        QVERIFY(s.fs->ordnerExistiert(QStringLiteral("D:\\Homes\\anna.berg"), DC));
        // Both possible names are tried, the hidden one with $ and the normal one, because either
        // would mean that the option was ignored.
        QVERIFY(!s.fs->freigabe(DC, QStringLiteral("anna.berg$")));
        QVERIFY(!s.fs->freigabe(DC, QStringLiteral("anna.berg")));
        QCOMPARE(Schule::attr(kAnna, "homeDirectory"), QStringLiteral("\\\\DC01\\Homes\\anna.berg"));
        QCOMPARE(Schule::attr(kAnna, "scriptPath"), QStringLiteral("lehrer.cmd"));
    }

    // The path stays in the field while the box is off. The box must win: no folder is made, and
    // neither the home path nor the drive is entered for the user.
    void ohneHome()
    {
        Server s;
        frmUserEditieren* f = s.f;
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%username%"));
        f->chkCreateHome->setChecked(false);
        f->chkCreateProfile->setChecked(false);
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));
        QVERIFY(Schule::attr(kAnna, "homeDirectory").isEmpty());
        QVERIFY(Schule::attr(kAnna, "homeDrive").isEmpty());
        QVERIFY(!s.fs->ordnerExistiert(QStringLiteral("D:\\Homes\\anna.berg"), DC));
    }

    void profilMitLoginname()
    {
        Server s;
        frmUserEditieren* f = s.f;
        // This call has to come before the profile settings, because it unticks chkCreateProfile.
        s.homeSetzen(QStringLiteral("\\\\DC01\\Homes\\%username%"), f->optNoShare);
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile$\\%Loginname%"));
        f->chkCreateProfile->setChecked(true);
        f->chkGemeinsamesProfil->setChecked(false);
        for (QCheckBox* c : {f->chkV2, f->chkV4, f->chkV5})
            c->setChecked(false);
        // XP has no ending for its folder and gives anna.berg, while V6 gives anna.berg.V6. The
        // unticked V2 must leave no folder behind.
        f->chkXP->setChecked(true);
        f->chkV6->setChecked(true);
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));
        // The profile entry keeps %Loginname% as typed, although the folders on the server are
        // made with the real login. The home entry differs from this: its placeholder is replaced
        // before storing.
        QCOMPARE(Schule::attr(kAnna, "profilePath"), QStringLiteral("\\\\DC01\\Profile$\\%Loginname%"));
        QVERIFY(s.fs->ordnerExistiert(QStringLiteral("D:\\Profile\\anna.berg"), DC));
        QVERIFY(s.fs->ordnerExistiert(QStringLiteral("D:\\Profile\\anna.berg.V6"), DC));
        QVERIFY(!s.fs->ordnerExistiert(QStringLiteral("D:\\Profile\\anna.berg.V2"), DC));
        QCOMPARE(s.fs->rechteLesen(QStringLiteral("D:\\Profile\\anna.berg.V6"), DC)
                     .rechtVon(Server::sid(QStringLiteral("anna.berg"))),
                 std::optional(Recht::Aendern));

        // A shared profile creates no folder.
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile$\\klasse7a"));
        f->chkGemeinsamesProfil->setChecked(true);
        f->Save_Profil();
        QVERIFY(!s.fs->ordnerExistiert(QStringLiteral("D:\\Profile\\klasse7a"), DC));
        QCOMPARE(Schule::attr(kAnna, "profilePath"), QStringLiteral("\\\\DC01\\Profile$\\klasse7a"));
    }

    // Both rows expect "1011" but reach it in different ways. In the first, the entries are all
    // "1" and the missing .V4 folder turns V4 off. In the second there are no folders, so entry
    // 102, which is "0", decides.
    void versionenBeimLaden_data()
    {
        QTest::addColumn<QStringList>("ordner");    // folders below the class profile folder
        QTest::addColumn<QStringList>("eintraege"); // entries 100 to 104 (V2, XP, V4, V5, V6)
        QTest::addColumn<QString>("erwartet");       // V2 V4 V5 V6
        QTest::newRow("Ordner ohne .V4") << QStringList{"anna.berg", "anna.berg.V2", "anna.berg.V5", "anna.berg.V6"}
                                         << QStringList{"1", "1", "1", "1", "1"} << "1011";
        QTest::newRow("noch kein Ordner: wie der Import")
            << QStringList{} << QStringList{"1", "1", "0", "1", "1"} << "1011";
    }
    // The version boxes show the user's version folders; where the user has
    // none yet, what the import made.
    void versionenBeimLaden()
    {
        QFETCH(QStringList, ordner);
        QFETCH(QStringList, eintraege);
        QFETCH(QString, erwartet);
        // The folders and entries must be there before the editor reads them. Server opens its
        // editor in the constructor, which would be too early, so this test sets up its own share
        // on a plain Schule.
        Schule s;
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile"), DC));
        // The class folder stands between the share and the user's version folders, so it has to
        // exist before the loop below can fill it.
        ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile\\7a"), DC));
        GELINGT(s.fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
        for (const QString& o : ordner)
            QCOMPARE(s.fs->ordnerErstellen(QStringLiteral("D:\\Profile\\7a\\") + o, DC).ok(), true);
        for (int i = 0; i < 5; ++i)
            Modul.Konfiguration[std::size_t(100 + i)] = eintraege.at(i);
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        QVERIFY(f->chkCreateProfile->isChecked());
        QString haken;
        // Builds a text such as "1011" in the order V2, V4, V5, V6, so that a failure shows the
        // state of the four boxes at once. XP is left out, although its entry 101 is set above.
        for (QCheckBox* c : {f->chkV2, f->chkV4, f->chkV5, f->chkV6})
            haken += c->isChecked() ? u'1' : u'0';
        QCOMPARE(haken, erwartet);
    }

    // Nine groups are more than the table holds. Slot 2 is the administrator and slot 3 the first
    // group, so G1 to G6 fill the slots up to 8 and G7 to G9 are refused, which matches the three
    // log lines. The fixed entries keep their places and are not pushed out by the groups.
    void neunGruppen()
    {
        Server s;
        frmUserEditieren* f = s.f;
        f->chkCreateHome->setChecked(false);
        f->chkCreateProfile->setChecked(false);
        for (int i = 1; i <= 9; ++i)
            f->lstZugriffGruppen->addItem(QStringLiteral("G%1\\Read").arg(i));
        f->Save_Profil();
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        QCOMPARE(Modul.ACLEintraege[2].Trustee, QStringLiteral("SCHULE\\Administrator"));
        QCOMPARE(Modul.ACLEintraege[3].Recht, QStringLiteral(" /read "));
        // Rows count from zero, so 8 is the ninth and last group: the selection ends up on an
        // entry that was refused.
        QCOMPARE(f->lstZugriffGruppen->currentRow(), 8);
        QCOMPARE(
            DebuglogTexte()
                .filter(QStringLiteral("Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt "
                                       "auf 8 Gruppeneinträge"))
                .size(),
            3);
    }

    // Checks what happens when the share name is already taken. If the share leads to another
    // folder, it belongs to somebody else and must be left as it is; if it leads to this user's
    // folder, it is replaced.
    void freigabeEinesAnderenOrdners()
    {
        Server s;
        frmUserEditieren* f = s.f;
        // The call returns 0 on success, so the comparison with 0 makes sure that the foreign
        // share is really there before the save.
        QCOMPARE(
            s.fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("anna.berg$"), QStringLiteral("D:\\Andere"),
                                               QStringLiteral("fremd"), -1, 0}),
            0);
        s.homeSetzen(QStringLiteral("\\\\DC01\\Homes\\%username%"), f->optHiddenShare);
        f->Save_Profil();
        // Path and description are both compared, since a share that was deleted and made again
        // could have the right folder but would have lost the text "fremd".
        QCOMPARE(s.fs->freigabe(DC, QStringLiteral("anna.berg$"))->pfad, QStringLiteral("D:\\Andere"));
        QCOMPARE(s.fs->freigabe(DC, QStringLiteral("anna.berg$"))->beschreibung, QStringLiteral("fremd"));
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        QVERIFY2(s.letzteMeldung().contains(QStringLiteral("Freigabe \\\\DC01\\anna.berg$: FEHLER!")),
                 qPrintable(s.letzteMeldung()));

        // The share of the same folder is made anew with this save's values.
        QCOMPARE(s.fs->freigabeLoeschen(DC, QStringLiteral("anna.berg$")), 0);
        // The foreign share has just been removed, which frees the name for one on the user's own
        // folder. Its description "alt" makes the replacement visible: after the save it must read
        // "Home von anna.berg".
        QCOMPARE(s.fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("anna.berg$"),
                                                    QStringLiteral("D:\\Homes\\anna.berg"),
                                                    QStringLiteral("alt"), -1, 0}),
                 0);
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));
        QCOMPARE(s.fs->freigabe(DC, QStringLiteral("anna.berg$"))->beschreibung,
                 QStringLiteral("Home von anna.berg"));
    }

    // The rows pair a network path with the local folder behind it. None of these folders belongs
    // to one user alone, so giving a single pupil rights or a share on them would affect everybody
    // who uses them.
    void basisordnerUnberuehrt_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("lokal");
        QTest::newRow("Wurzel") << "\\\\DC01\\Homes\\"
                                << "D:\\Homes";
        // Also writes the share name in lower case, so the base folder must be recognised without
        // the closing backslash and without regard to case.
        QTest::newRow("ohne Backslash") << "\\\\DC01\\homes"
                                        << "D:\\Homes";
        // A folder without the login as a part of its own is no home of this user.
        QTest::newRow("Klassenordner") << "\\\\DC01\\Homes\\Klasse5"
                                       << "D:\\Homes\\Klasse5";
    }
    void basisordnerUnberuehrt()
    {
        QFETCH(QString, home);
        QFETCH(QString, lokal);
        Server s;
        frmUserEditieren* f = s.f;
        // A base of the school is there already (58); checked below.
        std::ignore = s.fs->ordnerErstellen(lokal, DC);
        QVERIFY(s.fs->ordnerExistiert(lokal, DC));
        // The rights have to be read before the save, as there is nothing to compare with
        // afterwards.
        const Sicherheit vorher = s.fs->rechteLesen(lokal, DC);
        s.homeSetzen(home, f->optHiddenShare);
        f->Save_Profil();
        const Sicherheit nachher = s.fs->rechteLesen(lokal, DC);
        // Two signs are compared: the number of entries, which would grow with rights for the
        // user, and the protection flag. Together with the missing share they show that the save
        // stopped before it touched the folder.
        QCOMPARE(nachher.eintraege.size(), vorher.eintraege.size());
        QCOMPARE(nachher.geschuetzt, vorher.geschuetzt);
        QVERIFY(!s.fs->freigabe(DC, QStringLiteral("anna.berg$")));
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        QVERIFY(s.letzteMeldung().contains(QStringLiteral("Basisordner")));
    }

    // A user without a home folder: the page offers the normal share and the
    // home box; saving writes no home path made of an empty server.
    void ohneHomeverzeichnis()
    {
        Server s;
        frmUserEditieren* f = s.f;
        // The box is ticked but the path is empty. This counts as "no home folder" and not as an
        // error, so the save must still end with the success message.
        s.homeSetzen(QString(), f->optNormalShare);
        // The shares are counted before and after, which also catches a share made under an
        // unexpected name.
        const int freigaben = s.fs->freigaben(DC).size();
        f->Save_Profil();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));
        AdsObjekt a = Schule::user(kAnna);
        a.GetInfo();
        // Compared as text, a missing attribute and an empty one give the same result, and either
        // is right here.
        QCOMPARE(a.Get(QStringLiteral("homeDirectory")).toString(), QString());
        QCOMPARE(a.Get(QStringLiteral("homeDrive")).toString(), QString());
        QCOMPARE(s.fs->freigaben(DC).size(), freigaben);
    }

    // The user disappears after the editor was opened. Both saves must notice this before they
    // touch the file server, otherwise folders and shares would be left for an account that no
    // longer exists.
    void ungebundenerUser()
    {
        Server s;
        frmUserEditieren* f = s.f;
        s.homeSetzen(QStringLiteral("\\\\DC01\\Homes\\%username%"), f->optHiddenShare);
        f->txtTSHomePfad->setText(QStringLiteral("\\\\DC01\\Homes\\%username%"));
        // Deleted only after the fields are filled, so the editor has complete input and the
        // missing user is the sole reason to fail.
        QVERIFY(Schule::user(kAnna).DeleteObject());
        const int freigaben = s.fs->freigaben(DC).size();
        f->Save_Profil();
        f->Save_Terminal();
        // Two saves, two messages: a save reports the missing user once and does not add a box for
        // each step that follows from it.
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        for (const auto& m : s.meldungen.gezeigt)
            QCOMPARE(m.titel, QStringLiteral("Fehler!"));
        QCOMPARE(s.fs->freigaben(DC).size(), freigaben);
        // D:\Profile was set up in the same way as D:\Homes and serves as the measure: equal
        // numbers of entries mean that the failed save added none to the home base.
        QCOMPARE(s.fs->rechteLesen(QStringLiteral("D:\\Homes"), DC).eintraege.size(),
                 s.fs->rechteLesen(QStringLiteral("D:\\Profile"), DC).eintraege.size());
        // The missing log lines prove that neither setting rights nor writing terminal-services
        // values was even tried.
        QVERIFY(DebuglogTexte().filter(QStringLiteral("Verzeichnisrechte")).isEmpty());
        QVERIFY(DebuglogTexte().filter(QStringLiteral("TS ")).isEmpty());
    }

    // ---- Saving the terminal-services page

    void terminal_data()
    {
        // The rows give the two paths as typed, the two switches, the stored result and the local
        // folder to expect. An empty folder means that there is none to check.
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<bool>("gemeinsam");
        QTest::addColumn<bool>("erlaubt");
        QTest::addColumn<QString>("homeErwartet");
        QTest::addColumn<QString>("profilErwartet");
        QTest::addColumn<QString>("ordner"); // created on DC01
        // The blanks at both ends are cut off, but the one inside "TS %Klasse%" belongs to the
        // name and stays. %Klasse% becomes 7a, and %Username% and %username% are both replaced, so
        // upper and lower case make no difference.
        QTest::newRow("Platzhalter, Blank, Klasse")
            << "  \\\\DC01\\Homes\\TS %Klasse%\\%Username%\\%username% "
            << "" << false << false << "\\\\DC01\\Homes\\TS 7a\\anna.berg\\anna.berg"
            << ""
            << "D:\\Homes\\TS 7a\\anna.berg\\anna.berg";
        // %OU% is replaced by the name of the unit that holds the user, here 7a. The missing
        // folder TS in between has to be made as well.
        QTest::newRow("Profil mit OU") << ""
                                       << "\\\\DC01\\Profile$\\TS\\%OU%\\%username%" << false << true << ""
                                       << "\\\\DC01\\Profile$\\TS\\7a\\anna.berg"
                                       << "D:\\Profile\\TS\\7a\\anna.berg";
        // A shared profile is stored with its placeholder unchanged and gets no folder, even
        // though the box for creating one is ticked.
        QTest::newRow("gemeinsames Profil") << ""
                                            << "\\\\DC01\\Profile$\\TS\\%username%" << true << true << ""
                                            << "\\\\DC01\\Profile$\\TS\\%username%"
                                            << "";
    }
    void terminal()
    {
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(bool, gemeinsam);
        QFETCH(bool, erlaubt);
        QFETCH(QString, homeErwartet);
        QFETCH(QString, profilErwartet);
        QFETCH(QString, ordner);
        Server s;
        frmUserEditieren* f = s.f;
        // Values stored before: an emptied field clears its setting.
        AdsObjekt a = Schule::user(kAnna);
        // The terminal-services values are packed together into the one attribute userParameters.
        // Old paths are written first, so that an empty field in a row has something to clear;
        // without them an ignored empty field would go unnoticed.
        a.Put(QStringLiteral("userParameters"),
              TerminalserverWerteSchreiben(QString(),
                                           TerminalserverEinstellungen{true, QStringLiteral("\\\\alt\\home"),
                                                                       QStringLiteral("T:"),
                                                                       QStringLiteral("\\\\alt\\profil")}));
        QVERIFY(a.SetInfo());
        f->txtTSHomePfad->setText(home);
        f->txtTSProfilPfad->setText(profil);
        f->chkGemeinsamesTSProfil->setChecked(gemeinsam);
        // Both boxes for creating folders are ticked in every row, while at least one path is
        // empty. An empty path must simply be passed over.
        f->chkTSHomeAnlegen->setChecked(true);
        f->chkTSProfilanlegen->setChecked(true);
        f->cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        (erlaubt ? f->optTSerlauben : f->optTSnichterlauben)->setChecked(true);
        f->Save_Terminal();
        QVERIFY2(s.erfolg(), qPrintable(s.letzteMeldung()));

        // The stored text is unpacked again and compared value by value, so the test does not
        // depend on how the values are packed.
        const TerminalserverEinstellungen e = TerminalserverWerteLesen(Schule::attr(kAnna, "userParameters"));
        QCOMPARE(e.TerminalServicesHomeDirectory, homeErwartet);
        QCOMPARE(e.TerminalServicesProfilePath, profilErwartet);
        // The drive is stored from its own field and stays T: even in the rows where the home path
        // was cleared.
        QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("T:"));
        QCOMPARE(e.AllowLogon, erlaubt);
        if (!ordner.isEmpty()) {
            QVERIFY(s.fs->ordnerExistiert(ordner, DC));
            QCOMPARE(s.fs->rechteLesen(ordner, DC).rechtVon(Server::sid(QStringLiteral("anna.berg"))),
                     std::optional(Recht::Aendern));
        }
        // The server is taken from the domain, schule.local, and not from the machine DC01 that
        // the paths name.
        QCOMPARE(Modul.Terminalserver, QStringLiteral("schule.local"));
        const QStringList log = DebuglogTexte();
        // The value is logged in quotation marks, so a cleared path is visible in the log as an
        // empty pair. The logon switch below is logged as 1 or 0 with a blank after it, which the
        // comparison has to include.
        QVERIFY(log.contains(QStringLiteral("TS schule.local anna.berg TerminalServerHomeDir \"") +
                             homeErwartet + QLatin1Char('"')));
        QVERIFY(log.contains(QStringLiteral("TS schule.local anna.berg AllowLogonTerminalServer ") +
                             (erlaubt ? QStringLiteral("1 ") : QStringLiteral("0 "))));
    }

    // The path names a server that does not exist. The steps on the file server fail and must be
    // named one by one in the message, while the settings of the user are stored all the same.
    void terminalFehlschlaegeGenannt()
    {
        Server s;
        frmUserEditieren* f = s.f;
        f->txtTSHomePfad->setText(QStringLiteral("\\\\NIRGENDS\\Homes\\%username%"));
        // The profile path is emptied, so the reported failures can only come from the home path.
        f->txtTSProfilPfad->clear();
        f->chkTSHomeAnlegen->setChecked(true);
        f->Save_Terminal();
        QCOMPARE(s.meldungen.gezeigt.last().titel, QStringLiteral("Fehler!"));
        const QString m = s.letzteMeldung();
        // The message shows the path with the login already filled in, which tells the reader
        // which folder is meant. The rights are reported per trustee, here for the administrator.
        QVERIFY2(m.contains(QStringLiteral("Ordner \\\\NIRGENDS\\Homes\\anna.berg: ")), qPrintable(m));
        QVERIFY2(m.contains(
                     QStringLiteral("Verzeichnisrechte \\\\NIRGENDS\\Homes\\anna.berg für Administrator: ")),
                 qPrintable(m));
        // The settings themselves were written.
        QCOMPARE(
            TerminalserverWerteLesen(Schule::attr(kAnna, "userParameters")).TerminalServicesHomeDirectory,
            QStringLiteral("\\\\NIRGENDS\\Homes\\anna.berg"));
    }
};

// Makes this class a test program of its own, separate from the Office 365 tests, so the shared
// state in Modul is not carried over between the two.
QTEST_MAIN(TstUsereditorProfil)
#include "tst_usereditor_profil.moc"
