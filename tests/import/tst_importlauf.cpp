// The user import run behind cmdStart: its questions, the run log and the
// import log, one account per row with the three policies for existing
// accounts, refused rows, the error question, the totals, and the login
// names settled before the loop.
#include "hlp_importlauf.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "app/protokollrollen.h"
#include "core/state.h"
#include "directory/suche.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "support/abbruchdruck.h"
#include "support/schlussmeldung.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Basis is the search root of userAnzahl() and the parent of Schueler. init() builds the OU from
// the relative name "OU=Schueler" below Basis, so changing one of the two strings means changing
// the other and that relative name as well.
const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");
const QString CrLf = QStringLiteral("\r\n");

// File columns: 1 login, 2 surname, 3 first name, 4 class, 5 birth date, 6 OU.
QStringList zeile(const QString& login, const QString& klasse = QStringLiteral("5a"), const QString& ou = {})
{
    // The surname is derived from the login, so a test can read an account's "sn" and tell which
    // row it came from: zeile("tom1") gives "Nach_tom1" even if the account ends up as tom2. The
    // list order must match the file column numbers used in tabelle(), which count from 1.
    return {login,  QStringLiteral("Nach_") + login, QStringLiteral("Vor"),
            klasse, QStringLiteral("01.02.2012"),    ou};
}

// The lines of a log without their time stamps.
QStringList logTexte(const QString& pfad)
{
    QFile f(pfad);
    // An unreadable log gives an empty list. A check that a line is absent would then pass without
    // proof, so pair such a check with one for a line that must be there.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    // Anchored at the line start, so a date further inside a line stays. A stamp looks like
    // "2024_03_05__07:08:09 - ". The expression is static, so it is compiled once for the calls of
    // the whole test program.
    static const QRegularExpression stempel(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d__\\d\\d:\\d\\d:\\d\\d - "));
    for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
        // This drops raw empty lines, such as the last piece after the final line break. A line
        // made of a stamp and nothing else is not empty here: its text becomes "" below and stays
        // in the list, which is how the tests find the blank line before the footer.
        if (z.isEmpty())
            continue;
        const auto m = stempel.match(z);
        // A line without a stamp is kept and marked, so a test has to say which of the two kinds
        // it expects. The notices written before the loop, for instance, are compared with "<ohne
        // Stempel>" in front.
        texte << (m.hasMatch() ? z.mid(m.capturedLength()) : QStringLiteral("<ohne Stempel>") + z);
    }
    return texte;
}

QString sam(const QString& dn)
{
    // A DN that cannot be bound gives an empty string instead of a failure. The tests use that as
    // the check for "no such account": they compare the result with QString().
    AdsObjekt o = AdsBinden(LdapPfad(dn));
    return o.gueltig() ? o.Get(QStringLiteral("sAMAccountName")).toString() : QString();
}

int userAnzahl()
{
    // The query string has the four parts of the LDAP dialect: base, filter, attributes, scope.
    // The scope is the subtree of Basis, so accounts in CN=Users count along with those in the
    // pupils' OU and its class OUs.
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + Basis +
                                    QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
    return int(e.datensaetze.size());
}

// The embedded directory with a step just before the add of one object (the
// import has checked the login by then); the step runs once.
class AdsVorDemAnlegen : public AdsEingebettet {
public:
    // DN of the object whose add triggers the step. Set it before the backend is handed over,
    // because ownership moves away with AdsBackendSetzen().
    QString dn;
    // The step to run. It is empty again once it has run, so a second add of the same DN goes
    // straight through.
    std::function<void()> vorher;
    AdsFehler anlegen(const QString& s, const QString& d, const AdsAttributliste& a) override
    {
        // Both DNs are compared by their AdsDnSchluessel() value, not by raw spelling. The
        // exchange empties the member before the call: a step that itself adds an object under
        // this DN would otherwise enter here again and call itself without end. The function taken
        // out lives as a temporary until the call returns.
        if (vorher && AdsDnSchluessel(d) == AdsDnSchluessel(dn))
            std::exchange(vorher, {})();
        // The add is passed on whatever the step did. If the step has put an object under the same
        // DN, the import's own add meets it here, and the run has to cope with the outcome.
        return AdsEingebettet::anlegen(s, d, a);
    }
};

} // namespace

