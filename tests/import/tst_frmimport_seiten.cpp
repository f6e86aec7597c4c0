// The pages "Gruppen", "&Workstations" and "&Anmeldezeiten" of the import
// settings window against the embedded domain: the domain's groups and the
// four move buttons with the count, the workstation list with its two
// switches, and the logon hours with the template account.
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "import/importgruppen.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"
#include "app/frmMusteruser.h"
#include "directory/musteruser.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// First line of each configuration file the tests write. The entries are addressed by line number,
// so without this heading in front each entry would sit one line too high.
const QString kKopf =
    QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.03.2024 08:00:00");

// The old selection goes first, so afterwards exactly the rows in zeilen are marked. Rows count
// from 0 and must exist: item() returns null for a row outside the list, and the result is used at
// once.
void markieren(QListWidget* l, const QList<int>& zeilen)
{
    l->clearSelection();
    for (int z : zeilen)
        l->item(z)->setSelected(true);
}

// Row of the first entry equal to text, case included, or -1 when there is none. Duplicates below
// the first are not seen.
int position(const QListWidget* l, const QString& text)
{
    return int(Eintraege(l).indexOf(text));
}

// Gives the order expected of the group lists. Plain QString comparison goes by character code and
// would put both "schueler-5a" and "Ämter" behind "Zentrale"; the German collator files them under
// S and A. The stable sort leaves entries that compare equal in the order they came in.
QStringList sortiert(QStringList t)
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(t.begin(), t.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return t;
}

