// The comparison run's creating step on the embedded domain: the account in
// its class OU with description and groups, each password mode with its
// password-log line (scrambled also on failure), the password options with
// "must change" last, the account state without a password, logon hours,
// workstations in reverse order, the 20-character rule, a login that names
// an existing account, and the undo file naming each created account.
#include "hlp_abgleich.h"
#include "hlp_neueschueler.h"
#include "hlp_versetzungslauf.h"

#include "app/Anmeldezeitenraster.h"
#include "app/serienbrief.h"
#include "core/ansi.h"
#include "core/meldung.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/passwortoptionen.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/schoolyear.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using lauf::domaene;
using lauf::ouAnlegen;
using neue::planSetzen;

AdsObjekt konto(const QString& login)
{
    const QString pfad = FindUser(login);
    return pfad.startsWith(QStringLiteral("LDAP://")) ? AdsBinden(pfad) : AdsObjekt();
}

// The password log's lines, read afresh at each call. Split at ';', field 1 is the login, 2 the
// password as logged, 3 the outcome.
QStringList passwortlog()
{
    return AnsiDateiLesen(PasswortlogPfad());
}

} // namespace

// Each test follows one path: init() builds a domain and presets the step windows, the test
// changes single options and sets a plan, laufen() runs the creating step, and the checks read
// what it left in Modul.PlanEintraege, the directory, the logs and the result window. Options must
// be set before laufen(). Modul and the windows are global, so whatever a test relies on has to be
// set in init() or in the test itself.
class TstAbgleichNeueSchueler : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QString m_neu;

    // The plan entry of a new pupil in `klasse` below m_neu. It always names a home and a profile,
    // although init() unticks both, so passwort() can check that the boxes decide and not the
    // entry. A class other than 6a needs its OU made by the test.
    PlanEintrag neu(const QString& login, const QString& klasse = QStringLiteral("6a"))
    {
        return neue::neuerSchueler(login, klasse, AbgleichKlassenPfad(klasse, LdapPfad(m_neu)),
                                   QStringLiteral("\\\\DC01\\Homes\\") + login,
                                   QStringLiteral("\\\\DC01\\Profile\\") + login);
    }

    // The run with the creating step only; every question answered.
    void laufen()
    {
        // Set again for each run, since a test may run twice, as loginnamen() does. A failing
        // QVERIFY leaves only this helper: the test is marked failed, but the calling slot goes on
        // to its own checks.
        m_d->meldungen.antworten = neue::Antworten;
        QVERIFY(neue::laufen());
    }

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }

    // Qt Test calls this before each test and before each data row, so no row sees accounts or
    // logs of the row before it.
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        // In clear, so that field 2 of the log can be compared directly; passwortAbgelehnt()
        // switches scrambling on and decodes with the key set in the next line.
        Modul.PasswoerterVerschluesseln = false;
        Modul.PasswortlogSchluessel = QStringLiteral("schluessel");
        // The new class tree lies below the old one: OU=Klassen2026 inside OU=Schueler, with the
        // class OU 6a that neu() plans for by default.
        const QString s = ouAnlegen(domaene(), QStringLiteral("Schueler"));
        m_neu = ouAnlegen(s, QStringLiteral("Klassen2026"));
        ouAnlegen(m_neu, QStringLiteral("6a"));
        // The list of planned OUs is global too; emptied, it carries nothing over from an earlier
        // test.
        AbgleichGeplanteOUs().clear();
        abgleich::schritt03(LdapPfad(s), LdapPfad(m_neu), false).chkDeaktivieren->setChecked(true);
        auto& s4 = Form<frmAbgleichSchritt04>();
        // Accounts only: with these three off, the run needs no folders, and passwort() expects
        // "OHNE Server-Profil".
        s4.chkKlassenverzeichnis->setChecked(false);
        s4.chkCreateHome->setChecked(false);
        s4.chkCreateProfile->setChecked(false);
        // The blanks around the password are deliberate test data: the run has to remove them, and
        // the tests expect "Sonne-2026".
        auto& s5 = abgleich::schritt05(QStringLiteral("  Sonne-2026  "));
        s5.txtZeichen->setText(QStringLiteral("8"));
        s5.chk20Zeichen->setChecked(true);
    }

    void cleanup()
    {
        // The windows are tidied while the domain still exists. The reset is needed as well: the
        // assignment in init() builds the new domain before it drops the old one, so without it
        // two would exist at once.
        abgleich::aufraeumen();
        m_d.reset();
    }

    // Each password mode: the account's state, its flags and the log line.
    void passwort_data()
    {
        // The ending of the radio button's object name: "Fest" selects optFest.
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("fest");
        // Text and not a number, because it is typed into the field as it stands; the last row
        // enters a word.
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QString>("geboren");
        // Whether the account ends up with a password; from this follow the enabled state and the
        // outcome in the log.
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QString>("erwartet"); // the logged password when known
        QTest::newRow("fest, Blanks entfernt") << "Fest"
                                               << "  Sonne-2026  "
                                               << "8"
                                               << "" << true << "Sonne-2026";
        QTest::newRow("Geburtsdatum") << "Geburtsdatum"
                                      << ""
                                      << "8"
                                      << "01.02.2015" << true << "01.02.2015";
        // For the generated modes `erwartet` stays empty: the characters are not known beforehand,
        // so only the length is checked, here 9.
        QTest::newRow("Zahlen") << "Zahlen"
                                << ""
                                << "9"
                                << "" << true << "";
        QTest::newRow("Alpha") << "Alpha"
                               << ""
                               << "10"
                               << "" << true << "";
        QTest::newRow("Buchstaben") << "Buchstaben"
                                    << ""
                                    << "7"
                                    << "" << true << "";
        QTest::newRow("Komplex") << "Komplex"
                                 << ""
                                 << "10"
                                 << "" << true << "";
        // Nothing is left once the blanks are removed, so this counts as no password: the account
        // is made but disabled.
        QTest::newRow("fest leer") << "Fest"
                                   << "   "
                                   << "8"
                                   << "" << false << "";
        QTest::newRow("Geburtsdatum leer") << "Geburtsdatum"
                                           << ""
                                           << "8"
                                           << "" << false << "";
        // With the generator ticked, a length of 0 gives no password. passwortOhneHaken() enters
        // the same 0 with it unticked and does get one.
        QTest::newRow("Länge 0") << "Zahlen"
                                 << ""
                                 << "0"
                                 << "" << false << "";
        QTest::newRow("Länge Text") << "Alpha"
                                    << ""
                                    << "acht"
                                    << "" << false << "";
    }
    void passwort()
    {
        QFETCH(QString, modus);
        QFETCH(QString, fest);
        QFETCH(QString, laenge);
        QFETCH(QString, geboren);
        QFETCH(bool, gesetzt);
        QFETCH(QString, erwartet);
        auto& s5 = Form<frmAbgleichSchritt05>();
        // Finds the button by its object name, so a renamed button or a misspelt mode would select
        // nothing and leave the former choice in force.
        for (QRadioButton* o :
             {s5.optFest, s5.optGeburtsdatum, s5.optZahlen, s5.optAlpha, s5.optBuchstaben, s5.optKomplex})
            if (o->objectName() == QStringLiteral("opt") + modus)
                o->setChecked(true);
        s5.txtPasswort->setText(fest);
        s5.txtZeichen->setText(laenge);
        s5.txtSonderzeichen->setText(QStringLiteral("#+"));
        PlanEintrag e = neu(QStringLiteral("ida.neu"));
        e.Geboren = geboren;
        planSetzen({e});
        laufen();

        // Taken after the run, which writes status, path and profile kind back into the plan.
        const PlanEintrag& r = Modul.PlanEintraege.at(0);
        // Holds in the rows without a password too: the account counts as made, and the missing
        // password shows only in its disabled state and in the log.
        QCOMPARE(r.Status, QStringLiteral("Neu angelegt"));
        QCOMPARE(r.ADsPath, QStringLiteral("LDAP://CN=ida.neu,OU=6a,") + m_neu);
        AdsObjekt k = AdsBinden(r.ADsPath);
        QVERIFY(k.gueltig());
        QCOMPARE(k.Get(QStringLiteral("department")).toString(), QStringLiteral("6a"));
        // Only the beginning, because the time of the run follows; beschreibungDatum() checks the
        // whole form.
        QVERIFY(k.Get(QStringLiteral("description"))
                    .toString()
                    .startsWith(QStringLiteral("ida.neu 6a <neu angelegt am ")));
        // A password set: enabled, a password required; none: disabled.
        QCOMPARE(k.AccountDisabled(), !gesetzt);
        if (gesetzt)
            QVERIFY(!(k.userFlags() & AdsUac::KeinPasswortNoetig));
        QVERIFY(!k.Profile().size() && !k.HomeDirectory().size());
        QCOMPARE(r.ProfilArt, QStringLiteral("OHNE Server-Profil"));

        const QStringList log = passwortlog();
        // One line per new account, whether or not the password was set.
        QCOMPARE(log.size(), 1);
        const QStringList f = log.first().split(u';');
        QCOMPARE(f.value(1), QStringLiteral("ida.neu"));
        QCOMPARE(f.value(3), gesetzt ? QStringLiteral("erfolgreich gesetzt!")
                                     : QStringLiteral("FEHLER - nicht gesetzt!"));
        // An empty `erwartet` means no known value, not that an empty password is expected.
        if (!erwartet.isEmpty())
            QCOMPARE(f.value(2), erwartet);
        // The length field governs the generated modes only: "Sonne-2026" has 10 characters
        // although the field says 8. Rows with 0 or "acht" never get here, as `gesetzt` is false.
        if (gesetzt && modus != QLatin1String("Fest") && modus != QLatin1String("Geburtsdatum"))
            QCOMPARE(f.value(2).size(), laenge.toInt());
        // The password reaches neither the run log nor the result row.
        auto& p = AbgleichErgebnisfenster();
        QCOMPARE(p.ListView1->topLevelItemCount(), 1);
        QCOMPARE(p.ListView1->topLevelItem(0)->text(0), QStringLiteral("ida.neu"));
        // Every string contains the empty string, so without this condition the rows that log no
        // password would fail below.
        if (!f.value(2).isEmpty()) {
            // entryList() gives bare names, hence the folder put in front again. Only files
            // beginning with "Abgleich_" are searched.
            for (const QString& datei :
                 QDir(m_d->ordner.datei(QStringLiteral("Logs/Abgleich"))).entryList(QDir::Files))
                if (datei.startsWith(QStringLiteral("Abgleich_")))
                    QVERIFY(!AnsiDateiLesen(m_d->ordner.datei(QStringLiteral("Logs/Abgleich/") + datei))
                                 .join(u'\n')
                                 .contains(f.value(2)));
        }
    }

    // The options, "must change" last undoing the two others.
    void optionen_data()
    {
        // The columns stand for the boxes "never expires", "cannot change" and "must change at
        // next login".
        QTest::addColumn<bool>("nie");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<bool>("naechstes");
        QTest::newRow("keine") << false << false << false;
        QTest::newRow("läuft nie ab") << true << false << false;
        QTest::newRow("kann nicht ändern") << false << true << false;
        QTest::newRow("beide") << true << true << false;
        // The row where the order counts: "must change" comes last and takes back both others, so
        // neither may be left on the account.
        QTest::newRow("nächstes Login mit beiden") << true << true << true;
        QTest::newRow("nächstes Login") << false << false << true;
    }
    void optionen()
    {
        QFETCH(bool, nie);
        QFETCH(bool, aendern);
        QFETCH(bool, naechstes);
        auto& s5 = Form<frmAbgleichSchritt05>();
        s5.chkPW_laeuftnieab->setChecked(nie);
        s5.chkPW_aendern->setChecked(aendern);
        s5.chkPW_naechstesLogin->setChecked(naechstes);
        planSetzen({neu(QStringLiteral("ida.neu"))});
        laufen();
        AdsObjekt k = konto(QStringLiteral("ida.neu"));
        QVERIFY(k.gueltig());
        // Expected only without "must change": true and true give false.
        QCOMPARE(bool(k.userFlags() & AdsUac::PasswortLaeuftNieAb), nie && !naechstes);
        // This option is no account flag but a denied right in the security descriptor. If it
        // yields no answer, that is taken as not denied.
        QCOMPARE(PasswortAendernVerweigert(k.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray())
                     .value_or(false),
                 aendern && !naechstes);
        QCOMPARE(k.PasswordExpired(), naechstes);
        QVERIFY(!k.AccountDisabled());
    }

    // A refused password gets its failure line, scrambled like the others;
    // the account stays disabled.
    void passwortAbgelehnt()
    {
        // Must be on before the run; init() switches it off again for the next test.
        Modul.PasswoerterVerschluesseln = true;
        AdsObjekt wurzel = AdsBinden(LdapPfad(domaene()));
        // "Sonne-2026" has 10 characters, so a minimum of 12 makes the domain refuse it although
        // the run has a password to set.
        wurzel.Put(QStringLiteral("minPwdLength"), 12);
        GELINGT(wurzel.SetInfo());
        planSetzen({neu(QStringLiteral("ida.neu"))});
        laufen();
        // value(0) gives an empty string for an empty log, so a missing line fails in the
        // comparison below instead of reading past the end.
        const QStringList f = passwortlog().value(0).split(u';');
        QCOMPARE(f.value(3), QStringLiteral("FEHLER - nicht gesetzt!"));
        // Not in clear, yet decodable with the key: together the two checks show that the failure
        // line is scrambled and not just left empty.
        QVERIFY(f.value(2) != QStringLiteral("Sonne-2026"));
        QCOMPARE(PasswortEntschluesseln(f.value(2), Modul.PasswortlogSchluessel),
                 QStringLiteral("Sonne-2026"));
        QVERIFY(konto(QStringLiteral("ida.neu")).AccountDisabled());
    }

    // Groups, leavers, hours, workstations in reverse order.
    void kontoeinstellungen()
    {
        auto& s3 = Form<frmAbgleichSchritt03>();
        // With opt_gg the class group is expected as "gg_" and the class, here gg_6a.
        s3.chkGruppeKlasse->setChecked(true);
        s3.opt_gg->setChecked(true);
        auto& s5 = Form<frmAbgleichSchritt05>();
        // "fehlt" is never created: a missing group must not keep the pupil from the class group,
        // "Schueler" or the later settings.
        s5.lstExportGruppen->addItems({QStringLiteral("Schueler"), QStringLiteral("fehlt")});
        ObjektAnlegen(domaene(), QStringLiteral("group"), QStringLiteral("CN=Schueler"),
                      QStringLiteral("Schueler"));
        s5.chkLoginzeiten->setChecked(true);
        s5.Anmeldezeiten->AlleSetzen(false);
        // Cell 9 is 1 * 8 + 1, so of the 21 bytes (7 days of 24 hours, one bit each) only byte 1
        // is set, to 0x02.
        s5.Anmeldezeiten->ZelleSetzen(9, true); // byte 1, bit 1
        s5.chkAlleWorkstations->setChecked(false);
        s5.lstWorkstations->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        s5.chkDiskquota->setChecked(true);
        s5.txtKontingent->setText(QStringLiteral("20"));
        s5.txtWarnschwelle->setText(QStringLiteral("15"));
        // The drive list may lack D: on the computer running the test. It is then added, since the
        // quota is looked up on that volume.
        if (s5.Drive1->findText(QStringLiteral("D:")) < 0)
            s5.Drive1->addItem(QStringLiteral("D:"));
        s5.Drive1->setCurrentIndex(s5.Drive1->findText(QStringLiteral("D:")));
        // init() makes only 6a, so the OU of the second pupil's class has to exist before the run.
        ouAnlegen(m_neu, QStringLiteral("AUS"));
        planSetzen({neu(QStringLiteral("ida.neu")), neu(QStringLiteral("aus.neu"), QStringLiteral("AUS"))});
        laufen();

        // Quota entry of the account name on this computer's volume, in bytes.
        Dateiserver& ds = DateiserverAktiv();
        // The entry is kept under domain and login, which is why it depends on Modul.Domaene being
        // "SCHULE".
        const auto q =
            ds.quotaEintrag(ds.lokalerRechner(), QStringLiteral("D:"), QStringLiteral("SCHULE\\ida.neu"));
        QVERIFY(q.has_value());
        // 20 MB are 20971520 bytes, the warning's 15 MB are 15728640.
        QCOMPARE(q->limit, 20.0 * 1048576.0);
        QCOMPARE(q->warnung, 15.0 * 1048576.0);

        AdsObjekt k = konto(QStringLiteral("ida.neu"));
        QVERIFY(!k.AccountDisabled());
        // Entered as A, B, C and stored as C, B, A; the order is part of the check.
        QCOMPARE(k.LoginWorkstations().join(u','), QStringLiteral("C,B,A"));
        QByteArray stunden(21, '\0');
        stunden[1] = char(0x02);
        QCOMPARE(k.LoginHours(), stunden);
        QStringList gruppen;
        for (AdsObjekt& g : k.Groups())
            gruppen << g.Get(QStringLiteral("sAMAccountName")).toString();
        // Looks for the two groups only, so further memberships do not matter.
        QVERIFY2(gruppen.contains(QStringLiteral("gg_6a")) && gruppen.contains(QStringLiteral("Schueler")),
                 qPrintable(gruppen.join(u',')));
        QVERIFY(konto(QStringLiteral("aus.neu")).AccountDisabled());
    }

    // 20 and 21 characters with the cut on and off; an existing teacher of
    // the same login stays untouched; an unfit login is not created.
    void loginnamen()
    {
        const QString zwanzig = QStringLiteral("abcdefghijklmnopqrst");
        const QString lang = QStringLiteral("langername.mit21zeich");
        // Guards the test data: one character less and the cut would not be tested at all.
        QCOMPARE(lang.size(), 21);
        const QString lehrer = ouAnlegen(domaene(), QStringLiteral("Lehrer"));
        // The same login in another OU. The description marks the account, so the checks below can
        // tell it from one newly made or overwritten.
        AdsObjekt l = ObjektAnlegen(lehrer, QStringLiteral("user"), QStringLiteral("CN=mueller"),
                                    QStringLiteral("mueller"));
        l.Put(QStringLiteral("description"), QStringLiteral("Lehrer"));
        GELINGT(l.SetInfo());
        // The checks below go by this order: 0 fits, 1 is cut, 2 is taken, 3 has a character not
        // allowed in a login.
        planSetzen({neu(zwanzig), neu(lang), neu(QStringLiteral("mueller")), neu(QStringLiteral("a*b"))});
        laufen();
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("Neu angelegt"));
        // The cut login goes back into the plan and also names the object: "langername.mit21zeich"
        // becomes "langername.mit21zeic".
        QCOMPARE(Modul.PlanEintraege.at(1).Loginname, lang.left(20));
        QCOMPARE(Modul.PlanEintraege.at(1).ADsPath,
                 QStringLiteral("LDAP://CN=") + lang.left(20) + QStringLiteral(",OU=6a,") + m_neu);
        QVERIFY(konto(lang.left(20)).gueltig());
        // A refused entry stays "verplant", which tells it from one that was made.
        QCOMPARE(Modul.PlanEintraege.at(2).Status, QStringLiteral("verplant"));
        AdsObjekt m = konto(QStringLiteral("mueller"));
        QCOMPARE(m.Get(QStringLiteral("description")).toString(), QStringLiteral("Lehrer"));
        QVERIFY(m.ADsPath().contains(QStringLiteral("OU=Lehrer")));
        QCOMPARE(Modul.PlanEintraege.at(3).Status, QStringLiteral("verplant"));
        QVERIFY(!konto(QStringLiteral("a*b")).gueltig());
        // Two rows with an error, two without; the undo file names the two made.
        auto& p = AbgleichErgebnisfenster();
        QCOMPARE(p.ListView1->topLevelItemCount(), 4);
        QVERIFY(p.ListView1->topLevelItem(2)->text(1).endsWith(QStringLiteral("Fehler!")));
        const QStringList undo = AnsiDateiLesen(AbgleichlogPfad());
        QCOMPARE(undo.filter(QStringLiteral("Neu angelegt")).size(), 2);
        // Without the cut the long login is refused.
        Form<frmAbgleichSchritt05>().chk20Zeichen->setChecked(false);
        planSetzen({neu(QStringLiteral("anderer.mit.21zeichen"))});
        laufen();
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("verplant"));
    }

    // A plan without new pupils: no row, no password log.
    void keinNeuer()
    {
        PlanEintrag e = neu(QStringLiteral("ida.neu"));
        // The old class decides who is new: with "5a" the creating step has to pass this pupil
        // over, although no account exists.
        e.KlasseAlt = QStringLiteral("5a");
        planSetzen({e});
        // Such a pupil falls to the second step, which is replaced by an empty one, as there is no
        // account to move. The steps are set before the run starts, and the run is built here
        // instead of through laufen().
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen,
                                   [](Abgleichlauf&, int, PlanEintrag&, Schuelerbericht&) {});
        m_d->meldungen.antworten = neue::Antworten;
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
        QVERIFY(!konto(QStringLiteral("ida.neu")).gueltig());
        QVERIFY(passwortlog().isEmpty());
    }

    // A new pupil waiting for confirmation (a name the file could not hold)
    // is not made; once confirmed it is.
    void unbestaetigt()
    {
        PlanEintrag wartet = neu(QStringLiteral("ahin.ayla"));
        wartet.Status = AbgleichStatusUnbestaetigt;
        PlanEintrag bestaetigt = neu(QStringLiteral("ztrk.can"));
        bestaetigt.Status = AbgleichStatusUnbestaetigt;
        // Confirmed before planSetzen(), because the plan receives copies of the two entries. Both
        // begin with the same status, so the confirmation alone makes the difference.
        AbgleichBestaetigen(bestaetigt, true);
        planSetzen({wartet, bestaetigt});
        laufen();
        QVERIFY(!konto(QStringLiteral("ahin.ayla")).gueltig());
        QVERIFY(konto(QStringLiteral("ztrk.can")).gueltig());
        QCOMPARE(Modul.PlanEintraege.at(0).Status, AbgleichStatusUnbestaetigt);
    }

    // A pupil with an account in a class OU named "NEU" is one to move: the
    // creating step leaves it alone (no row, no failed creation).
    void klasseNeuMitKonto()
    {
        const QString ouNeu = ouAnlegen(domaene(), QStringLiteral("NEU"));
        lauf::userAnlegen(ouNeu, QStringLiteral("echt.neu"));
        PlanEintrag e = neu(QStringLiteral("echt.neu"));
        // The path of the existing account sets this entry apart from "mueller" in loginnamen(),
        // whose entry names no account and ends in an error row.
        e.ADsPath = LdapPfad(QStringLiteral("CN=echt.neu,") + ouNeu);
        e.OUAlt = LdapPfad(ouNeu);
        planSetzen({e});
        laufen();
        QVERIFY(!neue::geloggt(neue::laufLog(), QStringLiteral("FEHLER! Neuanlage des Users echt.neu")));
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("verplant"));
        QVERIFY(passwortlog().isEmpty());
    }

    // One date form whatever the locale.
    void beschreibungDatum()
    {
        // Keeps the default locale, which holds for the whole process. It is put back right after
        // the call and before the comparison, since a failing QCOMPARE leaves the slot at once.
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Day 13 cannot be mistaken for a month, and 7:05:09 shows the leading zeros; an American
        // form would begin with 12/13.
        const QString b = AbgleichNeuBeschreibung(QStringLiteral("ida.neu"), QStringLiteral("6a"),
                                                  QDateTime(QDate(2026, 12, 13), QTime(7, 5, 9)));
        QLocale::setDefault(vorher);
        QCOMPARE(b, QStringLiteral("ida.neu 6a <neu angelegt am 13.12.2026 07:05:09>"));
    }

    // The generator unticked: the account still gets a password by step 5's
    // rule, in the password log and in the result row.
    void passwortOhneHaken()
    {
        auto& s5 = Form<frmAbgleichSchritt05>();
        s5.chkPasswort->setChecked(false);
        s5.optKomplex->setChecked(true);
        // The 0 is there to show that the field is not used as the length here: the password has 7
        // characters all the same.
        s5.txtZeichen->setText(QStringLiteral("0"));
        s5.txtSonderzeichen->setText(QStringLiteral("#+"));
        planSetzen({neu(QStringLiteral("ida.neu"))});
        laufen();
        AdsObjekt k = konto(QStringLiteral("ida.neu"));
        QVERIFY(k.gueltig());
        QVERIFY(!k.AccountDisabled());
        const QStringList log = passwortlog();
        QCOMPARE(log.size(), 1);
        // Section 2 is the third field, the password; in clear, as init() leaves scrambling off,
        // so it can be searched for in the row and the letter.
        const QString passwort = log.first().section(u';', 2, 2);
        QCOMPARE(passwort.size(), 7);
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(l->topLevelItem(0)->text(5), QStringLiteral("neu angelegt! Passwort: ") + passwort);

        // Its login letter from the result list, printed.
        struct Drucker : SerienbriefAusgabe {
            // Keeps the pages handed over for printing, so the letter can be checked without a
            // printer.
            QStringList seiten;
            bool drucken(const QStringList& s) override
            {
                seiten = s;
                // Reports the printing as done.
                return true;
            }
            void anzeigen(const QString&) override {}
        } drucker;
        SerienbriefAusgabeSetzen(&drucker);
        // The template shipped beside the test program is copied into the test's own folder before
        // the click.
        QFile vorlage(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/Vorlagen/Serienbrief_Kennwortbekanntgabe.html"));
        QVERIFY(vorlage.open(QIODevice::ReadOnly));
        m_d->ordner.schreiben(QStringLiteral("Vorlagen/Serienbrief_Kennwortbekanntgabe.html"), vorlage.readAll());
        // The answers to the questions the click asks, in this order; they replace those left over
        // from the run.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        AbgleichErgebnisfenster().cmdSeriendruck->click();
        // Taken out before the checks: `drucker` is local, and a failing check would leave the
        // slot with the pointer still set.
        SerienbriefAusgabeSetzen(nullptr);
        QCOMPARE(drucker.seiten.size(), 1);
        // Compared in escaped form because the page is HTML, where a character such as & stands as
        // &amp;.
        for (const QString& t : {QStringLiteral("ida.neu"), QStringLiteral("Ida"), passwort, QStringLiteral("6a")})
            QVERIFY2(drucker.seiten.first().contains(t.toHtmlEscaped()), qPrintable(t));
    }
};

// The step windows are widgets and need a QApplication, which this macro creates when Qt Widgets
// is in use.
QTEST_MAIN(TstAbgleichNeueSchueler)
#include "tst_abgleich_neueschueler.moc"
