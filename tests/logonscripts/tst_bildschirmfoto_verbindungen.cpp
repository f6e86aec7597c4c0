// Pictures of the wizard's drive and printer steps and of one condition
// dialog of each family, with a school's servers and rows under conditions.
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_verbindungen
#include "hlp_schritte.h"

#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt02.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/listenbilder.h"
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Stages the drive step and the printer step with ready-made list rows, takes a picture of each,
// then opens a condition dialog from the marked row and pictures that too. The rows are written
// straight into the list instead of through the Add button, so the tests themselves also take the
// used drives, shares and printers out of the combo boxes. The marked row, the kind of condition
// and the dialog name looked up afterwards have to match.
void zeile(QTreeWidget* liste, bool drucker, const QString& a, const QString& b, const QString& bedingung)
{
    // Passing the list as parent appends the row at the end and makes the list its owner.
    auto* e = new QTreeWidgetItem(liste);
    e->setText(0, a);
    e->setText(1, b);
    e->setText(2, bedingung);
    // A condition outranks the default mark: R12-Laser is both conditional and Standard and gets
    // picture 3, Kopierer-Foyer is only Standard and gets 2, and drive H: gets 1. Drives can never
    // get 2.
    e->setIcon(0, Listenbild(!bedingung.isEmpty() ? 3 : drucker && !b.isEmpty() ? 2 : 1, drucker));
}

} // namespace

class TstBildschirmfotoVerbindungen : public QObject {
    Q_OBJECT

    std::unique_ptr<SchrittSchule> s;

private slots:
    void init() { s = std::make_unique<SchrittSchule>(); }
    void cleanup() { s.reset(); }

    void laufwerke()
    {
        // The share is created before the step opens and is the one left selected in the combo box
        // further down.
        s->freigabe(QStringLiteral("FS01"), QStringLiteral("Software"));
        // The Yes is laid down before the form is opened, so a question has its answer waiting.
        s->meldungen.antworten = {MB::AntwortYes};
        auto& f = Form<frmLoginskriptSchritt02>();
        f.chkVersteckt->setChecked(false);
        Waehlen(f.cmbServer, QStringLiteral("FS01"));
        const QString fs = QStringLiteral("\\\\FS01\\");
        zeile(f.ListView1, false, "H:", fs + "Daten", {});
        zeile(f.ListView1, false, "T:", fs + "Tausch", {});
        zeile(f.ListView1, false, "L:", fs + "Lehrer", "Gruppe = LEHRER");
        zeile(f.ListView1, false, "P:", fs + "Programme$", QStringLiteral("Rechnername enthält = R12-"));
        zeile(f.ListView1, false, "K:", fs + "Klassen", "OU = LDAP://OU=5A,OU=SCHUELER,DC=SCHULE,DC=LOCAL");
        // Drives that already stand in the list should not be offered again. A text that is not
        // found gives index -1, which removeItem ignores.
        for (const char* l : {"H:", "T:", "L:", "P:", "K:"})
            f.cmbDrive->removeItem(f.cmbDrive->findText(QString::fromLatin1(l)));
        f.cmbDrive->setCurrentIndex(f.cmbDrive->findText(QStringLiteral("S:")));
        for (const char* n : {"Daten", "Tausch", "Programme$", "Klassen"})
            f.cmbFreigabe->removeItem(f.cmbFreigabe->findText(QString::fromLatin1(n)));
        f.cmbFreigabe->setCurrentIndex(f.cmbFreigabe->findText(QStringLiteral("Software")));
        f.setWindowTitle(QStringLiteral("Assistent Loginskript"));
        lvAutosize(f.ListView1);
        // Row 4 is K:, the one with an OU condition, which fits the OU choice made next.
        ZeilenMarkieren(f.ListView1, {4});
        f.optOU->setChecked(true);
        Aufnehmen(f);

        f.cmdBedingt->click();
        // The dialog is looked up by a name made of the step's subject and the kind of condition.
        // If it is missing, the cast gives null and QVERIFY ends the test before d is used.
        auto* d = qobject_cast<frmLoginskriptBedingung*>(
            FensterRegister::finden(QStringLiteral("frmLoginskriptBedingung_Freigabe_OU")));
        QVERIFY(d);
        d->txtEingabe->setText(QStringLiteral("LDAP://OU=5a,OU=Schueler,DC=schule,DC=local"));
        Aufnehmen(*d);
        // The class shared by all six condition dialogs, pictured as the first of them.
        Aufnehmen(*d, QStringLiteral("frmLoginskriptBedingung"));
    }

    void drucker()
    {
        // The printers must exist on FS01 before the server is chosen below. Plotter-Kunst gets no
        // list row, so it is not taken out of the combo box later.
        for (const char* n : {"R14-Laser", "LZ-Laser", "Kopierer-Foyer", "Plotter-Kunst"})
            QVERIFY(
                s->fs->druckerAnlegen(QStringLiteral("FS01"), QString::fromLatin1(n), QString::fromLatin1(n))
                    .ok());
        auto& f = Form<frmLoginskriptSchritt03>();
        f.resize(1000, 620);
        // No search runs here, so the server has to be entered by hand before it can be chosen.
        f.cmbServer->addItem(QStringLiteral("FS01"));
        Waehlen(f.cmbServer, QStringLiteral("FS01"));
        const QString fs = QStringLiteral("\\\\FS01\\");
        zeile(f.ListView1, true, fs + "R12-Laser", "Standard", QStringLiteral("Rechnername enthält = R12-"));
        zeile(f.ListView1, true, fs + "R14-Laser", "Standard", QStringLiteral("Rechnername enthält = R14-"));
        zeile(f.ListView1, true, fs + "Farblaser", {}, "Gruppe = LEHRER");
        zeile(f.ListView1, true, fs + "LZ-Laser", {},
              "OU = LDAP://OU=LEHRERZIMMER,OU=RECHNER,DC=SCHULE,DC=LOCAL");
        zeile(f.ListView1, true, fs + "Kopierer-Foyer", "Standard", {});
        for (const char* n : {"R12-Laser", "R14-Laser", "Farblaser", "LZ-Laser", "Kopierer-Foyer"})
            f.cmbFreigabe->removeItem(f.cmbFreigabe->findText(QString::fromLatin1(n)));
        f.setWindowTitle(QStringLiteral("Assistent Loginskript"));
        lvAutosize(f.ListView1);
        // Row 0 is R12-Laser with its computer name condition. No radio button is set here, so the
        // dialog looked up below depends on the choice the step opens with.
        ZeilenMarkieren(f.ListView1, {0});
        Aufnehmen(f);

        f.cmdBedingt->click();
        auto* d = qobject_cast<frmLoginskriptBedingung*>(
            FensterRegister::finden(QStringLiteral("frmLoginskriptBedingung_Drucker_Rechnername")));
        QVERIFY(d);
        d->txtEingabe->setText(QStringLiteral("R12-"));
        Aufnehmen(*d);
    }

private:
    // Call it after the last row is added, since the widths follow the contents present at that
    // moment.
    static void lvAutosize(QTreeWidget* liste)
    {
        for (int i = 0; i < liste->columnCount(); ++i)
            liste->resizeColumnToContents(i);
    }
};

QTEST_MAIN(TstBildschirmfotoVerbindungen)
#include "tst_bildschirmfoto_verbindungen.moc"
