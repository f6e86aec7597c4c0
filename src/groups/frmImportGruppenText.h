#pragma once
// The group-import window "Import aus Textdatei": reads the chosen text file
// into Modul.ImportDaten and the preview grid Grid1, takes the assignment of
// file columns to the five group fields, the target container and the member
// options, saves and loads them and creates the ticked groups.
//
// Grid1: column 1 is the check column "JA", grid column c + 1 shows file
// column c; row 1 is the assignment row, row r + 1 shows record r. A blank
// line of the file gets no row, so rows and records stay paired.

#include "app/fenster.h"
#include "groups/gruppenimport.h"
#include "app/vorschauraster.h"

#include <QColor>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class frmImportGruppenText : public Fenster, public Feldzuordnungsoeffner {
    Q_OBJECT
public:
    frmImportGruppenText();

    // The delimiter of the last reading.
    QString Trennzeichen;

    // Load steps: container, window state, the five fields, the file check,
    // the delimiter detection and the first reading.
    void Laden();
    // Makes Modul's import table this window's again when the user import
    // took it meanwhile (core/importtabelle.h). Every action on the table
    // calls it first.
    void TabelleHolen() override;
    void cmdEinlesen_Click();
    void optTab_Click();
    void optKomma_Click();
    void optStrichpunkt_Click();
    void optAnderes_Click();
    void cmdOUaussuchen_Click();

    // Grid (gruppenimport_raster.cpp).
    void Grid1_KopfDoppelklick(int spalte);
    // The end of an edit in the assignment row: grid column `spalte` (from 1) gets the text.
    void Grid1_ZuweisungBeendet(int spalte, const QString& text);
    // Whether grid row `zeile` (from 1) is ticked.
    bool Angehakt(int zeile) const;
    void ZeileGestalten(int zeile, bool angehakt);
    void cmdZuweisen_Click();
    Vorschauraster* Vorschau() override;
    void MitgliederUebernehmen() override;

    // Configuration file (gruppenimport_konfiguration.cpp).
    void cmdSpeichern_Click();
    void cmdLaden_Click();
    // Shared file dialogs: an empty default extension becomes "txt" (save) or "cfg" (open).
    QString FileSave(const QString& titel, const QString& filter, const QString& ordner, QString endung);
    QString FileOpen(const QString& titel, const QString& filter, const QString& ordner, QString endung);

    // The run (gruppenimport_start.cpp).
    void cmdStart_Click();

    QLabel* lblHeader;
    QGroupBox* frmContainer;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QRadioButton* optTab;
    QRadioButton* optKomma;
    QRadioButton* optStrichpunkt;
    QRadioButton* optAnderes;
    QLineEdit* txtTrennzeichen;
    QRadioButton* optTextbegJA;
    QRadioButton* optTextbegNein;
    QTabWidget* SSTab1;
    QPushButton* cmdEinlesen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdLaden;
    QPushButton* cmdZuweisen;
    QCheckBox* chkFeldnamen;
    QTableWidget* Grid1;
    QLabel* lblInfo;
    QLabel* lblFelder;
    QLabel* lblHinweis;
    QGroupBox* frmMitglieder;
    QCheckBox* chkMitglieder;
    QRadioButton* optUserNeuAnlegen;
    QRadioButton* optNurExistierende;
    QPushButton* cmdCancel;
    QPushButton* cmdStart;

    // Looks of the grid.
    static inline const QColor ZuordnungszeileFarbe{248, 254, 205};
    static inline const QColor ZuordnungszeileText{255, 0, 0};
    static inline const QColor AbgewaehltText{0x40, 0x40, 0x40};
    static inline const QString Platzhalter = QStringLiteral("[hier Doppelklick]");
    // The labels the assignment row offers, in this order.
    static QStringList Feldauswahl();

protected:
    void beimEntladen() override;

private:
    void rasterEinrichten();
    void rasterFuellen(const GruppenimportLesung& l, bool kopfzeile);
    void pruefzelleGeaendert(QTableWidgetItem* zelle);
    void spaltenMarkieren();
    GruppenimportEinstellungen einstellungen() const;
    void einstellungenSetzen(const GruppenimportEinstellungen& w);

    TabellenVorschauraster m_vorschau;
    QString m_datei;       // the import file the grid shows
    bool m_aufbau = false; // the grid is being filled: its change notices are no edits
    bool m_liest = false;
    bool m_abbrechen = false;
};
