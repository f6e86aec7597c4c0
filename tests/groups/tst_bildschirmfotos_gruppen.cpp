// Pictures of the group windows for the documentation, with a school's groups.
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_gruppen
#include "app/fensterarten.h"
#include "core/state.h"
#include "groups/frmGruppenAnlegen.h"
#include "groups/frmGruppenExportieren.h"
#include "groups/frmGruppenImportieren.h"
#include "groups/frmImportGruppenText.h"
#include "groups/frmZugriffgruppen.h"
#include "groups/groups.h"
#include "platform/adsi/adsnamen.h"
#include "core/ansi.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The array holds narrow UTF-8 strings, so init() passes each name through QString::fromUtf8 to
// keep "Schüler" intact. "Klasse 7a" has to stay in the list: zugriffgruppen() looks it up by its
// exact text and fails without it.
const char* const schulgruppen[] = {"Lehrer",       "Schüler",           "Klasse 5a",          "Klasse 5b",
                                    "Klasse 7a",    "Klasse 10c",        "Fachschaft Mathematik", "Fachschaft Deutsch",
                                    "Schulleitung", "Sekretariat",       "Hausmeister",        "Beamer-Ausleihe"};

// A calling window with its access list (and the import window's txtRechner).
Fenster* aufrufer(const QString& name, const QStringList& eintraege)
{
    // The list, the edit field and the layout are children of f and are deleted with it. The
    // window itself is returned already registered and is not deleted here; cleanup() unloads it
    // through the register.
    auto* f = new Fenster;
    auto* liste = new QListWidget(f);
    liste->setObjectName(QStringLiteral("lstZugriffGruppen"));
    liste->addItems(eintraege);
    auto* rechner = new QLineEdit(QStringLiteral("SCHULE"), f);
    rechner->setObjectName(QStringLiteral("txtRechner"));
    auto* l = new QVBoxLayout(f);
    l->addWidget(liste);
    l->addWidget(rechner);
    // Registered under the same name that zugriffgruppen() then writes to
    // Modul.AufrufendesFormular, so the name leads to this window.
    FensterRegister::anmelden(f, name);
    return f;
}

} // namespace

// Brings one group window per test into a state worth showing and saves its picture. The window
// kinds are entered once for the whole run, while init() builds a new domain with the school's
// groups before every test and data row. The tests open their window after that, fill it through
// its own controls and finish with the picture, and cleanup() unloads the windows before the
// domain goes.
class TstBildschirmfotosGruppen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QString m_wurzel;

