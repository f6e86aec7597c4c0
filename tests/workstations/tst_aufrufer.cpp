// The windows that waited for the computer chooser and the server picker:
// their buttons come alive once the windows are entered, and what the
// administrator takes over lands in their own list or field.
#include "rechnertest.h"

#include "core/einstellungen.h"
#include "groups/frmGruppenExportieren.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "users/usereditor_schule.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/frmImportAssistent05.h"
#include "wizard/wizard.h"
#include "workstations/workstations.h"

#include <QCheckBox>
#include <QDir>
#include <QTest>

#include <memory>

using namespace editortest;

namespace {

// The container in which the tests create their computers; the chooser finds them there.
const QString kComputers = QStringLiteral("CN=Computers,DC=schule,DC=local");

// In the chooser opened by the caller's button: the names chosen, then "Fertig - Weiter ".
void waehlenUndFertig(const QStringList& namen)
{
    // The caller's button has opened the chooser under its registered name, so the helper needs no
    // pointer from the test.
    auto* a =
        qobject_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
    QVERIFY(a && a->isVisible());
    Markieren(a->lstGefunden, namen);
    a->cmdUebernehmen1->click();
    a->cmdFertig->click();
    // After "Fertig" the chooser must be gone from the register, not merely hidden, so that the
    // next opening loads it afresh.
    QVERIFY(!FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
}

// In the picker opened by the caller's button: the row chosen, then "Auswahl übernehmen".
void serverUebernehmen(const QString& erwartet)
{
    // The registered name is spelled with "ä", the class with "ae"; a search under the class name
    // would find nothing.
    auto* p =
        qobject_cast<frmRechnerAuswaehlen*>(FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
    QVERIFY(p && p->isVisible());
    // A fresh domain offers exactly one server, so row 0 is the expected one.
    QCOMPARE(Eintraege(p->List1), QStringList{erwartet});
    p->List1->item(0)->setSelected(true);
    p->cmdUebernehmen->click();
    QVERIFY(!FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
}

} // namespace

// The tests all take the same way: open the calling window, check that its button is enabled,
// click it, check the caller's name in Modul.AufrufendesFormular, operate the dialog through one
// of the two helpers and read the caller's list or field. That shared name tells the dialog where
// its result belongs, so a wrong one would send the names to another window.
class TstAufrufer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void cleanup() { FensterRegister::alleEntladen(); }

    void importeinstellungen()
    {
        TestDomaene d;
        Modul.Domaene = QStringLiteral("SCHULE");
        // Points the secrets file into the test's own folder, so nothing the import window stores
        // there touches a file outside it.
        GeheimnisDateiSetzen(d.ordner.datei(QStringLiteral("geheim/g.ini")));
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        // Modul is shared by the whole program; settings left by another test would otherwise
        // preset the window.
        for (QString& k : Modul.Konfiguration)
            k.clear();
        ImportFensterEintragen();
        RechnerAnlegen(kComputers, {"PC-R102", "PC-R101"});
        frmImport& f = Form<frmImport>();
        f.zeigen();
        // A click toggles the box and runs its handler, so it is clicked only when ticked. With
        // "all workstations" ticked there would be no use for a list of single ones.
        if (f.chkAlleWorkstations->isChecked())
            f.chkAlleWorkstations->click();
        QVERIFY(f.cmdMehrfachauswahl->isEnabled());
        f.lstWorkstations->addItem(QStringLiteral("PC-R101"));
        f.cmdMehrfachauswahl->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImport"));
        waehlenUndFertig({"PC-R101", "PC-R102"});
        // The names are appended without a check for duplicates: PC-R101 was there before and
        // comes a second time. The new names arrive in the chooser's order, R101 before R102,
        // although they were created the other way round.
        QCOMPARE(Eintraege(f.lstWorkstations), QStringList({"PC-R101", "PC-R101", "PC-R102"}));
        // Closes the windows while the test's folder and the secrets path set above are still in
        // force.
        FensterRegister::alleEntladen();
        GeheimnisDateiSetzen(QString());
    }

    void assistentSchritt5()
    {
        TestDomaene d;
        Modul.Domaene = QStringLiteral("SCHULE");
        for (QString& k : Modul.Konfiguration)
            k.clear();
        RechnerAnlegen(kComputers, {"PC-R201"});
        frmImportAssistent05& s5 = Form<frmImportAssistent05>();
        s5.show();
        // Here the box has the opposite sense to the one in frmImport: it must be ticked for the
        // list to apply.
        if (!s5.chkNurDieseWorkstations->isChecked())
            s5.chkNurDieseWorkstations->click();
        QVERIFY(s5.cmdMehrfachauswahl->isEnabled());
        s5.lstWorkstations->addItem(QStringLiteral("PC-R101"));
        s5.cmdMehrfachauswahl->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent05"));
        waehlenUndFertig({"PC-R201"});
        // The wizard appends too: the name entered before stays in front of the chosen one.
        QCOMPARE(Eintraege(s5.lstWorkstations), QStringList({"PC-R101", "PC-R201"}));
    }

    void usereditor()
    {
        Schule s;
        RechnerAnlegen(kComputers, {"EDV-01", "edv-02"});
        frmUserEditieren* f = s.editor();
        f->SeiteWaehlen(frmUserEditieren::SeiteWorkstations);
        f->chkNurDieseWorkstations->click();
        QVERIFY(f->cmdMehrfachauswahl->isEnabled());
        // Enters a name by hand through the editor's own button, so that the list is not empty
        // when the chooser delivers.
        f->txtWorkstation->setText(QStringLiteral("edv-02"));
        f->cmdHinzufuegen->click();
        f->cmdMehrfachauswahl->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmUserEditieren"));
        waehlenUndFertig({"EDV-01", "edv-02"});
        // The name typed by hand stays first, then both chosen names follow in an order that
        // ignores case. edv-02 therefore appears twice.
        QCOMPARE(Eintraege(f->lstWorkstations), QStringList({"edv-02", "EDV-01", "edv-02"}));
    }

    void assistentSchritt1()
    {
        TestDomaene d;
        Modul.Domaene = QStringLiteral("SCHULE");
        for (QString& k : Modul.Konfiguration)
            k.clear();
        frmImportAssistent01& s1 = Form<frmImportAssistent01>();
        s1.show();
        // The field holds the domain's name when the search starts, and the chosen server's name
        // replaces it.
        s1.txtRechner->setText(QStringLiteral("SCHULE"));
        QVERIFY(s1.cmdSuchen->isEnabled());
        s1.cmdSuchen->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent01"));
        serverUebernehmen(QStringLiteral("DC01"));
        QCOMPARE(s1.txtRechner->text(), QStringLiteral("DC01"));
        // Neither the search nor the picker may leave a wait cursor behind.
        QVERIFY(!QApplication::overrideCursor());
    }

    void gruppenexport()
    {
        TestDomaene d;
        Modul.Domaene = QStringLiteral("SCHULE");
        frmGruppenExportieren& g = Form<frmGruppenExportieren>();
        g.show();
        QVERIFY(g.Command10->isEnabled());
        // This button opens the server picker, here without any name entered by the test
        // beforehand.
        g.Command10->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmGruppenExportieren"));
        serverUebernehmen(QStringLiteral("DC01"));
        QCOMPARE(g.txtRechner->text(), QStringLiteral("DC01"));
    }
};

QTEST_MAIN(TstAufrufer)
#include "tst_aufrufer.moc"
