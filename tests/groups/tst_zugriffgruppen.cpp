// The access-group picker under its three names: the copy from the caller,
// adding and removing at once or on finish, going back, the domain rule,
// callers kept apart and a caller closed meanwhile. Callers are small windows
// with a list lstZugriffGruppen (and txtRechner for frmImport); the real
// import window opens its picker by name.
#include "app/fensterarten.h"
#include "core/state.h"
#include "groups/frmZugriffgruppen.h"
#include "groups/groups.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "platform/adsi/adsnamen.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A caller: its list of access entries and, like the import window, txtRechner.
class Aufrufer : public Fenster {
public:
    // The picker does not know this class, so it can reach the two controls only through the
    // object names set here. They must match those of the real windows.
    explicit Aufrufer(const QStringList& eintraege, const QString& rechner = {})
    {
        liste = new QListWidget(this);
        liste->setObjectName(QStringLiteral("lstZugriffGruppen"));
        liste->addItems(eintraege);
        auto* t = new QLineEdit(rechner, this);
        t->setObjectName(QStringLiteral("txtRechner"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(liste);
        l->addWidget(t);
    }
    // Returns the entries in list order, unsorted. The tests rely on this to tell an appended
    // entry from a list rewritten in the picker's order.
    QStringList eintraege() const
    {
        QStringList e;
        for (int i = 0; i < liste->count(); ++i)
            e << liste->item(i)->text();
        return e;
    }
    // A child of the window and deleted with it, so it must not be used once the caller has been
    // unloaded.
    QListWidget* liste;
};

// Registers the stand-alone window under the name of a real one, which is how the picker finds it.
// The caller of this function does not delete it; cleanup() unloads it through FensterRegister.
Aufrufer* aufruferLaden(const QString& name, const QStringList& eintraege, const QString& rechner = {})
{
    auto* a = new Aufrufer(eintraege, rechner);
    FensterRegister::anmelden(a, name);
    return a;
}

// The caller presses its "Liste bearbeiten": caller name, then the picker by name.
ZugriffGruppenAuswahl* oeffnen(const QString& picker, const QString& aufrufer)
{
    // Must be set before the picker is shown, because the picker takes over the name when it is
    // opened. A later change has no effect on it, as zweiAufrufer() checks.
    Modul.AufrufendesFormular = aufrufer;
    if (!FensterZeigen(picker))
        return nullptr;
    // Also null when the window registered under this name is not a picker, so a test should check
    // the result before using it.
    return qobject_cast<ZugriffGruppenAuswahl*>(FensterRegister::finden(picker));
}

// Adds one entry made of group, backslash and right: "Klasse 7a" with optFull gives "Klasse
// 7a\Full". recht must be one of the radio buttons of p.
void hinzufuegen(ZugriffGruppenAuswahl* p, const QString& gruppe, QRadioButton* recht)
{
    p->txtGruppe->setText(gruppe);
    recht->setChecked(true);
    p->cmdGruppenEinzeln->click();
}

// Selects by text, so two equal entries are both selected. The list must allow multiple selection,
// otherwise a later match would replace an earlier one.
void waehlen(QListWidget* l, const QStringList& eintraege)
{
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(eintraege.contains(l->item(i)->text()));
}

} // namespace

class TstZugriffgruppen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

private slots:
    // Runs once, before the first test, since oeffnen() needs the names to be known. The entries
    // survive alleEntladen(), which unloads windows but not their registration.
    void initTestCase() { GroupsFensterEintragen(); }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        // The root DN is read from the domain itself instead of being written out here.
        const QString wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        // fachschaft-mathe is in lower case on purpose for the sort check in sofort(): a
        // case-sensitive order would put it behind the other three.
        for (const char* g : {"Lehrer", "fachschaft-mathe", "Schüler", "Klasse 7a"})
            ObjektAnlegen(wurzel, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                          QString::fromUtf8(g));
        Modul.Domaene = QStringLiteral("SCHULE");
    }

    void cleanup()
    {
        // The windows go before the domain they were listing.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void eingetrageneNamen()
    {
        for (const char* n : {"frmZugriffGruppenSammel", "frmZugriffGruppenUser", "frmZugriffgruppen"}) {
            QVERIFY2(FensterartBekannt(QLatin1String(n)), n);
            QWidget* w = FensterHolen(QLatin1String(n));
            QCOMPARE(w->objectName(), QLatin1String(n));
            QCOMPARE(w->windowTitle(), QStringLiteral("Auswahl der Gruppen"));
            // The object names carry umlauts, unlike the C++ members lstGewaehlt and cmdZurueck,
            // so code that searches by name must use this spelling.
            QVERIFY(w->findChild<QListWidget*>(QStringLiteral("lstGewählt")));
            QVERIFY(w->findChild<QPushButton*>(QStringLiteral("cmdZurück")));
        }
    }

    // The pickers that write at once: the copy, adding at the end, removing in
    // the picker's order, odd entries kept, finishing only closes.
    void sofort_data()
    {
        // Three different callers share the Sammel picker, while frmZugriffgruppen is paired with
        // frmImport.
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("aufrufer");
        QTest::newRow("Sammel, Rechte Homes") << "frmZugriffGruppenSammel" << "frmSammel_RechteHomes";
        QTest::newRow("Sammel, Besitzordner") << "frmZugriffGruppenSammel" << "frmSammel_Besitzordner";
        QTest::newRow("Sammel, Abgleich") << "frmZugriffGruppenSammel" << "frmAbgleichSchritt04";
        QTest::newRow("Import") << "frmZugriffgruppen" << "frmImport";
    }
    void sofort()
    {
        QFETCH(QString, picker);
        QFETCH(QString, aufrufer);
        Aufrufer* a = aufruferLaden(aufrufer, {QStringLiteral("Lehrer\\Full"), QStringLiteral("Administratoren\\Full"),
                                               QStringLiteral("alt;ohne Recht")},
                                    QStringLiteral("SCHULE"));
        // For frmZugriffgruppen a wrong caller name is passed on purpose. The picker must still
        // end up with frmImport, as the check of aufrufer() below shows.
        ZugriffGruppenAuswahl* p = oeffnen(picker, picker == u"frmZugriffgruppen" ? QStringLiteral("frmMain") : aufrufer);
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->aufrufer(), aufrufer);
        // The copy is sorted in the picker, and the entry without a right is taken over as it
        // stands. The caller's own order is not touched by opening.
        QCOMPARE(Eintraege(p->lstGewaehlt),
                 (QStringList{"Administratoren\\Full", "alt;ohne Recht", "Lehrer\\Full"}));
        QVERIFY(Eintraege(p->lstGruppen).contains(QStringLiteral("Domänen-Admins")));
        const QStringList gruppen = Eintraege(p->lstGruppen);
        // Compares without regard to case, so fachschaft-mathe has to stand among the capitalised
        // names.
        QVERIFY(std::is_sorted(gruppen.begin(), gruppen.end(), [](const QString& x, const QString& y) {
            return QString::compare(x, y, Qt::CaseInsensitive) < 0;
        }));
        QVERIFY(Eintraege(p->lstGruppen).contains(QStringLiteral("fachschaft-mathe")));
        QVERIFY(p->optWrite->isChecked());
        QVERIFY(p->txtGruppe->text().isEmpty());

        // A click on a group fills the field; adding appends to the caller.
        p->lstGruppen->setCurrentRow(Eintraege(p->lstGruppen).indexOf(QStringLiteral("Klasse 7a")));
        QCOMPARE(p->txtGruppe->text(), QStringLiteral("Klasse 7a"));
        p->optRead->setChecked(true);
        p->cmdGruppenEinzeln->click();
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optFull);
        // The same entry a second time: duplicates are not filtered out, so it appears twice in
        // both lists.
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optFull);
        // An empty group field is accepted too and gives the entry "\Write".
        hinzufuegen(p, QString(), p->optWrite);
        hinzufuegen(p, QStringLiteral("Hausmeister"), p->optWrite); // typed, not listed
        const QStringList angehaengt = {"Lehrer\\Full",     "Administratoren\\Full", "alt;ohne Recht",
                                        "Klasse 7a\\Read",  "Klasse 7a\\Full",       "Klasse 7a\\Full",
                                        "\\Write",          "Hausmeister\\Write"};
        QCOMPARE(a->eintraege(), angehaengt);
        // The same eight entries in the picker's order. "alt;ohne Recht" stands between
        // Administratoren and Hausmeister, so case does not count here either.
        const QStringList sortiert = {"\\Write",          "Administratoren\\Full", "alt;ohne Recht",
                                      "Hausmeister\\Write", "Klasse 7a\\Full",     "Klasse 7a\\Full",
                                      "Klasse 7a\\Read",  "Lehrer\\Full"};
        QCOMPARE(Eintraege(p->lstGewaehlt), sortiert);

        // Removing with nothing selected rewrites the caller in the picker's order.
        p->lstGewaehlt->clearSelection();
        p->cmdEntfernen->click();
        // Removing writes the whole picker list back to the caller, even if nothing was removed.
        // The order in which the entries were appended is lost by this.
        QCOMPARE(a->eintraege(), sortiert);
        // Two neighbours at once.
        waehlen(p->lstGewaehlt, {QStringLiteral("Klasse 7a\\Full"), QStringLiteral("Klasse 7a\\Read")});
        // Three adjacent rows are selected, as "Klasse 7a\Full" occurs twice, so eight entries
        // become five. A removal walking forwards without adjusting its index would skip one of
        // them.
        p->cmdEntfernen->click();
        const QStringList rest = {"\\Write", "Administratoren\\Full", "alt;ohne Recht", "Hausmeister\\Write",
                                  "Lehrer\\Full"};
        QCOMPARE(Eintraege(p->lstGewaehlt), rest);
        QCOMPARE(a->eintraege(), rest);

        // Finishing only closes.
        p->cmdSchliessen->click();
        // Finishing also unloads the picker, so p is not used after this point.
        QVERIFY(!FensterRegister::finden(picker));
        QCOMPARE(a->eintraege(), rest);
    }

    // frmZugriffGruppenUser holds its changes until "Fertig -Weiter ".
    void user_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::newRow("frmUser") << "frmUser";
        QTest::newRow("frmUserEditieren") << "frmUserEditieren";
    }
    void user()
    {
        QFETCH(QString, aufrufer);
        const QStringList vorher = {QStringLiteral("Lehrer\\Read"), QStringLiteral("Administratoren\\Full")};
        Aufrufer* a = aufruferLaden(aufrufer, vorher);
        ZugriffGruppenAuswahl* p = oeffnen(QStringLiteral("frmZugriffGruppenUser"), aufrufer);
        QCOMPARE(Eintraege(p->lstGewaehlt), (QStringList{"Administratoren\\Full", "Lehrer\\Read"}));
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optWrite);
        waehlen(p->lstGewaehlt, {QStringLiteral("Lehrer\\Read")});
        p->cmdEntfernen->click();
        // One entry added and one removed in the picker, yet the caller still has its old entries
        // in their old order.
        QCOMPARE(a->eintraege(), vorher);
        // Back discards.
        p->cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmZugriffGruppenUser")));
        QCOMPARE(a->eintraege(), vorher);
        // The close box discards as well.
        p = oeffnen(QStringLiteral("frmZugriffGruppenUser"), aufrufer);
        // The picker was opened afresh and has copied the caller again, so the entry discarded
        // before is added anew.
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optWrite);
        p->close();
        QCOMPARE(a->eintraege(), vorher);
        // Finishing writes the picker's list in its order.
        p = oeffnen(QStringLiteral("frmZugriffGruppenUser"), aufrufer);
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optWrite);
        p->cmdSchliessen->click();
        // "Klasse 7a\Write" appears once although it was added three times: the first two were
        // discarded. The order is the sorted one of the picker, not that of vorher.
        QCOMPARE(a->eintraege(), (QStringList{"Administratoren\\Full", "Klasse 7a\\Write", "Lehrer\\Read"}));
    }

    // A caller name none of the picker's: nothing copied, nothing written.
    void fremderAufrufer_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("aufrufer");
        // The first two rows use a name that does not belong to the picker opened; the third
        // differs from frmUser in case alone, so names are compared case-sensitively.
        QTest::newRow("Sammel, frmUser") << "frmZugriffGruppenSammel" << "frmUser";
        QTest::newRow("User, frmSammel_PfadHomes") << "frmZugriffGruppenUser" << "frmSammel_PfadHomes";
        QTest::newRow("User, anders geschrieben") << "frmZugriffGruppenUser" << "frmuser";
    }
    void fremderAufrufer()
    {
        QFETCH(QString, picker);
        QFETCH(QString, aufrufer);
        Aufrufer* a = aufruferLaden(aufrufer, {QStringLiteral("Lehrer\\Read")});
        ZugriffGruppenAuswahl* p = oeffnen(picker, aufrufer);
        // The caller window exists under the given name and has a matching list, but the picker
        // does not accept it and keeps an empty name.
        QVERIFY(p->aufrufer().isEmpty());
        QCOMPARE(p->lstGewaehlt->count(), 0);
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optFull);
        // The picker itself still works without a caller; its changes simply go nowhere.
        QCOMPARE(Eintraege(p->lstGewaehlt), QStringList{"Klasse 7a\\Full"});
        p->cmdEntfernen->click();
        p->cmdSchliessen->click();
        QCOMPARE(a->eintraege(), QStringList{"Lehrer\\Read"});
    }

    // No caller window is loaded in the first two parts, so the picker must open without one.
    // Unloading between the parts is needed because the domain is settled when the picker is
    // loaded.
    void domaene()
    {
        // Sammel fills an empty domain with the logged-on user's.
        Modul.Domaene.clear();
        ZugriffGruppenAuswahl* p = oeffnen(QStringLiteral("frmZugriffGruppenSammel"), QStringLiteral("frmSammel_PfadHomes"));
        // The picker writes the domain into the global Modul, not just into its own state.
        QCOMPARE(Modul.Domaene, QStringLiteral("SCHULE"));
        QCOMPARE(p->domaene(), QStringLiteral("SCHULE"));
        QVERIFY(Eintraege(p->lstGruppen).contains(QStringLiteral("Lehrer")));
        FensterRegister::alleEntladen();

        // User leaves it empty and lists nothing.
        Modul.Domaene.clear();
        p = oeffnen(QStringLiteral("frmZugriffGruppenUser"), QStringLiteral("frmUser"));
        QVERIFY(Modul.Domaene.isEmpty());
        QCOMPARE(p->lstGruppen->count(), 0);
        hinzufuegen(p, QStringLiteral("Lehrer"), p->optRead); // typed names still work
        QCOMPARE(Eintraege(p->lstGewaehlt), QStringList{"Lehrer\\Read"});
        FensterRegister::alleEntladen();

        // The import picker lists the import window's txtRechner, not Domaene.
        Modul.Domaene = QStringLiteral("SCHULE");
        aufruferLaden(QStringLiteral("frmImport"), {}, QStringLiteral("ANDERESCHULE"));
        p = oeffnen(QStringLiteral("frmZugriffgruppen"), QStringLiteral("frmImport"));
        QCOMPARE(p->domaene(), QStringLiteral("ANDERESCHULE"));
        // The list stays empty because the test domain is SCHULE, not the one entered in
        // txtRechner.
        QCOMPARE(p->lstGruppen->count(), 0);
        FensterRegister::alleEntladen();
        aufruferLaden(QStringLiteral("frmImport"), {}, QStringLiteral("schule"));
        p = oeffnen(QStringLiteral("frmZugriffgruppen"), QStringLiteral("frmImport"));
        // "schule" still finds the groups of SCHULE, so the domain name is compared without regard
        // to case.
        QVERIFY(Eintraege(p->lstGruppen).contains(QStringLiteral("Klasse 7a")));
    }

    // A second caller opening the open picker loads it afresh for itself.
    void zweiAufrufer_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::newRow("Sammel") << "frmZugriffGruppenSammel" << "frmSammel_PfadHomes" << "frmVersetzungSchritt02";
        QTest::newRow("User") << "frmZugriffGruppenUser" << "frmUser" << "frmUserEditieren";
    }
    void zweiAufrufer()
    {
        QFETCH(QString, picker);
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        Aufrufer* a = aufruferLaden(erster, {QStringLiteral("Lehrer\\Read")});
        Aufrufer* b = aufruferLaden(zweiter, {QStringLiteral("Schüler\\Write")});
        ZugriffGruppenAuswahl* p = oeffnen(picker, erster);
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optFull);
        // The first caller opens it again: nothing is lost.
        QCOMPARE(oeffnen(picker, erster), p);
        QCOMPARE(Eintraege(p->lstGewaehlt), (QStringList{"Klasse 7a\\Full", "Lehrer\\Read"}));
        // Another window of the program sets the caller name without opening the picker.
        Modul.AufrufendesFormular = zweiter;
        hinzufuegen(p, QStringLiteral("Hausmeister"), p->optRead);
        // Changing the global name alone does not redirect the picker: Hausmeister still belongs
        // to the first caller.
        QCOMPARE(p->aufrufer(), erster);

        // The window object is reused for the second caller, but its list is filled anew from that
        // caller.
        QCOMPARE(oeffnen(picker, zweiter), p);
        QCOMPARE(p->aufrufer(), zweiter);
        QCOMPARE(Eintraege(p->lstGewaehlt), QStringList{"Schüler\\Write"});
        hinzufuegen(p, QStringLiteral("Lehrer"), p->optWrite);
        p->cmdSchliessen->click();
        // Appended at once, or written in the picker's order on finishing.
        if (picker == u"frmZugriffGruppenSammel")
            QCOMPARE(b->eintraege(), (QStringList{"Schüler\\Write", "Lehrer\\Write"}));
        else
            QCOMPARE(b->eintraege(), (QStringList{"Lehrer\\Write", "Schüler\\Write"}));
        // The Sammel picker had already written both additions to the first caller. In the User
        // picker they were still pending and are dropped when the second caller takes over.
        if (picker == u"frmZugriffGruppenSammel")
            QCOMPARE(a->eintraege(), (QStringList{"Lehrer\\Read", "Klasse 7a\\Full", "Hausmeister\\Read"}));
        else
            QCOMPARE(a->eintraege(), QStringList{"Lehrer\\Read"});
    }

    // A caller closed while the picker is open gets nothing, nor does a new
    // window of the same name that the picker did not load for.
    void aufruferGeschlossen_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("aufrufer");
        QTest::newRow("Sammel") << "frmZugriffGruppenSammel" << "frmSammel_PfadProfile";
        QTest::newRow("User") << "frmZugriffGruppenUser" << "frmUser";
        QTest::newRow("Import") << "frmZugriffgruppen" << "frmImport";
    }
    void aufruferGeschlossen()
    {
        QFETCH(QString, picker);
        QFETCH(QString, aufrufer);
        aufruferLaden(aufrufer, {QStringLiteral("Lehrer\\Read")}, QStringLiteral("SCHULE"));
        ZugriffGruppenAuswahl* p = oeffnen(picker, aufrufer);
        // Makes sure the picker really was tied to the first window before that one is closed.
        QCOMPARE(p->lstGewaehlt->count(), 1);
        FensterRegister::entladen(aufrufer);
        // Lets pending events run, so the closing is dealt with before another window takes the
        // same name.
        QCoreApplication::processEvents();
        Aufrufer* neu = aufruferLaden(aufrufer, {QStringLiteral("Schüler\\Read")}, QStringLiteral("SCHULE"));
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optFull);
        p->cmdEntfernen->click();
        p->cmdSchliessen->click();
        // Adding, removing and finishing all leave the new window alone: the picker is bound to
        // the window it was loaded for, not to its name.
        QCOMPARE(neu->eintraege(), QStringList{"Schüler\\Read"});
    }

    // The import window's "Liste bearbeiten" opens this picker by its name.
    void importfenster()
    {
        // Uses the real import window in place of an Aufrufer; the button there opens the picker
        // without help from oeffnen().
        ImportFensterEintragen();
        frmImport& f = Form<frmImport>();
        // The import picker takes its domain from this field, not from Modul.Domaene.
        f.txtRechner->setText(QStringLiteral("SCHULE"));
        f.lstZugriffGruppen->clear();
        f.lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Full"));
        QVERIFY(f.cmdListeBearbeiten->isEnabled());
        f.cmdListeBearbeiten->click();
        auto* p = qobject_cast<ZugriffGruppenAuswahl*>(FensterRegister::finden(QStringLiteral("frmZugriffgruppen")));
        QVERIFY(p && p->isVisible());
        QCOMPARE(Eintraege(p->lstGewaehlt), QStringList{"Lehrer\\Full"});
        hinzufuegen(p, QStringLiteral("Klasse 7a"), p->optRead);
        // The new entry stands at the end, so it was appended at once; in the picker's sorted
        // order it would come first.
        QCOMPARE(Eintraege(f.lstZugriffGruppen), (QStringList{"Lehrer\\Full", "Klasse 7a\\Read"}));
    }
};

QTEST_MAIN(TstZugriffgruppen)
#include "tst_zugriffgruppen.moc"
