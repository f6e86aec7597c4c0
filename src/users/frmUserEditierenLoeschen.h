#pragma once
// The delete window of the user editor: deletes the user whose login the
// editor's lblLoginname shows, with the options chosen (home folder and share,
// profile folders, mailbox). Its caption line shows the step in progress.
// After a deletion, or a refusal of the Administrator, it closes itself and
// the editor.

#include "app/fenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmUserEditierenLoeschen : public Fenster {
    Q_OBJECT
public:
    frmUserEditierenLoeschen();

    // The login shown by the user editor; empty while it is not loaded.
    static QString Loginname();

    void cmdLoeschen_Click();
    void cmdBack_Click();

    QLabel* sevXPForm1; // caption line
    QLabel* Label10;
    QLabel* Label9;
    QLabel* Label4;
    QGroupBox* Frame6;
    QCheckBox* chkHomes;
    QCheckBox* chkProfiles;
    QCheckBox* chkExchange;
    QPushButton* cmdLoeschen; // objectName "cmdLöschen"
    QPushButton* cmdBack;
};
