#pragma once
// The user-import window "Import aus Textdatei", so far in its least form: the
// controls that the save dialogs and the summary read, with their start
// values, and the empty preview grid Grid1. It neither reads a file nor runs
// an import yet.

#include "app/fenster.h"
#include "import/vorschauraster.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmImportUserText : public Fenster, public Feldzuordnungsoeffner {
    Q_OBJECT
public:
    frmImportUserText();

    // Save button (frmImportUserText_speichern.cpp).
    void cmdSpeichern_Click();
    // Opens the field assignment dialog filled with the file's columns and the target fields.
    void cmdZuweisen_Click();
    Vorschauraster* Vorschau() override;

    QLineEdit* txtContainer;
    QLineEdit* txtTrennzeichen;
    QCheckBox* chkFeldnamen;
    QRadioButton* optTextbegJA;
    QRadioButton* optTextbegNein;
    QLineEdit* txtAnzeigename;
    QCheckBox* chkExchange;
    QCheckBox* chkExchangeDefault;
    QComboBox* cmbExchangeserver;
    QLineEdit* txtExchangeOrganisation;
    QComboBox* cmbExchangeSpeichergruppe;
    QLineEdit* txtExchangeMailboxstore;
    QLineEdit* txtExchangeSMTP;
    QLineEdit* txtExchangeOutGoingLimit;
    QLineEdit* txtExchangeIncomingLimit;
    QLineEdit* txtExchangeStoreQuota;
    QLineEdit* txtExchangeOverQuotaLimit;
    QLineEdit* txtExchangeHardLimit;
    QCheckBox* chk20Zeichen;
    QCheckBox* chkUmlaute;
    QCheckBox* chkLeerzeichen;
    QCheckBox* chkSonderzeichen;
    QCheckBox* chkTerminalserveraktiv;
    QComboBox* cmbTSDrive;
    QLineEdit* txtTerminalserverPfadHomes;
    QLineEdit* txtTerminalserverPfadProfile;
    QRadioButton* optLaufendeNummer;
    QRadioButton* optExistierendeUebergehen;
    QRadioButton* optExistierendeUpdaten;
    QTableWidget* Grid1;
    QPushButton* cmdZuweisen;
    QPushButton* cmdSpeichern;

private:
    TabellenVorschauraster m_vorschau;
};
