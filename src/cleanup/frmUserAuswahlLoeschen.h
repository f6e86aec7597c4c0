#pragma once
// "Auswahl User" for deleting chosen users: the directory tree with check
// boxes and the domain's groups choose the users, who are collected in the
// deletion list lstLoeschen (list order kept, doubles kept); the four options
// and ">> User löschen  " start the deletion run over that list. Tree and group
// caches are the user choosers' (Sammel_AD_objects.dat,
// Sammel_list_gruppen.dat); the deletion list is saved to
// Sammel_list_loeschen.dat. A finished run closes the window.

#include "app/fenster.h"

class Auswahlbaum;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

class frmUserAuswahlLoeschen : public Fenster {
    Q_OBJECT
public:
    frmUserAuswahlLoeschen();

    QLabel* sevXPForm1;
    QTabWidget* sevTabStrip1;
    Auswahlbaum* tree1;
    QListWidget* lstGruppen;
    QListWidget* lstLoeschen;
    QLabel* lblAnzahlUser;
    QCheckBox* chkAutoEinlesen;
    QGroupBox* Frame6;
    QCheckBox* chkHomes;
    QCheckBox* chkProfiles;
    QCheckBox* chkExchange;
    QCheckBox* chkSizeWarning;
    QProgressBar* ProgressBar1;
    QPushButton* cmdSortieren;
    QPushButton* cmdGruppeOK;
    QPushButton* cmdEinlesen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdLaden;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdLoeschenGefunden;
    QPushButton* cmdFertig;
    QPushButton* cmdCancel;

    void AD_Einlesen(const QString& Dom = {});
    void cmdGruppeOK_Click();
    void cmdEinlesen_Click();
    void cmdSpeichern_Click();
    void cmdLaden_Click();
    void cmdSortieren_Click();
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    void cmdLoeschenGefunden_Click();
    void cmdFertig_Click();
    void cmdCancel_Click();

    void titelSetzen(const QString& text);

protected:
    void beimEntladen() override;

private:
    void Form_Load();
    void gruppenEinlesen();
    void anzahlZeigen();
    bool m_laeuft = false;
};
