#pragma once
// "Auswahl User" of the user export: the users to export are put together
// by ticking containers and users in the directory selection tree, by
// selecting groups (or "[ALLE USER]") in the group list, or by loading the
// list saved last; the list keeps the order in which users were added, and a
// user added twice is exported twice. Its two buttons write the list to a
// text file or a sheet and close the window; "Abbruch / Zurück" only closes.
//
// The tree and group caches below Config are those of the other choosers;
// the saved list (Sammel_list_export.dat) and the list with containers
// (Sammel_list_UserMitOU.dat) are shared with the user chooser of the bulk
// changes.

#include "app/fenster.h"

#include <QStringList>

class Auswahlbaum;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

class frmUserAuswahlExport : public Fenster {
    Q_OBJECT
public:
    frmUserAuswahlExport();

    QLabel* sevXPForm1;
    QTabWidget* sevTabStrip1;
    Auswahlbaum* tree1;
    QListWidget* lstGruppen;
    QListWidget* lstExport;
    QLabel* lblAnzahlUser;
    QCheckBox* chkAutoEinlesen;
    QProgressBar* ProgressBar1;
    QPushButton* cmdGruppeOK;
    QPushButton* cmdEinlesen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdLaden;
    QPushButton* cmdSaveList;
    QPushButton* cmdSortieren;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdLoeschenGefunden;
    QPushButton* cmdCancel;
    QPushButton* cmdUser2Text;
    QPushButton* cmdUser2Excel;

    void cmdGruppeOK_Click();
    void cmdEinlesen_Click();
    void cmdSpeichern_Click();
    void cmdLaden_Click();
    void cmdSaveList_Click();
    void cmdSortieren_Click();
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    void cmdLoeschenGefunden_Click();
    void cmdCancel_Click();
    // The exports: the listed users in list order; each closes the window
    // when it has written its file or sheet.
    void cmdUser2Text_Click();
    void cmdUser2Excel_Click();

    // The listed logins in list order.
    QStringList liste() const;
    void titelSetzen(const QString& text);

protected:
    void beimEntladen() override;

private:
    void Form_Load();
    // Reads groups and tree afresh with the wait window shown.
    void AD_Einlesen();
    void anzahlZeigen();
    // Group entries are chosen by selection, not by check boxes.
    void gruppenNurAuswahl();
};
