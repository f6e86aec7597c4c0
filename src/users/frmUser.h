#pragma once
// The single-user window "Einzeluser anlegen": seven pages of everything one
// new pupil or teacher account needs (names and password, paths and rights,
// groups, account state, disk quota, terminal server, Office 365). Loading
// the window fills it from the program's settings, Config/default.cfg and the
// window-state file. Its option handlers keep the controls consistent; the
// previews, group lists, pickers and page buttons prepare the input. Other
// windows (pickers, login-name scheme, access groups) write into its controls
// by name.

#include "app/fenster.h"
#include "app/gruppenauswahl.h"
#include "app/zugriffsrechte.h"

class Office365Felder;
struct EinzeluserLauf;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmUser : public Fenster, public Gruppenauswahl, public Zugriffsrechte {
    Q_OBJECT
public:
    frmUser();

    // Pages of sevTabStrip1, numbered from 1.
    enum Seite { SeiteName = 1, SeitePfade, SeiteGruppen, SeiteKonto, SeiteDiskquota, SeiteTerminalserver,
                 SeiteOffice365 };
    void SeiteWaehlen(int seite);
    int SeiteAktuell() const;

    // Title text shown in the window's title bar (sevXPForm1).
    void TitelSetzen(const QString& text);
    QString Titel() const;

    // The load step; the constructor runs it.
    void FormLoad();

    // Option handlers.
    void chkCreateHome_Click();
    void frmchkHome_Click();
    void optProfil_anlegen_Click();
    void optGemeinsamesProfil_Click();
    void optEintragloeschen_Click();
    void chkGeb_Passwort_Click();
    void txtGeboren_Change();
    void chkPW_aendern_Click();
    void chkPW_naechstesLogin_Click();
    void optRolle_Click();
    void optKonto_Aktiviert_Click();
    void optKonto_Deaktiviert_Click();
    void optAm_Click();
    void optNie_Click();
    void optUserLimit_Click();
    void chkDiskquota_Click();
    void chkTerminalserveraktiv_Click();

    // Previews: the field shows its placeholders filled in while the button is held.
    void VorschauDruecken(QPushButton* knopf);
    void VorschauLoslassen(QPushButton* knopf);

    // Group lists (the move buttons are the shared group choice's).
    void cmdAktualisieren_Click();

    // Office 365 rows.
    void Office365Umschalten(bool ein);
    void Office365Vorgabe(int reihe);

    // Pickers and windows reached by name.
    void cmdOUaussuchen_Click();
    void cmdListeBearbeiten_Click();
    void cmdLoginnamen_Click();
    void Command1_Click();
    void cmdBack_Click();

    // Templates and saved defaults (einzeluser_vorlagen.cpp).
    void cmdNEU_Click();
    void cmdOeffnen_Click();
    void cmdSpeichern_Click();
    void cmdSaveSettings_Click();
    // Loads a template file: the common tail of the template buttons.
    void VorlageLaden(const QString& datei);
    // Class and login back into their placeholders: before a template is
    // saved (class first, with the chosen groups) and on closing (login first).
    void NeutralisierenSpeichern();
    void NeutralisierenSchliessen();

    // The create button: the creation run of one user (einzeluser_anlegen.cpp).
    void cmdAnlegen_Click();
    // Before the run: the home and profile paths name a folder of the user's
    // own. A base folder ending in "\\" is completed with "%Username%";
    // any other path without the login is refused with its reason (false).
    bool eigeneOrdnerPruefen();
    // Disk quota of one account on a volume of this computer: the logon name
    // ("SCHULE\\max") resolved to its SID, the entry found or added, limit
    // and warning level (MB) written in bytes. False when no entry was
    // written (the step goes on; its caller counts the failure).
    [[nodiscard]] bool QuotaUserChange(const QString& wurzel, const QString& unbenutzt,
                                       const QString& anmeldename, qint32 limitMB, qint32 warnungMB);
    // Volume root and trustee (SID) of the entry set by the last QuotaUserChange.
    QString QuotaControl;
    QString QuotaUser;

    // Steps of the creation run after the disk quota (einzeluser_anlegen_schritte.cpp):
    // rights table, home folder and share; profile folders and terminal server;
    // group memberships; Office 365. They see and change the run's values.
    void AnlegenHomeUndRechte(EinzeluserLauf& lauf);
    void AnlegenProfilUndTerminalserver(EinzeluserLauf& lauf);
    void AnlegenGruppen(EinzeluserLauf& lauf);
    void AnlegenOffice365(EinzeluserLauf& lauf);

    // The display name follows the names typed ("Nachname, Vorname") until
    // it is edited for this user; a pattern with placeholders stays as it is.
    void AnzeigenameNachfuehren();
    // A new user begins: the display name follows the names again.
    void AnzeigenameFreigeben() { m_anzeigenameEigen = false; }

    // Enabled states and pictures that follow the values after loading.
    void AbhaengigkeitenAnpassen();
    // Buttons of windows that come with their own folder stay disabled until entered.
    void FensterknoepfeAnpassen();

    // ---- Outside the pages
    QLabel* sevXPForm1;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QPushButton* cmdPfadAufloesenAD;
    QGroupBox* fraRolle;
    QRadioButton* optSchueler; // objectName "optSchüler"
    QRadioButton* optLehrer;
    QLabel* imgSchueler; // objectName "imgSchüler"
    QLabel* imgLehrer;
    QPushButton* cmdAnlegen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdOeffnen;
    QPushButton* cmdNEU;
    QPushButton* cmdBack;
    QTabWidget* sevTabStrip1;

