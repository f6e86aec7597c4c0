#pragma once
// The import settings window "Import von Usern". Its controls are the settings
// record of the user import: every window that needs an import setting reads
// or writes the control of the one loaded instance (see importdatensatz.h for
// the configuration line of each). Loading the window (also when a control is
// only touched) applies, in this order, the design values, the program's
// settings, Config/default.cfg, the window state and the final fixes; closing
// keeps the state in the window-state file.

#include "app/fenster.h"
#include "app/gruppenauswahl.h"
#include "app/zugriffsrechte.h"

#include <QDateTime>
#include <functional>

class Anmeldezeitenraster;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Office365Felder;
class Office365Seite;

class frmImport : public Fenster, public Gruppenauswahl, public Zugriffsrechte {
    Q_OBJECT
public:
    frmImport();

    // Time the loading takes for the run-log name (tests set a fixed one).
    static void ZeitquelleSetzen(std::function<QDateTime()> quelle);

    // The drives of the server that holds the home folders, as "C:", "D:", …
    static QStringList Laufwerksliste();
    // Enabled states of the dependent controls from the values shown.
    void AktivierungAnpassen();

    void cmdCancel_Click();
    void cmdOUaussuchen_Click();
    // Configuration files (importeinstellungen_konfiguration.cpp).
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    // Shows the configuration array in the controls as a loaded file does.
    void geladeneKonfigurationAnzeigen();
    // Writes the window state into the file, as closing does (without the domain).
    void ZustandSpeichernUnter(const QString& datei);

    // Into the import (importeinstellungen_start.cpp): the start's checks and the import
    // file, the wizard, the access-group picker, the rights table for a user.
    // Opens the user-import window on the file handed over for this start
    // (ImportdateiUebergeben), else on the file the user chooses.
    void cmdImportStart_Click();
    void cmdImportassistent_Click();
    void cmdListeBearbeiten_Click();
    void ZugriffslisteAufbauen(const QString& loginname);

    // Page "Gruppen" (importeinstellungen_gruppen.cpp; the move buttons are
    // the shared group choice's).
    void cmdAktualisieren_Click();
    // Page "&Workstations" (importeinstellungen_workstations.cpp).
    void chkAlleWorkstations_Click();
    void chkNurDieseWorkstations_Click();
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();
    // Page "&Anmeldezeiten" (importeinstellungen_anmeldezeiten.cpp): switches the
    // restriction on (name from configuration entry 85 or "Musteruser") or
    // off (grid all allowed, the page disabled).
    void LoginzeitenBeschraenken(bool ja);
    void PullUserLogonHourRestriction(const QString& domaene, const QString& name);
    // After an opening or a loaded configuration with the restriction on:
    // the page enabled and the grid filled from the template account when it
    // exists. Creates nothing and asks nothing.
    void AnmeldezeitenAusMuster();

    // Outside the pages.
    QFrame* picHeader;
    QLabel* lblHeader;
    QGroupBox* fraContainer; // "Basis-OU für die importierten User:"
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QCheckBox* chkLogfile;
    QLineEdit* txtLogfile;
    QLineEdit* txtRechner;
    QProgressBar* ProgressBar1;
    QPushButton* cmdImportStart;
    QPushButton* cmdCancel;
    QPushButton* cmdSpeichern;
    QPushButton* cmdLaden;
    QPushButton* cmdImportassistent;
    QTabWidget* sevTabStrip1;

    // "&Pfade"
    QCheckBox* chkCreateHome;
    QLabel* lblHome;
    QLineEdit* txtHome;
    QComboBox* cmbHomeDrive;
    QCheckBox* chkCreateProfile;
    QLabel* lblProfil;
    QLabel* lblProfilpfad;
    QLineEdit* txtProfil;
    QCheckBox* chkGemeinsamesProfil;
    QCheckBox* chkXP;
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkV6;
    QRadioButton* optHiddenShare;
    QRadioButton* optNormalShare;
    QRadioButton* optNoShare;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QLineEdit* txtLoginskript;

