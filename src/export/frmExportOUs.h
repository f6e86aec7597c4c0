#pragma once
// "Export von Organisationseinheiten": the whole domain as a tree with a
// check box on every node (every object, pictured by its class), read at
// each opening (no cache, no window state). The ticked objects that pass the
// chosen filter are written in tree order to a text file or a sheet; each
// finished export closes the window. "Directory aktualisieren" reads the tree
// again through the RootDSE of the domain or server in txtRechner.

#include "app/fenster.h"

class Auswahlbaum;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmExportOUs : public Fenster {
    Q_OBJECT
public:
    frmExportOUs();

    QLabel* lblUeberschrift;
    Auswahlbaum* tree1;
    QLineEdit* txtRechner;
    QPushButton* Command10;
    QPushButton* cmdAD_Aktualisieren;
    QRadioButton* optNurOUs;
    QRadioButton* optUserGruppen;
    QRadioButton* optAlles;
    QPushButton* cmdContainer2Text;
    QPushButton* cmdContainer2Excel;
    QPushButton* cmdBack;
    QLabel* lblInformation;

    // Reads the tree through the RootDSE of the settings' domain controller
    // (of the logged-on domain with automatic detection).
    void AD_Einlesen();
    void cmdAD_Aktualisieren_Click();
    void Command10_Click();
    void cmdContainer2Text_Click();
    void cmdContainer2Excel_Click();
    void cmdBack_Click();
    // The location picker at Export/export_ad_objekte.txt; true when the
    // user saved there (the path is then in Exportdatei).
    bool SpeichernUnter();

private:
    // Fills the tree below a root keyed `wurzelSchluessel` (empty: the
    // domain's DN) from the domain whose RootDSE is at `rootDse`; false (with
    // the message) when the RootDSE cannot be read.
    bool baumLesen(const QString& rootDse, const QString& wurzelSchluessel);
    QStringList angehakteSchluessel() const;
};
