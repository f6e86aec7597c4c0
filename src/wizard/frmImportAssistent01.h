#pragma once
// Step 1 of the import wizard: the domain or server and the container that
// receive the imported users.

#include "wizard/assistentenschritt.h"

class QGroupBox;
class QLineEdit;

class frmImportAssistent01 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent01();

    // Each time the window becomes the active one: an empty Domaene takes the
    // logged-on user's domain, an empty txtRechner takes Domaene.
    void Form_Activate();
    void cmdSuchen_Click();
    void cmdOUaussuchen_Click();
    void cmdWeiter_Click() override;

    QGroupBox* fraRechner;
    QLineEdit* txtRechner;
    QPushButton* cmdSuchen;
    QGroupBox* fraContainer;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;

protected:
    bool event(QEvent* e) override;
};
