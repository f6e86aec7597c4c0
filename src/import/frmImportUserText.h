#pragma once
// The user-import window "Import aus Textdatei": reads the import file into
// Modul.ImportDaten and the preview grid Grid1, where rows are ticked or
// unticked and the file's columns are assigned to the 49 target fields.
//
// Created on first use like every window, also when the save dialogs or the
// summary only read its controls; the load steps (field list, defaults,
// reading the file) run when the window is first shown, so such a silent
// load never drops an assignment made before.

#include "app/fenster.h"
#include "app/vorschauraster.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

class frmImportUserText : public Fenster, public Feldzuordnungsoeffner {
    Q_OBJECT
public:
    frmImportUserText();

    // The load steps: field list, defaults from the configuration, delimiter
    // detection, reading the file, Exchange and terminal-server controls.
    // False when the import file is missing: the window has unloaded itself.
    bool Laden();
    bool Geladen() const { return m_geladen; }
    // The window, already loaded, shows `datei`: another file than the one
    // shown is read afresh as at the window's opening. False when the window
    // went (the file cannot be read).
    bool DateiOeffnen(const QString& datei);
    // Makes Modul's import table this window's again when the group import
    // took it meanwhile (core/importtabelle.h): its rows, field assignment and
    // import file. Every action on the table calls it first.
    void TabelleHolen() override;

    // Reads Importdatei into ImportDaten and Grid1 (textimport_einlesen.cpp).
    void cmdEinlesen_Click();
    // True while a reading is under way: no second reading or run may start.
    bool LiestGerade() const { return m_liest; }
    // The delimiter in force after the last reading.
    QString Trennzeichen;

    // The import run (importlauf.cpp).
    void cmdStart_Click();
    // Save button (textimport_speichern.cpp).
    void cmdSpeichern_Click();
    // Opens the field assignment dialog filled with the file's columns and the target fields.
    void cmdZuweisen_Click();
    Vorschauraster* Vorschau() override;
    // Does nothing; the Exchange server field and the search button call it.
    void ExchangeEinstellungenEinlesen() {}

    // Grid (textimport_raster.cpp).
    void cmdAuswahl_umkehren_Click();
    void Grid1_KopfGeklickt(int spalte);
    // The end of an edit in the assignment row: grid column `spalte` (from 1) gets the text.
    void Grid1_ZuweisungBeendet(int spalte, const QString& text);
    // Whether grid row `zeile` (from 1; data rows from 2) is ticked.
    bool Angehakt(int zeile) const;
    void ZeileGestalten(int zeile, bool angehakt);
    // Dialog title, filter, start folder, default extension ("cfg" when empty,
    // written back); the chosen file or empty.
    QString FileOpen(const QString& titel, const QString& filter, const QString& ordner, QString& endung);
    void optTab_Click();
    void optKomma_Click();
    void optStrichpunkt_Click();
    void optAnderes_Click();
    // Enabled state and colour of the Exchange and terminal-server controls.
    void FelderFreigeben();

    // Configuration files (textimport_konfiguration.cpp): the load button, and
    // the same load for the generated login list of today without a file
    // dialog. True when the load got as far as reading the import file again.
    void cmdLaden_Click();
    bool KonfigurationLaden();
    // Marks the grid columns of the assigned fields; false when a field points
    // at a column the grid does not have.
    bool SpaltenMarkieren();

    // Exchange, terminal-server and container options, back button (textimport_optionen.cpp).
    void chkExchange_Click();
    void chkExchangeDefault_Click();
    void cmbExchangeserver_GotFocus();
    void cmdAutomatisch_Click();
    void cmdHilfeExchangeSMTP_Click();
    void chkTerminalserveraktiv_Click();
    void chkTSGemeinsamesProfil_Click();
    void optTSerlauben_Click();
    void optTSnichterlauben_Click();
    void cmdOUaussuchen_Click();
    void cmdCancel_Click();
    QPushButton* cmdLaden;
    QPushButton* cmdOUaussuchen;
    QPushButton* cmdCancel;
    QPushButton* cmdAutomatisch;
    QPushButton* cmdHilfeExchangeServer;
    QPushButton* cmdHilfeExchangeOrganisation;
    QPushButton* cmdHilfeExchangeSpeichergruppe;
    QPushButton* cmdHilfeExchangeMailboxcontainer;
    QPushButton* cmdHilfeExchangeSMTP;
    QCheckBox* chkTSHomeAnlegen;
    QCheckBox* chkTSProfilanlegen;
    QCheckBox* chkTSGemeinsamesProfil;
    QLabel* picTSHomeOK;
    QLabel* picTSHomeNo;
    QLabel* picTSProfilOK;
    QLabel* picTSProfilNo;

    QRadioButton* optTab;
    QRadioButton* optKomma;
    QRadioButton* optStrichpunkt;
    QRadioButton* optAnderes;
    QLineEdit* txtTrennzeichen;
    QCheckBox* chkFeldnamen;
    QCheckBox* chkUTF8;
    QRadioButton* optTextbegJA;
    QRadioButton* optTextbegNein;
    QPushButton* cmdEinlesen;
    QLabel* lblInfo;
    QLabel* lblFelder;
    QLabel* lblStatus; // the window's status text
    QLineEdit* txtContainer;
    QLineEdit* txtAnzeigename;
    QCheckBox* chkExchange;
    QLabel* lblExchange;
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
    QLabel* lblTS;
    QRadioButton* optTSerlauben;
    QRadioButton* optTSnichterlauben;
    QLabel* picErlaubt;
    QLabel* picVerboten;
    QComboBox* cmbTSDrive;
    QLineEdit* txtTerminalserverPfadHomes;
    QLineEdit* txtTerminalserverPfadProfile;
    QRadioButton* optLaufendeNummer;
    QRadioButton* optExistierendeUebergehen;
    QRadioButton* optExistierendeUpdaten;
    QTableWidget* Grid1;
    QPushButton* cmdAuswahl_umkehren;
    QPushButton* cmdZuweisen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdStart;

    // Looks of the grid.
    static inline const QColor ZuordnungszeileFarbe{248, 254, 205};
    static inline const QColor ZuordnungszeileText{255, 0, 0};
    static inline const QColor AbgewaehltText{64, 64, 64};
    static inline const QColor KopfFarbe{48, 80, 116};
    // Text of an assignment-row cell not yet assigned.
    static inline const QString Platzhalter = QStringLiteral("[hier Doppelklick]");

    void setVisible(bool sichtbar) override;

protected:
    void beimEntladen() override;

private:
    void rasterEinrichten();
    // The option pages, the container frame and the load and back buttons.
    void optionenEinrichten();
    void importeinstellungenUebernehmen();
    void einlesen();
    void rasterNeuAufbauen(const QStringList& koepfe, bool mitPlatzhalter);
    void datenzeileAnhaengen(const QStringList& felder);
    void pruefzelleGeaendert(QTableWidgetItem* zelle);

    TabellenVorschauraster m_vorschau;
    QString m_datei; // the import file the grid shows
    bool m_geladen = false;
    bool m_liest = false;
    bool m_abbrechen = false;
    bool m_aufbau = false; // the grid is being filled: its change notices are no edits
};

// The steps opened by the user import (field assignment, login names,
// classes) act on its table: this makes Modul's import table the user
// import's again when its window is loaded.
void BenutzerimportTabelleHolen();
