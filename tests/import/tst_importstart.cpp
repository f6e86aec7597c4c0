// The way from the import settings into the import: the click rules of the
// path page, the rights table built from the rights options, and the start
// button with its folder, domain and container checks and the import file.
#include "app/fensterarten.h"
#include "app/pfadregeln.h"
#include "app/zugriffsliste.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "import/importdatensatz.h"
#include "support/gelingt.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The expected texts are compared character by character, so a line break inside a message has to
// be exactly these two characters.
const QString CrLf = QStringLiteral("\r\n");

// Turns the shared rights table into lines such as "SCHULE\mueller.anna| /change ". It reads the
// entries from 1 up to the counter, so index 0 and whatever lies above the counter stay out. The
// blanks around a right belong to the compared text.
QStringList aclTabelle()
{
    QStringList t;
    for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
        t << Modul.ACLEintraege[i].Trustee + u'|' + Modul.ACLEintraege[i].Recht;
    return t;
}

// Joins style, title and text with bars, so that one list comparison checks the kind, the wording
// and the order of the messages. The three helpers below build the expected side in the same
// layout and must change together with it.
QString meldung(const MeldungsSkript::Gezeigt& g)
{
    return QString::number(g.stil) + u'|' + g.titel + u'|' + g.text;
}

// Messages as the table of the start writes them.
QString frage(const QString& text, const QString& titel)
{
    // The arguments come as text and then title, while the finished line has the title first, as
    // meldung() writes it.
    return QStringLiteral("36|") + titel + u'|' + text;
}

QString hinweis(const QString& text)
{
    // The two adjoining bars stand for an empty title.
    return QStringLiteral("0||") + text;
}

QString stopp(const QString& text)
{
    return QStringLiteral("16|Fehler!|") + text;
}

} // namespace

// Qt Test calls init() before each test function, and again before each data row, with cleanup()
// after it. A row therefore gets its own test domain and its own file dialog script, while Modul
// and the window registry are shared by the whole process. The *_data() slots fill the table which
// the slot of the same name reads with QFETCH.
class TstImportstart : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    // A path "/schule/..." of the data tables as a file below the program
    // folder holding a small export; other texts stay as they are.
    QString importdateiAnlegen(const QString& pfad)
    {
        // An empty text passes through here as well, which the start rows need: as a preset it
        // means "no file", as a dialog answer it means "cancelled".
        if (!pfad.startsWith(QLatin1String("/schule/")))
            return pfad;
        // mid(1) drops the leading slash, so "/schule/Import/lehrer.csv" is written as
        // "schule/Import/lehrer.csv" relative to the test's folder. The content is a header and
        // one pupil; dateiNichtAusDemAbgleich() relies on finding just "Weber" in it.
        m_dom->ordner.schreiben(pfad.mid(1), QByteArrayLiteral("Nachname;Vorname\r\nWeber;Lena\r\n"));
        return m_dom->ordner.datei(pfad.mid(1));
    }
    // Takes the prepared answers of the file dialog in "antworten" and records the titles of the
    // dialogs shown in "titel". A test can thus check that no dialog came up by comparing with an
    // empty list.
    std::unique_ptr<DateiDialogSkript> m_dialog;

    frmImport& fenster() { return Form<frmImport>(); }

    // Goes through the active file server instead of QDir, because the folders asked for are UNC
    // paths such as \\DC01\Schule\Homes2024\.
    bool ordnerDa(const QString& pfad) { return DateiserverAktiv().ordnerExistiert(pfad); }

