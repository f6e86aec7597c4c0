#pragma once
// "Terminalservereinstellungen ändern": the terminal-server settings of every
// user of the bulk selection, with home and profile folders made and given
// fixed rights, or, with chkLoeschen, every setting removed. The paths are
// patterns with "%username%", "%OU%" and "%Klasse%" (exact case); the last
// two are the name of the user's container without "OU=".

#include "app/sammelfenster.h"

class Ordnervergabe;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class frmSammel_Terminalserver : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Terminalserver();

    QCheckBox* chkLoeschen;
    QGroupBox* frameEinstellungen; // hidden while chkLoeschen is ticked
    QRadioButton* optTSerlauben;
    QRadioButton* optTSnichterlauben;
    QLabel* picErlaubt;
    QLabel* picVerboten;
    QLineEdit* txtTSHomePfad;
    QComboBox* cmbTSDrive; // "A:" to "Z:", any typed text is passed on
    QCheckBox* chkTSHomeAnlegen;
    QLineEdit* txtTSProfilPfad;
    QCheckBox* chkTSGemeinsamesProfil;
    QCheckBox* chkTSProfilanlegen;
    QLabel* picTSHomeOK;
    QLabel* picTSHomeNo;
    QLabel* picTSProfilOK;
    QLabel* picTSProfilNo;
    QLabel* lblTS;

    void chkLoeschen_Click();
    void optTSerlauben_Click();
    void optTSnichterlauben_Click();
    // The run: removing or setting mode.
    void cmdStart_Click() override;

    // Logins of the last run that were not found, or whose container name
    // cannot be part of a path the patterns ask for (no settings, no
    // folders), or whose folder was refused or could not be made with its
    // rights (no settings).
    QStringList letzteFehlschlaege() const { return m_fehlschlaege; }

protected:
    void eigeneEinrichtung() override;

private:
    // The options of both passes over the users.
    static SammelLaufoptionen durchlauf();
    void entfernen();
    // False when a path was refused before any user (nothing changed).
    bool setzen();
    // The refusal of a folder a run must not right for the login (the
    // home-path window's text), or empty; with vergabe also a folder another
    // user of the run holds.
    static QString ordnerschutz(const QString& pfad, const QString& login, const Ordnervergabe* vergabe);
    // Makes the folder and gives it the five fixed rights; the failure (the
    // folder missing, or without the user's or the administrators' rights),
    // empty when none.
    QString ordnerAnlegen(const QString& pfad, const QString& login);

    QStringList m_fehlschlaege;
};
