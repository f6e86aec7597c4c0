// The page "&Workstations" of the import settings window: the two opposite
// switches and the list of workstations the imported users may log on at.
#include "import/frmImport.h"

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void frmImport::workstationsVerbinden()
{
    connect(chkAlleWorkstations, &QCheckBox::clicked, this, &frmImport::chkAlleWorkstations_Click);
    connect(chkNurDieseWorkstations, &QCheckBox::clicked, this, &frmImport::chkNurDieseWorkstations_Click);
    connect(cmdHinzufuegen, &QPushButton::clicked, this, &frmImport::cmdHinzufuegen_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmImport::cmdEntfernen_Click);
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, &frmImport::cmdMehrfachauswahl_Click);
}

// The list controls follow chkAlleWorkstations (AktivierungAnpassen).
void frmImport::chkAlleWorkstations_Click()
{
    const bool alle = chkAlleWorkstations->isChecked();
    chkNurDieseWorkstations->setChecked(!alle);
    AktivierungAnpassen();
    if (!alle)
        txtWorkstation->setFocus();
}

void frmImport::chkNurDieseWorkstations_Click()
{
    const bool nur = chkNurDieseWorkstations->isChecked();
    chkAlleWorkstations->setChecked(!nur);
    AktivierungAnpassen();
    if (nur)
        txtWorkstation->setFocus();
}

void frmImport::cmdHinzufuegen_Click()
{
    if (txtWorkstation->text().trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst Namen der Arbeitsstation eingeben!"), MB::Information,
                QStringLiteral("Fehler"));
        txtWorkstation->setFocus();
        return;
    }
    // As typed, blanks included; a name already listed is added again.
    lstWorkstations->addItem(txtWorkstation->text());
}

void frmImport::cmdEntfernen_Click()
{
    if (lstWorkstations->count() == 0) {
        Meldung(QStringLiteral("Keine Workstations in Liste!"));
        return;
    }
    QList<int> markiert;
    for (int i = 0; i < lstWorkstations->count(); ++i)
        if (lstWorkstations->item(i)->isSelected())
            markiert << i;
    if (markiert.isEmpty()) {
        Meldung(QStringLiteral("Bitte erst die zu entfernenden Workstations mit der Maus in der Liste markieren!"));
        return;
    }
    // Every marked entry goes, from the bottom up so the positions stay valid.
    for (auto i = markiert.crbegin(); i != markiert.crend(); ++i)
        delete lstWorkstations->takeItem(*i);
}

void frmImport::cmdMehrfachauswahl_Click()
{
    Modul.AufrufendesFormular = QStringLiteral("frmImport");
    FensterZeigen(QStringLiteral("frmComputerAuswahl"));
}
