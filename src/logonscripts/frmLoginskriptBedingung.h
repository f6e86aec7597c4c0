#pragma once
// The condition dialogs of the logon-script wizard: one window class for the
// six dialogs of the table (bedingungen.h), each loaded under its own window
// name. "Bedingung übernehmen" writes the condition into the row selected at
// that moment in its step's list and closes the dialog; the OU dialogs take
// the container from the directory picker.

#include "app/fenster.h"
#include "logonscripts/bedingungen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmLoginskriptBedingung : public Fenster {
    Q_OBJECT
public:
    explicit frmLoginskriptBedingung(const Bedingungsdialog& art);

    const Bedingungsdialog& art() const { return m_art; }

    void cmdUebernehmen_Click();
    void cmdESC_Click();
    void cmdOUaussuchen_Click();

    // The row label (lblDrucker or lblFreigabe), the heading (lblHeader or
    // Label6), the instruction and help labels.
    QLabel* lblZeile;
    QLabel* lblKopf;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    // txtGruppenname, txtRechnername or txtOU.
    QLineEdit* txtEingabe;
    QPushButton* cmdUebernehmen;
    QPushButton* cmdESC;
    // Only in the OU dialogs; nullptr in the others.
    QPushButton* cmdOUaussuchen = nullptr;

private:
    void ouGesetzt();
    const Bedingungsdialog& m_art;
    bool m_setzt = false;
};

// The list of the step the dialog writes into (ListView1 of step 2 or 3);
// nullptr when that step is not loaded.
QTreeWidget* BedingungZielliste(const Bedingungsdialog& art);
// The row of the list that is selected now: the current row when it is
// selected, else the first selected one; nullptr when none is.
QTreeWidgetItem* GewaehlteZeile(QTreeWidget* liste);
// Loads the dialog, names the row in its label (nothing given: the label
// keeps its text) and shows it modeless.
void BedingungsdialogOeffnen(const QString& fenster, const QString* zeile);
