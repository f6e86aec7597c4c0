// Templates, neutralising, the window state of the last closing and the
// Office 365 defaults of the single-user window, driven through its buttons.
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "frmuser_schule.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Line end of the template, state and configuration files, and of the paths listed in the
// neutralising message.
const QString CRLF = QStringLiteral("\r\n");
// Expected both when the role's template is missing and when the file dialog is cancelled.
const QString KeineVorlage =
    QStringLiteral("Konfigurationsdatei noch nicht vorhanden!\r\nBitte erst erfassen und speichern");

// A template in the window-state format, as an older version may have saved it
// (with the start password in it).
QStringList vorlageZeilen(const QString& home)
{
    // The personal entries are filled so that their clearing can be seen, and unterstufe.cmd
    // differs from the window's own schueler.cmd, which tells whether a load took place. In the
    // list line [#] stands before each entry, so two groups are read from it. Only the home path
    // varies between the tests.
    return {QStringLiteral("sevTextbox;txtNachname;Schulz"),
            QStringLiteral("sevTextbox;txtVorname;Mia"),
            QStringLiteral("sevTextbox;txtLoginname;mia.schulz"),
            QStringLiteral("sevTextbox;txtGeboren;03.04.2013"),
            QStringLiteral("sevTextbox;txtKlasse;5b"),
            QStringLiteral("sevTextbox;txtPasswort;Sommer2026"),
            QStringLiteral("sevTextbox;txtHome;") + home,
            QStringLiteral("sevTextbox;txtLoginskript;unterstufe.cmd"),
            QStringLiteral("CheckBox;chkV4;1"),
            QStringLiteral("ListBox;lstExportGruppen;[#]Schueler[#]Klasse5b")};
}

} // namespace

// Tries out loading, saving, the Office 365 defaults and closing by clicking the window's buttons,
// then compares fields, messages and written files. Messages and file dialogs take their answers
// from lists queued before the click; without a queued answer the message script accepts. Loading
// drops personal entries, saving replaces class and login as plain text, and closing replaces them
// only as whole path parts, so the same input can give different results in the last two. Fixture,
// dialog script and window are made anew for a test.
class TstFrmUserVorlagen : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    // Answers file dialogs: antworten holds the paths to hand back in order, an empty one meaning
    // cancelled, and titel records the title of each dialog opened.
    std::unique_ptr<DateiDialogSkript> m_dialoge;
    frmUser* f = nullptr;

    // A reference to the script's own list, so that clear() really restarts the count between two
    // steps of a test.
    QList<MeldungsSkript::Gezeigt>& gezeigt() { return m_s->meldungen.gezeigt; }

    void vorlageSchreiben(const QString& relativ, const QStringList& zeilen)
    {
        m_s->ordner.schreiben(relativ, AnsiKodieren(zeilen.join(CRLF) + CRLF));
    }

    QStringList dateiZeilen(const QString& relativ) const
    {
        QString text = AnsiDekodieren(m_s->ordner.lesen(relativ));
        // Without cutting the final line end, split() would return an extra empty line: a, CRLF,
        // b, CRLF would give three entries instead of two, and the count of 150 configuration
        // lines would be off.
        if (text.endsWith(CRLF))
            text.chop(2);
        return text.split(CRLF);
    }

    // The window's fields for the neutralising examples.
    void pfadeSetzen(const QString& klasse, const QString& login, const QString& home)
    {
        // Only class, login and home vary. The remaining paths stay fixed on 7a and max7a, so a
        // test with another class can show that text which does not match is left alone.
        f->txtKlasse->setText(klasse);
        f->txtLoginname->setText(login);
        f->txtHome->setText(home);
        f->txtProfil->setText(QStringLiteral("\\\\srv\\profile\\7a\\max7a"));
        f->txtContainer->setText(QStringLiteral("LDAP://OU=7a,OU=Schueler,") + m_s->dn);
        f->txtTSHomePfad->setText(QStringLiteral("\\\\ts\\homes\\7a\\max7a"));
        f->txtTSProfilPfad->setText(QStringLiteral("\\\\ts\\profile\\7a\\max7a"));
        // Emptied first so that the list holds exactly these two groups, whatever the window
        // loaded on opening.
        f->lstExportGruppen->clear();
        f->lstExportGruppen->addItems({QStringLiteral("Schueler"), QStringLiteral("Klasse7a")});
    }

