#pragma once
// "Rechner auswählen" (window name "frmRechnerAuswählen"): the server picker.
// Lists the domain controllers of the forest when it is loaded and on
// "Liste aktualisieren"; "Auswahl übernehmen" or a double click writes the
// selected name (empty without a selection) into the field txtRechner of the
// window named in Modul.AufrufendesFormular (see Serverempfaenger) and closes.

#include "app/fenster.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The windows whose txtRechner takes the picker's name, in table order.
const QStringList& Serverempfaenger();

class frmRechnerAuswaehlen : public Fenster {
    Q_OBJECT
public:
    frmRechnerAuswaehlen();

    QLabel* lblHeader;
    QLabel* lblRechner;
    QListWidget* List1;
    QPushButton* cmdUebernehmen;
    QPushButton* cmdAktualisieren;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

    void cmdUebernehmen_Click();
    void cmdAktualisieren_Click();
    void cmdZurueck_Click();
    void List1_DblClick();

private:
    void laden();
};
