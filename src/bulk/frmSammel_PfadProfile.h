#pragma once
// Bulk change of profile paths: one profile folder per user (path from a
// pattern, version folders, the old data moved in, rights), one shared
// profile for all, or the profile entries removed.

#include "app/sammelfenster.h"
#include "app/zugriffsrechte.h"
#include "bulk/profilpfadlauf.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class frmSammel_PfadProfile : public SammelFenster, public Zugriffsrechte {
    Q_OBJECT
public:
    frmSammel_PfadProfile();

    QLabel* Label1;
    QGroupBox* Frame9;
    QRadioButton* optProfil_anlegen;
    QRadioButton* optGemeinsamesProfil;
    QRadioButton* optEintragloeschen;
    QGroupBox* sevFrame3;
    QLineEdit* txtProfil;
    QCheckBox* chkXP;
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkV6;
    QGroupBox* frmDatenuebernahme;
    QCheckBox* chkDatenuebernahme;
    QGroupBox* frmZugriff;
    QCheckBox* chkZugriffsrechte_setzen;
    QGroupBox* frmZugriffgruppen;

    void optProfil_anlegen_Click();
    void optGemeinsamesProfil_Click();
    void optEintragloeschen_Click();
    void chkZugriffsrechte_setzen_Click();
    void cmdListeBearbeiten_Click();
    void cmdStart_Click() override;

    ProfilpfadEinstellungen einstellungen() const;
    const HomepfadErgebnis& letztesErgebnis() const { return m_ergebnis; }

private:
    HomepfadErgebnis m_ergebnis;
};
