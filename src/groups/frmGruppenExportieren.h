#pragma once
// "Gruppen exportieren": the domain's groups, an export list composed from
// them, and the export of the listed groups with type and members into a text
// file (Gruppenexport) or a spreadsheet shown in the desktop's program. The
// groups are listed from Domaene; the exports read them through the domain or
// server in txtRechner, which the server picker may fill.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmGruppenExportieren : public Fenster {
    Q_OBJECT
public:
    frmGruppenExportieren();

    QLabel* lblHeader;
    QListWidget* lstGruppen;
    QListWidget* lstExportGruppen;
    QLabel* lblAnzahlGruppen;
    QPushButton* cmdGruppenEinzeln;
    QPushButton* cmdGruppenAlle;
    QPushButton* cmdGruppenWeg1;
    QPushButton* cmdGruppenAlleWeg;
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
    void cmdGruppenEinzeln_Click();
    void cmdGruppenAlle_Click();
    void cmdGruppenWeg1_Click();
    void cmdGruppenAlleWeg_Click();
    void Command10_Click();
    void cmdHilfeGruppen_Click();
    void cmdExportGruppen_Click();
    void cmdGruppenNachExcel_Click();

protected:
    void beimEntladen() override;

private:
    void anzahlZeigen();
    // Moves entries from one sorted list into the other at their sorted places.
    static void verschieben(QListWidget* von, QListWidget* nach, bool nurGewaehlte);
    QStringList exportliste() const;
};
