#pragma once
// Step 3 of the import wizard: how the passwords of the imported users are
// made and which password and account options their accounts get.

#include "wizard/assistentenschritt.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frmImportAssistent03 : public Assistentenschritt {
    Q_OBJECT
public:
    frmImportAssistent03();

    // The rules between the controls; each runs on the administrator's click.
    void chkPasswort_Click();
    void optFest_Click();
    void optAlpha_Click();
    // optBuchstaben, optZahlen, optKomplex.
    void optArt_Click();
    void optGeburtsdatum_Click();
    void optAm_Click();
    void optNie_Click();
    void chkPW_aendern_Click();
    void chkPW_laeuftnieab_Click();
    void chkPW_naechstesLogin_Click();
    void cmdWeiter_Click() override;

    QCheckBox* chkPasswort;
    QRadioButton* optKomplex;
    QRadioButton* optAlpha;
    QRadioButton* optZahlen;
    QRadioButton* optBuchstaben;
    QRadioButton* optGeburtsdatum;
    QRadioButton* optFest;
    QLineEdit* txtPasswort;
    QLineEdit* txtZeichen;
    QLineEdit* txtSonderzeichen;
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;
    QCheckBox* chkKontoDeaktiviert;
    QCheckBox* chkPW_laeuftnieab;
    QCheckBox* chkPW_aendern;
    QCheckBox* chkPW_naechstesLogin;

private:
    void laden();
    // The six password kinds.
    QList<QRadioButton*> arten() const;
    // Why the chosen password kind cannot meet the domain's policy; empty when it can.
    QString richtlinienFehler() const;
};
