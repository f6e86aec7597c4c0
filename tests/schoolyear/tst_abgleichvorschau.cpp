// The comparison planner window and the plan preview on the embedded domain:
// pupils read from the source container (escaped class names, umlauts,
// birth dates), the plan shown in step 6 with its icons and labels, the
// directory left unchanged until the planned class containers are created,
// back and re-plan, a shorter re-plan, "Dubletten?", sorting, hostile class
// and login names, and an unreadable source container.
#include "hlp_abgleich.h"

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/schoolyear.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Asks for the name on each call instead of caching it, because init() builds a new TestDomaene
// for every test.
QString dn()
{
    return AdsSystemInformation().DomainDN;
}

QString ou(const QString& eltern, const QString& name)
{
    return ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"),
                         QStringLiteral("OU=") + AdsDnEscapen(name))
        .DistinguishedName();
}

// Takes the class container as a bare distinguished name. The login serves as both CN and
// sAMAccountName. A failed QVERIFY2 in here returns from this helper only; the init() or test
// function that called it runs on.
void schueler(const QString& klasse, const QString& nachname, const QString& vorname, const QString& login,
              const QString& geboren = {})
{
    AdsObjekt u = AdsBinden(LdapPfad(klasse))
                      .Create(QStringLiteral("user"), QStringLiteral("CN=") + AdsDnEscapen(login));
    u.Put(QStringLiteral("sAMAccountName"), login);
    u.Put(QStringLiteral("sn"), nachname);
    u.Put(QStringLiteral("givenName"), vorname);
    // Without a date the attribute stays unset, so a pupil with no known birth date can be set up.
    if (!geboren.isEmpty())
        u.Put(QStringLiteral("employeeID"), geboren);
    // The attributes put above reach the directory only with SetInfo(), so this has to be the last
    // step.
    QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
}

// A file row: surname, first name, class, birth date.
void zeile(const QString& n, const QString& v, const QString& k, const QString& g)
{
    ImportDatenzeile z;
    // Field 4 joins surname, first name and birth date. Field 5 starts as "NEU", and planning
    // overwrites it with the old class once the row is matched to a pupil: Lena's row ends up with
    // "5a", Anna's keeps "NEU".
    z.Felder = {n, v, k, g, n + v + g, QStringLiteral("NEU")};
    Modul.ImportDaten << z;
    // The counters are separate from the list and have to follow its size. A test that removes a
    // row by hand must lower DateiDatensatzAnzahl itself. The count is a qint16, so the rows must
    // stay below 32768.
    Modul.DateiDatensatzAnzahl = qint16(Modul.ImportDaten.size());
    Modul.UserAuswahlAnzahl = Modul.DateiDatensatzAnzahl;
}

// Reads the rows in the order shown, so a re-sorted list gives a different result while the plan
// behind it may be unchanged.
QStringList spalte(const QTreeWidget* l, int s)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        t << l->topLevelItem(i)->text(s);
    return t;
}

// The preview keeps its icon number as user data on column 0, which lets a test compare plain
// numbers instead of pictures.
QList<int> bilder(const QTreeWidget* l)
{
    QList<int> b;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        b << l->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return b;
}

// Binds and reads afresh, so comparing counts before and after a step shows whether that step
// wrote to the directory.
int ousUnter(const QString& wurzel)
{
    return int(AdsBinden(LdapPfad(wurzel)).Kinder({QStringLiteral("organizationalUnit")}).size());
}

} // namespace

// Each test starts from the same small school: init() builds the domain, fills the global Modul
// with file rows and sets the controls of steps 3 to 5. Opening frmAbgleich_Info then does the
// planning, and the tests read the outcome from Modul, from the step 6 list and from the
// directory. Form<T>() hands back the same window until it is unloaded, so settings made in one
// place hold for later calls.
class TstAbgleichvorschau : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Bare distinguished names, set again by init(): the source root, the target root, and the
    // source class whose name contains a comma.
    QString m_alt, m_neu, m_7a;

    // Plans again from the current rows and settings. Planning happens while the info window is
    // being opened, so a window that is still loaded has to go first; otherwise Form<>() would
    // return it and nothing would be planned.
    void planen()
    {
        FensterRegister::entladen(QStringLiteral("frmAbgleich_Info"));
        // No event loop runs between unloading and reopening, so deletions queued with
        // deleteLater() are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Abgleich().PlanungErfolgt = false;
        Form<frmAbgleich_Info>();
    }

