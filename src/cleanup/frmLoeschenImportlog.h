#pragma once
// "Löschen nach Importlogfile": an import log is chosen with the coupled
// drive, folder and file lists, tested, its users listed and marked (all
// after a good test), and the marked ones deleted in passes with their
// mailboxes, home folders and shares and profile folders. " Zurück" only
// hides the window; a run discards it.

#include "app/fenster.h"
#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"

#include <QList>
#include <QStringList>

class Dateilisten;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmLoeschenImportlog : public Fenster {
    Q_OBJECT
public:
    frmLoeschenImportlog();

    Dateilisten* listen;
    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLineEdit* txtImportdatei;
    QPushButton* cmdTesten;
    QListWidget* List1;
    QPushButton* cmdAlle;
    QLabel* lblUseranzahl;
    QCheckBox* chkHomes;
    QCheckBox* chkProfiles;
    QCheckBox* chkExchange;
    QCheckBox* chkSizeWarning;
    QPushButton* cmdLoeschen; // "cmdLöschen"
    QPushButton* cmdCancel;

    // The entries of the last good (or partly good) test, one per list entry.
    QList<Logeintrag> Logeintraege;
    // What the tested log's import recorded: the accounts it made and their containers.
    ImportlogVermerk Vermerk;

    void cmdTesten_Click();
    void cmdAlle_Click();
    void ImportlogUserLoeschen();

private:
    bool m_laeuft = false;
};
