#pragma once
// "Löschen/Bereinigen lokale Profilordner": removes the local profiles not
// used for a number of days on every listed workstation that answers a ping.
// One row per workstation in the result window; the clean-up's command line
// is shown as the title and logged as text only.

#include "app/fenster.h"

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Workstationliste;

// The days as a German system converts the text (decimal comma, a half to
// the even neighbour); nothing unless it is a whole number from 0 to 32767.
std::optional<int> ProfilTage(const QString& text);

class frmSammel_ProfileLoeschen : public Fenster {
    Q_OBJECT
public:
    frmSammel_ProfileLoeschen();

    QLabel* sevXPForm1; // title band, shows the last command line
    Workstationliste* liste;
    QListWidget* lstWorkstations;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QLineEdit* txtTage;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    void cmdStart_Click();

protected:
    void beimEntladen() override;
};
