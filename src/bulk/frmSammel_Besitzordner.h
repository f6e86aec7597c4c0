#pragma once
// Bulk ownership of folder trees: folders of the computer the program works
// on (drive and folder lists) or typed paths are collected in a list with
// check boxes; the run gives every ticked tree to the Administrators group
// (besitzlauf.h). The rights controls are kept with the window only.

#include "app/fenster.h"
#include "app/zugriffsrechte.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class Ordnerliste;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmSammel_Besitzordner : public Fenster, public Zugriffsrechte {
    Q_OBJECT
public:
    frmSammel_Besitzordner();

    QLabel* sevXPForm1; // title band: the run's progress line
    QLabel* Label2;
    QLabel* Label1;
    QComboBox* Drive1;
    Ordnerliste* Dir1;
    QLineEdit* txtOrdner;
    QPushButton* cmdAuswahlAendern;
    QListWidget* lstOrdner;
    QLabel* lblAnzahl;
    QPushButton* cmdMinus;
    QProgressBar* PB1;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;
    QGroupBox* frmFreigabe;
    QRadioButton* optAdministrator;
    QRadioButton* optAdministratoren;
    QGroupBox* frmZugriffsrechte;
    QCheckBox* chkZugriffsrechte_setzen;
    QCheckBox* chkSystem;
    QRadioButton* optRechteErsetzen;
    QRadioButton* sevOption1;
    QGroupBox* frmZugriffgruppen;

    // The folder lists' folder ("D:\Homes"); false when it cannot be read.
    bool ordnerSetzen(const QString& pfad);
    QString ordner() const;

    void Form_Activate();
    void cmdAuswahlAendern_Click();
    void cmdMinus_Click();
    void chkZugriffsrechte_setzen_Click();
    void cmdListeBearbeiten_Click();
    void cmdStart_Click();

protected:
    void beimEntladen() override;
    void changeEvent(QEvent* e) override;

private:
    void anzeigen();
};