private slots:
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        // Points the secrets into the folder of this fixture before the configuration is written
        // and the window opened, so that both steps already run with this file.
        GeheimnisDateiSetzen(m_s->ordner.datei(QStringLiteral("geheim/geheim.ini")));
        m_s->konfigurationSchreiben(m_s->konfiguration());
        m_dialoge = std::make_unique<DateiDialogSkript>();
        f = &Form<frmUser>();
        QVERIFY(gezeigt().isEmpty());
    }

    void cleanup()
    {
        f = nullptr;
        m_dialoge.reset();
        m_s.reset();
        // This setting lives outside the fixture, so it is taken back here; otherwise it would go
        // on naming a file in the folder of a finished test.
        GeheimnisDateiSetzen(QString());
    }

    void knoepfeBereit()
    {
        for (QPushButton* k : {f->cmdNEU, f->cmdOeffnen, f->cmdSpeichern, f->cmdSaveSettings})
            QVERIFY2(k->isEnabled(), qPrintable(k->objectName()));
    }

    // ------------------------------------------------------------ loading

    void neuNein()
    {
        // The template exists, so unchanged fields prove that No stopped the loading and not a
        // missing file.
        vorlageSchreiben(QStringLiteral("Vorlagen/Schueler.vorlage"),
                         vorlageZeilen(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%")));
        f->txtVorname->setText(QStringLiteral("Jonas"));
        m_s->meldungen.antworten = {MB::AntwortNo};
        f->cmdNEU->click();
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(gezeigt().at(0).text, QStringLiteral("Mit neuem SCHÜLER beginnen?"));
        QCOMPARE(gezeigt().at(0).stil, 36);
        QCOMPARE(gezeigt().at(0).titel, QStringLiteral("Vorlage öffnen und neuen Schüler erfassen"));
        QCOMPARE(f->txtVorname->text(), QStringLiteral("Jonas"));
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("schueler.cmd"));
    }

    void neuLehrerOhneVorlage()
    {
        // The pupil's template exists; the teacher's is asked for.
        vorlageSchreiben(QStringLiteral("Vorlagen/Schueler.vorlage"),
                         vorlageZeilen(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%")));
        // Sets the role without loading its template; a click would report the missing file at
        // once, and there would be three messages instead of two.
        OptionSetzen(f->optLehrer, true);
        f->txtVorname->setText(QStringLiteral("Sabine"));
        f->cmdNEU->click();
        QCOMPARE(gezeigt().size(), 2);
        QCOMPARE(gezeigt().at(0).text, QStringLiteral("Mit neuem LEHRER beginnen?"));
        // The title speaks of a Schüler for both roles; only the question names the chosen one.
        QCOMPARE(gezeigt().at(0).titel, QStringLiteral("Vorlage öffnen und neuen Schüler erfassen"));
        QCOMPARE(gezeigt().at(1).text, KeineVorlage);
        QCOMPARE(gezeigt().at(1).stil, 64);
        QCOMPARE(gezeigt().at(1).titel, QStringLiteral("Vorlage noch nicht vorhanden"));
        QCOMPARE(f->txtVorname->text(), QStringLiteral("Sabine"));
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("schueler.cmd"));
        QVERIFY(f->Titel() != QStringLiteral("Konfiguration erfolgreich geladen!"));
    }

    // The class from the template survives only if the home path lacks %Klasse%. With the
    // placeholder in the path the field gets %Klasse%, otherwise it keeps 5b. The spelling must
    // match exactly, so %klasse% counts as absent. NEU and the file dialog have to agree on this.
    void laden_data()
    {
        QTest::addColumn<bool>("oeffnen");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("klasse");
        QTest::newRow("NEU, Klasse im Homepfad") << false << QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%")
                                                 << QStringLiteral("%Klasse%");
        QTest::newRow("NEU, ohne Klasse im Homepfad")
            << false << QStringLiteral("\\\\DC01\\Homes\\%Username%") << QStringLiteral("5b");
        QTest::newRow("NEU, Klasse anders geschrieben")
            << false << QStringLiteral("\\\\DC01\\Homes\\%klasse%\\%Username%") << QStringLiteral("5b");
        QTest::newRow("Vorlage laden, Klasse im Homepfad")
            << true << QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%") << QStringLiteral("%Klasse%");
        QTest::newRow("Vorlage laden, ohne Klasse im Homepfad")
            << true << QStringLiteral("\\\\DC01\\Homes\\%Username%") << QStringLiteral("5b");
    }

    void laden()
    {
        QFETCH(bool, oeffnen);
        QFETCH(QString, home);
        QFETCH(QString, klasse);
        // NEU finds its file by the role, here Schueler.vorlage; the other way opens whichever
        // file the dialog returns, so a different name is used.
        const QString relativ =
            oeffnen ? QStringLiteral("Vorlagen/Unterstufe.vorlage") : QStringLiteral("Vorlagen/Schueler.vorlage");
        vorlageSchreiben(relativ, vorlageZeilen(home));
        // Differs from the Sommer2026 in the template, so the last check shows that the password
        // line was skipped on loading.
        f->txtPasswort->setText(QStringLiteral("Start!2026"));
        m_dialoge->antworten = {m_s->ordner.datei(relativ)};
        (oeffnen ? f->cmdOeffnen : f->cmdNEU)->click();

        QCOMPARE(gezeigt().size(), 1);
        if (oeffnen) {
            QCOMPARE(gezeigt().at(0).text, QStringLiteral("Soll die eine andere (eigene) Vorlage geöffnet werden?"));
            QCOMPARE(gezeigt().at(0).stil, 36);
            QCOMPARE(gezeigt().at(0).titel, QStringLiteral("Vorlage mit Pfaden öffnen"));
            QCOMPARE(m_dialoge->titel, QStringList{QStringLiteral("Konfigurationsdatei laden")});
        }
        // Success is reported in the title only; the single message is the question.
        QCOMPARE(f->Titel(), QStringLiteral("Konfiguration erfolgreich geladen!"));
        for (QLineEdit* feld : {f->txtNachname, f->txtVorname, f->txtLoginname, f->txtGeboren})
            QVERIFY2(feld->text().isEmpty(), qPrintable(feld->objectName()));
        QCOMPARE(f->txtKlasse->text(), klasse);
        QCOMPARE(f->txtHome->text(), home);
        // Everything else of the template, but never its start password.
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("unterstufe.cmd"));
        QVERIFY(f->chkV4->isChecked());
        QCOMPARE(Eintraege(f->lstExportGruppen), (QStringList{QStringLiteral("Schueler"), QStringLiteral("Klasse5b")}));
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("Start!2026"));
    }

    void oeffnenNein()
    {
        m_s->meldungen.antworten = {MB::AntwortNo};
        f->cmdOeffnen->click();
        QCOMPARE(gezeigt().size(), 1);
        // titel records the dialogs that were opened, so an empty list means that No ended it
        // before any file choice.
        QVERIFY(m_dialoge->titel.isEmpty());
    }

    void oeffnenAbgebrochenNachFruehererWahl()
    {
        const QString relativ = QStringLiteral("Vorlagen/Oberstufe.vorlage");
        vorlageSchreiben(relativ, vorlageZeilen(QStringLiteral("\\\\DC01\\Homes\\%Username%")));
        // The first dialog picks a file, the second is cancelled. An empty answer must not fall
        // back on the path chosen before.
        m_dialoge->antworten = {m_s->ordner.datei(relativ), QString()};
        f->cmdOeffnen->click();
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("unterstufe.cmd"));
        // Changed after the first load, so a second load of the old file would show by putting
        // unterstufe.cmd back.
        f->txtLoginskript->setText(QStringLiteral("oberstufe.cmd"));
        f->txtVorname->setText(QStringLiteral("Lena"));
        gezeigt().clear();

        f->cmdOeffnen->click();
        QCOMPARE(m_dialoge->titel.size(), 2);
        QCOMPARE(gezeigt().size(), 2);
        QCOMPARE(gezeigt().at(1).text, KeineVorlage);
        QCOMPARE(gezeigt().at(1).stil, 64);
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("oberstufe.cmd"));
        QCOMPARE(f->txtVorname->text(), QStringLiteral("Lena"));
    }

    // ------------------------------------------------------------ saving

    void speichernNeutralisiertBeispiel()
    {
        // Saving replaces the class first and wherever it occurs: \\srv\homes\7a\max7a becomes
        // \\srv\homes\%Klasse%\max%Klasse%. The login max7a is then no longer found, so %Username%
        // does not appear.
        pfadeSetzen(QStringLiteral("7a"), QStringLiteral("max7a"), QStringLiteral("\\\\srv\\homes\\7a\\max7a"));
        f->txtPasswort->setText(QStringLiteral("Start!2026"));
        f->cmdSpeichern->click();

        const QString home = QStringLiteral("\\\\srv\\homes\\%Klasse%\\max%Klasse%");
        const QString profil = QStringLiteral("\\\\srv\\profile\\%Klasse%\\max%Klasse%");
        const QString container = QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,") + m_s->dn;
        QCOMPARE(f->txtHome->text(), home);
        QCOMPARE(f->txtProfil->text(), profil);
        QCOMPARE(f->txtContainer->text(), container);
        QCOMPARE(f->txtTSHomePfad->text(), QStringLiteral("\\\\ts\\homes\\%Klasse%\\max%Klasse%"));
        QCOMPARE(f->txtTSProfilPfad->text(), QStringLiteral("\\\\ts\\profile\\%Klasse%\\max%Klasse%"));
        // Groups are neutralised as well: Klasse7a contains the class and becomes Klasse%Klasse%,
        // Schueler does not and stays.
        QCOMPARE(Eintraege(f->lstExportGruppen),
                 (QStringList{QStringLiteral("Schueler"), QStringLiteral("Klasse%Klasse%")}));

        // In order: the question about neutralising, its result, the question about the role, and
        // the success message.
        QCOMPARE(gezeigt().size(), 4);
        QCOMPARE(gezeigt().at(0).text, QStringLiteral("Sollen die Pfade mit %Username% etc. neutralisiert werden?"));
        QCOMPARE(gezeigt().at(0).stil, 35);
        QCOMPARE(gezeigt().at(0).titel, QStringLiteral("Vor Speicherung verallgemeinern"));
        // Home, profile and container are listed here; the two TS paths are changed too but not
        // mentioned.
        QCOMPARE(gezeigt().at(1).text, QStringLiteral("Pfade wurden neutralisiert!\r\n\r\n") + home + CRLF + profil +
                                           CRLF + container);
        QCOMPARE(gezeigt().at(1).stil, 0);
        QCOMPARE(gezeigt().at(1).titel, QString());
        QCOMPARE(gezeigt().at(2).text, QStringLiteral("Soll diese Vorlage für SCHÜLER gespeichert werden?"));
        QCOMPARE(gezeigt().at(2).stil, 35);
        QCOMPARE(gezeigt().at(2).titel, QStringLiteral("Vorlage Schüler speichern"));
        QCOMPARE(gezeigt().at(3).text, QStringLiteral("Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(gezeigt().at(3).stil, 0);

        const QStringList datei = dateiZeilen(QStringLiteral("Vorlagen/Schueler.vorlage"));
        QVERIFY(datei.contains(QStringLiteral("sevTextbox;txtHome;") + home));
        QVERIFY(datei.contains(QStringLiteral("ListBox;lstExportGruppen;[#]Schueler[#]Klasse%Klasse%")));
        QVERIFY(datei.contains(QStringLiteral("OptionButton;optSchüler;True")));
        const QString alles = datei.join(CRLF);
        // Neither the key nor the value may reach the file, so that a password filed under some
        // other name would be caught as well.
        QVERIFY(!alles.contains(QStringLiteral("txtPasswort")));
        QVERIFY(!alles.contains(QStringLiteral("Start!2026")));
    }

    void neutralisierenSpeichern_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("container");
        const QString c7a = QStringLiteral("LDAP://OU=7a,OU=Schueler,");
        // With no class to replace, the login is still intact and matches: max7a becomes
        // %Username%, while the folder 7a and the container stay.
        QTest::newRow("leere Klasse") << QString() << QStringLiteral("max7a")
                                      << QStringLiteral("\\\\srv\\homes\\7a\\max7a")
                                      << QStringLiteral("\\\\srv\\homes\\7a\\%Username%") << c7a;
        // The class field already holds the placeholder, so there is no 7a to look for and the
        // container keeps its OU=7a; the login is replaced as usual.
        QTest::newRow("Klasse ist der Platzhalter")
            << QStringLiteral("%Klasse%") << QStringLiteral("max7a")
            << QStringLiteral("\\\\srv\\homes\\%Klasse%\\max7a") << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Username%")
            << c7a;
        // The comparison respects case: 7A is not found in 7a, and the empty login replaces
        // nothing, so the path comes out unchanged.
        QTest::newRow("Klasse nur anders geschrieben")
            << QStringLiteral("7A") << QString() << QStringLiteral("\\\\srv\\homes\\7a\\max7a")
            << QStringLiteral("\\\\srv\\homes\\7a\\max7a") << c7a;
        // Class and login are trimmed before the search; with their blanks neither would be found
        // in a path.
        QTest::newRow("Blanks um Klasse und Login")
            << QStringLiteral(" 7a ") << QStringLiteral(" max7a ") << QStringLiteral("\\\\srv\\homes\\7a\\max7a")
            << QStringLiteral("\\\\srv\\homes\\%Klasse%\\max%Klasse%") << QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,");
    }

    void neutralisierenSpeichern()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, login);
        QFETCH(QString, home);
        QFETCH(QString, erwartet);
        QFETCH(QString, container);
        pfadeSetzen(klasse, login, home);
        // Yes to neutralising, Cancel at the role question: nothing is written.
        m_s->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortCancel};
        f->cmdSpeichern->click();
        // Cancelling comes after the neutralising, so the window keeps the changed paths although
        // no file is written.
        QCOMPARE(f->txtHome->text(), erwartet);
        QCOMPARE(f->txtContainer->text(), container + m_s->dn);
        QCOMPARE(gezeigt().size(), 3);
        QVERIFY(gezeigt().at(1).text.startsWith(QStringLiteral("Pfade wurden neutralisiert!\r\n\r\n") + erwartet));
        // The folder may be missing or present but empty; both mean that nothing was saved.
        QVERIFY(!QDir(m_s->ordner.datei(QStringLiteral("Vorlagen"))).exists() ||
                QDir(m_s->ordner.datei(QStringLiteral("Vorlagen"))).isEmpty());
    }

    void speichernOhneNeutralisieren()
    {
        pfadeSetzen(QStringLiteral("7a"), QStringLiteral("max7a"), QStringLiteral("\\\\srv\\homes\\7a\\max7a"));
        OptionSetzen(f->optLehrer, true);
        // No to neutralising skips the message with the result, leaving three messages; the second
        // answer confirms the role.
        m_s->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        f->cmdSpeichern->click();
        QCOMPARE(gezeigt().size(), 3);
        QCOMPARE(gezeigt().at(1).text, QStringLiteral("Soll diese Vorlage für LEHRER gespeichert werden?"));
        QCOMPARE(gezeigt().at(1).titel, QStringLiteral("Vorlage Lehrer speichern"));
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\srv\\homes\\7a\\max7a"));
        QVERIFY(dateiZeilen(QStringLiteral("Vorlagen/Lehrer.vorlage"))
                    .contains(QStringLiteral("sevTextbox;txtHome;\\\\srv\\homes\\7a\\max7a")));
    }

    // No to the role question leads to a file dialog. The ending .vorlage is added when it is
    // missing and not doubled when it is there.
    void speichernUnterNamen_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("datei");
        QTest::newRow("abgebrochen") << QString() << QString();
        QTest::newRow("ohne Endung") << QStringLiteral("Vorlagen/Kollegium") << QStringLiteral("Vorlagen/Kollegium.vorlage");
        QTest::newRow("mit Endung") << QStringLiteral("Vorlagen/AG.vorlage") << QStringLiteral("Vorlagen/AG.vorlage");
    }

    void speichernUnterNamen()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, datei);
        // An empty answer must stay empty to count as cancelled; passing it through datei() could
        // turn it into a path in the test folder.
        m_dialoge->antworten = {antwort.isEmpty() ? antwort : m_s->ordner.datei(antwort)};
        m_s->meldungen.antworten = {MB::AntwortNo, MB::AntwortNo};
        f->cmdSpeichern->click();
        QCOMPARE(m_dialoge->titel, QStringList{QStringLiteral("User-Einstellungen speichern unter")});
        if (datei.isEmpty()) {
            // No file and no further message.
            QCOMPARE(gezeigt().size(), 2);
            QVERIFY(!QFileInfo::exists(m_s->ordner.datei(QStringLiteral("Vorlagen/Schueler.vorlage"))));
            return;
        }
        QCOMPARE(gezeigt().size(), 3);
        QCOMPARE(gezeigt().at(2).text, QStringLiteral("Konfiguration erfolgreich gespeichert!"));
        QVERIFY(dateiZeilen(datei).contains(QStringLiteral("sevTextbox;txtLoginskript;schueler.cmd")));
    }

    void ueberschreiben_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Ja") << int(MB::AntwortYes);
    }

    void ueberschreiben()
    {
        QFETCH(int, antwort);
        const QString relativ = QStringLiteral("Vorlagen/Schueler.vorlage");
        // One line with alt.cmd: after No the file must still equal it exactly, after Yes it holds
        // the window's schueler.cmd.
        vorlageSchreiben(relativ, {QStringLiteral("sevTextbox;txtLoginskript;alt.cmd")});
        m_s->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes, antwort};
        f->cmdSpeichern->click();
        QCOMPARE(gezeigt().at(2).text, QStringLiteral("Vorhandene Datei überschreiben"));
        QCOMPARE(gezeigt().at(2).stil, 52);
        QCOMPARE(gezeigt().at(2).titel, QStringLiteral("Datei überschreiben?"));
        const QStringList zeilen = dateiZeilen(relativ);
        if (antwort == MB::AntwortNo) {
            QCOMPARE(gezeigt().size(), 3);
            QCOMPARE(zeilen, QStringList{QStringLiteral("sevTextbox;txtLoginskript;alt.cmd")});
        } else {
            QCOMPARE(gezeigt().size(), 4);
            QVERIFY(zeilen.contains(QStringLiteral("sevTextbox;txtLoginskript;schueler.cmd")));
        }
    }

    void speichernUndLadenRundreise()
    {
        // A teacher's template saved and loaded again with NEU.
        OptionSetzen(f->optLehrer, true);
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\Lehrer\\%Username%"));
        f->txtLoginskript->setText(QStringLiteral("lehrer.cmd"));
        f->chkDiskquota->setChecked(false);
        f->lstExportGruppen->clear();
        f->lstExportGruppen->addItem(QStringLiteral("Lehrer"));
        m_s->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        f->cmdSpeichern->click();
        // From here the window is changed away from what was saved, so that script, quota and
        // groups can only match after NEU if they came from the file.
        f->txtLoginskript->setText(QStringLiteral("anders.cmd"));
        f->chkDiskquota->setChecked(true);
        f->lstExportGruppen->addItem(QStringLiteral("Schueler"));
        f->txtVorname->setText(QStringLiteral("Sabine"));
        gezeigt().clear();
        f->cmdNEU->click();
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(f->txtLoginskript->text(), QStringLiteral("lehrer.cmd"));
        QVERIFY(!f->chkDiskquota->isChecked());
        // Loading the unticked box also has to switch off the field that depends on it.
        QVERIFY(!f->txtKontingent->isEnabled());
        QCOMPARE(Eintraege(f->lstExportGruppen), QStringList{QStringLiteral("Lehrer")});
        QVERIFY(f->optLehrer->isChecked());
        QVERIFY(f->txtVorname->text().isEmpty());
    }

    // ------------------------------------------------------------ Office 365 defaults

    void office365Speichern()
    {
        // A list counted from 1 like Modul.Konfiguration, while file lines read back count from 0:
        // entry n is z.at(n - 1).
        const QStringList vorher = m_s->konfiguration();
        f->chkProxyaddress->setChecked(false);
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@realschule-nord.de"));
        f->txtTargetaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@rsnord.mail.onmicrosoft.com"));
        f->chkMail->setChecked(false);
        f->txtMailNickname->setText(QStringLiteral("%Loginname%"));
        f->txtMailaddress->setText(QStringLiteral("%Loginname%@realschule-nord.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@rsnord.onmicrosoft.com"));
        // Changed in memory only, to show that the other lines are written from memory and not
        // copied from the old file.
        Modul.Konfiguration[88] = QStringLiteral("im Speicher");
        // A registered window under this name must be gone after saving. Nothing here deletes it,
        // as the unloading is expected to.
        auto* dialog = new QWidget;
        FensterRegister::anmelden(dialog, QStringLiteral("frmFeldzuordnungSpeichern"));

        f->cmdSaveSettings->click();
        QCOMPARE(gezeigt().size(), 2);
        QCOMPARE(gezeigt().at(0).text,
                 QStringLiteral("Alle aktuellen Office 365 Einstellungen in die Default-Konfigurationsdatei "
                                "übernehmen?\r\n"));
        QCOMPARE(gezeigt().at(0).stil, 35);
        QCOMPARE(gezeigt().at(0).titel, QStringLiteral("Einstellungen als Default (Standard) speichern"));
        QCOMPARE(gezeigt().at(1).text, QStringLiteral("Default-Konfiguration erfolgreich gespeichert!"));
        QCOMPARE(gezeigt().at(1).stil, 64);
        QCOMPARE(gezeigt().at(1).titel, QStringLiteral("Fertig"));

        const QStringList z = dateiZeilen(QStringLiteral("Config/default.cfg"));
        QCOMPARE(z.size(), 150);
        QVERIFY(z.at(0).startsWith(KonfigKopf::Gespeichert));
        // The header line is renewed in memory as well as in the file.
        QCOMPARE(z.at(0), Modul.Konfiguration[1]);
        // Five pairs of tick and text, for proxy address, target address, nickname, mail address
        // and UPN. The two zeros come from chkProxyaddress and chkMail, unticked above.
        const QStringList office = {QStringLiteral("0"),
                                    QStringLiteral("SMTP:%givenName%.%sn%@realschule-nord.de"),
                                    QStringLiteral("1"),
                                    QStringLiteral("SMTP:%givenName%.%sn%@rsnord.mail.onmicrosoft.com"),
                                    QStringLiteral("1"),
                                    QStringLiteral("%Loginname%"),
                                    QStringLiteral("0"),
                                    QStringLiteral("%Loginname%@realschule-nord.de"),
                                    QStringLiteral("1"),
                                    QStringLiteral("%Loginname%@rsnord.onmicrosoft.com")};
        // Entries 121 to 130 stand at positions 120 to 129.
        QCOMPARE(z.mid(120, 10), office);
        for (int n = 121; n <= 130; ++n)
            QCOMPARE(Modul.Konfiguration[n], office.at(n - 121));
        // Every other line is the entry in memory.
        QCOMPARE(z.at(87), QStringLiteral("im Speicher"));
        for (int n : {23, 26, 50, 69, 131})
            QCOMPARE(z.at(n - 1), vorher.at(n));
        // The field-assignment dialog is unloaded.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmFeldzuordnungSpeichern")));
    }

    // Both ways of declining must leave the file byte for byte as it was and the entry in memory
    // at the configured address.
    void office365Abgelehnt_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Abbrechen") << int(MB::AntwortCancel);
    }

    void office365Abgelehnt()
    {
        QFETCH(int, antwort);
        const QByteArray vorher = m_s->ordner.lesen(QStringLiteral("Config/default.cfg"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@anders.de"));
        m_s->meldungen.antworten = {antwort};
        f->cmdSaveSettings->click();
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(m_s->ordner.lesen(QStringLiteral("Config/default.cfg")), vorher);
        QCOMPARE(Modul.Konfiguration[130], QStringLiteral("%Loginname%@gymnasium-am-see.de"));
    }

    void office365NichtSchreibbar()
    {
        const QByteArray vorher = m_s->ordner.lesen(QStringLiteral("Config/default.cfg"));
        // Makes sure there is real content to lose, so that comparing afterwards is not a match of
        // two empty reads.
        QVERIFY(vorher.size() > 200);
        f->txtUPN->setText(QStringLiteral("%Loginname%@anders.de"));
        // No file can be opened any more (this stops root too, whom rights do not).
        rlimit alt{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &alt), 0);
        // dup() returns the lowest free descriptor number. Everything below it is in use, so with
        // that number as limit no further descriptor can be had: if 0 to 11 are open, it returns
        // 12, and a limit of 12 allows only 0 to 11.
        const int frei = ::dup(0);
        QVERIFY(frei > 0);
        ::close(frei);
        rlimit knapp = alt;
        // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
        // without special rights.
        knapp.rlim_cur = rlim_t(frei);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &knapp), 0);
        f->cmdSaveSettings->click();
        // Restored before the next check, because reading the file back needs a descriptor and a
        // failing check leaves the function at once.
        setrlimit(RLIMIT_NOFILE, &alt);

        QCOMPARE(m_s->ordner.lesen(QStringLiteral("Config/default.cfg")), vorher);
        QCOMPARE(gezeigt().size(), 2);
        QCOMPARE(gezeigt().at(1).text, QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
        QCOMPARE(gezeigt().at(1).stil, 0);
        QCOMPARE(gezeigt().at(1).titel, QString());
        // The running program keeps the new values.
        QCOMPARE(Modul.Konfiguration[130], QStringLiteral("%Loginname%@anders.de"));
        // Just one file may be left, so a failed attempt must not leave a temporary file beside
        // default.cfg.
        QVERIFY(QDir(m_s->ordner.datei(QStringLiteral("Config"))).entryList(QDir::Files).size() == 1);
    }

    // ------------------------------------------------------------ closing

    void schliessen_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("tsHome");
        const QString beispiel = QStringLiteral("\\\\srv\\homes\\7a\\max7a");
        // Path parts are compared as a whole: 7a becomes %Klasse% and max7a becomes %Username%.
        // Saving a template turns the same path into one ending in max%Klasse%.
        QTest::newRow("Beenden, Beispiel") << false << QStringLiteral("7a") << QStringLiteral("max7a") << beispiel
                                           << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Username%")
                                           << QStringLiteral("\\\\ts\\homes\\%Klasse%\\%Username%");
        QTest::newRow("Schließfeld, Beispiel") << true << QStringLiteral("7a") << QStringLiteral("max7a") << beispiel
                                               << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Username%")
                                               << QStringLiteral("\\\\ts\\homes\\%Klasse%\\%Username%");
        // Whole path parts only: the login part that contains the class stays.
        QTest::newRow("ohne Login") << false << QStringLiteral("7a") << QString() << beispiel
                                    << QStringLiteral("\\\\srv\\homes\\%Klasse%\\max7a")
                                    << QStringLiteral("\\\\ts\\homes\\%Klasse%\\max7a");
        // A one-letter class: the domain in the container and the base folders stay.
        QTest::newRow("Klasse e") << false << QStringLiteral("e") << QStringLiteral("maxe")
                                  << QStringLiteral("\\\\srv\\homes\\e\\maxe")
                                  << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Username%")
                                  << QStringLiteral("\\\\ts\\homes\\7a\\max7a");
        // An empty class matches no part, so 7a stays while the login is still replaced.
        QTest::newRow("leere Klasse") << false << QString() << QStringLiteral("max7a") << beispiel
                                      << QStringLiteral("\\\\srv\\homes\\7a\\%Username%")
                                      << QStringLiteral("\\\\ts\\homes\\7a\\%Username%");
        QTest::newRow("Klasse nur anders geschrieben")
            << false << QStringLiteral("7A") << QString() << beispiel << beispiel
            << QStringLiteral("\\\\ts\\homes\\7a\\max7a");
    }

    void schliessen()
    {
        QFETCH(bool, schliessfeld);
        QFETCH(QString, klasse);
        QFETCH(QString, login);
        QFETCH(QString, home);
        QFETCH(QString, erwartet);
        QFETCH(QString, tsHome);
        // The main window, hidden behind; the fixture unloads it.
        auto* haupt = new QWidget;
        FensterRegister::anmelden(haupt, QStringLiteral("frmMain"));
        pfadeSetzen(klasse, login, home);
        f->txtPasswort->setText(QStringLiteral("Start!2026"));
        f->show();
        // The close box and the button have to end alike: state saved, window unloaded, main
        // window shown again.
        if (schliessfeld)
            f->close();
        else
            f->cmdBack->click();

        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUser")));
        QVERIFY(haupt->isVisible());
        QVERIFY(gezeigt().isEmpty());
        const QStringList z = dateiZeilen(QStringLiteral("Config/Forms/frmUser.dat"));
        QVERIFY(z.contains(QStringLiteral("sevTextbox;txtHome;") + erwartet));
        QVERIFY(z.contains(QStringLiteral("sevTextbox;txtTSHomePfad;") + tsHome));
        // Of the classes tried here only 7a equals the OU name, so only then is the placeholder
        // expected.
        const QString container = QStringLiteral("LDAP://OU=") +
                                  (klasse == u"7a" ? QStringLiteral("%Klasse%") : QStringLiteral("7a")) +
                                  QStringLiteral(",OU=Schueler,") + m_s->dn;
        // Searched by name and checked at its end, which leaves the control type at the start of
        // the line open.
        const QStringList containerzeile = z.filter(QStringLiteral(";txtContainer;"));
        QCOMPARE(containerzeile.size(), 1);
        QVERIFY2(containerzeile.first().endsWith(QStringLiteral(";txtContainer;") + container),
                 qPrintable(containerzeile.first()));
        // The chosen groups are not neutralised on closing.
        QVERIFY(z.contains(QStringLiteral("ListBox;lstExportGruppen;[#]Schueler[#]Klasse7a")));
        const QString alles = z.join(CRLF);
        QVERIFY(!alles.contains(QStringLiteral("txtPasswort")));
        QVERIFY(!alles.contains(QStringLiteral("Start!2026")));
    }

    void schliessenUndWiederOeffnen()
    {
        // The next opening starts from the state of the last closing.
        // (a path below the settings' home base, which the opening keeps)
        pfadeSetzen(QStringLiteral("7a"), QStringLiteral("max7a"), QStringLiteral("\\\\DC01\\Homes\\7a\\max7a"));
        f->cmdBack->click();
        // A deletion posted with deleteLater() is not carried out by itself inside a test
        // function. Running it now ensures that Form<frmUser>() builds a new window, which reads
        // the saved state, instead of meeting the closed one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = &Form<frmUser>();
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%"));
        QCOMPARE(f->txtContainer->text(), QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,") + m_s->dn);
        // The login is not carried over into the next opening, although the path still has its
        // placeholder.
        QVERIFY(f->txtLoginname->text().isEmpty());
    }
};

QTEST_MAIN(TstFrmUserVorlagen)
#include "tst_frmuser_vorlagen.moc"
