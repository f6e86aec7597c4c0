#pragma once
// The comparison planner window between steps 5 and 6: loading it reads the
// pupils of the source container, plans them against the comparison file
// (new pupils with login names, target containers and folders), hands the
// plan to the preview of step 6 and shows the statistics. Planning changes
// nothing in the directory: the class containers to create are kept for the
// run. An empty or unreadable source container gives a message and no plan.

#include "app/fenster.h"
#include "schoolyear/abgleichplaner.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The planning settings as steps 3, 4 and 5 hold them.
AbgleichPlanEinstellungen AbgleichPlanEinstellungenLesen();
// Rows 1 to UserAuswahlAnzahl of the comparison file table.
QList<AbgleichDateizeile> AbgleichDateiLesen();

class frmAbgleich_Info : public Fenster {
    Q_OBJECT
public:
    frmAbgleich_Info();

    void cmdBack_Click();
    // Whether the last load produced a plan.
    bool geplant() const { return m_geplant; }

    QLabel* lblHeader;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* lblQuellOU;
    QLabel* lblInfoQuellOU;
    QLabel* lblAbgleichsdatei;
    QLabel* lblInfoAbgleichsdatei;
    QLabel* lblZielOU;
    QLabel* lblInfoZielOU;
    QLabel* lblNeueintritte;
    QLabel* lblAustritte;
    QLabel* lblVersetzungen;
    QLabel* lblSitzenbleiber;
    QProgressBar* ProgressBar1;
    QPushButton* cmdBack;

protected:
    void beimEntladen() override;

private:
    void planen();
    bool m_geplant = false;
};
