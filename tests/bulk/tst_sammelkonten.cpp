// The account windows of the bulk changes on the embedded domain: account
// options and expiry, departments, logon script and logon workstations,
// each with a user deleted after choosing; the workstation list's own
// handling and the pickers the windows open.
#include "hlp_kontenlaeufe.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "logonscripts/logonscripts.h"
#include "support/testdomaene.h"
#include "workstations/frmComputerAuswahl.h"
#include "workstations/frmRechnerAuswaehlen.h"
#include "workstations/workstations.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace bulktest;

// Runs the account windows against an embedded domain that is rebuilt for every test. The shared
// checks come from bulktest and get a Schule made by schule(); the Samba test class calls the same
// helpers, so a change to them affects both. The longer tests here cover what is only checked on
// the embedded domain: window names, the workstation list and the pickers. Messages are collected
// in m_d->meldungen, where answers are queued before a click and the shown texts fetched after it.
class TstSammelKonten : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QStringList m_aufraeumen;
    // Not reset between tests, so numbers go on rising for the life of the test object; the first
    // school is number 1.
    int m_nummer = 0;

    // The counter is raised in a statement of its own, before the constructor call reads it again.
    // Inside one argument list the order of evaluation would not be fixed, and the OU and the
    // number could differ. The first call gives OU Schule1 and the number 1.
    Schule schule()
    {
        const QString basis =
            baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule") + QString::number(++m_nummer));
        return Schule(m_d->meldungen, basis, QString::number(m_nummer), m_aufraeumen);
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
        WorkstationsFensterEintragen();
        LogonscriptsFensterEintragen();
    }
    void init()
    {
        // The domain comes first, because AdsSystemInformation is asked for its short name right
        // after.
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = AdsSystemInformation().DomainShortName;
    }
    void cleanup()
    {
        // Open windows go before the domain they were working on.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void konten()
    {
        Schule s = schule();
        kontenTabelle(s);
    }
    // The trailing underscore is needed: a slot called abteilung would hide the bulktest function
    // of that name inside the class, and the call below would no longer find it. The same holds
    // for loginskript_ and workstations_.
    void abteilung_()
    {
        Schule s = schule();
        abteilung(s);
    }
    void loginskript_()
    {
        Schule s = schule();
        loginskript(s);
    }
    void workstations_()
    {
        Schule s = schule();
        workstations(s);
    }
    void mitGeloeschtemUser()
    {
        // Passes a way to make schools instead of one school, so each call yields a new OU with a
        // new number.
        alleMitGeloeschtem([this] { return schule(); });
    }

    // The window's names and headings; the menu keys open them.
    void fensterUndNamen_data()
    {
        // Column names and types must match the QFETCH lines in fensterUndNamen(), which Qt Test
        // runs once per row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("ueberschrift");
        QTest::newRow("Konten") << "frmSammel_Konten"
                                << "Konten ändern"
                                << "Sammeländerung Konto-Optionen";
        QTest::newRow("employeeID") << "frmSammel_employeeID"
                                    << "Konten ändern"
                                    << "Sammeländerung employee-ID";
        QTest::newRow("Abteilung") << "frmSammel_Abteilung"
                                   << "Konten ändern"
                                   << "Sammeländerung Abteilung (=Klassen-OU) setzen";
        QTest::newRow("Loginskript") << "frmSammel_Loginskript"
                                     << "Loginskript ändern"
                                     << "Sammeländerung Loginskript";
        QTest::newRow("Workstations") << "frmSammel_Workstations"
                                      << ""
                                      << "Sammeländerung erlaubte Workstations";
    }
    void fensterUndNamen()
    {
        QFETCH(QString, name);
        QFETCH(QString, titel);
        QFETCH(QString, ueberschrift);
        // The cast gives null for a missing window as well as for one that is not a SammelFenster,
        // so the check must come before any access.
        auto* f = qobject_cast<SammelFenster*>(FensterHolen(name));
        QVERIFY(f);
        QCOMPARE(f->objectName(), name);
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(f->sevLabel2->text(), ueberschrift);
    }

    // The list of workstations: duplicates by exact case, blanks kept,
    // marked entries removed, the pair of boxes, a fresh window after
    // reopening and an empty list refused.
    void workstationliste()
    {
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Workstations>(s.drei());
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.chkNurDieseWorkstations->isChecked());
        // The element type is spelled out because the pointers have different widget types, from
        // which no common list type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.lstWorkstations, f.txtWorkstation, f.cmdHinzufuegen, f.cmdEntfernen, f.cmdMehrfachauswahl})
            QVERIFY(!w->isEnabled());

        // Queued beforehand, since the message is raised while the click is still being handled.
        m_d->meldungen.antworten = {MB::AntwortOK};
        f.chkNurDieseWorkstations->click();
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{QStringLiteral("0||Bitte erfassen die Namen der gewünschten Workstations")});
        QVERIFY(!f.chkAlleWorkstations->isChecked());
        QVERIFY(f.lstWorkstations->isEnabled());
        // Compared with the registration of frmComputerAuswahl, so the button is expected to be on
        // exactly when its picker can be opened.
        QVERIFY(f.cmdMehrfachauswahl->isEnabled() == FensterartBekannt(QStringLiteral("frmComputerAuswahl")));

        const auto hinzu = [&f](const QString& n) {
            f.txtWorkstation->setText(n);
            f.cmdHinzufuegen->click();
        };
        // Of the five entries three stay: the second PC01 is refused with a message, pc01 counts
        // as different, PC05 keeps its blanks, and the entry of blanks alone is dropped silently
        // and stays in the box. The messages are fetched after the duplicate, so the empty check
        // further down covers the three later entries.
        hinzu(QStringLiteral("PC01"));
        hinzu(QStringLiteral("PC01"));
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{QStringLiteral(
                     "64|Bereits vorhanden:PC01|Workstation wurde bereits in Liste aufgenommen!")});
        hinzu(QStringLiteral("pc01"));
        hinzu(QStringLiteral("  PC05  "));
        hinzu(QStringLiteral("   "));
        QCOMPARE(auswahltest::texte(f.lstWorkstations), (QStringList{"PC01", "pc01", "  PC05  "}));
        QCOMPARE(f.txtWorkstation->text(), QStringLiteral("   "));
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());

        // Rows 0 and 2 are marked with an unmarked one between them, so removal has to cope with
        // rows moving up: once row 0 is gone, the old row 2 is row 1. Only pc01 may remain.
        f.lstWorkstations->item(0)->setSelected(true);
        f.lstWorkstations->item(2)->setSelected(true);
        f.cmdEntfernen->click();
        QCOMPARE(auswahltest::texte(f.lstWorkstations), QStringList{QStringLiteral("pc01")});
        f.lstWorkstations->item(0)->setSelected(true);
        f.cmdEntfernen->click();

        // Only these workstations with none listed: refused, nothing written.
        AdsObjekt k = winnt(s.lAnna);
        // Writes a known value first; finding ALT01 still there after the refused start shows that
        // nothing was overwritten.
        k.setLoginWorkstations({QStringLiteral("ALT01")});
        QVERIFY(k.SetInfo());
        f.cmdStart->click();
        const QStringList gezeigt = m_d->meldungen.abholen();
        // The count is checked first, because gezeigt[0] must not be read from an empty list.
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt[0].startsWith(QStringLiteral("48|")), qPrintable(gezeigt[0]));
        QVERIFY(!f.letzterLauf().gelaufen);
        QCOMPARE(arbeitsplaetze(s.anna), QStringLiteral("ALT01"));

        // Unticking the second box ticks the first again.
        f.chkNurDieseWorkstations->click();
        QVERIFY(f.chkAlleWorkstations->isChecked());
        QVERIFY(!f.txtWorkstation->isEnabled());
        // Here the second box becomes ticked by way of the first, and unlike the direct click at
        // the start this must raise no message.
        f.chkAlleWorkstations->click();
        QVERIFY(f.chkNurDieseWorkstations->isChecked());
        QVERIFY(f.txtWorkstation->isEnabled());
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());

        // Puts an entry in the list before cancelling, so the empty list afterwards proves that
        // nothing was carried over. The checks use neu, as the window behind f is no longer
        // loaded.
        hinzu(QStringLiteral("PC09"));
        f.cmdCancel->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmSammel_Workstations")));
        auto& neu = Form<frmSammel_Workstations>();
        QVERIFY(neu.chkAlleWorkstations->isChecked());
        QCOMPARE(neu.lstWorkstations->count(), 0);
    }

    // The computer picker fills the list of workstations in its order; the
    // server picker the domain field; the wizard's first step opens.
    void picker()
    {
        Schule s = schule();
        const QString geraete = baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Geraete"));
        // The account name ends in $, the CN does not; the picker is expected to list R107-PC01
        // without it.
        baumtest::anlegen(geraete, "computer", QStringLiteral("CN=R107-PC01"), QStringLiteral("R107-PC01$"));
        baumtest::anlegen(geraete, "computer", QStringLiteral("CN=R107-PC02"), QStringLiteral("R107-PC02$"));
        auto& w = oeffnen<frmSammel_Workstations>(s.drei());
        m_d->meldungen.antworten = {MB::AntwortOK};
        w.chkNurDieseWorkstations->click();
        // An entry made by hand before the picker opens. Afterwards the list must equal the
        // picker's choice exactly, so ALT may not simply remain in front of the picked names.
        w.txtWorkstation->setText(QStringLiteral("ALT"));
        w.cmdHinzufuegen->click();
        QVERIFY(w.cmdMehrfachauswahl->isEnabled());
        w.cmdMehrfachauswahl->click();
        // This shared field names the window that opened the picker; the server picker further
        // down sets it anew.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Workstations"));
        auto* c =
            qobject_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
        QVERIFY(c);
        QVERIFY(c->isVisible());
        c->cmdUebernehmenAlle_Click();
        // Read before cmdFertig_Click, after which the picker is not touched again. Only the two
        // created computers are required, so others in the domain do no harm.
        const QStringList gewaehlt = auswahltest::texte(c->lstExport);
        QVERIFY(gewaehlt.contains(QStringLiteral("R107-PC01")) &&
                gewaehlt.contains(QStringLiteral("R107-PC02")));
        c->cmdFertig_Click();
        QCOMPARE(auswahltest::texte(w.lstWorkstations), gewaehlt);

        auto& l = oeffnen<frmSammel_Loginskript>(s.drei());
        QVERIFY(l.cmdSuchen->isEnabled());
        // Emptied so that the text found later can only have come from the picker.
        l.txtRechner->clear();
        l.cmdSuchen->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Loginskript"));
        // The window is registered under a name with an umlaut, while its class is spelled with
        // ae; a search by the class spelling would be a different key.
        auto* r = qobject_cast<frmRechnerAuswaehlen*>(
            FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
        QVERIFY(r);
        QVERIFY(r->List1->count() > 0);
        r->List1->setCurrentRow(0);
        // The name is taken before the picker is confirmed and must not be empty, otherwise an
        // untouched, cleared field would pass the comparison.
        const QString server = r->List1->item(0)->text();
        r->cmdUebernehmen_Click();
        QVERIFY(!server.isEmpty());
        QCOMPARE(l.txtRechner->text(), server);
        QVERIFY(l.cmdImportassistent->isEnabled());
        l.cmdImportassistent->click();
        QVERIFY(FormGeladen(QStringLiteral("frmLoginskriptSchritt01")));
    }
};

QTEST_MAIN(TstSammelKonten)
#include "tst_sammelkonten.moc"
