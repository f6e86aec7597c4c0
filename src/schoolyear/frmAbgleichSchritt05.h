#pragma once
// Step 5 of the comparison wizard: the settings with which the comparison
// creates the pupils of the file who have no account yet: login names, groups,
// disk quota, passwords and account options, logon hours, workstations and
// the Office 365 attributes. The planner and the creation of new pupils read
// the controls; the forward button turns the login-name choice into the
// program's values and opens the planner.

#include "app/gruppenauswahl.h"
#include "schoolyear/abgleichschritt.h"

#include <array>

class Anmeldezeitenraster;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

class frmAbgleichSchritt05 : public Abgleichschritt, public Gruppenauswahl {
    Q_OBJECT
public:
    frmAbgleichSchritt05();

    // The logon-hours grid's two members, run on this window's grid.
    void PullUserLogonHourRestriction(const QString& domaene, const QString& user);
    void LoginzeitenBeschraenken(bool& ja);

    void cmdWeiter2_Click();
    void cmdZurueck2_Click();
    void cmdHilfe_Click();
    void cmdAktualisieren_Click();
    void chkDiskquota_Click();
    void cmdDiskquota_Click();
    void chkPasswort_Click();
    void optFest_Click();
    void optAm_Click();
    void optNie_Click();
    void chkAlleWorkstations_Click();
    void chkNurDieseWorkstations_Click();
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();
    void chkOffice365_aktivieren_Click();

    // The key of the fixed password in the user's secret store.
    static QString PasswortSchluessel();

    QTabWidget* sevTabStrip1;
    QLabel* lblNeueUser;

    // "&Loginname": opt[1] to opt[12] are opt1 to opt12 (opt[0] unused).
    std::array<QRadioButton*, 13> opt{};
    QLineEdit* txtIndividuell;
    QCheckBox* chkSonderzeichen;
    QCheckBox* chkLeerzeichen;
    QCheckBox* chkUmlaute;
    QCheckBox* chk20Zeichen;
    QCheckBox* chkDubletten;
    QPushButton* cmdHilfe;

    // "&Diskquota".
    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QComboBox* Drive1;
    QPushButton* cmdDiskquota;

    // "&Passwort".
    QCheckBox* chkPasswort;
    QRadioButton* optAlpha;
    QRadioButton* optBuchstaben;
    QRadioButton* optZahlen;
    QRadioButton* optKomplex;
    QRadioButton* optGeburtsdatum;
    QRadioButton* optFest;
    QLineEdit* txtZeichen;
    QLineEdit* txtSonderzeichen;
    QLineEdit* txtPasswort; // a password field: never in the window-state file
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;
    QCheckBox* chkKontoDeaktiviert;
    QCheckBox* chkPW_naechstesLogin;
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_laeuftnieab;

    // "&Anmeldezeiten".
    Anmeldezeitenraster* Anmeldezeiten;
    QCheckBox* chkLoginzeiten;
    QLineEdit* txtMusteruser;

    // "&Workstations".
    QCheckBox* chkAlleWorkstations;
    QCheckBox* chkNurDieseWorkstations;
    QListWidget* lstWorkstations;
    QLabel* lblWS;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // objectName "cmdHinzufügen"
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;

    // "Office 365": the switch and five pairs of a box and its pattern.
    QCheckBox* chkOffice365_aktivieren;
    std::array<QCheckBox*, 5> chkOffice{};
    std::array<QLineEdit*, 5> txtOffice{};
    std::array<QPushButton*, 5> cmdOffice{};

    QPushButton* cmdZurueck2;
    QPushButton* cmdWeiter2;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "<n> neue User" from the planned records, at every showing.
    void neueUserZaehlen();
    QWidget* seiteLoginname();
    QWidget* seiteGruppen();
    QWidget* seiteDiskquota();
    QWidget* seitePasswort();
    QWidget* seiteAnmeldezeiten();
    QWidget* seiteWorkstations();
    QWidget* seiteOffice365();
    void laden();
    // Enabled states that follow the values, after the load.
    void aktivierungAnpassen();
    void workstationsAktivieren(bool an);
};
