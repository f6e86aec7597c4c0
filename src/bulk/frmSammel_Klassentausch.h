#pragma once
// "Auswahl Klassen-OUs": class OUs ticked in a tree of the directory (OUs
// only, cached in Config/Sammel_OU_objects.dat), taken into a list, and one
// class exchange folder per class below a base folder, with rights for the
// class group, the teachers and the administrators and, by choice, a normal,
// a hidden or no share; one result row per class in the result window.
//
// A class is the OU's name value ("7b, Gruppe" for OU=7b\, Gruppe). A name
// that is no single folder name gets a failure row and nothing else, so a
// class cannot add or climb a path level.

#include "app/fenster.h"

#include <QIcon>
#include <QList>

class Auswahlbaum;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmSammel_Klassentausch : public Fenster {
    Q_OBJECT
public:
    frmSammel_Klassentausch();

    QLabel* sevXPForm1; // title text: the read's progress, else "Auswahl von Klassen/OUs"
    QTabWidget* sevTabStrip1;
    Auswahlbaum* tree1;
    QPushButton* cmdEinlesen;
    QCheckBox* chkAutoEinlesen;
    QPushButton* cmdGruppeOK;
    QListWidget* lstTauschverzeichnisse;
    QLabel* lblAnzahlOUs;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdLoeschenGefunden;
    QGroupBox* chkKlassenverzeichnis; // the frame's check box: nothing reads it
    QLineEdit* txtOrdnerKlassenverzeichnis;
    QPushButton* cmdAuswahlVerzeichnis;
    QGroupBox* Frame5;
    QRadioButton* optOhne;
    QRadioButton* optVersteckt;
    QRadioButton* optNormal;
    QPushButton* cmdFertig;
    QPushButton* cmdBack;
    QProgressBar* ProgressBar1;
    // Icons of the result rows: 1 a failed class, 2 a class done.
    QList<QIcon> ImageList1;

    void cmdEinlesen_Click();
    void cmdGruppeOK_Click();
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    void cmdLoeschenGefunden_Click();
    void cmdAuswahlVerzeichnis_Click();
    void cmdFertig_Click();

    // The run for every class of the list; see the source for its passes.
    void Klassentauschverzeichnis_anlegen();

protected:
    void beimEntladen() override;

private:
    void Form_Load();
    void titelSetzen(const QString& text);
    void anzahlZeigen(const QString& wort);
};

// The prefix of the class groups the last class-exchange run used; kept
// between runs (configuration entries 141 to 144 change it).
QString& KlassentauschGruppenPraefix();