// A stand-in for the computer chooser: it appends its choice to the
// workstation list of the window named by AufrufendesFormular.
class frmComputerAuswahl : public Fenster {
public:
    // The same text is used in mehrfachauswahl to enter this window kind and to find the open
    // window again, so the three must stay equal.
    frmComputerAuswahl() { setObjectName(QStringLiteral("frmComputerAuswahl")); }
    // Relies on the caller having put its own name into Modul.AufrufendesFormular before this
    // window opened. Neither the window lookup nor the child lookup is checked, so the named
    // window must be open and own a "lstWorkstations". Entries are appended as they come, with no
    // look at what the list holds.
    void fertig(const QStringList& rechner)
    {
        auto* ziel = FensterHolen(Modul.AufrufendesFormular)->findChild<QListWidget*>(
            QStringLiteral("lstWorkstations"));
        ziel->addItems(rechner);
        hide();
    }
};

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// every case gets its own domain, folder and windows. A test first prepares the directory and the
// configuration, then opens the window through fenster(), queues the answers to coming questions,
// presses buttons, and finally compares the lists, the grid and the recorded messages. What has to
// be there when the window opens must be written before fenster() is called.
class TstFrmImportSeiten : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Read from the directory in init once m_dom exists; the DNs the tests build end with it.
    QString m_domainDn;

    QString usersDn() const { return QStringLiteral("CN=Users,") + m_domainDn; }

    void konfigurationSchreiben(const QMap<int, QString>& zeilen)
    {
        QStringList z;
        z << kKopf;
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            z << zeilen.value(n);
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config")));
        // QVERIFY leaves only this helper when it fails; the test is marked as failed but the
        // calling function runs on.
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), z));
    }

    // Opens the window and returns once it is on screen. The reference is good only as long as the
    // window lives; after closing it, call this again, as mehrfachauswahl does.
    frmImport& fenster()
    {
        frmImport& f = Form<frmImport>();
        f.zeigen();
        if (!QTest::qWaitForWindowExposed(&f))
            qWarning("window not exposed");
        // QApplication::focusWidget() gives null while no window of the program is active, so the
        // focus checks depend on this.
        QApplication::setActiveWindow(&f);
        return f;
    }

    // Texts of the messages in the order they were shown. Tests that clear meldungen.gezeigt in
    // between count from 0 again.
    QStringList texte() const { return m_dom->meldungen.texte(); }

    // A user in CN=Users with the hours given (none stored when empty).
    QString userAnlegen(const QString& login, const QByteArray& stunden = {})
    {
        // The login serves both as CN and as account name, so the user can be found by DN and by
        // logon name alike.
        AdsObjekt u = ObjektAnlegen(usersDn(), QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        // No stored hours is a state of its own and differs from 21 zero bytes, which forbid every
        // hour. In ADSI, Put only changes the local property cache; SetInfo writes it to the
        // directory.
        if (!stunden.isEmpty()) {
            u.Put(QStringLiteral("logonHours"), stunden);
            if (!u.SetInfo())
                qWarning() << "logonHours" << u.Fehlertext();
        }
        return u.ADsPath();
    }

    // Looks the account up by logon name through the WinNT provider, whatever container it is in.
    // The ",user" suffix limits the match to users, so a group of that name does not count.
    // Modul.Domaene must be set, which init does.
    bool kontoVorhanden(const QString& login) const
    {
        return AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"))
            .gueltig();
    }

    // Checks that the whole grid is in one state. An allowed cell has the tag "0", is green and
    // stands raised; a forbidden one has "-1", is red and stays pressed. Whether the cells can be
    // used (aktiv) is independent of that: after switching the restriction off, they are all
    // allowed but disabled.
    static void allePruefen(const frmImport& f, bool erlaubt, bool aktiv)
    {
        for (int n = 0; n < AnmeldezeitenKnoepfe; ++n) {
            const Zeitknopf* z = f.Anmeldezeiten->cmdZeit[n];
            QCOMPARE(z->Tag(), erlaubt ? QStringLiteral("0") : QStringLiteral("-1"));
            QCOMPARE(z->Hintergrundfarbe(), erlaubt ? QColor(0, 128, 0) : QColor(255, 0, 0));
            QCOMPARE(z->gedrueckt(), !erlaubt);
            QCOMPARE(z->isEnabled(), aktiv);
        }
    }

    // A click on the box itself (the widget is wider than its box and text).
    static void klicken(QCheckBox* box)
    {
        // Without a position QTest clicks the centre of the widget, which can lie to the right of
        // the text, where a QCheckBox does not react. Six pixels from the left edge is on the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

private slots:
    // The order matters: TestDomaene comes first because the secrets file, the Config folder and
    // the domain's DN are all taken from it.
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        // Passwords stored by a test go into the test's own folder.
        GeheimnisDateiSetzen(m_dom->ordner.datei(QStringLiteral("geheim/g.ini")));
        QDir().mkpath(m_dom->ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = AngemeldeteDomaene();
        Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        // Modul is global and outlives the windows, so entries set by one test, such as 85, would
        // otherwise reach the next.
        for (QString& k : Modul.Konfiguration)
            k.clear();
        m_domainDn = AdsSystemInformation().DomainDN;
        ImportFensterEintragen();
    }

    // Takes things down in the reverse order of their use: windows first, then what they work on.
    // The domain has to outlast the windows.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        // Objects given to deleteLater() normally wait for the event loop. Sending the pending
        // deletions here makes sure the windows are gone before m_dom is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The path set in init points into the folder of m_dom, so it is replaced before m_dom
        // goes.
        GeheimnisDateiSetzen(QString());
        m_dom.reset();
    }

    // ------------------------------------------------------------ groups

    void gruppenDerDomaene()
    {
        // The test groups lie in an OU of their own while the built-in ones lie elsewhere, so the
        // list is complete only if the whole subtree is searched.
        const QString ou = QStringLiteral("OU=Gruppen,") + m_domainDn;
        ObjektAnlegen(m_domainDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        for (const QString& g : {QStringLiteral("Lehrer"), QStringLiteral("schueler-5a"),
                                 QStringLiteral("Ämter"), QStringLiteral("Zentrale")})
            ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=") + g, g);
        // A user has an sAMAccountName as well. A search that asked only for that attribute would
        // list it among the groups, which the check for "mmustermann" below rules out.
        userAnlegen(QStringLiteral("mmustermann"));

        // What the directory holds: every group with an account name.
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + m_domainDn +
                                        QStringLiteral(">;(objectClass=group);sAMAccountName;subtree"));
        QVERIFY(e.ok());
        QStringList erwartet;
        for (const AdsDatensatz& d : e.datensaetze)
            erwartet << d.text(QStringLiteral("sAMAccountName"));
        // A built-in group, not created here: it shows that the expected list reaches beyond the
        // test's OU and that umlauts come through the search intact.
        QVERIFY(erwartet.contains(QStringLiteral("Domänen-Benutzer")));

        frmImport& f = fenster();
        // The opening has filled the empty list already.
        QCOMPARE(Eintraege(f.lstGruppen), sortiert(erwartet));
        // Emptied so that the entries compared next can only come from the button.
        f.lstGruppen->clear();
        QTest::mouseClick(f.cmdAktualisieren, Qt::LeftButton);
        const QStringList liste = Eintraege(f.lstGruppen);
        QCOMPARE(liste, sortiert(erwartet));
        QVERIFY(!liste.contains(QStringLiteral("mmustermann")));
        // German order with case ignored: "Ämter" among the A, "schueler-5a" among the S.
        QVERIFY(position(f.lstGruppen, QStringLiteral("Ämter")) < position(f.lstGruppen, QStringLiteral("Lehrer")));
        QVERIFY(position(f.lstGruppen, QStringLiteral("schueler-5a")) <
                position(f.lstGruppen, QStringLiteral("Zentrale")));
        // The label counts the chosen groups on the right, not the ones found, so it stays at 0
        // however many groups the domain has.
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void gruppenOhneDomaene_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::newRow("leer") << QString();
        QTest::newRow("unbekannt") << QStringLiteral("ANDERSWO");
        QTest::newRow("Pfad eines Kontos") << QStringLiteral("SCHULE/Domänen-Admins,group");
        QTest::newRow("mit Komma") << QStringLiteral("SCHULE,user");
    }

    void gruppenOhneDomaene()
    {
        QFETCH(QString, rechner);
        // Counter-check with the real domain name: the empty results below come from the argument
        // and not from a directory without groups.
        QVERIFY(!DomaenenGruppen(QStringLiteral("SCHULE")).isEmpty());
        QCOMPARE(DomaenenGruppen(rechner), QStringList());
        frmImport& f = fenster();
        // Two chosen groups and a blank label: "2 Gruppen in Auswahl" afterwards proves that the
        // refresh sets the label even when it finds nothing, and that it leaves the chosen list
        // alone.
        f.lstExportGruppen->addItems({QStringLiteral("Lehrer"), QStringLiteral("Schueler")});
        f.lblAnzahlGruppen->clear();
        f.txtRechner->setText(rechner);
        f.cmdAktualisieren_Click();
        // Opening the window has filled this list, so 0 means the refresh drops the old entries
        // when the new name yields none.
        QCOMPARE(f.lstGruppen->count(), 0);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    // Follows five groups through all four buttons. Each step starts from the result of the one
    // before, and the two lists together always hold five entries, so a group lost or doubled on
    // the way shows up in the next comparison.
    void gruppenVerschieben()
    {
        frmImport& f = fenster();
        f.lstGruppen->clear();
        f.lstGruppen->addItems({"Lehrer", "Internet", "Drucken", "Schueler", "Verwaltung"});
        // Added unsorted and read back sorted: the list orders itself on insertion. The row
        // numbers used below refer to this sorted order, so 1 is "Internet" and 3 is "Schueler".
        QCOMPARE(Eintraege(f.lstGruppen), QStringList({"Drucken", "Internet", "Lehrer", "Schueler", "Verwaltung"}));

        // ">" with the 2nd and 4th marked.
        markieren(f.lstGruppen, {1, 3});
        QTest::mouseClick(f.cmdGruppenEinzeln, Qt::LeftButton);
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList({"Internet", "Schueler"}));
        QCOMPARE(Eintraege(f.lstGruppen), QStringList({"Drucken", "Lehrer", "Verwaltung"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));

        // ">" with nothing marked: nothing moves, the label is set.
        f.lstGruppen->clearSelection();
        f.lblAnzahlGruppen->clear();
        f.cmdGruppenEinzeln_Click();
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList({"Internet", "Schueler"}));
        QCOMPARE(f.lstGruppen->count(), 3);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));

        // "<" puts one back at its sorted place.
        markieren(f.lstExportGruppen, {1});
        // Row 1 of {"Internet", "Schueler"} is "Schueler"; it has to return between "Lehrer" and
        // "Verwaltung", not at the end.
        QTest::mouseClick(f.cmdGruppenWeg1, Qt::LeftButton);
        QCOMPARE(Eintraege(f.lstGruppen), QStringList({"Drucken", "Lehrer", "Schueler", "Verwaltung"}));
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList({"Internet"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));

        // ">>" moves all, sorted into the chosen list.
        QTest::mouseClick(f.cmdGruppenAlle, Qt::LeftButton);
        // One group was already chosen and four are added, which makes the 5 in the label.
        // "Internet" ends up between the new entries, so they are sorted in and not appended.
        QCOMPARE(Eintraege(f.lstExportGruppen),
                 QStringList({"Drucken", "Internet", "Lehrer", "Schueler", "Verwaltung"}));
        QCOMPARE(f.lstGruppen->count(), 0);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("5 Gruppen in Auswahl"));

        // "<<" answered No: nothing moves, the label is set.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        f.lblAnzahlGruppen->clear();
        QTest::mouseClick(f.cmdGruppenAlleWeg, Qt::LeftButton);
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        // Only the answer No is tested with the full question; the answer has to be queued before
        // the click because the question is asked while the click is being handled.
        const auto frage = m_dom->meldungen.gezeigt.at(0);
        QCOMPARE(frage.text, QStringLiteral("Wollen Sie wirklich alle bereits in die Exportliste übernommenen "
                                            "Gruppen wieder entfernen?"));
        QCOMPARE(frage.stil, 20);
        QCOMPARE(frage.titel, QStringLiteral("Gruppen aus Liste entfernen"));
        QCOMPARE(f.lstExportGruppen->count(), 5);
        QCOMPARE(f.lstGruppen->count(), 0);
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("5 Gruppen in Auswahl"));

        // "<<" answered Yes.
        m_dom->meldungen.antworten = {MB::AntwortYes};
        f.cmdGruppenAlleWeg_Click();
        QCOMPARE(f.lstExportGruppen->count(), 0);
        QCOMPARE(Eintraege(f.lstGruppen), QStringList({"Drucken", "Internet", "Lehrer", "Schueler", "Verwaltung"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
    }

    // A refresh rebuilds the found list from the directory without leaving out groups already
    // chosen, and moving does not look for duplicates. Filtering in either place changes this
    // result.
    void aktualisierenZeigtGewaehlteWieder()
    {
        ObjektAnlegen(usersDn(), QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        frmImport& f = fenster();
        markieren(f.lstGruppen, {position(f.lstGruppen, QStringLiteral("Lehrer"))});
        f.cmdGruppenEinzeln_Click();
        // Without this check the later search for "Lehrer" could succeed on an entry that had
        // never left the list.
        QCOMPARE(position(f.lstGruppen, QStringLiteral("Lehrer")), -1);
        f.cmdAktualisieren_Click();
        // The chosen group shows in the found list again; moving it again lists it twice.
        const int lehrer = position(f.lstGruppen, QStringLiteral("Lehrer"));
        QVERIFY(lehrer >= 0);
        markieren(f.lstGruppen, {lehrer});
        f.cmdGruppenEinzeln_Click();
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList({"Lehrer", "Lehrer"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
    }

    void anzahlNachLaden()
    {
        konfigurationSchreiben({{50, QStringLiteral("Schueler,internet,Lehrer,Drucken,Verwaltung")}});
        frmImport& f = fenster();
        // No button has been pressed yet, so loading the list must set the label itself.
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("5 Gruppen in Auswahl"));
        QCOMPARE(Eintraege(f.lstExportGruppen),
                 QStringList({"Drucken", "internet", "Lehrer", "Schueler", "Verwaltung"}));
        // What the window shows is what the configuration gets.
        FormularSpeichern(&f);
        // The saved state has one record per control: its type, its name, then the entries, each
        // with "[#]" in front. On failure the whole file is printed.
        const QString zustand =
            QString::fromLatin1(m_dom->ordner.lesen(QStringLiteral("Config/Forms/frmImport.dat")));
        QVERIFY2(zustand.contains(QStringLiteral(
                     "ListBox;lstExportGruppen;[#]Drucken[#]internet[#]Lehrer[#]Schueler[#]Verwaltung")),
                 qPrintable(zustand));
    }

    void gruppenKnoepfe()
    {
        frmImport& f = fenster();
        QCOMPARE(f.cmdGruppenAlle->text(), QStringLiteral(">>"));
        QCOMPARE(f.cmdGruppenAlle->toolTip(), QStringLiteral("Alle User übernehmen"));
        QCOMPARE(f.cmdGruppenEinzeln->toolTip(), QStringLiteral("Ausgewählte User übernehmen"));
        QCOMPARE(f.cmdGruppenWeg1->toolTip(), QStringLiteral("Ausgewählte User aus Exportliste streichen"));
        QCOMPARE(f.cmdGruppenAlleWeg->toolTip(), QStringLiteral("Alle User aus Exportliste streichen"));
        // With ExtendedSelection a plain click replaces the selection, and Ctrl or Shift extends
        // it. The workstation list uses MultiSelection instead, see workstationsEntfernen.
        QCOMPARE(f.lstGruppen->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(f.lstExportGruppen->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // ------------------------------------------------------------ workstations

    void workstationsUmschalten()
    {
        // The two boxes behave as opposites: a click on either one flips both. With "Alle" written
        // first the states run 1/0, 0/1, 1/0, 0/1, 1/0, 0/1 over the five clicks.
        frmImport& f = fenster();
        // The page has to be the current one, since a widget on a hidden page cannot take the
        // focus checked below.
        f.sevTabStrip1->setCurrentIndex(6);
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.chkNurDieseWorkstations->isChecked());
        QVERIFY(!f.txtWorkstation->isEnabled());
        QVERIFY(!f.cmdHinzufuegen->isEnabled());

        klicken(f.chkAlleWorkstations);
        QVERIFY(!f.chkAlleWorkstations->isChecked());
        QVERIFY(f.chkNurDieseWorkstations->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{f.lstWorkstations, f.lblWS, f.txtWorkstation,
                                                          f.cmdHinzufuegen, f.cmdEntfernen})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // A disabled widget cannot take the focus, so the field must be enabled before the focus
        // is moved to it.
        QCOMPARE(QApplication::focusWidget(), f.txtWorkstation);
        f.lstWorkstations->addItems({QStringLiteral("PC-R101"), QStringLiteral("PC-R102")});

        klicken(f.chkNurDieseWorkstations);
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.chkNurDieseWorkstations->isChecked());
        QVERIFY(!f.lstWorkstations->isEnabled());
        QVERIFY(!f.cmdEntfernen->isEnabled());
        // Switching to all workstations only disables the list. Its entries survive and are back
        // in use when the restriction is switched on again.
        QCOMPARE(Eintraege(f.lstWorkstations), QStringList({"PC-R101", "PC-R102"}));

        klicken(f.chkNurDieseWorkstations);
        QVERIFY(!f.chkAlleWorkstations->isChecked());
        QVERIFY(f.lstWorkstations->isEnabled());
        klicken(f.chkAlleWorkstations);
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.chkNurDieseWorkstations->isChecked());
        klicken(f.chkAlleWorkstations);
        QCOMPARE(Eintraege(f.lstWorkstations), QStringList({"PC-R101", "PC-R102"}));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void workstationHinzufuegen_data()
    {
        // The texts typed one after the other, the list they should give, and the number of
        // messages. Only a name that is blank throughout is refused; " PC-R101 " is stored with
        // its blanks. Duplicates are kept, and the order is that of entry, so "PC-R2" stays ahead
        // of "PC-R1".
        QTest::addColumn<QStringList>("eingaben");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<int>("meldungen");
        QTest::newRow("leer") << QStringList{QString()} << QStringList() << 1;
        QTest::newRow("nur Leerzeichen") << QStringList{QStringLiteral("   ")} << QStringList() << 1;
        QTest::newRow("mit Leerzeichen") << QStringList{QStringLiteral(" PC-R101 ")}
                                         << QStringList{QStringLiteral(" PC-R101 ")} << 0;
        QTest::newRow("zweimal") << QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-R101")}
                                 << QStringList{QStringLiteral("PC-R101"), QStringLiteral("PC-R101")} << 0;
        QTest::newRow("Reihenfolge") << QStringList{QStringLiteral("PC-R2"), QStringLiteral("PC-R1")}
                                     << QStringList{QStringLiteral("PC-R2"), QStringLiteral("PC-R1")} << 0;
    }

    void workstationHinzufuegen()
    {
        QFETCH(QStringList, eingaben);
        QFETCH(int, meldungen);
        frmImport& f = fenster();
        f.sevTabStrip1->setCurrentIndex(6);
        f.chkAlleWorkstations->click();
        for (const QString& e : std::as_const(eingaben)) {
            f.txtWorkstation->setText(e);
            // Switching the box has already put the focus into the text field. Moving it away
            // first makes the focus check at the end prove that the refusal brings it back.
            f.cmdHinzufuegen->setFocus();
            QTest::mouseClick(f.cmdHinzufuegen, Qt::LeftButton);
            // The field keeps its text after the click, whether the name was accepted or refused.
            QCOMPARE(f.txtWorkstation->text(), e);
        }
        QTEST(Eintraege(f.lstWorkstations), "liste");
        QCOMPARE(m_dom->meldungen.gezeigt.size(), meldungen);
        if (meldungen) {
            const auto m = m_dom->meldungen.gezeigt.at(0);
            QCOMPARE(m.text, QStringLiteral("Bitte erst Namen der Arbeitsstation eingeben!"));
            QCOMPARE(m.stil, 64);
            QCOMPARE(m.titel, QStringLiteral("Fehler"));
            QCOMPARE(QApplication::focusWidget(), f.txtWorkstation);
        }
    }

    void workstationsEntfernen_data()
    {
        // Rows 1 and 4 of six are "PC2" and "PC5". Deleting upwards by the original numbers would
        // go wrong: once row 1 is gone, row 4 is "PC6". The expected {"PC1", "PC3", "PC4", "PC6"}
        // catches that.
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QList<int>>("markiert"); // counted from 0
        QTest::addColumn<QStringList>("bleiben");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("2 und 5 von 6") << 6 << QList<int>{1, 4} << QStringList{"PC1", "PC3", "PC4", "PC6"}
                                       << QString();
        // Rows 1 to 14, that is "PC2" to "PC15", so only the first and the last of 16 entries
        // remain.
        QList<int> vierzehn;
        for (int i = 0; i < 14; ++i)
            vierzehn << i + 1;
        QTest::newRow("14 von 16") << 16 << vierzehn << QStringList{"PC1", "PC16"} << QString();
        QTest::newRow("keines markiert")
            << 3 << QList<int>{} << QStringList{"PC1", "PC2", "PC3"}
            << QStringLiteral("Bitte erst die zu entfernenden Workstations mit der Maus in der Liste markieren!");
        // Nothing is marked here either, yet the message is a different one: the empty list has to
        // be tested before the missing selection.
        QTest::newRow("leere Liste") << 0 << QList<int>{} << QStringList{}
                                     << QStringLiteral("Keine Workstations in Liste!");
    }

    void workstationsEntfernen()
    {
        QFETCH(int, anzahl);
        QFETCH(QList<int>, markiert);
        QFETCH(QString, meldung);
        frmImport& f = fenster();
        f.sevTabStrip1->setCurrentIndex(6);
        f.chkAlleWorkstations->click();
        QCOMPARE(f.lstWorkstations->selectionMode(), QAbstractItemView::MultiSelection);
        for (int i = 1; i <= anzahl; ++i)
            f.lstWorkstations->addItem(QStringLiteral("PC%1").arg(i));
        f.lstWorkstations->clearSelection();
        // Each click on an entry marks it in addition to the others.
        for (int z : std::as_const(markiert)) {
            // In a long list some rows lie outside the visible part, where a click would not reach
            // them. Those are marked directly; the rest get a real mouse click.
            const QRect r = f.lstWorkstations->visualItemRect(f.lstWorkstations->item(z));
            if (r.isValid() && f.lstWorkstations->viewport()->rect().contains(r.center()))
                QTest::mouseClick(f.lstWorkstations->viewport(), Qt::LeftButton, {}, r.center());
            else
                f.lstWorkstations->item(z)->setSelected(true);
        }
        // Makes sure the clicks added up instead of replacing each other; otherwise a wrong result
        // below could come from the marking and not from the removal.
        QCOMPARE(f.lstWorkstations->selectedItems().size(), markiert.size());
        QTest::mouseClick(f.cmdEntfernen, Qt::LeftButton);
        QTEST(Eintraege(f.lstWorkstations), "bleiben");
        if (meldung.isEmpty()) {
            QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        } else {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(m_dom->meldungen.gezeigt.at(0).text, meldung);
            QCOMPARE(m_dom->meldungen.gezeigt.at(0).stil, 0);
            QCOMPARE(m_dom->meldungen.gezeigt.at(0).titel, QString());
        }
    }

    // The button for the computer chooser needs two things: a window kind entered under
    // "frmComputerAuswahl", and the restriction to listed workstations switched on. The first part
    // has only the second condition, the second part adds the first.
    void mehrfachauswahl()
    {
        {
            frmImport& f = fenster();
            f.chkAlleWorkstations->click();
            // Without the computer chooser the button stays off.
            QVERIFY(f.cmdHinzufuegen->isEnabled());
            QVERIFY(!f.cmdMehrfachauswahl->isEnabled());
            // Closing and then sending the pending deletions destroys this window, so the next
            // fenster() builds a new one. The braces end the life of the reference f along with
            // it.
            f.cmdCancel_Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        FensterartEintragen(QStringLiteral("frmComputerAuswahl"), [] { return new frmComputerAuswahl; });
        frmImport& f = fenster();
        QVERIFY(f.chkAlleWorkstations->isChecked());
        // The chooser is known now, but the new window starts with all workstations allowed, so
        // the button is still off.
        QVERIFY(!f.cmdMehrfachauswahl->isEnabled());
        f.chkAlleWorkstations->click();
        QVERIFY(f.cmdMehrfachauswahl->isEnabled());
        QCOMPARE(f.cmdMehrfachauswahl->text(), QStringLiteral("Mehrfachauswahl Workstations"));
        f.lstWorkstations->addItem(QStringLiteral("PC-R101"));
        // Emptied so that the comparison after the click proves the button itself has entered the
        // caller. The chooser finds the list to fill by this name alone.
        Modul.AufrufendesFormular.clear();
        QTest::mouseClick(f.cmdMehrfachauswahl, Qt::LeftButton);
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImport"));
        // The cast is valid because the only window made under this name here comes from the
        // factory entered above. A null result stays null and is caught by the next check.
        auto* auswahl =
            static_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        QVERIFY(auswahl && auswahl->isVisible());
        // The chooser appends, duplicates included.
        auswahl->fertig({QStringLiteral("PC-R102"), QStringLiteral("PC-R101")});
        QCOMPARE(Eintraege(f.lstWorkstations), QStringList({"PC-R101", "PC-R102", "PC-R101"}));
    }

    void workstationBeschriftungen()
    {
        frmImport& f = fenster();
        QCOMPARE(f.cmdHinzufuegen->text(), QStringLiteral("Workstation der Liste hinzufügen >>"));
        QCOMPARE(f.cmdEntfernen->text(), QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
        QCOMPARE(f.lblWS->text(), QStringLiteral("Workstation:"));
        // The logon-hours page's own texts around the shared grid.
        auto* erklaerung = f.findChild<QLabel*>(QStringLiteral("sevLabel12"));
        QVERIFY(erklaerung);
        // The two blanks after "Die" belong to the expected text.
        QVERIFY(erklaerung->text().startsWith(QStringLiteral("Die  User können in ihren Anmeldezeiten")));
        auto* ueber = f.findChild<QLabel*>(QStringLiteral("sevLabel11"));
        QVERIFY(ueber);
        QCOMPARE(ueber->text(), QStringLiteral("Erlaubte Anmeldezeiten der importierten User:"));
    }

    // ------------------------------------------------------------ logon hours

    void einschaltenLegtMusteruserAn()
    {
        Modul.Konfiguration[85] = QString();
        // Stored before the switch is used; the search through the log files below looks for this
        // same text.
        QVERIFY(GeheimnisSpeichern(MusteruserKennwortSchluessel, QStringLiteral("Zeit-Vorlage-2024!")));
        frmImport& f = fenster();
        f.sevTabStrip1->setCurrentIndex(5);
        f.txtMusteruser->setText(QStringLiteral("getippt"));
        // Shows that the account found later was created by the click.
        QVERIFY(!kontoVorhanden(QStringLiteral("Musteruser")));
        klicken(f.chkLoginzeiten);

        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Musteruser"));
        QVERIFY(!kontoVorhanden(QStringLiteral("getippt")));
        QCOMPARE(texte(), QStringList({QStringLiteral("Kavrilon hat einen Musteruser Musteruser angelegt, bitte "
                                                      "setzen Sie die gewünschten Anmeldezeiten!")}));
        QCOMPARE(m_dom->meldungen.gezeigt.at(0).stil, 64);
        QCOMPARE(m_dom->meldungen.gezeigt.at(0).titel, QStringLiteral("Musteruser angelegt"));
        // The new account has no hours, and the grid starts with every hour forbidden and ready
        // for editing.
        allePruefen(f, false, true);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.txtMusteruser, f.Anmeldezeiten->frameLoginzeiten2, f.Anmeldezeiten->cmdMusterHolen,
                 f.Anmeldezeiten->cmdMusterSpeichern, f.Anmeldezeiten->cmdUserSuchen})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

        // In CN=Users, under its name, disabled as the directory creates it.
        AdsObjekt konto = AdsBinden(LdapPfad(QStringLiteral("CN=Musteruser,") + usersDn()));
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        QCOMPARE(konto.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("Musteruser"));
        QVERIFY(konto.AccountDisabled());
        // Creating the account writes no hours; the red grid is only on screen until it is saved.
        QVERIFY(!konto.Get(QStringLiteral("logonHours")).isValid());
        // The password is never written to the debug log.
        const QDir logs(m_dom->ordner.datei(QStringLiteral("Logs/Debug")));
        for (const QString& datei : logs.entryList(QDir::Files)) {
            QFile d(logs.filePath(datei));
            QVERIFY(d.open(QIODevice::ReadOnly));
            const QByteArray inhalt = d.readAll();
            QVERIFY(!inhalt.contains("Zeit-Vorlage-2024!"));
            QVERIFY(!inhalt.contains("KT4817"));
        }

        // The grid saved into the new account (it has no hours yet) and read back.
        f.Anmeldezeiten->Zelle(1, 8)->zustandSetzen(true);
        // Zelle takes the day, with 0 for Sunday, and the hour. The two allowed cells are
        // therefore Monday 8 and Friday 13, a pattern that mixing up days and hours would not
        // reproduce.
        f.Anmeldezeiten->Zelle(5, 13)->zustandSetzen(true);
        const AnmeldezeitenZustaende gesetzt = f.Anmeldezeiten->Zustaende();
        // Counting starts anew: index 0 is the question before saving, index 1 the report of
        // success.
        m_dom->meldungen.gezeigt.clear();
        m_dom->meldungen.antworten = {MB::AntwortYes};
        QTest::mouseClick(f.Anmeldezeiten->cmdMusterSpeichern, Qt::LeftButton);
        QCOMPARE(texte().value(1),
                 QStringLiteral("Erfolgreich Anmeldezeiten bei User: \r\nMusteruser\r\ngespeichert!"));
        // Bound afresh, because konto was bound before saving and may still hold its older values.
        const QByteArray wert =
            AdsBinden(LdapPfad(QStringLiteral("CN=Musteruser,") + usersDn())).Get(QStringLiteral("logonHours")).toByteArray();
        // One bit for each hour of the week: 7 * 24 = 168 bits, or 21 bytes.
        QCOMPARE(wert.size(), 21);
        QCOMPARE(wert, AnmeldezeitenSchreiben(gesetzt));

        // The grid is made different from the saved pattern first, so that finding the pattern
        // again can only come from reading the account.
        f.Anmeldezeiten->AlleSetzen(true);
        m_dom->meldungen.antworten = {MB::AntwortYes};
        QTest::mouseClick(f.Anmeldezeiten->cmdMusterHolen, Qt::LeftButton);
        QCOMPARE(f.Anmeldezeiten->Zustaende(), gesetzt);

        // Switching on again finds the account: nothing created, nothing said.
        klicken(f.chkLoginzeiten);
        m_dom->meldungen.gezeigt.clear();
        f.Anmeldezeiten->AlleSetzen(true);
        klicken(f.chkLoginzeiten);
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(f.Anmeldezeiten->Zustaende(), gesetzt);
    }

    void einschaltenNameAusZeile85()
    {
        // At switch-on the name is taken from entry 85, not from the field, so "getippt" is
        // replaced. The account exists already, which is why no message appears.
        Modul.Konfiguration[85] = QStringLiteral("Vorlage7");
        userAnlegen(QStringLiteral("Vorlage7"), QByteArray(21, '\xff'));
        frmImport& f = fenster();
        f.txtMusteruser->setText(QStringLiteral("getippt"));
        // Called directly and not through the box: the method has to tick the box itself.
        f.LoginzeitenBeschraenken(true);
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Vorlage7"));
        QVERIFY(f.chkLoginzeiten->isChecked());
        QVERIFY(f.Anmeldezeiten->cmdZeit[0]->isEnabled());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void ausschalten()
    {
        // An account whose hours are all forbidden. The grid turns red on switching on, which
        // makes the return to green on switching off a visible change.
        userAnlegen(QStringLiteral("Musteruser"), QByteArray(21, '\0'));
        frmImport& f = fenster();
        klicken(f.chkLoginzeiten);
        allePruefen(f, false, true);
        klicken(f.chkLoginzeiten);
        QVERIFY(!f.chkLoginzeiten->isChecked());
        QCOMPARE(f.txtMusteruser->text(), QString());
        QVERIFY(!f.txtMusteruser->isEnabled());
        allePruefen(f, true, false);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.Anmeldezeiten->frameLoginzeiten2, f.Anmeldezeiten->cmdImmerErlaubt,
                 f.Anmeldezeiten->cmdImmerVerboten, f.Anmeldezeiten->cmdMusterHolen,
                 f.Anmeldezeiten->cmdMusterSpeichern, f.Anmeldezeiten->cmdUserSuchen})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // The box itself must stay usable, or the restriction could not be switched on again.
        QVERIFY(f.chkLoginzeiten->isEnabled());
        // The public member does the same.
        f.LoginzeitenBeschraenken(true);
        f.Anmeldezeiten->AlleSetzen(false);
        f.LoginzeitenBeschraenken(false);
        allePruefen(f, true, false);
        QVERIFY(!f.chkLoginzeiten->isChecked());
    }

    // Unlike in einschaltenLegtMusteruserAn, no password has been stored here, and switching on
    // shows no message: the two expected texts both come from the button.
    void unbekannterName()
    {
        frmImport& f = fenster();
        f.LoginzeitenBeschraenken(true);
        f.txtMusteruser->setText(QStringLiteral("niemand"));
        m_dom->meldungen.antworten = {MB::AntwortYes};
        QTest::mouseClick(f.Anmeldezeiten->cmdMusterHolen, Qt::LeftButton);
        QCOMPARE(texte(), QStringList({QStringLiteral("Anmeldezeiten des Musterusers einlesen?"),
                                       QStringLiteral("Der User niemand wurde nicht in der Domäne gefunden!")}));
        QCOMPARE(m_dom->meldungen.gezeigt.at(0).stil, 36);
        QCOMPARE(m_dom->meldungen.gezeigt.at(0).titel, QStringLiteral("Anmeldezeiten neu setzen"));
        QCOMPARE(m_dom->meldungen.gezeigt.at(1).stil, 64);
        QCOMPARE(m_dom->meldungen.gezeigt.at(1).titel, QStringLiteral("Musteruser nicht vorhanden"));
        // The failed lookup leaves the grid as it was, and the unknown name is not created as an
        // account.
        allePruefen(f, false, true);
        QVERIFY(!kontoVorhanden(QStringLiteral("niemand")));

        // Answered No, or with an empty name: nothing happens.
        m_dom->meldungen.gezeigt.clear();
        // All green now, so any reading that went ahead would show. Two messages at the end means
        // one question per call: the answer No stops the first, the empty name stops the second
        // without a further message.
        f.Anmeldezeiten->AlleSetzen(true);
        m_dom->meldungen.antworten = {MB::AntwortNo};
        f.Anmeldezeiten->cmdMusterHolen_Click();
        f.txtMusteruser->clear();
        m_dom->meldungen.antworten = {MB::AntwortYes};
        f.Anmeldezeiten->cmdMusterHolen_Click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 2);
        allePruefen(f, true, true);
    }

    void einzelneBits_data()
    {
        // The grid runs one hour ahead of the stored bits, and logonHours is kept in UTC starting
        // with Sunday 0:00. Bit 0 of byte 0 is hour 0 and appears at Sunday 1. Bit 7 of byte 20 is
        // hour 20 * 8 + 7 = 167, the last of the week; one more gives 168, which wraps round to
        // Sunday 0.
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("stunde"); // the single green cell on Sunday
        QTest::newRow("Bit 0 von Byte 0") << 0 << 0x01 << 1;
        QTest::newRow("Bit 7 von Byte 20") << 20 << 0x80 << 0;
    }

    void einzelneBits()
    {
        QFETCH(int, byte);
        QFETCH(int, wert);
        QFETCH(int, stunde);
        QByteArray stunden(21, '\0');
        // 0x80 does not fit into a signed char; the explicit cast keeps the bit pattern.
        stunden[byte] = char(wert);
        userAnlegen(QStringLiteral("Vorlage"), stunden);
        frmImport& f = fenster();
        f.LoginzeitenBeschraenken(true);
        f.txtMusteruser->setText(QStringLiteral("Vorlage"));
        m_dom->meldungen.antworten = {MB::AntwortYes};
        f.Anmeldezeiten->cmdMusterHolen_Click();
        // Just the question before reading; a successful read reports nothing.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        for (int tag = 0; tag < 7; ++tag)
            for (int h = 0; h < 24; ++h) {
                const Zeitknopf* z = f.Anmeldezeiten->Zelle(tag, h);
                // All 168 cells are compared, so a bit that shows up twice or in the wrong place
                // fails as well as one that is lost.
                const bool gruen = tag == 0 && h == stunde;
                QVERIFY2(z->erlaubt() == gruen, qPrintable(QStringLiteral("Tag %1, %2 Uhr").arg(tag).arg(h)));
                QCOMPARE(z->gedrueckt(), !gruen);
            }
    }

    void zelleKlicken()
    {
        frmImport& f = fenster();
        f.sevTabStrip1->setCurrentIndex(5);
        f.LoginzeitenBeschraenken(true);
        Zeitknopf* z = f.Anmeldezeiten->Zelle(2, 10);
        // A known starting state; the toggles below are counted from here.
        z->zustandSetzen(false);
        // A click made without the mouse leaves the state and draws the cell pressed.
        z->click();
        QVERIFY(!z->erlaubt());
        QVERIFY(z->gedrueckt());
        // Releasing the mouse over it toggles it.
        QTest::mouseClick(z, Qt::LeftButton);
        QVERIFY(z->erlaubt());
        QVERIFY(!z->gedrueckt());
        QCOMPARE(z->Hintergrundfarbe(), QColor(0, 128, 0));
        // A QPushButton by itself ignores the right button, so this toggle has to come from the
        // cell's own mouse handling.
        QTest::mouseClick(z, Qt::RightButton);
        QVERIFY(!z->erlaubt());
        QVERIFY(z->gedrueckt());
        QCOMPARE(z->Hintergrundfarbe(), QColor(255, 0, 0));
    }

    void immerKnoepfe()
    {
        frmImport& f = fenster();
        f.LoginzeitenBeschraenken(true);
        // Straight after switching on, the button acts without asking. Once a single cell differs
        // from the rest there are settings to lose, and it asks first. The one text expected below
        // covers both calls.
        f.Anmeldezeiten->cmdImmerErlaubt_Click();
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        f.Anmeldezeiten->ZelleSetzen(40, false);
        m_dom->meldungen.antworten = {MB::AntwortYes};
        QTest::mouseClick(f.Anmeldezeiten->cmdImmerErlaubt, Qt::LeftButton);
        QCOMPARE(texte(), QStringList({QStringLiteral("Wollen Sie wirklich die bereits eingestellten "
                                                      "Anmeldezeiten pauschal auf erlaubt setzen?")}));
        allePruefen(f, true, true);
        // An answer is ready in case a question comes; only the resulting grid is checked.
        m_dom->meldungen.antworten = {MB::AntwortYes};
        QTest::mouseClick(f.Anmeldezeiten->cmdImmerVerboten, Qt::LeftButton);
        allePruefen(f, false, true);
    }

    void musteruserAuswaehlen()
    {
        QByteArray stunden(21, '\0');
        // One byte set among zeros makes hours that neither an all-green nor an all-red grid could
        // match by chance.
        stunden[4] = char(0xff);
        userAnlegen(QStringLiteral("Lehrervorlage"), stunden);
        frmImport& f = fenster();
        f.LoginzeitenBeschraenken(true);
        // Emptied to prove that the search button enters the calling window, as with the computer
        // chooser.
        Modul.AufrufendesFormular.clear();
        QTest::mouseClick(f.Anmeldezeiten->cmdUserSuchen, Qt::LeftButton);
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImport"));
        auto* auswahl = static_cast<frmMusteruser*>(FensterRegister::finden(QStringLiteral("frmMusteruser")));
        QVERIFY(auswahl && auswahl->isVisible());
        // The account is listed as soon as the window opens, with no search started. The size
        // check makes sure first() has an entry to return.
        const auto treffer = auswahl->lstGefunden->findItems(QStringLiteral("Lehrervorlage"), Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        treffer.first()->setSelected(true);
        // Queued before cmdFertig_Click, which passes the name back and has the hours read into
        // the grid.
        m_dom->meldungen.antworten = {MB::AntwortYes};
        auswahl->cmdFertig_Click();
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Lehrervorlage"));
        // The grid is turned back into 21 bytes and must equal the stored value, so reading and
        // writing have to undo each other, the shift by one hour included.
        QCOMPARE(f.Anmeldezeiten->Anmeldezeiten(), stunden);
    }

    void oeffnenMitBeschraenkung_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("Vorlage vorhanden") << true;
        QTest::newRow("Vorlage fehlt") << false;
    }

    void oeffnenMitBeschraenkung()
    {
        QFETCH(bool, vorhanden);
        QByteArray stunden(21, '\0');
        stunden[10] = char(0x0f);
        if (vorhanden)
            userAnlegen(QStringLiteral("Vorlage"), stunden);
        konfigurationSchreiben({{85, QStringLiteral("Vorlage")}, {88, QStringLiteral("1")}});
        frmImport& f = fenster();
        QVERIFY(f.chkLoginzeiten->isChecked());
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Vorlage"));
        QVERIFY(f.txtMusteruser->isEnabled());
        QVERIFY(f.Anmeldezeiten->cmdZeit[0]->isEnabled());
        QVERIFY(f.Anmeldezeiten->cmdMusterSpeichern->isEnabled());
        // Nothing asked, nothing created; the grid shows the template's hours.
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        // Opening differs from switching on by hand: a missing template account is neither created
        // nor reported.
        QCOMPARE(kontoVorhanden(QStringLiteral("Vorlage")), vorhanden);
        // Without the account every bit is 1, so all hours show as allowed although the
        // restriction is on.
        QCOMPARE(f.Anmeldezeiten->Anmeldezeiten(), vorhanden ? stunden : QByteArray(21, '\xff'));
    }

    // A loaded configuration with the restriction on shows the template's hours.
    void konfigurationLaden()
    {
        QByteArray stunden(21, '\0');
        stunden[3] = char(0xf0);
        userAnlegen(QStringLiteral("Vorlage"), stunden);
        frmImport& f = fenster();
        QVERIFY(!f.chkLoginzeiten->isChecked());
        QStringList z;
        z << kKopf;
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            z << (n == 85 ? QStringLiteral("Vorlage")
                  : n == 88 ? QStringLiteral("1")
                  : n == 50 ? QStringLiteral("Schueler,Lehrer")
                            : QString());
        const QString datei = m_dom->ordner.datei(QStringLiteral("Config/lehrer.cfg"));
        QVERIFY(AnsiDateiSchreiben(datei, z));
        DateiDialogSkript dialoge;
        // The file dialog opens while the click is being handled, so its answer must be in place
        // beforehand and dialoge must still exist at that point.
        dialoge.antworten = {datei};
        QTest::mouseClick(f.cmdLaden, Qt::LeftButton);
        QVERIFY(f.chkLoginzeiten->isChecked());
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Vorlage"));
        QVERIFY(f.Anmeldezeiten->cmdZeit[0]->isEnabled());
        QCOMPARE(f.Anmeldezeiten->Anmeldezeiten(), stunden);
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        // Given as "Schueler,Lehrer" and shown sorted, so loading by button orders the groups as
        // opening does.
        QCOMPARE(Eintraege(f.lstExportGruppen), QStringList({"Lehrer", "Schueler"}));
        QCOMPARE(f.lblAnzahlGruppen->text(), QStringLiteral("2 Gruppen in Auswahl"));
    }

    void oeffnenOhneBeschraenkung()
    {
        konfigurationSchreiben({{85, QStringLiteral("Vorlage")}, {88, QStringLiteral("0")}});
        frmImport& f = fenster();
        QVERIFY(!f.chkLoginzeiten->isChecked());
        QCOMPARE(f.txtMusteruser->text(), QStringLiteral("Vorlage"));
        QVERIFY(!f.txtMusteruser->isEnabled());
        allePruefen(f, true, false);
        QVERIFY(!kontoVorhanden(QStringLiteral("Vorlage")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmImportSeiten)
#include "tst_frmimport_seiten.moc"