private slots:
    void initTestCase()
    {
        GroupsFensterEintragen();
    }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        // The root name is read from the domain instead of being written out, so this line needs
        // the TestDomaene created above it.
        m_wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString ou = ObjektAnlegen(m_wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"))
                               .DistinguishedName();
        // The escaped name goes into the relative name, the plain one into the account name.
        // Escaping both would put the escape characters into the name itself.
        for (const char* g : schulgruppen)
            ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=") + AdsDnEscapen(QString::fromUtf8(g)),
                          QString::fromUtf8(g));
        Modul.Domaene = QStringLiteral("SCHULE");
    }

    void cleanup()
    {
        // Windows go first, so that whatever runs while they close still finds the domain.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void gruppenAnlegen()
    {
        // Set before the window opens, because the form takes its container from here on opening;
        // fensterstatus() in tst_gruppenanlegen.cpp checks that.
        Modul.GruppenContainer = LdapPfad(QStringLiteral("OU=Gruppen,") + m_wurzel);
        frmGruppenAnlegen& f = Form<frmGruppenAnlegen>();
        f.txtGruppenname->setText(QStringLiteral("Fachschaft Biologie"));
        f.optGlobal->setChecked(true);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmGruppenAnlegen")));
    }

    void gruppenExportieren()
    {
        frmGruppenExportieren& f = Form<frmGruppenExportieren>();
        for (int i = 0; i < f.lstGruppen->count(); ++i) {
            const QString g = f.lstGruppen->item(i)->text();
            // Of the school's groups this selects six: the four classes, "Lehrer" and "Fachschaft
            // Mathematik". The others are explicitly deselected.
            f.lstGruppen->item(i)->setSelected(g.startsWith(QStringLiteral("Klasse")) || g == u"Lehrer" ||
                                               g == u"Fachschaft Mathematik");
        }
        f.cmdGruppenEinzeln->click();
        // The click moved the selected groups to the export list, so the count is taken anew. Six
        // of the twelve school groups remain, which makes row 3 current; a list of three or fewer
        // would fall back to row 0.
        f.lstGruppen->setCurrentRow(f.lstGruppen->count() > 3 ? 3 : 0);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmGruppenExportieren")));
    }

    void zugriffgruppen_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("aufrufer");
        QTest::newRow("Sammel") << "frmZugriffGruppenSammel" << "frmSammel_PfadHomes";
        QTest::newRow("User") << "frmZugriffGruppenUser" << "frmUser";
        QTest::newRow("Import") << "frmZugriffgruppen" << "frmImport";
    }
    void zugriffgruppen()
    {
        QFETCH(QString, picker);
        // This variable hides the helper function of the same name, which is why the call below is
        // written with a leading "::".
        QFETCH(QString, aufrufer);
        ::aufrufer(aufrufer, {QStringLiteral("Administratoren\\Full"), QStringLiteral("Schulleitung\\Full"),
                              QStringLiteral("Lehrer\\Write")});
        Modul.AufrufendesFormular = aufrufer;
        // The cast gives null for a missing window as well as for one of another class, so the
        // check below covers both before p is used.
        auto* p = qobject_cast<ZugriffGruppenAuswahl*>(FensterHolen(picker));
        QVERIFY(p);
        const QList<QListWidgetItem*> treffer = p->lstGruppen->findItems(QStringLiteral("Klasse 7a"), Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        p->lstGruppen->setCurrentItem(treffer.first());
        p->optRead->setChecked(true);
        QVERIFY(BildschirmfotoSpeichern(*p, picker));
    }

    // The import file of a school's groups, as the administrator exported it.
    void gruppenimportDatei()
    {
        // The type column uses the numbers that typen() in tst_gruppenexport.cpp ties to names: 2
        // global, 4 local, 8 universal. Members are separated by commas inside one semicolon
        // field.
        m_d->ordner.schreiben(
            QStringLiteral("Import/Gruppen_Schuljahr_2026.txt"),
            AnsiKodieren(QStringLiteral(
                "Gruppenname;Typ;verwaltet von;Mitglieder\r\n"
                "Fachschaft Mathematik;2;schneider.k;schneider.k,weber.m,yilmaz.a\r\n"
                "Fachschaft Deutsch;2;hoffmann.s;hoffmann.s,becker.j\r\n"
                "Fachschaft Sport;2;wagner.t;wagner.t,schulz.l,krueger.p\r\n"
                "Klassenlehrer 5;4;schneider.k;schneider.k,becker.j\r\n"
                "Klassenlehrer 6;4;wagner.t;wagner.t,yilmaz.a\r\n"
                "Schulleitung;8;meyer.r;meyer.r,fischer.c\r\n"
                "Sekretariat;4;fischer.c;fischer.c,neumann.b\r\n"
                "AG Robotik;2;krueger.p;krueger.p,schulz.l\r\n"
                "Schulbibliothek;4;neumann.b;neumann.b\r\n"
                "Beamer-Ausleihe;4;hausmeister;hausmeister,wagner.t\r\n")));
        m_d->ordner.schreiben(QStringLiteral("Import/Schueler_5a.csv"), "Nachname;Vorname\r\n");
        m_d->ordner.schreiben(QStringLiteral("Import/Lehrer_2026.txt"), "Nachname;Vorname\r\n");
    }

    void gruppenImportieren()
    {
        // The file has to exist before the form opens, since File1 is searched right afterwards
        // without a refresh.
        gruppenimportDatei();
        frmGruppenImportieren& f = Form<frmGruppenImportieren>();
        const auto treffer = f.File1->findItems(QStringLiteral("Gruppen_Schuljahr_2026.txt"), Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        f.File1->setCurrentItem(treffer.first());
        f.show();
        QTest::qWait(800); // the folder view reads its folders in the background
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmGruppenImportieren")));
    }

    void importGruppenText()
    {
        gruppenimportDatei();
        Modul.Importdatei = m_d->ordner.datei(QStringLiteral("Import/Gruppen_Schuljahr_2026.txt"));
        frmImportGruppenText& f = Form<frmImportGruppenText>();
        f.chkFeldnamen->setChecked(true);
        f.cmdEinlesen->click();
        f.txtContainer->setText(LdapPfad(QStringLiteral("OU=Gruppen,") + m_wurzel));
        // The handler's column number is one higher than the index in Grid1, whose column 0 holds
        // the check boxes. "Gruppenname" is thus 2 here and item(0, 1) below, "Mitglieder" 5 and
        // item(0, 4). The field "verwaltet von", number 4, stays unassigned.
        f.Grid1_ZuweisungBeendet(2, QStringLiteral("Gruppenname"));
        f.Grid1->item(0, 1)->setText(QStringLiteral("Gruppenname"));
        f.Grid1_ZuweisungBeendet(3, QStringLiteral("Gruppentyp"));
        f.Grid1->item(0, 2)->setText(QStringLiteral("Gruppentyp"));
        f.Grid1_ZuweisungBeendet(5, QStringLiteral("Mitglieder"));
        f.Grid1->item(0, 4)->setText(QStringLiteral("Mitglieder"));
        // One row is switched off so that the picture shows both states. The row exists only after
        // cmdEinlesen has filled the grid.
        f.Grid1->item(9, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImportGruppenText")));
    }
};

QTEST_MAIN(TstBildschirmfotosGruppen)
#include "tst_bildschirmfotos_gruppen.moc"
