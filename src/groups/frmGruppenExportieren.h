#pragma once
// "Gruppen exportieren": the domain's groups, an export list composed from
// them, and the export of the listed groups with type and members into a text
// file (Gruppenexport) or a spreadsheet shown in the desktop's program. The
// groups are listed from Domaene; the exports read them through the domain or
// server in txtRechner, which the server picker may fill.

#include "app/fenster.h"
#include "app/gruppenauswahl.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmGruppenExportieren : public Fenster, public Gruppenauswahl {
    Q_OBJECT
public:
    frmGruppenExportieren();

    QLabel* lblHeader;
    // The lists and the move buttons are the shared group choice's.
    QLineEdit* txtRechner;
    QPushButton* Command10;
    QPushButton* cmdGruppenAnzeigen;
    QRadioButton* optGruppenMitglieder;
    QRadioButton* optGruppenNamen;
    QPushButton* cmdHilfeGruppen;
    QPushButton* cmdExportGruppen;
    QPushButton* cmdGruppenNachExcel;
    QPushButton* cmdBack;

    void cmdGruppenAnzeigen_Click();
    void Command10_Click();
    void cmdHilfeGruppen_Click();
    void cmdExportGruppen_Click();
    void cmdGruppenNachExcel_Click();

protected:
    void beimEntladen() override;

private:
    QStringList exportliste() const;
};
