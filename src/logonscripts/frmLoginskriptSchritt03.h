#pragma once
// Step 3 of the logon-script wizard: network printers connected at every
// logon, always or under a condition, some of them made the default printer
// (section 2 of the script). Print servers are found by probing every
// computer of the domain for shared printers.

#include "logonscripts/druckerverbindungen.h"
#include "logonscripts/loginskriptschritt.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTreeWidget;

class frmLoginskriptSchritt03 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt03();

    // The rows of the list, in list order.
    QList<Druckerverbindung> Druckerverbindungen() const;
    // Builds section 2 from the list; false (with the message) when the rows
    // do not fit into the section.
    bool SkriptAufbauen();

    void chkJa_Click();
    void cmdSuchen_Click();
    void cmbServer_Click();
    void cmdAdd_Click();
    void cmdEntfernen_Click();
    void cmdAlleEntfernen_Click();
    void cmdDefault_Click();
    void cmdStandardWeg_Click();
    void cmdBedingt_Click();
    void cmdHilfeBedingung_Click();
    void cmdHilfeEntfernen_Click();
    void cmdHilfeStandard_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkJa;
    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* fraServer;
    QComboBox* cmbServer;
    QComboBox* cmbFreigabe;
    QPushButton* cmdSuchen;
    QGroupBox* fraHinzufuegen;
    QPushButton* cmdAdd;
    QGroupBox* fraEntfernen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdAlleEntfernen;
    QPushButton* cmdHilfeEntfernen;
    QGroupBox* fraStandard;
    QPushButton* cmdDefault;
    QPushButton* cmdStandardWeg;
    QPushButton* cmdHilfeStandard;
    QGroupBox* fraBedingung;
    QRadioButton* optGruppe;
    QRadioButton* optRechnername;
    QRadioButton* optOU;
    QPushButton* cmdBedingt;
    QPushButton* cmdHilfeBedingung;
    QLabel* lblListe;
    QTreeWidget* ListView1;

private:
    // The shared printers of the server into cmbFreigabe.
    void druckerLesen(const QString& server);
    QString m_gelesen; // the server whose printers cmbFreigabe lists
};
