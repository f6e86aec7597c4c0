#pragma once
// Bulk logon workstations: every chosen user may log on at all workstations,
// or only at those of the window's list (typed in or picked from the
// domain's computers), written as the WinNT property LoginWorkstations.

#include "app/sammelfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The stored value of a workstation list: the names joined with ",", the
// last entry first.
QString WorkstationsVerbinden(const QStringList& namen);

class frmSammel_Workstations : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Workstations();

    QCheckBox* chkAlleWorkstations;
    QCheckBox* chkNurDieseWorkstations;
    QListWidget* lstWorkstations;
    QLabel* lblWS;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // "cmdHinzufügen"
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;

    void cmdStart_Click() override;
    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();

protected:
    bool pruefen() override;
    void userAendern(SammelUser& u) override;

private:
    void listeFreigeben(bool an);
    QStringList m_wert;
};
