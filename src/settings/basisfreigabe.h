#pragma once
// The base-share window in its four forms: setup wizard steps 3 (home
// folders) and 4 (roaming profiles), and the settings window's two windows
// that create a home or profile base share. The administrator picks a file
// server, one of its NTFS disks and a folder on it (optionally a new one),
// and shares the folder; a created share's UNC path, with a trailing
// backslash, goes into the settings window's field, the settings variable and
// the configuration entry of its kind.

#include "app/fenster.h"

#include <QString>

class Ordnerliste;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class Basisfreigabefenster : public Fenster {
    Q_OBJECT
public:
    enum class Art { Schritt3, Schritt4, Home, Profil };

    // Fills the server list with the domain's servers (the servers below the
    // sites of the configuration partition). The home kind lists every server
    // and reads each one's disks; the profile kind lists only servers with
    // shares (hidden ones counted when chkVersteckt is ticked).
    void Server_suchen();
    // Fills cmbLaufwerke with the server's NTFS fixed disks.
    void LaufwerkeAktualisieren(const QString& server);
    // Local path of the server's share whose name contains `name` (the last
    // one found), or empty text.
    QString Freigabe_Suchen(const QString& server, const QString& name);

    void cmbServer_Click();
    void cmbLaufwerke_Change();
    void cndNeu_Click();
    void cmdAnlegen_Click();
    void cmdSuchen_Click();
    void cmdZurueck_Click();
    void cmdWeiter_Click();

    Art art() const { return m_art; }
    bool istHome() const { return m_art == Art::Schritt3 || m_art == Art::Home; }
    bool istAssistent() const { return m_art == Art::Schritt3 || m_art == Art::Schritt4; }

    QComboBox* cmbServer;
    QComboBox* cmbLaufwerke;
    Ordnerliste* Dir1;
    QPushButton* cndNeu;
    QLineEdit* txtFreigabe;
    QCheckBox* chkVersteckt;
    QPushButton* cmdAnlegen;
    QToolButton* cmdSuchen;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter = nullptr; // the wizard's steps only
    QLabel* lblSchritt = nullptr;     // the wizard's steps only

protected:
    explicit Basisfreigabefenster(Art art);
    // The opening: the server search, the drives, the existing share and the hint.
    void oeffnen();

private:
    QString vorgabe() const;
    void zieleSchreiben(const QString& unc);

    Art m_art;
    QString m_titel;
};

class frmEinrichtungSchritt3 : public Basisfreigabefenster {
    Q_OBJECT
public:
    frmEinrichtungSchritt3();
};

class frmEinrichtungSchritt4 : public Basisfreigabefenster {
    Q_OBJECT
public:
    frmEinrichtungSchritt4();
};

class frmFreigabeHomeAnlegen : public Basisfreigabefenster {
    Q_OBJECT
public:
    frmFreigabeHomeAnlegen();
};

class frmFreigabeProfilAnlegen : public Basisfreigabefenster {
    Q_OBJECT
public:
    frmFreigabeProfilAnlegen();
};