private slots:
    // Done once for the whole run; cleanup() unloads the windows but leaves this registration in
    // place.
    void initTestCase() { abgleich::fensterEintragen(); }

    void init()
    {
        // Has to come first, since dn(), ou() and schueler() below all work on this domain.
        m_dom = std::make_unique<TestDomaene>();
        // Modul is global and outlives a test, so rows and plan records of the previous test would
        // otherwise be planned again.
        Modul.ImportDaten.clear();
        Modul.PlanEintraege.clear();
        Modul.PlanAnzahl = 0;
        AbgleichzustandZuruecksetzen();
        const QString s = ou(dn(), QStringLiteral("Schueler"));
        m_alt = ou(s, QStringLiteral("Klassen"));
        m_neu = ou(s, QStringLiteral("Klassen2026"));
        const QString k5 = ou(m_alt, QStringLiteral("5a"));
        m_7a = ou(m_alt, QStringLiteral("7a, Gruppe"));
        // Each account covers one case of matching. Lena has an umlaut and a birth date, Tom has
        // "ae" and no date, Ida has no row in the file and so leaves, and Sean has an apostrophe
        // and a date without leading zeros.
        schueler(k5, QStringLiteral("Schäfer"), QStringLiteral("Lena"), QStringLiteral("schaefer.lena"),
                 QStringLiteral("01.02.2015"));
        schueler(k5, QStringLiteral("Schaefer"), QStringLiteral("Tom"), QStringLiteral("schaefer.tom"));
        schueler(k5, QStringLiteral("Weg"), QStringLiteral("Ida"), QStringLiteral("weg.ida"));
        schueler(m_7a, QStringLiteral("O'Brien"), QStringLiteral("Sean"), QStringLiteral("obrien.sean"),
                 QStringLiteral("3/4/2013"));
        // The rows spell the same pupils differently: 01/02/2015 for 01.02.2015, Schäfer for
        // Schaefer, OBrien for O'Brien and 03.04.2013 for 3/4/2013. Anna has no account and
        // becomes the new pupil.
        zeile(QStringLiteral("Schäfer"), QStringLiteral("Lena"), QStringLiteral("6a"),
              QStringLiteral("01/02/2015"));
        zeile(QStringLiteral("Schäfer"), QStringLiteral("Tom"), QStringLiteral("6a"), QString());
        zeile(QStringLiteral("OBrien"), QStringLiteral("Sean"), QStringLiteral("7a, Gruppe"),
              QStringLiteral("03.04.2013"));
        zeile(QStringLiteral("Neu"), QStringLiteral("Anna"), QStringLiteral("5a"),
              QStringLiteral("05.05.2016"));

        // Planning takes its paths and options from these controls, so they must be filled before
        // the info window is opened.
        auto& s3 = Form<frmAbgleichSchritt03>();
        s3.txtOUAlt->setText(LdapPfad(m_alt));
        s3.txtOUNeu->setText(LdapPfad(m_neu));
        auto& s4 = Form<frmAbgleichSchritt04>();
        // The base path ends in a backslash; class and login follow it, as in
        // \\DC01\Homes\5a\Neu.Anna.
        s4.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        s4.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        s4.chkCreateHome->setChecked(true);
        s4.chkCreateProfile->setChecked(true);
        s4.chkGemeinsamesProfil->setChecked(false);
        Form<frmAbgleichSchritt05>().opt[2]->setChecked(true); // Nachname.Vorname
    }

    void cleanup()
    {
        // The windows go while the domain still exists, so nothing they do on closing meets a
        // directory that is already gone.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    // Pupils come users first, then sub-containers; the class is the unescaped name.
    void quelleLesen()
    {
        const AbgleichQuelle q = AbgleichQuelleLesen(LdapPfad(m_alt));
        QVERIFY(q.ok);
        // Three pupils in 5a and one in "7a, Gruppe", which is why index 3 below is Sean.
        QCOMPARE(q.schueler.size(), 4);
        QCOMPARE(q.schueler.at(0).klasse, QStringLiteral("5a"));
        QCOMPARE(q.schueler.at(3).klasse, QStringLiteral("7a, Gruppe"));
        // The path keeps the escaped comma although the class name beside it is unescaped.
        QCOMPARE(q.schueler.at(3).ouAlt, LdapPfad(m_7a));
        QCOMPARE(q.schueler.at(0).nachname, QStringLiteral("Schäfer"));
        QCOMPARE(q.schueler.at(0).geboren, QStringLiteral("01.02.2015"));
    }

    void quelleUnlesbar_data()
    {
        QTest::addColumn<QString>("pfad");
        // One case has no path at all, the other a well-formed path to a container that init()
        // does not create.
        QTest::newRow("leer") << QString();
        QTest::newRow("fehlt") << QStringLiteral("LDAP://OU=Fehlt,DC=schule,DC=local");
    }
    // No plan, a message, and no way on to the preview.
    void quelleUnlesbar()
    {
        QFETCH(QString, pfad);
        // Set before the info window opens, because opening it already tries to read the source.
        Form<frmAbgleichSchritt03>().txtOUAlt->setText(pfad);
        auto& info = Form<frmAbgleich_Info>();
        QVERIFY(!info.geplant());
        // Despite its name, cmdBack is the way forward from here: planUndVorschau() clicks it and
        // arrives at step 6.
        QVERIFY(!info.cmdBack->isEnabled());
        QCOMPARE(Modul.PlanAnzahl, 0);
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QVERIFY(
            m_dom->meldungen.gezeigt.at(0).text.startsWith(QStringLiteral("Der Quellcontainer kann nicht")));
    }

    // The plan on the preview; the directory is left as it was until the
    // confirmed run creates the listed containers.
    void planUndVorschau()
    {
        auto& info = Form<frmAbgleich_Info>();
        QVERIFY(info.geplant());
        QCOMPARE(ousUnter(m_neu), 0);
        auto* l = Form<frmAbgleichSchritt06>().ListView1;
        // The four source pupils come first in the order they were read, then the new pupil with a
        // login built as Nachname.Vorname. Existing logins are kept as they are.
        QCOMPARE(spalte(l, 0),
                 (QStringList{"schaefer.lena", "schaefer.tom", "weg.ida", "obrien.sean", "Neu.Anna"}));
        // These numbers are the one-based positions that PlanEintragLesen() takes: "0005" is
        // record 5, Anna.
        QCOMPARE(spalte(l, 1), (QStringList{"0001", "0002", "0003", "0004", "0005"}));
        // Column 5 is the target class. Ida is missing from the file and goes to "AUS".
        QCOMPARE(spalte(l, 5), (QStringList{"6a", "6a", "AUS", "7a, Gruppe", "5a"}));
        // Another target root: a kept class name still counts as moved (icon 8).
        QCOMPARE(bilder(l), (QList<int>{5, 5, 6, 8, 3}));
        QCOMPARE(info.lblNeueintritte->text(), QStringLiteral("1 Neueintritte"));
        QCOMPARE(info.lblAustritte->text(), QStringLiteral("1 Austritte"));
        // Lena, Tom and Sean; Sean counts although his class name stays the same.
        QCOMPARE(info.lblVersetzungen->text(), QStringLiteral("3 Versetzungen"));
        QCOMPARE(info.lblInfoQuellOU->text(), QStringLiteral("4 User in Quell-OU gefunden"));
        // Four source pupils plus one new one. The leaver is included, since "AUS" is a container
        // under the target root too.
        QCOMPARE(info.lblInfoZielOU->text(),
                 QStringLiteral("5 User werden sich nach Abgleich in Ziel-OU befinden"));
        // Matching has replaced the "NEU" mark with the class Lena comes from.
        QCOMPARE(Modul.ImportDaten.at(0).Felder.at(5), QStringLiteral("5a"));
        QCOMPARE(Modul.ImportDaten.at(3).Felder.at(5), QStringLiteral("NEU"));
        const PlanEintrag neu = PlanEintragLesen(5);
        QVERIFY(IstNeueintritt(neu));
        // The account does not exist yet; the plan already holds the path where it will be
        // created.
        QCOMPARE(neu.ADsPath, QStringLiteral("LDAP://CN=Neu.Anna,OU=5a,") + m_neu);
        QCOMPARE(neu.HomeNeu, QStringLiteral("\\\\DC01\\Homes\\5a\\Neu.Anna"));
        QCOMPARE(PlanEintragLesen(4).OUNeu, QStringLiteral("LDAP://OU=7a\\, Gruppe,") + m_neu);

        const QList<AbgleichOUErgebnis> r = KlassencontainerAnlegen(AbgleichGeplanteOUs());
        QStringList namen;
        for (const AbgleichOUErgebnis& e : r) {
            QVERIFY2(e.angelegt, qPrintable(e.name + e.fehler));
            namen << e.name;
        }
        // The two fixed containers come first, then the classes in plan order. 6a appears once
        // although two pupils go there, which gives five containers.
        QCOMPARE(namen, (QStringList{"NEU", "AUS", "6a", "7a, Gruppe", "5a"}));
        QCOMPARE(ousUnter(m_neu), 5);
        // The comma stays part of one OU's name.
        QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=7a\\, Gruppe,") + m_neu).gueltig());
        // A second creation keeps what exists.
        for (const AbgleichOUErgebnis& e : KlassencontainerAnlegen(AbgleichGeplanteOUs()))
            QVERIFY(e.vorhanden && !e.angelegt);

        // On to step 6.
        info.cmdBack->click();
        QVERIFY(Form<frmAbgleichSchritt06>().isVisible());
    }

    // The description of a class OU made by the run carries dd.MM.yyyy,
    // whatever the locale.
    void klassenOUDatum()
    {
        // A default-constructed QLocale is a copy of the current default, kept here so it can be
        // put back.
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The date is appended to the given description text. Day 13 cannot be a month, so swapped
        // day and month would show up in the result.
        const QList<AbgleichOUErgebnis> r = KlassencontainerAnlegen(
            {AbgleichKlassenOU{QStringLiteral("6b"), QStringLiteral("LDAP://OU=6b,") + m_neu,
                               QStringLiteral("Klasse angelegt von Kavrilon 2023 am ")}},
            QDate(2026, 12, 13));
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // the US locale would carry over into later tests.
        QLocale::setDefault(vorher);
        QCOMPARE(r.size(), 1);
        QVERIFY2(r.first().angelegt, qPrintable(r.first().fehler));
        QCOMPARE(
            AdsBinden(QStringLiteral("LDAP://OU=6b,") + m_neu).Get(QStringLiteral("description")).toString(),
            QStringLiteral("Klasse angelegt von Kavrilon 2023 am 13.12.2026"));
    }

    // Back to step 5 and forward, and "neu einlesen", give the same plan;
    // a shorter file leaves no stale record behind the plan.
    void zurueckUndNeuPlanen()
    {
        Form<frmAbgleich_Info>().cmdBack_Click();
        // A copy of its own, so the planning below can replace Modul.PlanEintraege without
        // changing what it is compared with.
        const QList<PlanEintrag> erst = Modul.PlanEintraege;
        auto& s6 = Form<frmAbgleichSchritt06>();
        s6.cmdZurueck->click();
        // Going back takes the old class "5a" out of the row again and resets the counter, so the
        // next planning starts from unmatched rows.
        QCOMPARE(Modul.ImportDaten.at(0).Felder.at(5), QStringLiteral("Neu"));
        QCOMPARE(Abgleich().PlanZaehler, 0);
        planen();
        QCOMPARE(Modul.PlanEintraege.size(), erst.size());
        for (int i = 0; i < erst.size(); ++i)
            QCOMPARE(Modul.PlanEintraege.at(i).Loginname, erst.at(i).Loginname);

        // This button plans again by itself; the list still has five rows, so the new plan
        // replaces the old one instead of being added to it.
        s6.cmdNeuEinlesen->click();
        QCOMPARE(s6.ListView1->topLevelItemCount(), 5);

        // Anna's row goes, and the separate counter is lowered from 4 to 3 to match. What remains
        // is the four source pupils.
        Modul.ImportDaten.removeLast();
        Modul.DateiDatensatzAnzahl = 3;
        s6.cmdNeuEinlesen->click();
        QCOMPARE(Modul.PlanAnzahl, 4);
        QCOMPARE(Modul.PlanEintraege.size(), 4);
        // A number past the end gives an empty record, so the old fifth entry can no longer be
        // read.
        QCOMPARE(PlanEintragLesen(5).Loginname, QString());
    }

    // "Dubletten?" renames new pupils only and the list shows it at once.
    void dubletten()
    {
        // Together with the row from init() this makes three pupils named Anna Neu, with different
        // classes and birth dates, who would all get the login Neu.Anna.
        zeile(QStringLiteral("Neu"), QStringLiteral("Anna"), QStringLiteral("5b"),
              QStringLiteral("02.02.2016"));
        zeile(QStringLiteral("Neu"), QStringLiteral("Anna"), QStringLiteral("5c"),
              QStringLiteral("03.02.2016"));
        // Switched off so that planning leaves the equal logins alone and the button in step 6 has
        // something to rename.
        Form<frmAbgleichSchritt05>().chkDubletten->setChecked(false);
        Form<frmAbgleichSchritt05>().chkUmlaute->setChecked(true);
        planen();
        auto& s6 = Form<frmAbgleichSchritt06>();
        // mid(4) skips the four pupils who already have accounts.
        QCOMPARE(spalte(s6.ListView1, 0).mid(4), (QStringList{"Neu.Anna", "Neu.Anna", "Neu.Anna"}));
        s6.cmdZaehlen->click();
        // The first keeps its login and the following ones get 1 and 2. Home folder and directory
        // path, checked below, have to change with the login.
        QCOMPARE(spalte(s6.ListView1, 0), (QStringList{"schaefer.lena", "schaefer.tom", "weg.ida",
                                                       "obrien.sean", "Neu.Anna", "Neu.Anna1", "Neu.Anna2"}));
        QCOMPARE(PlanEintragLesen(7).HomeNeu, QStringLiteral("\\\\DC01\\Homes\\5c\\Neu.Anna2"));
        QCOMPARE(PlanEintragLesen(7).ADsPath, QStringLiteral("LDAP://CN=Neu.Anna2,OU=5c,") + m_neu);
    }

    // A row the file holds twice: planning says so, the preview notes both
    // records, and "Dubletten?" answers even when it renames nothing.
    void doppelteZeile()
    {
        // Repeats Anna's row from init() exactly, birth date included.
        zeile(QStringLiteral("Neu"), QStringLiteral("Anna"), QStringLiteral("5a"),
              QStringLiteral("05.05.2016"));
        // With this option on, planning itself numbers the second login Neu.Anna1, so the button
        // later finds nothing left to rename.
        Form<frmAbgleichSchritt05>().chkDubletten->setChecked(true);
        // Clears out earlier messages so that the next call returns just those from planning.
        m_dom->meldungen.abholen();
        planen();
        const QStringList geplant = m_dom->meldungen.abholen();
        // The planning message counts the surplus row, hence 1, while the button's answer below
        // counts both records that carry the note, hence 2.
        QVERIFY2(geplant.join(u'\n').contains(QStringLiteral("1 Zeilen: ") + AbgleichHinweisDoppelt),
                 qPrintable(geplant.join(u'\n')));
        auto& s6 = Form<frmAbgleichSchritt06>();
        QCOMPARE(spalte(s6.ListView1, 0).mid(4), (QStringList{"Neu.Anna", "Neu.Anna1"}));
        QCOMPARE(spalte(s6.ListView1, 12).mid(4),
                 (QStringList{AbgleichHinweisDoppelt, AbgleichHinweisDoppelt}));
        s6.cmdZaehlen->click();
        QCOMPARE(
            m_dom->meldungen.abholen(),
            QStringList{QStringLiteral("64|Dubletten|Keine doppelten Loginnamen gefunden!\r\n2 Einträge: ") +
                        AbgleichHinweisDoppelt + QStringLiteral(" (siehe Hinweis).")});
    }

    // Text sort by the clicked column, the order flipping on every click;
    // "Nr." sorts by the login name.
    void sortieren()
    {
        planen();
        auto& s6 = Form<frmAbgleichSchritt06>();
        s6.ListView1_ColumnClick(5);
        // The first click sorts descending as text: "AUS" before "7a, Gruppe" before "6a" before
        // "5a".
        QCOMPARE(spalte(s6.ListView1, 5), (QStringList{"AUS", "7a, Gruppe", "6a", "6a", "5a"}));
        s6.ListView1_ColumnClick(5);
        QCOMPARE(spalte(s6.ListView1, 5), (QStringList{"5a", "6a", "6a", "7a, Gruppe", "AUS"}));
        // The direction flips even though the column changes, so this third click sorts descending
        // again. Sorted by number, Neu.Anna with 0005 would come first instead of last.
        s6.ListView1_ColumnClick(1);
        QCOMPARE(spalte(s6.ListView1, 0),
                 (QStringList{"weg.ida", "schaefer.tom", "schaefer.lena", "obrien.sean", "Neu.Anna"}));
        // The plan's order stays.
        QCOMPARE(PlanEintragLesen(1).Loginname, QStringLiteral("schaefer.lena"));
    }

    // Esc on the preview asks a run to stop and keeps the window; the start
    // button answered No changes nothing.
    void escUndStartNein()
    {
        planen();
        auto& s6 = Form<frmAbgleichSchritt06>();
        s6.zeigen();
        // Cleared first so that the check below can only succeed through the key press.
        Modul.AbbruchGewuenscht = false;
        QTest::keyClick(&s6, Qt::Key_Escape);
        QVERIFY(Modul.AbbruchGewuenscht);
        QVERIFY(s6.isVisible());
        m_dom->meldungen.abholen();
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        s6.cmdWeiter->click();
        QCOMPARE(m_dom->meldungen.abholen(),
                 QStringList{QStringLiteral("36|Abgleich ausführen|Abgleich der 5 Schüler jetzt starten?")});
        QVERIFY(s6.isVisible());
        QCOMPARE(ousUnter(m_neu), 0);
    }

    // Rows whose names the file could not hold: the staying pupil is found
    // and waits, the new one waits too; the preview names both and a tick
    // confirms them. Namesakes in one class are shown and stay.
    void unvollstaendigUndMehrdeutig()
    {
        // Rebuilt by hand, since the path of 5a is a local variable in init().
        const QString k5 = QStringLiteral("OU=5a,") + m_alt;
        schueler(k5, QStringLiteral("Şahin"), QStringLiteral("Ayla"), QStringLiteral("sahin.ayla"),
                 QStringLiteral("09.09.2015"));
        // Two pupils with the same name and no birth dates, and two rows below that are just as
        // alike, leave nothing to tell which row belongs to whom.
        schueler(k5, QStringLiteral("Kaya"), QStringLiteral("Elif"), QStringLiteral("kaya.elif"));
        schueler(k5, QStringLiteral("Kaya"), QStringLiteral("Elif"), QStringLiteral("kaya.elif1"));
        zeile(QStringLiteral("?ahin"), QStringLiteral("Ayla"), QStringLiteral("6a"), QStringLiteral("09.09.2015"));
        zeile(QStringLiteral("?zt?rk"), QStringLiteral("Can"), QStringLiteral("5b"), QStringLiteral("10.10.2016"));
        zeile(QStringLiteral("Kaya"), QStringLiteral("Elif"), QStringLiteral("6a"), QString());
        zeile(QStringLiteral("Kaya"), QStringLiteral("Elif"), QStringLiteral("6b"), QString());
        m_dom->meldungen.abholen();
        planen();
        const QStringList gezeigt = m_dom->meldungen.abholen();
        QCOMPARE(gezeigt.size(), 1);
        // Planning puts both notes into one message: two incomplete names (?ahin and ?zt?rk) and
        // two namesakes (the Kaya accounts).
        QVERIFY2(gezeigt.first().contains(QStringLiteral("2 Einträge: Name in der Datei unvollständig")) &&
                     gezeigt.first().contains(QStringLiteral("2 Einträge: ") + AbgleichHinweisMehrdeutig),
                 qPrintable(gezeigt.first()));

        auto& s6 = Form<frmAbgleichSchritt06>();
        QTreeWidget* l = s6.ListView1;
        QCOMPARE(l->headerItem()->text(12), QStringLiteral("Hinweis"));
        const QStringList logins = spalte(l, 0);
        // Finds a row through the logins copied above, so it holds as long as the list is not
        // re-sorted. An unknown login gives index -1 and a null item, which is why the results are
        // checked before use.
        auto zeileVon = [&](const QString& login) { return l->topLevelItem(int(logins.indexOf(login))); };
        // The staying pupil moves once confirmed; the new one is made once confirmed.
        QTreeWidgetItem* sahin = zeileVon(QStringLiteral("sahin.ayla"));
        QVERIFY(sahin);
        QCOMPARE(sahin->text(5), QStringLiteral("6a"));
        QCOMPARE(sahin->text(12), AbgleichHinweisUnvollstaendig);
        QCOMPARE(sahin->checkState(0), Qt::Unchecked);
        const int nrSahin = sahin->text(1).toInt();
        QCOMPARE(PlanEintragLesen(nrSahin).Status, AbgleichStatusUnbestaetigt);
        // The question marks are dropped from the login, so "?zt?rk" with "Can" becomes ztrk.Can.
        QTreeWidgetItem* neu = zeileVon(QStringLiteral("ztrk.Can"));
        QVERIFY2(neu, qPrintable(logins.join(u',')));
        QCOMPARE(neu->text(4), QStringLiteral("NEU"));
        QCOMPARE(neu->text(12), AbgleichHinweisUnvollstaendig);
        const int nrNeu = neu->text(1).toInt();
        QVERIFY(!AbgleichBestaetigt(PlanEintragLesen(nrNeu)));
        // Ticking the box changes the plan record itself, so the record is read again after each
        // change; unticking takes the confirmation back.
        neu->setCheckState(0, Qt::Checked);
        QVERIFY(AbgleichBestaetigt(PlanEintragLesen(nrNeu)));
        QCOMPARE(PlanEintragLesen(nrNeu).Status, QStringLiteral("verplant"));
        neu->setCheckState(0, Qt::Unchecked);
        QVERIFY(!AbgleichBestaetigt(PlanEintragLesen(nrNeu)));
        // Namesakes: neither moves, no row of theirs becomes a new pupil.
        for (const char* login : {"kaya.elif", "kaya.elif1"}) {
            QTreeWidgetItem* z = zeileVon(QLatin1String(login));
            QVERIFY(z);
            QCOMPARE(z->text(5), QStringLiteral("5a"));
            QCOMPARE(z->text(12), AbgleichHinweisMehrdeutig);
            // No check state at all means no box is drawn; Qt::Unchecked would still show an empty
            // one.
            QVERIFY(!z->data(0, Qt::CheckStateRole).isValid());
            QVERIFY(!(z->flags() & Qt::ItemIsUserCheckable));
            QCOMPARE(PlanEintragLesen(z->text(1).toInt()).Status, AbgleichStatusMehrdeutig);
        }
        // This is the login a new pupil would get from these rows. The comparison is
        // case-sensitive, so the existing kaya.elif does not match it.
        QVERIFY(!logins.contains(QStringLiteral("Kaya.Elif")));
        // Ordinary rows carry no note and no box.
        QTreeWidgetItem* lena = zeileVon(QStringLiteral("schaefer.lena"));
        QVERIFY(lena->text(12).isEmpty());
        QVERIFY(!lena->data(0, Qt::CheckStateRole).isValid());
        QVERIFY(!(lena->flags() & Qt::ItemIsUserCheckable));
    }

    // The start question counts the pupils the run acts on: a new pupil
    // waiting for confirmation (unticked) counts only once it is ticked.
    void startfrageZaehltAngehakte()
    {
        zeile(QStringLiteral("?zt?rk"), QStringLiteral("Can"), QStringLiteral("5b"), QStringLiteral("10.10.2016"));
        planen();
        auto& s6 = Form<frmAbgleichSchritt06>();
        s6.zeigen();
        QTreeWidget* l = s6.ListView1;
        QTreeWidgetItem* neu = nullptr;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == QLatin1String("ztrk.Can"))
                neu = l->topLevelItem(i);
        QVERIFY(neu);
        QCOMPARE(neu->checkState(0), Qt::Unchecked);
        const QString frage = QStringLiteral("36|Abgleich ausführen|Abgleich der %1 Schüler jetzt starten?");
        m_dom->meldungen.abholen();
        m_dom->meldungen.antworten = {MB::AntwortNo};
        s6.cmdWeiter->click();
        // Five of the six listed entries; the leaver counts, the unticked new pupil does not.
        QCOMPARE(m_dom->meldungen.abholen(), QStringList{frage.arg(5)});
        neu->setCheckState(0, Qt::Checked);
        // Each click asks again, so a new answer is supplied for the second question.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        s6.cmdWeiter->click();
        QCOMPARE(m_dom->meldungen.abholen(), QStringList{frage.arg(6)});
    }

    // A hostile class or login gives no folder and stays one OU.
    void feindlicheNamen_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("home");
        // Unescaped, this class would read as two containers, 7a inside Lehrer. Comma and equals
        // sign are allowed in a folder name, so the home path is still formed.
        QTest::newRow("Komma und OU")
            << QStringLiteral("7a,OU=Lehrer") << QStringLiteral("\\\\DC01\\Homes\\7a,OU=Lehrer\\Neu.Bo");
        // As parts of a path, these two names would lead out of the class folder, so the home path
        // is expected to stay empty.
        QTest::newRow("Punkte") << QStringLiteral("..") << QString();
        QTest::newRow("Backslash") << QStringLiteral("a\\..\\b") << QString();
    }
    void feindlicheNamen()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, home);
        zeile(QStringLiteral("Neu"), QStringLiteral("Bo"), klasse, QString());
        planen();
        // New pupils follow the source pupils in file order, so the row added last is the last
        // record of the plan.
        const PlanEintrag e = PlanEintragLesen(Modul.PlanAnzahl);
        QCOMPARE(e.Loginname, QStringLiteral("Neu.Bo"));
        QCOMPARE(e.HomeNeu, home);
        QCOMPARE(e.OUNeu, QStringLiteral("LDAP://OU=") + AdsDnEscapen(klasse) + u',' + m_neu);
        QList<AdsRdn> teile;
        // Takes the planned path apart again: the first name part has to give back the whole class
        // name, which shows that it stayed one container.
        QVERIFY(AdsDnZerlegen(AdsPfadZerlegen(e.OUNeu).dn, teile));
        QCOMPARE(teile.at(0).wert, klasse);
    }
};

// The tests create widgets, so they need the QApplication that QTEST_MAIN sets up when Qt Widgets
// is in use.
QTEST_MAIN(TstAbgleichvorschau)
#include "tst_abgleichvorschau.moc"
