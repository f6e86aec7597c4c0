// The account steps of the user import run: attributes of a row, paths and
// share names with their safety rules, the password value and the password
// options, the password log, template logon hours, class OUs and class
// groups, and the group memberships after the loop.
#include "hlp_importlauf.h"
#include "hlp_verzeichnisabbruch.h"

#include "app/Anmeldezeitenraster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/loginname.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "import/abbruchvermerk.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "platform/adsi/adsnamen.h"
#include "support/fremdedatei.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace {

const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");
// Both log readers below depend on this line ending: a file is split at CR LF only, so a bare line
// feed would leave two log lines joined as one text.
const QString CrLf = QStringLiteral("\r\n");

// Gives the lines of a log file as the tests compare them: without the leading time stamp and
// without empty lines. A file that cannot be opened gives an empty list, so a check that some line
// is absent also holds for a missing file; checks for a line that must be there fail in that case.
QStringList dateiTexte(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    // Matches a stamp such as "2024_05_07__08:15:30 - ", 23 characters, at the start of the line
    // only, so a date inside the message stays. The expression is static and is therefore built
    // once for all calls.
    static const QRegularExpression stempel(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d__\\d\\d:\\d\\d:\\d\\d - "));
    // Latin-1 turns each byte into the one character of the same code. An "ä" stored as the single
    // byte E4 then equals the "ä" of a literal, which the checks for lines such as 'Kann PW nicht
    // ändern' need; decoding as UTF-8 would break them.
    for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
        if (z.isEmpty())
            continue;
        const auto m = stempel.match(z);
        // A line without a stamp is kept whole, so callers can compare with the full message
        // whether or not the log stamps its lines.
        texte << (m.hasMatch() ? z.mid(m.capturedLength()) : z);
    }
    return texte;
}

// Looks the login up in the whole domain, in whatever container the object lies. The filter names
// no object class, so privilegierteKlasse can find a group by its account name with it too. No hit
// gives an empty object, which callers test with gueltig(). The search is made anew at each call,
// so the tests call it after a run instead of keeping an object from before.
AdsObjekt konto(const QString& login)
{
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + Basis + QStringLiteral(">;(sAMAccountName=") + login +
                                    QStringLiteral(");ADsPath;subtree"));
    return e.datensaetze.isEmpty() ? AdsObjekt() : AdsBinden(e.datensaetze.first().text(QStringLiteral("ADsPath")));
}

// The marker "<kein Konto>" keeps a missing account apart from an account whose attribute is
// empty. feindlichePfade expects the marker, while alleFelder expects an empty homeDirectory on an
// account that exists.
QString text(const QString& login, const QString& attribut)
{
    AdsObjekt o = konto(login);
    return o.gueltig() ? o.Get(attribut).toString() : QStringLiteral("<kein Konto>");
}

// Reads a multi-valued attribute. A directory promises no order for such values, so they are
// sorted here, and the expected lists in the tests must be written in ascending order, as {"1",
// "2"}.
QStringList werte(const QString& login, const QString& attribut)
{
    QStringList l;
    AdsObjekt o = konto(login);
    for (const QVariant& v : o.GetEx(attribut))
        l << v.toString();
    l.sort();
    return l;
}

// Gives the member names of a group as plain logins in ascending order, so an expected list must
// be sorted as well: "ada1" before "cem" before "eva".
QStringList mitglieder(const QString& gruppe)
{
    QStringList l;
    // The group is addressed by the short domain name and not by its place in the tree, so the
    // same call works for groups in a class OU, in a group container or directly below the domain.
    // The name must match the one init puts into Modul.Domaene.
    AdsObjekt g = AdsBinden(QStringLiteral("WinNT://SCHULE/") + gruppe + QStringLiteral(",group"));
    for (AdsObjekt& m : g.Members())
        l << m.Name();
    l.sort();
    return l;
}

} // namespace

// Each test gets a new domain from init, sets the windows and the global Modul, hands over a table
// and runs the import, then reads the outcome from the directory, the log files and the result
// window. Windows, Modul and directory backend are shared global state, so settings must be
// complete before starten, and a second run in the same test must enter them again after the
// windows were unloaded. A few tests skip the whole run and call single steps on a run object from
// lauf.
class TstImportlaufKonto : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    // The script of the message boxes: `antworten` holds the answers given in advance, `gezeigt`
    // the boxes shown so far. Tests that count or search messages of one step clear `gezeigt`
    // first.
    MeldungsSkript& meldungen() { return m_dom->meldungen; }
    // The file name must be the one init enters as log file. Tests with a second run mostly enter
    // Import2.log and read that path themselves, so that lines of the first run cannot satisfy
    // their checks.
    QString runLog() const { return m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import.log")); }
    // The window is fetched at each use and not held in a member, because
    // FensterRegister::alleEntladen ends its life in the middle of several tests; a stored
    // reference would then point to a window that is gone.
    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }

    // The import table; field position k reads file column k (1 to 49).
    void tabelle(const QList<QStringList>& zeilen)
    {
        ImportTabelleSetzen(zeilen, ImportSpaltenDurchgehend(),
                            m_dom->ordner.datei(QStringLiteral("Import/schueler.txt")));
    }

    // A row of 49 fields: login, surname, first name, class; the others by `mehr`.
    static QStringList zeile(const QString& login, const QString& klasse = QStringLiteral("5a"),
                             const QMap<int, QString>& mehr = {})
    {
        // Fields are counted from 1 in the tests but from 0 in the list: z[0] is position 1
        // (login), z[2] position 3 (surname), z[3] position 4 (first name) and z[5] position 6
        // (class).
        QStringList z(49);
        z[0] = login;
        z[2] = QStringLiteral("Nach_") + login;
        z[3] = QStringLiteral("Vor");
        z[5] = klasse;
        // The extra fields are written last, so they can also replace a default: {6, ".."}
        // overrides the class given as argument, and {2, "abc"} lands in z[1] as the password.
        // Keys must lie in 1 to 49, as anything else falls outside the list.
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            z[it.key() - 1] = it.value();
        return z;
    }

    // `weitere` holds answers for boxes the run shows, in the order they are asked. The single OK
    // is the default; several tests that expect failed rows pass No, No, OK instead.
    void starten(const QList<int>& weitere = {MB::AntwortOK}) { ImportStarten(meldungen(), weitere); }

    // One list for each row of the result window: the first value is the login the account got,
    // the second the class, the last the outcome text that most checks look at.
    QList<QStringList> ergebniszeilen() { return Form<frmProtokoll>().zeilenWerte(); }

    // A run object on the current row, for the steps called one by one.
    std::unique_ptr<Importlauf> lauf(const QString& login)
    {
        // The run object is built without starting the loop over the table. Row 1 is the first
        // data row, so tabelle must have been called, and the windows set, before a step is called
        // that reads them.
        auto l = std::make_unique<Importlauf>(t(), e());
        l->Zeile = 1;
        l->Login = login;
        // The account has to exist before the attribute step, which puts its values on this
        // object. The caller must then call SetInfo itself before it can read them back from the
        // directory.
        l->UserObjekt = ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        return l;
    }

