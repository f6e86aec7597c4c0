#pragma once
// "Diskquota ändern": the same disk-quota entry (limit and warning level in
// MB) for every user of the bulk selection on one volume of the computer the
// program runs on. The entry of Domaene + "\" + login is created when the
// volume holds none yet, then set; a user counts as failed only when its
// entry could not be set, which a message reports.

#include "app/sammelfenster.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class frmSammel_Diskquota : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Diskquota();

    QGroupBox* Frame20;
    QCheckBox* chkDiskquota;
    QComboBox* Drive1; // the drives of this computer ("D:" or "D: [Daten]")
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QPushButton* cmdDiskquota; // the quota defaults window
    QLabel* Label14;

    void chkDiskquota_Click();
    void cmdDiskquota_Click();
    void cmdStart_Click() override;

protected:
    bool pruefen() override;
    void userAendern(SammelUser& u) override;

private:
    // Values of the run, formed once the checks passed.
    QString m_wurzel;
    double m_limit = 0;
    double m_warnung = 0;
};
