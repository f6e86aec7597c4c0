#pragma once
// Step 4 of the comparison wizard: what the comparison does with the folders
// of the pupils it moves or creates: home base folder, drive and share with
// its user limit, profile base folder or one shared profile, profile version
// folders, the rights on home and profile folders and the access groups, the
// logon script, one exchange folder per class and its share, the data taken
// over and whether existing rights stay. The planner and the run read the
// controls; the forward button checks, and on request creates, the two base
// folders. Entries 24 to 49 and 100 to 104 of the configuration are shared
// with the import settings.

#include "schoolyear/abgleichschritt.h"
#include "schoolyear/ordnerpfade.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frmAbgleichSchritt04 : public Abgleichschritt, public Ordnerpfade {
    Q_OBJECT
public:
    frmAbgleichSchritt04();

    void chkCreateHome_Click();
    void chkCreateProfile_Click();
    void chkGemeinsamesProfil_Click();
    void optNoUserLimit_Click();
    void optUserLimit_Click();
    void cmdListeBearbeiten_Click();
    void cmdAuswahlVerzeichnis_Click();
    void cmdSpeichern_Click();
    void cmdWeiter2_Click();
    void cmdZurueck2_Click();

    // The rights table of the pupil's folders from this window's controls
    // (the right word "Change" is not known here).
    void ZugriffslisteAufbauen(const QString& loginname);

    QLineEdit* txtLoginskript;
    QCheckBox* chkKlassenverzeichnis;
    QLineEdit* txtOrdnerKlassenverzeichnis;
    QPushButton* cmdAuswahlVerzeichnis;
    QRadioButton* optNormal;
    QRadioButton* optVersteckt;
    QRadioButton* optOhne;
    QCheckBox* chkHomesStrukturieren;
    QCheckBox* chkProfileStrukturieren;
    QRadioButton* optRechteNeu;
    QRadioButton* optRechteBeibehalten;
    QRadioButton* optDatenAlle;
    QRadioButton* optDatenKeine;
    QRadioButton* optDatenDatum;
    QLineEdit* txtDatum;
    QRadioButton* optDatenProfilJa;
    QRadioButton* optDatenProfilNein;
    QPushButton* cmdZurueck2;
    QPushButton* cmdSpeichern;
    QPushButton* cmdWeiter2;

private:
    void einrichten();
    void laden();
    // Enabled states that follow the values (after the load).
    void aktivierungAnpassen();
};
