#pragma once
// The settings window: domain, controller, standard containers, logon script,
// base folders, terminal-server and quota defaults, logs, password characters,
// Office 365 patterns, class-group options and the domain's account policies.
// Loading fills the controls from the configuration, the settings variables and
// the domain; saving turns them back into settings and files. Whichever way the
// window closes, the main window is shown next.

#include "app/fenster.h"
#include "app/office365felder.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmEinstellungen : public Fenster {
    Q_OBJECT
public:
    frmEinstellungen();

    // Click of cmdSpeichern: checks, saves the settings and closes the window.
    void speichern();
    // Click of cmdRichtlinien: writes the changed policies to the domain at once.
    void richtlinienSpeichern();
    // Click of cmdZurueck: unloads the window and shows the main window.
    void zurueck();
    // Click of cmdTesten: checks the fields against logon, directory and
    // file servers, marks them and shows one summary; saves nothing.
    void testen();
    // Click of cmdHilfeDomaene: offers the servers of the forest's sites one
    // by one; the one accepted goes into txtDC.
    void domaenencontrollerSuchen();
    // Click of cmdHilfeDC: operating system and version of the computer in txtDC.
    void domaenencontrollerZeigen();

    // Enables or disables the quota fields (txtKontingent, txtWarnschwelle, Drive1).
    void quotaFelderFreigeben(bool ein);
    // Enables or disables the terminal-server drive and paths.
    void terminalserverFelderFreigeben(bool ein);
    // On or off look of the Office 365 switch; caption and state stay.
    void schalterAussehenSetzen(bool ein);
    // Shows the OK or the failure mark of a pair and hides the other.
    static void markeSetzen(QLabel* ok, QLabel* fehler, bool bestanden);

    // Side functions: proposals, switches, help, defaults, the Office 365
    // toggle and the container pickers. They change only this window's
    // controls (and open other windows); nothing is saved here.
    void sonderzeichenVorschlagen();
    void zeichenVermeidenVorschlagen();
    void diskquotaGeklickt();
    void terminalserverGeklickt();
    // Switch rule of the Office 365 pairs: fills them from the configuration
    // or empties them, after asking.
    void office365Umschalten(bool ein);
    void userOUWaehlen();
    void gruppenOUWaehlen();
    void diskquotaFensterZeigen();

    QTabWidget* SSTab1;
    QProgressBar* PB1;
    QPushButton* cmdZurueck;
    QPushButton* cmdTesten;
    QPushButton* cmdSpeichern;
    QLabel* lblInfo;

    // Page 1: domain.
    QGroupBox* fraAD;
    QLineEdit* txtDomaene;
    QLineEdit* txtDC;
    QCheckBox* chkAutoErkennung;
    QLineEdit* txtUserOU;
    QLineEdit* txtLoginskript;
    QRadioButton* optW2003Server;
    QRadioButton* optW2000Server;
    QToolButton* cmdHilfeDomaene;
    QToolButton* cmdHilfeDC;
    QToolButton* cmdOU_Anlegen;
    QToolButton* cmdHilfeUserOU;
    QToolButton* cmdLoginskriptAnlegen;
    QToolButton* cmdHilfeLogin;
    QLabel *picDomaene, *picDomaeneNo, *picServer, *picServerNo, *picOU, *picOUNo, *picLogin, *picLoginNo;

    // Page 2: terminal server.
    QCheckBox* chkTerminalserverAktiv;
    QGroupBox* fraTerminalserver;
    QComboBox* cmbHomeDrive;
    QLineEdit* txtTerminalserverPfadHomes;
    QLineEdit* txtTerminalserverPfadProfile;
    QRadioButton* optTSerlauben;
    QRadioButton* optTSnichterlauben;
    QLabel* lblTS;
    QLabel *picTSHomeOK, *picTSHomeNo, *picTSProfilOK, *picTSProfilNo;

    // Page 3: disk quota.
    QCheckBox* chkDiskquota;
    QLineEdit* txtKontingent;
    QLineEdit* txtWarnschwelle;
    QComboBox* Drive1;
    QPushButton* cmdDiskquota;

    // Page 4: account policies.
    QLineEdit* txtPasswordHistoryLength;
    QLineEdit* txtAutoUnlockInterval;
    QLineEdit* txtMinPasswordLength;
    QLineEdit* txtMaxBadPasswordsAllowed;
    QLineEdit* txtLockoutObservationIntervall;
    QLineEdit* txtMaxPasswordAge;
    QToolButton *cmdHistory, *cmdZeitintervall, *cmdPasswortlaenge, *cmdFehleingaben, *cmdRuecksetzung,
        *cmdPasswortalter;
    QPushButton* cmdRichtlinien;

    // Page 5: logs.
    QComboBox* txtPfadLog;
    QCheckBox* chkDatenbank;
    QLineEdit* txtDatenbankPasswort;
    QCheckBox* chkPasswortVerschluesselt;

    // Page 6: password characters.
    QRadioButton *optKomplex, *optAlpha, *optZahlen, *optBuchstaben;
    QLineEdit* txtZeichen;
    QLineEdit* txtSonderzeichen;
    QToolButton* btnSonderzeichen;
    QCheckBox* chkVermeiden;
    QLineEdit* txtVermeiden;
    QToolButton* btnZeichenVermeiden;

    // Page 7: Office 365; the controls belong to the embedded pair widget.
    Office365Felder* office365;
    QCheckBox* chkOffice365_aktivieren;
    QPushButton* cmdToggleOnOFF;
    QCheckBox *chkProxyaddress, *chkTargetaddress, *chkMailNickname, *chkMail, *chkUPN;
    QLineEdit *txtProxyaddress, *txtTargetaddress, *txtMailNickname, *txtMailaddress, *txtUPN;
    QToolButton *cmdProxyaddress, *cmdTargetaddress, *cmdMailNickname, *cmdMailadress, *cmdUPN;
    QToolButton *cmdDefaultProxy, *cmdDefaultTarget, *cmdDefaultNickname, *cmdDefaultMail, *cmdDefaultUPN;

    // Page 8: groups.
    QLineEdit* txtGruppenOU;
    QToolButton* cmdOU_Gruppen;
    QToolButton* cmdHilfeGroupOU;
    QLabel *picGruppenOUYes, *picGruppenOUNo;
    QRadioButton* optGruppenOUStandard;
    QRadioButton* optGruppenOUKlassenOU;
    QCheckBox* chkGruppeKlasse;
    QRadioButton *optLokal, *optGlobal;
    QRadioButton *optOhnePraefix, *optKlasse, *opt_lg, *opt_gg;

    // Page 9: base folders.
    QLineEdit* txtHome;
    QLineEdit* txtProfil;
    QToolButton *cmdHome_Anlegen, *cmdHilfeHome, *cmdProfil_Anlegen, *cmdHilfeProfil;
    QLabel *picHome, *picHomeNo, *picProfil, *picProfilNo;

protected:
    void beimEntladen() override;

private:
    void aufbauen();
    void pruefknoepfeVerbinden();
    void seitenfunktionenVerbinden();
    void basisfreigabenVerbinden();
    void laden();
    // Texts, titles and defaults of the five Office 365 pairs.
    static QList<Office365Felder::Reihe> office365Reihen();
    void richtlinienLaden();
    // Policies whose field was loaded from the domain and changed since.
    QMap<QString, qint64> geaenderteRichtlinien(bool mitNieAblaufend) const;
    void richtlinienUebernommen(const QMap<QString, qint64>& geschrieben);
    QLineEdit* richtlinienFeld(const QString& eigenschaft) const;

    // Field texts as loaded from the domain (or last written), by property.
    QMap<QString, QString> m_richtlinienGeladen;
    // Why the policies could not be read when the window loaded.
    QString m_richtlinienLadefehler;
};
