#pragma once
// The disk-quota entry of one account on one volume of the computer the
// program runs on: space used, space left and a state mark; sets the limit
// and warning level, or no limit. Never adds an entry.

#include "app/fenster.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmQuotaUserSettings : public Fenster {
    Q_OBJECT
public:
    frmQuotaUserSettings();

    // Fills the window for the account on the volume ("c:\") and shows it modeless.
    void fuellen(const QString& wurzel, const QString& anmeldename);

    void optDiskUsage_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblLaufwerk;
    QLabel* lblUser;
    QLabel* lblQuotaUsed;
    QLabel* lblQuotaRemaining;
    // 0: no limit; 1: limit in txtLimitDiskSpace.
    std::array<QRadioButton*, 2> optDiskUsage{};
    QLineEdit* txtLimitDiskSpace;
    QLineEdit* txtWarningLevel;
    QLabel* picGruen;
    QLabel* picGelb;
    QLabel* picRot;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
