#pragma once
// The class step of the user import "Einstellungen Klassen/Gruppen/
// Organisationseinheiten": lists the distinct classes of the import data,
// lets the administrator choose the classes to import and what the run
// creates per class (OU, group, exchange folder, class sub-folders), and
// starts the run of the import window with its finishing button. The class
// rules themselves are in klassenregeln.h.

#include "app/fenster.h"
#include "import/klassenregeln.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class frmUserimportKlassen : public Fenster {
    Q_OBJECT
public:
    frmUserimportKlassen();

    // Called nowhere; kept empty.
    double Schuelerzaehlen(qint16 klasse);
    // Fills Klassenliste from index 1 with the checked classes; their number.
    double Klassen_zaehlen();
    // Recount of the pupils in the checked classes (label and data rewritten).
    double SchuelerzaehlenNeu();

    void cmdAlle_Click();
    void cmdKeine_Click();
    void cmdAuswahlVerzeichnis_Click();
    void cmdZurueck_Click();
    // Finish: marks the rows, hands the class options to the run, offers to
    // store the settings and starts the import (klassenschritt_fertig.cpp).
    void cmdFertig_Click();

    // The list's entries with their checks, in list order.
    QList<Klasseneintrag> Eintraege() const;
    // The class column (element 6 of the field assignment).
    static int Klassenspalte();

    QLabel* lblHeader;
    QLabel* Label2;
    QListWidget* lstKlassen;
    QPushButton* cmdAlle;
    QPushButton* cmdKeine;
    QLabel* Label3;
    QLabel* lblAusgabe;
    QGroupBox* Frame2;
    QCheckBox* chkOrganisationseinheit;
    QGroupBox* Frame1;
    QCheckBox* chkGruppeKlasse;
    QGroupBox* Frame6;
    QRadioButton* optGlobal;
    QRadioButton* optLokal;
    QGroupBox* sevFrame1;
    QRadioButton* optOhnePraefix;
    QRadioButton* optPraefixKlasse;
    QRadioButton* optPraefixTyp;
    QLabel* lblGruppencontainer;
    QLabel* Label4;
    QLabel* Label5;
    QGroupBox* Frame4;
    QCheckBox* chkKlassenverzeichnis;
    QLabel* Label6;
    QLineEdit* txtOrdnerKlassenverzeichnis;
    QPushButton* cmdAuswahlVerzeichnis;
    QGroupBox* Frame5;
    QRadioButton* optOhne;
    QRadioButton* optVersteckt;
    QRadioButton* optNormal;
    QGroupBox* Frame7;
    QLabel* lblHinweis;
    QCheckBox* chkHomesStrukturieren;
    QPushButton* cmdFertig;
    QPushButton* cmdZurueck;

private:
    void aufbauen();
    void laden();
    void eintragGeklickt(QListWidgetItem* eintrag);
    void alleSetzen(bool an);
    // Writes the import settings into the configuration array before the
    // storing dialog (klassenschritt_fertig.cpp).
    void einstellungenUebernehmen();

    bool m_laedt = false; // check changes made by the window itself
};