    // ---- "Username & Passwort"
    QLineEdit* txtNachname;
    QLineEdit* txtVorname;
    QLineEdit* txtKlasse;
    QLineEdit* txtGeboren;
    QLineEdit* txtLoginname;
    QLineEdit* txtDisplayname;
    QPushButton* cmdLoginnamen;
    QLabel* lblOptLoginname;         // scheme number written by the login-name window
    QLabel* lblLoginnameIndividuell; // its individual pattern
    QLineEdit* txtPasswort;          // a password field: never kept in state files or templates
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_naechstesLogin;
    QCheckBox* chkPW_laeuftnieab;
    QCheckBox* chkGeb_Passwort;
    QPushButton* cmdZurueck1;
    QPushButton* cmdWeiter1;

    // ---- "Pfade"
    QCheckBox* frmchkHome; // the check box in the home frame's caption
    QCheckBox* chkCreateHome;
    QLineEdit* txtHome;
    QLabel* lblPfadHome;
    QComboBox* cmbHomeDrive;
    QPushButton* cmdAufloesenHome; // objectName "cmdAuflösenHome"
    QRadioButton* optNoShare;
    QRadioButton* optNormalShare;
    QRadioButton* optHiddenShare;
    QRadioButton* optProfil_anlegen;
    QRadioButton* optGemeinsamesProfil;
    QRadioButton* optEintragloeschen;
    QLineEdit* txtProfil;
    QLabel* lblPfadProfil;
    QPushButton* cmdAufloesenProfil; // objectName "cmdAuflösenProfil"
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkV6;
    QCheckBox* chkXP;
    QLineEdit* txtLoginskript;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QPushButton* cmdZurueck2; // objectName "cmdZurück2", likewise 3 to 6
    QPushButton* cmdWeiter2;

    // ---- "Gruppen" (lists and buttons from Gruppenauswahl)
    QPushButton* cmdZurueck3;
    QPushButton* cmdWeiter3;

    // ---- "Konto"
    QRadioButton* optKonto_Aktiviert;
    QRadioButton* optKonto_Deaktiviert;
    QLabel* picAktiviert;
    QLabel* picDeaktiviert;
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;
    QPushButton* cmdZurueck4;
    QPushButton* cmdWeiter4;

    // ---- "Diskquota"
    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QComboBox* Drive1; // drives of the computer the program runs on, as "C:"
    QPushButton* cmdDiskquota;
    QPushButton* cmdZurueck5;
    QPushButton* cmdWeiter5;

    // ---- "Terminalserver"
    QCheckBox* chkTerminalserveraktiv;
    QRadioButton* optTSerlauben;
    QRadioButton* optTSnichterlauben;
    QLineEdit* txtTSHomePfad;
    QCheckBox* chkTSHomeAnlegen;
    QComboBox* cmbTSDrive;
    QLineEdit* txtTSProfilPfad;
    QCheckBox* chkTSProfilanlegen;
    QLabel* picTSHomeOK;
    QLabel* picTSHomeNo;
    QLabel* picTSProfilOK;
    QLabel* picTSProfilNo;
    QPushButton* cmdZurueck6;

    // ---- "Office 365"
    Office365Felder* office365;
    QCheckBox* chkOffice365_aktivieren;
    QPushButton* cmdToggleOnOFF;
    QCheckBox* chkProxyaddress;
    QLineEdit* txtProxyaddress;
    QToolButton* cmdProxyaddress;
    QCheckBox* chkTargetaddress;
    QLineEdit* txtTargetaddress;
    QToolButton* cmdTargetaddress;
    QCheckBox* chkMailNickname;
    QLineEdit* txtMailNickname;
    QToolButton* cmdMailNickname;
    QCheckBox* chkMail;
    QLineEdit* txtMailaddress;
    QToolButton* cmdMailadress;
    QCheckBox* chkUPN;
    QLineEdit* txtUPN;
    QToolButton* cmdUPN;
    QPushButton* cmdSaveSettings;
    QPushButton* Command1;

protected:
    // Closing: neutralise, keep the window state, bring the main window back.
    void beimEntladen() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteName();
    QWidget* seitePfade();
    QWidget* seiteGruppen();
    QWidget* seiteKonto();
    QWidget* seiteDiskquota();
    QWidget* seiteTerminalserver();
    QWidget* seiteOffice365();
    void verbinden();
    void konfigurationAnwenden();
    void homeEintragLoeschenFragen();
    void vorlagenknoepfeVerbinden();
    // The field a preview button fills in.
    QLineEdit* vorschauFeld(QPushButton* knopf) const;

    // Text of the field while a preview is shown.
    QString m_vorschau;
    // The display name was typed for the user at hand.
    bool m_anzeigenameEigen = false;
};

// The default patterns of the Office 365 rows (proxyAddresses, targetAddress,
// mailNickname, mail, userPrincipalName); the parts in angle brackets are for
// the administrator to replace by the school's own domains.
QString Office365Vorgabemuster(int reihe);

// The preview of a path: placeholders of the class and the login filled in,
// case counts. With login false only the class placeholders are filled.
QString PfadVorschau(const QString& pfad, const QString& klasse, const QString& login, bool mitLogin = true);

// A shared profile path: the user and class parts removed, then one trailing "\".
QString GemeinsamerProfilpfad(const QString& pfad);

// The role's default template below the program folder.
QString RollenVorlage(bool schueler);
