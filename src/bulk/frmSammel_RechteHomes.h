#pragma once
// Bulk change of home-folder rights: sets the rights of the chosen users'
// existing home folders afresh. The run is RechteHomesSetzen (rechtehomeslauf.h).

#include "app/sammelfenster.h"
#include "app/zugriffsrechte.h"
#include "bulk/rechtehomeslauf.h"

class QGroupBox;

class frmSammel_RechteHomes : public SammelFenster, public Zugriffsrechte {
    Q_OBJECT
public:
    frmSammel_RechteHomes();

    QLabel* Label1;
    QGroupBox* frmZugriffsrechte;
    QGroupBox* frmZugriffgruppen;

    void cmdListeBearbeiten_Click();
    void cmdStart_Click() override;

    // The rights settings of the controls (without login).
    HomeRechtetabelle tabelle() const;
    const HomepfadErgebnis& letztesErgebnis() const { return m_ergebnis; }

private:
    HomepfadErgebnis m_ergebnis;
};
