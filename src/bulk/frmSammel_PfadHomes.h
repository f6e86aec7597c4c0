#pragma once
// Bulk change of home paths: gives the chosen users new home folders (path
// from a pattern, drive, share, rights, the old data moved in) or removes
// their home entries. The run is HomepfadeSetzen (homepfadlauf.h).

#include "app/sammelfenster.h"
#include "app/zugriffsrechte.h"
#include "bulk/homepfadlauf.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class frmSammel_PfadHomes : public SammelFenster, public Zugriffsrechte {
    Q_OBJECT
public:
    frmSammel_PfadHomes();

    QLabel* Label1; // sub-heading
    QGroupBox* fraHome;
    QCheckBox* chkCreateHome;
    QLineEdit* txtHome;
    QComboBox* cmbHomeDrive;
    QCheckBox* chkEintragloeschen;
    QGroupBox* frmDatenuebernahme;
    QCheckBox* chkDatenuebernahme;
    QGroupBox* frmBenutzerbegrenzung;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QGroupBox* frmFreigabe;
    QRadioButton* optNoShare;
    QRadioButton* optNormalShare;
    QRadioButton* optHiddenShare;
    QGroupBox* frmZugriffsrechte;
    QCheckBox* chkZugriffsrechte_setzen;
    QCheckBox* chkVererbung_abschalten;
    QGroupBox* frmZugriffgruppen;

    // Click handlers (the enabling rules).
    void chkCreateHome_Click();
    void chkEintragloeschen_Click();
    void chkZugriffsrechte_setzen_Click();
    void optNoUserLimit_Click();
    void optUserLimit_Click();
    void cmdListeBearbeiten_Click();
    void cmdStart_Click() override;

    // The settings of the controls as the run takes them.
    HomepfadEinstellungen einstellungen() const;
    const HomepfadErgebnis& letztesErgebnis() const { return m_ergebnis; }

private:
    HomepfadErgebnis m_ergebnis;
};
