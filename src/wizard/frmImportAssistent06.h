#pragma once
// Step 6 of the import wizard: the disk quota of the imported users. Every
// loading shows the same defaults; nothing is read from the configuration.

#include "wizard/assistentenschritt.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmImportAssistent06 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent06();

    void chkDiskquota_Click();
    void cmdDiskquota_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    // The drives of the import settings' drive list.
    QComboBox* Drive1;
    QPushButton* cmdDiskquota;
};
