// Planning window of the promotion: the plan built from a school, assigning
// and taking out pupils, class OUs created and deleted, plan files saved,
// loaded and read at start.
#include "hlp_versetzungsschule.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "schoolyear/frmVersetzungAssistent02.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/adsweiterleitung.h"
#include "support/steuerelemente.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRadioButton>

using namespace schule;

namespace {

// Refuses to delete one user, as a directory does for an object it keeps.
class Verweigerer : public AdsWeiterleitung {
public:
    // The match ends at the comma, so it hits just the object whose own RDN is this user. The DN
    // of the OU above her starts differently and goes on to the wrapped backend, as does every
    // other user.
    AdsFehler loeschen(const QString& s, const QString& dn, bool mitInhalt) override
    {
        if (dn.startsWith(QLatin1String("CN=Vera Vorhanden,"), Qt::CaseInsensitive))
            return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
        return m_innen->loeschen(s, dn, mitInhalt);
    }
};

// Scans the shared plan from index 1 to PlanAnzahl and returns a copy of the first record with
// exactly this login, so with duplicate logins the later ones stay unseen. An unknown login yields
// a default entry, which is why tests check for an empty Loginname to prove that no record exists.
PlanEintrag record(const QString& login)
{
    for (int i = 1; i <= Modul.PlanAnzahl; ++i)
        if (PlanEintragLesen(i).Loginname == login)
            return PlanEintragLesen(i);
    return {};
}

// Selects the entries of a pupil list whose text contains one of the parts.
void waehlen(QListWidget* l, const QStringList& teile)
{
    // The old selection is dropped first, because setSelected only adds in an extended-selection
    // list. The match is by substring, so a part must be specific: "adler5a" hits "Adler, Anna
    // (adler5a)" alone, while "Adler" would also hit an Adler of another class, and an empty part
    // would select every entry.
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        for (const QString& t : teile)
            if (l->item(i)->text().contains(t))
                l->item(i)->setSelected(true);
}

// Notes the planner's heading while each message box shows, then lets the
// script answer.
class KopfProtokoll : public MeldungsAnzeige {
public:
    // Remembers the display that is active now and puts itself in front of it. The script of the
    // test domain must therefore already be installed when this object is created, or the answers
    // would come from something else.
    explicit KopfProtokoll(const QLabel* kopf) : m_kopf(kopf), m_skript(MeldungsAnzeigeAktuell())
    {
        MeldungsAnzeigeSetzen(this);
    }
    // Puts the remembered display back without deleting it, since this class doesn't own it.
    // Objects of this kind have to end in reverse order of creation, which a local variable
    // declared after the test domain does by itself.
    ~KopfProtokoll() override { MeldungsAnzeigeSetzen(m_skript); }
    // The heading is noted before the box is passed on, so the list holds what stood there at the
    // moment of the message, not what the planner sets afterwards. The script's answer is returned
    // unchanged.
    int zeigen(const QString& text, int stil, const QString& titel) override
    {
        koepfe << m_kopf->text();
        return m_skript->zeigen(text, stil, titel);
    }
    QStringList koepfe;

private:
    const QLabel* m_kopf;
    MeldungsAnzeige* m_skript;
};

// Reduces the logged boxes to their titles, in the order shown, for tests where the sequence of
// boxes matters and their texts don't. The log itself is left as it is.
QStringList titel(const MeldungsSkript& m)
{
    QStringList t;
    for (const auto& g : m.gezeigt)
        t << g.titel;
    return t;
}

} // namespace