    // "&Loginname"
    QRadioButton* opt[13] = {}; // opt[1] … opt[12]
    QLineEdit* txtIndividuell;
    QLabel* lblIndividuellBeispiel;
    QPushButton* cmdHilfe;
    QCheckBox* chkDubletten;
    QCheckBox* chkUmlaute;
    QCheckBox* chk20Zeichen;
    QCheckBox* chkLeerzeichen;
    QCheckBox* chkSonderzeichen;

    // "Gruppen": the lists and buttons come with Gruppenauswahl.

    // "&Diskquota"
    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QComboBox* Drive1;
    QPushButton* cmdDiskquota;

    // "&Passwort"
    QCheckBox* chkPasswort;
    QLineEdit* txtZeichen;
    QRadioButton* optBuchstaben;
    QRadioButton* optZahlen;
    QRadioButton* optAlpha;
    QRadioButton* optKomplex;
    QRadioButton* optGeburtsdatum;
    QRadioButton* optFest;
    QLineEdit* txtPasswort;
    QLineEdit* txtSonderzeichen;
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_naechstesLogin;
    QCheckBox* chkPW_laeuftnieab;
    QCheckBox* chkKontoDeaktiviert;

    // "&Anmeldezeiten": the grid carries chkLoginzeiten, txtMusteruser and cmdZeit.
    Anmeldezeitenraster* Anmeldezeiten;
    QCheckBox* chkLoginzeiten;
    QLineEdit* txtMusteruser;

    // "&Workstations"
    QCheckBox* chkAlleWorkstations;
    QCheckBox* chkNurDieseWorkstations;
    QLabel* lblWS;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // objectName "cmdHinzufügen"
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QListWidget* lstWorkstations;

    // "Office 365"
    QCheckBox* chkProxyaddress;
    QLineEdit* txtProxyaddress;
    QCheckBox* chkTargetaddress;
    QLineEdit* txtTargetaddress;
    QCheckBox* chkMailNickname;
    QLineEdit* txtMailNickname;
    QCheckBox* chkMail;
    QLineEdit* txtMailaddress;
    QCheckBox* chkUPN;
    QLineEdit* txtUPN;
    QCheckBox* chkOffice365_aktivieren;
    QPushButton* cmdToggleOnOFF;
    // State value of cmdToggleOnOFF: 0 on, 1 off.
    int ToggleWert = 1;
    // The page's pairs and switch, and their rules.
    Office365Felder* Office365;
    Office365Seite* Office365Regeln;

    // Password, account and quota reactions (importeinstellungen_passwort.cpp, importeinstellungen_diskquota.cpp).
    void chkPasswort_Click();
    void optPasswortart_Click(QRadioButton* option);
    void optFest_Click();
    void optNie_Click();
    void optAm_Click();
    // True when the text was refused and the focus put back.
    bool txtExpiration_LostFocus();
    void chkPW_aendern_Click();
    void chkPW_laeuftnieab_Click();
    void chkPW_naechstesLogin_Click();
    void chkDiskquota_Click();
    void txtKontingent_LostFocus();
    void txtWarnschwelle_LostFocus();
    void cmdDiskquota_Click();

protected:
    void beimEntladen() override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    QWidget* seitePfade();
    QWidget* seiteLoginname();
    QWidget* seiteGruppen();
    QWidget* seiteDiskquota();
    QWidget* seitePasswort();
    QWidget* seiteAnmeldezeiten();
    QWidget* seiteWorkstations();
    QWidget* seiteOffice365();
    void laden();
    void konfigurationAnwenden();
    void schlussschritte();
    // Empty container, home and profile base take the program's settings
    // (standard user container, home and profile path); typed values stay.
    void vorgabenFuellen();
    // Connects the start, wizard and list buttons and the path page's rules.
    void startEinrichten();
    void konfigurationsknoepfeVerbinden();
    void passwortRegelnVerbinden();
    void diskquotaRegelnVerbinden();
    // Connects the reactions of the pages Gruppen, Workstations and Anmeldezeiten.
    void gruppenWorkstationsZeitenVerbinden();
    void workstationsVerbinden();
};

// A chain that prepares a file for the user import (the login-list
// generator) hands it over: the next start of the import takes it instead
// of asking for a file.
void ImportdateiUebergeben(const QString& datei);
// The file handed over and not yet taken; empty when none.
QString ImportdateiUebergabe();
