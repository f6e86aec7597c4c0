#pragma once
// "Gruppenmitgliedschaft ändern": every user of the bulk selection into each
// of the chosen domain groups. The groups are listed from the domain or the
// server in txtRechner (the server picker may fill it) and always bound in
// the domain Domaene by the run: groups outside, users inside, one error per
// user and group that failed (an existing membership included).

#include "app/gruppenauswahl.h"
#include "app/sammelfenster.h"

class QLineEdit;

class frmSammel_Gruppen : public SammelFenster, public Gruppenauswahl {
    Q_OBJECT
public:
    frmSammel_Gruppen();

    QLineEdit* txtRechner;
    QPushButton* Command10; // "Suchen": the server picker
    QPushButton* cmdGruppenAnzeigen;
    // lstGruppen, lstExportGruppen, lblAnzahlGruppen and the move buttons
    // come with Gruppenauswahl.

    // Lists the groups of txtRechner anew; the chosen ones are dropped.
    void cmdGruppenAnzeigen_Click();
    void Command10_Click();
    // The run: each chosen group, then each user.
    void cmdStart_Click() override;

    // Users listed, groups chosen and failed pairs of the last run.
    struct Gruppenlauf {
        bool gelaufen = false;
        int user = 0;
        int gruppen = 0;
        int fehler = 0;
    };
    const Gruppenlauf& letzterGruppenlauf() const { return m_lauf; }

protected:
    void eigeneEinrichtung() override;

private:
    Gruppenlauf m_lauf;
};
