#pragma once
// Step 4 of the import wizard: the domain groups every imported user joins.

#include "wizard/assistentenschritt.h"

class QListWidget;

class frmImportAssistent04 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent04();

    void cmdAktualisieren_Click();
    void cmdGruppenEinzeln_Click();
    void cmdGruppenAlle_Click();
    void cmdGruppenWeg1_Click();
    void cmdGruppenAlleWeg_Click();
    void cmdWeiter_Click() override;

    QListWidget* lstGruppen;
    QListWidget* lstExportGruppen;
    QLabel* lblAnzahlGruppen;
    QPushButton* cmdGruppenEinzeln;
    QPushButton* cmdGruppenAlle;
    QPushButton* cmdGruppenWeg1;
    QPushButton* cmdGruppenAlleWeg;
    QPushButton* cmdAktualisieren;

private:
    // Both lists emptied, lstGruppen filled with the groups of Domaene.
    void gruppenLesen();
    void anzahlAnzeigen();
};
