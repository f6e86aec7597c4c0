#pragma once
// "Sammeländerung lokale Benutzergruppe": puts the users of the list into the
// local group "Hauptbenutzer" or "Administratoren" of every listed
// workstation. One row in the result window and one line in
// Logs/Sammelaenderung.txt per workstation and user; the users come from the
// user chooser of the bulk changes (the new-selection flag is never cleared).

#include "app/sammelfenster.h"

#include <QDateTime>
#include <functional>

class QRadioButton;
class Workstationliste;
class QListWidget;
class QLineEdit;
class QPushButton;
class QLabel;

// Logs/Sammelaenderung.txt below the program folder.
QString SammelaenderungLogPfad();
// Replaces the clock of the log's time stamps (tests); empty: the local clock.
void SammelaenderungUhrSetzen(std::function<QDateTime()> uhr);

class frmSammel_Hauptbenutzer : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Hauptbenutzer();

    Workstationliste* liste;
    QListWidget* lstWorkstations;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QLabel* lblSubheader;
    QRadioButton* optAdministratoren;
    QRadioButton* optHauptbenutzer;

    void cmdStart_Click() override;

protected:
    void eigeneEinrichtung() override;
};
