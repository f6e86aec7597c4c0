#pragma once
// "Auswahl User" for deleting chosen users: the directory tree with check
// boxes and the domain's groups choose the users, who are collected in the
// deletion list lstLoeschen (list order kept, doubles kept); the four options
// and ">> User löschen  " start the deletion run over that list. Tree and group
// caches are the user choosers' (Sammel_AD_objects.dat,
// Sammel_list_gruppen.dat); the deletion list is saved to
// Sammel_list_loeschen.dat. A finished run closes the window.

#include "app/userauswahlfenster.h"
#include "core/state.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class frmUserAuswahlLoeschen : public UserAuswahlFenster {
    Q_OBJECT
public:
    frmUserAuswahlLoeschen();

    QListWidget* lstLoeschen;
    QGroupBox* Frame6;
    QCheckBox* chkHomes;
    QCheckBox* chkProfiles;
    QCheckBox* chkExchange;
    QCheckBox* chkSizeWarning;
    QPushButton* cmdFertig;
    QPushButton* cmdCancel;

    void AD_Einlesen(const QString& Dom = {});
    void cmdGruppeOK_Click();
    void cmdEinlesen_Click();
    void cmdSortieren_Click();
    void cmdFertig_Click();
    void cmdCancel_Click();
    // An empty list says so instead of asking.
    void cmdLoeschenGefunden_Click() override;

protected:
    void baumEinlesen() override { AD_Einlesen(Modul.Domaene); }
};