// Each test function builds its own TestDomaene, but the plan in Modul, the loaded windows, the
// list of created OUs and the plan clock are shared by the whole process. Qt Test calls init and
// cleanup around every test function and every data row, and these two keep such state from
// leaking into the next one.
class TestVersetzungSchritt01 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. The window kinds must be entered by then, because tests
    // look windows up by name, as with FensterartBekannt and FensterRegister::finden.
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    void init() { VersetzungsplanUhrSetzen({}); }
    // The resets stand here and not at the end of the test bodies, because a failed QCOMPARE or
    // QVERIFY returns from the test at once while cleanup still runs. The test's local objects,
    // its TestDomaene among them, are already destroyed at this point.
    void cleanup()
    {
        // This list outlives a test. An entry left in it would make a later undo look at OUs of a
        // domain that no longer exists.
        VersetzungAngelegteOUs().clear();
        FensterRegister::alleEntladen();
        VersetzungsplanUhrSetzen({});
    }

    void texteUndEintrag()
    {
        TestDomaene d;
        QVERIFY(FensterartBekannt(QStringLiteral("frmVersetzungSchritt01")));
        frmVersetzungSchritt01& f = fenster();
        QCOMPARE(f.windowTitle(), QStringLiteral("Versetzung für neues Schuljahr planen"));
        // Pairs of object name and expected text. Blanks at either end belong to the text, as in
        // "+ Neue Klasse " and "  Weiter ", so trimming them here would break the comparison.
        const QList<QPair<QString, QString>> texte = {
            {"lblHeader", "Schritt 1 - Klassenzuteilungen erfassen"},
            {"lblSchritt", "Schritt 1"},
            {"sevXPForm1", "Planung der Versetzung - Klassenzuteilung"},
            {"lblKlasseAlt", "---"},
            {"lblKlasseNeu", "---"},
            {"cmdKlassenEinlesen", "Neu zählen"},
            {"cmdKlasseNeu", "+ Neue Klasse "},
            {"cmdKlasseLoeschen", "- Klasse löschen"},
            {"cmdNeu", "Neu beginnen"},
            {"cmdAnzeigen", "Detailanzeige der Zuteilung"},
            {"cmdSpeichern", "Zuteilung speichern"},
            {"cmdEinlesen", "von Datei einlesen"},
            {"cmdWeiter", "  Weiter "},
        };
        for (const auto& [name, text] : texte)
            QCOMPARE(DesignText(&f, name), text);
        QCOMPARE(f.cmdUebernehmen1->toolTip(), QStringLiteral("Ausgewählte User übernehmen"));
        QCOMPARE(f.cmdAlleRaus->toolTip(), QStringLiteral("Alle User aus Exportliste streichen"));
        QCOMPARE(f.cmdOUaussuchenNeu->toolTip(), QStringLiteral("Ziel-OU wählen"));
        // The object name carries the umlaut although the C++ member is spelled lstSchuelerAlt.
        // HoleLoginname is also called with the umlaut form, so the two spellings must not be
        // unified on one side alone.
        QVERIFY(f.findChild<QListWidget*>(QStringLiteral("lstSchülerAlt")));
        // Several tests mark more than one pupil through waehlen or selectAll. In single-selection
        // mode a later setSelected would replace the earlier one and only one pupil would be
        // moved.
        QCOMPARE(f.lstSchuelerNeu->selectionMode(), QAbstractItemView::ExtendedSelection);
        // The settings step and the details window are entered: their buttons work.
        f.show();
        QVERIFY(f.cmdWeiter->isEnabled());
        QVERIFY(f.cmdZurueck->isEnabled());
    }

    // Records and list entries after building the plan; pupils of a class and
    // the users already in a target OU.
    void versetzungNeu()
    {
        TestDomaene d;
        const Schule s = anlegen();
        // The window's opening reads the plan afresh; the button's reading
        // then keeps what it does not write.
        fenster();
        // Puts a birth date into slot 1 before the plan is built. The rebuild then fills the same
        // slot with adler5a, and the check of Geboren further down proves that this field is not
        // cleared by it.
        PlanEintragAn(1)->Geboren = QStringLiteral("01.01.2013");
        frmVersetzungSchritt01& f = geplant(s);
        // The 14 is the sum of the source classes listed below: 2 + 4 + 2 + 2 + 2 + 2.
        QCOMPARE(d.meldungen.texte(), QStringList{QStringLiteral("14 Schüler eingelesen!")});
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
        QCOMPARE(eintraege(f.lstKlasseAlt),
                 (QStringList{"OU=5a (2)", "OU=5b (4)", "OU=5c (2)", "OU=6a (2)", "OU=6b (2)", "OU=6c (2)"}));
        // 6a shows 0 although Vera Vorhanden already lies in that OU: the number in brackets
        // counts pupils the plan assigns. The user found in the directory shows up in
        // KlassenOUsNeu[1].Anzahl instead, which is checked to be 1 below.
        QCOMPARE(eintraege(f.lstKlasseNeu),
                 (QStringList{"OU=6a (0)", "OU=6b (0)", "OU=6c (0)", "OU=7a (0)", "OU=7b (0)", "OU=7c (0)"}));
        const PlanEintrag e = PlanEintragLesen(1);
        QCOMPARE(e.Loginname, QStringLiteral("adler5a"));
        QCOMPARE(e.Nachname, QStringLiteral("Adler"));
        QCOMPARE(e.Vorname, QStringLiteral("Anna"));
        QCOMPARE(e.KlasseAlt, QStringLiteral("5a"));
        QCOMPARE(e.OUAlt, LdapPfad(s.klassen[0]));
        QCOMPARE(e.ADsPath, LdapPfad(QStringLiteral("CN=Anna Adler,") + s.klassen[0]));
        QCOMPARE(e.HomeAlt, QStringLiteral("\\\\dc01\\homes\\5a\\adler5a"));
        QCOMPARE(e.ProfilAlt, QStringLiteral("\\\\dc01\\profile\\5a\\adler5a"));
        QCOMPARE(e.Status, QStringLiteral("nicht verplant"));
        QCOMPARE(e.Geboren, QStringLiteral("01.01.2013"));
        // None of these three accounts may become a record. The helper returns an empty entry for
        // a login it does not find, so the empty Loginname is the proof.
        QVERIFY(record(QStringLiteral("tief.t")).Loginname.isEmpty());
        QVERIFY(record(QStringLiteral("wurzel.w")).Loginname.isEmpty());
        QVERIFY(record(QStringLiteral("PC5A01$")).Loginname.isEmpty());
        // The class arrays count from 1, in contrast to s.klassen, s.ziele and the list rows,
        // which count from 0. So 5b is index 2 here but klassen[1], and 6a is index 1 here but
        // ziele[0].
        QCOMPARE(Modul.KlassenOUsAlt[2].Name, QStringLiteral("OU=5b"));
        QCOMPARE(Modul.KlassenOUsAlt[2].Anzahl, 4);
        QCOMPARE(Modul.KlassenOUsNeu[1].Anzahl, 1);
        QCOMPARE(Modul.KlassenOUsNeu[1].ADsPath, LdapPfad(s.ziele[0]));
        // There are six target classes, so index 7 is the first slot behind them and must hold no
        // path.
        QVERIFY(Modul.KlassenOUsNeu[7].ADsPath.isEmpty());

        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5b"));
        QCOMPARE(f.lblKlasseAlt->text(), QStringLiteral("5b "));
        // The expected order is not alphabetical, as Meier stands before Groß. Meier's surname
        // contains brackets of its own, so the login is found in the last pair of brackets and not
        // in the first.
        QCOMPARE(eintraege(f.lstSchuelerAlt),
                 (QStringList{"Adler, Anna (adler5b)", "Berg, Ben (berg5b)",
                              "Meier (geb. Schulz), Karla (meier.k)", "Groß, Gina (gross.g)"}));
        QCOMPARE(f.lblAnzahlUser->text(), QStringLiteral("4 Schüler"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        // A user already in the target OU is listed with a leading "+ " and a trailing note. This
        // sets the entry apart from pupils the plan assigns, which appear without either.
        QCOMPARE(eintraege(f.lstSchuelerNeu),
                 QStringList{"+ Vorhanden, Vera (vorhanden.v) bereits vorhanden!"});
        QCOMPARE(f.lblAnzahlUserNeu->text(), QStringLiteral("1 Schüler"));
        QCOMPARE(f.sevXPForm1->text(),
                 QStringLiteral("Achtung! Es sind bereits 1 Userobjekte in der OU 6a  vorhanden!"));
        // Row 0 is the user already present, who has no record in the plan, so no login comes back
        // and the entry can't be mistaken for a planned pupil. The second call names a list of
        // classes, which has no logins to give.
        QCOMPARE(f.HoleLoginname(QStringLiteral("lstSchülerNeu"), 0), QString());
        QCOMPARE(f.HoleLoginname(QStringLiteral("lstKlasseAlt"), 0), QString());

        // Double click: the pupil's classes.
        d.meldungen.gezeigt.clear();
        // The row is made current and the signal is emitted by hand with the same item, so the
        // current row and the signal's argument both point at Meier.
        f.lstSchuelerAlt->setCurrentRow(2);
        emit f.lstSchuelerAlt->itemDoubleClicked(f.lstSchuelerAlt->item(2));
        // Collected messages have the form style|title|text. Fetching them also empties the log,
        // so a later fetch returns just what was shown since.
        QCOMPARE(d.meldungen.abholen(),
                 QStringList{"64|meier.k|Schüler(in): \r\nMeier (geb. Schulz), Karla\r\nAlte Klasse: 5b\r\n"
                             "Neue Klasse: "});
    }

    // Past 200 class OUs nothing is written into the arrays or lists; the
    // closing message says what was left out.
    void ueber200Klassen()
    {
        TestDomaene d;
        const QString alt = ou(domaenenDn(), QStringLiteral("Viele"));
        QString letzte;
        // The zero padding to three digits gives K001 to K202, so that order by name equals order
        // by number and K200 is the last class within the limit. After the loop letzte holds the
        // DN of K202.
        for (int i = 1; i <= 202; ++i)
            letzte = ou(alt, QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')));
        // The one pupil sits in K202, beyond the limit, and so must be missing from the plan and
        // be counted in the closing message.
        schueler(letzte, QStringLiteral("Zuletzt"), QStringLiteral("Zoe"), QStringLiteral("zuletzt.z"));
        frmVersetzungSchritt01& f = fenster();
        f.txtOUAlt->setText(LdapPfad(alt));
        f.txtOUNeu->setText(LdapPfad(alt));
        f.VersetzungNeu();
        // With 202 OUs and room for 200, two are left out. Both roots point at the same OU, so the
        // two appear once for the source and once for the target, next to 0 pupils read and 1 not
        // read.
        QCOMPARE(d.meldungen.texte(),
                 QStringList{
                     "0 Schüler eingelesen!\r\n1 Schüler nicht eingelesen (höchstens 10000 Schüler in 200 "
                     "Klassen)!\r\n2 Klassen-OUs der Quell-StammOU nicht aufgenommen!\r\n2 Klassen-OUs der "
                     "Ziel-StammOU nicht aufgenommen!"});
        QCOMPARE(f.lstKlasseAlt->count(), 200);
        QCOMPARE(f.lstKlasseNeu->count(), 200);
        QCOMPARE(Modul.KlassenOUsAlt[200].Name, QStringLiteral("OU=K200"));
        QCOMPARE(int(Modul.PlanAnzahl), 0);
        // Row 199 is the 200th and last entry and corresponds to array index 200. Selecting it
        // shows that the upper edge can still be resolved to its class.
        f.lstKlasseNeu->setCurrentRow(199);
        QCOMPARE(f.lblKlasseNeu->text(), QStringLiteral("K200 "));
    }

    // Equal roots: the same OUs on both sides, no users listed as present.
    void gleicheWurzeln()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = fenster();
        f.txtOUAlt->setText(LdapPfad(s.alt));
        f.txtOUNeu->setText(LdapPfad(s.alt));
        f.VersetzungNeu();
        QCOMPARE(eintraege(f.lstKlasseNeu).size(), 6);
        QCOMPARE(eintraege(f.lstKlasseNeu).first(), QStringLiteral("OU=5a (0)"));
        // The OU 5a does contain two pupils. They are the plan's own source pupils, so listing
        // them as already present in the target would be wrong and the warning in the heading must
        // not appear either.
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("5a"));
        QVERIFY(f.lstSchuelerNeu->count() == 0);
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("Planung der Versetzung - Klassenzuteilung"));
    }

    // An empty or unreachable root: the message, no pupils, the old source list kept.
    void wurzelFehlt_data()
    {
        // The words "alt" and "neu" in the path columns stand for the roots of the school, which
        // are not known until the test has built it. Other values are used literally, including
        // the empty one.
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("zielKlassen");
        QTest::newRow("Quelle leer") << ""
                                     << "neu" << 6;
        QTest::newRow("Quelle unerreichbar") << "LDAP://OU=Gibtsnicht,DC=nirgends"
                                             << "neu" << 6;
        QTest::newRow("Ziel unerreichbar") << "alt"
                                           << "LDAP://OU=Gibtsnicht,DC=nirgends" << 0;
    }
    void wurzelFehlt()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(int, zielKlassen);
        TestDomaene d;
        const Schule s = anlegen();
        // A complete plan is built first, so that the lists and records are filled. Without that,
        // "kept" and "cleared" could not be told apart in the checks at the end.
        frmVersetzungSchritt01& f = geplant(s);
        d.meldungen.gezeigt.clear();
        auto pfad = [&s](const QString& p) {
            return p == u"alt" ? LdapPfad(s.alt) : p == u"neu" ? LdapPfad(s.neu) : p;
        };
        f.txtOUAlt->setText(pfad(quelle));
        f.txtOUNeu->setText(pfad(ziel));
        f.VersetzungNeu();
        // Derived from the target column: in the rows with an intact target it is the source that
        // fails. A row in which both roots fail would need a column of its own for this.
        const bool quelleFehlt = ziel == u"neu";
        // The access error comes first and the closing count second. The plan is carried through
        // to its count even when one of the roots can't be read.
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
        const auto& m = d.meldungen.gezeigt[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler beim Zugriff auf Container: ") +
                                   (quelleFehlt ? pfad(quelle) : pfad(ziel)) + QStringLiteral("\r\n")),
                 qPrintable(m.text));
        QCOMPARE(m.stil, int(MB::Critical));
        // The title has to be an error number other than zero. toLongLong yields 0 for text that
        // is not a number, so an ordinary caption fails here as well.
        QVERIFY(m.titel.toLongLong() != 0);
        QCOMPARE(d.meldungen.gezeigt[1].text, QString::number(quelleFehlt ? 0 : s.schuelerAnzahl) +
                                                  QStringLiteral(" Schüler eingelesen!"));
        // A failing source leaves no pupils, whereas a failing target still gives the full plan,
        // because the records come from the source side alone.
        QCOMPARE(int(Modul.PlanAnzahl), quelleFehlt ? 0 : s.schuelerAnzahl);
        QCOMPARE(f.lstKlasseAlt->count(), 6); // kept when the source fails
        QCOMPARE(f.lstKlasseNeu->count(), zielKlassen);
    }

    // The OU being read stands in the heading only while it is read: every
    // message of the new plan shows under the planner's own heading, which
    // also replaces an earlier warning.
    void kopfBeiMeldungen_data()
    {
        QTest::addColumn<QString>("ziel");
        // The number of boxes expected from the new plan: one for the count of pupils, and one
        // more for the access error when the target can't be reached.
        QTest::addColumn<int>("meldungen");
        QTest::newRow("Ziel erreichbar") << "neu" << 1;
        QTest::newRow("Ziel unerreichbar") << "LDAP://OU=Gibtsnicht,DC=nirgends" << 2;
    }
    void kopfBeiMeldungen()
    {
        QFETCH(QString, ziel);
        QFETCH(int, meldungen);
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        // Plants an old warning by hand, so the test can show that it is replaced before the first
        // box appears and not merely at the end.
        f.sevXPForm1->setText(QStringLiteral("Achtung! Es sind bereits 1 Userobjekte in der OU 6a  vorhanden!"));
        const QString kopf = QStringLiteral("Planung der Versetzung - Klassenzuteilung");
        // Installed after geplant, so that the count message of the first plan is not recorded. It
        // is declared after the test domain and thus gone before the domain is torn down.
        KopfProtokoll protokoll(f.sevXPForm1);
        f.txtOUNeu->setText(ziel == u"neu" ? LdapPfad(s.neu) : ziel);
        f.VersetzungNeu();
        // QStringList(n, text) is a list of n equal entries, so this one comparison checks both
        // the number of boxes and the heading under each of them.
        QCOMPARE(protokoll.koepfe, QStringList(meldungen, kopf));
        QCOMPARE(f.sevXPForm1->text(), kopf);
        // Refreshing the lists once more must not bring the planted warning back.
        f.ListenAktualisieren();
        QCOMPARE(f.sevXPForm1->text(), kopf);
    }

    // Assigning as a table: which pupils, into which class, and what their
    // records then hold.
    void zuteilen_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QStringList>("auswahl"); // empty: all ("Alle User übernehmen")
        QTest::addColumn<QString>("nach");
        QTest::addColumn<QStringList>("erwartet"); // "login:field=value"
        QTest::addColumn<QStringList>("listen");   // lstKlasseAlt|lstKlasseNeu entries of the two classes

        // The old class is exchanged throughout the path, in the folder and in the last part:
        // homes\5a\adler5a becomes homes\6a\adler6a. The line for adler5b makes sure that a
        // namesake in another class stays unplanned.
        QTest::newRow("5a nach 6a, Pfade") << "5a" << QStringList{} << "6a"
                                           << QStringList{"adler5a:KlasseNeu=6a",
                                                          "adler5a:HomeNeu=\\\\dc01\\homes\\6a\\adler6a",
                                                          "adler5a:ProfilNeu=\\\\dc01\\profile\\6a\\adler6a",
                                                          "adler5a:Status=verplant",
                                                          "berg5a:Status=verplant",
                                                          "adler5b:Status=nicht verplant"}
                                           << QStringList{"OU=5a (0)", "OU=6a (2)"};
        // This pupil is in class 5b, but the home path runs through a folder 5A. Moving from 5b to
        // 6b exchanges the old class only, so 5A remains in HomeNeu while ProfilNeu leads through
        // 6b.
        QTest::newRow("5A bleibt") << "5b" << QStringList{"gross.g"} << "6b"
                                   << QStringList{"gross.g:HomeNeu=\\\\dc01\\homes\\5A\\gross.g",
                                                  "gross.g:ProfilNeu=\\\\dc01\\profile\\6b\\gross.g"}
                                   << QStringList{"OU=5b (3)", "OU=6b (1)"};
        // The class 6a exists under both roots. The paths stay as they are because old and new
        // name are equal, yet the pupil still counts as moved: the old 6a drops from 2 to 1 and
        // the new one rises from 0 to 1.
        QTest::newRow("gleiche Klasse")
            << "6a" << QStringList{"berg6a"} << "6a"
            << QStringList{"berg6a:HomeNeu=\\\\dc01\\homes\\6a\\berg6a", "berg6a:KlasseNeu=6a"}
            << QStringList{"OU=6a (1)", "OU=6a (1)"};
        // The surname has brackets before those of the login. Taking the first pair would look for
        // a login "geb. Schulz" and find no record. The empty KlasseNeu of adler5b shows that no
        // neighbour was assigned in place of the chosen pupil.
        QTest::newRow("Name mit Klammer") << "5b" << QStringList{"Meier (geb. Schulz)"} << "7a"
                                          << QStringList{"meier.k:KlasseNeu=7a", "adler5b:KlasseNeu="}
                                          << QStringList{"OU=5b (3)", "OU=7a (1)"};
    }
    void zuteilen()
    {
        QFETCH(QString, von);
        QFETCH(QStringList, auswahl);
        QFETCH(QString, nach);
        QFETCH(QStringList, erwartet);
        QFETCH(QStringList, listen);
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        klasseWaehlen(f.lstKlasseAlt, von);
        klasseWaehlen(f.lstKlasseNeu, nach);
        // Taken before the click, because the assigned pupils leave this list and their number
        // can't be read from it afterwards.
        const int vorher = f.lstSchuelerAlt->count();
        if (auswahl.isEmpty()) {
            f.cmdUebernehmenAlle->click();
        } else {
            waehlen(f.lstSchuelerAlt, auswahl);
            f.cmdUebernehmen1->click();
        }
        // Splits an expectation such as "adler5a:KlasseNeu=6a" into login, field and value. The
        // string is then put together again from the real record, so a failure prints the login
        // and the field along with both values.
        for (const QString& x : erwartet) {
            const QString login = x.section(u':', 0, 0);
            const QString feld = x.section(u':', 1).section(u'=', 0, 0);
            const PlanEintrag e = record(login);
            // A field used in the expectations has to be entered here. For a name that is missing
            // from the map, value() returns an empty string.
            const QMap<QString, QString> w = {{"KlasseNeu", e.KlasseNeu},
                                              {"HomeNeu", e.HomeNeu},
                                              {"ProfilNeu", e.ProfilNeu},
                                              {"Status", e.Status}};
            QCOMPARE(login + u':' + feld + u'=' + w.value(feld), x);
        }
        // The first expectation of a row must name a pupil who is moved in that row, since the OUs
        // of this record are compared with the classes in von and nach.
        const PlanEintrag eins = record(erwartet.first().section(u':', 0, 0));
        // The position of the class name in the list is the index into the school's DNs: from 5b
        // gives klassen[1], and to 7a below gives ziele[3]. The lists must therefore keep the
        // order in which the school holds its classes.
        QCOMPARE(eins.OUAlt,
                 LdapPfad(s.klassen[QStringList({"5a", "5b", "5c", "6a", "6b", "6c"}).indexOf(von)]));
        QCOMPARE(eins.OUNeu,
                 LdapPfad(s.ziele[QStringList({"6a", "6b", "6c", "7a", "7b", "7c"}).indexOf(nach)]));
        // The refresh after assigning rebuilds the texts with new counts but has to keep both
        // classes selected, so further pupils can be moved without choosing the classes again.
        QCOMPARE(f.lstKlasseAlt->currentItem()->text(), listen[0]);
        QCOMPARE(f.lstKlasseNeu->currentItem()->text(), listen[1]);
        // For a chosen selection, the number of search parts is taken as the number of pupils.
        // This holds as long as each part matches exactly one entry.
        const int verplant = auswahl.isEmpty() ? vorher : auswahl.size();
        QCOMPARE(f.lstSchuelerAlt->count(), vorher - verplant);
        if (auswahl.isEmpty())
            QCOMPARE(f.lblAnzahlUserNeu->text(),
                     QString::number(f.lstSchuelerNeu->count()) + QStringLiteral(" Schüler"));
        else
            QCOMPARE(f.lblAnzahlUser->text(),
                     QString::number(vorher - verplant) + QStringLiteral(" Schüler"));
        QVERIFY(d.meldungen.gezeigt.size() == 1); // only the plan's count
    }

    // Two records of one login (from a file) are both assigned.
    void doppelteLogins()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        *PlanEintragAn(Modul.PlanAnzahl + 1) = PlanEintragLesen(1);
        // The copy lies behind the last record and counts only once PlanAnzahl is raised. This has
        // to happen before the class is selected, because the selection fills the pupil list from
        // the plan.
        Modul.PlanAnzahl += 1;
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5a"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6b"));
        QCOMPARE(f.lstSchuelerAlt->count(), 3);
        // Both entries contain this login, so both get selected. Afterwards the first and the last
        // record must carry the new class, which would fail if the assignment stopped at the first
        // match.
        waehlen(f.lstSchuelerAlt, {QStringLiteral("adler5a")});
        f.cmdUebernehmen1->click();
        QCOMPARE(PlanEintragLesen(1).KlasseNeu, QStringLiteral("6b"));
        QCOMPARE(PlanEintragLesen(Modul.PlanAnzahl).KlasseNeu, QStringLiteral("6b"));
        QCOMPARE(eintraege(f.lstSchuelerAlt), QStringList{"Berg, Ben (berg5a)"});
    }

    // The messages before anything changes, and taking out with No and Yes.
    void meldungenUndHerausnehmen()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        d.meldungen.gezeigt.clear();
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5a"));
        f.lstSchuelerAlt->selectAll();
        f.cmdUebernehmen1->click(); // no target class: "---"
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        f.lstSchuelerAlt->clearSelection();
        f.cmdUebernehmen1->click(); // nothing selected
        // The first click had pupils selected but no target class, the second had a class but no
        // pupils. Each case thus meets exactly one of the two refusals, and neither may touch a
        // record.
        QCOMPARE(d.meldungen.abholen(),
                 (QStringList{"48|Fehler|Bitte erst neue Klasse wählen!",
                              "64|Keine Schüler in Auswahl|Bitte gewünschte Schüler auswählen!"}));
        QCOMPARE(record(QStringLiteral("adler5a")).Status, QStringLiteral("nicht verplant"));

        f.cmdUebernehmenAlle->click();
        // Assigned pupils come first and users already present follow. The label below counts both
        // kinds: 2 + 1 = 3.
        QCOMPARE(eintraege(f.lstSchuelerNeu),
                 (QStringList{"Adler, Anna (adler5a)", "Berg, Ben (berg5a)",
                              "+ Vorhanden, Vera (vorhanden.v) bereits vorhanden!"}));
        QCOMPARE(f.lblAnzahlUserNeu->text(), QStringLiteral("3 Schüler"));

        // No: nothing changes.
        d.meldungen.antworten = {MB::AntwortNo};
        f.lstSchuelerNeu->selectAll();
        f.cmdNichtUebernehmen->click();
        QCOMPARE(
            d.meldungen.abholen(),
            QStringList{"20|Schüler in urspr. Klassen rückversetzen|Wollen Sie wirklich die ausgewählten und "
                        "bereits in die Klasse OU=6a (2) übernommenen Schüler wieder entfernen?"});
        QCOMPARE(record(QStringLiteral("adler5a")).Status, QStringLiteral("verplant"));

        // Yes with a present user and one pupil chosen: only the pupil comes out.
        d.meldungen.antworten = {MB::AntwortYes};
        waehlen(f.lstSchuelerNeu, {QStringLiteral("adler5a"), QStringLiteral("vorhanden.v")});
        f.cmdNichtUebernehmen->click();
        const PlanEintrag e = record(QStringLiteral("adler5a"));
        QCOMPARE(e.Status, QStringLiteral("nicht verplant"));
        QVERIFY(e.KlasseNeu.isEmpty());
        QVERIFY(e.OUNeu.isEmpty());
        // Taking a pupil out resets class, OU and status but leaves the computed paths. An old
        // HomeNeu is therefore no sign that a pupil is planned, for which Status and KlasseNeu
        // have to be read.
        QCOMPARE(e.HomeNeu, QStringLiteral("\\\\dc01\\homes\\6a\\adler6a")); // kept
        QCOMPARE(e.OUAlt, LdapPfad(s.klassen[0]));
        QCOMPARE(record(QStringLiteral("berg5a")).Status, QStringLiteral("verplant"));
        QCOMPARE(eintraege(f.lstSchuelerAlt), QStringList{"Adler, Anna (adler5a)"});
        QCOMPARE(f.lblAnzahlUserNeu->text(), QStringLiteral("2 Schüler"));

        // All out, with nothing left but the present user: no pupil changes.
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes};
        // The first click takes out berg5a, the last assigned pupil. The second finds only the
        // present user, who has no record, and must leave both the list and the plan alone.
        f.cmdAlleRaus->click();
        QCOMPARE(record(QStringLiteral("berg5a")).Status, QStringLiteral("nicht verplant"));
        f.cmdAlleRaus->click();
        QCOMPARE(eintraege(f.lstSchuelerNeu),
                 QStringList{"+ Vorhanden, Vera (vorhanden.v) bereits vorhanden!"});
        QCOMPARE(eintraege(f.lstKlasseAlt).first(), QStringLiteral("OU=5a (2)"));
    }

    // Creating class OUs: an escaped name, cancel, an existing name.
    void klasseAnlegen()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        d.meldungen.gezeigt.clear();
        // The proposed description contains the current date, so the clock is fixed to get
        // 05.07.2024 in the expected text.
        VersetzungsplanUhrSetzen([] { return QDateTime(QDate(2024, 7, 5), QTime(9, 3)); });

        QStringList boxen;
        eingaben({QStringLiteral("7b, Gruppe"), QStringLiteral("Kurs")}, &boxen);
        f.cmdKlasseNeu->click();
        // Each noted box is prompt|preset text. The name box starts empty, while the description
        // box comes with a proposal, which the script overwrites with "Kurs".
        QCOMPARE(boxen, (QStringList{"Klassen-OU wird angelegt in: " + LdapPfad(s.neu) + "|",
                                     "OU OU=7b, Gruppe|Klasse angelegt von Kavrilon 2023 am 05.07.2024"}));
        // A comma separates the parts of a DN, so one inside a name has to be escaped with a
        // backslash. Unescaped, "7b, Gruppe" would be read as two components. The class list shows
        // the escaped form, the input box the name as typed.
        AdsObjekt neu = AdsBinden(LdapPfad(QStringLiteral("OU=7b\\, Gruppe,") + s.neu));
        QVERIFY(neu.gueltig());
        QCOMPARE(neu.Get(QStringLiteral("description")).toString(), QStringLiteral("Kurs"));
        QVERIFY(eintraege(f.lstKlasseNeu).contains(QStringLiteral("OU=7b\\, Gruppe (0)")));
        QVERIFY(d.meldungen.gezeigt.isEmpty());

        // Cancelled at the name or at the description: nothing is created.
        const int vorher = f.lstKlasseNeu->count();
        // The script's word for closing an input box with Cancel. The first round cancels at the
        // name, the second after a valid name, and in both cases no OU may remain.
        eingaben({QStringLiteral("<Abbruch>")});
        f.cmdKlasseNeu->click();
        eingaben({QStringLiteral("8a"), QStringLiteral("<Abbruch>")});
        f.cmdKlasseNeu->click();
        QCOMPARE(f.lstKlasseNeu->count(), vorher);
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("OU=8a,") + s.neu)).gueltig());

        // An existing name: refused, with the directory's text.
        eingaben({QStringLiteral("7a"), QStringLiteral("doppelt")});
        f.cmdKlasseNeu->click();
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY2(d.meldungen.gezeigt[0].text.startsWith(
                     QStringLiteral("Die Klasse 7a konnte nicht angelegt werden:\r\n")),
                 qPrintable(d.meldungen.gezeigt[0].text));
        // The fixed opening including its line break is 45 characters long, so more than 50 means
        // that an explanation really follows it.
        QVERIFY(d.meldungen.gezeigt[0].text.size() > 50);
        QCOMPARE(f.lstKlasseNeu->count(), vorher);

        // No target root.
        d.meldungen.gezeigt.clear();
        // A root made of blanks counts as missing, just like an empty field.
        f.txtOUNeu->setText(QStringLiteral("  "));
        f.cmdKlasseNeu->click();
        QCOMPARE(
            d.meldungen.abholen(),
            QStringList{"64|Keine OU!|Bitte erst den gewünschten Platz(OU) im Active Directory erfassen!"});
    }

    // Deleting a target class: No keeps it, Yes deletes it with its content,
    // the domain root is refused; the entry before becomes the selection.
    // "Nein" is the question's default: a second Return on the button keeps
    // the class now selected.
    void klasseLoeschen()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        d.meldungen.gezeigt.clear();

        f.cmdKlasseLoeschen->click();
        QCOMPARE(d.meldungen.abholen(),
                 QStringList{
                     "64|Kein Objekt angewählt!|Bitte erst die gewünschte Klasse in der Listbox anklicken!"});

        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        d.meldungen.antworten = {MB::AntwortNo};
        f.cmdKlasseLoeschen->click();
        const QStringList nein = d.meldungen.abholen();
        QCOMPARE(nein.size(), 2);
        // The question names both the class and its full path, since the same class name can exist
        // under the old and the new root.
        QCOMPARE(nein[0],
                 QStringLiteral("276|Achtung gelöschte Objekte sind unwiderruflich verloren|Wollen Sie die "
                                "OU:\r\nOU=6a\r\nwirklich löschen?\r\n") +
                     LdapPfad(s.ziele[0]) +
                     QStringLiteral("\r\nEs werden dabei alle Untercontainer und enthaltenen Objekte mit "
                                    "gelöscht!"));
        QCOMPARE(nein[1], QStringLiteral("64|Abbruch|Löschen abgebrochen"));
        QVERIFY(AdsBinden(LdapPfad(s.ziele[0])).gueltig());
        // The selection moves to the previous entry even after No. For 6a in row 0 that is row -1,
        // so nothing is selected and the next click can't hit a class by accident.
        QCOMPARE(f.lstKlasseNeu->currentRow(), -1); // the entry before the first: none

        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6b"));
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdKlasseLoeschen->click();
        // The question is the only box: a deletion that succeeds is not confirmed. After 6b in row
        // 1 is gone, the selection falls on row 0, which is 6a.
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QVERIFY(!AdsBinden(LdapPfad(s.ziele[1])).gueltig());
        QCOMPARE(eintraege(f.lstKlasseNeu),
                 (QStringList{"OU=6a (0)", "OU=6c (0)", "OU=7a (0)", "OU=7b (0)", "OU=7c (0)"}));
        QCOMPARE(f.lstKlasseNeu->currentRow(), 0);
        QCOMPARE(f.lblKlasseNeu->text(), QStringLiteral("6a "));
        QVERIFY(Modul.AD_Geaendert);

        // Return once more on the button, with 6a now selected: nothing is deleted.
        d.meldungen.gezeigt.clear();
        // With no answers queued, the script gives each box its default. This stands for the
        // Return key and would delete 6a if Yes were the default.
        d.meldungen.antworten.clear();
        f.cmdKlasseLoeschen->click();
        const QStringList zweiteEingabe = d.meldungen.abholen();
        QCOMPARE(zweiteEingabe.size(), 2);
        QVERIFY2(zweiteEingabe[0].startsWith(QStringLiteral("276|")), qPrintable(zweiteEingabe[0]));
        QCOMPARE(zweiteEingabe[1], QStringLiteral("64|Abbruch|Löschen abgebrochen"));
        QVERIFY(AdsBinden(LdapPfad(s.ziele[0])).gueltig());

        // The domain root is refused before anything is asked.
        d.meldungen.gezeigt.clear();
        Modul.DefaultNamingContext = domaenenDn();
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6c"));
        // Overwrites the path stored with the entry while its text still says 6c. The refusal must
        // therefore be decided by the stored path compared with DefaultNamingContext, not by the
        // name shown.
        f.lstKlasseNeu->currentItem()->setData(Qt::UserRole + 2, LdapPfad(domaenenDn()));
        f.cmdKlasseLoeschen->click();
        QCOMPARE(
            d.meldungen.abholen(),
            QStringList{"64|Löschen abgebrochen|Sie sollten die Root-Domäne besser nicht löschen!\r\n;-)"});
        QVERIFY(AdsBinden(LdapPfad(s.ziele[2])).gueltig());
    }

    // A deletion the directory refuses in part is reported.
    void klasseLoeschenTeilweise()
    {
        TestDomaene d;
        // The directory refuses to delete the user already in 6a, so 6a stays too.
        AdsBackendSetzen(std::make_unique<Verweigerer>());
        // Built through the wrapper that was just installed. This works because it alters nothing
        // but deleting, so creating and reading reach the real test directory.
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = geplant(s);
        d.meldungen.gezeigt.clear();
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdKlasseLoeschen->click();
        // The question comes first, then the report of the failure. The class has to stay in the
        // list, since its OU still exists and still holds the user.
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
        QCOMPARE(d.meldungen.gezeigt[1].text,
                 QStringLiteral("Die OU OU=6a konnte nicht oder nur teilweise gelöscht werden!"));
        QVERIFY(AdsBinden(LdapPfad(s.ziele[0])).gueltig());
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=Vera Vorhanden,") + s.ziele[0])).gueltig());
        QCOMPARE(eintraege(f.lstKlasseNeu).size(), 6);
    }

    // Saving: the name from the clock, a second save in the same minute
    // replaces the first; loading it back with the root paths of the window.
    void speichernUndLaden()
    {
        TestDomaene d;
        const Schule s = anlegen();
        // The file name takes date, hour and minute from this clock but not the seconds, so
        // 09:03:10 gives 09_03 in the name.
        VersetzungsplanUhrSetzen([] { return QDateTime(QDate(2024, 7, 5), QTime(9, 3, 10)); });
        frmVersetzungSchritt01& f = geplant(s);
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5a"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        f.cmdUebernehmenAlle->click();
        d.meldungen.gezeigt.clear();

        const QString datei = d.ordner.datei(QStringLiteral("Config/Versetzungsplanung/"
                                                            "Versetzungsplanung_2024_07_05__09_03_Uhr.csv"));
        f.cmdSpeichern->click();
        QCOMPARE(d.meldungen.abholen(),
                 (QStringList{"36|SPEICHERN|Soll ich den aktuellen Planungsstatus speichern?",
                              "0||Der Versetzungsstand wird in diese Datei gespeichert: \r\n" + datei}));
        const QByteArray erste =
            d.ordner.lesen(QStringLiteral("Config/Versetzungsplanung/"
                                          "Versetzungsplanung_2024_07_05__09_03_Uhr.csv"));
        QVERIFY(erste.startsWith("ADsPath;Loginname;"));
        // One line for the header and one for each pupil, planned or not: 1 + 14 line ends.
        QCOMPARE(erste.count("\r\n"), 1 + s.schuelerAnzahl);
        QVERIFY(QFile::exists(d.ordner.datei(QStringLiteral("Config/Forms/frmVersetzungSchritt01.dat"))));

        // Same minute, one pupil fewer planned: the file is replaced.
        VersetzungsplanUhrSetzen([] { return QDateTime(QDate(2024, 7, 5), QTime(9, 3, 50)); });
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes};
        f.lstSchuelerNeu->clearSelection();
        // Assigned pupils stand before users already present, so row 0 is certain to be a pupil
        // the plan can release.
        f.lstSchuelerNeu->item(0)->setSelected(true);
        f.cmdNichtUebernehmen->click();
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdSpeichern->click();
        const QByteArray zweite =
            d.ordner.lesen(QStringLiteral("Config/Versetzungsplanung/"
                                          "Versetzungsplanung_2024_07_05__09_03_Uhr.csv"));
        QVERIFY(zweite != erste);
        // One file in the folder shows that the second save at 09:03:50 replaced the first and did
        // not add another beside it.
        QCOMPARE(
            QDir(d.ordner.datei(QStringLiteral("Config/Versetzungsplanung"))).entryList(QDir::Files).size(),
            1);
        // The leading semicolon matters: in "nicht verplant" the word follows a blank, so
        // unplanned pupils are not counted. Two were planned and one was taken out, which leaves
        // one.
        QCOMPARE(zweite.count(";verplant;"), 1);

        // No: not saved.
        d.meldungen.gezeigt.clear();
        d.meldungen.antworten = {MB::AntwortNo};
        f.cmdSpeichern->click();
        QCOMPARE(d.meldungen.abholen().value(1), QStringLiteral("0|Abbruch|Nicht gespeichert..."));

        // Loading the first state back: counts from the file.
        d.ordner.schreiben(QStringLiteral("Config/Versetzungsplanung/erste.csv"), erste);
        DateiDialogSkript dialoge;
        dialoge.antworten = {d.ordner.datei(QStringLiteral("Config/Versetzungsplanung/erste.csv"))};
        d.meldungen.gezeigt.clear();
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortNo};
        // Set to zero so that the records counted afterwards can only have come from the file.
        Modul.PlanAnzahl = 0;
        f.cmdEinlesen->click();
        QCOMPARE(dialoge.titel, QStringList{QStringLiteral("Importdatei angeben")});
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
        QCOMPARE(titel(d.meldungen), (QStringList{"", "Planungsstand geladen..."}));
        // The count of 2 belongs to the first state. The plan before loading had just one pupil
        // left in 6a, so this tells a real load from a mere refresh.
        QCOMPARE(eintraege(f.lstKlasseNeu).first(), QStringLiteral("OU=6a (2)"));
        QCOMPARE(f.lblKlasseNeu->text(), QStringLiteral("---"));

        // No file chosen; a file that is gone.
        d.meldungen.gezeigt.clear();
        // An empty file name stands for a dialog closed with Cancel, the second path for a file
        // that does not exist.
        dialoge.antworten = {QString(), d.ordner.datei(QStringLiteral("weg.csv"))};
        f.cmdEinlesen->click();
        f.cmdEinlesen->click();
        // The refusal of the second click is expected at index 2, behind the boxes of the first.
        // value() returns an empty string for a missing index, so a missing box ends in a failed
        // comparison and not in an access out of range.
        const QStringList m = d.meldungen.abholen();
        QCOMPARE(m.value(0), QStringLiteral("16|Abbruch|Keine Datei ausgewählt..."));
        QCOMPARE(m.value(2), "16|Kann Datei nicht öffnen|" + d.ordner.datei(QStringLiteral("weg.csv")) +
                                 "\r\nDiese Versetzungsdatei ist nicht vorhanden!");
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
    }

    // Every opening plans from the directory as it stands: records another
    // window left (a comparison's plan with a pupil never created) are gone,
    // a class deleted since the last opening is not offered, and the way back
    // from the settings step keeps the plan being made.
    void oeffnenPlantAusVerzeichnis()
    {
        TestDomaene d;
        const Schule s = anlegen();
        // One line per control in the form type;name;value, in ANSI encoding. The window restores
        // both roots from this when it loads, so the opening can plan without the fields being
        // typed in.
        d.ordner.schreiben(QStringLiteral("Config/Forms/frmVersetzungSchritt01.dat"),
                           AnsiKodieren("sevTextbox;txtOUAlt;" + LdapPfad(s.alt) +
                                        "\r\nsevTextbox;txtOUNeu;" + LdapPfad(s.neu) + "\r\n"));
        // What a comparison leaves in the shared plan.
        AbgleichdatenNeuLeeren();
        PlanEintrag koch;
        koch.Loginname = QStringLiteral("Cala.Koch");
        koch.Nachname = QStringLiteral("Koch");
        koch.Vorname = QStringLiteral("Ça?la");
        // The left-over record claims a class that exists in the school. Were it to survive the
        // opening, it would appear in the pupil list of 5a, which is checked below.
        koch.KlasseAlt = QStringLiteral("5a");
        koch.KlasseNeu = QStringLiteral("7c");
        koch.Status = QStringLiteral("verplant");
        *PlanEintragAn(1) = koch;
        *PlanEintragAn(2) = koch;
        Modul.PlanAnzahl = 2;

        // Goes the user's way through the wizard's manual option, so that whatever happens on
        // opening takes place. The cast yields null if the planner is not loaded, hence the check
        // of the pointer before its first use.
        auto oeffnen = [] {
            frmVersetzungAssistent02& a2 = Form<frmVersetzungAssistent02>();
            a2.zeigen();
            a2.optManuell->click();
            a2.cmdWeiter->click();
            return qobject_cast<frmVersetzungSchritt01*>(
                FensterRegister::finden(QStringLiteral("frmVersetzungSchritt01")));
        };
        frmVersetzungSchritt01* f = oeffnen();
        QVERIFY(f && f->isVisible());
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
        QVERIFY(record(QStringLiteral("Cala.Koch")).Loginname.isEmpty());
        QCOMPARE(eintraege(f->lstKlasseAlt),
                 (QStringList{"OU=5a (2)", "OU=5b (4)", "OU=5c (2)", "OU=6a (2)", "OU=6b (2)", "OU=6c (2)"}));
        QCOMPARE(eintraege(f->lstKlasseNeu),
                 (QStringList{"OU=6a (0)", "OU=6b (0)", "OU=6c (0)", "OU=7a (0)", "OU=7b (0)", "OU=7c (0)"}));
        klasseWaehlen(f->lstKlasseAlt, QStringLiteral("5a"));
        QVERIFY(!eintraege(f->lstSchuelerAlt).join(u'|').contains(QStringLiteral("Koch")));
        QVERIFY(d.meldungen.gezeigt.isEmpty());

        // A pupil assigned, on to the settings step and back: the plan stays.
        klasseWaehlen(f->lstKlasseNeu, QStringLiteral("6a"));
        waehlen(f->lstSchuelerAlt, {QStringLiteral("adler5a")});
        f->cmdUebernehmen1->click();
        QCOMPARE(record(QStringLiteral("adler5a")).KlasseNeu, QStringLiteral("6a"));
        f->cmdWeiter->click();
        QVERIFY(!f->isVisible());
        // Returns by the button of the settings step and not through the wizard. This way must
        // show the planner again without reading the directory, or the assignment of adler5a would
        // be lost.
        Form<frmVersetzungSchritt02>().cmdZurueck->click();
        QVERIFY(f->isVisible());
        QCOMPARE(record(QStringLiteral("adler5a")).KlasseNeu, QStringLiteral("6a"));

        // Back to the wizard, a class deleted, opened again: read afresh.
        f->cmdZurueck->click();
        QVERIFY(!f->isVisible());
        // Deletes 7c in the directory directly, past the planner, whose list still offers the
        // class until it reads afresh.
        QVERIFY(AdsBinden(LdapPfad(s.ziele[5])).DeleteObject());
        AdsFehlerLoeschen();
        // The same window object comes back, so it was hidden and not reloaded. Reading afresh
        // therefore has to be tied to the opening and can't rely on the window being loaded.
        QCOMPARE(oeffnen(), f);
        QCOMPARE(eintraege(f->lstKlasseNeu),
                 (QStringList{"OU=6a (0)", "OU=6b (0)", "OU=6c (0)", "OU=7a (0)", "OU=7b (0)"}));
        QCOMPARE(record(QStringLiteral("adler5a")).KlasseNeu, QString());
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
    }

    // The yearly start plan is read when the window loads, with the roots
    // restored from the window's state file.
    void startplanBeimLaden()
    {
        TestDomaene d;
        const Schule s = anlegen();
        VersetzungsplanUhrSetzen([] { return QDateTime(QDate(2025, 6, 30), QTime(8, 0)); });
        PlanEintrag e;
        e.Loginname = QStringLiteral("adler5a");
        e.Nachname = QStringLiteral("Adler");
        e.Vorname = QStringLiteral("Anna");
        e.KlasseAlt = QStringLiteral("5a");
        e.KlasseNeu = QStringLiteral("6c");
        e.Status = QStringLiteral("verplant");
        QVERIFY(QDir().mkpath(d.ordner.datei(QStringLiteral("Config"))));
        // The plans of two years differ in length, three records against one. With the clock in
        // 2025 the count of 1 proves that the plan of the current year was taken.
        QVERIFY(VersetzungsplanSchreiben(StartplanPfad(2024), {e, e, e}));
        QVERIFY(VersetzungsplanSchreiben(StartplanPfad(2025), {e}));
        d.ordner.schreiben(QStringLiteral("Config/Forms/frmVersetzungSchritt01.dat"),
                           AnsiKodieren("sevTextbox;txtOUAlt;" + LdapPfad(s.alt) +
                                        "\r\nsevTextbox;txtOUNeu;" + LdapPfad(s.neu) + "\r\n"));
        frmVersetzungSchritt01& f = fenster();
        QCOMPARE(int(Modul.PlanAnzahl), 1);
        QCOMPARE(f.txtOUAlt->text(), LdapPfad(s.alt));
        // The counts come from the loaded plan, not from the directory, where 5a has two pupils.
        // The plan knows only adler5a, who is assigned to 6c, so 5a shows 0 and 6c shows 1.
        QCOMPARE(eintraege(f.lstKlasseAlt).first(), QStringLiteral("OU=5a (0)"));
        QCOMPARE(eintraege(f.lstKlasseNeu).at(2), QStringLiteral("OU=6c (1)"));
        QCOMPARE(Modul.KlassenOUsNeu[3].Anzahl, 1);
        // The target still has a planned pupil who has not been moved, while the source class has
        // no unassigned pupil left in this plan.
        QCOMPARE(Modul.KlassenOUsNeu[3].Status, QStringLiteral("noch nicht versetzt"));
        QCOMPARE(Modul.KlassenOUsAlt[1].Status, QStringLiteral("Versetzt"));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    // The picker's take-over builds the plan anew from the chosen source root
    // and lists its classes with their users; a class click then finds its OU.
    void wurzelUebernommen()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = fenster();
        f.txtOUNeu->setText(LdapPfad(s.neu));
        // OK closes the message with the count, No declines matching the class containers, so no
        // OUs are created in this test.
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortNo};
        f.cmdOUaussuchen->click();
        QWidget* p = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(p);
        p->findChild<QLineEdit*>(QStringLiteral("txtContainer"))->setText(LdapPfad(s.alt));
        p->findChild<QPushButton*>(QStringLiteral("cmdUebernehmen"))->click();
        QCOMPARE(f.txtOUAlt->text(), LdapPfad(s.alt));
        QCOMPARE(int(Modul.PlanAnzahl), s.schuelerAnzahl);
        QCOMPARE(titel(d.meldungen), (QStringList{"", "Abgleich in andere OU"}));
        QCOMPARE(eintraege(f.lstKlasseAlt).first(), QStringLiteral("OU=5a (2)"));
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("6a"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("7a"));
        f.cmdUebernehmenAlle->click();
        QCOMPARE(record(QStringLiteral("adler6a")).OUAlt, LdapPfad(s.klassen[3]));
        QCOMPARE(record(QStringLiteral("adler6a")).OUNeu, LdapPfad(s.ziele[3]));
    }

    // The class OUs the window made for the plan (the picker's class
    // containers, a class added by hand) go with the promotion's undo when
    // they are empty again; OUs that were there before, and one that holds
    // something, stay.
    void klassenOUsRueckgaengig()
    {
        TestDomaene d;
        const Schule s = anlegen();
        frmVersetzungSchritt01& f = fenster();
        f.txtOUAlt->setText(LdapPfad(s.alt));
        // OK for the count, Yes to matching the class containers, OK for the message that it is
        // done. With No in the middle, the OUs whose removal is tested would never exist.
        d.meldungen.antworten = {MB::AntwortOK, MB::AntwortYes, MB::AntwortOK};
        f.cmdOUaussuchenNeu->click();
        QWidget* p = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(p);
        p->findChild<QLineEdit*>(QStringLiteral("txtContainer"))->setText(LdapPfad(s.neu));
        p->findChild<QPushButton*>(QStringLiteral("cmdUebernehmen"))->click();
        QVERIFY2(d.meldungen.texte().contains(QStringLiteral("Abgleich der Klassencontainer erfolgt!")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        eingaben({QStringLiteral("7d"), QStringLiteral("Kurs")});
        f.cmdKlasseNeu->click();
        const QString ou5a = QStringLiteral("OU=5a,") + s.neu;
        for (const QString& dn : {ou5a, QStringLiteral("OU=5b,") + s.neu, QStringLiteral("OU=7d,") + s.neu,
                                  QStringLiteral("OU=AUS,") + s.alt})
            QVERIFY2(AdsBinden(LdapPfad(dn)).gueltig(), qPrintable(dn));
        // 5b into the new 5b, 5c into 7d, 6a into 7a (there before).
        for (const auto& [von, nach] :
             {std::pair("5b", "5b"), std::pair("5c", "7d"), std::pair("6a", "7a")}) {
            klasseWaehlen(f.lstKlasseAlt, QLatin1String(von));
            klasseWaehlen(f.lstKlasseNeu, QLatin1String(nach));
            f.cmdUebernehmenAlle->click();
        }
        // Puts a group into the new 5a, so that this OU is not empty at the undo although the
        // window made it and no pupil was moved there.
        ObjektAnlegen(ou5a, QStringLiteral("group"), QStringLiteral("CN=AG5a"), QStringLiteral("AG5a"));

        // The extra steps are switched off, so the run comes down to moving the users between the
        // OUs, which is what the checks look at.
        frmVersetzungSchritt02& e = Form<frmVersetzungSchritt02>();
        e.chkCreateHome->setChecked(false);
        e.chkCreateProfile->setChecked(false);
        e.chkGemeinsamesProfil->setChecked(false);
        e.chkGruppeKlasse->setChecked(false);
        e.chkKlassenverzeichnis->setChecked(false);
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        // Makes sure the move really took place. Without this, the undo would have nothing to take
        // back and the checks after it would prove little.
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("adler5c"))).Parent(),
                 LdapPfad(QStringLiteral("OU=7d,") + s.neu));
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("adler5c"))).Parent(), LdapPfad(s.klassen[2]));
        // Goes beyond the classes used above: 5c and the NEU and AUS containers were made by the
        // matching and never filled, and they have to go as well, on the source side too.
        for (const QString& dn : {QStringLiteral("OU=5b,") + s.neu, QStringLiteral("OU=5c,") + s.neu,
                                  QStringLiteral("OU=7d,") + s.neu, QStringLiteral("OU=NEU,") + s.neu,
                                  QStringLiteral("OU=AUS,") + s.neu, QStringLiteral("OU=NEU,") + s.alt,
                                  QStringLiteral("OU=AUS,") + s.alt})
            QVERIFY2(!AdsBinden(LdapPfad(dn)).gueltig(), qPrintable(dn));
        QVERIFY(AdsBinden(LdapPfad(ou5a)).gueltig());
        // Includes 7a, which received the pupils of 6a and is empty of them again. It was there
        // before the plan, so being empty is no reason to remove it.
        for (const QString& dn : s.ziele)
            QVERIFY2(AdsBinden(LdapPfad(dn)).gueltig(), qPrintable(dn));
    }

    // The picker matches the class containers only between school years:
    // with the source at the preset CN=Users or chosen so, a source without
    // class OUs, or a target the domain keeps for itself, nothing is made and
    // the reason is said; between two school years the OUs are made.
    void klassencontainerAbgleich_data()
    {
        QTest::addColumn<QString>("gewaehlt"); // the root chosen in the picker: "OUAlt" or "OUNeu"
        QTest::addColumn<QString>("alt");      // the source: "Users", "Leer" or "alt"
        QTest::addColumn<QString>("neu");      // the target: "Users" or "neu"
        QTest::addColumn<QString>("grund");    // %1 source, %2 target; empty: made
        // The same reason serves for the source and for the target. The pieces around it differ,
        // and the placeholders are filled in the test, where the paths are known.
        const QString users = QStringLiteral("CN=Users ist ein Standardcontainer der Domäne, kein Schuljahr");
        const QString quelle = QStringLiteral("die Quelle %1 ist kein Schuljahr mit Klassen-OUs (");
        const QString bitteQuelle = QStringLiteral(").\r\nBitte als Quelle die OU des alten Schuljahres wählen.");
        QTest::newRow("Quelle noch CN=Users, Ziel gewählt") << "OUNeu" << "Users" << "neu" << quelle + users + bitteQuelle;
        QTest::newRow("CN=Users als Quelle gewählt") << "OUAlt" << "Users" << "neu" << quelle + users + bitteQuelle;
        QTest::newRow("Quelle ohne Klassen-OUs")
            << "OUNeu" << "Leer" << "neu" << quelle + QStringLiteral("OU=Leer enthält keine Klassen-OUs") + bitteQuelle;
        QTest::newRow("CN=Users als Ziel gewählt")
            << "OUNeu" << "alt" << "Users"
            << QStringLiteral("das Ziel %2 ist kein Schuljahr (") + users +
                   QStringLiteral(").\r\nBitte als Ziel die OU des neuen Schuljahres wählen.");
        QTest::newRow("zwischen zwei Schuljahren") << "OUNeu" << "alt" << "neu" << QString();
    }
    void klassencontainerAbgleich()
    {
        QFETCH(QString, gewaehlt);
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QString, grund);
        TestDomaene d;
        const Schule s = anlegen();
        const QString users = QStringLiteral("CN=Users,") + domaenenDn();
        const QString leer = ou(domaenenDn(), QStringLiteral("Leer"));
        const QHash<QString, QString> wurzeln{
            {QStringLiteral("Users"), users}, {QStringLiteral("Leer"), leer},
            {QStringLiteral("alt"), s.alt}, {QStringLiteral("neu"), s.neu}};
        const QString altPfad = LdapPfad(wurzeln.value(alt));
        const QString neuPfad = LdapPfad(wurzeln.value(neu));
        frmVersetzungSchritt01& f = fenster();
        // Both roots are set before the picker opens, so the side that is not chosen already has
        // its value when the matching is judged.
        f.txtOUAlt->setText(altPfad);
        f.txtOUNeu->setText(neuPfad);
        d.meldungen.gezeigt.clear();
        // Every box answered with its default: Yes to the question.
        (gewaehlt == u"OUAlt" ? f.cmdOUaussuchen : f.cmdOUaussuchenNeu)->click();
        QWidget* p = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(p);
        p->findChild<QLineEdit*>(QStringLiteral("txtContainer"))->setText(gewaehlt == u"OUAlt" ? altPfad : neuPfad);
        p->findChild<QPushButton*>(QStringLiteral("cmdUebernehmen"))->click();
        // The question is asked in every row, also where the matching is then refused. The refusal
        // thus has to hold even though the answer was Yes.
        QVERIFY2(titel(d.meldungen).contains(QStringLiteral("Abgleich in andere OU")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        // The container NEU in the target serves as the sign that the matching did its work, since
        // the school itself starts without it.
        const bool gemacht = AdsBinden(LdapPfad(QStringLiteral("OU=NEU,") + s.neu)).gueltig();
        if (grund.isEmpty()) {
            QVERIFY(gemacht);
            QVERIFY(d.meldungen.texte().contains(QStringLiteral("Abgleich der Klassencontainer erfolgt!")));
            return;
        }
        const QString text = QStringLiteral("Die Klassencontainer werden nicht abgeglichen: ") +
                             QString(grund).replace(QStringLiteral("%1"), altPfad).replace(QStringLiteral("%2"), neuPfad);
        QVERIFY2(d.meldungen.texte().contains(text), qPrintable(d.meldungen.texte().join(u'\n')));
        QVERIFY(!d.meldungen.texte().contains(QStringLiteral("Abgleich der Klassencontainer erfolgt!")));
        // Nothing made anywhere.
        QVERIFY(!gemacht);
        // A refusal must leave no containers in any place that served as a root in one of the
        // rows, so every combination is tried, whichever row is running.
        for (const QString& w : {users, leer, s.alt})
            for (const char* rdn : {"OU=NEU,", "OU=AUS,"})
                QVERIFY2(!AdsBinden(LdapPfad(QLatin1String(rdn) + w)).gueltig(), qPrintable(QLatin1String(rdn) + w));
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("OU=5a,") + s.neu)).gueltig());
    }

    // Choosing a root opens the picker with the caller's name and texts.
    void wurzelWaehlen()
    {
        TestDomaene d;
        frmVersetzungSchritt01& f = fenster();
        f.cmdOUaussuchenNeu->click();
        // The picker is shared by several callers and learns from this global name which root it
        // is choosing. The source button must leave a different name, or the path would land in
        // the wrong field.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("OUNeu"));
        QWidget* p = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("lblInfo"))->text(),
                 QStringLiteral("Festlegung der Organisationseinheit für die neuen Klassen"));
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("lblFormular"))->text(),
                 QStringLiteral("frmKlassenzuteilungNeu"));
    }
};

// Supplies main() and runs the slots above. The .moc file has to be included after the class,
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(TestVersetzungSchritt01)
#include "tst_versetzungschritt01.moc"