private slots:
    // Runs before each test and before each data row, so every case starts from an empty
    // OU=Schueler and from the same window settings.
    void init()
    {
        // Comes first, since the objects made next need the domain and the log and import paths
        // are built from its folder.
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        // The WinNT paths in the tests are written with this short name, so a different value here
        // would make the checks look in another domain than the run.
        Modul.Domaene = QStringLiteral("SCHULE");
        ImportNurKonten(e(), LdapPfad(Schueler), QStringLiteral("Import.log"));
        // Workstations, expiry date and logon script can also be set for the whole import. They
        // are emptied so that a value found on an account comes from its row; aktualisiertBehaelt
        // relies on this when it expects the old script to be cleared.
        e().lstWorkstations->clear();
        e().txtExpiration->clear();
        e().txtLoginskript->clear();
        e().chkPW_aendern->setChecked(false);
        e().chkPW_laeuftnieab->setChecked(false);
        e().chkPW_naechstesLogin->setChecked(false);
        // With the four name filters off, logins and names reach the directory as the table has
        // them, so "mayer.max" stays "mayer.max". The pfade test switches the umlaut filter on for
        // its own rows.
        t().chkLeerzeichen->setChecked(false);
        t().chkSonderzeichen->setChecked(false);
        t().chkUmlaute->setChecked(false);
        t().chk20Zeichen->setChecked(false);
        // The policy for a login that is already taken: the new account gets a number, "ada"
        // becoming "ada1". Tests about updating an account choose optExistierendeUpdaten instead.
        t().optLaufendeNummer->setChecked(true);
        t().txtAnzeigename->setText(QStringLiteral("%Vorname% %Nachname%"));
        // Stands in for the display of a file: it reports success and shows nothing, so a run does
        // not open a viewer or wait for one.
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    // Qt calls this after each case, also after a failed one. The windows are unloaded while the
    // domain and its folder still exist, then the replaced command environment is put back, and
    // the domain goes last.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_dom.reset();
    }

    // A row with all 49 fields gives the attribute table's values.
    void alleFelder()
    {
        // The keys are field positions as in the table, counted from 1. Each position below
        // belongs to one attribute that is checked after the run.
        QMap<int, QString> f;
        f[2] = QStringLiteral("Geheim123!");
        f[5] = QStringLiteral("01.02.2012");
        f[12] = QStringLiteral("schueler.cmd");
        f[13] = QStringLiteral("schule.example");
        f[14] = QStringLiteral("PC1,PC2");
        f[15] = QStringLiteral("Klassensprecherin");
        f[18] = QStringLiteral("Mia Beispiel");
        // Each field carries its own position, "w19" to "w45", so a value that ended up in the
        // wrong attribute shows at once which column it came from. The fixed values for 23, 44 and
        // 45 must follow the loop, or it would overwrite them.
        for (int k = 19; k <= 45; ++k)
            f[k] = QStringLiteral("w%1").arg(k);
        f[19 + 4] = QStringLiteral("DE"); // c: two letters
        // gidNumber and uidNumber take whole numbers only, so the "w44" and "w45" of the loop
        // cannot stay here.
        f[44] = QStringLiteral("1044");
        f[45] = QStringLiteral("2045");
        f[47] = QStringLiteral("SMTP:mia@schule.example");
        f[48] = QStringLiteral("smtp:mia@alt.example");
        f[49] = QStringLiteral("mia.b");
        tabelle({zeile(QStringLiteral("mia"), QStringLiteral("7b"), f)});
        e().txtExpiration->setText(QStringLiteral("31.07.2024"));
        starten();

        QCOMPARE(ergebniszeilen().first().last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        const QString m = QStringLiteral("mia");
        QCOMPARE(text(m, "sn"), QStringLiteral("Nach_mia"));
        QCOMPARE(text(m, "givenName"), QStringLiteral("Vor"));
        QCOMPARE(text(m, "department"), QStringLiteral("w39")); // position 39 replaces the class
        QCOMPARE(text(m, "employeeID"), QStringLiteral("w42")); // position 42 replaces the birth date
        QCOMPARE(text(m, "description"), QStringLiteral("Klassensprecherin"));
        QCOMPARE(text(m, "userPrincipalName"), QStringLiteral("mia@schule.example"));
        QCOMPARE(text(m, "displayName"), QStringLiteral("Mia Beispiel"));
        QCOMPARE(text(m, "userWorkstations"), QStringLiteral("PC1,PC2"));
        QCOMPARE(text(m, "scriptPath"), QStringLiteral("schueler.cmd"));
        QCOMPARE(text(m, "homeDirectory"), QString()); // no home folder wanted
        QCOMPARE(text(m, "streetAddress"), QStringLiteral("w19"));
        QCOMPARE(text(m, "c"), QStringLiteral("DE"));
        QCOMPARE(text(m, "pager"), QStringLiteral("w34"));
        // This attribute can hold several values, so the check reads the whole list and also
        // notices a value too many.
        QCOMPARE(werte(m, "otherHomePhone"), QStringList{QStringLiteral("w35")});
        QCOMPARE(werte(m, "otherTelephone"), QStringList{QStringLiteral("w38")});
        QCOMPARE(text(m, "company"), QStringLiteral("w40"));
        QCOMPARE(text(m, "title"), QStringLiteral("w41"));
        QCOMPARE(werte(m, "uid"), QStringList{QStringLiteral("w43")});
        QCOMPARE(text(m, "gidNumber"), QStringLiteral("1044"));
        QCOMPARE(text(m, "uidNumber"), QStringLiteral("2045"));
        QCOMPARE(text(m, "targetAddress"), QStringLiteral("SMTP:mia@schule.example"));
        QCOMPARE(werte(m, "proxyAddresses"), QStringList{QStringLiteral("smtp:mia@alt.example")});
        QCOMPARE(text(m, "mailNickname"), QStringLiteral("mia.b"));
        // The date entered is the last day the account may be used. It expires when that day is
        // over, so 31.07.2024 is stored as the start of 1 August, local time.
        QCOMPARE(konto(m).AccountExpirationDate().toLocalTime().date(), QDate(2024, 8, 1));
        QVERIFY(!konto(m).AccountDisabled());
        // The run also notes the path of the new account in its own data for the row.
        QCOMPARE(Modul.ImportDaten.first().ADsPath, LdapPfad(QStringLiteral("CN=mia,") + Schueler));
    }

    // An updated account keeps what the run does not put; multi-valued
    // attributes get the value added; an empty description column with a
    // class gives the class.
    void aktualisiertBehaelt()
    {
        // The old account gets one value for each rule: a phone number the row leaves empty, a
        // description to be replaced, a home phone to be added to, a script to be cleared and the
        // disabled state to be lifted.
        AdsObjekt alt = ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=tom"), QStringLiteral("tom"));
        alt.Put(QStringLiteral("telephoneNumber"), QStringLiteral("111"));
        alt.Put(QStringLiteral("description"), QStringLiteral("alt"));
        alt.Put(QStringLiteral("otherHomePhone"), QStringLiteral("1"));
        alt.Put(QStringLiteral("scriptPath"), QStringLiteral("alt.cmd"));
        alt.setAccountDisabled(true);
        QVERIFY(alt.SetInfo());
        t().optExistierendeUpdaten->setChecked(true);
        // Position 35 brings a second home phone, so "1" becomes "1" and "2". Position 15 is empty
        // and the class is 6c, so the description changes from "alt" to "6c". The phone number has
        // no value in the row, so "111" stays.
        tabelle({zeile(QStringLiteral("tom"), QStringLiteral("6c"), {{35, QStringLiteral("2")}})});
        starten();

        QCOMPARE(ergebniszeilen().first().last(), QStringLiteral("Vorh. User aktualisiert!"));
        QCOMPARE(text("tom", "telephoneNumber"), QStringLiteral("111"));
        QCOMPARE(text("tom", "description"), QStringLiteral("6c"));
        QCOMPARE(werte("tom", "otherHomePhone"), (QStringList{"1", "2"}));
        QCOMPARE(text("tom", "scriptPath"), QString()); // cleared: neither row nor import names one
        QVERIFY(!konto("tom").AccountDisabled());
    }

    // "Konto deaktiviert": new accounts are made disabled, an updated one
    // keeps its state; without the box every account is enabled.
    void kontoDeaktiviert_data()
    {
        // The first two columns are the starting point, the box and the old state of tom; the last
        // two are the expected states of the new account lea and of tom after the run.
        QTest::addColumn<bool>("haken");
        QTest::addColumn<bool>("altGesperrt");
        QTest::addColumn<bool>("neuGesperrt");
        QTest::addColumn<bool>("altNachher");
        // With the box off the update changes tom too: he was disabled before and is enabled
        // afterwards.
        QTest::newRow("ohne Haken") << false << true << false << false;
        QTest::newRow("Haken, altes gesperrt") << true << true << true << true;
        QTest::newRow("Haken, altes offen") << true << false << true << false;
    }
    void kontoDeaktiviert()
    {
        QFETCH(bool, haken);
        QFETCH(bool, altGesperrt);
        QFETCH(bool, neuGesperrt);
        QFETCH(bool, altNachher);
        AdsObjekt alt =
            ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=tom"), QStringLiteral("tom"));
        // The state is written before the run starts, so the check at the end can tell a kept
        // state from one the run set.
        alt.setAccountDisabled(altGesperrt);
        QVERIFY(alt.SetInfo());
        e().chkKontoDeaktiviert->setChecked(haken);
        t().optExistierendeUpdaten->setChecked(true);
        // tom exists and is updated, lea is new, so one run covers both halves of the rule. The
        // result window lists them in the order of the table.
        tabelle({zeile(QStringLiteral("tom")),
                 zeile(QStringLiteral("lea"), QStringLiteral("5a"), {{2, QStringLiteral("Start!2026x")}})});
        starten();
        QCOMPARE(ergebniszeilen().value(0).last(), QStringLiteral("Vorh. User aktualisiert!"));
        QCOMPARE(ergebniszeilen().value(1).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        QCOMPARE(konto("lea").AccountDisabled(), neuGesperrt);
        QCOMPARE(konto("tom").AccountDisabled(), altNachher);
    }

    // Display names of the pattern, with commas turned into blanks.
    void anzeigename_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("erwartet");
        // The placeholder rule trims its result: "()" is left, which gives the login.
        QTest::newRow("ohne Namen") << "%Vorname% %Nachname% (%Klasse%)" << "" << "" << "" << "dn1";
        // The comma becomes a blank and the blank after it stays, so "Berg, Ida" ends as "Berg
        // Ida" with two blanks.
        QTest::newRow("Komma") << "%Nachname%, %Vorname%" << "Berg" << "Ida" << "5a" << "Berg  Ida";
        // A pattern without any placeholder would give everyone the same name, so the login is
        // used in its place.
        QTest::newRow("ohne %") << "Schüler" << "Berg" << "Ida" << "5a" << "dn1";
        // A pattern that begins like a directory path is not used as a display name either,
        // although it has a placeholder; again the login is the result.
        QTest::newRow("LDAP://") << "LDAP://%Vorname%" << "Berg" << "Ida" << "5a" << "dn1";
    }

    void anzeigename()
    {
        QFETCH(QString, muster);
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, klasse);
        QFETCH(QString, erwartet);
        QStringList z = zeile(QStringLiteral("dn1"), klasse);
        // The names are set directly because zeile fills in "Nach_dn1" and "Vor", which would hide
        // the case of a row without names.
        z[2] = nachname;
        z[3] = vorname;
        tabelle({z});
        t().txtAnzeigename->setText(muster);
        starten();
        QCOMPARE(text("dn1", "displayName"), erwartet);
    }

    // Home path, home UNC path and share name, names with umlauts.
    void pfade_data()
    {
        QTest::addColumn<QString>("muster");       // position 9
        QTest::addColumn<QString>("freigabe");     // position 46
        QTest::addColumn<QString>("option");       // share option
        QTest::addColumn<bool>("strukturiert");
        QTest::addColumn<bool>("umlaute");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("homePfad");
        QTest::addColumn<QString>("unc");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("sn");
        // Without a pattern in position 9 the path is built from the base folder, the class and
        // the login. The hidden share gives the UNC path its "$", and HomeFreigabename stays empty
        // in this case.
        QTest::newRow("Klassenebene") << "" << "" << "optHiddenShare" << true << false << "7a"
                                      << "\\\\srv\\homes\\7a\\mayer.max" << "\\\\srv\\mayer.max$" << "" << "Bär";
        // A class of blanks counts as none: the class level is left out and the path does not get
        // an empty folder between "homes" and the login.
        QTest::newRow("leere Klasse") << "" << "" << "optHiddenShare" << true << false << " "
                                      << "\\\\srv\\homes\\mayer.max" << "\\\\srv\\mayer.max$" << "" << "Bär";
        // The umlaut filter works on the share only: the folder keeps "Bär.Jörg", the share
        // becomes "Baer.Joerg". The "$" is part of the UNC path and not of the share name, and the
        // surname in the directory stays "Bär".
        QTest::newRow("Umlaute") << "\\\\srv\\homes\\%Klasse%\\%Nachname%.%Vorname%" << "" << "optHiddenShare" << false
                                 << true << "7a" << "\\\\srv\\homes\\7a\\Bär.Jörg" << "\\\\srv\\Baer.Joerg$"
                                 << "Baer.Joerg" << "Bär";
        // Without a share of its own the UNC path still goes directly from the server to the last
        // folder name, \\srv\mayer.max, and has no "$".
        QTest::newRow("ohne Freigabe") << "\\\\srv\\homes\\%username%" << "" << "optNoShare" << false << false << "7a"
                                       << "\\\\srv\\homes\\mayer.max" << "\\\\srv\\mayer.max" << "mayer.max"
                                       << "Bär";
        // The last folder is "x" here, yet the share is named by the pattern in position 46:
        // "h_%username%" gives "h_mayer.max". A normal share gets no "$".
        QTest::newRow("nur Klasse") << "\\\\srv\\homes\\%Klasse%\\x" << "h_%username%" << "optNormalShare" << false
                                    << false << "7a" << "\\\\srv\\homes\\7a\\x" << "\\\\srv\\h_mayer.max"
                                    << "h_mayer.max" << "Bär";
    }

    // Calls the attribute step alone and reads the paths from the run object, so the expected
    // values can be checked before anything is written to the directory.
    void pfade()
    {
        QFETCH(QString, muster);
        QFETCH(QString, freigabe);
        QFETCH(QString, option);
        QFETCH(bool, strukturiert);
        QFETCH(bool, umlaute);
        QFETCH(QString, klasse);
        QFETCH(QString, homePfad);
        QFETCH(QString, unc);
        QFETCH(QString, share);
        QFETCH(QString, sn);
        QStringList z = zeile(QStringLiteral("mayer.max"), klasse, {{9, muster}, {46, freigabe}});
        z[2] = QStringLiteral("Bär");
        z[3] = QStringLiteral("Jörg");
        tabelle({z});
        // Adds the class as a folder level where position 9 gives no pattern of its own. It must
        // be set before the step runs, like the base folder and the share option below.
        Modul.HomesStrukturieren = strukturiert;
        e().chkCreateHome->setChecked(true);
        e().txtHome->setText(QStringLiteral("\\\\srv\\homes"));
        // The data row holds the object name of the radio button. findChild gives a null pointer
        // for a name that does not exist, so a renamed button must be renamed in the data as well.
        e().findChild<QRadioButton*>(option)->setChecked(true);
        t().chkUmlaute->setChecked(umlaute);
        auto l = lauf(QStringLiteral("mayer.max"));
        l->AttributeSetzen();
        // Checked before the paths, so that a refused value is reported with the run's own error
        // text and not as a mere difference between two paths.
        QVERIFY2(!l->FehlerAnstehend(), qPrintable(l->Fehlerbeschreibung));
        QCOMPARE(l->UserHomePfad, homePfad);
        QCOMPARE(l->HomeUNC, unc);
        QCOMPARE(l->HomeFreigabename, share);
        // The step has only put the values on the object; this call writes them. Without it the
        // two directory checks below would not see them.
        QVERIFY(l->UserObjekt.SetInfo());
        QCOMPARE(text("mayer.max", "sn"), sn);
        QCOMPARE(text("mayer.max", "homeDirectory"), unc);
    }

    // Profile paths: the lower-case placeholder only, one trailing "\" removed.
    void profilpfad_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        // The placeholder is matched with its case: "%Username%" is not replaced and stays in the
        // path as it is.
        QTest::newRow("Username bleibt") << "\\\\srv\\prof\\%Username%" << "\\\\srv\\prof\\%Username%";
        // Both rules at work: "%username%" becomes "pia", and the backslash at the end is dropped,
        // which leaves \\srv\prof\pia.
        QTest::newRow("username mit \\") << "\\\\srv\\prof\\%username%\\" << "\\\\srv\\prof\\pia";
        // An empty position 11 falls back to the profile folder of the import window with the
        // login added.
        QTest::newRow("Basis") << "" << "\\\\srv\\profile\\pia";
    }

    void profilpfad()
    {
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        tabelle({zeile(QStringLiteral("pia"), QStringLiteral("7a"), {{11, muster}})});
        e().txtProfil->setText(QStringLiteral("\\\\srv\\profile"));
        auto l = lauf(QStringLiteral("pia"));
        l->AttributeSetzen();
        QCOMPARE(l->UserProfilPfad, erwartet);
        QVERIFY(l->UserObjekt.SetInfo());
        QCOMPARE(text("pia", "profilePath"), erwartet);
    }

    // A value that would leave its folder fails the row with the field's name.
    void feindlichePfade_data()
    {
        // Each data row puts one bad value into one position. The `home` pattern holds the
        // placeholder that carries this value into a path; where it is empty, the class reaches
        // the path as a folder level, or the value has a field of its own.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("home"); // position 9
        QTest::addColumn<QString>("feld");
        QTest::newRow("Klasse ..") << 6 << ".." << "\\\\srv\\h\\%Klasse%\\%username%" << "Klasse/Gruppe";
        QTest::newRow("Klasse mit \\") << 6 << "a\\..\\b" << "" << "Klasse/Gruppe";
        QTest::newRow("Vorname mit /") << 4 << "x/y" << "\\\\srv\\h\\%Vorname%" << "Vorname";
        QTest::newRow("Nachname Steuerzeichen") << 3 << "a\tb" << "\\\\srv\\h\\%Nachname%" << "Nachname";
        QTest::newRow("Nachname :") << 3 << "C:" << "\\\\srv\\h\\%Nachname%" << "Nachname";
        QTest::newRow("Skript ..") << 12 << "..\\..\\x.cmd" << "" << "Loginskript";
        QTest::newRow("Skript Laufwerk") << 12 << "C:\\x.cmd" << "" << "Loginskript";
        QTest::newRow("Skript UNC") << 12 << "\\\\boese\\x.cmd" << "" << "Loginskript";
        QTest::newRow("Freigabe mit \\") << 46 << "a\\b" << "" << "Freigabename_Home";
    }

    void feindlichePfade()
    {
        QFETCH(int, position);
        QFETCH(QString, wert);
        QFETCH(QString, home);
        QFETCH(QString, feld);
        QMap<int, QString> f{{position, wert}};
        // Position 9 is filled only when the data row gives a pattern. Without one the path is
        // built from the base folder and the class, which is how "a\..\b" gets tested.
        if (!home.isEmpty())
            f[9] = home;
        tabelle({zeile(QStringLiteral("ole"), QStringLiteral("7a"), f)});
        Modul.HomesStrukturieren = true;
        e().chkCreateHome->setChecked(true);
        e().txtHome->setText(QStringLiteral("\\\\srv\\homes"));
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});
        const auto z = ergebniszeilen();
        // The refused row still appears in the result window, once, with the error in its last
        // column.
        QCOMPARE(z.size(), 1);
        QVERIFY2(z.first().last().startsWith(QStringLiteral("Fehler! -> ")), qPrintable(z.first().last()));
        QVERIFY2(z.first().last().contains(feld), qPrintable(z.first().last()));
        // The refused row leaves no account behind, so no path of it is written anywhere.
        QCOMPARE(text("ole", "homeDirectory"), QStringLiteral("<kein Konto>"));
        QCOMPARE(text("ole", "scriptPath"), QStringLiteral("<kein Konto>"));
    }

    // The password of a row by the import's policy.
    void passwortwahl_data()
    {
        // The first five columns are the settings and the row's data, `muster` is what the
        // password must look like, and `meldungen` counts the boxes that may appear.
        QTest::addColumn<bool>("an");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("zeilenpasswort");
        QTest::addColumn<QString>("geboren");
        QTest::addColumn<QString>("muster"); // regular expression of the result
        QTest::addColumn<int>("meldungen");
        // A password in the row is taken as it is, although the policy would make one of eight
        // digits.
        QTest::newRow("Zeile gewinnt") << true << "optZahlen" << "8" << "ausDatei" << "" << "^ausDatei$" << 0;
        // With the box off no password is made, even though the row has a birth date and a kind is
        // chosen.
        QTest::newRow("aus, leer") << false << "optZahlen" << "8" << "" << "01.02.2012" << "^$" << 0;
        QTest::newRow("fest") << true << "optFest" << "8" << "" << "" << "^Start2024$" << 0;
        QTest::newRow("Geburtsdatum") << true << "optGeburtsdatum" << "8" << "" << "01.02.2012" << "^01\\.02\\.2012$"
                                      << 0;
        // A missing birth date gives an empty password without a message, unlike a bad length,
        // which is reported.
        QTest::newRow("Geburtsdatum fehlt") << true << "optGeburtsdatum" << "8" << "" << "" << "^$" << 0;
        QTest::newRow("Zahlen") << true << "optZahlen" << "6" << "" << "" << "^[0-9]{6}$" << 0;
        QTest::newRow("Buchstaben") << true << "optBuchstaben" << "9" << "" << "" << "^[A-Za-z]{9}$" << 0;
        QTest::newRow("alpha") << true << "optAlpha" << "7" << "" << "" << "^[A-Za-z0-9]{7}$" << 0;
        // The length includes the added characters: of 8, six are letters, then comes one
        // character from the field for special characters, here "#", and at the end one digit from
        // 2 to 9.
        QTest::newRow("komplex") << true << "optKomplex" << "8" << "" << "" << "^[A-Za-z]{6}[#][2-9]$" << 0;
        // A length of 0 gives an empty password and one message; the next row shows the same for a
        // text that is no number.
        QTest::newRow("Länge 0") << true << "optZahlen" << "0" << "" << "" << "^$" << 1;
        QTest::newRow("Länge keine Zahl") << true << "optAlpha" << "acht" << "" << "" << "^$" << 1;
    }

    void passwortwahl()
    {
        QFETCH(bool, an);
        QFETCH(QString, option);
        QFETCH(QString, zeichen);
        QFETCH(QString, zeilenpasswort);
        QFETCH(QString, geboren);
        QFETCH(QString, muster);
        QFETCH(int, meldungen);
        e().chkPasswort->setChecked(an);
        e().findChild<QRadioButton*>(option)->setChecked(true);
        e().txtZeichen->setText(zeichen);
        // The blanks around the fixed password are there on purpose: the row "fest" expects
        // "Start2024" without them.
        e().txtPasswort->setText(QStringLiteral(" Start2024 "));
        e().txtSonderzeichen->setText(QStringLiteral("#"));
        this->meldungen().antworten = {MB::AntwortOK};
        // Boxes shown earlier must not count, as the number of boxes is compared below. The local
        // variable `meldungen` hides the method of that name, hence `this->`.
        this->meldungen().gezeigt.clear();
        Importlauf l(t(), e());
        const QString p = l.Passwort_setzen(zeilenpasswort, geboren);
        // hasMatch also accepts a match inside a longer text. The patterns therefore carry ^ and
        // $, without which a password that is too long would pass.
        QVERIFY2(QRegularExpression(muster).match(p).hasMatch(), qPrintable(p));
        QCOMPARE(int(this->meldungen().gezeigt.size()), meldungen);
        if (meldungen)
            QCOMPARE(this->meldungen().gezeigt.first().text, QStringLiteral("Bitte Zeichenzahl des Passworts überprüfen!"));
    }

    // The password log gets the line (scrambled when set), the run log never the password.
    void passwortlog_data()
    {
        QTest::addColumn<bool>("verschluesseln");
        QTest::newRow("klar") << false;
        QTest::newRow("verschlüsselt") << true;
    }

    void passwortlog()
    {
        QFETCH(bool, verschluesseln);
        // Decides how the password is stored in the password log; the other fields of the line are
        // readable in both cases.
        Modul.PasswoerterVerschluesseln = verschluesseln;
        // lia has a password and max has none, so one run gives both kinds of line in the password
        // log.
        tabelle({zeile(QStringLiteral("lia"), QStringLiteral("5a"), {{2, QStringLiteral("Sonne2024!")}}),
                 zeile(QStringLiteral("max"))});
        starten();

        const QStringList pw = dateiTexte(PasswortlogPfad());
        // The fields of a line are separated by semicolons: index 1 is the login, 2 the password,
        // 3 the outcome and 5 the name "Kavrilon". The login is compared in its own field, so the
        // same text in another field does not count.
        QStringList lia, maxz;
        for (const QString& z : pw) {
            if (z.section(u';', 1, 1) == u"lia")
                lia = z.split(u';');
            if (z.section(u';', 1, 1) == u"max")
                maxz = z.split(u';');
        }
        // Holds for both data rows: the scrambled password must not add a semicolon, or the fields
        // after it would move and the line could no longer be split.
        QCOMPARE(lia.size(), 6);
        // Read a second time as raw bytes, because the scrambled password is compared byte by byte
        // with its ANSI form and no decoding should come between.
        QFile pwdatei(PasswortlogPfad());
        QVERIFY(pwdatei.open(QIODevice::ReadOnly));
        const QByteArray pwroh = pwdatei.readAll();
        const QByteArray klar = ";lia;Sonne2024!;";
        // The expected bytes are made with the same function and the same key as the log uses, so
        // the check does not depend on a fixed scrambled text.
        const QByteArray verdeckt =
            ";lia;" + AnsiKodieren(PasswortVerschluesseln(QStringLiteral("Sonne2024!"), PasswortlogSchluesselAktuell())) +
            ";erfolgreich gesetzt!;";
        // Exactly one of the two forms may be in the file: the plain one when scrambling is off,
        // the scrambled one when it is on.
        QCOMPARE(pwroh.contains(klar), !verschluesseln);
        QCOMPARE(pwroh.contains(verdeckt), verschluesseln);
        QCOMPARE(lia.at(3), QStringLiteral("erfolgreich gesetzt!"));
        QCOMPARE(lia.at(5), QStringLiteral("Kavrilon"));
        QCOMPARE(maxz.at(2), QString());
        QCOMPARE(maxz.at(3), QStringLiteral("OHNE Passwort!"));

        QFile log(runLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray roh = log.readAll();
        // Searched in the raw bytes of the whole run log, so the password would be found in any
        // line and not just in those about lia.
        QVERIFY(!roh.contains("Sonne2024!"));
        const QStringList rl = dateiTexte(runLog());
        QVERIFY(rl.contains(QStringLiteral("lia Passwort gesetzt")));
        QVERIFY(rl.contains(QStringLiteral("max Einstellung: KEIN PASSWORT SETZEN")));
        // A password cannot be read back. Changing it with the old one as proof works only if the
        // run set exactly this password.
        AdsObjekt o = AdsBinden(QStringLiteral("WinNT://SCHULE/lia,user"));
        QVERIFY(o.ChangePassword(QStringLiteral("Sonne2024!"), QStringLiteral("Regen2025!")));
    }

    // A password the directory refuses fails the row; no password-log line.
    void passwortAbgelehnt()
    {
        tabelle({zeile(QStringLiteral("kai"), QStringLiteral("5a"), {{2, QStringLiteral("abc")}})});
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});
        const auto z = ergebniszeilen();
        QVERIFY2(z.first().last().startsWith(QStringLiteral("Fehler! -> Passworterror:")), qPrintable(z.first().last()));
        // Passes with an empty log as well, since a run whose only password is refused may not
        // have written one. The check of the debug log below shows that the refusal did take
        // place.
        for (const QString& zeile : dateiTexte(PasswortlogPfad()))
            QVERIFY2(zeile.section(u';', 1, 1) != u"kai", qPrintable(zeile));
        QVERIFY(dateiTexte(QDir(m_dom->ordner.pfad()).filePath(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")))
                    .join(u'\n')
                    .contains(QStringLiteral("Passworterror:")));
    }

    // The three options follow their boxes, on and off again.
    void optionen_data()
    {
        QTest::addColumn<bool>("an");
        QTest::newRow("an") << true;
        QTest::newRow("aus") << false;
    }

    void optionen()
    {
        QFETCH(bool, an);
        AdsObjekt alt = ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=eva"), QStringLiteral("eva"));
        // The account starts with the opposite of what the run shall set. Otherwise the check
        // could pass without the run having changed anything.
        QVERIFY(PasswortKannNichtAendern(alt.DistinguishedName(), QStringLiteral("eva"), !an).ok());
        QVERIFY(PasswortLaeuftNieAb(QStringLiteral("SCHULE"), QStringLiteral("eva"), !an).ok());
        t().optExistierendeUpdaten->setChecked(true);
        e().chkPW_aendern->setChecked(an);
        e().chkPW_laeuftnieab->setChecked(an);
        e().chkPW_naechstesLogin->setChecked(an);
        tabelle({zeile(QStringLiteral("eva"), QStringLiteral("5a"), {{2, QStringLiteral("Wolke2024!")}})});
        starten();
        QCOMPARE(ergebniszeilen().first().last(), QStringLiteral("Vorh. User aktualisiert!"));
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/eva,user"));
        // "Never expires" is a bit in the account flags, which the WinNT view of the account gives
        // directly.
        QCOMPARE(bool(w.userFlags() & AdsUac::PasswortLaeuftNieAb), an);
        // An expired password is how the directory shows that the user must change it at the next
        // logon.
        QCOMPARE(w.PasswordExpired(), an);
        AdsObjekt l = konto(QStringLiteral("eva"));
        // "Cannot change" is no flag but an entry in the account's security descriptor, so it is
        // read from there. Comparing with a filled optional also fails when the descriptor gave no
        // answer at all.
        QCOMPARE(PasswortAendernVerweigert(l.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()),
                 std::optional<bool>(an));
        const QString debug =
            dateiTexte(QDir(m_dom->ordner.pfad()).filePath(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt"))).join(u'\n');
        // The debug log reports success for switching an option on and for switching it off, so
        // the same two lines are expected in both data rows.
        QVERIFY(debug.contains(QStringLiteral("OK: eva - Passwortoption 'Läuft nie ab' erfolgreich gesetzt!")));
        QVERIFY(debug.contains(QStringLiteral("OK: eva - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!")));
    }

    // Grid to bytes: bit j of byte i is button 8 i + j.
    void raster_data()
    {
        // The grid has 7 times 24, that is 168 buttons, one for each hour of the week. At eight to
        // a byte they fill 21 bytes.
        QTest::addColumn<QList<int>>("erlaubt");
        QTest::addColumn<QByteArray>("bytes");
        QList<int> alle;
        for (int k = 0; k < 168; ++k)
            alle << k;
        QByteArray nur9(21, '\0');
        // Button 9 is 8 * 1 + 1, so it is bit 1 of byte 1, which has the value 2.
        nur9[1] = 2;
        QTest::newRow("alle") << alle << QByteArray(21, char(255));
        QTest::newRow("keine") << QList<int>{} << QByteArray(21, '\0');
        QTest::newRow("Knopf 9") << QList<int>{9} << nur9;
    }

    void raster()
    {
        QFETCH(QList<int>, erlaubt);
        QFETCH(QByteArray, bytes);
        QStringList tags;
        // The tags carry the state of the buttons as text: "0" is an allowed hour, "-1" a blocked
        // one.
        for (int k = 0; k < 168; ++k)
            tags << (erlaubt.contains(k) ? QStringLiteral("0") : QStringLiteral("-1"));
        QCOMPARE(AnmeldezeitenAusTags(tags), bytes);
    }

    // Logon hours from the grid, with the template or without it.
    void anmeldezeiten_data()
    {
        QTest::addColumn<bool>("vorlage");
        QTest::newRow("Vorlage") << true;
        QTest::newRow("Vorlage fehlt") << false;
    }

    void anmeldezeiten()
    {
        QFETCH(bool, vorlage);
        // The template user may log on at any hour, all bytes 255. If the run copied these hours
        // and ignored the grid, the new account would show 255 in every byte and the comparison
        // would fail.
        if (vorlage) {
            AdsObjekt m = ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=muster"),
                                        QStringLiteral("muster"));
            m.Put(QStringLiteral("logonHours"), QByteArray(21, char(255)));
            QVERIFY(m.SetInfo());
        }
        e().chkLoginzeiten->setChecked(true);
        // All cells are blocked first, so that cell 9 is the only one allowed whatever the grid
        // showed when it was loaded.
        e().Anmeldezeiten->AlleSetzen(false);
        e().Anmeldezeiten->ZelleSetzen(9, true);
        e().txtMusteruser->setText(QStringLiteral("muster"));
        tabelle({zeile(QStringLiteral("uwe"))});
        starten();
        QByteArray erwartet(21, '\0');
        erwartet[1] = 2;
        // The hours are the same with and without the template; the two cases differ only in the
        // line of the run log that is checked next.
        QCOMPARE(konto(QStringLiteral("uwe")).Get(QStringLiteral("logonHours")).toByteArray(), erwartet);
        const bool gemeldet =
            dateiTexte(runLog()).contains(QStringLiteral("Musteruser muster nicht gefunden oder ohne Anmeldezeiten - "
                                                         "Anmeldezeiten aus dem Raster übernommen"));
        QCOMPARE(gemeldet, !vorlage);
    }

    // Without the box no user gets logon hours.
    void keineAnmeldezeiten()
    {
        tabelle({zeile(QStringLiteral("uli"))});
        starten();
        QVERIFY(konto(QStringLiteral("uli")).Get(QStringLiteral("logonHours")).toByteArray().isEmpty());
    }

    // Class OUs and class groups, and a second run that uses them.
    void klassen()
    {
        auto& m = Modul;
        m.Klassenliste[1] = QStringLiteral("5a");
        m.Klassenliste[2] = QStringLiteral("5b");
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        // The blanks around the prefix are on purpose: the groups are expected as "gg_5a", without
        // them.
        m.Konfiguration[144] = QStringLiteral(" gg_ ");
        // With "True" a class group is made inside the OU of its class, so it is looked for below
        // OU=5a. With "False" it goes into the container of entry 140, as gruppenContainer shows.
        m.Konfiguration[145] = QStringLiteral("True");
        tabelle({zeile(QStringLiteral("ada"), QStringLiteral("5a")), zeile(QStringLiteral("ben"), QStringLiteral("5b")),
                 zeile(QStringLiteral("cem"), QStringLiteral("5A"))});
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});

        AdsObjekt ou = AdsBinden(LdapPfad(QStringLiteral("OU=5a,") + Schueler));
        QVERIFY(ou.gueltig());
        QCOMPARE(ou.Get(QStringLiteral("description")).toString(),
                 QStringLiteral("Klassencontainer - angelegt von Kavrilon 2023"));
        AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=gg_5a,OU=5a,") + Schueler));
        QVERIFY(g.gueltig());
        QCOMPARE(g.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("gg_5a"));
        // The number is the 32-bit value 0x80000002 read with its sign: the high bit marks a
        // security group, the 2 a global one.
        QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), -2147483646LL);
        QCOMPARE(g.Get(QStringLiteral("description")).toString(), QStringLiteral("Gruppe - angelegt von Kavrilon 2023"));
        QCOMPARE(mitglieder(QStringLiteral("gg_5a")), QStringList{QStringLiteral("ada")});
        QCOMPARE(mitglieder(QStringLiteral("gg_5b")), QStringList{QStringLiteral("ben")});
        QStringList log = dateiTexte(runLog());
        QVERIFY(log.contains(QStringLiteral("OU=5a erfolgreich angelegt!")));
        QVERIFY(log.contains(QStringLiteral("gg_5b erfolgreich angelegt!")));
        QVERIFY(log.contains(QStringLiteral("ada erfolgreich in Gruppe gg_5a aufgenommen")));
        // "5A" is no class of the list: its row goes into no class group (and no class OU).
        QVERIFY(!log.join(u'\n').contains(QStringLiteral("cem erfolgreich in Gruppe")));

        // The second run finds both and uses them.
        FensterRegister::alleEntladen();
        // The unloaded window has lost what init entered, so container, log file and boxes are set
        // again for the second run.
        e().txtContainer->setText(LdapPfad(Schueler));
        e().txtLogfile->setText(QStringLiteral("Import2.log"));
        e().chkCreateHome->setChecked(false);
        e().chkCreateProfile->setChecked(false);
        e().chkDiskquota->setChecked(false);
        m.Klassenliste[1] = QStringLiteral("5a"); // the settings window empties the list when it loads
        m.Klassenliste[2] = QStringLiteral("5b");
        t().optExistierendeUpdaten->setChecked(true);
        t().chkLeerzeichen->setChecked(false);
        tabelle({zeile(QStringLiteral("ada"), QStringLiteral("5a"))});
        starten({MB::AntwortOK});
        log = dateiTexte(m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import2.log")));
        QVERIFY2(log.contains(QStringLiteral("OU=5a OU bereits vorhanden - wird verwendet!")), qPrintable(log.join(u'\n')));
        // For a group the line begins with its full path, while the line for an OU begins with
        // "OU=5a" only; the two checks must keep this difference.
        QVERIFY(log.contains(LdapPfad(QStringLiteral("CN=gg_5a,OU=5a,") + Schueler) +
                             QStringLiteral(" Gruppe bereits vorhanden - wird verwendet!")));
        // Used, not failed: no error count for the OUs and groups that were there.
        QVERIFY2(!log.join(u'\n').contains(QStringLiteral("Fehler beim Anlegen")), qPrintable(log.join(u'\n')));
        // ada has been a member since the first run. Joining again is reported as a success and
        // does not turn the row into a failed one.
        QVERIFY(log.contains(QStringLiteral("ada erfolgreich in Gruppe gg_5a aufgenommen")));
        QCOMPARE(ergebniszeilen().first().last(), QStringLiteral("Vorh. User aktualisiert!"));
    }

    // A hostile row whose class names a privileged group (with no class-group
    // prefix the class is the group's name) makes no pupil a member of it:
    // the group is not used and the membership is refused with the reason.
    void privilegierteKlasse_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("grund");
        QTest::newRow("direkt") << QStringLiteral("Domänen-Admins") << QStringLiteral("privilegierte Gruppe");
        QTest::newRow("vordefiniert")
            << QStringLiteral("Administratoren") << QStringLiteral("privilegierte Gruppe");
        // The group is not privileged by itself but a member of the domain admins, so the reason
        // names the group it gets its rights from.
        QTest::newRow("verschachtelt") << QStringLiteral("IT-Admins")
                                       << QStringLiteral("Mitglied der privilegierten Gruppe Domänen-Admins");
        // Technik is in IT-Admins, which is in the domain admins: the check must follow
        // memberships through more than one level.
        QTest::newRow("zwei Ebenen") << QStringLiteral("Technik")
                                     << QStringLiteral("Mitglied der privilegierten Gruppe");
        // This group is in no privileged group; only the attribute adminCount, set to 1 below,
        // marks it.
        QTest::newRow("adminCount") << QStringLiteral("Markiert") << QStringLiteral("adminCount");
        QTest::newRow("englischer Name")
            << QStringLiteral("Domain Admins") << QStringLiteral("privilegierte Gruppe");
    }
    void privilegierteKlasse()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, grund);
        // IT-Admins in the domain admins, Technik in IT-Admins, Markiert with adminCount.
        const QString users = QStringLiteral("CN=Users,") + Basis;
        // The groups must exist before the run, since the class step would otherwise make a new
        // group of that name, and such a group has no rights to be refused for.
        for (const char* g : {"IT-Admins", "Technik", "Markiert"})
            ObjektAnlegen(users, QStringLiteral("group"), QStringLiteral("CN=") + g, QString::fromLatin1(g));
        AdsObjekt da = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
        QVERIFY(da.Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + users)));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=IT-Admins,") + users))
                    .Add(LdapPfad(QStringLiteral("CN=Technik,") + users)));
        AdsObjekt markiert = AdsBinden(LdapPfad(QStringLiteral("CN=Markiert,") + users));
        QVERIFY(markiert.Put(QStringLiteral("adminCount"), 1));
        QVERIFY2(markiert.SetInfo(), qPrintable(markiert.Fehlertext()));
        // An English domain controller: the domain admins by that name.
        if (klasse == u"Domain Admins") {
            // Moving an object within its own container renames it. This changes only the CN, so
            // the account name, by which the run and konto look it up, is set separately.
            AdsObjekt neu = AdsBinden(da.Parent()).MoveHere(da.ADsPath(), QStringLiteral("CN=Domain Admins"));
            QVERIFY(neu.gueltig());
            QVERIFY(neu.Put(QStringLiteral("sAMAccountName"), klasse));
            QVERIFY(neu.SetInfo());
        }
        AdsObjekt gruppe = konto(klasse);
        QVERIFY2(gruppe.gueltig(), qPrintable(klasse));

        auto& m = Modul;
        m.Klassenliste[1] = klasse;
        m.KlassenOUAnlegen = false;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        // Without a prefix the name of the class is also the name of the group, which leads the
        // row to the existing group.
        m.Konfiguration[144] = QString();
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(Schueler);
        tabelle({zeile(QStringLiteral("eve"), klasse)});
        starten({MB::AntwortOK, MB::AntwortOK, MB::AntwortOK});

        AdsObjekt eve = konto(QStringLiteral("eve"));
        QVERIFY2(eve.gueltig(), "the pupil's account is made all the same");
        // The group is bound again by its path, so the membership is read as it stands after the
        // run.
        QVERIFY(!AdsBinden(gruppe.ADsPath()).IsMember(eve.ADsPath()));
        QVERIFY(!AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")).IsMember(eve.ADsPath()));
        QVERIFY(!AdsBekanntesKontoBinden(QStringLiteral("Administratoren")).IsMember(eve.ADsPath()));
        const QString log = dateiTexte(runLog()).join(u'\n');
        QVERIFY2(log.contains(QStringLiteral(" Gruppe bereits vorhanden - wird nicht verwendet! ")),
                 qPrintable(log));
        // "wird nicht verwendet!" does not contain the text "wird verwendet!", so this check and
        // the one before it do not contradict each other.
        QVERIFY2(!log.contains(QStringLiteral("wird verwendet!")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("eve - Fehler bei Aufnahme in Gruppe ") + klasse),
                 qPrintable(log));
        QVERIFY2(log.contains(grund), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("eve erfolgreich in Gruppe")), qPrintable(log));
    }

    // The directory stops answering after n accounts: the run stops after
    // that row with one message, counts what exists, and each account made
    // has joined its groups as far as the directory let it. A rerun of the
    // same table completes the accounts made ("aktualisiert") instead of
    // numbering second ones; an older namesake (other birth date) keeps
    // its own account and the row its numbered one.
    void verzeichnisBrichtAb_data()
    {
        QTest::addColumn<int>("nach");
        QTest::newRow("nach 1 Konto") << 1;
        QTest::newRow("nach 3 Konten") << 3;
    }
    void verzeichnisBrichtAb()
    {
        QFETCH(int, nach);
        auto& m = Modul;
        // Used for both runs, because unloading the windows empties the class list and the group
        // list. All rows share one birth date, which together with the names tells later whether
        // an account belongs to the person of a row.
        const auto einstellen = [&] {
            m.Klassenliste[1] = QStringLiteral("5a");
            m.Klassenliste[2] = QStringLiteral("5b");
            m.KlassenOUAnlegen = false;
            m.KlassengruppeAnlegen = true;
            m.KlassengruppeGlobal = true;
            m.Konfiguration[144] = QStringLiteral("lg_");
            m.Konfiguration[145] = QStringLiteral("False");
            m.Konfiguration[140] = LdapPfad(Schueler);
            e().lstExportGruppen->clear();
            e().lstExportGruppen->addItem(QStringLiteral("Alle"));
            const QMap<int, QString> geboren{{5, QStringLiteral("01.02.2012")}};
            tabelle({zeile(QStringLiteral("ada"), QStringLiteral("5a"), geboren),
                     zeile(QStringLiteral("ben"), QStringLiteral("5b"), geboren),
                     zeile(QStringLiteral("cem"), QStringLiteral("5a"), geboren),
                     zeile(QStringLiteral("dan"), QStringLiteral("5b"), geboren),
                     zeile(QStringLiteral("eva"), QStringLiteral("5a"), geboren)});
        };
        ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=Alle"), QStringLiteral("Alle"));
        // An older namesake in the same container: same names and class, another birth date.
        AdsObjekt alt = ObjektAnlegen(Schueler, QStringLiteral("user"), QStringLiteral("CN=ada"), QStringLiteral("ada"));
        // Surname, first name and class are those that zeile gives the row ada. Only the birth
        // date differs, so a rerun that compared names alone would take this account over.
        alt.Put(QStringLiteral("sn"), QStringLiteral("Nach_ada"));
        alt.Put(QStringLiteral("givenName"), QStringLiteral("Vor"));
        alt.Put(QStringLiteral("department"), QStringLiteral("5a"));
        alt.Put(QStringLiteral("employeeID"), QStringLiteral("03.03.2011"));
        QVERIFY(alt.SetInfo());

        // The backend belongs to the directory layer after the next line. The plain pointer is
        // kept to read and end the outage, and is valid only as long as this backend stays
        // installed.
        auto* dc = new AdsAbbruchNachKonten(nach);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        einstellen();
        starten({MB::AntwortOK});
        // Shows that the outage did happen; without it the checks that follow would test a normal
        // run.
        QVERIFY(dc->aus);
        // The directory has to answer again before the checks, which read accounts and groups
        // through the same backend.
        dc->wieder();

        const Importlauf* lauf = LetzterImportlauf();
        QVERIFY(lauf);
        const QStringList texte = meldungen().texte();
        // 4 is the value the run ends with when the domain controller is gone; a run that reaches
        // its end has 0, as the rerun below shows.
        QCOMPARE(lauf->ImportAbbruch, 4);
        QVERIFY2(std::none_of(texte.cbegin(), texte.cend(),
                              [](const QString& t) { return t.startsWith(QStringLiteral("Es sind Fehler")); }),
                 qPrintable(texte.join(u'|')));
        const auto stop = std::find_if(texte.cbegin(), texte.cend(), [](const QString& t) {
            return t.startsWith(QStringLiteral("Der Domänencontroller antwortet nicht mehr"));
        });
        QVERIFY2(stop != texte.cend(), qPrintable(texte.join(u'|')));
        // What exists: the accounts made, the rows not reached.
        const QStringList logins{QStringLiteral("ada1"), QStringLiteral("ben"), QStringLiteral("cem"),
                                 QStringLiteral("dan"), QStringLiteral("eva")};
        int vorhanden = 0;
        for (const QString& l : logins)
            vorhanden += konto(l).gueltig() ? 1 : 0;
        QCOMPARE(vorhanden, nach);
        // This member counts accounts, the box below counts rows by outcome. After 3 accounts the
        // member is 3, while the box says 2 made and 1 failed.
        QCOMPARE(lauf->AngelegtAnzahl, nach);
        QCOMPARE(lauf->AngelegtAnzahl + lauf->FehlgeschlagenAnzahl + lauf->NichtErreichtAnzahl, 5);
        // The box counts each row once: the last account's row, whose later
        // steps the lost directory failed, reads as failed.
        QVERIFY2(
            stop->contains(
                QStringLiteral("Angelegt: %1, aktualisiert: 0, übergangen: 0, fehlerhaft: 1,").arg(nach - 1)),
            qPrintable(*stop));
        QVERIFY2(stop->contains(QStringLiteral("nicht erreicht: %1").arg(lauf->NichtErreichtAnzahl)), qPrintable(*stop));
        // The accounts made before the last one joined their groups as they were made.
        QStringList frueher;
        // Leaves out the last account, whose group step came after the outage. For one account the
        // list is empty, for three it holds ada1 and ben.
        for (int i = 0; i < nach - 1; ++i)
            frueher << logins.at(i);
        frueher.sort();
        QStringList inAlle = mitglieder(QStringLiteral("Alle"));
        QCOMPARE(inAlle, frueher);
        const QStringList log = dateiTexte(runLog());
        QVERIFY(log.contains(QStringLiteral("!! IMPORT ABGEBROCHEN !!!!!!!!!!!!!")));

        // The rerun of the same table: one account per person, each in its groups.
        FensterRegister::alleEntladen();
        e().txtContainer->setText(LdapPfad(Schueler));
        e().txtLogfile->setText(QStringLiteral("Import2.log"));
        e().chkCreateHome->setChecked(false);
        e().chkCreateProfile->setChecked(false);
        e().chkDiskquota->setChecked(false);
        t().chkLeerzeichen->setChecked(false);
        t().optLaufendeNummer->setChecked(true);
        einstellen();
        starten({MB::AntwortOK});
        const Importlauf* neu = LetzterImportlauf();
        // The rerun must have made a run object of its own. From here on the pointer to the first
        // run is only compared and no longer used to read from it.
        QVERIFY(neu && neu != lauf);
        QCOMPARE(neu->ImportAbbruch, 0);
        // For an outage after 3 accounts the rerun updates 3 and makes 2; together they are always
        // the five rows.
        QCOMPARE(neu->AktualisiertAnzahl, nach);
        QCOMPARE(neu->AngelegtAnzahl, 5 - nach);
        QCOMPARE(neu->FehlgeschlagenAnzahl, 0);
        const AdsErgebnis alle = AdsSuchen(QStringLiteral("<") + LdapPfad(Schueler) +
                                           QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
        QStringList konten;
        for (const AdsDatensatz& d : alle.datensaetze)
            konten << d.text(QStringLiteral("sAMAccountName"));
        konten.sort();
        // Six accounts for five rows: the older ada, who is nobody in the table, and one for each
        // row. A second account for anyone would show here as a further number.
        QCOMPARE(konten, (QStringList{"ada", "ada1", "ben", "cem", "dan", "eva"}));
        QCOMPARE(mitglieder(QStringLiteral("lg_5a")), (QStringList{"ada1", "cem", "eva"}));
        QCOMPARE(mitglieder(QStringLiteral("lg_5b")), (QStringList{"ben", "dan"}));
        inAlle = mitglieder(QStringLiteral("Alle"));
        // `logins` is written in ascending order and can be compared with the sorted members as it
        // is. The older ada is not among them.
        QCOMPARE(inAlle, logins);
        QCOMPARE(text(QStringLiteral("ada"), QStringLiteral("employeeID")), QStringLiteral("03.03.2011"));
        const QStringList log2 = dateiTexte(m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import2.log")));
        QVERIFY2(
            log2.contains(QStringLiteral("ada1 bereits vorhanden - derselbe Benutzer (Name, "
                                         "Geburtsdatum) eines abgebrochenen Imports - wird aktualisiert")),
            qPrintable(log2.join(u'\n')));
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(z.at(i).last(), i < nach ? QStringLiteral("Vorh. User aktualisiert!")
                                              : QStringLiteral("o.k. erfolgreich angelegt!"));
    }

    // The settings of a run into OU=Schueler with class groups lg_5a/lg_5b,
    // the rows of `zeilen` and the policy `modus` for existing accounts.
    void abbruchlaufEinstellen(const QList<QStringList>& zeilen, const QString& modus, const QString& log)
    {
        auto& m = Modul;
        // The order matters: unload first, then set the windows, and fill the class list only
        // after that, because loading the import window empties it.
        FensterRegister::alleEntladen();
        e().txtContainer->setText(LdapPfad(Schueler));
        e().txtLogfile->setText(log);
        e().chkCreateHome->setChecked(false);
        e().chkCreateProfile->setChecked(false);
        e().chkDiskquota->setChecked(false);
        e().lstExportGruppen->clear();
        t().chkLeerzeichen->setChecked(false);
        t().findChild<QRadioButton*>(modus)->setChecked(true);
        m.Klassenliste[1] = QStringLiteral("5a");
        m.Klassenliste[2] = QStringLiteral("5b");
        // Set for every run made through this method. A test that wants class OUs must switch them
        // on after calling it, or the value is lost.
        m.KlassenOUAnlegen = false;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        m.Konfiguration[144] = QStringLiteral("lg_");
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(Schueler);
        // Comes last and sets the import file to schueler.txt again. A test that needs another
        // file name must therefore change Modul.Importdatei after this method.
        tabelle(zeilen);
    }

    // Searches all levels below the container, so an account that was moved into a class OU is
    // still counted. Groups are left out by the object class.
    static QStringList kontenIn(const QString& dn)
    {
        const AdsErgebnis alle = AdsSuchen(QStringLiteral("<") + LdapPfad(dn) +
                                           QStringLiteral(">;(objectClass=user);sAMAccountName;subtree"));
        QStringList konten;
        for (const AdsDatensatz& d : alle.datensaetze)
            konten << d.text(QStringLiteral("sAMAccountName"));
        konten.sort();
        return konten;
    }

    // A run cut off after n accounts, then the same file again (its namesakes
    // maybe in the other order), in each policy for existing accounts: every
    // account the cut-off run made is completed (enabled, in its class group,
    // "Vorh. User aktualisiert!"), each pupil under the login the first run
    // gave, and no second account for anyone. The rerun finds the cut-off
    // accounts by person (names and birth date), not by class or file: ben's
    // class changed since (his account completed in the new class, moved
    // into its OU where the run makes class OUs), ben's row removed (his
    // account named with the import log to delete it by), the file renamed.
    void wiederholungNachAbbruch_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<int>("nach");
        QTest::addColumn<bool>("vertauscht");
        QTest::addColumn<QString>("aenderung");
        for (const char* modus :
             {"optExistierendeUebergehen", "optExistierendeUpdaten", "optLaufendeNummer"}) {
            // Four cases of place and order and four changes of the file for each of the three
            // policies make 24 data rows.
            for (const int nach : {1, 2})
                for (const bool vertauscht : {false, true})
                    QTest::addRow("%s, nach %d%s", modus, nach, vertauscht ? ", vertauscht" : "")
                        << QString::fromLatin1(modus) << nach << vertauscht << QString();
            // The changes are about ben, the second row of the file. They are tested only after
            // two accounts, because his account must already exist when his row changes.
            for (const char* aenderung :
                 {"Klasse geändert", "Klasse geändert, Klassen-OUs", "Zeile entfernt", "Datei umbenannt"})
                QTest::addRow("%s, nach 2, %s", modus, aenderung)
                    << QString::fromLatin1(modus) << 2 << false << QString::fromUtf8(aenderung);
        }
    }
    void wiederholungNachAbbruch()
    {
        QFETCH(QString, modus);
        QFETCH(int, nach);
        QFETCH(bool, vertauscht);
        QFETCH(QString, aenderung);
        // The three switches are read from the text of the data row. "Klasse geändert,
        // Klassen-OUs" sets two of them, so these texts and the comparisons here must be changed
        // together.
        const bool klassenOUs = aenderung.contains(u"Klassen-OUs");
        const bool klasseNeu = aenderung.startsWith(u"Klasse geändert");
        const bool ohneBen = aenderung == u"Zeile entfernt";
        // Two namesakes in 5a with their own birth dates; the file gives both the login mmax.
        const QStringList maxA = zeile(QStringLiteral("mmax"), QStringLiteral("5a"), {{5, QStringLiteral("01.02.2012")}});
        const QStringList maxB = zeile(QStringLiteral("mmax"), QStringLiteral("5a"), {{5, QStringLiteral("03.04.2012")}});
        const QStringList ben = zeile(QStringLiteral("ben"), QStringLiteral("5b"), {{5, QStringLiteral("05.06.2012")}});
        const QStringList ben5a =
            zeile(QStringLiteral("ben"), QStringLiteral("5a"), {{5, QStringLiteral("05.06.2012")}});
        const QStringList cem = zeile(QStringLiteral("cem"), QStringLiteral("5a"), {{5, QStringLiteral("07.08.2012")}});

        auto* dc = new AdsAbbruchNachKonten(nach);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        // The first run makes mmax for the first namesake and, after two accounts, ben. The second
        // namesake and cem are not reached in either case.
        abbruchlaufEinstellen({maxA, ben, maxB, cem}, modus, QStringLiteral("Import.log"));
        // Must follow the settings method, which switches class OUs off; the same holds for the
        // second run.
        Modul.KlassenOUAnlegen = klassenOUs;
        starten({MB::AntwortOK});
        QVERIFY(dc->aus);
        dc->wieder();
        QCOMPARE(LetzterImportlauf()->ImportAbbruch, 4);
        QCOMPARE(kontenIn(Schueler).size(), nach);
        // Copied as text now, because the next run replaces the last run object, and the path is
        // needed at the end to check which log the message names.
        const QString ersterImportlog = LetzterImportlauf()->ImportlogPfad;
        QVERIFY(!ersterImportlog.isEmpty());

        // In the swapped order the second namesake comes first and asks for mmax, which the first
        // run gave to the other one. He must get mmax1, which a search by login alone would not
        // do.
        QList<QStringList> zweite = vertauscht ? QList<QStringList>{maxB, ben, maxA, cem}
                                               : QList<QStringList>{maxA, klasseNeu ? ben5a : ben, maxB, cem};
        // ben is the second row in both orders, so index 1 is his.
        if (ohneBen)
            zweite.removeAt(1);
        abbruchlaufEinstellen(zweite, modus, QStringLiteral("Import2.log"));
        Modul.KlassenOUAnlegen = klassenOUs;
        if (aenderung == u"Datei umbenannt")
            Modul.Importdatei = m_dom->ordner.datei(QStringLiteral("Import/schueler_neu.txt"));
        starten({MB::AntwortOK});
        const Importlauf* neu = LetzterImportlauf();
        QCOMPARE(neu->ImportAbbruch, 0);
        QCOMPARE(neu->FehlgeschlagenAnzahl, 0);
        QCOMPARE(neu->UebergangenAnzahl, 0);
        const int benErst = nach >= 2 ? 1 : 0; // ben's account was made by the cut-off run
        // With ben's row removed, two accounts exist but only mmax has a row, so one is updated.
        // In all other cases each account of the first run is.
        QCOMPARE(neu->AktualisiertAnzahl, ohneBen ? nach - benErst : nach);
        // Also right without ben's row: then three rows are left, of which one is updated and two,
        // mmax1 and cem, are made.
        QCOMPARE(neu->AngelegtAnzahl, 4 - nach);
        // One account per pupil, under the first run's logins.
        QCOMPARE(kontenIn(Schueler), (QStringList{"ben", "cem", "mmax", "mmax1"}));
        QCOMPARE(text(QStringLiteral("mmax"), QStringLiteral("employeeID")), QStringLiteral("01.02.2012"));
        QCOMPARE(text(QStringLiteral("mmax1"), QStringLiteral("employeeID")), QStringLiteral("03.04.2012"));
        // An account no row claimed may still be disabled, as the first run left it, so ben is
        // exempt where his row was removed. All others must be enabled.
        for (const QString& l : kontenIn(Schueler))
            QVERIFY2(ohneBen && l == u"ben" ? true : !konto(l).AccountDisabled(), qPrintable(l));
        // The list is kept in ascending order for the comparison with mitglieder, which is why ben
        // is put at the front.
        QStringList in5a{"cem", "mmax", "mmax1"};
        if (klasseNeu)
            in5a.prepend(QStringLiteral("ben"));
        // ben is in exactly one group: in lg_5a after the change of class, otherwise in lg_5b, and
        // in none when his row is missing, since the outage came before he joined.
        QCOMPARE(mitglieder(QStringLiteral("lg_5a")), in5a);
        QCOMPARE(mitglieder(QStringLiteral("lg_5b")),
                 klasseNeu || ohneBen ? QStringList() : QStringList{QStringLiteral("ben")});
        if (klasseNeu) {
            QCOMPARE(text(QStringLiteral("ben"), QStringLiteral("department")), QStringLiteral("5a"));
            if (klassenOUs)
                QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=ben,OU=5a,") + Schueler)).gueltig());
        }
        // The result rows: the first run's accounts completed, the others made;
        // an account no row claimed is named with the log to delete it by.
        const QStringList ersteKonten = QStringList{"mmax", "ben"}.mid(0, nach);
        const QStringList log2 = dateiTexte(m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import2.log")));
        bool benGenannt = false;
        for (const QStringList& z : ergebniszeilen()) {
            // The result window gets an extra row for an account without a table row. It is
            // checked by its own text and must not reach the comparison for normal rows.
            if (ohneBen && z.first() == u"ben") {
                benGenannt = true;
                QVERIFY2(z.last().contains(QStringLiteral("von keiner Zeile übernommen")) &&
                             z.last().contains(QStringLiteral("\"Löschen nach Importlogfile\"")) &&
                             z.last().contains(QDir::toNativeSeparators(ersterImportlog)),
                         qPrintable(z.last()));
                continue;
            }
            QCOMPARE(z.last(), ersteKonten.contains(z.first()) ? QStringLiteral("Vorh. User aktualisiert!")
                                                               : QStringLiteral("o.k. erfolgreich angelegt!"));
        }
        QCOMPARE(benGenannt, ohneBen);
        QCOMPARE(log2.join(u'\n').contains(
                     QStringLiteral("ben - Konto eines abgebrochenen Imports von keiner Zeile "
                                    "übernommen")),
                 ohneBen);
        // Completed: a later run takes none of them over; the unclaimed one stays recorded.
        const Abbruchvermerke rest = AbbruchvermerkeLesen();
        QVERIFY(rest.verweigert.isEmpty());
        QCOMPARE(rest.konten.size(), ohneBen ? 1 : 0);
        if (ohneBen) {
            QCOMPARE(rest.konten.first().login, QStringLiteral("ben"));
            QCOMPARE(rest.konten.first().importlog, ersterImportlog);
        }
    }

    // The record of a cut-off run is the program's own or the next run does
    // not start: planted writable by others, as a link, or another user's,
    // the run names the file and why before it changes anything.
    void gepflanzterAbbruchvermerk_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString& art : fremd::arten())
            QTest::newRow(qPrintable(art)) << art;
    }
    void gepflanzterAbbruchvermerk()
    {
        QFETCH(QString, art);
        // Some kinds need rights that a normal test user does not have; these data rows are
        // skipped and not failed.
        if (!fremd::moeglich(art))
            QSKIP("another owner needs root");
        const QList<QStringList> zeilen{
            zeile(QStringLiteral("ada"), QStringLiteral("5a"), {{5, QStringLiteral("01.02.2012")}}),
            zeile(QStringLiteral("ben"), QStringLiteral("5a"), {{5, QStringLiteral("03.04.2012")}})};
        auto* dc = new AdsAbbruchNachKonten(1);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        abbruchlaufEinstellen(zeilen, QStringLiteral("optLaufendeNummer"), QStringLiteral("Import.log"));
        starten({MB::AntwortOK});
        dc->wieder();
        QCOMPARE(kontenIn(Schueler), QStringList{QStringLiteral("ada")});
        const Abbruchvermerke v = AbbruchvermerkeLesen();
        // The first run must have left exactly one record. Its path is taken from there, so the
        // test replaces the very file the next run looks for.
        QCOMPARE(v.dateien.size(), 1);
        const QString datei = v.dateien.first();
        // The content gives ada the path of a quite different account. If the next run used it,
        // the row of ada would be led to that account.
        QVERIFY(fremd::pflanzen(datei, art, m_dom->ordner.datei(QStringLiteral("anderes.txt")),
                                "Importdatei=x\r\nada;CN=Administrator,CN=Users,DC=schule,DC=local\r\n"));

        abbruchlaufEinstellen(zeilen, QStringLiteral("optLaufendeNummer"), QStringLiteral("Import2.log"));
        // Only messages of the second run may be searched, since the first one ended with a
        // message of its own.
        meldungen().gezeigt.clear();
        starten({MB::AntwortOK});
        const QStringList texte = meldungen().texte();
        // Where the folder is what is wrong, the message names the folder; for the other kinds it
        // names the file itself.
        const QString gesucht =
            (art.startsWith(u"Ordner") ? QStringLiteral("Datei ") + QFileInfo(datei).absolutePath()
                                       : QStringLiteral("Datei ") + datei);
        const auto m = std::find_if(texte.cbegin(), texte.cend(), [&](const QString& t) {
            return t.contains(QStringLiteral(" wird nicht gelesen: "));
        });
        QVERIFY2(m != texte.cend(), qPrintable(texte.join(u'|')));
        QVERIFY2(m->startsWith(gesucht), qPrintable(*m));
        QVERIFY(m->contains(QStringLiteral("Der Import wird nicht ausgeführt.")));
        // Nothing made, nothing changed.
        QCOMPARE(kontenIn(Schueler), QStringList{QStringLiteral("ada")});
        // The log file of the second run does not exist, which shows that the run was refused
        // before it wrote its first line.
        QVERIFY(!QFile::exists(m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import2.log"))));
    }

    // Only what a cut-off run made is completed, of whatever file (the file
    // may have been renamed or split since): an account of an earlier
    // finished run for the same person is no row's own; the row gets a
    // numbered one.
    void nurAbgebrocheneKontenDerDatei_data()
    {
        QTest::addColumn<bool>("abgebrochen");
        QTest::addColumn<QString>("ersteDatei");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QStringList>("konten");
        // The first run ended normally, so its accounts are not taken over: both rows find their
        // login taken and get mia1 and zoe1.
        QTest::newRow("fertiger Lauf, dieselbe Datei")
            << false << "schueler.txt" << "mia1" << QStringList{"mia", "mia1", "zoe", "zoe1"};
        // The first run read another file, yet mia is taken over: the person decides, not the name
        // of the file.
        QTest::newRow("abgebrochen, andere Datei") << true << "lehrer.txt"
                                                   << "mia" << QStringList{"mia", "zoe"};
        QTest::newRow("abgebrochen, dieselbe Datei") << true << "schueler.txt" << "mia" << QStringList{"mia", "zoe"};
    }
    void nurAbgebrocheneKontenDerDatei()
    {
        QFETCH(bool, abgebrochen);
        QFETCH(QString, ersteDatei);
        QFETCH(QString, erwartet);
        QFETCH(QStringList, konten);
        // Mia without a class; the directory stops with her account made.
        const QList<QStringList> mia{zeile(QStringLiteral("mia"), QString(), {{5, QStringLiteral("01.02.2012")}}),
                                     zeile(QStringLiteral("zoe"), QStringLiteral("5a"),
                                           {{5, QStringLiteral("03.04.2012")}})};
        // Two rows cannot reach a limit of 1000 accounts, so this run ends normally and both cases
        // can use the same backend.
        auto* dc = new AdsAbbruchNachKonten(abgebrochen ? 1 : 1000);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        abbruchlaufEinstellen(mia, QStringLiteral("optLaufendeNummer"), QStringLiteral("Import.log"));
        // Set after the settings method, which enters schueler.txt; the second run keeps that
        // name, so the files differ only where the data row says so.
        Modul.Importdatei = m_dom->ordner.datei(QStringLiteral("Import/") + ersteDatei);
        starten({MB::AntwortOK});
        QCOMPARE(LetzterImportlauf()->ImportAbbruch, abgebrochen ? 4 : 0);
        dc->wieder();

        abbruchlaufEinstellen(mia, QStringLiteral("optLaufendeNummer"), QStringLiteral("Import2.log"));
        starten({MB::AntwortOK});
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 2);
        // The first column holds the login the account got in the end, so a numbered login shows
        // here.
        QCOMPARE(z.first().first(), erwartet);
        QCOMPARE(z.first().last(), erwartet == u"mia" ? QStringLiteral("Vorh. User aktualisiert!")
                                                      : QStringLiteral("o.k. erfolgreich angelegt!"));
        QCOMPARE(kontenIn(Schueler), konten);
    }

    // "7a" and "7 a": the class step made one class 7a; both rows go into
    // its OU and its group.
    void klasseMitLeerzeichen()
    {
        auto& m = Modul;
        m.Klassenliste[1] = QStringLiteral("7a");
        m.KlassenOUAnlegen = true;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        m.Konfiguration[144] = QStringLiteral("gg_");
        m.Konfiguration[145] = QStringLiteral("True");
        // The class list holds only "7a". The second row must be led to it although its text has a
        // blank, or ben would end up outside the class OU and without a group.
        tabelle({zeile(QStringLiteral("ada"), QStringLiteral("7a")),
                 zeile(QStringLiteral("ben"), QStringLiteral("7 a"))});
        starten();
        const auto z = ergebniszeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z.at(1).last(), QStringLiteral("o.k. erfolgreich angelegt!"));
        // The result window shows the class as the run used it, without the blank, and not as the
        // file has it.
        QCOMPARE(z.at(1).at(1), QStringLiteral("7a"));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=ben,OU=7a,") + Schueler)).gueltig());
        QCOMPARE(mitglieder(QStringLiteral("gg_7a")), (QStringList{"ada", "ben"}));
    }

    // Groups into class OUs that this run does not make: an earlier run's OU
    // is used, a missing one fails that group; the group container otherwise.
    void gruppenContainer()
    {
        auto& m = Modul;
        // Only 6a has an OU. The class 6b is in the list as well but has no place for its group,
        // which gives one success and one failure in a single run.
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=6a"));
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        m.Klassenliste[1] = QStringLiteral("6a");
        m.Klassenliste[2] = QStringLiteral("6b");
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeLokal = true;
        m.KlassengruppeGlobal = false;
        m.Konfiguration[145] = QStringLiteral("True");
        tabelle({zeile(QStringLiteral("dan"), QStringLiteral("6b"))});
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});
        AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=6a,OU=6a,") + Schueler));
        QVERIFY(g.gueltig());
        // The value 0x80000004 read with its sign: a security group, here with the 4 of a
        // domain-local one.
        QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), -2147483644LL);
        QStringList log = dateiTexte(runLog());
        QVERIFY(log.join(u'\n').contains(QStringLiteral("6b Fehler beim Anlegen! - ")));
        QVERIFY(log.contains(QStringLiteral("1 Fehler beim Anlegen der Gruppen")));
        // The missing class group: the row gets the failure.
        const auto z = ergebniszeilen();
        QVERIFY2(z.first().last().contains(QStringLiteral("dan - Fehler bei Aufnahme in Gruppe 6b")),
                 qPrintable(z.first().last()));
        // The failed membership is counted in the result window too, where the text begins with
        // the number of failed rows.
        QVERIFY(Form<frmProtokoll>().lblFehler->text().startsWith(QStringLiteral("1 ")));

        // Entry 145 false: the container of entry 140.
        FensterRegister::alleEntladen();
        e().txtContainer->setText(LdapPfad(Schueler));
        e().txtLogfile->setText(QStringLiteral("Import.log"));
        e().chkCreateHome->setChecked(false);
        e().chkCreateProfile->setChecked(false);
        e().chkDiskquota->setChecked(false);
        // Empties the second class, so that the missing OU of 6b adds no further failure to this
        // part.
        m.Klassenliste[2].clear();
        m.Klassenliste[1] = QStringLiteral("7c");
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(QStringLiteral("OU=Gruppen,") + Basis);
        tabelle({zeile(QStringLiteral("eli"), QStringLiteral("7c"))});
        starten();
        // The same kind of class group now lies in the common container, although no OU for the
        // class exists anywhere.
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=7c,OU=Gruppen,") + Basis)).gueltig());
        QCOMPARE(Modul.GruppenContainer, LdapPfad(QStringLiteral("OU=Gruppen,") + Basis));
        QCOMPARE(mitglieder(QStringLiteral("7c")), QStringList{QStringLiteral("eli")});
    }

    // A class name that no account may bear becomes no group and no WinNT
    // path: the class fails with the reason, its rows fail their membership.
    void klassengruppeMitFremdemNamen()
    {
        auto& m = Modul;
        // In a WinNT path the slash separates the parts, so this name would be read as a server, a
        // service on it and an object there, and no longer as the name of one group.
        const QString klasse = QStringLiteral("127.0.0.2/LanmanServer/x");
        m.Klassenliste[1] = klasse;
        m.KlassengruppeAnlegen = true;
        m.KlassengruppeGlobal = true;
        m.Konfiguration[145] = QStringLiteral("False");
        m.Konfiguration[140] = LdapPfad(Basis);
        tabelle({zeile(QStringLiteral("fay"), klasse)});
        starten();
        // The expected reason comes from the same check the run uses, so a change of its wording
        // does not break this test.
        const QStringList log = dateiTexte(runLog());
        QVERIFY2(log.contains(klasse + QStringLiteral(" Fehler beim Anlegen! - ") + KontonameFehler(klasse)),
                 qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(QStringLiteral("1 Fehler beim Anlegen der Gruppen")));
        const auto z = ergebniszeilen();
        QVERIFY2(z.first().last().contains(QStringLiteral("fay - Fehler bei Aufnahme in Gruppe ") + klasse +
                                           QStringLiteral(" Ungültiger Kontoname")),
                 qPrintable(z.first().last()));
    }

    // The groups of the import settings: every imported row, then 80 "-".
    void gewaehlteGruppen()
    {
        ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=Schueler-Alle"), QStringLiteral("Schueler-Alle"));
        e().lstExportGruppen->addItem(QStringLiteral("Schueler-Alle"));
        // No group of this name is made, so each row fails on it, while the first group shows that
        // the other memberships are still carried out.
        e().lstExportGruppen->addItem(QStringLiteral("Fehlt"));
        tabelle({zeile(QStringLiteral("fia")), zeile(QStringLiteral("gil")), zeile(QStringLiteral("hal"))});
        starten({MB::AntwortNo, MB::AntwortNo, MB::AntwortOK});
        QCOMPARE(mitglieder(QStringLiteral("Schueler-Alle")), (QStringList{"fia", "gil", "hal"}));
        const QStringList log = dateiTexte(runLog());
        const int i = int(log.indexOf(QStringLiteral("fia erfolgreich in Gruppe Schueler-Alle aufgenommen")));
        // indexOf gives -1 for a missing line. The check stops the test there, before the
        // positions after it are read.
        QVERIFY(i > 0);
        // The memberships are worked through group by group: all three rows for the first group in
        // table order, then the line of 80 dashes that closes it.
        QCOMPARE(log.at(i + 1), QStringLiteral("gil erfolgreich in Gruppe Schueler-Alle aufgenommen"));
        QCOMPARE(log.at(i + 2), QStringLiteral("hal erfolgreich in Gruppe Schueler-Alle aufgenommen"));
        QCOMPARE(log.at(i + 3), QString(80, u'-'));
        QVERIFY2(log.join(u'\n').contains(QStringLiteral("fia - Fehler bei Aufnahme in Gruppe Fehlt - ")),
                 qPrintable(log.mid(i).join(u'\n')));
        for (const auto& z : ergebniszeilen())
            QVERIFY2(z.last().contains(QStringLiteral(" - Fehler bei Aufnahme in Gruppe Fehlt")), qPrintable(z.last()));
        // Counts rows, not groups: three rows each failed on the one missing group.
        QVERIFY(Form<frmProtokoll>().lblFehler->text().startsWith(QStringLiteral("3 ")));
    }
};

// Starts the tests with a widget application, which the real windows used here need. The moc file
// is included after it because the class with Q_OBJECT is declared in this source file and not in
// a header.
QTEST_MAIN(TstImportlaufKonto)
#include "tst_importlauf_konto.moc"
