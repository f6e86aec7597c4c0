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

#include "app/userauswahlfenster.h"

#include <QStringList>

class QListWidget;
class QPushButton;

class frmUserAuswahlExport : public UserAuswahlFenster {
    Q_OBJECT
public:
    frmUserAuswahlExport();

    QListWidget* lstExport;
    QPushButton* cmdCancel;
    QPushButton* cmdUser2Text;
    QPushButton* cmdUser2Excel;

    void cmdGruppeOK_Click();
    void cmdEinlesen_Click();
    void cmdSortieren_Click();
    void cmdCancel_Click();
    // The exports: the listed users in list order; each closes the window
    // when it has written its file or sheet.
    void cmdUser2Text_Click();
    void cmdUser2Excel_Click();

    // The listed logins in list order.
    QStringList liste() const { return eintraege(); }

protected:
    // Reads groups and tree afresh with the wait window shown.
    void baumEinlesen() override;
    void gruppenGefuellt() override { gruppenNurAuswahl(); }

private:
    // Group entries are chosen by selection, not by check boxes.
    void gruppenNurAuswahl();
};