class TstImportlauf : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Files the run asked to have shown, recorded by the hook that init() installs in place of a
    // real viewer.
    QStringList m_angezeigt;
    // Number of users at the end of init(). Accounts that a test makes itself before the run are
    // not in it, so they count in neueUser(): with a prepared tom and an imported anna the
    // expected value is 2, not 1.
    int m_basisUser = 0;

    // Accounts made since the test began (the domain's own ones left out).
    int neueUser() const { return userAnzahl() - m_basisUser; }

    MeldungsSkript& meldungen() { return m_dom->meldungen; }
    // Fixed to the name that init() writes into the log field. A run that finds this file already
    // written takes another name, so a test with several runs must build the paths itself, as
    // mehrereLaeufe() does.
    QString runLog() const { return m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import.log")); }

    // The import table; file columns as zeile() gives them.
    void tabelle(const QList<QStringList>& zeilen, const QList<bool>& haken = {})
    {
        // Each pair is {import field, file column}. Field 1 takes column 1 (login), 3 takes 2
        // (surname), 4 takes 3 (first name), 6 takes 4 (class), 5 takes 5 (birth date) and 7 takes
        // 6 (container). Field 2, the row's own password, stays unassigned here. An empty tick
        // list leaves the rows chosen: klassenlauf() passes none and expects 30 in the selection.
        ImportTabelleSetzen(zeilen, {{1, 1}, {3, 2}, {4, 3}, {6, 4}, {5, 5}, {7, 6}},
                            m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")), haken);
    }

    // The answers given here are for the boxes after the two opening questions (summary, start).
    // With the default, the closing message gets OK and the question about viewing the log has no
    // scripted answer; klassenlauf() expects that no file is shown then. A run with refused rows
    // needs its answers in the order in which the boxes appear.
    void starten(const QList<int>& weitere = {MB::AntwortOK}) { ImportStarten(meldungen(), weitere); }

    QStringList meldungstexte() const { return m_dom->meldungen.texte(); }

    // One list per row of the result window, in column order. The tests rely on the login being
    // first and the message last, so they use first() and last() instead of fixed indexes.
    QList<QStringList> ergebniszeilen() { return Form<frmProtokoll>().zeilenWerte(); }

    QStringList importlog() const
    {
        // The name of the import log is not fixed in the tests, so it is found by listing the
        // folder, which must hold one file. With none or several the returned text carries the
        // number, and a failing comparison shows it, for example "<0 Dateien>".
        const QDir d(m_dom->ordner.datei(QStringLiteral("Logs/Import")));
        const QStringList dateien = d.entryList(QDir::Files, QDir::Name);
        if (dateien.size() != 1)
            return {QStringLiteral("<%1 Dateien>").arg(dateien.size())};
        QFile f(d.filePath(dateien.first()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList z = QString::fromLatin1(f.readAll()).split(CrLf);
        // Removes the empty piece after the last line break. A log that exists but holds no
        // entries therefore gives an empty list, which keineGewaehlteZeile() expects.
        z.removeAll(QString());
        return z;
    }

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each of its data
    // rows, so no account, form setting or log is meant to carry over from one row to the next.
    void init()
    {
        // The domain comes first: the OU below is created in it, and the paths and the message
        // script used by the tests are its members.
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        Modul.Domaene = QStringLiteral("SCHULE");
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(LdapPfad(Schueler));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        // Home folder, profile, quota and password are switched off, so a plain run makes nothing
        // but accounts. That explains the empty columns in the result rows and the log line "KEIN
        // PASSWORT SETZEN" that several tests compare. A test that needs one of these switches it
        // on itself.
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);
        e.chkPasswort->setChecked(false);
        frmImportUserText& t = Form<frmImportUserText>();
        // With the clean-up options off, a login from the file reaches the import as written.
        // Tests of odd characters and of names over 20 characters depend on this, since the
        // options would change the name before it could be refused.
        t.chkLeerzeichen->setChecked(false);
        t.chkSonderzeichen->setChecked(false);
        t.chkUmlaute->setChecked(false);
        t.chk20Zeichen->setChecked(false);
        // Running number is the default policy for an existing account, so tests with another
        // expectation have to choose their radio button after this point.
        t.optLaufendeNummer->setChecked(true);
        m_angezeigt.clear();
        // Taken after the test domain is set up, so that the domain's own users are left out of
        // neueUser().
        m_basisUser = userAnzahl();
        // Replaces the viewer with a recorder that reports success, so no outside program opens
        // during a test. The lambda captures this test object; cleanup() resets the environment so
        // that the hook does not stay behind.
        BefehlsumgebungAktuell().dateiAnzeigen = [this](const QString& datei) {
            m_angezeigt << datei;
            return true;
        };
    }

    void cleanup()
    {
        // The order matters. Fault injection goes off first, so that no pending fault hits the
        // teardown. The windows are unloaded while the environment and the domain still exist, and
        // the domain goes last because it holds the message script and the folder. Qt Test calls
        // this after a failed test too, so tests need no teardown of their own on an early return.
        Fehlereinspeisung::aus();
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_dom.reset();
    }

    // 30 pupils of three classes into their class OUs, with the logs.
    void klassenlauf()
    {
        const QStringList klassen{QStringLiteral("5a"), QStringLiteral("5b"), QStringLiteral("6a")};
        // The class OUs are made beforehand because the run is to find them. A class without an OU
        // makes its row fail, as klasseMitSonderzeichen() shows with 8b.
        for (const QString& k : klassen)
            ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + k);
        QList<QStringList> zeilen;
        // The index i % 3 spreads the rows evenly, ten to a class, and starts at 1: schueler01
        // gets klassen.at(1), which is 5b, and schueler03 gets 5a. The same formula is used in the
        // checks below, so both places must change together. The number is padded to two digits.
        for (int i = 1; i <= 30; ++i)
            zeilen << zeile(QStringLiteral("schueler%1").arg(i, 2, 10, QLatin1Char('0')), klassen.at(i % 3));
        tabelle(zeilen);
        Modul.KlassenOUAnlegen = true;
        starten();

        for (int i = 1; i <= 30; ++i) {
            const QString login = QStringLiteral("schueler%1").arg(i, 2, 10, QLatin1Char('0'));
            // Binding by the full DN proves the class OU as well as the name, since an account
            // placed directly in the pupils' OU would not be found. ImportDaten counts from 0
            // while i counts from 1, hence i - 1.
            QCOMPARE(sam(QStringLiteral("CN=%1,OU=%2,%3").arg(login, klassen.at(i % 3), Schueler)), login);
            QCOMPARE(Modul.ImportDaten.at(i - 1).Login, login);
            QVERIFY(Modul.ImportDaten.at(i - 1).ADsPath.contains(QStringLiteral("OU=") + klassen.at(i % 3)));
        }
        const auto zeilenWerte = ergebniszeilen();
        QCOMPARE(zeilenWerte.size(), 30);
        // Password, profile and the two home columns are empty because init() switched those steps
        // off. The class is 5b, as 1 % 3 is 1.
        QCOMPARE(zeilenWerte.first(), (QStringList{"schueler01", "5b", "", "", "", "", "Nach_schueler01",
                                                   "Vor", "01.02.2012", "o.k. erfolgreich angelegt!"}));
        QCOMPARE(Form<frmProtokoll>().spaltenTitel(),
                 (QStringList{"Loginname", "Klasse/Gruppe", "Passwort", "Profildirectory", "Homedirectory",
                              "Homeshare", "Nachname", "Vorname", "Geboren", "Meldung"}));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("30 von 30 Datensätzen importiert"));
        QCOMPARE(Form<frmProtokoll>().lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));

        const QStringList il = importlog();
        QCOMPARE(il.size(), 30);
        QCOMPARE(il.first(), QStringLiteral("schueler01;;;"));

        // The boxes are compared by position, so an additional question anywhere in the run shifts
        // the later ones and fails here. The total of four also proves that a run without errors
        // asks nothing between the rows.
        const QStringList t = meldungstexte();
        QCOMPARE(t.at(0), QStringLiteral("Zusammenfassung der Einstellungen zeigen?"));
        QCOMPARE(t.at(1), QStringLiteral("30 Datensätze in Auswahl\r\nImport starten?"));
        QVERIFY2(t.at(2).startsWith(
                     QStringLiteral("Fertig!\r\n30 User erfolgreich bearbeitet!\r\n"
                                    "Angelegt: 30, aktualisiert: 0, übergangen: 0, fehlerhaft: 0\r\n"
                                    "Zeit: ")),
                 qPrintable(t.at(2)));
        QCOMPARE(t.at(3), QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"));
        QCOMPARE(t.size(), 4);
        // The result window's title: the message's lines apart, on one line.
        const QString titel = Form<frmProtokoll>().windowTitle();
        // The pattern is anchored at both ends, so it also proves that the line with the four
        // counts is left out of the title when there were no errors. In a run with errors the
        // title does carry the counts, see abgelehnteZeile().
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Fertig! 30 User erfolgreich bearbeitet! Zeit: \\d\\d:\\d\\d:\\d\\d$"))
                     .match(titel)
                     .hasMatch(),
                 qPrintable(titel));
        QVERIFY(Modul.AD_Geaendert);
        // A finished run clears the name of the import file. A start that is turned back before
        // the run keeps it, which keineZuordnung() checks.
        QVERIFY(Modul.Importdatei.isEmpty());
        QVERIFY(!Form<frmImportUserText>().isVisible());
        QVERIFY(m_angezeigt.isEmpty());

        // The run log: header, one line and a separator per row, footer.
        const QStringList log = logTexte(runLog());
        QCOMPARE(log.at(0), QStringLiteral("## START IMPORT ") + QString(64, u'#'));
        // "## START IMPORT " has 16 characters and 64 signs follow, which makes 80. The footer
        // line further down is longer: 15 characters and 73 signs, 88 in all.
        QCOMPARE(log.at(0).size(), 80);
        QCOMPARE(log.at(1), QStringLiteral("## Importdatei:   "));
        QCOMPARE(log.at(2), QStringLiteral("## ") +
                                QDir::toNativeSeparators(m_dom->ordner.datei("Import/schueler.txt")));
        QVERIFY2(QRegularExpression(QStringLiteral("^## User-Import gestartet am \\d\\d\\.\\d\\d\\.\\d{4} um "
                                                   "\\d\\d:\\d\\d:\\d\\d von "))
                     .match(log.at(3))
                     .hasMatch(),
                 qPrintable(log.at(3)));
        QVERIFY2(log.at(4).startsWith(QStringLiteral("## Kavrilon 2023 - ")), qPrintable(log.at(4)));
        QCOMPARE(log.at(5), QString(80, u'#'));
        // The class-OU step frames its (here empty) class list with two lines.
        QCOMPARE(log.at(6), QString(80, u'-'));
        QCOMPARE(log.at(7), QString(80, u'-'));
        // The rows begin at index 8, after six header lines and the two lines of the class step. A
        // row without a password takes three lines: created, password setting, separator. The
        // second pupil would follow at index 11.
        QCOMPARE(log.at(8),
                 QStringLiteral("CN=schueler01 erfolgreich neu angelegt! - sAMAccountname: schueler01"));
        QCOMPARE(log.at(9), QStringLiteral("schueler01 Einstellung: KEIN PASSWORT SETZEN"));
        QCOMPARE(log.at(10), QString(80, u'-'));
        const QString ende = QStringLiteral("## ENDE IMPORT ") + QString(73, u'#');
        QCOMPARE(ende.size(), 88);
        const int n = int(log.size());
        // The footer is addressed from the end, because the number of lines before it depends on
        // the rows. From n - 9 on come the last separator, the blank line, the closing line and
        // the file label; n - 5 is the path, which is not compared. The label has two blanks after
        // the colon here and three in the header.
        QCOMPARE(log.mid(n - 9, 4),
                 (QStringList{QString(80, u'-'), QString(), ende, QStringLiteral("## Importdatei:  ")}));
        QVERIFY(log.at(n - 4).startsWith(QStringLiteral("## User-Import beendet am ")));
        QVERIFY(QRegularExpression(QStringLiteral("^## Dauer: \\d\\d:\\d\\d:\\d\\d$"))
                    .match(log.at(n - 3))
                    .hasMatch());
        QCOMPARE(log.at(n - 2), QStringLiteral("## Useranzahl: 30"));
        QCOMPARE(log.at(n - 1), ende);
        // The empty line before the footer is a stamp and " - " only.
        QFile roh(runLog());
        // The raw bytes are read because logTexte() strips the stamp and so cannot show that the
        // blank line really has one.
        QVERIFY(roh.open(QIODevice::ReadOnly));
        QVERIFY(roh.readAll().contains(" - \r\n"));
    }

    // An account that exists already, by the three policies.
    void richtlinien_data()
    {
        // "login" and "meldung" are what the second result row must show. "importlogzeilen" counts
        // anna's line plus one if tom's row made or changed an account, so passing over gives 1.
        // An empty "logzeile" means that the run log is not checked for this policy.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("logzeile");
        QTest::addColumn<int>("importlogzeilen");
        QTest::newRow("laufende Nummer")
            << "optLaufendeNummer"
            << "tom1"
            << "o.k. erfolgreich angelegt!"
            << "tom bereits vorhanden - Neuen User mit laufender Nummer angelegt: tom1" << 2;
        QTest::newRow("übergehen") << "optExistierendeUebergehen"
                                   << "tom"
                                   << "Bereits vorhanden - User wurde übergangen!"
                                   << "tom bereits vorhanden - User wird übergangen" << 1;
        QTest::newRow("aktualisieren") << "optExistierendeUpdaten"
                                       << "tom"
                                       << "Vorh. User aktualisiert!"
                                       << "" << 2;
    }

    void richtlinien()
    {
        QFETCH(QString, option);
        QFETCH(QString, login);
        QFETCH(QString, meldung);
        QFETCH(QString, logzeile);
        QFETCH(int, importlogzeilen);
        // tom lies in CN=Users and the import writes to the pupils' OU. The clash is therefore one
        // of login names across the domain, not of two objects in one container.
        ObjektAnlegen(QStringLiteral("CN=Users,") + Basis, QStringLiteral("user"), QStringLiteral("CN=tom"),
                      QStringLiteral("tom"));
        // The button is looked up by its object name, taken from the data row. The pointer is not
        // checked, so a name in the table that does not match the form ends the test program
        // instead of failing one row.
        Form<frmImportUserText>().findChild<QRadioButton*>(option)->setChecked(true);
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("tom"))});
        starten();

        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z.at(1).first(), login);
        QCOMPARE(z.at(1).last(), meldung);
        QCOMPARE(importlog().size(), importlogzeilen);
        if (!logzeile.isEmpty())
            QVERIFY2(logTexte(runLog()).contains(logzeile), qPrintable(logTexte(runLog()).join(u'\n')));
        if (option == u"optExistierendeUebergehen") {
            // For a row that is passed over, the second column shows the word instead of the
            // class, and the row's Importieren mark is cleared.
            QCOMPARE(z.at(1).at(1), QStringLiteral("übergangen!"));
            QVERIFY(!Modul.ImportDaten.at(1).Importieren);
        }
        if (option == u"optLaufendeNummer") {
            QCOMPARE(sam(QStringLiteral("CN=tom1,") + Schueler), QStringLiteral("tom1"));
            // The number is written back into the row's own login field too, not just into the
            // directory, so later steps that read the row see tom1.
            QCOMPARE(Modul.ImportDaten.at(1).Feld(1), QStringLiteral("tom1"));
        } else {
            QCOMPARE(sam(QStringLiteral("CN=tom1,") + Schueler), QString());
        }
        QCOMPARE(neueUser(), option == u"optLaufendeNummer" ? 3 : 2); // tom, anna (, tom1)
        QVERIFY(meldungstexte().at(2).contains(option == u"optExistierendeUebergehen"
                                                   ? QStringLiteral("übergangen: 1")
                                                   : QStringLiteral("übergangen: 0")));
    }

    // A row's login that an earlier row of the same run has just taken with
    // its running number (tom is there, the first row becomes tom1): the
    // later row is numbered on, and each account keeps its own row's names.
    void loginEinerFrueherenZeile()
    {
        ObjektAnlegen(QStringLiteral("CN=Users,") + Basis, QStringLiteral("user"), QStringLiteral("CN=tom"),
                      QStringLiteral("tom"));
        // The two logins differ, so numbering duplicates before the loop finds nothing to do. The
        // clash arises during the run: tom exists, row 1 becomes tom1, and row 2, which asked for
        // tom1, has to be checked again at its turn and becomes tom2.
        tabelle({zeile(QStringLiteral("tom")), zeile(QStringLiteral("tom1"))});
        starten();
        QStringList zeilen;
        for (const QStringList& z : ergebniszeilen())
            zeilen << z.first() + u'=' + z.last();
        QCOMPARE(zeilen, (QStringList{QStringLiteral("tom1=o.k. erfolgreich angelegt!"),
                                      QStringLiteral("tom2=o.k. erfolgreich angelegt!")}));
        QCOMPARE(neueUser(), 3);
        AdsObjekt erstes = AdsBinden(LdapPfad(QStringLiteral("CN=tom1,") + Schueler));
        AdsObjekt zweites = AdsBinden(LdapPfad(QStringLiteral("CN=tom2,") + Schueler));
        // The surname tells the rows apart. tom1 must carry "Nach_tom" from row 1, and tom2 must
        // carry "Nach_tom1" from row 2. With swapped data the logins alone would still look right.
        QCOMPARE(erstes.Get(QStringLiteral("sn")).toString(), QStringLiteral("Nach_tom"));
        QCOMPARE(zweites.Get(QStringLiteral("sn")).toString(), QStringLiteral("Nach_tom1"));
    }

    // A refused row in the middle: the run goes on; the next row asks; No,
    // then ignore all: no further question; the totals count the whole run.
    void abgelehnteZeile()
    {
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("bad*name")),
                 zeile(QStringLiteral("carl")), zeile(QStringLiteral("x+y")), zeile(QStringLiteral("dora"))});
        // The answers in order: No (do not stop), Yes (ignore all errors), OK (closing message).
        // With "ignore all" set, the second refused row, x+y, brings no question, which the total
        // of six boxes confirms.
        starten({MB::AntwortNo, MB::AntwortYes, MB::AntwortOK});

        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 5);
        QCOMPARE(z.at(1).last(),
                 QStringLiteral(
                     "Fehler! -> Der Loginname \"bad*name\" enthält das unzulässige Zeichen \"*\"!"));
        QCOMPARE(z.at(2).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        QVERIFY(z.at(3).last().startsWith(QStringLiteral("Fehler! -> ")));
        QCOMPARE(z.at(4).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        QCOMPARE(importlog(), (QStringList{"anna;;;", "carl;;;", "dora;;;"}));

        const auto& g = meldungen().gezeigt;
        // The question raised by bad*name appears while the next row, carl, is handled. carl has
        // no error, so the text names the one from the row before.
        QCOMPARE(g.at(2).text,
                 QStringLiteral("Es sind Fehler aufgetreten, wollen Sie den Importvorgang abbrechen?\r\n"
                                "Der Loginname \"bad*name\" enthält das unzulässige Zeichen \"*\"!\r\n"));
        QCOMPARE(g.at(3).text, QStringLiteral("Soll ich alle Fehler ignorieren?"));
        QCOMPARE(g.at(3).titel, QStringLiteral("Import durchziehen"));
        // The totals: every error of the run, though "No" reset the count.
        QCOMPARE(g.at(4).stil, MB::Critical);
        QCOMPARE(g.at(4).titel, QStringLiteral("Probleme beim Import der User"));
        // The heading counts both errors although the pending count had been reset by then: 3 made
        // and 2 failed add up to the five rows. The text begins with the first error of the run,
        // not with the last.
        QVERIFY2(g.at(4).text.startsWith(QStringLiteral("2 Warnungen \r\nDer Loginname \"bad*name\"")),
                 qPrintable(g.at(4).text));
        QVERIFY(g.at(4).text.contains(
            QStringLiteral("Angelegt: 3, aktualisiert: 0, übergangen: 0, fehlerhaft: 2")));
        QCOMPARE(g.size(), 6);
        QCOMPARE(Form<frmProtokoll>().lblFehler->text(), QStringLiteral("2 Fehler aufgetreten"));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("3 von 5 Datensätzen importiert"));
        const QString titel = Form<frmProtokoll>().windowTitle();
        QVERIFY2(titel.startsWith(QStringLiteral("Fertig! 2 Warnungen Angelegt: 3, ")) &&
                     titel.contains(QStringLiteral(", fehlerhaft: 2 Zeit: ")),
                 qPrintable(titel));
        QCOMPARE(neueUser(), 3);
    }

    // The error question's title is the pending error in one line, even when
    // the row's text holds a line break.
    void fehlerfrageTitelEinzeilig()
    {
        // Two refused rows stand one after the other on purpose. The question caused by the first
        // row comes while the second is handled, so the pending error in its title is the second
        // row's, whose login contains the line break.
        tabelle({zeile(QStringLiteral("bad*name")), zeile(QStringLiteral("zeilen\r\numbruch")),
                 zeile(QStringLiteral("carl"))});
        starten({MB::AntwortNo, MB::AntwortYes, MB::AntwortOK});
        const auto& g = meldungen().gezeigt;
        const auto frage = std::find_if(g.begin(), g.end(), [](const MeldungsSkript::Gezeigt& m) {
            return m.text.startsWith(QStringLiteral("Es sind Fehler aufgetreten"));
        });
        // This must stand before the iterator is used. QVERIFY leaves the function on failure, so
        // end() is not dereferenced in the checks that follow.
        QVERIFY(frage != g.end());
        QVERIFY2(frage->titel.contains(QStringLiteral("Steuerzeichen")), qPrintable(frage->titel));
        QVERIFY2(!frage->titel.contains(u'\r') && !frage->titel.contains(u'\n'), qPrintable(frage->titel));
    }

    // Yes at the error question stops the run: the window, a closing box and
    // the run log say so, with every error of the run and the rows imported;
    // the footer follows the stop line. The stopped row is listed with its
    // own error; the import log names only accounts that were made. First as
    // a new user does it: the class column assigned to the container field,
    // so that no row finds its container; then with an account made by the
    // stopped row.
    void fehlerfrageJa_data()
    {
        // "ouSpalte" is the file column given to the container field: 4 is the class, so "5a" is
        // taken for a container, and 6 is the real OU column. "meldungstexte" holds the beginning
        // of each message, not its full text.
        QTest::addColumn<QList<QStringList>>("zeilen");
        QTest::addColumn<int>("ouSpalte");
        QTest::addColumn<QStringList>("meldungstexte");
        QTest::addColumn<QStringList>("importlogZeilen");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<int>("angelegt");
        const QString container = QStringLiteral("Fehler! -> Container nicht gefunden: 5a");
        // Rows 1 and 2 both fail because there is no container "5a". The question comes in row 2
        // and Yes stops there, so there are two errors and no account, and the third row is not
        // reached.
        QTest::newRow("Klasse als Container")
            << QList<QStringList>{zeile(QStringLiteral("anna")), zeile(QStringLiteral("bert")),
                                  zeile(QStringLiteral("carl"))}
            << 4 << QStringList{container, container} << QStringList{} << 2 << 0;
        // "a,b" is refused in row 1. carl's account is made in row 2 before the question is
        // answered, so the row is listed as a success and stands in the import log, although the
        // run stops in that row.
        QTest::newRow("Konto der Zeile angelegt")
            << QList<QStringList>{zeile(QStringLiteral("a,b")), zeile(QStringLiteral("carl")),
                                  zeile(QStringLiteral("dora"))}
            << 6
            << QStringList{QStringLiteral("Fehler! -> "), QStringLiteral("o.k. erfolgreich angelegt!")}
            << QStringList{"carl;;;"} << 1 << 1;
    }
    void fehlerfrageJa()
    {
        QFETCH(QList<QStringList>, zeilen);
        QFETCH(int, ouSpalte);
        QFETCH(QStringList, meldungstexte);
        QFETCH(QStringList, importlogZeilen);
        QFETCH(int, fehler);
        QFETCH(int, angelegt);
        // Called directly instead of through tabelle(), because tabelle() ties the container field
        // to column 6.
        ImportTabelleSetzen(zeilen, {{1, 1}, {3, 2}, {4, 3}, {6, 4}, {5, 5}, {7, ouSpalte}},
                            m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
        starten({MB::AntwortYes, MB::AntwortOK});
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 2);
        QStringList texte;
        for (const QStringList& werte : z)
            texte << werte.last();
        // Comparing the sizes first keeps the index into meldungstexte within bounds in the loop
        // below.
        QCOMPARE(texte.size(), meldungstexte.size());
        for (qsizetype k = 0; k < texte.size(); ++k)
            QVERIFY2(texte.at(k).startsWith(meldungstexte.at(k)) && !texte.at(k).contains(u'\n'),
                     qPrintable(texte.at(k)));
        QCOMPARE(importlog(), importlogZeilen);
        QCOMPARE(neueUser(), angelegt);

        frmProtokoll& p = Form<frmProtokoll>();
        QCOMPARE(p.lblFehler->text(), QString::number(fehler) + QStringLiteral(" Fehler aufgetreten"));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("Import abgebrochen - ") + QString::number(angelegt) +
                                        QStringLiteral(" von 3 Datensätzen importiert"));
        QVERIFY2(p.windowTitle().startsWith(QStringLiteral("Abgebrochen! Angelegt: ") + QString::number(angelegt)),
                 qPrintable(p.windowTitle()));
        // The Meldung column is wide enough for its longest text.
        const int spalte = p.ListView1->columnCount() - 1;
        // The width is checked against the text as drawn in the list's own font, row by row,
        // because the longest message may stand in either row.
        for (int k = 0; k < p.ListView1->topLevelItemCount(); ++k)
            QVERIFY(p.ListView1->columnWidth(spalte) >=
                    p.ListView1->fontMetrics().horizontalAdvance(p.ListView1->topLevelItem(k)->text(spalte)));

        const auto& g = meldungen().gezeigt;
        // Two opening questions, the error question, the box about the stop and the question about
        // viewing the log. After Yes there is no question about ignoring errors, so one answer
        // fewer is scripted than after No.
        QCOMPARE(g.size(), 5);
        QVERIFY(g.at(2).text.startsWith(QStringLiteral("Es sind Fehler aufgetreten")));
        QCOMPARE(g.at(3).titel, QStringLiteral("Import abgebrochen"));
        QCOMPARE(g.at(3).stil, MB::Critical);
        QVERIFY2(g.at(3).text.startsWith(QStringLiteral("Der Import wurde in Zeile 2 abgebrochen.\r\n") +
                                         QString::number(fehler) + QStringLiteral(" Fehler aufgetreten:")),
                 qPrintable(g.at(3).text));
        // Three rows in the file and a stop in the second leave one row that was not reached.
        QVERIFY(g.at(3).text.contains(QStringLiteral("nicht erreicht: 1")));
        QCOMPARE(g.at(4).text, QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"));

        const QStringList log = logTexte(runLog());
        const int i = int(log.indexOf(QStringLiteral("!! IMPORT ABGEBROCHEN !!!!!!!!!!!!!")));
        // indexOf() gives -1 if the stop line is missing, so this check has to come before the
        // neighbouring lines are read. The header and the rows come before the stop line, which
        // leaves room for i - 3.
        QVERIFY(i > 0);
        QCOMPARE(log.at(i + 1), QString());
        QCOMPARE(log.at(i + 2), QStringLiteral("## ENDE IMPORT ") + QString(73, u'#'));
        // Around the stop line the order is fixed: the counts just before it, then the stop line,
        // the blank line and the footer. If a row was made, its two lines stand directly before
        // the counts, without a separator.
        QVERIFY2(log.at(i - 1).endsWith(QStringLiteral("nicht erreicht: 1")), qPrintable(log.at(i - 1)));
        if (angelegt) {
            QCOMPARE(log.at(i - 3), QStringLiteral("CN=carl erfolgreich neu angelegt! - sAMAccountname: carl"));
            QCOMPARE(log.at(i - 2), QStringLiteral("carl Einstellung: KEIN PASSWORT SETZEN"));
        }
        QCOMPARE(sam(QStringLiteral("CN=dora,") + Schueler), QString());
    }

    // While carl's account is made the user presses the result window's
    // cancel button or Esc; the run handles it before the next row and asks.
    // Yes stops it there: three rows made, one not reached, as the closing
    // box, the window and the run log say, each row counted once. No lets
    // it finish. Without a run, Esc closes the window as before.
    void abbruchZwischenUsern_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::addColumn<bool>("ja");
        // Both ways of pressing cancel are combined with both answers, which gives four data rows.
        // addRow() formats the row name like printf, so the arguments must be plain C strings.
        for (const bool esc : {false, true})
            for (const bool ja : {true, false})
                QTest::addRow("%s, %s", esc ? "Esc" : "Abbruch", ja ? "Ja" : "Nein") << esc << ja;
    }
    void abbruchZwischenUsern()
    {
        QFETCH(bool, esc);
        QFETCH(bool, ja);
        auto dc = std::make_unique<AdsVorDemAnlegen>();
        dc->dn = QStringLiteral("CN=carl,") + Schueler;
        // The press happens inside the add of the third row, when the run is in the middle of its
        // work. The window is fetched by a function at the moment of the press, not while the test
        // is being set up.
        dc->vorher = [esc] { AbbruchDruecken([]() -> frmProtokoll& { return Form<frmProtokoll>(); }, esc); };
        // Must come before starten(), so that the adds of the run go through this backend.
        // neueUser() then compares a count from the new backend with the one taken in init(), so
        // the test relies on the OU and the users made earlier still being found after the change.
        AdsBackendSetzen(std::move(dc));
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("bert")), zeile(QStringLiteral("carl")),
                 zeile(QStringLiteral("dora"))});
        starten({ja ? MB::AntwortYes : MB::AntwortNo, MB::AntwortOK});

        const QString frage = QStringLiteral("Wollen Sie den Importvorgang abbrechen?");
        // One press must bring one question, whether it is answered with Yes or No. Asking again
        // at the next row would raise the count.
        QCOMPARE(meldungstexte().count(frage), 1);
        frmProtokoll& p = Form<frmProtokoll>();
        QVERIFY(p.isVisible());
        const QStringList log = logTexte(runLog());
        // After No the run is expected to look as if nothing had been pressed: all four rows are
        // made and listed, and the log has no stop line.
        if (!ja) {
            QCOMPARE(neueUser(), 4);
            QCOMPARE(ergebniszeilen().size(), 4);
            QCOMPARE(p.lblInfo->text(), QStringLiteral("4 von 4 Datensätzen importiert"));
            QVERIFY(!log.contains(QStringLiteral("!! IMPORT ABGEBROCHEN !!!!!!!!!!!!!")));
            return;
        }
        QStringList zeilen;
        for (const QStringList& z : ergebniszeilen())
            zeilen << z.first() + u'=' + z.last();
        QCOMPARE(zeilen, (QStringList{QStringLiteral("anna=o.k. erfolgreich angelegt!"),
                                      QStringLiteral("bert=o.k. erfolgreich angelegt!"),
                                      QStringLiteral("carl=o.k. erfolgreich angelegt!")}));
        QCOMPARE(neueUser(), 3);
        QCOMPARE(sam(QStringLiteral("CN=dora,") + Schueler), QString());
        // The five numbers add up to the four rows of the table, 3 + 0 + 0 + 0 + 1. The same
        // string is looked for in the box, the title and the log, so the three places cannot drift
        // apart.
        const QString bilanz =
            QStringLiteral("Angelegt: 3, aktualisiert: 0, übergangen: 0, fehlerhaft: 0, nicht erreicht: 1");
        const QStringList texte = meldungstexte();
        QVERIFY2(std::any_of(texte.cbegin(), texte.cend(),
                             [&bilanz](const QString& t) {
                                 // "vor Zeile 4", not "in Zeile 3": carl's row was finished before
                                 // the press was handled. A stop at the error question belongs to
                                 // a row already begun and says "in Zeile 2" instead.
                                 return t.startsWith(
                                            QStringLiteral("Der Import wurde vor Zeile 4 abgebrochen.")) &&
                                        t.contains(bilanz);
                             }),
                 qPrintable(texte.join(u'|')));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("Import abgebrochen - 3 von 4 Datensätzen importiert"));
        QVERIFY2(p.windowTitle().startsWith(QStringLiteral("Abgebrochen! ") + bilanz),
                 qPrintable(p.windowTitle()));
        QVERIFY(log.contains(bilanz));
        QVERIFY(log.contains(QStringLiteral("!! IMPORT ABGEBROCHEN !!!!!!!!!!!!!")));
        // The request must be cleared when the run ends, or the next run would meet an old one.
        // The Esc sent afterwards has no run to stop, so it closes the window and must leave the
        // flag clear.
        QVERIFY(!Modul.AbbruchGewuenscht);
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&p, &taste);
        QVERIFY(!p.isVisible());
        QVERIFY(!Modul.AbbruchGewuenscht);
    }

    // Stopped at the error question of a row whose account was just made:
    // its home folder and share were not, so the row is no success and names
    // them. Each row is counted once, in the box, the window and the log.
    void abbruchNachHalbemKonto()
    {
        frmImport& e = Form<frmImport>();
        e.chkCreateHome->setChecked(true);
        e.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        e.optNormalShare->setChecked(true);
        // Row 1 is refused, so the error question comes up in row 2. At that point carl's account
        // exists, but its home folder and share do not, and Yes stops between these steps.
        tabelle({zeile(QStringLiteral("a,b")), zeile(QStringLiteral("carl")), zeile(QStringLiteral("dora"))});
        starten({MB::AntwortYes, MB::AntwortOK});

        // The account is there, yet the counts below say 0 made and 2 failed. A row counts as made
        // when its steps are complete, so the number of accounts in the directory and the count of
        // successes differ here on purpose.
        QCOMPARE(neueUser(), 1);
        QCOMPARE(sam(QStringLiteral("CN=carl,") + Schueler), QStringLiteral("carl"));
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z.at(1).first(), QStringLiteral("carl"));
        QCOMPARE(z.at(1).last(),
                 QStringLiteral("Fehler! -> Import abgebrochen, nicht angelegt: Homeverzeichnis, "
                                "Homefreigabe (Konto angelegt)"));
        frmProtokoll& p = Form<frmProtokoll>();
        QCOMPARE(p.ListView1->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2);
        // The row is marked as having no letter although its account exists, because its home
        // folder and share are missing.
        QVERIFY(p.ListView1->topLevelItem(1)->data(0, ProtokollOhneBriefRolle).toBool());

        const QString bilanz =
            QStringLiteral("Angelegt: 0, aktualisiert: 0, übergangen: 0, fehlerhaft: 2, nicht erreicht: 1");
        const QStringList texte = meldungstexte();
        QVERIFY2(std::any_of(texte.cbegin(), texte.cend(),
                             [&bilanz](const QString& t) {
                                 return t.startsWith(
                                            QStringLiteral("Der Import wurde in Zeile 2 abgebrochen.")) &&
                                        t.contains(bilanz);
                             }),
                 qPrintable(texte.join(u'|')));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("Import abgebrochen - 0 von 3 Datensätzen importiert"));
        QVERIFY(logTexte(runLog()).contains(bilanz));
    }

    // Outside names: created under the exact name, or failed with a clear
    // text; never a wildcard hit or another account changed.
    void feindlicheNamen_data()
    {
        // A filled "dn" means that the row must succeed under that exact name. An empty one means
        // that it must fail with a message containing "fehler", and that no account is added.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("ou");
        QTest::addColumn<QString>("dn"); // of the created account; empty: the row fails
        QTest::addColumn<QString>("fehler");
        // Apostrophe and brackets are allowed in a login. They must arrive unchanged in the DN and
        // in sAMAccountName, although brackets have a meaning in an LDAP filter.
        QTest::newRow("Apostroph") << "o'neil"
                                   << "5a"
                                   << ""
                                   << "CN=o'neil," + Schueler << "";
        QTest::newRow("Klammern") << "(max)"
                                  << "5a"
                                  << ""
                                  << "CN=(max)," + Schueler << "";
        QTest::newRow("Anführungszeichen") << "a\"b"
                                           << "5a"
                                           << ""
                                           << ""
                                           << "unzulässige Zeichen";
        QTest::newRow("Komma") << "a,b"
                               << "5a"
                               << ""
                               << ""
                               << "unzulässige Zeichen \",\"";
        QTest::newRow("Plus") << "a+b"
                              << "5a"
                              << ""
                              << ""
                              << "unzulässige Zeichen \"+\"";
        // The star would match the prepared tom if it reached a filter as a wildcard. With the
        // update policy chosen in the test, that hit would overwrite tom's account.
        QTest::newRow("Stern") << "t*"
                               << "5a"
                               << ""
                               << ""
                               << "unzulässige Zeichen \"*\"";
        QTest::newRow("Backslash") << "a\\b"
                                   << "5a"
                                   << ""
                                   << ""
                                   << "unzulässige Zeichen";
        QTest::newRow("Pfad") << "../tom"
                              << "5a"
                              << ""
                              << ""
                              << "unzulässige Zeichen \"/\"";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "5a"
                               << ""
                               << ""
                               << "Steuerzeichen";
        QTest::newRow("Leerzeichen am Rand") << " anna "
                                             << "5a"
                                             << ""
                                             << ""
                                             << "Leerzeichen";
        // The 25 letters a to y. The option that cuts names to 20 characters is off, so the row is
        // refused instead of shortened.
        QTest::newRow("25 Zeichen") << "abcdefghijklmnopqrstuvwxy"
                                    << "5a"
                                    << ""
                                    << ""
                                    << "länger als 20";
        // The container text tries to close the filter and add a condition of its own that matches
        // everything. It must be treated as a path that does not exist.
        QTest::newRow("OU mit Klammer") << "ben"
                                        << "5a"
                                        << "LDAP://OU=x)(cn=*," + Basis << ""
                                        << "Container nicht gefunden";
        // The DN part names the real pupils' OU and just the server differs. The row must still
        // fail, so the server part must not be dropped silently.
        QTest::newRow("OU auf anderem Server") << "ben"
                                               << "5a"
                                               << "LDAP://fremd.example/" + Schueler << ""
                                               << "Container nicht gefunden";
        QTest::newRow("OU kein Pfad") << "ben"
                                      << "5a"
                                      << "../../etc"
                                      << ""
                                      << "Container nicht gefunden";
        // The login lena is free, but the container already holds CN=lena, which belongs to
        // lena.alt. The check by login finds nothing here, so the clash shows up at the object's
        // name, and the message has to name the owner.
        QTest::newRow("Objekt eines anderen Kontos") << "lena"
                                                     << "5a"
                                                     << ""
                                                     << ""
                                                     << "gehört zum Konto \"lena.alt\"";
    }

    void feindlicheNamen()
    {
        QFETCH(QString, login);
        QFETCH(QString, klasse);
        QFETCH(QString, ou);
        QFETCH(QString, dn);
        QFETCH(QString, fehler);
        // These two accounts are made after init() has counted, so neueUser() starts at 2: a
        // refused row leaves 2 and a successful one gives 3.
        ObjektAnlegen(QStringLiteral("CN=Users,") + Basis, QStringLiteral("user"), QStringLiteral("CN=tom"),
                      QStringLiteral("tom"));
        ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=lena"),
                      QStringLiteral("lena.alt"));
        // The update policy is the strictest setting for this test, because a wrong match would
        // change an existing account instead of just giving the new one a number.
        Form<frmImportUserText>().optExistierendeUpdaten->setChecked(true);
        tabelle({zeile(login, klasse, ou)});
        starten();
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 1);
        if (dn.isEmpty()) {
            QVERIFY2(z.at(0).last().startsWith(QStringLiteral("Fehler! -> ")), qPrintable(z.at(0).last()));
            QVERIFY2(z.at(0).last().contains(fehler), qPrintable(z.at(0).last()));
            QCOMPARE(neueUser(), 2);
        } else {
            QCOMPARE(z.at(0).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
            QCOMPARE(sam(dn), login);
            QCOMPARE(neueUser(), 3);
        }
        // The other accounts are as they were.
        QCOMPARE(sam(QStringLiteral("CN=tom,CN=Users,") + Basis), QStringLiteral("tom"));
        QCOMPARE(sam(QStringLiteral("CN=lena,") + Schueler), QStringLiteral("lena.alt"));
    }

    // The add of a new account whose reply is lost: the account the add made
    // (the row's name and login, made since the add) is the row's, made by
    // this run. An object of that name made by someone else before the add
    // is never taken: with the row's login but older, or with another login.
    void anlegenOhneAntwort_data()
    {
        // "fall" selects what the step before the add does. "sn" shows who filled the object: the
        // import writes "Nach_lena", while an object made by the step has no surname and must
        // still have none after the run.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung"); // of the row, at its start or within
        QTest::addColumn<QString>("sn");      // of CN=lena afterwards
        QTest::newRow("Antwort verloren") << "verloren"
                                          << "o.k. erfolgreich angelegt!"
                                          << "Nach_lena";
        QTest::newRow("älteres Konto mit dem Login")
            << "aelter"
            << "CN=lena im Container ist nicht von diesem Import angelegt"
            << "";
        QTest::newRow("Konto eines anderen Logins") << "anderer"
                                                    << "gehört zum Konto \"lena.alt\""
                                                    << "";
    }
    void anlegenOhneAntwort()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        QFETCH(QString, sn);
        const QString dn = QStringLiteral("CN=lena,") + Schueler;
        auto dc = std::make_unique<AdsVorDemAnlegen>();
        dc->dn = dn;
        // fall and dn are captured by reference. That holds because the step runs inside
        // starten(), while both are alive, and is emptied when it runs, so nothing is left in the
        // backend that could use them later.
        dc->vorher = [&fall, &dn] {
            if (fall == u"verloren") {
                // The add itself (the next changing call) acts, then fails.
                Fehlereinspeisung::setzen(1, Fehlereinspeisung::Art::ZugriffVerweigert,
                                          Fehlereinspeisung::Form::Nachher);
                return;
            }
            // The object name is the same in both cases, so the import's add finds its place
            // taken. They differ in the login: "lena" is the row's own, "lena.alt" somebody
            // else's.
            ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=lena"),
                          fall == u"aelter" ? QStringLiteral("lena") : QStringLiteral("lena.alt"));
            if (fall == u"aelter") {
                // In the case "aelter" name and login both fit the row, so the creation time is
                // what separates this account from one made by the run. Moving it back three days
                // puts it clearly before the start. The other case needs no date, as its login
                // already differs.
                const AdsFehler f = AdsEingebettetSystemwertSetzen(
                    dn, QStringLiteral("whenCreated"), QDateTime::currentDateTimeUtc().addDays(-3));
                // Inside the lambda a failed QVERIFY2 returns from the lambda alone. The failure
                // is recorded, but the run goes on.
                QVERIFY2(f.ok(), qPrintable(f.text));
            }
        };
        AdsBackendSetzen(std::move(dc));
        tabelle({zeile(QStringLiteral("lena"))});
        starten();
        // Read before aus(), so the check does not depend on what switching off leaves behind. The
        // name proves that the fault hit the add of this DN and not some other changing call.
        const QString ausgeloest = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        if (fall == u"verloren")
            QCOMPARE(ausgeloest, QStringLiteral("anlegen ") + dn);
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 1);
        QVERIFY2(z.at(0).last().contains(meldung), qPrintable(z.at(0).last()));
        // One account of that name, no second one beside it.
        QCOMPARE(neueUser(), 1);
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        QVERIFY(o.gueltig());
        QCOMPARE(o.Get(QStringLiteral("sn")).toString(), sn);
        const QString summe =
            fall == u"verloren"
                ? QStringLiteral("Angelegt: 1, aktualisiert: 0, übergangen: 0, fehlerhaft: 0")
                : QStringLiteral("Angelegt: 0, aktualisiert: 0, übergangen: 0, fehlerhaft: 1");
        const QStringList t = meldungstexte();
        QVERIFY2(std::any_of(t.cbegin(), t.cend(), [&summe](const QString& m) { return m.contains(summe); }),
                 qPrintable(t.join(u'\n')));
        if (fall == u"verloren") {
            QVERIFY(z.at(0).last().startsWith(QStringLiteral("o.k.")));
            // The row gets its path although the add reported an error, so a later step that needs
            // ADsPath can find the account.
            QCOMPARE(Modul.ImportDaten.at(0).ADsPath, LdapPfad(dn));
        } else {
            QVERIFY2(z.at(0).last().startsWith(QStringLiteral("Fehler! -> ")), qPrintable(z.at(0).last()));
        }
    }

    // Class names go into the class OU's path escaped.
    void klasseMitSonderzeichen()
    {
        // The OU is really named "7,a". The comma belongs to the name and is escaped as "\," in
        // the DN; the second backslash is C++ notation.
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=7\\,a"));
        // The blanks around "7,a" must be trimmed and the comma escaped to find the OU. There is
        // no OU for 8b, so noah's row must fail with the full path and must not be put into the
        // pupils' OU instead.
        tabelle({zeile(QStringLiteral("mia"), QStringLiteral(" 7,a ")), zeile(QStringLiteral("noah"), "8b")});
        Modul.KlassenOUAnlegen = true;
        // No answers for an error question are needed: the failing row is the last one, and the
        // question would come while a following row is handled.
        starten({MB::AntwortOK});
        QCOMPARE(sam(QStringLiteral("CN=mia,OU=7\\,a,") + Schueler), QStringLiteral("mia"));
        QVERIFY(
            ergebniszeilen().at(1).last().startsWith(QStringLiteral("Fehler! -> Container nicht gefunden: "
                                                                    "LDAP://OU=8b,OU=Schueler")));
    }

    // When the closing message shows, the result window shows the end
    // already: the final title (not the last imported row's), the bar full
    // (also when the last rows are not ticked) and columns that fit.
    void endeVorSchlussmeldung()
    {
        // dora is not ticked. The bar must still reach its end, so rows that are passed over have
        // to move it on as well.
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("ben")), zeile(QStringLiteral("carla")),
                 zeile(QStringLiteral("dora"))},
                {true, true, true, false});
        // The observer has to exist before starten(), which comes back when the closing message is
        // already gone. The first function recognises that message by its text, the second finds
        // the result window to look at.
        SchlussmeldungBeobachter beobachter(
            [](const QString& t) { return t.startsWith(QStringLiteral("Fertig!")); },
            [] { return FensterRegister::finden(QStringLiteral("frmProtokoll")); });
        starten();
        QVERIFY(beobachter.gesehen);
        QVERIFY2(beobachter.titel.startsWith(QStringLiteral("Fertig! 3 User erfolgreich bearbeitet!")),
                 qPrintable(beobachter.titel));
        // Without this check a bar that was never set up would pass as full, since 0 equals 0.
        QVERIFY(beobachter.maximum > 0);
        QCOMPARE(beobachter.wert, beobachter.maximum);
        QVERIFY2(beobachter.abgeschnitten.isEmpty(), qPrintable(beobachter.abgeschnitten.join(u'\n')));
        QCOMPARE(neueUser(), 3);
    }

    // No field assignment: the message, the assignment dialog, nothing else.
    void keineZuordnung()
    {
        tabelle({zeile(QStringLiteral("anna"))});
        // Set after tabelle(), which prepares a complete assignment. The button is clicked
        // directly instead of through starten(), because the opening questions are not reached and
        // one answer is enough.
        Modul.KonfigurationGeladen = false;
        meldungen().antworten = {MB::AntwortOK};
        Form<frmImportUserText>().cmdStart->click();
        QCOMPARE(meldungen().gezeigt.size(), 1);
        QCOMPARE(meldungen().gezeigt.first().text,
                 QStringLiteral("Bitte erst die Zuordnung der Spalten der Importdatei überprüfen!"));
        QCOMPARE(meldungen().gezeigt.first().titel, QStringLiteral("Feldzuordnung überprüfen"));
        QVERIFY(!QFile::exists(runLog()));
        QCOMPARE(Modul.Importdatei, m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
        QCOMPARE(neueUser(), 0);
    }

    // Declining the start changes nothing.
    void startAbgelehnt()
    {
        tabelle({zeile(QStringLiteral("anna"))});
        // No to the summary and No to the start. There is no run log afterwards, so the log may
        // not be created before the start has been confirmed.
        meldungen().antworten = {MB::AntwortNo, MB::AntwortNo};
        Form<frmImportUserText>().cmdStart->click();
        QCOMPARE(meldungen().gezeigt.size(), 2);
        QVERIFY(!QFile::exists(runLog()));
        QCOMPARE(neueUser(), 0);
    }

    // No chosen row: count 0, every row passed over, totals with 0.
    void keineGewaehlteZeile()
    {
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("ben"))}, {false, false});
        starten();
        QCOMPARE(meldungstexte().at(1), QStringLiteral("0 Datensätze in Auswahl\r\nImport starten?"));
        QVERIFY(
            meldungstexte().at(2).startsWith(QStringLiteral("Fertig!\r\n0 User erfolgreich bearbeitet!")));
        QVERIFY(ergebniszeilen().isEmpty());
        const QStringList log = logTexte(runLog());
        // With no row imported, the two lines of the class step are followed directly by the blank
        // line before the footer. No row leaves a separator of its own.
        QCOMPARE(log.at(6), QString(80, u'-'));
        QCOMPARE(log.at(7), QString(80, u'-'));
        QCOMPARE(log.at(8), QString());
        QCOMPARE(importlog(), QStringList());
        QCOMPARE(neueUser(), 0);
    }

    // A run-log name that leaves Logs/Fehler is refused.
    void logdateiname_data()
    {
        // Two names with a separator of either kind, the parent folder itself and a name of
        // blanks. Each is refused with the same message, so the blank name must not fall back to
        // some default.
        QTest::addColumn<QString>("name");
        QTest::newRow("Backslash") << "..\\x.log";
        QTest::newRow("Schrägstrich") << "sub/x.log";
        QTest::newRow("Punkte") << "..";
        QTest::newRow("leer") << "  ";
    }

    void logdateiname()
    {
        QFETCH(QString, name);
        Form<frmImport>().txtLogfile->setText(name);
        tabelle({zeile(QStringLiteral("anna"))});
        // The third answer is for the refusal. The log name is checked after the start question
        // but before anything is written: no account is made and no import log is left.
        meldungen().antworten = {MB::AntwortNo, MB::AntwortYes, MB::AntwortOK};
        Form<frmImportUserText>().cmdStart->click();
        QCOMPARE(meldungen().gezeigt.size(), 3);
        QCOMPARE(meldungen().gezeigt.at(2).text, QStringLiteral("Pfad zum Logfile überprüfen!"));
        QCOMPARE(meldungen().gezeigt.at(2).titel, QStringLiteral("Kann Logfile nicht schreiben"));
        QCOMPARE(neueUser(), 0);
        // The folder may be missing or empty. Either state means that no import log was begun.
        QVERIFY(!QDir(m_dom->ordner.datei(QStringLiteral("Logs/Import"))).exists() ||
                QDir(m_dom->ordner.datei(QStringLiteral("Logs/Import"))).isEmpty());
    }

    // Runs in one minute each get their own import log, and each its own
    // run log: a name an earlier run wrote gets "_I", "_I2", and the log
    // field shows the name taken.
    void mehrereLaeufe()
    {
        // The field keeps the name taken, so the third run starts from "Import_I.log". It must
        // become "Import_I2.log" and not "Import_I_I.log", which means that a suffix already there
        // is replaced by the next one.
        const QStringList namen{QStringLiteral("Import.log"), QStringLiteral("Import_I.log"),
                                QStringLiteral("Import_I2.log")};
        for (int i = 0; i < 3; ++i) {
            tabelle({zeile(QStringLiteral("user%1").arg(i))});
            starten();
            QCOMPARE(Form<frmImport>().txtLogfile->text(), namen.at(i));
        }
        const QStringList dateien =
            QDir(m_dom->ordner.datei(QStringLiteral("Logs/Import"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(dateien.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QStringList log =
                logTexte(m_dom->ordner.datei(QStringLiteral("Logs/Fehler/") + namen.at(i)));
            // One header per file proves that a later run did not append to the log of an earlier
            // one.
            QCOMPARE(log.count(QStringLiteral("## START IMPORT ") + QString(64, u'#')), 1);
            QVERIFY(log.contains(
                QStringLiteral("CN=user%1 erfolgreich neu angelegt! - sAMAccountname: user%1").arg(i)));
            QVERIFY(!log.contains(QStringLiteral("<ohne Stempel>Logfile Kavrilon angelegt")));
        }
    }

    // Yes at the viewer question shows the run log.
    void logAnsehen()
    {
        tabelle({zeile(QStringLiteral("anna"))});
        // The four answers: no summary, start, closing message, and Yes to viewing the log. The
        // default of starten() leaves the last one out.
        meldungen().antworten = {MB::AntwortNo, MB::AntwortYes, MB::AntwortOK, MB::AntwortYes};
        Form<frmImportUserText>().cmdStart->click();
        QCOMPARE(m_angezeigt, QStringList{runLog()});
    }

    // Logins formed, cleaned and made unique before the loop.
    void loginnamenVorDerSchleife()
    {
        ObjektAnlegen(QStringLiteral("CN=Users,") + Basis, QStringLiteral("user"), QStringLiteral("CN=jonas"),
                      QStringLiteral("jonas"));
        frmImportUserText& t = Form<frmImportUserText>();
        t.chkUmlaute->setChecked(true);
        t.chkLeerzeichen->setChecked(true);
        tabelle({zeile(QStringLiteral("tom1")), zeile(QStringLiteral("tom")), zeile(QStringLiteral("tom")),
                 zeile(QStringLiteral("Jö rg"))});
        // No login column: the logins are formed from the names (scheme 3: first name and surname).
        Modul.Feldzuordnungen[1].Spalte = 0;
        Modul.LoginnamenSchema = 3;
        for (int i = 0; i < 4; ++i)
            Modul.ImportDaten[i].Felder[2] = QString();
        Modul.ImportDaten[0].Felder[1] = QStringLiteral("jonas");
        Modul.ImportDaten[1].Felder[1] = QStringLiteral("tom");
        Modul.ImportDaten[2].Felder[1] = QStringLiteral("tom");
        Modul.ImportDaten[3].Felder[1] = QStringLiteral("Jö rg");
        starten();
        QStringList logins;
        for (const auto& z : Modul.ImportDaten)
            logins << z.Login;
        // jonas exists in the domain and becomes jonas1. The second tom is a duplicate within the
        // file and becomes tom1. "Jö rg" becomes "Joerg" through the two options set above,
        // umlauts and blanks.
        QCOMPARE(logins, (QStringList{"jonas1", "tom", "tom1", "Joerg"}));
        const QStringList log = logTexte(runLog());
        QVERIFY2(log.contains(QStringLiteral(
                     "<ohne Stempel>tom in Importdatei doppelt vorhanden - geändert auf tom1")),
                 qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(QStringLiteral("<ohne Stempel>jonas mehrfach vorhanden - geändert auf jonas1")));
        // There are two notices here, one for the duplicate in the file and one for the existing
        // account, and four lines of exclamation marks in total. The comparison is exact, so these
        // lines carry a stamp, unlike the notices themselves.
        QCOMPARE(log.count(QString(80, u'!')), 4);
        QCOMPARE(sam(QStringLiteral("CN=jonas1,") + Schueler), QStringLiteral("jonas1"));
    }

    void dubletten_data()
    {
        // "erwartet" is the list after the call, which changes it in place. "zeilen" is the number
        // of line breaks in the returned text, one for each renamed login. The tick list may be
        // longer than the logins: alle has four entries for lists of two or three.
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<QList<bool>>("gewaehlt");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("zeilen");
        const QList<bool> alle{true, true, true, true};
        QTest::newRow("dreimal tom") << QStringList{"tom", "tom", "tom"} << alle
                                     << QStringList{"tom", "tom1", "tom2"} << 2;
        // The third row would become tom1, but the first row has that name already, so it goes on
        // to tom2.
        QTest::newRow("tom1 zuerst") << QStringList{"tom1", "tom", "tom"} << alle
                                     << QStringList{"tom1", "tom", "tom2"} << 1;
        // Names further down count as well. The second row skips tom1 because the third row brings
        // it from the file, and a name taken from the file is not to be changed for the sake of a
        // number.
        QTest::newRow("umbenannte Zeile zählt weiter")
            << QStringList{"tom", "tom", "tom1"} << alle << QStringList{"tom", "tom2", "tom1"} << 1;
        // The comparison ignores blanks at the edges, but the number is put behind the text as it
        // stands, so " anna " becomes " anna 1".
        QTest::newRow("Leerzeichen am Rand")
            << QStringList{"anna", " anna "} << alle << QStringList{"anna", " anna 1"} << 1;
        QTest::newRow("Groß und klein")
            << QStringList{"Tom", "tom"} << alle << QStringList{"Tom", "tom"} << 0;
        // 19 characters leave room for one digit. In the next case the login is already 20 long,
        // so its last letter gives way: "...qrst" becomes "...qrs1".
        QTest::newRow("19 Zeichen") << QStringList{"abcdefghijklmnopqrs", "abcdefghijklmnopqrs"} << alle
                                    << QStringList{"abcdefghijklmnopqrs", "abcdefghijklmnopqrs1"} << 1;
        QTest::newRow("20 Zeichen") << QStringList{"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"} << alle
                                    << QStringList{"abcdefghijklmnopqrst", "abcdefghijklmnopqrs1"} << 1;
        // A row that is not ticked does not use up its login, so the ticked one keeps tom. The
        // other way round, as the next case shows, an unticked later row is still renamed.
        QTest::newRow("abgewählte erste")
            << QStringList{"tom", "tom"} << QList<bool>{false, true} << QStringList{"tom", "tom"} << 0;
        QTest::newRow("abgewählte spätere")
            << QStringList{"tom", "tom"} << QList<bool>{true, false} << QStringList{"tom", "tom1"} << 1;
        QTest::newRow("leer") << QStringList{"", ""} << alle << QStringList{"", ""} << 0;
        // Twelve namesakes of one cut login: the number shortens the stem.
        QStringList zwoelf(12, QStringLiteral("Mueller-Luedenscheid"));
        // The first keeps its name. Numbers 1 to 9 replace one letter (19 + 1 characters), 10 and
        // 11 replace two (18 + 2). That makes eleven renamed rows, and none is longer than 20.
        QStringList nummeriert{"Mueller-Luedenscheid"};
        for (int n = 1; n <= 9; ++n)
            nummeriert << QStringLiteral("Mueller-Luedenschei%1").arg(n);
        nummeriert << "Mueller-Luedensche10"
                   << "Mueller-Luedensche11";
        QTest::newRow("zwölf gleiche 20 Zeichen") << zwoelf << QList<bool>(12, true) << nummeriert << 11;
    }

    void dubletten()
    {
        QFETCH(QStringList, logins);
        QFETCH(QList<bool>, gewaehlt);
        QFETCH(QStringList, erwartet);
        QFETCH(int, zeilen);
        const QString text = DublettenNummerieren(logins, gewaehlt);
        QCOMPARE(logins, erwartet);
        QCOMPARE(text.count(CrLf), zeilen);
        // Each entry begins with its line break, so a text with entries starts with one. It can be
        // put behind other text without a separator.
        if (zeilen > 0)
            QVERIFY(text.startsWith(CrLf));
    }

    // 120 pupils of one name whose login is 25 characters long: each gets a
    // free login of at most 20 characters, and the run ends.
    void hundertzwanzigNamensvetter()
    {
        // These three names are taken in the domain before the run: the cut login itself and the
        // first numbers with two and three digits. The numbering must step over them at the very
        // points where the stem gets shorter.
        for (const char* vorhanden : {"Mueller-Luedenscheid", "Mueller-Luedensche10", "Mueller-Luedensch100"})
            ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=") + QLatin1String(vorhanden),
                          QLatin1String(vorhanden));
        // A count of its own, taken after the three prepared accounts, so that the difference
        // holds the 120 new ones alone.
        const int vorher = userAnzahl();
        frmImportUserText& t = Form<frmImportUserText>();
        t.chkUmlaute->setChecked(true);
        t.chk20Zeichen->setChecked(true);
        QList<QStringList> zeilen;
        for (int i = 0; i < 120; ++i)
            zeilen << QStringList{QString(),
                                  QStringLiteral("Müller-Lüdenscheidt"),
                                  QStringLiteral("Mia"),
                                  QStringLiteral("5a"),
                                  QStringLiteral("01.02.2012"),
                                  QString()};
        tabelle(zeilen);
        Modul.Feldzuordnungen[1].Spalte = 0;
        // Scheme 2 joins surname and first name with a dot. "Mueller-Luedenscheidt.Mia" has 25
        // characters and is cut to "Mueller-Luedenscheid", which is taken. Counting on from 1
        // without 10 and 100, 120 rows reach 122.
        Modul.LoginnamenSchema = 2;
        starten();
        QCOMPARE(userAnzahl() - vorher, 120);
        QSet<QString> logins;
        for (const auto& z : Modul.ImportDaten) {
            QVERIFY2(z.Login.size() <= 20, qPrintable(z.Login));
            // The 17 characters left when three digits are added. Shorter numbers keep more of the
            // stem, so this beginning fits all the logins.
            QVERIFY2(z.Login.startsWith(QStringLiteral("Mueller-Luedensch")), qPrintable(z.Login));
            logins.insert(z.Login);
        }
        // A set drops equal names, so 120 entries prove that no login was given twice.
        QCOMPARE(logins.size(), 120);
        QVERIFY(!logins.contains(QStringLiteral("Mueller-Luedenscheid")));
        QCOMPARE(LetzterImportlauf()->AngelegtAnzahl, 120);
        // A limit on the size of the log: the notices about renamed logins must not swell with the
        // number of namesakes.
        QVERIFY(QFileInfo(runLog()).size() < 1000000);
    }

    // A password kind the domain's policy refuses is named before anything is made.
    void passwortRichtlinieVorab_data()
    {
        // "eigenschaften" goes into pwdProperties, where the value 1 asks for complex passwords.
        // "zeichen" is the text of the length field for generated passwords. "art" is the object
        // name of the radio button, so it must match the form.
        QTest::addColumn<int>("minLaenge");
        QTest::addColumn<int>("eigenschaften");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("grund"); // empty: the run goes on
        // The date is long enough, 10 characters where 7 are asked for, but it has digits and
        // dots, two kinds of character where three are needed. Without complexity the same date
        // passes, as the next case shows.
        QTest::newRow("Geburtsdatum nicht komplex")
            << 7 << 1 << "optGeburtsdatum"
            << "8"
            << "Das Geburtsdatum als Passwort erfüllt die Kennwortrichtlinie "
               "der Domäne nicht (mindestens 7 Zeichen, komplex): z. B. "
               "\"01.02.2012\" ist nicht komplex genug (drei von: "
               "Großbuchstaben, Kleinbuchstaben, Ziffern, Sonderzeichen)";
        QTest::newRow("Geburtsdatum ohne Komplexität") << 7 << 0 << "optGeburtsdatum"
                                                       << "8"
                                                       << "";
        QTest::newRow("Länge 7 bei 8")
            << 8 << 0 << "optAlpha"
            << "7"
            << "Das erzeugte Passwort erfüllt die Kennwortrichtlinie der Domäne nicht "
               "(mindestens 8 Zeichen): 7 Zeichen sind zu kurz";
        QTest::newRow("nur Ziffern")
            << 6 << 1 << "optZahlen"
            << "10"
            << "Das erzeugte Passwort erfüllt die Kennwortrichtlinie der Domäne nicht "
               "(mindestens 6 Zeichen, komplex): nur Ziffern sind nicht komplex genug";
        QTest::newRow("komplex reicht") << 8 << 1 << "optKomplex"
                                        << "10"
                                        << "";
        QTest::newRow("festes zu kurz")
            << 8 << 0 << "optFest"
            << "8"
            << "Das feste Passwort erfüllt die Kennwortrichtlinie der Domäne nicht "
               "(mindestens 8 Zeichen): zu kurz (5 statt mindestens 8 Zeichen)";
    }
    void passwortRichtlinieVorab()
    {
        QFETCH(int, minLaenge);
        QFETCH(int, eigenschaften);
        QFETCH(QString, art);
        QFETCH(QString, zeichen);
        QFETCH(QString, grund);
        AdsObjekt d = AdsBinden(LdapPfad(Basis));
        // Put() changes the local copy of the object's values and SetInfo() writes them to the
        // directory. The run reads the policy from there, so both have to succeed before it
        // starts.
        QVERIFY(d.Put(QStringLiteral("minPwdLength"), minLaenge) &&
                d.Put(QStringLiteral("pwdProperties"), eigenschaften) && d.SetInfo());
        frmImport& e = Form<frmImport>();
        e.chkPasswort->setChecked(true);
        e.findChild<QRadioButton*>(art)->setChecked(true);
        e.txtZeichen->setText(zeichen);
        // Set in each case but used by optFest alone. "Abc1!" has letters of both cases, a digit
        // and a sign, yet just 5 characters, so its length is what gets it refused.
        e.txtPasswort->setText(QStringLiteral("Abc1!"));
        tabelle({zeile(QStringLiteral("anna")), zeile(QStringLiteral("ben"))});
        starten({MB::AntwortOK, MB::AntwortOK});
        const QStringList t = meldungstexte();
        // Where the policy accepts the kind of password, it is enough that accounts are made. The
        // boxes of that run are not compared.
        if (grund.isEmpty()) {
            QVERIFY2(neueUser() > 0, qPrintable(t.join(u'|')));
            return;
        }
        QCOMPARE(neueUser(), 0);
        // The two opening questions and the refusal. The check comes after the start was confirmed
        // and before the first row, so the operator gets one message instead of an error for each
        // row.
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(2),
                 grund + QStringLiteral(".\r\nEs wurde nichts angelegt. Bitte Passwortart oder Zeichenzahl "
                                        "in den Importeinstellungen ändern."));
        QCOMPARE(m_dom->meldungen.gezeigt.at(2).titel, QStringLiteral("Kennwortrichtlinie der Domäne"));
    }

    // An account whose password the directory refuses is not left behind (its
    // add carried the password and was refused whole); the totals count what
    // exists, and only existing accounts get a letter.
    void verweigertesPasswort()
    {
        // The fixed password has 13 characters and meets the minimum of 8, so the check before the
        // run lets it start. The row's own password "kurz" has 4 and is refused when ben's account
        // is added.
        AdsObjekt d = AdsBinden(LdapPfad(Basis));
        QVERIFY(d.Put(QStringLiteral("minPwdLength"), 8) && d.SetInfo());
        frmImport& e = Form<frmImport>();
        e.chkPasswort->setChecked(true);
        e.optFest->setChecked(true);
        e.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
        // Column 7 holds each row's own password; "kurz" is refused.
        ImportTabelleSetzen({zeile(QStringLiteral("anna")) << QString(),
                             zeile(QStringLiteral("ben")) << "kurz",
                             zeile(QStringLiteral("cem")) << QString()},
                            {{1, 1}, {2, 7}, {3, 2}, {4, 3}, {6, 4}, {5, 5}},
                            m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
        starten({MB::AntwortNo, MB::AntwortYes, MB::AntwortOK});
        QCOMPARE(neueUser(), 2);
        // Looked up by login in the directory, so an account left behind in any container would
        // show, not just one in the pupils' OU.
        QCOMPARE(UserADsPath(QStringLiteral("ben")), QString());
        const Importlauf* lauf = LetzterImportlauf();
        QCOMPARE(lauf->AngelegtAnzahl, 2);
        QCOMPARE(lauf->FehlgeschlagenAnzahl, 1);
        const auto z = ergebniszeilen();
        QVERIFY2(z.at(1).last().startsWith(QStringLiteral("Fehler! -> Passworterror:")),
                 qPrintable(z.at(1).last()));
        const QStringList log = logTexte(runLog());
        QVERIFY2(std::any_of(
                     log.cbegin(), log.cend(),
                     [](const QString& l) { return l.startsWith(QStringLiteral("ben - Passworterror:")); }),
                 qPrintable(log.join(u'|')));
        QVERIFY(Modul.ImportDaten.at(1).ADsPath.isEmpty());
        QTreeWidget* liste = Form<frmProtokoll>().ListView1;
        QStringList ohneBrief;
        // Collects the rows marked as having no letter. The list must hold ben alone: a mark on
        // anna or cem would keep back the letter for an account that exists.
        for (int r = 0; r < liste->topLevelItemCount(); ++r)
            if (liste->topLevelItem(r)->data(0, ProtokollOhneBriefRolle).toBool())
                ohneBrief << liste->topLevelItem(r)->text(0);
        QCOMPARE(ohneBrief, QStringList{QStringLiteral("ben")});
    }

    // Reasons the operator can act on: a missing class, a removed quote.
    void gruendeZumHandeln()
    {
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        // Logins built from the names (scheme 2: surname.first name).
        QStringList ohneKlasse = zeile(QString(), QString());
        ohneKlasse[1] = QStringLiteral("Adler");
        QStringList anfuehrung = zeile(QString());
        // A quote in a login taken from the file makes the row fail, see feindlicheNamen(). Here
        // the login is built from the names, and the quote is removed from it instead, with a line
        // in the log.
        anfuehrung[1] = QStringLiteral("Quote\"Name");
        tabelle({ohneKlasse, anfuehrung});
        Modul.Feldzuordnungen[1].Spalte = 0;
        Modul.LoginnamenSchema = 2;
        Modul.KlassenOUAnlegen = true;
        starten({MB::AntwortNo, MB::AntwortYes, MB::AntwortOK});
        const auto z = ergebniszeilen();
        // The missing class is named as such. Without that check the row would go on with an empty
        // class name and fail with a less helpful text about a container.
        QCOMPARE(z.at(0).last(),
                 QStringLiteral("Fehler! -> Keine Klasse angegeben - der Benutzer gehört in eine "
                                "Klassen-OU, die Klasse fehlt in der Zeile"));
        QCOMPARE(z.at(1).first(), QStringLiteral("QuoteName.Vor"));
        // Login and object name both use the cleaned form. The surname attribute checked below
        // keeps the text from the file, so the cleaning must not touch the row's name field.
        QCOMPARE(sam(QStringLiteral("CN=QuoteName.Vor,OU=5a,") + Schueler), QStringLiteral("QuoteName.Vor"));
        QVERIFY(logTexte(runLog()).contains(
            QStringLiteral("Zeichen \" aus dem Loginnamen Quote\"Name.Vor entfernt -> QuoteName.Vor")));
        // The surname keeps its quote.
        AdsObjekt konto = AdsBinden(LdapPfad(QStringLiteral("CN=QuoteName.Vor,OU=5a,") + Schueler));
        QCOMPARE(konto.Get(QStringLiteral("sn")).toString(), QStringLiteral("Quote\"Name"));
    }

    // A password set by the run: the account needs one (512, or 514 disabled).
    void kontosteuerung_data()
    {
        QTest::addColumn<bool>("passwort");
        QTest::addColumn<bool>("deaktiviert");
        QTest::addColumn<int>("uac");
        // The values are sums of userAccountControl bits: 512 is a normal account, 2 means
        // disabled (514) and 32 means that no password is required (544). The run may leave the 32
        // in place just when it sets no password.
        QTest::newRow("mit Passwort") << true << false << 512;
        QTest::newRow("mit Passwort deaktiviert") << true << true << 514;
        QTest::newRow("ohne Passwort") << false << false << 544;
    }
    void kontosteuerung()
    {
        QFETCH(bool, passwort);
        QFETCH(bool, deaktiviert);
        QFETCH(int, uac);
        frmImport& e = Form<frmImport>();
        e.chkPasswort->setChecked(passwort);
        // Fixed password and text are set in all three cases. The switch chkPasswort alone decides
        // whether they are used.
        e.optFest->setChecked(true);
        e.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
        e.chkKontoDeaktiviert->setChecked(deaktiviert);
        // The remaining account options are switched off, since they could add further bits and
        // the value is compared as a whole.
        e.chkPW_laeuftnieab->setChecked(false);
        e.chkPW_aendern->setChecked(false);
        e.chkPW_naechstesLogin->setChecked(false);
        tabelle({zeile(QStringLiteral("anna"))});
        starten();
        AdsObjekt a = AdsBinden(UserADsPath(QStringLiteral("anna")));
        QVERIFY(a.gueltig());
        QCOMPARE(a.Get(QStringLiteral("userAccountControl")).toInt(), uac);
    }

    void laufendeNummer_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("vergeben");
        QTest::addColumn<QString>("frei");
        QTest::newRow("jonas") << "jonas" << QStringList{"jonas"} << "jonas1";
        QTest::newRow("jonas zweimal") << "jonas" << QStringList{"jonas", "jonas1"} << "jonas2";
        // A digit at the end is counted up, not extended: kim3 becomes kim4, ben9 becomes ben10.
        // If ben10 is taken as well, the row below expects ben1011, with the next number placed
        // behind ben10. A free login such as eva comes back unchanged.
        QTest::newRow("kim3") << "kim3" << QStringList{"kim3"} << "kim4";
        QTest::newRow("ben9") << "ben9" << QStringList{"ben9"} << "ben10";
        QTest::newRow("ben10 auch") << "ben9" << QStringList{"ben9", "ben10"} << "ben1011";
        QTest::newRow("frei") << "eva" << QStringList{} << "eva";
        QTest::newRow("20 Zeichen") << "abcdefghijklmnopqrst" << QStringList{"abcdefghijklmnopqrst"}
                                    << "abcdefghijklmnopqrs1";
        // The tenth namesake: the stem gives way to the number, never past 20.
        QStringList neun{"Mueller-Luedenscheid"};
        for (int n = 1; n <= 9; ++n)
            neun << QStringLiteral("Mueller-Luedenschei%1").arg(n);
        QTest::newRow("zehnter Namensvetter") << "Mueller-Luedenscheid" << neun << "Mueller-Luedensche10";
        QTest::newRow("ab der Neun") << "Mueller-Luedenschei9" << neun << "Mueller-Luedensche10";
        QStringList hundert = neun;
        for (int n = 10; n <= 99; ++n)
            hundert << QStringLiteral("Mueller-Luedensche%1").arg(n);
        QTest::newRow("hundertster") << "Mueller-Luedenscheid" << hundert << "Mueller-Luedensch100";
        // Here the login ends in a number of two digits at full length. The count goes on from 19,
        // finds 20 taken and stops at 21, with the stem unchanged.
        QTest::newRow("nach 19 weiter")
            << "Mueller-Luedensche19"
            << QStringList{"Mueller-Luedensche19", "Mueller-Luedensche10", "Mueller-Luedensche20"}
            << "Mueller-Luedensche21";
    }

    // A rule that finds no free login stops and says so with an empty login.
    void laufendeNummerEndet()
    {
        int gefragt = 0;
        const QString frei =
            LaufendeNummerAnwenden(QStringLiteral("Mueller-Luedenscheid"), [&](const QString& l) {
                // Counts the attempts. Names up to 20 characters are reported as taken and longer
                // ones as free, so a rule that grew past the limit would return such a name and
                // fail the comparison with the empty string.
                ++gefragt;
                return l.size() <= 20; // everything is taken
            });
        QCOMPARE(frei, QString());
        // The lower bound shows that the rule tries a long way before it gives up. The upper bound
        // shows that it stops by itself, after 10001 questions at most.
        QVERIFY(gefragt > 1000);
        QVERIFY(gefragt <= 10001);
    }

    void laufendeNummer()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, vergeben);
        QFETCH(QString, frei);
        // The function knows nothing of the directory: what counts as taken is decided by the
        // function passed in, here a plain list lookup that respects upper and lower case.
        QCOMPARE(LaufendeNummerAnwenden(login, [&](const QString& l) { return vergeben.contains(l); }), frei);
    }
};

// Supplies main() with a QApplication, which the forms need. The class with Q_OBJECT is defined in
// this source file and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(TstImportlauf)
#include "tst_importlauf.moc"
