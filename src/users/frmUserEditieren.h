#pragma once
// The user editor "Einzeluser bearbeiten": every attribute of one directory
// user on ten pages. Creating the window loads the user whose ADsPath stands
// in the main window's current container; the save button writes the page in
// front through that page's save member. Each page is built and saved in its
// own file (frmUserEditieren_<page>.cpp); the load is in
// usereditor_laden.cpp, the shared save frame in
// usereditor_speichern.cpp.

#include "app/fenster.h"
#include "app/gruppenauswahl.h"
#include "app/zugriffsrechte.h"
#include "platform/adsi/ads.h"
#include "users/seitenstand.h"

#include <QStringList>
#include <functional>
#include <vector>

class Anmeldezeitenraster;
class Office365Felder;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// One run of a page save: progress, the most recent failure.
class Speicherlauf {
public:
    // Records the object's pending error (if any) as the most recent failure
    // and clears it, so later steps on the object report their own.
    void pruefen(AdsObjekt& objekt);
    void fehler(const AdsFehler& f);
    void fortschritt(int wert);
    bool fehlgeschlagen() const { return m_fehlgeschlagen; }
    AdsFehler letzterFehler() const { return m_letzter; }

private:
    bool m_fehlgeschlagen = false;
    AdsFehler m_letzter;
};

class frmUserEditieren : public Fenster, public Gruppenauswahl, public Zugriffsrechte {
    Q_OBJECT
public:
    frmUserEditieren();

    // Pages of sevTabStrip1, numbered from 1; the window opens on page 4.
    enum Seite { SeiteAllgemein = 1, SeiteAdresse, SeiteAnmeldezeiten, SeiteProfil, SeiteOffice365, SeiteKonto,
                 SeiteGruppen, SeiteDiskquota, SeiteTerminal, SeiteWorkstations };
    void SeiteWaehlen(int seite);
    int SeiteAktuell() const;
    // False when the load refused the object (no container, not a user);
    // the window is then unloaded and must not be shown.
    bool geladen() const { return m_geladen; }

    // Save members, one per page. Each writes its page into the user the
    // editor loaded (lblADsPath) and reports the outcome itself.
    void Save_Allgemein();
    void Save_Adresse();
    void Save_Konto();
    void Save_Profil();
    void Save_Gruppen();
    void Save_Office365();
    void Save_Diskquota();
    void Save_Terminal();
    void Save_Anmeldezeiten();
    void Save_Workstations();
    void PullUserLogonHourRestriction(const QString& domaene, const QString& name);
    void LoginzeitenBeschraenken(bool ja);
    // Fills page 9 from the object at the path: "OK" or
    // "Fehler beim Einlesen der Terminalservereinstellungen " + the error.
    QString TerminalserverLesen(const QString& adsPfad);

    // Handlers.
    void cmdSpeichern_Click();
    void optAm_Click();
    void optNie_Click();
    void optKonto_Aktiviert_Click();
    void optKonto_Deaktiviert_Click();
    void optNoUserLimit_Click();
    void optUserLimit_Click();
    void cmdUserSuchen_Click();
    void btnVersetzen_Click();
    void cmdGruppeLoeschen_Click();
    void cmdPasswortRuecksetzen_Click();
    void cmdBack_Click();
    void chkPW_aendern_Click();
    void chkPW_naechstesLogin_Click();
    void cmbLand_Click();
    void chkWorkstations_Click(bool nurDiese);
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();
    // The computer chooser is entered (its button stays disabled until then).
    static bool ComputerAuswahlVorhanden();
    // Home, profile and quota options (usereditor_profiloptionen.cpp).
    void chkCreateHome_Click();
    void chkCreateProfile_Click();
    void chkGemeinsamesProfil_Click();
    void chkDiskquota_Click();
    void cmdDiskquota_Click();
    void cmdListeBearbeiten_Click();
    // The move button is usable while the class-OU picker is entered.
    void FensterknoepfeAnpassen();

    // The save frame the page saves share: binds the loaded user, shows the
    // wait window, runs the page's steps and reports. `nachBinden` is the
    // progress value after the wait window is shown (0: none).
    void SpeicherRahmen(int nachFenster, const std::function<void(AdsObjekt&, Speicherlauf&)>& schritte,
                        int vorBinden = 0);

    // ---- Outside the pages
    QLabel* sevXPForm1;
    QLabel* lblLoginname;
    QLabel* lblADsPath;
    QPushButton* cmdSpeichern;
    QPushButton* cmdBack;
    QPushButton* cmdGruppeLoeschen;
    QPushButton* cmdPasswortRuecksetzen; // objectName "cmdPasswortRücksetzen"
    QPushButton* btnVersetzen;
    QTabWidget* sevTabStrip1;

    // ---- 1 "&Allgemein"
    QLineEdit* txtVorname;
    QLineEdit* txtInitialen;
    QLineEdit* txtNachname;
    QLineEdit* txtAnzeigename;
    QLineEdit* txtBuero;
    QLineEdit* txtRufnummer;
    QLineEdit* txtEmail;
    QLineEdit* txtWWW;
    QLineEdit* txtBeschreibung;
    QLineEdit* txtAbteilung;
    QLabel* lblAccountExpires;
    QLabel* lblLastLogon;
    QLabel* lblbadPasswordTime;
    QLabel* lblWhenCreated;
    QLabel* lblWhenChanged;

