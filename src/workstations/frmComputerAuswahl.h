#pragma once
// "Auswahl Computer": the computer chooser. Lists the domain's computers when
// it is loaded; the administrator moves names into the chosen list, and
// "Fertig - Weiter " hands them, one list item per computer, to the list
// lstWorkstations of the window named in Modul.AufrufendesFormular (see
// Rechnerempfaenger). Shown modeless; showing it again while it is open keeps
// its lists, and the names go to the window that opened it last.

#include "app/fenster.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// A window that takes the chooser's names into its lstWorkstations; with
// ersetzen its earlier items go first (the choice replaces the list).
struct Rechnerempfaenger {
    QString fenster;
    bool ersetzen = false;
};
// The receivers by caller name, in table order.
const QList<Rechnerempfaenger>& Rechnerempfaengertabelle();

class frmComputerAuswahl : public Fenster {
    Q_OBJECT
public:
    frmComputerAuswahl();

    QLabel* lblHeader;
    QLabel* lblHeader2;
    QLabel* lblHinweis;
    QListWidget* lstGefunden;
    QListWidget* lstExport;
    QLabel* lblAnzahlUser;
    QPushButton* cmdUebernehmen1;
    QPushButton* cmdUebernehmenAlle;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdFertig;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

    void cmdUebernehmen1_Click();
    void cmdUebernehmenAlle_Click();
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    void cmdFertig_Click();
    void cmdZurueck_Click();

    // The domain listed at loading.
    QString domaene() const { return m_domaene; }

private:
    void laden();
    void anzahlZeigen();

    QString m_domaene;
};
