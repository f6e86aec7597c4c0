#pragma once
// The disk-quota defaults of one volume of one server: the servers of the
// directory's sites, the NTFS disks of the chosen one, the volume's state,
// default limit, default warning level and event logging; writes new defaults
// and opens the list of the volume's quota entries. Opened modeless by every
// window that offers disk quotas; nothing is passed in or out.

#include "app/fenster.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmQuota : public Fenster {
    Q_OBJECT
public:
    frmQuota();

    // Fills cmbLaufwerke with the computer's NTFS fixed disks and selects the first.
    void LaufwerkeAktualisieren(const QString& rechner);
    // Reads the quota settings of the drive ("C:") on the computer into the window.
    void QuotaEinstellungenHolen(const QString& rechner, const QString& laufwerk);

    void cmbRechner_Click();
    void cmbLaufwerke_Click();
    void optBeschraenken_Click();
    void cmdSetNewDefaults_Click();
    void cmdQuotEntries_Click();
    void cmdZurueck_Click();
    // Moves the shared wait window's bar on: 0 after 100, else 10 further.
    void Timer1_Timer();

    QComboBox* cmbRechner;
    QComboBox* cmbLaufwerke;
    QLabel* lblComputer;
    QLabel* lblDrive;
    QLabel* lblStatus;
    QLabel* picGruen;
    QLabel* picGelb;
    QLabel* picRot;
    QCheckBox* chkAktivieren;
    QCheckBox* chkVerweigern;
    QRadioButton* optBeschraenkenNein;
    QRadioButton* optBeschraenken;
    QLineEdit* txtQuotaLimit;
    QLineEdit* txtQuotaThreshold;
    QCheckBox* chkLogQuotaLimits;
    QCheckBox* chkLogQuotaThreshold;
    QPushButton* cmdSetNewDefaults;
    QPushButton* cmdQuotEntries;
    QPushButton* cmdZurueck;
    QTimer* Timer1;

protected:
    void beimEntladen() override;

private:
    void fehlerMelden(qint64 nummer, const QString& text);
    void bildZeigen(QLabel* bild);

    // Set once the server list is built: selections made before it do not
    // rebuild the drive list.
    bool m_geladen = false;
};