    // ---- 2 "A&dresse"
    QLineEdit* txtStrasse;
    QLineEdit* txtPostfach;
    QLineEdit* txtStadt;
    QLineEdit* txtPLZ;
    QLineEdit* txtBundesland;
    QLineEdit* txtLand;
    QComboBox* cmbLand;

    // ---- 3 "Anmelde&zeiten": the shared grid
    Anmeldezeitenraster* raster;
    QCheckBox* chkLoginzeiten;
    QLineEdit* txtMusteruser;
    QPushButton* cmdUserSuchen;

    // ---- 4 "&Profil/Pfade"
    QLineEdit* txtHome;
    QComboBox* cmbHomeDrive;
    QCheckBox* chkCreateHome;
    QRadioButton* optHiddenShare;
    QRadioButton* optNormalShare;
    QRadioButton* optNoShare;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QLineEdit* txtProfil;
    QCheckBox* chkCreateProfile;
    QLabel* lblProfil;
    QCheckBox* chkGemeinsamesProfil;
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkV6;
    QCheckBox* chkXP;
    QLineEdit* txtLoginskript;

    // ---- 5 "&Office365"
    Office365Felder* office365;
    QCheckBox* chkOffice365_aktivieren;
    QPushButton* cmdToggleOnOFF; // state value in the property "Value": 0 on, 1 off
    QCheckBox* chkProxyaddress;
    QCheckBox* chkTargetaddress;
    QCheckBox* chkMailNickname;
    QCheckBox* chkMail;
    QCheckBox* chkUPN;
    QLineEdit* txtProxyaddress;
    QLineEdit* txtTargetaddress;
    QLineEdit* txtMailNickname;
    QLineEdit* txtMailaddress;
    QLineEdit* txtUPN;

    // ---- 6 "&Konto/Passwort"
    QGroupBox* frmKonten;
    QRadioButton* optKonto_Aktiviert;
    QRadioButton* optKonto_Deaktiviert;
    QLabel* picAktiviert;
    QLabel* picDeaktiviert;
    QGroupBox* sevFrame4;
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_laeuftnieab;
    QCheckBox* chkPW_naechstesLogin;
    QGroupBox* Frame11;
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;
    QLabel* lblPasswordLastSet;
    QLabel* lblPasswordExpirationDate;

    // ---- 7 "&Gruppen" (lists and buttons from Gruppenauswahl): ">>" moves the
    // entries themselves; "<" and "<<" take the user out of the groups.
    void cmdGruppenAlle_Click() override;
    void cmdGruppenWeg1_Click() override;
    void cmdGruppenAlleWeg_Click() override;
    void cmdAktualisieren_Click();

    // ---- 8 "Disk&quota"
    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QComboBox* Drive1;

    // ---- 9 "&Terminaldienste"
    QRadioButton* optTSerlauben;
    QRadioButton* optTSnichterlauben;
    QLineEdit* txtTSHomePfad;
    QComboBox* cmbTSDrive;
    QLineEdit* txtTSProfilPfad;
    QCheckBox* chkTSHomeAnlegen;
    QCheckBox* chkTSProfilanlegen;
    QCheckBox* chkGemeinsamesTSProfil;

    // ---- 10 "&Workstations"
    QCheckBox* chkAlleWorkstations;
    QCheckBox* chkNurDieseWorkstations;
    QListWidget* lstWorkstations;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // objectName "cmdHinzufügen"
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QLabel* lblWS;

private:
    void aufbauen();
    QWidget* seiteAllgemein();
    QWidget* seiteAdresse();
    QWidget* seiteAnmeldezeiten();
    QWidget* seiteProfil();
    QWidget* seiteOffice365();
    QWidget* seiteKonto();
    QWidget* seiteGruppen();
    QWidget* seiteDiskquota();
    QWidget* seiteTerminal();
    QWidget* seiteWorkstations();
    void verbinden();
    // The load; false when it refused the object.
    bool FormLoad();
    // Writes the address rows (both pages) into the object.
    void adresseSchreiben(AdsObjekt& ldap, Speicherlauf& lauf);
    // Group page: the removal run (all entries or the selected ones).
    void gruppenEntfernen(bool alle);
    void profilOptionenVerbinden();
    void profilVersionenSetzen(bool an);
    // The home folder's share with its rights; the failed steps.
    QStringList homeFreigabeAnlegen(const QString& homeText, const QString& server, const QString& freigabe,
                                    const QString& login);

    // Unsaved edits: each page's state since it was loaded or saved. Leaving
    // a changed page or the window asks whether to save it first.
    void seitenMerken(int seite = 0);
    void seiteGewechselt(int index);
    // Yes, No or Cancel; a page without changes gives No without asking.
    int ungespeicherteSeiteKlaeren(int seite);
    std::vector<Seitenstand> m_staende;
    int m_seiteIndex = -1;

    bool m_geladen = false;
};
