#pragma once
// The template-user picker: lists the users of the domain named in the
// import settings window's txtRechner, and writes the chosen name into the
// logon-hours grid of the window named by AufrufendesFormular (filling that
// grid too unless its window chose otherwise). A choice or a refusal only
// hides it, so a later show offers the same list; closing it by the window
// frame unloads it.

#include "app/fenster.h"

class QLabel;
class QListWidget;
class QPushButton;
class Anmeldezeitenraster;

class frmMusteruser : public Fenster {
    Q_OBJECT
public:
    frmMusteruser();

    // Fills the grid of the calling window (known callers only) from the
    // account, when that window lets the picker fill it.
    void PullUserLogonHourRestriction(const QString& domaene, const QString& name);

    // The container listed: "WinNT://" + txtRechner of frmImport, or the
    // logged-on user's domain while that window is not loaded.
    static QString Quellname();
    // The grid of the window named by AufrufendesFormular; nullptr for a
    // window that is not a known caller or not loaded.
    static Anmeldezeitenraster* Aufruferraster();

    void cmdFertig_Click();
    void cmdZurueck_Click();

    QLabel* Label1;
    QLabel* Label4;
    QListWidget* lstGefunden;
    QLabel* Label3;
    QPushButton* cmdFertig;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

private:
    void laden();
};
