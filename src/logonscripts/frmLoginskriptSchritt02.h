#pragma once
// Step 2 of the logon-script wizard: network drives mapped at every logon,
// always or under a condition (section 1 of the script). The file servers
// are found in the directory's sites and their shares listed.

#include "logonscripts/loginskriptschritt.h"
#include "logonscripts/netzlaufwerke.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTreeWidget;

class frmLoginskriptSchritt02 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt02();

    // The rows of the list, in list order.
    QList<Netzlaufwerk> Netzlaufwerke() const;
    // Builds section 1 from the list; false (with the message) when the rows
    // do not fit into the section.
    bool SkriptAufbauen();

    void chkJa_Click();
    void cmdSuchen_Click();
    void cmbServer_Click();
    void cmdAdd_Click();
    void cmdEntfernen_Click();
    void cmdAlleEntfernen_Click();
    void cmdBedingt_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkJa;
    QLabel* Label1;
    QGroupBox* Frame4;
    QComboBox* cmbDrive;
    QComboBox* cmbServer;
    QComboBox* cmbFreigabe;
    QPushButton* cmdSuchen;
    QCheckBox* chkVersteckt;
    QPushButton* cmdAdd;
    QGroupBox* Frame3;
    QPushButton* cmdEntfernen;
    QPushButton* cmdAlleEntfernen;
    QCheckBox* chkMappingLoeschen;
    QGroupBox* Frame6;
    QRadioButton* optRechnername;
    QRadioButton* optGruppe;
    QRadioButton* optOU;
    QPushButton* cmdBedingt;
    QPushButton* cmdHilfeBedingung;
    QLabel* lblListe;
    QTreeWidget* ListView1;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void beimEntladen() override;

private:
    // The shares of the server into cmbFreigabe (hidden ones by chkVersteckt).
    void freigabenLesen(const QString& server);
    // The drive list from the letters no row uses, the chosen one kept.
    void laufwerkeNeu();
    QString m_gelesen; // the server whose shares cmbFreigabe lists
    bool m_imServerwechsel = false;
};