private slots:
    // Builds the same starting point for each row: the domain first, then the shared settings, the
    // folders with their share, and last the registration of the import windows. Tests that need
    // other settings overwrite them after this.
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        m_dialog = std::make_unique<DateiDialogSkript>();
        auto& m = Modul;
        // The rights tests find this name again as the prefix of the trustees, for example
        // "SCHULE\mueller.anna".
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = QStringLiteral("DC01");
        m.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        // The path page tests expect this value back when the home folder is switched on again. It
        // does not lie in the share "Schule" created below, so the start tests enter their paths
        // under \\DC01\Schule themselves.
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        // The school's file share: D:\Schule on DC01 with the folders Homes and Profile.
        ORDNER_DA(m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01")));
        ORDNER_DA(m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes"), QStringLiteral("DC01")));
        ORDNER_DA(m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile"), QStringLiteral("DC01")));
        GELINGT(m_dom->fs->freigabeAnlegen(
            QStringLiteral("DC01"),
            Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
        ImportFensterEintragen();
    }

    // Takes things down in the reverse order of init(): the windows go while the dialog script and
    // the domain still exist, and the domain goes last.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        // A row whose start ends before the file step may leave its handed-over file unused.
        // Handing over an empty path keeps it from reaching the next row's start.
        ImportdateiUebergeben({});
        ImportFensterWerteSetzen(nullptr);
        m_dialog.reset();
        m_dom.reset();
    }

    // ------------------------------------------------------------ path page

    void pfadseite_data()
    {
        // "schritte" are carried out one after the other: a bare control name is a click,
        // "control=value" enters a value. The boxes for home and profile start out ticked, so one
        // click switches them off and a second one on again.
        QTest::addColumn<QString>("pfadProfile");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("erwartet"); // "control[:aktiv]=value"

        const QString profile = QStringLiteral("\\\\DC01\\Profile\\");
        // Shared by several rows; the label has to show this text again whenever the profile is
        // being created and is not a common one.
        const QString anlegen = QStringLiteral("lblProfil=Profilverzeichnis anlegen und beim User eintragen");

        QTest::newRow("ohne Home") << profile << QStringList{QStringLiteral("chkCreateHome")}
                                   << QStringList{QStringLiteral("txtHome="), QStringLiteral("txtHome:aktiv=0"),
                                                  QStringLiteral("cmbHomeDrive="),
                                                  QStringLiteral("cmbHomeDrive:aktiv=0"),
                                                  QStringLiteral("lblHome=OHNE Homeverzeichnis")};
        // Path and drive are first changed to foreign values. After off and on again, the page
        // shows Modul.PfadHomes and H:, not what had been typed before.
        QTest::newRow("Home wieder an: Standardpfad und H:")
            << profile
            << QStringList{QStringLiteral("txtHome=\\\\FS02\\Schueler\\"), QStringLiteral("cmbHomeDrive=P:"),
                           QStringLiteral("chkCreateHome"), QStringLiteral("chkCreateHome")}
            << QStringList{QStringLiteral("txtHome=\\\\DC01\\Homes\\"), QStringLiteral("txtHome:aktiv=1"),
                           QStringLiteral("cmbHomeDrive=H:"), QStringLiteral("cmbHomeDrive:aktiv=1"),
                           QStringLiteral("lblHome=Homeverzeichnis anlegen und beim User eintragen")};
        // Switching the profile off also unticks the version boxes V2, V4 and V5 and the common
        // profile. Compare the label with the row "gemeinsames Profil aus, ohne Profil", which
        // expects the shorter "OHNE serverbasiertes Profil".
        QTest::newRow("ohne Profil")
            << profile << QStringList{QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("txtProfil:aktiv=0"),
                           QStringLiteral("chkV2=0"), QStringLiteral("chkV2:aktiv=0"), QStringLiteral("chkV4=0"),
                           QStringLiteral("chkV5=0"), QStringLiteral("chkV5:aktiv=0"),
                           QStringLiteral("chkGemeinsamesProfil=0"),
                           QStringLiteral("lblProfil=OHNE serverbasiertes Profildirectory")};
        // Here the configured path has no backslash at its end. The first click empties the field,
        // the second fills it from the setting and adds the backslash: \\DC01\Profile becomes
        // \\DC01\Profile\.
        QTest::newRow("Profil an, leerer Pfad bekommt Backslash")
            << QStringLiteral("\\\\DC01\\Profile")
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile\\"), QStringLiteral("txtProfil:aktiv=1"),
                           QStringLiteral("chkV2=1"), QStringLiteral("chkV4=1"), QStringLiteral("chkV4:aktiv=1"),
                           QStringLiteral("chkV5=1"), anlegen};
        // This row and the next one mark the border of "empty". Two blanks and a backslash do not
        // bring the default path in; the field ends up empty but enabled. The text is entered
        // while the field is disabled, which a step can do.
        QTest::newRow("Profil an, Leerzeichen und Backslash")
            << profile
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("txtProfil=  \\"),
                           QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("txtProfil:aktiv=1"), anlegen};
        QTest::newRow("Profil an, genau ein Backslash")
            << profile
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("txtProfil=\\"),
                           QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile\\"), QStringLiteral("txtProfil:aktiv=1")};
        // Creation is off when the common profile is ticked. The field becomes enabled all the
        // same, the trailing \%Klasse%\%Username% is cut off, and V2 stays unticked. The blank at
        // the end of "Mandatory Profilpfad: " is part of the compared text.
        QTest::newRow("gemeinsames Profil nur eingetragen")
            << profile
            << QStringList{QStringLiteral("chkCreateProfile"),
                           QStringLiteral("txtProfil=\\\\DC01\\Profile\\%Klasse%\\%Username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile"), QStringLiteral("txtProfil:aktiv=1"),
                           QStringLiteral("lblProfil=Gemeinsames Profil"),
                           QStringLiteral("lblProfilpfad=Mandatory Profilpfad: "), QStringLiteral("chkV2=0"),
                           QStringLiteral("chkGemeinsamesProfil=1"), QStringLiteral("chkCreateProfile=0")};
        // The same click with creation still on: the label for the path is a different one and V2
        // stays ticked. %OU% and the small %username% are cut off as well.
        QTest::newRow("gemeinsames Profil angelegt")
            << profile
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile\\%OU%\\%username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile"), QStringLiteral("txtProfil:aktiv=1"),
                           QStringLiteral("lblProfil=Gemeinsames Profil"),
                           QStringLiteral("lblProfilpfad=Gemeinsamen Profilpfad eintragen"),
                           QStringLiteral("chkV2=1")};
        // The variable is typed in while the common profile is on. Switching it off leaves the
        // text alone, so cleaning happens on the way in and not on the way out.
        QTest::newRow("gemeinsames Profil aus, %Username% bleibt")
            << profile
            << QStringList{QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("txtProfil=\\\\DC01\\Profile\\%Username%"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile\\%Username%"),
                           QStringLiteral("txtProfil:aktiv=1"), QStringLiteral("lblProfilpfad=Profilpfad: "),
                           anlegen};
        // With creation off, leaving the common profile empties and disables the field again
        // instead of going back to the default path.
        QTest::newRow("gemeinsames Profil aus, ohne Profil")
            << profile
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("chkGemeinsamesProfil")}
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("txtProfil:aktiv=0"),
                           QStringLiteral("chkV2=0"), QStringLiteral("lblProfilpfad=Profilpfad: "),
                           QStringLiteral("lblProfil=OHNE serverbasiertes Profil")};
        QTest::newRow("Profil aus nimmt das gemeinsame Profil mit")
            << profile << QStringList{QStringLiteral("chkGemeinsamesProfil"), QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil="), QStringLiteral("txtProfil:aktiv=0"),
                           QStringLiteral("chkGemeinsamesProfil=0"), QStringLiteral("chkV2:aktiv=0"),
                           QStringLiteral("lblProfil=OHNE serverbasiertes Profildirectory")};
        // The common profile has already put \\DC01\Profile into the field. Since it is not empty,
        // switching creation on keeps it without a trailing backslash, whereas the row that starts
        // from an empty field expects \\DC01\Profile\.
        QTest::newRow("Profil an zum gemeinsamen Pfad")
            << profile
            << QStringList{QStringLiteral("chkCreateProfile"), QStringLiteral("chkGemeinsamesProfil"),
                           QStringLiteral("chkCreateProfile")}
            << QStringList{QStringLiteral("txtProfil=\\\\DC01\\Profile"), QStringLiteral("txtProfil:aktiv=1"),
                           QStringLiteral("chkV2=1"), QStringLiteral("chkV5:aktiv=1"), anlegen};
        // The click on the limit overrides a number chosen earlier: 7 becomes 2.
        QTest::newRow("Beschränkt auf setzt 2")
            << profile << QStringList{QStringLiteral("cmbUseranzahl=7"), QStringLiteral("optUserLimit")}
            << QStringList{QStringLiteral("cmbUseranzahl=2"), QStringLiteral("cmbUseranzahl:aktiv=1")};
        QTest::newRow("Maximum erlaubt")
            << profile << QStringList{QStringLiteral("optUserLimit"), QStringLiteral("optNoUserLimit")}
            << QStringList{QStringLiteral("optNoUserLimit=1"), QStringLiteral("cmbUseranzahl:aktiv=0")};
    }

    void pfadseite()
    {
        QFETCH(QString, pfadProfile);
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, erwartet);
        // Replaces the value from init() and has to come before the window is fetched, so that the
        // window starts out with the row's path.
        Modul.PfadProfile = pfadProfile;
        frmImport& f = fenster();
        // The two boxes are put into opposite states, so that a rule which ticks them and a rule
        // which unticks them would both show up at the end.
        f.chkXP->setChecked(true);
        f.chkV6->setChecked(false);
        for (const QString& s : schritte) {
            Schritt(&f, s, false);
            // A failed check inside Schritt() returns from that helper only. Without this query
            // the loop would go on clicking in a state the row does not describe.
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString& e : erwartet) {
            // The key reaches up to the first "=", with a possible ":aktiv" included.
            // "txtHome:aktiv=0" gives the key "txtHome:aktiv", and Zustand() has to supply "0".
            const QString schluessel = e.section(QLatin1Char('='), 0, 0);
            // The key is put back in front of the value, so that a failure names the control
            // concerned.
            QCOMPARE(schluessel + u'=' + Zustand(&f, schluessel), e);
        }
        // No rule touches these two.
        QVERIFY(f.chkXP->isChecked());
        QVERIFY(!f.chkV6->isChecked());
    }

    // The paths are short so that the cut is easy to see: \\S\P\%Klasse%\%Username% loses both
    // variables together with their backslashes.
    void gemeinsamenPfadBereinigen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Klasse und User") << QStringLiteral("\\\\S\\P\\%Klasse%\\%Username%")
                                         << QStringLiteral("\\\\S\\P");
        QTest::newRow("OU klein") << QStringLiteral("\\\\S\\P\\%Ou%\\%username%") << QStringLiteral("\\\\S\\P");
        QTest::newRow("nur ein Schlussstrich") << QStringLiteral("\\\\S\\P\\\\") << QStringLiteral("\\\\S\\P\\");
        // %Username% and %username% are recognised, the spelling in capitals is not and stays in
        // the path.
        QTest::newRow("Schreibweise zählt") << QStringLiteral("\\\\S\\P\\%USERNAME%")
                                            << QStringLiteral("\\\\S\\P\\%USERNAME%");
    }

    void gemeinsamenPfadBereinigen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, ergebnis);
        QCOMPARE(GemeinsamenProfilpfadBereinigen(pfad), ergebnis);
    }

    // setChecked() does not emit clicked(), so the click rules stay silent and the entered path
    // survives. With real clicks it would be back at \\DC01\Homes\, as the row "Home wieder an"
    // shows. start() depends on this difference when it presets check boxes.
    void werteAusCodeLaufenOhneRegel()
    {
        frmImport& f = fenster();
        f.txtHome->setText(QStringLiteral("\\\\FS02\\Schueler\\"));
        f.chkCreateHome->setChecked(false);
        f.chkCreateHome->setChecked(true);
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\FS02\\Schueler\\"));
        QCOMPARE(f.lblHome->text(), QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"));
    }

    // ------------------------------------------------------------ rights table

    void zugriffsliste_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("user");   // "Full", "Read", "Write" or "" (none chosen)
        QTest::addColumn<QString>("admins"); // "-" off, else the chosen right or ""
        // Each text is a list entry of the form "group\right"; the rows further down vary exactly
        // this form.
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("tabelle");
        QTest::addColumn<QStringList>("log");

        // Expected once for each group that no longer fits, not once for the whole list.
        const QString zuViele = QStringLiteral(
            "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge");
        // The chosen right "Write" appears in the table as " /change ".
        const QString user = QStringLiteral("SCHULE\\mueller.anna| /change ");

        // Without a chosen right the user still gets an entry, with an empty right.
        QTest::newRow("keine Option") << QStringLiteral("mueller.anna") << QString() << QStringLiteral("-")
                                      << QStringList{} << true
                                      << QStringList{QStringLiteral("SCHULE\\mueller.anna|")} << QStringList{};
        // The administrators are switched on but have no right of their own; they come out with
        // the user's, here " /read ".
        QTest::newRow("Administratoren ohne Option")
            << QStringLiteral("mueller.anna") << QStringLiteral("Read") << QString() << QStringList{} << true
            << QStringList{QStringLiteral("SCHULE\\mueller.anna| /read "),
                           QStringLiteral("SCHULE\\Administratoren| /read ")}
            << QStringList{};
        // The administrators come once from their option and once from the group list. Duplicates
        // are not merged, so both entries take up space in the table.
        QTest::newRow("Vorgabeeintrag: Administratoren doppelt")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QStringLiteral("Full")
            << QStringList{QStringLiteral("Administratoren\\Full")} << true
            << QStringList{user, QStringLiteral("SCHULE\\Administratoren| /full "),
                           QStringLiteral("SCHULE\\Administratoren| /full ")}
            << QStringList{};
        // An empty login name is not rejected; the trustee is then just the domain with its
        // backslash.
        QTest::newRow("leerer Loginname")
            << QString() << QStringLiteral("Full") << QStringLiteral("-") << QStringList{} << true
            << QStringList{QStringLiteral("SCHULE\\| /full ")} << QStringList{};
        // Nine groups meet a table of eight entries. The user and the administrators take the
        // first two, so Klasse1 to Klasse6 fit, and the remaining three produce one log line each.
        QStringList neun;
        QStringList acht = {user, QStringLiteral("SCHULE\\Administratoren| /full ")};
        for (int i = 1; i <= 9; ++i) {
            neun << QStringLiteral("Klasse%1\\Read").arg(i);
            if (i <= 6)
                acht << QStringLiteral("SCHULE\\Klasse%1| /read ").arg(i);
        }
        QTest::newRow("neun Gruppen") << QStringLiteral("mueller.anna") << QStringLiteral("Write")
                                      << QStringLiteral("Full") << neun << true << acht
                                      << QStringList{zuViele, zuViele, zuViele};
        QTest::newRow("Change bekannt")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QStringLiteral("-")
            << QStringList{QStringLiteral("Lehrer\\Change")} << true
            << QStringList{user, QStringLiteral("SCHULE\\Lehrer| /change ")} << QStringList{};
        // If "Change" is not known, the word goes into the table as it stands, without slash or
        // blanks. "Write" still becomes " /change " in the same list.
        QTest::newRow("Change unbekannt")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QStringLiteral("-")
            << QStringList{QStringLiteral("Lehrer\\Change"), QStringLiteral("Verwaltung\\Write")} << false
            << QStringList{user, QStringLiteral("SCHULE\\Lehrer|Change"),
                           QStringLiteral("SCHULE\\Verwaltung| /change ")}
            << QStringList{};
        // Words that are not recognised are taken over unchanged. The small "full" is among them,
        // because the comparison respects case.
        QTest::newRow("unbekanntes Wort, Schreibweise zählt")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QStringLiteral("-")
            << QStringList{QStringLiteral("Lehrer\\Lesen"), QStringLiteral("Sekretariat\\full")} << true
            << QStringList{user, QStringLiteral("SCHULE\\Lehrer|Lesen"), QStringLiteral("SCHULE\\Sekretariat|full")}
            << QStringList{};
        // Only the part between the first and the second backslash counts as the right; "Full" is
        // dropped.
        QTest::newRow("zwei Backslashes")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QStringLiteral("-")
            << QStringList{QStringLiteral("Lehrer\\Read\\Full")} << true
            << QStringList{user, QStringLiteral("SCHULE\\Lehrer| /read ")} << QStringList{};
        // An entry without a backslash ends the build. What came before it stays in the table,
        // "Verwaltung" behind it is not reached, and the counter stops at 3, so none of the
        // leftover "alt" entries shows.
        QTest::newRow("ohne Backslash: kein alter Eintrag gezählt")
            << QStringLiteral("mueller.anna") << QStringLiteral("Write") << QString()
            << QStringList{QStringLiteral("Lehrer\\Read"), QStringLiteral("Administratoren"),
                           QStringLiteral("Verwaltung\\Full")}
            << true
            << QStringList{user, QStringLiteral("SCHULE\\Administratoren| /change "),
                           QStringLiteral("SCHULE\\Lehrer| /read ")}
            << QStringList{QStringLiteral(
                   "Fehler Verzeichnisrechte setzen: Eintrag ohne Recht in der Zugriffsliste: Administratoren -> Abbruch")};
    }

    void zugriffsliste()
    {
        QFETCH(QString, login);
        QFETCH(QString, user);
        QFETCH(QString, admins);
        QFETCH(QStringList, gruppen);
        QFETCH(bool, change);
        QFETCH(QStringList, tabelle);
        QFETCH(QStringList, log);

        // An earlier fill left ten entries behind.
        for (int i = 1; i <= 10; ++i)
            Modul.ACLEintraege[i] = {QStringLiteral("SCHULE\\alt%1").arg(i), QStringLiteral(" /full ")};
        // The counter starts at a full table and must be set anew by the build. If it were carried
        // on, the old entries would show up in aclTabelle().
        Modul.ACLEintraegeAnzahl = 8;
        DebuglogLeeren();

        Zugriffsoptionen o;
        // An empty text matches none of the three words, which leaves all three flags off. For the
        // administrators "-" does the same but switches the group off too, while an empty text
        // keeps it on without a right.
        o.fullUser = user == QLatin1String("Full");
        o.readUser = user == QLatin1String("Read");
        o.writeUser = user == QLatin1String("Write");
        o.admins = admins != QLatin1String("-");
        o.fullAdmins = admins == QLatin1String("Full");
        o.readAdmins = admins == QLatin1String("Read");
        o.writeAdmins = admins == QLatin1String("Write");
        o.gruppen = gruppen;
        o.changeBekannt = change;
        ZugriffslisteAufbauen(login, o);
        QCOMPARE(aclTabelle(), tabelle);
        QCOMPARE(DebuglogTexte(), log);
    }

    void zugriffslisteDesFensters()
    {
        // The window's design values and its default entry for the administrators.
        frmImport& f = fenster();
        QCOMPARE(f.lstZugriffGruppen->item(0)->text(), QStringLiteral("Administratoren\\Full"));
        // With the default entry this makes two groups in the list. The ticked administrators'
        // option adds a third entry and the user a fourth, which is why the administrators appear
        // twice below.
        f.lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Read"));
        f.ZugriffslisteAufbauen(QStringLiteral("schmidt.tom"));
        QCOMPARE(aclTabelle(), (QStringList{QStringLiteral("SCHULE\\schmidt.tom| /change "),
                                         QStringLiteral("SCHULE\\Administratoren| /full "),
                                         QStringLiteral("SCHULE\\Administratoren| /full "),
                                         QStringLiteral("SCHULE\\Lehrer| /read ")}));
        // The user and group boxes of the single account take no part.
        f.chkAdmins->setChecked(false);
        f.chkUser->setChecked(false);
        f.optRead_User->setChecked(true);
        f.ZugriffslisteAufbauen(QStringLiteral("schmidt.tom"));
        QCOMPARE(aclTabelle().first(), QStringLiteral("SCHULE\\schmidt.tom| /read "));
        // Four entries less the one from the administrators' option: the user, the administrators
        // from the list and "Lehrer" are left. Unticking chkUser has removed nothing.
        QCOMPARE(aclTabelle().size(), 3);
    }

    // The two stand-ins stay entered for the tests after this one.
    void listeBearbeitenUndAssistent()
    {
        {
            // Both buttons are disabled as long as their windows are not registered. Since the
            // registrations outlast the test, this half needs a process in which neither has been
            // entered yet. The block ends the reference's life before the windows are unloaded.
            frmImport& f = fenster();
            QVERIFY(!f.cmdListeBearbeiten->isEnabled());
            QVERIFY(!f.cmdImportassistent->isEnabled());
        }
        // The window is unloaded and fetched again, so that its second load finds the two
        // registrations.
        FensterRegister::alleEntladen();
        FensterartEintragen(QStringLiteral("frmZugriffgruppen"),
                            [] { return new Platzhalter(QStringLiteral("frmZugriffgruppen")); });
        FensterartEintragen(QStringLiteral("frmImportAssistent01"),
                            [] { return new Platzhalter(QStringLiteral("frmImportAssistent01")); });
        frmImport& f = fenster();
        f.show();
        QVERIFY(f.cmdListeBearbeiten->isEnabled());
        // The list editor opens beside the import window, whereas the wizard further down takes
        // its place and hides it.
        f.cmdListeBearbeiten->click();
        QVERIFY(FensterRegister::finden(QStringLiteral("frmZugriffgruppen"))->isVisible());
        QVERIFY(f.isVisible());
        f.cmdImportassistent->click();
        QVERIFY(FensterRegister::finden(QStringLiteral("frmImportAssistent01"))->isVisible());
        QVERIFY(!f.isVisible());
        // Still loaded: the wizard reads and writes its controls.
        QCOMPARE(FensterRegister::finden(QStringLiteral("frmImport")), &f);
    }

    // ------------------------------------------------------------ the start

    void start_data()
    {
        // A row reads from left to right like the start itself: what is on the page, how the
        // messages and the file dialog are answered, and what must have been shown, opened and
        // created in the end.
        QTest::addColumn<QStringList>("steuer"); // "control=text" or "control" (click) before the start
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("importdatei"); // preset
        QTest::addColumn<QStringList>("dialog");  // answers of the file dialog
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<bool>("dialogGezeigt");
        QTest::addColumn<bool>("importfenster");
        QTest::addColumn<QStringList>("ordner"); // folders that exist afterwards

        const QString homes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
        const QString profile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
        const QStringList da = {QStringLiteral("txtHome=") + homes, QStringLiteral("txtProfil=") + profile};
        // This path is a pattern only; start() turns it into a real file before it is used.
        const QString datei = QStringLiteral("/schule/Import/schueler_2024.csv");
        const QString neuHome = QStringLiteral("\\\\DC01\\Schule\\Homes2024\\");
        const int ja = MB::AntwortYes, nein = MB::AntwortNo;

        // Folders, domain, container and file are in order, so the start goes through to the
        // import window without asking.
        QTest::newRow("alles vorhanden, Datei gesetzt")
            << da << QList<int>{} << datei << QStringList{} << QStringList{} << false << true << QStringList{};
        // The question and the notice after it each take one prepared answer, Yes and OK. No file
        // is preset, so the dialog supplies it.
        QTest::newRow("Home fehlt, Ja")
            << QStringList{QStringLiteral("txtHome=") + neuHome, QStringLiteral("txtProfil=") + profile}
            << QList<int>{ja, MB::AntwortOK} << QString() << QStringList{datei}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neuHome + QStringLiteral(" anlegen?"),
                                 QStringLiteral("Homegrundverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Homeverzeichnis ") + neuHome +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true << true << QStringList{neuHome};
        // After No the folder is still absent, so the start ends with the stop message before the
        // file dialog; the prepared file stays unused. The stop message has no entry among the
        // answers.
        QTest::newRow("Home fehlt, Nein")
            << QStringList{QStringLiteral("txtHome=") + neuHome, QStringLiteral("txtProfil=") + profile}
            << QList<int>{nein} << QString() << QStringList{datei}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neuHome + QStringLiteral(" anlegen?"),
                                 QStringLiteral("Homegrundverzeichnis nicht vorhanden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + neuHome + CrLf)}
            << false << false << QStringList{};
        const QString tiefHome = QStringLiteral("\\\\DC01\\Schule\\2024\\Homes\\");
        const QString tiefProfil = QStringLiteral("\\\\DC01\\Schule\\2024\\Profile\\");
        // Here the folder 2024 itself is absent too. The success text then says
        // "Homegrundverzeichnis", while the case with an existing parent says "Homeverzeichnis".
        // By the time the profile folder is created, 2024 already exists.
        QTest::newRow("Eltern fehlen")
            << QStringList{QStringLiteral("txtHome=") + tiefHome, QStringLiteral("txtProfil=") + tiefProfil}
            << QList<int>{ja, MB::AntwortOK, ja, MB::AntwortOK} << datei << QStringList{}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + tiefHome +
                                     QStringLiteral(" anlegen?"),
                                 QStringLiteral("Homegrundverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Homegrundverzeichnis ") + tiefHome +
                                   QStringLiteral(" erfolgreich angelegt!")),
                           frage(QStringLiteral("Soll ich das Verzeichnis ") + tiefProfil +
                                     QStringLiteral(" anlegen?"),
                                 QStringLiteral("Profilverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Profilverzeichnis ") + tiefProfil +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << false << true << QStringList{tiefHome, tiefProfil};
        const QString mandatory = QStringLiteral("\\\\DC01\\Schule\\Mandatory");
        // The question speaks of the common folder, and the path goes without a trailing
        // backslash. The tick comes before the path, and as it is set from code, no rule rewrites
        // the field.
        QTest::newRow("gemeinsames Profil fehlt")
            << QStringList{QStringLiteral("txtHome=") + homes, QStringLiteral("chkGemeinsamesProfil=1"),
                           QStringLiteral("txtProfil=") + mandatory}
            << QList<int>{ja, MB::AntwortOK} << datei << QStringList{}
            << QStringList{frage(QStringLiteral("Soll ich das gemeinsame Verzeichnis ") + mandatory +
                                     QStringLiteral(" anlegen?"),
                                 QStringLiteral("Profilverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Profilverzeichnis ") + mandatory +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << false << true << QStringList{mandatory};
        const QString fehlt = QStringLiteral("\\\\DC01\\Fehlt\\Homes\\");
        // There is no share "Fehlt", so creating the folder fails in spite of Yes. The reason
        // appears as a plain notice, and the stop message follows as it does after No.
        QTest::newRow("Anlegen scheitert")
            << QStringList{QStringLiteral("txtHome=") + fehlt, QStringLiteral("txtProfil=") + profile}
            << QList<int>{ja, MB::AntwortOK} << datei << QStringList{}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + fehlt + QStringLiteral(" anlegen?"),
                                 QStringLiteral("Homegrundverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + fehlt + CrLf +
                                   QStringLiteral("Pfad nicht gefunden")),
                           stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + fehlt + CrLf)}
            << false << false << QStringList{};
        // An empty home path leads straight to the stop message without a question; the two line
        // breaks stand next to each other because the path between them is empty.
        QTest::newRow("Home gewollt, Pfad leer")
            << QStringList{QStringLiteral("txtHome="), QStringLiteral("txtProfil=") + profile} << QList<int>{}
            << datei << QStringList{}
            << QStringList{stopp(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CrLf + CrLf)} << false
            << false << QStringList{};
        // Unlike the home folder, an empty profile path is no obstacle: no message, and the import
        // window opens.
        QTest::newRow("Profil gewollt, Pfad leer")
            << QStringList{QStringLiteral("txtHome=") + homes, QStringLiteral("txtProfil=")} << QList<int>{}
            << datei << QStringList{} << QStringList{} << false << true << QStringList{};
        QTest::newRow("ohne Home kein Ordner")
            << QStringList{QStringLiteral("chkCreateHome=0"), QStringLiteral("txtHome=") + neuHome,
                           QStringLiteral("txtProfil=") + profile}
            << QList<int>{} << datei << QStringList{} << QStringList{} << false << true << QStringList{};
        // An unknown domain is reported but does not end the start on its own: the container is in
        // order, so the dialog and the import window follow.
        QTest::newRow("Domäne unbekannt, Container geprüft")
            << (QStringList(da) << QStringLiteral("txtRechner=GIBTSNICHT")) << QList<int>{} << QString()
            << QStringList{datei}
            << QStringList{stopp(QStringLiteral("Server bzw. Domänenname überprüfen!") + CrLf +
                                 QStringLiteral("GIBTSNICHT"))}
            << true << true << QStringList{};
        const QString keinContainer = QStringLiteral("LDAP://OU=Abschluss2019,DC=schule,DC=local");
        // Both messages come, in the order domain, container. The wrong container ends the start
        // before the file dialog.
        QTest::newRow("Domäne und Container falsch")
            << (QStringList(da) << QStringLiteral("txtRechner=GIBTSNICHT")
                                << QStringLiteral("txtContainer=") + keinContainer)
            << QList<int>{} << QString() << QStringList{datei}
            << QStringList{stopp(QStringLiteral("Server bzw. Domänenname überprüfen!") + CrLf +
                                 QStringLiteral("GIBTSNICHT")),
                           stopp(QStringLiteral("LDAP-Container überprüfen!") + CrLf + keinContainer)}
            << false << false << QStringList{};
        // The list holds one empty answer, which means a dialog shown and cancelled; an empty list
        // means that none is expected. The folder created before is not taken back.
        QTest::newRow("Dateiauswahl abgebrochen, Ordner bleibt")
            << QStringList{QStringLiteral("txtHome=") + neuHome, QStringLiteral("txtProfil=") + profile}
            << QList<int>{ja, MB::AntwortOK} << QString() << QStringList{QString()}
            << QStringList{frage(QStringLiteral("Soll ich das Verzeichnis ") + neuHome + QStringLiteral(" anlegen?"),
                                 QStringLiteral("Homegrundverzeichnis nicht vorhanden")),
                           hinweis(QStringLiteral("Homeverzeichnis ") + neuHome +
                                   QStringLiteral(" erfolgreich angelegt!"))}
            << true << false << QStringList{neuHome};
    }

    // Prepares the page, the handed-over file and the scripted answers, clicks once and then
    // compares the traces: messages, dialog titles, import window, shared file name and folders.
    void start()
    {
        QFETCH(QStringList, steuer);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, importdatei);
        QFETCH(QStringList, dialog);
        QFETCH(QStringList, meldungen);
        QFETCH(bool, dialogGezeigt);
        QFETCH(bool, importfenster);
        QFETCH(QStringList, ordner);
        // The import window opens only on a file that exists: the school's
        // export is written below the test's program folder.
        for (QString* p : {&importdatei, dialog.isEmpty() ? &importdatei : &dialog.first()})
            *p = importdateiAnlegen(*p);

        frmImport& f = fenster();
        for (const QString& s : steuer) {
            const QString name = s.section(QLatin1Char('='), 0, 0);
            // Check boxes are set directly, where "1" ticks and other texts untick, so no click
            // rule overwrites paths the row enters. Other controls go through Schritt() as on the
            // path page.
            if (auto* k = f.findChild<QCheckBox*>(name))
                k->setChecked(s.section(QLatin1Char('='), 1) == QLatin1String("1"));
            else
                Schritt(&f, s, false);
        }
        // A preset file is the one a chain hands over for this start.
        ImportdateiUebergeben(importdatei);
        m_dom->meldungen.antworten = antworten;
        for (const QString& d : dialog)
            m_dialog->antworten << d;

        f.cmdImportStart->click();

        QStringList gezeigt;
        for (const auto& g : m_dom->meldungen.gezeigt)
            gezeigt << meldung(g);
        QCOMPARE(gezeigt, meldungen);
        QCOMPARE(m_dialog->titel,
                 dialogGezeigt ? QStringList{QStringLiteral("Importdatei angeben")} : QStringList{});
        // The window may not be loaded at all, hence the test of the pointer before isVisible().
        QWidget* text = FensterRegister::finden(QStringLiteral("frmImportUserText"));
        QCOMPARE(text && text->isVisible(), importfenster);
        // A preset file takes precedence over the dialog's answer. If the dialog was shown but no
        // import window followed, it was cancelled and the shared file name must be empty. Rows
        // that end before the dialog make no statement about it.
        if (importfenster)
            QCOMPARE(Modul.Importdatei,
                     importdatei.isEmpty() ? dialog.value(0) : importdatei);
        else if (dialogGezeigt)
            QVERIFY(Modul.Importdatei.isEmpty());
        for (const QString& o : ordner)
            QVERIFY2(ordnerDa(o), qPrintable(o));
    }

    // A file another window left in the shared state (the comparison's
    // pupil list) is not the import's: the start asks for its file, and the
    // import window names the file it shows. Another file chosen at the next
    // start is read afresh; a file handed over is taken once, without asking.
    void dateiNichtAusDemAbgleich()
    {
        const QString abgleich = importdateiAnlegen(QStringLiteral("/schule/Abgleich/schueler.csv"));
        // Overwrites the small default export with two pupils named "Abgleich", so that this file
        // would be recognisable in the grid if the start took it by mistake.
        m_dom->ordner.schreiben(QStringLiteral("schule/Abgleich/schueler.csv"),
                                QByteArrayLiteral("Nachname;Vorname\r\nAbgleich;Erna\r\nAbgleich;Fritz\r\n"));
        const QString lehrer = importdateiAnlegen(QStringLiteral("/schule/Import/lehrer.csv"));
        const QString schueler = importdateiAnlegen(QStringLiteral("/schule/Import/schueler.csv"));
        // Three rows against the single one in lehrer.csv: the number and the names both show
        // which file was read.
        m_dom->ordner.schreiben(
            QStringLiteral("schule/Import/schueler.csv"),
            QByteArrayLiteral("Nachname;Vorname\r\nNeu;Anna\r\nNeu;Bert\r\nNeu;Carl\r\n"));
        // This is the leftover under test. The first case below must ask for a file even though a
        // valid path is already here.
        Modul.Importdatei = abgleich;
        frmImport& f = fenster();
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Schule\\Homes\\"));
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
        // Looks the window up again on each call, because it opens only in the course of a start.
        // If there is none, a marker is returned, so that the comparison fails with a readable
        // text instead of matching an empty list.
        const auto nachnamen = [] {
            auto* t = qobject_cast<frmImportUserText*>(
                FensterRegister::finden(QStringLiteral("frmImportUserText")));
            QStringList n;
            if (!t || !t->isVisible())
                return QStringList{QStringLiteral("<kein Fenster>")};
            // Reading starts at row 1 and takes column 1, where the surnames are expected; a cell
            // without an item counts as an empty text.
            for (int r = 1; r < t->Grid1->rowCount(); ++r)
                n << (t->Grid1->item(r, 1) ? t->Grid1->item(r, 1)->text() : QString());
            return n;
        };
        const auto titel = [] {
            QWidget* t = FensterRegister::finden(QStringLiteral("frmImportUserText"));
            return t ? t->windowTitle() : QString();
        };
        struct Fall {
            QString gewaehlt;   // the file dialog's answer ("": no dialog expected)
            QString uebergeben; // handed over before the start
            QStringList zeilen;
            QString datei;
        };
        // The cases build on each other in the same import window. The second finds the first
        // one's file still in the shared state and must ask again and show three rows instead of
        // one. The third goes back to the first file, this time handed over, and must not ask.
        const QList<Fall> faelle{
            {lehrer, {}, {QStringLiteral("Weber")}, lehrer},
            {schueler, {}, {QStringLiteral("Neu"), QStringLiteral("Neu"), QStringLiteral("Neu")}, schueler},
            {{}, lehrer, {QStringLiteral("Weber")}, lehrer},
        };
        for (const Fall& fall : faelle) {
            // The script collects titles across the starts; clearing it lets each case check its
            // own dialog only.
            m_dialog->titel.clear();
            if (!fall.gewaehlt.isEmpty())
                m_dialog->antworten << fall.gewaehlt;
            if (!fall.uebergeben.isEmpty())
                ImportdateiUebergeben(fall.uebergeben);
            f.cmdImportStart->click();
            QCOMPARE(m_dialog->titel, fall.gewaehlt.isEmpty()
                                          ? QStringList{}
                                          : QStringList{QStringLiteral("Importdatei angeben")});
            QCOMPARE(nachnamen(), fall.zeilen);
            QCOMPARE(Modul.Importdatei, fall.datei);
            // The title shows the path with the platform's separators, while Modul.Importdatei
            // keeps the spelling that was chosen or handed over, so the path is converted before
            // the comparison.
            QVERIFY2(titel().endsWith(QDir::toNativeSeparators(fall.datei)), qPrintable(titel()));
        }
    }

    void startEndetNachDerRechtetabelle()
    {
        // The first plan entry supplies the login name for the rights table, which is checked at
        // the end as "SCHULE\weber.lena".
        PlanEintragAn(1)->Loginname = QStringLiteral("weber.lena");
        frmImport& f = fenster();
        // This container does not exist. It is the one thing wrong on the page, so exactly one
        // message must appear and the start must end there.
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local"));
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Schule\\Homes\\"));
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
        f.show();
        // Focus can only be observed in an active window. The button gets it first, so that the
        // later move to the container field is really a result of the start.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.cmdImportStart->setFocus();
        f.cmdImportStart->click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        // The focus may arrive through the event loop after the click has returned, so the check
        // is repeated for a while.
        QTRY_VERIFY(f.txtContainer->hasFocus());
        // The user, the administrators from their option and the administrators from the default
        // list entry. That the table is filled although the start ended shows that it is built
        // before the container check ends it.
        QCOMPARE(Modul.ACLEintraegeAnzahl, 3);
        QCOMPARE(Modul.ACLEintraege[1].Trustee, QStringLiteral("SCHULE\\weber.lena"));
        QCOMPARE(Modul.ACLEintraege[1].Recht, QStringLiteral(" /change "));
        QVERIFY(m_dialog->titel.isEmpty());
    }

    void loginnamenregeln_data()
    {
        QTest::addColumn<int>("option"); // 0: none chosen
        QTest::addColumn<bool>("umlaute");
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("individuell");
        QTest::newRow("Schema 7 ohne Umlaute") << 7 << false << 7 << QString();
        QTest::newRow("Schema 10") << 10 << true << 10 << QString();
        QTest::newRow("individuell") << 12 << true << 12 << QStringLiteral("[N*].[V1]");
        // Without a chosen option the scheme set beforehand, 5, has to remain.
        QTest::newRow("keines gewählt") << 0 << true << 5 << QString();
    }

    void loginnamenregeln()
    {
        QFETCH(int, option);
        QFETCH(bool, umlaute);
        QFETCH(int, schema);
        QFETCH(QString, individuell);
        auto& m = Modul;
        // These values differ from what most rows expect, so a start that leaves them alone would
        // be noticed. The flag for the umlauts is the opposite of the row's value for the same
        // reason.
        m.LoginnamenSchema = 5;
        m.LoginnameIndividuell = QStringLiteral("alt");
        m.UmlauteErsetzen = !umlaute;
        ImportdateiUebergeben(importdateiAnlegen(QStringLiteral("/schule/Import/lehrer.csv")));
        frmImport& f = fenster();
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Schule\\Homes\\"));
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
        // The pattern is filled in for all rows, but only option 12 may take it over; the others
        // expect an empty text in place of "alt".
        f.txtIndividuell->setText(QStringLiteral("[N*].[V1]"));
        if (option == 0) {
            for (int n = 1; n <= 12; ++n) {
                // A radio button in an exclusive group cannot be unticked directly. Giving up the
                // exclusiveness first makes the state "none chosen" possible.
                f.opt[n]->setAutoExclusive(false);
                f.opt[n]->setChecked(false);
            }
        } else {
            f.opt[option]->setChecked(true);
        }
        f.chkUmlaute->setChecked(umlaute);
        f.cmdImportStart->click();
        // A message would mean that the page itself was not in order; the comparisons after it are
        // about the rules alone.
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(int(m.LoginnamenSchema), schema);
        QCOMPARE(m.LoginnameIndividuell, individuell);
        QCOMPARE(m.UmlauteErsetzen, umlaute);
        // The chosen rules must also arrive in the configuration as text: the scheme in field 12,
        // the umlauts as "1" or "0" in field 13.
        QCOMPARE(m.Konfiguration[12], QString::number(schema));
        QCOMPARE(m.Konfiguration[13], umlaute ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmImportUserText"))->isVisible());
    }
};

// Creates the QApplication the windows need and runs the slots. The moc file is included
// afterwards because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstImportstart)
#include "tst_importstart.moc"
