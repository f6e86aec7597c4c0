#pragma once
// User chooser of the bulk changes "Auswahl User": users are found by ticking
// OUs, containers or accounts in the directory selection tree, by ticking
// groups or "[ALLE USER]"; the found logins stand in lstExport, sorted without
// regard to case, and can be edited, saved and loaded. "Auswahl übernehmen"
// hands them over through the shared user selection (Modul.UserAuswahl,
// UserAuswahlAnzahl, UserAuswahlNeu and the copy UserAuswahlUebergabe() that
// the bulk windows take over) and hides the chooser; it stays loaded with its
// tree, ticks and lists. "Abbruch / Zurück" and closing unload it.
//
// One chooser serves the whole program (the bulk, clean-up and export windows
// open it by name). Files below Config: Sammel_AD_objects.dat and
// Sammel_list_gruppen.dat (tree and group caches, shared with the other
// choosers), Sammel_list_export.dat (the saved found list) and
// Sammel_list_UserMitOU.dat ("class;login" per found user).

#include "app/userauswahlfenster.h"

#include <QStringList>

class QListWidget;
class QPushButton;

class frmUserAuswahlSammel : public UserAuswahlFenster {
    Q_OBJECT
public:
    frmUserAuswahlSammel();

    // The most logins the shared selection holds.
    static constexpr int kHoechstzahl = 10000;

    QListWidget* lstExport;
    QPushButton* cmdFertig;
    QPushButton* cmdBack;

    void cmdGruppeOK_Click();
    void cmdFertig_Click();
    void cmdEinlesen_Click();
    void cmdSortieren_Click();
    void cmdBack_Click();

    // The found logins in list order.
    QStringList gefunden() const { return eintraege(); }

protected:
    // Re-sorts lstExport after it was filled from the saved list.
    void listeGeladen() override;
    void gruppenGefuellt() override;

private:
    // Fills lstExport with the logins in alphabetical order, case ignored;
    // equal ones stay in the order found.
    void exportFuellen(QStringList logins);
};
