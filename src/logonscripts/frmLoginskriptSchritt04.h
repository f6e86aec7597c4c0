#pragma once
// Step 4 of the logon-script wizard: shortcuts to programs, folders and web
// addresses that every user gets at each logon (section 3 of the script).

#include "logonscripts/abschnitte.h"
#include "logonscripts/loginskriptschritt.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmLoginskriptSchritt04 : public Loginskriptschritt {
    Q_OBJECT
public:
    frmLoginskriptSchritt04();

    // The rows of the list, in list order.
    QList<Verknuepfung> Verknuepfungen() const;
    // Builds section 3 from the list; false (with the message) when the rows
    // do not fit into the section.
    bool SkriptAufbauen();

    void chkJa_Click();
    void cmdAdd_Click();
    void cmdEntfernen_Click();
    void cmdAlleEntfernen_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkJa;
    QLabel* Label4;
    QGroupBox* fraSymbol;
    QLineEdit* txtName;
    QLineEdit* txtTargetPath;
    QLineEdit* txtIconLocation;
    QPushButton* cmdName;
    QPushButton* Command2;
    QPushButton* Command3;
    QRadioButton* optDesktop;
    QRadioButton* optAllUsersDesktop;
    QRadioButton* optSendTo;
    QRadioButton* optStartmenu;
    QGroupBox* fraHinzufuegen;
    QRadioButton* optProgramm;
    QRadioButton* optOrdner;
    QRadioButton* optHyperlink;
    QPushButton* cmdAdd;
    QGroupBox* fraEntfernen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdAlleEntfernen;
    QLabel* lblListe;
    QTreeWidget* ListView1;
};
