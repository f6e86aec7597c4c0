#pragma once
// Statistics window of a planned promotion: users and class OUs of the source
// and target root before and after the promotion, and the plan's counts.
// Versetzung_Info fills and shows it; its button leads on to the plan details.

#include "app/fenster.h"
#include "directory/planeintraege.h"

#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmVersetzung_Info : public Fenster {
    Q_OBJECT
public:
    frmVersetzung_Info();

    QLabel* lblHeader;
    QLabel* lblQuell;
    QLabel* lblQuellcontainer;
    QGroupBox* frmQuellOU;
    QLabel* lblQuell_User;
    QLabel* lblQuell_Container;
    QGroupBox* frmQuellOUnach;
    QLabel* lblQuell_Usernach;
    QLabel* lblQuell_Containernach;
    QLabel* lblZiel;
    QLabel* lblZielcontainer;
    QGroupBox* frmZielOU;
    QLabel* lblZiel_User;
    QLabel* lblZiel_Container;
    QGroupBox* frmZielOUnach;
    QLabel* lblZiel_Usernach;
    QLabel* lblZiel_Containernach;
    QLabel* lblStatistik;
    QLabel* lblVersetzungen;
    QLabel* lblAustritte;
    QLabel* lblVerbleibende;
    QLabel* lblNichtversetzt;
    QProgressBar* ProgressBar1;
    QPushButton* cmdBack;

protected:
    // Closed by its close box: the main window comes back.
    void beimEntladen() override;

private:
    void cmdBack_Click();
};

// Shows the plan details window; the promotion windows install it (without
// one, cmdBack only hides the statistics).
void VersetzungDetailsAnzeigeSetzen(std::function<void()> anzeige);

// Shows the statistics window modeless and fills it from the plan records 1
// to PlanAnzahl, the two roots and the settings of the promotion; rewrites
// the records' HomeNeu, ProfilNeu and ProfilArt and sets NichtVerplantAnzahl.
void Versetzung_Info(const VersetzungEingaben& eingaben);
